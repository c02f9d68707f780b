#pragma once
// What the fault table needs beside the seam: a digest of every row of the
// database, and a copy of the test database made from it as a template (a
// file copy on SQLite, CREATE DATABASE ... TEMPLATE on PostgreSQL) to run an
// action once cleanly without touching the original.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <vector>

#include "platform/banco.h"
#include "support/banco_teste.h"

namespace teste {

// A digest of every row of every table of CONEXAO_BANCO(), in key order.
// Columns holding a time of day (named HORA...) are left out: two runs of the
// same action a second apart write the same rows at different times.
QByteArray resumoDasLinhas();

// A copy of the test database as it is now. While it lives, usar() and
// voltar() switch CONEXAO_BANCO() between the copy and the original.
class CopiaBanco {
 public:
  explicit CopiaBanco(const BancoTeste& original);
  ~CopiaBanco();
  CopiaBanco(const CopiaBanco&) = delete;
  CopiaBanco& operator=(const CopiaBanco&) = delete;
  void usar();
  void voltar();

 private:
  ord::ConfigBanco original_;
  ord::ConfigBanco copia_;
  QTemporaryDir dir_;
};

// PostgreSQL's sequences move on in a transaction rolled back; a run of an
// action after failed runs takes the keys the clean run took only when they
// are put back. Nothing to do on SQLite.
class ChavesGuardadas {
 public:
  ChavesGuardadas();  // notes every sequence of CONEXAO_BANCO()
  void restaurar();

 private:
  std::vector<std::pair<QString, QVariant>> valores_;
};

}  // namespace teste
