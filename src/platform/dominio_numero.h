#pragma once
// What a stored number may hold: its sign, its largest value and its
// decimals. Each module declares its tables' numbers once, beside its typed
// rows (a DominiosDaTabela of namespace scope, registered as the program
// loads); every box that edits such a column takes its rule from there
// (regraDoDominio), and the row writer checks every insert and update of the
// table again (Banco::inserir, Banco::inserirComTexto and Banco::atualizar
// call verificarDominios),
// so no caller, import or generation stores a number no document can hold:
// an out-of-range value is a Recusa naming the number, never a database
// error or an overflow of the cents.
//
// Amounts and totals hold at most what the NF-e layout holds (13 integer
// digits, 2 decimals); quantities 11 integer digits at the stock's 4
// decimals; unit prices the decimals their column keeps.
#include <QString>
#include <QStringView>

#include <initializer_list>
#include <optional>
#include <vector>

#include "platform/banco.h"
#include "platform/regra_coluna.h"

namespace ord {

constexpr int kInteirosValor = 13;
constexpr int kCasasValor = 2;
constexpr int kInteirosQuantidade = 11;
constexpr int kCasasQuantidade = 4;
constexpr int kCasasPreco = 10;

struct DominioNumero {
  QString coluna{};
  QString rotulo{};  // the caption that names it when the writer refuses it
  Sinal sinal = Sinal::NaoNegativo;
  int inteiros = kInteirosValor;  // the most integer digits
  int casas = kCasasValor;        // the decimals the column keeps
  // A box rounds a number with more decimals to `casas` (money, in cents);
  // otherwise it refuses it (a quantity: the stock moves by what is stored).
  bool arredonda = true;
  // Why this column's rule is not its kind's (empty: it is); said where it is declared.
  QString excecao{};

  // The largest value, in magnitude: 10^inteiros less one unit of the last decimal.
  double maximo() const;
};

// An amount or a total: 13 integer digits, cents, 0 or more unless `sinal` says otherwise.
DominioNumero dominioValor(const QString& coluna, const QString& rotulo, Sinal sinal = Sinal::NaoNegativo);
// A quantity: 11 integer digits at the stock's 4 decimals, above 0 unless `sinal` says otherwise.
DominioNumero dominioQuantidade(const QString& coluna, const QString& rotulo, Sinal sinal = Sinal::Positivo);
// A unit price: 13 integer digits and the decimals its column keeps.
DominioNumero dominioPreco(const QString& coluna, const QString& rotulo, int casas = kCasasPreco);

// A numeric column that is left out of the number rules, and why: a key, a
// 0/1 mark, a counter, a stamp, a value kept free. The schema's closed list
// (every numeric column is declared or listed here with its reason) is
// checked by the tests against the migrated schema of both engines.
struct ColunaLivre {
  QString coluna{};
  QString motivo{};
};

// The same reason for several columns (a table's 0/1 marks).
std::vector<ColunaLivre> colunasLivres(std::initializer_list<const char*> colunas, const QString& motivo);
// A table's 0/1 marks (deleted, cancelled, a box ticked), stored as SMALLINT.
std::vector<ColunaLivre> marcas(std::initializer_list<const char*> colunas);

// A rate in percent: 0 or more, at most 3 integer digits (999,9999 %), the
// 4 decimals the NF-e's rates hold; more decimals are refused, not rounded.
DominioNumero dominioAliquota(const QString& coluna, const QString& rotulo, int casas = 4);
// A whole number (days, instalments, a year, a sequence): at most `inteiros`
// digits, no decimals, 0 or more unless `sinal` says otherwise.
DominioNumero dominioInteiro(const QString& coluna, const QString& rotulo, int inteiros,
                             Sinal sinal = Sinal::NaoNegativo);

// One table's declared numbers, known to the writer's check from the moment
// the program (or a test) is loaded.
class DominiosDaTabela {
 public:
  DominiosDaTabela(QString tabela, std::vector<DominioNumero> dominios, std::vector<ColunaLivre> livres = {});
  DominiosDaTabela(const DominiosDaTabela&) = delete;
  DominiosDaTabela& operator=(const DominiosDaTabela&) = delete;

  const QString& tabela() const { return tabela_; }
  const std::vector<DominioNumero>& dominios() const { return dominios_; }
  const std::vector<ColunaLivre>& livres() const { return livres_; }
  // The declaration of a column (names compared ignoring case); nothing when not declared.
  const DominioNumero* de(QStringView coluna) const;
  // A declared column's box rule: the rule `r` with the declaration's sign,
  // largest value and decimals; `r` as it is when the column is not declared.
  RegraColuna regra(RegraColuna r) const;

 private:
  const DominioNumero* comparando(QStringView coluna) const;

  QString tabela_;
  std::vector<DominioNumero> dominios_;
  std::vector<ColunaLivre> livres_;
  // Each declaration's place by its name's hash, blind to the case of ASCII
  // letters (open addressing, -1: empty; the first of names equal but for
  // case). Empty for a few declarations, or when a declared name's hashed
  // characters are not all ASCII: then compared one by one.
  std::vector<qint32> vagas_;
};

// The declarations of a table (name compared ignoring case); nullptr when it has none.
const DominiosDaTabela* dominiosDe(const QString& tabela);
// Every table with declarations (the audit's list).
std::vector<const DominiosDaTabela*> tabelasComDominio();

// The rule a box that edits a declared number follows: `r` (its column, box,
// caption, format, empty rule) with the declaration's sign, largest value and decimals.
RegraColuna regraDoDominio(RegraColuna r, const DominioNumero& d);

// Why the number `v` is not in the domain, naming `rotulo` (the box's caption);
// nothing when it is. Decimals past the column's count only where the column
// refuses them (not `arredonda`), judged exactly (casasDemais): a few units
// in the last place of a sum are no decimal, a millionth where whole numbers go is.
std::optional<QString> foraDoDominio(const DominioNumero& d, double v, const QString& rotulo);

// A line's discount is at most its gross value (quantity times unit price,
// in cents): throws Recusa naming the discount's box otherwise.
void exigirDescontoAteOBruto(double desconto, double bruto, const QString& rotulo);

// verificarDominios, the writer's check, is declared beside Banco::inserir
// (platform/banco.h) and defined with these declarations.

}  // namespace ord
