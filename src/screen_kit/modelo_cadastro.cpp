/*
 * Holds the rows of a register's list for a Qt view, and answers their values by column name
 * through LinhaLista. A list of column descriptions fixes what is read: ler and relerLinha turn a
 * cursor's rows into typed cells, laid end to end with a fixed number per row, with the text bytes
 * in one shared block and the keys in a list of their own. Text is made when a cell is asked for,
 * so painting, sorting and look-ups work on the same cells. Column 0 is the row's key and the
 * described columns start at 1. The chosen order outlives a refill, while the ticks do not.
 */
#include "screen_kit/modelo_cadastro.h"

#include <algorithm>
#include <charconv>

#include "platform/banco.h"
#include "platform/formato.h"

namespace ord {

// ---------------------------------------------------------------- columns

Coluna Coluna::texto(const QString& titulo, const QString& nome, int larguraTwips, Qt::Alignment alinhamento) {
  // The base that the other read columns start from; tipo stays as Coluna itself starts it, and
  // the callers overwrite what differs.
  Coluna c;
  c.titulo = titulo;
  c.nome = nome;
  c.larguraTwips = larguraTwips;
  c.alinhamento = alinhamento;
  return c;
}

Coluna Coluna::inteiro(const QString& titulo, const QString& nome, int larguraTwips, Qt::Alignment alinhamento) {
  Coluna c = texto(titulo, nome, larguraTwips, alinhamento);
  c.tipo = TipoColuna::Inteiro;
  return c;
}

// An empty padrao makes the cell show through textoSimples; any other is handed to formatarNumero.
Coluna Coluna::numero(const QString& titulo, const QString& nome, int larguraTwips, const QString& padrao,
                      Qt::Alignment alinhamento) {
  Coluna c = texto(titulo, nome, larguraTwips, alinhamento);
  c.tipo = TipoColuna::Numero;
  c.padrao = padrao;
  return c;
}

// An empty padrao shows the date through dataBr; any other is a QDate::toString format.
Coluna Coluna::data(const QString& titulo, const QString& nome, int larguraTwips, Qt::Alignment alinhamento,
                    const QString& padrao) {
  Coluna c = texto(titulo, nome, larguraTwips, alinhamento);
  c.tipo = TipoColuna::Data;
  c.padrao = padrao;
  return c;
}

// A NULL cell shows `nao`, just as a zero does; any other number shows `sim`.
Coluna Coluna::marca(const QString& titulo, const QString& nome, int larguraTwips, const QString& sim,
                     const QString& nao, Qt::Alignment alinhamento) {
  Coluna c = texto(titulo, nome, larguraTwips, alinhamento);
  c.tipo = TipoColuna::Marca;
  c.sim = sim;
  c.nao = nao;
  return c;
}

// It has a name, so it is read with the row and can be asked for by that name, though it has no
// title and no width.
Coluna Coluna::oculto(const QString& nome, TipoColuna tipo) {
  Coluna c = texto(QString(), nome, 0);
  c.tipo = tipo;
  c.oculta = true;
  return c;
}

// nome stays empty, and that is what keeps the column out of the query: the constructor gives a
// reading position to named columns only. The function runs each time the cell's text is needed,
// sorting included, and must not ask the row for this same column, or it would call itself without
// end.
Coluna Coluna::calculo(const QString& titulo, int larguraTwips, Qt::Alignment alinhamento,
                       std::function<QString(const LinhaLista&)> texto) {
  Coluna c;
  c.titulo = titulo;
  c.larguraTwips = larguraTwips;
  c.alinhamento = alinhamento;
  c.calculada = std::move(texto);
  return c;
}

// ---------------------------------------------------------------- a row

LinhaLista::LinhaLista(const ModeloCadastro& modelo, int linha) : modelo_(&modelo), cadastro_(&modelo), linha_(linha) {}
// Takes a model of another class too: cadastro_ is then null, id() and texto(int) still work
// through the model's indexes, and the reads by name answer as for an unknown column.
LinhaLista::LinhaLista(const QAbstractItemModel& modelo, int linha)
    : modelo_(&modelo), cadastro_(qobject_cast<const ModeloCadastro*>(&modelo)), linha_(linha) {}

qint64 LinhaLista::id() const { return modelo_->index(linha_, 0).data().toLongLong(); }
bool LinhaLista::tem(const QString& coluna) const { return cadastro_ && cadastro_->indiceColuna(coluna) >= 0; }
// An unknown column counts as null, since valor gives an invalid QVariant for it. A computed
// column does not, even when its text is empty.
bool LinhaLista::nulo(const QString& coluna) const {
  double v = 0.0;
  bool n = false;
  if (numeroDe(coluna, v, n)) return n;
  return !valor(coluna).isValid();
}
QVariant LinhaLista::valor(const QString& coluna) const {
  return cadastro_ ? cadastro_->valor(linha_, coluna) : QVariant();
}
QString LinhaLista::texto(const QString& coluna) const {
  return cadastro_ ? cadastro_->texto(linha_, cadastro_->indiceColuna(coluna)) : QString();
}
QString LinhaLista::texto(int coluna) const { return modelo_->index(linha_, coluna).data().toString(); }
qint64 LinhaLista::inteiro(const QString& coluna) const { return valor(coluna).toLongLong(); }
// The short way for numbers, with no QVariant made. False means that the column is not a read
// numeric one (text, date, computed, key or unknown), and the callers then fall back on valor.
bool LinhaLista::numeroDe(const QString& coluna, double& v, bool& nulo) const {
  return cadastro_ && cadastro_->numeroDe(linha_, cadastro_->indiceColuna(coluna), v, nulo);
}
// NULL and unknown columns give 0, so a caller that must tell them from a real zero asks nulo
// first.
double LinhaLista::numero(const QString& coluna) const {
  double v = 0.0;
  bool n = false;
  if (numeroDe(coluna, v, n)) return v;
  return valor(coluna).toDouble();
}
bool LinhaLista::logico(const QString& coluna) const {
  double v = 0.0;
  bool n = false;
  if (numeroDe(coluna, v, n)) return !n && v != 0.0;
  const QVariant x = valor(coluna);
  return x.isValid() && x.toDouble() != 0.0;
}
QDate LinhaLista::data(const QString& coluna) const { return valor(coluna).toDate(); }

// ---------------------------------------------------------------- model

ModeloCadastro::ModeloCadastro(QString chave, std::vector<Coluna> colunas, QObject* parent)
    : QAbstractTableModel(parent), chave_(std::move(chave)), colunas_(std::move(colunas)) {
  // One more than the described columns, for the key in column 0. It is also the step from one
  // row's cells to the next, so it must not change while rows are held.
  largura_ = static_cast<int>(colunas_.size()) + 1;
  // Maps each model column to its position in the cursor's row, -1 for one that is not read. With
  // the columns A, a computed one and B, lidaDe_ becomes {0, 1, -1, 2}.
  lidaDe_.assign(static_cast<size_t>(largura_), -1);
  lidaDe_[0] = 0;
  tipos_.reserve(static_cast<size_t>(largura_));
  tipos_.push_back(TipoColuna::Inteiro);
  for (const Coluna& c : colunas_) tipos_.push_back(c.tipo);
  int posicao = 1;
  for (size_t i = 0; i < colunas_.size(); ++i) {
    if (!colunas_[i].nome.isEmpty()) lidaDe_[i + 1] = posicao++;
  }
}

ModeloCadastro::~ModeloCadastro() = default;

// The names in the order that lidaDe_ counts on, key first: for A, a computed column and B, it
// gives the key, A and B. A cursor handed to ler or relerLinha must bring its columns in this
// order, because they are taken by position.
QStringList ModeloCadastro::colunasLidas() const {
  QStringList r{chave_};
  for (size_t i = 0; i < colunas_.size(); ++i) {
    if (lidaDe_[i + 1] >= 0) r << colunas_[i].nome;
  }
  return r;
}

TipoColuna ModeloCadastro::tipoDe(int colunaModelo) const { return tipos_[static_cast<size_t>(colunaModelo)]; }

// One row's raw values from the engine. The caller owns it and passes it again for each row, so a
// long read does not allocate it anew every time.
struct ModeloCadastro::Brutos {
  std::vector<Cursor::Bruto> celulas;
};

void ModeloCadastro::lerLinha(Cursor& c, Dados& d, Brutos& brutos) const {
  using T = Cursor::Bruto::Tipo;
  // The whole row in one call into the engine; a value in a form the column
  // does not expect is read through the cursor's conversions.
  brutos.celulas.resize(static_cast<size_t>(c.colunas()));
  c.brutos(brutos.celulas.data());
  const size_t inicio = d.celulas.size();
  d.celulas.resize(inicio + static_cast<size_t>(largura_));
  for (int m = 0; m < largura_; ++m) {
    Celula& cel = d.celulas[inicio + static_cast<size_t>(m)];
    cel.inteiro = 0;
    // A cell starts as NULL and stays so when its column is not read, which gives computed columns
    // a place in the row without a value.
    cel.nulo = true;
    const int i = lidaDe_[static_cast<size_t>(m)];
    if (i >= 0) {
      const Cursor::Bruto& b = brutos.celulas[static_cast<size_t>(i)];
      cel.nulo = b.tipo == T::Nulo;
      if (!cel.nulo) {
        switch (tipos_[static_cast<size_t>(m)]) {
          case TipoColuna::Texto: {
            // Kept as the engine's UTF-8 bytes: only painted cells become QStrings.
            cel.texto.inicio = static_cast<quint32>(d.textos.size());
            if (b.tipo == T::Texto) {
              d.textos.append(b.texto, static_cast<size_t>(b.tamanho));
            } else if (b.tipo == T::Inteiro) {
              // A number listed as text (a code, a hidden key): its digits, with no QString between.
              char digitos[24];
              // A 64-bit integer takes at most 20 characters, sign included, so the 24 bytes are
              // enough and the result's error code needs no check.
              const auto r = std::to_chars(digitos, digitos + sizeof digitos, b.inteiro);
              d.textos.append(digitos, static_cast<size_t>(r.ptr - digitos));
            } else {
              QByteArray utf8;
              c.anexarUtf8(i, utf8);
              d.textos.append(utf8.constData(), static_cast<size_t>(utf8.size()));
            }
            // Taken from the block's growth, so it is right whichever branch added the bytes. The
            // cell holds an offset and not a pointer, because the block may move as it grows.
            cel.texto.tamanho = static_cast<quint32>(d.textos.size()) - cel.texto.inicio;
            break;
          }
          case TipoColuna::Inteiro:
            cel.inteiro = b.tipo == T::Inteiro ? b.inteiro : c.inteiro(i);
            break;
          case TipoColuna::Numero:
          case TipoColuna::Marca:
            cel.numero = b.tipo == T::Real      ? b.real
                         : b.tipo == T::Inteiro ? static_cast<double>(b.inteiro)
                                                : c.numero(i);
            break;
          case TipoColuna::Data: {
            // An ISO text (SQLite's dates) counted into its day in place.
            if (b.tipo == T::Texto && Cursor::diaIso(b.texto, b.tamanho, cel.inteiro)) break;
            const QDate dt = c.data(i);
            // A value that gives no valid date is kept as NULL, so the meaningless day number
            // stored next to it is not read.
            cel.nulo = !dt.isValid();
            cel.inteiro = dt.toJulianDay();
            break;
          }
        }
      }
    }
  }
  // The key last: a row whose cells failed half-way has none, and goes (ler).
  const Cursor::Bruto& chave = brutos.celulas.front();
  d.ids.push_back(chave.tipo == T::Inteiro ? chave.inteiro : c.inteiro(0));
}

// Builds pairs of key and row sorted by key, which linhaDe searches by halves. Whatever moves rows
// to other places must set indexado_ to false.
void ModeloCadastro::reindexar() const {
  porId_.clear();
  porId_.reserve(dados_.ids.size());
  for (size_t i = 0; i < dados_.ids.size(); ++i) porId_.emplace_back(dados_.ids[i], static_cast<int>(i));
  std::sort(porId_.begin(), porId_.end());
  indexado_ = true;
}

void ModeloCadastro::ler(Cursor& cursor) {
  // Read into the blocks of the last read, kept with their room: a refill of
  // a long list then asks the system for no new memory (each new page of
  // tens of MiB would be a fault). The view is told of the reset around the
  // read; no event is processed in between, so nothing paints half a list.
  beginResetModel();
  // The end of the read sits in a destructor so that it runs after a failure too: beginResetModel
  // always gets its endResetModel, and the counts match the blocks again.
  struct Fim {
    ModeloCadastro* m;
    ~Fim() {
      Dados& d = m->dados_;
      // A read that failed half-way leaves a partial row: it goes, and the
      // list keeps the whole rows before it (the failure goes on to the caller).
      const size_t inteiras = d.celulas.size() / static_cast<size_t>(m->largura_);
      // lerLinha adds a row's cells before it converts them and its key last. If the eleventh row
      // of a 6-column list fails, there are 66 cells and 10 ids: the smaller of 11 and 10 is kept,
      // and the next line cuts the cells to 60.
      d.ids.resize(std::min(d.ids.size(), inteiras));
      // Sized from ids, which restores the rule that each id has exactly largura_ cells.
      d.celulas.resize(d.ids.size() * static_cast<size_t>(m->largura_));
      // Room far beyond what a much shorter list needs goes back.
      if (d.celulas.capacity() > 4 * d.celulas.size() + 65536) d.celulas.shrink_to_fit();
      // The fixed part keeps small lists from giving back and asking again on each refill: with
      // 1,000 bytes of text, up to 1,052,576 bytes of room are kept.
      if (d.textos.capacity() > 4 * d.textos.size() + 1048576) d.textos.shrink_to_fit();
      if (d.ids.capacity() > 4 * d.ids.size() + 4096) d.ids.shrink_to_fit();
      // The count must be set before aplicarOrdem, which sorts linhas_ rows, and the reset ends
      // last, so that the view first sees the list already in order.
      m->linhas_ = static_cast<int>(d.ids.size());
      m->indexado_ = false;
      m->marcadas_.clear();
      m->aplicarOrdem();
      m->endResetModel();
    }
  } fim{this};
  // clear() keeps the room. From here until Fim runs, linhas_ still has the old count, so no row
  // may be asked for in between.
  dados_.celulas.clear();
  dados_.textos.clear();
  dados_.ids.clear();
  Brutos brutos;
  while (cursor.proxima()) lerLinha(cursor, dados_, brutos);
}

// Unlike ler, it starts again from empty blocks and keeps no room. The chosen order stays and
// applies to the next read.
void ModeloCadastro::limpar() {
  beginResetModel();
  dados_ = {};
  linhas_ = 0;
  porId_.clear();
  indexado_ = false;
  marcadas_.clear();
  endResetModel();
}

// Brings one row up to date after a save or a removal: the cursor's first row replaces the row
// with this id, or is added at the end when the list lacks it. With no row in the cursor, the id
// leaves the list and the answer is -1. The order is not applied again, so a changed row keeps its
// place.
int ModeloCadastro::relerLinha(qint64 id, Cursor& cursor) {
  // Read into a block of its own first: if the read fails, the list has not been touched.
  Dados uma;
  Brutos brutos;
  const bool achou = cursor.proxima();
  if (achou) lerLinha(cursor, uma, brutos);
  int linha = linhaDe(id);
  if (!achou) {
    if (linha >= 0) removerLinha(linha);
    return -1;
  }
  // The texts of the row read again go to the end of the block; the old ones
  // stay unused until the next refill.
  const auto base = static_cast<quint32>(dados_.textos.size());
  dados_.textos += uma.textos;
  for (int m = 0; m < largura_; ++m) {
    Celula& c = uma.celulas[static_cast<size_t>(m)];
    // The offsets counted from the start of the row's own block. With 500 bytes already in the
    // list, a text at 3 is found at 503 after the join.
    if (!c.nulo && tipoDe(m) == TipoColuna::Texto) c.texto.inicio += base;
  }
  if (linha < 0) {
    linha = linhas_;
    beginInsertRows({}, linha, linha);
    dados_.ids.push_back(id);
    dados_.celulas.insert(dados_.celulas.end(), uma.celulas.begin(), uma.celulas.end());
    ++linhas_;
    // linhaDe has just built the index, and a row added at the end moves no other, so one
    // insertion in sorted place keeps it valid.
    if (indexado_) porId_.insert(std::lower_bound(porId_.begin(), porId_.end(), std::make_pair(id, linha)), {id, linha});
    endInsertRows();
  } else {
    std::copy(uma.celulas.begin(), uma.celulas.end(),
              dados_.celulas.begin() + static_cast<std::ptrdiff_t>(linha) * largura_);
    // The whole row is announced, since a computed column may show something else when any other
    // cell changes.
    Q_EMIT dataChanged(index(linha, 0), index(linha, largura_ - 1));
  }
  return linha;
}

// The row's text bytes stay in the block, as no cell points to them any more. A row outside the
// list is ignored.
void ModeloCadastro::removerLinha(int linha) {
  if (linha < 0 || linha >= linhas_) return;
  beginRemoveRows({}, linha, linha);
  const auto inicio = dados_.celulas.begin() + static_cast<std::ptrdiff_t>(linha) * largura_;
  dados_.celulas.erase(inicio, inicio + largura_);
  dados_.ids.erase(dados_.ids.begin() + linha);
  // marcadas_ may be empty, or end before this row, when the row was not ticked.
  if (linha < static_cast<int>(marcadas_.size())) marcadas_.erase(marcadas_.begin() + linha);
  --linhas_;
  // The rows below have moved up by one, so the index's row numbers no longer hold.
  indexado_ = false;
  endRemoveRows();
}

// ---------------------------------------------------------------- reading

const ModeloCadastro::Celula& ModeloCadastro::celula(int linha, int colunaModelo) const {
  return dados_.celulas[static_cast<size_t>(linha) * static_cast<size_t>(largura_) + static_cast<size_t>(colunaModelo)];
}

qint64 ModeloCadastro::id(int linha) const {
  return linha >= 0 && linha < linhas_ ? dados_.ids[static_cast<size_t>(linha)] : 0;
}

int ModeloCadastro::linhaDe(qint64 id) const {
  // Indexed on the first look-up after a read: a refill nobody selects in pays nothing for it.
  if (!indexado_) reindexar();
  // Searching for the pair (id, -1) lands before any real row of that id. With (7, 2) and (7, 5)
  // in the index, the id 7 gives row 2, the first one.
  const auto it = std::lower_bound(porId_.begin(), porId_.end(), std::make_pair(id, -1));
  return it != porId_.end() && it->first == id ? it->second : -1;
}

std::vector<qint64> ModeloCadastro::ids() const { return dados_.ids; }

// Gives the model's column number, 0 for the key and -1 for an unknown name. The reads that take a
// column number turn -1 away themselves, so callers pass it on unchecked.
int ModeloCadastro::indiceColuna(const QString& nome) const {
  // The name as the description writes it first (hooks read rows by name,
  // row after row), then letter case aside.
  if (nome == chave_) return 0;
  for (size_t i = 0; i < colunas_.size(); ++i) {
    if (colunas_[i].nome == nome) return static_cast<int>(i) + 1;
  }
  if (nome.compare(chave_, Qt::CaseInsensitive) == 0) return 0;
  for (size_t i = 0; i < colunas_.size(); ++i) {
    if (!colunas_[i].nome.isEmpty() && colunas_[i].nome.compare(nome, Qt::CaseInsensitive) == 0) {
      return static_cast<int>(i) + 1;
    }
  }
  return -1;
}

// Null for the key as well as for a number out of range, since column 0 has no description.
const Coluna* ModeloCadastro::coluna(int colunaModelo) const {
  if (colunaModelo < 1 || colunaModelo >= largura_) return nullptr;
  return &colunas_[static_cast<size_t>(colunaModelo - 1)];
}

QVariant ModeloCadastro::valor(int linha, const QString& coluna) const { return valor(linha, indiceColuna(coluna)); }

// The typed value: an invalid QVariant stands for NULL, and for a row or column out of range.
QVariant ModeloCadastro::valor(int linha, int coluna) const {
  if (linha < 0 || linha >= linhas_ || coluna < 0 || coluna >= largura_) return {};
  if (coluna == 0) return dados_.ids[static_cast<size_t>(linha)];
  if (lidaDe_[static_cast<size_t>(coluna)] < 0) return texto(linha, coluna);  // computed from other columns
  const Celula& c = celula(linha, coluna);
  if (c.nulo) return {};
  switch (tipoDe(coluna)) {
    case TipoColuna::Texto:
      return QString::fromUtf8(dados_.textos.data() + c.texto.inicio, static_cast<qsizetype>(c.texto.tamanho));
    case TipoColuna::Inteiro:
      return c.inteiro;
    case TipoColuna::Numero:
    case TipoColuna::Marca:
      return c.numero;
    case TipoColuna::Data:
      return QDate::fromJulianDay(c.inteiro);
  }
  return {};
}

// False leaves v and nulo as they were. For a NULL number it answers true, with nulo set and v at
// 0.
bool ModeloCadastro::numeroDe(int linha, int coluna, double& v, bool& nulo) const {
  if (linha < 0 || linha >= linhas_ || coluna < 1 || coluna >= largura_ || lidaDe_[static_cast<size_t>(coluna)] < 0) {
    return false;
  }
  const TipoColuna tipo = tipoDe(coluna);
  if (tipo != TipoColuna::Inteiro && tipo != TipoColuna::Numero && tipo != TipoColuna::Marca) return false;
  const Celula& c = celula(linha, coluna);
  nulo = c.nulo;
  v = c.nulo ? 0.0 : tipo == TipoColuna::Inteiro ? static_cast<double>(c.inteiro) : c.numero;
  return true;
}

// What the cell shows. NULL gives an empty text, except in a Marca column, which is why that type
// is handled before the NULL test.
QString ModeloCadastro::texto(int linha, int coluna) const {
  if (linha < 0 || linha >= linhas_ || coluna < 0 || coluna >= largura_) return {};
  if (coluna == 0) return QString::number(dados_.ids[static_cast<size_t>(linha)]);
  const Coluna& desc = colunas_[static_cast<size_t>(coluna - 1)];
  // The function gets a light view of the row, valid for this call: it points to the model and
  // holds a row number that a sort or removal would make stale.
  if (desc.calculada) return desc.calculada(LinhaLista(*this, linha));
  const Celula& c = celula(linha, coluna);
  if (desc.tipo == TipoColuna::Marca) return !c.nulo && c.numero != 0.0 ? desc.sim : desc.nao;
  if (c.nulo) return {};
  switch (desc.tipo) {
    case TipoColuna::Texto:
      return QString::fromUtf8(dados_.textos.data() + c.texto.inicio, static_cast<qsizetype>(c.texto.tamanho));
    case TipoColuna::Inteiro:
      return QString::number(c.inteiro);
    case TipoColuna::Numero:
      return desc.padrao.isEmpty() ? textoSimples(c.numero) : formatarNumero(c.numero, desc.padrao);
    case TipoColuna::Data: {
      const QDate d = QDate::fromJulianDay(c.inteiro);
      return desc.padrao.isEmpty() ? dataBr(d) : d.toString(desc.padrao);
    }
    case TipoColuna::Marca:
      break;
  }
  return {};
}

int ModeloCadastro::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : linhas_; }

int ModeloCadastro::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : largura_; }

// ---------------------------------------------------------------- ticks and colours

void ModeloCadastro::definirMarcas(bool marcas) {
  // Turning ticks on or off drops the ones held and resets the view, so a call that changes
  // nothing stops here.
  if (marcas == marcas_) return;
  beginResetModel();
  marcas_ = marcas;
  marcadas_.clear();
  endResetModel();
}

// marcadas_ is sized at the first tick, so a row past its end is one that was not ticked.
bool ModeloCadastro::marcada(int linha) const {
  return marcas_ && linha >= 0 && linha < static_cast<int>(marcadas_.size()) && marcadas_[static_cast<size_t>(linha)];
}

void ModeloCadastro::marcar(int linha, bool marcada) {
  if (!marcas_ || linha < 0 || linha >= linhas_) return;
  if (linha >= static_cast<int>(marcadas_.size())) {
    // Unticking a row that has no entry changes nothing, so no list is made and no signal goes
    // out.
    if (!marcada) return;
    marcadas_.resize(static_cast<size_t>(linhas_), 0);
  }
  marcadas_[static_cast<size_t>(linha)] = marcada ? 1 : 0;
  const QModelIndex i = index(linha, largura_ > 1 ? 1 : 0);
  Q_EMIT dataChanged(i, i, {Qt::CheckStateRole});
}

// The keys come in the list's present order, not in the order of ticking.
std::vector<qint64> ModeloCadastro::idsMarcados() const {
  std::vector<qint64> r;
  for (int i = 0; i < linhas_; ++i) {
    if (marcada(i)) r.push_back(id(i));
  }
  return r;
}

QModelIndex ModeloCadastro::index(int linha, int coluna, const QModelIndex& pai) const {
  if (pai.isValid() || linha < 0 || linha >= linhas_ || coluna < 0 || coluna >= largura_) return {};
  return createIndex(linha, coluna);
}

Qt::ItemFlags ModeloCadastro::flags(const QModelIndex& indice) const {
  // What the table model answers, without its round of virtual calls.
  if (!indice.isValid()) return {};
  if (indice.model() != this || indice.row() >= linhas_ || indice.column() >= largura_) {
    return Qt::ItemNeverHasChildren;
  }
  Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
  // The tick box sits in column 1, the first after the key; setData and data test the same column.
  if (marcas_ && indice.column() == 1) f |= Qt::ItemIsUserCheckable;
  return f;
}

bool ModeloCadastro::setData(const QModelIndex& indice, const QVariant& valor, int papel) {
  if (papel != Qt::CheckStateRole || !marcas_ || !indice.isValid() || indice.column() != 1) return false;
  // Only Checked ticks the row; a partial state counts as unticked.
  marcar(indice.row(), valor.toInt() == Qt::Checked);
  return true;
}

QVariant ModeloCadastro::data(const QModelIndex& indice, int papel) const {
  if (!indice.isValid() || indice.row() >= linhas_ || indice.column() >= largura_) return {};
  if (papel == Qt::DisplayRole) return texto(indice.row(), indice.column());
  if (papel == Qt::CheckStateRole) {
    // An invalid answer, unlike Unchecked, makes the view draw no box at all.
    if (!marcas_ || indice.column() != 1) return {};
    return marcada(indice.row()) ? Qt::Checked : Qt::Unchecked;
  }
  if (papel == Qt::ForegroundRole) {
    if (!corDoTexto) return {};
    const QColor cor = corDoTexto(LinhaLista(*this, indice.row()), indice.column());
    // With no valid colour the view keeps its own text colour.
    return cor.isValid() ? QVariant(cor) : QVariant();
  }
  if (papel == Qt::TextAlignmentRole) {
    const Coluna* c = coluna(indice.column());
    return QVariant::fromValue((c ? c->alinhamento : Qt::Alignment(Qt::AlignLeft)) | Qt::AlignVCenter);
  }
  return {};
}

QVariant ModeloCadastro::headerData(int secao, Qt::Orientation orientacao, int papel) const {
  if (orientacao != Qt::Horizontal || secao < 0 || secao >= largura_) return {};
  const Coluna* c = coluna(secao);
  if (papel == Qt::DisplayRole) return c ? c->titulo : QStringLiteral("ID");
  if (papel == Qt::TextAlignmentRole) {
    return QVariant::fromValue((c ? c->alinhamento : Qt::Alignment(Qt::AlignLeft)) | Qt::AlignVCenter);
  }
  return {};
}

// ---------------------------------------------------------------- order

int ModeloCadastro::compararLinhas(int a, int b, int coluna) const {
  if (coluna == 0) {
    const qint64 x = dados_.ids[static_cast<size_t>(a)], y = dados_.ids[static_cast<size_t>(b)];
    return x < y ? -1 : x > y ? 1 : 0;
  }
  const Coluna& desc = colunas_[static_cast<size_t>(coluna - 1)];
  if (desc.calculada || lidaDe_[static_cast<size_t>(coluna)] < 0) {
    return texto(a, coluna).compare(texto(b, coluna), Qt::CaseInsensitive);
  }
  const Celula& x = celula(a, coluna);
  const Celula& y = celula(b, coluna);
  // NULLs tie with each other and go before any value, so they come first going up and last going
  // down.
  if (x.nulo || y.nulo) return x.nulo == y.nulo ? 0 : x.nulo ? -1 : 1;
  switch (desc.tipo) {
    case TipoColuna::Texto: {
      const QString tx = QString::fromUtf8(dados_.textos.data() + x.texto.inicio, x.texto.tamanho);
      const QString ty = QString::fromUtf8(dados_.textos.data() + y.texto.inicio, y.texto.tamanho);
      const int c = tx.compare(ty, Qt::CaseInsensitive);
      // Texts that differ only in letter case still get a fixed order: "Ana" goes before "ana".
      return c != 0 ? c : tx.compare(ty);
    }
    case TipoColuna::Inteiro:
    case TipoColuna::Data:
      return x.inteiro < y.inteiro ? -1 : x.inteiro > y.inteiro ? 1 : 0;
    case TipoColuna::Numero:
    case TipoColuna::Marca:
      return x.numero < y.numero ? -1 : x.numero > y.numero ? 1 : 0;
  }
  return 0;
}

// Sorts the row numbers first and then copies each row's cells once into its new place. It tells
// the view nothing: ler calls it inside a reset and ordenarPorColuna between the layout signals.
void ModeloCadastro::aplicarOrdem() {
  if (colunaOrdem_ < 0 || colunaOrdem_ >= largura_ || linhas_ < 2) return;
  std::vector<int> ordem(static_cast<size_t>(linhas_));
  for (int i = 0; i < linhas_; ++i) ordem[static_cast<size_t>(i)] = i;
  const bool desce = sentidoOrdem_ == Qt::DescendingOrder;
  std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
    const int c = compararLinhas(a, b, colunaOrdem_);
    // Going down turns the test round instead of reversing the result, so tied rows keep the order
    // they had in both directions.
    return desce ? c > 0 : c < 0;
  });
  Dados novos;
  // The text block moves over whole, since the cells' offsets do not depend on the order of the
  // rows.
  novos.textos = std::move(dados_.textos);
  novos.celulas.reserve(dados_.celulas.size());
  novos.ids.reserve(dados_.ids.size());
  std::vector<char> marcas;
  for (const int de : ordem) {
    const auto inicio = dados_.celulas.begin() + static_cast<std::ptrdiff_t>(de) * largura_;
    novos.celulas.insert(novos.celulas.end(), inicio, inicio + largura_);
    novos.ids.push_back(dados_.ids[static_cast<size_t>(de)]);
    if (!marcadas_.empty()) marcas.push_back(marcadas_[static_cast<size_t>(de)]);
  }
  dados_ = std::move(novos);
  marcadas_ = std::move(marcas);
  indexado_ = false;
}

void ModeloCadastro::ordenarPorColuna(int colunaModelo, Qt::SortOrder ordem) {
  // Stored before the early return, so a choice made on an empty list takes effect at the next
  // ler. A negative column ends the ordering, and the rows stay where they are until then.
  colunaOrdem_ = colunaModelo;
  sentidoOrdem_ = ordem;
  if (colunaModelo < 0 || linhas_ < 2) return;
  // The selection and current row follow their rows to the new places.
  Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  // Taken after the first signal, because a selection may turn its ranges into persistent indexes
  // in answer to it.
  const QModelIndexList antes = persistentIndexList();
  std::vector<qint64> idsAntes;
  idsAntes.reserve(static_cast<size_t>(antes.size()));
  // Remembered by key, because the row numbers mean other rows once aplicarOrdem has run.
  for (const QModelIndex& i : antes) idsAntes.push_back(id(i.row()));
  aplicarOrdem();
  QModelIndexList depois;
  depois.reserve(antes.size());
  for (qsizetype k = 0; k < antes.size(); ++k) {
    // aplicarOrdem has dropped the index, so the first look-up builds it again over the new order.
    const int linha = linhaDe(idsAntes[static_cast<size_t>(k)]);
    depois << (linha >= 0 ? index(linha, antes[k].column()) : QModelIndex());
  }
  changePersistentIndexList(antes, depois);
  Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace ord
