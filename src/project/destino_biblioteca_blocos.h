#pragma once
// The block library as the destination of the blocks a project brings: what opening a
// project in the application uses. kiru-sim passes no destination at all.
#include <QString>
#include <vector>

#include "library/conjunto_blocos.h"
#include "project/arquivo_projeto.h"

namespace kiru {

class DestinoBibliotecaBlocos : public DestinoBiblioteca {
public:
    // Adds through `conjunto`; the editor's record set when none is given.
    explicit DestinoBibliotecaBlocos(ConjuntoBlocos* conjunto = nullptr) : conjunto_(conjunto) {}

    // Keeps the block for conclui(): the blocks of one project go into the library in one
    // transaction, all of them or none, and never twice under one name.
    bool acrescentaSeFaltar(const QString& nome, const QString& equacao) override;
    bool conclui() override;

    // The first failure met while reading, for the caller's message; empty when none.
    const QString& primeiroErro() const { return primeiroErro_; }

private:
    ConjuntoBlocos* conjunto_;
    std::vector<BlocoBiblioteca> pendentes_;
    QString primeiroErro_;
};

}  // namespace kiru
