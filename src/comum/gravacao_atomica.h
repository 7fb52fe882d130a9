#pragma once
// Saving a file so that a failure leaves the previous file as it was: the content goes to a
// temporary file beside it, which replaces the file only once all of it is on disk.
#include <QIODevice>
#include <QString>
#include <functional>

#include "comum/resultado_arquivo.h"

namespace kiru {

// `escreve` writes the whole content to the device it is given; its failure, or any failure
// to store the content, cancels the save. An existing target that is not a regular file (a
// device such as /dev/full) is written in place and never replaced.
ResultadoArquivo gravaAtomico(const QString& caminho,
                              const std::function<ResultadoArquivo(QIODevice&)>& escreve);

}  // namespace kiru
