/*
 * Keeps one process-wide state of armed targets and counters, which tests set through the arming
 * functions. The hooks in interno, meant to run just before a write, a line or a rename, advance
 * the counters and fail on reaching the target, clearing it first so that it fires once.
 */
#include "platform/costura.h"

#include "platform/erro_arquivo.h"

namespace ord::costura {

namespace {

struct Estado {
  int alvoEscrita = 0;  // 0: no write armed
  Falha falha;
  int escritas = 0;
  bool contando = false;
  int alvoLinha = -1;  // -1: no file armed; 0: the rename
  int linhas = 0;
};

Estado& estado() {
  static Estado e;
  return e;
}

// INSERT, UPDATE and DELETE change rows; transaction control, reads and
// row locks do not.
bool escreve(const QString& sql) {
  const QString s = sql.trimmed();
  for (const char* verbo : {"INSERT", "UPDATE", "DELETE"}) {
    if (s.startsWith(QLatin1String(verbo), Qt::CaseInsensitive)) return true;
  }
  // A statement whose common table expressions write (WITH ... UPDATE ... INSERT).
  if (s.startsWith(QLatin1String("WITH"), Qt::CaseInsensitive)) {
    // Searched anywhere, as the verb follows the expressions; the trailing blank keeps a name such
    // as UPDATED_AT from counting.
    for (const char* verbo : {"INSERT ", "UPDATE ", "DELETE "}) {
      if (s.contains(QLatin1String(verbo), Qt::CaseInsensitive)) return true;
    }
  }
  return false;
}

}  // namespace

void armarEscrita(int k, Falha falha) {
  Estado& e = estado();
  e.alvoEscrita = k;
  e.falha = std::move(falha);
  e.escritas = 0;
  e.contando = true;
}

void contarEscritas() { armarEscrita(0, {}); }

int escritas() { return estado().escritas; }

void armarArquivo(int n) {
  Estado& e = estado();
  e.alvoLinha = n;
  e.linhas = 0;
}

// Clears the counters too, so escritas() must be read before this.
void desarmar() { estado() = Estado{}; }

namespace interno {

void antesDeEscrever(const QString& sql) {
  Estado& e = estado();
  if (!e.contando || !escreve(sql)) return;
  ++e.escritas;
  if (e.alvoEscrita == 0 || e.escritas != e.alvoEscrita) return;
  // Target and callback are cleared before the call: f may throw, write through this hook again or
  // arm another fault.
  e.alvoEscrita = 0;
  Falha f = std::move(e.falha);
  e.falha = {};
  if (f) f(e.escritas);
}

void antesDaLinha() {
  Estado& e = estado();
  // Covers both -1 (nothing armed) and 0, which is left for antesDeRenomear.
  if (e.alvoLinha <= 0) return;
  if (++e.linhas == e.alvoLinha) {
    e.alvoLinha = -1;
    throw ErroArquivo(QStringLiteral("Falha injetada: disco cheio na linha %1.").arg(e.linhas));
  }
}

void antesDeRenomear() {
  Estado& e = estado();
  if (e.alvoLinha != 0) return;
  e.alvoLinha = -1;
  throw ErroArquivo(QStringLiteral("Falha injetada: o arquivo pronto não pôde ser renomeado."));
}

}  // namespace interno

}  // namespace ord::costura
