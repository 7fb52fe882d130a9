#pragma once
// The small model the explore tests turn: K = 2, D4Y = -K*Y', R = Y*2 over two segments (T from
// 0 to 1 and 1 to 2 by 0.1); results Y and R. Read as a freshly opened project, unchanged.
#include <gtest/gtest.h>

#include <QFile>

#include "project/arquivo_projeto.h"
#include "project/projeto.h"

namespace kiru::teste {

inline void leDecaimento(Projeto& p) {
    QFile f(QStringLiteral(KIRU_TEST_DATA "/lote/decaimento.PRJ"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    p.novo();
    ASSERT_TRUE(leProjeto(p, QByteArrayView(f.readAll()), nullptr));
    p.defineSemAlteracoes();
}

}  // namespace kiru::teste
