/*
 * Copies database rows into compact blocks and hands their values back as numbers, dates or text
 * for the file writers. Colunas turns a column name into a position, and a Fonte holds one row,
 * whose cells carry a type tag that the accessors switch on. The cursor must already stand on a
 * row when a Fonte is built from it, which lerFontes and lerFonte ensure by calling proxima first.
 * A Fonte keeps only a pointer to its Colunas, so the list must outlive it.
 */
#include "fiscal_files/linha_lida.h"

#include <algorithm>
#include <charconv>

#include "platform/erro.h"
#include "platform/formato.h"

namespace arquivos_fiscais {

Colunas::Colunas(std::initializer_list<const char*> nomes) : nomes_(nomes), porEndereco_(kEnderecos) {
  // A name given twice keeps its first position, since emplace does not overwrite. The keys are
  // views of the caller's text, which must live as long as the list.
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

// The slow path of indice: searches by content, then records the pointer so the next call with it
// stops at the table. That pointer must go on naming the same text. Equal names at different
// addresses take a slot each.
int Colunas::procurar(const char* nome) const {
  const auto it = indices_.find(std::string_view(nome));
  if (it == indices_.end()) throw ord::Erro(QStringLiteral("Coluna %1 não lida.").arg(QString::fromLatin1(nome)));
  // Kept while the table is at most half full, so a probe stays short.
  if (ocupados_ < kEnderecos / 2) {
    // Must start and step as indice does, or the entry would not be found. Address 0x1008 gives
    // slot 513; 0x3008 gives 513 too and moves on to 514.
    std::size_t h = (reinterpret_cast<std::uintptr_t>(nome) >> 3) & (kEnderecos - 1);
    while (porEndereco_[h].nome) h = (h + 1) & (kEnderecos - 1);
    porEndereco_[h] = {nome, it->second};
    ++ocupados_;
  }
  return it->second;
}

Fonte::Fonte(const Colunas& colunas, const ord::Cursor& cursor, int primeira) : colunas_(&colunas), existe_(true) {
  using B = ord::Cursor::Bruto;
  const int todas = cursor.colunas();
  // The row in one call into the engine, into cells kept from row to row
  // (an item row of the NF-e has some 130).
  static thread_local std::vector<B> lidos;
  // Sized for the whole statement even when only part of the row is kept, because brutos is given
  // no range.
  if (lidos.size() < static_cast<std::size_t>(todas)) lidos.resize(static_cast<std::size_t>(todas));
  B* const brutos = lidos.data();
  cursor.brutos(brutos);
  // From position 0 the row is kept to the statement's end, otherwise for the list's length: with
  // 10 columns and a list of 3, primeira 4 keeps 4 to 6.
  const int fim = primeira == 0 ? todas : std::min(todas, primeira + static_cast<int>(colunas.tamanho()));
  const qsizetype celulas = static_cast<qsizetype>(std::max(0, fim - primeira)) * static_cast<qsizetype>(sizeof(Celula));
  // A first pass adds up the text bytes, so the block is sized once before anything is written to
  // it.
  qsizetype bytes = 0;
  for (int i = primeira; i < fim; ++i) {
    if (brutos[i].tipo == B::Tipo::Texto) bytes += brutos[i].tamanho;
  }
  dados_.resize(celulas + bytes);
  char* const bloco = dados_.data();
  qsizetype texto = celulas;
  for (int i = primeira; i < fim; ++i) {
    const B& b = brutos[i];
    Celula c{Tipo::Nulo, 0, {0}};
    switch (b.tipo) {
      case B::Tipo::Nulo: break;
      case B::Tipo::Inteiro:
        c.tipo = Tipo::Inteiro;
        c.inteiro = b.inteiro;
        break;
      case B::Tipo::Real:
        c.tipo = Tipo::Real;
        c.real = b.real;
        break;
      case B::Tipo::Texto:
        c.tipo = Tipo::Texto;
        // An offset rather than a pointer, so it holds in any copy of the block. With two cells of
        // 16 bytes, the texts "AB" and "C" start at 32 and 34.
        c.inteiro = texto;
        c.tamanho = static_cast<int>(b.tamanho);
        // An empty text copies nothing but keeps its Texto tag, so it stays distinct from NULL.
        if (b.tamanho > 0) std::memcpy(bloco + texto, b.texto, static_cast<std::size_t>(b.tamanho));
        texto += b.tamanho;
        break;
      case B::Tipo::Outro: {
        QVariant v = cursor.valor(i);
        // The cell is still tagged Nulo here, so a null value takes no place in outros_.
        if (v.isNull()) break;
        c.tipo = Tipo::Outro;
        c.inteiro = static_cast<qint64>(outros_.size());
        outros_.push_back(std::move(v));
        break;
      }
    }
    // Copied as bytes, as celula reads it back, so the block needs no particular alignment.
    std::memcpy(bloco + static_cast<qsizetype>(i - primeira) * static_cast<qsizetype>(sizeof(Celula)), &c, sizeof c);
  }
}

// Index -1 gives a null QVariant, because tipo answers Nulo for it without touching dados_. Other
// indexes must lie within the cells kept.
QVariant Fonte::valor(int i) const {
  switch (tipo(i)) {
    case Tipo::Nulo: return {};
    case Tipo::Inteiro: return QVariant(celula(i).inteiro);
    case Tipo::Real: return QVariant(celula(i).real);
    case Tipo::Texto: return QVariant(texto(i));
    case Tipo::Outro: return outros_[static_cast<std::size_t>(celula(i).inteiro)];
  }
  return {};
}

// The view points into dados_ and must not be used after that block is gone.
QByteArrayView Fonte::utf8(int i) const {
  if (tipo(i) != Tipo::Texto) return {};
  const Celula c = celula(i);
  return QByteArrayView(dados_.constData() + c.inteiro, c.tamanho);
}

QString Fonte::texto(int i) const {
  switch (tipo(i)) {
    case Tipo::Nulo: return {};
    case Tipo::Inteiro: return QString::number(celula(i).inteiro);
    case Tipo::Texto: {
      const QByteArrayView t = utf8(i);
      return QString::fromUtf8(t.data(), t.size());
    }
    default: return valor(i).toString();
  }
}

double Fonte::numero(int i) const {
  switch (tipo(i)) {
    case Tipo::Nulo: return 0.0;
    case Tipo::Inteiro: return static_cast<double>(celula(i).inteiro);
    case Tipo::Real: return celula(i).real;
    // Text is parsed with a decimal point: "12.5" gives 12.5, and text that is no number gives 0.
    default: return valor(i).toDouble();
  }
}

qint64 Fonte::inteiro(int i) const {
  switch (tipo(i)) {
    case Tipo::Nulo: return 0;
    case Tipo::Inteiro: return celula(i).inteiro;
    default: return valor(i).toLongLong();
  }
}

bool Fonte::logico(int i) const {
  switch (tipo(i)) {
    case Tipo::Nulo: return false;
    case Tipo::Inteiro: return celula(i).inteiro != 0;
    default: {
      const QVariant v = valor(i);
      // A boolean is taken as it is; other values count as true when their whole number is not 0,
      // so the text "1" is true and "0" false.
      if (v.typeId() == QMetaType::Bool) return v.toBool();
      return v.toLongLong() != 0;
    }
  }
}

// False means nothing was appended and the caller must convert the value itself; doubles and other
// types end there because the two callers format them differently.
bool Fonte::anexarDireto(int i, QString& destino) const {
  switch (tipo(i)) {
    case Tipo::Nulo: return true;
    case Tipo::Inteiro: {
      // Enough for the longest qint64, 20 characters with its sign, so to_chars cannot run out of
      // room.
      char buf[24];
      const auto r = std::to_chars(buf, buf + sizeof buf, celula(i).inteiro);
      ord::anexarLatin1(destino, buf, r.ptr - buf);
      return true;
    }
    case Tipo::Texto: {
      const QByteArrayView t = utf8(i);
      // Plain ASCII (codes, numbers, most names) goes in as it is.
      const bool ascii = std::all_of(t.begin(), t.end(), [](char ch) { return static_cast<signed char>(ch) >= 0; });
      // Bytes from 0x80 up are negative as signed char, so accented text takes the UTF-8 decoding
      // instead.
      if (ascii) ord::anexarLatin1(destino, t.data(), t.size());
      else destino += QString::fromUtf8(t.data(), t.size());
      return true;
    }
    default: return false;
  }
}

void Fonte::anexarTexto(int i, QString& destino) const {
  if (!anexarDireto(i, destino)) destino += valor(i).toString();
}

void Fonte::anexarComoArmazenado(int i, QString& destino) const {
  // The namespace is spelled out because the plain name would find the member that takes a
  // position.
  if (!anexarDireto(i, destino)) destino += arquivos_fiscais::comoArmazenado(valor(i));
}

QString Fonte::comoArmazenado(int i) const {
  switch (tipo(i)) {
    case Tipo::Nulo: return {};
    case Tipo::Inteiro: return QString::number(celula(i).inteiro);
    case Tipo::Texto: return texto(i);
    default: return arquivos_fiscais::comoArmazenado(valor(i));
  }
}

QDate Fonte::data(int i) const { return paraData(valor(i)); }
QTime Fonte::hora(int i) const { return paraHora(valor(i)); }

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
  // Ten characters hold yyyy-MM-dd, so a time after it is cut off. Text in another form gives an
  // invalid date.
  return QDate::fromString(v.toString().trimmed().left(10), Qt::ISODate);
}

QTime paraHora(const QVariant& v) {
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::QTime) return v.toTime();
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().time();
  const QString s = v.toString().trimmed();
  // "08:30:15.250" is cut to "08:30:15"; "08:30" fails here and is read by the shorter form below.
  QTime t = QTime::fromString(s.left(8), QStringLiteral("HH:mm:ss"));
  if (!t.isValid()) t = QTime::fromString(s.left(5), QStringLiteral("HH:mm"));
  return t;
}

QString comoArmazenado(const QVariant& v) {
  if (v.isNull()) return {};
  switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
      // Fifteen significant digits hide binary rounding: 0.1 + 0.2 comes out as "0.3".
      return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QDate:
      return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime:
      return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime:
      // The time of day is dropped, so a date delivered as a date-time reads the same as a plain
      // date.
      return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd"));
    default:
      return v.toString();
  }
}

}  // namespace arquivos_fiscais
