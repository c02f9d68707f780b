#pragma once
// The migrated database that PostgreSQL tests and benchmarks copy: CREATE
// DATABASE ... TEMPLATE is far quicker than running the migrations with
// their reference rows again for each one.
#include <QString>

#include "platform/banco.h"

namespace teste {

// A digest of the migrations: a changed schema never reuses an old model.
QString resumoMigracoes();

// The name of the migrated model on the server `admin` connects to (its
// maintenance database), built on first use. Programs run in parallel: one
// builds it under an advisory lock, under another name, and renames it when
// it is whole; the others wait.
QString modeloPg(const ord::ConfigBanco& admin);

// What to append to a CREATE DATABASE ... TEMPLATE of the model: a copy
// straight from its files, without the template's WAL, where the server
// can (PostgreSQL 15 and later), much quicker than the default.
QString estrategiaDeCopia(ord::Banco& admin);

}  // namespace teste
