// Converting quotes, ordering and receiving at two workstations at once.
#include <QTreeView>

#include <memory>

#include "estacao/estacao.h"
#include "foundation/mdl_globais.h"
#include "platform/banco.h"
#include "platform/erro.h"
#include "platform/recusa.h"
#include "purchasing/form_cotacao.h"
#include "purchasing/mdl_pedidos_compra.h"
#include "purchasing/mdl_recebimento.h"
#include "sales/form_orcamento.h"
#include "sales/form_orcamento_acoes.h"
#include "sales/form_orcamento_cabecalho.h"
#include "sales/mdl_orcamento_operacoes.h"
#include "sales/mdl_pedido_venda.h"
#include "screen_kit/controle_cadastro.h"
#include "screen_kit/modelo_cadastro.h"

namespace {

namespace G = MDL_GLOBAIS;

// The workstation's prompt service with the user's answer to the base-date
// box given only when both copies have reached it: both clerks pressed the
// conversion button and both passed its checks before either converts.
class PromptNoEncontro : public ord::Prompt {
 public:
  PromptNoEncontro(teste::PromptRoteiro& roteiro, estacao::Encontro& encontro) : roteiro_(roteiro), encontro_(encontro) {
    ord::definirPrompt(this);
  }
  ~PromptNoEncontro() override { ord::definirPrompt(&roteiro_); }
  ord::Resposta mensagem(const QString& texto, ord::Botoes botoes, ord::Icone icone, const QString& titulo,
                         ord::Resposta padrao) override {
    return roteiro_.mensagem(texto, botoes, icone, titulo, padrao);
  }
  std::optional<QString> entrada(const QString& texto, const QString& titulo, const QString& padrao) override {
    encontro_.esperar(1);
    return roteiro_.entrada(texto, titulo, padrao);
  }
  std::optional<QString> abrirArquivo(const ord::PedidoArquivo& p) override { return roteiro_.abrirArquivo(p); }
  std::optional<QString> salvarArquivo(const ord::PedidoArquivo& p) override { return roteiro_.salvarArquivo(p); }

 private:
  teste::PromptRoteiro& roteiro_;
  estacao::Encontro& encontro_;
};

QList<qint64> ids(const QString& texto) {
  QList<qint64> r;
  for (const QString& s : texto.split(QLatin1Char(','), Qt::SkipEmptyParts)) r << s.toLongLong();
  return r;
}

// The list of this copy: "<nome><1 or 2>".
QList<qint64> idsDaEstacao(const estacao::Contexto& ctx, const QString& nome) {
  return ids(ctx.texto(nome + QString::number(ctx.numero())));
}

}  // namespace

// The quote screen on the quote "orcamento": selected in the list and the
// conversion button pressed, a question about another order answered No and
// the base date "data_base" typed. Answers "pedido: <id>" when the quote then
// points to an order, and the messages shown.
ORDANIX_CENARIO_ESTACAO(orcamento_convertido) {
  const qint64 orcamento = ctx.id(QStringLiteral("orcamento"));
  estacao::Encontro encontro(ctx);
  auto tela = std::make_unique<Form_Orcamento>();
  tela->definirRelogio([] { return G::DATA_SISTEMA; });
  tela->Form_Load();
  tela->show();
  teste::cliqueNaLinha(tela->findChild<QTreeView*>(QStringLiteral("lstv_Orcamentos")), orcamento);
  if (tela->ID_ORCAMENTO_SELECIONADO() != orcamento) throw ord::Erro(QStringLiteral("orçamento fora da lista"));
  {
    PromptNoEncontro prompt(ctx.prompts(), encontro);
    ctx.prompts().responder(ord::Resposta::Nao);
    ctx.prompts().responderTexto(ctx.texto(QStringLiteral("data_base")));
    estacao::pressionar(tela.get(), "cmd_Exportar_PedVenda");
  }
  tela.reset();
  const qint64 pedido =
      ord::CONEXAO_BANCO()
          .escalar(QStringLiteral("SELECT N_Pedido_Venda FROM ORCAMENTO WHERE ID_ORCAMENTO = ?"), {orcamento})
          .toLongLong();
  ctx.saida(QStringLiteral("pedido: %1").arg(pedido));
}

// Each copy converts its own quotes ("orcamentos1" / "orcamentos2", ids
// joined by commas) one after the other, as the conversion button does with
// the base date "data_base": "pedido: <quote> <order>" for each, a refusal
// as "recusa: <quote> <texto>".
ORDANIX_CENARIO_ESTACAO(orcamentos_convertidos) {
  const QString data = ctx.texto(QStringLiteral("data_base"));
  for (const qint64 orcamento : idsDaEstacao(ctx, QStringLiteral("orcamentos"))) {
    try {
      ord::Banco& b = ord::CONEXAO_BANCO();
      ord::Transacao t(b);
      const auto r =
          MDL_ORCAMENTO::MIGRAR_ORCAMENTO_PARA_PEDIDO_VENDA(b, orcamento, data, G::ID_EMPRESA_LOGADA, G::CARIMBO());
      t.confirmar();
      using S = MDL_ORCAMENTO::ResultadoConversao::Situacao;
      if (r.situacao == S::Convertido) {
        ctx.saida(QStringLiteral("pedido: %1 %2").arg(orcamento).arg(r.idPedidoVenda));
      } else {
        ctx.saida(QStringLiteral("recusa: %1 %2")
                      .arg(orcamento)
                      .arg(r.situacao == S::DataBaseInvalida ? MDL_ORCAMENTO::MSG_DATA_BASE_INVALIDA()
                                                             : MDL_ORCAMENTO::MSG_ITENS_NAO_APROVADOS()));
      }
    } catch (const ord::Erro& e) {
      ctx.saida(QStringLiteral("recusa: %1 %2").arg(orcamento).arg(e.texto()));
    }
  }
}

// Both buyers on the quotation screen, round after round ("rodadas"; the
// requisitions of round r in "requisicoes_<r>"): the round's requisitions
// ticked in the list of those in quotation, both meet, and each presses
// "GERAR PEDIDO(S) DE COMPRA(S)". Answers "rodada: <r> <messages shown,
// joined by " | ">".
ORDANIX_CENARIO_ESTACAO(pedidos_de_compra_gerados) {
  estacao::Encontro encontro(ctx);
  auto tela = std::make_unique<Form_Cotacao>();
  tela->Form_Load();
  tela->show();
  const int rodadas = ctx.inteiro(QStringLiteral("rodadas"));
  for (int r = 1; r <= rodadas; ++r) {
    ord::ModeloCadastro* lista = tela->emCotacao().modelo();
    for (const qint64 id : ids(ctx.texto(QStringLiteral("requisicoes_%1").arg(r)))) {
      const int linha = lista->linhaDe(id);
      if (linha < 0) throw ord::Erro(QStringLiteral("requisição %1 fora da lista").arg(id));
      lista->marcar(linha, true);
    }
    encontro.esperar(r);
    const qsizetype antes = ctx.prompts().textos().size();
    estacao::pressionar(tela.get(), "cmd_Gerar_Ped");
    ctx.saida(QStringLiteral("rodada: %1 ").arg(r) + ctx.prompts().textos().mid(antes).join(QStringLiteral(" | ")));
  }
}

// Each copy cancels back to quotation, round by round, its own order of the
// round's requisition ("pedidos1" / "pedidos2"), both copies meeting before
// each cancellation. Answers "rodada: <r> feita" or the refusal met.
ORDANIX_CENARIO_ESTACAO(pedidos_de_compra_cancelados) {
  estacao::Encontro encontro(ctx);
  const QList<qint64> pedidos = idsDaEstacao(ctx, QStringLiteral("pedidos"));
  const int rodadas = ctx.inteiro(QStringLiteral("rodadas"));
  for (int r = 1; r <= rodadas; ++r) {
    encontro.esperar(r);
    const auto acao = MDL_COMPRAS::CANCELAR_PEDIDO_COMPRA(ord::CONEXAO_BANCO(), pedidos.at(r - 1), G::CARIMBO());
    ctx.saida(QStringLiteral("rodada: %1 ").arg(r) +
              (acao == MDL_COMPRAS::AcaoPedido::Feita ? QStringLiteral("feita")
                                                      : QString::number(static_cast<int>(acao))));
  }
}

// Each copy receives the purchase order "pedido" into its own receipt
// ("nota1" / "nota2", default CFOP "cfop"), the way the clerk takes an
// order line by line: the open lines read ("lidas: <n>"), the clerk's
// choice (copy 1 leaves every third line from the third, copy 2 every third
// from the first, so a third of the lines is wanted by both), the import
// ("importadas: <n>"), each imported item entering the default warehouse
// ("item: <receipt item> <order line> <quantity>").
ORDANIX_CENARIO_ESTACAO(pedido_de_compra_recebido) {
  namespace R = MDL_RECEBIMENTO;
  ord::Banco& b = ord::CONEXAO_BANCO();
  const qint64 nota = ctx.id(QStringLiteral("nota%1").arg(ctx.numero()));
  estacao::Encontro encontro(ctx);
  const auto abertas = R::LINHAS_ABERTAS_PEDIDO(b, ctx.id(QStringLiteral("pedido")));
  ctx.saida(QStringLiteral("lidas: %1").arg(abertas.size()));
  std::vector<qint64> escolhidas;
  for (std::size_t i = 0; i < abertas.size(); ++i) {
    if (static_cast<int>(i % 3) != (ctx.numero() == 1 ? 2 : 0)) escolhidas.push_back(abertas[i].idLinha);
  }
  // Both clerks have answered before either imports.
  encontro.esperar(1);
  {
    ord::Transacao t(b);
    const int n =
        R::IMPORTAR_LINHAS_PEDIDO(b, nota, escolhidas, ctx.id(QStringLiteral("cfop")), G::CARIMBO()).importadas;
    t.confirmar();
    ctx.saida(QStringLiteral("importadas: %1").arg(n));
  }
  for (const ord::Linha& l :
       b.consultar(QStringLiteral("SELECT * FROM NOTA_FISCAL_ENTRADA_ITENS WHERE ID_NOTA_FISCAL_ENTRADA = ? "
                                  "AND EXCLUIDO = 0 ORDER BY ID_NOTA_FISCAL_ENTRADA_ITEM"),
                   {nota})) {
    ctx.saida(QStringLiteral("item: %1 %2 %3")
                  .arg(l.inteiro(QStringLiteral("ID_NOTA_FISCAL_ENTRADA_ITEM")))
                  .arg(l.inteiro(QStringLiteral("ID_PEDIDO_COMPRA_ITEM")))
                  .arg(l.numero(QStringLiteral("QUANTIDADE"))));
  }
}

// Round after round ("pedidos": one order a round), copy 2 deletes the
// round's order as its screen deletes it (its invoiced lines looked at, the
// header and every line marked deleted, one transaction) and copy 1 adds a
// line of "produto" to it as the item frame's CONFIRMAR saves one. In the
// first "em_ordem" rounds copy 1 saves only once copy 2's delete is
// committed; in the others both go at once. Answers "excluido: <order>" (copy
// 2) and "linha: <order> <item>" or "recusa: <order> <texto>" (copy 1).
ORDANIX_CENARIO_ESTACAO(pedido_excluido_e_linha_nova) {
  namespace PV = MDL_PEDIDO_VENDA;
  ord::Banco& b = ord::CONEXAO_BANCO();
  estacao::Encontro encontro(ctx);
  const QList<qint64> pedidos = ids(ctx.texto(QStringLiteral("pedidos")));
  const int emOrdem = ctx.inteiro(QStringLiteral("em_ordem"));
  int ponto = 0;
  for (int r = 0; r < pedidos.size(); ++r) {
    const qint64 pedido = pedidos.at(r);
    encontro.esperar(++ponto);
    const bool depois = r < emOrdem;
    if (ctx.numero() == 2) {
      ord::Transacao t(b);
      if (!PV::LINHAS_FATURADAS(b, pedido).empty()) throw ord::Erro(QStringLiteral("pedido faturado"));
      ord::excluirLinha(b, PV::TABELA_PEDIDO_VENDA(), pedido, G::CARIMBO());
      PV::EXCLUIR_ITENS_PEDIDO_VENDA(b, pedido, G::CARIMBO());
      t.confirmar();
      ctx.saida(QStringLiteral("excluido: %1").arg(pedido));
      if (depois) encontro.esperar(++ponto);
      continue;
    }
    if (depois) encontro.esperar(++ponto);
    try {
      const qint64 item = PV::GRAVAR_ITEM(b,
                                          {.idPedidoVenda = pedido,
                                           .idItem = ctx.id(QStringLiteral("produto")),
                                           .quantidade = 3,
                                           .valorUnitario = 12.5,
                                           .valorSubTotal = 37.5},
                                          G::CARIMBO());
      ctx.saida(QStringLiteral("linha: %1 %2").arg(pedido).arg(item));
    } catch (const ord::Recusa& e) {
      ctx.saida(QStringLiteral("recusa: %1 %2").arg(pedido).arg(e.texto()));
    }
  }
}
