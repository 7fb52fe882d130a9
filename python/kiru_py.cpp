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
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/avaliador.h"
#include "engine/numero.h"
#include "engine/simulacao.h"
#include "engine/tabela_texto.h"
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

std::string calc(const std::string& expressao,
                 const std::vector<std::pair<std::string, std::string>>& valores) {
    std::string texto = kiru::preparaExpressao(expressao);
    for (const auto& [nome, valor] : valores) texto = kiru::substituiNome(texto, nome, valor);
    try {
        return kiru::escreveFuncoes(kiru::calculaExpressao(texto));
    } catch (const kiru::FalhaAritmetica& f) {
        PyErr_SetString(gFalhaAritmetica, f.what());
        throw py::error_already_set();
    }
}

// A cell text as a number: the program's reader, with a fast first try for the texts the
// writers make; an empty or unreadable cell is NaN.
double celulaComoNumero(std::string_view t) {
    if (t.empty()) return std::numeric_limits<double>::quiet_NaN();
    double v = 0;
    const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), v);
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
    kiru::TabelaTexto tabela;

    std::vector<std::string> colunas() const {
        std::vector<std::string> c;
        for (int j = 0; j < tabela.colunas(); ++j) c.emplace_back(tabela.celula(0, j));
        return c;
    }
    py::list textos() const {
        py::list linhas;
        for (int i = 1; i < tabela.linhas(); ++i) {
            py::list linha;
            for (int j = 0; j < tabela.colunas(); ++j) {
                const std::string_view t = tabela.celula(i, j);
                linha.append(py::str(t.data(), t.size()));
            }
            linhas.append(std::move(linha));
        }
        return linhas;
    }
    py::array_t<double> numpy() const {
        const py::ssize_t n = std::max(0, tabela.linhas() - 1);
        const py::ssize_t m = tabela.colunas();
        py::array_t<double> a({n, m});
        double* d = a.mutable_data();
        {
            py::gil_scoped_release livre;
            for (py::ssize_t i = 0; i < n; ++i)
                for (py::ssize_t j = 0; j < m; ++j)
                    d[i * m + j] = celulaComoNumero(
                        tabela.celula(static_cast<int>(i + 1), static_cast<int>(j)));
        }
        return a;
    }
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
    template <class F>
    auto travado(F&& f) {
        py::gil_scoped_release livre;
        std::lock_guard trava(mutex_);
        return f();
    }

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
        if (!aberto) {
            PyErr_SetString(PyExc_OSError, (caminho + ": " + utf8(aberto.motivo)).c_str());
            throw py::error_already_set();
        }
        auto p = std::make_shared<Projeto>();
        p->le(QByteArrayView(bytes));
        p->projeto_.defineNomeProjeto(QFile::decodeName(QByteArray::fromStdString(caminho)));
        // The settings beside the file, as kiru-sim reads them (the method of the run).
        const kiru::ResultadoArquivo ajustes =
            kiru::leAjustesProjeto(p->projeto_, p->projeto_.nomeProjeto());
        if (!ajustes && p->aviso_.empty()) p->aviso_ = utf8(ajustes.motivo);
        return p;
    }

    std::string metodo() const { return kiru::nomeDoMetodo(projeto_.condicoes().metodo()); }

    std::string aviso() const { return aviso_; }
    std::string variavelIndependente() {
        return travado([&] { return projeto_.condicoes().vitexto(); });
    }
    py::list trechos() {
        const auto [t, n] = travado([&] {
            return std::pair(projeto_.condicoes().trechoplan(),
                             projeto_.condicoes().numeroTrechos());
        });
        py::list lista;
        for (int s = 1; s <= n && s < t.linhas(); ++s) {
            py::dict trecho;
            trecho["start"] = std::string(t.celula(s, 1));
            trecho["end"] = std::string(t.celula(s, 2));
            trecho["interval"] = std::string(t.celula(s, 3));
            py::dict valores;
            for (int col = 4; col < t.colunas(); ++col)
                valores[py::str(std::string(t.celula(0, col)))] = std::string(t.celula(s, col));
            trecho["values"] = valores;
            lista.append(trecho);
        }
        return lista;
    }
    py::list blocos() {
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
    std::vector<std::string> titulos() {
        return travado([&] {
            const kiru::TabelaTexto& t = projeto_.resultados().resultplan();
            std::vector<std::string> lista;
            for (int c = 1; c < t.colunas(); ++c) lista.emplace_back(t.celula(0, c));
            return lista;
        });
    }

    // The run as "&Simular" does it right after opening the project, the GIL released;
    // Ctrl+C in Python cancels it at its next progress report.
    Resultado executa() {
        bool interrompido = false;
        kiru::ResultadoSimulacao r;
        kiru::TabelaTexto tabela;
        {
            py::gil_scoped_release livre;
            std::lock_guard trava(mutex_);
            r = kiru::simulaProjeto(projeto_, [&](long long, long long) {
                py::gil_scoped_acquire gil;
                if (PyErr_CheckSignals() != 0) {
                    interrompido = true;
                    return false;
                }
                return true;
            });
            tabela = projeto_.resultados().resultplan();
        }
        if (interrompido) throw py::error_already_set();
        Resultado res;
        res.ok = r.ok();
        res.estado = r.estado == kiru::ResultadoSimulacao::Estado::Concluida ? "ok"
                     : r.estado == kiru::ResultadoSimulacao::Estado::Falhou  ? "failed"
                                                                             : "cancelled";
        res.mensagem = r.mensagem;
        res.motivo = r.motivo;
        res.tabela = std::move(tabela);
        return res;
    }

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
    void le(QByteArrayView bytes) {
        projeto_.novo();
        const kiru::ResultadoArquivo r = kiru::leProjeto(projeto_, bytes, nullptr);
        if (!r) aviso_ = utf8(r.motivo);
    }

    std::mutex mutex_;
    kiru::Projeto projeto_;
    std::string aviso_;
};

}  // namespace

PYBIND11_MODULE(_kiru, m) {
    m.doc() = "Parte nativa do pacote kiru: o motor e o arquivo de projeto do KIRU.";
    static py::exception<kiru::FalhaAritmetica> falha(m, "ArithmeticFault", PyExc_ArithmeticError);
    gFalhaAritmetica = falha.ptr();

    m.def("calc", &calc, py::arg("expr"), py::arg("values"));

    py::class_<Resultado>(m, "Result")
        .def_readonly("ok", &Resultado::ok)
        .def_readonly("status", &Resultado::estado)
        .def_readonly("message", &Resultado::mensagem)
        .def_readonly("reason", &Resultado::motivo)
        .def_property_readonly("columns", &Resultado::colunas)
        .def("texts", &Resultado::textos)
        .def("to_numpy", &Resultado::numpy)
        .def("dat", &Resultado::dat);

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
        .def("save", &Projeto::grava, py::arg("path"))
        .def("to_bytes", &Projeto::bytes);
}
