#pragma once
// How the NF-e file turns columns into fields: each field is data (its
// column, reference look-up, format, empty rule, cut and cleaning), and a
// record is its tag and fields in layout order.
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "fiscal_files/linha_lida.h"
#include "fiscal_files/referencias.h"

namespace MDL_NF_ELETRONICA::interno {

using arquivos_fiscais::Fonte;
using arquivos_fiscais::Ref;
using arquivos_fiscais::Referencias;

enum class Forma : quint8 {
  Texto,     // as stored
  Data,      // "YYYY-MM-DD"
  Dec2,      // "#####0.00" with a point
  Dec3,      // "#####0.000"
  Dec4,      // "#####0.0000"
  Unitario,  // "#####0.00######": 2 to 8 decimals
  Inteiro,   // "###,##0": a whole number
};

enum class Vazio : quint8 {
  SeNulo,         // only a NULL (or a missing row) leaves the field empty
  SeZero,         // a value of exactly 0 too
  SeNaoPositivo,  // only a value above 0 is written
  SeOutraZero,    // empty when the column `outra` is 0 (or NULL)
};

enum class Limpeza : quint8 {
  Nenhuma,
  DepoisDoCorte,  // the first n characters, then RETIRA_ACENTOS
  AntesDoCorte,   // RETIRA_ACENTOS, then the first n characters
  Telefone,       // RETIRA_ACENTOS, then every blank removed
};

struct Campo {
  const char* nome;    // the layout's field name
  const char* coluna;  // the column of the record's row
  Forma forma = Forma::Texto;
  Vazio vazio = Vazio::SeNulo;
  const char* outra = nullptr;
  std::optional<Ref> ref{};  // the column holds a key: the field is that row's code or name
  int corte = 0;             // keep the first n characters (0: all)
  Limpeza limpeza = Limpeza::Nenhuma;
  bool aparaDireita = false;    // trailing blanks removed
  const char* seNulo = nullptr;  // the text of a NULL, when it is not empty
};

struct Registro {
  const char* tag;
  std::vector<Campo> campos;
};

// A field with the position of its column (and of its other column, for
// SeOutraZero) in a column list, taken once: the rows read with that list
// give its text with no column looked up by name.
struct CampoPosto {
  CampoPosto() = default;
  CampoPosto(const Campo& c, const arquivos_fiscais::Colunas& colunas);
  const Campo* campo = nullptr;
  int i = -1;
  int outra = -1;
};

// The field's text from the row.
QString avaliar(const Campo& c, const Fonte& f, Referencias& refs);
// The texts of all the record's fields, in order.
QStringList avaliar(const std::vector<Campo>& campos, const Fonte& f, Referencias& refs);

// A record line built in one text: the tag, then each field followed by "|"
// (with barraInicial, a "|" before the tag too, as the EFD writes its lines).
// Fields lose "|", carriage returns and line feeds, which would break the
// line apart. Fields of a row are written straight into the line, numbers
// and stored values with no text of their own made for each.
class LinhaTxt {
 public:
  explicit LinhaTxt(QLatin1StringView tag, bool barraInicial = false);
  explicit LinhaTxt(const char* tag, bool barraInicial = false) : LinhaTxt(QLatin1StringView(tag), barraInicial) {}
  explicit LinhaTxt(QStringView tag, bool barraInicial = false);

  LinhaTxt& operator<<(QStringView campo);
  LinhaTxt& operator<<(QLatin1StringView campo);
  LinhaTxt& operator<<(const QString& campo) { return *this << QStringView(campo); }
  // A whole number in decimal.
  LinhaTxt& inteiro(qint64 n);
  // avaliar(c, f, refs), written into the line.
  LinhaTxt& campo(const Campo& c, const Fonte& f, Referencias& refs);
  LinhaTxt& campos(const std::vector<Campo>& c, const Fonte& f, Referencias& refs);
  // The same with the positions taken once (f read with the field's column list).
  LinhaTxt& campo(const CampoPosto& c, const Fonte& f, Referencias& refs);
  LinhaTxt& campos(const std::vector<CampoPosto>& c, const Fonte& f, Referencias& refs);
  // The field's text as an EFD amount ("0,00"); NULL leaves it empty.
  LinhaTxt& valorEfd(const Fonte& f, int i);
  // The value as stored (Fonte::comoArmazenado) or as text (Fonte::texto).
  LinhaTxt& comoArmazenado(const Fonte& f, int i);
  LinhaTxt& texto(const Fonte& f, int i);
  // texto, its first `corte` characters only, and seVazio when that is empty.
  LinhaTxt& texto(const Fonte& f, int i, int corte, QLatin1StringView seVazio = {});

  ~LinhaTxt();
  LinhaTxt(const LinhaTxt&) = delete;
  LinhaTxt& operator=(const LinhaTxt&) = delete;

  // The line, in a text of its own size.
  QString fechar() const { return QString(l_.constData(), l_.size()); }
  // How long the line is so far, and its fields from `de` to `ate` (two such
  // lengths) written again after it.
  qsizetype tamanho() const { return l_.size(); }
  LinhaTxt& repetir(qsizetype de, qsizetype ate);

 private:
  // Cleans what was appended since inicio and ends the field.
  void fecharCampo(qsizetype inicio);
  // Ends a field known to hold no "|", carriage return or line feed.
  void fimDeCampo();
  // The amount with `casas` decimals and the field's end; false (nothing
  // written) when its text takes the long way.
  bool decimais(double v, int casas, char separador);
  // The field c of column i (outra: its other column) written into the line.
  void campoEm(const Campo& c, const Fonte& f, int i, int outra, Referencias& refs);
  QString& rascunho(bool barraInicial);

  // The line is built in one text kept from line to line (its room is
  // reused), and only the finished line is copied out.
  bool usaRascunho_ = false;
  QString proprio_;
  QString& l_;
};

// A record line: the tag, then each field followed by "|" (with
// barraInicial, a "|" before the tag too, as the EFD writes its lines).
// Fields lose "|", carriage returns and line feeds, which would break the
// line apart.
QString linha(const QString& tag, const QStringList& campos = {}, bool barraInicial = false);

// A field text that reads back as a number above 0 (an empty text is 0).
bool positivo(const QString& texto);
// The sign (1, 0 or -1) of a plain decimal text as the fields hold them
// ("12.30", "-0.50", "0.00"), read without converting it; nothing for any
// other text.
std::optional<int> sinalDecimal(const QString& texto);
// The first n characters (all of them when shorter).
inline QString primeiros(const QString& texto, int n) { return texto.left(n); }
// Trailing blanks removed.
QString aparaDireita(QString texto);

}  // namespace MDL_NF_ELETRONICA::interno
