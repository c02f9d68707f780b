// What the data layer and each engine's connection share: the program links
// it, and so does the PostgreSQL module (loaded only for that engine), each
// with its own copy.
#include <QDate>
#include <QDateTime>
#include <QTime>

#include "platform/banco.h"
#include "platform/banco_motor.h"

namespace ord {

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
  // QDate only validates and counts the day here: no object is kept.
  const QDate d(campos[0], campos[1], campos[2]);
  if (!d.isValid()) return false;
  dia = d.toJulianDay();
  return true;
}

namespace motor {

bool lerDataIso(const char* p, qsizetype n, QDate& d) {
  qint64 dia = 0;
  if (!Cursor::diaIso(p, n, dia)) return false;
  d = QDate::fromJulianDay(dia);
  return true;
}

}  // namespace motor

}  // namespace ord
