#pragma once
// A fresh database for one test, on either engine, set as CONEXAO_BANCO.
// PostgreSQL runs when ORDANIX_TEST_PG holds a connection text such as
// "host=127.0.0.1 port=5439 user=postgres" (the test script starts that server).
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/banco.h"
#include "support/impressao.h"

namespace teste {

bool postgresDisponivel();

class BancoTeste {
 public:
  // Creates an empty database; applies every migration unless migrar is false.
  explicit BancoTeste(ord::Motor motor, bool migrar = true);
  ~BancoTeste();
  BancoTeste(const BancoTeste&) = delete;
  BancoTeste& operator=(const BancoTeste&) = delete;

  ord::Banco& banco() { return ord::CONEXAO_BANCO(); }
  const ord::ConfigBanco& config() const { return cfg_; }
  // A second connection to the same database (another workstation).
  std::unique_ptr<ord::Banco> outraConexao() const;

 private:
  ord::Motor motor_;
  ord::ConfigBanco cfg_;
  QTemporaryDir dir_;
  QString nomePg_;
};

// PostgreSQL: waits (polling through b, up to 10 s) until a session of b's
// database waits for a lock another one holds; false when none came to wait.
bool esperarSessaoBloqueada(ord::Banco& b);

// Base of tests that run once per engine.
class ComBanco : public ::testing::TestWithParam<ord::Motor> {
 protected:
  // The engine of this run: the parameter, or what a test registered by hand says.
  virtual ord::Motor motorDoTeste() const { return GetParam(); }
  void SetUp() override;
  void TearDown() override;
  ord::Banco& db() { return bt_->banco(); }
  BancoTeste& bancoTeste() { return *bt_; }
  std::unique_ptr<BancoTeste> bt_;
};

std::string nomeMotor(const ::testing::TestParamInfo<ord::Motor>& info);

}  // namespace teste

#define ORDANIX_NOS_DOIS_MOTORES(Suite)                                                         \
  INSTANTIATE_TEST_SUITE_P(Motores, Suite,                                                     \
                           ::testing::Values(ord::Motor::SQLite, ord::Motor::PostgreSQL), \
                           teste::nomeMotor)
