#pragma once
// The search dialogs and how a screen gets a row back from them.
//
// A screen registers, once, the procedure that receives the chosen ID under
// its caller tag: its own name ("Form_FATURAMENTO"), or its name with a
// suffix when it fills more than one field from the same dialog
// ("Form_Financeiro_Lancamento_Credito"). To pick a row it opens the dialog
// with that tag. A double-click in the dialog stores the ID in the dialog's
// process-wide value (ID_PESQUISA_ENTIDADE, ID_PESQUISA_ITEM,
// ID_PESQUISA_PLANO_CONTA), calls the procedure registered under the tag
// written last (exact, case-sensitive; a tag nobody registered calls nothing)
// and hides the dialog.
#include <QString>

#include <functional>

class Form_ENTIDADE_PESQUISA;
class Form_ITENS_PESQUISA;
class Form_PlanoContas_PESQUISA;

namespace ord {

namespace Pesquisa {

enum class Dialogo { Entidade, Item, PlanoContas };

using Recebedor = std::function<void(qint64 id)>;

// One procedure per tag and dialog: registering a tag again replaces it.
void registrarRecebedor(Dialogo dialogo, const QString& chamador, Recebedor recebedor);
void removerRecebedor(Dialogo dialogo, const QString& chamador);
// Calls the procedure registered under the tag; false when there is none.
// A database failure inside it is shown, never passed on.
bool entregar(Dialogo dialogo, const QString& chamador, qint64 id);

// The dialogs: created hidden on first use, never destroyed while the program runs.
Form_ENTIDADE_PESQUISA* dialogoEntidade();
Form_ITENS_PESQUISA* dialogoItem();
Form_PlanoContas_PESQUISA* dialogoPlanoContas();

// Opening: writes the caller tag, shows the dialog (a window of its own) and
// brings it to the front. The list shows the rows of its last load.
Form_ENTIDADE_PESQUISA* abrirEntidade(const QString& chamador);
Form_ITENS_PESQUISA* abrirItem(const QString& chamador);
// The account dialog lists the accounts of idEmpresa until it hands an
// account back or hides, then those of the logged-in company again; 0 lists
// the logged-in company's accounts.
Form_PlanoContas_PESQUISA* abrirPlanoContas(const QString& chamador, qint64 idEmpresa = 0);

// Refills the three lists while the dialogs stay as they are (after every
// login): accounts, participants, items.
void carregarListas();

// Hides the dialogs that are shown (with the main window, at "LOGIN").
void ocultarDialogos();

// Destroys the dialogs (tests, end of the program).
void descartarDialogos();

}  // namespace Pesquisa

// Registers the search dialogs' list loads with the main window.
void registrarTelasLookups();

}  // namespace ord
