/*
 * Runs three linked registers on one screen: the banks, the accounts of the chosen bank and the
 * collection agreements of the chosen account. The constructor describes each level to an
 * ord::ControleCadastro, and the form links them by handing the chosen key down with definirPai(),
 * where 0 means no parent. Hooks bring events back up: the form itself serves the banks, two small
 * hook objects the other levels, and a deletion clears the parent of the levels beneath.
 * Form_Load() starts the components once, at the first show, and leaves nothing chosen.
 */
#include "finance/form_bancos.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeView>

#include "foundation/mdl_funcoes_tela.h"
#include "lookups/dialogo_pesquisa.h"
#include "platform/banco.h"
#include "platform/dominio_numero.h"
#include "platform/referencia.h"
#include "platform/prompt.h"
#include "platform/tela.h"
#include "screen_kit/campos.h"
#include "ui_form_bancos.h"

namespace {

using C = ord::ControleCadastro;
using ord::Coluna;

using ord::kErro;

ord::MensagemTela nadaParaSelecionar() { return {QStringLiteral("Nada para selecionar."), kErro}; }

// The banks, their accounts and the accounts' collection agreements: 0/1
// marks only; each level points to the one above, never to a deleted one.
const ord::DominiosDaTabela kDominiosBancos(QStringLiteral("BANCOS"), {}, ord::marcas({"EXCLUIDO"}));
// Apart from EXCLUIDO, the marks listed for accounts and agreements are the columns of the
// campoMarca() boxes in the constructor; a tick box added there belongs in these lists too.
const ord::DominiosDaTabela kDominiosContas(QStringLiteral("BANCOS_CONTAS"), {},
                                            ord::marcas({"ContaValidacaoAtiva", "ContaImpressaoAtualizada", "EXCLUIDO"}));
const ord::DominiosDaTabela kDominiosConvenios(
    QStringLiteral("BANCOS_CONTAS_CONVENIOS"), {},
    ord::marcas({"ConvenioReiniciarDiariamente", "ConvenioUtilizaVan", "ConvenioRegistroInstantaneo",
                 "ConvenioNossoNumeroBanco", "EXCLUIDO"}));

const ord::ReferenciasDaTabela kReferenciasContas(QStringLiteral("BANCOS_CONTAS"),
                                                  {{QStringLiteral("ID_BANCO"), QStringLiteral("BANCOS")}});
// An agreement holds two keys: its account, which is its parent on the screen, and that account's
// bank, which GanchosConvenios::gravarJunto() fills in for a new row.
const ord::ReferenciasDaTabela kReferenciasConvenios(
    QStringLiteral("BANCOS_CONTAS_CONVENIOS"),
    {{QStringLiteral("ID_BANCO"), QStringLiteral("BANCOS")},
     {QStringLiteral("ID_BANCO_CONTA"), QStringLiteral("BANCOS_CONTAS")}});

// The other side of the references above: these three give the refusal told when the row to be
// pointed at has its EXCLUIDO mark set.
const ord::AlvoDeReferencia kAlvoBancos({QStringLiteral("BANCOS"),
                                         QStringLiteral("ID_BANCO"),
                                         {{QStringLiteral("EXCLUIDO"),
                                           QStringLiteral("O banco %1 foi excluído em outra estação. Nada foi gravado.")}}});
const ord::AlvoDeReferencia kAlvoContas(
    {QStringLiteral("BANCOS_CONTAS"),
     QStringLiteral("ID_BANCO_CONTA"),
     {{QStringLiteral("EXCLUIDO"),
       QStringLiteral("A conta bancária %1 foi excluída em outra estação. Nada foi gravado.")}}});
const ord::AlvoDeReferencia kAlvoConvenios(
    {QStringLiteral("BANCOS_CONTAS_CONVENIOS"),
     QStringLiteral("ID_BANCO_CONTA_CONVENIO"),
     {{QStringLiteral("EXCLUIDO"),
       QStringLiteral("O convênio de cobrança %1 foi excluído em outra estação. Nada foi gravado.")}}});


}  // namespace

// Only describes and connects. The widgets must exist first, hence setupUi() at the top; the
// components are started later, in Form_Load().
Form_Bancos::Form_Bancos(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::Form_Bancos>()) {
  ui->setupUi(this);
  // lineEdit() is null on a combo box that is not editable, so these three must stay editable in
  // the form's design. The limit holds for typed text, which the frames save as it stands.
  for (auto* cbo : {ui->cbo_ContaTipo, ui->cbo_ConvenioPadraoCNAB, ui->cbo_ConvenioDensidaDeRemessa}) {
    cbo->lineEdit()->setMaxLength(100);
  }

  // While any frame is open the other levels stand still: its row and parent
  // must stay the ones it was opened with.
  const std::vector<QWidget*> botoes = {ui->cmd_Excluir_Banco,     ui->cmd_Add_Banco,    ui->cmd_Excluir_CCorrente,
                                        ui->cmd_Add_CCorrente,     ui->cmd_Add_Convenio, ui->cmd_Excluir_Convenio};
  // Adds the six add and delete buttons of all levels to the lists passed in. For the banks that
  // makes eight widgets: the account list, the agreement list and the six buttons. Each level
  // passes the two lists that are not its own.
  const auto travados = [&](std::vector<QWidget*> listas) {
    listas.insert(listas.end(), botoes.begin(), botoes.end());
    return listas;
  };

  // COD holds the number as typed; an empty box is the number 0.
  C::Campo cod = C::campoTexto(ui->txt_Numero_Banco, "COD");
  // The value stays a text on its way to the column, so a number typed as "001" keeps its zeros.
  cod.gravar = [](const QString& t) -> std::optional<QVariant> {
    return t.isEmpty() ? QVariant(QStringLiteral("0")) : QVariant(t);
  };
  // The form passes itself as this level's hooks, which is why filtroLista(), aoClicar(),
  // aoAdicionar() and depoisDeExcluir() are its own methods. The other two levels need separate
  // hook objects, since a class can override each hook only once.
  bancos_ = new C(
      {
          .tabela = {.nome = QStringLiteral("BANCOS"), .chave = QStringLiteral("ID_BANCO")},
          .ordem = C::ordemTexto(QStringLiteral("COD"), QStringLiteral("ID_BANCO")),
          .lista = ui->lstv_Bancos,
          .quadro = ui->Frame_Banco,
          .adicionar = ui->cmd_Add_Banco,
          .excluir = ui->cmd_Excluir_Banco,
          .salvar = ui->cmd_Salvar_Banco,
          .fechar = ui->cmd_Fechar_Banco,
          .colunas = {Coluna::texto(QStringLiteral("Nº Banco"), QStringLiteral("COD"), 1200),
                      Coluna::texto(QStringLiteral("Razão Social"), QStringLiteral("BANCO"), 4500),
                      Coluna::texto(QStringLiteral("Fantasia"), QStringLiteral("FANTASIA"), 3000)},
          .campos = {cod, C::campoTexto(ui->txt_Razao_Social, "BANCO"), C::campoTexto(ui->txt_Fantasia, "FANTASIA")},
          .obrigatorios = {{.controles = {ui->txt_Razao_Social},
                            .mensagens = {{QStringLiteral("Adicione um nome para o Banco."), kErro}}}},
          .perguntaExcluir = {QStringLiteral("Deseja realmente Excluir esse Banco?"), QStringLiteral("EXCLUINDO")},
          .trava = ord::TravaLista::QuadroAberto,
          .travadosNoQuadro = travados({ui->lstv_CCorrente, ui->LstV_Convenios}),
          .nadaParaSelecionar = nadaParaSelecionar(),
          .botoesDaTela = ord::BotaoDaTela::Adicionar | ord::BotaoDaTela::Excluir | ord::BotaoDaTela::Salvar |
                          ord::BotaoDaTela::Fechar | ord::BotaoDaTela::DuploClique,
          .tituloErro = kErro,
      },
      *this,
      this);

  // Hangs under a bank through ID_BANCO. Unlike the bank, which must have its Razão Social, an
  // account has no required box here; what it does need is a chosen bank, and
  // cmd_Add_CCorrente_Click() checks that before the frame opens.
  contas_ = new C(
      {
          .tabela = {.nome = QStringLiteral("BANCOS_CONTAS"),
                     .chave = QStringLiteral("ID_BANCO_CONTA"),
                     .pai = QStringLiteral("ID_BANCO")},
          .lista = ui->lstv_CCorrente,
          .quadro = ui->Frame_CCorrente,
          .adicionar = ui->cmd_Add_CCorrente,
          .excluir = ui->cmd_Excluir_CCorrente,
          .salvar = ui->cmd_Salvar_CCorrente,
          .fechar = ui->cmd_Fechar_CCorrente,
          .colunas = {Coluna::oculto(QStringLiteral("ID_BANCO")),
                      Coluna::texto(QStringLiteral("Agência"), QStringLiteral("Agencia"), 1500),
                      Coluna::texto(QStringLiteral("Dig"), QStringLiteral("Agencia_Digito"), 600),
                      Coluna::texto(QStringLiteral("Conta Corrente"), QStringLiteral("Conta"), 2200),
                      Coluna::texto(QStringLiteral("Dig"), QStringLiteral("Conta_Digito"), 600),
                      Coluna::texto(QStringLiteral("Apelido da CC"), QStringLiteral("Apelido_Conta"), 3600)},
          .campos = {C::campoTexto(ui->txt_Agencia, "Agencia"), C::campoTexto(ui->txt_Agencia_Dig, "Agencia_Digito"),
                     C::campoTexto(ui->txt_Numero_Conta, "Conta"),
                     C::campoTexto(ui->txt_Numero_Conta_Dig, "Conta_Digito"),
                     C::campoTexto(ui->txt_Apelido_Conta, "Apelido_Conta"),
                     C::campoTexto(ui->cbo_ContaTipo, "ContaTipo"),
                     C::campoTexto(ui->txt_ContaCodigoBeneficiario, "ContaCodigoBeneficiario"),
                     C::campoTexto(ui->txt_ContaCodigoEmpresa, "ContaCodigoEmpresa"),
                     C::campoMarca(ui->chk_ContaValidacaoAtiva, "ContaValidacaoAtiva"),
                     C::campoMarca(ui->chk_ContaImpressaoAtualizada, "ContaImpressaoAtualizada")},
          .perguntaExcluir = {QStringLiteral("Deseja realmente Excluir essa Conta?"), QStringLiteral("EXCLUINDO")},
          .trava = ord::TravaLista::QuadroAberto,
          .travadosNoQuadro = travados({ui->lstv_Bancos, ui->LstV_Convenios}),
          .nadaParaSelecionar = nadaParaSelecionar(),
          .botoesDaTela = ord::BotaoDaTela::Adicionar | ord::BotaoDaTela::Excluir | ord::BotaoDaTela::Salvar |
                          ord::BotaoDaTela::Fechar | ord::BotaoDaTela::DuploClique,
          .tituloErro = kErro,
      },
      ganchosContas_,
      this);

  // The parent is the account and not the bank. No box fills ID_BANCO, so a new row gets it from
  // GanchosConvenios::gravarJunto(). As with the accounts, no box is required.
  convenios_ = new C(
      {
          .tabela = {.nome = QStringLiteral("BANCOS_CONTAS_CONVENIOS"),
                     .chave = QStringLiteral("ID_BANCO_CONTA_CONVENIO"),
                     .pai = QStringLiteral("ID_BANCO_CONTA")},
          .lista = ui->LstV_Convenios,
          .quadro = ui->Frame_Convenio,
          .adicionar = ui->cmd_Add_Convenio,
          .excluir = ui->cmd_Excluir_Convenio,
          .salvar = ui->cmd_Salvar_Convenio,
          .fechar = ui->cmd_Fechar_Convenio,
          .colunas = {Coluna::oculto(QStringLiteral("ID_BANCO_CONTA")), Coluna::oculto(QStringLiteral("ID_BANCO")),
                      Coluna::texto(QStringLiteral("Número"), QStringLiteral("ConvenioNumero"), 1800, Qt::AlignHCenter),
                      Coluna::texto(QStringLiteral("Descrição"), QStringLiteral("ConvenioDescricao"), 3000,
                                    Qt::AlignHCenter),
                      Coluna::texto(QStringLiteral("Carteira"), QStringLiteral("ConvenioCarteira"), 1500,
                                    Qt::AlignHCenter),
                      Coluna::texto(QStringLiteral("Espécie"), QStringLiteral("ConvenioEspecie"), 1500,
                                    Qt::AlignHCenter)},
          .campos = {C::campoTexto(ui->txt_ConvenioNumero, "ConvenioNumero"),
                     C::campoTexto(ui->txt_ConvenioDescricao, "ConvenioDescricao"),
                     C::campoTexto(ui->txt_ConvenioCarteira, "ConvenioCarteira"),
                     C::campoTexto(ui->txt_ConvenioEspecie, "ConvenioEspecie"),
                     C::campoTexto(ui->cbo_ConvenioPadraoCNAB, "ConvenioPadraoCNAB"),
                     C::campoMarca(ui->chk_ConvenioReiniciarDiariamente, "ConvenioReiniciarDiariamente"),
                     C::campoTexto(ui->txt_ConvenioNumeroRemessa, "ConvenioNumeroRemessa"),
                     C::campoMarca(ui->chk_ConvenioUtilizaVan, "ConvenioUtilizaVan"),
                     C::campoTexto(ui->cbo_ConvenioDensidaDeRemessa, "ConvenioDensidaDeRemessa"),
                     C::campoMarca(ui->chk_ConvenioRegistroInstantaneo, "ConvenioRegistroInstantaneo"),
                     C::campoTexto(ui->txt_ConvenioAPI_ID, "ConvenioApiId"),
                     C::campoTexto(ui->txt_ConvenioAPI_KEY, "ConvenioApiKey"),
                     C::campoTexto(ui->txt_ConvenioAPI_Secret, "ConvenioApiSecret"),
                     C::campoTexto(ui->txt_ConvenioEstacao, "ConvenioEstacao"),
                     C::campoMarca(ui->chk_ConvenioNossoNumeroBanco, "ConvenioNossoNumeroBanco")},
          .perguntaExcluir = {QStringLiteral("Deseja realmente Excluir esse Convênio?"), QStringLiteral("EXCLUINDO")},
          .trava = ord::TravaLista::QuadroAberto,
          .travadosNoQuadro = travados({ui->lstv_Bancos, ui->lstv_CCorrente}),
          .nadaParaSelecionar = nadaParaSelecionar(),
          .botoesDaTela = ord::BotaoDaTela::Adicionar | ord::BotaoDaTela::Excluir | ord::BotaoDaTela::Salvar |
                          ord::BotaoDaTela::Fechar | ord::BotaoDaTela::DuploClique,
          .tituloErro = kErro,
      },
      ganchosConvenios_,
      this);

  // The lower levels' add buttons first tell which parent is missing.
  connect(ui->cmd_Add_CCorrente, &QAbstractButton::clicked, this, &Form_Bancos::cmd_Add_CCorrente_Click);
  connect(ui->cmd_Add_Convenio, &QAbstractButton::clicked, this, &Form_Bancos::cmd_Add_Convenio_Click);
  // Each component leaves five actions to the screen through botoesDaTela: add, delete, save,
  // close and double click. All fifteen are connected to the form's own slots, so an action added
  // to a description needs its connection here as well.
  connect(ui->cmd_Add_Banco, &QAbstractButton::clicked, this, &Form_Bancos::cmd_Add_Banco_Click);
  connect(ui->lstv_Bancos, &QTreeView::doubleClicked, this, &Form_Bancos::lstv_Bancos_DblClick);
  connect(ui->cmd_Salvar_Banco, &QAbstractButton::clicked, this,
          &Form_Bancos::cmd_Salvar_Banco_Click);
  connect(ui->cmd_Fechar_Banco, &QAbstractButton::clicked, this,
          &Form_Bancos::cmd_Fechar_Banco_Click);
  connect(ui->cmd_Excluir_Banco, &QAbstractButton::clicked, this,
          &Form_Bancos::cmd_Excluir_Banco_Click);
  connect(ui->lstv_CCorrente, &QTreeView::doubleClicked, this,
          &Form_Bancos::lstv_CCorrente_DblClick);
  connect(ui->cmd_Salvar_CCorrente, &QAbstractButton::clicked, this,
          &Form_Bancos::cmd_Salvar_CCorrente_Click);
  connect(ui->cmd_Fechar_CCorrente, &QAbstractButton::clicked, this,
          &Form_Bancos::cmd_Fechar_CCorrente_Click);
  connect(ui->cmd_Excluir_CCorrente, &QAbstractButton::clicked, this,
          &Form_Bancos::cmd_Excluir_CCorrente_Click);
  connect(ui->LstV_Convenios, &QTreeView::doubleClicked, this,
          &Form_Bancos::LstV_Convenios_DblClick);
  connect(ui->cmd_Salvar_Convenio, &QAbstractButton::clicked, this,
          &Form_Bancos::cmd_Salvar_Convenio_Click);
  connect(ui->cmd_Fechar_Convenio, &QAbstractButton::clicked, this,
          &Form_Bancos::cmd_Fechar_Convenio_Click);
  connect(ui->cmd_Excluir_Convenio, &QAbstractButton::clicked, this,
          &Form_Bancos::cmd_Excluir_Convenio_Click);

  connect(ui->txt_Pesquisa, &QLineEdit::textChanged, this, &Form_Bancos::txt_pesquisa_Change);
  // clicked() follows the user's click and not setChecked(), so changing the search column from
  // code does not run these slots.
  connect(ui->opt_RazaoSocial, &QRadioButton::clicked, this, &Form_Bancos::opt_razaosocial_Click);
  connect(ui->opt_Fantasia, &QRadioButton::clicked, this, &Form_Bancos::opt_fantasia_Click);
  ord::FiltroTeclado::instalar(this);
}

// Narrows the bank list by the search text. The condition and its parameter are added together so
// that they stay in step, and an empty search adds neither. The column is one of two fixed names,
// BANCO unless the Fantasia option is ticked; what the user typed goes in as a parameter only.
void Form_Bancos::filtroLista(QString& condicoes, ord::Params& params) {
  if (pesquisa_.isEmpty()) return;
  const QString coluna = ui->opt_Fantasia->isChecked() ? QStringLiteral("FANTASIA") : QStringLiteral("BANCO");
  condicoes += ord::Pesquisa::filtroTexto(coluna);
  params << ord::Pesquisa::padraoContem(pesquisa_);
}

void Form_Bancos::aoClicar(qint64) { lstv_Bancos_Click(); }

// A bank being added has no key yet, so there is nothing its accounts could hang on; the lower
// levels lose their parent until a bank is chosen.
void Form_Bancos::aoAdicionar() { escolherBanco(0); }

// The key of the deleted bank must not stay behind as a parent, or an account could still be added
// under it.
void Form_Bancos::depoisDeExcluir(qint64) { escolherBanco(0); }

void Form_Bancos::GanchosContas::aoClicar(qint64) { t.lstv_CCorrente_Click(); }

// Only the agreements lose their parent. The bank above is still chosen, so another account can be
// added to it straight away.
void Form_Bancos::GanchosContas::depoisDeExcluir(qint64) { t.convenios_->definirPai(0); }

// A new agreement belongs to its account's bank, whatever was clicked
// above since: the two are read together from the account's row.
void Form_Bancos::GanchosConvenios::gravarJunto(ord::Banco& b, qint64 id) {
  // Only a new agreement needs its bank filled in; one being edited keeps the bank it was stored
  // with.
  if (t.convenios_->idEdicao() != 0) return;
  // Uses the parent the frame was opened with and the connection handed to the hook. If agreement
  // 12 is added under account 7 and that account's row names bank 3, row 12 gets ID_BANCO 3,
  // whatever the bank list shows by then.
  b.executar(QStringLiteral("UPDATE BANCOS_CONTAS_CONVENIOS SET ID_BANCO = "
                            "(SELECT ID_BANCO FROM BANCOS_CONTAS WHERE ID_BANCO_CONTA = ?) "
                            "WHERE ID_BANCO_CONTA_CONVENIO = ?"),
             {t.convenios_->paiDoQuadro(), id});
}

// Defined here because a unique_ptr can delete Ui::Form_Bancos only where that type is complete,
// and ui_form_bancos.h is included in this file.
Form_Bancos::~Form_Bancos() = default;

void Form_Bancos::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  // Qt sends a show event each time the window is shown again; without the flag every return to
  // the screen would reload it and drop the chosen bank and account.
  if (!carregada_) Form_Load();
}

void Form_Bancos::Form_Load() {
  // Set before the work starts, so a show event that arrives during the loading does not begin it
  // a second time.
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  bancos_->iniciar();
  contas_->iniciar();
  convenios_->iniciar();
  // Comes after all three components are started. With parent 0 on both lower levels, their add
  // buttons answer with a message until a bank or an account is chosen.
  escolherBanco(0);
}

// Changes the accounts' parent and always clears the agreements', because the account chosen
// before belonged to the previous bank. With bank 3 and account 7 chosen, a call with 5 puts the
// accounts under bank 5 and the agreements under none, so nothing more is added to account 7 by
// mistake.
void Form_Bancos::escolherBanco(qint64 id) {
  contas_->definirPai(id);
  convenios_->definirPai(0);
}

void Form_Bancos::cmd_Add_CCorrente_Click() {
  // A frame already open is left alone without a message; the parent is asked for only when a new
  // frame would open.
  if (contas_->quadroAberto()) return;
  if (contas_->pai() == 0) {
    ord::erro(QStringLiteral("Selecione um Banco para Adicionar a Conta."), kErro);
    return;
  }
  contas_->adicionarClick();
}

void Form_Bancos::cmd_Add_Convenio_Click() {
  if (convenios_->quadroAberto()) return;
  // A chosen bank is not enough: escolherBanco() leaves this parent at 0 until an account is
  // chosen too.
  if (convenios_->pai() == 0) {
    ord::erro(QStringLiteral("Selecione uma Conta para Adicionar o Convênio."), kErro);
    return;
  }
  convenios_->adicionarClick();
}

void Form_Bancos::txt_pesquisa_Change(const QString& texto) {
  if (texto.contains(QLatin1Char('\''))) {
    // A pasted apostrophe leaves the box; writing it back runs this again.
    QString limpo = texto;
    ui->txt_Pesquisa->setText(limpo.remove(QLatin1Char('\'')));
    // setText() has already run this slot again with the cleaned text, kept it and reloaded the
    // list: for "D'OESTE" the inner call worked with "DOESTE". Going on from here would put the
    // text with the apostrophe back into pesquisa_ and load once more.
    return;
  }
  // Must be kept before the reload, since filtroLista() takes the search text from pesquisa_ and
  // not from the box.
  pesquisa_ = texto;
  bancos_->carregarLista();
}
