#pragma once
// Runs kept on the graph for comparison: each keeps the marked curves of the table as it
// stood, with the settings it was run with, and the graph draws them under the current run
// in lighter colours. Nothing here is saved with the project.
#include <QObject>
#include <QString>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kiru {

class Resultados;

// One setting of a run: the name as the parameters window shows it ("R", "2:Fim") and the
// value's text.
using AjusteExecucao = std::pair<std::string, std::string>;

struct CurvaMantida {
    QString nome;    // the column's legend
    int indice = 0;  // its place among the marked columns (the colour it was drawn in)
    std::shared_ptr<const std::vector<double>> valores;  // shared with the graph's copies
};

struct ExecucaoMantida {
    std::vector<AjusteExecucao> ajustes;
    int colunaX = 0;  // the column of the horizontal positions
    std::shared_ptr<const std::vector<double>> posicoes;
    std::vector<CurvaMantida> curvas;
};

class ExecucoesMantidas : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaximo = 20;

    explicit ExecucoesMantidas(QObject* parent = nullptr) : QObject(parent) {}

    // The settings of the run the results table holds now (set by whoever ran it).
    const std::vector<AjusteExecucao>& ajustesAtuais() const { return ajustesAtuais_; }
    void defineAjustesAtuais(std::vector<AjusteExecucao> ajustes) {
        ajustesAtuais_ = std::move(ajustes);
    }

    // Keeps the table's marked curves against column `colunaX` with the current settings;
    // beyond kMaximo the oldest kept run goes. False, with nothing kept, when the table
    // holds no run to draw.
    bool mantem(const Resultados& resultados, int colunaX = 0);
    void limpa();

    int quantidade() const { return static_cast<int>(execucoes_.size()); }
    const ExecucaoMantida& execucao(int i) const { return execucoes_[size_t(i)]; }
    // The label of kept run i: the settings whose values are not the same in every kept
    // run ("R = 0.8"), all of them when none differs, "execução N" for a run kept without
    // settings.
    QString rotulo(int i) const;

signals:
    void mudou();

private:
    std::vector<ExecucaoMantida> execucoes_;
    std::vector<AjusteExecucao> ajustesAtuais_;
    int numeradas_ = 0;
    std::vector<int> numeros_;  // each kept run's number, for runs without settings
};

}  // namespace kiru
