/*
 * Holds the rows of one list in memory and hands them to a QTreeView cell by cell. Columns are
 * fixed at construction, while definir swaps all rows inside a model reset, so views drop their
 * current row and indexes each time.
 */
#include "finance/form_financeiro_fluxo_modelo.h"

#include <QHeaderView>
#include <QTreeView>

#include "platform/tela.h"

ModeloFluxo::ModeloFluxo(std::vector<ColunaFluxo> colunas, QObject* parent)
    : QAbstractTableModel(parent), colunas_(std::move(colunas)) {}

void ModeloFluxo::definir(std::vector<Linha> linhas) {
  beginResetModel();
  linhas_ = std::move(linhas);
  // Short rows are padded and long ones cut, so data can index any column of any row.
  for (Linha& l : linhas_) l.resize(colunas_.size());
  endResetModel();
}

void ModeloFluxo::aplicar(QTreeView* vista) {
  // The model goes first: the header has no sections to hide or size until then.
  vista->setModel(this);
  vista->header()->setStretchLastSection(false);
  for (int i = 0; i < static_cast<int>(colunas_.size()); ++i) {
    const int largura = colunas_[i].larguraTwips;
    vista->setColumnHidden(i, largura == 0);
    if (largura > 0) vista->header()->resizeSection(i, ord::twips(largura));
  }
  ord::cabecalhosInteiros(vista);
}

int ModeloFluxo::rowCount(const QModelIndex& pai) const {
  // A flat table: a valid parent is a cell, and cells have no children.
  return pai.isValid() ? 0 : static_cast<int>(linhas_.size());
}

int ModeloFluxo::columnCount(const QModelIndex& pai) const {
  return pai.isValid() ? 0 : static_cast<int>(colunas_.size());
}

QVariant ModeloFluxo::data(const QModelIndex& indice, int papel) const {
  if (!indice.isValid() || indice.row() >= rowCount() || indice.column() >= columnCount()) return {};
  const Celula& c = linhas_[indice.row()][indice.column()];
  switch (papel) {
    case Qt::DisplayRole: return c.texto;
    // An empty QVariant lets the view use its own text colour.
    case Qt::ForegroundRole: return c.cor.isValid() ? QVariant(c.cor) : QVariant();
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(colunas_[indice.column()].alinhamento | Qt::AlignVCenter);
    default: return {};
  }
}

QVariant ModeloFluxo::headerData(int secao, Qt::Orientation orientacao, int papel) const {
  if (orientacao != Qt::Horizontal || secao < 0 || secao >= columnCount()) return {};
  if (papel == Qt::DisplayRole) return colunas_[secao].titulo;
  if (papel == Qt::TextAlignmentRole) return QVariant::fromValue(colunas_[secao].alinhamento | Qt::AlignVCenter);
  return {};
}
