#include "sales/form_pedidovendas.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeView>

#include "entities/mdl_funcoes_entidade.h"
#include "foundation/mdl_funcoes.h"
#include "foundation/mdl_funcoes_tela.h"
#include "foundation/mdl_globais.h"
#include "lookups/mdl_load.h"
#include "lookups/pesquisa.h"
#include "platform/banco.h"
#include "platform/formato.h"
#include "platform/nao_encontrado.h"
#include "platform/prompt.h"
#include "platform/tela.h"
#include "sales/campos_vendas.h"
#include "screen_kit/valores_lidos.h"
#include "screen_kit/campos.h"
#include "sales/mdl_funcoes_vendas.h"
#include "sales/mdl_pedido_venda.h"
#include "ui_form_pedidovendas.h"

namespace G = MDL_GLOBAIS;
namespace PV = MDL_PEDIDO_VENDA;
using C = ord::ControleCadastro;
using vendas::carregarOuAvisar;
using ord::lido;

namespace {

using ord::kErro;
const QString kTela = QStringLiteral("Form_PedidoVendas");
const QString kTelaPesquisa = QStringLiteral("Form_PedidoVendas_Pesquisa");

QString moeda(double v) { return ord::formatarMoeda(v); }
// The workstation's currency format of the lists.
QString moedaLista(double v) { return QStringLiteral("R$ ") + ord::formatarMoeda(v); }
// A stored total: "###,##0.00", "0,00" for 0 or NULL.
QString total(const ord::Linha& l, const QString& coluna) { return moeda(l.numero(coluna)); }

QString dataOuVazio(const ord::Linha& l, const QString& c) { return ord::dataBr(l.data(c)); }

// The refusal (planning, invoiced quantity; read in the delete's transaction)
// read once more before the question, so that a refused delete asks
// nothing: told, or the failed read shown; true when the question may come.
bool semRecusa(ord::GanchosCadastro& ganchos, qint64 id) {
  std::optional<ord::MensagemTela> r;
  try {
    r = ganchos.recusaExclusao(ord::CONEXAO_BANCO(), id);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return false;
  }
  if (r) r->mostrar();
  return !r;
}

// An amount of a list in the workstation's currency format; NULL is empty,
// or "R$ 0,00" when nuloComoZero.
ord::Coluna valorLista(const QString& titulo, const QString& nome, int larguraTwips, bool nuloComoZero) {
  ord::Coluna c = ord::Coluna::numero(titulo, nome, larguraTwips, QStringLiteral("###,##0.00"));
  c.calculada = [nome, nuloComoZero](const ord::LinhaLista& l) {
    return !nuloComoZero && l.nulo(nome) ? QString() : moedaLista(l.numero(nome));
  };
  return c;
}

}  // namespace

Form_PedidoVendas::Form_PedidoVendas(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::Form_PedidoVendas>()) {
  ui->setupUi(this);
  ui->txt_NumeroPedido->setStyleSheet(QStringLiteral("color: red;"));
  ui->cbo_TipoFrete->setCurrentIndex(-1);
  // A typed freight text takes no more than its column holds.
  ui->cbo_TipoFrete->lineEdit()->setMaxLength(60);
  // The picker lies over the item frame.
  ui->frm_Lista_Precos->setAutoFillBackground(true);
  ui->frm_Lista_Precos->hide();
  produto_ = new ord::EntradaProduto(
      {.descricao = ui->cbo_Produtos,
       .codigo = ui->cbo_Produtos_Codigo,
       .unidade = ui->cbo_Unidade,
       .ncm = ui->cbo_NCM,
       .quadro = ui->frame_AdicionarItens,
       .dependentes = {ui->txt_Quantidade, ui->txt_ValorUnitario, ui->txt_ICMS, ui->txt_IPI, ui->txt_Vl_Outras,
                       ui->txt_vl_Frete, ui->txt_Vl_Seguro},
       .tituloErro = kErro},
      this);
  montarCabecalho();
  montarItens();
  montarListas();

  for (QLineEdit* e : {ui->txt_Quantidade, ui->txt_ValorUnitario, ui->txt_vl_Frete, ui->txt_Vl_Seguro,
                       ui->txt_Vl_Outras}) {
    e->installEventFilter(this);
  }
  ui->ListV_Pedido->installEventFilter(this);

  connect(ui->cmd_Busca_entidade, &QToolButton::clicked, this, &Form_PedidoVendas::cmd_Busca_entidade_Click);
  connect(ui->cbo_FormaPagamento, &QComboBox::activated, this, &Form_PedidoVendas::cbo_FormaPagamento_Click);
  connect(ui->cbo_FormaPagamento, &QComboBox::editTextChanged, this, &Form_PedidoVendas::cbo_FormaPagamento_Change);
  connect(ui->cbo_Entidade_Transp, &QComboBox::activated, this, &Form_PedidoVendas::cbo_Entidade_Transp_Click);
  connect(ui->cbo_Entidade_Transp, &QComboBox::editTextChanged, this,
          &Form_PedidoVendas::cbo_Entidade_Transp_Change);
  connect(ui->cbo_Representante, &QComboBox::activated, this, &Form_PedidoVendas::cbo_Representante_Click);
  connect(ui->cbo_Representante, &QComboBox::editTextChanged, this, &Form_PedidoVendas::cbo_Representante_Change);
  connect(ui->cbo_tracker_id, &QComboBox::activated, this, &Form_PedidoVendas::cbo_tracker_id_Click);
  connect(ui->cbo_tracker_id, &QComboBox::editTextChanged, this, &Form_PedidoVendas::cbo_tracker_id_Change);
  connect(ui->cmd_AtualizaList, &QToolButton::clicked, this, &Form_PedidoVendas::cmd_AtualizaList_Click);
  connect(ui->cmd_PesquisaCliente, &QToolButton::clicked, this, &Form_PedidoVendas::cmd_PesquisaCliente_Click);
  connect(ui->cbo_SelecionaCliente, &QLineEdit::textChanged, this, &Form_PedidoVendas::cbo_SelecionaCliente_Change);
  connect(ui->ListV_PedidoItens, &QTreeView::doubleClicked, this, &Form_PedidoVendas::ListV_PedidoItens_DblClick);
  connect(ui->cmd_baixa_manual, &QToolButton::clicked, this, &Form_PedidoVendas::cmd_baixa_manual_Click);
  connect(ui->cmd_abrir_lista_precos, &QToolButton::clicked, this, &Form_PedidoVendas::cmd_abrir_lista_precos_Click);
  connect(ui->cmd_FECHAR_lista_precos, &QToolButton::clicked, this,
          &Form_PedidoVendas::cmd_FECHAR_lista_precos_Click);
  ord::CaixaPesquisa::icone(ui->cmd_Busca_entidade, QStyle::SP_FileDialogContentsView);
  ord::CaixaPesquisa::icone(ui->cmd_PesquisaCliente, QStyle::SP_FileDialogContentsView);
  ord::CaixaPesquisa::icone(ui->cmd_AtualizaList, QStyle::SP_BrowserReload);
  ord::CaixaPesquisa::icone(ui->cmd_baixa_manual, QStyle::SP_DialogYesButton);
  ord::CaixaPesquisa::icone(ui->cmd_abrir_lista_precos, QStyle::SP_FileDialogDetailedView);
  ord::CaixaPesquisa::icone(ui->cmd_FECHAR_lista_precos, QStyle::SP_ArrowBack);

  ord::Pesquisa::registrarRecebedor(ord::Pesquisa::Dialogo::Entidade, kTela,
                                    [this](qint64 id) { RECEBE_ID_BUSCA_Ped_Venda(id); });
  ord::Pesquisa::registrarRecebedor(ord::Pesquisa::Dialogo::Entidade, kTelaPesquisa,
                                    [this](qint64 id) { RECEBE_ID_BUSCA_Ped_Venda_Pesquisa(id); });
  ord::FiltroTeclado::instalar(this);
}

Form_PedidoVendas::~Form_PedidoVendas() {
  ord::Pesquisa::removerRecebedor(ord::Pesquisa::Dialogo::Entidade, kTela);
  ord::Pesquisa::removerRecebedor(ord::Pesquisa::Dialogo::Entidade, kTelaPesquisa);
}

// ---------------------------------------------------------------- components

void Form_PedidoVendas::montarCabecalho() {
  const C::Campo dataPedido = C::campoData(ui->txt_DataPedido, QStringLiteral("Data_Pedido"),
                                           {QStringLiteral("Adicione uma data do tipo DD/MM/AAAA em Dt. Pedido."), kErro});
  using ord::campoSoLimpa;

  pedidos_ = new C(
      {
          .tabela = PV::TABELA_PEDIDO_VENDA(),
          .fonte = QStringLiteral("CON_PEDIDO_VENDA"),
          .ordem = QStringLiteral("ID_PEDIDO_VENDA DESC"),
          .lista = ui->ListV_Pedido,
          .quadro = ui->Frame_PedidoVenda,
          .adicionar = ui->cmd_NovoRegistro,
          .excluir = ui->cmd_Excluir_Pedido,
          .salvar = ui->cmd_SalvarPedidoVendas,
          .fechar = ui->cmd_fechar_registro,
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
                  valorLista(QStringLiteral("Valor do Pedido"), QStringLiteral("Valor_Total_Pedido"), 1450, false),
              },
          .campos = {dataPedido, C::campoTexto(ui->cbo_TipoFrete, QStringLiteral("Tipo_Frete")),
                     campoSoLimpa(ui->txt_NumeroPedido), campoSoLimpa(ui->txt_Entidade),
                     campoSoLimpa(ui->cbo_FormaPagamento),
                     campoSoLimpa(ui->cbo_Entidade_Transp), campoSoLimpa(ui->txt_ValorTotalPedido),
                     campoSoLimpa(ui->txt_ValorFaturado), campoSoLimpa(ui->txt_ValorAFaturar)},
          .obrigatorios = {{.controles = {ui->txt_Entidade},
                            .mensagens = {{QStringLiteral("Selecione um Cliente"), kErro}}}},
          .filtraEmpresa = true,
          .focaPrimeiroCampo = false,
          .teclasNaTela = true,  // its own key-release handler
          .botoesDaTela = ord::BotaoDaTela::Excluir | ord::BotaoDaTela::Fechar | ord::BotaoDaTela::DuploClique,
          .tituloErro = kErro,
      },
      ganchosPedidos_,
      this);

  // The screen's own handlers where the page does more than the component.
  connect(ui->ListV_Pedido, &QTreeView::doubleClicked, this, &Form_PedidoVendas::ListV_Pedido_DblClick);
  connect(ui->cmd_fechar_registro, &QToolButton::clicked, this, &Form_PedidoVendas::cmd_fechar_registro_Click);
  connect(ui->cmd_Excluir_Pedido, &QToolButton::clicked, this, &Form_PedidoVendas::cmd_Excluir_Pedido_Click);
}

void Form_PedidoVendas::GanchosPedidos::filtroLista(QString& condicoes, ord::Params& params) {
  if (t.idClienteFiltro_ > 0) {
    condicoes += QStringLiteral(" AND ID_ENTIDADE = ?");
    params << t.idClienteFiltro_;
  }
  // Both boxes must hold dates; otherwise every date is listed.
  const QDate inicio = ord::lerDataBr(t.ui->txt_DataInicial->text());
  const QDate fim = ord::lerDataBr(t.ui->txt_DataFinal->text());
  if (inicio.isValid() && fim.isValid()) {
    condicoes += QStringLiteral(" AND Data_Pedido >= ? AND Data_Pedido <= ?");
    params << inicio << fim;
  }
}

void Form_PedidoVendas::GanchosPedidos::aoClicar(qint64 id) {
  t.idPedidoAtual_ = id;
  t.itensPedido_->definirPai(id);
  t.itens_->definirPai(id);
  t.ui->txt_TT_vl_pedido_Venda->clear();
  if (id == 0) return;
  carregarOuAvisar([&] {
    const QVariant v = ord::CONEXAO_BANCO().escalar(
        QStringLiteral("SELECT Valor_Total_Pedido FROM PEDIDO_VENDA WHERE ID_PEDIDO_VENDA = ?"), {id});
    t.ui->txt_TT_vl_pedido_Venda->setText(moeda(v.toDouble()));
  });
}

void Form_PedidoVendas::GanchosPedidos::aoLimpar() { t.limparValoresCabecalho(); }

void Form_PedidoVendas::GanchosPedidos::aoAdicionar() {
  t.ui->txt_DataPedido->setText(G::DATA_SISTEMA_TEXTO());
  t.itens_->definirPai(0);
}

void Form_PedidoVendas::GanchosPedidos::carregarQuadro(const ord::Linha& l) { t.carregarCabecalho(l); }

bool Form_PedidoVendas::GanchosPedidos::valoresDoQuadro(ord::Valores& v) { return t.valoresCabecalho(v); }

// The module writes the row from what the boxes held when the save began.
qint64 Form_PedidoVendas::GanchosPedidos::gravarLinha(ord::Banco& b, qint64 id, const ord::Carimbo& carimbo) {
  t.cabecalhoQuadro_.idPedidoVenda = id;
  return PV::GRAVAR_CABECALHO(b, t.cabecalhoQuadro_, carimbo);
}

// The page stays on the order just saved, ready for its first item.
void Form_PedidoVendas::GanchosPedidos::depoisDeSalvar(qint64 id) {
  if (!t.pedidos_->editar(id)) return;
  ord::aviso(QStringLiteral("Salvo com Sucesso"), ord::Icone::Informacao, QStringLiteral("SALVANDO"));
  t.cmd_AdicionarItens_Click();
}

// Planned or invoiced items refuse the delete before the question, and
// again inside the delete's transaction, where neither planning nor an
// invoice can take one meanwhile.
std::optional<ord::MensagemTela> Form_PedidoVendas::GanchosPedidos::recusaExclusao(ord::Banco& b, qint64 id) {
  const qint64 n = MDL_FUNCOES_VENDAS::VERIFICA_PEDIDO_NO_PCP(b, id);
  if (n > 0) {
    return ord::MensagemTela{
        QString::number(n) + QStringLiteral(" - Item(s) já foi/foram adicionado(s) ao PCP\nConsulte PCP."), kErro};
  }
  const std::vector<PV::LinhaFaturada> faturadas = PV::LINHAS_FATURADAS(b, id);
  if (!faturadas.empty()) return ord::MensagemTela{PV::MSG_PEDIDO_FATURADO(id, faturadas), kErro};
  return std::nullopt;
}

bool Form_PedidoVendas::GanchosPedidos::confirmarExclusao(qint64 id, const ord::LinhaLista&) {
  if (!semRecusa(*this, id)) return false;
  return ord::pergunta(QStringLiteral("Pedido Número: ") + QString::number(id) +
                           QStringLiteral("\n\nAtenção!! Deseja realmente Excluir esse Pedido ?"),
                       QStringLiteral("EXCLUINDO"));
}

void Form_PedidoVendas::GanchosPedidos::excluirJunto(ord::Banco& b, qint64 id) {
  PV::EXCLUIR_ITENS_PEDIDO_VENDA(b, id, G::CARIMBO());
}

void Form_PedidoVendas::montarItens() {
  const C::Campo prazo =
      C::campoData(ui->txt_PrazoEntrega, QStringLiteral("Prazo_Entrega"),
                   {QStringLiteral("Adicione uma data do tipo DD/MM/AAAA no Prazo de Entrega."), kErro});
  using ord::campoSoLimpa;
  const QString simples = QStringLiteral("0.##########");
  using ord::campoNumeroBr;

  itens_ =
      new C(
          {
              .tabela = PV::TABELA_PEDIDO_VENDA_ITENS(),
              .fonte = QStringLiteral("CON_PEDIDO_VENDA_ITENS"),
              .ordem = QStringLiteral("NUM_ITEM, ID_PEDIDO_VENDA_ITEM"),
              .lista = ui->LstV_PedidoVendasItens,
              .quadro = ui->frame_AdicionarItens,
              .adicionar = ui->cmd_AdicionarItens,
              .excluir = ui->cmd_excluir_pedido_item,
              .salvar = ui->cmd_SalvarItem,
              .fechar = ui->cmd_FecharAdicionarItem,
              .colunas =
                  {
                      ord::Coluna::texto(QStringLiteral("Item"), QStringLiteral("NUM_ITEM"), 600, Qt::AlignCenter),
                      ord::Coluna::texto(QStringLiteral("Produto"), QStringLiteral("DESCRI_EXT_ITEM"), 3500),
                      ord::Coluna::texto(QStringLiteral("Contrato"), QStringLiteral("Contrato"), 1300),
                      ord::Coluna::numero(QStringLiteral("Qtde."), QStringLiteral("Quantidade"), 1300,
                                          QStringLiteral("###,##0.0000")),
                      ord::Coluna::numero(QStringLiteral("Valor Unitário"), QStringLiteral("Valor_Unitario"), 1400,
                                          QStringLiteral("###,##0.0000")),
                      ord::Coluna::numero(QStringLiteral("SubTotal"), QStringLiteral("Valor_SubTotal"), 1400,
                                          QStringLiteral("###,##0.00")),
                      ord::Coluna::numero(QStringLiteral("Qtde.Entr."), QStringLiteral("Quantidade_Entregue"), 1100,
                                          QString()),
                      ord::Coluna::calculo(QStringLiteral("A Entregar"), 1100, Qt::AlignRight,
                                           [](const ord::LinhaLista& l) {
                                             return ord::textoSimples(PV::QUANTIDADE_A_ENTREGAR(
                                                 l.numero(QStringLiteral("Quantidade")),
                                                 l.numero(QStringLiteral("Quantidade_Entregue")),
                                                 l.numero(QStringLiteral("Baixado_Manualmente"))));
                                           }),
                      ord::Coluna::data(QStringLiteral("Prazo"), QStringLiteral("Prazo_Entrega"), 1100,
                                        Qt::AlignCenter),
                      ord::Coluna::calculo(QStringLiteral("Vl.Faturado"), 1400, Qt::AlignRight,
                                           [](const ord::LinhaLista& l) {
                                             return moeda(l.numero(QStringLiteral("Quantidade_Entregue")) *
                                                          l.numero(QStringLiteral("Valor_Unitario")));
                                           }),
                      ord::Coluna::oculto(QStringLiteral("Baixado_Manualmente"), ord::TipoColuna::Numero),
                  },
              .campos =
                  {
                      campoSoLimpa(ui->cbo_Produtos),
                      campoSoLimpa(ui->cbo_Produtos_Codigo),
                      campoSoLimpa(ui->cbo_Unidade),
                      campoSoLimpa(ui->cbo_NCM),
                      campoNumeroBr(ui->txt_Quantidade, QStringLiteral("Quantidade"), QStringLiteral("Quantidade"),
                                    QStringLiteral("###,##0.0000"), 4),
                      campoNumeroBr(ui->txt_ValorUnitario, QStringLiteral("Valor_Unitario"),
                                    QStringLiteral("Vl.Unitário"), QStringLiteral("###,##0.00#######"), 10),
                      campoNumeroBr(ui->txt_ValorTotal, QStringLiteral("Valor_SubTotal"), QStringLiteral("Valor Total"),
                                    QStringLiteral("###,##0.00"), 2),
                      campoNumeroBr(ui->txt_vl_Frete, QStringLiteral("Valor_Frete"), QStringLiteral("Valor Frete"),
                                    simples, 2),
                      campoNumeroBr(ui->txt_Vl_Seguro, QStringLiteral("Valor_Seguro"), QStringLiteral("Valor Seguro"),
                                    simples, 2),
                      campoNumeroBr(ui->txt_Vl_Outras, QStringLiteral("Valor_Outras"),
                                    QStringLiteral("Outras Despesas"), simples, 2),
                      campoNumeroBr(ui->txt_ICMS, QStringLiteral("ALIQ_ICMS"), QStringLiteral("% ICMS"), simples, -1),
                      campoNumeroBr(ui->txt_IPI, QStringLiteral("ALIQ_IPI"), QStringLiteral("% IPI"), simples, -1),
                      prazo,
                      C::campoTexto(ui->txt_PedidoCliente, QStringLiteral("Pedido_Cliente")),
                      C::campoTexto(ui->txt_N_item_Ped_Cliente, QStringLiteral("N_Item_Pedido_Cliente")),
                      C::campoTexto(ui->txt_Contrato, QStringLiteral("Contrato")),
                      C::campoTexto(ui->txt_Obs, QStringLiteral("OBS")),
                      campoSoLimpa(ui->txt_qtd_entregue),
                      campoSoLimpa(ui->cbo_Representante),
                      campoNumeroBr(ui->txt_comissao_item, QStringLiteral("Percentual_Rep"),
                                    QStringLiteral("% Comissão"), simples, -1),
                      campoSoLimpa(ui->cbo_tracker_id),
                  },
              .trava = ord::TravaLista::QuadroAberto,
              .travadosNoQuadro = {ui->cmd_SalvarPedidoVendas, ui->ListV_Pedido},
              .quadroFicaAberto = true,
              .botoesDaTela = ord::BotaoDaTela::Adicionar | ord::BotaoDaTela::Excluir | ord::BotaoDaTela::Salvar |
                              ord::BotaoDaTela::Fechar,
              .tituloErro = kErro,
          },
          ganchosItens_,
          this);
  connect(ui->cmd_AdicionarItens, &QToolButton::clicked, this, &Form_PedidoVendas::cmd_AdicionarItens_Click);
  connect(ui->cmd_SalvarItem, &QToolButton::clicked, this, &Form_PedidoVendas::cmd_SalvarItem_Click);
  connect(ui->cmd_FecharAdicionarItem, &QToolButton::clicked, this, &Form_PedidoVendas::cmd_FecharAdicionarItem_Click);
  connect(ui->cmd_excluir_pedido_item, &QToolButton::clicked, this,
          &Form_PedidoVendas::cmd_excluir_pedido_item_Click);
}

void Form_PedidoVendas::GanchosItens::aoLimpar() {
  t.produto_->limpar();
  t.representante_.limpar();
  t.rastreio_.limpar();
  t.ui->txt_qtd_entregue->setText(QStringLiteral("0"));
  t.entregueCarregado_ = t.ui->txt_qtd_entregue->text();
}

void Form_PedidoVendas::GanchosItens::aoSoltarTecla() { t.LstV_PedidoVendasItens_KeyUp(); }

void Form_PedidoVendas::GanchosItens::carregarQuadro(const ord::Linha& l) { t.carregarItem(l); }

bool Form_PedidoVendas::GanchosItens::valoresDoQuadro(ord::Valores& v) { return t.valoresItem(v); }

// The module writes the row and the order's totals (the order held first:
// items saved at two workstations are numbered and totalled one after the
// other), from the values read above.
qint64 Form_PedidoVendas::GanchosItens::gravarLinha(ord::Banco& b, qint64 id, const ord::Carimbo& carimbo) {
  t.itemQuadro_.idPedidoVendaItem = id;
  return PV::GRAVAR_ITEM(b, t.itemQuadro_, carimbo);
}

void Form_PedidoVendas::GanchosItens::excluirJunto(ord::Banco& b, qint64) {
  MDL_PEDIDO_VENDA::ATUALIZA_TOTAIS_PEDIDO_VENDA(b, t.itens_->pai());
}

void Form_PedidoVendas::GanchosItens::depoisDeSalvar(qint64) { t.CARREGA_PEDIDO_VENDA_EDITANTO(); }

// The header shows the new totals only after a delete that happened: a No
// or a refusal leaves what was typed in it.
void Form_PedidoVendas::GanchosItens::depoisDeExcluir(qint64) { t.CARREGA_PEDIDO_VENDA_EDITANTO(); }

std::optional<ord::MensagemTela> Form_PedidoVendas::GanchosItens::recusaExclusao(ord::Banco& b, qint64 id) {
  if (MDL_FUNCOES_VENDAS::VERIFICA_ITEM_PEDIDO_NO_PCP(b, id)) {
    return ord::MensagemTela{QStringLiteral("Item já Adicionado ao PCP. Ação de Exclusão não permitida."), kErro};
  }
  if (const std::optional<PV::LinhaFaturada> l = PV::LINHA_FATURADA(b, id)) {
    return ord::MensagemTela{PV::MSG_ITEM_FATURADO(*l), kErro};
  }
  return std::nullopt;
}

bool Form_PedidoVendas::GanchosItens::confirmarExclusao(qint64 id, const ord::LinhaLista& item) {
  if (!semRecusa(*this, id)) return false;
  // The question names the row that is deleted: the one selected.
  return ord::pergunta(QStringLiteral("Pedido Número: ") + item.texto(1) +
                           QStringLiteral("\n\nAtenção!! Deseja realmente Excluir esse Item de Pedido?"),
                       QStringLiteral("EXCLUINDO"));
}

void Form_PedidoVendas::montarListas() {
  itensPedido_ = new C(
      {
          .tabela = {.nome = QStringLiteral("PEDIDO_VENDA_ITENS"),
                     .chave = QStringLiteral("ID_PEDIDO_VENDA_ITEM"),
                     .exclusao = ord::Exclusao::Nenhuma,
                     .pai = QStringLiteral("ID_PEDIDO_VENDA")},
          .fonte = QStringLiteral("CON_PEDIDO_VENDA_ITENS"),
          .ordem = QStringLiteral("NUM_ITEM, ID_PEDIDO_VENDA_ITEM"),
          .lista = ui->ListV_PedidoItens,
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

  // Prices valid from today on, of the company's live lists only.
  precos_ = new C(
      {
          .tabela = {.nome = QStringLiteral("LISTA_PRECO_ITENS"),
                     .chave = QStringLiteral("ID_LISTA_PRECO_ITEM"),
                     .exclusao = ord::Exclusao::Nenhuma},
          .fonte = QStringLiteral(
              "(SELECT I.ID_LISTA_PRECO_ITEM, I.ID_ITEM, I.ID_LISTA_PRECO, I.ID_EMPRESA, I.Valor_Unitario, "
              "I.Dt_Vigencia, I.EXCLUIDO, L.EXCLUIDO AS LISTA_EXCLUIDA, IT.DESCRI_EXT_ITEM "
              "FROM LISTA_PRECO_ITENS I INNER JOIN LISTA_PRECO L ON L.ID_LISTA_PRECO = I.ID_LISTA_PRECO "
              "LEFT JOIN ITEM IT ON IT.ID_ITEM = I.ID_ITEM) X"),
          .condicao = QStringLiteral("EXCLUIDO = 0 AND LISTA_EXCLUIDA = 0"),
          .ordem = QStringLiteral("Dt_Vigencia DESC, ID_LISTA_PRECO_ITEM"),
          .lista = ui->lstv_Produtos_Lista_Preco,
          .colunas =
              {
                  ord::Coluna::oculto(QStringLiteral("ID_ITEM")),
                  ord::Coluna::oculto(QStringLiteral("ID_LISTA_PRECO")),
                  ord::Coluna::texto(QStringLiteral("Produto"), QStringLiteral("DESCRI_EXT_ITEM"), 7000),
                  valorLista(QStringLiteral("Valor Unitário"), QStringLiteral("Valor_Unitario"), 2000, true),
                  ord::Coluna::data(QStringLiteral("Data Vigencia"), QStringLiteral("Dt_Vigencia"), 1500,
                                    Qt::AlignCenter),
              },
          .filtraEmpresa = true,
          .tituloErro = kErro,
      },
      ganchosPrecos_,
      this);
}

void Form_PedidoVendas::GanchosPrecos::filtroLista(QString& condicoes, ord::Params& params) {
  condicoes += QStringLiteral(" AND Dt_Vigencia >= ?");
  params << G::DATA_SISTEMA;
}

// ---------------------------------------------------------------- load and keys

void Form_PedidoVendas::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  if (!carregada_) Form_Load();
}

void Form_PedidoVendas::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  carregarOuAvisar([&] { MDL_LOAD::LOAD_COMBO_FORMA_PGTO(*ui->cbo_FormaPagamento); });
  carregarOuAvisar([&] { MDL_LOAD::LOAD_COMBO_UNIDADES(*ui->cbo_Unidade); });
  carregarOuAvisar([&] { MDL_LOAD::COMPLETAR_COMBO_ITENS(*ui->cbo_Produtos, 3, 0); });
  carregarOuAvisar([&] { MDL_LOAD::COMPLETAR_COMBO_ITENS(*ui->cbo_Produtos_Codigo, 1, 0); });
  carregarOuAvisar([&] { MDL_LOAD::COMPLETAR_COMBO_ENTIDADES(*ui->cbo_Entidade_Transp, 2); });
  carregarOuAvisar([&] { MDL_LOAD::LOAD_COMBO_ENTIDADES(*ui->cbo_Representante, 0, 5); });
  carregarOuAvisar([&] { MDL_LOAD::LOAD_COMBO_RASTREIOS(*ui->cbo_tracker_id); });
  idClienteFiltro_ = 0;
  IMPUT_DATA();
  itens_->iniciar();
  itensPedido_->iniciar();
  pedidos_->iniciar();
  ui->frm_Lista_Precos->hide();
}

bool Form_PedidoVendas::eventFilter(QObject* alvo, QEvent* ev) {
  if (ev->type() == QEvent::FocusOut) {
    // The NCM box's own line edit is the product part's.
    if (qobject_cast<QLineEdit*>(alvo) && alvo != ui->cbo_NCM->lineEdit()) {
      CALCULA_SUBTOTAL_ITEM();
    }
  } else if (alvo == ui->ListV_Pedido && ev->type() == QEvent::KeyRelease) {
    // Moving with the arrow keys loads each order as a click does.
    ListV_Pedido_KeyUp();
  }
  return QWidget::eventFilter(alvo, ev);
}

// ---------------------------------------------------------------- header

void Form_PedidoVendas::LIMPA_TEXT_PEDIDO() { pedidos_->limparQuadro(); }

void Form_PedidoVendas::limparValoresCabecalho() {
  idClientePedido_ = 0;
  formaPgto_.limpar();
  transportadora_.limpar();
  representante_.limpar();
  ui->lbl_Ultima_Alteracao->clear();
  ui->txt_TT_vl_pedido_Venda->clear();
}

void Form_PedidoVendas::mostrarCliente(qint64 idEntidade, QWidget* caixa) {
  const QString nome = MDL_LOAD::RETORNA_NOME_ENTIDADE(idEntidade, 0) + QStringLiteral(" - ") +
                       MDL_FUNCOES::FORMATA_CNPJ_CPF(MDL_LOAD::RETORNA_NOME_ENTIDADE(idEntidade, 2));
  const QSignalBlocker bloqueio(caixa);
  C::definirTexto(caixa, nome);
}

void Form_PedidoVendas::escolherTexto(QComboBox* cbo, ord::EscolhaCombo& escolha, qint64 id, const QString& texto) {
  C::definirTexto(cbo, texto);
  escolha.definir(id, texto);
}

void Form_PedidoVendas::carregarCabecalho(const ord::Linha& l) {
  pedidos_->carregarPadrao(l);
  const qint64 id = l.inteiro(QStringLiteral("ID_PEDIDO_VENDA"));
  ui->txt_NumeroPedido->setText(QString::number(id));
  idClientePedido_ = l.inteiro(QStringLiteral("ID_ENTIDADE"));
  if (idClientePedido_ > 0) mostrarCliente(idClientePedido_, ui->txt_Entidade);
  const qint64 fp = l.inteiro(QStringLiteral("ID_FORMA_PGTO"));
  if (fp > 0) carregarOuAvisar([&] { escolherTexto(ui->cbo_FormaPagamento, formaPgto_, fp, MDL_LOAD::RETORNA_FORMA_PGTO(fp)); });
  const qint64 transp = l.inteiro(QStringLiteral("ID_ENTIDADE_TRANSP"));
  if (transp > 0) escolherTexto(ui->cbo_Entidade_Transp, transportadora_, transp, MDL_LOAD::RETORNA_NOME_ENTIDADE(transp, 0));
  ui->txt_ValorTotalPedido->setText(total(l, QStringLiteral("Valor_Total_Pedido")));
  ui->txt_ValorFaturado->setText(total(l, QStringLiteral("Valor_Total_Faturado")));
  ui->txt_ValorAFaturar->setText(total(l, QStringLiteral("Valor_Total_Saldo")));
  ui->txt_TT_vl_pedido_Venda->setText(total(l, QStringLiteral("Valor_Total_Pedido")));
  ui->lbl_Ultima_Alteracao->setText(l.texto(QStringLiteral("USUARIO_ULT_ALT")) + QStringLiteral(" | ") +
                                    dataOuVazio(l, QStringLiteral("DATA_ULT_ALT")));
  itens_->definirPai(id);
}

bool Form_PedidoVendas::valoresCabecalho(ord::Valores& v) {
  if (!pedidos_->valoresPadrao(v)) return false;
  cabecalhoQuadro_ = {.idEmpresa = G::ID_EMPRESA_LOGADA,
                      .idEntidade = idClientePedido_,
                      .idFormaPgto = formaPgto_.chave(*ui->cbo_FormaPagamento),
                      .idTransportadora = transportadora_.chave(*ui->cbo_Entidade_Transp),
                      .dataPedido = lido(v, "Data_Pedido").toDate(),
                      .tipoFrete = lido(v, "Tipo_Frete").toString()};
  return true;
}

void Form_PedidoVendas::CARREGA_PEDIDO_VENDA_EDITANTO() {
  const qint64 id = pedidos_->idEdicao();
  if (id == 0) return;
  carregarOuAvisar([&] {
    if (const auto l = ord::CONEXAO_BANCO().primeira(QStringLiteral("SELECT * FROM PEDIDO_VENDA WHERE ID_PEDIDO_VENDA = ?"),
                                                     {id})) {
      carregarCabecalho(*l);
    }
  });
}

void Form_PedidoVendas::cmd_Busca_entidade_Click() { ord::Pesquisa::abrirEntidade(kTela); }

void Form_PedidoVendas::RECEBE_ID_BUSCA_Ped_Venda(qint64 idEntidade) {
  idClientePedido_ = idEntidade;
  mostrarCliente(idEntidade, ui->txt_Entidade);
  CARREGA_DADOS_FORMA_PGTO(idEntidade);
}

void Form_PedidoVendas::CARREGA_DADOS_FORMA_PGTO(qint64 idEntidade) {
  C::esvaziar(ui->cbo_FormaPagamento);
  formaPgto_.limpar();
  qint64 fp = 0;
  try {
    fp = MDL_LOAD::RETORNA_ID_FORMA_PGTO_ENTIDADE(idEntidade);
  } catch (const ord::NaoEncontrado&) {
    return;  // a participant without a row proposes nothing
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return;
  }
  if (fp > 0) carregarOuAvisar([&] { escolherTexto(ui->cbo_FormaPagamento, formaPgto_, fp, MDL_LOAD::RETORNA_FORMA_PGTO(fp)); });
}

void Form_PedidoVendas::cbo_FormaPagamento_Click(int indice) { formaPgto_.escolher(*ui->cbo_FormaPagamento, indice); }

void Form_PedidoVendas::cbo_FormaPagamento_Change(const QString& texto) {
  if (texto.isEmpty()) formaPgto_.limpar();
}

void Form_PedidoVendas::cbo_Entidade_Transp_Click(int indice) {
  transportadora_.escolher(*ui->cbo_Entidade_Transp, indice);
}

void Form_PedidoVendas::cbo_Entidade_Transp_Change(const QString& texto) {
  if (texto.isEmpty()) transportadora_.limpar();
}

void Form_PedidoVendas::cmd_fechar_registro_Click() {
  cmd_FecharAdicionarItem_Click();
  pedidos_->fecharQuadroClick();
  itens_->definirPai(0);
  CARREGA_LISTVIEW_PEDIDOS();
}

// ---------------------------------------------------------------- items

void Form_PedidoVendas::cmd_AdicionarItens_Click() {
  if (pedidos_->idEdicao() == 0) {
    ord::erro(QStringLiteral("Pedido de Venda não Encontrado. Salve primeiramente o Cabeçalho"), kErro);
    ui->cmd_SalvarPedidoVendas->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The item frame leaves ADICIONAR uncovered: pressed while an item is open
  // it starts a new item, the frame emptied as VOLTAR leaves it.
  if (itens_->quadroAberto()) itens_->fecharQuadroClick();
  itens_->adicionarClick();
}

void Form_PedidoVendas::cmd_SalvarItem_Click() {
  if (!itens_->quadroAberto()) return;
  // The buttons take no focus: the box still holding it has not run its
  // focus-out yet, and the save writes what it computes.
  const QWidget* foco = QApplication::focusWidget();
  if (foco == ui->cbo_NCM || foco == ui->cbo_NCM->lineEdit()) cbo_NCM_LostFocus();
  const QString prazo = ui->txt_PrazoEntrega->text();
  if (!prazo.trimmed().isEmpty() && !ord::lerDataBr(prazo).isValid()) {
    ord::erro(QStringLiteral("Adicione uma data do tipo DD/MM/AAAA no Prazo de Entrega."), kErro);
    return;
  }
  if (produto_->idProduto() <= 0) {
    ord::erro(QStringLiteral("Selecione um Item"), kErro);
    ui->cbo_Produtos->setFocus(Qt::OtherFocusReason);
    return;
  }
  itens_->salvarClick();
}

void Form_PedidoVendas::cmd_FecharAdicionarItem_Click() {
  itens_->fecharQuadroClick();
  ui->frm_Lista_Precos->hide();
}

void Form_PedidoVendas::CALCULA_SUBTOTAL_ITEM() {
  const double s = PV::CALCULA_SUBTOTAL_ITEM(ui->txt_Quantidade->text(), ui->txt_ValorUnitario->text(),
                                             ui->txt_vl_Frete->text(), ui->txt_Vl_Seguro->text(),
                                             ui->txt_Vl_Outras->text());
  ui->txt_ValorTotal->setText(moeda(s));
}

qint64 Form_PedidoVendas::GERAR_PROXIMO_NUM_ITEM(qint64 idPedidoVenda) {
  return PV::GERAR_PROXIMO_NUM_ITEM(ord::CONEXAO_BANCO(), idPedidoVenda);
}

void Form_PedidoVendas::carregarItem(const ord::Linha& l) {
  itens_->carregarPadrao(l);
  produto_->carregar(l);
  const qint64 vendedor = l.inteiro(QStringLiteral("ID_ENTIDADE_VENDEDOR"));
  if (vendedor > 0) {
    escolherTexto(ui->cbo_Representante, representante_, vendedor, MDL_LOAD::RETORNA_NOME_ENTIDADE(vendedor, 0));
  }
  const qint64 rastreio = l.inteiro(QStringLiteral("ID_RASTREIO"));
  if (rastreio > 0) escolherTexto(ui->cbo_tracker_id, rastreio_, rastreio, MDL_LOAD::RETORNA_RASTREIO(rastreio));
  ui->txt_qtd_entregue->setText(
      l.nulo(QStringLiteral("Quantidade_Entregue")) ? QStringLiteral("0")
                                                    : ord::textoSimples(l.numero(QStringLiteral("Quantidade_Entregue"))));
  entregueCarregado_ = ui->txt_qtd_entregue->text();
}

bool Form_PedidoVendas::valoresItem(ord::Valores& v) {
  // The subtotal written is the one the boxes give now, whether or not the
  // box last typed in has lost the focus.
  CALCULA_SUBTOTAL_ITEM();
  if (!itens_->valoresPadrao(v)) return false;
  // Invoicing moves the delivered quantity while the frame is open: only a
  // box the user changed is written back.
  std::optional<double> entregue;
  if (ui->txt_qtd_entregue->text() != entregueCarregado_) {
    entregue = ord::numeroDaCaixa(ui->txt_qtd_entregue, QStringLiteral("Qtd. Entregue"));
    if (!entregue) return false;
  }
  // The item as its boxes hold it, each read by its box's rule above (a box
  // that does not parse has refused the save, naming it); the module writes
  // the row from this alone.
  const auto numero = [&v](const char* coluna) { return lido(v, coluna).toDouble(); };
  const auto texto = [&v](const char* coluna) { return lido(v, coluna).toString(); };
  itemQuadro_ = {.idPedidoVenda = itens_->paiDoQuadro(),
                 .idItem = produto_->idProduto(),
                 .idUnidade = produto_->idUnidade(),
                 .idNcm = produto_->idNcm(),
                 .idVendedor = representante_.chave(*ui->cbo_Representante),
                 .idRastreio = rastreio_.chave(*ui->cbo_tracker_id),
                 .quantidade = numero("Quantidade"),
                 .valorUnitario = numero("Valor_Unitario"),
                 .valorSubTotal = numero("Valor_SubTotal"),
                 .frete = numero("Valor_Frete"),
                 .seguro = numero("Valor_Seguro"),
                 .outras = numero("Valor_Outras"),
                 .aliqIcms = numero("ALIQ_ICMS"),
                 .aliqIpi = numero("ALIQ_IPI"),
                 .percentualRep = numero("Percentual_Rep"),
                 .prazoEntrega = lido(v, "Prazo_Entrega").toDate(),
                 .pedidoCliente = texto("Pedido_Cliente"),
                 .nItemPedidoCliente = texto("N_Item_Pedido_Cliente"),
                 .contrato = texto("Contrato"),
                 .obs = texto("OBS"),
                 .entregue = entregue};
  return true;
}

void Form_PedidoVendas::cbo_Produtos_Click(int indice) { produto_->produtoClick(ui->cbo_Produtos, indice); }

void Form_PedidoVendas::cbo_Produtos_Codigo_Click(int indice) {
  produto_->produtoClick(ui->cbo_Produtos_Codigo, indice);
}

void Form_PedidoVendas::cbo_Representante_Click(int indice) {
  representante_.escolher(*ui->cbo_Representante, indice);
  ui->txt_comissao_item->clear();
  carregarOuAvisar([&] {
    ui->txt_comissao_item->setText(ord::textoSimples(MDL_FUNCOES_ENTIDADE::RETORNA_COMISSAO_ENTIDADE(representante_.id())));
  });
}

void Form_PedidoVendas::cbo_Representante_Change(const QString& texto) {
  if (texto.isEmpty()) representante_.limpar();
}

void Form_PedidoVendas::cbo_tracker_id_Click(int indice) { rastreio_.escolher(*ui->cbo_tracker_id, indice); }
void Form_PedidoVendas::cbo_tracker_id_Change(const QString& texto) {
  if (texto.isEmpty()) rastreio_.limpar();
}

// ---------------------------------------------------------------- lists

void Form_PedidoVendas::IMPUT_DATA() {
  ui->txt_DataInicial->clear();
  ui->txt_DataFinal->clear();
  const QDate mesAnterior = hoje_().addMonths(-1);
  ui->txt_DataInicial->setText(ord::dataBr(QDate(mesAnterior.year(), mesAnterior.month(), 1)));
  ui->txt_DataFinal->setText(G::DATA_SISTEMA_TEXTO());
}

void Form_PedidoVendas::CARREGA_LISTVIEW_PEDIDOS() {
  idPedidoAtual_ = 0;
  itensPedido_->definirPai(0);
  pedidos_->carregarLista();
}

void Form_PedidoVendas::cmd_PesquisaCliente_Click() { ord::Pesquisa::abrirEntidade(kTelaPesquisa); }

void Form_PedidoVendas::RECEBE_ID_BUSCA_Ped_Venda_Pesquisa(qint64 idEntidade) {
  idClienteFiltro_ = idEntidade;
  CARREGA_LISTVIEW_PEDIDOS();
  mostrarCliente(idEntidade, ui->cbo_SelecionaCliente);
}

void Form_PedidoVendas::cbo_SelecionaCliente_Change(const QString& texto) {
  if (!texto.isEmpty()) return;
  idClienteFiltro_ = 0;
  CARREGA_LISTVIEW_PEDIDOS();
}

void Form_PedidoVendas::ListV_Pedido_DblClick() {
  const qint64 id = pedidos_->idSelecionado();
  if (id == 0) return;
  // Opening an order brings its stored totals up to date (invoicing moves
  // delivered quantities without them).
  try {
    MDL_PEDIDO_VENDA::ATUALIZA_TOTAIS_PEDIDO_VENDA(id);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
  if (pedidos_->editar(id)) ui->cmd_AdicionarItens->setFocus(Qt::OtherFocusReason);
}

void Form_PedidoVendas::ListV_PedidoItens_DblClick() {
  const qint64 item = itensPedido_->idSelecionado();
  if (item == 0 || idPedidoAtual_ == 0) return;
  ListV_Pedido_DblClick();
  if (!pedidos_->quadroAberto()) return;
  if (itens_->selecionar(item)) itens_->listaDblClick();
}

// ---------------------------------------------------------------- delete and write-off

void Form_PedidoVendas::cmd_Excluir_Pedido_Click() {
  const int antes = pedidos_->linhas();
  pedidos_->excluirClick();
  if (pedidos_->linhas() == antes) return;
  idPedidoAtual_ = 0;
  itensPedido_->definirPai(0);
  ui->txt_TT_vl_pedido_Venda->setText(QStringLiteral("0,00"));
}

void Form_PedidoVendas::cmd_excluir_pedido_item_Click() { itens_->excluirClick(); }

void Form_PedidoVendas::cmd_baixa_manual_Click() {
  if (itens_->idSelecionado() == 0) return;
  if (!ord::pergunta(QStringLiteral("Item Número: ") + itens_->valorSelecionado(QStringLiteral("NUM_ITEM")).toString() +
                         QStringLiteral("\n\nAtenção!! Deseja realmente baixar esse Item ?"),
                     QStringLiteral("EXCLUINDO"))) {
    return;
  }
  if (BAIXA_ITEM_PEDIDO_MANUALMENTE()) CARREGA_LISTVIEW_PEDIDOS_ITEM();
}

bool Form_PedidoVendas::BAIXA_ITEM_PEDIDO_MANUALMENTE() {
  const qint64 id = itens_->idSelecionado();
  if (id == 0) return false;
  try {
    PV::BAIXA_ITEM_PEDIDO_MANUALMENTE(ord::CONEXAO_BANCO(), id, G::CARIMBO());
  } catch (const ord::Erro& e) {
    ord::erro(e.texto(), kErro);
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- price-list picker

void Form_PedidoVendas::cmd_abrir_lista_precos_Click() {
  CARREGA_LISTVIEW_PRODUTOS_LISTA_PRECO();
  ui->frm_Lista_Precos->raise();
  ui->frm_Lista_Precos->show();
  ui->frm_Lista_Precos->setTitle(
      QStringLiteral("Lista de Preços.      Produtos e Preços com data de vigência até o dia de: ") +
      G::DATA_SISTEMA_TEXTO());
}

void Form_PedidoVendas::cmd_FECHAR_lista_precos_Click() { ui->frm_Lista_Precos->hide(); }
