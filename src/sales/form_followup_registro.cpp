/*
 * Runs the follow-up frame on top of one register component, which calls back into the hooks here
 * to filter, clear, load and save. Quote, client, contact and responsible are each held as a key
 * beside the box that shows them, and the save writes the keys, not the texts. Handlers for picks
 * and emptied boxes keep key and box in step, so code that writes a box itself blocks its signals
 * or sets the key afterwards. The contact list depends on the client's key, which has to be set
 * first.
 */
#include "sales/form_followup_registro.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>

#include "foundation/mdl_globais.h"
#include "lookups/mdl_load.h"
#include "lookups/pesquisa.h"
#include "platform/banco.h"
#include "platform/formato.h"
#include "platform/prompt.h"
#include "platform/telas.h"
#include "sales/campos_vendas.h"
#include "sales/form_followup_agenda.h"
#include "sales/mdl_orcamento_operacoes.h"
#include "screen_kit/campos.h"
#include "ui_form_followup.h"

namespace {

using C = ord::ControleCadastro;
namespace G = MDL_GLOBAIS;

using ord::kErro;
// The name under which the entity search finds this frame: registering, opening and removing must
// all use the same one.
const QString kTelaFollowUp = QStringLiteral("Form_FollowUp");

// Writes the text without the change handler seeing it (a loaded row is no
// user's change).
void escreverSemSinais(QComboBox* cbo, const QString& texto) {
  const QSignalBlocker bloqueio(cbo);
  // findText gives -1 for a text that is not in the list. The edit text is set last because
  // changing the index rewrites it, so a name missing from the list still shows.
  cbo->setCurrentIndex(cbo->findText(texto));
  cbo->setEditText(texto);
}

}  // namespace

// Filling an empty combo box can make its first entry the current one, so the index and the text
// are reset after the load. The blocker covers the reset as well; otherwise the change handlers
// would see an empty text and drop the key held.
void followup::encherSemSinais(QComboBox* cbo, const std::function<void(QComboBox&)>& carga) {
  const QSignalBlocker bloqueio(cbo);
  carga(*cbo);
  cbo->setCurrentIndex(-1);
  cbo->setEditText(QString());
}

using followup::encherSemSinais;

RegistroFollowUp::RegistroFollowUp(Ui::Form_FollowUp* ui_, QObject* parent) : QObject(parent), ui(ui_) {
  // Comes first because the handlers and hooks work through followups_, which is null until montar
  // has run.
  montar();
  connect(ui->cbo_orcamento, &QComboBox::activated, this, &RegistroFollowUp::cbo_orcamento_Click);
  connect(ui->cbo_orcamento, &QComboBox::editTextChanged, this, &RegistroFollowUp::cbo_orcamento_Change);
  connect(ui->cbo_contato, &QComboBox::activated, this, &RegistroFollowUp::cbo_contato_Click);
  connect(ui->cbo_contato, &QComboBox::editTextChanged, this, &RegistroFollowUp::cbo_contato_Change);
  connect(ui->cbo_resp_imediato, &QComboBox::activated, this, &RegistroFollowUp::cbo_resp_imediato_Click);
  connect(ui->cbo_resp_imediato, &QComboBox::editTextChanged, this, &RegistroFollowUp::cbo_resp_imediato_Change);
  connect(ui->cmd_Busca_entidade, &QToolButton::clicked, this, &RegistroFollowUp::cmd_Busca_entidade_Click);
  connect(ui->cmd_goto_orcameto, &QPushButton::clicked, this, &RegistroFollowUp::cmd_goto_orcameto_Click);
  // The receiver captures this, so the destructor has to remove it; a search result handed back
  // later would otherwise reach a destroyed object.
  ord::Pesquisa::registrarRecebedor(ord::Pesquisa::Dialogo::Entidade, kTelaFollowUp,
                                    [this](qint64 id) { RECEBE_ID_BUSCA(id); });
}

RegistroFollowUp::~RegistroFollowUp() { ord::Pesquisa::removerRecebedor(ord::Pesquisa::Dialogo::Entidade, kTelaFollowUp); }

void RegistroFollowUp::montar() {
  // Kept only when it reads as a date; anything else is stored empty.
  C::Campo proximo = C::campoTexto(ui->txt_data_prox_contato, QStringLiteral("DATA_PROX_CONTATO"));
  // A text that is no valid date gives an optional holding an empty QVariant, which is a value to
  // store. Returning nullopt instead would refuse the text, as campoDias does.
  proximo.gravar = [](const QString& t) -> std::optional<QVariant> {
    const QDate d = ord::lerDataBr(t.trimmed());
    return d.isValid() ? QVariant(d) : QVariant();
  };
  proximo.carregar = [](const ord::Linha& l) { return ord::dataBr(l.data(QStringLiteral("DATA_PROX_CONTATO"))); };

  // Boxes the frame only empties: the hooks below load and write their keys;
  // the client's key is the row's, bound to its box.
  using ord::campoSoLimpa;

  // This object is passed twice: as the hooks the component calls, and as the QObject parent that
  // deletes it.
  followups_ = new C(
      {
          .tabela = MDL_ORCAMENTO::TABELA_ORCAMENTO_FOLLOWUP(),
          .fonte = QStringLiteral("CON_ORCAMENTO_FOLLOWUP"),
          // The latest next contact first; those without one after every dated one, on both engines.
          .ordem = QStringLiteral("DATA_PROX_CONTATO DESC NULLS LAST, ID_ORCAMENTO_FOLLOWUP DESC"),
          .lista = ui->ListV_AdicionarFollowUp,
          .quadro = ui->Frame_FollowUp,
          .adicionar = ui->cmd_add_Followup,
          .salvar = ui->cmd_SalvarFollowUp,
          .fechar = ui->cmd_FecharFollowup,
          .colunas = {ord::Coluna::inteiro(QStringLiteral("OR/Oferta"), QStringLiteral("ID_ORCAMENTO"), 1200,
                                           Qt::AlignCenter),
                      ord::Coluna::texto(QStringLiteral("Cliente"), QStringLiteral("RazaoSocial"), 3600),
                      ord::Coluna::data(QStringLiteral("Data"), QStringLiteral("DATA_ULT_ALT"), 1400,
                                        Qt::AlignCenter),
                      ord::Coluna::data(QStringLiteral("Retornar em"), QStringLiteral("DATA_PROX_CONTATO"), 1600,
                                        Qt::AlignCenter),
                      ord::Coluna::texto(QStringLiteral("Responsavel"), QStringLiteral("USUARIO_CADASTRO"), 1700),
                      ord::Coluna::texto(QStringLiteral("Resp."), QStringLiteral("Resp_Imediato"), 2600),
                      ord::Coluna::texto(QStringLiteral("Status"), QStringLiteral("STATUS_FOLLOWUP"), 1400),
                      ord::Coluna::texto(QStringLiteral("Descrição"), QStringLiteral("OBS"), 6000)},
          .campos = {C::campoTexto(ui->txt_FollowUp, QStringLiteral("OBS")),
                     ord::campoDataBr(ui->txt_DataFollowUp, QStringLiteral("DATA_ULT_ALT"),
                                      QStringLiteral("Dt.Último Contato")),
                     C::campoTexto(ui->cbo_status_followup, QStringLiteral("STATUS_FOLLOWUP")), proximo,
                     campoSoLimpa(ui->cbo_orcamento),
                     ord::campoChaveMostrada(ui->cbo_entidade, QStringLiteral("ID_ENTIDADE"), idCliente_,
                                             [](qint64 id) { return MDL_LOAD::RETORNA_NOME_ENTIDADE(id, 0); }),
                     campoSoLimpa(ui->cbo_contato),
                     campoSoLimpa(ui->txt_CargoContato), campoSoLimpa(ui->txt_DepartamentoContato),
                     campoSoLimpa(ui->txt_telefone),
                     campoSoLimpa(ui->txt_email), campoSoLimpa(ui->cbo_resp_imediato),
                     campoSoLimpa(ui->txt_UsuarioAcesso)},
          .filtraEmpresa = true,
          .trava = ord::TravaLista::AoEditar,
          .focaPrimeiroCampo = false,
          .nadaParaSelecionar = ord::MensagemTela{QStringLiteral("Nada para selecionar."), kErro},
          .tituloErro = kErro,
      },
      *this,
      this);
}

// Dereferences agenda_ without a test, so definirAgenda must have been called before the list is
// first read.
void RegistroFollowUp::filtroLista(QString& condicoes, ord::Params& params) {
  agenda_->filtroLista(condicoes, params);
}

// The keys live outside the boxes, so emptying the boxes is not enough: a key left here would be
// written with the next follow-up. The frame also goes back to its adding face, with the quote box
// enabled.
void RegistroFollowUp::aoLimpar() {
  idCliente_ = 0;
  orcamento_.limpar();
  contato_.limpar();
  responsavel_.limpar();
  mostrarEdicao(false);
}

// A new follow-up starts with the system's date as its contact date; the user can still change it.
void RegistroFollowUp::aoAdicionar() { ui->txt_DataFollowUp->setText(G::DATA_SISTEMA_TEXTO()); }

void RegistroFollowUp::carregarQuadro(const ord::Linha& l) {
  // Goes first because it loads the row's client into idCliente_, which mostrarContato needs below
  // to list that client's contacts.
  followups_->carregarPadrao(l);
  // A follow-up without a quote reads "0", and is saved without one again.
  const qint64 orcamento = l.inteiro(QStringLiteral("ID_ORCAMENTO"));
  orcamento_.definir(orcamento, QString::number(orcamento));
  // The key is set apart from the box, whose handlers do not run here; this holds for the contact
  // and the responsible too.
  escreverSemSinais(ui->cbo_orcamento, orcamento_.texto());
  mostrarContato(l.inteiro(QStringLiteral("ID_ENTIDADE_CONTATO")));
  const qint64 resp = l.inteiro(QStringLiteral("ID_ENTIDADE_RESP_IMEDIATO"));
  const QString nomeResp = MDL_LOAD::RETORNA_NOME_ENTIDADE(resp, 0);
  responsavel_.definir(resp, nomeResp);
  escreverSemSinais(ui->cbo_resp_imediato, nomeResp);
  // The time may be null in the row; the last part of the access line is then left blank while its
  // separators stay.
  const QString hora = l.nulo(QStringLiteral("HORA_ULT_ALT"))
                           ? QString()
                           : l.valor(QStringLiteral("HORA_ULT_ALT")).toTime().toString(QStringLiteral("HH:mm:ss"));
  ui->txt_UsuarioAcesso->setText(l.texto(QStringLiteral("USUARIO_ULT_ALT")) + QStringLiteral(" / ") +
                                   ord::dataBr(l.data(QStringLiteral("DATA_ULT_ALT"))) + QStringLiteral(" / ") + hora);
  CARREGA_DADOS_CONTATO();
  mostrarEdicao(true);
}

bool RegistroFollowUp::valoresDoQuadro(ord::Valores& v) {
  // Stops the save when a field refuses its text; the keys below are added once the plain fields
  // have passed.
  if (!followups_->valoresPadrao(v)) return false;
  v.emplace_back(QStringLiteral("ID_EMPRESA"), G::ID_EMPRESA_LOGADA);
  // A quote or contact not chosen keeps what the row holds.
  if (orcamento_.id() > 0) v.emplace_back(QStringLiteral("ID_ORCAMENTO"), orcamento_.id());
  if (contato_.id() > 0) v.emplace_back(QStringLiteral("ID_ENTIDADE_CONTATO"), contato_.id());
  // Unlike the quote and the contact, the responsible is written even when none is chosen: an
  // emptied box stores 0 over what the row held.
  v.emplace_back(QStringLiteral("ID_ENTIDADE_RESP_IMEDIATO"), responsavel_.id());
  v.emplace_back(QStringLiteral("HORA_ULT_ALT"), ord::horaAoSegundo());
  v.emplace_back(QStringLiteral("USUARIO_ULT_ALT"), G::USUARIO_LOGADO);
  return true;
}

// ---------------------------------------------------------------- frame

void RegistroFollowUp::mostrarEdicao(bool editando) {
  // The quote can be chosen while adding; once a saved follow-up is open its box is locked and the
  // button leading to the quote appears.
  ui->cmd_goto_orcameto->setVisible(editando);
  ui->cbo_orcamento->setEnabled(!editando);
}

// Clears what belongs to the client but leaves orcamento_, the follow-up text and the contact date
// alone, so a quote just picked survives the call.
void RegistroFollowUp::LIMPA_TEXT_FOLLOWUP_CLICK() {
  idCliente_ = 0;
  contato_.limpar();
  // Emptying the contact and the responsible runs their change handlers: the
  // contact's boxes are emptied and the responsible let go with them.
  for (QWidget* w : {static_cast<QWidget*>(ui->cbo_entidade), static_cast<QWidget*>(ui->cbo_contato),
                     static_cast<QWidget*>(ui->txt_telefone), static_cast<QWidget*>(ui->txt_email),
                     static_cast<QWidget*>(ui->cbo_status_followup), static_cast<QWidget*>(ui->cbo_resp_imediato),
                     static_cast<QWidget*>(ui->txt_data_prox_contato), static_cast<QWidget*>(ui->txt_UsuarioAcesso)}) {
    C::esvaziar(w);
  }
  // Covers a responsible box that was already blank: its text does not change, so no change
  // handler runs to let the key go.
  responsavel_.limpar();
}

void RegistroFollowUp::LIMPA_TEXT_CONTATO() {
  for (QLineEdit* e : {ui->txt_DepartamentoContato, ui->txt_CargoContato, ui->txt_telefone, ui->txt_email}) e->clear();
}

// With no contact, or one the table does not hold, the boxes keep what they show, so a caller
// changing the contact has to empty them beforehand.
void RegistroFollowUp::CARREGA_DADOS_CONTATO() {
  if (contato_.id() == 0) return;
  try {
    const auto c = ord::CONEXAO_BANCO().primeira(
        QStringLiteral("SELECT Departamento, Telefone, Celular, Radio, Cargo, Email FROM ENTIDADE_CONTATO "
                       "WHERE ID_ENTIDADE_CONTATO = ?"),
        {contato_.id()});
    if (!c) return;
    ui->txt_DepartamentoContato->setText(c->texto(QStringLiteral("Departamento")));
    // The three numbers are joined with their separators even when some are empty: a Telefone of
    // 3333 alone shows as "3333 /  / ".
    ui->txt_telefone->setText(c->texto(QStringLiteral("Telefone")) + QStringLiteral(" / ") +
                              c->texto(QStringLiteral("Celular")) + QStringLiteral(" / ") +
                              c->texto(QStringLiteral("Radio")));
    ui->txt_CargoContato->setText(c->texto(QStringLiteral("Cargo")));
    ui->txt_email->setText(c->texto(QStringLiteral("Email")));
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
}

// True also covers no quote and a quote not found; the client and contact keys then stay as the
// caller left them. False is kept for a database error, which has been shown by then.
bool RegistroFollowUp::CARREGA_IDs_ORCAMENTO(qint64 idOrcamento) {
  if (idOrcamento == 0) return true;
  try {
    const auto o = ord::CONEXAO_BANCO().primeira(
        QStringLiteral("SELECT ID_ENTIDADE, ID_ENTIDADE_CONTATO FROM ORCAMENTO WHERE ID_ORCAMENTO = ?"),
        {idOrcamento});
    if (!o) return true;
    idCliente_ = o->inteiro(QStringLiteral("ID_ENTIDADE"));
    // The name is left empty here; mostrarContato looks it up and sets key and name together.
    contato_.definir(o->inteiro(QStringLiteral("ID_ENTIDADE_CONTATO")), QString());
    return true;
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return false;
  }
}

// Lists the contacts of the client in idCliente_ and leaves the box blank. Signals are blocked
// during the fill, so contato_ keeps its key and the caller decides what to show.
void RegistroFollowUp::carregarContatos() {
  vendas::carregarOuAvisar([this] {
    encherSemSinais(ui->cbo_contato, [this](QComboBox& c) { MDL_LOAD::LOAD_COMBO_CONTATOS_ENTIDADE(c, idCliente_); });
  });
}

void RegistroFollowUp::cbo_orcamento_Click(int indice) {
  // The pick is taken first, because the clearing that follows empties the client and contact but
  // not the quote.
  orcamento_.escolher(*ui->cbo_orcamento, indice);
  LIMPA_TEXT_FOLLOWUP_CLICK();
  // On a read error the quote stays picked and the client and contact stay empty.
  if (!CARREGA_IDs_ORCAMENTO(orcamento_.id())) return;
  ui->cbo_entidade->setText(MDL_LOAD::RETORNA_NOME_ENTIDADE(idCliente_, 0));
  mostrarContato(contato_.id());
  CARREGA_DADOS_CONTATO();
}

// The list is filled before the name is written because filling it blanks the box. The id comes by
// value, so passing contato_.id() is fine although contato_ is set anew here.
void RegistroFollowUp::mostrarContato(qint64 idContato) {
  carregarContatos();
  const QString nome = idContato > 0 ? MDL_LOAD::RETORNA_CONTATO(idContato) : QString();
  contato_.definir(idContato, nome);
  escreverSemSinais(ui->cbo_contato, nome);
}

void RegistroFollowUp::cbo_orcamento_Change(const QString& texto) {
  // Typing by itself picks nothing; an emptied box drops the key, and valoresDoQuadro then leaves
  // the quote out of the save.
  if (texto.isEmpty()) orcamento_.limpar();
}

void RegistroFollowUp::cmd_Busca_entidade_Click() { ord::Pesquisa::abrirEntidade(kTelaFollowUp); }

void RegistroFollowUp::RECEBE_ID_BUSCA(qint64 idEntidade) {
  // The client changes and its contact goes; the quote stays as it was.
  LIMPA_TEXT_FOLLOWUP_CLICK();
  // Set after the clearing, which zeroes it, and before carregarContatos, which reads it.
  idCliente_ = idEntidade;
  ui->cbo_entidade->setText(MDL_LOAD::RETORNA_NOME_ENTIDADE(idEntidade, 0));
  carregarContatos();
}

void RegistroFollowUp::cbo_contato_Click(int indice) {
  contato_.escolher(*ui->cbo_contato, indice);
  // Emptied before the read, so that a contact without a row does not show the previous contact's
  // data.
  LIMPA_TEXT_CONTATO();
  CARREGA_DADOS_CONTATO();
}

// Also runs when LIMPA_TEXT_FOLLOWUP_CLICK empties the box, which is how the department and job
// title boxes get cleared there.
void RegistroFollowUp::cbo_contato_Change(const QString& texto) {
  if (!texto.isEmpty()) return;
  contato_.limpar();
  LIMPA_TEXT_CONTATO();
}

void RegistroFollowUp::cbo_resp_imediato_Click(int indice) { responsavel_.escolher(*ui->cbo_resp_imediato, indice); }

void RegistroFollowUp::cbo_resp_imediato_Change(const QString& texto) {
  if (texto.isEmpty()) responsavel_.limpar();
}

// The quote's key is passed through a global, so it must be set before the screen is opened; a
// follow-up without a quote passes 0.
void RegistroFollowUp::cmd_goto_orcameto_Click() {
  // The quote screen takes this quote when it holds none of its own; the
  // agenda keeps its frame as it is.
  MDL_ORCAMENTO::ID_ORCAMENTO_FOLLOWUP = orcamento_.id();
  ord::Telas::abrir(QStringLiteral("Form_Orcamento"), "lstv_Orcamentos_DblClick");
}
