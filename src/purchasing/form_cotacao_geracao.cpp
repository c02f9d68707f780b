/*
 * Turns the ticked requisitions in quotation into purchase orders, or takes them out of quotation.
 * Both buttons first gather the ticks into the shared Index_IDs_Req_Ped and then act on that list,
 * so the gathering must run before GERAR_PEDIDOS or EXCLUIR_COTACOES. Afterwards the frame's
 * signals have the lists refreshed, and the user is told of what was passed over.
 */
#include "purchasing/form_cotacao_geracao.h"

#include "foundation/mdl_globais.h"
#include "purchasing/comum_compras.h"
#include "purchasing/mdl_compras.h"
#include "purchasing/mdl_pedidos_compra.h"

namespace G = MDL_GLOBAIS;
using compras::kErro;

GeracaoCotacao::GeracaoCotacao(QuadroCotacao& quadro, Ui::Form_Cotacao* controles)
    : ParteCotacao(quadro), ui(ControlesGeracaoCotacao::de(controles)) {
  connect(ui.cmd_Excluir_Cotacao, &QToolButton::clicked, this, &GeracaoCotacao::cmd_Excluir_Cotacao_Click);
  connect(ui.cmd_Gerar_Ped, &QToolButton::clicked, this, &GeracaoCotacao::cmd_Gerar_Ped_Click);
}

// The list is emptied first because both buttons fill the same one. If a check throws halfway, the
// list stays partly filled, and the click handler stops there instead of generating from it.
void GeracaoCotacao::AGLUTINAR_IDs_REQUISICOES_PEDIDO() {
  estado_.Index_IDs_Req_Ped.clear();
  RequisicoesDaCotacao& lista = quadro_.requisicoes();
  for (const qint64 id : lista.marcadasEmCotacao()) {
    // A ticked requisition without an approved quotation has nothing to order: its tick goes.
    if (quadro_.aprovacao().CHECAR_REQ_COM_COTACAO_APTA(id)) estado_.Index_IDs_Req_Ped.push_back(id);
    else lista.desmarcarEmCotacao(id);
  }
  estado_.Lista_IDs_Req_Ped = MDL_COMPRAS::LISTA_IDS(estado_.Index_IDs_Req_Ped);
}

bool GeracaoCotacao::GERAR_PEDIDOS() {
  MDL_COMPRAS::Geracao g;
  if (!ord::semFalha([&] {
        g = MDL_COMPRAS::GERAR_PEDIDOS(ord::CONEXAO_BANCO(), estado_.Index_IDs_Req_Ped, G::ID_EMPRESA_LOGADA,
                                       G::CARIMBO());
      })) {
    return false;
  }
  // The lists are refreshed before the messages and even when no order came out, because the
  // requisitions may have been marked all the same.
  Q_EMIT quadro_.requisicoesEmCotacaoPedidas();
  Q_EMIT quadro_.cotacoesEsvaziadas();
  if (g.pedidos.empty()) {
    ord::aviso(QStringLiteral("Nenhum pedido criado. Verifique as Cotações."), ord::Icone::Exclamacao, kErro);
  } else {
    ord::aviso(QStringLiteral("PEDIDOS GERADOS COM SUCESSO."), ord::Icone::Informacao, QStringLiteral("GERANDO."));
  }
  // What was passed over are quotations, not requisitions: the requisitions were marked all the same.
  if (g.puladas > 0) ord::aviso(compras::textoCotacoesPuladas(g.puladas), ord::Icone::Exclamacao, compras::kAtencao);
  return true;
}

void GeracaoCotacao::cmd_Gerar_Ped_Click() {
  if (!ui.cmd_Gerar_Ped->isEnabled()) return;
  if (!ord::semFalha([&] { AGLUTINAR_IDs_REQUISICOES_PEDIDO(); })) return;
  if (estado_.Index_IDs_Req_Ped.empty()) {
    ord::erro(QStringLiteral("Nenhuma requisição Selecionada. Ou não encontrado Cotações aptas a gerar pedido."),
              kErro);
    return;
  }
  // No question is asked here, unlike the removal below: the orders are generated as soon as one
  // requisition qualifies.
  GERAR_PEDIDOS();
}

void GeracaoCotacao::AGLUTINAR_IDs_REQUISICOES_PARA_EXCLUIR() {
  // Every ticked requisition is taken, with or without an approved quotation, and no tick is
  // removed.
  estado_.Index_IDs_Req_Ped = quadro_.requisicoes().marcadasEmCotacao();
}

void GeracaoCotacao::EXCLUIR_COTACOES() {
  MDL_COMPRAS::Resultado r;
  if (!ord::semFalha(
          [&] { r = MDL_COMPRAS::EXCLUIR_COTACOES(ord::CONEXAO_BANCO(), estado_.Index_IDs_Req_Ped, G::CARIMBO()); })) {
    return;
  }
  // Reached only when the removal did not fail; requisitions passed over are reported after the
  // list is asked for again.
  Q_EMIT quadro_.requisicoesEmCotacaoPedidas();
  if (r.puladas > 0) ord::aviso(compras::textoPuladas(r.puladas), ord::Icone::Exclamacao, compras::kAtencao);
}

void GeracaoCotacao::cmd_Excluir_Cotacao_Click() {
  if (!ui.cmd_Excluir_Cotacao->isEnabled()) return;
  AGLUTINAR_IDs_REQUISICOES_PARA_EXCLUIR();
  if (estado_.Index_IDs_Req_Ped.empty()) {
    ord::erro(QStringLiteral("Nenhuma requisição Selecionada."), kErro);
    return;
  }
  if (!ord::pergunta(QStringLiteral("Deseja realmente EXCLUIR essa(s) Cotação(ões)?"), QStringLiteral("EXCLUINDO"))) {
    return;
  }
  EXCLUIR_COTACOES();
}
