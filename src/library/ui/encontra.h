#pragma once
// The find dialog "Localizar": jumps the block editor to the first library block of a given
// name. Belongs to the editor (it moves the editor's record set) and goes away with it.
#include <QPointer>
#include <QWidget>

class Bloco;
class QLabel;
class QLineEdit;
class QPushButton;

class Procurar : public QWidget {
    Q_OBJECT
public:
    explicit Procurar(Bloco* editor);

    QLineEdit* campo() const { return enctexto_; }

protected:
    bool event(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void okClicado();

    QPointer<Bloco> editor_;
    QLabel* nmlabel_;
    QLineEdit* enctexto_;
    QPushButton* okbotao_;
    QPushButton* canbotao_;
};
