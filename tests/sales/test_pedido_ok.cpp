// The PedidoOK order list against a server on the loopback: what is asked,
// with which headers, and what the screen does with each kind of answer.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "foundation/mdl_abre_banco.h"
#include "foundation/mdl_globais.h"
#include "platform/telas.h"
#include "sales/form_pedidoimportar.h"
#include "sales/mdl_api_pedido_ok.h"
#include "support/prompt_roteiro.h"
#include "support/servidor_http.h"

namespace test_pedido_ok {

namespace {

using namespace std::chrono_literals;
using teste::PedidoHttp;
using teste::RespostaHttp;
using teste::ServidorHttp;

// A local server answers by path, a configuration file points the module at it, and the screen is
// loaded and compared with what the server and the prompts recorded. The order matters: the server
// must exist before its address can be written, and the file must be written before the screen
// loads. Loading finishes its requests before it returns, so the checks follow at once. The
// constants hold the expected path and the bodies the server sends.
const QByteArray kCaminhoPedidos = "/v1/pedidos/?alterado_apos=2018-01-01T08:00:00&excluido=false";
// Two orders share client 12, which shows whether a repeated client is asked for again, and client
// 7 comes last, so a failure there leaves two finished rows before it.
const QByteArray kPedidos = R"({"pedidos": [
  {"id": 101, "id_cliente": 12, "emissao": "2024-03-01T10:15:00", "situacao": "Aberto"},
  {"id": 102, "id_cliente": 12, "emissao": "2024-03-02T08:00:00", "situacao": "Faturado"},
  {"id": 103, "id_cliente": 7, "emissao": "2024-03-04T09:30:00", "situacao": "Aberto"}]})";
const QByteArray kCliente12 = R"({"cliente": {"razao_social": "Padaria São José Ltda", "cnpj_cpf": "12345678000195"}})";
const QByteArray kCliente7 = R"({"cliente": {"razao_social": "Mercado d'Oeste", "cnpj_cpf": "98765432000110"}})";

class PedidoOk : public ::testing::Test {
 protected:
  void SetUp() override {
    MDL_GLOBAIS::LIMPA_ESTADO();
    MDL_GLOBAIS::CAMINHO_SISTEMA = dir.path();
    // The wait window of the main window, counted as it opens.
    ord::Telas::registrar(QStringLiteral("Form_Aguarde"), {[] { return new QWidget; }});
    // The callback keeps a pointer to this fixture, so it must not outlive the test; TearDown
    // drops it with the registrations.
    ord::Telas::aoAbrir(QStringLiteral("Form_Aguarde"), [this](QWidget*) { ++aguardes; });
  }
  void TearDown() override {
    // The time limit is global and one test shortens it; without this line later tests would run
    // with the short one.
    MDL_API_PEDIDO_OK::TEMPO_LIMITE = ord::rede::TEMPO_LIMITE_PADRAO;
    ord::Telas::esquecerInstancias();
    ord::Telas::esquecerRegistros();
    MDL_GLOBAIS::LIMPA_ESTADO();
  }
  void configurar(const QString& base, const QString& tokens) {
    // WriteOnly truncates the file, so a second call replaces the earlier settings. The file is
    // flushed and closed as f goes out of scope, before the screen reads it.
    QFile f(MDL_ABRE_BANCO::ARQUIVO_CONFIGURACAO());
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The address is written with a trailing slash on purpose: ENDERECO_BASE is later expected to
    // return it without one.
    f.write(("[Servicos_Web]\r\nPedidoOK=" + base + "/\r\n[PedidoOK]\r\n" + tokens).toUtf8());
  }
  void configurar(const QString& base) {
    configurar(base, QStringLiteral("token_parceiro=3f2a1b4c-0d9e-4f8a-b7c6-5d4e3f2a1b0c\r\n"
                                    "token_pedidook=9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d\r\n"));
  }
  // The screen loaded as the menu opens it.
  std::unique_ptr<Form_PedidoImportar> abrir() {
    auto tela = std::make_unique<Form_PedidoImportar>();
    tela->Form_Load();
    // The tree belongs to the screen, so lista is valid only while the returned pointer is kept;
    // callers hold it in a local for that reason.
    lista = tela->findChild<QTreeWidget*>(QStringLiteral("lstV_PedidosImportar"));
    return tela;
  }
  // Reads the text of each column, those not displayed included; row i must exist.
  static QStringList linha(const QTreeWidget* l, int i) {
    QStringList r;
    for (int c = 0; c < l->columnCount(); ++c) r << l->topLevelItem(i)->text(c);
    return r;
  }

  QTemporaryDir dir;
  teste::PromptRoteiro prompts;
  QTreeWidget* lista = nullptr;
  // Counts openings through the callback set in SetUp.
  int aguardes = 0;
};

TEST_F(PedidoOk, ListaOsPedidosComOClienteDeCada) {
  ServidorHttp srv([](const PedidoHttp& p) {
    if (p.caminho == kCaminhoPedidos) return RespostaHttp{200, "application/json; charset=utf-8", kPedidos};
    if (p.caminho == "/v1/clientes/12") return RespostaHttp{200, "application/json; charset=utf-8", kCliente12};
    if (p.caminho == "/v1/clientes/7") return RespostaHttp{200, "application/json; charset=utf-8", kCliente7};
    // An unexpected path gets a 404, so a wrongly built address cannot pass for a good answer.
    return RespostaHttp{404, "application/json", "{}"};
  });
  configurar(srv.base());
  const auto tela = abrir();
  EXPECT_EQ(prompts.textos(), QStringList());
  ASSERT_EQ(lista->topLevelItemCount(), 3);
  // The issue date is listed as the service sent it, not reformatted.
  EXPECT_EQ(linha(lista, 0), (QStringList{"101", "12", "Padaria São José Ltda", "12345678000195",
                                          "2024-03-01T10:15:00", "Aberto"}));
  EXPECT_EQ(linha(lista, 2), (QStringList{"103", "7", "Mercado d'Oeste", "98765432000110", "2024-03-04T09:30:00",
                                          "Aberto"}));
  // Column 3 holds the client's tax number: filled, as the rows above show, but not displayed.
  EXPECT_TRUE(lista->isColumnHidden(3));
  EXPECT_EQ(tela->windowTitle(), "Lista de Pedidos (Importação)");

  // One client request per order, in the orders' order, each with the three headers in order.
  const auto pedidos = srv.pedidos();
  // One list request plus three client requests. ASSERT stops the test here because the loop
  // indexes four entries.
  ASSERT_EQ(pedidos.size(), 4u);
  const QByteArray caminhos[] = {kCaminhoPedidos, "/v1/clientes/12", "/v1/clientes/12", "/v1/clientes/7"};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pedidos[i].metodo, "GET");
    EXPECT_EQ(pedidos[i].caminho, caminhos[i]);
    QList<QByteArray> nomes;
    for (const auto& [nome, valor] : pedidos[i].cabecalhos) {
      // Other headers of the request are skipped, so only the presence and relative order of these
      // three is held.
      if (nome == "token_parceiro" || nome == "token_pedidook" || nome == "content-type") nomes << nome;
    }
    EXPECT_EQ(nomes, (QList<QByteArray>{"token_parceiro", "token_pedidook", "content-type"}));
    EXPECT_EQ(pedidos[i].cabecalho("token_parceiro"), "3f2a1b4c-0d9e-4f8a-b7c6-5d4e3f2a1b0c");
    EXPECT_EQ(pedidos[i].cabecalho("token_pedidook"), "9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d");
    EXPECT_EQ(pedidos[i].cabecalho("content-type"), "application/json");
  }
  // The wait window showed while the service was asked, and is gone.
  EXPECT_GE(aguardes, 1);
  EXPECT_EQ(ord::Telas::instancia(QStringLiteral("Form_Aguarde")), nullptr);
}

// Each failure is told; what was listed before it stays.
TEST_F(PedidoOk, FalhasSaoAvisadasEAsLinhasFicam) {
  // pedidosFeitos includes the list request: 1 when the list itself fails or is empty, 4 when the
  // three clients are reached.
  struct Caso {
    const char* nome;
    RespostaHttp pedidos;
    RespostaHttp cliente7;
    int linhas;
    int pedidosFeitos;
    QString mensagem;  // the start of what is told; empty: nothing
  };
  // Fills the client answer in the cases that stop before a client is asked.
  const RespostaHttp ok7{200, "application/json", kCliente7};
  const Caso casos[] = {
      {"lista vazia", {200, "application/json", R"({"pedidos": []})"}, ok7, 0, 1, ""},
      {"erro do servidor", {500, "text/html", "<html>Erro interno</html>"}, ok7, 0, 1,
       "O PedidoOK (127.0.0.1) respondeu com o código 500."},
      {"resposta que não é JSON", {200, "text/html", "<html>manutenção</html>"}, ok7, 0, 1,
       "A resposta do PedidoOK não é um JSON válido."},
      {"sem a lista de pedidos", {200, "application/json", R"({"erro": "token inválido"})"}, ok7, 0, 1,
       "A resposta do PedidoOK não traz a lista de pedidos (\"pedidos\")."},
      {"cliente sem \"cliente\"", {200, "application/json", kPedidos}, {200, "application/json", R"({"id": 7})"}, 3, 4,
       "A resposta do PedidoOK para o cliente 7 não traz o cliente (\"cliente\")."},
      {"cliente que não responde", {200, "application/json", kPedidos}, {200, "application/json", {}, true}, 3, 4, "?"},
  };
  // The last case gets no answer, so the wait has to be short; TearDown restores the default.
  MDL_API_PEDIDO_OK::TEMPO_LIMITE = 400ms;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The prompt record is shared by the loop's cases; uncleared, one case's message would be
    // counted in the next.
    prompts.limpar();
    ServidorHttp srv([&](const PedidoHttp& p) {
      if (p.caminho == kCaminhoPedidos) return c.pedidos;
      if (p.caminho == "/v1/clientes/12") return RespostaHttp{200, "application/json", kCliente12};
      // Any other path is taken as client 7, the one whose answer varies by case.
      return c.cliente7;
    });
    // Each case has its own server, so the address is written anew.
    configurar(srv.base());
    const auto tela = abrir();
    EXPECT_EQ(lista->topLevelItemCount(), c.linhas);
    EXPECT_EQ(static_cast<int>(srv.pedidos().size()), c.pedidosFeitos);
    // An empty list is a valid answer and raises no message.
    if (c.mensagem.isEmpty()) {
      EXPECT_EQ(prompts.textos(), QStringList());
      continue;
    }
    // One failure gives one message; the ASSERT also guards the index below.
    ASSERT_EQ(prompts.exibidos().size(), 1u);
    // "?" asks for a message without fixing its wording; the other cases compare only the
    // beginning, so details may follow.
    if (c.mensagem != "?") {
      EXPECT_TRUE(prompts.exibidos()[0].texto.startsWith(c.mensagem)) << prompts.textos()[0].toStdString();
    }
    EXPECT_EQ(prompts.exibidos()[0].icone, ord::Icone::Critico);
    EXPECT_EQ(ord::Telas::instancia(QStringLiteral("Form_Aguarde")), nullptr) << "the wait window is gone first";
    if (c.linhas == 3) {
      // The orders before the failing client are whole; the failing one keeps what its order said.
      EXPECT_EQ(lista->topLevelItem(1)->text(2), "Padaria São José Ltda");
      EXPECT_EQ(lista->topLevelItem(2)->text(0), "103");
      EXPECT_EQ(lista->topLevelItem(2)->text(2), "");
    }
  }
}

TEST_F(PedidoOk, SemTokensNadaEPedido) {
  // The server would answer with orders if asked, so zero requests shows that the check for the
  // tokens comes before the network.
  ServidorHttp srv([](const PedidoHttp&) { return RespostaHttp{200, "application/json", kPedidos}; });
  configurar(srv.base(), QStringLiteral("token_parceiro=3f2a1b4c-0d9e-4f8a-b7c6-5d4e3f2a1b0c\r\n"));
  const auto tela = abrir();
  EXPECT_EQ(srv.pedidos().size(), 0u);
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  // The message must name the key that is absent from the file.
  EXPECT_TRUE(prompts.exibidos()[0].texto.contains("token_pedidook"));
  // The address can be read without both tokens, and the slash written by configurar is gone.
  EXPECT_EQ(MDL_API_PEDIDO_OK::ENDERECO_BASE(), srv.base());

  // With no address configured, the public service's.
  QFile::remove(MDL_ABRE_BANCO::ARQUIVO_CONFIGURACAO());
  // The same call gave the local address a moment ago, so the setting is read again from the file
  // and not kept from the first reading.
  EXPECT_EQ(MDL_API_PEDIDO_OK::ENDERECO_BASE(), "https://api.pedidook.com.br");
}

}  // namespace

}  // namespace test_pedido_ok
