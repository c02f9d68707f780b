/*
 * Fills the test database with rows for the quote, purchasing, cash-flow, machine, goods-receipt
 * and production reports, and hands back the ids and periods the tests ask for. Small helpers each
 * write one document with its lines; the construir functions call them with rows on the period's
 * edges and decoys just beyond them. One MundoRelatoriosOperacoes passes through all the builders
 * by reference, and they read the base world's ids from it. Purchasing has to run before goods
 * receipt and production, which find its marked items again by description.
 */
#include "support/mundo_relatorios_operacoes.h"

#include "platform/formato.h"

namespace teste {

namespace {

ord::Banco& b() { return ord::CONEXAO_BANCO(); }

// One quote line for orcamento(). The last two fields have defaults, so a caller's braces may stop
// at the unit price and get an approved, live line.
struct ItemOrcamento {
  const char* descricao;
  const char* codigo;
  double quantidade, unitario;
  const char* status = "Aprovado";
  bool excluido = false;
};

// Writes the header, then its lines, and returns the header's id. The total is stored as the
// caller gives it and is not summed from the lines, so both must be kept in step by hand: 2 x 50
// goes with a total of 100.
qint64 orcamento(qint64 empresa, qint64 cliente, QDate dia, const char* status, double total,
                 const std::vector<ItemOrcamento>& itens, bool excluido = false) {
  const qint64 id = b().inserir("ORCAMENTO", "ID_ORCAMENTO",
                                {{"ID_EMPRESA", empresa}, {"ID_ENTIDADE", cliente}, {"DATA_CADASTRO", dia},
                                 {"Status", status}, {"Valor_Total", total}, {"Valor_Frete", 0.0}});
  for (const ItemOrcamento& i : itens) {
    b().inserir("ORCAMENTO_ITENS", "ID_ORCAMENTO_ITEM",
                {{"ID_ORCAMENTO", id}, {"DESCRI_INT_ITEM", i.descricao}, {"COD_INT_ITEM", i.codigo},
                 {"Quantidade", i.quantidade}, {"Valor_Unitario", i.unitario},
                 {"Valor_SubTotal", i.quantidade * i.unitario}, {"Status", i.status}, {"DATA_CADASTRO", dia},
                 {"EXCLUIDO", i.excluido ? 1 : 0}});
  }
  // A deleted quote was deleted once its items were written.
  if (excluido) b().atualizar("ORCAMENTO", "ID_ORCAMENTO", id, {{"EXCLUIDO", 1}});
  return id;
}

// Changes the base world's quote in place, so its id in m.orcamento stays valid, and then adds the
// second quote, the decoys, the customers and the follow-ups around it.
void construirOrcamentos(MundoRelatoriosOperacoes& w) {
  const Mundo& m = w.m;
  // The road quote gets its contact, validity, notes, a salesperson on its
  // first item and a deleted item; its company a deleted main address typed
  // before the live one and a billing address, neither of which prints.
  const qint64 contato = b().inserir("ENTIDADE_CONTATO", "ID_ENTIDADE_CONTATO",
                                     {{"ID_ENTIDADE", m.cliente}, {"Nome", "Marta Compras"}, {"Email", "marta@mineiro.com.br"}});
  b().atualizar("ORCAMENTO", "ID_ORCAMENTO", m.orcamento,
                {{"ID_ENTIDADE_CONTATO", contato}, {"Prazo", QDate(2024, 3, 31)},
                 {"OBS", "Entrega em Santa Bárbara d'Oeste"}});
  w.vendedor = b().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Carlos Vendedor"}});
  b().atualizar("ORCAMENTO_ITENS", "ID_ORCAMENTO_ITEM", m.itemOrcamento1,
                {{"ID_ENTIDADE_VENDEDOR", w.vendedor}, {"Percentual_Rep", 5}, {"VALOR_TT_ESTRUTURA", 7.5}});
  // Leaves the road quote with one declined line beside the line that has the salesperson, so line
  // status and quote status can differ within one document.
  b().atualizar("ORCAMENTO_ITENS", "ID_ORCAMENTO_ITEM", m.itemOrcamento2, {{"Status", "Declinado"}});
  b().inserir("ORCAMENTO_ITENS", "ID_ORCAMENTO_ITEM",
              {{"ID_ORCAMENTO", m.orcamento}, {"DESCRI_INT_ITEM", "Item EXCLUIDO"}, {"COD_INT_ITEM", "X-EXC"},
               {"Quantidade", 1}, {"Valor_Unitario", 10}, {"Valor_SubTotal", 10}, {"EXCLUIDO", 1}});
  // Adds an address to the entity behind company 1. The flag is written explicitly, so a later
  // filter on EXCLUIDO = 0 finds these rows.
  const auto endereco = [&](const char* tipo, const char* rua, bool excluido) {
    b().inserir("ENTIDADE_ENDERECO", "ID_ENTIDADE_END",
                {{"ID_ENTIDADE", m.entidadeEmpresa}, {"TIPO_END", tipo}, {"Rua", rua}, {"EXCLUIDO", excluido ? 1 : 0}});
  };
  endereco("Cobrança", "Rua de Cobrança", false);
  // Has to run before the new main address is inserted: the condition looks only at owner and
  // type, so in the reverse order it would rename and delete the new one too.
  b().executar("UPDATE ENTIDADE_ENDERECO SET EXCLUIDO = 1, Rua = 'Rua EXCLUIDO' WHERE ID_ENTIDADE = ? AND TIPO_END = 'Principal'",
               {m.entidadeEmpresa});
  endereco("Principal", "Av. Paulista", false);
  // Kept as typed, without its mask: the documents print it masked.
  b().executar("UPDATE ENTIDADE_ENDERECO SET CEP = '01310100' WHERE ID_ENTIDADE = ? AND TIPO_END = 'Principal' AND EXCLUIDO = 0",
               {m.entidadeEmpresa});

  // Dated on the closing day itself, so a period test that leaves out its upper bound loses this
  // quote. The line takes the quote's own status instead of the default "Aprovado".
  w.orcamento2 = orcamento(m.empresa, m.consumidor, w.fimOrcamentos, "Em Negociação", 100,
                           {{"Engrenagem especial", "ENG-1", 2, 50, "Em Negociação"}});
  // The day before the period, 29/02/2024 as that year is a leap year; the next quote falls on
  // 01/04/2024. Both are taken from the bounds and follow them if the period is moved.
  orcamento(m.empresa, m.cliente, w.inicioOrcamentos.addDays(-1), "Aprovado", 10, {{"Item FORA", "X-FOR", 1, 10}});
  orcamento(m.empresa, m.cliente, w.fimOrcamentos.addDays(1), "Aprovado", 10, {{"Item FORA", "X-FOR", 1, 10}});
  // Dated mid-period and of company 1, so only its deleted flag sets it apart from a quote that
  // belongs in the report.
  orcamento(m.empresa, m.consumidor, QDate(2024, 3, 15), "Aprovado", 10, {{"Item EXCLUIDO", "X-EXC", 1, 10}}, true);
  orcamento(m.empresa2, m.cliente, QDate(2024, 3, 15), "Aprovado", 20, {{"Item EMPRESA 2", "X-EMP", 2, 10}});

  // Customers for the "no recent quote" list: one whose last quote is older
  // than the period, one with none, a deleted one and a supplier.
  const qint64 antigo = b().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Cliente Antigo Ltda"}, {"Tipo_Cliente", 1}});
  // Gives the old customer a quote of 10/01/2024, before the period opens on 01/03/2024. It is of
  // company 2, so a search for the last quote limited to company 1 would not find it.
  orcamento(m.empresa2, antigo, QDate(2024, 1, 10), "Declinado", 5, {{"Item FORA", "X-FOR", 1, 5}});
  b().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Cliente Novo Ltda"}, {"Tipo_Cliente", 1}, {"Telefone", "(19) 3456-7890"}});
  b().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Cliente EXCLUIDO"}, {"Tipo_Cliente", 1}, {"EXCLUIDO", 1}});

  // Follow-ups: the road's (company 1), one of company 2, a deleted one.
  b().inserir("ORCAMENTO_FOLLOWUP", "ID_ORCAMENTO_FOLLOWUP",
              {{"ID_EMPRESA", m.empresa2}, {"ID_ENTIDADE", m.cliente}, {"OBS", "Retornar em abril"},
               {"STATUS_FOLLOWUP", "Neutro"}, {"DATA_PROX_CONTATO", QDate(2024, 4, 2)}});
  b().inserir("ORCAMENTO_FOLLOWUP", "ID_ORCAMENTO_FOLLOWUP",
              {{"ID_EMPRESA", m.empresa}, {"ID_ENTIDADE", m.cliente}, {"OBS", "Follow-up EXCLUIDO"}, {"EXCLUIDO", 1}});
}

// Creates a catalogue item whose descriptions carry the marker. The code takes only the first
// three letters, "EXCLUIDO" giving X-EXC, so two markers that begin alike would share a code.
// Later builders look for the exact text "Item " plus the marker, so the prefix can't change here
// alone.
qint64 itemMarcado(const Mundo& m, const QString& marca) {
  return b().inserir("ITEM", "ID_ITEM",
                     {{"DESCRI_INT_ITEM", QStringLiteral("Item ") + marca}, {"DESCRI_EXT_ITEM", QStringLiteral("Item ") + marca},
                      {"COD_INT_ITEM", QStringLiteral("X-") + marca.left(3)}, {"ID_Unidade", m.unidade}});
}

// Writes one requisition with its deadline 19 days after its date: 01/04 gives 20/04 and 30/04
// gives 19/05. The extra columns are appended without merging, so they should not repeat a column
// already in the base list.
qint64 requisicao(qint64 empresa, qint64 item, QDate dia, double qtde, const char* solicitante = "ana",
                  const ord::Valores& extra = {}) {
  ord::Valores v = {{"ID_EMPRESA", empresa}, {"ID_ITEM", item}, {"QUANTIDADE", qtde}, {"DATA_CADASTRO", dia},
                    {"PRAZO_REQUISICAO", dia.addDays(19)}, {"SOLICITANTE", solicitante}};
  for (const auto& e : extra) v.push_back(e);
  return b().inserir("COMPRAS_REQUISICAO", "ID_REQUISICAO", v);
}

// One purchase line. IPI and ICMS are percentages here, not amounts: 10 on a subtotal of 125,00
// stands behind the 12,50 of IPI in the first order's totals.
struct LinhaCompra {
  qint64 item;
  double quantidade, unitario, ipi = 0, icms = 0;
  bool excluida = false, recebida = false;
};

// Writes a purchase order and its lines, repeating company and supplier on each line and setting
// delivery 20 days after the order, so 05/04 gives 25/04. Header totals come only from extra; an
// order without them gets none written here.
qint64 pedidoCompra(qint64 empresa, qint64 fornecedor, QDate dia, const std::vector<LinhaCompra>& linhas,
                    const ord::Valores& extra = {}) {
  ord::Valores v = {{"ID_EMPRESA", empresa}, {"ID_ENTIDADE", fornecedor}, {"DATA_CADASTRO", dia}};
  // A deleted order was deleted once its lines were written.
  ord::Valores fim;
  // Sends an EXCLUIDO pair to the closing update and any other pair to the insert, so a caller can
  // pass them in one list without minding when each is applied.
  for (const auto& e : extra) (e.first == QLatin1String("EXCLUIDO") ? fim : v).push_back(e);
  const qint64 id = b().inserir("COMPRAS_PEDIDO", "ID_PEDIDO_COMPRA", v);
  int n = 0;
  for (const LinhaCompra& l : linhas) {
    b().inserir("COMPRAS_PEDIDO_ITENS", "ID_PEDIDO_COMPRA_ITEM",
                {{"ID_PEDIDO_COMPRA", id}, {"NUM_ITEM", ++n}, {"ID_EMPRESA", empresa}, {"ID_ITEM", l.item},
                 {"ID_ENTIDADE", fornecedor}, {"Quantidade", l.quantidade}, {"Valor_Unitario", l.unitario},
                 {"SubTotal", ord::arredondar(l.quantidade * l.unitario, 2)}, {"IPI", l.ipi}, {"ICMS", l.icms},
                 {"Valor_Frete", 0.0}, {"Prazo_Entrega", dia.addDays(20)}, {"DATA_CADASTRO", dia},
                 {"Recebido", l.recebida ? 1 : 0}, {"EXCLUIDO", l.excluida ? 1 : 0}});
  }
  if (!fim.empty()) b().atualizar("COMPRAS_PEDIDO", "ID_PEDIDO_COMPRA", id, fim);
  return id;
}

// Creates the marked items first, since requisitions and order lines refer to them by id, then
// writes the requisitions and the orders.
void construirCompras(MundoRelatoriosOperacoes& w) {
  const Mundo& m = w.m;
  const qint64 fora = itemMarcado(m, QStringLiteral("FORA"));
  const qint64 excluido = itemMarcado(m, QStringLiteral("EXCLUIDO"));
  const qint64 empresa2 = itemMarcado(m, QStringLiteral("EMPRESA 2"));
  b().atualizar("ITEM", "ID_ITEM", m.produto1, {{"COD_EXT_ITEM", "FOR-PX6"}, {"DESCRI_EXT_ITEM", "Parafuso M6 zincado"}});

  w.requisicao1 = requisicao(m.empresa, m.produto1, w.inicioCompras, 50, "ana", {{"OBS", "Para a linha 2"}});
  // Falls on the last day of the period and is approved, whereas the first requisition is written
  // without the approval column.
  w.requisicao2 = requisicao(m.empresa, m.produto2, w.fimCompras, 20, "rui", {{"APROVADA", 1}});
  w.requisicaoEmpresa2 = requisicao(m.empresa2, empresa2, QDate(2024, 4, 15), 1);
  // These two fall on 31/03 and 01/05, one day beyond either bound.
  requisicao(m.empresa, fora, w.inicioCompras.addDays(-1), 1);
  requisicao(m.empresa, fora, w.fimCompras.addDays(1), 1);
  requisicao(m.empresa, excluido, QDate(2024, 4, 15), 1, "ana", {{"EXCLUIDO", 1}});

  // The totals cover the two live lines: 50 x 2,50 = 125,00 and 20 x 1,2345 = 24,69 make 149,69;
  // IPI is 10 % of 125,00 = 12,50; ICMS is 18 % of 149,69 = 26,94; products plus IPI give 162,19.
  // The deleted line's 10,00 is in none of them, so a change to a quantity or price has to be
  // carried into these figures.
  w.pedidoCompra1 = pedidoCompra(m.empresa, m.fornecedor1, QDate(2024, 4, 5),
                                 {{m.produto1, 50, 2.5, 10, 18}, {m.produto2, 20, 1.2345, 0, 18}, {excluido, 1, 10, 0, 0, true}},
                                 {{"OBS", "Entregar na portaria 2"}, {"Total_Produtos", 149.69}, {"Total_IPI", 12.5},
                                  {"Total_ICMS", 26.94}, {"Total_Frete", 0.0}, {"Total_Pedido", 162.19}});
  // Applies to the whole order, so the deleted line receives the contact and the payment terms as
  // well.
  b().executar("UPDATE COMPRAS_PEDIDO_ITENS SET Contato = 'Sr. Paulo', ID_FORMA_PG0TO = ? WHERE ID_PEDIDO_COMPRA = ?",
               {m.prazo, w.pedidoCompra1});
  // The zeros and the false only fill the places up to the last flag, which marks the line as
  // received. The total is 10 x 3,00.
  w.pedidoCompra2 = pedidoCompra(m.empresa, m.fornecedor2, w.fimCompras, {{m.produto1, 10, 3, 0, 0, false, true}},
                                 {{"Total_Produtos", 30.0}, {"Total_Pedido", 30.0}});
  pedidoCompra(m.empresa, m.fornecedor1, w.inicioCompras.addDays(-1), {{fora, 1, 10}});
  pedidoCompra(m.empresa, m.fornecedor1, w.fimCompras.addDays(1), {{fora, 1, 10}});
  // The order is deleted and its line is not, so a query that starts from the lines has to check
  // the header's flag as well.
  pedidoCompra(m.empresa, m.fornecedor1, QDate(2024, 4, 15), {{excluido, 1, 10}}, {{"EXCLUIDO", 1}});
  pedidoCompra(m.empresa2, m.fornecedor1, QDate(2024, 4, 15), {{empresa2, 2, 10}}, {{"Total_Produtos", 20.0}, {"Total_Pedido", 20.0}});
}

void construirFluxo(MundoRelatoriosOperacoes& w) {
  const Mundo& m = w.m;
  // Writes a title settled in full on the day it falls due: paid equals value, the open balance is
  // zero, and one movement carries the same amount and date. The pagar flag sets exactly one of
  // the two direction columns.
  const auto baixa = [&](qint64 empresa, bool pagar, double valor, QDate dia) {
    const qint64 t = b().inserir("C_PAGAR_RECEBER", "ID_C_PAGAR_RECEBER",
                                 {{"ID_EMPRESA", empresa}, {"C_PAGAR", pagar ? 1 : 0}, {"C_RECEBER", pagar ? 0 : 1},
                                  {"Titulo", "FLX"}, {"Valor", valor}, {"Valor_Pago", valor}, {"Valor_Saldo", 0.0},
                                  {"Data_Vencimento", dia}, {"Data_Vencimento_Inicial", dia}, {"Data_Lancamento", dia}});
    b().inserir("C_PAGAR_RECEBER_MOV", "ID_C_PAGAR_RECEBER_MOV",
                {{"ID_C_PAGAR_RECEBER", t}, {"Valor_Baixa", valor}, {"Data_Baixa", dia}});
  };
  // This and the payment below leave 1.000,00 - 400,00 = 600,00, which is the balance stored
  // further down for the same day. Balances are not reckoned from movements here, so the two must
  // be changed together.
  baixa(m.empresa, false, 1000, w.inicioFluxo);
  baixa(m.empresa, true, 400, w.inicioFluxo);
  baixa(m.empresa2, false, 444.44, w.inicioFluxo);
  // Stores a day's balance for one company exactly as given; the manual flag tells a typed balance
  // from a carried one.
  const auto saldo = [&](qint64 empresa, QDate dia, double valor, bool manual, bool excluido) {
    b().inserir("C_PAGAR_RECEBER_MOV_SALDOS", "ID_MOV_SALDOS",
                {{"ID_EMPRESA", empresa}, {"DATA_SALDO", dia}, {"VALOR_SALDO", valor},
                 {"LANCAMENTO_MANUAL", manual ? 1 : 0}, {"EXCLUIDO", excluido ? 1 : 0}});
  };
  saldo(m.empresa, w.inicioFluxo.addDays(-1), 111.11, false, false);
  saldo(m.empresa, w.inicioFluxo, 600, false, false);
  saldo(m.empresa, w.inicioFluxo.addDays(1), 5000, true, false);
  // No movement is written for this day, so the balance repeats the 5.000,00 typed the day before.
  saldo(m.empresa, w.fimFluxo, 5000, false, false);
  saldo(m.empresa, w.fimFluxo.addDays(1), 222.22, false, false);
  // Later than the other balances written here, so a search for the latest balance that ignores
  // the deleted flag would come back with 333,33.
  saldo(m.empresa, QDate(2024, 5, 20), 333.33, true, true);
  saldo(m.empresa2, w.inicioFluxo, 444.44, false, false);
}

// Completes the base world's machine, adds a press of company 2 and a deleted machine, and then
// records stoppages against the first two.
void construirMaquinas(MundoRelatoriosOperacoes& w) {
  const Mundo& m = w.m;
  b().atualizar("MAQUINAS_EQUIPAMENTOS", "ID_MAQUINA_EQUIPAMENTO", m.maquina,
                {{"Ativo_Revenda", "Ativo"}, {"Ano_Fabricacao", 2015}, {"Vida_Util", 20}, {"Periodicidade_Manutencao", 90},
                 {"Preventiva_Periodo_Dia", 30}, {"Peso", 2500}});
  const qint64 prensa = b().inserir("MAQUINAS_EQUIPAMENTOS", "ID_MAQUINA_EQUIPAMENTO",
                                    {{"ID_EMPRESA", m.empresa2}, {"Descricaco_Maq_Equip", "Prensa Hidráulica"}, {"Status", "Ativo"}});
  b().inserir("MAQUINAS_EQUIPAMENTOS", "ID_MAQUINA_EQUIPAMENTO",
              {{"ID_EMPRESA", m.empresa}, {"Descricaco_Maq_Equip", "Máquina EXCLUIDO"}, {"EXCLUIDO", 1}});
  const qint64 mecanico = b().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Pedro Mecânico"}});
  // Records a stoppage that is released on the day it began, with the same mechanic throughout.
  // The row's company is fixed to company 1, even for the press, whose own record belongs to
  // company 2.
  const auto parada = [&](qint64 maquina, QDate dia, double horas, const char* tipo, const char* motivo, bool excluida) {
    b().inserir("MAQUINAS_EQUIPAMENTOS_MANUTENCAO", "ID_MAQUINA_EQUIPAMENTO_MANUTENCAO",
                {{"ID_EMPRESA", m.empresa}, {"ID_MAQUINA_EQUIPAMENTO", maquina}, {"ID_ENTIDADE_COLABORADOR", mecanico},
                 {"Tipo_Manutencao", tipo}, {"Data_Parada", dia}, {"Turno", "1º"}, {"Data_Liberacao", dia},
                 {"Horas_Paradas", horas}, {"Motivo", motivo}, {"EXCLUIDO", excluida ? 1 : 0}});
  };
  // With the next row this gives the lathe 3,5 + 2 = 5,5 hours in June, one corrective and one
  // preventive stop, each on a boundary day.
  parada(m.maquina, w.inicioMaquinas, 3.5, "Corretiva", "Troca de rolamento", false);
  parada(m.maquina, w.fimMaquinas, 2, "Preventiva", "Lubrificação", false);
  parada(m.maquina, w.inicioMaquinas.addDays(-1), 4, "Corretiva", "Parada FORA", false);
  parada(m.maquina, w.fimMaquinas.addDays(1), 1, "Corretiva", "Parada FORA", false);
  parada(prensa, QDate(2024, 6, 10), 1.5, "Corretiva", "Vazamento de óleo", false);
  // Inside the period, so counting it by mistake would raise the lathe's June hours from 5,5 to
  // 14,5.
  parada(m.maquina, QDate(2024, 6, 15), 9, "Corretiva", "Parada EXCLUIDO", true);
}

// One received line. Unlike LinhaCompra, the taxes here are amounts: 100 x 2,50 = 250,00 carries
// 45,00 of ICMS and 25,00 of IPI. A cost centre of 0 stands for none.
struct ItemRecebido {
  qint64 item;
  double quantidade, unitario, icms = 0, ipi = 0;
  qint64 ccusto = 0;
  bool excluido = false;
};

// Writes a received invoice and its lines. The unit is read from each item at the time of writing,
// so the items must exist beforehand. Numbers are the caller's and may recur between companies.
void notaEntrada(qint64 empresa, qint64 numero, qint64 fornecedor, QDate emissao, QDate entrada,
                 const std::vector<ItemRecebido>& itens, bool excluida = false) {
  const qint64 id = b().inserir("NOTA_FISCAL_ENTRADA", "ID_NOTA_FISCAL_ENTRADA",
                                {{"ID_EMPRESA", empresa}, {"NUMERO_NFe", numero}, {"SERIE", "1"}, {"ID_ENTIDADE", fornecedor},
                                 {"DATA_EMISSAO", emissao}, {"DATA_ENTRADA", entrada}});
  for (const ItemRecebido& i : itens) {
    b().inserir("NOTA_FISCAL_ENTRADA_ITENS", "ID_NOTA_FISCAL_ENTRADA_ITEM",
                {{"ID_NOTA_FISCAL_ENTRADA", id}, {"ID_ITEM", i.item},
                 {"ID_Unidade", b().escalar("SELECT ID_Unidade FROM ITEM WHERE ID_ITEM = ?", {i.item})},
                 {"ID_CCusto", i.ccusto}, {"QUANTIDADE", i.quantidade}, {"VALOR_UNITARIO", i.unitario},
                 {"VALOR_SUBTOTAL", ord::arredondar(i.quantidade * i.unitario, 2)}, {"VALOR_ICMS", i.icms},
                 {"VALOR_IPI", i.ipi}, {"EXCLUIDO", i.excluido ? 1 : 0}});
  }
  // A deleted invoice was deleted once its items were written.
  if (excluida) b().atualizar("NOTA_FISCAL_ENTRADA", "ID_NOTA_FISCAL_ENTRADA", id, {{"EXCLUIDO", 1}});
}

void construirRecebimento(MundoRelatoriosOperacoes& w) {
  const Mundo& m = w.m;
  // Finds an item by its exact description. It relies on construirCompras having inserted the
  // marked items, and on each description belonging to one item.
  const auto item = [](const char* nome) {
    return b().escalar("SELECT ID_ITEM FROM ITEM WHERE DESCRI_INT_ITEM = ?", {nome}).toLongLong();
  };
  const qint64 fora = item("Item FORA"), excluido = item("Item EXCLUIDO"), empresa2 = item("Item EMPRESA 2");
  const auto ccusto = [](const char* nome) {
    return b().inserir("CCUSTO", "ID_CCusto", {{"Descricao", nome}});
  };
  const qint64 producao = ccusto("Produção"), manutencao = ccusto("Manutenção");
  const QDate i = w.inicioRecebimento, f = w.fimRecebimento;
  // Issued on 01/07 but entered on 02/07, the only invoice here whose two dates differ, so it
  // shows which date a report goes by. Its live lines come to 250,00 + 50,00 = 300,00.
  notaEntrada(m.empresa, 5001, m.fornecedor1, i, i.addDays(1),
              {{m.produto1, 100, 2.5, 45, 25, producao}, {m.produto2, 40, 1.25, 9, 0, manutencao},
               {excluido, 1, 10, 0, 0, 0, true}});
  notaEntrada(m.empresa, 5002, m.fornecedor2, f, f, {{m.produto2, 300, 1.2}});
  notaEntrada(m.empresa, 4990, m.fornecedor1, i.addDays(-1), i.addDays(-1), {{fora, 1, 10}});
  notaEntrada(m.empresa, 5090, m.fornecedor1, f.addDays(1), f.addDays(1), {{fora, 1, 10}});
  notaEntrada(m.empresa, 5003, m.fornecedor1, QDate(2024, 7, 15), QDate(2024, 7, 15), {{excluido, 1, 10}}, true);
  // Repeats number 5001 from the same supplier under company 2, so number and supplier alone do
  // not identify an invoice.
  notaEntrada(m.empresa2, 5001, m.fornecedor1, QDate(2024, 7, 15), QDate(2024, 7, 15), {{empresa2, 2, 10}});
}

void construirProducao(MundoRelatoriosOperacoes& w) {
  const Mundo& m = w.m;
  const auto item = [](const char* nome) {
    return b().escalar("SELECT ID_ITEM FROM ITEM WHERE DESCRI_INT_ITEM = ?", {nome}).toLongLong();
  };
  const qint64 fora = item("Item FORA"), excluido = item("Item EXCLUIDO");
  // An item of its own for planning that already has a production order, so its text shows up if
  // such a row is listed as still waiting.
  const qint64 comOp = itemMarcado(m, QStringLiteral("COM OP"));
  const qint64 ana = b().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Ana Operadora"}});
  const qint64 bruno = b().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Bruno Operador"}});
  const qint64 rebarba = b().inserir("MOTIVO_REFUGO", "ID_MOTIVO_REFUGO", {{"Motivo_Refugo", "Rebarba"}});
  const qint64 dimensional = b().inserir("MOTIVO_REFUGO", "ID_MOTIVO_REFUGO", {{"Motivo_Refugo", "Dimensional"}});
  const auto op = [&](qint64 produto, double qtde, bool excluida) {
    return b().inserir("ORDEM_PRODUCAO", "ID_OP", {{"ID_ITEM", produto}, {"Quantidade", qtde}, {"Quantidade_OP", qtde},
                                                   {"EXCLUIDO", excluida ? 1 : 0}});
  };
  // The deleted item's and the deleted order's rows were written while they
  // lived; both are deleted once they are, as another workstation does.
  const int itemExcluido =
      b().escalar("SELECT EXCLUIDO FROM ITEM WHERE ID_ITEM = ?", {excluido}).toInt();
  // Lifts the deleted flag while rows are written under this item. The value read just before is
  // put back by the last statement of the function, so the item ends as it was found.
  b().executar("UPDATE ITEM SET EXCLUIDO = 0 WHERE ID_ITEM = ?", {excluido});
  // The third order is inserted live, because a shop-floor entry is still to be written under it;
  // it is marked deleted near the end.
  const qint64 op1 = op(m.produto1, 100, false), op2 = op(m.produto2, 50, false), opExcluida = op(excluido, 1, false);
  w.ordemProducao = op1;
  b().atualizar("ORDEM_PRODUCAO", "ID_OP", op1, {{"Prazo_Entrega", QDate(2024, 8, 30)}, {"OBS", "Lote piloto"}});
  // The deleted bill line asks for 99 pieces, a quantity that stands out at once if the line is
  // printed or summed.
  b().inserir("ITEM_ESTRUTURA", "ID_ITEM_ESTRUTURA",
              {{"ID_ITEM", m.produto1}, {"ID_ITEM_PRODUTO", excluido}, {"Quantidade", 99}, {"EXCLUIDO", 1}});
  // Takes the product apart from the order's own, which lets a decoy entry show a marked item
  // while hanging on a live order. The underscore in excluido_ keeps the flag distinct from the
  // captured item id excluido.
  const auto lancamento = [&](qint64 ordem, qint64 produto, QDate dia, qint64 operador, double aprovada, double refugo,
                              qint64 motivo, bool excluido_) {
    b().inserir("ORDEM_PRODUCAO_LANCAMENTO", "ID_OP_LANCAMENTO",
                {{"ID_OP", ordem}, {"ID_ITEM", produto}, {"DATA_CADASTRO", dia}, {"ID_ENTIDADE_COLABORADOR", operador},
                 {"Quantidade_Aprovada", aprovada}, {"Quantidade_Refugo", refugo}, {"ID_MOTIVO_REFUGO", motivo},
                 {"EXCLUIDO", excluido_ ? 1 : 0}});
  };
  const QDate i = w.inicioProducao, f = w.fimProducao;
  // The three entries that count give 40 + 50 = 90 approved and 2 + 3 = 5 scrapped of the first
  // product, and 30 of the second with no scrap and hence no reason. By operator that is 40 for
  // Ana and 80 for Bruno.
  lancamento(op1, m.produto1, i, ana, 40, 2, rebarba, false);
  lancamento(op2, m.produto2, i, bruno, 30, 0, 0, false);
  lancamento(op1, m.produto1, f, bruno, 50, 3, dimensional, false);
  lancamento(op1, fora, i.addDays(-1), ana, 1, 1, rebarba, false);
  lancamento(op1, fora, f.addDays(1), ana, 1, 1, rebarba, false);
  lancamento(op1, excluido, QDate(2024, 8, 8), ana, 1, 1, rebarba, true);
  // The entry itself is live and inside the period; what rules it out is the deletion of its
  // order, so a filter on the entry's own flag is not enough.
  lancamento(opExcluida, excluido, QDate(2024, 8, 8), ana, 1, 1, rebarba, false);

  const qint64 pedido = b().inserir("PEDIDO_VENDA", "ID_PEDIDO_VENDA",
                                    {{"ID_EMPRESA", m.empresa}, {"ID_ENTIDADE", m.cliente}, {"Data_Pedido", i}});
  // Each entry from a line of the order that exists.
  const auto pcp = [&](qint64 linha, qint64 produto, double qtde, QDate prazo, bool gerada, bool excluida) {
    // The line number must be new on each call, since all five lines go into the same order. Sales
    // line and planning row get the same product and quantity, and the line is flagged as already
    // added to planning.
    const qint64 idLinha = b().inserir("PEDIDO_VENDA_ITENS", "ID_PEDIDO_VENDA_ITEM",
                                       {{"ID_PEDIDO_VENDA", pedido}, {"NUM_ITEM", linha}, {"ID_ITEM", produto},
                                        {"Quantidade", qtde}, {"Adicionado_PCP", 1}});
    b().inserir("PCP", "ID_PCP",
                {{"ID_PEDIDO_VENDA_ITEM", idLinha}, {"ID_PEDIDO_VENDA", pedido}, {"NUM_ITEM", linha}, {"ID_ITEM", produto},
                 {"Quantidade", qtde}, {"Prazo_Entrega", prazo}, {"DATA_CADASTRO", i}, {"OP_Gerada", gerada ? 1 : 0},
                 {"EXCLUIDO", excluida ? 1 : 0}});
  };
  // Two deadlines for one product: 20 + 5 = 25 pieces wait if a report groups by product, or two
  // separate rows if it does not.
  pcp(1, m.produto1, 20, QDate(2024, 8, 20), false, false);
  pcp(2, m.produto1, 5, QDate(2024, 8, 25), false, false);
  pcp(3, m.produto2, 7, QDate(2024, 8, 22), false, false);
  pcp(4, comOp, 9, QDate(2024, 8, 22), true, false);
  pcp(5, excluido, 9, QDate(2024, 8, 22), false, true);
  // Kept until after the shop-floor entry under this order is written, so that the entry never
  // goes in beneath a deleted order.
  b().executar("UPDATE ORDEM_PRODUCAO SET EXCLUIDO = 1 WHERE ID_OP = ?", {opExcluida});
  b().executar("UPDATE ITEM SET EXCLUIDO = ? WHERE ID_ITEM = ?", {itemExcluido, excluido});
}

}  // namespace

// The base world comes first because each builder reads ids from w.m. The periods are the struct's
// own defaults and the builders only read them, so the dates a test asks for are those the rows
// were placed around.
MundoRelatoriosOperacoes construirMundoRelatoriosOperacoes() {
  MundoRelatoriosOperacoes w;
  w.m = construirMundo();
  construirOrcamentos(w);
  construirCompras(w);
  construirFluxo(w);
  construirMaquinas(w);
  construirRecebimento(w);
  construirProducao(w);
  return w;
}

}  // namespace teste
