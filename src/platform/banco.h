#pragma once
// The data-access layer every screen and module uses: one connection per
// process (CONEXAO_BANCO), statements with bound parameters only, rows read
// by position through a cursor or by column name without regard to letter
// case (PostgreSQL folds unquoted names to lower case), 64-bit keys, and
// transactions as scopes. Statements go to each engine through its own C
// interface (sqlite3, libpq): one round trip per statement on PostgreSQL
// (a transaction's BEGIN goes with its first statement), statements prepared
// once per connection on SQLite.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/erro.h"

class QThread;

namespace ord {

enum class Motor { SQLite, PostgreSQL };

struct ConfigBanco {
  Motor motor = Motor::SQLite;
  QString arquivo;  // SQLite: the database file
  QString host;     // PostgreSQL
  int porta = 5432;
  QString nome;
  QString usuario;
  QString senha;
  int timeoutSegundos = 10;  // connection and statement time-out
};

// A database failure, with a Portuguese text fit for a message box and its
// kind, read from the engine's own error code, so that a caller can tell a
// duplicate from a lock or a lost server without asking the database again.
class ErroBanco : public Erro {
 public:
  enum class Tipo {
    Outro,
    Unico,           // a unique index or key refused the row
    Ocupado,         // a lock or busy time-out, a deadlock, a serialisation failure
    ConexaoPerdida,  // the server went away or the connection broke
    SomenteLeitura,  // the database file cannot be written: the next action opens it again
  };
  explicit ErroBanco(const QString& texto, Tipo tipo = Tipo::Outro);
  Tipo tipo() const { return tipo_; }

 private:
  Tipo tipo_;
};

using Params = QVariantList;
using Valores = std::vector<std::pair<QString, QVariant>>;

// The check every insert and update of Banco passes: throws Recusa for the
// first value of `valores` that lies outside its column's declared domain
// (platform/dominio_numero.h; NULL passes, and the table's undeclared
// columns too). Declared here, so that the data layer calls it without
// including the declarations, which are written over its types.
void verificarDominios(const QString& tabela, const Valores& valores);
// The same for a ready statement's columns and the values bound to them, in order.
void verificarDominios(const QString& tabela, const QStringList& colunas, const Params& valores);

class Banco;
// The other check of every insert and update: the rows its references point
// to read again in the caller's transaction, a gone one refused
// (platform/referencia.h, where it is defined with the declarations). `id`
// above 0: an update of that row, which only the references it changes
// are read for.
void verificarReferencias(Banco& b, const QString& tabela, const QString& colunaChave, qint64 id,
                          const Valores& valores);
void verificarReferencias(Banco& b, const QString& tabela, const QStringList& colunas, const Params& valores);

// A query's column names and where each is: a name is found by a table
// made once from them, not by comparing it with each name (a row of a
// hundred columns read by name would compare thousands of names). Made once
// per statement and shared by its cursors and rows.
class NomesColunas {
 public:
  explicit NomesColunas(QStringList nomes);
  const QStringList& lista() const { return nomes_; }
  int tamanho() const { return static_cast<int>(nomes_.size()); }
  // The position of a column, -1 when absent: the name as written first,
  // then letter case aside (PostgreSQL folds unquoted names to lower case),
  // then "TABELA.COLUNA" by the column's own name. Of two columns with the
  // name, the first.
  int indice(QStringView coluna) const;

 private:
  int procurar(QStringView coluna) const;
  int comparando(QStringView coluna) const;

  QStringList nomes_;
  // Open addressing over the names with ASCII letters folded: each slot
  // holds the first position of its name (-1: empty), and whether another
  // column has the name in another letter case. Empty when a name is not
  // ASCII: then they are compared one by one, as Qt folds letter case.
  struct Vaga {
    qint32 posicao = -1;
    bool variantes = false;
  };
  std::vector<Vaga> vagas_;
};

// A row's cells as SQLite gave them: numbers as numbers, texts as their UTF-8
// bytes one after another in one buffer, made into a QString only when read.
// A wide row (an invoice's header and the names it shows: some hundred and
// sixty columns, most never read on a given screen) then costs two
// allocations, not one per text, to make and to free.
struct CelulasCruas {
  enum class Tipo : quint8 { Nulo, Inteiro, Real, Texto, Valor };
  struct Celula {
    Tipo tipo = Tipo::Nulo;
    qsizetype tamanho = 0;  // a text's bytes
    union {
      qint64 inteiro = 0;
      double real;
      qsizetype inicio;  // a text's first byte in textos; a Valor's place in valores
    };
  };
  std::vector<Celula> celulas;
  QByteArray textos;
  std::vector<QVariant> valores;  // the cells of another form (a blob), as the engine's reader gives them
};

// A row kept after its query: columns found by name without regard to letter
// case (the names are shared by every row of the query) or by position.
class Linha {
 public:
  Linha() = default;
  Linha(std::shared_ptr<const QStringList> nomes, std::vector<QVariant> valores);
  Linha(std::shared_ptr<const NomesColunas> nomes, std::vector<QVariant> valores)
      : nomes_(std::move(nomes)), valores_(std::move(valores)) {}
  // Each cell read as the engine's reader reads it (LeitorSqlite::valor, texto...).
  Linha(std::shared_ptr<const NomesColunas> nomes, std::shared_ptr<const CelulasCruas> cruas)
      : nomes_(std::move(nomes)), cruas_(std::move(cruas)) {}

  bool tem(const QString& coluna) const { return indice(coluna) >= 0; }
  // The raw value; throws ErroBanco when the column does not exist.
  QVariant valor(const QString& coluna) const;
  QVariant valor(int indice) const;  // an invalid QVariant outside the row
  bool nulo(const QString& coluna) const;
  QString texto(const QString& coluna) const;  // NULL reads as empty text
  qint64 inteiro(const QString& coluna) const;  // NULL reads as 0
  double numero(const QString& coluna) const;   // NULL reads as 0
  bool logico(const QString& coluna) const;     // true when not NULL and not 0
  QDate data(const QString& coluna) const;      // NULL reads as a null date
  // The same by position (PosicoesColunas below); outside the row reads as NULL.
  bool nulo(int indice) const;
  QString texto(int indice) const;
  qint64 inteiro(int indice) const;
  double numero(int indice) const;
  bool logico(int indice) const;
  QDate data(int indice) const;
  int colunas() const { return static_cast<int>(cruas_ ? cruas_->celulas.size() : valores_.size()); }
  const std::shared_ptr<const NomesColunas>& nomes() const { return nomes_; }

 private:
  int indice(const QString& coluna) const;
  int existente(const QString& coluna) const;  // throws ErroBanco when the column does not exist
  const QVariant& em(int indice) const;
  // The raw cell at indice; nullptr outside the row or in a row of values.
  const CelulasCruas::Celula* crua(int indice) const {
    if (!cruas_ || indice < 0 || indice >= colunas()) return nullptr;
    return &cruas_->celulas[static_cast<std::size_t>(indice)];
  }
  QString textoCru(const CelulasCruas::Celula& c) const {
    return QString::fromUtf8(cruas_->textos.constData() + c.inicio, c.tamanho);
  }

  std::shared_ptr<const NomesColunas> nomes_;
  std::vector<QVariant> valores_;
  std::shared_ptr<const CelulasCruas> cruas_;
};

// The positions of a fixed list of names in the rows of a statement, found
// once while its rows share the same names (a statement kept prepared gives
// every row the same ones): a wide row read column by column, load after
// load, otherwise finds each name anew.
//   static const char* const kNomes[] = {"NUMERO_NFe", "SERIE"};
//   static PosicoesColunas p(kNomes);
//   const std::vector<int>& i = p.em(linha);  linha.texto(i[0]) ...
class PosicoesColunas {
 public:
  explicit PosicoesColunas(QStringList nomes) : nomes_(std::move(nomes)) {}
  template <std::size_t N>
  explicit PosicoesColunas(const char* const (&nomes)[N]) {
    for (const char* n : nomes) nomes_ << QString::fromLatin1(n);
  }
  // Each name's position in l, in the list's order; throws ErroBanco, as
  // Linha::valor does, when a name is not among l's columns.
  const std::vector<int>& em(const Linha& l);

 private:
  QStringList nomes_;
  std::shared_ptr<const NomesColunas> de_;  // kept, so no other names take its place
  std::vector<int> posicoes_;
};

namespace motor {
class Leitor;
class Conexao;
}  // namespace motor

// A query read forward, row by row, straight from the engine: find a
// column's position once with coluna() before the loop, then read by
// position. Nothing is copied for a column that is not read.
//   Cursor c = b.cursor("SELECT ID_CIDADE, Cidade FROM CIDADES ORDER BY Cidade");
//   while (c.proxima()) lista.emplace_back(c.inteiro(0), c.texto(1));
// The values read the same as Linha's. A cursor lives no longer than its
// connection, and another statement may run while it is open.
class Cursor {
 public:
  Cursor(Cursor&&) noexcept;
  Cursor& operator=(Cursor&&) noexcept;
  ~Cursor();

  bool proxima();  // moves to the next row; false after the last one
  int colunas() const;
  const QStringList& nomes() const { return nomes_->lista(); }
  // Position of a column by name, letter case ignored; throws ErroBanco when absent.
  int coluna(const QString& nome) const;
  bool tem(const QString& nome) const;

  bool nulo(int i) const;
  QVariant valor(int i) const;
  QString texto(int i) const;   // NULL reads as empty text
  // texto(i) appended to destino as UTF-8, copied straight from the engine's
  // bytes where it holds text (a list keeps thousands of them).
  void anexarUtf8(int i, QByteArray& destino) const;
  qint64 inteiro(int i) const;  // NULL reads as 0
  double numero(int i) const;   // NULL reads as 0
  bool logico(int i) const;     // true when not NULL and not 0
  QDate data(int i) const;      // NULL reads as a null date
  Linha linha() const;          // the current row, kept

  // A value as the engine holds it in the current row, for the readers of
  // long lists: one call per cell, nothing copied. Valid until proxima().
  struct Bruto {
    enum class Tipo { Nulo, Inteiro, Real, Texto, Outro };  // Outro: read it through the functions above
    Tipo tipo = Tipo::Outro;
    qint64 inteiro = 0;
    double real = 0.0;
    const char* texto = nullptr;  // UTF-8, not terminated
    qsizetype tamanho = 0;
  };
  Bruto bruto(int i) const;
  // The whole current row the same way, in one call: destino gets colunas()
  // cells, each what bruto(i) gives. Valid until proxima().
  void brutos(Bruto* destino) const;
  // The Julian day (QDate::toJulianDay) of the date an ISO text begins with
  // ("2025-03-31", also followed by a time), without a QDate; false when the
  // text does not begin so or the date does not exist. What data() reads
  // from such a text, for a raw cell.
  static bool diaIso(const char* p, qsizetype n, qint64& dia);

 private:
  friend class Banco;
  explicit Cursor(std::unique_ptr<motor::Leitor> leitor);
  std::unique_ptr<motor::Leitor> leitor_;
  std::shared_ptr<const NomesColunas> nomes_;
};

class Banco {
 public:
  // Opens a connection; throws ErroBanco with the reason when it cannot
  // (on PostgreSQL a Portuguese sentence for a missing database, a refused
  // user or password and an unreachable server comes before the driver's text).
  static std::unique_ptr<Banco> abrir(const ConfigBanco& cfg);
  ~Banco();
  Banco(const Banco&) = delete;
  Banco& operator=(const Banco&) = delete;

  Motor motor() const { return motor_; }
  // What the user is told when the database opened only for reading (the
  // file's permission); empty when it can be written.
  QString avisoSomenteLeitura();
  // Qt's handle of the same connection (the report reader, the engines'
  // own handles). What waits to go with the next statement (a BEGIN, a
  // lock) is sent first, so what runs through the handle runs inside the
  // transaction, after it.
  QSqlDatabase& qt();
  // Hands a connection made on another thread to the thread that uses it
  // from now on (Qt's driver of the connection belongs to the thread that
  // made it). The start opens the database while the login is built.
  void passarParaThread(QThread* destino);

  // The rows of a query, read forward by position (see Cursor).
  Cursor cursor(const QString& sql, const Params& p = {});
  // The same, for a long statement sent again and again with other values:
  // prepared once per connection, so PostgreSQL parses and plans it once
  // instead of on every call (SQLite prepares every statement once anyway).
  Cursor cursorPreparado(const QString& sql, const Params& p = {});
  // The same, for a list of thousands of rows read inside a transaction: on
  // PostgreSQL the rows come from the server a portion at a time, so the
  // reading holds one portion however long the list (otherwise the whole
  // result is held until the cursor goes). Read it before the transaction
  // it was opened in ends. Outside a transaction it reads as cursor().
  Cursor cursorEmPartes(const QString& sql, const Params& p = {});
  // The same, for a long list read from its first row to its last with
  // nothing else sent meanwhile: on PostgreSQL one statement whose rows come
  // as the server sends them, run as a whole (where a cursor's portions
  // cannot use the server's parallel workers and each costs a round trip),
  // the reading holding a row at a time. A statement sent before the last
  // row is read first takes the rows still to come and keeps them for the
  // cursor (held then, as a whole result is); a cursor given up half-way
  // reads the rest and drops it. In or out of a transaction.
  Cursor cursorCorrido(const QString& sql, const Params& p = {});
  std::vector<Linha> consultar(const QString& sql, const Params& p = {});
  std::optional<Linha> primeira(const QString& sql, const Params& p = {});
  // Calls fn for each row as it is read; fn answers false to stop.
  void percorrer(const QString& sql, const Params& p, const std::function<bool(const Linha&)>& fn);
  // First column of the first row, or an invalid QVariant when no row.
  QVariant escalar(const QString& sql, const Params& p = {});
  // Runs a statement; answers the rows affected.
  int executar(const QString& sql, const Params& p = {});
  // Runs a statement whose only answer is success or failure (a lock taken
  // before a read): inside a transaction on PostgreSQL it goes to the server
  // with the next statement that carries values, in one round trip, and is
  // run and ended before that one begins, so that one sees the data as it
  // stands once this one is through. Its failure is thrown by that next
  // statement; it is kept prepared on the session, as cursorPreparado keeps
  // a query. Outside a transaction, and on SQLite, it runs at once.
  void executarComOSeguinte(const QString& sql, const Params& p = {});

  // Runs one statement once per parameter set, prepared once (bulk loads).
  // Inside a transaction it is all or nothing with the rest of it.
  void executarLote(const QString& sql, const std::vector<Params>& lotes);

  // INSERT of the given columns; answers the new key read back from the database.
  qint64 inserir(const QString& tabela, const QString& colunaChave, const Valores& valores);
  // A ready INSERT ... RETURNING its key into tabela of the columns named, in
  // order, run with p (a caller that writes many rows builds its text once);
  // the values pass the same check as inserir's. Answers the new key.
  qint64 inserirComTexto(const QString& sql, const QStringList& colunas, const Params& p, const QString& tabela);
  // UPDATE of the given columns of the row whose key is id; answers rows affected.
  int atualizar(const QString& tabela, const QString& colunaChave, qint64 id, const Valores& valores);

  // Dialect helpers.
  QString limite(qint64 n) const;  // " LIMIT n": the first n rows
  QDate dataServidor();            // the database server's date
  QString comparaTexto(const QString& expr) const;  // case- and accent-blind form of expr

  // Transactions nest: the outer scope commits; inner ones use save points.
  void iniciarTransacao();
  void confirmarTransacao();
  void desfazerTransacao();
  int profundidadeTransacao() const { return profundidade_; }
  // Changes when a transaction begins or ends and on every rollback, a save
  // point's included: what a transaction read and locked stays read while
  // this number is the same (the references' check keeps what it verified).
  quint64 geracaoTransacao() const { return geracao_; }

  // A lost connection (the server restarted, the network dropped) fails the
  // statement with ErroBanco::Tipo::ConexaoPerdida; the transaction it was
  // in is gone on the server, so every statement and commit of that
  // transaction fails the same way until its scopes have unwound. The next
  // action after that opens the connection again. Nothing is run again.
  bool conexaoPerdida() const { return perdida_; }

 private:
  explicit Banco(const ConfigBanco& cfg);
  void conectar();
  void desconectar();
  void novaGeracao();
  motor::Conexao& conexao();
  template <class F>
  auto noMotor(F&& f) -> decltype(f(std::declval<motor::Conexao&>()));
  Params paraBanco(const Params& p) const;
  // The INSERT run and its key read back, past the domains' check its callers made.
  qint64 inserirVerificado(const QString& sql, const Params& p, const QString& tabela);
  Cursor consultarNoMotor(const QString& sql, const Params& p, bool preparado);
  // A list whose rows may come after the call (in portions, or as the server
  // sends them): `corrido` chooses the second.
  Cursor cursorQueSegue(const QString& sql, const Params& p, bool corrido);
  void adiarNoMotor(const QString& sql, const Params& p, bool preparado);
  QVariant paraBanco(const QVariant& v) const;
  // The text of an INSERT or UPDATE of these columns: built once and kept, so
  // a module that writes the same row again (an item, a stock movement) sends
  // the same text without making it anew.
  enum class Montagem { Insercao, Atualizacao };
  const QString& textoMontado(Montagem tipo, const QString& tabela, const QString& colunaChave,
                              const Valores& valores);
  struct TextoMontado {
    Montagem tipo;
    QString tabela;
    QString chave;
    std::vector<QString> colunas;
    QString sql;
  };
  std::vector<TextoMontado> montados_;
  std::size_t proximoMontado_ = 0;  // the entry replaced when the list is full

  ConfigBanco cfg_;
  Motor motor_;
  QSqlDatabase db_;
  std::unique_ptr<motor::Conexao> nativo_;
  int profundidade_ = 0;
  quint64 geracao_ = 0;
  bool perdida_ = false;
  // The file was found read-only: opened again before the next action outside a transaction.
  bool reabrir_ = false;
};

// One action, one transaction: commits on confirmar(), rolls back otherwise.
class Transacao {
 public:
  explicit Transacao(Banco& b);
  ~Transacao();
  Transacao(const Transacao&) = delete;
  Transacao& operator=(const Transacao&) = delete;
  void confirmar();

 private:
  Banco& banco_;
  bool aberta_ = true;
};

// The one process-wide connection. Throws ErroBanco when none is open.
Banco& CONEXAO_BANCO();
bool conexaoAberta();
// Replaces the process-wide connection (start-up and tests).
void definirConexao(std::unique_ptr<Banco> b);

// Normal form used in case- and accent-blind comparisons of texts.
QString normalizarTexto(const QString& s);

// True when the folder of the given file lies on a network file system (NFS,
// SMB/CIFS and the like), where the embedded database's locks cannot be trusted.
bool emSistemaDeArquivosDeRede(const QString& arquivo);

}  // namespace ord
