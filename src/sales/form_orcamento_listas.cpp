/*
 * Lets the user pick a price list in a panel and copies its items into the open quote. Typing in
 * the search box stores the text and reloads the list, whose register calls back filtroLista to
 * narrow it by name. A double-click checks the selection and the saved quote, asks, imports, and
 * then refreshes the quote's item list through the frame.
 */
#include <QStyle>

#include "foundation/mdl_globais.h"
#include "sales/form_orcamento_listas.h"
#include "sales/mdl_orcamento.h"

namespace O = MDL_ORCAMENTO;
using ord::kErro;

ListasPrecoOrcamento::ListasPrecoOrcamento(QuadroOrcamento& quadro, const ControlesListasPrecoOrcamento& controles)
    : ParteOrcamento(quadro), ui(controles) {
  // The source is a subquery, so the columns, the order and the added conditions see only the
  // names it selects; ID_EMPRESA and EXCLUIDO are there for conditions although no column shows
  // them. QTD_ITENS counts only rows with EXCLUIDO = 0, so a list with 5 rows of which 2 are
  // deleted shows 3, and one without rows shows 0. Passing *this makes this object's filtroLista
  // the register's hook.
  listas_ = new ord::ControleCadastro(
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
      *this,
      this);
  connect(ui.cmd_ImportarItens, &QToolButton::clicked, this, &ListasPrecoOrcamento::cmd_ImportarItens_Click);
  connect(ui.cmd_fecharBusca_LP, &QToolButton::clicked, this, &ListasPrecoOrcamento::cmd_fecharBusca_LP_Click);
  connect(ui.txt_pesquisa_Nome_lista, &QLineEdit::textChanged, this,
          &ListasPrecoOrcamento::txt_pesquisa_Nome_lista_Change);
  connect(ui.listview_ListaPrecos, &QTreeView::doubleClicked, this,
          &ListasPrecoOrcamento::listview_ListaPrecos_DblClick);
  ord::CaixaPesquisa::icone(ui.cmd_fecharBusca_LP, QStyle::SP_ArrowBack);
  ord::CaixaPesquisa::icone(ui.cmd_ImportarItens, QStyle::SP_DialogOpenButton);
}

void ListasPrecoOrcamento::filtroLista(QString& condicoes, ord::Params& params) {
  if (textoPesquisa_.isEmpty()) return;
  // Both sides are put in upper case so that case does not matter, and the percent signs match the
  // text anywhere in the name: "natal" is bound as "%NATAL%".
  condicoes += QStringLiteral(" AND UPPER(Nome_Lista) LIKE ?");
  params << QStringLiteral("%") + textoPesquisa_.toUpper() + QStringLiteral("%");
}

void ListasPrecoOrcamento::cmd_ImportarItens_Click() {
  // The panel shares its space with other widgets, so it is brought to the front before it is
  // shown.
  ui.frame_Lista_Precos->raise();
  ui.frame_Lista_Precos->show();
}

void ListasPrecoOrcamento::txt_pesquisa_Nome_lista_Change(const QString& texto) {
  // The text must be stored before the reload, since filtroLista reads the member and not the box.
  // It works on a copy because remove changes the string in place.
  textoPesquisa_ = QString(texto).remove(QLatin1Char('\''));
  CARREGA_LISTVIEW_LISTA_PRECO();
}

void ListasPrecoOrcamento::listview_ListaPrecos_DblClick() {
  const qint64 lista = listas_->idSelecionado();
  if (lista == 0) return;
  const qint64 orcamento = quadro_.documento();
  // The imported items are written under the quote's id, and a new quote has none until its first
  // save.
  if (orcamento == 0) {
    ord::erro(QStringLiteral("Salve Primeiramente o Orçamento."), kErro);
    return;
  }
  if (!ord::pergunta(QStringLiteral("Deseja importar os itens dessa lista?"), QStringLiteral("IMPORTANDO..."))) return;
  // On failure the panel stays open with its selection, and importarLista has already told the
  // user.
  if (!importarLista(orcamento, lista)) return;
  quadro_.itens().CARREGA_LISTVIEW_ORCAMENTOS_ITEM();
  ui.frame_Lista_Precos->hide();
}

bool ListasPrecoOrcamento::importarLista(qint64 idOrcamento, qint64 idListaPreco) {
  // The three steps use the same Banco and count as one write, so a failure in any of them makes
  // the whole import return false. The order matters: the quote is locked before its items change,
  // and the subtotal comes last.
  return quadro_.gravar(kErro, [&](ord::Banco& b) {
    O::TRAVA_ORCAMENTO(b, idOrcamento);
    O::IMPORTAR_ITENS_DA_LISTA_DE_PRECO(b, idOrcamento, idListaPreco, MDL_GLOBAIS::CARIMBO());
    // The quote's total counts the items brought in.
    O::CALCULA_SUBTOTAL_ORCAMENTO(b, idOrcamento);
  });
}
