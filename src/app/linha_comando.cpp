/*
 * Loads a project named on the command line and takes one plain simulation from its arguments to
 * the written table. simulaLinhaDeComando first hands the call to loteLinhaDeComando if a batch
 * option is present; otherwise it parses the options, checks the output name, loads the project,
 * simulates and writes. The output name is checked before the project is read, so a bad one costs
 * no simulation. leProjetoDaLinhaDeComando also serves --explain, which needs the same project and
 * settings without a run of its own here.
 */
#include "app/linha_comando.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>
#include <string_view>

#include "app/lote_linha_comando.h"
#include "comum/arquivo_sistema.h"
#include "project/ajustes_projeto.h"
#include "project/arquivo_projeto.h"
#include "project/simulacao_projeto.h"
#include "results/arquivo_csv.h"
#include "results/arquivo_resultados.h"

namespace kiru {

namespace {

void escreveErro(std::FILE* erros, const std::string& texto) {
    std::fprintf(erros, "kiru-sim: %s\n", texto.c_str());
}

}  // namespace

bool leProjetoDaLinhaDeComando(const std::string& caminho, Projeto& p, std::FILE* erros) {
    QByteArray bytes;
    if (const ResultadoArquivo aberto =
            leArquivoProjetoNoSistema(QByteArray::fromStdString(caminho), bytes);
        !aberto) {
        escreveErro(erros, caminho + ": " + aberto.motivo.toStdString());
        return false;
    }
    // Reading passes over what it cannot read, as opening does; the reason is still worth a
    // line.
    p.novo();
    // The result is a warning at most: p keeps what was read, and the function still returns true.
    const ResultadoArquivo lido = leProjeto(p, QByteArrayView(bytes), nullptr);
    if (!lido) escreveErro(erros, "aviso: " + lido.motivo.toStdString());
    QString caminhoQt;
    // One variable carries both steps: if the name has no QString form the settings are not looked
    // for, and the reason printed below is that of the name.
    ResultadoArquivo ajustes = nomeDoSistema(QByteArray::fromStdString(caminho), caminhoQt);
    if (ajustes) ajustes = leAjustesProjeto(p, caminhoQt);
    if (!ajustes) escreveErro(erros, "aviso: " + ajustes.motivo.toStdString());
    return true;
}

int simulaLinhaDeComando(const std::vector<std::string>& argumentos, std::FILE* saida,
                         std::FILE* erros) {
    // Must come before the parsing below, which knows none of the batch options.
    if (temOpcaoDeLote(argumentos)) return loteLinhaDeComando(argumentos, saida, erros);
    std::string projeto;
    std::string destino;
    bool comDestino = false;
    bool csv = false;
    OpcoesCsv opcoesCsv;
    std::optional<Metodo> metodo;
    for (size_t i = 0; i < argumentos.size(); ++i) {
        const std::string& a = argumentos[i];
        const bool temValor = i + 1 < argumentos.size();
        // Once metodo is set this branch no longer matches, and the project branch excludes the
        // word, so a second --metodo ends in the usage message.
        if (a == "--metodo" && temValor && !metodo) {
            metodo = metodoDoNome(argumentos[++i]);
            if (!metodo) {
                escreveErro(erros,
                            "método desconhecido: " + argumentos[i] + " (classico ou sistema)");
                return 2;
            }
        } else if (a == "--format" && temValor &&
                   (argumentos[i + 1] == "csv" || argumentos[i + 1] == "dat")) {
            csv = argumentos[++i] == "csv";
        } else if (a == "--csv-sep" && temValor && argumentos[i + 1].size() == 1 &&
                   std::string_view("\"\r\n").find(argumentos[i + 1][0]) ==
                       std::string_view::npos) {
            // The separator is a single byte other than a quote or a line break, since those
            // already have a meaning in CSV and would make the fields unreadable.
            opcoesCsv.separador = argumentos[++i][0];
        } else if (a == "--decimal-comma") {
            opcoesCsv.virgulaDecimal = true;
        } else if (a == "-o" && temValor && !comDestino) {
            destino = argumentos[++i];
            // Kept apart from the text of destino, so that an empty name after -o is seen as a
            // mistake below and not as "write to stdout".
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
    // As the Open command does: a fresh project, then the file read into it, with the
    // settings beside it; --metodo has the last word.
    Projeto p;
    if (!leProjetoDaLinhaDeComando(projeto, p, erros)) return 2;
    // Has to follow the reading, which may set the method from the settings file, and precede the
    // run.
    if (metodo) p.condicoes().defineMetodo(*metodo);

    const ResultadoSimulacao r = simulaProjeto(p);

    const TabelaTexto& tabela = p.resultados().resultplan();
    // A generic lambda because the target is a QString in one case and an open QFile in the other;
    // the type picks the overload.
    auto grava = [&](auto& alvo) {
        return csv ? gravaCsv(tabela, opcoesCsv, alvo) : gravaResultados(tabela, alvo);
    };
    ResultadoArquivo gravado;
    if (comDestino) {
        gravado = grava(destinoQt);
    } else {
        // Anything still buffered in the C stream goes out ahead of the table. Closing the QFile
        // afterwards leaves `saida` open, as Qt does not close a handle it was given this way.
        std::fflush(saida);
        QFile out;
        if (!out.open(saida, QIODevice::WriteOnly)) {
            gravado = ResultadoArquivo::falha(out.errorString());
        } else {
            gravado = grava(out);
            out.close();
        }
    }

    if (!r.ok()) {
        // Without a message the reason takes its place; with both, each gets its own line, so no
        // blank line appears.
        escreveErro(erros, r.mensagem.empty() ? r.motivo : r.mensagem);
        if (!r.mensagem.empty() && !r.motivo.empty()) escreveErro(erros, r.motivo);
    }
    // A table that could not be written outranks the state of the run: the status is 2 even if the
    // simulation failed too and was reported above.
    if (!gravado) {
        escreveErro(erros,
                    "não foi possível gravar os resultados: " + gravado.motivo.toStdString());
        return 2;
    }
    return r.ok() ? 0 : 1;
}

}  // namespace kiru
