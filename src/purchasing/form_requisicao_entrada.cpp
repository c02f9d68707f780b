/*
 * Lists the purchase requisitions and edits one at a time in the entry frame. The constructor
 * describes the list's columns and the frame's fields to a ControleCadastro, and this class
 * supplies the steps particular to requisitions. For a new one, aoAdicionar prepares the boxes; on
 * save, cmd_SalvarItem_Click makes the first checks, ler turns the boxes into a Requisicao and
 * gravar hands it to MDL_COMPRAS. The frame's document is the current requisition, set to 0 while
 * a new one is being entered.
 */
#include "purchasing/form_requisicao_entrada.h"

#include <QTime>

#include "foundation/mdl_globais.h"
#include "platform/formato.h"
#include "purchasing/comum_compras.h"

using C = ord::ControleCadastro;
namespace G = MDL_GLOBAIS;
using compras::kErro;
using compras::kVermelho;

const QString kHora = QStringLiteral("hh:mm:ss");

EntradaRequisicao::EntradaRequisicao(QuadroRequisicao& quadro, Ui::form_Requisicao* controles)
    : ParteDe(quadro), ui(ControlesEntradaRequisicao::de(controles)) {
  // Created before the field list because the item field below takes a reference to it.
  produto_ = compras::entradaProduto(ui.cbo_Produto, ui.frame_AdicionarItens, ui.txt_UnidadeMedida, this);
  const C::Campo item = compras::campoItem(ui.cbo_Produto, *produto_, ui.txt_UnidadeMedida);
  C::Campo hora = C::campoTexto(ui.txt_hora_requisicao, QStringLiteral("HORA_REQUISICAO"));
  // Text that is not a full time is written as null rather than refused: "08:30:00" gives a time,
  // "8:30" gives null.
  hora.gravar = [](const QString& t) -> std::optional<QVariant> {
    const QTime h = QTime::fromString(t.trimmed(), kHora);
    return h.isValid() ? QVariant(h) : QVariant();
  };
  hora.carregar = [](const ord::Linha& l) {
    return l.valor(QStringLiteral("HORA_REQUISICAO")).toTime().toString(kHora);
  };
  // The number, the date and the requester are for display: each is filled from the row when one
  // is loaded, but ler takes none of them from its box.
  C::Campo numero = ord::campoSoLimpa(ui.txt_N_Requisicao);
  numero.carregar = [](const ord::Linha& l) { return l.texto(QStringLiteral("ID_REQUISICAO")); };
  C::Campo dataReq = ord::campoSoLimpa(ui.txt_DataRequisicao);
  dataReq.carregar = [](const ord::Linha& l) { return ord::dataBr(l.data(QStringLiteral("DATA_CADASTRO"))); };
  C::Campo solicitante = ord::campoSoLimpa(ui.txt_Solicitante);
  solicitante.carregar = [](const ord::Linha& l) { return l.texto(QStringLiteral("SOLICITANTE")); };

  const Qt::Alignment centro = Qt::AlignCenter;
  // The hidden APROVADA and REPROVADA columns carry the flags the colour function below reads, so
  // they must stay in the list. The component's own opening on double click is turned off because
  // this class connects its own handler. The initializers have to keep the order in which the
  // struct declares its members.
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
          .campos = {item, numero, dataReq, hora, solicitante, ord::campoSoLimpa(ui.txt_UnidadeMedida),
                     C::campo(ui.txt_Quantidade,
                              ord::regraNumero(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), QString()),
                              {.titulo = kErro}),
                     C::campoData(ui.txt_PrazoEntrega, QStringLiteral("PRAZO_REQUISICAO"),
                                  {QStringLiteral("Adicione uma Data ao Prazo de Validade."), kErro}),
                     C::campoTexto(ui.txt_Obs, QStringLiteral("OBS")),
                     C::campoTexto(ui.txt_ReferenciaCliente, QStringLiteral("Referencia_Cliente"), 50)},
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
  // The deadline column is looked up by name and its index captured, so the colouring still finds
  // it if the columns are rearranged.
  requisicoes_->modelo()->corDoTexto = [colunaPrazo](const ord::LinhaLista& l, int coluna) -> QColor {
    if (coluna <= 1) return {};
    // Cancelled is tested before sent, so a row with both flags shows red.
    if (l.logico(QStringLiteral("REPROVADA"))) return kVermelho;
    if (l.logico(QStringLiteral("APROVADA"))) return compras::kVerde;
    const QDate prazo = l.data(QStringLiteral("PRAZO_REQUISICAO"));
    // The due day itself counts: with the system date at 10/05, a deadline of 10/05 is red and one
    // of 11/05 keeps the waiting colour. A row without a valid deadline is not marked.
    if (coluna == colunaPrazo && prazo.isValid() && G::DATA_SISTEMA >= prazo) return kVermelho;
    return compras::kTeal;
  };
  quadro_.registrar(*requisicoes_);
  connect(ui.ListV_ItensRequisicao, &QTreeView::doubleClicked, this,
          &EntradaRequisicao::ListV_ItensRequisicao_DblClick);
  connect(ui.cmd_SalvarItem, &QToolButton::clicked, this, &EntradaRequisicao::cmd_SalvarItem_Click);
}

void EntradaRequisicao::carregarCombos() {
  ord::semFalha([&] { MDL_LOAD::COMPLETAR_COMBO_ITENS(*ui.cbo_Produto, 3, 0); });
}

// The list's date range, view and order are the list face's.
void EntradaRequisicao::filtroLista(QString& condicoes, ord::Params& params) {
  quadro_.filtroLista(condicoes, params);
}

void EntradaRequisicao::aoAdicionar() {
  // With the document at 0, a double click on the list does nothing until a row is chosen again.
  quadro_.definirDocumento(0);
  // This number is only a preview. When none above zero comes back the box stays empty and the
  // entry goes on, since the save does not read the box.
  const double previsto = Numero_Requisicao();
  ui.txt_N_Requisicao->setText(previsto > 0 ? QString::number(static_cast<qint64>(previsto)) : QString());
  ui.txt_DataRequisicao->setText(G::DATA_SISTEMA_TEXTO());
  ui.txt_Solicitante->setText(G::USUARIO_LOGADO);
  ui.txt_hora_requisicao->setText(QTime::currentTime().toString(kHora));
}

std::optional<MDL_COMPRAS::Requisicao> EntradaRequisicao::ler() {
  // Boxes that cannot be read give no requisition, and the empty result is passed on. Company and
  // requester come from the session, so an edited requisition is saved with the user now logged in
  // as its requester.
  const std::optional<ord::CaixasLidas> c = ord::lerCaixas(*requisicoes_);
  if (!c) return std::nullopt;
  // The requisition as its boxes hold it, each read by its box's rule above.
  return MDL_COMPRAS::Requisicao{.idEmpresa = G::ID_EMPRESA_LOGADA,
                                 .idItem = c->chave(ui.cbo_Produto),
                                 .hora = c->opcional<QTime>(ui.txt_hora_requisicao),
                                 .quantidade = c->numero(ui.txt_Quantidade),
                                 .prazo = c->opcional<QDate>(ui.txt_PrazoEntrega),
                                 .obs = c->texto(ui.txt_Obs),
                                 .referencia = c->texto(ui.txt_ReferenciaCliente),
                                 .solicitante = G::USUARIO_LOGADO};
}

// The module writes the row, and leaves it waiting.
qint64 EntradaRequisicao::gravar(ord::Banco& b, MDL_COMPRAS::Requisicao& requisicao, qint64 id,
                                 const ord::Carimbo& carimbo) {
  // ler leaves the id unset, so the one received here is what tells the module which requisition
  // is being saved.
  requisicao.idRequisicao = id;
  return MDL_COMPRAS::SALVAR_REQUISICAO(b, requisicao, carimbo);
}

double EntradaRequisicao::Numero_Requisicao() {
  // Widened to double for the caller, which converts it back to a whole number before showing it.
  return ord::lidoOuVazio([] { return static_cast<double>(MDL_COMPRAS::NUMERO_REQUISICAO(ord::CONEXAO_BANCO())); });
}

void EntradaRequisicao::ListV_ItensRequisicao_DblClick() {
  // Needs a current requisition and an enabled list, so a double click on a disabled list cannot
  // replace what is being edited.
  if (quadro_.documento() == 0 || !ui.ListV_ItensRequisicao->isEnabled()) return;
  CARREGA_REQUSISICAO_EDITANDO();
}

void EntradaRequisicao::cmd_SalvarItem_Click() {
  if (!requisicoes_->quadroAberto()) return;
  // Id 0 means no product has been picked, even if the combo holds typed text.
  if (produto_->produto().id() == 0) {
    ord::erro(QStringLiteral("Adicione um Item válido."), kErro);
    return;
  }
  // Checked here, before the component reads the boxes, so the clerk hears about the item first
  // and the date second. The quantity is left to the rule attached to its field.
  if (!ord::lerDataBr(ui.txt_PrazoEntrega->text().trimmed()).isValid()) {
    ord::erro(QStringLiteral("Adicione uma Data ao Prazo de Validade."), kErro);
    return;
  }
  requisicoes_->salvarEConcluir();
}
