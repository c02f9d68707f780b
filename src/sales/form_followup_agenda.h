#pragma once
// The follow-up agenda: the list of the logged-in company's follow-ups and
// the filters above it (client, quote, immediate responsible), each a pick
// from its box and let go by emptying the box. The list is the follow-up
// register's (RegistroFollowUp makes it); the agenda fills and filters it.
#include <QObject>

#include "screen_kit/apoio_telas.h"
#include "screen_kit/controle_cadastro.h"

namespace Ui {
class Form_FollowUp;
}

class QComboBox;

class AgendaFollowUp : public QObject {
 public:
  AgendaFollowUp(Ui::Form_FollowUp* ui, ord::ControleCadastro& followups, QObject* parent);

  void CARREGA_LISTVIEW_ORCAMENTOS_FOLLOWUP() { followups_.carregarLista(); }
  void ListV_AdicionarFollowUp_Click() { followups_.listaClick(); }
  void ListV_AdicionarFollowUp_DblClick() { followups_.listaDblClick(); }
  void cbo_entidade_pesquisa_Click(int indice);
  void cbo_orcamento_pesquisa_Click(int indice);
  void cbo_resp_imediato_pesquisa_Click(int indice);
  void cbo_entidade_pesquisa_Change(const QString& texto);
  void cbo_orcamento_pesquisa_Change(const QString& texto);
  void cbo_resp_imediato_pesquisa_Change(const QString& texto);

  // The filters picked, as conditions of the list (the register's hook asks).
  void filtroLista(QString& condicoes, ord::Params& params) const;
  // The load step: no filter picked.
  void limparFiltros();

  qint64 filtroCliente() const { return filtroCliente_.id(); }
  qint64 filtroOrcamento() const { return filtroOrcamento_.id(); }
  qint64 filtroResponsavel() const { return filtroResponsavel_.id(); }

 private:
  // A filter box's pick or emptying: the filter, then the list.
  void filtrar(ord::EscolhaCombo& filtro, const QComboBox& cbo, int indice);
  void soltarFiltro(ord::EscolhaCombo& filtro, const QString& texto);

  Ui::Form_FollowUp* ui;
  ord::ControleCadastro& followups_;
  ord::EscolhaCombo filtroCliente_;
  ord::EscolhaCombo filtroOrcamento_;
  ord::EscolhaCombo filtroResponsavel_;
};
