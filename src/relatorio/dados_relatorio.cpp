#include "relatorio/dados_relatorio.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/banco.h"
#include "platform/leitura_longa.h"

namespace ord::relatorio {

namespace {

std::function<void(const QString&, const QVariantList&)>& observador() {
  static std::function<void(const QString&, const QVariantList&)> fn;
  return fn;
}

// The top-level items of a field list: commas inside parentheses or quotes
// do not split.
QStringList itensDaLista(const QString& lista) {
  QStringList itens;
  int nivel = 0;
  QChar aspa;
  qsizetype de = 0;
  for (qsizetype i = 0; i < lista.size(); ++i) {
    const QChar c = lista[i];
    if (!aspa.isNull()) {
      if (c == aspa) aspa = QChar();
    } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      aspa = c;
    } else if (c == QLatin1Char('(')) {
      ++nivel;
    } else if (c == QLatin1Char(')')) {
      --nivel;
    } else if (c == QLatin1Char(',') && nivel == 0) {
      itens << lista.mid(de, i - de).trimmed();
      de = i + 1;
    }
  }
  itens << lista.mid(de).trimmed();
  return itens;
}

QString decimalDoCompacto(qint64 compacto) {
  const int escala = static_cast<int>((compacto >> 1) & 0xF);
  QString t = QString::number(compacto >> 5);
  if (escala > 0) {
    if (t.size() <= escala) t.prepend(QString(escala + 1 - t.size(), QLatin1Char('0')));
    t.insert(t.size() - escala, QLatin1Char('.'));
  }
  if (compacto & 1) t.prepend(QLatin1Char('-'));
  return t;
}

// A decimal text ("-1234.50") as its digits, scale and sign in eight bytes:
// digits << 5 | scale << 1 | sign. Nothing when the text is no such number
// or would not come back from them letter for letter (a leading zero, "+").
std::optional<qint64> decimalCompacto(const QString& s) {
  if (s.isEmpty() || s.size() > 19) return std::nullopt;
  const bool negativo = s[0] == QLatin1Char('-');
  qint64 digitos = 0;
  int escala = -1;
  for (qsizetype i = negativo ? 1 : 0; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c == QLatin1Char('.') && escala < 0) {
      escala = 0;
    } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
      if (digitos >= (qint64{1} << 57)) return std::nullopt;
      digitos = digitos * 10 + (c.unicode() - '0');
      if (escala >= 0) ++escala;
    } else {
      return std::nullopt;
    }
  }
  if (escala > 15 || digitos >= (qint64{1} << 57)) return std::nullopt;
  const qint64 compacto = digitos << 5 | qint64{std::max(escala, 0)} << 1 | (negativo ? 1 : 0);
  if (decimalDoCompacto(compacto) != s) return std::nullopt;
  return compacto;
}

}  // namespace

Tabela::Tabela(QStringList nomes, const std::vector<QVariantList>& linhas) {
  iniciar(std::move(nomes));
  for (const QVariantList& l : linhas) {
    for (int c = 0; c < colunas(); ++c) acrescentar(c, c < l.size() ? l[c] : QVariant());
    ++linhas_;
  }
}

void Tabela::iniciar(QStringList nomes) {
  nomes_ = std::move(nomes);
  colunas_.assign(static_cast<std::size_t>(nomes_.size()), Coluna());
  indice_.clear();
  for (int i = 0; i < nomes_.size(); ++i) indice_.insert(nomes_[i].toLower(), i);
}

int Tabela::indice(const QString& nome) const { return indice_.value(nome.toLower(), -1); }

void Tabela::marcar(Coluna& c, Tipo t, qint64 dado) {
  if (c.tipos.empty() && (c.dados.empty() || c.tipoUnico == t)) {
    c.tipoUnico = t;
  } else {
    if (c.tipos.empty()) c.tipos.assign(c.dados.size(), c.tipoUnico);
    c.tipos.push_back(t);
  }
  c.dados.push_back(dado);
}

void Tabela::acrescentar(int coluna, const QVariant& v) {
  Coluna& c = colunas_[static_cast<std::size_t>(coluna)];
  if (!v.isValid()) return marcar(c, Invalido, 0);
  // A null keeps its type (the drivers give the column's): it comes back the same.
  if (v.isNull()) return marcar(c, Nulo, v.typeId());
  switch (v.typeId()) {
    case QMetaType::LongLong:
      return marcar(c, Inteiro, v.toLongLong());
    case QMetaType::ULongLong:  // PostgreSQL's BIGINT keys, as the driver gives them
      return marcar(c, InteiroSemSinal, static_cast<qint64>(v.toULongLong()));
    case QMetaType::Int:
      return marcar(c, Inteiro32, v.toInt());
    case QMetaType::Bool:
      return marcar(c, Logico, v.toBool() ? 1 : 0);
    case QMetaType::Double: {
      const double d = v.toDouble();
      qint64 bits;
      std::memcpy(&bits, &d, sizeof bits);
      return marcar(c, Real, bits);
    }
    case QMetaType::QDate:
      return marcar(c, Data, v.toDate().toJulianDay());
    case QMetaType::QString: {
      const QString& s = *static_cast<const QString*>(v.constData());
      // SQLite gives dates as ISO text: kept as the day when the text comes back letter for letter.
      if (s.size() == 10 && s[4] == QLatin1Char('-')) {
        const QDate d = QDate::fromString(s, Qt::ISODate);
        if (d.isValid() && d.toString(Qt::ISODate) == s) return marcar(c, TextoData, d.toJulianDay());
      }
      if (const std::optional<qint64> d = decimalCompacto(s)) return marcar(c, TextoDecimal, *d);
      // A report's rows are sorted, so a text often repeats down its column
      // (an item's code and name on each of its lines): it is kept once.
      if (c.ultimoTexto != SIZE_MAX && texto(c.ultimoTexto) == s) {
        return marcar(c, Texto, static_cast<qint64>(c.ultimoTexto));
      }
      textos_.insert(textos_.end(), reinterpret_cast<const char16_t*>(s.utf16()),
                     reinterpret_cast<const char16_t*>(s.utf16()) + s.size());
      inicios_.push_back(static_cast<qint64>(textos_.size()));
      c.ultimoTexto = inicios_.size() - 2;
      return marcar(c, Texto, static_cast<qint64>(c.ultimoTexto));
    }
    default:
      break;
  }
  outros_.push_back(v);
  marcar(c, Outro, static_cast<qint64>(outros_.size() - 1));
}

QVariant Tabela::valor(qint64 linha, int coluna) const {
  const Coluna& c = colunas_[static_cast<std::size_t>(coluna)];
  const qint64 d = c.dados[static_cast<std::size_t>(linha)];
  switch (c.tipo(linha)) {
    case Invalido:
      return QVariant();
    case Nulo:
      return QVariant(QMetaType(static_cast<int>(d)));
    case Inteiro:
      return QVariant(d);
    case InteiroSemSinal:
      return QVariant(static_cast<qulonglong>(d));
    case Inteiro32:
      return QVariant(static_cast<int>(d));
    case Logico:
      return QVariant(d != 0);
    case Real: {
      double r;
      std::memcpy(&r, &d, sizeof r);
      return QVariant(r);
    }
    case Data:
      return QVariant(QDate::fromJulianDay(d));
    case TextoData:
      return QVariant(QDate::fromJulianDay(d).toString(Qt::ISODate));
    case TextoDecimal:
      return QVariant(decimalDoCompacto(d));
    case Texto:
      return QVariant(texto(static_cast<std::size_t>(d)).toString());
    case Outro:
      break;
  }
  return outros_[static_cast<std::size_t>(d)];
}

qint64 Tabela::bytes() const {
  std::size_t n = textos_.capacity() * sizeof(char16_t) + inicios_.capacity() * sizeof(qint64) +
                  outros_.capacity() * sizeof(QVariant);
  for (const Coluna& c : colunas_) n += c.tipos.capacity() + c.dados.capacity() * sizeof(qint64);
  return static_cast<qint64>(n);
}

bool Tabela::iguais(qint64 a, qint64 b, int coluna) const {
  const Coluna& c = colunas_[static_cast<std::size_t>(coluna)];
  const Tipo t = c.tipo(a);
  // The same kind and the same eight bytes are the same value, but for a
  // real (NaN is not equal to itself) and a value kept whole.
  if (t == c.tipo(b) && t != Real && t != Outro &&
      c.dados[static_cast<std::size_t>(a)] == c.dados[static_cast<std::size_t>(b)]) {
    return true;
  }
  return valor(a, coluna) == valor(b, coluna);
}

void Tabela::anexar(Tabela&& outra) {
  if (nomes_.isEmpty()) {
    *this = std::move(outra);
    return;
  }
  for (qint64 l = 0; l < outra.linhas(); ++l) {
    for (int c = 0; c < colunas(); ++c) acrescentar(c, outra.valor(l, c));
    ++linhas_;
  }
}

QString montarSql(const Consulta& c, const QString& condicao) {
  QString sql = QStringLiteral("SELECT %1 FROM %2").arg(c.campos, c.origem);
  QStringList condicoes;
  if (!c.filtro.isEmpty()) condicoes << QStringLiteral("(%1)").arg(c.filtro);
  if (!condicao.isEmpty()) condicoes << QStringLiteral("(%1)").arg(condicao);
  if (!condicoes.isEmpty()) sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
  if (!c.ordem.isEmpty()) sql += QStringLiteral(" ORDER BY ") + c.ordem;
  return sql;
}

// When the data layer offers a forward-only cursor read by position, this is
// the one function to move onto it: prepare, bind, read the column names
// once, then the values row by row.
Tabela lerTabela(const QString& sql, const QVariantList& parametros) {
  if (observador()) observador()(sql, parametros);
  Banco& b = CONEXAO_BANCO();
  const LeituraLonga longa(b);
  QSqlQuery q(b.qt());
  q.setForwardOnly(true);
  if (!q.prepare(sql)) {
    throw ErroBanco(QStringLiteral("Erro ao preparar a consulta do relatório: %1").arg(q.lastError().text()));
  }
  for (const QVariant& v : parametros) {
    // SQLite keeps dates as ISO text; PostgreSQL takes the date itself.
    if (v.typeId() == QMetaType::QDate && b.motor() == Motor::SQLite) {
      q.addBindValue(v.toDate().toString(Qt::ISODate));
    } else {
      q.addBindValue(v);
    }
  }
  if (!q.exec()) {
    throw ErroBanco(QStringLiteral("Erro ao ler os dados do relatório: %1").arg(q.lastError().text()));
  }
  Tabela t;
  const QSqlRecord rec = q.record();
  QStringList nomes;
  for (int i = 0; i < rec.count(); ++i) nomes << rec.fieldName(i);
  t.iniciar(std::move(nomes));
  const int n = rec.count();
  while (q.next()) {
    for (int i = 0; i < n; ++i) t.acrescentar(i, q.value(i));
    ++t.linhas_;
  }
  if (q.lastError().isValid()) {
    throw ErroBanco(QStringLiteral("Erro ao ler os dados do relatório: %1").arg(q.lastError().text()));
  }
  return t;
}

Tabela Tabela::consultar(const Consulta& c, const FiltroSql& filtro, const QDate& hoje) {
  // {#HOJE} becomes a bound date: the ones before the selection's condition
  // (fields, tables, the report's own filter) bind first, those of the order after it.
  static const QString marca = QStringLiteral("{#HOJE}");
  Consulta q = c;
  const QDate dia = hoje.isValid() ? hoje : QDate::currentDate();
  QVariantList parametros;
  for (QString* parte : {&q.campos, &q.origem, &q.filtro}) {
    for (qsizetype n = parte->count(marca); n > 0; --n) parametros << dia;
    parte->replace(marca, QStringLiteral("?"));
  }
  parametros += filtro.parametros;
  for (qsizetype n = q.ordem.count(marca); n > 0; --n) parametros << dia;
  q.ordem.replace(marca, QStringLiteral("?"));
  return lerTabela(montarSql(q, filtro.sql), parametros);
}

Tabela lerFilhos(const Consulta& c, const QString& chave, const std::vector<QVariant>& chaves) {
  if (chaves.empty()) return lerTabela(montarSql(c, QStringLiteral("1 = 0")), {});
  Tabela t;
  for (std::size_t de = 0; de < chaves.size(); de += kChavesPorConsulta) {
    const std::size_t ate = std::min(chaves.size(), de + kChavesPorConsulta);
    QStringList marcas;
    QVariantList valores;
    for (std::size_t i = de; i < ate; ++i) {
      marcas << QStringLiteral("?");
      valores << chaves[i];
    }
    t.anexar(lerTabela(montarSql(c, QStringLiteral("%1 IN (%2)").arg(chave, marcas.join(QStringLiteral(", ")))),
                       valores));
  }
  return t;
}

QString expressaoDoCampo(const QString& campos, const QString& nome) {
  for (const QString& item : itensDaLista(campos)) {
    const qsizetype as = item.lastIndexOf(QLatin1String(" AS "), -1, Qt::CaseInsensitive);
    if (as > 0) {
      if (item.mid(as + 4).trimmed().compare(nome, Qt::CaseInsensitive) == 0) return item.left(as).trimmed();
      continue;
    }
    const QString ultimo = item.section(QLatin1Char('.'), -1).trimmed();
    if (ultimo.compare(nome, Qt::CaseInsensitive) == 0) return item;
  }
  return {};
}

void definirObservadorConsultas(std::function<void(const QString&, const QVariantList&)> fn) {
  observador() = std::move(fn);
}

}  // namespace ord::relatorio
