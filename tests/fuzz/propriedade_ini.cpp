#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

#include "platform/ini.h"
#include "propriedades.h"

namespace fuzz {

namespace {

// The file's lines, each with its line break.
std::vector<QByteArray> linhas(const QByteArray& bytes) {
  std::vector<QByteArray> r;
  qsizetype inicio = 0;
  while (inicio < bytes.size()) {
    const qsizetype fim = bytes.indexOf('\n', inicio);
    const qsizetype proximo = fim < 0 ? bytes.size() : fim + 1;
    r.push_back(bytes.mid(inicio, proximo - inicio));
    inicio = proximo;
  }
  return r;
}

bool semQuebra(const QByteArray& linha) { return !linha.endsWith('\n'); }

QByteArray ler(const QString& caminho, bool& existe) {
  QFile f(caminho);
  existe = f.open(QIODevice::ReadOnly);
  return existe ? f.readAll() : QByteArray();
}

QString mostra(const QByteArray& b) { return QString::fromLatin1(b.toPercentEncoding(" =[];")); }

}  // namespace

QString propriedadeIni(const QByteArray& entrada) {
  static QTemporaryDir pasta;
  QString secao = QStringLiteral("Plano_de_fundo"), chave = QStringLiteral("Caminho"),
          valor = QStringLiteral("/home/ana/fundo.png");
  QByteArray antes = entrada;
  const qsizetype fimSecao = entrada.indexOf('\0');
  const qsizetype fimChave = fimSecao < 0 ? -1 : entrada.indexOf('\0', fimSecao + 1);
  const qsizetype fimValor = fimChave < 0 ? -1 : entrada.indexOf('\0', fimChave + 1);
  if (fimValor >= 0) {
    secao = QString::fromUtf8(entrada.left(fimSecao));
    chave = QString::fromUtf8(entrada.mid(fimSecao + 1, fimChave - fimSecao - 1));
    valor = QString::fromUtf8(entrada.mid(fimChave + 1, fimValor - fimChave - 1));
    antes = entrada.mid(fimValor + 1);
  }
  // A file of its own for each input: the reader keeps, for the rest of the
  // run, the encoding it first read a file in.
  const QString caminho = pasta.filePath(
      QString::fromLatin1(QCryptographicHash::hash(entrada, QCryptographicHash::Md5).toHex()) +
      QStringLiteral(".ini"));
  QFile::remove(caminho);
  const bool existia = !antes.isEmpty();
  if (existia) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(antes) != antes.size()) return QStringLiteral("sem pasta temporária");
  }

  const bool gravou = MDL_INI::GRAVA_INI(secao, chave, valor, caminho);
  bool existe = false;
  const QByteArray depois = ler(caminho, existe);
  QString falha;
  if (!gravou) {
    if (existe != existia || depois != antes) falha = QStringLiteral("a gravação recusada mudou o arquivo");
  } else if (const QString lido = MDL_INI::LE_INI(secao, chave, caminho);
             lido != valor.left(MDL_INI::TAMANHO_MAXIMO_VALOR)) {
    falha = QStringLiteral("a chave gravada lê [%1] e não [%2]").arg(lido, valor);
  } else {
    // Only the key's line changes or is added (after a blank line and the
    // section's header, when the section is new); every other line keeps its
    // bytes, a last line without a break only gaining one.
    const auto a = linhas(antes);
    const auto d = linhas(depois);
    size_t i = 0;
    while (i < a.size() && i < d.size() &&
           (a[i] == d[i] || (i + 1 == a.size() && semQuebra(a[i]) && d[i].startsWith(a[i]) &&
                             (d[i].mid(a[i].size()) == "\n" || d[i].mid(a[i].size()) == "\r\n")))) {
      ++i;
    }
    size_t j = 0;
    while (i + j < a.size() && i + j < d.size() && a[a.size() - 1 - j] == d[d.size() - 1 - j]) ++j;
    const size_t mudadas = a.size() - i - j, novas = d.size() - i - j;
    if (mudadas > 1 || novas > 3 || (mudadas == 1 && novas != 1)) {
      falha = QStringLiteral("outras linhas mudaram: %1 linhas viraram %2, a partir da linha %3 [%4]")
                  .arg(mudadas)
                  .arg(novas)
                  .arg(i + 1)
                  .arg(i < d.size() ? mostra(d[i]) : QString());
    }
  }
  QFile::remove(caminho);
  return falha;
}

}  // namespace fuzz
