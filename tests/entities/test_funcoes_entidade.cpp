// The participant questions other screens ask.
#include <gtest/gtest.h>

#include "entities/mdl_funcoes_entidade.h"
#include "support/banco_teste.h"

namespace {

using ComissaoEAviso = teste::ComBanco;

TEST_P(ComissaoEAviso, ComissaoSoDoParticipanteVivoEAvisoPelaTelaExata) {
  const qint64 vivo = db().inserir("ENTIDADE", "ID_ENTIDADE",
                                   {{"RazaoSocial", "Vivo"}, {"Comissao", 2.5}, {"tela_ped_venda", 1},
                                    {"tela_orcamento", 0}});
  const qint64 excluido = db().inserir("ENTIDADE", "ID_ENTIDADE",
                                       {{"RazaoSocial", "Excluído"}, {"Comissao", 7}, {"EXCLUIDO", 1},
                                        {"tela_faturamento", 1}});
  const qint64 semNada = db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Sem comissão"}});

  EXPECT_DOUBLE_EQ(MDL_FUNCOES::RETORNA_COMISSAO_ENTIDADE(vivo), 2.5);
  EXPECT_DOUBLE_EQ(MDL_FUNCOES::RETORNA_COMISSAO_ENTIDADE(0), 0);
  EXPECT_DOUBLE_EQ(MDL_FUNCOES::RETORNA_COMISSAO_ENTIDADE(excluido), 0);
  EXPECT_DOUBLE_EQ(MDL_FUNCOES::RETORNA_COMISSAO_ENTIDADE(semNada), 0);
  EXPECT_DOUBLE_EQ(MDL_FUNCOES::RETORNA_COMISSAO_ENTIDADE(999999), 0);

  EXPECT_TRUE(MDL_FUNCOES::VERIFICA_AVISO_CLIENTE(vivo, "Form_PedidoVendas"));
  EXPECT_FALSE(MDL_FUNCOES::VERIFICA_AVISO_CLIENTE(vivo, "Form_Orcamento"));
  EXPECT_FALSE(MDL_FUNCOES::VERIFICA_AVISO_CLIENTE(vivo, "form_pedidovendas"));
  EXPECT_FALSE(MDL_FUNCOES::VERIFICA_AVISO_CLIENTE(vivo, "Form_Outra"));
  EXPECT_FALSE(MDL_FUNCOES::VERIFICA_AVISO_CLIENTE(semNada, "Form_FATURAMENTO"));
  // The notice is read for a deleted participant too.
  EXPECT_TRUE(MDL_FUNCOES::VERIFICA_AVISO_CLIENTE(excluido, "Form_FATURAMENTO"));
  EXPECT_FALSE(MDL_FUNCOES::VERIFICA_AVISO_CLIENTE(999999, "Form_FATURAMENTO"));
}

ORDANIX_NOS_DOIS_MOTORES(ComissaoEAviso);

}  // namespace
