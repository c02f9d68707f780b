#pragma once
// The participant's record on the participant screen: the blank record, the
// boxes read into and filled from the record module, the save and what it
// tells, back to the list, the name boxes and the CNPJ box with its lookup.
#include "entities/form_entidade_quadro.h"

class RegistroEntidade : public ord::ParteDe<QuadroEntidade>, public RegistroDaEntidade {
 public:
  RegistroEntidade(QuadroEntidade& quadro, const ControlesRegistroEntidade& controles);
  void carregarListas();

  // The keys behind the reference boxes (id() 0: none); the chart accounts' boxes are never shown.
  ord::EscolhaCombo ID_SEGMENTO, ID_CRT, ID_FORMA_PGTO, ID_TRANSP, ID_CONTA_CREDITO, ID_CONTA_DEBITO;

  // The edit frame holds a participant that exists in the table.
  bool Alterando() const { return quadro_.entidades().alterando(); }
  void LIMPA_TEXT_ENTIDADE() { quadro_.entidades().limparQuadro(); }
  // Writes the frame (insert or update, one statement in one transaction);
  // false, after telling the user, when nothing was written.
  bool SALVAR_ENTIDADE();
  bool CARREGA_ENTIDADES_EDITANDO() override { return quadro_.entidades().editar(quadro_.documento()); }
  void TRAVA_BOTOES_ENTIDADE() override;
  void CARREGAR_DADOS_PELO_CNPJ();

  void cmd_SalvarEntidade_Click();
  void cmd_salvar_ObsComerciais_Click() { cmd_SalvarEntidade_Click(); }
  void cmd_fechar_registro_Click();
  void txt_RazaoSocial_Change(const QString& texto);
  void txt_Fantasia_GotFocus();
  // Leaving the CNPJ box: duplicate question, lookup offer, validity, once
  // for each number typed (the box left again with it says nothing more).
  // False when the user dropped the number (No to the duplicate question).
  bool txt_CNPJ_LostFocus();
  void cbo_Segmento_Click(int indice) { ID_SEGMENTO.escolher(*ui.cbo_Segmento, indice); }
  void cbo_RegTributario_Click(int indice) { ID_CRT.escolher(*ui.cbo_RegTributario, indice); }
  void cbo_FormaPgtoPadrao_Click(int indice) { ID_FORMA_PGTO.escolher(*ui.cbo_FormaPgtoPadrao, indice); }
  void cbo_TransportadoraPadrao_Click(int indice) { ID_TRANSP.escolher(*ui.cbo_TransportadoraPadrao, indice); }
  void cbo_Segmento_Change(const QString& texto) { ID_SEGMENTO.aoMudarTexto(texto); }
  void cbo_RegTributario_Change(const QString& texto) { ID_CRT.aoMudarTexto(texto); }
  void cbo_FormaPgtoPadrao_Change(const QString& texto) { ID_FORMA_PGTO.aoMudarTexto(texto); }
  void cbo_TransportadoraPadrao_Change(const QString& texto) { ID_TRANSP.aoMudarTexto(texto); }
  void cbo_Conta_Contabil_Change(const QString& texto) { ID_CONTA_CREDITO.aoMudarTexto(texto); }
  void cbo_Conta_Contabil_Debito_Change(const QString& texto) { ID_CONTA_DEBITO.aoMudarTexto(texto); }

  // Asked by the list.
  void descreverQuadro(ord::ControleCadastro::Descricao& d) override;
  void aoLimpar() override;
  void carregarQuadro(const ord::Linha& linha) override;
  bool valoresDoQuadro(ord::Valores& valores) override;
  void mostrarNovo() override;
  void recarregarTransportadoras() override;

 protected:
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  // The record's boxes and the columns they go to; a reference box (a combo
  // box, or a hidden line edit for the accounts) with the key it holds.
  struct Caixa {
    QWidget* caixa;
    QString coluna;
    ord::EscolhaCombo* id = nullptr;
  };

  const ControlesRegistroEntidade ui;
  std::vector<Caixa> textos_;
  std::vector<std::pair<QCheckBox*, QString>> marcas_;
  std::vector<Caixa> referencias_;
  std::vector<ord::ControleCadastro::Campo> campos_;  // given to the component
  // The number the CNPJ box's check last ran on, since the frame was emptied
  // or filled with a participant: the user's way from the box (a tick box, a
  // save refused for another box) does not ask about it again.
  QString cnpjConferido_;
};
