/*
 * Fills a test database with one linked set of rows and gives helpers to add sales orders and to
 * read back balances, deliveries and invoice items. SetUp inserts in order of dependence: unit and
 * NCM before the product, the product before the warehouse, the customer before the invoice. The
 * keys stay in the fixture's fields, and the order and read-back helpers take their defaults from
 * there, so those helpers need SetUp to have run to its end.
 */
#pragma once
// What the invoice item tests share: the registers an item names (product,
// NCM, unit, CFOP, warehouse with its balance) and a sales order with lines,
// written straight into the database beside an invoice of the company.
#include <algorithm>

#include "invoicing/apoio_faturamento.h"
#include "support/mundo.h"

namespace teste {

class ItensNfComBanco : public FaturamentoComBanco {
 protected:
  void SetUp() override {
    FaturamentoComBanco::SetUp();
    // A skip in the base SetUp only leaves that function, so without this check the inserts below
    // would still run.
    if (IsSkipped()) return;
    ord::Banco& b = db();
    unidade = registro("UNIDADES", "ID_Unidade", "Unidade", "PC", {{"Descricao", "Peça"}});
    ncm = registro("NCM", "ID_NCM", "NCM", "84713012", {{"ALIQUOTA_IPI", 5}});
    // The rates 18 and 5 differ from the 12 and 0 that pedido writes on an order line, so a rate
    // shows which of the two it came from.
    produto = b.inserir("ITEM", "ID_ITEM",
                        {{"DESCRI_INT_ITEM", "Parafuso interno"}, {"COD_INT_ITEM", "P-01"},
                         {"DESCRI_EXT_ITEM", "Parafuso sextavado"}, {"COD_EXT_ITEM", "PX-01"},
                         {"ID_Unidade", unidade}, {"ID_NCM", ncm}, {"ALIQ_ICMS", 18}, {"ALIQ_IPI", 5},
                         {"ID_FINALIDADE_PROD", 1}});
    // The triggers give the product a balance row in every warehouse made after it.
    deposito = b.inserir("ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO", {{"Nome_Deposito", "Central"}});
    cfop5102 = cfop("5102");
    // The qualified name is needed because the field cliente hides the base class's function of
    // that name.
    cliente = FaturamentoComBanco::cliente(QStringLiteral("Cliente Ltda"), QStringLiteral("Cliente"));
    idNota = nota(10, {{"ID_ENTIDADE_CLIENTE", cliente}});
  }

  // The live row of a register with that code (codes are unique among live
  // rows; the reference data may hold it already), with these values.
  qint64 registro(const char* tabela, const char* chave, const char* coluna, const QString& codigo,
                  const ord::Valores& valores) {
    return registroPorCodigo(QString::fromLatin1(tabela), QString::fromLatin1(chave), QString::fromLatin1(coluna),
                             codigo, valores);
  }

  // Each tax code is the lowest key its reference table holds, so no key is fixed here.
  qint64 cfop(const QString& codigo, ord::Valores extra = {}) {
    const qint64 origem = db().escalar("SELECT MIN(ID_ORIGEM) FROM ORIGEM").toLongLong();
    const qint64 cstIcms = db().escalar("SELECT MIN(ID_CST_ICMS) FROM CST_ICMS WHERE ID_CRT = 3").toLongLong();
    const qint64 cstIpi = db().escalar("SELECT MIN(ID_CST_IPI) FROM CST_IPI").toLongLong();
    const qint64 cstPis = db().escalar("SELECT MIN(ID_CST_PIS) FROM CST_PIS").toLongLong();
    const qint64 cstCofins = db().escalar("SELECT MIN(ID_CST_COFINS) FROM CST_COFINS").toLongLong();
    const qint64 celi = db().escalar("SELECT MIN(ID_CELI) FROM CELI").toLongLong();
    ord::Valores v = {{"Descricao", "Venda"},        {"ID_ORIGEM", origem}, {"ID_CST_ICMS", cstIcms},
                      {"ID_CST_IPI", cstIpi},        {"ID_CST_PIS", cstPis}, {"ID_CST_COFINS", cstCofins},
                      {"ID_CELI", celi},             {"Gera_Receita", 1},    {"Impor_ICMS", 0},
                      {"Impor_IPI", 0},              {"Impor_PIS", 0},       {"Impor_COFINS", 0}};
    // A column already in the list gets the new value in place and others are appended, so none is
    // named twice in the row. With Impor_ICMS set to 1 in extra, the 0 becomes 1 and the list
    // keeps its twelve columns.
    for (const auto& [coluna, valor] : extra) {
      auto it = std::find_if(v.begin(), v.end(), [&](const auto& c) { return c.first == coluna; });
      if (it != v.end()) it->second = valor;
      else v.emplace_back(coluna, valor);
    }
    return registro("CFOP", "ID_CFOP", "CFOP", codigo, v);
  }

  // Zero for dep means the fixture's own warehouse; the product is always produto.
  double saldo(qint64 dep = 0) {
    return db()
        .escalar("SELECT QUANTIDADE FROM ESTOQUE_DEPOSITOS_PROD WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ?",
                 {dep ? dep : deposito, produto})
        .toDouble();
  }
  // Counts the whole table, whatever the product or warehouse.
  qint64 movimentos() { return db().escalar("SELECT COUNT(*) FROM ESTOQUE_MOVIMENTOS").toLongLong(); }

  // A sales order of the customer with its lines (quantity, delivered, written off).
  struct Linha {
    double quantidade = 10;
    double entregue = 0;
    double baixado = 0;
    ord::Valores extra{};
  };
  // Lines are numbered from 1 in the order given and their keys go to ids in that order. The
  // vector isn't cleared first, so one used for two orders holds the keys of both.
  qint64 pedido(const std::vector<Linha>& linhas, std::vector<qint64>* ids = nullptr) {
    const qint64 p = db().inserir("PEDIDO_VENDA", "ID_PEDIDO_VENDA",
                                  {{"ID_EMPRESA", empresa}, {"ID_ENTIDADE", cliente}});
    int n = 0;
    for (const Linha& l : linhas) {
      ord::Valores v = {{"ID_PEDIDO_VENDA", p},       {"NUM_ITEM", ++n},           {"ID_ITEM", produto},
                        {"Quantidade", l.quantidade}, {"Quantidade_Entregue", l.entregue},
                        {"Baixado_Manualmente", l.baixado}, {"Valor_Unitario", 12.5}, {"ALIQ_ICMS", 12},
                        {"ALIQ_IPI", 0},              {"ID_NCM", ncm}};
      // Applied last, so an extra column wins over the fields of Linha too.
      for (const auto& [coluna, valor] : l.extra) {
        auto it = std::find_if(v.begin(), v.end(), [&](const auto& c) { return c.first == coluna; });
        if (it != v.end()) it->second = valor;
        else v.emplace_back(coluna, valor);
      }
      const qint64 id = db().inserir("PEDIDO_VENDA_ITENS", "ID_PEDIDO_VENDA_ITEM", v);
      if (ids) ids->push_back(id);
    }
    return p;
  }
  double entregue(qint64 linha) {
    return db()
        .escalar("SELECT Quantidade_Entregue FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA_ITEM = ?", {linha})
        .toDouble();
  }
  // There is no filter on EXCLUIDO, so items marked as deleted come back as well.
  std::vector<ord::Linha> itensDaNota(qint64 n = 0) {
    return db().consultar("SELECT * FROM NOTA_FISCAL_SAIDA_ITENS WHERE ID_NOTA_FISCAL_SAIDA = ? "
                          "ORDER BY ID_NOTA_FISCAL_SAIDA_ITEM",
                          {n ? n : idNota});
  }

  qint64 unidade = 0;
  qint64 ncm = 0;
  qint64 produto = 0;
  qint64 deposito = 0;
  qint64 cfop5102 = 0;
  qint64 cliente = 0;
  qint64 idNota = 0;
};

}  // namespace teste
