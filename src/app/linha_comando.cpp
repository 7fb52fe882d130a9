#include "app/linha_comando.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>

#include "comum/arquivo_sistema.h"
#include "project/ajustes_projeto.h"
#include "project/arquivo_projeto.h"
#include "project/simulacao_projeto.h"
#include "results/arquivo_resultados.h"

namespace kiru {

namespace {

void escreveErro(std::FILE* erros, const std::string& texto) {
    std::fprintf(erros, "kiru-sim: %s\n", texto.c_str());
}

}  // namespace

int simulaLinhaDeComando(const std::vector<std::string>& argumentos, std::FILE* saida,
                         std::FILE* erros) {
    std::string projeto;
    std::string destino;
    bool comDestino = false;
    std::optional<Metodo> metodo;
    for (size_t i = 0; i < argumentos.size(); ++i) {
        const std::string& a = argumentos[i];
        if (a == "--metodo" && i + 1 < argumentos.size() && !metodo) {
            metodo = metodoDoNome(argumentos[++i]);
            if (!metodo) {
                escreveErro(erros,
                            "método desconhecido: " + argumentos[i] + " (classico ou sistema)");
                return 2;
            }
        } else if (a == "-o" && i + 1 < argumentos.size() && !comDestino) {
            destino = argumentos[++i];
            comDestino = true;
        } else if (projeto.empty() && !a.empty() && a != "-o" && a != "--metodo") {
            projeto = a;
        } else {
            escreveErro(erros, std::string("uso: ") + kUsoSimulacao);
            return 2;
        }
    }
    if (projeto.empty() || (comDestino && destino.empty())) {
        escreveErro(erros, std::string("uso: ") + kUsoSimulacao);
        return 2;
    }

    // Both names are the system's bytes: the project is read by them as they are, and a
    // results name without a faithful QString form is refused rather than written elsewhere.
    QString destinoQt;
    if (comDestino) {
        if (const ResultadoArquivo nome =
                nomeDoSistema(QByteArray::fromStdString(destino), destinoQt);
            !nome) {
            escreveErro(erros, destino + ": " + nome.motivo.toStdString());
            return 2;
        }
    }
    QByteArray bytes;
    if (const ResultadoArquivo aberto =
            leArquivoProjetoNoSistema(QByteArray::fromStdString(projeto), bytes);
        !aberto) {
        escreveErro(erros, projeto + ": " + aberto.motivo.toStdString());
        return 2;
    }

    // As the Open command does: a fresh project, then the file read into it. Reading passes
    // over what it cannot read, as opening does; the reason is still worth a line.
    Projeto p;
    p.novo();
    const ResultadoArquivo lido = leProjeto(p, QByteArrayView(bytes), nullptr);
    if (!lido) escreveErro(erros, "aviso: " + lido.motivo.toStdString());
    // The settings beside the project, as opening it reads them; --metodo has the last word.
    QString projetoQt;
    ResultadoArquivo ajustes = nomeDoSistema(QByteArray::fromStdString(projeto), projetoQt);
    if (ajustes) ajustes = leAjustesProjeto(p, projetoQt);
    if (!ajustes) escreveErro(erros, "aviso: " + ajustes.motivo.toStdString());
    if (metodo) p.condicoes().defineMetodo(*metodo);

    const ResultadoSimulacao r = simulaProjeto(p);

    const TabelaTexto& tabela = p.resultados().resultplan();
    ResultadoArquivo gravado;
    if (comDestino) {
        gravado = gravaResultados(tabela, destinoQt);
    } else {
        std::fflush(saida);
        QFile out;
        if (!out.open(saida, QIODevice::WriteOnly)) {
            gravado = ResultadoArquivo::falha(out.errorString());
        } else {
            gravado = gravaResultados(tabela, out);
            out.close();
        }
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

}  // namespace kiru
