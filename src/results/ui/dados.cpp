/*
 * Builds the results window and keeps it in step with the project's kiru::Resultados, which holds
 * the real state. User edits of the count field, the headings and the graph marks go through the
 * project's history into that model. The model's signals then come back and refresh the widgets,
 * so a change made elsewhere shows here too. The constructor creates the widgets, connects both
 * directions, and finally reads the model once for the starting state. Saving asks for a path and
 * writes the model's table, not what the grid displays.
 */
#include "results/ui/dados.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QToolButton>

#include "comum/ui/campo_numero.h"
#include "comum/ui/dialogos.h"
#include "comum/ui/grade_texto.h"
#include "comum/ui/icones.h"
#include "comum/ui/modelo_tabela.h"
#include "comum/ui/pagina_rolavel.h"
#include "comum/ui/unidades.h"
#include "project/historico.h"
#include "project/projeto.h"
#include "project/ui/janelas_projeto.h"
#include "results/arquivo_resultados.h"
#include "results/resultados.h"

// The page inside rolagem_ is the parent of the label, the field and the grid, so rolagem_ has to
// be initialised before them. Members are initialised in the order the class declares them, so
// that order matters there.
Dados::Dados(kiru::Projeto& projeto, QWidget* parent)
    : QWidget(parent),
      projeto_(projeto),
      rolagem_(new PaginaRolavel(this)),
      variLabel_(
          new QLabel(QStringLiteral("Quantas variáveis serão mostradas:"), rolagem_->pagina())),
      variTexto_(new QLineEdit(rolagem_->pagina())),
      resultplan_(new GradeTexto(rolagem_->pagina())) {
    kiru::Resultados& resultados = projeto_.resultados();
    preparaJanelaProjeto(this, QStringLiteral("dados"), janelas::kTituloDados);
    posicionaRotuloECampo(variLabel_, QStringLiteral("variLabel"), QRect(240, 240, 3135, 255),
                          variTexto_, QStringLiteral("variTexto"), QRect(3720, 240, 612, 360));
    resultplan_->setObjectName(QStringLiteral("resultplan"));
    resultplan_->setAccessibleName(QStringLiteral("resultplan"));
    resultplan_->setAccessibleDescription(QStringLiteral("Tabela de resultados"));
    resultplan_->setGeometry(twipsParaPixels(240, 720, 5775, 3495, this));

    const QIcon grafico = icones::grafico();
    const QIcon disquete = icones::disquete();
    // Index 0 is the working button and index 1 the grey cover. Both faces of a pair get the same
    // left position, so the cover lies exactly over its button.
    grafbotao_[0] = criaBotao(QStringLiteral("grafbotao(0)"), grafico,
                              QStringLiteral("Traçar o gráfico das colunas marcadas"), 5400);
    grafbotao_[1] =
        criaBotao(QStringLiteral("grafbotao(1)"), icones::cinza(grafico),
                  QStringLiteral("Gráfico (indisponível: nenhuma coluna marcada)"), 5400);
    salvdadbot_[0] = criaBotao(QStringLiteral("salvdadbot(0)"), disquete,
                               QStringLiteral("Salvar os resultados num arquivo .dat"), 4680);
    salvdadbot_[1] =
        criaBotao(QStringLiteral("salvdadbot(1)"), icones::cinza(disquete),
                  QStringLiteral("Salvar resultados (indisponível: simule antes)"), 4680);
    // Follows the window's layout for the Tab key. preparaExportacao later hangs the CSV button on
    // the end of this chain, after salvdadbot_[1].
    setTabOrder(variTexto_, resultplan_);
    setTabOrder(resultplan_, grafbotao_[0]);
    setTabOrder(grafbotao_[0], grafbotao_[1]);
    setTabOrder(grafbotao_[1], salvdadbot_[0]);
    setTabOrder(salvdadbot_[0], salvdadbot_[1]);
    connect(grafbotao_[0], &QToolButton::clicked, this, [this] { emit graficoPedido(false); });
    connect(grafbotao_[1], &QToolButton::clicked, this, [this] { emit graficoPedido(true); });
    connect(salvdadbot_[0], &QToolButton::clicked, this, &Dados::salvaResultados);
    // A click on the save cover does nothing.

    new FiltroVirgula(variTexto_);
    // The text is set before textChanged is connected, so showing the stored value does not enter
    // the history as an edit.
    variTexto_->setText(QString::fromStdString(resultados.variTexto()));
    connect(variTexto_, &QLineEdit::textChanged, this, [this](const QString& t) {
        projeto_.historico().edita(
            QStringLiteral("alterar a quantidade de variáveis"),
            [&] { projeto_.resultados().defineVariTexto(t.toStdString()); },
            kiru::Historico::chaveFusao(kiru::Historico::Lugar::VariTexto));
    });
    connect(&resultados, &kiru::Resultados::variTextoMudou, this, [this] {
        const QString t = QString::fromStdString(projeto_.resultados().variTexto());
        // Typing comes back here through the model. Setting an equal text again would throw the
        // cursor to the end of the field in the middle of typing, so only a different text is
        // written.
        if (variTexto_->text() != t) variTexto_->setText(t);
    });

    modelo_ = new ModeloTabela(resultados.resultplan(), this);
    modelo_->defineColunasFixas(1);
    resultplan_->defineModelo(modelo_);
    // One rectangle of cells, for copying.
    resultplan_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    resultplan_->defineLarguraColunas(twipsParaPixelsX(1000, this));

    connect(&resultados, &kiru::Resultados::celulaMudou, modelo_, &ModeloTabela::celulaMudou);
    // This connection is made before the one in preparaExportacao to the same signal. Qt calls
    // slots in connection order, so the grid is reloaded before its columns are widened.
    connect(&resultados, &kiru::Resultados::formaMudou, this, [this] { mostraTabela(); });
    connect(&resultados, &kiru::Resultados::habilitadaMudou, resultplan_, &QWidget::setEnabled);
    connect(&resultados, &kiru::Resultados::celulaAtualMudou, this, [this](int l, int c) {
        modelo_->defineCelulaAtual(l, c);
        resultplan_->mostraCelulaAtual(l, c);
    });
    connect(&resultados, &kiru::Resultados::coberturaGraficoMudou, this,
            [this] { mostraCoberturas(); });
    connect(&resultados, &kiru::Resultados::coberturaSalvarMudou, this,
            [this] { mostraCoberturas(); });
    // The model decides what a typed character does to its current cell. The key passed to the
    // history carries that cell's row and column, taken before the character is applied, so typing
    // in two cells gives two different keys.
    connect(resultplan_, &GradeTexto::teclaDigitada, this, [this](char32_t codigo) {
        kiru::Resultados& r = projeto_.resultados();
        projeto_.historico().edita(
            QStringLiteral("digitar um título"), [&] { r.digita(codigo); },
            kiru::Historico::chaveFusao(kiru::Historico::Lugar::Resultados, r.linhaAtual(),
                                        r.colunaAtual()));
    });
    resultplan_->defineDigitaSoAposClique(true);
    connect(resultplan_, &GradeTexto::celulaAtualMovida, &resultados,
            &kiru::Resultados::defineCelulaAtual);
    connect(resultplan_, &GradeTexto::celulaClicada, this,
            [this](int, int coluna) { projeto_.resultados().cliqueTabela(coluna); });
    connect(resultplan_, &GradeTexto::celulaDuploClique, this,
            [this](int, int coluna) { duploClique(coluna); });

    // Has to come after the save buttons and the model exist, because it extends the tab order and
    // uses the grid, and before mostraCoberturas below, which also sets the state of the CSV
    // button created here.
    preparaExportacao();
    rolagem_->defineMinimo(resultplan_, twipsParaPixels(1800, 1200, this),
                           twipsParaPixels(60, this));
    rolagem_->aoRedimensionar([this](QSize pagina) {
        const QWidget* quadro = parentWidget();
        // While this window or the frame around it is minimised the grid keeps its size, instead
        // of being fitted to a page that is not in use.
        if (isMinimized() || (quadro && quadro->isMinimized())) return;
        // 220 x 250 of the window's 240 x 300 proportional units.
        resultplan_->resize(pagina.width() * 220 / 240, pagina.height() * 250 / 300);
    });
    // The signals report only later changes, so the present state of the model is read here once.
    resultplan_->setEnabled(resultados.habilitada());
    mostraTabela();
    mostraCoberturas();
}

QSize Dados::tamanhoProjetado() const {
    return twipsParaPixels(6210, 4425, this);
}

// `left` is in twips, while the top and the size are the same for each button. The icon is 8
// pixels smaller than the button, which leaves 4 on each side. The description serves as the
// tooltip as well.
QToolButton* Dados::criaBotao(const QString& nome, const QIcon& icone, const QString& descricao,
                              int left) {
    auto* b = new QToolButton(rolagem_->pagina());
    b->setObjectName(nome);
    b->setAccessibleName(nome);
    b->setAccessibleDescription(descricao);
    b->setToolTip(descricao);
    b->setIcon(icone);
    b->setGeometry(twipsParaPixels(left, 60, 480, 480, this));
    b->setIconSize(b->size() - QSize(8, 8));
    b->setAutoRaise(false);
    return b;
}

// Takes the whole table anew from the model, then puts the current cell back in both the table
// model and the grid, in that order, as the handler of celulaAtualMudou does.
void Dados::mostraTabela() {
    const kiru::Resultados& resultados = projeto_.resultados();
    modelo_->recarrega();
    modelo_->defineCelulaAtual(resultados.linhaAtual(), resultados.colunaAtual());
    resultplan_->mostraCelulaAtual(resultados.linhaAtual(), resultados.colunaAtual());
}

// Reads both cover states each time, so either signal may call it, in any order and repeatedly.
void Dados::mostraCoberturas() {
    const kiru::Resultados& resultados = projeto_.resultados();
    // The cover lies over its button; the button beneath is disabled meanwhile, so that
    // neither the keyboard nor an assistive tool reaches a command that is not available.
    const std::pair<QToolButton**, bool> pares[] = {
        {grafbotao_, resultados.coberturaGrafico()},
        {salvdadbot_, resultados.coberturaSalvar()},
    };
    for (const auto& [botoes, coberto] : pares) {
        botoes[0]->setEnabled(!coberto);
        botoes[1]->setVisible(coberto);
        if (coberto) botoes[1]->raise();
    }
    // The pointer is null until preparaExportacao has run. CSV export has no cover of its own and
    // follows the save command's state.
    if (csvbotao_) csvbotao_->setEnabled(!resultados.coberturaSalvar());
}

void Dados::duploClique(int coluna) {
    kiru::Resultados& resultados = projeto_.resultados();
    resultados.cliqueTabela(coluna);
    // Read before the edit, because the edit toggles the mark and the history entry has to name
    // the change about to happen: a heading already marked gives the "desmarcar" text.
    const bool marcada = kiru::Resultados::temMarca(resultados.resultplan().celula(0, coluna));
    int bipes = 0;
    projeto_.historico().edita(
        marcada ? QStringLiteral("desmarcar do gráfico") : QStringLiteral("marcar para o gráfico"),
        [&] { bipes = resultados.duploClique(); });
    // The model only returns how many beeps are due; they sound after the history has finished the
    // edit.
    for (int i = 0; i < bipes; ++i) Dialogos::atual().beep();
}

// With the title "Resultados (Viga (2))[*]" the placeholder goes first, then the prefix, leaving
// "Viga (2))", and a single chop gives "Viga (2)". A title without the prefix is kept from its
// start.
QString Dados::nomeDoTitulo() const {
    // The project's name as the title shows it: between "Resultados (" and the last ")".
    const QString titulo = QString(windowTitle()).remove(QStringLiteral("[*]"));
    const QString prefixo = QStringLiteral("Resultados (");
    QString nome = titulo.startsWith(prefixo) ? titulo.mid(prefixo.size()) : titulo;
    if (nome.endsWith(QLatin1Char(')'))) nome.chop(1);
    return nome;
}

void Dados::salvaResultados() {
    // The slot is public, so it checks the cover itself and does not rely on the button being
    // disabled.
    if (projeto_.resultados().coberturaSalvar()) return;
    Dialogos& dialogos = Dialogos::atual();
    QString caminho = dialogos.salvarArquivo(this, QStringLiteral("Salvar como ..."),
                                             QStringLiteral("Arquivos dos resultados (*.dat)"),
                                             kiru::nomeArquivoResultados(nomeDoTitulo()));
    if (caminho.isEmpty()) return;
    // The suffix is added before the existence test, so the question concerns the file that will
    // really be written: "teste" is looked up as "teste.dat". A name that already has some suffix
    // is left as typed.
    if (QFileInfo(caminho).suffix().isEmpty()) caminho += QStringLiteral(".dat");
    // No is the default, and every answer except an explicit yes leaves the existing file
    // untouched.
    if (QFile::exists(caminho) &&
        dialogos.mensagem(this, QStringLiteral("Gravar sobre arquivo já existente?"),
                          Dialogos::Icone::Pergunta, Dialogos::Botoes::SimNao,
                          Dialogos::Resposta::Nao) != Dialogos::Resposta::Sim)
        return;
    const kiru::ResultadoArquivo r =
        kiru::gravaResultados(projeto_.resultados().resultplan(), caminho);
    if (!r.ok) dialogos.mensagem(this, r.motivo, Dialogos::Icone::Exclamacao);
}

void Dados::changeEvent(QEvent* evento) {
    // "[*]" is Qt's placeholder for the modified mark, so it is taken out of the name given to
    // assistive tools.
    if (evento->type() == QEvent::WindowTitleChange)
        setAccessibleName(QString(windowTitle()).remove(QStringLiteral("[*]")));
    QWidget::changeEvent(evento);
}
