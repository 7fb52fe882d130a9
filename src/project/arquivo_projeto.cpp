/*
 * Writes a project as the comma-separated Windows-1252 text of a .PRJ file and reads it back.
 * Escritor gathers the fields in memory and reports a bad character only at the end; Leitor cuts
 * the bytes into fields, which LeituraProjeto checks and puts straight into the project. The file
 * has no section marks: each section is found by the counts read before it, so gravaProjeto and
 * the four reading steps must keep the same fields in the same order. A read that fails midway
 * leaves the project with what was read so far.
 */
#include "project/arquivo_projeto.h"

#include <QFile>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <optional>
#include <string>

#include "comum/arquivo_sistema.h"
#include "comum/gravacao_atomica.h"
#include "comum/texto_campo.h"
#include "comum/windows1252.h"

namespace kiru {

namespace {

// Stands for a blank text in the conditions and results. A cell whose real text is "vz" therefore
// reads back empty; block names and equations do not use the mark and keep it.
constexpr std::string_view kVazio = "vz";
constexpr std::string_view kFimLinha = "\r\n";

// ---------------------------------------------------------------- writing

class Escritor {
public:
    // A text field between double quotes; the file has no escape, so a quote or a line end
    // inside would not read back.
    void texto(std::string_view t) {
        // Only the first bad character is remembered and the writing goes on, so callers need not
        // test each field: bytes() gives the failure at the end.
        for (char c : t) {
            if ((c == '"' || c == '\r' || c == '\n') && invalido_ == 0) invalido_ = c;
        }
        separa();
        linha_ += '"';
        linha_ += t;
        linha_ += '"';
    }
    void numero(double v) {
        separa();
        linha_ += numeroDecimal(v);
    }
    // True is written as -1; the reader takes any number other than 0 as true.
    void flag(bool b) { numero(b ? -1 : 0); }
    // Only ended lines reach conteudo_, so fields without a fimLinha() after them would be missing
    // from bytes().
    void fimLinha() {
        conteudo_ += linha_;
        conteudo_ += kFimLinha;
        linha_.clear();
    }

    ResultadoArquivo bytes(QByteArray& saida) const {
        // Cleared first, so a failure never leaves the caller with half a file or an older one.
        saida.clear();
        if (invalido_ != 0) {
            const QString nome =
                invalido_ == '"' ? QStringLiteral("aspas (\")") : QStringLiteral("fim de linha");
            return ResultadoArquivo::falha(
                QStringLiteral("Um texto do projeto contém %1, que o arquivo do projeto não "
                               "pode guardar.")
                    .arg(nome));
        }
        Codificado cod = codificaWindows1252(conteudo_);
        if (!cod.ok) return ResultadoArquivo::falha(mensagemCaractereInvalido(cod.invalido));
        saida = std::move(cod.bytes);
        return ResultadoArquivo::sucesso();
    }

private:
    // The comma goes before each field except the first of a line, so no line ends in one.
    void separa() {
        if (!linha_.empty()) linha_ += ',';
    }
    std::string conteudo_;
    std::string linha_;
    char invalido_ = 0;
};

// ---------------------------------------------------------------- reading

// A field as it stands in the file's bytes: a view into them, decoded only when taken as a
// text, so a file is never copied whole while it is read.
struct Campo {
    // Kept because the quotes are no longer in `bruto`: numero() refuses a quoted "5", while
    // texto() takes a field either way.
    bool aspas = false;
    std::string_view bruto;
};

// A field's bytes for a message: a long one shortened to its first and last characters, so a
// field of megabytes never becomes a message of megabytes, and control characters shown by
// their pictures (a NUL as "␀"), so none cuts the message short or moves the cursor.
QString citacao(std::string_view bruto) {
    // Up to 60 bytes are shown whole. From 61 on the message has 40 characters, an ellipsis and 15
    // more, 56 in all, so a cut always makes it shorter. Windows-1252 has one byte per character,
    // so cutting at any byte splits none.
    constexpr size_t kInicio = 40, kFim = 15;
    const auto decodifica = [](std::string_view parte) {
        QString t = QString::fromStdString(
            decodificaWindows1252(QByteArrayView(parte.data(), parte.size())));
        for (QChar& c : t) {
            if (c.unicode() < 0x20)
                c = QChar(0x2400 + c.unicode());
            else if (c.unicode() == 0x7F)
                c = QChar(0x2421);
        }
        return t;
    };
    if (bruto.size() <= kInicio + kFim + 5) return decodifica(bruto);
    return decodifica(bruto.substr(0, kInicio)) + QChar(0x2026) +
           decodifica(bruto.substr(bruto.size() - kFim));
}

// Fields one after another: a comma or a line end ends a field, blanks around fields are
// skipped, a quoted field is a text up to the next quote. Every character the layout gives
// a meaning is ASCII, the same byte in Windows-1252, so the bytes are read as they are.
class Leitor {
public:
    // Keeps a view, not a copy: the bytes must outlive the reader and every Campo taken from it.
    explicit Leitor(std::string_view conteudo) : c_(conteudo) {}

    int linha() const { return linha_; }

    // For -1, 120 ,"a,b" the fields are -1, 120 and a quoted a,b. Two commas in a row give an
    // empty field, but blank lines give none, since line ends before a field are skipped. No field
    // means either the end of the bytes or a text without its closing quote; aspasSemFim() tells
    // which.
    std::optional<Campo> proximo() {
        pulaBrancosELinhas();
        if (p_ >= c_.size()) return std::nullopt;
        // Noted before the field is read, because a text with line ends inside, or the line end
        // after the field, moves linha_ on, and messages must name the line where the field
        // begins.
        linhaCampo_ = linha_;
        Campo campo;
        if (c_[p_] == '"') {
            campo.aspas = true;
            const size_t fim = c_.find('"', p_ + 1);
            if (fim == std::string_view::npos) {
                semFim_ = true;
                return std::nullopt;
            }
            campo.bruto = c_.substr(p_ + 1, fim - p_ - 1);
            // A quoted text may run over several lines; without this count later messages would
            // name too low a line.
            linha_ += static_cast<int>(std::count(campo.bruto.begin(), campo.bruto.end(), '\n'));
            p_ = fim + 1;
            // Whatever stands between the closing quote and the separator is passed over.
            while (p_ < c_.size() && c_[p_] != ',' && c_[p_] != '\r' && c_[p_] != '\n') ++p_;
        } else {
            const size_t inicio = p_;
            while (p_ < c_.size() && c_[p_] != ',' && c_[p_] != '\r' && c_[p_] != '\n') ++p_;
            campo.bruto = semEspacosETabsNasPontas(c_.substr(inicio, p_ - inicio));
        }
        // Takes one comma or one line end and no more, so a second comma still marks an empty
        // field for the next call.
        consomeSeparador();
        return campo;
    }

    int linhaCampo() const { return linhaCampo_; }
    bool aspasSemFim() const { return semFim_; }

private:
    // Only spaces and tabs are trimmed; a line end already ended the field.
    static std::string_view semEspacosETabsNasPontas(std::string_view t) {
        // A field of blanks alone ends with a equal to b and gives an empty view.
        size_t a = 0, b = t.size();
        while (a < b && (t[a] == ' ' || t[a] == '\t')) ++a;
        while (b > a && (t[b - 1] == ' ' || t[b - 1] == '\t')) --b;
        return t.substr(a, b - a);
    }
    // Stops at a comma, which is not a blank here: it ends an empty field.
    void pulaBrancosELinhas() {
        while (p_ < c_.size()) {
            const char ch = c_[p_];
            if (ch == ' ' || ch == '\t') {
                ++p_;
            } else if (ch == '\r' || ch == '\n') {
                pulaFimLinha();
            } else {
                break;
            }
        }
    }
    void pulaFimLinha() {
        // CR LF is one line end; a CR or an LF alone is one as well.
        if (c_[p_] == '\r' && p_ + 1 < c_.size() && c_[p_ + 1] == '\n') ++p_;
        ++p_;
        ++linha_;
    }
    void consomeSeparador() {
        // The last field of the file may stand without a line end.
        if (p_ >= c_.size()) return;
        if (c_[p_] == ',')
            ++p_;
        else
            pulaFimLinha();
    }

    std::string_view c_;
    size_t p_ = 0;
    int linha_ = 1;
    int linhaCampo_ = 1;
    bool semFim_ = false;
};

// A whole field in plain decimal notation (an exponent is tolerated).
std::optional<double> comoNumero(std::string_view t) {
    // An empty field is not a zero: it is refused like any other text that is no number.
    if (t.empty()) return std::nullopt;
    // std::from_chars would accept "inf" and "nan"; letting through only the characters of a
    // decimal number keeps them out.
    for (char ch : t)
        if (!(std::isdigit(static_cast<unsigned char>(ch)) || ch == '.' || ch == '-' || ch == '+' ||
              ch == 'e' || ch == 'E'))
            return std::nullopt;
    const char* inicio = t.data();
    const char* fim = t.data() + t.size();
    // std::from_chars does not take a leading plus sign, so it is passed over here.
    if (*inicio == '+') ++inicio;
    double v = 0;
    auto [p, erro] = std::from_chars(inicio, fim, v);
    // The whole field must be used: "12-3" passes the character test but stops after 12 and is
    // refused. "1e999" is refused as out of range.
    if (erro != std::errc() || p != fim || !std::isfinite(v)) return std::nullopt;
    return v;
}

// One reading of one file into one project. The parts run in the order executa() gives, the first
// one leaving numLigacoes_ for the second. `biblioteca` may be null, and then no block is offered
// to the library.
class LeituraProjeto {
public:
    LeituraProjeto(Projeto& projeto, std::string_view conteudo, DestinoBiblioteca* biblioteca)
        : projeto_(projeto), leitor_(conteudo), biblioteca_(biblioteca) {}

    ResultadoArquivo executa();

private:
    // Each reader returns false after noting the fault in motivo_.
    bool campo(Campo& saida, const char* oque) {
        auto c = leitor_.proximo();
        if (!c) {
            motivo_ = leitor_.aspasSemFim()
                          ? QStringLiteral("linha %1: um texto sem as aspas finais")
                                .arg(leitor_.linhaCampo())
                          : QStringLiteral("o arquivo termina antes de %1").arg(oque);
            return false;
        }
        saida = std::move(*c);
        return true;
    }
    bool numero(double& v, const char* oque) {
        Campo c;
        if (!campo(c, oque)) return false;
        // Quotes make the field a text, so "5" in quotes is refused even though it looks like a
        // number.
        std::optional<double> n = c.aspas ? std::nullopt : comoNumero(c.bruto);
        if (!n) {
            motivo_ = QStringLiteral("linha %1: %2 deveria ser um número e é \"%3\"")
                          .arg(leitor_.linhaCampo())
                          .arg(QString::fromUtf8(oque))
                          .arg(citacao(c.bruto));
            return false;
        }
        v = *n;
        return true;
    }
    // A 16-bit whole number (counts, slot numbers, scroll limits).
    bool inteiro(int& v, const char* oque) {
        double d = 0;
        if (!numero(d, oque)) return false;
        // The range is tested on the converted number, so a value with a fraction is not refused
        // for it. The message shows the number as it was read.
        const long long n = arredondaParSaturado(d);
        if (n < SHRT_MIN || n > SHRT_MAX) {
            motivo_ = QStringLiteral("linha %1: %2 fora do limite (%3)")
                          .arg(leitor_.linhaCampo())
                          .arg(QString::fromUtf8(oque))
                          .arg(QString::fromStdString(numeroDecimal(d)));
            return false;
        }
        v = static_cast<int>(n);
        return true;
    }
    // A text; an unquoted field is taken as it stands.
    bool texto(std::string& t, const char* oque) {
        Campo c;
        if (!campo(c, oque)) return false;
        t = decodificaWindows1252(QByteArrayView(c.bruto.data(), c.bruto.size()));
        return true;
    }
    // The mark counts with or without quotes, and an empty text is accepted as well.
    bool textoVz(std::string& t, const char* oque) {
        if (!texto(t, oque)) return false;
        if (t == kVazio) t.clear();
        return true;
    }
    ResultadoArquivo falha() const {
        return ResultadoArquivo::falha(QStringLiteral("O arquivo do projeto não pôde ser lido "
                                                      "inteiro: %1.")
                                           .arg(motivo_));
    }

    bool leCabecalhoEBlocos();
    bool leLigacoes();
    bool leCondicoes();
    bool leResultados();

    Projeto& projeto_;
    Leitor leitor_;
    DestinoBiblioteca* biblioteca_;
    QString motivo_;
    int numLigacoes_ = 0;
};

// Puts each part into the project as soon as it is read. The old blocks go only when the first new
// one has been read whole, so a file that fails earlier leaves them in place, though the scroll
// ranges may have changed already.
bool LeituraProjeto::leCabecalhoEBlocos() {
    Fluxograma& f = projeto_.fluxograma();
    int hmin = 0, hmax = 0, vmin = 0, vmax = 0, n = 0;
    if (!inteiro(hmin, "o mínimo horizontal") || !inteiro(hmax, "o máximo horizontal"))
        return false;
    f.defineFaixas({hmin, hmax}, f.faixaVertical());
    if (!inteiro(vmin, "o mínimo vertical") || !inteiro(vmax, "o máximo vertical")) return false;
    f.defineFaixas(f.faixaHorizontal(), {vmin, vmax});
    // Both counts stand in the header, but the links come after all the blocks, so theirs is kept
    // in a member until leLigacoes.
    if (!inteiro(n, "o número de blocos") || !inteiro(numLigacoes_, "o número de ligações"))
        return false;

    // At least one block line, even for a count of 0 or less.
    const int aLer = std::clamp(n, 1, Fluxograma::kMaxSlots);
    // A count above kMaxSlots does not stop the reading at once: the blocks that fit are restored
    // first and the failure comes after them.
    for (int k = 1; k <= aLer; ++k) {
        double flag = 0, top = 0, left = 0;
        std::string nome, equacao;
        if (!numero(flag, "a visibilidade do bloco") || !numero(top, "o topo do bloco") ||
            !numero(left, "a esquerda do bloco") || !texto(nome, "o nome do bloco") ||
            !texto(equacao, "a equação do bloco")) {
            // From the second block on the flowchart already holds new blocks, so block 1 is made
            // current as after a full read. When the first one fails, the old flowchart and its
            // current block stay.
            if (k > 1) f.defineBlocoAtual(1);
            return false;
        }
        if (biblioteca_)
            biblioteca_->acrescentaSeFaltar(QString::fromStdString(nome),
                                            QString::fromStdString(equacao));
        // Only now are the five fields of the first block known to be good. Emptying sooner would
        // lose the old flowchart to a damaged file; emptying again later would lose the blocks
        // just restored.
        if (k == 1) f.esvazia();
        f.restauraBloco(flag != 0, top, left, nome, equacao);
    }
    f.defineBlocoAtual(1);
    if (n > Fluxograma::kMaxSlots) {
        motivo_ = QStringLiteral("o arquivo tem %1 blocos e o fluxograma guarda no máximo %2")
                      .arg(n)
                      .arg(Fluxograma::kMaxSlots);
        return false;
    }
    return true;
}

// Must follow the blocks, because a link is refused when restauraLigacao gives 0, and the message
// names the blocks the flowchart has by then. A negative count reads no link.
bool LeituraProjeto::leLigacoes() {
    Fluxograma& f = projeto_.fluxograma();
    // As with the blocks, the links that fit are restored before a count over the limit is
    // reported.
    const int aLer = std::min(numLigacoes_, Fluxograma::kMaxSlots);
    for (int j = 1; j <= aLer; ++j) {
        double flag = 0;
        int de = 0, para = 0;
        if (!numero(flag, "a visibilidade da ligação") || !inteiro(de, "a origem da ligação") ||
            !inteiro(para, "o destino da ligação"))
            return false;
        if (f.restauraLigacao(flag != 0, de, para) == 0) {
            motivo_ = QStringLiteral(
                          "linha %1: a ligação %2 liga o bloco %3 ao bloco %4, e o "
                          "fluxograma tem os blocos 1 a %5")
                          .arg(leitor_.linhaCampo())
                          .arg(j)
                          .arg(de)
                          .arg(para)
                          .arg(f.numBlocos());
            return false;
        }
    }
    if (numLigacoes_ > Fluxograma::kMaxSlots) {
        motivo_ = QStringLiteral("o arquivo tem %1 ligações e o fluxograma guarda no máximo %2")
                      .arg(numLigacoes_)
                      .arg(Fluxograma::kMaxSlots);
        return false;
    }
    return true;
}

bool LeituraProjeto::leCondicoes() {
    Condicoes& cond = projeto_.condicoes();
    std::string vi;
    if (!textoVz(vi, "a variável independente")) return false;
    cond.defineVitexto(vi);
    double s = 0;
    if (!numero(s, "o número de trechos")) return false;
    // Tested before the table is touched, so a huge count in a damaged file is never handed to it.
    if (s > Condicoes::kMaxTrechos) {
        motivo_ = QStringLiteral("linha %1: %2 trechos; a tabela comporta no máximo %3")
                      .arg(leitor_.linhaCampo())
                      .arg(QString::fromStdString(numeroDecimal(s)))
                      .arg(Condicoes::kMaxTrechos);
        return false;
    }
    cond.defineTreTexto(numeroDecimal(s));
    int c = 0;
    if (!inteiro(c, "o número de colunas")) return false;
    // Four is the least because the variables start at column 4, after the fixed columns 0 to 3.
    // The number is a count, so the last column is c - 1.
    if (c < 4 || c > Condicoes::kMaxColunas) {
        motivo_ = QStringLiteral("linha %1: a tabela de trechos não pode ter %2 colunas")
                      .arg(leitor_.linhaCampo())
                      .arg(c);
        return false;
    }
    cond.defineColunas(c);
    // Row 0 is in the file too: with s = 2, rows 0, 1 and 2 are read. A negative count reads no
    // row.
    for (int r = 0; r <= s; ++r) {
        // The columns before kColunaFim are not in the file; the start column is filled from the
        // end of the row above.
        for (int col = Condicoes::kColunaFim; col < c; ++col) {
            std::string t;
            if (!textoVz(t, "uma célula da tabela de trechos")) return false;
            cond.defineCelula(r, col, t);
            // The start of the next segment is the end of this one.
            if (col == Condicoes::kColunaFim && r > 0 && r < s)
                cond.defineCelula(r + 1, Condicoes::kColunaInicio, t);
        }
    }
    return true;
}

// The count is a number or the "vz" mark, so it is taken as a raw field and tested for the mark
// before it is read as a number.
bool LeituraProjeto::leResultados() {
    Resultados& res = projeto_.resultados();
    Campo contagem;
    if (!campo(contagem, "o número de variáveis dos resultados")) return false;
    if (contagem.bruto == kVazio) {
        // The headings that may follow carry no count: they are left unread.
        res.defineVariTexto("");
        res.defineNumGrafico(0);
        return true;
    }
    // Follows the same rule as numero(), quotes included, but with its own message, which tells
    // that "vz" would do as well.
    std::optional<double> k = contagem.aspas ? std::nullopt : comoNumero(contagem.bruto);
    if (!k) {
        motivo_ = QStringLiteral(
                      "linha %1: o número de variáveis dos resultados deveria ser "
                      "um número ou \"vz\" e é \"%2\"")
                      .arg(leitor_.linhaCampo())
                      .arg(citacao(contagem.bruto));
        return false;
    }
    if (*k > Resultados::kMaxVariaveis) {
        motivo_ = QStringLiteral(
                      "linha %1: %2 variáveis; a tabela de resultados comporta no "
                      "máximo %3")
                      .arg(leitor_.linhaCampo())
                      .arg(QString::fromStdString(numeroDecimal(*k)))
                      .arg(Resultados::kMaxVariaveis);
        return false;
    }
    res.defineVariTexto(numeroDecimal(*k));
    // Starts from zero and grows by one for each marked heading below, so the count always matches
    // the headings just read.
    res.defineNumGrafico(0);
    for (int col = 1; col <= *k; ++col) {
        std::string t;
        if (!textoVz(t, "um cabeçalho dos resultados")) return false;
        res.defineCabecalho(col, t);
        if (Resultados::temMarca(t)) {
            res.defineCoberturaGrafico(false);
            res.defineNumGrafico(res.numGrafico() + 1);
        }
    }
    return true;
}

ResultadoArquivo LeituraProjeto::executa() {
    // The && stops at the first part that fails. The next one could not go on anyway, since it
    // starts at the field where the one before ended.
    const bool lido = leCabecalhoEBlocos() && leLigacoes() && leCondicoes() && leResultados();
    // Also called after a failure, because blocks read before it have already been handed to the
    // library.
    if (biblioteca_) biblioteca_->conclui();
    return lido ? ResultadoArquivo::sucesso() : falha();
}

ResultadoArquivo falhaAbertura(const QString& motivo) {
    return ResultadoArquivo::falha(
        QStringLiteral("O arquivo do projeto não pôde ser aberto: %1.").arg(motivo));
}

}  // namespace

// The counterpart of LeituraProjeto: a field added or moved here must be added or moved there, or
// all the fields after it are read as something else. Whether a field ends in a comma or a line
// end makes no difference to the reader.
ResultadoArquivo gravaProjeto(const Projeto& projeto, QByteArray& bytes) {
    const Fluxograma& f = projeto.fluxograma();
    const Condicoes& cond = projeto.condicoes();
    const Resultados& res = projeto.resultados();
    Escritor e;

    e.numero(f.faixaHorizontal().minimo);
    e.numero(f.faixaHorizontal().maximo);
    e.numero(f.faixaVertical().minimo);
    e.numero(f.faixaVertical().maximo);
    e.numero(f.numBlocos());
    e.numero(f.numLigacoes());
    e.fimLinha();

    // Hidden slots are written too, with flag 0. Links name blocks by slot number, so leaving one
    // out would shift the numbers after it. A block line looks like -1,120,300,"A","k=2".
    for (int i = 1; i <= f.numBlocos(); ++i) {
        const BlocoSlot& b = f.bloco(i);
        e.flag(b.visivel);
        e.numero(b.top);
        e.numero(b.left);
        // A live slot's name and equation are the library record it shows.
        e.texto(f.nomeMostrado(i));
        e.texto(f.equacaoMostrada(i));
        e.fimLinha();
    }
    for (int j = 1; j <= f.numLigacoes(); ++j) {
        const LigacaoSlot& l = f.ligacao(j);
        e.flag(l.visivel);
        e.numero(l.de);
        e.numero(l.para);
        e.fimLinha();
    }

    if (textoEmBranco(cond.vitexto()))
        e.texto(kVazio);
    else
        e.texto(cond.vitexto());
    const TabelaTexto& trechos = cond.trechoplan();
    // The count leaves out row 0, though that row is written below; the reader adds it back by
    // starting at 0.
    e.numero(trechos.linhas() - 1);
    e.numero(trechos.colunas());
    e.fimLinha();
    // One cell to a line, row after row, the order in which leCondicoes asks for them.
    for (int r = 0; r < trechos.linhas(); ++r) {
        for (int c = Condicoes::kColunaFim; c < trechos.colunas(); ++c) {
            if (textoEmBranco(trechos.celula(r, c)))
                e.texto(kVazio);
            else
                e.texto(trechos.celula(r, c));
            e.fimLinha();
        }
    }

    const TabelaTexto& resultplan = res.resultplan();
    if (textoEmBranco(res.variTexto()))
        e.texto(kVazio);
    else
        e.numero(resultplan.colunas() - 1);
    e.fimLinha();
    // Written even after a "vz" count, when the reader leaves them unread. A blank heading goes as
    // an empty quoted text, which textoVz reads back as empty.
    for (int c = 1; c < resultplan.colunas(); ++c) {
        e.texto(resultplan.celula(0, c));
        e.fimLinha();
    }
    return e.bytes(bytes);
}

ResultadoArquivo gravaProjeto(const Projeto& projeto, QIODevice& destino) {
    QByteArray bytes;
    // The whole file is built in memory first, so a text that cannot be stored is reported before
    // anything goes to the device.
    if (auto r = gravaProjeto(projeto, bytes); !r) return r;
    return escreveTudo(destino, bytes);
}

ResultadoArquivo gravaProjeto(const Projeto& projeto, const QString& caminho) {
    QByteArray bytes;
    // Same order here: a project that cannot be encoded never gets as far as replacing the file on
    // disk.
    if (auto r = gravaProjeto(projeto, bytes); !r) return r;
    return gravaAtomico(caminho, [&](QIODevice& destino) { return escreveTudo(destino, bytes); });
}

// Reads straight into `projeto`, so a failure leaves it partly replaced and its undo history
// already gone. Callers that must keep the old project need to read into another one.
ResultadoArquivo leProjeto(Projeto& projeto, QByteArrayView bytes, DestinoBiblioteca* biblioteca) {
    // What is read replaces the project: nothing before it can be undone.
    projeto.historico().pilha().clear();
    LeituraProjeto leitura(
        projeto, std::string_view(bytes.data(), static_cast<size_t>(bytes.size())), biblioteca);
    return leitura.executa();
}

ResultadoArquivo leProjeto(Projeto& projeto, QIODevice& origem, DestinoBiblioteca* biblioteca) {
    // In pieces, so a small file costs no buffer of the limit's size; one byte past the limit
    // tells a device that has more.
    QByteArray bytes;
    // Reads up to 1 MiB at a time. At exactly the limit one more byte is asked for: if it comes,
    // the size passes the limit and the file is refused before the project is touched.
    while (bytes.size() <= kLimiteLeitura) {
        const QByteArray pedaco =
            origem.read(std::min<qint64>(1 << 20, kLimiteLeitura + 1 - bytes.size()));
        if (pedaco.isEmpty()) break;
        bytes += pedaco;
    }
    if (bytes.size() > kLimiteLeitura)
        return falhaAbertura(
            QStringLiteral("o arquivo passa do limite de %1").arg(tamanhoLegivel(kLimiteLeitura)));
    return leProjeto(projeto, QByteArrayView(bytes), biblioteca);
}

// Only fetches the bytes, without a project, and words a failure as one of opening rather than of
// content.
ResultadoArquivo leArquivoProjeto(const QString& caminho, QByteArray& bytes) {
    const ResultadoArquivo r = leArquivoRegular(caminho, bytes);
    return r ? r : falhaAbertura(r.motivo);
}

ResultadoArquivo leArquivoProjetoNoSistema(const QByteArray& caminho, QByteArray& bytes) {
    const ResultadoArquivo r = leArquivoRegularNoSistema(caminho, bytes);
    return r ? r : falhaAbertura(r.motivo);
}

ResultadoArquivo leProjeto(Projeto& projeto, const QString& caminho,
                           DestinoBiblioteca* biblioteca) {
    QByteArray bytes;
    // The file is in memory before the project is changed, so one that cannot be opened leaves the
    // project and its undo history as they were.
    if (ResultadoArquivo r = leArquivoProjeto(caminho, bytes); !r) return r;
    return leProjeto(projeto, QByteArrayView(bytes), biblioteca);
}

}  // namespace kiru
