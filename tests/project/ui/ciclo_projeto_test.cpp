/*
 * Drives CicloProjeto through new, open, save, save-as, exit and the recent list, and checks the
 * dialogs raised, the files written, the window titles and the project's state. The fixture plays
 * the main window: it owns a project and an MDI area and hands over a callback that loads the
 * three project windows. Answers and chosen paths are queued in DialogosTeste before a command
 * runs, and what was shown is read from it afterwards. The commands work on one shared project, so
 * in a test of several phases each phase starts from the state the one before it left.
 */
#include "project/ui/ciclo_projeto.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "project/ajustes_projeto.h"
#include "project/arquivo_projeto.h"
#include "project/projeto.h"
#include "project/ui/janelas_projeto.h"
#include "support/dialogos_teste.h"

// Stands outside the unnamed namespace below because GoogleTest finds PrintTo through the
// argument's own namespace, and QString is a global type in a default Qt build. Moved inside, it
// would no longer be picked up and failures would print the string character by character.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

using Resposta = Dialogos::Resposta;

// The main window's part: loading the project windows with their design titles, counted so
// that a test sees whether the windows were reloaded or reused.
class CicloTest : public ::testing::Test {
protected:
    // Order matters: the area must exist before CicloProjeto is built on it. The constructor does
    // not load the windows, hence the direct call to carrega, which leaves carregamentos at 1 when
    // a test begins.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        principal = std::make_unique<QMainWindow>();
        area = new QMdiArea;
        // The main window takes ownership of the area, so the raw pointer stays valid as long as
        // principal does.
        principal->setCentralWidget(area);
        principal->resize(1200, 900);
        ciclo = std::make_unique<CicloProjeto>(
            projeto, area, [this] { carrega(); }, nullptr);
        carrega();
        principal->show();
    }

    // Adds windows and removes none. The count of three checked after a new project therefore also
    // shows that CicloProjeto closed the old ones before calling back.
    void carrega() {
        ++carregamentos;
        const std::pair<QString, QString> janelas_[] = {{janelas::kDados, janelas::kTituloDados},
                                                        {janelas::kFluxo, janelas::kTituloFluxo},
                                                        {janelas::kCondex, janelas::kTituloCondex}};
        for (const auto& [nome, titulo] : janelas_) {
            auto* w = new QWidget;
            // The object name is the key: subJanela and titulo are asked for a window by these
            // same constants.
            w->setObjectName(nome);
            w->setWindowTitle(titulo);
            area->addSubWindow(w)->show();
        }
        // The window shown last would otherwise be the active one; the new-project test expects
        // the flowchart in front.
        area->setActiveSubWindow(janelas::subJanela(area, janelas::kFluxo));
    }
    // A plain widget with the graph's name and design title is enough to follow retitling and
    // closing. carrega does not create it, so after a reload it is missing unless a test opens it
    // again.
    void abreGrafico() {
        auto* w = new QWidget;
        w->setObjectName(janelas::kGrafic);
        w->setWindowTitle(janelas::kTituloGrafic);
        area->addSubWindow(w)->show();
    }

    QString titulo(const QString& nome) { return janelas::titulo(area, nome); }
    // Expects the project's name in all three titles, built with the same helpers the windows use.
    // The wording itself is pinned by the literals in esperaTitulosDesenho.
    void esperaTitulos(const QString& nome) {
        EXPECT_EQ(titulo(janelas::kFluxo), janelas::tituloFluxo(nome));
        EXPECT_EQ(titulo(janelas::kDados), janelas::tituloDados(nome));
        EXPECT_EQ(titulo(janelas::kCondex), janelas::tituloCondex(nome));
    }
    // Spelled out rather than taken from the constants: carrega sets the titles from those
    // constants, so comparing with them would not notice a changed wording.
    void esperaTitulosDesenho() {
        EXPECT_EQ(titulo(janelas::kFluxo), QStringLiteral("Fluxograma (projeto1)"));
        EXPECT_EQ(titulo(janelas::kDados), QStringLiteral("Resultados (projeto1)"));
        EXPECT_EQ(titulo(janelas::kCondex), QStringLiteral("Condições de simulação (projeto1)"));
    }

    // A second block slot: from now on closing the project asks about saving.
    void segundoBloco() { ASSERT_EQ(projeto.fluxograma().criaBloco(), 2); }

    QString caminho(const QString& nome) { return dir.filePath(nome); }
    // A file that cannot be opened gives an empty array, so a missing file and an empty one look
    // alike here; tests that care about the difference ask QFile::exists.
    QByteArray conteudo(const QString& c) {
        QFile f(c);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A project file of two blocks and the independent variable `vi`.
    QString arquivoDoisBlocos(const QString& nome, const char* vi) {
        // A separate project, so building the file leaves the one under test untouched.
        kiru::Projeto p;
        // A new project already has one block slot; without emptying it first the file would hold
        // three blocks, not two.
        p.fluxograma().esvazia();
        p.fluxograma().restauraBloco(true, 20, 20, "A", "Y=2*X");
        p.fluxograma().restauraBloco(true, 20, 160, "B", "Z=Y+1");
        p.condicoes().defineVitexto(vi);
        const QString c = caminho(nome);
        // EXPECT and not ASSERT, because ASSERT returns without a value and so does not compile in
        // a function that returns a QString.
        EXPECT_TRUE(kiru::gravaProjeto(p, c));
        return c;
    }

    // Members are destroyed from the last to the first: ciclo goes before the window, the area and
    // the project it was built on, and the dialog double outlives them all. Keep this order when
    // adding members.
    DialogosTeste dialogos;
    QTemporaryDir dir;
    kiru::Projeto projeto;
    std::unique_ptr<QMainWindow> principal;
    QMdiArea* area = nullptr;
    std::unique_ptr<CicloProjeto> ciclo;
    // Counts the first load in SetUp too: 1 means the windows were reused since then, 2 that they
    // were reloaded once.
    int carregamentos = 0;
};

TEST_F(CicloTest, FreshSaveAsksForANameNamedSaveWritesAtOnce) {
    const QString c = caminho(QStringLiteral("UM.PRJ"));
    dialogos.arquivos = {c};
    ASSERT_TRUE(ciclo->salvaProjeto());
    ASSERT_EQ(dialogos.titulosArquivo, QStringList{QStringLiteral("Salvar como ...")});
    EXPECT_EQ(dialogos.filtrosArquivo, QStringList{QStringLiteral("Arquivos Projeto (*.PRJ)")});
    // A list holding one empty string, not an empty list: the dialog was shown once and proposed
    // nothing.
    EXPECT_EQ(dialogos.propostosArquivo, QStringList{QString()}) << "no default name";
    EXPECT_TRUE(dialogos.mensagens.isEmpty());
    EXPECT_EQ(projeto.nomeProjeto(), c);
    esperaTitulos(c);
    EXPECT_TRUE(conteudo(c).startsWith("0,191,0,171,1,0\r\n"));

    // Named: the file is overwritten without any dialog.
    projeto.condicoes().defineVitexto("T");
    ASSERT_TRUE(ciclo->salvaProjeto());
    // The list of shown dialogs grows over the whole test, so a size still at 1 means the second
    // save opened none.
    EXPECT_EQ(dialogos.titulosArquivo.size(), 1);
    EXPECT_TRUE(dialogos.mensagens.isEmpty());
    EXPECT_TRUE(conteudo(c).contains("\"T\",1,4"));
}

// The save command applies the save rule to the models, so the windows show what the file
// holds; the writer alone leaves the models as they are.
TEST_F(CicloTest, SavingTidiesTheFieldsTheFileGets) {
    // A reference into the live project, so the checks after the save see what the command did to
    // the model.
    kiru::Condicoes& c = projeto.condicoes();
    c.defineVitexto("a,b");
    c.defineTreTexto("");
    QByteArray soEscrito;
    // The writer alone, into memory: it succeeds with the untidy texts and, as the next two checks
    // show, does not correct them in the model.
    ASSERT_TRUE(kiru::gravaProjeto(projeto, soEscrito).ok);
    EXPECT_EQ(c.vitexto(), "a,b");
    EXPECT_EQ(c.treTexto(), "");

    const QString arquivo = caminho(QStringLiteral("ARRUMA.PRJ"));
    dialogos.arquivos = {arquivo};
    ASSERT_TRUE(ciclo->salvaProjeto());
    EXPECT_EQ(c.vitexto(), "a.b");
    EXPECT_EQ(c.treTexto(), "1");
    // The name of the independent variable also heads the first column of the results grid, so the
    // corrected text has to arrive there as well as in the conditions.
    EXPECT_EQ(projeto.resultados().resultplan().celula(0, 0), "a.b");
    EXPECT_TRUE(conteudo(arquivo).contains("\"a.b\",1,4\r\n")) << conteudo(arquivo).toStdString();
}

TEST_F(CicloTest, SaveAsCancelledOrNotOverwritingChangesNothing) {
    const QString existente = caminho(QStringLiteral("EXISTE.PRJ"));
    {
        // The inner block closes the file, which flushes "antigo" to the disk before the save
        // command looks at it.
        QFile f(existente);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo");
    }
    abreGrafico();
    // Paths are used up one per dialog: the empty one cancels the first call, the existing file
    // goes to the second. The single Nao is left for that second call, since a cancelled dialog
    // asks nothing.
    dialogos.arquivos = {QString(), existente};
    dialogos.respostas = {Resposta::Nao};
    EXPECT_FALSE(ciclo->salvaProjetoComo());  // cancelled
    EXPECT_TRUE(dialogos.mensagens.isEmpty());
    EXPECT_FALSE(ciclo->salvaProjetoComo());  // existing file, No
    ASSERT_EQ(dialogos.mensagens.size(), 1);
    const auto& m = dialogos.mensagens[0];
    EXPECT_EQ(m.texto, QStringLiteral("Gravar sobre arquivo já existente?"));
    EXPECT_EQ(m.icone, Dialogos::Icone::Pergunta);
    EXPECT_EQ(m.botoes, Dialogos::Botoes::SimNao);
    EXPECT_EQ(m.padrao, Resposta::Nao);
    EXPECT_EQ(m.titulo, QStringLiteral("KIRU"));
    // Answering No must leave the old bytes, the project's name and the titles as they were, so
    // the refusal has to come before any of them is touched.
    EXPECT_EQ(conteudo(existente), "antigo");
    EXPECT_EQ(projeto.nomeProjeto(), kiru::Projeto::kNomeNovo);
    esperaTitulosDesenho();
    EXPECT_EQ(titulo(janelas::kGrafic), janelas::kTituloGrafic);

    // Yes overwrites, and every title, the graph's too, shows the new name.
    dialogos.arquivos = {existente};
    dialogos.respostas = {Resposta::Sim};
    EXPECT_TRUE(ciclo->salvaProjetoComo());
    EXPECT_TRUE(conteudo(existente).startsWith("0,191"));
    esperaTitulos(existente);
    EXPECT_EQ(titulo(janelas::kGrafic), QStringLiteral("Gráfico (") + existente + u')');
}

TEST_F(CicloTest, WriteFailureIsReportedAndTheNameStays) {
    // The folder nao/existe is not there, so opening the file for writing fails whatever rights
    // the test runs with.
    const QString c = dir.filePath(QStringLiteral("nao/existe/X.PRJ"));
    dialogos.arquivos = {c};
    EXPECT_FALSE(ciclo->salvaProjeto());
    ASSERT_EQ(dialogos.mensagens.size(), 1);
    EXPECT_FALSE(dialogos.mensagens[0].texto.isEmpty());
    EXPECT_EQ(dialogos.mensagens[0].icone, Dialogos::Icone::Exclamacao);
    EXPECT_EQ(dialogos.mensagens[0].titulo, QStringLiteral("KIRU"));
    // The chosen name is taken over even though nothing was written, and the titles follow it. A
    // later save would therefore go to that path without asking for a name.
    EXPECT_EQ(projeto.nomeProjeto(), c);
    esperaTitulos(c);
}

TEST_F(CicloTest, NewProjectAsksFromTwoSlotsOrWithChanges) {
    // One slot, no changes: replaced without a question.
    ASSERT_TRUE(ciclo->novoProjeto());
    EXPECT_TRUE(dialogos.mensagens.isEmpty());
    // One load from SetUp and one from this command: a new project reloads the windows even when
    // it asks nothing.
    EXPECT_EQ(carregamentos, 2);
    EXPECT_EQ(area->subWindowList().size(), 3);
    EXPECT_EQ(area->activeSubWindow(), janelas::subJanela(area, janelas::kFluxo));

    // Two slots, No: the work is discarded, the graph window closes and stays closed.
    segundoBloco();
    abreGrafico();
    dialogos.respostas = {Resposta::Nao};
    ASSERT_TRUE(ciclo->novoProjeto());
    ASSERT_EQ(dialogos.mensagens.size(), 1);
    const auto& m = dialogos.mensagens[0];
    // A project without a name of its own is called Projeto1 in the question; a named one appears
    // with its full path, as later tests check.
    EXPECT_EQ(m.texto, QStringLiteral("Você quer salvar o arquivo Projeto1?"));
    EXPECT_EQ(m.icone, Dialogos::Icone::Pergunta);
    EXPECT_EQ(m.botoes, Dialogos::Botoes::SimNaoCancelar);
    EXPECT_EQ(m.padrao, Resposta::Sim);
    EXPECT_EQ(projeto.fluxograma().numBlocos(), 1);
    EXPECT_EQ(carregamentos, 3);
    // The graph opened above was closed with the rest, and since carrega brings back three
    // windows, the count below is 3 and not 4.
    EXPECT_EQ(janelas::subJanela(area, janelas::kGrafic), nullptr);
    EXPECT_EQ(area->subWindowList().size(), 3);
    EXPECT_TRUE(dialogos.titulosArquivo.isEmpty());
}

TEST_F(CicloTest, YesThenNoSaveKeepsTheProject) {
    // Fresh project: Yes shows the save-as dialog; cancelling it stops the new command.
    segundoBloco();
    projeto.condicoes().defineVitexto("T");
    dialogos.respostas = {Resposta::Sim};
    EXPECT_FALSE(ciclo->novoProjeto());
    EXPECT_EQ(dialogos.titulosArquivo, QStringList{QStringLiteral("Salvar como ...")});
    EXPECT_EQ(projeto.fluxograma().numBlocos(), 2);
    EXPECT_EQ(projeto.condicoes().vitexto(), "T");
    EXPECT_EQ(carregamentos, 1);
    EXPECT_EQ(projeto.nomeProjeto(), kiru::Projeto::kNomeNovo);

    // The same for open: the chosen file is not read, the project stays.
    const QString outro = arquivoDoisBlocos(QStringLiteral("OUTRO.PRJ"), "V");
    // Two dialogs follow one another: the open dialog takes outro, then the save-as dialog brought
    // on by Yes takes the empty path and is cancelled. The file holds "V", so a "T" still in the
    // model proves it was not read.
    dialogos.arquivos = {outro, QString()};
    dialogos.respostas = {Resposta::Sim};
    ciclo->abreProjeto();
    EXPECT_EQ(projeto.condicoes().vitexto(), "T");
    EXPECT_EQ(carregamentos, 1);
    esperaTitulosDesenho();

    // A write failure after Yes stops it too.
    const QString ruim = dir.filePath(QStringLiteral("nao/existe/X.PRJ"));
    dialogos.arquivos = {ruim};
    dialogos.respostas = {Resposta::Sim};
    // Messages pile up over the test; clearing them lets the count below cover just this command.
    dialogos.mensagens.clear();
    EXPECT_FALSE(ciclo->novoProjeto());
    EXPECT_EQ(dialogos.mensagens.size(), 2) << "the question and the failure";
    EXPECT_EQ(projeto.fluxograma().numBlocos(), 2);
    EXPECT_EQ(carregamentos, 1);
}

TEST_F(CicloTest, YesOnANamedProjectSavesItThenGoesOn) {
    const QString antigo = caminho(QStringLiteral("ANTIGO.PRJ"));
    dialogos.arquivos = {antigo};
    ASSERT_TRUE(ciclo->salvaProjeto());
    // Made after the first save, so the file on disk is out of date and the Yes below has
    // something to write.
    segundoBloco();
    projeto.condicoes().defineVitexto("T");
    dialogos.respostas = {Resposta::Sim};
    ASSERT_TRUE(ciclo->novoProjeto());
    EXPECT_EQ(dialogos.mensagens[0].texto,
              QStringLiteral("Você quer salvar o arquivo ") + antigo + u'?');
    // The same first line as after saving a fresh project, except for 2 where that one has 1: the
    // slot added after the first save reached the file.
    EXPECT_TRUE(conteudo(antigo).startsWith("0,191,0,171,2,0\r\n"));
    EXPECT_TRUE(conteudo(antigo).contains("\"T\""));
    EXPECT_EQ(projeto.nomeProjeto(), kiru::Projeto::kNomeNovo);
    esperaTitulosDesenho();
}

TEST_F(CicloTest, OpenCancelledOrTheOpenProjectDoesNothing) {
    const QString c = arquivoDoisBlocos(QStringLiteral("DOIS.PRJ"), "V");
    dialogos.arquivos = {QString()};
    ciclo->abreProjeto();
    // Compared before the later open calls, while the list holds one title.
    EXPECT_EQ(dialogos.titulosArquivo, QStringList{QStringLiteral("Abrir Projeto...")});
    EXPECT_EQ(dialogos.filtrosArquivo, QStringList{QStringLiteral("Arquivos Projetos (*.prj)")});
    EXPECT_EQ(projeto.nomeProjeto(), kiru::Projeto::kNomeNovo);
    esperaTitulosDesenho();

    dialogos.arquivos = {c};
    ciclo->abreProjeto();
    EXPECT_EQ(projeto.nomeProjeto(), c);
    EXPECT_EQ(projeto.condicoes().vitexto(), "V");
    EXPECT_EQ(projeto.fluxograma().numBlocos(), 2);

    // The same file again: no question (two slots!), no reload, not even a read.
    projeto.condicoes().defineVitexto("mudou");
    dialogos.arquivos = {c};
    ciclo->abreProjeto();
    EXPECT_TRUE(dialogos.mensagens.isEmpty());
    EXPECT_EQ(projeto.condicoes().vitexto(), "mudou");
    EXPECT_EQ(carregamentos, 1);

    // After a new project the flowchart's title is the design one: the file opens again.
    dialogos.respostas = {Resposta::Nao};
    ASSERT_TRUE(ciclo->novoProjeto());
    dialogos.arquivos = {c};
    ciclo->abreProjeto();
    EXPECT_EQ(projeto.condicoes().vitexto(), "V");
    esperaTitulos(c);
}

TEST_F(CicloTest, OneSlotReusesTheWindowsTwoSlotsAskThenReset) {
    const QString primeiro = arquivoDoisBlocos(QStringLiteral("P1.PRJ"), "V");
    const QString segundo = arquivoDoisBlocos(QStringLiteral("P2.PRJ"), "W");
    // A QPointer turns null when its window is destroyed. That tells reuse from a reload reliably,
    // where a plain pointer could match a new window placed at the same address.
    QPointer<QMdiSubWindow> fluxoAntes = janelas::subJanela(area, janelas::kFluxo);
    // The block editor, open on the library as it was, closes after the reading.
    QWidget editor(principal.get(), Qt::Dialog);
    editor.setObjectName(QStringLiteral("bloco"));
    editor.show();
    ciclo->defineEditorBiblioteca([&editor]() -> QWidget* { return &editor; });
    dialogos.arquivos = {primeiro};
    ciclo->abreProjeto();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_TRUE(dialogos.mensagens.isEmpty());
    EXPECT_EQ(carregamentos, 1) << "one slot: the windows are reused";
    EXPECT_EQ(janelas::subJanela(area, janelas::kFluxo), fluxoAntes.data());
    esperaTitulos(primeiro);

    // Two slots: the question names the open project, No resets the windows, then the
    // chosen file is read.
    dialogos.arquivos = {segundo};
    // One answer is enough: with No there is no saving, and so no further dialog between the
    // question and the reading.
    dialogos.respostas = {Resposta::Nao};
    ciclo->abreProjeto();
    ASSERT_EQ(dialogos.mensagens.size(), 1);
    EXPECT_EQ(dialogos.mensagens[0].texto,
              QStringLiteral("Você quer salvar o arquivo ") + primeiro + u'?');
    // One reset for the discarded project; the file is then read into the fresh windows without
    // loading them a second time.
    EXPECT_EQ(carregamentos, 2);
    EXPECT_TRUE(fluxoAntes.isNull());
    EXPECT_EQ(projeto.nomeProjeto(), segundo);
    EXPECT_EQ(projeto.condicoes().vitexto(), "W");
    esperaTitulos(segundo);

    // Yes on a fresh project with two slots: the save-as dialog comes in between, and the
    // file read is still the one chosen first.
    dialogos.respostas = {Resposta::Nao};
    ASSERT_TRUE(ciclo->novoProjeto());
    segundoBloco();
    const QString salvo = caminho(QStringLiteral("SALVO.PRJ"));
    // The order is the point: primeiro answers the open dialog, salvo the save-as dialog that Yes
    // brings. The path chosen first must be kept across the second dialog.
    dialogos.arquivos = {primeiro, salvo};
    dialogos.respostas = {Resposta::Sim};
    ciclo->abreProjeto();
    EXPECT_TRUE(QFile::exists(salvo));
    EXPECT_EQ(projeto.nomeProjeto(), primeiro);
    EXPECT_EQ(projeto.condicoes().vitexto(), "V");
    esperaTitulos(primeiro);
}

TEST_F(CicloTest, UnreadableProjectIsReportedAndTheNameReturnsToProjeto1) {
    const QString c = arquivoDoisBlocos(QStringLiteral("CURTO.PRJ"), "V");
    QByteArray bytes = conteudo(c);
    // Removes everything from the quoted name on. With 100 bytes and the name at 60, chop(40)
    // leaves the first 60, which hold the blocks but not the conditions.
    bytes.chop(bytes.size() - bytes.indexOf("\"V\""));  // cut after the block lines
    {
        QFile f(c);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    const QString faltando = caminho(QStringLiteral("NAOHA.PRJ"));
    for (const QString& arquivo : {c, faltando}) {
        dialogos.mensagens.clear();
        dialogos.arquivos = {arquivo};
        // Needed on the second pass: the cut file leaves its two blocks in the project, so the
        // next open asks about saving first. On the first pass the answer is not used.
        dialogos.respostas = {Resposta::Nao};
        ciclo->abreProjeto();
        // The last message, because on the second pass the save question comes before the failure.
        const auto& m = dialogos.mensagens.last();
        EXPECT_EQ(m.texto, QStringLiteral("Não foi possível ler o projeto ") + arquivo);
        EXPECT_EQ(m.icone, Dialogos::Icone::Exclamacao);
        EXPECT_EQ(m.titulo, QStringLiteral("KIRU"));
        EXPECT_FALSE(m.detalhe.isEmpty()) << "the reason comes as the details";
        EXPECT_EQ(projeto.nomeProjeto(), kiru::Projeto::kNomeNovo);
        esperaTitulosDesenho();
    }
    // What was read before the fault stays on screen; saving asks for a name.
    dialogos.arquivos = {QString()};
    EXPECT_FALSE(ciclo->salvaProjeto());
    EXPECT_EQ(dialogos.titulosArquivo.last(), QStringLiteral("Salvar como ..."));
    // With the name back to the new one, the save went through the dialog and was cancelled, so
    // the damaged file keeps its bytes.
    EXPECT_EQ(conteudo(c), bytes);
}

// The method lives beside the project: saving writes it, opening reads it back, a damaged
// settings file is told once and the classic scheme holds; the project itself opens whole.
TEST_F(CicloTest, TheMethodIsSavedAndOpenedBesideTheProject) {
    const QString c = caminho(QStringLiteral("METODO.PRJ"));
    // The settings path is derived from the project's path, so the test finds the file without
    // knowing how it is named.
    const QString json = kiru::AjustesProjeto::caminhoAoLado(c);
    projeto.condicoes().defineMetodo(kiru::Metodo::Sistema);
    dialogos.arquivos = {c};
    ASSERT_TRUE(ciclo->salvaProjeto());
    EXPECT_TRUE(dialogos.mensagens.isEmpty());
    EXPECT_TRUE(conteudo(json).contains("\"sistema\""));

    ASSERT_TRUE(ciclo->novoProjeto());
    // Makes sure the method is back at the classic one; otherwise finding Sistema after the open
    // would prove nothing about the file.
    ASSERT_EQ(projeto.condicoes().metodo(), kiru::Metodo::Classico);
    dialogos.arquivos = {c};
    ciclo->abreProjeto();
    EXPECT_TRUE(dialogos.mensagens.isEmpty());
    EXPECT_EQ(projeto.condicoes().metodo(), kiru::Metodo::Sistema);

    {
        QFile f(json);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // JSON that breaks off after the colon: the file exists and can be opened, but cannot be
        // parsed.
        f.write("{\"metodo\": ");
    }
    ASSERT_TRUE(ciclo->novoProjeto());
    // Set away from the default so that the classic method found below must come from the fallback
    // and not from a value left alone. The single message expected also shows that this change
    // brings no save question.
    projeto.condicoes().defineMetodo(kiru::Metodo::Sistema);
    dialogos.arquivos = {c};
    ciclo->abreProjeto();
    ASSERT_EQ(dialogos.mensagens.size(), 1);
    const auto& m = dialogos.mensagens[0];
    EXPECT_EQ(m.texto, QStringLiteral(
                           "Não foi possível ler os ajustes do projeto; valem os ajustes padrão."));
    EXPECT_EQ(m.icone, Dialogos::Icone::Exclamacao);
    // The details begin with the path of the settings file, not of the project, which tells the
    // user which of the two is damaged.
    EXPECT_TRUE(m.detalhe.startsWith(json)) << m.detalhe.toStdString();
    EXPECT_EQ(projeto.condicoes().metodo(), kiru::Metodo::Classico);
    EXPECT_EQ(projeto.nomeProjeto(), c);
    // Saving writes a sound file again, and tells nothing more.
    ASSERT_TRUE(ciclo->salvaProjeto());
    // Still the one message from opening: the save found nothing to report.
    EXPECT_EQ(dialogos.mensagens.size(), 1);
    EXPECT_TRUE(conteudo(json).contains("\"classico\""));
}

TEST_F(CicloTest, ASettingsFileThatCannotBeWrittenFailsTheSave) {
    const QString c = caminho(QStringLiteral("PASTA.PRJ"));
    // A folder at the settings path cannot be opened as a file for writing. Unlike taking away
    // write permission, this also works when the tests run as root.
    ASSERT_TRUE(QDir().mkpath(kiru::AjustesProjeto::caminhoAoLado(c)));
    projeto.condicoes().defineMetodo(kiru::Metodo::Sistema);
    dialogos.arquivos = {c};
    // The save as a whole counts as failed when the settings part fails, so callers that wait for
    // it, such as new or exit, would not go on.
    EXPECT_FALSE(ciclo->salvaProjeto());
    ASSERT_EQ(dialogos.mensagens.size(), 1);
    EXPECT_TRUE(dialogos.mensagens[0].texto.startsWith(
        QStringLiteral("Não foi possível gravar os ajustes do projeto: ")));
    EXPECT_EQ(dialogos.mensagens[0].icone, Dialogos::Icone::Exclamacao);
}

TEST_F(CicloTest, OpeningAFifoAFolderOrAHugeFileIsRefusedWithoutWaiting) {
    const QString fifo = caminho(QStringLiteral("FILA.PRJ"));
    // mkfifo takes bytes, so the path is converted with the encoding QFile itself uses; otherwise
    // the two could mean different files.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString pasta = caminho(QStringLiteral("PASTA.PRJ"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString grande = caminho(QStringLiteral("GRANDE.PRJ"));
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 64 * 1024 * 1024 is 67108864; one more gives 67108865, the number the refusal must quote
        // below.
        ASSERT_TRUE(f.resize(64 * 1024 * 1024 + 1));  // sparse: no room taken on the disk
    }
    // A path to open and a piece of text that must occur in the details of the refusal.
    struct Caso {
        QString arquivo;
        QString motivo;
    };
    for (const Caso& c :
         {Caso{fifo, QStringLiteral("pipe (FIFO)")}, Caso{pasta, QStringLiteral("é uma pasta")},
          Caso{grande, QStringLiteral("67108865 bytes")}}) {
        SCOPED_TRACE(c.arquivo.toStdString());
        dialogos.mensagens.clear();
        dialogos.arquivos = {c.arquivo};
        ciclo->abreProjeto();  // a FIFO opened for reading would wait here for a writer
        // Exactly one message, so no save question came first: a refused file leaves behind a
        // project that can be replaced without asking, which lets the next case start clean.
        ASSERT_EQ(dialogos.mensagens.size(), 1);
        EXPECT_EQ(dialogos.mensagens[0].texto,
                  QStringLiteral("Não foi possível ler o projeto ") + c.arquivo);
        EXPECT_TRUE(dialogos.mensagens[0].detalhe.contains(c.motivo))
            << dialogos.mensagens[0].detalhe.toStdString();
        EXPECT_EQ(projeto.nomeProjeto(), kiru::Projeto::kNomeNovo);
    }
}

// The save question of "Novo", "Abrir" and the exit, in every state of the project, with
// every answer. The project is named, so Yes writes its file without a dialog.
TEST_F(CicloTest, SaveQuestionInEveryStateWithEveryAnswer) {
    // Three commands, three states and three answers give 27 rounds: 15 in which the question is
    // due and 12 in which it must not appear.
    enum class Comando { Novo, Abre, Sai };
    enum class Estado { UmSlot, UmSlotAlterado, DoisSlots };
    const QString outro = arquivoDoisBlocos(QStringLiteral("OUTRO.PRJ"), "W");
    for (Comando cmd : {Comando::Novo, Comando::Abre, Comando::Sai})
        for (Estado estado : {Estado::UmSlot, Estado::UmSlotAlterado, Estado::DoisSlots})
            for (Resposta resposta : {Resposta::Sim, Resposta::Nao, Resposta::Cancelar}) {
                // The numbers follow the order of the enumerators: "command 2 state 1" is the exit
                // with one altered slot.
                SCOPED_TRACE(testing::Message() << "command " << int(cmd) << " state "
                                                << int(estado) << " answer " << int(resposta));
                dialogos.respostas.clear();
                // The round before may have left two slots or changes, in which case this reset
                // asks; if it does not ask, the answer is replaced further down.
                dialogos.respostas = {Resposta::Nao};
                ASSERT_TRUE(ciclo->novoProjeto());
                // The same path in all rounds. The two-slot state needs a file of two blocks on
                // disk, while the one-slot states save the fresh project there.
                const QString c = estado == Estado::DoisSlots
                                      ? arquivoDoisBlocos(QStringLiteral("ATUAL.PRJ"), "V")
                                      : caminho(QStringLiteral("ATUAL.PRJ"));
                if (estado != Estado::DoisSlots) {
                    dialogos.arquivos = {c};
                    // From the second round on ATUAL.PRJ already exists, so save-as asks about
                    // overwriting; in the first round the answer stays unused.
                    dialogos.respostas = {Resposta::Sim};  // overwrite
                    ASSERT_TRUE(ciclo->salvaProjetoComo());
                } else {
                    // Takes the path directly, without the file dialog, and asks nothing because
                    // the reset above left one unchanged slot.
                    ciclo->abreArquivo(c);
                }
                ASSERT_EQ(projeto.nomeProjeto(), c);
                // The starting point must be unchanged, or the question could come from the
                // preparation and not from the state under test.
                ASSERT_FALSE(projeto.modificado());
                if (estado == Estado::UmSlotAlterado) projeto.condicoes().defineVitexto("T");
                const QByteArray antes = conteudo(c);
                // A change makes all three commands ask. Two unchanged slots make new and open ask
                // but not the exit, which goes by changes alone.
                const bool pergunta = estado == Estado::UmSlotAlterado ||
                                      (cmd != Comando::Sai && estado == Estado::DoisSlots);
                // Cleared after the preparation, so that the messages of the overwriting and the
                // reset are not counted.
                dialogos.mensagens.clear();
                dialogos.respostas = {resposta};
                dialogos.arquivos = {outro};
                bool seguiu = false;
                switch (cmd) {
                    case Comando::Novo:
                        seguiu = ciclo->novoProjeto();
                        break;
                    case Comando::Abre:
                        ciclo->abreProjeto();
                        // abreProjeto returns nothing; whether it went on shows in the project now
                        // carrying the other file's name.
                        seguiu = projeto.nomeProjeto() == outro;
                        break;
                    case Comando::Sai:
                        seguiu = ciclo->podeSair();
                        break;
                }
                if (!pergunta) {
                    EXPECT_TRUE(dialogos.mensagens.isEmpty());
                    EXPECT_TRUE(seguiu);
                    continue;
                }
                ASSERT_EQ(dialogos.mensagens.size(), 1);
                EXPECT_EQ(dialogos.mensagens[0].texto,
                          QStringLiteral("Você quer salvar o arquivo ") + c + u'?');
                EXPECT_EQ(dialogos.mensagens[0].botoes, Dialogos::Botoes::SimNaoCancelar);
                // Yes goes on like No, because the project has a name and its save succeeds
                // without a dialog.
                EXPECT_EQ(seguiu, resposta != Resposta::Cancelar);
                if (estado == Estado::UmSlotAlterado) {
                    // The file changes exactly when the answer is Yes. With two unchanged slots a
                    // save may write the same bytes again, so there the comparison would say
                    // nothing.
                    EXPECT_EQ(conteudo(c) != antes, resposta == Resposta::Sim);
                }
                if (resposta == Resposta::Cancelar) {
                    EXPECT_EQ(projeto.nomeProjeto(), c);
                    // Cancel neither drops the change nor marks it as saved.
                    EXPECT_EQ(projeto.modificado(), estado == Estado::UmSlotAlterado);
                }
            }
}

TEST_F(CicloTest, ExitAfterYesStaysOpenWhenTheSaveDoesNotHappen) {
    EXPECT_TRUE(ciclo->podeSair()) << "no changes: no question";
    EXPECT_TRUE(dialogos.mensagens.isEmpty());
    projeto.condicoes().defineVitexto("T");
    dialogos.respostas = {Resposta::Sim};
    // The project has no name yet, so Yes leads to the save-as dialog, and the empty path cancels
    // it.
    dialogos.arquivos = {QString()};
    EXPECT_FALSE(ciclo->podeSair()) << "save-as cancelled";
    EXPECT_TRUE(projeto.modificado());

    const QString c = caminho(QStringLiteral("SAIDA.PRJ"));
    // The exit was refused above, so the same change is still pending and the question comes
    // again. The new file does not exist, so one Sim covers it.
    dialogos.respostas = {Resposta::Sim};
    dialogos.arquivos = {c};
    EXPECT_TRUE(ciclo->podeSair());
    EXPECT_TRUE(conteudo(c).contains("\"T\""));
    EXPECT_FALSE(projeto.modificado());
}

TEST_F(CicloTest, TitlesMarkUnsavedChanges) {
    const QString c = caminho(QStringLiteral("MARCA.PRJ"));
    // Both parts are needed: Qt shows the modified mark in place of "[*]" in the title, and shows
    // nothing if the placeholder is missing. The window must exist, since the pointer is used
    // unchecked.
    auto marcada = [&](const QString& nome) {
        QMdiSubWindow* s = janelas::subJanela(area, nome);
        return s->isWindowModified() && s->windowTitle().endsWith(QStringLiteral("[*]"));
    };
    // No command runs between this edit and the checks: the model's change has to reach the titles
    // by itself.
    projeto.condicoes().defineVitexto("T");
    for (const QString& nome : {janelas::kFluxo, janelas::kDados, janelas::kCondex})
        EXPECT_TRUE(marcada(nome)) << nome.toStdString();
    EXPECT_EQ(titulo(janelas::kFluxo), janelas::kTituloFluxo) << "the marker is not the title";
    dialogos.arquivos = {c};
    ASSERT_TRUE(ciclo->salvaProjeto());
    for (const QString& nome : {janelas::kFluxo, janelas::kDados, janelas::kCondex})
        EXPECT_FALSE(janelas::subJanela(area, nome)->isWindowModified()) << nome.toStdString();
    esperaTitulos(c);
    // Block numbers start at 1. A moved block counts as a change just like an edited text, and
    // marks the windows again after the save.
    projeto.fluxograma().moveBloco(1, 30, 30);
    EXPECT_TRUE(marcada(janelas::kFluxo));
}

// A name typed without an extension gets ".PRJ", and the overwrite question concerns that
// file; a name with an extension is kept.
TEST_F(CicloTest, SaveAsAddsThePrjExtension) {
    const QString sem = caminho(QStringLiteral("LOGISTICO"));
    {
        // The file in the way carries the extension, the path typed does not; the question appears
        // if the extension is added before the check for an existing file.
        QFile f(sem + QStringLiteral(".PRJ"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo");
    }
    dialogos.arquivos = {sem};
    dialogos.respostas = {Resposta::Nao};
    EXPECT_FALSE(ciclo->salvaProjetoComo());
    ASSERT_EQ(dialogos.mensagens.size(), 1);
    EXPECT_EQ(dialogos.mensagens[0].texto, QStringLiteral("Gravar sobre arquivo já existente?"));
    EXPECT_EQ(conteudo(sem + QStringLiteral(".PRJ")), "antigo");

    dialogos.arquivos = {sem};
    dialogos.respostas = {Resposta::Sim};
    ASSERT_TRUE(ciclo->salvaProjetoComo());
    EXPECT_EQ(projeto.nomeProjeto(), sem + QStringLiteral(".PRJ"));
    EXPECT_TRUE(conteudo(sem + QStringLiteral(".PRJ")).startsWith("0,191"));
    // The project must go to the completed name alone, with no second file left under the name as
    // typed.
    EXPECT_FALSE(QFile::exists(sem));

    // Lower case counts as an extension too. The file is new, so no overwrite answer is queued.
    const QString com = caminho(QStringLiteral("outro.prj"));
    dialogos.arquivos = {com};
    ASSERT_TRUE(ciclo->salvaProjetoComo());
    EXPECT_EQ(projeto.nomeProjeto(), com);
}

// The last eight projects opened, newest first; a file that is gone is dropped when chosen.
TEST_F(CicloTest, RecentProjectsKeepTheLastEightOpened) {
    // The list is kept in QSettings and outlives a test, so entries of earlier runs would
    // otherwise push into the first eight.
    QSettings().remove(QStringLiteral("projetosRecentes"));
    QStringList abertos;
    for (int i = 0; i < 9; ++i) {
        // Prepending keeps the newest first: after nine rounds index 0 is R8.PRJ and index 8 is
        // R0.PRJ.
        abertos.prepend(arquivoDoisBlocos(QStringLiteral("R%1.PRJ").arg(i), "V"));
        // From the second file on the open project has two slots, so opening the next one asks.
        dialogos.respostas = {Resposta::Nao};
        ciclo->abreArquivo(abertos.front());
        ASSERT_EQ(projeto.nomeProjeto(), abertos.front());
    }
    // The first eight are R8 down to R1; R0, the oldest, has dropped out.
    EXPECT_EQ(CicloProjeto::recentes(), abertos.mid(0, 8));

    // Opening one again moves it to the front.
    dialogos.respostas = {Resposta::Nao};
    // Index 3 is R5.PRJ. Its old entry is moved and not repeated, so the size stays 8.
    ciclo->abreRecente(abertos[3]);
    EXPECT_EQ(projeto.nomeProjeto(), abertos[3]);
    EXPECT_EQ(CicloProjeto::recentes().front(), abertos[3]);
    EXPECT_EQ(CicloProjeto::recentes().size(), 8);

    // Index 5 is R3.PRJ, still in the list. The missing file must be noticed before the save
    // question, as the single message below shows although the open project has two slots.
    ASSERT_TRUE(QFile::remove(abertos[5]));
    dialogos.mensagens.clear();
    ciclo->abreRecente(abertos[5]);
    ASSERT_EQ(dialogos.mensagens.size(), 1);
    EXPECT_EQ(dialogos.mensagens[0].texto,
              QStringLiteral("O projeto ") + abertos[5] + QStringLiteral(" não existe mais."));
    EXPECT_EQ(projeto.nomeProjeto(), abertos[3]) << "nothing else happens";
    EXPECT_FALSE(CicloProjeto::recentes().contains(abertos[5]));
    // Eight entries less the dropped one; R0 does not come back to fill the place.
    EXPECT_EQ(CicloProjeto::recentes().size(), 7);
}

}  // namespace
