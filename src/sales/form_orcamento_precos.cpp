/*
 * Drives the quote screen's two price list panels. In the first, a double-clicked product goes to
 * the item frame with its list price; in the second, a double-clicked list has its items written
 * into the saved quote. Each panel reads its rows through its own ControleCadastro, and the filter
 * hooks add the current choice to the query: listaSelecionada_ for the products,
 * ganchosListas_.textoPesquisa for the lists. The handlers therefore change that state first and
 * reload afterwards. iniciar() fills the combo box and starts both components.
 */
#include "sales/form_orcamento_precos.h"

#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>

#include "foundation/mdl_globais.h"
#include "lookups/mdl_load.h"
#include "platform/formato.h"
#include "sales/campos_vendas.h"
#include "screen_kit/entrada_produto.h"

using C = ord::ControleCadastro;
using ord::kErro;

PrecosOrcamento::PrecosOrcamento(QuadroOrcamento& quadro, const ControlesPrecosOrcamento& controles)
    : ParteOrcamento(quadro), ui(controles) {
  // Built apart from the column list because its calculated text is assigned afterwards. The
  // double-click handler reads the price by the name Valor_Unitario, so the two must stay in step.
  ord::Coluna preco = ord::Coluna::numero(QStringLiteral("Valor Unitário"), QStringLiteral("Valor_Unitario"), 1800,
                                          QStringLiteral("###,##0.00"));
  preco.calculada = [](const ord::LinhaLista& l) {
    return QStringLiteral("R$ ") + ord::formatarMoeda(l.numero(QStringLiteral("Valor_Unitario")));
  };
  // Rows come from CON_LISTA_PRECOS while the key is that of LISTA_PRECO_ITENS, so idSelecionado()
  // gives the list row and not the product; the product's key is the ID_ITEM column. Passing *this
  // as the hooks brings in filtroLista below, which narrows the rows to the list picked.
  produtos_ = new C(
      {
          .tabela = {.nome = QStringLiteral("LISTA_PRECO_ITENS"),
                     .chave = QStringLiteral("ID_LISTA_PRECO_ITEM"),
                     .exclusao = ord::Exclusao::Nenhuma},
          .fonte = QStringLiteral("CON_LISTA_PRECOS"),
          .condicao = QStringLiteral("EXCLUIDO = 0 AND EXCLUIDO_LP_ITEM = 0"),
          .ordem = QStringLiteral("ID_LISTA_PRECO, ID_LISTA_PRECO_ITEM"),
          .lista = ui.lstv_Produtos_Lista_Preco,
          .colunas =
              {
                  ord::Coluna::texto(QStringLiteral("ID_Item"), QStringLiteral("ID_ITEM"), 1000),
                  ord::Coluna::texto(QStringLiteral("Lista Numero"), QStringLiteral("ID_LISTA_PRECO"), 1300),
                  ord::Coluna::texto(QStringLiteral("Nome da Lista"), QStringLiteral("Nome_Lista"), 3000),
                  ord::Coluna::texto(QStringLiteral("Desc Inter"), QStringLiteral("DESCRI_INT_ITEM"), 4500),
                  ord::Coluna::texto(QStringLiteral("Cod Inter"), QStringLiteral("COD_INT_ITEM"), 2000),
                  preco,
              },
          .filtraEmpresa = true,
          .tituloErro = kErro,
      },
      *this,
      this);
  connect(ui.cmd_abrir_lista_precos, &QPushButton::clicked, this, &PrecosOrcamento::cmd_abrir_lista_precos_Click);
  ord::ligarCombo(ui.cbo_Nome_lista, this, &PrecosOrcamento::cbo_Nome_lista_Click,
                  &PrecosOrcamento::cbo_Nome_lista_Change);
  connect(ui.txt_PesquisaItem, &QLineEdit::textChanged, this, [this](const QString& t) {
    // The search text takes no apostrophe; the product list is read again.
    if (t.contains(QLatin1Char('\''))) {
      // setText fires textChanged again with the cleaned text, and that second call does the
      // reading. Typing d'agua sets dagua, which then loads once; without the return below the
      // list would be read twice.
      ui.txt_PesquisaItem->setText(QString(t).remove(QLatin1Char('\'')));
      return;
    }
    CARREGA_LISTVIEW_PRODUTOS_LISTA_PRECO();
  });
  connect(ui.lstv_Produtos_Lista_Preco, &QTreeView::doubleClicked, this,
          &PrecosOrcamento::lstv_Produtos_Lista_Preco_DblClick);
  // A double-click below the rows (an empty list) is a pick too: it finds no
  // row and says so, where the view's own signal would stay silent.
  ui.lstv_Produtos_Lista_Preco->viewport()->installEventFilter(this);
  connect(ui.cmd_FECHAR_lista_precos, &QToolButton::clicked, this, &PrecosOrcamento::cmd_FECHAR_lista_precos_Click);
  ord::CaixaPesquisa::icone(ui.cmd_FECHAR_lista_precos, QStyle::SP_ArrowBack);

  // The source is wrapped as a derived table so that QTD_ITENS and NUMERO_LISTA can be used like
  // plain columns. The count takes only items with EXCLUIDO = 0: a list of 5 items with 2 flagged
  // shows 3. The name search needs Nome_Lista to stay in the inner SELECT.
  listas_ = new C(
      {
          .tabela = {.nome = QStringLiteral("LISTA_PRECO"),
                     .chave = QStringLiteral("ID_LISTA_PRECO"),
                     .exclusao = ord::Exclusao::Nenhuma},
          .fonte = QStringLiteral(
              "(SELECT L.ID_LISTA_PRECO, L.ID_LISTA_PRECO AS NUMERO_LISTA, L.ID_EMPRESA, L.Nome_Lista, "
              "L.Data_Abertura, L.EXCLUIDO, (SELECT COUNT(*) FROM LISTA_PRECO_ITENS I "
              "WHERE I.ID_LISTA_PRECO = L.ID_LISTA_PRECO AND I.EXCLUIDO = 0) AS QTD_ITENS FROM LISTA_PRECO L) X"),
          .ordem = QStringLiteral("ID_LISTA_PRECO"),
          .lista = ui.listview_ListaPrecos,
          .colunas =
              {
                  ord::Coluna::texto(QStringLiteral("ID_Lista_Preco"), QStringLiteral("ID_LISTA_PRECO"), 1500),
                  ord::Coluna::texto(QStringLiteral("Lista Numero"), QStringLiteral("NUMERO_LISTA"), 1400),
                  ord::Coluna::texto(QStringLiteral("Nome da Lista"), QStringLiteral("Nome_Lista"), 4000),
                  ord::Coluna::data(QStringLiteral("Data Abertura"), QStringLiteral("Data_Abertura"), 1500,
                                    Qt::AlignCenter),
                  ord::Coluna::texto(QStringLiteral("Qtd Itens"), QStringLiteral("QTD_ITENS"), 1100, Qt::AlignCenter),
              },
          .filtraEmpresa = true,
          .tituloErro = kErro,
      },
      ganchosListas_,
      this);
  connect(ui.cmd_ImportarItens, &QToolButton::clicked, this, &PrecosOrcamento::cmd_ImportarItens_Click);
  connect(ui.cmd_fecharBusca_LP, &QToolButton::clicked, this, &PrecosOrcamento::cmd_fecharBusca_LP_Click);
  connect(ui.txt_pesquisa_Nome_lista, &QLineEdit::textChanged, this, &PrecosOrcamento::txt_pesquisa_Nome_lista_Change);
  connect(ui.listview_ListaPrecos, &QTreeView::doubleClicked, this, &PrecosOrcamento::listview_ListaPrecos_DblClick);
  ord::CaixaPesquisa::icone(ui.cmd_fecharBusca_LP, QStyle::SP_ArrowBack);
  ord::CaixaPesquisa::icone(ui.cmd_ImportarItens, QStyle::SP_DialogOpenButton);
}

// The condition goes in even when no list is picked: ID_LISTA_PRECO = 0 then leaves the table
// empty instead of showing the products of every list. The value has to be appended together with
// its question mark, as the two are matched by order.
void PrecosOrcamento::filtroLista(QString& condicoes, ord::Params& params) {
  condicoes += QStringLiteral(" AND ID_LISTA_PRECO = ?");
  params << listaSelecionada_;
}

// An empty search adds no condition, so the lists are not narrowed by name. Otherwise both sides
// are compared in upper case anywhere in the name: "var" is bound as %VAR% and finds "Tabela
// Varejo".
void PrecosOrcamento::GanchosListas::filtroLista(QString& condicoes, ord::Params& params) {
  if (textoPesquisa.isEmpty()) return;
  condicoes += QStringLiteral(" AND UPPER(Nome_Lista) LIKE ?");
  params << QStringLiteral("%") + textoPesquisa.toUpper() + QStringLiteral("%");
}

void PrecosOrcamento::iniciar() {
  vendas::carregarOuAvisar([&] { MDL_LOAD::LOAD_COMBO_LISTAS_PRECO(*ui.cbo_Nome_lista, 1); });
  // Reset before the components start, so that a product read finds no list picked.
  listaSelecionada_ = 0;
  produtos_->iniciar();
  listas_->iniciar();
}

// Starts each opening from no list: the key and the combo box are both cleared, and the table is
// read again before the panel shows, so the products of an earlier visit don't appear.
void PrecosOrcamento::cmd_abrir_lista_precos_Click() {
  listaSelecionada_ = 0;
  {
    // Keeps the emptying of the box from reaching cbo_Nome_lista_Change, which would read the
    // products once more; the single read comes after this block.
    const QSignalBlocker b(ui.cbo_Nome_lista);
    C::esvaziar(ui.cbo_Nome_lista);
  }
  CARREGA_LISTVIEW_PRODUTOS_LISTA_PRECO();
  ui.frm_Lista_Precos->raise();
  ui.frm_Lista_Precos->show();
}

void PrecosOrcamento::cbo_Nome_lista_Click(int indice) {
  // The position in the box is turned into the list's key, which is what filtroLista compares.
  listaSelecionada_ = MDL_LOAD::ID_DO_ITEM(*ui.cbo_Nome_lista, indice);
  CARREGA_LISTVIEW_PRODUTOS_LISTA_PRECO();
}

// Only an emptied box counts here. With list 7 picked, typing other text keeps 7 in force until an
// entry is chosen; clearing the text sets 0 and empties the table.
void PrecosOrcamento::cbo_Nome_lista_Change(const QString& texto) {
  if (!texto.isEmpty()) return;
  listaSelecionada_ = 0;
  CARREGA_LISTVIEW_PRODUTOS_LISTA_PRECO();
}

// Takes only left double-clicks where indexAt finds no row. Those on a row already arrive through
// doubleClicked, and handling them here too would run the pick twice. The event still goes on to
// the base class in both cases.
bool PrecosOrcamento::eventFilter(QObject* alvo, QEvent* ev) {
  if (alvo == ui.lstv_Produtos_Lista_Preco->viewport() && ev->type() == QEvent::MouseButtonDblClick) {
    const auto* m = static_cast<QMouseEvent*>(ev);
    if (m->button() == Qt::LeftButton && !ui.lstv_Produtos_Lista_Preco->indexAt(m->position().toPoint()).isValid()) {
      lstv_Produtos_Lista_Preco_DblClick();
    }
  }
  return ParteOrcamento::eventFilter(alvo, ev);
}

// Hands the selected product to the item frame. The frame's clearing call comes before the check,
// so a double-click that finds no row goes through it as well, and the panel closes either way.
void PrecosOrcamento::lstv_Produtos_Lista_Preco_DblClick() {
  ItemDoOrcamento& itens = quadro_.itens();
  itens.LIMPA_TEXT_ORACAMENTO_ITENS();
  const qint64 produto = produtos_->valorSelecionado(QStringLiteral("ID_ITEM")).toLongLong();
  // Both keys are needed: a selected row whose ID_ITEM is empty converts to 0 and is refused like
  // a missing row.
  if (produtos_->idSelecionado() == 0 || produto <= 0) {
    ord::erro(QStringLiteral("Nada a ser selecionado."), kErro);
    ui.frm_Lista_Precos->hide();
    return;
  }
  const double preco = produtos_->valorSelecionado(QStringLiteral("Valor_Unitario")).toDouble();
  // The product must be set before the price texts below, or its own price could overwrite the
  // list's.
  itens.produto().definirProduto(produto);
  // The list's price replaces the product's own.
  const QString texto = ord::formatarNumero(preco, QStringLiteral("###,##0.0000"));
  // The current and the original price start out equal. The pattern asks for four decimals where
  // the list column asks for two, so a price of 12.3456 arrives whole.
  ui.txt_vl_Unitario->setText(texto);
  ui.txt_vl_Unitario_Original->setText(texto);
  C::definirTexto(ui.cbo_Status_Item, QStringLiteral("Em Aberto"));
  ui.frm_Lista_Precos->hide();
}

// ---------------------------------------------------------------- the import of a whole list

void PrecosOrcamento::cmd_ImportarItens_Click() {
  ui.frame_Lista_Precos->raise();
  ui.frame_Lista_Precos->show();
}

void PrecosOrcamento::txt_pesquisa_Nome_lista_Change(const QString& texto) {
  // The apostrophe is dropped from the copy used for the search, while the box keeps what was
  // typed: D'Oeste is searched as DOESTE.
  ganchosListas_.textoPesquisa = QString(texto).remove(QLatin1Char('\''));
  CARREGA_LISTVIEW_LISTA_PRECO();
}

// Imports the list double-clicked. Without a selected row it ends silently; the other checks run
// before the question, so the user confirms only an import that has a quote to go to.
void PrecosOrcamento::listview_ListaPrecos_DblClick() {
  const qint64 lista = listas_->idSelecionado();
  if (lista == 0) return;
  // A new quote has document 0 until it is saved, and the imported items need its key.
  const qint64 orcamento = quadro_.documento();
  if (orcamento == 0) {
    ord::erro(QStringLiteral("Salve Primeiramente o Orçamento."), kErro);
    return;
  }
  if (!ord::pergunta(QStringLiteral("Deseja importar os itens dessa lista?"), QStringLiteral("IMPORTANDO..."))) return;
  // A failed import leaves the panel open, and the item list is read again only after a successful
  // write.
  if (!importarLista(orcamento, lista)) return;
  quadro_.itens().CARREGA_LISTVIEW_ORCAMENTOS_ITEM();
  ui.frame_Lista_Precos->hide();
}

// The steps share the connection b that gravar hands in, so they belong to one write; a call
// through another connection would fall outside it. The quote's lock call comes first, ahead of
// the new items and the total worked out from them.
bool PrecosOrcamento::importarLista(qint64 idOrcamento, qint64 idListaPreco) {
  return quadro_.gravar(kErro, [&](ord::Banco& b) {
    MDL_ORCAMENTO::TRAVA_ORCAMENTO(b, idOrcamento);
    MDL_ORCAMENTO::IMPORTAR_ITENS_DA_LISTA_DE_PRECO(b, idOrcamento, idListaPreco, MDL_GLOBAIS::CARIMBO());
    // The quote's total counts the items brought in.
    MDL_ORCAMENTO::CALCULA_SUBTOTAL_ORCAMENTO(b, idOrcamento);
  });
}
