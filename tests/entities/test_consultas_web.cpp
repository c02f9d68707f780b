// The CNPJ and postal-code lookups against a server on 127.0.0.1: the
// answers read, the failures told once with nothing filled, and the address
// a CEP answer gives, city with an apostrophe included.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>

#include "entities/form_entidade.h"
#include "entities/mdl_entidade.h"
#include "foundation/mdl_abre_banco.h"
#include "lookups/pesquisa.h"
#include "support/servidor_http.h"
#include "support/tela_teste.h"

namespace test_consultas_web {

namespace {

namespace E = MDL_ENTIDADE;
using teste::RespostaHttp;

// Only the body is set, so the status and type stay at the defaults declared in RespostaHttp. The
// HTML error answers below name all three.
RespostaHttp json(const char* corpo) { return {.corpo = corpo}; }

// Swaps the global system path for a temporary folder during each test and writes the services'
// addresses into the configuration file, so a test has to call apontarPara before anything does a
// lookup.
class ConsultasWeb : public teste::TelaComBanco {
 protected:
  void SetUp() override {
    TelaComBanco::SetUp();
    // A skip raised in the base SetUp ends only that function, so this one has to check for it and
    // stop as well.
    if (IsSkipped()) return;
    caminhoAntes_ = MDL_GLOBAIS::CAMINHO_SISTEMA;
    MDL_GLOBAIS::CAMINHO_SISTEMA = dir_.path();
  }
  void TearDown() override {
    // The form goes first, while the dialogs and what the base fixture set up still exist. Left to
    // the member's destructor, it would outlive TearDown.
    tela.reset();
    ord::Pesquisa::descartarDialogos();
    MDL_GLOBAIS::CAMINHO_SISTEMA = caminhoAntes_;
    TelaComBanco::TearDown();
  }
  // Both services answer from this address.
  void apontarPara(const QString& base) {
    // WriteOnly truncates, so a later call replaces the earlier address. The file is flushed and
    // closed when f goes out of scope, before the caller starts a lookup.
    QFile f(MDL_ABRE_BANCO::ARQUIVO_CONFIGURACAO());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("[Servicos_Web]\r\nCNPJ=" + base + "\r\nCEP=" + base + "\r\n").toUtf8());
  }
  // The screen in sight with the participant's row double-clicked.
  void abrirParticipante(qint64 id) {
    tela = std::make_unique<Form_ENTIDADE>();
    tela->Form_Load();
    tela->show();
    // Qt gives keyboard focus only to widgets of the active window, and the checks made on leaving
    // a box depend on focus events.
    QApplication::setActiveWindow(tela.get());
    auto* lista = achar<QTreeView>(tela.get(), "lstv_Entidades");
    clicarLinha(lista, id);
    duploClique(lista);
  }
  // The text typed into the box, which the user then leaves with Tab.
  void digitarESair(const char* nome, const QString& texto) {
    QLineEdit* caixa = achar(tela.get(), nome);
    caixa->setText(texto);
    sairComTab(caixa);
  }
  std::unique_ptr<Form_ENTIDADE> tela;

 private:
  QTemporaryDir dir_;
  QString caminhoAntes_;
};

TEST_P(ConsultasWeb, RespostasDoCnpjLidasOuRecusadasComUmaMensagem) {
  struct Caso {
    const char* nome;
    RespostaHttp resposta;
    QString erro;  // empty: answered
  };
  const std::vector<Caso> casos = {
      {"ok",
       json(R"({"status":"OK","nome":"PADARIA D'OESTE LTDA","fantasia":null,"abertura":"01/02/2003",
                "telefone":"(19) 3333-4444","email":"a@b.com","cep":"13.450-000","numero":12,"complemento":"SALA 2"})"),
       {}},
      {"recusa", json(R"({"status":"ERROR","message":"CNPJ inválido"})"), QStringLiteral("CNPJ inválido")},
      {"html", {.status = 429, .tipo = "text/html", .corpo = "<html>Too many requests</html>"}, E::MSG_CNPJ_SEM_RESPOSTA},
  };
  for (const Caso& c : casos) {
    // A new server for each case starts with no requests, so the count of one below belongs to
    // this lookup alone. The handler holds c by reference, which is valid because casos outlives
    // the server.
    teste::ServidorHttp servidor([&c](const teste::PedidoHttp&) { return c.resposta; });
    apontarPara(servidor.base());
    const E::RespostaCnpj r = E::CONSULTA_CNPJ("11222333000181");
    EXPECT_EQ(r.erro, c.erro) << c.nome;
    ASSERT_EQ(servidor.pedidos().size(), 1u);
    EXPECT_EQ(servidor.pedidos()[0].caminho, "/v1/cnpj/11222333000181");
    // A refused answer must leave the fields blank. The checks after this block hold only for the
    // "ok" case.
    if (!c.erro.isEmpty()) {
      EXPECT_TRUE(r.nome.isEmpty() && r.cep.isEmpty()) << c.nome;
      continue;
    }
    EXPECT_EQ(r.nome, "PADARIA D'OESTE LTDA");
    EXPECT_EQ(r.fantasia, "");  // null reads as empty
    // "(19) 3333-4444" loses its brackets and hyphen but keeps the space after the area code.
    EXPECT_EQ(r.telefone, "19 33334444");
    EXPECT_EQ(r.cep, "13450000");  // digits, so the next new address is offered it
    // The answer carries 12 as a JSON number, not a string, and it must still come out as text.
    EXPECT_EQ(r.numero, "12");
  }
  // Nobody listening: the failure's reason, nothing else.
  apontarPara(QStringLiteral("http://127.0.0.1:%1").arg(teste::ServidorHttp::portaFechada()));
  const E::RespostaCnpj r = E::CONSULTA_CNPJ("11222333000181");
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(r.nome.isEmpty());
}

TEST_P(ConsultasWeb, CnpjPreencheOParticipanteEOEnderecoSeguinte) {
  // One server plays both services: paths under /v1/cnpj/ get the company, and any other path gets
  // the address.
  teste::ServidorHttp servidor([](const teste::PedidoHttp& p) {
    if (p.caminho.startsWith("/v1/cnpj/")) {
      return json(R"({"status":"OK","nome":"OLARIA LTDA","fantasia":"OLARIA","abertura":"01/02/2003",
                      "telefone":"","email":"o@l.com","cep":"13.450-000","numero":"7","complemento":"FUNDOS"})");
    }
    return json(R"({"cep":"13450-000","logradouro":"Rua do Barro","bairro":"Centro","uf":"SP",
                    "localidade":"Santa Bárbara d'Oeste"})");
  });
  apontarPara(servidor.base());
  const qint64 id = db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "X"}, {"Tipo_Cliente", 1}});
  abrirParticipante(id);
  // The number is asked without its mask.
  prompts.limpar();
  prompts.responder(ord::Resposta::Sim);
  digitarESair("txt_CNPJ", "11.222.333/0001-81");
  EXPECT_EQ(servidor.pedidos().back().caminho, "/v1/cnpj/11222333000181");
  EXPECT_EQ(achar(tela.get(), "txt_RazaoSocial")->text(), "OLARIA LTDA");
  EXPECT_EQ(achar(tela.get(), "txt_Fantasia")->text(), "OLARIA");
  EXPECT_EQ(achar(tela.get(), "txt_DtAbertura")->text(), "01/02/2003");
  // The company's CEP, sent as "13.450-000", is kept here as digits until the next new address is
  // opened.
  EXPECT_EQ(tela->enderecos().CEP_BUSCA_CNPJ, "13450000");

  // The next new address is offered the company's; the CEP answer's city has an apostrophe.
  prompts.limpar();
  prompts.responder(ord::Resposta::Sim);
  pressionar(tela, "cmd_add_endereco");
  EXPECT_EQ(prompts.textos(), QStringList{QStringLiteral("Deseja carregar endereço do cpnj cadastrado?")});
  // The kept CEP goes out without a hyphen, unlike one typed into the box, which is sent as typed.
  EXPECT_EQ(servidor.pedidos().back().caminho, "/ws/13450000/json/");
  EXPECT_EQ(achar(tela.get(), "txt_Logradouro")->text(), "Rua do Barro");
  EXPECT_EQ(achar(tela.get(), "txt_CEP")->text(), "13450000");
  // Number and complement can only come from the CNPJ answer, since the CEP answer has neither.
  EXPECT_EQ(achar(tela.get(), "txt_Numero")->text(), "7");
  EXPECT_EQ(achar(tela.get(), "txt_Complemento")->text(), "FUNDOS");
  EXPECT_EQ(achar(tela.get(), "txt_CodigoPais")->text(), "1058");
  EXPECT_EQ(achar(tela.get(), "txt_CodigoUF")->text(), "35");
  EXPECT_EQ(achar(tela.get(), "txt_CodigoMunicipio")->text(), "3545803");
  // An id of 0 means no city, so this shows that the name with the apostrophe was matched to a
  // registered city.
  EXPECT_GT(tela->enderecos().ID_CIDADE.id(), 0);
}

// CONFIRMAR with the focus still in the CNPJ box: the lookup accepted there
// fills the boxes before the row is written, and only once.
TEST_P(ConsultasWeb, ConsultaAceitaAoConfirmarEntraNaGravacao) {
  teste::ServidorHttp servidor([](const teste::PedidoHttp&) {
    return json(R"({"status":"OK","nome":"OLARIA LTDA","fantasia":"OLARIA","cep":"13450000"})");
  });
  apontarPara(servidor.base());
  tela = std::make_unique<Form_ENTIDADE>();
  tela->Form_Load();
  tela->show();
  QApplication::setActiveWindow(tela.get());
  pressionar(tela, "cmd_NovoRegistro");
  // A placeholder that the lookup must replace. If the row were written before the answer arrived,
  // this name would be the one stored.
  achar(tela.get(), "txt_RazaoSocial")->setText("Provisório");
  achar<QCheckBox>(tela.get(), "chk_Cliente")->setChecked(true);
  QLineEdit* cnpj = achar(tela.get(), "txt_CNPJ");
  cnpj->setFocus();
  QApplication::processEvents();
  // Without real focus in the box the save would have no pending check to run, and the test would
  // prove nothing.
  ASSERT_TRUE(cnpj->hasFocus());
  cnpj->setText("11222333000181");
  prompts.limpar();
  prompts.responder(ord::Resposta::Sim);
  pressionar(tela, "cmd_SalvarEntidade");
  // One request and one question show that neither the save nor the reload after it repeats the
  // lookup.
  EXPECT_EQ(servidor.pedidos().size(), 1u);
  EXPECT_EQ(prompts.textos().count(QStringLiteral("Deseja pesquisar as informações desse CNPJ na Internet ?")), 1);
  const auto l = db().primeira("SELECT RazaoSocial, Fantasia FROM ENTIDADE WHERE CNPJ = '11222333000181'");
  ASSERT_TRUE(l);
  EXPECT_EQ(l->texto("RazaoSocial"), "OLARIA LTDA");
  EXPECT_EQ(l->texto("Fantasia"), "OLARIA");
}

TEST_P(ConsultasWeb, CepQueFalhaNadaMuda) {
  struct Caso {
    const char* nome;
    RespostaHttp resposta;
    QString mensagem;
  };
  const std::vector<Caso> casos = {
      {"inexistente", json(R"({"erro": true})"), E::MSG_CEP_NAO_ENCONTRADO},
      {"html", {.status = 400, .tipo = "text/html", .corpo = "<html>Erro 400</html>"}, E::MSG_CEP_INVALIDO},
  };
  const qint64 id = db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "X"}, {"Tipo_Cliente", 1}});
  abrirParticipante(id);
  pressionar(tela, "cmd_add_endereco");
  // A marker value: a failed lookup that cleared or refilled the address would change it. The same
  // open address serves both cases.
  achar(tela.get(), "txt_Numero")->setText("99");
  for (const Caso& c : casos) {
    teste::ServidorHttp servidor([&c](const teste::PedidoHttp&) { return c.resposta; });
    apontarPara(servidor.base());
    prompts.limpar();
    // One Yes is queued for the search question, which is exibidos()[0]. The failure message
    // follows as exibidos()[1], hence exactly two prompts. The question returns on the second pass
    // although the text is the same.
    prompts.responder(ord::Resposta::Sim);
    digitarESair("txt_CEP", "13450-000");
    // Sent as typed; one message; the number stays.
    EXPECT_EQ(servidor.pedidos().back().caminho, "/ws/13450-000/json/");
    ASSERT_EQ(prompts.exibidos().size(), 2u) << c.nome;
    EXPECT_EQ(prompts.exibidos()[1].texto, c.mensagem);
    EXPECT_EQ(prompts.exibidos()[1].titulo, "ERRO.");
    EXPECT_EQ(achar(tela.get(), "txt_Numero")->text(), "99");
  }
  // No would not ask the service at all.
  prompts.limpar();
  // The loop's servers are gone by now, so the evidence is in the prompts: the question alone,
  // with no failure message after it.
  digitarESair("txt_CEP", "13450-000");
  EXPECT_EQ(prompts.textos(), QStringList{QStringLiteral("Deseja pesquisar esse CEP na Internet ?")});
}

// TEST_P only defines the tests. They run once this line supplies the parameters.
ORDANIX_NOS_DOIS_MOTORES(ConsultasWeb);

}  // namespace

}  // namespace test_consultas_web
