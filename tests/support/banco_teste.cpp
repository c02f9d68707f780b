#include "support/banco_teste.h"

#include <QCoreApplication>
#include <QMap>
#include <QRandomGenerator>
#include <QStringList>

#include "foundation/mdl_globais.h"
#include "platform/migracoes.h"

namespace teste {

namespace {

QMap<QString, QString> paramsPg() {
  QMap<QString, QString> m;
  const QString txt = QString::fromLocal8Bit(qgetenv("ORDANIX_TEST_PG"));
  for (const QString& par : txt.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const qsizetype i = par.indexOf(QLatin1Char('='));
    if (i > 0) m.insert(par.left(i), par.mid(i + 1));
  }
  return m;
}

ord::ConfigBanco configPg(const QString& nome) {
  const auto m = paramsPg();
  ord::ConfigBanco c;
  c.motor = ord::Motor::PostgreSQL;
  c.host = m.value(QStringLiteral("host"), QStringLiteral("127.0.0.1"));
  c.porta = m.value(QStringLiteral("port"), QStringLiteral("5432")).toInt();
  c.usuario = m.value(QStringLiteral("user"), QStringLiteral("postgres"));
  c.senha = m.value(QStringLiteral("password"));
  c.nome = nome;
  return c;
}

}  // namespace

bool postgresDisponivel() { return !qgetenv("ORDANIX_TEST_PG").isEmpty(); }

BancoTeste::BancoTeste(ord::Motor motor, bool migrar) : motor_(motor) {
  if (motor == ord::Motor::SQLite) {
    cfg_.motor = ord::Motor::SQLite;
    cfg_.arquivo = dir_.filePath(QStringLiteral("teste.db"));
  } else {
    nomePg_ = QStringLiteral("ord_t_%1_%2")
                  .arg(QCoreApplication::applicationPid())
                  .arg(QRandomGenerator::global()->generate64() % 1000000000000ULL);
    auto admin = ord::Banco::abrir(configPg(QStringLiteral("postgres")));
    admin->executar(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(nomePg_));
    cfg_ = configPg(nomePg_);
  }
  ord::definirConexao(ord::Banco::abrir(cfg_));
  if (migrar) ord::aplicarMigracoes(ord::CONEXAO_BANCO());
  MDL_GLOBAIS::LIMPA_ESTADO();
}

BancoTeste::~BancoTeste() {
  ord::definirConexao(nullptr);
  MDL_GLOBAIS::LIMPA_ESTADO();
  if (motor_ == ord::Motor::PostgreSQL) {
    try {
      auto admin = ord::Banco::abrir(configPg(QStringLiteral("postgres")));
      admin->executar(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nomePg_));
    } catch (const ord::ErroBanco&) {
      // A leftover test database is harmless: the test server is thrown away.
    }
  }
}

std::unique_ptr<ord::Banco> BancoTeste::outraConexao() const { return ord::Banco::abrir(cfg_); }

void ComBanco::SetUp() {
  if (GetParam() == ord::Motor::PostgreSQL && !postgresDisponivel()) {
    GTEST_SKIP() << "PostgreSQL de teste não configurado (ORDANIX_TEST_PG); use scripts/test.sh";
  }
  bt_ = std::make_unique<BancoTeste>(GetParam());
}

void ComBanco::TearDown() { bt_.reset(); }

std::string nomeMotor(const ::testing::TestParamInfo<ord::Motor>& info) {
  return info.param == ord::Motor::SQLite ? "SQLite" : "PostgreSQL";
}

}  // namespace teste
