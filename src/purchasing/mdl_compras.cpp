#include "purchasing/mdl_compras.h"

#include <cmath>

#include "platform/dominio_numero.h"
#include "platform/formato.h"
#include "platform/gravacao.h"
#include "platform/recusa.h"
#include "platform/referencia.h"

namespace MDL_COMPRAS {

namespace {

// The state an action starts from, re-read by the update itself: pending,
// live and not ordered (a requisition re-saved after its order waits again,
// yet is not quoted again).
const QString kPendenteViva = QStringLiteral("APROVADA = 0 AND REPROVADA = 0 AND EXCLUIDO = 0 AND Pedido_Gerado = 0");

// Each key's row written by one conditional update, inside one transaction:
// all written or, when the database fails, none.
Resultado atualizarCada(ord::Banco& b, const std::vector<qint64>& ids, const QString& atribuicoes,
                        const QString& condicao, const ord::Carimbo& c) {
  const QString sql =
      QStringLiteral("UPDATE COMPRAS_REQUISICAO SET DATA_ULT_ALT = ?, HORA_ULT_ALT = ?, USUARIO_ULT_ALT = ?, %1 "
                     "WHERE ID_REQUISICAO = ? AND %2")
          .arg(atribuicoes, condicao);
  Resultado r;
  ord::Transacao t(b);
  for (const qint64 id : ids) {
    if (b.executar(sql, {c.data, c.hora, c.usuario, id}) > 0) ++r.gravadas;
    else ++r.puladas;
  }
  t.confirmar();
  return r;
}

}  // namespace

const ord::Tabela& TABELA_REQUISICAO() {
  static const ord::Tabela t{.nome = QStringLiteral("COMPRAS_REQUISICAO"),
                             .chave = QStringLiteral("ID_REQUISICAO"),
                             .estados = {{QStringLiteral("EXCLUIDO"), MSG_REQUISICAO_EXCLUIDA},
                                         {QStringLiteral("Pedido_Gerado"), MSG_REQUISICAO_COM_PEDIDO}}};
  return t;
}

const ord::Tabela& TABELA_COTACAO() {
  static const ord::Tabela t{.nome = QStringLiteral("COMPRAS_COTACAO"),
                             .chave = QStringLiteral("ID_COTACAO"),
                             .exclusao = ord::Exclusao::Nenhuma,
                             .pai = QStringLiteral("ID_REQUISICAO"),
                             .estados = {{QStringLiteral("EXCLUIDO"), MSG_COTACAO_EXCLUIDA},
                                         {QStringLiteral("Pedido_Gerado"), MSG_COTACAO_COM_PEDIDO}},
                             .documentos = {{QStringLiteral("ID_REQUISICAO"), ord::vivoDe(TABELA_REQUISICAO())}}};
  return t;
}

namespace {

// A requisition asks for a quantity of an item at the stock's decimals (an
// empty box is kept as 0, a quantity still to be told).
const ord::DominiosDaTabela kDominiosRequisicao(
    QStringLiteral("COMPRAS_REQUISICAO"),
    {ord::dominioQuantidade(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), ord::Sinal::NaoNegativo)},
    ord::marcas({"APROVADA", "REPROVADA", "Pedido_Gerado", "EXCLUIDO"}));
const ord::ReferenciasDaTabela kReferenciasRequisicao(
    QStringLiteral("COMPRAS_REQUISICAO"),
    {{QStringLiteral("ID_EMPRESA"), QStringLiteral("EMPRESAS")},
     {QStringLiteral("ID_ITEM"), QStringLiteral("ITEM")},
     {QStringLiteral("ID_PEDIDO_COMPRA"), QStringLiteral("COMPRAS_PEDIDO")}});

// A supplier's offer: what the order copies, so the order's line takes it
// as it is. The quantity at the stock's decimals (a fifth decimal is refused
// where it is typed, not by the order made from it later); the discount
// and the taxes in percent; the exchange rate and prices at their columns'
// decimals; the freight and the subtotal in cents.
const ord::DominiosDaTabela kDominiosCotacao(
    QStringLiteral("COMPRAS_COTACAO"),
    {ord::dominioPreco(QStringLiteral("Valor_Cambial"), QStringLiteral("Valor Cambial")),
     ord::dominioQuantidade(QStringLiteral("Quantidade"), QStringLiteral("Qtde"), ord::Sinal::NaoNegativo),
     // The gross price at the decimals its box keeps.
     ord::dominioPreco(QStringLiteral("Valor_Original"), QStringLiteral("Valor Unit.Orig."), 9),
     ord::dominioAliquota(QStringLiteral("Valor_Desconto"), QStringLiteral("% Desconto")),
     ord::dominioPreco(QStringLiteral("Valor_Unitario"), QStringLiteral("Valor Unitário")),
     ord::dominioAliquota(QStringLiteral("IPI"), QStringLiteral("% IPI")),
     ord::dominioAliquota(QStringLiteral("ICMS"), QStringLiteral("% ICMS")),
     ord::dominioValor(QStringLiteral("Valor_Frete"), QStringLiteral("Valor Frete")),
     ord::dominioValor(QStringLiteral("SubTotal"), QStringLiteral("SubTotal"))},
    ord::marcas({"Gerar_Pedido", "Pedido_Gerado", "EXCLUIDO"}));
const ord::ReferenciasDaTabela kReferenciasCotacao(
    QStringLiteral("COMPRAS_COTACAO"),
    {{QStringLiteral("ID_EMPRESA"), QStringLiteral("EMPRESAS")},
     {QStringLiteral("ID_REQUISICAO"), QStringLiteral("COMPRAS_REQUISICAO")},
     {QStringLiteral("ID_ITEM"), QStringLiteral("ITEM")},
     {QStringLiteral("ID_ENTIDADE"), QStringLiteral("ENTIDADE")},
     {QStringLiteral("ID_MOEDA"), QStringLiteral("MOEDAS")},
     {QStringLiteral("ID_FORMA_PG0TO"), QStringLiteral("FORMA_PGTO")},
     {QStringLiteral("ID_CCusto"), QStringLiteral("CCUSTO")},
     {QStringLiteral("ID_RASTREIO"), QStringLiteral("RASTREIO")},
     {QStringLiteral("ID_PEDIDO_COMPRA"), QStringLiteral("COMPRAS_PEDIDO")}});

// A requisition or a quotation pointed to is gone once deleted. Being
// ordered is not an end for what points to it: the order's lines are written
// under the ones the generation has just marked ordered.
const ord::AlvoDeReferencia kAlvoRequisicao(
    {QStringLiteral("COMPRAS_REQUISICAO"), QStringLiteral("ID_REQUISICAO"),
     {{QStringLiteral("EXCLUIDO"), MSG_REQUISICAO_EXCLUIDA}}},
    {}, true);
const ord::AlvoDeReferencia kAlvoCotacao(
    {QStringLiteral("COMPRAS_COTACAO"), QStringLiteral("ID_COTACAO"), {{QStringLiteral("EXCLUIDO"), MSG_COTACAO_EXCLUIDA}}},
    {}, true);

}  // namespace

const ord::ColunasLinha<Requisicao>& COLUNAS_REQUISICAO() {
  static const ord::ColunasLinha<Requisicao> c{
      {&Requisicao::idItem, QStringLiteral("ID_ITEM")},
      {&Requisicao::hora, QStringLiteral("HORA_REQUISICAO")},
      {&Requisicao::quantidade, QStringLiteral("QUANTIDADE")},
      {&Requisicao::prazo, QStringLiteral("PRAZO_REQUISICAO")},
      {&Requisicao::obs, QStringLiteral("OBS"), ord::textoOuNulo},
      {&Requisicao::referencia, QStringLiteral("Referencia_Cliente"), ord::textoOuNulo}};
  return c;
}

qint64 SALVAR_REQUISICAO(ord::Banco& b, const Requisicao& r, const ord::Carimbo& c) {
  ord::Valores v = COLUNAS_REQUISICAO().valores(r);
  v.emplace_back(QStringLiteral("APROVADA"), 0);
  v.emplace_back(QStringLiteral("REPROVADA"), 0);
  if (r.idRequisicao == 0) {
    v.emplace_back(QStringLiteral("SOLICITANTE"), r.solicitante);
    v.emplace_back(QStringLiteral("ID_EMPRESA"), r.idEmpresa);
  }
  return ord::gravarLinha(b, TABELA_REQUISICAO(), r.idRequisicao, std::move(v), c);
}

const ord::ColunasLinha<Cotacao>& COLUNAS_COTACAO() {
  static const ord::ColunasLinha<Cotacao> c{
      {&Cotacao::idFornecedor, QStringLiteral("ID_ENTIDADE")},
      {&Cotacao::contato, QStringLiteral("Contato"), ord::textoOuNulo},
      {&Cotacao::telefone, QStringLiteral("Telefone"), ord::textoOuNulo},
      {&Cotacao::email, QStringLiteral("Email"), ord::textoOuNulo},
      {&Cotacao::idMoeda, QStringLiteral("ID_MOEDA")},
      {&Cotacao::dataCambio, QStringLiteral("Data_Cambio")},
      {&Cotacao::valorCambial, QStringLiteral("Valor_Cambial")},
      {&Cotacao::quantidade, QStringLiteral("Quantidade")},
      {&Cotacao::valorOriginal, QStringLiteral("Valor_Original")},
      {&Cotacao::desconto, QStringLiteral("Valor_Desconto")},
      {&Cotacao::ipi, QStringLiteral("IPI")},
      {&Cotacao::icms, QStringLiteral("ICMS")},
      {&Cotacao::frete, QStringLiteral("Valor_Frete")},
      {&Cotacao::prazoEntrega, QStringLiteral("Prazo_Entrega")},
      {&Cotacao::idFormaPgto, QStringLiteral("ID_FORMA_PG0TO")},
      {&Cotacao::idCCusto, QStringLiteral("ID_CCusto")},
      {&Cotacao::idRastreio, QStringLiteral("ID_RASTREIO")},
      {&Cotacao::obs, QStringLiteral("OBS"), ord::textoOuNulo},
      {&Cotacao::gerarPedido, QStringLiteral("Gerar_Pedido")}};
  return c;
}

qint64 SALVAR_COTACAO(ord::Banco& b, const Cotacao& q, const ord::Carimbo& c) {
  // A discount past the whole price would make the unit price negative: refused where it is typed.
  if (q.desconto > 100) {
    throw ord::Recusa(QStringLiteral("O valor digitado em \"% Desconto\" é maior que o permitido (100)."));
  }
  const ValorCotacao valor = CALCULA_VALOR_SUBTOTAL(q.quantidade, q.valorOriginal, q.desconto);
  ord::Valores v = COLUNAS_COTACAO().valores(q);
  v.emplace_back(QStringLiteral("Valor_Unitario"), valor.unitario);
  v.emplace_back(QStringLiteral("SubTotal"), valor.subtotal);
  if (q.idCotacao == 0) {
    // A new quotation: its requisition read again and locked (an edit reads
    // it through the quotation's row).
    if (q.idRequisicao > 0) ord::exigirVivo(b, ord::vivoDe(TABELA_REQUISICAO()), q.idRequisicao);
    v.emplace_back(QStringLiteral("ID_ITEM"), q.idItem);
    v.emplace_back(QStringLiteral("ID_EMPRESA"), q.idEmpresa);
  }
  return ord::gravarLinha(b, TABELA_COTACAO(), q.idCotacao, std::move(v), c, q.idRequisicao);
}

qint64 NUMERO_REQUISICAO(ord::Banco& b) {
  const QVariant maior = b.escalar(QStringLiteral("SELECT MAX(ID_REQUISICAO) FROM COMPRAS_REQUISICAO"));
  return (maior.isNull() ? 0 : maior.toLongLong()) + 1;
}

bool REQUISICAO_JA_SOFREU_ACAO(ord::Banco& b, qint64 idRequisicao) {
  const auto l = b.primeira(
      QStringLiteral("SELECT APROVADA, REPROVADA FROM COMPRAS_REQUISICAO WHERE ID_REQUISICAO = ?"), {idRequisicao});
  if (!l) return true;
  const auto marcada = [&](const char* coluna) {
    const QString c = QString::fromLatin1(coluna);
    return l->nulo(c) || l->logico(c);
  };
  return marcada("APROVADA") || marcada("REPROVADA");
}

Resultado ENVIAR_PARA_COTACAO(ord::Banco& b, const std::vector<qint64>& ids, const ord::Carimbo& c) {
  return atualizarCada(b, ids, QStringLiteral("APROVADA = 1, REPROVADA = 0"), kPendenteViva, c);
}

Resultado CANCELAR_REQUISICOES(ord::Banco& b, const std::vector<qint64>& ids, const ord::Carimbo& c) {
  return atualizarCada(b, ids, QStringLiteral("APROVADA = 0, REPROVADA = 1"), kPendenteViva, c);
}

bool EXCLUIR_REQUISICAO(ord::Banco& b, qint64 idRequisicao, const ord::Carimbo& c) {
  return atualizarCada(b, {idRequisicao}, QStringLiteral("EXCLUIDO = 1"), kPendenteViva, c).gravadas == 1;
}

Resultado EXCLUIR_COTACOES(ord::Banco& b, const std::vector<qint64>& ids, const ord::Carimbo& c) {
  return atualizarCada(b, ids, QStringLiteral("EXCLUIDO = 1"),
                       QStringLiteral("APROVADA = 1 AND REPROVADA = 0 AND EXCLUIDO = 0 AND Pedido_Gerado = 0"), c);
}

QString LISTA_IDS(const std::vector<qint64>& ids) {
  QString r = QStringLiteral("0");
  for (const qint64 id : ids) r += QLatin1Char(',') + QString::number(id);
  return r;
}

qint64 BUSCAR_ID_ITEM_REQUISICAO(ord::Banco& b, qint64 idRequisicao) {
  const QVariant v =
      b.escalar(QStringLiteral("SELECT ID_ITEM FROM COMPRAS_REQUISICAO WHERE ID_REQUISICAO = ?"), {idRequisicao});
  return v.isNull() ? 0 : v.toLongLong();
}

double BUSCAR_QTDE_REQUISICAO(ord::Banco& b, qint64 idRequisicao) {
  const QVariant v =
      b.escalar(QStringLiteral("SELECT QUANTIDADE FROM COMPRAS_REQUISICAO WHERE ID_REQUISICAO = ?"), {idRequisicao});
  return v.isNull() ? 0 : v.toDouble();
}

ValorCotacao CALCULA_VALOR_SUBTOTAL(std::optional<double> quantidade, std::optional<double> original,
                                    std::optional<double> desconto) {
  ValorCotacao v;
  const double q = quantidade.value_or(0);
  v.original = original.value_or(0);
  const double d = desconto.value_or(0);
  v.unitario = d > 0 ? ord::arredondar(v.original - v.original * d / 100.0, 2) : v.original;
  const double s = ord::arredondar(v.unitario * q, 2);
  v.subtotal = s > 0 ? s : 0;
  return v;
}

std::optional<double> SUBTOTAL_COTACAO(ord::Banco& b, qint64 idCotacao) {
  const auto l =
      b.primeira(QStringLiteral("SELECT SubTotal FROM COMPRAS_COTACAO WHERE ID_COTACAO = ?"), {idCotacao});
  if (!l) return std::nullopt;
  return l->numero(QStringLiteral("SubTotal"));
}

bool SALVAR_COTACAO_PARA_COMPRAR(ord::Banco& b, qint64 idCotacao, const ord::Carimbo& c) {
  if (!b.primeira(QStringLiteral("SELECT ID_COTACAO FROM COMPRAS_COTACAO WHERE ID_COTACAO = ?"), {idCotacao})) {
    return false;
  }
  ord::atualizarLinha(b, TABELA_COTACAO(), idCotacao, {{QStringLiteral("Gerar_Pedido"), 1}}, c);
  return true;
}

Aprovacao APROVAR_COTACAO(ord::Banco& b, qint64 idCotacao, qint64 idUsuario, const ord::Carimbo& c) {
  ord::Transacao t(b);
  const QString sql = QStringLiteral("SELECT SubTotal FROM COMPRAS_COTACAO WHERE ID_COTACAO = ?");
  if (!b.primeira(sql, {idCotacao})) return Aprovacao::NaoEncontrada;
  // The subtotal the approval is given for is read again in the transaction
  // that writes it, the requisition and the quotation locked first (one
  // deleted or ordered meanwhile refuses): a change saved meanwhile at
  // another workstation is what the limit is held against.
  ord::exigirLinhaViva(b, TABELA_COTACAO(), idCotacao);
  const auto l = b.primeira(sql, {idCotacao});
  if (!MDL_COMPRAS::VERIFICA_ALCADA_APROVACAO(b, idUsuario, l->numero(QStringLiteral("SubTotal")))) {
    return Aprovacao::ExcedeLimite;
  }
  SALVAR_COTACAO_PARA_COMPRAR(b, idCotacao, c);
  t.confirmar();
  return Aprovacao::Aprovada;
}

bool CHECAR_REQ_COM_COTACAO_APTA(ord::Banco& b, qint64 idRequisicao) {
  return b
      .primeira(QStringLiteral("SELECT ID_COTACAO FROM COMPRAS_COTACAO WHERE EXCLUIDO = 0 AND ID_REQUISICAO = ? "
                               "AND Gerar_Pedido = 1") +
                    b.limite(1),
                {idRequisicao})
      .has_value();
}

}  // namespace MDL_COMPRAS

namespace MDL_COMPRAS {

namespace {
// Amounts compared in whole cents: 1000,01 is above 1000, whatever binary noise the doubles carry.
qint64 centavosDe(double valor) { return std::llround(ord::arredondar(valor, 2) * 100.0); }
}  // namespace

bool VERIFICA_ALCADA_APROVACAO(ord::Banco& b, qint64 idUsuario, double valor) {
  const QVariant limite = b.escalar(
      QStringLiteral("SELECT Valor_Aprovado FROM USUARIOS WHERE ID_USUARIO = ? AND EXCLUIDO = 0"), {idUsuario});
  const double l = limite.isNull() ? 0 : limite.toDouble();
  return centavosDe(l) >= centavosDe(valor);
}

}  // namespace MDL_COMPRAS
