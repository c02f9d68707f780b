#pragma once
// The purchase orders of the logged-in company: the month's orders not yet
// printed (or those printed), the order header with its supplier and notes,
// the lines of the order clicked with its five totals, the line entry for
// lines typed by hand, the prints, and the deletes: a line, the whole order
// back to quotation, or the order for good.
//
// A document screen: the orders and their lines are register components,
// the lines under the order clicked and numbered NUM_ITEM within it; each
// line save and delete recomputes the order's totals in its own transaction.
// The clicked order is the current one until another is clicked or the order
// list refills; the line opened or deleted is the one selected in the line list.
#include <QWidget>

#include <memory>

#include "purchasing/mdl_pedidos_compra.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/controle_cadastro.h"
#include "screen_kit/entrada_produto.h"

namespace Ui {
class Form_PedidoCompras;
}

class Form_PedidoCompras : public QWidget {
  Q_OBJECT

 public:
  explicit Form_PedidoCompras(QWidget* parent = nullptr);
  ~Form_PedidoCompras() override;

  // ---------------------------------------------------------------- header
  void IMPUT_DATA();
  void CARREGA_LISTVIEW_PEDIDOS_COMPRA() { pedidos_->carregarLista(); }
  void LIMPA_TEXT_PED_COMPRA() { pedidos_->limparQuadro(); }
  bool SALVAR_PEDIDO_COMPRA() { return pedidos_->salvar(); }
  bool CARREGA_PEDIDO_COMPRA_EDITANDO() { return pedidos_->editar(ID_PEDIDO_COMPRA_ATUAL); }
  void PREENCHER_N_PED_FORNECEDOR();
  // Whether the order has been printed; nothing when it cannot be read (told) or is gone.
  std::optional<bool> VERIFICAR_SE_JA_FOI_IMPRESSO(qint64 idPedido);
  bool MARCAR_COMO_IMPRESSO();

  // ---------------------------------------------------------------- lines and totals
  void CARREGA_LISTVIEW_ITENS_PEDIDO_COMPRA() { itens_->carregarLista(); }
  void LIMPA_TEXT_PED_COMPRA_ITENS() { itens_->limparQuadro(); }
  void LIMPA_TEXT_VALORES_PEDIDO();
  void CARREGAR_VALORES_PEDIDO_COMPRA();
  bool SALVAR_PEDIDO_COMPRA_ITEM() { return itens_->salvar(); }
  bool CARREGA_PEDIDO_COMPRA_ITEM_EDITANDO() { return itens_->editar(ID_PEDIDO_COMPRA_ITEM_ATUAL); }
  // The selected line came from a quotation (it is changed there, not here).
  bool CHECAR_REQUISICAO_PED_COMPRA_ITEM() const {
    return itens_->valorSelecionado(QStringLiteral("ID_COTACAO")).toLongLong() > 0;
  }
  void CALCULA_VALOR_SUBTOTAL();

  // ---------------------------------------------------------------- deletes
  void EXCLUIR_PEDIDO_ITEM();
  void CANCELAR_PEDIDO_COMPRA();
  void EXCLUIR_PEDIDO_COMPRA();

  // ---------------------------------------------------------------- state (tests read it)
  qint64 pedidoAtual() const { return ID_PEDIDO_COMPRA_ATUAL; }
  qint64 itemAtual() const { return ID_PEDIDO_COMPRA_ITEM_ATUAL; }
  ord::ControleCadastro& pedidos() const { return *pedidos_; }
  ord::ControleCadastro& itens() const { return *itens_; }

 public Q_SLOTS:
  void Form_Load();
  void opt_Em_Aberto_Click() { CARREGA_LISTVIEW_PEDIDOS_COMPRA(); }
  void opt_impresso_Click() { CARREGA_LISTVIEW_PEDIDOS_COMPRA(); }
  void cmd_atualizar_Click() { CARREGA_LISTVIEW_PEDIDOS_COMPRA(); }
  void lstv_Pedidos_Compra_Click() { pedidos_->listaClick(); }
  void lstv_Pedidos_Compra_KeyUp() { pedidos_->listaTeclaSolta(); }
  void lstv_Pedidos_Compra_DblClick();
  void cmd_NOVO_Ped_Compra_Click() { pedidos_->adicionarClick(); }
  void cmd_SalvarItem_Click();
  void cmd_fechar_pedCompra_Click() { pedidos_->fecharQuadroClick(); }
  void cmd_Add_Obs_Click();
  void cbo_fornecedor_Click(int indice);
  void cbo_OBS_Cadastrada_Click(int indice);
  void cmd_IMPRIMIR_Click();
  void Prin_OF_SemRoteiro_Click();
  void cmd_EXCLUIR_DEF_Click();
  void cmd_EXCLUIR_Click();

  void ListView_Pedido_Compra_Itens_Click() { itens_->listaClick(); }
  void ListView_Pedido_Compra_Itens_DblClick();
  void cmd_NOVO_PedCompra_item_Click();
  void cmd_salvar_Itens_Click();
  void cmd_FecharAdicionaItens_Click() { itens_->fecharQuadroClick(); }
  void cmd_excluir_Itens_Pedido_Click();

 protected:
  void showEvent(QShowEvent* ev) override;
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  // Hooks of the pedidos_ component.
  class GanchosPedidos : public ord::GanchosCadastro {
   public:
    explicit GanchosPedidos(Form_PedidoCompras& tela) : t(tela) {}
    void filtroLista(QString&, ord::Params&) override;
    void aoClicar(qint64) override;
    void aoListar() override;
    void aoSoltarTecla() override;
    bool valoresDoQuadro(ord::Valores&) override;
    qint64 gravarLinha(ord::Banco&, qint64, const ord::Carimbo&) override;
    void aoLimpar() override;
    void aoAdicionar() override;

   private:
    Form_PedidoCompras& t;
  };
  GanchosPedidos ganchosPedidos_{*this};

  // Hooks of the itens_ component.
  class GanchosItens : public ord::GanchosCadastro {
   public:
    explicit GanchosItens(Form_PedidoCompras& tela) : t(tela) {}
    void aoClicar(qint64) override;
    void aoListar() override;
    void aoLimpar() override;
    void aoAdicionar() override;
    void carregarQuadro(const ord::Linha&) override;
    bool valoresDoQuadro(ord::Valores&) override;
    qint64 gravarLinha(ord::Banco&, qint64, const ord::Carimbo&) override;
    void depoisDeSalvar(qint64) override;

   private:
    Form_PedidoCompras& t;
  };
  GanchosItens ganchosItens_{*this};

  void montarPedidos();
  void montarItens();
  void definirPedidoAtual(qint64 id, qint64 fornecedor);
  // The line selected in the list becomes the current line (none when none is selected).
  void seguirLinhaSelecionada();
  // After a delete of the order: the list refilled, no order current, lines and totals empty.
  void depoisDeTirarPedido();

  std::unique_ptr<Ui::Form_PedidoCompras> ui;
  ord::ControleCadastro* pedidos_ = nullptr;
  ord::ControleCadastro* itens_ = nullptr;
  ord::EntradaProduto* produto_ = nullptr;
  bool carregada_ = false;

  qint64 ID_PEDIDO_COMPRA_ATUAL = 0;
  qint64 ID_PEDIDO_COMPRA_ITEM_ATUAL = 0;
  qint64 fornecedorPedido_ = 0;
  // What the frames held at the last save, as the module writes it.
  MDL_COMPRAS::Pedido pedidoQuadro_;
  MDL_COMPRAS::ItemPedido itemQuadro_;  // the supplier of the current order: its new lines' supplier
  ord::EscolhaCombo fornecedor_;  // cbo_fornecedor, the header's supplier
  ord::EscolhaCombo termo_;       // cbo_OBS_Cadastrada
  ord::EscolhaCombo formaPgto_;
  ord::EscolhaCombo centroCusto_;
  ord::EscolhaCombo moeda_;
  ord::EscolhaCombo rastreio_;
};
