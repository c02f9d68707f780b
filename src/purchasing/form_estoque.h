#pragma once
// The stock view: live items with the stock figures kept on the item,
// searched by one of four fields, and for the item picked its balance in
// each warehouse; a balance row set to a counted quantity.
#include <QWidget>

#include <memory>
#include <optional>

#include "screen_kit/controle_cadastro.h"

namespace Ui {
class Form_Estoque;
}

class Form_Estoque : public QWidget, public ord::GanchosCadastro {
  Q_OBJECT

 public:
  explicit Form_Estoque(QWidget* parent = nullptr);
  ~Form_Estoque() override;

  void CARREGA_LISTVIEW_PROD_DEST();
  void CARREGA_LISTVIEW_DEPOSITOS_QTDS();
  void LIMPA_TEXT_MOVIEMNTO_ESTOQUE();
  void CARREGA_MOVIMENTO_ESTOQUE();
  bool SALVA_MOVIMENTO_ESTOQUE();
  QString MOSTRAR_QTDE_REGISTROS();
  void CARREGA_COMBO_CONFORME_SELECAO();

  ord::ControleCadastro& itens() const { return *itens_; }
  ord::ControleCadastro& depositos() const { return *depositos_; }
  qint64 itemEscolhido() const { return itemEscolhido_; }
  qint64 saldoEscolhido() const { return saldo_; }

  // The count box's rule, from the stock's declaration of a count
  // (MDL_ESTOQUE::DOMINIO_CONTAGEM): 0 or more at the stock's decimals, an
  // empty box read as 0, a refusal naming the box.
  static ord::RegraColuna regraContagem();

 public Q_SLOTS:
  void Form_Load();
  void Form_Activate();
  void opcao_Click();
  void opt_Desc_Externa_Click() { opcao_Click(); }
  void opt_Desc_Interna_Click() { opcao_Click(); }
  void opt_codg_Externo_Click() { opcao_Click(); }
  void opt_codg_Interno_Click() { opcao_Click(); }
  void cbo_item_pesquisa_Change(const QString& texto);
  void cbo_item_pesquisa_Click(int indice);
  void cmd_atualizar_Click() { CARREGA_LISTVIEW_PROD_DEST(); }
  void ListV_Estoque_Click();
  void ListV_Estoque_KeyUp() { itens_->listaTeclaSolta(); }
  void ListV_Depositos_Click();
  void ListV_Depositos_DblClick();
  void cmd_Salvar_Mov_estoque_Click();
  void cmd_fechar_Moviemento_Estoque_Click();

 protected:
  void showEvent(QShowEvent* ev) override;

 private:
  // Hooks of itens_ (this class is them).
  void filtroLista(QString&, ord::Params&) override;
  QString ordemLista() override;
  std::optional<qint64> limiteLista() override;
  void aoSoltarTecla() override;
  void aoListar() override;

  // The field the options search and show, and its number for the item loaders.
  QString campo() const;
  int numeroCampo() const;

  std::unique_ptr<Ui::Form_Estoque> ui;
  ord::ControleCadastro* itens_ = nullptr;
  ord::ControleCadastro* depositos_ = nullptr;
  bool carregada_ = false;
  qint64 itemEscolhido_ = 0;
  QString pesquisa_;
  qint64 itemListado_ = 0;
  qint64 saldo_ = 0;
  // The balance the frame was loaded with and the text it showed: the count
  // is written only over that balance, and a text left as shown is that number.
  std::optional<double> carregado_;
  QString textoCarregado_;
};
