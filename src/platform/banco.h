#pragma once
// The data-access layer every screen and module uses: one connection per
// process (CONEXAO_BANCO), statements with bound parameters only, rows read
// by column name without regard to letter case (PostgreSQL folds unquoted
// names to lower case), 64-bit keys, and transactions as scopes.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QTime>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/erro.h"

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
  };
  explicit ErroBanco(const QString& texto, Tipo tipo = Tipo::Outro);
  Tipo tipo() const { return tipo_; }

 private:
  Tipo tipo_;
};

using Params = QVariantList;
using Valores = std::vector<std::pair<QString, QVariant>>;

class Linha {
 public:
  Linha() = default;
  explicit Linha(QSqlRecord rec) : rec_(std::move(rec)) {}

  bool tem(const QString& coluna) const { return rec_.indexOf(coluna) >= 0; }
  // The raw value; throws ErroBanco when the column does not exist.
  QVariant valor(const QString& coluna) const;
  QVariant valor(int indice) const;
  bool nulo(const QString& coluna) const;
  QString texto(const QString& coluna) const;  // NULL reads as empty text
  qint64 inteiro(const QString& coluna) const;  // NULL reads as 0
  double numero(const QString& coluna) const;   // NULL reads as 0
  bool logico(const QString& coluna) const;     // true when not NULL and not 0
  QDate data(const QString& coluna) const;      // NULL reads as a null date
  int colunas() const { return rec_.count(); }

 private:
  QSqlRecord rec_;
};

class Banco {
 public:
  // Opens a connection; throws ErroBanco with the reason when it cannot.
  static std::unique_ptr<Banco> abrir(const ConfigBanco& cfg);
  ~Banco();
  Banco(const Banco&) = delete;
  Banco& operator=(const Banco&) = delete;

  Motor motor() const { return motor_; }
  QSqlDatabase& qt() { return db_; }

  std::vector<Linha> consultar(const QString& sql, const Params& p = {});
  std::optional<Linha> primeira(const QString& sql, const Params& p = {});
  // Calls fn for each row as it is read; fn answers false to stop.
  void percorrer(const QString& sql, const Params& p, const std::function<bool(const Linha&)>& fn);
  // First column of the first row, or an invalid QVariant when no row.
  QVariant escalar(const QString& sql, const Params& p = {});
  // Runs a statement; answers the rows affected.
  int executar(const QString& sql, const Params& p = {});

  // Runs one statement once per parameter set, prepared once (bulk loads).
  void executarLote(const QString& sql, const std::vector<Params>& lotes);

  // INSERT of the given columns; answers the new key read back from the database.
  qint64 inserir(const QString& tabela, const QString& colunaChave, const Valores& valores);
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

 private:
  Banco(QSqlDatabase db, Motor motor);
  QVariant paraBanco(const QVariant& v) const;

  QSqlDatabase db_;
  Motor motor_;
  int profundidade_ = 0;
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

}  // namespace ord
