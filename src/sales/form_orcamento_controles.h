/*
 * Splits the widgets of one form into a small struct of pointers for each part of the screen. Each
 * list is an X-macro naming a widget's type and name once; the struct expands it into members, and
 * its static de builds the struct from the form. A part takes its struct in its constructor and
 * keeps it, so it reaches widgets through that copy and not through the whole form. Some widgets
 * stand in several lists on purpose: those structs then point at the same widget, and a text set
 * by one part is at once what the others read.
 */
#pragma once
// Each part of the quote screen sees only its own controls of
// form_orcamento.ui: its list below (see screen_kit/controles_parte.h),
// filled in form_orcamento.cpp.
#include "screen_kit/controles_parte.h"

// Forward declarations are enough because the structs hold pointers. A source file that calls into
// a widget needs the full Qt class, and a list entry of a new widget type needs its class declared
// here or by the included header.
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeView;
class QWidget;

namespace Ui {
// The class generated from the form. It is passed by pointer, so this header compiles without the
// generated one.
class Form_Orcamento;
}

// The controls of the quote list, its filters and preview, and the header (CabecalhoOrcamento).
#define ORCAMENTO_CABECALHO(X) \
  X(QComboBox, cbo_contato) \
  X(QComboBox, cbo_Entidade_Tranps) \
  X(QComboBox, cbo_FormaPgtoPadrao) \
  X(QComboBox, cbo_OBS_Cadastrada) \
  X(QLineEdit, cbo_Pesquisa_Entidade) \
  X(QComboBox, cbo_Status) \
  X(QComboBox, cbo_Tipo_End) \
  X(QComboBox, cbo_TipoFrete) \
  X(QCheckBox, chk_dias_uteis_padrao) \
  X(QToolButton, cmd_AtualizaList) \
  X(QToolButton, cmd_Avisos) \
  X(QToolButton, cmd_Busca_entidade) \
  X(QToolButton, cmd_Busca_Entidade_2) \
  X(QToolButton, cmd_EXCLUIR) \
  X(QToolButton, cmd_fechar_registro) \
  X(QToolButton, cmd_NovoRegistro) \
  X(QToolButton, cmd_SalvarOrcamento) \
  X(QWidget, Frame_Cabecalho) \
  X(QFrame, Frame_Orcamento) \
  X(QLabel, lbl_Valores) \
  X(QLabel, lbl_ValorTotal) \
  X(QTreeView, ListView_Itens) \
  X(QTreeView, lstv_Orcamentos) \
  X(QLineEdit, txt_CargoContato) \
  X(QLineEdit, txt_cliente) \
  X(QLineEdit, txt_CNPJ) \
  X(QLineEdit, txt_Data_Fim) \
  X(QLineEdit, txt_Data_Inicio) \
  X(QLineEdit, txt_DataAbertura) \
  X(QLineEdit, txt_DepartamentoContato) \
  X(QLineEdit, txt_desconto_Geral) \
  X(QLineEdit, txt_EmailContato) \
  X(QLineEdit, txt_Municipio) \
  X(QLineEdit, txt_num_orcamento) \
  X(QPlainTextEdit, txt_ObsOrcamento) \
  X(QLineEdit, txt_Pais) \
  X(QLineEdit, txt_prazo_Entrega_Padrao) \
  X(QLineEdit, txt_prazo_orcamento) \
  X(QLineEdit, txt_telefone) \
  X(QLineEdit, txt_total_orcamento) \
  X(QLineEdit, txt_UF)
// Six of these are in the item part's list too: chk_dias_uteis_padrao, cmd_fechar_registro,
// cmd_SalvarOrcamento, lbl_Valores, txt_desconto_Geral and txt_prazo_Entrega_Padrao. Renaming one
// in the form means changing both lists. cbo_Pesquisa_Entidade is a line edit in spite of its
// prefix, so combo calls do not compile on it.
struct ControlesCabecalhoOrcamento {
  ORCAMENTO_CABECALHO(CONTROLE_MEMBRO)

  static ControlesCabecalhoOrcamento de(Ui::Form_Orcamento* ui);
};

// The controls of the list-wide actions (AcoesOrcamento).
#define ORCAMENTO_ACOES(X) \
  X(QToolButton, cmd_Duplicar_Orcamento) \
  X(QToolButton, cmd_Exportar_PedVenda) \
  X(QToolButton, cmd_Imprimir) \
  X(QPushButton, cmd_ORCompleta) \
  X(QPushButton, cmd_ORSimples) \
  X(QPushButton, cmd_Print_ORGerencial) \
  X(QToolButton, cmd_Status_Aprovado_Todos_Itens) \
  X(QToolButton, cmd_Status_Cliente) \
  X(QToolButton, cmd_Status_Declinado_Todos_Itens) \
  X(QPushButton, Command4) \
  X(QGroupBox, Frame_OptPrint)
// Shares no widget with the other lists, so a change here stays within this part. Tool buttons and
// push buttons are mixed: the type given must suit the widget in the form.
struct ControlesAcoesOrcamento {
  ORCAMENTO_ACOES(CONTROLE_MEMBRO)

  static ControlesAcoesOrcamento de(Ui::Form_Orcamento* ui);
};

// The controls of the item list and frame (ItensOrcamento).
#define ORCAMENTO_ITENS(X) \
  X(QComboBox, cbo_consumidor_final) \
  X(QComboBox, cbo_NCM) \
  X(QComboBox, cbo_Produtos) \
  X(QComboBox, cbo_Produtos_Codigo) \
  X(QComboBox, cbo_Representante) \
  X(QComboBox, cbo_Status_Item) \
  X(QComboBox, cbo_tracker_id) \
  X(QComboBox, cbo_UnMedida) \
  X(QCheckBox, chk_dias_uteis_padrao) \
  X(QCheckBox, chk_DiasUteis) \
  X(QCheckBox, chk_NFe_Destinada_Industrializacao) \
  X(QToolButton, cmd_AdicionarItem) \
  X(QToolButton, cmd_excluir_item) \
  X(QToolButton, cmd_fechar_registro) \
  X(QToolButton, cmd_FecharItem) \
  X(QToolButton, cmd_SalvarItemCotacao) \
  X(QToolButton, cmd_SalvarOrcamento) \
  X(QGroupBox, Frame_EstruturaOrcamento) \
  X(QGroupBox, Frame_ItemCotacao) \
  X(QGroupBox, frm_Lista_Precos) \
  X(QLabel, lbl_Valores) \
  X(QTreeView, lstv_Orcamento_Itens) \
  X(QTabWidget, SSTab_Itens) \
  X(QLineEdit, txt_Altura) \
  X(QLineEdit, txt_comissao_item) \
  X(QLineEdit, txt_desconto_Geral) \
  X(QLineEdit, txt_DiametroExterno) \
  X(QLineEdit, txt_DiametroInterno) \
  X(QLineEdit, txt_ICMS) \
  X(QLineEdit, txt_IPI) \
  X(QLineEdit, txt_Largura) \
  X(QPlainTextEdit, txt_ObsCotacaoItem) \
  X(QLineEdit, txt_PercentualDesconto) \
  X(QLineEdit, txt_PesoAcabado) \
  X(QLineEdit, txt_prazo_entrega_item) \
  X(QLineEdit, txt_prazo_Entrega_Padrao) \
  X(QLineEdit, txt_Profundidade) \
  X(QLineEdit, txt_qt_embalagem) \
  X(QLineEdit, txt_Quantidade) \
  X(QLineEdit, txt_RevisaoDesenho) \
  X(QLineEdit, txt_subtotal_Estrutura) \
  X(QLineEdit, txt_vida_util) \
  X(QLineEdit, txt_vl_Frete) \
  X(QLineEdit, txt_Vl_Outras) \
  X(QLineEdit, txt_Vl_Seguro) \
  X(QLineEdit, txt_vl_total) \
  X(QLineEdit, txt_vl_Unitario) \
  X(QLineEdit, txt_vl_Unitario_Original)
// The list with the most overlap: six widgets are also the header's, four the price lists' and
// three the structure's. txt_vl_Unitario_Original is in all of the last three, so the base price
// shown for the item can be set from outside the item part.
struct ControlesItensOrcamento {
  ORCAMENTO_ITENS(CONTROLE_MEMBRO)

  static ControlesItensOrcamento de(Ui::Form_Orcamento* ui);
};

// The controls of the price lists (ListasPrecoOrcamento).
#define ORCAMENTO_LISTAS_PRECO(X) \
  X(QComboBox, cbo_Nome_lista) \
  X(QComboBox, cbo_Status_Item) \
  X(QPushButton, cmd_abrir_lista_precos) \
  X(QToolButton, cmd_FECHAR_lista_precos) \
  X(QToolButton, cmd_fecharBusca_LP) \
  X(QToolButton, cmd_ImportarItens) \
  X(QGroupBox, frame_Lista_Precos) \
  X(QGroupBox, frm_Lista_Precos) \
  X(QTreeView, listview_ListaPrecos) \
  X(QTreeView, lstv_Produtos_Lista_Preco) \
  X(QLineEdit, txt_pesquisa_Nome_lista) \
  X(QLineEdit, txt_PesquisaItem) \
  X(QLineEdit, txt_vl_Unitario) \
  X(QLineEdit, txt_vl_Unitario_Original)
// frame_Lista_Precos and frm_Lista_Precos are two different group boxes; the second is also in the
// item part's list. The two price boxes and cbo_Status_Item are the item frame's own widgets.
struct ControlesListasPrecoOrcamento {
  ORCAMENTO_LISTAS_PRECO(CONTROLE_MEMBRO)

  static ControlesListasPrecoOrcamento de(Ui::Form_Orcamento* ui);
};

// The controls of the item's structure (EstruturaOrcamento).
#define ORCAMENTO_ESTRUTURA(X) \
  X(QComboBox, cbo_Cod_Item_Estrutura) \
  X(QComboBox, cbo_Descr_Item_Estrutura) \
  X(QToolButton, cmd_AddEstruturaOrcamento) \
  X(QToolButton, cmd_excluir_Item_estrutura) \
  X(QToolButton, cmd_Fechar_Item_Estrutura) \
  X(QPushButton, cmd_Load_Estrutura) \
  X(QToolButton, cmd_Salvar_Item_Estrutura) \
  X(QGroupBox, Frame_EstruturaOrcamento) \
  X(QTreeView, ListEstrutura) \
  X(QLineEdit, txt_Qtde_Estrutura) \
  X(QLineEdit, txt_subtotal_Estrutura) \
  X(QLineEdit, txt_Valor_Total_Item_Estrutura) \
  X(QLineEdit, txt_vl_Unitario_Estrutura) \
  X(QLineEdit, txt_vl_Unitario_Original)
// Besides the component's own boxes it holds two boxes of the item, txt_subtotal_Estrutura and
// txt_vl_Unitario_Original, because a change in the structure changes the item's value.
struct ControlesEstruturaOrcamento {
  ORCAMENTO_ESTRUTURA(CONTROLE_MEMBRO)

  static ControlesEstruturaOrcamento de(Ui::Form_Orcamento* ui);
};

// The controls of the follow-up entries (FollowUpOrcamento).
#define ORCAMENTO_FOLLOWUP(X) \
  X(QComboBox, cbo_resposavel_Imediato) \
  X(QComboBox, cbo_Status_followUp) \
  X(QPushButton, cmd_AdicionarFollowup) \
  X(QToolButton, cmd_FecharFollowup) \
  X(QToolButton, cmd_SalvarFollowUp) \
  X(QFrame, Frame_FollowUp) \
  X(QTreeView, ListV_AdicionarFollowUp) \
  X(QLineEdit, txt_DataFollowUp) \
  X(QLineEdit, txt_dt_prox_contato) \
  X(QPlainTextEdit, txt_FollowUp) \
  X(QLineEdit, txt_UsuarioAcesso)
// Shares no widget with the other lists.
struct ControlesFollowUpOrcamento {
  ORCAMENTO_FOLLOWUP(CONTROLE_MEMBRO)

  static ControlesFollowUpOrcamento de(Ui::Form_Orcamento* ui);
};
