#pragma once
// The open project: its flowchart, conditions and results models and its name. The
// conditions' independent variable is kept in the results' first heading here, so every
// window and the project reader see the same rule.
#include <QObject>
#include <QString>
#include <string>
#include <vector>

#include "conditions/condicoes.h"
#include "engine/simulacao.h"
#include "flowchart/fluxograma.h"
#include "project/ajustes_projeto.h"
#include "project/historico.h"
#include "results/resultados.h"

namespace kiru {

class Projeto : public QObject {
    Q_OBJECT
public:
    static inline const QString kNomeNovo = QStringLiteral("Projeto1");

    explicit Projeto(QObject* parent = nullptr);

    Fluxograma& fluxograma() { return fluxograma_; }
    const Fluxograma& fluxograma() const { return fluxograma_; }
    Condicoes& condicoes() { return condicoes_; }
    const Condicoes& condicoes() const { return condicoes_; }
    Resultados& resultados() { return resultados_; }
    const Resultados& resultados() const { return resultados_; }

    // The settings kept beside the project's file, as read with it (the method lives in
    // the conditions; see ajustes_projeto.h).
    AjustesProjeto& ajustes() { return ajustes_; }
    const AjustesProjeto& ajustes() const { return ajustes_; }

    // "Projeto1" for a project never saved or opened, else the full path of its file.
    const QString& nomeProjeto() const { return nomeProjeto_; }
    void defineNomeProjeto(const QString& nome);

    // Every model as freshly loaded, the flowchart's slot 1 showing `primeiro` (the
    // library's first record), no settings kept, the name "Projeto1".
    void novo(const RegistroBloco& primeiro = {});

    // Whether the project has changes since it was last saved, opened or created: set by
    // any edit of blocks, links, conditions, headings or graph marks.
    bool modificado() const { return modificado_; }
    // Saved, opened or created: no changes from here on, and the undo history's clean state
    // is here (undo after a save marks the project changed again).
    void defineSemAlteracoes();
    void defineModificado(bool modificado);

    // While it lives, changes of the models mark nothing: a run writes into them, but is no
    // edit.
    class SemMarcar {
    public:
        explicit SemMarcar(Projeto& p) : projeto_(p) { ++projeto_.semMarcar_; }
        ~SemMarcar() { --projeto_.semMarcar_; }
        SemMarcar(const SemMarcar&) = delete;
        SemMarcar& operator=(const SemMarcar&) = delete;

    private:
        Projeto& projeto_;
    };

    // Undo and redo of the user's edits; windows make every edit through historico().edita.
    // Creating and reading a project clear it.
    Historico& historico() { return historico_; }
    const Historico& historico() const { return historico_; }

    // What the simulation run needs from the models.
    EntradaSimulacao entradaSimulacao() const;

    // The save rule, applied to the models before the project is written: the first comma of
    // the independent variable, of the segment count, of each non-blank segment cell (from
    // the end column on) and of each results heading becomes a point, and an empty segment
    // count becomes "1" (which reshapes the segment table). The windows show the tidied
    // texts; writing the file changes nothing.
    void arrumaCamposParaGravar();

signals:
    void nomeProjetoMudou();
    void modificadoMudou(bool modificado);

private:
    // What the file keeps of a block slot: a signal that leaves it as it was (a block made
    // live or fixed, the current block) is no edit. While a slot is live its copies follow
    // the library's record (a refresh, no edit): they count once it is fixed again.
    struct CopiaBloco {
        bool visivel = false;
        double left = 0, top = 0;
        std::string nome, equacao;
        bool operator==(const CopiaBloco&) const = default;
    };
    CopiaBloco copiaBloco(int i) const;
    void blocoMudou(int i);
    void copiaBlocos();
    void marca() {
        if (semMarcar_ == 0) defineModificado(true);
    }

    Fluxograma fluxograma_;
    Condicoes condicoes_;
    Resultados resultados_;
    AjustesProjeto ajustes_;
    Historico historico_{*this};
    QString nomeProjeto_ = kNomeNovo;
    bool modificado_ = false;
    int semMarcar_ = 0;
    std::vector<CopiaBloco> copias_;
};

}  // namespace kiru
