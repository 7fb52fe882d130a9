#pragma once
// Finding the project's child windows inside the main window by their names ("FLUXO",
// "Condex", "dados", "GRAFIC"), and their titles, which the project commands and the
// graph read and write.
#include <QString>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace janelas {

inline const QString kFluxo = QStringLiteral("FLUXO");
inline const QString kCondex = QStringLiteral("Condex");
inline const QString kDados = QStringLiteral("dados");
inline const QString kGrafic = QStringLiteral("GRAFIC");

// The sub-window holding the window of that name (the sub-window itself may carry the name,
// or the widget inside it); null when it is not loaded.
QMdiSubWindow* subJanela(QMdiArea* area, const QString& nome);
// The window of that name (the widget inside its sub-window), null when not loaded.
QWidget* janela(QMdiArea* area, const QString& nome);

QString titulo(QMdiArea* area, const QString& nome);
// Sets the title of the window of that name when it is loaded.
void defineTitulo(QMdiArea* area, const QString& nome, const QString& titulo);

}  // namespace janelas
