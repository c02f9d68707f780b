/*
 * Keeps a table of callbacks for each search dialog and one lazily created instance of each
 * dialog. A screen stores its callback under a tag; opening a dialog writes the caller's tag to a
 * global before showing the window, and entregar later finds the callback by tag and runs it with
 * the chosen ID. The registration at the end gives the main window the hooks that load the lists
 * and hide the dialogs.
 */
#include "lookups/pesquisa.h"
#include "platform/telas.h"

#include <QHash>
#include <QPointer>

#include <array>

#include "foundation/mdl_globais.h"
#include "lookups/form_entidade_pesquisa.h"
#include "lookups/form_itens_pesquisa.h"
#include "lookups/form_planocontas_pesquisa.h"
#include "platform/banco.h"
#include "platform/prompt.h"
#include "platform/resposta_tela.h"

namespace ord {

namespace Pesquisa {

namespace {

std::array<QHash<QString, Recebedor>, 3>& recebedores() {
  static std::array<QHash<QString, Recebedor>, 3> r;
  return r;
}

// The enumerator's value is the index: Entidade 0, Item 1, PlanoContas 2. A fourth dialog needs a
// larger array in recebedores().
QHash<QString, Recebedor>& tabela(Dialogo d) { return recebedores()[static_cast<size_t>(d)]; }

// QPointer turns null by itself when the dialog is destroyed, so dialogoEntidade() then builds a
// new one instead of returning a dangling pointer.
QPointer<Form_ENTIDADE_PESQUISA>& entidade() {
  static QPointer<Form_ENTIDADE_PESQUISA> p;
  return p;
}
QPointer<Form_ITENS_PESQUISA>& item() {
  static QPointer<Form_ITENS_PESQUISA> p;
  return p;
}
QPointer<Form_PlanoContas_PESQUISA>& planoContas() {
  static QPointer<Form_PlanoContas_PESQUISA> p;
  return p;
}

// Shown without an owner window and brought to the front.
void mostrar(QWidget* d) {
  d->show();
  d->raise();
  d->activateWindow();
}

}  // namespace

void registrarRecebedor(Dialogo dialogo, const QString& chamador, Recebedor recebedor) {
  tabela(dialogo).insert(chamador, std::move(recebedor));
}

void removerRecebedor(Dialogo dialogo, const QString& chamador) { tabela(dialogo).remove(chamador); }

bool entregar(Dialogo dialogo, const QString& chamador, qint64 id) {
  // A copy, so a callback that removes or replaces its own tag does not destroy the function being
  // run. An unknown tag yields an empty function.
  const Recebedor r = tabela(dialogo).value(chamador);
  if (!r) return false;
  // The pick is the user's work on the screen that asked for it.
  escolhaDoUsuario();
  try {
    r(id);
  } catch (const ErroBanco& e) {
    erro(e.texto());
  }
  // True means a callback was found, even if it ended in a database error.
  return true;
}

Form_ENTIDADE_PESQUISA* dialogoEntidade() {
  if (!entidade()) entidade() = new Form_ENTIDADE_PESQUISA;
  return entidade();
}

Form_ITENS_PESQUISA* dialogoItem() {
  if (!item()) item() = new Form_ITENS_PESQUISA;
  return item();
}

Form_PlanoContas_PESQUISA* dialogoPlanoContas() {
  if (!planoContas()) planoContas() = new Form_PlanoContas_PESQUISA;
  return planoContas();
}

Form_ENTIDADE_PESQUISA* abrirEntidade(const QString& chamador) {
  MDL_GLOBAIS::FORM_CHAMADOR_PESQUISA = chamador;
  Form_ENTIDADE_PESQUISA* d = dialogoEntidade();
  mostrar(d);
  return d;
}

Form_ITENS_PESQUISA* abrirItem(const QString& chamador) {
  MDL_GLOBAIS::FORM_CHAMADOR_PESQUISA_ITEM = chamador;
  Form_ITENS_PESQUISA* d = dialogoItem();
  mostrar(d);
  return d;
}

Form_PlanoContas_PESQUISA* abrirPlanoContas(const QString& chamador, qint64 idEmpresa) {
  MDL_GLOBAIS::FORM_CHAMADOR_PESQUISA_PLANO_CONTA = chamador;
  Form_PlanoContas_PESQUISA* d = dialogoPlanoContas();
  // Set on each opening, 0 included, and before the window appears.
  d->usarEmpresa(idEmpresa);
  mostrar(d);
  return d;
}

void carregarListas() {
  dialogoPlanoContas()->CARREGA_LISTVIEW_PLANO_CONTAS_PESQUISA();
  dialogoEntidade()->CARREGA_LISTVIEW_ENTIDADES_PESQUISA();
  dialogoItem()->CARREGA_LISTVIEW_ITENS();
}

void ocultarDialogos() {
  // Reads the pointers directly: going through dialogoEntidade() and its siblings would create
  // dialogs just to hide them.
  for (QWidget* d : {static_cast<QWidget*>(planoContas().data()), static_cast<QWidget*>(entidade().data()),
                     static_cast<QWidget*>(item().data())}) {
    if (d) d->hide();
  }
}

void descartarDialogos() {
  // Deleting a null pointer does nothing, so dialogs never opened need no check.
  delete planoContas().data();
  delete entidade().data();
  delete item().data();
}

}  // namespace Pesquisa

void registrarTelasLookups() {
  Telas::registrarCargaListas(&Pesquisa::carregarListas);
  Telas::registrarOcultarComAJanela(&Pesquisa::ocultarDialogos);
  // The registers menu also opens the account dialog by itself, to browse:
  // with no caller, a double-click there hands nothing to anybody.
  Telas::registrar(QStringLiteral("Form_PlanoContas_PESQUISA"),
                   {[] { return static_cast<QWidget*>(Pesquisa::dialogoPlanoContas()); }, false, true});
  Telas::aoAbrir(QStringLiteral("Form_PlanoContas_PESQUISA"), [](QWidget*) { Pesquisa::abrirPlanoContas(QString()); });
}

}  // namespace ord
