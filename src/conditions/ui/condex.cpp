#include "conditions/ui/condex.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QResizeEvent>

#include "comum/ui/campo_numero.h"
#include "comum/ui/grade_texto.h"
#include "comum/ui/modelo_tabela.h"
#include "comum/ui/pagina_rolavel.h"
#include "comum/ui/unidades.h"
#include "conditions/condicoes.h"
#include "engine/simulacao.h"
#include "project/projeto.h"
#include "project/ui/janelas_projeto.h"

namespace {

QString qtexto(const std::string& s) {
    return QString::fromStdString(s);
}

// The field shows the model's text; a change typed by the user goes to the model.
void ligaCampo(QLineEdit* campo, const std::string& (kiru::Condicoes::*le)() const,
               void (kiru::Condicoes::*define)(const std::string&),
               void (kiru::Condicoes::*mudou)(), kiru::Condicoes& condicoes) {
    campo->setText(qtexto((condicoes.*le)()));
    QObject::connect(campo, &QLineEdit::textChanged, campo, [&condicoes, define](const QString& t) {
        (condicoes.*define)(t.toStdString());
    });
    QObject::connect(&condicoes, mudou, campo, [campo, &condicoes, le] {
        const QString t = qtexto((condicoes.*le)());
        if (campo->text() != t) campo->setText(t);
    });
}

// The method row sits below the table, this far from it, with the table's margin below.
constexpr int kEspacoMetodo = 8;

}  // namespace

Condex::Condex(kiru::Projeto& projeto, QWidget* parent)
    : QWidget(parent),
      projeto_(projeto),
      rolagem_(new PaginaRolavel(this)),
      vilabel_(new QLabel(QStringLiteral("Nome da variável independente:"), rolagem_->pagina())),
      vitexto_(new QLineEdit(rolagem_->pagina())),
      treLabel_(new QLabel(QStringLiteral("Quantidade de trechos :"), rolagem_->pagina())),
      treTexto_(new QLineEdit(rolagem_->pagina())),
      trechoplan_(new GradeTexto(rolagem_->pagina())),
      metodoLabel_(new QLabel(QStringLiteral("Método:"), rolagem_->pagina())),
      metodoCaixa_(new QComboBox(rolagem_->pagina())) {
    kiru::Condicoes& condicoes = projeto_.condicoes();
    preparaJanelaProjeto(this, QStringLiteral("Condex"), janelas::kTituloCondex);
    posicionaRotuloECampo(vilabel_, QStringLiteral("vilabel"), QRect(240, 240, 2772, 252), vitexto_,
                          QStringLiteral("vitexto"), QRect(3240, 240, 1932, 360));
    posicionaRotuloECampo(treLabel_, QStringLiteral("treLabel"), QRect(5400, 240, 2772, 252),
                          treTexto_, QStringLiteral("treTexto"), QRect(7560, 240, 1932, 360));
    trechoplan_->setObjectName(QStringLiteral("trechoplan"));
    trechoplan_->setAccessibleName(QStringLiteral("trechoplan"));
    trechoplan_->setAccessibleDescription(QStringLiteral("Tabela de trechos"));
    trechoplan_->setGeometry(twipsParaPixels(240, 840, 5292, 2772, this));
    metodoLabel_->setObjectName(QStringLiteral("metodoLabel"));
    metodoLabel_->setAccessibleName(metodoLabel_->text());
    metodoLabel_->setGeometry(twipsParaPixels(240, 3732, 1000, 360, this));
    metodoLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    metodoCaixa_->setObjectName(QStringLiteral("metodoCaixa"));
    metodoCaixa_->setAccessibleName(QStringLiteral("metodoCaixa"));
    metodoCaixa_->setAccessibleDescription(metodoLabel_->text());
    metodoCaixa_->setGeometry(twipsParaPixels(1320, 3732, 2772, 360, this));
    metodoCaixa_->addItem(QStringLiteral("Clássico"), static_cast<int>(kiru::Metodo::Classico));
    metodoCaixa_->addItem(QStringLiteral("Sistema (RK acoplado)"),
                          static_cast<int>(kiru::Metodo::Sistema));
    metodoLabel_->setBuddy(metodoCaixa_);
    rolagem_->defineMinimo(trechoplan_, twipsParaPixels(2400, 1200, this),
                           twipsParaPixels(60, this));
    // The grid takes what the page leaves; the method row stays under it.
    rolagem_->aoRedimensionar([this](QSize pagina) {
        const QWidget* quadro = parentWidget();
        if (isMinimized() || (quadro && quadro->isMinimized())) return;
        trechoplan_->resize(
            std::max(0, pagina.width() - 40),
            std::max(0, pagina.height() - 80 - metodoCaixa_->height() - kEspacoMetodo));
        const int topo = std::max(0, pagina.height() - 24 - metodoCaixa_->height());
        metodoCaixa_->move(metodoCaixa_->x(), topo);
        metodoLabel_->setGeometry(metodoLabel_->x(), topo, metodoLabel_->width(),
                                  metodoCaixa_->height());
    });
    setTabOrder(vitexto_, trechoplan_);
    setTabOrder(trechoplan_, treTexto_);
    setTabOrder(treTexto_, metodoCaixa_);

    new FiltroVirgula(vitexto_);
    new FiltroVirgula(treTexto_);
    ligaCampo(vitexto_, &kiru::Condicoes::vitexto, &kiru::Condicoes::defineVitexto,
              &kiru::Condicoes::vitextoMudou, condicoes);
    ligaCampo(treTexto_, &kiru::Condicoes::treTexto, &kiru::Condicoes::defineTreTexto,
              &kiru::Condicoes::treTextoMudou, condicoes);

    auto mostraMetodo = [this, &condicoes] {
        metodoCaixa_->setCurrentIndex(metodoCaixa_->findData(static_cast<int>(condicoes.metodo())));
    };
    mostraMetodo();
    connect(&condicoes, &kiru::Condicoes::metodoMudou, this, mostraMetodo);
    connect(metodoCaixa_, &QComboBox::activated, this, [this, &condicoes](int i) {
        condicoes.defineMetodo(static_cast<kiru::Metodo>(metodoCaixa_->itemData(i).toInt()));
    });

    modelo_ = new ModeloTabela(condicoes.trechoplan(), this);
    modelo_->defineColunasFixas(2);
    trechoplan_->defineModelo(modelo_);
    trechoplan_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    trechoplan_->setSelectionBehavior(QAbstractItemView::SelectItems);
    trechoplan_->defineLarguraColunas(twipsParaPixelsX(750, this));

    connect(&condicoes, &kiru::Condicoes::celulaMudou, modelo_, &ModeloTabela::celulaMudou);
    connect(&condicoes, &kiru::Condicoes::formaMudou, this, [this] { mostraTabela(); });
    connect(&condicoes, &kiru::Condicoes::habilitadaMudou, trechoplan_, &QWidget::setEnabled);
    connect(&condicoes, &kiru::Condicoes::celulaAtualMudou, this, [this](int l, int c) {
        modelo_->defineCelulaAtual(l, c);
        trechoplan_->mostraCelulaAtual(l, c);
    });
    connect(trechoplan_, &GradeTexto::teclaDigitada, &condicoes, &kiru::Condicoes::digita);
    connect(trechoplan_, &GradeTexto::celulaAtualMovida, &condicoes,
            &kiru::Condicoes::defineCelulaAtual);
    connect(trechoplan_, &GradeTexto::celulaClicada, &condicoes, &kiru::Condicoes::cliqueTabela);
    connect(trechoplan_, &GradeTexto::perdeuFoco, &condicoes, &kiru::Condicoes::tabelaPerdeuFoco);
    connect(trechoplan_, &GradeTexto::selecaoMudou, &condicoes, &kiru::Condicoes::selecaoMudou);

    trechoplan_->setEnabled(condicoes.habilitada());
    mostraTabela();
    // Loading the window lays the variable columns out from the flowchart.
    analisaFluxograma();
}

QSize Condex::tamanhoProjetado() const {
    return twipsParaPixels(9600, 4455, this);
}

void Condex::mostraTabela() {
    const kiru::Condicoes& condicoes = projeto_.condicoes();
    modelo_->recarrega();
    modelo_->defineCelulaAtual(condicoes.linhaAtual(), condicoes.colunaAtual());
    trechoplan_->mostraCelulaAtual(condicoes.linhaAtual(), condicoes.colunaAtual());
}

void Condex::analisaFluxograma() {
    const kiru::Fluxograma& fluxo = projeto_.fluxograma();
    kiru::AnaliseFluxograma analise = kiru::analisaFluxograma(
        fluxo.blocosSimulacao(), fluxo.ligacoesSimulacao(), projeto_.condicoes().vitexto());
    // A flowchart the run would refuse (an equation without "=", too many variables) still
    // gets the columns of the variables found before the fault: the window stays usable and
    // the run reports the fault when it is asked for.
    if (analise.listaVariaveis.empty())
        analise.listaVariaveis.push_back(projeto_.condicoes().vitexto());
    projeto_.condicoes().ajustaColunas(analise.listaVariaveis);
}

void Condex::ativada() {
    // The columns follow the flowchart's variables: no edit of the user's.
    const kiru::Projeto::SemMarcar semMarcar(projeto_);
    projeto_.condicoes().ativada();
    analisaFluxograma();
}

void Condex::desativada() {
    projeto_.condicoes().desativada();
}

void Condex::changeEvent(QEvent* evento) {
    if (evento->type() == QEvent::WindowTitleChange)
        setAccessibleName(QString(windowTitle()).remove(QStringLiteral("[*]")));
    QWidget::changeEvent(evento);
}
