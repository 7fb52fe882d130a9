#pragma once
// The block test window "Testar": lists the input names of one equation, takes a value for
// each and shows what the expression gives for them. Every equation is treated as algebraic
// here: a "D4"/"D3" prefix is just part of the output text, Y' just another input name.
//
// The equation is read once, when the window is made; later edits of it are seen only by a
// new window. The window deletes itself when it closes and then gives the input focus to
// `retornoFoco` (the block editor's name field).
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

class Testar : public QWidget {
    Q_OBJECT
public:
    explicit Testar(const QString& equacao, QWidget* retornoFoco = nullptr, QWidget* pai = nullptr);

    // The input names, in table order.
    QStringList nomes() const;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void calcula();

    std::string preparada_;  // the prepared expression, never changed while open
    std::string saida_;      // the text before the first "=", untrimmed
    std::vector<std::string> nomes_;
    QPointer<QWidget> retornoFoco_;

    QGroupBox* euqframe_;
    QLabel* equlabel_;
    QTableWidget* ventplan_;
    QPushButton* calcbotao_;
    QPushButton* fechabotao_;
    QGroupBox* resframe_;
    QLabel* reslabel_;
};
