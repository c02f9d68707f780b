// The quote, purchasing, cash-flow and machine reports run as their screens
// and the menu run them: the runner opens the shipped definition with its
// key's formula, the preview saves a PDF, and the PDF holds the heading, the
// rows, the totals and none of the rows the key leaves out (each decoy
// carries its marker in its visible text).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>

#include "foundation/mdl_globais.h"
#include "relatorio/mdl_relatorios.h"
#include "support/banco_teste.h"
#include "support/fabrica.h"
#include "support/mundo_relatorios_operacoes.h"
#include "support/pdf_relatorio.h"
#include "support/prompt_roteiro.h"

namespace test_layouts_operacoes {

namespace {

namespace G = MDL_GLOBAIS;

// Asks CONEXAO_BANCO() again at each call and keeps no copy, so a statement goes to whatever
// connection is current when the test body runs it.
ord::Banco& b() { return ord::CONEXAO_BANCO(); }

// What a key is asked with, read from the world once it is built.
enum class Registro { Nenhum, Orcamento, PedidoCompra, OrdemProducao };
// Apart from Nenhum, each value picks a pair of dates in texto() and a literal date to look for in
// the empty-database test. A new value needs a branch in both chains: without the first the report
// is opened with null dates, without the second its period goes unchecked.
enum class Periodo { Nenhum, Orcamentos, Compras, Fluxo, Maquinas, Recebimento, Producao };

// One report key and what its PDF must show. The rows of casos() fill it by position, so the field
// order is part of the table and a new field belongs at the end with a default. The defaults let a
// row such as Follow_Up stop after its markers, while Itens_Cotacao has to spell out both Nenhum
// values to reach the last flag.
struct Caso {
  // Passed to the runner and also used as the PDF's file name and the failure trace, so it has to
  // stay plain ASCII (it is read as Latin-1) and be unique in the table.
  const char* chave;
  // Holds accents, so it is read as UTF-8. Both tests look for it, with rows and without.
  const char* titulo;
  // The gaps between columns are written \s+ so that a pattern does not depend on how wide the PDF
  // text makes them, and record numbers are \d+ because they come from the built world. Literal
  // parentheses and the thousands dot are escaped, as in 1\.000,00.
  std::vector<const char*> esperados;  // regular expressions, in page order
  // Written as plain text, without the escapes of the patterns. Besides decoy rows it names things
  // the layout itself must not print: Pedido_Compras shows the code FOR-PX6 and forbids PX-01,
  // Pedido_Compras_Interno does the reverse, and "Empresa:" is barred where there must be no
  // company groups. The cash-flow decoys are recognised by their amounts, such as 111,11.
  std::vector<const char*> ausentes;   // markers of the rows the key leaves out
  // Chooses which id texto() hands over and through which argument. Nenhum leaves both id
  // arguments at 0.
  Registro registro = Registro::Nenhum;
  // The expected rows sit on the first and the last day of most periods, for example quotes of
  // 01/03/2024 and 31/03/2024, so both ends must count as inside. Nenhum passes two null dates;
  // the stoppage indicator uses it and therefore shows May, June and July.
  Periodo periodo = Periodo::Nenhum;
  // Only Itens_Cotacao sets it; the other keys pass a null string as the list.
  bool requisicoes = false;  // the list of the world's requisitions, as the quotation screen hands it
};

// The road quote as a document: its live items in their order, the stored
// subtotals adding to the stored total, the company's live main address
// with its CEP masked.
#define ORC_CABECALHO R"(Ordanix Indústria Ltda)", R"(Av\. Paulista.* - CEP 01310-100)"
// Shared by the three quote documents that print the company's address. The Orcamento row writes
// its own list because it also forbids "Av. Paulista", which ORC_CABECALHO requires of the others.
// "Engrenagem" is the item of the other quote of the same company, so finding it here means the
// document took in lines that are not its own.
const std::vector<const char*> kForaDoDocumento = {"FORA", "EXCLUIDO", "EMPRESA 2", "Engrenagem", "Cobrança"};

// The table both tests walk, one row per report key, so a key added here is tested with data and
// on the empty database at once. It is built on the first call and shared afterwards; callers get
// a const reference and must not expect a fresh copy.
const std::vector<Caso>& casos() {
  // The quote rows rest on the same few figures. 10 x 12,50 = 125,00 and 8 x 3,75 = 30,00 make the
  // quote's 155,00; the quote under negotiation adds 100,00 for the company's 255,00, and the
  // other company's 20,00 gives 275,00. The status summary's shares follow from these: 155 / 255 =
  // 60,78% and 100 / 255 = 39,22%. Changing one item in the world therefore moves several rows.
  static const std::vector<Caso> c = {
      {"Orcamento",
       "Orçamento Técnico",
       {R"(Ordanix Indústria Ltda)", R"(Data: 01/03/2024\s+Validade: 31/03/2024)", R"(Orçamento Técnico nº \d+)",
        R"(Cliente: Comércio Mineiro d'Ouro Ltda\s+CNPJ/CPF: 11\.222\.333/0001-81)", R"(Contato: Marta Compras)",
        R"(Forma de pagamento: 30/60/90)",
        R"(Parafuso sextavado M6\s+PC\s+\S+\s+10,0000\s+12,50\s+18,00\s+5,00\s+10 dias úteis\s+125,00)",
        R"(Porca sextavada M6\s+PC\s+\S+\s+8,0000\s+3,75\s+18,00\s+5,00\s+Imediato\s+30,00)",
        R"(Total dos itens\s+155,00)", R"(Total do orçamento\s+155,00)",
        R"(Observações: Entrega em Santa Bárbara d'Oeste)", R"(Página 1 de 1)"},
       {"FORA", "EXCLUIDO", "EMPRESA 2", "Engrenagem", "Cobrança", "Av. Paulista"},
       Registro::Orcamento},
      {"OrcamentoSimples",
       "Orçamento Simplificado",
       {ORC_CABECALHO, R"(Orçamento Simplificado nº \d+)", R"(Cliente: Comércio Mineiro d'Ouro Ltda)",
        R"(Parafuso sextavado M6\s+PC\s+10,0000\s+12,50\s+125,00)", R"(Porca sextavada M6\s+PC\s+8,0000\s+3,75\s+30,00)",
        R"(Total dos itens\s+155,00)", R"(Total do orçamento\s+155,00)"},
       kForaDoDocumento,
       Registro::Orcamento},
      {"PedidoOrcamento",
       "Pedido para Cliente",
       {ORC_CABECALHO, R"(Pedido para Cliente nº \d+)", R"(Cliente: Comércio Mineiro d'Ouro Ltda)",
        R"(Parafuso sextavado M6\s+PC\s+10,0000\s+12,50\s+10 dias úteis\s+125,00)",
        R"(Porca sextavada M6\s+PC\s+8,0000\s+3,75\s+Imediato\s+30,00)", R"(Total do orçamento\s+155,00)",
        R"(Comércio Mineiro d'Ouro Ltda)"},
       kForaDoDocumento,
       Registro::Orcamento},
      {"Orcamento_Gerencial",
       "Orçamento Gerencial",
       {ORC_CABECALHO, R"(Orçamento Gerencial nº \d+)",
        R"(Parafuso sextavado M6\s+Aprovado\s+Carlos Vendedor\s+10,0000\s+7,50\s+5,00\s+6,25\s+125,00)",
        R"(Porca sextavada M6\s+Declinado\s+\(não informado\)\s+8,0000\s+0,00\s+0,00\s+0,00\s+30,00)",
        R"(Comissões\s+6,25\s+Total dos itens\s+155,00)", R"(Total do orçamento\s+155,00)"},
       kForaDoDocumento,
       Registro::Orcamento},
      // No company in the formula: every company's quotes, company by company.
      {"Orcamento_Status",
       "Orçamentos por Status",
       {R"(Orçamentos de 01/03/2024 a 31/03/2024)", R"(Empresa: Filial Dois Comércio Ltda)", R"(Status: Aprovado)",
        R"(\d+\s+15/03/2024\s+Comércio Mineiro d'Ouro Ltda\s+\(não informado\)\s+1\s+20,00)",
        R"(Total da empresa\s+1\s+20,00)", R"(Empresa: Ordanix Indústria Ltda)", R"(Status: Aprovado)",
        R"(\d+\s+01/03/2024\s+31/03/2024\s+Comércio Mineiro d'Ouro Ltda\s+30/60/90\s+2\s+155,00)",
        R"(Total do status\s+1\s+155,00)", R"(Status: Em Negociação)",
        R"(\d+\s+31/03/2024\s+José da Silva\s+\(não informado\)\s+1\s+100,00)", R"(Total da empresa\s+2\s+255,00)",
        R"(Total geral\s+3\s+275,00)"},
       {"FORA", "EXCLUIDO", "Cliente Antigo"},
       Registro::Nenhum,
       Periodo::Orcamentos},
      {"Orcamento_Status_Item",
       "Orçamentos - Itens por Status",
       {R"(Orçamentos de 01/03/2024 a 31/03/2024)", R"(Empresa: Filial Dois Comércio Ltda)",
        R"(X-EMP\s+Item EMPRESA 2\s+2,0000\s+10,00\s+20,00)", R"(Empresa: Ordanix Indústria Ltda)",
        R"(Status do item: Aprovado)", R"(PX-01\s+Parafuso sextavado M6\s+PC\s+10,0000\s+12,50\s+125,00)",
        R"(Status do item: Declinado)", R"(Porca sextavada M6\s+PC\s+8,0000\s+3,75\s+30,00)",
        R"(Status do item: Em Negociação)", R"(ENG-1\s+Engrenagem especial\s+2,0000\s+50,00\s+100,00)",
        R"(Total da empresa\s+20,0000\s+255,00)", R"(Total geral\s+22,0000\s+275,00)"},
       {"FORA", "EXCLUIDO"},
       Registro::Nenhum,
       Periodo::Orcamentos},
      {"Orcamento_Status_Vendedor",
       "Orçamentos por Vendedor e Status",
       {R"(Orçamentos de 01/03/2024 a 31/03/2024)", R"(Empresa: Filial Dois Comércio Ltda)",
        R"(Empresa: Ordanix Indústria Ltda)", R"(Vendedor: \(não informado\))", R"(Status: Aprovado)",
        R"(Porca sextavada M6\s+PC\s+8,0000\s+3,75\s+30,00)", R"(Status: Em Negociação)",
        R"(Engrenagem especial\s+2,0000\s+50,00\s+100,00)", R"(Total do vendedor\s+10,0000\s+130,00)",
        R"(Vendedor: Carlos Vendedor)", R"(Parafuso sextavado M6\s+PC\s+10,0000\s+12,50\s+125,00)",
        R"(Total do vendedor\s+10,0000\s+125,00)", R"(Total geral\s+22,0000\s+275,00)"},
       {"FORA", "EXCLUIDO"},
       Registro::Nenhum,
       Periodo::Orcamentos},
      // Group lines only, each status's share of its company.
      {"Orcamento_Status_Agrupado_Status",
       "Orçamentos - Resumo por Status",
       {R"(Orçamentos de 01/03/2024 a 31/03/2024)", R"(Empresa: Ordanix Indústria Ltda)",
        R"(Status: Aprovado\s+1\s+155,00\s+60,78%)", R"(Status: Em Negociação\s+1\s+100,00\s+39,22%)",
        R"(Total da empresa\s+2\s+255,00)", R"(Total geral\s+3\s+275,00)"},
       {"FORA", "EXCLUIDO", "Comércio Mineiro", "José da Silva"},
       Registro::Nenhum,
       Periodo::Orcamentos},
      {"Clientes_Sem_Orcamento",
       "Clientes sem Orçamento",
       {R"(Sem orçamento ou com o último antes de 01/03/2024)", R"(Cliente Novo Ltda\s+\(19\) 3456-7890\s+0)",
        R"(Cliente Antigo Ltda\s+1\s+10/01/2024)", R"(Clientes listados\s+2)"},
       {"EXCLUIDO", "Comércio Mineiro", "José da Silva", "Aços Paulista"},
       Registro::Nenhum,
       Periodo::Orcamentos},
      {"Follow_Up",
       "Follow-Up de Orçamentos",
       {R"(Empresa: Filial Dois Comércio Ltda)", R"(02/04/2024\s+0\s+Comércio Mineiro d'Ouro Ltda.*Neutro\s+Retornar em abril)",
        R"(Empresa: Ordanix Indústria Ltda)",
        R"(11/03/2024\s+\d+\s+Comércio Mineiro d'Ouro Ltda\s+04/03/2024\s+ana\s+Positivo\s+Cliente aprovou por telefone)",
        R"(Contatos listados\s+2)"},
       {"EXCLUIDO"}},
      // Purchasing. The order as sent: commercial codes, the stored totals once.
      {"Pedido_Compras",
       "Pedido de Compra",
       {R"(Ordanix Indústria Ltda)", R"(Pedido de Compra nº \d+)", R"(Fornecedor: Aços Paulista Ltda)",
        R"(Contato: Sr\. Paulo)", R"(Forma de pagamento: 30/60/90)",
        R"(1\s+FOR-PX6\s+Parafuso M6 zincado\s+PC\s+50,0000\s+2,50\s+10,00\s+18,00\s+25/04/2024\s+125,00)",
        R"(2\s+PC-02\s+Porca sextavada M6\s+PC\s+20,0000\s+1,2345\s+0,00\s+18,00\s+25/04/2024\s+24,69)",
        R"(Total dos produtos\s+149,69)", R"(IPI\s+12,50)", R"(ICMS\s+26,94)", R"(Total do pedido\s+162,19)",
        R"(Observações: Entregar na portaria 2)"},
       {"EXCLUIDO", "FORA", "EMPRESA 2", "PX-01", "Metalúrgica d'Oeste"},
       Registro::PedidoCompra},
      {"Pedido_Compras_Interno",
       "Pedido de Compra - Interno",
       {R"(Pedido de Compra - Interno nº \d+)", R"(Fornecedor: Aços Paulista Ltda)",
        R"(1\s+PX-01\s+Parafuso sextavado M6\s+PC\s+50,0000\s+2,50\s+10,00\s+18,00\s+25/04/2024\s+125,00)",
        R"(2\s+PC-02\s+Porca sextavada M6\s+PC\s+20,0000)", R"(Total do pedido\s+162,19)"},
       {"EXCLUIDO", "FORA", "EMPRESA 2", "FOR-PX6", "Metalúrgica d'Oeste"},
       Registro::PedidoCompra},
      // The quotation screen's list names company 2's requisition too: the formula keeps to the company.
      {"Itens_Cotacao",
       "Itens para Cotação",
       {R"(Ordanix Indústria Ltda)", R"(Fornecedor: _+)", R"(\d+\s+PX-01\s+Parafuso M6 zincado\s+PC\s+50,0000\s+20/04/2024)",
        R"(\d+\s+PC-02\s+Porca sextavada M6\s+PC\s+20,0000\s+19/05/2024)", R"(Itens a cotar\s+2)"},
       {"EXCLUIDO", "FORA", "EMPRESA 2"},
       Registro::Nenhum,
       Periodo::Nenhum,
       true},
      {"Requisicoes",
       "Requisições de Compra",
       {R"(Requisições de 01/04/2024 a 30/04/2024)", R"(Situação: Pendente)",
        R"(\d+\s+01/04/2024\s+PX-01\s+Parafuso sextavado M6\s+PC\s+50,0000\s+20/04/2024\s+ana\s+Para a linha 2)",
        R"(Requisições na situação\s+1)", R"(Situação: Em cotação)",
        R"(\d+\s+30/04/2024\s+PC-02\s+Porca sextavada M6\s+PC\s+20,0000\s+19/05/2024\s+rui)",
        R"(Requisições no período\s+2)"},
       {"EXCLUIDO", "FORA", "EMPRESA 2"},
       Registro::Nenhum,
       Periodo::Compras},
      // No company in the formula: every company's lines, company by company; deleted orders out.
      {"Pedido_Compras_Ordenados_FORNECEDOR",
       "Pedidos de Compra por Fornecedor",
       {R"(Itens lançados de 01/04/2024 a 30/04/2024)", R"(Empresa: Filial Dois Comércio Ltda)",
        R"(Fornecedor: Aços Paulista Ltda)", R"(X-EMP\s+Item EMPRESA 2\s+PC\s+2,0000\s+10,00\s+0,00\s+20,00)",
        R"(Empresa: Ordanix Indústria Ltda)", R"(Fornecedor: Aços Paulista Ltda)",
        R"(\d+\s+1\s+05/04/2024\s+PX-01\s+Parafuso sextavado M6\s+PC\s+50,0000\s+2,50\s+10,00\s+125,00\s+25/04/2024\s+NÃO)",
        R"(Total do fornecedor\s+70,0000\s+149,69)", R"(Fornecedor: Metalúrgica d'Oeste S/A)",
        R"(\d+\s+1\s+30/04/2024\s+PX-01\s+Parafuso sextavado M6\s+PC\s+10,0000\s+3,00\s+0,00\s+30,00\s+20/05/2024\s+SIM)",
        R"(Total da empresa\s+80,0000\s+179,69)", R"(Total geral\s+82,0000\s+199,69)"},
       {"EXCLUIDO", "FORA"},
       Registro::Nenhum,
       Periodo::Compras},
      {"Pedido_Compras_Ordenados_PRODUTO",
       "Pedidos de Compra por Produto",
       {R"(Itens lançados de 01/04/2024 a 30/04/2024)", R"(Empresa: Filial Dois Comércio Ltda)",
        R"(Empresa: Ordanix Indústria Ltda)", R"(Produto: PX-01 - Parafuso sextavado M6)",
        R"(\d+\s+1\s+05/04/2024\s+Aços Paulista Ltda\s+50,0000\s+2,50\s+10,00\s+125,00)",
        R"(\d+\s+1\s+30/04/2024\s+Metalúrgica d'Oeste S/A\s+10,0000\s+3,00)", R"(Total do produto\s+60,0000\s+155,00)",
        R"(Produto: PC-02 - Porca sextavada M6)", R"(Total do produto\s+20,0000\s+24,69)",
        R"(Total geral\s+82,0000\s+199,69)"},
       {"EXCLUIDO", "FORA"},
       Registro::Nenhum,
       Periodo::Compras},
      // The stored balances of the company's days, the manual one marked.
      {"Fluxo_De_Caixa",
       "Fluxo de Caixa",
       {R"(Saldos de 02/05/2024 a 04/05/2024)", R"(Data\s+Saldo Inicial\s+Recebimentos)",
        R"(02/05/2024\s+0,00\s+1\.000,00\s+400,00\s+600,00\s+600,00)",
        R"(03/05/2024\s+5\.000,00\s+0,00\s+0,00\s+0,00\s+5\.000,00\s+Manual)",
        R"(04/05/2024\s+5\.000,00\s+0,00\s+0,00\s+0,00\s+5\.000,00)",
        R"(Período\s+0,00\s+1\.000,00\s+400,00\s+600,00\s+5\.000,00)"},
       {"111,11", "222,22", "333,33", "444,44"},
       Registro::Nenhum,
       Periodo::Fluxo},
      // Machines belong to no company: every company's, no company groups.
      {"Cadastro_Maquinas",
       "Cadastro de Máquinas e Equipamentos",
       {R"(\d+\s+Prensa Hidráulica\s+Ativo)", R"(\d+\s+Torno CNC\s+Ativo\s+Ativo\s+2015\s+20,00\s+90,00\s+30,00\s+0,00\s+0,00\s+0,00\s+2\.500,00)",
        R"(Máquinas cadastradas\s+2)"},
       {"EXCLUIDO", "Empresa:"}},
      {"Cadastro_Maquinas_Paradas",
       "Paradas de Máquinas",
       {R"(Paradas de 01/06/2024 a 30/06/2024)", R"(Máquina: Prensa Hidráulica)",
        R"(10/06/2024\s+1º\s+Corretiva\s+Pedro Mecânico\s+\(não informado\)\s+10/06/2024\s+1,50\s+Vazamento de óleo)",
        R"(Total da máquina\s+1\s+1,50)", R"(Máquina: Torno CNC)",
        R"(01/06/2024\s+1º\s+Corretiva\s+Pedro Mecânico.*3,50\s+Troca de rolamento)",
        R"(30/06/2024\s+1º\s+Preventiva.*2,00\s+Lubrificação)", R"(Total da máquina\s+2\s+5,50)",
        R"(Total geral\s+3\s+7,00)"},
       {"EXCLUIDO", "FORA", "Empresa:"},
       Registro::Nenhum,
       Periodo::Maquinas},
      // Every month on record, group lines only, each month's share of its machine.
      {"Cadastro_Maquinas_Paradas_Indicador",
       "Indicador de Paradas de Máquinas",
       {R"(Máquina: Prensa Hidráulica)", R"(Mês 6/2024\s+1\s+1,50\s+100,00%)", R"(Máquina: Torno CNC)",
        R"(Mês 5/2024\s+1\s+4,00\s+38,10%)", R"(Mês 6/2024\s+2\s+5,50\s+52,38%)", R"(Mês 7/2024\s+1\s+1,00\s+9,52%)",
        R"(Total da máquina\s+4\s+10,50)", R"(Total geral\s+5\s+12,00)"},
       {"EXCLUIDO", "Troca de rolamento", "Empresa:"}},
      // Goods receipt. No company in these formulas but the one by entry date: company by company.
      {"NFes_Recebidas_IMPOSTOS",
       "NFes Recebidas - Impostos",
       {R"(Emitidas de 01/07/2024 a 31/07/2024)", R"(Empresa: Filial Dois Comércio Ltda)",
        R"(5001\s+15/07/2024\s+Aços Paulista Ltda\s+Item EMPRESA 2\s+20,00)", R"(Empresa: Ordanix Indústria Ltda)",
        R"(5001\s+01/07/2024\s+Aços Paulista Ltda\s+Parafuso sextavado M6\s+250,00\s+45,00\s+0,00\s+25,00\s+0,00)",
        R"(5002\s+31/07/2024\s+Metalúrgica d'Oeste S/A\s+Porca sextavada M6\s+360,00)",
        R"(Total da empresa\s+660,00\s+54,00\s+0,00\s+25,00\s+0,00)", R"(Total geral\s+680,00\s+54,00\s+0,00\s+25,00)"},
       {"EXCLUIDO", "FORA"},
       Registro::Nenhum,
       Periodo::Recebimento},
      {"NFes_Recebidas_Agrupadas_Data_Entrada",
       "NFes Recebidas por Data de Entrada",
       {R"(Entradas de 01/07/2024 a 31/07/2024)", R"(Entrada: 02/07/2024)",
        R"(NF-e nº 5001 Série 1 - Emissão 01/07/2024 - Aços Paulista Ltda)",
        R"(PX-01\s+Parafuso sextavado M6\s+PC\s+Produção\s+100,0000\s+2,50\s+250,00\s+45,00\s+25,00)",
        R"(PC-02\s+Porca sextavada M6\s+PC\s+Manutenção\s+40,0000\s+1,25\s+50,00\s+9,00\s+0,00)",
        R"(Total da NF-e\s+140,0000\s+300,00\s+54,00\s+25,00)", R"(Entrada: 31/07/2024)",
        R"(PC-02\s+Porca sextavada M6\s+PC\s+\(não informado\)\s+300,0000\s+1,20\s+360,00)",
        R"(Total geral\s+440,0000\s+660,00\s+54,00\s+25,00)"},
       {"EXCLUIDO", "FORA", "EMPRESA 2"},
       Registro::Nenhum,
       Periodo::Recebimento},
      {"Produtos_Comprados_Ordenado_Produtos",
       "Produtos Comprados por Produto",
       {R"(Empresa: Filial Dois Comércio Ltda)", R"(Empresa: Ordanix Indústria Ltda)",
        R"(Produto: PX-01 - Parafuso sextavado M6)", R"(5001\s+01/07/2024\s+Aços Paulista Ltda\s+Produção\s+100,0000\s+2,50\s+250,00)",
        R"(Total do produto\s+100,0000\s+250,00)", R"(Produto: PC-02 - Porca sextavada M6)",
        R"(Total do produto\s+340,0000\s+410,00)", R"(Total da empresa\s+440,0000\s+660,00)",
        R"(Total geral\s+442,0000\s+680,00)"},
       {"EXCLUIDO", "FORA"},
       Registro::Nenhum,
       Periodo::Recebimento},
      {"Produtos_Comprados_Ordenado_Fornecedor",
       "Produtos Comprados por Fornecedor",
       {R"(Empresa: Ordanix Indústria Ltda)", R"(Fornecedor: Aços Paulista Ltda)",
        R"(5001\s+01/07/2024\s+PX-01\s+Parafuso sextavado M6\s+PC\s+100,0000\s+2,50\s+250,00)",
        R"(Total do fornecedor\s+140,0000\s+300,00)", R"(Fornecedor: Metalúrgica d'Oeste S/A)",
        R"(Total do fornecedor\s+300,0000\s+360,00)", R"(Total geral\s+442,0000\s+680,00)"},
       {"EXCLUIDO", "FORA"},
       Registro::Nenhum,
       Periodo::Recebimento},
      // Largest amount first within each company.
      {"Produtos_Comprados_Ordenado_Acumulo_Compras",
       "Produtos Comprados - Acúmulo de Compras",
       {R"(Empresa: Filial Dois Comércio Ltda)", R"(Empresa: Ordanix Indústria Ltda)",
        R"(PC-02 - Porca sextavada M6\s+340,0000\s+410,00\s+62,12%)", R"(PX-01 - Parafuso sextavado M6\s+100,0000\s+250,00\s+37,88%)",
        R"(Total da empresa\s+440,0000\s+660,00)", R"(Total geral\s+442,0000\s+680,00)"},
       {"EXCLUIDO", "FORA", "Aços Paulista"},
       Registro::Nenhum,
       Periodo::Recebimento},
      {"Produtos_Comprados_Ordenado_CentroCusto",
       "Produtos Comprados por Centro de Custo",
       {R"(Empresa: Ordanix Indústria Ltda)", R"(Centro de custo: \(não informado\))",
        R"(5002\s+31/07/2024\s+Metalúrgica d'Oeste S/A\s+PC-02\s+Porca sextavada M6\s+300,0000\s+360,00)",
        R"(Centro de custo: Manutenção)", R"(Total do centro de custo\s+40,0000\s+50,00)", R"(Centro de custo: Produção)",
        R"(Total do centro de custo\s+100,0000\s+250,00)", R"(Total geral\s+442,0000\s+680,00)"},
       {"EXCLUIDO", "FORA"},
       Registro::Nenhum,
       Periodo::Recebimento},
      // Production belongs to no company; reports of deleted orders stay out.
      {"OP_LANCAMENTOS_DIA",
       "Apontamentos de Produção por Dia",
       {R"(Lançamentos de 01/08/2024 a 31/08/2024)", R"(Dia: 01/08/2024)",
        R"(\d+\s+PX-01\s+Parafuso sextavado M6\s+Ana Operadora\s+40,0000\s+2,0000\s+Rebarba)",
        R"(\d+\s+PC-02\s+Porca sextavada M6\s+Bruno Operador\s+30,0000\s+0,0000)", R"(Total do dia\s+70,0000\s+2,0000)",
        R"(Dia: 31/08/2024)", R"(Total geral\s+120,0000\s+5,0000)"},
       {"EXCLUIDO", "FORA", "Empresa:"},
       Registro::Nenhum,
       Periodo::Producao},
      {"OP_LANCAMENTOS_PRODUTO",
       "Apontamentos de Produção por Produto",
       {R"(Produto: PX-01 - Parafuso sextavado M6)", R"(01/08/2024\s+\d+\s+Ana Operadora\s+40,0000\s+2,0000\s+Rebarba)",
        R"(31/08/2024\s+\d+\s+Bruno Operador\s+50,0000\s+3,0000\s+Dimensional)", R"(Total do produto\s+90,0000\s+5,0000)",
        R"(Produto: PC-02 - Porca sextavada M6)", R"(Total do produto\s+30,0000\s+0,0000)",
        R"(Total geral\s+120,0000\s+5,0000)"},
       {"EXCLUIDO", "FORA"},
       Registro::Nenhum,
       Periodo::Producao},
      {"OP_LANCAMENTOS_PRODUTO_OPERADOR",
       "Apontamentos de Produção por Produto e Operador",
       {R"(Produto: PX-01 - Parafuso sextavado M6)", R"(Operador: Ana Operadora)", R"(Total do operador\s+40,0000\s+2,0000)",
        R"(Operador: Bruno Operador)", R"(31/08/2024\s+\d+\s+50,0000\s+3,0000\s+Dimensional)",
        R"(Total do produto\s+90,0000\s+5,0000)", R"(Produto: PC-02 - Porca sextavada M6)", R"(Operador: Bruno Operador)",
        R"(Total geral\s+120,0000\s+5,0000)"},
       {"EXCLUIDO", "FORA"},
       Registro::Nenhum,
       Periodo::Producao},
      {"OP_LANCAMENTOS_PRODUTO_OPERADOR_SINTETICO",
       "Apontamentos de Produção por Produto e Operador - Sintético",
       {R"(Produto: PX-01 - Parafuso sextavado M6)", R"(Ana Operadora\s+40,0000\s+2,0000)",
        R"(Bruno Operador\s+50,0000\s+3,0000)", R"(Total do produto\s+90,0000\s+5,0000)",
        R"(Produto: PC-02 - Porca sextavada M6)", R"(Bruno Operador\s+30,0000\s+0,0000)",
        R"(Total geral\s+120,0000\s+5,0000)"},
       {"EXCLUIDO", "FORA", "Rebarba", "Dimensional"},
       Registro::Nenhum,
       Periodo::Producao},
      {"OP_LANCAMENTOS_PRODUTO_REFUGO_RESUMO",
       "Refugo por Produto e Motivo - Resumo",
       {R"(Produto: PX-01 - Parafuso sextavado M6)", R"(Dimensional\s+3,0000)", R"(Rebarba\s+2,0000)",
        R"(Total do produto\s+5,0000)", R"(Total geral\s+5,0000)"},
       {"EXCLUIDO", "FORA", "Porca", "Operador"},
       Registro::Nenhum,
       Periodo::Producao},
      {"Plenejamento_Producao",
       "Planejamento da Produção",
       {R"(Produto: PX-01 - Parafuso sextavado M6)",
        R"(20/08/2024\s+\d+\s+1\s+Comércio Mineiro d'Ouro Ltda\s+01/08/2024\s+20,0000)", R"(25/08/2024\s+\d+\s+2\s+)",
        R"(Total do produto\s+25,0000)", R"(Produto: PC-02 - Porca sextavada M6)", R"(Total do produto\s+7,0000)",
        R"(Total geral\s+32,0000)"},
       {"EXCLUIDO", "COM OP"}},
      // The production order's documents: the structure of its item for its quantity.
      {"OF",
       "Ordem de Fabricação",
       {R"(Ordem de Fabricação nº \d+)", R"(Produto:\s+PX-01\s+Parafuso sextavado M6\s+Rev\.:)",
        R"(Quantidade: 100,0000 PC\s+Início:\s+Entrega: 30/08/2024)", R"(Observações: Lote piloto)",
        R"(PC-02\s+Porca sextavada M6\s+2,0000\s+PC)"},
       {"EXCLUIDO", "99,0000", "(não informado)"},
       Registro::OrdemProducao},
      {"OF_SR",
       "Ordem de Fabricação - Sem Roteiro",
       {R"(Ordem de Fabricação - Sem Roteiro nº \d+)", R"(Produto:\s+PX-01\s+Parafuso sextavado M6\s+Rev\.:)",
        R"(PC-02\s+Porca sextavada M6\s+PC\s+2,0000\s+200,0000)"},
       {"EXCLUIDO", "99,0000", "(não informado)"},
       Registro::OrdemProducao},
      {"OF_BORRACHA",
       "Ordem de Fabricação - Borracha",
       {R"(Ordem de Fabricação - Borracha nº \d+)", R"(Peso acabado: 0,0000 kg)",
        R"(PC-02\s+Porca sextavada M6\s+PC\s+2,0000\s+200,0000\s+0,0000)"},
       {"EXCLUIDO", "99,0000", "(não informado)"},
       Registro::OrdemProducao},
      {"OF_INSPECAO",
       "Ordem de Fabricação - Inspeção",
       {R"(Ordem de Fabricação - Inspeção nº \d+)", R"(Medida 1\s+Medida 2\s+Medida 3\s+Visto)",
        R"(PC-02\s+Porca sextavada M6\s+PC\s+200,0000)"},
       {"EXCLUIDO", "99,0000", "(não informado)"},
       Registro::OrdemProducao},
  };
  // The later rows tie together in the same way. The purchase order is 125,00 + 24,69 = 149,69,
  // and its total of 162,19 adds the 12,50 of IPI but not the ICMS. The received goods are 250,00
  // + 50,00 + 360,00 = 660,00, of which PC-02 has 410,00, or 62,12%. The lathe stopped for 4,00 +
  // 5,50 + 1,00 = 10,50, so May's share is 38,10%. An order for 100 pieces with 2 nuts each needs
  // 200,0000.
  return c;
}

// Parameterised fixture: each TEST_P below runs once for every parameter given by the
// instantiation after them. GoogleTest builds a new object for each run, so the folder and the
// prompt record start empty every time, but they are shared by all the keys a single test loops
// over.
class LayoutsOperacoes : public teste::ComBanco {
 protected:
  void SetUp() override {
    // The base goes first because it may skip the test, which the next line has to know.
    teste::ComBanco::SetUp();
    // A skip raised in the base's SetUp() returns from that function only, so without this check
    // the rest of this one would still run.
    if (IsSkipped()) return;
    // Points the runner at the definitions in the folder fixed at build time. The macro must
    // expand to a string literal for QStringLiteral to accept it, and the last test reads its
    // files from the same folder.
    G::CAMINHO_RELATORIOS = QStringLiteral(ORDANIX_RELATORIOS_FONTE);
  }
  void TearDown() override {
    // Closes the previews texto() opened before the base takes down what it set up, and while the
    // prompts and the folder still exist, since members are destroyed only after TearDown().
    // GoogleTest calls this even for a skipped test, so it also runs when no preview was opened.
    teste::fecharPrevias();
    teste::ComBanco::TearDown();
  }

  // Opens one key and returns the text of its PDF: it turns the row into arguments, runs the
  // report, checks that no prompt appeared, then has the open preview saved and read back. The
  // caller must have set G::ID_EMPRESA_LOGADA first, as this method does not.
  QString texto(const Caso& c, const teste::MundoRelatoriosOperacoes& w) {
    // Both stay null when the row has no period, and are passed on like that.
    QDate inicio, fim;
    // The dates are read from the world object and not written here, so the same code serves the
    // built world and the default-constructed one.
    if (c.periodo == Periodo::Orcamentos) {
      inicio = w.inicioOrcamentos;
      fim = w.fimOrcamentos;
    } else if (c.periodo == Periodo::Compras) {
      inicio = w.inicioCompras;
      fim = w.fimCompras;
    } else if (c.periodo == Periodo::Fluxo) {
      inicio = w.inicioFluxo;
      fim = w.fimFluxo;
    } else if (c.periodo == Periodo::Maquinas) {
      inicio = w.inicioMaquinas;
      fim = w.fimMaquinas;
    } else if (c.periodo == Periodo::Recebimento) {
      inicio = w.inicioRecebimento;
      fim = w.fimRecebimento;
    } else if (c.periodo == Periodo::Producao) {
      inicio = w.inicioProducao;
      fim = w.fimProducao;
    }
    // On the empty database the record asked for does not exist.
    const auto ou = [](qint64 id) { return id ? id : qint64{999999}; };
    // Stays 0 for keys that ask for no document. Because 0 already means that, a missing record
    // cannot be sent as 0: an order with id 7 goes as 7, while the empty world's 0 becomes 999999,
    // which still asks for one particular record.
    qint64 id = 0;
    if (c.registro == Registro::Orcamento) id = ou(w.m.orcamento);
    if (c.registro == Registro::PedidoCompra) id = ou(w.pedidoCompra1);
    // The production order's keys take their order as the record, not as the document id.
    const qint64 registro = c.registro == Registro::OrdemProducao ? ou(w.ordemProducao) : 0;
    // Ids 4, 5 and 9 give "0,4,5,9"; on the empty database the list is "0,999999,999999,999999",
    // which is still well formed but matches nothing.
    const QString lista = c.requisicoes ? QStringLiteral("0,%1,%2,%3").arg(ou(w.requisicao1)).arg(ou(w.requisicao2)).arg(ou(w.requisicaoEmpresa2))
                                        : QString();
    // The prompt record grows over the whole loop, so the count before the call is what the check
    // compares with, not zero.
    const std::size_t antes = prompts.exibidos().size();
    // The arguments go by position and several are plain integers, so a swap would compile: the
    // production order is the sixth and the document id the ninth.
    MDL_Relatorios::ABRE_RELATORIO(QString::fromLatin1(c.chave), inicio, fim, false, lista, registro, 0, false, id, 0);
    // Checked before the preview is saved, because the saving step is given the prompts too and
    // whatever it shows must not count here. EXPECT is used since ASSERT cannot return from a
    // function that has a result; on failure the texts of the prompts are printed.
    EXPECT_EQ(prompts.exibidos().size(), antes) << prompts.textos().join(QLatin1Char('\n')).toStdString();
    // The PDF keeps the font's "fi" ligature as one letter.
    return teste::textoDaPreviaAberta(prompts, dir.filePath(QString::fromLatin1(c.chave) + QStringLiteral(".pdf")))
        .replace(QChar(0xFB01), QStringLiteral("fi"));
  }

  // Holds one PDF per key and is deleted with the fixture. Being declared before the prompts, it
  // is destroyed after them.
  QTemporaryDir dir;
  // Records the prompts shown during the test. texto() uses it to prove that opening a report
  // raised no message, and hands it on for saving the preview.
  teste::PromptRoteiro prompts;
};

// The world is built once and every key reads it, so a decoy meant for one report is also present
// for all the others. The checks are EXPECTs, so one failing key does not hide the rest.
TEST_P(LayoutsOperacoes, CadaChaveTrazCabecalhoLinhasTotaisESemOsExcluidos) {
  const teste::MundoRelatoriosOperacoes w = teste::construirMundoRelatoriosOperacoes();
  // Has to follow the building of the world, which is where the company's id comes from. Reports
  // that keep to one company show this one; those that list every company also show Filial Dois.
  G::ID_EMPRESA_LOGADA = w.m.empresa;
  for (const Caso& c : casos()) {
    SCOPED_TRACE(c.chave);
    const QString t = texto(c, w);
    // Adds the whole text of the PDF to any failure below, so a pattern that did not match can be
    // compared with what was printed.
    SCOPED_TRACE(t.toStdString());
    EXPECT_TRUE(t.contains(QString::fromUtf8(c.titulo)));
    // Only the shape dd/mm/yyyy is checked, so the test does not depend on the date printed.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral(R"(Emissão:\s+\d\d/\d\d/\d{4})"))));
    // Also limits the world's size: if added rows push a report onto a second page, that key fails
    // here.
    EXPECT_TRUE(t.contains(QStringLiteral("Página 1 de 1")));
    teste::conferirTexto(t, c.esperados, c.ausentes);
  }
}

// On an empty database: the title, the period where the key has one, and
// "Nenhum registro encontrado.", with no message.
TEST_P(LayoutsOperacoes, SemLinhasAPaginaDizQueNaoHaRegistro) {
  // No world is built in this test, but a company still has to be logged in for the reports that
  // keep to one or print its heading.
  G::ID_EMPRESA_LOGADA =
      teste::criarEmpresa(QStringLiteral("Metalúrgica Exemplo Ltda"), QStringLiteral("Exemplo"), QStringLiteral("SP"));
  // A client without quotes is just what Clientes_Sem_Orcamento lists, so the entities already
  // present are marked as deleted for that report to come out empty too. It comes after the
  // company is created so that any entity added by that step is covered.
  b().executar("UPDATE ENTIDADE SET EXCLUIDO = 1");
  // Its record ids are 0, which texto() replaces with an id that does not exist. Its periods are
  // still set by default, and the literal dates below must match those defaults.
  const teste::MundoRelatoriosOperacoes vazio;
  for (const Caso& c : casos()) {
    SCOPED_TRACE(c.chave);
    const QString t = texto(c, vazio);
    SCOPED_TRACE(t.toStdString());
    EXPECT_TRUE(t.contains(QString::fromUtf8(c.titulo)));
    // Only the first day is looked for because Clientes_Sem_Orcamento prints just that one ("antes
    // de 01/03/2024"), while the other quote lists print the full range.
    if (c.periodo == Periodo::Orcamentos) {
      EXPECT_TRUE(t.contains(QStringLiteral("01/03/2024")));
    } else if (c.periodo == Periodo::Compras) {
      EXPECT_TRUE(t.contains(QStringLiteral("01/04/2024")));
    } else if (c.periodo == Periodo::Fluxo) {
      EXPECT_TRUE(t.contains(QStringLiteral("02/05/2024")));
    } else if (c.periodo == Periodo::Maquinas) {
      EXPECT_TRUE(t.contains(QStringLiteral("01/06/2024")));
    } else if (c.periodo == Periodo::Recebimento) {
      // Both ends can be checked as one string here, since the goods-receipt keys all share the
      // same period and print it as a range.
      EXPECT_TRUE(t.contains(QStringLiteral("01/07/2024 a 31/07/2024")));
    } else if (c.periodo == Periodo::Producao) {
      EXPECT_TRUE(t.contains(QStringLiteral("01/08/2024 a 31/08/2024")));
    }
    // Covers the document keys as well: asked for an id that matches nothing, they must give this
    // page and not a message or a bare heading.
    EXPECT_TRUE(t.contains(QStringLiteral("Nenhum registro encontrado.")));
  }
}

// Supplies the parameters for the fixture's tests; without an instantiation the TEST_P bodies
// above would never run.
ORDANIX_NOS_DOIS_MOTORES(LayoutsOperacoes);

// Each definition carries its own subreports: the production order's copies
// of the item's process-sheet subreports are held to the item sheet's.
TEST(DefinicoesOperacoes, OrdemDeFabricacaoTrazCopiasIguaisDosSubrelatoriosDaFolhaDeProcesso) {
  // Maps each subreport's name to its whole block of text, tags included, for one definition file.
  // If a name occurs twice in a file, the later block replaces the earlier one.
  const auto subrelatorios = [](const char* arquivo) {
    QFile f(QDir(QStringLiteral(ORDANIX_RELATORIOS_FONTE)).filePath(QString::fromLatin1(arquivo)));
    // If the file cannot be opened the lambda goes on and returns an empty map, so the size check
    // or the comparison below fails as well.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo;
    // The lazy .*? ends each match at the first closing tag, so two neighbouring subreports are
    // not taken as one, and the option lets the dot cross line breaks. The "re" delimiter is
    // needed because the pattern itself contains )" and would otherwise end the raw string. Only
    // blocks whose nome is directly followed by campoPai are found.
    static const QRegularExpression bloco(QStringLiteral(R"re(<subrelatorio nome="([^"]+)" campoPai=.*?</subrelatorio>)re"),
                                          QRegularExpression::DotMatchesEverythingOption);
    std::map<QString, QString> r;
    auto it = bloco.globalMatch(QString::fromUtf8(f.readAll()));
    while (it.hasNext()) {
      const auto m = it.next();
      r[m.captured(1)] = m.captured(0);
    }
    return r;
  };
  const auto ordem = subrelatorios("Ficha_Tecnica_Produto_Folha_Processo_OF.relx");
  const auto folha = subrelatorios("Ficha_Tecnica_Produto_Folha_Processo.relx");
  // Guards the comparison below: if the pattern stopped matching both files, two empty maps would
  // be equal and the test would pass having compared nothing.
  ASSERT_EQ(ordem.size(), 2u);
  // Compares names and full text, white space included, but not the order of the blocks, since the
  // maps sort by name. An edit to one of these subreports must be repeated character for character
  // in the other file.
  EXPECT_EQ(ordem, folha);
}

}  // namespace

}  // namespace test_layouts_operacoes
