/*
 * Lists the company's boletos, edits one in a frame that takes the list's place, and writes the
 * chosen one out as a TX2 text file. boletos_ drives the list, the frame and the saving, and calls
 * back into the hooks here: valoresDoQuadro gathers and checks the values, and gravarJunto numbers
 * a boleto whose proposed number was left untouched. The keys of payer, guarantor, bank, account
 * and agreement are held in members beside their boxes. Bank, account and agreement form a
 * cascade, where a new choice on one level drops the choices below it. enchendo_ is raised while
 * the cascade is refilled, so those text changes do not count as the user's.
 */
#include "finance/form_emissaoboleto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QTreeView>
#include <algorithm>
#include <optional>

#include "finance/mdl_api_boleto.h"
#include "finance/mdl_boletos.h"
#include "foundation/mdl_abre_banco.h"
#include "foundation/mdl_funcoes_tela.h"
#include "foundation/mdl_globais.h"
#include "lookups/mdl_load.h"
#include "platform/arquivo_texto.h"
#include "platform/banco.h"
#include "platform/nao_encontrado.h"
#include "platform/prompt.h"
#include "platform/tela.h"
#include "screen_kit/campos.h"
#include "ui_form_emissaoboleto.h"

namespace {

using C = ord::ControleCadastro;
namespace G = MDL_GLOBAIS;
namespace L = MDL_LOAD;

using ord::kErro;
// The writer's messages carry this title, with its blank.
const QString kErroArquivo = QStringLiteral("Erro. ");

using ord::campoDataBr;
using ord::campoNumeroBr;
// The boleto's amounts are shown with cents and written as typed.
const QString kValor = QStringLiteral("###,##0.00");

void avisoBanco(const QString& texto) { ord::aviso(texto, ord::Icone::Exclamacao, L::TITULO_AVISO_BANCO); }

// A text of the bank loaders: the text, or the "not found" warning and an
// empty text; a failed read is shown.
template <typename Fn>
QString textoDoBanco(Fn&& ler) {
  // The reader runs inside the try, so callers can put the result straight into a box. Both the
  // missing row and the failed read have already been reported when the empty text is returned.
  try {
    const std::optional<QString> t = ler();
    // Tests presence, not content: a stored text that is empty is returned without a warning, and
    // only a missing value leads to the message below.
    if (t) return *t;
    avisoBanco(L::MSG_NENHUM_CODIGO);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
  return {};
}

}  // namespace

// Builds the record component first and connects the signals after it. No combo is filled here;
// that waits for Form_Load on the first show.
Form_EmissaoBoleto::Form_EmissaoBoleto(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::Form_EmissaoBoleto>()) {
  ui->setupUi(this);
  // lineEdit() is null on a combo that is not editable, so these five must stay editable in the
  // .ui form.
  for (QComboBox* c : {ui->cbo_Especie, ui->cbo_CodDesconto, ui->cbo_CodDesconto2, ui->cbo_CodJuros, ui->cbo_CodMulta}) {
    c->lineEdit()->setMaxLength(100);
  }

  // The number box: an untouched proposal is drawn again inside the save
  // (another workstation may have saved it meanwhile), anything typed is
  // written as typed.
  C::Campo nossoNumero = C::campoTexto(ui->txt_NossoNumero, "NOSSO_NUMERO");
  // Runs at save time and reads numerar_ as valoresDoQuadro has just set it. A null goes into the
  // column when the number is still to be drawn, and gravarJunto then fills it in for the saved
  // row.
  nossoNumero.gravar = [this](const QString& t) -> std::optional<QVariant> {
    if (numerar_ || t.isEmpty()) return QVariant();
    return QVariant(t);
  };

  // The fields with a column are read and written by the component. Those given with only a
  // control are merely emptied by it; their keys and the ACEITE flag are added in valoresDoQuadro
  // and read back in carregarQuadro, so a new box of that kind needs a line in both. The buttons
  // listed in botoesDaTela are connected to this screen's own slots further down.
  boletos_ = new C(
      {
          .tabela = {.nome = QStringLiteral("BOLETOS"), .chave = QStringLiteral("ID_BOLETO")},
          // One statement with the payer's name; a deleted payer shows no name.
          .fonte = QStringLiteral("(SELECT B.ID_BOLETO, B.ID_EMPRESA, B.ID_ENTIDADE_SACADO, E.RazaoSocial AS SACADO, "
                                  "B.NOSSO_NUMERO, B.EXCLUIDO FROM BOLETOS B LEFT JOIN ENTIDADE E "
                                  "ON E.ID_ENTIDADE = B.ID_ENTIDADE_SACADO AND E.EXCLUIDO = 0) BOL"),
          .lista = ui->listview_Boletos,
          .quadro = ui->Frame_Edicao,
          .adicionar = ui->cmd_NovoRegistro,
          .excluir = ui->cmd_Excluir,
          .salvar = ui->cmd_Salvar,
          .fechar = ui->cmd_Fechar,
          .colunas = {ord::Coluna::oculto(QStringLiteral("ID_EMPRESA")),
                      ord::Coluna::oculto(QStringLiteral("ID_ENTIDADE_SACADO")),
                      ord::Coluna::texto(QStringLiteral("SACADO"), QStringLiteral("SACADO"), 8000),
                      ord::Coluna::texto(QStringLiteral("NOSSO NUM"), QStringLiteral("NOSSO_NUMERO"), 2400)},
          .campos = {nossoNumero,
                     C::campoTexto(ui->txt_Documento, "NUMERO_DOCUMENTO"),
                     campoNumeroBr(ui->txt_Valor, "VALOR", QStringLiteral("Valor"), kValor),
                     campoNumeroBr(ui->txt_OutrosAcrescimos, "OUTROS_ACRESCIMENTOS", QStringLiteral("Outros Acresc."),
                                   kValor),
                     campoDataBr(ui->txt_DtEmissao, "DATA_EMISSAO", QStringLiteral("Dt.Emissão")),
                     campoDataBr(ui->txt_DtVencimento, "DATA_VENCIMENTO", QStringLiteral("Dt.Vencimento")),
                     C::campoTexto(ui->cbo_Especie, "DOC_ESPECIE"),
                     C::campoTexto(ui->txt_Pagamento, "LOCAL_PAGAMENTO"),
                     C::campoTexto(ui->cbo_CodDesconto, "COD_DESCONTO"),
                     campoDataBr(ui->txt_DtDesconto, "DATA_DESCONTO", QStringLiteral("Dt.Desconto")),
                     campoNumeroBr(ui->txt_Valor_DescTx, "VALOR_DESCONTO_TAXA", QStringLiteral("Valor Desc.Tx"),
                                   kValor),
                     C::campoTexto(ui->cbo_CodDesconto2, "COD_DESCONTO2"),
                     campoDataBr(ui->txt_DtDesconto2, "DATA_DESCONTO2", QStringLiteral("Dt.Desconto 2")),
                     campoNumeroBr(ui->txt_Valor_DescTx2, "VALOR_DESCONTO_TAXA2", QStringLiteral("Valor Desc.Tx 2"),
                                   kValor),
                     C::campoTexto(ui->cbo_CodJuros, "CODIGO_JUROS"),
                     campoDataBr(ui->txt_DtJuros, "DATA_JUROS", QStringLiteral("Dt.Juros")),
                     campoNumeroBr(ui->txt_Valor_Juros, "VALOR_JUROS", QStringLiteral("Valor Juros"), kValor),
                     C::campoTexto(ui->cbo_CodMulta, "CODIGO_MULTA"),
                     campoDataBr(ui->txt_DtMulta, "DATA_MULTA", QStringLiteral("Dt.Multa")),
                     campoNumeroBr(ui->txt_Valor_Multa, "VALOR_MULTA_TAXA", QStringLiteral("Valor Multa"), kValor),
                     // Boxes whose keys the screen holds: emptied with the frame.
                     {.controle = ui->cbo_Participante},
                     {.controle = ui->chk_Aceite},
                     {.controle = ui->cbo_Avalista},
                     {.controle = ui->cbo_Banco},
                     {.controle = ui->cbo_ContaApelido},
                     {.controle = ui->cbo_CodBanco},
                     {.controle = ui->cbo_CC},
                     {.controle = ui->cbo_Convenio}},
          .perguntaExcluir = {QStringLiteral("Deseja realmente Excluir esse Boleto?"), QStringLiteral("EXCLUINDO")},
          .filtraEmpresa = true,
          .gravaEmpresa = true,
          .focaPrimeiroCampo = false,
          // The strip under the list and the edit area serves both.
          .barraDescoberta = true,
          .nadaParaSelecionar = ord::MensagemTela{QStringLiteral("Nada para selecionar."), kErro},
          .botoesDaTela = ord::BotaoDaTela::Adicionar | ord::BotaoDaTela::Excluir | ord::BotaoDaTela::Salvar |
                          ord::BotaoDaTela::Fechar | ord::BotaoDaTela::DuploClique,
          .tituloErro = kErro,
      },
      *this,
      this);

  // The list lies over the edit area and steps aside while it is open.
  ui->Frame_Edicao->installEventFilter(this);
  // The filter is already installed, so this hide reaches eventFilter and leaves the list as the
  // one to be shown.
  ui->Frame_Edicao->hide();

  connect(ui->cmd_NovoRegistro, &QAbstractButton::clicked, this,
          &Form_EmissaoBoleto::cmd_NovoRegistro_Click);
  connect(ui->listview_Boletos, &QTreeView::doubleClicked, this,
          &Form_EmissaoBoleto::listview_Boletos_DblClick);
  connect(ui->cmd_Salvar, &QAbstractButton::clicked, this,
          &Form_EmissaoBoleto::cmd_Salvar_Click);
  connect(ui->cmd_Fechar, &QAbstractButton::clicked, this,
          &Form_EmissaoBoleto::cmd_FECHAR_Click);
  connect(ui->cmd_Excluir, &QAbstractButton::clicked, this,
          &Form_EmissaoBoleto::cmd_EXCLUIR_Click);
  connect(ui->cmd_GerarBoleto, &QAbstractButton::clicked, this, &Form_EmissaoBoleto::cmd_GerarBoleto_Click);
  // activated fires only when the user picks an item, also when the same one is picked again.
  // Filling a combo or setting its text from code therefore never runs these handlers.
  connect(ui->cbo_Participante, &QComboBox::activated, this, &Form_EmissaoBoleto::cbo_Participante_Click);
  connect(ui->cbo_Avalista, &QComboBox::activated, this, &Form_EmissaoBoleto::cbo_Avalista_Click);
  connect(ui->cbo_Banco, &QComboBox::activated, this, &Form_EmissaoBoleto::cbo_Banco_Click);
  connect(ui->cbo_CodBanco, &QComboBox::activated, this, &Form_EmissaoBoleto::cbo_CodBanco_Click);
  connect(ui->cbo_CC, &QComboBox::activated, this, &Form_EmissaoBoleto::cbo_CC_Click);
  connect(ui->cbo_ContaApelido, &QComboBox::activated, this, &Form_EmissaoBoleto::cbo_ContaApelido_Click);
  connect(ui->cbo_Convenio, &QComboBox::activated, this, &Form_EmissaoBoleto::cbo_Convenio_Click);
  ligarMudancas();
  ord::FiltroTeclado::instalar(this);
}

void Form_EmissaoBoleto::aoAdicionar() {
  // Nothing of the list stays chosen: "EXCLUIR" and "GERAR BOLETO" wait
  // for a row to be clicked again.
  ui->listview_Boletos->clearSelection();
  // Clearing the selection leaves the current index where it was, so it has to be reset
  // separately.
  ui->listview_Boletos->setCurrentIndex({});
  // Has to come after the frame is emptied, because aoLimpar also clears proposta_ and the save
  // would no longer recognise the proposal.
  GERA_NOVO_NOSSO_NUMERO();
  ui->txt_DtEmissao->setText(G::DATA_SISTEMA_TEXTO());
  ui->cbo_Participante->setFocus(Qt::OtherFocusReason);
}

// Called with the id of the row being saved and the save's own connection. numerar_ is true only
// for a new boleto whose proposal was not touched, so an edited or hand-typed number is left
// alone.
void Form_EmissaoBoleto::gravarJunto(ord::Banco& b, qint64 id) {
  if (numerar_) MDL_BOLETOS::NUMERAR(b, G::ID_EMPRESA_LOGADA, id);
}

// A broken unique key is reported as a number already in use, and the focus goes to the number box
// so that another can be typed. Any other failure shows the database's own text.
void Form_EmissaoBoleto::falhaSalvar(const ord::ErroBanco& e) {
  if (e.tipo() == ord::ErroBanco::Tipo::Unico) {
    ord::erro(QStringLiteral("O Nosso Número %1 já existe em outro boleto desta empresa. Nada foi gravado.")
                  .arg(ui->txt_NossoNumero->text()),
              kErro);
    ui->txt_NossoNumero->setFocus(Qt::OtherFocusReason);
    return;
  }
  ord::erro(e.texto(), kErro);
}

Form_EmissaoBoleto::~Form_EmissaoBoleto() = default;

// Loads on the first show only; later shows keep the lists and whatever is being edited.
void Form_EmissaoBoleto::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  if (!carregada_) Form_Load();
}

bool Form_EmissaoBoleto::eventFilter(QObject* alvo, QEvent* ev) {
  if (alvo == ui->Frame_Edicao) {
    // The ToParent events are sent when the frame itself is shown or hidden, even while the window
    // is not visible. Plain Show and Hide would also arrive when the whole window is shown or
    // hidden, and would swap the list at the wrong moment.
    if (ev->type() == QEvent::ShowToParent) ui->listview_Boletos->hide();
    if (ev->type() == QEvent::HideToParent) ui->listview_Boletos->show();
  }
  // The events are only watched, never swallowed, so the frame still handles them itself.
  return QWidget::eventFilter(alvo, ev);
}

void Form_EmissaoBoleto::Form_Load() {
  // Set before anything is read, so a show event that arrives while an error message is open does
  // not start a second load.
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  enchendo_ = true;
  // One try covers the four fills: the first failed read skips the remaining combos, and the
  // boleto list is still started afterwards.
  try {
    L::LOAD_COMBO_ENTIDADES(*ui->cbo_Participante, 0, 1);
    L::LOAD_COMBO_ENTIDADES(*ui->cbo_Avalista, 0, 1);
    L::LOAD_COMBO_BANCOS(*ui->cbo_Banco, false);
    L::LOAD_COMBO_BANCOS(*ui->cbo_CodBanco, true);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
  enchendo_ = false;
  boletos_->iniciar();
  ui->listview_Boletos->raise();
}

void Form_EmissaoBoleto::GERA_NOVO_NOSSO_NUMERO() {
  // Emptied before the read, so a failure cannot leave an earlier proposal behind. With proposta_
  // empty, valoresDoQuadro never asks for automatic numbering.
  proposta_.clear();
  try {
    proposta_ = MDL_BOLETOS::GERA_NOVO_NOSSO_NUMERO(ord::CONEXAO_BANCO(), G::ID_EMPRESA_LOGADA);
  } catch (const ord::ErroBanco& e) {
    // No proposal: the box stays empty and the boleto can still be typed.
    ord::erro(e.texto(), kErro);
  }
  ui->txt_NossoNumero->setText(proposta_);
}

// ---------------------------------------------------------------- frame

void Form_EmissaoBoleto::aoLimpar() {
  // The component empties the controls; the keys kept beside them have to be dropped here, or the
  // next boleto would be saved with the previous one's payer and bank.
  sacado_.limpar();
  avalista_.limpar();
  banco_.limpar();
  conta_.limpar();
  convenio_.limpar();
  ui->chk_Aceite->setChecked(false);
  // clear() also empties the edit text, which would otherwise run the rules of ligarMudancas for
  // each box. Only these three combos lose their items, because their contents depend on the bank
  // or account; the entity and bank lists stay loaded.
  enchendo_ = true;
  for (QComboBox* c : {ui->cbo_CC, ui->cbo_ContaApelido, ui->cbo_Convenio}) c->clear();
  enchendo_ = false;
  // Without this, a proposal from an abandoned new boleto could still match the number box of the
  // next one.
  proposta_.clear();
  numerar_ = false;
}

// Returning false stops the save; by then the user has been told by whichever check refused.
bool Form_EmissaoBoleto::valoresDoQuadro(ord::Valores& v) {
  // Decided before the fields are read, because the number box's gravar depends on it. With "125"
  // proposed for a new boleto, leaving "125" gives true and a number is drawn at the save; typing
  // "130" gives false and "130" is written. An existing boleto has an idEdicao other than 0 and
  // keeps its number.
  numerar_ = boletos_->idEdicao() == 0 && !proposta_.isEmpty() && ui->txt_NossoNumero->text() == proposta_;
  // The order matters: aceitoPeloBanco looks up the amounts in v, which valoresPadrao has to fill
  // first.
  if (!boletos_->valoresPadrao(v) || !aceitoPeloBanco(v)) return false;
  // The keys come from the members and not from the box texts, so a text that could not be read
  // back does not change what is saved.
  v.emplace_back(QStringLiteral("ID_ENTIDADE_SACADO"), sacado_.id());
  v.emplace_back(QStringLiteral("ACEITE"), ui->chk_Aceite->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
  v.emplace_back(QStringLiteral("ID_ENTIDADE_AVALISTA"), avalista_.id());
  v.emplace_back(QStringLiteral("ID_BANCO"), banco_.id());
  v.emplace_back(QStringLiteral("ID_BANCO_CONTA"), conta_.id());
  v.emplace_back(QStringLiteral("ID_BANCO_CONTA_CONVENIO"), convenio_.id());
  return true;
}

// Checks the amounts in the order of the field list, then the number, and stops at the first
// refusal, so one message is shown and the focus lands on the box it speaks of.
bool Form_EmissaoBoleto::aceitoPeloBanco(const ord::Valores& v) {
  const auto recusar = [](const QString& motivo, QWidget* caixa) {
    ord::erro(motivo, kErro);
    caixa->setFocus(Qt::OtherFocusReason);
    return false;
  };
  // The amount boxes are the frame's number boxes, each read into its column;
  // the boleto's own amount is the one that cannot be 0.
  for (const C::Campo& c : boletos_->descricao().campos) {
    if (c.regra.fonte != ord::Fonte::Numero) continue;
    const auto valor = std::find_if(v.cbegin(), v.cend(), [&](const auto& par) { return par.first == c.coluna(); });
    // A number field with no entry in v has nothing to be judged and is passed over.
    if (valor == v.cend()) continue;
    const auto recusa =
        c.controle == ui->txt_Valor ? MDL_BOLETOS::RECUSA_VALOR_NOMINAL : MDL_BOLETOS::RECUSA_VALOR;
    // A null value converts to 0, so an amount left null is judged as 0. The field's label is
    // passed along for use in the message.
    if (const auto motivo = recusa(valor->second.toDouble(), c.regra.rotulo)) return recusar(*motivo, c.controle);
  }
  // Judges the text in the box even when it is the untouched proposal and a null is about to be
  // written in its place.
  if (const auto motivo = MDL_BOLETOS::RECUSA_NOSSO_NUMERO(ui->txt_NossoNumero->text())) {
    return recusar(*motivo, ui->txt_NossoNumero);
  }
  return true;
}

// Loads a stored boleto into the frame. The keys are kept in local variables throughout, so
// refilling the combos cannot alter what was read from the row.
void Form_EmissaoBoleto::carregarQuadro(const ord::Linha& l) {
  boletos_->carregarPadrao(l);
  // A negative stored key counts as no key: -1 becomes 0, while 7 stays 7.
  const auto chave = [&](const char* coluna) { return std::max<qint64>(0, l.inteiro(QString::fromLatin1(coluna))); };
  // Anything other than "S" in the column shows as unticked, and is written back as "N" at the
  // next save.
  ui->chk_Aceite->setChecked(l.texto(QStringLiteral("ACEITE")) == QStringLiteral("S"));
  const qint64 sacado = chave("ID_ENTIDADE_SACADO");
  const qint64 avalista = chave("ID_ENTIDADE_AVALISTA");
  sacado_.definir(sacado, L::RETORNA_NOME_ENTIDADE(sacado, 0));
  avalista_.definir(avalista, L::RETORNA_NOME_ENTIDADE(avalista, 0));
  ui->cbo_Participante->setEditText(sacado_.texto());
  ui->cbo_Avalista->setEditText(avalista_.texto());

  const qint64 banco = chave("ID_BANCO");
  const qint64 conta = chave("ID_BANCO_CONTA");
  const qint64 convenio = chave("ID_BANCO_CONTA_CONVENIO");
  // The two fills below read banco_.id() and conta_.id(), so both keys must be in place first. The
  // texts follow at the end, once the boxes show them.
  banco_.definir(banco, QString());
  conta_.definir(conta, QString());
  // These two run before enchendo_ is raised, because each lowers it again on leaving. They also
  // blank the edit texts, so the stored texts can only be set afterwards.
  encherContas();
  encherConvenios();
  // The keys stay as stored; a box is left empty only where its key is 0.
  enchendo_ = true;
  ui->cbo_Banco->setEditText(L::RETORNA_BANCO(banco, false));
  ui->cbo_CodBanco->setEditText(textoDoBanco([&] { return L::RETORNA_COD_BANCO(banco); }));
  ui->cbo_ContaApelido->setEditText(textoDoBanco([&] { return L::RETORNA_CONTA_BANCO(conta, 2); }));
  ui->cbo_CC->setEditText(textoDoBanco([&] { return L::RETORNA_CONTA_BANCO(conta, 0); }));
  ui->cbo_Convenio->setEditText(textoDoBanco([&] { return L::RETORNA_CONVENIO(convenio); }));
  enchendo_ = false;
  // Joins each stored key with the text now shown. If a text could not be read, its box is empty
  // but the key remains, and saving the boleto unchanged keeps its bank, account and agreement.
  banco_.definir(banco, ui->cbo_Banco->currentText());
  conta_.definir(conta, ui->cbo_CC->currentText());
  convenio_.definir(convenio, ui->cbo_Convenio->currentText());
}

// ---------------------------------------------------------------- cascade

void Form_EmissaoBoleto::encherContas() {
  // Loads the same accounts into two combos, one by number and one by nickname, for the bank now
  // in banco_. It does not touch conta_; the caller decides whether the account is kept or
  // cleared.
  enchendo_ = true;
  try {
    L::LOAD_COMBO_CONTAS_BANCO(*ui->cbo_CC, banco_.id(), false);
    L::LOAD_COMBO_CONTAS_BANCO(*ui->cbo_ContaApelido, banco_.id(), true);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
  // Adding items to an empty combo makes the first one current, so the text is blanked or the box
  // would show an account nobody picked. This also runs after a failed read.
  ui->cbo_CC->setEditText(QString());
  ui->cbo_ContaApelido->setEditText(QString());
  enchendo_ = false;
}

void Form_EmissaoBoleto::encherConvenios() {
  enchendo_ = true;
  // Emptied here because with no account the loader is not called, and the agreements of the
  // previous account would stay on offer.
  ui->cbo_Convenio->clear();
  try {
    if (conta_.id() != 0) L::LOAD_COMBO_CONVENIOS_CONTA(*ui->cbo_Convenio, conta_.id());
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
  ui->cbo_Convenio->setEditText(QString());
  enchendo_ = false;
}

void Form_EmissaoBoleto::cbo_Participante_Click(int indice) { sacado_.escolher(*ui->cbo_Participante, indice); }

void Form_EmissaoBoleto::cbo_Avalista_Click(int indice) { avalista_.escolher(*ui->cbo_Avalista, indice); }

void Form_EmissaoBoleto::cbo_Banco_Click(int indice) {
  banco_.escolher(*ui->cbo_Banco, indice);
  // The second argument says what the other box shows: true for the bank's code, false for its
  // name.
  bancoEscolhido(ui->cbo_CodBanco, true);
}

void Form_EmissaoBoleto::cbo_CodBanco_Click(int indice) {
  banco_.escolher(*ui->cbo_CodBanco, indice);
  bancoEscolhido(ui->cbo_Banco, false);
}

// Finishes a choice made in either bank box: writes the same bank into the other one, then drops
// the account and agreement and refills their lists. banco_ must already hold the new key. Picking
// the same bank again also clears them.
void Form_EmissaoBoleto::bancoEscolhido(QComboBox* outra, bool porCodigo) {
  enchendo_ = true;
  outra->setEditText(porCodigo ? textoDoBanco([&] { return L::RETORNA_COD_BANCO(banco_.id()); })
                               : L::RETORNA_BANCO(banco_.id(), false));
  enchendo_ = false;
  // A bank picked anew leaves no account or agreement of another bank.
  conta_.limpar();
  convenio_.limpar();
  encherContas();
  // conta_ was cleared above, so this only empties the agreement box; with the old account still
  // set it would list that account's agreements.
  encherConvenios();
}

void Form_EmissaoBoleto::cbo_CC_Click(int indice) {
  conta_.escolher(*ui->cbo_CC, indice);
  // The selector picks which text of the account is read: 2 for the nickname box, 0 for the cbo_CC
  // box, the same values carregarQuadro uses.
  contaEscolhida(ui->cbo_ContaApelido, 2);
}

void Form_EmissaoBoleto::cbo_ContaApelido_Click(int indice) {
  conta_.escolher(*ui->cbo_ContaApelido, indice);
  contaEscolhida(ui->cbo_CC, 0);
}

// Expects conta_ to hold the new account. The bank stays as it is, and only the agreement below is
// dropped and its list refilled.
void Form_EmissaoBoleto::contaEscolhida(QComboBox* outra, int seletor) {
  enchendo_ = true;
  outra->setEditText(textoDoBanco([&] { return L::RETORNA_CONTA_BANCO(conta_.id(), seletor); }));
  enchendo_ = false;
  convenio_.limpar();
  encherConvenios();
}

void Form_EmissaoBoleto::cbo_Convenio_Click(int indice) { convenio_.escolher(*ui->cbo_Convenio, indice); }

// Connects what happens when the user erases a box: its key is released, along with the levels
// below it. Picking an item is handled by the _Click slots instead.
void Form_EmissaoBoleto::ligarMudancas() {
  const auto vazio = [](QComboBox* c) { return c->currentText().isEmpty(); };
  const auto ao = [this](QComboBox* c, std::function<void()> regra) {
    // The rule is moved into the connected lambda, since it has to outlive this function.
    connect(c, &QComboBox::editTextChanged, this, [this, regra = std::move(regra)](const QString& t) {
      // enchendo_ keeps out the texts set while the cascade is being refilled; without it,
      // blanking a box in encherContas would release the account that carregarQuadro has just set.
      if (!enchendo_ && t.isEmpty()) regra();
    });
  };
  ao(ui->cbo_Participante, [this] { sacado_.limpar(); });
  ao(ui->cbo_Avalista, [this] { avalista_.limpar(); });
  const auto semBanco = [this, vazio] {
    // The bank shows in two boxes and is released only when both are empty. Erasing the name while
    // the code is still there keeps the bank; erasing the code as well lets it go, with its
    // account and agreement.
    if (!vazio(ui->cbo_Banco) || !vazio(ui->cbo_CodBanco)) return;
    banco_.limpar();
    conta_.limpar();
    convenio_.limpar();
    encherContas();
    encherConvenios();
  };
  ao(ui->cbo_Banco, semBanco);
  ao(ui->cbo_CodBanco, semBanco);
  const auto semConta = [this, vazio] {
    // The same rule for the two account boxes. The bank and its list of accounts stay, so another
    // account can be picked at once.
    if (!vazio(ui->cbo_CC) || !vazio(ui->cbo_ContaApelido)) return;
    conta_.limpar();
    convenio_.limpar();
    encherConvenios();
  };
  ao(ui->cbo_CC, semConta);
  ao(ui->cbo_ContaApelido, semConta);
  ao(ui->cbo_Convenio, [this] { convenio_.limpar(); });
}

// ---------------------------------------------------------------- TX2 file

void Form_EmissaoBoleto::cmd_GerarBoleto_Click() {
  // Read once before the dialog opens, so the proposed file name and the contents refer to the
  // same boleto.
  const qint64 id = boletos_->idSelecionado();
  const QString proposto = MDL_API_BOLETO::NOME_PROPOSTO(MDL_ABRE_BANCO::PASTA_DE_TRABALHO(), G::DATA_SISTEMA, id);
  const std::optional<QString> caminho = ord::prompt().salvarArquivo(
      {QStringLiteral("SALVANDO ARQUIVO TX2 BOLETO"), QStringLiteral("Arquivos Textos (*.txt)|*.txt"), QString(),
       proposto});
  // Cancelling the dialog ends here without a message, before anything is read or written.
  if (!caminho || caminho->isEmpty()) return;
  // The contents are built completely before the file is touched, so a boleto that cannot be
  // generated leaves a file already at that path as it was.
  MDL_API_BOLETO::ArquivoTx2 arquivo;
  try {
    arquivo = MDL_API_BOLETO::GERAR_ARQUIVO_TX2_BOLETO(ord::CONEXAO_BANCO(), G::ID_EMPRESA_LOGADA, id);
  } catch (const ord::Erro& e) {
    // "Boleto não encontrado.", "Sacado não encontrado.", a text the file
    // cannot hold or a failed read: no file.
    ord::erro(e.texto(), kErroArquivo);
    return;
  }
  // Warnings do not stop the file: each is shown in turn, and the writing follows.
  for (const QString& a : arquivo.avisos) ord::erro(a, kErroArquivo);
  try {
    MDL_API_BOLETO::GRAVAR(arquivo, *caminho);
  } catch (const ord::ErroArquivo& e) {
    ord::erro(e.texto(), kErroArquivo);
    return;
  }
  // Reached only when GRAVAR returned without an error, as both catches above leave the method.
  ord::aviso(QStringLiteral("BOLETO GERADO COM EXITO!"), ord::Icone::Exclamacao, QString());
}
