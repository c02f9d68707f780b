#pragma once
// The outgoing-invoice screen (NF-e): the company's invoices one at a time,
// the header with its customer, the items, the observations, cancellation,
// totals, receivables and the authorised XML, on three tabs.
//
// This file holds the screen's frame and everything of its header: the
// state every part of the screen shares (EstadoFaturamento), the navigation
// over the company's 250 highest-numbered invoices, the load of an invoice,
// the enabling by state, the fixed NF-e lists, the new invoice (by hand or
// from a template), the header save, the customer with its addresses and
// payment terms, and the authorised XML. The item entry, the taxes, totals,
// receivables and the cancellation add their behaviour in files of their own
// (member functions of this class), never widgets: every control of the
// screen is already in form_faturamento.ui under its name.
//
// Three register components work on the screen:
// - cabecalho(): the navigation list, a list without a view of the invoices
//   the screen moves over (the company's 250 highest numbers, highest first, or
//   the one invoice the issued-invoices query opened); its current row is the
//   invoice shown. The header itself is not a frame of it: it is written by
//   SALVAR_NF through the row writer (MDL_NF_SAIDA).
// - itens(): the item list LstV_NFItens, with the invoice as parent. The item
//   frame's description (frame, buttons, boxes, hooks) is the item entry's to add.
// - receber(): the receivables list LstV_CReceber of the invoice shown.
#include <QHash>
#include <QHash>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "fiscal_files/mdl_nf_eletronica.h"
#include "invoicing/estado_faturamento.h"
#include "platform/banco.h"
#include "screen_kit/controle_cadastro.h"

class QLineEdit;

namespace Ui {
class Form_FATURAMENTO;
}

class Form_FATURAMENTO : public QWidget {
  Q_OBJECT

 public:
  explicit Form_FATURAMENTO(QWidget* parent = nullptr);
  ~Form_FATURAMENTO() override;

  // The values every part of the screen shares.
  EstadoFaturamento& estado() { return estado_; }
  const EstadoFaturamento& estado() const { return estado_; }

  ord::ControleCadastro& cabecalho() const { return *cabecalho_; }
  ord::ControleCadastro& itens() const { return *itens_; }
  ord::ControleCadastro& receber() const { return *receber_; }

  // ---------------------------------------------------------------- navigation and load
  // Opens the navigation list: the company's invoices (id 0) or the one
  // invoice id, on its first row. Nothing is loaded.
  void ABRE_NOTA(qint64 idNota);
  // Loads the current row of the navigation list into the screen.
  void CARREGA_NOTA();
  // Shows invoice id again after a write: the company list on that invoice,
  // or the one invoice alone when it is not among the company's 250 highest
  // numbers (the previous and next buttons then stay disabled); its items too.
  void REPOSICIONA_NOTA(qint64 idNota);
  void REPOSICIONA_NOTA() { REPOSICIONA_NOTA(estado_.ID_NF_Saida); }
  // The issued-invoices query opens an invoice: alone in the navigation
  // list, previous and next disabled. Refused while the screen is editing.
  void abrirNotaDaConsulta(qint64 idNota, const QString& numero);
  // The query's new-invoice button: the new-invoice button pressed, with
  // previous and next disabled.
  void novaNotaDaConsulta();
  void CARREGA_LISTVIEW_ITENS_NOTA();
  void CARREGA_LISTVIEW_FATURAS_FINANCEIRO();
  void CARREGA_DADOS_ULTIMA_ALTERACAO_ITENS(qint64 idNota);

  // ---------------------------------------------------------------- header
  void LIMPA_TEXT_NOTA_FISCAL_SAIDA();
  void LOAD_COMBO_SEM_DADOS_NO_BANCO();
  void GERA_NOVO_COD_NF();
  // The required-field and plate checks of the confirm, with their messages.
  bool VERIFICA_CAMPOS_OBRIGATORIOS();
  // The header columns from the boxes, typed dates, times and numbers read
  // the Brazilian way; nothing (after telling the user which box) when one
  // cannot be read.
  std::optional<ord::Valores> valoresCabecalho();
  // Writes those columns in the caller's transaction (a save point of it):
  // an update of ID_NF_Saida when Alterando, an insert otherwise, the number
  // as typed or drawn. Answers the key; throws ErroBanco and changes no
  // screen value when it fails.
  qint64 gravarCabecalho(ord::Banco& b, ord::Valores colunas);
  // Both, in a transaction of its own (or a save point of the caller's):
  // afterwards ID_NF_Saida holds the row's key and Alterando is false. False,
  // after telling the user, when nothing was written.
  bool SALVAR_NF();

  // ---------------------------------------------------------------- enabling
  void DESABILITA_CAMPOS();
  void HABILITA_CAMPOS();
  void DESABILITA_BOTOES_PRINCIPAL();
  void HABILITA_BOTOES_PRICIPAL();
  void TRAVA_SSTAB();
  void DESTRAVA_SSTAB();
  void VERIFICA_SITUACAO_NOTA();
  void CHK_BOTOES_BASEADO_NA_HORA();

  // ---------------------------------------------------------------- customer
  void RECEBE_ID_BUSCA();
  QString CARREGA_DADOS_CLIENTE();
  QString CARREGA_DADOS_CLIENTE_ENDERECO();
  void CARREGA_DADOS_FORMA_PGTO(qint64 idEntidade);

  // ---------------------------------------------------------------- templates and XML
  void CRIAR_NOVA_NFe_POR_MODELO_PARAMETRIZADO();
  void SALVANDO_DOCUMENTO_E_CHAVE_XML(qint64 idNota, const QString& caminho);
  void BAIXANDO_XML(qint64 idNota);
  // The authorised XML at caminho (asked for when empty), read once by the
  // NF-e file subsystem's reader; nothing, after telling the user why, when
  // it is not one.
  std::optional<MDL_NF_ELETRONICA::XmlAutorizado> LER_XML_AUTORIZADO(const QString& caminho);

  // ---------------------------------------------------------------- items (form_faturamento_itens.cpp)
  // The item frame emptied as a new item starts (the held IDs zeroed, but the
  // regime; the defaults put back), and the import declaration and addition.
  // Every box is set as typing would set it: its change handler runs.
  void LIMPA_TEXT_NOTA_FISCAL_SAIDA_ITEM();
  void LIMPA_TEXT_NOTA_FISCAL_SAIDA_ITEM_DI();
  void LIMPA_TEXT_NOTA_FISCAL_SAIDA_ITEM_DI_ADICAO();
  // The item ID_NF_Saida_Item, its declaration and its addition into the
  // (emptied) frame. False, after telling the user, when the item cannot be
  // read.
  bool CARREGA_NF_SAIDA_ITENS_EDITANDO();
  void CARREGA_NF_SAIDA_ITENS_DI_EDITANDO();
  void CARREGA_NF_SAIDA_ITENS_DI_ADICAO_EDITANDO();
  // The product ID_ITEM into the frame: NCM, unit, rates not imposed by the
  // CFOP, description and code; LIMPA_DADOS_PRODUTO empties them.
  void CARREGA_DADOS_PRODUTO();
  void LIMPA_DADOS_PRODUTO();
  // The CFOP ID_CFOP's origin, situations, CELI and imposed rates.
  void CARREGA_DADOS_CFOP();
  void LIMPA_DADOS_CFOP();
  bool VERIFICA_CFOP_OPERACAO_INTERNA();
  // The sales-order line ID_PEDIDO_VENDA_ITEM's values into the frame.
  void CARREGA_DADOS_PEDIDO_VENDA();
  // The fields an order line fills stay editable.
  void TRAVA_CAMPOS_COM_PEDIDO_VENDA() {}
  // The invoice's template CFOP put into the item, as a pick of it.
  void ADICIONANDO_CFOP_PADRAO_PELO_MODELO(qint64 idNota);
  void RECEBE_ID_PESQUISA_ITEM();
  // The tax boxes back to their ordinary colour.
  void LIMPAR_COR_ALIQUOTAS_ICMS_SITUACOES();
  // The warehouse of a saved item cannot change.
  void BLOQUEANDO_COMBO_DEPOSITOS();
  // Deletes the item ID_NF_Saida_Item of the invoice shown with its effects
  // and the invoice's totals in one transaction; false when nothing was
  // deleted (an item of another or a cancelled invoice is refused and told).
  // The delete button sets the key from the list's selection first.
  bool EXCLUIR_NF_SAIDA_ITEM();
  // Every live line of the order as a new item of the invoice, in one
  // transaction; false, after telling the user why, when nothing was added.
  bool ADD_TODOS_ITENS_DO_PED_VENDA(qint64 idPedidoVenda);

  // ---------------------------------------------------------------- item taxes (form_faturamento_impostos.cpp)
  // Each copies the item frame's boxes into the tax module, runs its
  // computation of the same name, writes the changed boxes back without
  // running their change handlers, colours and tells what it answers.
  // CALCULA_ICMS_ITEM already ends with the ICMS-ST: do not run
  // CALCULA_ICMS_ST_ITEM right after it.
  void CALCULA_BASE_ITENS();
  void CALCULA_ICMS_ITEM();
  void CALCULA_ICMS_ST_ITEM();
  void CALCULA_IPI_ITEM();
  void CALCULA_PIS_ITEM();
  void CALCULA_COFINS_ITEM();
  void CALCULA_II_ITEM();
  void MODULO_NOTA_IMPORTACAO();
  void DESCOBRIR_ALIQUOTAS_ICMS_SITUACOES();
  // One trigger's recalculation, as leaving its box runs it.
  void RECALCULAR_ITEM(MDL_IMPOSTOS_ITEM::Recalculo recalculo);

  // ---------------------------------------------------------------- receivables and cancellation (form_faturamento_efeitos.cpp)
  // The invoice's titles from its payment term: the questions first, then
  // one transaction; tells the outcome and always returns.
  void GERAR_CONTAS_RECEBER();
  void LIMPA_TEXT_MOVIEMNTO_FATURA();
  void CARREGA_MOVIEMNTO_CRECEBER_EDITANDO();
  // Writes the instalment frame into the title it was opened with; false,
  // after telling the user, when a box cannot be read or the write fails.
  bool SALVAR_MOVIMENTO_CRECEBER();
  // The NF-e button's file writer (the current or the previous layout);
  // replaceable so that a test can see it run.
  std::function<void(qint64 idNota, int versaoAnterior)> escritorNfe;

 public Q_SLOTS:
  void Form_Load();
  void Form_Activate();
  void cmd_NovoRegistro_Click();
  void cmd_Editar_NF_Click();
  bool cmd_SalvarNF_Click();
  void cmd_SalvarNF_2_Click();
  void cmd_add_termo_fiscal_Click();
  void cmd_nf_proxima_Click();
  void cmd_nf_anterior_Click();
  void cmd_pesquisa_NF_Click();
  void cmdOk1_Click();
  void cmdCancela1_Click();
  void cmd_Busca_entidade_Click();
  void cmd_NovoRegistro_Modelo_Click() { CRIAR_NOVA_NFe_POR_MODELO_PARAMETRIZADO(); }
  void cmd_Add_XML_Click();
  void cmd_GET_XML_Click();
  void cmd_Caminho_XML_refNFe_Click();
  void cmd_prox1_Click();
  void cmd_prox2_Click();
  void cbo_FormaPgto_Click(int indice);
  void cbo_FormaPgto_Change(const QString& texto);
  void cbo_Transportadora_Click(int indice);
  void cbo_Transportadora_Change(const QString& texto);
  void cbo_TermoFiscal_Click(int indice);
  void cbo_TermoFiscal_Change(const QString& texto);
  void cbo_Local_Entrega_Click(int indice);
  void cbo_Local_Entrega_Change(const QString& texto);
  void cbo_MarketPlace_Click(int indice);
  void cbo_Meio_Pagamento_Click(int indice);
  void cbo_Tipo_operacao_Click(int indice);

  // Items.
  void cmd_AdicionarItens_Click();
  void LstV_NFItens_DblClick();
  bool cmd_SalvarItem_Click();
  void cmd_FecharAdicionarItem_Click();
  void cmd_excluir_item_Click();
  void cmd_load_item_pesquisa_Click();
  void cmd_add_Itens_Pedido_Click();
  void cmd_add_todos_itens_Click();
  void cmd_fechar_pesq_ped_venda_Click();
  void cbo_Produtos_Click(int indice);
  void cbo_Produtos_Codigo_Click(int indice);
  void cbo_Produtos_Change();
  void cbo_CFOP_Item_Click(int indice);
  void cbo_CFOP_Item_Change(const QString& texto);
  void cbo_Pedido_Click(int indice);
  void cbo_Pedido_Change(const QString& texto);
  void cbo_Item_pedido_Click(int indice);
  void cbo_Item_pedido_Change(const QString& texto);
  void cbo_Item_pedido_LostFocus();
  void cbo_CRT_Click(int indice);
  void cbo_CELI_Click(int indice);
  void cbo_CELI_Change(const QString& texto);
  void cbo_Vendedor_Comissao_Click(int indice);
  void cbo_NCM_LostFocus();
  void cmd_Avaliar_ICMS_Click() { DESCOBRIR_ALIQUOTAS_ICMS_SITUACOES(); }
  void txt_Qtde_Change();
  void cmd_GerarNFe_Click();
  void cmd_Gerar_Contas_Click();
  void LstV_CReceber_DblClick();
  void cmd_ConfirmaCReceber_Click();
  void cmd_fechar_Mov_CReceber_Click();
  void cmd_HabilitarCancelamento_Click();
  void txt_Motivo_Cancelamento_Change(const QString& texto);
  void Cmd_CancelarNFe_Click();

 protected:
  void closeEvent(QCloseEvent* ev) override;
  void showEvent(QShowEvent* ev) override;

 private:
  bool Form_KeyDown(int tecla);
  int linhaAtual() const;  // the current row of the navigation list, -1 when none
  void irPara(int linha);
  qint64 idAtual() const;
  QList<QWidget*> camposCabecalho() const;
  void carregarCaixas();
  void novaNota();
  // The item taxes: the focus-out triggers and the quantity's change, wired
  // once by the constructor; the boxes the tax module reads, by name.
  void ligarImpostos();
  MDL_IMPOSTOS_ITEM::ItemFiscal& lerItem();
  void aplicar(const MDL_IMPOSTOS_ITEM::Resultado& r);
  QHash<QString, QWidget*> caixasImpostos_;
  // The receivables and cancellation buttons, wired once by the constructor.
  void ligarEfeitos();
  qint64 tituloEditado_ = 0;  // the title the instalment frame was opened with

  std::unique_ptr<Ui::Form_FATURAMENTO> ui;
  std::array<QLineEdit*, 29> totais_{};
  EstadoFaturamento estado_;
  ord::ControleCadastro* cabecalho_ = nullptr;
  ord::ControleCadastro* itens_ = nullptr;
  ord::ControleCadastro* receber_ = nullptr;
  qint64 notaUnica_ = 0;        // the one invoice the navigation list holds; 0: the company list
  qint64 numeroProposto_ = 0;   // the number GERA_NOVO_COD_NF proposed
  bool carregada_ = false;

  // Items (form_faturamento_itens.cpp).
  void ligarItens();
  QHash<QString, QString> textosItem() const;
  QWidget* caixaItem(const QString& nome) const { return caixasItem_.value(nome); }
  void definirCaixa(QWidget* w, const QString& texto);
  void carregarItem(const ord::Linha& l);  // throws ErroBanco when a lookup fails
  void abrirQuadroItem();
  void fecharQuadroItem();
  void aposGravarItem(qint64 id);
  void liberarBotoesAposItem();
  void mostrarCaixaInvalida(const QString& caixa);
  QHash<QString, QWidget*> caixasItem_;  // the item frame's boxes by control name
  struct ItemEmGravacao;
  std::shared_ptr<ItemEmGravacao> gravacaoItem_;
};
