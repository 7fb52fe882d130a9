#pragma once
// What the "&Editar" menu's clipboard commands act on: the active project window. Each
// window says what it can do now (the menu greys the rest) and does it, as one undo step
// when it changes the project. A window that does not take a command keeps the default:
// nothing to do.
class AlvoEdicao {
public:
    virtual ~AlvoEdicao() = default;

    virtual bool podeRecortar() const { return false; }
    virtual bool podeCopiar() const { return false; }
    virtual bool podeColar() const { return false; }
    virtual bool podeDuplicar() const { return false; }
    virtual bool podeExcluir() const { return false; }
    virtual bool podeSelecionarTudo() const { return false; }

    virtual void recorta() {}
    virtual void copia() {}
    virtual void cola() {}
    virtual void duplica() {}
    virtual void exclui() {}
    virtual void selecionaTudo() {}
};
