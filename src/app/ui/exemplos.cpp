#include "app/ui/exemplos.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMenu>

#include "comum/ui/dialogos.h"
#include "project/arquivo_projeto.h"
#include "project/projeto.h"
#include "project/ui/ciclo_projeto.h"
#include "project/ui/janelas_projeto.h"

// The resources live in a static library: naming them keeps the linker from dropping them.
static void iniciaRecursosExemplos() {
    Q_INIT_RESOURCE(exemplos);
}

namespace exemplos {

const QList<Exemplo>& lista() {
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
    lista();
    QFile f(QStringLiteral(":/exemplos/") + arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

QString nome(const Exemplo& e) {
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
        QObject::connect(a, &QAction::triggered, sub, [abre, e] { abre(e); });
    }
    return sub;
}

bool abre(const Exemplo& e, CicloProjeto& ciclo, kiru::Projeto& projeto, QMdiArea* area,
          kiru::DestinoBiblioteca* biblioteca) {
    const QByteArray bytes = conteudo(e.arquivo);
    if (bytes.isEmpty()) return false;
    // Fresh windows for the example, after the save question for the current project.
    if (!ciclo.novoProjeto()) return false;
    const kiru::ResultadoArquivo lido = kiru::leProjeto(projeto, QByteArrayView(bytes), biblioteca);
    // The block editor may hold the library as it was before the blocks were added.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("bloco") && w->isVisible()) w->close();
    if (!lido) {
        Dialogos::atual().mensagem(area,
                                   QStringLiteral("Não foi possível ler o exemplo ") + nome(e),
                                   Dialogos::Icone::Exclamacao, Dialogos::Botoes::Ok,
                                   Dialogos::Resposta::Ok, QStringLiteral("KIRU"), lido.motivo);
        return false;
    }
    // A copy: the name stays the fresh project's, so saving asks for a file.
    projeto.defineNomeProjeto(kiru::Projeto::kNomeNovo);
    const QString titulo = QStringLiteral("exemplo ") + nome(e);
    janelas::defineTitulo(area, janelas::kFluxo, CicloProjeto::tituloFluxo(titulo));
    janelas::defineTitulo(area, janelas::kDados, CicloProjeto::tituloDados(titulo));
    janelas::defineTitulo(area, janelas::kCondex, CicloProjeto::tituloCondex(titulo));
    return true;
}

}  // namespace exemplos
