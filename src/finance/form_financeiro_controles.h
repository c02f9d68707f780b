#pragma once
// The controls of form_financeiro.ui each part of the finance screen works
// on, by their typed pointers under their names: a part reaches its own
// controls and no other. Each part's list below is the only place its
// controls are named; the struct's members and their filling from the
// screen's `ui` (form_financeiro.cpp) are made from it
// (screen_kit/controles_parte.h).
#include "screen_kit/controles_parte.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class QTreeView;

namespace Ui {
class Form_Financeiro;
}

// The title list with its filters and totals (ListaFinanceiro).
#define FINANCEIRO_LISTA(X)         \
  X(QFrame, frame_Filtros)          \
  X(QCheckBox, Check_CPagar)        \
  X(QCheckBox, Check_CReceber)      \
  X(QRadioButton, Opt_Atrasados)    \
  X(QRadioButton, Opt_ABaixar)      \
  X(QRadioButton, Opt_Baixados)     \
  X(QLineEdit, txt_DataIinicial)    \
  X(QLineEdit, txt_DataFinal)       \
  X(QLineEdit, txt_titulo_pesquisa) \
  X(QLineEdit, txt_Entidade)        \
  X(QToolButton, cmd_Busca_entidade) \
  X(QToolButton, cmd_PESQUISAR)     \
  X(QToolButton, cmd_limpar)        \
  X(QTreeView, lstv_Financeiro)     \
  X(QFrame, frame_Controles)        \
  X(QLineEdit, txt_Pago)            \
  X(QLineEdit, txt_Atrasado)        \
  X(QLineEdit, txt_APagar)
struct ControlesLista {
  FINANCEIRO_LISTA(CONTROLE_MEMBRO)

  static ControlesLista de(Ui::Form_Financeiro* ui);
};

// The title frame: the record, its amounts and the series (TituloFinanceiro).
#define FINANCEIRO_TITULO(X)                \
  X(QGroupBox, Frame_DetalheTitulo)         \
  X(QToolButton, cmd_AdicionaManual)        \
  X(QToolButton, cmd_EXCLUIR)               \
  X(QToolButton, cmd_Salvar_Financeiro)     \
  X(QToolButton, cmd_FecharFrame)           \
  X(QRadioButton, opt_APagar)               \
  X(QRadioButton, opt_AReceber)             \
  X(QLabel, lbl_status_titulo)              \
  X(QFrame, frm_CANCELADO)                  \
  X(QLineEdit, txt_NFe)                     \
  X(QLineEdit, txt_Titulo)                  \
  X(QLineEdit, txt_Parcela_Atual)           \
  X(QLineEdit, txt_Parcelas_Totais)         \
  X(QLineEdit, txt_DataEmissao)             \
  X(QLineEdit, txt_DataLancamento)          \
  X(QLineEdit, txt_Vencimento)              \
  X(QLineEdit, txt_vencimento_Original)     \
  X(QLineEdit, txt_ValorTitulo)             \
  X(QLineEdit, txt_ValorTitulo_Original)    \
  X(QLineEdit, txt_Desconto)                \
  X(QLineEdit, txt_Acrescimo)               \
  X(QLineEdit, txt_valor_final)             \
  X(QLineEdit, txt_valor_Pago)              \
  X(QLineEdit, txt_SaldoaBaixar)            \
  X(QComboBox, cbo_Meio_Pagamento)          \
  X(QLineEdit, txt_Observacoes)             \
  X(QLineEdit, txt_Replicar)
struct ControlesTitulo {
  FINANCEIRO_TITULO(CONTROLE_MEMBRO)

  static ControlesTitulo de(Ui::Form_Financeiro* ui);
};

// The title's cost centre, currency, bank and chart accounts (ReferenciasTitulo).
#define FINANCEIRO_REFERENCIAS(X)                      \
  X(QComboBox, cbo_Moeda)                              \
  X(QLabel, lbl_Moeda)                                 \
  X(QComboBox, cbo_CentroCusto)                        \
  X(QComboBox, cbo_Banco)                              \
  X(QComboBox, cbo_cod_banco)                          \
  X(QLineEdit, cbo_Conta_Contabil)                     \
  X(QToolButton, cmd_Carregar_List_PlanoContas)        \
  X(QLineEdit, cbo_Conta_Contabil_Debito)              \
  X(QToolButton, cmd_carregar_list_planoContas_debito)
struct ControlesReferencias {
  FINANCEIRO_REFERENCIAS(CONTROLE_MEMBRO)

  static ControlesReferencias de(Ui::Form_Financeiro* ui);
};

// The settlements: their frame and list, and the full settlement (BaixasFinanceiro).
#define FINANCEIRO_BAIXAS(X)                                \
  X(QToolButton, cmd_BAIXAR)                                \
  X(QToolButton, cmd_BaixarTitulo)                          \
  X(QTreeView, LstV_Movimentacao)                           \
  X(QGroupBox, frame_Movimentos)                            \
  X(QRadioButton, Opt_Lan_Mov_Titulo)                       \
  X(QRadioButton, Opt_Lan_Mov_Desconto)                     \
  X(QRadioButton, Opt_Lan_Mov_Acrescimo)                    \
  X(QToolButton, cmd_FECHAR)                                \
  X(QToolButton, cmd_SalvarMovimento)                       \
  X(QLineEdit, txt_Valor)                                   \
  X(QLineEdit, txt_DtBaixa)                                 \
  X(QComboBox, cbo_Banco_Mov)                               \
  X(QComboBox, cbo_NumBanco)                                \
  X(QComboBox, cbo_ContaCorrente_Mov)                       \
  X(QComboBox, cbo_Meio_Pgto_MOV)                           \
  X(QLineEdit, cbo_Conta_Contabil_lancamento)               \
  X(QToolButton, cmd_load_conta_contabil_credito_lancamento) \
  X(QLineEdit, cbo_Conta_Contabil_Debito_Lancamento)        \
  X(QToolButton, cmd_load_conta_contabil_debito_lancamento) \
  X(QLineEdit, txt_OBS_Movimento)
struct ControlesBaixas {
  FINANCEIRO_BAIXAS(CONTROLE_MEMBRO)

  static ControlesBaixas de(Ui::Form_Financeiro* ui);
};
