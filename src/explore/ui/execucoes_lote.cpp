/*
 * Runs the project many times with one or two named values varied, then shows the batch as a
 * family of curves, as a measure plotted against the parameters, and as a summary table. The form
 * becomes a request, the request a plan, and the plan goes with its own base data to a background
 * job whose result returns to mostraResultado. That method stores the result, fills the column
 * lists and the table, and then draws both graphs. The drawing methods read the stored result, so
 * a change of column or measure redraws without running anything again. What the project was at
 * the start waits in pendente_ and becomes origem_ when the result arrives, so later steps match
 * the runs on screen.
 */
#include "explore/ui/execucoes_lote.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QLinearGradient>
#include <QLogValueAxis>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScatterSeries>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "comum/gravacao_atomica.h"
#include "comum/nucleos.h"
#include "comum/ui/dialogos.h"
#include "comum/ui/modelo_tabela.h"
#include "engine/numero.h"
#include "project/ajustes.h"
#include "project/arquivo_projeto.h"
#include "project/projeto.h"
#include "results/decimacao.h"

namespace {

// Drawing every curve of a large batch would stall the window (each curve costs the graph
// about a millisecond per thousand points): at most this many, evenly chosen along the runs,
// each thinned to what a plot this many pixels wide shows.
constexpr size_t kMaxCurvasDesenhadas = 120;
// Used for the rows of the thinning window as well as its columns, so the grid is 200 by 200
// whatever the size of the graph.
constexpr int kColunasCurva = 200;
// The two-parameter scatter groups its points into this many colours.
constexpr int kFaixasCor = 16;

// Along the parameter: blue at the smallest value, red at the largest.
QColor corDe(double t) {
    // std::clamp does not remove a NaN, so a value that is not finite is turned into 0 first and
    // gets the blue end.
    t = std::clamp(std::isfinite(t) ? t : 0.0, 0.0, 1.0);
    // The hue falls from 0.67 (blue) at t = 0 through 0.335 (green) at t = 0.5 to 0 (red) at t =
    // 1.
    return QColor::fromHsvF(static_cast<float>(0.67 * (1 - t)), 0.85f, 0.85f);
}

// Six significant digits, with an exponent when that is shorter: 0.25 stays 0.25 and 1234567
// becomes 1.23457e+06.
QString textoNumero(double v) {
    return QString::number(v, 'g', 6);
}

}  // namespace

// The colour bar beside a graph: the parameter's colours from its smallest value (bottom) to
// its largest (top), with both ends written and the parameter's name above.
class BarraCores : public QWidget {
public:
    explicit BarraCores(QWidget* pai) : QWidget(pai) {
        setMinimumWidth(90);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
    // An empty title blanks the bar, since paintEvent then draws nothing; the graphs use this to
    // clear it before they know whether there is anything to show.
    void define(const QString& titulo, double menor, double maior) {
        titulo_ = titulo;
        menor_ = menor;
        maior_ = maior;
        update();
    }
    QString titulo() const { return titulo_; }

protected:
    void paintEvent(QPaintEvent*) override {
        if (titulo_.isEmpty()) return;
        QPainter p(this);
        const int altura = fontMetrics().height();
        // Leaves two text lines and 4 pixels free above and below. With a height of 400 and lines
        // of 15, the strip starts at 34 and is 332 high, which leaves 34 at the bottom.
        const QRect faixa(8, 2 * altura + 4, 18, height() - 4 * altura - 8);
        // Runs from bottom to top, so position 0 of the gradient, the smallest value, is at the
        // bottom.
        QLinearGradient g(faixa.bottomLeft(), faixa.topLeft());
        // Qt blends neighbouring stops in RGB while corDe moves along the hue. With just the two
        // end stops the middle would be purple instead of green, so eleven stops keep the strip
        // close to the colours of the curves.
        for (int i = 0; i <= 10; ++i) g.setColorAt(i / 10.0, corDe(i / 10.0));
        p.fillRect(faixa, g);
        p.drawRect(faixa);
        p.drawText(QRect(0, 0, width(), altura), Qt::AlignLeft, titulo_);
        p.drawText(QRect(faixa.right() + 4, faixa.top(), width(), altura), Qt::AlignLeft,
                   textoNumero(maior_));
        p.drawText(QRect(faixa.right() + 4, faixa.bottom() - altura, width(), altura),
                   Qt::AlignLeft, textoNumero(menor_));
    }

private:
    QString titulo_;
    double menor_ = 0, maior_ = 1;
};

// Builds the widgets from top to bottom. Each combo box gets its fixed items before its signal is
// connected, so no handler runs while the widgets it touches are still missing.
ExecucoesLote::ExecucoesLote(kiru::Projeto& projeto, AbreCopia abreCopia, QWidget* pai)
    : QWidget(pai), projeto_(projeto), abreCopia_(std::move(abreCopia)) {
    setObjectName(QStringLiteral("execucoesLote"));
    setWindowTitle(QStringLiteral("Execuções em lote"));
    setAccessibleName(windowTitle());
    resize(980, 720);

    auto* geral = new QVBoxLayout(this);
    auto* topo = new QWidget(this);
    montaFormulario(topo);
    geral->addWidget(topo);

    auto* barraExec = new QHBoxLayout;
    executar_ = new QPushButton(QStringLiteral("&Executar"), this);
    executar_->setObjectName(QStringLiteral("executar"));
    cancelar_ = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancelar_->setObjectName(QStringLiteral("cancelar"));
    cancelar_->setEnabled(false);
    progresso_ = new QProgressBar(this);
    progresso_->setObjectName(QStringLiteral("progresso"));
    progresso_->setAccessibleName(QStringLiteral("Progresso do lote"));
    // A range of 0 to 0 would make QProgressBar show its moving busy indicator, so the idle bar
    // has a maximum of 1.
    progresso_->setRange(0, 1);
    progresso_->setValue(0);
    estado_ = new QLabel(this);
    estado_->setObjectName(QStringLiteral("estado"));
    barraExec->addWidget(executar_);
    barraExec->addWidget(cancelar_);
    barraExec->addWidget(progresso_, 1);
    geral->addLayout(barraExec);
    geral->addWidget(estado_);
    connect(executar_, &QPushButton::clicked, this, &ExecucoesLote::executa);
    connect(cancelar_, &QPushButton::clicked, this, &ExecucoesLote::cancela);

    abas_ = new QTabWidget(this);
    abas_->setObjectName(QStringLiteral("abas"));
    geral->addWidget(abas_, 1);

    // The family of curves.
    auto* paginaCurvas = new QWidget(abas_);
    auto* lc = new QVBoxLayout(paginaCurvas);
    auto* escolhaCurvas = new QHBoxLayout;
    colunaCurvas_ = new QComboBox(paginaCurvas);
    colunaCurvas_->setObjectName(QStringLiteral("colunaCurvas"));
    auto* rotuloColuna = new QLabel(QStringLiteral("Co&luna:"), paginaCurvas);
    rotuloColuna->setBuddy(colunaCurvas_);
    escolhaCurvas->addWidget(rotuloColuna);
    escolhaCurvas->addWidget(colunaCurvas_);
    escolhaCurvas->addStretch(1);
    lc->addLayout(escolhaCurvas);
    auto* graficoCurvas = new QHBoxLayout;
    curvas_ = new QChartView(new QChart, paginaCurvas);
    curvas_->setObjectName(QStringLiteral("graficoCurvas"));
    curvas_->setRenderHint(QPainter::Antialiasing);
    curvas_->chart()->legend()->hide();
    barra_ = new BarraCores(paginaCurvas);
    barra_->setObjectName(QStringLiteral("barraCores"));
    graficoCurvas->addWidget(curvas_, 1);
    graficoCurvas->addWidget(barra_);
    lc->addLayout(graficoCurvas, 1);
    abas_->addTab(paginaCurvas, QStringLiteral("C&urvas"));
    connect(colunaCurvas_, &QComboBox::currentIndexChanged, this, &ExecucoesLote::desenhaCurvas);

    // The parameter plot.
    auto* paginaParametro = new QWidget(abas_);
    auto* lp = new QVBoxLayout(paginaParametro);
    auto* escolhaParametro = new QHBoxLayout;
    medida_ = new QComboBox(paginaParametro);
    medida_->setObjectName(QStringLiteral("medida"));
    // The order matters: desenhaParametro casts the index straight to kiru::MedidaLote, and index
    // 3 is the one that enables the x field.
    medida_->addItems({QStringLiteral("valor final"), QStringLiteral("mínimo"),
                       QStringLiteral("máximo"), QStringLiteral("valor em x =")});
    xMedida_ = new QLineEdit(paginaParametro);
    xMedida_->setObjectName(QStringLiteral("xMedida"));
    xMedida_->setAccessibleName(QStringLiteral("x da medida"));
    xMedida_->setMaximumWidth(120);
    colunaParametro_ = new QComboBox(paginaParametro);
    colunaParametro_->setObjectName(QStringLiteral("colunaParametro"));
    auto* rotuloMedida = new QLabel(QStringLiteral("&Medida:"), paginaParametro);
    rotuloMedida->setBuddy(medida_);
    auto* rotuloColunaP = new QLabel(QStringLiteral("Colu&na:"), paginaParametro);
    rotuloColunaP->setBuddy(colunaParametro_);
    escolhaParametro->addWidget(rotuloMedida);
    escolhaParametro->addWidget(medida_);
    escolhaParametro->addWidget(xMedida_);
    escolhaParametro->addWidget(rotuloColunaP);
    escolhaParametro->addWidget(colunaParametro_);
    escolhaParametro->addStretch(1);
    lp->addLayout(escolhaParametro);
    auto* graficoParametro = new QHBoxLayout;
    parametro_ = new QChartView(new QChart, paginaParametro);
    parametro_->setObjectName(QStringLiteral("graficoParametro"));
    parametro_->setRenderHint(QPainter::Antialiasing);
    parametro_->chart()->legend()->hide();
    barraParametro_ = new BarraCores(paginaParametro);
    barraParametro_->setObjectName(QStringLiteral("barraParametro"));
    graficoParametro->addWidget(parametro_, 1);
    graficoParametro->addWidget(barraParametro_);
    lp->addLayout(graficoParametro, 1);
    abas_->addTab(paginaParametro, QStringLiteral("&Parâmetro"));
    connect(medida_, &QComboBox::currentIndexChanged, this, &ExecucoesLote::desenhaParametro);
    connect(colunaParametro_, &QComboBox::currentIndexChanged, this,
            &ExecucoesLote::desenhaParametro);
    // Fires on Enter or when the field loses focus, so a half-typed number does not redraw the
    // graph.
    connect(xMedida_, &QLineEdit::editingFinished, this, &ExecucoesLote::desenhaParametro);

    // The summary.
    auto* paginaResumo = new QWidget(abas_);
    auto* lr = new QVBoxLayout(paginaResumo);
    resumo_ = new QTableView(paginaResumo);
    resumo_->setObjectName(QStringLiteral("tabelaResumo"));
    resumo_->setAccessibleName(QStringLiteral("Resumo do lote"));
    // The model is built over the member tabelaResumo_. preencheResumo later assigns new contents
    // to that member and asks the model to reload, without handing over another table.
    modeloResumo_ = new ModeloTabela(tabelaResumo_, resumo_);
    resumo_->setModel(modeloResumo_);
    resumo_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    resumo_->setSelectionBehavior(QAbstractItemView::SelectRows);
    resumo_->setSelectionMode(QAbstractItemView::SingleSelection);
    resumo_->verticalHeader()->hide();
    resumo_->setWordWrap(false);
    lr->addWidget(resumo_, 1);
    auto* botoesResumo = new QHBoxLayout;
    exportar_ = new QPushButton(QStringLiteral("E&xportar CSV..."), paginaResumo);
    exportar_->setObjectName(QStringLiteral("exportarCsv"));
    abrir_ = new QPushButton(QStringLiteral("&Abrir como projeto"), paginaResumo);
    abrir_->setObjectName(QStringLiteral("abrirComoProjeto"));
    // Both buttons need a result; mostraResultado enables them.
    exportar_->setEnabled(false);
    abrir_->setEnabled(false);
    botoesResumo->addWidget(exportar_);
    botoesResumo->addWidget(abrir_);
    botoesResumo->addStretch(1);
    lr->addLayout(botoesResumo);
    abas_->addTab(paginaResumo, QStringLiteral("&Resumo"));
    connect(exportar_, &QPushButton::clicked, this, &ExecucoesLote::exportaCsv);
    connect(abrir_, &QPushButton::clicked, this, &ExecucoesLote::abreComoProjeto);

    // These two calls come last because they work on the name rows and the sampling fields that
    // montaFormulario created.
    atualizaNomes();
    formaMudou();
}

// A batch still going is interrupted here, since its completion callback refers to this window.
ExecucoesLote::~ExecucoesLote() {
    cancela();
}

// Lays out the form as a grid: the kind of variation in row 0, the headings in row 1, one row for
// each of the two names in rows 2 and 3, and the number of runs and the seed in row 4.
void ExecucoesLote::montaFormulario(QWidget* pagina) {
    auto* grade = new QGridLayout(pagina);
    grade->setContentsMargins(0, 0, 0, 0);
    forma_ = new QComboBox(pagina);
    forma_->setObjectName(QStringLiteral("forma"));
    forma_->addItems({QStringLiteral("Varredura"), QStringLiteral("Monte Carlo"),
                      QStringLiteral("Hipercubo latino")});
    auto* rotuloForma = new QLabel(QStringLiteral("&Variação:"), pagina);
    rotuloForma->setBuddy(forma_);
    grade->addWidget(rotuloForma, 0, 0);
    grade->addWidget(forma_, 0, 1, 1, 2);
    connect(forma_, &QComboBox::currentIndexChanged, this, &ExecucoesLote::formaMudou);

    // The position of a heading is its grid column, so this order must match the order in which
    // the widgets of a name row are added below.
    const QStringList titulos = {QStringLiteral("Nome"),
                                 QStringLiteral("Trecho"),
                                 QStringLiteral("De"),
                                 QStringLiteral("Até"),
                                 QStringLiteral("Quantidade"),
                                 QStringLiteral("Log"),
                                 QStringLiteral("Lista (V1,V2,...)"),
                                 QStringLiteral("Distribuição")};
    for (int c = 0; c < titulos.size(); ++c) grade->addWidget(new QLabel(titulos[c], pagina), 1, c);
    for (int k = 0; k < 2; ++k) {
        LinhaNome& l = linhas_[k];
        const QString sufixo = QString::number(k + 1);
        const int r = 2 + k;
        l.nome = new QComboBox(pagina);
        // Editable, so a name that is not in the list can be typed too; montaPlano judges it when
        // the batch starts.
        l.nome->setEditable(true);
        l.nome->setObjectName(QStringLiteral("nome") + sufixo);
        l.nome->setAccessibleName(QStringLiteral("Nome %1").arg(sufixo));
        l.nome->setMinimumWidth(110);
        l.trecho = new QSpinBox(pagina);
        l.trecho->setObjectName(QStringLiteral("trecho") + sufixo);
        l.trecho->setAccessibleName(QStringLiteral("Trecho %1").arg(sufixo));
        // The upper limit depends on the project and is set by atualizaNomes.
        l.trecho->setMinimum(1);
        auto campo = [&](const QString& nome, const QString& acessivel) {
            auto* e = new QLineEdit(pagina);
            e->setObjectName(nome + sufixo);
            e->setAccessibleName(acessivel + QStringLiteral(" ") + sufixo);
            return e;
        };
        l.de = campo(QStringLiteral("de"), QStringLiteral("De"));
        l.ate = campo(QStringLiteral("ate"), QStringLiteral("Até"));
        l.quantidade = campo(QStringLiteral("quantidade"), QStringLiteral("Quantidade"));
        l.log = new QCheckBox(pagina);
        l.log->setObjectName(QStringLiteral("log") + sufixo);
        l.log->setAccessibleName(QStringLiteral("Log %1").arg(sufixo));
        l.lista = campo(QStringLiteral("lista"), QStringLiteral("Lista"));
        l.distribuicao = campo(QStringLiteral("distribuicao"), QStringLiteral("Distribuição"));
        l.distribuicao->setPlaceholderText(QStringLiteral("uniform:A:B"));
        int c = 0;
        for (QWidget* w : std::initializer_list<QWidget*>{
                 l.nome, l.trecho, l.de, l.ate, l.quantidade, l.log, l.lista, l.distribuicao})
            grade->addWidget(w, r, c++);
    }
    // The runs and the seed, like the limits above, stay plain text and go into the request as
    // typed. When montaPlano refuses the request, executa shows its message.
    execucoes_ = new QLineEdit(QStringLiteral("100"), pagina);
    execucoes_->setObjectName(QStringLiteral("execucoes"));
    semente_ = new QLineEdit(QStringLiteral("1"), pagina);
    semente_->setObjectName(QStringLiteral("semente"));
    auto* rotuloExec = new QLabel(QStringLiteral("Exec&uções:"), pagina);
    rotuloExec->setBuddy(execucoes_);
    auto* rotuloSemente = new QLabel(QStringLiteral("&Semente:"), pagina);
    rotuloSemente->setBuddy(semente_);
    grade->addWidget(rotuloExec, 4, 0);
    grade->addWidget(execucoes_, 4, 1);
    grade->addWidget(rotuloSemente, 4, 2);
    grade->addWidget(semente_, 4, 3);
}

// Index 0 is the sweep, which uses limits, quantity, log and list; the other two draw samples and
// use the distribution, the runs and the seed. Disabled fields keep their text, so switching back
// brings it back, and pedido still copies it.
void ExecucoesLote::formaMudou() {
    const bool amostra = forma_->currentIndex() != 0;
    for (LinhaNome& l : linhas_) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{l.de, l.ate, l.quantidade, l.log, l.lista})
            w->setEnabled(!amostra);
        l.distribuicao->setEnabled(amostra);
    }
    execucoes_->setEnabled(amostra);
    semente_->setEnabled(amostra);
}

// Refills the name lists from the project as it stands and keeps what was typed, even when the new
// list no longer has it. With adjustable names A and B and nothing typed, the first row shows A,
// because a combo box selects the first item it receives, and the second row stays empty.
void ExecucoesLote::atualizaNomes() {
    const kiru::BaseLote base = kiru::baseDoProjeto(projeto_);
    const kiru::RegraAjustes regra(base);
    const auto lista = regra.listaAjustaveis();
    for (int k = 0; k < 2; ++k) {
        QComboBox* c = linhas_[k].nome;
        const QString atual = c->currentText();
        c->clear();
        if (k == 1) c->addItem(QString());  // the second name is optional
        for (const auto& a : lista) c->addItem(QString::fromStdString(a.nome));
        if (!atual.isEmpty() || k == 1) c->setCurrentText(atual);
        // The limit is at least 1, the minimum of the box, even if the project reports no
        // segments. A value above the new limit is lowered to it by the spin box.
        linhas_[k].trecho->setMaximum(std::max(1, regra.trechos()));
    }
}

// Copies the form into a request without checking it; the check belongs to montaPlano.
kiru::PedidoLote ExecucoesLote::pedido() const {
    kiru::PedidoLote p;
    p.forma = forma_->currentIndex() == 1   ? kiru::PedidoLote::Forma::MonteCarlo
              : forma_->currentIndex() == 2 ? kiru::PedidoLote::Forma::Hipercubo
                                            : kiru::PedidoLote::Forma::Varredura;
    for (const LinhaNome& l : linhas_) {
        const QString nome = l.nome->currentText().trimmed();
        // A row without a name is skipped together with its other fields. If only the second row
        // is filled, its name becomes p.nomes[0], and so the first parameter of the graphs.
        if (nome.isEmpty()) continue;
        kiru::NomeLote n;
        // The segment is written before the name except for the first one: segment 3 with name k
        // gives "3:k", segment 1 gives just "k".
        n.local = (l.trecho->value() > 1 ? QString::number(l.trecho->value()) + ':' : QString())
                      .toStdString() +
                  nome.toStdString();
        n.de = l.de->text().trimmed().toStdString();
        n.ate = l.ate->text().trimmed().toStdString();
        n.quantidade = l.quantidade->text().trimmed().toStdString();
        n.geometrica = l.log->isChecked();
        n.lista = l.lista->text().trimmed().toStdString();
        n.distribuicao = l.distribuicao->text().trimmed().toStdString();
        p.nomes.push_back(n);
    }
    p.execucoes = execucoes_->text().trimmed().toStdString();
    p.semente = semente_->text().trimmed().toStdString();
    return p;
}

// Takes the base, the plan and the project's bytes in one pass without returning to the event
// loop, so on the path that starts a batch they all describe the same state of the project.
void ExecucoesLote::executa() {
    kiru::BaseLote base = kiru::baseDoProjeto(projeto_);
    const kiru::PedidoLote p = pedido();
    kiru::PlanoLote plano;
    std::string erro;
    // The plan is made before anything is changed, so a refused request leaves the result on
    // screen and its origin as they were.
    if (!kiru::montaPlano(base, p, plano, erro)) {
        Dialogos::atual().mensagem(this, QString::fromStdString(erro), Dialogos::Icone::Exclamacao);
        return;
    }
    cancela();
    pendente_ = {};
    // The whole project is kept as bytes because it can be edited while the batch runs;
    // abreComoProjeto builds its copy from these bytes and not from the current project.
    kiru::gravaProjeto(projeto_, pendente_.bytes);
    pendente_.metodo = projeto_.condicoes().metodo();
    pendente_.alvos = plano.alvos;
    // Later selects the log colour scale in desenhaCurvas. It holds just for a sweep whose first
    // name has Log ticked and no list; with an explicit list the colours stay linear.
    pendente_.geometrica = p.forma == kiru::PedidoLote::Forma::Varredura && !p.nomes.empty() &&
                           p.nomes[0].geometrica && p.nomes[0].lista.empty();

    // Read now because plano is moved away below.
    const long long total = plano.total;
    // QProgressBar counts in int while the total is a long long, so the range stops at
    // 1,000,000,000 to keep the conversion from overflowing.
    progresso_->setRange(0, static_cast<int>(std::min<long long>(total, 1'000'000'000)));
    progresso_->setValue(0);
    estado_->setText(QStringLiteral("Executando: 0 de %1 execuções").arg(total));
    executar_->setEnabled(false);
    cancelar_->setEnabled(true);

    // A positive tarefas_ takes precedence over the number of cores.
    const int tarefas = tarefas_ > 0 ? tarefas_ : kiru::nucleosDisponiveis();
    // The job holds the base and the plan through a shared pointer, so copying the job does not
    // copy them and they live as long as it does. Edits to the form or the project do not reach
    // them.
    auto dados = std::make_shared<std::pair<kiru::BaseLote, kiru::PlanoLote>>(std::move(base),
                                                                              std::move(plano));
    // A progress update may be delivered after the window is gone; a QPointer is null by then and
    // the update does nothing.
    QPointer<QProgressBar> barra(progresso_);
    QPointer<QLabel> estado(estado_);
    trabalho_.inicia<kiru::ResultadoLote>(
        [dados, tarefas, barra, estado](const kiru::TrabalhoFundo::Contexto& ctx) {
            using Relogio = std::chrono::steady_clock;
            // Lives in the job and is captured by reference in the progress callback, so that
            // callback must not outlast the executaLoteJanela call.
            Relogio::time_point ultimo{};
            return kiru::executaLoteJanela(
                dados->first, dados->second, tarefas, ctx.cancelado.get(),
                [&](long long feitas, long long total) {
                    const auto agora = Relogio::now();
                    // At most one update in 40 ms, about 25 a second, so that quick runs do not
                    // flood the window with messages. The report with feitas equal to total is let
                    // through, so the count ends on the full number.
                    if (feitas < total && agora - ultimo < std::chrono::milliseconds(40)) return;
                    ultimo = agora;
                    // Captures copies of the two counts, since the posted call may run after this
                    // callback has returned. The widgets are touched inside the posted call and
                    // not here.
                    ctx.posta([barra, estado, feitas, total] {
                        if (barra) barra->setValue(static_cast<int>(feitas));
                        if (estado)
                            estado->setText(QStringLiteral("Executando: %1 de %2 execuções")
                                                .arg(feitas)
                                                .arg(total));
                    });
                });
        },
        [this](kiru::ResultadoLote r) { mostraResultado(std::move(r)); });
}

// Leaves the buttons and the status text alone; they change when mostraResultado receives what was
// finished.
void ExecucoesLote::cancela() {
    // The batch stops at once; the runs that ended are still shown.
    trabalho_.interrompe();
}

bool ExecucoesLote::executando() const {
    return trabalho_.ocupado();
}

QString ExecucoesLote::estado() const {
    return estado_->text();
}

// Receives a complete batch as well as a cancelled one, which differs by resumo.interrompido and
// by having fewer rows than res.total.
void ExecucoesLote::mostraResultado(kiru::ResultadoLote r) {
    executar_->setEnabled(true);
    cancelar_->setEnabled(false);
    // Must come before the drawing, because desenhaCurvas takes its choice of colour scale from
    // origem_.
    origem_ = pendente_;
    resultado_ = std::make_shared<const kiru::ResultadoLote>(std::move(r));
    const kiru::ResultadoLote& res = *resultado_;
    const long long feitas = static_cast<long long>(res.linhas.size());
    // Limited to the bar's maximum, which executa may have capped below the number of runs.
    progresso_->setValue(static_cast<int>(std::min<long long>(feitas, progresso_->maximum())));
    if (res.resumo.interrompido)
        estado_->setText(
            QStringLiteral("Cancelado: %1 de %2 execuções feitas").arg(feitas).arg(res.total));
    else
        estado_->setText(QStringLiteral("%1 execuções: %2 concluídas, %3 falharam")
                             .arg(res.total)
                             .arg(res.resumo.concluidas)
                             .arg(res.resumo.falhas));
    // A batch cancelled before its first run can still export its heading, but opening a run as a
    // project needs at least one row.
    exportar_->setEnabled(true);
    abrir_->setEnabled(!res.linhas.empty());
    // The columns go first because both graphs read the current index of their list.
    preencheColunas();
    preencheResumo();
    desenhaCurvas();
    desenhaParametro();
    emit loteTerminado();
}

// Keeps the chosen column by name rather than by position, since another batch may have other
// columns, and falls back to the first one. With no columns the index stays at -1 and the graphs
// remain empty.
void ExecucoesLote::preencheColunas() {
    for (QComboBox* c : {colunaCurvas_, colunaParametro_}) {
        // Clearing and filling the list would emit currentIndexChanged and redraw halfway through;
        // mostraResultado draws once afterwards.
        const QSignalBlocker bloqueio(c);
        const QString atual = c->currentText();
        c->clear();
        for (const std::string& nome : resultado_->colunas)
            c->addItem(QString::fromStdString(nome));
        const int i = c->findText(atual);
        c->setCurrentIndex(i >= 0 ? i : 0);
    }
}

void ExecucoesLote::preencheResumo() {
    // Read from the table on demand: a summary of a million runs costs the view nothing.
    const kiru::ResultadoLote& r = *resultado_;
    std::vector<std::string> campos;
    // Drops the line ending so that it does not end up in the last field: "1,ok\r\n" is split as
    // "1,ok". The view points into the result's own text, so nothing is copied.
    auto semFimDeLinha = [](std::string_view l) {
        while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.remove_suffix(1);
        return l;
    };
    kiru::camposCsv(semFimDeLinha(r.cabecalho), campos);
    // Table row 0 holds the heading and run i goes to row i + 1, while rows of the view count runs
    // from 0, which is how abreComoProjeto uses them.
    tabelaResumo_ =
        kiru::TabelaTexto(static_cast<int>(r.linhas.size()) + 1, static_cast<int>(campos.size()));
    tabelaResumo_.defineLinha(0, campos);
    for (size_t i = 0; i < r.linhas.size(); ++i) {
        kiru::camposCsv(semFimDeLinha(r.linhas[i]), campos);
        tabelaResumo_.defineLinha(static_cast<int>(i + 1), campos);
    }
    modeloResumo_->recarrega();
    resumo_->resizeColumnsToContents();
    // Selects the first run so that the button for opening a project has a row to act on from the
    // start.
    if (!r.linhas.empty()) resumo_->selectRow(0);
}

// The value of parameter p in run i, read from its text; NaN when there is no result, run or
// parameter with that index. Callers test with std::isfinite, so such a run drops out of the
// ranges.
double ExecucoesLote::parametro(size_t i, size_t p) const {
    double v = std::numeric_limits<double>::quiet_NaN();
    if (resultado_ && i < resultado_->valores.size() && p < resultado_->valores[i].size())
        kiru::leTextoNumerico(resultado_->valores[i][p], v);
    return v;
}

// Works in two passes: the first collects the curves and their common range, the second thins and
// draws them, because thinning needs the final window. Each early return leaves a cleared graph
// and a blank bar.
void ExecucoesLote::desenhaCurvas() {
    QChart* chart = curvas_->chart();
    chart->removeAllSeries();
    // removeAllSeries deletes the series, but removeAxis hands the axis back to the caller, so it
    // has to be deleted here or each redraw would leak two axes.
    for (QAbstractAxis* a : chart->axes()) {
        chart->removeAxis(a);
        delete a;
    }
    barra_->define({}, 0, 1);
    if (!resultado_ || resultado_->rotulos.empty()) return;
    const kiru::ResultadoLote& r = *resultado_;
    const int coluna = colunaCurvas_->currentIndex();
    if (coluna < 0) return;

    // The colour follows the first parameter, on a log scale for a log sweep.
    double menor = std::numeric_limits<double>::infinity(), maior = -menor;
    // Covers all runs and not just the ones drawn, so a curve's colour does not depend on which
    // curves the limit leaves out.
    for (size_t i = 0; i < r.valores.size(); ++i) {
        const double v = parametro(i, 0);
        if (std::isfinite(v)) menor = std::min(menor, v), maior = std::max(maior, v);
    }
    // The logarithm needs positive values; if the smallest is zero or negative the colours fall
    // back to the linear scale.
    const bool logCor = origem_.geometrica && menor > 0;
    auto posicao = [&](double v) {
        // With a single distinct value there is no span to divide by, so the middle colour is
        // used. From 1 to 100, a value of 10 lies at 0.5 on the log scale and at about 0.09 on the
        // linear one.
        if (!(maior > menor)) return 0.5;
        return logCor ? std::log(v / menor) / std::log(maior / menor)
                      : (v - menor) / (maior - menor);
    };

    // Row 0 of a run's table is its heading, so a curve needs at least two rows.
    std::vector<size_t> comCurva;
    for (size_t i = 0; i < r.tabelas.size(); ++i)
        if (r.tabelas[i].linhas() >= 2) comCurva.push_back(i);
    // Rounded up so that the limit holds: 250 curves give (250 + 119) / 120 = 3, and taking one in
    // three draws 84. Rounding down would give a step of 2 and draw 125.
    const size_t passo =
        std::max<size_t>(1, (comCurva.size() + kMaxCurvasDesenhadas - 1) / kMaxCurvasDesenhadas);
    struct Curva {
        size_t linha;
        std::vector<double> x, y;
    };
    std::vector<Curva> desenhadas;
    double x0 = std::numeric_limits<double>::infinity(), x1 = -x0, y0 = x0, y1 = -x0;
    for (size_t k = 0; k < comCurva.size(); k += passo) {
        Curva c{comCurva[k], {}, {}};
        kiru::curvaDaExecucao(r, c.linha, coluna, c.x, c.y);
        if (c.x.empty()) continue;
        // Takes the first and last x as the ends, which relies on x rising along each curve.
        x0 = std::min(x0, c.x.front());
        x1 = std::max(x1, c.x.back());
        for (double y : c.y)
            if (std::isfinite(y)) y0 = std::min(y0, y), y1 = std::max(y1, y);
        desenhadas.push_back(std::move(c));
    }
    if (desenhadas.empty() || !std::isfinite(x0) || !std::isfinite(y0)) return;
    // An axis needs some width. A single x of 5 becomes 5 to 6, and a constant y of 3 becomes 2.5
    // to 3.5.
    if (!(x1 > x0)) x1 = x0 + 1;
    if (!(y1 > y0)) y0 -= 0.5, y1 += 0.5;

    auto* eixoX = new QValueAxis;
    // The runs' own heading: the project may have changed since the batch.
    eixoX->setTitleText(QString::fromUtf8(r.tabelas[desenhadas.front().linha].celula(0, 0)));
    eixoX->setRange(x0, x1);
    auto* eixoY = new QValueAxis;
    eixoY->setTitleText(colunaCurvas_->currentText());
    eixoY->setRange(y0, y1);
    chart->addAxis(eixoX, Qt::AlignBottom);
    chart->addAxis(eixoY, Qt::AlignLeft);
    kiru::JanelaDecimacao janela;
    janela.x0 = x0;
    janela.x1 = x1;
    janela.y0 = y0;
    janela.y1 = y1;
    janela.colunas = kColunasCurva;
    janela.linhas = kColunasCurva;
    for (const Curva& c : desenhadas) {
        QList<QPointF> pontos;
        kiru::decimaPontos(c.x, c.y, true, janela, pontos);
        auto* serie = new QLineSeries;
        serie->setName(QStringLiteral("%1").arg(r.numeros[c.linha]));
        serie->setPen(QPen(corDe(posicao(parametro(c.linha, 0))), 1.2));
        serie->replace(pontos);
        // The series has to be in the chart before it can be attached to the chart's axes.
        chart->addSeries(serie);
        serie->attachAxis(eixoX);
        serie->attachAxis(eixoY);
    }
    // The title appears only when curves were left out, for example "84 de 250 curvas".
    chart->setTitle(
        comCurva.size() > kMaxCurvasDesenhadas
            ? QStringLiteral("%1 de %2 curvas").arg(desenhadas.size()).arg(comCurva.size())
            : QString());
    barra_->define(QString::fromStdString(r.rotulos[0]), menor, maior);
}

// With one parameter, plots the measure against it as a line with markers. With two, the axes are
// the parameters and the measure is shown by colour, explained by the bar.
void ExecucoesLote::desenhaParametro() {
    QChart* chart = parametro_->chart();
    chart->removeAllSeries();
    for (QAbstractAxis* a : chart->axes()) {
        chart->removeAxis(a);
        delete a;
    }
    barraParametro_->define({}, 0, 1);
    // Done before the early returns so that the field follows the chosen measure even when there
    // is no result yet.
    xMedida_->setEnabled(medida_->currentIndex() == 3);
    if (!resultado_ || resultado_->rotulos.empty()) return;
    const kiru::ResultadoLote& r = *resultado_;
    const int coluna = colunaParametro_->currentIndex();
    if (coluna < 0) return;
    const auto medida = static_cast<kiru::MedidaLote>(medida_->currentIndex());
    double x = 0;
    // An x that cannot be read as a number leaves the graph empty rather than plotting the measure
    // at x = 0.
    if (medida == kiru::MedidaLote::EmX &&
        !kiru::leTextoNumerico(xMedida_->text().trimmed().toStdString(), x))
        return;

    const size_t n = r.linhas.size();
    std::vector<double> valores(n);
    for (size_t i = 0; i < n; ++i) valores[i] = kiru::medidaDaExecucao(r, i, coluna, medida, x);
    const QString nomeMedida =
        colunaParametro_->currentText() + QStringLiteral(" ") + medida_->currentText() +
        (medida == kiru::MedidaLote::EmX ? QStringLiteral(" ") + textoNumero(x) : QString());

    // Finds the smallest and largest finite values and returns false if there are none. Equal ends
    // are moved apart by 0.5 each way, so b > a holds whenever it returns true.
    auto faixa = [](const std::vector<double>& v, double& a, double& b) {
        a = std::numeric_limits<double>::infinity();
        b = -a;
        for (double e : v)
            if (std::isfinite(e)) a = std::min(a, e), b = std::max(b, e);
        if (!std::isfinite(a)) return false;
        if (!(b > a)) a -= 0.5, b += 0.5;
        return true;
    };
    // The points stand a little inside the axes' ends.
    auto folga = [](double& a, double& b) {
        // Five percent on each side: 0 to 10 becomes -0.5 to 10.5.
        const double f = (b - a) * 0.05;
        a -= f;
        b += f;
    };
    std::vector<double> p1(n), p2(n);
    for (size_t i = 0; i < n; ++i) p1[i] = parametro(i, 0), p2[i] = parametro(i, 1);
    const bool dois = r.rotulos.size() >= 2;
    double ax0, ax1, ay0, ay1, v0, v1;
    if (!faixa(p1, ax0, ax1) || !faixa(valores, v0, v1)) return;
    if (dois && !faixa(p2, ay0, ay1)) return;
    // Copies the range instead of padding v0 and v1 themselves, which must stay exact for the
    // colour bands and the ends of the bar.
    if (!dois) ay0 = v0, ay1 = v1;
    folga(ax0, ax1);
    folga(ay0, ay1);

    auto* eixoX = new QValueAxis;
    eixoX->setTitleText(QString::fromStdString(r.rotulos[0]));
    eixoX->setRange(ax0, ax1);
    auto* eixoY = new QValueAxis;
    eixoY->setTitleText(dois ? QString::fromStdString(r.rotulos[1]) : nomeMedida);
    eixoY->setRange(ay0, ay1);
    chart->addAxis(eixoX, Qt::AlignBottom);
    chart->addAxis(eixoY, Qt::AlignLeft);
    auto junta = [&](QXYSeries* s) {
        chart->addSeries(s);
        s->attachAxis(eixoX);
        s->attachAxis(eixoY);
    };
    if (!dois) {
        std::vector<std::pair<double, double>> pontos;
        for (size_t i = 0; i < valores.size(); ++i)
            if (std::isfinite(p1[i]) && std::isfinite(valores[i]))
                pontos.emplace_back(p1[i], valores[i]);
        // Sampled runs do not come in order of the parameter, and the line would run back and
        // forth between them. Equal parameters are ordered by the measure.
        std::sort(pontos.begin(), pontos.end());
        auto* linha = new QLineSeries;
        auto* marcas = new QScatterSeries;
        marcas->setMarkerSize(7);
        for (const auto& [a, b] : pontos) {
            linha->append(a, b);
            marcas->append(a, b);
        }
        junta(linha);
        junta(marcas);
        chart->setTitle(nomeMedida);
        return;
    }
    // Two parameters: each run is a point at its two values, coloured by the measure.
    std::vector<QScatterSeries*> faixas(kFaixasCor, nullptr);
    for (size_t i = 0; i < valores.size(); ++i) {
        if (!std::isfinite(p1[i]) || !std::isfinite(p2[i]) || !std::isfinite(valores[i])) continue;
        // From 0 to 8, a measure of 4 falls in band 8, while 8 itself gives 16 and is clamped to
        // 15. The division is defined because faixa made v1 greater than v0.
        const int f = std::clamp(static_cast<int>((valores[i] - v0) / (v1 - v0) * kFaixasCor), 0,
                                 kFaixasCor - 1);
        // Created at the first point of the band, so bands without points add no series.
        if (!faixas[static_cast<size_t>(f)]) {
            auto* s = new QScatterSeries;
            s->setMarkerSize(9);
            // The colour of the middle of the band: 0.5 / 16, about 0.03, for the first and about
            // 0.97 for the last.
            s->setColor(corDe((f + 0.5) / kFaixasCor));
            s->setBorderColor(Qt::transparent);
            faixas[static_cast<size_t>(f)] = s;
        }
        faixas[static_cast<size_t>(f)]->append(p1[i], p2[i]);
    }
    for (QScatterSeries* s : faixas)
        if (s) junta(s);
    chart->setTitle(nomeMedida);
    barraParametro_->define(nomeMedida, v0, v1);
}

void ExecucoesLote::exportaCsv() {
    if (!resultado_) return;
    QString proposto = QStringLiteral("resumo.csv");
    // A project that already has a file name proposes its own folder; a new one proposes just the
    // file name.
    if (projeto_.nomeProjeto() != kiru::Projeto::kNomeNovo)
        proposto = QFileInfo(projeto_.nomeProjeto()).absolutePath() + QStringLiteral("/resumo.csv");
    const QString caminho = Dialogos::atual().salvarArquivo(
        this, QStringLiteral("Exportar resumo"), QStringLiteral("Arquivos CSV (*.csv)"), proposto);
    // An empty path means the dialog was cancelled.
    if (caminho.isEmpty()) return;
    const QByteArray bytes = resultado_->resumoCsv();
    const kiru::ResultadoArquivo r = kiru::gravaAtomico(caminho, [&](QIODevice& d) {
        // A short write counts as a failure, with the device's message as the reason shown to the
        // user.
        if (d.write(bytes) != bytes.size()) return kiru::ResultadoArquivo::falha(d.errorString());
        return kiru::ResultadoArquivo{};
    });
    if (!r)
        Dialogos::atual().mensagem(this, QStringLiteral("Não foi possível gravar o resumo"),
                                   Dialogos::Icone::Exclamacao, Dialogos::Botoes::Ok,
                                   Dialogos::Resposta::Ok, QStringLiteral("KIRU"), r.motivo);
}

void ExecucoesLote::abreComoProjeto() {
    if (!resultado_ || resultado_->linhas.empty() || !abreCopia_) return;
    // With no current row the index is -1, which is taken as the first run.
    const int linha = std::max(0, resumo_->currentIndex().row());
    if (linha >= static_cast<int>(resultado_->valores.size())) return;
    QByteArray bytes;
    std::string erro;
    // Applies the run's values, as text, to the targets stored with the batch, starting from the
    // project as it was when the batch began. On failure the open project is left as it is.
    if (!kiru::projetoComAjustes(origem_.bytes, origem_.alvos,
                                 resultado_->valores[static_cast<size_t>(linha)], bytes, erro)) {
        Dialogos::atual().mensagem(this, QStringLiteral("Não foi possível abrir a execução"),
                                   Dialogos::Icone::Exclamacao, Dialogos::Botoes::Ok,
                                   Dialogos::Resposta::Ok, QStringLiteral("KIRU"),
                                   QString::fromStdString(erro));
        return;
    }
    // The title uses the run's own number from the result, not its row in the table.
    const long long numero = resultado_->numeros[static_cast<size_t>(linha)];
    // A false answer means the copy was not opened, and the method must then not be changed, since
    // projeto_ still holds the earlier project.
    if (!abreCopia_(bytes, QStringLiteral("Execução %1 do lote").arg(numero))) return;
    // The method lives beside the project's file, which a copy does not have.
    projeto_.condicoes().defineMetodo(origem_.metodo);
    // Comes after defineMetodo so that setting the method does not leave the newly opened copy
    // marked as changed.
    projeto_.defineSemAlteracoes();
}
