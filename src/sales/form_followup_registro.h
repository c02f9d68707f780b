#pragma once
// The follow-up frame: adds a follow-up or edits the one opened from the
// agenda. The quote picked brings its client and contact, the client may come
// from the participant search instead, and the contact's data is shown.
// "Ir para o ORÇAMENTO" opens the follow-up's quote in the quote screen.
//
// One register component over ORCAMENTO_FOLLOWUP, made here with this part as
// its hooks (the agenda fills and filters its list): the save writes the row
// the frame was opened with, or a new one, in one transaction; a failed save
// is shown and the frame stays as typed. DATA_ULT_ALT holds the contact's
// date as typed (a text that is no date refuses the save); a next-contact
// date that is no date is stored empty. The frame's quote and contact are
// written only when chosen: emptying them keeps what an edited row holds.
#include <QObject>

#include <functional>

#include "screen_kit/apoio_telas.h"
#include "screen_kit/controle_cadastro.h"

namespace Ui {
class Form_FollowUp;
}

class QComboBox;
class AgendaFollowUp;

namespace followup {
// A box filled without the pick and change handlers seeing it.
void encherSemSinais(QComboBox* cbo, const std::function<void(QComboBox&)>& carga);
}  // namespace followup

class RegistroFollowUp : public QObject, public ord::GanchosCadastro {
 public:
  RegistroFollowUp(Ui::Form_FollowUp* ui, QObject* parent);
  ~RegistroFollowUp() override;
  // The agenda whose filters the list follows.
  void definirAgenda(const AgendaFollowUp& agenda) { agenda_ = &agenda; }

  // ---------------------------------------------------------------- procedures

  void LIMPA_TEXT_FOLLOWUP() { followups_->limparQuadro(); }
  void LIMPA_TEXT_FOLLOWUP_CLICK();
  void LIMPA_TEXT_CONTATO();
  void CARREGA_DADOS_CONTATO();
  // The quote's client and contact become the frame's; false when the quote
  // could not be read (shown).
  bool CARREGA_IDs_ORCAMENTO(qint64 idOrcamento);
  bool CARREGA_ORCAMENTO_FOLLOWUP_EDITANDO() { return followups_->carregarEditando(); }
  bool SALVAR_ORCAMENTO_FOLLOWUP() { return followups_->salvar(); }
  // The participant search's hand-back: the frame's client.
  void RECEBE_ID_BUSCA(qint64 idEntidade);

  // ---------------------------------------------------------------- handlers

  void cmd_add_Followup_Click() { followups_->adicionarClick(); }
  void cbo_orcamento_Click(int indice);
  void cbo_orcamento_Change(const QString& texto);
  void cmd_Busca_entidade_Click();
  void cbo_contato_Click(int indice);
  void cbo_contato_Change(const QString& texto);
  void cbo_resp_imediato_Click(int indice);
  void cbo_resp_imediato_Change(const QString& texto);
  void cmd_SalvarFollowUp_Click() { followups_->salvarClick(); }
  void cmd_FecharFollowup_Click() { followups_->fecharQuadroClick(); }
  void cmd_goto_orcameto_Click();

  // ---------------------------------------------------------------- state

  ord::ControleCadastro& followups() const { return *followups_; }
  qint64 idCliente() const { return idCliente_; }
  qint64 idOrcamento() const { return orcamento_.id(); }
  qint64 idContato() const { return contato_.id(); }
  qint64 idResponsavel() const { return responsavel_.id(); }

 private:
  // Hooks of followups_ (this part is them).
  void filtroLista(QString&, ord::Params&) override;
  void aoLimpar() override;
  void aoAdicionar() override;
  void carregarQuadro(const ord::Linha&) override;
  bool valoresDoQuadro(ord::Valores&) override;

  void montar();
  void carregarContatos();
  // The client's contacts in the contact box, showing this one (0: none).
  void mostrarContato(qint64 idContato);
  // The editing face (an existing follow-up open) or the adding one.
  void mostrarEdicao(bool editando);

  Ui::Form_FollowUp* ui;
  const AgendaFollowUp* agenda_ = nullptr;
  ord::ControleCadastro* followups_ = nullptr;
  qint64 idCliente_ = 0;  // the client's box is a locked text box
  ord::EscolhaCombo orcamento_;
  ord::EscolhaCombo contato_;
  ord::EscolhaCombo responsavel_;
};
