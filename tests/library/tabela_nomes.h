#pragma once
// Test helpers that read and write the table "NOMES" directly, on a connection of their own,
// so what the record sets store is checked independently of them.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace teste {

using Linhas = std::vector<std::pair<QString, QString>>;

inline QString conexaoDeTeste() {
    static int n = 0;
    return QStringLiteral("teste-nomes-%1").arg(++n);
}

// Runs `corpo(QSqlDatabase&)` on a fresh connection to `caminho`, then removes it.
template <typename F>
void comConexao(const QString& caminho, F corpo) {
    const QString nome = conexaoDeTeste();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(caminho);
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        corpo(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
}

// A library file holding exactly `linhas`, in this order.
inline void criaBiblioteca(const QString& caminho, const Linhas& linhas) {
    comConexao(caminho, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE NOMES (NOME TEXT, EQUACAO TEXT)")));
        for (const auto& [nome, equacao] : linhas) {
            ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO NOMES VALUES (?, ?)")));
            q.bindValue(0, nome);
            q.bindValue(1, equacao);
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
    });
}

// The table in rowid order; NULL fields come back as the text "<NULL>".
inline Linhas leTabela(const QString& caminho) {
    Linhas linhas;
    comConexao(caminho, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT NOME, EQUACAO FROM NOMES ORDER BY rowid")))
            << q.lastError().text().toStdString();
        const auto texto = [&](int i) {
            return q.value(i).isNull() ? QStringLiteral("<NULL>") : q.value(i).toString();
        };
        while (q.next()) linhas.emplace_back(texto(0), texto(1));
    });
    return linhas;
}

}  // namespace teste

// Readable failure output for QString and the table rows.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
