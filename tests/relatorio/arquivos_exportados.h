#pragma once
// The files a report's export writes, read back: the spreadsheet's first
// sheet by cells, the CSV by fields.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QXmlStreamReader>

#include <vector>

#include <zip.h>

namespace teste {

// The entry of a zip archive as bytes (empty when it is not there).
inline QByteArray entradaZip(const QString& arquivo, const char* nome) {
  int erro = 0;
  zip_t* z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &erro);
  if (!z) return {};
  QByteArray r;
  zip_stat_t st;
  if (zip_stat(z, nome, 0, &st) == 0) {
    if (zip_file_t* f = zip_fopen(z, nome, 0)) {
      r.resize(static_cast<qsizetype>(st.size));
      zip_fread(f, r.data(), st.size);
      zip_fclose(f);
    }
  }
  zip_close(z);
  return r;
}

// The first sheet's cells by row: numbers as doubles, texts as texts (inline
// or shared); a cell left out is an invalid value.
inline std::vector<std::vector<QVariant>> lerPlanilha(const QString& arquivo, const char* aba = "xl/worksheets/sheet1.xml") {
  QStringList compartilhados;
  QXmlStreamReader ss(entradaZip(arquivo, "xl/sharedStrings.xml"));
  while (!ss.atEnd()) {
    if (ss.readNext() == QXmlStreamReader::StartElement && ss.name() == QLatin1String("si")) {
      compartilhados << ss.readElementText(QXmlStreamReader::IncludeChildElements);
    }
  }
  std::vector<std::vector<QVariant>> linhas;
  QXmlStreamReader x(entradaZip(arquivo, aba));
  QString tipo;
  int coluna = 0;
  while (!x.atEnd()) {
    x.readNext();
    if (!x.isStartElement()) continue;
    if (x.name() == QLatin1String("row")) {
      linhas.emplace_back();
    } else if (x.name() == QLatin1String("c")) {
      tipo = x.attributes().value(QLatin1String("t")).toString();
      const QString ref = x.attributes().value(QLatin1String("r")).toString();
      coluna = 0;
      for (QChar ch : ref) {
        if (!ch.isLetter()) break;
        coluna = coluna * 26 + (ch.unicode() - 'A' + 1);
      }
      --coluna;
      auto& l = linhas.back();
      if (static_cast<int>(l.size()) <= coluna) l.resize(static_cast<std::size_t>(coluna) + 1);
    } else if (x.name() == QLatin1String("v") || (x.name() == QLatin1String("t") && tipo == QLatin1String("inlineStr"))) {
      const QString t = x.readElementText();
      QVariant v = t;
      if (tipo == QLatin1String("s")) v = compartilhados.value(t.toInt());
      else if (tipo.isEmpty() || tipo == QLatin1String("n")) v = t.toDouble();
      linhas.back()[static_cast<std::size_t>(coluna)] = v;
    }
  }
  return linhas;
}

// A CSV file's fields by row (";" between them, quotes around a field that holds one).
inline std::vector<QStringList> lerCsv(const QString& arquivo) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return {};
  std::vector<QStringList> r;
  QByteArray bytes = f.readAll();
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  const QString texto = QString::fromUtf8(bytes);
  for (const QString& linha : texto.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
    QStringList campos{QString()};
    bool aspas = false;
    for (qsizetype i = 0; i < linha.size(); ++i) {
      const QChar c = linha[i];
      if (c == QLatin1Char('"')) {
        if (aspas && i + 1 < linha.size() && linha[i + 1] == QLatin1Char('"')) {
          campos.back() += c;
          ++i;
        } else {
          aspas = !aspas;
        }
      } else if (c == QLatin1Char(';') && !aspas) {
        campos << QString();
      } else {
        campos.back() += c;
      }
    }
    r.push_back(campos);
  }
  return r;
}

}  // namespace teste
