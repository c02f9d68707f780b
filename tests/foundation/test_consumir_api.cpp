/*
 * Runs the CNPJ, CEP and currency lookups against a local HTTP server that gives fixed answers. A
 * test starts the server, writes its address into the configuration file through apontaPara, and
 * only then calls a lookup, which finds the server by that file. The checks look at both ends: the
 * text handed back to the caller and the requests the server recorded. Failures are expected as
 * ErroRede, while an unknown currency gives an empty text.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "foundation/mdl_abre_banco.h"
#include "foundation/mdl_consumir_api.h"
#include "foundation/mdl_globais.h"
#include "foundation/mdl_json.h"
#include "support/impressao.h"
#include "support/servidor_http.h"

namespace test_consumir_api {

namespace {

using MDL_CONSUMIR_API::Servico;
using teste::PedidoHttp;
using teste::RespostaHttp;
using teste::ServidorHttp;

// Answers as the public services document them.
const QByteArray CNPJ_OK = R"({"status": "OK", "nome": "PADARIA SÃO JOSÉ LTDA", "fantasia": "PÃO BOM",
  "abertura": "01/02/2003", "telefone": "(11) 3333-4444", "email": "", "cep": "01.001-000",
  "numero": "12", "complemento": "SALA 2"})";
// Served with HTTP 200 like a good answer, so only the status field inside tells the two apart.
const QByteArray CNPJ_ERRO = R"({"status": "ERROR", "message": "CNPJ inválido"})";
const QByteArray CEP_OK = R"({
  "cep": "01001-000", "logradouro": "Praça da Sé", "complemento": "lado ímpar", "bairro": "Sé",
  "localidade": "São Paulo", "uf": "SP", "ibge": "3550308", "gia": "1004", "ddd": "11", "siafi": "7107"
})";
const QByteArray CEP_ERRO = "{\n  \"erro\": true\n}";
// Served with status 400 as text/html: the lookup must still return this body, where a 429 must
// throw.
const QByteArray CEP_FORMATO = "<!DOCTYPE HTML><html><h3>Verifique a URL</h3><h4>Erro 400</h4></html>";
// The rates are JSON strings, not numbers, and sit one level down, under the currency code.
const QByteArray USD = R"({"USD":{"code":"USD","codein":"BRL","name":"Dólar Americano/Real Brasileiro",
  "high":"5.0583","low":"4.9820","varBid":"-0.0412","pctChange":"-0.82","bid":"4.9906","ask":"4.9921",
  "timestamp":"1685649596","create_date":"2023-06-01 17:00:00"}})";
const QByteArray EUR = R"({"EUR":{"code":"EUR","codein":"BRL","name":"Euro/Real Brasileiro",
  "bid":"5.3411","ask":"5.3461","create_date":"2023-06-01 17:00:02"}})";

class ConsumirApi : public ::testing::Test {
 protected:
  // The folder is set after the reset, so the reset cannot undo it; each test has a temporary
  // folder of its own and starts with no configuration file.
  void SetUp() override {
    MDL_GLOBAIS::LIMPA_ESTADO();
    MDL_GLOBAIS::CAMINHO_SISTEMA = dir.path();
  }
  void TearDown() override { MDL_GLOBAIS::LIMPA_ESTADO(); }
  void apontaPara(const QString& base) {
    QFile f(MDL_ABRE_BANCO::ARQUIVO_CONFIGURACAO());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The CEP address carries blanks around it and a slash at its end on purpose: both must be
    // dropped, or the request would not arrive as /ws/01001000/json/. The file is closed when f
    // goes out of scope, before a lookup reads it.
    f.write(("[Servidor_SQL_Server]\r\nProvedor=SQLite\r\n[Servicos_Web]\r\nCNPJ=" + base + "\r\nCEP= " + base +
             "/ \r\nCotacao_Moeda=" + base + "\r\n")
                .toUtf8());
  }
  QTemporaryDir dir;
};

// apontaPara is not called here, so the defaults answer. They have no slash at the end, and no
// request is sent.
TEST_F(ConsumirApi, SemConfiguracaoUsaOsServicosPublicos) {
  EXPECT_EQ(MDL_CONSUMIR_API::ENDERECO_BASE(Servico::CNPJ), "https://receitaws.com.br");
  EXPECT_EQ(MDL_CONSUMIR_API::ENDERECO_BASE(Servico::CEP), "https://viacep.com.br");
  EXPECT_EQ(MDL_CONSUMIR_API::ENDERECO_BASE(Servico::COTACAO_MOEDA), "https://economia.awesomeapi.com.br");
}

// Each lookup asks its own path and hands the body back unchanged, error
// objects and error pages included.
TEST_F(ConsumirApi, CadaConsultaPedeSeuCaminhoEDevolveOCorpo) {
  struct Caso {
    const char* nome;
    // Kept as a function so the request goes out only once the server runs and the file points at
    // it.
    std::function<QString()> consulta;
    QByteArray caminho;
    int status;
    QByteArray corpo;
  };
  // Arguments are sent as typed, without a check of their form: the short CEP 0100 still reaches
  // the server. The slash inside a CNPJ becomes %2F, which keeps the number a single path segment.
  const Caso casos[] = {
      {"CNPJ", [] { return MDL_CONSUMIR_API::CONSULTA_CNPJ_API("12345678000195"); }, "/v1/cnpj/12345678000195",
       200, CNPJ_OK},
      {"CNPJ inválido", [] { return MDL_CONSUMIR_API::CONSULTA_CNPJ_API("12.345.678/0001-00"); },
       "/v1/cnpj/12.345.678%2F0001-00", 200, CNPJ_ERRO},
      {"CEP", [] { return MDL_CONSUMIR_API::CONSULTA_CEP_API("01001000"); }, "/ws/01001000/json/", 200, CEP_OK},
      {"CEP inexistente", [] { return MDL_CONSUMIR_API::CONSULTA_CEP_API("99999999"); }, "/ws/99999999/json/",
       200, CEP_ERRO},
      {"CEP mal formado", [] { return MDL_CONSUMIR_API::CONSULTA_CEP_API("0100"); }, "/ws/0100/json/", 400,
       CEP_FORMATO},
      {"Dolar", [] { return MDL_CONSUMIR_API::CONSULTA_COTACAO_MOEDA("Dolar"); }, "/all/USD-BRL", 200, USD},
      {"Euro", [] { return MDL_CONSUMIR_API::CONSULTA_COTACAO_MOEDA("Euro"); }, "/all/EUR-BRL", 200, EUR},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // A new server for each case, so the recorded requests belong to that case alone.
    ServidorHttp srv([&](const PedidoHttp&) {
      return RespostaHttp{c.status, c.status == 400 ? "text/html" : "application/json; charset=utf-8", c.corpo};
    });
    apontaPara(srv.base());
    EXPECT_EQ(c.consulta(), QString::fromUtf8(c.corpo));
    // Exactly one request, so a repeated call fails the test; the assertion also guards the index
    // below.
    ASSERT_EQ(srv.pedidos().size(), 1u);
    EXPECT_EQ(srv.pedidos()[0].caminho, c.caminho);
  }
}

TEST_F(ConsumirApi, RespostasSeLeemComOLeitorJson) {
  // Answers by path prefix, so one server covers all three services; whatever is neither /ws/ nor
  // /v1/ gets the dollar quote.
  ServidorHttp srv([](const PedidoHttp& p) {
    if (p.caminho.startsWith("/ws/")) return RespostaHttp{200, "application/json; charset=utf-8", CEP_OK};
    if (p.caminho.startsWith("/v1/")) return RespostaHttp{200, "application/json; charset=utf-8", CNPJ_ERRO};
    return RespostaHttp{200, "application/json", USD};
  });
  apontaPara(srv.base());
  const auto cep = MDL_JSON::JSON_PARSE(MDL_CONSUMIR_API::CONSULTA_CEP_API("01001000"));
  EXPECT_EQ(cep[u"logradouro"].toString(), QStringLiteral("Praça da Sé"));
  EXPECT_EQ(cep[u"localidade"].toString(), QStringLiteral("São Paulo"));
  const auto cnpj = MDL_JSON::JSON_PARSE(MDL_CONSUMIR_API::CONSULTA_CNPJ_API("1"));
  EXPECT_EQ(cnpj[u"status"].toString(), "ERROR");
  EXPECT_EQ(cnpj[u"message"].toString(), QStringLiteral("CNPJ inválido"));
  const auto usd = MDL_JSON::JSON_PARSE(MDL_CONSUMIR_API::CONSULTA_COTACAO_MOEDA("Dolar"));
  // Compared as text, so the rate keeps its four decimals with no rounding.
  EXPECT_EQ(usd[u"USD"][u"ask"].toString(), "4.9921");
  EXPECT_EQ(usd[u"USD"][u"create_date"].toString(), "2023-06-01 17:00:00");
}

// Names must match in case as well: dolar and EURO are refused just like Libra. The server would
// answer with a dollar quote, so a request sent by mistake shows both in the result and in the
// recorded list.
TEST_F(ConsumirApi, MoedaDesconhecidaNaoPedeNada) {
  ServidorHttp srv([](const PedidoHttp&) { return RespostaHttp{200, "application/json", USD}; });
  apontaPara(srv.base());
  for (const char* moeda : {"dolar", "EURO", "Libra", ""}) {
    EXPECT_EQ(MDL_CONSUMIR_API::CONSULTA_COTACAO_MOEDA(moeda), "") << moeda;
  }
  EXPECT_TRUE(srv.pedidos().empty());
}

// A failure reaches the caller as an error with a text to show, for all three.
TEST_F(ConsumirApi, FalhaChegaAoChamadorComTexto) {
  // The reply has an empty body, so the message shown must be made by the program from the code
  // 429.
  ServidorHttp limite([](const PedidoHttp&) { return RespostaHttp{429, "", ""}; });
  struct Caso {
    const char* nome;
    QString base;
    QString trecho;
  };
  // The first fragment stops at the colon because the closed port is picked at run time.
  const Caso casos[] = {
      {"sem servidor", QStringLiteral("http://127.0.0.1:%1").arg(ServidorHttp::portaFechada()),
       QStringLiteral("Não foi possível conectar ao servidor 127.0.0.1:")},
      {"excesso de consultas", limite.base(), QStringLiteral("excesso de pedidos (código 429)")},
  };
  const std::function<QString()> consultas[] = {
      [] { return MDL_CONSUMIR_API::CONSULTA_CNPJ_API("12345678000195"); },
      [] { return MDL_CONSUMIR_API::CONSULTA_CEP_API("01001000"); },
      [] { return MDL_CONSUMIR_API::CONSULTA_COTACAO_MOEDA("Euro"); },
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    apontaPara(c.base);
    for (const auto& consulta : consultas) {
      try {
        consulta();
        // ADD_FAILURE lets the remaining lookups run, where FAIL would leave the test.
        ADD_FAILURE() << "esperava ErroRede";
      } catch (const ord::rede::ErroRede& e) {
        EXPECT_TRUE(e.texto().contains(c.trecho)) << e.texto().toStdString();
        // The number must be set even when no HTTP status exists, as with the refused connection.
        EXPECT_NE(e.numero(), 0);
      }
    }
  }
}

}  // namespace

}  // namespace test_consumir_api
