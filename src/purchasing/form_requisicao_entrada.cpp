// The requisition screen's register: the list's rows and clicks, the entry
// frame and its save.
#include "purchasing/form_requisicao_entrada.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTime>
#include <QToolButton>
#include <QTreeView>

#include "foundation/mdl_globais.h"
#include "platform/formato.h"
#include "platform/prompt.h"
#include "purchasing/comum_compras.h"
#include "screen_kit/valores_lidos.h"

namespace {

using C = ord::ControleCadastro;
namespace G = MDL_GLOBAIS;
using compras::kErro;
using compras::kTeal;
using compras::kVerde;
using compras::kVermelho;

const QString kHora = QStringLiteral("hh:mm:ss");

}  // namespace

EntradaRequisicao::EntradaRequisicao(QuadroRequisicao& quadro, Ui::form_Requisicao* controles)
    : ord::ParteDocumento(quadro), quadro_(quadro), ui(ControlesEntradaRequisicao::de(controles)) {
  produto_ = compras::entradaProduto(ui.cbo_Produto, ui.frame_AdicionarItens, ui.txt_UnidadeMedida, this);
  montar();
  quadro_.registrar(*requisicoes_);
  connect(ui.ListV_ItensRequisicao, &QTreeView::doubleClicked, this,
          &EntradaRequisicao::ListV_ItensRequisicao_DblClick);
  connect(ui.cmd_SalvarItem, &QToolButton::clicked, this, &EntradaRequisicao::cmd_SalvarItem_Click);
}

void EntradaRequisicao::carregarCombos() {
  try {
    MDL_LOAD::COMPLETAR_COMBO_ITENS(*ui.cbo_Produto, 3, 0);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
}

void EntradaRequisicao::montar() {
  const C::Campo item = compras::campoItem(ui.cbo_Produto, *produto_, ui.txt_UnidadeMedida);
  C::Campo hora = C::campoTexto(ui.txt_hora_requisicao, QStringLiteral("HORA_REQUISICAO"));
  hora.gravar = [](const QString& t) -> std::optional<QVariant> {
    const QTime h = QTime::fromString(t.trimmed(), kHora);
    return h.isValid() ? QVariant(h) : QVariant();
  };
  hora.carregar = [](const ord::Linha& l) {
    return l.valor(QStringLiteral("HORA_REQUISICAO")).toTime().toString(kHora);
  };
  C::Campo numero = ord::campoSoLimpa(ui.txt_N_Requisicao);
  numero.carregar = [](const ord::Linha& l) { return l.texto(QStringLiteral("ID_REQUISICAO")); };
  C::Campo dataReq = ord::campoSoLimpa(ui.txt_DataRequisicao);
  dataReq.carregar = [](const ord::Linha& l) { return ord::dataBr(l.data(QStringLiteral("DATA_CADASTRO"))); };
  C::Campo solicitante = ord::campoSoLimpa(ui.txt_Solicitante);
  solicitante.carregar = [](const ord::Linha& l) { return l.texto(QStringLiteral("SOLICITANTE")); };
  C::Campo referencia = C::campoTexto(ui.txt_ReferenciaCliente, QStringLiteral("Referencia_Cliente"));
  referencia.regra.tamanho = 50;

  const Qt::Alignment centro = Qt::AlignCenter;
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
                     C::campoTexto(ui.txt_Obs, QStringLiteral("OBS")), referencia},
          .filtraEmpresa = true,
          .gravaEmpresa = true,
          .trava = ord::TravaLista::QuadroAberto,
          .abreNoDuploClique = false,
          .nadaParaSelecionar = ord::MensagemTela{compras::kNadaParaSelecionar, QStringLiteral("Erro.")},
          // The save button runs the screen's save, which wants an item and a date first.
          .botoesDaTela = ord::BotaoDaTela::Salvar,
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

// The list's date range, view and order are the list face's.
void EntradaRequisicao::GanchosRequisicoes::filtroLista(QString& condicoes, ord::Params& params) {
  t.quadro_.filtro().filtroLista(condicoes, params);
}

QString EntradaRequisicao::GanchosRequisicoes::ordemLista() { return t.quadro_.filtro().ordemLista(); }

void EntradaRequisicao::GanchosRequisicoes::aoClicar(qint64 id) { t.quadro_.definirDocumento(id); }

void EntradaRequisicao::GanchosRequisicoes::aoLimpar() { t.produto_->limpar(); }

void EntradaRequisicao::GanchosRequisicoes::aoAdicionar() {
  t.quadro_.definirDocumento(0);
  const double previsto = t.Numero_Requisicao();
  t.ui.txt_N_Requisicao->setText(previsto > 0 ? QString::number(static_cast<qint64>(previsto)) : QString());
  t.ui.txt_DataRequisicao->setText(G::DATA_SISTEMA_TEXTO());
  t.ui.txt_Solicitante->setText(G::USUARIO_LOGADO);
  t.ui.txt_hora_requisicao->setText(QTime::currentTime().toString(kHora));
}

bool EntradaRequisicao::GanchosRequisicoes::valoresDoQuadro(ord::Valores& v) {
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
qint64 EntradaRequisicao::GanchosRequisicoes::gravarLinha(ord::Banco& b, qint64 id, const ord::Carimbo& carimbo) {
  t.requisicaoQuadro_.idRequisicao = id;
  return MDL_COMPRAS::SALVAR_REQUISICAO(b, t.requisicaoQuadro_, carimbo);
}

double EntradaRequisicao::Numero_Requisicao() {
  try {
    return static_cast<double>(MDL_COMPRAS::NUMERO_REQUISICAO(ord::CONEXAO_BANCO()));
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return 0;
  }
}

void EntradaRequisicao::ListV_ItensRequisicao_DblClick() {
  if (quadro_.documento() == 0 || !ui.ListV_ItensRequisicao->isEnabled()) return;
  CARREGA_REQUSISICAO_EDITANDO();
}

void EntradaRequisicao::cmd_SalvarItem_Click() {
  if (!requisicoes_->quadroAberto()) return;
  if (produto_->produto().id() == 0) {
    ord::erro(QStringLiteral("Adicione um Item válido."), kErro);
    return;
  }
  if (!ord::lerDataBr(ui.txt_PrazoEntrega->text().trimmed()).isValid()) {
    ord::erro(QStringLiteral("Adicione uma Data ao Prazo de Validade."), kErro);
    return;
  }
  requisicoes_->salvarEConcluir();
}
