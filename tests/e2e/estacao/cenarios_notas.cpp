// Invoicing and settling at two workstations at once.
#include "estacao/estacao.h"
#include "foundation/mdl_globais.h"
#include "invoicing/mdl_nf_itens.h"
#include "invoicing/mdl_nf_saida.h"
#include "platform/banco.h"
#include "platform/erro.h"
#include "platform/formato.h"

// New invoices of the logged-in company saved back to back, as many as asked
// ("quantas"): each save answers "nota: <id>", a refused one "recusa: <texto>".
ORDANIX_CENARIO_ESTACAO(notas_novas) {
  const MDL_NF_SAIDA::Gravacao nova{.idEmpresa = MDL_GLOBAIS::ID_EMPRESA_LOGADA, .numero = std::nullopt};
  const int quantas = ctx.inteiro(QStringLiteral("quantas"));
  for (int i = 0; i < quantas; ++i) {
    try {
      const qint64 id = MDL_NF_SAIDA::SALVAR_NF(ord::CONEXAO_BANCO(), {}, nova, MDL_GLOBAIS::CARIMBO());
      ctx.saida(QStringLiteral("nota: %1").arg(id));
    } catch (const ord::Erro& e) {
      ctx.saida(QStringLiteral("recusa: ") + e.texto());
    }
  }
}

// Items of one product taken from one warehouse and one sales-order line,
// saved on this workstation's own invoice ("nota1" or "nota2") as the item
// save writes them, each in its own transaction, "quantas" of them, each of
// the quantity "qtde<n>" (a text typed in the quantity box). Each save answers
// "item: <id>", a refused one "recusa: <texto>".
ORDANIX_CENARIO_ESTACAO(itens_da_mesma_linha) {
  namespace NI = MDL_NF_ITENS;
  const QString n = QString::number(ctx.numero());
  const QString quantidade = ctx.texto(QStringLiteral("qtde") + n);
  NI::IdsItem ids;
  ids.ID_ITEM = ctx.id(QStringLiteral("produto"));
  ids.ID_CFOP = ctx.id(QStringLiteral("cfop"));
  ids.ID_CRT = 3;
  ids.ID_ESTOQUE_DEPOSITO = ctx.id(QStringLiteral("deposito"));
  ids.ID_PEDIDO_VENDA = ctx.id(QStringLiteral("pedido"));
  ids.ID_PEDIDO_VENDA_ITEM = ctx.id(QStringLiteral("linha"));
  const NI::Textos textos{{QStringLiteral("txt_Qtde"), quantidade},
                          {QStringLiteral("txt_ValorUnitario"), QStringLiteral("8,00")},
                          {QStringLiteral("txt_ValorTotal"), ctx.texto(QStringLiteral("total") + n)},
                          {QStringLiteral("cbo_Produtos"), QStringLiteral("Parafuso")},
                          {QStringLiteral("chk_compoe_total_NFe"), QStringLiteral("1")}};
  const NI::Efeitos efeitos{.idNota = ctx.id(QStringLiteral("nota") + n),
                            .idDeposito = ids.ID_ESTOQUE_DEPOSITO,
                            .idItem = ids.ID_ITEM,
                            .idPedidoVendaItem = ids.ID_PEDIDO_VENDA_ITEM,
                            .quantidade = *ord::lerNumeroBr(quantidade)};
  const int quantas = ctx.inteiro(QStringLiteral("quantas"));
  ord::Banco& b = ord::CONEXAO_BANCO();
  for (int i = 0; i < quantas; ++i) {
    try {
      ord::Transacao t(b);
      const qint64 id = NI::GRAVAR_ITEM(b, efeitos, 0, NI::valoresItem(textos, ids), nullptr, nullptr,
                                        MDL_GLOBAIS::CARIMBO());
      t.confirmar();
      ctx.saida(QStringLiteral("item: %1").arg(id));
    } catch (const ord::Erro& e) {
      ctx.saida(QStringLiteral("recusa: ") + e.texto());
    }
  }
}
