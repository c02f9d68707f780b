/*
 * Puts the purchase order screen together from a shared frame and two parts, header and items, and
 * starts them on the first show. The frame holds the current order, and both parts work through
 * it.
 */
#include "purchasing/form_pedidocompras.h"

#include <QStyle>

#include "foundation/mdl_funcoes_tela.h"
#include "platform/tela.h"
#include "purchasing/form_pedidocompras_cabecalho.h"
#include "purchasing/form_pedidocompras_itens.h"
#include "ui_form_pedidocompras.h"

Form_PedidoCompras::Form_PedidoCompras(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::Form_PedidoCompras>()) {
  ui->setupUi(this);
  // The frame comes first because both parts are built on a reference to it, and after setupUi
  // because they take the controls it creates.
  quadro_ = new QuadroPedidoCompras(*this);
  cabecalho_ = new CabecalhoPedidoCompras(*quadro_, ui.get());
  itens_ = new ItensPedidoCompras(*quadro_, ui.get());

  ord::CaixaPesquisa::icone(ui->cmd_atualizar, QStyle::SP_BrowserReload);
  ord::CaixaPesquisa::icone(ui->cmd_IMPRIMIR, QStyle::SP_DialogSaveButton);
  ord::CaixaPesquisa::icone(ui->Prin_OF_SemRoteiro, QStyle::SP_FileDialogDetailedView);
  ord::CaixaPesquisa::icone(ui->cmd_EXCLUIR_DEF, QStyle::SP_TrashIcon);
  ord::CaixaPesquisa::icone(ui->cmd_EXCLUIR, QStyle::SP_ArrowBack);
  ord::CaixaPesquisa::icone(ui->cmd_NOVO_PedCompra_item, QStyle::SP_FileIcon);
  ord::CaixaPesquisa::icone(ui->cmd_excluir_Itens_Pedido, QStyle::SP_TrashIcon);
  ord::CaixaPesquisa::icone(ui->cmd_Add_Obs, QStyle::SP_ArrowDown);
  ord::CaixaPesquisa::icone(ui->cmd_SalvarItem, QStyle::SP_DialogSaveButton);
  ord::CaixaPesquisa::icone(ui->cmd_salvar_Itens, QStyle::SP_DialogSaveButton);
  ord::carregarAoMostrar(*this, carregada_, [this] { Form_Load(); });
  ord::FiltroTeclado::instalar(this);
}

// The parts go before the controls they watch.
Form_PedidoCompras::~Form_PedidoCompras() { delete quadro_; }

void Form_PedidoCompras::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  // The order list starts last, with the supplier combo filled and the items list started, since
  // each refill of it resets the current order.
  cabecalho_->carregarCombos();
  itens_->iniciar();
  cabecalho_->iniciar();
}
