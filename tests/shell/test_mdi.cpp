/*
 * Drives the MDI main window the way a user would: it triggers menu entries, clicks the menu bar,
 * closes windows, and checks what opened, what was asked and what was written. Fake screens and
 * actions go into the ord::Telas registry under their real names, so a test sees which entry
 * reached which one. Message boxes and file dialogs are answered by a script whose replies are
 * queued before the step that needs them. Login state, paths and registrations are shared by the
 * whole process, so both fixtures reset them before and after a test. JanelaPrincipal covers the
 * window itself; DireitosDoMenu repeats its tests on both database engines to check user rights.
 */
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QTreeView>
#include <QImage>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <map>
#include <set>

#include "foundation/mdl_abre_banco.h"
#include "foundation/mdl_globais.h"
#include "foundation/mdl_login.h"
#include "platform/ini.h"
#include "platform/programa.h"
#include "shell/mdi.h"
#include "screen_kit/controle_cadastro.h"
#include "shell/menu_direito.h"
#include "platform/telas.h"
#include "support/banco_teste.h"
#include "support/fabrica.h"
#include "support/prompt_roteiro.h"

namespace test_mdi {

namespace {

namespace G = MDL_GLOBAIS;
using teste::Exibido;

// The full text is compared, so a change to the wording in the program must be made here too.
const QString kNaoDisponivel = QStringLiteral("Esta tela ainda não está disponível nesta versão do Ordanix.");

// Fake screen that the registry builds in place of a real one. It counts calls to its add command,
// can refuse to close, and can grow a real ControleCadastro with an edit frame, so that the
// unsaved-work question is exercised with genuine register state.
class TelaFalsa : public QWidget {
  Q_OBJECT
 public:
  int adicoes = 0;
  // Read at each close, so a test can have the same screen refuse once and then let it go.
  bool recusaFechar = false;
  // An edit frame of a register, opened for a new row and typed into as the
  // user types.
  void digitarNoQuadro(const QString& texto) {
    // The frame is built on the first call and reused afterwards; a later call just types more
    // into the same box.
    if (!cadastro) {
      lista = new QTreeView(this);
      quadro = new QGroupBox(this);
      caixa = new QLineEdit(quadro);
      // Parented to the screen like the widgets it manages, so closing and deleting the screen
      // takes the register with it and nothing is freed by hand.
      cadastro = new ord::ControleCadastro(
          {.tabela = {.nome = QStringLiteral("UNIDADES"), .chave = QStringLiteral("ID_Unidade")},
           .lista = lista,
           .quadro = quadro,
           .campos = {ord::ControleCadastro::campoTexto(caixa, QStringLiteral("Unidade"))}},
          this);
      // Opens the frame for a new row before any key is sent, so the keys count as the user's
      // change against the frame as it was loaded.
      cadastro->adicionarClick();
    }
    // An empty text sends no key at all: digitarNoQuadro("") leaves a frame open but unchanged,
    // the case that must close without a question.
    QTest::keyClicks(caixa, texto);
  }
  QTreeView* lista = nullptr;
  QGroupBox* quadro = nullptr;
  QLineEdit* caixa = nullptr;
  ord::ControleCadastro* cadastro = nullptr;
 public Q_SLOTS:
  // Kept as a slot so that it can be called by name through the meta-object, without the caller
  // knowing this class.
  void cmd_Add_Click() { ++adicoes; }

 protected:
  void closeEvent(QCloseEvent* ev) override {
    // A close event arrives accepted, so doing nothing lets the screen close; ignoring it makes
    // close() return false. The screen asks nothing itself, so a question seen in a test comes
    // from elsewhere.
    if (recusaFechar) ev->ignore();
  }
};

// Records the addresses handed to the desktop instead of opening a browser.
class Navegador : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> abertos;
 public Q_SLOTS:
  // QDesktopServices calls this by the name given to setUrlHandler, so it must remain a slot
  // taking one QUrl; renaming it means changing that string too.
  void abrir(const QUrl& url) { abertos << url; }
};

// One entry of the menu tree, as the user sees it.
struct Entrada {
  QString caminho;  // captions from the menu bar, joined by " > "
  QString nome;
  QAction* acao = nullptr;
  QMenu* menu = nullptr;  // the submenu it opens, if any
};

// Walks the menus depth first and appends each entry before its children, so the result reads from
// top to bottom as on screen. The caption path grows on the way down: "Vendas", then "Vendas >
// Relatórios", then "Vendas > Relatórios > Comissões".
void percorrer(const QList<QAction*>& acoes, const QString& pai, std::vector<Entrada>& saida) {
  for (QAction* a : acoes) {
    Entrada e;
    e.acao = a;
    e.menu = a->menu();
    // An entry that opens a submenu is known by the QMenu's object name, not by its action's; a
    // plain entry uses the action's own name.
    e.nome = e.menu ? e.menu->objectName() : a->objectName();
    e.caminho = pai.isEmpty() ? a->text() : pai + QStringLiteral(" > ") + a->text();
    saida.push_back(e);
    // Passes the path from the local copy and not from the element just stored: the recursion
    // appends to the same vector, and its growth would leave a reference into it dangling.
    if (e.menu) percorrer(e.menu->actions(), e.caminho, saida);
  }
}

// The actions and menus in the result still belong to the window, so the list may be used only
// while that MDI exists.
std::vector<Entrada> arvore(MDI& mdi) {
  std::vector<Entrada> v;
  percorrer(mdi.menuBar()->actions(), QString(), v);
  return v;
}

// Finds plain entries by object name. A submenu's name sits on its QMenu, so it is not found here.
// EXPECT is used because a function that returns a value cannot contain a fatal ASSERT.
QAction* entrada(MDI& mdi, const QString& nome) {
  auto* a = mdi.findChild<QAction*>(nome);
  EXPECT_NE(a, nullptr) << nome.toStdString();
  return a;
}

// Fixture for the main window without a login dialog: tests set the login globals directly,
// register fake screens by name and read back what was created, asked and ended.
class JanelaPrincipal : public ::testing::Test {
 protected:
  void SetUp() override {
    G::LIMPA_ESTADO();
    MDL_ABRE_BANCO::CAMINHO_PLANO_FUNDO_INI.clear();
    // The configuration file is looked for in this folder, so the window under test and ini()
    // below work on the same temporary file.
    G::CAMINHO_SISTEMA = pasta.path();
    // Replaces the real end of the program with a counter; otherwise leaving through the menu or
    // closing the window would end the test run.
    ord::definirEncerramento([this] { ++encerramentos; });
  }
  void TearDown() override {
    // Runs after the test body's locals are gone. Screen factories, actions and the holiday loader
    // hold references to those locals or to this fixture, so they must be dropped before another
    // test could call them.
    ord::Telas::esquecerInstancias();
    ord::Telas::esquecerRegistros();
    ord::Telas::definirCargaFeriados(nullptr);
    ord::definirEncerramento(nullptr);
    G::LIMPA_ESTADO();
    MDL_ABRE_BANCO::CAMINHO_PLANO_FUNDO_INI.clear();
  }
  // Chooses the first-access account and then marks it as logged in by hand; the password check is
  // not part of these tests.
  void entrarComoPrimeiroAcesso() {
    MDL_Login::USA_CONTA_PRIMEIRO_ACESSO();
    G::USUARIO_LOGADO = "Acesso";
    G::CONTA_INTERNA_LOGADA = true;
  }
  void entrarComoOrdanix() {
    G::USUARIO_LOGADO = "Ordanix";
    G::CONTA_INTERNA_LOGADA = true;
  }
  // A fake screen under that name; `criadas` counts the instances made.
  void registrarTela(const QString& nome, bool fechaNoLogin = false) {
    // The name is captured by value because the factory runs later, when the menu or a test opens
    // the screen. A second opening after a close replaces the pointer in `telas` and raises the
    // count, which is how a fresh screen is told from the old one.
    ord::Telas::registrar(nome, {[this, nome] {
                                   auto* t = new TelaFalsa;
                                   telas[nome] = t;
                                   ++criadas[nome];
                                   return t;
                                 },
                                 fechaNoLogin});
  }
  QString ini() const { return QDir(pasta.path()).filePath("Ordanix_Config.INI"); }

  QTemporaryDir pasta;
  teste::PromptRoteiro prompts;
  // QPointer turns null when Qt deletes the widget, so a false entry here proves that the screen
  // is gone and not merely hidden.
  std::map<QString, QPointer<TelaFalsa>> telas;
  std::map<QString, int> criadas;
  int encerramentos = 0;
};

TEST_F(JanelaPrincipal, ArvoreDoMenu) {
  MDI mdi;
  const auto v = arvore(mdi);
  // Submenus are counted as well as the entries that act. An entry added to or removed from the
  // menu changes this number.
  ASSERT_EQ(v.size(), 211u);

  std::set<QString> nomes;
  for (const auto& e : v) {
    EXPECT_FALSE(e.acao->isSeparator()) << e.caminho.toStdString();
    // Names must be unique because entries are looked up by name and their actions are registered
    // as "MDI.<name>_Click"; two equal names would share one action.
    EXPECT_TRUE(nomes.insert(e.nome).second) << "nome repetido: " << e.nome.toStdString();
  }

  QStringList topo;
  for (QAction* a : mdi.menuBar()->actions()) topo << a->text();
  EXPECT_EQ(topo, QStringList({"Gestão de Cadastros", "NFe Recebimento", "Estoques", "Compras", "Vendas",
                               "Faturamento", "Financeiro", "OS", "P.P.C.P.", "Indicadores", "Gestão de BI",
                               "Gestão de Pessoas", "Integrações", "Suporte Quorvin", "Verificar Atualizações",
                               "LOGIN", "SAIR"}));

  // Entries that cannot be chosen: switched off, or beneath one that is.
  const std::set<QString> inativas = {
      "relatoriostatuscotacoes", "relatoriostatusdospedidos", "formacaoprecosvenda",
      "listaprecos", "listapreços", "clientesatendidos", "saldoentregarProduto",
      "naofaturadosatrasadoscliente", "pedidosfaturadosnfe", "emissaoboleto", "Mnu_Rel_Mov_Finan_Baixa",
      "os", "MRP", "disponibilidademaquina", "statusdaproducao", "producaomqauina",
      "indicadorpontualidadecliente", "indicadorpontualidadefornecedores", "indicadorproducaomaquina",
      "indicadorproducaooperador", "disponibilidadefaturamento", "lucratividadeproducao", "evolucaoclientes",
      "evolucaoprecos", "fluxofinanceiro", "titulosematraso", "gestaopessoal", "informacoes"};
  std::set<QString> desligadas;
  for (const auto& e : v) {
    // Disabled submenus and the entries under them are collected alike, and the two sets are
    // compared whole, so an entry wrongly switched on fails as surely as one wrongly switched off.
    if (!e.acao->isEnabled()) desligadas.insert(e.nome);
  }
  EXPECT_EQ(desligadas, inativas);

  std::map<QString, QString> porCaminho;
  // Equal captions under the same parent share one key and the last one wins. The four rows of
  // hyphens collapse this way into "linha4", which is why they are checked from the full list
  // further down.
  for (const auto& e : v) porCaminho[e.caminho] = e.nome;
  const std::pair<const char*, const char*> amostras[] = {
      {"Gestão de Cadastros > Usuários > Mapeamento de Usuário", "mapeamento_user"},
      {"Gestão de Cadastros > Multi Empresa e Grupos > Cadastro de Empresas no Grupo", "empresasnogrupo"},
      {"Vendas > Relatórios > Comissões", "relatoriocomissões"},
      {"Vendas > Relatórios > Lista de Preços > Agrupado por Cliente", "listapreçoscliente"},
      {"Vendas > Relatórios > Pedidos em Carteira > Saldo dos Pedidos a Faturar", "listaprodutos"},
      {"Vendas > Relatórios > Orçamentos > •• Follow_Up", "follow"},
      {"Financeiro > Relatórios > Contas a Pagar > Agrupado por Data de Lançamento", "pagarlançamento"},
      {"P.P.C.P. > Relatórios > Apontamentos das Ordens de Produção > Produção Por Máquina << Em Breve >>",
       "producaomqauina"},
      {"Gestão de BI > Faturamento X Disponibilidade Produtiva ", "disponibilidadefaturamento"},
      {"Integrações > Info > Acesso Remoto", "suporte_team"},
  };
  for (const auto& [caminho, nome] : amostras) {
    // Captions must match to the character, including the trailing space in one of the samples. A
    // path that is not in the menu yields an empty name and shows up as a mismatch.
    EXPECT_EQ(porCaminho[QString::fromUtf8(caminho)], QString::fromUtf8(nome)) << caminho;
  }
  // The rows of hyphens are ordinary entries, in this order.
  QStringList hifens;
  for (const auto& e : v) {
    if (e.caminho == QStringLiteral("Gestão de Cadastros > -----------------------------------")) hifens << e.nome;
  }
  EXPECT_EQ(hifens, QStringList({"linha1", "linha2", "linha3", "linha4"}));
}

// Every entry that can be triggered opens exactly its screen, runs exactly the
// action named after it, or does nothing.
TEST_F(JanelaPrincipal, CadaEntradaAbreSuaTelaOuChamaSuaAcao) {
  MDI mdi;
  entrarComoOrdanix();
  // Without a logged company the "nfe" entry shows an error instead of its screen, which would
  // break the check that no prompt appeared.
  G::ID_EMPRESA_LOGADA = 1;
  const QStringList todasAsTelas = {
      "Form_ENTIDADE", "Form_CotacaoCambial", "Form_Bancos", "Form_TrackerID", "Form_RASTREIO_MANUTENCAO",
      "Form_UnidadeMedida", "Form_Operacoes", "Form_MotivoRefugo", "form_ITEM", "Form_ZOPA", "Form_NCM",
      "Form_CFOP", "Form_PlanoContas", "Form_Mapa_CContabil", "Form_NaturezaOperacao", "Form_AliquotasEstado",
      "Form_Excecao_NCM", "Form_Aliquotas_Simulacao", "Form_TermoFiscal", "Form_FormaPagamento",
      "Form_CentroCusto", "Form_PlanoContas_PESQUISA", "Form_Depositos", "Form_Feriados", "form_Usuarios",
      "Form_Uusarios_Empresas", "Form_EMPRESAS", "Form_GrupoEmpresarial", "Form_Grupo_Empresas",
      "Form_RecebimentoMaterial", "Form_Estoque", "Form_EstoqueMovimentacaoDepositos", "form_Requisicao",
      "Form_Cotacao", "Form_PedidoCompras", "Form_Formacao_Preco", "Form_ListaPrecos", "Form_FollowUp",
      "Form_Orcamento", "Form_PedidoVendas", "Form_VALES", "Form_ParametrizaNFe", "Form_Consulta_NFe",
      "Form_FATURAMENTO", "Form_Financeiro", "Form_Financeiro_Fluxo", "Form_EmissaoBoleto", "Form_OS",
      "Form_PCP", "Form_OF", "Form_MaquinasEquipamentos", "Form_HubTracker", "Form_Treinamentos",
      "Form_PedidoImportar"};
  // Holds the name of the entry being triggered. The factories and actions below file what they do
  // under it, so `efeitos` maps each entry to its consequences; an entry that does nothing gets no
  // key.
  QString atual;
  std::map<QString, QStringList> efeitos;
  for (const QString& t : todasAsTelas) {
    ord::Telas::registrar(t, {[&, t] {
                            efeitos[atual] << t;
                            return new TelaFalsa;
                          }});
  }
  // These four are handled by the window itself: picture dialog, login, exit and support page.
  // They are left out of the trigger loop because their effects would disturb it; other tests
  // cover them.
  const QStringList proprias = {"Plano_Fundo", "Login", "EndsGame", "callSuporte"};
  const auto v = arvore(mdi);
  for (const auto& e : v) {
    if (e.menu) continue;
    const QString nome = QStringLiteral("MDI.") + e.nome + QStringLiteral("_Click");
    // An action is registered for each entry without a submenu, even for those that open a screen,
    // so that an entry doing both would leave two effects and fail the check for exactly one.
    ord::Telas::registrarAcao(nome, [&, nome] { efeitos[atual] << nome; });
  }
  for (const auto& e : v) {
    if (e.menu || proprias.contains(e.nome)) continue;
    atual = e.nome;
    // Qt ignores a trigger on an action that is itself switched off, so such entries leave no
    // effect and need no special case here.
    e.acao->trigger();
  }
  EXPECT_TRUE(prompts.exibidos().empty()) << prompts.textos().join(" / ").toStdString();

  // Turns the result round, from screen to entry, so that the complete list of screens can be
  // compared and single pairs looked up by screen name.
  std::map<QString, QString> telaDe;
  int acoes = 0;
  for (const auto& [nome, lista] : efeitos) {
    ASSERT_EQ(lista.size(), 1) << nome.toStdString() << ": " << lista.join(", ").toStdString();
    if (lista[0].startsWith("MDI.")) {
      EXPECT_EQ(lista[0], "MDI." + nome + "_Click");
      ++acoes;
    } else {
      telaDe[lista[0]] = nome;
    }
  }
  // Every screen is reached by exactly one entry, except those of the four
  // switched-off entries.
  QStringList abertas;
  for (const auto& [tela, nome] : telaDe) abertas << tela;
  QStringList esperadas = todasAsTelas;
  for (const char* t : {"Form_Formacao_Preco", "Form_ListaPrecos", "Form_EmissaoBoleto", "Form_OS"}) {
    esperadas.removeOne(t);
  }
  // `abertas` comes out of a std::map and is already in QString order. The plain sort gives the
  // expected list the same case-sensitive order, in which "Form_" names precede "form_" names.
  esperadas.sort();
  EXPECT_EQ(abertas, esperadas);
  EXPECT_EQ(acoes, 92);  // 98 report, export and update entries, six of them switched off
  EXPECT_EQ(telaDe["Form_RASTREIO_MANUTENCAO"], "linha1");
  EXPECT_EQ(telaDe["Form_ZOPA"], "linha2");
  EXPECT_EQ(telaDe["Form_PlanoContas_PESQUISA"], "linha3");
  EXPECT_EQ(telaDe["Form_Excecao_NCM"], "ExcecoesEstados");
  EXPECT_EQ(telaDe["Form_Treinamentos"], "cursostreinamentos");
  EXPECT_EQ(telaDe["Form_FATURAMENTO"], "nfe");
  EXPECT_EQ(telaDe["form_Usuarios"], "Usuarios");
  EXPECT_EQ(telaDe["Form_Uusarios_Empresas"], "mapeamento_user");
  // count() is used because indexing would add an empty list for the name. Neither entry may have
  // had any effect at all.
  EXPECT_EQ(efeitos.count("linha4"), 0u);
  EXPECT_EQ(efeitos.count("colaboradores"), 0u);
}

TEST_F(JanelaPrincipal, TelaAbreUmaVezEFaltandoAvisa) {
  MDI mdi;
  mdi.show();
  entrarComoOrdanix();
  registrarTela("Form_CentroCusto");
  registrarTela("Form_Depositos");
  entrada(mdi, "CentroCusto")->trigger();
  entrada(mdi, "depositos")->trigger();
  entrada(mdi, "CentroCusto")->trigger();
  // The third trigger finds the screen still open: no second instance is made and there are still
  // two sub-windows, but this one becomes active again.
  EXPECT_EQ(criadas["Form_CentroCusto"], 1);
  EXPECT_EQ(mdi.area()->subWindowList().size(), 2);
  ASSERT_NE(mdi.area()->activeSubWindow(), nullptr);
  EXPECT_EQ(mdi.area()->activeSubWindow()->widget(), telas["Form_CentroCusto"]);  // brought to the front
  EXPECT_TRUE(prompts.exibidos().empty());

  // Neither the screen nor the report is built: a short message each, nothing opens.
  entrada(mdi, "NCM")->trigger();
  entrada(mdi, "relatorioparticipantes")->trigger();
  EXPECT_EQ(prompts.textos(), QStringList({kNaoDisponivel, kNaoDisponivel}));
  EXPECT_EQ(mdi.area()->subWindowList().size(), 2);

  // A registered action runs.
  int chamadas = 0;
  // Registered after the window was built and after the same entry had already answered "not
  // available", so this also shows that the action is looked up at each click, not once at
  // construction.
  ord::Telas::registrarAcao("MDI.relatorioparticipantes_Click", [&] { ++chamadas; });
  entrada(mdi, "relatorioparticipantes")->trigger();
  EXPECT_EQ(chamadas, 1);
}

TEST_F(JanelaPrincipal, FaturamentoSemEmpresaLogadaNaoAbre) {
  MDI mdi;
  entrarComoOrdanix();
  // The screen is registered so that the refusal can come only from the missing company and not
  // from a screen that is not available.
  registrarTela("Form_FATURAMENTO");
  entrada(mdi, "nfe")->trigger();
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].texto,
            QStringLiteral("Nenhuma Empresa Logada.\n\nRefaça o Login ou cadastre uma Empresa."));
  EXPECT_EQ(prompts.exibidos()[0].titulo, QStringLiteral("ERRO."));
  EXPECT_EQ(prompts.exibidos()[0].icone, ord::Icone::Critico);
  EXPECT_EQ(criadas["Form_FATURAMENTO"], 0);
}

TEST_F(JanelaPrincipal, PrimeiroAcessoSimAbreOCadastroDeUsuarioNumNovoUsuario) {
  teste::BancoTeste banco(ord::Motor::SQLite);
  // Set again once the test database exists, so the fixture's own folder is the one in force from
  // here on.
  G::CAMINHO_SISTEMA = pasta.path();
  MDI mdi;
  entrarComoPrimeiroAcesso();
  // Not built yet: a short message, no crash.
  prompts.responder(ord::Resposta::Sim);
  mdi.MDIForm_Activate();
  // The first text is the question and the second the notice. value() gives an empty string when
  // the second is absent, so the test fails there instead of stopping on a bad index.
  EXPECT_EQ(prompts.textos().value(1), kNaoDisponivel);

  registrarTela("form_Usuarios");
  prompts.responder(ord::Resposta::Nao);
  mdi.MDIForm_Activate();
  EXPECT_EQ(criadas["form_Usuarios"], 0);
  prompts.responder(ord::Resposta::Sim);
  mdi.MDIForm_Activate();
  ASSERT_TRUE(telas["form_Usuarios"]);
  // Yes does two things: it opens the screen and calls its add command once, so the user lands on
  // a new row.
  EXPECT_EQ(telas["form_Usuarios"]->adicoes, 1);
  EXPECT_EQ(mdi.area()->subWindowList().size(), 1);

  // Once the first user exists the offer is not made again.
  prompts.limpar();
  // The login globals still describe the first-access account; the row added to the database is
  // enough to end the offer.
  teste::criarUsuario({"ana", "1", "Ana", {"Master"}});
  mdi.MDIForm_Activate();
  EXPECT_TRUE(prompts.exibidos().empty());

  // Anyone else is not asked.
  prompts.limpar();
  G::USUARIO_LOGADO = "ana";
  G::ID_USUARIO_LOGADO = 7;
  G::CONTA_INTERNA_LOGADA = false;
  mdi.MDIForm_Activate();
  EXPECT_TRUE(prompts.exibidos().empty());
}

TEST_F(JanelaPrincipal, ImagemDeFundoGravadaNoIniEImagemRuimAvisada) {
  const QString boa = QDir(pasta.path()).filePath("fundo.jpg");
  const QString ruim = QDir(pasta.path()).filePath("texto.jpg");
  // The unusual size serves as a mark: later checks for 40 x 30 tell that this picture, and no
  // other, is the one in use.
  QImage img(40, 30, QImage::Format_RGB32);
  img.fill(Qt::blue);
  ASSERT_TRUE(img.save(boa, "JPG"));
  // The name ends in .jpg but the content is text, so it is the decoding that has to refuse the
  // file, not its extension.
  QFile f(ruim);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("isto não é uma imagem");
  f.close();
  int feriados = 0;
  ord::Telas::definirCargaFeriados([&] { ++feriados; });

  // The configuration file's picture is bad: warned at the first showing, the
  // holiday list loads all the same; showing again loads nothing.
  MDL_ABRE_BANCO::CAMINHO_PLANO_FUNDO_INI = ruim;
  MDI mdi;
  mdi.show();
  mdi.hide();
  mdi.show();
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].texto, QStringLiteral("Imagem de fundo inválida ou não encontrada."));
  EXPECT_EQ(prompts.exibidos()[0].titulo, QStringLiteral("ATENÇÃO !"));
  EXPECT_EQ(prompts.exibidos()[0].icone, ord::Icone::Exclamacao);
  EXPECT_EQ(feriados, 1);
  EXPECT_TRUE(mdi.imagemDeFundo().isNull());

  // Master picks a good picture: written to the configuration file, shown, holidays reloaded.
  prompts.limpar();
  entrarComoOrdanix();
  // The reply is the path the scripted file dialog returns. It must be queued before the entry is
  // triggered, because the dialog is answered during that call.
  prompts.responderTexto(boa);
  entrada(mdi, "Plano_Fundo")->trigger();
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].tipo, Exibido::Tipo::AbrirArquivo);
  EXPECT_EQ(MDL_INI::LE_INI("Plano_de_fundo", "Caminho", ini()), boa);
  EXPECT_EQ(mdi.imagemDeFundo().size(), QSize(40, 30));
  EXPECT_EQ(feriados, 2);

  // A file that is no picture: its path is written, the warning shown, the picture kept.
  prompts.limpar();
  prompts.responderTexto(ruim);
  entrada(mdi, "Plano_Fundo")->trigger();
  EXPECT_EQ(MDL_INI::LE_INI("Plano_de_fundo", "Caminho", ini()), ruim);
  EXPECT_EQ(prompts.textos().value(1), QStringLiteral("Imagem de fundo inválida ou não encontrada."));
  EXPECT_EQ(mdi.imagemDeFundo().size(), QSize(40, 30));

  // Cancelled: nothing written, nothing reloaded.
  prompts.limpar();
  feriados = 0;
  // The previous step left the bad path in the file. Putting the good one back gives a known
  // value, so any write after a cancelled dialog would show. No reply is queued, and the script
  // takes that as a cancel.
  MDL_INI::GRAVA_INI("Plano_de_fundo", "Caminho", boa, ini());
  entrada(mdi, "Plano_Fundo")->trigger();
  EXPECT_EQ(prompts.exibidos().size(), 1u);  // the dialog only
  EXPECT_EQ(MDL_INI::LE_INI("Plano_de_fundo", "Caminho", ini()), boa);
  EXPECT_EQ(feriados, 0);

  // Without Master: no dialog; a picture chosen earlier in the run is written again.
  G::CONTA_INTERNA_LOGADA = false;
  G::USUARIO_LOGADO = "ana";
  entrada(mdi, "Plano_Fundo")->trigger();
  // The list was not cleared, so the one item is still the cancelled dialog from the step before:
  // nothing new was shown.
  EXPECT_EQ(prompts.exibidos().size(), 1u);
  G::CAMINHO_PLANO_FUNDO = boa;
  // Stores the other path first, so that finding the good one afterwards proves a new write and
  // not a leftover value.
  MDL_INI::GRAVA_INI("Plano_de_fundo", "Caminho", ruim, ini());
  entrada(mdi, "Plano_Fundo")->trigger();
  EXPECT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(MDL_INI::LE_INI("Plano_de_fundo", "Caminho", ini()), boa);
  EXPECT_EQ(feriados, 1);

  // A configuration file that cannot be written (an administrator's, beside
  // the program): said in Portuguese, and the picture shows in this run.
  QTemporaryDir instalada;
  ASSERT_TRUE(QDir(instalada.path()).mkdir("Ordanix_Config.INI"));  // no one writes over a folder
  G::CAMINHO_SISTEMA = instalada.path();
  entrarComoOrdanix();
  prompts.limpar();
  prompts.responderTexto(boa);
  entrada(mdi, "Plano_Fundo")->trigger();
  ASSERT_EQ(prompts.exibidos().size(), 2u) << prompts.textos().join(" | ").toStdString();
  EXPECT_EQ(prompts.exibidos()[1].texto,
            QStringLiteral("Não foi possível gravar a imagem de fundo no arquivo de configuração:\n%1\n\n"
                           "A imagem vale até o Ordanix ser fechado.")
                .arg(QDir(instalada.path()).filePath("Ordanix_Config.INI")));
  EXPECT_EQ(feriados, 2);
}

TEST_F(JanelaPrincipal, LoginFechaAsTelasDeDocumentoMesmoComUmaRecusa) {
  MDI mdi;
  mdi.show();
  entrarComoPrimeiroAcesso();
  prompts.responder(ord::Resposta::Nao);
  G::ID_EMPRESA_LOGADA = 3;
  registrarTela("Form_FATURAMENTO", true);
  registrarTela("Form_Financeiro", true);
  registrarTela("Form_CentroCusto");
  for (const char* t : {"Form_FATURAMENTO", "Form_Financeiro", "Form_CentroCusto"}) ord::Telas::abrir(t);
  // The refusing screen is opened first, to show that one refusal does not keep LOGIN from closing
  // the document screens after it.
  telas["Form_FATURAMENTO"]->recusaFechar = true;

  QSignalSpy pedido(&mdi, &MDI::pedidoLogin);
  entrada(mdi, "Login")->trigger();
  // Closed screens are deleted through a deferred-delete event, which waits for an event loop that
  // is not running here. Delivering it by hand turns the QPointers of the closed screens null
  // before they are checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(telas["Form_FATURAMENTO"]);  // refused: stays, hidden with the main window
  EXPECT_FALSE(telas["Form_Financeiro"]);
  EXPECT_TRUE(telas["Form_CentroCusto"]);  // not a document screen
  EXPECT_FALSE(mdi.isVisible());
  EXPECT_EQ(pedido.count(), 1);
  EXPECT_EQ(G::USUARIO_PADRAO, "Ordanix");
  EXPECT_FALSE(G::PRIMEIRO_ACESSO);
  EXPECT_EQ(G::ID_EMPRESA_LOGADA, 3);  // the next pick replaces it

  // Opened again after the change: a fresh screen.
  ord::Telas::abrir("Form_Financeiro");
  EXPECT_EQ(criadas["Form_Financeiro"], 2);
}

TEST_F(JanelaPrincipal, FecharAJanelaFechaAsTelasOuParaNaRecusa) {
  MDI mdi;
  mdi.show();
  registrarTela("Form_FATURAMENTO");
  registrarTela("Form_CentroCusto");
  ord::Telas::abrir("Form_FATURAMENTO");
  ord::Telas::abrir("Form_CentroCusto");
  telas["Form_FATURAMENTO"]->recusaFechar = true;
  mdi.close();
  // One refusal is enough to stop the whole exit: the program's end is not requested and the main
  // window stays visible.
  EXPECT_EQ(encerramentos, 0);
  EXPECT_TRUE(mdi.isVisible());

  telas["Form_FATURAMENTO"]->recusaFechar = false;
  mdi.close();
  EXPECT_EQ(encerramentos, 1);
}

TEST_F(JanelaPrincipal, SairZeraAEmpresaEEncerra) {
  MDI mdi;
  G::ID_EMPRESA_LOGADA = 3;
  G::ID_ENTIDADE_LOGADA = 4;
  entrada(mdi, "EndsGame")->trigger();
  EXPECT_EQ(G::ID_EMPRESA_LOGADA, 0);
  EXPECT_EQ(G::ID_ENTIDADE_LOGADA, 0);
  EXPECT_EQ(encerramentos, 1);
}

// A frame holding typed work is not closed without a question, whichever way
// out the user takes: the sub-window's close box, LOGIN, SAIR, the main
// window's close. One question covers every screen; No keeps them all.
TEST_F(JanelaPrincipal, TrabalhoDigitadoPerguntaAntesDeFecharEmQualquerSaida) {
  const QString pergunta = QStringLiteral("Descartar as alterações não salvas?");
  MDI mdi;
  mdi.show();
  entrarComoOrdanix();
  registrarTela("Form_Financeiro", true);
  registrarTela("Form_PedidoVendas", true);
  registrarTela("Form_CentroCusto");
  for (const char* t : {"Form_Financeiro", "Form_PedidoVendas", "Form_CentroCusto"}) ord::Telas::abrir(t);
  telas["Form_Financeiro"]->digitarNoQuadro("KG");
  telas["Form_PedidoVendas"]->digitarNoQuadro("UN");
  // A frame opened and left as it was loaded holds no change.
  telas["Form_CentroCusto"]->digitarNoQuadro("");
  // The screen sits directly inside its QMdiSubWindow. Closing that frame, and not the screen,
  // takes the same path as the close box.
  auto* moldura = qobject_cast<QMdiSubWindow*>(telas["Form_CentroCusto"]->parentWidget());
  ASSERT_TRUE(moldura);
  QTest::mouseClick(telas["Form_CentroCusto"]->caixa, Qt::LeftButton);
  EXPECT_TRUE(moldura->close());
  EXPECT_TRUE(prompts.exibidos().empty());

  // The close box: No keeps the screen and what was typed.
  moldura = qobject_cast<QMdiSubWindow*>(telas["Form_Financeiro"]->parentWidget());
  prompts.responder(ord::Resposta::Nao);
  EXPECT_FALSE(moldura->close());
  ASSERT_EQ(prompts.textos(), QStringList{pergunta});
  EXPECT_EQ(prompts.exibidos()[0].botoes, ord::Botoes::SimNao);
  EXPECT_EQ(prompts.exibidos()[0].padrao, ord::Resposta::Nao);
  EXPECT_EQ(telas["Form_Financeiro"]->caixa->text(), "KG");
  EXPECT_TRUE(moldura->isVisible());

  // SAIR: No, and the program goes on with both screens.
  prompts.limpar();
  // Two screens hold typed work at this point, yet a single reply is queued and a single question
  // expected.
  prompts.responder(ord::Resposta::Nao);
  entrada(mdi, "EndsGame")->trigger();
  EXPECT_EQ(prompts.textos(), QStringList{pergunta});
  EXPECT_EQ(encerramentos, 0);

  // LOGIN asks per screen: No keeps the first, Yes lets the second close.
  prompts.limpar();
  // Replies are used in the order they were queued: No goes to Form_Financeiro, opened first, and
  // Yes to Form_PedidoVendas.
  prompts.responder(ord::Resposta::Nao);
  prompts.responder(ord::Resposta::Sim);
  entrada(mdi, "Login")->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(prompts.textos(), (QStringList{pergunta, pergunta}));
  EXPECT_TRUE(telas["Form_Financeiro"]);
  EXPECT_EQ(telas["Form_Financeiro"]->caixa->text(), "KG");
  EXPECT_FALSE(telas["Form_PedidoVendas"]);

  // The main window's close asks once for what is left; Yes ends the program.
  mdi.show();
  prompts.limpar();
  prompts.responder(ord::Resposta::Sim);
  mdi.close();
  EXPECT_EQ(prompts.textos(), QStringList{pergunta});
  EXPECT_EQ(encerramentos, 1);
}

// A total the screen works out and writes into a read-only box of the frame
// (a header's total refreshed by an item's save) is no change of the user's;
// what he types still is.
TEST_F(JanelaPrincipal, TotalQueATelaEscreveNumaCaixaSoDeLeituraNaoEhAlteracao) {
  registrarTela("Form_PedidoVendas", true);
  // No main window exists in this test; the screen is opened on its own and closed directly, so
  // the result depends on the screen and its register alone.
  auto* tela = qobject_cast<TelaFalsa*>(ord::Telas::abrir("Form_PedidoVendas"));
  ASSERT_TRUE(tela);
  tela->digitarNoQuadro("");
  // Added once the frame is already open, and then filled by code with no key pressed, as a screen
  // does when it refreshes a computed total.
  auto* total = new QLineEdit(tela->quadro);
  total->setReadOnly(true);
  QTest::mouseClick(tela->caixa, Qt::LeftButton);
  total->setText("50,00");
  EXPECT_TRUE(tela->close());
  EXPECT_TRUE(prompts.exibidos().empty());
}

TEST_F(JanelaPrincipal, SuporteAbreOEnderecoDoArquivoDeConfiguracao) {
  MDI mdi;
  Navegador navegador;
  // The handler applies to the whole process and keeps a pointer to the local `navegador`, so it
  // has to be removed before that object goes out of scope.
  QDesktopServices::setUrlHandler("https", &navegador, "abrir");
  entrada(mdi, "callSuporte")->trigger();
  MDL_INI::GRAVA_INI("Suporte", "Endereco", "https://ajuda.exemplo.com.br/", ini());
  entrada(mdi, "callSuporte")->trigger();
  QDesktopServices::unsetUrlHandler("https");
  // The first address is the built-in default, used while the configuration file has no entry. The
  // configured one ends in a slash, and the expected result shows that the slash is not doubled
  // when the path is appended.
  EXPECT_EQ(navegador.abertos, QList<QUrl>({QUrl("https://suporte.quorvin.com.br/support/tickets/new"),
                                            QUrl("https://ajuda.exemplo.com.br/support/tickets/new")}));
  EXPECT_TRUE(prompts.exibidos().empty());
}

TEST_F(JanelaPrincipal, CarregaListasChamaAsCargasRegistradas) {
  MDI mdi;
  // Static, so the lambda can use it without a capture and the counter stays valid for as long as
  // the load is registered.
  static int chamadas = 0;
  ord::Telas::registrarCargaListas([] { ++chamadas; });
  mdi.carrega_listas();
  mdi.carrega_listas();
  EXPECT_EQ(chamadas, 2);
}

// The rights of the ten top menus, checked against the database at every opening.
class DireitosDoMenu : public teste::ComBanco {
 protected:
  void SetUp() override {
    ComBanco::SetUp();
    // The base may skip the test, and a skip does not leave this function by itself. TearDown
    // still runs afterwards and copes with a window that was never created.
    if (IsSkipped()) return;
    G::LIMPA_ESTADO();
    mdi = std::make_unique<MDI>();
    mdi->resize(2400, 600);  // every top menu on the bar, none in the overflow
    mdi->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
  }
  void TearDown() override {
    // The window goes first, while the registrations, the login state and the database it may use
    // are still in place; the base closes down last.
    mdi.reset();
    ord::Telas::esquecerInstancias();
    ord::Telas::esquecerRegistros();
    G::LIMPA_ESTADO();
    ComBanco::TearDown();
  }
  // Sets the login globals without a password check. The id must be that of a real row, because
  // the rights are read from the database under it.
  void entrar(const QString& usuario, qint64 id) {
    G::USUARIO_LOGADO = usuario;
    G::ID_USUARIO_LOGADO = id;
    G::CONTA_INTERNA_LOGADA = false;
  }
  // Clicks the menu on the menu bar as the user does; true when it opened.
  bool abrir(const QString& nome) {
    auto* menu = mdi->findChild<QMenu*>(nome);
    EXPECT_NE(menu, nullptr) << nome.toStdString();
    if (!menu) return false;
    QMenuBar* barra = mdi->menuBar();
    const QRect r = barra->actionGeometry(menu->menuAction());
    // The click lands on the centre of this rectangle, so an entry pushed off the bar would be
    // missed and look like a refusal. This check tells the two apart.
    EXPECT_TRUE(r.isValid() && barra->rect().contains(r)) << nome.toStdString();
    QTest::mouseClick(barra, Qt::LeftButton, {}, r.center());
    QCoreApplication::processEvents();
    // Read before Escape is sent. Escape then closes the popup, so that the next call starts from
    // a closed bar; a click on a menu still open would close it instead.
    const bool aberto = menu->isVisible();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(barra, &esc);
    QCoreApplication::processEvents();
    EXPECT_FALSE(menu->isVisible());
    return aberto;
  }
  std::unique_ptr<MDI> mdi;
  teste::PromptRoteiro prompts;
};

TEST_P(DireitosDoMenu, CadaMenuPedeOSeuDireito) {
  const std::pair<QString, QString> menus[] = {
      {"CadastroS", "Gestao_Cadastros"},   {"recebimento", "Gestao_Recebimento_Nota"},
      {"Gestao_Estoque", "Gestao_Estoque"}, {"gestaodecompras", "Gestao_Compras"},
      {"gestaodevendas", "Gestao_Vendas"}, {"faturamentoNFe", "Gestao_Faturamento"},
      {"GestaoFinanceira", "Gestao_Financeira"}, {"GestaoPlanejamento", "Gestao_PPCP"},
      {"GestaoQualidade", "Gestao_Qualidade"}, {"gestaoBI", "Gestao_BI"}};

  struct Conta {
    QString usuario;
    QStringList direitos;
  };
  std::vector<Conta> contas = {{"nenhum", {}}, {"mestre", {"Master"}}};
  // With one account per right, plus one without rights and one Master, there are 12 accounts and
  // 120 clicks. "com_Gestao_Vendas", for example, must open gestaodevendas and be refused at the
  // other nine.
  for (const auto& [menu, direito] : menus) contas.push_back({"com_" + direito, {direito}});

  for (const auto& c : contas) {
    const qint64 id = teste::criarUsuario({c.usuario, "s3nha", c.usuario, c.direitos});
    entrar(c.usuario, id);
    for (const auto& [menu, direito] : menus) {
      const bool deveAbrir = c.direitos.contains("Master") || c.direitos.contains(direito);
      // Cleared before each click, so the count of exactly one message belongs to this menu and
      // account alone.
      prompts.limpar();
      EXPECT_EQ(abrir(menu), deveAbrir) << c.usuario.toStdString() << " / " << menu.toStdString();
      if (deveAbrir) {
        EXPECT_TRUE(prompts.exibidos().empty());
      } else {
        ASSERT_EQ(prompts.exibidos().size(), 1u) << c.usuario.toStdString() << " / " << menu.toStdString();
        EXPECT_EQ(prompts.exibidos()[0].texto, QStringLiteral("ACESSO NEGADO."));
        EXPECT_EQ(prompts.exibidos()[0].titulo, QStringLiteral("ERRO."));
        EXPECT_EQ(prompts.exibidos()[0].icone, ord::Icone::Critico);
      }
    }
  }

  // The built-in account opens every menu without reading a user.
  G::USUARIO_LOGADO = "Ordanix";
  G::ID_USUARIO_LOGADO = 0;
  G::CONTA_INTERNA_LOGADA = true;
  prompts.limpar();
  for (const auto& [menu, direito] : menus) EXPECT_TRUE(abrir(menu)) << menu.toStdString();
  EXPECT_TRUE(prompts.exibidos().empty());
}

// The first-access account opens the menus only while no live user exists:
// the first user registered in its session closes them to it at once.
TEST_P(DireitosDoMenu, PrimeiroAcessoDeixaDeAbrirComOPrimeiroUsuario) {
  // The premise of the test: with a user already in the database the first-access account would be
  // refused from the start.
  ASSERT_FALSE(MDL_FUNCOES::EXISTE_USUARIO());
  MDL_Login::USA_CONTA_PRIMEIRO_ACESSO();
  ASSERT_TRUE(MDL_Login::VALIDA_LOGIN(MDL_Login::USUARIO_PRIMEIRO_ACESSO, MDL_Login::SENHA_PRIMEIRO_ACESSO));
  EXPECT_TRUE(abrir("CadastroS"));
  EXPECT_TRUE(abrir("GestaoFinanceira"));
  EXPECT_TRUE(prompts.exibidos().empty());

  teste::criarUsuario({"ana", "s3nha", "Ana", {"Master"}});
  // Nothing in the session changed between the two rounds; the new row alone turns the answer from
  // open to refused.
  EXPECT_FALSE(abrir("CadastroS"));
  EXPECT_FALSE(abrir("GestaoFinanceira"));
  EXPECT_EQ(prompts.textos(), QStringList({"ACESSO NEGADO.", "ACESSO NEGADO."}));
}

TEST_P(DireitosDoMenu, RecusaSeRepeteEDireitoNovoValeNaHora) {
  const qint64 id = teste::criarUsuario({"joao", "s3nha", "João", {}});
  entrar("joao", id);
  EXPECT_FALSE(abrir("gestaodevendas"));
  EXPECT_FALSE(abrir("gestaodevendas"));
  EXPECT_EQ(prompts.textos(), QStringList({"ACESSO NEGADO.", "ACESSO NEGADO."}));

  // After a refusal the menu bar is no longer in its open-menu state: passing
  // the mouse over the neighbours opens nothing.
  QMenuBar* barra = mdi->menuBar();
  auto* integracoes = mdi->findChild<QMenu*>("Mnu_Integracoes");
  QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(mdi->findChild<QMenu*>("gestaodevendas")->menuAction()).center());
  QCoreApplication::processEvents();
  const QPointF sobre = barra->actionGeometry(integracoes->menuAction()).center();
  // The move is sent straight to the bar with no button held, so the outcome does not depend on
  // where the real pointer is.
  QMouseEvent passa(QEvent::MouseMove, sobre, barra->mapToGlobal(sobre), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(barra, &passa);
  QCoreApplication::processEvents();
  EXPECT_FALSE(integracoes->isVisible());

  // Menus without a right open for anyone.
  prompts.limpar();
  EXPECT_TRUE(abrir("Mnu_Integracoes"));
  EXPECT_TRUE(prompts.exibidos().empty());

  // Grants the right directly in the table while the user stays logged in. The next click opens
  // the menu, so no copy of the rights from login time is being used.
  db().executar("UPDATE USUARIOS SET Gestao_Vendas = 1 WHERE ID_USUARIO = ?", {id});
  EXPECT_TRUE(abrir("gestaodevendas"));
  EXPECT_TRUE(prompts.exibidos().empty());
}

TEST_P(DireitosDoMenu, EntradasDoMasterSemMasterNadaFazem) {
  int criadas = 0;
  for (const char* t : {"form_Usuarios", "Form_Uusarios_Empresas"}) {
    // Both screens are available, so a count of zero can only come from the missing Master right.
    // The user does hold Gestao_Cadastros, which opens the menu but is not enough for these
    // entries.
    ord::Telas::registrar(t, {[&] {
                            ++criadas;
                            return new QWidget;
                          }});
  }
  const qint64 ana = teste::criarUsuario({"ana", "s3nha", "Ana", {"Gestao_Cadastros"}});
  entrar("ana", ana);
  // Triggers the actions directly, past the menu bar's own check, so what is tested is the check
  // made by each entry. The refusal is silent: no message and no dialog.
  for (const char* e : {"Usuarios", "mapeamento_user", "Plano_Fundo"}) mdi->findChild<QAction*>(e)->trigger();
  EXPECT_TRUE(prompts.exibidos().empty());
  EXPECT_EQ(criadas, 0);

  const qint64 chefe = teste::criarUsuario({"chefe", "s3nha", "Chefe", {"Master"}});
  entrar("chefe", chefe);
  // Plano_Fundo is left out here because for a Master it would open the file dialog.
  for (const char* e : {"Usuarios", "mapeamento_user"}) mdi->findChild<QAction*>(e)->trigger();
  EXPECT_EQ(criadas, 2);
}

ORDANIX_NOS_DOIS_MOTORES(DireitosDoMenu);

}  // namespace

}  // namespace test_mdi

#include "test_mdi.moc"
