// The embedded engine through the sqlite3 C interface, on the handle Qt's
// driver opened: statements prepared once per connection and kept by their
// text, values read straight from the statement.
#include <sqlite3.h>

#include <QDateTime>
#include <QDir>
#include <QtGlobal>
#include <QSqlDriver>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QDir>

#include "platform/banco_motor.h"
#include "platform/formato.h"
#include "platform/leitura_longa.h"

namespace ord::motor {

namespace {

// A page cache sized for the long lists (100,000 participants), reads through
// the memory map, WAL with full syncs: a commit is on the disk when it
// returns, and readers do not wait for a writer.
constexpr int kCacheKiB = 64 * 1024;
constexpr qint64 kMapaBytes = 256LL * 1024 * 1024;
// A long read of rows kept by the caller (LeituraLonga): the file read
// unmapped, through a page cache of its own size.
constexpr int kCacheLeituraLongaKiB = 2 * 1024;

QByteArray pragmasMemoria(int cacheKiB, qint64 mapaBytes) {
  return QStringLiteral("PRAGMA cache_size = -%1; PRAGMA mmap_size = %2").arg(cacheKiB).arg(mapaBytes).toUtf8();
}

// True when the connection holds no temporary table, view, index or trigger
// (its temporary database not open, or open and empty).
bool temporariasVazias(sqlite3* s) {
  if (sqlite3_db_filename(s, "temp") == nullptr) return true;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(s, "SELECT 1 FROM temp.sqlite_master LIMIT 1", -1, &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    return false;
  }
  const bool vazias = sqlite3_step(st) == SQLITE_DONE;
  sqlite3_finalize(st);
  return vazias;
}

// The engine's handle under Qt's driver; nullptr under another driver.
sqlite3* manipulador(const QSqlDatabase& db) {
  const QVariant h = db.driver()->handle();
  if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return nullptr;
  return *static_cast<sqlite3* const*>(h.data());
}
// Statements kept per connection; the least recently used one goes first.
constexpr std::size_t kPreparados = 160;

ErroBanco::Tipo tipoSqlite(int codigo) {
  if (codigo == SQLITE_CONSTRAINT_UNIQUE || codigo == SQLITE_CONSTRAINT_PRIMARYKEY) return ErroBanco::Tipo::Unico;
  if ((codigo & 0xff) == SQLITE_BUSY || (codigo & 0xff) == SQLITE_LOCKED) return ErroBanco::Tipo::Ocupado;
  return ErroBanco::Tipo::Outro;
}

// The engine's failure as the user reads it: a full disk and a file that
// cannot be written are told in Portuguese, with what to do and the file's
// path (the engine's own words stay in the log); anything else as the engine
// says it.
QString arquivoDoBanco(sqlite3* s) {
  const char* nome = sqlite3_db_filename(s, "main");
  return nome && *nome ? QDir::toNativeSeparators(QString::fromUtf8(nome)) : QString();
}

const QString kDePermissao = QStringLiteral("Dê ao usuário permissão de gravação no arquivo e na pasta dele");

ErroBanco erroSqlite(sqlite3* s, int codigo, const QString& textoMotor) {
  const QString arquivo = arquivoDoBanco(s);
  if ((codigo & 0xff) == SQLITE_FULL) {
    qWarning("SQLite (%d): %s", codigo, qPrintable(textoMotor));
    return ErroBanco(QStringLiteral("Não há espaço livre no disco do banco de dados (\"%1\"), e a ação não foi feita: "
                                    "nada dela ficou gravado. Libere espaço nesse disco e repita a ação.")
                         .arg(arquivo));
  }
  if ((codigo & 0xff) == SQLITE_READONLY) {
    qWarning("SQLite (%d): %s", codigo, qPrintable(textoMotor));
    return ErroBanco(QStringLiteral("O arquivo do banco de dados (\"%1\") não pode ser gravado por este usuário, e a "
                                    "ação não foi feita: nada dela ficou gravado. %2 e repita a ação.")
                         .arg(arquivo, kDePermissao),
                     ErroBanco::Tipo::SomenteLeitura);
  }
  return ErroBanco(textoFalha(textoMotor, QString::number(codigo)), tipoSqlite(codigo));
}

[[noreturn]] void falha(sqlite3* s) {
  const int codigo = sqlite3_extended_errcode(s);
  throw erroSqlite(s, codigo, QString::fromUtf8(sqlite3_errmsg(s)));
}

// ORD_NORM(text): the normal form the program compares texts in.
void ordNorm(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  const auto* txt = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  const int n = sqlite3_value_bytes(argv[0]);
  // An ASCII text, most of them, is lowered and its trailing spaces dropped
  // here byte by byte, as normalizarTexto would, without a QString made of it.
  if (std::all_of(txt, txt + n, [](char ch) { return static_cast<unsigned char>(ch) < 0x80; })) {
    int fim = n;
    while (fim > 0 && txt[fim - 1] == ' ') --fim;
    auto* baixo = static_cast<char*>(sqlite3_malloc(std::max(fim, 1)));
    if (baixo == nullptr) {
      sqlite3_result_error_nomem(ctx);
      return;
    }
    std::transform(txt, txt + fim, baixo, [](char ch) { return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch; });
    sqlite3_result_text(ctx, baixo, fim, sqlite3_free);
    return;
  }
  const QByteArray out = normalizarTexto(QString::fromUtf8(txt, n)).toUtf8();
  sqlite3_result_text(ctx, out.constData(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

// ORD_ANO(date), ORD_MES(date): the year and the month of a stored date, as
// integers (reports group by month and lay years side by side); NULL for an
// empty or unreadable date. PostgreSQL has the same two functions.
void parteData(sqlite3_context* ctx, int, sqlite3_value** argv) {
  QDate d;
  if (sqlite3_value_type(argv[0]) != SQLITE_TEXT ||
      !lerDataIso(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])), sqlite3_value_bytes(argv[0]), d) ||
      !d.isValid()) {
    sqlite3_result_null(ctx);
    return;
  }
  const bool ano = sqlite3_user_data(ctx) != nullptr;
  sqlite3_result_int(ctx, ano ? d.year() : d.month());
}

// ORD_DIAS(from, to): the days from one stored date to another (negative when
// "to" comes first); NULL when either is empty. PostgreSQL has the same function.
void diasEntre(sqlite3_context* ctx, int, sqlite3_value** argv) {
  QDate d[2];
  for (int i = 0; i < 2; ++i) {
    if (sqlite3_value_type(argv[i]) != SQLITE_TEXT ||
        !lerDataIso(reinterpret_cast<const char*>(sqlite3_value_text(argv[i])), sqlite3_value_bytes(argv[i]), d[i]) ||
        !d[i].isValid()) {
      sqlite3_result_null(ctx);
      return;
    }
  }
  sqlite3_result_int64(ctx, d[0].daysTo(d[1]));
}

// An amount in whole cents, rounded as ord::arredondar rounds (NULL stays
// NULL, which a sum passes over): a document's totals are summed by the
// database from these.
// It runs for every item and summed column of a totals statement, where
// most amounts are whole or zero: those need no rounding.
// An amount is declared at most 13 integer digits (platform/dominio_numero.h),
// whose cents are exact in a double and far from a 64-bit overflow. What
// lies beyond 10^16 is no amount: the statement fails rather than wrap
// around to a wrong sum, with the message PostgreSQL's function gives
// (migration 0049); below it (cents up to 10^18) both give the same cents.
constexpr double kCentavosAte = 1e16;
const char* const kForaDosCentavos = "ORD_CENTAVOS: valor fora do limite dos valores";

bool foraDosCentavos(sqlite3_value* valor) {
  switch (sqlite3_value_type(valor)) {
    case SQLITE_NULL: return false;
    case SQLITE_INTEGER: {
      const qint64 i = sqlite3_value_int64(valor);
      return i >= static_cast<qint64>(kCentavosAte) || i <= -static_cast<qint64>(kCentavosAte);
    }
    default: return !(std::fabs(sqlite3_value_double(valor)) < kCentavosAte);
  }
}

std::optional<qint64> emCentavos(sqlite3_value* valor) {
  switch (sqlite3_value_type(valor)) {
    case SQLITE_NULL: return std::nullopt;
    case SQLITE_INTEGER: return sqlite3_value_int64(valor) * 100;
    default: break;
  }
  const double v = sqlite3_value_double(valor);
  if (v == 0) return 0;
  // Below 10^17 cents a whole number is exact in a double: the cents as
  // PostgreSQL's function computes them, to the cent.
  return static_cast<qint64>(ord::centavosArredondados(v));
}

void centavos(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (foraDosCentavos(argv[0])) {
    sqlite3_result_error(ctx, kForaDosCentavos, -1);
    return;
  }
  if (const std::optional<qint64> c = emCentavos(argv[0])) sqlite3_result_int64(ctx, *c);
  else sqlite3_result_null(ctx);
}

// ORD_SOMAS_CENTAVOS(a, b, ...): over the rows, the sum of each argument in
// whole cents, as SUM(ORD_CENTAVOS(a)), SUM(ORD_CENTAVOS(b)), ... give them
// (NULLs passed over, 0 where nothing was summed), kept together; ORD_PARTE
// (sums, i) reads the i-th, from 0. A document's totals sum some 30 amounts
// of every item: one call a row here, where each SUM of a rounding was two
// calls per amount and row, most of the statement's time.
// ORD_SOMAS(a, b, ...): the same, each argument summed as the whole number
// it is (cents kept already rounded): a built-in SUM per sum costs a call of
// its own per row, which for some 30 sums was most of the time.
// The aggregate's memory: the number of sums, then the sums (null when the
// engine has no memory for them, which it has answered already).
qint64* somasDoGrupo(sqlite3_context* ctx, int argc) {
  auto* somas =
      static_cast<qint64*>(sqlite3_aggregate_context(ctx, static_cast<int>(sizeof(qint64)) * (argc + 1)));
  if (somas == nullptr) {
    sqlite3_result_error_nomem(ctx);
    return nullptr;
  }
  somas[0] = argc;
  return somas;
}

void somasCentavosPasso(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  qint64* somas = somasDoGrupo(ctx, argc);
  if (somas == nullptr) return;
  for (int i = 0; i < argc; ++i) {
    if (foraDosCentavos(argv[i])) {
      sqlite3_result_error(ctx, kForaDosCentavos, -1);
      return;
    }
    if (const std::optional<qint64> c = emCentavos(argv[i])) somas[i + 1] += *c;
  }
}

// A NULL reads as 0, which adds what passing it over adds: no test of each
// argument's type, two calls of the engine fewer for every amount of every
// item a totals statement sums.
void somasInteirasPasso(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  qint64* somas = somasDoGrupo(ctx, argc);
  if (somas == nullptr) return;
  for (int i = 0; i < argc; ++i) somas[i + 1] += sqlite3_value_int64(argv[i]);
}

void somasCentavosFim(sqlite3_context* ctx) {
  const auto* somas = static_cast<const qint64*>(sqlite3_aggregate_context(ctx, 0));
  if (somas == nullptr || somas[0] == 0) {
    sqlite3_result_null(ctx);
    return;
  }
  sqlite3_result_blob(ctx, somas + 1, static_cast<int>(sizeof(qint64) * static_cast<std::size_t>(somas[0])),
                      SQLITE_TRANSIENT);
}

void parteDasSomas(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const qint64 i = sqlite3_value_int64(argv[1]);
  const int bytes = sqlite3_value_bytes(argv[0]);
  const void* somas = sqlite3_value_blob(argv[0]);
  qint64 v = 0;
  if (somas != nullptr && i >= 0 && (i + 1) * static_cast<qint64>(sizeof(qint64)) <= bytes) {
    std::memcpy(&v, static_cast<const char*>(somas) + i * static_cast<qint64>(sizeof(qint64)), sizeof v);
  }
  sqlite3_result_int64(ctx, v);
}

// ORD_SOMAS_ATE_MARCA(key, mark, a, b, ...): the sums of a, b, ... in whole
// cents, as ORD_SOMAS_CENTAVOS gives them, over the rows whose key is at most
// the greatest key of a marked row (mark neither NULL nor 0), read back by
// ORD_PARTE; 0 each when no row is marked. A document's totals need sums up
// to its last item of a kind, which took a reading of the items of its own
// to find that item first. The rows may come in any order: each row's key
// and cents are kept until the end.
struct SomasAteMarca {
  int somas = 0;
  bool marcada = false;
  qint64 limite = 0;
  // Per row: the key, then its amounts in cents (0 for NULL).
  std::vector<qint64> linhas;
};

void somasAteMarcaPasso(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  auto** estado = static_cast<SomasAteMarca**>(sqlite3_aggregate_context(ctx, sizeof(SomasAteMarca*)));
  if (estado == nullptr) {
    sqlite3_result_error_nomem(ctx);
    return;
  }
  if (argc < 2) {
    sqlite3_result_error(ctx, "ORD_SOMAS_ATE_MARCA: a chave e a marca faltam", -1);
    return;
  }
  // A row without a key is under no mark, as a comparison with NULL is.
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return;
  try {
    if (*estado == nullptr) {
      *estado = new SomasAteMarca;
      (*estado)->somas = argc - 2;
    }
    SomasAteMarca& e = **estado;
    const qint64 chave = sqlite3_value_int64(argv[0]);
    if (sqlite3_value_type(argv[1]) != SQLITE_NULL && sqlite3_value_double(argv[1]) != 0 &&
        (!e.marcada || chave > e.limite)) {
      e.marcada = true;
      e.limite = chave;
    }
    e.linhas.push_back(chave);
    for (int i = 2; i < argc; ++i) e.linhas.push_back(emCentavos(argv[i]).value_or(0));
  } catch (const std::bad_alloc&) {
    sqlite3_result_error_nomem(ctx);
  }
}

void somasAteMarcaFim(sqlite3_context* ctx) {
  auto** estado = static_cast<SomasAteMarca**>(sqlite3_aggregate_context(ctx, 0));
  if (estado == nullptr || *estado == nullptr) {
    sqlite3_result_null(ctx);
    return;
  }
  const std::unique_ptr<SomasAteMarca> e(std::exchange(*estado, nullptr));
  const std::size_t n = static_cast<std::size_t>(e->somas);
  QVarLengthArray<qint64, 8> somas(static_cast<qsizetype>(n), 0);
  if (e->marcada) {
    for (std::size_t i = 0; i + n < e->linhas.size(); i += n + 1) {
      if (e->linhas[i] > e->limite) continue;
      for (std::size_t k = 0; k < n; ++k) somas[static_cast<qsizetype>(k)] += e->linhas[i + 1 + k];
    }
  }
  sqlite3_result_blob(ctx, somas.constData(), static_cast<int>(sizeof(qint64) * n), SQLITE_TRANSIENT);
}

// ORD_SOMAS_POR_CHAVE(key, amount): over the rows with a key, the sum of the
// amount in whole cents for each key (NULLs passed over, 0 for a key with
// nothing summed), as a JSON object from each key to its sum, which
// json_each reads. A document's totals that depend on a register row of each
// item (its CFOP) then read that register once per key, not once per item.
void somasPorChavePasso(sqlite3_context* ctx, int, sqlite3_value** argv) {
  auto** somas = static_cast<std::map<qint64, qint64>**>(sqlite3_aggregate_context(ctx, sizeof(void*)));
  if (somas == nullptr) {
    sqlite3_result_error_nomem(ctx);
    return;
  }
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return;
  try {
    if (*somas == nullptr) *somas = new std::map<qint64, qint64>;
    (**somas)[sqlite3_value_int64(argv[0])] += emCentavos(argv[1]).value_or(0);
  } catch (const std::bad_alloc&) {
    sqlite3_result_error_nomem(ctx);
  }
}

void somasPorChaveFim(sqlite3_context* ctx) {
  auto** estado = static_cast<std::map<qint64, qint64>**>(sqlite3_aggregate_context(ctx, 0));
  const std::unique_ptr<std::map<qint64, qint64>> somas(estado ? std::exchange(*estado, nullptr) : nullptr);
  std::string json = "{";
  if (somas) {
    for (const auto& [chave, soma] : *somas) {
      if (json.size() > 1) json += ',';
      json += '"' + std::to_string(chave) + "\":" + std::to_string(soma);
    }
  }
  json += '}';
  sqlite3_result_text(ctx, json.data(), static_cast<int>(json.size()), SQLITE_TRANSIENT);
}

// Whether the binder writes the value as text: everything but NULL, the
// integers (booleans among them), the reals and the bytes.
bool ehTexto(int tipo) {
  switch (tipo) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QByteArray: return false;
    default: return true;
  }
}

// s as UTF-8, as QString::toUtf8() writes it, at the end of destino, less
// its NUL characters: PostgreSQL ends a text at the first one, and both
// engines keep the same text.
void anexarUtf8(QStringView s, std::string& destino) {
  const std::size_t antes = destino.size();
  destino.reserve(antes + static_cast<std::size_t>(s.size()));
  for (const QChar ch : s) {
    const char16_t u = ch.unicode();
    if (u < 0x80) {
      if (u != 0) destino.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
      destino.push_back(static_cast<char>(0xC0 | (u >> 6)));
      destino.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else if (QChar::isSurrogate(u)) {
      // Pairs and strays: Qt's own conversion, whose rule for a stray one is the one kept.
      destino.resize(antes);
      QByteArray u8 = s.toUtf8();
      u8.removeIf([](char c) { return c == 0; });
      destino.append(u8.constData(), static_cast<std::size_t>(u8.size()));
      return;
    } else {
      destino.push_back(static_cast<char>(0xE0 | (u >> 12)));
      destino.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
      destino.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
  }
}

void anexarDigitos(int valor, int casas, std::string& destino) {
  char d[4];
  for (int k = casas - 1; k >= 0; --k) {
    d[k] = static_cast<char>('0' + valor % 10);
    valor /= 10;
  }
  destino.append(d, static_cast<std::size_t>(casas));
}

// "yyyy-MM-dd" of a date of the years 1 to 9999; false for another year.
bool anexarDataIso(const QDate& d, std::string& destino) {
  int ano = 0, mes = 0, dia = 0;
  d.getDate(&ano, &mes, &dia);
  if (ano < 1 || ano > 9999) return false;
  anexarDigitos(ano, 4, destino);
  destino.push_back('-');
  anexarDigitos(mes, 2, destino);
  destino.push_back('-');
  anexarDigitos(dia, 2, destino);
  return true;
}

// "HH:mm:ss" of a valid time (the fraction of a second left out).
void anexarHora(const QTime& t, std::string& destino) {
  anexarDigitos(t.hour(), 2, destino);
  destino.push_back(':');
  anexarDigitos(t.minute(), 2, destino);
  destino.push_back(':');
  anexarDigitos(t.second(), 2, destino);
}

// The text a value that is not NULL is bound as, as Banco::paraBanco makes
// it for this engine (dates, times and date-times as texts of their own
// form) and as Qt writes everything else; false where that text is null (a
// date of a year past 9999), which is bound as NULL.
bool anexarTexto(const QVariant& v, std::string& destino) {
  const auto porQt = [&](const QString& t) {
    if (t.isNull()) return false;
    anexarUtf8(t, destino);
    return true;
  };
  switch (v.typeId()) {
    case QMetaType::QString: anexarUtf8(*static_cast<const QString*>(v.constData()), destino); return true;
    case QMetaType::QDate: {
      const auto* d = static_cast<const QDate*>(v.constData());
      return anexarDataIso(*d, destino) || porQt(d->toString(Qt::ISODate));
    }
    case QMetaType::QTime: anexarHora(*static_cast<const QTime*>(v.constData()), destino); return true;
    case QMetaType::QDateTime: {
      const auto* dh = static_cast<const QDateTime*>(v.constData());
      const std::size_t antes = destino.size();
      if (anexarDataIso(dh->date(), destino)) {
        destino.push_back(' ');
        anexarHora(dh->time(), destino);
        return true;
      }
      destino.resize(antes);
      return porQt(dh->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    default: anexarUtf8(v.toString(), destino); return true;
  }
}

// The statement cache's hash of a text: its length, its first and last 24
// characters and 32 more spread over the rest. Texts that differ elsewhere
// only share a bucket, where the whole text is compared anyway; hashing
// every character of a long statement on each run cost as much as the rest
// of the lookup.
struct HashComando {
  std::size_t operator()(const QString& s) const noexcept {
    const qsizetype n = s.size();
    const char16_t* p = reinterpret_cast<const char16_t*>(s.utf16());
    quint64 h = 14695981039346656037ULL ^ static_cast<quint64>(n);
    const auto mistura = [&](qsizetype i) {
      h ^= p[i];
      h *= 1099511628211ULL;
    };
    constexpr qsizetype kPontas = 24, kMeio = 32;
    if (n <= 2 * kPontas + kMeio) {
      for (qsizetype i = 0; i < n; ++i) mistura(i);
      return static_cast<std::size_t>(h);
    }
    for (qsizetype i = 0; i < kPontas; ++i) mistura(i);
    const qsizetype passo = (n - 2 * kPontas) / kMeio;
    for (qsizetype k = 0; k < kMeio; ++k) mistura(kPontas + k * passo);
    for (qsizetype i = n - kPontas; i < n; ++i) mistura(i);
    return static_cast<std::size_t>(h);
  }
};

class ConexaoSqlite;

// A statement kept prepared on the connection, with the names of its
// columns made once (again after the engine prepared it anew, which a
// change of the schema makes it do).
struct Preparado {
  sqlite3_stmt* st = nullptr;
  bool emUso = false;
  quint64 uso = 0;
  std::shared_ptr<const NomesColunas> nomes;
  int preparos = -1;  // the engine's count of new preparations when nomes was made
  // The UTF-8 of the texts last bound, which the statement reads in place
  // (bound without a copy of the engine's own): rewritten only when the
  // statement is bound again, and gone only with the statement.
  std::string textos;
};

// A prepared statement lent to one use: reset and given back to the cache
// (or finalised, when it was not kept) as soon as the use ends.
class Comando {
 public:
  Comando() = default;
  // A statement kept in the cache, lent.
  Comando(sqlite3_stmt* st, Preparado* guardado) : st_(st), guardado_(guardado) {}
  // A statement of this use only, finalised when the use ends.
  explicit Comando(sqlite3_stmt* st) : st_(st), proprio_(std::make_unique<Preparado>()) {
    proprio_->st = st;
    guardado_ = proprio_.get();
  }
  Comando(Comando&& o) noexcept
      : st_(std::exchange(o.st_, nullptr)),
        guardado_(std::exchange(o.guardado_, nullptr)),
        proprio_(std::move(o.proprio_)) {}
  Comando& operator=(Comando&& o) noexcept {
    if (this != &o) {
      devolver();
      st_ = std::exchange(o.st_, nullptr);
      guardado_ = std::exchange(o.guardado_, nullptr);
      proprio_ = std::move(o.proprio_);
    }
    return *this;
  }
  ~Comando() { devolver(); }
  sqlite3_stmt* st() const { return st_; }
  Preparado* guardado() const { return guardado_; }
  void devolver() {
    if (!st_) return;
    sqlite3_reset(st_);
    if (proprio_) sqlite3_finalize(st_);  // before the texts it may point into
    else guardado_->emUso = false;
    st_ = nullptr;
    guardado_ = nullptr;
    proprio_.reset();
  }

 private:
  sqlite3_stmt* st_ = nullptr;
  Preparado* guardado_ = nullptr;  // the cache's entry, or proprio_
  std::unique_ptr<Preparado> proprio_;  // the entry of a statement of this use only
};

class LeitorSqlite final : public Leitor {
 public:
  LeitorSqlite(sqlite3* s, Comando c) : s_(s), c_(std::move(c)), st_(c_.st()) {
    n_ = st_ ? sqlite3_column_count(st_) : 0;
    Preparado* g = c_.guardado();
    const int preparos = st_ ? sqlite3_stmt_status(st_, SQLITE_STMTSTATUS_REPREPARE, 0) : 0;
    if (g && g->nomes && g->preparos == preparos) {
      nomes_ = g->nomes;
      return;
    }
    QStringList nomes;
    nomes.reserve(n_);
    for (int i = 0; i < n_; ++i) nomes.append(QString::fromUtf8(sqlite3_column_name(st_, i)));
    nomes_ = std::make_shared<const NomesColunas>(std::move(nomes));
    if (g) {
      g->nomes = nomes_;
      g->preparos = preparos;
    }
  }

  bool proxima() override {
    if (!c_.st()) return false;
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
      const int codigo = sqlite3_extended_errcode(s_);
      const QString texto = QString::fromUtf8(sqlite3_errmsg(s_));
      c_.devolver();
      throw erroSqlite(s_, codigo, texto);
    }
    // Given back at once: no read lock is held by a cursor left open.
    c_.devolver();
    return false;
  }
  int colunas() const override { return n_; }
  QString nome(int i) const override { return nomes_->lista().value(i); }
  std::shared_ptr<const NomesColunas> nomes() const override { return nomes_; }
  bool nulo(int i) const override {
    sqlite3_value* v = campo(i);
    return v && sqlite3_value_type(v) == SQLITE_NULL;
  }

  QVariant valor(int i) const override {
    sqlite3_value* v = campo(i);
    if (!v) return {};  // outside the row
    switch (sqlite3_value_type(v)) {
      case SQLITE_INTEGER: return QVariant(static_cast<qint64>(sqlite3_value_int64(v)));
      case SQLITE_FLOAT: return QVariant(sqlite3_value_double(v));
      case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
      case SQLITE_BLOB: {
        const auto* b = static_cast<const char*>(sqlite3_value_blob(v));
        return QVariant(QByteArray(b, sqlite3_value_bytes(v)));
      }
      default: return QVariant(textoCru(v));
    }
  }
  QString texto(int i) const override {
    sqlite3_value* v = campo(i);
    if (!v) return {};
    switch (sqlite3_value_type(v)) {
      case SQLITE_TEXT: return textoCru(v);
      case SQLITE_INTEGER: return QString::number(sqlite3_value_int64(v));
      case SQLITE_NULL: return {};
      default: return valor(i).toString();
    }
  }
  void anexarUtf8(int i, QByteArray& destino) const override {
    sqlite3_value* v = campo(i);
    if (v && sqlite3_value_type(v) == SQLITE_TEXT) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
      destino.append(t, sqlite3_value_bytes(v));
      return;
    }
    destino += texto(i).toUtf8();
  }
  qint64 inteiro(int i) const override {
    sqlite3_value* v = campo(i);
    if (!v) return 0;
    switch (sqlite3_value_type(v)) {
      case SQLITE_INTEGER: return sqlite3_value_int64(v);
      case SQLITE_NULL: return 0;
      default: return valor(i).toLongLong();
    }
  }
  bool logico(int i) const override {
    sqlite3_value* v = campo(i);
    if (!v) return false;
    switch (sqlite3_value_type(v)) {
      case SQLITE_INTEGER: return sqlite3_value_int64(v) != 0;
      case SQLITE_NULL: return false;
      default: return Leitor::logico(i);
    }
  }
  double numero(int i) const override {
    sqlite3_value* v = campo(i);
    if (!v) return 0.0;
    switch (sqlite3_value_type(v)) {
      case SQLITE_FLOAT:
      case SQLITE_INTEGER: return sqlite3_value_double(v);
      case SQLITE_NULL: return 0.0;
      default: return valor(i).toDouble();
    }
  }
  Cursor::Bruto bruto(int i) const override {
    Cursor::Bruto b;
    if (sqlite3_value* v = campo(i)) lerBruto(v, b);
    return b;
  }
  void brutos(Cursor::Bruto* destino) const override {
    if (!c_.st()) {
      for (int i = 0; i < n_; ++i) destino[i] = {};
      return;
    }
    for (int i = 0; i < n_; ++i) {
      destino[i] = {};
      lerBruto(sqlite3_column_value(st_, i), destino[i]);
    }
  }
  // The row's texts copied as they are, into one buffer (CelulasCruas).
  Linha linha(std::shared_ptr<const NomesColunas> nomes) const override {
    if (!c_.st()) return Leitor::linha(std::move(nomes));
    auto cruas = std::make_shared<CelulasCruas>();
    cruas->celulas.resize(static_cast<std::size_t>(n_));
    QVarLengthArray<const char*, 256> textos(n_);
    qsizetype bytes = 0;
    for (int i = 0; i < n_; ++i) {
      sqlite3_value* v = sqlite3_column_value(st_, i);
      CelulasCruas::Celula& c = cruas->celulas[static_cast<std::size_t>(i)];
      switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
          c.tipo = CelulasCruas::Tipo::Inteiro;
          c.inteiro = sqlite3_value_int64(v);
          break;
        case SQLITE_FLOAT:
          c.tipo = CelulasCruas::Tipo::Real;
          c.real = sqlite3_value_double(v);
          break;
        case SQLITE_NULL: break;
        case SQLITE_TEXT:
          c.tipo = CelulasCruas::Tipo::Texto;
          textos[i] = reinterpret_cast<const char*>(sqlite3_value_text(v));
          c.tamanho = sqlite3_value_bytes(v);
          c.inicio = bytes;
          bytes += c.tamanho;
          break;
        default:
          c.tipo = CelulasCruas::Tipo::Valor;
          c.inicio = static_cast<qsizetype>(cruas->valores.size());
          cruas->valores.push_back(valor(i));
          break;
      }
    }
    cruas->textos.resize(bytes);
    char* destino = cruas->textos.data();
    for (int i = 0; i < n_; ++i) {
      const CelulasCruas::Celula& c = cruas->celulas[static_cast<std::size_t>(i)];
      if (c.tipo != CelulasCruas::Tipo::Texto || c.tamanho == 0) continue;
      std::memcpy(destino + c.inicio, textos[i], static_cast<std::size_t>(c.tamanho));
    }
    return Linha(std::move(nomes), std::move(cruas));
  }
  bool dataIso(int i, QDate& d) const override {
    sqlite3_value* v = campo(i);
    if (!v || sqlite3_value_type(v) != SQLITE_TEXT) return false;
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return lerDataIso(t, sqlite3_value_bytes(v), d);
  }

 private:
  static void lerBruto(sqlite3_value* v, Cursor::Bruto& b) {
    switch (sqlite3_value_type(v)) {
      case SQLITE_INTEGER:
        b.tipo = Cursor::Bruto::Tipo::Inteiro;
        b.inteiro = sqlite3_value_int64(v);
        break;
      case SQLITE_FLOAT:
        b.tipo = Cursor::Bruto::Tipo::Real;
        b.real = sqlite3_value_double(v);
        break;
      case SQLITE_NULL: b.tipo = Cursor::Bruto::Tipo::Nulo; break;
      case SQLITE_TEXT:
        b.tipo = Cursor::Bruto::Tipo::Texto;
        b.texto = reinterpret_cast<const char*>(sqlite3_value_text(v));
        b.tamanho = sqlite3_value_bytes(v);
        break;
      default: break;
    }
  }
  // The column's value in the current row, or null outside it. Read through
  // the value itself: one call into the engine per column, where its column
  // functions take the connection's lock on every call. A connection is used
  // by one thread only, which is what makes this reading safe.
  sqlite3_value* campo(int i) const {
    if (!c_.st() || i < 0 || i >= n_) return nullptr;
    return sqlite3_column_value(st_, i);
  }
  static QString textoCru(sqlite3_value* v) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QString::fromUtf8(t, sqlite3_value_bytes(v));
  }

  sqlite3* s_;
  Comando c_;
  sqlite3_stmt* st_;
  int n_ = 0;
  std::shared_ptr<const NomesColunas> nomes_;
};

class ConexaoSqlite final : public Conexao {
 public:
  explicit ConexaoSqlite(sqlite3* s) : s_(s) {}
  ~ConexaoSqlite() override {
    // Qt closes the handle after this; an unfinalised statement would keep it open.
    for (auto& [texto, e] : cache_) sqlite3_finalize(e.st);
    // The engine gathers no statistics by itself: without them a filtered
    // list may take the wrong index. Closing, it measures the tables this
    // connection's queries would have chosen better for (a bounded sample
    // each), without waiting: a database another session is writing keeps
    // its statistics until a later close.
    sqlite3_busy_timeout(s_, 0);
    sqlite3_exec(s_, "PRAGMA analysis_limit = 1000; PRAGMA optimize", nullptr, nullptr, nullptr);
  }
  ConexaoSqlite(const ConexaoSqlite&) = delete;
  ConexaoSqlite& operator=(const ConexaoSqlite&) = delete;

  std::unique_ptr<Leitor> consultar(const QString& sql, const Params& p) override {
    return std::make_unique<LeitorSqlite>(s_, preparar(sql, p));
  }

  QString avisoSomenteLeitura() override {
    if (sqlite3_db_readonly(s_, "main") != 1) return {};
    return QStringLiteral("O arquivo do banco de dados (\"%1\") pode ser lido, mas não gravado por este usuário: "
                          "nada do que for feito poderá ser salvo. %2 e abra o programa de novo.")
        .arg(arquivoDoBanco(s_), kDePermissao);
  }

  int executar(const QString& sql, const Params& p) override {
    Comando c = preparar(sql, p);
    return passo(c.st());
  }

  void executarLote(const QString& sql, const std::vector<Params>& lotes) override {
    if (lotes.empty()) return;
    Comando c = preparar(sql, lotes.front());
    for (std::size_t i = 0; i < lotes.size(); ++i) {
      if (!c.st()) return;
      if (i > 0) {
        sqlite3_reset(c.st());
        ligar(c, lotes[i]);
      }
      passo(c.st());
    }
  }

 private:
  Comando preparar(const QString& sql, const Params& p) {
    Comando c = emprestar(sql);
    if (c.st()) ligar(c, p);
    return c;
  }

  Comando emprestar(const QString& sql) {
    const auto achado = cache_.find(sql);
    if (achado != cache_.end() && !achado->second.emUso) {
      Preparado& e = achado->second;
      e.emUso = true;
      e.uso = ++relogio_;
      return {e.st, &e};
    }
    const QByteArray u = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    const char* resto = nullptr;
    if (sqlite3_prepare_v3(s_, u.constData(), static_cast<int>(u.size()), SQLITE_PREPARE_PERSISTENT, &st, &resto) !=
        SQLITE_OK) {
      falha(s_);
    }
    if (resto && !QByteArrayView(resto).trimmed().isEmpty()) {
      sqlite3_finalize(st);
      throw ErroBanco(textoFalha(QStringLiteral("um comando por vez: o texto tem mais de um."), QString()));
    }
    if (!st) return {};  // only blanks or comments: nothing to run
    // The same text already in use (a query read inside the reading of
    // itself) gets a statement of its own.
    if (achado != cache_.end()) return Comando(st);
    if (cache_.size() >= kPreparados) descartarMaisAntigo();
    Preparado& e = cache_[sql];
    e.st = st;
    e.emUso = true;
    e.uso = ++relogio_;
    return {e.st, &e};
  }

  void descartarMaisAntigo() {
    auto velho = cache_.end();
    for (auto it = cache_.begin(); it != cache_.end(); ++it) {
      if (!it->second.emUso && (velho == cache_.end() || it->second.uso < velho->second.uso)) velho = it;
    }
    if (velho == cache_.end()) return;
    sqlite3_finalize(velho->second.st);
    cache_.erase(velho);
  }

  // Binds the values as the data layer hands them, converted here as
  // Banco::paraBanco converts them for PostgreSQL: NULL by Qt's rule
  // (nuloParaBanco), booleans and integers as integers, doubles as reals,
  // dates as ISO text, times as "HH:mm:ss" (to the second), date-times as
  // "yyyy-MM-dd HH:mm:ss", bytes as a blob, anything else as its text. The
  // texts are written as UTF-8 into the statement's own buffer first and
  // then bound in place, which the engine reads without a copy of its own.
  void ligar(const Comando& c, const Params& p) {
    sqlite3_stmt* st = c.st();
    const int esperados = sqlite3_bind_parameter_count(st);
    if (p.isEmpty()) {
      // Unbound markers read as NULL, as they did through the Qt driver when
      // no value was given; a kept statement would otherwise still hold the
      // values of its last use.
      if (esperados > 0) sqlite3_clear_bindings(st);
      return;
    }
    if (esperados != p.size()) {
      throw ErroBanco(textoFalha(
          QStringLiteral("o comando espera %1 valores e recebeu %2.").arg(esperados).arg(p.size()), QString()));
    }
    // Each value's text as a place in the buffer (tamanho -1: not a text),
    // all written before any is bound, so the buffer no longer moves. The
    // values of another form are bound in the same pass: a row of a hundred
    // columns binds a hundred values.
    struct Trecho {
      qsizetype inicio = 0;
      qsizetype tamanho = -1;
    };
    std::string& textos = c.guardado()->textos;
    textos.clear();
    QVarLengthArray<Trecho, 32> trechos(p.size());
    bool algumTexto = false;
    for (qsizetype i = 0; i < p.size(); ++i) {
      const QVariant& v = p[i];
      const int n = static_cast<int>(i + 1);
      const auto texto = [&](auto&& anexar) {
        const auto inicio = static_cast<qsizetype>(textos.size());
        if (!anexar()) return sqlite3_bind_null(st, n);  // a date Qt writes as no text: NULL, as paraBanco makes it
        trechos[i] = {inicio, static_cast<qsizetype>(textos.size()) - inicio};
        algumTexto = true;
        return SQLITE_OK;
      };
      int rc = SQLITE_OK;
      if (nuloParaBanco(v)) {
        rc = sqlite3_bind_null(st, n);
      } else {
        switch (v.typeId()) {
          case QMetaType::LongLong:
            rc = sqlite3_bind_int64(st, n, *static_cast<const qlonglong*>(v.constData()));
            break;
          case QMetaType::Int: rc = sqlite3_bind_int64(st, n, *static_cast<const int*>(v.constData())); break;
          case QMetaType::Double: rc = sqlite3_bind_double(st, n, *static_cast<const double*>(v.constData())); break;
          case QMetaType::Float:
            rc = sqlite3_bind_double(st, n, static_cast<double>(*static_cast<const float*>(v.constData())));
            break;
          case QMetaType::QString:
            rc = texto([&] {
              anexarUtf8(*static_cast<const QString*>(v.constData()), textos);
              return true;
            });
            break;
          case QMetaType::QByteArray: {
            const auto* b = static_cast<const QByteArray*>(v.constData());
            rc = sqlite3_bind_blob64(st, n, b->constData(), static_cast<sqlite3_uint64>(b->size()), SQLITE_TRANSIENT);
            break;
          }
          default:
            if (ehTexto(v.typeId())) rc = texto([&] { return anexarTexto(v, textos); });
            else rc = sqlite3_bind_int64(st, n, v.toLongLong());  // booleans and the other integers
        }
      }
      if (rc != SQLITE_OK) falha(s_);
    }
    if (!algumTexto) return;
    for (qsizetype i = 0; i < p.size(); ++i) {
      if (trechos[i].tamanho < 0) continue;
      if (sqlite3_bind_text64(st, static_cast<int>(i + 1), textos.data() + trechos[i].inicio,
                              static_cast<sqlite3_uint64>(trechos[i].tamanho), SQLITE_STATIC, SQLITE_UTF8) != SQLITE_OK) {
        falha(s_);
      }
    }
  }

  // Runs a statement to its end; answers the rows it changed.
  int passo(sqlite3_stmt* st) {
    if (!st) return 0;
    int rc = 0;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) falha(s_);
    return sqlite3_stmt_readonly(st) ? 0 : sqlite3_changes(s_);
  }

  sqlite3* s_;
  std::unordered_map<QString, Preparado, HashComando> cache_;
  quint64 relogio_ = 0;
};

void comando(sqlite3* s, const char* sql) {
  if (sqlite3_exec(s, sql, nullptr, nullptr, nullptr) != SQLITE_OK) falha(s);
}

}  // namespace

void configurarSqlite() {
  // Left on, SQLite counts every allocation under a mutex of the whole
  // process for statistics nothing here reads: some 7 % of reading the
  // schema as the program starts, and a share of every statement after.
  static std::once_flag uma;
  std::call_once(uma, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

std::unique_ptr<Conexao> sqlite(QSqlDatabase& db, const ConfigBanco& cfg) {
  sqlite3* s = manipulador(db);
  if (s == nullptr) throw ErroBanco(QStringLiteral("Erro no banco de dados: conexão SQLite sem acesso ao motor."));
  sqlite3_create_function(s, "ORD_NORM", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &ordNorm, nullptr, nullptr);
  static int ano = 1;
  sqlite3_create_function(s, "ORD_ANO", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, &ano, &parteData, nullptr, nullptr);
  sqlite3_create_function(s, "ORD_MES", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &parteData, nullptr, nullptr);
  sqlite3_create_function(s, "ORD_CENTAVOS", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &centavos, nullptr,
                          nullptr);
  sqlite3_create_function(s, "ORD_SOMAS_CENTAVOS", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr,
                          &somasCentavosPasso, &somasCentavosFim);
  sqlite3_create_function(s, "ORD_SOMAS", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr, &somasInteirasPasso,
                          &somasCentavosFim);
  sqlite3_create_function(s, "ORD_SOMAS_ATE_MARCA", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr,
                          &somasAteMarcaPasso, &somasAteMarcaFim);
  sqlite3_create_function(s, "ORD_SOMAS_POR_CHAVE", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr,
                          &somasPorChavePasso, &somasPorChaveFim);
  sqlite3_create_function(s, "ORD_PARTE", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &parteDasSomas, nullptr,
                          nullptr);
  sqlite3_create_function(s, "ORD_DIAS", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &diasEntre, nullptr, nullptr);
  sqlite3_busy_timeout(s, cfg.timeoutSegundos * 1000);
  sqlite3_extended_result_codes(s, 1);
  comando(s, "PRAGMA foreign_keys = ON");
  comando(s, "PRAGMA journal_mode = WAL");
  comando(s, "PRAGMA synchronous = FULL");
  // A save point inside a transaction keeps the pages it changes in a
  // statement journal; in memory, not in a new temporary file each time.
  comando(s, "PRAGMA temp_store = MEMORY");
  comando(s, pragmasMemoria(kCacheKiB, kMapaBytes).constData());
  return std::make_unique<ConexaoSqlite>(s);
}

}  // namespace ord::motor

namespace ord {

namespace {
thread_local int leiturasLongas = 0;  // scopes open (each thread reads on its own connection)
thread_local int semTempoLimite = 0;  // the same, of the lifted time-out
}  // namespace

SemTempoLimite::SemTempoLimite(Banco& b) {
  if (b.motor() != Motor::PostgreSQL) return;
  if (semTempoLimite == 0) {
    // The session's time-out is for a command that hangs (a lock waited on).
    // Read and lifted in one round trip: the value before is read by the
    // materialized row, before the outer row that lifts it is formed.
    tempoLimite_ = b.escalar(QStringLiteral("WITH antes AS MATERIALIZED (SELECT current_setting('statement_timeout') AS t) "
                                            "SELECT t, set_config('statement_timeout', '0', false) FROM antes"))
                       .toString();
    pg_ = &b;
  }
  ++semTempoLimite;
  conta_ = true;
}

SemTempoLimite::~SemTempoLimite() {
  if (conta_) --semTempoLimite;
  if (pg_ == nullptr) return;
  // A connection lost meanwhile is opened again with its own time-out.
  try {
    if (conexaoAberta() && &CONEXAO_BANCO() == pg_) {
      pg_->executar(QStringLiteral("SELECT set_config('statement_timeout', ?, false)"), {tempoLimite_});
    }
  } catch (const ErroBanco& falha) {
    // A destructor cannot hand the failure on: the session keeps the read's
    // unlimited time-out until it is opened again, and the log says why.
    qWarning("Tempo limite da sessão não restaurado: %s", qUtf8Printable(falha.texto()));
  }
}

// A report's query passes every page of its table, indexes and joined rows;
// on the connection's own sizes those pages stay in the process's resident
// memory (mapped, until the map goes; read, in a page cache of up to 64 MiB):
// reading 183,000 titles peaked 92 MiB above what the process held, 28 MiB
// of it the rows kept. Read unmapped through a cache of 2 MiB, the pages stay
// in the system's file cache only, not in the process's.
// Only between transactions, where no page of the map is held; the
// connection's own sizes come back when the last scope ends.
LeituraLonga::LeituraLonga(Banco& b) {
  if (leiturasLongas > 0) {
    ++leiturasLongas;
    return;
  }
  if (b.motor() == Motor::PostgreSQL) {
    // A million rows read and kept take longer than the session's time-out
    // whatever the server. A failure here reaches the caller before the scope counts.
    semTempo_.emplace(b);
    ++leiturasLongas;
    return;
  }
  ++leiturasLongas;
  if (b.motor() != Motor::SQLite) return;
  sqlite3* s = motor::manipulador(b.qt());
  if (s == nullptr || !sqlite3_get_autocommit(s)) return;
  if (sqlite3_exec(s, motor::pragmasMemoria(motor::kCacheLeituraLongaKiB, 0).constData(), nullptr, nullptr, nullptr) !=
      SQLITE_OK) {
    return;
  }
  sqlite_ = s;
  // With temporary storage in memory SQLite sorts an ORDER BY wholly in the
  // heap (183,000 titles: 32 MiB beside the 28 MiB of rows kept). On files it
  // sorts in runs the size of the page cache and merges them from the
  // system's file cache, read rather than mapped. Changing the storage drops
  // the connection's temporary tables: a connection holding one keeps its own.
  if (!motor::temporariasVazias(s)) return;
  if (sqlite3_exec(s, "PRAGMA temp_store = FILE", nullptr, nullptr, nullptr) == SQLITE_OK) {
    ordenaEmArquivo_ = true;
    // The runs are read back through a map of the temporary file unless told
    // not to; mapped, each page of them read counts in the process's memory.
    sqlite3_test_control(SQLITE_TESTCTRL_SORTER_MMAP, s, 0);
  }
}

LeituraLonga::~LeituraLonga() {
  --leiturasLongas;
  if (semTempo_) return;
  // A connection opened again meanwhile has its own sizes already.
  if (sqlite_ == nullptr || !conexaoAberta() || motor::manipulador(CONEXAO_BANCO().qt()) != sqlite_) return;
  sqlite3_exec(sqlite_, motor::pragmasMemoria(motor::kCacheKiB, motor::kMapaBytes).constData(), nullptr, nullptr,
               nullptr);
  if (ordenaEmArquivo_) {
    // The engine's own default for the runs' map.
    sqlite3_test_control(SQLITE_TESTCTRL_SORTER_MMAP, sqlite_, 0x7FFFFFFF);
    sqlite3_exec(sqlite_, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
  }
}

}  // namespace ord
