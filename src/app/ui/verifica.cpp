/*
 * Shows the model check's findings as a flat table and reports the user's choices by signals; it
 * runs no check itself. mostra() takes over a list and builds one row per finding in the same
 * order, so a row's index is also its index in achados_. Activating a row emits that index, which
 * the receiver looks up through achados(). The button to check again only emits its signal, and
 * new findings come back through mostra().
 */
#include "app/ui/verifica.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "comum/ui/pagina_rolavel.h"

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

QString rotuloGravidade(kiru::Achado::Gravidade g) {
    switch (g) {
        case kiru::Achado::Gravidade::Erro:
            return QStringLiteral("Erro");
        case kiru::Achado::Gravidade::Aviso:
            return QStringLiteral("Aviso");
        case kiru::Achado::Gravidade::Nota:
            return QStringLiteral("Nota");
    }
    // Reached only by a value outside the enumeration, which gives an empty label.
    return {};
}

}  // namespace

// Qt::Window makes this a separate window although it has a parent, which still owns it.
Verifica::Verifica(QWidget* pai) : QWidget(pai, Qt::Window) {
    setObjectName(QStringLiteral("verifica"));
    setWindowTitle(QStringLiteral("Verificação do modelo"));
    resize(720, 320);

    resumo_ = new QLabel(this);
    resumo_->setObjectName(QStringLiteral("resumo"));
    lista_ = new QTreeWidget(this);
    lista_->setObjectName(QStringLiteral("achados"));
    lista_->setAccessibleName(QStringLiteral("Achados da verificação"));
    lista_->setRootIsDecorated(false);
    lista_->setUniformRowHeights(true);
    lista_->setHeaderLabels({QStringLiteral("Gravidade"), QStringLiteral("Tipo"),
                             QStringLiteral("Onde"), QStringLiteral("Mensagem")});
    // The message column takes the width left over; mostra() fits the other three to their
    // contents.
    lista_->header()->setSectionResizeMode(3, QHeaderView::Stretch);
    lista_->setWordWrap(true);
    connect(lista_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const int i = lista_->indexOfTopLevelItem(item);
        if (i >= 0 && i < static_cast<int>(achados_.size())) emit achadoEscolhido(i);
    });

    auto* deNovo = new QPushButton(QStringLiteral("&Verificar de novo"), this);
    deNovo->setObjectName(QStringLiteral("verificarDeNovo"));
    connect(deNovo, &QPushButton::clicked, this, &Verifica::verificarDeNovo);
    auto* fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    fechar->setObjectName(QStringLiteral("fechar"));
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(resumo_, 1);
    botoes->addWidget(deNovo);
    botoes->addWidget(fechar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lista_, 1);
    layout->addLayout(botoes);
    PaginaRolavel::limitaATela(this);
}

// Replaces the previous findings, so references obtained earlier from achados() must not be used
// after this call.
void Verifica::mostra(std::vector<kiru::Achado> achados) {
    achados_ = std::move(achados);
    lista_->clear();
    // Two errors and one note give "2 erro(s), 0 aviso(s), 1 nota(s)".
    int erros = 0, avisos = 0, notas = 0;
    for (const kiru::Achado& a : achados_) {
        auto* item = new QTreeWidgetItem(
            {rotuloGravidade(a.gravidade), qs(a.tipo), qs(a.onde), qs(a.mensagem)});
        // Rows share one height, so a long sentence may be cut; the tooltip holds it whole.
        item->setToolTip(3, qs(a.mensagem));
        if (a.gravidade == kiru::Achado::Gravidade::Erro) item->setForeground(0, Qt::red);
        lista_->addTopLevelItem(item);
        (a.gravidade == kiru::Achado::Gravidade::Erro    ? erros
         : a.gravidade == kiru::Achado::Gravidade::Aviso ? avisos
                                                         : notas)++;
    }
    for (int c = 0; c < 3; ++c) lista_->resizeColumnToContents(c);
    resumo_->setText(achados_.empty() ? QStringLiteral("Nenhum achado: o modelo está em ordem.")
                                      : QStringLiteral("%1 erro(s), %2 aviso(s), %3 nota(s)")
                                            .arg(erros)
                                            .arg(avisos)
                                            .arg(notas));
    // Making a row current does not activate it, so no signal goes out here.
    if (!achados_.empty()) lista_->setCurrentItem(lista_->topLevelItem(0));
}
