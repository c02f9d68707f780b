#include "screen_kit/apoio_telas.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeView>
#include <memory>

#include "foundation/mdl_funcoes.h"
#include "foundation/mdl_funcoes_tela.h"
#include "lookups/mdl_load.h"
#include "lookups/recarga_combo.h"
#include "platform/anexo.h"
#include "platform/banco.h"
#include "platform/formato.h"
#include "platform/icone_padrao.h"

namespace ord {

namespace {

// The activation of a screen that stands alone: its window's activation.
class FiltroAtivacao : public QObject {
 public:
  FiltroAtivacao(QWidget* tela, std::function<void()> fn) : QObject(tela), tela_(tela), fn_(std::move(fn)) {}

 protected:
  bool eventFilter(QObject* alvo, QEvent* ev) override {
    if (alvo == tela_ && ev->type() == QEvent::WindowActivate && tela_->isWindow() && ativacaoGenuina(tela_)) fn_();
    return false;
  }

 private:
  QWidget* tela_;
  std::function<void()> fn_;
};

// A screen's first showing: its load, unless the screen was loaded before.
class FiltroCarga : public QObject {
 public:
  FiltroCarga(QWidget& tela, const bool& carregada, std::function<void()> carga)
      : QObject(&tela), tela_(tela), carregada_(carregada), carga_(std::move(carga)) {}

 protected:
  bool eventFilter(QObject* alvo, QEvent* ev) override {
    if (alvo == &tela_ && ev->type() == QEvent::Show && !carregada_) carga_();
    return false;
  }

 private:
  QWidget& tela_;
  const bool& carregada_;
  std::function<void()> carga_;
};

}  // namespace

void carregarAoMostrar(QWidget& tela, const bool& carregada, std::function<void()> carga) {
  tela.installEventFilter(new FiltroCarga(tela, carregada, std::move(carga)));
}

QString textoDaChave(qint64 id, const std::function<QString(qint64)>& texto, const QString& tituloErro) {
  return id <= 0 ? QString() : lidoOuVazio([&] { return texto(id); }, tituloErro);
}

int mostrarNaCombo(QComboBox* cbo, const QString& texto, Qt::MatchFlags modo) {
  const QSignalBlocker bloqueio(cbo);
  int i = -1;
  if (!texto.isEmpty())
    i = modo == (Qt::MatchExactly | Qt::MatchCaseSensitive) ? ControleCadastro::posicaoDoTexto(cbo, texto)
                                                            : cbo->findText(texto, modo);
  cbo->setCurrentIndex(i);
  cbo->setEditText(i >= 0 ? cbo->itemText(i) : texto);
  return i;
}

void mostrarNaCombo(QComboBox* cbo, qint64 id, const QString& texto) {
  const QSignalBlocker bloqueio(cbo);
  const int i = id > 0 ? cbo->findData(id) : -1;
  cbo->setCurrentIndex(i);
  if (i < 0) cbo->setEditText(texto);
}

namespace {

// Fills again every box of the screen that a loader of registers filled,
// keeping the key picked and the text shown; a list that cannot be read is
// told once and left as it was.
void recarregarCombos(QWidget* tela) {
  for (QComboBox* c : tela->findChildren<QComboBox*>()) {
    try {
      MDL_LOAD::RECARREGAR_COMBO(*c);
    } catch (const ErroBanco& e) {
      // The lists stay as they were; the failure is told once.
      erro(e.texto());
      return;
    }
  }
}

}  // namespace

bool saidaDoUsuario(const QEvent* ev) {
  if (ev->type() != QEvent::FocusOut) return false;
  const Qt::FocusReason r = static_cast<const QFocusEvent*>(ev)->reason();
  return r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason ||
         r == Qt::ShortcutFocusReason;
}

void ligarAtivacao(QWidget* tela, std::function<void()> aoAtivarTela) {
  // Once a screen: the shell ties every screen it opens, after the screen's
  // own showing, which may have tied it with its activation handler.
  if (tela->property("ordAtivacaoLigada").toBool()) return;
  tela->setProperty("ordAtivacaoLigada", true);
  // Each activation after the first fills the screen's lists of registers
  // again: a register added meanwhile on another screen is offered at once.
  auto primeira = std::make_shared<bool>(true);
  auto aoAtivar = [tela, primeira, fn = std::move(aoAtivarTela)] {
    if (!*primeira) recarregarCombos(tela);
    *primeira = false;
    if (fn) fn();
  };
  auto* sub = qobject_cast<QMdiSubWindow*>(tela->parentWidget());
  if (!sub || !sub->mdiArea()) {
    tela->installEventFilter(new FiltroAtivacao(tela, std::move(aoAtivar)));
    return;
  }
  // Inside the main window the screen is active when its sub-window is; the
  // sub-window activated again after a message box is still the same one.
  auto ativa = std::make_shared<bool>(sub->mdiArea()->activeSubWindow() == sub);
  QObject::connect(sub->mdiArea(), &QMdiArea::subWindowActivated, tela, [sub, ativa, aoAtivar](QMdiSubWindow* w) {
    if (!w) return;
    if (w != sub) {
      *ativa = false;
    } else if (!*ativa) {
      *ativa = true;
      aoAtivar();
    }
  });
  if (*ativa) aoAtivar();
}

void ordenarPeloCabecalho(QTreeView* lista, ModeloCadastro* modelo) {
  QHeaderView* cabecalho = lista->header();
  cabecalho->setSectionsClickable(true);
  QObject::connect(cabecalho, &QHeaderView::sectionClicked, lista, [cabecalho, modelo](int coluna) {
    const Qt::SortOrder sentido = modelo->colunaOrdenada() == coluna && modelo->sentidoOrdem() == Qt::AscendingOrder
                                      ? Qt::DescendingOrder
                                      : Qt::AscendingOrder;
    modelo->ordenarPorColuna(coluna, sentido);
    cabecalho->setSortIndicatorShown(true);
    cabecalho->setSortIndicator(coluna, sentido);
  });
}

QString textoAliquota(double valor) { return formatarNumero(valor, QStringLiteral("0.##########")); }

Coluna colunaCnpj(const QString& titulo, const QString& nome, int larguraTwips) {
  Coluna c = Coluna::texto(titulo, nome, larguraTwips);
  c.calculada = [nome](const LinhaLista& l) { return MDL_FUNCOES::FORMATA_CNPJ_CPF(l.valor(nome).toString()); };
  return c;
}

void marcarOpcao(QRadioButton* opcao, bool marcada) {
  if (marcada) {
    opcao->setChecked(true);
    return;
  }
  const bool exclusiva = opcao->autoExclusive();
  opcao->setAutoExclusive(false);
  opcao->setChecked(false);
  opcao->setAutoExclusive(exclusiva);
}

void EscolhaCombo::escolher(const QComboBox& cbo, int indice) {
  if (indice < 0) {
    limpar();
    return;
  }
  definir(MDL_LOAD::ID_DO_ITEM(cbo, indice), cbo.itemText(indice));
}

qint64 EscolhaCombo::chave(const QComboBox& cbo, const QString& texto, Qt::MatchFlags modo) const {
  return resolver(texto, [&cbo, modo](const QString& t) {
    const int i = cbo.findText(t, modo);
    return i >= 0 ? MDL_LOAD::ID_DO_ITEM(cbo, i) : qint64{0};
  });
}

qint64 EscolhaCombo::chave(const QComboBox& cbo) const { return chave(cbo, cbo.currentText()); }

qint64 EscolhaCombo::resolver(const QString& textoAtual, const std::function<qint64(const QString&)>& procurar) const {
  if (textoAtual.isEmpty()) return 0;
  if (id_ > 0 && textoAtual == texto_) return id_;
  return procurar(textoAtual);
}

void CaixaPesquisa::abrir() {
  quadro_->raise();
  quadro_->show();
  texto_->clear();
  texto_->setFocus(Qt::OtherFocusReason);
}

void CaixaPesquisa::confirmar(QString& procurado) {
  procurado = texto_->text();
  MDL_FUNCOES::PESQUISA_LISTVIEW(*lista_, procurado, 1);
  lista_->setFocus(Qt::OtherFocusReason);
  quadro_->hide();
}

void CaixaPesquisa::fechar() { quadro_->hide(); }

void CaixaPesquisa::icone(QAbstractButton* botao, int figuraPadrao) {
  if (botao->icon().isNull())
    botao->setIcon(ord::iconePadrao(botao, static_cast<QStyle::StandardPixmap>(figuraPadrao)));
}

namespace {

// How a screen's deferred parts are made, kept beside the screen until they are.
class PartesAdiadas : public Anexo<PartesAdiadas> {
 public:
  explicit PartesAdiadas(QObject& dono) : Anexo(dono) {}
  std::function<void()> montar;
};

}  // namespace

void adiarPartes(QWidget& tela, std::function<void()> montar) {
  PartesAdiadas::em(tela).montar = std::move(montar);
}

void montarPartesAdiadas(QWidget& tela) {
  PartesAdiadas* p = PartesAdiadas::de(&tela);
  if (p && p->montar) p->montar();
}

}  // namespace ord
