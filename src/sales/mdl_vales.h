#pragma once
// The rules of the delivery voucher (VALES and its lines VALES_ITENS): the
// line subtotal, the voucher total, the number of a voucher saved without
// one, its receivables and their cancellation when the voucher is deleted.
// No widgets and no messages: the voucher screen calls these inside the
// transaction of its save or delete (the ones taking a Banco) and tells the
// user what they answer or throw.
#include <QDate>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

#include "platform/colunas_linha.h"
#include "platform/gravacao.h"

namespace ord {
class Banco;
}

namespace MDL_VALES {

inline const QString MSG_JA_GERADOS = QStringLiteral("Os Títulos deste Vale já foram gerados.");
inline const QString MSG_VALE_GERADO =
    QStringLiteral("Os Títulos deste Vale já foram gerados: o Vale não pode mais ser alterado.");
inline const QString MSG_LINHA_DE_OUTRO_VALE = QStringLiteral("Este Item não pertence ao Vale aberto.");
inline const QString MSG_VALE_EXCLUIDO =
    QStringLiteral("Este Vale foi excluído em outra estação. Nada foi gravado.");
inline const QString MSG_LINHA_EXCLUIDA =
    QStringLiteral("Este item do Vale foi excluído em outra estação. Nada foi gravado.");

// Quantity × unit price, in cents: the price taken in cents as its column
// keeps it, so the subtotal is the stored quantity times the stored price.
double SUB_TOTAL(double quantidade, double valorUnitario);

// The voucher's total: its live lines' subtotals plus its freight (none
// counts 0), in cents; written to Valor_Total_Vale and answered.
double CALCULA_TOTAL_VALE(ord::Banco& banco, qint64 idVale);

// A voucher saved with its number box empty takes its own key as number.
void NUMERA_PELA_CHAVE(ord::Banco& banco, qint64 idVale);

// Holds the voucher for the rest of the caller's transaction (its row is
// locked on PostgreSQL; SQLite's write transaction holds the whole file), so
// that the lines saved at two workstations are totalled one after the other.
// Throws ord::Erro with MSG_VALE_GERADO when the voucher's titles exist:
// they were made from its total, which must not change any more.
void TRAVA_VALE_PARA_ALTERAR(ord::Banco& banco, qint64 idVale);

// Whether the live line belongs to the voucher.
bool LINHA_DO_VALE(ord::Banco& banco, qint64 idValeItem, qint64 idVale);

// The voucher's mark of generated titles (CReceber_Gerado), deleted or not.
bool VERIFICAR_SE_CONTA_ESTA_GERADA_PELO_ID_VALE(ord::Banco& banco, qint64 idVale);

// ---------------------------------------------------------------- writing

const ord::Tabela& TABELA_VALES();        // VALES
const ord::Tabela& TABELA_VALES_ITENS();  // VALES_ITENS under their voucher

// The voucher as the screen saves it: every box read, nothing of a widget.
struct Cabecalho {
  qint64 idVale = 0;     // 0: a new voucher
  qint64 idEmpresa = 0;  // written on insert only
  QString numero{};      // as typed ("0015" stays); empty: NULL, then the voucher's key
  QDate dataVale{};      // invalid: NULL
  std::optional<double> valorFrete{};  // nothing: NULL; to the cent
  qint64 idFormaPgto = 0, idEntidade = 0;
  QString obs{};  // empty: NULL
};
// The columns the voucher's fields are written to (ID_EMPRESA, on insert
// only, is added by VALORES_CABECALHO).
const ord::ColunasLinha<Cabecalho>& COLUNAS_CABECALHO();
ord::Valores VALORES_CABECALHO(const Cabecalho& c);
// The voucher save: held and refused once its titles exist
// (TRAVA_VALE_PARA_ALTERAR), the row, the number of a voucher saved without
// one (NUMERA_PELA_CHAVE) and the total (CALCULA_TOTAL_VALE: the freight
// counts). Inside the caller's transaction with no save point of its own;
// alone, one of its own. Answers the voucher's key.
qint64 GRAVAR_CABECALHO(ord::Banco& banco, const Cabecalho& c, const ord::Carimbo& carimbo);

// One line as the screen saves it.
struct Item {
  qint64 idVale = 0;
  qint64 idValeItem = 0;  // 0: a new line
  qint64 idItem = 0, idUnidade = 0;
  QString placa{};  // empty: NULL
  double quantidade = 0;                       // at the stock's four decimals
  double valorUnit = 0, valorSubTotal = 0;     // to the cent
};
const ord::ColunasLinha<Item>& COLUNAS_ITEM();
ord::Valores VALORES_ITEM(const Item& i);
// The line save: the voucher held and read again, the row, the voucher's
// total. A deleted voucher (MSG_VALE_EXCLUIDO), one whose titles exist
// (MSG_VALE_GERADO) and an edited line deleted meanwhile (MSG_LINHA_EXCLUIDA)
// refuse it with ord::Recusa: nothing is written. In the caller's transaction
// as GRAVAR_CABECALHO.
qint64 GRAVAR_ITEM(ord::Banco& banco, const Item& i, const ord::Carimbo& carimbo);

inline const QString MSG_VALE_COM_BAIXA = QStringLiteral("O Vale %1 tem Títulos com Baixa e não pode ser excluído.");

// Why the voucher cannot be deleted, when it cannot: a live title of it has
// a settlement (a movement or a paid amount), which cancelling the title
// would take out of the day's receipts. Holds the voucher's titles for the
// rest of the caller's transaction first, so that a settlement being written
// now is waited for and seen (MDL_PARCELAS::TRAVA_TITULOS_DOCUMENTO).
std::optional<QString> MOTIVO_PARA_NAO_EXCLUIR(ord::Banco& banco, qint64 idVale);

// Marks every live title of the voucher (of any company) cancelled and
// deleted; answers how many. Voucher 0 has no titles: the titles of invoices
// and receipts carry ID_VALE 0. Throws ord::Erro with the reason of
// MOTIVO_PARA_NAO_EXCLUIR, and cancels nothing, when a live title is settled.
int CANCELAR_TITULOS_AO_CANCELAR_VALE(ord::Banco& banco, qint64 idVale);

enum class Geracao {
  Gerado,      // the titles were written and the voucher marked
  NadaAGerar,  // instalments of 0,00: nothing written, nothing to tell
  JaGerado,    // the voucher has its titles already (mark or live titles)
  Recusado,    // the instalment rule refused (no payment term, no instalments, no date...)
  Falha,       // a failure: everything rolled back
};

struct ResultadoGeracao {
  Geracao estado = Geracao::Falha;
  QString mensagem;  // what to tell the user (not for Gerado and NadaAGerar)
  QString titulo;    // its title
  std::vector<qint64> titulos;
};

// The voucher's receivables by the instalment rule's voucher carrier, the
// titles and the voucher's mark in one transaction (a save point inside the
// caller's): the voucher, its number and its titles are read again in it, so
// a voucher generated meanwhile at another workstation is refused. A voucher
// whose number is no whole number, and any failure, answer Falha with
// "Titulo: " + the number + " " + the reason; nothing is left written.
ResultadoGeracao GERAR_CONTAS_RECEBER(ord::Banco& banco, qint64 idVale);

}  // namespace MDL_VALES
