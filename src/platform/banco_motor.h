#pragma once
// The engine side of ord::Banco, for banco.cpp and the two engines only:
// statements go through each engine's own C interface (sqlite3, libpq) on
// the handle the Qt driver opened, so a value is read where the engine keeps
// it, with no record or QVariant made for a column nobody reads.
//
// Values read as Qt's drivers read them, so that a caller sees the same
// QVariant types as before: on SQLite by the value's storage class (integer
// as qint64, real as double, text, blob; NULL as a null QString); on
// PostgreSQL by the column's type (int8 as qint64, int2/int4 as int, real and
// numeric as double, date, time, timestamp, bytea, bool; everything else as
// text; NULL as a null value of that type).
#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

#include "platform/banco.h"

namespace ord::motor {

// The rows of one statement, forward only.
class Leitor {
 public:
  virtual ~Leitor() = default;
  virtual bool proxima() = 0;
  virtual int colunas() const = 0;
  virtual QString nome(int i) const = 0;
  // Every column's name, in order; an engine may hand the same names to
  // each run of a statement it keeps.
  virtual std::shared_ptr<const NomesColunas> nomes() const {
    QStringList r;
    const int n = colunas();
    r.reserve(n);
    for (int i = 0; i < n; ++i) r.append(nome(i));
    return std::make_shared<const NomesColunas>(std::move(r));
  }
  virtual bool nulo(int i) const = 0;
  virtual QVariant valor(int i) const = 0;
  virtual QString texto(int i) const = 0;
  // The text of texto(i) appended as UTF-8; the engines copy their own bytes
  // without going through a QString.
  virtual void anexarUtf8(int i, QByteArray& destino) const { destino += texto(i).toUtf8(); }
  virtual qint64 inteiro(int i) const = 0;
  virtual double numero(int i) const = 0;
  // True when not NULL and not 0, as Cursor::logico reads valor(i); the
  // engines read an integer or a boolean straight from their own bytes.
  virtual bool logico(int i) const;
  // A date kept as ISO text ("2025-03-31..."), read straight from the
  // engine's bytes (a long list has a date or two on every row); false where
  // the value is of another form, which the cursor then reads as any value.
  virtual bool dataIso(int /*i*/, QDate& /*d*/) const { return false; }
  // The value as the engine holds it (see Cursor::Bruto).
  virtual Cursor::Bruto bruto(int /*i*/) const { return {}; }
  // Every cell of the current row as bruto(i) gives it (colunas() of them).
  virtual void brutos(Cursor::Bruto* destino) const {
    const int n = colunas();
    for (int i = 0; i < n; ++i) destino[i] = bruto(i);
  }
  // The current row, kept: each cell as valor(i) gives it.
  virtual Linha linha(std::shared_ptr<const NomesColunas> nomes) const {
    const int n = colunas();
    std::vector<QVariant> valores;
    valores.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) valores.push_back(valor(i));
    return Linha(std::move(nomes), std::move(valores));
  }
};

// The date an ISO text begins with ("2025-03-31", also followed by a time);
// false when the text does not begin so or the date does not exist.
bool lerDataIso(const char* p, qsizetype n, QDate& d);

// The native side of one open connection. Failures are thrown as ErroBanco
// with their kind read from the engine's own code.
class Conexao {
 public:
  virtual ~Conexao() = default;
  virtual std::unique_ptr<Leitor> consultar(const QString& sql, const Params& p) = 0;
  // A query kept prepared on the connection after its first run.
  virtual std::unique_ptr<Leitor> consultarPreparada(const QString& sql, const Params& p) { return consultar(sql, p); }
  virtual int executar(const QString& sql, const Params& p) = 0;
  // A statement that answers nothing but success or failure, sent with the
  // next statement that carries values, in one round trip where the engine
  // can (PostgreSQL: one pipeline); the server still runs them one after the
  // other, each with its own view of the data. Its failure is thrown by that
  // next statement. `preparado`: kept prepared on the connection after its
  // first run, as consultarPreparada keeps a query. An engine that runs each
  // statement at once runs it now.
  virtual void adiar(const QString& sql, const Params& p, bool /*preparado*/) { executar(sql, p); }
  // What adiar left waiting, sent now by itself.
  virtual void enviarAdiados() {}
  virtual void executarLote(const QString& sql, const std::vector<Params>& lotes) = 0;

  // A long query read a portion of rows at a time (see Banco::cursorEmPartes).
  // A failure while a later portion is read is thrown as `falha` makes it
  // (the connection's owner marks a lost connection there); the first
  // portion fails as any statement does. The engine that steps through its
  // rows anyway reads it as consultar.
  using FalhaLeitura = std::function<ErroBanco(const ErroBanco&)>;
  virtual std::unique_ptr<Leitor> consultarEmPartes(const QString& sql, const Params& p, FalhaLeitura /*falha*/) {
    return consultar(sql, p);
  }
  // A long query read as the server sends it, a row at a time (see
  // Banco::cursorCorrido); failures after its first row as consultarEmPartes
  // throws them. The engine that steps through its rows anyway reads it as
  // consultar.
  virtual std::unique_ptr<Leitor> consultarCorrida(const QString& sql, const Params& p, FalhaLeitura /*falha*/) {
    return consultar(sql, p);
  }
  // What the user is told when the database opened only for reading (a file
  // its user may not write: the engine opens it anyway, and only the first
  // save would fail); empty when it can be written.
  virtual QString avisoSomenteLeitura() { return {}; }
};

// The SQLite library as the program uses it, set once before its first
// connection (it cannot be changed once the library is in use).
void configurarSqlite();

// The native side of a connection the Qt driver has just opened.
std::unique_ptr<Conexao> sqlite(QSqlDatabase& db, const ConfigBanco& cfg);
std::unique_ptr<Conexao> postgres(QSqlDatabase& db, const ConfigBanco& cfg);

// Why a PostgreSQL connection could not be opened: a Portuguese sentence for
// a missing database, a refused user or password or an unreachable server,
// then the driver's own text.
ErroBanco falhaAoAbrirPostgres(const ConfigBanco& cfg, const QString& textoDriver);

// Qt's rule for a value bound as NULL: an invalid or null variant, and also a
// null text, byte array, date, or an invalid time or date-time.
bool nuloParaBanco(const QVariant& v);

// "Erro no banco de dados: " and the engine's text, never left empty.
QString textoFalha(const QString& textoMotor, const QString& codigo);

}  // namespace ord::motor
