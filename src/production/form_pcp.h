#pragma once
// Production planning: the open sales-order items offered for planning (by
// customer or by item, filtered by product), the planning entries waiting
// for a production order, their release back to the offer, and the
// parameter frame that joins ticked entries of one item into a production
// order. Every write is one action of MDL_PCP; the screen tells the result.
#include <QWidget>

#include <memory>
#include <vector>

#include "screen_kit/apoio_telas.h"
#include "screen_kit/controle_cadastro.h"

namespace Ui {
class Form_PCP;
}

class Form_PCP : public QWidget, public ord::GanchosCadastro {
  Q_OBJECT

 public:
  explicit Form_PCP(QWidget* parent = nullptr);
  ~Form_PCP() override;

  void CARREGA_LISTVIEW_ITENS_PEDIDO_VENDA() { oferta_->carregarLista(); }
  void CARREGA_LISTVIEW_PCP() { pcp_->carregarLista(); }
  // Takes the selected offered item into planning; false when nothing was taken.
  bool SALVAR_PCP();
  void AGLUTINAR_ID_PCP_EXCLUIR();
  void EXLUIR_PCP();
  // True when the ticked entries are not all of one item.
  bool VERIFICA_TODOS_ITENS_IGUAIS();
  void LIMPA_TEXT_LANCAR_OP();
  void AGLUTINAR_VALORES_PCP();
  // Writes the order from the frame; false (told) when nothing was written.
  bool SALVAR_ORDEM_PRODUCAO();

  ord::ControleCadastro& oferta() const { return *oferta_; }
  ord::ControleCadastro& pcp() const { return *pcp_; }
  qint64 idOpNova() const { return ID_OP_NOVA; }
  qint64 idRoteiroEscolhido() const { return roteiro_.id(); }

 public Q_SLOTS:
  void Form_Load();
  void cbo_Produto_Click(int indice);
  void cbo_Produto_Change(const QString& texto);
  void opt_Pedido_Click() { CARREGA_LISTVIEW_ITENS_PEDIDO_VENDA(); }
  void opt_NomeItem_Click() { CARREGA_LISTVIEW_ITENS_PEDIDO_VENDA(); }
  void LstV_PCP_DblClick() { SALVAR_PCP(); }
  void LstV_PCP_OP_DblClick();
  void chk_marcar_all_Click();
  void cmd_EXCLUIR_Click();
  void cmd_itens_Click();
  void cmd_CriarOF_Click() { SALVAR_ORDEM_PRODUCAO(); }
  void cmd_FECHAR_Click();
  void cbo_RoteiroPadrao_Click(int indice);
  void cbo_RoteiroPadrao_Change(const QString& texto) {
    if (texto.isEmpty()) roteiro_.limpar();
  }

 protected:
  void showEvent(QShowEvent* ev) override;

 private:
  // Hooks of oferta_ (this class is them).
  void filtroLista(QString&, ord::Params&) override;
  QString ordemLista() override;

  void montarListas();
  void preparando(bool sim);

  std::unique_ptr<Ui::Form_PCP> ui;
  ord::ControleCadastro* oferta_ = nullptr;
  ord::ControleCadastro* pcp_ = nullptr;
  ord::EscolhaCombo roteiro_;
  qint64 ID_ITEM_FILTRO_PCP = 0;
  qint64 ID_PCP_NOVO = 0;
  qint64 ID_ITEM_OP = 0;
  qint64 ID_OP_NOVA = 0;
  double QTDE_TOTAL_PCP = 0;
  QString IDs_Ped_Venda_Item;
  std::vector<qint64> LISTA_ID_PCP_OP;
  std::vector<qint64> LISTA_ID_PCP_EXCLUIR;
  bool carregada_ = false;
};
