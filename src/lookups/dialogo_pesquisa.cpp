#include "lookups/dialogo_pesquisa.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QTreeView>

#include "foundation/mdl_funcoes_tela.h"
#include "platform/banco.h"
#include "platform/prompt.h"
#include "platform/telas.h"

namespace ord {

// ---------------------------------------------------------------- ModeloPesquisa

ModeloPesquisa::ModeloPesquisa(QStringList titulos, int colunaCentrada, QObject* parent)
    : QAbstractTableModel(parent), titulos_(std::move(titulos)), colunaCentrada_(colunaCentrada) {}

int ModeloPesquisa::rowCount(const QModelIndex& pai) const {
  return pai.isValid() ? 0 : static_cast<int>(linhas_.size());
}

int ModeloPesquisa::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : 4; }

QString ModeloPesquisa::texto(int linha, int coluna) const {
  if (linha < 0 || linha >= rowCount() || coluna < 0 || coluna > 3) return {};
  const Linha& l = linhas_[static_cast<size_t>(linha)];
  const QString bruto = coluna == 0 ? QString::number(l.id) : l.textos[static_cast<size_t>(coluna - 1)];
  const Formato& f = formatos_[static_cast<size_t>(coluna)];
  return f ? f(bruto) : bruto;
}

QVariant ModeloPesquisa::data(const QModelIndex& indice, int papel) const {
  if (!indice.isValid()) return {};
  if (papel == Qt::DisplayRole) return texto(indice.row(), indice.column());
  if (papel == Qt::TextAlignmentRole && indice.column() == colunaCentrada_) {
    return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
  }
  return {};
}

QVariant ModeloPesquisa::headerData(int secao, Qt::Orientation orientacao, int papel) const {
  if (orientacao != Qt::Horizontal || secao < 0 || secao >= titulos_.size()) return {};
  if (papel == Qt::DisplayRole) return titulos_.at(secao);
  if (papel == Qt::TextAlignmentRole && secao == colunaCentrada_) {
    return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
  }
  return {};
}

void ModeloPesquisa::definirFormato(int coluna, Formato formato) {
  if (coluna >= 0 && coluna <= 3) formatos_[static_cast<size_t>(coluna)] = std::move(formato);
}

void ModeloPesquisa::substituir(std::vector<Linha> linhas) {
  beginResetModel();
  linhas_ = std::move(linhas);
  endResetModel();
}

qint64 ModeloPesquisa::id(int linha) const {
  if (linha < 0 || linha >= rowCount()) return 0;
  return linhas_[static_cast<size_t>(linha)].id;
}

// ---------------------------------------------------------------- DialogoPesquisa

namespace {

// The rows of a search query: the key and three texts, read by position
// straight into plain values (a record per row would cost more than the
// query itself on long lists).
std::vector<ModeloPesquisa::Linha> lerLinhas(const QString& sql, const QVariantList& parametros) {
  Cursor c = CONEXAO_BANCO().cursor(sql, parametros);
  std::vector<ModeloPesquisa::Linha> linhas;
  while (c.proxima()) {
    ModeloPesquisa::Linha l;
    l.id = c.inteiro(0);
    for (int i = 0; i < 3; ++i) l.textos[static_cast<size_t>(i)] = c.texto(i + 1);
    linhas.push_back(std::move(l));
  }
  return linhas;
}

JanelaPrincipal* janelaPrincipal() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* m = qobject_cast<JanelaPrincipal*>(w)) return m;
  }
  return nullptr;
}

}  // namespace

DialogoPesquisa::DialogoPesquisa(QWidget* parent) : QWidget(parent) {
  // A window of its own beside the main window, with a close box only.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
}

DialogoPesquisa::~DialogoPesquisa() = default;

void DialogoPesquisa::prepararLista(QTreeView* lista, const QStringList& titulos, int colunaCentrada,
                                    const std::array<int, 4>& larguras) {
  lista_ = lista;
  modelo_ = new ModeloPesquisa(titulos, colunaCentrada, this);
  lista_->setModel(modelo_);
  QHeaderView* cab = lista_->header();
  cab->setStretchLastSection(false);
  cab->setSectionsMovable(false);
  for (int c = 0; c < 4; ++c) {
    const int largura = larguras[static_cast<size_t>(c)];
    if (largura == 0) lista_->setColumnHidden(c, true);
    else lista_->setColumnWidth(c, largura);
  }
  connect(lista_, &QTreeView::clicked, this, [this] { aoClicar(); });
  connect(lista_, &QTreeView::doubleClicked, this, [this] { aoClicarDuplo(); });
}

void DialogoPesquisa::carregar(const QString& sql, const QVariantList& parametros) {
  std::vector<ModeloPesquisa::Linha> linhas;
  try {
    linhas = lerLinhas(sql, parametros);
  } catch (const ErroBanco& e) {
    // The list is left empty; the dialog has nothing to tell the user.
    qWarning("Lista de pesquisa não carregada: %s", qPrintable(e.texto()));
  }
  modelo_->substituir(std::move(linhas));
}

void DialogoPesquisa::lembrarLinhaSelecionada() {
  idLembrado_ = 0;
  const QModelIndex atual = lista_->currentIndex();
  if (atual.isValid() && lista_->selectionModel()->isRowSelected(atual.row(), {})) {
    idLembrado_ = modelo_->id(atual.row());
  }
}

void DialogoPesquisa::centralizar() {
  if (JanelaPrincipal* mdi = janelaPrincipal()) MDL_FUNCOES::CENTRALIZA_FORM(mdi, this);
}

bool DialogoPesquisa::event(QEvent* ev) {
  const bool r = QWidget::event(ev);
  if (ev->type() == QEvent::WindowActivate && ativacaoGenuina(this)) aoAtivar();
  return r;
}

void DialogoPesquisa::Form_Unload() { hide(); }

void DialogoPesquisa::closeEvent(QCloseEvent* ev) {
  ev->ignore();
  Form_Unload();
}

// ---------------------------------------------------------------- helpers

namespace Pesquisa {

std::optional<qint64> limiteDaCaixa(const QString& texto) {
  bool ok = false;
  const qint64 n = texto.trimmed().toLongLong(&ok);
  if (!ok || n < 1) return std::nullopt;
  return n;
}

namespace {
// Backslash is the escape of our patterns on both engines: a typed one is literal.
QString escapar(const QString& texto) {
  QString t = texto;
  t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  return t;
}
}  // namespace

QString padraoContem(const QString& texto) { return QLatin1Char('%') + escapar(texto) + QLatin1Char('%'); }

QString padraoComeca(const QString& texto) { return escapar(texto) + QLatin1Char('%'); }

QString padraoComecaLiteral(const QString& texto) {
  QString t = escapar(texto);
  t.replace(QLatin1Char('%'), QStringLiteral("\\%")).replace(QLatin1Char('_'), QStringLiteral("\\_"));
  return t + QLatin1Char('%');
}

QString filtroTexto(const QString& coluna) {
  const Banco& b = CONEXAO_BANCO();
  return QStringLiteral(" AND ") + b.comparaTexto(coluna) + QStringLiteral(" LIKE ") +
         b.comparaTexto(QStringLiteral("?")) + QStringLiteral(" ESCAPE '\\'");
}

QString ordem(const QString& coluna, const QString& chave) {
  return QStringLiteral(" ORDER BY ") + coluna + QStringLiteral(" NULLS FIRST, ") + chave;
}

}  // namespace Pesquisa

}  // namespace ord
