#pragma once
// The block library as the destination of the blocks a project file brings: reading a
// project adds, through a record set, each block the library lacks. By default the block
// editor's record set, Blocosdad().
#include "library/conjunto_blocos.h"
#include "project/arquivo_projeto.h"

namespace kiru {

class DestinoBlocos : public DestinoBiblioteca {
public:
    explicit DestinoBlocos(ConjuntoBlocos& conjunto) : conjunto_(&conjunto) {}
    DestinoBlocos() = default;  // Blocosdad(), taken when first needed

    bool acrescentaSeFaltar(const QString& nome, const QString& equacao) override;
    // Why the last block could not be added; empty when it was.
    const QString& ultimoErro() const { return erro_; }

private:
    ConjuntoBlocos* conjunto_ = nullptr;
    QString erro_;
};

}  // namespace kiru
