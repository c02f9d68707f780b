/*
 * Runs the header side of the purchase orders: the filtered list, the frame that edits one order,
 * and its printing, deletion and cancelling. The class is the hooks object of its own list
 * control, which calls back for the filter, for reading and writing the record, and on clicks and
 * refills. The current order is kept in the frame shared with the items: a click sets it, a refill
 * or a new order clears it. The actions take the order from there, so whatever needs its id must
 * read it before the list is refilled.
 */
#include "purchasing/form_pedidocompras_cabecalho.h"

#include "foundation/mdl_globais.h"
#include "lookups/mdl_load.h"
#include "purchasing/comum_compras.h"
#include "relatorio/mdl_relatorios.h"

using C = ord::ControleCadastro;
namespace G = MDL_GLOBAIS;
namespace P = MDL_COMPRAS;
using compras::kErro;

namespace {

QString numeroPedido(qint64 id) { return QStringLiteral("Pedido de Compra Nº: ") + QString::number(id); }

}  // namespace

CabecalhoPedidoCompras::CabecalhoPedidoCompras(QuadroPedidoCompras& quadro, Ui::Form_PedidoCompras* controles)
    : ParteDe(quadro), ui(ControlesCabecalhoPedidoCompras::de(controles)) {
  // A field that is only cleared, given a loader of its own: the number is shown when an order is
  // opened but is tied to no member of the record, so it is never written back.
  C::Campo numeroPed = ord::campoSoLimpa(ui.txt_pedCompra);
  numeroPed.carregar = [](const ord::Linha& l) { return l.texto(QStringLiteral("ID_PEDIDO_COMPRA")); };
  // Filled before the list control is created, because the control's description takes its fields
  // from here; ler reads the record through the same link.
  vinculo_.emplace(ord::VinculoLinha<P::Pedido>(
      P::COLUNAS_PEDIDO(),
      {
          // The order's number, shown.
          {numeroPed},
          {&P::Pedido::idFornecedor,
           [&](const QString& coluna) {
             return ord::campoChave(ui.cbo_fornecedor, coluna, fornecedor_,
                                    [](qint64 id) { return MDL_LOAD::RETORNA_NOME_ENTIDADE(id, 0); });
           }},
          {&P::Pedido::obs, [&](const QString& coluna) { return C::campoTexto(ui.txt_Obs, coluna); }},
          // A stored note to copy into the notes: a pick, not a field.
          {ord::campoSoLimpa(ui.cbo_OBS_Cadastrada)},
      }));
  // Lists from the view but writes by the table's description. Opening on a double-click is
  // switched off because lstv_Pedidos_Compra_DblClick does it, with steps of its own.
  pedidos_ = new C(
      {
          .tabela = P::TABELA_PEDIDO(),
          .fonte = QStringLiteral("CON_COMPRAS_PEDIDO"),
          .ordem = QStringLiteral("ID_PEDIDO_COMPRA DESC"),
          .lista = ui.lstv_Pedidos_Compra,
          .quadro = ui.Frame_AdicionarPedCompra,
          .adicionar = ui.cmd_NOVO_Ped_Compra,
          .fechar = ui.cmd_fechar_pedCompra,
          .colunas = {ord::Coluna::inteiro(QStringLiteral("Nº Pedido"), QStringLiteral("ID_PEDIDO_COMPRA"), 1100,
                                           Qt::AlignLeft),
                      ord::Coluna::inteiro(QStringLiteral("ID_Empresa"), QStringLiteral("ID_EMPRESA"), 1100),
                      ord::Coluna::inteiro(QStringLiteral("ID_Entidade_Fornecedor"), QStringLiteral("ID_ENTIDADE"),
                                           2200),
                      ord::Coluna::texto(QStringLiteral("Fornecedor"), QStringLiteral("RazaoSocial"), 6000),
                      ord::Coluna::oculto(QStringLiteral("Impresso"), ord::TipoColuna::Inteiro)},
          .campos = vinculo_->campos(),
          .filtraEmpresa = true,
          .gravaEmpresa = true,
          .trava = ord::TravaLista::QuadroAberto,
          .focaPrimeiroCampo = false,
          .abreNoDuploClique = false,
          .nadaParaSelecionar = ord::MensagemTela{compras::kNadaParaSelecionar, kErro},
          .tituloErro = kErro,
      },
      *this,
      this);
  quadro_.registrarPedidos(*pedidos_);
  pedidos_->modelo()->corDoTexto = [](const ord::LinhaLista& l, int) -> QColor {
    return l.logico(QStringLiteral("Impresso")) ? compras::kVerde : compras::kTeal;
  };
  using H = CabecalhoPedidoCompras;
  connect(ui.opt_Em_Aberto, &QRadioButton::clicked, this, &H::opt_Em_Aberto_Click);
  connect(ui.opt_impresso, &QRadioButton::clicked, this, &H::opt_impresso_Click);
  connect(ui.cmd_atualizar, &QToolButton::clicked, this, &H::cmd_atualizar_Click);
  connect(ui.cmd_SalvarItem, &QToolButton::clicked, this, &H::cmd_SalvarItem_Click);
  connect(ui.cmd_Add_Obs, &QToolButton::clicked, this, &H::cmd_Add_Obs_Click);
  connect(ui.cmd_IMPRIMIR, &QToolButton::clicked, this, &H::cmd_IMPRIMIR_Click);
  connect(ui.Prin_OF_SemRoteiro, &QToolButton::clicked, this, &H::Prin_OF_SemRoteiro_Click);
  connect(ui.cmd_EXCLUIR_DEF, &QToolButton::clicked, this, &H::cmd_EXCLUIR_DEF_Click);
  connect(ui.cmd_EXCLUIR, &QToolButton::clicked, this, &H::cmd_EXCLUIR_Click);
  connect(ui.cbo_fornecedor, &QComboBox::activated, this, &H::cbo_fornecedor_Click);
  connect(ui.cbo_OBS_Cadastrada, &QComboBox::activated, this, &H::cbo_OBS_Cadastrada_Click);
  connect(ui.lstv_Pedidos_Compra, &QTreeView::doubleClicked, this, &H::lstv_Pedidos_Compra_DblClick);
  // Emptying a combo drops the id kept beside it, so the checks for 0 on saving and on adding a
  // note see that nothing is picked.
  ord::soltarAoEsvaziar(ui.cbo_fornecedor, fornecedor_, this);
  ord::soltarAoEsvaziar(ui.cbo_OBS_Cadastrada, termo_, this);
}

void CabecalhoPedidoCompras::filtroLista(QString& condicoes, ord::Params& params) {
  compras::filtroDatas(ui.txt_DataInicial, ui.txt_DataFinal, condicoes, params);
  // Both pieces start with AND, so they can only follow a condition already in the query. Whenever
  // the printed option is not checked, the list shows the orders still to print.
  condicoes +=
      ui.opt_impresso->isChecked() ? QStringLiteral(" AND Impresso = 1") : QStringLiteral(" AND Impresso = 0");
}

void CabecalhoPedidoCompras::aoClicar(qint64 id) {
  // With no row selected there is no supplier to read, so both ids become 0.
  quadro_.definirPedido(id, id == 0 ? 0 : pedidos_->valorSelecionado(QStringLiteral("ID_ENTIDADE")).toLongLong());
}

// A refilled list holds no current order: nothing acts on one the user no longer sees.
void CabecalhoPedidoCompras::aoListar() { quadro_.definirPedido(0, 0); }

std::optional<P::Pedido> CabecalhoPedidoCompras::ler() {
  // The record starts with the logged-in company, which no control on the screen supplies.
  return vinculo_->ler(*pedidos_, {.idEmpresa = G::ID_EMPRESA_LOGADA});
}

qint64 CabecalhoPedidoCompras::gravar(ord::Banco& b, P::Pedido& pedido, qint64 id, const ord::Carimbo& carimbo) {
  // The id comes from the control, not from the number box, which is display only.
  pedido.idPedido = id;
  return P::SALVAR_PEDIDO_COMPRA(b, pedido, carimbo);
}

void CabecalhoPedidoCompras::aoLimpar() {
  // The picked ids live outside the controls. Left uncleared, the last supplier's id would pass
  // the check in cmd_SalvarItem_Click for an order where none was picked.
  fornecedor_.limpar();
  termo_.limpar();
}

void CabecalhoPedidoCompras::aoAdicionar() {
  quadro_.definirPedido(0, 0);
  // Undoes the lock that opening an existing order puts on the supplier. The items frame is closed
  // too, as it belonged to the order just let go.
  ui.cbo_fornecedor->setEnabled(true);
  if (quadro_.itens().quadroAberto()) quadro_.itens().fecharQuadroClick();
}

void CabecalhoPedidoCompras::carregarCombos() {
  // Both loads share one guard: if the suppliers fail, the stored notes are not tried.
  ord::semFalha([&] {
    MDL_LOAD::LOAD_COMBO_ENTIDADES(*ui.cbo_fornecedor, 0, 2);
    MDL_LOAD::LOAD_COMBO_TERMOS_FISCAIS(*ui.cbo_OBS_Cadastrada);
  });
}

void CabecalhoPedidoCompras::iniciar() {
  // Dates and option are set before the list starts, because filtroLista reads them for the first
  // listing.
  IMPUT_DATA();
  ord::marcarOpcao(ui.opt_Em_Aberto, true);
  pedidos_->iniciar();
}

void CabecalhoPedidoCompras::IMPUT_DATA() { compras::mesAtual(G::DATA_SISTEMA, ui.txt_DataInicial, ui.txt_DataFinal); }

void CabecalhoPedidoCompras::lstv_Pedidos_Compra_DblClick() {
  // The list is locked while the frame is open, and a double-click must not load another order
  // over the one being edited.
  if (quadro_.documento() == 0 || !ui.lstv_Pedidos_Compra->isEnabled()) return;
  if (!CARREGA_PEDIDO_COMPRA_EDITANDO()) return;
  Q_EMIT quadro_.pedidoEditado();
  // An existing order keeps its supplier.
  ui.cbo_fornecedor->setEnabled(false);
}

void CabecalhoPedidoCompras::cmd_SalvarItem_Click() {
  if (!pedidos_->quadroAberto()) return;
  // Text typed in the combo without a pick leaves the id at 0 and is refused here, before anything
  // is written.
  if (fornecedor_.id() == 0) return ord::erro(QStringLiteral("Selecione um Fornecedor Válido."), kErro);
  pedidos_->salvarEConcluir();
}

void CabecalhoPedidoCompras::cmd_Add_Obs_Click() {
  if (termo_.id() == 0) return ord::erro(QStringLiteral("Selecione uma Observação"), QStringLiteral("ERRO"));
  QString texto;
  if (!ord::semFalha([&] { texto = MDL_LOAD::RETORNA_TERMO_FISCAL(termo_.id(), QString()); })) return;
  // Added after what is already there: "A" with the stored text "B" gives "A / B". It reaches the
  // database only when the order is saved.
  ui.txt_Obs->setPlainText(ui.txt_Obs->toPlainText() + QStringLiteral(" / ") + texto);
}

std::optional<bool> CabecalhoPedidoCompras::VERIFICAR_SE_JA_FOI_IMPRESSO(qint64 idPedido) {
  // A failed read gives an empty result, which the caller keeps apart from "not printed".
  return ord::lidoOuVazio([&] { return P::VERIFICAR_SE_JA_FOI_IMPRESSO(ord::CONEXAO_BANCO(), idPedido); });
}

void CabecalhoPedidoCompras::MARCAR_COMO_IMPRESSO() {
  ord::semFalha([&] { P::MARCAR_COMO_IMPRESSO(ord::CONEXAO_BANCO(), quadro_.documento(), G::CARIMBO()); });
}

void CabecalhoPedidoCompras::cmd_IMPRIMIR_Click() {
  const qint64 id = quadro_.documento();
  if (id == 0) return;
  const std::optional<bool> impresso = VERIFICAR_SE_JA_FOI_IMPRESSO(id);
  const QString reimprimir = QStringLiteral(" Já foi impresso!!\r\n\r\nDeseja Reimprmir esse Pedido ?");
  // Three cases: an empty answer prints nothing, an order not yet printed goes straight on, and a
  // printed one needs a yes.
  const bool imprimir =
      impresso && (!*impresso || ord::pergunta(numeroPedido(id) + reimprimir, QStringLiteral("IMPRIMINDO")));
  // Marked printed only once the report is open: a report that could not be
  // opened leaves the order among those to print.
  if (imprimir && MDL_Relatorios::ABRE_RELATORIO(QStringLiteral("Pedido_Compras"), {}, {}, false, {}, 0, 0, false, id,
                                                 0)) {
    // Has to come before the refill below, since it takes the order from the frame and the refill
    // clears it there.
    MARCAR_COMO_IMPRESSO();
  }
  CARREGA_LISTVIEW_PEDIDOS_COMPRA();
}

void CabecalhoPedidoCompras::Prin_OF_SemRoteiro_Click() {
  // The internal report neither asks about a reprint nor marks the order, so the order stays under
  // the option it was listed in.
  MDL_Relatorios::ABRE_RELATORIO(QStringLiteral("Pedido_Compras_Interno"), {}, {}, false, {}, 0, 0, false,
                                 quadro_.documento(), 0);
}

void CabecalhoPedidoCompras::EXCLUIR_PEDIDO_COMPRA() {
  // Refilled only when the deletion went through; after a failure the list and the current order
  // stay as they were.
  if (ord::semFalha([&] { P::EXCLUIR_PEDIDO_COMPRA(ord::CONEXAO_BANCO(), quadro_.documento(), G::CARIMBO()); })) {
    CARREGA_LISTVIEW_PEDIDOS_COMPRA();
  }
}

void CabecalhoPedidoCompras::cmd_EXCLUIR_DEF_Click() {
  // Refused while a frame is open, so an order cannot vanish under an edit in progress.
  if (quadro_.documento() == 0 || quadro_.quadroAberto()) return;
  const QString texto = QStringLiteral("\r\n\r\nAtenção!! Deseja realmente Excluir por Definitivo esse Pedido? ");
  if (ord::pergunta(numeroPedido(quadro_.documento()) + texto, QStringLiteral("EXCLUINDO"))) EXCLUIR_PEDIDO_COMPRA();
}

void CabecalhoPedidoCompras::CANCELAR_PEDIDO_COMPRA() {
  // Copied first because the refill further down clears the current order, and the closing message
  // still needs its number.
  const qint64 id = quadro_.documento();
  P::AcaoPedido r = P::AcaoPedido::NaoEncontrada;
  if (!ord::semFalha([&] { r = P::CANCELAR_PEDIDO_COMPRA(ord::CONEXAO_BANCO(), id, G::CARIMBO()); })) return;
  // A received order is not cancelled: the user is told, and the list and the selection stay. An
  // order that was not found only refills the list, with no message.
  if (r == P::AcaoPedido::Recebida) {
    ord::erro(numeroPedido(id) + QStringLiteral("\r\n\r\n") + compras::kRecebido, kErro);
    return;
  }
  CARREGA_LISTVIEW_PEDIDOS_COMPRA();
  if (r == P::AcaoPedido::Feita) {
    ord::aviso(QStringLiteral("Itens Estornados para Cotação. O Pedido de Compra Nº: %1 foi cancelado.").arg(id),
               ord::Icone::Informacao, QStringLiteral("ESTORNADO."));
  }
}

void CabecalhoPedidoCompras::cmd_EXCLUIR_Click() {
  // Same guard as for deletion: an order must be current and no frame open before the question is
  // asked.
  if (quadro_.documento() == 0 || quadro_.quadroAberto()) return;
  const QString texto =
      QStringLiteral("\r\n\r\nAtenção!! Deseja realmente Estornar esse Pedido e RETORNAR para COTAÇÂO ?");
  if (ord::pergunta(numeroPedido(quadro_.documento()) + texto, QStringLiteral("ESTORNANDO"))) CANCELAR_PEDIDO_COMPRA();
}
