#pragma once
// The purchasing clerk's quotation screen. Tab "Requisições Adicionadas"
// lists the company's waiting requisitions with tick boxes and sends the
// ticked ones to quotation. Tab "Cotações" lists the requisitions in
// quotation (or those already ordered), with tick boxes for the actions on
// several of them (the request for quotation, taking them out of quotation);
// a click makes a row the current requisition and lists its supplier
// quotations, a double-click opens the frame "Cotando" on a new quotation for
// it. A quotation clicked in that list is the current quotation: the confirm
// button approves it for purchase, a double-click opens it in the frame.
//
// Four register components: the two requisition lists (no frame), the
// quotations with the current requisition as parent (the frame "Cotando"),
// and the item's latest purchase-order lines. While the frame is open both
// lists above it are disabled, so the requisition and the quotation it writes
// cannot change under it. The rules (states, the quotation's value, the
// approval limit) are MDL_COMPRAS's.
//
// The frame's procedures live in form_cotacao_quadro.cpp.
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "purchasing/mdl_compras.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/controle_cadastro.h"

namespace Ui {
class Form_Cotacao;
}

class Form_Cotacao : public QWidget {
  Q_OBJECT

 public:
  explicit Form_Cotacao(QWidget* parent = nullptr);
  ~Form_Cotacao() override;

  // ---------------------------------------------------------------- lists and requisitions

  void CARREGA_LISTVIEW_REQUISICOES() { pendentes_->carregarLista(); }
  void CARREGA_LISTVIEW_REQUISICOES_APROVADAS() { emCotacao_->carregarLista(); }
  void AGLUTINAR_IDs_REQUISICOES();
  void APROVAR_REQUISICAO();
  void AGLUTINAR_IDs_REQUISICOES_PARA_COTAR();
  void AGLUTINAR_IDs_REQUISICOES_PARA_EXCLUIR();
  void EXCLUIR_COTACOES();
  void CONTROLAR_GERAR_PEDIDO_DE_ITENS_JA_COM_PEDIDO();
  // The requisition's item and quantity; 0 when no row has that key or it cannot be read (told).
  qint64 BUSCAR_ID_ITEM_REQUISICAO(qint64 idRequisicao);
  double BUSCAR_QTDE_REQUISICAO(qint64 idRequisicao);

  // ---------------------------------------------------------------- the frame "Cotando"

  void LIMPA_TEXT() { cotacoes_->limparQuadro(); }
  bool SALVAR_COTACAO() { return cotacoes_->salvarEConcluir(); }
  bool CARREGAR_COTACAO_EDITANDO() { return cotacoes_->editar(ID_COTACAO_ATUAL); }
  void CARREGA_LISTVIEW_COTACOES();
  void CALCULA_VALOR_SUBTOTAL();
  void CARREGA_LISTVIEW_PRODUTOS_COM_PEDIDOS_GERADOS();
  void RECEBE_ID_BUSCA(qint64 idEntidade);
  bool SALVAR_COTACAO_PARA_COMPRAR();
  bool CHECAR_REQ_COM_COTACAO_APTA(qint64 idRequisicao);
  // The ticked requisitions of lstv_Cotacao that have an approved quotation; the others are unticked.
  void AGLUTINAR_IDs_REQUISICOES_PEDIDO();

  // ---------------------------------------------------------------- state

  qint64 requisicaoAtual() const { return ID_REQUISICAO_ATUAL; }
  qint64 itemAtual() const { return ID_ITEM_ATUAL; }
  qint64 cotacaoAtual() const { return ID_COTACAO_ATUAL; }
  qint64 fornecedor() const { return idFornecedor_; }
  const ord::EscolhaCombo& moeda() const { return moeda_; }
  const std::vector<qint64>& idsPendentesColetados() const { return Index_IDs; }
  const std::vector<qint64>& idsEmCotacaoColetados() const { return Index_IDs_Req_Ped; }
  const QString& listaIdsParaCotar() const { return Lista_IDs_Req_Ped; }
  ord::ControleCadastro& pendentes() const { return *pendentes_; }
  ord::ControleCadastro& emCotacao() const { return *emCotacao_; }
  ord::ControleCadastro& cotacoes() const { return *cotacoes_; }
  ord::ControleCadastro& ultimasCompras() const { return *ultimas_; }

 public Q_SLOTS:
  void Form_Load();
  void cmd_atualizar_Click() { CARREGA_LISTVIEW_REQUISICOES(); }
  void cmd_aprovar_Req_Click();
  void ListV_ItensRequisicao_DblClick();
  void opt_aprovadas_Click();
  void opt_pedido_gerado_Click() { opt_aprovadas_Click(); }
  void lstv_Cotacao_Click();
  void lstv_Cotacao_KeyUp() { lstv_Cotacao_Click(); }
  void lstv_Cotacao_DblClick();
  void ListV_Cotando_Click();
  void ListV_Cotando_DblClick();
  void cmd_FecharAdicionaItens_Click();
  void cmd_Itens_Cotar_Todos_Selecionados_Click();
  void cmd_Excluir_Cotacao_Click();
  void cmd_Gerar_Ped_Click();
  void cmd_comprar_Item_Click();
  void cmd_SalvarItem_Click();
  void cmd_Busca_entidade_Click();
  void cbo_fornecedor_Change(const QString& texto);
  // Leaving a value box recomputes the line (the unit price only when it is a number).
  void txt_Qtde_LostFocus() { CALCULA_VALOR_SUBTOTAL(); }
  void txt_vl_Unitario_Original_LostFocus() { CALCULA_VALOR_SUBTOTAL(); }
  void txt_PercentualDesconto_LostFocus() { CALCULA_VALOR_SUBTOTAL(); }
  void txt_Valor_Frete_LostFocus() { CALCULA_VALOR_SUBTOTAL(); }
  void txt_valor_unitario_LostFocus();
  void cbo_Moeda_Click(int indice);
  void cbo_forma_pgto_Click(int indice);
  void cbo_Centro_Custo_Click(int indice);
  void cbo_tracker_id_Click(int indice);

 protected:
  void showEvent(QShowEvent* ev) override;
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  // Hooks of ListV_Cotando and the frame.
  class GanchosCotacoes : public ord::GanchosCadastro {
   public:
    explicit GanchosCotacoes(Form_Cotacao& tela) : t(tela) {}
    void aoClicar(qint64) override;
    void aoLimpar() override;
    void aoAdicionar() override;
    void carregarQuadro(const ord::Linha&) override;
    bool valoresDoQuadro(ord::Valores&) override;
    qint64 gravarLinha(ord::Banco&, qint64, const ord::Carimbo&) override;

   private:
    Form_Cotacao& t;
  };
  GanchosCotacoes ganchosCotacoes_{*this};

  // Hooks of ListV_UltimasCompras.
  class GanchosUltimas : public ord::GanchosCadastro {
   public:
    explicit GanchosUltimas(Form_Cotacao& tela) : t(tela) {}
    void filtroLista(QString&, ord::Params&) override;
    std::optional<qint64> limiteLista() override;

   private:
    Form_Cotacao& t;
  };
  GanchosUltimas ganchosUltimas_{*this};

  // Hooks of lstv_Cotacao.
  class GanchosEmCotacao : public ord::GanchosCadastro {
   public:
    explicit GanchosEmCotacao(Form_Cotacao& tela) : t(tela) {}
    void filtroLista(QString&, ord::Params&) override;
    void aoClicar(qint64) override;

   private:
    Form_Cotacao& t;
  };
  GanchosEmCotacao ganchosEmCotacao_{*this};

  void montarListas();
  void montarCotacoes();
  void montarUltimasCompras();
  // Empties ListV_Cotando; the current quotation goes with it.
  void esvaziarCotacoes();
  // The right and the limit of the logged-in user for an amount; false after telling why.
  bool podeAprovar(const std::function<std::optional<double>()>& valor);
  // The frame's "LostFocus" recomputations; never stops the event.
  bool eventFilterQuadro(QObject* alvo, QEvent* ev);

  std::unique_ptr<Ui::Form_Cotacao> ui;
  ord::ControleCadastro* pendentes_ = nullptr;   // ListV_ItensRequisicao
  ord::ControleCadastro* emCotacao_ = nullptr;   // lstv_Cotacao
  ord::ControleCadastro* cotacoes_ = nullptr;    // ListV_Cotando and the frame
  ord::ControleCadastro* ultimas_ = nullptr;     // ListV_UltimasCompras
  bool carregada_ = false;

  qint64 ID_REQUISICAO_ATUAL = 0;
  qint64 ID_ITEM_ATUAL = 0;
  qint64 ID_COTACAO_ATUAL = 0;
  std::vector<qint64> Index_IDs;
  std::vector<qint64> Index_IDs_Req_Ped;
  QString Lista_IDs_Req_Ped = QStringLiteral("0");

  // The keys behind the frame's supplier box and combo boxes.
  qint64 idFornecedor_ = 0;
  MDL_COMPRAS::Cotacao cotacaoQuadro_;  // the frame at the last save, as the module writes it
  ord::EscolhaCombo moeda_;
  ord::EscolhaCombo formaPgto_;
  ord::EscolhaCombo centroCusto_;
  ord::EscolhaCombo rastreio_;
};
