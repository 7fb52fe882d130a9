#pragma once
// Every message box, file dialog and beep of the program goes through this interface, so
// window tests can answer the dialogs and count the beeps without a modal loop.
#include <QString>

class QWidget;

class Dialogos {
public:
    enum class Icone { Nenhum, Informacao, Exclamacao, Pergunta, Parada };
    enum class Botoes { Ok, SimNao, OkCancelar, SimNaoCancelar };
    enum class Resposta { Ok, Sim, Nao, Cancelar };

    virtual ~Dialogos() = default;

    // A message box; `detalhe`, when given, is shown as the box's detailed text.
    virtual Resposta mensagem(QWidget* pai, const QString& texto, Icone icone = Icone::Nenhum,
                              Botoes botoes = Botoes::Ok, Resposta padrao = Resposta::Ok,
                              const QString& titulo = QStringLiteral("KIRU"),
                              const QString& detalhe = {}) = 0;
    // File dialogs: `filtro` is a Qt filter ("Arquivos Projetos (*.prj)"); an empty result
    // means the user cancelled.
    virtual QString abrirArquivo(QWidget* pai, const QString& titulo, const QString& filtro,
                                 const QString& proposto = {}) = 0;
    virtual QString salvarArquivo(QWidget* pai, const QString& titulo, const QString& filtro,
                                  const QString& proposto = {}) = 0;
    virtual void beep() = 0;

    // The program-wide instance: the real dialogs unless a test installed its own.
    static Dialogos& atual();
    static void define(Dialogos* dialogos);  // nullptr restores the real dialogs
};

// The real dialogs, on QMessageBox and QFileDialog.
class DialogosQt : public Dialogos {
public:
    Resposta mensagem(QWidget* pai, const QString& texto, Icone icone, Botoes botoes,
                      Resposta padrao, const QString& titulo, const QString& detalhe) override;
    QString abrirArquivo(QWidget* pai, const QString& titulo, const QString& filtro,
                         const QString& proposto) override;
    QString salvarArquivo(QWidget* pai, const QString& titulo, const QString& filtro,
                          const QString& proposto) override;
    void beep() override;
};
