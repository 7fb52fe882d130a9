#pragma once
// A scripted stand-in for the program's dialogs: tests queue the answers they want and
// read back every message shown and every beep.
#include <QStringList>
#include <deque>

#include "comum/ui/dialogos.h"

class DialogosTeste : public Dialogos {
public:
    struct Mostrada {
        QString texto, titulo, detalhe;
        Icone icone;
        Botoes botoes;
        Resposta padrao;
    };

    DialogosTeste() { Dialogos::define(this); }
    ~DialogosTeste() override { Dialogos::define(nullptr); }

    std::deque<Resposta>
        respostas;  // answers for message boxes, in order; default: the box's default
    std::deque<QString> arquivos;  // answers for file dialogs; empty string = cancelled
    QList<Mostrada> mensagens;
    QStringList titulosArquivo;  // titles of the file dialogs shown
    QStringList filtrosArquivo;
    QStringList propostosArquivo;
    int beeps = 0;

    Resposta mensagem(QWidget*, const QString& texto, Icone icone, Botoes botoes, Resposta padrao,
                      const QString& titulo, const QString& detalhe) override {
        mensagens.append({texto, titulo, detalhe, icone, botoes, padrao});
        if (respostas.empty()) return padrao;
        Resposta r = respostas.front();
        respostas.pop_front();
        return r;
    }
    QString abrirArquivo(QWidget*, const QString& titulo, const QString& filtro,
                         const QString& proposto) override {
        return arquivo(titulo, filtro, proposto);
    }
    QString salvarArquivo(QWidget*, const QString& titulo, const QString& filtro,
                          const QString& proposto) override {
        return arquivo(titulo, filtro, proposto);
    }
    void beep() override { ++beeps; }

private:
    QString arquivo(const QString& titulo, const QString& filtro, const QString& proposto) {
        titulosArquivo.append(titulo);
        filtrosArquivo.append(filtro);
        propostosArquivo.append(proposto);
        if (arquivos.empty()) return {};
        QString a = arquivos.front();
        arquivos.pop_front();
        return a;
    }
};
