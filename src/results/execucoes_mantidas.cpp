/*
 * Keeps copies of drawn runs and names them by what sets them apart. mantem reads the table
 * through the same check and build as the graph, then stores the curves with the settings given
 * beforehand. execucoes_ and numeros_ run in parallel, so code that adds or removes a run must
 * change both. Labels compare all kept runs, so one addition or removal can change the label of
 * another.
 */
#include "results/execucoes_mantidas.h"

#include <QStringList>
#include <algorithm>

#include "results/dados_grafico.h"
#include "results/resultados.h"

namespace kiru {

bool ExecucoesMantidas::mantem(const Resultados& resultados, int colunaX) {
    if (comandoGrafico(resultados, 0) != ComandoGrafico::Desenha) return false;
    DadosGrafico dados;
    if (!montaDadosGrafico(resultados, dados, colunaX)) return false;
    ExecucaoMantida e;
    // Copied, not moved: the settings still describe the table and may be needed for another keep.
    e.ajustes = ajustesAtuais_;
    e.colunaX = dados.colunaX;
    e.posicoes = std::make_shared<const std::vector<double>>(std::move(dados.posicoes));
    for (size_t s = 0; s < dados.series.size(); ++s)
        e.curvas.push_back(
            {dados.series[s].nome, static_cast<int>(s),
             std::make_shared<const std::vector<double>>(std::move(dados.series[s].valores))});
    // The oldest run goes only once the new one is built, so a failed call loses nothing.
    if (quantidade() == kMaximo) {
        execucoes_.erase(execucoes_.begin());
        numeros_.erase(numeros_.begin());
    }
    execucoes_.push_back(std::move(e));
    // Numbers keep rising when old runs leave: after 21 keeps the list holds 2 to 21. Only limpa
    // starts them again.
    numeros_.push_back(++numeradas_);
    emit mudou();
    return true;
}

void ExecucoesMantidas::limpa() {
    if (execucoes_.empty()) return;
    execucoes_.clear();
    numeros_.clear();
    numeradas_ = 0;
    emit mudou();
}

QString ExecucoesMantidas::rotulo(int i) const {
    // The index is not checked; it must be from 0 to quantidade() - 1.
    const ExecucaoMantida& e = execucao(i);
    if (e.ajustes.empty()) return QStringLiteral("execução %1").arg(numeros_[size_t(i)]);
    auto valorEm = [](const ExecucaoMantida& outra, const std::string& nome) -> const std::string* {
        for (const AjusteExecucao& a : outra.ajustes)
            if (a.first == nome) return &a.second;
        return nullptr;
    };
    QStringList diferentes, todos;
    for (const AjusteExecucao& a : e.ajustes) {
        const QString texto = QString::fromStdString(a.first) + QStringLiteral(" = ") +
                              QString::fromStdString(a.second);
        todos << texto;
        // A run without the setting counts as differing. Kept runs with R = 1, C = 2 and R = 3, C
        // = 2 are labelled "R = 1" and "R = 3".
        const bool difere = std::any_of(execucoes_.begin(), execucoes_.end(), [&](const auto& o) {
            const std::string* v = valorEm(o, a.first);
            return !v || *v != a.second;
        });
        if (difere) diferentes << texto;
    }
    return (diferentes.isEmpty() ? todos : diferentes).join(QStringLiteral(", "));
}

}  // namespace kiru
