#include "purchasing/form_cotacao.h"

#include <QKeyEvent>
#include <QStyle>
#include <QTreeView>

#include "foundation/mdl_funcoes_tela.h"
#include "foundation/mdl_globais.h"
#include "lookups/mdl_load.h"
#include "lookups/pesquisa.h"
#include "platform/prompt.h"
#include "platform/tela.h"
#include "purchasing/mdl_compras.h"
#include "purchasing/mdl_pedidos_compra.h"
#include "purchasing/comum_compras.h"
#include "relatorio/mdl_relatorios.h"
#include "ui_form_cotacao.h"

namespace {

using C = ord::ControleCadastro;
namespace G = MDL_GLOBAIS;
using compras::kErro;
using compras::kVermelho;

const QString kChamador = QStringLiteral("Form_Cotacao");

// A list's date column turns red once the date is due (today or earlier).
std::function<QColor(const ord::LinhaLista&, int)> vencidaEmVermelho(int coluna, const QString& nome) {
  return [coluna, nome](const ord::LinhaLista& l, int c) -> QColor {
    if (c != coluna) return {};
    const QDate d = l.data(nome);
    return d.isValid() && G::DATA_SISTEMA >= d ? kVermelho : QColor();
  };
}

}  // namespace

Form_Cotacao::Form_Cotacao(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::Form_Cotacao>()) {
  ui->setupUi(this);
  montarListas();
  montarCotacoes();
  montarUltimasCompras();

  ord::CaixaPesquisa::icone(ui->cmd_atualizar, QStyle::SP_BrowserReload);
  ord::CaixaPesquisa::icone(ui->cmd_aprovar_Req, QStyle::SP_ArrowRight);
  ord::CaixaPesquisa::icone(ui->cmd_comprar_Item, QStyle::SP_DialogYesButton);
  ord::CaixaPesquisa::icone(ui->cmd_Gerar_Ped, QStyle::SP_FileDialogNewFolder);
  ord::CaixaPesquisa::icone(ui->cmd_Excluir_Cotacao, QStyle::SP_TrashIcon);
  ord::CaixaPesquisa::icone(ui->cmd_SalvarItem, QStyle::SP_DialogApplyButton);
  ord::CaixaPesquisa::icone(ui->cmd_FecharAdicionaItens, QStyle::SP_ArrowBack);
  ord::CaixaPesquisa::icone(ui->cmd_Busca_entidade, QStyle::SP_FileDialogContentsView);
  // The third tab holds nothing: the user works with two.
  ui->SSTab_Cotacao->setTabVisible(2, false);

  connect(ui->cmd_atualizar, &QToolButton::clicked, this, &Form_Cotacao::cmd_atualizar_Click);
  connect(ui->cmd_aprovar_Req, &QToolButton::clicked, this, &Form_Cotacao::cmd_aprovar_Req_Click);
  connect(ui->opt_aprovadas, &QRadioButton::clicked, this, &Form_Cotacao::opt_aprovadas_Click);
  connect(ui->opt_pedido_gerado, &QRadioButton::clicked, this, &Form_Cotacao::opt_pedido_gerado_Click);
  connect(ui->cmd_Itens_Cotar_Todos_Selecionados, &QPushButton::clicked, this,
          &Form_Cotacao::cmd_Itens_Cotar_Todos_Selecionados_Click);
  connect(ui->cmd_Excluir_Cotacao, &QToolButton::clicked, this, &Form_Cotacao::cmd_Excluir_Cotacao_Click);
  connect(ui->cmd_Gerar_Ped, &QToolButton::clicked, this, &Form_Cotacao::cmd_Gerar_Ped_Click);
  connect(ui->cmd_comprar_Item, &QToolButton::clicked, this, &Form_Cotacao::cmd_comprar_Item_Click);
  connect(ui->cmd_SalvarItem, &QToolButton::clicked, this, &Form_Cotacao::cmd_SalvarItem_Click);
  connect(ui->cmd_FecharAdicionaItens, &QToolButton::clicked, this, &Form_Cotacao::cmd_FecharAdicionaItens_Click);
  connect(ui->cmd_Busca_entidade, &QToolButton::clicked, this, &Form_Cotacao::cmd_Busca_entidade_Click);
  // These lists act only on a double click: the tip says so where the pointer is.
  ui->ListV_ItensRequisicao->setStatusTip(QStringLiteral("Duplo clique para marcar ou desmarcar a requisição."));
  ui->lstv_Cotacao->setStatusTip(QStringLiteral("Duplo clique para adicionar uma cotação à requisição."));
  ui->ListV_Cotando->setStatusTip(QStringLiteral("Duplo clique para editar a cotação."));
  for (QTreeView* l : {ui->ListV_ItensRequisicao, ui->lstv_Cotacao, ui->ListV_Cotando}) l->setToolTip(l->statusTip());
  connect(ui->ListV_ItensRequisicao, &QTreeView::doubleClicked, this, &Form_Cotacao::ListV_ItensRequisicao_DblClick);
  connect(ui->lstv_Cotacao, &QTreeView::doubleClicked, this, &Form_Cotacao::lstv_Cotacao_DblClick);
  connect(ui->ListV_Cotando, &QTreeView::doubleClicked, this, &Form_Cotacao::ListV_Cotando_DblClick);
  ui->lstv_Cotacao->installEventFilter(this);
  ord::Pesquisa::registrarRecebedor(ord::Pesquisa::Dialogo::Entidade, kChamador,
                                    [this](qint64 id) { RECEBE_ID_BUSCA(id); });
  ord::FiltroTeclado::instalar(this);
}

Form_Cotacao::~Form_Cotacao() { ord::Pesquisa::removerRecebedor(ord::Pesquisa::Dialogo::Entidade, kChamador); }

void Form_Cotacao::montarListas() {
  using ord::Coluna;
  const QString qtde = QStringLiteral("###,##0.00");
  pendentes_ = new C(
      {
          .tabela = MDL_COMPRAS::TABELA_REQUISICAO(),
          .fonte = QStringLiteral("CON_COMPRAS_REQUISICAO"),
          .condicao = QStringLiteral("EXCLUIDO = 0 AND APROVADA = 0 AND REPROVADA = 0"),
          .ordem = QStringLiteral("ID_REQUISICAO DESC"),
          .lista = ui->ListV_ItensRequisicao,
          .colunas = {Coluna::inteiro(QStringLiteral("N°Req."), QStringLiteral("ID_REQUISICAO"), 1000, Qt::AlignLeft),
                      Coluna::texto(QStringLiteral("Descrição do Produto / Item"), QStringLiteral("DESCRI_EXT_ITEM"),
                                    4600),
                      Coluna::texto(QStringLiteral("Un."), QStringLiteral("Unidade"), 600),
                      Coluna::numero(QStringLiteral("Qtde"), QStringLiteral("QUANTIDADE"), 1100, qtde),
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
  pendentes_->modelo()->definirMarcas(true);
  pendentes_->modelo()->corDoTexto =
      vencidaEmVermelho(pendentes_->modelo()->indiceColuna(QStringLiteral("PRAZO_REQUISICAO")),
                        QStringLiteral("PRAZO_REQUISICAO"));

  emCotacao_ = new C(
      {
          .tabela = MDL_COMPRAS::TABELA_REQUISICAO(),
          .fonte = QStringLiteral("CON_COMPRAS_REQUISICAO"),
          .condicao = QStringLiteral("EXCLUIDO = 0 AND APROVADA = 1 AND REPROVADA = 0"),
          .ordem = QStringLiteral("ID_REQUISICAO DESC"),
          .lista = ui->lstv_Cotacao,
          .colunas = {Coluna::inteiro(QStringLiteral(" "), QStringLiteral("ID_REQUISICAO"), 900, Qt::AlignLeft),
                      Coluna::inteiro(QStringLiteral("N° Req."), QStringLiteral("ID_REQUISICAO"), 800),
                      Coluna::texto(QStringLiteral("Descrição do Produto"), QStringLiteral("DESCRI_EXT_ITEM"), 3600),
                      Coluna::texto(QStringLiteral("Obs./ Especificações"), QStringLiteral("OBS"), 2600),
                      Coluna::texto(QStringLiteral("Referencia"), QStringLiteral("Referencia_Cliente"), 1500),
                      Coluna::texto(QStringLiteral("Un."), QStringLiteral("Unidade"), 600),
                      Coluna::numero(QStringLiteral("Qtde"), QStringLiteral("QUANTIDADE"), 1100, qtde),
                      Coluna::data(QStringLiteral("Dt Neces."), QStringLiteral("PRAZO_REQUISICAO"), 1200),
                      Coluna::texto(QStringLiteral("Solicitante"), QStringLiteral("SOLICITANTE"), 1400),
                      Coluna::marca(QStringLiteral("Ped.Gerado"), QStringLiteral("Pedido_Gerado"), 1100,
                                    QStringLiteral("SIM"), QStringLiteral("NÃO")),
                      Coluna::oculto(QStringLiteral("ID_ITEM"), ord::TipoColuna::Inteiro),
                      Coluna::oculto(QStringLiteral("DATA_CADASTRO"), ord::TipoColuna::Data),
                      Coluna::oculto(QStringLiteral("HORA_REQUISICAO"))},
          .filtraEmpresa = true,
          .abreNoDuploClique = false,
          .teclasNaTela = true,  // its own key-release handler
          .tituloErro = kErro,
      },
      ganchosEmCotacao_,
      this);
  emCotacao_->modelo()->definirMarcas(true);
  emCotacao_->modelo()->corDoTexto =
      vencidaEmVermelho(emCotacao_->modelo()->indiceColuna(QStringLiteral("PRAZO_REQUISICAO")),
                        QStringLiteral("PRAZO_REQUISICAO"));
}

void Form_Cotacao::GanchosEmCotacao::filtroLista(QString& condicoes, ord::Params&) {
  condicoes += t.ui->opt_pedido_gerado->isChecked() ? QStringLiteral(" AND Pedido_Gerado = 1")
                                                    : QStringLiteral(" AND Pedido_Gerado = 0");
}

void Form_Cotacao::GanchosEmCotacao::aoClicar(qint64) { t.lstv_Cotacao_Click(); }

// ---------------------------------------------------------------- loading

void Form_Cotacao::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  if (!carregada_) Form_Load();
}

void Form_Cotacao::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  try {
    MDL_LOAD::LOAD_COMBO_MOEDAS(*ui->cbo_Moeda);
    MDL_LOAD::LOAD_COMBO_FORMA_PGTO(*ui->cbo_forma_pgto);
    MDL_LOAD::LOAD_COMBO_CCUSTO(*ui->cbo_Centro_Custo);
    MDL_LOAD::LOAD_COMBO_RASTREIOS(*ui->cbo_tracker_id);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
  ui->SSTab_Cotacao->setCurrentIndex(0);
  ord::marcarOpcao(ui->opt_aprovadas, true);
  cotacoes_->iniciar();
  ultimas_->iniciar();
  emCotacao_->iniciar();
  pendentes_->iniciar();
  CONTROLAR_GERAR_PEDIDO_DE_ITENS_JA_COM_PEDIDO();
}

// ---------------------------------------------------------------- the waiting requisitions

void Form_Cotacao::AGLUTINAR_IDs_REQUISICOES() { Index_IDs = pendentes_->modelo()->idsMarcados(); }

void Form_Cotacao::ListV_ItensRequisicao_DblClick() {
  const int linha = pendentes_->linhaAtual();
  if (linha < 0) return;
  ord::ModeloCadastro* m = pendentes_->modelo();
  m->marcar(linha, !m->marcada(linha));
}

void Form_Cotacao::APROVAR_REQUISICAO() {
  MDL_COMPRAS::Resultado r;
  try {
    r = MDL_COMPRAS::ENVIAR_PARA_COTACAO(ord::CONEXAO_BANCO(), Index_IDs, G::CARIMBO());
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return;
  }
  CARREGA_LISTVIEW_REQUISICOES();
  CARREGA_LISTVIEW_REQUISICOES_APROVADAS();
  ord::aviso(compras::kEnviadas, ord::Icone::Informacao, QStringLiteral("APROVANDO."));
  if (r.puladas > 0) ord::aviso(compras::textoPuladas(r.puladas), ord::Icone::Exclamacao, compras::kAtencao);
}

void Form_Cotacao::cmd_aprovar_Req_Click() {
  AGLUTINAR_IDs_REQUISICOES();
  if (Index_IDs.empty()) {
    ord::aviso(compras::kNenhumaParaAprovar, ord::Icone::Exclamacao, compras::kAtencao);
    return;
  }
  if (ord::pergunta(QStringLiteral("Deseja realmente Aprovar essa(s) Requisição(ões)?"), QStringLiteral("APROVANDO"))) {
    APROVAR_REQUISICAO();
  }
  ui->SSTab_Cotacao->setCurrentIndex(0);
}

// ---------------------------------------------------------------- the requisitions in quotation

void Form_Cotacao::AGLUTINAR_IDs_REQUISICOES_PARA_COTAR() {
  Index_IDs_Req_Ped = emCotacao_->modelo()->idsMarcados();
  Lista_IDs_Req_Ped = MDL_COMPRAS::LISTA_IDS(Index_IDs_Req_Ped);
}

void Form_Cotacao::AGLUTINAR_IDs_REQUISICOES_PARA_EXCLUIR() {
  Index_IDs_Req_Ped = emCotacao_->modelo()->idsMarcados();
}

void Form_Cotacao::esvaziarCotacoes() {
  ID_COTACAO_ATUAL = 0;
  cotacoes_->definirPai(0);
}

void Form_Cotacao::opt_aprovadas_Click() {
  CARREGA_LISTVIEW_REQUISICOES_APROVADAS();
  // The quotations listed belonged to a requisition of the other filter: they go, and the current quotation with them.
  esvaziarCotacoes();
  CONTROLAR_GERAR_PEDIDO_DE_ITENS_JA_COM_PEDIDO();
}

void Form_Cotacao::CONTROLAR_GERAR_PEDIDO_DE_ITENS_JA_COM_PEDIDO() {
  const bool emCotacao = !ui->opt_pedido_gerado->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(ui->cmd_Gerar_Ped), static_cast<QWidget*>(ui->cmd_comprar_Item),
                     static_cast<QWidget*>(ui->cmd_SalvarItem), static_cast<QWidget*>(ui->cmd_Excluir_Cotacao)}) {
    w->setEnabled(emCotacao);
  }
}

qint64 Form_Cotacao::BUSCAR_ID_ITEM_REQUISICAO(qint64 idRequisicao) {
  try {
    return MDL_COMPRAS::BUSCAR_ID_ITEM_REQUISICAO(ord::CONEXAO_BANCO(), idRequisicao);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return 0;
  }
}

double Form_Cotacao::BUSCAR_QTDE_REQUISICAO(qint64 idRequisicao) {
  try {
    return MDL_COMPRAS::BUSCAR_QTDE_REQUISICAO(ord::CONEXAO_BANCO(), idRequisicao);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return 0;
  }
}

void Form_Cotacao::lstv_Cotacao_Click() {
  if (!ui->lstv_Cotacao->isEnabled()) return;
  const qint64 id = emCotacao_->idSelecionado();
  if (id == 0) {
    ID_REQUISICAO_ATUAL = 0;
    ord::aviso(compras::kNadaParaSelecionar, ord::Icone::Critico, QStringLiteral("Erro."));
    return;
  }
  // Another requisition's quotations: the current quotation was one of the list before.
  if (id != ID_REQUISICAO_ATUAL) ID_COTACAO_ATUAL = 0;
  ID_REQUISICAO_ATUAL = id;
  CARREGA_LISTVIEW_COTACOES();
  ID_ITEM_ATUAL = BUSCAR_ID_ITEM_REQUISICAO(id);
}

bool Form_Cotacao::eventFilter(QObject* alvo, QEvent* ev) {
  // Every key released in the list makes the row reached the current requisition.
  if (alvo == ui->lstv_Cotacao && ev->type() == QEvent::KeyRelease) lstv_Cotacao_KeyUp();
  eventFilterQuadro(alvo, ev);
  return QWidget::eventFilter(alvo, ev);
}

void Form_Cotacao::cmd_Itens_Cotar_Todos_Selecionados_Click() {
  AGLUTINAR_IDs_REQUISICOES_PARA_COTAR();
  MDL_Relatorios::ABRE_RELATORIO(QStringLiteral("Itens_Cotacao"), {}, {}, false, Lista_IDs_Req_Ped, 0, 0, false, 0,
                                 0);
}

void Form_Cotacao::EXCLUIR_COTACOES() {
  MDL_COMPRAS::Resultado r;
  try {
    r = MDL_COMPRAS::EXCLUIR_COTACOES(ord::CONEXAO_BANCO(), Index_IDs_Req_Ped, G::CARIMBO());
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return;
  }
  CARREGA_LISTVIEW_REQUISICOES_APROVADAS();
  if (r.puladas > 0) ord::aviso(compras::textoPuladas(r.puladas), ord::Icone::Exclamacao, compras::kAtencao);
}

void Form_Cotacao::cmd_Excluir_Cotacao_Click() {
  if (!ui->cmd_Excluir_Cotacao->isEnabled()) return;
  AGLUTINAR_IDs_REQUISICOES_PARA_EXCLUIR();
  if (Index_IDs_Req_Ped.empty()) {
    ord::erro(QStringLiteral("Nenhuma requisição Selecionada."), kErro);
    return;
  }
  if (!ord::pergunta(QStringLiteral("Deseja realmente EXCLUIR essa(s) Cotação(ões)?"), QStringLiteral("EXCLUINDO"))) {
    return;
  }
  EXCLUIR_COTACOES();
}

void Form_Cotacao::AGLUTINAR_IDs_REQUISICOES_PEDIDO() {
  Index_IDs_Req_Ped.clear();
  ord::ModeloCadastro* m = emCotacao_->modelo();
  const std::vector<qint64> ids = m->ids();
  for (int linha = 0; linha < static_cast<int>(ids.size()); ++linha) {
    if (!m->marcada(linha)) continue;
    const qint64 id = ids[static_cast<std::size_t>(linha)];
    // A ticked requisition without an approved quotation has nothing to order: its tick goes.
    if (MDL_COMPRAS::CHECAR_REQ_COM_COTACAO_APTA(ord::CONEXAO_BANCO(), id)) Index_IDs_Req_Ped.push_back(id);
    else m->marcar(linha, false);
  }
  Lista_IDs_Req_Ped = MDL_COMPRAS::LISTA_IDS(Index_IDs_Req_Ped);
}

void Form_Cotacao::cmd_Gerar_Ped_Click() {
  if (!ui->cmd_Gerar_Ped->isEnabled()) return;
  MDL_COMPRAS::Geracao g;
  try {
    AGLUTINAR_IDs_REQUISICOES_PEDIDO();
    if (Index_IDs_Req_Ped.empty()) {
      ord::erro(QStringLiteral("Nenhuma requisição Selecionada. Ou não encontrado Cotações aptas a gerar pedido."),
                kErro);
      return;
    }
    g = MDL_COMPRAS::GERAR_PEDIDOS(ord::CONEXAO_BANCO(), Index_IDs_Req_Ped, G::ID_EMPRESA_LOGADA, G::CARIMBO());
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return;
  }
  CARREGA_LISTVIEW_REQUISICOES_APROVADAS();
  esvaziarCotacoes();
  if (g.pedidos.empty()) {
    ord::aviso(QStringLiteral("Nenhum pedido criado. Verifique as Cotações."), ord::Icone::Exclamacao, kErro);
  } else {
    ord::aviso(QStringLiteral("PEDIDOS GERADOS COM SUCESSO."), ord::Icone::Informacao, QStringLiteral("GERANDO."));
  }
  // What was passed over are quotations, not requisitions: the requisitions were marked all the same.
  if (g.puladas > 0) ord::aviso(compras::textoCotacoesPuladas(g.puladas), ord::Icone::Exclamacao, compras::kAtencao);
}
