#pragma once
// The block library as the destination of the blocks a project brings: what opening a
// project in the application uses. kiru-sim passes no destination at all.
#include <QString>

#include "project/arquivo_projeto.h"

namespace kiru {

class ConjuntoBlocos;

class DestinoBibliotecaBlocos : public DestinoBiblioteca {
public:
    // Adds through `conjunto`; the editor's record set when none is given.
    explicit DestinoBibliotecaBlocos(ConjuntoBlocos* conjunto = nullptr) : conjunto_(conjunto) {}

    bool acrescentaSeFaltar(const QString& nome, const QString& equacao) override;

    // The first failure met while reading, for the caller's message; empty when none.
    const QString& primeiroErro() const { return primeiroErro_; }

private:
    ConjuntoBlocos* conjunto_;
    QString primeiroErro_;
};

}  // namespace kiru
