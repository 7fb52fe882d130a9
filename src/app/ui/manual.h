#pragma once
// The user guide inside the program: "Manual do KIRU", a window over the guide's Markdown
// and pictures kept in the program's resources (":/manual/"), so it works offline and
// wherever the program is installed. F1 opens it at the section of the window that has the
// focus.
#include <QString>
#include <QTextBrowser>
#include <QWidget>

class QMainWindow;
class QMenu;

// The guide's text. Each heading gets an anchor named as the guide's own links name it
// (lower case, punctuation dropped, blanks turned into hyphens), and pictures wider than
// the page are shown narrower.
class NavegadorManual : public QTextBrowser {
    Q_OBJECT
public:
    static constexpr int kLarguraMaxImagem = 760;
    explicit NavegadorManual(QWidget* pai = nullptr);
    // The anchors of the headings, in document order.
    QStringList ancoras() const { return ancoras_; }

protected:
    void doSetSource(const QUrl& url, QTextDocument::ResourceType tipo) override;

private:
    void marcaTitulos();
    QStringList ancoras_;
};

class Manual : public QWidget {
    Q_OBJECT
public:
    static inline const QString kFonte = QStringLiteral("qrc:/manual/manual.md");

    explicit Manual(QWidget* pai = nullptr);

    // The one guide window of the program (made on the first call), shown and activated at
    // `secao` (the top when empty or unknown).
    static Manual* mostra(QWidget* principal, const QString& secao);

    NavegadorManual* texto() const { return texto_; }
    void vaiPara(const QString& secao);
    // The section last asked for, empty for the top.
    const QString& secao() const { return secao_; }

private:
    NavegadorManual* texto_;
    QString secao_;
};

namespace manual {

// A heading's anchor: lower case, letters, digits, hyphens and underscores kept, blanks
// turned into hyphens, anything else dropped ("O fluxograma" -> "o-fluxograma").
QString ancora(const QString& titulo);

// The guide's section for the window holding `focada` (a widget of it), empty when the
// window has none.
QString secaoDaJanela(const QWidget* focada);

// "&?" with "&Manual do KIRU" (F1, from any window of the program) and "&Sobre o KIRU".
QMenu* criaMenuAjuda(QMainWindow* principal);

}  // namespace manual
