// The document lists moved with the keys as the user moves them: Tab into the
// list, then an arrow. Focus marks the first row current without selecting
// it, and with one row an arrow does not move: the row reached is still the
// one the screen takes up, as a click on it would. "Nada para selecionar."
// is for an empty list only.
#include <QAbstractButton>
#include <QApplication>
#include <QTreeView>

#include <functional>
#include <map>
#include <utility>

#include "sales/apoio_vales.h"
#include "sales/apoio_vendas.h"
#include "sales/form_orcamento.h"
#include "sales/form_pedidovendas.h"
#include "sales/form_vales.h"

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

// Tab from the box before the list into it, then the key pressed and let go in it.
void tabEntao(QWidget* tela, QTreeView* lista, Qt::Key tecla) {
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

ORDANIX_NOS_DOIS_MOTORES(ListasTeclado);

}  // namespace

}  // namespace test_listas_teclado
