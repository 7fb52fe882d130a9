// Unsaved work after a crash, as the user meets it: a real program process edits a project and
// is killed; the next start offers the work, and answering Sim brings back the project's very
// bytes under its name, with changes. Não and a damaged copy delete it.
#include "app/ui/recupera.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <functional>

#include "app/ui/simula.h"
#include "project/arquivo_projeto.h"
#include "project/projeto.h"
#include "project/recuperacao_projeto.h"
#include "project/ui/janelas_projeto.h"
#include "support/dialogos_teste.h"

namespace {

using Resposta = Dialogos::Resposta;

// What the test hands the program it starts as a child.
constexpr const char* kVarPasta = "KIRU_TESTE_RECUPERACAO_PASTA";
constexpr const char* kVarProjeto = "KIRU_TESTE_RECUPERACAO_PROJETO";
// The line on which the child tells the bytes its project would be saved with.
constexpr const char* kMarcaBytes = "PROJETO-GRAVADO:";

QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray bytesDe(const kiru::Projeto& p) {
    QByteArray b;
    EXPECT_TRUE(kiru::gravaProjeto(p, b));
    return b;
}

bool espera(const std::function<bool()>& condicao, int ms) {
    for (int passado = 0; !condicao(); passado += 20) {
        if (passado > ms) return false;
        QTest::qWait(20);
    }
    return true;
}

QStringList entradas(const QString& pasta) {
    return QDir(pasta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

class RecuperacaoJanela : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        pasta = dir.filePath(QStringLiteral("recuperacao"));
        arquivo = dir.filePath(QStringLiteral("Y 2X.PRJ"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(KIRU_TEST_DATA "/sim/y_2x.PRJ"), arquivo));
        kiru::RecuperacaoProjeto::definePastaPadrao(pasta);
    }
    void TearDown() override { kiru::RecuperacaoProjeto::definePastaPadrao({}); }

    // The program started again: its window up, then the offer.
    void parte() {
        janela = std::make_unique<Simula>();
        janela->resize(1200, 800);
        janela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
        janela->ofereceRecuperacao();
    }
    // Only the running session's lock (and its copy of the work, when it has changes).
    QStringList sessaoAtual() const {
        const QString s = janela->recuperacao().recuperacao().sessao();
        return janela->projeto().modificado() ? QStringList{s, s + QStringLiteral(".lock")}
                                              : QStringList{s + QStringLiteral(".lock")};
    }

    QTemporaryDir dir;
    QString pasta;
    QString arquivo;
    DialogosTeste dialogos;
    std::unique_ptr<Simula> janela;
};

// The child's side: the program with a project opened and edited through the models, writing
// its copy often, until it is killed. Run only as the child of the test below.
TEST_F(RecuperacaoJanela, DISABLED_ProgramaEditadoAteSerMorto) {
    const QString pastaFilho = qEnvironmentVariable(kVarPasta);
    ASSERT_FALSE(pastaFilho.isEmpty());
    kiru::RecuperacaoProjeto::definePastaPadrao(pastaFilho);
    Simula programa;
    programa.show();
    programa.recuperacao().defineIntervalo(100);
    programa.abreArquivo(qEnvironmentVariable(kVarProjeto));
    kiru::Projeto& p = programa.projeto();
    ASSERT_EQ(p.nomeProjeto(), qEnvironmentVariable(kVarProjeto));
    p.fluxograma().moveBloco(1, 300, 200);
    p.condicoes().defineVitexto("T");
    p.condicoes().defineMetodo(kiru::Metodo::Sistema);
    ASSERT_TRUE(p.modificado());
    // Whatever the windows do on their first events (a live block follows the library) is in
    // the bytes told.
    QTest::qWait(200);
    std::printf("%s%s\n", kMarcaBytes, bytesDe(p).toBase64().constData());
    std::fflush(stdout);
    QCoreApplication::exec();
}

TEST_F(RecuperacaoJanela, AKilledProgramsWorkComesBackWholeUnderItsName) {
    QProcess filho;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QString::fromUtf8(kVarPasta), pasta);
    ambiente.insert(QString::fromUtf8(kVarProjeto), arquivo);
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    filho.setProcessEnvironment(ambiente);
    filho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    filho.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_also_run_disabled_tests"),
         QStringLiteral("--gtest_filter=RecuperacaoJanela.DISABLED_ProgramaEditadoAteSerMorto")});
    ASSERT_TRUE(filho.waitForStarted());
    QByteArray saida;
    QByteArray esperado;
    ASSERT_TRUE(espera(
        [&] {
            saida += filho.readAllStandardOutput();
            const qsizetype i = saida.indexOf(kMarcaBytes);
            const qsizetype fim = saida.indexOf('\n', i);
            if (i < 0 || fim < 0) return filho.state() == QProcess::NotRunning;
            const qsizetype inicio = i + qstrlen(kMarcaBytes);
            esperado = QByteArray::fromBase64(saida.mid(inicio, fim - inicio));
            return true;
        },
        60000))
        << saida.constData();
    ASSERT_FALSE(esperado.isEmpty()) << saida.constData();

    // Its copy of the work, once written.
    QString copia;
    ASSERT_TRUE(espera(
        [&] {
            for (const QString& s : QDir(pasta).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                if (conteudo(pasta + u'/' + s + QStringLiteral("/projeto.PRJ")) == esperado)
                    copia = s;
            return !copia.isEmpty();
        },
        60000));
    // Another program meanwhile leaves a running program's work alone.
    {
        kiru::RecuperacaoProjeto outro(pasta);
        EXPECT_TRUE(outro.naoSalvos().empty());
    }
    filho.kill();
    ASSERT_TRUE(filho.waitForFinished());
    EXPECT_EQ(filho.exitStatus(), QProcess::CrashExit);
    ASSERT_TRUE(entradas(pasta).contains(copia + QStringLiteral(".lock")))
        << "its lock stays behind";

    dialogos.respostas = {Resposta::Sim};
    parte();
    ASSERT_EQ(dialogos.mensagens.size(), 1);
    const DialogosTeste::Mostrada& m = dialogos.mensagens[0];
    EXPECT_TRUE(
        QRegularExpression(
            QStringLiteral(R"(^Recuperar o projeto não salvo de \d\d/\d\d/\d{4} \d\d:\d\d\?$)"))
            .match(m.texto)
            .hasMatch())
        << m.texto.toStdString();
    EXPECT_EQ(m.botoes, Dialogos::Botoes::SimNao);
    EXPECT_EQ(m.icone, Dialogos::Icone::Pergunta);

    kiru::Projeto& p = janela->projeto();
    EXPECT_EQ(bytesDe(p), esperado);
    EXPECT_EQ(p.condicoes().metodo(), kiru::Metodo::Sistema);
    EXPECT_EQ(p.nomeProjeto(), arquivo);
    EXPECT_TRUE(p.modificado());
    EXPECT_EQ(janelas::titulo(janela->area(), janelas::kFluxo), janelas::tituloFluxo(arquivo));
    EXPECT_TRUE(janela->janelaFluxo()->isWindowModified());
    EXPECT_TRUE(janela->janelaCondex()->isWindowModified());
    // The killed program's copy is gone, this one's holds the work.
    EXPECT_EQ(entradas(pasta), sessaoAtual());
    EXPECT_EQ(conteudo(janela->recuperacao().recuperacao().arquivo()), esperado);

    // Saving goes to the project's own file, with no question; the copy goes.
    janela->salvaProjeto();
    EXPECT_EQ(dialogos.mensagens.size(), 1);
    EXPECT_EQ(conteudo(arquivo), esperado);
    EXPECT_FALSE(p.modificado());
    EXPECT_FALSE(janela->janelaFluxo()->isWindowModified());
    EXPECT_EQ(entradas(pasta), sessaoAtual());
}

// A leftover planted as a killed program leaves it: its files, its lock naming a dead process.
class RecuperacaoOferta : public RecuperacaoJanela {
protected:
    // Returns the bytes of the project kept.
    QByteArray planta(const std::function<void(const QString& sessao)>& estraga,
                      const QString& nome = {}) {
        kiru::Projeto p;
        p.defineNomeProjeto(nome.isEmpty() ? arquivo : nome);
        p.fluxograma().criaBloco();
        p.fluxograma().moveBloco(2, 600, 500);
        QString sessao;
        {
            kiru::RecuperacaoProjeto morto(pasta);
            EXPECT_TRUE(morto.grava(p));
            sessao = morto.sessao() + QStringLiteral("-morto");
            EXPECT_TRUE(QDir().rename(pasta + u'/' + morto.sessao(), pasta + u'/' + sessao));
        }
        QProcess vida;
        vida.start(QStringLiteral("/bin/true"), {});
        EXPECT_TRUE(vida.waitForStarted());
        const qint64 pid = vida.processId();
        EXPECT_TRUE(vida.waitForFinished());
        QFile trava(pasta + u'/' + sessao + QStringLiteral(".lock"));
        EXPECT_TRUE(trava.open(QIODevice::WriteOnly));
        trava.write(QByteArray::number(pid) + "\ntest_app_ui\n" +
                    QSysInfo::machineHostName().toUtf8() + "\n");
        trava.close();
        if (estraga) estraga(pasta + u'/' + sessao);
        return bytesDe(p);
    }
};

TEST_F(RecuperacaoOferta, NaoOrADamagedCopyDeletesItAndLeavesTheFreshProject) {
    struct Caso {
        const char* nome;
        bool estragado;
        const char* inicioMensagem;
    };
    const Caso casos[] = {
        {"answered Não", false, "Recuperar o projeto não salvo de "},
        {"damaged", true, "O projeto não salvo de "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        planta([&](const QString& sessao) {
            if (!c.estragado) return;
            QFile f(sessao + QStringLiteral("/projeto.PRJ"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("0,191,0,171,5,0\r\n");
        });
        dialogos.mensagens.clear();
        dialogos.respostas = {Resposta::Nao};
        parte();
        ASSERT_EQ(dialogos.mensagens.size(), 1);
        EXPECT_TRUE(dialogos.mensagens[0].texto.startsWith(QString::fromUtf8(c.inicioMensagem)))
            << dialogos.mensagens[0].texto.toStdString();
        if (c.estragado) {
            EXPECT_TRUE(dialogos.mensagens[0].texto.endsWith(
                QStringLiteral(" está danificado e foi apagado.")));
            EXPECT_FALSE(dialogos.mensagens[0].detalhe.isEmpty()) << "the reason";
        }
        EXPECT_EQ(janela->projeto().nomeProjeto(), kiru::Projeto::kNomeNovo);
        EXPECT_FALSE(janela->projeto().modificado());
        EXPECT_EQ(entradas(pasta), sessaoAtual());
        janela.reset();
        EXPECT_TRUE(entradas(pasta).isEmpty()) << "a clean exit leaves nothing";
    }
}

TEST_F(RecuperacaoOferta, TheNewestIsOfferedFirstAFreshOneComesBackUnnamed) {
    planta({});
    QTest::qWait(5);
    const QByteArray novo = planta({}, kiru::Projeto::kNomeNovo);
    dialogos.respostas = {Resposta::Sim};
    parte();
    ASSERT_EQ(dialogos.mensagens.size(), 1) << "one opened, the other waits";
    kiru::Projeto& p = janela->projeto();
    EXPECT_EQ(bytesDe(p), novo);
    EXPECT_EQ(p.nomeProjeto(), kiru::Projeto::kNomeNovo);
    EXPECT_TRUE(p.modificado());
    EXPECT_EQ(janelas::titulo(janela->area(), janelas::kFluxo), janelas::kTituloFluxo);
    EXPECT_TRUE(janela->janelaFluxo()->isWindowModified());

    // Saving asks for a name, as for any fresh project.
    const QString salvo = dir.filePath(QStringLiteral("SALVO.PRJ"));
    dialogos.arquivos = {salvo};
    janela->salvaProjeto();
    EXPECT_EQ(dialogos.titulosArquivo, QStringList{QStringLiteral("Salvar como ...")});
    EXPECT_EQ(conteudo(salvo), novo);

    // The older one is offered at the next start.
    janela.reset();
    dialogos.mensagens.clear();
    dialogos.respostas = {Resposta::Nao};
    parte();
    ASSERT_EQ(dialogos.mensagens.size(), 1);
    EXPECT_TRUE(dialogos.mensagens[0].texto.startsWith(
        QStringLiteral("Recuperar o projeto não salvo de ")));
    EXPECT_EQ(entradas(pasta), sessaoAtual());
}

TEST_F(RecuperacaoOferta, WrittenWhileChangedAndBeforeARunGoneOnceSaved) {
    parte();
    EXPECT_TRUE(dialogos.mensagens.isEmpty()) << "nothing to offer";
    EXPECT_EQ(janela->recuperacao().intervalo(), 30000);
    janela->recuperacao().defineIntervalo(50);
    kiru::Projeto& p = janela->projeto();
    const QString copia = janela->recuperacao().recuperacao().arquivo();
    QTest::qWait(150);
    EXPECT_FALSE(QFile::exists(copia)) << "no changes, no copy";
    p.fluxograma().moveBloco(1, 500, 400);
    ASSERT_TRUE(espera([&] { return conteudo(copia) == bytesDe(p); }, 10000));

    // A run writes it first, whatever the timer.
    janela->recuperacao().defineIntervalo(3600000);
    p.condicoes().defineVitexto("T");
    janela->simula();
    kiru::Projeto depois;
    ASSERT_TRUE(kiru::leProjeto(depois, copia, nullptr));
    EXPECT_EQ(depois.condicoes().vitexto(), "T");

    dialogos.arquivos = {dir.filePath(QStringLiteral("NOVO.PRJ"))};
    janela->salvaProjeto();
    EXPECT_FALSE(p.modificado());
    EXPECT_FALSE(QFile::exists(copia));
    EXPECT_EQ(entradas(pasta), sessaoAtual());
}

}  // namespace
