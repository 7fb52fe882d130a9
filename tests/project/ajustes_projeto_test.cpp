// The settings file beside a project: written only when it holds something, read back into the
// conditions, unknown keys kept, a damaged file told with its reason and the defaults used,
// and the .PRJ bytes never touched by it.
#include "project/ajustes_projeto.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "project/arquivo_projeto.h"
#include "project/projeto.h"
#include "support/usuario_comum.h"

namespace kiru {
namespace {

// Each test has a temporary folder of its own. prj() is only a path, and the project file need not
// exist, since the settings file's place follows from that path alone. escreve() plants any bytes
// there, sound or damaged, and lido() parses the stored file with Qt directly, so a save is not
// judged by the reader it is paired with.
class AjustesTeste : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString prj() const { return dir_.filePath(QStringLiteral("MODELO.PRJ")); }
    QString json() const { return AjustesProjeto::caminhoAoLado(prj()); }
    void escreve(const QByteArray& bytes) {
        QFile f(json());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QJsonObject lido() const {
        QFile f(json());
        // EXPECT and not ASSERT, which may stand only in functions returning void. A file that
        // cannot be read or parsed gives an empty object, and the caller's comparison then fails.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(f.readAll()).object();
    }

    QTemporaryDir dir_;
};

TEST_F(AjustesTeste, TheFileLivesBesideTheProjectAndCarriesTheMethod) {
    EXPECT_EQ(json(), prj() + QStringLiteral(".kiru.json"));
    Projeto p;
    p.condicoes().defineMetodo(Metodo::Sistema);
    ASSERT_TRUE(gravaAjustesProjeto(p, prj()));
    // The whole object is compared, so a key too many would fail as well as one missing.
    EXPECT_EQ(lido(), (QJsonObject{{"formato", 1}, {"metodo", "sistema"}}));

    Projeto outro;
    ASSERT_TRUE(leAjustesProjeto(outro, prj()));
    EXPECT_EQ(outro.condicoes().metodo(), Metodo::Sistema);
    // The method read must also reach the input handed to the simulation, not just the conditions.
    EXPECT_EQ(outro.entradaSimulacao().metodo, Metodo::Sistema);

    // Back to the classic scheme: the file is there, so it follows.
    outro.condicoes().defineMetodo(Metodo::Classico);
    ASSERT_TRUE(gravaAjustesProjeto(outro, prj()));
    EXPECT_EQ(lido().value("metodo"), QJsonValue("classico"));

    // A new project forgets the method and the settings read.
    outro.condicoes().defineMetodo(Metodo::Sistema);
    outro.novo();
    EXPECT_EQ(outro.condicoes().metodo(), Metodo::Classico);
    EXPECT_TRUE(outro.ajustes().chaves().isEmpty());
}

TEST_F(AjustesTeste, WithoutAFileTheDefaultsHoldAndNoFileIsMadeForThem) {
    Projeto p;
    // Starts from the method that is not the default, so the check below shows that reading
    // without a file succeeds and also resets the method.
    p.condicoes().defineMetodo(Metodo::Sistema);
    ASSERT_TRUE(leAjustesProjeto(p, prj()));
    EXPECT_EQ(p.condicoes().metodo(), Metodo::Classico);
    ASSERT_TRUE(gravaAjustesProjeto(p, prj()));
    EXPECT_FALSE(QFile::exists(json()));
}

TEST_F(AjustesTeste, UnknownKeysAreKeptAsTheyWereRead) {
    escreve(R"({"formato": 1, "metodo": "classico", "deslizantes": [{"nome": "K", "min": 0}],
                "outro": "texto"})");
    Projeto p;
    ASSERT_TRUE(leAjustesProjeto(p, prj()));
    // The change gives the save a new value to write, and the keys the program does not know have
    // to come through that rewrite unharmed.
    p.condicoes().defineMetodo(Metodo::Sistema);
    ASSERT_TRUE(gravaAjustesProjeto(p, prj()));
    const QJsonObject o = lido();
    EXPECT_EQ(o.value("metodo"), QJsonValue("sistema"));
    EXPECT_EQ(o.value("outro"), QJsonValue("texto"));
    // QJsonObject keeps its keys sorted, so "min" comes out before "nome", the reverse of the text
    // planted above. What is kept is the content, not the layout.
    EXPECT_EQ(QJsonDocument(o.value("deslizantes").toArray()).toJson(QJsonDocument::Compact),
              QByteArray(R"([{"min":0,"nome":"K"}])"));
    EXPECT_EQ(o.value("formato"), QJsonValue(1));

    // Unknown keys alone are worth a file beside a project saved under a new name.
    Projeto q;
    ASSERT_TRUE(leAjustesProjeto(q, prj()));
    // With the classic method alone no file would be made at the new path, as the test before
    // shows; here the kept keys are the reason for one.
    q.condicoes().defineMetodo(Metodo::Classico);
    const QString novo = dir_.filePath(QStringLiteral("NOVO.PRJ"));
    ASSERT_TRUE(gravaAjustesProjeto(q, novo));
    QFile f(AjustesProjeto::caminhoAoLado(novo));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(f.readAll()).object().value("outro"), QJsonValue("texto"));
}

TEST_F(AjustesTeste, ADamagedFileIsToldWithItsReasonAndTheDefaultsHold) {
    // conteudo is planted as the whole file; motivo is a fragment that the reported reason must
    // contain, so the wording around it is free.
    struct Caso {
        QByteArray conteudo;
        const char* motivo;
    };
    // From the outside in: an object cut short and an empty file, JSON that is no object, a
    // "formato" of the wrong type, and a method with an unknown name or given as a number.
    const Caso casos[] = {
        {"{\"formato\": 1, \"metodo\": \"sistema\"", "JSON válido"},
        {"", "JSON válido"},
        {"[1, 2]", "objeto JSON"},
        {R"({"formato": "um", "metodo": "sistema"})", "\"formato\""},
        {R"({"formato": 1, "metodo": "rk45"})", "\"rk45\" é desconhecido"},
        {R"({"formato": 1, "metodo": 4})", "desconhecido"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.conteudo.toStdString());
        escreve(c.conteudo);
        Projeto p;
        p.condicoes().defineMetodo(Metodo::Sistema);
        const ResultadoArquivo r = leAjustesProjeto(p, prj());
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.motivo.startsWith(json())) << r.motivo.toStdString();
        EXPECT_TRUE(r.motivo.contains(QString::fromUtf8(c.motivo))) << r.motivo.toStdString();
        // The cut-off text and the one with "um" both name "sistema", yet nothing is taken over
        // from a file that is refused.
        EXPECT_EQ(p.condicoes().metodo(), Metodo::Classico);
        // Saving again writes a sound file.
        ASSERT_TRUE(gravaAjustesProjeto(p, prj()));
        Projeto q;
        EXPECT_TRUE(leAjustesProjeto(q, prj()));
    }
}

TEST_F(AjustesTeste, APipeWhereTheFileShouldBeIsRefusedWithoutWaiting) {
    // Mode 0600 lets the owner read and write, so the refusal cannot come from permissions but
    // only from the kind of file.
    ASSERT_EQ(mkfifo(QFile::encodeName(json()).constData(), 0600), 0);
    Projeto p;
    const ResultadoArquivo r = leAjustesProjeto(p, prj());  // opened, it would wait for a writer
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.motivo.contains(QStringLiteral("pipe (FIFO)"))) << r.motivo.toStdString();
    EXPECT_EQ(p.condicoes().metodo(), Metodo::Classico);
}

TEST_F(AjustesTeste, TheProjectFilesBytesNeverDependOnTheMethod) {
    Projeto p;
    p.condicoes().defineVitexto("T");
    QByteArray classico, sistema;
    ASSERT_TRUE(gravaProjeto(p, classico));
    // The method is the one thing that differs between the two saves, so equal bytes show that it
    // leaves no trace in the .PRJ.
    p.condicoes().defineMetodo(Metodo::Sistema);
    ASSERT_TRUE(gravaProjeto(p, sistema));
    EXPECT_EQ(classico, sistema);
    // Reading a .PRJ leaves the method alone: it comes from the settings file.
    ASSERT_TRUE(leProjeto(p, QByteArrayView(classico), nullptr));
    EXPECT_EQ(p.condicoes().metodo(), Metodo::Sistema);
}

TEST_F(AjustesTeste, AFailedWriteIsReportedAndLeavesThePreviousFile) {
    // A folder where the file should be: the write cannot replace it.
    ASSERT_TRUE(QDir().mkpath(json()));
    Projeto p;
    p.condicoes().defineMetodo(Metodo::Sistema);
    const ResultadoArquivo r = gravaAjustesProjeto(p, prj());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.motivo.startsWith(json())) << r.motivo.toStdString();
    // The failed save must not have removed what stood at the path either.
    EXPECT_TRUE(QFileInfo(json()).isDir());
}

TEST_F(AjustesTeste, ASaveIntoAReadOnlyFolderIsAFailureAndWritesNothing) {
    Projeto p;
    p.condicoes().defineMetodo(Metodo::Sistema);
    // Mode 0555 allows listing and entering the folder but not creating files in it. Root is not
    // held back by these bits, hence the save inside comoUsuarioComum().
    ASSERT_EQ(chmod(QFile::encodeName(dir_.path()).constData(), 0555), 0);
    teste::comoUsuarioComum([&] {
        const ResultadoArquivo r = gravaProjetoComAjustes(p, prj());
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.motivo.isEmpty());
    });
    // Write access comes back before the checks that follow: the second half saves into this
    // folder, and QTemporaryDir has to empty it at the end.
    ASSERT_EQ(chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);
    EXPECT_FALSE(QFile::exists(prj()));
    EXPECT_FALSE(QFile::exists(json()));

    // Writable again: both files; the settings' failure alone is the save's failure too.
    ASSERT_TRUE(gravaProjetoComAjustes(p, prj()));
    EXPECT_TRUE(QFile::exists(prj()));
    EXPECT_EQ(lido().value("metodo"), QJsonValue("sistema"));
    const QString outro = dir_.filePath(QStringLiteral("OUTRO.PRJ"));
    // A folder at the settings path lets the .PRJ be written but not the settings, so the start of
    // the reason must tell which of the two failed.
    ASSERT_TRUE(QDir().mkpath(AjustesProjeto::caminhoAoLado(outro)));
    const ResultadoArquivo r = gravaProjetoComAjustes(p, outro);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(
        r.motivo.startsWith(QStringLiteral("Não foi possível gravar os ajustes do projeto: ")))
        << r.motivo.toStdString();
}

}  // namespace
}  // namespace kiru
