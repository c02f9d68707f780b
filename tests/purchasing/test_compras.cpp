// The purchasing rules without a screen: the number forecast, the
// requisition actions over rows another workstation may have changed, the
// quotation's value, the approval limit and the test order generation makes.
#include <gtest/gtest.h>

#include "foundation/mdl_globais.h"
#include "platform/formato.h"
#include "purchasing/apoio_compras.h"
#include "purchasing/mdl_compras.h"
#include "support/banco_teste.h"

namespace test_compras {

namespace {

namespace G = MDL_GLOBAIS;
namespace K = teste::compras;
using K::Estado;

// Checks the purchasing rules by putting rows straight into the tables, calling the MDL_COMPRAS
// function under test and reading the tables back. The fixture RegrasCompras supplies the database
// and the rows the documents point to, while the two ValorCotacao tests work on plain values and
// need neither. One fixed stamp goes to each writer, so a row it wrote carries "ana" and 5 March
// 2024, whereas the helpers' rows are entered by "rui" with no last-change stamp. The approval
// tests also go through the global logged-in user, which is put back to 0 after each test.
const ord::Carimbo kCarimbo{QDate(2024, 3, 5), QTime(10, 11, 12), QStringLiteral("ana")};

class RegrasCompras : public teste::ComBanco {
 protected:
  // The base may skip the test, and a skip there only leaves the base's own SetUp. Without the
  // IsSkipped check the inserts below would still run.
  void SetUp() override {
    ComBanco::SetUp();
    if (IsSkipped()) return;
    teste::compras::empresasDeTeste(db());
    // Item 3 and supplier 5 are the keys the two writer tests pass to SALVAR_REQUISICAO and
    // SALVAR_COTACAO.
    teste::compras::registrosDeTeste(db(), QStringLiteral("ITEM"), QStringLiteral("ID_ITEM"), {3});
    teste::compras::registrosDeTeste(db(), QStringLiteral("ENTIDADE"), QStringLiteral("ID_ENTIDADE"), {5});
  }
  void TearDown() override {
    // aprovadorLogado leaves its new user in this global, which outlives the fixture; the next
    // test must not start with that user logged in.
    G::ID_USUARIO_LOGADO = 0;
    ComBanco::TearDown();
  }
  qint64 req(const K::NovaRequisicao& r = {}) { return K::requisicao(db(), r); }
  // Gives the pair (APROVADA, REPROVADA): (0, 0) is waiting, (1, 0) sent and (0, 1) cancelled. The
  // row is dereferenced unchecked, so the id must exist.
  std::pair<int, int> flags(qint64 id) {
    const auto l = db().primeira("SELECT APROVADA, REPROVADA FROM COMPRAS_REQUISICAO WHERE ID_REQUISICAO = ?", {id});
    return {l->inteiro("APROVADA"), l->inteiro("REPROVADA")};
  }
  // The query has no filter on EXCLUIDO, so it also finds the row after an action has marked it
  // deleted.
  int excluido(qint64 id) {
    return db().escalar("SELECT EXCLUIDO FROM COMPRAS_REQUISICAO WHERE ID_REQUISICAO = ?", {id}).toInt();
  }
};

TEST_P(RegrasCompras, PrevisaoContaATabelaInteiraComExcluidasEOutrasEmpresas) {
  EXPECT_EQ(MDL_COMPRAS::NUMERO_REQUISICAO(db()), 1);
  req();
  // The highest key belongs to a deleted row of another company. A forecast that looked only at
  // live rows, or only at company 7, would come out lower than alheia + 1.
  const qint64 alheia = req({.empresa = 9, .excluida = true});
  EXPECT_EQ(MDL_COMPRAS::NUMERO_REQUISICAO(db()), alheia + 1);
}

// Each action writes only the rows still in the state it starts from, in one
// transaction, and counts the others; the rows it writes get fresh stamps.
TEST_P(RegrasCompras, AcoesSoGravamLinhasAindaNoEstadoDePartida) {
  struct Caso {
    const char* acao;
    std::function<MDL_COMPRAS::Resultado(ord::Banco&, const std::vector<qint64>&)> fazer;
    // State expected of the first row afterwards, flags in the order flags() returns them. The
    // other rows are compared with what they held before.
    std::pair<int, int> flagsGravada;
    int excluidoGravada;
    std::vector<K::NovaRequisicao> linhas;  // the first is the one written
  };
  const auto enviar = [](ord::Banco& b, const std::vector<qint64>& ids) {
    return MDL_COMPRAS::ENVIAR_PARA_COTACAO(b, ids, kCarimbo);
  };
  const auto cancelar = [](ord::Banco& b, const std::vector<qint64>& ids) {
    return MDL_COMPRAS::CANCELAR_REQUISICOES(b, ids, kCarimbo);
  };
  const auto excluir = [](ord::Banco& b, const std::vector<qint64>& ids) {
    return MDL_COMPRAS::EXCLUIR_COTACOES(b, ids, kCarimbo);
  };
  // Only the first row is live with both flags at 0. The last one has the same flags and differs
  // by EXCLUIDO alone, so an action that checked just the flags would write it too.
  const std::vector<K::NovaRequisicao> naoPendentes = {
      {}, {.estado = Estado::Enviada}, {.estado = Estado::Cancelada}, {.excluida = true}};
  // Deleting a quotation starts from a sent requisition with no order yet: the row keeps (1, 0)
  // and gets EXCLUIDO 1. Its second row is sent as well, but already ordered, so it must be
  // skipped.
  const std::vector<Caso> casos = {
      {"enviar", enviar, {1, 0}, 0, naoPendentes},
      {"cancelar", cancelar, {0, 1}, 0, naoPendentes},
      {"excluir cotação",
       excluir,
       {1, 0},
       1,
       {{.estado = Estado::Enviada},
        {.estado = Estado::Enviada, .pedidoGerado = true},
        {},
        {.estado = Estado::Cancelada},
        {.estado = Estado::Enviada, .excluida = true}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.acao);
    std::vector<qint64> ids;
    for (const auto& l : c.linhas) ids.push_back(req(l));
    std::vector<std::pair<int, int>> antes;
    for (qint64 id : ids) antes.push_back(flags(id));
    const MDL_COMPRAS::Resultado r = c.fazer(db(), ids);
    EXPECT_EQ(r.gravadas, 1);
    // With four rows, one is written and three are skipped; the last case has five rows and skips
    // four.
    EXPECT_EQ(r.puladas, static_cast<int>(ids.size()) - 1);
    EXPECT_EQ(flags(ids[0]), c.flagsGravada);
    EXPECT_EQ(excluido(ids[0]), c.excluidoGravada);
    const auto carimbo =
        db().primeira("SELECT DATA_ULT_ALT, USUARIO_ULT_ALT FROM COMPRAS_REQUISICAO WHERE ID_REQUISICAO = ?", {ids[0]});
    EXPECT_EQ(carimbo->data("DATA_ULT_ALT"), QDate(2024, 3, 5));
    EXPECT_EQ(carimbo->texto("USUARIO_ULT_ALT"), "ana");
    // The helper inserts no USUARIO_ULT_ALT, so a NULL here shows that the skipped row was not
    // even stamped, beyond its flags being unchanged.
    for (size_t i = 1; i < ids.size(); ++i) {
      EXPECT_EQ(flags(ids[i]), antes[i]) << i;
      EXPECT_TRUE(db().primeira("SELECT USUARIO_ULT_ALT FROM COMPRAS_REQUISICAO WHERE ID_REQUISICAO = ?", {ids[i]})
                      ->nulo("USUARIO_ULT_ALT"))
          << i;
    }
  }
}

// A row another workstation cancels after this one read its list is not sent.
TEST_P(RegrasCompras, CanceladaEmOutraEstacaoNaoEhEnviada) {
  const qint64 a = req(), b = req();
  // The change goes through a second connection while b stays in the list of ids, as when a screen
  // still shows a row as waiting. The action has to judge the row by what the table holds at the
  // time of writing.
  auto outra = bancoTeste().outraConexao();
  outra->executar("UPDATE COMPRAS_REQUISICAO SET REPROVADA = 1 WHERE ID_REQUISICAO = ?", {b});
  const auto r = MDL_COMPRAS::ENVIAR_PARA_COTACAO(db(), {a, b}, kCarimbo);
  EXPECT_EQ(r.gravadas, 1);
  EXPECT_EQ(r.puladas, 1);
  EXPECT_EQ(flags(b), std::make_pair(0, 1));
  // Deleting a single requisition needs it waiting too.
  EXPECT_FALSE(MDL_COMPRAS::EXCLUIR_REQUISICAO(db(), b, kCarimbo));
  // A fresh waiting requisition is accepted by the same call that has just refused b, so the
  // refusal comes from b's state.
  EXPECT_TRUE(MDL_COMPRAS::EXCLUIR_REQUISICAO(db(), req(), kCarimbo));
}

TEST_P(RegrasCompras, AcaoJaSofridaPelosDoisSinais) {
  EXPECT_FALSE(MDL_COMPRAS::REQUISICAO_JA_SOFREU_ACAO(db(), req()));
  // Either flag alone is enough: this row has only APROVADA set, the next one only REPROVADA.
  EXPECT_TRUE(MDL_COMPRAS::REQUISICAO_JA_SOFREU_ACAO(db(), req({.estado = Estado::Enviada})));
  EXPECT_TRUE(MDL_COMPRAS::REQUISICAO_JA_SOFREU_ACAO(db(), req({.estado = Estado::Cancelada})));
  // Deleted or ordered: only the two flags count.
  EXPECT_FALSE(MDL_COMPRAS::REQUISICAO_JA_SOFREU_ACAO(db(), req({.excluida = true, .pedidoGerado = true})));
  // No row: nothing can be done to it.
  EXPECT_TRUE(MDL_COMPRAS::REQUISICAO_JA_SOFREU_ACAO(db(), 999999));
}

TEST(ValorCotacao, UnitarioEDescontoDaoOSubtotalSemImpostosNemFrete) {
  struct Caso {
    const char* qtde;
    const char* original;
    const char* desconto;
    double unitario;
    double subtotal;
  };
  // The discount is a percentage: 100 less 10% is 90, times 5 is 450. In the rounding rows 33,333
  // x 3 = 99,999 becomes 100,00, and 10 less 33,3% is 6,67. The last row reads "1.000" as one
  // thousand, since the dot groups thousands and the comma marks decimals.
  const Caso casos[] = {
      {"5", "100", "10", 90.0, 450.0},
      {"5", "100", "", 100.0, 500.0},
      {"5", "100", "dez", 100.0, 500.0},
      {"5", "100", "0", 100.0, 500.0},
      {"", "100", "10", 90.0, 0.0},
      {"abc", "100", "", 100.0, 0.0},
      {"3", "", "", 0.0, 0.0},
      // Rounded to cents only with a discount; the subtotal always.
      {"3", "33,333", "", 33.333, 100.0},
      {"1", "10", "33,3", 6.67, 6.67},
      {"1.000", "1.234,56", "", 1234.56, 1234560.0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.qtde) + " x " + c.original + " - " + c.desconto);
    // The parsed values are passed on without being dereferenced, so text that is no number is
    // left to the calculation: quantity "abc" gives a subtotal of 0, and discount "dez" gives no
    // discount.
    const auto v = MDL_COMPRAS::CALCULA_VALOR_SUBTOTAL(ord::lerNumeroBr(c.qtde), ord::lerNumeroBr(c.original),
                                                       ord::lerNumeroBr(c.desconto));
    EXPECT_DOUBLE_EQ(v.unitario, c.unitario);
    EXPECT_DOUBLE_EQ(v.subtotal, c.subtotal);
  }
}

TEST(ValorCotacao, ListaDeMarcadasComecaPorZero) {
  EXPECT_EQ(MDL_COMPRAS::LISTA_IDS({}), "0");
  // The ids keep the order they were given in; they are not sorted.
  EXPECT_EQ(MDL_COMPRAS::LISTA_IDS({57, 52}), "0,57,52");
  // 5000000000 does not fit in 32 bits, so the ids must stay 64-bit all the way into the text.
  EXPECT_EQ(MDL_COMPRAS::LISTA_IDS({5000000000LL}), "0,5000000000");
}

// The limit is compared in cents; equal passes; no row or no limit is 0.
TEST_P(RegrasCompras, AlcadaEmCentavos) {
  struct Caso {
    QVariant limite;
    double valor;
    bool passa;
  };
  // A limit of 1000,00 is 100000 cents, so 1000,01 is one cent over. A NULL limit counts as 0 and
  // still lets a value of 0 pass, because equal passes. 0.1 + 0.2 is not exactly 0.3 as a double,
  // yet both are 30 cents.
  const Caso casos[] = {
      {1000.0, 1000.00, true},
      {1000.0, 1000.01, false},
      {1234.56, *ord::lerNumeroBr("1.234,56"), true},
      {1000000.0, 1000000.01, false},
      {QVariant(), 0.01, false},
      {QVariant(), 0.0, true},
      {0.1 + 0.2, 0.3, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.limite.toString().toStdString() + " / " + std::to_string(c.valor));
    // aprovadorLogado creates the user "bia" on each pass, so the one from the pass before is
    // removed first.
    db().executar("DELETE FROM USUARIOS");
    const qint64 u = K::aprovadorLogado(db(), c.limite);
    EXPECT_EQ(MDL_COMPRAS::VERIFICA_ALCADA_APROVACAO(db(), u, c.valor), c.passa);
  }
  // A user with no live row has no limit.
  db().executar("UPDATE USUARIOS SET EXCLUIDO = 1, Valor_Aprovado = 5000");
  // The deleted row holds a limit of 5000, well above 1.0, so EXCLUIDO is what makes this refuse.
  EXPECT_FALSE(MDL_COMPRAS::VERIFICA_ALCADA_APROVACAO(db(), G::ID_USUARIO_LOGADO, 1.0));
  EXPECT_FALSE(MDL_COMPRAS::VERIFICA_ALCADA_APROVACAO(db(), 0, 1.0));
}

TEST_P(RegrasCompras, RequisicaoComCotacaoAptaMesmoJaPedida) {
  struct Caso {
    const char* nome;
    std::vector<K::NovaCotacao> cotacoes;
    bool apta;
  };
  // {{}} is a list with one default quotation, which has Gerar_Pedido at 0, whereas {} is no
  // quotation at all. In the last case both quotations are deleted, so the approval on the first
  // no longer counts.
  const std::vector<Caso> casos = {
      {"sem cotação", {}, false},
      {"não aprovada", {{}}, false},
      {"aprovada", {{.gerarPedido = true}}, true},
      {"aprovada e pedida", {{.gerarPedido = true, .pedidoGerado = true}}, true},
      {"aprovadas todas excluídas", {{.gerarPedido = true, .excluida = true}, {.excluida = true}}, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Each case gets its own requisition, so quotations left by earlier cases cannot make it fit.
    const qint64 r = req({.estado = Estado::Enviada});
    // Taken by copy because the requisition's id is known only now and the table of cases is
    // const.
    for (K::NovaCotacao k : c.cotacoes) {
      k.requisicao = r;
      K::cotacao(db(), k);
    }
    EXPECT_EQ(MDL_COMPRAS::CHECAR_REQ_COM_COTACAO_APTA(db(), r), c.apta);
  }
}

TEST_P(RegrasCompras, AprovacaoReleOSubtotalGravado) {
  K::aprovadorLogado(db(), 1000.0);
  const qint64 r = req({.estado = Estado::Enviada});
  // One cent on each side of the limit of 1000. The approval call receives no amount, so its
  // answer has to come from the SubTotal saved in the row.
  const qint64 dentro = K::cotacao(db(), {.requisicao = r, .subtotal = 999.99});
  const qint64 fora = K::cotacao(db(), {.requisicao = r, .subtotal = 1000.01});
  using A = MDL_COMPRAS::Aprovacao;
  EXPECT_EQ(MDL_COMPRAS::APROVAR_COTACAO(db(), dentro, G::ID_USUARIO_LOGADO, kCarimbo), A::Aprovada);
  EXPECT_EQ(MDL_COMPRAS::APROVAR_COTACAO(db(), fora, G::ID_USUARIO_LOGADO, kCarimbo), A::ExcedeLimite);
  EXPECT_EQ(MDL_COMPRAS::APROVAR_COTACAO(db(), 999999, G::ID_USUARIO_LOGADO, kCarimbo), A::NaoEncontrada);
  const auto l = db().primeira("SELECT Gerar_Pedido, USUARIO_ULT_ALT FROM COMPRAS_COTACAO WHERE ID_COTACAO = ?", {dentro});
  EXPECT_EQ(l->inteiro("Gerar_Pedido"), 1);
  // The stamp's name comes from the Carimbo passed in, not from the approver's id, whose user is
  // "bia".
  EXPECT_EQ(l->texto("USUARIO_ULT_ALT"), "ana");
  EXPECT_EQ(db().escalar("SELECT Gerar_Pedido FROM COMPRAS_COTACAO WHERE ID_COTACAO = ?", {fora}).toInt(), 0);
}

// The requisition's writer, the one its screen runs: a new one gets its
// company and requester; any save, an edit of a sent one too, leaves it
// waiting; the requester stays the first one; empty texts are NULL.
TEST_P(RegrasCompras, RequisicaoGravadaPeloModuloFicaAguardando) {
  namespace C = MDL_COMPRAS;
  // No idRequisicao is given, so this makes a new row and returns its key; the second save passes
  // that key and gets the same one back.
  const qint64 id = C::SALVAR_REQUISICAO(
      db(),
      {.idEmpresa = 7, .idItem = 3, .hora = QTime(9, 30), .quantidade = 2.5, .prazo = QDate(2024, 3, 20),
       .referencia = QStringLiteral("OC-1"), .solicitante = QStringLiteral("rui")},
      kCarimbo);
  auto l = db().primeira("SELECT * FROM COMPRAS_REQUISICAO WHERE ID_REQUISICAO = ?", {id});
  EXPECT_EQ(l->inteiro("ID_EMPRESA"), 7);
  EXPECT_EQ(l->texto("SOLICITANTE"), "rui");
  EXPECT_DOUBLE_EQ(l->numero("QUANTIDADE"), 2.5);
  EXPECT_EQ(l->data("PRAZO_REQUISICAO"), QDate(2024, 3, 20));
  EXPECT_TRUE(l->nulo("OBS"));
  EXPECT_EQ(l->texto("Referencia_Cliente"), "OC-1");
  EXPECT_EQ(l->data("DATA_CADASTRO"), kCarimbo.data);
  EXPECT_EQ(flags(id), std::make_pair(0, 0));

  // An ASSERT, because the edit below proves a return to waiting only if the requisition was
  // really sent first.
  ASSERT_EQ(C::ENVIAR_PARA_COTACAO(db(), {id}, kCarimbo).gravadas, 1);
  // Company 9 and requester "bia" differ from the saved ones on purpose: both must be ignored on
  // an edit. Deadline, time and reference are left out and must end up NULL, since an edit
  // replaces those fields rather than keeping the old values.
  EXPECT_EQ(C::SALVAR_REQUISICAO(db(),
                                 {.idRequisicao = id, .idEmpresa = 9, .idItem = 3, .quantidade = 4,
                                  .obs = QStringLiteral("urgente"), .solicitante = QStringLiteral("bia")},
                                 kCarimbo),
            id);
  l = db().primeira("SELECT * FROM COMPRAS_REQUISICAO WHERE ID_REQUISICAO = ?", {id});
  EXPECT_EQ(flags(id), std::make_pair(0, 0));
  EXPECT_EQ(l->texto("SOLICITANTE"), "rui");
  EXPECT_EQ(l->inteiro("ID_EMPRESA"), 7);
  EXPECT_TRUE(l->nulo("PRAZO_REQUISICAO"));
  EXPECT_TRUE(l->nulo("HORA_REQUISICAO"));
  EXPECT_TRUE(l->nulo("Referencia_Cliente"));
  EXPECT_EQ(l->texto("OBS"), "urgente");
}

// The quotation's writer: its value is worked out from the factors given,
// whatever subtotal was typed; a new one is its requisition's, with the item
// given, and an edit keeps the item it was made for.
TEST_P(RegrasCompras, CotacaoGravadaPeloModuloComOValorDaConta) {
  namespace C = MDL_COMPRAS;
  const qint64 r = req({.item = 3, .estado = Estado::Enviada});
  // 40 less 5% is 38, and 38 x 10 = 380. The freight of 12.5 is saved in its own column and stays
  // out of the subtotal.
  C::Cotacao q{.idRequisicao = r, .idEmpresa = 7, .idItem = 3, .idFornecedor = 5, .idMoeda = 1, .quantidade = 10,
               .valorOriginal = 40, .desconto = 5, .frete = 12.5, .prazoEntrega = QDate(2024, 4, 1),
               .gerarPedido = true};
  const qint64 id = C::SALVAR_COTACAO(db(), q, kCarimbo);
  auto l = db().primeira("SELECT * FROM COMPRAS_COTACAO WHERE ID_COTACAO = ?", {id});
  EXPECT_EQ(l->inteiro("ID_REQUISICAO"), r);
  EXPECT_EQ(l->inteiro("ID_ITEM"), 3);
  EXPECT_EQ(l->inteiro("ID_EMPRESA"), 7);
  EXPECT_DOUBLE_EQ(l->numero("Valor_Unitario"), 38);
  EXPECT_DOUBLE_EQ(l->numero("SubTotal"), 380);
  EXPECT_DOUBLE_EQ(l->numero("Valor_Frete"), 12.5);
  EXPECT_EQ(l->inteiro("Gerar_Pedido"), 1);
  EXPECT_TRUE(l->nulo("Contato"));
  EXPECT_TRUE(l->nulo("Data_Cambio"));

  // Setting the key turns the same struct into an edit of the saved row. Item 99 was never
  // registered and must not replace item 3.
  q.idCotacao = id;
  q.idItem = 99;
  q.desconto = 0;
  q.quantidade = 3;
  q.gerarPedido = false;
  q.contato = QStringLiteral("Rui");
  EXPECT_EQ(C::SALVAR_COTACAO(db(), q, kCarimbo), id);
  l = db().primeira("SELECT * FROM COMPRAS_COTACAO WHERE ID_COTACAO = ?", {id});
  EXPECT_EQ(l->inteiro("ID_ITEM"), 3);
  // With no discount the unit value is the original 40, and 40 x 3 = 120: the edit works the value
  // out again instead of keeping 380.
  EXPECT_DOUBLE_EQ(l->numero("Valor_Unitario"), 40);
  EXPECT_DOUBLE_EQ(l->numero("SubTotal"), 120);
  EXPECT_EQ(l->inteiro("Gerar_Pedido"), 0);
  EXPECT_EQ(l->texto("Contato"), "Rui");
  // Still one row, so the second save updated the quotation and did not insert another.
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM COMPRAS_COTACAO").toInt(), 1);
}

// TEST_P bodies run only once their fixture is instantiated; the plain ValorCotacao tests do not
// depend on this line.
ORDANIX_NOS_DOIS_MOTORES(RegrasCompras);

}  // namespace

}  // namespace test_compras
