/*
 * Places screens in their container, searches list views and marks captions.
 * CENTRALIZA_NA_JANELA_PRINCIPAL finds the main window through the MDI area and hands over to
 * CENTRALIZA_FORM, which moves the frame chosen by moldura. PESQUISA_LISTVIEW walks the view's
 * model and leaves the text comparison to casa.
 */
#include "foundation/mdl_funcoes_tela.h"

#include <QAbstractItemView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

#include "platform/prompt.h"

namespace MDL_FUNCOES {

namespace {

// Inside an MDI area the sub-window carries the title bar and position, so that is what must be
// measured and moved.
QWidget* moldura(QWidget* tela) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(tela->parentWidget())) return sub;
  return tela;
}

// Searching "ana" matches "Ana" and "Ana Paula" but not "Anabela". The size test comes first
// because it keeps at() within the text.
bool casa(const QString& textoLinha, const QString& procurado) {
  if (textoLinha.compare(procurado, Qt::CaseInsensitive) == 0) return true;
  // Whole word: the row's text starts with the searched text and a blank follows.
  return textoLinha.size() > procurado.size() && textoLinha.startsWith(procurado, Qt::CaseInsensitive) &&
         textoLinha.at(procurado.size()).isSpace();
}

}  // namespace

int CENTRALIZA_ESQUERDA(int larguraContainer, int larguraTela) { return (larguraContainer - larguraTela) / 2; }

int CENTRALIZA_TOPO(int alturaContainer, int alturaTela) { return (alturaContainer - alturaTela) / 4; }

void CENTRALIZA_FORM(QWidget* container, QWidget* tela) {
  if (!container || !tela) return;
  QWidget* m = moldura(tela);
  if (m->isMaximized()) return;
  const QSize c = container->frameGeometry().size();
  const QSize t = m->frameGeometry().size();
  // A screen larger than its container starts at its edge: a negative place
  // would hide its title bar or its left side where nothing can reach them.
  m->move(std::max(0, CENTRALIZA_ESQUERDA(c.width(), t.width())), std::max(0, CENTRALIZA_TOPO(c.height(), t.height())));
}

void CENTRALIZA_NA_JANELA_PRINCIPAL(QWidget* tela) {
  auto* sub = qobject_cast<QMdiSubWindow*>(tela->parentWidget());
  if (!sub || !sub->mdiArea()) return;
  CENTRALIZA_FORM(sub->mdiArea()->window(), tela);
}

int PESQUISA_LISTVIEW(QAbstractItemView& lista, QString& texto, int onde) {
  // An empty search text would equal blank cells, so it is replaced before the rows are compared.
  if (texto.isEmpty()) texto = QStringLiteral("0");
  const QAbstractItemModel* m = lista.model();
  // The scan starts at the first row on each call, so repeating a search selects the same row
  // again.
  for (int i = 0; i < m->rowCount(); ++i) {
    bool achou = false;
    if (onde == 0) {
      achou = casa(m->index(i, 0).data().toString(), texto);
    } else {
      for (int c = 1; c < m->columnCount() && !achou; ++c) achou = casa(m->index(i, c).data().toString(), texto);
    }
    if (achou) {
      // Column 0 becomes current whichever column matched.
      const QModelIndex linha = m->index(i, 0);
      lista.scrollTo(linha);
      lista.setCurrentIndex(linha);
      return 0;
    }
  }
  ord::aviso(QStringLiteral("Nenhum Registro Encontrado"), ord::Icone::Exclamacao, QStringLiteral(" "));
  return 0;
}

void MARCA_TELA_STATUS(QWidget* tela, bool emDesenvolvimento, bool emHomologacao) {
  // Markers are added to the present caption, so a second call with the same flag repeats its
  // marker.
  if (emDesenvolvimento) tela->setWindowTitle(tela->windowTitle() + QStringLiteral(" <<< EM DESENVOLVIMENTO >>> "));
  if (emHomologacao) tela->setWindowTitle(tela->windowTitle() + QStringLiteral(" <<< EM HOMOLOGAÇÃO >>> "));
}

}  // namespace MDL_FUNCOES
