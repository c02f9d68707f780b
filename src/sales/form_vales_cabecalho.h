#pragma once
// The voucher register of the voucher screen: the list of vouchers with its
// clicks and filters (the company's live vouchers of a period and of one
// customer chosen through the participant search, or every customer; read
// again with the current voucher kept selected), the voucher frame (customer,
// number, date, freight, payment term, notes, total) and its buttons, written
// by MDL_VALES::GRAVAR_CABECALHO with what the boxes held; the receivables
// (MDL_VALES::GERAR_CONTAS_RECEBER) and the report of the current voucher.
#include "sales/form_vales_quadro.h"
#include "sales/mdl_vales.h"
#include "screen_kit/ganchos_do_modulo.h"
#include "screen_kit/vinculo_linha.h"

class CabecalhoVale : public ord::ParteDe<QuadroVales>, public ord::GanchosDoModulo<MDL_VALES::Cabecalho> {
 public:
  CabecalhoVale(QuadroVales& quadro, Ui::Form_VALES* controles);
  ~CabecalhoVale() override;

  // The load step: the payment terms' box; the filters on every customer, today's vouchers.
  void carregarCombos();
  void iniciarFiltros();
  qint64 clienteDoFiltro() const { return ID_Cliente_Filtro; }

  // The frame's boxes and its customer, term and titles' mark.
  void LIMPA_TEXT() { vales_->limparQuadro(); }
  bool SALVAR_VALE() { return vales_->salvar(); }
  bool CARREGA_VALE_EDITANDO() { return vales_->carregarEditando(); }
  // Deletes the voucher selected in the list (its live titles cancelled in
  // the same transaction); no question.
  bool EXCLUIR_VALE() { return vales_->excluir(vales_->idSelecionado()); }
  void BLOQUEAR_EDICAO_SE_GERADO_CONTAS_RECEBER() { Q_EMIT quadro_.edicaoTravada(CReceber_Gerado_Vale); }
  // The participant search's hand-back: the voucher's customer.
  void RECEBE_ID_BUSCA_VALES(qint64 idEntidade);
  void CARREGA_LISTVIEW_VALES();
  // The participant search's hand-back: the list's customer.
  void RECEBE_ID_PESQUISA_VALES(qint64 idEntidade);
  // Recomputes and stores the total of the voucher whose lines are shown, and shows it; answers it.
  double CALCULA_TOTAL_VALE();

  void lstV_Vales_Click() { vales_->listaClick(); }
  void lstV_Vales_KeyUp() { lstV_Vales_Click(); }
  void lstV_Vales_DblClick();
  void cmd_Add_Click();
  void cmd_Salvar_Click();
  void cmd_FECHAR_Click();
  void cmd_Busca_entidade_Click();
  void cmd_EXCLUIR_Click();
  void cbo_FormaPagamento_Click(int indice) { ID_Forma_Pgto_Vale.escolher(*ui.cbo_FormaPagamento, indice); }
  void cmd_atualizar_Click() { CARREGA_LISTVIEW_VALES(); }
  void txt_Pesquisa_Entidade_Change(const QString& texto);
  void cmd_Busca_Entidade_pesquisa_Click();

  // Writes the voucher's titles; true when they were written. Refusals and
  // failures are told here; an amount of 0,00 tells nothing.
  bool GERAR_CONTAS_RECEBER(qint64 idVale);
  // Every listed voucher without titles; true when one at least got them.
  bool GERAR_CONTAS_TODOS_ITENS_LISTA();
  bool VERIFICAR_SE_CONTA_ESTA_GERADA_PELO_ID_VALE(qint64 idVale);
  void cmd_BAIXAR_Click();
  void cmd_Gerar_Contas_Todos_Litsa_Click();
  void cmd_IMPRIMIR_Click();
  // "GERAR TITULOS" follows the current voucher.
  void atualizarBaixar();

 private:
  // Moving along the list with the keys makes each row reached the current voucher.
  void aoSoltarTecla() override { lstV_Vales_KeyUp(); }
  void filtroLista(QString&, ord::Params&) override;
  void aoLimpar() override;
  void carregarQuadro(const ord::Linha&) override;
  void aoAdicionar() override;
  void aoClicar(qint64) override;
  std::optional<MDL_VALES::Cabecalho> ler() override;
  qint64 gravar(ord::Banco&, MDL_VALES::Cabecalho&, qint64, const ord::Carimbo&) override;
  std::optional<ord::MensagemTela> recusaExclusao(ord::Banco&, qint64) override;
  void excluirJunto(ord::Banco&, qint64) override;

  void mostrarTotalGravado();

  const ControlesCabecalhoVale ui;
  ord::ControleCadastro* vales_ = nullptr;
  qint64 ID_Cliente_Vale = 0;  // the voucher's customer, chosen through the search
  qint64 ID_Cliente_Filtro = 0;  // the list's customer; 0 lists every customer
  ord::EscolhaCombo ID_Forma_Pgto_Vale;
  bool CReceber_Gerado_Vale = false;  // the titles' mark of the voucher last loaded into the frame
  // The voucher's fields and their boxes, once: the frame's boxes and ler() come from it.
  ord::VinculoLinha<MDL_VALES::Cabecalho> vincular();
  const ord::VinculoLinha<MDL_VALES::Cabecalho> vinculo_;
};
