#pragma once
// The account map: for a participant found by name or CNPJ, which chart
// account of which company each posting of its titles goes to. The
// participant list is a plain list to choose from (it may hold every
// participant of the installation); the map rows of the chosen participant,
// of every company, are a register component with the participant as parent.
#include <QWidget>

#include <array>
#include <memory>

#include "screen_kit/apoio_telas.h"
#include "screen_kit/controle_cadastro.h"

namespace Ui {
class Form_Mapa_CContabil;
}

namespace ord {
class ModeloPesquisa;
}

class QRadioButton;

class Form_Mapa_CContabil : public QWidget, public ord::GanchosCadastro {
  Q_OBJECT

 public:
  explicit Form_Mapa_CContabil(QWidget* parent = nullptr);
  ~Form_Mapa_CContabil() override;

  void CARREGA_LISTVIEW_ENTIDADES();
  void CARREGA_LISTVIEW_PLANO_CONTAS_MAPA() { mapa_->carregarLista(); }
  void CARREGA_PLANO_CONTAS_MAPA_EDITANDO() { mapa_->carregarEditando(); }
  void LIMPA_TEXT();
  // Writes the frame; false (after telling the user) when nothing was written.
  bool SALVAR_PLANO_CONTAS_MAPA() { return mapa_->salvar(); }
  // Deletes the map row selected in the map list.
  bool EXCLUINDO_PLANO_CONTAS_MAPA() { return mapa_->excluir(mapa_->idSelecionado()); }
  // The account search hands the chosen account back here.
  void RECEBE_ID_PESQUISA_PLANO_CONTAS_LANCAMENTO(qint64 idConta);

  qint64 entidadeAtual() const { return idEntidade_; }
  qint64 empresaEscolhida() const { return empresa_.id(); }
  qint64 contaEscolhida() const { return idConta_; }
  ord::ControleCadastro& mapa() const { return *mapa_; }

  // The tag under which the account search hands accounts back to this screen.
  static const QString kChamador;

 public Q_SLOTS:
  void Form_Load();
  void txt_Entidade_Pesquisa_Change(const QString& texto);
  void lstv_Entidades_Click();
  void lstv_Entidades_KeyUp() { lstv_Entidades_Click(); }
  void LstV_Mapa_Click() { mapa_->listaClick(); }
  void LstV_Mapa_DblClick() { mapa_->listaDblClick(); }
  void cbo_Empresa_Click(int indice);
  void cmd_Carregar_List_PlanoContas_Click();
  void Opt_Desconto_Click() { descontoOuAcrescimo(); }
  void Opt_Acrescimo_Click() { descontoOuAcrescimo(); }
  void cmd_NOVO_Click();
  void cmd_CONFIRMAR_Click() { mapa_->salvarClick(); }
  void cmd_FECHAR_Click() { mapa_->fecharQuadroClick(); }
  void cmd_EXCLUIR_Click() { mapa_->excluirClick(); }
  void cmd_IMPRIMIR_Click();

 protected:
  void showEvent(QShowEvent* ev) override;

 private:
  // Hooks of mapa_ (this class is them).
  void aoLimpar() override;
  void aoAdicionar() override;
  bool valoresDoQuadro(ord::Valores&) override;
  void carregarQuadro(const ord::Linha&) override;
  void depoisDeSalvar(qint64) override;

  // The options in the order of the flag columns they stand for.
  std::array<QRadioButton*, 8> opcoesDasMarcas() const;
  void descontoOuAcrescimo();
  void mostrarConta();

  std::unique_ptr<Ui::Form_Mapa_CContabil> ui;
  ord::ModeloPesquisa* entidades_ = nullptr;  // the participants, formatted when painted
  ord::ControleCadastro* mapa_ = nullptr;
  bool carregada_ = false;
  QString pesquisa_;       // the search text, apostrophes removed
  qint64 idEntidade_ = 0;  // the participant clicked in the participant list
  ord::EscolhaCombo empresa_;   // picked in the company box
  qint64 idConta_ = 0;     // handed back by the account search or loaded with a row
};
