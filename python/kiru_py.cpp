// The native part of the Python package `kiru`: the engine and the project file reached
// in-process. It stays thin: every rule lives in the program's own code, and the Python
// side (kiru/__init__.py) adds only what Python users expect around it.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/amostragem.h"
#include "engine/avaliador.h"
#include "engine/lote.h"
#include "engine/numero.h"
#include "engine/simulacao.h"
#include "engine/tabela_texto.h"
#include "project/ajustes.h"
#include "project/ajustes_projeto.h"
#include "project/arquivo_projeto.h"
#include "project/projeto.h"
#include "project/simulacao_projeto.h"
#include "results/arquivo_resultados.h"

namespace py = pybind11;

namespace {

// Raised for an arithmetic fault of the evaluator (kiru.ArithmeticFault on the Python side).
PyObject* gFalhaAritmetica = nullptr;

std::string utf8(const QString& s) {
    return s.toStdString();
}

// The names are replaced one pair after another in the order given, each over the text the earlier
// pairs have already changed, so the order of the list can matter when a value's text holds
// another name.
std::string calc(const std::string& expressao,
                 const std::vector<std::pair<std::string, std::string>>& valores) {
    std::string texto = kiru::preparaExpressao(expressao);
    for (const auto& [nome, valor] : valores) texto = kiru::substituiNome(texto, nome, valor);
    try {
        return kiru::escreveFuncoes(kiru::calculaExpressao(texto));
    } catch (const kiru::FalhaAritmetica& f) {
        // The error is set on the module's own exception type and error_already_set then picks it
        // up, so this needs the GIL and the pointer that the module's start-up fills in.
        PyErr_SetString(gFalhaAritmetica, f.what());
        throw py::error_already_set();
    }
}

// A cell text as a number: the program's reader, with a fast first try for the texts the
// writers make; an empty or unreadable cell is NaN.
double celulaComoNumero(std::string_view t) {
    // An empty cell is answered here, before either reader sees it, so that a gap in the table
    // reaches numpy as NaN and not as a number.
    if (t.empty()) return std::numeric_limits<double>::quiet_NaN();
    double v = 0;
    const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), v);
    // from_chars stops at the first character it can't use and also accepts texts such as "inf"
    // and "nan". Its answer counts only if it used the whole text and the number is finite:
    // "12abc" stops after 2 characters and goes on to the program's reader.
    if (erro == std::errc() && fim == t.data() + t.size() && std::isfinite(v)) return v;
    try {
        return kiru::textoParaNumero(t);
    } catch (const kiru::FalhaAritmetica&) {
        return std::numeric_limits<double>::quiet_NaN();
    }
}

// The outcome of one run: the results table as the program keeps it.
struct Resultado {
    bool ok = false;
    std::string estado;  // "ok", "failed", "cancelled"
    std::string mensagem;
    std::string motivo;
    // Row 0 holds the headings and the data starts at row 1, which is why textos and numpy leave
    // the first row out and colunas reads nothing else.
    kiru::TabelaTexto tabela;

    std::vector<std::string> colunas() const {
        std::vector<std::string> c;
        for (int j = 0; j < tabela.colunas(); ++j) c.emplace_back(tabela.celula(0, j));
        return c;
    }
    // Builds Python objects cell by cell, so unlike numpy it has to keep the GIL from start to
    // end.
    py::list textos() const {
        py::list linhas;
        for (int i = 1; i < tabela.linhas(); ++i) {
            py::list linha;
            for (int j = 0; j < tabela.colunas(); ++j) {
                const std::string t = tabela.celula(i, j);
                linha.append(py::str(t.data(), t.size()));
            }
            linhas.append(std::move(linha));
        }
        return linhas;
    }
    // Row by row from each row's joined cells (one look-up per row, not per cell), the
    // rows of a large table shared among a few threads.
    py::array_t<double> numpy() const {
        // A table with no rows at all would give -1 here; the max turns it into an array of 0
        // rows.
        const py::ssize_t n = std::max(0, tabela.linhas() - 1);
        const py::ssize_t m = tabela.colunas();
        py::array_t<double> a({n, m});
        // The raw pointer is taken while the GIL is still held. The threads below write through it
        // alone and touch no Python object, which is what allows the GIL to be released.
        double* d = a.mutable_data();
        // Fills the array rows from `de` up to but not including `ate`; array row i comes from
        // table row i + 1, past the headings. The text buffer belongs to each call, so threads
        // share only the table they read and write separate rows of the array.
        const auto faixa = [&](py::ssize_t de, py::ssize_t ate) {
            std::string unidas;
            for (py::ssize_t i = de; i < ate; ++i) {
                // clear() normally keeps the memory already reserved, so the rows after the first
                // seldom allocate.
                unidas.clear();
                tabela.acrescentaCelulasUnidas(static_cast<int>(i + 1), unidas);
                std::string_view resto = unidas;
                double* linha = d + i * m;
                for (py::ssize_t j = 0; j < m; ++j) {
                    // A NUL character parts the cells in the joined text. After the last one find
                    // gives npos, substr takes what is left and the remainder becomes empty, so a
                    // row with too few cells ends in NaN: "1", NUL, "2" read for 3 columns gives
                    // 1, 2, NaN.
                    const size_t sep = resto.find('\0');
                    linha[j] = celulaComoNumero(resto.substr(0, sep));
                    resto =
                        sep == std::string_view::npos ? std::string_view() : resto.substr(sep + 1);
                }
            }
        };
        {
            py::gil_scoped_release livre;
            // Starting threads pays off only on a large table: under 200,000 cells one thread does
            // it all, while 50,000 rows of 4 columns already count as large. hardware_concurrency
            // may return 0 when it doesn't know, and the clamp makes that 1.
            const py::ssize_t fios =
                n * m < 200'000
                    ? 1
                    : std::clamp<py::ssize_t>(std::thread::hardware_concurrency(), 1, 8);
            std::vector<std::thread> outros;
            // The end of one range is the same expression as the start of the next, so no row is
            // left out or written twice whatever the rounding. With 10 rows and 4 threads the
            // bounds are 0, 2, 5, 7 and 10, and this thread takes the first range itself.
            for (py::ssize_t k = 1; k < fios; ++k)
                outros.emplace_back(faixa, n * k / fios, n * (k + 1) / fios);
            faixa(0, n / fios);
            // Every thread must be done before the scope ends, since they hold references to local
            // variables and write into the array about to be returned.
            for (std::thread& t : outros) t.join();
        }
        return a;
    }
    // The same writer that makes the .dat file on disk, aimed at memory; a refusal of the writer
    // reaches Python as a RuntimeError with its reason.
    py::bytes dat() const {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        const kiru::ResultadoArquivo r = kiru::gravaResultados(tabela, buffer);
        if (!r) throw std::runtime_error(utf8(r.motivo));
        return py::bytes(bytes.constData(), static_cast<size_t>(bytes.size()));
    }
};

// One project held in its models; a lock keeps calls from several Python threads apart.
// The lock is taken with the GIL released (a run reacquires the GIL for its progress checks,
// so a thread holding the GIL must never wait for the lock).
class Projeto {
public:
    // Runs `f` with the lock held and the GIL released, so `f` must not touch a Python object. It
    // must not call another method that locks either, as the mutex isn't recursive. The plain
    // `auto` return type makes the result a copy, so no reference into the models gets out. On
    // leaving, the lock is dropped first and the GIL taken back after it.
    template <class F>
    auto travado(F&& f) {
        py::gil_scoped_release livre;
        std::lock_guard trava(mutex_);
        return f();
    }

    // No lock is needed while loading, as nobody else has the new project yet. The view points
    // into the Python bytes object, which the caller's argument keeps alive during the call.
    static std::shared_ptr<Projeto> deBytes(const py::bytes& dados) {
        auto p = std::make_shared<Projeto>();
        const std::string_view v = dados;
        p->le(QByteArrayView(v.data(), static_cast<qsizetype>(v.size())));
        return p;
    }
    static std::shared_ptr<Projeto> lendo(const std::string& caminho) {
        QByteArray bytes;
        const kiru::ResultadoArquivo aberto =
            kiru::leArquivoProjetoNoSistema(QByteArray::fromStdString(caminho), bytes);
        // Only a file that can't be opened or read raises OSError. Contents that the project
        // reader refuses don't raise: `le` keeps the reason as the warning.
        if (!aberto) {
            PyErr_SetString(PyExc_OSError, (caminho + ": " + utf8(aberto.motivo)).c_str());
            throw py::error_already_set();
        }
        auto p = std::make_shared<Projeto>();
        p->le(QByteArrayView(bytes));
        // The name comes after `le`, which starts from a new project, and before the settings,
        // which are looked up by that name.
        p->projeto_.defineNomeProjeto(QFile::decodeName(QByteArray::fromStdString(caminho)));
        // The settings beside the file, as kiru-sim reads them (the method of the run).
        const kiru::ResultadoArquivo ajustes =
            kiru::leAjustesProjeto(p->projeto_, p->projeto_.nomeProjeto());
        // Trouble with the settings doesn't stop the loading, and a warning already left by the
        // project reader takes precedence over it.
        if (!ajustes && p->aviso_.empty()) p->aviso_ = utf8(ajustes.motivo);
        return p;
    }

    std::string metodo() const { return kiru::nomeDoMetodo(projeto_.condicoes().metodo()); }

    // The warning is written only while a project is being loaded, before it is handed out, so
    // reading it takes no lock.
    std::string aviso() const { return aviso_; }
    std::string variavelIndependente() {
        return travado([&] { return projeto_.condicoes().vitexto(); });
    }
    // The table and the count are copied together under the lock, so that they belong to the same
    // moment; the Python lists are built afterwards, with the GIL back.
    py::list trechos() {
        const auto [t, n] = travado([&] {
            return std::pair(projeto_.condicoes().trechoplan(),
                             projeto_.condicoes().numeroTrechos());
        });
        py::list lista;
        // Row 0 has the headings, so segment s is row s. The loop also stops at the table's last
        // row, in case the count of segments asks for more rows than there are.
        for (int s = 1; s <= n && s < t.linhas(); ++s) {
            py::dict trecho;
            trecho["start"] = std::string(t.celula(s, 1));
            trecho["end"] = std::string(t.celula(s, 2));
            trecho["interval"] = std::string(t.celula(s, 3));
            py::dict valores;
            // Columns 1 to 3 are the fixed ones read above; from column 4 on, each holds one
            // variable, with its name in row 0 and its value for this segment in row s.
            for (int col = 4; col < t.colunas(); ++col)
                valores[py::str(std::string(t.celula(0, col)))] = std::string(t.celula(s, col));
            trecho["values"] = valores;
            lista.append(trecho);
        }
        return lista;
    }
    py::list blocos() {
        // Plain C++ data to carry the blocks out of the locked part, where no Python object may be
        // made.
        struct Bloco {
            int slot;
            std::string nome, equacao;
        };
        const std::vector<Bloco> vistos = travado([&] {
            const kiru::Fluxograma& f = projeto_.fluxograma();
            std::vector<Bloco> v;
            for (int i = 1; i <= f.numBlocos(); ++i)
                if (f.bloco(i).visivel) v.push_back({i, f.nomeMostrado(i), f.equacaoMostrada(i)});
            return v;
        });
        py::list lista;
        for (const Bloco& v : vistos) {
            py::dict b;
            b["slot"] = v.slot;
            b["name"] = v.nome;
            b["equation"] = v.equacao;
            lista.append(b);
        }
        return lista;
    }
    std::vector<std::pair<int, int>> ligacoes() {
        return travado([&] {
            const kiru::Fluxograma& f = projeto_.fluxograma();
            std::vector<std::pair<int, int>> lista;
            for (int j = 1; j <= f.numLigacoes(); ++j)
                if (f.ligacao(j).visivel) lista.emplace_back(f.ligDe(j), f.ligPara(j));
            return lista;
        });
    }
    // Reads the project's own results table and starts at column 1, while the columns of a run's
    // result start at column 0. A run with settings works on a copy and doesn't change what this
    // returns.
    std::vector<std::string> titulos() {
        return travado([&] {
            const kiru::TabelaTexto& t = projeto_.resultados().resultplan();
            std::vector<std::string> lista;
            for (int c = 1; c < t.colunas(); ++c) lista.emplace_back(t.celula(0, c));
            return lista;
        });
    }

    // The run as "&Simular" does it right after opening the project (with the settings
    // made, if any), the GIL released; Ctrl+C in Python cancels it at its next progress
    // report.
    Resultado executa() {
        bool interrompido = false;
        kiru::ResultadoSimulacao r;
        kiru::TabelaTexto tabela;
        const auto progresso = [&](long long, long long) {
            // The run calls this with the GIL released, so it is taken back just for the check.
            // When a signal handler raises, the Python error stays pending on this thread while
            // the run winds down, and the flag tells the code below to throw it.
            py::gil_scoped_acquire gil;
            if (PyErr_CheckSignals() != 0) {
                interrompido = true;
                return false;
            }
            return true;
        };
        {
            py::gil_scoped_release livre;
            std::lock_guard trava(mutex_);
            // Without settings the run works in the project's own models and its table is copied
            // out. With settings it works on a private copy of the batch's base, so neither the
            // project's tables nor the stored base take on the results.
            if (ajustes_.empty()) {
                r = kiru::simulaProjeto(projeto_, progresso);
                tabela = projeto_.resultados().resultplan();
            } else {
                kiru::BaseLote b = baseSemTrava();
                r = kiru::executaSimulacao(b.entrada, b.trechoplan, b.resultplan, progresso);
                tabela = std::move(b.resultplan);
            }
        }
        // Thrown only here, once the lock is free and the GIL is held again, because
        // error_already_set takes the pending Python error.
        if (interrompido) throw py::error_already_set();
        Resultado res;
        res.ok = r.ok();
        // Whatever is neither completed nor failed is reported as "cancelled".
        res.estado = r.estado == kiru::ResultadoSimulacao::Estado::Concluida ? "ok"
                     : r.estado == kiru::ResultadoSimulacao::Estado::Falhou  ? "failed"
                                                                             : "cancelled";
        res.mensagem = r.mensagem;
        res.motivo = r.motivo;
        res.tabela = std::move(tabela);
        return res;
    }

    // What can be set: (name, "block" or "segment") in the settings rule's order.
    std::vector<std::pair<std::string, std::string>> parametros() {
        // The rule is built from the project as loaded, not from the base with the settings in it,
        // so earlier settings have no part in this list.
        return travado([&] {
            const kiru::RegraAjustes regra(kiru::baseDoProjeto(projeto_));
            std::vector<std::pair<std::string, std::string>> lista;
            for (const auto& a : regra.listaAjustaveis())
                lista.emplace_back(a.nome, a.bloco ? "block" : "segment");
            return lista;
        });
    }

    // "[SEG:]NAME" takes the value in every later run and batch, by the settings rule; a
    // refusal raises ValueError with the rule's message.
    void ajusta(const std::string& local, std::string valor) {
        // `erro` lives outside the locked part because the rule fills it in there, while the
        // exception is thrown only after the lock is released.
        std::string erro;
        const bool ok = travado([&] {
            const kiru::RegraAjustes regra(kiru::baseDoProjeto(projeto_));
            kiru::LocalAjuste l;
            kiru::AlvoAjuste alvo;
            // The order matters: `resolve` needs the place that leLocalAjuste has read, and the
            // value is looked at last. If any of the three refuses, nothing is stored and the
            // earlier settings stay as they were.
            if (!kiru::leLocalAjuste(local, l, erro) || !regra.resolve(l, alvo, erro) ||
                !kiru::RegraAjustes::preparaValor(valor, erro))
                return false;
            // A setting is added, never replaced. Setting the same name twice keeps both entries,
            // `ajustes` lists both, and they are written into the base in this order, the later
            // one last.
            ajustes_.push_back({l.rotulo, valor, alvo});
            // The stored base was built with the old settings; dropping it makes the next run or
            // batch that needs it build a new one.
            base_.reset();
            return true;
        });
        if (!ok) throw py::value_error(erro);
    }
    std::vector<std::pair<std::string, std::string>> ajustes() {
        return travado([&] {
            std::vector<std::pair<std::string, std::string>> lista;
            for (const Ajuste& a : ajustes_) lista.emplace_back(a.rotulo, a.valor);
            return lista;
        });
    }
    void limpaAjustes() {
        travado([&] {
            ajustes_.clear();
            base_.reset();
        });
    }

    // The batch's starting point: the project's data with the settings written in. Called
    // with the lock held.
    kiru::BaseLote baseSemTrava() {
        // Built on first use and kept until a setting is added or the settings are cleared. The
        // caller gets a copy, which it may change or move from without harm to the stored one.
        if (!base_) {
            base_ = kiru::baseDoProjeto(projeto_);
            for (const Ajuste& a : ajustes_)
                kiru::aplicaAjuste(a.alvo, a.valor, base_->entrada, base_->trechoplan);
        }
        return *base_;
    }
    kiru::BaseLote base() {
        return travado([&] { return baseSemTrava(); });
    }

    // Only the project itself is passed to the writer; the values given through `ajusta` are held
    // apart in `ajustes_` and aren't handed over.
    void grava(const std::string& caminho) {
        const kiru::ResultadoArquivo r = travado([&] {
            return kiru::gravaProjeto(projeto_,
                                      QFile::decodeName(QByteArray::fromStdString(caminho)));
        });
        if (!r) {
            PyErr_SetString(PyExc_OSError, utf8(r.motivo).c_str());
            throw py::error_already_set();
        }
    }
    py::bytes bytes() {
        QByteArray dados;
        const kiru::ResultadoArquivo r =
            travado([&] { return kiru::gravaProjeto(projeto_, dados); });
        if (!r) throw std::runtime_error(utf8(r.motivo));
        return py::bytes(dados.constData(), static_cast<size_t>(dados.size()));
    }

private:
    // A failed read doesn't throw. Its reason becomes the warning, and the project keeps whatever
    // the reader had put in by then, so the caller has to look at the warning to tell a partial
    // project from a whole one.
    void le(QByteArrayView bytes) {
        projeto_.novo();
        const kiru::ResultadoArquivo r = kiru::leProjeto(projeto_, bytes, nullptr);
        if (!r) aviso_ = utf8(r.motivo);
    }

    // The target is worked out once, when the setting is accepted, so that building the base needs
    // no further check of the name.
    struct Ajuste {
        std::string rotulo, valor;
        kiru::AlvoAjuste alvo;
    };
    // Guards the project, the settings and the stored base. Take it only with the GIL released,
    // best through `travado`.
    std::mutex mutex_;
    kiru::Projeto projeto_;
    std::string aviso_;
    std::vector<Ajuste> ajustes_;
    // Empty when there is no base yet or when a change of settings has made it out of date.
    std::optional<kiru::BaseLote> base_;
};

// Infinity and NaN are refused here with a ValueError, so numeroParaTexto gets only finite numbers
// from this function.
std::string textoDoNumero(double v) {
    if (!std::isfinite(v)) throw py::value_error("um valor não finito não tem texto");
    return kiru::numeroParaTexto(v);
}

// The values of a FROM:TO:COUNT sweep (":log" for geometric) as the batch writes them.
std::vector<std::string> valoresVarredura(double de, double ate, long long quantidade,
                                          bool geometrica) {
    // All the checks come before the engine builds the list, since the count decides how much
    // memory it takes. A geometric sweep also needs both ends above 0, because it goes from one to
    // the other by a constant ratio.
    if (!std::isfinite(de) || !std::isfinite(ate))
        throw py::value_error("as pontas da varredura devem ser números finitos");
    if (quantidade < 1) throw py::value_error("a quantidade deve ser um número inteiro, 1 ou mais");
    if (quantidade > 100'000'000) throw py::value_error("quantidade grande demais");
    if (geometrica && (de <= 0 || ate <= 0))
        throw py::value_error("uma varredura log pede as duas pontas maiores que 0");
    std::vector<std::string> r;
    for (double v : geometrica ? kiru::varreduraGeometrica(de, ate, quantidade)
                               : kiru::varreduraLinear(de, ate, quantidade))
        r.push_back(textoDoNumero(v));
    return r;
}

// What a batch gives back: the summary's heading and rows (CSV, as summary.csv holds them)
// and, when asked, each run's table.
struct SaidaVarredura {
    std::string cabecalho;
    std::vector<std::string> linhas;
    // Keyed by run number, so the tables come out in run order even if the runs finish in another
    // one.
    std::map<long long, Resultado> resultados;
    bool interrompido = false;
};

// A batch on the engine's pool: a grid (one list of value texts per name, the last varying
// fastest), samples (one distribution per name, `execucoes` runs), or a table of runs (one
// row of value texts per run); only the runs of part `parte` of `partes` (0 parts: only
// the checks and the count of runs). The GIL is
// released while the runs go on; Ctrl+C stops the batch as it stops kiru-sim's.
py::tuple varre(const std::shared_ptr<Projeto>& projeto, const std::vector<std::string>& locais,
                const std::vector<std::vector<std::string>>& grade,
                const std::vector<std::string>& distribuicoes, long long execucoes,
                uint64_t semente, bool hipercubo,
                const std::vector<std::vector<std::string>>& tabelaExecucoes, int tarefas,
                int parte, int partes, bool guarda) {
    if (tarefas < 1) throw py::value_error("jobs deve ser 1 ou mais");
    // Parts are numbered from 1: part 4 of 4 is accepted, parts 0 and 5 of 4 are not. With 0 parts
    // the value of `parte` isn't looked at.
    if (partes < 0 || (partes > 0 && (parte < 1 || parte > partes)))
        throw py::value_error("a parte deve estar entre 1 e o número de partes");
    // The project is locked only while this copy is made. The batch then works on the copy, so
    // settings changed from another thread meanwhile don't reach it.
    auto base = std::make_shared<kiru::BaseLote>(projeto->base());
    const kiru::RegraAjustes regra(*base);
    kiru::PlanoLote plano;
    std::string erro;
    for (const std::string& t : locais) {
        kiru::LocalAjuste local;
        kiru::AlvoAjuste alvo;
        if (!kiru::leLocalAjuste(t, local, erro) || !regra.resolve(local, alvo, erro))
            throw py::value_error(erro);
        // Labels and targets grow together in the order of `locais`, and each form of
        // plano.valores below must give its texts in that same order.
        plano.rotulos.push_back(local.rotulo);
        plano.alvos.push_back(alvo);
    }
    const size_t m = locais.size();
    // Takes the lists by value, as each text goes through the rule in place, and puts the outcome
    // behind a shared pointer to const data, which the plan's function keeps alive and can only
    // read.
    auto prepara = [&](std::vector<std::vector<std::string>> listas) {
        for (auto& lista : listas)
            for (std::string& v : lista)
                if (!kiru::RegraAjustes::preparaValor(v, erro)) throw py::value_error(erro);
        return std::make_shared<const std::vector<std::vector<std::string>>>(std::move(listas));
    };
    // The first form that applies wins: distributions, then a grid, then a table of runs, and with
    // no names at all a single plain run. A grid passed along with distributions is ignored.
    if (!distribuicoes.empty()) {
        if (distribuicoes.size() != m) throw py::value_error("uma distribuição por nome");
        if (execucoes < 1) throw py::value_error("samples pede runs=N (1 ou mais)");
        if (execucoes > 100'000'000) throw py::value_error("runs grande demais");
        std::vector<kiru::Distribuicao> ds(m);
        for (size_t j = 0; j < m; ++j)
            if (!kiru::leDistribuicao(distribuicoes[j], ds[j], erro))
                throw py::value_error("\"" + plano.rotulos[j] + "=" + distribuicoes[j] +
                                      "\": " + erro);
        // All the samples are drawn before the first run, so the values of run n depend on the
        // seed and the arguments, not on the order in which runs finish or on the part being run.
        auto amostras = std::make_shared<const std::vector<double>>(
            hipercubo ? kiru::amostraHipercubo(ds, execucoes, semente)
                      : kiru::amostraMonteCarlo(ds, execucoes, semente));
        plano.total = execucoes;
        plano.valores = [amostras, m](long long n) {
            std::vector<std::string> v;
            // Runs count from 1 and each one has m neighbouring numbers in the array. With 2
            // names, run 3 takes items 4 and 5.
            for (size_t j = 0; j < m; ++j)
                v.push_back(kiru::numeroParaTexto((*amostras)[static_cast<size_t>(n - 1) * m + j]));
            return v;
        };
    } else if (!grade.empty()) {
        if (grade.size() != m) throw py::value_error("uma lista de valores por nome");
        auto listas = prepara(grade);
        std::vector<size_t> tamanhos;
        plano.total = 1;
        for (const auto& l : *listas) {
            if (l.empty()) throw py::value_error("uma varredura sem valores");
            tamanhos.push_back(l.size());
            // The total is the product of the list lengths: lists of 3, 4 and 5 values make 60
            // runs. The limit is tested after every factor, so that many names can't drive the
            // product beyond long long before anyone looks.
            plano.total *= static_cast<long long>(l.size());
            if (plano.total > 1'000'000'000)
                throw py::value_error("a grade passa de 1E9 execuções");
        }
        plano.valores = [listas, tamanhos](long long n) {
            const std::vector<size_t> i = kiru::indicesDaGrade(tamanhos, n);
            std::vector<std::string> v;
            for (size_t j = 0; j < i.size(); ++j) v.push_back((*listas)[j][i[j]]);
            return v;
        };
    } else if (m > 0) {
        // Every row is measured before any is used, as a short one would leave a name without a
        // value. An empty table passes and gives a plan of 0 runs.
        for (const auto& linha : tabelaExecucoes)
            if (linha.size() != m) throw py::value_error("cada execução dá um valor por nome");
        auto linhas = prepara(tabelaExecucoes);
        plano.total = static_cast<long long>(linhas->size());
        plano.valores = [linhas](long long n) { return (*linhas)[static_cast<size_t>(n - 1)]; };
    } else {
        // With no names there is nothing to vary, so the batch is one run of the base as it
        // stands.
        plano.total = 1;
        plano.valores = [](long long) { return std::vector<std::string>(); };
    }

    auto saida = std::make_shared<SaidaVarredura>();
    // Made before the way out for 0 parts, because that answer carries the heading too. Its second
    // item is the count of runs of the whole batch, where a real run gives the list of rows.
    saida->cabecalho = kiru::cabecalhoResumo(
        plano.rotulos, kiru::colunasDoResumo(base->entrada, base->resultplan));
    // No parts: the batch checked and counted, nothing run.
    if (partes == 0) return py::make_tuple(saida->cabecalho, plano.total, py::dict());
    kiru::OpcoesLote opcoes;
    opcoes.tarefas = tarefas;
    opcoes.parte = parte;
    opcoes.partes = partes;
    auto interrompe = std::make_shared<std::atomic<bool>>(false);
    // The options hold a bare pointer to the flag, so the flag must outlive the batch; the join
    // below sees to that.
    opcoes.interrompe = interrompe.get();
    // Guards the collected output and `fim`, which the batch's side writes and this thread waits
    // for.
    std::mutex trava;
    kiru::GravaExecucaoLote grava;
    // Without `guarda` the function stays empty and no table is kept. The table is copied before
    // the lock is taken, so that other runs wait only for the short insertion into the map.
    if (guarda)
        grava = [&](long long n, const kiru::TabelaTexto& tabela) -> std::string {
            Resultado r;
            r.tabela = tabela;
            std::lock_guard t(trava);
            saida->resultados.emplace(n, std::move(r));
            return {};
        };
    const kiru::RecebeLinhaLote recebe = [&](const std::string& linha, long long, long long) {
        std::lock_guard t(trava);
        saida->linhas.push_back(linha);
    };

    // The batch on a thread of its own, so that this one can look for Ctrl+C (Python sees
    // signals on the main thread only).
    bool fim = false;
    std::condition_variable acabou;
    bool sinal = false;
    {
        py::gil_scoped_release livre;
        // The thread refers to local variables of this function, so nothing may leave the block
        // before the join. `fim` is set under the lock, which keeps the waiting loop from missing
        // it between its test and its wait.
        std::thread lote([&] {
            const kiru::ResumoLote r = kiru::executaLote(*base, plano, opcoes, grava, recebe);
            std::lock_guard t(trava);
            saida->interrompido = r.interrompido;
            fim = true;
            acabou.notify_all();
        });
        std::unique_lock t(trava);
        while (!fim) {
            // Wakes when the batch ends or after 50 ms, whichever is first. An early wake-up does
            // no harm, since the loop tests `fim` again.
            acabou.wait_for(t, std::chrono::milliseconds(50));
            // After a signal there are no further checks: the Python error is already pending, and
            // all that remains is to wait for the batch to stop.
            if (fim || sinal) continue;
            // The lock is let go before asking for the GIL, so runs can go on delivering rows
            // while another Python thread holds it.
            t.unlock();
            {
                py::gil_scoped_acquire gil;
                if (PyErr_CheckSignals() != 0) sinal = true;
            }
            // This only asks the batch to stop. The loop goes on until the batch's thread says it
            // has ended.
            if (sinal) interrompe->store(true);
            t.lock();
        }
        t.unlock();
        lote.join();
    }
    // The error found in the loop is still pending on this thread and is thrown now that the GIL
    // is back; the rows gathered so far are dropped with it.
    if (sinal) throw py::error_already_set();
    py::dict resultados;
    for (auto& [n, r] : saida->resultados) resultados[py::int_(n)] = py::cast(std::move(r));
    return py::make_tuple(saida->cabecalho, saida->linhas, resultados);
}

}  // namespace

PYBIND11_MODULE(_kiru, m) {
    m.doc() = "Parte nativa do pacote kiru: o motor e o arquivo de projeto do KIRU.";
    // Static, because `calc` uses the bare pointer taken from it on the next line long after this
    // function has returned.
    static py::exception<kiru::FalhaAritmetica> falha(m, "ArithmeticFault", PyExc_ArithmeticError);
    gFalhaAritmetica = falha.ptr();

    m.def("calc", &calc, py::arg("expr"), py::arg("values"));

    m.def("number_text", &textoDoNumero, py::arg("value"));
    m.def("sweep_values", &valoresVarredura, py::arg("start"), py::arg("stop"), py::arg("count"),
          py::arg("log"));

    py::class_<Resultado>(m, "Result")
        .def_readwrite("ok", &Resultado::ok)
        .def_readwrite("status", &Resultado::estado)
        .def_readwrite("message", &Resultado::mensagem)
        .def_readwrite("reason", &Resultado::motivo)
        // For a run made on another process (a Dask worker): the table's rows as they are kept.
        .def(py::pickle(
            [](const Resultado& r) {
                // The heading row goes along, so this starts at 0. Rows travel as bytes, not str,
                // which keeps the NUL between cells and needs no decoding.
                py::list linhas;
                for (int i = 0; i < r.tabela.linhas(); ++i) {
                    const std::string t = r.tabela.celulasUnidas(i);
                    linhas.append(py::bytes(t.data(), t.size()));
                }
                return py::make_tuple(r.ok, r.estado, r.mensagem, r.motivo, r.tabela.colunas(),
                                      linhas);
            },
            [](const py::tuple& t) {
                // Reads the tuple by position, in the order written above: 4 is the number of
                // columns and 5 the rows. A change to one side must be made to the other.
                Resultado r;
                r.ok = t[0].cast<bool>();
                r.estado = t[1].cast<std::string>();
                r.mensagem = t[2].cast<std::string>();
                r.motivo = t[3].cast<std::string>();
                const auto linhas = t[5].cast<py::list>();
                // The table gets its full size first, since the rows are then filled in by index.
                r.tabela = kiru::TabelaTexto(static_cast<int>(linhas.size()), t[4].cast<int>());
                for (size_t i = 0; i < linhas.size(); ++i)
                    r.tabela.defineCelulasUnidas(static_cast<int>(i),
                                                 linhas[i].cast<std::string_view>());
                return r;
            }))
        .def_property_readonly("columns", &Resultado::colunas)
        .def("texts", &Resultado::textos)
        .def("to_numpy", &Resultado::numpy)
        .def("dat", &Resultado::dat);

    // Held by shared_ptr, as the factories return one and `sweep` takes one, which keeps the
    // project alive during the call.
    py::class_<Projeto, std::shared_ptr<Projeto>>(m, "Project")
        .def_static("read", &Projeto::lendo, py::arg("path"))
        .def_static("from_bytes", &Projeto::deBytes, py::arg("data"))
        .def_property_readonly("warning", &Projeto::aviso)
        .def_property_readonly("method", &Projeto::metodo)
        .def_property_readonly("independent_variable", &Projeto::variavelIndependente)
        .def_property_readonly("segments", &Projeto::trechos)
        .def_property_readonly("blocks", &Projeto::blocos)
        .def_property_readonly("links", &Projeto::ligacoes)
        .def_property_readonly("headings", &Projeto::titulos)
        .def("run", &Projeto::executa)
        .def("parameters", &Projeto::parametros)
        .def("set", &Projeto::ajusta, py::arg("local"), py::arg("value"))
        .def_property_readonly("settings", &Projeto::ajustes)
        .def("clear_settings", &Projeto::limpaAjustes)
        .def("save", &Projeto::grava, py::arg("path"))
        .def("to_bytes", &Projeto::bytes);

    // No argument has a default here, so the caller has to pass all twelve, with empty lists for
    // the forms it doesn't use.
    m.def("sweep", &varre, py::arg("project"), py::arg("names"), py::arg("grid"),
          py::arg("samples"), py::arg("runs"), py::arg("seed"), py::arg("lhs"), py::arg("table"),
          py::arg("jobs"), py::arg("part"), py::arg("parts"), py::arg("keep"));
}
