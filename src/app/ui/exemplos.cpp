/*
 * Offers the built-in example projects in a submenu and opens the chosen one from the program's
 * resources. Both the menu and the loading start from lista(), which also registers those
 * resources on first use. A triggered action hands its Exemplo to the caller's callback; the free
 * function abre then reads the bytes and passes them to the project cycle as a copy.
 */
#include "app/ui/exemplos.h"

#include <QAction>
#include <QFile>
#include <QMenu>

#include "project/projeto.h"
#include "project/ui/ciclo_projeto.h"

// The resources live in a static library: naming them keeps the linker from dropping them.
static void iniciaRecursosExemplos() {
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this function stays outside
    // `exemplos`.
    Q_INIT_RESOURCE(exemplos);
}

namespace exemplos {

const QList<Exemplo>& lista() {
    // A static initializer runs once, so the resources are registered on the first call only; the
    // comma expression just supplies a value.
    static const bool iniciados = (iniciaRecursosExemplos(), true);
    (void)iniciados;
    static const QList<Exemplo> l = {
        {QStringLiteral("DECAIMENTO.PRJ"), QStringLiteral("&Decaimento"),
         QStringLiteral("decaimento")},
        {QStringLiteral("LOGISTICO.PRJ"), QStringLiteral("Crescimento &logístico"),
         QStringLiteral("crescimento-logístico")},
        {QStringLiteral("PRESA_PREDADOR.PRJ"), QStringLiteral("&Presa e predador"),
         QStringLiteral("presa-e-predador")},
        {QStringLiteral("PENDULO.PRJ"), QStringLiteral("Pêndulo &amortecido"),
         QStringLiteral("pêndulo-amortecido")},
        {QStringLiteral("CIRCUITO_RC.PRJ"), QStringLiteral("&Circuito RC"),
         QStringLiteral("circuito-rc")},
        {QStringLiteral("RESFRIAMENTO.PRJ"), QStringLiteral("&Resfriamento de Newton"),
         QStringLiteral("resfriamento-de-newton")},
        {QStringLiteral("EPIDEMIA_SIR.PRJ"), QStringLiteral("&Epidemia SIR"),
         QStringLiteral("epidemia-sir")},
    };
    return l;
}

QByteArray conteudo(const QString& arquivo) {
    // Called for its side effect: without it, a read made before the menu is built could find no
    // resources.
    lista();
    QFile f(QStringLiteral(":/exemplos/") + arquivo);
    // A file that cannot be opened gives the same empty result as an empty one, and abre refuses
    // both.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

QString nome(const Exemplo& e) {
    // Strips the menu's mnemonic mark, so "Crescimento &logístico" becomes "Crescimento
    // logístico".
    QString n = e.titulo;
    return n.remove(u'&');
}

QMenu* acrescentaMenu(QMenu* menu, std::function<void(const Exemplo&)> abre) {
    QMenu* sub = menu->addMenu(QStringLiteral("E&xemplos"));
    sub->setObjectName(QStringLiteral("ExemplosMenu"));
    sub->menuAction()->setObjectName(QStringLiteral("ExemplosMenu"));
    for (const Exemplo& e : lista()) {
        QAction* a = sub->addAction(e.titulo);
        a->setObjectName(QStringLiteral("exemplo:") + e.arquivo);
        // The callback and the example are captured by value because the action fires long after
        // this function returns. With sub as context, the connection ends when the submenu is
        // destroyed.
        QObject::connect(a, &QAction::triggered, sub, [abre, e] { abre(e); });
    }
    return sub;
}

bool abre(const Exemplo& e, CicloProjeto& ciclo) {
    const QByteArray bytes = conteudo(e.arquivo);
    if (bytes.isEmpty()) return false;
    // A copy: saving it asks for a file, so the installed example is never overwritten.
    return ciclo.abreCopia(bytes, QStringLiteral("exemplo ") + nome(e));
}

}  // namespace exemplos
