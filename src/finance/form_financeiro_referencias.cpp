/*
 * Keeps the IDs behind the title frame's reference boxes in step with the text shown, and moves
 * them between the frame and a title's row. Choosing an entry or emptying a box changes the shared
 * state; carregar fills state and boxes from a row, limpar resets both, and escrever reads the
 * state alone. An account ID comes from the row, the participant's map or the account search, and
 * mostrarContas then writes its text. The search reaches this object through two receivers that
 * live exactly as long as it does.
 */
#include "finance/form_financeiro_referencias.h"

#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>

#include "finance/form_financeiro_apoio.h"
#include "finance/mdl_funcoes_financeiro.h"
#include "lookups/mdl_load.h"
#include "lookups/pesquisa.h"

namespace F = MDL_FUNCOES_FINANCEIRO;
namespace P = ord::Pesquisa;
using financeiro::kChamador;
using financeiro::kChamadorDebito;
using ord::mostrarNaCombo;
using financeiro::textoConta;

ReferenciasTitulo::ReferenciasTitulo(QuadroFinanceiro& quadro, Ui::Form_Financeiro* controles,
                                     EstadoReferencias& estado)
    : ord::ParteDe<QuadroFinanceiro>(quadro), ui(ControlesReferencias::de(controles)), estado_(estado) {
  // The cast hands over the interface base, so the frame can call this part without knowing its
  // class.
  quadro.responder(static_cast<ReferenciasDoTitulo&>(*this));
  // The currency box stays out of sight, yet its ID is still loaded by carregar and written by
  // escrever, so a title keeps its currency through an edit.
  ui.cbo_Moeda->hide();
  ui.lbl_Moeda->hide();
  for (QToolButton* b : {ui.cmd_Carregar_List_PlanoContas, ui.cmd_carregar_list_planoContas_debito}) {
    ord::CaixaPesquisa::icone(b, QStyle::SP_FileDialogContentsView);
  }
  connect(ui.cmd_Carregar_List_PlanoContas, &QAbstractButton::clicked, this,
          &ReferenciasTitulo::cmd_Carregar_List_PlanoContas_Click);
  connect(ui.cmd_carregar_list_planoContas_debito, &QAbstractButton::clicked, this,
          &ReferenciasTitulo::cmd_carregar_list_planoContas_debito_Click);
  connect(ui.cbo_Conta_Contabil, &QLineEdit::textChanged, this, &ReferenciasTitulo::cbo_Conta_Contabil_Change);
  connect(ui.cbo_Conta_Contabil_Debito, &QLineEdit::textChanged, this,
          &ReferenciasTitulo::cbo_Conta_Contabil_Debito_Change);
  using R = ReferenciasTitulo;
  ord::ligarCombo(ui.cbo_CentroCusto, this, &R::cbo_CentroCusto_Click, &R::cbo_CentroCusto_Change);
  ord::ligarCombo(ui.cbo_Moeda, this, &R::cbo_Moeda_Click, &R::cbo_Moeda_Change);
  ord::ligarCombo(ui.cbo_Banco, this, &R::cbo_Banco_Click, &R::cbo_Banco_Change);
  ord::ligarCombo(ui.cbo_cod_banco, this, &R::cbo_cod_banco_Click, &R::cbo_cod_banco_Change);
  // Both receivers serve the same dialog and differ only in the caller tag: the tag given to
  // abrirPlanoContas decides whether a pick lands in the credit or the debit account.
  P::registrarRecebedor(P::Dialogo::PlanoContas, kChamador, [this](qint64 id) { RECEBE_ID_PESQUISA_PLANO_CONTAS(id); });
  P::registrarRecebedor(P::Dialogo::PlanoContas, kChamadorDebito,
                        [this](qint64 id) { RECEBE_ID_PESQUISA_PLANO_CONTAS_DEBITO(id); });
}

ReferenciasTitulo::~ReferenciasTitulo() {
  // The receivers captured this; one left registered would let a later pick call into a destroyed
  // object.
  for (const QString& tag : {kChamador, kChamadorDebito}) P::removerRecebedor(P::Dialogo::PlanoContas, tag);
}

void ReferenciasTitulo::carregarListas() {
  MDL_LOAD::LOAD_COMBO_MOEDAS(*ui.cbo_Moeda);
  MDL_LOAD::LOAD_COMBO_CCUSTO(*ui.cbo_CentroCusto);
  MDL_LOAD::LOAD_COMBO_BANCOS(*ui.cbo_Banco, false);
  MDL_LOAD::LOAD_COMBO_BANCOS_COD(*ui.cbo_cod_banco);
}

void ReferenciasTitulo::limpar() {
  estado_.ID_CCUSTO_FINANCEIRO.limpar();
  estado_.ID_BANCO_FINANCEIRO.limpar();
  estado_.ID_MOEDA_FINANCEIRO.limpar();
  estado_.ID_CONTA_CONTABIL_FINANCEIRO = 0;
  estado_.ID_CONTA_CONTABIL_DEBITO_FINANCEIRO = 0;
  // Clearing fires textChanged, and its handler sets the ID to 0 once more, which changes nothing
  // as the state was reset first.
  ui.cbo_Conta_Contabil->clear();
  ui.cbo_Conta_Contabil_Debito->clear();
  for (QComboBox* c : {ui.cbo_Moeda, ui.cbo_CentroCusto, ui.cbo_Banco, ui.cbo_cod_banco}) mostrarNaCombo(c, QString());
}

void ReferenciasTitulo::carregar(const ord::Linha& l) {
  EstadoReferencias& e = estado_;
  e.ID_MOEDA_FINANCEIRO.definir(l.inteiro(QStringLiteral("ID_MOEDA")), QString());
  mostrarNaCombo(ui.cbo_Moeda, e.ID_MOEDA_FINANCEIRO.id(),
                 ord::textoDaChave(e.ID_MOEDA_FINANCEIRO.id(), &MDL_LOAD::RETORNA_MOEDA, ord::kErro));
  // A negative stored ID counts as none: -1 becomes 0. The bank below follows the same rule.
  e.ID_CCUSTO_FINANCEIRO.definir(std::max<qint64>(0, l.inteiro(QStringLiteral("ID_CCusto"))), QString());
  mostrarNaCombo(ui.cbo_CentroCusto, e.ID_CCUSTO_FINANCEIRO.id(),
                 ord::textoDaChave(e.ID_CCUSTO_FINANCEIRO.id(), &MDL_LOAD::RETORNA_CCUSTO, ord::kErro));
  e.ID_BANCO_FINANCEIRO.definir(std::max<qint64>(0, l.inteiro(QStringLiteral("ID_BANCO"))), QString());
  // One ID feeds both bank boxes: the flag false asks for the name, true for the code.
  const qint64 banco = e.ID_BANCO_FINANCEIRO.id();
  mostrarNaCombo(ui.cbo_Banco, banco, MDL_LOAD::RETORNA_BANCO(banco, false));
  mostrarNaCombo(ui.cbo_cod_banco, banco, MDL_LOAD::RETORNA_BANCO(banco, true));
  // Taken as stored, even when negative; escrever raises a negative account to 0 on the way out.
  e.ID_CONTA_CONTABIL_FINANCEIRO = l.inteiro(QStringLiteral("ID_Conta_Contabil"));
  e.ID_CONTA_CONTABIL_DEBITO_FINANCEIRO = l.inteiro(QStringLiteral("ID_Conta_Contabil_Debito"));
  mostrarContas();
}

// Reads the state and never the boxes, so each change handler must have kept its ID right before a
// save.
void ReferenciasTitulo::escrever(ord::Valores& v) const {
  v.emplace_back(QStringLiteral("ID_MOEDA"), estado_.ID_MOEDA_FINANCEIRO.id());
  v.emplace_back(QStringLiteral("ID_CCusto"), estado_.ID_CCUSTO_FINANCEIRO.id());
  v.emplace_back(QStringLiteral("ID_BANCO"), estado_.ID_BANCO_FINANCEIRO.id());
  v.emplace_back(QStringLiteral("ID_Conta_Contabil"), std::max<qint64>(0, estado_.ID_CONTA_CONTABIL_FINANCEIRO));
  v.emplace_back(QStringLiteral("ID_Conta_Contabil_Debito"),
                 std::max<qint64>(0, estado_.ID_CONTA_CONTABIL_DEBITO_FINANCEIRO));
}

// ---------------------------------------------------------------- lookup boxes

void ReferenciasTitulo::cbo_Banco_Click(int indice) {
  // The new ID has to be in the state first, because the code lookup below asks by it.
  estado_.ID_BANCO_FINANCEIRO.escolher(*ui.cbo_Banco, indice);
  std::optional<QString> cod;
  // A failure is shown as the failure it is, not as a bank without a code; the bank stays chosen.
  if (!ord::semFalha([&] { cod = MDL_LOAD::RETORNA_COD_BANCO(estado_.ID_BANCO_FINANCEIRO.id()); })) cod = QString();
  // Nothing in the optional means the lookup worked and found no code. A failed lookup was given
  // an empty string above, so it skips this second message.
  if (!cod) {
    ord::aviso(MDL_LOAD::MSG_NENHUM_CODIGO, ord::Icone::Exclamacao, MDL_LOAD::TITULO_AVISO_BANCO);
  }
  // Without a code the box is blanked, so the code of the bank chosen before does not stay beside
  // the new name.
  mostrarNaCombo(ui.cbo_cod_banco, estado_.ID_BANCO_FINANCEIRO.id(), cod.value_or(QString()));
}

void ReferenciasTitulo::cbo_Banco_Change(const QString& texto) {
  // A partly typed name leaves the bank as it was; only an empty box drops it, together with its
  // code.
  if (!texto.isEmpty()) return;
  estado_.ID_BANCO_FINANCEIRO.limpar();
  ord::ControleCadastro::esvaziar(ui.cbo_cod_banco);
}

void ReferenciasTitulo::cbo_cod_banco_Click(int indice) {
  estado_.ID_BANCO_FINANCEIRO.escolher(*ui.cbo_cod_banco, indice);
  mostrarNaCombo(ui.cbo_Banco, estado_.ID_BANCO_FINANCEIRO.id(),
                 MDL_LOAD::RETORNA_BANCO(estado_.ID_BANCO_FINANCEIRO.id(), false));
}

void ReferenciasTitulo::cbo_cod_banco_Change(const QString& texto) {
  // Emptying only the code keeps the bank the name box still shows.
  if (texto.isEmpty() && ui.cbo_Banco->currentText().isEmpty()) estado_.ID_BANCO_FINANCEIRO.limpar();
}

// ---------------------------------------------------------------- chart accounts

void ReferenciasTitulo::cbo_Conta_Contabil_Change(const QString& texto) {
  if (texto.isEmpty()) estado_.ID_CONTA_CONTABIL_FINANCEIRO = 0;
}

void ReferenciasTitulo::cbo_Conta_Contabil_Debito_Change(const QString& texto) {
  if (texto.isEmpty()) estado_.ID_CONTA_CONTABIL_DEBITO_FINANCEIRO = 0;
}

void ReferenciasTitulo::mostrarContas() {
  // The text is replaced with signals blocked: an empty text from textoConta would otherwise reach
  // the change handlers and set the ID just stored to 0.
  const QSignalBlocker b1(ui.cbo_Conta_Contabil);
  const QSignalBlocker b2(ui.cbo_Conta_Contabil_Debito);
  ui.cbo_Conta_Contabil->setText(textoConta(estado_.ID_CONTA_CONTABIL_FINANCEIRO));
  ui.cbo_Conta_Contabil_Debito->setText(textoConta(estado_.ID_CONTA_CONTABIL_DEBITO_FINANCEIRO));
}

void ReferenciasTitulo::proporContas(std::optional<bool> aPagar) {
  // An opened title keeps its accounts; a new one gets the participant's map.
  if (quadro_.alterandoCabecalho() || !aPagar) return;
  // Only the credit kind is passed; contasDoMapa derives the debit kind from it and writes both
  // IDs straight into the shared state.
  quadro_.contasDoMapa(*aPagar ? F::CONTA_FORNECEDOR_PROVISAO_CREDITO : F::CONTA_CLIENTE_PROVISAO_CREDITO,
                       estado_.ID_CONTA_CONTABIL_FINANCEIRO, estado_.ID_CONTA_CONTABIL_DEBITO_FINANCEIRO);
  mostrarContas();
}

void ReferenciasTitulo::cmd_Carregar_List_PlanoContas_Click() { P::abrirPlanoContas(kChamador); }

void ReferenciasTitulo::cmd_carregar_list_planoContas_debito_Click() { P::abrirPlanoContas(kChamadorDebito); }

void ReferenciasTitulo::RECEBE_ID_PESQUISA_PLANO_CONTAS(qint64 idConta) {
  estado_.ID_CONTA_CONTABIL_FINANCEIRO = idConta;
  mostrarContas();
}

void ReferenciasTitulo::RECEBE_ID_PESQUISA_PLANO_CONTAS_DEBITO(qint64 idConta) {
  estado_.ID_CONTA_CONTABIL_DEBITO_FINANCEIRO = idConta;
  mostrarContas();
}
