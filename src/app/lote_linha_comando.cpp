/*
 * Carries out the jobs that need batch options: joining summaries, checking the step, one run with
 * changed settings, or a numbered batch written to a folder. loteLinhaDeComando fills Opcoes,
 * loads the project into a BaseLote and writes the --set values into it, so whatever runs later
 * starts from them. Sweeps, samples or a runs file are gathered in one Variacao, which PlanoLote
 * reads through a function giving the values of run n, counted from 1. Ctrl+C reaches the running
 * batch through a global flag, and the previous signal handler is put back afterwards.
 */
#include "app/lote_linha_comando.h"

#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>

#include "comum/nucleos.h"
#include "engine/amostragem.h"
#include "engine/lote.h"
#include "engine/numero.h"
#include "engine/verifica_passo.h"
#include "project/ajustes.h"
#include "project/ajustes_projeto.h"
#include "project/arquivo_projeto.h"
#include "project/lote_projeto.h"
#include "results/arquivo_resultados.h"

namespace kiru {

const char* const kAjudaLote =
    "  kiru-sim PROJETO.PRJ [--set [TRECHO:]NOME=VALOR ...] [-o ARQUIVO.dat]\n"
    "      Uma simulação com os ajustes dados: NOME de um bloco constante (NOME = número)\n"
    "      recebe VALOR na equação; senão a célula da coluna NOME (uma variável, \"Fim\"\n"
    "      ou \"Intervalo\") no trecho TRECHO (1 se omitido) recebe VALOR como digitado.\n"
    "  kiru-sim PROJETO.PRJ --out-dir PASTA [--set ...] [VARIAÇÃO] [-j N] [--shard K/N]\n"
    "           [--summary-only]\n"
    "      Um lote de execuções numeradas de 1: PASTA/run-000001.dat ... (salvo com\n"
    "      --summary-only) e PASTA/summary.csv (summary.K-of-N.csv com --shard K/N).\n"
    "      VARIAÇÃO é uma destas:\n"
    "        --sweep [TRECHO:]NOME=DE:ATE:QUANTIDADE[:log]   (repetível: grade, o último\n"
    "        --sweep [TRECHO:]NOME=V1,V2,V3                   varia mais depressa)\n"
    "        --sample [TRECHO:]NOME=uniform:A:B | normal:MEDIA:DP | lognormal:MU:SIGMA |\n"
    "                 triangular:A:MODA:B   (repetível) com --runs N [--seed S] [--lhs]\n"
    "        --runs-file ARQUIVO.csv   (uma execução por linha; o cabeçalho dá os nomes)\n"
    "      -j N: execuções em paralelo (padrão: os núcleos disponíveis).\n"
    "      Saída 0 sem falhas; 1 se alguma execução falhou; 2 em uso errado; 130 se\n"
    "      interrompido (Ctrl+C): as execuções terminadas ficam no resumo.\n"
    "  kiru-sim --merge PASTA\n"
    "      Junta os summary.K-of-N.csv da pasta em summary.csv.\n"
    "  kiru-sim --check-step PROJETO.PRJ [--set ...] [--tol REL]\n"
    "      Simula com o intervalo de cada trecho, a metade e a quarta parte dele e compara\n"
    "      as colunas de resultados nos x comuns (tolerância relativa padrão 1E-6).\n";

namespace {

// Global because a signal handler gets nothing but the signal number; the batch sees it through
// the pointer in OpcoesLote.
std::atomic<bool> gInterrompido{false};

// The first Ctrl+C stops the batch cleanly; a second one ends the program at once.
extern "C" void aoInterromper(int) {
    gInterrompido.store(true);
    std::signal(SIGINT, SIG_DFL);
}

void escreveErro(std::FILE* erros, const std::string& texto) {
    std::fprintf(erros, "kiru-sim: %s\n", texto.c_str());
}

int usoErrado(std::FILE* erros, const std::string& motivo) {
    escreveErro(erros, motivo);
    return 2;
}

// Accepts digits alone, without sign or spaces. Eighteen digits reach at most 999999999999999999,
// which fits a long long, so stoll cannot throw. On failure v keeps its value.
bool leInteiro(const std::string& t, long long& v) {
    if (t.empty() || t.size() > 18) return false;
    if (!std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    v = std::stoll(t);
    return true;
}

struct Opcoes {
    std::string projeto;
    std::vector<std::string> ajustes, varreduras, amostras;
    // -1 means that --runs was not given; the parser accepts nothing below 1, so the two cannot be
    // confused.
    long long execucoes = -1;
    uint64_t semente = 1;
    bool hipercubo = false;
    std::string arquivoExecucoes;
    std::string pasta;
    bool soResumo = false;
    // 0 means that -j was not given. The number of cores is filled in just before the batch
    // starts, so a single run can still tell that -j was typed and refuse it.
    int tarefas = 0;
    int parte = 1, partes = 1;
    std::string destino;
    bool comDestino = false;
    std::string juntar;
    bool verificaPasso = false;
    double tolerancia = 1e-6;
    std::optional<Metodo> metodo;  // in place of the one beside the project
};

// Reads the options; an empty text, or the reason of a wrong command line.
std::string leOpcoes(const std::vector<std::string>& a, Opcoes& o) {
    for (size_t i = 0; i < a.size(); ++i) {
        const std::string& x = a[i];
        // Takes the next argument whatever it looks like, a leading '-' included, and moves i so
        // that the loop goes on after it. At the end of the list it returns false and leaves v
        // alone.
        auto valor = [&](std::string& v) -> bool {
            if (i + 1 >= a.size()) return false;
            v = a[++i];
            return true;
        };
        std::string v;
        if (x == "--set" || x == "--sweep" || x == "--sample") {
            if (!valor(v)) return "falta o valor de " + x;
            (x == "--set" ? o.ajustes : x == "--sweep" ? o.varreduras : o.amostras).push_back(v);
        } else if (x == "--runs") {
            if (!valor(v) || !leInteiro(v, o.execucoes) || o.execucoes < 1)
                return "--runs pede um número inteiro de execuções, 1 ou mais";
        } else if (x == "--seed") {
            long long s = 0;
            if (!valor(v) || !leInteiro(v, s)) return "--seed pede um número inteiro não negativo";
            o.semente = static_cast<uint64_t>(s);
        } else if (x == "--lhs") {
            o.hipercubo = true;
        } else if (x == "--runs-file") {
            if (!valor(o.arquivoExecucoes)) return "falta o arquivo de --runs-file";
        } else if (x == "--out-dir") {
            if (!valor(o.pasta) || o.pasta.empty()) return "falta a pasta de --out-dir";
        } else if (x == "--summary-only") {
            o.soResumo = true;
        } else if (x == "-j" || (x.starts_with("-j") && x.size() > 2)) {
            // "-j 8" and "-j8" both end with "8" in v and share the checks below; the limit of
            // 4096 also keeps the cast to int exact.
            long long n = 0;
            if (x == "-j") {
                if (!valor(v)) return "falta o número de -j";
            } else {
                v = x.substr(2);
            }
            if (!leInteiro(v, n) || n < 1 || n > 4096) return "-j pede um número de 1 a 4096";
            o.tarefas = static_cast<int>(n);
        } else if (x == "--shard") {
            // A missing value and a missing slash both become npos, so one message covers them.
            // "3/8" gives k = 3 and n = 8; the limit on n, and k being no larger, let both fit an
            // int.
            const size_t barra = valor(v) ? v.find('/') : std::string::npos;
            long long k = 0, n = 0;
            if (barra == std::string::npos || !leInteiro(v.substr(0, barra), k) ||
                !leInteiro(v.substr(barra + 1), n) || n < 1 || k < 1 || k > n || n > 1000000)
                return "--shard pede K/N com 1 <= K <= N";
            o.parte = static_cast<int>(k);
            o.partes = static_cast<int>(n);
        } else if (x == "-o") {
            if (!valor(o.destino) || o.destino.empty() || o.comDestino) return "uso errado de -o";
            o.comDestino = true;
        } else if (x == "--merge") {
            if (!valor(o.juntar) || o.juntar.empty()) return "falta a pasta de --merge";
        } else if (x == "--check-step") {
            // The project is the value of this option, so it counts as the project of the command
            // line: one given earlier is refused here, and one given later falls to the last
            // branch as unexpected.
            o.verificaPasso = true;
            if (!valor(v) || v.empty()) return "falta o projeto de --check-step";
            if (!o.projeto.empty()) return "mais de um projeto na linha de comando";
            o.projeto = v;
        } else if (x == "--metodo") {
            // The order of the tests matters: a method already set is refused before the
            // assignment could replace it, and the assignment itself then fails on an unknown
            // name.
            if (!valor(v) || o.metodo || !(o.metodo = metodoDoNome(v)))
                return "--metodo pede classico ou sistema, uma vez";
        } else if (x == "--tol") {
            // Written as !(x > 0) rather than x <= 0 so that a NaN is refused as well.
            if (!valor(v) || !leTextoNumerico(v, o.tolerancia) || !(o.tolerancia > 0))
                return "--tol pede um número maior que 0";
        } else if (!x.empty() && x[0] != '-' && o.projeto.empty()) {
            o.projeto = x;
        } else {
            return "argumento inesperado: " + x;
        }
    }
    return {};
}

// The varied settings' values: one list per sweep (the grid), samples, or a runs file.
struct Variacao {
    // rotulos[j] and alvos[j] describe one setting, and position j in a run's values belongs to
    // it, so the three kinds of values below must keep the order in which the names were resolved.
    // The caller allows one kind at a time.
    std::vector<std::string> rotulos;
    std::vector<AlvoAjuste> alvos;
    std::vector<std::vector<std::string>> listas;  // sweeps
    std::vector<double> amostras;                  // samples, run after run
    std::vector<std::vector<std::string>> linhas;  // runs file, run after run
    // 1 is both the batch without variation and the neutral start for multiplying the sweep sizes.
    long long total = 1;
};

// A failure shows in `erro` alone, which is not cleared on success, so the caller must come in
// with it empty.
std::string texto15(double v, std::string& erro) {
    try {
        return numeroParaTexto(v);
    } catch (const FalhaAritmetica&) {
        erro = "um valor calculado não é finito";
        return {};
    }
}

// Adds the label and the target together, and only after both steps succeeded, so the two lists
// stay the same length.
bool resolveLocal(const RegraAjustes& regra, std::string_view texto, Variacao& var,
                  std::string& erro) {
    LocalAjuste local;
    AlvoAjuste alvo;
    if (!leLocalAjuste(texto, local, erro) || !regra.resolve(local, alvo, erro)) return false;
    var.rotulos.push_back(local.rotulo);
    var.alvos.push_back(alvo);
    return true;
}

bool leVarredura(const RegraAjustes& regra, const std::string& texto, Variacao& var,
                 std::string& erro) {
    const size_t igual = texto.find('=');
    if (igual == std::string::npos) {
        erro = "\"" + texto + "\": falta \"=\" ([TRECHO:]NOME=DE:ATE:QUANTIDADE ou NOME=V1,V2)";
        return false;
    }
    if (!resolveLocal(regra, std::string_view(texto).substr(0, igual), var, erro)) return false;
    const std::string resto = texto.substr(igual + 1);
    std::vector<std::string> lista;
    // The colon of an optional TRECHO: stands before the '=' and is already gone, so a colon here
    // marks the range form.
    if (resto.find(':') != std::string::npos) {
        // Starts with one empty piece so that back() is valid from the first character. "0:10:5"
        // gives three pieces; "1:100:3:log" gives four, the last one choosing the geometric form.
        std::vector<std::string> p(1);
        for (char c : resto) {
            if (c == ':')
                p.emplace_back();
            else
                p.back().push_back(c);
        }
        const bool geometrica = p.size() == 4 && p[3] == "log";
        double de = 0, ate = 0;
        long long n = 0;
        if ((p.size() != 3 && !geometrica) || !leTextoNumerico(p[0], de) ||
            !leTextoNumerico(p[1], ate)) {
            erro = "\"" + texto + "\": a varredura é DE:ATE:QUANTIDADE ou DE:ATE:QUANTIDADE:log";
            return false;
        }
        if (!leInteiro(p[2], n) || n < 1) {
            erro = "\"" + texto + "\": a quantidade deve ser um número inteiro, 1 ou mais";
            return false;
        }
        // Checked before the values are built, since each one is kept in memory as a text.
        if (n > 100'000'000) {
            erro = "\"" + texto + "\": quantidade grande demais";
            return false;
        }
        // Geometric steps multiply by a constant ratio, which can neither start from zero nor
        // reach it.
        if (geometrica && (de <= 0 || ate <= 0)) {
            erro = "\"" + texto + "\": uma varredura log pede as duas pontas maiores que 0";
            return false;
        }
        for (double v :
             geometrica ? varreduraGeometrica(de, ate, n) : varreduraLinear(de, ate, n)) {
            // Calculated values become text so that they reach the settings in the same form as
            // the ones typed in a comma list.
            lista.push_back(texto15(v, erro));
            if (!erro.empty()) return false;
        }
    } else {
        std::string atual;
        // Goes one position past the end so that the last item is closed like the others: in
        // "1,2,3" items end at i = 1, 3 and 5, the last being the end of the text.
        for (size_t i = 0; i <= resto.size(); ++i) {
            if (i == resto.size() || resto[i] == ',') {
                if (!RegraAjustes::preparaValor(atual, erro)) {
                    erro = "\"" + texto + "\": " + erro;
                    return false;
                }
                lista.push_back(atual);
                atual.clear();
            } else {
                atual += resto[i];
            }
        }
    }
    var.listas.push_back(std::move(lista));
    return true;
}

bool leArquivoExecucoes(const RegraAjustes& regra, const std::string& caminho, Variacao& var,
                        std::string& erro) {
    QFile f(QString::fromLocal8Bit(caminho.c_str()));
    if (!f.open(QIODevice::ReadOnly)) {
        erro = "não foi possível abrir " + caminho + ": " + f.errorString().toStdString();
        return false;
    }
    QByteArray bytes = f.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);  // a UTF-8 mark from a spreadsheet
    const QList<QByteArray> linhas = bytes.split('\n');
    std::vector<std::string> campos;
    size_t esperados = 0;
    for (qsizetype n = 0; n < linhas.size(); ++n) {
        std::string linha = linhas[n].toStdString();
        // Splitting at '\n' leaves the '\r' of a Windows line end in place, where it would become
        // part of the last field.
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        const std::string onde = caminho + ", linha " + std::to_string(n + 1) + ": ";
        // A file ending in a line break yields one empty piece at the end, which is passed over.
        // An empty line elsewhere is refused, with its number. An empty file also stops here and
        // is reported below for its missing header.
        if (linha.empty()) {
            if (n + 1 == linhas.size()) break;
            erro = onde + "linha vazia";
            return false;
        }
        if (!camposCsv(linha, campos)) {
            erro = onde + "aspas sem fim";
            return false;
        }
        if (n == 0) {
            for (const std::string& nome : campos)
                if (!resolveLocal(regra, nome, var, erro)) {
                    erro = onde + erro;
                    return false;
                }
            esperados = campos.size();
            continue;
        }
        // Equal field counts are what keeps each value paired with its target when the run is
        // made.
        if (campos.size() != esperados) {
            erro = onde + std::to_string(campos.size()) + " campos, o cabeçalho tem " +
                   std::to_string(esperados);
            return false;
        }
        for (std::string& c : campos)
            if (!RegraAjustes::preparaValor(c, erro)) {
                erro = onde + erro;
                return false;
            }
        var.linhas.push_back(campos);
    }
    if (esperados == 0) {
        erro = caminho + ": falta o cabeçalho com os nomes";
        return false;
    }
    // A file with just the header is accepted and gives a total of 0.
    var.total = static_cast<long long>(var.linhas.size());
    return true;
}

// Progress on a terminal: runs done of all, the rate, the time left.
class Progresso {
public:
    // Without a terminal, for instance with stderr sent to a file, ativo_ stays false and no
    // progress is written.
    explicit Progresso(std::FILE* erros)
        : erros_(erros), ativo_(isatty(fileno(erros)) != 0), inicio_(Relogio::now()) {}
    void informa(long long feitas, long long total) {
        if (!ativo_) return;
        const auto agora = Relogio::now();
        // At most one update per 200 ms, except the last one, which passes so that the line ends
        // showing the full count.
        if (feitas < total && agora - ultimo_ < std::chrono::milliseconds(200)) return;
        ultimo_ = agora;
        // With 50 of 200 runs done after 10 s the rate is 5 per second and the 150 left take 30 s.
        // The two tests for zero avoid a division by zero at the start.
        const double s = std::chrono::duration<double>(agora - inicio_).count();
        const double taxa = s > 0 ? static_cast<double>(feitas) / s : 0;
        const double faltam = taxa > 0 ? static_cast<double>(total - feitas) / taxa : 0;
        // The '\r' rewrites the same line, and the spaces at the end cover what a longer earlier
        // text left behind.
        std::fprintf(erros_, "\r%lld/%lld execuções, %.1f/s, faltam %.0f s   ", feitas, total, taxa,
                     faltam);
        std::fflush(erros_);
        escreveu_ = true;
    }
    // Ends the rewritten line, so that messages after it start on a line of their own; nothing is
    // added if no progress was shown.
    ~Progresso() {
        if (escreveu_) std::fputc('\n', erros_);
    }

private:
    using Relogio = std::chrono::steady_clock;
    std::FILE* erros_;
    bool ativo_;
    Relogio::time_point inicio_, ultimo_{};
    bool escreveu_ = false;
};

// False is returned just when the file cannot be opened. Problems in its contents or in the
// settings beside it become warnings, and the batch goes on with what was read.
bool leProjetoDoArquivo(const std::string& caminho, Projeto& p, std::FILE* erros) {
    QFile arquivo(QString::fromLocal8Bit(caminho.c_str()));
    if (!arquivo.open(QIODevice::ReadOnly)) {
        escreveErro(erros, "não foi possível abrir " + caminho + ": " +
                               arquivo.errorString().toStdString());
        return false;
    }
    const QByteArray bytes = arquivo.readAll();
    p.novo();
    const ResultadoArquivo lido = leProjeto(p, QByteArrayView(bytes), nullptr);
    if (!lido) escreveErro(erros, "aviso: " + lido.motivo.toStdString());
    // Every run of the batch takes the method kept beside the project.
    const ResultadoArquivo ajustes = leAjustesProjeto(p, arquivo.fileName());
    if (!ajustes) escreveErro(erros, "aviso: " + ajustes.motivo.toStdString());
    return true;
}

// One run with the settings, written as a plain run is written.
int execucaoUnica(const BaseLote& base, const Opcoes& o, std::FILE* saida, std::FILE* erros) {
    // The run works on copies, since the base is const and executaSimulacao fills the results
    // table it is given.
    EntradaSimulacao entrada = base.entrada;
    TabelaTexto trechoplan = base.trechoplan;
    TabelaTexto resultplan = base.resultplan;
    const ResultadoSimulacao r = executaSimulacao(entrada, trechoplan, resultplan);
    ResultadoArquivo gravado;
    if (o.comDestino) {
        gravado = gravaResultados(resultplan, QString::fromLocal8Bit(o.destino.c_str()));
    } else {
        std::fflush(saida);
        QFile out;
        gravado = out.open(saida, QIODevice::WriteOnly)
                      ? gravaResultados(resultplan, out)
                      : ResultadoArquivo::falha(out.errorString());
    }
    if (!r.ok()) {
        escreveErro(erros, r.mensagem.empty() ? r.motivo : r.mensagem);
        if (!r.mensagem.empty() && !r.motivo.empty()) escreveErro(erros, r.motivo);
    }
    if (!gravado) {
        escreveErro(erros,
                    "não foi possível gravar os resultados: " + gravado.motivo.toStdString());
        return 2;
    }
    return r.ok() ? 0 : 1;
}

}  // namespace

// Decides whether a command line goes to loteLinhaDeComando, so an option added to leOpcoes must
// be added here too. -o and --metodo are left out on purpose of meaning: the plain simulation
// takes them as well, and alone they do not make a batch.
bool ehOpcaoDeLote(std::string_view a) {
    return a == "--set" || a == "--sweep" || a == "--sample" || a == "--runs" || a == "--seed" ||
           a == "--lhs" || a == "--runs-file" || a == "--out-dir" || a == "--summary-only" ||
           a == "-j" || (a.starts_with("-j") && a.size() > 2) || a == "--shard" || a == "--merge" ||
           a == "--check-step" || a == "--tol";
}

bool temOpcaoDeLote(const std::vector<std::string>& argumentos) {
    return std::any_of(argumentos.begin(), argumentos.end(),
                       [](const std::string& a) { return ehOpcaoDeLote(a); });
}

int loteLinhaDeComando(const std::vector<std::string>& argumentos, std::FILE* saida,
                       std::FILE* erros) {
    Opcoes o;
    if (const std::string e = leOpcoes(argumentos, o); !e.empty()) return usoErrado(erros, e);

    if (!o.juntar.empty()) {
        // Two arguments are exactly the option and its folder, so any further option, even one
        // that leOpcoes accepted, is refused.
        if (!o.projeto.empty() || argumentos.size() != 2)
            return usoErrado(erros, "--merge PASTA não leva outros argumentos");
        std::string erro;
        if (!juntaResumos(QString::fromLocal8Bit(o.juntar.c_str()), erro))
            return usoErrado(erros, erro);
        return 0;
    }
    if (o.projeto.empty()) return usoErrado(erros, "falta o projeto");

    Projeto projeto;
    if (!leProjetoDoArquivo(o.projeto, projeto, erros)) return 2;
    // Has to come before baseDoProjeto, which takes the base from the project as it stands at that
    // moment.
    if (o.metodo) projeto.condicoes().defineMetodo(*o.metodo);
    BaseLote base = baseDoProjeto(projeto);
    const RegraAjustes regra(base);
    std::string erro;

    // Settings for every run go into the base itself.
    for (const std::string& texto : o.ajustes) {
        PedidoAjuste pedido;
        AlvoAjuste alvo;
        if (!lePedidoAjuste(texto, pedido, erro) || !regra.resolve(pedido.local, alvo, erro) ||
            !RegraAjustes::preparaValor(pedido.valor, erro))
            return usoErrado(erros, erro);
        // Applied in the order given, so of two --set for the same target the later one is written
        // last. As the base itself changes, the step check, the single run and the batch all start
        // from it.
        aplicaAjuste(alvo, pedido.valor, base.entrada, base.trechoplan);
    }

    if (o.verificaPasso) {
        if (!o.varreduras.empty() || !o.amostras.empty() || !o.arquivoExecucoes.empty() ||
            !o.pasta.empty() || o.comDestino)
            return usoErrado(erros, "--check-step PROJETO.PRJ aceita só --set e --tol");
        const VerificacaoPasso v = verificaPasso(base, o.tolerancia);
        // The report is written even when the check fails; the reason then follows on `erros`.
        std::fputs(v.relatorio.c_str(), saida);
        if (!v.ok) escreveErro(erros, v.motivo);
        return v.ok ? 0 : 1;
    }

    // Each test counts as 0 or 1, so the sum is the number of kinds of variation asked for,
    // however often each option was repeated.
    const int formas =
        (!o.varreduras.empty()) + (!o.amostras.empty()) + (!o.arquivoExecucoes.empty());
    if (formas > 1)
        return usoErrado(erros, "--sweep, --sample e --runs-file não se combinam num lote");
    if (o.hipercubo && o.amostras.empty()) return usoErrado(erros, "--lhs pede --sample");
    if (o.execucoes >= 1 && o.amostras.empty()) return usoErrado(erros, "--runs pede --sample");

    // Shared because the functions stored in the plan keep a copy of the pointer: the values live
    // as long as the plan without being copied with it.
    auto var = std::make_shared<Variacao>();
    for (const std::string& t : o.varreduras) {
        if (!leVarredura(regra, t, *var, erro)) return usoErrado(erros, erro);
        // Sweeps of 3 and 4 values make 12 runs. The limit is tested after each factor, so the
        // product stays far from overflow: at most 1E9 times a range list of 1E8 values.
        var->total *= static_cast<long long>(var->listas.back().size());
        if (var->total > 1'000'000'000) return usoErrado(erros, "a grade passa de 1E9 execuções");
    }
    if (!o.amostras.empty()) {
        if (o.execucoes < 1) return usoErrado(erros, "--sample pede --runs N");
        std::vector<Distribuicao> ds;
        for (const std::string& t : o.amostras) {
            const size_t igual = t.find('=');
            Distribuicao d;
            if (igual == std::string::npos)
                return usoErrado(erros, "\"" + t + "\": falta \"=\" ([TRECHO:]NOME=DISTRIBUIÇÃO)");
            if (!resolveLocal(regra, std::string_view(t).substr(0, igual), *var, erro))
                return usoErrado(erros, erro);
            if (!leDistribuicao(t.substr(igual + 1), d, erro))
                return usoErrado(erros, "\"" + t + "\": " + erro);
            ds.push_back(d);
        }
        // Checked before drawing, because the samples of all runs are held in memory at once.
        if (o.execucoes > 100'000'000) return usoErrado(erros, "--runs grande demais");
        // Drawn for the whole batch, not for the part of --shard, so run n has the same values
        // whichever shard makes it. The distributions follow the order of var->alvos.
        var->amostras = o.hipercubo ? amostraHipercubo(ds, o.execucoes, o.semente)
                                    : amostraMonteCarlo(ds, o.execucoes, o.semente);
        var->total = o.execucoes;
    }
    if (!o.arquivoExecucoes.empty() && !leArquivoExecucoes(regra, o.arquivoExecucoes, *var, erro))
        return usoErrado(erros, erro);

    if (o.pasta.empty()) {
        if (formas > 0) return usoErrado(erros, "um lote pede --out-dir PASTA");
        if (o.partes > 1 || o.soResumo || o.tarefas > 0)
            return usoErrado(erros, "--shard, --summary-only e -j pedem --out-dir PASTA");
        return execucaoUnica(base, o, saida, erros);
    }
    if (o.comDestino) return usoErrado(erros, "-o não se usa com --out-dir");
    // Left until the options have passed their checks, so a wrong command line does not touch the
    // folder.
    if (!preparaPasta(QString::fromLocal8Bit(o.pasta.c_str()), erro)) return usoErrado(erros, erro);

    PlanoLote plano;
    plano.rotulos = var->rotulos;
    plano.alvos = var->alvos;
    plano.total = var->total;
    const size_t m = var->alvos.size();
    if (!var->listas.empty()) {
        std::vector<size_t> tamanhos;
        for (const auto& l : var->listas) tamanhos.push_back(l.size());
        // Turns the run number into one index per sweep. With lists of 2 and 3 values, run 2 takes
        // the first value of the first list and the second of the other, as the last sweep varies
        // fastest.
        plano.valores = [var, tamanhos](long long n) {
            const std::vector<size_t> i = indicesDaGrade(tamanhos, n);
            std::vector<std::string> v;
            for (size_t j = 0; j < i.size(); ++j) v.push_back(var->listas[j][i[j]]);
            return v;
        };
    } else if (!var->amostras.empty()) {
        // The samples lie run after run, m to a run: with m = 2, run 3 starts at (3 - 1) * 2 = 4
        // and takes elements 4 and 5.
        plano.valores = [var, m](long long n) {
            std::vector<std::string> v;
            for (size_t j = 0; j < m; ++j)
                v.push_back(numeroParaTexto(var->amostras[static_cast<size_t>(n - 1) * m + j]));
            return v;
        };
    } else if (!var->linhas.empty() || !o.arquivoExecucoes.empty()) {
        // Runs count from 1 and the stored lines from 0. The test on the file name brings a file
        // without data lines here as well, where total is 0.
        plano.valores = [var](long long n) { return var->linhas[static_cast<size_t>(n - 1)]; };
    } else {
        // No variation: an empty list matches the empty list of targets, and the single run uses
        // the base as it is.
        plano.valores = [](long long) { return std::vector<std::string>(); };
    }

    OpcoesLote opcoes;
    opcoes.tarefas = o.tarefas > 0 ? o.tarefas : nucleosDisponiveis();
    opcoes.parte = o.parte;
    opcoes.partes = o.partes;
    opcoes.interrompe = &gInterrompido;
    // Cleared before the handler is installed; in the opposite order a Ctrl+C arriving between the
    // two would be lost.
    gInterrompido.store(false);
    const auto anterior = std::signal(SIGINT, aoInterromper);

    ResultadoLotePasta r;
    {
        // The inner block ends the life of progresso as soon as the batch returns, so its line is
        // closed before the messages below.
        Progresso progresso(erros);
        r = executaLoteEmPasta(base, plano, opcoes,
                               {QString::fromLocal8Bit(o.pasta.c_str()), o.soResumo},
                               [&](const std::string&, long long feitas, long long total) {
                                   progresso.informa(feitas, total);
                               });
    }
    // Puts back the earlier handler whether or not aoInterromper has already changed it to the
    // default one.
    std::signal(SIGINT, anterior);

    if (!r.erro.empty()) escreveErro(erros, r.erro);
    // Tested first, so this status outranks those of an interruption and of failed runs.
    if (r.nenhuma) return 2;
    if (r.resumo.falhas > 0)
        escreveErro(erros, std::to_string(r.resumo.falhas) + " execuções falharam (ver " +
                               nomeResumo(o.parte, o.partes).toStdString() + ")");
    // An interruption outranks failed runs, which have been reported above by then. 130 is the
    // shell's usual 128 plus the number of SIGINT, 2.
    if (r.resumo.interrompido) {
        escreveErro(erros, "interrompido");
        return 130;
    }
    return (r.resumo.falhas > 0 || !r.erro.empty()) ? 1 : 0;
}

}  // namespace kiru
