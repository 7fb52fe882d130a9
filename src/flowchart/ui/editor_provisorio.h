#pragma once
// A minimal block editor window that stands in for the real one until it exists: it opens on
// criterioBloco and hands its block over on closing as the real one does.
#include <QWidget>

class QLineEdit;

class EditorProvisorio : public QWidget {
    Q_OBJECT
public:
    explicit EditorProvisorio(QWidget* pai = nullptr);
    void focaNome();

signals:
    void fechado();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void mostraRegistro();

    QLineEdit* nomtexto_;
    QLineEdit* eqtexto_;
};
