/*
 * Finds the project's sub-windows by object name and keeps their titles and unsaved-changes marks.
 * The lookups go through subJanela, a linear search of the area, so a null area or a window that
 * is not loaded gives null or an empty title, and the setters skip it. The titles set here end in
 * kMarca, the placeholder that Qt shows or hides according to windowModified.
 */
#include "project/ui/janelas_projeto.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace janelas {

namespace {

QString entre(const QString& antes, const QString& nome) {
    return antes + QStringLiteral(" (") + nome + QStringLiteral(")");
}

}  // namespace

QString tituloFluxo(const QString& nome) {
    return entre(QStringLiteral("Fluxograma"), nome);
}
QString tituloDados(const QString& nome) {
    return entre(QStringLiteral("Resultados"), nome);
}
QString tituloCondex(const QString& nome) {
    return entre(QStringLiteral("Condições de Simulação"), nome);
}
QString tituloGrafic(const QString& nome) {
    return entre(QStringLiteral("Gráfico"), nome);
}

QMdiSubWindow* subJanela(QMdiArea* area, const QString& nome) {
    if (!area) return nullptr;
    for (QMdiSubWindow* s : area->subWindowList()) {
        if (s->objectName() == nome) return s;
        if (s->widget() && s->widget()->objectName() == nome) return s;
    }
    return nullptr;
}

QWidget* janela(QMdiArea* area, const QString& nome) {
    QMdiSubWindow* s = subJanela(area, nome);
    if (!s) return nullptr;
    // When only the sub-window carries the name, the sub-window itself is returned, even if it
    // holds a widget.
    if (s->widget() && s->widget()->objectName() == nome) return s->widget();
    return s;
}

const QString kMarca = QStringLiteral("[*]");

QString titulo(QMdiArea* area, const QString& nome) {
    QMdiSubWindow* s = subJanela(area, nome);
    if (!s) return {};
    QString t = s->windowTitle();
    // The stored "Dados (x)[*]" comes back as "Dados (x)"; a title without the marker is returned
    // whole.
    if (t.endsWith(kMarca)) t.chop(kMarca.size());
    return t;
}

void defineTitulo(QMdiArea* area, const QString& nome, const QString& titulo) {
    // The sub-window follows the title of the widget it holds.
    if (QWidget* j = janela(area, nome)) j->setWindowTitle(titulo + kMarca);
    if (QMdiSubWindow* s = subJanela(area, nome)) s->setWindowTitle(titulo + kMarca);
}

void defineModificadas(QMdiArea* area, bool modificadas) {
    for (const QString& nome : {kFluxo, kDados, kCondex, kGrafic}) {
        QMdiSubWindow* s = subJanela(area, nome);
        if (!s) continue;
        // A design title has no marker yet: the project's changes show all the same.
        for (QWidget* w : {static_cast<QWidget*>(s), s->widget()}) {
            if (!w) continue;
            // The placeholder must be in the title before setWindowModified(true), or Qt has
            // nowhere to show the change. The endsWith test keeps repeated calls from adding a
            // second one, and clearing the flag leaves it in place, hidden.
            if (modificadas && !w->windowTitle().endsWith(kMarca))
                w->setWindowTitle(w->windowTitle() + kMarca);
            w->setWindowModified(modificadas);
        }
    }
}

}  // namespace janelas
