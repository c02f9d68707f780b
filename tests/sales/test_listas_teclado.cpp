// The lists moved with the keys as the user moves them: Tab into the list,
// then an arrow. Focus marks the first row current without selecting it, and
// with one row an arrow does not move: the row reached is still the one the
// screen takes up, as a click on it would. "Nada para selecionar." is for an
// empty list only. The document lists go through the register component; the
// hand-made lists (users, the users' companies, the companies' participants,
// the account map's participants, the stored PDF documents) follow the same
// rule of their own.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTreeView>
#include <QTreeWidget>

#include <functional>
#include <map>
#include <utility>

#include "sales/apoio_vales.h"
#include "sales/apoio_vendas.h"
#include "sales/form_orcamento.h"
#include "sales/form_pedidovendas.h"
#include "sales/form_vales.h"
#include "finance/form_mapa_ccontabil.h"
#include "foundation/form_empresas.h"
#include "foundation/form_pdf_prototipo.h"
#include "foundation/form_usuarios.h"
#include "foundation/form_uusarios_empresas.h"
#include "support/fabrica.h"

namespace test_listas_teclado {

namespace {

class ListasTeclado : public teste::ComVendas {
 public:
  // For the table of documents below.
  using ComVendas::itemPedido;
  using ComVendas::pedido;
  ord::Banco& banco() { return db(); }

 protected:
  void TearDown() override {
    tela.reset();
    teste::ComVendas::TearDown();
  }
  // The list row's hidden key (column 0) of the row selected; 0: none.
  static qint64 selecionado(QTreeView* lista) {
    const QModelIndexList sel = lista->selectionModel()->selectedRows();
    return sel.isEmpty() ? 0 : sel.first().data().toLongLong();
  }
  std::unique_ptr<QWidget> tela;
};

struct Documentos {
  const char* nome;
  const char* lista;
  // A document of the logged-in company, listed by default, with one line;
  // answers its key and what the screen shows when it takes it up.
  std::function<std::pair<qint64, QString>(ListasTeclado&, int n)> novo;
  std::function<std::unique_ptr<QWidget>()> abrir;
  // What the screen shows of the document it took up.
  std::function<QString(QWidget*)> mostrado;
};

// The hidden key of a list's first row (its lines shown for the document taken up).
QString primeiraChave(QWidget* tela, const char* lista) {
  const QAbstractItemModel* m = tela->findChild<QTreeView*>(lista)->model();
  return m->rowCount() == 0 ? QString() : m->index(0, 0).data().toString();
}

template <class Tela>
std::unique_ptr<QWidget> abrirComRelogio() {
  auto t = std::make_unique<Tela>();
  t->definirRelogio([] { return QDate(2024, 3, 20); });
  t->Form_Load();
  t->show();
  return t;
}

const Documentos kDocumentos[] = {
    {"vales", "lstV_Vales",
     [](ListasTeclado&, int n) {
       const qint64 id = teste::vale({.numero = n, .data = QDate(2024, 3, 5), .total = 10.0 * n});
       return std::pair{id, QStringLiteral("%1 GERAR").arg(id)};
     },
     [] {
       auto t = std::make_unique<Form_VALES>();
       t->show();
       return std::unique_ptr<QWidget>(std::move(t));
     },
     // The voucher's lines follow it, and "GERAR TITULOS" is offered for it.
     [](QWidget* t) {
       const bool baixar = t->findChild<QAbstractButton*>("cmd_BAIXAR")->isEnabled();
       return QStringLiteral("%1 %2").arg(static_cast<Form_VALES*>(t)->itens().pai()).arg(baixar ? "GERAR" : "-");
     }},
    {"pedidos de venda", "ListV_Pedido",
     [](ListasTeclado& f, int n) {
       const qint64 id = f.pedido(0, 7, QDate(2024, 3, n));
       const qint64 item = f.itemPedido(id, 1, {.quantidade = n, .unitario = 1.0, .subTotal = n});
       return std::pair{id, QString::number(item)};
     },
     &abrirComRelogio<Form_PedidoVendas>,
     // The list page's item list shows the order's items.
     [](QWidget* t) { return primeiraChave(t, "ListV_PedidoItens"); }},
    {"orçamentos", "lstv_Orcamentos",
     [](ListasTeclado& f, int n) {
       const qint64 id = f.banco().inserir("ORCAMENTO", "ID_ORCAMENTO",
                                        {{"ID_EMPRESA", 7},
                                         {"ID_ENTIDADE", 0},
                                         {"DATA_CADASTRO", QDate(2024, 3, n)},
                                         {"Status", "Em Aberto"},
                                         {"EXCLUIDO", 0}});
       const qint64 item = f.banco().inserir("ORCAMENTO_ITENS", "ID_ORCAMENTO_ITEM",
                                          {{"ID_ORCAMENTO", id},
                                           {"ID_ITEM", 0},
                                           {"DESCRI_INT_ITEM", QStringLiteral("Item %1").arg(n)},
                                           {"Quantidade", 1.0},
                                           {"Valor_Unitario", 1.0},
                                           {"Valor_SubTotal", 1.0},
                                           {"Status", "Em Aberto"}});
       return std::pair{id, QString::number(item)};
     },
     &abrirComRelogio<Form_Orcamento>,
     // The item preview shows the quote's items.
     [](QWidget* t) { return primeiraChave(t, "ListView_Itens"); }},
};

// The row selected in a list (-1: none).
int selecionadaNa(QAbstractItemView* lista) {
  const QModelIndexList sel = lista->selectionModel()->selectedRows();
  return sel.isEmpty() ? -1 : sel.first().row();
}

// Tab from the box before the list into it, then the key pressed and let go in it.
void tabEntao(QWidget* tela, QAbstractItemView* lista, Qt::Key tecla) {
  QApplication::setActiveWindow(tela);
  QWidget* antes = lista->previousInFocusChain();
  while (antes != lista && !(antes->isVisible() && antes->isEnabled() && (antes->focusPolicy() & Qt::TabFocus))) {
    antes = antes->previousInFocusChain();
  }
  antes->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(antes, Qt::Key_Tab);
  ASSERT_TRUE(lista->hasFocus()) << "o Tab não chegou à lista";
  QTest::keyClick(lista, tecla);
}

TEST_P(ListasTeclado, TabESetaCarregamALinhaAlcancada) {
  for (const Documentos& d : kDocumentos) {
    SCOPED_TRACE(d.nome);
    // One row: Down and Up leave the focus's row in place, and take it up.
    std::map<qint64, QString> marcas;
    marcas.insert(d.novo(*this, 1));
    const qint64 unico = marcas.begin()->first;
    for (const Qt::Key tecla : {Qt::Key_Down, Qt::Key_Up}) {
      SCOPED_TRACE(tecla == Qt::Key_Down ? "uma linha, Down" : "uma linha, Up");
      tela = d.abrir();
      auto* lista = tela->findChild<QTreeView*>(d.lista);
      prompts.limpar();
      tabEntao(tela.get(), lista, tecla);
      EXPECT_TRUE(prompts.exibidos().empty()) << prompts.textos().join(" | ").toStdString();
      EXPECT_EQ(selecionado(lista), unico);
      EXPECT_EQ(d.mostrado(tela.get()), marcas[unico]);
      tela.reset();
    }

    // Several rows: Down from the focus's row goes to the second, Up back to the first.
    marcas.insert(d.novo(*this, 2));
    marcas.insert(d.novo(*this, 3));
    tela = d.abrir();
    auto* lista = tela->findChild<QTreeView*>(d.lista);
    ASSERT_EQ(lista->model()->rowCount(), 3);
    const qint64 primeira = lista->model()->index(0, 0).data().toLongLong();
    const qint64 segunda = lista->model()->index(1, 0).data().toLongLong();
    prompts.limpar();
    tabEntao(tela.get(), lista, Qt::Key_Down);
    EXPECT_EQ(selecionado(lista), segunda);
    EXPECT_EQ(d.mostrado(tela.get()), marcas[segunda]);
    QTest::keyClick(lista, Qt::Key_Up);
    EXPECT_EQ(selecionado(lista), primeira);
    EXPECT_EQ(d.mostrado(tela.get()), marcas[primeira]);
    EXPECT_TRUE(prompts.exibidos().empty()) << prompts.textos().join(" | ").toStdString();
    tela.reset();
  }
}

// The voucher list's message is for an empty list, once for each key let go in it.
TEST_P(ListasTeclado, ListaDeValesVaziaDizNadaParaSelecionar) {
  tela = kDocumentos[0].abrir();
  auto* lista = tela->findChild<QTreeView*>("lstV_Vales");
  prompts.limpar();
  tabEntao(tela.get(), lista, Qt::Key_Down);
  EXPECT_EQ(prompts.textos(), QStringList{"Nada para selecionar."});
  EXPECT_EQ(selecionado(lista), 0);
}

// A hand-made list: its table emptied of live rows, then one or three rows
// added; the key of the row the screen took up (0: none).
struct ListaAMao {
  const char* nome;
  const char* lista;
  const char* esvaziar;  // the statement that leaves the list empty
  std::function<qint64(ListasTeclado&, int n)> novo;
  std::function<std::unique_ptr<QWidget>()> abrir;
  std::function<qint64(QWidget*)> tomado;
};

template <class Tela>
std::unique_ptr<QWidget> mostrar() {
  auto t = std::make_unique<Tela>();
  t->show();
  return t;
}

qint64 usuario(ListasTeclado&, int n) {
  return teste::criarUsuario({.usuario = QStringLiteral("usuario%1").arg(n),
                              .senha = QString(),
                              .nomeCompleto = QStringLiteral("Usuário %1").arg(n),
                              .direitos = {},
                              .excluido = false});
}

qint64 participante(ListasTeclado& f, int n) {
  return f.banco().inserir("ENTIDADE", "ID_ENTIDADE",
                           {{"RazaoSocial", QStringLiteral("Participante %1").arg(n)}, {"EXCLUIDO", 0}});
}

const ListaAMao kListasAMao[] = {
    {"usuários", "lstv_Usuarios", "UPDATE USUARIOS SET EXCLUIDO = 1", &usuario, &mostrar<form_Usuarios>,
     [](QWidget* t) { return static_cast<form_Usuarios*>(t)->ID_USUARIO_ATUAL(); }},
    {"empresas do usuário", "lstv_Usuarios_Empresas", "UPDATE USUARIOS SET EXCLUIDO = 1", &usuario,
     &mostrar<Form_Uusarios_Empresas>,
     [](QWidget* t) { return static_cast<Form_Uusarios_Empresas*>(t)->ID_USUARIO_ATUAL(); }},
    {"participantes das empresas", "lstv_empresa_entidade", "UPDATE ENTIDADE SET EXCLUIDO = 1", &participante,
     &mostrar<Form_EMPRESAS>, [](QWidget* t) { return static_cast<Form_EMPRESAS*>(t)->ID_ENTIDADE_ATUAL(); }},
    // The map rows follow the participant taken up.
    {"participantes do mapa de contas", "lstv_Entidades", "UPDATE ENTIDADE SET EXCLUIDO = 1", &participante,
     // The participants are listed as the search box is typed in: "P" begins every name.
     [] {
       auto t = mostrar<Form_Mapa_CContabil>();
       t->findChild<QLineEdit*>("txt_Entidade_Pesquisa")->setText(QStringLiteral("P"));
       return t;
     },
     [](QWidget* t) {
       const auto* m = static_cast<Form_Mapa_CContabil*>(t);
       return m->mapa().pai() == m->entidadeAtual() ? m->entidadeAtual() : -1;
     }},
    {"documentos PDF", "ListView_Docs", "DELETE FROM PDF_PROTOTIPO",
     [](ListasTeclado& f, int n) {
       f.banco().executar("INSERT INTO PDF_PROTOTIPO (\"Nome Documento\", Documento) VALUES (?, ?)",
                          {QStringLiteral("Documento %1").arg(n), QByteArray("%PDF-1.4")});
       return f.banco().escalar("SELECT MAX(ID_DOCUMENTO) FROM PDF_PROTOTIPO").toLongLong();
     },
     &mostrar<Form_PDF_PROTOTIPO>,
     [](QWidget* t) { return static_cast<Form_PDF_PROTOTIPO*>(t)->ID_DOCUMENTO_ATUAL(); }},
};

TEST_P(ListasTeclado, ListasFeitasAMaoTomamALinhaAlcancada) {
  for (const ListaAMao& d : kListasAMao) {
    SCOPED_TRACE(d.nome);
    banco().executar(d.esvaziar);
    // Empty: nothing taken up, and nothing said.
    tela = d.abrir();
    auto* lista = tela->findChild<QAbstractItemView*>(d.lista);
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->model()->rowCount(), 0);
    prompts.limpar();
    tabEntao(tela.get(), lista, Qt::Key_Down);
    EXPECT_TRUE(prompts.exibidos().empty()) << prompts.textos().join(" | ").toStdString();
    EXPECT_EQ(d.tomado(tela.get()), 0);
    tela.reset();

    // One row: Down and Up leave the focus's row in place, and take it up.
    const qint64 unico = d.novo(*this, 1);
    for (const Qt::Key tecla : {Qt::Key_Down, Qt::Key_Up}) {
      SCOPED_TRACE(tecla == Qt::Key_Down ? "uma linha, Down" : "uma linha, Up");
      tela = d.abrir();
      lista = tela->findChild<QAbstractItemView*>(d.lista);
      ASSERT_EQ(lista->model()->rowCount(), 1);
      prompts.limpar();
      tabEntao(tela.get(), lista, tecla);
      EXPECT_TRUE(prompts.exibidos().empty()) << prompts.textos().join(" | ").toStdString();
      EXPECT_EQ(lista->model()->index(selecionadaNa(lista), 0).data().toLongLong(), unico);
      EXPECT_EQ(d.tomado(tela.get()), unico);
      tela.reset();
    }

    // Several rows: Down from the focus's row goes to the second, Up back to the first.
    d.novo(*this, 2);
    d.novo(*this, 3);
    tela = d.abrir();
    lista = tela->findChild<QAbstractItemView*>(d.lista);
    ASSERT_EQ(lista->model()->rowCount(), 3);
    const qint64 primeira = lista->model()->index(0, 0).data().toLongLong();
    const qint64 segunda = lista->model()->index(1, 0).data().toLongLong();
    prompts.limpar();
    tabEntao(tela.get(), lista, Qt::Key_Down);
    EXPECT_EQ(d.tomado(tela.get()), segunda);
    QTest::keyClick(lista, Qt::Key_Up);
    EXPECT_EQ(d.tomado(tela.get()), primeira);
    EXPECT_TRUE(prompts.exibidos().empty()) << prompts.textos().join(" | ").toStdString();
    tela.reset();
  }
}

ORDANIX_NOS_DOIS_MOTORES(ListasTeclado);

}  // namespace

}  // namespace test_listas_teclado
