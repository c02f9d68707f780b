/*
 * Lists the items that are not marked as deleted, narrowed while the user types in the search box,
 * and opens a price panel for the item double-clicked. Each change of search text or sort option
 * leads back to one query that rebuilds the list from Texto_Pesquisa_ and the option buttons.
 * ID_Item_Atual_ holds the item last clicked, with 0 for none, and is read from the list's hidden
 * first column. The two panels are frames of this same screen, shown and hidden in place.
 */
#include "sales/form_formacao_preco.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>

#include <optional>
#include <vector>

#include "foundation/mdl_funcoes_tela.h"
#include "lookups/dialogo_pesquisa.h"
#include "lookups/mdl_load.h"
#include "platform/banco.h"
#include "platform/formato.h"
#include "platform/prompt.h"
#include "platform/tela.h"
#include "screen_kit/apoio_telas.h"
#include "ui_form_formacao_preco.h"

namespace {

// One width per column, in order, with 0 hiding the column. For {0, 2200, 8600, 1800, 1800} column
// 0 is hidden and column 1 gets 2200 twips; the index advances for hidden columns too, so the
// widths stay aligned.
void larguras(QTreeWidget* lista, std::initializer_list<int> twips) {
  // With stretching on, the last column would take the leftover space instead of the width given.
  lista->header()->setStretchLastSection(false);
  int i = 0;
  for (const int t : twips) {
    if (t == 0) lista->setColumnHidden(i, true);
    else lista->header()->resizeSection(i, ord::twips(t));
    ++i;
  }
}

}  // namespace

Form_Formacao_Preco::Form_Formacao_Preco(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::Form_Formacao_Preco>()) {
  ui->setupUi(this);
  larguras(ui->lstv_Item, {0, 2200, 8600, 1800, 1800});
  larguras(ui->Lstv_Precos_Item, {0, 0, 1600, 1800, 1800});
  // The panels open on top of other widgets. Without a filled background those would show through,
  // as a child widget does not paint one by default.
  for (QWidget* quadro : {static_cast<QWidget*>(ui->frame_Precos), static_cast<QWidget*>(ui->frame_AdicionandoLista)}) {
    quadro->setAutoFillBackground(true);
    quadro->hide();
  }
  ord::CaixaPesquisa::icone(ui->cmd_atualizar, QStyle::SP_BrowserReload);
  ord::CaixaPesquisa::icone(ui->cmd_Novo_Preco_Item, QStyle::SP_FileIcon);
  ord::CaixaPesquisa::icone(ui->cmd_Fechar_Precos, QStyle::SP_ArrowBack);
  ord::CaixaPesquisa::icone(ui->cmd_Fechar, QStyle::SP_ArrowBack);
  ord::CaixaPesquisa::icone(ui->cmd_SalvarListaProduto, QStyle::SP_DialogSaveButton);

  connect(ui->txt_PesquisaItem, &QLineEdit::textChanged, this, &Form_Formacao_Preco::txt_PesquisaItem_Change);
  connect(ui->opt_CodigoProduto, &QRadioButton::clicked, this, &Form_Formacao_Preco::opt_CodigoProduto_Click);
  connect(ui->opt_DescricaoInterna, &QRadioButton::clicked, this, &Form_Formacao_Preco::opt_DescricaoInterna_Click);
  connect(ui->cmd_atualizar, &QToolButton::clicked, this, &Form_Formacao_Preco::cmd_atualizar_Click);
  connect(ui->lstv_Item, &QTreeWidget::itemDoubleClicked, this, &Form_Formacao_Preco::lstv_Item_DblClick);
  connect(ui->cmd_Novo_Preco_Item, &QToolButton::clicked, this, &Form_Formacao_Preco::cmd_Novo_Preco_Item_Click);
  connect(ui->cmd_Fechar_Precos, &QToolButton::clicked, this, &Form_Formacao_Preco::cmd_Fechar_Precos_Click);
  connect(ui->cmd_Fechar, &QToolButton::clicked, this, &Form_Formacao_Preco::cmd_FECHAR_Click);
  // The save button of the calculator panel has no action yet.
  ui->lstv_Item->viewport()->installEventFilter(this);
  ord::FiltroTeclado::instalar(this);
}

Form_Formacao_Preco::~Form_Formacao_Preco() = default;

void Form_Formacao_Preco::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  if (!carregada_) Form_Load();
}

void Form_Formacao_Preco::Form_Load() {
  // Set before the loading starts, so that another show event arriving meanwhile does not load
  // again.
  carregada_ = true;
  MDL_FUNCOES::MARCA_TELA_STATUS(this, true, false);
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  Texto_Pesquisa_.clear();
  CARREGA_LISTVIEW_ITENS();
  // Counted once: later searches do not change it.
  ui->txt_tt_Registros->clear();
  // Counts the whole table apart from deleted items, so it can exceed the rows listed when the
  // quantity box limits them.
  ui->txt_tt_Registros->setText(ord::textoSimples(MOSTRAR_QTDE_REGISTROS()));
}

// Builds the query in one of three forms: no search text sorts by code, the description option
// filters and sorts by description, and otherwise the code is filtered. The search text travels as
// a parameter and is never joined into the SQL.
void Form_Formacao_Preco::CARREGA_LISTVIEW_ITENS() {
  namespace P = ord::Pesquisa;
  QTreeWidget* lista = ui->lstv_Item;
  // Emptied before the query runs: after a database error the list holds just the rows read up to
  // then, not the previous search's.
  lista->clear();
  QString sql = QStringLiteral("SELECT ID_ITEM, COD_INT_ITEM, DESCRI_INT_ITEM FROM ITEM WHERE EXCLUIDO = 0");
  ord::Params p;
  // Letter case and accents aside, as the search compares.
  const auto ordem = [](const QString& coluna) {
    return QStringLiteral(" ORDER BY ") + ord::ControleCadastro::ordemTexto(coluna, QStringLiteral("ID_ITEM"));
  };
  if (Texto_Pesquisa_.isEmpty()) {
    sql += ordem(QStringLiteral("COD_INT_ITEM"));
  } else if (ui->opt_DescricaoInterna->isChecked()) {
    sql += P::filtroTexto(QStringLiteral("DESCRI_INT_ITEM")) + ordem(QStringLiteral("DESCRI_INT_ITEM"));
    p << P::padraoComeca(Texto_Pesquisa_);
  } else {
    // A code search comes sorted by the external description.
    sql += P::filtroTexto(QStringLiteral("COD_INT_ITEM")) + ordem(QStringLiteral("DESCRI_EXT_ITEM"));
    p << P::padraoComeca(Texto_Pesquisa_);
  }
  try {
    ord::Banco& b = ord::CONEXAO_BANCO();
    // The limit goes after ORDER BY, so it cuts the sorted rows. Its wording comes from the
    // connection; when the box yields no number the list is not limited.
    if (const auto n = P::limiteDaCaixa(ui->txt_QtdeListV->text())) sql += b.limite(*n);
    ord::Cursor c = b.cursor(sql, p);
    while (c.proxima()) {
      // Giving the list as parent adds the row to it and makes the list its owner, so clear()
      // deletes it. Cursor columns 0 to 2 follow the SELECT's order.
      auto* linha = new QTreeWidgetItem(lista);
      linha->setText(0, QString::number(c.inteiro(0)));
      linha->setText(1, c.texto(1));
      linha->setText(2, c.texto(2));
    }
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), QStringLiteral("ERRO."));
  }
}

double Form_Formacao_Preco::MOSTRAR_QTDE_REGISTROS() {
  try {
    return ord::CONEXAO_BANCO()
        .escalar(QStringLiteral("SELECT COUNT(ID_ITEM) AS CONT FROM ITEM WHERE EXCLUIDO = 0"))
        .toDouble();
  } catch (const ord::ErroBanco& e) {
    // The count box shows 0, and the user learns it was not counted.
    ord::erro(e.texto(), QStringLiteral("ERRO."));
    return 0;
  }
}

// Runs at every change of the text and queries the table each time. D'AGUA pasted into the box
// becomes DAGUA before the search.
void Form_Formacao_Preco::txt_PesquisaItem_Change(const QString& texto) {
  // A pasted apostrophe goes as a typed one does.
  if (texto.contains(QLatin1Char('\''))) {
    QString limpo = texto;
    limpo.remove(QLatin1Char('\''));
    // Without the blocker, writing the cleaned text would call this handler again and load the
    // list twice.
    const QSignalBlocker bloqueio(ui->txt_PesquisaItem);
    ui->txt_PesquisaItem->setText(limpo);
  }
  // Read back from the box, because texto may still hold the apostrophes just removed.
  Texto_Pesquisa_ = ui->txt_PesquisaItem->text();
  CARREGA_LISTVIEW_ITENS();
}

bool Form_Formacao_Preco::eventFilter(QObject* alvo, QEvent* ev) {
  // An item view receives its mouse events on its viewport. Catching the release there also covers
  // clicks on the empty area, for which the list sends no item signal; by then the press has
  // already made the selection.
  if (alvo == ui->lstv_Item->viewport() && ev->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(ev)->button() == Qt::LeftButton) {
    lstv_Item_Click();
  }
  // The event is passed on, so the list still handles the release itself.
  return QWidget::eventFilter(alvo, ev);
}

// Starts from 0, so a click with nothing selected forgets the earlier item and shows the notice
// instead of keeping a stale one.
void Form_Formacao_Preco::lstv_Item_Click() {
  ID_Item_Atual_ = 0;
  const QList<QTreeWidgetItem*> sel = ui->lstv_Item->selectedItems();
  if (!sel.isEmpty()) ID_Item_Atual_ = sel.first()->text(0).toLongLong();
  if (ID_Item_Atual_ == 0) {
    ord::aviso(QStringLiteral("Nada para selecionar."), ord::Icone::Exclamacao, QStringLiteral("ATENÇÃO."));
  }
}

void Form_Formacao_Preco::lstv_Item_DblClick() {
  // Takes the selected item again instead of relying on an earlier click. When it comes back as 0
  // the notice has been shown, and the panel stays closed.
  lstv_Item_Click();
  if (ID_Item_Atual_ == 0) return;
  ui->lbl_Cod_Descr->setText(QStringLiteral("Código : ") + MDL_LOAD::RETORNA_CAMPO_ITEM(ID_Item_Atual_, 0) +
                             QStringLiteral(" | Descrição : ") + MDL_LOAD::RETORNA_CAMPO_ITEM(ID_Item_Atual_, 2));
  // Raised so that it lies above its sibling widgets when it appears.
  ui->frame_Precos->raise();
  ui->frame_Precos->show();
}

void Form_Formacao_Preco::CALCULAR_VALOR_PRODUTO() {
  const QLineEdit* const entradas[] = {
      ui->txt_CustoUnitario,  ui->txt_PesoUnitario,     ui->txt_ValorFreteKG,  ui->txt_ValorFrente,
      ui->txt_PercentII,      ui->txt_IPI,              ui->txt_ICMS,          ui->txt_PercentPIS,
      ui->txt_PercentCofins,  ui->txt_Peso_Embalagem,   ui->txt_Peso_Total,    ui->txt_ValorFreteEntrega,
      ui->txt_TaxaLiberacao,  ui->txt_PercenteMarkup,   ui->txt_ValorComMarkUp, ui->txt_PercenNF,
      ui->txt_Comissao};
  std::vector<double> lidos;
  for (const QLineEdit* e : entradas) {
    if (const std::optional<double> v = ord::lerNumeroBr(e->text())) lidos.push_back(*v);
  }
}

// Opens the panel as it was left: no box in it is cleared or filled here.
void Form_Formacao_Preco::cmd_Novo_Preco_Item_Click() {
  ui->frame_AdicionandoLista->raise();
  ui->frame_AdicionandoLista->show();
}

void Form_Formacao_Preco::cmd_Fechar_Precos_Click() { ui->frame_Precos->hide(); }

// Hides the adding panel and not the screen; the price panel has its own button, and the current
// item stays as it was.
void Form_Formacao_Preco::cmd_FECHAR_Click() { ui->frame_AdicionandoLista->hide(); }
