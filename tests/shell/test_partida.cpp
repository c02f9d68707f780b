// The program's start up to the login window's first paint, as a workstation
// starts it: the libraries that only later actions use (zip archives,
// spreadsheets, barcodes, password hashes) are loaded by their modules when
// first needed, so the start neither maps nor relocates them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <utility>

#include "support/banco_teste.h"

namespace test_partida {

namespace {

class Partida : public teste::ComBanco {};

// The configuration beside the program that opens this test's database.
QByteArray configuracao(const ord::ConfigBanco& c) {
  if (c.motor == ord::Motor::SQLite) {
    return "[Servidor_SQL_Server]\r\nProvedor=SQLite\r\nSERVIDOR_SQL=\r\nNome_Banco=" + QFile::encodeName(c.arquivo) +
           "\r\n[Usuario_SQL]\r\nUsuario=\r\nSenha=\r\n";
  }
  return "[Servidor_SQL_Server]\r\nProvedor=PostgreSQL\r\nSERVIDOR_SQL=" + c.host.toUtf8() + ':' +
         QByteArray::number(c.porta) + "\r\nNome_Banco=" + c.nome.toUtf8() + "\r\n[Usuario_SQL]\r\nUsuario=" +
         c.usuario.toUtf8() + "\r\nSenha=" + c.senha.toUtf8() + "\r\n";
}

// The shared libraries the dynamic loader loaded in the run whose LD_DEBUG=files
// output went to the files `prefixo`.<pid>, by their names without version
// ("libzip.so", "libQt6Sql.so").
QSet<QString> bibliotecasCarregadas(const QDir& pasta, const QString& prefixo) {
  QSet<QString> r;
  static const QRegularExpression arquivo(QStringLiteral(R"(file=(?:\S*/)?(lib[^\s/]+?\.so)[.0-9]*\s+\[)"));
  for (const QString& nome : pasta.entryList({prefixo + QStringLiteral(".*")}, QDir::Files)) {
    QFile f(pasta.filePath(nome));
    if (!f.open(QIODevice::ReadOnly)) continue;
    auto it = arquivo.globalMatch(QString::fromUtf8(f.readAll()));
    while (it.hasNext()) r.insert(it.next().captured(1));
  }
  return r;
}

// The program reads its configuration and loads its modules beside itself:
// it and its modules (hard links, or copies) in a folder of their own, as
// installed, with the configuration that opens `banco`. Answers the program.
QString instalar(const QTemporaryDir& pasta, const ord::ConfigBanco& banco) {
  const QFileInfo original(QStringLiteral(ORDANIX_PROGRAMA));
  QStringList arquivos = original.dir().entryList({QStringLiteral("libordanix_*.so")}, QDir::Files);
  arquivos << original.fileName();
  for (const QString& a : arquivos) {
    const QByteArray de = QFile::encodeName(original.dir().filePath(a));
    const QString para = pasta.filePath(a);
    EXPECT_TRUE(::link(de.constData(), QFile::encodeName(para).constData()) == 0 ||
                QFile::copy(QString::fromLocal8Bit(de), para))
        << a.toStdString();
  }
  QFile ini(pasta.filePath(QStringLiteral("Ordanix_Config.INI")));
  EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write(configuracao(banco));
  return pasta.filePath(original.fileName());
}

// Runs the program installed in `pasta` up to the login window's first paint
// (more environment in `extra`); false when it did not get there. Its
// console output goes to `saida`.
bool partir(const QTemporaryDir& pasta, const QString& programa, QString& saida,
            const QList<std::pair<QString, QString>>& extra = {}) {
  QProcess p;
  QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
  amb.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  amb.insert(QStringLiteral("ORDANIX_SAIR_APOS_PINTAR"), QStringLiteral("1"));
  // Nothing of the user's: no configuration or database is looked for or written there.
  amb.insert(QStringLiteral("HOME"), pasta.path());
  amb.remove(QStringLiteral("XDG_CONFIG_HOME"));
  amb.remove(QStringLiteral("XDG_DATA_HOME"));
  for (const auto& [nome, valor] : extra) amb.insert(nome, valor);
  p.setProcessEnvironment(amb);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(programa, {});
  const bool chegou = p.waitForFinished(120000);
  saida = QString::fromLocal8Bit(p.readAll());
  return chegou && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

TEST_P(Partida, AteOPrimeiroDesenhoDoLoginNaoCarregaAsBibliotecasQueOLoginNaoUsa) {
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const QString programa = instalar(pasta, bancoTeste().config());
  QString saida;
  ASSERT_TRUE(partir(pasta, programa, saida,
                     {{QStringLiteral("LD_DEBUG"), QStringLiteral("files")},
                      {QStringLiteral("LD_DEBUG_OUTPUT"), pasta.filePath(QStringLiteral("carregadas"))}}))
      << "o programa não chegou ao login: " << saida.toStdString();

  const QSet<QString> carregadas = bibliotecasCarregadas(QDir(pasta.path()), QStringLiteral("carregadas"));
  // What the start does need, loaded as seen by the same reading.
  const bool sqlite = GetParam() == ord::Motor::SQLite;
  EXPECT_TRUE(carregadas.contains(QStringLiteral("libQt6Sql.so")));
  EXPECT_EQ(carregadas.contains(QStringLiteral("libordanix_pg.so")), !sqlite);
  const struct {
    const char* biblioteca;
    bool soNoSQLite;  // PostgreSQL's libpq brings it along
  } naoCarregadas[] = {
      {"libzip.so", false},      {"libordanix_zip.so", false},      {"libxlsxwriter.so", false},
      {"libminizip.so", false},  {"libordanix_planilha.so", false}, {"libzint.so", false},
      {"libordanix_codigo_barras.so", false}, {"libsodium.so", false}, {"libordanix_senha.so", false},
      {"libordanix_rede.so", false}, {"libordanix_pdf.so", false}, {"libcrypto.so", true},
      {"libQt6PrintSupport.so", false}, {"libordanix_impressao.so", false},
  };
  for (const auto& c : naoCarregadas) {
    if (c.soNoSQLite && !sqlite) continue;
    EXPECT_FALSE(carregadas.contains(QString::fromLatin1(c.biblioteca))) << c.biblioteca;
  }
}

ORDANIX_NOS_DOIS_MOTORES(Partida);

// The first start on a new shared database, as the office sets it up: a
// database owned by a user that is no superuser. The schema comes, with its
// statistics, and nothing is said on the console (the server's warnings
// about tables that are not the program's included).
TEST(PartidaPostgres, PrimeiraPartidaComDonoSemSuperusuarioNadaAvisa) {
  if (!teste::postgresDisponivel()) GTEST_SKIP() << "PostgreSQL de teste não configurado (ORDANIX_TEST_PG)";
  teste::BancoTeste admin(ord::Motor::PostgreSQL, false);
  const QString dono = QStringLiteral("ord_dono_teste");
  const QString nome = QStringLiteral("ord_partida_%1").arg(QCoreApplication::applicationPid());
  if (!admin.banco().primeira(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {dono})) {
    admin.banco().executar(QStringLiteral("CREATE ROLE %1 LOGIN NOSUPERUSER").arg(dono));
  }
  admin.banco().executar(QStringLiteral("CREATE DATABASE %1 OWNER %2 ENCODING 'UTF8' TEMPLATE template0").arg(nome, dono));
  ord::ConfigBanco cfg = admin.config();
  cfg.nome = nome;
  cfg.usuario = dono;
  cfg.senha.clear();

  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  QString saida;
  const bool chegou = partir(pasta, instalar(pasta, cfg), saida);
  {
    auto b = ord::Banco::abrir(cfg);
    EXPECT_GT(b->escalar(QStringLiteral("SELECT COUNT(*) FROM pg_stats WHERE schemaname = current_schema() "
                                        "AND tablename = 'ncm'"))
                  .toInt(),
              0);
  }
  admin.banco().executar(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(nome));
  ASSERT_TRUE(chegou) << "o programa não chegou ao login: " << saida.toStdString();
  EXPECT_FALSE(saida.contains(QStringLiteral("WARNING"))) << saida.toStdString();
  EXPECT_FALSE(saida.contains(QStringLiteral("superuser"))) << saida.toStdString();
}

}  // namespace

}  // namespace test_partida
