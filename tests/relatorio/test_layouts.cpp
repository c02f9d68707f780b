// The catalogue's layouts over the rows the system writes: each key is run by
// the runner on the shipped folder, saved as PDF from its preview and read
// back. A key is one row of the table: its arguments, the strings its pages
// must hold (title, a detail row, a group total, the grand total) and the
// markers of the rows its selection leaves out.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "foundation/mdl_globais.h"
#include "relatorio/form_preview_relat.h"
#include "previas_abertas.h"
#include "relatorio/mdl_relatorios.h"
#include "relatorio/motor_relatorio.h"
#include "support/banco_teste.h"
#include "support/fabrica.h"
#include "support/leitura_pdf.h"
#include "support/mundo_relatorios.h"
#include "support/pdf_relatorio.h"
#include "support/prompt_roteiro.h"
#include "support/tela_teste.h"

namespace test_layouts {

namespace {

namespace G = MDL_GLOBAIS;

// Runs catalogue keys from a single table and checks the text of the PDF each one produces. A row
// of the table goes through the fixture's executar, which opens the report, saves its preview to a
// temporary file and hands back the text read from it. The first test compares that text with the
// row's patterns and markers over a populated world; the second runs the same rows for a company
// with no data and expects the "nothing found" page. The logged company, the system date and the
// reports folder are globals, so they must be set before a key runs. Adding a row puts a key under
// both tests.
struct Caso {
  // Not unique in the table: a key that serves both receivables and payables has two rows, told
  // apart by pagar. Converted with fromLatin1, so keep it plain ASCII.
  const char* chave;
  // Picks the payables side of a key that prints one side at a time. Keys that print both sides
  // have a single row with false. BI_Lucratividade is one: it counts 5 receivables and 2 payables
  // as 7 titles, and its result is 2.084,56 - 1.234,56 = 850,00.
  bool pagar;
  std::vector<const char*> esperados;  // regular expressions, in page order
  // Depends on the key as well as on the data. A consolidated key drops "EMPRESA 2" from this
  // list, since it must show the second company, while a summary key such as BI_Lucratividade
  // lists "REC-" and "PAG-" to prove that it prints totals and no single titles.
  std::vector<const char*> ausentes;   // markers of rows the key leaves out
  // Read only by the test without rows, which looks for the period on the page when this is true.
  // Rows are filled by position, so one that needs doCliente has to spell this value out too; add
  // new fields at the end, with a default, or the existing rows shift.
  bool comPeriodo = true;              // the key asks for a period and shows it
  // When true, the first test passes the customer's id to the runner; otherwise it passes 0. The
  // test without rows passes 0 for every key, this one included.
  bool doCliente = false;              // the record is the world's customer
};

// The world's titles in the period (company 1, live): receivables REC-001
// 1.000,00, REC-QUIT 50,00 settled, REC-CANC cancelled, REC-004 300,00 (due
// the day before the start-up date), REC-003 500,00 (due on it), REC-002
// 234,56 with 100,00 settled; payables PAG-001 400,00 and PAG-002 834,56 with
// 34,56 settled, the latter without a participant.
#define REC_TOTAIS R"(2\.084,56\s+150,00\s+1\.934,56)"
// Value, settled and open amounts, in the column order of the total rows. For payables: 400,00 +
// 834,56 = 1.234,56, less 34,56 settled, leaves 1.200,00. For receivables the cancelled title is
// left out of the sum: 1.000,00 + 50,00 + 300,00 + 500,00 + 234,56 = 2.084,56. Both are macros
// rather than constants because the rows join them to the pattern before them by literal
// concatenation, which needs a string literal.
#define PAG_TOTAIS R"(1\.234,56\s+34,56\s+1\.200,00)"

// Each total follows from the titles above and the key's selection, so changing a title in the
// world means reworking the rows that add it up. Keys for open titles drop REC-QUIT: 2.084,56 -
// 50,00 = 2.034,56, with 100,00 settled. Overdue keys keep REC-001 and REC-004, 1.300,00, because
// REC-003 falls due on the system date itself and is not late yet. Consolidated keys add the
// second company: 2.084,56 + 780,00 = 2.864,56. Patterns are regular expressions, so literal dots,
// parentheses and the like are escaped.
const std::vector<Caso>& casos() {
  // Built on the first call and kept until the process ends, so the reference returned stays valid
  // and every test walks the same rows in the same order.
  static const std::vector<Caso> c = {
      {"Movimentacao_Financeira_Agrupado_Data_Vencimento",
       false,
       {R"(Movimentação Financeira - Por Vencimento)", R"(Contas a Receber com vencimento de 01/03/2026 a 31/03/2026)",
        R"(Título\s+Parc\.\s+Cliente\s+Lançamento)", R"(Vencimento 01/03/2026)",
        R"(REC-001\s+1\s+Comércio Mineiro d'Ouro Ltda\s+01/03/2026\s+01/03/2026\s+1\.000,00\s+0,00\s+1\.000,00)",
        R"(Total do dia\s+1\.000,00\s+0,00\s+1\.000,00)", R"(REC-CANC\s+1\s+Comércio Mineiro d'Ouro Ltda.*CANCELADO)",
        R"(REC-004\s+1\s+José da Silva\s+09/03/2026\s+19/03/2026\s+300,00)", R"(REC-003.*20/03/2026\s+500,00)",
        R"(REC-002.*31/03/2026\s+234,56\s+100,00\s+134,56)", R"(Total geral\s+)" REC_TOTAIS, R"(Página 1 de 1)"},
       {"FORA", "EXCLUIDO", "EMPRESA 2", "PAG-"}},
      {"Movimentacao_Financeira_Agrupado_Data_Vencimento",
       true,
       {R"(Contas a Pagar com vencimento de 01/03/2026 a 31/03/2026)", R"(Título\s+Parc\.\s+Fornecedor)",
        R"(PAG-001\s+1\s+Aços Paulista Ltda.*400,00)", R"(PAG-002\s+1\s+\(não informado\).*834,56\s+34,56\s+800,00)",
        R"(Total geral\s+)" PAG_TOTAIS},
       {"FORA", "EMPRESA 2", "REC-"}},
      {"Movimentacao_Financeira",
       false,
       {R"(Movimentação Financeira\n)", R"(Vencimento de 01/03/2026 a 31/03/2026)", R"(Título\s+Parc\.\s+Participante)",
        R"(Contas a Pagar)", R"(PAG-002\s+1\s+\(não informado\))", R"(Total Contas a Pagar\s+)" PAG_TOTAIS,
        R"(Contas a Receber)", R"(REC-003\s+1\s+José da Silva)", R"(Total Contas a Receber\s+)" REC_TOTAIS,
        R"(Prazo médio \(do lançamento ao vencimento, ponderado pelo valor\):\s+10,0\s+dias)"},
       {"FORA", "EXCLUIDO", "EMPRESA 2"}},
      {"Movimentacao_Financeira_Consolidado",
       false,
       {R"(Movimentação Financeira - Consolidado)", R"(Empresa: Ordanix Indústria Ltda)",
        R"(Total Contas a Receber\s+)" REC_TOTAIS, R"(Empresa: Filial Dois Comércio Ltda)", R"(Contas a Pagar)",
        R"(EMPRESA 2\s+1\s+Aços Paulista Ltda.*782,00)", R"(Total Contas a Pagar\s+782,00\s+0,00\s+782,00)",
        R"(Total Contas a Receber\s+780,00\s+80,00\s+700,00)", R"(ponderado pelo valor\):\s+6,8\s+dias)"},
       {"FORA", "EXCLUIDO"}},
      {"Movimentacao_Financeira_Agrupado_Data_Lancamento",
       false,
       {R"(Movimentação Financeira - Por Lançamento)", R"(Contas a Receber lançadas de 01/03/2026 a 31/03/2026)",
        R"(Lançamento 01/03/2026)", R"(REC-001\s+1\s+Comércio Mineiro)", R"(Total do dia\s+1\.000,00)",
        R"(Lançamento 10/03/2026)", R"(REC-003.*500,00)", R"(REC-CANC.*CANCELADO)", R"(Total do dia\s+500,00\s+0,00\s+500,00)",
        R"(Lançamento 31/03/2026)", R"(Total geral\s+)" REC_TOTAIS},
       {"FORA", "EXCLUIDO", "EMPRESA 2", "PAG-"}},
      {"Movimentacao_Financeira_Agrupado_Data_Lancamento",
       true,
       {R"(Contas a Pagar lançadas de)", R"(Fornecedor)", R"(Total geral\s+)" PAG_TOTAIS},
       {"FORA", "EMPRESA 2", "REC-"}},
      {"Movimentacao_Financeira_Agrupado_Participante_Painel",
       false,
       {R"(Movimentação Financeira - Painel por Participante)", R"(Contas a Receber lançadas de 01/03/2026 a 31/03/2026)",
        R"(Comércio Mineiro d'Ouro Ltda\s+1\.234,56\s+100,00\s+1\.134,56)", R"(José da Silva\s+850,00\s+50,00\s+800,00)",
        R"(Total geral\s+)" REC_TOTAIS},
       {"FORA", "EXCLUIDO", "EMPRESA 2", "REC-0", "PAG-"}},
      {"Movimentacao_Financeira_Agrupado_Participante_Painel",
       true,
       {R"(Contas a Pagar lançadas de)", R"(\(não informado\)\s+834,56\s+34,56\s+800,00)",
        R"(Aços Paulista Ltda\s+400,00\s+0,00\s+400,00)", R"(Total geral\s+)" PAG_TOTAIS},
       {"FORA", "EMPRESA 2", "PAG-0"}},
      {"Movimentacao_Financeira_Agrupado_Participante",
       false,
       {R"(Movimentação Financeira - Por Participante)", R"(Contas a Receber em aberto com vencimento de 01/03/2026 a 31/03/2026)",
        R"(Cliente: Comércio Mineiro d'Ouro Ltda)", R"(REC-001)", R"(REC-002)",
        R"(Total do participante\s+1\.234,56\s+100,00\s+1\.134,56)", R"(Cliente: José da Silva)",
        R"(Total do participante\s+800,00\s+0,00\s+800,00)", R"(Total geral\s+2\.034,56\s+100,00\s+1\.934,56)"},
       {"FORA", "EXCLUIDO", "EMPRESA 2", "REC-QUIT", "REC-CANC", "PAG-"}},
      {"Movimentacao_Financeira_Agrupado_Participante",
       true,
       {R"(Fornecedor: \(não informado\))", R"(Fornecedor: Aços Paulista Ltda)", R"(Total geral\s+)" PAG_TOTAIS},
       {"FORA", "EMPRESA 2", "REC-"}},
      {"Movimentacao_Financeira_Agrupado_Banco",
       false,
       {R"(Movimentação Financeira - Por Banco)", R"(Banco: \(não informado\))", R"(REC-004)",
        R"(Total do banco\s+300,00\s+0,00\s+300,00)", R"(Banco: Banco Cooperativo)",
        R"(Total do banco\s+1\.734,56\s+100,00\s+1\.634,56)", R"(Total geral\s+2\.034,56\s+100,00\s+1\.934,56)"},
       {"FORA", "EXCLUIDO", "EMPRESA 2", "REC-QUIT", "REC-CANC", "PAG-"}},
      {"Movimentacao_Financeira_Agrupado_Banco", true, {R"(Banco: Banco Cooperativo)", R"(Total geral\s+)" PAG_TOTAIS},
       {"FORA", "EMPRESA 2", "REC-"}},
      {"Movimentacao_Financeira_Atrasados",
       false,
       {R"(Movimentação Financeira - Atrasados)", R"(Contas a Receber vencidas de 01/03/2026 a 31/03/2026, em aberto em 20/03/2026)",
        R"(Dias atraso)", R"(REC-001\s+1\s+Comércio Mineiro d'Ouro Ltda\s+01/03/2026\s+01/03/2026\s+19\s+1\.000,00)",
        R"(REC-004\s+1\s+José da Silva\s+09/03/2026\s+19/03/2026\s+1\s+300,00)", R"(Total geral\s+1\.300,00\s+0,00\s+1\.300,00)"},
       {"FORA", "EXCLUIDO", "EMPRESA 2", "REC-003", "REC-002", "REC-QUIT", "PAG-"}},
      {"Movimentacao_Financeira_Atrasados", true, {R"(PAG-001.*19\s+400,00)", R"(Total geral\s+400,00\s+0,00\s+400,00)"},
       {"FORA", "EMPRESA 2", "PAG-002", "REC-"}},
      {"Movimentacao_Financeira_Atrasados_Participante",
       false,
       {R"(Movimentação Financeira - Atrasados por Participante)", R"(Cliente: Comércio Mineiro d'Ouro Ltda)",
        R"(Total do participante\s+1\.000,00)", R"(Cliente: José da Silva)", R"(REC-004.*\s1\s+300,00)",
        R"(Total do participante\s+300,00)", R"(Total geral\s+1\.300,00)"},
       {"FORA", "EXCLUIDO", "EMPRESA 2", "REC-003", "REC-002", "PAG-"}},
      {"Movimentacao_Financeira_Atrasados_Participante", true, {R"(Fornecedor: Aços Paulista Ltda)", R"(Total geral\s+400,00)"},
       {"FORA", "EMPRESA 2", "PAG-002", "REC-"}},
      {"Movimentacao_Financeira_Agrupado_Data_CCusto",
       false,
       {R"(Movimentação Financeira - Por Centro de Custo)", R"(Centro de custo: \(não informado\))", R"(REC-004)",
        R"(Total do centro de custo\s+300,00)", R"(Centro de custo: Administração)", R"(REC-CANC.*CANCELADO)",
        R"(Total do centro de custo\s+1\.784,56\s+150,00\s+1\.634,56)", R"(Total geral\s+)" REC_TOTAIS},
       {"FORA", "EXCLUIDO", "EMPRESA 2", "PAG-"}},
      {"Movimentacao_Financeira_Agrupado_Data_CCusto", true, {R"(Centro de custo: Administração)", R"(Total geral\s+)" PAG_TOTAIS},
       {"FORA", "EMPRESA 2", "REC-"}},
      {"Movimentacao_Financeira_Agrupado_Data_CCusto_Consolidado",
       false,
       {R"(Por Centro de Custo - Consolidado)", R"(Empresa: Ordanix Indústria Ltda)", R"(Total da empresa\s+)" REC_TOTAIS,
        R"(Empresa: Filial Dois Comércio Ltda)", R"(EMPRESA 2\s+1\s+Comércio Mineiro)",
        R"(Total da empresa\s+780,00\s+80,00\s+700,00)", R"(Total geral\s+2\.864,56\s+230,00\s+2\.634,56)"},
       {"FORA", "EXCLUIDO", "PAG-"}},
      {"Movimentacao_Financeira_Agrupado_Data_CCusto_Consolidado", true,
       {R"(Total da empresa\s+)" PAG_TOTAIS, R"(Total da empresa\s+782,00)", R"(Total geral\s+2\.016,56)"},
       {"FORA", "REC-"}},
      {"Movimentacao_Financeira_Faturamento_Grupo_Mensal_X_Anual",
       false,
       {R"(Movimentação Financeira - Mensal x Anual)", R"(Ano 2026)", R"(Mês 3/2026\s+2\.034,56\s+100,00\s+1\.934,56)",
        R"(Total do ano 2026\s+2\.034,56)", R"(Total geral\s+2\.034,56)"},
       {"FORA", "EXCLUIDO", "EMPRESA 2", "REC-", "PAG-"}},
      {"Movimentacao_Financeira_Faturamento_Grupo_Mensal_X_Anual", true, {R"(Mês 3/2026\s+)" PAG_TOTAIS},
       {"FORA", "EMPRESA 2", "REC-", "PAG-"}},
      {"Movimentacao_Financeira_Agrupado_Participante_Baixas",
       false,
       {R"(Movimentação Financeira - Baixas por Participante)", R"(Contas a Receber: baixas de 01/03/2026 a 31/03/2026)",
        R"(Cliente: Comércio Mineiro d'Ouro Ltda)", R"(REC-002\s+1\s+Comércio Mineiro d'Ouro Ltda\s+31/03/2026\s+15/03/2026\s+Banco Cooperativo\s+234,56\s+100,00\s+134,56)",
        R"(Total do participante\s+100,00)", R"(REC-QUIT.*05/03/2026\s+\(não informado\)\s+50,00\s+50,00\s+0,00)",
        R"(Total geral\s+150,00)"},
       {"FORA", "EXCLUIDO", "EMPRESA 2", "PAG-"}},
      {"Movimentacao_Financeira_Agrupado_Participante_Baixas", true,
       {R"(Fornecedor: \(não informado\))", R"(PAG-002.*31/03/2026\s+Banco Cooperativo\s+834,56\s+34,56\s+800,00)", R"(Total geral\s+34,56)"},
       {"FORA", "EMPRESA 2", "REC-"}},
      {"Movimentacao_Financeira_Agrupado_Participante_Baixas_Parcial",
       false,
       {R"(Baixas Parciais por Participante)", R"(REC-002.*100,00\s+134,56)", R"(Total geral\s+100,00)"},
       {"FORA", "EXCLUIDO", "EMPRESA 2", "REC-QUIT", "PAG-"}},
      {"Movimentacao_Financeira_Agrupado_Participante_Baixas_Parcial", true, {R"(Total geral\s+34,56)"},
       {"FORA", "EMPRESA 2", "REC-"}},
      {"Movimentacao_Financeira_PorDataBaixa",
       false,
       {R"(Movimentação Financeira - Por Data de Baixa)", R"(Baixas de 01/03/2026 a 31/03/2026)", R"(Contas a Pagar)",
        R"(PAG-002.*34,56)", R"(Total Contas a Pagar\s+34,56)", R"(Contas a Receber)", R"(REC-QUIT.*05/03/2026)",
        R"(REC-002.*15/03/2026)", R"(Total Contas a Receber\s+150,00)"},
       {"FORA", "EXCLUIDO", "EMPRESA 2"}},
      {"BI_Lucratividade",
       false,
       {R"(BI - Lucratividade)", R"(Vencimento de 01/03/2026 a 31/03/2026)", R"(Mês\s+Títulos\s+Recebimentos\s+Pagamentos\s+Resultado)",
        R"(Mês 3/2026\s+7\s+2\.084,56\s+1\.234,56\s+850,00)", R"(Total geral\s+7\s+2\.084,56\s+1\.234,56\s+850,00)"},
       {"FORA", "EXCLUIDO", "EMPRESA 2", "REC-", "PAG-"}},
      {"BI_Centro_Custo",
       false,
       {R"(BI - Centro de Custo)", R"(\(não informado\)\s+1\s+300,00\s+0,00\s+300,00)",
        R"(Administração\s+6\s+1\.784,56\s+1\.234,56\s+550,00)", R"(Total geral\s+7\s+2\.084,56\s+1\.234,56\s+850,00)"},
       {"FORA", "EXCLUIDO", "EMPRESA 2", "REC-", "PAG-"}},
      {"BI_Vendas_Clientes",
       false,
       {R"(BI - Vendas por Cliente)", R"(Pedidos de 01/03/2026 a 31/03/2026)", R"(Cliente\s+Itens\s+Quantidade\s+Valor)",
        R"(Comércio Mineiro d'Ouro Ltda\s+2\s+15,0000\s+1\.234,56)", R"(José da Silva\s+1\s+8,0000\s+800,00)",
        R"(Total geral\s+3\s+23,0000\s+2\.034,56)"},
       {"555", "999", "777", "778", "780"}},
      {"Dash_Cliente_Vendas",
       false,
       {R"(Dash - Vendas do Cliente)", R"(Cliente: Comércio Mineiro d'Ouro Ltda)", R"(Mês\s+Itens\s+Quantidade\s+Valor)",
        R"(Empresa: Ordanix Indústria Ltda)", R"(Mês 2/2026\s+1\s+1,0000\s+778,00)", R"(Mês 3/2026\s+2\s+15,0000\s+1\.234,56)",
        R"(Total da empresa\s+3\s+16,0000\s+2\.012,56)", R"(Empresa: Filial Dois Comércio Ltda)",
        R"(Mês 3/2026\s+1\s+1,0000\s+780,00)", R"(Total geral\s+4\s+17,0000\s+2\.792,56)", R"(Pedidos do cliente)",
        R"(28/02/2026\s+.*1,0000\s+778,00)", R"(01/03/2026\s+.*10,0000\s+1\.000,00)"},
       {"555", "999", "777", "José da Silva"},
       false,
       true},
      {"BI_Vendas_Clientes_Valor",
       false,
       {R"(BI - Vendas por Cliente - Valor)", R"(Pedidos de 01/03/2026 a 31/03/2026)",
        R"(Cliente\s+Itens\s+Valor\s+% do total)", R"(Comércio Mineiro d'Ouro Ltda\s+2\s+1\.234,56\s+60,68%)",
        R"(José da Silva\s+1\s+800,00\s+39,32%)", R"(Total geral\s+3\s+2\.034,56\s+100,00%)"},
       {"555", "999", "777", "778", "780"}},
      {"Mapa_ContasContabeis_Clientes",
       false,
       {R"(Mapa de Contas Contábeis - Participantes)", R"(Conta contábil\s+Descrição\s+Cliente\s+Fornecedor)",
        R"(Empresa: Ordanix Indústria Ltda)", R"(Participante: Comércio Mineiro d'Ouro Ltda)",
        R"(1\.1\.01\s+Caixa\s+SIM\s+NÃO\s+NÃO\s+SIM\s+SIM\s+NÃO)", R"(1\.1\.02\s+Clientes\s+SIM\s+NÃO\s+SIM\s+NÃO\s+NÃO\s+SIM)",
        R"(Contas do participante\s+2)", R"(Participante: José da Silva)", R"(Empresa: Filial Dois Comércio Ltda)",
        R"(Participante: Aços Paulista Ltda)", R"(2\.1\.01\s+EMPRESA 2\s+NÃO\s+SIM\s+SIM\s+NÃO\s+SIM\s+NÃO)",
        R"(Contas mapeadas\s+5)"},
       {"EXCLUIDO", "9.9.99"},
       false},
  };
  return c;
}

// Googletest builds a new fixture for each test and engine, but one test runs the whole table on
// it. State left by one key therefore reaches the next unless executar clears it first.
class LayoutsRelatorios : public teste::ComBanco {
 protected:
  void SetUp() override {
    teste::ComBanco::SetUp();
    // A skip raised in the base SetUp only leaves that function, so it has to be asked for here
    // before going on.
    if (IsSkipped()) return;
    // Points the runner at the definitions folder compiled in through the macro, which must expand
    // to a string literal for QStringLiteral to accept it.
    G::CAMINHO_RELATORIOS = QStringLiteral(ORDANIX_RELATORIOS_FONTE);
  }
  // Also runs after a skipped SetUp. The previews go first, so that no report window outlives what
  // the base class takes down.
  void TearDown() override {
    for (auto* p : previews()) delete p;
    teste::ComBanco::TearDown();
  }

  // Runs the key through the runner, saves its preview as PDF and returns the text.
  QString executar(const Caso& c, QDate inicio, QDate fim, qint64 id = 0) {
    // Closes the preview of the key before, so that the count below speaks of this key alone.
    for (auto* p : previews()) delete p;
    // Starts the record of prompts afresh. The check after saving expects a single entry, the file
    // dialog, so a message shown while the report was opening would also fail there.
    prompts.limpar();
    // The record id travels in the ninth argument; the arguments this table does not vary stay
    // empty, zero or false.
    MDL_Relatorios::ABRE_RELATORIO(QString::fromLatin1(c.chave), inicio, fim, c.pagar, QString(), 0, 0, false, id, 0);
    const auto abertas = previews();
    // Anything but exactly one preview fails the key, and the prompts' texts are printed because
    // they may hold the runner's reason. ADD_FAILURE is used since an ASSERT cannot leave a
    // function that returns a value. The empty text sent back lets the caller go on to the next
    // key, and the return keeps front() off an empty list.
    if (abertas.size() != 1) {
      ADD_FAILURE() << "sem pré-visualização: " << prompts.textos().join(QLatin1Char('\n')).toStdString();
      return {};
    }
    const QString arquivo = dir.filePath(QStringLiteral("relatorio.pdf"));
    // All keys save under one name. Without this removal, a save that wrote nothing would leave
    // the previous key's PDF to be read as this one's.
    QFile::remove(arquivo);
    // The answer has to be queued before the button is pressed, because the dialog asks for it
    // during the press.
    prompts.responderTexto(arquivo);
    teste::pressionar(abertas.front(), "cmd_SalvarPDF");
    // Saving shows nothing but the file dialog.
    EXPECT_EQ(prompts.exibidos().size(), 1u) << prompts.textos().join(QLatin1Char('\n')).toStdString();
    // ORDANIX_PDF_TESTE=<folder> keeps each page set there, to be looked at.
    const QString guardar = qEnvironmentVariable("ORDANIX_PDF_TESTE");
    if (!guardar.isEmpty()) {
      // The side is part of the name because two rows may share a key:
      // Movimentacao_Financeira_Atrasados gives one file ending in _receber and one in _pagar. The
      // test and the engine are not part of it, so the files that remain come from whichever ran
      // last; filter to one test to look at its pages.
      const QString nome = QStringLiteral("%1_%2.pdf").arg(QString::fromLatin1(c.chave), c.pagar ? "pagar" : "receber");
      // QFile::copy does not overwrite, so a file kept from an earlier run has to go first. The
      // folder must already exist, as copy does not create it.
      QFile::remove(QDir(guardar).filePath(nome));
      QFile::copy(arquivo, QDir(guardar).filePath(nome));
    }
    return teste::textoDoPdf(arquivo);
  }

  teste::PromptRoteiro prompts;
  // Deleted with its contents when the fixture is destroyed, which is why pages worth keeping are
  // copied out.
  QTemporaryDir dir;
};

// The world is built once and all keys run over it. The checks made here do not stop the loop, so
// one run reports every key that differs.
TEST_P(LayoutsRelatorios, CadaChaveMostraOPeriodoSemAsLinhasQueASelecaoExclui) {
  const teste::MundoRelatorios w = teste::construirMundoRelatorios();
  G::ID_EMPRESA_LOGADA = w.m.empresa;
  // The overdue keys count their days from this date: a title due on 01/03/2026 shows 19 days on
  // 20/03/2026, and one due on 19/03/2026 shows 1. The expected rows hold only while the world's
  // date is that day.
  G::DATA_SISTEMA = w.hoje;
  for (const Caso& c : casos()) {
    SCOPED_TRACE(std::string(c.chave) + (c.pagar ? " (pagar)" : " (receber)"));
    const QString texto = executar(c, w.inicio, w.fim, c.doCliente ? w.m.cliente : 0);
    // Adds the whole page text to any failure below, so a pattern that misses can be compared with
    // what was printed.
    SCOPED_TRACE(texto.toStdString());
    EXPECT_TRUE(texto.contains(QStringLiteral("Ordanix Indústria Ltda")));
    teste::conferirTexto(texto, c.esperados, c.ausentes);
  }
}

TEST_P(LayoutsRelatorios, SemLinhasCadaChaveDizQueNadaFoiEncontradoSemMensagem) {
  // No world is built here: the logged company is new and has no titles or orders of its own.
  G::ID_EMPRESA_LOGADA = teste::criarEmpresa(QStringLiteral("Vazia Ltda"), QStringLiteral("Vazia"), QStringLiteral("SP"));
  G::DATA_SISTEMA = QDate(2026, 3, 20);
  for (const Caso& c : casos()) {
    SCOPED_TRACE(c.chave);
    const QString texto = executar(c, QDate(2026, 3, 1), QDate(2026, 3, 31));
    SCOPED_TRACE(texto.toStdString());
    // The date range alone is looked for, since the words around it change with the key ("com
    // vencimento de", "lançadas de", "baixas de").
    if (c.comPeriodo) {
      EXPECT_TRUE(texto.contains(QStringLiteral("01/03/2026 a 31/03/2026")));
    }
    EXPECT_TRUE(texto.contains(QStringLiteral("Nenhum registro encontrado.")));
    // Nothing is added up, and no caption stands without its value.
    EXPECT_FALSE(texto.contains(QStringLiteral("Total geral"))) << "total sem linhas";
    // Matters most for Dash_Cliente_Vendas, which names its customer in a caption: run with id 0
    // it has no name to show, so the caption must go as well.
    EXPECT_FALSE(texto.contains(QStringLiteral("Cliente:"))) << "legenda sem valor";
  }
}

// TEST_P only defines the tests; this line supplies the parameters they run with, so both tests
// are repeated for each engine. It has to name the fixture class used above.
ORDANIX_NOS_DOIS_MOTORES(LayoutsRelatorios);

}  // namespace

}  // namespace test_layouts
