#pragma once
// Finding the project's child windows inside the main window by their names ("FLUXO",
// "Condex", "dados", "GRAFIC"), and their titles. A window shows its design title from
// loading until a project is opened or saved under a name; from then on the project
// commands (CicloProjeto) alone give it the title for the project's name.
#include <QString>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace janelas {

inline const QString kFluxo = QStringLiteral("FLUXO");
inline const QString kCondex = QStringLiteral("Condex");
inline const QString kDados = QStringLiteral("dados");
inline const QString kGrafic = QStringLiteral("GRAFIC");

// The design titles.
inline const QString kTituloFluxo = QStringLiteral("Fluxograma (projeto1)");
inline const QString kTituloDados = QStringLiteral("Resultados (projeto1)");
inline const QString kTituloCondex = QStringLiteral("Condições de simulação (projeto1)");
inline const QString kTituloGrafic = QStringLiteral("Gráfico (projeto1)");

// The titles for the project named `nome` (Projeto::nomeProjeto).
QString tituloFluxo(const QString& nome);
QString tituloDados(const QString& nome);
QString tituloCondex(const QString& nome);
QString tituloGrafic(const QString& nome);

// The sub-window holding the window of that name (the sub-window itself may carry the name,
// or the widget inside it); null when it is not loaded.
QMdiSubWindow* subJanela(QMdiArea* area, const QString& nome);
// The window of that name (the widget inside its sub-window), null when not loaded.
QWidget* janela(QMdiArea* area, const QString& nome);

// The title without the changes marker.
QString titulo(QMdiArea* area, const QString& nome);
// Sets the title of the window of that name when it is loaded; the title carries the
// desktop's marker of unsaved changes ("[*]"), shown while the window is marked modified.
void defineTitulo(QMdiArea* area, const QString& nome, const QString& titulo);
// Marks every loaded project window as holding unsaved changes, or not.
void defineModificadas(QMdiArea* area, bool modificadas);

}  // namespace janelas
