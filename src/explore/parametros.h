#pragma once
// The parameters of the open project a user turns like knobs: each row names something the
// settings rule lets a run set (a constant block, or a conditions cell in a segment) with the
// range its slider covers. A slider position gives the value's text; writing a value goes
// into the models exactly as typing it would. The rows are kept with the project in its
// settings file, under a key of their own.
#include <QJsonValue>
#include <QString>
#include <string>
#include <vector>

#include "engine/lote.h"
#include "project/ajustes.h"
#include "results/execucoes_mantidas.h"

namespace kiru {

class Projeto;

struct LinhaParametro {
    std::string nome;
    int trecho = 1;           // the segment row of a cell
    bool trechoDado = false;  // shown and kept as "TRECHO:NOME"
    double minimo = 0;
    double maximo = 1;
    int passos = 100;          // the slider's positions are 0..passos
    bool logaritmica = false;  // positions evenly spaced in the logarithm
    std::string original;      // the value's text when the row was made

    // "R", "2:Fim".
    std::string rotulo() const;
    LocalAjuste local() const;
};

inline constexpr int kMaxPassosParametro = 100000;

// A row for a value: from 0 to twice it (twice it to 0 for a negative value, 0 to 1 for
// zero or a text that is not a number), 100 steps, linear.
LinhaParametro linhaPadrao(const std::string& nome, int trecho, bool trechoDado,
                           const std::string& valor);

// Whether the range can be turned: a minimum below the maximum, 1 to kMaxPassosParametro
// steps, both ends above zero on a logarithmic scale. False with the reason otherwise.
bool faixaValida(const LinhaParametro& linha, std::string& erro);

// The value's text at slider position k (0..passos, clamped), as a person would type it
// ("0.8", "1.5E-07"); the ends are the range's own ends.
std::string valorNaPosicao(const LinhaParametro& linha, int k);
// The position nearest to a value (clamped to the range).
int posicaoDoValor(const LinhaParametro& linha, double valor);

// Where a row's value goes in the project as it stands; false with the settings rule's
// refusal.
bool resolveParametro(const Projeto& projeto, const LinhaParametro& linha, AlvoAjuste& alvo,
                      std::string& erro);
// What can be set in the project as it stands, and its segment count.
std::vector<RegraAjustes::Ajustavel> ajustaveisDoProjeto(const Projeto& projeto, int& trechos);

// The text a target holds now in the models: the constant block's value after its "=",
// or the cell.
std::string valorNoProjeto(const Projeto& projeto, const AlvoAjuste& alvo);

// The same as written, to be written back exactly: a constant block's text after its "="
// with its blanks.
std::string textoNoProjeto(const Projeto& projeto, const AlvoAjuste& alvo);

struct EscritaParametro {
    AlvoAjuste alvo;
    std::string valor;
};
// Every model edit the parameters make goes through here: each value written as typing it
// would (a cell through the conditions, an end also shown as the next segment's start; a
// constant block keeps its equation up to the "=" and takes the value after it). The
// variable columns are laid out first when a cell's column is not there yet.
void escreveParametros(Projeto& projeto, const std::vector<EscritaParametro>& escritas);

// The settings file's key and its value: a list of rows
// {"nome", "trecho" (when given), "minimo", "maximo", "passos", "log", "original"}.
inline const QString kChaveParametros = QStringLiteral("parametros");
QJsonValue parametrosParaJson(const std::vector<LinhaParametro>& linhas);
// An undefined value gives no rows. False with the reason (and no rows) for a value that is
// not such a list, or a row whose range cannot be turned.
bool leParametrosJson(const QJsonValue& valor, std::vector<LinhaParametro>& linhas,
                      std::string& erro);

}  // namespace kiru
