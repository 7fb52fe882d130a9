/*
 * Plans a batch of runs from what was typed, runs it while keeping rows and result tables in
 * memory, and reads curves and measures back from them. montaPlano checks the names and their
 * values and leaves a function giving the texts for run n; executaLoteJanela passes that plan to
 * the batch engine and gathers its output into vectors that share one index per run.
 * curvaDaExecucao and medidaDaExecucao then look a run up by that index. projetoComAjustes stands
 * apart: it writes one set of values into a copy of a project file.
 */
#include "explore/lote_janela.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/amostragem.h"
#include "engine/numero.h"
#include "project/ajustes.h"
#include "project/arquivo_projeto.h"
#include "project/projeto.h"

namespace kiru {

namespace {

// Accepts digits alone, so a sign, space or point fails and v stays untouched. The limit of 18
// digits keeps stoll from overflowing, as a long long holds any 18-digit number.
bool leInteiro(const std::string& t, long long& v) {
    if (t.empty() || t.size() > 18) return false;
    if (!std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    v = std::stoll(t);
    return true;
}

// Appends the texts one name takes in a sweep. A typed list wins over the range fields, which are
// then not even checked. After a failure lista may hold part of the values.
bool valoresDaVarredura(const NomeLote& nome, std::vector<std::string>& lista, std::string& erro) {
    const std::string onde = "\"" + nome.local + "\": ";
    if (!nome.lista.empty()) {
        std::string atual;
        // Goes one step past the end so that the last item is also closed. The comma always
        // separates: "1,5" is the two values 1 and 5, and "1,,2" hands an empty text to
        // preparaValor.
        for (size_t i = 0; i <= nome.lista.size(); ++i) {
            if (i == nome.lista.size() || nome.lista[i] == ',') {
                if (!RegraAjustes::preparaValor(atual, erro)) {
                    erro = onde + erro;
                    return false;
                }
                lista.push_back(atual);
                atual.clear();
            } else {
                atual += nome.lista[i];
            }
        }
        return true;
    }
    double de = 0, ate = 0;
    long long n = 0;
    if (!leTextoNumerico(nome.de, de) || !leTextoNumerico(nome.ate, ate)) {
        erro = onde + "\"De\" e \"Até\" pedem números";
        return false;
    }
    if (!leInteiro(nome.quantidade, n) || n < 1) {
        erro = onde + "a quantidade deve ser um número inteiro, 1 ou mais";
        return false;
    }
    // Checked before the sequence is built, so a mistyped count cannot ask for a huge allocation.
    if (n > 100'000'000) {
        erro = onde + "quantidade grande demais";
        return false;
    }
    if (nome.geometrica && (de <= 0 || ate <= 0)) {
        erro = onde + "uma varredura log pede as duas pontas maiores que 0";
        return false;
    }
    for (double v :
         nome.geometrica ? varreduraGeometrica(de, ate, n) : varreduraLinear(de, ate, n)) {
        try {
            lista.push_back(numeroParaTexto(v));
        } catch (const FalhaAritmetica&) {
            erro = onde + "um valor calculado não é finito";
            return false;
        }
    }
    return true;
}

// The whole cell must be a number with a decimal point, whatever the locale; an empty cell,
// trailing text or a value out of double's range gives nullopt.
std::optional<double> numeroDaCelula(std::string_view t) {
    double v = 0;
    const auto [fim, e] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (e != std::errc() || fim != t.data() + t.size()) return std::nullopt;
    return v;
}

}  // namespace

// Fills plano from the request. Labels, targets and the texts given by plano.valores all follow
// the order of pedido.nomes, which is what pairs a value with its target. On false, plano may be
// partly filled and must not be run.
bool montaPlano(const BaseLote& base, const PedidoLote& pedido, PlanoLote& plano,
                std::string& erro) {
    plano = {};
    if (pedido.nomes.empty()) {
        erro = "escolha um nome para variar";
        return false;
    }
    const RegraAjustes regra(base);
    for (const NomeLote& nome : pedido.nomes) {
        LocalAjuste local;
        AlvoAjuste alvo;
        if (!leLocalAjuste(nome.local, local, erro) || !regra.resolve(local, alvo, erro))
            return false;
        plano.rotulos.push_back(local.rotulo);
        plano.alvos.push_back(alvo);
    }

    if (pedido.forma == PedidoLote::Forma::Varredura) {
        // Shared ownership lets plano.valores, and copies of it, use the lists after this function
        // has returned.
        auto listas = std::make_shared<std::vector<std::vector<std::string>>>();
        plano.total = 1;
        for (const NomeLote& nome : pedido.nomes) {
            listas->emplace_back();
            if (!valoresDaVarredura(nome, listas->back(), erro)) return false;
            plano.total *= static_cast<long long>(listas->back().size());
            // Tested after each factor rather than at the end: the total is at most 1E9 before a
            // multiplication and a range asks for at most 1E8 values, so the product stays within
            // long long. For example, 100000 by 20000 values gives 2E9 and is refused.
            if (plano.total > 1'000'000'000) {
                erro = "a grade passa de 1E9 execuções";
                return false;
            }
        }
        std::vector<size_t> tamanhos;
        for (const auto& l : *listas) tamanhos.push_back(l.size());
        plano.valores = [listas, tamanhos](long long n) {
            const std::vector<size_t> i = indicesDaGrade(tamanhos, n);
            std::vector<std::string> v;
            for (size_t j = 0; j < i.size(); ++j) v.push_back((*listas)[j][i[j]]);
            return v;
        };
        return true;
    }

    long long execucoes = 0, semente = 0;
    if (!leInteiro(pedido.execucoes, execucoes) || execucoes < 1) {
        erro = "o número de execuções deve ser um inteiro, 1 ou mais";
        return false;
    }
    if (execucoes > 100'000'000) {
        erro = "número de execuções grande demais";
        return false;
    }
    if (!leInteiro(pedido.semente, semente)) {
        erro = "a semente deve ser um número inteiro não negativo";
        return false;
    }
    std::vector<Distribuicao> ds;
    for (const NomeLote& nome : pedido.nomes) {
        Distribuicao d;
        if (!leDistribuicao(nome.distribuicao, d, erro)) {
            erro = "\"" + nome.local + "\": " + erro;
            return false;
        }
        ds.push_back(d);
    }
    // Every sample is drawn here, once, so the function below only reads and a run's values do not
    // depend on the order in which runs are asked for.
    auto amostras = std::make_shared<std::vector<double>>(
        pedido.forma == PedidoLote::Forma::Hipercubo
            ? amostraHipercubo(ds, execucoes, static_cast<uint64_t>(semente))
            : amostraMonteCarlo(ds, execucoes, static_cast<uint64_t>(semente)));
    const size_t m = ds.size();
    plano.total = execucoes;
    // Samples lie run after run, m to a run, and n counts from 1. With three names, run 2 starts
    // at index (2 - 1) * 3 = 3.
    plano.valores = [amostras, m](long long n) {
        std::vector<std::string> v;
        for (size_t j = 0; j < m; ++j)
            v.push_back(numeroParaTexto((*amostras)[static_cast<size_t>(n - 1) * m + j]));
        return v;
    };
    return true;
}

QByteArray ResultadoLote::resumoCsv() const {
    QByteArray bytes = QByteArray::fromStdString(cabecalho);
    for (const std::string& l : linhas) bytes += QByteArray::fromStdString(l);
    return bytes;
}

// Tables arrive through grava, possibly from several threads and in any order, and wait in prontas
// until the row with the same run number comes. Each row adds one entry to linhas, numeros,
// valores, campos and tabelas, so these must keep growing together.
ResultadoLote executaLoteJanela(const BaseLote& base, const PlanoLote& plano, int tarefas,
                                const std::atomic<bool>* interrompe,
                                const std::function<void(long long, long long)>& progresso) {
    ResultadoLote r;
    r.rotulos = plano.rotulos;
    r.colunas = colunasDoResumo(base.entrada, base.resultplan);
    r.cabecalho = cabecalhoResumo(r.rotulos, r.colunas);
    r.total = plano.total;

    std::mutex trava;
    std::map<long long, TabelaTexto> prontas;  // tables of runs whose rows have not come yet
    std::atomic<size_t> guardados{0};

    const GravaExecucaoLote grava = [&](long long numero, const TabelaTexto& resultplan) {
        size_t bytes = 0;
        for (int l = 0; l < resultplan.linhas(); ++l)
            bytes += resultplan.celulasUnidas(l).size() + 16;
        // fetch_add returns the sum before this table, hence the second addition. A refused table
        // stays counted, so after the first refusal no later table is kept; its run still gets a
        // row.
        if (guardados.fetch_add(bytes) + bytes > kMaxBytesTabelas) return std::string();
        // Copied before taking the lock, so other threads wait only for the insertion.
        TabelaTexto copia = resultplan;
        std::lock_guard<std::mutex> g(trava);
        prontas.emplace(numero, std::move(copia));
        return std::string();
    };

    OpcoesLote opcoes;
    opcoes.tarefas = std::max(1, tarefas);
    opcoes.interrompe = interrompe;
    // Index of the status field, after the run's number and its values. With two names it is 3,
    // and fields 1 and 2 are the values.
    const size_t estado = 1 + r.rotulos.size();
    r.resumo =
        executaLote(base, plano, opcoes, grava,
                    [&](const std::string& linha, long long feitas, long long total) {
                        // One part of one: the k-th row in order is run k.
                        const long long numero = feitas;
                        r.linhas.push_back(linha);
                        r.numeros.push_back(numero);
                        std::string_view sem(linha);
                        while (!sem.empty() && (sem.back() == '\n' || sem.back() == '\r'))
                            sem.remove_suffix(1);
                        std::vector<std::string> campos;
                        camposCsv(sem, campos);
                        r.valores.emplace_back(
                            campos.begin() + 1,
                            campos.begin() + static_cast<long>(std::min(estado, campos.size())));
                        TabelaTexto tabela;
                        {
                            std::lock_guard<std::mutex> g(trava);
                            const auto i = prontas.find(numero);
                            if (i != prontas.end()) {
                                // Only a completed run keeps its table. Otherwise an empty one is
                                // stored, which holds the index in step and makes the readers
                                // below return no data.
                                if (estado < campos.size() && campos[estado] == "ok")
                                    tabela = std::move(i->second);
                                // Erased whatever the status, so tables of failed runs do not pile
                                // up in memory.
                                prontas.erase(i);
                            }
                        }
                        // Moved only now, because the status was still read from campos above.
                        r.campos.push_back(std::move(campos));
                        r.tabelas.push_back(std::move(tabela));
                        if (progresso) progresso(feitas, total);
                    });
    return r;
}

// coluna counts result columns from 0, while column 0 of the table is x, hence the + 1. An index
// past the end or an empty table leaves both vectors empty.
void curvaDaExecucao(const ResultadoLote& r, size_t linha, int coluna, std::vector<double>& x,
                     std::vector<double>& y) {
    x.clear();
    y.clear();
    if (linha >= r.tabelas.size()) return;
    const TabelaTexto& t = r.tabelas[linha];
    x.reserve(static_cast<size_t>(std::max(0, t.linhas() - 1)));
    y.reserve(x.capacity());
    for (int l = 1; l < t.linhas(); ++l) {
        const std::optional<double> a = numeroDaCelula(t.celula(l, 0));
        const std::optional<double> b = numeroDaCelula(t.celula(l, coluna + 1));
        // Drops the whole point when either cell is not a number, so x and y keep equal lengths.
        if (!a || !b) continue;
        x.push_back(*a);
        y.push_back(*b);
    }
}

// Returns NaN whenever the value cannot be had: index out of range, table not kept, or a cell that
// is not a number. Measures other than EmX come from the summary row, so they work even for runs
// whose table was dropped.
double medidaDaExecucao(const ResultadoLote& r, size_t linha, int coluna, MedidaLote medida,
                        double x) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (linha >= r.campos.size() || coluna < 0 || coluna >= static_cast<int>(r.colunas.size()))
        return nan;
    // The enum's numeric value selects one of the three fields, so its order must match the
    // summary's. With two names, coluna 1 and a measure of value 0, the index is 1 + 2 + 2 + 3 + 0
    // = 8.
    if (medida != MedidaLote::EmX) {
        // After the run's number, its values, "estado" and "motivo": three per column.
        const size_t i = 1 + r.rotulos.size() + 2 + 3 * static_cast<size_t>(coluna) +
                         static_cast<size_t>(medida);
        const std::vector<std::string>& campos = r.campos[linha];
        if (i >= campos.size()) return nan;
        return numeroDaCelula(campos[i]).value_or(nan);
    }
    if (linha >= r.tabelas.size()) return nan;
    const TabelaTexto& t = r.tabelas[linha];
    auto xDa = [&](int l) { return numeroDaCelula(t.celula(l, 0)).value_or(nan); };
    if (t.linhas() < 2) return nan;
    // The first row at or past x, then the nearer of it and the one before.
    int baixo = 1, alto = t.linhas() - 1;
    // Needs x ascending down the table. If x lies beyond the last row, the search ends on that
    // row.
    while (baixo < alto) {
        const int meio = baixo + (alto - baixo) / 2;
        if (xDa(meio) < x)
            baixo = meio + 1;
        else
            alto = meio;
    }
    int escolhida = baixo;
    // With x at 0, 0.5 and 1 in rows 1 to 3, asking for 0.6 stops at row 3, then row 2 wins
    // because 0.1 <= 0.4. A tie, such as 0.75, takes the earlier row.
    if (baixo > 1 && std::fabs(xDa(baixo - 1) - x) <= std::fabs(xDa(baixo) - x))
        escolhida = baixo - 1;
    return numeroDaCelula(t.celula(escolhida, coluna + 1)).value_or(nan);
}

// Loads the bytes into a project of its own, applies the values there and writes it out again, so
// no open project changes. Targets and values pair by index, and any surplus in the longer list is
// ignored.
bool projetoComAjustes(const QByteArray& bytes, const std::vector<AlvoAjuste>& alvos,
                       const std::vector<std::string>& valores, QByteArray& saida,
                       std::string& erro) {
    Projeto p;
    p.novo();
    const ResultadoArquivo lido = leProjeto(p, QByteArrayView(bytes), nullptr);
    if (!lido) {
        erro = lido.motivo.toStdString();
        return false;
    }
    // The cells are addressed as the run lays the columns out.
    EntradaSimulacao entrada = p.entradaSimulacao();
    const AnaliseFluxograma a =
        analisaFluxograma(entrada.blocos, entrada.ligacoes, entrada.vitexto);
    if (a.ok) p.condicoes().ajustaColunas(a.listaVariaveis);
    // Taken after the columns are laid out. The adjustments go to this copy and to entrada, and
    // the steps below carry them into the project.
    TabelaTexto trechoplan = p.condicoes().trechoplan();
    for (size_t i = 0; i < alvos.size() && i < valores.size(); ++i)
        aplicaAjuste(alvos[i], valores[i], entrada, trechoplan);

    Fluxograma& f = p.fluxograma();
    struct Copia {
        BlocoSlot bloco;
        std::string equacao;
    };
    // Everything is copied before esvazia wipes the flowchart. Slots count from 1 and
    // entrada.blocos from 0; the equation comes from entrada because that is where adjustments
    // were made.
    std::vector<Copia> blocos;
    for (int i = 1; i <= f.numBlocos(); ++i)
        blocos.push_back({f.bloco(i), entrada.blocos[static_cast<size_t>(i - 1)].equacao});
    std::vector<LigacaoSlot> ligacoes;
    for (int j = 1; j <= f.numLigacoes(); ++j) ligacoes.push_back(f.ligacao(j));
    f.esvazia();
    // Blocks return in their old order, hidden ones included, and before the links, so the slot
    // numbers held in de and para still point to the same blocks.
    for (const Copia& c : blocos)
        f.restauraBloco(c.bloco.visivel, c.bloco.top, c.bloco.left, c.bloco.nome, c.equacao);
    for (const LigacaoSlot& l : ligacoes) f.restauraLigacao(l.visivel, l.de, l.para);
    if (f.numBlocos() > 0) f.defineBlocoAtual(1);

    Condicoes& cond = p.condicoes();
    // Row 0 is left alone, and only cells whose text differs go through defineCelula, so untouched
    // conditions stay exactly as read.
    for (int l = 1; l < trechoplan.linhas(); ++l)
        for (int c = 0; c < trechoplan.colunas(); ++c)
            if (trechoplan.celula(l, c) != cond.trechoplan().celula(l, c))
                cond.defineCelula(l, c, std::string(trechoplan.celula(l, c)));

    const ResultadoArquivo gravado = gravaProjeto(p, saida);
    if (!gravado) {
        erro = gravado.motivo.toStdString();
        return false;
    }
    return true;
}

}  // namespace kiru
