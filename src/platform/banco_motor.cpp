// What the data layer and each engine's connection share: the program links
// it, and so does the PostgreSQL module (loaded only for that engine), each
// with its own copy.
#include <QDate>
#include <QDateTime>
#include <QTime>

#include "platform/banco.h"
#include "platform/banco_motor.h"

namespace ord {

namespace {

// A name's characters with the ASCII letters folded to lower case, hashed
// (FNV-1a); false when a character is not ASCII.
bool espalhar(QStringView s, quint32& h) {
  quint32 x = 2166136261U;
  for (const QChar q : s) {
    char16_t c = q.unicode();
    if (c >= 0x80) return false;
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + (u'a' - u'A'));
    x = (x ^ c) * 16777619U;
  }
  h = x;
  return true;
}

// Two ASCII names equal letter case aside.
bool iguaisAscii(QStringView a, QStringView b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i) {
    char16_t x = a[i].unicode();
    char16_t y = b[i].unicode();
    if (x == y) continue;
    if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x + (u'a' - u'A'));
    if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y + (u'a' - u'A'));
    if (x != y) return false;
  }
  return true;
}

}  // namespace

namespace motor {

bool nuloParaBanco(const QVariant& v) {
  if (v.isNull()) return true;
  switch (v.typeId()) {
    case QMetaType::QString: return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray: return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QDate: return static_cast<const QDate*>(v.constData())->isNull();
    case QMetaType::QTime: return !static_cast<const QTime*>(v.constData())->isValid();
    case QMetaType::QDateTime: return !static_cast<const QDateTime*>(v.constData())->isValid();
    default: return false;
  }
}

QString textoFalha(const QString& textoMotor, const QString& codigo) {
  QString t = textoMotor.trimmed();
  if (t.isEmpty()) {
    t = codigo.isEmpty() ? QStringLiteral("o motor não descreveu a falha.")
                         : QStringLiteral("o motor não descreveu a falha (código %1).").arg(codigo);
  }
  return QStringLiteral("Erro no banco de dados: ") + t;
}

}  // namespace motor

ErroBanco::ErroBanco(const QString& texto, Tipo tipo) : Erro(texto), tipo_(tipo) {}

NomesColunas::NomesColunas(QStringList nomes) : nomes_(std::move(nomes)) {
  // A few names are found as fast by comparing them one by one, each
  // comparison looking at the length first (most statements read a few
  // columns): no table for them, as for names outside ASCII. The table
  // pays off on the wide rows.
  constexpr std::size_t kPoucos = 24;
  const auto n = static_cast<std::size_t>(nomes_.size());
  if (n <= kPoucos) return;
  std::size_t vagas = 8;
  while (vagas < 2 * n) vagas *= 2;
  std::vector<Vaga> t(vagas);
  for (std::size_t i = 0; i < n; ++i) {
    const QString& nome = nomes_[static_cast<qsizetype>(i)];
    quint32 h = 0;
    if (!espalhar(nome, h)) return;  // compared one by one (comparando)
    for (std::size_t k = h & (vagas - 1);; k = (k + 1) & (vagas - 1)) {
      Vaga& v = t[k];
      if (v.posicao < 0) {
        v.posicao = static_cast<qint32>(i);
        break;
      }
      const QString& primeiro = nomes_[v.posicao];
      if (iguaisAscii(primeiro, nome)) {
        if (primeiro != nome) v.variantes = true;
        break;
      }
    }
  }
  vagas_ = std::move(t);
}

int NomesColunas::indice(QStringView coluna) const {
  const int i = procurar(coluna);
  if (i >= 0) return i;
  // "TABELA.COLUNA" finds the column by its own name.
  const qsizetype ponto = coluna.lastIndexOf(QLatin1Char('.'));
  return ponto >= 0 ? procurar(coluna.mid(ponto + 1)) : -1;
}

int NomesColunas::procurar(QStringView coluna) const {
  quint32 h = 0;
  if (vagas_.empty() || !espalhar(coluna, h)) return comparando(coluna);
  const std::size_t mascara = vagas_.size() - 1;
  for (std::size_t k = h & mascara;; k = (k + 1) & mascara) {
    const Vaga& v = vagas_[k];
    if (v.posicao < 0) return -1;
    const QString& nome = nomes_[v.posicao];
    if (!iguaisAscii(nome, coluna)) continue;
    // The name as written wins over an earlier one in another letter case.
    if (v.variantes && nome != coluna) {
      for (qsizetype i = v.posicao + 1; i < nomes_.size(); ++i) {
        if (nomes_[i] == coluna) return static_cast<int>(i);
      }
    }
    return v.posicao;
  }
}

int NomesColunas::comparando(QStringView coluna) const {
  for (qsizetype i = 0; i < nomes_.size(); ++i) {
    if (nomes_[i] == coluna) return static_cast<int>(i);
  }
  for (qsizetype i = 0; i < nomes_.size(); ++i) {
    if (QStringView(nomes_[i]).compare(coluna, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  }
  return -1;
}

bool Cursor::diaIso(const char* p, qsizetype n, qint64& dia) {
  if (n < 10 || p[4] != '-' || p[7] != '-') return false;
  int campos[3] = {0, 0, 0};
  const int inicio[3] = {0, 5, 8};
  const int tamanho[3] = {4, 2, 2};
  for (int c = 0; c < 3; ++c) {
    for (int k = 0; k < tamanho[c]; ++k) {
      const char ch = p[inicio[c] + k];
      if (ch < '0' || ch > '9') return false;
      campos[c] = campos[c] * 10 + (ch - '0');
    }
  }
  // Validated and counted here, as QDate does for the proleptic Gregorian
  // calendar of the years 1 to 9999 (no year 0): a long list has a date or
  // two on every row, and QDate's own checks cost several times this.
  const int ano = campos[0], mes = campos[1], dd = campos[2];
  static constexpr int kDiasDoMes[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (ano < 1 || mes < 1 || mes > 12 || dd < 1) return false;
  const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
  if (dd > kDiasDoMes[mes - 1] + (mes == 2 && bissexto ? 1 : 0)) return false;
  // The Julian day (Fliegel and Van Flandern), with March as the year's first month.
  const qint64 antesDeMarco = mes <= 2 ? 1 : 0;
  const qint64 a = ano + 4800 - antesDeMarco;
  const qint64 m = mes + 12 * antesDeMarco - 3;
  dia = dd + (153 * m + 2) / 5 + 365 * a + a / 4 - a / 100 + a / 400 - 32045;
  return true;
}

namespace motor {

bool Leitor::logico(int i) const {
  const QVariant v = valor(i);
  if (v.isNull()) return false;
  if (v.typeId() == QMetaType::Bool) return v.toBool();
  return v.toLongLong() != 0;
}

bool lerDataIso(const char* p, qsizetype n, QDate& d) {
  qint64 dia = 0;
  if (!Cursor::diaIso(p, n, dia)) return false;
  d = QDate::fromJulianDay(dia);
  return true;
}

}  // namespace motor

}  // namespace ord
