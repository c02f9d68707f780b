// The participant questions other screens ask.
#include <gtest/gtest.h>

#include "entities/mdl_funcoes_entidade.h"
#include "support/banco_teste.h"
#include "support/fabrica.h"

namespace test_funcoes_entidade {

namespace {

using ComissaoEAviso = teste::ComBanco;

TEST_P(ComissaoEAviso, ComissaoSoDoParticipanteVivoEAvisoPelaTelaExata) {
  // This row has a commission, one notice flag at 1 and another at 0, so an answer read from the
  // wrong column, or from the mere presence of the row, shows up below.
  const qint64 vivo = db().inserir("ENTIDADE", "ID_ENTIDADE",
                                   {{"RazaoSocial", "Vivo"}, {"Comissao", 2.5}, {"tela_ped_venda", 1},
                                    {"tela_orcamento", 0}});
  // Deletion weighs differently in the two questions: the commission of 7 must come back as 0,
  // while the flag at 1 must still count.
  const qint64 excluido = db().inserir("ENTIDADE", "ID_ENTIDADE",
                                       {{"RazaoSocial", "Excluído"}, {"Comissao", 7}, {"EXCLUIDO", 1},
                                        {"tela_faturamento", 1}});
  const qint64 semNada = db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Sem comissão"}});

  EXPECT_DOUBLE_EQ(MDL_FUNCOES_ENTIDADE::RETORNA_COMISSAO_ENTIDADE(vivo), 2.5);
  // An answer of 0 covers four cases alike: ID 0, a deleted row, a row with no commission given
  // and an ID without a row. A caller can't tell them apart from a commission that really is 0.
  EXPECT_DOUBLE_EQ(MDL_FUNCOES_ENTIDADE::RETORNA_COMISSAO_ENTIDADE(0), 0);
  EXPECT_DOUBLE_EQ(MDL_FUNCOES_ENTIDADE::RETORNA_COMISSAO_ENTIDADE(excluido), 0);
  EXPECT_DOUBLE_EQ(MDL_FUNCOES_ENTIDADE::RETORNA_COMISSAO_ENTIDADE(semNada), 0);
  EXPECT_DOUBLE_EQ(MDL_FUNCOES_ENTIDADE::RETORNA_COMISSAO_ENTIDADE(999999), 0);

  // The screen name picks the flag column: for this same row Form_PedidoVendas finds
  // tela_ped_venda at 1, while Form_Orcamento finds tela_orcamento at 0.
  EXPECT_TRUE(MDL_FUNCOES_ENTIDADE::VERIFICA_AVISO_CLIENTE(vivo, "Form_PedidoVendas"));
  EXPECT_FALSE(MDL_FUNCOES_ENTIDADE::VERIFICA_AVISO_CLIENTE(vivo, "Form_Orcamento"));
  // The name is compared with its case, so the flag that answered true two lines up is not found
  // under lower-case letters.
  EXPECT_FALSE(MDL_FUNCOES_ENTIDADE::VERIFICA_AVISO_CLIENTE(vivo, "form_pedidovendas"));
  // An unknown screen name is no error, it just gives no notice.
  EXPECT_FALSE(MDL_FUNCOES_ENTIDADE::VERIFICA_AVISO_CLIENTE(vivo, "Form_Outra"));
  EXPECT_FALSE(MDL_FUNCOES_ENTIDADE::VERIFICA_AVISO_CLIENTE(semNada, "Form_FATURAMENTO"));
  // The notice is read for a deleted participant too.
  EXPECT_TRUE(MDL_FUNCOES_ENTIDADE::VERIFICA_AVISO_CLIENTE(excluido, "Form_FATURAMENTO"));
  EXPECT_FALSE(MDL_FUNCOES_ENTIDADE::VERIFICA_AVISO_CLIENTE(999999, "Form_FATURAMENTO"));
}

ORDANIX_NOS_DOIS_MOTORES(ComissaoEAviso);

}  // namespace

namespace {

using Servicos = teste::ComBanco;

// The blocked question asks through the service its caller hands in.
TEST_P(Servicos, ClienteBloqueadoPerguntaSoParaOBloqueadoVivo) {
  const qint64 bloqueado = db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Bloqueado"}, {"Bloqueado", 1}});
  const qint64 livre = db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Livre"}});
  const qint64 excluido = db().inserir("ENTIDADE", "ID_ENTIDADE",
                                       {{"RazaoSocial", "Excluído"}, {"Bloqueado", 1}, {"EXCLUIDO", 1}});
  QStringList perguntas;
  ord::Resposta resposta = ord::Resposta::Nao;
  // The callback captures by reference: changing resposta between two calls changes what the next
  // question gets, and each question asked adds one entry to perguntas.
  const MDL_FUNCOES_BLOQUEIO::Perguntar perguntar = [&](const QString& texto, const QString& titulo, ord::Resposta padrao) {
    // Text, title and default button are joined in one string, so a single comparison checks all
    // three.
    perguntas << texto + " | " + titulo + (padrao == ord::Resposta::Nao ? " | Não" : " | Sim");
    return resposta == ord::Resposta::Sim;
  };
  const QString pergunta =
      QStringLiteral("Cliente marcado como Bloqueado. Deseja continuar mesmo assim? | ATENÇÃO. | Não");

  // The result is the reverse of the answer: true means the caller must stop, so a No gives true
  // and a Yes gives false.
  EXPECT_TRUE(MDL_FUNCOES_BLOQUEIO::VERIFICA_CLIENTE_BLOQUEADO(bloqueado, perguntar));  // No: dropped
  resposta = ord::Resposta::Sim;
  EXPECT_FALSE(MDL_FUNCOES_BLOQUEIO::VERIFICA_CLIENTE_BLOQUEADO(bloqueado, perguntar));  // Yes: taken
  // One entry per call, and the default stays No even where the answer given was Yes.
  EXPECT_EQ(perguntas, QStringList({pergunta, pergunta}));
  // Without this the two questions already recorded would make the emptiness check after the loop
  // fail.
  perguntas.clear();
  // An ID of 0, a free participant, a deleted one that is still flagged and an ID without a row
  // must all pass without a question being asked.
  for (const qint64 id : {qint64{0}, livre, excluido, qint64{999999}}) {
    EXPECT_FALSE(MDL_FUNCOES_BLOQUEIO::VERIFICA_CLIENTE_BLOQUEADO(id, perguntar)) << id;
  }
  EXPECT_TRUE(perguntas.isEmpty());
}

TEST_P(Servicos, CnpjDuplicadoEmQualquerOutroParticipanteVivoComOuSemMascara) {
  const auto novo = [this](const char* cnpj, int excluido = 0) {
    return db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "P"}, {"CNPJ", cnpj}, {"EXCLUIDO", excluido}});
  };
  const qint64 a = novo("11222333000181");
  // The same 14 digits as the row before, stored with the mask: the pair is found only if the mask
  // is ignored in the stored value as well as in the typed one.
  const qint64 b = novo("11.222.333/0001-81");
  const qint64 unico = novo("52998224725");
  novo("12ABC34501DE35", 1);

  struct Caso {
    const char* cnpj;
    qint64 id;
    bool duplicado;
  };
  // The ID names the participant to leave out of the search. 52998224725 is no duplicate when
  // asked for its own row, but it is one with ID 0, which leaves nobody out.
  const Caso casos[] = {
      {"11222333000181", 0, true},        // a new participant
      {"11222333000181", a, true},        // b shares it, whichever row comes first
      {"11222333000181", b, true},
      {"52998224725", unico, false},      // its own row only
      {"529.982.247-25", 0, true},        // the mask does not hide it
      {"12.abc.345/01de-35", 0, false},   // held by a deleted participant only
      {"", 0, false},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(MDL_FUNCOES_ENTIDADE::VERIFICA_CNPJ_DUPLICADO(c.cnpj, c.id), c.duplicado) << c.cnpj << " / " << c.id;
  }
}

TEST_P(Servicos, ParticipanteEmpresaSoComEmpresaViva) {
  qint64 entidade = 0;
  // The helper hands back the participant's ID through the pointer; the company's own ID is the
  // return value, needed for the update below.
  const qint64 empresa = teste::criarEmpresa("Empresa", "EMP", "SP", &entidade);
  EXPECT_TRUE(MDL_FUNCOES_ENTIDADE::VERIFICA_ENTIDADE_EMPRESA(entidade));
  EXPECT_FALSE(MDL_FUNCOES_ENTIDADE::VERIFICA_ENTIDADE_EMPRESA(0));
  // Only the company row is marked deleted. The participant's row is not touched, so the answer
  // turns false because of EMPRESAS alone.
  db().executar("UPDATE EMPRESAS SET EXCLUIDO = 1 WHERE ID_EMPRESA = ?", {empresa});
  EXPECT_FALSE(MDL_FUNCOES_ENTIDADE::VERIFICA_ENTIDADE_EMPRESA(entidade));
}

ORDANIX_NOS_DOIS_MOTORES(Servicos);

}  // namespace

}  // namespace test_funcoes_entidade
