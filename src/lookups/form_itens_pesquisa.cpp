/*
 * Builds the item query from the text, the checked option and the count box, and passes the
 * double-clicked ID to the calling screen. The list is loaded by the refresh button, or by typing
 * while opt_cod is checked; both paths copy the text into Pesquisa_Item first, because the load
 * reads that field. Activation does not reload the rows: it only places the window and counts the
 * items again, regardless of the search text and the count box.
 */
#include "lookups/form_itens_pesquisa.h"

#include <QRadioButton>
#include <QStyle>

#include "foundation/mdl_globais.h"
#include "lookups/pesquisa.h"
#include "platform/banco.h"
#include "platform/icone_padrao.h"
#include "platform/prompt.h"
#include "platform/tela.h"
#include "ui_form_itens_pesquisa.h"

Form_ITENS_PESQUISA::Form_ITENS_PESQUISA(QWidget* parent)
    : DialogoPesquisa(parent), ui(std::make_unique<Ui::Form_ITENS_PESQUISA>()) {
  ui->setupUi(this);
  ui->cmd_atualizar_list->setIcon(ord::iconePadrao(this, QStyle::SP_BrowserReload));
  // The key column has a width here, unlike a hidden ID, because the key is itself the item code
  // the user searches by.
  prepararLista(ui->lstv_ITENS_Pesquisa,
                {QStringLiteral("Código Item"), QStringLiteral("Descrição Ext."), QStringLiteral("Código Ext."),
                 QStringLiteral("Finalidade")},
                3, {90, 340, 150, 130});
  // Keys reach the dialog only while it holds the focus itself.
  ord::FiltroTeclado::instalar(this, {true, false, true, true});
  connect(ui->cmd_atualizar_list, &QPushButton::clicked, this, &Form_ITENS_PESQUISA::cmd_atualizar_list_Click);
  connect(ui->txt_pesquisaentidade, &QLineEdit::textEdited, this, &Form_ITENS_PESQUISA::txt_pesquisaentidade_Change);
}

Form_ITENS_PESQUISA::~Form_ITENS_PESQUISA() = default;

void Form_ITENS_PESQUISA::CARREGA_LISTVIEW_ITENS() {
  namespace P = ord::Pesquisa;
  QString sql = QStringLiteral(
      "SELECT ID_ITEM, DESCRI_EXT_ITEM, COD_EXT_ITEM, Finalidade_Produto FROM CON_ITENS_LISTA WHERE EXCLUIDO = 0");
  QVariantList p;
  const QString chave = QStringLiteral("ID_ITEM");
  if (Pesquisa_Item.isEmpty()) {
    sql += P::ordem(QStringLiteral("DESCRI_EXT_ITEM"), chave);
  } else if (ui->opt_cod->isChecked()) {
    // The item code is the key: its digits begin with the text.
    sql += QStringLiteral(" AND CAST(ID_ITEM AS VARCHAR(30)) LIKE ? ESCAPE '\\' ORDER BY ID_ITEM");
    // "12" becomes "12%" and finds 12, 120 and 1234 but not 312. Sorting by ID_ITEM itself keeps
    // them in numeric order.
    p << P::padraoComeca(Pesquisa_Item);
  } else if (ui->opt_Descricao->isChecked()) {
    sql += P::filtroTexto(QStringLiteral("DESCRI_EXT_ITEM")) + P::ordem(QStringLiteral("DESCRI_EXT_ITEM"), chave);
    p << P::padraoContem(Pesquisa_Item);
  } else {
    sql += P::filtroTexto(QStringLiteral("COD_EXT_ITEM")) + P::ordem(QStringLiteral("COD_EXT_ITEM"), chave);
    p << P::padraoComeca(Pesquisa_Item);
  }
  // Added after ORDER BY, so the limit keeps the first rows of the sorted result. "50" gives n =
  // 50; an empty box, "abc" or "0" gives no value, and every match is read.
  if (const auto n = P::limiteDaCaixa(ui->txt_QtdeListV->text())) sql += ord::CONEXAO_BANCO().limite(*n);
  carregar(sql, p);
}

QString Form_ITENS_PESQUISA::MOSTRAR_QTDE_REGISTROS() {
  try {
    return ord::CONEXAO_BANCO()
        .escalar(QStringLiteral("SELECT COUNT(ID_ITEM) AS CONT FROM ITEM WHERE EXCLUIDO = 0"))
        .toString();
  } catch (const ord::ErroBanco& e) {
    // The count box stays empty, and the user learns it was not counted.
    ord::erro(e.texto(), QStringLiteral("ERRO"));
    return {};
  }
}

void Form_ITENS_PESQUISA::Form_Activate() {
  centralizar();
  // Cleared first, so the box holds no old total while the count runs or its error is shown.
  ui->txt_tt_Registros->clear();
  ui->txt_tt_Registros->setText(MOSTRAR_QTDE_REGISTROS());
}

void Form_ITENS_PESQUISA::cmd_atualizar_list_Click() {
  // Takes the text as it stands now, which is how edits made under the other two options reach the
  // search.
  Pesquisa_Item = ui->txt_pesquisaentidade->text();
  CARREGA_LISTVIEW_ITENS();
}

void Form_ITENS_PESQUISA::txt_pesquisaentidade_Change(const QString& texto) {
  // Item codes are searched as the user types; the other fields on refresh.
  if (!ui->opt_cod->isChecked()) return;
  // Under the other options this line is not reached, so Pesquisa_Item keeps the text of the last
  // search until a refresh.
  Pesquisa_Item = texto;
  CARREGA_LISTVIEW_ITENS();
}

void Form_ITENS_PESQUISA::lstv_ITENS_Pesquisa_Click() { lembrarLinhaSelecionada(); }

void Form_ITENS_PESQUISA::lstv_ITENS_Pesquisa_DblClick() {
  const qint64 id = idLembrado_;
  // 0 means no row is remembered; the dialog stays open and the caller gets nothing.
  if (id == 0) return;
  MDL_GLOBAIS::ID_PESQUISA_ITEM = id;
  ord::Pesquisa::entregar(ord::Pesquisa::Dialogo::Item, MDL_GLOBAIS::FORM_CHAMADOR_PESQUISA_ITEM, id);
  hide();
}
