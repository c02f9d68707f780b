#include "platform/ini.h"

#include "platform/cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStringConverter>
#include <QStringDecoder>
#include <QStringList>

#include <vector>

namespace {

// One line of the file: its bytes as read (the line break apart) and its text.
struct LinhaIni {
  QByteArray bytes;
  QByteArray quebra;  // "\r\n", "\n", or nothing on a last line without one
  QString texto;
};

struct ConteudoIni {
  std::vector<LinhaIni> linhas;
  bool utf8 = true;
  QByteArray quebra = "\r\n";  // for lines added
};

// The encoding a file was first read in, for the rest of the run: a
// Windows-1252 file whose bytes turn into valid UTF-8 after a write keeps
// being read and written as Windows-1252.
QHash<QString, bool>& codificacaoLida() {
  static QHash<QString, bool> utf8PorArquivo;
  return utf8PorArquivo;
}

QString chaveDoArquivo(const QString& arquivo) { return QFileInfo(arquivo).absoluteFilePath(); }

// Files written by Windows tools are in code page 1252; ours are UTF-8.
bool ehUtf8(const QByteArray& bytes) {
  QStringDecoder dec(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  const QString texto = dec.decode(bytes);  // the decoder reports errors once the text is made
  return !dec.hasError();
}

QString decodificar(const QByteArray& bytes, bool utf8) {
  return utf8 ? QString::fromUtf8(bytes) : ord::cp1252::decodificar(bytes);
}

QByteArray codificar(const QString& texto, bool utf8) {
  return utf8 ? texto.toUtf8() : ord::cp1252::codificar(texto);
}

ConteudoIni ler(const QString& arquivo, bool& existe) {
  ConteudoIni c;
  QFile f(arquivo);
  existe = f.open(QIODevice::ReadOnly);
  const QString chave = chaveDoArquivo(arquivo);
  if (!existe) {
    c.utf8 = codificacaoLida().value(chave, true);
    return c;
  }
  const QByteArray bytes = f.readAll();
  const auto lida = codificacaoLida().constFind(chave);
  if (lida != codificacaoLida().cend()) {
    c.utf8 = *lida;
  } else {
    c.utf8 = ehUtf8(bytes);
    codificacaoLida().insert(chave, c.utf8);
  }
  c.quebra = bytes.contains("\r\n") || !bytes.contains('\n') ? QByteArray("\r\n") : QByteArray("\n");
  qsizetype inicio = 0;
  while (inicio < bytes.size()) {
    qsizetype fim = bytes.indexOf('\n', inicio);
    LinhaIni l;
    if (fim < 0) {
      l.bytes = bytes.mid(inicio);
      inicio = bytes.size();
    } else {
      const bool cr = fim > inicio && bytes[fim - 1] == '\r';
      l.bytes = bytes.mid(inicio, fim - inicio - (cr ? 1 : 0));
      l.quebra = cr ? QByteArray("\r\n") : QByteArray("\n");
      inicio = fim + 1;
    }
    l.texto = decodificar(l.bytes, c.utf8);
    if (c.linhas.empty() && l.texto.startsWith(QChar(0xFEFF))) l.texto.remove(0, 1);
    c.linhas.push_back(std::move(l));
  }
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

bool temQuebra(const QString& t) {
  return t.contains(QLatin1Char('\n')) || t.contains(QLatin1Char('\r'));
}

// Names the reader finds again as written: a section header that closes
// where the name ends, a key line that is neither a header nor a comment and
// whose key ends at its own "=".
bool nomesLegiveis(const QString& secao, const QString& chave) {
  const QString k = chave.trimmed();
  return !temQuebra(secao) && !secao.contains(QLatin1Char(']')) && !temQuebra(chave) && !k.isEmpty() &&
         !k.contains(QLatin1Char('=')) && !k.startsWith(QLatin1Char(';')) && !k.startsWith(QLatin1Char('['));
}

// The value as written on its line: between quotation marks when the reader
// would otherwise drop its blanks at the ends or a pair of quotation marks
// it holds (the reader drops one pair).
QString valorNaLinha(const QString& valor) {
  const bool entreAspas = valor.size() >= 2 &&
                          ((valor.startsWith(QLatin1Char('"')) && valor.endsWith(QLatin1Char('"'))) ||
                           (valor.startsWith(QLatin1Char('\'')) && valor.endsWith(QLatin1Char('\''))));
  if (entreAspas || valor.trimmed().size() != valor.size()) return QLatin1Char('"') + valor + QLatin1Char('"');
  return valor;
}

}  // namespace

namespace MDL_INI {

namespace {

QString valorEm(const ConteudoIni& c, const QString& secao, const QString& chave) {
  bool naSecao = false;
  for (const LinhaIni& l : c.linhas) {
    const QString& linha = l.texto;
    const QString s = secaoDaLinha(linha);
    if (!s.isNull()) {
      naSecao = mesmoNome(s, secao.trimmed());
      continue;
    }
    if (!naSecao) continue;
    QString k, v;
    if (chaveDaLinha(linha, k, v) && mesmoNome(k, chave.trimmed())) {
      return v.left(MDL_INI::TAMANHO_MAXIMO_VALOR);
    }
  }
  return {};
}

}  // namespace

QString LE_INI(const QString& secao, const QString& chave, const QString& arquivo) {
  bool existe = false;
  const ConteudoIni c = ler(arquivo, existe);
  return existe ? valorEm(c, secao, chave) : QString();
}

QStringList LE_INI_CHAVES(const QString& secao, const QStringList& chaves, const QString& arquivo) {
  bool existe = false;
  const ConteudoIni c = ler(arquivo, existe);
  QStringList r;
  r.reserve(chaves.size());
  for (const QString& chave : chaves) r << (existe ? valorEm(c, secao, chave) : QString());
  return r;
}

bool GRAVA_INI(const QString& secao, const QString& chave, const QString& valor,
               const QString& arquivo) {
  // A line break in the value (a Linux path may hold one) would end its line
  // and start another, a key or a section of its own.
  if (temQuebra(valor) || !nomesLegiveis(secao, chave)) return false;
  bool existe = false;
  ConteudoIni c = ler(arquivo, existe);
  // A character the file's encoding cannot hold would be written as another.
  for (const QString& t : {secao, chave, valor}) {
    if (decodificar(codificar(t, c.utf8), c.utf8) != t) return false;
  }
  const QString escrito = valorNaLinha(valor);
  // Only the line written (or added) changes: every other line keeps its
  // bytes, bytes the encoding does not assign included.
  const auto linha = [&c](const QString& texto) {
    return LinhaIni{codificar(texto, c.utf8), c.quebra, texto};
  };
  const auto inserir = [&c](qsizetype pos, LinhaIni l) {
    // The line before it gets the line break it lacked at the end of the file.
    if (pos > 0 && c.linhas[static_cast<size_t>(pos - 1)].quebra.isEmpty()) {
      c.linhas[static_cast<size_t>(pos - 1)].quebra = c.quebra;
    }
    c.linhas.insert(c.linhas.begin() + pos, std::move(l));
  };

  qsizetype inicioSecao = -1;  // line of the section header
  qsizetype ultimaDaSecao = -1;  // last non-blank line inside the section
  bool gravou = false;
  const auto total = static_cast<qsizetype>(c.linhas.size());
  for (qsizetype i = 0; i < total && !gravou; ++i) {
    LinhaIni& l = c.linhas[static_cast<size_t>(i)];
    const QString s = secaoDaLinha(l.texto);
    if (!s.isNull()) {
      if (inicioSecao >= 0) break;  // the section ended without the key
      if (mesmoNome(s, secao.trimmed())) {
        inicioSecao = i;
        ultimaDaSecao = i;
      }
      continue;
    }
    if (inicioSecao < 0) continue;
    if (!l.texto.trimmed().isEmpty()) ultimaDaSecao = i;
    QString k, v;
    if (chaveDaLinha(l.texto, k, v) && mesmoNome(k, chave.trimmed())) {
      LinhaIni nova = linha(k + QLatin1Char('=') + escrito);
      if (!l.quebra.isEmpty()) nova.quebra = l.quebra;
      l = std::move(nova);
      gravou = true;
    }
  }
  if (!gravou) {
    if (inicioSecao >= 0) {
      inserir(ultimaDaSecao + 1, linha(chave + QLatin1Char('=') + escrito));
    } else {
      if (!c.linhas.empty() && !c.linhas.back().texto.trimmed().isEmpty()) {
        inserir(static_cast<qsizetype>(c.linhas.size()), linha(QString()));
      }
      inserir(static_cast<qsizetype>(c.linhas.size()), linha(QLatin1Char('[') + secao + QLatin1Char(']')));
      inserir(static_cast<qsizetype>(c.linhas.size()), linha(chave + QLatin1Char('=') + escrito));
    }
  }

  QByteArray bytes;
  for (const LinhaIni& l : c.linhas) bytes += l.bytes + l.quebra;
  QSaveFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly)) return false;
  if (f.write(bytes) != bytes.size()) {
    f.cancelWriting();
    return false;
  }
  if (!f.commit()) return false;
  codificacaoLida().insert(chaveDoArquivo(arquivo), c.utf8);
  return true;
}

}  // namespace MDL_INI
