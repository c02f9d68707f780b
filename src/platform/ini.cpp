#include "platform/ini.h"

#include "platform/cp1252.h"

#include <QFile>
#include <QSaveFile>
#include <QStringConverter>
#include <QStringDecoder>
#include <QStringList>

namespace {

struct ConteudoIni {
  QStringList linhas;
  bool utf8 = true;
  QString quebra = QStringLiteral("\r\n");
};

// Files written by Windows tools are in code page 1252; ours are UTF-8.
QString decodificar(const QByteArray& bytes, bool& utf8) {
  QStringDecoder dec(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  QString texto = dec.decode(bytes);
  if (!dec.hasError()) {
    utf8 = true;
    if (texto.startsWith(QChar(0xFEFF))) texto.remove(0, 1);
    return texto;
  }
  utf8 = false;
  return ord::cp1252::decodificar(bytes);
}

ConteudoIni ler(const QString& arquivo, bool& existe) {
  ConteudoIni c;
  QFile f(arquivo);
  existe = f.open(QIODevice::ReadOnly);
  if (!existe) return c;
  const QByteArray bytes = f.readAll();
  const QString texto = decodificar(bytes, c.utf8);
  c.quebra = texto.contains(QStringLiteral("\r\n")) || texto.isEmpty() ? QStringLiteral("\r\n")
                                                                        : QStringLiteral("\n");
  QString normalizado = texto;
  normalizado.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  c.linhas = normalizado.split(QLatin1Char('\n'));
  if (!c.linhas.isEmpty() && c.linhas.last().isEmpty()) c.linhas.removeLast();
  return c;
}

// Name of the section a line opens, or a null text when it opens none.
QString secaoDaLinha(const QString& linha) {
  const QString t = linha.trimmed();
  if (!t.startsWith(QLatin1Char('['))) return {};
  const qsizetype fim = t.indexOf(QLatin1Char(']'));
  if (fim < 0) return {};
  return t.mid(1, fim - 1).trimmed();
}

bool chaveDaLinha(const QString& linha, QString& chave, QString& valor) {
  const QString t = linha.trimmed();
  if (t.isEmpty() || t.startsWith(QLatin1Char(';'))) return false;
  const qsizetype igual = t.indexOf(QLatin1Char('='));
  if (igual <= 0) return false;
  chave = t.left(igual).trimmed();
  valor = t.mid(igual + 1).trimmed();
  // The Windows reader drops one pair of surrounding quotes.
  if (valor.size() >= 2 &&
      ((valor.startsWith(QLatin1Char('"')) && valor.endsWith(QLatin1Char('"'))) ||
       (valor.startsWith(QLatin1Char('\'')) && valor.endsWith(QLatin1Char('\''))))) {
    valor = valor.mid(1, valor.size() - 2);
  }
  return true;
}

bool mesmoNome(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

namespace MDL_INI {

QString LE_INI(const QString& secao, const QString& chave, const QString& arquivo) {
  bool existe = false;
  const ConteudoIni c = ler(arquivo, existe);
  if (!existe) return {};
  bool naSecao = false;
  for (const QString& linha : c.linhas) {
    const QString s = secaoDaLinha(linha);
    if (!s.isNull()) {
      naSecao = mesmoNome(s, secao.trimmed());
      continue;
    }
    if (!naSecao) continue;
    QString k, v;
    if (chaveDaLinha(linha, k, v) && mesmoNome(k, chave.trimmed())) {
      return v.left(TAMANHO_MAXIMO_VALOR);
    }
  }
  return {};
}

bool GRAVA_INI(const QString& secao, const QString& chave, const QString& valor,
               const QString& arquivo) {
  bool existe = false;
  ConteudoIni c = ler(arquivo, existe);
  const QString novaLinha = chave + QLatin1Char('=') + valor;

  qsizetype inicioSecao = -1;  // line of the section header
  qsizetype ultimaDaSecao = -1;  // last non-blank line inside the section
  bool gravou = false;
  for (qsizetype i = 0; i < c.linhas.size() && !gravou; ++i) {
    const QString s = secaoDaLinha(c.linhas[i]);
    if (!s.isNull()) {
      if (inicioSecao >= 0) break;  // the section ended without the key
      if (mesmoNome(s, secao.trimmed())) {
        inicioSecao = i;
        ultimaDaSecao = i;
      }
      continue;
    }
    if (inicioSecao < 0) continue;
    if (!c.linhas[i].trimmed().isEmpty()) ultimaDaSecao = i;
    QString k, v;
    if (chaveDaLinha(c.linhas[i], k, v) && mesmoNome(k, chave.trimmed())) {
      c.linhas[i] = k + QLatin1Char('=') + valor;
      gravou = true;
    }
  }
  if (!gravou) {
    if (inicioSecao >= 0) {
      c.linhas.insert(ultimaDaSecao + 1, novaLinha);
    } else {
      if (!c.linhas.isEmpty() && !c.linhas.last().trimmed().isEmpty()) c.linhas.append(QString());
      c.linhas.append(QLatin1Char('[') + secao + QLatin1Char(']'));
      c.linhas.append(novaLinha);
    }
  }

  QString texto = c.linhas.join(c.quebra) + c.quebra;
  QSaveFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly)) return false;
  const QByteArray bytes = c.utf8 ? texto.toUtf8() : ord::cp1252::codificar(texto);
  if (f.write(bytes) != bytes.size()) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}

}  // namespace MDL_INI
