#pragma once
// The requisition register: the list of the requisitions (coloured by their
// state) with its clicks, "ADICIONAR", and the entry frame that raises or
// edits one requisition (item with its unit, quantity, date of need, notes,
// customer reference). The clicked row is the current requisition. The save
// is MDL_COMPRAS::SALVAR_REQUISICAO, and leaves the requisition waiting.
#include "purchasing/form_requisicao_quadro.h"
#include "purchasing/mdl_compras.h"
#include "screen_kit/entrada_produto.h"
#include "screen_kit/ganchos_do_modulo.h"

class EntradaRequisicao : public ord::ParteDe<QuadroRequisicao>, public ord::GanchosDoModulo<MDL_COMPRAS::Requisicao> {
 public:
  EntradaRequisicao(QuadroRequisicao& quadro, Ui::form_Requisicao* controles);

  // The load step: the item box.
  void carregarCombos();

  void LIMPA_TEXT() { requisicoes_->limparQuadro(); }
  bool SALVAR_REQUISICAO() { return requisicoes_->salvar(); }
  // The number a new requisition will probably get (0 when it cannot be read: told).
  double Numero_Requisicao();
  bool CARREGA_REQUSISICAO_EDITANDO() { return requisicoes_->editar(quadro_.documento()); }

  void cmd_AdicionarItens_Click() { requisicoes_->adicionarClick(); }
  void ListV_ItensRequisicao_Click() { requisicoes_->listaClick(); }
  void ListV_ItensRequisicao_DblClick();
  void cmd_SalvarItem_Click();
  void cmd_Voltar_Click() { requisicoes_->fecharQuadroClick(); }

 private:
  void filtroLista(QString&, ord::Params&) override;
  QString ordemLista() override { return quadro_.ordemLista(); }
  void aoClicar(qint64 id) override { quadro_.definirDocumento(id); }
  void aoLimpar() override { produto_->limpar(); }
  void aoAdicionar() override;
  std::optional<MDL_COMPRAS::Requisicao> ler() override;
  qint64 gravar(ord::Banco&, MDL_COMPRAS::Requisicao&, qint64, const ord::Carimbo&) override;

  const ControlesEntradaRequisicao ui;
  ord::ControleCadastro* requisicoes_ = nullptr;
  ord::EntradaProduto* produto_ = nullptr;  // the item and its unit
};
