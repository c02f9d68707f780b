#include "platform/senha.h"

#include "platform/modulo.h"

namespace ord::senha {

// The hashing itself lives in the module "ordanix_senha" (libsodium), which
// the login loads when a password is first checked, not at the start.
namespace {
bool g_minimo = false;

template <class Fn>
Fn doModulo(const char* simbolo) {
  return funcaoExigida<Fn>("ordanix_senha", simbolo, QStringLiteral("de senhas"));
}
}  // namespace

void usarCustoMinimo(bool minimo) { g_minimo = minimo; }

QString gerarHash(const QString& senha) {
  QString hash;
  doModulo<void (*)(const QString&, bool, QString&)>("ordanix_senha_gerar")(senha, g_minimo, hash);
  return hash;
}

bool confere(const QString& hashGuardado, const QString& senha) {
  return doModulo<bool (*)(const QString&, const QString&)>("ordanix_senha_confere")(hashGuardado, senha);
}

}  // namespace ord::senha
