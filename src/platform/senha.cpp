#include "platform/senha.h"

#include <sodium.h>

#include <stdexcept>

namespace ord::senha {

namespace {
bool g_minimo = false;

void iniciar() {
  static const bool ok = sodium_init() >= 0;
  if (!ok) throw std::runtime_error("libsodium não pôde ser iniciada.");
}
}  // namespace

void usarCustoMinimo(bool minimo) { g_minimo = minimo; }

QString gerarHash(const QString& senha) {
  iniciar();
  const QByteArray s = senha.toUtf8();
  char out[crypto_pwhash_STRBYTES];
  const unsigned long long ops = g_minimo ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
  const size_t mem = g_minimo ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
  if (crypto_pwhash_str(out, s.constData(), static_cast<unsigned long long>(s.size()), ops, mem) != 0) {
    throw std::runtime_error("Memória insuficiente para proteger a senha.");
  }
  return QString::fromLatin1(out);
}

bool confere(const QString& hashGuardado, const QString& senha) {
  iniciar();
  if (hashGuardado.isEmpty()) return false;
  const QByteArray h = hashGuardado.toLatin1();
  if (h.size() >= crypto_pwhash_STRBYTES) return false;
  char buf[crypto_pwhash_STRBYTES] = {};
  std::copy(h.begin(), h.end(), buf);
  const QByteArray s = senha.toUtf8();
  return crypto_pwhash_str_verify(buf, s.constData(), static_cast<unsigned long long>(s.size())) == 0;
}

}  // namespace ord::senha
