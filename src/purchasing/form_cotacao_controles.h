#pragma once
// Each part of the quotation screen sees only its own controls of
// form_cotacao.ui: its list below (see screen_kit/controles_parte.h), filled
// in form_cotacao.cpp.
#include "screen_kit/controles_parte.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QTreeView;

namespace Ui {
class Form_Cotacao;
}

// The two requisition lists, their filter and the buttons the filter switches (RequisicoesCotacao).
#define COTACAO_REQUISICOES(X)                  \
  X(QToolButton, cmd_aprovar_Req)               \
  X(QToolButton, cmd_atualizar)                 \
  X(QToolButton, cmd_comprar_Item)              \
  X(QToolButton, cmd_Excluir_Cotacao)           \
  X(QToolButton, cmd_Gerar_Ped)                 \
  X(QPushButton, cmd_Itens_Cotar_Todos_Selecionados) \
  X(QToolButton, cmd_SalvarItem)                \
  X(QTreeView, ListV_ItensRequisicao)           \
  X(QTreeView, lstv_Cotacao)                    \
  X(QRadioButton, opt_aprovadas)                \
  X(QRadioButton, opt_pedido_gerado)            \
  X(QTabWidget, SSTab_Cotacao)
struct ControlesRequisicoesCotacao {
  COTACAO_REQUISICOES(CONTROLE_MEMBRO)

  static ControlesRequisicoesCotacao de(Ui::Form_Cotacao* ui);
};

// The requisition's quotations, the frame "Cotando" and the item's latest
// order lines (RegistroCotacao); lstv_Cotacao is held while the frame is open.
#define COTACAO_REGISTRO(X)                 \
  X(QComboBox, cbo_Centro_Custo)            \
  X(QComboBox, cbo_forma_pgto)              \
  X(QLineEdit, cbo_fornecedor)              \
  X(QComboBox, cbo_Moeda)                   \
  X(QComboBox, cbo_tracker_id)              \
  X(QCheckBox, chk_gerar_pedido)            \
  X(QToolButton, cmd_Busca_entidade)        \
  X(QToolButton, cmd_FecharAdicionaItens)   \
  X(QToolButton, cmd_SalvarItem)            \
  X(QGroupBox, frame_AdicionarItens)        \
  X(QLabel, lbl_nome_Produto)               \
  X(QTreeView, ListV_Cotando)               \
  X(QTreeView, ListV_UltimasCompras)        \
  X(QTreeView, lstv_Cotacao)                \
  X(QLineEdit, txt_Contato)                 \
  X(QLineEdit, txt_dt_cambio)               \
  X(QLineEdit, txt_Dt_Necessidade)          \
  X(QLineEdit, txt_email)                   \
  X(QLineEdit, txt_ICMS)                    \
  X(QLineEdit, txt_IPI)                     \
  X(QLineEdit, txt_Obs)                     \
  X(QLineEdit, txt_PercentualDesconto)      \
  X(QLineEdit, txt_Prazo_Entrega)           \
  X(QLineEdit, txt_Qtde)                    \
  X(QLineEdit, txt_subTotal)                \
  X(QLineEdit, txt_telefone)                \
  X(QLineEdit, txt_valor_Cambio)            \
  X(QLineEdit, txt_Valor_Frete)             \
  X(QLineEdit, txt_valor_unitario)          \
  X(QLineEdit, txt_vl_Unitario_Original)
struct ControlesRegistroCotacao {
  COTACAO_REGISTRO(CONTROLE_MEMBRO)

  static ControlesRegistroCotacao de(Ui::Form_Cotacao* ui);
};

// The approval of the current quotation for purchase (AprovacaoCotacao).
#define COTACAO_APROVACAO(X) X(QToolButton, cmd_comprar_Item)
struct ControlesAprovacaoCotacao {
  COTACAO_APROVACAO(CONTROLE_MEMBRO)

  static ControlesAprovacaoCotacao de(Ui::Form_Cotacao* ui);
};

// The purchase orders from the ticked requisitions and their removal from quotation (GeracaoCotacao).
#define COTACAO_GERACAO(X)            \
  X(QToolButton, cmd_Excluir_Cotacao) \
  X(QToolButton, cmd_Gerar_Ped)
struct ControlesGeracaoCotacao {
  COTACAO_GERACAO(CONTROLE_MEMBRO)

  static ControlesGeracaoCotacao de(Ui::Form_Cotacao* ui);
};
