/*
 * Fills a list with the orders in a PedidoOK answer, making one more request per order for its
 * client's data. The first show runs Form_Load, which reads the tokens and fetches the orders;
 * CARREGA_LISTVIEW_PEDIDOS_IMPORTAR takes an answer already at hand. Both go through listar, which
 * returns its error text instead of showing it, so that the wait window is gone before the message
 * opens.
 */
#include "sales/form_pedidoimportar.h"

#include <QApplication>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QTreeWidget>

#include "foundation/mdl_funcoes_tela.h"
#include "foundation/mdl_json.h"
#include "platform/prompt.h"
#include "platform/tela.h"
#include "platform/telas.h"
#include "ui_form_pedidoimportar.h"

namespace {

const QString kTitulo = QStringLiteral("PedidoOK");
const QString kAguarde = QStringLiteral("Form_Aguarde");

// The wait window of the main window, open while the service is asked; closed
// before anything is told to the user.
class Aguarde {
 public:
  Aguarde() {
    // With no wait screen registered the load simply goes on without one.
    if (!ord::Telas::registrada(kAguarde)) return;
    ord::Telas::abrir(kAguarde, "Form_Load");
    // Painted now: the requests that follow hold the window thread.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  ~Aguarde() { fechar(); }
  void fechar() {
    QWidget* tela = ord::Telas::instancia(kAguarde);
    if (!tela) return;
    // Inside an MDI area the screen sits in a QMdiSubWindow. Deleting that frame takes the screen
    // with it, while deleting the screen alone would leave an empty frame behind.
    QWidget* moldura = qobject_cast<QMdiSubWindow*>(tela->parentWidget());
    if (!moldura) moldura = tela;
    moldura->hide();
    delete moldura;
  }
};

// A value of the answer as the list shows it: texts as sent, numbers as written.
QString texto(const MDL_JSON::Valor& v) { return v.toString(); }

}  // namespace

Form_PedidoImportar::Form_PedidoImportar(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::Form_PedidoImportar>()) {
  ui->setupUi(this);
  QTreeWidget* lista = ui->lstV_PedidosImportar;
  lista->header()->setStretchLastSection(false);
  // Widths in twips for columns 0 to 5, matched by position with alinhamentos. A width of 0 marks
  // a column to hide, here column 3.
  const int larguras[] = {2540, 2540, 7937, 0, 2540, 2540};
  const Qt::Alignment alinhamentos[] = {Qt::AlignLeft, Qt::AlignLeft,   Qt::AlignLeft,
                                        Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignHCenter};
  for (int i = 0; i < 6; ++i) {
    // The CNPJ is filled but hidden.
    if (larguras[i] == 0) {
      lista->setColumnHidden(i, true);
    } else {
      lista->header()->resizeSection(i, ord::twips(larguras[i]));
    }
    // The header holds the alignment for the whole column: listar copies it to the cells of each
    // row.
    lista->headerItem()->setTextAlignment(i, alinhamentos[i] | Qt::AlignVCenter);
  }
  ord::FiltroTeclado::instalar(this);
}

Form_PedidoImportar::~Form_PedidoImportar() = default;

void Form_PedidoImportar::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  if (!carregada_) Form_Load();
}

void Form_PedidoImportar::Form_Load() {
  // Set before any other step, so that a show event arriving while the wait window processes
  // events, or after a stop for missing tokens, doesn't start the load again.
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  tokens_ = MDL_API_PEDIDO_OK::TOKENS();
  if (!tokens_.completos()) {
    ord::aviso(QStringLiteral("Os tokens do PedidoOK não estão no arquivo de configuração.\n"
                              "Informe-os na seção [%1], chaves token_parceiro e token_pedidook.")
                   .arg(MDL_API_PEDIDO_OK::SECAO_TOKENS),
               ord::Icone::Exclamacao, kTitulo);
    return;
  }
  QString falha;
  {
    // The block ends the wait window's life before the error is shown; falha is declared outside
    // it to outlast it.
    Aguarde aguarde;
    try {
      falha = listar(MDL_API_PEDIDO_OK::CONSULTAR_PEDIDOS(0, false, tokens_));
    } catch (const ord::rede::ErroRede& e) {
      falha = e.texto();
    }
  }
  if (!falha.isEmpty()) ord::erro(falha, kTitulo);
}

// Needs the tokens read by Form_Load, because listar uses them to ask for each client.
void Form_PedidoImportar::CARREGA_LISTVIEW_PEDIDOS_IMPORTAR(const QString& Retorno_Json) {
  QString falha;
  {
    Aguarde aguarde;
    falha = listar(Retorno_Json);
  }
  if (!falha.isEmpty()) ord::erro(falha, kTitulo);
}

QString Form_PedidoImportar::listar(const QString& json) {
  using MDL_JSON::Valor;
  QTreeWidget* lista = ui->lstV_PedidosImportar;
  // Cleared before the answer is checked, so an unusable answer leaves an empty list and not the
  // former rows.
  lista->clear();
  const Valor raiz = MDL_JSON::JSON_PARSE(json);
  if (!raiz.eObjeto()) return QStringLiteral("A resposta do PedidoOK não é um JSON válido.");
  const Valor& pedidos = raiz[QStringLiteral("pedidos")];
  if (!pedidos.eLista()) return QStringLiteral("A resposta do PedidoOK não traz a lista de pedidos (\"pedidos\").");
  for (const Valor& e : pedidos.lista()->itens()) {
    // The constructor puts the row in the list, which owns it. If the client request then fails,
    // the row stays with its name and CNPJ cells empty.
    auto* linha = new QTreeWidgetItem(lista);
    // Accepted as a number or as text: 42 and "42" both ask for client 42, and text that is no
    // number converts to 0.
    const Valor& idCliente = e[QStringLiteral("id_cliente")];
    linha->setText(0, texto(e[QStringLiteral("id")]));
    linha->setText(1, texto(idCliente));
    linha->setText(4, texto(e[QStringLiteral("emissao")]));
    linha->setText(5, texto(e[QStringLiteral("situacao")]));
    for (int c = 0; c < 6; ++c) linha->setTextAlignment(c, Qt::Alignment(lista->headerItem()->textAlignment(c)));
    // One request per order, one after the other: the answer of each is read before the next.
    const double id = idCliente.eNumero() ? idCliente.toDouble() : idCliente.toString().toDouble();
    Valor cliente;
    try {
      cliente = MDL_JSON::JSON_PARSE(MDL_API_PEDIDO_OK::CONSULTAR_CLIENTES(id, tokens_));
    } catch (const ord::rede::ErroRede& erro) {
      // Ends the whole listing, not just this order; the orders after it are not asked for.
      return erro.texto();
    }
    const Valor& dados = cliente[QStringLiteral("cliente")];
    if (!dados.eObjeto()) {
      return QStringLiteral("A resposta do PedidoOK para o cliente %1 não traz o cliente (\"cliente\").")
          .arg(texto(idCliente));
    }
    linha->setText(2, texto(dados[QStringLiteral("razao_social")]));
    linha->setText(3, texto(dados[QStringLiteral("cnpj_cpf")]));
  }
  return {};
}
