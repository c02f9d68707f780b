// Every seed and every input the fuzz targets found, fed to its reader again
// with the same property the target checks.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "propriedades.h"

namespace {

TEST(EntradasDosLeitores, SementesEAchadosMantemAPropriedade) {
  const struct {
    const char* alvo;
    QString (*propriedade)(const QByteArray&);
  } alvos[] = {
      {"ini", fuzz::propriedadeIni},
      {"json", fuzz::propriedadeJson},
      {"xml_autorizado", fuzz::propriedadeXmlAutorizado},
  };
  for (const auto& a : alvos) {
    for (const char* pasta : {"seeds", "regress"}) {
      const QDir dir(QStringLiteral(ORDANIX_FUZZ_DIR "/%1/%2").arg(QLatin1String(pasta), QLatin1String(a.alvo)));
      for (const QString& nome : dir.entryList(QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        EXPECT_EQ(a.propriedade(f.readAll()), QString()) << f.fileName().toStdString();
      }
    }
  }
}

}  // namespace
