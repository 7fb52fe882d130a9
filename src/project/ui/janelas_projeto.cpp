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
    if (s->widget() && s->widget()->objectName() == nome) return s->widget();
    return s;
}

QString titulo(QMdiArea* area, const QString& nome) {
    QMdiSubWindow* s = subJanela(area, nome);
    return s ? s->windowTitle() : QString();
}

void defineTitulo(QMdiArea* area, const QString& nome, const QString& titulo) {
    // The sub-window follows the title of the widget it holds.
    if (QWidget* j = janela(area, nome)) j->setWindowTitle(titulo);
    if (QMdiSubWindow* s = subJanela(area, nome)) s->setWindowTitle(titulo);
}

}  // namespace janelas
