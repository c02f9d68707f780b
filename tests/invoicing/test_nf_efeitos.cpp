// Invoice totals, the delivered quantities and stock an invoice item moves,
// and what cancelling an invoice gives back.
#include <QDate>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "foundation/mdl_globais.h"
#include "support/fabrica.h"
#include "invoicing/mdl_nf_efeitos.h"
#include "invoicing/mdl_nf_itens.h"
#include "platform/recusa.h"
#include "stock/mdl_estoque.h"
#include "support/banco_teste.h"
#include "support/linha_antiga.h"

namespace test_nf_efeitos {

namespace {

namespace E = MDL_NF_EFEITOS;

// Runs the invoice effects against a real test database: each case inserts an invoice, items,
// order lines, stock or titles through the helpers below, calls MDL_NF_EFEITOS, then reads the
// rows back. Totals are worked out from the items and written to the invoice header, so items go
// in before the call and the header is read after it. Delivered quantities and stock move by
// explicit postings and give-backs, which the tests issue in the order a save, an edit or a
// cancellation needs. The threaded cases open one connection per thread to show that simultaneous
// work loses nothing. The ids set in SetUp are shared by all the helpers.
class EfeitosNota : public teste::ComBanco {
 protected:
  void SetUp() override {
    ComBanco::SetUp();
    // A skip raised in the base SetUp ends only that function, so without this return the lines
    // below would go on to use the database of a skipped test.
    if (IsSkipped()) return;
    // A fixed system date keeps the results independent of the day the tests run; notaAFaturar
    // uses the same day as its exit date.
    MDL_GLOBAIS::DATA_SISTEMA = QDate(2024, 3, 5);
    // The company the invoices are of: a row of its own, as the invoice's writer requires.
    empresa = teste::criarEmpresa(QStringLiteral("Metalúrgica Sul Ltda"), QStringLiteral("Metalsul"), QStringLiteral("SP"));
    // The three CFOPs cover the choices the totals make: 5102 brings revenue, 5949 does not, so
    // its products are taken off the amount to bill, and 3102 starts with 3, which marks an
    // import.
    venda = cfop("5102", 1);
    remessa = cfop("5949", 0);
    importacao = cfop("3102", 1);
  }
  // The catalogue's live CFOP of that code (added when missing), with its revenue flag as given.
  qint64 cfop(const QString& codigo, int geraReceita) {
    // The revenue flag is rewritten even when the row is found, so a test does not depend on what
    // the catalogue already held. The code is compared exactly: " 3949", with its leading blank,
    // is a different row from "3949".
    const QVariant id = db().escalar("SELECT ID_CFOP FROM CFOP WHERE CFOP = ? AND EXCLUIDO = 0", {codigo});
    if (!id.isValid()) return db().inserir("CFOP", "ID_CFOP", {{"CFOP", codigo}, {"Gera_Receita", geraReceita}});
    db().executar("UPDATE CFOP SET Gera_Receita = ? WHERE ID_CFOP = ?", {geraReceita, id});
    return id.toLongLong();
  }
  // The defaults are a purpose and a payment means under which the whole amount is billed; cases
  // that should bill nothing override one of them. The static counter gives each invoice a new
  // number for the whole run of the program, across tests.
  qint64 nota(const ord::Valores& extra = {}) {
    static qint64 numero = 0;
    return db().inserir("NOTA_FISCAL_SAIDA", "ID_NOTA_FISCAL_SAIDA",
                        com({{"ID_EMPRESA", empresa}, {"NUMERO_NFe", ++numero}, {"FINALIDADE_EMISSAO", "1 - NFe Normal"},
                             {"MEIO_PAGAMENTO", "15 - Boleto Bancário"}},
                            extra));
  }
  // A live item of the normal regime, counted in the products total, sold under a revenue CFOP.
  qint64 item(qint64 idNota, const ord::Valores& extra) {
    // The defaults make an item count in the regime-bound totals (ID_CRT 3) and in the products. A
    // case that wants it left out overrides IND_TOT_FAZ_PARTE or ID_CRT through extra.
    return inserirAntigo(
        "NOTA_FISCAL_SAIDA_ITENS", "ID_NOTA_FISCAL_SAIDA_ITEM",
        com({{"ID_NOTA_FISCAL_SAIDA", idNota}, {"ID_CFOP", venda}, {"IND_TOT_FAZ_PARTE", 1}, {"ID_CRT", 3}}, extra));
  }
  // The parts below zero some cases sum (and a delivered quantity below
  // zero) are older data the declarations refuse today.
  qint64 inserirAntigo(const char* tabela, const char* chave, const ord::Valores& v) {
    return teste::inserirLinhaAntiga(db(), QString::fromLatin1(tabela), QString::fromLatin1(chave), v);
  }
  // The columns v with those of extra in place of the same names.
  static ord::Valores com(ord::Valores v, const ord::Valores& extra) {
    // A column already present keeps its place and takes the new value, so no column is named
    // twice in the INSERT. Names are compared exactly, case included. v is the function's own
    // copy, so shared sets such as desonA can be reused unchanged by later cases.
    for (const auto& [c, x] : extra) {
      auto it = std::find_if(v.begin(), v.end(), [&](const auto& p) { return p.first == c; });
      if (it != v.end()) it->second = x;
      else v.emplace_back(c, x);
    }
    return v;
  }
  // The result is dereferenced at once, so the invoice must exist.
  ord::Linha cabecalho(qint64 id) {
    return *db().primeira("SELECT * FROM NOTA_FISCAL_SAIDA WHERE ID_NOTA_FISCAL_SAIDA = ?", {id});
  }

  qint64 deposito() {
    return db().inserir("ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO", {{"Nome_Deposito", "Central"}});
  }
  qint64 produto() { return db().inserir("ITEM", "ID_ITEM", {{"DESCRI_INT_ITEM", "Parafuso"}}); }
  // This is an UPDATE alone: the balance row for the warehouse and product must already exist, or
  // nothing changes. Create both with deposito() and produto() first. It writes no movement row,
  // so movimentos() still counts just what the tested calls leave.
  void definirSaldo(qint64 dep, qint64 it, double q) {
    db().executar("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = ? WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ?",
                  {q, dep, it});
  }
  // A pair without a balance row also reads as 0, because an invalid value converts to 0.
  double saldo(qint64 dep, qint64 it) {
    return db()
        .escalar("SELECT QUANTIDADE FROM ESTOQUE_DEPOSITOS_PROD WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ?",
                 {dep, it})
        .toDouble();
  }
  // Counts the whole table, not one product's rows, so it is meaningful only in a test that knows
  // every posting it made.
  int movimentos() { return db().escalar("SELECT COUNT(*) FROM ESTOQUE_MOVIMENTOS").toInt(); }
  // The line is for 100 units, yet entregue may start anywhere, below zero included. Writing it
  // directly lets a test begin from a state that the posting functions would not leave behind.
  qint64 linhaPedido(double entregue, int excluido = 0) {
    return inserirAntigo("PEDIDO_VENDA_ITENS", "ID_PEDIDO_VENDA_ITEM",
                        {{"ID_PEDIDO_VENDA", 1}, {"Quantidade", 100}, {"Quantidade_Entregue", entregue},
                         {"EXCLUIDO", excluido}});
  }
  double entregue(qint64 linha) {
    return db()
        .escalar("SELECT Quantidade_Entregue FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA_ITEM = ?", {linha})
        .toDouble();
  }

  // An invoice with its amount to bill, exit date and a payment term of 30-day steps.
  qint64 notaAFaturar(double fatura, int parcelas, double taxa) {
    const qint64 forma = db().inserir("FORMA_PGTO", "ID_FORMA_PGTO",
                                      {{"Descricao", "Prazo"}, {"Parcelas", parcelas}, {"Taxa", taxa},
                                       {"Fator", 30}, {"Incremental", 30}});
    return nota({{"TT_VALOR_FATURA", fatura}, {"DATA_SAIDA", QDate(2024, 3, 5)}, {"ID_FORMA_PGTO", forma}});
  }
  // An older title of 50 for the invoice. A pago above zero stands for one that has already
  // received money, which must not be thrown away when titles are generated again.
  void titulo(qint64 idNota, double pago) {
    db().inserir("C_PAGAR_RECEBER", "ID_C_PAGAR_RECEBER",
                 {{"ID_NOTA_FISCAL_SAIDA", idNota}, {"C_RECEBER", 1}, {"Valor", 50}, {"Valor_Pago", pago},
                  {"Data_Vencimento", QDate(2024, 4, 5)}, {"Data_Vencimento_Inicial", QDate(2024, 4, 5)}});
  }
  // Reads live titles in the order they were inserted, so instalments can be compared one by one
  // with an expected list.
  std::vector<ord::Linha> titulos(qint64 idNota) {
    return db().consultar("SELECT Valor FROM C_PAGAR_RECEBER WHERE ID_NOTA_FISCAL_SAIDA = ? AND EXCLUIDO = 0 "
                          "ORDER BY ID_C_PAGAR_RECEBER",
                          {idNota});
  }

  qint64 empresa = 0, venda = 0, remessa = 0, importacao = 0;
};

// subtotal 100, IPI 10, freight 5, insurance 1, other 2, ICMS-ST 3, discount 4
ord::Valores completo(qint64 cfop) {
  // The note's value comes to 100 + 10 + 5 + 1 + 2 + 3 - 4 = 117. The parts other than the
  // products come to 17, which is what remains to bill when the CFOP brings no revenue.
  return {{"ID_CFOP", cfop},  {"VALOR_SUBTOTAL", 100}, {"VALOR_IPI", 10},     {"VALOR_FRETE", 5},
          {"VALOR_SEGURO", 1}, {"VALOR_OUTRAS", 2},     {"VALOR_ICMS_ST", 3}, {"VALOR_DESCONTO", 4}};
}

// One row of a totals table: header columns that override those of nota(), the items to insert,
// and the expected header columns. Columns absent from esperado are not checked, so a case names
// just the ones it is about.
struct CasoTotal {
  std::string nome;
  ord::Valores cabecalho;
  std::vector<ord::Valores> itens;
  std::map<std::string, double> esperado;
};

// Each case gets its own invoice, so the rows of one cannot leak into the next. The amount to bill
// is the note's value less the products of items whose CFOP brings no revenue, and it becomes 0
// for some purposes and payment means.
TEST_P(EfeitosNota, TotaisDaNota) {
  // Counts as desonerated because it has a reason and a rate above zero. Its own base is 100 - 10
  // = 90. With itemB the note is worth 100 + 50 - 10 - 5 = 135, in either order.
  const ord::Valores desonA = {{"VALOR_SUBTOTAL", 100}, {"VALOR_DESCONTO", 10}, {"ID_MOTIVO_ICMS_DESON", 9},
                               {"ALIQ_ICMS", 18},        {"VALOR_ICMS_DESON", 5}};
  // Has no reason, so whether its 50 enters the desonerated base depends on its position: inserted
  // after desonA the base stays 90, inserted before it the base is 150 - 10 = 140.
  const ord::Valores itemB = {{"VALOR_SUBTOTAL", 50}};
  // Leaving a no-revenue item out of the products does not stop its subtotal being taken off the
  // bill: the note is 17 and the bill 17 - 100 = -83. An import is worth the base before reduction
  // of its regime 3 items, 250 here, leaving out the 999 of the item with ID_CRT 1. The payment
  // text is matched with its case, so "90 - sem pagamento" still bills 117, while a purpose
  // without a code bills 0 and an empty one bills in full.
  const std::vector<CasoTotal> casos = {
      {"venda", {}, {completo(venda)}, {{"TT_VALOR_NOTA", 117}, {"TT_VALOR_FATURA", 117}, {"TT_VALOR_PRODUTOS", 100}}},
      {"cfop sem receita", {}, {completo(remessa)}, {{"TT_VALOR_NOTA", 117}, {"TT_VALOR_FATURA", 17}}},
      {"fora do total de produtos",
       {},
       {com(completo(remessa), {{"IND_TOT_FAZ_PARTE", 0}})},
       {{"TT_VALOR_PRODUTOS", 0}, {"TT_VALOR_NOTA", 17}, {"TT_VALOR_FATURA", -83}, {"TT_VALOR_IPI", 10}}},
      {"cfop inexistente nao vira importacao",
       {},
       {com(completo(venda), {{"ID_CFOP", 0}, {"VALOR_BC_ICMS_ANTES_REDUCAO", 40}})},
       {{"TT_VALOR_NOTA", 117}, {"TT_VALOR_FATURA", 117}}},
      {"importacao: base antes da reducao dos itens do regime normal",
       {},
       {com(completo(importacao), {{"VALOR_BC_ICMS_ANTES_REDUCAO", 250}, {"VALOR_II", 30}}),
        com(completo(venda), {{"ID_CRT", 1}, {"VALOR_BC_ICMS_ANTES_REDUCAO", 999}})},
       {{"TT_VALOR_NOTA", 250}, {"TT_VALOR_FATURA", 250}, {"TT_VALOR_PRODUTOS", 200}, {"TT_VALOR_II", 30}}},
      {"ajuste", {{"FINALIDADE_EMISSAO", "3 - NFe Ajuste"}}, {completo(venda)},
       {{"TT_VALOR_NOTA", 117}, {"TT_VALOR_FATURA", 0}}},
      {"devolucao", {{"FINALIDADE_EMISSAO", "4 - Devolução de Mecadoria"}}, {completo(venda)},
       {{"TT_VALOR_NOTA", 117}, {"TT_VALOR_FATURA", 0}}},
      {"sem pagamento", {{"MEIO_PAGAMENTO", "90 - Sem Pagamento"}}, {completo(venda)},
       {{"TT_VALOR_NOTA", 117}, {"TT_VALOR_FATURA", 0}}},
      {"sem pagamento, letra diferente", {{"MEIO_PAGAMENTO", "90 - sem pagamento"}}, {completo(venda)},
       {{"TT_VALOR_FATURA", 117}}},
      {"finalidade sem codigo nao fatura", {{"FINALIDADE_EMISSAO", "NFe Normal"}}, {completo(venda)},
       {{"TT_VALOR_NOTA", 117}, {"TT_VALOR_FATURA", 0}}},
      {"finalidade vazia fatura", {{"FINALIDADE_EMISSAO", ""}}, {completo(venda)}, {{"TT_VALOR_FATURA", 117}}},
      {"ajuste com espaco antes do codigo", {{"FINALIDADE_EMISSAO", " 3 - NFe Ajuste"}}, {completo(venda)},
       {{"TT_VALOR_FATURA", 0}}},
      {"sem pagamento zera tambem a fatura negativa",
       {{"MEIO_PAGAMENTO", "90 - Sem Pagamento"}},
       {com(completo(remessa), {{"IND_TOT_FAZ_PARTE", 0}})},
       {{"TT_VALOR_NOTA", 17}, {"TT_VALOR_FATURA", 0}}},
      {"icms e tributos so do regime normal",
       {},
       {{{"ID_CRT", 1}, {"VALOR_BC_ICMS", 100}, {"VALOR_ICMS", 18}, {"VALOR_TRIB", 7}, {"VALOR_PIS", 1.65}},
        {{"VALOR_BC_ICMS", 50}, {"VALOR_ICMS", 9}, {"VALOR_TRIB", 3}, {"VALOR_PIS", 0.5}}},
       {{"TT_BC_ICMS", 50}, {"TT_VALOR_ICMS", 9}, {"TT_VALOR_TRIB", 3}, {"TT_VALOR_PIS", 2.15}}},
      {"base desonerada, desonerado primeiro",
       {},
       {desonA, itemB},
       {{"TT_BC_ICMS_Deson", 90}, {"TT_VALOR_ICMS_Deson", 5}, {"TT_VALOR_NOTA", 135}}},
      {"base desonerada, desonerado depois",
       {},
       {itemB, desonA},
       {{"TT_BC_ICMS_Deson", 140}, {"TT_VALOR_ICMS_Deson", 5}, {"TT_VALOR_NOTA", 135}}},
      {"motivo sem aliquota nao desonera",
       {},
       {com(desonA, {{"ALIQ_ICMS", 0}})},
       {{"TT_BC_ICMS_Deson", 0}, {"TT_VALOR_ICMS_Deson", 0}, {"TT_VALOR_NOTA", 90}}},
      {"fora do valor da nota",
       {},
       {{{"VALOR_SUBTOTAL", 100}, {"VALOR_FCP_ICMS", 2}, {"VALOR_FCP_ST", 1}, {"VALOR_FCP_ST_Ret", 0.5},
         {"VALOR_ICMS_INTER_DEST", 4}, {"VALOR_ICMS_INTER_REMET", 3}, {"VALOR_ICMS_FCP_UF_DEST", 1.5}}},
       {{"TT_VALOR_NOTA", 100}, {"TT_VALOR_FCP", 2}, {"TT_VALOR_FCP_ST", 1}, {"TT_VALOR_FCP_ST_Ret", 0.5},
        {"TT_VALOR_ICMS_UF_Dest", 4}, {"TT_VALOR_ICMS_UF_Remet", 3}, {"TT_VALOR_FCP_UF_Dest", 1.5}}},
      // Each part is taken as the NF-e states it, so the total is their sum.
      {"soma das partes ao centavo",
       {},
       {{{"VALOR_SUBTOTAL", 0.125}, {"VALOR_IPI", 1.005}}, {{"VALOR_SUBTOTAL", 0.125}, {"VALOR_IPI", 1.005}}},
       {{"TT_VALOR_PRODUTOS", 0.26}, {"TT_VALOR_IPI", 2.02}, {"TT_VALOR_NOTA", 2.28}}},
  };
  for (const CasoTotal& c : casos) {
    SCOPED_TRACE(c.nome);
    const qint64 id = nota(c.cabecalho);
    for (const auto& i : c.itens) item(id, i);
    // A deleted item in every case, with amounts large enough to show in the totals if the
    // EXCLUIDO filter were lost.
    item(id, {{"VALOR_SUBTOTAL", 1000}, {"VALOR_IPI", 100}, {"EXCLUIDO", 1}});
    E::CALCULA_VALOR_TOTAL_NOTA_FISCAL(db(), id);
    const ord::Linha l = cabecalho(id);
    for (const auto& [coluna, valor] : c.esperado) {
      // The tolerance only absorbs binary representation; it is far below a cent, so a total that
      // is one cent out fails.
      EXPECT_NEAR(l.numero(QString::fromStdString(coluna)), valor, 1e-9) << coluna;
    }
  }
}

// Each amount is rounded to the cent half away from zero as the decimal it was
// typed as (2.675 is stored a hair below), and the desonerated base is the
// products less the discounts up to the last desonerated item, whatever
// comes after it.
TEST_P(EfeitosNota, TotaisArredondamCadaParteEABaseDesoneradaParaNoUltimoDesonerado) {
  // The leading blank must not hide the 3 that marks an import. The last case depends on this: its
  // note is worth the base 12.345, rounded to 12.35, and not the sum of the products.
  const qint64 importacaoComEspaco = cfop(" 3949", 1);
  // Reason and rate together make an item desonerated. Cases override ALIQ_ICMS to show the
  // limits: NULL still counts, while 0 or a negative rate does not.
  const ord::Valores deson = {{"ID_MOTIVO_ICMS_DESON", 9}, {"ALIQ_ICMS", 18}};
  // First case: 2.675 and 8.345 become 2.68 and 8.35, giving 11.03. In the second, 300 items of
  // 0.005 give 3.00 because each becomes 0.01; rounding the sum would give 1.50. In the
  // desonerated case the third item is the last one that counts, so the base is 100 + 50 - 10 - 5
  // = 135: its own 30 is outside the products, and the fourth item comes too late. The last case
  // bills 12.35 - 30.00 = -17.65.
  const std::vector<CasoTotal> casos = {
      {"meio centavo de binario",
       {},
       {{{"VALOR_SUBTOTAL", 2.675}, {"VALOR_IPI", 0.285}, {"VALOR_FRETE", 1.015}},
        {{"VALOR_SUBTOTAL", 8.345}, {"VALOR_IPI", 0.004999}, {"VALOR_FRETE", 0.005}}},
       {{"TT_VALOR_PRODUTOS", 11.03}, {"TT_VALOR_IPI", 0.29}, {"TT_VALOR_FRETE", 1.03}, {"TT_VALOR_NOTA", 12.35}}},
      {"muitos meios centavos, cada um arredondado antes da soma",
       {},
       std::vector<ord::Valores>(300, ord::Valores{{"VALOR_SUBTOTAL", 0.005}, {"VALOR_DESCONTO", 0.015}}),
       {{"TT_VALOR_PRODUTOS", 3}, {"TT_VALOR_DESCONTO", 6}, {"TT_VALOR_NOTA", -3}, {"TT_VALOR_FATURA", -3}}},
      {"valores grandes ao centavo",
       {},
       {{{"VALOR_SUBTOTAL", 9999999.995}, {"VALOR_IPI", 123456789.125}},
        {{"VALOR_SUBTOTAL", 0.01}, {"VALOR_IPI", -0.005}}},
       {{"TT_VALOR_PRODUTOS", 10000000.01}, {"TT_VALOR_IPI", 123456789.12}, {"TT_VALOR_NOTA", 133456789.13}}},
      {"negativos para longe do zero",
       {},
       {{{"VALOR_SUBTOTAL", 10}, {"VALOR_OUTRAS", -0.125}, {"VALOR_SEGURO", -0.005}}},
       {{"TT_OUTRAS", -0.13}, {"TT_VALOR_SEGURO", -0.01}, {"TT_VALOR_NOTA", 9.86}}},
      {"base ate o ultimo desonerado, descontos de todos antes dele",
       {},
       {com(deson, {{"VALOR_SUBTOTAL", 100}, {"VALOR_DESCONTO", 10}, {"VALOR_ICMS_DESON", 1.005}}),
        {{"VALOR_SUBTOTAL", 50}, {"VALOR_DESCONTO", 5}},
        com(deson, {{"VALOR_SUBTOTAL", 30}, {"IND_TOT_FAZ_PARTE", 0}, {"VALOR_ICMS_DESON", 2}}),
        {{"VALOR_SUBTOTAL", 20}, {"VALOR_DESCONTO", 2}}},
       {{"TT_BC_ICMS_Deson", 135}, {"TT_VALOR_ICMS_Deson", 3.01}, {"TT_VALOR_PRODUTOS", 170},
        {"TT_VALOR_DESCONTO", 17}, {"TT_VALOR_NOTA", 149.99}}},
      {"motivo sem aliquota lida desonera, aliquota negativa nao",
       {},
       {com(deson, {{"VALOR_SUBTOTAL", 40}, {"ALIQ_ICMS", QVariant()}, {"VALOR_ICMS_DESON", 4}}),
        com(deson, {{"VALOR_SUBTOTAL", 60}, {"ALIQ_ICMS", -1}, {"VALOR_ICMS_DESON", 6}})},
       {{"TT_BC_ICMS_Deson", 40}, {"TT_VALOR_ICMS_Deson", 4}, {"TT_VALOR_NOTA", 96}}},
      {"sem receita nao fatura, cfop com espaco ainda e importacao, crt nulo fora da base",
       {},
       {{{"ID_CFOP", remessa}, {"VALOR_SUBTOTAL", 30.004}},
        {{"ID_CFOP", importacaoComEspaco}, {"VALOR_SUBTOTAL", 10}, {"VALOR_BC_ICMS_ANTES_REDUCAO", 12.345}},
        {{"ID_CRT", QVariant()}, {"VALOR_SUBTOTAL", 1}, {"VALOR_BC_ICMS_ANTES_REDUCAO", 99}}},
       {{"TT_VALOR_PRODUTOS", 41}, {"TT_VALOR_NOTA", 12.35}, {"TT_VALOR_FATURA", -17.65}}},
  };
  for (const CasoTotal& c : casos) {
    SCOPED_TRACE(c.nome);
    const qint64 id = nota(c.cabecalho);
    for (const auto& i : c.itens) item(id, i);
    E::CALCULA_VALOR_TOTAL_NOTA_FISCAL(db(), id);
    const ord::Linha l = cabecalho(id);
    for (const auto& [coluna, valor] : c.esperado) {
      EXPECT_NEAR(l.numero(QString::fromStdString(coluna)), valor, 1e-9) << coluna;
    }
  }
}

// Totals taken again after the items changed follow the amounts as they
// stand now: an amount changed, emptied or given later, an item deleted or
// removed, an item without a CFOP among items of several CFOPs.
TEST_P(EfeitosNota, TotaisSeguemOsItensAlteradosDepoisDaUltimaSoma) {
  // The four items cover the ways a later change can reach the totals: a is edited, b gets an
  // amount it lacked, c is marked deleted and d is removed from the table.
  const qint64 id = nota();
  const qint64 a = item(id, {{"VALOR_SUBTOTAL", 8.345}, {"VALOR_IPI", 1.005}, {"VALOR_FRETE", 0.5}});
  const qint64 b = item(id, {{"ID_CFOP", remessa}, {"VALOR_SUBTOTAL", 5}, {"VALOR_IPI", QVariant()}});
  const qint64 c = item(id, {{"VALOR_SUBTOTAL", 7}, {"VALOR_IPI", 0.7}});
  const qint64 d = item(id, {{"VALOR_SUBTOTAL", 3}});
  // Calculates again on each call and reads the header afresh, so the second check cannot pass on
  // figures left by the first.
  const auto confere = [&](const std::map<std::string, double>& esperado) {
    E::CALCULA_VALOR_TOTAL_NOTA_FISCAL(db(), id);
    const ord::Linha l = cabecalho(id);
    for (const auto& [coluna, valor] : esperado) {
      EXPECT_NEAR(l.numero(QString::fromStdString(coluna)), valor, 1e-9) << coluna;
    }
  };
  {
    SCOPED_TRACE("somados uma vez");
    // Products are 8.35 + 5 + 7 + 3 = 23.35 and IPI is 1.01 + 0.70 = 1.71. With freight the note
    // is 25.56, and the bill drops the 5 of item b, whose CFOP brings no revenue.
    confere({{"TT_VALOR_PRODUTOS", 23.35}, {"TT_VALOR_IPI", 1.71}, {"TT_VALOR_FRETE", 0.5},
             {"TT_VALOR_NOTA", 25.56}, {"TT_VALOR_FATURA", 20.56}});
  }
  // Plain SQL on purpose: the totals must follow the amounts even when the row was not written
  // through the item writer. Setting IPI to NULL must also drop the 1.01 it used to add.
  db().executar("UPDATE NOTA_FISCAL_SAIDA_ITENS SET VALOR_SUBTOTAL = ?, VALOR_IPI = NULL WHERE "
                "ID_NOTA_FISCAL_SAIDA_ITEM = ?",
                {2.675, a});
  db().executar("UPDATE NOTA_FISCAL_SAIDA_ITENS SET VALOR_IPI = ? WHERE ID_NOTA_FISCAL_SAIDA_ITEM = ?", {0.125, b});
  db().executar("UPDATE NOTA_FISCAL_SAIDA_ITENS SET EXCLUIDO = 1 WHERE ID_NOTA_FISCAL_SAIDA_ITEM = ?", {c});
  db().executar("DELETE FROM NOTA_FISCAL_SAIDA_ITENS WHERE ID_NOTA_FISCAL_SAIDA_ITEM = ?", {d});
  // An item with no CFOP is billed like one that brings revenue. Its 1.004 rounds down to 1.00 and
  // its freight of 0.015 rounds up to 0.02.
  item(id, {{"ID_CFOP", QVariant()}, {"VALOR_SUBTOTAL", 1.004}, {"VALOR_FRETE", 0.015}});
  // A CFOP id that is not in the register is neither an import nor without revenue. The NULL
  // subtotal adds nothing, and 0.001 of freight rounds to zero.
  item(id, {{"ID_CFOP", 987654321}, {"VALOR_SUBTOTAL", QVariant()}, {"VALOR_FRETE", 0.001}});
  {
    SCOPED_TRACE("somados de novo");
    // Products are now 2.68 + 5 + 1 = 8.68, IPI 0.13 and freight 0.50 + 0.02 = 0.52, so the note
    // is 9.33. Item b's 5 is still not billed, which leaves 4.33.
    confere({{"TT_VALOR_PRODUTOS", 8.68}, {"TT_VALOR_IPI", 0.13}, {"TT_VALOR_FRETE", 0.52},
             {"TT_VALOR_NOTA", 9.33}, {"TT_VALOR_FATURA", 4.33}});
  }
}

// The totals as they were summed before each item kept its amounts in whole
// cents: every amount taken to the cent by ORD_CENTAVOS as it is added, the
// CFOP register joined to every item. Kept here as the reference the stored
// cents must give to the cent. Answers the 28 totals in cents, in the order
// of kTotaisEmCentavos.
const char* const kTotaisAntes = R"(
WITH U AS (SELECT MAX(D.ID_NOTA_FISCAL_SAIDA_ITEM) AS ULTIMO FROM NOTA_FISCAL_SAIDA_ITENS D
           WHERE D.ID_NOTA_FISCAL_SAIDA = ? AND D.EXCLUIDO = 0 AND COALESCE(D.ID_MOTIVO_ICMS_DESON, 0) > 0
             AND (D.ALIQ_ICMS IS NULL OR D.ALIQ_ICMS > 0)),
S AS (SELECT
  COALESCE(SUM(CASE WHEN COALESCE(I.ID_CRT, 0) = 3 THEN ORD_CENTAVOS(I.VALOR_BC_ICMS) ELSE 0 END), 0) AS BC_ICMS,
  COALESCE(SUM(CASE WHEN COALESCE(I.ID_CRT, 0) = 3 THEN ORD_CENTAVOS(I.VALOR_ICMS) ELSE 0 END), 0) AS ICMS,
  COALESCE(SUM(CASE WHEN COALESCE(I.ID_MOTIVO_ICMS_DESON, 0) > 0 AND (I.ALIQ_ICMS IS NULL OR I.ALIQ_ICMS > 0)
                    THEN ORD_CENTAVOS(I.VALOR_ICMS_DESON) ELSE 0 END), 0) AS ICMS_DESON,
  COALESCE(SUM(ORD_CENTAVOS(I.VALOR_ICMS_FCP_UF_DEST)), 0) AS FCP_UF_DEST,
  COALESCE(SUM(ORD_CENTAVOS(I.VALOR_ICMS_INTER_DEST)), 0) AS INTER_DEST,
  COALESCE(SUM(ORD_CENTAVOS(I.VALOR_ICMS_INTER_REMET)), 0) AS INTER_REMET,
  COALESCE(SUM(ORD_CENTAVOS(I.VALOR_BC_ICMS_ST)), 0) AS BC_ICMS_ST,
  COALESCE(SUM(ORD_CENTAVOS(I.VALOR_ICMS_ST)), 0) AS ICMS_ST,
  COALESCE(SUM(CASE WHEN COALESCE(I.IND_TOT_FAZ_PARTE, 0) <> 0 THEN ORD_CENTAVOS(I.VALOR_SUBTOTAL) ELSE 0 END), 0)
    AS PRODUTOS,
  COALESCE(SUM(ORD_CENTAVOS(I.VALOR_FRETE)), 0) AS FRETE,
  COALESCE(SUM(ORD_CENTAVOS(I.VALOR_SEGURO)), 0) AS SEGURO,
  COALESCE(SUM(ORD_CENTAVOS(I.VALOR_DESCONTO)), 0) AS DESCONTO,
  COALESCE(SUM(ORD_CENTAVOS(I.VALOR_BC_II)), 0) AS BC_II,
  COALESCE(SUM(ORD_CENTAVOS(I.VALOR_II)), 0) AS II,
  COALESCE(SUM(ORD_CENTAVOS(I.VALOR_BC_IPI)), 0) AS BC_IPI,
  COALESCE(SUM(ORD_CENTAVOS(I.VALOR_IPI)), 0) AS IPI,
  COALESCE(SUM(ORD_CENTAVOS(I.VALOR_BC_PIS)), 0) AS BC_PIS,
  COALESCE(SUM(ORD_CENTAVOS(I.VALOR_PIS)), 0) AS PIS,
  COALESCE(SUM(ORD_CENTAVOS(I.VALOR_BC_COFINS)), 0) AS BC_COFINS,
  COALESCE(SUM(ORD_CENTAVOS(I.VALOR_COFINS)), 0) AS COFINS,
  COALESCE(SUM(ORD_CENTAVOS(I.VALOR_OUTRAS)), 0) AS OUTRAS,
  COALESCE(SUM(CASE WHEN COALESCE(I.ID_CRT, 0) = 3 THEN ORD_CENTAVOS(I.VALOR_TRIB) ELSE 0 END), 0) AS TRIB,
  COALESCE(SUM(ORD_CENTAVOS(I.VALOR_FCP_ICMS)), 0) AS FCP,
  COALESCE(SUM(ORD_CENTAVOS(I.VALOR_FCP_ST)), 0) AS FCP_ST,
  COALESCE(SUM(ORD_CENTAVOS(I.VALOR_FCP_ST_Ret)), 0) AS FCP_ST_RET,
  COALESCE(SUM(CASE WHEN COALESCE(I.ID_CRT, 0) = 3 THEN ORD_CENTAVOS(I.VALOR_BC_ICMS_ANTES_REDUCAO) ELSE 0 END), 0)
    AS BI,
  COALESCE(SUM(CASE WHEN I.ID_NOTA_FISCAL_SAIDA_ITEM <= (SELECT ULTIMO FROM U)
                         AND COALESCE(I.IND_TOT_FAZ_PARTE, 0) <> 0 THEN ORD_CENTAVOS(I.VALOR_SUBTOTAL) ELSE 0 END), 0)
    - COALESCE(SUM(CASE WHEN I.ID_NOTA_FISCAL_SAIDA_ITEM <= (SELECT ULTIMO FROM U)
                        THEN ORD_CENTAVOS(I.VALOR_DESCONTO) ELSE 0 END), 0) AS BASE_DESON,
  COALESCE(SUM(CASE WHEN C.ID_CFOP IS NOT NULL AND COALESCE(C.Gera_Receita, 0) = 0
                    THEN ORD_CENTAVOS(I.VALOR_SUBTOTAL) ELSE 0 END), 0) AS SEM_RECEITA,
  MAX(CASE WHEN C.ID_CFOP IS NOT NULL AND SUBSTR(LTRIM(C.CFOP, ' '), 1, 1) = '3' THEN 1 ELSE 0 END) AS IMPORTACAO
  FROM NOTA_FISCAL_SAIDA_ITENS I LEFT JOIN CFOP C ON C.ID_CFOP = I.ID_CFOP
  WHERE I.ID_NOTA_FISCAL_SAIDA = ? AND I.EXCLUIDO = 0),
T AS (SELECT S.*, CASE WHEN S.IMPORTACAO <> 0 THEN S.BI ELSE S.PRODUTOS + S.IPI + S.FRETE + S.SEGURO + S.OUTRAS
                       + S.ICMS_ST - S.DESCONTO - S.ICMS_DESON END AS NOTA FROM S)
SELECT BC_ICMS, ICMS, ICMS_DESON, FCP_UF_DEST, INTER_DEST, INTER_REMET, BC_ICMS_ST, ICMS_ST, PRODUTOS, FRETE, SEGURO,
       DESCONTO, BC_II, II, BC_IPI, IPI, BC_PIS, PIS, BC_COFINS, COFINS, OUTRAS, TRIB, FCP, FCP_ST, FCP_ST_RET,
       BASE_DESON, NOTA, NOTA - SEM_RECEITA FROM T)";
// Entry i names the header column compared with result column i of kTotaisAntes, so a change to
// either list must be made in both. When an invoice has no desonerated item, ULTIMO is NULL, the
// comparisons with it fail and the base comes out as 0. The query knows nothing of purpose or
// payment means: its last column matches TT_VALOR_FATURA only on invoices that bill normally, as
// nota() makes them by default.
const char* const kTotaisEmCentavos[] = {
    "TT_BC_ICMS",       "TT_VALOR_ICMS",   "TT_VALOR_ICMS_Deson", "TT_VALOR_FCP_UF_Dest", "TT_VALOR_ICMS_UF_Dest",
    "TT_VALOR_ICMS_UF_Remet", "TT_BC_ICMS_ST", "TT_VALOR_ICMS_ST", "TT_VALOR_PRODUTOS", "TT_VALOR_FRETE",
    "TT_VALOR_SEGURO",  "TT_VALOR_DESCONTO", "TT_BC_II",        "TT_VALOR_II",          "TT_BC_IPI",
    "TT_VALOR_IPI",     "TT_BC_PIS",       "TT_VALOR_PIS",        "TT_BC_COFINS",         "TT_VALOR_COFINS",
    "TT_OUTRAS",        "TT_VALOR_TRIB",   "TT_VALOR_FCP",        "TT_VALOR_FCP_ST",      "TT_VALOR_FCP_ST_Ret",
    "TT_BC_ICMS_Deson", "TT_VALOR_NOTA",   "TT_VALOR_FATURA"};

// The totals summed from the cents each item keeps are, to the cent, the
// totals summed rounding each amount as it was added: half cents stored a
// hair below or above, hundreds of them, large and negative amounts, NULLs,
// integers, items of the other regime, desonerated items before and after
// others, items without a CFOP, of one without revenue, of an import one
// with blanks before its code; and after the amounts, or the conditions some
// totals count them under, were changed in place.
TEST_P(EfeitosNota, TotaisDosCentavosGuardadosIguaisAosDoArredondamentoNaSoma) {
  const qint64 importacaoComEspaco = cfop(" 3949", 1);
  const ord::Valores deson = {{"ID_MOTIVO_ICMS_DESON", 9}, {"ALIQ_ICMS", 18}};
  // Gives a value to each amount the reference query sums, so no total is compared merely as zero
  // against zero for want of data. Several are half cents such as 2.675 and 1.005, which binary
  // cannot hold exactly. VALOR_ICMS_DESON stays out of the totals while the item has no reason.
  const ord::Valores meiosCentavos = {
      {"VALOR_BC_ICMS", 2.675}, {"VALOR_ICMS", 0.285},  {"VALOR_FCP_ICMS", 1.005}, {"VALOR_BC_PIS", 8.345},
      {"VALOR_PIS", 0.004999},  {"VALOR_COFINS", 0.005}, {"VALOR_BC_COFINS", 0.125}, {"VALOR_BC_IPI", 1.015},
      {"VALOR_IPI", 123456.785}, {"VALOR_BC_II", 0.1},  {"VALOR_II", 0.2},         {"VALOR_TRIB", 0.015},
      {"VALOR_FCP_ST", 99999999.995}, {"VALOR_FCP_ST_Ret", -0.005}, {"VALOR_ICMS_FCP_UF_DEST", 1e-9},
      {"VALOR_ICMS_INTER_DEST", 0.3}, {"VALOR_ICMS_INTER_REMET", 7}, {"VALOR_BC_ICMS_ST", 12.345},
      {"VALOR_ICMS_ST", 0.045}, {"VALOR_SUBTOTAL", 9999999.995}, {"VALOR_FRETE", 0.015}, {"VALOR_SEGURO", -0.125},
      {"VALOR_DESCONTO", 1.125}, {"VALOR_OUTRAS", -2.675}, {"VALOR_BC_ICMS_ANTES_REDUCAO", 0.285},
      {"VALOR_ICMS_DESON", 0.125}};
  // In the desonerated case the fourth item has rate 0, so the third is the last that counts. The
  // base is 100.01 + 50.13 - 10.13 - 5.01 = 135.00: the third item's subtotal is outside the
  // products, and the fifth item's amounts come after it.
  const struct {
    const char* nome;
    std::vector<ord::Valores> itens;
  } casos[] = {
      {"cada valor em meio centavo, grande, negativo", {meiosCentavos, com(meiosCentavos, {{"ID_CRT", 1}})}},
      {"muitos meios centavos",
       std::vector<ord::Valores>(300, ord::Valores{{"VALOR_SUBTOTAL", 0.005}, {"VALOR_DESCONTO", 0.015},
                                                   {"VALOR_IPI", 0.285}, {"VALOR_BC_ICMS", 1.005}})},
      {"nulos e inteiros",
       {{{"VALOR_SUBTOTAL", 10}, {"VALOR_IPI", QVariant()}, {"VALOR_FRETE", 3}},
        {{"VALOR_SUBTOTAL", QVariant()}, {"VALOR_OUTRAS", 1}, {"ID_CRT", QVariant()}, {"VALOR_BC_ICMS", 5}}}},
      {"desonerados antes e depois de outros",
       {com(deson, {{"VALOR_SUBTOTAL", 100.005}, {"VALOR_DESCONTO", 10.125}, {"VALOR_ICMS_DESON", 1.005}}),
        {{"VALOR_SUBTOTAL", 50.125}, {"VALOR_DESCONTO", 5.005}},
        com(deson, {{"VALOR_SUBTOTAL", 30.015}, {"IND_TOT_FAZ_PARTE", 0}, {"VALOR_ICMS_DESON", 2.675}}),
        com(deson, {{"VALOR_SUBTOTAL", 3}, {"ALIQ_ICMS", 0}, {"VALOR_ICMS_DESON", 9}}),
        {{"VALOR_SUBTOTAL", 20.675}, {"VALOR_DESCONTO", 2.285}}}},
      {"cfops sem receita, sem cadastro, nenhum e de importacao com espaco",
       {{{"ID_CFOP", remessa}, {"VALOR_SUBTOTAL", 30.004}, {"VALOR_BC_ICMS_ANTES_REDUCAO", 1.005}},
        {{"ID_CFOP", importacaoComEspaco}, {"VALOR_SUBTOTAL", 10.005}, {"VALOR_BC_ICMS_ANTES_REDUCAO", 12.345}},
        {{"ID_CFOP", 987654321}, {"VALOR_SUBTOTAL", 1.015}},
        {{"ID_CFOP", QVariant()}, {"VALOR_SUBTOTAL", 2.675}},
        {{"ID_CRT", 1}, {"VALOR_SUBTOTAL", 1}, {"VALOR_BC_ICMS_ANTES_REDUCAO", 99.995}}}},
  };
  // Compares the two calculations on the same rows, so no expected figures are written by hand and
  // it can be called again after each change to the items.
  const auto confere = [&](qint64 id) {
    E::CALCULA_VALOR_TOTAL_NOTA_FISCAL(db(), id);
    const ord::Linha l = cabecalho(id);
    // The invoice id is bound twice: once for the search of the last desonerated item and once for
    // the sums.
    const ord::Linha antes = *db().primeira(kTotaisAntes, {id, id});
    for (int i = 0; i < static_cast<int>(std::size(kTotaisEmCentavos)); ++i) {
      // The header holds currency units as doubles, and a value such as 11.03 times 100 may fall
      // just beside the whole number. Rounding recovers the cents, after which the comparison is
      // exact.
      EXPECT_EQ(std::llround(l.numero(kTotaisEmCentavos[i]) * 100.0), antes.valor(i).toLongLong())
          << kTotaisEmCentavos[i];
    }
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const qint64 id = nota();
    std::vector<qint64> itens;
    for (const auto& i : c.itens) itens.push_back(item(id, i));
    // Deleted and with half cents of its own, so it would show if either calculation counted it.
    item(id, {{"VALOR_SUBTOTAL", 1000.005}, {"VALOR_IPI", 100.125}, {"EXCLUIDO", 1}});
    confere(id);
    // Changed where they are: the cents follow the amounts.
    db().executar("UPDATE NOTA_FISCAL_SAIDA_ITENS SET VALOR_SUBTOTAL = VALOR_SUBTOTAL + 0.005, VALOR_IPI = NULL, "
                  "VALOR_DESCONTO = 2.675 WHERE ID_NOTA_FISCAL_SAIDA_ITEM = ?",
                  {itens.front()});
    // The new discount of 2.675 must count as 2.68 and the emptied IPI as nothing. Had the cents
    // been kept from the insertion, this comparison would fail.
    confere(id);
    // And the conditions the totals count some amounts under, each changed
    // alone: the regime, being part of the total, the desoneration's reason
    // and its rate.
    for (const char* troca : {"ID_CRT = CASE WHEN COALESCE(ID_CRT, 0) = 3 THEN 1 ELSE 3 END",
                              "IND_TOT_FAZ_PARTE = CASE WHEN COALESCE(IND_TOT_FAZ_PARTE, 0) <> 0 THEN 0 ELSE 1 END",
                              "ID_MOTIVO_ICMS_DESON = CASE WHEN COALESCE(ID_MOTIVO_ICMS_DESON, 0) > 0 THEN NULL ELSE 9 END",
                              "ALIQ_ICMS = CASE WHEN ALIQ_ICMS IS NULL OR ALIQ_ICMS > 0 THEN 0 ELSE 18 END"}) {
      // Names the condition in the failure message, since the same comparison runs four times for
      // each case.
      SCOPED_TRACE(troca);
      // The assignment is spliced into the statement because a column and its expression cannot be
      // bound as a parameter; the texts are the literals listed above. The changes add up on the
      // first item: when the rate is flipped, the regime, the part in the total and the reason
      // have already been flipped.
      db().executar(QStringLiteral("UPDATE NOTA_FISCAL_SAIDA_ITENS SET %1 WHERE ID_NOTA_FISCAL_SAIDA_ITEM = ?")
                        .arg(QLatin1String(troca)),
                    {itens.front()});
      confere(id);
    }
  }
}

// Totalling also writes to the items: the approximate tax burden becomes 0 on live items of this
// invoice whose regime is not 3, a NULL regime included. The deleted item and the item of another
// invoice must keep theirs, which shows that the update is limited by both EXCLUIDO and the
// invoice.
TEST_P(EfeitosNota, TributoAproximadoZeradoForaDoRegimeNormal) {
  const qint64 id = nota();
  const qint64 simples = item(id, {{"ID_CRT", 1}, {"VALOR_TRIB", 7}});
  const qint64 semCrt = item(id, {{"ID_CRT", QVariant()}, {"VALOR_TRIB", 6}});
  const qint64 normal = item(id, {{"VALOR_TRIB", 3}});
  const qint64 apagado = item(id, {{"ID_CRT", 1}, {"VALOR_TRIB", 5}, {"EXCLUIDO", 1}});
  const qint64 outraNota = item(nota(), {{"ID_CRT", 1}, {"VALOR_TRIB", 4}});
  E::CALCULA_VALOR_TOTAL_NOTA_FISCAL(db(), id);
  const std::map<qint64, double> esperado = {{simples, 0}, {semCrt, 0}, {normal, 3}, {apagado, 5}, {outraNota, 4}};
  for (const auto& [item, trib] : esperado) {
    EXPECT_DOUBLE_EQ(db().escalar("SELECT VALOR_TRIB FROM NOTA_FISCAL_SAIDA_ITENS WHERE ID_NOTA_FISCAL_SAIDA_ITEM = ?",
                                  {item})
                         .toDouble(),
                     trib)
        << item;
  }
  // Alone on its invoice, an item outside the normal regime that states no
  // burden at all has it set to 0 as well.
  const qint64 soSemTributo = nota();
  // With no other item there is nothing to sum and no amount to clear, which is where an update
  // that looked just for nonzero burdens would leave the NULL in place.
  const qint64 semTributo = item(soSemTributo, {{"ID_CRT", 1}, {"VALOR_TRIB", QVariant()}});
  E::CALCULA_VALOR_TOTAL_NOTA_FISCAL(db(), soSemTributo);
  const QVariant trib =
      db().escalar("SELECT VALOR_TRIB FROM NOTA_FISCAL_SAIDA_ITENS WHERE ID_NOTA_FISCAL_SAIDA_ITEM = ?", {semTributo});
  // Checked apart from the value because a NULL also converts to 0.0, so the next line alone would
  // pass on an unwritten column.
  EXPECT_FALSE(trib.isNull());
  EXPECT_EQ(trib.toDouble(), 0.0);
}

TEST_P(EfeitosNota, NotaSemItensVivosZeraOsTotaisMenosOIpiDevolvido) {
  // The returned IPI starts at 7, a value the calculation must leave alone. It is a header amount
  // that is not derived from the items.
  const qint64 id = nota({{"TT_VALOR_IPI_DEVOL", 7}});
  QStringList colunas;
  {
    // Column names come from the table itself, so a TT_ column added later enters this test
    // without being listed. The inner block ends the cursor before the updates below begin.
    ord::Cursor c = db().cursor("SELECT * FROM NOTA_FISCAL_SAIDA WHERE ID_NOTA_FISCAL_SAIDA = ?", {id});
    colunas = c.nomes();
  }
  QStringList totais;
  for (const QString& c : colunas) {
    // These two TT_ columns are not sums of the items, so they are kept out of the list of totals
    // that must return to zero.
    if (c.startsWith("TT_", Qt::CaseInsensitive) && c.compare("TT_VALOR_IPI_DEVOL", Qt::CaseInsensitive) != 0 &&
        c.compare("TT_VALOR_TROCO", Qt::CaseInsensitive) != 0) {
      totais << c;
      // Each total starts at 99, so a zero afterwards proves that the calculation wrote it.
      // Otherwise a column it skipped could pass on its initial value. The column name is spliced
      // in because names cannot be bound.
      db().executar(QStringLiteral("UPDATE NOTA_FISCAL_SAIDA SET %1 = 99").arg(c));
    }
  }
  // The same number as the entries of kTotaisEmCentavos. A new TT_ column stops the test here
  // until someone decides whether the totals must write it.
  ASSERT_EQ(totais.size(), 28);
  // The invoice does have a row in the items table, but a deleted one, so the sums run over no
  // live item and must give 0 rather than NULL.
  item(id, {{"VALOR_SUBTOTAL", 10}, {"EXCLUIDO", 1}});
  E::CALCULA_VALOR_TOTAL_NOTA_FISCAL(db(), id);
  const ord::Linha l = cabecalho(id);
  for (const QString& c : totais) EXPECT_EQ(l.numero(c), 0.0) << c.toStdString();
  EXPECT_EQ(l.numero("TT_VALOR_IPI_DEVOL"), 7.0);
}

TEST_P(EfeitosNota, TotaisDeNotaInexistenteFalhamSemGravarNada) {
  const qint64 id = nota();
  const qint64 simples = item(id, {{"ID_CRT", 1}, {"VALOR_TRIB", 7}});
  // The item outlives its header, so the calculation finds something to clear but no invoice to
  // write the totals to.
  db().executar("DELETE FROM NOTA_FISCAL_SAIDA WHERE ID_NOTA_FISCAL_SAIDA = ?", {id});
  // No transaction is opened here, so leaving nothing behind is the function's own duty: the 7
  // checked below must survive even though this item's regime would have it set to 0.
  EXPECT_THROW(E::CALCULA_VALOR_TOTAL_NOTA_FISCAL(db(), id), ord::Recusa);
  EXPECT_EQ(db().escalar("SELECT VALOR_TRIB FROM NOTA_FISCAL_SAIDA_ITENS WHERE ID_NOTA_FISCAL_SAIDA_ITEM = ?",
                         {simples})
                .toDouble(),
            7.0);
}

// One posting to an order line: the quantity delivered before, the quantity posted, the direction
// and the quantity expected afterwards. The last two fields have defaults, so the ordinary cases
// leave them out.
struct CasoSaldo {
  const char* nome;
  double entregue;
  double quantidade;
  int tipo;
  double esperado;
  int excluida = 0;             // the line marked deleted (older data)
  bool linhaDevolvida = false;  // posted again to the line an edit gave back to
};

TEST_P(EfeitosNota, QuantidadeEntregueDaLinhaDoPedido) {
  // The result is held at zero in both directions: 1 - 2 gives 0, and so does -5 + 3. The
  // fractional case must come back with all four decimals. The last two cases show the
  // deleted-line rule: taking back is accepted, while adding is accepted only with linhaDevolvida
  // set.
  const CasoSaldo casos[] = {
      {"item salvo", 4, 10, E::PEDIDO_ADICIONA, 14},
      {"item excluido", 10, 2.5, E::PEDIDO_SUBTRAI, 7.5},
      {"nunca abaixo de zero", 1, 2, E::PEDIDO_SUBTRAI, 0},
      {"soma que ainda fica negativa vira zero", -5, 3, E::PEDIDO_ADICIONA, 0},
      {"precisao dupla", 0, 1234.5678, E::PEDIDO_ADICIONA, 1234.5678},
      {"devolucao chega a linha excluida", 10, 4, E::PEDIDO_SUBTRAI, 6, 1},
      {"edicao lanca de novo na linha excluida que devolveu", 6, 3, E::PEDIDO_ADICIONA, 9, 1, true},
  };
  // A line that none of the cases posts to. It must stay at 50, which would fail if the update
  // lost its key or one of the refused calls still wrote something.
  const qint64 outra = linhaPedido(50);
  for (const CasoSaldo& c : casos) {
    SCOPED_TRACE(c.nome);
    const qint64 linha = linhaPedido(c.entregue, c.excluida);
    E::ATUALIZA_SALDO_PEDIDO_VENDA(db(), linha, c.quantidade, c.tipo, c.linhaDevolvida);
    EXPECT_DOUBLE_EQ(entregue(linha), c.esperado);
  }
  EXPECT_DOUBLE_EQ(entregue(outra), 50);
  // An item from no order moves nothing; a new delivery to a deleted line, a
  // line that is gone, a wrong kind or no number are refused.
  EXPECT_NO_THROW(E::ATUALIZA_SALDO_PEDIDO_VENDA(db(), 0, 5, E::PEDIDO_ADICIONA));
  // The same deleted line that accepts a subtraction refuses an addition here, because
  // linhaDevolvida is left at its default.
  EXPECT_THROW(E::ATUALIZA_SALDO_PEDIDO_VENDA(db(), linhaPedido(5, 1), 1, E::PEDIDO_ADICIONA), ord::Recusa);
  EXPECT_THROW(E::ATUALIZA_SALDO_PEDIDO_VENDA(db(), 999999, 1, E::PEDIDO_SUBTRAI), ord::Recusa);
  // A kind that is neither of the two constants, or a quantity that is not a number, is a caller's
  // mistake and is expected as ord::Erro. The states of the data above are expected as
  // ord::Recusa.
  EXPECT_THROW(E::ATUALIZA_SALDO_PEDIDO_VENDA(db(), outra, 1, 2), ord::Erro);
  EXPECT_THROW(E::ATUALIZA_SALDO_PEDIDO_VENDA(db(), outra, std::nan(""), E::PEDIDO_ADICIONA), ord::Erro);
  EXPECT_DOUBLE_EQ(entregue(outra), 50);
}

// The item save as the item frame runs it: the old quantity given back, the
// row written, the new quantity posted.
TEST_P(EfeitosNota, ItemSalvoEEditadoMoveEntregueEEstoquePelaDiferenca) {
  const qint64 dep = deposito();
  const qint64 prod = produto();
  definirSaldo(dep, prod, 100);
  const qint64 linha = linhaPedido(4);
  const qint64 id = nota();

  // Inserting the row moves nothing by itself; the two postings after it do. The row's QUANTIDADE
  // must equal the quantity posted, since the give-back later reads it from there.
  const qint64 it = item(id, {{"ID_ITEM", prod}, {"ID_ESTOQUE_DEPOSITO", dep}, {"ID_PEDIDO_VENDA_ITEM", linha},
                              {"QUANTIDADE", 10}});
  E::ATUALIZA_SALDO_PEDIDO_VENDA(db(), linha, 10, E::PEDIDO_ADICIONA);
  MDL_ESTOQUE::ATUALIZA_ESTOQUE_DEPOSITO(db(), dep, prod, 10, MDL_ESTOQUE::RETIRA);
  EXPECT_DOUBLE_EQ(entregue(linha), 14);
  EXPECT_DOUBLE_EQ(saldo(dep, prod), 90);

  // The give-backs take the quantity stored in the item, so they must run before the UPDATE below.
  // Run after it, they would return 7 instead of 10, and the line would end at 14 - 7 + 7 = 14
  // rather than 11.
  E::ESTORNAR_PEDIDO_VENDA_ITEM_DBL_CLICK(db(), it);
  E::ESTORNAR_ESTOQUE_ITEM_DBL_CLICK(db(), it);
  EXPECT_DOUBLE_EQ(entregue(linha), 4);
  EXPECT_DOUBLE_EQ(saldo(dep, prod), 100);
  EXPECT_EQ(movimentos(), 1);  // the give-back leaves no movement row
  db().executar("UPDATE NOTA_FISCAL_SAIDA_ITENS SET QUANTIDADE = 7 WHERE ID_NOTA_FISCAL_SAIDA_ITEM = ?", {it});
  E::ATUALIZA_SALDO_PEDIDO_VENDA(db(), linha, 7, E::PEDIDO_ADICIONA);
  MDL_ESTOQUE::ATUALIZA_ESTOQUE_DEPOSITO(db(), dep, prod, 7, MDL_ESTOQUE::RETIRA);
  EXPECT_DOUBLE_EQ(entregue(linha), 11);
  EXPECT_DOUBLE_EQ(saldo(dep, prod), 93);
  // One movement for each withdrawal, of 10 and then of 7. The balance goes 100, 90, 100, 93,
  // while the return in between is not in the movement table.
  EXPECT_EQ(movimentos(), 2);
}

TEST_P(EfeitosNota, DevolucaoDaEdicaoNaoTemPisoAntesDoNovoLancamento) {
  const qint64 dep = deposito();
  const qint64 prod = produto();
  const qint64 linha = linhaPedido(5);
  const qint64 it = item(nota(), {{"ID_ITEM", prod}, {"ID_ESTOQUE_DEPOSITO", dep}, {"ID_PEDIDO_VENDA_ITEM", linha},
                                  {"QUANTIDADE", 10}});
  // Gives back 10 from a line that has 5 delivered. Stopping at 0 here would lose the missing 5,
  // and the new posting would then end at 3.
  E::ESTORNAR_PEDIDO_VENDA_ITEM_DBL_CLICK(db(), it);
  EXPECT_DOUBLE_EQ(entregue(linha), -5);
  // The floor applies at this posting: -5 + 3 is -2, stored as 0.
  E::ATUALIZA_SALDO_PEDIDO_VENDA(db(), linha, 3, E::PEDIDO_ADICIONA);
  EXPECT_DOUBLE_EQ(entregue(linha), 0);
}

TEST_P(EfeitosNota, DevolucaoDaEdicaoSemPedidoSemDepositoOuComLinhaAusente) {
  const qint64 dep = deposito();
  const qint64 prod = produto();
  const qint64 id = nota();
  // Neither an order line nor a warehouse: nothing to give back.
  const qint64 solto = item(id, {{"ID_ITEM", prod}, {"QUANTIDADE", 3}});
  EXPECT_NO_THROW(E::ESTORNAR_PEDIDO_VENDA_ITEM_DBL_CLICK(db(), solto));
  EXPECT_NO_THROW(E::ESTORNAR_ESTOQUE_ITEM_DBL_CLICK(db(), solto));
  EXPECT_DOUBLE_EQ(saldo(dep, prod), 0);
  // A vanished invoice item, order line or balance is an error, not a silent skip.
  EXPECT_THROW(E::ESTORNAR_PEDIDO_VENDA_ITEM_DBL_CLICK(db(), 999999), ord::Recusa);
  EXPECT_THROW(E::ESTORNAR_ESTOQUE_ITEM_DBL_CLICK(db(), 999999), ord::Recusa);
  // The item points at a product without a balance in this warehouse and at an order line that
  // does not exist, so each of the two give-backs has its own reason to refuse.
  const qint64 orfao = item(id, {{"ID_ITEM", 424242}, {"ID_ESTOQUE_DEPOSITO", dep},
                                 {"ID_PEDIDO_VENDA_ITEM", 999999}, {"QUANTIDADE", 3}});
  EXPECT_THROW(E::ESTORNAR_PEDIDO_VENDA_ITEM_DBL_CLICK(db(), orfao), ord::Recusa);
  EXPECT_THROW(E::ESTORNAR_ESTOQUE_ITEM_DBL_CLICK(db(), orfao), ord::Recusa);
  // A line marked deleted (older data) is no vanished line: it takes the give-back.
  const qint64 excluida = linhaPedido(8, 1);
  const qint64 daExcluida = item(id, {{"ID_ITEM", prod}, {"ID_ESTOQUE_DEPOSITO", dep},
                                      {"ID_PEDIDO_VENDA_ITEM", excluida}, {"QUANTIDADE", 3}});
  // Returns the id of the line it gave back to, which tells the caller where a new posting counts
  // as a repeat by the same item. The quantity drops from 8 to 5.
  EXPECT_EQ(E::ESTORNAR_PEDIDO_VENDA_ITEM_DBL_CLICK(db(), daExcluida), excluida);
  EXPECT_DOUBLE_EQ(entregue(excluida), 5);
}

// Each posting depends on the quantity already in the row. If two connections read the same value
// before either wrote, one addition of 1.5 would vanish and the final sum would be short.
TEST_P(EfeitosNota, DuasEstacoesNaMesmaLinhaDoPedidoNaoPerdemLancamento) {
  const qint64 linha = linhaPedido(0);
  constexpr int kPorEstacao = 60;
  std::string falha;
  std::mutex m;
  const auto estacao = [&] {
    try {
      // Each thread opens its own connection: the transactions must be separate for the threads to
      // compete for the row at all.
      auto conexao = bancoTeste().outraConexao();
      for (int i = 0; i < kPorEstacao; ++i) {
        // One transaction per posting, so the threads take turns on the row many times instead of
        // one holding it through its whole loop.
        ord::Transacao t(*conexao);
        E::ATUALIZA_SALDO_PEDIDO_VENDA(*conexao, linha, 1.5, E::PEDIDO_ADICIONA);
        t.confirmar();
      }
    } catch (const std::exception& e) {
      // An exception leaving a thread function would end the program, so its text is kept for the
      // check after the joins. The mutex matters because more than one thread may fail at once.
      std::lock_guard<std::mutex> g(m);
      falha = e.what();
    }
  };
  std::thread a(estacao), b(estacao), c(estacao);
  a.join();
  b.join();
  c.join();
  ASSERT_EQ(falha, "");
  // 3 x 60 x 1.5 = 270, well above the 100 ordered: posting sets no upper limit. The value is
  // exact in binary, so no rounding can hide a lost posting.
  EXPECT_DOUBLE_EQ(entregue(linha), 3 * kPorEstacao * 1.5);
}

// Items saved on two workstations at once, while a third totals the invoice
// again by itself: whoever writes the totals last has counted every item.
TEST_P(EfeitosNota, TotaisContamOsItensDeDuasEstacoesAoMesmoTempo) {
  const qint64 id = nota();
  constexpr int kPorEstacao = 15;
  std::string falha;
  std::mutex m;
  // Runs fn a fixed number of times on a connection of its own and keeps the text of any failure,
  // so that both kinds of thread below share the same handling.
  const auto guardar = [&](const std::function<void(ord::Banco&)>& fn) {
    try {
      auto conexao = bancoTeste().outraConexao();
      for (int i = 0; i < kPorEstacao; ++i) fn(*conexao);
    } catch (const std::exception& e) {
      std::lock_guard<std::mutex> g(m);
      falha = e.what();
    }
  };
  const auto estacao = [&] {
    guardar([&](ord::Banco& b) {
      ord::Transacao t(b);
      // Nothing else in this thread asks for the totals, so GRAVAR_ITEM has to bring them up to
      // date itself within the transaction. Otherwise, items saved after the third thread had
      // finished would be missing from the header.
      MDL_NF_ITENS::GRAVAR_ITEM(b,
                                {.idNota = id,
                                 .ID_CRT = 3,
                                 .ID_CFOP = venda,
                                 .VALOR_SUBTOTAL = 1.25,
                                 .IND_TOT_FAZ_PARTE = true,
                                 .VALOR_IPI = 0.1},
                                nullptr, nullptr, MDL_GLOBAIS::CARIMBO());
      t.confirmar();
    });
  };
  // Totals the invoice without a surrounding transaction, competing with the item saves. A run
  // that had read the items before a save committed must not write its older sum over the newer
  // one.
  const auto totais = [&] { guardar([&](ord::Banco& b) { E::CALCULA_VALOR_TOTAL_NOTA_FISCAL(b, id); }); };
  std::thread a(estacao), b(estacao), c(totais);
  a.join();
  b.join();
  c.join();
  ASSERT_EQ(falha, "");
  const ord::Linha l = cabecalho(id);
  // Two threads of 15 items make 30: products 30 x 1.25 = 37.50 and, with 0.10 of IPI each, a note
  // of 30 x 1.35 = 40.50.
  EXPECT_NEAR(l.numero("TT_VALOR_PRODUTOS"), 2 * kPorEstacao * 1.25, 1e-9);
  EXPECT_NEAR(l.numero("TT_VALOR_NOTA"), 2 * kPorEstacao * 1.35, 1e-9);
}

TEST_P(EfeitosNota, CancelamentoDevolveEstoqueEPedidoECancelaTitulos) {
  const qint64 dep = deposito();
  const qint64 a = produto(), b = produto(), c = produto();
  definirSaldo(dep, a, 20);
  definirSaldo(dep, b, 20);
  const qint64 linha9 = linhaPedido(5);
  const qint64 id = nota();
  // The four items differ in what they must return: the first stock and order quantity, the second
  // stock alone, the third nothing for lack of a warehouse, and the last nothing because it is
  // deleted.
  item(id, {{"ID_ITEM", a}, {"ID_ESTOQUE_DEPOSITO", dep}, {"ID_PEDIDO_VENDA_ITEM", linha9}, {"QUANTIDADE", 5}});
  item(id, {{"ID_ITEM", b}, {"ID_ESTOQUE_DEPOSITO", dep}, {"QUANTIDADE", 2}});
  item(id, {{"ID_ITEM", c}, {"QUANTIDADE", 3}});
  item(id, {{"ID_ITEM", c}, {"ID_ESTOQUE_DEPOSITO", dep}, {"QUANTIDADE", 4}, {"EXCLUIDO", 1}});
  // Takes the place of the fixture's titulo inside this test, because the cases need the deleted
  // mark and a known last-change stamp to compare with afterwards.
  const auto titulo = [&](qint64 nota, int excluido) {
    return db().inserir("C_PAGAR_RECEBER", "ID_C_PAGAR_RECEBER",
                        {{"ID_NOTA_FISCAL_SAIDA", nota}, {"C_RECEBER", 1}, {"Valor", 50}, {"Valor_Pago", 10},
                         {"EXCLUIDO", excluido}, {"Data_Vencimento", QDate(2024, 4, 5)},
                         {"Data_Vencimento_Inicial", QDate(2024, 4, 5)}, {"DATA_ULT_ALT", QDate(2024, 1, 2)},
                         {"USUARIO_ULT_ALT", "bia"}});
  };
  const qint64 t1 = titulo(id, 0), t2 = titulo(id, 0), apagado = titulo(id, 1), alheio = titulo(nota(), 0);
  // A payment already recorded against the first title. Cancelling the title must leave this row
  // in place, as the count at the end checks.
  db().inserir("C_PAGAR_RECEBER_MOV", "ID_C_PAGAR_RECEBER_MOV", {{"ID_C_PAGAR_RECEBER", t1}, {"Valor_Baixa", 10}});

  {
    // Stock, order lines and titles are returned under one transaction, so a failure in the second
    // call would also undo the first.
    ord::Transacao t(db());
    E::ESTORNAR_ESTOQUE_SALDOS_TODOS_ITENS(db(), id);
    E::CANCELAR_TITULOS_AO_CANCELAR_NOTA(db(), id);
    t.confirmar();
  }
  EXPECT_DOUBLE_EQ(saldo(dep, a), 25);
  EXPECT_DOUBLE_EQ(saldo(dep, b), 22);
  EXPECT_DOUBLE_EQ(saldo(dep, c), 0);
  EXPECT_DOUBLE_EQ(entregue(linha9), 0);
  // Unlike the give-back of an edit, a cancellation does leave movements, one for each item
  // returned to stock. Sorting by product puts a first and b second, with differences of 5 and 2.
  const auto mov = db().consultar(
      "SELECT ID_ITEM, QUANTIDADE_ALTERADA - QUANTIDADE_ORIGINAL AS D FROM ESTOQUE_MOVIMENTOS ORDER BY ID_ITEM");
  ASSERT_EQ(mov.size(), 2u);
  EXPECT_DOUBLE_EQ(mov[0].numero("D"), 5);
  EXPECT_DOUBLE_EQ(mov[1].numero("D"), 2);

  // The titles end both cancelled and marked deleted, even though they are partly paid. The date
  // and user of the last change stay as they were, so the cancellation must not stamp them.
  for (qint64 tit : {t1, t2}) {
    const auto l = *db().primeira("SELECT * FROM C_PAGAR_RECEBER WHERE ID_C_PAGAR_RECEBER = ?", {tit});
    EXPECT_TRUE(l.logico("CANCELADA"));
    EXPECT_TRUE(l.logico("EXCLUIDO"));
    EXPECT_EQ(l.data("DATA_ULT_ALT"), QDate(2024, 1, 2));
    EXPECT_EQ(l.texto("USUARIO_ULT_ALT"), "bia");
  }
  // A title that was already deleted and a title of another invoice stay uncancelled: the update
  // must look at both the invoice and the deleted mark.
  for (qint64 tit : {apagado, alheio}) {
    EXPECT_EQ(db().escalar("SELECT CANCELADA FROM C_PAGAR_RECEBER WHERE ID_C_PAGAR_RECEBER = ?", {tit}).toInt(), 0);
  }
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM C_PAGAR_RECEBER_MOV").toInt(), 1);
}

// The item deleted at another workstation since the invoice took it: the
// cancellation still gives back what each line took, the line with its
// movement and the line from before movements named their line alike.
TEST_P(EfeitosNota, CancelamentoDevolveItemExcluidoDepois) {
  const qint64 dep = deposito();
  const qint64 a = produto();
  definirSaldo(dep, a, 20);
  const qint64 id = nota();
  const qint64 comMovimento = item(id, {{"ID_ITEM", a}, {"ID_ESTOQUE_DEPOSITO", dep}, {"QUANTIDADE", 5}});
  // This withdrawal names the item through DOCUMENTO_ITEM and takes the balance to 15. The next
  // item has no withdrawal posted and stands for a row whose movement cannot be found by its
  // document.
  MDL_ESTOQUE::ATUALIZA_ESTOQUE_DEPOSITO(db(), dep, a, 5, MDL_ESTOQUE::RETIRA, E::DOCUMENTO_ITEM(comMovimento));
  item(id, {{"ID_ITEM", a}, {"ID_ESTOQUE_DEPOSITO", dep}, {"QUANTIDADE", 2}});
  db().executar("UPDATE ITEM SET EXCLUIDO = 1 WHERE ID_ITEM = ?", {a});
  {
    ord::Transacao t(db());
    E::ESTORNAR_ESTOQUE_SALDOS_TODOS_ITENS(db(), id);
    t.confirmar();
  }
  // 15 + 5 + 2 = 22: each line returns its own quantity, whether or not a movement names it and
  // although the product is now deleted.
  EXPECT_DOUBLE_EQ(saldo(dep, a), 22);
  // Nothing new for it, though.
  EXPECT_THROW(MDL_ESTOQUE::ATUALIZA_ESTOQUE_DEPOSITO(db(), dep, a, 1, MDL_ESTOQUE::RETIRA,
                                                       E::DOCUMENTO_ITEM(comMovimento + 100)),
               ord::Recusa);
  EXPECT_DOUBLE_EQ(saldo(dep, a), 22);
}

TEST_P(EfeitosNota, CancelamentoQueFalhaNoMeioNaoDevolveNada) {
  const qint64 dep = deposito();
  const qint64 a = produto(), b = produto();
  const qint64 id = nota();
  // This item could be returned without trouble. It is here so that a partial give-back would be
  // visible as a balance of 5 and a movement row.
  item(id, {{"ID_ITEM", a}, {"ID_ESTOQUE_DEPOSITO", dep}, {"QUANTIDADE", 5}});
  // Its order line is gone (a deleted line still takes the give-back).
  item(id, {{"ID_ITEM", b}, {"ID_ESTOQUE_DEPOSITO", dep}, {"ID_PEDIDO_VENDA_ITEM", 999999}, {"QUANTIDADE", 2}});
  {
    ord::Transacao t(db());
    // The exception is caught inside the block, so the transaction ends unconfirmed at the closing
    // brace and whatever had been returned before the refusal is undone. Callers need the same
    // pattern: no confirmation after a refusal.
    EXPECT_THROW(E::ESTORNAR_ESTOQUE_SALDOS_TODOS_ITENS(db(), id), ord::Recusa);
  }
  EXPECT_DOUBLE_EQ(saldo(dep, a), 0);
  EXPECT_EQ(movimentos(), 0);
}

// The invoice's receivables as the NF-e and titles buttons write them.
TEST_P(EfeitosNota, ContasAReceberDaNota) {
  // The last instalment takes the remainder: 100 in three gives 33.33, 33.33 and 33.34. The rate
  // is a percentage added before dividing, so 100 at 10 is 110, or 55 twice. One cent in three is
  // not enough for a title and still clears the old one, while a title with money received makes
  // the generation refuse and stays as it was.
  struct Caso {
    const char* nome;
    double fatura;
    int parcelas;
    double taxa;
    bool velhoBaixado;
    MDL_PARCELAS::Geracao estado;
    std::vector<double> valores;  // the invoice's live titles afterwards
  } casos[] = {
      {"tres parcelas", 100, 3, 0, false, MDL_PARCELAS::Geracao::Gerado, {33.33, 33.33, 33.34}},
      {"taxa", 100, 2, 10, false, MDL_PARCELAS::Geracao::Gerado, {55, 55}},
      // Nothing worth a title: the old ones go too, the invoice bills nothing.
      {"um centavo em tres", 0.01, 3, 0, false, MDL_PARCELAS::Geracao::NadaAGerar, {}},
      {"nada a gerar com titulo baixado", 0, 3, 0, true, MDL_PARCELAS::Geracao::Recusado, {50}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const qint64 id = notaAFaturar(c.fatura, c.parcelas, c.taxa);
    // Each invoice starts with an older title of 50, so the expected lists also prove replacement:
    // had it survived in the first cases, a 50 would appear among the new values.
    titulo(id, c.velhoBaixado ? 20 : 0);
    const auto r = E::GERAR_CONTAS_RECEBER(db(), id);
    EXPECT_EQ(r.estado, c.estado);
    std::vector<double> valores;
    for (const auto& l : titulos(id)) valores.push_back(l.numero("Valor"));
    // Compares count, order and exact values together, so each stored amount must be the same
    // double as the literal written in the table.
    EXPECT_EQ(valores, c.valores);
  }
}

// Both threads generate titles for one invoice that has none yet. Whichever comes second must see
// the titles of the first, or the invoice would end with six instead of three.
TEST_P(EfeitosNota, DuasEstacoesGerandoOsTitulosDaMesmaNotaGravamUmaVez) {
  const qint64 id = notaAFaturar(100, 3, 0);
  std::string falha;
  std::mutex m;
  const auto estacao = [&] {
    try {
      auto conexao = bancoTeste().outraConexao();
      ord::Transacao t(*conexao);
      // Runs inside the thread's own transaction and commits just after. The returned state is not
      // examined, since the test is about what remains in the table.
      E::GERAR_CONTAS_RECEBER(*conexao, id);
      t.confirmar();
    } catch (const std::exception& e) {
      std::lock_guard<std::mutex> g(m);
      falha = e.what();
    }
  };
  std::thread a(estacao), b(estacao);
  a.join();
  b.join();
  ASSERT_EQ(falha, "");
  EXPECT_EQ(titulos(id).size(), 3u);
}

// A TEST_P suite runs no case until it is instantiated with parameters, so this line is what makes
// the tests above run.
ORDANIX_NOS_DOIS_MOTORES(EfeitosNota);

}  // namespace

}  // namespace test_nf_efeitos
