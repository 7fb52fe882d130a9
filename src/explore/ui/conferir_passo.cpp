/*
 * Shows a window that checks the project's step against a relative tolerance and can halve the
 * intervals. A check reads the tolerance, takes a base from the project, runs verificaPasso
 * through trabalho_, and comes back to mostra, which fills the title, table and status line.
 * Halving edits the project first and then starts another check, so the table follows the new
 * intervals.
 */
#include "explore/ui/conferir_passo.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

#include "comum/ui/dialogos.h"
#include "engine/lote.h"
#include "project/ajustes.h"
#include "project/projeto.h"

ConferirPasso::ConferirPasso(kiru::Projeto& projeto, QWidget* pai)
    : QWidget(pai), projeto_(projeto) {
    setObjectName(QStringLiteral("conferirPasso"));
    setWindowTitle(QStringLiteral("Conferir passo"));
    setAccessibleName(windowTitle());
    resize(720, 360);

    auto* geral = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    tolerancia_ = new QLineEdit(QStringLiteral("1E-6"), this);
    tolerancia_->setObjectName(QStringLiteral("tolerancia"));
    tolerancia_->setMaximumWidth(120);
    auto* rotulo = new QLabel(QStringLiteral("&Tolerância relativa:"), this);
    // The buddy makes the label's mnemonic move the focus to the tolerance field.
    rotulo->setBuddy(tolerancia_);
    conferir_ = new QPushButton(QStringLiteral("&Conferir"), this);
    conferir_->setObjectName(QStringLiteral("conferir"));
    reduzir_ = new QPushButton(QStringLiteral("&Reduzir intervalos à metade"), this);
    reduzir_->setObjectName(QStringLiteral("reduzirIntervalos"));
    topo->addWidget(rotulo);
    topo->addWidget(tolerancia_);
    topo->addWidget(conferir_);
    topo->addStretch(1);
    topo->addWidget(reduzir_);
    geral->addLayout(topo);
    titulo_ = new QLabel(this);
    titulo_->setObjectName(QStringLiteral("tituloPasso"));
    geral->addWidget(titulo_);
    tabela_ = new QTableWidget(this);
    tabela_->setObjectName(QStringLiteral("tabelaPasso"));
    tabela_->setAccessibleName(QStringLiteral("Conferência do passo"));
    tabela_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabela_->verticalHeader()->hide();
    tabela_->horizontalHeader()->setStretchLastSection(true);
    geral->addWidget(tabela_, 1);
    estado_ = new QLabel(this);
    estado_->setObjectName(QStringLiteral("estado"));
    estado_->setWordWrap(true);
    geral->addWidget(estado_);

    connect(conferir_, &QPushButton::clicked, this, &ConferirPasso::confere);
    connect(tolerancia_, &QLineEdit::returnPressed, this, &ConferirPasso::confere);
    connect(reduzir_, &QPushButton::clicked, this, &ConferirPasso::reduzIntervalos);
}

// Empty until the first result arrives, and while a new check runs it still holds the previous
// title.
QString ConferirPasso::titulo() const {
    return titulo_->text();
}
QString ConferirPasso::estado() const {
    return estado_->text();
}

// Returns at once; the result is shown later by mostra. Starting again while a check is going
// cancels the older request, whose result is then not delivered.
void ConferirPasso::confere() {
    double tolerancia = 0;
    // Written as !(x > 0) so that NaN is refused along with zero and negative numbers.
    if (!kiru::leTextoNumerico(tolerancia_->text().trimmed().toStdString(), tolerancia) ||
        !(tolerancia > 0)) {
        Dialogos::atual().mensagem(this,
                                   QStringLiteral("A tolerância deve ser um número maior que 0"),
                                   Dialogos::Icone::Exclamacao);
        return;
    }
    // Built here, before the work starts, so the other thread reads this base and not the
    // project's models. The shared pointer keeps it alive for as long as the work holds it.
    auto base = std::make_shared<const kiru::BaseLote>(kiru::baseDoProjeto(projeto_));
    estado_->setText(QStringLiteral("Conferindo..."));
    // The context is not used, so a check that has begun runs to its end even when cancelled. The
    // second function runs on trabalho_'s own thread, which is why it may touch widgets.
    trabalho_.inicia<kiru::VerificacaoPasso>(
        [base, tolerancia](const kiru::TrabalhoFundo::Contexto&) {
            return kiru::verificaPasso(*base, tolerancia);
        },
        [this](kiru::VerificacaoPasso v) { mostra(v); });
}

void ConferirPasso::mostra(const kiru::VerificacaoPasso& v) {
    const kiru::TabelaPasso t = kiru::tabelaPasso(v);
    titulo_->setText(QString::fromStdString(t.titulo));
    // Clearing drops the old items and headings but keeps the table's size, so both counts are set
    // again. The columns must exist before their labels, and the rows before their items.
    tabela_->clear();
    tabela_->setColumnCount(static_cast<int>(t.cabecalho.size()));
    QStringList titulos;
    for (const std::string& c : t.cabecalho) titulos << QString::fromStdString(c);
    tabela_->setHorizontalHeaderLabels(titulos);
    tabela_->setRowCount(static_cast<int>(t.linhas.size()));
    for (size_t r = 0; r < t.linhas.size(); ++r)
        for (size_t c = 0; c < t.linhas[r].size(); ++c)
            tabela_->setItem(static_cast<int>(r), static_cast<int>(c),
                             new QTableWidgetItem(QString::fromStdString(t.linhas[r][c])));
    tabela_->resizeColumnsToContents();
    // Replaces "Conferindo..." in both outcomes: blank on success, the reason on failure. The
    // signal below is emitted either way.
    estado_->setText(v.ok ? QString() : QString::fromStdString(v.motivo));
    emit conferido();
}

void ConferirPasso::reduzIntervalos() {
    // The halving goes through the history as one named edit. The check must follow it to pick up
    // the changed conditions; a tolerance refused there leaves the halving in place.
    projeto_.historico().edita(QStringLiteral("reduzir intervalos à metade"),
                               [this] { kiru::reduzIntervalosAMetade(projeto_.condicoes()); });
    confere();
}
