#pragma once
// The goods receipt: the company's received supplier invoices by issue date
// (searched by supplier name or CNPJ, narrowed by supplier), the invoice
// header typed from the supplier's paper, its items with the stock they put
// into the warehouses, and its totals. Two register components on one
// screen, the items with the invoice as their parent; the item amounts, the
// stock postings, the totals and the deletes are MDL_RECEBIMENTO rules run
// inside the save's or the delete's transaction.
#include <QWidget>

#include <memory>
#include <optional>
#include <utility>

#include "purchasing/mdl_recebimento.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/controle_cadastro.h"
#include "screen_kit/entrada_produto.h"

namespace Ui {
class Form_RecebimentoMaterial;
}

class Form_RecebimentoMaterial : public QWidget {
  Q_OBJECT

 public:
  explicit Form_RecebimentoMaterial(QWidget* parent = nullptr);
  ~Form_RecebimentoMaterial() override;

  // ---------------------------------------------------------------- procedures

  void LIMPA_TEXT_RECEBIMENTO_NFE() { notas_->limparQuadro(); }
  void LIMPA_TEXT_RECEBIMENTO_NFE_ITEM() { itens_->limparQuadro(); }
  bool SALVAR_RECEBIMENTO_NOTA() { return notas_->salvar(); }
  bool SALVAR_RECEBIMENTO_NOTA_ITEM() { return itens_->salvar(); }
  bool CARREGA_NOTA_FISCAL_ENTRADA_EDITANDO();
  bool CARREGA_NOTA_FISCAL_ENTRADA_EDITANDO_ITEM() { return itens_->carregarEditando(); }
  void CARREGA_LISTVIEW_NOTA_FISCAL_ENTRADA();
  void CARREGA_LISTVIEW_NOTA_FISCAL_ENTRADA_ITEM() { itens_->carregarLista(); }
  // Recomputes and stores the totals of the invoice shown, in a transaction of its own.
  bool CALCULA_VALOR_TOTAL_NOTA_FISCAL_ENTRADA();
  void CALCULA_VALOR_SUBTOTAL_ITEM();
  void IMPUT_DATA();
  bool VERIFICA_NF_ENTRADA_IGUAL(qint64 numero, qint64 idFornecedor);
  void RECEBE_ID_BUSCA(qint64 idEntidade);
  void RECEBE_ID_PESQUISA_ITEM(qint64 idItem) { produto_->recebePesquisa(idItem); }
  void CARREGA_DADOS_PRODUTO() { produto_->CARREGA_DADOS_PRODUTO(); }
  void LIMPA_DADOS_PRODUTO() { produto_->LIMPA_DADOS_PRODUTO(); }
  // The invoice's payables: regenerated from the stored header, listed by due date, one edited.
  void GERAR_CONTAS_PAGAR();
  void CARREGA_LISTVIEW_FATURAS_FINANCEIRO() { titulos_->carregarLista(); }
  void LIMPA_TEXT_DADOS_MOVIMENTO() { titulos_->limparQuadro(); }
  // The title the frame was opened on, into the two boxes.
  void CARREGA_DADOS_MOVIMENTO(const ord::Linha& l);
  bool SALVAR_DADOS_MOVIMENTO() { return titulos_->salvar(); }
  // The open lines of an order into the invoice shown, all of them or those the clerk accepts.
  void IMPORTAR_ITENS_DO_PEDIDO_DE_COMPRA(qint64 idPedidoCompra, bool todos);
  void CARREGA_COMBO_PEDIDOS();

  // ---------------------------------------------------------------- state

  qint64 notaAtual() const { return idNfEntradaAtual_; }
  bool alterando() const { return alterando_; }
  qint64 fornecedor() const { return idFornecedor_; }
  ord::ControleCadastro& notas() const { return *notas_; }
  ord::ControleCadastro& itens() const { return *itens_; }
  ord::ControleCadastro& titulos() const { return *titulos_; }
  qint64 pedidoCompra() const { return idPedidoCompra_; }

 public Q_SLOTS:
  void Form_Load();
  void Form_Activate();
  void cmd_NovoRegistro_Click();
  void cmd_fechar_registro_Click();
  void cmd_SalvarNFRecebimento_Click();
  void cmd_SalvarNFRecebimento_1_Click() { cmd_SalvarNFRecebimento_Click(); }
  void cmd_Busca_entidade_Click();
  void cmd_ExcluirNFe_Click();
  void cmd_atualizar_Click() { CARREGA_LISTVIEW_NOTA_FISCAL_ENTRADA(); }
  void txt_pesquisa_Change(const QString& texto);
  void lstv_NFeRecebimento_Click();
  void lstv_NFeRecebimento_DblClick();
  void cbo_Entidade_Busca_Click(int indice);
  void cbo_Entidade_Busca_Change(const QString& texto);
  void cbo_fornecedor_Change(const QString& texto);
  void cmd_AdicionarItemManual_Click();
  void cmd_SalvarItem_Click();
  void cmd_fechar_item_Click();
  void cmd_excluir_item_Click();
  void Lstv_Produtos_NFe_DblClick();
  void cmd_gerar_financeiro_Click();
  void lstv_Financeiro_DblClick() { titulos_->listaDblClick(); }
  void lstv_Financeiro_KeyUp() { titulos_->listaTeclaSolta(); }
  void cmd_AlteracaoTitulo_Click();
  void cbo_PedidoCompra_Change(const QString& texto);
  void cbo_PedidoCompra_Click(int indice);
  void cmd_ConfirmaPedidoCompra_Click();

 protected:
  void showEvent(QShowEvent* ev) override;
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  // Hooks of the itens_ component.
  class GanchosItens : public ord::GanchosCadastro {
   public:
    explicit GanchosItens(Form_RecebimentoMaterial& tela) : receb(tela) {}
    void aoLimpar() override;
    void carregarQuadro(const ord::Linha&) override;
    bool valoresDoQuadro(ord::Valores&) override;
    qint64 gravarLinha(ord::Banco&, qint64, const ord::Carimbo&) override;
    void depoisDeSalvar(qint64) override;

   private:
    Form_RecebimentoMaterial& receb;
  };
  GanchosItens ganchosItens_{*this};

  // Hooks of the titulos_ component.
  class GanchosTitulos : public ord::GanchosCadastro {
   public:
    explicit GanchosTitulos(Form_RecebimentoMaterial& tela) : t(tela) {}
    void aoSoltarTecla() override;
    void carregarQuadro(const ord::Linha&) override;
    bool valoresDoQuadro(ord::Valores&) override;
    void antesDeGravar(ord::Banco&) override;

   private:
    Form_RecebimentoMaterial& t;
  };
  GanchosTitulos ganchosTitulos_{*this};

  // Hooks of the notas_ component.
  class GanchosNotas : public ord::GanchosCadastro {
   public:
    explicit GanchosNotas(Form_RecebimentoMaterial& tela) : t(tela) {}
    void filtroLista(QString&, ord::Params&) override;
    void aoLimpar() override;
    void carregarQuadro(const ord::Linha&) override;
    void antesDeGravar(ord::Banco&) override;
    bool valoresDoQuadro(ord::Valores&) override;
    void gravarJunto(ord::Banco&, qint64) override;

   private:
    Form_RecebimentoMaterial& t;
  };
  GanchosNotas ganchosNotas_{*this};

  void montarNotas();
  void montarItens();
  void ligarItens();
  void montarTitulos();
  void ligarPedidos();
  void cfopPadraoNoItem();
  // Freight and insurance as the header boxes hold them now (an empty box 0);
  // a box that holds no number is refused, naming it, and nothing comes back.
  std::optional<std::pair<double, double>> freteESeguro();
  // Told after an item change: the payables generated before no longer add up to the total.
  void avisarTitulosDesatualizados();
  // How many of the invoice's items moved no stock (no warehouse), when any did.
  void avisarItensSemDeposito();
  void mostrarLista();
  void mostrarEdicao();

  std::unique_ptr<Ui::Form_RecebimentoMaterial> ui;
  ord::ControleCadastro* notas_ = nullptr;
  ord::ControleCadastro* itens_ = nullptr;
  ord::ControleCadastro* titulos_ = nullptr;
  ord::EntradaProduto* produto_ = nullptr;
  bool carregada_ = false;
  qint64 idNfEntradaAtual_ = 0;
  bool alterando_ = false;
  qint64 idFornecedor_ = 0;
  qint64 idPedidoCompra_ = 0;
  std::pair<double, double> freteSeguro_;  // freight and insurance checked before a save, written by it
  MDL_RECEBIMENTO::Item itemQuadro_;       // the item frame's boxes, read before its save
  MDL_RECEBIMENTO::AlteracaoTitulo alteracaoTitulo_;  // the edit checked, written by the save
  qint64 idEntidadeBusca_ = 0;
  QString pesquisa_;
  ord::EscolhaCombo transportadora_, formaPgto_, cfopPadrao_, tipoDocumento_;
  ord::EscolhaCombo ccusto_, deposito_;
};
