/*
 * Turns each list of (type, name) pairs into a struct of widget pointers, one struct for each part
 * of the screen. A part calls its struct's static de once with the screen's Ui object and keeps
 * the result, as ClienteNota does in its constructor. The lists overlap on purpose: a control
 * named in two of them is one widget reached from two parts, so what one part writes or disables
 * the other sees at once. Nothing is copied but pointers, so they can be used only while the
 * form's widgets live.
 */
#pragma once
// The controls of form_faturamento.ui each part of the invoice screen works on,
// by their typed pointers under their names: a part reaches its own controls
// and no other. Each part's list below is the only place its controls are
// named; the struct's members and their filling from the screen's `ui`
// (form_faturamento.cpp) are made from it (screen_kit/controles_parte.h).
// The item frame and the item entry share the frame's controls; the taxes
// part reaches the frame's boxes through the frame's CaixasDoItem.

#include "screen_kit/controles_parte.h"

// Declarations are enough here because the structs hold only pointers, which keeps the Qt widget
// headers out of all that includes this one. A source file that calls a method of a control needs
// that widget's own header. A list entry of a widget class not named here needs its declaration
// added, or the header compiles only where something else has declared it first.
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

namespace Ui {
// The class Qt's uic generates from the form. Only a pointer to it is passed here, so its
// generated header is needed just where the de functions are defined, and a change to the form's
// layout does not touch the users of these structs.
class Form_FATURAMENTO;
}


// The controls of the navigation and header part.
#define FATURAMENTO_CABECALHO(X) \
  X(QComboBox, cbo_consumidor_final) \
  X(QComboBox, cbo_destino_operacao) \
  X(QComboBox, cbo_finalidade_emissao) \
  X(QComboBox, cbo_FormaPgto) \
  X(QComboBox, cbo_FreteporConta) \
  X(QComboBox, cbo_Local_Entrega) \
  X(QComboBox, cbo_MarketPlace) \
  X(QComboBox, cbo_Meio_Pagamento) \
  X(QComboBox, cbo_Modelo_NFe) \
  X(QComboBox, cbo_Natureza_Operacao) \
  X(QComboBox, cbo_serie) \
  X(QComboBox, cbo_TermoFiscal) \
  X(QComboBox, cbo_tipo_emissao) \
  X(QComboBox, cbo_Tipo_operacao) \
  X(QComboBox, cbo_tipo_pagamento) \
  X(QComboBox, cbo_Transportadora) \
  X(QComboBox, cbo_UF_Placa) \
  X(QToolButton, cmd_add_termo_fiscal) \
  X(QToolButton, cmd_AdicionarItens) \
  X(QToolButton, cmd_Busca_entidade) \
  X(QToolButton, Cmd_CancelarNFe) \
  X(QToolButton, cmd_Editar_NF) \
  X(QToolButton, cmd_excluir_item) \
  X(QToolButton, cmd_GerarNFe) \
  X(QToolButton, cmd_HabilitarCancelamento) \
  X(QToolButton, cmd_nf_anterior) \
  X(QToolButton, cmd_nf_proxima) \
  X(QToolButton, cmd_NovoRegistro) \
  X(QToolButton, cmd_NovoRegistro_Modelo) \
  X(QToolButton, cmd_pesquisa_NF) \
  X(QToolButton, cmd_SalvarItem) \
  X(QToolButton, cmd_SalvarNF) \
  X(QToolButton, cmd_SalvarNF_2) \
  X(QToolButton, cmdCancela1) \
  X(QToolButton, cmdOk1) \
  X(QGroupBox, frm_pesquisa_NFe) \
  X(QLabel, lbl_Controles_1) \
  X(QLabel, lbl_nome_fantasia) \
  X(QTreeView, LstV_CReceber) \
  X(QTreeView, LstV_NFItens) \
  X(QLabel, Shape_Cancelada) \
  X(QLabel, Shape_RetornoDevolucao) \
  X(QTabWidget, SSTab1) \
  X(QLineEdit, txt_Alteracao_Itens) \
  X(QLineEdit, txt_Alteracao_NF) \
  X(QLineEdit, txt_BA02_refNFe) \
  X(QLineEdit, txt_Chave_NFe) \
  X(QLineEdit, txt_DataEmisao) \
  X(QLineEdit, txt_DataSaida) \
  X(QLineEdit, txt_Entidade) \
  X(QLineEdit, txt_Especie) \
  X(QLineEdit, txt_HrEmissao) \
  X(QLineEdit, txt_HrSaida) \
  X(QLineEdit, txt_Marca) \
  X(QLineEdit, txt_Motivo_Cancelamento) \
  X(QLineEdit, txt_NFe) \
  X(QLineEdit, txt_NumeroVolume) \
  X(QPlainTextEdit, txt_ObservacoesNFe) \
  X(QLineEdit, txt_PesoBruto) \
  X(QLineEdit, txt_PesoLiquido) \
  X(QLineEdit, txt_pesquisa_NFe) \
  X(QLineEdit, txt_placaVeiculo) \
  X(QLineEdit, txt_QuantVolume) \
  X(QLineEdit, txt_rntc_veiculo) \
  X(QLineEdit, TXT_TOTAL_NF_0) \
  X(QLineEdit, TXT_TOTAL_NF_1) \
  X(QLineEdit, TXT_TOTAL_NF_2) \
  X(QLineEdit, TXT_TOTAL_NF_3) \
  X(QLineEdit, TXT_TOTAL_NF_4) \
  X(QLineEdit, TXT_TOTAL_NF_5) \
  X(QLineEdit, TXT_TOTAL_NF_6) \
  X(QLineEdit, TXT_TOTAL_NF_7) \
  X(QLineEdit, TXT_TOTAL_NF_8) \
  X(QLineEdit, TXT_TOTAL_NF_9) \
  X(QLineEdit, TXT_TOTAL_NF_10) \
  X(QLineEdit, TXT_TOTAL_NF_11) \
  X(QLineEdit, TXT_TOTAL_NF_12) \
  X(QLineEdit, TXT_TOTAL_NF_13) \
  X(QLineEdit, TXT_TOTAL_NF_14) \
  X(QLineEdit, TXT_TOTAL_NF_15) \
  X(QLineEdit, TXT_TOTAL_NF_16) \
  X(QLineEdit, TXT_TOTAL_NF_17) \
  X(QLineEdit, TXT_TOTAL_NF_18) \
  X(QLineEdit, TXT_TOTAL_NF_19) \
  X(QLineEdit, TXT_TOTAL_NF_20) \
  X(QLineEdit, TXT_TOTAL_NF_21) \
  X(QLineEdit, TXT_TOTAL_NF_22) \
  X(QLineEdit, TXT_TOTAL_NF_23) \
  X(QLineEdit, TXT_TOTAL_NF_24) \
  X(QLineEdit, TXT_TOTAL_NF_25) \
  X(QLineEdit, TXT_TOTAL_NF_26) \
  X(QLineEdit, TXT_TOTAL_NF_27) \
  X(QLineEdit, TXT_TOTAL_NF_28) \
  X(QLineEdit, txt_YA02a_xPag_Meio_Pagamento_Descri)
// The widest list, as the header part also enables and disables controls that other parts act on.
// TXT_TOTAL_NF_0 to TXT_TOTAL_NF_28 are 29 boxes, the size of CabecalhoNota's totais_. Its waiting
// boxes follow the same count: the totals take places 0 to 28, then the key and the two last
// changes take 29, 30 and 31, which makes 32. A total added or removed here therefore means
// changing both array sizes and those three constants too.
struct ControlesCabecalho {
  // Each X(type, name) becomes one member, so the name must be spelled exactly as the form's
  // object name, capitals included, and the type must be the widget's class there. In a list, each
  // line but the last ends in a backslash: an entry added at the end needs one put on the line
  // before it. A // comment within a list would swallow the entries after it, because lines are
  // joined before comments are removed.
  FATURAMENTO_CABECALHO(CONTROLE_MEMBRO)

  static ControlesCabecalho de(Ui::Form_FATURAMENTO* ui);
};

// The controls of the customer part.
#define FATURAMENTO_CLIENTE(X) \
  X(QComboBox, cbo_destino_operacao) \
  X(QComboBox, cbo_finalidade_emissao) \
  X(QComboBox, cbo_FormaPgto) \
  X(QComboBox, cbo_Local_Entrega) \
  X(QComboBox, cbo_MarketPlace) \
  X(QComboBox, cbo_Meio_Pagamento) \
  X(QComboBox, cbo_TermoFiscal) \
  X(QComboBox, cbo_tipo_emissao) \
  X(QComboBox, cbo_Tipo_operacao) \
  X(QComboBox, cbo_Transportadora) \
  X(QToolButton, cmd_Busca_entidade) \
  X(QToolButton, cmd_SalvarNF_2) \
  X(QLabel, lbl_Controles_1) \
  X(QLabel, lbl_nome_fantasia) \
  X(QLineEdit, txt_Entidade) \
  X(QLineEdit, txt_YA02a_xPag_Meio_Pagamento_Descri)
// All 16 controls here are in the header's list as well: the header part loads, empties and
// enables them, while ClienteNota answers the user's picks in them. Renaming one in the form means
// changing both lists. cbo_destino_operacao, cbo_tipo_emissao and cbo_finalidade_emissao are here
// only to be written, when cbo_Tipo_operacao is picked.
struct ControlesCliente {
  // ClienteNota keeps this struct const. That fixes which widget each pointer names, not the
  // widget itself, so setText and setFocus still work through it.
  FATURAMENTO_CLIENTE(CONTROLE_MEMBRO)

  static ControlesCliente de(Ui::Form_FATURAMENTO* ui);
};

// The controls of the two item parts, the item frame and the item entry.
#define FATURAMENTO_ITEM(X) \
  X(QComboBox, cbo_busca_ped_venda) \
  X(QComboBox, cbo_CELI) \
  X(QComboBox, cbo_CEST) \
  X(QComboBox, cbo_CFOP_Item) \
  X(QComboBox, cbo_CRT) \
  X(QComboBox, cbo_CST_COFINS) \
  X(QComboBox, cbo_CST_ICMS) \
  X(QComboBox, cbo_CST_IPI) \
  X(QComboBox, cbo_CST_PIS) \
  X(QComboBox, cbo_DepositoEstoque) \
  X(QComboBox, cbo_destino_operacao) \
  X(QComboBox, cbo_Item_pedido) \
  X(QComboBox, cbo_mod_BC_ICMS) \
  X(QComboBox, cbo_mod_BC_ICMS_ST) \
  X(QComboBox, cbo_modalidade_cofins) \
  X(QComboBox, cbo_modalidade_pis) \
  X(QComboBox, cbo_motivo_deson) \
  X(QComboBox, cbo_NCM) \
  X(QComboBox, cbo_OrigemMP) \
  X(QComboBox, cbo_Pedido) \
  X(QComboBox, cbo_Produtos) \
  X(QComboBox, cbo_Produtos_Codigo) \
  X(QComboBox, cbo_Tipo_Via_Intermedio_DI) \
  X(QComboBox, cbo_Tipo_Via_Transporte_DI) \
  X(QComboBox, cbo_UF_Desembaraco_Ad) \
  X(QComboBox, cbo_UF_ST) \
  X(QComboBox, cbo_Unidade_item) \
  X(QComboBox, cbo_Vendedor_Comissao) \
  X(QCheckBox, chk_compoe_total_NFe) \
  X(QCheckBox, chk_I05d_Escala_Relevante) \
  X(QCheckBox, chk_NFe_Destinada_Industrializacao) \
  X(QToolButton, cmd_add_Itens_Pedido) \
  X(QToolButton, cmd_add_todos_itens) \
  X(QToolButton, cmd_AdicionarItens) \
  X(QToolButton, cmd_excluir_item) \
  X(QToolButton, cmd_fechar_pesq_ped_venda) \
  X(QToolButton, cmd_FecharAdicionarItem) \
  X(QToolButton, cmd_load_item_pesquisa) \
  X(QToolButton, cmd_nf_anterior) \
  X(QToolButton, cmd_nf_proxima) \
  X(QToolButton, cmd_SalvarItem) \
  X(QFrame, frame_AdicionarItens) \
  X(QGroupBox, frm_busca_pedido_Venda) \
  X(QLabel, lbl_ID_Item) \
  X(QTreeView, LstV_NFItens) \
  X(QTabWidget, SSTab1) \
  X(QTabWidget, SSTab2) \
  X(QTabWidget, SSTab_Impostos) \
  X(QLineEdit, txt_aliq_BC_OP) \
  X(QLineEdit, txt_Aliq_Deson_ICMS) \
  X(QLineEdit, txt_aliq_dif_icms_op) \
  X(QLineEdit, txt_aliq_fcp) \
  X(QLineEdit, txt_Aliq_ICMS_InterEstadual) \
  X(QLineEdit, txt_aliq_icms_SN) \
  X(QLineEdit, txt_aliq_II_item) \
  X(QLineEdit, txt_Aliq_Inter_ICMS_UF_Dest) \
  X(QLineEdit, txt_Aliq_Provisorio_Part_ICMS) \
  X(QLineEdit, txt_aliq_valor_cofins) \
  X(QLineEdit, txt_aliq_valor_pis) \
  X(QLineEdit, txt_aliquota_MVA_ST) \
  X(QLineEdit, txt_aliquota_Red_ST) \
  X(QLineEdit, txt_BaseCalcICMSItem) \
  X(QLineEdit, txt_BaseCalcICMSItem_AntesRed) \
  X(QLineEdit, txt_BC_II_Item) \
  X(QLineEdit, txt_BC_IPI_Item) \
  X(QLineEdit, txt_BC_PIS_Item) \
  X(QLineEdit, txt_CalcICMSSubstitItem) \
  X(QLineEdit, txt_CNPJ_Encomendante_DI) \
  X(QLineEdit, txt_Cod_Exportador_DI) \
  X(QLineEdit, txt_Cod_Fabricante_Ad) \
  X(QLineEdit, txt_COFINSItem) \
  X(QLineEdit, txt_comissao_item) \
  X(QLineEdit, txt_Data_Desembaraco_Ad) \
  X(QLineEdit, txt_Data_Registro_DI) \
  X(QLineEdit, txt_Desconto_Ad_DI) \
  X(QLineEdit, txt_DrawBack_Concessorio) \
  X(QLineEdit, txt_I05e_CNPJ_Escala_Relevante) \
  X(QLineEdit, txt_I05f_Cod_Benef_UF) \
  X(QLineEdit, txt_I80_Rastreabilidade_Produto_0) \
  X(QLineEdit, txt_I80_Rastreabilidade_Produto_1) \
  X(QLineEdit, txt_I80_Rastreabilidade_Produto_2) \
  X(QLineEdit, txt_I80_Rastreabilidade_Produto_3) \
  X(QLineEdit, txt_I80_Rastreabilidade_Produto_4) \
  X(QLineEdit, txt_ICMS) \
  X(QLineEdit, txt_ICMSSubs) \
  X(QLineEdit, txt_InfAdProd) \
  X(QLineEdit, txt_IPI) \
  X(QLineEdit, txt_ItemPedidoCliente) \
  X(QLineEdit, txt_Local_Desembaraco_Ad) \
  X(QLineEdit, txt_N17b_Aliq_ICMS_FCP) \
  X(QLineEdit, txt_N17c_Val_ICMS_FCP) \
  X(QLineEdit, txt_N23a_vBC_FCP_ST) \
  X(QLineEdit, txt_N23b_Aliq_FCP_ST) \
  X(QLineEdit, txt_N23d_VL_FCP_ST) \
  X(QLineEdit, txt_N26a_pST) \
  X(QLineEdit, txt_N26b_Valor_ICMS_Subst) \
  X(QLineEdit, txt_N27a_VL_BC_FCP_ST_Ret) \
  X(QLineEdit, txt_N27b_Aliq_FCP_ST_Ret) \
  X(QLineEdit, txt_N27d_VL_FCP_ST_Ret) \
  X(QLineEdit, txt_N34_Aliq_Red_BC_Efet) \
  X(QLineEdit, txt_N35_VL_BC_Efet) \
  X(QLineEdit, txt_N36_Aliq_ICMS_Efet) \
  X(QLineEdit, txt_N37_VL_ICMS_Efet) \
  X(QLineEdit, txt_N_ADICAO_DI) \
  X(QLineEdit, txt_N_DI) \
  X(QLineEdit, txt_N_Seq_Ad_DI) \
  X(QLineEdit, txt_OutrosItem) \
  X(QLineEdit, txt_PedidoCliente) \
  X(QLineEdit, txt_PercentReducao) \
  X(QLineEdit, txt_PISItem) \
  X(QLineEdit, txt_Qtde) \
  X(QLineEdit, txt_quant_vend_COFINS) \
  X(QLineEdit, txt_quant_vend_PIS) \
  X(QComboBox, txt_UF_Encomendante_DI) \
  X(QLineEdit, txt_ValICMSItem) \
  X(QLineEdit, txt_ValICMSSubstitItem) \
  X(QLineEdit, txt_Valor_AFRMM) \
  X(QLineEdit, txt_Valor_BC_ICMS_UF_Dest) \
  X(QLineEdit, txt_Valor_ICMS_FCP_UF_Dest) \
  X(QLineEdit, txt_Valor_ICMS_InterUF_Dest) \
  X(QLineEdit, txt_Valor_ICMS_InterUF_Remet) \
  X(QLineEdit, txt_ValorDesconto_Item) \
  X(QLineEdit, txt_ValorFreteItem) \
  X(QLineEdit, txt_ValorSeguroItem) \
  X(QLineEdit, txt_ValorTotal) \
  X(QLineEdit, txt_ValorUnitario) \
  X(QLineEdit, txt_vl_BC_COFINS_Item) \
  X(QLineEdit, txt_vl_BC_ST_Ret) \
  X(QLineEdit, txt_vl_BC_ST_UF_Dest) \
  X(QLineEdit, txt_vl_COFINS_Item) \
  X(QLineEdit, txt_vl_cred_icms_SN) \
  X(QLineEdit, txt_vl_desp_adu) \
  X(QLineEdit, txt_vl_icms_deson_item) \
  X(QLineEdit, txt_vl_icms_dif) \
  X(QLineEdit, txt_vl_ICMS_op) \
  X(QLineEdit, txt_vl_icms_ST_UF) \
  X(QLineEdit, txt_vl_II_Item) \
  X(QLineEdit, txt_vl_IOF_Item) \
  X(QLineEdit, txt_vl_IPI_Item) \
  X(QLineEdit, txt_vl_PIS_Item) \
  X(QLineEdit, txt_vl_ST_Retido)
// Eight of these are shared with the header: cbo_destino_operacao, the add, delete and save item
// buttons, the previous and next buttons, LstV_NFItens and SSTab1. Their enabled state can thus be
// changed from either part, and neither may assume it is as it last left it.
struct ControlesItem {
  // Go by the type and not by the prefix: txt_UF_Encomendante_DI is a QComboBox, so it has no
  // text() or setText(). The five txt_I80_Rastreabilidade_Produto boxes, 0 to 4, become five
  // separate members and not an array; a loop over them needs an array filled by hand.
  FATURAMENTO_ITEM(CONTROLE_MEMBRO)

  static ControlesItem de(Ui::Form_FATURAMENTO* ui);
};

// The controls of the taxes part.
#define FATURAMENTO_IMPOSTOS(X) \
  X(QComboBox, cbo_consumidor_final) \
  X(QComboBox, cbo_finalidade_emissao) \
  X(QCheckBox, chk_NFe_Destinada_Industrializacao) \
  X(QPushButton, cmd_Avaliar_ICMS) \
  X(QLineEdit, txt_Qtde) \
  X(QLineEdit, txt_ValorUnitario)
// Only cmd_Avaliar_ICMS belongs to this list alone, and it is the one QPushButton among the lists,
// the other buttons being QToolButton. The two combo boxes are also the header's, and the check
// box, the quantity and the unit price are also the item parts', so a tax worked out from them
// follows what was entered there.
struct ControlesImpostos {
  FATURAMENTO_IMPOSTOS(CONTROLE_MEMBRO)

  static ControlesImpostos de(Ui::Form_FATURAMENTO* ui);
};

// The controls of the receivables, NF-e and cancellation part.
#define FATURAMENTO_EFEITOS(X) \
  X(QCheckBox, chk_Print_NFe_Anterior) \
  X(QToolButton, cmd_Add_XML) \
  X(QToolButton, cmd_Caminho_XML_refNFe) \
  X(QToolButton, Cmd_CancelarNFe) \
  X(QToolButton, cmd_ConfirmaCReceber) \
  X(QToolButton, cmd_fechar_Mov_CReceber) \
  X(QToolButton, cmd_Gerar_Contas) \
  X(QToolButton, cmd_GerarNFe) \
  X(QToolButton, cmd_GET_XML) \
  X(QToolButton, cmd_HabilitarCancelamento) \
  X(QToolButton, cmd_SalvarNF) \
  X(QToolButton, cmd_SalvarNF_2) \
  X(QGroupBox, Frame_CReceber) \
  X(QTreeView, LstV_CReceber) \
  X(QTabWidget, SSTab1) \
  X(QLineEdit, txt_BA02_refNFe) \
  X(QLineEdit, txt_Chave_NFe) \
  X(QLineEdit, txt_Motivo_Cancelamento) \
  X(QLineEdit, txt_titulo_CReceber) \
  X(QLineEdit, txt_ValorCReceber) \
  X(QLineEdit, txt_VencimentoCReceber)
// Ten of these 21 controls are the header's too, among them both save buttons, LstV_CReceber and
// the cancellation reason. SSTab1 is reached from three parts, the header, the items and this one,
// so a change of tab or of its enabling made here shows in the others.
struct ControlesEfeitos {
  // txt_Chave_NFe is one of the boxes whose text a load of the header part may leave waiting.
  // Until that part writes its waiting boxes, the text read through this pointer may not be the
  // loaded invoice's key.
  FATURAMENTO_EFEITOS(CONTROLE_MEMBRO)

  static ControlesEfeitos de(Ui::Form_FATURAMENTO* ui);
};
