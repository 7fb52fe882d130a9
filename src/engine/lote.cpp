#include "engine/lote.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <mutex>
#include <optional>
#include <thread>

#include "engine/caracteres.h"
#include "engine/compilado.h"
#include "engine/numero.h"

namespace kiru {

namespace {

// A results cell as a number: the cells hold the writer's texts, which from_chars reads
// whatever the locale.
std::optional<double> valorDaCelula(std::string_view t) {
    double v = 0;
    const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole cell must be read: empty text, or "12abc" with its leftover letters, gives no
    // value.
    if (erro != std::errc() || fim != t.data() + t.size()) return std::nullopt;
    return v;
}

// The comma depends on the line being non-empty, so the first field of a row must have text; an
// empty one would vanish and shift the rest.
void acrescentaCampo(std::string& linha, std::string_view texto) {
    if (!linha.empty()) linha += ',';
    linha += campoCsv(texto);
}

// Last, smallest and largest value of each result column, from row 1 on.
void acrescentaEstatisticas(std::string& linha, const TabelaTexto& resultplan, size_t colunas) {
    const int ultima = resultplan.linhas() - 1;
    for (size_t c = 1; c <= colunas; ++c) {
        const int coluna = static_cast<int>(c);
        std::string t;
        double vMenor = 0, vMaior = 0;
        int menor = -1, maior = -1;  // the first rows with them: their texts are the fields
        int palpite = 0;
        // The kept values read in place where they all compare as they are.
        const bool lidos = resultplan.extremosDaColuna(coluna, 1, ultima, menor, maior);
        for (int r = 1; r <= ultima && !lidos; ++r) {
            double v;
            if (!resultplan.valorParaComparar(r, coluna, v, palpite)) {
                t.clear();
                resultplan.acrescentaCelula(r, coluna, t);
                const std::optional<double> lido = valorDaCelula(t);
                if (!lido) continue;
                v = *lido;
            }
            if (menor < 0 || v < vMenor) vMenor = v, menor = r;
            if (maior < 0 || v > vMaior) vMaior = v, maior = r;
        }
        acrescentaCampo(linha, ultima >= 1 ? resultplan.celula(ultima, coluna) : std::string());
        acrescentaCampo(linha, menor < 0 ? std::string() : resultplan.celula(menor, coluna));
        acrescentaCampo(linha, maior < 0 ? std::string() : resultplan.celula(maior, coluna));
    }
}

// About how many steps a run of the base takes, from its segment table as it stands (a
// setting may change it: only the choice of lanes reads it).
double passosDaBase(const BaseLote& base) {
    // Unreadable input gives 0, which is under the threshold for lanes, so the runs then go one by
    // one.
    double trechos = 0, passos = 0;
    if (!leTextoNumerico(caracteres::aparaEspacosETabs(base.entrada.treTexto), trechos)) return 0;
    for (int r = 1; r <= trechos && r < base.trechoplan.linhas(); ++r) {
        double inicio = 0, fim = 0, h = 0;
        if (!leTextoNumerico(caracteres::aparaEspacosETabs(base.trechoplan.celula(r, 1)), inicio) ||
            !leTextoNumerico(caracteres::aparaEspacosETabs(base.trechoplan.celula(r, 2)), fim) ||
            !leTextoNumerico(caracteres::aparaEspacosETabs(base.trechoplan.celula(r, 3)), h) ||
            h == 0)
            break;
        // A segment from 0 to 10 with h = 0.1 adds 100 steps. The absolute value counts a
        // descending segment as well.
        passos += std::fabs((fim - inicio) / h);
    }
    return passos;
}

// A batch's threads allocate and free the same tables and programs run after run (eight
// runs' at a time in the lanes): the memory freed at the top of the heap goes back to the
// system at once by default (beyond 128 KB), and every next run takes it again page by page
// (8 % of the Lorenz sweep in the lanes). The thresholds the allocator's own adjustment
// reaches after a large block is freed (32 MB to map a block apart, twice that kept free at
// the top), set once for the process: the batch's memory stays for the next runs.
void guardaMemoriaEntreExecucoes() {
#if defined(__GLIBC__)
    static std::once_flag feito;
    std::call_once(feito, [] {
        constexpr int kMapeado = 32 << 20;
        mallopt(M_MMAP_THRESHOLD, kMapeado);
        mallopt(M_TRIM_THRESHOLD, 2 * kMapeado);
    });
#endif
}

}  // namespace

// Accepts an optional sign, digits with at most one point, and an optional exponent. ".5", "5."
// and "1e-3" pass; "", ".", "1e" and " 1" do not, nor do "inf" and "nan".
bool ehTextoNumerico(std::string_view t) {
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    int digitos = 0;
    auto digito = [&] { return i < t.size() && t[i] >= '0' && t[i] <= '9'; };
    while (digito()) ++i, ++digitos;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (digito()) ++i, ++digitos;
    }
    // Digits on both sides of the point count together, so one on either side is enough.
    if (digitos == 0) return false;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        int expoente = 0;
        while (digito()) ++i, ++expoente;
        if (expoente == 0) return false;
    }
    return i == t.size();
}

// The form is checked before the conversion, and a failed or non-finite conversion also gives
// false. v may already have been overwritten in the non-finite case, so callers must use it only
// on true.
bool leTextoNumerico(std::string_view t, double& v) {
    if (!ehTextoNumerico(t)) return false;
    try {
        v = textoParaNumero(t);
    } catch (const FalhaAritmetica&) {
        return false;
    }
    return std::isfinite(v);
}

// For blocks, what follows the first '=' is replaced: "y=2*x" with the value "3" becomes "y=3".
// Slots outside the list and equations without '=' are passed over.
void aplicaAjuste(const AlvoAjuste& alvo, std::string_view valor, EntradaSimulacao& entrada,
                  TabelaTexto& trechoplan) {
    if (alvo.tipo == AlvoAjuste::Tipo::Bloco) {
        for (int slot : alvo.blocos) {
            if (slot < 1 || slot > static_cast<int>(entrada.blocos.size())) continue;
            std::string& equacao = entrada.blocos[slot - 1].equacao;
            const size_t igual = equacao.find('=');
            if (igual == std::string::npos) continue;
            equacao.resize(igual + 1);
            equacao += valor;
        }
        return;
    }
    trechoplan.defineCelula(alvo.linha, alvo.coluna, valor);
    // Typing an end shows it at once as the next segment's start.
    if (alvo.coluna == 2 && alvo.linha + 1 < trechoplan.linhas())
        trechoplan.defineCelula(alvo.linha + 1, 1, valor);
}

// Text with a comma, quote or line break is wrapped in quotes and its own quotes doubled: a"b
// becomes "a""b". Other text goes out unchanged.
std::string campoCsv(std::string_view texto) {
    if (texto.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(texto);
    std::string r = "\"";
    for (char c : texto) {
        if (c == '"') r += '"';
        r += c;
    }
    r += '"';
    return r;
}

// Returns false when a quote is still open at the end, as when a line break inside a quoted field
// has split the record. An empty line gives one empty field, and "a,,b" gives three.
bool camposCsv(std::string_view linha, std::vector<std::string>& campos) {
    campos.assign(1, {});
    bool aspas = false;
    for (size_t i = 0; i < linha.size(); ++i) {
        const char c = linha[i];
        if (aspas) {
            // The doubled quote must be tested before the closing one, or "" inside a field would
            // end it.
            if (c == '"' && i + 1 < linha.size() && linha[i + 1] == '"') {
                campos.back() += '"';
                ++i;
            } else if (c == '"') {
                aspas = false;
            } else {
                campos.back() += c;
            }
        } else if (c == '"') {
            aspas = true;
        } else if (c == ',') {
            campos.emplace_back();
        } else {
            campos.back() += c;
        }
    }
    return !aspas;
}

// The order here must match the one in executaLote: number, settings, state, reason, then last,
// smallest and largest for each column.
std::string cabecalhoResumo(const std::vector<std::string>& rotulos,
                            const std::vector<std::string>& colunas) {
    std::string linha;
    acrescentaCampo(linha, "execução");
    for (const std::string& r : rotulos) acrescentaCampo(linha, r);
    acrescentaCampo(linha, "estado");
    acrescentaCampo(linha, "motivo");
    for (const std::string& c : colunas) {
        acrescentaCampo(linha, c + " final");
        acrescentaCampo(linha, c + " mínimo");
        acrescentaCampo(linha, c + " máximo");
    }
    return linha + "\r\n";
}

// Column 0 is left out. The count is compared as a double, so 2.5 gives two columns, and text that
// cannot be converted gives none.
std::vector<std::string> colunasDoResumo(const EntradaSimulacao& entrada,
                                         const TabelaTexto& resultplan) {
    std::vector<std::string> colunas;
    double k = 0;
    try {
        k = textoParaNumero(entrada.variTexto);
    } catch (const FalhaAritmetica&) {
        return colunas;
    }
    for (int c = 1; c <= k && c <= kMaxColunasResultado && c < resultplan.colunas(); ++c) {
        const std::string cabecalho = resultplan.celula(0, c);
        std::string_view titulo = cabecalho;
        const size_t marca = titulo.find("<G>");
        if (marca != std::string_view::npos) titulo = titulo.substr(0, marca);
        colunas.emplace_back(caracteres::aparaEspacosETabs(titulo));
    }
    return colunas;
}

std::string nomeArquivoExecucao(long long numero) {
    // The longest long long takes 20 characters, which with the 8 fixed ones and the terminator
    // fits in 40. Numbers above six digits simply make a longer name.
    char nome[40];
    std::snprintf(nome, sizeof nome, "run-%06lld.dat", numero);
    return nome;
}

// Each value is computed from its index, so rounding errors do not build up along the sweep: 0 to
// 10 in 5 gives 0, 2.5, 5, 7.5, 10. A single value is returned early because the divisor would be
// 0.
std::vector<double> varreduraLinear(double de, double ate, long long quantidade) {
    std::vector<double> v;
    if (quantidade < 1) return v;
    v.reserve(static_cast<size_t>(quantidade));
    if (quantidade == 1) return {de};
    for (long long i = 1; i <= quantidade; ++i)
        v.push_back(de +
                    static_cast<double>(i - 1) * (ate - de) / static_cast<double>(quantidade - 1));
    return v;
}

// Neighbouring values keep a constant ratio: 1 to 100 in 3 gives 1, 10, 100. de must not be 0 and
// ate must share its sign, since pow of a negative ratio with a fractional exponent is NaN.
std::vector<double> varreduraGeometrica(double de, double ate, long long quantidade) {
    std::vector<double> v;
    if (quantidade < 1) return v;
    v.reserve(static_cast<size_t>(quantidade));
    if (quantidade == 1) return {de};
    for (long long i = 1; i <= quantidade; ++i)
        v.push_back(de * std::pow(ate / de, static_cast<double>(i - 1) /
                                                static_cast<double>(quantidade - 1)));
    return v;
}

// Reads the run number, from 1, as digits in mixed bases, the last list changing fastest. Sizes
// {2, 3} and run 5 leave 4: 4 % 3 = 1, then 1 % 2 = 1, so {1, 1}. An empty list counts as size 1,
// which avoids a division by zero.
std::vector<size_t> indicesDaGrade(const std::vector<size_t>& tamanhos, long long numero) {
    std::vector<size_t> indices(tamanhos.size(), 0);
    unsigned long long resto = static_cast<unsigned long long>(numero - 1);
    for (size_t j = tamanhos.size(); j-- > 0;) {
        const size_t n = std::max<size_t>(1, tamanhos[j]);
        indices[j] = static_cast<size_t>(resto % n);
        resto /= n;
    }
    return indices;
}

ResumoLote executaLote(const BaseLote& base, const PlanoLote& plano, const OpcoesLote& opcoes,
                       const GravaExecucaoLote& grava, const RecebeLinhaLote& recebe) {
    const long long partes = std::max(1, opcoes.partes);
    const long long parte = std::clamp<long long>(opcoes.parte, 1, partes);
    // Runs parte, parte + partes, ... of 1..total: this part's k-th run is parte + k·partes.
    const long long minhas = plano.total >= parte ? (plano.total - parte) / partes + 1 : 0;
    const std::vector<std::string> colunas = colunasDoResumo(base.entrada, base.resultplan);
    guardaMemoriaEntreExecucoes();

    std::atomic<long long> proxima{0};
    std::mutex trava;
    std::map<long long, std::string> prontas;  // rows that came before their turn
    long long aEntregar = 0;
    ResumoLote resumo;

    auto interrompido = [&] {
        return opcoes.interrompe != nullptr && opcoes.interrompe->load(std::memory_order_relaxed);
    };
    const ProgressoSimulacao vigia = [&](long long, long long) { return !interrompido(); };

    // A run's row, once it has ended: its table written, its summary row kept for its turn.
    auto conclui = [&](long long k, long long numero, const std::vector<std::string>& valores,
                       const TabelaTexto& resultplan, const ResultadoSimulacao& r) {
        std::string estado = r.ok()                                           ? "ok"
                             : r.estado == ResultadoSimulacao::Estado::Falhou ? "falhou"
                                                                              : "cancelada";
        std::string motivo = r.motivo;
        if (r.estado != ResultadoSimulacao::Estado::Cancelada && grava) {
            std::string erro;
            try {
                erro = grava(numero, resultplan);
            } catch (const std::exception& e) {
                erro = e.what();
            }
            if (!erro.empty()) {
                estado = "falhou";
                motivo = motivo.empty() ? erro : motivo + "; " + erro;
            }
        }

        std::string linha = std::to_string(numero);
        for (const std::string& v : valores) acrescentaCampo(linha, v);
        acrescentaCampo(linha, estado);
        acrescentaCampo(linha, motivo);
        if (estado == "ok")
            acrescentaEstatisticas(linha, resultplan, colunas.size());
        else
            for (size_t c = 0; c < colunas.size() * 3; ++c) linha += ',';
        linha += "\r\n";

        std::lock_guard<std::mutex> g(trava);
        if (estado == "ok")
            ++resumo.concluidas;
        else if (estado == "falhou")
            ++resumo.falhas;
        else
            ++resumo.canceladas;
        prontas.emplace(k, std::move(linha));
        for (auto i = prontas.begin(); i != prontas.end() && i->first == aEntregar;
             i = prontas.erase(i)) {
            ++aEntregar;
            if (recebe) recebe(i->second, aEntregar, minhas);
        }
    };

    const long long tarefas = std::clamp<long long>(opcoes.tarefas, 1, std::max(1LL, minhas));
    // Where the processor has the vector lanes, kFaixas runs at a time step side by side
    // (the last ones, fewer, one by one): every run's results are what it gives alone. Runs
    // of a few steps gain nothing from it (setting them up side by side costs more), and the
    // tables of long ones are left one per thread, as their memory was. A batch of three runs
    // a thread or fewer goes one by one: a group takes about as long as three runs alone, and
    // its runs would leave other threads idle.
    const double passos = passosDaBase(base);
    const double celulas = passos * std::max(1, base.resultplan.colunas());
    const long long porVez = opcoes.faixas && detalhe::processadorTemFaixas() && passos >= 200 &&
                                     celulas <= 250000 && minhas > 3 * tarefas
                                 ? kFaixas
                                 : 1;
    auto trabalha = [&] {
        ProgramasGuardados programas;  // this thread's runs, one after another
        for (;;) {
            if (interrompido()) return;
            const long long k0 = proxima.fetch_add(porVez);
            if (k0 >= minhas) return;
            const long long n = std::min(porVez, minhas - k0);
            std::vector<std::vector<std::string>> valores(static_cast<size_t>(n));
            std::vector<EntradaSimulacao> entradas(static_cast<size_t>(n), base.entrada);
            std::vector<TabelaTexto> trechoplans(static_cast<size_t>(n), base.trechoplan);
            std::vector<TabelaTexto> resultplans(static_cast<size_t>(n), base.resultplan);
            std::vector<const EntradaSimulacao*> pe;
            std::vector<TabelaTexto*> pt, pr;
            for (long long j = 0; j < n; ++j) {
                const size_t u = static_cast<size_t>(j);
                valores[u] = plano.valores(parte + (k0 + j) * partes);
                for (size_t i = 0; i < plano.alvos.size() && i < valores[u].size(); ++i)
                    aplicaAjuste(plano.alvos[i], valores[u][i], entradas[u], trechoplans[u]);
                entradas[u].programas = &programas;
                pe.push_back(&entradas[u]);
                pt.push_back(&trechoplans[u]);
                pr.push_back(&resultplans[u]);
            }
            const ProgressoSimulacao progresso =
                opcoes.interrompe != nullptr ? vigia : ProgressoSimulacao();
            const std::vector<ResultadoSimulacao> r = n == kFaixas
                                                          ? executaSimulacoes(pe, pt, pr, progresso)
                                                          : std::vector<ResultadoSimulacao>{};
            for (long long j = 0; j < n; ++j) {
                const size_t u = static_cast<size_t>(j);
                conclui(k0 + j, parte + (k0 + j) * partes, valores[u], resultplans[u],
                        n == kFaixas ? r[u]
                                     : executaSimulacao(entradas[u], trechoplans[u], resultplans[u],
                                                        progresso));
            }
        }
    };

    if (tarefas == 1) {
        trabalha();
    } else {
        std::vector<std::thread> fios;
        for (long long t = 0; t < tarefas; ++t) fios.emplace_back(trabalha);
        for (std::thread& f : fios) f.join();
    }
    resumo.interrompido = interrompido() && (aEntregar < minhas || resumo.canceladas > 0);
    return resumo;
}

}  // namespace kiru
