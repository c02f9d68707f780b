// The shared server through libpq, on the connection Qt's driver opened: a
// statement with parameters is one round trip (parse, bind and execute sent
// together), where Qt's driver makes three (PREPARE, EXECUTE, DEALLOCATE);
// a bulk load is one prepared statement and its rows sent in a pipeline;
// a statement that needs no answer of its own (a transaction's BEGIN, a lock)
// waits to go in one pipeline with the next statement that carries values.
#include <libpq-fe.h>

#include <QDateTime>
#include <QHash>
#include <QSqlDriver>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <cmath>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "platform/banco_motor.h"

namespace ord::motor {

namespace {

// Type codes of the built-in types (pg_type.oid), fixed by the server.
enum : Oid {
  kBool = 16,
  kBytea = 17,
  kInt8 = 20,
  kInt2 = 21,
  kInt4 = 23,
  kRegproc = 24,
  kOid = 26,
  kXid = 28,
  kCid = 29,
  kFloat4 = 700,
  kFloat8 = 701,
  kDate = 1082,
  kTime = 1083,
  kTimestamp = 1114,
  kTimestamptz = 1184,
  kTimetz = 1266,
  kNumeric = 1700,
};

// Rows sent before the server's answers are read, in a bulk load: the answers
// to them fit in the socket's buffer, so neither side waits on the other.
constexpr int kLotePipeline = 500;

struct LiberaResultado {
  void operator()(PGresult* r) const { PQclear(r); }
};
using Resultado = std::unique_ptr<PGresult, LiberaResultado>;

ErroBanco::Tipo tipoPg(const QByteArray& estado, bool conexaoRuim) {
  if (estado == "23505") return ErroBanco::Tipo::Unico;
  if (estado == "40001" || estado == "40P01" || estado == "55P03" || estado == "57014") return ErroBanco::Tipo::Ocupado;
  // Class 08 (connection exception); 57P01-57P03: the server is shutting
  // down or restarting, or terminated this session.
  if (estado.startsWith("08") || estado == "57P01" || estado == "57P02" || estado == "57P03") {
    return ErroBanco::Tipo::ConexaoPerdida;
  }
  if (conexaoRuim) return ErroBanco::Tipo::ConexaoPerdida;
  return ErroBanco::Tipo::Outro;
}

// The failure a result (or its absence) reports, its kind read from the
// server's code and from the connection's state.
ErroBanco erroDe(PGconn* c, const PGresult* r) {
  QString texto = r ? QString::fromUtf8(PQresultErrorMessage(r)).trimmed() : QString();
  if (texto.isEmpty()) texto = QString::fromUtf8(PQerrorMessage(c)).trimmed();
  const QByteArray estado = r ? QByteArray(PQresultErrorField(r, PG_DIAG_SQLSTATE)) : QByteArray();
  // The session's time-out for a command that hangs, told in the user's
  // words (the server's stay in the log); a cancel the user asked for keeps
  // the server's text, which its reader knows.
  if (estado == "57014" && texto.contains(QLatin1String("statement timeout"))) {
    qWarning("PostgreSQL (%s): %s", estado.constData(), qPrintable(texto));
    return ErroBanco(QStringLiteral("O banco de dados não respondeu dentro do tempo limite (o servidor estava "
                                    "ocupado, ou um registro estava preso por outra estação), e a ação não foi "
                                    "feita: nada dela ficou gravado. Tente de novo em instantes."),
                     ErroBanco::Tipo::Ocupado);
  }
  return ErroBanco(textoFalha(texto, QString::fromLatin1(estado)), tipoPg(estado, PQstatus(c) == CONNECTION_BAD));
}

QMetaType tipoQt(Oid t) {
  switch (t) {
    case kBool: return QMetaType::fromType<bool>();
    case kInt8: return QMetaType::fromType<qlonglong>();
    case kInt2:
    case kInt4:
    case kOid:
    case kRegproc:
    case kXid:
    case kCid: return QMetaType::fromType<int>();
    case kNumeric:
    case kFloat4:
    case kFloat8: return QMetaType::fromType<double>();
    case kDate: return QMetaType::fromType<QDate>();
    case kTime:
    case kTimetz: return QMetaType::fromType<QTime>();
    case kTimestamp:
    case kTimestamptz: return QMetaType::fromType<QDateTime>();
    case kBytea: return QMetaType::fromType<QByteArray>();
    default: return QMetaType::fromType<QString>();
  }
}

// A bytea in the server's hex output ("\\x" and two digits a byte) decoded in
// one pass straight into the array handed back: a stored document is tens of
// megabytes, and libpq's own unescaping walks it a character at a time into
// a buffer of its own that would then be copied. False for any other form
// (the older escape output), which libpq then reads.
bool hexParaBytes(const char* v, int n, QByteArray& saida) {
  if (n < 2 || v[0] != '\\' || v[1] != 'x' || n % 2 != 0) return false;
  static const auto tabela = [] {
    std::array<signed char, 256> t{};
    t.fill(-1);
    for (int i = 0; i < 10; ++i) t['0' + i] = static_cast<signed char>(i);
    for (int i = 0; i < 6; ++i) {
      t['a' + i] = static_cast<signed char>(10 + i);
      t['A' + i] = static_cast<signed char>(10 + i);
    }
    return t;
  }();
  const qsizetype tam = (n - 2) / 2;
  QByteArray a(tam, Qt::Uninitialized);
  const auto* p = reinterpret_cast<const unsigned char*>(v) + 2;
  auto* d = reinterpret_cast<unsigned char*>(a.data());
  int erro = 0;
  for (qsizetype k = 0; k < tam; ++k) {
    const int alto = tabela[p[2 * k]];
    const int baixo = tabela[p[2 * k + 1]];
    erro |= alto | baixo;  // a non-digit reads as -1, which sets the sign bit
    d[k] = static_cast<unsigned char>((alto << 4) | baixo);
  }
  if (erro < 0) return false;
  saida = std::move(a);
  return true;
}

// The column names of a statement kept prepared on the session, as the
// server sent them and as the rows read them.
struct NomesGuardados {
  QByteArrayList brutos;
  std::shared_ptr<const NomesColunas> nomes;
};

class LeitorPg : public Leitor {
 public:
  explicit LeitorPg(Resultado r) : r_(std::move(r)) {
    if (!r_) return;
    linhas_ = PQntuples(r_.get());
    n_ = PQnfields(r_.get());
    tipos_.reserve(static_cast<std::size_t>(n_));
    for (int i = 0; i < n_; ++i) tipos_.push_back(PQftype(r_.get(), i));
  }

  bool proxima() final {
    while (atual_ + 1 >= linhas_) {
      Resultado r = r_ ? seguinte() : Resultado();
      if (!r) {
        atual_ = linhas_;
        r_.reset();
        return false;
      }
      r_ = std::move(r);
      linhas_ = PQntuples(r_.get());
      atual_ = -1;
    }
    ++atual_;
    return true;
  }
  int colunas() const override { return n_; }
  QString nome(int i) const override {
    return r_ && i >= 0 && i < n_ ? QString::fromUtf8(PQfname(r_.get(), i)) : QString();
  }
  std::shared_ptr<const NomesColunas> nomes() const override { return nomes_ ? nomes_ : Leitor::nomes(); }
  // The names a statement kept prepared gave on an earlier run, when this
  // result's columns are still the same ones (a change of the schema may
  // change them); otherwise made from the result and kept for the next run.
  void nomesDoPreparado(NomesGuardados& g) {
    if (!r_) return;
    bool iguais = g.nomes && g.brutos.size() == n_;
    for (int i = 0; iguais && i < n_; ++i) iguais = g.brutos[i] == PQfname(r_.get(), i);
    if (!iguais) {
      g.brutos.clear();
      for (int i = 0; i < n_; ++i) g.brutos.append(QByteArray(PQfname(r_.get(), i)));
      g.nomes = Leitor::nomes();
    }
    nomes_ = g.nomes;
  }
  bool nulo(int i) const override { return !valida(i) || PQgetisnull(r_.get(), atual_, i); }

  QVariant valor(int i) const override {
    if (!valida(i)) return {};
    const Oid t = tipos_[static_cast<std::size_t>(i)];
    if (PQgetisnull(r_.get(), atual_, i)) return QVariant(tipoQt(t));
    const char* v = PQgetvalue(r_.get(), atual_, i);
    const int n = PQgetlength(r_.get(), atual_, i);
    switch (t) {
      case kBool: return QVariant(v[0] == 't');
      case kInt8: return QVariant(static_cast<qlonglong>(inteiroDe<qlonglong>(v, n)));
      case kInt2:
      case kInt4:
      case kOid:
      case kRegproc:
      case kXid:
      case kCid: return QVariant(inteiroDe<int>(v, n));
      case kNumeric:
      case kFloat4:
      case kFloat8: return QVariant(real(v, n));
      case kDate: return QVariant(QDate::fromString(QString::fromLatin1(v, n), Qt::ISODate));
      case kTime:
      case kTimetz: return QVariant(QTime::fromString(QString::fromLatin1(v, n).left(12), Qt::ISODateWithMs));
      case kTimestamp:
      case kTimestamptz: return QVariant(QDateTime::fromString(QString::fromLatin1(v, n), Qt::ISODateWithMs));
      case kBytea: {
        QByteArray a;
        if (hexParaBytes(v, n, a)) return QVariant(a);
        size_t tam = 0;
        unsigned char* b = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &tam);
        a = QByteArray(reinterpret_cast<const char*>(b), static_cast<qsizetype>(tam));
        PQfreemem(b);
        return QVariant(a);
      }
      default: return QVariant(QString::fromUtf8(v, n));
    }
  }
  QString texto(int i) const override {
    if (nulo(i)) return {};
    switch (tipos_[static_cast<std::size_t>(i)]) {
      case kInt8:
      case kInt2:
      case kInt4:
      // A time reads as the server wrote it ("12:54:42", to the second as it
      // is kept), as the SQLite side gives it, not with a ".000" a list cuts.
      case kTime: return QString::fromLatin1(PQgetvalue(r_.get(), atual_, i), PQgetlength(r_.get(), atual_, i));
      default:
        if (tipoQt(tipos_[static_cast<std::size_t>(i)]) == QMetaType::fromType<QString>()) {
          return QString::fromUtf8(PQgetvalue(r_.get(), atual_, i), PQgetlength(r_.get(), atual_, i));
        }
        return valor(i).toString();
    }
  }
  void anexarUtf8(int i, QByteArray& destino) const override {
    if (nulo(i)) return;
    const auto t = tipos_[static_cast<std::size_t>(i)];
    if (t == kInt8 || t == kInt2 || t == kInt4 || tipoQt(t) == QMetaType::fromType<QString>()) {
      destino.append(PQgetvalue(r_.get(), atual_, i), PQgetlength(r_.get(), atual_, i));
      return;
    }
    destino += texto(i).toUtf8();
  }
  qint64 inteiro(int i) const override {
    if (nulo(i)) return 0;
    switch (tipos_[static_cast<std::size_t>(i)]) {
      case kInt8:
      case kInt2:
      case kInt4: return inteiroDe<qint64>(PQgetvalue(r_.get(), atual_, i), PQgetlength(r_.get(), atual_, i));
      default: return valor(i).toLongLong();
    }
  }
  bool logico(int i) const override {
    if (nulo(i)) return false;
    switch (tipos_[static_cast<std::size_t>(i)]) {
      case kBool: return PQgetvalue(r_.get(), atual_, i)[0] == 't';
      case kInt8:
      case kInt2:
      case kInt4: return inteiroDe<qint64>(PQgetvalue(r_.get(), atual_, i), PQgetlength(r_.get(), atual_, i)) != 0;
      default: return Leitor::logico(i);
    }
  }
  double numero(int i) const override {
    if (nulo(i)) return 0.0;
    switch (tipos_[static_cast<std::size_t>(i)]) {
      case kInt8:
      case kInt2:
      case kInt4:
      case kNumeric:
      case kFloat4:
      case kFloat8: return real(PQgetvalue(r_.get(), atual_, i), PQgetlength(r_.get(), atual_, i));
      default: return valor(i).toDouble();
    }
  }
  Cursor::Bruto bruto(int i) const override {
    Cursor::Bruto b;
    if (!valida(i)) return b;
    if (PQgetisnull(r_.get(), atual_, i)) {
      b.tipo = Cursor::Bruto::Tipo::Nulo;
      return b;
    }
    const char* v = PQgetvalue(r_.get(), atual_, i);
    const int n = PQgetlength(r_.get(), atual_, i);
    const auto t = tipos_[static_cast<std::size_t>(i)];
    switch (t) {
      case kInt8:
      case kInt2:
      case kInt4: {
        const auto [fim, ec] = std::from_chars(v, v + n, b.inteiro);
        if (ec == std::errc() && fim == v + n) b.tipo = Cursor::Bruto::Tipo::Inteiro;
        break;
      }
      case kNumeric:
      case kFloat4:
      case kFloat8:
        b.tipo = Cursor::Bruto::Tipo::Real;
        b.real = real(v, n);
        break;
      default:
        if (tipoQt(t) == QMetaType::fromType<QString>()) {
          b.tipo = Cursor::Bruto::Tipo::Texto;
          b.texto = v;
          b.tamanho = n;
        }
    }
    return b;
  }
  // A wide row (an invoice's header with the names it shows) kept with its
  // texts copied as the server sent them, into one buffer (CelulasCruas), and
  // its whole numbers of eight bytes and reals read in place: a few
  // allocations, not one value made for each of its cells. A cell of another
  // form, and a Null of a type other than text, is kept as valor gives it, so
  // each cell reads as it did. A narrow row, a few values, is cheaper made
  // as values.
  Linha linha(std::shared_ptr<const NomesColunas> nomes) const override {
    constexpr int kLarga = 16;
    if (n_ < kLarga || !valida(0)) return Leitor::linha(std::move(nomes));
    PGresult* r = r_.get();
    auto cruas = std::make_shared<CelulasCruas>();
    cruas->celulas.resize(static_cast<std::size_t>(n_));
    qsizetype bytes = 0;
    for (int i = 0; i < n_; ++i) {
      CelulasCruas::Celula& c = cruas->celulas[static_cast<std::size_t>(i)];
      const Oid t = tipos_[static_cast<std::size_t>(i)];
      const bool texto = tipoQt(t) == QMetaType::fromType<QString>();
      if (PQgetisnull(r, atual_, i)) {
        if (texto) continue;  // Nulo: a Null text, as valor gives it
      } else if (texto) {
        c.tipo = CelulasCruas::Tipo::Texto;
        c.tamanho = PQgetlength(r, atual_, i);
        c.inicio = bytes;
        bytes += c.tamanho;
        continue;
      } else if (t == kInt8) {
        c.tipo = CelulasCruas::Tipo::Inteiro;
        c.inteiro = inteiroDe<qlonglong>(PQgetvalue(r, atual_, i), PQgetlength(r, atual_, i));
        continue;
      } else if (t == kNumeric || t == kFloat4 || t == kFloat8) {
        c.tipo = CelulasCruas::Tipo::Real;
        c.real = real(PQgetvalue(r, atual_, i), PQgetlength(r, atual_, i));
        continue;
      }
      c.tipo = CelulasCruas::Tipo::Valor;
      c.inicio = static_cast<qsizetype>(cruas->valores.size());
      cruas->valores.push_back(valor(i));
    }
    cruas->textos.resize(bytes);
    char* destino = cruas->textos.data();
    for (int i = 0; i < n_; ++i) {
      const CelulasCruas::Celula& c = cruas->celulas[static_cast<std::size_t>(i)];
      if (c.tipo != CelulasCruas::Tipo::Texto || c.tamanho == 0) continue;
      std::memcpy(destino + c.inicio, PQgetvalue(r, atual_, i), static_cast<std::size_t>(c.tamanho));
    }
    return Linha(std::move(nomes), std::move(cruas));
  }
  bool dataIso(int i, QDate& d) const override {
    if (nulo(i)) return false;
    const auto t = tipos_[static_cast<std::size_t>(i)];
    if (t != kDate && tipoQt(t) != QMetaType::fromType<QString>()) return false;
    return lerDataIso(PQgetvalue(r_.get(), atual_, i), PQgetlength(r_.get(), atual_, i), d);
  }

 protected:
  // The next portion of rows once the current one is read; null when there
  // is none (a whole result has none).
  virtual Resultado seguinte() { return {}; }

 private:
  bool valida(int i) const { return r_ && atual_ >= 0 && atual_ < linhas_ && i >= 0 && i < n_; }
  // An integer as the server writes it (digits, a minus sign before them),
  // read without a locale; anything else (spaces, a plus sign, a number too
  // large) as Qt reads it, 0 where Qt reads none.
  template <class T>
  static T inteiroDe(const char* v, int n) {
    T r = 0;
    const auto [fim, ec] = std::from_chars(v, v + n, r);
    if (ec == std::errc() && fim == v + n) return r;
    if constexpr (sizeof(T) == sizeof(int)) return QByteArrayView(v, n).toInt();
    else return QByteArrayView(v, n).toLongLong();
  }
  static double real(const char* v, int n) {
    // The server writes numbers in the C form: read without a locale or a
    // copy (its "NaN", "Infinity" and "-Infinity" among them).
    double r = 0.0;
    const auto [fim, ec] = std::from_chars(v, v + n, r);
    if (ec == std::errc() && fim == v + n) return r;
    const QByteArrayView t(v, n);
    if (t == "NaN") return std::nan("");
    if (t == "Infinity") return HUGE_VAL;
    if (t == "-Infinity") return -HUGE_VAL;
    return t.toDouble();
  }

  Resultado r_;
  int linhas_ = 0;
  int n_ = 0;
  int atual_ = -1;
  std::vector<Oid> tipos_;
  std::shared_ptr<const NomesColunas> nomes_;
};

// Rows of a long list per FETCH: a portion of a list's rows is well under a
// megabyte, and its round trip is small beside reading a thousand rows.
constexpr int kLinhasPorPorcao = 1000;

// A reader whose rows the session is still to send: a portion asked for
// ahead, or a list read as the server sends it.
class Pendente {
 public:
  // Takes what the session has still to send for this reader off it, and
  // keeps it for the reader.
  virtual void receber() = 0;

 protected:
  ~Pendente() = default;
};
// The reader whose rows the session has still to send (none: null). A
// session answers one statement at a time, in order: those rows are taken
// off it before anything else is sent.
using Antecipada = std::shared_ptr<Pendente*>;

// The rows of a cursor declared on the server, fetched a portion at a time.
// The next portion is asked for as soon as one arrives, so that the server
// reads it while the caller goes through the one it holds. The cursor is
// closed once its last portion is read, or when the reading stops before it.
class LeitorEmPartes final : public LeitorPg, public Pendente {
 public:
  LeitorEmPartes(PGconn* c, std::shared_ptr<const bool> viva, Antecipada antecipada, QByteArray nome,
                 Resultado primeira, bool aberto, Conexao::FalhaLeitura falha)
      : LeitorPg(std::move(primeira)),
        c_(c),
        viva_(std::move(viva)),
        antecipada_(std::move(antecipada)),
        nome_(std::move(nome)),
        aberto_(aberto),
        falha_(std::move(falha)) {
    if (aberto_) pedirSeguinte();
  }
  ~LeitorEmPartes() override {
    if (pedida_) {
      if (*viva_) receber();
      else *antecipada_ = nullptr;
    }
    if (aberto_) abandonar();
  }
  LeitorEmPartes(const LeitorEmPartes&) = delete;
  LeitorEmPartes& operator=(const LeitorEmPartes&) = delete;

  static QByteArray busca(const QByteArray& nome) {
    return "FETCH " + QByteArray::number(kLinhasPorPorcao) + " FROM " + nome;
  }

  // Before anything is sent on the session: the portion asked for ahead, if
  // any, is taken off it and kept for its reader, failed or not. A failed
  // one is the reader's to report when read on; what is sent meanwhile
  // meets the failed transaction as the server answers it, and a ROLLBACK
  // still goes through.
  static void antesDeEnviar(const Antecipada& antecipada) {
    if (Pendente* l = *antecipada) l->receber();
  }

 protected:
  Resultado seguinte() override {
    if (!aberto_) return {};
    if (!*viva_) {
      // The session it was declared in was replaced after a lost connection.
      aberto_ = false;
      throw ErroBanco(textoFalha(QStringLiteral("a sessão em que a consulta foi aberta não existe mais"), QString()),
                      ErroBanco::Tipo::ConexaoPerdida);
    }
    if (pedida_) receber();
    Resultado r;
    if (guardada_) {
      r = std::move(guardada_);
    } else {
      antesDeEnviar(antecipada_);
      r = Resultado(PQexec(c_, busca(nome_).constData()));
    }
    if (!r || PQresultStatus(r.get()) != PGRES_TUPLES_OK) {
      aberto_ = false;
      throw falha_(erroDe(c_, r.get()));
    }
    if (PQntuples(r.get()) < kLinhasPorPorcao) {
      aberto_ = false;
      antesDeEnviar(antecipada_);
      const Resultado f(PQexec(c_, ("CLOSE " + nome_).constData()));
      if (!f || PQresultStatus(f.get()) != PGRES_COMMAND_OK) throw falha_(erroDe(c_, f.get()));
    } else {
      pedirSeguinte();
    }
    if (PQntuples(r.get()) == 0) return {};
    return r;
  }

 private:
  // The next portion asked for without waiting for it. When it cannot be
  // sent, it is asked for when it is needed, and fails there as it would.
  void pedirSeguinte() {
    antesDeEnviar(antecipada_);
    if (PQsendQuery(c_, busca(nome_).constData()) == 1) {
      pedida_ = true;
      *antecipada_ = this;
    }
  }

  // The answer to the portion asked for ahead (null when the connection broke
  // on the way), taken off the session up to its end.
  void receber() override {
    *antecipada_ = nullptr;
    pedida_ = false;
    guardada_ = Resultado(PQgetResult(c_));
    while (PGresult* resto = PQgetResult(c_)) PQclear(resto);
  }

  // The reading stopped before the last row. Nothing to close once the
  // transaction has ended or failed; and a cursor that a rolled-back save
  // point took with it is not there to close: closing it would fail the
  // transaction the caller goes on with, so it is looked for first.
  void abandonar() noexcept {
    aberto_ = false;
    if (!*viva_) return;
    antesDeEnviar(antecipada_);
    if (PQstatus(c_) != CONNECTION_OK || PQtransactionStatus(c_) != PQTRANS_INTRANS) return;
    const char* v[] = {nome_.constData()};
    const Resultado r(PQexecParams(c_, "SELECT 1 FROM pg_cursors WHERE name = $1", 1, nullptr, v, nullptr, nullptr, 0));
    if (r && PQresultStatus(r.get()) == PGRES_TUPLES_OK && PQntuples(r.get()) == 1) {
      const Resultado f(PQexec(c_, ("CLOSE " + nome_).constData()));
    }
  }

  PGconn* c_;
  std::shared_ptr<const bool> viva_;
  Antecipada antecipada_;
  QByteArray nome_;
  bool aberto_;
  Conexao::FalhaLeitura falha_;
  bool pedida_ = false;  // the next portion asked for, its answer not yet taken
  Resultado guardada_;   // that answer, taken off the session before its turn
};

// The rows of one statement as the server sends them, a row at a time
// (libpq's single-row mode): one round trip, and the statement planned and
// run as a whole (parallel workers included, which a cursor never has); the
// reading holds a row, not the result. The session is the reader's until
// the last row: anything sent before then first takes the rows still to
// come off it and keeps them for the reader (the reading then holds them),
// and a reading given up half-way reads the rest and drops it.
class LeitorCorrido final : public LeitorPg, public Pendente {
 public:
  LeitorCorrido(PGconn* c, std::shared_ptr<const bool> viva, Antecipada antecipada, Resultado primeira,
                Conexao::FalhaLeitura falha)
      : LeitorPg(std::move(primeira)),
        c_(c),
        viva_(std::move(viva)),
        antecipada_(std::move(antecipada)),
        falha_(std::move(falha)) {
    *antecipada_ = this;
  }
  ~LeitorCorrido() override {
    if (*antecipada_ == this) *antecipada_ = nullptr;
    if (naSessao_ && *viva_) {
      while (PGresult* r = PQgetResult(c_)) PQclear(r);
    }
  }
  LeitorCorrido(const LeitorCorrido&) = delete;
  LeitorCorrido& operator=(const LeitorCorrido&) = delete;

  void receber() override {
    *antecipada_ = nullptr;
    naSessao_ = false;
    while (PGresult* r = PQgetResult(c_)) guardados_.emplace_back(r);
    guardados_.emplace_back();  // the end (or, with no answer before it, a broken connection)
  }

 protected:
  Resultado seguinte() override {
    Resultado r;
    if (!guardados_.empty()) {
      r = std::move(guardados_.front());
      guardados_.pop_front();
    } else if (!naSessao_) {
      return {};
    } else if (!*viva_) {
      // The session it was sent on was replaced after a lost connection.
      naSessao_ = false;
      *antecipada_ = nullptr;
      throw ErroBanco(textoFalha(QStringLiteral("a sessão em que a consulta foi aberta não existe mais"), QString()),
                      ErroBanco::Tipo::ConexaoPerdida);
    } else {
      r = Resultado(PQgetResult(c_));
    }
    const ExecStatusType s = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    if (s == PGRES_SINGLE_TUPLE) return r;
    // The last answer: the rows' end, or a failure.
    encerrar();
    if (s == PGRES_TUPLES_OK) return {};
    throw falha_(erroDe(c_, r.get()));
  }

 private:
  // The statement's answers read up to their end: the session is free.
  void encerrar() {
    if (naSessao_) {
      *antecipada_ = nullptr;
      naSessao_ = false;
      while (PGresult* resto = PQgetResult(c_)) PQclear(resto);
    }
    guardados_.clear();
  }

  PGconn* c_;
  std::shared_ptr<const bool> viva_;
  Antecipada antecipada_;
  Conexao::FalhaLeitura falha_;
  bool naSessao_ = true;              // rows still to come on the session
  std::deque<Resultado> guardados_;  // rows taken off the session before their turn
};

// The parameters of one execution as libpq takes them: texts, in the
// server's input format for each type; NULL as a null pointer. With
// `bytesCrus`, a byte array goes as its own bytes, typed bytea: no hex text
// twice its size made here and decoded again by the server (a value bound
// as bytea reads in a text column as the same hex text as before).
class Valores {
 public:
  explicit Valores(const Params& p, bool bytesCrus = false) {
    const auto n = static_cast<std::size_t>(p.size());
    ponteiros_.resize(n);
    tamanhos_.resize(n);
    // Each value's text at its place in one buffer, ended by a NUL as libpq
    // reads a text value (one allocation a statement, not one a value); the
    // pointers are set once every text is written and the buffer stays put.
    std::vector<qsizetype> inicios(n, -1);
    textos_.reserve(static_cast<qsizetype>(n) * 12);
    for (std::size_t i = 0; i < n; ++i) {
      const QVariant& v = p[static_cast<qsizetype>(i)];
      if (nuloParaBanco(v)) continue;
      if (bytesCrus && v.typeId() == QMetaType::QByteArray) {
        if (formatos_.empty()) {
          formatos_.resize(n, 0);
          tiposOid_.resize(n, 0);
          partilhados_.reserve(n);
        }
        formatos_[i] = 1;
        tiposOid_[i] = kBytea;
        partilhados_.push_back(v.toByteArray());  // shared, not copied
        ponteiros_[i] = partilhados_.back().constData();
        tamanhos_[i] = static_cast<int>(partilhados_.back().size());
        continue;
      }
      inicios[i] = textos_.size();
      anexarTexto(v, textos_);
      tamanhos_[i] = static_cast<int>(textos_.size() - inicios[i]);
      textos_.append('\0');
    }
    for (std::size_t i = 0; i < n; ++i) {
      if (inicios[i] >= 0) ponteiros_[i] = textos_.constData() + inicios[i];
    }
  }
  Valores(const Valores&) = delete;
  Valores& operator=(const Valores&) = delete;
  int quantos() const { return static_cast<int>(ponteiros_.size()); }
  const char* const* valores() const { return ponteiros_.data(); }
  const int* tamanhos() const { return tamanhos_.data(); }
  // Null when every value goes as text (libpq's default for both).
  const int* formatos() const { return formatos_.empty() ? nullptr : formatos_.data(); }
  const Oid* tipos() const { return tiposOid_.empty() ? nullptr : tiposOid_.data(); }

 private:
  template <class T>
  static void anexarNumero(T valor, QByteArray& destino) {
    char t[24];
    const auto [fim, ec] = std::to_chars(t, t + sizeof t, valor);
    destino.append(t, fim - t);
  }
  // "yyyy-MM-dd" of a date of the years 1 to 9999, as Qt::ISODate writes it;
  // false for another year.
  static bool anexarDataIso(const QDate& d, QByteArray& destino) {
    int ano = 0, mes = 0, dia = 0;
    d.getDate(&ano, &mes, &dia);
    if (ano < 1 || ano > 9999) return false;
    const char t[10] = {static_cast<char>('0' + ano / 1000), static_cast<char>('0' + ano / 100 % 10),
                        static_cast<char>('0' + ano / 10 % 10), static_cast<char>('0' + ano % 10), '-',
                        static_cast<char>('0' + mes / 10), static_cast<char>('0' + mes % 10), '-',
                        static_cast<char>('0' + dia / 10), static_cast<char>('0' + dia % 10)};
    destino.append(t, sizeof t);
    return true;
  }
  // The text a value goes as: integers and dates written here, the rest as
  // Qt writes them.
  static void anexarTexto(const QVariant& v, QByteArray& destino) {
    switch (v.typeId()) {
      case QMetaType::Bool: destino.append(v.toBool() ? '1' : '0'); return;
      case QMetaType::ULongLong: anexarNumero(v.toULongLong(), destino); return;
      case QMetaType::LongLong: anexarNumero(*static_cast<const qlonglong*>(v.constData()), destino); return;
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::Long:
      case QMetaType::ULong:
      case QMetaType::Short:
      case QMetaType::UShort:
      case QMetaType::Char:
      case QMetaType::UChar: anexarNumero(v.toLongLong(), destino); return;
      case QMetaType::Double:
      case QMetaType::Float: {
        const double d = v.toDouble();
        if (std::isnan(d)) destino.append("NaN");
        else if (std::isinf(d)) destino.append(d > 0 ? "Infinity" : "-Infinity");
        else destino.append(QByteArray::number(d, 'g', QLocale::FloatingPointShortest));
        return;
      }
      case QMetaType::QDate: {
        const auto* d = static_cast<const QDate*>(v.constData());
        if (!anexarDataIso(*d, destino)) destino.append(d->toString(Qt::ISODate).toLatin1());
        return;
      }
      case QMetaType::QTime: destino.append(v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1()); return;
      case QMetaType::QDateTime: destino.append(v.toDateTime().toString(Qt::ISODateWithMs).toLatin1()); return;
      case QMetaType::QByteArray: destino.append("\\x" + v.toByteArray().toHex()); return;
      case QMetaType::QString: anexarUtf8(*static_cast<const QString*>(v.constData()), destino); return;
      default: anexarUtf8(v.toString(), destino); return;
    }
  }
  // A text as UTF-8, less its NUL characters: the server would end the text
  // at the first one, and the SQLite side drops them the same way.
  static void anexarUtf8(const QString& t, QByteArray& destino) {
    const qsizetype antes = destino.size();
    destino.append(t.toUtf8());
    if (destino.indexOf('\0', antes) < 0) return;
    destino.truncate(std::remove(destino.begin() + antes, destino.end(), '\0') - destino.begin());
  }

  QByteArray textos_;
  std::vector<QByteArray> partilhados_;  // bytes bound as they are
  std::vector<const char*> ponteiros_;
  std::vector<int> tamanhos_;
  std::vector<int> formatos_;
  std::vector<Oid> tiposOid_;
};

// Our statements mark parameters with '?'; the server numbers them ($1, $2...).
// A '?' inside a quoted text or name, or in a comment, is left as it is.
QByteArray numerarMarcas(const QString& sql) {
  const QByteArray u = sql.toUtf8();
  QByteArray out;
  out.reserve(u.size() + 16);
  int n = 0;
  for (qsizetype i = 0; i < u.size(); ++i) {
    const char c = u[i];
    if (c == '\'' || c == '"') {
      const qsizetype fim = u.indexOf(c, i + 1);
      const qsizetype ate = fim < 0 ? u.size() - 1 : fim;
      out.append(u.constData() + i, ate - i + 1);
      i = ate;  // a doubled quote inside reads as two texts side by side: same result
    } else if (c == '-' && i + 1 < u.size() && u[i + 1] == '-') {
      const qsizetype fim = u.indexOf('\n', i);
      const qsizetype ate = fim < 0 ? u.size() - 1 : fim;
      out.append(u.constData() + i, ate - i + 1);
      i = ate;
    } else if (c == '/' && i + 1 < u.size() && u[i + 1] == '*') {
      const qsizetype fim = u.indexOf("*/", i + 2);
      const qsizetype ate = fim < 0 ? u.size() - 1 : fim + 1;
      out.append(u.constData() + i, ate - i + 1);
      i = ate;
    } else if (c == '?') {
      out += '$';
      out += QByteArray::number(++n);
    } else {
      out += c;
    }
  }
  return out;
}

class ConexaoPg final : public Conexao {
 public:
  explicit ConexaoPg(PGconn* c) : c_(c) {}
  ~ConexaoPg() override { *viva_ = false; }
  ConexaoPg(const ConexaoPg&) = delete;
  ConexaoPg& operator=(const ConexaoPg&) = delete;

  std::unique_ptr<Leitor> consultarEmPartes(const QString& sql, const Params& p, FalhaLeitura falha) override {
    LeitorEmPartes::antesDeEnviar(antecipada_);
    enviarAdiados();
    // Outside a transaction the cursor would have to be kept WITH HOLD,
    // which the server fills whole before the first row: nothing saved.
    if (PQtransactionStatus(c_) != PQTRANS_INTRANS) return consultar(sql, p);
    const QByteArray nome = "ord_c" + QByteArray::number(++cursores_);
    rodarMarcado("DECLARE " + nome + " NO SCROLL CURSOR FOR " + marcado(sql), p);
    Resultado primeira = conferir(Resultado(PQexec(c_, LeitorEmPartes::busca(nome).constData())));
    const bool aberto = PQntuples(primeira.get()) == kLinhasPorPorcao;
    if (!aberto) conferir(Resultado(PQexec(c_, ("CLOSE " + nome).constData())));
    return std::make_unique<LeitorEmPartes>(c_, viva_, antecipada_, nome, std::move(primeira), aberto,
                                            std::move(falha));
  }

  std::unique_ptr<Leitor> consultarCorrida(const QString& sql, const Params& p, FalhaLeitura falha) override {
    LeitorEmPartes::antesDeEnviar(antecipada_);
    enviarAdiados();
    const QByteArray texto = marcado(sql);
    const Valores v(p, true);
    if (PQsendQueryParams(c_, texto.constData(), v.quantos(), v.tipos(), v.valores(), v.tamanhos(), v.formatos(),
                          0) != 1) {
      falhaConexao();
    }
    PQsetSingleRowMode(c_);  // when refused, the whole result comes as one answer, read the same way
    Resultado primeira(PQgetResult(c_));
    const ExecStatusType s = primeira ? PQresultStatus(primeira.get()) : PGRES_FATAL_ERROR;
    if (s == PGRES_SINGLE_TUPLE) {
      return std::make_unique<LeitorCorrido>(c_, viva_, antecipada_, std::move(primeira), std::move(falha));
    }
    // No row, or a failure: the statement has answered whole.
    while (PGresult* resto = PQgetResult(c_)) PQclear(resto);
    return std::make_unique<LeitorPg>(conferir(std::move(primeira)));
  }

  std::unique_ptr<Leitor> consultar(const QString& sql, const Params& p) override {
    return std::make_unique<LeitorPg>(rodar(sql, p));
  }

  std::unique_ptr<Leitor> consultarPreparada(const QString& sql, const Params& p) override {
    const QByteArray nome = preparada(sql);
    const Valores v(p);
    std::unique_ptr<LeitorPg> l;
    if (!adiados_.empty()) {
      l = std::make_unique<LeitorPg>(emPipeline([&] {
        return PQsendQueryPrepared(c_, nome.constData(), v.quantos(), v.valores(), v.tamanhos(), nullptr, 0) == 1;
      }));
    } else {
      LeitorEmPartes::antesDeEnviar(antecipada_);
      l = std::make_unique<LeitorPg>(conferir(Resultado(
          PQexecPrepared(c_, nome.constData(), v.quantos(), v.valores(), v.tamanhos(), nullptr, 0))));
    }
    l->nomesDoPreparado(nomesPreparadas_[nome]);
    return l;
  }

  void adiar(const QString& sql, const Params& p, bool preparado) override {
    // Prepared now, by itself (once per connection): the pipeline then
    // carries only its values.
    if (preparado) adiados_.push_back({preparada(sql), p, true});
    else adiados_.push_back({marcado(sql), p, false});
  }

  int executar(const QString& sql, const Params& p) override {
    const Resultado r = rodar(sql, p);
    // The server answers a COMMIT of a transaction that a failed statement
    // has aborted with a ROLLBACK and no error: nothing of it was written,
    // which must not reach the caller as a confirmed action.
    if (qstrcmp(PQcmdStatus(r.get()), "ROLLBACK") == 0 &&
        sql.compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) == 0) {
      throw ErroBanco(QStringLiteral("Erro no banco de dados: a transação foi desfeita por uma falha anterior "
                                     "e nada dela foi gravado."));
    }
    return QByteArrayView(PQcmdTuples(r.get())).toInt();
  }

  void executarLote(const QString& sql, const std::vector<Params>& lotes) override {
    if (lotes.empty()) return;
    enviarAdiados();
    const QByteArray texto = marcado(sql);
    LeitorEmPartes::antesDeEnviar(antecipada_);
    conferir(Resultado(PQprepare(c_, "", texto.constData(), 0, nullptr)));
    if (PQenterPipelineMode(c_) != 1) falhaConexao();
    QString primeiraFalha;
    QByteArray estado;
    std::size_t i = 0;
    while (i < lotes.size()) {
      const std::size_t fim = std::min(lotes.size(), i + kLotePipeline);
      for (; i < fim; ++i) {
        const Valores v(lotes[i]);
        if (PQsendQueryPrepared(c_, "", v.quantos(), v.valores(), v.tamanhos(), nullptr, 0) != 1) {
          PQexitPipelineMode(c_);
          falhaConexao();
        }
      }
      if (PQpipelineSync(c_) != 1 || !lerAteSincronizar(primeiraFalha, estado)) {
        PQexitPipelineMode(c_);
        falhaConexao();
      }
      if (!primeiraFalha.isEmpty()) break;
    }
    PQexitPipelineMode(c_);
    if (!primeiraFalha.isEmpty()) {
      throw ErroBanco(textoFalha(primeiraFalha, QString::fromLatin1(estado)), tipoPg(estado, false));
    }
  }

 private:
  // Answers of a pipeline up to its sync point; keeps the first failure.
  // False when the connection broke on the way.
  bool lerAteSincronizar(QString& primeiraFalha, QByteArray& estado) {
    int vazios = 0;
    for (;;) {
      const Resultado r(PQgetResult(c_));
      if (!r) {
        // One empty answer ends each statement's answers; two in a row mean
        // nothing more will come.
        if (++vazios > 1 || PQstatus(c_) == CONNECTION_BAD) return false;
        continue;
      }
      vazios = 0;
      const ExecStatusType s = PQresultStatus(r.get());
      if (s == PGRES_PIPELINE_SYNC) return true;
      if (s == PGRES_FATAL_ERROR && primeiraFalha.isEmpty()) {
        primeiraFalha = QString::fromUtf8(PQresultErrorMessage(r.get()));
        estado = QByteArray(PQresultErrorField(r.get(), PG_DIAG_SQLSTATE));
      }
    }
  }

  // The name of the statement kept prepared on the session, prepared on its
  // first use. A statement prepared on the session outlives a rolled-back
  // transaction, so the name is kept only once the server has accepted it.
  QByteArray preparada(const QString& sql) {
    auto it = preparadas_.constFind(sql);
    if (it == preparadas_.constEnd()) {
      const QByteArray nome = "ord_p" + QByteArray::number(preparadas_.size() + 1);
      LeitorEmPartes::antesDeEnviar(antecipada_);
      conferir(Resultado(PQprepare(c_, nome.constData(), marcado(sql).constData(), 0, nullptr)));
      it = preparadas_.insert(sql, nome);
    }
    return *it;
  }

  QByteArray marcado(const QString& sql) {
    auto it = marcados_.constFind(sql);
    if (it != marcados_.constEnd()) return *it;
    if (marcados_.size() > 512) marcados_.clear();
    return *marcados_.insert(sql, numerarMarcas(sql));
  }

  Resultado rodar(const QString& sql, const Params& p) {
    if (p.isEmpty()) {
      // A text without values may hold several statements, which only the
      // simple protocol takes: what waits goes first, on its own.
      enviarAdiados();
      LeitorEmPartes::antesDeEnviar(antecipada_);
      return conferir(Resultado(PQexec(c_, sql.toUtf8().constData())));
    }
    return rodarMarcado(marcado(sql), p);
  }

  Resultado rodarMarcado(const QByteArray& texto, const Params& p) {
    const Valores v(p, true);
    if (!adiados_.empty()) {
      return emPipeline([&] {
        return PQsendQueryParams(c_, texto.constData(), v.quantos(), v.tipos(), v.valores(), v.tamanhos(),
                                 v.formatos(), 0) == 1;
      });
    }
    LeitorEmPartes::antesDeEnviar(antecipada_);
    return conferir(Resultado(
        PQexecParams(c_, texto.constData(), v.quantos(), v.tipos(), v.valores(), v.tamanhos(), v.formatos(), 0)));
  }

  // What waits, sent by itself (before a statement that cannot join it, or
  // before the session is used around this layer: what a reader has still
  // to come is taken off it first).
  void enviarAdiados() override {
    LeitorEmPartes::antesDeEnviar(antecipada_);
    if (!adiados_.empty()) emPipeline([] { return true; });
  }

  // The statements that wait and the one `enviarUltimo` queues, in one
  // pipeline and one sync: one round trip. The server runs them in order
  // and, inside the transaction a waiting BEGIN opens, skips the rest after
  // a failure, which is thrown; otherwise answers the last one's result.
  template <class F>
  Resultado emPipeline(F&& enviarUltimo) {
    LeitorEmPartes::antesDeEnviar(antecipada_);
    const std::vector<Adiado> fila = std::exchange(adiados_, {});
    if (PQenterPipelineMode(c_) != 1) falhaConexao();
    bool enviados = true;
    for (const Adiado& a : fila) {
      const Valores v(a.valores, !a.preparado);
      enviados = enviados && (a.preparado ? PQsendQueryPrepared(c_, a.texto.constData(), v.quantos(), v.valores(),
                                                                v.tamanhos(), nullptr, 0)
                                          : PQsendQueryParams(c_, a.texto.constData(), v.quantos(), v.tipos(),
                                                              v.valores(), v.tamanhos(), v.formatos(), 0)) == 1;
    }
    if (!enviados || !enviarUltimo() || PQpipelineSync(c_) != 1) {
      PQexitPipelineMode(c_);
      falhaConexao();
    }
    Resultado ultimo, falha;
    int vazios = 0;
    for (;;) {
      Resultado r(PQgetResult(c_));
      if (!r) {
        if (++vazios > 1 || PQstatus(c_) == CONNECTION_BAD) {
          PQexitPipelineMode(c_);
          falhaConexao();
        }
        continue;
      }
      vazios = 0;
      const ExecStatusType s = PQresultStatus(r.get());
      if (s == PGRES_PIPELINE_SYNC) break;
      if (s == PGRES_PIPELINE_ABORTED) continue;
      if (s == PGRES_FATAL_ERROR) {
        if (!falha) falha = std::move(r);
      } else {
        ultimo = std::move(r);
      }
    }
    PQexitPipelineMode(c_);
    if (falha) throw erroDe(c_, falha.get());
    return conferir(std::move(ultimo));
  }

  Resultado conferir(Resultado r) {
    const ExecStatusType s = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    if (s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK || s == PGRES_EMPTY_QUERY) return r;
    throw erroDe(c_, r.get());
  }

  [[noreturn]] void falhaConexao() {
    const QString texto = QString::fromUtf8(PQerrorMessage(c_)).trimmed();
    throw ErroBanco(textoFalha(texto, QString()),
                    PQstatus(c_) == CONNECTION_BAD ? ErroBanco::Tipo::ConexaoPerdida : ErroBanco::Tipo::Outro);
  }

  PGconn* c_;
  std::shared_ptr<bool> viva_ = std::make_shared<bool>(true);
  Antecipada antecipada_ = std::make_shared<Pendente*>(nullptr);
  qint64 cursores_ = 0;
  QHash<QString, QByteArray> marcados_;
  QHash<QString, QByteArray> preparadas_;  // statement text -> its name on the session
  QHash<QByteArray, NomesGuardados> nomesPreparadas_;  // a prepared statement's name -> its columns' names
  struct Adiado {
    QByteArray texto;  // with numbered marks, or the prepared statement's name
    Params valores;
    bool preparado;
  };
  std::vector<Adiado> adiados_;  // waiting for the next statement (adiar)
};

// libpq's connection keywords for a configuration, to the given database.
class Parametros {
 public:
  Parametros(const ConfigBanco& cfg, const QString& banco) {
    add("host", cfg.host);
    add("port", QString::number(cfg.porta));
    add("dbname", banco);
    add("user", cfg.usuario);
    if (!cfg.senha.isEmpty()) add("password", cfg.senha);
    add("connect_timeout", QString::number(cfg.timeoutSegundos));
    chaves_.push_back(nullptr);
    valores_.push_back(nullptr);
  }
  const char* const* chaves() const { return chaves_.data(); }
  const char* const* valores() const { return valores_.data(); }

 private:
  void add(const char* chave, const QString& valor) {
    textos_.push_back(std::make_unique<QByteArray>(valor.toUtf8()));
    chaves_.push_back(chave);
    valores_.push_back(textos_.back()->constData());
  }
  std::vector<std::unique_ptr<QByteArray>> textos_;
  std::vector<const char*> chaves_;
  std::vector<const char*> valores_;
};

struct FechaConexao {
  void operator()(PGconn* c) const { PQfinish(c); }
};
using ConexaoLibpq = std::unique_ptr<PGconn, FechaConexao>;

}  // namespace

std::unique_ptr<Conexao> postgres(QSqlDatabase& db, const ConfigBanco& cfg) {
  const QVariant h = db.driver()->handle();
  // Qt names the handle's type after libpq's struct (pg_conn*).
  if (!h.isValid() || (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0)) {
    throw ErroBanco(QStringLiteral("Erro no banco de dados: conexão PostgreSQL sem acesso ao motor."));
  }
  auto c = std::make_unique<ConexaoPg>(*static_cast<PGconn* const*>(h.data()));
  c->executar(QStringLiteral("SET statement_timeout = %1").arg(cfg.timeoutSegundos * 1000), {});
  c->executar(QStringLiteral("SET client_min_messages = warning"), {});
  // A declared cursor is planned as the same query run whole (the default
  // plans it for its first tenth, which can pick a slower plan for all of it).
  c->executar(QStringLiteral("SET cursor_tuple_fraction = 1"), {});
  return c;
}

ErroBanco falhaAoAbrirPostgres(const ConfigBanco& cfg, const QString& textoDriver) {
  const QString servidor = QStringLiteral("%1:%2").arg(cfg.host).arg(cfg.porta);
  QString frase;
  const Parametros alvo(cfg, cfg.nome);
  switch (PQpingParams(alvo.chaves(), alvo.valores(), 0)) {
    case PQPING_NO_RESPONSE:
      frase = QStringLiteral("O servidor do banco de dados %1 não responde: está desligado, o endereço ou a porta "
                             "estão errados na configuração (Servidor_SQL_Server / SERVIDOR_SQL) ou a rede não "
                             "chega até ele.")
                  .arg(servidor);
      break;
    case PQPING_REJECT:
      frase = QStringLiteral("O servidor do banco de dados %1 não está aceitando conexões agora (está iniciando ou "
                             "parando). Tente de novo em instantes.")
                  .arg(servidor);
      break;
    case PQPING_NO_ATTEMPT:
      frase = QStringLiteral("A configuração de conexão ao PostgreSQL é inválida.");
      break;
    case PQPING_OK: {
      // The server answers: the same user on the maintenance database tells a
      // missing database from a refused user or password.
      const QString manutencao = cfg.nome == QLatin1String("postgres") ? QStringLiteral("template1")
                                                                       : QStringLiteral("postgres");
      const Parametros outro(cfg, manutencao);
      const ConexaoLibpq sonda(PQconnectdbParams(outro.chaves(), outro.valores(), 0));
      if (PQstatus(sonda.get()) == CONNECTION_OK) {
        const QByteArray nome = cfg.nome.toUtf8();
        const char* v[] = {nome.constData()};
        const Resultado r(
            PQexecParams(sonda.get(), "SELECT 1 FROM pg_database WHERE datname = $1", 1, nullptr, v, nullptr, nullptr, 0));
        if (r && PQresultStatus(r.get()) == PGRES_TUPLES_OK && PQntuples(r.get()) == 0) {
          frase = QStringLiteral("O banco de dados \"%1\" não existe no servidor %2. Crie-o (veja o README) ou "
                                 "corrija o nome na configuração (Servidor_SQL_Server / Nome_Banco).")
                      .arg(cfg.nome, servidor);
        }
        break;
      }
      const ConexaoLibpq tentativa(PQconnectdbParams(alvo.chaves(), alvo.valores(), 0));
      if (PQstatus(tentativa.get()) != CONNECTION_OK &&
          (PQconnectionNeedsPassword(tentativa.get()) || PQconnectionUsedPassword(tentativa.get()))) {
        frase = QStringLiteral("O servidor do banco de dados %1 recusou o usuário \"%2\" ou a senha (Usuario_SQL / "
                               "Usuario e Senha na configuração).")
                    .arg(servidor, cfg.usuario);
      }
      break;
    }
  }
  if (frase.isEmpty()) {
    frase = QStringLiteral("Não foi possível abrir o banco de dados \"%1\" no servidor %2.").arg(cfg.nome, servidor);
  }
  QString detalhe = textoDriver.trimmed();
  if (detalhe.isEmpty()) detalhe = QStringLiteral("o driver não deu detalhes");
  return ErroBanco(frase + QStringLiteral("\n\nDetalhe: ") + detalhe, ErroBanco::Tipo::ConexaoPerdida);
}

}  // namespace ord::motor

// The module's entry points (resolved by name in banco_postgres_modulo.cpp):
// the connection is handed back through `saida`; a failure is thrown as
// ErroBanco, as the functions above throw it.
extern "C" Q_DECL_EXPORT void ordanix_pg_conexao(QSqlDatabase& db, const ord::ConfigBanco& cfg,
                                                 std::unique_ptr<ord::motor::Conexao>& saida) {
  saida = ord::motor::postgres(db, cfg);
}
extern "C" Q_DECL_EXPORT void ordanix_pg_falha_ao_abrir(const ord::ConfigBanco& cfg, const QString& textoDriver,
                                                        ord::ErroBanco*& saida) {
  saida = new ord::ErroBanco(ord::motor::falhaAoAbrirPostgres(cfg, textoDriver));
}
// A cancel request for the connection Qt's driver opened, made on the
// connection's thread, sent from another one, and freed
// (platform/conexao_propria.h).
extern "C" Q_DECL_EXPORT void* ordanix_pg_pedido_cancelamento(QSqlDatabase& db) {
  const QVariant h = db.driver()->handle();
  if (!h.isValid() || (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0)) return nullptr;
  return PQgetCancel(*static_cast<PGconn* const*>(h.data()));
}
extern "C" Q_DECL_EXPORT void ordanix_pg_cancelar(void* pedido) {
  char erro[256];
  if (PQcancel(static_cast<PGcancel*>(pedido), erro, sizeof erro) == 0) {
    qWarning("Pedido de cancelamento não enviado: %s", erro);
  }
}
extern "C" Q_DECL_EXPORT void ordanix_pg_liberar_pedido(void* pedido) { PQfreeCancel(static_cast<PGcancel*>(pedido)); }
