// The PostgreSQL side of the data layer lives in a module of its own
// (libordanix_pg.so, with libpq and the Kerberos and LDAP libraries it
// brings), loaded the first time a PostgreSQL database is opened: a program
// on the embedded database never maps them.
#include <memory>

#include "platform/banco_motor.h"
#include "platform/modulo.h"

namespace ord::motor {

namespace {

using FnConexao = void (*)(QSqlDatabase&, const ConfigBanco&, std::unique_ptr<Conexao>&);
using FnFalha = void (*)(const ConfigBanco&, const QString&, ErroBanco*&);

template <class Fn>
Fn doModulo(const char* simbolo) {
  QString erro;
  const QFunctionPointer f = funcaoDoModulo("ordanix_pg", simbolo, &erro);
  if (!f) {
    throw ErroBanco(QStringLiteral("Erro no banco de dados: o módulo do PostgreSQL (libordanix_pg) não pôde ser "
                                   "carregado: %1")
                        .arg(erro));
  }
  return reinterpret_cast<Fn>(f);
}

}  // namespace

std::unique_ptr<Conexao> postgres(QSqlDatabase& db, const ConfigBanco& cfg) {
  std::unique_ptr<Conexao> c;
  doModulo<FnConexao>("ordanix_pg_conexao")(db, cfg, c);
  return c;
}

ErroBanco falhaAoAbrirPostgres(const ConfigBanco& cfg, const QString& textoDriver) {
  ErroBanco* e = nullptr;
  doModulo<FnFalha>("ordanix_pg_falha_ao_abrir")(cfg, textoDriver, e);
  const std::unique_ptr<ErroBanco> dono(e);
  return *dono;
}

}  // namespace ord::motor
