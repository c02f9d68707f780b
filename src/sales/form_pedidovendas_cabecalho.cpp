/*
 * Runs the list page and the header of the sales-order screen: it filters and lists orders, shows
 * the clicked order's items, and opens, saves and deletes an order. One register component owns
 * the order list and header frame and calls back the hooks here to filter, clear, load, read,
 * write and refuse. A second, list-only component shows the items of the clicked order. The other
 * parts follow through QuadroPedido's signals: pedidoMostrado names the order whose items they
 * show, or 0 for none. The client's id is kept beside its read-only box, so the two must change
 * together.
 */
#include "sales/form_pedidovendas_cabecalho.h"

#include <QEvent>
#include <QSignalBlocker>
#include <QStyle>

#include "foundation/mdl_funcoes.h"
#include "foundation/mdl_globais.h"
#include "lookups/mdl_load.h"
#include "lookups/pesquisa.h"
#include "platform/formato.h"
#include "sales/campos_vendas.h"
#include "sales/form_pedidovendas_apoio.h"
#include "sales/mdl_funcoes_vendas.h"

namespace G = MDL_GLOBAIS;
namespace PV = MDL_PEDIDO_VENDA;
using C = ord::ControleCadastro;
using ord::kErro;
using vendas::escolherTexto;
using ord::formatarMoeda;
using vendas::carregarOuAvisar;

namespace {

// A stored total: "###,##0.00", "0,00" for 0 or NULL.
QString total(const ord::Linha& l, const QString& coluna) { return formatarMoeda(l.numero(coluna)); }

// A participant as the header and the client filter show it: company name,
// " - ", and the CNPJ formatted.
QString nomeECnpj(qint64 idEntidade) {
  // The separator is always part of the text, so the result is never empty, even when both lookups
  // give nothing. The client filter relies on an empty box meaning that no client is chosen.
  return MDL_LOAD::RETORNA_NOME_ENTIDADE(idEntidade, 0) + QStringLiteral(" - ") +
         MDL_FUNCOES::FORMATA_CNPJ_CPF(MDL_LOAD::RETORNA_NOME_ENTIDADE(idEntidade, 2));
}

}  // namespace

// Builds in a fixed order: the box bindings first, since the order component takes its fields from
// them, then the two components, then the signals that use them.
CabecalhoPedido::CabecalhoPedido(QuadroPedido& quadro, Ui::Form_PedidoVendas* controles)
    : PartePedido(quadro), ui(ControlesCabecalhoPedido::de(controles)) {
  // Lets the other parts ask which order is open without knowing this class. The item part asks
  // before it starts a new item, and 0 means that no saved order is open.
  quadro_.pedidoAberto.responder([this] { return pedidos_->idEdicao(); });
  // A change in the items changes the stored totals, so the header is read again from its row.
  connect(&quadro_, &QuadroPedido::itensMudaram, this, &CabecalhoPedido::CARREGA_PEDIDO_VENDA_EDITANTO);
  ui.txt_NumeroPedido->setStyleSheet(QStringLiteral("color: red;"));
  // No freight type is preselected, so the box starts blank rather than on the first entry of its
  // list.
  ui.cbo_TipoFrete->setCurrentIndex(-1);
  // A typed freight text takes no more than its column holds.
  ui.cbo_TipoFrete->lineEdit()->setMaxLength(60);

  using Cab = PV::Cabecalho;
  using ord::campoSoLimpa;
  // Each entry ties a member of the row to its box and receives the column name from
  // COLUNAS_CABECALHO, so no column name is repeated here. Entries made with campoSoLimpa have no
  // member: they are emptied with the frame but not saved, and carregarQuadro has to fill them
  // itself.
  vinculo_.emplace(ord::VinculoLinha<Cab>(
      PV::COLUNAS_CABECALHO(),
      {
          {&Cab::dataPedido,
           [&](const QString& coluna) {
             return C::campoData(ui.txt_DataPedido, coluna,
                                 {QStringLiteral("Adicione uma data do tipo DD/MM/AAAA em Dt. Pedido."), kErro});
           }},
          {&Cab::tipoFrete, [&](const QString& coluna) { return C::campoTexto(ui.cbo_TipoFrete, coluna); }},
          // The order's number, shown.
          {campoSoLimpa(ui.txt_NumeroPedido)},
          // The client is chosen through the participant search into a read-only box.
          {&Cab::idEntidade,
           [&](const QString& coluna) {
             // The box shows only text; the id that goes with it is ID_Cliente_Pedido. Code that
             // changes the client must set both, as RECEBE_ID_BUSCA_Ped_Venda does.
             return ord::campoChaveMostrada(ui.txt_Entidade, coluna, ID_Cliente_Pedido, nomeECnpj);
           }},
          {&Cab::idFormaPgto,
           [&](const QString& coluna) {
             // formaPgto_ holds the id chosen in the combo, and the lookup turns a stored id back
             // into the text shown. The carrier below works the same way with transportadora_.
             return pedidovendas::campoCombo(ui.cbo_FormaPagamento, coluna, formaPgto_,
                                             [](qint64 id) { return MDL_LOAD::RETORNA_FORMA_PGTO(id); });
           }},
          {&Cab::idTransportadora,
           [&](const QString& coluna) {
             return pedidovendas::campoCombo(ui.cbo_Entidade_Transp, coluna, transportadora_,
                                             [](qint64 id) { return MDL_LOAD::RETORNA_NOME_ENTIDADE(id, 0); });
           }},
          // The totals the items make, shown only.
          {campoSoLimpa(ui.txt_ValorTotalPedido)},
          {campoSoLimpa(ui.txt_ValorFaturado)},
          {campoSoLimpa(ui.txt_ValorAFaturar)},
      }));
  // The list reads CON_PEDIDO_VENDA, which supplies the client, payment and carrier names, while
  // the table description comes from MDL_PEDIDO_VENDA. The delete, close and double-click named in
  // botoesDaTela are connected further down to handlers of this class, which then call the
  // component; add and save are not connected here.
  pedidos_ = new C(
      {
          .tabela = PV::TABELA_PEDIDO_VENDA(),
          .fonte = QStringLiteral("CON_PEDIDO_VENDA"),
          .ordem = QStringLiteral("ID_PEDIDO_VENDA DESC"),
          .lista = ui.ListV_Pedido,
          .quadro = ui.Frame_PedidoVenda,
          .adicionar = ui.cmd_NovoRegistro,
          .excluir = ui.cmd_Excluir_Pedido,
          .salvar = ui.cmd_SalvarPedidoVendas,
          .fechar = ui.cmd_fechar_registro,
          .colunas =
              {
                  ord::Coluna::texto(QStringLiteral("Nº Ped."), QStringLiteral("ID_PEDIDO_VENDA"), 650,
                                     Qt::AlignCenter),
                  ord::Coluna::data(QStringLiteral("Dt.Pedido"), QStringLiteral("Data_Pedido"), 1250, Qt::AlignCenter),
                  ord::Coluna::texto(QStringLiteral("Cliente"), QStringLiteral("Cliente"), 2900),
                  ord::colunaCnpj(QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), 1950),
                  ord::Coluna::texto(QStringLiteral("Forma de Pagamento"), QStringLiteral("FormaPgto"), 2050),
                  ord::Coluna::texto(QStringLiteral("Tipo Frete"), QStringLiteral("Tipo_Frete"), 2500),
                  ord::Coluna::texto(QStringLiteral("Transportadora"), QStringLiteral("Transportadora"), 1900),
                  pedidovendas::valorLista(QStringLiteral("Valor do Pedido"), QStringLiteral("Valor_Total_Pedido"),
                                           1450, false),
              },
          .campos = vinculo_->campos(),
          .obrigatorios = {{.controles = {ui.txt_Entidade},
                            .mensagens = {{QStringLiteral("Selecione um Cliente"), kErro}}}},
          .filtraEmpresa = true,
          .focaPrimeiroCampo = false,
          .todasAsTeclas = true,  // the list page's key-release handler runs for every key
          .botoesDaTela = ord::BotaoDaTela::Excluir | ord::BotaoDaTela::Fechar | ord::BotaoDaTela::DuploClique,
          .tituloErro = kErro,
      },
      *this, this);
  quadro_.registrarCabecalho(*pedidos_, ord::QuadroDocumento::Aberto::comLinhaGravada);

  // A list without frame, buttons or hooks: it only shows the items whose ID_PEDIDO_VENDA is the
  // parent given by definirPai. Rows are ordered by item number, with the key deciding between
  // equal numbers.
  itensPedido_ = new C(
      {
          .tabela = {.nome = QStringLiteral("PEDIDO_VENDA_ITENS"),
                     .chave = QStringLiteral("ID_PEDIDO_VENDA_ITEM"),
                     .exclusao = ord::Exclusao::Nenhuma,
                     .pai = QStringLiteral("ID_PEDIDO_VENDA")},
          .fonte = QStringLiteral("CON_PEDIDO_VENDA_ITENS"),
          .ordem = QStringLiteral("NUM_ITEM, ID_PEDIDO_VENDA_ITEM"),
          .lista = ui.ListV_PedidoItens,
          .colunas =
              {
                  ord::Coluna::texto(QStringLiteral("Item"), QStringLiteral("NUM_ITEM"), 600, Qt::AlignCenter),
                  ord::Coluna::texto(QStringLiteral("Produto"), QStringLiteral("DESCRI_EXT_ITEM"), 4500),
                  ord::Coluna::texto(QStringLiteral("Contrato"), QStringLiteral("Contrato"), 2000),
                  ord::Coluna::numero(QStringLiteral("Qtde.Pedido"), QStringLiteral("Quantidade"), 1300, QString()),
                  ord::Coluna::numero(QStringLiteral("Qt.Faturada"), QStringLiteral("Quantidade_Entregue"), 1300,
                                      QString()),
                  ord::Coluna::calculo(QStringLiteral("Qt. A Faturar"), 1300, Qt::AlignRight,
                                       [](const ord::LinhaLista& l) {
                                         // Computed for each row from the ordered and delivered
                                         // quantities alone. The order page's "A Entregar" column
                                         // also takes the quantity written off by hand, so the two
                                         // columns do not rest on the same inputs.
                                         return ord::textoSimples(
                                             PV::QUANTIDADE_A_FATURAR(l.numero(QStringLiteral("Quantidade")),
                                                                      l.numero(QStringLiteral("Quantidade_Entregue"))));
                                       }),
                  ord::Coluna::numero(QStringLiteral("Valor Unitário"), QStringLiteral("Valor_Unitario"), 1500,
                                      QStringLiteral("###,##0.0000")),
                  ord::Coluna{.titulo = QStringLiteral("Valor a Faturar"), .oculta = true},
                  ord::Coluna{.titulo = QStringLiteral("Pzo.Entrega"), .oculta = true},
              },
          .tituloErro = kErro,
      },
      this);

  connect(ui.ListV_Pedido, &QTreeView::doubleClicked, this, &CabecalhoPedido::ListV_Pedido_DblClick);
  connect(ui.ListV_PedidoItens, &QTreeView::doubleClicked, this, &CabecalhoPedido::ListV_PedidoItens_DblClick);
  connect(ui.cmd_AtualizaList, &QToolButton::clicked, this, &CabecalhoPedido::cmd_AtualizaList_Click);
  connect(ui.cmd_PesquisaCliente, &QToolButton::clicked, this, &CabecalhoPedido::cmd_PesquisaCliente_Click);
  // textChanged also fires when code sets the text, not only when the user types. That is why
  // RECEBE_ID_BUSCA_Ped_Venda_Pesquisa blocks the signals while it fills this box.
  connect(ui.cbo_SelecionaCliente, &QLineEdit::textChanged, this, &CabecalhoPedido::cbo_SelecionaCliente_Change);
  connect(ui.cmd_fechar_registro, &QToolButton::clicked, this, &CabecalhoPedido::cmd_fechar_registro_Click);
  connect(ui.cmd_Excluir_Pedido, &QToolButton::clicked, this, &CabecalhoPedido::cmd_Excluir_Pedido_Click);
  connect(ui.cmd_Busca_entidade, &QToolButton::clicked, this, &CabecalhoPedido::cmd_Busca_entidade_Click);
  ord::ligarCombo(ui.cbo_FormaPagamento, this, &CabecalhoPedido::cbo_FormaPagamento_Click,
                  &CabecalhoPedido::cbo_FormaPagamento_Change);
  ord::ligarCombo(ui.cbo_Entidade_Transp, this, &CabecalhoPedido::cbo_Entidade_Transp_Click,
                  &CabecalhoPedido::cbo_Entidade_Transp_Change);
  ord::CaixaPesquisa::icone(ui.cmd_Busca_entidade, QStyle::SP_FileDialogContentsView);
  ord::CaixaPesquisa::icone(ui.cmd_PesquisaCliente, QStyle::SP_FileDialogContentsView);
  ord::CaixaPesquisa::icone(ui.cmd_AtualizaList, QStyle::SP_BrowserReload);
}

void CabecalhoPedido::carregarFormasPgto() {
  carregarOuAvisar([&] { MDL_LOAD::LOAD_COMBO_FORMA_PGTO(*ui.cbo_FormaPagamento); });
}

void CabecalhoPedido::carregarTransportadoras() {
  carregarOuAvisar([&] { MDL_LOAD::COMPLETAR_COMBO_ENTIDADES(*ui.cbo_Entidade_Transp, 2); });
}

// Sets the starting filter: no client and the default dates. The order list is not loaded here;
// CARREGA_LISTVIEW_PEDIDOS does that and reads these values, so it has to come afterwards.
void CabecalhoPedido::iniciarListas() {
  ID_Cliente_Filtro = 0;
  IMPUT_DATA();
  itensPedido_->iniciar();
}

// Keeps the screen's current document and the list page's items on the same order. An id of 0
// means that no order is clicked, which ListV_PedidoItens_DblClick checks through documento().
void CabecalhoPedido::pedidoClicado(qint64 id) {
  quadro_.definirDocumento(id);
  itensPedido_->definirPai(id);
}

// The range runs from the first day of the previous month to the system date. On 31 March,
// addMonths(-1) lands on the last day of February, and only its year and month are used, giving 1
// February; in January the start is 1 December of the year before. The start follows hoje_, the
// end follows G::DATA_SISTEMA_TEXTO, so replacing the clock moves only the start.
void CabecalhoPedido::IMPUT_DATA() {
  const QDate mesAnterior = hoje_().addMonths(-1);
  ui.txt_DataInicial->setText(ord::dataBr(QDate(mesAnterior.year(), mesAnterior.month(), 1)));
  ui.txt_DataFinal->setText(G::DATA_SISTEMA_TEXTO());
}

// The clicked order is dropped before the reload, because the new filter may no longer list it and
// its items would stay on show.
void CabecalhoPedido::CARREGA_LISTVIEW_PEDIDOS() {
  pedidoClicado(0);
  pedidos_->carregarLista();
}

// Adds to a condition that already exists, so each piece starts with " AND". The placeholders are
// positional: each value must be added to params in the order its "?" is added to the text.
void CabecalhoPedido::filtroLista(QString& condicoes, ord::Params& params) {
  if (ID_Cliente_Filtro > 0) {
    condicoes += QStringLiteral(" AND ID_ENTIDADE = ?");
    params << ID_Cliente_Filtro;
  }
  // Both boxes must hold dates; otherwise every date is listed.
  const QDate inicio = ord::lerDataBr(ui.txt_DataInicial->text());
  const QDate fim = ord::lerDataBr(ui.txt_DataFinal->text());
  // Both ends are included, so the same date in both boxes lists that one day. While the dates
  // apply, an order with a NULL date is left out, since no SQL comparison with NULL is true.
  if (inicio.isValid() && fim.isValid()) {
    condicoes += QStringLiteral(" AND Data_Pedido >= ? AND Data_Pedido <= ?");
    params << inicio << fim;
  }
}

void CabecalhoPedido::cmd_PesquisaCliente_Click() { ord::Pesquisa::abrirEntidade(pedidovendas::kTelaPesquisa); }

// The id is set before the reload, since filtroLista reads it. The box is filled last and with its
// signals blocked, so showing the name does not run the change handler.
void CabecalhoPedido::RECEBE_ID_BUSCA_Ped_Venda_Pesquisa(qint64 idEntidade) {
  ID_Cliente_Filtro = idEntidade;
  CARREGA_LISTVIEW_PEDIDOS();
  const QSignalBlocker bloqueio(ui.cbo_SelecionaCliente);
  ui.cbo_SelecionaCliente->setText(nomeECnpj(idEntidade));
}

// Only emptying the box acts: it removes the client filter and reloads. Other text leaves the
// filter as it is, because a client is taken by id from the search and not by name.
void CabecalhoPedido::cbo_SelecionaCliente_Change(const QString& texto) {
  if (!texto.isEmpty()) return;
  ID_Cliente_Filtro = 0;
  CARREGA_LISTVIEW_PEDIDOS();
}

// The totals are updated before editar, so that the header loads the new values. The focus moves
// only if the order really opened.
void CabecalhoPedido::ListV_Pedido_DblClick() {
  const qint64 id = pedidos_->idSelecionado();
  if (id == 0) return;
  // Opening an order brings its stored totals up to date (invoicing moves
  // delivered quantities without them).
  ord::semFalha([&] { PV::ATUALIZA_TOTAIS_PEDIDO_VENDA(id); });
  // The page just opened on an order: the focus waits on "ADICIONAR".
  if (pedidos_->editar(id)) ui.cmd_AdicionarItens->setFocus(Qt::OtherFocusReason);
}

// The item id is taken before the order is opened. Opening emits pedidoMostrado, which gives the
// order page's item list its parent; only then can itemEscolhido find the row there. If the order
// did not open, no item is announced.
void CabecalhoPedido::ListV_PedidoItens_DblClick() {
  const qint64 item = itensPedido_->idSelecionado();
  if (item == 0 || quadro_.documento() == 0) return;
  ListV_Pedido_DblClick();
  if (pedidos_->quadroAberto()) Q_EMIT quadro_.itemEscolhido(item);
}

// The list page's total shows the order clicked.
void CabecalhoPedido::aoClicar(qint64 id) {
  Q_EMIT quadro_.pedidoMostrado(id);
  pedidoClicado(id);
  ui.txt_TT_vl_pedido_Venda->clear();
  if (id == 0) return;
  carregarOuAvisar([&] {
    const QVariant v = ord::CONEXAO_BANCO().escalar(
        QStringLiteral("SELECT Valor_Total_Pedido FROM PEDIDO_VENDA WHERE ID_PEDIDO_VENDA = ?"), {id});
    ui.txt_TT_vl_pedido_Venda->setText(formatarMoeda(v.toDouble()));
  });
}

// The ids kept beside the boxes are reset along with them; left set, the next order could be saved
// with the previous client, payment terms or carrier. cabecalhoLimpo lets the item part drop its
// representative too.
void CabecalhoPedido::aoLimpar() {
  ID_Cliente_Pedido = 0;
  formaPgto_.limpar();
  transportadora_.limpar();
  ui.lbl_Ultima_Alteracao->clear();
  ui.txt_TT_vl_pedido_Venda->clear();
  Q_EMIT quadro_.cabecalhoLimpo();
}

// A new order is proposed with the system date, and the 0 detaches the order page's item list from
// the order shown before.
void CabecalhoPedido::aoAdicionar() {
  ui.txt_DataPedido->setText(G::DATA_SISTEMA_TEXTO());
  Q_EMIT quadro_.pedidoMostrado(0);
}

// ler fills the row from the boxes and the company but not the order's key, so the key is put in
// here before the write. The id returned is the one the module reports.
qint64 CabecalhoPedido::gravar(ord::Banco& b, PV::Cabecalho& pedido, qint64 id, const ord::Carimbo& carimbo) {
  pedido.idPedidoVenda = id;
  return PV::GRAVAR_CABECALHO(b, pedido, carimbo);
}

// The saved order is reopened first, so that its number and stored totals appear and pedidoAberto
// answers with its id. pedidoSalvo then makes the item part start a new item, which it refuses
// while that id is 0. If the reopening fails, neither message nor signal follows.
void CabecalhoPedido::depoisDeSalvar(qint64 id) {
  if (!pedidos_->editar(id)) return;
  ord::aviso(QStringLiteral("Salvo com Sucesso"), ord::Icone::Informacao, QStringLiteral("SALVANDO"));
  Q_EMIT quadro_.pedidoSalvo();
}

// Planned or invoiced items refuse the delete before the question, and
// again inside the delete's transaction, where neither planning nor an
// invoice can take one meanwhile.
std::optional<ord::MensagemTela> CabecalhoPedido::recusaExclusao(ord::Banco& b, qint64 id) {
  // Planning is checked first, and only one reason is told: with n = 2 the text starts "2 -
  // Item(s)" and the invoices are not looked at. An empty result lets the delete go on.
  const qint64 n = MDL_FUNCOES_VENDAS::VERIFICA_PEDIDO_NO_PCP(b, id);
  if (n > 0) {
    return ord::MensagemTela{
        QString::number(n) + QStringLiteral(" - Item(s) já foi/foram adicionado(s) ao PCP\nConsulte PCP."), kErro};
  }
  const std::vector<PV::LinhaFaturada> faturadas = PV::LINHAS_FATURADAS(b, id);
  if (!faturadas.empty()) return ord::MensagemTela{PV::MSG_PEDIDO_FATURADO(id, faturadas), kErro};
  return std::nullopt;
}

bool CabecalhoPedido::confirmarExclusao(qint64 id, const ord::LinhaLista&) {
  if (!pedidovendas::semRecusa(*this, id)) return false;
  return ord::pergunta(QStringLiteral("Pedido Número: ") + QString::number(id) +
                           QStringLiteral("\n\nAtenção!! Deseja realmente Excluir esse Pedido ?"),
                       QStringLiteral("EXCLUINDO"));
}

// Deletes the order's items over the connection the hook receives, so that they do not outlive
// their order.
void CabecalhoPedido::excluirJunto(ord::Banco& b, qint64 id) {
  PV::EXCLUIR_ITENS_PEDIDO_VENDA(b, id, G::CARIMBO());
}

// Changes only the text shown. ID_Cliente_Pedido is left to the caller.
void CabecalhoPedido::mostrarCliente(qint64 idEntidade) {
  const QSignalBlocker bloqueio(ui.txt_Entidade);
  ui.txt_Entidade->setText(nomeECnpj(idEntidade));
}

// carregarPadrao fills the bound boxes; the number and the totals are bound only for clearing, so
// they are filled here. The row may also come straight from PEDIDO_VENDA, through
// CARREGA_PEDIDO_VENDA_EDITANTO, so the columns read here must exist in the table and not just in
// the view.
void CabecalhoPedido::carregarQuadro(const ord::Linha& l) {
  pedidos_->carregarPadrao(l);
  const qint64 id = l.inteiro(QStringLiteral("ID_PEDIDO_VENDA"));
  ui.txt_NumeroPedido->setText(QString::number(id));
  ui.txt_ValorTotalPedido->setText(total(l, QStringLiteral("Valor_Total_Pedido")));
  ui.txt_ValorFaturado->setText(total(l, QStringLiteral("Valor_Total_Faturado")));
  ui.txt_ValorAFaturar->setText(total(l, QStringLiteral("Valor_Total_Saldo")));
  ui.txt_TT_vl_pedido_Venda->setText(total(l, QStringLiteral("Valor_Total_Pedido")));
  ui.lbl_Ultima_Alteracao->setText(l.texto(QStringLiteral("USUARIO_ULT_ALT")) + QStringLiteral(" | ") +
                                   ord::dataBr(l.data(QStringLiteral("DATA_ULT_ALT"))));
  Q_EMIT quadro_.pedidoMostrado(id);
}

// The logged-in company is set beforehand, as no box holds it. An empty result means that there is
// no row to save.
std::optional<PV::Cabecalho> CabecalhoPedido::ler() {
  return vinculo_->ler(*pedidos_, {.idEmpresa = G::ID_EMPRESA_LOGADA});
}

void CabecalhoPedido::CARREGA_PEDIDO_VENDA_EDITANTO() {
  const qint64 id = pedidos_->idEdicao();
  // Nothing is open on the order page, so there is no header to refresh.
  if (id == 0) return;
  carregarOuAvisar([&] {
    if (const auto l = ord::CONEXAO_BANCO().primeira(
            QStringLiteral("SELECT * FROM PEDIDO_VENDA WHERE ID_PEDIDO_VENDA = ?"), {id})) {
      carregarQuadro(*l);
    }
  });
}

void CabecalhoPedido::cmd_Busca_entidade_Click() { ord::Pesquisa::abrirEntidade(pedidovendas::kTela); }

// Id and text are set together, then the client's usual payment terms are proposed.
void CabecalhoPedido::RECEBE_ID_BUSCA_Ped_Venda(qint64 idEntidade) {
  ID_Cliente_Pedido = idEntidade;
  mostrarCliente(idEntidade);
  CARREGA_DADOS_FORMA_PGTO(idEntidade);
}

// The terms of the former client are removed from both the combo and formaPgto_ before the lookup,
// so a client without terms of its own leaves the box blank.
void CabecalhoPedido::CARREGA_DADOS_FORMA_PGTO(qint64 idEntidade) {
  C::esvaziar(ui.cbo_FormaPagamento);
  formaPgto_.limpar();
  // A participant without a row proposes nothing.
  const qint64 fp = ord::lidoOuVazio([&] { return MDL_LOAD::RETORNA_ID_FORMA_PGTO_ENTIDADE(idEntidade); });
  if (fp > 0) {
    carregarOuAvisar([&] { escolherTexto(ui.cbo_FormaPagamento, formaPgto_, fp, MDL_LOAD::RETORNA_FORMA_PGTO(fp)); });
  }
}

// The item part closes its frame and the price picker first, which releases the order list it
// holds while an item is open. The header frame closes next, the item list loses its order, and
// the reload comes last, so the list shows what was saved on the page.
void CabecalhoPedido::cmd_fechar_registro_Click() {
  Q_EMIT quadro_.paginaFechando();
  pedidos_->fecharQuadroClick();
  Q_EMIT quadro_.pedidoMostrado(0);
  CARREGA_LISTVIEW_PEDIDOS();
}

// The row count tells whether the delete happened: 12 rows before and 12 after mean it was refused
// or cancelled, and the screen stays as it is. With a different count, the items and the total of
// the deleted order are cleared.
void CabecalhoPedido::cmd_Excluir_Pedido_Click() {
  const int antes = pedidos_->linhas();
  pedidos_->excluirClick();
  if (pedidos_->linhas() == antes) return;
  Q_EMIT quadro_.pedidoMostrado(0);
  pedidoClicado(0);
  ui.txt_TT_vl_pedido_Venda->setText(QStringLiteral("0,00"));
}
