/*
 * Feeds the quotation screen's two requisition lists and carries the ticked requisitions from one
 * stage to the next: waiting, in quotation, then ordered or taken out. Each action first collects
 * the ticked keys into the shared quadro_, then hands them to MDL_COMPRAS, reloads the lists the
 * change touched and tells how many were passed over. Index_IDs belongs to the approval, while
 * Index_IDs_Req_Ped is shared by the print, the orders and the removal, so each of them refills it
 * before use. A click in lstv_Cotacao sets the current requisition in quadro_ and signals the
 * quotation side to follow.
 */
#include "purchasing/form_cotacao_requisicoes.h"

#include "foundation/mdl_globais.h"
#include "platform/recusa.h"
#include "purchasing/comum_compras.h"
#include "purchasing/mdl_compras.h"
#include "purchasing/mdl_pedidos_compra.h"
#include "relatorio/mdl_relatorios.h"

namespace {

using C = ord::ControleCadastro;
namespace G = MDL_GLOBAIS;
using compras::kErro;
using compras::kFormatoValor;

// Both lists take tick boxes, and their need date turns red once due (today or earlier).
void marcasEPrazoVencido(C& lista) {
  // Works on a list already built, because both the tick boxes and the colour rule are set on its
  // model.
  ord::ModeloCadastro* m = lista.modelo();
  m->definirMarcas(true);
  // The index is looked up once and captured by value, so the rule relies on the model's columns
  // keeping their places afterwards.
  const int coluna = m->indiceColuna(QStringLiteral("PRAZO_REQUISICAO"));
  m->corDoTexto = [coluna](const ord::LinhaLista& l, int c) -> QColor {
    if (c != coluna) return {};
    const QDate d = l.data(QStringLiteral("PRAZO_REQUISICAO"));
    // An invalid QDate compares lower than every valid one, so without the isValid test a
    // requisition with no need date would turn red. With a system date of 10 March, a need date of
    // 10 March is red and one of 11 March keeps the default colour.
    return d.isValid() && G::DATA_SISTEMA >= d ? compras::kVermelho : QColor();
  };
}

}  // namespace

RequisicoesCotacao::RequisicoesCotacao(QuadroCotacao& quadro, Ui::Form_Cotacao* controles)
    : ParteDe(quadro), ui(ControlesRequisicoesCotacao::de(controles)) {
  using ord::Coluna;
  // Takes no hooks, so its filter is the fixed condition alone and the double click is connected
  // by hand below. The condition differs from the other list's in APROVADA: 0 here, 1 there, over
  // the same table and view.
  pendentes_ = new C(
      {
          .tabela = MDL_COMPRAS::TABELA_REQUISICAO(),
          .fonte = QStringLiteral("CON_COMPRAS_REQUISICAO"),
          .condicao = QStringLiteral("EXCLUIDO = 0 AND APROVADA = 0 AND REPROVADA = 0"),
          .ordem = QStringLiteral("ID_REQUISICAO DESC"),
          .lista = ui.ListV_ItensRequisicao,
          .colunas = {Coluna::inteiro(QStringLiteral("N°Req."), QStringLiteral("ID_REQUISICAO"), 1000, Qt::AlignLeft),
                      Coluna::texto(QStringLiteral("Descrição do Produto / Item"), QStringLiteral("DESCRI_EXT_ITEM"),
                                    4600),
                      Coluna::texto(QStringLiteral("Un."), QStringLiteral("Unidade"), 600),
                      Coluna::numero(QStringLiteral("Qtde"), QStringLiteral("QUANTIDADE"), 1100, kFormatoValor),
                      Coluna::data(QStringLiteral("Prazo"), QStringLiteral("PRAZO_REQUISICAO"), 1200),
                      Coluna::data(QStringLiteral("Dt.Req."), QStringLiteral("DATA_CADASTRO"), 1200),
                      Coluna::texto(QStringLiteral("Hr.Req. "), QStringLiteral("HORA_REQUISICAO"), 1000),
                      Coluna::texto(QStringLiteral("Solicitante"), QStringLiteral("SOLICITANTE"), 1500),
                      Coluna::texto(QStringLiteral("OBS"), QStringLiteral("OBS"), 3000),
                      Coluna::oculto(QStringLiteral("ID_ITEM"), ord::TipoColuna::Inteiro)},
          .filtraEmpresa = true,
          .abreNoDuploClique = false,
          .tituloErro = kErro,
      },
      this);
  marcasEPrazoVencido(*pendentes_);

  // Passing *this as the hooks makes filtroLista, aoClicar and aoSoltarTecla serve this list and
  // not the waiting one.
  emCotacao_ = new C(
      {
          .tabela = MDL_COMPRAS::TABELA_REQUISICAO(),
          .fonte = QStringLiteral("CON_COMPRAS_REQUISICAO"),
          .condicao = QStringLiteral("EXCLUIDO = 0 AND APROVADA = 1 AND REPROVADA = 0"),
          .ordem = QStringLiteral("ID_REQUISICAO DESC"),
          .lista = ui.lstv_Cotacao,
          .colunas = {Coluna::inteiro(QStringLiteral(" "), QStringLiteral("ID_REQUISICAO"), 900, Qt::AlignLeft),
                      Coluna::inteiro(QStringLiteral("N° Req."), QStringLiteral("ID_REQUISICAO"), 800),
                      Coluna::texto(QStringLiteral("Descrição do Produto"), QStringLiteral("DESCRI_EXT_ITEM"), 3600),
                      Coluna::texto(QStringLiteral("Obs./ Especificações"), QStringLiteral("OBS"), 2600),
                      Coluna::texto(QStringLiteral("Referencia"), QStringLiteral("Referencia_Cliente"), 1500),
                      Coluna::texto(QStringLiteral("Un."), QStringLiteral("Unidade"), 600),
                      Coluna::numero(QStringLiteral("Qtde"), QStringLiteral("QUANTIDADE"), 1100, kFormatoValor),
                      Coluna::data(QStringLiteral("Dt Neces."), QStringLiteral("PRAZO_REQUISICAO"), 1200),
                      Coluna::texto(QStringLiteral("Solicitante"), QStringLiteral("SOLICITANTE"), 1400),
                      Coluna::marca(QStringLiteral("Ped.Gerado"), QStringLiteral("Pedido_Gerado"), 1100,
                                    QStringLiteral("SIM"), QStringLiteral("NÃO")),
                      Coluna::oculto(QStringLiteral("ID_ITEM"), ord::TipoColuna::Inteiro),
                      Coluna::oculto(QStringLiteral("DATA_CADASTRO"), ord::TipoColuna::Data),
                      Coluna::oculto(QStringLiteral("HORA_REQUISICAO"))},
          .filtraEmpresa = true,
          .abreNoDuploClique = false,
          .todasAsTeclas = true,  // its key-release handler runs for every key
          .tituloErro = kErro,
      },
      *this,
      this);
  marcasEPrazoVencido(*emCotacao_);
  // The other parts of the screen ask for a column of the current requisition by name. It is read
  // from the row selected at the moment of asking, not kept from the last click.
  quadro_.requisicaoSelecionada.responder([this](const QString& c) { return emCotacao_->valorSelecionado(c); });
  connect(ui.cmd_atualizar, &QToolButton::clicked, this, &RequisicoesCotacao::cmd_atualizar_Click);
  connect(ui.cmd_aprovar_Req, &QToolButton::clicked, this, &RequisicoesCotacao::cmd_aprovar_Req_Click);
  connect(ui.opt_aprovadas, &QRadioButton::clicked, this, &RequisicoesCotacao::opt_aprovadas_Click);
  connect(ui.opt_pedido_gerado, &QRadioButton::clicked, this, &RequisicoesCotacao::opt_pedido_gerado_Click);
  connect(ui.cmd_Itens_Cotar_Todos_Selecionados, &QPushButton::clicked, this,
          &RequisicoesCotacao::cmd_Itens_Cotar_Todos_Selecionados_Click);
  connect(ui.ListV_ItensRequisicao, &QTreeView::doubleClicked, this,
          &RequisicoesCotacao::ListV_ItensRequisicao_DblClick);
  connect(ui.cmd_Excluir_Cotacao, &QToolButton::clicked, this, &RequisicoesCotacao::cmd_Excluir_Cotacao_Click);
  connect(ui.cmd_Gerar_Ped, &QToolButton::clicked, this, &RequisicoesCotacao::cmd_Gerar_Ped_Click);
}

void RequisicoesCotacao::filtroLista(QString& condicoes, ord::Params&) {
  // Added to the fixed condition, hence the leading AND. Only opt_pedido_gerado is looked at:
  // whenever it is not checked, the list shows the requisitions without an order.
  condicoes += ui.opt_pedido_gerado->isChecked() ? QStringLiteral(" AND Pedido_Gerado = 1")
                                                   : QStringLiteral(" AND Pedido_Gerado = 0");
}

void RequisicoesCotacao::iniciar() {
  ui.SSTab_Cotacao->setCurrentIndex(0);
  // The option is set before the lists are read, because filtroLista looks at the radio buttons
  // while the query is put together.
  ord::marcarOpcao(ui.opt_aprovadas, true);
  emCotacao_->iniciar();
  pendentes_->iniciar();
  CONTROLAR_GERAR_PEDIDO_DE_ITENS_JA_COM_PEDIDO();
}

void RequisicoesCotacao::ListV_ItensRequisicao_DblClick() {
  const int linha = pendentes_->linhaAtual();
  if (linha < 0) return;
  ord::ModeloCadastro* m = pendentes_->modelo();
  // The double click turns the row's tick over, so a second one takes it off again.
  m->marcar(linha, !m->marcada(linha));
}

// Expects quadro_.Index_IDs filled by the caller. When the call fails it leaves both lists as they
// were; otherwise both are reloaded, since an approved row leaves the first and enters the second.
void RequisicoesCotacao::APROVAR_REQUISICAO() {
  MDL_COMPRAS::Resultado r;
  if (!ord::semFalha(
          [&] { r = MDL_COMPRAS::ENVIAR_PARA_COTACAO(ord::CONEXAO_BANCO(), quadro_.Index_IDs, G::CARIMBO()); })) {
    return;
  }
  CARREGA_LISTVIEW_REQUISICOES();
  CARREGA_LISTVIEW_REQUISICOES_APROVADAS();
  ord::aviso(compras::kEnviadas, ord::Icone::Informacao, QStringLiteral("APROVANDO."));
  if (r.puladas > 0) ord::aviso(compras::textoPuladas(r.puladas), ord::Icone::Exclamacao, compras::kAtencao);
}

void RequisicoesCotacao::cmd_aprovar_Req_Click() {
  // The ticks are collected before the question, so with nothing ticked the user gets the notice
  // and is not asked to confirm.
  AGLUTINAR_IDs_REQUISICOES();
  if (quadro_.Index_IDs.empty()) {
    ord::aviso(compras::kNenhumaParaAprovar, ord::Icone::Exclamacao, compras::kAtencao);
    return;
  }
  if (ord::pergunta(QStringLiteral("Deseja realmente Aprovar essa(s) Requisição(ões)?"), QStringLiteral("APROVANDO"))) {
    APROVAR_REQUISICAO();
  }
  // Runs after a "no" as well: either answer ends on the first tab.
  ui.SSTab_Cotacao->setCurrentIndex(0);
}

// Fills the keys and their text form together. The report takes the text, so one must not be
// renewed without the other.
void RequisicoesCotacao::AGLUTINAR_IDs_REQUISICOES_PARA_COTAR() {
  quadro_.Index_IDs_Req_Ped = emCotacao_->modelo()->idsMarcados();
  quadro_.Lista_IDs_Req_Ped = MDL_COMPRAS::LISTA_IDS(quadro_.Index_IDs_Req_Ped);
}

void RequisicoesCotacao::opt_aprovadas_Click() {
  CARREGA_LISTVIEW_REQUISICOES_APROVADAS();
  // The quotations listed belonged to a requisition of the other filter: they go, and the current quotation with them.
  Q_EMIT quadro_.cotacoesEsvaziadas();
  // Comes after the filter changed, since the buttons' state is derived from the option now
  // checked.
  CONTROLAR_GERAR_PEDIDO_DE_ITENS_JA_COM_PEDIDO();
}

void RequisicoesCotacao::CONTROLAR_GERAR_PEDIDO_DE_ITENS_JA_COM_PEDIDO() {
  // Under the "already ordered" filter all four buttons go off, including the quotation frame's
  // save and purchase buttons, which this class does not otherwise handle.
  const bool emCotacao = !ui.opt_pedido_gerado->isChecked();
  for (QToolButton* b : {ui.cmd_Gerar_Ped, ui.cmd_comprar_Item, ui.cmd_SalvarItem, ui.cmd_Excluir_Cotacao}) {
    b->setEnabled(emCotacao);
  }
}

qint64 RequisicoesCotacao::BUSCAR_ID_ITEM_REQUISICAO(qint64 idRequisicao) {
  return ord::lidoOuVazio([&] { return MDL_COMPRAS::BUSCAR_ID_ITEM_REQUISICAO(ord::CONEXAO_BANCO(), idRequisicao); });
}

bool RequisicoesCotacao::CHECAR_REQ_COM_COTACAO_APTA(qint64 idRequisicao) {
  // The failure is let through on purpose of the caller's loop: answering false instead would
  // untick a requisition that merely could not be read.
  return MDL_COMPRAS::CHECAR_REQ_COM_COTACAO_APTA(ord::CONEXAO_BANCO(), idRequisicao);
}

void RequisicoesCotacao::lstv_Cotacao_Click() {
  // The list is disabled while the quotation frame is open, and the current requisition must not
  // change under it. This handler is also reached by key release and direct calls, so it tests
  // that itself.
  if (!ui.lstv_Cotacao->isEnabled()) return;
  const qint64 id = emCotacao_->idSelecionado();
  if (id == 0) {
    quadro_.definirDocumento(0);
    ord::aviso(compras::kNadaParaSelecionar, ord::Icone::Critico, QStringLiteral("Erro."));
    return;
  }
  // Another requisition's quotations: the current quotation was one of the list before.
  if (id != quadro_.documento()) quadro_.ID_COTACAO_ATUAL = 0;
  // The document is set before the quotations are asked for, because CARREGA_LISTVIEW_COTACOES
  // takes its parent from quadro_.documento(). Clicking the same requisition again lists them anew
  // but keeps ID_COTACAO_ATUAL.
  quadro_.definirDocumento(id);
  Q_EMIT quadro_.cotacoesPedidas();
  // A failed lookup leaves 0 here, not the item of the requisition before.
  quadro_.ID_ITEM_ATUAL = BUSCAR_ID_ITEM_REQUISICAO(id);
}

void RequisicoesCotacao::cmd_Itens_Cotar_Todos_Selecionados_Click() {
  AGLUTINAR_IDs_REQUISICOES_PARA_COTAR();
  MDL_Relatorios::ABRE_RELATORIO(QStringLiteral("Itens_Cotacao"), {}, {}, false, quadro_.Lista_IDs_Req_Ped, 0, 0,
                                 false, 0, 0);
}

void RequisicoesCotacao::AGLUTINAR_IDs_REQUISICOES_PEDIDO() {
  // Emptied first, as the print and the removal leave their own keys in it. With 12, 15 and 18
  // ticked and no approved quotation for 15, it ends as 12 and 18, and 15 loses its tick.
  quadro_.Index_IDs_Req_Ped.clear();
  ord::ModeloCadastro* m = emCotacao_->modelo();
  for (const qint64 id : m->idsMarcados()) {
    // A ticked requisition without an approved quotation has nothing to order: its tick goes.
    if (CHECAR_REQ_COM_COTACAO_APTA(id)) quadro_.Index_IDs_Req_Ped.push_back(id);
    else m->marcar(m->linhaDe(id), false);
  }
  quadro_.Lista_IDs_Req_Ped = MDL_COMPRAS::LISTA_IDS(quadro_.Index_IDs_Req_Ped);
}

void RequisicoesCotacao::GERAR_PEDIDOS() {
  MDL_COMPRAS::Geracao g;
  try {
    g = MDL_COMPRAS::GERAR_PEDIDOS(ord::CONEXAO_BANCO(), quadro_.Index_IDs_Req_Ped, G::ID_EMPRESA_LOGADA,
                                   G::CARIMBO());
  } catch (const ord::ErroBanco& e) {
    // Here the list is left alone, while a refusal below reloads it, because a refusal means the
    // rows shown no longer match the database.
    ord::erro(e.texto(), kErro);
    return;
  } catch (const ord::Recusa& e) {
    // A requisition deleted or ordered at another workstation: nothing was generated.
    ord::erro(e.texto(), kErro);
    CARREGA_LISTVIEW_REQUISICOES_APROVADAS();
    return;
  }
  CARREGA_LISTVIEW_REQUISICOES_APROVADAS();
  // The quotations shown may belong to a requisition that has just left the list, so they are
  // emptied along with the reload.
  Q_EMIT quadro_.cotacoesEsvaziadas();
  // A run can end without a refusal and still create no order, so success is judged by the orders
  // returned.
  if (g.pedidos.empty()) {
    ord::aviso(QStringLiteral("Nenhum pedido criado. Verifique as Cotações."), ord::Icone::Exclamacao, kErro);
  } else {
    ord::aviso(QStringLiteral("PEDIDOS GERADOS COM SUCESSO."), ord::Icone::Informacao, QStringLiteral("GERANDO."));
  }
  // What was passed over are quotations, not requisitions: the requisitions were marked all the same.
  if (g.puladas > 0) ord::aviso(compras::textoCotacoesPuladas(g.puladas), ord::Icone::Exclamacao, compras::kAtencao);
}

void RequisicoesCotacao::cmd_Gerar_Ped_Click() {
  if (!ui.cmd_Gerar_Ped->isEnabled()) return;
  // A requisition that cannot be read stops the whole action here: the key list may then be only
  // partly filled and must not reach GERAR_PEDIDOS.
  if (!ord::semFalha([&] { AGLUTINAR_IDs_REQUISICOES_PEDIDO(); })) return;
  if (quadro_.Index_IDs_Req_Ped.empty()) {
    ord::erro(QStringLiteral("Nenhuma requisição Selecionada. Ou não encontrado Cotações aptas a gerar pedido."),
              kErro);
    return;
  }
  GERAR_PEDIDOS();
}

// Expects Index_IDs_Req_Ped filled by the caller. The list is reloaded even when some were passed
// over, as the others have changed.
void RequisicoesCotacao::EXCLUIR_COTACOES() {
  MDL_COMPRAS::Resultado r;
  if (!ord::semFalha(
          [&] { r = MDL_COMPRAS::EXCLUIR_COTACOES(ord::CONEXAO_BANCO(), quadro_.Index_IDs_Req_Ped, G::CARIMBO()); })) {
    return;
  }
  CARREGA_LISTVIEW_REQUISICOES_APROVADAS();
  if (r.puladas > 0) ord::aviso(compras::textoPuladas(r.puladas), ord::Icone::Exclamacao, compras::kAtencao);
}

void RequisicoesCotacao::cmd_Excluir_Cotacao_Click() {
  if (!ui.cmd_Excluir_Cotacao->isEnabled()) return;
  // Acts on the ticked requisitions, not on the row selected, and tests for none before asking to
  // confirm.
  AGLUTINAR_IDs_REQUISICOES_PARA_EXCLUIR();
  if (quadro_.Index_IDs_Req_Ped.empty()) {
    ord::erro(QStringLiteral("Nenhuma requisição Selecionada."), kErro);
    return;
  }
  if (!ord::pergunta(QStringLiteral("Deseja realmente EXCLUIR essa(s) Cotação(ões)?"), QStringLiteral("EXCLUINDO"))) {
    return;
  }
  EXCLUIR_COTACOES();
}
