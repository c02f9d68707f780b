// modelo-banco: run by the build, never installed. Builds the SQLite database
// the migrations carried in the program make from nothing, and writes beside
// it the digest of those migrations; the program carries both and copies the
// database for a new file instead of running every migration again.
//   modelo-banco <banco.sqlite> <resumo>
#include <QCoreApplication>
#include <QFile>

#include <iostream>

#include "platform/banco.h"
#include "platform/migracoes.h"

int main(int argc, char** argv) {
  const QCoreApplication app(argc, argv);
  if (argc != 3) {
    std::cerr << "uso: modelo-banco <banco.sqlite> <resumo>\n";
    return 2;
  }
  const QString arquivo = QFile::decodeName(argv[1]);
  const QString resumo = QFile::decodeName(argv[2]);
  for (const char* sufixo : {"", "-journal", "-wal", "-shm"}) QFile::remove(arquivo + QLatin1String(sufixo));
  QFile::remove(resumo);
  try {
    const auto migracoes = ord::migracoesEmbutidas();
    ord::construirModeloSqlite(arquivo, migracoes);
    QFile f(resumo);
    if (!f.open(QIODevice::WriteOnly) || f.write(ord::resumoMigracoes(migracoes).toLatin1() + '\n') < 0) {
      throw ord::ErroBanco(QStringLiteral("Não foi possível gravar %1").arg(resumo));
    }
  } catch (const ord::Erro& e) {
    std::cerr << e.texto().toStdString() << '\n';
    QFile::remove(arquivo);
    QFile::remove(resumo);
    return 1;
  }
  return 0;
}
