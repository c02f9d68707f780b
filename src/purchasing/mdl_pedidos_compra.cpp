#include "purchasing/mdl_pedidos_compra.h"

#include <QStringList>

#include <algorithm>
#include <map>

#include "platform/documento_vivo.h"
#include "platform/dominio_numero.h"
#include "platform/formato.h"
#include "platform/recusa.h"
#include "platform/referencia.h"
#include "purchasing/mdl_compras.h"

namespace MDL_COMPRAS {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The quotation's columns a line copies, under the same names.
const char* const kColunasCopiadas[] = {"ID_ITEM",     "ID_ENTIDADE", "Contato",     "Telefone",       "Email",
                                        "ID_MOEDA",    "Data_Cambio", "Valor_Cambial", "ID_FORMA_PG0TO", "ID_CCusto",
                                        "Quantidade",  "Valor_Unitario", "IPI",       "ICMS",           "Valor_Frete",
                                        "Prazo_Entrega", "OBS",       "ID_RASTREIO"};

QString marcadores(std::size_t n) {
  QStringList m;
  for (std::size_t i = 0; i < n; ++i) m << QStringLiteral("?");
  return m.join(QLatin1Char(','));
}

// One order of the run: its key and the notes gathered for it.
struct PedidoNovo {
  qint64 id = 0;
  QString obs{};
  int linhas = 0;
};

// The steps of a generation, inside its transaction.

qint64 CRIAR_NOVO_PEDIDO(ord::Banco& b, qint64 idEmpresa, qint64 fornecedor, const ord::Carimbo& c) {
  return ord::inserirLinha(b, TABELA_PEDIDO(),
                           {{QStringLiteral("ID_EMPRESA"), idEmpresa}, {QStringLiteral("ID_ENTIDADE"), fornecedor}}, c);
}

// The claim re-reads the flag in the database: a quotation another
// workstation ordered since it was read is passed over (false), never ordered twice.
bool MARCAR_PEDIDO_GERADO(ord::Banco& b, qint64 idCotacao, qint64 idPedido, const ord::Carimbo& c) {
  static const QString marcar = QStringLiteral(
      "UPDATE COMPRAS_COTACAO SET DATA_ULT_ALT = ?, HORA_ULT_ALT = ?, USUARIO_ULT_ALT = ?, Pedido_Gerado = 1, "
      "ID_PEDIDO_COMPRA = ? WHERE ID_COTACAO = ? AND Pedido_Gerado = 0");
  return b.executar(marcar, {c.data, c.hora, c.usuario, idPedido, idCotacao}) > 0;
}

void COPIAR_ITENS_COTACAO_PEDIDO(ord::Banco& b, const ord::Linha& q, qint64 idEmpresa, PedidoNovo& p,
                                 const ord::Tabela& linhaSemSorteio, const ord::Carimbo& c) {
  ord::Valores v{{QStringLiteral("ID_EMPRESA"), idEmpresa},
                 {QStringLiteral("ID_COTACAO"), q.inteiro(QStringLiteral("ID_COTACAO"))},
                 {QStringLiteral("ID_REQUISICAO"), q.valor(QStringLiteral("ID_REQUISICAO"))}};
  for (const char* coluna : kColunasCopiadas) {
    const QString nome = QString::fromLatin1(coluna);
    v.emplace_back(nome, q.valor(nome));
  }
  // The line's value is quantity x unit price to the cent, whatever the quotation row holds.
  v.emplace_back(QStringLiteral("SubTotal"), SUBTOTAL_LINHA(q.numero(QStringLiteral("Quantidade")),
                                                            q.numero(QStringLiteral("Valor_Unitario"))));
  // The order was made by this transaction and no other workstation sees
  // it yet: its lines are numbered here, 1, 2, 3, without drawing each
  // number again (the unique index over live lines still holds).
  v.emplace_back(QStringLiteral("NUM_ITEM"), ++p.linhas);
  ord::inserirLinha(b, linhaSemSorteio, std::move(v), c, p.id);
}

// Gathered here, written once with the order's totals.
void ADICIONAR_NA_OBERSVACAO_PED_COMPRA_CAMPO_REFERENCIA_SE_EXISTIR(const ord::Linha& q, PedidoNovo& p) {
  const QString referencia = q.texto(QStringLiteral("REF_REQ"));
  if (referencia.isEmpty()) return;
  if (!p.obs.isEmpty()) p.obs += kCrLf;
  p.obs += q.texto(QStringLiteral("DESCRICAO_REQ")) + QStringLiteral(" - ") + referencia;
}

void MARCAR_REQUISICAO_COM_PEDIDO_GERADO(ord::Banco& b, const std::vector<qint64>& requisicoes,
                                         const ord::Carimbo& c) {
  std::vector<ord::Params> lote;
  for (const qint64 id : requisicoes) lote.push_back({c.data, c.hora, c.usuario, id});
  b.executarLote(QStringLiteral("UPDATE COMPRAS_REQUISICAO SET DATA_ULT_ALT = ?, HORA_ULT_ALT = ?, "
                                "USUARIO_ULT_ALT = ?, Pedido_Gerado = 1 WHERE ID_REQUISICAO = ?"),
                 lote);
}

}  // namespace

// A deleted order takes no write and no line; a deleted line is not written again.
const ord::Tabela& TABELA_PEDIDO() {
  static const ord::Tabela t{.nome = QStringLiteral("COMPRAS_PEDIDO"),
                             .chave = QStringLiteral("ID_PEDIDO_COMPRA"),
                             .estados = {{QStringLiteral("EXCLUIDO"), MSG_PEDIDO_EXCLUIDO}}};
  return t;
}

namespace {

// A purchase order line's numbers: none below zero, the quantity at the stock's decimals.
const ord::DominiosDaTabela kDominiosComprasPedidoItens(
    QStringLiteral("COMPRAS_PEDIDO_ITENS"),
    {ord::dominioQuantidade(QStringLiteral("Quantidade"), QStringLiteral("Qtde"), ord::Sinal::NaoNegativo),
     ord::dominioPreco(QStringLiteral("Valor_Unitario"), QStringLiteral("Valor Unitário")),
     ord::dominioValor(QStringLiteral("Valor_Frete"), QStringLiteral("Valor Frete")),
     ord::dominioPreco(QStringLiteral("SubTotal"), QStringLiteral("SubTotal")),
     ord::dominioPreco(QStringLiteral("Valor_Cambial"), QStringLiteral("Valor Cambial")),
     // The rates in percent, refused where they are typed: the order's
     // totals made from them are never the first to say no.
     ord::dominioAliquota(QStringLiteral("IPI"), QStringLiteral("% IPI")),
     ord::dominioAliquota(QStringLiteral("ICMS"), QStringLiteral("% ICMS"))},
    [] {
      auto livres = ord::marcas({"Recebido", "EXCLUIDO"});
      livres.push_back({QStringLiteral("NUM_ITEM"),
                        QStringLiteral("o número da linha no pedido, dado pelo gravador a cada linha nova")});
      return livres;
    }());
const ord::ReferenciasDaTabela kReferenciasComprasPedidoItens(
    QStringLiteral("COMPRAS_PEDIDO_ITENS"),
    {{QStringLiteral("ID_PEDIDO_COMPRA"), QStringLiteral("COMPRAS_PEDIDO")},
     {QStringLiteral("ID_EMPRESA"), QStringLiteral("EMPRESAS")},
     {QStringLiteral("ID_COTACAO"), QStringLiteral("COMPRAS_COTACAO")},
     {QStringLiteral("ID_REQUISICAO"), QStringLiteral("COMPRAS_REQUISICAO")},
     {QStringLiteral("ID_ITEM"), QStringLiteral("ITEM")},
     {QStringLiteral("ID_ENTIDADE"), QStringLiteral("ENTIDADE")},
     {QStringLiteral("ID_MOEDA"), QStringLiteral("MOEDAS")},
     {QStringLiteral("ID_FORMA_PG0TO"), QStringLiteral("FORMA_PGTO")},
     {QStringLiteral("ID_CCusto"), QStringLiteral("CCUSTO")},
     {QStringLiteral("ID_RASTREIO"), QStringLiteral("RASTREIO")}});
// The order's totals: the sums of its live lines, in cents, none below zero
// (no line is); a line whose save would take one past what an amount holds
// is refused with them.
const ord::DominiosDaTabela kDominiosComprasPedido(
    QStringLiteral("COMPRAS_PEDIDO"),
    {ord::dominioValor(QStringLiteral("Total_Produtos"), QStringLiteral("Valor Produtos")),
     ord::dominioValor(QStringLiteral("Total_ICMS"), QStringLiteral("Valor ICMS")),
     ord::dominioValor(QStringLiteral("Total_IPI"), QStringLiteral("Valor IPI")),
     ord::dominioValor(QStringLiteral("Total_Frete"), QStringLiteral("Valor Frete")),
     ord::dominioValor(QStringLiteral("Total_Pedido"), QStringLiteral("Valor Total do Pedido"))},
    ord::marcas({"Impresso", "EXCLUIDO"}));
const ord::ReferenciasDaTabela kReferenciasComprasPedido(
    QStringLiteral("COMPRAS_PEDIDO"),
    {{QStringLiteral("ID_EMPRESA"), QStringLiteral("EMPRESAS")}, {QStringLiteral("ID_ENTIDADE"), QStringLiteral("ENTIDADE")}});

}  // namespace

const ord::Tabela& TABELA_PEDIDO_ITENS() {
  static const ord::Tabela t{.nome = QStringLiteral("COMPRAS_PEDIDO_ITENS"),
                             .chave = QStringLiteral("ID_PEDIDO_COMPRA_ITEM"),
                             .pai = QStringLiteral("ID_PEDIDO_COMPRA"),
                             .numero = QStringLiteral("NUM_ITEM"),
                             .condicaoNumero = QStringLiteral("EXCLUIDO = 0"),
                             .estados = {{QStringLiteral("EXCLUIDO"), MSG_LINHA_EXCLUIDA}},
                             .documentos = {{QStringLiteral("ID_PEDIDO_COMPRA"), ord::vivoDe(TABELA_PEDIDO())}}};
  return t;
}

namespace {

// An order, or one of its lines, pointed to is gone once deleted; it is
// locked as its own line writers lock it.
const ord::AlvoDeReferencia kAlvoPedido(ord::vivoDe(TABELA_PEDIDO()), {}, true);
const ord::AlvoDeReferencia kAlvoPedidoItem(ord::vivoDe(TABELA_PEDIDO_ITENS()), {}, true);

}  // namespace

Geracao GERAR_PEDIDOS(ord::Banco& b, const std::vector<qint64>& requisicoes, qint64 idEmpresa,
                      const ord::Carimbo& c) {
  Geracao g;
  if (requisicoes.empty()) return g;
  ord::Params ids;
  for (const qint64 id : requisicoes) ids.push_back(id);

  ord::Transacao t(b);
  // Each requisition read again and locked, in the order of their keys (two
  // generations over the same ones take them one after the other): one
  // deleted or ordered at another workstation since the list was read
  // refuses the generation, nothing written, so no requisition gets a second
  // live order.
  std::vector<qint64> emOrdem = requisicoes;
  std::sort(emOrdem.begin(), emOrdem.end());
  for (const qint64 id : emOrdem) ord::exigirVivo(b, ord::vivoDe(TABELA_REQUISICAO()), id);
  // Ordered by supplier and then key, so the orders and their line numbers
  // come out the same on every engine and every run.
  const auto cotacoes = b.consultar(
      QStringLiteral("SELECT C.*, R.Referencia_Cliente AS REF_REQ, I.DESCRI_EXT_ITEM AS DESCRICAO_REQ "
                     "FROM COMPRAS_COTACAO C "
                     "LEFT JOIN COMPRAS_REQUISICAO R ON R.ID_REQUISICAO = C.ID_REQUISICAO "
                     "LEFT JOIN ITEM I ON I.ID_ITEM = R.ID_ITEM "
                     "WHERE C.ID_REQUISICAO IN (%1) AND C.Gerar_Pedido = 1 AND C.Pedido_Gerado = 0 "
                     "AND C.EXCLUIDO = 0 ORDER BY C.ID_ENTIDADE, C.ID_COTACAO")
          .arg(marcadores(ids.size())),
      ids);

  ord::Tabela linhaSemSorteio = TABELA_PEDIDO_ITENS();
  linhaSemSorteio.numero.clear();
  std::vector<PedidoNovo> pedidos;
  qint64 fornecedor = -1;
  for (const auto& q : cotacoes) {
    if (pedidos.empty() || q.inteiro(QStringLiteral("ID_ENTIDADE")) != fornecedor) {
      fornecedor = q.inteiro(QStringLiteral("ID_ENTIDADE"));
      pedidos.push_back({.id = CRIAR_NOVO_PEDIDO(b, idEmpresa, fornecedor, c)});
    }
    PedidoNovo& p = pedidos.back();
    if (!MARCAR_PEDIDO_GERADO(b, q.inteiro(QStringLiteral("ID_COTACAO")), p.id, c)) {
      ++g.puladas;
      continue;
    }
    COPIAR_ITENS_COTACAO_PEDIDO(b, q, idEmpresa, p, linhaSemSorteio, c);
    ++g.linhas;
    ADICIONAR_NA_OBERSVACAO_PED_COMPRA_CAMPO_REFERENCIA_SE_EXISTIR(q, p);
  }

  for (const PedidoNovo& p : pedidos) {
    // Every quotation of this supplier was ordered elsewhere meanwhile: no empty order stays.
    if (p.linhas == 0) {
      b.executar(QStringLiteral("DELETE FROM COMPRAS_PEDIDO WHERE ID_PEDIDO_COMPRA = ?"), {p.id});
      continue;
    }
    if (!p.obs.isEmpty()) {
      b.executar(QStringLiteral("UPDATE COMPRAS_PEDIDO SET OBS = ? WHERE ID_PEDIDO_COMPRA = ?"), {p.obs, p.id});
    }
    CALCULA_VALOR_PEDIDO_COMPRA(b, p.id);
    g.pedidos.push_back(p.id);
  }

  MARCAR_REQUISICAO_COM_PEDIDO_GERADO(b, requisicoes, c);
  t.confirmar();
  return g;
}

double SUBTOTAL_LINHA(double quantidade, double unitario) { return ord::arredondar(quantidade * unitario, 2); }

TotaisPedido CALCULA_VALOR_PEDIDO_COMPRA(ord::Banco& b, qint64 idPedido) {
  TotaisPedido s;
  if (idPedido == 0) return s;
  ord::Transacao t(b);
  b.percorrer(QStringLiteral("SELECT SubTotal, IPI, ICMS, Valor_Frete FROM COMPRAS_PEDIDO_ITENS "
                             "WHERE ID_PEDIDO_COMPRA = ? AND EXCLUIDO = 0"),
              {idPedido}, [&](const ord::Linha& l) {
                // Every amount to the cent before it is summed: the totals are the sums of what the lines show.
                const double sub = ord::arredondar(l.numero(QStringLiteral("SubTotal")), 2);
                s.produtos += sub;
                s.ipi += ord::arredondar(sub * l.numero(QStringLiteral("IPI")) / 100.0, 2);
                s.icms += ord::arredondar(sub * l.numero(QStringLiteral("ICMS")) / 100.0, 2);
                s.frete += ord::arredondar(l.numero(QStringLiteral("Valor_Frete")), 2);
                return true;
              });
  s.produtos = ord::arredondar(s.produtos, 2);
  s.ipi = ord::arredondar(s.ipi, 2);
  s.icms = ord::arredondar(s.icms, 2);
  s.frete = ord::arredondar(s.frete, 2);
  s.pedido = ord::arredondar(s.frete + s.produtos + s.ipi, 2);
  // The writer's check on the sums, as on the line: a total no amount holds refuses the save.
  ord::verificarDominios(kDominiosComprasPedido.tabela(), {{QStringLiteral("Total_Produtos"), s.produtos},
                                                           {QStringLiteral("Total_Pedido"), s.pedido},
                                                           {QStringLiteral("Total_ICMS"), s.icms},
                                                           {QStringLiteral("Total_IPI"), s.ipi},
                                                           {QStringLiteral("Total_Frete"), s.frete}});
  b.executar(QStringLiteral("UPDATE COMPRAS_PEDIDO SET Total_Produtos = ?, Total_Pedido = ?, Total_ICMS = ?, "
                            "Total_IPI = ?, Total_Frete = ? WHERE ID_PEDIDO_COMPRA = ?"),
             {s.produtos, s.pedido, s.icms, s.ipi, s.frete, idPedido});
  t.confirmar();
  return s;
}

const ord::ColunasLinha<Pedido>& COLUNAS_PEDIDO() {
  static const ord::ColunasLinha<Pedido> c{{&Pedido::idFornecedor, QStringLiteral("ID_ENTIDADE")},
                                           {&Pedido::obs, QStringLiteral("OBS"), ord::textoOuNulo}};
  return c;
}

qint64 SALVAR_PEDIDO_COMPRA(ord::Banco& b, const Pedido& p, const ord::Carimbo& c) {
  ord::Valores v = COLUNAS_PEDIDO().valores(p);
  if (p.idPedido > 0) {
    ord::atualizarLinha(b, TABELA_PEDIDO(), p.idPedido, std::move(v), c);
    return p.idPedido;
  }
  v.emplace_back(QStringLiteral("ID_EMPRESA"), p.idEmpresa);
  return ord::inserirLinha(b, TABELA_PEDIDO(), std::move(v), c);
}

const ord::ColunasLinha<ItemPedido>& COLUNAS_ITEM_PEDIDO() {
  static const ord::ColunasLinha<ItemPedido> c{
      {&ItemPedido::idItem, QStringLiteral("ID_ITEM")},
      {&ItemPedido::idFornecedor, QStringLiteral("ID_ENTIDADE")},
      {&ItemPedido::idFormaPgto, QStringLiteral("ID_FORMA_PG0TO")},
      {&ItemPedido::idCCusto, QStringLiteral("ID_CCusto")},
      {&ItemPedido::quantidade, QStringLiteral("Quantidade")},
      {&ItemPedido::valorUnitario, QStringLiteral("Valor_Unitario")},
      {&ItemPedido::ipi, QStringLiteral("IPI")},
      {&ItemPedido::icms, QStringLiteral("ICMS")},
      {&ItemPedido::frete, QStringLiteral("Valor_Frete"), ord::aoCentavo},
      {&ItemPedido::prazoEntrega, QStringLiteral("Prazo_Entrega")},
      {&ItemPedido::obs, QStringLiteral("OBS"), ord::textoOuNulo},
      {&ItemPedido::idMoeda, QStringLiteral("ID_MOEDA")},
      {&ItemPedido::idRastreio, QStringLiteral("ID_RASTREIO")}};
  return c;
}

ord::Valores VALORES_ITEM_PEDIDO(const ItemPedido& i) {
  ord::Valores v = COLUNAS_ITEM_PEDIDO().valores(i);
  v.emplace_back(QStringLiteral("SubTotal"), SUBTOTAL_LINHA(i.quantidade, i.valorUnitario));
  if (i.idLinha == 0) {
    v.emplace_back(QStringLiteral("ID_EMPRESA"), i.idEmpresa);
    v.emplace_back(QStringLiteral("ID_COTACAO"), 0);
    v.emplace_back(QStringLiteral("ID_REQUISICAO"), 0);
  }
  return v;
}

qint64 SALVAR_PEDIDO_COMPRA_ITEM(ord::Banco& b, const ItemPedido& i, const ord::Carimbo& c) {
  std::optional<ord::Transacao> t;
  if (b.profundidadeTransacao() == 0) t.emplace(b);
  TRAVA_PEDIDO_COMPRA_VIVO(b, i.idPedido);
  if (i.idLinha > 0) TRAVA_LINHA_VIVA(b, i.idLinha);
  const qint64 id = ord::gravarLinha(b, TABELA_PEDIDO_ITENS(), i.idLinha, VALORES_ITEM_PEDIDO(i), c, i.idPedido);
  CALCULA_VALOR_PEDIDO_COMPRA(b, i.idPedido);
  if (t) t->confirmar();
  return id;
}

void TRAVA_PEDIDO_COMPRA(ord::Banco& b, qint64 idPedido) {
  if (b.motor() != ord::Motor::PostgreSQL) return;
  b.consultar(QStringLiteral("SELECT ID_PEDIDO_COMPRA FROM COMPRAS_PEDIDO WHERE ID_PEDIDO_COMPRA = ? FOR UPDATE"),
              {idPedido});
}

std::optional<bool> VERIFICAR_SE_JA_FOI_IMPRESSO(ord::Banco& b, qint64 idPedido) {
  const auto l = b.primeira(
      QStringLiteral("SELECT Impresso FROM COMPRAS_PEDIDO WHERE ID_PEDIDO_COMPRA = ? AND EXCLUIDO = 0"), {idPedido});
  if (!l) return std::nullopt;
  return l->inteiro(QStringLiteral("Impresso")) != 0;
}

bool MARCAR_COMO_IMPRESSO(ord::Banco& b, qint64 idPedido, const ord::Carimbo& c) {
  return b.executar(QStringLiteral("UPDATE COMPRAS_PEDIDO SET DATA_ULT_ALT = ?, HORA_ULT_ALT = ?, USUARIO_ULT_ALT = ?, "
                                   "Impresso = 1, Data_Impressao = ? WHERE ID_PEDIDO_COMPRA = ? AND EXCLUIDO = 0"),
                    {c.data, c.hora, c.usuario, c.data, idPedido}) > 0;
}

bool RETORNAR_COTACAO(ord::Banco& b, qint64 idCotacao, qint64 idPedido, const ord::Carimbo& c) {
  return b.executar(QStringLiteral("UPDATE COMPRAS_COTACAO SET DATA_ULT_ALT = ?, HORA_ULT_ALT = ?, USUARIO_ULT_ALT = ?, "
                                   "Pedido_Gerado = 0, ID_PEDIDO_COMPRA = 0 WHERE ID_COTACAO = ? AND ID_PEDIDO_COMPRA = ?"),
                    {c.data, c.hora, c.usuario, idCotacao, idPedido}) > 0;
}

bool RETORNAR_REQUISICAO(ord::Banco& b, qint64 idRequisicao, qint64 idLinha, const ord::Carimbo& c) {
  // Locked before the other orders' lines are counted: two workstations
  // returning the two orders of one requisition decide one after the other,
  // the second seeing the first's deletion.
  if (b.motor() == ord::Motor::PostgreSQL) {
    b.consultar(QStringLiteral("SELECT ID_REQUISICAO FROM COMPRAS_REQUISICAO WHERE ID_REQUISICAO = ? FOR UPDATE"),
                {idRequisicao});
  }
  return b.executar(QStringLiteral("UPDATE COMPRAS_REQUISICAO SET DATA_ULT_ALT = ?, HORA_ULT_ALT = ?, "
                                   "USUARIO_ULT_ALT = ?, Pedido_Gerado = 0 WHERE ID_REQUISICAO = ? AND NOT EXISTS "
                                   "(SELECT 1 FROM COMPRAS_PEDIDO_ITENS I JOIN COMPRAS_PEDIDO P "
                                   "ON P.ID_PEDIDO_COMPRA = I.ID_PEDIDO_COMPRA WHERE I.ID_REQUISICAO = ? "
                                   "AND I.ID_PEDIDO_COMPRA_ITEM <> ? AND I.EXCLUIDO = 0 AND P.EXCLUIDO = 0)"),
                    {c.data, c.hora, c.usuario, idRequisicao, idRequisicao, idLinha}) > 0;
}

namespace {

// The live order, locked; false when it is gone or deleted.
bool travarPedidoVivo(ord::Banco& b, qint64 idPedido) {
  TRAVA_PEDIDO_COMPRA(b, idPedido);
  return b.primeira(QStringLiteral("SELECT ID_PEDIDO_COMPRA FROM COMPRAS_PEDIDO WHERE ID_PEDIDO_COMPRA = ? AND EXCLUIDO = 0"),
                    {idPedido})
      .has_value();
}

// A line's quotation and requisition back to quotation (a typed line has
// none), then the line deleted.
void excluirLinha(ord::Banco& b, qint64 idPedido, const ord::Linha& l, const ord::Carimbo& c) {
  const qint64 cotacao = l.inteiro(QStringLiteral("ID_COTACAO"));
  if (cotacao > 0 && RETORNAR_COTACAO(b, cotacao, idPedido, c)) {
    RETORNAR_REQUISICAO(b, l.inteiro(QStringLiteral("ID_REQUISICAO")), l.inteiro(QStringLiteral("ID_PEDIDO_COMPRA_ITEM")),
                        c);
  }
  ord::excluirLinha(b, TABELA_PEDIDO_ITENS(), l.inteiro(QStringLiteral("ID_PEDIDO_COMPRA_ITEM")), c);
}

const QString kLinhasVivas = QStringLiteral(
    "SELECT ID_PEDIDO_COMPRA_ITEM, ID_COTACAO, ID_REQUISICAO, Recebido FROM COMPRAS_PEDIDO_ITENS "
    "WHERE ID_PEDIDO_COMPRA = ? AND EXCLUIDO = 0 ORDER BY NUM_ITEM, ID_PEDIDO_COMPRA_ITEM");

}  // namespace

void TRAVA_PEDIDO_COMPRA_VIVO(ord::Banco& b, qint64 idPedido) { ord::exigirVivo(b, ord::vivoDe(TABELA_PEDIDO()), idPedido); }

void TRAVA_LINHA_VIVA(ord::Banco& b, qint64 idLinha) { ord::exigirLinhaViva(b, TABELA_PEDIDO_ITENS(), idLinha); }

AcaoPedido EXCLUIR_PEDIDO_ITEM(ord::Banco& b, qint64 idPedido, qint64 idLinha, const ord::Carimbo& c) {
  ord::Transacao t(b);
  if (!travarPedidoVivo(b, idPedido)) return AcaoPedido::NaoEncontrada;
  const auto l = b.primeira(QStringLiteral("SELECT ID_PEDIDO_COMPRA_ITEM, ID_PEDIDO_COMPRA, ID_COTACAO, ID_REQUISICAO, "
                                           "Recebido, EXCLUIDO FROM COMPRAS_PEDIDO_ITENS WHERE ID_PEDIDO_COMPRA_ITEM = ?"),
                            {idLinha});
  // Deleted before: returning its quotation again would clear the marks of a later order.
  if (!l || l->inteiro(QStringLiteral("EXCLUIDO")) != 0) return AcaoPedido::NaoEncontrada;
  if (l->inteiro(QStringLiteral("ID_PEDIDO_COMPRA")) != idPedido) return AcaoPedido::OutroPedido;
  if (l->inteiro(QStringLiteral("Recebido")) != 0) return AcaoPedido::Recebida;
  excluirLinha(b, idPedido, *l, c);
  CALCULA_VALOR_PEDIDO_COMPRA(b, idPedido);
  t.confirmar();
  return AcaoPedido::Feita;
}

AcaoPedido CANCELAR_PEDIDO_COMPRA(ord::Banco& b, qint64 idPedido, const ord::Carimbo& c) {
  ord::Transacao t(b);
  if (!travarPedidoVivo(b, idPedido)) return AcaoPedido::NaoEncontrada;
  const auto linhas = b.consultar(kLinhasVivas, {idPedido});
  for (const auto& l : linhas) {
    if (l.inteiro(QStringLiteral("Recebido")) != 0) return AcaoPedido::Recebida;
  }
  // The lines while their order still lives, then the order.
  for (const auto& l : linhas) excluirLinha(b, idPedido, l, c);
  ord::excluirLinha(b, TABELA_PEDIDO(), idPedido, c);
  t.confirmar();
  return AcaoPedido::Feita;
}

AcaoPedido EXCLUIR_PEDIDO_COMPRA(ord::Banco& b, qint64 idPedido, const ord::Carimbo& c) {
  ord::Transacao t(b);
  if (!travarPedidoVivo(b, idPedido)) return AcaoPedido::NaoEncontrada;
  ord::excluirLinha(b, TABELA_PEDIDO(), idPedido, c);
  EXCLUIR_TODOS_ITENS_PEDIDO_COMPRA(b, idPedido, c);
  t.confirmar();
  return AcaoPedido::Feita;
}

void EXCLUIR_TODOS_ITENS_PEDIDO_COMPRA(ord::Banco& b, qint64 idPedido, const ord::Carimbo& c) {
  b.executar(QStringLiteral("UPDATE COMPRAS_PEDIDO_ITENS SET DATA_ULT_ALT = ?, HORA_ULT_ALT = ?, USUARIO_ULT_ALT = ?, "
                            "EXCLUIDO = 1 WHERE ID_PEDIDO_COMPRA = ? AND EXCLUIDO = 0"),
             {c.data, c.hora, c.usuario, idPedido});
}

}  // namespace MDL_COMPRAS

namespace MDL_COMPRAS {

qint64 RETORNA_PROXIMO_ITEM_PEDIDO_COMPRA(ord::Banco& b, qint64 idPedido) {
  if (idPedido == 0) return 0;
  return ord::proximoNumero(b, ord::numeracaoDe(MDL_COMPRAS::TABELA_PEDIDO_ITENS()), idPedido);
}

}  // namespace MDL_COMPRAS
