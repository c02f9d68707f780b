#pragma once
// The price-formation screen, marked as still in development: the registered
// items with a search by internal code or description and a count box; a
// double-click opens the item's prices frame and its calculator panel, which
// hold nothing yet (no prices are listed, nothing is computed, nothing saved).
#include <QWidget>

#include <memory>

namespace Ui {
class Form_Formacao_Preco;
}

class Form_Formacao_Preco : public QWidget {
  Q_OBJECT

 public:
  explicit Form_Formacao_Preco(QWidget* parent = nullptr);
  ~Form_Formacao_Preco() override;

  // The live items: the first n by internal code (n of the count box when it
  // holds a whole number of at least 1, all of them otherwise), or those whose
  // code or description begins with the search text, letter case and accents aside.
  void CARREGA_LISTVIEW_ITENS();
  // How many live items there are; 0 when it cannot be read.
  double MOSTRAR_QTDE_REGISTROS();
  // The calculator's entries (cost, weights, freights, rates, markup,
  // commission), read the Brazilian way, a box that holds no number passed
  // over. The sale price is not computed from them yet: it shows, stores and
  // changes nothing, and no button calls it.
  void CALCULAR_VALOR_PRODUTO();
  qint64 itemAtual() const { return ID_Item_Atual_; }

 public Q_SLOTS:
  void Form_Load();
  void txt_PesquisaItem_Change(const QString& texto);
  void opt_CodigoProduto_Click() { CARREGA_LISTVIEW_ITENS(); }
  void opt_DescricaoInterna_Click() { CARREGA_LISTVIEW_ITENS(); }
  void cmd_atualizar_Click() { CARREGA_LISTVIEW_ITENS(); }
  void lstv_Item_Click();
  void lstv_Item_DblClick();
  void cmd_Novo_Preco_Item_Click();
  void cmd_Fechar_Precos_Click();
  void cmd_FECHAR_Click();

 protected:
  void showEvent(QShowEvent* ev) override;
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  std::unique_ptr<Ui::Form_Formacao_Preco> ui;
  qint64 ID_Item_Atual_ = 0;
  QString Texto_Pesquisa_;
  bool carregada_ = false;
};
