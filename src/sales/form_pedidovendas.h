#pragma once
// The sales orders of the current company: the list page (orders by date and
// client, the items of the order clicked), the order page (header and its
// items) with the item frame, the price-list picker, deletion and the manual
// write-off. A document screen: the header and the items are register
// components, the items under the order and numbered NUM_ITEM within it; the
// order's totals are recomputed inside each item save and delete.
// The orders' list, the lower item list and the picker are register
// components without a frame, lists to choose from.
#include <QDate>
#include <QWidget>

#include <functional>
#include <memory>

#include "sales/mdl_pedido_venda.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/controle_cadastro.h"
#include "screen_kit/entrada_produto.h"

namespace Ui {
class Form_PedidoVendas;
}

class QComboBox;

class Form_PedidoVendas : public QWidget {
  Q_OBJECT

 public:
  explicit Form_PedidoVendas(QWidget* parent = nullptr);
  ~Form_PedidoVendas() override;

  // The workstation's date the default date range starts from (tests set it).
  void definirRelogio(std::function<QDate()> hoje) { hoje_ = std::move(hoje); }

  // ---------------------------------------------------------------- header
  void LIMPA_TEXT_PEDIDO();
  bool SALVAR_PEDIDO_VENDA() { return pedidos_->salvar(); }
  // Loads the header of the order open on the order page, without emptying
  // it first (after an item save it refreshes the totals and the last change).
  void CARREGA_PEDIDO_VENDA_EDITANTO();
  void RECEBE_ID_BUSCA_Ped_Venda(qint64 idEntidade);
  void CARREGA_DADOS_FORMA_PGTO(qint64 idEntidade);

  // ---------------------------------------------------------------- items
  void LIMPA_TEXT_PEDIDO_ITEM() { itens_->limparQuadro(); }
  bool SALVAR_PEDIDO_VENDA_ITEM() { return itens_->salvar(); }
  bool CARREGA_PEDIDO_VENDA_ITEM_EDITANDO() { return itens_->carregarEditando(); }
  void CALCULA_SUBTOTAL_ITEM();
  qint64 GERAR_PROXIMO_NUM_ITEM(qint64 idPedidoVenda);
  // The product, its unit and its NCM: the product part.
  void CARREGA_DADOS_PRODUTO() { produto_->CARREGA_DADOS_PRODUTO(); }
  void CARREGA_UNIDADE_MEDIDA_PRODUTO() { produto_->CARREGA_UNIDADE_MEDIDA_PRODUTO(); }
  void LIMPA_DADOS_PRODUTO() { produto_->LIMPA_DADOS_PRODUTO(); }

  // ---------------------------------------------------------------- lists
  void CARREGA_LISTVIEW_PEDIDOS();
  void CARREGA_LISTVIEW_ITENS_PEDIDO_VENDA_TELA_INICAL() { itensPedido_->definirPai(idPedidoAtual_); }
  void CARREGA_LISTVIEW_PEDIDOS_ITEM() { itens_->carregarLista(); }
  void IMPUT_DATA();
  void RECEBE_ID_BUSCA_Ped_Venda_Pesquisa(qint64 idEntidade);
  void CARREGA_LISTVIEW_PRODUTOS_LISTA_PRECO() { precos_->carregarLista(); }

  // ---------------------------------------------------------------- delete and write-off
  // The order, respectively the item, selected in its list.
  bool EXCLUIR_PEDIDO_VENDA() { return pedidos_->excluir(pedidos_->idSelecionado()); }
  bool EXCLUIR_PEDIDO_VENDA_ITEM() { return itens_->excluir(itens_->idSelecionado()); }
  bool BAIXA_ITEM_PEDIDO_MANUALMENTE();

  // The components (tests drive them).
  ord::ControleCadastro& pedidos() const { return *pedidos_; }
  ord::ControleCadastro& itens() const { return *itens_; }
  ord::ControleCadastro& itensPedido() const { return *itensPedido_; }
  ord::ControleCadastro& precos() const { return *precos_; }
  qint64 clientePedido() const { return idClientePedido_; }

 public Q_SLOTS:
  void Form_Load();
  void cmd_NovoRegistro_Click() { pedidos_->adicionarClick(); }
  void cmd_SalvarPedidoVendas_Click() { pedidos_->salvarClick(); }
  void cmd_fechar_registro_Click();
  void cmd_Busca_entidade_Click();
  void cbo_FormaPagamento_Click(int indice);
  void cbo_FormaPagamento_Change(const QString& texto);
  void cbo_Entidade_Transp_Click(int indice);
  void cbo_Entidade_Transp_Change(const QString& texto);

  void cmd_AdicionarItens_Click();
  void cmd_SalvarItem_Click();
  void cmd_FecharAdicionarItem_Click();
  // The product part connects these boxes itself.
  void cbo_NCM_LostFocus() { produto_->ncmLostFocus(); }
  void cbo_Produtos_Click(int indice);
  void cbo_Produtos_Codigo_Click(int indice);
  void cbo_Produtos_Change() { produto_->produtoChange(); }
  void cbo_Unidade_Click(int indice) { produto_->unidadeClick(indice); }
  void cbo_Unidade_Change(const QString& texto) { produto_->unidadeChange(texto); }
  void cbo_Representante_Click(int indice);
  void cbo_Representante_Change(const QString& texto);
  void cbo_tracker_id_Click(int indice);
  void cbo_tracker_id_Change(const QString& texto);

  void cmd_AtualizaList_Click() { CARREGA_LISTVIEW_PEDIDOS(); }
  void cmd_PesquisaCliente_Click();
  void cbo_SelecionaCliente_Change(const QString& texto);
  void ListV_Pedido_Click() { pedidos_->listaClick(); }
  void ListV_Pedido_KeyUp() { ListV_Pedido_Click(); }
  void ListV_Pedido_DblClick();
  void ListV_PedidoItens_DblClick();
  void LstV_PedidoVendasItens_Click() { itens_->listaClick(); }
  void LstV_PedidoVendasItens_DblClick() { itens_->listaDblClick(); }
  void LstV_PedidoVendasItens_KeyUp() { itens_->listaTeclaSolta(); }

  void cmd_Excluir_Pedido_Click();
  void cmd_excluir_pedido_item_Click();
  void cmd_baixa_manual_Click();
  void cmd_abrir_lista_precos_Click();
  void cmd_FECHAR_lista_precos_Click();

 protected:
  void showEvent(QShowEvent* ev) override;
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  // Hooks of the orders and the order page.
  class GanchosPedidos : public ord::GanchosCadastro {
   public:
    explicit GanchosPedidos(Form_PedidoVendas& tela) : t(tela) {}
    void filtroLista(QString&, ord::Params&) override;
    void aoClicar(qint64) override;
    void aoLimpar() override;
    void aoAdicionar() override;
    void carregarQuadro(const ord::Linha&) override;
    bool valoresDoQuadro(ord::Valores&) override;
    qint64 gravarLinha(ord::Banco&, qint64, const ord::Carimbo&) override;
    void depoisDeSalvar(qint64) override;
    std::optional<ord::MensagemTela> recusaExclusao(ord::Banco&, qint64) override;
    bool confirmarExclusao(qint64, const ord::LinhaLista&) override;
    void excluirJunto(ord::Banco&, qint64) override;

   private:
    Form_PedidoVendas& t;
  };
  GanchosPedidos ganchosPedidos_{*this};

  // Hooks of the items of the order page and the item frame.
  class GanchosItens : public ord::GanchosCadastro {
   public:
    explicit GanchosItens(Form_PedidoVendas& tela) : t(tela) {}
    void aoLimpar() override;
    void aoSoltarTecla() override;
    void carregarQuadro(const ord::Linha&) override;
    bool valoresDoQuadro(ord::Valores&) override;
    qint64 gravarLinha(ord::Banco&, qint64, const ord::Carimbo&) override;
    void excluirJunto(ord::Banco&, qint64) override;
    void depoisDeSalvar(qint64) override;
    void depoisDeExcluir(qint64) override;
    std::optional<ord::MensagemTela> recusaExclusao(ord::Banco&, qint64) override;
    bool confirmarExclusao(qint64, const ord::LinhaLista&) override;

   private:
    Form_PedidoVendas& t;
  };
  GanchosItens ganchosItens_{*this};

  // Hooks of the price-list picker.
  class GanchosPrecos : public ord::GanchosCadastro {
   public:
    void filtroLista(QString&, ord::Params&) override;
  };
  GanchosPrecos ganchosPrecos_;

  void montarCabecalho();
  void montarItens();
  void montarListas();
  void carregarCabecalho(const ord::Linha& l);
  bool valoresCabecalho(ord::Valores& v);
  void carregarItem(const ord::Linha& l);
  bool valoresItem(ord::Valores& v);
  void mostrarCliente(qint64 idEntidade, QWidget* caixa);
  void limparValoresCabecalho();
  void escolherTexto(QComboBox* cbo, ord::EscolhaCombo& escolha, qint64 id, const QString& texto);

  std::unique_ptr<Ui::Form_PedidoVendas> ui;
  ord::ControleCadastro* pedidos_ = nullptr;      // the orders and the order page
  ord::ControleCadastro* itens_ = nullptr;        // the items of the order page and the item frame
  ord::ControleCadastro* itensPedido_ = nullptr;  // the items of the order clicked, on the list page
  ord::ControleCadastro* precos_ = nullptr;       // the price-list picker
  ord::EntradaProduto* produto_ = nullptr;        // product, unit and NCM of the item frame
  std::function<QDate()> hoje_ = [] { return QDate::currentDate(); };
  bool carregada_ = false;

  qint64 idPedidoAtual_ = 0;     // the order last clicked in the order list
  qint64 idClientePedido_ = 0;   // the client of the order page
  qint64 idClienteFiltro_ = 0;   // the client filter of the order list (0: all)
  ord::EscolhaCombo formaPgto_;  // cbo_FormaPagamento
  ord::EscolhaCombo transportadora_;
  ord::EscolhaCombo representante_;
  ord::EscolhaCombo rastreio_;
  // What the frames' boxes held when their save began, for the module's writers.
  MDL_PEDIDO_VENDA::Cabecalho cabecalhoQuadro_;
  MDL_PEDIDO_VENDA::Item itemQuadro_;
  // The delivered quantity as the item frame loaded it: the save writes the
  // box only when the user changed it, so what invoicing moved meanwhile stays.
  QString entregueCarregado_;
};
