#pragma once
// The NF-e header templates of the logged-in company: named sets of header
// defaults (series, operation, destination, emission, purpose, final
// consumer, nature of operation, payment terms, means and type, freight,
// volume kind and brand) and a default CFOP for the items. The invoice screen
// makes a new invoice from one. One template of the whole installation may be
// the default; templates are never deleted.
#include <memory>

#include "screen_kit/apoio_telas.h"
#include "screen_kit/tela_cadastro.h"

namespace Ui {
class Form_ParametrizaNFe;
}

class Form_ParametrizaNFe : public ord::TelaCadastro {
  Q_OBJECT

 public:
  void Form_Load() { formLoad(); }
  explicit Form_ParametrizaNFe(QWidget* parent = nullptr);
  ~Form_ParametrizaNFe() override;

  void LIMPA_TEXT_PARAMETROS() { limparQuadro(); }
  void CARREGA_LISTVIEW_MODELOS() { carregarLista(); }
  // As the double-click and the save button run them.
  void CARREGA_NOTA_FISCAL_SAIDA_MODELO_EDITANDO() { listaDblClick(); }
  void SALVAR_NOTA_FISCAL_SAIDA_MODELO() { salvarClick(); }
  // The default flag leaves every other template, in the save's transaction.
  static void DEFINIR_MODELO_NAO_PADRAO(ord::Banco& b, qint64 id);
  // The payment terms and the default CFOP picked in their boxes.
  qint64 ID_Forma_Pgto() const { return formaPgto_.id(); }
  qint64 ID_CFOP_Padrao() const { return cfop_.id(); }

 public Q_SLOTS:
  void cmd_NovoRegistro_Click() { adicionarClick(); }
  void cmd_Salvar_Click() { SALVAR_NOTA_FISCAL_SAIDA_MODELO(); }
  void cmd_FECHAR_Click() { fecharQuadroClick(); }
  void LstV_ParametroNFe_DblClick() { CARREGA_NOTA_FISCAL_SAIDA_MODELO_EDITANDO(); }
  void cbo_FormaPgto_Click(int indice);
  void cbo_FormaPgto_Change(const QString& texto);
  void cbo_CFOP_Item_Click(int indice);
  void cbo_CFOP_Item_Change(const QString& texto);

 private:
  void aoCarregar() override;
  void aoLimpar() override;
  void carregarQuadro(const ord::Linha&) override;
  bool valoresDoQuadro(ord::Valores&) override;
  void gravarJunto(ord::Banco&, qint64) override;

  std::unique_ptr<Ui::Form_ParametrizaNFe> ui;
  bool padrao_ = false;  // the "default template" tick, as read for the save
  ord::EscolhaCombo formaPgto_;
  ord::EscolhaCombo cfop_;
};
