// "Descartar as alterações não salvas?" comes only for what the user typed.
// Every document screen, opened by name in the main window's area as the
// menu opens it, is closed with Esc after each of the ways a clerk looks at
// a saved document without changing it: the screen opened; a document
// double-clicked; every tab clicked; the document saved as it was loaded; a
// line opened and saved unchanged; a generation. None asks. (The question
// itself, for typed work, is in test_mdi.cpp and at each screen.)
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QWheelEvent>
#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include "lookups/form_entidade_pesquisa.h"

#include <algorithm>
#include <vector>

#include "foundation/mdl_globais.h"
#include "lookups/pesquisa.h"
#include "platform/telas.h"
#include "platform/vigia_quadro.h"
#include "purchasing/apoio_compras.h"
#include "shell/apoio_telas.h"
#include "support/mundo.h"
#include "support/tela_teste.h"

namespace test_fechar_sem_pergunta {

namespace {

namespace G = MDL_GLOBAIS;
using teste::Mundo;

const QString kPergunta = QStringLiteral("Descartar as alterações não salvas?");

struct Linha {
  const char* lista = nullptr;  // the document's lines
  const char* salvar = nullptr;  // the line frame's save
  const char* dentro = nullptr;  // the lines these belong to, opened first (a line's own lines)
};

struct TelaDeDocumento {
  const char* nome;
  const char* lista;   // the saved documents (nullptr: the screen shows one without a list)
  const char* salvar;  // the document's save (nullptr: none)
  std::vector<Linha> linhas{};
  std::vector<const char*> gerar{};  // generations run on the saved document
};

// The document screens, with a saved document of each (documentosSalvos).
std::vector<TelaDeDocumento> telasDeDocumento() {
  return {
      {.nome = "Form_ENTIDADE", .lista = "lstv_Entidades", .salvar = "cmd_SalvarEntidade"},
      {.nome = "form_ITEM",
       .lista = "lstv_Item",
       .salvar = "cmd_SalvarProduto",
       .linhas = {{"lstv_Estrutura", "cmd_SalvarEstrutura"}}},
      {.nome = "Form_Orcamento",
       .lista = "lstv_Orcamentos",
       .salvar = "cmd_SalvarOrcamento",
       .linhas = {{"lstv_Orcamento_Itens", "cmd_SalvarItemCotacao"},
                  {"ListEstrutura", "cmd_Salvar_Item_Estrutura", "lstv_Orcamento_Itens"}}},
      {.nome = "Form_RecebimentoMaterial",
       .lista = "lstv_NFeRecebimento",
       .salvar = "cmd_SalvarNFRecebimento",
       .linhas = {{"Lstv_Produtos_NFe", "cmd_SalvarItem"}},
       .gerar = {"cmd_gerar_financeiro"}},
      {.nome = "Form_FATURAMENTO", .lista = nullptr, .salvar = nullptr,
       .linhas = {{"LstV_NFItens", "cmd_SalvarItem"}}},
      {.nome = "Form_VALES", .lista = "lstV_Vales", .salvar = "cmd_Salvar"},
      {.nome = "Form_PedidoCompras", .lista = "lstv_Pedidos_Compra", .salvar = "cmd_SalvarItem"},
      {.nome = "form_Requisicao", .lista = "ListV_ItensRequisicao", .salvar = "cmd_SalvarItem"},
      {.nome = "Form_Cotacao", .lista = "lstv_Cotacao", .salvar = nullptr,
       .linhas = {{"ListV_Cotando", "cmd_SalvarItem"}}},
      {.nome = "Form_MaquinasEquipamentos", .lista = "lstv_MaquinasEquipamentos", .salvar = "cmd_SalvarEquipamento"},
      {.nome = "Form_PedidoVendas", .lista = "ListV_Pedido", .salvar = "cmd_SalvarPedidoVendas"},
      {.nome = "Form_Financeiro", .lista = "lstv_Financeiro", .salvar = nullptr},
      {.nome = "Form_OF", .lista = "LstV_OP", .salvar = nullptr},
  };
}

class FecharSemPergunta : public teste::TelaComBanco {
 protected:
  void SetUp() override {
    TelaComBanco::SetUp();
    if (IsSkipped()) return;
    mundo = teste::construirMundo();
    // The lists open on periods around today's date.
    G::DATA_SISTEMA = QDate::currentDate();
    G::ID_EMPRESA_LOGADA = mundo.empresa;
    G::ID_ENTIDADE_LOGADA = mundo.entidadeEmpresa;
    G::UF_EMPRESA_LOGADA = QStringLiteral("SP");
    G::ID_USUARIO_LOGADO = mundo.ana;
    teste::registrarTodasAsTelas();
    area.resize(1600, 1000);
    area.show();
    ord::Telas::definirArea(&area);
  }
  void TearDown() override {
    area.closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ord::Telas::definirArea(nullptr);
    ord::Telas::esquecerInstancias();
    ord::Pesquisa::descartarDialogos();
    G::ID_ENTIDADE_LOGADA = 0;
    TelaComBanco::TearDown();
  }

  template <class W>
  W* controle(const char* nome) {
    return achar<W>(tela, nome);
  }
  // The tabs that hold w brought to the front by a click, as the user finds it.
  static void mostrar(QWidget* w) {
    std::vector<std::pair<QTabWidget*, int>> abas;
    for (QWidget* p = w; p && p->parentWidget(); p = p->parentWidget()) {
      // A tab's page sits in the tab widget's stack.
      if (auto* t = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr)) {
        const int i = t->indexOf(p);
        if (i >= 0) abas.emplace_back(t, i);
      }
    }
    for (auto it = abas.rbegin(); it != abas.rend(); ++it) clicarAba(it->first, it->second);
  }
  static void clicarAba(QTabWidget* abas, int i) {
    if (abas->currentIndex() == i || !abas->isTabEnabled(i) || !abas->isTabVisible(i)) return;
    QTest::mouseClick(abas->tabBar(), Qt::LeftButton, {}, abas->tabBar()->tabRect(i).center());
  }
  void apertar(const char* nome) {
    auto* b = controle<QAbstractButton>(nome);
    if (!b) return;
    mostrar(b);
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << nome;
    QTest::mouseClick(b, Qt::LeftButton);
  }
  // A double-click on the first row of the list.
  void abrirPrimeira(const char* nome) {
    if (!nome) return;
    auto* lista = controle<QTreeView>(nome);
    if (!lista) return;
    mostrar(lista);
    ASSERT_GT(lista->model()->rowCount(), 0) << nome << ": the fixture has a saved one";
    // On its widest column in view: not a tick box, and not a column the
    // list shows only past its right edge.
    const QRect vista = lista->viewport()->rect();
    QRect r;
    for (int c = 0; c < lista->model()->columnCount(); ++c) {
      const QRect celula = lista->visualRect(lista->model()->index(0, c)).intersected(vista);
      if (celula.width() > r.width()) r = celula;
    }
    ASSERT_FALSE(r.isEmpty()) << nome << ": the first row is in view";
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, r.center());
  }
  // The screen's close (Esc closes its sub-window as the close box does): it
  // closes, and nothing was asked.
  void fechar(const char* caminho) {
    auto* sub = qobject_cast<QMdiSubWindow*>(tela->parentWidget());
    ASSERT_TRUE(sub) << caminho;
    sub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(prompts.textos().contains(kPergunta)) << caminho << ": " << prompts.textos().join(" | ").toStdString();
    EXPECT_TRUE(!tela || !tela->isVisible()) << caminho;
  }
  void abrir(const TelaDeDocumento& t) {
    prompts.limpar();
    tela = ord::Telas::abrir(QString::fromLatin1(t.nome));
    ASSERT_TRUE(tela) << t.nome;
    QApplication::setActiveWindow(tela->window());
  }

  // The customer's voucher, sales order and receivable of `hoje`, as saves leave them.
  void documentosDoCliente(const QDate& hoje) {
    ord::Banco& b = db();
    b.inserir("VALES", "ID_VALE",
              {{"ID_EMPRESA", mundo.empresa},
               {"NUMERO_VALE", 5},
               {"Data_Vale", hoje},
               {"ID_FORMA_PGTO", mundo.prazo},
               {"ID_ENTIDADE", mundo.cliente},
               {"Valor_Total_Vale", 30}});
    b.inserir("PEDIDO_VENDA", "ID_PEDIDO_VENDA",
              {{"ID_EMPRESA", mundo.empresa}, {"ID_ENTIDADE", mundo.cliente}, {"Data_Pedido", hoje}});
    b.inserir("C_PAGAR_RECEBER", "ID_C_PAGAR_RECEBER",
              {{"ID_EMPRESA", mundo.empresa},
               {"ID_ENTIDADE", mundo.cliente},
               {"C_RECEBER", 1},
               {"Data_Vencimento", hoje},
               {"Data_Vencimento_Inicial", hoje},
               {"Valor", 30},
               {"Valor_Final", 30},
               {"Valor_Saldo", 30}});
  }
  // Beside the world's participants, products (the first with its bill of
  // materials), quote and machine: one saved document of each other kind.
  void documentosSalvos() {
    ord::Banco& b = db();
    const QDate hoje = G::DATA_SISTEMA;
    b.executar("UPDATE ORCAMENTO SET DATA_CADASTRO = ?", {hoje});
    b.executar("UPDATE ENTIDADE SET CNPJ = ? WHERE CNPJ IS NULL", {QStringLiteral("11222333000181")});
    const qint64 nota = b.inserir("NOTA_FISCAL_ENTRADA", "ID_NOTA_FISCAL_ENTRADA",
                                  {{"ID_EMPRESA", mundo.empresa},
                                   {"NUMERO_NFe", 321},
                                   {"CHAVE_NFE", QStringLiteral("35240312345678000195550010000003211000003210")},
                                   {"DATA_EMISSAO", hoje},
                                   {"DATA_ENTRADA", hoje},
                                   {"ID_FORMA_PGTO", mundo.prazo},
                                   {"ID_ENTIDADE", mundo.fornecedor1},
                                   {"TT_VALOR_FATURA", 30}});
    b.inserir("NOTA_FISCAL_ENTRADA_ITENS", "ID_NOTA_FISCAL_ENTRADA_ITEM",
              {{"ID_NOTA_FISCAL_ENTRADA", nota},
               {"ID_ITEM", mundo.produto1},
               {"QUANTIDADE", 3},
               {"VALOR_UNITARIO", 10},
               {"VALOR_SUBTOTAL", 30}});
    const qint64 notaSaida = b.inserir("NOTA_FISCAL_SAIDA", "ID_NOTA_FISCAL_SAIDA",
                                       {{"ID_EMPRESA", mundo.empresa},
                                        {"NUMERO_NFe", 12},
                                        {"DATA_EMISSAO", hoje},
                                        {"ID_FORMA_PGTO", mundo.prazo},
                                        {"ID_ENTIDADE_CLIENTE", mundo.cliente},
                                        {"TT_VALOR_FATURA", 30}});
    // Its item as a save would have left it, with the CFOP's situations.
    ord::Valores itemSaida = {{"ID_NOTA_FISCAL_SAIDA", notaSaida}, {"ID_ITEM", mundo.produto1},
                              {"ID_CFOP", mundo.cfop5102},        {"ID_NCM", mundo.ncm},
                              {"ID_Unidade", mundo.unidade},      {"ID_CRT", 3},
                              {"QUANTIDADE", 3},                  {"VALOR_UNITARIO", 10},
                              {"VALOR_SUBTOTAL", 30},             {"MODALIDADE_BC", "3 - Valor Operacional"}};
    const std::optional<ord::Linha> cfop = b.primeira("SELECT * FROM CFOP WHERE ID_CFOP = ?", {mundo.cfop5102});
    ASSERT_TRUE(cfop);
    for (const char* id : {"ID_ORIGEM", "ID_CST_ICMS", "ID_CST_IPI", "ID_CST_PIS", "ID_CST_COFINS", "ID_CELI"}) {
      itemSaida.emplace_back(QString::fromLatin1(id), cfop->inteiro(QString::fromLatin1(id)));
    }
    b.inserir("NOTA_FISCAL_SAIDA_ITENS", "ID_NOTA_FISCAL_SAIDA_ITEM", itemSaida);
    b.inserir("COMPRAS_PEDIDO", "ID_PEDIDO_COMPRA",
              {{"ID_EMPRESA", mundo.empresa}, {"ID_ENTIDADE", mundo.fornecedor1}, {"DATA_CADASTRO", hoje}});
    documentosDoCliente(hoje);
    b.inserir("ORDEM_PRODUCAO", "ID_OP",
              {{"ID_ITEM", mundo.produto1}, {"Quantidade", 5}, {"DATA_CADASTRO", hoje}});
    namespace K = teste::compras;
    const qint64 requisicao =
        K::requisicao(b, {.item = mundo.produto1, .estado = K::Estado::Enviada, .empresa = mundo.empresa});
    K::requisicao(b, {.item = mundo.produto2, .empresa = mundo.empresa});
    K::cotacao(b, {.requisicao = requisicao, .fornecedor = mundo.fornecedor1, .subtotal = 10, .original = 10});
    b.executar("UPDATE COMPRAS_REQUISICAO SET DATA_CADASTRO = ?", {hoje});

  }

  teste::Mundo mundo;
  QMdiArea area;
  QPointer<QWidget> tela;
};

TEST_P(FecharSemPergunta, OQueATelaMostraOuGravaSozinhaNaoEhAlteracao) {
  documentosSalvos();
  const std::vector<TelaDeDocumento> telas = telasDeDocumento();
  for (const TelaDeDocumento& t : telas) {
    SCOPED_TRACE(t.nome);
    abrir(t);
    fechar("aberta");

    if (t.lista) {
      abrir(t);
      abrirPrimeira(t.lista);
      fechar("documento aberto");
    }

    abrir(t);
    if (t.lista) abrirPrimeira(t.lista);
    for (QTabWidget* abas : tela->findChildren<QTabWidget*>()) {
      if (!abas->isVisible()) continue;
      for (int i = 0; i < abas->count(); ++i) clicarAba(abas, i);
    }
    fechar("abas");

    if (t.salvar) {
      abrir(t);
      abrirPrimeira(t.lista);
      apertar(t.salvar);
      fechar("gravado como estava");
    }
    for (const Linha& l : t.linhas) {
      abrir(t);
      abrirPrimeira(t.lista);
      abrirPrimeira(l.dentro);
      abrirPrimeira(l.lista);
      apertar(l.salvar);
      fechar(l.lista);
    }
    for (const char* g : t.gerar) {
      abrir(t);
      abrirPrimeira(t.lista);
      apertar(g);
      fechar(g);
    }
  }
}

// A participant picked through the search dialog is typed work, whether the
// box that names it can be typed into or not: each screen that picks one into
// its edit frame asks once before Esc or the close box throws it away (No
// keeps the screen and the pick), and asks nothing once it is saved. A pick
// into a list's filter is no typed work, and drops none a document holds.
struct TelaQueEscolhe {
  const char* nome;
  std::vector<const char*> abrir;  // lists double-clicked and buttons pressed, in order, to open the frame
  const char* caixa;               // a box clicked after the pick
  qint64 Mundo::*participante;     // who is picked
  const char* salvar = nullptr;    // the frame's save (nullptr: the pick is not saved here)
  std::vector<std::pair<const char*, const char*>> preencher{};  // typed before the save: box, text
  bool escNaTela = false;  // the screen takes keys only with the focus on itself
};

// Whatever changes a box after the screen loaded its frame is a change: the
// mouse wheel turned over a combo box of any watched frame of the document
// screens counts as a key would (the frame holds unsaved changes, and turned
// back it holds none), and a close after it asks first.
// Every edit frame with a save button is watched: found from the screens
// themselves, each button named for saving or confirming (its name says
// "salvar", "grava" or "confirm") sits inside a frame a watcher counts the
// unsaved changes of, or on a screen whose document frame owns them.
TEST_P(FecharSemPergunta, TodoQuadroComBotaoDeSalvarEhVigiado) {
  struct Fora {
    const char* nomeTela;
    const char* botao;
    const char* motivo;
  };
  const Fora fora[] = {
      {"Form_CFOP", "cmd_Confirma_Pesquisa", "confirma a pesquisa da lista; não grava nada"},
      {"Form_NCM", "cmd_Confirma_Pesquisa", "confirma a pesquisa da lista; não grava nada"},
      {"Form_FATURAMENTO", "cmd_SalvarNF", "ao lado das abas, grava o cabeçalho, cuja aba a nota vigia"},
      {"Form_FATURAMENTO", "cmd_SalvarNF_2", "ao lado das abas, grava o cabeçalho, cuja aba a nota vigia"},
      {"Form_Formacao_Preco", "cmd_SalvarListaProduto", "tela sem ação nos botões (listada nos botões das telas)"},
      {"Form_Treinamentos", "cmd_SalvarTreinamento", "tela sem ação nos botões (listada nos botões das telas)"},
      {"Form_Treinamentos", "cmd_SalvarListaProduto", "tela sem ação nos botões (listada nos botões das telas)"},
      {"Form_ZOPA", "cmd_Salvar_Manutencao", "tela sem dados por trás: o botão não grava"},
  };
  const auto listado = [&](const QString& nomeTela, const QString& botao) {
    return std::any_of(std::begin(fora), std::end(fora), [&](const Fora& f) {
      return nomeTela == QLatin1String(f.nomeTela) && botao == QLatin1String(f.botao);
    });
  };
  QStringList semVigia;
  for (const QString& n : ord::Telas::nomes()) {
    QWidget* t = ord::Telas::abrir(n);
    ASSERT_TRUE(t) << n.toStdString();
    const QList<ord::VigiaQuadro*> vigias = t->findChildren<ord::VigiaQuadro*>();
    for (QAbstractButton* b : t->findChildren<QAbstractButton*>()) {
      const QString nome = b->objectName().toLower();
      if (!nome.contains(QLatin1String("salvar")) && !nome.contains(QLatin1String("grava")) &&
          !nome.contains(QLatin1String("confirm"))) {
        continue;
      }
      const bool vigiado = std::any_of(vigias.begin(), vigias.end(), [b](const ord::VigiaQuadro* v) {
        return v->quadro() && (v->quadro() == b || v->quadro()->isAncestorOf(b));
      });
      if (!vigiado && !listado(n, b->objectName())) semVigia << n + QStringLiteral(": ") + b->objectName();
    }
    if (auto* sub = qobject_cast<QMdiSubWindow*>(t->parentWidget())) sub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  EXPECT_TRUE(semVigia.isEmpty()) << "botões de salvar fora de um quadro vigiado:\n  "
                                  << semVigia.join(QStringLiteral("\n  ")).toStdString();
}

TEST_P(FecharSemPergunta, ComboGiradaPelaRodaDoMouseEhAlteracao) {
  documentosSalvos();
  const auto girar = [](QComboBox* c, int passo) {
    const QPoint meio = c->rect().center();
    QWheelEvent roda(meio, c->mapToGlobal(meio), {}, QPoint(0, passo), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                     false);
    QApplication::sendEvent(c, &roda);
  };
  int giradas = 0;
  for (const TelaDeDocumento& t : telasDeDocumento()) {
    if (!t.lista) continue;
    SCOPED_TRACE(t.nome);
    abrir(t);
    abrirPrimeira(t.lista);
    // The load is over once the screen's handlers have run.
    QCoreApplication::processEvents();
    QComboBox* girada = nullptr;
    for (ord::VigiaQuadro* v : tela->findChildren<ord::VigiaQuadro*>()) {
      if (!v->quadro() || !v->quadro()->isVisible() || v->alteracoesPendentes()) continue;
      for (QComboBox* c : v->quadro()->findChildren<QComboBox*>()) {
        if (!c->isVisible() || !c->isEnabled() || c->count() < 2) continue;
        const QString antes = c->currentText();
        const int indice = c->currentIndex();
        const int passo = c->currentIndex() + 1 < c->count() ? -120 : 120;
        girar(c, passo);
        QCoreApplication::processEvents();
        if (c->currentText() == antes) continue;  // a combo the wheel does not turn
        ++giradas;
        EXPECT_TRUE(v->alteracoesPendentes()) << c->objectName().toStdString();
        // Put back as it was (what the pick filled in other boxes too), the frame counts from here.
        c->setCurrentIndex(indice);
        if (c->isEditable()) c->setEditText(antes);
        v->esquecer();
        QCoreApplication::processEvents();
        EXPECT_FALSE(v->alteracoesPendentes()) << c->objectName().toStdString();
        if (!girada) girada = c;
      }
    }
    if (!girada) continue;
    // Turned again on the document opened anew, the close asks first.
    const QString nome = girada->objectName();
    qobject_cast<QMdiSubWindow*>(tela->parentWidget())->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    abrir(t);
    abrirPrimeira(t.lista);
    QCoreApplication::processEvents();
    girada = controle<QComboBox>(nome.toLatin1().constData());
    ASSERT_TRUE(girada);
    girar(girada, girada->currentIndex() + 1 < girada->count() ? -120 : 120);
    QCoreApplication::processEvents();
    prompts.limpar();
    prompts.responder(ord::Resposta::Sim);
    qobject_cast<QMdiSubWindow*>(tela->parentWidget())->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(prompts.textos().count(kPergunta), 1) << nome.toStdString();
  }
  EXPECT_GT(giradas, 15);
}

TEST_P(FecharSemPergunta, ParticipanteEscolhidoPelaPesquisaPerguntaAntesDeSerDescartado) {
  ord::Banco& b = db();
  const QDate hoje = G::DATA_SISTEMA;
  b.executar("UPDATE ORCAMENTO SET DATA_CADASTRO = ?", {hoje});
  b.executar("UPDATE ENTIDADE SET CNPJ = ? WHERE CNPJ IS NULL", {QStringLiteral("11222333000181")});
  documentosDoCliente(hoje);
  b.inserir("NOTA_FISCAL_ENTRADA", "ID_NOTA_FISCAL_ENTRADA",
            {{"ID_EMPRESA", mundo.empresa},
             {"NUMERO_NFe", 321},
             {"CHAVE_NFE", QStringLiteral("35240312345678000195550010000003211000003210")},
             {"DATA_EMISSAO", hoje},
             {"DATA_ENTRADA", hoje},
             {"ID_FORMA_PGTO", mundo.prazo},
             {"ID_ENTIDADE", mundo.fornecedor1},
             {"TT_VALOR_FATURA", 30}});
  namespace K = teste::compras;
  const qint64 requisicao =
      K::requisicao(b, {.item = mundo.produto1, .estado = K::Estado::Enviada, .empresa = mundo.empresa});
  K::cotacao(b, {.requisicao = requisicao, .fornecedor = mundo.fornecedor1, .subtotal = 10, .original = 10});
  b.executar("UPDATE COMPRAS_REQUISICAO SET DATA_CADASTRO = ?", {hoje});
  ord::Pesquisa::carregarListas();

  const std::vector<TelaQueEscolhe> telas = {
      {.nome = "Form_VALES", .abrir = {"lstV_Vales"}, .caixa = "txt_DataVale", .participante = &Mundo::consumidor,
       .salvar = "cmd_Salvar"},
      {.nome = "Form_Cotacao", .abrir = {"lstv_Cotacao"}, .caixa = "txt_Contato",
       .participante = &Mundo::fornecedor2, .salvar = "cmd_SalvarItem",
       .preencher = {{"txt_vl_Unitario_Original", "10"}, {"txt_Prazo_Entrega", "31/12/2030"}}},
      {.nome = "Form_FollowUp", .abrir = {"cmd_add_Followup"}, .caixa = "txt_DataFollowUp",
       .participante = &Mundo::consumidor, .salvar = "cmd_SalvarFollowUp"},
      {.nome = "Form_RASTREIO_MANUTENCAO", .abrir = {"cmd_NOVO"}, .caixa = "txt_Dt_Manutencao",
       .participante = &Mundo::consumidor, .escNaTela = true},
      {.nome = "Form_PedidoVendas", .abrir = {"ListV_Pedido"}, .caixa = "txt_DataPedido",
       .participante = &Mundo::consumidor, .salvar = "cmd_SalvarPedidoVendas"},
      {.nome = "Form_Orcamento", .abrir = {"lstv_Orcamentos"}, .caixa = "txt_ObsOrcamento",
       .participante = &Mundo::consumidor, .salvar = "cmd_SalvarOrcamento"},
      {.nome = "Form_RecebimentoMaterial", .abrir = {"lstv_NFeRecebimento"}, .caixa = "txt_DataEntrada",
       .participante = &Mundo::fornecedor2, .salvar = "cmd_SalvarNFRecebimento"},
      {.nome = "Form_FATURAMENTO", .abrir = {"cmd_NovoRegistro"}, .caixa = "txt_DataSaida",
       .participante = &Mundo::consumidor, .salvar = "cmd_SalvarNF",
       .preencher = {{"cbo_serie", "1"}, {"cbo_Tipo_operacao", "1 - Saida"}, {"cbo_destino_operacao", "1"},
                     {"cbo_tipo_emissao", "1"}, {"cbo_finalidade_emissao", "1"}, {"cbo_consumidor_final", "0"},
                     {"cbo_tipo_pagamento", "0"}, {"txt_YA02a_xPag_Meio_Pagamento_Descri", "Boleto"},
                     {"cbo_FreteporConta", "9"}}},
  };
  auto* dialogo = ord::Pesquisa::dialogoEntidade();
  // The search's double-click on the participant's row.
  const auto escolher = [&](qint64 id) {
    ASSERT_TRUE(dialogo->isVisible());
    auto* lista = achar<QTreeView>(dialogo, "lstv_Entidades_busca");
    ASSERT_TRUE(lista);
    QAbstractItemModel* m = lista->model();
    int linha = -1;
    for (int i = 0; i < m->rowCount(); ++i) {
      if (m->index(i, 0).data().toLongLong() == id) linha = i;
    }
    ASSERT_GE(linha, 0) << id;
    int coluna = 1;
    while (coluna < m->columnCount() && lista->isColumnHidden(coluna)) ++coluna;
    const QRect r = lista->visualRect(m->index(linha, coluna));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_FALSE(dialogo->isVisible());
  };
  const auto passos = [&](const std::vector<const char*>& nomes) {
    for (const char* n : nomes) {
      if (tela->findChild<QTreeView*>(QString::fromLatin1(n))) abrirPrimeira(n);
      else apertar(n);
    }
  };
  // The frame opened, the participant picked through the search, a click in another box.
  const auto escolherNoQuadro = [&](const TelaQueEscolhe& t) {
    abrir({.nome = t.nome, .lista = nullptr, .salvar = nullptr});
    passos(t.abrir);
    apertar("cmd_Busca_entidade");
    escolher(mundo.*t.participante);
    // The user comes back to the screen's window.
    QApplication::setActiveWindow(tela->window());
    auto* caixa = controle<QWidget>(t.caixa);
    ASSERT_TRUE(caixa);
    mostrar(caixa);
    ASSERT_TRUE(caixa->isVisible()) << t.caixa;
    QTest::mouseClick(caixa, Qt::LeftButton);
    prompts.limpar();
  };
  const auto sub = [&] { return qobject_cast<QMdiSubWindow*>(tela->parentWidget()); };
  for (const TelaQueEscolhe& t : telas) {
    SCOPED_TRACE(t.nome);
    // Esc: asked once; Yes closes.
    escolherNoQuadro(t);
    prompts.responder(ord::Resposta::Sim);
    QWidget* foco = QApplication::focusWidget();
    if (t.escNaTela) {
      tela->setFocus();
      foco = tela;
    }
    ASSERT_TRUE(foco);
    QTest::keyClick(foco, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(prompts.textos(), QStringList{kPergunta}) << "Esc";
    EXPECT_TRUE(!tela || !tela->isVisible()) << "Esc";
    if (tela) area.closeAllSubWindows();

    // The close box: asked once; No keeps the screen and the pick.
    escolherNoQuadro(t);
    auto* moldura = sub();
    ASSERT_TRUE(moldura);
    prompts.responder(ord::Resposta::Nao);
    EXPECT_FALSE(moldura->close());
    EXPECT_EQ(prompts.textos(), QStringList{kPergunta}) << "close box";
    EXPECT_TRUE(tela && tela->isVisible()) << "close box";
    prompts.responder(ord::Resposta::Sim);
    moldura->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!tela || !tela->isVisible());

    // Saved: nothing is asked.
    if (!t.salvar) continue;
    escolherNoQuadro(t);
    for (const auto& [nome, texto] : t.preencher) {
      auto* caixa = controle<QWidget>(nome);
      ASSERT_TRUE(caixa);
      QTest::mouseClick(caixa, Qt::LeftButton);
      QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(caixa, QString::fromLatin1(texto));
    }
    apertar(t.salvar);
    prompts.limpar();
    fechar("gravado");
    if (tela) area.closeAllSubWindows();
  }

  // The other screens that take the search's hand-back pick a participant
  // into a list's filter, outside any edit frame: no typed work, nothing asked.
  struct Filtro {
    const char* nome;
    const char* busca;  // the filter's search button
    const char* caixa;  // a box of the filter clicked after the pick
    const char* nomeMostrado;  // the box the participant's name goes to
    std::vector<const char*> abrir;  // lists double-clicked and buttons pressed to open a document in the frame
    const char* digitar;             // a box of that document typed into
    const char* digitado;            // what is typed there over what it held
    bool fechaODocumento = false;    // the pick closes the open document (its participant is the filter's)
  };
  const std::vector<Filtro> filtros = {
      {"Form_VALES", "cmd_Busca_Entidade_pesquisa", "txt_Data_Inicial", "txt_Pesquisa_Entidade", {"lstV_Vales"},
       "txt_Observacoes", "ANOTADO A MAO"},
      {"Form_PedidoVendas", "cmd_PesquisaCliente", "txt_DataInicial", "cbo_SelecionaCliente", {"ListV_Pedido"},
       "txt_DataPedido", "31/12/2030"},
      {"Form_Orcamento", "cmd_Busca_Entidade_2", "txt_Data_Inicio", "cbo_Pesquisa_Entidade", {"lstv_Orcamentos"},
       "txt_ObsOrcamento", "ANOTADO A MAO"},
      {"Form_Financeiro", "cmd_Busca_entidade", "txt_DataIinicial", "txt_Entidade", {"lstv_Financeiro"},
       "txt_Observacoes", "ANOTADO A MAO", true},
      {"Form_ListaPrecos", "cmd_PESQUISAR", "txt_dt_vigencia_pesquisa", "txt_Entidade", {"Cmd_ADDLISTA"},
       "txt_NomeLista", "ANOTADO A MAO"},
  };
  for (const Filtro& f : filtros) {
    SCOPED_TRACE(f.nome);
    abrir({.nome = f.nome, .lista = nullptr, .salvar = nullptr});
    apertar(f.busca);
    escolher(mundo.consumidor);
    QApplication::setActiveWindow(tela->window());
    auto* mostrado = controle<QLineEdit>(f.nomeMostrado);
    ASSERT_TRUE(mostrado);
    EXPECT_FALSE(mostrado->text().isEmpty()) << "the pick reached the filter";
    auto* caixa = controle<QWidget>(f.caixa);
    ASSERT_TRUE(caixa);
    mostrar(caixa);
    QTest::mouseClick(caixa, Qt::LeftButton);
    prompts.limpar();
    fechar("filtro");
    if (tela) area.closeAllSubWindows();
  }

  // The same picks with a document open in the frame. The search is opened
  // from the filter first and stays beside the screen while the clerk opens
  // a document and types into it; then the pick comes back. Typed work is
  // never dropped unasked: where the pick closes the open document it asks
  // first (No keeps the document with its text and the filter as it was; Yes
  // closes it and filters), elsewhere the document stays as typed. With
  // nothing typed the pick asks nothing.
  const auto textoDe = [](const QWidget* w) {
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) return p->toPlainText();
    return QString();
  };
  QPointer<QWidget> caixa;
  const auto abrirComDocumento = [&](const Filtro& f, bool digitar) {
    abrir({.nome = f.nome, .lista = nullptr, .salvar = nullptr});
    apertar(f.busca);
    ASSERT_TRUE(dialogo->isVisible());
    QApplication::setActiveWindow(tela->window());
    passos(f.abrir);
    caixa = controle<QWidget>(f.digitar);
    ASSERT_TRUE(caixa);
    mostrar(caixa);
    ASSERT_TRUE(caixa->isVisible()) << f.digitar << ": the document is open";
    if (digitar) {
      QTest::mouseClick(caixa, Qt::LeftButton);
      QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(caixa, QString::fromLatin1(f.digitado));
      ASSERT_EQ(textoDe(caixa), QString::fromLatin1(f.digitado));
    }
    prompts.limpar();
  };
  for (const Filtro& f : filtros) {
    SCOPED_TRACE(f.nome);
    // Typed into, and No where it is asked: the document and its text stay,
    // and the close still asks for them.
    abrirComDocumento(f, true);
    if (f.fechaODocumento) prompts.responder(ord::Resposta::Nao);
    escolher(mundo.consumidor);
    QApplication::setActiveWindow(tela->window());
    auto* mostrado = controle<QLineEdit>(f.nomeMostrado);
    ASSERT_TRUE(mostrado);
    if (f.fechaODocumento) {
      EXPECT_EQ(prompts.textos(), QStringList{kPergunta}) << "pick over typed work";
      EXPECT_TRUE(mostrado->text().isEmpty()) << "No leaves the filter as it was";
    } else {
      EXPECT_EQ(prompts.textos(), QStringList()) << "pick beside an open document";
    }
    ASSERT_TRUE(caixa);
    EXPECT_TRUE(caixa->isVisible()) << "the document stays open";
    EXPECT_EQ(textoDe(caixa), QString::fromLatin1(f.digitado)) << "the typed text stays";
    prompts.limpar();
    prompts.responder(ord::Resposta::Sim);
    sub()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(prompts.textos(), QStringList{kPergunta}) << "the typed work is still there to ask about";
    EXPECT_TRUE(!tela || !tela->isVisible());
    if (tela) area.closeAllSubWindows();
    if (!f.fechaODocumento) continue;

    // Typed into, and Yes: the document closes and the filter takes the pick.
    abrirComDocumento(f, true);
    prompts.responder(ord::Resposta::Sim);
    escolher(mundo.consumidor);
    QApplication::setActiveWindow(tela->window());
    EXPECT_EQ(prompts.textos(), QStringList{kPergunta}) << "Yes";
    EXPECT_TRUE(caixa && !caixa->isVisible()) << "Yes closes the document";
    EXPECT_FALSE(controle<QLineEdit>(f.nomeMostrado)->text().isEmpty()) << "Yes applies the filter";
    prompts.limpar();
    fechar("descartado");
    if (tela) area.closeAllSubWindows();

    // Opened and not typed into: closed and filtered, nothing asked.
    abrirComDocumento(f, false);
    escolher(mundo.consumidor);
    QApplication::setActiveWindow(tela->window());
    EXPECT_EQ(prompts.textos(), QStringList()) << "nothing typed";
    EXPECT_TRUE(caixa && !caixa->isVisible());
    EXPECT_FALSE(controle<QLineEdit>(f.nomeMostrado)->text().isEmpty());
    fechar("sem digitar");
    if (tela) area.closeAllSubWindows();
  }
}

ORDANIX_NOS_DOIS_MOTORES(FecharSemPergunta);

}  // namespace

}  // namespace test_fechar_sem_pergunta
