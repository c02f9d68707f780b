#include "lookups/dialogo_pesquisa.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QTreeView>

#include <algorithm>
#include <charconv>

#include "foundation/mdl_funcoes_tela.h"
#include "platform/banco.h"
#include "platform/leitura_longa.h"
#include "platform/prompt.h"
#include "platform/telas.h"

namespace ord {

// ---------------------------------------------------------------- ModeloPesquisa

ModeloPesquisa::ModeloPesquisa(QStringList titulos, int colunaCentrada, QObject* parent)
    : QAbstractTableModel(parent),
      titulos_(std::move(titulos)),
      colunaCentrada_(colunaCentrada),
      textosPorLinha_(std::max<int>(0, static_cast<int>(titulos_.size()) - 1)),
      formatos_(static_cast<size_t>(textosPorLinha_) + 1) {}

int ModeloPesquisa::rowCount(const QModelIndex& pai) const {
  return pai.isValid() ? 0 : static_cast<int>(ids_.size());
}

int ModeloPesquisa::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : textosPorLinha_ + 1; }

QString ModeloPesquisa::texto(int linha, int coluna) const {
  if (linha < 0 || linha >= rowCount() || coluna < 0 || coluna > textosPorLinha_) return {};
  QString bruto;
  if (coluna == 0) {
    bruto = QString::number(ids_[static_cast<size_t>(linha)]);
  } else {
    const Trecho& t = trechos_[static_cast<size_t>(linha) * static_cast<size_t>(textosPorLinha_) +
                               static_cast<size_t>(coluna - 1)];
    bruto = QString::fromUtf8(textos_.data() + t.inicio, static_cast<qsizetype>(t.tamanho));
  }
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
  if (coluna >= 0 && coluna <= textosPorLinha_) formatos_[static_cast<size_t>(coluna)] = std::move(formato);
}

void ModeloPesquisa::acrescentar(const char* texto, qsizetype tamanho) {
  Trecho t;
  t.inicio = static_cast<quint32>(textos_.size());
  t.tamanho = static_cast<quint32>(tamanho);
  if (tamanho > 0) textos_.append(texto, static_cast<size_t>(tamanho));
  trechos_.push_back(t);
}

void ModeloPesquisa::esvaziar() {
  ids_.clear();
  trechos_.clear();
  textos_.clear();
}

void ModeloPesquisa::ler(Cursor& cursor) {
  using T = Cursor::Bruto::Tipo;
  // Into the blocks of the last fill, kept with their room: a refill of a
  // long list asks the system for no new memory. The view is told of the
  // reset around the read; no event is processed in between.
  beginResetModel();
  esvaziar();
  try {
    // Room for the whole row the statement gives, and at least one cell per
    // column: a cell the statement lacks is never written, and reads as empty.
    std::vector<Cursor::Bruto> b;
    QByteArray convertido;
    while (cursor.proxima()) {
      const auto celulas = static_cast<size_t>(std::max(cursor.colunas(), textosPorLinha_ + 1));
      if (b.size() < celulas) b.resize(celulas);
      // The whole row in one call; the texts copied as the engine's bytes. A
      // number listed as text becomes its digits; anything else is read
      // through the cursor's own conversion to text.
      cursor.brutos(b.data());
      for (int i = 1; i <= textosPorLinha_; ++i) {
        const Cursor::Bruto& c = b[static_cast<size_t>(i)];
        switch (c.tipo) {
          case T::Texto: acrescentar(c.texto, c.tamanho); break;
          case T::Nulo: acrescentar(nullptr, 0); break;
          case T::Inteiro: {
            char digitos[24];
            const auto r = std::to_chars(digitos, digitos + sizeof digitos, c.inteiro);
            acrescentar(digitos, r.ptr - digitos);
            break;
          }
          default:
            convertido.clear();
            cursor.anexarUtf8(i, convertido);
            acrescentar(convertido.constData(), convertido.size());
        }
      }
      ids_.push_back(b[0].tipo == T::Inteiro ? b[0].inteiro : cursor.inteiro(0));
    }
  } catch (...) {
    esvaziar();
    endResetModel();
    throw;
  }
  // Room far beyond what a much shorter list needs goes back.
  if (ids_.capacity() > 4 * ids_.size() + 4096) ids_.shrink_to_fit();
  if (trechos_.capacity() > 4 * trechos_.size() + 16384) trechos_.shrink_to_fit();
  if (textos_.capacity() > 4 * textos_.size() + 1048576) textos_.shrink_to_fit();
  endResetModel();
}

void ModeloPesquisa::substituir(const std::vector<Linha>& linhas) {
  beginResetModel();
  esvaziar();
  for (const Linha& l : linhas) {
    for (int i = 0; i < textosPorLinha_; ++i) {
      const QByteArray u = i < 3 ? l.textos[static_cast<size_t>(i)].toUtf8() : QByteArray();
      acrescentar(u.constData(), u.size());
    }
    ids_.push_back(l.id);
  }
  endResetModel();
}

qint64 ModeloPesquisa::id(int linha) const {
  if (linha < 0 || linha >= rowCount()) return 0;
  return ids_[static_cast<size_t>(linha)];
}

// ---------------------------------------------------------------- DialogoPesquisa

namespace {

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
  try {
    // Every row that matches the typed start, as a register's list reads them:
    // without the session's time-out for a hung command.
    const SemTempoLimite semTempo(CONEXAO_BANCO());
    Cursor c = CONEXAO_BANCO().cursor(sql, parametros);
    modelo_->ler(c);
  } catch (const ErroBanco& e) {
    // The list is left empty, and the user learns why: a failed read is not
    // "nothing found".
    modelo_->substituir({});
    erro(e.texto());
  }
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
