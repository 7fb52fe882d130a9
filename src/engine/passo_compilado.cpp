#include "engine/passo_compilado.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/numero_rapido.h"

namespace kiru {

namespace {
// The rounding for processors without a fused multiply-add, as the evaluation loop's.
struct ArredondaSimples {
    static double arredonda(double v, int&) { return arredonda15(v); }
    static bool arredondaFinito(double v, detalhe::GuiaPasso&, double& q) {
        q = arredonda15(v);
        return std::isfinite(q);
    }
};
}  // namespace

}  // namespace kiru

#include "engine/passo_compilado_execucao.h"

namespace kiru {

using detalhe::InstrucaoPasso;
using detalhe::OrdemPasso;

namespace {
// Whether an instruction is an operation of two operands (any of its family's variants), the
// family's first handler, and the variant (0 the first, then RR, AR, RA three times).
bool ehDeDois(OrdemPasso o) {
    return o >= OrdemPasso::Vezes && o <= OrdemPasso::MenosRALembrado;
}
OrdemPasso familiaDe(OrdemPasso o) {
    const int vezes = static_cast<int>(OrdemPasso::Vezes);
    return static_cast<OrdemPasso>(vezes + (static_cast<int>(o) - vezes) / detalhe::kVariantes *
                                               detalhe::kVariantes);
}
int varianteDe(OrdemPasso o) {
    return (static_cast<int>(o) - static_cast<int>(OrdemPasso::Vezes)) % detalhe::kVariantes;
}
}  // namespace

PassoCompilado::PassoCompilado(const std::vector<BlocoDoPasso>& blocos, bool primeiroCodigo) {
    registroIntervalo_ = 0;  // the interval's 7-digit value, shared by every wrapper
    registros_.push_back(0);
    // The variable whose value the loop's last-result register holds (or -1): a load of it
    // reads the register, not the value just stored.
    int emAnterior = -1;
    for (size_t k = 0; k < blocos.size(); ++k) {
        const BlocoDoPasso& b = blocos[k];
        Bloco bloco;
        bloco.inicio = static_cast<uint32_t>(codigo_.size());
        bloco.tipo = b.tipo;
        bloco.saida = b.saida;
        bloco.estado = b.estado;
        bloco.emAnterior = emAnterior;
        const uint32_t indice = static_cast<uint32_t>(k);
        const ExpressaoCompilada* const p = b.programa;
        if (!p || !p->valida()) {
            InstrucaoPasso s{OrdemPasso::Sozinho};
            s.bloco = indice;
            codigo_.push_back(s);
            blocos_.push_back(bloco);
            emAnterior = -1;
            continue;
        }
        util_ = true;

        // The program's registers, its constants filled in, and the results it keeps.
        const uint32_t base = static_cast<uint32_t>(registros_.size());
        registros_.insert(registros_.end(), p->registros_.begin(), p->registros_.end());
        const uint32_t baseLembrados = static_cast<uint32_t>(lembrados_.size());
        const uint32_t baseOrigens = origens_;
        origens_ += static_cast<uint32_t>(p->codigo_.size());
        lembrados_.resize(lembrados_.size() + p->lembrados_);
        auto registro = [&](uint32_t i) {
            return p->usaIntervalo_ && i == p->registroIntervalo_ ? registroIntervalo_ : base + i;
        };
        // Where its value is once an evaluation is done: the last result (also in the last
        // operation's register), a constant, or the register group 1 reads.
        const bool resultadoNoFim = p->resultadoNoFim_ && !p->codigo_.empty();
        uint32_t resultado;
        if (resultadoNoFim) {
            resultado = registro(p->codigo_.back().destino);
        } else if (p->resultadoNoFim_ || p->resultadoConstante_) {
            resultado = static_cast<uint32_t>(registros_.size());
            registros_.push_back(p->resultadoNoFim_ ? 0.0 : p->constante_);
        } else {
            resultado = registro(p->registroResultado_);
        }
        // A primed name copied in this evaluation is read from its base: the same value, one
        // store and load fewer on the way (unless its base is copied too).
        std::vector<int> lidoDe(p->copias_.size());
        for (size_t c = 0; c < p->copias_.size(); ++c) {
            const int base = p->copias_[c].second;
            bool copiada = false;
            for (const auto& copia : p->copias_) copiada = copiada || copia.first == base;
            lidoDe[c] = copiada ? p->copias_[c].first : base;
        }
        auto variavelLida = [&](uint32_t v) {
            for (size_t c = 0; c < p->copias_.size(); ++c)
                if (static_cast<uint32_t>(p->copias_[c].first) == v)
                    return static_cast<uint32_t>(lidoDe[c]);
            return v;
        };

        // Between the stages of a differential block only its output moves, and what reads
        // it: the other operations give at every stage what they gave at the first, and their
        // registers (each written by one operation) still hold it.
        auto moveComASaida = [&](int v) {
            for (int nivel = 0; nivel < 8 && v != b.saida; ++nivel) {
                int base = -1;
                for (const auto& copia : p->copias_)
                    if (copia.first == v) base = copia.second;
                if (base < 0) return false;
                v = base;
            }
            return v == b.saida;
        };
        std::vector<char> variante(p->registros_.size(), 0);
        for (const detalhe::Instrucao& in : p->codigo_) {
            if (in.operacao == detalhe::Operacao::Carrega)
                variante[in.destino] = moveComASaida(static_cast<int>(in.a));
            else
                variante[in.destino] =
                    variante[in.b] || (!detalhe::ehPrefixo(in.operacao) && variante[in.a]);
        }

        // One evaluation, as ExpressaoCompilada::executa takes it; after a differential
        // block's first (`primeira` false) only what moves between its stages. Gives whether
        // the last operation was taken (its result is then the last result).
        // `ultima`: a differential block's last stage. A primed name the evaluation reads
        // from its base is only seen once the block is done: a copy of the moving output is
        // made at the last stage alone.
        auto avaliacao = [&](bool primeira, bool ultima) {
            for (size_t k = 0; k < p->copias_.size(); ++k) {
                const auto& [primo, base] = p->copias_[k];
                if (!primeira && !moveComASaida(base)) continue;
                if (!ultima && lidoDe[k] == base && moveComASaida(base)) continue;
                InstrucaoPasso c{OrdemPasso::Copia};
                c.d = static_cast<uint32_t>(primo);
                c.a = static_cast<uint32_t>(base);
                codigo_.push_back(c);
                if (primo == emAnterior) emAnterior = -1;
            }
            for (int v : p->verificados_) {
                // A value the evaluation loads fails it there when it is not finite.
                bool carregada = false;
                for (const detalhe::Instrucao& in : p->codigo_)
                    carregada = carregada || (in.operacao == detalhe::Operacao::Carrega &&
                                              variavelLida(in.a) == static_cast<uint32_t>(v));
                if (carregada || (!primeira && !moveComASaida(v))) continue;
                InstrucaoPasso c{OrdemPasso::Verifica};
                c.a = static_cast<uint32_t>(v);
                codigo_.push_back(c);
            }
            bool tomada = true;  // the operation before this one
            // The register of the last operation taken: its value is the last result, where
            // an operand that reads it takes it (an operation left out between them, a later
            // stage reads the one before straight).
            uint32_t ultimo = UINT32_MAX;
            for (const detalhe::Instrucao& in : p->codigo_) {
                const bool toma = primeira || variante[in.destino];
                tomada = toma;
                if (!toma) continue;
                InstrucaoPasso o{OrdemPasso::Fim};
                o.d = registro(in.destino);
                o.a = registro(in.a);
                o.b = registro(in.b);
                const bool carga = in.operacao == detalhe::Operacao::Carrega;
                o.aAnterior = !carga && !detalhe::ehPrefixo(in.operacao) && o.a == ultimo;
                o.bAnterior = !carga && in.operacao != detalhe::Operacao::Negativo && o.b == ultimo;
                ultimo = o.d;
                o.negativo = in.negativo;
                o.palpite = in.palpite;
                o.origem = baseOrigens + static_cast<uint32_t>(&in - p->codigo_.data());
                o.lembrado = in.lembrado ? baseLembrados + in.lembrado : 0;
                // An operation of two operands reads them where they are, with no test of
                // its own (the last result or a register), and has a kept result or not.
                switch (in.operacao) {
                    case detalhe::Operacao::Carrega:
                        o.a = variavelLida(in.a);
                        o.aAnterior = static_cast<int>(o.a) == emAnterior;
                        o.ordem = o.aAnterior ? OrdemPasso::CarregaAnterior : OrdemPasso::Carrega;
                        break;
                    case detalhe::Operacao::Negativo:
                        o.ordem = OrdemPasso::Negativo;
                        break;
                    case detalhe::Operacao::Exponencial:
                        o.ordem = OrdemPasso::Exponencial;
                        break;
                    case detalhe::Operacao::Potencia:
                        o.ordem = OrdemPasso::Potencia;
                        break;
                    case detalhe::Operacao::Vezes:
                        o.ordem = deDois(OrdemPasso::Vezes, o);
                        break;
                    case detalhe::Operacao::Divide:
                        o.ordem = deDois(OrdemPasso::Divide, o);
                        break;
                    case detalhe::Operacao::Mais:
                        o.ordem = deDois(OrdemPasso::Mais, o);
                        break;
                    case detalhe::Operacao::Menos:
                        o.ordem = deDois(OrdemPasso::Menos, o);
                        break;
                    default:
                        o.ordem = OrdemPasso::Funcao;
                        o.funcao = in.operacao;
                        break;
                }
                codigo_.push_back(o);
                emAnterior = -1;
            }
            // The mark stays once made; a differential block's first update makes it.
            if (p->marca_ && primeira && b.tipo == SaidaBloco::Tipo::Algebrico) {
                InstrucaoPasso m{OrdemPasso::Marca};
                m.bloco = indice;
                codigo_.push_back(m);
            }
            return tomada;
        };
        // An instruction of the stages: a Move of R[a] or the last result (`kAnterior`), an
        // update whose stage's k is in R[b] or the last result and is kept in R[k].
        auto instrucao = [&](OrdemPasso ordem, uint32_t d, uint32_t a, uint32_t b2 = 0,
                             bool kAnterior = false, uint32_t k = 0) {
            InstrucaoPasso o{ordem};
            o.d = d;
            o.a = a;
            o.b = b2;
            o.k = k;
            o.bloco = indice;
            o.aAnterior = ordem == OrdemPasso::Move && kAnterior;
            o.bAnterior = ordem != OrdemPasso::Move && kAnterior;
            o.marcado = p->marca_ && (ordem == OrdemPasso::Meio || ordem == OrdemPasso::Soma ||
                                      ordem == OrdemPasso::Kutta3);
            codigo_.push_back(o);
        };
        const uint32_t saida = static_cast<uint32_t>(b.saida);

        if (b.tipo == SaidaBloco::Tipo::Algebrico) {
            avaliacao(true, true);
            InstrucaoPasso a{OrdemPasso::Algebrico};
            a.d = saida;
            a.a = resultado;
            a.aAnterior = resultadoNoFim;
            a.arredondado = p->resultadoArredondado();
            codigo_.push_back(a);
            blocos_.push_back(bloco);
            emAnterior = b.saida;
            continue;
        }

        // y0, s0, k1..k4: the stages' values, as the run's step keeps them. Each update
        // leaves the output's new value as the last result.
        const uint32_t y0 = static_cast<uint32_t>(registros_.size());
        registros_.resize(registros_.size() + 6, 0.0);
        bloco.y0 = y0;
        const uint32_t s0 = y0 + 1;
        auto kEtapa = [&](int i) { return y0 + 1 + static_cast<uint32_t>(i); };
        // Each stage's k, and whether it is the last result.
        const int etapas = b.tipo == SaidaBloco::Tipo::RungeKutta4 ? 4 : 3;
        // Each stage's evaluation; whether its k is the last result (else it is in
        // `resultado`). The update after it takes the k and keeps it.
        auto etapa = [&](int i) { return avaliacao(i == 1, i == etapas) && resultadoNoFim; };
        // s0, the output after the first stage, is y0 unless an evaluation writes it.
        bool escreveSaida = false;
        for (const auto& copia : p->copias_) escreveSaida = escreveSaida || copia.first == b.saida;
        const uint32_t s0Lido = escreveSaida || etapas == 3 ? s0 : y0;
        instrucao(OrdemPasso::Guarda, y0, saida);
        bool noFim = etapa(1);
        if (s0Lido == s0) instrucao(OrdemPasso::Guarda, s0, saida);  // leaves the last result
        instrucao(OrdemPasso::Meio, saida, s0Lido, resultado, noFim, kEtapa(1));
        codigo_.back().marca = p->marca_;
        emAnterior = b.saida;
        noFim = etapa(2);
        if (etapas == 4) {
            instrucao(OrdemPasso::Meio, saida, s0Lido, resultado, noFim, kEtapa(2));
            emAnterior = b.saida;
            noFim = etapa(3);
            instrucao(OrdemPasso::Soma, saida, s0Lido, resultado, noFim, kEtapa(3));
            emAnterior = b.saida;
            noFim = etapa(4);
            instrucao(OrdemPasso::Fim4, saida, y0, resultado, noFim);
        } else {
            instrucao(OrdemPasso::Kutta3, saida, y0, resultado, noFim, kEtapa(2));
            emAnterior = b.saida;
            noFim = etapa(3);
            instrucao(OrdemPasso::Fim3, saida, y0, resultado, noFim);
        }
        emAnterior = b.saida;
        blocos_.push_back(bloco);
    }
    codigo_.push_back(InstrucaoPasso{OrdemPasso::Fim});
    primeiroCodigo_ = primeiroCodigo && util_;
    preparaCodigo();
}

void PassoCompilado::preparaCodigo() {
    guias_.assign(origens_ + 1, detalhe::GuiaPasso{});
    for (InstrucaoPasso& o : codigo_) {
        detalhe::GuiaPasso& g = guias_[o.origem];
        g.palpite = o.palpite;
        g.escala = detalhe::escalaDoPalpite(g.palpite);
    }

    // A result no later instruction reads from its register before the register is written
    // again (the next one takes it as the last result) is not stored. A step's registers are
    // all written before they are read within the step (a block entered again after one
    // handed back starts its own), so the step is read backwards from its end.
    std::vector<char> vivo(registros_.size(), 0);
    std::vector<char> guarda(codigo_.size(), 1);
    for (size_t i = codigo_.size(); i-- > 0;) {
        const InstrucaoPasso& o = codigo_[i];
        // The step's first code ends the step, or hands a block back to the code block by
        // block, which writes its registers anew.
        if (o.ordem == OrdemPasso::Fim) std::fill(vivo.begin(), vivo.end(), 0);
        auto escreve = [&](uint32_t r) {
            guarda[i] = vivo[r];
            vivo[r] = 0;
        };
        auto le = [&](uint32_t r, bool doAnterior = false) {
            if (!doAnterior) vivo[r] = 1;
        };
        if (ehDeDois(o.ordem)) {
            const int variante = varianteDe(o.ordem);
            escreve(o.d);
            le(o.a, variante == 0 ? o.aAnterior : variante % 3 == 2);
            le(o.b, variante == 0 ? o.bAnterior : variante % 3 == 0);
            continue;
        }
        switch (o.ordem) {
            case OrdemPasso::Carrega:
            case OrdemPasso::CarregaAnterior:
            case OrdemPasso::Guarda:
                escreve(o.d);
                break;
            case OrdemPasso::Negativo:
            case OrdemPasso::Move:
                escreve(o.d);
                le(o.a, o.aAnterior);
                break;
            case OrdemPasso::Algebrico:
            case OrdemPasso::AlgebricoConfere:
                le(o.a, o.aAnterior);
                break;
            case OrdemPasso::ConfereNormal:
                le(o.a);
                break;
            case OrdemPasso::Exponencial:
            case OrdemPasso::Funcao:
                escreve(o.d);
                le(o.b, o.bAnterior);
                break;
            case OrdemPasso::Potencia:
                escreve(o.d);
                le(o.a, o.aAnterior);
                le(o.b, o.bAnterior);
                break;
            case OrdemPasso::Meio:
            case OrdemPasso::Soma:
                escreve(o.k);
                le(o.a);
                le(o.b, o.bAnterior);
                break;
            case OrdemPasso::Kutta3:
                escreve(o.k);
                for (uint32_t k = 0; k < 6; ++k) le(o.a + k);
                le(o.b, o.bAnterior);
                break;
            case OrdemPasso::Fim4:
            case OrdemPasso::Fim3:
                for (uint32_t k = 0; k < 6; ++k) le(o.a + k);
                le(o.b, o.bAnterior);
                break;
            default:  // the rest read values, or nothing
                break;
        }
    }
    for (size_t i = 0; i < codigo_.size(); ++i) {
        InstrucaoPasso& o = codigo_[i];
        const int ordem = static_cast<int>(o.ordem);
        if (o.ordem == OrdemPasso::Carrega || o.ordem == OrdemPasso::CarregaAnterior) {
            if (!guarda[i]) o.ordem = static_cast<OrdemPasso>(ordem + 2);
        } else if (ehDeDois(o.ordem)) {
            const int variante = varianteDe(o.ordem);
            if (variante >= 1 && variante <= 3 && !guarda[i])
                o.ordem = static_cast<OrdemPasso>(ordem + 3);
        }
    }
}

OrdemPasso PassoCompilado::deDois(OrdemPasso geral, const InstrucaoPasso& o) {
    if (o.aAnterior && o.bAnterior) return geral;
    const int variante = (o.aAnterior ? 2 : o.bAnterior ? 3 : 1) + (o.lembrado ? 6 : 0);
    return static_cast<OrdemPasso>(static_cast<int>(geral) + variante);
}

InstrucaoPasso PassoCompilado::semAnterior(InstrucaoPasso o) {
    o.aAnterior = o.bAnterior = false;
    if (ehDeDois(o.ordem)) {
        o.ordem = deDois(familiaDe(o.ordem), o);
    } else if (o.ordem == OrdemPasso::CarregaAnterior || o.ordem == OrdemPasso::CarregaSoUltimo ||
               o.ordem == OrdemPasso::CarregaAnteriorSoUltimo) {
        o.ordem = OrdemPasso::Carrega;
    }
    return o;
}

namespace {
// How many blocks the step's first code takes side by side, and how many instructions each
// takes at a time.
constexpr size_t kCadeias = 2;
constexpr size_t kPedaco = 4;
}  // namespace

// A value the step already has is not taken again: a load of a variable unchanged since an
// earlier load (or since an algebraic block wrote its rounded value, 0 or normal, which a load
// gives back as it is), and an operation of the same operands as an earlier one (T^2 in every
// block, say). The instructions that read them read the earlier register. Here only: an
// instruction is reached only when every one before it in the step was (a fault goes on in
// the code block by block, which takes everything again). Whether anything was left out.
bool PassoCompilado::enxuga(std::vector<InstrucaoPasso>& codigo) {
    const size_t registros = registros_.size();
    // Which register each instruction writes, and how many times it is written in all.
    auto escrito = [](const InstrucaoPasso& o) -> int64_t {
        if (ehDeDois(o.ordem)) return o.d;
        switch (o.ordem) {
            case OrdemPasso::Carrega:
            case OrdemPasso::Negativo:
            case OrdemPasso::Exponencial:
            case OrdemPasso::Potencia:
            case OrdemPasso::Funcao:
            case OrdemPasso::Guarda:
            case OrdemPasso::Move:
                return o.d;
            case OrdemPasso::Meio:
            case OrdemPasso::Soma:
            case OrdemPasso::Kutta3:
                return o.k;
            default:
                return -1;
        }
    };
    std::vector<uint32_t> escritas(registros, 0);
    for (const InstrucaoPasso& o : codigo)
        if (const int64_t r = escrito(o); r >= 0) ++escritas[static_cast<size_t>(r)];
    std::vector<uint32_t> nome(registros);
    for (size_t r = 0; r < registros; ++r) nome[r] = static_cast<uint32_t>(r);
    // Per variable: the register holding its rounded value, and whether that one is known to
    // be 0 or normal (an algebraic output is checked at its first reading).
    // And whether it is known to be finite (loaded, checked, or an algebraic output: a
    // result that is not finite hands its block back).
    std::vector<int64_t> conhecido;
    std::vector<char> conferido, finito;
    auto cabe = [&](uint32_t v) {
        if (v >= conhecido.size())
            conhecido.resize(v + 1, -1), conferido.resize(v + 1, 0), finito.resize(v + 1, 0);
    };
    auto esquece = [&](uint32_t v) {
        cabe(v);
        conhecido[v] = -1;
        finito[v] = 0;
    };
    auto conhece = [&](uint32_t v, uint32_t r, bool conferida) {
        cabe(v);
        conhecido[v] = r;
        conferido[v] = conferida;
        finito[v] = 1;
    };
    // An operand's value for comparing operations: a register written once, or a constant's
    // bits (never written; the interval's register by itself).
    auto chave = [&](uint32_t r) -> std::pair<int, uint64_t> {
        if (r == registroIntervalo_ || escritas[r] == 1) return {1, r};
        if (escritas[r] == 0) return {0, std::bit_cast<uint64_t>(registros_[r])};
        return {2, 0};
    };
    struct Chave {
        int ordem, funcao, negativo;
        std::pair<int, uint64_t> a, b;
        bool operator<(const Chave& o) const {
            return std::tie(ordem, funcao, negativo, a, b) <
                   std::tie(o.ordem, o.funcao, o.negativo, o.a, o.b);
        }
    };
    std::map<Chave, uint32_t> feitas;

    std::vector<InstrucaoPasso> novo;
    bool enxugou = false;
    for (size_t i = 0; i < codigo.size(); ++i) {
        InstrucaoPasso o = codigo[i];
        auto emite = [&] {
            novo.push_back(o);
            if (const int64_t r = escrito(o); r >= 0)
                nome[static_cast<size_t>(r)] = static_cast<uint32_t>(r);
        };
        const bool deDoisOperandos = ehDeDois(o.ordem);
        // The operands the earlier registers stand for.
        const bool leA = deDoisOperandos || o.ordem == OrdemPasso::Negativo ||
                         o.ordem == OrdemPasso::Potencia || o.ordem == OrdemPasso::Move ||
                         o.ordem == OrdemPasso::Algebrico;
        const bool leB = deDoisOperandos || o.ordem == OrdemPasso::Exponencial ||
                         o.ordem == OrdemPasso::Potencia || o.ordem == OrdemPasso::Funcao ||
                         o.ordem == OrdemPasso::Meio || o.ordem == OrdemPasso::Soma ||
                         o.ordem == OrdemPasso::Kutta3 || o.ordem == OrdemPasso::Fim4 ||
                         o.ordem == OrdemPasso::Fim3;
        if (leA) o.a = nome[o.a];
        if (leB) o.b = nome[o.b];
        switch (o.ordem) {
            case OrdemPasso::Carrega:
                if (o.a < conhecido.size() && conhecido[o.a] >= 0 && escritas[o.d] == 1) {
                    const uint32_t r = static_cast<uint32_t>(conhecido[o.a]);
                    if (!conferido[o.a]) {
                        InstrucaoPasso c{OrdemPasso::ConfereNormal};
                        c.a = r;
                        const InstrucaoPasso carga = o;
                        o = c;
                        emite();
                        o = carga;
                        conferido[o.a] = 1;
                    }
                    nome[o.d] = r;
                    enxugou = true;
                    continue;
                }
                emite();
                if (escritas[o.d] == 1) conhece(o.a, o.d, true);
                continue;
            case OrdemPasso::Copia: {
                cabe(std::max(o.a, o.d));
                const bool base = finito[o.a];
                esquece(o.d);
                finito[o.d] = base;
                emite();
                continue;
            }
            case OrdemPasso::Verifica:
                cabe(o.a);
                if (finito[o.a]) {
                    enxugou = true;
                    continue;
                }
                finito[o.a] = 1;
                emite();
                continue;
            case OrdemPasso::Algebrico:
                esquece(o.d);
                emite();
                if (o.arredondado && escritas[o.a] <= 1 && o.a != registroIntervalo_)
                    conhece(o.d, o.a, false);
                else
                    finito[o.d] = 1;
                continue;
            case OrdemPasso::Meio:
            case OrdemPasso::Soma:
            case OrdemPasso::Kutta3:
            case OrdemPasso::Fim4:
            case OrdemPasso::Fim3:
                esquece(o.d);
                emite();
                continue;
            default:
                break;
        }
        const bool operacao = deDoisOperandos || o.ordem == OrdemPasso::Negativo ||
                              o.ordem == OrdemPasso::Potencia ||
                              o.ordem == OrdemPasso::Exponencial || o.ordem == OrdemPasso::Funcao;
        if (operacao && escritas[o.d] == 1) {
            const bool usaA = o.ordem != OrdemPasso::Exponencial && o.ordem != OrdemPasso::Funcao;
            const bool usaB = o.ordem != OrdemPasso::Negativo;
            const Chave k{static_cast<int>(deDoisOperandos ? familiaDe(o.ordem) : o.ordem),
                          static_cast<int>(o.funcao), o.negativo,
                          usaA ? chave(o.a) : std::pair<int, uint64_t>{0, 0},
                          usaB ? chave(o.b) : std::pair<int, uint64_t>{0, 0}};
            if (k.a.first != 2 && k.b.first != 2) {
                if (const auto f = feitas.find(k); f != feitas.end()) {
                    nome[o.d] = f->second;
                    enxugou = true;
                    continue;
                }
                feitas.emplace(k, o.d);
            }
        }
        emite();
    }
    codigo = std::move(novo);
    return enxugou;
}

void PassoCompilado::intercala() {
    const size_t n = blocos_.size();
    for (const Bloco& b : blocos_)
        if (codigo_[b.inicio].ordem == OrdemPasso::Sozinho) return;
    // Each block's instructions and the variables they read and write, as bit sets.
    std::vector<uint32_t> fim(n);
    uint32_t variaveis = 0;
    auto variavelDe = [](const InstrucaoPasso& o, bool& lida, bool& escrita) -> uint32_t {
        lida = escrita = false;
        switch (o.ordem) {
            case OrdemPasso::Carrega:
            case OrdemPasso::CarregaAnterior:
            case OrdemPasso::CarregaSoUltimo:
            case OrdemPasso::CarregaAnteriorSoUltimo:
            case OrdemPasso::Verifica:
            case OrdemPasso::Guarda:
                lida = true;
                return o.a;
            case OrdemPasso::Algebrico:
                escrita = true;
                return o.d;
            case OrdemPasso::Meio:
            case OrdemPasso::Soma:
            case OrdemPasso::Kutta3:
            case OrdemPasso::Fim4:
            case OrdemPasso::Fim3:
                lida = escrita = true;
                return o.d;
            default:
                return 0;
        }
    };
    for (size_t k = 0; k < n; ++k) {
        fim[k] = k + 1 < n ? blocos_[k + 1].inicio : static_cast<uint32_t>(codigo_.size() - 1);
        for (uint32_t i = blocos_[k].inicio; i < fim[k]; ++i) {
            const InstrucaoPasso& o = codigo_[i];
            bool lida, escrita;
            const uint32_t v = variavelDe(o, lida, escrita);
            if (lida || escrita) variaveis = std::max(variaveis, v + 1);
            if (o.ordem == OrdemPasso::Copia) variaveis = std::max({variaveis, o.a + 1, o.d + 1});
        }
    }
    const size_t palavras = (variaveis + 63) / 64;
    std::vector<std::vector<uint64_t>> le(n, std::vector<uint64_t>(palavras, 0)), escreve = le;
    auto marca = [](std::vector<uint64_t>& b, uint32_t v) { b[v / 64] |= uint64_t{1} << (v % 64); };
    auto tem = [](const std::vector<uint64_t>& b, uint32_t v) {
        return (b[v / 64] >> (v % 64)) & 1;
    };
    for (size_t k = 0; k < n; ++k) {
        for (uint32_t i = blocos_[k].inicio; i < fim[k]; ++i) {
            const InstrucaoPasso& o = codigo_[i];
            if (o.ordem == OrdemPasso::Copia) {
                marca(le[k], o.a);
                marca(escreve[k], o.d);
                continue;
            }
            bool lida, escrita;
            const uint32_t v = variavelDe(o, lida, escrita);
            if (lida) marca(le[k], v);
            if (escrita) marca(escreve[k], v);
        }
    }
    auto independentes = [&](size_t i, size_t j) {
        for (size_t w = 0; w < palavras; ++w)
            if ((escreve[i][w] & (le[j][w] | escreve[j][w])) | (escreve[j][w] & le[i][w]))
                return false;
        return true;
    };

    // The order a block must keep: after every earlier block that writes what it reads or
    // writes, or reads what it writes. And each block's length of the longest way from it
    // to the step's end through the blocks that must come after it.
    std::vector<std::vector<size_t>> antes(n), depois(n);
    for (size_t j = 0; j < n; ++j)
        for (size_t i = 0; i < j; ++i)
            if (!independentes(i, j)) {
                antes[j].push_back(i);
                depois[i].push_back(j);
            }
    std::vector<size_t> caminho(n);
    for (size_t k = n; k-- > 0;) {
        size_t resto = 0;
        for (size_t j : depois[k]) resto = std::max(resto, caminho[j]);
        caminho[k] = fim[k] - blocos_[k].inicio + resto;
    }
    std::vector<std::vector<InstrucaoPasso>> codigos(n);
    for (size_t k = 0; k < n; ++k)
        for (uint32_t i = blocos_[k].inicio; i < fim[k]; ++i)
            codigos[k].push_back(semAnterior(codigo_[i]));

    // Up to kCadeias blocks at a time, each taking a few instructions in turn: a free one
    // takes, of the blocks whose earlier ones are done, the one with the longest way on.
    struct Cadeia {
        int bloco = -1;
        size_t i = 0;
    };
    std::array<Cadeia, kCadeias> cadeias;
    std::vector<char> tomado(n, 0);
    std::vector<size_t> faltam(n);  // earlier blocks it must come after, not done yet
    for (size_t k = 0; k < n; ++k) faltam[k] = antes[k].size();
    auto pronto = [&](size_t k) { return faltam[k] == 0; };
    std::vector<InstrucaoPasso> corpo;
    bool paralelo = false;
    for (size_t feitos = 0; feitos < n;) {
        for (Cadeia& c : cadeias) {
            if (c.bloco >= 0) continue;
            int melhor = -1;
            for (size_t k = 0; k < n; ++k)
                if (!tomado[k] && pronto(k) &&
                    (melhor < 0 || caminho[k] > caminho[static_cast<size_t>(melhor)]))
                    melhor = static_cast<int>(k);
            if (melhor < 0) break;
            c = {melhor, 0};
            tomado[static_cast<size_t>(melhor)] = 1;
        }
        int ativas = 0;
        for (const Cadeia& c : cadeias) ativas += c.bloco >= 0;
        paralelo = paralelo || ativas > 1;
        for (Cadeia& c : cadeias) {
            if (c.bloco < 0) continue;
            const std::vector<InstrucaoPasso>& codigo = codigos[static_cast<size_t>(c.bloco)];
            for (size_t q = 0; q < kPedaco && c.i < codigo.size(); ++q)
                corpo.push_back(codigo[c.i++]);
            if (c.i == codigo.size()) {
                for (size_t j : depois[static_cast<size_t>(c.bloco)]) --faltam[j];
                ++feitos;
                c.bloco = -1;
            }
        }
    }

    // The step is one group: a fault puts back what a block writes that it or one before it
    // reads (taken again block by block from the first, the others read only what the
    // blocks before them wrote anew), and the state marks.
    std::vector<InstrucaoPasso> novo;
    Grupo& g = grupo_;
    g = Grupo{};
    // The marks of the blocks whose code makes one (the others' never change in a step).
    for (size_t k = 0; k < n; ++k) {
        bool marca = false;
        for (const InstrucaoPasso& o : codigos[k])
            marca = marca || o.ordem == OrdemPasso::Marca || o.marca;
        if (marca) g.estados.push_back(blocos_[k].estado);
    }
    g.salvos.assign(g.estados.size(), 0);
    if (!g.estados.empty()) novo.push_back(InstrucaoPasso{OrdemPasso::Grupo});
    for (uint32_t v = 0; v < variaveis; ++v) {
        bool lida = false, guardar = false;
        for (size_t k = 0; k < n && !guardar; ++k) {
            lida = lida || tem(le[k], v);
            guardar = lida && tem(escreve[k], v);
        }
        if (!guardar) continue;
        InstrucaoPasso guarda{OrdemPasso::Guarda};
        guarda.d = static_cast<uint32_t>(registros_.size());
        guarda.a = v;
        registros_.push_back(0);
        novo.push_back(guarda);
        g.restauros.push_back({v, guarda.d});
    }
    novo.insert(novo.end(), corpo.begin(), corpo.end());
    novo.push_back(InstrucaoPasso{OrdemPasso::Fim});
    const bool enxugou = enxuga(novo);
    if (!paralelo && !enxugou) {
        g = Grupo{};
        return;
    }

    // The last result in the new order: the register whose value it is, or the variable.
    uint32_t emRegistro = UINT32_MAX;
    int emVariavel = -1;
    for (InstrucaoPasso& o : novo) {
        if (ehDeDois(o.ordem)) {
            o.aAnterior = o.a == emRegistro;
            o.bAnterior = o.b == emRegistro;
            o.ordem = deDois(familiaDe(o.ordem), o);
            emRegistro = o.d;
            emVariavel = -1;
            continue;
        }
        switch (o.ordem) {
            case OrdemPasso::Carrega:
                if (static_cast<int>(o.a) == emVariavel) {
                    o.ordem = OrdemPasso::CarregaAnterior;
                    o.aAnterior = true;
                }
                emRegistro = o.d;
                emVariavel = -1;
                break;
            case OrdemPasso::Negativo:
            case OrdemPasso::Exponencial:
            case OrdemPasso::Funcao:
            case OrdemPasso::Potencia: {
                // The operands it reads (a sign change only a, the functions only b).
                const bool usaA =
                    o.ordem == OrdemPasso::Negativo || o.ordem == OrdemPasso::Potencia;
                const bool usaB = o.ordem != OrdemPasso::Negativo;
                o.aAnterior = usaA && o.a == emRegistro;
                o.bAnterior = usaB && o.b == emRegistro;
                emRegistro = o.d;
                emVariavel = -1;
                break;
            }
            case OrdemPasso::Move:
                o.aAnterior = o.a == emRegistro;
                if (o.d == emRegistro) emRegistro = UINT32_MAX;
                break;
            case OrdemPasso::Guarda:
                if (o.d == emRegistro) emRegistro = UINT32_MAX;
                break;
            case OrdemPasso::Copia:
                if (static_cast<int>(o.d) == emVariavel) emVariavel = -1;
                break;
            case OrdemPasso::Algebrico:
                // The last result is then both the output and R[a].
                o.aAnterior = o.a == emRegistro;
                emRegistro = o.a;
                emVariavel = static_cast<int>(o.d);
                break;
            case OrdemPasso::Meio:
            case OrdemPasso::Soma:
            case OrdemPasso::Kutta3:
            case OrdemPasso::Fim4:
            case OrdemPasso::Fim3:
                o.bAnterior = o.b == emRegistro;
                emRegistro = UINT32_MAX;
                emVariavel = static_cast<int>(o.d);
                break;
            default:  // Verifica, Marca, Grupo: the last result stays
                break;
        }
    }

    // Each check of an algebraic output, 0 or normal, made by the instruction that writes it
    // (the last one before the check writing from its register, which nothing writes again):
    // one instruction fewer for every output read again.
    {
        std::vector<int64_t> escritor(registros_.size(), -1);
        std::vector<InstrucaoPasso> unidas;
        unidas.reserve(novo.size());
        for (const InstrucaoPasso& o : novo) {
            if (o.ordem == OrdemPasso::Algebrico && o.arredondado)
                escritor[o.a] = static_cast<int64_t>(unidas.size());
            if (o.ordem == OrdemPasso::ConfereNormal && escritor[o.a] >= 0) {
                unidas[static_cast<size_t>(escritor[o.a])].ordem = OrdemPasso::AlgebricoConfere;
                continue;
            }
            unidas.push_back(o);
        }
        novo = std::move(unidas);
    }

    inicioSequencial_ = static_cast<uint32_t>(novo.size());
    for (Bloco& b : blocos_) b.inicio += inicioSequencial_;
    novo.insert(novo.end(), codigo_.begin(), codigo_.end());
    codigo_ = std::move(novo);
}

int executaPassoSemFma(PassoCompilado& p, double* valores, float h, MemoriaArredondamento& memoria,
                       int de) {
    return p.executaCom<ArredondaSimples>(valores, h, memoria, de);
}

namespace {
int (*const executaPassoEscolhido)(PassoCompilado&, double*, float, MemoriaArredondamento&, int) =
#if KIRU_COM_FMA
    detalhe::processadorTemFma() ? executaPassoComFma :
#endif
                                 executaPassoSemFma;
}  // namespace

int PassoCompilado::executa(double* valores, float h, MemoriaArredondamento& memoria, int de) {
    // The step's first code is made once a run has taken a few steps: a short run gains
    // nothing from it.
    if (primeiroCodigo_ && de == 0 && ++passos_ == kPassosAntesDoPrimeiroCodigo) {
        primeiroCodigo_ = false;
        intercala();
        if (inicioSequencial_ > 0) {
            preparaCodigo();
            rotulosDe_ = nullptr;
        }
    }
    return executaPassoEscolhido(*this, valores, h, memoria, de);
}

}  // namespace kiru
