#pragma once
// Each part of the purchase-order screen sees only its own controls of
// form_pedidocompras.ui: its list below (see screen_kit/controles_parte.h),
// filled in form_pedidocompras.cpp.
#include "screen_kit/controles_parte.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;
class QTreeView;

namespace Ui {
class Form_PedidoCompras;
}

// The order list with its filters, the header frame with its notes, and the prints (CabecalhoPedidoCompras).
#define PEDIDOCOMPRAS_CABECALHO(X)        \
  X(QComboBox, cbo_fornecedor)            \
  X(QComboBox, cbo_OBS_Cadastrada)        \
  X(QToolButton, cmd_Add_Obs)             \
  X(QToolButton, cmd_atualizar)           \
  X(QToolButton, cmd_fechar_pedCompra)    \
  X(QToolButton, cmd_IMPRIMIR)            \
  X(QToolButton, cmd_NOVO_Ped_Compra)     \
  X(QToolButton, cmd_SalvarItem)          \
  X(QGroupBox, Frame_AdicionarPedCompra)  \
  X(QTreeView, lstv_Pedidos_Compra)       \
  X(QRadioButton, opt_Em_Aberto)          \
  X(QRadioButton, opt_impresso)           \
  X(QToolButton, Prin_OF_SemRoteiro)      \
  X(QLineEdit, txt_DataFinal)             \
  X(QLineEdit, txt_DataInicial)           \
  X(QPlainTextEdit, txt_Obs)              \
  X(QLineEdit, txt_pedCompra)
struct ControlesCabecalhoPedidoCompras {
  PEDIDOCOMPRAS_CABECALHO(CONTROLE_MEMBRO)

  static ControlesCabecalhoPedidoCompras de(Ui::Form_PedidoCompras* ui);
};

// The current order's lines, the line frame and the five totals (ItensPedidoCompras);
// lstv_Pedidos_Compra is held while a line is open.
#define PEDIDOCOMPRAS_ITENS(X)                \
  X(QComboBox, cbo_Centro_Custo)              \
  X(QComboBox, cbo_forma_pgto)                \
  X(QComboBox, cbo_Item)                      \
  X(QComboBox, cbo_Moeda)                     \
  X(QComboBox, cbo_tracker_id)                \
  X(QToolButton, cmd_FecharAdicionaItens)     \
  X(QToolButton, cmd_NOVO_PedCompra_item)     \
  X(QToolButton, cmd_salvar_Itens)            \
  X(QGroupBox, frame_add_PedCompra_Item)      \
  X(QLabel, lbl_nome_Fornecedor)              \
  X(QLabel, lbl_ped_Compra)                   \
  X(QTreeView, ListView_Pedido_Compra_Itens)  \
  X(QTreeView, lstv_Pedidos_Compra)           \
  X(QLineEdit, txt_ICMS)                      \
  X(QLineEdit, txt_IPI)                       \
  X(QLineEdit, txt_obs_Item)                  \
  X(QLineEdit, txt_Prazo_Entrega)             \
  X(QLineEdit, txt_Qtde)                      \
  X(QLineEdit, txt_subTotal)                  \
  X(QLineEdit, txt_tt_produtos)               \
  X(QLineEdit, txt_TT_Frete)                  \
  X(QLineEdit, txt_TT_icms)                   \
  X(QLineEdit, txt_TT_ipi)                    \
  X(QLineEdit, txt_TT_pedido)                 \
  X(QLineEdit, txt_unidade)                   \
  X(QLineEdit, txt_Valor_Frete)               \
  X(QLineEdit, txt_valor_unitario)
struct ControlesItensPedidoCompras {
  PEDIDOCOMPRAS_ITENS(CONTROLE_MEMBRO)

  static ControlesItensPedidoCompras de(Ui::Form_PedidoCompras* ui);
};

// The deletes: a line, the order back to quotation, the order for good (ExclusaoPedidoCompras).
#define PEDIDOCOMPRAS_EXCLUSAO(X)          \
  X(QToolButton, cmd_EXCLUIR)              \
  X(QToolButton, cmd_EXCLUIR_DEF)          \
  X(QToolButton, cmd_excluir_Itens_Pedido)
struct ControlesExclusaoPedidoCompras {
  PEDIDOCOMPRAS_EXCLUSAO(CONTROLE_MEMBRO)

  static ControlesExclusaoPedidoCompras de(Ui::Form_PedidoCompras* ui);
};
