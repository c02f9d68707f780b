#pragma once
// The follow-up agenda: the logged-in company's follow-ups about quotes,
// latest next contact first (undated ones last), narrowed by client, quote
// and immediate responsible, each filter a pick from its box and emptied by
// emptying the box. The frame adds a follow-up or edits the one opened from
// the list: the quote picked brings its client and contact, the client may
// come from the participant search instead, and the contact's data is shown.
// "Ir para o ORÇAMENTO" opens the follow-up's quote in the quote screen.
//
// One register component over ORCAMENTO_FOLLOWUP: the save writes the row
// the frame was opened with, or a new one, in one transaction; a failed save
// is shown and the frame stays as typed. DATA_ULT_ALT holds the contact's
// date as typed (a text that is no date refuses the save); a next-contact
// date that is no date is stored empty. The frame's quote and contact are
// written only when chosen: emptying them keeps what an edited row holds.
#include <QWidget>

#include <memory>

#include "screen_kit/apoio_telas.h"
#include "screen_kit/controle_cadastro.h"

namespace Ui {
class Form_FollowUp;
}

class Form_FollowUp : public QWidget, public ord::GanchosCadastro {
  Q_OBJECT

 public:
  explicit Form_FollowUp(QWidget* parent = nullptr);
  ~Form_FollowUp() override;

  // ---------------------------------------------------------------- procedures

  void CARREGA_LISTVIEW_ORCAMENTOS_FOLLOWUP() { followups_->carregarLista(); }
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

  // ---------------------------------------------------------------- state

  ord::ControleCadastro& followups() const { return *followups_; }
  qint64 idCliente() const { return idCliente_; }
  qint64 idOrcamento() const { return orcamento_.id(); }
  qint64 idContato() const { return contato_.id(); }
  qint64 idResponsavel() const { return responsavel_.id(); }
  qint64 filtroCliente() const { return filtroCliente_.id(); }
  qint64 filtroOrcamento() const { return filtroOrcamento_.id(); }
  qint64 filtroResponsavel() const { return filtroResponsavel_.id(); }

 public Q_SLOTS:
  void Form_Load();
  void cbo_entidade_pesquisa_Click(int indice);
  void cbo_orcamento_pesquisa_Click(int indice);
  void cbo_resp_imediato_pesquisa_Click(int indice);
  void cbo_entidade_pesquisa_Change(const QString& texto);
  void cbo_orcamento_pesquisa_Change(const QString& texto);
  void cbo_resp_imediato_pesquisa_Change(const QString& texto);
  void cmd_add_Followup_Click() { followups_->adicionarClick(); }
  void ListV_AdicionarFollowUp_Click() { followups_->listaClick(); }
  void ListV_AdicionarFollowUp_DblClick() { followups_->listaDblClick(); }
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

 protected:
  void showEvent(QShowEvent* ev) override;
  // CTRL+ENTER breaks the follow-up text's line (ENTER alone moves to the next box).
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  // Hooks of followups_ (this class is them).
  void filtroLista(QString&, ord::Params&) override;
  void aoLimpar() override;
  void aoAdicionar() override;
  void carregarQuadro(const ord::Linha&) override;
  bool valoresDoQuadro(ord::Valores&) override;

  void montar();
  // A filter box's pick or emptying: the filter, then the list.
  void filtrar(ord::EscolhaCombo& filtro, const QComboBox& cbo, int indice);
  void soltarFiltro(ord::EscolhaCombo& filtro, const QString& texto);
  void carregarContatos();
  // The client's contacts in the contact box, showing this one (0: none).
  void mostrarContato(qint64 idContato);
  // The editing face (an existing follow-up open) or the adding one.
  void mostrarEdicao(bool editando);

  std::unique_ptr<Ui::Form_FollowUp> ui;
  ord::ControleCadastro* followups_ = nullptr;
  bool carregada_ = false;
  qint64 idCliente_ = 0;  // the client's box is a locked text box
  ord::EscolhaCombo orcamento_;
  ord::EscolhaCombo contato_;
  ord::EscolhaCombo responsavel_;
  ord::EscolhaCombo filtroCliente_;
  ord::EscolhaCombo filtroOrcamento_;
  ord::EscolhaCombo filtroResponsavel_;
};
