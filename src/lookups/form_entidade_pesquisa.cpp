/*
 * Turns the typed text and the checked option into one query on ENTIDADE, and a double click into
 * a result for the calling screen. Edits and option clicks run the query through carregar(), with
 * the text taken from Pesquisa_Entidae rather than from the box. A click leaves the row's ID in
 * idLembrado_, which the double click then reads. Since the list may be older than the table, the
 * ID is looked up again before it is handed over.
 */
#include "lookups/form_entidade_pesquisa.h"

#include <QRadioButton>

#include "foundation/mdl_globais.h"
#include "lookups/pesquisa.h"
#include "platform/banco.h"
#include "platform/prompt.h"
#include "platform/tela.h"
#include "foundation/mdl_funcoes.h"
#include "lookups/mdl_funcoes_bloqueio.h"
#include "ui_form_entidade_pesquisa.h"

Form_ENTIDADE_PESQUISA::Form_ENTIDADE_PESQUISA(QWidget* parent)
    : DialogoPesquisa(parent), ui(std::make_unique<Ui::Form_ENTIDADE_PESQUISA>()) {
  ui->setupUi(this);
  // Width 0 hides the key column, but the model still holds the keys, so a click can remember the
  // row's ID.
  prepararLista(ui->lstv_Entidades_busca,
                {QStringLiteral("Id"), QStringLiteral("Razão Social"), QStringLiteral("Fantasia"),
                 QStringLiteral("CNPJ")},
                3, {0, 300, 250, 150});
  // The format works on the text as it is shown; the CNPJ search compares with the column as
  // stored.
  modelo()->definirFormato(3, [](const QString& c) { return MDL_FUNCOES::FORMATA_CNPJ_CPF(c); });
  // Sees keys before its controls: Enter moves on, Esc hides. Apostrophes stay:
  // the search is a bound parameter ("D'ÁVILA" is found).
  ord::FiltroTeclado::instalar(this, {true, false, true, false});
  connect(ui->opt_razaosocial, &QRadioButton::clicked, this, &Form_ENTIDADE_PESQUISA::opt_razaosocial_Click);
  connect(ui->opt_fantasia, &QRadioButton::clicked, this, &Form_ENTIDADE_PESQUISA::opt_fantasia_Click);
  connect(ui->opt_cnpj, &QRadioButton::clicked, this, &Form_ENTIDADE_PESQUISA::opt_cnpj_Click);
  // textEdited comes from the user's edits only: a setText() from code would neither change
  // Pesquisa_Entidae nor run a query.
  connect(ui->txt_pesquisaentidade, &QLineEdit::textEdited, this,
          &Form_ENTIDADE_PESQUISA::txt_pesquisaentidade_Change);
}

// Defaulted here because unique_ptr needs the complete Ui type to delete it, and only the
// generated header gives that.
Form_ENTIDADE_PESQUISA::~Form_ENTIDADE_PESQUISA() = default;

void Form_ENTIDADE_PESQUISA::CARREGA_LISTVIEW_ENTIDADES_PESQUISA() {
  namespace P = ord::Pesquisa;
  QString sql = QStringLiteral("SELECT ID_ENTIDADE, RazaoSocial, Fantasia, CNPJ FROM ENTIDADE WHERE EXCLUIDO = 0");
  QVariantList p;
  const QString chave = QStringLiteral("ID_ENTIDADE");
  // Without a text there is no placeholder in the statement, so p has to stay empty.
  if (Pesquisa_Entidae.isEmpty()) {
    sql += P::ordem(QStringLiteral("RazaoSocial"), chave);
  } else if (ui->opt_razaosocial->isChecked()) {
    sql += P::filtroTexto(QStringLiteral("RazaoSocial")) + P::ordem(QStringLiteral("RazaoSocial"), chave);
    p << P::padraoContem(Pesquisa_Entidae);
  } else if (ui->opt_fantasia->isChecked()) {
    sql += P::filtroTexto(QStringLiteral("Fantasia")) + P::ordem(QStringLiteral("Fantasia"), chave);
    p << P::padraoContem(Pesquisa_Entidae);
  } else {
    sql += P::filtroTexto(QStringLiteral("CNPJ")) + P::ordem(QStringLiteral("CNPJ"), chave);
    // A CNPJ is matched from its start: "12" becomes "12%", while a name search for "12" uses
    // "%12%" and finds it anywhere.
    p << P::padraoComeca(Pesquisa_Entidae);
  }
  carregar(sql, p);
}

void Form_ENTIDADE_PESQUISA::Form_Activate() { centralizar(); }

void Form_ENTIDADE_PESQUISA::lstv_Entidades_busca_Click() { lembrarLinhaSelecionada(); }

void Form_ENTIDADE_PESQUISA::lstv_Entidades_busca_DblClick() {
  // No row clicked yet: nothing to hand back (a participant 0 would load an empty document).
  const qint64 id = idLembrado_;
  if (id == 0) return;
  try {
    const bool vivo = ord::CONEXAO_BANCO()
                          .primeira(QStringLiteral("SELECT 1 FROM ENTIDADE WHERE ID_ENTIDADE = ? AND EXCLUIDO = 0"), {id})
                          .has_value();
    if (!vivo) {
      // Deleted since the list was read: it is not handed back, and leaves the list.
      CARREGA_LISTVIEW_ENTIDADES_PESQUISA();
      return;
    }
    // A true answer ends the handover with nothing set and the dialog still open.
    if (MDL_FUNCOES_BLOQUEIO::VERIFICA_CLIENTE_BLOQUEADO(id, ord::pergunta)) return;
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto());
    return;
  }
  // Set before entregar(), so the global already holds the new ID when the caller is served.
  MDL_GLOBAIS::ID_PESQUISA_ENTIDADE = id;
  ord::Pesquisa::entregar(ord::Pesquisa::Dialogo::Entidade, MDL_GLOBAIS::FORM_CHAMADOR_PESQUISA, id);
  hide();
}

void Form_ENTIDADE_PESQUISA::opt_razaosocial_Click() { CARREGA_LISTVIEW_ENTIDADES_PESQUISA(); }

void Form_ENTIDADE_PESQUISA::opt_fantasia_Click() { CARREGA_LISTVIEW_ENTIDADES_PESQUISA(); }

void Form_ENTIDADE_PESQUISA::opt_cnpj_Click() { CARREGA_LISTVIEW_ENTIDADES_PESQUISA(); }

void Form_ENTIDADE_PESQUISA::txt_pesquisaentidade_Change(const QString& texto) {
  // Stored first, because the reload reads this field; the option clicks use it again later.
  Pesquisa_Entidae = texto;
  CARREGA_LISTVIEW_ENTIDADES_PESQUISA();
}
