/*
 * Narrows the quote list by date and client, shows the items of the selected quote in a preview
 * grid, and opens quotes from either grid. The quote register belongs to the header part, so
 * selecting, opening and closing all go through quadro_.cabecalho(), while the preview is this
 * object's own register. Whether a quote is open steers most actions: the preview then gets no
 * parent, and double-clicks on the lists are ignored unless a follow-up quote was handed over.
 */
#include <QSignalBlocker>
#include <QStyle>

#include "lookups/mdl_load.h"
#include "lookups/pesquisa.h"
#include "platform/formato.h"
#include "sales/form_orcamento_lista.h"

namespace O = MDL_ORCAMENTO;
using C = ord::ControleCadastro;

namespace {

using ord::kErro;
const QString kTelaOrcamento = QStringLiteral("Form_Orcamento");

}  // namespace

ListaOrcamentos::ListaOrcamentos(QuadroOrcamento& quadro, const ControlesListaOrcamentos& controles)
    : ParteOrcamento(quadro), ui(controles) {
  // The cast picks the ListaDoOrcamento base, the interface under which the frame gets to know
  // this object.
  quadro.responder(static_cast<ListaDoOrcamento&>(*this));
  // The key and the item's freight and insurance are read but not shown.
  const auto oculta = [](ord::Coluna c) {
    c.oculta = true;
    return c;
  };
  // The preview has a list but no hooks, and its rows come from CON_ORCAMENTO_ITENS. ID_ORCAMENTO
  // is its parent column, so definirPai alone decides which quote's items appear. The three hidden
  // columns at the end must stay, because colunaDescricaoItem builds its text from them.
  previa_ = new C(
      {
          .tabela = {.nome = QStringLiteral("ORCAMENTO_ITENS"),
                     .chave = QStringLiteral("ID_ORCAMENTO_ITEM"),
                     .exclusao = ord::Exclusao::Nenhuma,
                     .pai = QStringLiteral("ID_ORCAMENTO")},
          .fonte = QStringLiteral("CON_ORCAMENTO_ITENS"),
          .ordem = QStringLiteral("ID_ORCAMENTO_ITEM"),
          .lista = ui.ListView_Itens,
          .colunas =
              {
                  oculta(ord::Coluna::texto(QStringLiteral("ID"), QStringLiteral("ID_ORCAMENTO_ITEM"), 0)),
                  colunaDescricaoItem(5000),
                  ord::Coluna::numero(QStringLiteral("Qtde"), QStringLiteral("Quantidade"), 1300,
                                      QStringLiteral("###,##0.00")),
                  ord::Coluna::numero(QStringLiteral("Vl.Unitário"), QStringLiteral("Valor_Unitario"), 1500,
                                      QStringLiteral("###,##0.00")),
                  oculta(ord::Coluna::numero(QStringLiteral("Vl.Frete"), QStringLiteral("Valor_Frete"), 0,
                                             QStringLiteral("###,##0.00"))),
                  oculta(ord::Coluna::numero(QStringLiteral("Vl.Seguro"), QStringLiteral("Valor_Seguro"), 0,
                                             QStringLiteral("###,##0.00"))),
                  ord::Coluna::numero(QStringLiteral("Vl.Total"), QStringLiteral("Valor_SubTotal"), 1500,
                                      QStringLiteral("###,##0.00")),
                  ord::Coluna::texto(QStringLiteral("Status"), QStringLiteral("Status"), 1500),
                  ord::Coluna::marca(QStringLiteral("Pedido Gerado"), QStringLiteral("Pedido_Gerado"), 1500,
                                     QStringLiteral("SIM"), QStringLiteral("NÃO")),
                  ord::Coluna::oculto(QStringLiteral("ID_ITEM"), ord::TipoColuna::Numero),
                  ord::Coluna::oculto(QStringLiteral("DESCRI_EXT_ITEM")),
                  ord::Coluna::oculto(QStringLiteral("DESCRI_INT_ITEM")),
              },
          .tituloErro = kErro,
      },
      this);
  connect(ui.lstv_Orcamentos, &QTreeView::doubleClicked, this, &ListaOrcamentos::lstv_Orcamentos_DblClick);
  connect(ui.cmd_AtualizaList, &QToolButton::clicked, this, &ListaOrcamentos::cmd_AtualizaList_Click);
  connect(ui.ListView_Itens, &QTreeView::doubleClicked, this, &ListaOrcamentos::ListView_Itens_DblClick);
  connect(ui.cbo_Pesquisa_Entidade, &QLineEdit::textChanged, this, &ListaOrcamentos::cbo_Pesquisa_Entidade_Change);
  connect(ui.cmd_Busca_Entidade_2, &QToolButton::clicked, this, &ListaOrcamentos::cmd_Busca_Entidade_2_Click);
  ord::CaixaPesquisa::icone(ui.cmd_Busca_Entidade_2, QStyle::SP_FileDialogContentsView);
  ord::CaixaPesquisa::icone(ui.cmd_AtualizaList, QStyle::SP_BrowserReload);
}

// Each piece starts with " AND ", so it can only be appended to an existing condition, and the
// values must be pushed in the order of their question marks: dates first, client last. With
// 01/03/2024, 31/03/2024 and client 7 it adds three conditions and the values 1 March, 31 March
// and 7. Both limits are inclusive, and a start later than the end matches no row.
void ListaOrcamentos::filtroLista(QString& condicoes, ord::Params& params) const {
  // Both boxes must hold dates; otherwise every date is listed.
  const QDate inicio = ord::lerDataBr(ui.txt_Data_Inicio->text());
  const QDate fim = ord::lerDataBr(ui.txt_Data_Fim->text());
  if (inicio.isValid() && fim.isValid()) {
    condicoes += QStringLiteral(" AND DATA_CADASTRO >= ? AND DATA_CADASTRO <= ?");
    params << inicio << fim;
  }
  if (clienteFiltro_ > 0) {
    condicoes += QStringLiteral(" AND ID_ENTIDADE = ?");
    params << clienteFiltro_;
  }
}

void ListaOrcamentos::iniciar() {
  clienteFiltro_ = 0;
  previa_->iniciar();
}

void ListaOrcamentos::CARREGA_LISTVIEW_ITENS_ORCAMENTO_TELA_INICIAL() {
  // Parent 0 stands for no quote, which is also what idSelecionado gives when no row is selected.
  previa_->definirPai(aberto() ? 0 : quadro_.cabecalho().orcamentos().idSelecionado());
}

void ListaOrcamentos::lstv_Orcamentos_DblClick() {
  // The agenda's quote is opened whatever the list shows; the hand-over is
  // used once.
  const qint64 entregue = O::ID_ORCAMENTO_FOLLOWUP;
  // Cleared before the opening is tried, so a quote that fails to open is not tried again at the
  // next double-click.
  O::ID_ORCAMENTO_FOLLOWUP = 0;
  if (entregue > 0) {
    // A handed-over quote replaces the open one, whereas a plain double-click further down gives
    // way to it.
    if (aberto()) quadro_.cabecalho().cmd_fechar_registro_Click();
    quadro_.cabecalho().orcamentos().selecionar(entregue);
    quadro_.cabecalho().abrir(entregue);
    return;
  }
  if (aberto()) return;
  const qint64 id = quadro_.cabecalho().orcamentos().idSelecionado();
  if (id != 0) quadro_.cabecalho().abrir(id);
}

void ListaOrcamentos::ListView_Itens_DblClick() {
  // The id is read before the quote opens, because with a quote open the preview is reloaded with
  // parent 0 and its selection can be lost.
  const qint64 item = previa_->idSelecionado();
  if (item == 0 || aberto()) return;
  lstv_Orcamentos_DblClick();
  // The opening may have failed, and without an open quote there is no item frame to fill.
  if (!aberto()) return;
  quadro_.itens().itens().selecionar(item);
  quadro_.itens().abrirItem(item);
}

void ListaOrcamentos::cbo_Pesquisa_Entidade_Change(const QString& texto) {
  // Typing does not filter by itself; only emptying the box acts, by dropping the client filter
  // and listing again.
  if (!texto.isEmpty()) return;
  clienteFiltro_ = 0;
  CARREGA_LISTVIEW_ORCAMENTOS();
}

void ListaOrcamentos::cmd_Busca_Entidade_2_Click() { ord::Pesquisa::abrirEntidade(kTelaOrcamento); }

void ListaOrcamentos::filtrarPorCliente(qint64 idEntidade) {
  clienteFiltro_ = idEntidade;
  {
    // Without the blocker setText would run cbo_Pesquisa_Entidade_Change, and an empty name would
    // wipe the filter just set. The inner block ends the silence before the list is reloaded.
    const QSignalBlocker b(ui.cbo_Pesquisa_Entidade);
    ui.cbo_Pesquisa_Entidade->setText(MDL_LOAD::RETORNA_NOME_ENTIDADE(idEntidade, 0));
  }
  CARREGA_LISTVIEW_ORCAMENTOS();
}
