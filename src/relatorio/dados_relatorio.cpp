#include "relatorio/dados_relatorio.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

#include "platform/banco.h"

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

}  // namespace

Tabela::Tabela(QStringList nomes, const std::vector<QVariantList>& linhas) : nomes_(std::move(nomes)) {
  for (const QVariantList& l : linhas) {
    for (int c = 0; c < colunas(); ++c) valores_.push_back(c < l.size() ? l[c] : QVariant());
  }
  indexar();
}

void Tabela::indexar() {
  indice_.clear();
  for (int i = 0; i < nomes_.size(); ++i) indice_.insert(nomes_[i].toLower(), i);
}

int Tabela::indice(const QString& nome) const { return indice_.value(nome.toLower(), -1); }

void Tabela::anexar(Tabela&& outra) {
  if (nomes_.isEmpty()) {
    *this = std::move(outra);
    return;
  }
  valores_.insert(valores_.end(), std::make_move_iterator(outra.valores_.begin()),
                  std::make_move_iterator(outra.valores_.end()));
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
  for (int i = 0; i < rec.count(); ++i) t.nomes_ << rec.fieldName(i);
  const int n = rec.count();
  // A report's rows are sorted, so a text often repeats down its column (an
  // item's code and name on each of its lines): the row keeps the text of the
  // row above, shared, rather than a copy of its own.
  std::vector<qsizetype> acima(static_cast<std::size_t>(n), -1);
  while (q.next()) {
    for (int i = 0; i < n; ++i) {
      QVariant v = q.value(i);
      qsizetype& a = acima[static_cast<std::size_t>(i)];
      if (v.typeId() == QMetaType::QString && a >= 0) {
        const QVariant& anterior = t.valores_[static_cast<std::size_t>(a)];
        if (anterior.typeId() == QMetaType::QString &&
            *static_cast<const QString*>(anterior.constData()) == *static_cast<const QString*>(v.constData())) {
          v = anterior;
        }
      }
      a = static_cast<qsizetype>(t.valores_.size());
      t.valores_.push_back(std::move(v));
    }
  }
  if (q.lastError().isValid()) {
    throw ErroBanco(QStringLiteral("Erro ao ler os dados do relatório: %1").arg(q.lastError().text()));
  }
  t.indexar();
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
