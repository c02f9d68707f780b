/*
 * Builds and runs the requisition screen around one ControleCadastro. The constructor binds the
 * requisition's fields to their boxes, describes the list and connects the buttons; the control
 * then calls back here for the filter, the order, a click, a new entry, and the reading and
 * writing of a record. Sending, cancelling and deleting skip the control's save, go straight to
 * MDL_COMPRAS and refill the list afterwards. They share the current id kept in the frame, which a
 * click sets and a new entry clears.
 */
#include "purchasing/form_requisicao_registro.h"

#include <QStyle>
#include <QTime>

#include "foundation/mdl_globais.h"
#include "platform/formato.h"
#include "purchasing/comum_compras.h"

using C = ord::ControleCadastro;
namespace G = MDL_GLOBAIS;
using compras::kErro;
using compras::kVermelho;

// The hour box is both filled and parsed with this pattern, so 14:05:09 survives the round trip,
// while 14:05 without seconds does not parse.
const QString kHora = QStringLiteral("hh:mm:ss");

// The order of construction matters: the item field dereferences produto_, the control takes its
// fields from vinculo_, and the colour rule and the frame registration need the finished control.
RegistroRequisicao::RegistroRequisicao(QuadroRequisicao& quadro, Ui::form_Requisicao* controles)
    : ParteDe(quadro), ui(ControlesRegistroRequisicao::de(controles)) {
  produto_ = compras::entradaProduto(ui.cbo_Produto, ui.frame_AdicionarItens, ui.txt_UnidadeMedida, this);
  const auto hora = [&](const QString& coluna) {
    C::Campo h = C::campoTexto(ui.txt_hora_requisicao, coluna);
    // A blank or malformed hour yields a null QVariant inside a filled optional, which is
    // different from returning an empty optional.
    h.gravar = [](const QString& t) -> std::optional<QVariant> {
      const QTime lida = QTime::fromString(t.trimmed(), kHora);
      return lida.isValid() ? QVariant(lida) : QVariant();
    };
    // The column name is captured by value because this function outlives the call that builds the
    // field. A null hour shows as empty text, since an invalid QTime formats to an empty string.
    h.carregar = [coluna](const ord::Linha& l) { return l.valor(coluna).toTime().toString(kHora); };
    return h;
  };
  // The number, date and requester boxes get a loader but are tied to no member of the
  // requisition, so what they show is not read back when the record is saved.
  C::Campo numero = ord::campoSoLimpa(ui.txt_N_Requisicao);
  numero.carregar = [](const ord::Linha& l) { return l.texto(QStringLiteral("ID_REQUISICAO")); };
  C::Campo dataReq = ord::campoSoLimpa(ui.txt_DataRequisicao);
  dataReq.carregar = [](const ord::Linha& l) { return ord::dataBr(l.data(QStringLiteral("DATA_CADASTRO"))); };
  C::Campo solicitante = ord::campoSoLimpa(ui.txt_Solicitante);
  solicitante.carregar = [](const ord::Linha& l) { return l.texto(QStringLiteral("SOLICITANTE")); };

  using Req = MDL_COMPRAS::Requisicao;
  // An entry with a member pointer hands its builder the column to use; an entry holding only a
  // field just takes part in filling and clearing the frame.
  vinculo_.emplace(ord::VinculoLinha<Req>(
      MDL_COMPRAS::COLUNAS_REQUISICAO(),
      {
          {&Req::idItem,
           [&](const QString& coluna) {
             return compras::campoItem(ui.cbo_Produto, coluna, *produto_, ui.txt_UnidadeMedida);
           }},
          // The number, date and requester the row was given: shown.
          {numero},
          {dataReq},
          {&Req::hora, hora},
          {solicitante},
          {ord::campoSoLimpa(ui.txt_UnidadeMedida)},
          {&Req::quantidade,
           [&](const QString& coluna) {
             return C::campo(ui.txt_Quantidade, ord::regraNumero(coluna, QStringLiteral("Quantidade"), QString()),
                             {.titulo = kErro});
           }},
          {&Req::prazo,
           [&](const QString& coluna) {
             return C::campoData(ui.txt_PrazoEntrega, coluna,
                                 {QStringLiteral("Adicione uma Data ao Prazo de Validade."), kErro});
           }},
          {&Req::obs, [&](const QString& coluna) { return C::campoTexto(ui.txt_Obs, coluna); }},
          {&Req::referencia,
           [&](const QString& coluna) { return C::campoTexto(ui.txt_ReferenciaCliente, coluna, 50); }},
      }));
  const Qt::Alignment centro = Qt::AlignCenter;
  // Opening on double click is switched off because ListV_ItensRequisicao_DblClick does it with
  // its own tests. APROVADA and REPROVADA are hidden columns, yet they must stay in the list: the
  // colour rule below reads them from each row.
  requisicoes_ = new C(
      {
          .tabela = MDL_COMPRAS::TABELA_REQUISICAO(),
          .fonte = QStringLiteral("CON_COMPRAS_REQUISICAO"),
          .lista = ui.ListV_ItensRequisicao,
          .quadro = ui.frame_AdicionarItens,
          .adicionar = ui.cmd_AdicionarItens,
          .salvar = ui.cmd_SalvarItem,
          .fechar = ui.cmd_Voltar,
          .colunas = {ord::Coluna::inteiro(QStringLiteral("Nª Req."), QStringLiteral("ID_REQUISICAO"), 1000,
                                           Qt::AlignLeft),
                      ord::Coluna::texto(QStringLiteral("Descrição do Produto / Item"),
                                         QStringLiteral("DESCRI_EXT_ITEM"), 4200),
                      ord::Coluna::texto(QStringLiteral("Un."), QStringLiteral("Unidade"), 600),
                      ord::Coluna::numero(QStringLiteral("Qtde"), QStringLiteral("QUANTIDADE"), 1100,
                                          QStringLiteral("###,##0.00")),
                      ord::Coluna::data(QStringLiteral("Prazo"), QStringLiteral("PRAZO_REQUISICAO"), 1200, centro),
                      ord::Coluna::data(QStringLiteral("Dt.Req."), QStringLiteral("DATA_CADASTRO"), 1200, centro),
                      ord::Coluna::texto(QStringLiteral("Hr.Req. "), QStringLiteral("HORA_REQUISICAO"), 1000),
                      ord::Coluna::texto(QStringLiteral("Solicitante"), QStringLiteral("SOLICITANTE"), 1400),
                      ord::Coluna::texto(QStringLiteral("OBS"), QStringLiteral("OBS"), 2400),
                      ord::Coluna::texto(QStringLiteral("Referencia"), QStringLiteral("Referencia_Cliente"), 1600),
                      ord::Coluna::oculto(QStringLiteral("ID_ITEM"), ord::TipoColuna::Inteiro),
                      ord::Coluna::oculto(QStringLiteral("APROVADA"), ord::TipoColuna::Inteiro),
                      ord::Coluna::oculto(QStringLiteral("REPROVADA"), ord::TipoColuna::Inteiro)},
          .campos = vinculo_->campos(),
          .filtraEmpresa = true,
          .gravaEmpresa = true,
          .trava = ord::TravaLista::QuadroAberto,
          .abreNoDuploClique = false,
          .nadaParaSelecionar = ord::MensagemTela{compras::kNadaParaSelecionar, QStringLiteral("Erro.")},
          // The save button runs the screen's save, which wants an item and a date first.
          .botoesDaTela = ord::BotaoDaTela::Salvar,
          .tituloErro = kErro,
      },
      *this,
      this);
  // Sent rows green, cancelled ones red (the number keeps the list's colour);
  // a waiting row's need date red once it is due.
  const int colunaPrazo = requisicoes_->modelo()->indiceColuna(QStringLiteral("PRAZO_REQUISICAO"));
  // The column index is captured by value, as this function runs long after the constructor has
  // ended. The cancelled flag is tested before the sent one, so it decides the colour if both are
  // set.
  requisicoes_->modelo()->corDoTexto = [colunaPrazo](const ord::LinhaLista& l, int coluna) -> QColor {
    // Tested first, so columns 0 and 1 return an empty colour whatever the state of the row.
    if (coluna <= 1) return {};
    if (l.logico(QStringLiteral("REPROVADA"))) return kVermelho;
    if (l.logico(QStringLiteral("APROVADA"))) return compras::kVerde;
    const QDate prazo = l.data(QStringLiteral("PRAZO_REQUISICAO"));
    // The due day itself counts: with a system date of 10 March, a need of 10 March is red and one
    // of 11 March is teal. A row without a date is never treated as due.
    if (coluna == colunaPrazo && prazo.isValid() && G::DATA_SISTEMA >= prazo) return kVermelho;
    return compras::kTeal;
  };
  quadro_.registrarCabecalho(*requisicoes_, ord::QuadroDocumento::Aberto::comLinhaGravada);
  using T = RegistroRequisicao;
  ord::CaixaPesquisa::icone(ui.cmd_atualizar, QStyle::SP_BrowserReload);
  ord::CaixaPesquisa::icone(ui.cmd_excluir_req, QStyle::SP_TrashIcon);
  // The add and close buttons and the list's single click are not connected here, because the
  // control received those widgets above.
  connect(ui.ListV_ItensRequisicao, &QTreeView::doubleClicked, this, &T::ListV_ItensRequisicao_DblClick);
  connect(ui.cmd_SalvarItem, &QToolButton::clicked, this, &T::cmd_SalvarItem_Click);
  connect(ui.cmd_atualizar, &QToolButton::clicked, this, &T::cmd_atualizar_Click);
  connect(ui.cmd_excluir_req, &QToolButton::clicked, this, &T::cmd_excluir_req_Click);
  connect(ui.cmd_aprovar_Req, &QPushButton::clicked, this, &T::cmd_aprovar_Req_Click);
  connect(ui.cmd_cancelar_req, &QPushButton::clicked, this, &T::cmd_cancelar_req_Click);
  connect(ui.opt_pendente, &QRadioButton::clicked, this, &T::opt_pendente_Click);
  connect(ui.opt_aprovadas, &QRadioButton::clicked, this, &T::opt_aprovadas_Click);
  connect(ui.opt_canceladas, &QRadioButton::clicked, this, &T::opt_canceladas_Click);
}

// The filter and the order read the boxes whenever they are asked for, so the range and the view
// are set before the control starts. The result of filling the item box is ignored, so a failure
// there does not stop the rest.
void RegistroRequisicao::iniciar() {
  ord::semFalha([&] { MDL_LOAD::COMPLETAR_COMBO_ITENS(*ui.cbo_Produto, 3, 0); });
  IMPUT_DATA();
  ord::marcarOpcao(ui.opt_pendente, true);
  quadro_.definirDocumento(0);
  requisicoes_->modelo()->definirMarcas(true);
  requisicoes_->iniciar();
}

// Adds to the text it receives, and the conditions start with AND, so they rely on something
// standing before them in the query.
void RegistroRequisicao::filtroLista(QString& condicoes, ord::Params& params) {
  compras::filtroDatas(ui.txt_DataInicial, ui.txt_DataFinal, condicoes, params);
  // The last branch is the waiting view and also covers the case where no option is checked.
  if (ui.opt_aprovadas->isChecked())
    condicoes += QStringLiteral(" AND APROVADA = 1 AND REPROVADA = 0");
  else if (ui.opt_canceladas->isChecked())
    condicoes += QStringLiteral(" AND APROVADA = 0 AND REPROVADA = 1");
  else
    condicoes += QStringLiteral(" AND APROVADA = 0 AND REPROVADA = 0");
}

// Rows without a need date lead the waiting view, and the id settles equal dates; the other two
// views go by id alone, highest first.
QString RegistroRequisicao::ordemLista() {
  return ui.opt_pendente->isChecked() ? QStringLiteral("PRAZO_REQUISICAO NULLS FIRST, ID_REQUISICAO")
                                      : QStringLiteral("ID_REQUISICAO DESC");
}

// The current id is cleared first, so a delete or a double click cannot reach the row clicked
// earlier while a new one is being entered.
void RegistroRequisicao::aoAdicionar() {
  quadro_.definirDocumento(0);
  const double previsto = Numero_Requisicao();
  // The cast keeps the digits whole: 1234567 as a double would be shown as 1.23457e+06. A forecast
  // of 0 leaves the box blank. The number is for display only, since gravar takes the id from its
  // caller.
  ui.txt_N_Requisicao->setText(previsto > 0 ? QString::number(static_cast<qint64>(previsto)) : QString());
  ui.txt_DataRequisicao->setText(G::DATA_SISTEMA_TEXTO());
  ui.txt_Solicitante->setText(G::USUARIO_LOGADO);
  // Unlike the date, this box is bound to a member, so the hour saved is the one at which the
  // entry was started unless the box is changed.
  ui.txt_hora_requisicao->setText(QTime::currentTime().toString(kHora));
}

// The company and the requester come from the session rather than from boxes; the id is left for
// gravar to set.
std::optional<MDL_COMPRAS::Requisicao> RegistroRequisicao::ler() {
  // The requisition as its boxes hold it, each read by its box's rule above.
  return vinculo_->ler(*requisicoes_, {.idEmpresa = G::ID_EMPRESA_LOGADA, .solicitante = G::USUARIO_LOGADO});
}

// The module writes the row, and leaves it waiting.
qint64 RegistroRequisicao::gravar(ord::Banco& b, MDL_COMPRAS::Requisicao& requisicao, qint64 id,
                                  const ord::Carimbo& carimbo) {
  // ler does not set the id, so it has to be placed in the record before the module is called.
  requisicao.idRequisicao = id;
  return MDL_COMPRAS::SALVAR_REQUISICAO(b, requisicao, carimbo);
}

// The forecast reserves nothing, so another workstation may take the number before this entry is
// saved.
double RegistroRequisicao::Numero_Requisicao() {
  return ord::lidoOuVazio([] { return static_cast<double>(MDL_COMPRAS::NUMERO_REQUISICAO(ord::CONEXAO_BANCO())); });
}

// The first click of a double click has already made the row current, so editar receives that id.
// The enabled test leaves a locked list without effect.
void RegistroRequisicao::ListV_ItensRequisicao_DblClick() {
  if (quadro_.documento() == 0 || !ui.ListV_ItensRequisicao->isEnabled()) return;
  CARREGA_REQUSISICAO_EDITANDO();
}

// Each refusal shows its message and leaves the frame open. Only the item and the date are tested
// here; the other boxes are left to their own field rules during the save.
void RegistroRequisicao::cmd_SalvarItem_Click() {
  if (!requisicoes_->quadroAberto()) return;
  // An id of 0 means that no item is selected, whatever text the box shows.
  if (produto_->produto().id() == 0) return ord::erro(QStringLiteral("Adicione um Item válido."), kErro);
  // The text must be a real date: an empty box or 31/02/2024 is refused.
  if (!ord::lerDataBr(ui.txt_PrazoEntrega->text().trimmed()).isValid()) {
    return ord::erro(QStringLiteral("Adicione uma Data ao Prazo de Validade."), kErro);
  }
  requisicoes_->salvarEConcluir();
}

// Overwrites both date boxes with the month of the system date but does not refill the list.
void RegistroRequisicao::IMPUT_DATA() { compras::mesAtual(G::DATA_SISTEMA, ui.txt_DataInicial, ui.txt_DataFinal); }

void RegistroRequisicao::CARREGA_LISTVIEW_REQUSICOES() {
  // Tick boxes in the waiting view only; a refill drops every tick.
  requisicoes_->modelo()->definirMarcas(ui.opt_pendente->isChecked());
  requisicoes_->carregarLista();
}

// Clears by row position over the loaded rows, so an empty list needs no special case.
void RegistroRequisicao::LIMPAR_REQUISICOES_SELECIONADA() {
  ord::ModeloCadastro* m = requisicoes_->modelo();
  for (int i = 0; i < m->linhas(); ++i) m->marcar(i, false);
}

// Serves the sent and cancelled views alike; the filter tells them apart by the checked option.
void RegistroRequisicao::opt_aprovadas_Click() {
  LIMPAR_REQUISICOES_SELECIONADA();
  CARREGA_LISTVIEW_REQUSICOES();
}

// Callers must tell three results apart: true for already acted on, false for still waiting, and
// empty for a failed read.
std::optional<bool> RegistroRequisicao::VERIFICAR_REQUISICAO_PENDENDTE(qint64 idRequisicao) {
  return ord::lidoOuVazio([&]() -> std::optional<bool> {
    return MDL_COMPRAS::REQUISICAO_JA_SOFREU_ACAO(ord::CONEXAO_BANCO(), idRequisicao);
  });
}

// Having no current requisition counts as permission, which suits the batch actions;
// cmd_excluir_req_Click rejects that case itself.
bool RegistroRequisicao::atualPendente() {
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

// One waiting test covers the current row only, even when that row is not ticked: if it was
// already sent or cancelled, the whole batch stops here.
void RegistroRequisicao::agirSobreMarcadas(Acao acao) {
  const bool enviar = acao == Acao::Enviar;
  // With no current requisition there is nothing to test: each ticked row's
  // own update still writes only a waiting one.
  if (!atualPendente()) return;
  // Gathered before the question, so the ids written are those ticked when the button was pressed.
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
  MDL_COMPRAS::Resultado r;
  // On failure nothing is reloaded and no success message appears. On success the list is refilled
  // before any message, so the user reads it over the new state. If r.puladas is 2, a second
  // message about the 2 skipped rows follows the first.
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

// Asks and tests nothing itself, so it relies on its caller for both. A refused delete still
// refills the list, which then shows the row's present state, while a failed one returns at once.
void RegistroRequisicao::EXCLUIR_REQUISICAO() {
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

// Without a current row, or with the entry frame open, the click does nothing and says nothing.
// The waiting test comes before the question, so the user is not asked about a row that cannot be
// deleted.
void RegistroRequisicao::cmd_excluir_req_Click() {
  const qint64 atual = quadro_.documento();
  if (atual == 0 || requisicoes_->quadroAberto()) return;
  if (!atualPendente()) return;
  if (!ord::pergunta(QStringLiteral("Requisição Nº %1\r\nDeseja realmente Excluir essa Requisição?").arg(atual),
                     QStringLiteral("EXCLUINDO"))) {
    return;
  }
  EXCLUIR_REQUISICAO();
}
