// Takes the user guide's pictures from the program's real windows: the main window is built
// as the program builds it, the examples are opened and simulated through its menus and
// buttons, and each window is saved as a PNG. Run by scripts/capturas-manual.sh under Xvfb.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

#include "app/ui/manual.h"
#include "app/ui/simula.h"
#include "app/ui/sobre.h"
#include "comum/ui/dialogos.h"
#include "comum/ui/grade_texto.h"
#include "comum/ui/icones.h"
#include "project/ui/janelas_projeto.h"

namespace {

// No box waits for an answer: questions get No (the examples are never saved), notices OK.
class DialogosRoteiro : public DialogosQt {
public:
    Resposta mensagem(QWidget*, const QString& texto, Icone icone, Botoes, Resposta padrao,
                      const QString&, const QString&) override {
        std::fprintf(stderr, "mensagem: %s\n", qPrintable(texto));
        return icone == Icone::Pergunta ? Resposta::Nao : padrao;
    }
    QString abrirArquivo(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString salvarArquivo(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    void beep() override {}
};

void espera(int ms) {
    QEventLoop laco;
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    laco.exec();
}

QString pasta;
bool falhou = false;

void grava(QWidget* w, const char* nome) {
    if (!w) {
        std::fprintf(stderr, "sem janela para %s\n", nome);
        falhou = true;
        return;
    }
    const QString arquivo = pasta + u'/' + QString::fromLatin1(nome) + QStringLiteral(".png");
    if (!w->grab().save(arquivo)) {
        std::fprintf(stderr, "não gravou %s\n", qPrintable(arquivo));
        falhou = true;
    }
}

QWidget* janelaDeTopo(const char* nome) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(nome) && w->isVisible()) return w;
    return nullptr;
}

template <typename T>
T* filho(QObject* raiz, const char* nome) {
    T* w = raiz->findChild<T*>(QString::fromLatin1(nome));
    if (!w) {
        std::fprintf(stderr, "sem %s\n", nome);
        falhou = true;
    }
    return w;
}

void abreExemplo(Simula& janela, const char* arquivo) {
    if (auto* a = filho<QAction>(&janela, (QByteArray("exemplo:") + arquivo).constData()))
        a->trigger();
    espera(300);
}

}  // namespace

int main(int argc, char** argv) {
    // A throw-away block library: the user's own is never touched.
    QTemporaryDir casa;
    qputenv("HOME", casa.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KIRU"));
    QApplication::setWindowIcon(icones::simular());
    // A text cursor that does not blink: the same pictures every time.
    QApplication::setCursorFlashTime(0);
    pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/manual/imagens");
    QDir().mkpath(pasta);
    DialogosRoteiro dialogos;
    Dialogos::define(&dialogos);

    Simula janela;
    janela.setGeometry(0, 0, 1280, 800);
    janela.show();
    janela.activateWindow();
    espera(500);
    QMdiArea* area = janela.area();

    // The first model of the guide, simulated and drawn.
    abreExemplo(janela, "DECAIMENTO.PRJ");
    janela.simula();
    espera(200);
    if (auto* b = filho<QToolButton>(janela.dados(), "grafbotao(0)")) b->click();
    espera(500);
    janela.ladoALado();
    espera(300);
    grava(&janela, "decaimento");

    // The main window: predator and prey simulated, its graph drawn, the windows side by side.
    abreExemplo(janela, "PRESA_PREDADOR.PRJ");
    janela.simula();
    espera(200);
    if (auto* b = filho<QToolButton>(janela.dados(), "grafbotao(0)")) b->click();
    espera(500);
    janela.ladoALado();
    espera(300);
    grava(&janela, "principal");
    QMdiSubWindow* grafico = janelas::subJanela(area, janelas::kGrafic);
    if (grafico) {
        grafico->resize(640, 420);
        espera(200);
    }
    grava(grafico, "grafico");

    // The flowchart of the damped pendulum, its block in the library and the test window.
    abreExemplo(janela, "PENDULO.PRJ");
    janela.cascata();
    janela.janelaFluxo()->resize(540, 300);
    area->setActiveSubWindow(janela.janelaFluxo());
    espera(300);
    grava(janela.janelaFluxo(), "fluxograma");
    if (auto* b = filho<QToolButton>(janela.janelaFluxo(), "arqblbotao(0)")) b->click();
    espera(500);
    QWidget* bloco = janelaDeTopo("bloco");
    grava(bloco, "bloco");
    if (bloco) {
        if (auto* b = filho<QPushButton>(bloco, "testbotao")) b->click();
        espera(500);
        QWidget* testar = janelaDeTopo("Testar");
        grava(testar, "testar");
        if (testar) testar->close();
        bloco->close();
        espera(300);
    }

    // The RC circuit's two segments and its results.
    abreExemplo(janela, "CIRCUITO_RC.PRJ");
    janela.simula();
    espera(200);
    janela.cascata();
    area->setActiveSubWindow(janela.janelaCondex());
    espera(300);
    grava(janela.janelaCondex(), "condicoes");
    area->setActiveSubWindow(janela.janelaDados());
    // Rows around the step of the source, at the start of the second segment.
    if (auto* tabela = janela.dados()->resultplan()) {
        tabela->scrollTo(tabela->model()->index(36, 0), QAbstractItemView::PositionAtTop);
        tabela->scrollTo(tabela->model()->index(52, 0));
    }
    espera(300);
    grava(janela.janelaDados(), "resultados");

    if (auto* a = filho<QAction>(&janela, "ImpriMenu")) a->trigger();
    espera(800);
    QWidget* imprimi = janelaDeTopo("Imprimi");
    grava(imprimi, "imprimir");
    if (imprimi) imprimi->close();

    Manual* manual = Manual::mostra(&janela, QStringLiteral("o-fluxograma"));
    manual->resize(820, 560);
    espera(300);
    manual->vaiPara(QStringLiteral("o-fluxograma"));
    espera(300);
    grava(manual, "manual");
    manual->close();

    Sobre* sobre = Sobre::mostra(&janela);
    espera(300);
    grava(sobre, "sobre");
    sobre->close();

    Dialogos::define(nullptr);
    return falhou ? 1 : 0;
}
