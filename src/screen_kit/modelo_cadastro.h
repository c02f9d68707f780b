#pragma once
// The rows of a register list as a model: the statement is read once, by
// position, into compact typed cells (a text's characters kept together in
// one block), and nothing stays open after the read. A cell becomes text only
// when the view paints it (data()), with the pattern its column describes, so
// a long list costs about what reading its rows costs.
//
// Column 0 is the row's key (hidden in the view); columns 1..n are the
// described ones, in order. Rows are found by key (linhaDe) and read by
// column name (valor), so no screen reads a widget to know its data.
#include <QAbstractTableModel>
#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ord {

class Cursor;
class ModeloCadastro;

// What a column holds, and so how its cells are kept and shown.
enum class TipoColuna {
  Texto,    // as read
  Inteiro,  // 1234
  Numero,   // with the column's pt-BR pattern ("###,##0.00"); none: as a box shows it (1234,5)
  Data,     // "dd/mm/yyyy", or the column's date pattern ("dd/MM")
  Marca,    // a 0/1 flag shown as the column's two texts ("SIM"/"NÃO")
};

// One row of a list, read by column name: what hooks get instead of a
// widget item. Valid as long as the list is not refilled.
class LinhaLista {
 public:
  LinhaLista(const ModeloCadastro& modelo, int linha);
  // A row of another list model: read by position only (texto(int)).
  LinhaLista(const QAbstractItemModel& modelo, int linha);
  int linha() const { return linha_; }
  qint64 id() const;
  bool tem(const QString& coluna) const;
  bool nulo(const QString& coluna) const;
  QVariant valor(const QString& coluna) const;   // the typed value; invalid when NULL
  QString texto(const QString& coluna) const;    // the text as listed
  QString texto(int coluna) const;               // by position (0: the key)
  qint64 inteiro(const QString& coluna) const;   // NULL reads as 0
  double numero(const QString& coluna) const;    // NULL reads as 0
  bool logico(const QString& coluna) const;      // NULL reads as false
  QDate data(const QString& coluna) const;       // NULL reads as a null date

 private:
  bool numeroDe(const QString& coluna, double& v, bool& nulo) const;

  const QAbstractItemModel* modelo_;
  const ModeloCadastro* cadastro_;  // nullptr for another model
  int linha_;
};

// One column of a register list.
struct Coluna {
  QString titulo{};  // the header's caption
  QString nome{};    // the source's column it reads (also for a computed one); empty: none
  TipoColuna tipo = TipoColuna::Texto;
  int larguraTwips = 0;
  Qt::Alignment alinhamento = Qt::AlignLeft;
  bool oculta = false;  // read but not shown (what a screen reads back, what a computed column uses)
  QString padrao{};     // Numero: the pt-BR pattern; Data: the date pattern (default dd/mm/yyyy)
  QString sim{};        // Marca: the texts of 1 and of 0
  QString nao{};
  // A computed column: its text from the row (its own column, read with its
  // type, and the others, usually hidden ones).
  std::function<QString(const LinhaLista&)> calculada{};

  static Coluna texto(const QString& titulo, const QString& nome, int larguraTwips,
                      Qt::Alignment alinhamento = Qt::AlignLeft);
  static Coluna inteiro(const QString& titulo, const QString& nome, int larguraTwips,
                        Qt::Alignment alinhamento = Qt::AlignRight);
  static Coluna numero(const QString& titulo, const QString& nome, int larguraTwips, const QString& padrao,
                       Qt::Alignment alinhamento = Qt::AlignRight);
  static Coluna data(const QString& titulo, const QString& nome, int larguraTwips,
                     Qt::Alignment alinhamento = Qt::AlignHCenter, const QString& padrao = {});
  static Coluna marca(const QString& titulo, const QString& nome, int larguraTwips, const QString& sim,
                      const QString& nao, Qt::Alignment alinhamento = Qt::AlignHCenter);
  static Coluna oculto(const QString& nome, TipoColuna tipo = TipoColuna::Texto);
  static Coluna calculo(const QString& titulo, int larguraTwips, Qt::Alignment alinhamento,
                        std::function<QString(const LinhaLista&)> texto);
};

class ModeloCadastro : public QAbstractTableModel {
  Q_OBJECT

 public:
  // chave: the key column of the source, read as column 0.
  ModeloCadastro(QString chave, std::vector<Coluna> colunas, QObject* parent = nullptr);
  ~ModeloCadastro() override;

  // The select list the statement must give, in this order: the key, then
  // each column that reads one of the source's.
  QStringList colunasLidas() const;

  // Replaces every row with the statement's rows, read to the end. When the
  // read fails the whole rows read so far are kept and the failure
  // (ErroBanco) is thrown on.
  void ler(Cursor& cursor);
  // Empties the list.
  void limpar();
  // The one row with that key read again from a cursor over the same select
  // list (at most one row): changed in place, added at the end when it is not
  // listed, taken out when the cursor has none. Answers its row, or -1.
  int relerLinha(qint64 id, Cursor& cursor);
  void removerLinha(int linha);

  // ---------------------------------------------------------------- reading
  qint64 id(int linha) const;             // 0 outside the list
  int linhaDe(qint64 id) const;           // -1 when not listed
  std::vector<qint64> ids() const;
  int linhas() const { return linhas_; }
  int indiceColuna(const QString& nome) const;  // model column of a name (key: 0); -1 when absent
  QVariant valor(int linha, const QString& coluna) const;  // typed; invalid for NULL or an unknown column
  QVariant valor(int linha, int coluna) const;
  QString texto(int linha, int coluna) const;  // as the view shows it
  // A read number column's cell (integer, number, flag) without a QVariant,
  // for hooks run on every row: false when the column is of another kind;
  // nulo tells a NULL (then v is 0).
  bool numeroDe(int linha, int coluna, double& v, bool& nulo) const;
  const std::vector<Coluna>& colunas() const { return colunas_; }
  const Coluna* coluna(int colunaModelo) const;  // nullptr for the key

  // ---------------------------------------------------------------- ticks and colours
  // A tick box on every row, in the first described column: the lists whose
  // ticked rows feed an action on several rows. The user ticks and unticks;
  // every refill (and emptying) drops the ticks. Off: no box and no tick.
  void definirMarcas(bool marcas);
  bool temMarcas() const { return marcas_; }
  bool marcada(int linha) const;
  void marcar(int linha, bool marcada);
  // The keys of the ticked rows, in list order.
  std::vector<qint64> idsMarcados() const;
  // The colour of a cell's text (column of the model); an invalid colour
  // keeps the list's own. Asked only while painting.
  std::function<QColor(const LinhaLista& linha, int colunaModelo)> corDoTexto;

  // ---------------------------------------------------------------- order
  // Sorts the rows by a column's typed value (dates by date, numbers by
  // value, texts letter case aside; empty cells first going up), keeping the
  // order of equal rows. The order holds: every later read comes sorted the
  // same way, until ordenarPorColuna(-1) lets rows come as the statement
  // gives them again. The view's header click calls sort().
  void ordenarPorColuna(int colunaModelo, Qt::SortOrder ordem);
  int colunaOrdenada() const { return colunaOrdem_; }
  Qt::SortOrder sentidoOrdem() const { return sentidoOrdem_; }

  // ---------------------------------------------------------------- model
  void sort(int coluna, Qt::SortOrder ordem = Qt::AscendingOrder) override { ordenarPorColuna(coluna, ordem); }
  // index and flags answered from the counts: the view asks both of every
  // row each time it lays the list out again.
  QModelIndex index(int linha, int coluna, const QModelIndex& pai = {}) const override;
  Qt::ItemFlags flags(const QModelIndex& indice) const override;
  bool setData(const QModelIndex& indice, const QVariant& valor, int papel = Qt::EditRole) override;
  int rowCount(const QModelIndex& pai = {}) const override;
  int columnCount(const QModelIndex& pai = {}) const override;
  QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
  QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

 private:
  // 16 bytes: the value itself, or where its text lies in the block of texts.
  struct Celula {
    union {
      qint64 inteiro;
      double numero;
      struct {
        quint32 inicio;
        quint32 tamanho;
      } texto;
    };
    bool nulo;
  };
  static_assert(sizeof(Celula) == 16);

  // What a read fills; its blocks keep their room from one read to the next.
  struct Dados {
    std::vector<Celula> celulas;  // row by row, largura_ cells each
    std::string textos;  // UTF-8
    std::vector<qint64> ids;
  };

  // Room for one row of the cursor's cells, reused row after row.
  struct Brutos;
  void lerLinha(Cursor& c, Dados& d, Brutos& brutos) const;
  const Celula& celula(int linha, int colunaModelo) const;
  TipoColuna tipoDe(int colunaModelo) const;
  void reindexar() const;
  // The rows in the kept order (ordenarPorColuna), for a read or a sort.
  void aplicarOrdem();
  int compararLinhas(int a, int b, int coluna) const;

  QString chave_;
  std::vector<Coluna> colunas_;
  std::vector<int> lidaDe_;  // per model column: the position in the select list, -1 for computed
  std::vector<TipoColuna> tipos_;  // per model column (the key's: Inteiro)
  int largura_ = 0;          // cells per row: the key and every column
  int linhas_ = 0;
  Dados dados_;
  mutable std::vector<std::pair<qint64, int>> porId_;  // sorted by key, built when first asked
  mutable bool indexado_ = false;
  bool marcas_ = false;
  std::vector<char> marcadas_;  // per row, grown when a row is first ticked
  int colunaOrdem_ = -1;       // -1: rows as the statement gave them
  Qt::SortOrder sentidoOrdem_ = Qt::AscendingOrder;
};

}  // namespace ord
