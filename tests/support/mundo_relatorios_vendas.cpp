/*
 * Fills the test database with sales orders, vouchers, invoices, a bill of materials and price
 * lists for the sales reports, and returns the ids the tests need. Orders, vouchers and invoices
 * repeat the same two kept amounts, 1.000,00 on the period's first day and 234,56 on its last, so
 * their reports can be checked against each other. Marked items are created first and used in the
 * rows a report should drop or show apart. Orders are written before invoices, whose lines refer
 * back to them.
 */
#include "support/mundo_relatorios_vendas.h"

namespace teste {

namespace {

ord::Banco& b() { return ord::CONEXAO_BANCO(); }

// Creates an item whose description holds the marker; the code keeps its first three letters, so
// "ENCERRADO" gives X-ENC and "ENTREGUE" X-ENT. A new marker needs a different beginning to get a
// code of its own.
qint64 itemMarcado(const Mundo& m, const QString& marca) {
  return b().inserir("ITEM", "ID_ITEM",
                     {{"DESCRI_INT_ITEM", QStringLiteral("Item ") + marca},
                      {"COD_INT_ITEM", QStringLiteral("X-") + marca.left(3)},
                      {"ID_Unidade", m.unidade}});
}

// A line shared by orders and vouchers. The subtotal is typed in and not reckoned, so it must be
// kept equal to quantity times price. The delivered and written-off quantities and the customer's
// order number reach the database only through pedido(); vale() ignores them.
struct Linha {
  qint64 item;
  double quantidade, unitario, subtotal;
  double entregue = 0, baixado = 0;
  bool excluida = false;
  QString pedidoCliente = QStringLiteral("OC-77");
};

// Writes an order with its lines and returns its id. Delivery is set 20 days after the order date,
// and lines are numbered from 1 with deleted ones included.
qint64 pedido(qint64 empresa, qint64 cliente, QDate dia, const std::vector<Linha>& linhas, const ord::Valores& extra = {}) {
  ord::Valores v = {{"ID_EMPRESA", empresa}, {"ID_ENTIDADE", cliente}, {"Data_Pedido", dia}};
  // Deleted, cancelled or closed once its lines are written, as a user does.
  ord::Valores fim;
  for (const auto& e : extra) {
    // These three columns are held back and applied in one update after the lines; any other extra
    // column goes into the insert.
    if (e.first == QLatin1String("EXCLUIDO") || e.first == QLatin1String("CANCELADO") ||
        e.first == QLatin1String("ENCERRADO"))
      fim.push_back(e);
    else
      v.push_back(e);
  }
  const qint64 id = b().inserir("PEDIDO_VENDA", "ID_PEDIDO_VENDA", v);
  int n = 0;
  for (const Linha& l : linhas) {
    b().inserir("PEDIDO_VENDA_ITENS", "ID_PEDIDO_VENDA_ITEM",
                {{"ID_PEDIDO_VENDA", id}, {"NUM_ITEM", ++n}, {"ID_ITEM", l.item},
                 {"ID_Unidade", b().escalar("SELECT ID_Unidade FROM ITEM WHERE ID_ITEM = ?", {l.item})},
                 {"Quantidade", l.quantidade}, {"Valor_Unitario", l.unitario}, {"Valor_SubTotal", l.subtotal},
                 {"Quantidade_Entregue", l.entregue}, {"Baixado_Manualmente", l.baixado},
                 {"Prazo_Entrega", dia.addDays(20)}, {"Pedido_Cliente", l.pedidoCliente},
                 {"EXCLUIDO", l.excluida ? 1 : 0}});
  }
  if (!fim.empty()) b().atualizar("PEDIDO_VENDA", "ID_PEDIDO_VENDA", id, fim);
  return id;
}

// Writes a voucher with its lines. No total is stored on the header here; the two vouchers that
// count get theirs in separate updates afterwards.
qint64 vale(qint64 empresa, qint64 numero, qint64 cliente, QDate dia, const std::vector<Linha>& linhas,
            bool excluido = false) {
  const qint64 id = b().inserir("VALES", "ID_VALE",
                                {{"ID_EMPRESA", empresa}, {"NUMERO_VALE", numero}, {"ID_ENTIDADE", cliente},
                                 {"Data_Vale", dia}});
  for (const Linha& l : linhas) {
    b().inserir("VALES_ITENS", "ID_VALE_ITEM",
                {{"ID_VALE", id}, {"ID_ITEM", l.item},
                 {"ID_UNIDADE", b().escalar("SELECT ID_Unidade FROM ITEM WHERE ID_ITEM = ?", {l.item})},
                 {"Placa", "ABC1D23"}, {"Quantidade", l.quantidade}, {"Valor_Unit", l.unitario},
                 {"Valor_SubTotal", l.subtotal}, {"EXCLUIDO", l.excluida ? 1 : 0}});
  }
  if (excluido) b().atualizar("VALES", "ID_VALE", id, {{"EXCLUIDO", 1}});
  return id;
}

// One invoice line. ICMS and IPI are amounts, not rates, and a pedido of 0 means the line comes
// from no order.
struct ItemNota {
  qint64 item, cfop;
  double quantidade, unitario, subtotal, icms = 0, ipi = 0;
  qint64 pedido = 0;
  QString pedidoCliente;
  bool excluido = false;
};

// Writes an outgoing invoice with its lines and returns its id. The number is the caller's, and
// the same one is used again under company 2.
qint64 nota(qint64 empresa, qint64 numero, qint64 cliente, QDate dia, const std::vector<ItemNota>& itens,
            const ord::Valores& extra = {}) {
  ord::Valores v = {{"ID_EMPRESA", empresa}, {"NUMERO_NFe", numero}, {"SERIE", 1}, {"DATA_EMISSAO", dia},
                    {"ID_ENTIDADE_CLIENTE", cliente}};
  // A deleted or cancelled invoice ended after its items were written: no
  // item is ever written under an invoice that is gone.
  ord::Valores fim;
  for (const auto& e : extra) {
    if (e.first == QLatin1String("EXCLUIDO") || e.first == QLatin1String("CANCELADA")) fim.push_back(e);
    else v.push_back(e);
  }
  const qint64 id = b().inserir("NOTA_FISCAL_SAIDA", "ID_NOTA_FISCAL_SAIDA", v);
  int n = 0;
  for (const ItemNota& i : itens) {
    // Copies code, description and unit from the item as it stands now, so a later change to the
    // item does not reach the invoice line. The item must already exist.
    const auto it = b().primeira("SELECT COD_INT_ITEM, DESCRI_INT_ITEM, ID_Unidade FROM ITEM WHERE ID_ITEM = ?", {i.item});
    b().inserir("NOTA_FISCAL_SAIDA_ITENS", "ID_NOTA_FISCAL_SAIDA_ITEM",
                {{"ID_NOTA_FISCAL_SAIDA", id}, {"NUM_ITEM", ++n}, {"ID_ITEM", i.item}, {"ID_CFOP", i.cfop},
                 {"ID_Unidade", it->inteiro("ID_Unidade")}, {"COD_ITEM", it->texto("COD_INT_ITEM")},
                 {"DESCRI_ITEM", it->texto("DESCRI_INT_ITEM")}, {"QUANTIDADE", i.quantidade},
                 {"VALOR_UNITARIO", i.unitario}, {"VALOR_SUBTOTAL", i.subtotal}, {"VALOR_ICMS", i.icms},
                 {"VALOR_IPI", i.ipi}, {"ID_PEDIDO_VENDA", i.pedido}, {"N_PED_COMPRA_CLI", i.pedidoCliente},
                 {"EXCLUIDO", i.excluido ? 1 : 0}});
  }
  if (!fim.empty()) b().atualizar("NOTA_FISCAL_SAIDA", "ID_NOTA_FISCAL_SAIDA", id, fim);
  return id;
}

}  // namespace

// Builds the base world first, since the rows below take its companies, customers and products,
// and then writes each family of documents in turn.
MundoRelatoriosVendas construirMundoRelatoriosVendas() {
  MundoRelatoriosVendas w;
  w.m = construirMundo();
  const Mundo& m = w.m;
  const qint64 fora = itemMarcado(m, QStringLiteral("FORA"));
  const qint64 excluido = itemMarcado(m, QStringLiteral("EXCLUIDO"));
  const qint64 empresa2 = itemMarcado(m, QStringLiteral("EMPRESA 2"));
  const qint64 cancelado = itemMarcado(m, QStringLiteral("CANCELADO"));
  const qint64 encerrado = itemMarcado(m, QStringLiteral("ENCERRADO"));
  const qint64 entregue = itemMarcado(m, QStringLiteral("ENTREGUE"));

  // Orders: the kept lines sum 1.000,00 + 234,56; 6 + 5 pieces still to deliver.
  w.pedido1 = pedido(m.empresa, m.cliente, w.inicio,
                     {{m.produto1, 10, 100, 1000, 4, 0},
                      {excluido, 1, 10, 10, 0, 0, true},
                      // 3 - (2 + 1): nothing left, though delivered and written off differ
                      {entregue, 3, 100, 300, 2, 1, false, QStringLiteral("OC-88")}});
  // 5 x 46,912 = 234,56 exactly. The price has three decimals, so rounding it to 46,91 before
  // multiplying would give 234,55.
  w.pedido2 = pedido(m.empresa, m.consumidor, w.fim, {{m.produto2, 5, 46.912, 234.56, 0, 0, false, QStringLiteral("OC-88")}});
  pedido(m.empresa, m.cliente, w.inicio.addDays(-1), {{fora, 1, 10, 10}});
  pedido(m.empresa, m.cliente, w.fim.addDays(1), {{fora, 1, 10, 10}});
  // This order and the three after it fall on the first day of the period, so they differ from a
  // kept order by flag or company and not by date.
  pedido(m.empresa, m.cliente, w.inicio, {{excluido, 1, 10, 10}}, {{"EXCLUIDO", 1}});
  pedido(m.empresa2, m.cliente, w.inicio, {{empresa2, 1, 10, 10}});
  pedido(m.empresa, m.cliente, w.inicio, {{cancelado, 1, 10, 10}}, {{"CANCELADO", 1}});
  pedido(m.empresa, m.cliente, w.inicio, {{encerrado, 1, 10, 10}}, {{"ENCERRADO", 1}});

  // Vouchers: the same amounts.
  w.vale1 = vale(m.empresa, 101, m.cliente, w.inicio, {{m.produto1, 10, 100, 1000}, {excluido, 1, 10, 10, 0, 0, true}});
  w.vale2 = vale(m.empresa, 102, m.consumidor, w.fim, {{m.produto2, 5, 46.912, 234.56}});
  // The total leaves out the deleted line's 10,00, so it agrees with the live lines only.
  b().atualizar("VALES", "ID_VALE", w.vale1, {{"Valor_Total_Vale", 1000}, {"ID_FORMA_PGTO", m.prazo}});
  b().atualizar("VALES", "ID_VALE", w.vale2, {{"Valor_Total_Vale", 234.56}, {"ID_FORMA_PGTO", m.prazo}});
  vale(m.empresa, 90, m.cliente, w.inicio.addDays(-1), {{fora, 1, 10, 10}});
  vale(m.empresa, 190, m.cliente, w.fim.addDays(1), {{fora, 1, 10, 10}});
  vale(m.empresa, 103, m.cliente, w.inicio, {{excluido, 1, 10, 10}}, true);
  // Uses number 101 again under company 2, so a voucher is not identified by its number alone.
  vale(m.empresa2, 101, m.cliente, w.inicio, {{empresa2, 1, 10, 10}});

  // Invoices: the revenue lines the same amounts again; a cancelled invoice
  // and a shipment whose CFOP makes no revenue beside them.
  const qint64 remessa = itemMarcado(m, QStringLiteral("REMESSA"));
  const qint64 cfopRemessa = cfopComSituacoes(QStringLiteral("5949"));
  // The revenue flag is cleared on the CFOP and not on the invoice, so a report has to follow the
  // line's CFOP to leave the shipment out.
  b().atualizar("CFOP", "ID_CFOP", cfopRemessa, {{"Gera_Receita", 0}, {"Descricao", "Outra saída"}});
  const QString oc77 = QStringLiteral("OC-77"), oc88 = QStringLiteral("OC-88");
  // ICMS of 120,00 is 12 % of 1.000,00 and IPI of 50,00 is 5 %; on the second invoice 42,22 is 18
  // % of 234,56, rounded. Both invoices point to the orders of the same amounts.
  w.nota1 = nota(m.empresa, 1001, m.cliente, w.inicio,
                 {{m.produto1, m.cfop6102, 10, 100, 1000, 120, 50, w.pedido1, oc77},
                  {excluido, m.cfop6102, 1, 10, 10, 0, 0, w.pedido1, oc77, true}});
  w.nota2 = nota(m.empresa, 1002, m.consumidor, w.fim, {{m.produto2, m.cfop5102, 5, 46.912, 234.56, 42.22, 0, w.pedido2, oc88}});
  // Commission: 5 % to a salesperson on the first, 3 % to nobody named on the second.
  const qint64 vendedor = b().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Carlos Vendedor"}});
  // Reaches all lines of the invoice, the deleted one too. Commission on the live line is 5 % of
  // 1.000,00 = 50,00; counting the deleted line would make it 50,50.
  b().executar("UPDATE NOTA_FISCAL_SAIDA_ITENS SET ID_ENTIDADE_VENDEDOR = ?, Percentual_Rep = 5 WHERE ID_NOTA_FISCAL_SAIDA = ?",
               {vendedor, w.nota1});
  b().executar("UPDATE NOTA_FISCAL_SAIDA_ITENS SET Percentual_Rep = 3 WHERE ID_NOTA_FISCAL_SAIDA = ?", {w.nota2});
  nota(m.empresa, 1003, m.cliente, w.inicio.addDays(-1), {{fora, m.cfop6102, 1, 10, 10}});
  nota(m.empresa, 1004, m.cliente, w.fim.addDays(1), {{fora, m.cfop6102, 1, 10, 10}});
  nota(m.empresa, 1005, m.cliente, w.inicio, {{excluido, m.cfop6102, 1, 10, 10}}, {{"EXCLUIDO", 1}});
  nota(m.empresa2, 1001, m.cliente, w.inicio, {{empresa2, m.cfop6102, 1, 10, 10}});
  // The date is fixed and does not follow w.inicio, so it needs changing by hand if the period
  // moves. The reason is stored with the insert, while the cancelled flag waits until the line is
  // written.
  nota(m.empresa, 1006, m.cliente, QDate(2022, 3, 10), {{cancelado, m.cfop6102, 1, 10, 10, 0, 0, w.pedido1, oc77}},
       {{"CANCELADA", 1}, {"MOTIVO_CANCELAMENTO", "Erro de digitação"}});
  nota(m.empresa, 1007, m.cliente, QDate(2022, 3, 15), {{remessa, cfopRemessa, 1, 100, 100}});
  // Structure prices, the cost the margin is reckoned on: 600,00 and 152,50 of the lines above.
  b().atualizar("ITEM", "ID_ITEM", m.produto1, {{"PRECO_ESTRUTURA", 60}});
  // At 30,50 each, 5 pieces cost 152,50 against 234,56 sold, a difference of 82,06; the first
  // product's 10 at 60,00 leave 400,00 of 1.000,00.
  b().atualizar("ITEM", "ID_ITEM", m.produto2, {{"PRECO_ESTRUTURA", 30.5}});

  // The first product's bill of materials: 2 of a raw material with 5 in
  // stock, beside a deleted line; the second product has none.
  const qint64 aco = b().inserir("ITEM", "ID_ITEM", {{"DESCRI_INT_ITEM", "Aço SAE 1020"}, {"COD_INT_ITEM", "MP-01"},
                                                     {"ID_Unidade", m.unidade}});
  // Two per piece means the 10 pieces ordered take 20 of the raw material, well above the 5 put in
  // stock below.
  b().inserir("ITEM_ESTRUTURA", "ID_ITEM_ESTRUTURA",
              {{"ID_ITEM", m.produto1}, {"ID_ITEM_PRODUTO", aco}, {"Quantidade", 2}, {"ID_Unidade", m.unidade}});
  b().inserir("ITEM_ESTRUTURA", "ID_ITEM_ESTRUTURA",
              {{"ID_ITEM", m.produto1}, {"ID_ITEM_PRODUTO", excluido}, {"Quantidade", 1}, {"EXCLUIDO", 1}});
  // An update, so it changes nothing unless a stock row for this item and deposit already exists.
  b().executar("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = 5 WHERE ID_ITEM = ? AND ID_ESTOQUE_DEPOSITO = ?",
               {aco, m.deposito1});
  // The road's line (the nuts of the quote's valued structure) is not part of this bill.
  b().executar("UPDATE ITEM_ESTRUTURA SET EXCLUIDO = 1 WHERE ID_ITEM_ESTRUTURA = ?", {m.linhaEstrutura});

  // Price lists carry no period: both companies' show, the deleted do not.
  const auto lista = [](qint64 empresa, const char* nome, bool excluida) {
    return b().inserir("LISTA_PRECO", "ID_LISTA_PRECO",
                       {{"ID_EMPRESA", empresa}, {"Nome_Lista", nome}, {"EXCLUIDO", excluida ? 1 : 0}});
  };
  // Adds one customer's price for an item, with a commission of 5 throughout. The company is given
  // apart from the list's, so the caller has to pass the same one for both.
  const auto preco = [](qint64 lista, qint64 empresa, qint64 item, qint64 cliente, double valor, QDate vigencia,
                        bool excluido = false) {
    b().inserir("LISTA_PRECO_ITENS", "ID_LISTA_PRECO_ITEM",
                {{"ID_LISTA_PRECO", lista}, {"ID_EMPRESA", empresa}, {"ID_ITEM", item}, {"ID_ENTIDADE", cliente},
                 {"Valor_Unitario", valor}, {"Dt_Vigencia", vigencia}, {"Comissao", 5}, {"EXCLUIDO", excluido ? 1 : 0}});
  };
  const qint64 varejo = lista(m.empresa, "Tabela Varejo", false);
  preco(varejo, m.empresa, m.produto1, m.cliente, 1234.56, w.inicio);
  preco(varejo, m.empresa, m.produto2, m.consumidor, 46.912, w.fim);
  // Here the price is deleted and its list is live; the old list below is the reverse, so a query
  // has to test both flags.
  preco(varejo, m.empresa, excluido, m.cliente, 10, w.inicio, true);
  // The old list was deleted after its price was written.
  const qint64 velha = lista(m.empresa, "Tabela Velha", false);
  preco(velha, m.empresa, excluido, m.cliente, 10, w.inicio);
  b().atualizar("LISTA_PRECO", "ID_LISTA_PRECO", velha, {{"EXCLUIDO", 1}});
  // The inner call runs first, as its result is the list id the price is written under.
  preco(lista(m.empresa2, "Tabela Filial", false), m.empresa2, empresa2, m.cliente, 10, w.inicio);
  return w;
}

}  // namespace teste
