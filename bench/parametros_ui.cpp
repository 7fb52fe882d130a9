// A slider of the parameters window dragged continuously for five seconds with synthetic
// mouse events (one every 16 ms), over the logistic model (1,000 steps) and the Lorenz model
// (10,000 steps): for every move, the time from when the mouse moved until a pinned graph
// showing that move (or a newer one) has been painted. Prints the median and the 95th
// percentile, and first the parts of one move alone. Runs offscreen.
//
//   bench_parametros_ui [seconds]
#include <QApplication>
#include <QChartView>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMouseEvent>
#include <QSlider>
#include <QStyle>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/ui/simula.h"
#include "explore/ui/parametros.h"
#include "project/projeto.h"
#include "results/ui/grafic.h"

namespace {

const int kRepeticoesPartes = qEnvironmentVariableIntValue("KIRU_PARTES") > 0
                                  ? qEnvironmentVariableIntValue("KIRU_PARTES")
                                  : 20;

// R = .5, D4N = R*N'*(1 - N'/100); T from 0 to 12 by .012.
const char* const kLogistico =
    "0,191,0,171,2,0\r\n-1,20,20,\"B1\",\"R = .5\"\r\n"
    "-1,80,150,\"B2\",\"D4N = R*N'*(1 - N'/100)\"\r\n\"T\",1,6\r\n\"Fim\"\r\n\"Intervalo\"\r\n"
    "\"R\"\r\n\"N\"\r\n\"12\"\r\n\".012\"\r\n\"vz\"\r\n\"2\"\r\n1\r\n\"N<G>\"\r\n";

// The Lorenz system, sigma 10, rho 28 (P), beta 2.6667; T from 0 to 100 by .01.
const char* const kLorenz =
    "0,191,0,171,6,0\r\n-1,20,20,\"B1\",\"S = 10\"\r\n-1,20,150,\"B2\",\"P = 28\"\r\n"
    "-1,20,280,\"B3\",\"B = 2.6667\"\r\n-1,80,20,\"B4\",\"D4X = S*(Y'-X')\"\r\n"
    "-1,80,150,\"B5\",\"D4Y = X'*(P-Z')-Y'\"\r\n-1,80,280,\"B6\",\"D4Z = X'*Y'-B*Z'\"\r\n"
    "\"T\",1,10\r\n\"Fim\"\r\n\"Intervalo\"\r\n\"S\"\r\n\"P\"\r\n\"B\"\r\n\"X\"\r\n\"Y\"\r\n"
    "\"Z\"\r\n\"100\"\r\n\".01\"\r\n\"vz\"\r\n\"vz\"\r\n\"vz\"\r\n\"1\"\r\n\"1\"\r\n\"1\"\r\n"
    "3\r\n\"X<G>\"\r\n\"Y<G>\"\r\n\"Z<G>\"\r\n";

void envia(QWidget* w, QEvent::Type tipo, QPoint local, Qt::MouseButton botao,
           Qt::MouseButtons botoes) {
    QMouseEvent e(tipo, QPointF(local), QPointF(w->mapToGlobal(local)), botao, botoes,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

double percentil(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

bool mede(const char* nome, const char* prj, const char* parametro, double segundos) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("modelo.PRJ"));
    {
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly)) return false;
        f.write(prj);
    }
    auto janela = std::make_unique<Simula>();
    janela->resize(1400, 900);
    janela->show();
    janela->abreArquivo(caminho);
    Parametros* p = mostraParametros(janela->projeto(), janela->area());
    if (!p->acrescenta(parametro)) {
        std::fprintf(stderr, "%s: %s\n", nome, qPrintable(p->status()));
        return false;
    }
    long long mostrada = 0;
    QObject::connect(p, &Parametros::execucaoMostrada, [&](long long n) { mostrada = n; });
    // The first run brings the pinned graph up.
    p->deslizante(0)->setValue(p->deslizante(0)->value() + 1);
    while (p->executor().ocupado()) QApplication::processEvents(QEventLoop::AllEvents, 5);
    QApplication::processEvents();
    Grafic* g = Grafic::aberta(janela->area());
    if (!g || !g->fixado()) {
        std::fprintf(stderr, "%s: no pinned graph\n", nome);
        return false;
    }

    // The parts of one move, alone: the run on its copies, and the table and graph after it.
    {
        std::vector<double> execucao, tabela, refaz, pintura;
        for (int i = 0; i < kRepeticoesPartes; ++i) {
            kiru::PedidoExecucao pedido = kiru::pedidoDoProjeto(janela->projeto(), {});
            kiru::FimExecucao fimExecucao;
            fimExecucao.trechoAntes = pedido.trechoplan;
            fimExecucao.trechoplan = pedido.trechoplan;
            fimExecucao.resultplan = pedido.resultplan;
            QElapsedTimer t;
            t.start();
            fimExecucao.resultado = kiru::executaSimulacao(pedido.entrada, fimExecucao.trechoplan,
                                                           fimExecucao.resultplan);
            execucao.push_back(double(t.nsecsElapsed()) / 1e6);
            t.restart();
            kiru::aplicaExecucao(janela->projeto(), fimExecucao);
            tabela.push_back(double(t.nsecsElapsed()) / 1e6);
            t.restart();
            QApplication::processEvents();
            refaz.push_back(double(t.nsecsElapsed()) / 1e6);
            t.restart();
            g->grafico()->viewport()->repaint();
            pintura.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        // A move's own cost on the window's thread: the value written, the request made.
        std::vector<double> movimento;
        for (int i = 0; i < kRepeticoesPartes; ++i) {
            QElapsedTimer t;
            t.start();
            p->move(0, i % 2 ? 30 : 31);
            movimento.push_back(double(t.nsecsElapsed()) / 1e6);
            p->executor().cancela();
            p->executor().espera();
        }
        QApplication::processEvents();
        std::printf(
            "%-9s medianas: movimento %.2f ms, execução %.1f ms, tabela %.1f ms, gráfico "
            "refeito %.1f ms, pintado %.1f ms\n",
            nome, percentil(movimento, 0.5), percentil(execucao, 0.5), percentil(tabela, 0.5),
            percentil(refaz, 0.5), percentil(pintura, 0.5));
    }

    QSlider* s = p->deslizante(0);
    const int y = s->height() / 2;
    auto xDe = [&](int valor) {
        return QStyle::sliderPositionFromValue(s->minimum(), s->maximum(), valor, s->width());
    };
    int x = xDe(s->value());
    envia(s, QEvent::MouseButtonPress, QPoint(x, y), Qt::LeftButton, Qt::LeftButton);

    // Counts the graph's paints.
    struct ContaPinturas : QObject {
        int n = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++n;
            return false;
        }
    } pinturas;
    g->grafico()->viewport()->installEventFilter(&pinturas);

    struct Movimento {
        long long numero;
        qint64 t;
    };
    std::vector<Movimento> pendentes;
    std::vector<double> latencias;
    long long desenhada = mostrada;
    QElapsedTimer relogio;
    relogio.start();
    int passo = 4;
    int movimentos = 0;
    const qint64 fim = qint64(segundos * 1000);
    auto pinta = [&] {
        if (mostrada == desenhada) return;
        // The pinned graph redraws once the table's change is handled, and is painted with
        // the window's next update; painted here only when that update has not come yet.
        const int antes = pinturas.n;
        QApplication::processEvents();
        if (pinturas.n == antes) g->grafico()->viewport()->repaint();
        desenhada = mostrada;
        const qint64 agora = relogio.nsecsElapsed();
        std::erase_if(pendentes, [&](const Movimento& m) {
            if (m.numero > desenhada) return false;
            latencias.push_back(double(agora - m.t) / 1e6);
            return true;
        });
    };
    qint64 proximo = 0;
    while (relogio.elapsed() < fim) {
        if (relogio.elapsed() >= proximo) {
            // The mouse moved on schedule; moves that came while the window was busy are one
            // (as the window system folds them), timed from when the first of them came.
            const qint64 t = proximo * 1'000'000;
            while (proximo <= relogio.elapsed()) {
                proximo += 16;
                if (x + passo > s->width() - 4 || x + passo < 4) passo = -passo;
                x += passo;
            }
            const long long antes = p->executor().ultimo();
            envia(s, QEvent::MouseMove, QPoint(x, y), Qt::NoButton, Qt::LeftButton);
            ++movimentos;
            // A move within the same slider position asks for nothing.
            if (p->executor().ultimo() != antes) pendentes.push_back({p->executor().ultimo(), t});
        }
        QApplication::processEvents(QEventLoop::AllEvents, 1);
        pinta();
        QThread::usleep(200);
    }
    envia(s, QEvent::MouseButtonRelease, QPoint(x, y), Qt::LeftButton, Qt::NoButton);
    while (p->executor().ocupado()) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        pinta();
    }
    pinta();
    std::printf(
        "%-9s %5zu pontos: %d movimentos, %zu execuções pedidas medidas, mediana %.1f ms, "
        "p95 %.1f ms, máximo %.1f ms\n",
        nome, size_t(janela->projeto().resultados().resultplan().linhas() - 1), movimentos,
        latencias.size(), percentil(latencias, 0.5), percentil(latencias, 0.95),
        percentil(latencias, 1.0));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const double segundos = argc > 1 ? std::atof(argv[1]) : 5.0;
    bool ok = mede("logístico", kLogistico, "R", segundos);
    ok = mede("Lorenz", kLorenz, "P", segundos) && ok;
    return ok ? 0 : 1;
}
