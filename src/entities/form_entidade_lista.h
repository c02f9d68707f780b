#pragma once
// The list of participants on the participant screen: the search by prefix
// of a name or CNPJ, the count boxes, the list state and the bar under it
// (new, delete, refresh). It makes the participant register component.
#include "entities/form_entidade_quadro.h"

class ListaEntidades : public ord::ParteDe<QuadroEntidade>, public ord::GanchosCadastro {
 public:
  ListaEntidades(QuadroEntidade& quadro, const ControlesListaEntidades& controles);
  void iniciar();

  // The search text in force for the participant list.
  QString Pesquisa_Entidae;

  void CARREGA_LISTVIEW_ENTIDADES() { entidades_->carregarLista(); }
  QString MOSTRAR_QTDE_REGISTROS();
  // On opening and each activation of the screen: the total and
  // "Registros a Exibir:" set again, at most 30.
  void Form_Activate();
  void LIMPA_LISTVIEW_ENTIDADE() { Q_EMIT quadro_.listasLimpas(); }
  void EXCLUIR_ENTIDADE() { entidades_->excluirClick(); }
  // On closing: the next opening lists without a filter.
  void Form_Unload() { Pesquisa_Entidae.clear(); }

  void cmd_NovoRegistro_Click();
  void cmd_atualizar_Click() { CARREGA_LISTVIEW_ENTIDADES(); }
  void cmd_Excluir_Entidade_Click() { EXCLUIR_ENTIDADE(); }
  void opt_razaosocial_Click() { CARREGA_LISTVIEW_ENTIDADES(); }
  void opt_fantasia_Click() { CARREGA_LISTVIEW_ENTIDADES(); }
  void opt_cnpj_Click() { CARREGA_LISTVIEW_ENTIDADES(); }
  void txt_pesquisaentidade_Change(const QString& texto);
  void lstv_Entidades_Click();
  void lstv_Entidades_DblClick();

 private:
  // The participant component's hooks (the part is them).
  QString ordemLista() override;
  void filtroLista(QString& condicoes, ord::Params& params) override;
  std::optional<qint64> limiteLista() override;
  void aoClicar(qint64) override { lstv_Entidades_Click(); }
  void aoLimpar() override { quadro_.registro().aoLimpar(); }
  void carregarQuadro(const ord::Linha& l) override { quadro_.registro().carregarQuadro(l); }
  bool valoresDoQuadro(ord::Valores& v) override { return quadro_.registro().valoresDoQuadro(v); }
  bool confirmarExclusao(qint64, const ord::LinhaLista&) override;
  std::optional<ord::MensagemTela> recusaExclusao(ord::Banco&, qint64) override;
  void depoisDeExcluir(qint64) override;

  QString colunaPesquisada() const;
  // The list state (no participant open) or the record's.
  void mostrarLista(bool lista);
  void voltar();

  const ControlesListaEntidades ui;
  ord::ControleCadastro* entidades_ = nullptr;
};
