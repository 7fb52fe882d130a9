#include "engine/simulacao.h"

#include <algorithm>
#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>
#include <optional>
#include <string_view>
#if __has_include(<unistd.h>)
#include <unistd.h>
#endif

#include "engine/avaliador.h"
#include "engine/caracteres.h"
#include "engine/compilado.h"
#include "engine/metodo_sistema.h"
#include "engine/numero.h"
#include "engine/numero_rapido.h"
#include "engine/passo_compilado.h"
#include "engine/passo_faixas.h"

namespace kiru {

struct ProgramasGuardados::Dados {
    struct Programa {
        std::string preparada;
        std::vector<int> candidatos;
        bool compilado = false;
        ExpressaoCompilada compilada;
    };
    std::vector<std::string> nomes;  // the variable list the programs were made for
    std::map<std::string, Programa, std::less<>> porEquacao;
    // A sweep of a constant block meets a new equation at every run: past this many the
    // oldest runs' are let go (all of them; the next run keeps its own again).
    static constexpr size_t kMaximo = 256;
};

ProgramasGuardados::ProgramasGuardados() : dados_(std::make_unique<Dados>()) {}
ProgramasGuardados::~ProgramasGuardados() = default;

namespace {

using caracteres::aparaEspacosETabs;

bool vazioOuBrancos(std::string_view t) {
    return aparaEspacosETabs(t).empty();
}

// A text quoted in a reason, a long one shortened.
std::string entreAspas(std::string_view t) {
    return "\"" + caracteres::resumeTexto(t) + "\"";
}

// Whole numbers as the messages show them.
std::string inteiro(long long n) {
    return std::to_string(n);
}

// Round half to even, as every count of the run is rounded.
double arredondaPar(double v) {
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(v);
    std::fesetround(modo);
    return r;
}

// The whole text (blanks anywhere ignored) is a number in the reader's form: a run of signs,
// digits with at most one point, an optional exponent with its own digits.
bool ehNumeroCompleto(std::string_view t) {
    std::string s;
    for (char c : t)
        if (!caracteres::ehEspacoTabOuLinha(c)) s.push_back(c);
    size_t i = 0;
    while (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    int digitos = 0;
    while (i < s.size() && caracteres::ehDigito(s[i])) ++i, ++digitos;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && caracteres::ehDigito(s[i])) ++i, ++digitos;
    }
    if (digitos == 0) return false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        int expoente = 0;
        while (i < s.size() && caracteres::ehDigito(s[i])) ++i, ++expoente;
        if (expoente == 0) return false;
    }
    return i == s.size();
}

// A run's failure: the message the user sees and the reason that points at the data.
struct FalhaSimulacao {
    std::string motivo;
    LocalFalha local;
};

[[noreturn]] void falha(std::string motivo, LocalFalha local = {}) {
    throw FalhaSimulacao{std::move(motivo), local};
}

LocalFalha noBloco(int slot) {
    return {slot, LocalFalha::Tabela::Nenhuma, 0, 0};
}
LocalFalha naCelula(LocalFalha::Tabela tabela, int linha, int coluna) {
    return {0, tabela, linha, coluna};
}

std::string descricaoBloco(int slot, const std::string& equacao) {
    return "bloco " + inteiro(slot) + " (equação " + entreAspas(equacao) + ")";
}

// What the run keeps of one block of the order.
struct BlocoPreparado {
    int slot = 0;
    SaidaBloco::Tipo tipo = SaidaBloco::Tipo::Algebrico;
    int saida = 0;          // index of its output in the variable list
    std::string preparada;  // the prepared expression
    const std::string* equacao = nullptr;
    bool estado = false;           // its own output is marked as its state variable
    std::vector<int> candidatos;   // the variables whose names can occur in its text
    ExpressaoCompilada compilada;  // when valid, used instead of the text path
    ContextoCompilado contexto;    // what evaluating `compilada` keeps
    std::string envoltorio;        // the text path's differential wrapper, for `hEnvoltorio`
    float hEnvoltorio = 0.0f;
};

// KIRU_AVALIADOR=texto forces the text path (to compare both paths on whole projects).
bool avaliadorTextoPedido() {
    const char* v = std::getenv("KIRU_AVALIADOR");
    return v != nullptr && std::string_view(v) == "texto";
}

class Execucao {
public:
    Execucao(const EntradaSimulacao& entrada, TabelaTexto& trechoplan, TabelaTexto& resultplan,
             const ProgressoSimulacao& progresso)
        : entrada_(entrada),
          trechoplan_(trechoplan),
          resultplan_(resultplan),
          progresso_(progresso) {}

    ResultadoSimulacao executa();

private:
    friend class GrupoFaixas;
    // A segment's steps as its cells give them.
    struct Trecho {
        float h = 0;
        long long R = 0;          // rows before the segment
        long long diferenca = 0;  // its steps
    };
    // executa in parts, for runs side by side (GrupoFaixas). Each part may throw what
    // executa turns into a failure (protege).
    bool comeca(ResultadoSimulacao& resultado);  // false: cancelled at once
    void preparaTrecho(long long s, Trecho& t);
    // Steps de..t.diferenca of segment s; false when the run was cancelled.
    bool passosDoTrecho(long long s, const Trecho& t, long long de);
    // Segments de.. to the end, then the closing report; false when cancelled (`resultado`
    // then says so).
    bool continua(long long de, ResultadoSimulacao& resultado);
    template <class F>
    static bool protege(ResultadoSimulacao& resultado, F&& f);
    static void cancelada(ResultadoSimulacao& resultado, long long s);
    void analisa();
    void mapeiaColunas();
    long long leQuantidadeTrechos();
    long long estimaPassos(long long trechos) const;
    // Inlined into the step loop, as it was when it had one caller.
    [[gnu::always_inline]] inline void avaliaBloco(BlocoPreparado& bloco, float h, long long trecho,
                                                   long long passo);
    // One evaluation within a step of the coupled scheme, a fault told as avaliaBloco tells it.
    double calculaNoPasso(BlocoPreparado& bloco, float h, long long trecho, long long passo);
    [[noreturn]] void falhaNoBloco(const BlocoPreparado& bloco, long long trecho, long long passo,
                                   const FalhaAritmetica& f);
    double calcula(BlocoPreparado& bloco, float h);
    void comecaRastreio(const BlocoPreparado& bloco);
    double calculaRastreado(BlocoPreparado& bloco, float h);
    std::string substituiVariaveis(std::string t, BlocoPreparado& bloco);
    // The order's blocks for a step program, those not marked in `comum` (when given)
    // without their compiled program.
    std::vector<BlocoDoPasso> blocosDoPasso(const std::vector<char>* comum = nullptr);
    // Column 0 gets x by the 7-digit writer, or "0" for row 1.
    void escreveLinha(int linha, std::optional<float> x);
    bool informaProgresso();

    const EntradaSimulacao& entrada_;
    TabelaTexto& trechoplan_;
    TabelaTexto& resultplan_;
    const ProgressoSimulacao& progresso_;

    std::vector<std::string> nomes_;
    std::vector<double> valores_;
    NomesExecucao nomesExecucao_;
    MemoriaArredondamento memoria_;
    std::vector<double> linha_;          // the values of the row being written
    std::vector<int> colunaVariavel_;    // result column c at c-1: variable index
    std::vector<int> variavelDaColuna_;  // segment column 4+n at n: variable index
    std::vector<BlocoPreparado> ordem_;
    PassoSistema sistema_;
    // The classic step in one program, made at the first step that takes it (a run stepped
    // in the lanes never does).
    PassoCompilado passo_;
    bool temPasso_ = false;
    int K_ = 0;
    float x_ = 0.0f;
    bool rastreando_ = false;  // the block being evaluated is the one the trace follows

    long long trechos_ = 0;
    long long feitos_ = 0;
    long long total_ = 0;
    long long proximoAviso_ = 0;
    long long passosEntreAvisos_ = 1;
};

ResultadoSimulacao Execucao::executa() {
    ResultadoSimulacao resultado;
    protege(resultado, [&] {
        if (comeca(resultado)) continua(1, resultado);
    });
    return resultado;
}

bool Execucao::comeca(ResultadoSimulacao& resultado) {
    analisa();
    mapeiaColunas();
    x_ = 0.0f;
    resultplan_.defineLinhas(2);
    trechos_ = leQuantidadeTrechos();
    if (progresso_) {
        total_ = estimaPassos(trechos_);
        // About two thousand block evaluations between two calls.
        passosEntreAvisos_ = std::max<long long>(1, 2000 / std::max<size_t>(1, ordem_.size()));
        proximoAviso_ = passosEntreAvisos_;
        if (!progresso_(0, total_)) {
            resultado.estado = ResultadoSimulacao::Estado::Cancelada;
            resultado.motivo = "a simulação foi interrompida";
            return false;
        }
    }
    return true;
}

bool Execucao::continua(long long de, ResultadoSimulacao& resultado) {
    for (long long s = de; s <= trechos_; ++s) {
        Trecho t;
        preparaTrecho(s, t);
        if (!passosDoTrecho(s, t, 1)) {
            cancelada(resultado, s);
            return false;
        }
    }
    if (progresso_) progresso_(feitos_, total_);
    return true;
}

void Execucao::cancelada(ResultadoSimulacao& resultado, long long s) {
    resultado.estado = ResultadoSimulacao::Estado::Cancelada;
    resultado.motivo = "a simulação foi interrompida no trecho " + inteiro(s);
}

// Runs f; a failure it throws becomes the run's failure. False when f threw.
template <class F>
bool Execucao::protege(ResultadoSimulacao& resultado, F&& f) {
    try {
        f();
        return true;
    } catch (const FalhaSimulacao& f) {
        resultado.estado = ResultadoSimulacao::Estado::Falhou;
        resultado.mensagem = kMensagemFalhaSimulacao;
        resultado.motivo = f.motivo;
        resultado.local = f.local;
    } catch (const std::bad_alloc&) {
        resultado.estado = ResultadoSimulacao::Estado::Falhou;
        resultado.mensagem = kMensagemFalhaSimulacao;
        resultado.motivo = "falta memória para a tabela de resultados";
    } catch (const std::exception& e) {
        resultado.estado = ResultadoSimulacao::Estado::Falhou;
        resultado.mensagem = kMensagemFalhaSimulacao;
        resultado.motivo = std::string("falha inesperada: ") + e.what();
    }
    return false;
}

void Execucao::analisa() {
    AnaliseFluxograma analise =
        analisaFluxograma(entrada_.blocos, entrada_.ligacoes, entrada_.vitexto);
    if (!analise.ok) falha(analise.motivo, noBloco(analise.blocoFalha));
    ajustaColunas(trechoplan_, analise.listaVariaveis);

    nomes_ = std::move(analise.listaVariaveis);
    valores_.assign(nomes_.size(), 0.0);
    if (nomes_[0].empty()) falha("o nome da variável independente está vazio");

    nomesExecucao_ = nomesDaExecucao(nomes_);
    memoria_ = MemoriaArredondamento(nomes_.size());
    const bool compila = !entrada_.avaliadorTexto && !avaliadorTextoPedido();

    variavelDaColuna_.clear();
    for (size_t k = 1; k < nomes_.size(); ++k)
        if (nomes_[k].find('\'') == std::string::npos)
            variavelDaColuna_.push_back(static_cast<int>(k));

    ProgramasGuardados::Dados* guardados =
        entrada_.programas ? &entrada_.programas->dados() : nullptr;
    if (guardados && guardados->nomes != nomes_) {
        guardados->porEquacao.clear();
        guardados->nomes = nomes_;
    }

    ordem_.clear();
    for (int slot : analise.ordemBlocos) {
        const std::string& equacao = entrada_.blocos[slot - 1].equacao;
        BlocoPreparado b;
        b.slot = slot;
        b.equacao = &equacao;
        SaidaBloco saida = saidaDoBloco(equacao);
        if (saida.nome.empty())
            falha(descricaoBloco(slot, equacao) + ": a equação não tem nome de saída",
                  noBloco(slot));
        b.tipo = saida.tipo;
        b.saida =
            static_cast<int>(std::find(nomes_.begin(), nomes_.end(), saida.nome) - nomes_.begin());
        // What the substitution looks for is settled once per run; the compiled program is
        // made once too (or taken from an earlier run's, made from the same equation over the
        // same variables).
        ProgramasGuardados::Dados::Programa daqui;
        ProgramasGuardados::Dados::Programa* programa = &daqui;
        bool novo = true;
        if (guardados) {
            const auto achado = guardados->porEquacao.find(equacao);
            novo = achado == guardados->porEquacao.end();
            if (novo && guardados->porEquacao.size() >= ProgramasGuardados::Dados::kMaximo)
                guardados->porEquacao.clear();
            programa = novo ? &guardados->porEquacao[equacao] : &achado->second;
        }
        if (novo) {
            programa->preparada = preparaExpressao(divideEquacao(equacao).expressao);
            programa->candidatos = candidatosDoTexto(programa->preparada, nomesExecucao_);
        }
        if (compila && !programa->compilado) {
            programa->compilada = ExpressaoCompilada::compila(programa->preparada,
                                                              b.tipo != SaidaBloco::Tipo::Algebrico,
                                                              nomesExecucao_, b.saida);
            programa->compilado = true;
        }
        // A run's own are moved in; kept ones are copied.
        if (programa == &daqui) {
            b.preparada = std::move(daqui.preparada);
            b.candidatos = std::move(daqui.candidatos);
            b.compilada = std::move(daqui.compilada);
        } else {
            b.preparada = programa->preparada;
            b.candidatos = programa->candidatos;
            if (compila) b.compilada = programa->compilada;
        }
        ordem_.push_back(std::move(b));
    }
    if (entrada_.metodo == Metodo::Sistema) {
        std::vector<SaidaBloco::Tipo> tipos;
        std::vector<int> saidas;
        for (const BlocoPreparado& b : ordem_) {
            tipos.push_back(b.tipo);
            saidas.push_back(b.saida);
        }
        sistema_.prepara(tipos, saidas);
    }
}

std::vector<BlocoDoPasso> Execucao::blocosDoPasso(const std::vector<char>* comum) {
    std::vector<BlocoDoPasso> blocos;
    for (size_t k = 0; k < ordem_.size(); ++k) {
        BlocoPreparado& b = ordem_[k];
        const bool programa = b.compilada.valida() && (!comum || (*comum)[k]);
        blocos.push_back({b.tipo, b.saida, programa ? &b.compilada : nullptr, &b.estado});
    }
    return blocos;
}

void Execucao::mapeiaColunas() {
    double k;
    try {
        k = textoParaNumero(entrada_.variTexto);
    } catch (const FalhaAritmetica& f) {
        falha("a quantidade de variáveis mostradas " + entreAspas(entrada_.variTexto) +
              " não pode ser lida: " + f.what());
    }
    colunaVariavel_.clear();
    for (int c = 1; c <= k; ++c) {
        if (c > kMaxColunasResultado)
            falha("a quantidade de variáveis mostradas " + entreAspas(entrada_.variTexto) +
                  " passa de " + inteiro(kMaxColunasResultado));
        if (c >= resultplan_.colunas())
            falha("a quantidade de variáveis mostradas " + entreAspas(entrada_.variTexto) +
                  " passa das " + inteiro(resultplan_.colunas() - 1) +
                  " colunas da tabela de resultados");
        const std::string cabecalhoTexto = resultplan_.celula(0, c);
        std::string_view titulo = cabecalhoTexto;
        const size_t marca = titulo.find("<G>");
        if (marca != std::string_view::npos) titulo = titulo.substr(0, marca);
        titulo = aparaEspacosETabs(titulo);
        const LocalFalha cabecalho = naCelula(LocalFalha::Tabela::Resultados, 0, c);
        if (titulo.empty())
            falha("coluna " + inteiro(c) + " dos resultados: o título está vazio", cabecalho);
        auto achado = std::find(nomes_.begin(), nomes_.end(), titulo);
        if (achado == nomes_.end())
            falha("coluna " + inteiro(c) + " dos resultados: o título " + entreAspas(titulo) +
                      " não é nome de nenhuma variável",
                  cabecalho);
        colunaVariavel_.push_back(static_cast<int>(achado - nomes_.begin()));
    }
    K_ = static_cast<int>(colunaVariavel_.size());
}

long long Execucao::leQuantidadeTrechos() {
    const std::string_view texto = aparaEspacosETabs(entrada_.treTexto);
    if (!ehNumeroCompleto(texto))
        falha("a quantidade de trechos " + entreAspas(entrada_.treTexto) + " não é um número");
    double n;
    try {
        n = arredondaPar(textoParaNumero(texto));
    } catch (const FalhaAritmetica& f) {
        falha("a quantidade de trechos " + entreAspas(entrada_.treTexto) +
              " não pode ser lida: " + f.what());
    }
    if (n > trechoplan_.linhas() - 1)
        falha("a quantidade de trechos " + entreAspas(entrada_.treTexto) + " passa das " +
              inteiro(std::max(0, trechoplan_.linhas() - 1)) + " linhas da tabela de trechos");
    return n < 1 ? 0 : static_cast<long long>(n);
}

// The steps of the segments as far as their cells can be read, for the progress report only.
long long Execucao::estimaPassos(long long trechos) const {
    long long linhas = 2;
    long long total = 0;
    for (long long s = 1; s <= trechos; ++s) {
        const int r = static_cast<int>(s);
        try {
            if (vazioOuBrancos(trechoplan_.celula(r, 1)) ||
                vazioOuBrancos(trechoplan_.celula(r, 2)) ||
                vazioOuBrancos(trechoplan_.celula(r, 3)))
                break;
            const double inicio = textoParaNumero(trechoplan_.celula(r, 1));
            const double fim = textoParaNumero(trechoplan_.celula(r, 2));
            const float h = static_cast<float>(textoParaNumero(trechoplan_.celula(r, 3)));
            const double passos = (fim - inicio) / static_cast<double>(h);
            if (h == 0.0f || !(passos >= 0) || passos > kMaxLinhasResultado) break;
            const long long novas = static_cast<long long>(arredondaPar(linhas + passos));
            total += novas - linhas;
            linhas = novas;
        } catch (const FalhaAritmetica&) {
            break;
        }
    }
    return total;
}

bool Execucao::informaProgresso() {
    ++feitos_;
    if (!progresso_ || feitos_ < proximoAviso_) return true;
    proximoAviso_ = feitos_ + passosEntreAvisos_;
    return progresso_(feitos_, total_);
}

void Execucao::preparaTrecho(long long s, Trecho& t) {
    const int r = static_cast<int>(s);
    const std::string trecho = "trecho " + inteiro(s);
    auto leCelula = [&](int coluna) -> double {
        const std::string texto = trechoplan_.celula(r, coluna);
        try {
            return textoParaNumero(texto);
        } catch (const FalhaAritmetica& f) {
            falha(trecho + ", coluna " + entreAspas(trechoplan_.celula(0, coluna)) + ": " +
                      entreAspas(texto) + " não pode ser lido: " + f.what(),
                  naCelula(LocalFalha::Tabela::Condicoes, r, coluna));
        }
    };

    for (int coluna = 1; coluna <= 3; ++coluna)
        if (vazioOuBrancos(trechoplan_.celula(r, coluna)))
            falha(trecho + ", coluna " + entreAspas(trechoplan_.celula(0, coluna)) +
                      ": a célula está vazia",
                  naCelula(LocalFalha::Tabela::Condicoes, r, coluna));
    const double inicio = leCelula(1);
    const double fim = leCelula(2);
    const float h = static_cast<float>(leCelula(3));

    for (int coluna = 4; coluna < trechoplan_.colunas(); ++coluna) {
        const size_t n = static_cast<size_t>(coluna - 4);
        if (n >= variavelDaColuna_.size()) break;
        if (!vazioOuBrancos(trechoplan_.celula(r, coluna)))
            valores_[variavelDaColuna_[n]] = leCelula(coluna);
    }

    const LocalFalha intervalo = naCelula(LocalFalha::Tabela::Condicoes, r, 3);
    // The reader takes what a text begins with, so a text that is no number reads 0: the
    // reason names it as typed.
    if (h == 0.0f && !ehNumeroCompleto(trechoplan_.celula(r, 3)))
        falha(trecho + ": o intervalo " + entreAspas(trechoplan_.celula(r, 3)) + " não é um número",
              intervalo);
    if (h == 0.0f) falha(trecho + ": o intervalo é 0", intervalo);
    if (!std::isfinite(h))
        falha(trecho + ": o intervalo " + entreAspas(trechoplan_.celula(r, 3)) + " é grande demais",
              intervalo);
    const double passos = (fim - inicio) / static_cast<double>(h);
    if (std::isnan(passos)) falha(trecho + ": a quantidade de passos não pode ser calculada");
    if (passos < 0)
        falha(trecho + ": o fim " + entreAspas(trechoplan_.celula(r, 2)) +
                  " fica antes do início " + entreAspas(trechoplan_.celula(r, 1)) +
                  " no sentido do intervalo, a quantidade de passos seria negativa",
              naCelula(LocalFalha::Tabela::Condicoes, r, 2));

    if (resultplan_.linhas() == 2) escreveLinha(1, std::nullopt);

    const long long R = resultplan_.linhas();
    const double novas = arredondaPar(static_cast<double>(R) + passos);
    if (novas > kMaxLinhasResultado)
        falha(trecho + ": a tabela de resultados passaria de " + inteiro(kMaxLinhasResultado) +
              " linhas");
    // A system that reports no memory sets no budget.
    const size_t sistema = memoriaDoSistema();
    const size_t limite = entrada_.memoriaResultados > 0 ? entrada_.memoriaResultados
                          : sistema > 0                  ? sistema / 2
                                                         : std::numeric_limits<size_t>::max();
    if (novas * static_cast<double>(TabelaTexto::bytesPorLinhaNumeros(K_)) >
        static_cast<double>(limite))
        falha(trecho + ": a tabela de resultados passaria do limite de " +
              (limite >= (size_t{1} << 20) ? inteiro(static_cast<long long>(limite >> 20)) + " MB"
                                           : inteiro(static_cast<long long>(limite)) + " bytes") +
              " de memória");
    resultplan_.defineLinhas(static_cast<int>(novas));
    t.h = h;
    t.R = R;
    t.diferenca = static_cast<long long>(novas) - R;
}

bool Execucao::passosDoTrecho(long long s, const Trecho& t, long long de) {
    const float h = t.h;
    const long long R = t.R;
    RastreioBloco* const rastreio = entrada_.rastreio;
    for (long long i = de; i <= t.diferenca; ++i) {
        const bool seguida = rastreio && rastreio->linha == R - 1 + i;
        if (seguida) {
            rastreio->feito = true;
            rastreio->trecho = s;
            rastreio->passo = i;
            rastreio->h = numeroParaTexto7(h);
        }
        if (entrada_.metodo == Metodo::Sistema) {
            // The traced block is recorded at each of its evaluations in the step.
            const BlocoPreparado* seguido = nullptr;
            for (const BlocoPreparado& bloco : ordem_)
                if (seguida && !seguido && bloco.slot == rastreio->slot) seguido = &bloco;
            if (seguido) comecaRastreio(*seguido);
            sistema_.avanca(valores_, x_, h, [&](size_t b) {
                rastreando_ = seguido == &ordem_[b];
                const double r = calculaNoPasso(ordem_[b], h, s, i);
                rastreando_ = false;
                return r;
            });
            if (seguido) rastreio->valor = numeroParaTexto(valores_[seguido->saida]);
        } else {
            x_ = x_ + h;
            valores_[0] = static_cast<double>(x_);
            if (!temPasso_ && !seguida) {
                passo_ = PassoCompilado(blocosDoPasso());
                temPasso_ = true;
            }
            if (!seguida && passo_.util()) {
                // The blocks the step program hands back are evaluated here, each its own way.
                for (int b = passo_.executa(valores_.data(), h, memoria_, 0); b >= 0;
                     b = passo_.executa(valores_.data(), h, memoria_, b + 1))
                    avaliaBloco(ordem_[static_cast<size_t>(b)], h, s, i);
            } else {
                for (BlocoPreparado& bloco : ordem_) {
                    rastreando_ = seguida && bloco.slot == rastreio->slot;
                    if (rastreando_) comecaRastreio(bloco);
                    avaliaBloco(bloco, h, s, i);
                    if (rastreando_) rastreio->valor = numeroParaTexto(valores_[bloco.saida]);
                    rastreando_ = false;
                }
            }
        }
        escreveLinha(static_cast<int>(R - 1 + i), x_);
        if (seguida) return false;  // the traced row is written: nothing more is needed
        if (!informaProgresso()) return false;
    }
    return true;
}

void Execucao::escreveLinha(int linha, std::optional<float> x) {
    // The table keeps the numbers and makes their texts when they are read. A value the
    // writers cannot write fails the run here, as writing its text did.
    linha_.resize(colunaVariavel_.size());
    bool finitos = !x || std::isfinite(*x);
    for (size_t c = 0; c < colunaVariavel_.size(); ++c) {
        linha_[c] = valores_[colunaVariavel_[c]];
        finitos = finitos && std::isfinite(linha_[c]);
    }
    if (!finitos) {
        if (x) (void)numeroParaTexto7(*x);
        for (double v : linha_) (void)numeroParaTexto(v);
    }
    resultplan_.defineLinhaNumeros(linha, x.value_or(0.0f), linha_);
}

std::string Execucao::substituiVariaveis(std::string t, BlocoPreparado& bloco) {
    return kiru::substituiVariaveis(std::move(t), nomesExecucao_, bloco.candidatos, valores_,
                                    bloco.saida, bloco.estado);
}

// One evaluation of the block's expression (algebraic) or of its wrapper (differential).
void Execucao::comecaRastreio(const BlocoPreparado& bloco) {
    RastreioBloco& r = *entrada_.rastreio;
    r.valorAnterior = numeroParaTexto(valores_[bloco.saida]);
    r.etapas.clear();
}

// One evaluation on the text path, recorded for the trace.
double Execucao::calculaRastreado(BlocoPreparado& bloco, float h) {
    RastreioBloco& r = *entrada_.rastreio;
    const int n = static_cast<int>(r.etapas.size());
    RastreioBloco::Etapa etapa;
    if (bloco.tipo != SaidaBloco::Tipo::Algebrico) {
        etapa.rotulo = "k" + std::to_string(n + 1);
        if (n > 0 && bloco.estado) etapa.estado = numeroParaTexto(valores_[bloco.saida]);
    }
    const std::string texto =
        bloco.tipo == SaidaBloco::Tipo::Algebrico
            ? substituiVariaveis(bloco.preparada, bloco)
            : substituiVariaveis("(" + numeroParaTexto7(h) + "*" + bloco.preparada + ")", bloco);
    etapa.texto = texto;
    const std::string resultado = calculaExpressao(texto);
    etapa.resultado = resultado;
    r.etapas.push_back(std::move(etapa));
    return textoParaNumero(resultado);
}

double Execucao::calcula(BlocoPreparado& bloco, float h) {
    if (rastreando_) return calculaRastreado(bloco, h);
    double r;
    if (bloco.compilada.valida() &&
        bloco.compilada.avalia(bloco.contexto, valores_, h, r, bloco.estado, &memoria_)) {
        // An algebraic output read by the next blocks is already its 15-digit value.
        if (bloco.tipo == SaidaBloco::Tipo::Algebrico && bloco.compilada.resultadoArredondado() &&
            (r == 0 || std::isnormal(r))) {
            memoria_.entrada[bloco.saida] = r;
            memoria_.saida[bloco.saida] = r == 0 ? 0.0 : r;
        }
        return r;
    }
    // The text path, also when the compiled program sees a possible fault: the text gives
    // the fault with its own words (or the value).
    if (bloco.tipo == SaidaBloco::Tipo::Algebrico)
        return textoParaNumero(calculaExpressao(substituiVariaveis(bloco.preparada, bloco)));
    // h times the derivative: "(" h "*(" expression "))", every EXP of it the exponential
    // as preparaExpressao makes it.
    if (bloco.envoltorio.empty() || bloco.hEnvoltorio != h) {
        bloco.envoltorio = "(" + numeroParaTexto7(h) + "*" + bloco.preparada + ")";
        bloco.hEnvoltorio = h;
    }
    return textoParaNumero(calculaExpressao(substituiVariaveis(bloco.envoltorio, bloco)));
}

void Execucao::avaliaBloco(BlocoPreparado& bloco, float h, long long trecho, long long passo) {
    try {
        double& v = valores_[bloco.saida];
        if (bloco.tipo == SaidaBloco::Tipo::Algebrico) {
            const double r = calcula(bloco, h);
            v = r;
            return;
        }
        const double y0 = v;
        const double k1 = calcula(bloco, h);
        if (bloco.tipo == SaidaBloco::Tipo::RungeKutta4) {
            const double s0 = v;
            if (bloco.estado) v = s0 + k1 / 2;
            const double k2 = calcula(bloco, h);
            if (bloco.estado) v = s0 + k2 / 2;
            const double k3 = calcula(bloco, h);
            if (bloco.estado) v = s0 + k3;
            const double k4 = calcula(bloco, h);
            v = y0 + (k1 + 2 * (k2 + k3) + k4) / 6;
        } else {
            const double s0 = v;
            if (bloco.estado) v = s0 + k1 / 2;
            const double k2 = calcula(bloco, h);
            if (bloco.estado) v = s0 + 2 * k2 - k1;
            const double k3 = calcula(bloco, h);
            v = y0 + (k1 + 4 * k2 + k3) / 6;
        }
    } catch (const FalhaAritmetica& f) {
        falhaNoBloco(bloco, trecho, passo, f);
    }
}

double Execucao::calculaNoPasso(BlocoPreparado& bloco, float h, long long trecho, long long passo) {
    try {
        return calcula(bloco, h);
    } catch (const FalhaAritmetica& f) {
        falhaNoBloco(bloco, trecho, passo, f);
    }
}

void Execucao::falhaNoBloco(const BlocoPreparado& bloco, long long trecho, long long passo,
                            const FalhaAritmetica& f) {
    falha("trecho " + inteiro(trecho) + ", passo " + inteiro(passo) + ", " +
              descricaoBloco(bloco.slot, *bloco.equacao) + ": falha aritmética, " + f.what(),
          noBloco(bloco.slot));
}

// kFaixas runs of the same equations stepped together: a block whose compiled program every
// run shares is evaluated for all of them at once (ExpressaoCompilada::avaliaFaixas), every
// other step of a run is its own Execucao's, in the order one run takes them, so each run
// gives what it gives alone. A run that fails or is cancelled stops there alone; when the
// runs part (their blocks, their segments' steps or their intervals differ) each goes on
// alone from where it is.
class GrupoFaixas {
public:
    GrupoFaixas(Execucao* const (&e)[kFaixas], ResultadoSimulacao* const (&r)[kFaixas]) {
        for (int l = 0; l < kFaixas; ++l) e_[l] = e[l], r_[l] = r[l];
    }

    void executa() {
        // What the side-by-side steps themselves may throw (memory) is every run's failure
        // still going, in the words a run alone gives it.
        try {
            juntasOuSozinhas();
        } catch (...) {
            const std::exception_ptr falha = std::current_exception();
            for (int l = 0; l < kFaixas; ++l)
                if (vivas_[l]) Execucao::protege(*r_[l], [&] { std::rethrow_exception(falha); });
        }
    }

private:
    void juntasOuSozinhas() {
        for (int l = 0; l < kFaixas; ++l) {
            bool segue = false;
            Execucao::protege(*r_[l], [&] { segue = e_[l]->comeca(*r_[l]); });
            vivas_[l] = segue;
        }
        if (!juntas()) return sozinhas(1);
        for (long long s = 1; s <= e_[0]->trechos_; ++s) {
            Execucao::Trecho t[kFaixas];
            for (int l = 0; l < kFaixas; ++l)
                if (vivas_[l] && !Execucao::protege(*r_[l], [&] { e_[l]->preparaTrecho(s, t[l]); }))
                    vivas_[l] = false;
            int primeira = -1;
            bool iguais = true;
            for (int l = 0; l < kFaixas; ++l) {
                if (!vivas_[l]) continue;
                if (primeira < 0) primeira = l;
                const Execucao::Trecho& a = t[primeira];
                iguais =
                    iguais && std::bit_cast<uint32_t>(t[l].h) == std::bit_cast<uint32_t>(a.h) &&
                    t[l].R == t[primeira].R && t[l].diferenca == a.diferenca &&
                    std::bit_cast<uint32_t>(e_[l]->x_) == std::bit_cast<uint32_t>(e_[primeira]->x_);
            }
            if (primeira < 0) return;
            if (!iguais) {
                for (int l = 0; l < kFaixas; ++l)
                    if (vivas_[l]) terminaSozinha(l, s, t[l], 1);
                return;
            }
            for (long long i = 1; i <= t[primeira].diferenca; ++i) {
                if (!passo(s, t[primeira], i)) return;
            }
        }
        for (int l = 0; l < kFaixas; ++l)
            if (vivas_[l] && e_[l]->progresso_) e_[l]->progresso_(e_[l]->feitos_, e_[l]->total_);
    }

    // Whether the runs can go together: the classic method, nothing traced, the same
    // variables, blocks in the same order with the same outputs, the same segments' count.
    bool juntas() {
        for (int l = 0; l < kFaixas; ++l) {
            if (!vivas_[l]) return false;
            const Execucao& a = *e_[0];
            const Execucao& b = *e_[l];
            if (b.entrada_.metodo != Metodo::Classico || b.entrada_.rastreio) return false;
            if (b.nomes_ != a.nomes_ || b.ordem_.size() != a.ordem_.size() ||
                b.trechos_ != a.trechos_)
                return false;
            for (size_t k = 0; k < a.ordem_.size(); ++k)
                if (b.ordem_[k].tipo != a.ordem_[k].tipo || b.ordem_[k].saida != a.ordem_[k].saida)
                    return false;
        }
        const std::vector<BlocoPreparado>& ordem = e_[0]->ordem_;
        compartilhado_.assign(ordem.size(), 0);
        contextos_.resize(ordem.size());
        for (size_t k = 0; k < ordem.size(); ++k) {
            bool todas = true;
            for (int l = 0; l < kFaixas; ++l)
                todas = todas && e_[l]->ordem_[k].compilada.valida() &&
                        e_[l]->ordem_[k].preparada == ordem[k].preparada;
            compartilhado_[k] = todas;
        }
        // The step of every run at once: the blocks whose programs the runs share but for
        // their constants (a swept constant block among them) in the lanes, each lane with
        // its own constants; the others handed back to each run.
        std::vector<std::array<bool*, kFaixas>> estados(ordem.size());
        std::vector<char> emComum(ordem.size());
        for (size_t k = 0; k < ordem.size(); ++k) {
            bool comum = true;
            for (int l = 0; l < kFaixas; ++l) {
                estados[k][static_cast<size_t>(l)] = &e_[l]->ordem_[k].estado;
                comum = comum && e_[l]->ordem_[k].compilada.mesmaFormaQue(ordem[k].compilada);
            }
            emComum[k] = comum;
        }
        std::array<PassoCompilado, kFaixas> passos;
        for (int l = 0; l < kFaixas; ++l)
            passos[static_cast<size_t>(l)] = PassoCompilado(e_[l]->blocosDoPasso(&emComum), false);
        passo_ = PassoFaixas(passos, std::move(estados));
        return true;
    }

    // The runs still going, each alone from segment de on (and then no longer the group's).
    void sozinhas(long long de) {
        for (int l = 0; l < kFaixas; ++l) {
            if (vivas_[l]) Execucao::protege(*r_[l], [&] { e_[l]->continua(de, *r_[l]); });
            vivas_[l] = false;
        }
    }

    // Run l alone from step i of segment s on.
    void terminaSozinha(int l, long long s, const Execucao::Trecho& t, long long i) {
        vivas_[l] = false;
        Execucao::protege(*r_[l], [&] {
            if (!e_[l]->passosDoTrecho(s, t, i))
                Execucao::cancelada(*r_[l], s);
            else
                e_[l]->continua(s + 1, *r_[l]);
        });
    }

    // Step i of segment s in every run still going; false when none is left.
    bool passo(long long s, const Execucao::Trecho& t, long long i) {
        for (int l = 0; l < kFaixas; ++l) {
            if (!vivas_[l]) continue;
            Execucao& e = *e_[l];
            e.x_ = e.x_ + t.h;
            e.valores_[0] = static_cast<double>(e.x_);
        }
        if (passo_.util()) {
            passoNasFaixas(t.h, s, i, i == 1);
        } else {
            for (size_t k = 0; k < e_[0]->ordem_.size(); ++k) {
                if (compartilhado_[k]) {
                    avaliaBloco(k, t.h, s, i);
                    continue;
                }
                for (int l = 0; l < kFaixas; ++l)
                    if (vivas_[l])
                        vivas_[l] = Execucao::protege(
                            *r_[l], [&] { e_[l]->avaliaBloco(e_[l]->ordem_[k], t.h, s, i); });
            }
        }
        bool alguma = false;
        for (int l = 0; l < kFaixas; ++l) {
            if (!vivas_[l]) continue;
            Execucao& e = *e_[l];
            bool segue = false;
            vivas_[l] = Execucao::protege(*r_[l], [&] {
                e.escreveLinha(static_cast<int>(t.R - 1 + i), e.x_);
                segue = e.informaProgresso();
            });
            if (vivas_[l] && !segue) {
                Execucao::cancelada(*r_[l], s);
                vivas_[l] = false;
            }
            alguma = alguma || vivas_[l];
        }
        return alguma;
    }

    // The blocks of step i of segment s through the lanes' step program: the runs' values
    // side by side for it, and back to each run for a block it hands back and at the end.
    // Between the steps of a segment only x changes outside it: the others are gathered
    // at a segment's first step (`todos`) and after a block a run did alone.
    void passoNasFaixas(float h, long long s, long long i, bool todos) {
        const size_t n = e_[0]->valores_.size();
        valores_.resize(n * kFaixas);
        auto junta = [&](int l) {
            const std::vector<double>& v = e_[l]->valores_;
            for (size_t k = 0; k < n; ++k) valores_[k * kFaixas + static_cast<size_t>(l)] = v[k];
        };
        auto separa = [&](int l) {
            std::vector<double>& v = e_[l]->valores_;
            for (size_t k = 0; k < n; ++k) v[k] = valores_[k * kFaixas + static_cast<size_t>(l)];
        };
        unsigned vivas = 0;
        for (int l = 0; l < kFaixas; ++l)
            if (vivas_[l]) {
                vivas |= 1u << l;
                if (todos)
                    junta(l);
                else
                    valores_[static_cast<size_t>(l)] = e_[l]->valores_[0];
            }
        unsigned devolvidas = 0;
        for (int b = passo_.executa(valores_.data(), h, 0, vivas, devolvidas); b >= 0;
             b = passo_.executa(valores_.data(), h, b + 1, vivas, devolvidas)) {
            for (int l = 0; l < kFaixas; ++l) {
                if (!(devolvidas & vivas & (1u << l))) continue;
                separa(l);
                vivas_[l] = Execucao::protege(*r_[l], [&] {
                    e_[l]->avaliaBloco(e_[l]->ordem_[static_cast<size_t>(b)], h, s, i);
                });
                if (vivas_[l])
                    junta(l);
                else
                    vivas &= ~(1u << l);
            }
        }
        for (int l = 0; l < kFaixas; ++l)
            if (vivas & (1u << l)) separa(l);
    }

    // Execucao::calcula in every run still going: the lanes, then alone (the text path, a
    // fault) each run the lanes left.
    void calcula(size_t k, float h, long long s, long long i, double (&r)[kFaixas]) {
        std::vector<double>* valores[kFaixas];
        MemoriaArredondamento* memorias[kFaixas];
        bool estado[kFaixas];
        for (int l = 0; l < kFaixas; ++l) {
            valores[l] = &e_[l]->valores_;
            memorias[l] = &e_[l]->memoria_;
            estado[l] = e_[l]->ordem_[k].estado;
        }
        const ExpressaoCompilada& programa = e_[0]->ordem_[k].compilada;
        const unsigned feitas =
            programa.avaliaFaixas(contextos_[k], valores, h, r, estado, memorias);
        for (int l = 0; l < kFaixas; ++l) {
            if (!vivas_[l]) continue;
            Execucao& e = *e_[l];
            BlocoPreparado& bloco = e.ordem_[k];
            if (!(feitas & (1u << l))) {
                vivas_[l] =
                    Execucao::protege(*r_[l], [&] { r[l] = e.calculaNoPasso(bloco, h, s, i); });
                continue;
            }
            bloco.estado = estado[l];
            if (bloco.tipo == SaidaBloco::Tipo::Algebrico && programa.resultadoArredondado() &&
                (r[l] == 0 || std::isnormal(r[l]))) {
                e.memoria_.entrada[bloco.saida] = r[l];
                e.memoria_.saida[bloco.saida] = r[l] == 0 ? 0.0 : r[l];
            }
        }
    }

    // Execucao::avaliaBloco in every run still going.
    void avaliaBloco(size_t k, float h, long long s, long long i) {
        const SaidaBloco::Tipo tipo = e_[0]->ordem_[k].tipo;
        const int saida = e_[0]->ordem_[k].saida;
        auto v = [&](int l) -> double& { return e_[l]->valores_[saida]; };
        auto estado = [&](int l) { return e_[l]->ordem_[k].estado; };
        double k1[kFaixas], k2[kFaixas], k3[kFaixas], k4[kFaixas], y0[kFaixas];
        if (tipo == SaidaBloco::Tipo::Algebrico) {
            calcula(k, h, s, i, k1);
            for (int l = 0; l < kFaixas; ++l)
                if (vivas_[l]) v(l) = k1[l];
            return;
        }
        for (int l = 0; l < kFaixas; ++l) y0[l] = v(l);
        calcula(k, h, s, i, k1);
        if (tipo == SaidaBloco::Tipo::RungeKutta4) {
            for (int l = 0; l < kFaixas; ++l)
                if (vivas_[l] && estado(l)) v(l) = y0[l] + k1[l] / 2;
            calcula(k, h, s, i, k2);
            for (int l = 0; l < kFaixas; ++l)
                if (vivas_[l] && estado(l)) v(l) = y0[l] + k2[l] / 2;
            calcula(k, h, s, i, k3);
            for (int l = 0; l < kFaixas; ++l)
                if (vivas_[l] && estado(l)) v(l) = y0[l] + k3[l];
            calcula(k, h, s, i, k4);
            for (int l = 0; l < kFaixas; ++l)
                if (vivas_[l]) v(l) = y0[l] + (k1[l] + 2 * (k2[l] + k3[l]) + k4[l]) / 6;
        } else {
            for (int l = 0; l < kFaixas; ++l)
                if (vivas_[l] && estado(l)) v(l) = y0[l] + k1[l] / 2;
            calcula(k, h, s, i, k2);
            for (int l = 0; l < kFaixas; ++l)
                if (vivas_[l] && estado(l)) v(l) = y0[l] + 2 * k2[l] - k1[l];
            calcula(k, h, s, i, k3);
            for (int l = 0; l < kFaixas; ++l)
                if (vivas_[l]) v(l) = y0[l] + (k1[l] + 4 * k2[l] + k3[l]) / 6;
        }
    }

    Execucao* e_[kFaixas];
    ResultadoSimulacao* r_[kFaixas];
    bool vivas_[kFaixas] = {};
    std::vector<char> compartilhado_;  // per block of the order: one program for every run
    std::vector<ContextoFaixas> contextos_;
    PassoFaixas passo_;
    ValoresFaixas valores_;  // the runs' values side by side, for passo_
};

}  // namespace

SaidaBloco saidaDoBloco(const std::string& equacao) {
    SaidaBloco s;
    const EquacaoDividida dividida = divideEquacao(equacao);
    std::string_view saida = aparaEspacosETabs(dividida.saida);
    if (saida.starts_with("D4")) {
        s.tipo = SaidaBloco::Tipo::RungeKutta4;
        saida.remove_prefix(2);
    } else if (saida.starts_with("D3")) {
        s.tipo = SaidaBloco::Tipo::Kutta3;
        saida.remove_prefix(2);
    }
    s.nome = std::string(aparaEspacosETabs(saida));
    return s;
}

AnaliseFluxograma analisaFluxograma(const std::vector<BlocoSimulado>& blocos,
                                    const std::vector<LigacaoSimulada>& ligacoes,
                                    const std::string& vitexto) {
    AnaliseFluxograma a;
    const int numBlocos = static_cast<int>(blocos.size());

    // Levels start from 0 each time and are raised along the shown links, pass after pass,
    // until they settle: every block then comes after the blocks that feed it, whatever order
    // the links were drawn in. A cycle never settles and stops after numBlocos passes.
    int maiorSlot = numBlocos;
    for (const LigacaoSimulada& l : ligacoes) maiorSlot = std::max({maiorSlot, l.de, l.para});
    a.nivelBloco.assign(maiorSlot + 1, 0);
    for (int passe = 0; passe < numBlocos; ++passe) {
        bool mudou = false;
        for (const LigacaoSimulada& l : ligacoes) {
            if (!l.visivel || l.de < 0 || l.para < 0) continue;
            const int novo = a.nivelBloco[l.de] + 1;
            if (a.nivelBloco[l.para] < novo) {
                a.nivelBloco[l.para] = novo;
                a.maxNivel = std::max(a.maxNivel, novo);
                mudou = true;
            }
        }
        if (!mudou) break;
    }

    a.listaVariaveis.push_back(std::string(aparaEspacosETabs(vitexto)));
    auto acrescenta = [&](const std::string& nome, int slot) {
        if (std::find(a.listaVariaveis.begin(), a.listaVariaveis.end(), nome) !=
            a.listaVariaveis.end())
            return true;
        if (static_cast<int>(a.listaVariaveis.size()) >= kMaxVariaveis) {
            a.ok = false;
            a.blocoFalha = slot;
            a.motivo = "bloco " + inteiro(slot) + ": a lista de variáveis passaria de " +
                       inteiro(kMaxVariaveis) + " nomes";
            return false;
        }
        a.listaVariaveis.push_back(nome);
        return true;
    };

    // Slots in level order, slot order within a level.
    std::vector<int> slots;
    for (int b = 1; b <= numBlocos; ++b)
        if (blocos[b - 1].visivel) slots.push_back(b);
    std::stable_sort(slots.begin(), slots.end(),
                     [&](int p, int q) { return a.nivelBloco[p] < a.nivelBloco[q]; });

    for (int b : slots) {
        const std::string& equacao = blocos[b - 1].equacao;
        if (static_cast<int>(a.ordemBlocos.size()) >= kMaxBlocosOrdem) {
            a.ok = false;
            a.motivo = "a ordem de cálculo passaria de " + inteiro(kMaxBlocosOrdem) + " blocos";
            return a;
        }
        if (equacao.find('=') == std::string::npos) {
            a.ok = false;
            a.blocoFalha = b;
            a.motivo = descricaoBloco(b, equacao) + ": a equação não tem \"=\"";
            return a;
        }
        a.ordemBlocos.push_back(b);
        if (!acrescenta(saidaDoBloco(equacao).nome, b)) return a;
        std::vector<std::string> nomes;
        try {
            // Each name once: repeats are already in the list when their turn comes.
            nomes = nomesDistintosDaExpressao(preparaExpressao(divideEquacao(equacao).expressao));
        } catch (const FalhaAritmetica& f) {
            a.ok = false;
            a.blocoFalha = b;
            a.motivo = descricaoBloco(b, equacao) + ": " + f.what();
            return a;
        }
        for (const std::string& nome : nomes)
            if (!acrescenta(nome, b)) return a;
    }
    return a;
}

void ajustaColunas(TabelaTexto& trechoplan, const std::vector<std::string>& listaVariaveis) {
    const int n = static_cast<int>(listaVariaveis.size());
    // One column too many at first when a name is skipped; the last step trims it.
    trechoplan.defineColunas(2 + n + 1);
    int pulados = 0;
    for (int j = 2; j <= n; ++j) {
        const std::string& nome = listaVariaveis[j - 1];
        if (nome.find('\'') != std::string::npos) {
            ++pulados;
            continue;
        }
        trechoplan.defineCelula(0, 2 + j - pulados, nome);
    }
    trechoplan.defineColunas(2 + n + 1 - pulados);
}

ResultadoSimulacao executaSimulacao(const EntradaSimulacao& entrada, TabelaTexto& trechoplan,
                                    TabelaTexto& resultplan, const ProgressoSimulacao& progresso) {
    return Execucao(entrada, trechoplan, resultplan, progresso).executa();
}

std::vector<ResultadoSimulacao> executaSimulacoes(
    const std::vector<const EntradaSimulacao*>& entradas,
    const std::vector<TabelaTexto*>& trechoplans, const std::vector<TabelaTexto*>& resultplans,
    const ProgressoSimulacao& progresso) {
    std::vector<ResultadoSimulacao> resultados(entradas.size());
    if (entradas.size() != static_cast<size_t>(kFaixas)) {
        for (size_t n = 0; n < entradas.size(); ++n)
            resultados[n] =
                executaSimulacao(*entradas[n], *trechoplans[n], *resultplans[n], progresso);
        return resultados;
    }
    std::vector<Execucao> execucoes;
    execucoes.reserve(kFaixas);
    Execucao* e[kFaixas];
    ResultadoSimulacao* r[kFaixas];
    for (int l = 0; l < kFaixas; ++l) {
        execucoes.emplace_back(*entradas[l], *trechoplans[l], *resultplans[l], progresso);
        e[l] = &execucoes[l];
        r[l] = &resultados[l];
    }
    GrupoFaixas(e, r).executa();
    return resultados;
}

size_t memoriaDoSistema() {
    // Asked once: the answer is a system call, and every segment of every run reads it.
    static const size_t memoria = [] {
#if defined(_SC_PHYS_PAGES) && defined(_SC_PAGESIZE)
        const long paginas = sysconf(_SC_PHYS_PAGES);
        const long tamanho = sysconf(_SC_PAGESIZE);
        if (paginas > 0 && tamanho > 0)
            return static_cast<size_t>(paginas) * static_cast<size_t>(tamanho);
#endif
        return size_t{0};
    }();
    return memoria;
}

std::string textoDeResultado(std::string texto) {
    if (texto.starts_with('.'))
        texto.insert(0, 1, '0');
    else if (texto.starts_with("-."))
        texto.insert(1, 1, '0');
    return texto;
}

}  // namespace kiru
