#pragma once
// What the three search dialogs (participants, items, chart accounts) share:
// a list of rows made of a key and three texts, the row remembered by the
// last click, the window that hides instead of closing and places itself
// over the main window each time it becomes active.
#include <QAbstractTableModel>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QTreeView;

namespace ord {

class Cursor;

// The rows of a search list: the keys, and the texts of every row kept as
// the engine's UTF-8 bytes in one block, so a list of a hundred thousand
// rows fills at about the cost of reading it; a cell becomes a QString (and
// is formatted) only when the view paints it. The block keeps its room from
// one fill to the next. Column 0 shows the key; the others one text each, in
// the order of the statement's columns after the key (one column per
// caption). The search dialogs and the account map's participant list use it.
class ModeloPesquisa : public QAbstractTableModel {
  Q_OBJECT

 public:
  // One row of a search dialog as plain values: what substituir() takes.
  struct Linha {
    qint64 id = 0;
    std::array<QString, 3> textos;
  };
  using Formato = std::function<QString(const QString&)>;

  // colunaCentrada: the column shown centred, -1 for none.
  ModeloPesquisa(QStringList titulos, int colunaCentrada, QObject* parent);

  int rowCount(const QModelIndex& pai = {}) const override;
  int columnCount(const QModelIndex& pai = {}) const override;
  QVariant data(const QModelIndex& indice, int papel) const override;
  QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;

  // How a column's stored text is shown (the CNPJ mask).
  void definirFormato(int coluna, Formato formato);
  // Replaces every row with the cursor's rows (the key, then one text per
  // column, by position), read to the end; a column the statement lacks
  // reads as empty. When the read fails the list is left empty and the
  // failure (ErroBanco) is thrown on.
  void ler(Cursor& cursor);
  // Rows of the first four columns (the rest empty).
  void substituir(const std::vector<Linha>& linhas);
  qint64 id(int linha) const;
  // The text shown in a cell.
  QString texto(int linha, int coluna) const;

 private:
  // Where a cell's text lies in the block.
  struct Trecho {
    quint32 inicio = 0;
    quint32 tamanho = 0;
  };
  void acrescentar(const char* texto, qsizetype tamanho);
  void esvaziar();

  QStringList titulos_;
  int colunaCentrada_;
  int textosPorLinha_;  // every column but the key
  std::vector<Formato> formatos_;
  std::vector<qint64> ids_;
  std::vector<Trecho> trechos_;  // textosPorLinha_ per row
  std::string textos_;           // UTF-8
};

class DialogoPesquisa : public QWidget {
  Q_OBJECT

 public:
  ~DialogoPesquisa() override;

  QTreeView* lista() const { return lista_; }
  ModeloPesquisa* modelo() const { return modelo_; }
  // The ID of the row last clicked; 0 until a row is clicked.
  qint64 idLembrado() const { return idLembrado_; }
  // A request to close only hides the dialog: it lives as long as the
  // program, keeping its search, its options and its list.
  void Form_Unload();

 protected:
  explicit DialogoPesquisa(QWidget* parent);

  // Sets up the list control of the .ui: the model with its captions, the
  // column widths (0 hides a column), the click and double-click handlers.
  void prepararLista(QTreeView* lista, const QStringList& titulos, int colunaCentrada,
                     const std::array<int, 4>& larguras);
  // Refills the list; a query the database refuses leaves it empty.
  void carregar(const QString& sql, const QVariantList& parametros);
  // Click: remembers the selected row's ID, 0 when no row is selected.
  void lembrarLinhaSelecionada();
  // Places the dialog over the main window.
  void centralizar();

  // Runs each time the dialog becomes the active window.
  virtual void aoAtivar() = 0;
  virtual void aoClicar() = 0;
  virtual void aoClicarDuplo() = 0;

  bool event(QEvent* ev) override;
  void closeEvent(QCloseEvent* ev) override;

  qint64 idLembrado_ = 0;

 private:
  QTreeView* lista_ = nullptr;
  ModeloPesquisa* modelo_ = nullptr;
};

namespace Pesquisa {

// The count box: the rows to read when it holds a whole number of at least 1,
// every row otherwise.
std::optional<qint64> limiteDaCaixa(const QString& texto);
// LIKE patterns for a typed text ("%" and "_" typed keep their LIKE meaning).
QString padraoContem(const QString& texto);
QString padraoComeca(const QString& texto);
// The start of a typed text searched as typed: "%" and "_" are characters.
QString padraoComecaLiteral(const QString& texto);
// " AND <column> LIKE ?" ignoring case and accents, for one of the patterns above.
QString filtroTexto(const QString& coluna);
// An ascending order with empty values first, then by key, so equal texts
// always come in the same order.
QString ordem(const QString& coluna, const QString& chave);

}  // namespace Pesquisa

}  // namespace ord
