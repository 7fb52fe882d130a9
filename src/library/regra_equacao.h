#pragma once
// The rule an equation must pass before the block test window may open, and the notices the
// library's windows show. The texts are UTF-8; turn them into QString with QString::fromUtf8.
#include <QString>

namespace kiru {

// Shown (with a beep, OK button only, no icon, title "KIRU") when the rule fails.
inline constexpr char kMensagemFuncaoVazia[] =
    "SUA FUNÇÃO ESTÁ VAZIA OU SEM SINAL DE '=' OU SEM VAR. DE SAÍDA";
// The find dialog's notice for a name no block has.
inline constexpr char kMensagemBlocoNaoExiste[] = "Bloco não existe !";
// The flowchart's notice when it finds the library empty.
inline constexpr char kMensagemBibliotecaVazia[] = "Arquivo de blocos vazio; insira blocos";

// True when the first "=" of `equacao` stands at position 2 or later (counting from 1), so
// there is some text for an output name before it. "Y=2*X" and "Y=" pass; "", "Y2X" and
// "=2*X" fail. Nothing else is judged here: the test window and the simulation do the rest.
bool equacaoPodeSerTestada(const QString& equacao);

}  // namespace kiru
