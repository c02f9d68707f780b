/*
 * Runs the HTTP client's get and baixar against small local servers started by the tests
 * themselves. A test gives ServidorHttp a handler that answers a PedidoHttp with a RespostaHttp,
 * calls the client, then checks the result and, in some tests, the requests the server recorded.
 * Tests for baixar share a fixture with an old file already at the destination, so they can tell a
 * replaced file from an untouched one. Handlers capture their data by reference, so that data has
 * to outlive the server.
 */
#include <gtest/gtest.h>

#include <curl/curl.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/rede.h"
#include "support/impressao.h"
#include "support/servidor_http.h"

namespace test_rede {

namespace {

using namespace std::chrono_literals;
using teste::PedidoHttp;
using teste::RespostaHttp;
using teste::ServidorHttp;

// The body comes back whatever the status, as text in the answer's charset.
TEST(Rede, GetDevolveOCorpoEmQualquerStatusNoCharsetDaResposta) {
  struct Caso {
    int status;
    QByteArray tipo;
    QByteArray corpo;
    QString esperado;
  };
  // Without a charset the bytes are expected to be read as UTF-8, so C3 A9 becomes é, while under
  // ISO-8859-1 the single byte E9 does. The windows-1252 row also covers a capitalised parameter
  // name and a quoted value; byte 80 is € there but a control character in ISO-8859-1. Literals
  // such as "\xA7""a" are split because the hex escape would otherwise take the following a as
  // another digit.
  const Caso casos[] = {
      {200, "application/json; charset=utf-8", "{\"bairro\": \"S\xC3\xA9\"}", QStringLiteral("{\"bairro\": \"Sé\"}")},
      {200, "application/json", "{\"uf\": \"S\xC3\xA3o\"}", QStringLiteral("{\"uf\": \"São\"}")},
      {200, "", "Pra\xC3\xA7""a", QStringLiteral("Praça")},
      {200, "text/html; charset=ISO-8859-1", "<p>Pra\xE7""a da S\xE9</p>", QStringLiteral("<p>Praça da Sé</p>")},
      {200, "text/plain; Charset=\"windows-1252\"", "\x80 5,00", QStringLiteral("€ 5,00")},
      {404, "application/json", "{\"status\":404,\"code\":\"CoinNotExists\"}",
       QStringLiteral("{\"status\":404,\"code\":\"CoinNotExists\"}")},
      {500, "text/html", "<html><body>Erro interno</body></html>",
       QStringLiteral("<html><body>Erro interno</body></html>")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo.toStdString() + " " + std::to_string(c.status));
    ServidorHttp srv([&](const PedidoHttp&) { return RespostaHttp{c.status, c.tipo, c.corpo}; });
    const auto r = ord::rede::get(srv.base() + "/x");
    // For get, ok() means that an answer arrived, so it holds for the 404 and 500 rows too;
    // callers have to look at status.
    ASSERT_TRUE(r.ok()) << r.erro.toStdString();
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.corpo, c.esperado);
    // The raw bytes stay as sent, before the charset conversion that gives corpo.
    EXPECT_EQ(r.bruto, c.corpo);
    EXPECT_TRUE(r.erro.isEmpty());
  }
}

TEST(Rede, GetEnviaOsCabecalhosPedidos) {
  ServidorHttp srv([](const PedidoHttp&) { return RespostaHttp{200, "application/json", "[]"}; });
  ord::rede::OpcoesGet op;
  op.cabecalhos = {{"token_parceiro", "abc"}, {"Content-Type", "application/json"}};
  const auto r = ord::rede::get(srv.base() + "/v1/pedidos/?alterado_apos=2024-01-01&excluido=false", op);
  ASSERT_TRUE(r.ok());
  const auto pedidos = srv.pedidos();
  // Stops the test here if nothing was recorded, as indexing an empty list below would be
  // undefined.
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].metodo, "GET");
  EXPECT_EQ(pedidos[0].caminho, "/v1/pedidos/?alterado_apos=2024-01-01&excluido=false");
  EXPECT_EQ(pedidos[0].cabecalho("token_parceiro"), "abc");
  EXPECT_EQ(pedidos[0].cabecalho("content-type"), "application/json");
}

// Every failure ends within its time-out with a Portuguese text and no body.
TEST(Rede, FalhasVoltamComTextoEmPortugues) {
  ServidorHttp mudo([](const PedidoHttp&) {
    RespostaHttp r;
    r.semResposta = true;
    return r;
  });
  // Speaks plain HTTP only, so the https case reaches an open port and fails in the TLS handshake
  // rather than in connecting.
  ServidorHttp simples([](const PedidoHttp&) { return RespostaHttp{200, "text/plain", "oi"}; });
  struct Caso {
    const char* nome;
    QString url;
    int codigo;
    QString trecho;
  };
  const Caso casos[] = {
      {"sem resposta", mudo.base() + "/ws/01001000/json/", CURLE_OPERATION_TIMEDOUT,
       QStringLiteral("não respondeu em 0,3 segundos")},
      {"porta fechada", QStringLiteral("http://127.0.0.1:%1/").arg(ServidorHttp::portaFechada()),
       CURLE_COULDNT_CONNECT, QStringLiteral("Não foi possível conectar ao servidor 127.0.0.1:")},
      {"TLS", QStringLiteral("https://127.0.0.1:%1/all/USD-BRL").arg(simples.porta()), CURLE_SSL_CONNECT_ERROR,
       QStringLiteral("Falha na conexão segura (TLS)")},
      {"endereço sem protocolo aceito", QStringLiteral("file:///etc/passwd"), CURLE_UNSUPPORTED_PROTOCOL,
       QStringLiteral("Endereço inválido")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Only the silent server waits out a short limit; the other failures must
    // come from their own cause even on a busy machine.
    ord::rede::OpcoesGet op;
    // The 300 ms are what the expected text "0,3 segundos" states, so the two change together.
    op.tempoLimite = c.codigo == CURLE_OPERATION_TIMEDOUT ? 300ms : 5000ms;
    const auto r = ord::rede::get(c.url, op);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.codigoErro, c.codigo);
    EXPECT_TRUE(r.erro.contains(c.trecho)) << r.erro.toStdString();
    EXPECT_TRUE(r.corpo.isEmpty());
  }
}

class Download : public ::testing::Test {
 protected:
  // A failed assertion here makes GoogleTest skip the test body. The file is closed, and its
  // content flushed, when f goes out of scope.
  void SetUp() override {
    destino = QDir(dir.path()).filePath("relatorio.rpt");
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("versao antiga");
  }
  // The marker keeps a missing file distinct from an empty one.
  QByteArray conteudo() const {
    QFile f(destino);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
  }
  // Hidden files are listed too, so a leftover temporary file with a dotted name would also show
  // up.
  QStringList arquivos() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

  QTemporaryDir dir;
  QString destino;
};

TEST_F(Download, ArquivoCompletoSubstituiODestinoComLogin) {
  QByteArray novo(200000, '\0');
  // As 7 is odd, the low byte runs through all 256 values before repeating, zeros included, so a
  // text conversion or a stop at a zero byte would change the content.
  for (int i = 0; i < novo.size(); ++i) novo[i] = static_cast<char>(i * 7);
  ServidorHttp srv([&](const PedidoHttp&) { return RespostaHttp{200, "application/octet-stream", novo}; });
  ord::rede::OpcoesDownload op;
  op.usuario = QStringLiteral("ordanix");
  op.senha = QStringLiteral("s3nh@");
  const auto r = ord::rede::baixar(srv.base() + "/atualizacao/relatorio.rpt", destino, op);
  ASSERT_TRUE(r.ok()) << r.erro.toStdString();
  EXPECT_EQ(conteudo(), novo);
  EXPECT_EQ(arquivos(), QStringList{"relatorio.rpt"});
  EXPECT_EQ(srv.pedidos().at(0).cabecalho("authorization"), "Basic " + QByteArray("ordanix:s3nh@").toBase64());
}

// A download that does not finish leaves the old file and nothing else.
TEST_F(Download, FalhaDeixaODestinoComoEstava) {
  struct Caso {
    const char* nome;
    RespostaHttp resposta;
    QString trecho;
  };
  // The body has 50000 bytes but is cut at 1000, so the transfer breaks after it has begun.
  RespostaHttp cortada{200, "application/octet-stream", QByteArray(50000, 'n')};
  cortada.cortarEm = 1000;
  const Caso casos[] = {
      {"resposta cortada", cortada, QStringLiteral("caiu antes do fim")},
      {"arquivo inexistente", RespostaHttp{404, "text/html", "<h1>Not Found</h1>"},
       QStringLiteral("respondeu com o código 404")},
  };
  // Both cases use the same destination without rewriting it, so the second also relies on the
  // first having left the old content.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    ServidorHttp srv([&](const PedidoHttp&) { return c.resposta; });
    const auto r = ord::rede::baixar(srv.base() + "/relatorio.rpt", destino);
    // Unlike get, baixar counts a 404 as a failure, which keeps the error page from replacing the
    // file.
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.erro.contains(c.trecho)) << r.erro.toStdString();
    EXPECT_EQ(conteudo(), "versao antiga");
    EXPECT_EQ(arquivos(), QStringList{"relatorio.rpt"});
  }
}

TEST_F(Download, PastaInexistenteNaoPedeNada) {
  ServidorHttp srv([](const PedidoHttp&) { return RespostaHttp{200, "text/plain", "x"}; });
  const QString outro = QDir(dir.path()).filePath("nao_existe/relatorio.rpt");
  const auto r = ord::rede::baixar(srv.base() + "/relatorio.rpt", outro);
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(r.erro.startsWith(QStringLiteral("Não foi possível criar o arquivo"))) << r.erro.toStdString();
  // No recorded request means the file could not be created before the server was ever contacted.
  EXPECT_TRUE(srv.pedidos().empty());
}

}  // namespace

}  // namespace test_rede
