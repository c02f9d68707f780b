#pragma once
// Which column a box of an edit frame is written to and loaded from: the
// box's name and caption, how its text is read (the Brazilian way), what an
// empty box writes, how a stored value shows in it and how many characters
// the column holds. Every record a frame edits is described by a list of
// these rules: modules keep their records' lists (MDL_ITEM::COLUNAS,
// MDL_ENTIDADE::COLUNAS, MDL_NF_ITENS::CAIXAS_ITEM), the register component
// keeps one per box (ControleCadastro::Campo), and one test holds every named
// box of a list to exist in its screen, of its kind, no longer than its column.
//
// No widgets: a rule works on the box's text (a check box reads "1" or "0",
// a combo box its current text) and on the row read from the database.
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

#include "platform/banco.h"

namespace ord {

// What a column holds and how its box's text is read.
enum class Fonte {
  Texto,       // the text as it stands (blanks too)
  Numero,      // a number typed the Brazilian way ("1.234,5"; "1.5" is no number)
  Inteiro,     // a whole number
  Data,        // a date "dd/mm/yyyy"; a text that is no date is refused
  DataOuNulo,  // a date "dd/mm/yyyy"; a text that is no date writes NULL
  Marca,       // a flag: 1 for the text `marcado` ("1": a ticked check box), 0 otherwise
  Id,          // a key held by the screen for the box (its text is the key); 0 for none
};

// Which numbers a number box takes by their sign: an amount, a weight or a
// count no document holds below zero, a quantity or a document number that
// must be above it. The rule holds for every number the box writes, the 0 of
// an empty box included.
enum class Sinal {
  Qualquer,     // any number
  NaoNegativo,  // 0 or more
  Positivo,     // above 0
};

// What an empty box writes. A text box is empty only with no character at
// all; a number, date or key box also when it holds blanks only.
enum class Vazio {
  Nulo,      // NULL
  Zero,      // 0
  NaoGrava,  // nothing: an edit keeps the stored value
  Padrao,    // the rule's `padrao` ("SEM GTIN")
};

struct RegraColuna {
  QString coluna{};
  // The box's control name; empty: a held key or a value with no box of its own.
  QString caixa{};
  QString rotulo{};  // the box's caption, as messages name it
  Fonte fonte = Fonte::Texto;
  Vazio vazio = Vazio::Nulo;
  // A loaded number: a pt-BR pattern ("###,##0.00"); empty: the number as
  // it is, decimals it has only (7,6; 18).
  QString formato{};
  int tamanho = 0;  // the most characters the column holds (VARCHAR(n)); 0: no limit or no text
  int casas = -1;   // a number written rounded to this many decimals; -1: as typed
  QVariant padrao{};  // Vazio::Padrao
  QString marcado = QStringLiteral("1");     // Fonte::Marca: the text of 1
  QString desmarcado = QStringLiteral("0");  // Fonte::Marca: the text loaded for 0
  Sinal sinal = Sinal::Qualquer;             // Fonte::Numero and Fonte::Inteiro
  // Fonte::Numero and Fonte::Inteiro: the largest value, in magnitude (0: no
  // bound), and a number with more decimals than `casas` refused rather than
  // rounded: both taken from the column's declaration (platform/dominio_numero.h).
  double maximo = 0;
  bool recusaCasas = false;
};

// A number box: its caption, the format it is loaded in, the decimals it is
// written with (-1: as typed) and what it writes empty.
inline RegraColuna regraNumero(const QString& coluna, const QString& rotulo, const QString& formato, int casas = -1,
                               Vazio vazio = Vazio::Zero, Sinal sinal = Sinal::Qualquer) {
  return {.coluna = coluna, .rotulo = rotulo, .fonte = Fonte::Numero, .vazio = vazio, .formato = formato,
          .casas = casas, .sinal = sinal};
}

// A rate box: decimal comma, no thousands point, only the decimals it has
// (18; 7,5); written as typed, 0 when empty.
inline RegraColuna regraAliquota(const QString& coluna, const QString& rotulo) {
  return regraNumero(coluna, rotulo, QStringLiteral("0.##########"));
}

// What a box's text writes. A number its rule's sign, largest value or
// decimals do not take is refused as a text that is no number is, told apart
// by its own message (`recusa`).
struct Escrita {
  enum class Tipo { Valor, NaoGrava, Invalida, ForaDoSinal };
  Tipo tipo = Tipo::Valor;
  QVariant valor{};
  QString recusa{};  // ForaDoSinal: the message that refuses it, naming the box
  // Valor of a number box: the number written is the typed one rounded to
  // the column's decimals, another than the box shows. The box is given the
  // written number's text (textoDoNumero), so it shows what is stored.
  bool arredondado = false;
  bool invalida() const { return tipo == Tipo::Invalida || tipo == Tipo::ForaDoSinal; }
  bool grava() const { return tipo == Tipo::Valor; }
};
Escrita escritaDaCaixa(const RegraColuna& r, const QString& texto);
// The decimals a number box of the rule writes: the column's (`casas`, -1:
// as typed), and for a box that rounds no more than its pattern shows
// ("###,##0.00#######": 9), so that what it stores is what it shows.
int casasDaEscrita(const RegraColuna& r);

// The text a box gets from a stored row: numbers in the rule's format, dates
// dd/mm/yyyy, flags as `marcado`/`desmarcado`. NULL, and a key (whose text is
// its register's, looked up by whoever shows it), give the empty text: the
// box keeps the empty text the clearing of the frame gave it.
QString textoDaColuna(const RegraColuna& r, const Linha& l);

// A number's text in a number box of the rule: in its format, or as it is
// (textoSimples) when it has none. What a load shows, and what a box that
// rounded what was typed is given back.
QString textoDoNumero(const RegraColuna& r, double n);

// The rule of a list's box; nothing when no rule names it.
const RegraColuna* regraDaCaixa(const std::vector<RegraColuna>& regras, const QString& caixa);

// The refusal of a number above the largest value, naming the box and the
// largest value the box takes, pt-BR at the decimals the column keeps as far
// as a double holds them ("9.999.999.999.999,99" for money and for a unit
// price of 10 decimals, "99.999.999.999,9999" for a quantity).
QString mensagemAcimaDoMaximo(const QString& rotulo, double maximo, int casas);
// That largest value's text.
QString textoDoMaximo(double maximo, int casas);
// The refusal of a number with more decimals than the column keeps.
QString mensagemCasasDemais(const QString& rotulo, int casas);
// More decimals than `casas` in `n`, judged exactly: the binary noise of a
// typed decimal or of a sum is none, a typed 0,000001 where whole numbers go is.
bool casasDemais(double n, int casas);

// Refuses a save whose number box holds no number.
QString mensagemNumeroInvalido(const QString& rotulo);

// Refuse a save whose number box holds a number below zero, or one not above
// zero, naming the box; mensagemSinal is the one the rule's sign gives.
QString mensagemNegativo(const QString& rotulo);
QString mensagemNaoPositivo(const QString& rotulo);
QString mensagemSinal(const RegraColuna& r);

// What tells the user that a number box's text was refused: the sign's
// message for a number its sign does not take, mensagemNumeroInvalido for a
// text that is no number; nothing for a text the rule writes.
std::optional<QString> recusaDaCaixa(const RegraColuna& r, const QString& texto);

}  // namespace ord
