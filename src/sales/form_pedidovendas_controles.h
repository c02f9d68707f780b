#pragma once
// Each part of the sales-order screen sees only its own controls of
// form_pedidovendas.ui: its list below (see screen_kit/controles_parte.h),
// filled in form_pedidovendas.cpp.
#include "screen_kit/controles_parte.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QTreeView;

namespace Ui {
class Form_PedidoVendas;
}

// The list page's filters and lists (ListasPedido). The order list itself is
// the orders' component, the header's; the list page takes its keys and its
// double-click.
#define PEDIDO_LISTAS(X)                \
  X(QToolButton, cmd_AtualizaList)      \
  X(QToolButton, cmd_PesquisaCliente)   \
  X(QLineEdit, cbo_SelecionaCliente)    \
  X(QTreeView, ListV_Pedido)            \
  X(QTreeView, ListV_PedidoItens)       \
  X(QLineEdit, txt_DataFinal)           \
  X(QLineEdit, txt_DataInicial)
struct ControlesListasPedido {
  PEDIDO_LISTAS(CONTROLE_MEMBRO)

  static ControlesListasPedido de(Ui::Form_PedidoVendas* ui);
};

// The order list with the header frame, the order's delete and the list
// page's total (CabecalhoPedido).
#define PEDIDO_CABECALHO(X)               \
  X(QComboBox, cbo_Entidade_Transp)       \
  X(QComboBox, cbo_FormaPagamento)        \
  X(QComboBox, cbo_TipoFrete)             \
  X(QToolButton, cmd_Busca_entidade)      \
  X(QToolButton, cmd_Excluir_Pedido)      \
  X(QToolButton, cmd_fechar_registro)     \
  X(QToolButton, cmd_NovoRegistro)        \
  X(QToolButton, cmd_SalvarPedidoVendas)  \
  X(QFrame, Frame_PedidoVenda)            \
  X(QLabel, lbl_Ultima_Alteracao)         \
  X(QTreeView, ListV_Pedido)              \
  X(QLineEdit, txt_DataPedido)            \
  X(QLineEdit, txt_Entidade)              \
  X(QLineEdit, txt_NumeroPedido)          \
  X(QLineEdit, txt_TT_vl_pedido_Venda)    \
  X(QLineEdit, txt_ValorAFaturar)         \
  X(QLineEdit, txt_ValorFaturado)         \
  X(QLineEdit, txt_ValorTotalPedido)
struct ControlesCabecalhoPedido {
  PEDIDO_CABECALHO(CONTROLE_MEMBRO)

  static ControlesCabecalhoPedido de(Ui::Form_PedidoVendas* ui);
};

// The order page's item list and the item frame (ItensPedido). The header's
// save button and the order list are held while an item is open.
#define PEDIDO_ITENS(X)                    \
  X(QComboBox, cbo_NCM)                    \
  X(QComboBox, cbo_Produtos)               \
  X(QComboBox, cbo_Produtos_Codigo)        \
  X(QComboBox, cbo_Representante)          \
  X(QComboBox, cbo_tracker_id)             \
  X(QComboBox, cbo_Unidade)                \
  X(QToolButton, cmd_AdicionarItens)       \
  X(QToolButton, cmd_excluir_pedido_item)  \
  X(QToolButton, cmd_FecharAdicionarItem)  \
  X(QToolButton, cmd_SalvarItem)           \
  X(QToolButton, cmd_SalvarPedidoVendas)   \
  X(QGroupBox, frame_AdicionarItens)       \
  X(QTreeView, ListV_Pedido)               \
  X(QTreeView, LstV_PedidoVendasItens)     \
  X(QLineEdit, txt_comissao_item)          \
  X(QLineEdit, txt_Contrato)               \
  X(QLineEdit, txt_ICMS)                   \
  X(QLineEdit, txt_IPI)                    \
  X(QLineEdit, txt_N_item_Ped_Cliente)     \
  X(QPlainTextEdit, txt_Obs)               \
  X(QLineEdit, txt_PedidoCliente)          \
  X(QLineEdit, txt_PrazoEntrega)           \
  X(QLineEdit, txt_qtd_entregue)           \
  X(QLineEdit, txt_Quantidade)             \
  X(QLineEdit, txt_ValorTotal)             \
  X(QLineEdit, txt_ValorUnitario)          \
  X(QLineEdit, txt_vl_Frete)               \
  X(QLineEdit, txt_Vl_Outras)              \
  X(QLineEdit, txt_Vl_Seguro)
struct ControlesItensPedido {
  PEDIDO_ITENS(CONTROLE_MEMBRO)

  static ControlesItensPedido de(Ui::Form_PedidoVendas* ui);
};

// The price-list picker over the item frame (PrecosPedido).
#define PEDIDO_PRECOS(X)                   \
  X(QToolButton, cmd_abrir_lista_precos)   \
  X(QToolButton, cmd_FECHAR_lista_precos)  \
  X(QGroupBox, frm_Lista_Precos)           \
  X(QTreeView, lstv_Produtos_Lista_Preco)
struct ControlesPrecosPedido {
  PEDIDO_PRECOS(CONTROLE_MEMBRO)

  static ControlesPrecosPedido de(Ui::Form_PedidoVendas* ui);
};

// The manual write-off of the item selected on the order page (BaixaPedido).
#define PEDIDO_BAIXA(X) X(QToolButton, cmd_baixa_manual)
struct ControlesBaixaPedido {
  PEDIDO_BAIXA(CONTROLE_MEMBRO)

  static ControlesBaixaPedido de(Ui::Form_PedidoVendas* ui);
};
