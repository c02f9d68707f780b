#pragma once
// The lists of the cash-flow screen as models: rows of ready texts, each cell
// with its own text colour (Qt::ForegroundRole), the columns with their
// headers, alignments and widths in twips. The screen builds the rows from
// what MDL_FLUXO_CAIXA answers; nothing here reads the database.
#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include <vector>

class QTreeView;

struct ColunaFluxo {
  QString titulo;
  Qt::Alignment alinhamento = Qt::AlignLeft;
  int larguraTwips = 0;  // 0: hidden
};

class ModeloFluxo : public QAbstractTableModel {
  Q_OBJECT

 public:
  struct Celula {
    QString texto;
    QColor cor;  // invalid: the list's own colour
  };
  using Linha = std::vector<Celula>;

  explicit ModeloFluxo(std::vector<ColunaFluxo> colunas, QObject* parent = nullptr);

  // Replaces every row.
  void definir(std::vector<Linha> linhas);
  void limpar() { definir({}); }
  // A row of empty cells, as wide as the list.
  Linha linhaVazia() const { return Linha(colunas_.size()); }
  const Celula& celula(int linha, int coluna) const { return linhas_[linha][coluna]; }
  // Headers, widths and hidden columns onto the view.
  void aplicar(QTreeView* vista);

  int rowCount(const QModelIndex& pai = {}) const override;
  int columnCount(const QModelIndex& pai = {}) const override;
  QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
  QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

 private:
  std::vector<ColunaFluxo> colunas_;
  std::vector<Linha> linhas_;
};
