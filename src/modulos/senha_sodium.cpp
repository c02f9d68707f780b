// The module "ordanix_senha": password hashes by libsodium, loaded by the first
// password hashed or checked (platform/senha.cpp).
#include <sodium.h>

#include <QString>

#include <algorithm>
#include <stdexcept>

namespace {

void iniciar() {
  // sodium_init answers 0 the first time, 1 when already set up and -1 on failure. The static
  // keeps that answer, so after a failure each later call throws again without a retry.
  static const bool ok = sodium_init() >= 0;
  if (!ok) throw std::runtime_error("libsodium não pôde ser iniciada.");
}

}  // namespace

extern "C" Q_DECL_EXPORT void ordanix_senha_gerar(const QString& senha, bool minimo, QString& hash) {
  iniciar();
  const QByteArray s = senha.toUtf8();
  char out[crypto_pwhash_STRBYTES];
  const unsigned long long ops = minimo ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
  const size_t mem = minimo ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
  // The hash needs the mem bytes chosen above, and failing to get them is the usual cause of a
  // non-zero answer.
  if (crypto_pwhash_str(out, s.constData(), static_cast<unsigned long long>(s.size()), ops, mem) != 0) {
    throw std::runtime_error("Memória insuficiente para proteger a senha.");
  }
  // The text carries its own salt and cost limits, so ordanix_senha_confere needs no minimo.
  hash = QString::fromLatin1(out);
}

extern "C" Q_DECL_EXPORT bool ordanix_senha_confere(const QString& hashGuardado, const QString& senha) {
  iniciar();
  if (hashGuardado.isEmpty()) return false;
  const QByteArray h = hashGuardado.toLatin1();
  // One byte must remain for the closing zero, which comes from buf being zero-filled.
  if (h.size() >= crypto_pwhash_STRBYTES) return false;
  char buf[crypto_pwhash_STRBYTES] = {};
  std::copy(h.begin(), h.end(), buf);
  const QByteArray s = senha.toUtf8();
  return crypto_pwhash_str_verify(buf, s.constData(), static_cast<unsigned long long>(s.size())) == 0;
}
