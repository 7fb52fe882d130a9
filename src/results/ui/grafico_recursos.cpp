// What the graph window offers beyond the plain graph: the palette and line styles, the
// legend that hides and shows a series, the fitted view, the axes, the horizontal column,
// the values readout, the pin and its redraws, and the tool buttons.
#include <QChart>
#include <QEnterEvent>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMdiArea>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolButton>
#include <QValueAxis>
#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "comum/ui/dialogos.h"
#include "project/projeto.h"
#include "results/decimacao.h"
#include "results/resultados.h"
#include "results/ui/grafic.h"
#include "results/ui/grafico_interacao.h"
#include "results/ui/perguntas_resultados.h"

namespace {

// Okabe and Ito's colours, which stay apart for readers with any common colour blindness;
// each goes with its own line style, so a black and white print keeps the lines apart too.
const QColor kCores[] = {QColor(0x00, 0x72, 0xB2), QColor(0xD5, 0x5E, 0x00),
                         QColor(0x00, 0x9E, 0x73), QColor(0xCC, 0x79, 0xA7),
                         QColor(0xE6, 0x9F, 0x00), QColor(0x56, 0xB4, 0xE9),
                         QColor(0x00, 0x00, 0x00), QColor(0xF0, 0xE4, 0x42)};
// Five styles against eight colours: curve 8 takes the first colour again but with the dash-dot
// style, and a pair comes back only after 40 curves.
const Qt::PenStyle kEstilos[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                 Qt::DashDotDotLine};

// A null axis fails both casts and gives 0 to 1, so callers get a usable range before the chart
// has axes.
std::pair<double, double> faixaDe(const QAbstractAxis* eixo) {
    if (auto* v = qobject_cast<const QValueAxis*>(eixo)) return {v->min(), v->max()};
    if (auto* l = qobject_cast<const QLogValueAxis*>(eixo)) return {l->min(), l->max()};
    return {0, 1};
}

void defineFaixa(QAbstractAxis* eixo, double a, double b) {
    eixo->setRange(a, b);
}

// On a log scale the value must be above zero: log10 gives minus infinity for zero and NaN below
// it.
double escala(double v, bool log) {
    return log ? std::log10(v) : v;
}

// A pin for the "Fixar gráfico" button, a picture with an arrow for the export.
QIcon iconeFixar() {
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(60, 60, 60), 2));
    g.setBrush(QColor(0xD5, 0x5E, 0x00));
    g.drawEllipse(QRectF(9, 3, 14, 12));
    g.drawLine(QPointF(16, 15), QPointF(16, 29));
    return QIcon(p);
}

QIcon iconeExportar() {
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(60, 60, 60), 1.5));
    g.setBrush(Qt::white);
    g.drawRect(QRectF(3.5, 9.5, 20, 19));
    g.setPen(QPen(QColor(0x00, 0x72, 0xB2), 2));
    g.drawPolyline(QPolygonF({QPointF(6, 25), QPointF(11, 18), QPointF(15, 22), QPointF(21, 13)}));
    g.setPen(QPen(QColor(60, 60, 60), 2.5));
    g.drawLine(QPointF(18, 14), QPointF(29, 3));
    g.drawLine(QPointF(21, 3), QPointF(29, 3));
    g.drawLine(QPointF(29, 3), QPointF(29, 11));
    return QIcon(p);
}

}  // namespace

// Connects the view's signals to this window and builds the readout label, the two buttons and the
// export menu. The rest of the class uses these pointers, and menu() reuses the actions of the
// export menu.
void Grafic::preparaFerramentas() {
    auto* vista = grafico_;
    connect(vista, &VistaGrafico::vistaAjustadaPedida, this, &Grafic::vistaAjustada);
    connect(vista, &VistaGrafico::ponteiroMovido, this, &Grafic::mostraLeitura);
    connect(vista, &VistaGrafico::ponteiroSaiu, this, &Grafic::escondeLeitura);
    connect(vista, &VistaGrafico::menuPedido, this, &Grafic::menu);

    leitura_ = new QLabel(vista);
    leitura_->setObjectName(QStringLiteral("leitura"));
    leitura_->setAccessibleName(QStringLiteral("Valores sob o ponteiro"));
    leitura_->setStyleSheet(QStringLiteral(
        "QLabel { background: rgba(255, 255, 255, 225); border: 1px solid #999; padding: 3px; }"));
    // The label lies over the plot, so it lets the mouse through; otherwise it would take the
    // moves that the view needs while the pointer is above it.
    leitura_->setAttribute(Qt::WA_TransparentForMouseEvents);
    leitura_->hide();

    fixar_ = new QToolButton(this);
    fixar_->setObjectName(QStringLiteral("fixarbotao"));
    fixar_->setAccessibleName(QStringLiteral("Fixar gráfico"));
    fixar_->setToolTip(QStringLiteral(
        "Fixar gráfico: fica aberto ao lado das outras janelas e se refaz a cada simulação"));
    fixar_->setIcon(iconeFixar());
    fixar_->setCheckable(true);
    fixar_->setAutoRaise(true);
    // defineFixado also sets this button's state. The loop ends there because a call with the
    // value already held returns at once.
    connect(fixar_, &QToolButton::toggled, this, &Grafic::defineFixado);

    exportar_ = new QToolButton(this);
    exportar_->setObjectName(QStringLiteral("exportarbotao"));
    exportar_->setAccessibleName(QStringLiteral("Exportar gráfico"));
    exportar_->setToolTip(
        QStringLiteral("Exportar o gráfico (PNG, SVG, PDF, área de transferência)"));
    exportar_->setIcon(iconeExportar());
    exportar_->setAutoRaise(true);
    exportar_->setPopupMode(QToolButton::InstantPopup);
    auto* menuExportar = new QMenu(exportar_);
    menuExportar->addAction(QStringLiteral("Exportar &PNG..."), this, &Grafic::exportaPngPedido);
    menuExportar->addAction(QStringLiteral("Exportar &SVG..."), this, &Grafic::exportaSvgPedido);
    menuExportar->addAction(QStringLiteral("Exportar P&DF..."), this, &Grafic::exportaPdfPedido);
    menuExportar->addAction(QStringLiteral("&Copiar imagem"), this, &Grafic::copiaImagem);
    exportar_->setMenu(menuExportar);
    // The buttons show while the pointer is over the window: the graph itself stays as
    // large as the window, and a printed or grabbed graph holds no buttons.
    for (QToolButton* b : {fixar_, exportar_}) {
        // A click on a button must not take the keyboard focus from the view, whose zoom and arrow
        // keys depend on it.
        b->setFocusPolicy(Qt::NoFocus);
        b->resize(26, 26);
        b->setIconSize(QSize(20, 20));
        b->hide();
    }
}

void Grafic::posicionaFerramentas() {
    // Placed from the right edge inwards: in a window 800 wide the export button, 26 wide, goes to
    // x 770 and the pin, after a gap of 2, to 742.
    int x = width() - 4;
    for (QToolButton* b : {exportar_, fixar_}) {
        x -= b->width();
        b->move(x, 4);
        // Raised so that the view filling the window does not cover the button.
        b->raise();
        x -= 2;
    }
}

void Grafic::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    posicionaFerramentas();
}

void Grafic::enterEvent(QEnterEvent* evento) {
    QWidget::enterEvent(evento);
    posicionaFerramentas();
    fixar_->show();
    exportar_->show();
}

void Grafic::leaveEvent(QEvent* evento) {
    QWidget::leaveEvent(evento);
    // Opening the export menu makes the pointer leave the window; the buttons stay while their
    // menu is open.
    if (exportar_->menu()->isVisible()) return;
    fixar_->hide();
    exportar_->hide();
}

QAbstractAxis* Grafic::eixo(Qt::Orientation orientacao) const {
    // value(0) gives null when the chart has no axis in that direction, hence the null tests in
    // the callers.
    return chart()->axes(orientacao).value(0);
}

// Styles the series and connects legend, axes and plot area once the chart has been built. Run it
// once per chart: a second run on the same one would connect the legend clicks twice, and a click
// would hide a series and show it again. Series are matched by position, first those of dados_,
// then those of mantidas_, so this order must hold in the chart.
void Grafic::preparaSeries() {
    QChart* c = chart();
    // Decides how the points are thinned and how the readout searches: by position alone when the
    // positions are in order, by distance on the screen otherwise.
    crescente_ = kiru::posicoesCrescentes(dados_.posicoes);
    tabelaVelha_ = false;
    const QList<QAbstractSeries*> series = c->series();
    for (qsizetype i = 0; i < series.size(); ++i) {
        auto* linha = qobject_cast<QLineSeries*>(series[i]);
        if (!linha) continue;
        // With three table sets, series 4 is kept curve 1; a negative result means a set of the
        // table itself.
        const qsizetype mantida = i - qsizetype(dados_.series.size());
        if (mantida >= 0 && mantida < qsizetype(mantidas_.size())) {
            // A kept run: its column's colour, lighter, a thin solid line, no markers.
            const QColor cor =
                kCores[size_t(mantidas_[size_t(mantida)].indice) % std::size(kCores)];
            // Mixes 45% of the colour with 55% white: black becomes a mid grey, and white would
            // stay white.
            QPen caneta(QColor::fromRgbF(0.45f * cor.redF() + 0.55f, 0.45f * cor.greenF() + 0.55f,
                                         0.45f * cor.blueF() + 0.55f));
            caneta.setWidthF(1.5);
            linha->setPen(caneta);
            linha->setPointsVisible(false);
            // The choice is held by name, so a kept curve and a table set with the same name are
            // hidden together when the chart is built.
            if (ocultas_.contains(linha->name())) linha->setVisible(false);
            continue;
        }
        QPen caneta(kCores[i % std::size(kCores)]);
        caneta.setWidthF(2);
        caneta.setStyle(kEstilos[i % std::size(kEstilos)]);
        linha->setPen(caneta);
        if (ocultas_.contains(linha->name())) linha->setVisible(false);
    }
    const QList<QLegendMarker*> marcadores = c->legend()->markers();
    for (QLegendMarker* m : marcadores) {
        auto mostraEstado = [m] {
            // A hidden series keeps its legend entry, faded, so a click brings it back.
            QColor cor = m->labelBrush().color();
            cor.setAlphaF(m->series()->isVisible() ? 1.0 : 0.4);
            m->setLabelBrush(cor);
            QBrush b = m->brush();
            QColor cb = b.color();
            cb.setAlphaF(m->series()->isVisible() ? 1.0 : 0.25);
            b.setColor(cb);
            m->setBrush(b);
        };
        mostraEstado();
        connect(m, &QLegendMarker::clicked, this, [this, m, mostraEstado] {
            QAbstractSeries* s = m->series();
            s->setVisible(!s->isVisible());
            // Hiding a series makes the chart hide its legend marker too, so the marker is shown
            // again here.
            m->setVisible(true);
            if (s->isVisible())
                ocultas_.removeAll(s->name());
            else if (!ocultas_.contains(s->name()))
                ocultas_.append(s->name());
            mostraEstado();
            // Hidden series are skipped when points are rebuilt, so one that comes back may hold
            // points for an earlier range.
            atualizaPontos();
        });
    }
    // The fitted view: what the graph was first drawn with.
    const auto [x0, x1] = faixaDe(eixo(Qt::Horizontal));
    const auto [y0, y1] = faixaDe(eixo(Qt::Vertical));
    // The rectangle is in axis values, not pixels: top holds the lowest y and bottom the highest,
    // and vistaAjustada reads it the same way. It is taken before the log axes come in, so it
    // holds the ranges the chart was built with.
    ajustada_ = QRectF(QPointF(x0, y0), QPointF(x1, y1));
    // While this is true atualizaPontos returns at once. The axis changes below would otherwise
    // thin the curves several times; the call at the end does it once.
    atualizando_ = true;
    if (logX_) trocaEixo(Qt::Horizontal, true);
    if (logY_) trocaEixo(Qt::Vertical, true);
    for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        QAbstractAxis* e = eixo(o);
        if (!e) continue;
        e->setGridLineVisible(grade_);
        const int marcas = o == Qt::Horizontal ? marcasX_ : marcasY_;
        if (auto* v = qobject_cast<QValueAxis*>(e)) {
            if (marcas > 0) v->setTickCount(marcas);
            // Only linear axes are connected here, as trocaEixo connects the axes it creates.
            connect(v, &QValueAxis::rangeChanged, this, [this, o] { faixaMudou(o); });
        }
    }
    atualizando_ = false;
    if (logX_ || logY_) vistaAjustada();
    // The number of pixel columns follows the plot's size, so a first layout or a resized window
    // needs new points.
    connect(c, &QChart::plotAreaChanged, this, [this] { atualizaPontos(); });
    atualizaPontos();
}

void Grafic::faixaMudou(Qt::Orientation orientacao) {
    // Positions in order are thinned by pixel column alone: the vertical range does not
    // change which points stay.
    if (orientacao == Qt::Horizontal || !crescente_) atualizaPontos();
}

// Replaces the points of the visible series with those worth drawing in the current ranges at the
// current plot size. It is the common end of zooming, scrolling, resizing, legend clicks and axis
// changes, and renderiza runs it with a larger finura_ for fine pictures. The full data stay in
// dados_ and mantidas_, so zooming in brings back points left out before.
void Grafic::atualizaPontos() {
    if (atualizando_) return;
    QAbstractAxis* ex = eixo(Qt::Horizontal);
    QAbstractAxis* ey = eixo(Qt::Vertical);
    if (!ex || !ey) return;
    const auto [x0, x1] = faixaDe(ex);
    const auto [y0, y1] = faixaDe(ey);
    kiru::JanelaDecimacao j;
    j.logX = logX_;
    j.logY = logY_;
    // The window is given in the axis's own scale: a log axis from 1 to 1000 becomes 0 to 3, so
    // equal steps are equal numbers of pixels.
    j.x0 = escala(x0, logX_);
    j.x1 = escala(x1, logX_);
    j.y0 = escala(y0, logY_);
    j.y1 = escala(y1, logY_);
    const QRectF area = chart()->plotArea();
    // Before the first layout the plot has no size: a generous guess, then the real one.
    j.colunas = area.width() > 50 ? static_cast<int>(area.width() * finura_) : 2000;
    // A plot 400 pixels high gives 400 rows, or 1200 while finura_ is 3.
    j.linhas = area.height() > 50 ? static_cast<int>(area.height() * finura_) : 2000;
    const QList<QAbstractSeries*> series = chart()->series();
    bool denso = false;
    for (qsizetype s = 0; s < series.size() && s < qsizetype(dados_.series.size()); ++s) {
        auto* linha = qobject_cast<QLineSeries*>(series[s]);
        // Hidden series keep their old points until they are shown again, which saves the work.
        if (!linha || !linha->isVisible()) continue;
        QList<QPointF> pontos;
        const bool afinada = kiru::decimaPontos(dados_.posicoes, dados_.series[size_t(s)].valores,
                                                crescente_, j, pontos);
        denso = denso || afinada;
        // Markers on a thinned line would mark only the points kept, one over the other.
        linha->setPointsVisible(!afinada);
        // One replace() of the whole list makes the chart update once, where adding points singly
        // would do so for each.
        linha->replace(pontos);
    }
    for (size_t m = 0; m < mantidas_.size(); ++m) {
        const qsizetype s = qsizetype(dados_.series.size() + m);
        // Null when the chart holds fewer series than the two lists together, and the curve is
        // then skipped.
        auto* linha = s < series.size() ? qobject_cast<QLineSeries*>(series[s]) : nullptr;
        if (!linha || !linha->isVisible()) continue;
        const CurvaDesenhada& curva = mantidas_[m];
        // Filled by the call below, which stands first in its `||` so that it still runs when an
        // earlier curve was already dense.
        QList<QPointF> pontos;
        // A kept curve has one value per position (made so from one table).
        denso = kiru::decimaPontos(*curva.posicoes, *curva.valores, curva.crescente, j, pontos) ||
                denso;
        linha->replace(pontos);
    }
    // A thinned line is a dense zigzag whose antialiased strokes cost several times its
    // drawing, for no visible gain at one point per pixel; pictures exported keep it.
    grafico_->setRenderHint(QPainter::Antialiasing, !denso);
}

// Replaces the axis of one direction by one of the other kind, keeping title and grid. It does
// nothing when the kind is already right. The old axis is deleted, so a pointer taken from eixo()
// before the call must not be used after it.
void Grafic::trocaEixo(Qt::Orientation orientacao, bool logaritmico) {
    QChart* c = chart();
    QAbstractAxis* antigo = eixo(orientacao);
    if (!antigo) return;
    if (logaritmico == (qobject_cast<QLogValueAxis*>(antigo) != nullptr)) return;
    QAbstractAxis* novo;
    if (logaritmico) {
        auto* l = new QLogValueAxis;
        l->setBase(10);
        l->setLabelFormat(QStringLiteral("%g"));
        l->setMinorTickCount(8);
        connect(l, &QLogValueAxis::rangeChanged, this,
                [this, orientacao] { faixaMudou(orientacao); });
        novo = l;
    } else {
        auto* v = new QValueAxis;
        connect(v, &QValueAxis::rangeChanged, this, [this, orientacao] { faixaMudou(orientacao); });
        novo = v;
    }
    novo->setTitleText(antigo->titleText());
    novo->setGridLineVisible(grade_);
    // Saved and put back because vistaAjustada, aplicaEixos and preparaSeries call this with the
    // flag already set, and must stay in control of when the points are rebuilt.
    const bool estava = atualizando_;
    atualizando_ = true;
    // The new axis gets a range that suits its kind before any series joins it.
    if (logaritmico) {
        // Only values above zero count: data 0, 0.5 and 20 give a range from 0.5 to 20. The
        // vertical axis looks at the table's sets, hidden ones included, but not at kept runs.
        double menor = std::numeric_limits<double>::infinity(), maior = 0;
        auto considera = [&](double v) {
            if (v > 0) {
                menor = std::min(menor, v);
                maior = std::max(maior, v);
            }
        };
        if (orientacao == Qt::Horizontal)
            for (double v : dados_.posicoes) considera(v);
        else
            for (const auto& s : dados_.series)
                for (double v : s.valores) considera(v);
        // maior is still 0 when no value was positive, and the axis then gets 1 to 10.
        if (!(maior > 0)) menor = 1, maior = 10;
        // A range needs two different ends: a single value of 5 becomes 0.5 to 50.
        if (menor == maior) menor /= 10, maior *= 10;
        novo->setRange(menor, maior);
    } else {
        // A linear axis can show whatever the log axis showed, so the range in view is kept.
        const auto [a, b] = faixaDe(antigo);
        novo->setRange(a, b);
    }
    // The axis must belong to the chart before a series can be attached to it. Both axes are
    // present for a moment, which is why the old one is held in `antigo` and not asked for again.
    c->addAxis(novo, orientacao == Qt::Horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    for (QAbstractSeries* s : c->series()) {
        s->detachAxis(antigo);
        s->attachAxis(novo);
    }
    c->removeAxis(antigo);
    // removeAxis hands the axis back to the caller, so it has to be deleted here.
    delete antigo;
    atualizando_ = estava;
}

// Ends in one rebuild of the points, after both axes have their fitted ranges. A linear axis goes
// back to ajustada_, a log axis to the positive range of the data.
void Grafic::vistaAjustada() {
    atualizando_ = true;
    for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        QAbstractAxis* e = eixo(o);
        if (!e) continue;
        const bool log = o == Qt::Horizontal ? logX_ : logY_;
        if (log) {
            // The data's own positive range, as the log axis was made with.
            trocaEixo(o, false);
            // trocaEixo ignores a request for the kind already in place, so the axis goes to
            // linear first; this second call then makes a new log axis with its range computed
            // afresh.
            trocaEixo(o, true);
        } else if (o == Qt::Horizontal) {
            defineFaixa(e, ajustada_.left(), ajustada_.right());
        } else {
            defineFaixa(e, ajustada_.top(), ajustada_.bottom());
        }
    }
    atualizando_ = false;
    atualizaPontos();
}

// Reads the axes as they are now, zoom included, and not the choices stored in the window.
EixosGrafico Grafic::eixos() const {
    EixosGrafico e;
    e.grade = grade_;
    for (auto [o, alvo] : {std::pair{Qt::Horizontal, &e.x}, std::pair{Qt::Vertical, &e.y}}) {
        const QAbstractAxis* a = eixo(o);
        const auto [m0, m1] = faixaDe(a);
        alvo->minimo = m0;
        alvo->maximo = m1;
        alvo->logaritmico = qobject_cast<const QLogValueAxis*>(a) != nullptr;
        // A log axis has no tick count, so `marcas` keeps the value EixosGrafico starts with.
        if (auto* v = qobject_cast<const QValueAxis*>(a)) alvo->marcas = v->tickCount();
    }
    return e;
}

// Makes all its checks before the first change, so a refusal leaves the graph as it was.
bool Grafic::aplicaEixos(const EixosGrafico& e) {
    Dialogos& dialogos = Dialogos::atual();
    for (const EixoGrafico* a : {&e.x, &e.y}) {
        // The negated form also refuses a NaN at either end.
        if (!(a->minimo < a->maximo)) {
            dialogos.mensagem(this,
                              QStringLiteral("O mínimo de cada eixo deve ser menor que o máximo."),
                              Dialogos::Icone::Exclamacao);
            return false;
        }
    }
    // A log scale cannot show zero or a negative value: neither in the range nor in the data.
    auto temNaoPositivo = [](const std::vector<double>& v) {
        return std::any_of(v.begin(), v.end(), [](double x) { return !(x > 0); });
    };
    bool recusa = (e.x.logaritmico && (e.x.minimo <= 0 || temNaoPositivo(dados_.posicoes))) ||
                  (e.y.logaritmico && e.y.minimo <= 0);
    if (e.y.logaritmico) {
        const QList<QAbstractSeries*> series = chart()->series();
        // Only visible sets count: a hidden one with negative values does not prevent a log scale.
        for (qsizetype s = 0; s < series.size() && s < qsizetype(dados_.series.size()); ++s)
            if (series[s]->isVisible() && temNaoPositivo(dados_.series[size_t(s)].valores))
                recusa = true;
    }
    if (recusa) {
        dialogos.mensagem(
            this, QStringLiteral("A escala logarítmica só aceita valores maiores que zero."),
            Dialogos::Icone::Exclamacao);
        return false;
    }
    atualizando_ = true;
    logX_ = e.x.logaritmico;
    logY_ = e.y.logaritmico;
    grade_ = e.grade;
    // The tick counts are stored so that preparaSeries can apply them to the charts built later.
    marcasX_ = e.x.marcas;
    marcasY_ = e.y.marcas;
    // A swap gives the new axis the range of its data; the range asked for is set in the loop
    // below and must come after it.
    trocaEixo(Qt::Horizontal, logX_);
    trocaEixo(Qt::Vertical, logY_);
    for (auto [o, a] : {std::pair{Qt::Horizontal, &e.x}, std::pair{Qt::Vertical, &e.y}}) {
        // Fetched after the swaps, since trocaEixo may have deleted the earlier axis.
        QAbstractAxis* ax = eixo(o);
        ax->setGridLineVisible(grade_);
        if (auto* v = qobject_cast<QValueAxis*>(ax)) v->setTickCount(a->marcas);
        defineFaixa(ax, a->minimo, a->maximo);
    }
    atualizando_ = false;
    atualizaPontos();
    return true;
}

void Grafic::pedeEixos() {
    EixosGrafico e = eixos();
    while (PerguntasResultados::atual().eixos(this, e))
        if (aplicaEixos(e)) return;  // a refused choice is shown again to be corrected
}

// May be called again for the same project: the area is then updated and the connections are left
// as they are, so no signal arrives twice.
void Grafic::vincula(kiru::Projeto& projeto, QMdiArea* area) {
    area_ = area;
    if (projeto_ == &projeto) return;
    if (projeto_) disconnect(&projeto_->resultados(), nullptr, this, nullptr);
    // A QPointer, which turns null when the project is destroyed; the methods that need the table
    // test it first.
    projeto_ = &projeto;
    kiru::Resultados* r = &projeto.resultados();
    connect(r, &kiru::Resultados::formaMudou, this, [this] { tabelaMudou(false); });
    connect(r, &kiru::Resultados::variTextoMudou, this, [this] { tabelaMudou(true); });
    connect(r, &kiru::Resultados::celulaMudou, this,
            [this](int linha, int) { tabelaMudou(linha == 0); });
    // A kept run added or taken off: the graph as it is, with the kept runs as they are now.
    connect(&projeto.execucoesMantidas(), &kiru::ExecucoesMantidas::mudou, this, [this] {
        // An unpinned graph whose table has changed is drawn from the data it already holds, so
        // adding a kept run does not bring in the new table. Otherwise the graph is built from the
        // table.
        if (tabelaVelha_ && !fixado_) {
            desenha(dados_, chart()->title());
        } else {
            redesenha();
        }
    });
}

void Grafic::mantemExecucao() {
    // Nothing is drawn here: the redraw comes through the mudou signal connected in vincula.
    if (!projeto_) return;
    if (!projeto_->execucoesMantidas().mantem(projeto_->resultados(), dados_.colunaX))
        Dialogos::atual().mensagem(this, QStringLiteral("O projeto não foi simulado !!!"));
}

void Grafic::limpaExecucoes() {
    if (projeto_) projeto_->execucoesMantidas().limpa();
}

// The argument is ignored, so a changed heading and a changed number are treated alike. An
// unpinned graph is only marked as old; a pinned one also plans a redraw.
void Grafic::tabelaMudou(bool) {
    // The readout quotes cells of the table, which may no longer be those of the points drawn.
    escondeLeitura();
    tabelaVelha_ = true;
    if (!fixado_ || redesenhoPendente_) return;
    // Once for a burst of changes (a run, a typed heading): when the events are handled.
    redesenhoPendente_ = true;
    // A zero timer runs once the events already waiting are handled. With `this` as its context it
    // is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this] {
        redesenhoPendente_ = false;
        // Pin and project are tested again, as either may have changed since the timer was set.
        if (!fixado_ || !projeto_) return;
        const kiru::Resultados& r = projeto_->resultados();
        kiru::DadosGrafico dados;
        // A new table may have fewer columns: with colunaX_ 5 and four columns, column 0 is used.
        const int coluna = colunaX_ < r.resultplan().colunas() ? colunaX_ : 0;
        // Row 0 holds the headings, so three rows mean at least two points. The cheap update on
        // the existing chart is tried first, and the full rebuild below follows when it is
        // refused.
        if (r.resultplan().linhas() >= 3 && kiru::montaDadosGrafico(r, dados, coluna) &&
            atualizaValores(dados, tituloGrafico(*projeto_, area_)))
            return;
        redesenha();
    });
}

void Grafic::defineFixado(bool fixado) {
    if (fixado_ == fixado) return;
    fixado_ = fixado;
    // setChecked emits toggled, which calls this method again; fixado_ is already set by then, so
    // that call returns at the top.
    if (fixar_->isChecked() != fixado) fixar_->setChecked(fixado);
    // Pinned after the table changed: show the table as it is now.
    if (fixado_ && tabelaVelha_) redesenha();
}

// Builds the graph from the table as it is now, with the column chosen in this window. Without a
// project there is no table, and the graph stays as drawn.
void Grafic::redesenha() {
    if (!projeto_) return;
    const kiru::Resultados& r = projeto_->resultados();
    kiru::DadosGrafico dados;
    const int coluna = colunaX_ < r.resultplan().colunas() ? colunaX_ : 0;
    const QString titulo = tituloGrafico(*projeto_, area_);
    if (r.resultplan().linhas() >= 3 && kiru::montaDadosGrafico(r, dados, coluna)) {
        desenha(dados, titulo);
    } else {
        // Nothing to draw yet (no marks, or a table without results): an empty graph.
        kiru::DadosGrafico vazio;
        // The heading of the chosen column still names the axis, so the empty graph shows what it
        // waits for.
        vazio.tituloEixoX = QString::fromStdString(r.resultplan().celula(0, coluna));
        vazio.colunaX = coluna;
        desenha(vazio, titulo);
    }
}

void Grafic::defineColunaX(int coluna) {
    if (coluna == colunaX_ || !projeto_) return;
    kiru::DadosGrafico dados;
    // The data are built before colunaX_ changes, so a column that cannot be drawn leaves both
    // graph and choice alone.
    if (!kiru::montaDadosGrafico(projeto_->resultados(), dados, coluna)) {
        Dialogos::atual().mensagem(this,
                                   QStringLiteral("Verifique se todos os dados estão corretos"),
                                   Dialogos::Icone::Exclamacao);
        return;
    }
    colunaX_ = coluna;
    desenha(dados, chart()->title());
}

QString Grafic::textoCelula(int linha, int coluna, double valor) const {
    // The cell's own text is used only while the table is the one drawn. After a change the row
    // could hold another run's value, so the number kept with the graph is written instead.
    if (projeto_ && !tabelaVelha_) {
        const kiru::TabelaTexto& t = projeto_->resultados().resultplan();
        // Also catches the INT_MAX column that mostraLeitura passes for sets without one, which
        // then fall through to the number.
        if (linha < t.linhas() && coluna < t.colunas()) {
            const std::string c = t.celula(linha, coluna);
            return QString::fromUtf8(c.data(), qsizetype(c.size())).trimmed();
        }
    }
    // Seven significant digits: 0.333333333 is shown as 0.3333333.
    return QString::number(valor, 'g', 7);
}

// Shows the values near the pointer and places the guide line and the label. With positions in
// order one row serves all visible sets; otherwise each set has its own nearest point. Kept runs
// are not listed.
void Grafic::mostraLeitura(QPointF posicao) {
    // Data drawn by hand (no table behind them) have no columns: the numbers speak.
    auto colunaDaSerie = [this](size_t s) {
        return s < dados_.colunas.size() ? dados_.colunas[s] : INT_MAX;
    };
    QChart* c = chart();
    const QList<QAbstractSeries*> series = c->series();
    // From viewport pixels to the scene and then to the chart's coordinates, in which plotArea()
    // is given.
    const QPointF ponto = c->mapFromScene(grafico_->mapToScene(posicao.toPoint()));
    if (dados_.posicoes.empty() || series.isEmpty() || !c->plotArea().contains(ponto)) {
        escondeLeitura();
        return;
    }
    // The series share one pair of axes, so the first can stand for the others in the conversion.
    const QPointF valor = c->mapToValue(ponto, series[0]);
    QStringList linhas;
    double guiaX = ponto.x();
    const size_t n = dados_.posicoes.size();
    if (crescente_) {
        const size_t i = kiru::maisProximo(dados_.posicoes, valor.x());
        linhas << dados_.tituloEixoX + QStringLiteral(" = ") +
                      textoCelula(int(i) + 1, dados_.colunaX, dados_.posicoes[i]);
        for (qsizetype s = 0; s < series.size() && s < qsizetype(dados_.series.size()); ++s) {
            if (!series[s]->isVisible()) continue;
            const auto& d = dados_.series[size_t(s)];
            linhas << d.nome + QStringLiteral(" = ") +
                          textoCelula(int(i) + 1, colunaDaSerie(size_t(s)), d.valores[i]);
        }
        // The guide snaps to the position whose values are listed, not to the pointer.
        guiaX = c->mapToPosition(QPointF(dados_.posicoes[i], valor.y()), series[0]).x();
    } else {
        // A phase plot: for each series the point nearest to the pointer on the screen.
        const auto [x0, x1] = faixaDe(eixo(Qt::Horizontal));
        const auto [y0, y1] = faixaDe(eixo(Qt::Vertical));
        const QRectF area = c->plotArea();
        // Pixels per unit of the axis's scale: 800 pixels for 0 to 10 give 80, and 400 pixels for
        // 0 to 1000 give 0.4. Distances are then measured as seen; in raw units the axis with the
        // larger numbers would decide alone.
        const double sx = area.width() / (escala(x1, logX_) - escala(x0, logX_));
        const double sy = area.height() / (escala(y1, logY_) - escala(y0, logY_));
        const double px = escala(valor.x(), logX_), py = escala(valor.y(), logY_);
        for (qsizetype s = 0; s < series.size() && s < qsizetype(dados_.series.size()); ++s) {
            if (!series[s]->isVisible()) continue;
            const auto& d = dados_.series[size_t(s)];
            size_t melhor = 0;
            double menor = std::numeric_limits<double>::infinity();
            for (size_t i = 0; i < n && i < d.valores.size(); ++i) {
                const double dx = (escala(dados_.posicoes[i], logX_) - px) * sx;
                const double dy = (escala(d.valores[i], logY_) - py) * sy;
                const double d2 = dx * dx + dy * dy;
                // Infinite and NaN distances, as a zero or negative value gives on a log scale,
                // fail this test and are passed over. On a tie the first point stays.
                if (d2 < menor) menor = d2, melhor = i;
            }
            linhas << d.nome + QStringLiteral(": ") + dados_.tituloEixoX + QStringLiteral(" = ") +
                          textoCelula(int(melhor) + 1, dados_.colunaX, dados_.posicoes[melhor]) +
                          QStringLiteral(", ") + d.nome + QStringLiteral(" = ") +
                          textoCelula(int(melhor) + 1, colunaDaSerie(size_t(s)), d.valores[melhor]);
        }
    }
    // Created at the first readout. The scene owns the line, and the high z value keeps it above
    // the curves.
    if (!guia_) {
        guia_ = new QGraphicsLineItem;
        guia_->setPen(QPen(QColor(90, 90, 90), 1, Qt::DashLine));
        guia_->setZValue(1000);
        grafico_->scene()->addItem(guia_);
    }
    const QRectF area = c->plotArea();
    guia_->setLine(QLineF(c->mapToScene(QPointF(guiaX, area.top())),
                          c->mapToScene(QPointF(guiaX, area.bottom()))));
    guia_->show();
    const QString texto = linhas.join(QLatin1Char('\n'));
    leitura_->setText(texto);
    // The same text goes to the accessible descriptions, so that a screen reader can give the
    // values too.
    leitura_->setAccessibleDescription(texto);
    grafico_->setAccessibleDescription(texto);
    // The label must have its new size before it is placed, as its width is used for the
    // right-hand corner.
    leitura_->adjustSize();
    // In the plot's upper corner away from the pointer.
    const QPoint canto = grafico_->mapFromScene(c->mapToScene(area.topLeft()));
    const QPoint outro = grafico_->mapFromScene(c->mapToScene(area.topRight()));
    const bool aDireita = posicao.x() < area.center().x();
    // With the pointer in the left half the label goes right: a corner at 780 and a label 120 wide
    // give x 654.
    leitura_->move(aDireita ? outro.x() - leitura_->width() - 6 : canto.x() + 6, canto.y() + 6);
    leitura_->show();
}

void Grafic::escondeLeitura() {
    if (leitura_) leitura_->hide();
    // The guide does not exist until the first readout, hence the test.
    if (guia_) guia_->hide();
}

QString Grafic::leitura() const {
    // The label keeps its last text when hidden, so visibility decides whether there is a readout.
    return leitura_ && leitura_->isVisible() ? leitura_->text() : QString();
}

void Grafic::menu(QPoint global) {
    escondeLeitura();
    QMenu m(this);
    m.setObjectName(QStringLiteral("menuGrafico"));
    m.addAction(QStringLiteral("&Ajustar vista"), this, &Grafic::vistaAjustada)
        ->setShortcut(QKeySequence(Qt::Key_Home));
    m.addAction(QStringLiteral("&Eixos..."), this, &Grafic::pedeEixos);
    if (projeto_) {
        QMenu* colunas = m.addMenu(QStringLiteral("Eixo &X"));
        const kiru::TabelaTexto& t = projeto_->resultados().resultplan();
        for (int c = 0; c < t.colunas(); ++c) {
            // Held in a named string because `nome` is a view, which must not outlive the text it
            // points into.
            const std::string cabecalho = t.celula(0, c);
            const std::string_view nome = kiru::Resultados::nomeVariavel(cabecalho);
            QAction* a = colunas->addAction(QString::fromUtf8(nome.data(), qsizetype(nome.size())));
            a->setCheckable(true);
            a->setChecked(c == colunaX_);
            connect(a, &QAction::triggered, this, [this, c] { defineColunaX(c); });
        }
    }
    if (projeto_) {
        m.addSeparator();
        m.addAction(QStringLiteral("&Manter execução"), this, &Grafic::mantemExecucao);
        m.addAction(QStringLiteral("&Limpar execuções"), this, &Grafic::limpaExecucoes)
            ->setEnabled(projeto_->execucoesMantidas().quantidade() > 0);
    }
    m.addSeparator();
    // The same actions as in the export button's menu. addActions does not take ownership, so they
    // survive when this menu is destroyed.
    m.addActions(exportar_->menu()->actions());
    m.addSeparator();
    QAction* fixar = m.addAction(QStringLiteral("&Fixar gráfico"));
    fixar->setCheckable(true);
    // Set before the connection is made, so that opening the menu on a pinned graph does not call
    // defineFixado.
    fixar->setChecked(fixado_);
    connect(fixar, &QAction::toggled, this, &Grafic::defineFixado);
    // exec() returns when the menu closes, so the menu can live on the stack.
    m.exec(global);
}
