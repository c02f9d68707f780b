#include "sales/form_vales.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeView>

#include "finance/mdl_parcelas.h"
#include "foundation/mdl_funcoes_tela.h"
#include "foundation/mdl_globais.h"
#include "items/mdl_funcoes_item.h"
#include "lookups/mdl_load.h"
#include "lookups/pesquisa.h"
#include "platform/banco.h"
#include "platform/formato.h"
#include "platform/nao_encontrado.h"
#include "platform/prompt.h"
#include "platform/tela.h"
#include "relatorio/mdl_relatorios.h"
#include "sales/campos_vendas.h"
#include "screen_kit/valores_lidos.h"
#include "screen_kit/campos.h"
#include "sales/mdl_vales.h"
#include "ui_form_vales.h"

namespace {

using C = ord::ControleCadastro;
namespace G = MDL_GLOBAIS;
using ord::lido;

using ord::kErro;
const QString kChamador = QStringLiteral("Form_VALES");
const QString kChamadorFiltro = QStringLiteral("Form_Vales_Pesquisa");

// The vouchers with their customer's and payment term's names, read by join.
const QString kListaVales = QStringLiteral(
    "(SELECT V.ID_VALE, V.ID_EMPRESA, V.EXCLUIDO, V.NUMERO_VALE, V.ID_ENTIDADE, E.RazaoSocial, V.ID_FORMA_PGTO, "
    "F.Descricao, V.Data_Vale, V.Valor_Frete, V.Valor_Total_Vale, V.CReceber_Gerado FROM VALES V "
    "LEFT JOIN ENTIDADE E ON E.ID_ENTIDADE = V.ID_ENTIDADE AND E.EXCLUIDO = 0 "
    "LEFT JOIN FORMA_PGTO F ON F.ID_FORMA_PGTO = V.ID_FORMA_PGTO) X");
// The lines with their product's external description.
const QString kListaItens = QStringLiteral(
    "(SELECT L.*, I.DESCRI_EXT_ITEM FROM VALES_ITENS L LEFT JOIN ITEM I ON I.ID_ITEM = L.ID_ITEM) X");

using ord::campoEscolha;
using ord::campoValorBr;

}  // namespace

Form_VALES::Form_VALES(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::Form_VALES>()) {
  ui->setupUi(this);
  produto_ = new ord::EntradaProduto({.descricao = ui->cbo_Produto,
                                      .unidade = ui->cbo_Unidade,
                                      .quadro = ui->Frame_AdicionaItem,
                                      .limpaAoEsvaziar = false,
                                      .tituloErro = kErro},
                                     this);
  // The unit a product proposes is its abbreviation's row.
  produto_->unidadeDoProduto = [](qint64 idItem) {
    const QString unidade = MDL_FUNCOES_ITEM::RETORNA_UNIDADE_ITEM(idItem);
    return std::pair<qint64, QString>(MDL_LOAD::RETORNA_ID_UNIDADE(unidade), unidade);
  };
  montarVales();
  montarItens();

  ord::CaixaPesquisa::icone(ui->cmd_atualizar, QStyle::SP_BrowserReload);
  ord::CaixaPesquisa::icone(ui->cmd_Busca_Entidade_pesquisa, QStyle::SP_FileDialogContentsView);
  ord::CaixaPesquisa::icone(ui->cmd_Busca_entidade, QStyle::SP_FileDialogContentsView);
  ord::CaixaPesquisa::icone(ui->cmd_IMPRIMIR, QStyle::SP_FileDialogDetailedView);
  ord::CaixaPesquisa::icone(ui->cmd_BAIXAR, QStyle::SP_DialogYesButton);

  connect(ui->cmd_atualizar, &QToolButton::clicked, this, &Form_VALES::cmd_atualizar_Click);
  connect(ui->cmd_Busca_Entidade_pesquisa, &QToolButton::clicked, this, &Form_VALES::cmd_Busca_Entidade_pesquisa_Click);
  connect(ui->txt_Pesquisa_Entidade, &QLineEdit::textChanged, this, &Form_VALES::txt_Pesquisa_Entidade_Change);
  connect(ui->cmd_Gerar_Contas_Todos_Litsa, &QPushButton::clicked, this,
          &Form_VALES::cmd_Gerar_Contas_Todos_Litsa_Click);
  connect(ui->cmd_IMPRIMIR, &QToolButton::clicked, this, &Form_VALES::cmd_IMPRIMIR_Click);
  connect(ui->cmd_BAIXAR, &QToolButton::clicked, this, &Form_VALES::cmd_BAIXAR_Click);
  connect(ui->cmd_Add, &QToolButton::clicked, this, &Form_VALES::cmd_Add_Click);
  connect(ui->cmd_EXCLUIR, &QToolButton::clicked, this, &Form_VALES::cmd_EXCLUIR_Click);
  connect(ui->cmd_Salvar, &QToolButton::clicked, this, &Form_VALES::cmd_Salvar_Click);
  connect(ui->cmd_FECHAR, &QToolButton::clicked, this, &Form_VALES::cmd_FECHAR_Click);
  connect(ui->cmd_Busca_entidade, &QToolButton::clicked, this, &Form_VALES::cmd_Busca_entidade_Click);
  connect(ui->cmd_AdicionarItens, &QToolButton::clicked, this, &Form_VALES::cmd_AdicionarItens_Click);
  connect(ui->cmd_ExcluirItem, &QToolButton::clicked, this, &Form_VALES::cmd_ExcluirItem_Click);
  connect(ui->cmd_SalvarItem, &QToolButton::clicked, this, &Form_VALES::cmd_SalvarItem_Click);
  connect(ui->cmd_fecharItem, &QToolButton::clicked, this, &Form_VALES::cmd_fecharItem_Click);
  connect(ui->lstV_Vales, &QTreeView::doubleClicked, this, &Form_VALES::lstV_Vales_DblClick);
  connect(ui->cbo_FormaPagamento, &QComboBox::activated, this, &Form_VALES::cbo_FormaPagamento_Click);
  ui->lstV_Vales->installEventFilter(this);
  ui->txt_Quantidade->installEventFilter(this);
  ui->txt_ValorUnitario->installEventFilter(this);

  namespace P = ord::Pesquisa;
  P::registrarRecebedor(P::Dialogo::Entidade, kChamador, [this](qint64 id) { RECEBE_ID_BUSCA_VALES(id); });
  P::registrarRecebedor(P::Dialogo::Entidade, kChamadorFiltro, [this](qint64 id) { RECEBE_ID_PESQUISA_VALES(id); });
  ord::FiltroTeclado::instalar(this);
}

Form_VALES::~Form_VALES() {
  namespace P = ord::Pesquisa;
  P::removerRecebedor(P::Dialogo::Entidade, kChamador);
  P::removerRecebedor(P::Dialogo::Entidade, kChamadorFiltro);
}

// ---------------------------------------------------------------- the two components

void Form_VALES::montarVales() {
  C::Campo numero = C::campoTexto(ui->txt_Num_Vale, QStringLiteral("NUMERO_VALE"));
  // Kept as typed ("0015" stays "0015"); empty, the voucher takes its own key
  // as number (in the save's transaction).
  numero.gravar = [](const QString& t) -> std::optional<QVariant> {
    if (t.trimmed().isEmpty()) return QVariant();
    return QVariant(t);
  };
  numero.carregar = [](const ord::Linha& l) {
    return l.nulo(QStringLiteral("NUMERO_VALE")) ? QString() : l.texto(QStringLiteral("NUMERO_VALE"));
  };

  C::Campo cliente = C::campoTexto(ui->cbo_entidade, QStringLiteral("ID_ENTIDADE"));
  cliente.gravar = [this](const QString&) -> std::optional<QVariant> { return QVariant(idCliente_); };
  cliente.carregar = [this](const ord::Linha& l) {
    idCliente_ = l.inteiro(QStringLiteral("ID_ENTIDADE"));
    return MDL_LOAD::RETORNA_NOME_ENTIDADE(idCliente_, 0);
  };

  const auto moeda = [](const QString& titulo, const QString& coluna, int largura) {
    return ord::Coluna::numero(titulo, coluna, largura, QStringLiteral("###,##0.00"));
  };
  vales_ = new C(
      {
          .tabela = MDL_VALES::TABELA_VALES(),
          .fonte = kListaVales,
          .ordem = QStringLiteral("Data_Vale NULLS FIRST, ID_VALE"),
          .lista = ui->lstV_Vales,
          .quadro = ui->frame_AdicionarVales,
          .adicionar = ui->cmd_Add,
          .excluir = ui->cmd_EXCLUIR,
          .salvar = ui->cmd_Salvar,
          .fechar = ui->cmd_FECHAR,
          .colunas = {ord::Coluna::texto(QStringLiteral("Nº VALE"), QStringLiteral("NUMERO_VALE"), 1100,
                                         Qt::AlignCenter),
                      ord::Coluna::oculto(QStringLiteral("ID_ENTIDADE")),
                      ord::Coluna::texto(QStringLiteral("CLIENTE"), QStringLiteral("RazaoSocial"), 4600),
                      ord::Coluna::oculto(QStringLiteral("ID_FORMA_PGTO")),
                      ord::Coluna::texto(QStringLiteral("FORMA PGTO"), QStringLiteral("Descricao"), 2400),
                      ord::Coluna::data(QStringLiteral("Data Vale"), QStringLiteral("Data_Vale"), 1400,
                                        Qt::AlignCenter),
                      moeda(QStringLiteral("Valor Frete"), QStringLiteral("Valor_Frete"), 1500),
                      moeda(QStringLiteral("Valor Total Vale"), QStringLiteral("Valor_Total_Vale"), 1900),
                      ord::Coluna::marca(QStringLiteral("Contas Geradas"), QStringLiteral("CReceber_Gerado"), 1700,
                                         QStringLiteral("SIM"), QStringLiteral("NÃO"), Qt::AlignCenter)},
          .campos = {numero,
                     ord::campoDataBr(ui->txt_DataVale, QStringLiteral("Data_Vale"), QStringLiteral("Data")),
                     campoValorBr(ui->txt_ValorFrete, QStringLiteral("Valor_Frete"), QStringLiteral("Valor Frete"),
                                  ord::Vazio::Nulo),
                     campoEscolha(ui->cbo_FormaPagamento, QStringLiteral("ID_FORMA_PGTO"), formaPgto_,
                                  QStringLiteral("A Forma de Pagamento digitada não está cadastrada: escolha uma "
                                                 "da lista."),
                                  [](qint64 id) { return MDL_LOAD::RETORNA_FORMA_PGTO(id); }),
                     C::campoTexto(ui->txt_Observacoes, QStringLiteral("OBS")), cliente,
                     C::campoTexto(ui->txt_Valor_Total_Vale, QString())},
          .perguntaExcluir = {QStringLiteral("Deseja realmente Excluir esse Vale?"), QStringLiteral("EXCLUINDO")},
          .filtraEmpresa = true,
          .trava = ord::TravaLista::QuadroAberto,
          .abreNoDuploClique = false,
          .nadaParaSelecionar = ord::MensagemTela{QStringLiteral("Nada para selecionar."), kErro},
          .teclasNaTela = true,  // its own key-release handler
          .botoesDaTela = ord::BotaoDaTela::Adicionar | ord::BotaoDaTela::Excluir | ord::BotaoDaTela::Salvar |
                          ord::BotaoDaTela::Fechar,
          .tituloErro = kErro,
      },
      ganchosVales_,
      this);
}

void Form_VALES::GanchosVales::filtroLista(QString& condicoes, ord::Params& params) {
  if (t.idClienteFiltro_ > 0) {
    condicoes += QStringLiteral(" AND ID_ENTIDADE = ?");
    params << t.idClienteFiltro_;
  }
  // Both dates or none: a box empty or holding no date lists every date.
  const QDate inicio = ord::lerDataBr(t.ui->txt_Data_Inicial->text().trimmed());
  const QDate fim = ord::lerDataBr(t.ui->txt_Data_Final->text().trimmed());
  if (inicio.isValid() && fim.isValid()) {
    condicoes += QStringLiteral(" AND Data_Vale >= ? AND Data_Vale <= ?");
    params << inicio << fim;
  }
}

void Form_VALES::GanchosVales::aoLimpar() {
  t.idCliente_ = 0;
  t.formaPgto_.limpar();
  t.creceberGerado_ = false;
}

void Form_VALES::GanchosVales::carregarQuadro(const ord::Linha& l) {
  t.vales_->carregarPadrao(l);
  t.creceberGerado_ = l.logico(QStringLiteral("CReceber_Gerado"));
  t.ui->txt_Valor_Total_Vale->setText(ord::formatarMoeda(l.numero(QStringLiteral("Valor_Total_Vale"))));
}

void Form_VALES::GanchosVales::aoAdicionar() {
  t.ui->txt_DataVale->setText(G::DATA_SISTEMA_TEXTO());
  t.itens_->definirPai(0);
  // A new voucher has no titles: the lock of the voucher opened before goes.
  t.travarEdicao(false);
}

void Form_VALES::GanchosVales::aoClicar(qint64 id) {
  // The list lies under the open frame: the voucher of the frame stays the current one.
  if (t.vales_->quadroAberto()) return;
  t.itens_->definirPai(id);
  t.atualizarBaixar();
}

// The voucher as its boxes hold it, each read by its box's rule (a box
// that does not parse has refused the save, naming it); the module writes
// the row, its number and its total from this alone.
bool Form_VALES::GanchosVales::valoresDoQuadro(ord::Valores& v) {
  if (!t.vales_->valoresPadrao(v)) return false;
  const QVariant frete = lido(v, "Valor_Frete");
  t.valeQuadro_ = {.idEmpresa = G::ID_EMPRESA_LOGADA,
                   .numero = lido(v, "NUMERO_VALE").toString(),
                   .dataVale = lido(v, "Data_Vale").toDate(),
                   .valorFrete = frete.isNull() ? std::nullopt : std::optional(frete.toDouble()),
                   .idFormaPgto = lido(v, "ID_FORMA_PGTO").toLongLong(),
                   .idEntidade = lido(v, "ID_ENTIDADE").toLongLong(),
                   .obs = lido(v, "OBS").toString()};
  return true;
}

qint64 Form_VALES::GanchosVales::gravarLinha(ord::Banco& b, qint64 id, const ord::Carimbo& carimbo) {
  t.valeQuadro_.idVale = id;
  return MDL_VALES::GRAVAR_CABECALHO(b, t.valeQuadro_, carimbo);
}

// A voucher whose titles hold settlements stays, and so do they.
std::optional<ord::MensagemTela> Form_VALES::GanchosVales::recusaExclusao(ord::Banco& b, qint64 id) {
  if (const auto motivo = MDL_VALES::MOTIVO_PARA_NAO_EXCLUIR(b, id)) return ord::MensagemTela{*motivo, kErro};
  return std::nullopt;
}

void Form_VALES::GanchosVales::excluirJunto(ord::Banco& b, qint64 id) {
  MDL_VALES::CANCELAR_TITULOS_AO_CANCELAR_VALE(b, id);
}

void Form_VALES::montarItens() {
  // An empty amount of a line is listed as 0,00.
  const auto moeda = [](const QString& titulo, const QString& coluna, int largura) {
    ord::Coluna c = ord::Coluna::numero(titulo, coluna, largura, QStringLiteral("###,##0.00"));
    c.calculada = [coluna](const ord::LinhaLista& l) { return ord::formatarMoeda(l.numero(coluna)); };
    return c;
  };
  itens_ = new C(
      {
          .tabela = MDL_VALES::TABELA_VALES_ITENS(),
          .fonte = kListaItens,
          .lista = ui->lstV_ValesItens,
          .quadro = ui->Frame_AdicionaItem,
          .adicionar = ui->cmd_AdicionarItens,
          .excluir = ui->cmd_ExcluirItem,
          .salvar = ui->cmd_SalvarItem,
          .fechar = ui->cmd_fecharItem,
          .colunas = {ord::Coluna::oculto(QStringLiteral("ID_VALE")), ord::Coluna::oculto(QStringLiteral("ID_ITEM")),
                      ord::Coluna::texto(QStringLiteral("Produto"), QStringLiteral("DESCRI_EXT_ITEM"), 8800),
                      moeda(QStringLiteral("Quantidade"), QStringLiteral("Quantidade"), 1800),
                      moeda(QStringLiteral("Valor Unit"), QStringLiteral("Valor_Unit"), 1800),
                      moeda(QStringLiteral("Valor SubTotal"), QStringLiteral("Valor_SubTotal"), 1900)},
          .campos = {campoEscolha(ui->cbo_Produto, QStringLiteral("ID_ITEM"), produto_->produto(),
                                  QStringLiteral("O Produto digitado não está cadastrado: escolha um da lista."),
                                  [](qint64 id) { return MDL_LOAD::RETORNA_CAMPO_ITEM(id, 3); }),
                     campoEscolha(ui->cbo_Unidade, QStringLiteral("ID_UNIDADE"), produto_->unidade(),
                                  QStringLiteral("A Unidade digitada não está cadastrada: escolha uma da lista."),
                                  [](qint64 id) { return MDL_LOAD::RETORNA_UNIDADE(id); }),
                     C::campoTexto(ui->txt_Placa, QStringLiteral("Placa")),
                     campoValorBr(ui->txt_Quantidade, QStringLiteral("Quantidade"), QStringLiteral("Quantidade")),
                     campoValorBr(ui->txt_ValorUnitario, QStringLiteral("Valor_Unit"),
                                  QStringLiteral("Valor Unitário")),
                     campoValorBr(ui->txt_ValorTotal, QStringLiteral("Valor_SubTotal"),
                                  QStringLiteral("Vl. SubTotal"))},
          .perguntaExcluir = {QStringLiteral("Deseja realmente Excluir esse Item?"), QStringLiteral("EXCLUINDO")},
          .trava = ord::TravaLista::QuadroAberto,
          // A line is written under the voucher its frame was opened for: no other voucher is chosen meanwhile.
          .travadosNoQuadro = {ui->lstV_Vales},
          .nadaParaSelecionar = ord::MensagemTela{QStringLiteral("Nada Para selecionar."), kErro},
          .botoesDaTela = ord::BotaoDaTela::Adicionar | ord::BotaoDaTela::Excluir | ord::BotaoDaTela::Salvar |
                          ord::BotaoDaTela::Fechar,
          .tituloErro = kErro,
      },
      ganchosItens_,
      this);
}

void Form_VALES::GanchosItens::aoLimpar() { t.produto_->limpar(); }

bool Form_VALES::GanchosItens::valoresDoQuadro(ord::Valores& v) {
  if (!t.itens_->valoresPadrao(v)) return false;
  const auto numero = [&v](const char* coluna) { return lido(v, coluna).toDouble(); };
  t.linhaQuadro_ = {.idVale = t.itens_->paiDoQuadro(),
                    .idItem = lido(v, "ID_ITEM").toLongLong(),
                    .idUnidade = lido(v, "ID_UNIDADE").toLongLong(),
                    .placa = lido(v, "Placa").toString(),
                    .quantidade = numero("Quantidade"),
                    .valorUnit = numero("Valor_Unit"),
                    .valorSubTotal = numero("Valor_SubTotal")};
  return true;
}

// The module writes the line and the voucher's total, the voucher held
// first: lines saved at two workstations are totalled one after the other.
qint64 Form_VALES::GanchosItens::gravarLinha(ord::Banco& b, qint64 id, const ord::Carimbo& carimbo) {
  t.linhaQuadro_.idValeItem = id;
  return MDL_VALES::GRAVAR_ITEM(b, t.linhaQuadro_, carimbo);
}

void Form_VALES::GanchosItens::depoisDeSalvar(qint64) {
  t.travarListaVales();
  t.mostrarTotal();
  t.CARREGA_LISTVIEW_VALES();
}

std::optional<ord::MensagemTela> Form_VALES::GanchosItens::recusaExclusao(ord::Banco& b, qint64 id) {
  MDL_VALES::TRAVA_VALE_PARA_ALTERAR(b, t.itens_->pai());
  if (!MDL_VALES::LINHA_DO_VALE(b, id, t.itens_->pai()))
    return ord::MensagemTela{MDL_VALES::MSG_LINHA_DE_OUTRO_VALE, kErro};
  return std::nullopt;
}

void Form_VALES::GanchosItens::excluirJunto(ord::Banco& b, qint64) {
  MDL_VALES::CALCULA_TOTAL_VALE(b, t.itens_->pai());
}

// ---------------------------------------------------------------- load

void Form_VALES::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  if (!carregada_) Form_Load();
}

void Form_VALES::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  vendas::carregarOuAvisar([this] {
    MDL_LOAD::LOAD_COMBO_FORMA_PGTO(*ui->cbo_FormaPagamento);
    MDL_LOAD::COMPLETAR_COMBO_ITENS(*ui->cbo_Produto, 3, 0);
    MDL_LOAD::LOAD_COMBO_UNIDADES(*ui->cbo_Unidade);
  });
  idClienteFiltro_ = 0;
  {
    const QSignalBlocker bloqueio(ui->txt_Pesquisa_Entidade);
    ui->txt_Pesquisa_Entidade->clear();
  }
  // The list opens on today's vouchers.
  ui->txt_Data_Inicial->setText(G::DATA_SISTEMA_TEXTO());
  ui->txt_Data_Final->setText(G::DATA_SISTEMA_TEXTO());
  itens_->iniciar();
  vales_->iniciar();
  atualizarBaixar();
}

// ---------------------------------------------------------------- lists

qint64 Form_VALES::valeAtual() const {
  return vales_->quadroAberto() ? vales_->idEdicao() : vales_->idSelecionado();
}

void Form_VALES::CARREGA_LISTVIEW_VALES() {
  const qint64 atual = valeAtual();
  vales_->carregarLista();
  if (atual > 0) vales_->selecionar(atual);
  atualizarBaixar();
}

void Form_VALES::atualizarBaixar() {
  // Without a voucher there is nothing to generate: the button says so by
  // being disabled, as it is for a voucher whose titles exist.
  const QVariant gerado = vales_->valorSelecionado(QStringLiteral("CReceber_Gerado"));
  const bool gerados = gerado.isValid() && gerado.toDouble() != 0.0;
  ui->cmd_BAIXAR->setEnabled(valeAtual() > 0 && !gerados);
}

void Form_VALES::txt_Pesquisa_Entidade_Change(const QString& texto) {
  // Typing does not filter; emptying the box lists every customer again.
  if (!texto.isEmpty()) return;
  idClienteFiltro_ = 0;
  CARREGA_LISTVIEW_VALES();
}

void Form_VALES::cmd_Busca_Entidade_pesquisa_Click() { ord::Pesquisa::abrirEntidade(kChamadorFiltro); }

void Form_VALES::RECEBE_ID_PESQUISA_VALES(qint64 idEntidade) {
  idClienteFiltro_ = idEntidade;
  {
    const QSignalBlocker bloqueio(ui->txt_Pesquisa_Entidade);
    ui->txt_Pesquisa_Entidade->setText(MDL_LOAD::RETORNA_NOME_ENTIDADE(idEntidade, 0));
  }
  CARREGA_LISTVIEW_VALES();
}

bool Form_VALES::eventFilter(QObject* alvo, QEvent* ev) {
  if (alvo == ui->lstV_Vales && ev->type() == QEvent::KeyRelease) {
    // Moving along the list with the keys makes each row reached the current voucher.
    if (ord::teclaDeMovimento(static_cast<QKeyEvent*>(ev)->key())) lstV_Vales_KeyUp();
  } else if ((alvo == ui->txt_Quantidade || alvo == ui->txt_ValorUnitario) && ev->type() == QEvent::FocusOut) {
    CALCULA_SUB_TOTAL_FRETE();
  }
  return QWidget::eventFilter(alvo, ev);
}

void Form_VALES::lstV_Vales_DblClick() {
  if (!ui->lstV_Vales->isEnabled()) return;
  lstV_Vales_Click();
  // An empty list: the click told so, and nothing opens.
  const qint64 id = vales_->idSelecionado();
  if (id == 0 || !vales_->editar(id)) return;
  itens_->definirPai(id);
  BLOQUEAR_EDICAO_SE_GERADO_CONTAS_RECEBER();
}

// ---------------------------------------------------------------- voucher frame

void Form_VALES::LIMPA_TEXT() { vales_->limparQuadro(); }

void Form_VALES::LIMPA_TEXT_ITENS() { itens_->limparQuadro(); }

void Form_VALES::cmd_Add_Click() {
  if (vales_->quadroAberto()) return;
  vales_->adicionarClick();
}

void Form_VALES::cmd_Busca_entidade_Click() { ord::Pesquisa::abrirEntidade(kChamador); }

void Form_VALES::RECEBE_ID_BUSCA_VALES(qint64 idEntidade) {
  idCliente_ = idEntidade;
  ui->cbo_entidade->setText(MDL_LOAD::RETORNA_NOME_ENTIDADE(idEntidade, 0));
}

void Form_VALES::cbo_FormaPagamento_Click(int indice) { formaPgto_.escolher(*ui->cbo_FormaPagamento, indice); }

void Form_VALES::cmd_Salvar_Click() {
  if (!vales_->quadroAberto()) return;
  if (idCliente_ == 0) {
    ord::erro(QStringLiteral("Selecione um Cliente Válido"), kErro);
    return;
  }
  if (!SALVAR_VALE()) return;
  // The frame stays on the voucher as stored (its number, its freight, its
  // total), and a further save updates it.
  const qint64 id = vales_->idGravado();
  vales_->editar(id);
  itens_->definirPai(id);
  CARREGA_LISTVIEW_VALES();
  ord::aviso(QStringLiteral("Vale Salvo com Exito!"), ord::Icone::Informacao, QStringLiteral("Vales"));
  cmd_AdicionarItens_Click();
}

void Form_VALES::cmd_FECHAR_Click() {
  if (itens_->quadroAberto()) return;
  vales_->fecharQuadroClick();
  atualizarBaixar();
}

void Form_VALES::cmd_EXCLUIR_Click() {
  vales_->excluirClick();
  atualizarBaixar();
}

void Form_VALES::BLOQUEAR_EDICAO_SE_GERADO_CONTAS_RECEBER() { travarEdicao(creceberGerado_); }

void Form_VALES::travarEdicao(bool travar) {
  for (QWidget* w : {static_cast<QWidget*>(ui->cmd_Salvar), static_cast<QWidget*>(ui->cmd_SalvarItem),
                     static_cast<QWidget*>(ui->cmd_AdicionarItens), static_cast<QWidget*>(ui->cmd_ExcluirItem)}) {
    w->setEnabled(!travar);
  }
}

// ---------------------------------------------------------------- lines

void Form_VALES::cmd_AdicionarItens_Click() {
  if (itens_->pai() == 0) {
    ord::erro(QStringLiteral("Operação não permitida. Salve o Vale para prosseguir."), kErro);
    return;
  }
  itens_->adicionarClick();
}

void Form_VALES::cbo_Produto_Click(int indice) { produto_->produtoClick(ui->cbo_Produto, indice); }

void Form_VALES::CALCULA_SUB_TOTAL_FRETE() {
  const QString quantidade = ui->txt_Quantidade->text();
  const QString unitario = ui->txt_ValorUnitario->text();
  if (quantidade.trimmed().isEmpty() || unitario.trimmed().isEmpty()) return;
  // A box that holds no number leaves the subtotal as it is; the save names that box.
  const std::optional<double> q = ord::lerNumeroBr(quantidade);
  const std::optional<double> u = ord::lerNumeroBr(unitario);
  if (!q || !u) return;
  ui->txt_ValorTotal->setText(ord::formatarMoeda(MDL_VALES::SUB_TOTAL(*q, *u)));
}

void Form_VALES::cmd_fecharItem_Click() {
  itens_->fecharQuadroClick();
  travarListaVales();
}

void Form_VALES::travarListaVales() {
  // The line frame gave the voucher list back; the voucher frame still covers it.
  if (vales_->quadroAberto()) ui->lstV_Vales->setEnabled(false);
}

void Form_VALES::cmd_SalvarItem_Click() {
  if (!itens_->quadroAberto()) return;
  // The picture buttons take no focus: the subtotal of a quantity or price
  // still being typed is computed before the line is written.
  const QWidget* foco = focusWidget();
  if (foco == ui->txt_Quantidade || foco == ui->txt_ValorUnitario) CALCULA_SUB_TOTAL_FRETE();
  itens_->salvarClick();
}

void Form_VALES::cmd_ExcluirItem_Click() {
  if (itens_->quadroAberto()) return;
  itens_->excluirClick();
  mostrarTotal();
  CARREGA_LISTVIEW_VALES();
}

void Form_VALES::mostrarTotal() {
  const qint64 id = itens_->pai();
  if (id == 0) return;
  try {
    const QVariant total =
        ord::CONEXAO_BANCO().escalar(QStringLiteral("SELECT Valor_Total_Vale FROM VALES WHERE ID_VALE = ?"), {id});
    ui->txt_Valor_Total_Vale->setText(ord::formatarMoeda(total.toDouble()));
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
}

double Form_VALES::CALCULA_TOTAL_VALE() {
  const qint64 id = itens_->pai();
  if (id == 0) return 0;
  double total = 0;
  try {
    ord::Banco& b = ord::CONEXAO_BANCO();
    ord::Transacao t(b);
    total = MDL_VALES::CALCULA_TOTAL_VALE(b, id);
    t.confirmar();
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return 0;
  }
  ui->txt_Valor_Total_Vale->setText(ord::formatarMoeda(total));
  return total;
}

// ---------------------------------------------------------------- titles and print

bool Form_VALES::GERAR_CONTAS_RECEBER(qint64 idVale) {
  const MDL_VALES::ResultadoGeracao r = MDL_VALES::GERAR_CONTAS_RECEBER(ord::CONEXAO_BANCO(), idVale);
  if (r.estado == MDL_VALES::Geracao::Gerado) return true;
  if (r.estado != MDL_VALES::Geracao::NadaAGerar) ord::erro(r.mensagem, r.titulo);
  return false;
}

bool Form_VALES::GERAR_CONTAS_TODOS_ITENS_LISTA() {
  const std::vector<qint64> vales = vales_->ids();
  bool algum = false;
  for (const qint64 id : vales) {
    // Each voucher in its own transaction; one that fails is told and the run goes on.
    const MDL_VALES::ResultadoGeracao r = MDL_VALES::GERAR_CONTAS_RECEBER(ord::CONEXAO_BANCO(), id);
    switch (r.estado) {
      case MDL_VALES::Geracao::Gerado:
        algum = true;
        break;
      case MDL_VALES::Geracao::NadaAGerar:
      case MDL_VALES::Geracao::JaGerado:
        break;
      case MDL_VALES::Geracao::Recusado:
      case MDL_VALES::Geracao::Falha:
        ord::erro(r.mensagem, r.titulo);
        break;
    }
  }
  return algum;
}

bool Form_VALES::VERIFICAR_SE_CONTA_ESTA_GERADA_PELO_ID_VALE(qint64 idVale) {
  try {
    return MDL_VALES::VERIFICAR_SE_CONTA_ESTA_GERADA_PELO_ID_VALE(ord::CONEXAO_BANCO(), idVale);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return false;
  }
}

void Form_VALES::cmd_BAIXAR_Click() {
  const qint64 id = valeAtual();
  if (id == 0) return;
  if (!ord::pergunta(QStringLiteral("Deseja realmente criar os Títulos para esse Vale?"), QStringLiteral("TÍTULOS"))) {
    return;
  }
  if (GERAR_CONTAS_RECEBER(id)) {
    ord::aviso(MDL_PARCELAS::MSG_GERADOS, ord::Icone::Informacao, QStringLiteral("Contas a Receber"));
  }
  CARREGA_LISTVIEW_VALES();
}

void Form_VALES::cmd_Gerar_Contas_Todos_Litsa_Click() {
  if (vales_->linhas() == 0) return;
  if (!ord::pergunta(QStringLiteral("Deseja realmente criar os Títulos para todos os Vales da Lista?"),
                     QStringLiteral("TÍTULOS"))) {
    return;
  }
  if (GERAR_CONTAS_TODOS_ITENS_LISTA()) {
    ord::aviso(MDL_PARCELAS::MSG_GERADOS, ord::Icone::Informacao, QStringLiteral("Contas a Receber"));
  }
  CARREGA_LISTVIEW_VALES();
}

void Form_VALES::cmd_IMPRIMIR_Click() {
  const qint64 id = valeAtual();
  if (id == 0) return;
  MDL_Relatorios::ABRE_RELATORIO(QStringLiteral("VALES"), QDate(), QDate(), false, QString(), id, 0, false, 0, 0);
}
