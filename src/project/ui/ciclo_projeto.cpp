#include "project/ui/ciclo_projeto.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSettings>

#include "comum/ui/dialogos.h"
#include "project/ajustes_projeto.h"
#include "project/arquivo_projeto.h"
#include "project/projeto.h"
#include "project/ui/janelas_projeto.h"

CicloProjeto::CicloProjeto(kiru::Projeto& projeto, QMdiArea* area,
                           std::function<void()> carregaJanelas,
                           kiru::DestinoBiblioteca* biblioteca, QObject* pai)
    : QObject(pai),
      projeto_(projeto),
      area_(area),
      carregaJanelas_(std::move(carregaJanelas)),
      biblioteca_(biblioteca) {
    connect(&projeto_, &kiru::Projeto::modificadoMudou, this,
            [this](bool m) { janelas::defineModificadas(area_, m); });
}

void CicloProjeto::defineEditorBiblioteca(std::function<QWidget*()> editor) {
    editorBiblioteca_ = std::move(editor);
}

bool CicloProjeto::perguntaSalvar() {
    const auto r = Dialogos::atual().mensagem(
        area_, QStringLiteral("Você quer salvar o arquivo ") + projeto_.nomeProjeto() + u'?',
        Dialogos::Icone::Pergunta, Dialogos::Botoes::SimNaoCancelar, Dialogos::Resposta::Sim);
    if (r == Dialogos::Resposta::Cancelar) return false;
    return r != Dialogos::Resposta::Sim || salvaProjeto();
}

bool CicloProjeto::podeSair() {
    return !projeto_.modificado() || perguntaSalvar();
}

bool CicloProjeto::novoProjeto() {
    if ((projeto_.fluxograma().numBlocos() > 1 || projeto_.modificado()) && !perguntaSalvar())
        return false;
    descarregaJanelas();
    {
        // What loading the windows sets up is the fresh project itself.
        const kiru::Projeto::SemMarcar semMarcar(projeto_);
        projeto_.novo();
        if (carregaJanelas_) carregaJanelas_();
    }
    projeto_.defineSemAlteracoes();
    return true;
}

void CicloProjeto::abreProjeto() {
    const QString caminho = Dialogos::atual().abrirArquivo(
        area_, QStringLiteral("Abrir Projeto..."), QStringLiteral("Arquivos Projetos (*.prj)"));
    if (caminho.isEmpty()) return;
    abreArquivo(caminho);
}

void CicloProjeto::abreArquivo(const QString& caminho) {
    // The open project's file: nothing to do, not even a reload.
    if (caminho == projeto_.nomeProjeto()) return;
    // With a single block slot the windows are reused as they are, without a question.
    if ((projeto_.fluxograma().numBlocos() > 1 || projeto_.modificado()) && !novoProjeto()) return;

    projeto_.defineNomeProjeto(caminho);
    defineTitulosProjeto(false);
    const kiru::ResultadoArquivo lido = kiru::leProjeto(projeto_, caminho, biblioteca_);
    // The settings beside the file go with what was read of it, whole or not.
    const kiru::ResultadoArquivo ajustes = kiru::leAjustesProjeto(projeto_, caminho);
    fechaEditorBiblioteca();
    if (!lido) {
        // What was read stays on screen, but under the fresh name, so that a save cannot
        // overwrite the damaged file with the part read.
        Dialogos::atual().mensagem(area_,
                                   QStringLiteral("Não foi possível ler o projeto ") + caminho,
                                   Dialogos::Icone::Exclamacao, Dialogos::Botoes::Ok,
                                   Dialogos::Resposta::Ok, QStringLiteral("KIRU"), lido.motivo);
        projeto_.defineNomeProjeto(kiru::Projeto::kNomeNovo);
        defineTitulosDesenho();
        projeto_.defineSemAlteracoes();
        return;
    }
    // A damaged settings file is told once, here; the defaults hold.
    if (!ajustes)
        Dialogos::atual().mensagem(
            area_,
            QStringLiteral("Não foi possível ler os ajustes do projeto; valem os ajustes padrão."),
            Dialogos::Icone::Exclamacao, Dialogos::Botoes::Ok, Dialogos::Resposta::Ok,
            QStringLiteral("KIRU"), ajustes.motivo);
    QStringList lista = recentes();
    lista.removeAll(caminho);
    lista.prepend(caminho);
    guardaRecentes(lista);
    projeto_.defineSemAlteracoes();
}

namespace {
const QString kChaveRecentes = QStringLiteral("projetosRecentes");
}

QStringList CicloProjeto::recentes() {
    return QSettings().value(kChaveRecentes).toStringList().mid(0, kMaxRecentes);
}

void CicloProjeto::guardaRecentes(const QStringList& lista) {
    QSettings().setValue(kChaveRecentes, lista.mid(0, kMaxRecentes));
}

void CicloProjeto::abreRecente(const QString& caminho) {
    if (!QFileInfo::exists(caminho)) {
        QStringList lista = recentes();
        lista.removeAll(caminho);
        guardaRecentes(lista);
        Dialogos::atual().mensagem(
            area_, QStringLiteral("O projeto ") + caminho + QStringLiteral(" não existe mais."),
            Dialogos::Icone::Exclamacao);
        return;
    }
    abreArquivo(caminho);
}

bool CicloProjeto::abreCopia(const QByteArray& bytes, const QString& rotulo) {
    if (!novoProjeto()) return false;
    const kiru::ResultadoArquivo lido =
        kiru::leProjeto(projeto_, QByteArrayView(bytes), biblioteca_);
    fechaEditorBiblioteca();
    if (!lido) {
        Dialogos::atual().mensagem(area_, QStringLiteral("Não foi possível ler o ") + rotulo,
                                   Dialogos::Icone::Exclamacao, Dialogos::Botoes::Ok,
                                   Dialogos::Resposta::Ok, QStringLiteral("KIRU"), lido.motivo);
        return false;
    }
    projeto_.defineNomeProjeto(kiru::Projeto::kNomeNovo);
    defineTitulos(rotulo, false);
    projeto_.defineSemAlteracoes();
    return true;
}

bool CicloProjeto::abreRecuperado(const QString& arquivo, const QString& nome) {
    if (!novoProjeto()) return false;
    const kiru::ResultadoArquivo lido = kiru::leProjeto(projeto_, arquivo, biblioteca_);
    // Its settings are this program's own copy: a damaged one leaves the defaults.
    kiru::leAjustesProjeto(projeto_, arquivo);
    fechaEditorBiblioteca();
    // Part of a file is no project to save over the original: saving then asks for a name.
    projeto_.defineNomeProjeto(lido ? nome : kiru::Projeto::kNomeNovo);
    if (projeto_.nomeProjeto() == kiru::Projeto::kNomeNovo)
        defineTitulosDesenho();
    else
        defineTitulosProjeto(true);
    projeto_.defineModificado(true);
    return lido.ok;
}

void CicloProjeto::fechaEditorBiblioteca() {
    // The block editor may hold the library as it was before the blocks were added.
    if (editorBiblioteca_)
        if (QWidget* editor = editorBiblioteca_(); editor && editor->isVisible()) editor->close();
}

bool CicloProjeto::salvaProjeto() {
    if (projeto_.nomeProjeto() == kiru::Projeto::kNomeNovo) return salvaProjetoComo();
    return grava();
}

bool CicloProjeto::grava() {
    projeto_.arrumaCamposParaGravar();
    const kiru::ResultadoArquivo gravado =
        kiru::gravaProjetoComAjustes(projeto_, projeto_.nomeProjeto());
    if (!gravado)
        Dialogos::atual().mensagem(area_, gravado.motivo, Dialogos::Icone::Exclamacao);
    else
        projeto_.defineSemAlteracoes();
    return gravado.ok;
}

bool CicloProjeto::salvaProjetoComo() {
    QString caminho = Dialogos::atual().salvarArquivo(area_, QStringLiteral("Salvar como ..."),
                                                      QStringLiteral("Arquivos Projeto (*.PRJ)"));
    if (caminho.isEmpty()) return false;
    // A name without an extension gets the one the open dialog lists.
    if (QFileInfo(caminho).suffix().isEmpty()) caminho += QStringLiteral(".PRJ");
    if (QFileInfo::exists(caminho) &&
        Dialogos::atual().mensagem(area_, QStringLiteral("Gravar sobre arquivo já existente?"),
                                   Dialogos::Icone::Pergunta, Dialogos::Botoes::SimNao,
                                   Dialogos::Resposta::Nao) != Dialogos::Resposta::Sim)
        return false;
    projeto_.defineNomeProjeto(caminho);
    defineTitulosProjeto(true);
    return grava();
}

void CicloProjeto::descarregaJanelas() {
    for (const QString& nome :
         {janelas::kFluxo, janelas::kDados, janelas::kCondex, janelas::kGrafic}) {
        QPointer<QMdiSubWindow> sub = janelas::subJanela(area_, nome);
        if (!sub) continue;
        sub->close();
        // Gone at once, so that the windows loaded next are the only ones by these names.
        delete sub.data();
    }
}

void CicloProjeto::defineTitulosProjeto(bool comGrafico) {
    defineTitulos(projeto_.nomeProjeto(), comGrafico);
}

void CicloProjeto::defineTitulos(const QString& nome, bool comGrafico) {
    janelas::defineTitulo(area_, janelas::kFluxo, janelas::tituloFluxo(nome));
    janelas::defineTitulo(area_, janelas::kDados, janelas::tituloDados(nome));
    janelas::defineTitulo(area_, janelas::kCondex, janelas::tituloCondex(nome));
    if (comGrafico) janelas::defineTitulo(area_, janelas::kGrafic, janelas::tituloGrafic(nome));
}

void CicloProjeto::defineTitulosDesenho() {
    janelas::defineTitulo(area_, janelas::kFluxo, janelas::kTituloFluxo);
    janelas::defineTitulo(area_, janelas::kDados, janelas::kTituloDados);
    janelas::defineTitulo(area_, janelas::kCondex, janelas::kTituloCondex);
    janelas::defineTitulo(area_, janelas::kGrafic, janelas::kTituloGrafic);
}
