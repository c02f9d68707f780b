#include "platform/conexao_propria.h"

#include <QRegularExpression>
#include <QSqlDriver>

#include <sqlite3.h>

#include "platform/modulo.h"

namespace ord {

namespace {

// libpq's side lives in the PostgreSQL module (banco_postgres.cpp).
using FnPedido = void* (*)(QSqlDatabase&);
using FnCancelar = void (*)(void*);

template <class Fn>
Fn doModuloPg(const char* simbolo) {
  return funcaoExigida<Fn, ErroBanco>("ordanix_pg", simbolo, QStringLiteral("do PostgreSQL"));
}

}  // namespace

ConfigBanco configuracaoDe(Banco& b) {
  const QSqlDatabase& db = b.qt();
  ConfigBanco c;
  c.motor = b.motor();
  if (c.motor == Motor::SQLite) {
    c.arquivo = db.databaseName();
    return c;
  }
  c.host = db.hostName();
  c.porta = db.port();
  c.nome = db.databaseName();
  c.usuario = db.userName();
  c.senha = db.password();
  static const QRegularExpression tempo(QStringLiteral("connect_timeout=(\\d+)"));
  const QRegularExpressionMatch m = tempo.match(db.connectOptions());
  if (m.hasMatch()) c.timeoutSegundos = m.captured(1).toInt();
  return c;
}

Interrupcao::Interrupcao(Banco& b) : motor_(b.motor()) {
  QSqlDatabase& db = b.qt();
  if (motor_ == Motor::SQLite) {
    const QVariant h = db.driver()->handle();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0) alvo_ = *static_cast<sqlite3* const*>(h.data());
    return;
  }
  alvo_ = doModuloPg<FnPedido>("ordanix_pg_pedido_cancelamento")(db);
}

Interrupcao::~Interrupcao() {
  if (motor_ != Motor::PostgreSQL || alvo_ == nullptr) return;
  try {
    doModuloPg<FnCancelar>("ordanix_pg_liberar_pedido")(alvo_);
  } catch (const ErroBanco& e) {
    // A destructor cannot throw; the module that made the request is loaded,
    // so this is not reached, and if it were the request is only left to the server.
    qWarning("Ordanix: pedido de cancelamento não liberado: %s", qUtf8Printable(e.texto()));
  }
}

void Interrupcao::interromper() {
  if (alvo_ == nullptr) return;
  if (motor_ == Motor::SQLite) {
    sqlite3_interrupt(static_cast<sqlite3*>(alvo_));  // the one call SQLite lets another thread make
  } else {
    doModuloPg<FnCancelar>("ordanix_pg_cancelar")(alvo_);
  }
}

}  // namespace ord
