/*
 * Shows a read-only list of product prices on a panel over the item frame. Each opening reads the
 * list again, and the component calls back filtroLista for the date condition, so the rows follow
 * the system date of that moment. The panel is only hidden on closing, either by its button or
 * when the frame signals that the item was closed.
 */
#include "sales/form_pedidovendas_precos.h"

#include <QStyle>

#include "foundation/mdl_globais.h"
#include "sales/form_pedidovendas_apoio.h"

namespace G = MDL_GLOBAIS;

PrecosPedido::PrecosPedido(QuadroPedido& quadro, Ui::Form_PedidoVendas* controles)
    : PartePedido(quadro), ui(ControlesPrecosPedido::de(controles)) {
  // The picker lies over the item frame.
  ui.frm_Lista_Precos->setAutoFillBackground(true);
  ui.frm_Lista_Precos->hide();
  // The subquery gives the two EXCLUIDO flags separate names, so that the condition can test the
  // price and its list apart. The inner join drops a price without a list; the left join keeps one
  // whose item is missing, with an empty product.
  precos_ = new ord::ControleCadastro(
      {
          .tabela = {.nome = QStringLiteral("LISTA_PRECO_ITENS"),
                     .chave = QStringLiteral("ID_LISTA_PRECO_ITEM"),
                     .exclusao = ord::Exclusao::Nenhuma},
          .fonte = QStringLiteral(
              "(SELECT I.ID_LISTA_PRECO_ITEM, I.ID_ITEM, I.ID_LISTA_PRECO, I.ID_EMPRESA, I.Valor_Unitario, "
              "I.Dt_Vigencia, I.EXCLUIDO, L.EXCLUIDO AS LISTA_EXCLUIDA, IT.DESCRI_EXT_ITEM "
              "FROM LISTA_PRECO_ITENS I INNER JOIN LISTA_PRECO L ON L.ID_LISTA_PRECO = I.ID_LISTA_PRECO "
              "LEFT JOIN ITEM IT ON IT.ID_ITEM = I.ID_ITEM) X"),
          .condicao = QStringLiteral("EXCLUIDO = 0 AND LISTA_EXCLUIDA = 0"),
          .ordem = QStringLiteral("Dt_Vigencia DESC, ID_LISTA_PRECO_ITEM"),
          .lista = ui.lstv_Produtos_Lista_Preco,
          .colunas =
              {
                  ord::Coluna::oculto(QStringLiteral("ID_ITEM")),
                  ord::Coluna::oculto(QStringLiteral("ID_LISTA_PRECO")),
                  ord::Coluna::texto(QStringLiteral("Produto"), QStringLiteral("DESCRI_EXT_ITEM"), 7000),
                  pedidovendas::valorLista(QStringLiteral("Valor Unitário"), QStringLiteral("Valor_Unitario"), 2000,
                                           true),
                  ord::Coluna::data(QStringLiteral("Data Vigencia"), QStringLiteral("Dt_Vigencia"), 1500,
                                    Qt::AlignCenter),
              },
          .filtraEmpresa = true,
          .tituloErro = ord::kErro,
      },
      *this, this);
  connect(ui.cmd_abrir_lista_precos, &QToolButton::clicked, this, &PrecosPedido::cmd_abrir_lista_precos_Click);
  connect(ui.cmd_FECHAR_lista_precos, &QToolButton::clicked, this, &PrecosPedido::cmd_FECHAR_lista_precos_Click);
  // Closing the item takes the picker with it, which would otherwise stay open over the page.
  connect(&quadro_, &QuadroPedido::itemFechado, this, &PrecosPedido::cmd_FECHAR_lista_precos_Click);
  ord::CaixaPesquisa::icone(ui.cmd_abrir_lista_precos, QStyle::SP_FileDialogDetailedView);
  ord::CaixaPesquisa::icone(ui.cmd_FECHAR_lista_precos, QStyle::SP_ArrowBack);
}

// The system date itself is included: on 10 May a price dated 10 May is listed and one dated 9 May
// is not. A price without a date fails the comparison and is left out.
void PrecosPedido::filtroLista(QString& condicoes, ord::Params& params) {
  condicoes += QStringLiteral(" AND Dt_Vigencia >= ?");
  params << G::DATA_SISTEMA;
}

void PrecosPedido::cmd_abrir_lista_precos_Click() {
  CARREGA_LISTVIEW_PRODUTOS_LISTA_PRECO();
  // Raised above its sibling widgets, since the item frame shares the same area and could cover
  // it.
  ui.frm_Lista_Precos->raise();
  ui.frm_Lista_Precos->show();
  ui.frm_Lista_Precos->setTitle(
      QStringLiteral("Lista de Preços.      Produtos e Preços com data de vigência até o dia de: ") +
      G::DATA_SISTEMA_TEXTO());
}

void PrecosPedido::cmd_FECHAR_lista_precos_Click() { ui.frm_Lista_Precos->hide(); }
