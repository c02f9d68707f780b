#pragma once
// The requisition register: the list of the requisitions (coloured by their
// state) within a range of requisition dates and one view (waiting, sent to
// quotation, cancelled; the waiting ones with tick boxes), its clicks,
// "ADICIONAR", the entry frame that raises or edits one requisition (item
// with its unit, quantity, date of need, notes, customer reference), and the
// actions on the current requisition and the ticked ones: send to quotation,
// cancel, delete. The clicked row is the current requisition. The save is
// MDL_COMPRAS::SALVAR_REQUISICAO, and leaves the requisition waiting; the
// state changes are MDL_COMPRAS rules, each action one transaction whose
// updates skip rows another workstation has acted on since the list was read.
#include "purchasing/form_requisicao_quadro.h"
#include "purchasing/mdl_compras.h"
#include "screen_kit/entrada_produto.h"
#include "screen_kit/ganchos_do_modulo.h"
#include "screen_kit/vinculo_linha.h"

class RegistroRequisicao : public ord::ParteDe<QuadroRequisicao>, public ord::GanchosDoModulo<MDL_COMPRAS::Requisicao> {
 public:
  RegistroRequisicao(QuadroRequisicao& quadro, Ui::form_Requisicao* controles);

  ord::ControleCadastro& requisicoes() const { return *requisicoes_; }
  // The load step: the item box, this month's range, the waiting view with its tick boxes.
  void iniciar();

  void LIMPA_TEXT() { requisicoes_->limparQuadro(); }
  bool SALVAR_REQUISICAO() { return requisicoes_->salvar(); }
  // The number a new requisition will probably get (0 when it cannot be read: told).
  double Numero_Requisicao();
  bool CARREGA_REQUSISICAO_EDITANDO() { return requisicoes_->editar(quadro_.documento()); }
  void CARREGA_LISTVIEW_REQUSICOES();
  void EXCLUIR_REQUISICAO();
  // Whether the requisition has already been sent or cancelled; nothing when
  // it cannot be read (the failure is told).
  std::optional<bool> VERIFICAR_REQUISICAO_PENDENDTE(qint64 idRequisicao);
  void AGLUTINAR_IDs_REQUISICOES() { Index_IDs = requisicoes_->modelo()->idsMarcados(); }
  void APROVAR_REQUISICAO() { agirSobreMarcadas(Acao::Enviar); }
  void CANCELAR_REQUISICAO() { agirSobreMarcadas(Acao::Cancelar); }
  void LIMPAR_REQUISICOES_SELECIONADA();
  void IMPUT_DATA();

  void cmd_AdicionarItens_Click() { requisicoes_->adicionarClick(); }
  void ListV_ItensRequisicao_Click() { requisicoes_->listaClick(); }
  void ListV_ItensRequisicao_DblClick();
  void cmd_SalvarItem_Click();
  void cmd_Voltar_Click() { requisicoes_->fecharQuadroClick(); }
  void cmd_atualizar_Click() { CARREGA_LISTVIEW_REQUSICOES(); }
  void opt_pendente_Click() { CARREGA_LISTVIEW_REQUSICOES(); }
  void opt_aprovadas_Click();
  void opt_canceladas_Click() { opt_aprovadas_Click(); }
  void cmd_aprovar_Req_Click() { APROVAR_REQUISICAO(); }
  void cmd_cancelar_req_Click() { CANCELAR_REQUISICAO(); }
  void cmd_excluir_req_Click();

 private:
  void filtroLista(QString&, ord::Params&) override;
  // Waiting: the earliest need first; the others: the newest first.
  QString ordemLista() override;
  void aoClicar(qint64 id) override { quadro_.definirDocumento(id); }
  void aoLimpar() override { produto_->limpar(); }
  void aoAdicionar() override;
  std::optional<MDL_COMPRAS::Requisicao> ler() override;
  qint64 gravar(ord::Banco&, MDL_COMPRAS::Requisicao&, qint64, const ord::Carimbo&) override;

  enum class Acao { Enviar, Cancelar };
  // "Enviar para Cotação" and "X": the same steps with their own texts and writes.
  void agirSobreMarcadas(Acao acao);
  // Whether the current requisition may be acted on: none, or a waiting one
  // (told otherwise, and when it cannot be read).
  bool atualPendente();

  const ControlesRegistroRequisicao ui;
  ord::ControleCadastro* requisicoes_ = nullptr;
  ord::EntradaProduto* produto_ = nullptr;  // the item and its unit
  std::vector<qint64> Index_IDs;            // the ticked rows, in list order
  // The requisition's fields and their boxes, once: the frame's boxes and ler() come from it.
  std::optional<ord::VinculoLinha<MDL_COMPRAS::Requisicao>> vinculo_;
};
