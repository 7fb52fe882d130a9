/*
 * Asks the user for export and axis options in modal Qt dialogs and hands the answers back as
 * plain values. Callers reach the questions through atual(), which yields the object last given to
 * define(), or a built-in one when that pointer is null. A question fills its widgets from the
 * caller's values or fixed choices, blocks in exec(), and reads the widgets after OK. Cancelling
 * gives nullopt or false and leaves the caller's data as it was.
 */
#include "results/ui/perguntas_resultados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Returning the static pointer by reference lets define() write the slot that atual() reads; it
// starts null, which means the built-in dialogs.
PerguntasResultados*& instalada() {
    static PerguntasResultados* p = nullptr;
    return p;
}

// The box is a child of the dialog, which deletes it. Its two signals end exec() with Accepted or
// Rejected, the code the three questions test.
QDialogButtonBox* botoes(QDialog* d) {
    auto* b = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, d);
    b->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    QObject::connect(b, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(b, &QDialogButtonBox::rejected, d, &QDialog::reject);
    return b;
}

QString numero(double v) {
    return QString::number(v, 'g', 15);
}

}  // namespace

PerguntasResultados& PerguntasResultados::atual() {
    static PerguntasResultados reais;
    return instalada() ? *instalada() : reais;
}

// Keeps the bare pointer without taking ownership: the object must outlive its installation, until
// another define() replaces it.
void PerguntasResultados::define(PerguntasResultados* perguntas) {
    instalada() = perguntas;
}

std::optional<kiru::OpcoesCsv> PerguntasResultados::opcoesCsv(QWidget* pai) {
    QDialog d(pai);
    d.setObjectName(QStringLiteral("opcoesCsv"));
    d.setWindowTitle(QStringLiteral("Exportar CSV"));
    auto* separador = new QComboBox(&d);
    separador->setObjectName(QStringLiteral("separador"));
    separador->addItem(QStringLiteral("Vírgula ( , )"), QChar(','));
    separador->addItem(QStringLiteral("Ponto e vírgula ( ; )"), QChar(';'));
    separador->addItem(QStringLiteral("Tabulação"), QChar('\t'));
    auto* decimal = new QComboBox(&d);
    decimal->setObjectName(QStringLiteral("marcaDecimal"));
    decimal->addItem(QStringLiteral("Ponto (1.5)"), false);
    decimal->addItem(QStringLiteral("Vírgula (1,5)"), true);
    // A semicolon goes with the decimal comma, as spreadsheets in Portuguese read it.
    QObject::connect(separador, &QComboBox::currentIndexChanged, &d, [=](int i) {
        // Runs when the separator changes, so the user can still pick another decimal mark
        // afterwards; a later change of separator sets it again. Index 1 is the comma and 0 the
        // point.
        decimal->setCurrentIndex(separador->itemData(i).toChar() == QChar(';') ? 1 : 0);
    });
    auto* forma = new QFormLayout(&d);
    forma->addRow(QStringLiteral("&Separador:"), separador);
    forma->addRow(QStringLiteral("&Marca decimal:"), decimal);
    forma->addRow(botoes(&d));
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    kiru::OpcoesCsv o;
    // The three separators offered are ASCII, so the conversion to one byte loses nothing.
    o.separador = separador->currentData().toChar().toLatin1();
    o.virgulaDecimal = decimal->currentData().toBool();
    return o;
}

std::optional<OpcoesImagem> PerguntasResultados::opcoesPng(QWidget* pai,
                                                           const OpcoesImagem& proposta) {
    QDialog d(pai);
    d.setObjectName(QStringLiteral("opcoesPng"));
    d.setWindowTitle(QStringLiteral("Exportar PNG"));
    auto cria = [&](const char* nome, int valor, int maximo) {
        auto* s = new QSpinBox(&d);
        s->setObjectName(QString::fromLatin1(nome));
        // The range must come before the value: a new spin box stops at 99, so a width of 800 set
        // first would be cut to 99. A proposal outside the range is pulled to its nearest end.
        s->setRange(16, maximo);
        s->setValue(valor);
        return s;
    };
    QSpinBox* largura = cria("largura", proposta.tamanho.width(), 20000);
    QSpinBox* altura = cria("altura", proposta.tamanho.height(), 20000);
    QSpinBox* dpi = cria("dpi", proposta.dpi, 2400);
    largura->setSuffix(QStringLiteral(" px"));
    altura->setSuffix(QStringLiteral(" px"));
    auto* proporcao = new QCheckBox(QStringLiteral("Manter a &proporção da janela"), &d);
    proporcao->setChecked(true);
    // Taken once from the proposal, not from the fields, so rounding doesn't build up over many
    // edits. 1200 x 800 gives 1.5, also the value used when the height is 0 and can't divide.
    const double razao = proposta.tamanho.height() > 0
                             ? double(proposta.tamanho.width()) / proposta.tamanho.height()
                             : 1.5;
    // setValue emits valueChanged at once, so without this flag the two sides would answer each
    // other. At ratio 1.5, a typed width of 1000 sets height 667, which would turn the width into
    // 1001.
    bool ajustando = false;
    QObject::connect(largura, &QSpinBox::valueChanged, &d, [&](int w) {
        if (ajustando || !proporcao->isChecked()) return;
        ajustando = true;
        altura->setValue(qRound(w / razao));
        ajustando = false;
    });
    QObject::connect(altura, &QSpinBox::valueChanged, &d, [&](int h) {
        if (ajustando || !proporcao->isChecked()) return;
        ajustando = true;
        largura->setValue(qRound(h * razao));
        ajustando = false;
    });
    // The resolution scales the picture: the same size on paper, finer.
    int dpiAnterior = proposta.dpi;
    QObject::connect(dpi, &QSpinBox::valueChanged, &d, [&](int novo) {
        // With no earlier resolution to compare against, the first change is just recorded.
        // Otherwise both sides grow by the same factor: 1200 x 800 at 300 dpi becomes 2400 x 1600
        // at 600.
        if (dpiAnterior > 0) {
            // Keeps the side handlers out while both sides are set here; otherwise the new width
            // would already move the height, and the next line would scale it a second time.
            ajustando = true;
            largura->setValue(qRound(largura->value() * double(novo) / dpiAnterior));
            altura->setValue(qRound(altura->value() * double(novo) / dpiAnterior));
            ajustando = false;
        }
        dpiAnterior = novo;
    });
    auto* forma = new QFormLayout(&d);
    forma->addRow(QStringLiteral("&Largura:"), largura);
    forma->addRow(QStringLiteral("&Altura:"), altura);
    forma->addRow(QStringLiteral("&Resolução (dpi):"), dpi);
    forma->addRow(proporcao);
    forma->addRow(botoes(&d));
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return OpcoesImagem{QSize(largura->value(), altura->value()), dpi->value()};
}

// eixos is both the proposal and the answer: it is written after OK and not before.
bool PerguntasResultados::eixos(QWidget* pai, EixosGrafico& eixos) {
    QDialog d(pai);
    d.setObjectName(QStringLiteral("eixos"));
    d.setWindowTitle(QStringLiteral("Eixos"));
    auto* leiaute = new QVBoxLayout(&d);
    struct Campos {
        QLineEdit *minimo, *maximo;
        QSpinBox* marcas;
        QCheckBox* log;
    };
    auto grupo = [&](const QString& titulo, const QString& nome, const EixoGrafico& e) {
        auto* g = new QGroupBox(titulo, &d);
        g->setObjectName(nome);
        auto* f = new QFormLayout(g);
        Campos c{new QLineEdit(numero(e.minimo), g), new QLineEdit(numero(e.maximo), g),
                 new QSpinBox(g), new QCheckBox(QStringLiteral("Escala &logarítmica"), g)};
        // Both groups use the same names for their fields, so a lookup has to start from the
        // group, eixoX or eixoY.
        c.minimo->setObjectName(QStringLiteral("minimo"));
        c.maximo->setObjectName(QStringLiteral("maximo"));
        c.marcas->setObjectName(QStringLiteral("marcas"));
        c.log->setObjectName(QStringLiteral("logaritmico"));
        for (QLineEdit* l : {c.minimo, c.maximo}) {
            auto* v = new QDoubleValidator(l);
            v->setLocale(QLocale::c());
            l->setValidator(v);
        }
        c.marcas->setRange(2, 50);
        c.marcas->setValue(e.marcas);
        c.log->setChecked(e.logaritmico);
        f->addRow(QStringLiteral("Mínimo:"), c.minimo);
        f->addRow(QStringLiteral("Máximo:"), c.maximo);
        f->addRow(QStringLiteral("Marcas:"), c.marcas);
        f->addRow(c.log);
        leiaute->addWidget(g);
        return c;
    };
    const Campos x = grupo(QStringLiteral("Eixo horizontal"), QStringLiteral("eixoX"), eixos.x);
    const Campos y = grupo(QStringLiteral("Eixo vertical"), QStringLiteral("eixoY"), eixos.y);
    auto* grade = new QCheckBox(QStringLiteral("&Grade"), &d);
    grade->setObjectName(QStringLiteral("grade"));
    grade->setChecked(eixos.grade);
    leiaute->addWidget(grade);
    leiaute->addWidget(botoes(&d));
    if (d.exec() != QDialog::Accepted) return false;
    // Text that doesn't parse, such as an empty field, leaves that limit as it was; the other
    // limit, the ticks and the scale are still taken.
    auto le = [](const Campos& c, EixoGrafico& e) {
        bool ok1 = false, ok2 = false;
        const double a = c.minimo->text().toDouble(&ok1);
        const double b = c.maximo->text().toDouble(&ok2);
        if (ok1) e.minimo = a;
        if (ok2) e.maximo = b;
        e.marcas = c.marcas->value();
        e.logaritmico = c.log->isChecked();
    };
    le(x, eixos.x);
    le(y, eixos.y);
    eixos.grade = grade->isChecked();
    return true;
}
