/*
 * Runs SQL on SQLite or PostgreSQL, with one Banco for each connection. A statement first ends a
 * grouped read it could write in, has its values converted for the engine, is told to the listener
 * and then goes through noMotor to conexao(), which reconnects when needed. Results come back as a
 * Cursor, whose rows can be taken out as Linha. Nested transactions are counted in profundidade_,
 * with save points below the first level. Once perdida_ is set, statements fail until that
 * transaction has unwound, and only then is a new connection made.
 */
#include "platform/banco.h"
#include "platform/conexao_da_thread.h"
#include "platform/leitura_agrupada.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>

#include <sys/vfs.h>

#include <array>
#include <atomic>

#include "platform/banco_motor.h"
#include "platform/escuta_banco.h"
#ifdef ORDANIX_COSTURA_FALHAS
#include "platform/costura.h"
#endif

namespace ord {

namespace {

// The connection used by threads that have none of their own. It is empty until definirConexao
// sets it.
std::unique_ptr<Banco>& conexaoGlobal() {
  static std::unique_ptr<Banco> b;
  return b;
}

// The connection whose grouped read is open (leitura_agrupada.h), if any:
// one per thread, as each thread reads through its own connection.
thread_local const Banco* leituraDe = nullptr;

// The connection a ConexaoDaThread set on this thread, if any.
thread_local Banco* conexaoDaThread = nullptr;

// Ends an open grouped read before a statement that could write: only a
// SELECT reads without writing.
void antesDeEscrever(Banco& b, const QString& sql) {
  // The test looks at the first six characters only, so "  select 1" keeps the grouped read open,
  // while a query beginning with WITH ends it, even one that merely reads.
  const QStringView inicio = QStringView(sql).trimmed().left(6);
  if (inicio.compare(QLatin1String("SELECT"), Qt::CaseInsensitive) != 0) encerrarLeitura(b);
}

// One listener for the whole process; an empty function means nobody listens, which callers test
// before calling it.
EscutaComandos& escuta() {
  static EscutaComandos e;
  return e;
}

// Qt finds connections by name, and adding one under a name in use replaces the old one. The
// atomic count gives "ordanix_1", "ordanix_2" and so on, whichever thread asks.
QString nomeNovaConexao() {
  static QAtomicInteger<int> contador = 0;
  return QStringLiteral("ordanix_%1").arg(++contador);
}

// The driver's own words when Qt itself could not open the connection.
QString textoDriver(const QSqlError& e) {
  // The database's text comes first and the driver's follows in brackets, unless it is empty or
  // already contained in the first: "a" and "b" give "a (b)".
  QString t = e.databaseText().trimmed();
  const QString d = e.driverText().trimmed();
  if (t.isEmpty()) t = d;
  else if (!d.isEmpty() && !t.contains(d)) t += QStringLiteral(" (") + d + QLatin1Char(')');
  return t;
}

const QString kConexaoPerdida = QStringLiteral(
    "A conexão com o banco de dados foi perdida (o servidor pode ter sido reiniciado ou a rede caiu) e a ação não "
    "foi feita: nada dela ficou gravado. A conexão será refeita na próxima ação; repita-a se for o caso.");

// Returns the error instead of throwing it, because noMotor throws it while a cursor that reads on
// later hands it back to its reader.
ErroBanco erroConexaoPerdida(const ErroBanco& e) {
  QString detalhe = e.texto();
  const QString prefixo = QStringLiteral("Erro no banco de dados: ");
  if (detalhe.startsWith(prefixo)) detalhe.remove(0, prefixo.size());
  // The server's own words (in its language) go to the log, for support;
  // the user reads what happened and what to do.
  qWarning("Conexão perdida: %s", qPrintable(detalhe.simplified()));
  return ErroBanco(kConexaoPerdida, ErroBanco::Tipo::ConexaoPerdida);
}

// paraBanco stores logical values as 1 and 0, so a number is the normal case: anything but 0 is
// true, and null or a text that is no number is false.
bool logicoDe(const QVariant& v) {
  if (v.isNull()) return false;
  if (v.typeId() == QMetaType::Bool) return v.toBool();
  return v.toLongLong() != 0;
}

// Accepts what either engine or an older text column may give. A date and time loses its time; a
// text is judged by its first ten characters, so "2024-03-05 10:00:00" and "05/03/2024" both give
// 5 March 2024. Anything else gives an invalid date.
QDate dataDe(const QVariant& v) {
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::QDate) return v.toDate();
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
  const QString s = v.toString().trimmed();
  QDate d = QDate::fromString(s.left(10), Qt::ISODate);
  if (!d.isValid()) d = QDate::fromString(s.left(10), QStringLiteral("dd/MM/yyyy"));
  return d;
}

// The values index kFormas and kFeitos in textoPonto, so their order must match the order of the
// texts there.
enum class PontoDeSalvamento { Abrir, Liberar, Desfazer };

// The statements of the save points of each depth, made once: nested writes
// open and release them again and again.
QString textoPonto(PontoDeSalvamento p, int nivel) {
  static const QString kFormas[] = {QStringLiteral("SAVEPOINT ord_sp%1"), QStringLiteral("RELEASE SAVEPOINT ord_sp%1"),
                                    QStringLiteral("ROLLBACK TO SAVEPOINT ord_sp%1")};
  constexpr int kNiveis = 16;
  // Built once, on the first call: three forms for the levels 0 to 15. A deeper level is still
  // answered, by filling in the form on each call.
  static const auto kFeitos = [] {
    std::array<std::array<QString, kNiveis>, 3> t;
    for (std::size_t f = 0; f < t.size(); ++f) {
      for (int n = 0; n < kNiveis; ++n) t[f][static_cast<std::size_t>(n)] = kFormas[f].arg(n);
    }
    return t;
  }();
  const auto f = static_cast<std::size_t>(p);
  if (nivel >= 0 && nivel < kNiveis) return kFeitos[f][static_cast<std::size_t>(nivel)];
  return kFormas[f].arg(nivel);
}

[[noreturn]] void semColuna(const QString& coluna) {
  throw ErroBanco(QStringLiteral("Erro no banco de dados: coluna %1 não encontrada.").arg(coluna));
}

}  // namespace


// Reduces a text to a form for comparing: lower case, no accents, no blanks at the end. "Ação  "
// gives "acao". Blanks at the start or in the middle are kept.
QString normalizarTexto(const QString& s) {
  bool ascii = true;
  for (const QChar c : s) {
    if (c.unicode() >= 0x80) {
      ascii = false;
      break;
    }
  }
  // ASCII text has no accents to take off, so it skips the decomposition and gives the same result
  // more cheaply.
  if (ascii) {
    QString out = s.toLower();
    while (!out.isEmpty() && out.back() == QLatin1Char(' ')) out.chop(1);
    return out;
  }
  // The canonical decomposition splits "ã" into "a" and a combining tilde, so dropping the
  // non-spacing marks leaves the bare letter.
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

Linha::Linha(std::shared_ptr<const QStringList> nomes, std::vector<QVariant> valores)
    : nomes_(std::make_shared<const NomesColunas>(nomes ? *nomes : QStringList())), valores_(std::move(valores)) {}

int Linha::indice(const QString& coluna) const { return nomes_ ? nomes_->indice(coluna) : -1; }

// Throws where indice() answers -1, so a misspelt column stops the action instead of reading as an
// empty value.
int Linha::existente(const QString& coluna) const {
  const int i = indice(coluna);
  if (i < 0) semColuna(coluna);
  return i;
}

// The readers by name look the position up on every call; a loop over many rows does less work
// with positions found once, through PosicoesColunas.
QVariant Linha::valor(const QString& coluna) const { return valor(existente(coluna)); }
bool Linha::nulo(const QString& coluna) const { return nulo(existente(coluna)); }
QString Linha::texto(const QString& coluna) const { return texto(existente(coluna)); }
qint64 Linha::inteiro(const QString& coluna) const { return inteiro(existente(coluna)); }
double Linha::numero(const QString& coluna) const { return numero(existente(coluna)); }
bool Linha::logico(const QString& coluna) const { return logico(existente(coluna)); }
QDate Linha::data(const QString& coluna) const { return data(existente(coluna)); }

// A position outside the row answers a null value, which the readers below turn into an empty
// text, 0 or false. It is static because a reference to it is returned.
const QVariant& Linha::em(int indice) const {
  static const QVariant fora;
  if (indice < 0 || indice >= static_cast<int>(valores_.size())) return fora;
  return valores_[static_cast<std::size_t>(indice)];
}

// A raw cell reads as the value SQLite's reader makes of it (LeitorSqlite::valor);
// the common cases below are that value's conversions, written out.
QVariant Linha::valor(int indice) const {
  // A null from crua() means that this value is not held as a raw cell and is to be read from
  // valores_; the other readers follow the same rule.
  const CelulasCruas::Celula* c = crua(indice);
  if (!c) return em(indice);
  switch (c->tipo) {
    // A null typed as text: isNull() is true, yet the variant is valid.
    case CelulasCruas::Tipo::Nulo: return QVariant(QMetaType::fromType<QString>());
    case CelulasCruas::Tipo::Inteiro: return QVariant(c->inteiro);
    case CelulasCruas::Tipo::Real: return QVariant(c->real);
    case CelulasCruas::Tipo::Texto: return QVariant(textoCru(*c));
    case CelulasCruas::Tipo::Valor: break;
  }
  // For a cell of kind Valor, inicio is an index into cruas_->valores; for a text cell the same
  // field is an offset into the bytes of cruas_->textos, as data() uses it.
  return cruas_->valores[static_cast<std::size_t>(c->inicio)];
}

bool Linha::nulo(int indice) const {
  const CelulasCruas::Celula* c = crua(indice);
  if (!c) return em(indice).isNull();
  // A Valor cell holds a whole QVariant, which may itself be null, so the kind of the cell is not
  // enough to tell.
  return c->tipo == CelulasCruas::Tipo::Nulo || (c->tipo == CelulasCruas::Tipo::Valor && valor(indice).isNull());
}

QString Linha::texto(int indice) const {
  if (const CelulasCruas::Celula* c = crua(indice)) {
    if (c->tipo == CelulasCruas::Tipo::Texto) return textoCru(*c);
    if (c->tipo == CelulasCruas::Tipo::Nulo) return {};
    // Whole numbers are written out directly. Real cells go through QVariant, so that they get the
    // same text as a value that was never raw.
    if (c->tipo == CelulasCruas::Tipo::Inteiro) return QString::number(c->inteiro);
    const QVariant v = valor(indice);
    return v.isNull() ? QString() : v.toString();
  }
  const QVariant& v = em(indice);
  return v.isNull() ? QString() : v.toString();
}

qint64 Linha::inteiro(int indice) const {
  if (const CelulasCruas::Celula* c = crua(indice)) {
    if (c->tipo == CelulasCruas::Tipo::Inteiro) return c->inteiro;
    if (c->tipo == CelulasCruas::Tipo::Nulo) return 0;
    // Only real, text and Valor cells get here, and QVariant converts them; a text that is no
    // number becomes 0.
    const QVariant v = valor(indice);
    return v.isNull() ? 0 : v.toLongLong();
  }
  const QVariant& v = em(indice);
  return v.isNull() ? 0 : v.toLongLong();
}

double Linha::numero(int indice) const {
  if (const CelulasCruas::Celula* c = crua(indice)) {
    if (c->tipo == CelulasCruas::Tipo::Real) return c->real;
    // SQLite gives a type to each value and not to the column, so a column of amounts can hold
    // whole numbers among its reals.
    if (c->tipo == CelulasCruas::Tipo::Inteiro) return static_cast<double>(c->inteiro);
    if (c->tipo == CelulasCruas::Tipo::Nulo) return 0.0;
    const QVariant v = valor(indice);
    return v.isNull() ? 0.0 : v.toDouble();
  }
  const QVariant& v = em(indice);
  return v.isNull() ? 0.0 : v.toDouble();
}

bool Linha::logico(int indice) const {
  if (const CelulasCruas::Celula* c = crua(indice)) {
    if (c->tipo == CelulasCruas::Tipo::Inteiro) return c->inteiro != 0;
    if (c->tipo == CelulasCruas::Tipo::Nulo) return false;
    return logicoDe(valor(indice));
  }
  return logicoDe(em(indice));
}

QDate Linha::data(int indice) const {
  if (const CelulasCruas::Celula* c = crua(indice)) {
    if (c->tipo == CelulasCruas::Tipo::Nulo) return {};
    // As the cursor reads a date: an ISO text straight from its bytes.
    QDate d;
    // Reads the date without building a QString. A text that lerDataIso refuses is not an error
    // yet: dataDe below also tries day, month and year.
    if (c->tipo == CelulasCruas::Tipo::Texto &&
        motor::lerDataIso(cruas_->textos.constData() + c->inicio, c->tamanho, d)) {
      return d;
    }
    return dataDe(valor(indice));
  }
  return dataDe(em(indice));
}

// Finds the positions of the wanted columns in a row and keeps them for the following rows. Rows
// of one result share their column names, so comparing the address of the names is enough to know
// that the kept positions still hold. Throws when a column is missing.
const std::vector<int>& PosicoesColunas::em(const Linha& l) {
  if (de_ && de_ == l.nomes()) return posicoes_;
  std::vector<int> p;
  p.reserve(static_cast<std::size_t>(nomes_.size()));
  for (const QString& nome : nomes_) {
    const int i = l.nomes() ? l.nomes()->indice(nome) : -1;
    if (i < 0) semColuna(nome);
    p.push_back(i);
  }
  // Stored only once every name was found: a throw above leaves the former positions and de_
  // matching each other.
  posicoes_ = std::move(p);
  de_ = l.nomes();
  return posicoes_;
}

// ---------------------------------------------------------------- Cursor


Cursor::Cursor(std::unique_ptr<motor::Leitor> leitor) : leitor_(std::move(leitor)), nomes_(leitor_->nomes()) {}

// Defined here, where motor::Leitor is a complete type, as destroying the reader requires.
Cursor::Cursor(Cursor&&) noexcept = default;
Cursor& Cursor::operator=(Cursor&&) noexcept = default;
Cursor::~Cursor() = default;

// False both after the last row and for a cursor that was moved from, whose reader is gone.
bool Cursor::proxima() { return leitor_ && leitor_->proxima(); }
int Cursor::colunas() const { return nomes_->tamanho(); }

// Meant to be called once before the loop, with the position then used for each row. tem() asks
// the same without throwing.
int Cursor::coluna(const QString& nome) const {
  const int i = nomes_->indice(nome);
  if (i < 0) semColuna(nome);
  return i;
}

bool Cursor::tem(const QString& nome) const { return nomes_->indice(nome) >= 0; }
bool Cursor::nulo(int i) const { return leitor_->nulo(i); }
QVariant Cursor::valor(int i) const { return leitor_->valor(i); }
QString Cursor::texto(int i) const { return leitor_->texto(i); }
void Cursor::anexarUtf8(int i, QByteArray& destino) const { leitor_->anexarUtf8(i, destino); }
qint64 Cursor::inteiro(int i) const { return leitor_->inteiro(i); }
double Cursor::numero(int i) const { return leitor_->numero(i); }
bool Cursor::logico(int i) const { return leitor_->logico(i); }
QDate Cursor::data(int i) const {
  QDate d;
  // The reader first tries to give the date directly; what it does not take as an ISO date goes
  // through the wider rules of dataDe.
  if (leitor_->dataIso(i, d)) return d;
  return dataDe(leitor_->valor(i));
}

Cursor::Bruto Cursor::bruto(int i) const { return leitor_->bruto(i); }
void Cursor::brutos(Bruto* destino) const { leitor_->brutos(destino); }

// The row is given the cursor's own nomes_, which is what lets PosicoesColunas recognise rows of
// the same result.
Linha Cursor::linha() const { return leitor_->linha(nomes_); }

// ---------------------------------------------------------------- Banco

bool emSistemaDeArquivosDeRede(const QString& arquivo) {
  // Magic numbers of statfs(2) for the network file systems of Linux.
  static constexpr unsigned long kRede[] = {
      0x6969,      // NFS
      0x517B,      // SMB
      0xFF534D42,  // CIFS
      0xFE534D42,  // SMB2
      0x564C,      // NCP
      0x73757245,  // Coda
      0x5346414F,  // AFS
      0x6B414653,  // kAFS
      0x00C36400,  // Ceph
      0x47504653,  // GPFS
      0x01161970,  // GFS2
      0x0BD00BD0,  // Lustre
  };
  // The folder is examined and not the file, since the database file may not exist yet.
  const QString pasta = QFileInfo(arquivo).absolutePath();
  struct statfs info {};
  // A folder that statfs cannot examine counts as local, so the opening goes on and reports its
  // own error.
  if (statfs(QFile::encodeName(pasta).constData(), &info) != 0) return false;
  // f_type may be a signed type, so a number with its top bit set can arrive sign-extended.
  // Keeping the low 32 bits turns 0xFFFFFFFFFF534D42 back into 0xFF534D42, as the table has it.
  const auto tipo = static_cast<unsigned long>(info.f_type) & 0xFFFFFFFFUL;
  for (const unsigned long r : kRede) {
    if (tipo == r) return true;
  }
  return false;
}

Banco::Banco(const ConfigBanco& cfg) : cfg_(cfg), motor_(cfg.motor) {}

Banco::~Banco() {
  // Without this, leituraDe would point at a destroyed object, and a new Banco made at the same
  // address would seem to have a grouped read open.
  if (leituraDe == this) leituraDe = nullptr;
  desconectar();
}

std::unique_ptr<Banco> Banco::abrir(const ConfigBanco& cfg) {
  if (cfg.motor == Motor::SQLite && emSistemaDeArquivosDeRede(cfg.arquivo)) {
    throw ErroBanco(QStringLiteral("O banco de dados SQLite \"%1\" está numa pasta de rede. O arquivo SQLite é "
                                   "para uma estação só, num disco local; para várias estações use o PostgreSQL "
                                   "(Servidor_SQL_Server / Provedor na configuração).")
                        .arg(QDir::toNativeSeparators(cfg.arquivo)));
  }
  // The constructor only stores the settings. If conectar() throws, b destroys the object and
  // nothing of it remains.
  std::unique_ptr<Banco> b(new Banco(cfg));
  b->conectar();
  return b;
}

// Opens in two steps: Qt's connection under a fresh name, then the engine's own layer, nativo_, on
// top of it. It does not close what was open before, so the callers that reconnect run
// desconectar() first.
void Banco::conectar() {
  const QString nome = nomeNovaConexao();
  const QString driver = motor_ == Motor::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
  if (!QSqlDatabase::isDriverAvailable(driver)) {
    throw ErroBanco(QStringLiteral("Erro no banco de dados: o driver %1 não está instalado.").arg(driver));
  }
  if (motor_ == Motor::SQLite) motor::configurarSqlite();
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, nome);
    if (motor_ == Motor::SQLite) {
      db.setDatabaseName(cfg_.arquivo);
    } else {
      db.setHostName(cfg_.host);
      db.setPort(cfg_.porta);
      db.setDatabaseName(cfg_.nome);
      db.setUserName(cfg_.usuario);
      db.setPassword(cfg_.senha);
      db.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(cfg_.timeoutSegundos));
    }
    if (!db.open()) {
      const QString texto = textoDriver(db.lastError());
      // Qt wants no QSqlDatabase left using a connection when it is removed, so the local handle
      // is emptied first. The inner block also ends its life before db_ takes over.
      db = QSqlDatabase();
      QSqlDatabase::removeDatabase(nome);
      if (motor_ == Motor::PostgreSQL) throw motor::falhaAoAbrirPostgres(cfg_, texto);
      throw ErroBanco(motor::textoFalha(texto, QString()));
    }
  }
  // The false asks Qt for the connection as it stands, without trying to open it.
  db_ = QSqlDatabase::database(nome, false);
  try {
    nativo_ = motor_ == Motor::SQLite ? motor::sqlite(db_, cfg_) : motor::postgres(db_, cfg_);
  } catch (...) {
    // If the engine's layer cannot be set up, the open Qt connection is closed and removed too, so
    // a failed attempt leaves none registered.
    desconectar();
    throw;
  }
}

QString Banco::avisoSomenteLeitura() { return conexao().avisoSomenteLeitura(); }

void Banco::desconectar() {
  nativo_.reset();  // its statements go before the handle they belong to
  if (!db_.isValid()) return;
  // The name is needed for the removal, but it can no longer be read once db_ is emptied.
  const QString nome = db_.connectionName();
  db_.close();
  db_ = QSqlDatabase();
  QSqlDatabase::removeDatabase(nome);
}

// The way to the engine for every statement, and the one place where a connection is made again. A
// reconnection happens only with no transaction open, since a new connection knows nothing of the
// old one's transaction.
motor::Conexao& Banco::conexao() {
  if (reabrir_ && !perdida_ && profundidade_ == 0) {
    reabrir_ = false;
    desconectar();
    conectar();
  }
  if (perdida_) {
    // Statements of the transaction the lost connection was in fail until it
    // has unwound: nothing of it may run on a new connection by itself.
    if (profundidade_ > 0) throw ErroBanco(kConexaoPerdida, ErroBanco::Tipo::ConexaoPerdida);
    // Reached at depth 0, after the lost transaction has unwound. If connecting fails, perdida_
    // stays set, so the next statement tries again.
    desconectar();
    try {
      conectar();
    } catch (const ErroBanco& e) {
      throw ErroBanco(QStringLiteral("A conexão com o banco de dados foi perdida e não pôde ser refeita; a ação "
                                     "não foi feita.\n\n") +
                          e.texto(),
                      ErroBanco::Tipo::ConexaoPerdida);
    }
    perdida_ = false;
  }
  return *nativo_;
}

template <class F>
auto Banco::noMotor(F&& f) -> decltype(f(std::declval<motor::Conexao&>())) {
  // conexao() stays outside the try: its errors already carry their final text and must not be
  // wrapped a second time.
  motor::Conexao& c = conexao();
  try {
    return f(c);
  } catch (const ErroBanco& e) {
    // A file found read-only is opened again at the next action: once its
    // permission is given back, the program writes without a restart.
    if (e.tipo() == ErroBanco::Tipo::SomenteLeitura) reabrir_ = true;
    if (e.tipo() != ErroBanco::Tipo::ConexaoPerdida) throw;
    // Remembered before throwing, so the statements that follow are refused by conexao() and the
    // next action reconnects. Other kinds of error pass on unchanged.
    perdida_ = true;
    throw erroConexaoPerdida(e);
  }
}

// Gives each value the form it is stored in. Logical values become 1 or 0 on both engines. Dates
// and times become text on SQLite, which has no type for them, in an order that sorts by time:
// 14:05:09.750 is kept as "14:05:09".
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
      // The integer types are all widened to 64 bits, so the engine's layer has one kind of
      // integer to bind.
      return QVariant(v.toLongLong());
    default:
      return v;
  }
}

Params Banco::paraBanco(const Params& p) const {
  Params conv;
  conv.reserve(p.size());
  // Values that nuloParaBanco counts as null go out as an empty QVariant, without the type they
  // had.
  for (const QVariant& v : p) conv.append(motor::nuloParaBanco(v) ? QVariant() : paraBanco(v));
  return conv;
}

Cursor Banco::consultarNoMotor(const QString& sql, const Params& p, bool preparado) {
#ifdef ORDANIX_COSTURA_FALHAS
  costura::interno::antesDeEscrever(sql);  // INSERT ... RETURNING comes this way
#endif
  // SQLite's binder converts each value itself as paraBanco would, with no
  // list made anew per statement; a listener hears what the engine gets.
  if (leituraDe == this) antesDeEscrever(*this, sql);
  // Must outlive valores, which refers either to p itself or to this converted list. Both branches
  // of the choice are lvalues, so neither list is copied.
  Params conv;
  const Params& valores = motor_ == Motor::SQLite && !escuta() ? p : (conv = paraBanco(p));
  if (escuta()) escuta()(sql, valores, preparado);
  return Cursor(noMotor([&](motor::Conexao& c) {
    return preparado ? c.consultarPreparada(sql, valores) : c.consultar(sql, valores);
  }));
}

Cursor Banco::cursor(const QString& sql, const Params& p) { return consultarNoMotor(sql, p, false); }

Cursor Banco::cursorPreparado(const QString& sql, const Params& p) { return consultarNoMotor(sql, p, true); }

Cursor Banco::cursorEmPartes(const QString& sql, const Params& p) { return cursorQueSegue(sql, p, false); }

Cursor Banco::cursorCorrido(const QString& sql, const Params& p) { return cursorQueSegue(sql, p, true); }

// Behind cursorEmPartes and cursorCorrido. Unlike consultarNoMotor it ends a grouped read whatever
// the statement is, and it always converts the values.
Cursor Banco::cursorQueSegue(const QString& sql, const Params& p, bool corrido) {
  if (leituraDe == this) encerrarLeitura(*this);
  const Params conv = paraBanco(p);
  if (escuta()) escuta()(sql, conv, false);
  // Rows read later fail as a statement would: a lost connection is marked
  // here, as noMotor marks it.
  auto falha = [this](const ErroBanco& e) {
    // The cursor's reader is given this function and may call it long after this method returned.
    // It holds this, so the Banco must outlive any cursor made here.
    if (e.tipo() != ErroBanco::Tipo::ConexaoPerdida) return e;
    perdida_ = true;
    return erroConexaoPerdida(e);
  };
  return Cursor(noMotor([&](motor::Conexao& c) {
    return corrido ? c.consultarCorrida(sql, conv, falha) : c.consultarEmPartes(sql, conv, falha);
  }));
}

// Hands the rows over one at a time without collecting them; fn stops the reading by answering
// false.
void Banco::percorrer(const QString& sql, const Params& p,
                      const std::function<bool(const Linha&)>& fn) {
  Cursor c = cursor(sql, p);
  while (c.proxima()) {
    if (!fn(c.linha())) break;
  }
}

std::vector<Linha> Banco::consultar(const QString& sql, const Params& p) {
  std::vector<Linha> linhas;
  Cursor c = cursor(sql, p);
  while (c.proxima()) linhas.push_back(c.linha());
  return linhas;
}

std::optional<Linha> Banco::primeira(const QString& sql, const Params& p) {
  Cursor c = cursor(sql, p);
  if (!c.proxima()) return std::nullopt;
  return c.linha();
}

// No row gives an invalid variant, which inserirVerificado takes as a sign that no key came back.
QVariant Banco::escalar(const QString& sql, const Params& p) {
  Cursor c = cursor(sql, p);
  return c.proxima() ? c.valor(0) : QVariant();
}

int Banco::executar(const QString& sql, const Params& p) {
#ifdef ORDANIX_COSTURA_FALHAS
  costura::interno::antesDeEscrever(sql);
#endif
  // Ends a grouped read without looking at the text, unlike consultarNoMotor, which lets a SELECT
  // stay inside it.
  if (leituraDe == this) encerrarLeitura(*this);
  Params conv;
  const Params& valores = motor_ == Motor::SQLite && !escuta() ? p : (conv = paraBanco(p));
  if (escuta()) escuta()(sql, valores, false);
  return noMotor([&](motor::Conexao& c) { return c.executar(sql, valores); });
}

void Banco::passarParaThread(QThread* destino) {
  // Qt lets an object be moved only from the thread it lives in, so this must be called there and
  // not from destino.
  if (db_.isValid()) db_.driver()->moveToThread(destino);
}

// Hands out Qt's own handle for statements made outside this class. What was deferred is sent
// first, otherwise such a statement could reach the server ahead of its transaction's BEGIN.
QSqlDatabase& Banco::qt() {
  // Only a transaction's BEGIN and what executarComOSeguinte keeps can wait.
  if (profundidade_ > 0 && !perdida_) noMotor([](motor::Conexao& c) { c.enviarAdiados(); });
  return db_;
}

// Inside a transaction the statement may wait and travel with the next one. Outside, nothing is
// sure to follow and carry it, so it runs at once.
void Banco::executarComOSeguinte(const QString& sql, const Params& p) {
  if (profundidade_ == 0) {
    executar(sql, p);
    return;
  }
  adiarNoMotor(sql, p, true);
}

void Banco::adiarNoMotor(const QString& sql, const Params& p, bool preparado) {
#ifdef ORDANIX_COSTURA_FALHAS
  costura::interno::antesDeEscrever(sql);
#endif
  if (leituraDe == this) encerrarLeitura(*this);
  const Params valores = paraBanco(p);
  // The listener hears the statement now, when it is asked for, and so in the program's order.
  if (escuta()) escuta()(sql, valores, preparado);
  noMotor([&](motor::Conexao& c) { c.adiar(sql, valores, preparado); });
}

void Banco::executarLote(const QString& sql, const std::vector<Params>& lotes) {
#ifdef ORDANIX_COSTURA_FALHAS
  costura::interno::antesDeEscrever(sql);
#endif
  if (leituraDe == this) encerrarLeitura(*this);
  std::vector<Params> conv;
  conv.reserve(lotes.size());
  for (const Params& p : lotes) conv.push_back(paraBanco(p));
  if (escuta()) {
    // One call for each set of values: a batch of three rows is heard as three statements.
    for (const Params& p : conv) escuta()(sql, p, false);
  }
  noMotor([&](motor::Conexao& c) { c.executarLote(sql, conv); });
}

// Gives the INSERT or UPDATE for a set of columns, built once and kept. Columns a and b of table t
// with key id give "INSERT INTO t (a, b) VALUES (?, ?) RETURNING id" or "UPDATE t SET a = ?, b = ?
// WHERE id = ?". The reference points into montados_ and can be invalidated by the next call, so
// callers copy the text.
const QString& Banco::textoMontado(Montagem tipo, const QString& tabela, const QString& colunaChave,
                                   const Valores& valores) {
  // Most writes find their text here: a module writes its rows with the same
  // names each time.
  const auto mesmas = [&](const TextoMontado& m) {
    // The sizes are compared before the names, so the loop below can index both lists. The order
    // of the columns counts too: the same names in another order make another text.
    if (m.tipo != tipo || m.colunas.size() != valores.size() || m.tabela != tabela || m.chave != colunaChave) {
      return false;
    }
    for (std::size_t i = 0; i < valores.size(); ++i) {
      if (m.colunas[i] != valores[i].first) return false;
    }
    return true;
  };
  for (const TextoMontado& m : montados_) {
    if (mesmas(m)) return m.sql;
  }
  QString sql;
  // An upper estimate that spares reallocations: the fixed words of the longer form, the INSERT,
  // take 36 characters, and a column of an UPDATE takes 6 beyond its name, for ", " and " = ?".
  qsizetype tamanho = tabela.size() + colunaChave.size() + 40;
  for (const auto& [c, v] : valores) tamanho += c.size() + 6;
  sql.reserve(tamanho);
  // The column names separated by commas, each followed by `depois`.
  const auto colunasSeparadas = [&](QLatin1String depois) {
    for (std::size_t i = 0; i < valores.size(); ++i) {
      if (i > 0) sql += QLatin1String(", ");
      sql += valores[i].first;
      sql += depois;
    }
  };
  if (tipo == Montagem::Insercao) {
    sql += QLatin1String("INSERT INTO ");
    sql += tabela;
    // SQL takes no empty column list, so a row without given values needs this form.
    if (valores.empty()) {
      sql += QLatin1String(" DEFAULT VALUES");
    } else {
      sql += QLatin1String(" (");
      colunasSeparadas(QLatin1String(""));
      sql += QLatin1String(") VALUES (");
      for (std::size_t i = 0; i < valores.size(); ++i) sql += i == 0 ? QLatin1String("?") : QLatin1String(", ?");
      sql += QLatin1Char(')');
    }
    sql += QLatin1String(" RETURNING ");
    sql += colunaChave;
  } else {
    sql += QLatin1String("UPDATE ");
    sql += tabela;
    sql += QLatin1String(" SET ");
    colunasSeparadas(QLatin1String(" = ?"));
    sql += QLatin1String(" WHERE ");
    sql += colunaChave;
    sql += QLatin1String(" = ?");
  }
  TextoMontado novo{tipo, tabela, colunaChave, {}, std::move(sql)};
  novo.colunas.reserve(valores.size());
  for (const auto& [c, v] : valores) novo.colunas.push_back(c);
  // A few dozen kinds of row are written in a session's actions; beyond
  // that the oldest kept text gives its place.
  constexpr std::size_t kMontados = 48;
  if (montados_.size() < kMontados) {
    montados_.push_back(std::move(novo));
    return montados_.back().sql;
  }
  // Past 48 texts the places are reused in turn, 0 to 47 and round again, by age and not by use. A
  // text that is replaced is simply built again when next needed.
  TextoMontado& lugar = montados_[proximoMontado_];
  proximoMontado_ = (proximoMontado_ + 1) % kMontados;
  lugar = std::move(novo);
  return lugar.sql;
}

// Checks the values, then inserts the row and returns its new key. A failed check throws before
// any SQL of the insertion runs.
qint64 Banco::inserir(const QString& tabela, const QString& colunaChave, const Valores& valores) {
  verificarDominios(tabela, valores);
  // The new row has no key yet, so 0 is passed where atualizar passes the row's id.
  verificarReferencias(*this, tabela, colunaChave, 0, valores);
  Params p;
  p.reserve(static_cast<qsizetype>(valores.size()));
  for (const auto& [c, v] : valores) p.append(v);
  // A copy: the kept text may give its place while this one runs.
  const QString sql = textoMontado(Montagem::Insercao, tabela, colunaChave, valores);
  return inserirVerificado(sql, p, tabela);
}

// For callers that bring their own INSERT. The text must return the key as its first column, as
// the texts of textoMontado do, because inserirVerificado reads it from there.
qint64 Banco::inserirComTexto(const QString& sql, const QStringList& colunas, const Params& p,
                              const QString& tabela) {
  verificarDominios(tabela, colunas, p);
  verificarReferencias(*this, tabela, colunas, p);
  return inserirVerificado(sql, p, tabela);
}

qint64 Banco::inserirVerificado(const QString& sql, const Params& p, const QString& tabela) {
  const QVariant id = escalar(sql, p);
  if (!id.isValid()) throw ErroBanco(QStringLiteral("Erro no banco de dados: a nova linha de %1 não devolveu a chave.").arg(tabela));
  return id.toLongLong();
}

int Banco::atualizar(const QString& tabela, const QString& colunaChave, qint64 id,
                     const Valores& valores) {
  // An UPDATE needs at least one column after SET, so with nothing to change no statement is sent
  // and 0 rows are reported.
  if (valores.empty()) return 0;
  verificarDominios(tabela, valores);
  verificarReferencias(*this, tabela, colunaChave, id, valores);
  Params p;
  p.reserve(static_cast<qsizetype>(valores.size()) + 1);
  for (const auto& [c, v] : valores) p.append(v);
  // The key goes last because its placeholder, in the WHERE, comes after those of the SET.
  p.append(id);
  const QString sql = textoMontado(Montagem::Atualizacao, tabela, colunaChave, valores);
  return executar(sql, p);
}

QString Banco::limite(qint64 n) const { return QStringLiteral(" LIMIT %1").arg(n); }

QDate Banco::dataServidor() {
  // SQLite's date('now') is in UTC. At 22:30 in a zone three hours behind it, UTC is already on
  // the next day, so 'localtime' is needed. Its answer is a text, parsed below.
  const QString sql = motor_ == Motor::SQLite ? QStringLiteral("SELECT date('now','localtime')")
                                              : QStringLiteral("SELECT CURRENT_DATE");
  const QVariant v = escalar(sql);
  if (v.typeId() == QMetaType::QDate) return v.toDate();
  return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

QString Banco::comparaTexto(const QString& expr) const {
  return QStringLiteral("ORD_NORM(") + expr + QLatin1Char(')');
}

// Drawn from one count for every connection of the process, so that a
// number never stands for two transactions (nor for one of a connection
// since closed whose memory a new one took).
void Banco::novaGeracao() {
  static std::atomic<quint64> geracoes{0};
  geracao_ = ++geracoes;
}

// Only the first level is a real transaction; deeper ones are save points named after the depth
// they start at. Starting twice runs BEGIN (depth 1) and SAVEPOINT ord_sp1 (depth 2). Confirming
// then releases ord_sp1, back to depth 1, and confirming again runs COMMIT.
void Banco::iniciarTransacao() {
  if (leituraDe == this) encerrarLeitura(*this);
  if (profundidade_ == 0) {
    novaGeracao();
    // SQLite: take the write lock at once, so two workstations never
    // deadlock upgrading a read lock in the middle of an action.
    // PostgreSQL: BEGIN takes no lock and reads nothing, so it waits to go
    // with the transaction's first statement, a round trip less an action.
    if (motor_ == Motor::SQLite) executar(QStringLiteral("BEGIN IMMEDIATE"));
    else adiarNoMotor(QStringLiteral("BEGIN"), {}, false);
  } else {
    executar(textoPonto(PontoDeSalvamento::Abrir, profundidade_));
  }
  // Raised only once the statement was accepted, so a start that throws needs no matching undo.
  ++profundidade_;
}

void Banco::confirmarTransacao() {
  // With no transaction open, confirming does nothing, and neither does undoing.
  if (profundidade_ <= 0) return;
  // A transaction whose connection was lost is gone: it cannot be confirmed.
  if (perdida_) throw ErroBanco(kConexaoPerdida, ErroBanco::Tipo::ConexaoPerdida);
  // The depth drops only after success, so a failed COMMIT is still rolled back.
  if (profundidade_ == 1) executar(QStringLiteral("COMMIT"));
  else executar(textoPonto(PontoDeSalvamento::Liberar, profundidade_ - 1));
  // Releasing a save point keeps the number, since its writes still belong to the open
  // transaction; only the outermost COMMIT draws a new one.
  if (--profundidade_ == 0) novaGeracao();
}

void Banco::desfazerTransacao() {
  if (profundidade_ <= 0) return;
  // Dropped first, the reverse of confirmarTransacao: the level is over even if the ROLLBACK
  // fails. With a lost connection this is what brings the depth back to 0 and lets conexao()
  // connect again.
  --profundidade_;
  // Each undo draws a new number, even one that goes back only to a save point, because what was
  // written since then no longer stands.
  novaGeracao();
  // The server already dropped the transaction of a lost connection.
  if (perdida_) return;
  if (profundidade_ == 0) executar(QStringLiteral("ROLLBACK"));
  else executar(textoPonto(PontoDeSalvamento::Desfazer, profundidade_));
}

// ---------------------------------------------------------------- grouped reads

bool abrirLeitura(Banco& b) {
  // Refused on PostgreSQL, inside a transaction, and while this thread already has a grouped read
  // open. On false nothing was begun.
  if (b.motor() != Motor::SQLite || b.profundidadeTransacao() > 0 || leituraDe != nullptr) return false;
  // A deferred BEGIN: the read lock is taken by the first SELECT and held,
  // with its view of the file, until the COMMIT.
  b.executar(QStringLiteral("BEGIN"));
  // Set after the BEGIN: with it already set, executar() would see an open grouped read and end it
  // before starting.
  leituraDe = &b;
  return true;
}

void encerrarLeitura(Banco& b) {
  // Does nothing when b has no grouped read open on this thread, so it can be called without
  // asking first.
  if (leituraDe != &b) return;
  // Cleared before the COMMIT, because executar() ends an open grouped read itself and would call
  // this function again without end.
  leituraDe = nullptr;
  try {
    b.executar(QStringLiteral("COMMIT"));
  } catch (const ErroBanco& e) {
    // Nothing was written in it: let it go, so the next transaction can begin.
    qWarning("Leitura agrupada não confirmada (%s); desfeita.", qUtf8Printable(e.texto()));
    b.executar(QStringLiteral("ROLLBACK"));
  }
}

bool leituraAberta(const Banco& b) { return leituraDe == &b; }

// ---------------------------------------------------------------- Transacao

Transacao::Transacao(Banco& b) : banco_(b) { banco_.iniciarTransacao(); }

Transacao::~Transacao() {
  // After confirmar() there is nothing to undo. Leaving the scope in any other way, by an early
  // return or an exception, undoes this level.
  if (!aberta_) return;
  try {
    banco_.desfazerTransacao();
  } catch (...) {  // a destructor must not throw; the connection reports it next time
  }
}

void Transacao::confirmar() {
  if (!aberta_) return;
  banco_.confirmarTransacao();
  // Reached only if the confirmation did not throw; otherwise the object still counts as open and
  // its destructor undoes the work.
  aberta_ = false;
}

// ---------------------------------------------------------------- global

Banco& CONEXAO_BANCO() {
  // The thread's own connection takes precedence over the global one, so code that calls
  // CONEXAO_BANCO() works unchanged in a thread with its own connection.
  if (conexaoDaThread != nullptr) return *conexaoDaThread;
  auto& b = conexaoGlobal();
  if (!b) throw ErroBanco(QStringLiteral("Erro no banco de dados: nenhuma conexão aberta."));
  return *b;
}

bool conexaoAberta() { return conexaoDaThread != nullptr || conexaoGlobal() != nullptr; }

// Destroys the connection held before, so references obtained from CONEXAO_BANCO() must no longer
// be in use. An empty pointer just closes it.
void definirConexao(std::unique_ptr<Banco> b) { conexaoGlobal() = std::move(b); }

// Only borrows b, which must outlive this object. The former connection is remembered and put back
// by the destructor, so uses can nest if they end in reverse order on the same thread.
ConexaoDaThread::ConexaoDaThread(Banco& b) : anterior_(conexaoDaThread) { conexaoDaThread = &b; }

ConexaoDaThread::~ConexaoDaThread() { conexaoDaThread = anterior_; }

// An empty function stops the listening. While one is set, statements on SQLite have their values
// converted as well, so that it hears them as stored.
void escutarComandos(EscutaComandos e) { escuta() = std::move(e); }

bool escutandoComandos() { return static_cast<bool>(escuta()); }

}  // namespace ord
