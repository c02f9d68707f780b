/*
 * Keeps a title's paid amount and balance in step with its settlement rows. Whatever writes the
 * totals locks the title first, sums its live settlements afresh and stores the outcome, so the
 * figures are derived and never incremented. Full settlement runs in its own transaction and
 * reports a refused title in its result; the other title functions work inside the caller's
 * transaction and refuse by exception.
 */
#include "finance/mdl_baixas.h"

#include <optional>

#include "finance/mdl_titulos.h"
#include "platform/banco.h"
#include "platform/erro.h"
#include "platform/formato.h"
#include "platform/recusa.h"
#include "platform/referencia.h"

namespace MDL_BAIXAS {

namespace {

struct Titulo {
  double valorFinal = 0;
  bool vivo = true;  // neither cancelled nor deleted
};

// The title, locked to the end of the caller's transaction (SQLite: the whole
// database already is, by BEGIN IMMEDIATE).
std::optional<Titulo> lerTravado(ord::Banco& b, qint64 id) {
  // With the row lock, a second settlement of the same title waits until the first transaction
  // ends, so both cannot spend the same balance.
  const QString trava = b.motor() == ord::Motor::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString();
  const auto l = b.primeira(QStringLiteral("SELECT Valor_Final, EXCLUIDO, CANCELADA FROM C_PAGAR_RECEBER "
                                           "WHERE ID_C_PAGAR_RECEBER = ?") +
                                trava,
                            {id});
  if (!l) return std::nullopt;
  return Titulo{l->numero(QStringLiteral("Valor_Final")),
                !l->logico(QStringLiteral("EXCLUIDO")) && !l->logico(QStringLiteral("CANCELADA"))};
}

// Cancelled and deleted settlements do not count, and a title without any gives 0. Rounding
// removes the residue that adding binary fractions leaves.
double somaBaixas(ord::Banco& b, qint64 id) {
  return ord::arredondar(
      b.escalar(QStringLiteral("SELECT COALESCE(SUM(Valor_Baixa), 0) FROM C_PAGAR_RECEBER_MOV "
                               "WHERE ID_C_PAGAR_RECEBER = ? AND EXCLUIDO = 0 AND CANCELADA = 0"),
                {id})
          .toDouble());
}

// The caller must already hold the title's lock, since t was read under it and the sum must not
// change before the update.
TotaisTitulo gravarTotais(ord::Banco& b, qint64 id, const Titulo& t) {
  TotaisTitulo r;
  r.valorFinal = ord::arredondar(t.valorFinal);
  r.valorPago = somaBaixas(b, id);
  r.saldo = MDL_TITULOS::CALCULA_SALDO(r.valorFinal, r.valorPago);
  // A negative balance is stored as 0 but returned as it is: at -10 the row shows 0, while the
  // caller still sees the -10 it needs to refuse an overpayment.
  b.executar(QStringLiteral("UPDATE C_PAGAR_RECEBER SET Valor_Pago = ?, Valor_Saldo = ? WHERE ID_C_PAGAR_RECEBER = ?"),
             {r.valorPago, r.saldo < 0 ? 0.0 : r.saldo, id});
  return r;
}

Titulo travarExistente(ord::Banco& b, qint64 id) {
  const std::optional<Titulo> t = lerTravado(b, id);
  if (!t) throw ord::Recusa(MSG_TITULO_INEXISTENTE);
  return *t;
}

Titulo travarVivo(ord::Banco& b, qint64 id) {
  const Titulo t = travarExistente(b, id);
  if (!t.vivo) throw ord::Recusa(MSG_TITULO_CANCELADO);
  return t;
}

}  // namespace

const ord::Tabela& TABELA_MOVIMENTOS() {
  static const ord::Tabela t{.nome = QStringLiteral("C_PAGAR_RECEBER_MOV"),
                             .chave = QStringLiteral("ID_C_PAGAR_RECEBER_MOV"),
                             .exclusao = ord::Exclusao::Nenhuma,
                             .pai = QStringLiteral("ID_C_PAGAR_RECEBER")};
  return t;
}

namespace {

// A settlement pays an amount of the title: never below zero (what it pays
// above the balance is refused with the title's totals).
const ord::DominiosDaTabela kDominiosMovimentos(QStringLiteral("C_PAGAR_RECEBER_MOV"),
                                               {ord::dominioValor(QStringLiteral("Valor_Baixa"), QStringLiteral("Valor"))},
                                               ord::marcas({"EXCLUIDO", "CANCELADA"}));

// A settlement is written under its title, into a bank account and the
// ledger accounts chosen: none of them deleted meanwhile.
const ord::ReferenciasDaTabela kReferenciasMovimentos(
    QStringLiteral("C_PAGAR_RECEBER_MOV"),
    {{QStringLiteral("ID_C_PAGAR_RECEBER"), QStringLiteral("C_PAGAR_RECEBER")},
     {QStringLiteral("ID_BANCO"), QStringLiteral("BANCOS")},
     {QStringLiteral("ID_BANCO_CONTA"), QStringLiteral("BANCOS_CONTAS")},
     {QStringLiteral("ID_Conta_Contabil"), QStringLiteral("PLANO_DE_CONTAS")},
     {QStringLiteral("ID_Conta_Contabil_Debito"), QStringLiteral("PLANO_DE_CONTAS")}});

}  // namespace

// The dereference depends on Valor_Baixa being listed in kDominiosMovimentos; rename the column in
// both places together.
const ord::DominioNumero& DOMINIO_VALOR() { return *kDominiosMovimentos.de(u"Valor_Baixa"); }

// Cancelled and deleted titles are accepted here too; only a title that does not exist is refused.
TotaisTitulo CALCULA_TOTAL_PAGO(ord::Banco& b, qint64 idTitulo) {
  return gravarTotais(b, idTitulo, travarExistente(b, idTitulo));
}

void TRAVA_TITULO(ord::Banco& b, qint64 idTitulo) { travarVivo(b, idTitulo); }

// Call it after writing the settlement, in the same transaction, because the sum has to include
// that row. The overpayment refusal comes after the totals were updated, so the caller must roll
// back to undo both.
TotaisTitulo REGISTRA_BAIXA(ord::Banco& b, qint64 idTitulo) {
  const Titulo t = travarVivo(b, idTitulo);
  const TotaisTitulo r = gravarTotais(b, idTitulo, t);
  if (r.saldo < 0) throw ord::Recusa(MSG_ACIMA_DO_SALDO);
  return r;
}

// The refusals return before anything is written and without confirming the transaction.
ResultadoBaixa BAIXAR_TITULO_TOTAL(ord::Banco& b, qint64 idTitulo, const ord::Carimbo& c) {
  ord::Transacao tr(b);
  const std::optional<Titulo> t = lerTravado(b, idTitulo);
  if (!t) return {Baixa::Recusado, MSG_TITULO_INEXISTENTE, 0, {}};
  if (!t->vivo) return {Baixa::Recusado, MSG_TITULO_CANCELADO, 0, {}};
  // The balance as the settlements leave it, not as a screen last showed it.
  const double saldo = MDL_TITULOS::CALCULA_SALDO(ord::arredondar(t->valorFinal), somaBaixas(b, idTitulo));
  if (!MDL_TITULOS::VERIFICA_ABERTO(saldo)) return {Baixa::Recusado, MSG_BAIXADO_INTEGRALMENTE, 0, {}};
  ResultadoBaixa r;
  r.estado = Baixa::Baixado;
  // The new row pays exactly the open balance and must precede the totals, which are summed from
  // the rows. For a title of 100 with 60 settled, a row of 40 is inserted and the sum then reads
  // 100.
  r.idMovimento = ord::inserirLinha(
      b, TABELA_MOVIMENTOS(),
      {{QStringLiteral("Valor_Baixa"), saldo}, {QStringLiteral("Data_Baixa"), c.data}}, c, idTitulo);
  r.totais = gravarTotais(b, idTitulo, *t);
  tr.confirmar();
  return r;
}

}  // namespace MDL_BAIXAS
