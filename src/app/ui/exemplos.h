#pragma once
// The example projects that come with the program, kept in its resources (":/exemplos/"), so
// they are found wherever the program runs. "&Projeto" > "E&xemplos" opens one as a copy:
// the project keeps the name of a fresh one, so "Salvar" asks for a name and the example
// itself is never overwritten.
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

class CicloProjeto;
class QMdiArea;
class QMenu;

namespace kiru {
class DestinoBiblioteca;
class Projeto;
}  // namespace kiru

namespace exemplos {

struct Exemplo {
    QString arquivo;  // file name in the resources and in the installed folder
    QString titulo;   // menu caption, with its access key
    QString secao;    // anchor of its lines in the user guide
};

const QList<Exemplo>& lista();

// The example's bytes from the resources; empty when there is none by that name.
QByteArray conteudo(const QString& arquivo);

// The caption without its access key ("&Decaimento" -> "Decaimento").
QString nome(const Exemplo& e);

// Adds "E&xemplos" with one entry per example to `menu`; choosing one calls `abre`.
QMenu* acrescentaMenu(QMenu* menu, std::function<void(const Exemplo&)> abre);

// Replaces the open project by a copy of the example (offering to save the current one first,
// as "Novo Projeto" does). The windows' titles name the example; the project's name stays
// "Projeto1". False when the current project stayed open or the example could not be read.
bool abre(const Exemplo& e, CicloProjeto& ciclo);

}  // namespace exemplos
