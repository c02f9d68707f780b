// Two workstations invoicing and settling at once.
#include <gtest/gtest.h>

#include <QMap>

#include <array>
#include <memory>
#include <numeric>
#include <utility>

#include "apoio_estacoes.h"
#include "foundation/mdl_globais.h"
#include "invoicing/mdl_nf_saida.h"
#include "platform/banco.h"

namespace teste {

namespace {

// Each copy saved `quantas` rows (lines "<prefixo><id>") and none was
// refused; the two really saved at the same time: their keys interleave.
void conferirCruzados(const SaidasEstacoes& s, const QString& prefixo, int quantas) {
  std::array<std::pair<qint64, qint64>, 2> faixa{};  // first and last key of each
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(s[i].com(QStringLiteral("recusa: ")), QStringList{}) << s[i].relato();
    const QStringList ids = s[i].com(prefixo);
    ASSERT_EQ(ids.size(), quantas) << s[i].relato();
    faixa[i] = {ids.first().toLongLong(), ids.last().toLongLong()};
  }
  EXPECT_TRUE(faixa[0].first < faixa[1].second && faixa[1].first < faixa[0].second);
}

// Both offices save 200 new invoices of one company: every save succeeds and
// the company's numbers run from 1 to 400, none twice.
CasoEstacoes notasNovas() {
  return {"NotasNovasDeUmaEmpresaNumeradasSemRepetir", QStringLiteral("notas_novas"),
          [](const Mundo&) { return QStringList{QStringLiteral("quantas=200")}; },
          [](const Mundo& m, const SaidasEstacoes& s) {
            conferirCruzados(s, QStringLiteral("nota: "), 200);
            std::vector<qint64> numeros;
            for (const ord::Linha& l : ord::CONEXAO_BANCO().consultar(
                     QStringLiteral("SELECT NUMERO_NFe FROM NOTA_FISCAL_SAIDA WHERE ID_EMPRESA = ? ORDER BY NUMERO_NFe"),
                     {m.empresa})) {
              numeros.push_back(l.inteiro(QStringLiteral("NUMERO_NFe")));
            }
            std::vector<qint64> esperados(400);
            std::iota(esperados.begin(), esperados.end(), 1);
            EXPECT_EQ(numeros, esperados);
          }};
}

ord::Banco& db() { return ord::CONEXAO_BANCO(); }

// A new invoice of the company, as the header save writes it.
qint64 notaNova(const Mundo& m) {
  return MDL_NF_SAIDA::SALVAR_NF(db(), {}, {.idEmpresa = m.empresa, .numero = std::nullopt}, MDL_GLOBAIS::CARIMBO());
}

// The invoice's item saved at each workstation takes the same order line and
// the same balance: 200 of 0,125 on one invoice and 200 of 0,25 on the other,
// from the opening 100 of the first product in the first warehouse.
CasoEstacoes itensDaMesmaLinha() {
  auto linha = std::make_shared<qint64>(0);
  return {
      "ItensDaMesmaLinhaDePedidoEDoMesmoSaldo", QStringLiteral("itens_da_mesma_linha"),
      [linha](const Mundo& m) {
        const qint64 pedido = db().inserir("PEDIDO_VENDA", "ID_PEDIDO_VENDA",
                                           {{"ID_EMPRESA", m.empresa}, {"ID_ENTIDADE", m.cliente}});
        *linha = db().inserir("PEDIDO_VENDA_ITENS", "ID_PEDIDO_VENDA_ITEM",
                                  {{"ID_PEDIDO_VENDA", pedido},
                                   {"NUM_ITEM", 1},
                                   {"ID_ITEM", m.produto1},
                                   {"Quantidade", 100.0}});
        return QStringList{QStringLiteral("nota1=%1").arg(notaNova(m)),
                           QStringLiteral("nota2=%1").arg(notaNova(m)),
                           QStringLiteral("produto=%1").arg(m.produto1),
                           QStringLiteral("cfop=%1").arg(m.cfop5102),
                           QStringLiteral("deposito=%1").arg(m.deposito1),
                           QStringLiteral("pedido=%1").arg(pedido),
                           QStringLiteral("linha=%1").arg(*linha),
                           QStringLiteral("quantas=200"),
                           QStringLiteral("qtde1=0,125"),
                           QStringLiteral("total1=1,00"),
                           QStringLiteral("qtde2=0,25"),
                           QStringLiteral("total2=2,00")};
      },
      [linha](const Mundo& m, const SaidasEstacoes& s) {
        conferirCruzados(s, QStringLiteral("item: "), 200);

        const double final = m.estoqueInicial - 200 * 0.125 - 200 * 0.25;
        EXPECT_DOUBLE_EQ(db().escalar("SELECT QUANTIDADE FROM ESTOQUE_DEPOSITOS_PROD WHERE ID_ESTOQUE_DEPOSITO = ? "
                                      "AND ID_ITEM = ? AND EXCLUIDO = 0",
                                      {m.deposito1, m.produto1})
                             .toDouble(),
                         final);
        // Every posting starts from the balance the one before left: the
        // opening first, then the 400 items, the last one ending at the balance.
        double antes = 0;
        QMap<double, int> passos;
        for (const ord::Linha& l : db().consultar("SELECT QUANTIDADE_ORIGINAL, QUANTIDADE_ALTERADA FROM ESTOQUE_MOVIMENTOS "
                                                  "WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ? "
                                                  "ORDER BY ID_ESTOQUE_MOVIMENTO",
                                                  {m.deposito1, m.produto1})) {
          EXPECT_DOUBLE_EQ(l.numero("QUANTIDADE_ORIGINAL"), antes);
          antes = l.numero("QUANTIDADE_ALTERADA");
          ++passos[antes - l.numero("QUANTIDADE_ORIGINAL")];
        }
        EXPECT_DOUBLE_EQ(antes, final);
        EXPECT_EQ(passos, (QMap<double, int>{{m.estoqueInicial, 1}, {-0.125, 200}, {-0.25, 200}}));

        const auto entregue = db().primeira(
            "SELECT Quantidade_Entregue, (SELECT SUM(QUANTIDADE) FROM NOTA_FISCAL_SAIDA_ITENS "
            "WHERE ID_PEDIDO_VENDA_ITEM = ? AND EXCLUIDO = 0) AS NAS_NOTAS "
            "FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA_ITEM = ?",
            {*linha, *linha});
        ASSERT_TRUE(entregue);
        EXPECT_DOUBLE_EQ(entregue->numero("Quantidade_Entregue"), 75);
        EXPECT_DOUBLE_EQ(entregue->numero("NAS_NOTAS"), 75);
      }};
}

}  // namespace

std::vector<CasoEstacoes> casosNotas() {
  return {notasNovas(), itensDaMesmaLinha()};
}

}  // namespace teste
