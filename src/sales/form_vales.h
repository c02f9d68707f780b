#pragma once
// Delivery vouchers of the logged-in company: the list by date and customer,
// the voucher frame (customer, number, date, freight, payment term, notes,
// total) and its lines (product with its unit, plate, quantity, unit price,
// subtotal), the receivables of one voucher or of every listed one, and the
// voucher's print. Two register components on one screen, the lines with the
// voucher as their parent; the total, the number taken from the key, the
// titles and their cancellation are MDL_VALES rules run inside the save's or
// the delete's transaction.
//
// The current voucher is the one open in the voucher frame or, with the
// frame closed, the one selected in the list (a reloaded list selects it
// again when it still lists it): "GERAR TITULOS", "IMPRIMIR" and "EXCLUIR"
// act on it, and do nothing without one.
#include <QWidget>

#include <memory>

#include "sales/mdl_vales.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/controle_cadastro.h"
#include "screen_kit/entrada_produto.h"

namespace Ui {
class Form_VALES;
}

class Form_VALES : public QWidget {
  Q_OBJECT

 public:
  explicit Form_VALES(QWidget* parent = nullptr);
  ~Form_VALES() override;

  // ---------------------------------------------------------------- procedures

  void LIMPA_TEXT();        // the voucher frame's boxes and its customer, term and mark
  void LIMPA_TEXT_ITENS();  // the line frame's boxes, product and unit
  bool SALVAR_VALE() { return vales_->salvar(); }
  bool SALVAR_VALE_ITEM() { return itens_->salvar(); }
  bool CARREGA_VALE_EDITANDO() { return vales_->carregarEditando(); }
  bool CARREGA_VALE_ITEM_EDITANDO() { return itens_->carregarEditando(); }
  void CARREGA_LISTVIEW_VALES();
  void CARREGA_LISTVIEW_VALES_ITENS() { itens_->carregarLista(); }
  // Deletes the voucher selected in the list (its live titles cancelled in
  // the same transaction), or the line selected in the line list; no question.
  bool EXCLUIR_VALE() { return vales_->excluir(vales_->idSelecionado()); }
  bool EXCLUIR_VALE_ITEM() { return itens_->excluir(itens_->idSelecionado()); }
  // Recomputes and stores the total of the voucher open in the frame; answers it.
  double CALCULA_TOTAL_VALE();
  void CALCULA_SUB_TOTAL_FRETE();
  // Writes the voucher's titles; true when they were written. Refusals and
  // failures are told here; an amount of 0,00 tells nothing.
  bool GERAR_CONTAS_RECEBER(qint64 idVale);
  // Every listed voucher without titles; true when one at least got them.
  bool GERAR_CONTAS_TODOS_ITENS_LISTA();
  bool VERIFICAR_SE_CONTA_ESTA_GERADA_PELO_ID_VALE(qint64 idVale);
  void BLOQUEAR_EDICAO_SE_GERADO_CONTAS_RECEBER();
  // The participant search's hand-back: the voucher's customer, or the list's filter.
  void RECEBE_ID_BUSCA_VALES(qint64 idEntidade);
  void RECEBE_ID_PESQUISA_VALES(qint64 idEntidade);

  // ---------------------------------------------------------------- state

  qint64 valeAtual() const;
  qint64 clienteDoVale() const { return idCliente_; }
  qint64 clienteDoFiltro() const { return idClienteFiltro_; }
  ord::ControleCadastro& vales() const { return *vales_; }
  ord::ControleCadastro& itens() const { return *itens_; }

 public Q_SLOTS:
  void Form_Load();
  void cmd_atualizar_Click() { CARREGA_LISTVIEW_VALES(); }
  void txt_Pesquisa_Entidade_Change(const QString& texto);
  void cmd_Busca_Entidade_pesquisa_Click();
  void lstV_Vales_Click() { vales_->listaClick(); }
  void lstV_Vales_KeyUp() { lstV_Vales_Click(); }
  void lstV_Vales_DblClick();
  void lstV_ValesItens_Click() { itens_->listaClick(); }
  void lstV_ValesItens_DblClick() { itens_->listaDblClick(); }
  void cmd_Add_Click();
  void cmd_Salvar_Click();
  void cmd_FECHAR_Click();
  void cmd_Busca_entidade_Click();
  void cmd_EXCLUIR_Click();
  void cmd_AdicionarItens_Click();
  void cmd_SalvarItem_Click();
  void cmd_fecharItem_Click();
  void cmd_ExcluirItem_Click();
  void cmd_BAIXAR_Click();
  void cmd_Gerar_Contas_Todos_Litsa_Click();
  void cmd_IMPRIMIR_Click();
  void cbo_FormaPagamento_Click(int indice);
  // The product part connects these boxes itself.
  void cbo_Produto_Click(int indice);
  void cbo_Unidade_Click(int indice) { produto_->unidadeClick(indice); }
  void cbo_Unidade_Change(const QString& texto) { produto_->unidadeChange(texto); }
  void txt_Quantidade_LostFocus() { CALCULA_SUB_TOTAL_FRETE(); }
  void txt_ValorUnitario_LostFocus() { CALCULA_SUB_TOTAL_FRETE(); }

 protected:
  void showEvent(QShowEvent* ev) override;
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  // Hooks of the vales_ component.
  class GanchosVales : public ord::GanchosCadastro {
   public:
    explicit GanchosVales(Form_VALES& tela) : t(tela) {}
    void filtroLista(QString&, ord::Params&) override;
    void aoLimpar() override;
    void carregarQuadro(const ord::Linha&) override;
    void aoAdicionar() override;
    void aoClicar(qint64) override;
    bool valoresDoQuadro(ord::Valores&) override;
    qint64 gravarLinha(ord::Banco&, qint64, const ord::Carimbo&) override;
    std::optional<ord::MensagemTela> recusaExclusao(ord::Banco&, qint64) override;
    void excluirJunto(ord::Banco&, qint64) override;

   private:
    Form_VALES& t;
  };
  GanchosVales ganchosVales_{*this};

  // Hooks of the itens_ component.
  class GanchosItens : public ord::GanchosCadastro {
   public:
    explicit GanchosItens(Form_VALES& tela) : t(tela) {}
    void aoLimpar() override;
    bool valoresDoQuadro(ord::Valores&) override;
    qint64 gravarLinha(ord::Banco&, qint64, const ord::Carimbo&) override;
    void depoisDeSalvar(qint64) override;
    std::optional<ord::MensagemTela> recusaExclusao(ord::Banco&, qint64) override;
    void excluirJunto(ord::Banco&, qint64) override;

   private:
    Form_VALES& t;
  };
  GanchosItens ganchosItens_{*this};

  void montarVales();
  void montarItens();
  void mostrarTotal();
  // "GERAR TITULOS" follows the current voucher: disabled once its titles exist.
  void atualizarBaixar();
  void travarEdicao(bool travar);
  void travarListaVales();

  std::unique_ptr<Ui::Form_VALES> ui;
  ord::ControleCadastro* vales_ = nullptr;
  ord::ControleCadastro* itens_ = nullptr;
  bool carregada_ = false;
  qint64 idCliente_ = 0;        // the voucher's customer, chosen through the search
  qint64 idClienteFiltro_ = 0;  // the list's customer; 0 lists every customer
  bool creceberGerado_ = false;
  // What the frames' boxes held when their save began, for the module's writers.
  MDL_VALES::Cabecalho valeQuadro_;
  MDL_VALES::Item linhaQuadro_;  // the mark of the voucher last loaded into the frame
  ord::EscolhaCombo formaPgto_;
  ord::EntradaProduto* produto_ = nullptr;  // the line's product and unit
};
