// Every module's list of box rules against the screen it describes: each
// named box is on the screen, of its rule's kind, and takes no more than its
// column holds, on both engines. A screen whose record a module describes
// by box names adds one line to the table.
#include <gtest/gtest.h>

#include "entities/mdl_entidade.h"
#include "finance/mdl_fluxo_caixa.h"
#include "invoicing/mdl_nf_itens.h"
#include "items/mdl_item.h"
#include "shell/apoio_telas.h"
#include "support/mapas_caixas.h"
#include "support/prompt_roteiro.h"
#include "support/tela_teste.h"

namespace test_mapas_caixas {

namespace {

struct Mapa {
  const char* tela;    // the screen's registered name
  const char* tabela;  // the table the rules write
  std::vector<ord::RegraColuna> regras;
};

class MapasDeCaixas : public teste::TelasRegistradas {};

TEST_P(MapasDeCaixas, CadaCaixaDeCadaMapaEstaNaTelaEDoTamanhoDaColuna) {
  const Mapa mapas[] = {
      {"form_ITEM", "ITEM", MDL_ITEM::COLUNAS()},
      {"Form_ENTIDADE", "ENTIDADE", MDL_ENTIDADE::COLUNAS()},
      {"Form_FATURAMENTO", "NOTA_FISCAL_SAIDA_ITENS", teste::soRegras(MDL_NF_ITENS::CAIXAS_ITEM())},
      {"Form_FATURAMENTO", "NOTA_FISCAL_SAIDA_ITENS_DI", teste::soRegras(MDL_NF_ITENS::CAIXAS_DI())},
      {"Form_FATURAMENTO", "NOTA_FISCAL_SAIDA_ITENS_DI_ADICAO", teste::soRegras(MDL_NF_ITENS::CAIXAS_DI_ADICAO())},
      {"Form_Financeiro_Fluxo", "C_PAGAR_RECEBER_MOV_SALDOS", MDL_FLUXO_CAIXA::COLUNAS_SALDO()},
  };
  for (const Mapa& m : mapas) {
    SCOPED_TRACE(m.tela);
    QWidget* tela = ord::Telas::abrir(QString::fromLatin1(m.tela));
    ASSERT_TRUE(tela);
    teste::conferirMapa(db(), tela, QString::fromLatin1(m.tabela), m.regras);
    if (QWidget* janela = tela->window()) janela->close();
  }
}

ORDANIX_NOS_DOIS_MOTORES(MapasDeCaixas);

}  // namespace

}  // namespace test_mapas_caixas
