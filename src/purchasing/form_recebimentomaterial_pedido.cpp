/*
 * Takes lines of a purchase order into the invoice shown. The order number picked in the combo is
 * kept in idPedidoCompra_, where 0 means none; confirming asks whether to take all lines or choose
 * them one by one. The accepted line ids are gathered first and then written in a single
 * transaction, with the header's freight, insurance and default CFOP. Afterwards the frame's
 * signals and the header refresh what the screen shows.
 */
#include "purchasing/form_recebimentomaterial_pedido.h"

#include <QSignalBlocker>

#include "foundation/mdl_globais.h"
#include "lookups/mdl_load.h"
#include "platform/formato.h"
#include "purchasing/mdl_recebimento.h"

namespace R = MDL_RECEBIMENTO;

const QString kErro = QStringLiteral("ERRO");
using recebimento::kCrLf;

ImportacaoPedidoRecebimento::ImportacaoPedidoRecebimento(QuadroRecebimento& quadro,
                                                         const ControlesPedidoRecebimento& controles)
    : ParteRecebimento(quadro), ui(controles) {
  using T = ImportacaoPedidoRecebimento;
  ord::ligarCombo(ui.cbo_PedidoCompra, this, &T::cbo_PedidoCompra_Click, &T::cbo_PedidoCompra_Change);
  connect(ui.cmd_ConfirmaPedidoCompra, &QPushButton::clicked, this, &T::cmd_ConfirmaPedidoCompra_Click);
  connect(&quadro_, &QuadroRecebimento::pedidosPedidos, this, &T::CARREGA_COMBO_PEDIDOS);
  connect(&quadro_, &QuadroRecebimento::pedidoSolto, this, &T::soltarPedido);
}

void ImportacaoPedidoRecebimento::soltarPedido() {
  ui.cbo_PedidoCompra->setEditText(QString());
  idPedidoCompra_ = 0;
}

void ImportacaoPedidoRecebimento::CARREGA_COMBO_PEDIDOS() {
  // Without the block, refilling the combo and clearing its index could signal an empty text, and
  // cbo_PedidoCompra_Change would drop the chosen order. The text is put back so box and id still
  // agree.
  const QSignalBlocker bloqueio(ui.cbo_PedidoCompra);
  const QString texto = ui.cbo_PedidoCompra->currentText();
  ord::semFalha([&] { MDL_LOAD::LOAD_COMBO_PEDIDOS_COMPRA_RECEBIDOS(*ui.cbo_PedidoCompra); }, kErro);
  ui.cbo_PedidoCompra->setCurrentIndex(-1);
  ui.cbo_PedidoCompra->setEditText(texto);
}

void ImportacaoPedidoRecebimento::cbo_PedidoCompra_Click(int indice) {
  // The item's text is the order number itself; text that is not a whole number converts to 0,
  // which counts as no order.
  idPedidoCompra_ = ui.cbo_PedidoCompra->itemText(indice).toLongLong();
}

void ImportacaoPedidoRecebimento::cmd_ConfirmaPedidoCompra_Click() {
  if (idPedidoCompra_ == 0) return;
  if (quadro_.documento() == 0) {
    ord::erro(QStringLiteral("Nota Fiscal de entrada Não Encontrada, Salve o Cabeçalho."), QStringLiteral("ERRO."));
    quadro_.cabecalho().focarSalvar();
    return;
  }
  const ord::Resposta r = ord::prompt().mensagem(
      QStringLiteral("Pedido de Compra: ") + QString::number(idPedidoCompra_) +
          QStringLiteral(" Deseja realmente Impotar Todos Itens desse Pedido?") + kCrLf + kCrLf +
          QStringLiteral(" Sim - Implica em importar Todos os itens.") + kCrLf +
          QStringLiteral(" Não - Implica em Selecionar quais itens deseja importar."),
      ord::Botoes::SimNaoCancelar, ord::Icone::Pergunta, QStringLiteral("IMPORTANDO"), ord::Resposta::Cancelar);
  // Cancel or any other answer drops the chosen order and leaves the invoice untouched.
  if (r != ord::Resposta::Sim && r != ord::Resposta::Nao) {
    soltarPedido();
    return;
  }
  IMPORTAR_ITENS_DO_PEDIDO_DE_COMPRA(idPedidoCompra_, r == ord::Resposta::Sim);
  // These refreshes run even when the import stopped early, since it returns no result.
  Q_EMIT quadro_.itensPedidos();
  quadro_.cabecalho().CARREGA_NOTA_FISCAL_ENTRADA_EDITANDO();
  CARREGA_COMBO_PEDIDOS();
  Q_EMIT quadro_.titulosAConferir();
}

void ImportacaoPedidoRecebimento::IMPORTAR_ITENS_DO_PEDIDO_DE_COMPRA(qint64 idPedidoCompra, bool todos) {
  ord::Banco& b = ord::CONEXAO_BANCO();
  // Read before the questions, so a refused freight or insurance stops the import before the clerk
  // has answered anything.
  const auto freteSeguro = quadro_.cabecalho().freteESeguro();
  if (!freteSeguro) return;
  std::vector<qint64> escolhidas;
  R::ResultadoImportacao feito;
  try {
    // The questions come before the write: nothing is held while the clerk answers.
    for (const R::LinhaPedido& l : R::LINHAS_ABERTAS_PEDIDO(b, idPedidoCompra)) {
      if (!todos && !ord::pergunta(QStringLiteral("Confirma Recebimento do Item: (") + QString::number(l.idItem) +
                                       QStringLiteral(") - ") + l.descricao + kCrLf + QStringLiteral("Valor: ") +
                                       QStringLiteral("R$ ") + ord::formatarMoeda(l.subtotal),
                                   QStringLiteral("RECEBIMENTO"))) {
        continue;
      }
      escolhidas.push_back(l.idLinha);
    }
    if (escolhidas.empty()) return;
    ord::Transacao t(b);
    feito = R::IMPORTAR_LINHAS_PEDIDO(b, quadro_.documento(), escolhidas, quadro_.cabecalho().cfopPadrao(),
                                      MDL_GLOBAIS::CARIMBO(), freteSeguro->first, freteSeguro->second);
    t.confirmar();
  } catch (const ord::Erro& e) {  // rolled back: no line is taken and no item written
    ord::erro(e.texto(), QStringLiteral("ERRO."));
    return;
  }
  // Lines read open, then taken by another receipt before this one wrote them.
  if (const auto passadas = R::LINHAS_NAO_IMPORTADAS(feito)) {
    ord::aviso(*passadas, ord::Icone::Exclamacao, QStringLiteral("IMPORTANDO"));
  }
  // Asked after the commit, so the check sees the stored items.
  if (feito.semDeposito > 0) Q_EMIT quadro_.depositosAConferir();
}
