#pragma once
// The instalment rule: a document's amount and payment term become its
// titles, one C_PAGAR_RECEBER row per instalment. Three documents carry it:
// the outgoing invoice (receivables), the goods receipt of a supplier invoice
// (payables) and the delivery voucher (receivables). They differ only in what
// their descriptor below says.
//
// How a carrier's screen generates the titles of its open document (the
// document saved first: the rule reads the row, not the screen):
//
//   using namespace MDL_PARCELAS;
//   const Portador p = Portador::NotaFiscalSaida;
//   // 1. Questions first, outside any transaction. Only the invoice asks:
//   const SituacaoTitulos s = VERIFICA_TITULOS_DOCUMENTO(p, idNota);
//   if (s.vivos > 0) {
//     if (s.primeiroPersonalizado) ord::aviso(MSG_PERSONALIZADAS, ord::Icone::Informacao, TITULO_PERSONALIZADAS);
//     if (!ord::pergunta(MSG_RECRIAR, TITULO_RECRIAR)) return;  // No: every title stays as it was
//   }
//   // 2. The writer, inside the screen's action; it shows nothing.
//   ResultadoGeracao r;
//   try {
//     ord::Transacao t(ord::CONEXAO_BANCO());
//     r = PLANO_DE_PARCELAS(p, idNota);
//     t.confirmar();
//   } catch (const ord::Erro& e) {          // rolled back: the old titles stay
//     ord::erro(e.texto());                 // voucher: "Titulo: " + NUMERO_VALE + " " + e.texto()
//     return;
//   }
//   // 3. The answer, told after the commit.
//   if (r.estado == Geracao::Recusado) ord::erro(r.motivo, TITULO_RECUSA);
//   else if (r.estado == Geracao::Gerado && !DESCRITOR(p).tituloSucesso.isEmpty())
//     ord::aviso(MSG_GERADOS, ord::Icone::Informacao, DESCRITOR(p).tituloSucesso);
//   // Geracao::NadaAGerar (an amount of 0,00): nothing is shown; then the screen reloads its list.
//
// The goods receipt replaces its titles without asking; the voucher asks
// nothing and shows no success message of the rule (its screen shows its own).
// A screen that writes more in the same action (the invoice's NF-e file) calls
// the writer inside that action's transaction: the titles commit with it.
#include <QDate>
#include <QString>

#include <vector>

#include "platform/recusa.h"

namespace ord {
class Banco;
}

namespace MDL_PARCELAS {

// ---------------------------------------------------------------- arithmetic

// The four numbers of a payment term (FORMA_PGTO) the rule reads; an empty
// column counts as 0.
struct CondicaoPagamento {
  int parcelas = 0;     // Parcelas: how many instalments
  double taxa = 0;      // Taxa: surcharge in percent of the amount
  int fator = 0;        // Fator: days from the base date to the first due date
  int incremental = 0;  // Incremental: days between one due date and the next
};

struct Parcela {
  int numero = 0;  // 1 to parcelas
  double valor = 0;
  QDate vencimento;
};

struct PlanoParcelas {
  double total = 0;  // amount + surcharge, in cents: what the instalments add up to
  std::vector<Parcela> parcelas;
};

// Total = valor + valor × taxa / 100, rounded to cents. Every instalment takes
// the total's whole cents divided by the count, the last one also the cents
// left over, so the instalments add up to the total exactly (200,00 + 10 % in 3:
// 73,33, 73,33, 73,34). Instalment i falls due on base + fator + (i − 1) ×
// incremental calendar days. A total of 0,00, or one below a cent per
// instalment, gives instalments of 0,00; a negative one negative instalments:
// what to do with them is the caller's decision.
// Throws std::invalid_argument for fewer than 1 instalment, an invalid base
// date, or an amount or rate that is no number or beyond any real amount.
PlanoParcelas CALCULA_PARCELAS(double valor, const CondicaoPagamento& condicao, const QDate& base);

// ---------------------------------------------------------------- carriers

constexpr int SEM_CONTA = -1;

enum class Portador {
  NotaFiscalSaida,    // receivables of an outgoing invoice
  NotaFiscalEntrada,  // payables of a goods receipt
  Vale,               // receivables of a delivery voucher
};

// Where a carrier keeps what the rule reads, and how its titles differ.
struct DescritorPortador {
  QString tabela;              // the document's table
  QString chave;               // its key column
  QString colunaTitulo;        // the C_PAGAR_RECEBER column pointing at the document
  QString colunaFormaPgto;     // the document's payment term
  QString colunaParticipante;  // the customer or supplier the titles are raised against
  QString colunaValor;         // the amount to split
  QString colunaDataBase;      // the date the due dates count from
  QString rotuloDataBase;      // that date as the user knows it, for the refusal when it is empty
  QString colunaDataEmissao;   // written to Data_Emissao
  QString colunaNotaFiscal;    // written to NotaFiscal
  QString colunaPrefixo;       // Titulo = prefix + "-" + instalment number
  bool aPagar = false;         // C_PAGAR; C_RECEBER otherwise
  // Account kinds of RETORNA_CONTA_CONTABIL for ID_Conta_Contabil and
  // ID_Conta_Contabil_Debito; SEM_CONTA leaves both 0.
  int contaCredito = SEM_CONTA;
  int contaDebito = SEM_CONTA;
  // True: a new generation replaces the document's titles (all of them,
  // whatever their state) unless one has a settlement. False: titles are
  // generated once; while the document has live titles or colunaGerado is
  // set, a new generation is refused.
  bool substitui = true;
  bool copiaModoPagamento = false;  // the document's MODO_PAGAMENTO, when not empty
  QString colunaGerado;             // set to 1 on the document once its titles are written; empty: none
  QString tituloSucesso;            // title of MSG_GERADOS; empty: the rule's success is not shown
  // The document's cancelled mark (empty: it has none) and the refusals of a
  // cancelled and of a deleted (EXCLUIDO) document, naming the document.
  QString colunaCancelada;
  QString recusaCancelado;
  QString recusaExcluido;
};

const DescritorPortador& DESCRITOR(Portador portador);

// ---------------------------------------------------------------- inspection

struct SituacaoTitulos {
  int vivos = 0;                      // titles neither deleted nor cancelled
  bool primeiroPersonalizado = false;  // the first live title (lowest key) was edited on the invoice screen
  bool algumPersonalizado = false;     // any live title was
  bool baixados = false;  // some title of the document, live or not, has a settlement (Valor_Pago or a movement)
  int vivosBaixados = 0;  // live titles with a settlement
};

// What the document's titles are now. Document 0 has no titles.
SituacaoTitulos VERIFICA_TITULOS_DOCUMENTO(Portador portador, qint64 idDocumento);
SituacaoTitulos VERIFICA_TITULOS_DOCUMENTO(ord::Banco& banco, Portador portador, qint64 idDocumento);

// Locks every title of the document for the rest of the caller's
// transaction (PostgreSQL; SQLite's write transaction already holds the whole
// file). A settlement locks its title before it is written, so whatever is
// decided on the titles afterwards (VERIFICA_TITULOS_DOCUMENTO) has waited
// for a settlement in progress and sees it.
void TRAVA_TITULOS_DOCUMENTO(ord::Banco& banco, Portador portador, qint64 idDocumento);

// ---------------------------------------------------------------- writer

enum class Geracao {
  Gerado,      // the titles were written
  NadaAGerar,  // instalments of 0,00: nothing deleted, nothing written
  Recusado,    // nothing deleted, nothing written; motivo says why
};

struct ResultadoGeracao {
  Geracao estado = Geracao::Recusado;
  QString motivo;               // Recusado: the message for the user
  std::vector<qint64> titulos;  // Gerado: the new keys, instalment 1 first
};

// The document is cancelled or deleted (at another workstation, after the
// screen loaded it): no title is written for it, and nothing else the
// caller's action would do for it (the invoice's NF-e file) is done either.
class DocumentoInativo : public ord::Recusa {
 public:
  using Recusa::Recusa;
};

// Generates the titles of the document: re-reads the document, its payment
// term and its titles (locked first, for a replacing carrier) inside the
// transaction, checks everything before it deletes anything, then
// (replacing carriers) deletes the document's titles and writes one title
// per instalment with the accounts of the account map; a voucher is then
// marked generated. Titles take the session's company, user and
// DATA_SISTEMA; DATA_CADASTRO and Data_Lancamento the workstation's date.
// Refused, with nothing written: no document or payment term, a term without
// instalments, no base date, a negative amount, a settled title of the
// document (replacing carriers), a voucher already generated. A document
// marked cancelled or deleted throws DocumentoInativo with the carrier's
// refusal before anything is read further or deleted: its titles, cancelled
// with it, stay as they are.
// Runs inside the caller's transaction when there is one (as a save point),
// in its own otherwise. Shows nothing. A database failure is thrown
// (ord::ErroBanco) after the rule's own writes are rolled back.
ResultadoGeracao PLANO_DE_PARCELAS(Portador portador, qint64 idDocumento);
ResultadoGeracao PLANO_DE_PARCELAS(ord::Banco& banco, Portador portador, qint64 idDocumento);

// ---------------------------------------------------------------- messages

inline const QString MSG_PERSONALIZADAS = QStringLiteral("As Contas a Receber foram personalizadas.");
inline const QString TITULO_PERSONALIZADAS = QStringLiteral("ATENÇÃO");
inline const QString MSG_RECRIAR = QStringLiteral("Deseja recriar os Títulos?");
inline const QString TITULO_RECRIAR = QStringLiteral("RECRIANDO TÍTULOS");
inline const QString MSG_GERADOS = QStringLiteral("Titulos Gerados com Exito");
inline const QString TITULO_RECUSA = QStringLiteral("ERRO");
inline const QString MSG_SEM_FORMA_PGTO = QStringLiteral("Nenhuma Forma de Pagamento Encontrada.");
// The document's payment term was deleted at another workstation ("%1": its key).
inline const QString MSG_FORMA_PGTO_EXCLUIDA =
    QStringLiteral("A forma de pagamento %1 foi excluída em outra estação. Nada foi gravado.");
inline const QString MSG_SEM_PARCELAS =
    QStringLiteral("A Forma de Pagamento não tem número de Parcelas. Os Títulos não foram gerados.");
inline const QString MSG_VALOR_NEGATIVO =
    QStringLiteral("O valor do documento é negativo. Os Títulos não foram gerados.");
inline const QString MSG_HA_BAIXAS =
    QStringLiteral("Há Títulos com Baixa neste documento. Os Títulos não foram recriados.");
inline const QString MSG_JA_GERADOS = QStringLiteral("Os Títulos deste documento já foram gerados.");

}  // namespace MDL_PARCELAS
