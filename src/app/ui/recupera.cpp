/*
 * Keeps a copy of a changed project on disk and offers leftover copies at start-up. The project's
 * change signal starts and stops a timer whose ticks call gravaAgora. ofereceNaoSalvos goes
 * through the leftovers and ends each one with either descarta or libera.
 */
#include "app/ui/recupera.h"

#include <QtGlobal>

#include "comum/ui/dialogos.h"
#include "project/projeto.h"
#include "project/ui/ciclo_projeto.h"

namespace {

QString horaLegivel(const QDateTime& hora) {
    return hora.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

}  // namespace

GuardaRecuperacao::GuardaRecuperacao(kiru::Projeto& projeto, QObject* pai)
    : QObject(pai), projeto_(projeto) {
    relogio_.setInterval(kIntervalo);
    connect(&relogio_, &QTimer::timeout, this, &GuardaRecuperacao::gravaAgora);
    connect(&projeto_, &kiru::Projeto::modificadoMudou, this, [this](bool modificado) {
        if (modificado) {
            relogio_.start();
        } else {
            relogio_.stop();
            recuperacao_.remove();
        }
    });
    // A project already changed before this object existed sent its signal unheard, so the timer
    // is started here.
    if (projeto_.modificado()) relogio_.start();
}

void GuardaRecuperacao::gravaAgora() {
    if (!projeto_.modificado()) return;
    // Nobody to tell during a run or while typing: the previous copy stays, the next try
    // comes with the timer.
    if (const kiru::ResultadoArquivo r = recuperacao_.grava(projeto_); !r)
        qWarning("kiru: %s", qUtf8Printable(r.motivo));
}

void GuardaRecuperacao::ofereceNaoSalvos(CicloProjeto& ciclo, QWidget* pai) {
    const std::vector<kiru::ProjetoNaoSalvo> lista = recuperacao_.naoSalvos();
    bool aberto = false;
    for (const kiru::ProjetoNaoSalvo& n : lista) {
        // With three copies, Não to the first and Sim to the second, the first is discarded, the
        // second opened and the third released without a question.
        if (aberto) {
            recuperacao_.libera(n);
            continue;
        }
        const QString hora = horaLegivel(n.hora);
        if (!n.defeito.isEmpty()) {
            Dialogos::atual().mensagem(pai,
                                       QStringLiteral("O projeto não salvo de ") + hora +
                                           QStringLiteral(" está danificado e foi apagado."),
                                       Dialogos::Icone::Exclamacao, Dialogos::Botoes::Ok,
                                       Dialogos::Resposta::Ok, QStringLiteral("KIRU"), n.defeito);
            recuperacao_.descarta(n);
            continue;
        }
        const auto resposta = Dialogos::atual().mensagem(
            pai, QStringLiteral("Recuperar o projeto não salvo de ") + hora + u'?',
            Dialogos::Icone::Pergunta, Dialogos::Botoes::SimNao, Dialogos::Resposta::Sim,
            QStringLiteral("KIRU"), QStringLiteral("Projeto: ") + n.nomeProjeto);
        if (resposta != Dialogos::Resposta::Sim) {
            recuperacao_.descarta(n);
            continue;
        }
        // Set before the attempt, so a failed opening also ends the questions. That copy is
        // released and not discarded, which keeps the work.
        aberto = true;
        if (!ciclo.abreRecuperado(n.arquivo, n.nomeProjeto)) {
            recuperacao_.libera(n);
            continue;
        }
        // Kept by this session before the old copy goes.
        gravaAgora();
        recuperacao_.descarta(n);
    }
}
