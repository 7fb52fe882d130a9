/*
 * Drives a project's undo history from outside: an edit is passed as a lambda to `edita`, which
 * runs it and leaves at most one step on the stack that `pilha` gives. The tests then walk that
 * stack with undo and redo, comparing the project's file bytes and model states with snapshots
 * taken before and after. Calls made directly on the models put nothing on the stack, which is how
 * the starting state is built and how a run's output is imitated. The unsaved-changes flag is
 * checked alongside, since it has to follow the position in the stack relative to the last
 * `defineSemAlteracoes`.
 */
#include "project/historico.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <functional>
#include <string>
#include <vector>

#include "project/arquivo_projeto.h"
#include "project/projeto.h"

namespace kiru {
namespace {

QByteArray bytes(const Projeto& p) {
    QByteArray b;
    EXPECT_TRUE(gravaProjeto(p, b).ok);
    return b;
}

// Two linked blocks, one segment 0..10 by 1 over X, two result columns: every kind of edit
// below has something to act on.
void preparaModelo(Projeto& p) {
    p.novo({"A", "Y=2*X"});
    p.fluxograma().criaBloco({"B", "Z=Y+1"});
    p.fluxograma().criaLigacao(1, 2);
    p.fluxograma().fixaBloco(2);
    p.condicoes().defineVitexto("X");
    p.condicoes().defineCelula(1, Condicoes::kColunaFim, "10");
    p.condicoes().defineCelula(1, Condicoes::kColunaIntervalo, "1");
    p.resultados().defineVariTexto("2");
    p.resultados().defineCabecalho(1, "Y");
    // Makes this the clean state, so a test that undoes all its steps can expect `modificado` to
    // be false again.
    p.defineSemAlteracoes();
}

// The file bytes and the three model states are compared separately, so a difference that shows in
// just one of them still fails the test.
struct Estados {
    QByteArray arquivo;
    EstadoFluxograma fluxograma;
    EstadoCondicoes condicoes;
    EstadoResultados resultados;
};

Estados estados(const Projeto& p) {
    return {bytes(p), p.fluxograma().estado(), p.condicoes().estado(), p.resultados().estado()};
}

void esperaIgual(const Estados& a, const Estados& b, const std::string& caso) {
    EXPECT_EQ(a.arquivo, b.arquivo) << caso;
    EXPECT_TRUE(a.fluxograma == b.fluxograma) << caso;
    EXPECT_TRUE(a.condicoes == b.condicoes) << caso;
    EXPECT_TRUE(a.resultados == b.resultados) << caso;
}

TEST(Historico, EachKindOfEditUndoesAndRedoesToTheSameFileAndState) {
    struct Caso {
        const char* nome;
        std::function<void(Projeto&)> edicao;
    };
    const std::vector<Caso> casos = {
        {"criar bloco", [](Projeto& p) { p.fluxograma().criaBloco(); }},
        {"criar bloco ligado",
         [](Projeto& p) {
             p.fluxograma().criaBlocoApos(2, {"C", "W=Z"});
         }},
        {"mover bloco", [](Projeto& p) { p.fluxograma().moveBloco(1, 40, 70); }},
        {"soltar bloco além das faixas",
         [](Projeto& p) { p.fluxograma().soltaBloco(2, 900, 800); }},
        {"apagar bloco ligado", [](Projeto& p) { p.fluxograma().ocultaBloco(2); }},
        {"apagar ligação", [](Projeto& p) { p.fluxograma().ocultaLigacao(1); }},
        {"ligar de novo",
         [](Projeto& p) {
             // The model already has blocks 1 and 2, so this one becomes 3 and the link below can
             // name it. Both calls run in one `edita` and must come back as one step.
             p.fluxograma().criaBloco({"C", "W=1"});
             p.fluxograma().criaLigacao(2, 3);
         }},
        {"outro registro no bloco vivo, outro bloco vivo",
         [](Projeto& p) {
             p.fluxograma().defineRegistroVivo({"C", "W=5"});
             p.fluxograma().tornaVivo(2);
         }},
        {"mudar a cópia da equação",
         [](Projeto& p) {
             p.fluxograma().defineRegistroVivo({"A2", "Y=3*X"});
             p.fluxograma().fixaBloco(1);
         }},
        {"variável independente", [](Projeto& p) { p.condicoes().defineVitexto("T"); }},
        {"número de trechos", [](Projeto& p) { p.condicoes().defineTreTexto("3"); }},
        {"digitar na tabela",
         [](Projeto& p) {
             p.condicoes().defineCelulaAtual(1, Condicoes::kColunaFim);
             p.condicoes().digita(U'5');
         }},
        {"preencher a seleção",
         [](Projeto& p) {
             p.condicoes().defineTreTexto("3");
             p.condicoes().defineCelulaAtual(1, Condicoes::kColunaIntervalo);
             p.condicoes().cliqueTabela();
             p.condicoes().selecaoMudou(1, Condicoes::kColunaIntervalo, 3,
                                        Condicoes::kColunaIntervalo);
         }},
        {"número de colunas", [](Projeto& p) { p.resultados().defineVariTexto("4"); }},
        {"digitar um título",
         [](Projeto& p) {
             p.resultados().defineCelulaAtual(0, 2);
             p.resultados().digita(U'Z');
         }},
        {"marcar para o gráfico",
         [](Projeto& p) {
             p.resultados().defineCelulaAtual(0, 1);
             p.resultados().duploClique();
         }},
    };
    for (const Caso& caso : casos) {
        // A new project for each case, so the stack starts empty and the count of 1 below belongs
        // to this edit alone.
        Projeto p;
        preparaModelo(p);
        // A live block that the edit may fix, and a current block to come back.
        p.fluxograma().tornaVivo(1);
        p.defineSemAlteracoes();
        // Taken after the live block is set and the flag cleared, because undo must bring back
        // exactly this, live state included.
        const Estados antes = estados(p);
        p.historico().edita(QString::fromUtf8(caso.nome), [&] { caso.edicao(p); });
        // Several cases make two or more model calls, yet one `edita` must give one step; with
        // another count the undo and redo below would not cover the whole edit.
        ASSERT_EQ(p.historico().pilha().count(), 1) << caso.nome;
        EXPECT_EQ(p.historico().pilha().undoText(), QString::fromUtf8(caso.nome));
        EXPECT_TRUE(p.modificado()) << caso.nome;
        const Estados depois = estados(p);

        p.historico().pilha().undo();
        esperaIgual(estados(p), antes, caso.nome);
        EXPECT_FALSE(p.modificado()) << caso.nome;
        p.historico().pilha().redo();
        esperaIgual(estados(p), depois, caso.nome);
        EXPECT_TRUE(p.modificado()) << caso.nome;
        // Undoing a second time shows that the redo left the step reversible, not just that the
        // first undo worked.
        p.historico().pilha().undo();
        esperaIgual(estados(p), antes, caso.nome);
    }
}

TEST(Historico, RestoresLiveStateCurrentBlockAndSlotNumbers) {
    Projeto p;
    preparaModelo(p);
    p.fluxograma().tornaVivo(2);
    ASSERT_EQ(p.fluxograma().blocoAtual(), 2);
    p.historico().edita("apagar bloco", [&] { p.fluxograma().ocultaBloco(2); });
    ASSERT_EQ(p.fluxograma().blocoAtual(), 0);
    ASSERT_EQ(p.fluxograma().bloco(2).estado, EstadoBloco::Fixo);
    // Making another block live with the same texts shown is no step.
    p.fluxograma().defineRegistroVivo({"A", "Y=2*X"});
    p.historico().edita("tornar vivo", [&] { p.fluxograma().tornaVivo(1); });
    p.historico().edita("tornar vivo", [&] { p.fluxograma().defineBlocoAtual(0); });
    ASSERT_EQ(p.historico().pilha().count(), 1);
    int reiniciados = 0;
    // Connected only now, so the count covers the undo alone and not the edits above.
    QObject::connect(&p.fluxograma(), &Fluxograma::reiniciado, [&] { ++reiniciados; });

    p.historico().pilha().undo();
    EXPECT_EQ(reiniciados, 1);
    EXPECT_EQ(p.fluxograma().numBlocos(), 2);
    EXPECT_TRUE(p.fluxograma().bloco(2).visivel);
    // Block 2 is live and current again although block 1 was made live and the current block set
    // to 0 after the deletion: undo restores the state held from before the step, not the latest
    // one.
    EXPECT_EQ(p.fluxograma().bloco(2).estado, EstadoBloco::Vivo);
    EXPECT_EQ(p.fluxograma().blocoAtual(), 2);
    EXPECT_TRUE(p.fluxograma().ligacao(1).visivel);
    // The next block made still takes the next number.
    p.historico().edita("criar bloco", [&] { p.fluxograma().criaBloco(); });
    EXPECT_EQ(p.fluxograma().numBlocos(), 3);
}

TEST(Historico, TypingInOneCellMergesAndAnotherCellStartsAStep) {
    Projeto p;
    preparaModelo(p);
    Condicoes& c = p.condicoes();
    // Each key goes through its own `edita`, as separate key presses would. Only the shared key
    // built from place, row and column lets them join into one step.
    const auto digita = [&](int linha, int coluna, const std::u32string& teclas) {
        for (char32_t t : teclas)
            p.historico().edita(
                "digitar",
                [&] {
                    c.defineCelulaAtual(linha, coluna);
                    c.digita(t);
                },
                Historico::chaveFusao(Historico::Lugar::Trechos, linha, coluna));
    };
    // The cell holds "10": two backspaces empty it, then 2 and 5 make "25". In the next call "1"
    // becomes ".5". Seven calls to `edita` therefore leave two steps, one for each cell.
    digita(1, Condicoes::kColunaFim, U"\b\b25");
    digita(1, Condicoes::kColunaIntervalo, U"\b.5");
    EXPECT_EQ(p.historico().pilha().count(), 2);
    EXPECT_EQ(c.trechoplan().celula(1, Condicoes::kColunaFim), "25");

    p.historico().pilha().undo();
    EXPECT_EQ(c.trechoplan().celula(1, Condicoes::kColunaIntervalo), "1");
    EXPECT_EQ(c.trechoplan().celula(1, Condicoes::kColunaFim), "25");
    p.historico().pilha().undo();
    EXPECT_EQ(c.trechoplan().celula(1, Condicoes::kColunaFim), "10");
    EXPECT_FALSE(p.modificado());

    // The same key in another place does not merge; typing back to the start leaves no step.
    p.historico().pilha().clear();
    // "10" becomes "100" and then "10" again, so the merged step ends where it began and is
    // dropped from the stack.
    digita(1, Condicoes::kColunaFim, U"0\b");
    EXPECT_EQ(p.historico().pilha().count(), 0);
    EXPECT_NE(Historico::chaveFusao(Historico::Lugar::Trechos, 1, 2),
              Historico::chaveFusao(Historico::Lugar::Resultados, 1, 2));
    // Row and column swapped must still give different keys, or typing in cell (1, 2) could join a
    // step made in (2, 1).
    EXPECT_NE(Historico::chaveFusao(Historico::Lugar::Trechos, 1, 2),
              Historico::chaveFusao(Historico::Lugar::Trechos, 2, 1));
}

TEST(Historico, UndoAcrossASaveMarksTheProjectChangedAgain) {
    Projeto p;
    preparaModelo(p);
    const QByteArray inicial = bytes(p);
    const int chave = Historico::chaveFusao(Historico::Lugar::Vitexto);
    p.historico().edita(
        "digitar", [&] { p.condicoes().defineVitexto("T"); }, chave);
    const QByteArray salvo = bytes(p);
    // Moves the clean mark to the state with "T". The next edit uses the same merge key but must
    // not join the step before it, or undo could no longer stop at the saved state.
    p.defineSemAlteracoes();
    // Typing on in the same field after the save is a step of its own.
    p.historico().edita(
        "digitar", [&] { p.condicoes().defineVitexto("Tx"); }, chave);
    EXPECT_EQ(p.historico().pilha().count(), 2);
    EXPECT_TRUE(p.modificado());

    p.historico().pilha().undo();
    EXPECT_EQ(bytes(p), salvo);
    EXPECT_FALSE(p.modificado());
    // These bytes were clean when the test began, but the mark has since moved to "T", so the same
    // content now counts as changed. One redo reaches "T" and clears the flag.
    p.historico().pilha().undo();
    EXPECT_EQ(bytes(p), inicial);
    EXPECT_TRUE(p.modificado());
    p.historico().pilha().redo();
    EXPECT_FALSE(p.modificado());

    // A new edit after undoing past the save: the saved state can no longer come back.
    p.historico().pilha().undo();
    // Pushing here discards the undone steps, and the one leading to the clean "T" goes with them.
    // Undoing this move gives the initial bytes, still marked as changed.
    p.historico().edita("mover bloco", [&] { p.fluxograma().moveBloco(1, 5, 5); });
    p.historico().pilha().undo();
    EXPECT_EQ(bytes(p), inicial);
    EXPECT_TRUE(p.modificado());
}

TEST(Historico, NewAndReadClearTheHistoryAndARunsRowsStay) {
    Projeto p;
    preparaModelo(p);
    p.historico().edita("digitar", [&] { p.resultados().defineCabecalho(2, "Z"); });
    // A run writes rows: no edit, and undo leaves them.
    p.resultados().resultplanEditavel().defineLinhas(3);
    p.resultados().resultplanEditavel().defineCelula(2, 1, "4");
    p.resultados().avisaTabelaMudou();
    p.historico().pilha().undo();
    EXPECT_EQ(p.resultados().resultplan().celula(0, 2), "");
    EXPECT_EQ(p.resultados().resultplan().celula(2, 1), "4");

    p.historico().pilha().redo();
    const QByteArray arquivo = bytes(p);
    // Shows that there is a step to lose, so the zero after reading proves the clearing. The move
    // further down does the same for `novo`.
    ASSERT_EQ(p.historico().pilha().count(), 1);
    ASSERT_TRUE(leProjeto(p, QByteArrayView(arquivo), nullptr).ok);
    EXPECT_EQ(p.historico().pilha().count(), 0);
    p.historico().edita("mover bloco", [&] { p.fluxograma().moveBloco(1, 5, 5); });
    p.novo();
    EXPECT_EQ(p.historico().pilha().count(), 0);
    EXPECT_FALSE(p.modificado());
    // An edit that changes nothing leaves no step.
    p.historico().edita("nada", [&] { p.condicoes().defineVitexto(""); });
    // The segment count goes from "1" to "3" and back inside one edit. What decides is the state
    // before against the state after, not whether something changed in between.
    p.historico().edita("de volta", [&] {
        p.condicoes().defineTreTexto("3");
        p.condicoes().defineTreTexto("1");
    });
    EXPECT_EQ(p.historico().pilha().count(), 0);
}

TEST(Historico, KeepsTheLastStepsOnly) {
    Projeto p;
    preparaModelo(p);
    // Each move has its own `left`, from 1 to `kMaxPassos` + 1, and no merge key. The stack is one
    // step short of holding them all, so the oldest is dropped, and undoing the rest stops at
    // `left` 1.
    for (int i = 1; i <= Historico::kMaxPassos + 1; ++i)
        p.historico().edita("mover bloco", [&] { p.fluxograma().moveBloco(1, i, 0); });
    EXPECT_EQ(p.historico().pilha().count(), Historico::kMaxPassos);
    while (p.historico().pilha().canUndo()) p.historico().pilha().undo();
    // The first move is kept; the state before it, the saved one, is gone.
    EXPECT_EQ(p.fluxograma().bloco(1).left, 1);
    EXPECT_TRUE(p.modificado());
}

}  // namespace
}  // namespace kiru
