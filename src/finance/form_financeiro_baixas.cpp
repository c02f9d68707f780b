/*
 * Drives the settlements of a title: a record controller runs the add, load, save and close cycle
 * and calls back here for the box values and for the work that belongs to the save. The title
 * comes from the shared frame, whose signals set the list's parent, close the settlement frame and
 * enable its button; new totals go back as a signal. Bank, current account and chart accounts are
 * held as keys beside the boxes that show them, so key and text must change together. The full
 * settlement bypasses the settlement frame and acts on the title selected in the list.
 */
#include "finance/form_financeiro_baixas.h"

#include <QStyle>
#include <algorithm>

#include "finance/form_financeiro_apoio.h"
#include "finance/mdl_baixas.h"
#include "finance/mdl_funcoes_financeiro.h"
#include "finance/mdl_titulos.h"
#include "foundation/mdl_globais.h"
#include "lookups/mdl_load.h"
#include "lookups/pesquisa.h"
#include "platform/caixa_coluna.h"
#include "platform/formato.h"
#include "platform/icone_padrao.h"

namespace G = MDL_GLOBAIS;
namespace F = MDL_FUNCOES_FINANCEIRO;
namespace P = ord::Pesquisa;
using financeiro::colunaMoeda;
using financeiro::kAtencao;
using financeiro::kChamadorLancCredito;
using financeiro::kChamadorLancDebito;
using ord::mostrarNaCombo;
using financeiro::textoConta;
using ord::kErro;

BaixasFinanceiro::BaixasFinanceiro(QuadroFinanceiro& quadro, Ui::Form_Financeiro* controles)
    : ord::ParteDe<QuadroFinanceiro>(quadro), ui(ControlesBaixas::de(controles)) {
  // The add button is declared as the screen's own, since its click has to pass the checks of
  // cmd_BaixarTitulo_Click before adicionarClick runs. Settlements without a date sort first, and
  // equal dates fall back to the key.
  movimentos_ = new ord::ControleCadastro(
      {
          .tabela = MDL_BAIXAS::TABELA_MOVIMENTOS(),
          // The settlements with their bank's name and account.
          .fonte = QStringLiteral("CON_C_PAGAR_RECEBER_MOV_FLUXO"),
          .ordem = QStringLiteral("Data_Baixa NULLS FIRST, ID_C_PAGAR_RECEBER_MOV"),
          .lista = ui.LstV_Movimentacao,
          .quadro = ui.frame_Movimentos,
          .adicionar = ui.cmd_BaixarTitulo,
          .salvar = ui.cmd_SalvarMovimento,
          .fechar = ui.cmd_FECHAR,
          .colunas = {ord::Coluna::oculto(QStringLiteral("ID_C_PAGAR_RECEBER")),
                      colunaMoeda(QStringLiteral("Valor"), "Valor_Baixa", 2646),
                      ord::Coluna::data(QStringLiteral("Dt.Baixa"), QStringLiteral("Data_Baixa"), 2646),
                      ord::Coluna::oculto(QStringLiteral("ID_BANCO")),
                      ord::Coluna::texto(QStringLiteral("Banco"), QStringLiteral("BANCO"), 3528),
                      ord::Coluna::oculto(QStringLiteral("ID_BANCO_CONTA")),
                      ord::Coluna::texto(QStringLiteral("CCorrente"), QStringLiteral("Conta"), 2646)},
          .trava = ord::TravaLista::QuadroAberto,
          .focaPrimeiroCampo = false,
          .botoesDaTela = ord::BotaoDaTela::Adicionar,
          .tituloErro = kErro,
      },
      *this, this);
  // "LANÇAR BAIXA" checks the title first.
  connect(ui.cmd_BaixarTitulo, &QAbstractButton::clicked, this, &BaixasFinanceiro::cmd_BaixarTitulo_Click);
  // The settling buttons: not the add button's picture the component gives.
  for (QToolButton* b : {ui.cmd_BAIXAR, ui.cmd_BaixarTitulo}) {
    b->setIcon(ord::iconePadrao(b, QStyle::SP_DialogYesButton));
  }
  for (QToolButton* b : {ui.cmd_load_conta_contabil_credito_lancamento, ui.cmd_load_conta_contabil_debito_lancamento}) {
    ord::CaixaPesquisa::icone(b, QStyle::SP_FileDialogContentsView);
  }
  using B = BaixasFinanceiro;
  connect(ui.cmd_BAIXAR, &QAbstractButton::clicked, this, &B::cmd_BAIXAR_Click);
  connect(ui.Opt_Lan_Mov_Titulo, &QAbstractButton::clicked, this, &B::Opt_Lan_Mov_Titulo_Click);
  connect(ui.Opt_Lan_Mov_Desconto, &QAbstractButton::clicked, this, &B::Opt_Lan_Mov_Desconto_Click);
  connect(ui.Opt_Lan_Mov_Acrescimo, &QAbstractButton::clicked, this, &B::Opt_Lan_Mov_Acrescimo_Click);
  connect(ui.cmd_load_conta_contabil_credito_lancamento, &QAbstractButton::clicked, this,
          &B::cmd_load_conta_contabil_credito_lancamento_Click);
  connect(ui.cmd_load_conta_contabil_debito_lancamento, &QAbstractButton::clicked, this,
          &B::cmd_load_conta_contabil_debito_lancamento_Click);
  // Each of these boxes has a Click handler for a picked row, which sets the key, and a Change
  // handler for edited text, which can clear it.
  ord::ligarCombo(ui.cbo_Banco_Mov, this, &B::cbo_Banco_Mov_Click, &B::cbo_Banco_Mov_Change);
  ord::ligarCombo(ui.cbo_NumBanco, this, &B::cbo_NumBanco_Click, &B::cbo_NumBanco_Change);
  ord::ligarCombo(ui.cbo_ContaCorrente_Mov, this, &B::cbo_ContaCorrente_Mov_Click, &B::cbo_ContaCorrente_Mov_Change);
  // The title shown becomes the parent of the settlements, so the list follows it.
  connect(&quadro_, &QuadroFinanceiro::tituloNoQuadro, this, [this](qint64 id) { movimentos_->definirPai(id); });
  // An open settlement belongs to the title that is leaving, so its frame is closed with it.
  connect(&quadro_, &QuadroFinanceiro::tituloLimpo, this, [this] {
    if (movimentos_->quadroAberto()) movimentos_->fecharQuadroClick();
  });
  connect(&quadro_, &QuadroFinanceiro::baixaPermitida, ui.cmd_BaixarTitulo, &QWidget::setEnabled);
  // Both registrations use the same dialog, and the tag alone tells the credit account from the
  // debit one. The handlers capture this, so the destructor has to remove them.
  P::registrarRecebedor(P::Dialogo::PlanoContas, kChamadorLancCredito,
                        [this](qint64 id) { RECEBE_ID_PESQUISA_PLANO_CONTAS_LANCAMENTO(id); });
  P::registrarRecebedor(P::Dialogo::PlanoContas, kChamadorLancDebito,
                        [this](qint64 id) { RECEBE_ID_PESQUISA_PLANO_CONTAS_DEBITO_LANCAMENTO(id); });
}

BaixasFinanceiro::~BaixasFinanceiro() {
  // Without the removal, a later pick in the dialog could call a handler whose captured object is
  // gone.
  for (const QString& tag : {kChamadorLancCredito, kChamadorLancDebito}) {
    P::removerRecebedor(P::Dialogo::PlanoContas, tag);
  }
}

void BaixasFinanceiro::carregarListas() {
  // The flag is false for the name box and true for the number box, here and in RETORNA_BANCO; the
  // two uses must agree or a box would show a text its list does not hold.
  MDL_LOAD::LOAD_COMBO_BANCOS(*ui.cbo_Banco_Mov, false);
  MDL_LOAD::LOAD_COMBO_BANCOS(*ui.cbo_NumBanco, true);
}

// The title is held before its settlement is written: a regeneration of its
// document's titles waits for this save and then sees the settlement.
void BaixasFinanceiro::antesDeGravar(ord::Banco& b) {
  // The key is the parent held by the settlement frame, the same one gravarJunto uses, so the lock
  // and the new totals concern one title.
  MDL_BAIXAS::TRAVA_TITULO(b, movimentos_->paiDoQuadro());
}

// The title's paid total and balance follow, refused above the amount due.
void BaixasFinanceiro::gravarJunto(ord::Banco& b, qint64) {
  MDL_BAIXAS::REGISTRA_BAIXA(b, movimentos_->paiDoQuadro());
}

// The edit flag is dropped because the row being altered is now stored, then the title's new
// totals are read back and shown.
void BaixasFinanceiro::depoisDeSalvar(qint64) {
  quadro_.definirAlterandoLinha(false);
  CALCULA_TOTAL_PAGO();
}

void BaixasFinanceiro::cmd_BaixarTitulo_Click() {
  // A second click while a settlement is open does nothing, so what is being typed stays.
  if (movimentos_->quadroAberto()) return;
  // A settlement needs a stored title as its parent. Key 0 means the title has not been saved yet,
  // so the focus is sent to its save button.
  if (quadro_.titulos().idEdicao() == 0) {
    ord::aviso(QStringLiteral("Primeiramente, Salve o Título."), ord::Icone::Exclamacao, kAtencao);
    Q_EMIT quadro_.focarSalvar();
    return;
  }
  // The balance is parsed from the text the title frame shows, and a text that is no number is
  // treated like a title with nothing left to settle. The amount is checked again against the
  // title when the settlement is saved.
  const auto saldo = ord::lerNumeroBr(quadro_.saldoABaixar());
  if (!saldo || !MDL_TITULOS::VERIFICA_ABERTO(*saldo)) {
    ord::aviso(MDL_BAIXAS::MSG_BAIXADO_INTEGRALMENTE, ord::Icone::Exclamacao, kAtencao);
    return;
  }
  movimentos_->adicionarClick();
}

// Proposes settling the whole balance at the system date, with the title's means of payment if it
// has one and the accounts of its kind. The user may change the proposal before saving. No
// movement option is checked here, so contasDaBaixa is called directly.
void BaixasFinanceiro::aoAdicionar() {
  quadro_.definirAlterandoLinha(false);
  ui.txt_Valor->setText(quadro_.saldoABaixar());
  ui.txt_DtBaixa->setText(ord::dataBr(G::DATA_SISTEMA));
  if (const QString meio = quadro_.meioDePagamento(); !meio.isEmpty()) ui.cbo_Meio_Pgto_MOV->setEditText(meio);
  contasDaBaixa();
  mostrarContasLancamento();
  ui.txt_Valor->setFocus(Qt::OtherFocusReason);
}

void BaixasFinanceiro::contasDaBaixa() {
  const auto pagar = quadro_.aPagar();
  // Without a known kind of title both keys stay as they were. Otherwise a payable takes the
  // supplier's mapping and a receivable the customer's, and the one map code fills both the credit
  // and the debit key.
  if (!pagar) return;
  quadro_.contasDoMapa(*pagar ? F::CONTA_FORNECEDOR_BAIXA_CREDITO : F::CONTA_CLIENTE_BAIXA_CREDITO,
                       ID_CONTA_CONTABIL_LANCAMENTO, ID_CONTA_CONTABIL_DEBITO_LANCAMENTO);
}

void BaixasFinanceiro::mostrarContasLancamento() {
  ui.cbo_Conta_Contabil_lancamento->setText(textoConta(ID_CONTA_CONTABIL_LANCAMENTO));
  ui.cbo_Conta_Contabil_Debito_Lancamento->setText(textoConta(ID_CONTA_CONTABIL_DEBITO_LANCAMENTO));
}

// The three option buttons share this method, and the one that is checked decides.
void BaixasFinanceiro::tipoDeMovimento() {
  // The kind chooses the amount proposed and the accounts; it is not stored.
  if (ui.Opt_Lan_Mov_Titulo->isChecked()) {
    ui.txt_Valor->setText(quadro_.saldoABaixar());
    contasDaBaixa();
  } else if (ui.Opt_Lan_Mov_Desconto->isChecked()) {
    // When the frame gives no discount the amount box is emptied, so the amount proposed for
    // another kind does not remain as if it were the discount.
    const auto desconto = quadro_.descontoABaixar();
    ui.txt_Valor->setText(desconto ? ord::formatarMoeda(*desconto) : QString());
    quadro_.contasDoMapa(F::CONTA_DESCONTO_CREDITO, ID_CONTA_CONTABIL_LANCAMENTO,
                         ID_CONTA_CONTABIL_DEBITO_LANCAMENTO);
  } else if (ui.Opt_Lan_Mov_Acrescimo->isChecked()) {
    ui.txt_Valor->setText(quadro_.textoAcrescimo());
    quadro_.contasDoMapa(F::CONTA_ACRESCIMO_CREDITO, ID_CONTA_CONTABIL_LANCAMENTO,
                         ID_CONTA_CONTABIL_DEBITO_LANCAMENTO);
  }
  // The map calls are given the keys and not the boxes, so the account texts are refreshed here
  // for whichever kind was chosen.
  mostrarContasLancamento();
}

// Follows a change of bank. The old account belongs to the old bank, so its key is cleared before
// the list is refilled for the bank now held. The text is emptied last, so no row left showing by
// the refill appears without a key behind it.
void BaixasFinanceiro::passoContaCorrente() {
  ID_BANCO_CONTA_MOVIMENTO.limpar();
  ord::semFalha(
      [this] { MDL_LOAD::LOAD_COMBO_CONTAS_BANCO(*ui.cbo_ContaCorrente_Mov, ID_BANCO_MOVIMENTO.id(), false); });
  mostrarNaCombo(ui.cbo_ContaCorrente_Mov, QString());
}

// The name and number boxes are two views of one key. The pick sets the key, the other box is made
// to match, and only then are the accounts loaded, because passoContaCorrente reads the bank from
// that key.
void BaixasFinanceiro::cbo_Banco_Mov_Click(int indice) {
  ID_BANCO_MOVIMENTO.escolher(*ui.cbo_Banco_Mov, indice);
  const qint64 banco = ID_BANCO_MOVIMENTO.id();
  mostrarNaCombo(ui.cbo_NumBanco, banco, MDL_LOAD::RETORNA_BANCO(banco, true));
  passoContaCorrente();
}

void BaixasFinanceiro::cbo_Banco_Mov_Change(const QString&) {
  // The bank is dropped only when both boxes are empty: with the name erased but the number still
  // shown, the key is kept. The number box's Change handler comes here too, which is why both
  // texts are read and the parameter is not.
  if (ui.cbo_Banco_Mov->currentText().isEmpty() && ui.cbo_NumBanco->currentText().isEmpty()) {
    ID_BANCO_MOVIMENTO.limpar();
  }
}

// Mirror of cbo_Banco_Mov_Click: here the number box is the source and the name box is made to
// match.
void BaixasFinanceiro::cbo_NumBanco_Click(int indice) {
  ID_BANCO_MOVIMENTO.escolher(*ui.cbo_NumBanco, indice);
  const qint64 banco = ID_BANCO_MOVIMENTO.id();
  mostrarNaCombo(ui.cbo_Banco_Mov, banco, MDL_LOAD::RETORNA_BANCO(banco, false));
  passoContaCorrente();
}

void BaixasFinanceiro::cmd_load_conta_contabil_credito_lancamento_Click() {
  P::abrirPlanoContas(kChamadorLancCredito);
}

void BaixasFinanceiro::cmd_load_conta_contabil_debito_lancamento_Click() { P::abrirPlanoContas(kChamadorLancDebito); }

// Takes the account picked under the credit tag. The key is what a save writes; the text is only
// for display.
void BaixasFinanceiro::RECEBE_ID_PESQUISA_PLANO_CONTAS_LANCAMENTO(qint64 idConta) {
  ID_CONTA_CONTABIL_LANCAMENTO = idConta;
  ui.cbo_Conta_Contabil_lancamento->setText(textoConta(idConta));
}

void BaixasFinanceiro::RECEBE_ID_PESQUISA_PLANO_CONTAS_DEBITO_LANCAMENTO(qint64 idConta) {
  ID_CONTA_CONTABIL_DEBITO_LANCAMENTO = idConta;
  ui.cbo_Conta_Contabil_Debito_Lancamento->setText(textoConta(idConta));
}

// The keys are reset along with the texts because valoresDoQuadro saves the keys: one left behind
// an empty box would go into the next settlement unseen.
void BaixasFinanceiro::aoLimpar() {
  ID_BANCO_MOVIMENTO.limpar();
  ID_BANCO_CONTA_MOVIMENTO.limpar();
  ID_CONTA_CONTABIL_LANCAMENTO = 0;
  ID_CONTA_CONTABIL_DEBITO_LANCAMENTO = 0;
  for (QComboBox* c : {ui.cbo_Banco_Mov, ui.cbo_NumBanco, ui.cbo_ContaCorrente_Mov, ui.cbo_Meio_Pgto_MOV}) {
    mostrarNaCombo(c, QString());
  }
  for (QLineEdit* e : {ui.txt_Valor, ui.txt_DtBaixa, ui.txt_OBS_Movimento, ui.cbo_Conta_Contabil_lancamento,
                       ui.cbo_Conta_Contabil_Debito_Lancamento}) {
    e->clear();
  }
  for (QRadioButton* o : {ui.Opt_Lan_Mov_Titulo, ui.Opt_Lan_Mov_Desconto, ui.Opt_Lan_Mov_Acrescimo}) {
    ord::marcarOpcao(o, false);
  }
}

void BaixasFinanceiro::carregarQuadro(const ord::Linha& l) {
  quadro_.definirAlterandoLinha(true);
  ui.txt_Valor->setText(financeiro::moeda(l, "Valor_Baixa"));
  ui.txt_DtBaixa->setText(ord::dataBr(l.data(QStringLiteral("Data_Baixa"))));
  // A negative stored key is read as 0, meaning none: -1 becomes 0, while 7 stays 7. The other
  // keys below are read the same way.
  ID_BANCO_MOVIMENTO.definir(std::max<qint64>(0, l.inteiro(QStringLiteral("ID_BANCO"))), QString());
  const qint64 banco = ID_BANCO_MOVIMENTO.id();
  mostrarNaCombo(ui.cbo_Banco_Mov, banco, MDL_LOAD::RETORNA_BANCO(banco, false));
  mostrarNaCombo(ui.cbo_NumBanco, banco, MDL_LOAD::RETORNA_BANCO(banco, true));
  // The bank's accounts, with the settlement's one chosen.
  passoContaCorrente();
  // Set only now because passoContaCorrente has just cleared the account key; set earlier, the
  // settlement's account would be lost and the next save would drop it.
  ID_BANCO_CONTA_MOVIMENTO.definir(std::max<qint64>(0, l.inteiro(QStringLiteral("ID_BANCO_CONTA"))), QString());
  mostrarNaCombo(ui.cbo_ContaCorrente_Mov, ID_BANCO_CONTA_MOVIMENTO.id(),
                 MDL_LOAD::RETORNA_CONTA_BANCO(ID_BANCO_CONTA_MOVIMENTO.id(), 0).value_or(QString()));
  // An empty stored value is skipped, here and for the note, so these boxes rely on aoLimpar
  // having emptied them.
  if (const QString modo = l.texto(QStringLiteral("MODO_PAGAMENTO")); !modo.isEmpty()) {
    ui.cbo_Meio_Pgto_MOV->setEditText(modo);
  }
  if (const QString obs = l.texto(QStringLiteral("OBS")); !obs.isEmpty()) ui.txt_OBS_Movimento->setText(obs);
  ID_CONTA_CONTABIL_LANCAMENTO = std::max<qint64>(0, l.inteiro(QStringLiteral("ID_Conta_Contabil")));
  ID_CONTA_CONTABIL_DEBITO_LANCAMENTO = std::max<qint64>(0, l.inteiro(QStringLiteral("ID_Conta_Contabil_Debito")));
  mostrarContasLancamento();
}

// Returns false to stop the save when the amount or the date is refused, and v is filled only
// after both pass. An empty date box is accepted: the optional then holds a null value, which is
// stored as the date. A chart account not chosen is handed over as 0.
bool BaixasFinanceiro::valoresDoQuadro(ord::Valores& v) {
  const auto valor = ord::numeroDaCaixa(ui.txt_Valor, QStringLiteral("Valor"), MDL_BAIXAS::DOMINIO_VALOR());
  if (!valor) return false;
  const auto dia = financeiro::dataDaCaixa(ui.txt_DtBaixa, QStringLiteral("Data Baixa"));
  if (!dia) return false;
  v = {
      {QStringLiteral("Valor_Baixa"), ord::arredondar(*valor)},
      {QStringLiteral("Data_Baixa"), *dia},
      {QStringLiteral("ID_BANCO"), ID_BANCO_MOVIMENTO.id()},
      {QStringLiteral("ID_BANCO_CONTA"), ID_BANCO_CONTA_MOVIMENTO.id()},
      {QStringLiteral("MODO_PAGAMENTO"), financeiro::textoOuNulo(ui.cbo_Meio_Pgto_MOV->currentText())},
      {QStringLiteral("OBS"), financeiro::textoOuNulo(ui.txt_OBS_Movimento->text())},
      {QStringLiteral("ID_Conta_Contabil"), ID_CONTA_CONTABIL_LANCAMENTO},
      {QStringLiteral("ID_Conta_Contabil_Debito"), ID_CONTA_CONTABIL_DEBITO_LANCAMENTO},
  };
  return true;
}

void BaixasFinanceiro::CALCULA_TOTAL_PAGO() {
  // What the settlement's transaction wrote to the title.
  const qint64 id = quadro_.titulos().idEdicao();
  // With no stored title, or no row found for it, no signal is sent and the boxes keep their
  // texts.
  if (id == 0) return;
  ord::semFalha([&] {
    const auto l = ord::CONEXAO_BANCO().primeira(
        QStringLiteral("SELECT Valor_Pago, Valor_Saldo FROM C_PAGAR_RECEBER WHERE ID_C_PAGAR_RECEBER = ?"), {id});
    if (!l) return;
    Q_EMIT quadro_.totalPago(financeiro::moeda(*l, "Valor_Pago"), financeiro::moeda(*l, "Valor_Saldo"));
  });
}

// Settles in full the title selected in the list. It does nothing without a selection or while the
// title frame is open.
void BaixasFinanceiro::cmd_BAIXAR_Click() {
  ord::ControleCadastro& titulos = quadro_.titulos();
  const qint64 selecionado = titulos.idSelecionado();
  if (selecionado == 0 || titulos.quadroAberto()) return;
  // BAIXAR_TITULO_TOTAL takes its title from this key, so it must be set before that call. It
  // stays set even if the user answers no.
  quadro_.definirDocumento(selecionado);
  // The balance as listed, to the cent; none listed is nothing to settle.
  const QVariant saldo = titulos.valorSelecionado(QStringLiteral("Valor_Saldo"));
  // Rounding lets the check see whole cents: a listed 0.004 becomes 0.00, while 0.006 becomes
  // 0.01.
  if (!saldo.isValid() || !MDL_TITULOS::VERIFICA_ABERTO(ord::arredondar(saldo.toDouble(), 2))) {
    ord::aviso(MDL_BAIXAS::MSG_BAIXADO_INTEGRALMENTE, ord::Icone::Exclamacao, kAtencao);
    return;
  }
  const QString texto = QStringLiteral("Deseja realmente Baixar por completo esse Título?");
  if (!ord::pergunta(texto, QStringLiteral("BAIXANDO"))) return;
  BAIXAR_TITULO_TOTAL();
}

// Asks nothing and works on the key held by the frame, so a caller must have set the title and
// obtained the user's consent, as cmd_BAIXAR_Click does.
void BaixasFinanceiro::BAIXAR_TITULO_TOTAL() {
  MDL_BAIXAS::ResultadoBaixa r;
  try {
    r = MDL_BAIXAS::BAIXAR_TITULO_TOTAL(ord::CONEXAO_BANCO(), quadro_.documento(), G::CARIMBO());
  } catch (const ord::Erro& e) {
    // A database error ends here and the list is not asked for again. A refusal is an ordinary
    // result: its reason is shown and the list is still requested.
    ord::erro(e.texto(), kErro);
    return;
  }
  if (r.estado == MDL_BAIXAS::Baixa::Recusado) ord::aviso(r.motivo, ord::Icone::Exclamacao, kAtencao);
  Q_EMIT quadro_.listaPedida();
}
