// The document script: the company-group screen (groups, and their members
// under the chosen group) and a small order screen built here by the recipe
// of a document screen, with item numbers and a totals hook.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <functional>
#include <vector>

#include "foundation/mdl_funcoes.h"
#include "foundation/mdl_globais.h"
#include "invoicing/form_faturamento.h"
#include "lookups/pesquisa.h"
#include "platform/gravacao.h"
#include "platform/resposta_tela.h"
#include "production/form_of.h"
#include "production/form_of_ordens.h"
#include "registers/form_grupo_empresas.h"
#include "sales/form_pedidovendas.h"
#include "sales/mdl_vales.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/campos.h"
#include "screen_kit/ganchos_do_modulo.h"
#include "screen_kit/quadro_documento.h"
#include "screen_kit/vinculo_linha.h"
#include "support/fabrica.h"
#include "support/ganchos_sobre.h"
#include "support/mundo.h"
#include "support/roteiro_documento.h"

namespace test_documentos_cadastro {

namespace {

using C = ord::ControleCadastro;

// An order (its freight kind) and its items (quantity and unit value), the
// items numbered within the order and the order's total kept by the items'
// saves and deletes. The items are written as a document module writes its
// lines: from a typed row read from the boxes.
class PedidoTeste : public QWidget {
 public:
  PedidoTeste() {
    auto* lstv_Pedidos = lista("lstv_Pedidos");
    auto* Frame_Pedido = quadro("Frame_Pedido");
    auto* txt_TipoFrete = caixa(Frame_Pedido, "txt_TipoFrete");
    auto* lstv_Itens = lista("lstv_Itens");
    auto* Frame_Item = quadro("Frame_Item");
    auto* txt_Quantidade = caixa(Frame_Item, "txt_Quantidade");
    auto* txt_ValorUnitario = caixa(Frame_Item, "txt_ValorUnitario");
    ganchosItens_.quantidade = txt_Quantidade;
    ganchosItens_.valorUnitario = txt_ValorUnitario;
    const ord::MensagemTela invalido{QStringLiteral("Digite um número."), QStringLiteral("ERRO")};

    pedidos = new C(
        {
            .tabela = {.nome = QStringLiteral("PEDIDO_VENDA"), .chave = QStringLiteral("ID_PEDIDO_VENDA")},
            .lista = lstv_Pedidos,
            .quadro = Frame_Pedido,
            .adicionar = botao(this, "cmd_AddPedido"),
            .salvar = botao(Frame_Pedido, "cmd_SalvarPedido"),
            .fechar = botao(Frame_Pedido, "cmd_FecharPedido"),
            .colunas = {ord::Coluna::texto(QStringLiteral("Frete"), QStringLiteral("Tipo_Frete"), 1500)},
            .campos = {C::campoTexto(txt_TipoFrete, QStringLiteral("Tipo_Frete"))},
            .gravaEmpresa = true,
        },
        ganchosPedidos_, this);
    itens = new C(
        {
            .tabela = {.nome = QStringLiteral("PEDIDO_VENDA_ITENS"),
                       .chave = QStringLiteral("ID_PEDIDO_VENDA_ITEM"),
                       .pai = QStringLiteral("ID_PEDIDO_VENDA"),
                       .numero = QStringLiteral("NUM_ITEM"),
                       .condicaoNumero = QStringLiteral("EXCLUIDO = 0")},
            .ordem = QStringLiteral("NUM_ITEM"),
            .lista = lstv_Itens,
            .quadro = Frame_Item,
            .adicionar = botao(this, "cmd_AddItem"),
            .excluir = botao(this, "cmd_ExcluirItem"),
            .salvar = botao(Frame_Item, "cmd_SalvarItem"),
            .fechar = botao(Frame_Item, "cmd_FecharItem"),
            .colunas = {ord::Coluna::texto(QStringLiteral("Item"), QStringLiteral("NUM_ITEM"), 600),
                        ord::Coluna::texto(QStringLiteral("Qtde"), QStringLiteral("Quantidade"), 900),
                        ord::Coluna::texto(QStringLiteral("Vl.Unitário"), QStringLiteral("Valor_Unitario"), 1200)},
            .campos = {C::campoNumero(txt_Quantidade, QStringLiteral("Quantidade"), QStringLiteral("0.####"), 0.0,
                                      invalido, 4),
                       C::campoNumero(txt_ValorUnitario, QStringLiteral("Valor_Unitario"), QStringLiteral("0.00"), 0.0,
                                      invalido)},
            .perguntaExcluir = {QStringLiteral("Excluir o item?"), QStringLiteral("EXCLUINDO")},
            .travadosNoQuadro = {lstv_Pedidos},
            .quadroFicaAberto = true,
        },
        ganchosItens_, this);
  }

  C* pedidos = nullptr;
  C* itens = nullptr;

 private:
  // A click on an order shows its items.
  struct GanchosPedidos : ord::GanchosCadastro {
    explicit GanchosPedidos(PedidoTeste& tela) : t(tela) {}
    void aoClicar(qint64 id) override {
      if (id > 0) t.itens->definirPai(id);
    }
    PedidoTeste& t;
  };
  // The item row a module would take, read from the boxes by box; the
  // order's total follows its items' saves and deletes.
  struct Item {
    qint64 pedido = 0;
    double quantidade = 0;
    double valorUnitario = 0;
  };
  struct GanchosItens : ord::GanchosDoModulo<Item> {
    std::optional<Item> ler() override {
      const std::optional<ord::CaixasLidas> c = ord::lerCaixas(cadastro());
      if (!c) return std::nullopt;
      return Item{cadastro().paiDoQuadro(), c->numero(quantidade), c->numero(valorUnitario)};
    }
    qint64 gravar(ord::Banco& b, Item& item, qint64 id, const ord::Carimbo& carimbo) override {
      ord::Valores v{{QStringLiteral("Quantidade"), item.quantidade},
                     {QStringLiteral("Valor_Unitario"), item.valorUnitario}};
      const ord::Tabela& tabela = cadastro().descricao().tabela;
      if (id == 0) return ord::inserirLinha(b, tabela, std::move(v), carimbo, item.pedido);
      ord::atualizarLinha(b, tabela, id, std::move(v), carimbo);
      return id;
    }
    void gravarJunto(ord::Banco& b, qint64) override { atualizarTotal(b, cadastro().paiDoQuadro()); }
    void excluirJunto(ord::Banco& b, qint64) override { atualizarTotal(b, cadastro().pai()); }
    QLineEdit* quantidade = nullptr;
    QLineEdit* valorUnitario = nullptr;
  };
  GanchosPedidos ganchosPedidos_{*this};
  GanchosItens ganchosItens_;

  static void atualizarTotal(ord::Banco& b, qint64 pedido) {
    b.executar(QStringLiteral("UPDATE PEDIDO_VENDA SET Valor_Total_Pedido = (SELECT COALESCE(SUM(Quantidade * "
                              "Valor_Unitario), 0) FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA = ? AND EXCLUIDO = 0) "
                              "WHERE ID_PEDIDO_VENDA = ?"),
               {pedido, pedido});
  }
  QTreeView* lista(const char* nome) {
    auto* l = new QTreeView(this);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
  }
  QFrame* quadro(const char* nome) {
    auto* f = new QFrame(this);
    f->setObjectName(QString::fromLatin1(nome));
    return f;
  }
  static QLineEdit* caixa(QWidget* pai, const char* nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
  }
  static QToolButton* botao(QWidget* pai, const char* nome) {
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
  }
};

class Documentos : public teste::DocumentoComRoteiro {};

TEST_P(Documentos, CadaTelaDeDocumentoSegueOMesmoRoteiro) {
  qint64 empresas[3] = {};
  for (int i = 0; i < 3; ++i) {
    empresas[i] = teste::criarEmpresa(QStringLiteral("Empresa %1").arg(i), QStringLiteral("E%1").arg(i), "SP");
  }
  const std::vector<teste::RoteiroDocumento> roteiros = {
      {
          .nome = "Form_Grupo_Empresas",
          .criar = [] { return new Form_Grupo_Empresas; },
          .carregar =
              [](QWidget* t) {
                static_cast<Form_Grupo_Empresas*>(t)->Form_Load();
                static_cast<Form_Grupo_Empresas*>(t)->Form_Activate();
              },
          .cabecalho = [](QWidget* t) -> C& { return static_cast<Form_Grupo_Empresas*>(t)->grupos(); },
          .itens = [](QWidget* t) -> C& { return static_cast<Form_Grupo_Empresas*>(t)->membros(); },
          .novoCabecalho =
              [this](int n) {
                return db().inserir("GRUPOS_EMPRESAS", "ID_GRUPO",
                                    {{"Descricao_Grupo", n == 0 ? QStringLiteral("Sul") : QStringLiteral("Norte")}});
              },
          .preencherItem =
              [&](QWidget* t, int n) {
                escolherChave(t->findChild<QComboBox*>(QStringLiteral("cbo_Empresa")), empresas[n]);
              },
          .tabelaItens = "GRUPOS_EMPRESAS_EMPRESAS",
          .chaveItens = "ID_GRUPO_EMPRESA",
          .perguntaExcluir = {QStringLiteral("Deseja realmente Excluir essa Empresa do Grupo Sul?"), "EXCLUINDO"},
          .exclusao = teste::Exclusao::Fisica,
      },
      {
          .nome = "PedidoTeste",
          .criar = [] { return new PedidoTeste; },
          .carregar =
              [](QWidget* t) {
                static_cast<PedidoTeste*>(t)->pedidos->iniciar();
                static_cast<PedidoTeste*>(t)->itens->iniciar();
              },
          .cabecalho = [](QWidget* t) -> C& { return *static_cast<PedidoTeste*>(t)->pedidos; },
          .itens = [](QWidget* t) -> C& { return *static_cast<PedidoTeste*>(t)->itens; },
          .preencherCabecalho =
              [](QWidget* t, int n) {
                t->findChild<QLineEdit*>(QStringLiteral("txt_TipoFrete"))->setText(n == 0 ? "CIF" : "FOB");
              },
          .preencherItem =
              [](QWidget* t, int n) {
                const char* quantidades[] = {"2", "1", "4"};
                const char* valores[] = {"10,50", "5", "1"};
                t->findChild<QLineEdit*>(QStringLiteral("txt_Quantidade"))->setText(quantidades[n]);
                t->findChild<QLineEdit*>(QStringLiteral("txt_ValorUnitario"))->setText(valores[n]);
              },
          .tabelaItens = "PEDIDO_VENDA_ITENS",
          .chaveItens = "ID_PEDIDO_VENDA_ITEM",
          .numero = "NUM_ITEM",
          .caixaEditada = "txt_Quantidade",
          .textoEditado = "3",
          .colunaEditada = "Quantidade",
          .editado = 3.0,
          .totais =
              [this](qint64 pedido) {
                return db()
                    .escalar("SELECT Valor_Total_Pedido FROM PEDIDO_VENDA WHERE ID_PEDIDO_VENDA = ?", {pedido})
                    .toDouble();
              },
          // 2 x 10,50; + 1 x 5; the first now 3 x 10,50; + 4 x 1; the first deleted.
          .totaisEsperados = {21.0, 26.0, 36.5, 40.5, 9.0},
          .perguntaExcluir = {QStringLiteral("Excluir o item?"), "EXCLUINDO"},
      },
  };
  for (const teste::RoteiroDocumento& r : roteiros) {
    SCOPED_TRACE(r.nome);
    percorrer(r);
  }
}

// A screen that sums what its list shows hears of each row and of every
// refill, the save's included; a save that reopens the row it wrote (the
// finance screen's title) then changes that row.
TEST_P(Documentos, ReabrePorChaveEAvisaCadaRecarga) {
  PedidoTeste t;
  C& pedidos = *t.pedidos;
  struct Recargas : teste::GanchosSobre {
    using GanchosSobre::GanchosSobre;
    void aoListarLinha(const ord::LinhaLista& l) override {
      EXPECT_FALSE(l.texto("Tipo_Frete").isEmpty());
      ++linhas;
    }
    void aoListar() override {
      vistas << QStringLiteral("%1/%2").arg(linhas).arg(linhasDe(cadastro().lista()));
      linhas = 0;
    }
    void depoisDeSalvar(qint64 id) override { EXPECT_TRUE(cadastro().editar(id)); }
    QStringList vistas;
    int linhas = 0;
  } ganchos(pedidos);
  const QStringList& vistas = ganchos.vistas;
  pedidos.iniciar();
  pedidos.adicionarClick();
  t.findChild<QLineEdit*>(QStringLiteral("txt_TipoFrete"))->setText("CIF");
  pedidos.salvarClick();
  EXPECT_EQ(vistas, (QStringList{"0/0", "1/1"}));
  ASSERT_TRUE(pedidos.quadroAberto());
  EXPECT_TRUE(pedidos.alterando());
  const qint64 id = pedidos.idEdicao();
  EXPECT_EQ(t.findChild<QLineEdit*>(QStringLiteral("txt_TipoFrete"))->text(), "CIF");
  // Saved again from the reopened frame: the same row.
  t.findChild<QLineEdit*>(QStringLiteral("txt_TipoFrete"))->setText("FOB");
  pedidos.salvarClick();
  EXPECT_EQ(pedidos.idEdicao(), id);
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM PEDIDO_VENDA").toInt(), 1);
  EXPECT_EQ(db().escalar("SELECT Tipo_Frete FROM PEDIDO_VENDA WHERE ID_PEDIDO_VENDA = ?", {id}).toString(), "FOB");
}

// What a screen with a search sets on the component: the order and the count
// of the list, a row opened by its key, and the work after a delete.
TEST_P(Documentos, OrdemELimiteDaTelaLinhaAbertaPelaChaveEDepoisDaExclusao) {
  PedidoTeste t;
  qint64 pedidos[3] = {};
  const char* fretes[] = {"CIF", "FOB", "EXW"};
  for (int i = 0; i < 3; ++i) {
    pedidos[i] = db().inserir("PEDIDO_VENDA", "ID_PEDIDO_VENDA", {{"Tipo_Frete", fretes[i]}});
  }
  struct Pesquisa : teste::GanchosSobre {
    using GanchosSobre::GanchosSobre;
    QString ordemLista() override { return QStringLiteral("Tipo_Frete DESC"); }
    std::optional<qint64> limiteLista() override { return limite; }
    std::optional<qint64> limite;
  } pesquisa(*t.pedidos);
  std::optional<qint64>& limite = pesquisa.limite;
  t.pedidos->iniciar();
  EXPECT_EQ(coluna(t.pedidos->lista(), 1), (QStringList{"FOB", "EXW", "CIF"}));
  limite = 2;
  t.pedidos->carregarLista();
  EXPECT_EQ(ids(t.pedidos->lista()), (QList<qint64>{pedidos[1], pedidos[2]}));

  // A row opened by its key is edited in place, as a double-click opens it;
  // a key without a row is told and opens nothing.
  EXPECT_FALSE(t.pedidos->editar(999999));
  EXPECT_FALSE(t.pedidos->quadroAberto());
  EXPECT_EQ(prompts.exibidos().size(), 1u);
  ASSERT_TRUE(t.pedidos->editar(pedidos[0]));
  EXPECT_TRUE(t.pedidos->quadroAberto());
  EXPECT_TRUE(t.pedidos->alterando());
  EXPECT_EQ(t.pedidos->idEdicao(), pedidos[0]);
  EXPECT_EQ(t.findChild<QLineEdit*>(QStringLiteral("txt_TipoFrete"))->text(), "CIF");

  // After a delete: the list refilled first, then the screen's own work.
  const qint64 item = db().inserir("PEDIDO_VENDA_ITENS", "ID_PEDIDO_VENDA_ITEM",
                                   {{"ID_PEDIDO_VENDA", pedidos[0]}, {"NUM_ITEM", 1}});
  t.itens->definirPai(pedidos[0]);
  struct Exclusao : teste::GanchosSobre {
    using GanchosSobre::GanchosSobre;
    void depoisDeExcluir(qint64 id) override {
      GanchosSobre::depoisDeExcluir(id);
      excluido = id;
      linhasDepois = linhasDe(cadastro().lista());
    }
    qint64 excluido = 0;
    int linhasDepois = -1;
  } exclusao(*t.itens);
  const qint64& excluido = exclusao.excluido;
  const int& linhasDepois = exclusao.linhasDepois;
  selecionar(t.itens->lista(), item);
  prompts.responder(ord::Resposta::Sim);
  t.itens->excluirClick();
  EXPECT_EQ(excluido, item);
  EXPECT_EQ(linhasDepois, 0);
}

// What runs before the write, inside the save's transaction (a lock on the
// document), can refuse the save: nothing is written and the frame stays open.
TEST_P(Documentos, AntesDeGravarDentroDaTransacaoPodeRecusar) {
  PedidoTeste t;
  t.pedidos->iniciar();
  const qint64 id = db().inserir("PEDIDO_VENDA", "ID_PEDIDO_VENDA", {{"Tipo_Frete", "FOB"}});
  struct Trava : teste::GanchosSobre {
    using GanchosSobre::GanchosSobre;
    void antesDeGravar(ord::Banco& b) override {
      naTransacao = b.profundidadeTransacao() > 0;
      throw ord::ErroBanco(QStringLiteral("Pedido travado."));
    }
    bool naTransacao = false;
  } trava(*t.pedidos);
  const bool& naTransacao = trava.naTransacao;
  ASSERT_TRUE(t.pedidos->editar(id));
  t.findChild<QLineEdit*>(QStringLiteral("txt_TipoFrete"))->setText("CIF");
  t.pedidos->salvarClick();
  EXPECT_TRUE(naTransacao);
  EXPECT_EQ(prompts.textos(), QStringList{"Pedido travado."});
  EXPECT_TRUE(t.pedidos->quadroAberto());
  EXPECT_EQ(db().escalar("SELECT Tipo_Frete FROM PEDIDO_VENDA WHERE ID_PEDIDO_VENDA = ?", {id}).toString(), "FOB");
}

// A document frame that follows the components (the order open in its
// frame or, closed, the one selected in the list; the header's mode, an
// existing order open; the line's, the item frame open) holds at every step
// what the components answer then: each change is told right after it, and
// the frame tells its own changes only. A second frame follows the same
// components the other way: the document only while open, the header's mode
// with a new order too, the line's with a saved item only.
TEST_P(Documentos, QuadroSegueOsComponentesACadaPasso) {
  PedidoTeste t;
  C& pedidos = *t.pedidos;
  C& itens = *t.itens;
  using Q = ord::QuadroDocumento;
  Q quadro(t);
  quadro.registrarCabecalho(pedidos, Q::Aberto::comLinhaGravada, Q::Documento::doQuadroOuDaLista);
  quadro.registrarLinha(itens, Q::Aberto::qualquer);
  Q aberto(t);
  aberto.registrarCabecalho(pedidos, Q::Aberto::qualquer, Q::Documento::doQuadro);
  aberto.registrarLinha(itens, Q::Aberto::comLinhaGravada);
  QList<qint64> trocas;
  QObject::connect(&quadro, &ord::QuadroDocumento::documentoMudou, &quadro, [&](qint64 id) { trocas << id; });
  int modos = 0;
  QObject::connect(&quadro, &ord::QuadroDocumento::modoMudou, &quadro, [&] { ++modos; });

  const qint64 a = db().inserir("PEDIDO_VENDA", "ID_PEDIDO_VENDA", {{"Tipo_Frete", "FOB"}});
  const qint64 b = db().inserir("PEDIDO_VENDA", "ID_PEDIDO_VENDA", {{"Tipo_Frete", "CIF"}});
  auto* frete = t.findChild<QLineEdit*>(QStringLiteral("txt_TipoFrete"));
  auto* quantidade = t.findChild<QLineEdit*>(QStringLiteral("txt_Quantidade"));
  struct Passo {
    const char* nome;
    std::function<void()> fazer;
    qint64 documento;
    bool cabecalho;
    bool linha;
    qint64 documentoAberto;  // the second frame's
    bool cabecalhoAberto;
    bool linhaAberta;
  };
  const std::vector<Passo> passos = {
      {"carga", [&] { pedidos.iniciar(); }, 0, false, false, 0, false, false},
      {"linha escolhida", [&] { pedidos.selecionar(b); }, b, false, false, 0, false, false},
      {"lista relida", [&] { pedidos.carregarLista(); }, 0, false, false, 0, false, false},
      {"aberto pela chave", [&] { ASSERT_TRUE(pedidos.editar(a)); }, a, true, false, a, true, false},
      {"outra linha da lista", [&] { pedidos.selecionar(b); }, a, true, false, a, true, false},
      {"item aberto", [&] {
         itens.definirPai(a);
         itens.adicionarClick();
       }, a, true, true, a, true, false},
      {"item gravado, quadro fica aberto", [&] {
         quantidade->setText("2");
         itens.salvarClick();
       }, a, true, true, a, true, false},
      {"item fechado", [&] { itens.fecharQuadroClick(); }, a, true, false, a, true, false},
      {"pedido fechado", [&] { pedidos.fecharQuadroClick(); }, b, false, false, 0, false, false},
      {"pedido novo", [&] { pedidos.adicionarClick(); }, 0, false, false, 0, true, false},
      {"pedido novo gravado", [&] {
         frete->setText("FOB");
         pedidos.salvarClick();
       }, 0, false, false, 0, false, false},
  };
  for (const Passo& p : passos) {
    p.fazer();
    EXPECT_EQ(quadro.documento(), p.documento) << p.nome;
    EXPECT_EQ(quadro.alterandoCabecalho(), p.cabecalho) << p.nome;
    EXPECT_EQ(quadro.alterandoLinha(), p.linha) << p.nome;
    EXPECT_EQ(quadro.editando(), p.cabecalho || p.linha) << p.nome;
    EXPECT_EQ(aberto.documento(), p.documentoAberto) << p.nome;
    EXPECT_EQ(aberto.alterandoCabecalho(), p.cabecalhoAberto) << p.nome;
    EXPECT_EQ(aberto.alterandoLinha(), p.linhaAberta) << p.nome;
  }
  // Told only when the key changes, the last time with the key it holds.
  ASSERT_FALSE(trocas.isEmpty());
  for (qsizetype i = 1; i < trocas.size(); ++i) EXPECT_NE(trocas[i], trocas[i - 1]) << i;
  EXPECT_EQ(trocas.last(), quadro.documento());
  EXPECT_EQ(modos, 4);
}

// A question of one part to another answers what the answering part says;
// asked before any part answers, it is a fault of the screen's wiring, told
// as a failure (a debug build stops there), never a call through nothing.
TEST_P(Documentos, PerguntaSemRespostaFalhaAlto) {
  ord::Pergunta<qint64(qint64)> dobro;
#ifdef QT_NO_DEBUG
  EXPECT_THROW(dobro(2), ord::Erro);
#else
  EXPECT_DEATH(dobro(2), "asked before");
#endif
  dobro.responder([](qint64 v) { return 2 * v; });
  EXPECT_EQ(dobro(21), 42);
}

// Whether the screen holds unsaved changes is the frame's own state, written
// by the watchers of the edit frames as the user types into the header or a
// line and as the work is saved, closed, let go for another document or
// discarded, and told once each time it turns; text typed back to what was
// loaded is no change. A close of the screen asks "Descartar as alterações
// não salvas?" from that state: also when a part marked it by hand, never
// when it is clear.
TEST_P(Documentos, QuadroModificadoSegueODigitadoEOFechamentoOLe) {
  PedidoTeste t;
  C& pedidos = *t.pedidos;
  C& itens = *t.itens;
  ord::QuadroDocumento quadro(t);
  QList<bool> avisos;
  QObject::connect(&quadro, &ord::QuadroDocumento::modificadoMudou, &quadro, [&](bool m) { avisos << m; });
  const qint64 a = db().inserir("PEDIDO_VENDA", "ID_PEDIDO_VENDA", {{"Tipo_Frete", "FOB"}});
  const qint64 b = db().inserir("PEDIDO_VENDA", "ID_PEDIDO_VENDA", {{"Tipo_Frete", "CIF"}});
  t.resize(900, 700);
  pedidos.lista()->setGeometry(0, 0, 400, 200);
  itens.lista()->setGeometry(450, 0, 400, 200);
  pedidos.iniciar();
  itens.iniciar();
  t.show();
  auto* frete = t.findChild<QLineEdit*>(QStringLiteral("txt_TipoFrete"));
  auto* quantidade = t.findChild<QLineEdit*>(QStringLiteral("txt_Quantidade"));
  auto* valor = t.findChild<QLineEdit*>(QStringLiteral("txt_ValorUnitario"));
  // A double-click on the order's row opens it in the header frame.
  const auto abrirPedido = [&](qint64 id) {
    clicarLinha(pedidos.lista(), id);
    QTest::mouseDClick(pedidos.lista()->viewport(), Qt::LeftButton, {},
                       pedidos.lista()->visualRect(pedidos.lista()->currentIndex()).center());
  };
  const auto fechar = [&](ord::Resposta resposta) {
    prompts.responder(resposta);
    EXPECT_EQ(t.close(), resposta == ord::Resposta::Sim);
  };
  const QString pergunta = QStringLiteral("Descartar as alterações não salvas?");
  struct Passo {
    const char* nome;
    std::function<void()> fazer;
    bool modificado;
    QList<bool> avisos;  // told during the step
    QStringList perguntas{};
  };
  const std::vector<Passo> passos = {
      {"pedido aberto", [&] { abrirPedido(a); }, false, {}},
      {"digitado no cabeçalho", [&] { QTest::keyClicks(frete, "X"); }, true, {true}},
      {"mais digitado", [&] { QTest::keyClicks(frete, "Y"); }, true, {}},
      {"de volta ao texto carregado", [&] {
         QTest::keyClick(frete, Qt::Key_Backspace);
         QTest::keyClick(frete, Qt::Key_Backspace);
       }, false, {false}},
      {"digitado outra vez", [&] { QTest::keyClicks(frete, "Z"); }, true, {true}},
      {"cabeçalho gravado", [&] { pressionar(&t, "cmd_SalvarPedido"); }, false, {false}},
      {"linha nova aberta", [&] {
         clicarLinha(pedidos.lista(), a);
         pressionar(&t, "cmd_AddItem");
       }, false, {}},
      {"digitado na linha", [&] {
         QTest::keyClicks(quantidade, "2");
         QTest::keyClicks(valor, "5");
       }, true, {true}},
      {"linha gravada, quadro fica aberto", [&] { pressionar(&t, "cmd_SalvarItem"); }, false, {false}},
      {"digitado na linha outra vez", [&] { QTest::keyClicks(quantidade, "3"); }, true, {true}},
      {"linha fechada sem gravar", [&] { pressionar(&t, "cmd_FecharItem"); }, false, {false}},
      {"cabeçalho e linha digitados", [&] {
         abrirPedido(a);
         QTest::keyClicks(frete, "W");
         pressionar(&t, "cmd_AddItem");
         QTest::keyClicks(quantidade, "1");
         QTest::keyClicks(valor, "4");
       }, true, {true}},
      // The header still holds what was typed in it.
      {"só a linha gravada", [&] { pressionar(&t, "cmd_SalvarItem"); }, true, {}},
      {"linha fechada", [&] { pressionar(&t, "cmd_FecharItem"); }, true, {}},
      {"outro pedido aberto", [&] { abrirPedido(b); }, false, {false}},
      {"fechado sem nada digitado", [&] { EXPECT_TRUE(t.close()); }, false, {}},
      {"digitado, fechamento recusado", [&] {
         t.show();
         QTest::keyClicks(frete, "V");
         fechar(ord::Resposta::Nao);
       }, true, {true}, {pergunta}},
      {"fechado, o digitado descartado", [&] { fechar(ord::Resposta::Sim); }, false, {false}, {pergunta}},
      {"marcado à mão, fechamento recusado", [&] {
         t.show();
         quadro.definirModificado(true);
         fechar(ord::Resposta::Nao);
       }, true, {true}, {pergunta}},
      {"marcado à mão, descartado", [&] { fechar(ord::Resposta::Sim); }, false, {false}, {pergunta}},
  };
  for (const Passo& p : passos) {
    avisos.clear();
    prompts.limpar();
    p.fazer();
    EXPECT_EQ(quadro.modificado(), p.modificado) << p.nome;
    EXPECT_EQ(avisos, p.avisos) << p.nome;
    EXPECT_EQ(prompts.textos(), p.perguntas) << p.nome;
  }
  // What was saved is what was typed; the header typed and let go for the other order is not.
  EXPECT_EQ(db().escalar("SELECT Tipo_Frete FROM PEDIDO_VENDA WHERE ID_PEDIDO_VENDA = ?", {a}).toString(), "FOBZ");
  EXPECT_EQ(db().escalar("SELECT Tipo_Frete FROM PEDIDO_VENDA WHERE ID_PEDIDO_VENDA = ?", {b}).toString(), "CIF");
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA = ?", {a}).toInt(), 2);
}

// A typed row is read from the boxes by their rules before the save's
// transaction: the first box that refuses its text is told, naming it, and
// nothing is written; put right, the row written is what each box held.
TEST_P(Documentos, LinhaTipadaLidaCaixaPorCaixa) {
  PedidoTeste t;
  t.pedidos->iniciar();
  const qint64 pedido = db().inserir("PEDIDO_VENDA", "ID_PEDIDO_VENDA", {{"Tipo_Frete", "CIF"}});
  t.itens->definirPai(pedido);
  auto* quantidade = t.findChild<QLineEdit*>(QStringLiteral("txt_Quantidade"));
  auto* valor = t.findChild<QLineEdit*>(QStringLiteral("txt_ValorUnitario"));
  t.itens->adicionarClick();
  struct Caso {
    const char* quantidade;
    const char* valor;
    QStringList mensagens;
  };
  const Caso recusas[] = {
      {"dois", "10,50", {"Digite um número."}},
      {"2", "dez", {"Digite um número."}},
  };
  for (const Caso& c : recusas) {
    SCOPED_TRACE(c.quantidade);
    prompts.limpar();
    quantidade->setText(c.quantidade);
    valor->setText(c.valor);
    EXPECT_FALSE(t.itens->salvar());
    EXPECT_EQ(prompts.textos(), c.mensagens);
    EXPECT_TRUE(t.itens->quadroAberto());
    EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM PEDIDO_VENDA_ITENS").toInt(), 0);
  }
  quantidade->setText("2,5");
  valor->setText("1.234,56");
  ASSERT_TRUE(t.itens->salvar());
  const auto l = db().primeira("SELECT ID_PEDIDO_VENDA, Quantidade, Valor_Unitario, NUM_ITEM FROM PEDIDO_VENDA_ITENS");
  ASSERT_TRUE(l);
  EXPECT_EQ(l->inteiro("ID_PEDIDO_VENDA"), pedido);
  EXPECT_DOUBLE_EQ(l->numero("Quantidade"), 2.5);
  EXPECT_DOUBLE_EQ(l->numero("Valor_Unitario"), 1234.56);
  EXPECT_EQ(l->inteiro("NUM_ITEM"), 1);
}

// A frame whose hook empties its boxes itself, in the order their change
// handlers need, gets them as they were and each box changes once; otherwise
// the component has emptied them before its hook runs.
TEST_P(Documentos, UmQuadroQueSeEsvaziaSozinhoRecebeAsCaixasComoEstavam) {
  struct Ganchos : ord::GanchosCadastro {
    void aoLimpar() override {
      visto = C::textoDe(caixa);
      caixa->clear();
    }
    QLineEdit* caixa = nullptr;
    QString visto{};
  };
  for (const bool esvazia : {true, false}) {
    SCOPED_TRACE(esvazia ? "the component empties" : "the hook empties");
    QWidget janela;
    auto* lista = new QTreeView(&janela);
    auto* quadro = new QFrame(&janela);
    auto* obs = new QLineEdit(quadro);
    Ganchos ganchos;
    ganchos.caixa = obs;
    C vales({.tabela = MDL_VALES::TABELA_VALES(),
             .lista = lista,
             .quadro = quadro,
             .campos = {C::campoTexto(obs, QStringLiteral("OBS"))},
             .esvaziaCampos = esvazia},
            ganchos, &janela);
    obs->setText(QStringLiteral("a"));
    int mudancas = 0;
    QObject::connect(obs, &QLineEdit::textChanged, &janela, [&] { ++mudancas; });
    vales.limparQuadro();
    EXPECT_EQ(ganchos.visto, esvazia ? QString() : QStringLiteral("a"));
    EXPECT_TRUE(obs->text().isEmpty());
    EXPECT_EQ(mudancas, 1);
  }
}

// A part binds each field of its row to its box once (VinculoLinha): the
// register's boxes, the row read for the save and the row loaded come from
// that binding, and the frame's changes are that row. A key chosen through a
// search into a read-only box, a combo's pick and a tick are changes whatever
// the box's editability, and back to what was loaded they are none; a total
// the screen writes into a read-only box with no field is no change.
TEST_P(Documentos, LinhaLigadaAsCaixasEhOQueOQuadroLeCarregaEContaComoAlteracao) {
  struct Vale {
    qint64 empresa = 0;
    qint64 cliente = 0;
    qint64 forma = 0;
    bool gerado = false;
    QString obs{};
  };
  QWidget janela;
  janela.resize(700, 400);
  auto* lista = new QTreeView(&janela);
  lista->setGeometry(0, 0, 300, 300);
  auto* quadro = new QFrame(&janela);
  quadro->setGeometry(320, 0, 360, 300);
  auto* cliente = new QLineEdit(quadro);
  cliente->setObjectName(QStringLiteral("cbo_entidade"));
  cliente->setReadOnly(true);
  cliente->setGeometry(0, 0, 200, 24);
  auto* forma = new QComboBox(quadro);
  forma->setGeometry(0, 30, 200, 24);
  forma->addItem(QStringLiteral("À vista"), 11);
  forma->addItem(QStringLiteral("30 dias"), 12);
  auto* gerado = new QCheckBox(quadro);
  gerado->setGeometry(0, 60, 200, 24);
  auto* obs = new QLineEdit(quadro);
  obs->setGeometry(0, 90, 200, 24);
  auto* total = new QLineEdit(quadro);
  total->setReadOnly(true);
  total->setGeometry(0, 120, 200, 24);
  qint64 idCliente = 0;
  ord::EscolhaCombo idForma;
  const auto nome = [](qint64 id) { return QStringLiteral("Participante %1").arg(id); };
  // The columns as a module declares them, once; the boxes take theirs from here.
  const ord::ColunasLinha<Vale> colunas{{&Vale::cliente, QStringLiteral("ID_ENTIDADE")},
                                        {&Vale::forma, QStringLiteral("ID_FORMA_PGTO")},
                                        {&Vale::gerado, QStringLiteral("CReceber_Gerado")},
                                        {&Vale::obs, QStringLiteral("OBS"), ord::textoOuNulo}};
  const ord::VinculoLinha<Vale> vinculo{
      colunas,
      {
          {&Vale::cliente,
           [&](const QString& c) { return ord::campoChaveMostrada(cliente, c, idCliente, nome); }},
          {&Vale::forma,
           [&](const QString& c) {
             return ord::campoEscolha(forma, c, idForma, QStringLiteral("Forma?"),
                                      [](qint64 id) { return id == 12 ? QStringLiteral("30 dias") : QString(); });
           }},
          {&Vale::gerado, [&](const QString& c) { return C::campoMarca(gerado, c); }},
          {&Vale::obs, [&](const QString& c) { return C::campoTexto(obs, c); }},
          {C::campoTexto(total, QString())},
      }};
  C vales({.tabela = MDL_VALES::TABELA_VALES(), .lista = lista, .quadro = quadro, .campos = vinculo.campos()},
          &janela);
  // The participant and the payment term the stored row points to are live rows.
  db().inserir("ENTIDADE", "ID_ENTIDADE", {{"ID_ENTIDADE", 7}, {"RazaoSocial", nome(7)}});
  db().inserir("FORMA_PGTO", "ID_FORMA_PGTO", {{"ID_FORMA_PGTO", 12}});
  const qint64 id = db().inserir("VALES", "ID_VALE",
                                 {{"ID_ENTIDADE", 7}, {"ID_FORMA_PGTO", 12}, {"CReceber_Gerado", 0}, {"OBS", "a"}});
  vales.iniciar();
  janela.show();
  ASSERT_TRUE(vales.editar(id));
  // Filled from the row loaded.
  EXPECT_EQ(cliente->text(), "Participante 7");
  EXPECT_EQ(forma->currentText(), "30 dias");
  EXPECT_EQ(obs->text(), "a");
  // The row read as the save reads it: each field from its box, the rest as given.
  const std::optional<Vale> lido = vinculo.ler(vales, {.empresa = 3});
  ASSERT_TRUE(lido);
  EXPECT_EQ(lido->empresa, 3);
  EXPECT_EQ(lido->cliente, 7);
  EXPECT_EQ(lido->forma, 12);
  EXPECT_FALSE(lido->gerado);
  EXPECT_EQ(lido->obs, "a");
  // What the module writes from that row: the same declaration, NULL for no text.
  const ord::Valores escritos = colunas.valores({.cliente = 7, .forma = 12, .gerado = true});
  ASSERT_EQ(escritos.size(), 4u);
  EXPECT_EQ(escritos[0], (std::pair<QString, QVariant>{QStringLiteral("ID_ENTIDADE"), qint64{7}}));
  EXPECT_EQ(escritos[2].second, QVariant(1));
  EXPECT_TRUE(escritos[3].second.isNull());

  QTest::mouseClick(obs, Qt::LeftButton);
  struct Passo {
    const char* nome;
    std::function<void()> fazer;
    bool alterado;
  };
  const std::vector<Passo> passos = {
      {"a total the screen writes", [&] { total->setText(QStringLiteral("99,00")); }, false},
      {"a participant picked", [&] {
         ord::escolhaDoUsuario();
         idCliente = 8;
         cliente->setText(nome(8));
       }, true},
      {"the loaded participant picked again", [&] {
         ord::escolhaDoUsuario();
         idCliente = 7;
         cliente->setText(nome(7));
       }, false},
      // The same name, another key: the row sees it, the box's text does not.
      {"another key behind the same name", [&] {
         ord::escolhaDoUsuario();
         idCliente = 9;
         QTest::mouseClick(obs, Qt::LeftButton);
       }, true},
      {"back", [&] {
         idCliente = 7;
         QTest::mouseClick(obs, Qt::LeftButton);
       }, false},
      {"a combo pick", [&] {
         forma->setCurrentIndex(0);
         idForma.escolher(*forma, 0);
       }, true},
      {"picked back", [&] {
         forma->setCurrentIndex(1);
         idForma.escolher(*forma, 1);
       }, false},
      {"a tick", [&] { QTest::mouseClick(gerado, Qt::LeftButton, {}, QPoint(6, gerado->height() / 2)); }, true},
      {"untick", [&] { QTest::mouseClick(gerado, Qt::LeftButton, {}, QPoint(6, gerado->height() / 2)); }, false},
  };
  for (const Passo& p : passos) {
    p.fazer();
    EXPECT_EQ(vales.alteracoesPendentes(), p.alterado) << p.nome;
  }
}

// The same on the document screens themselves: each part's row bound to its
// boxes once. The frame opened on a stored row shows it in its bound boxes
// (keys shown as their names); a value picked into a bound box (a participant
// through the search into a read-only box, a combo's entry) is a change from
// the user's first click on, and picking back what was loaded is none; saved,
// the picked value is in its column and nothing is held as a change.
TEST_P(Documentos, LinhaLigadaDasTelasCarregaContaOEscolhidoEGrava) {
  namespace G = MDL_GLOBAIS;
  const teste::Mundo m = teste::construirMundo();
  ord::Banco& b = db();
  G::ID_EMPRESA_LOGADA = m.empresa;
  const auto texto = [&](const char* sql, qint64 id) { return b.escalar(QString::fromLatin1(sql), {id}).toString(); };
  const auto nomeECnpj = [&](qint64 id) {
    return texto("SELECT RazaoSocial FROM ENTIDADE WHERE ID_ENTIDADE = ?", id) + QStringLiteral(" - ") +
           MDL_FUNCOES::FORMATA_CNPJ_CPF(texto("SELECT CNPJ FROM ENTIDADE WHERE ID_ENTIDADE = ?", id));
  };
  // The consumer proposes the payment terms the stored order has: picking
  // them changes nothing but the read-only client box.
  b.executar("UPDATE ENTIDADE SET ID_FORMA_PGTO = ? WHERE ID_ENTIDADE IN (?, ?)", {m.prazo, m.cliente, m.consumidor});
  const qint64 pedido = b.inserir("PEDIDO_VENDA", "ID_PEDIDO_VENDA",
                                  {{"ID_EMPRESA", m.empresa},
                                   {"ID_ENTIDADE", m.cliente},
                                   {"ID_FORMA_PGTO", m.prazo},
                                   {"ID_ENTIDADE_TRANSP", m.fornecedor1},
                                   {"Tipo_Frete", "FOB"},
                                   {"Data_Pedido", QDate(2024, 3, 1)}});
  const qint64 loteA = b.inserir("RASTREIO", "ID_RASTREIO", {{"DESCRICAO_RASTREIO", "Lote A"}});
  b.inserir("RASTREIO", "ID_RASTREIO", {{"DESCRICAO_RASTREIO", "Lote B"}});
  const qint64 itemPedido = b.inserir("PEDIDO_VENDA_ITENS", "ID_PEDIDO_VENDA_ITEM",
                                      {{"ID_PEDIDO_VENDA", pedido},
                                       {"NUM_ITEM", 1},
                                       {"ID_ITEM", m.produto1},
                                       {"ID_Unidade", m.unidade},
                                       {"ID_NCM", m.ncm},
                                       {"ID_RASTREIO", loteA},
                                       {"Quantidade", 2},
                                       {"Valor_Unitario", 10.5},
                                       {"Valor_SubTotal", 21},
                                       {"Contrato", "C-9"}});
  const qint64 op = b.inserir("ORDEM_PRODUCAO", "ID_OP",
                              {{"ID_ITEM", m.produto1}, {"Quantidade", 5}, {"DATA_CADASTRO", QDate(2024, 3, 5)}});
  const qint64 operador =
      b.inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Operador Souza"}, {"Tipo_Funcionario", 1}});
  // An invoice item as a save of it would have left it, its situations the CFOP's.
  const qint64 notaSaida = b.inserir("NOTA_FISCAL_SAIDA", "ID_NOTA_FISCAL_SAIDA",
                                     {{"ID_EMPRESA", m.empresa},
                                      {"NUMERO_NFe", 990001},
                                      {"SERIE", 1},
                                      {"MODELO", "55"},
                                      {"ID_ENTIDADE_CLIENTE", m.cliente}});
  ord::Valores item = {{"ID_NOTA_FISCAL_SAIDA", notaSaida},
                       {"ID_ITEM", m.produto1},
                       {"ID_CFOP", m.cfop5102},
                       {"ID_NCM", m.ncm},
                       {"ID_Unidade", m.unidade},
                       {"ID_CRT", 3},
                       {"QUANTIDADE", 3},
                       {"VALOR_UNITARIO", 10},
                       {"VALOR_SUBTOTAL", 30},
                       {"MODALIDADE_BC", "3 - Valor Operacional"},
                       {"UF_ICMS_ST", "SP"}};
  const std::optional<ord::Linha> cfop = b.primeira("SELECT * FROM CFOP WHERE ID_CFOP = ?", {m.cfop5102});
  ASSERT_TRUE(cfop);
  for (const char* id : {"ID_ORIGEM", "ID_CST_ICMS", "ID_CST_IPI", "ID_CST_PIS", "ID_CST_COFINS", "ID_CELI"}) {
    item.emplace_back(QString::fromLatin1(id), cfop->inteiro(QString::fromLatin1(id)));
  }
  const qint64 itemNota = b.inserir("NOTA_FISCAL_SAIDA_ITENS", "ID_NOTA_FISCAL_SAIDA_ITEM", item);

  std::unique_ptr<QWidget> aberta;
  const auto pedidos = [&]() -> Form_PedidoVendas& {
    auto* t = new Form_PedidoVendas();
    aberta.reset(t);
    t->Form_Load();
    t->show();
    t->pedidos().editar(pedido);
    return *t;
  };
  const auto of = [&]() -> Form_OF& {
    auto* t = new Form_OF();
    aberta.reset(t);
    t->Form_Load();
    t->show();
    return *t;
  };
  const auto faturamento = [&]() -> Form_FATURAMENTO& {
    auto* t = new Form_FATURAMENTO();
    aberta.reset(t);
    t->Form_Load();
    t->Form_Activate();
    t->show();
    return *t;
  };
  const auto combo = [&](const char* nome) { return achar<QComboBox>(aberta.get(), nome); };
  const auto entregarCliente = [](qint64 id) {
    ASSERT_TRUE(ord::Pesquisa::entregar(ord::Pesquisa::Dialogo::Entidade, QStringLiteral("Form_PedidoVendas"), id));
  };

  struct Tela {
    const char* nome;
    std::function<ord::ControleCadastro&()> abrir;  // the screen, its frame opened
    std::vector<std::pair<const char*, QString>> mostrado;  // what bound boxes show once opened
    const char* clique;                                     // where the user's first click lands
    std::function<void()> escolher;
    std::function<void()> escolherDeVolta{};  // back to the row opened (none: a new row)
    std::function<void()> completar{};        // what the save needs beside the pick
    const char* salvar;
    QString gravado;  // what the save wrote, read back from the row (its key the "?")
    qint64 linha;
    QVariant esperado;
  };
  const std::vector<Tela> telas = {
      {.nome = "pedido de venda",
       .abrir = [&]() -> ord::ControleCadastro& { return pedidos().pedidos(); },
       .mostrado = {{"txt_Entidade", nomeECnpj(m.cliente)},
                    {"cbo_FormaPagamento", texto("SELECT Descricao FROM FORMA_PGTO WHERE ID_FORMA_PGTO = ?", m.prazo)},
                    {"cbo_Entidade_Transp", texto("SELECT RazaoSocial FROM ENTIDADE WHERE ID_ENTIDADE = ?",
                                                  m.fornecedor1)},
                    {"cbo_TipoFrete", "FOB"},
                    {"txt_DataPedido", "01/03/2024"}},
       .clique = "txt_DataPedido",
       .escolher = [&] { entregarCliente(m.consumidor); },
       .escolherDeVolta = [&] { entregarCliente(m.cliente); },
       .salvar = "cmd_SalvarPedidoVendas",
       .gravado = "SELECT ID_ENTIDADE FROM PEDIDO_VENDA WHERE ID_PEDIDO_VENDA = ?",
       .linha = pedido,
       .esperado = m.consumidor},
      {.nome = "item do pedido de venda",
       .abrir =
           [&]() -> ord::ControleCadastro& {
             Form_PedidoVendas& t = pedidos();
             clicarLinha(achar<QTreeView>(&t, "LstV_PedidoVendasItens"), itemPedido);
             duploClique(achar<QTreeView>(&t, "LstV_PedidoVendasItens"));
             return t.itens();
           },
       .mostrado = {{"cbo_Produtos", texto("SELECT DESCRI_EXT_ITEM FROM ITEM WHERE ID_ITEM = ?", m.produto1)},
                    {"cbo_Unidade", texto("SELECT Unidade FROM UNIDADES WHERE ID_Unidade = ?", m.unidade)},
                    {"cbo_NCM", texto("SELECT NCM FROM NCM WHERE ID_NCM = ?", m.ncm)},
                    {"cbo_tracker_id", "Lote A"},
                    {"txt_Quantidade", "2,0000"},
                    {"txt_Contrato", "C-9"}},
       .clique = "txt_Contrato",
       .escolher = [&] { escolher(combo("cbo_tracker_id"), "Lote B"); },
       .escolherDeVolta = [&] { escolher(combo("cbo_tracker_id"), "Lote A"); },
       .salvar = "cmd_SalvarItem",
       .gravado = "SELECT D.DESCRICAO_RASTREIO FROM PEDIDO_VENDA_ITENS I JOIN RASTREIO D ON D.ID_RASTREIO = "
                  "I.ID_RASTREIO WHERE I.ID_PEDIDO_VENDA_ITEM = ?",
       .linha = itemPedido,
       .esperado = "Lote B"},
      {.nome = "apontamento da ordem de produção",
       .abrir =
           [&]() -> ord::ControleCadastro& {
             Form_OF& t = of();
             clicarLinha(achar<QTreeView>(&t, "LstV_OP"), op);
             duploClique(achar<QTreeView>(&t, "LstV_OP"));
             return t.ordens().lancamentos();
           },
       // A new report: the order's own boxes, filled by the screen.
       .mostrado = {{"txt_OF", QString::number(op)},
                    {"txt_ProdutoApontamento",
                     texto("SELECT DESCRI_EXT_ITEM FROM ITEM WHERE ID_ITEM = ?", m.produto1)}},
       .clique = "txt_QtdeRefugo",
       .escolher = [&] { escolher(combo("cbo_Colaborador"), "Operador Souza"); },
       .completar = [&] { achar<QLineEdit>(aberta.get(), "txt_QtdeAprovada")->setText("3"); },
       .salvar = "cmd_SalvarApontamento",
       // The employee picked, and the order's product the screen holds beside the boxes.
       .gravado = "SELECT ID_ENTIDADE_COLABORADOR || '/' || ID_ITEM FROM ORDEM_PRODUCAO_LANCAMENTO WHERE ID_OP = ?",
       .linha = op,
       .esperado = QStringLiteral("%1/%2").arg(operador).arg(m.produto1)},
      {.nome = "item da nota fiscal",
       .abrir =
           [&]() -> ord::ControleCadastro& {
             Form_FATURAMENTO& t = faturamento();
             abrirAba(&t, "tab_Itens");
             clicarLinha(achar<QTreeView>(&t, "LstV_NFItens"), itemNota);
             duploClique(achar<QTreeView>(&t, "LstV_NFItens"));
             return t.itens();
           },
       .mostrado = {{"txt_Qtde", "3,0000"},
                    {"cbo_CFOP_Item", texto("SELECT CFOP FROM CFOP WHERE ID_CFOP = ?", m.cfop5102)},
                    {"cbo_UF_ST", "SP"}},
       .clique = "txt_InfAdProd",
       .escolher = [&] { escolher(combo("cbo_UF_ST"), "MG"); },
       .escolherDeVolta = [&] { escolher(combo("cbo_UF_ST"), "SP"); },
       .salvar = "cmd_SalvarItem",
       .gravado = "SELECT UF_ICMS_ST FROM NOTA_FISCAL_SAIDA_ITENS WHERE ID_NOTA_FISCAL_SAIDA_ITEM = ?",
       .linha = itemNota,
       .esperado = "MG"},
  };
  for (const Tela& t : telas) {
    SCOPED_TRACE(t.nome);
    prompts.limpar();
    ord::ControleCadastro& c = t.abrir();
    ASSERT_TRUE(c.quadroAberto());
    for (const auto& [nome, esperado] : t.mostrado) {
      QWidget* w = achar<QWidget>(aberta.get(), nome);
      ASSERT_TRUE(w) << nome;
      EXPECT_EQ(C::textoDe(w), esperado) << nome;
    }
    auto* clique = achar<QWidget>(aberta.get(), t.clique);
    ASSERT_TRUE(clique);
    QTest::mouseClick(clique, Qt::LeftButton);
    EXPECT_FALSE(c.alteracoesPendentes()) << "opened";
    t.escolher();
    QTest::mouseClick(clique, Qt::LeftButton);
    EXPECT_TRUE(c.alteracoesPendentes()) << "picked";
    if (t.escolherDeVolta) {
      t.escolherDeVolta();
      QTest::mouseClick(clique, Qt::LeftButton);
      EXPECT_FALSE(c.alteracoesPendentes()) << "picked back";
      t.escolher();
      QTest::mouseClick(clique, Qt::LeftButton);
      EXPECT_TRUE(c.alteracoesPendentes()) << "picked again";
    }
    if (t.completar) t.completar();
    pressionar(aberta.get(), t.salvar);
    EXPECT_FALSE(c.alteracoesPendentes()) << "saved: " << prompts.textos().join(" | ").toStdString();
    EXPECT_EQ(b.escalar(t.gravado, {t.linha}).toString(), t.esperado.toString())
        << prompts.textos().join(" | ").toStdString();
  }
  aberta.reset();
}

ORDANIX_NOS_DOIS_MOTORES(Documentos);

}  // namespace

}  // namespace test_documentos_cadastro
