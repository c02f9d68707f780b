#include "sales/mdl_orcamento.h"

#include "platform/formato.h"

namespace MDL_ORCAMENTO {

double ValoresItem::subtotal() const { return total > 0 ? ord::arredondar(total, 2) : 0.0; }

QString ValoresItem::textoUnitario() const { return ord::textoSimples(unitario); }

QString ValoresItem::textoTotal() const { return ord::formatarMoeda(subtotal()); }

ValoresItem CALCULA_VALOR_SUBTOTAL_ITEM(const EntradaValoresItem& e) {
  const double base = e.base.value_or(0);
  const double desconto = e.desconto.value_or(0);
  ValoresItem v;
  v.unitario = desconto > 0 ? base - base * desconto / 100.0 : base;
  v.total = v.unitario * e.quantidade.value_or(0);
  return v;
}

QString TEXTO_VALOR_ESTRUTURA(double valor) {
  return valor > 0 ? ord::formatarMoeda(valor) : QStringLiteral("0,00");
}

void TRAVA_ORCAMENTO(ord::Banco& b, qint64 idOrcamento) {
  if (b.motor() != ord::Motor::PostgreSQL || idOrcamento == 0) return;
  b.consultar(QStringLiteral("SELECT ID_ORCAMENTO FROM ORCAMENTO WHERE ID_ORCAMENTO = ? FOR UPDATE"), {idOrcamento});
}

TotaisOrcamento CALCULA_SUBTOTAL_ORCAMENTO(ord::Banco& b, qint64 idOrcamento) {
  TotaisOrcamento t;
  if (idOrcamento == 0) return t;
  const auto l = b.primeira(
      QStringLiteral("SELECT SUM(Valor_SubTotal) AS TOTAL, SUM(Valor_Frete) AS FRETE FROM ORCAMENTO_ITENS "
                     "WHERE ID_ORCAMENTO = ? AND EXCLUIDO = 0"),
      {idOrcamento});
  if (l) {
    // The items are stored in cents: their sum is rounded only against binary noise.
    t.total = std::max(0.0, ord::arredondar(l->numero(QStringLiteral("TOTAL")), 2));
    t.frete = std::max(0.0, ord::arredondar(l->numero(QStringLiteral("FRETE")), 2));
  }
  b.executar(QStringLiteral("UPDATE ORCAMENTO SET Valor_Total = ?, Valor_Frete = ? WHERE ID_ORCAMENTO = ?"),
             {t.total, t.frete, idOrcamento});
  return t;
}

qint64 QUANTIDADE_ITENS_NO_ORCAMENTO(ord::Banco& b, qint64 idOrcamento) {
  return b.escalar(QStringLiteral("SELECT COUNT(*) FROM ORCAMENTO_ITENS WHERE ID_ORCAMENTO = ? AND EXCLUIDO = 0"),
                   {idOrcamento})
      .toLongLong();
}

void EXCLUIR_ORCAMENTO_ITEM(ord::Banco& b, qint64 idOrcamento, qint64 idOrcamentoItem, const ord::Carimbo& c) {
  const QVariant dono = b.escalar(
      QStringLiteral("SELECT ID_ORCAMENTO FROM ORCAMENTO_ITENS WHERE ID_ORCAMENTO_ITEM = ? AND EXCLUIDO = 0"),
      {idOrcamentoItem});
  if (idOrcamento == 0 || !dono.isValid() || dono.isNull() || dono.toLongLong() != idOrcamento) {
    throw ItemDeOutroOrcamento(QStringLiteral("O item %1 não é um item do orçamento %2.")
                                   .arg(idOrcamentoItem)
                                   .arg(idOrcamento));
  }
  TRAVA_ORCAMENTO(b, idOrcamento);
  ord::excluirLinha(b, TABELA_ORCAMENTO_ITENS(), idOrcamentoItem, c);
  CALCULA_SUBTOTAL_ORCAMENTO(b, idOrcamento);
}

double SOMA_ESTRUTURA(ord::Banco& b, qint64 idOrcamentoItem) {
  return b.escalar(QStringLiteral("SELECT SUM(Valor_SubTotal) FROM ORCAMENTO_ITENS_ESTRUTURA "
                                  "WHERE ID_ORCAMENTO_ITEM = ? AND EXCLUIDO = 0"),
                   {idOrcamentoItem})
      .toDouble();
}

ItemComEstrutura VALORES_COM_ESTRUTURA(double soma, std::optional<double> desconto, std::optional<double> quantidade) {
  ItemComEstrutura r;
  r.soma = ord::arredondar(soma, 2);
  r.valorTtEstrutura = std::max(0.0, r.soma);
  r.base = r.soma;
  r.valores = CALCULA_VALOR_SUBTOTAL_ITEM({.base = r.base, .desconto = desconto, .quantidade = quantidade});
  return r;
}

}  // namespace MDL_ORCAMENTO
