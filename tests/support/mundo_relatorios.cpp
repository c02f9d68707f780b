#include "support/mundo_relatorios.h"

#include <cmath>

#include "platform/banco.h"

namespace teste {

namespace {

ord::Banco& b() { return ord::CONEXAO_BANCO(); }

struct Titulo {
  qint64 empresa;
  bool pagar;
  qint64 entidade;
  const char* numero;
  QDate lancamento;
  QDate vencimento;
  double valor;
  double pago = 0;
  QDate dataBaixa = {};
  bool excluido = false;
  bool cancelado = false;
};

qint64 titulo(const Titulo& t, qint64 banco, qint64 ccusto) {
  const qint64 id = b().inserir(
      "C_PAGAR_RECEBER", "ID_C_PAGAR_RECEBER",
      {{"ID_EMPRESA", t.empresa}, {"C_PAGAR", t.pagar ? 1 : 0}, {"C_RECEBER", t.pagar ? 0 : 1},
       {"ID_ENTIDADE", t.entidade}, {"ID_BANCO", banco}, {"ID_CCusto", ccusto}, {"Titulo", QString::fromUtf8(t.numero)},
       {"Parcela_Atual", 1}, {"Parcelas_Totais", 1}, {"Data_Lancamento", t.lancamento}, {"Data_Emissao", t.lancamento},
       {"Valor_Inicial", t.valor}, {"Valor", t.valor}, {"Valor_Final", t.valor}, {"Valor_Pago", t.pago},
       {"Valor_Saldo", t.cancelado ? 0.0 : t.valor - t.pago}, {"Data_Vencimento_Inicial", t.vencimento},
       {"Data_Vencimento", t.vencimento}});
  if (t.pago > 0) {
    b().inserir("C_PAGAR_RECEBER_MOV", "ID_C_PAGAR_RECEBER_MOV",
                {{"ID_C_PAGAR_RECEBER", id}, {"Valor_Baixa", t.pago}, {"Data_Baixa", t.dataBaixa}, {"ID_BANCO", banco},
                 {"EXCLUIDO", 0}, {"CANCELADA", 0}});
  }
  // Deleted or cancelled after it was settled.
  b().executar("UPDATE C_PAGAR_RECEBER SET EXCLUIDO = ?, CANCELADA = ? WHERE ID_C_PAGAR_RECEBER = ?",
               {t.excluido ? 1 : 0, t.cancelado ? 1 : 0, id});
  return id;
}

}  // namespace

MundoRelatorios construirMundoRelatorios() {
  MundoRelatorios r;
  r.m = construirMundo();
  const Mundo& m = r.m;
  r.fornecedor = b().inserir("ENTIDADE", "ID_ENTIDADE",
                             {{"RazaoSocial", QStringLiteral("Aços Paulista Ltda")}, {"Fantasia", QStringLiteral("Aços")},
                              {"EXCLUIDO", 0}});
  r.banco = b().inserir("BANCOS", "ID_BANCO", {{"BANCO", QStringLiteral("Banco Cooperativo")}, {"EXCLUIDO", 0}});
  r.ccusto = b().inserir("CCUSTO", "ID_CCusto", {{"Descricao", QStringLiteral("Administração")}, {"EXCLUIDO", 0}});
  const QDate d1 = r.inicio, d10(2026, 3, 10), antes(2026, 2, 28), depois(2026, 4, 1);
  // Receivables of company 1, launched and due in the period: both boundary
  // days, the start-up date, the day before it (late), one partly settled,
  // one settled in full: 1.000,00 + 234,56 + 500,00 + 300,00 + 50,00 = 2.084,56.
  // REC-004 has no bank and no cost centre, REC-QUIT no bank: their groups
  // read "(não informado)".
  titulo({m.empresa, false, m.cliente, "REC-001", d1, d1, 1000.0}, r.banco, r.ccusto);
  titulo({m.empresa, false, m.cliente, "REC-002", r.fim, r.fim, 234.56, 100.0, QDate(2026, 3, 15)}, r.banco, r.ccusto);
  titulo({m.empresa, false, m.consumidor, "REC-003", d10, r.hoje, 500.0}, r.banco, r.ccusto);
  titulo({m.empresa, false, m.consumidor, "REC-004", QDate(2026, 3, 9), r.hoje.addDays(-1), 300.0}, 0, 0);
  titulo({m.empresa, false, m.consumidor, "REC-QUIT", QDate(2026, 3, 5), QDate(2026, 3, 5), 50.0, 50.0, QDate(2026, 3, 5)},
         0, r.ccusto);
  titulo({m.empresa, false, m.cliente, "REC-CANC", d10, d10, 999.0, 0, {}, false, true}, r.banco, r.ccusto);
  titulo({m.empresa, false, m.cliente, "FORA-1", antes, antes, 777.0, 77.0, antes}, r.banco, r.ccusto);
  titulo({m.empresa, false, m.cliente, "FORA-2", depois, depois, 778.0}, r.banco, r.ccusto);
  titulo({m.empresa, false, m.cliente, "EXCLUIDO", d10, d10, 779.0, 79.0, d10, true}, r.banco, r.ccusto);
  titulo({m.empresa2, false, m.cliente, "EMPRESA 2", d10, d10, 780.0, 80.0, d10}, r.banco, r.ccusto);
  // Payables of company 1: 400,00 + 834,56 = 1.234,56; a title without a
  // participant keeps its row under "(não informado)".
  titulo({m.empresa, true, r.fornecedor, "PAG-001", d1, d1, 400.0}, r.banco, r.ccusto);
  titulo({m.empresa, true, 0, "PAG-002", d1, r.fim, 834.56, 34.56, r.fim}, r.banco, r.ccusto);
  titulo({m.empresa, true, r.fornecedor, "FORA-3", depois, depois, 781.0}, r.banco, r.ccusto);
  titulo({m.empresa2, true, r.fornecedor, "EMPRESA 2", d10, d10, 782.0}, r.banco, r.ccusto);
  // Sales orders of the period: company 1's live lines 1.000,00 + 234,56 (one
  // customer) and 800,00 (another), on both boundary days; a deleted line, a
  // cancelled order, a deleted order, one before the period and one of
  // company 2 count nowhere.
  const auto pedido = [&](qint64 empresa, qint64 cliente, QDate dia) {
    return b().inserir("PEDIDO_VENDA", "ID_PEDIDO_VENDA",
                       {{"ID_EMPRESA", empresa}, {"ID_ENTIDADE", cliente}, {"Data_Pedido", dia}});
  };
  const auto linha = [&](qint64 idPedido, qint64 item, double quantidade, double unitario, bool excluido = false) {
    b().inserir("PEDIDO_VENDA_ITENS", "ID_PEDIDO_VENDA_ITEM",
                {{"ID_PEDIDO_VENDA", idPedido}, {"ID_ITEM", item}, {"Quantidade", quantidade}, {"Valor_Unitario", unitario},
                 {"Valor_SubTotal", std::round(quantidade * unitario * 100) / 100}, {"EXCLUIDO", excluido ? 1 : 0}});
  };
  const qint64 pv1 = pedido(m.empresa, m.cliente, d1);
  linha(pv1, m.produto1, 10, 100);
  linha(pv1, m.produto2, 5, 46.912);
  linha(pv1, m.produto2, 1, 555, true);
  linha(pedido(m.empresa, m.consumidor, r.fim), m.produto1, 8, 100);
  // Cancelled and deleted once their lines were written.
  const qint64 cancelado = pedido(m.empresa, m.cliente, d10);
  linha(cancelado, m.produto1, 1, 999);
  b().atualizar("PEDIDO_VENDA", "ID_PEDIDO_VENDA", cancelado, {{"CANCELADO", 1}});
  const qint64 excluido = pedido(m.empresa, m.cliente, d10);
  linha(excluido, m.produto1, 1, 777);
  b().atualizar("PEDIDO_VENDA", "ID_PEDIDO_VENDA", excluido, {{"EXCLUIDO", 1}});
  linha(pedido(m.empresa, m.cliente, antes), m.produto1, 1, 778);
  linha(pedido(m.empresa2, m.cliente, d10), m.produto1, 1, 780);

  // The account map: a deleted row, and a row of company 2 (the map report
  // lists every company's rows, company first).
  const qint64 excluida = b().inserir("PLANO_DE_CONTAS", "ID_PLANO_DE_CONTA",
                                      {{"ID_EMPRESA", m.empresa}, {"Conta_Contabil", "9.9.99"}, {"DESCRICAO", "EXCLUIDO"}});
  b().inserir("PLANO_DE_CONTAS_MAPA", "ID_MAPA_CONTAS",
              {{"ID_EMPRESA", m.empresa}, {"ID_ENTIDADE", m.cliente}, {"ID_PLANO_DE_CONTA", excluida}, {"Cliente", 1},
               {"EXCLUIDO", 1}});
  const qint64 daFilial = b().inserir("PLANO_DE_CONTAS", "ID_PLANO_DE_CONTA",
                                      {{"ID_EMPRESA", m.empresa2}, {"Conta_Contabil", "2.1.01"}, {"DESCRICAO", "EMPRESA 2"}});
  b().inserir("PLANO_DE_CONTAS_MAPA", "ID_MAPA_CONTAS",
              {{"ID_EMPRESA", m.empresa2}, {"ID_ENTIDADE", r.fornecedor}, {"ID_PLANO_DE_CONTA", daFilial},
               {"Fornecedor", 1}, {"Provisao", 1}, {"Credito", 1}});
  return r;
}

}  // namespace teste
