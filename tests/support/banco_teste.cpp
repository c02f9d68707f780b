#include "support/banco_teste.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QMap>
#include <QRandomGenerator>
#include <QStringList>
#include <QThread>

#include <stdexcept>

#include "foundation/mdl_globais.h"
#include "platform/migracoes.h"
#include "support/fabrica.h"
#include "support/modelo_pg.h"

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

// A migrated SQLite file that every SQLite test copies: copying it is far
// quicker than running the migrations with their reference rows again. The
// test programs run in parallel and share it: the first builds it under a
// lock, under another name, and renames it when it is whole.
QString modeloSqlite() {
  static const QString caminho = [] {
    const QString pasta = QStringLiteral(ORDANIX_TESTE_MODELOS);
    QDir().mkpath(pasta);
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("ord_modelo_%1.db").arg(resumoMigracoes()));
    if (QFile::exists(arquivo)) return arquivo;
    QLockFile trava(arquivo + QStringLiteral(".trava"));
    trava.setStaleLockTime(0);  // a build killed half-way leaves no lock that counts
    trava.lock();
    if (!QFile::exists(arquivo)) {
      const QString temp = arquivo + QStringLiteral(".em_construcao");
      for (const char* fim : {"", "-wal", "-shm"}) QFile::remove(temp + QLatin1String(fim));
      {
        ord::ConfigBanco cfg;
        cfg.arquivo = temp;
        auto b = ord::Banco::abrir(cfg);
        ord::aplicarMigracoes(*b);
      }  // closing the last connection folds the journal into the file
      if (!QFile::rename(temp, arquivo)) throw std::runtime_error("modelo SQLite não renomeado");
    }
    return arquivo;
  }();
  return caminho;
}

}  // namespace

bool postgresDisponivel() { return !qgetenv("ORDANIX_TEST_PG").isEmpty(); }

BancoTeste::BancoTeste(ord::Motor motor, bool migrar) : motor_(motor) {
  if (motor == ord::Motor::SQLite) {
    cfg_.motor = ord::Motor::SQLite;
    cfg_.arquivo = dir_.filePath(QStringLiteral("teste.db"));
    if (migrar && !QFile::copy(modeloSqlite(), cfg_.arquivo)) {
      throw std::runtime_error("banco de teste SQLite não copiado do modelo");
    }
  } else {
    nomePg_ = QStringLiteral("ord_t_%1_%2")
                  .arg(QCoreApplication::applicationPid())
                  .arg(QRandomGenerator::global()->generate64() % 1000000000000ULL);
    const QString modelo = migrar ? modeloPg(configPg(QStringLiteral("postgres"))) : QStringLiteral("template0");
    auto admin = ord::Banco::abrir(configPg(QStringLiteral("postgres")));
    admin->executar(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE %2").arg(nomePg_, modelo) +
                    (migrar ? estrategiaDeCopia(*admin) : QString()));
    cfg_ = configPg(nomePg_);
  }
  ord::definirConexao(ord::Banco::abrir(cfg_));
  MDL_GLOBAIS::LIMPA_ESTADO();
  // The companies the fixtures write rows for (7 is the screens' logged
  // one): a row never names a company that does not exist.
  if (migrar) empresasComChaves(banco(), {1, 2, 3, 7, 8, 9});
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

bool esperarSessaoBloqueada(ord::Banco& b) {
  // Only sessions of this test's database: the server runs the other tests'
  // databases too. They are known by a lock they hold in it (pg_locks is read
  // live; pg_stat_activity would be the picture taken at the transaction's
  // first look, before the other session connected).
  const QString sql = QStringLiteral(
      "SELECT COUNT(*) FROM pg_locks w WHERE NOT w.granted AND EXISTS (SELECT 1 FROM pg_locks r "
      "WHERE r.pid = w.pid AND r.database = (SELECT oid FROM pg_database WHERE datname = current_database()))");
  for (int i = 0; i < 500; ++i) {
    if (b.escalar(sql).toInt() > 0) return true;
    QThread::msleep(20);
  }
  return false;
}

void ComBanco::SetUp() {
  if (motorDoTeste() == ord::Motor::PostgreSQL && !postgresDisponivel()) {
    GTEST_SKIP() << "PostgreSQL de teste não configurado (ORDANIX_TEST_PG); use scripts/test.sh";
  }
  bt_ = std::make_unique<BancoTeste>(motorDoTeste());
}

void ComBanco::TearDown() { bt_.reset(); }

std::string nomeMotor(const ::testing::TestParamInfo<ord::Motor>& info) {
  return info.param == ord::Motor::SQLite ? "SQLite" : "PostgreSQL";
}

}  // namespace teste
