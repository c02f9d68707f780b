/*
 * Builds one migrated database per digest of the migrations and answers its name, so a later call
 * with the same migrations finds it ready.
 */
#include "support/modelo_pg.h"

#include <QCryptographicHash>

#include "platform/migracoes.h"

namespace teste {

QString resumoMigracoes() {
  QCryptographicHash h(QCryptographicHash::Sha1);
  for (const auto& m : ord::migracoesEmbutidas()) h.addData(m.texto.toUtf8());
  return QString::fromLatin1(h.result().toHex().left(12));
}

QString modeloPg(const ord::ConfigBanco& configAdmin) {
  const QString nome = QStringLiteral("ord_modelo_") + resumoMigracoes();
  auto admin = ord::Banco::abrir(configAdmin);
  admin->executar(QStringLiteral("SELECT pg_advisory_lock(7345001)"));
  try {
    // The final name appears only with the rename below, so finding it means the migrations ran to
    // the end.
    if (!admin->primeira(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {nome})) {
      const QString temp = nome + QStringLiteral("_em_construcao");
      // Clears what an interrupted build left under the temporary name.
      admin->executar(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(temp));
      admin->executar(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(temp));
      {
        // The block closes this connection before the rename, which PostgreSQL refuses while a
        // session is in the database.
        ord::ConfigBanco cfg = configAdmin;
        cfg.nome = temp;
        auto b = ord::Banco::abrir(cfg);
        ord::aplicarMigracoes(*b);
      }
      admin->executar(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(temp, nome));
    }
  } catch (...) {
    admin->executar(QStringLiteral("SELECT pg_advisory_unlock(7345001)"));
    throw;
  }
  admin->executar(QStringLiteral("SELECT pg_advisory_unlock(7345001)"));
  return nome;
}

QString estrategiaDeCopia(ord::Banco& admin) {
  // The number is major times 10000 plus minor: 15.4 reads 150004.
  const int versao = admin.escalar(QStringLiteral("SHOW server_version_num")).toInt();
  return versao >= 150000 ? QStringLiteral(" STRATEGY FILE_COPY") : QString();
}

}  // namespace teste
