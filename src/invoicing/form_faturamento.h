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
// - cabecalho(): the navigation list, a hidden list of the invoices the
//   screen moves over (the company's 250 highest numbers, highest first, or
//   the one invoice the issued-invoices query opened); its current row is the
//   invoice shown. The header itself is not a frame of it: it is written by
//   SALVAR_NF through the row writer (MDL_NF_SAIDA).
// - itens(): the item list LstV_NFItens, with the invoice as parent. The item
//   frame's description (frame, buttons, boxes, hooks) is the item entry's to add.
// - receber(): the receivables list LstV_CReceber of the invoice shown.
#include <QWidget>

#include <array>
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

  std::unique_ptr<Ui::Form_FATURAMENTO> ui;
  std::array<QLineEdit*, 29> totais_{};
  EstadoFaturamento estado_;
  ord::ControleCadastro* cabecalho_ = nullptr;
  ord::ControleCadastro* itens_ = nullptr;
  ord::ControleCadastro* receber_ = nullptr;
  qint64 notaUnica_ = 0;        // the one invoice the navigation list holds; 0: the company list
  qint64 numeroProposto_ = 0;   // the number GERA_NOVO_COD_NF proposed
  bool carregada_ = false;
};
