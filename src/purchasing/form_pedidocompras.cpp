#include "purchasing/form_pedidocompras.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTreeView>

#include "foundation/mdl_funcoes.h"
#include "foundation/mdl_funcoes_tela.h"
#include "foundation/mdl_globais.h"
#include "items/mdl_funcoes_item.h"
#include "lookups/mdl_load.h"
#include "platform/formato.h"
#include "platform/prompt.h"
#include "platform/tela.h"
#include "purchasing/comum_compras.h"
#include "screen_kit/valores_lidos.h"
#include "purchasing/mdl_pedidos_compra.h"
#include "relatorio/mdl_relatorios.h"
#include "ui_form_pedidocompras.h"

namespace {

using C = ord::ControleCadastro;
namespace G = MDL_GLOBAIS;
namespace P = MDL_COMPRAS;
using ord::campoChave;
using compras::kErro;

const QString kMoeda = QStringLiteral("###,##0.00");
// A unit price typed with more decimals comes back as typed.
const QString kPreciso = QStringLiteral("###,##0.00#######");
const QString kRecebido = QStringLiteral("Item já Recebido em Nota Fiscal de Entrada. Ação não permitida.");

// The workstation's currency format of the lists and the total boxes.
QString moeda(double v) { return QStringLiteral("R$ ") + ord::formatarMoeda(v); }

using ord::campoNumeroBr;
using ord::campoSoLimpa;

QString numeroPedido(qint64 id) {
  return QStringLiteral("Pedido de Compra Nº: ") + QString::number(id);
}

}  // namespace

Form_PedidoCompras::Form_PedidoCompras(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::Form_PedidoCompras>()) {
  ui->setupUi(this);
  produto_ = compras::entradaProduto(ui->cbo_Item, ui->frame_add_PedCompra_Item, ui->txt_unidade, this);
  montarPedidos();
  montarItens();

  const std::pair<QToolButton*, QStyle::StandardPixmap> icones[] = {
      {ui->cmd_atualizar, QStyle::SP_BrowserReload},
      {ui->cmd_NOVO_Ped_Compra, QStyle::SP_FileIcon},
      {ui->cmd_IMPRIMIR, QStyle::SP_DialogSaveButton},
      {ui->Prin_OF_SemRoteiro, QStyle::SP_FileDialogDetailedView},
      {ui->cmd_EXCLUIR_DEF, QStyle::SP_TrashIcon},
      {ui->cmd_EXCLUIR, QStyle::SP_ArrowBack},
      {ui->cmd_NOVO_PedCompra_item, QStyle::SP_FileIcon},
      {ui->cmd_excluir_Itens_Pedido, QStyle::SP_TrashIcon},
      {ui->cmd_Add_Obs, QStyle::SP_ArrowDown},
      {ui->cmd_SalvarItem, QStyle::SP_DialogSaveButton},
      {ui->cmd_fechar_pedCompra, QStyle::SP_DialogCloseButton},
      {ui->cmd_salvar_Itens, QStyle::SP_DialogSaveButton},
      {ui->cmd_FecharAdicionaItens, QStyle::SP_DialogCloseButton},
  };
  for (const auto& [botao, icone] : icones) ord::CaixaPesquisa::icone(botao, icone);

  connect(ui->opt_Em_Aberto, &QRadioButton::clicked, this, &Form_PedidoCompras::opt_Em_Aberto_Click);
  connect(ui->opt_impresso, &QRadioButton::clicked, this, &Form_PedidoCompras::opt_impresso_Click);
  connect(ui->cmd_atualizar, &QToolButton::clicked, this, &Form_PedidoCompras::cmd_atualizar_Click);
  connect(ui->cmd_Add_Obs, &QToolButton::clicked, this, &Form_PedidoCompras::cmd_Add_Obs_Click);
  connect(ui->cmd_IMPRIMIR, &QToolButton::clicked, this, &Form_PedidoCompras::cmd_IMPRIMIR_Click);
  connect(ui->Prin_OF_SemRoteiro, &QToolButton::clicked, this, &Form_PedidoCompras::Prin_OF_SemRoteiro_Click);
  connect(ui->cmd_EXCLUIR_DEF, &QToolButton::clicked, this, &Form_PedidoCompras::cmd_EXCLUIR_DEF_Click);
  connect(ui->cmd_EXCLUIR, &QToolButton::clicked, this, &Form_PedidoCompras::cmd_EXCLUIR_Click);
  connect(ui->cmd_NOVO_PedCompra_item, &QToolButton::clicked, this,
          &Form_PedidoCompras::cmd_NOVO_PedCompra_item_Click);
  connect(ui->cmd_salvar_Itens, &QToolButton::clicked, this, &Form_PedidoCompras::cmd_salvar_Itens_Click);
  connect(ui->cmd_excluir_Itens_Pedido, &QToolButton::clicked, this,
          &Form_PedidoCompras::cmd_excluir_Itens_Pedido_Click);
  connect(ui->cbo_fornecedor, &QComboBox::activated, this, &Form_PedidoCompras::cbo_fornecedor_Click);
  connect(ui->cbo_OBS_Cadastrada, &QComboBox::activated, this, &Form_PedidoCompras::cbo_OBS_Cadastrada_Click);
  connect(ui->cbo_forma_pgto, &QComboBox::activated, this,
          [this](int i) { formaPgto_.escolher(*ui->cbo_forma_pgto, i); });
  connect(ui->cbo_Centro_Custo, &QComboBox::activated, this,
          [this](int i) { centroCusto_.escolher(*ui->cbo_Centro_Custo, i); });
  connect(ui->cbo_Moeda, &QComboBox::activated, this, [this](int i) { moeda_.escolher(*ui->cbo_Moeda, i); });
  connect(ui->cbo_tracker_id, &QComboBox::activated, this,
          [this](int i) { rastreio_.escolher(*ui->cbo_tracker_id, i); });
  ord::soltarAoEsvaziar(ui->cbo_fornecedor, fornecedor_, this);
  ord::soltarAoEsvaziar(ui->cbo_OBS_Cadastrada, termo_, this);
  ord::soltarAoEsvaziar(ui->cbo_forma_pgto, formaPgto_, this);
  ord::soltarAoEsvaziar(ui->cbo_Centro_Custo, centroCusto_, this);
  ord::soltarAoEsvaziar(ui->cbo_Moeda, moeda_, this);
  ord::soltarAoEsvaziar(ui->cbo_tracker_id, rastreio_, this);
  for (QLineEdit* e : {ui->txt_Qtde, ui->txt_valor_unitario}) e->installEventFilter(this);
  ord::FiltroTeclado::instalar(this);
}

Form_PedidoCompras::~Form_PedidoCompras() = default;

// ---------------------------------------------------------------- components

void Form_PedidoCompras::montarPedidos() {
  C::Campo numeroPed = campoSoLimpa(ui->txt_pedCompra);
  numeroPed.carregar = [](const ord::Linha& l) { return l.texto(QStringLiteral("ID_PEDIDO_COMPRA")); };
  pedidos_ = new C(
      {
          .tabela = P::TABELA_PEDIDO(),
          .fonte = QStringLiteral("CON_COMPRAS_PEDIDO"),
          .ordem = QStringLiteral("ID_PEDIDO_COMPRA DESC"),
          .lista = ui->lstv_Pedidos_Compra,
          .quadro = ui->Frame_AdicionarPedCompra,
          .adicionar = ui->cmd_NOVO_Ped_Compra,
          .fechar = ui->cmd_fechar_pedCompra,
          .colunas = {ord::Coluna::inteiro(QStringLiteral("Nº Pedido"), QStringLiteral("ID_PEDIDO_COMPRA"), 1100,
                                           Qt::AlignLeft),
                      ord::Coluna::inteiro(QStringLiteral("ID_Empresa"), QStringLiteral("ID_EMPRESA"), 1100),
                      ord::Coluna::inteiro(QStringLiteral("ID_Entidade_Fornecedor"), QStringLiteral("ID_ENTIDADE"),
                                           2200),
                      ord::Coluna::texto(QStringLiteral("Fornecedor"), QStringLiteral("RazaoSocial"), 6000),
                      ord::Coluna::oculto(QStringLiteral("Impresso"), ord::TipoColuna::Inteiro)},
          .campos = {numeroPed,
                     campoChave(ui->cbo_fornecedor, QStringLiteral("ID_ENTIDADE"), fornecedor_,
                                [](qint64 id) { return MDL_LOAD::RETORNA_NOME_ENTIDADE(id, 0); }),
                     C::campoTexto(ui->txt_Obs, QStringLiteral("OBS")), campoSoLimpa(ui->cbo_OBS_Cadastrada)},
          .filtraEmpresa = true,
          .gravaEmpresa = true,
          .trava = ord::TravaLista::QuadroAberto,
          .focaPrimeiroCampo = false,
          .abreNoDuploClique = false,
          .nadaParaSelecionar = ord::MensagemTela{compras::kNadaParaSelecionar, kErro},
          .tituloErro = kErro,
      },
      ganchosPedidos_,
      this);
  pedidos_->modelo()->corDoTexto = [](const ord::LinhaLista& l, int) -> QColor {
    return l.logico(QStringLiteral("Impresso")) ? compras::kVerde : compras::kTeal;
  };
}

void Form_PedidoCompras::GanchosPedidos::filtroLista(QString& condicoes, ord::Params& params) {
  compras::filtroDatas(t.ui->txt_DataInicial, t.ui->txt_DataFinal, condicoes, params);
  condicoes +=
      t.ui->opt_impresso->isChecked() ? QStringLiteral(" AND Impresso = 1") : QStringLiteral(" AND Impresso = 0");
}

void Form_PedidoCompras::GanchosPedidos::aoClicar(qint64 id) {
  t.definirPedidoAtual(id, id == 0 ? 0 : t.pedidos_->valorSelecionado(QStringLiteral("ID_ENTIDADE")).toLongLong());
}

// A refilled list holds no current order: nothing acts on one the user no longer sees.
void Form_PedidoCompras::GanchosPedidos::aoListar() { t.definirPedidoAtual(0, 0); }

void Form_PedidoCompras::GanchosPedidos::aoSoltarTecla() { t.lstv_Pedidos_Compra_KeyUp(); }

bool Form_PedidoCompras::GanchosPedidos::valoresDoQuadro(ord::Valores& v) {
  if (!t.pedidos_->valoresPadrao(v)) return false;
  t.pedidoQuadro_ = {.idEmpresa = G::ID_EMPRESA_LOGADA,
                     .idFornecedor = ord::lidaChave(v, QStringLiteral("ID_ENTIDADE")),
                     .obs = ord::lidoTexto(v, QStringLiteral("OBS"))};
  return true;
}

qint64 Form_PedidoCompras::GanchosPedidos::gravarLinha(ord::Banco& b, qint64 id, const ord::Carimbo& carimbo) {
  t.pedidoQuadro_.idPedido = id;
  return P::SALVAR_PEDIDO_COMPRA(b, t.pedidoQuadro_, carimbo);
}

void Form_PedidoCompras::GanchosPedidos::aoLimpar() {
  t.fornecedor_.limpar();
  t.termo_.limpar();
}

void Form_PedidoCompras::GanchosPedidos::aoAdicionar() {
  t.definirPedidoAtual(0, 0);
  t.ui->cbo_fornecedor->setEnabled(true);
  if (t.itens_->quadroAberto()) t.itens_->fecharQuadroClick();
}

void Form_PedidoCompras::montarItens() {
  const C::Campo item = compras::campoItem(ui->cbo_Item, *produto_, ui->txt_unidade);
  // Written from the quantity and the price, never from its box.
  C::Campo subtotal = campoSoLimpa(ui->txt_subTotal);
  subtotal.carregar = [](const ord::Linha& l) {
    return l.nulo(QStringLiteral("SubTotal")) ? QString()
                                               : ord::formatarNumero(l.numero(QStringLiteral("SubTotal")), kMoeda);
  };
  const Qt::Alignment centro = Qt::AlignCenter;
  ord::Coluna valor = ord::Coluna::numero(QStringLiteral("Valor SubTotal"), QStringLiteral("SubTotal"), 1500, kMoeda);
  valor.calculada = [](const ord::LinhaLista& l) { return moeda(l.numero(QStringLiteral("SubTotal"))); };

  itens_ = new C(
      {
          .tabela = P::TABELA_PEDIDO_ITENS(),
          .fonte = QStringLiteral("CON_COMPRAS_PEDIDO_ITENS"),
          .ordem = QStringLiteral("NUM_ITEM, ID_PEDIDO_COMPRA_ITEM"),
          .lista = ui->ListView_Pedido_Compra_Itens,
          .quadro = ui->frame_add_PedCompra_Item,
          .fechar = ui->cmd_FecharAdicionaItens,
          .colunas = {ord::Coluna::oculto(QStringLiteral("ID_PEDIDO_COMPRA"), ord::TipoColuna::Inteiro),
                      ord::Coluna::inteiro(QStringLiteral("NºItem "), QStringLiteral("NUM_ITEM"), 800, centro),
                      ord::Coluna::inteiro(QStringLiteral("Cotação"), QStringLiteral("ID_COTACAO"), 900),
                      ord::Coluna::inteiro(QStringLiteral("Nº Req."), QStringLiteral("ID_REQUISICAO"), 900),
                      ord::Coluna::oculto(QStringLiteral("ID_ITEM"), ord::TipoColuna::Inteiro),
                      ord::Coluna::texto(QStringLiteral("Descrição do Produto / Item"),
                                         QStringLiteral("DESCRI_EXT_ITEM"), 5200),
                      ord::Coluna::texto(QStringLiteral("Un."), QStringLiteral("Unidade"), 600, centro),
                      ord::Coluna::numero(QStringLiteral("Qtde"), QStringLiteral("Quantidade"), 1200, kMoeda),
                      valor,
                      ord::Coluna::data(QStringLiteral("Prazo Entrega"), QStringLiteral("Prazo_Entrega"), 1300,
                                        centro)},
          .campos = {item, campoSoLimpa(ui->txt_unidade),
                     campoNumeroBr(ui->txt_Qtde, QStringLiteral("Quantidade"), QStringLiteral("Qtde"), QString(), -1),
                     campoNumeroBr(ui->txt_valor_unitario, QStringLiteral("Valor_Unitario"),
                                   QStringLiteral("Valor Unitário"), kPreciso, -1),
                     campoNumeroBr(ui->txt_IPI, QStringLiteral("IPI"), QStringLiteral("% IPI"), QString(), -1),
                     campoNumeroBr(ui->txt_ICMS, QStringLiteral("ICMS"), QStringLiteral("% ICMS"), QString(), -1),
                     campoNumeroBr(ui->txt_Valor_Frete, QStringLiteral("Valor_Frete"), QStringLiteral("Valor Frete"),
                                   kMoeda, 2),
                     subtotal,
                     C::campoData(ui->txt_Prazo_Entrega, QStringLiteral("Prazo_Entrega"),
                                  {QStringLiteral("Adicione uma data válida para o Prazo de Entrega."), kErro}),
                     campoChave(ui->cbo_forma_pgto, QStringLiteral("ID_FORMA_PG0TO"), formaPgto_,
                                [](qint64 id) { return MDL_LOAD::RETORNA_FORMA_PGTO(id); }),
                     campoChave(ui->cbo_Centro_Custo, QStringLiteral("ID_CCusto"), centroCusto_,
                                [](qint64 id) { return MDL_LOAD::RETORNA_CCUSTO(id); }),
                     campoChave(ui->cbo_Moeda, QStringLiteral("ID_MOEDA"), moeda_,
                                [](qint64 id) { return MDL_LOAD::RETORNA_MOEDA(id); }),
                     campoChave(ui->cbo_tracker_id, QStringLiteral("ID_RASTREIO"), rastreio_,
                                [](qint64 id) { return MDL_LOAD::RETORNA_RASTREIO(id); }),
                     C::campoTexto(ui->txt_obs_Item, QStringLiteral("OBS"))},
          .gravaEmpresa = true,
          .trava = ord::TravaLista::QuadroAberto,
          .travadosNoQuadro = {ui->lstv_Pedidos_Compra},
          .abreNoDuploClique = false,
          .nadaParaSelecionar = ord::MensagemTela{QStringLiteral("Nada para Selecionar."), kErro},
          .tituloErro = kErro,
      },
      ganchosItens_,
      this);
  connect(ui->ListView_Pedido_Compra_Itens, &QTreeView::doubleClicked, this,
          &Form_PedidoCompras::ListView_Pedido_Compra_Itens_DblClick);
  connect(ui->lstv_Pedidos_Compra, &QTreeView::doubleClicked, this, &Form_PedidoCompras::lstv_Pedidos_Compra_DblClick);
}

void Form_PedidoCompras::GanchosItens::aoClicar(qint64 id) { t.ID_PEDIDO_COMPRA_ITEM_ATUAL = id; }

void Form_PedidoCompras::GanchosItens::aoListar() { t.ID_PEDIDO_COMPRA_ITEM_ATUAL = 0; }

void Form_PedidoCompras::GanchosItens::aoLimpar() {
  t.produto_->limpar();
  t.formaPgto_.limpar();
  t.centroCusto_.limpar();
  t.rastreio_.limpar();
  t.ui->lbl_ped_Compra->clear();
  t.ui->lbl_nome_Fornecedor->clear();
  // Every line opened in the frame starts in currency 1.
  compras::moedaUm(t.ui->cbo_Moeda, t.moeda_);
}

void Form_PedidoCompras::GanchosItens::aoAdicionar() { t.PREENCHER_N_PED_FORNECEDOR(); }

void Form_PedidoCompras::GanchosItens::carregarQuadro(const ord::Linha& l) {
  t.itens_->carregarPadrao(l);
  t.PREENCHER_N_PED_FORNECEDOR();
}

bool Form_PedidoCompras::GanchosItens::valoresDoQuadro(ord::Valores& v) {
  if (!t.itens_->valoresPadrao(v)) return false;
  // The line as its boxes hold it, each read by its box's rule above; the
  // module works the value out again from the quantity and the price.
  using ord::lidaChave;
  using ord::lidoNumero;
  t.itemQuadro_ = {.idPedido = t.itens_->paiDoQuadro(),
                   .idEmpresa = G::ID_EMPRESA_LOGADA,
                   .idItem = lidaChave(v, QStringLiteral("ID_ITEM")),
                   // The supplier of the order the line goes into, whatever the header frame shows.
                   .idFornecedor = t.fornecedorPedido_,
                   .quantidade = lidoNumero(v, QStringLiteral("Quantidade")),
                   .valorUnitario = lidoNumero(v, QStringLiteral("Valor_Unitario")),
                   .ipi = lidoNumero(v, QStringLiteral("IPI")),
                   .icms = lidoNumero(v, QStringLiteral("ICMS")),
                   .frete = lidoNumero(v, QStringLiteral("Valor_Frete")),
                   .prazoEntrega = ord::lidaData(v, QStringLiteral("Prazo_Entrega")),
                   .idFormaPgto = lidaChave(v, QStringLiteral("ID_FORMA_PG0TO")),
                   .idCCusto = lidaChave(v, QStringLiteral("ID_CCusto")),
                   .idMoeda = lidaChave(v, QStringLiteral("ID_MOEDA")),
                   .idRastreio = lidaChave(v, QStringLiteral("ID_RASTREIO")),
                   .obs = ord::lidoTexto(v, QStringLiteral("OBS"))};
  return true;
}

// The module locks the order, writes the line and its totals.
qint64 Form_PedidoCompras::GanchosItens::gravarLinha(ord::Banco& b, qint64 id, const ord::Carimbo& carimbo) {
  t.itemQuadro_.idLinha = id;
  return P::SALVAR_PEDIDO_COMPRA_ITEM(b, t.itemQuadro_, carimbo);
}

void Form_PedidoCompras::GanchosItens::depoisDeSalvar(qint64) {
  t.LIMPA_TEXT_VALORES_PEDIDO();
  t.CARREGAR_VALORES_PEDIDO_COMPRA();
}

// ---------------------------------------------------------------- loading

void Form_PedidoCompras::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  if (!carregada_) Form_Load();
}

void Form_PedidoCompras::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  try {
    MDL_LOAD::LOAD_COMBO_ENTIDADES(*ui->cbo_fornecedor, 0, 2);
    MDL_LOAD::COMPLETAR_COMBO_ITENS(*ui->cbo_Item, 3, 0);
    MDL_LOAD::LOAD_COMBO_FORMA_PGTO(*ui->cbo_forma_pgto);
    MDL_LOAD::LOAD_COMBO_CCUSTO(*ui->cbo_Centro_Custo);
    MDL_LOAD::LOAD_COMBO_TERMOS_FISCAIS(*ui->cbo_OBS_Cadastrada);
    MDL_LOAD::LOAD_COMBO_MOEDAS(*ui->cbo_Moeda);
    MDL_LOAD::LOAD_COMBO_RASTREIOS(*ui->cbo_tracker_id);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
  IMPUT_DATA();
  ord::marcarOpcao(ui->opt_Em_Aberto, true);
  itens_->iniciar();
  pedidos_->iniciar();
}

void Form_PedidoCompras::IMPUT_DATA() {
  compras::mesAtual(G::DATA_SISTEMA, ui->txt_DataInicial, ui->txt_DataFinal);
}

void Form_PedidoCompras::definirPedidoAtual(qint64 id, qint64 fornecedor) {
  ID_PEDIDO_COMPRA_ATUAL = id;
  fornecedorPedido_ = fornecedor;
  ID_PEDIDO_COMPRA_ITEM_ATUAL = 0;
  itens_->definirPai(id);
  LIMPA_TEXT_VALORES_PEDIDO();
  CARREGAR_VALORES_PEDIDO_COMPRA();
}

// ---------------------------------------------------------------- header

void Form_PedidoCompras::lstv_Pedidos_Compra_DblClick() {
  if (ID_PEDIDO_COMPRA_ATUAL == 0 || !ui->lstv_Pedidos_Compra->isEnabled()) return;
  if (!CARREGA_PEDIDO_COMPRA_EDITANDO()) return;
  PREENCHER_N_PED_FORNECEDOR();
  // An existing order keeps its supplier.
  ui->cbo_fornecedor->setEnabled(false);
}

void Form_PedidoCompras::cmd_SalvarItem_Click() {
  if (!pedidos_->quadroAberto()) return;
  if (fornecedor_.id() == 0) {
    ord::erro(QStringLiteral("Selecione um Fornecedor Válido."), kErro);
    return;
  }
  pedidos_->salvarEConcluir();
}

void Form_PedidoCompras::cbo_fornecedor_Click(int indice) { fornecedor_.escolher(*ui->cbo_fornecedor, indice); }
void Form_PedidoCompras::cbo_OBS_Cadastrada_Click(int indice) { termo_.escolher(*ui->cbo_OBS_Cadastrada, indice); }

void Form_PedidoCompras::cmd_Add_Obs_Click() {
  if (termo_.id() == 0) {
    ord::erro(QStringLiteral("Selecione uma Observação"), QStringLiteral("ERRO"));
    return;
  }
  QString texto;
  try {
    texto = MDL_LOAD::RETORNA_TERMO_FISCAL(termo_.id(), QString());
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return;
  }
  ui->txt_Obs->setPlainText(ui->txt_Obs->toPlainText() + QStringLiteral(" / ") + texto);
}

void Form_PedidoCompras::PREENCHER_N_PED_FORNECEDOR() {
  const qint64 id = itens_->quadroAberto() ? itens_->paiDoQuadro() : ID_PEDIDO_COMPRA_ATUAL;
  ui->lbl_ped_Compra->setText(QStringLiteral("Pedido Compra Nº - ") + QString::number(id));
  ui->lbl_nome_Fornecedor->setText(QStringLiteral("Fornecedor - ") +
                                   MDL_LOAD::RETORNA_NOME_ENTIDADE(fornecedorPedido_, 0));
}

// ---------------------------------------------------------------- totals

void Form_PedidoCompras::LIMPA_TEXT_VALORES_PEDIDO() {
  for (QLineEdit* e : {ui->txt_tt_produtos, ui->txt_TT_ipi, ui->txt_TT_icms, ui->txt_TT_Frete, ui->txt_TT_pedido}) {
    e->clear();
  }
}

void Form_PedidoCompras::CARREGAR_VALORES_PEDIDO_COMPRA() {
  if (ID_PEDIDO_COMPRA_ATUAL == 0) return;
  std::optional<ord::Linha> l;
  try {
    l = ord::CONEXAO_BANCO().primeira(
        QStringLiteral("SELECT Total_Produtos, Total_IPI, Total_ICMS, Total_Frete, Total_Pedido FROM COMPRAS_PEDIDO "
                       "WHERE ID_PEDIDO_COMPRA = ?"),
        {ID_PEDIDO_COMPRA_ATUAL});
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return;
  }
  if (!l) return;
  ui->txt_tt_produtos->setText(moeda(l->numero(QStringLiteral("Total_Produtos"))));
  ui->txt_TT_ipi->setText(moeda(l->numero(QStringLiteral("Total_IPI"))));
  ui->txt_TT_icms->setText(moeda(l->numero(QStringLiteral("Total_ICMS"))));
  ui->txt_TT_Frete->setText(moeda(l->numero(QStringLiteral("Total_Frete"))));
  ui->txt_TT_pedido->setText(moeda(l->numero(QStringLiteral("Total_Pedido"))));
}

// ---------------------------------------------------------------- lines

void Form_PedidoCompras::CALCULA_VALOR_SUBTOTAL() {
  const std::optional<double> q = ord::lerNumeroBr(ui->txt_Qtde->text());
  const std::optional<double> p = ord::lerNumeroBr(ui->txt_valor_unitario->text());
  if (!q || !p) return;
  ui->txt_subTotal->setText(ord::formatarNumero(P::SUBTOTAL_LINHA(*q, *p), kMoeda));
}

bool Form_PedidoCompras::eventFilter(QObject* alvo, QEvent* ev) {
  if (ev->type() == QEvent::FocusOut && (alvo == ui->txt_Qtde || alvo == ui->txt_valor_unitario)) {
    // A message box or a popup taking the focus is not leaving the box.
    const Qt::FocusReason r = static_cast<QFocusEvent*>(ev)->reason();
    if (r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason) CALCULA_VALOR_SUBTOTAL();
  }
  return QWidget::eventFilter(alvo, ev);
}

void Form_PedidoCompras::seguirLinhaSelecionada() {
  // The line acted on is the one highlighted, however it was reached: a line
  // clicked and then left by the arrow keys is not the one opened or deleted.
  ID_PEDIDO_COMPRA_ITEM_ATUAL = itens_->idSelecionado();
}

void Form_PedidoCompras::cmd_NOVO_PedCompra_item_Click() {
  if (itens_->quadroAberto() || pedidos_->quadroAberto()) return;
  if (ID_PEDIDO_COMPRA_ATUAL == 0) {
    ord::erro(QStringLiteral("Selecione um pedido de compra válido."), kErro);
    return;
  }
  itens_->adicionarClick();
}

void Form_PedidoCompras::ListView_Pedido_Compra_Itens_DblClick() {
  if (itens_->quadroAberto()) return;
  seguirLinhaSelecionada();
  if (ID_PEDIDO_COMPRA_ITEM_ATUAL == 0) return;
  if (CHECAR_REQUISICAO_PED_COMPRA_ITEM()) {
    ord::erro(QStringLiteral("Ação bloqueada.\r\nItem Gerado Através de uma cotação."), kErro);
    return;
  }
  CARREGA_PEDIDO_COMPRA_ITEM_EDITANDO();
}

void Form_PedidoCompras::cmd_salvar_Itens_Click() {
  if (!itens_->quadroAberto()) return;
  if (produto_->produto().id() == 0) {
    ord::erro(QStringLiteral("Adicione um Item válido."), kErro);
    return;
  }
  if (!ord::lerDataBr(ui->txt_Prazo_Entrega->text().trimmed()).isValid()) {
    ord::erro(QStringLiteral("Adicione uma data válida para o Prazo de Entrega."), kErro);
    return;
  }
  CALCULA_VALOR_SUBTOTAL();
  itens_->salvarEConcluir();
}

// ---------------------------------------------------------------- prints

std::optional<bool> Form_PedidoCompras::VERIFICAR_SE_JA_FOI_IMPRESSO(qint64 idPedido) {
  try {
    return P::VERIFICAR_SE_JA_FOI_IMPRESSO(ord::CONEXAO_BANCO(), idPedido);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return std::nullopt;
  }
}

bool Form_PedidoCompras::MARCAR_COMO_IMPRESSO() {
  try {
    return P::MARCAR_COMO_IMPRESSO(ord::CONEXAO_BANCO(), ID_PEDIDO_COMPRA_ATUAL, G::CARIMBO());
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return false;
  }
}

void Form_PedidoCompras::cmd_IMPRIMIR_Click() {
  if (ID_PEDIDO_COMPRA_ATUAL == 0) return;
  const std::optional<bool> impresso = VERIFICAR_SE_JA_FOI_IMPRESSO(ID_PEDIDO_COMPRA_ATUAL);
  const bool imprimir =
      impresso && (!*impresso || ord::pergunta(numeroPedido(ID_PEDIDO_COMPRA_ATUAL) +
                                                   QStringLiteral(" Já foi impresso!!\r\n\r\nDeseja Reimprmir esse Pedido ?"),
                                               QStringLiteral("IMPRIMINDO")));
  // Marked printed only once the report is open: a report that could not be
  // opened leaves the order among those to print.
  if (imprimir && MDL_Relatorios::ABRE_RELATORIO(QStringLiteral("Pedido_Compras"), {}, {}, false, {}, 0, 0, false,
                                                 ID_PEDIDO_COMPRA_ATUAL, 0)) {
    MARCAR_COMO_IMPRESSO();
  }
  CARREGA_LISTVIEW_PEDIDOS_COMPRA();
}

void Form_PedidoCompras::Prin_OF_SemRoteiro_Click() {
  MDL_Relatorios::ABRE_RELATORIO(QStringLiteral("Pedido_Compras_Interno"), {}, {}, false, {}, 0, 0, false,
                                 ID_PEDIDO_COMPRA_ATUAL, 0);
}

// ---------------------------------------------------------------- deletes

void Form_PedidoCompras::depoisDeTirarPedido() {
  CARREGA_LISTVIEW_PEDIDOS_COMPRA();
  definirPedidoAtual(0, 0);
}

void Form_PedidoCompras::EXCLUIR_PEDIDO_COMPRA() {
  try {
    P::EXCLUIR_PEDIDO_COMPRA(ord::CONEXAO_BANCO(), ID_PEDIDO_COMPRA_ATUAL, G::CARIMBO());
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return;
  }
  depoisDeTirarPedido();
}

void Form_PedidoCompras::cmd_EXCLUIR_DEF_Click() {
  if (ID_PEDIDO_COMPRA_ATUAL == 0 || pedidos_->quadroAberto() || itens_->quadroAberto()) return;
  if (!ord::pergunta(numeroPedido(ID_PEDIDO_COMPRA_ATUAL) +
                         QStringLiteral("\r\n\r\nAtenção!! Deseja realmente Excluir por Definitivo esse Pedido? "),
                     QStringLiteral("EXCLUINDO"))) {
    return;
  }
  EXCLUIR_PEDIDO_COMPRA();
}

void Form_PedidoCompras::CANCELAR_PEDIDO_COMPRA() {
  const qint64 id = ID_PEDIDO_COMPRA_ATUAL;
  P::AcaoPedido r = P::AcaoPedido::NaoEncontrada;
  try {
    r = P::CANCELAR_PEDIDO_COMPRA(ord::CONEXAO_BANCO(), id, G::CARIMBO());
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return;
  }
  if (r == P::AcaoPedido::Recebida) {
    ord::erro(numeroPedido(id) + QStringLiteral("\r\n\r\n") + kRecebido, kErro);
    return;
  }
  depoisDeTirarPedido();
  if (r == P::AcaoPedido::Feita) {
    ord::aviso(QStringLiteral("Itens Estornados para Cotação. O Pedido de Compra Nº: %1 foi cancelado.").arg(id),
               ord::Icone::Informacao, QStringLiteral("ESTORNADO."));
  }
}

void Form_PedidoCompras::cmd_EXCLUIR_Click() {
  if (ID_PEDIDO_COMPRA_ATUAL == 0 || pedidos_->quadroAberto() || itens_->quadroAberto()) return;
  if (!ord::pergunta(
          numeroPedido(ID_PEDIDO_COMPRA_ATUAL) +
              QStringLiteral("\r\n\r\nAtenção!! Deseja realmente Estornar esse Pedido e RETORNAR para COTAÇÂO ?"),
          QStringLiteral("ESTORNANDO"))) {
    return;
  }
  CANCELAR_PEDIDO_COMPRA();
}

void Form_PedidoCompras::EXCLUIR_PEDIDO_ITEM() {
  P::AcaoPedido r = P::AcaoPedido::NaoEncontrada;
  try {
    r = P::EXCLUIR_PEDIDO_ITEM(ord::CONEXAO_BANCO(), ID_PEDIDO_COMPRA_ATUAL, ID_PEDIDO_COMPRA_ITEM_ATUAL,
                               G::CARIMBO());
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return;
  }
  if (r == P::AcaoPedido::Recebida) {
    ord::erro(kRecebido, kErro);
    return;
  }
  LIMPA_TEXT_VALORES_PEDIDO();
  CARREGAR_VALORES_PEDIDO_COMPRA();
  CARREGA_LISTVIEW_ITENS_PEDIDO_COMPRA();
}

void Form_PedidoCompras::cmd_excluir_Itens_Pedido_Click() {
  if (itens_->quadroAberto()) return;
  seguirLinhaSelecionada();
  if (ID_PEDIDO_COMPRA_ITEM_ATUAL == 0) return;
  if (!ord::pergunta(QStringLiteral("Atenção!! Deseja realmente Excluir esse Item do Pedido ?"),
                     QStringLiteral("EXCLUINDO"))) {
    return;
  }
  EXCLUIR_PEDIDO_ITEM();
}
