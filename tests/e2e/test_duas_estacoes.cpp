// Two offices on one PostgreSQL database at the same moment: every scenario of
// the table runs in two copies of the workstation program, and then the
// road's audit must find nothing. The SQLite file is one workstation's, so
// these run on PostgreSQL only.
#include <gtest/gtest.h>

#include <memory>

#include "apoio_estacoes.h"
#include "support/auditoria.h"

namespace teste {

namespace {

class DuasEstacoes : public ::testing::TestWithParam<CasoEstacoes> {
 protected:
  void SetUp() override {
    if (!postgresDisponivel()) GTEST_SKIP() << "duas estações só no PostgreSQL (ORDANIX_TEST_PG)";
    bt_ = std::make_unique<BancoTeste>(ord::Motor::PostgreSQL);
    mundo_ = construirMundo();
  }
  void TearDown() override { bt_.reset(); }
  std::unique_ptr<BancoTeste> bt_;
  Mundo mundo_;
};

TEST_P(DuasEstacoes, AoMesmoTempo) {
  const CasoEstacoes& caso = GetParam();
  const QStringList argumentos = caso.preparar(mundo_);
  const SaidasEstacoes saidas = rodarDuasEstacoes(*bt_, mundo_, caso.cenario, argumentos);
  for (const SaidaEstacao& s : saidas) ASSERT_EQ(s.codigo, 0) << s.relato();
  caso.conferir(mundo_, saidas);
  const QStringList quebras = Auditoria().conferir();
  EXPECT_TRUE(quebras.isEmpty()) << quebras.join(QLatin1Char('\n')).toStdString();
}

std::vector<CasoEstacoes> todosOsCasos() {
  std::vector<CasoEstacoes> r;
  for (auto grupo : {casosNotas, casosVendasCompras, casosNumeros}) {
    for (CasoEstacoes& c : grupo()) r.push_back(std::move(c));
  }
  return r;
}

INSTANTIATE_TEST_SUITE_P(Cenarios, DuasEstacoes, ::testing::ValuesIn(todosOsCasos()),
                         [](const ::testing::TestParamInfo<CasoEstacoes>& caso) { return caso.param.nome; });

}  // namespace

}  // namespace teste
