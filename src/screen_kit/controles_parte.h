#pragma once
// A part's typed view of the screen's controls, made from one list: the list
// is a macro LISTA(X) with one X(Tipo, nome) per control the part owns; the
// struct's members (CONTROLE_MEMBRO) and its filling from the screen's `ui`
// (CONTROLES_DA_PARTE) are both made from it, so a control renamed or
// retyped in the .ui stops the build, and no pointer is copied by hand.
// The members have no default: a part that keeps the view as a const member
// and forgets to fill it in its constructor does not compile.
//
//   #define ITENS_X(X) X(QLineEdit, txt_Qtde) X(QComboBox, cbo_Produtos)
//   struct ControlesItens { ITENS_X(CONTROLE_MEMBRO) static ControlesItens de(Ui::Form_X* ui); };
//   CONTROLES_DA_PARTE(ControlesItens, Ui::Form_X, ITENS_X)   // in the .cpp that knows Ui::Form_X

#define CONTROLE_MEMBRO(Tipo, nome) Tipo* nome;
#define CONTROLE_COPIA(Tipo, nome) c.nome = ui->nome;
#define CONTROLES_DA_PARTE(Struct, UiTipo, LISTA) \
  Struct Struct::de(UiTipo* ui) {                 \
    Struct c;                                     \
    LISTA(CONTROLE_COPIA)                         \
    return c;                                     \
  }
