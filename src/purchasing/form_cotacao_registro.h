#pragma once
// The supplier quotations of the current requisition (ListV_Cotando), the
// frame "Cotando" that adds or edits one, its value, its save, its approval
// for purchase ("apta para comprar") and the item's latest purchase-order
// lines shown in the frame. Two register components: the quotations with
// the current requisition as parent (the frame), and the latest order lines.
// While the frame is open lstv_Cotacao is held, so the requisition and the
// quotation it writes cannot change under it. The approval holds the
// logged-in user's right and approval limit against the stored subtotal
// (the confirm button) or the one about to be stored (a save with "GERAR
// PEDIDO" ticked). The rules (the quotation's value, its save, the limit in
// cents, the mark re-read in its transaction) are MDL_COMPRAS's.
#include "purchasing/form_cotacao_quadro.h"
#include "purchasing/mdl_compras.h"
#include "screen_kit/ganchos_do_modulo.h"
#include "screen_kit/vinculo_linha.h"

class RegistroCotacao : public ord::ParteDe<QuadroCotacao>, public ord::GanchosDoModulo<MDL_COMPRAS::Cotacao> {
 public:
  RegistroCotacao(QuadroCotacao& quadro, Ui::Form_Cotacao* controles);
  ~RegistroCotacao() override;

  ord::ControleCadastro& cotacoes() const { return *cotacoes_; }
  const ord::EscolhaCombo& moeda() const { return moeda_; }
  // The frame's combo boxes filled and both lists read for the first time.
  void iniciar();

  void LIMPA_TEXT() { cotacoes_->limparQuadro(); }
  bool SALVAR_COTACAO() { return cotacoes_->salvarEConcluir(); }
  bool CARREGAR_COTACAO_EDITANDO() { return cotacoes_->editar(quadro_.ID_COTACAO_ATUAL); }
  void CARREGA_LISTVIEW_COTACOES() { cotacoes_->definirPai(quadro_.documento()); }
  void CALCULA_VALOR_SUBTOTAL();
  void CARREGA_LISTVIEW_PRODUTOS_COM_PEDIDOS_GERADOS() { ultimas_->carregarLista(); }
  void RECEBE_ID_BUSCA(qint64 idEntidade);
  // The requisition's quantity; 0 when no row has that key or it cannot be read (told).
  double BUSCAR_QTDE_REQUISICAO(qint64 idRequisicao);
  bool SALVAR_COTACAO_PARA_COMPRAR();

  void ListV_Cotando_Click();
  void ListV_Cotando_DblClick();
  void lstv_Cotacao_DblClick();
  void cmd_FecharAdicionaItens_Click();
  void cmd_Busca_entidade_Click();
  void cmd_SalvarItem_Click();
  void cmd_comprar_Item_Click();
  // Leaving a value box recomputes the line (the unit price only when it is a number).
  void txt_Qtde_LostFocus() { CALCULA_VALOR_SUBTOTAL(); }
  void txt_vl_Unitario_Original_LostFocus() { CALCULA_VALOR_SUBTOTAL(); }
  void txt_PercentualDesconto_LostFocus() { CALCULA_VALOR_SUBTOTAL(); }
  void txt_Valor_Frete_LostFocus() { CALCULA_VALOR_SUBTOTAL(); }
  void txt_valor_unitario_LostFocus();
  void cbo_fornecedor_Change(const QString& texto) { if (texto.isEmpty()) idFornecedor_ = 0; }
  void cbo_Moeda_Click(int indice) { moeda_.escolher(*ui.cbo_Moeda, indice); }
  void cbo_forma_pgto_Click(int indice) { formaPgto_.escolher(*ui.cbo_forma_pgto, indice); }
  void cbo_Centro_Custo_Click(int indice) { centroCusto_.escolher(*ui.cbo_Centro_Custo, indice); }
  void cbo_tracker_id_Click(int indice) { rastreio_.escolher(*ui.cbo_tracker_id, indice); }

 protected:
  // The frame's "LostFocus" recomputations; never stops the event.
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  void aoClicar(qint64) override { ListV_Cotando_Click(); }
  void aoLimpar() override;
  void aoAdicionar() override;
  void carregarQuadro(const ord::Linha&) override;
  std::optional<MDL_COMPRAS::Cotacao> ler() override;
  qint64 gravar(ord::Banco&, MDL_COMPRAS::Cotacao&, qint64, const ord::Carimbo&) override;

  // Hooks of ListV_UltimasCompras.
  class GanchosUltimas : public ord::GanchosCadastro {
   public:
    explicit GanchosUltimas(RegistroCotacao& parte) : t(parte) {}
    void filtroLista(QString&, ord::Params&) override;
    std::optional<qint64> limiteLista() override { return 10; }

   private:
    RegistroCotacao& t;
  };
  GanchosUltimas ganchosUltimas_{*this};

  // The need date of the requisition selected in lstv_Cotacao.
  void mostrarNecessidade();
  // The right and the limit for the amount `valor` answers (nothing: no
  // amount, refused silently); false after telling why.
  bool dentroDaAlcada(const std::function<std::optional<double>()>& valor);

  const ControlesRegistroCotacao ui;
  ord::ControleCadastro* cotacoes_ = nullptr;  // ListV_Cotando and the frame
  ord::ControleCadastro* ultimas_ = nullptr;   // ListV_UltimasCompras

  // The keys behind the frame's supplier box and combo boxes.
  qint64 idFornecedor_ = 0;
  ord::EscolhaCombo moeda_, formaPgto_, centroCusto_, rastreio_;
  // The quotation's fields and their boxes, once: the frame's boxes and ler() come from it.
  std::optional<ord::VinculoLinha<MDL_COMPRAS::Cotacao>> vinculo_;
};
