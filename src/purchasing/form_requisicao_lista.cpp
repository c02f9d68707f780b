/*
 * Runs the list side of the requisition screen. Two date boxes and three radio buttons become the
 * conditions and order that the frame asks for through callbacks, and a change of view sets the
 * tick-box mode before the list is refilled. Sending and cancelling test the current requisition,
 * gather the ticked ids, ask, write and reload; deleting acts on the current requisition alone.
 * The current id stays in the frame, while Index_IDs holds the ids gathered for the latest batch.
 */
#include "purchasing/form_requisicao_lista.h"

#include <QStyle>

#include "foundation/mdl_globais.h"
#include "purchasing/comum_compras.h"
#include "purchasing/mdl_compras.h"

namespace G = MDL_GLOBAIS;
using compras::kErro;

ListaRequisicoes::ListaRequisicoes(QuadroRequisicao& quadro, Ui::form_Requisicao* controles)
    : ParteDe(quadro), ui(ControlesListaRequisicoes::de(controles)) {
  // Both callbacks capture this object, so the frame may ask for a filter or an order only while
  // it lives.
  quadro_.filtroLista.responder([this](QString& c, ord::Params& p) { filtroLista(c, p); });
  quadro_.ordemLista.responder([this] { return ordemLista(); });
  ord::CaixaPesquisa::icone(ui.cmd_atualizar, QStyle::SP_BrowserReload);
  ord::CaixaPesquisa::icone(ui.cmd_excluir_req, QStyle::SP_TrashIcon);
  connect(ui.cmd_atualizar, &QToolButton::clicked, this, &ListaRequisicoes::cmd_atualizar_Click);
  connect(ui.cmd_excluir_req, &QToolButton::clicked, this, &ListaRequisicoes::cmd_excluir_req_Click);
  connect(ui.cmd_aprovar_Req, &QPushButton::clicked, this, &ListaRequisicoes::cmd_aprovar_Req_Click);
  connect(ui.cmd_cancelar_req, &QPushButton::clicked, this, &ListaRequisicoes::cmd_cancelar_req_Click);
  // A radio button's clicked signal is not emitted by setChecked, and the button that loses its
  // check sends none, so changing view reloads the list once.
  connect(ui.opt_pendente, &QRadioButton::clicked, this, &ListaRequisicoes::opt_pendente_Click);
  connect(ui.opt_aprovadas, &QRadioButton::clicked, this, &ListaRequisicoes::opt_aprovadas_Click);
  connect(ui.opt_canceladas, &QRadioButton::clicked, this, &ListaRequisicoes::opt_canceladas_Click);
}

// Sets up the boxes, the current id and the tick mode without calling carregarLista.
void ListaRequisicoes::iniciar() {
  IMPUT_DATA();
  ord::marcarOpcao(ui.opt_pendente, true);
  quadro_.definirDocumento(0);
  quadro_.requisicoes().modelo()->definirMarcas(true);
}

void ListaRequisicoes::filtroLista(QString& condicoes, ord::Params& params) {
  compras::filtroDatas(ui.txt_DataInicial, ui.txt_DataFinal, condicoes, params);
  // The two flags encode the state: 0/0 waiting, 1/0 sent, 0/1 cancelled. A row with both set
  // would match no view. Each fragment begins with AND, so it has to follow an earlier condition
  // in the final query.
  if (ui.opt_aprovadas->isChecked())
    condicoes += QStringLiteral(" AND APROVADA = 1 AND REPROVADA = 0");
  else if (ui.opt_canceladas->isChecked())
    condicoes += QStringLiteral(" AND APROVADA = 0 AND REPROVADA = 1");
  else
    condicoes += QStringLiteral(" AND APROVADA = 0 AND REPROVADA = 0");
}

// Needs of 10 March, none and 5 March are listed as none, 5 March, 10 March; equal dates fall back
// to the lower id first.
QString ListaRequisicoes::ordemLista() {
  return ui.opt_pendente->isChecked() ? QStringLiteral("PRAZO_REQUISICAO NULLS FIRST, ID_REQUISICAO")
                                      : QStringLiteral("ID_REQUISICAO DESC");
}

void ListaRequisicoes::IMPUT_DATA() { compras::mesAtual(G::DATA_SISTEMA, ui.txt_DataInicial, ui.txt_DataFinal); }

void ListaRequisicoes::CARREGA_LISTVIEW_REQUSICOES() {
  // Tick boxes in the waiting view only; a refill drops every tick.
  ord::ControleCadastro& requisicoes = quadro_.requisicoes();
  requisicoes.modelo()->definirMarcas(ui.opt_pendente->isChecked());
  requisicoes.carregarLista();
}

void ListaRequisicoes::LIMPAR_REQUISICOES_SELECIONADA() {
  ord::ModeloCadastro* m = quadro_.requisicoes().modelo();
  for (int i = 0; i < m->linhas(); ++i) m->marcar(i, false);
}

void ListaRequisicoes::opt_aprovadas_Click() {
  LIMPAR_REQUISICOES_SELECIONADA();
  CARREGA_LISTVIEW_REQUSICOES();
}

// True means the requisition was already acted on, the reverse of what the name suggests.
std::optional<bool> ListaRequisicoes::VERIFICAR_REQUISICAO_PENDENDTE(qint64 idRequisicao) {
  return ord::lidoOuVazio([&]() -> std::optional<bool> {
    return MDL_COMPRAS::REQUISICAO_JA_SOFREU_ACAO(ord::CONEXAO_BANCO(), idRequisicao);
  });
}

// An id of 0 passes, so a caller that needs a row must test for it separately. A failed read
// refuses without a second message, because the read has already reported it.
bool ListaRequisicoes::atualPendente() {
  const qint64 atual = quadro_.documento();
  if (atual == 0) return true;
  const std::optional<bool> acionada = VERIFICAR_REQUISICAO_PENDENDTE(atual);
  if (!acionada) return false;
  if (*acionada) {
    ord::aviso(compras::kJaSofreuAcao, ord::Icone::Exclamacao, compras::kAtencao);
    return false;
  }
  return true;
}

void ListaRequisicoes::agirSobreMarcadas(Acao acao) {
  const bool enviar = acao == Acao::Enviar;
  // With no current requisition there is nothing to test: each ticked row's
  // own update still writes only a waiting one.
  if (!atualPendente()) return;
  // Copied before the reload, which drops the ticks the ids come from.
  AGLUTINAR_IDs_REQUISICOES();
  if (Index_IDs.empty()) {
    ord::aviso(enviar ? compras::kNenhumaParaAprovar
                      : QStringLiteral("Selecione pelo menos uma Requisição para Cancelar."),
               ord::Icone::Exclamacao, compras::kAtencao);
    return;
  }
  const bool sim = enviar ? ord::pergunta(QStringLiteral("Deseja Realmente ENVIAR essa(s) Requisição(ões) para COTAR ?"),
                                          QStringLiteral("APROVANDO"))
                          : ord::pergunta(QStringLiteral("Deseja realmente Cancelar essa(s) Requisição(ões)?"),
                                          QStringLiteral("CANCELANDO"));
  if (!sim) return;
  // Filled inside the guarded call and read only after it succeeds. A failure returns before the
  // reload, so this method leaves the list and its ticks in place.
  MDL_COMPRAS::Resultado r;
  if (!ord::semFalha([&] {
        ord::Banco& b = ord::CONEXAO_BANCO();
        r = enviar ? MDL_COMPRAS::ENVIAR_PARA_COTACAO(b, Index_IDs, G::CARIMBO())
                   : MDL_COMPRAS::CANCELAR_REQUISICOES(b, Index_IDs, G::CARIMBO());
      })) {
    return;
  }
  CARREGA_LISTVIEW_REQUSICOES();
  if (enviar) ord::aviso(compras::kEnviadas, ord::Icone::Informacao, QStringLiteral("APROVANDO."));
  else ord::aviso(QStringLiteral("Requisição(ões) Cancelada(s) com Sucesso."), ord::Icone::Informacao,
                  QStringLiteral("CANCELANDO."));
  // Ticked rows acted on at another workstation since the list was read were left as they were.
  if (r.puladas > 0) ord::aviso(compras::textoPuladas(r.puladas), ord::Icone::Exclamacao, compras::kAtencao);
}

void ListaRequisicoes::EXCLUIR_REQUISICAO() {
  bool excluida = false;
  if (!ord::semFalha([&] {
        excluida = MDL_COMPRAS::EXCLUIR_REQUISICAO(ord::CONEXAO_BANCO(), quadro_.documento(), G::CARIMBO());
      })) {
    return;
  }
  // Acted on at another workstation after the test: left as it is, and said so.
  if (!excluida) ord::aviso(compras::kJaSofreuAcao, ord::Icone::Exclamacao, compras::kAtencao);
  CARREGA_LISTVIEW_REQUSICOES();
}

void ListaRequisicoes::cmd_excluir_req_Click() {
  const qint64 atual = quadro_.documento();
  // atualPendente lets 0 through, so it is stopped here; the open-frame test keeps a row from
  // being deleted while it is being edited.
  if (atual == 0 || quadro_.requisicoes().quadroAberto()) return;
  if (!atualPendente()) return;
  if (!ord::pergunta(QStringLiteral("Requisição Nº %1\r\nDeseja realmente Excluir essa Requisição?").arg(atual),
                     QStringLiteral("EXCLUINDO"))) {
    return;
  }
  EXCLUIR_REQUISICAO();
}
