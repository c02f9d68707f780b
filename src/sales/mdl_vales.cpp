#include "sales/mdl_vales.h"

#include <optional>

#include "finance/mdl_parcelas.h"
#include "platform/banco.h"
#include "platform/documento_vivo.h"
#include "platform/dominio_numero.h"
#include "platform/erro.h"
#include "platform/formato.h"
#include "platform/gravacao.h"
#include "platform/recusa.h"
#include "platform/referencia.h"
#include "sales/mdl_funcoes_vendas.h"

namespace MDL_VALES {

namespace {

// The voucher's row, locked to the end of the transaction on PostgreSQL.
std::optional<ord::Linha> valeTravado(ord::Banco& b, qint64 idVale, const QString& colunas) {
  const QString trava = b.motor() == ord::Motor::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString();
  return b.primeira(QStringLiteral("SELECT %1 FROM VALES WHERE ID_VALE = ?").arg(colunas) + trava, {idVale});
}

}  // namespace

namespace {

// A voucher's numbers: its line's quantity at the stock's four decimals (one
// more is refused, never rounded away), its unit price in cents, as their
// boxes write them; no number of a voucher is below zero.
const ord::DominiosDaTabela kDominiosVales(QStringLiteral("VALES"),
                                          {ord::dominioValor(QStringLiteral("Valor_Frete"), QStringLiteral("Valor Frete")),
                                           ord::dominioValor(QStringLiteral("Valor_Total_Vale"), QStringLiteral("Total"))},
                                          ord::marcas({"CReceber_Gerado", "EXCLUIDO"}));
const ord::DominiosDaTabela kDominiosValesItens(
    QStringLiteral("VALES_ITENS"),
    {ord::dominioQuantidade(QStringLiteral("Quantidade"), QStringLiteral("Quantidade"), ord::Sinal::NaoNegativo),
     ord::dominioPreco(QStringLiteral("Valor_Unit"), QStringLiteral("Valor Unitário"), ord::kCasasValor),
     ord::dominioValor(QStringLiteral("Valor_SubTotal"), QStringLiteral("Vl. SubTotal"))},
    ord::marcas({"EXCLUIDO"}));

// A voucher is never saved for a customer or payment term deleted at another
// workstation, nor a line under a deleted voucher or for a deleted product.
const ord::ReferenciasDaTabela kReferenciasVales(
    QStringLiteral("VALES"),
    {{QStringLiteral("ID_ENTIDADE"), QStringLiteral("ENTIDADE")},
     {QStringLiteral("ID_FORMA_PGTO"), QStringLiteral("FORMA_PGTO")},
     {QStringLiteral("ID_EMPRESA"), QStringLiteral("EMPRESAS")}});
const ord::ReferenciasDaTabela kReferenciasValesItens(
    QStringLiteral("VALES_ITENS"),
    {{QStringLiteral("ID_VALE"), QStringLiteral("VALES")},
     {QStringLiteral("ID_ITEM"), QStringLiteral("ITEM")},
     {QStringLiteral("ID_UNIDADE"), QStringLiteral("UNIDADES")}});

}  // namespace

// A voucher deleted takes no write, and one whose titles exist (they were
// made from its total) takes no edit nor line, yet is still deleted, its
// titles cancelled. A line deleted is not written again.
const ord::Tabela& TABELA_VALES() {
  static const ord::Tabela t{.nome = QStringLiteral("VALES"),
                             .chave = QStringLiteral("ID_VALE"),
                             .estados = {{QStringLiteral("EXCLUIDO"), MSG_VALE_EXCLUIDO},
                                         {QStringLiteral("CReceber_Gerado"), MSG_VALE_GERADO, false}}};
  return t;
}

const ord::Tabela& TABELA_VALES_ITENS() {
  static const ord::Tabela t{.nome = QStringLiteral("VALES_ITENS"),
                             .chave = QStringLiteral("ID_VALE_ITEM"),
                             .pai = QStringLiteral("ID_VALE"),
                             .estados = {{QStringLiteral("EXCLUIDO"), MSG_LINHA_EXCLUIDA}},
                             .documentos = {{QStringLiteral("ID_VALE"), ord::vivoDe(TABELA_VALES())}}};
  return t;
}

namespace {

// A voucher is gone, for what names it (its lines, its titles), once
// deleted; its titles made stay its own (their generation names it after).
const ord::AlvoDeReferencia kAlvoVales(ord::Vivo{QStringLiteral("VALES"),
                                                 QStringLiteral("ID_VALE"),
                                                 {{QStringLiteral("EXCLUIDO"), MSG_VALE_EXCLUIDO}}},
                                       {}, true);

}  // namespace

const ord::ColunasLinha<Cabecalho>& COLUNAS_CABECALHO() {
  static const ord::ColunasLinha<Cabecalho> c{
      {&Cabecalho::numero, QStringLiteral("NUMERO_VALE"), ord::textoNaoBrancoOuNulo},
      {&Cabecalho::dataVale, QStringLiteral("Data_Vale")},
      {&Cabecalho::valorFrete, QStringLiteral("Valor_Frete"), ord::aoCentavoOuNulo},
      {&Cabecalho::idFormaPgto, QStringLiteral("ID_FORMA_PGTO")},
      {&Cabecalho::obs, QStringLiteral("OBS"), ord::textoOuNulo},
      {&Cabecalho::idEntidade, QStringLiteral("ID_ENTIDADE")}};
  return c;
}

ord::Valores VALORES_CABECALHO(const Cabecalho& c) {
  ord::Valores v = COLUNAS_CABECALHO().valores(c);
  if (c.idVale == 0) v.emplace_back(QStringLiteral("ID_EMPRESA"), c.idEmpresa);
  return v;
}

qint64 GRAVAR_CABECALHO(ord::Banco& b, const Cabecalho& c, const ord::Carimbo& carimbo) {
  std::optional<ord::Transacao> t;
  if (b.profundidadeTransacao() == 0) t.emplace(b);
  qint64 id = c.idVale;
  TRAVA_VALE_PARA_ALTERAR(b, id);
  id = ord::gravarLinha(b, TABELA_VALES(), id, VALORES_CABECALHO(c), carimbo);
  NUMERA_PELA_CHAVE(b, id);
  CALCULA_TOTAL_VALE(b, id);
  if (t) t->confirmar();
  return id;
}

const ord::ColunasLinha<Item>& COLUNAS_ITEM() {
  static const ord::ColunasLinha<Item> c{{&Item::idItem, QStringLiteral("ID_ITEM")},
                                         {&Item::idUnidade, QStringLiteral("ID_UNIDADE")},
                                         {&Item::placa, QStringLiteral("Placa"), ord::textoOuNulo},
                                         {&Item::quantidade, QStringLiteral("Quantidade")},
                                         {&Item::valorUnit, QStringLiteral("Valor_Unit"), ord::aoCentavo},
                                         {&Item::valorSubTotal, QStringLiteral("Valor_SubTotal"), ord::aoCentavo}};
  return c;
}

ord::Valores VALORES_ITEM(const Item& i) { return COLUNAS_ITEM().valores(i); }

qint64 GRAVAR_ITEM(ord::Banco& b, const Item& i, const ord::Carimbo& carimbo) {
  std::optional<ord::Transacao> t;
  if (b.profundidadeTransacao() == 0) t.emplace(b);
  // Held as TRAVA_VALE_PARA_ALTERAR holds it, and refused deleted too (an
  // edited line: its voucher by the line's own row, then the line).
  if (i.idValeItem == 0) ord::exigirVivo(b, ord::vivoDe(TABELA_VALES()), i.idVale);
  qint64 id = i.idValeItem;
  id = ord::gravarLinha(b, TABELA_VALES_ITENS(), id, VALORES_ITEM(i), carimbo, i.idVale);
  CALCULA_TOTAL_VALE(b, i.idVale);
  if (t) t->confirmar();
  return id;
}

double SUB_TOTAL(double quantidade, double valorUnitario) {
  // The price as its column keeps it, in cents: the subtotal is of the numbers stored.
  return ord::arredondar(quantidade * ord::arredondar(valorUnitario, ord::kCasasValor));
}

double CALCULA_TOTAL_VALE(ord::Banco& b, qint64 idVale) {
  const double linhas =
      b.escalar(QStringLiteral("SELECT SUM(Valor_SubTotal) FROM VALES_ITENS WHERE EXCLUIDO = 0 AND ID_VALE = ?"),
                {idVale})
          .toDouble();
  const double frete =
      b.escalar(QStringLiteral("SELECT Valor_Frete FROM VALES WHERE ID_VALE = ?"), {idVale}).toDouble();
  // The parts are stored in cents: the rounding only takes the binary residue of the sum away.
  const double total = ord::arredondar(linhas + frete);
  ord::verificarDominios(TABELA_VALES().nome, {{QStringLiteral("Valor_Total_Vale"), total}});
  b.executar(QStringLiteral("UPDATE VALES SET Valor_Total_Vale = ? WHERE ID_VALE = ?"), {total, idVale});
  return total;
}

void NUMERA_PELA_CHAVE(ord::Banco& b, qint64 idVale) {
  b.executar(QStringLiteral("UPDATE VALES SET NUMERO_VALE = CAST(ID_VALE AS VARCHAR(20)) "
                            "WHERE ID_VALE = ? AND NUMERO_VALE IS NULL"),
             {idVale});
}

void TRAVA_VALE_PARA_ALTERAR(ord::Banco& b, qint64 idVale) {
  const auto vale = valeTravado(b, idVale, QStringLiteral("CReceber_Gerado"));
  if (vale && vale->logico(QStringLiteral("CReceber_Gerado"))) throw ord::Recusa(MSG_VALE_GERADO);
}

bool LINHA_DO_VALE(ord::Banco& b, qint64 idValeItem, qint64 idVale) {
  return b.primeira(QStringLiteral("SELECT 1 FROM VALES_ITENS WHERE ID_VALE_ITEM = ? AND ID_VALE = ? AND EXCLUIDO = 0"),
                    {idValeItem, idVale})
      .has_value();
}

bool VERIFICAR_SE_CONTA_ESTA_GERADA_PELO_ID_VALE(ord::Banco& b, qint64 idVale) {
  return b.escalar(QStringLiteral("SELECT CReceber_Gerado FROM VALES WHERE ID_VALE = ?"), {idVale}).toInt() != 0;
}

std::optional<QString> MOTIVO_PARA_NAO_EXCLUIR(ord::Banco& b, qint64 idVale) {
  namespace P = MDL_PARCELAS;
  if (idVale == 0) return std::nullopt;
  P::TRAVA_TITULOS_DOCUMENTO(b, P::Portador::Vale, idVale);
  if (P::VERIFICA_TITULOS_DOCUMENTO(b, P::Portador::Vale, idVale).vivosBaixados == 0) return std::nullopt;
  const auto vale = b.primeira(QStringLiteral("SELECT NUMERO_VALE FROM VALES WHERE ID_VALE = ?"), {idVale});
  // A voucher saved without number is known by its key.
  const QString numero = vale && !vale->nulo(QStringLiteral("NUMERO_VALE"))
                             ? vale->texto(QStringLiteral("NUMERO_VALE"))
                             : QString::number(idVale);
  return MSG_VALE_COM_BAIXA.arg(numero);
}

int CANCELAR_TITULOS_AO_CANCELAR_VALE(ord::Banco& b, qint64 idVale) {
  if (idVale == 0) return 0;
  if (const auto motivo = MOTIVO_PARA_NAO_EXCLUIR(b, idVale)) throw ord::Recusa(*motivo);
  return b.executar(QStringLiteral("UPDATE C_PAGAR_RECEBER SET CANCELADA = 1, EXCLUIDO = 1 WHERE ID_VALE = ? AND "
                                   "EXCLUIDO = 0"),
                    {idVale});
}

ResultadoGeracao GERAR_CONTAS_RECEBER(ord::Banco& b, qint64 idVale) {
  namespace P = MDL_PARCELAS;
  // The number as the failure message shows it: 0 until it was read.
  QString numero = QStringLiteral("0");
  try {
    ord::Transacao t(b);
    if (const auto vale = valeTravado(b, idVale, QStringLiteral("NUMERO_VALE")); vale && !vale->nulo(QStringLiteral("NUMERO_VALE"))) {
      // The titles are named after the number read as a number ("0015" names
      // 15-1); a number typed with letters would name them "0-1".
      const QVariant bruto = vale->valor(QStringLiteral("NUMERO_VALE"));
      bool inteiro = false;
      const qint64 n = bruto.toString().trimmed().toLongLong(&inteiro);
      numero = inteiro ? QString::number(n) : bruto.toString();
      if (!inteiro) throw ord::Recusa(QStringLiteral("O Número do Vale não é um número inteiro."));
    }
    P::ResultadoGeracao r = P::PLANO_DE_PARCELAS(b, P::Portador::Vale, idVale);
    t.confirmar();
    switch (r.estado) {
      case P::Geracao::Gerado:
        return {Geracao::Gerado, {}, {}, std::move(r.titulos)};
      case P::Geracao::NadaAGerar:
        return {Geracao::NadaAGerar, {}, {}, {}};
      case P::Geracao::Recusado:
        if (r.motivo == P::MSG_JA_GERADOS) return {Geracao::JaGerado, MSG_JA_GERADOS, P::TITULO_RECUSA, {}};
        return {Geracao::Recusado, r.motivo, P::TITULO_RECUSA, {}};
    }
  } catch (const ord::Erro& e) {
    return {Geracao::Falha, QStringLiteral("Titulo: ") + numero + QLatin1Char(' ') + e.texto(),
            QStringLiteral("ERRO."), {}};
  }
  return {};
}

}  // namespace MDL_VALES
