/*
 * Reads the rows of report queries and keeps them packed by column, in blocks handed to a
 * Deposito. Tabela::consultar and lerFilhos build their SQL with montarSql and pass it to
 * lerTabela, which runs it and fills a Tabela. Filling has a fixed order: iniciar, one acrescentar
 * per column, fimDaLinha after each row, and fecharBloco at the end, since valor sees closed
 * blocks only. Reading goes through bloco, whose cache of two blocks changes even in const calls.
 * Cells come back as the QVariant they were, rebuilt from a kind and eight bytes.
 */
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

// One observer for the whole process, shared by its threads, unlike the per-thread function in
// acompanhamento.
std::function<void(const QString&, const QVariantList&)>& observador() {
  static std::function<void(const QString&, const QVariantList&)> fn;
  return fn;
}

// The top-level items of a field list: commas inside parentheses or quotes
// do not split.
QStringList itensDaLista(const QString& lista) {
  // For example, "COALESCE(A.X, 0) AS X, B.Y" gives two items, because the first comma is at depth
  // 1.
  QStringList itens;
  int nivel = 0;
  QChar aspa;
  qsizetype de = 0;
  for (qsizetype i = 0; i < lista.size(); ++i) {
    const QChar c = lista[i];
    if (!aspa.isNull()) {
      // Only the quote that opened the text closes it. A doubled quote inside a text closes and
      // reopens it at once, so the commas after it are still skipped.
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
    // Pads with zeros so that a digit is left before the point. With digits 5 and scale 2, "5"
    // becomes "005" and then "0.05".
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
      // Tested before the multiplication: a value below 2^57 times ten, plus nine, still fits in a
      // qint64.
      if (digitos >= (qint64{1} << 57)) return std::nullopt;
      digitos = digitos * 10 + (c.unicode() - '0');
      if (escala >= 0) ++escala;
    } else {
      return std::nullopt;
    }
  }
  // The scale has four bits, so 15 is its limit, and digits below 2^57 can move up five bits
  // without reaching the sign bit.
  if (escala > 15 || digitos >= (qint64{1} << 57)) return std::nullopt;
  // "-0.05" has digits 5, scale 2 and sign 1: 160 | 4 | 1 = 165.
  const qint64 compacto = digitos << 5 | qint64{std::max(escala, 0)} << 1 | (negativo ? 1 : 0);
  // Turning the number back into text catches what the loop lets through, such as "007", "5." or a
  // lone "-". "1.50" passes, since its scale keeps the last zero.
  if (decimalDoCompacto(compacto) != s) return std::nullopt;
  return compacto;
}

}  // namespace

// A block in the file, every slot eight bytes: its rows, its columns and its
// texts; per column its single kind (or -1 when the kinds are mixed), where
// its values start and where its kinds start; where the texts' starts and
// the texts begin. Then the values, the kinds, the starts and the texts.
namespace {

// Kinds are unsigned bytes, so -1 cannot be mistaken for one of them.
constexpr qint64 kMisturado = -1;

qint64 ler64(const char* p) {
  qint64 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Three general slots, three per column and two for the texts: with 2 columns, 11 slots or 88
// bytes.
qint64 cabecalhoBloco(int colunas) { return (3 + 3 * static_cast<qint64>(colunas) + 2) * 8; }

}  // namespace

QStringView Tabela::Novo::texto(qint64 i) const {
  const qint64 de = inicios[static_cast<std::size_t>(i)];
  return QStringView(textos.data() + de, static_cast<qsizetype>(inicios[static_cast<std::size_t>(i) + 1] - de));
}

Tabela::Tipo Tabela::Lido::tipo(qint64 linha, int coluna) const {
  const char* p = bytes.constData();
  const qint64 unico = ler64(p + (3 + 3 * coluna) * 8);
  // The third slot of a column is filled in only when its kinds are mixed, so it must not be read
  // before this test.
  if (unico != kMisturado) return static_cast<Tipo>(unico);
  return static_cast<Tipo>(static_cast<quint8>(p[ler64(p + (5 + 3 * coluna) * 8) + (linha - primeira)]));
}

qint64 Tabela::Lido::dado(qint64 linha, int coluna) const {
  const char* p = bytes.constData();
  return ler64(p + ler64(p + (4 + 3 * coluna) * 8) + (linha - primeira) * 8);
}

// The view points into bytes and lasts no longer than they do; valorDe copies the text out of it.
QStringView Tabela::Lido::texto(qint64 i) const {
  const char* p = bytes.constData();
  const qint64 colunas = ler64(p + 8);
  const char* inicios = p + ler64(p + (3 + 3 * colunas) * 8);
  const auto* textos = reinterpret_cast<const char16_t*>(p + ler64(p + (4 + 3 * colunas) * 8));
  const qint64 de = ler64(inicios + i * 8);
  return QStringView(textos + de, static_cast<qsizetype>(ler64(inicios + (i + 1) * 8) - de));
}

Tabela::Tabela(QStringList nomes, const std::vector<QVariantList>& linhas) {
  iniciar(std::move(nomes));
  for (const QVariantList& l : linhas) {
    // A row shorter than the names is filled up with invalid values, and its surplus cells are
    // dropped.
    for (int c = 0; c < colunas(); ++c) acrescentar(c, c < l.size() ? l[c] : QVariant());
    fimDaLinha();
  }
  fecharBloco();
}

void Tabela::iniciar(QStringList nomes) {
  nomes_ = std::move(nomes);
  novo_ = Novo();
  novo_.colunas.assign(static_cast<std::size_t>(nomes_.size()), Coluna());
  indice_.clear();
  // When two columns have the same name but for letter case, the later one replaces the earlier in
  // the index; both stay reachable by number.
  for (int i = 0; i < nomes_.size(); ++i) indice_.insert(nomes_[i].toLower(), i);
}

int Tabela::indice(const QString& nome) const { return indice_.value(nome.toLower(), -1); }

// A column pays for kind bytes only once its kinds differ. After three Inteiro cells, a Nulo first
// writes Inteiro three times into tipos and then adds its own kind, so tipos and dados stay the
// same length. From then on the column is mixed until the block closes.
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
  Coluna& c = novo_.colunas[static_cast<std::size_t>(coluna)];
  // Has to come before the null test: an invalid QVariant also answers true to isNull and would be
  // kept as a null.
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
        // "2024-02-30" has the right shape but is no date, so it goes on and is kept as text.
        const QDate d = QDate::fromString(s, Qt::ISODate);
        if (d.isValid() && d.toString(Qt::ISODate) == s) return marcar(c, TextoData, d.toJulianDay());
      }
      if (const std::optional<qint64> d = decimalCompacto(s)) return marcar(c, TextoDecimal, *d);
      // A report's rows are sorted, so a text often repeats down its column
      // (an item's code and name on each of its lines): it is kept once.
      if (c.ultimoTexto >= 0 && novo_.texto(c.ultimoTexto) == s) return marcar(c, Texto, c.ultimoTexto);
      novo_.textos.insert(novo_.textos.end(), reinterpret_cast<const char16_t*>(s.utf16()),
                          reinterpret_cast<const char16_t*>(s.utf16()) + s.size());
      novo_.inicios.push_back(static_cast<qint64>(novo_.textos.size()));
      // inicios starts with one 0 and gains the end of each text, so after the first text it has
      // two entries and the text's number is 0.
      c.ultimoTexto = static_cast<qint64>(novo_.inicios.size()) - 2;
      return marcar(c, Texto, c.ultimoTexto);
    }
    default:
      break;
  }
  // These values belong to the table and not to a block, so their places hold across blocks and
  // they stay in memory for the table's whole life.
  outros_.push_back(v);
  marcar(c, Outro, static_cast<qint64>(outros_.size() - 1));
}

void Tabela::fimDaLinha() {
  // Counted before the block may close, because fecharBloco works out the block's first row as
  // linhas_ - n.
  ++linhas_;
  if (++novo_.linhas >= kLinhasPorBloco) fecharBloco();
}

void Tabela::fecharBloco() {
  // Lets callers close at the end without checking whether the last row has just filled a block.
  if (novo_.linhas == 0) return;
  const int nc = colunas();
  const qint64 n = novo_.linhas;
  const auto textos = static_cast<qint64>(novo_.inicios.size()) - 1;
  // Sizes first, to lay the block out in one buffer.
  qint64 tamanho = cabecalhoBloco(nc);
  // Kind bytes are rounded up to a multiple of eight, so that the area after them starts on a
  // slot: 10 rows take 16 bytes. The offsets below must advance by the same sizes.
  for (const Coluna& c : novo_.colunas) tamanho += n * 8 + (c.tipos.empty() ? 0 : (n + 7) / 8 * 8);
  tamanho += static_cast<qint64>(novo_.inicios.size()) * 8 + static_cast<qint64>(novo_.textos.size()) * 2;
  QByteArray bloco(tamanho, '\0');
  char* p = bloco.data();
  const auto escrever = [&](qint64 lugar, qint64 v) { std::memcpy(p + lugar, &v, sizeof v); };
  escrever(0, n);
  escrever(8, nc);
  escrever(16, textos);
  qint64 onde = cabecalhoBloco(nc);
  for (int k = 0; k < nc; ++k) {
    const Coluna& c = novo_.colunas[static_cast<std::size_t>(k)];
    escrever((3 + 3 * k) * 8, c.tipos.empty() ? qint64{c.tipoUnico} : kMisturado);
    escrever((4 + 3 * k) * 8, onde);
    std::memcpy(p + onde, c.dados.data(), static_cast<std::size_t>(n) * 8);
    onde += n * 8;
    if (!c.tipos.empty()) {
      escrever((5 + 3 * k) * 8, onde);
      std::memcpy(p + onde, c.tipos.data(), static_cast<std::size_t>(n));
      onde += (n + 7) / 8 * 8;
    }
  }
  escrever((3 + 3 * nc) * 8, onde);
  std::memcpy(p + onde, novo_.inicios.data(), novo_.inicios.size() * 8);
  onde += static_cast<qint64>(novo_.inicios.size()) * 8;
  escrever((4 + 3 * nc) * 8, onde);
  std::memcpy(p + onde, novo_.textos.data(), novo_.textos.size() * 2);
  if (!deposito_) deposito_ = std::make_shared<Deposito>();
  primeiras_.push_back(linhas_ - n);
  blocos_.push_back(deposito_->guardar(bloco));
  // Text numbers restart at 0 and each ultimoTexto returns to -1, so a text that repeats across
  // the border of two blocks is stored again in the second.
  novo_ = Novo();
  novo_.colunas.assign(static_cast<std::size_t>(nc), Coluna());
}

// The reference is to a cache slot, which a later call may refill; whoever needs a block for
// longer copies the pointer, as iguais does. The row must be in a closed block.
const std::shared_ptr<const Tabela::Lido>& Tabela::bloco(qint64 linha) const {
  for (int i = 0; i < 2; ++i) {
    if (lidos_[i] && lidos_[i]->contem(linha)) {
      trocar_ = 1 - i;
      return lidos_[i];
    }
  }
  // Finds the first block that starts after the row and steps back one. With starts 0, 4096 and
  // 8192, row 5000 gives index 2 and so block 1.
  const auto i = static_cast<std::size_t>(std::upper_bound(primeiras_.begin(), primeiras_.end(), linha) -
                                          primeiras_.begin() - 1);
  auto lido = std::make_shared<Lido>();
  lido->bytes = deposito_->ler(blocos_[i]);
  lido->primeira = primeiras_[i];
  lido->linhas = ler64(lido->bytes.constData());
  const int k = trocar_;
  lidos_[k] = std::move(lido);
  trocar_ = 1 - k;
  return lidos_[k];
}

QVariant Tabela::valor(qint64 linha, int coluna) const { return valorDe(*bloco(linha), linha, coluna); }

QVariant Tabela::valorDe(const Lido& b, qint64 linha, int coluna) const {
  const qint64 d = b.dado(linha, coluna);
  switch (b.tipo(linha, coluna)) {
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
      return QVariant(b.texto(d).toString());
    case Outro:
      break;
  }
  return outros_[static_cast<std::size_t>(d)];
}

qint64 Tabela::bytes() const {
  std::size_t n = outros_.capacity() * sizeof(QVariant) + blocos_.capacity() * sizeof(Deposito::Lugar) +
                  primeiras_.capacity() * sizeof(qint64);
  for (const auto& l : lidos_) {
    if (l) n += static_cast<std::size_t>(l->bytes.capacity());
  }
  for (const Deposito::Lugar& l : blocos_) n += static_cast<std::size_t>(l.emMemoria.capacity());
  return static_cast<qint64>(n);
}

qint64 Tabela::bytesGuardados() const {
  qint64 n = 0;
  // A block whose bytes are still in emMemoria is counted by bytes() instead, so it does not
  // appear in both sums.
  for (const Deposito::Lugar& l : blocos_) n += l.emMemoria.isNull() ? l.tamanho : 0;
  return n;
}

bool Tabela::iguais(qint64 a, qint64 b, int coluna) const {
  const std::shared_ptr<const Lido> ba = bloco(a);
  const std::shared_ptr<const Lido> bb = bloco(b);
  const Tipo t = ba->tipo(a, coluna);
  // The same kind and the same eight bytes are the same value, but for a
  // real (NaN is not equal to itself), a value kept whole, and a text of
  // another block (numbered in its own block).
  if (t == bb->tipo(b, coluna) && t != Real && t != Outro && (t != Texto || ba == bb) &&
      ba->dado(a, coluna) == bb->dado(b, coluna)) {
    return true;
  }
  // A mismatch above proves nothing yet. Only the column's last text is reused, so "A", "B", "A"
  // gives the two equal texts different numbers, and an Inteiro may equal an Inteiro32.
  return valorDe(*ba, a, coluna) == valorDe(*bb, b, coluna);
}

void Tabela::anexar(Tabela&& outra) {
  if (nomes_.isEmpty()) {
    *this = std::move(outra);
    return;
  }
  for (qint64 l = 0; l < outra.linhas(); ++l) {
    // Cells are copied by value, because text numbers and places in outros_ mean something only in
    // the table they came from.
    for (int c = 0; c < colunas(); ++c) acrescentar(c, outra.valor(l, c));
    fimDaLinha();
  }
  // Each append may leave a block shorter than kLinhasPorBloco. That is why primeiras_ records the
  // starts and bloco searches them instead of dividing the row number.
  fecharBloco();
}

QString montarSql(const Consulta& c, const QString& condicao) {
  // Both texts go into one arg call, so a "%2" inside the field list is not taken for a place to
  // fill.
  QString sql = QStringLiteral("SELECT %1 FROM %2").arg(c.campos, c.origem);
  QStringList condicoes;
  // The parentheses keep an OR inside one condition: "A = 1 OR B = 2" with "C = 3" becomes (A = 1
  // OR B = 2) AND (C = 3).
  if (!c.filtro.isEmpty()) condicoes << QStringLiteral("(%1)").arg(c.filtro);
  if (!condicao.isEmpty()) condicoes << QStringLiteral("(%1)").arg(condicao);
  if (!condicoes.isEmpty()) sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
  if (!c.ordem.isEmpty()) sql += QStringLiteral(" ORDER BY ") + c.ordem;
  return sql;
}

// When the data layer offers a forward-only cursor read by position, this is
// the one function to move onto it: prepare, bind, read the column names
// once, then the values row by row.
static std::function<void(qint64)>& acompanhamento() {
  // One function per thread, so a read on a worker thread does not call the one set by the
  // window's thread.
  static thread_local std::function<void(qint64)> fn;
  return fn;
}

Tabela lerTabela(const QString& sql, const QVariantList& parametros) {
  if (observador()) observador()(sql, parametros);
  const std::function<void(qint64)> avisar = acompanhamento();
  if (avisar) avisar(0);
  Banco& b = CONEXAO_BANCO();
  const LeituraLonga longa(b);
  QSqlQuery q(b.qt());
  // Has to be set before the query runs; it spares the driver from keeping rows already passed,
  // which the table stores itself.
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
  qint64 lidas = 0;
  while (q.next()) {
    for (int i = 0; i < n; ++i) t.acrescentar(i, q.value(i));
    t.fimDaLinha();
    if (avisar && ++lidas % kLinhasPorAviso == 0) avisar(lidas);
  }
  t.fecharBloco();
  // next() returns false both at the end and on a failure. Without this test, a read that broke
  // off would pass for a complete, shorter table.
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
  // Taken once, so all the markers of a query get the same day even if midnight passes meanwhile.
  const QDate dia = hoje.isValid() ? hoje : QDate::currentDate();
  QVariantList parametros;
  for (QString* parte : {&q.campos, &q.origem, &q.filtro}) {
    // One value per marker, in the order the "?" will have in the SQL. A marker in the fields, two
    // in the filter, one selection value and a marker in the order bind as day, day, day, value,
    // day.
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
  // 1200 keys make three queries, of 500, 500 and 200. The order clause sorts within each query,
  // and the batches follow one another in the order of the keys. A key repeated in two batches
  // brings its rows twice.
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
    // The last " AS " is the alias: in "CAST(T.X AS INTEGER) AS Id" the first belongs to the
    // expression.
    const qsizetype as = item.lastIndexOf(QLatin1String(" AS "), -1, Qt::CaseInsensitive);
    if (as > 0) {
      if (item.mid(as + 4).trimmed().compare(nome, Qt::CaseInsensitive) == 0) return item.left(as).trimmed();
      // An item with an alias answers to that alias alone: "T.ID_X AS Id" is not found as "ID_X".
      continue;
    }
    const QString ultimo = item.section(QLatin1Char('.'), -1).trimmed();
    if (ultimo.compare(nome, Qt::CaseInsensitive) == 0) return item;
  }
  return {};
}

void definirAcompanhamentoLeitura(std::function<void(qint64)> fn) { acompanhamento() = std::move(fn); }

void definirObservadorConsultas(std::function<void(const QString&, const QVariantList&)> fn) {
  observador() = std::move(fn);
}

}  // namespace ord::relatorio
