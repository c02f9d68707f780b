// Two workstations invoicing and settling at once.
#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <utility>

#include "apoio_estacoes.h"
#include "platform/banco.h"

namespace teste {

namespace {

// Both offices save 200 new invoices of one company: every save succeeds and
// the company's numbers run from 1 to 400, none twice.
CasoEstacoes notasNovas() {
  return {"NotasNovasDeUmaEmpresaNumeradasSemRepetir", QStringLiteral("notas_novas"),
          [](const Mundo&) { return QStringList{QStringLiteral("quantas=200")}; },
          [](const Mundo& m, const SaidasEstacoes& s) {
            std::array<std::pair<qint64, qint64>, 2> faixa{};  // first and last invoice of each
            for (int i = 0; i < 2; ++i) {
              EXPECT_EQ(s[i].com(QStringLiteral("recusa: ")), QStringList{}) << s[i].relato();
              const QStringList ids = s[i].com(QStringLiteral("nota: "));
              ASSERT_EQ(ids.size(), 200) << s[i].relato();
              faixa[i] = {ids.first().toLongLong(), ids.last().toLongLong()};
            }
            // The two copies really saved at the same time: their invoices interleave.
            EXPECT_TRUE(faixa[0].first < faixa[1].second && faixa[1].first < faixa[0].second);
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

}  // namespace

std::vector<CasoEstacoes> casosNotas() { return {notasNovas()}; }

}  // namespace teste
