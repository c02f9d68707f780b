#include "fiscal_files/linha_lida.h"

#include "platform/erro.h"

namespace arquivos_fiscais {

Colunas::Colunas(std::initializer_list<const char*> nomes) : nomes_(nomes), porEndereco_(kEnderecos) {
  for (std::size_t i = 0; i < nomes_.size(); ++i) indices_.emplace(nomes_[i], static_cast<int>(i));
}

QString Colunas::lista(const QString& alias) const {
  QString r;
  for (const char* n : nomes_) {
    if (!r.isEmpty()) r += QStringLiteral(", ");
    if (!alias.isEmpty()) r += alias + QLatin1Char('.');
    r += QString::fromLatin1(n);
  }
  return r;
}

int Colunas::procurar(const char* nome) const {
  const auto it = indices_.find(std::string_view(nome));
  if (it == indices_.end()) throw ord::Erro(QStringLiteral("Coluna %1 não lida.").arg(QString::fromLatin1(nome)));
  // Kept while the table is at most half full, so a probe stays short.
  if (ocupados_ < kEnderecos / 2) {
    std::size_t h = (reinterpret_cast<std::uintptr_t>(nome) >> 3) & (kEnderecos - 1);
    while (porEndereco_[h].nome) h = (h + 1) & (kEnderecos - 1);
    porEndereco_[h] = {nome, it->second};
    ++ocupados_;
  }
  return it->second;
}

Fonte::Fonte(const Colunas& colunas, const ord::Cursor& cursor) : colunas_(&colunas), existe_(true) {
  const int n = cursor.colunas();
  valores_.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) valores_.push_back(cursor.valor(i));
}

const QVariant& Fonte::valor(const char* coluna) const {
  static const QVariant nulo;
  if (!existe_) return nulo;
  return valores_[static_cast<std::size_t>(colunas_->indice(coluna))];
}

QString Fonte::texto(const char* coluna) const {
  const QVariant& v = valor(coluna);
  return v.isNull() ? QString() : v.toString();
}

double Fonte::numero(const char* coluna) const {
  const QVariant& v = valor(coluna);
  return v.isNull() ? 0.0 : v.toDouble();
}

qint64 Fonte::inteiro(const char* coluna) const {
  const QVariant& v = valor(coluna);
  return v.isNull() ? 0 : v.toLongLong();
}

bool Fonte::logico(const char* coluna) const {
  const QVariant& v = valor(coluna);
  if (v.isNull()) return false;
  if (v.typeId() == QMetaType::Bool) return v.toBool();
  return v.toLongLong() != 0;
}

QDate Fonte::data(const char* coluna) const { return paraData(valor(coluna)); }
QTime Fonte::hora(const char* coluna) const { return paraHora(valor(coluna)); }

std::vector<Fonte> lerFontes(ord::Banco& b, const Colunas& colunas, const QString& sql, const ord::Params& p) {
  std::vector<Fonte> r;
  ord::Cursor c = b.cursor(sql, p);
  while (c.proxima()) r.emplace_back(colunas, c);
  return r;
}

Fonte lerFonte(ord::Banco& b, const Colunas& colunas, const QString& sql, const ord::Params& p) {
  ord::Cursor c = b.cursor(sql, p);
  if (!c.proxima()) return {};
  return Fonte(colunas, c);
}

QDate paraData(const QVariant& v) {
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::QDate) return v.toDate();
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
  return QDate::fromString(v.toString().trimmed().left(10), Qt::ISODate);
}

QTime paraHora(const QVariant& v) {
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::QTime) return v.toTime();
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().time();
  const QString s = v.toString().trimmed();
  QTime t = QTime::fromString(s.left(8), QStringLiteral("HH:mm:ss"));
  if (!t.isValid()) t = QTime::fromString(s.left(5), QStringLiteral("HH:mm"));
  return t;
}

QString comoArmazenado(const QVariant& v) {
  if (v.isNull()) return {};
  switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
      return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QDate:
      return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime:
      return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime:
      return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd"));
    default:
      return v.toString();
  }
}

}  // namespace arquivos_fiscais
