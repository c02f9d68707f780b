/*
 * Assembles the sales order window from a frame, a header part and an item part, and routes the
 * entity search's answers to the header. quadro_ must be built first, as both parts receive it by
 * reference. Loading waits until the window is shown.
 */
#include "sales/form_pedidovendas.h"

#include "foundation/mdl_funcoes_tela.h"
#include "lookups/pesquisa.h"
#include "platform/tela.h"
#include "sales/form_pedidovendas_apoio.h"
#include "ui_form_pedidovendas.h"

Form_PedidoVendas::Form_PedidoVendas(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::Form_PedidoVendas>()) {
  ui->setupUi(this);
  quadro_ = new QuadroPedido(*this);
  cabecalho_ = new CabecalhoPedido(*quadro_, ui.get());
  itens_ = new ItensPedido(*quadro_, ui.get());

  // Two tags keep the answers apart: one goes to the order, the other to the list's search.
  ord::Pesquisa::registrarRecebedor(ord::Pesquisa::Dialogo::Entidade, pedidovendas::kTela,
                                    [this](qint64 id) { cabecalho_->RECEBE_ID_BUSCA_Ped_Venda(id); });
  ord::Pesquisa::registrarRecebedor(ord::Pesquisa::Dialogo::Entidade, pedidovendas::kTelaPesquisa,
                                    [this](qint64 id) { cabecalho_->RECEBE_ID_BUSCA_Ped_Venda_Pesquisa(id); });
  ord::carregarAoMostrar(*this, carregada_, [this] { Form_Load(); });
  ord::FiltroTeclado::instalar(this);
}

Form_PedidoVendas::~Form_PedidoVendas() {
  // The registered functions capture this, so they must be removed before the screen is gone.
  ord::Pesquisa::removerRecebedor(ord::Pesquisa::Dialogo::Entidade, pedidovendas::kTela);
  ord::Pesquisa::removerRecebedor(ord::Pesquisa::Dialogo::Entidade, pedidovendas::kTelaPesquisa);
}

void Form_PedidoVendas::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  // The boxes in the order of the system's load, each failure told once.
  cabecalho_->carregarFormasPgto();
  itens_->carregarProdutos();
  cabecalho_->carregarTransportadoras();
  itens_->carregarVendedoresERastreios();
  itens_->itens().iniciar();
  cabecalho_->iniciarListas();
  cabecalho_->pedidos().iniciar();
  // The price list panel starts closed.
  itens_->cmd_FECHAR_lista_precos_Click();
}
