#pragma once
// The flowchart's tool bar parts: the two-face tool buttons and the record navigation bar of
// the record set blocdad. Pictures are drawn here, so no image files are needed.
#include <QFrame>
#include <QLabel>
#include <QObject>
#include <QToolButton>

// Which tool button a picture is for.
enum class Ferramenta { Arquivo, CriaBloco, CriaApos, Liga, ApagaBloco, ApagaLigacao };

// The face shown while a command is unavailable: a greyed picture lying over the usable
// face, which swallows clicks and never takes the focus.
class FaceIndisponivel : public QLabel {
public:
    FaceIndisponivel(const QPixmap& figura, QWidget* pai);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

// A command that can be unavailable: the usable face (element 0) and the greyed cover
// (element 1) at one place. Available exactly while the cover is hidden.
class BotaoDuasFaces : public QObject {
    Q_OBJECT
public:
    BotaoDuasFaces(const QString& nome, Ferramenta figura, const QString& dica, const QRect& lugar,
                   QWidget* pai);
    bool disponivel() const { return disponivel_; }
    void defineDisponivel(bool disponivel);
    // Both faces move together, to the left edge `x` of the bar.
    void defineEsquerda(int x);
    QToolButton* face() const { return face_; }
    FaceIndisponivel* coberta() const { return coberta_; }

signals:
    void clicado();

private:
    QToolButton* face_;
    FaceIndisponivel* coberta_;
    bool disponivel_ = false;
};

// The record navigation bar: first, previous, caption, next, last.
class BarraRegistros : public QFrame {
    Q_OBJECT
public:
    BarraRegistros(const QString& legenda, QWidget* pai);

signals:
    void primeiro();
    void anterior();
    void proximo();
    void ultimo();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QToolButton* botoes_[4];
    QLabel* legenda_;
};

// Draws the picture of a tool button, usable or greyed, `lado` pixels square on a screen of
// `razao` device pixels per pixel (so a 200 % screen gets a sharp picture, not an enlarged one).
QPixmap figuraFerramenta(Ferramenta figura, bool cinza, int lado, qreal razao = 1.0);
