#include "purchasing/form_requisicao.h"

#include <QSignalBlocker>
#include <QStyle>
#include <QTime>
#include <QTreeView>

#include "foundation/mdl_funcoes.h"
#include "foundation/mdl_funcoes_tela.h"
#include "foundation/mdl_globais.h"
#include "items/mdl_funcoes_item.h"
#include "lookups/mdl_load.h"
#include "platform/formato.h"
#include "platform/prompt.h"
#include "platform/tela.h"
#include "purchasing/mdl_compras.h"
#include "purchasing/comum_compras.h"
#include "screen_kit/valores_lidos.h"
#include "screen_kit/apoio_telas.h"
#include "ui_form_requisicao.h"

namespace {

using C = ord::ControleCadastro;
namespace G = MDL_GLOBAIS;
using compras::kErro;
using compras::kTeal;
using compras::kVerde;
using compras::kVermelho;

const QString kHora = QStringLiteral("hh:mm:ss");

using ord::campoSoLimpa;

}  // namespace

form_Requisicao::form_Requisicao(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::form_Requisicao>()) {
  ui->setupUi(this);
  produto_ = compras::entradaProduto(ui->cbo_Produto, ui->frame_AdicionarItens, ui->txt_UnidadeMedida, this);
  montarRequisicoes();

  ord::CaixaPesquisa::icone(ui->cmd_atualizar, QStyle::SP_BrowserReload);
  ord::CaixaPesquisa::icone(ui->cmd_excluir_req, QStyle::SP_TrashIcon);
  connect(ui->cmd_atualizar, &QToolButton::clicked, this, &form_Requisicao::cmd_atualizar_Click);
  connect(ui->cmd_excluir_req, &QToolButton::clicked, this, &form_Requisicao::cmd_excluir_req_Click);
  connect(ui->cmd_aprovar_Req, &QPushButton::clicked, this, &form_Requisicao::cmd_aprovar_Req_Click);
  connect(ui->cmd_cancelar_req, &QPushButton::clicked, this, &form_Requisicao::cmd_cancelar_req_Click);
  connect(ui->opt_pendente, &QRadioButton::clicked, this, &form_Requisicao::opt_pendente_Click);
  connect(ui->opt_aprovadas, &QRadioButton::clicked, this, &form_Requisicao::opt_aprovadas_Click);
  connect(ui->opt_canceladas, &QRadioButton::clicked, this, &form_Requisicao::opt_canceladas_Click);
  connect(ui->ListV_ItensRequisicao, &QTreeView::doubleClicked, this,
          &form_Requisicao::ListV_ItensRequisicao_DblClick);
  ord::FiltroTeclado::instalar(this);
}

form_Requisicao::~form_Requisicao() = default;

void form_Requisicao::montarRequisicoes() {
  const C::Campo item = compras::campoItem(ui->cbo_Produto, *produto_, ui->txt_UnidadeMedida);
  C::Campo hora = C::campoTexto(ui->txt_hora_requisicao, QStringLiteral("HORA_REQUISICAO"));
  hora.gravar = [](const QString& t) -> std::optional<QVariant> {
    const QTime h = QTime::fromString(t.trimmed(), kHora);
    return h.isValid() ? QVariant(h) : QVariant();
  };
  hora.carregar = [](const ord::Linha& l) {
    return l.valor(QStringLiteral("HORA_REQUISICAO")).toTime().toString(kHora);
  };
  C::Campo numero = campoSoLimpa(ui->txt_N_Requisicao);
  numero.carregar = [](const ord::Linha& l) { return l.texto(QStringLiteral("ID_REQUISICAO")); };
  C::Campo dataReq = campoSoLimpa(ui->txt_DataRequisicao);
  dataReq.carregar = [](const ord::Linha& l) { return ord::dataBr(l.data(QStringLiteral("DATA_CADASTRO"))); };
  C::Campo solicitante = campoSoLimpa(ui->txt_Solicitante);
  solicitante.carregar = [](const ord::Linha& l) { return l.texto(QStringLiteral("SOLICITANTE")); };
  C::Campo referencia = C::campoTexto(ui->txt_ReferenciaCliente, QStringLiteral("Referencia_Cliente"));
  referencia.regra.tamanho = 50;

  const Qt::Alignment centro = Qt::AlignCenter;
  requisicoes_ = new C(
      {
          .tabela = MDL_COMPRAS::TABELA_REQUISICAO(),
          .fonte = QStringLiteral("CON_COMPRAS_REQUISICAO"),
          .lista = ui->ListV_ItensRequisicao,
          .quadro = ui->frame_AdicionarItens,
          .adicionar = ui->cmd_AdicionarItens,
          .salvar = ui->cmd_SalvarItem,
          .fechar = ui->cmd_Voltar,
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
          .campos = {item, numero, dataReq, hora, solicitante, campoSoLimpa(ui->txt_UnidadeMedida),
                     C::campo(ui->txt_Quantidade,
                              ord::regraNumero(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), QString()),
                              {.titulo = kErro}),
                     C::campoData(ui->txt_PrazoEntrega, QStringLiteral("PRAZO_REQUISICAO"),
                                  {QStringLiteral("Adicione uma Data ao Prazo de Validade."), kErro}),
                     C::campoTexto(ui->txt_Obs, QStringLiteral("OBS")), referencia},
          .filtraEmpresa = true,
          .gravaEmpresa = true,
          .trava = ord::TravaLista::QuadroAberto,
          .abreNoDuploClique = false,
          .nadaParaSelecionar = ord::MensagemTela{compras::kNadaParaSelecionar, QStringLiteral("Erro.")},
          .tituloErro = kErro,
      },
      ganchosRequisicoes_,
      this);
  // Sent rows green, cancelled ones red (the number keeps the list's colour);
  // a waiting row's need date red once it is due.
  const int colunaPrazo = requisicoes_->modelo()->indiceColuna(QStringLiteral("PRAZO_REQUISICAO"));
  requisicoes_->modelo()->corDoTexto = [colunaPrazo](const ord::LinhaLista& l, int coluna) -> QColor {
    if (coluna <= 1) return {};
    if (l.logico(QStringLiteral("REPROVADA"))) return kVermelho;
    if (l.logico(QStringLiteral("APROVADA"))) return kVerde;
    const QDate prazo = l.data(QStringLiteral("PRAZO_REQUISICAO"));
    if (coluna == colunaPrazo && prazo.isValid() && G::DATA_SISTEMA >= prazo) return kVermelho;
    return kTeal;
  };
}

void form_Requisicao::GanchosRequisicoes::filtroLista(QString& condicoes, ord::Params& params) {
  compras::filtroDatas(t.ui->txt_DataInicial, t.ui->txt_DataFinal, condicoes, params);
  if (t.ui->opt_aprovadas->isChecked())
    condicoes += QStringLiteral(" AND APROVADA = 1 AND REPROVADA = 0");
  else if (t.ui->opt_canceladas->isChecked())
    condicoes += QStringLiteral(" AND APROVADA = 0 AND REPROVADA = 1");
  else
    condicoes += QStringLiteral(" AND APROVADA = 0 AND REPROVADA = 0");
}

// Waiting: the earliest need first; the others: the newest first.
QString form_Requisicao::GanchosRequisicoes::ordemLista() {
  return t.ui->opt_pendente->isChecked() ? QStringLiteral("PRAZO_REQUISICAO NULLS FIRST, ID_REQUISICAO")
                                         : QStringLiteral("ID_REQUISICAO DESC");
}

void form_Requisicao::GanchosRequisicoes::aoClicar(qint64 id) { t.ID_REQUISICAO_ATUAL = id; }

void form_Requisicao::GanchosRequisicoes::aoLimpar() { t.produto_->limpar(); }

void form_Requisicao::GanchosRequisicoes::aoAdicionar() {
  t.ID_REQUISICAO_ATUAL = 0;
  const double previsto = t.Numero_Requisicao();
  t.ui->txt_N_Requisicao->setText(previsto > 0 ? QString::number(static_cast<qint64>(previsto)) : QString());
  t.ui->txt_DataRequisicao->setText(G::DATA_SISTEMA_TEXTO());
  t.ui->txt_Solicitante->setText(G::USUARIO_LOGADO);
  t.ui->txt_hora_requisicao->setText(QTime::currentTime().toString(kHora));
}

bool form_Requisicao::GanchosRequisicoes::valoresDoQuadro(ord::Valores& v) {
  if (!t.requisicoes_->valoresPadrao(v)) return false;
  // The requisition as its boxes hold it, each read by its box's rule above.
  const QVariant lidaHora = ord::lido(v, QStringLiteral("HORA_REQUISICAO"));
  t.requisicaoQuadro_ = {.idEmpresa = G::ID_EMPRESA_LOGADA,
                         .idItem = ord::lidaChave(v, QStringLiteral("ID_ITEM")),
                         .hora = lidaHora.isNull() ? std::nullopt : std::optional(lidaHora.toTime()),
                         .quantidade = ord::lidoNumero(v, QStringLiteral("QUANTIDADE")),
                         .prazo = ord::lidaData(v, QStringLiteral("PRAZO_REQUISICAO")),
                         .obs = ord::lidoTexto(v, QStringLiteral("OBS")),
                         .referencia = ord::lidoTexto(v, QStringLiteral("Referencia_Cliente")),
                         .solicitante = G::USUARIO_LOGADO};
  return true;
}

// The module writes the row, and leaves it waiting.
qint64 form_Requisicao::GanchosRequisicoes::gravarLinha(ord::Banco& b, qint64 id, const ord::Carimbo& carimbo) {
  t.requisicaoQuadro_.idRequisicao = id;
  return MDL_COMPRAS::SALVAR_REQUISICAO(b, t.requisicaoQuadro_, carimbo);
}

// ---------------------------------------------------------------- loading

void form_Requisicao::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  if (!carregada_) Form_Load();
}

void form_Requisicao::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  try {
    MDL_LOAD::COMPLETAR_COMBO_ITENS(*ui->cbo_Produto, 3, 0);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
  IMPUT_DATA();
  ord::marcarOpcao(ui->opt_pendente, true);
  ID_REQUISICAO_ATUAL = 0;
  requisicoes_->modelo()->definirMarcas(true);
  requisicoes_->iniciar();
}

void form_Requisicao::IMPUT_DATA() {
  compras::mesAtual(G::DATA_SISTEMA, ui->txt_DataInicial, ui->txt_DataFinal);
}

double form_Requisicao::Numero_Requisicao() {
  try {
    return static_cast<double>(MDL_COMPRAS::NUMERO_REQUISICAO(ord::CONEXAO_BANCO()));
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return 0;
  }
}

void form_Requisicao::CARREGA_LISTVIEW_REQUSICOES() {
  // Tick boxes in the waiting view only; a refill drops every tick.
  requisicoes_->modelo()->definirMarcas(ui->opt_pendente->isChecked());
  requisicoes_->carregarLista();
}

void form_Requisicao::LIMPAR_REQUISICOES_SELECIONADA() {
  ord::ModeloCadastro* m = requisicoes_->modelo();
  for (int i = 0; i < m->linhas(); ++i) m->marcar(i, false);
}

void form_Requisicao::opt_aprovadas_Click() {
  LIMPAR_REQUISICOES_SELECIONADA();
  CARREGA_LISTVIEW_REQUSICOES();
}

void form_Requisicao::opt_canceladas_Click() {
  LIMPAR_REQUISICOES_SELECIONADA();
  CARREGA_LISTVIEW_REQUSICOES();
}

// ---------------------------------------------------------------- the frame

void form_Requisicao::ListV_ItensRequisicao_DblClick() {
  if (ID_REQUISICAO_ATUAL == 0 || !ui->ListV_ItensRequisicao->isEnabled()) return;
  CARREGA_REQUSISICAO_EDITANDO();
}

void form_Requisicao::cmd_SalvarItem_Click() {
  if (!requisicoes_->quadroAberto()) return;
  if (produto_->produto().id() == 0) {
    ord::erro(QStringLiteral("Adicione um Item válido."), kErro);
    return;
  }
  if (!ord::lerDataBr(ui->txt_PrazoEntrega->text().trimmed()).isValid()) {
    ord::erro(QStringLiteral("Adicione uma Data ao Prazo de Validade."), kErro);
    return;
  }
  requisicoes_->salvarEConcluir();
}

// ---------------------------------------------------------------- actions

std::optional<bool> form_Requisicao::VERIFICAR_REQUISICAO_PENDENDTE(qint64 idRequisicao) {
  try {
    return MDL_COMPRAS::REQUISICAO_JA_SOFREU_ACAO(ord::CONEXAO_BANCO(), idRequisicao);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return std::nullopt;
  }
}

void form_Requisicao::AGLUTINAR_IDs_REQUISICOES() { Index_IDs = requisicoes_->modelo()->idsMarcados(); }

void form_Requisicao::avisarPuladas(int puladas) {
  if (puladas > 0) ord::aviso(compras::textoPuladas(puladas), ord::Icone::Exclamacao, compras::kAtencao);
}

void form_Requisicao::agirSobreMarcadas(Acao acao) {
  const bool enviar = acao == Acao::Enviar;
  // With no current requisition there is nothing to test: each ticked row's
  // own update still writes only a waiting one.
  if (ID_REQUISICAO_ATUAL != 0) {
    const std::optional<bool> acionada = VERIFICAR_REQUISICAO_PENDENDTE(ID_REQUISICAO_ATUAL);
    if (!acionada) return;
    if (*acionada) {
      ord::aviso(compras::kJaSofreuAcao, ord::Icone::Exclamacao, compras::kAtencao);
      return;
    }
  }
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
  try {
    ord::Banco& b = ord::CONEXAO_BANCO();
    r = enviar ? MDL_COMPRAS::ENVIAR_PARA_COTACAO(b, Index_IDs, G::CARIMBO())
               : MDL_COMPRAS::CANCELAR_REQUISICOES(b, Index_IDs, G::CARIMBO());
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return;
  }
  CARREGA_LISTVIEW_REQUSICOES();
  if (enviar) ord::aviso(compras::kEnviadas, ord::Icone::Informacao, QStringLiteral("APROVANDO."));
  else ord::aviso(QStringLiteral("Requisição(ões) Cancelada(s) com Sucesso."), ord::Icone::Informacao,
                  QStringLiteral("CANCELANDO."));
  avisarPuladas(r.puladas);
}

void form_Requisicao::APROVAR_REQUISICAO() { agirSobreMarcadas(Acao::Enviar); }
void form_Requisicao::CANCELAR_REQUISICAO() { agirSobreMarcadas(Acao::Cancelar); }
void form_Requisicao::cmd_aprovar_Req_Click() { APROVAR_REQUISICAO(); }
void form_Requisicao::cmd_cancelar_req_Click() { CANCELAR_REQUISICAO(); }

void form_Requisicao::EXCLUIR_REQUISICAO() {
  bool excluida = false;
  try {
    excluida = MDL_COMPRAS::EXCLUIR_REQUISICAO(ord::CONEXAO_BANCO(), ID_REQUISICAO_ATUAL, G::CARIMBO());
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return;
  }
  // Acted on at another workstation after the test: left as it is, and said so.
  if (!excluida) ord::aviso(compras::kJaSofreuAcao, ord::Icone::Exclamacao, compras::kAtencao);
  CARREGA_LISTVIEW_REQUSICOES();
}

void form_Requisicao::cmd_excluir_req_Click() {
  if (ID_REQUISICAO_ATUAL == 0 || requisicoes_->quadroAberto()) return;
  const std::optional<bool> acionada = VERIFICAR_REQUISICAO_PENDENDTE(ID_REQUISICAO_ATUAL);
  if (!acionada) return;
  if (*acionada) {
    ord::aviso(compras::kJaSofreuAcao, ord::Icone::Exclamacao, compras::kAtencao);
    return;
  }
  if (!ord::pergunta(QStringLiteral("Requisição Nº %1\r\nDeseja realmente Excluir essa Requisição?")
                         .arg(ID_REQUISICAO_ATUAL),
                     QStringLiteral("EXCLUINDO"))) {
    return;
  }
  EXCLUIR_REQUISICAO();
}
