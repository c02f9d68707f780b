/*
 * Turns the three search boxes above the follow-up list into SQL conditions. A pick or an emptied
 * box changes that box's filter key and then reloads the list; the register's hook calls
 * filtroLista to get the conditions for the keys held at that moment.
 */
#include "sales/form_followup_agenda.h"

#include <QComboBox>

#include "ui_form_followup.h"

AgendaFollowUp::AgendaFollowUp(Ui::Form_FollowUp* ui_, ord::ControleCadastro& followups, QObject* parent)
    : QObject(parent), ui(ui_), followups_(followups) {
  // activated comes from the user's pick and not from an index set by the program. editTextChanged
  // follows typing and picks alike, and soltarFiltro ignores it unless the text is empty.
  connect(ui->cbo_entidade_pesquisa, &QComboBox::activated, this, &AgendaFollowUp::cbo_entidade_pesquisa_Click);
  connect(ui->cbo_orcamento_pesquisa, &QComboBox::activated, this, &AgendaFollowUp::cbo_orcamento_pesquisa_Click);
  connect(ui->cbo_resp_imediato_pesquisa, &QComboBox::activated, this,
          &AgendaFollowUp::cbo_resp_imediato_pesquisa_Click);
  connect(ui->cbo_entidade_pesquisa, &QComboBox::editTextChanged, this, &AgendaFollowUp::cbo_entidade_pesquisa_Change);
  connect(ui->cbo_orcamento_pesquisa, &QComboBox::editTextChanged, this,
          &AgendaFollowUp::cbo_orcamento_pesquisa_Change);
  connect(ui->cbo_resp_imediato_pesquisa, &QComboBox::editTextChanged, this,
          &AgendaFollowUp::cbo_resp_imediato_pesquisa_Change);
}

// Each condition is added together with its parameter, so the ? marks and the values keep the same
// order. Client 7 and responsible 3 append " AND ID_ENTIDADE = ? AND ID_ENTIDADE_RESP_IMEDIATO =
// ?" with 7 and 3; a key of 0 adds nothing.
void AgendaFollowUp::filtroLista(QString& condicoes, ord::Params& params) const {
  if (filtroCliente_.id() > 0) {
    condicoes += QStringLiteral(" AND ID_ENTIDADE = ?");
    params << filtroCliente_.id();
  }
  if (filtroOrcamento_.id() > 0) {
    condicoes += QStringLiteral(" AND ID_ORCAMENTO = ?");
    params << filtroOrcamento_.id();
  }
  if (filtroResponsavel_.id() > 0) {
    condicoes += QStringLiteral(" AND ID_ENTIDADE_RESP_IMEDIATO = ?");
    params << filtroResponsavel_.id();
  }
}

void AgendaFollowUp::limparFiltros() {
  filtroCliente_.limpar();
  filtroOrcamento_.limpar();
  filtroResponsavel_.limpar();
}

void AgendaFollowUp::filtrar(ord::EscolhaCombo& filtro, const QComboBox& cbo, int indice) {
  // The key is taken before the reload, since the list's conditions are built from it.
  filtro.escolher(cbo, indice);
  CARREGA_LISTVIEW_ORCAMENTOS_FOLLOWUP();
}

void AgendaFollowUp::soltarFiltro(ord::EscolhaCombo& filtro, const QString& texto) {
  // Typing narrows nothing; an emptied box widens the list again.
  if (!texto.isEmpty()) return;
  filtro.limpar();
  CARREGA_LISTVIEW_ORCAMENTOS_FOLLOWUP();
}

void AgendaFollowUp::cbo_entidade_pesquisa_Click(int indice) {
  filtrar(filtroCliente_, *ui->cbo_entidade_pesquisa, indice);
}
void AgendaFollowUp::cbo_orcamento_pesquisa_Click(int indice) {
  filtrar(filtroOrcamento_, *ui->cbo_orcamento_pesquisa, indice);
}
void AgendaFollowUp::cbo_resp_imediato_pesquisa_Click(int indice) {
  filtrar(filtroResponsavel_, *ui->cbo_resp_imediato_pesquisa, indice);
}
void AgendaFollowUp::cbo_entidade_pesquisa_Change(const QString& texto) { soltarFiltro(filtroCliente_, texto); }
void AgendaFollowUp::cbo_orcamento_pesquisa_Change(const QString& texto) { soltarFiltro(filtroOrcamento_, texto); }
void AgendaFollowUp::cbo_resp_imediato_pesquisa_Change(const QString& texto) {
  soltarFiltro(filtroResponsavel_, texto);
}
