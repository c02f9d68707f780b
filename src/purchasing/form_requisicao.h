#pragma once
// Purchase requisitions of the logged-in company: one item, a quantity and
// the date it is needed by. The list shows one state at a time (waiting,
// sent to quotation, cancelled) within a range of requisition dates; the
// waiting ones carry tick boxes, and the ticked ones are sent to quotation or
// cancelled together. The clicked row is the current requisition: the one the
// edit frame opens, "EXCLUIR" deletes and the pending test looks at before a
// send or a cancel. It stays current across reloads until another row is
// clicked or "ADICIONAR" begins a new one.
//
// The list and the edit frame are one register component over
// COMPRAS_REQUISICAO; the item comes through the product part (its external
// description and its unit). The state changes are MDL_COMPRAS rules: each
// action one transaction whose updates skip rows another workstation has
// acted on since the list was read.
#include <QWidget>

#include <memory>
#include <vector>

#include "purchasing/mdl_compras.h"
#include "screen_kit/controle_cadastro.h"
#include "screen_kit/entrada_produto.h"

namespace Ui {
class form_Requisicao;
}

class form_Requisicao : public QWidget {
  Q_OBJECT

 public:
  explicit form_Requisicao(QWidget* parent = nullptr);
  ~form_Requisicao() override;

  // ---------------------------------------------------------------- procedures

  void LIMPA_TEXT() { requisicoes_->limparQuadro(); }
  bool SALVAR_REQUISICAO() { return requisicoes_->salvar(); }
  // The number a new requisition will probably get (0 when it cannot be read: told).
  double Numero_Requisicao();
  bool CARREGA_REQUSISICAO_EDITANDO() { return requisicoes_->editar(ID_REQUISICAO_ATUAL); }
  void CARREGA_LISTVIEW_REQUSICOES();
  void EXCLUIR_REQUISICAO();
  // Whether the requisition has already been sent or cancelled; nothing when
  // it cannot be read (the failure is told).
  std::optional<bool> VERIFICAR_REQUISICAO_PENDENDTE(qint64 idRequisicao);
  void AGLUTINAR_IDs_REQUISICOES();
  void APROVAR_REQUISICAO();
  void CANCELAR_REQUISICAO();
  void LIMPAR_REQUISICOES_SELECIONADA();
  void IMPUT_DATA();

  // ---------------------------------------------------------------- state

  qint64 requisicaoAtual() const { return ID_REQUISICAO_ATUAL; }
  qint64 itemAtual() const { return produto_->produto().id(); }
  const std::vector<qint64>& idsColetados() const { return Index_IDs; }
  ord::ControleCadastro& requisicoes() const { return *requisicoes_; }

 public Q_SLOTS:
  void Form_Load();
  void cmd_AdicionarItens_Click() { requisicoes_->adicionarClick(); }
  void ListV_ItensRequisicao_Click() { requisicoes_->listaClick(); }
  void ListV_ItensRequisicao_DblClick();
  void cmd_SalvarItem_Click();
  void cmd_Voltar_Click() { requisicoes_->fecharQuadroClick(); }
  void cmd_atualizar_Click() { CARREGA_LISTVIEW_REQUSICOES(); }
  void opt_pendente_Click() { CARREGA_LISTVIEW_REQUSICOES(); }
  void opt_aprovadas_Click();
  void opt_canceladas_Click();
  void cmd_aprovar_Req_Click();
  void cmd_cancelar_req_Click();
  void cmd_excluir_req_Click();

 protected:
  void showEvent(QShowEvent* ev) override;

 private:
  // Hooks of the requisicoes_ component.
  class GanchosRequisicoes : public ord::GanchosCadastro {
   public:
    explicit GanchosRequisicoes(form_Requisicao& tela) : t(tela) {}
    void filtroLista(QString&, ord::Params&) override;
    QString ordemLista() override;
    void aoClicar(qint64) override;
    void aoLimpar() override;
    void aoAdicionar() override;
    bool valoresDoQuadro(ord::Valores&) override;
    qint64 gravarLinha(ord::Banco&, qint64, const ord::Carimbo&) override;

   private:
    form_Requisicao& t;
  };
  GanchosRequisicoes ganchosRequisicoes_{*this};

  enum class Acao { Enviar, Cancelar };
  void montarRequisicoes();
  // "Enviar para Cotação" and "X": the same steps with their own texts and writes.
  void agirSobreMarcadas(Acao acao);
  // Tells how many ticked rows another workstation had acted on first.
  static void avisarPuladas(int puladas);

  std::unique_ptr<Ui::form_Requisicao> ui;
  ord::ControleCadastro* requisicoes_ = nullptr;
  ord::EntradaProduto* produto_ = nullptr;  // the item and its unit
  bool carregada_ = false;
  qint64 ID_REQUISICAO_ATUAL = 0;
  MDL_COMPRAS::Requisicao requisicaoQuadro_;  // the frame at the last save, as the module writes it
  std::vector<qint64> Index_IDs;  // the ticked rows, in list order
};
