// Two workstations moving stock between the same warehouses, taking the same
// order items into planning, and drawing boleto numbers, tracking codes and
// requisitions at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "apoio_estacoes.h"
#include "platform/banco.h"
#include "platform/formato.h"

namespace teste {

namespace {

ord::Banco& db() { return ord::CONEXAO_BANCO(); }

// ---------------------------------------------------------------- transfers

// One item between the world's two warehouses: copy 1 sends 1,25 from the
// first to the second 60 times, copy 2 sends 2,50 back and 1,25 over again 60
// times. Every move confirmed is in both balances exactly once (they end as
// they began, since the moves cancel out), and each copy saw, right after
// one of its moves, a balance that the other copy had moved in between.
CasoEstacoes transferencias() {
  struct Estado {
    double a0 = 0, b0 = 0;
  };
  auto e = std::make_shared<Estado>();
  const auto linha = [](qint64 deposito, qint64 item) {
    return db().primeira(QStringLiteral("SELECT ID_ESTOQUE_DEPOSITO_PROD, QUANTIDADE FROM ESTOQUE_DEPOSITOS_PROD "
                                        "WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ? AND EXCLUIDO = 0"),
                         {deposito, item});
  };
  return {"TransferenciasCruzadasEntreOsMesmosDepositos", QStringLiteral("transferencias"),
          [e, linha](const Mundo& m) {
            const auto a = linha(m.deposito1, m.produto1);
            const auto b = linha(m.deposito2, m.produto1);
            if (!a || !b) throw ord::Erro(QStringLiteral("o mundo não tem os saldos do produto"));
            e->a0 = a->numero(QStringLiteral("QUANTIDADE"));
            e->b0 = b->numero(QStringLiteral("QUANTIDADE"));
            return QStringList{QStringLiteral("a=%1").arg(m.deposito1), QStringLiteral("b=%1").arg(m.deposito2),
                               QStringLiteral("linha_a=%1").arg(a->inteiro(QStringLiteral("ID_ESTOQUE_DEPOSITO_PROD"))),
                               QStringLiteral("linha_b=%1").arg(b->inteiro(QStringLiteral("ID_ESTOQUE_DEPOSITO_PROD"))),
                               QStringLiteral("quantas=60")};
          },
          [e, linha](const Mundo& m, const SaidasEstacoes& s) {
            double a = e->a0, b = e->b0;
            for (int i = 0; i < 2; ++i) {
              EXPECT_EQ(s[i].com(QStringLiteral("recusa: ")), QStringList{}) << s[i].relato();
              const QStringList movidos = s[i].com(QStringLiteral("enviado: "));
              EXPECT_EQ(movidos.size(), i == 0 ? 60 : 120) << s[i].relato();
              // The first warehouse's balance this copy expects to see next,
              // were it alone; another value means the other copy moved between.
              std::optional<double> esperadoA;
              int alheias = 0;
              for (const QString& l : movidos) {
                const QStringList p = l.split(QLatin1Char(' '));  // "a>b", "1,25", "saldo:", "98,75"
                ASSERT_EQ(p.size(), 4) << l.toStdString();
                const double q = ord::lerNumeroBr(p[1]).value_or(0);
                const double visto = ord::lerNumeroBr(p[3]).value_or(-1e9);
                if (p[0] == QStringLiteral("a>b")) {
                  a -= q;
                  b += q;
                  if (esperadoA && std::fabs(*esperadoA - q - visto) > 0.001) ++alheias;
                  esperadoA = visto;
                } else {
                  a += q;
                  b -= q;
                  if (esperadoA) *esperadoA += q;
                }
              }
              EXPECT_GT(alheias, 0) << "a estação " << i + 1 << " não viu a outra movimentar";
            }
            const auto finalA = linha(m.deposito1, m.produto1);
            const auto finalB = linha(m.deposito2, m.produto1);
            ASSERT_TRUE(finalA && finalB);
            EXPECT_DOUBLE_EQ(finalA->numero(QStringLiteral("QUANTIDADE")), a);
            EXPECT_DOUBLE_EQ(finalB->numero(QStringLiteral("QUANTIDADE")), b);
          }};
}

// ---------------------------------------------------------------- planning

// ---------------------------------------------------------------- numbers

}  // namespace

std::vector<CasoEstacoes> casosNumeros() {
  return {transferencias()};
}

}  // namespace teste
