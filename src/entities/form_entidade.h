#pragma once
// The register of participants (customers, suppliers, carriers, employees):
// the list of live participants with its search, the edit frame of one
// participant, and the tabs of its addresses, contacts and commercial notice.
// Three register components on one screen: the participants, and the
// addresses and contacts with the participant on screen as their parent.
//
// The screen is in one of three states: the list (no participant open), a
// new participant (not saved yet: addresses, contacts and the notice
// settings wait for the first save) and an existing participant.
#include <QString>
#include <QWidget>

#include <memory>

#include "screen_kit/apoio_telas.h"
#include "screen_kit/controle_cadastro.h"

class QComboBox;

namespace Ui {
class Form_ENTIDADE;
}

class Form_ENTIDADE : public QWidget {
  Q_OBJECT

 public:
  explicit Form_ENTIDADE(QWidget* parent = nullptr);
  ~Form_ENTIDADE() override;

  // The edit frame holds a participant that exists in the table.
  bool Alterando() const { return entidades_->alterando(); }
  // The participant on screen (0: a new one, or none).
  qint64 COD_ENTIDADE = 0;
  // The IDs behind the reference boxes (id() 0: none): a pick holds the
  // picked entry's row, typing keeps what is held, an emptied box lets it go.
  ord::EscolhaCombo ID_SEGMENTO, ID_CRT, ID_FORMA_PGTO, ID_TRANSP, ID_CONTA_CREDITO, ID_CONTA_DEBITO;
  // The country, state and city of the address frame.
  ord::EscolhaCombo ID_PAIS, ID_ESTADO, ID_CIDADE;
  // The address of the last CNPJ lookup, offered to the next new address.
  QString CEP_BUSCA_CNPJ, NUM_BUSCA_CNPJ, COMPLEMENTO_BUSCA_CNPJ;
  // The search text in force for the participant list.
  QString Pesquisa_Entidae;

  // The participant record.
  void LIMPA_TEXT_ENTIDADE() { entidades_->limparQuadro(); }
  // Writes the frame (insert or update, one statement in one transaction);
  // false, after telling the user, when nothing was written.
  bool SALVAR_ENTIDADE();
  // Loads COD_ENTIDADE into the frame, open for editing.
  bool CARREGA_ENTIDADES_EDITANDO() { return entidades_->editar(COD_ENTIDADE); }
  void TRAVA_BOTOES_ENTIDADE();
  void CARREGA_LISTVIEW_ENTIDADES() { entidades_->carregarLista(); }
  QString MOSTRAR_QTDE_REGISTROS();
  void LIMPA_LISTVIEW_ENTIDADE();

  // Addresses and contacts of the participant on screen.
  void LIMPA_TEXT_END() { enderecos_->limparQuadro(); }
  bool SALVAR_ENDERECO() { return enderecos_->salvar(); }
  void CARREGA_LISTVIEW_ENDERECO();
  bool EXCLUIR_ENDERECO() { return enderecos_->excluir(enderecos_->idSelecionado()); }
  void LIMPA_TEXT_CONTATOS() { contatos_->limparQuadro(); }
  bool SALVAR_CONTATO() { return contatos_->salvar(); }
  void CARREGA_LISTVIEW_CONTATOS() { contatos_->definirPai(COD_ENTIDADE); }
  bool EXCLUIR_CONTATO() { return contatos_->excluir(contatos_->idSelecionado()); }
  // As the double-clicks and the delete button run them: the row selected in
  // the list opened in its frame; the question, then the delete.
  void CARREGA_ENDERECO_EDITANDO() { enderecos_->listaDblClick(); }
  void CARREGA_CONTATO_EDITANDO() { contatos_->listaDblClick(); }
  void EXCLUIR_ENTIDADE() { entidades_->excluirClick(); }

  // The web lookups.
  void CARREGAR_DADOS_PELO_CNPJ();
  void CARREGAR_DADOS_PELO_CEP(const QString& cep);

  ord::ControleCadastro& entidades() const { return *entidades_; }
  ord::ControleCadastro& enderecos() const { return *enderecos_; }
  ord::ControleCadastro& contatos() const { return *contatos_; }

 public Q_SLOTS:
  void Form_Load();
  void Form_Activate();
  void Form_Unload();
  void cmd_NovoRegistro_Click();
  void cmd_fechar_registro_Click();
  void cmd_atualizar_Click() { CARREGA_LISTVIEW_ENTIDADES(); }
  void cmd_SalvarEntidade_Click();
  void cmd_salvar_ObsComerciais_Click() { cmd_SalvarEntidade_Click(); }
  void cmd_Excluir_Entidade_Click() { EXCLUIR_ENTIDADE(); }
  void txt_RazaoSocial_Change(const QString& texto);
  void txt_Fantasia_GotFocus();
  void opt_razaosocial_Click() { CARREGA_LISTVIEW_ENTIDADES(); }
  void opt_fantasia_Click() { CARREGA_LISTVIEW_ENTIDADES(); }
  void opt_cnpj_Click() { CARREGA_LISTVIEW_ENTIDADES(); }
  void txt_pesquisaentidade_Change(const QString& texto);
  void lstv_Entidades_DblClick();
  void cmd_add_endereco_Click();
  void lstv_Enderecos_DblClick() { CARREGA_ENDERECO_EDITANDO(); }
  void cmd_SalvarEndereco_Click() { enderecos_->salvarClick(); }
  void cmd_fechar_endereco_Click() { enderecos_->fecharQuadroClick(); }
  void lstv_Contatos_DblClick() { CARREGA_CONTATO_EDITANDO(); }
  void cmd_AdicionarContatos_Click() { contatos_->adicionarClick(); }
  void cmd_SalvarContato_Click() { contatos_->salvarClick(); }
  void cmd_fechar_contato_Click() { contatos_->fecharQuadroClick(); }
  void cmd_excluir_contato_Click() { contatos_->excluirClick(); }
  void cbo_Pais_Click(int indice);
  void cbo_UF_Click(int indice);
  void cbo_Municipio_Click(int indice);
  // Leaving the CNPJ box: duplicate question, lookup offer, validity. False
  // when the user dropped the number (No to the duplicate question).
  bool txt_CNPJ_LostFocus();
  void txt_CEP_LostFocus();

 protected:
  void showEvent(QShowEvent* ev) override;
  void closeEvent(QCloseEvent* ev) override;
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  // Hooks of the entidades_ component.
  class GanchosEntidades : public ord::GanchosCadastro {
   public:
    explicit GanchosEntidades(Form_ENTIDADE& tela) : t(tela) {}
    QString ordemLista() override;
    void filtroLista(QString&, ord::Params&) override;
    std::optional<qint64> limiteLista() override;
    void aoClicar(qint64) override;
    void aoLimpar() override;
    void carregarQuadro(const ord::Linha&) override;
    bool valoresDoQuadro(ord::Valores&) override;
    bool confirmarExclusao(qint64, const ord::LinhaLista&) override;
    std::optional<ord::MensagemTela> recusaExclusao(ord::Banco&, qint64) override;
    void depoisDeExcluir(qint64) override;

   private:
    Form_ENTIDADE& t;
  };
  GanchosEntidades ganchosEntidades_{*this};

  // Hooks of the enderecos_ component.
  class GanchosEnderecos : public ord::GanchosCadastro {
   public:
    explicit GanchosEnderecos(Form_ENTIDADE& tela) : t(tela) {}
    void aoLimpar() override;
    void carregarQuadro(const ord::Linha&) override;
    bool valoresDoQuadro(ord::Valores&) override;
    void depoisDeSalvar(qint64) override;
    void depoisDeExcluir(qint64) override;

   private:
    Form_ENTIDADE& t;
  };
  GanchosEnderecos ganchosEnderecos_{*this};

  void montarEntidades();
  void montarEnderecos();
  void montarContatos();
  void ligarReferencias();
  void mostrarLista(bool lista);
  void recarregarTransportadoras();
  void lembrarEnderecoPrincipal();
  // The participant's boxes, read into and filled from the record module.
  bool valoresDoQuadro(ord::Valores& valores);
  void carregarQuadro(const ord::Linha& linha);
  void aoLimparEntidade();
  void carregarEndereco(const ord::Linha& linha);

  struct Caixas;
  std::unique_ptr<Ui::Form_ENTIDADE> ui;
  std::unique_ptr<Caixas> caixas_;
  ord::ControleCadastro* entidades_ = nullptr;
  ord::ControleCadastro* enderecos_ = nullptr;
  ord::ControleCadastro* contatos_ = nullptr;
  bool carregada_ = false;
  bool espelhando_ = false;   // the name mirror is writing the trade name
  // A focus-out handler is asking (its own message boxes take the focus), or
  // the save is moving the focus itself: no focus-out check runs meanwhile.
  bool perguntando_ = false;
};
