#pragma once
// The schema grows by numbered migrations (db/migrations/NNNN_nome.sql), the
// same source for SQLite and PostgreSQL. A migration file is SQL with a few
// directives in comment lines:
//   -- @todos / -- @sqlite / -- @postgres   what follows runs on both engines,
//                                           or on one of them only
//   -- @bloco ... -- @fim                   one statement that holds ';' inside
//                                           (triggers, functions)
//   -- @carga arquivo.csv TABELA (COLUNA=coluna_csv, ...)
//                                           loads reference rows from db/data
// and two type words: {{CHAVE}} (64-bit identity primary key) and {{BINARIO}}.
// Statements end with ';' at the end of a line.
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "platform/banco.h"

namespace ord {

struct Migracao {
  int numero = 0;
  QString nome;
  QString texto;
};

// The migrations built into the program, in number order.
std::vector<Migracao> migracoesEmbutidas();

// The statements of a migration for one engine (without the loads).
QStringList comandosMigracao(const QString& texto, Motor motor);

// Highest migration applied to the database (0 for a new database).
int versaoEsquema(Banco& b);

// Applies, all in one transaction, every migration above the database's
// version up to `ate`. Throws ErroBanco naming the migration that failed;
// then none of them is applied. When any was applied, the planner's
// statistics are refreshed after them (ANALYZE; PRAGMA optimize on SQLite).
void aplicarMigracoes(Banco& b, const std::vector<Migracao>& migracoes, int ate = 1 << 30);
inline void aplicarMigracoes(Banco& b) { aplicarMigracoes(b, migracoesEmbutidas()); }

// Opens the database of the configuration brought to the schema of these
// migrations. A SQLite file that does not exist yet is built whole under a
// temporary name in its folder (one transaction, no journal on disk, no sync
// before the end), synced, and only then given its name: a failed or
// interrupted build leaves no database behind, and the next start builds it
// again. Throws ErroBanco as Banco::abrir and aplicarMigracoes do.
std::unique_ptr<Banco> abrirAtualizado(const ConfigBanco& cfg, const std::vector<Migracao>& migracoes);
// The same with the built-in migrations, whose texts are read only when the
// database lacks one of them (the start of an up-to-date database reads the
// version alone).
std::unique_ptr<Banco> abrirAtualizado(const ConfigBanco& cfg);

// A new SQLite file is a copy of the database the migrations make from
// nothing, built with the program (tools/modelo_banco.cpp) and carried in it
// with the digest of the migrations it was made from: a build from other
// migrations (or a program built without it) runs them instead. The copy
// gets the time it was made as the time each migration was applied.
QString resumoMigracoes(const std::vector<Migracao>& migracoes);
// Builds at `arquivo` (which must not exist) the database these migrations
// make from nothing, as a new file would get it by running them.
void construirModeloSqlite(const QString& arquivo, const std::vector<Migracao>& migracoes);

}  // namespace ord
