#include "platform/banco.h"

#include <QAtomicInteger>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QStringList>

#include <sqlite3.h>

namespace ord {

namespace {

std::unique_ptr<Banco>& conexaoGlobal() {
  static std::unique_ptr<Banco> b;
  return b;
}

QString nomeNovaConexao() {
  static QAtomicInteger<int> contador = 0;
  return QStringLiteral("ordanix_%1").arg(++contador);
}

QString textoErro(const QSqlError& e) {
  QString t = e.databaseText().trimmed();
  const QString d = e.driverText().trimmed();
  if (t.isEmpty()) t = d;
  else if (!d.isEmpty() && !t.contains(d)) t += QStringLiteral(" (") + d + QLatin1Char(')');
  return QStringLiteral("Erro no banco de dados: ") + t;
}

// The kind of a failure from the engine's own code: SQLSTATE on PostgreSQL,
// the extended result code on SQLite (extended codes are switched on when
// the connection opens).
ErroBanco::Tipo tipoErro(Motor motor, const QSqlError& e) {
  const QString c = e.nativeErrorCode().trimmed();
  if (motor == Motor::PostgreSQL) {
    if (c == QLatin1String("23505")) return ErroBanco::Tipo::Unico;
    if (c == QLatin1String("40001") || c == QLatin1String("40P01") || c == QLatin1String("55P03") ||
        c == QLatin1String("57014")) {
      return ErroBanco::Tipo::Ocupado;
    }
    if (c.startsWith(QLatin1String("08")) || c == QLatin1String("57P01") || c == QLatin1String("57P02") ||
        c == QLatin1String("57P03")) {
      return ErroBanco::Tipo::ConexaoPerdida;
    }
    if (c.isEmpty() && e.type() == QSqlError::ConnectionError) return ErroBanco::Tipo::ConexaoPerdida;
    return ErroBanco::Tipo::Outro;
  }
  bool ok = false;
  const int n = c.toInt(&ok);
  if (!ok) return ErroBanco::Tipo::Outro;
  if (n == SQLITE_CONSTRAINT_UNIQUE || n == SQLITE_CONSTRAINT_PRIMARYKEY) return ErroBanco::Tipo::Unico;
  if ((n & 0xff) == SQLITE_BUSY || (n & 0xff) == SQLITE_LOCKED) return ErroBanco::Tipo::Ocupado;
  return ErroBanco::Tipo::Outro;
}

ErroBanco erroDe(Motor motor, const QSqlError& e) { return ErroBanco(textoErro(e), tipoErro(motor, e)); }

// ORD_NORM(text) on SQLite: the same normal form the program uses.
void sqliteOrdNorm(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  const auto* txt = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  const int n = sqlite3_value_bytes(argv[0]);
  const QByteArray out = normalizarTexto(QString::fromUtf8(txt, n)).toUtf8();
  sqlite3_result_text(ctx, out.constData(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

void prepararSqlite(QSqlDatabase& db, int timeoutSegundos) {
  const QVariant h = db.driver()->handle();
  if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) {
    throw ErroBanco(QStringLiteral("Erro no banco de dados: conexão SQLite sem acesso ao motor."));
  }
  sqlite3* s = *static_cast<sqlite3* const*>(h.data());
  sqlite3_create_function(s, "ORD_NORM", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                          &sqliteOrdNorm, nullptr, nullptr);
  sqlite3_busy_timeout(s, timeoutSegundos * 1000);
  sqlite3_extended_result_codes(s, 1);
  QSqlQuery q(db);
  q.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
}

}  // namespace

ErroBanco::ErroBanco(const QString& texto, Tipo tipo) : Erro(texto), tipo_(tipo) {}

QString normalizarTexto(const QString& s) {
  bool ascii = true;
  for (const QChar c : s) {
    if (c.unicode() >= 0x80) {
      ascii = false;
      break;
    }
  }
  if (ascii) {
    QString out = s.toLower();
    while (!out.isEmpty() && out.back() == QLatin1Char(' ')) out.chop(1);
    return out;
  }
  const QString d = s.normalized(QString::NormalizationForm_D);
  QString out;
  out.reserve(d.size());
  for (const QChar c : d) {
    if (c.category() == QChar::Mark_NonSpacing) continue;
    out.append(c.toLower());
  }
  while (!out.isEmpty() && out.back() == QLatin1Char(' ')) out.chop(1);
  return out;
}

// ---------------------------------------------------------------- Linha

QVariant Linha::valor(const QString& coluna) const {
  const int i = rec_.indexOf(coluna);
  if (i < 0) throw ErroBanco(QStringLiteral("Erro no banco de dados: coluna %1 não encontrada.").arg(coluna));
  return rec_.value(i);
}

QVariant Linha::valor(int indice) const { return rec_.value(indice); }

bool Linha::nulo(const QString& coluna) const { return valor(coluna).isNull(); }

QString Linha::texto(const QString& coluna) const {
  const QVariant v = valor(coluna);
  return v.isNull() ? QString() : v.toString();
}

qint64 Linha::inteiro(const QString& coluna) const {
  const QVariant v = valor(coluna);
  return v.isNull() ? 0 : v.toLongLong();
}

double Linha::numero(const QString& coluna) const {
  const QVariant v = valor(coluna);
  return v.isNull() ? 0.0 : v.toDouble();
}

bool Linha::logico(const QString& coluna) const {
  const QVariant v = valor(coluna);
  if (v.isNull()) return false;
  if (v.typeId() == QMetaType::Bool) return v.toBool();
  return v.toLongLong() != 0;
}

QDate Linha::data(const QString& coluna) const {
  const QVariant v = valor(coluna);
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::QDate) return v.toDate();
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
  const QString s = v.toString().trimmed();
  QDate d = QDate::fromString(s.left(10), Qt::ISODate);
  if (!d.isValid()) d = QDate::fromString(s.left(10), QStringLiteral("dd/MM/yyyy"));
  return d;
}

// ---------------------------------------------------------------- Banco

Banco::Banco(QSqlDatabase db, Motor motor) : db_(std::move(db)), motor_(motor) {}

Banco::~Banco() {
  const QString nome = db_.connectionName();
  db_.close();
  db_ = QSqlDatabase();
  QSqlDatabase::removeDatabase(nome);
}

std::unique_ptr<Banco> Banco::abrir(const ConfigBanco& cfg) {
  const QString nome = nomeNovaConexao();
  const QString driver =
      cfg.motor == Motor::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
  if (!QSqlDatabase::isDriverAvailable(driver)) {
    throw ErroBanco(QStringLiteral("Erro no banco de dados: o driver %1 não está instalado.").arg(driver));
  }
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, nome);
    if (cfg.motor == Motor::SQLite) {
      db.setDatabaseName(cfg.arquivo);
    } else {
      db.setHostName(cfg.host);
      db.setPort(cfg.porta);
      db.setDatabaseName(cfg.nome);
      db.setUserName(cfg.usuario);
      db.setPassword(cfg.senha);
      db.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(cfg.timeoutSegundos));
    }
    if (!db.open()) {
      const ErroBanco falha = erroDe(cfg.motor, db.lastError());
      db = QSqlDatabase();
      QSqlDatabase::removeDatabase(nome);
      throw falha;
    }
  }
  std::unique_ptr<Banco> b(new Banco(QSqlDatabase::database(nome, false), cfg.motor));
  if (cfg.motor == Motor::SQLite) {
    prepararSqlite(b->db_, cfg.timeoutSegundos);
  } else {
    b->executar(QStringLiteral("SET statement_timeout = %1").arg(cfg.timeoutSegundos * 1000));
    b->executar(QStringLiteral("SET client_min_messages = warning"));
  }
  return b;
}

QVariant Banco::paraBanco(const QVariant& v) const {
  if (v.isNull()) return v;
  switch (v.typeId()) {
    case QMetaType::Bool:
      return v.toBool() ? 1 : 0;
    case QMetaType::QDate:
      return motor_ == Motor::SQLite ? QVariant(v.toDate().toString(Qt::ISODate)) : v;
    case QMetaType::QTime: {
      // Times are kept to the second on both engines.
      const QTime t = v.toTime();
      const QTime s(t.hour(), t.minute(), t.second());
      return motor_ == Motor::SQLite ? QVariant(s.toString(QStringLiteral("HH:mm:ss"))) : QVariant(s);
    }
    case QMetaType::QDateTime:
      return motor_ == Motor::SQLite
                 ? QVariant(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                 : v;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
      return QVariant(v.toLongLong());
    default:
      return v;
  }
}

namespace {
QSqlQuery preparar(QSqlDatabase& db, Motor motor, const QString& sql, const QVariantList& p) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
  // PostgreSQL prepares only plain statements (not SET, BEGIN, CREATE ...):
  // a statement without parameters runs directly.
  if (p.isEmpty()) {
    if (!q.exec(sql)) throw erroDe(motor, q.lastError());
    return q;
  }
  if (!q.prepare(sql)) throw erroDe(motor, q.lastError());
  for (const QVariant& v : p) q.addBindValue(v);
  if (!q.exec()) throw erroDe(motor, q.lastError());
  return q;
}
}  // namespace

void Banco::percorrer(const QString& sql, const Params& p,
                      const std::function<bool(const Linha&)>& fn) {
  QVariantList conv;
  conv.reserve(p.size());
  for (const QVariant& v : p) conv.append(paraBanco(v));
  QSqlQuery q = preparar(db_, motor_, sql, conv);
  while (q.next()) {
    if (!fn(Linha(q.record()))) break;
  }
  if (q.lastError().isValid()) throw erroDe(motor_, q.lastError());
}

std::vector<Linha> Banco::consultar(const QString& sql, const Params& p) {
  std::vector<Linha> linhas;
  percorrer(sql, p, [&](const Linha& l) {
    linhas.push_back(l);
    return true;
  });
  return linhas;
}

std::optional<Linha> Banco::primeira(const QString& sql, const Params& p) {
  std::optional<Linha> r;
  percorrer(sql, p, [&](const Linha& l) {
    r = l;
    return false;
  });
  return r;
}

QVariant Banco::escalar(const QString& sql, const Params& p) {
  const auto l = primeira(sql, p);
  return l ? l->valor(0) : QVariant();
}

int Banco::executar(const QString& sql, const Params& p) {
  QVariantList conv;
  conv.reserve(p.size());
  for (const QVariant& v : p) conv.append(paraBanco(v));
  QSqlQuery q = preparar(db_, motor_, sql, conv);
  return q.numRowsAffected();
}

void Banco::executarLote(const QString& sql, const std::vector<Params>& lotes) {
  QSqlQuery q(db_);
  if (!q.prepare(sql)) throw erroDe(motor_, q.lastError());
  for (const Params& p : lotes) {
    for (int i = 0; i < p.size(); ++i) q.bindValue(i, paraBanco(p[i]));
    if (!q.exec()) throw erroDe(motor_, q.lastError());
  }
}

qint64 Banco::inserir(const QString& tabela, const QString& colunaChave, const Valores& valores) {
  QString sql;
  Params p;
  if (valores.empty()) {
    sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(tabela);
  } else {
    QStringList cols, marcas;
    for (const auto& [c, v] : valores) {
      cols << c;
      marcas << QStringLiteral("?");
      p << v;
    }
    sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(tabela, cols.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
  }
  sql += QStringLiteral(" RETURNING ") + colunaChave;
  const QVariant id = escalar(sql, p);
  if (!id.isValid()) throw ErroBanco(QStringLiteral("Erro no banco de dados: a nova linha de %1 não devolveu a chave.").arg(tabela));
  return id.toLongLong();
}

int Banco::atualizar(const QString& tabela, const QString& colunaChave, qint64 id,
                     const Valores& valores) {
  if (valores.empty()) return 0;
  QStringList sets;
  Params p;
  for (const auto& [c, v] : valores) {
    sets << c + QStringLiteral(" = ?");
    p << v;
  }
  p << id;
  return executar(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                      .arg(tabela, sets.join(QStringLiteral(", ")), colunaChave),
                  p);
}

QString Banco::limite(qint64 n) const { return QStringLiteral(" LIMIT %1").arg(n); }

QDate Banco::dataServidor() {
  const QString sql = motor_ == Motor::SQLite ? QStringLiteral("SELECT date('now','localtime')")
                                              : QStringLiteral("SELECT CURRENT_DATE");
  const QVariant v = escalar(sql);
  if (v.typeId() == QMetaType::QDate) return v.toDate();
  return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

QString Banco::comparaTexto(const QString& expr) const {
  return QStringLiteral("ORD_NORM(") + expr + QLatin1Char(')');
}

void Banco::iniciarTransacao() {
  if (profundidade_ == 0) {
    // SQLite: take the write lock at once, so two workstations never
    // deadlock upgrading a read lock in the middle of an action.
    executar(motor_ == Motor::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
  } else {
    executar(QStringLiteral("SAVEPOINT ord_sp%1").arg(profundidade_));
  }
  ++profundidade_;
}

void Banco::confirmarTransacao() {
  if (profundidade_ <= 0) return;
  // The depth drops only after success, so a failed COMMIT is still rolled back.
  if (profundidade_ == 1) executar(QStringLiteral("COMMIT"));
  else executar(QStringLiteral("RELEASE SAVEPOINT ord_sp%1").arg(profundidade_ - 1));
  --profundidade_;
}

void Banco::desfazerTransacao() {
  if (profundidade_ <= 0) return;
  --profundidade_;
  if (profundidade_ == 0) executar(QStringLiteral("ROLLBACK"));
  else executar(QStringLiteral("ROLLBACK TO SAVEPOINT ord_sp%1").arg(profundidade_));
}

// ---------------------------------------------------------------- Transacao

Transacao::Transacao(Banco& b) : banco_(b) { banco_.iniciarTransacao(); }

Transacao::~Transacao() {
  if (!aberta_) return;
  try {
    banco_.desfazerTransacao();
  } catch (...) {  // a destructor must not throw; the connection reports it next time
  }
}

void Transacao::confirmar() {
  if (!aberta_) return;
  banco_.confirmarTransacao();
  aberta_ = false;
}

// ---------------------------------------------------------------- global

Banco& CONEXAO_BANCO() {
  auto& b = conexaoGlobal();
  if (!b) throw ErroBanco(QStringLiteral("Erro no banco de dados: nenhuma conexão aberta."));
  return *b;
}

bool conexaoAberta() { return conexaoGlobal() != nullptr; }

void definirConexao(std::unique_ptr<Banco> b) { conexaoGlobal() = std::move(b); }

}  // namespace ord
