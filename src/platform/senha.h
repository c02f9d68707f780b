#pragma once
// Passwords are kept only as salted hashes (Argon2id through libsodium).
#include <QString>

namespace ord::senha {

// A new salted hash of the password, as text for a VARCHAR column.
QString gerarHash(const QString& senha);
// True when the password matches the stored hash; an empty or malformed
// stored value never matches.
bool confere(const QString& hashGuardado, const QString& senha);
// Tests only: the cheapest hashing cost, so suites that create many users stay fast.
void usarCustoMinimo(bool minimo);

}  // namespace ord::senha
