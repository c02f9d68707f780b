#pragma once
// Each part of the goods receipt sees only its own controls of
// form_recebimentomaterial.ui: its list below (see screen_kit/controles_parte.h),
// filled in form_recebimentomaterial.cpp. The header's component holds the
// invoice list and the header frame together; the list part reaches that
// list through the component (QuadroRecebimento::cabecalho().notas()).
#include "screen_kit/controles_parte.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeView;

namespace Ui {
class Form_RecebimentoMaterial;
}

// The search, the date range and the supplier filter over the list (ListaRecebimento).
#define RECEBIMENTO_LISTA(X)       \
  X(QFrame, Frame_PesquisaNFe)     \
  X(QFrame, frame_Controles)       \
  X(QLineEdit, txt_pesquisa)       \
  X(QRadioButton, opt_cnpj)        \
  X(QRadioButton, opt_razaosocial) \
  X(QLineEdit, txt_Data_Inicio)    \
  X(QLineEdit, txt_Data_Fim)       \
  X(QToolButton, cmd_atualizar)    \
  X(QComboBox, cbo_Entidade_Busca)

// The invoice list's component with the header frame, its boxes and buttons (CabecalhoRecebimento).
#define RECEBIMENTO_CABECALHO(X)                \
  X(QTreeView, lstv_NFeRecebimento)             \
  X(QFrame, frame_NotaFiscal)                   \
  X(QToolButton, cmd_NovoRegistro)              \
  X(QToolButton, cmd_ExcluirNFe)                \
  X(QToolButton, cmd_SalvarNFRecebimento)       \
  X(QToolButton, cmd_SalvarNFRecebimento_1)     \
  X(QToolButton, cmd_fechar_registro)           \
  X(QToolButton, cmd_Busca_entidade)            \
  X(QLineEdit, cbo_fornecedor)                  \
  X(QLineEdit, txt_NNF)                         \
  X(QLineEdit, txt_Serie)                       \
  X(QLineEdit, txt_DataEmissao)                 \
  X(QLineEdit, txt_HoraEmissao)                 \
  X(QLineEdit, txt_DataEntrada)                 \
  X(QLineEdit, txt_EspecieNf)                   \
  X(QLineEdit, txt_Marca)                       \
  X(QLineEdit, txt_QuantidadeVolume)            \
  X(QLineEdit, txt_NumeroVolume)                \
  X(QLineEdit, txt_PesoBruto)                   \
  X(QLineEdit, txt_PesoLiquido)                 \
  X(QComboBox, cbo_Transportadora)              \
  X(QComboBox, cbo_FreteporConta)               \
  X(QLineEdit, txt_ValorFrete)                  \
  X(QLineEdit, txt_ValorSeguro)                 \
  X(QComboBox, cbo_FormaPagamento)              \
  X(QComboBox, cbo_Meio_Pagamento)              \
  X(QComboBox, cbo_CFOPPradrao)                 \
  X(QComboBox, cbo_Tipo_Documento)              \
  X(QLineEdit, txt_Chave_NFe)                   \
  X(QLineEdit, txt_ValorOutros)                 \
  X(QLineEdit, txt_ISS)                         \
  X(QLineEdit, txt_INSS)                        \
  X(QLineEdit, txt_PIS)                         \
  X(QLineEdit, txt_COFINS)                      \
  X(QLineEdit, txt_CSLL)                        \
  X(QLineEdit, txt_IR)

// The totals the items give, shown on the tab "Totais e Financeiro" (TotaisRecebimento).
#define RECEBIMENTO_TOTAIS(X)        \
  X(QLineEdit, txt_tt_produtos)      \
  X(QLineEdit, txt_Total_Desconto)   \
  X(QLineEdit, txt_Total_Fatura)     \
  X(QLineEdit, txt_ValorIPI)         \
  X(QLineEdit, txt_BaseICMS)         \
  X(QLineEdit, txt_ValorICMS)        \
  X(QLineEdit, txt_BaseSubICMS)      \
  X(QLineEdit, txt_ValorSubsICMS)    \
  X(QLineEdit, txt_TotalNF)

// The item list, its entry frame and the product part's boxes (ItensRecebimento).
#define RECEBIMENTO_ITENS(X)                 \
  X(QTreeView, Lstv_Produtos_NFe)            \
  X(QFrame, frame_AdicionarItens)            \
  X(QToolButton, cmd_AdicionarItemManual)    \
  X(QToolButton, cmd_excluir_item)           \
  X(QToolButton, cmd_SalvarItem)             \
  X(QToolButton, cmd_fechar_item)            \
  X(QToolButton, cmd_load_item_pesquisa)     \
  X(QComboBox, cbo_CFOPProduto)              \
  X(QComboBox, cbo_Produtos)                 \
  X(QComboBox, cbo_Produtos_Codigo)          \
  X(QComboBox, cbo_NCM)                      \
  X(QComboBox, cbo_UN_Item)                  \
  X(QComboBox, cbo_CentroCusto)              \
  X(QComboBox, cbo_deposito_prod)            \
  X(QLineEdit, txt_Quantidade)               \
  X(QLineEdit, txt_ValorUnitario)            \
  X(QLineEdit, txt_IPI)                      \
  X(QLineEdit, txt_ICMS)                     \
  X(QLineEdit, txt_Desconto)                 \
  X(QLineEdit, txt_ValorTotal)               \
  X(QLineEdit, txt_BC_ICMS_ST)               \
  X(QLineEdit, txt_Vl_ICMS_ST)               \
  X(QLineEdit, txt_PedidoFornecedor)         \
  X(QLabel, lbl_cod_comercial)

// The invoice's payables and their edit frame (TitulosRecebimento).
#define RECEBIMENTO_TITULOS(X)          \
  X(QTreeView, lstv_Financeiro)         \
  X(QGroupBox, Frame_Financeiro)        \
  X(QPushButton, cmd_gerar_financeiro)  \
  X(QToolButton, cmd_AlteracaoTitulo)   \
  X(QLineEdit, txt_Vencimento)          \
  X(QLineEdit, txt_ValorParcela)

// The purchase order whose open lines come into the invoice (ImportacaoPedido).
#define RECEBIMENTO_PEDIDO(X)      \
  X(QComboBox, cbo_PedidoCompra)   \
  X(QPushButton, cmd_ConfirmaPedidoCompra)

struct ControlesListaRecebimento {
  RECEBIMENTO_LISTA(CONTROLE_MEMBRO)
  static ControlesListaRecebimento de(Ui::Form_RecebimentoMaterial* ui);
};
struct ControlesCabecalhoRecebimento {
  RECEBIMENTO_CABECALHO(CONTROLE_MEMBRO)
  static ControlesCabecalhoRecebimento de(Ui::Form_RecebimentoMaterial* ui);
};
struct ControlesTotaisRecebimento {
  RECEBIMENTO_TOTAIS(CONTROLE_MEMBRO)
  static ControlesTotaisRecebimento de(Ui::Form_RecebimentoMaterial* ui);
};
struct ControlesItensRecebimento {
  RECEBIMENTO_ITENS(CONTROLE_MEMBRO)
  static ControlesItensRecebimento de(Ui::Form_RecebimentoMaterial* ui);
};
struct ControlesTitulosRecebimento {
  RECEBIMENTO_TITULOS(CONTROLE_MEMBRO)
  static ControlesTitulosRecebimento de(Ui::Form_RecebimentoMaterial* ui);
};
struct ControlesPedidoRecebimento {
  RECEBIMENTO_PEDIDO(CONTROLE_MEMBRO)
  static ControlesPedidoRecebimento de(Ui::Form_RecebimentoMaterial* ui);
};
