/*
 * Turns a parameter row (a name, perhaps a segment, and a slider range) into value texts, and
 * moves those texts between the project's models and its callers. A row goes through
 * resolveParametro to get a target; valorNoProjeto and textoNoProjeto read that target, and
 * escreveParametros writes to it. The settings rule is built afresh from the project on each call,
 * so nothing is remembered here between calls, and a target describes the project as it stood when
 * it was resolved. Rows also go to JSON and back, where faixaValida must accept each one.
 */
#include "explore/parametros.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

#include "engine/caracteres.h"
#include "engine/numero.h"
#include "engine/simulacao.h"
#include "project/projeto.h"

namespace kiru {

std::string LinhaParametro::rotulo() const {
    return trechoDado ? std::to_string(trecho) + ":" + nome : nome;
}

LocalAjuste LinhaParametro::local() const {
    LocalAjuste l;
    l.trecho = trecho;
    l.trechoDado = trechoDado;
    l.nome = nome;
    l.rotulo = rotulo();
    return l;
}

LinhaParametro linhaPadrao(const std::string& nome, int trecho, bool trechoDado,
                           const std::string& valor) {
    LinhaParametro l;
    l.nome = nome;
    l.trecho = trecho;
    l.trechoDado = trechoDado;
    l.original = valor;
    double v = 0;
    // A value whose double would overflow, such as 1E308, also gets the plain 0 to 1 range, so
    // both ends stay finite. Otherwise "0.4" gives 0 to 0.8 and "-3" gives -6 to 0, with the value
    // in the middle of the slider.
    if (!leTextoNumerico(caracteres::aparaEspacosETabs(valor), v) || v == 0 ||
        !std::isfinite(2 * v)) {
        l.minimo = 0;
        l.maximo = 1;
    } else if (v > 0) {
        l.minimo = 0;
        l.maximo = 2 * v;
    } else {
        l.minimo = 2 * v;
        l.maximo = 0;
    }
    return l;
}

bool faixaValida(const LinhaParametro& linha, std::string& erro) {
    if (!std::isfinite(linha.minimo) || !std::isfinite(linha.maximo) ||
        !(linha.minimo < linha.maximo)) {
        erro = "o mínimo de " + linha.rotulo() + " deve ser menor que o máximo";
        return false;
    }
    if (linha.passos < 1 || linha.passos > kMaxPassosParametro) {
        erro =
            "os passos de " + linha.rotulo() + " vão de 1 a " + std::to_string(kMaxPassosParametro);
        return false;
    }
    // Checking the minimum is enough: the maximum is already known to be greater. The logarithmic
    // formulas divide by the minimum and take logarithms of ratios to it, so zero or a negative
    // number cannot pass.
    if (linha.logaritmica && !(linha.minimo > 0)) {
        erro = "na escala logarítmica o mínimo de " + linha.rotulo() + " deve ser maior que 0";
        return false;
    }
    return true;
}

std::string valorNaPosicao(const LinhaParametro& linha, int k) {
    // The upper bound is at least 1 because std::clamp needs ordered bounds. With passos at 0, k
    // ends as 0 or 1 and takes one of the two end branches, so the division by passos below is not
    // reached.
    k = std::clamp(k, 0, std::max(1, linha.passos));
    double v;
    if (k == 0) {
        v = linha.minimo;
    } else if (k >= linha.passos) {
        // The ends are taken as stored instead of computed, so rounding in the formula cannot
        // shift them.
        v = linha.maximo;
    } else {
        // From 1 to 100 in 2 steps, position 1 has f = 0.5: the logarithmic scale gives 1 *
        // 100^0.5 = 10, the linear one 1 + 0.5 * 99 = 50.5.
        const double f = double(k) / linha.passos;
        v = linha.logaritmica ? linha.minimo * std::pow(linha.maximo / linha.minimo, f)
                              : linha.minimo + f * (linha.maximo - linha.minimo);
    }
    // The span or the ratio can overflow even when both ends are finite (-1E308 to 1E308 has an
    // infinite span); the minimum stands in then.
    if (!std::isfinite(v)) v = linha.minimo;
    return textoDeResultado(numeroParaTexto(v));
}

// The inverse of valorNaPosicao: the value's fraction of the range, times the steps, rounded to
// the nearest position. On a logarithmic scale from 1 to 100 in 2 steps, 10 gives log 10 / log 100
// = 0.5, so position 1. A range or value it cannot place gives 0.
int posicaoDoValor(const LinhaParametro& linha, double valor) {
    if (linha.passos < 1 || !(linha.minimo < linha.maximo) || !std::isfinite(valor)) return 0;
    double f;
    if (linha.logaritmica) {
        if (!(valor > 0) || !(linha.minimo > 0)) return 0;
        f = std::log(valor / linha.minimo) / std::log(linha.maximo / linha.minimo);
    } else {
        f = (valor - linha.minimo) / (linha.maximo - linha.minimo);
    }
    // Clamping the fraction before scaling keeps a value outside the range at position 0 or
    // passos.
    return static_cast<int>(std::lround(std::clamp(f, 0.0, 1.0) * linha.passos));
}

namespace {

// The project's data as the settings rule reads it: the results table is not needed.
BaseLote baseDasRegras(const Projeto& projeto) {
    BaseLote base;
    base.entrada = projeto.entradaSimulacao();
    base.trechoplan = projeto.condicoes().trechoplan();
    const AnaliseFluxograma a =
        analisaFluxograma(base.entrada.blocos, base.entrada.ligacoes, base.entrada.vitexto);
    // The variable columns depend on the flowchart's analysis, so when that fails the table stays
    // as the project has it.
    if (a.ok) ajustaColunas(base.trechoplan, a.listaVariaveis);
    return base;
}

}  // namespace

bool resolveParametro(const Projeto& projeto, const LinhaParametro& linha, AlvoAjuste& alvo,
                      std::string& erro) {
    const RegraAjustes regra(baseDasRegras(projeto));
    return regra.resolve(linha.local(), alvo, erro);
}

std::vector<RegraAjustes::Ajustavel> ajustaveisDoProjeto(const Projeto& projeto, int& trechos) {
    const RegraAjustes regra(baseDasRegras(projeto));
    trechos = regra.trechos();
    return regra.listaAjustaveis();
}

// A constant target may name several blocks; the first one speaks for them all. The value is
// trimmed, so "R = 0.8 " reads as "0.8". No blocks, or an equation without "=", gives an empty
// text.
std::string valorNoProjeto(const Projeto& projeto, const AlvoAjuste& alvo) {
    if (alvo.tipo == AlvoAjuste::Tipo::Bloco) {
        if (alvo.blocos.empty()) return {};
        const std::string& eq = projeto.fluxograma().bloco(alvo.blocos.front()).equacao;
        const size_t igual = eq.find('=');
        if (igual == std::string::npos) return {};
        return std::string(caracteres::aparaEspacosETabs(std::string_view(eq).substr(igual + 1)));
    }
    const TabelaTexto& t = projeto.condicoes().trechoplan();
    if (alvo.coluna < t.colunas()) return std::string(t.celula(alvo.linha, alvo.coluna));
    // The columns not laid out yet: as the run will lay them out.
    return std::string(baseDasRegras(projeto).trechoplan.celula(alvo.linha, alvo.coluna));
}

// Differs from valorNoProjeto in keeping the blanks: "R = 0.8" gives " 0.8". Since
// escreveParametros keeps everything up to the "=", writing this text back restores the equation
// exactly.
std::string textoNoProjeto(const Projeto& projeto, const AlvoAjuste& alvo) {
    if (alvo.tipo == AlvoAjuste::Tipo::Bloco && !alvo.blocos.empty()) {
        const std::string& eq = projeto.fluxograma().bloco(alvo.blocos.front()).equacao;
        const size_t igual = eq.find('=');
        return igual == std::string::npos ? std::string() : eq.substr(igual + 1);
    }
    return valorNoProjeto(projeto, alvo);
}

// Writes are applied in list order, so when two touch the same place the later one stands. That
// includes a segment's start, which the previous segment's end also fills in.
void escreveParametros(Projeto& projeto, const std::vector<EscritaParametro>& escritas) {
    Condicoes& condicoes = projeto.condicoes();
    for (const EscritaParametro& e : escritas) {
        if (e.alvo.tipo == AlvoAjuste::Tipo::Bloco) {
            for (int slot : e.alvo.blocos) {
                std::string equacao = projeto.fluxograma().bloco(slot).equacao;
                const size_t igual = equacao.find('=');
                if (igual == std::string::npos) continue;
                // Cuts just after the "=", so blanks that followed it go too: "R = 0.8" with "1.2"
                // becomes "R =1.2".
                equacao.resize(igual + 1);
                equacao += e.valor;
                projeto.fluxograma().defineEquacaoCopia(slot, equacao);
            }
            continue;
        }
        if (e.alvo.coluna >= condicoes.trechoplan().colunas()) {
            const EntradaSimulacao entrada = projeto.entradaSimulacao();
            const AnaliseFluxograma a =
                analisaFluxograma(entrada.blocos, entrada.ligacoes, entrada.vitexto);
            if (a.ok) {
                // The guard's scope ends with the column layout, before the cell itself is written
                // below.
                const Projeto::SemMarcar semMarcar(projeto);
                condicoes.ajustaColunas(a.listaVariaveis);
            }
        }
        condicoes.defineCelula(e.alvo.linha, e.alvo.coluna, e.valor);
        // Typing an end shows it at once as the next segment's start.
        if (e.alvo.coluna == Condicoes::kColunaFim &&
            e.alvo.linha + 1 < condicoes.trechoplan().linhas())
            condicoes.defineCelula(e.alvo.linha + 1, Condicoes::kColunaInicio, e.valor);
    }
}

QJsonValue parametrosParaJson(const std::vector<LinhaParametro>& linhas) {
    QJsonArray lista;
    for (const LinhaParametro& l : linhas) {
        QJsonObject o;
        o.insert(QStringLiteral("nome"), QString::fromStdString(l.nome));
        // The key is left out when no segment was given; its absence is what makes the row read
        // back with trechoDado false.
        if (l.trechoDado) o.insert(QStringLiteral("trecho"), l.trecho);
        o.insert(QStringLiteral("minimo"), l.minimo);
        o.insert(QStringLiteral("maximo"), l.maximo);
        o.insert(QStringLiteral("passos"), l.passos);
        o.insert(QStringLiteral("log"), l.logaritmica);
        o.insert(QStringLiteral("original"), QString::fromStdString(l.original));
        lista.append(o);
    }
    return lista;
}

// All or nothing: the first bad row empties the list, even if earlier rows were good. Just an
// undefined value counts as "no parameters"; a JSON null is refused as not being a list.
bool leParametrosJson(const QJsonValue& valor, std::vector<LinhaParametro>& linhas,
                      std::string& erro) {
    linhas.clear();
    if (valor.isUndefined()) return true;
    auto recusa = [&](const std::string& motivo) {
        linhas.clear();
        erro = "os parâmetros guardados com o projeto foram ignorados: " + motivo;
        return false;
    };
    if (!valor.isArray()) return recusa("não são uma lista");
    const QJsonArray lista = valor.toArray();
    for (qsizetype i = 0; i < lista.size(); ++i) {
        const std::string qual = "linha " + std::to_string(i + 1);
        if (!lista[i].isObject()) return recusa(qual + " não é um objeto");
        const QJsonObject o = lista[i].toObject();
        LinhaParametro l;
        const QJsonValue nome = o.value(QStringLiteral("nome"));
        if (!nome.isString() || nome.toString().trimmed().isEmpty())
            return recusa(qual + " sem nome");
        l.nome = nome.toString().trimmed().toStdString();
        const QJsonValue trecho = o.value(QStringLiteral("trecho"));
        if (!trecho.isUndefined()) {
            // The number is checked as a double before toInt, which would turn a fraction or an
            // oversized number into its default.
            if (!trecho.isDouble() || trecho.toDouble() != std::floor(trecho.toDouble()) ||
                trecho.toDouble() < 1 || trecho.toDouble() > Condicoes::kMaxTrechos)
                return recusa(qual + ": trecho inválido");
            l.trecho = trecho.toInt();
            l.trechoDado = true;
        }
        const QJsonValue minimo = o.value(QStringLiteral("minimo"));
        const QJsonValue maximo = o.value(QStringLiteral("maximo"));
        const QJsonValue passos = o.value(QStringLiteral("passos"));
        if (!minimo.isDouble() || !maximo.isDouble() || !passos.isDouble() ||
            passos.toDouble() != std::floor(passos.toDouble()))
            return recusa(qual + ": faixa inválida");
        l.minimo = minimo.toDouble();
        l.maximo = maximo.toDouble();
        // A whole count out of range becomes 0 so that faixaValida refuses it below with the
        // message naming the row; 200000 steps takes this path, while 2.5 was already refused
        // above.
        l.passos =
            passos.toDouble() >= 1 && passos.toDouble() <= kMaxPassosParametro ? passos.toInt() : 0;
        const QJsonValue log = o.value(QStringLiteral("log"));
        if (!log.isUndefined() && !log.isBool()) return recusa(qual + ": \"log\" inválido");
        l.logaritmica = log.toBool(false);
        const QJsonValue original = o.value(QStringLiteral("original"));
        if (!original.isUndefined() && !original.isString())
            return recusa(qual + ": \"original\" inválido");
        l.original = original.toString().toStdString();
        std::string motivo;
        // Runs last because its messages use the row's label, which needs the name and segment
        // filled in.
        if (!faixaValida(l, motivo)) return recusa(motivo);
        linhas.push_back(std::move(l));
    }
    return true;
}

}  // namespace kiru
