// The sales order and voucher reports run as the menu runs them: the runner
// opens the shipped definition with its key's formula, the preview saves a
// PDF, and the PDF holds the title, the period, a row, the group and grand
// totals, and none of the rows the key leaves out.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "foundation/mdl_globais.h"
#include "relatorio/form_preview_relat.h"
#include "previas_abertas.h"
#include "relatorio/mdl_relatorios.h"
#include "support/banco_teste.h"
#include "support/fabrica.h"
#include "support/leitura_pdf.h"
#include "support/mundo_relatorios_vendas.h"
#include "support/pdf_relatorio.h"
#include "support/prompt_roteiro.h"

namespace test_layouts_vendas {

namespace {

namespace G = MDL_GLOBAIS;

// One row of the table both main loops walk. A new report key is covered by adding a row here: the
// test with data reads every field but comPeriodo, and the test without data reads only chave,
// titulo and comPeriodo.
struct Caso {
  // Goes to the runner through fromLatin1, so it has to stay plain ASCII. It also names the saved
  // PDF and labels the failure trace, which means two rows with the same key would write to the
  // same file.
  const char* chave;
  // Searched as literal text anywhere on the page, so it needs no escapes. A title that begins
  // another one matches both: "NFes Agrupado por CFOP" is also found in "NFes Agrupado por CFOP -
  // Impostos", and there it is the expected rows that tell the two apart.
  const char* titulo;
  // The \s+ between columns accepts any run of blanks or line breaks, so column widths can change
  // but column order cannot. Dots in amounts must be escaped, as in 1\.000,00. Where a pattern has
  // to span several lines it uses [\s\S]*, because a plain dot stops at a line break.
  std::vector<const char*> esperados;  // regular expressions over the page text
  // Plain, case-sensitive text, not patterns. The markers are in capitals so that they do not
  // collide with ordinary wording: "ENTREGUE" is not found in "saldo a entregar", nor "CANCELADO"
  // in the "CANCELADA" mark. A marker must not occur in a title or heading either, since the whole
  // page is searched.
  std::vector<const char*> ausentes;   // the markers of the rows the key leaves out
  // Read only by the test without rows. False means the page does not print "05/03/2022 a
  // 31/03/2022", either because the report has no period or because it words it differently. It
  // stays last so that most rows can leave it out and get true.
  bool comPeriodo = true;
};

// Every key's kept rows add to 1.234,56 unless the key keeps delivered lines too.
const std::vector<const char*> kForaDaCarteira = {"FORA", "EXCLUIDO", "EMPRESA 2", "CANCELADO", "ENCERRADO", "ENTREGUE"};
// Vouchers are checked for three markers only; the order states (cancelled, closed, delivered) are
// not among them.
const std::vector<const char*> kForaDosVales = {"FORA", "EXCLUIDO", "EMPRESA 2"};
// For invoice keys that keep every CFOP. REMESSA is missing on purpose: the shipment of 100,00 is
// listed, which is why these reports total 1.334,56 and not 1.234,56.
const std::vector<const char*> kForaDasNotas = {"FORA", "EXCLUIDO", "EMPRESA 2", "CANCELADO"};
// For invoice keys limited to revenue. With REMESSA out as well, the total falls back to 1.000,00
// + 234,56 = 1.234,56.
const std::vector<const char*> kForaDoFaturamento = {"FORA", "EXCLUIDO", "EMPRESA 2", "CANCELADO", "REMESSA"};

// The expected figures depend on one another, so a change to the test data has to be carried
// through all of them. Shares are of the value total: 1.000,00 / 1.234,56 gives 81,00%, and
// 1.330,00 / 1.564,56 gives 85,01%. Margin is value less quantity times cost: 234,56 - 5 x 30,50 =
// 82,06, which is 34,98% of 234,56. Total margins are worked out from the summed amounts, not by
// averaging lines: 482,06 / 1.234,56 gives 39,05%.
const std::vector<Caso>& casos() {
  // Built on the first call, from inside a test, when the marker lists above are already
  // initialised; each row then holds its own copy of its list. In the raw material rows the need
  // is the open quantity times the use per piece, 6 x 2 = 12, and the shortage is 12 - 5 in stock
  // = 7. Stock above the need shows a shortage of 0,0000, never a negative one: 6 open against
  // 200.
  static const std::vector<Caso> c = {
      {"Pedido_Vendas_Clientes",
       "Pedidos em Carteira - Agrupado por Cliente",
       {R"(Pedidos de 05/03/2022 a 31/03/2022)", R"(Cliente: Comércio Mineiro d'Ouro Ltda)",
        R"(05/03/2022\s+1\s+PX-01\s+Parafuso sextavado M6\s+PC\s+OC-77\s+10,0000\s+100,0000\s+1\.000,00\s+4,0000\s+6,0000\s+25/03/2022)",
        R"(Total do cliente\s+5,0000\s+234,56\s+5,0000)", R"(Total geral\s+15,0000\s+1\.234,56\s+11,0000)"},
       kForaDaCarteira},
      {"Pedido_Vendas_Produto",
       "Pedidos em Carteira - Agrupado por Produto",
       {R"(Pedidos de 05/03/2022 a 31/03/2022)", R"(Produto: PC-02 - Porca sextavada M6)",
        R"(31/03/2022\s+1\s+José da Silva\s+OC-88\s+5,0000\s+46,9120\s+234,56\s+0,0000\s+5,0000\s+20/04/2022)",
        R"(Total do produto\s+10,0000\s+1\.000,00\s+6,0000)", R"(Total geral\s+15,0000\s+1\.234,56\s+11,0000)"},
       kForaDaCarteira},
      {"Pedido_Vendas_Valor",
       "Pedidos em Carteira - Representatividade por Cliente",
       {R"(Pedidos de 05/03/2022 a 31/03/2022)", R"(Comércio Mineiro d'Ouro Ltda\s+1\s+6,0000\s+1\.000,00\s+81,00%)",
        R"(José da Silva\s+1\s+5,0000\s+234,56\s+19,00%)", R"(Total geral\s+2\s+11,0000\s+1\.234,56)"},
       kForaDaCarteira},
      // Delivered lines too: the search is by the customer's order number, open or not.
      {"Pedido_Vendas_Pesquisa_Pedido_Cliente",
       "Pedidos em Carteira - Agrupado por Número do Pedido do Cliente",
       {R"(Pedidos de 05/03/2022 a 31/03/2022)", R"(Pedido do cliente: OC-88)",
        R"(05/03/2022\s+3\s+Comércio Mineiro d'Ouro Ltda\s+X-ENT\s+Item ENTREGUE\s+PC\s+3,0000\s+100,0000\s+300,00\s+2,0000\s+0,0000)",
        R"(Total do pedido do cliente\s+8,0000\s+534,56\s+5,0000)", R"(Total geral\s+18,0000\s+1\.534,56\s+11,0000)"},
       {"FORA", "EXCLUIDO", "EMPRESA 2", "CANCELADO", "ENCERRADO"}},
      {"Vales_Por_Cliente_Produto",
       "Vales - Por Cliente / Produto",
       {R"(Período: 05/03/2022 a 31/03/2022)", R"(Cliente: Comércio Mineiro d'Ouro Ltda)",
        R"(Produto: PX-01 - Parafuso sextavado M6)",
        R"(101\s+05/03/2022\s+PX-01\s+Parafuso sextavado M6\s+PC\s+ABC1D23\s+10,0000\s+100,00\s+1\.000,00)",
        R"(Total do cliente\s+5,0000\s+234,56)", R"(Total geral\s+15,0000\s+1\.234,56)"},
       kForaDosVales},
      {"Vales_Por_Cliente_Mes_Produto",
       "Vales - Por Cliente / Mês / Produto",
       {R"(Período: 05/03/2022 a 31/03/2022)", R"(Cliente: José da Silva)", R"(Mês 3/2022)",
        R"(Produto: PX-01 - Parafuso sextavado M6)",
        R"(101\s+05/03/2022\s+PX-01\s+Parafuso sextavado M6\s+PC\s+ABC1D23\s+10,0000\s+100,00\s+1\.000,00)",
        R"(Total do mês 3/2022\s+5,0000\s+234,56)", R"(Total do cliente\s+5,0000\s+234,56)",
        R"(Total geral\s+15,0000\s+1\.234,56)"},
       kForaDosVales},
      {"Vales_Agrupado_Cidade_Produto",
       "Vales - Por Cidade / Produto",
       {R"(Período: 05/03/2022 a 31/03/2022)", R"(Cidade: Belo Horizonte - MG)", R"(Cidade: São Paulo - SP)",
        R"(102\s+31/03/2022\s+José da Silva\s+PC-02\s+Porca sextavada M6\s+PC\s+ABC1D23\s+5,0000\s+46,912\s+234,56)",
        R"(Total da cidade\s+10,0000\s+1\.000,00)", R"(Total geral\s+15,0000\s+1\.234,56)"},
       kForaDosVales},
      {"Vales_Por_Produto",
       "Vales - Por Produto",
       {R"(Período: 05/03/2022 a 31/03/2022)", R"(Produto: PC-02 - Porca sextavada M6)",
        R"(101\s+05/03/2022\s+Comércio Mineiro d'Ouro Ltda\s+ABC1D23\s+10,0000\s+100,00\s+1\.000,00)",
        R"(Total do produto\s+5,0000\s+234,56)", R"(Total geral\s+15,0000\s+1\.234,56)"},
       kForaDosVales},
      {"Vales_Lista_Corrida_NumVale",
       "Vales - Emitidos",
       {R"(Período: 05/03/2022 a 31/03/2022)", R"(Vale nº 102 - 31/03/2022 - José da Silva)",
        R"(101\s+05/03/2022\s+Comércio Mineiro d'Ouro Ltda\s+PX-01\s+Parafuso sextavado M6)",
        R"(Total do vale\s+10,0000\s+1\.000,00)", R"(Total geral\s+15,0000\s+1\.234,56)"},
       kForaDosVales},
      // Invoices of revenue: the cancelled one, the shipment and the decoys stay out.
      {"Faturamento_por_data_emissao",
       "NFes Agrupado por Data de Emissão",
       {R"(Emitidas de 05/03/2022 a 31/03/2022)", R"(Emissão: 05/03/2022)", R"(Produto: PC-02 - Porca sextavada M6)",
        R"(1001\s+Comércio Mineiro d'Ouro Ltda\s+6102\s+10,0000\s+100,00\s+1\.000,00)",
        R"(Total do dia\s+5,0000\s+234,56)", R"(Total geral\s+15,0000\s+1\.234,56)"},
       kForaDoFaturamento},
      {"Faturamento_por_cliente",
       "NFes Agrupado por Cliente",
       {R"(Emitidas de 05/03/2022 a 31/03/2022)", R"(Cliente: José da Silva)",
        R"(1002\s+31/03/2022\s+PC-02\s+Porca sextavada M6\s+PC\s+5102\s+5,0000\s+46,912\s+234,56)",
        R"(Total do cliente\s+10,0000\s+1\.000,00)", R"(Total geral\s+15,0000\s+1\.234,56)"},
       kForaDoFaturamento},
      {"Faturamento_Detalhado_Agrupado_Produto",
       "NFes Agrupado por Produto",
       {R"(Emitidas de 05/03/2022 a 31/03/2022)", R"(Produto: PX-01 - Parafuso sextavado M6)",
        R"(1001\s+05/03/2022\s+Comércio Mineiro d'Ouro Ltda\s+6102\s+10,0000\s+100,00\s+1\.000,00)",
        R"(Total do produto\s+5,0000\s+234,56)", R"(Total geral\s+15,0000\s+1\.234,56)"},
       kForaDoFaturamento},
      // Every CFOP: the shipment is in.
      {"Faturamento_Detalhado_Agrupado_CFOP_Cliente",
       "NFes Agrupado por CFOP",
       {R"(Emitidas de 05/03/2022 a 31/03/2022)", R"(CFOP: 5949 - Outra saída)",
        R"(1007\s+15/03/2022\s+X-REM\s+Item REMESSA\s+PC\s+1,0000\s+100,00\s+100,00)",
        R"(Total do CFOP\s+10,0000\s+1\.000,00)", R"(Total geral\s+16,0000\s+1\.334,56)"},
       kForaDasNotas},
      {"Faturamento_Detalhado_Agrupado_CFOP_Cliente_IMPOSTOS",
       "NFes Agrupado por CFOP - Impostos",
       {R"(Emitidas de 05/03/2022 a 31/03/2022)", R"(CFOP: 6102 - Venda de mercadoria)",
        R"(1001\s+05/03/2022\s+Parafuso sextavado M6\s+1\.000,00\s+120,00\s+0,00\s+50,00\s+0,00\s+0,00)",
        R"(Total do CFOP\s+234,56\s+42,22\s+0,00\s+0,00)",
        R"(Total geral\s+1\.334,56\s+162,22\s+0,00\s+50,00\s+0,00\s+0,00)"},
       kForaDasNotas},
      {"Faturamento_Detalhado_Agrupado_Produto_NFe",
       "NFes Emitidas",
       {R"(Emitidas de 05/03/2022 a 31/03/2022)", R"(NF-e nº 1001 Série 1 - 05/03/2022 - Comércio Mineiro d'Ouro Ltda)",
        R"(PX-01\s+Parafuso sextavado M6\s+PC\s+6102\s+10,0000\s+100,00\s+1\.000,00)",
        R"(Total da NF-e\s+5,0000\s+234,56)", R"(Total geral\s+16,0000\s+1\.334,56)"},
       kForaDasNotas},
      {"Faturamento_Detalhado_Agrupado_Produto_Nfe_Canceladas",
       "NFes Canceladas",
       {R"(Emitidas de 05/03/2022 a 31/03/2022)",
        R"(NF-e nº 1006 Série 1 - 10/03/2022 - Comércio Mineiro d'Ouro Ltda - CANCELADA)",
        R"(X-CAN\s+Item CANCELADO\s+PC\s+6102\s+Erro de digitação\s+1,0000\s+10,00\s+10,00)",
        R"(Total da NF-e\s+1,0000\s+10,00)", R"(Total geral\s+1,0000\s+10,00)"},
       {"Parafuso", "Porca", "FORA", "EXCLUIDO", "EMPRESA 2", "REMESSA"}},
      // Cancelled invoices listed and marked, out of the invoiced total.
      {"Faturamento_Geral_Por_PedidoCliente",
       "NFes Agrupado por Pedido do Cliente",
       {R"(Emitidas de 05/03/2022 a 31/03/2022)", R"(Pedido do cliente: OC-77)",
        R"(1006\s+10/03/2022\s+Comércio Mineiro d'Ouro Ltda\s+X-CAN\s+Item CANCELADO\s+CANCELADA\s+1,0000\s+10,00\s+10,00\s+0,00)",
        R"(Total do pedido do cliente\s+1\.000,00)", R"(Total geral\s+1\.334,56)"},
       {"FORA", "EXCLUIDO", "EMPRESA 2"}},
      {"Pedido_Vendas_Faturados",
       "Pedidos Faturados",
       {R"(Emitidas de 05/03/2022 a 31/03/2022)", R"(Pedido nº \d+)",
        R"(1006\s+10/03/2022\s+Comércio Mineiro d'Ouro Ltda\s+X-CAN\s+Item CANCELADO\s+CANCELADA\s+1,0000\s+10,00\s+10,00\s+0,00)",
        R"(Total do pedido\s+1\.000,00)", R"(Total geral\s+1\.234,56)"},
       {"FORA", "EXCLUIDO", "EMPRESA 2", "REMESSA"}},
      {"Romaneio_Producao_Expedicao",
       "Saldo dos Pedidos a Faturar",
       {R"(Pedidos de 05/03/2022 a 31/03/2022)", R"(Prazo de entrega: 25/03/2022)", R"(Cliente: José da Silva)",
        R"(1\s+PX-01\s+Parafuso sextavado M6\s+PC\s+OC-77\s+10,0000\s+100,0000\s+1\.000,00\s+4,0000\s+6,0000)",
        R"(Total do prazo\s+5,0000\s+234,56\s+5,0000)", R"(Total geral\s+15,0000\s+1\.234,56\s+11,0000)"},
       kForaDaCarteira},
      // Open lines due before the start-up date (10/04/2022), any order date, with the days late.
      {"Pedido_Vendas_Atrasados_Grupo_Cliente",
       "Pedidos em Atraso - Agrupado por Cliente",
       {R"(Entregas vencidas até \d\d/\d\d/\d{4} com saldo a entregar)", R"(Cliente: Comércio Mineiro d'Ouro Ltda)",
        R"(05/03/2022\s+1\s+PX-01\s+Parafuso sextavado M6\s+PC\s+OC-77\s+10,0000\s+100,0000\s+1\.000,00\s+4,0000\s+6,0000\s+25/03/2022\s+16)",
        R"(04/03/2022\s+1\s+X-FOR\s+Item FORA\s+PC\s+OC-77\s+1,0000\s+10,0000\s+10,00\s+0,0000\s+1,0000\s+24/03/2022\s+17)",
        R"(Total do cliente\s+11,0000\s+1\.010,00\s+7,0000)", R"(Total geral\s+11,0000\s+1\.010,00\s+7,0000)"},
       {"EXCLUIDO", "EMPRESA 2", "CANCELADO", "ENCERRADO", "ENTREGUE", "José da Silva", "Porca"},
       false},
      {"Pedido_Vendas_Atrasados_Grupo_Produto",
       "Pedidos em Atraso - Agrupado por Produto",
       {R"(Entregas vencidas até \d\d/\d\d/\d{4} com saldo a entregar)", R"(Produto: PX-01 - Parafuso sextavado M6)",
        R"(05/03/2022\s+1\s+Comércio Mineiro d'Ouro Ltda\s+OC-77\s+10,0000\s+100,0000\s+1\.000,00\s+4,0000\s+6,0000\s+25/03/2022\s+16)",
        R"(Total do produto\s+1,0000\s+10,00\s+1,0000)", R"(Total geral\s+11,0000\s+1\.010,00\s+7,0000)"},
       {"EXCLUIDO", "EMPRESA 2", "CANCELADO", "ENCERRADO", "ENTREGUE", "José da Silva", "Porca"},
       false},
      {"Pedido_Vendas_Status",
       "Pedidos em Carteira - Status dos Pedidos",
       {R"(Pedidos com saldo a entregar, pela entrega prevista)", R"(Status: Atrasado)", R"(Status: No prazo)",
        R"(05/03/2022\s+Comércio Mineiro d'Ouro Ltda\s+1\s+PX-01\s+Parafuso sextavado M6\s+10,0000\s+1\.000,00\s+4,0000\s+6,0000\s+25/03/2022\s+16)",
        R"(Total do status\s+11,0000\s+1\.010,00\s+7,0000)", R"(Total do status\s+6,0000\s+244,56\s+6,0000)",
        R"(Total geral\s+17,0000\s+1\.254,56\s+13,0000)"},
       {"EXCLUIDO", "EMPRESA 2", "CANCELADO", "ENCERRADO", "ENTREGUE", "Sem prazo"},
       false},
      // No period and no company in the formula: by company first, deleted rows out.
      {"Lista_Precos_Produto",
       "Lista de Preços por Produto",
       {R"(Empresa: Ordanix Indústria Ltda)", R"(Empresa: Filial Dois Comércio Ltda)",
        R"(Produto: PX-01 - Parafuso sextavado M6)",
        R"(Tabela Varejo\s+Comércio Mineiro d'Ouro Ltda\s+1\.234,56\s+05/03/2022\s+0,00\s+0,00\s+5,00)",
        R"(Preços da empresa\s+2)", R"(Preços listados\s+3)"},
       {"EXCLUIDO", "Tabela Velha"},
       false},
      {"Lista_Precos_Cliente",
       "Lista de Preços por Cliente",
       {R"(Empresa: Ordanix Indústria Ltda)", R"(Cliente: José da Silva)",
        R"(Tabela Varejo\s+PC-02\s+Porca sextavada M6\s+PC\s+46,912\s+31/03/2022)",
        R"(Tabela Filial\s+X-EMP\s+Item EMPRESA 2)", R"(Preços do cliente\s+1)", R"(Preços listados\s+3)"},
       {"EXCLUIDO", "Tabela Velha"},
       false},
      {"Indicador_Faturamento_Clientes_Atendidos_Qtde",
       "Indicador - Clientes Atendidos",
       {R"(NF-e emitidas de 05/03/2022 a 31/03/2022)",
        R"(Comércio Mineiro d'Ouro Ltda\s+1\s+10,0000\s+1\.000,00\s+81,00%)",
        R"(José da Silva\s+1\s+5,0000\s+234,56\s+19,00%)", R"(Total geral\s+2\s+15,0000\s+1\.234,56)"},
       kForaDoFaturamento},
      // Open quantities against the stock of every warehouse, all companies.
      {"Necessidade_Estoques_MRP_PRODUTO",
       "Necessidade de Estoques - Produtos",
       {R"(Empresa: Filial Dois Comércio Ltda)", R"(Produto: X-FOR - Item FORA)",
        R"(05/03/2022\s+Comércio Mineiro d'Ouro Ltda\s+25/03/2022\s+6,0000)",
        R"(A entregar: 2,0000\s+Estoque: 0,0000\s+Falta: 2,0000)",
        R"(A entregar: 6,0000\s+Estoque: 200,0000\s+Falta: 0,0000)", R"(Total geral\s+14,0000)"},
       {"EXCLUIDO", "CANCELADO", "ENCERRADO", "ENTREGUE"},
       false},
      {"Necessidade_Estoques_MRP_MATERIAPRIMA",
       "Necessidade de Estoques - Matérias-Primas",
       {R"(Matéria-prima: MP-01 - Aço SAE 1020)",
        R"(05/03/2022\s+Comércio Mineiro d'Ouro Ltda\s+PX-01\s+Parafuso sextavado M6\s+25/03/2022\s+6,0000\s+2,0000\s+12,0000)",
        R"(Necessidade: 12,0000\s+Estoque: 5,0000\s+Falta: 7,0000)", R"(Total geral\s+12,0000)"},
       {"EXCLUIDO", "Porca", "FORA"},
       false},
      {"Pedido_Vendas_Produto_MRP",
       "Necessidade de Produtos - MRP",
       {R"(Matéria-prima: MP-01 - Aço SAE 1020)",
        R"(05/03/2022\s+Comércio Mineiro d'Ouro Ltda\s+PX-01\s+Parafuso sextavado M6\s+25/03/2022\s+6,0000\s+2,0000\s+12,0000)",
        R"(Necessidade: 12,0000\s+Estoque: 5,0000\s+Falta: 7,0000)", R"(Total geral\s+12,0000)"},
       {"EXCLUIDO", "Porca", "FORA"},
       false},
      // Every order not cancelled, open or not, of every company: by company, then customer.
      {"Pedido_Vendas_Clientes_Atendidos",
       "Pedidos de Venda - Clientes Atendidos",
       {R"(Empresa: Ordanix Indústria Ltda)", R"(Empresa: Filial Dois Comércio Ltda)",
        R"(Comércio Mineiro d'Ouro Ltda\s+5\s+16,0000\s+1\.330,00\s+85,01%)",
        R"(José da Silva\s+1\s+5,0000\s+234,56\s+14,99%)", R"(Total da empresa\s+6\s+21,0000\s+1\.564,56)",
        R"(Total geral\s+7\s+22,0000\s+1\.574,56)"},
       {},
       false},
      // Subtotal x the line's share / 100, rounded per line, by salesperson.
      {"Comissao",
       "Comissões",
       {R"(NF-e emitidas de 05/03/2022 a 31/03/2022)", R"(Vendedor: Carlos Vendedor)", R"(Vendedor: \(não informado\))",
        R"(1001\s+05/03/2022\s+Comércio Mineiro d'Ouro Ltda\s+PX-01\s+Parafuso sextavado M6\s+1\.000,00\s+5,00\s+50,00)",
        R"(Total do vendedor\s+234,56\s+7,04)", R"(Total geral\s+1\.234,56\s+57,04)"},
       kForaDoFaturamento},
      // Cost by the product's structure price; no company in the formula: by company first.
      {"Margem_Contribuicao",
       "Margem de Contribuição",
       {R"(NF-e emitidas de 05/03/2022 a 31/03/2022)", R"(Empresa: Filial Dois Comércio Ltda)",
        R"(Empresa: Ordanix Indústria Ltda)", R"(Produto: PC-02 - Porca sextavada M6)",
        R"(1001\s+05/03/2022\s+Comércio Mineiro d'Ouro Ltda\s+6102\s+10,0000\s+1\.000,00\s+60,0000\s+600,00\s+400,00\s+40,00)",
        R"(1002\s+31/03/2022\s+José da Silva\s+5102\s+5,0000\s+234,56\s+30,5000\s+152,50\s+82,06\s+34,98)",
        R"(X-EMP - Item EMPRESA 2[\s\S]*1,0000\s+10,00\s+0,0000\s+0,00\s+10,00\s+100,00)",
        R"(Total do produto\s+5,0000\s+234,56\s+152,50\s+82,06\s+34,98)",
        R"(Total da empresa\s+15,0000\s+1\.234,56\s+752,50\s+482,06\s+39,05)",
        R"(Total geral\s+16,0000\s+1\.244,56\s+752,50\s+492,06\s+39,54)",
        R"(Margem de contribuição sobre o valor faturado:\s+39,54\s+%)"},
       {"FORA", "EXCLUIDO", "CANCELADO", "REMESSA"}},
  };
  // The table is static, so the reference stays valid for both tests and for every run of them.
  return c;
}

// GoogleTest builds a new fixture object for each test and parameter, so the folder and the prompt
// script below start empty every time. Within one test they are shared by all the keys of the
// loop.
class LayoutsVendas : public teste::ComBanco {
 protected:
  void SetUp() override {
    teste::ComBanco::SetUp();
    // A skip raised in the base SetUp returns only from that function, so it has to be looked at
    // here before going on. The test body is then not run, but TearDown still is.
    if (IsSkipped()) return;
    // A process-wide global, set again before each test body. The path is a string literal
    // supplied by the build, as QStringLiteral requires.
    G::CAMINHO_RELATORIOS = QStringLiteral(ORDANIX_RELATORIOS_FONTE);
    // Fixes "today" so that lateness can be compared to the day. A delivery due on 25/03/2022 is
    // 16 days late and one due on 24/03/2022 is 17, while the line due on 20/04/2022 still counts
    // as on time. Moving this date changes the late and status rows of the table.
    G::DATA_SISTEMA = QDate(2022, 4, 10);
  }
  void TearDown() override {
    // Previews still open go first, so that none is alive when the base class tears down. This
    // also runs after a failed or skipped test, when there may be none to delete.
    for (auto* p : previews()) delete p;
    teste::ComBanco::TearDown();
  }

  // The key run by the runner, saved as a PDF from its preview; the PDF's text.
  QString textoDaChave(const char* chave, QDate inicio, QDate fim, qint64 idRegistro = 0) {
    // The prompt list grows through the whole test, one key after another, so the check compares
    // with the count before this run and not with zero.
    const std::size_t antes = prompts.exibidos().size();
    // The loops leave idRegistro at 0 and select by dates; the voucher test does the reverse,
    // passing null dates and the record's id.
    MDL_Relatorios::ABRE_RELATORIO(QString::fromLatin1(chave), inicio, fim, false, {}, idRegistro, 0, false, 0, 0);
    // Compared before the PDF is saved, because the saving helper is handed the same prompts
    // object. A report that shows a message instead of opening fails here with the message texts
    // printed. It is EXPECT because ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(prompts.exibidos().size(), antes) << prompts.textos().join(QLatin1Char('\n')).toStdString();
    // The file is named after the key, so the PDFs of one loop do not overwrite each other in the
    // shared folder.
    return teste::textoDaPreviaAberta(prompts, dir.filePath(QString::fromLatin1(chave) + QStringLiteral(".pdf")));
  }

  // Deletes the folder and the saved PDFs when the fixture is destroyed, which is after TearDown
  // has closed the previews.
  QTemporaryDir dir;
  teste::PromptRoteiro prompts;
};

// One set of data serves all the keys, so each report has to pick its own rows out of the same mix
// of valid rows and decoys.
TEST_P(LayoutsVendas, CadaChaveTrazLinhasTotaisEDeixaDeForaOQueAFormulaExclui) {
  const teste::MundoRelatoriosVendas w = teste::construirMundoRelatoriosVendas();
  // The company's id exists only once the data is built, and it must be set before the first
  // report runs, since the formulas that filter by company depend on it.
  G::ID_EMPRESA_LOGADA = w.m.empresa;
  for (const Caso& c : casos()) {
    SCOPED_TRACE(c.chave);
    const QString texto = textoDaChave(c.chave, w.inicio, w.fim);
    // Added once the text exists, so a failed check prints the key and the full page text.
    // Failures inside textoDaChave carry the key alone. Both traces end with each pass of the
    // loop.
    SCOPED_TRACE(texto.toStdString());
    EXPECT_TRUE(texto.contains(QString::fromUtf8(c.titulo)));
    // Expected on every report, including those that list all companies or have no company group.
    EXPECT_TRUE(texto.contains(QStringLiteral("Ordanix Indústria Ltda")));
    // Checks the page count as well as the number: a layout that spills onto a second page would
    // print "1 de 2" and fail.
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 1 de 1")));
    // Each pattern is searched on its own over the whole text. The order of columns inside a row
    // is therefore checked, but not the order of rows or groups on the page.
    for (const char* e : c.esperados) {
      EXPECT_TRUE(texto.contains(QRegularExpression(QString::fromUtf8(e)))) << e;
    }
    // An empty list checks nothing, as for the key that takes in every order not cancelled.
    for (const char* a : c.ausentes) EXPECT_FALSE(texto.contains(QString::fromUtf8(a))) << a;
  }
}

// The voucher prints itself, its number and its live lines twice (the
// customer's copy and the company's), its stored total once on each copy.
TEST_P(LayoutsVendas, ValeImprimeOProprioValeEmDuasVias) {
  const teste::MundoRelatoriosVendas w = teste::construirMundoRelatoriosVendas();
  G::ID_EMPRESA_LOGADA = w.m.empresa;
  // Selected by the record id alone; both dates are null.
  const QString texto = textoDaChave("VALES", {}, {}, w.vale1);
  SCOPED_TRACE(texto.toStdString());
  // Counted rather than just found, since a single copy would satisfy contains.
  EXPECT_EQ(texto.count(QStringLiteral("Vale nº 101")), 2);
  EXPECT_EQ(texto.count(QStringLiteral("Cliente: Comércio Mineiro d'Ouro Ltda")), 2);
  EXPECT_TRUE(texto.contains(QStringLiteral("CNPJ/CPF: 11.222.333/0001-81")));
  EXPECT_EQ(texto.count(QStringLiteral("Total do vale: 1.000,00")), 2);
  EXPECT_TRUE(texto.contains(QStringLiteral("Forma de pagamento: 30/60/90")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Belo Horizonte - MG")));
  // Counting with an expression gives the number of matches, so the line must appear exactly once
  // on each copy. Being static, it is compiled once for all runs of the test.
  static const QRegularExpression linha(
      QStringLiteral(R"(PX-01\s+Parafuso sextavado M6\s+PC\s+ABC1D23\s+10,0000\s+100,00\s+1\.000,00)"));
  EXPECT_EQ(texto.count(linha), 2);
  // The two labels show that the copies differ; the counts above would also be met by the same
  // copy printed twice.
  EXPECT_TRUE(texto.contains(QStringLiteral("Via do cliente")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Via da empresa")));
  // Both copies have to fit on one page.
  EXPECT_TRUE(texto.contains(QStringLiteral("Página 1 de 1")));
  // "102" and "Porca" belong to the other voucher and show that the id really limits the report.
  // "102" is searched as bare digits, so no other number printed on this voucher may contain it.
  for (const char* a : {"EXCLUIDO", "102", "Porca", "EMPRESA 2"}) EXPECT_FALSE(texto.contains(QString::fromUtf8(a))) << a;
}

// No rows: the page says so, with its title and period, and nothing is told.
TEST_P(LayoutsVendas, SemLinhasAPaginaDizQueNaoHaRegistro) {
  // Only a company is created, with no orders, vouchers or invoices, so every key runs to an empty
  // result.
  G::ID_EMPRESA_LOGADA = teste::criarEmpresa(QStringLiteral("Metalúrgica Exemplo Ltda"), QStringLiteral("Exemplo"),
                                             QStringLiteral("SP"));
  for (const Caso& c : casos()) {
    SCOPED_TRACE(c.chave);
    // The dates are written out because there is no data set here to take them from. A message box
    // about the empty result would fail inside this call, which is how the page is held to be the
    // only place that says so.
    const QString texto = textoDaChave(c.chave, QDate(2022, 3, 5), QDate(2022, 3, 31));
    SCOPED_TRACE(texto.toStdString());
    EXPECT_TRUE(texto.contains(QString::fromUtf8(c.titulo)));
    // Only the dates are compared, as the words before them vary by report: "Pedidos de",
    // "Período:", "Emitidas de".
    if (c.comPeriodo) {
      EXPECT_TRUE(texto.contains(QStringLiteral("05/03/2022 a 31/03/2022")));
    }
    EXPECT_TRUE(texto.contains(QStringLiteral("Nenhum registro encontrado")));
  }
}

// TEST_P bodies do not run until their suite is instantiated, so a fixture added to this file
// needs its own line like this one.
ORDANIX_NOS_DOIS_MOTORES(LayoutsVendas);

}  // namespace

}  // namespace test_layouts_vendas
