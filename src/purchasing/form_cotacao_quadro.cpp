// The frame "Cotando" of Form_Cotacao: a requisition's supplier quotations,
// their entry, value, save and approval for purchase, and the item's latest
// purchase-order lines.
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QTreeView>

#include "foundation/mdl_globais.h"
#include "foundation/mdl_login.h"
#include "lookups/mdl_load.h"
#include "lookups/pesquisa.h"
#include "platform/formato.h"
#include "platform/nao_encontrado.h"
#include "platform/prompt.h"
#include "purchasing/form_cotacao.h"
#include "purchasing/mdl_compras.h"
#include "purchasing/comum_compras.h"
#include "screen_kit/valores_lidos.h"
#include "ui_form_cotacao.h"

namespace {

using C = ord::ControleCadastro;
namespace G = MDL_GLOBAIS;
using compras::kErro;
using compras::kTeal;
using compras::kVerde;

const QString kMoeda = QStringLiteral("###,##0.00");
// Prices and rates typed with more decimals come back as typed.
const QString kPreciso = QStringLiteral("###,##0.00#######");
const QString kDireito = QStringLiteral("Aprovar_Cotacao");
const QString kSemPermissao = QStringLiteral("Usuário sem permissão para Autorizar Cotação.");
const QString kExcede =
    QStringLiteral("Valor excede o máximo permitido para o Usuário.\nDefina o limite em Cadastro de Usuários.");

}  // namespace

using ord::campoChave;
using ord::campoDataBr;
using ord::campoNumeroBr;
using ord::soltarAoEsvaziar;

void Form_Cotacao::montarCotacoes() {
  using ord::Coluna;
  C::Campo fornecedor = C::campoTexto(ui->cbo_fornecedor, QStringLiteral("ID_ENTIDADE"));
  fornecedor.gravar = [this](const QString&) -> std::optional<QVariant> { return QVariant(idFornecedor_); };
  fornecedor.carregar = [this](const ord::Linha& l) {
    const qint64 id = l.inteiro(QStringLiteral("ID_ENTIDADE"));
    if (id > 0) idFornecedor_ = id;
    return idFornecedor_ > 0 ? MDL_LOAD::RETORNA_NOME_ENTIDADE(idFornecedor_, 0) : QString();
  };
  C::Campo contato = C::campoTexto(ui->txt_Contato, QStringLiteral("Contato"));
  contato.regra.tamanho = 100;
  C::Campo telefone = C::campoTexto(ui->txt_telefone, QStringLiteral("Telefone"));
  telefone.regra.tamanho = 100;
  C::Campo email = C::campoTexto(ui->txt_email, QStringLiteral("Email"));
  email.regra.tamanho = 150;
  // Unit price and subtotal are written from the computation, never from their boxes.
  C::Campo unitario = C::campoTexto(ui->txt_valor_unitario, QString());
  unitario.carregar = [](const ord::Linha& l) {
    return l.nulo(QStringLiteral("Valor_Unitario")) ? QString()
                                                     : ord::formatarNumero(l.numero(QStringLiteral("Valor_Unitario")), kMoeda);
  };
  C::Campo subtotal = C::campoTexto(ui->txt_subTotal, QString());
  subtotal.carregar = [](const ord::Linha& l) {
    return l.nulo(QStringLiteral("SubTotal")) ? QString()
                                               : ord::formatarNumero(l.numero(QStringLiteral("SubTotal")), kMoeda);
  };
  C::Campo necessidade = C::campoTexto(ui->txt_Dt_Necessidade, QString());

  cotacoes_ = new C(
      {
          .tabela = MDL_COMPRAS::TABELA_COTACAO(),
          .fonte = QStringLiteral("(SELECT C.*, E.RazaoSocial FROM COMPRAS_COTACAO C "
                                  "LEFT JOIN ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE) X"),
          .ordem = QStringLiteral("ID_COTACAO DESC"),
          .lista = ui->ListV_Cotando,
          .quadro = ui->frame_AdicionarItens,
          .colunas = {Coluna::inteiro(QStringLiteral("Cotação"), QStringLiteral("ID_COTACAO"), 900, Qt::AlignLeft),
                      Coluna::inteiro(QStringLiteral("N° Req."), QStringLiteral("ID_REQUISICAO"), 800),
                      Coluna::texto(QStringLiteral("Fornecedor "), QStringLiteral("RazaoSocial"), 3600),
                      Coluna::numero(QStringLiteral("Qtde"), QStringLiteral("Quantidade"), 1000, kMoeda),
                      Coluna::numero(QStringLiteral("Vl. Unitário "), QStringLiteral("Valor_Unitario"), 1200, QString()),
                      Coluna::numero(QStringLiteral("Vl. Subtotal Item"), QStringLiteral("SubTotal"), 1500, kMoeda),
                      Coluna::numero(QStringLiteral("Vl. Frete"), QStringLiteral("Valor_Frete"), 1000, kMoeda),
                      Coluna::data(QStringLiteral("Prazo Entrega"), QStringLiteral("Prazo_Entrega"), 1200),
                      Coluna::marca(QStringLiteral("Gerar Ped"), QStringLiteral("Gerar_Pedido"), 900,
                                    QStringLiteral("SIM"), QStringLiteral("NÃO")),
                      Coluna::marca(QStringLiteral("Ped. Gerado"), QStringLiteral("Pedido_Gerado"), 1000,
                                    QStringLiteral("SIM"), QStringLiteral("NÃO")),
                      Coluna::inteiro(QStringLiteral("Nº Pedido"), QStringLiteral("ID_PEDIDO_COMPRA"), 900),
                      Coluna::oculto(QStringLiteral("ID_ITEM"), ord::TipoColuna::Inteiro),
                      [] {
                        Coluna c = Coluna::calculo(QStringLiteral("Vl. Item + Frete"), 0, Qt::AlignRight,
                                                   [](const ord::LinhaLista& l) {
                                                     return ord::formatarNumero(
                                                         l.numero(QStringLiteral("SubTotal")) +
                                                             l.numero(QStringLiteral("Valor_Frete")),
                                                         kMoeda);
                                                   });
                        c.oculta = true;
                        return c;
                      }()},
          .campos = {fornecedor, contato, telefone, email,
                     campoChave(ui->cbo_Moeda, QStringLiteral("ID_MOEDA"), moeda_,
                                [](qint64 id) { return MDL_LOAD::RETORNA_MOEDA(id); }),
                     campoDataBr(ui->txt_dt_cambio, QStringLiteral("Data_Cambio"), QStringLiteral("Dt.Cambio")),
                     campoNumeroBr(ui->txt_valor_Cambio, QStringLiteral("Valor_Cambial"), QStringLiteral("Valor Cambial"),
                            kPreciso),
                     campoNumeroBr(ui->txt_Qtde, QStringLiteral("Quantidade"), QStringLiteral("Qtde"), QString()),
                     campoNumeroBr(ui->txt_vl_Unitario_Original, QStringLiteral("Valor_Original"),
                            QStringLiteral("Valor Unit.Orig."), kPreciso),
                     campoNumeroBr(ui->txt_PercentualDesconto, QStringLiteral("Valor_Desconto"), QStringLiteral("% Desconto"),
                            kPreciso),
                     unitario,
                     campoNumeroBr(ui->txt_IPI, QStringLiteral("IPI"), QStringLiteral("% IPI"), QString()),
                     campoNumeroBr(ui->txt_ICMS, QStringLiteral("ICMS"), QStringLiteral("% ICMS"), QString()),
                     campoNumeroBr(ui->txt_Valor_Frete, QStringLiteral("Valor_Frete"), QStringLiteral("Valor Frete"), kMoeda),
                     subtotal,
                     campoDataBr(ui->txt_Prazo_Entrega, QStringLiteral("Prazo_Entrega"), QStringLiteral("Prazo  Entrega")),
                     campoChave(ui->cbo_forma_pgto, QStringLiteral("ID_FORMA_PG0TO"), formaPgto_,
                                [](qint64 id) { return MDL_LOAD::RETORNA_FORMA_PGTO(id); }),
                     campoChave(ui->cbo_Centro_Custo, QStringLiteral("ID_CCusto"), centroCusto_,
                                [](qint64 id) { return MDL_LOAD::RETORNA_CCUSTO(id); }),
                     campoChave(ui->cbo_tracker_id, QStringLiteral("ID_RASTREIO"), rastreio_,
                                [](qint64 id) { return MDL_LOAD::RETORNA_RASTREIO(id); }),
                     C::campoTexto(ui->txt_Obs, QStringLiteral("OBS")),
                     C::campoMarca(ui->chk_gerar_pedido, QStringLiteral("Gerar_Pedido")), necessidade},
          .gravaEmpresa = true,
          .trava = ord::TravaLista::QuadroAberto,
          .travadosNoQuadro = {ui->lstv_Cotacao},
          .abreNoDuploClique = false,
          .tituloErro = kErro,
      },
      ganchosCotacoes_,
      this);
  cotacoes_->modelo()->corDoTexto = [](const ord::LinhaLista& l, int coluna) -> QColor {
    if (coluna <= 1) return {};
    return l.logico(QStringLiteral("Gerar_Pedido")) ? kVerde : kTeal;
  };

  for (QLineEdit* e : {ui->txt_Qtde, ui->txt_vl_Unitario_Original, ui->txt_PercentualDesconto, ui->txt_Valor_Frete,
                       ui->txt_valor_unitario}) {
    e->installEventFilter(this);
  }
  connect(ui->cbo_fornecedor, &QLineEdit::textChanged, this, &Form_Cotacao::cbo_fornecedor_Change);
  connect(ui->cbo_Moeda, &QComboBox::activated, this, &Form_Cotacao::cbo_Moeda_Click);
  connect(ui->cbo_forma_pgto, &QComboBox::activated, this, &Form_Cotacao::cbo_forma_pgto_Click);
  connect(ui->cbo_Centro_Custo, &QComboBox::activated, this, &Form_Cotacao::cbo_Centro_Custo_Click);
  connect(ui->cbo_tracker_id, &QComboBox::activated, this, &Form_Cotacao::cbo_tracker_id_Click);
  soltarAoEsvaziar(ui->cbo_Moeda, moeda_, this);
  soltarAoEsvaziar(ui->cbo_forma_pgto, formaPgto_, this);
  soltarAoEsvaziar(ui->cbo_Centro_Custo, centroCusto_, this);
  soltarAoEsvaziar(ui->cbo_tracker_id, rastreio_, this);
}

void Form_Cotacao::GanchosCotacoes::aoClicar(qint64) { t.ListV_Cotando_Click(); }

void Form_Cotacao::GanchosCotacoes::aoLimpar() {
  t.ui->lbl_nome_Produto->clear();
  t.idFornecedor_ = 0;
  t.formaPgto_.limpar();
  t.centroCusto_.limpar();
  t.rastreio_.limpar();
  // A new quotation is in currency 1 until another is picked.
  compras::moedaUm(t.ui->cbo_Moeda, t.moeda_);
}

void Form_Cotacao::GanchosCotacoes::aoAdicionar() {
  t.ID_COTACAO_ATUAL = 0;
  t.ui->txt_Qtde->setText(ord::formatarNumero(t.BUSCAR_QTDE_REQUISICAO(t.ID_REQUISICAO_ATUAL), kMoeda));
  t.ui->lbl_nome_Produto->setText(MDL_LOAD::RETORNA_CAMPO_ITEM(t.ID_ITEM_ATUAL, 3) + QStringLiteral("\r\nOBS: ") +
                                  t.emCotacao_->valorSelecionado(QStringLiteral("OBS")).toString().trimmed() +
                                  QStringLiteral("\r\nReferencia: ") +
                                  t.emCotacao_->valorSelecionado(QStringLiteral("Referencia_Cliente")).toString());
  t.ui->txt_Dt_Necessidade->setText(
      ord::dataBr(t.emCotacao_->valorSelecionado(QStringLiteral("PRAZO_REQUISICAO")).toDate()));
  t.CARREGA_LISTVIEW_PRODUTOS_COM_PEDIDOS_GERADOS();
}

void Form_Cotacao::GanchosCotacoes::carregarQuadro(const ord::Linha& l) {
  t.cotacoes_->carregarPadrao(l);
  t.ui->lbl_nome_Produto->setText(MDL_LOAD::RETORNA_CAMPO_ITEM(t.ID_ITEM_ATUAL, 3));
  t.ui->txt_Dt_Necessidade->setText(
      ord::dataBr(t.emCotacao_->valorSelecionado(QStringLiteral("PRAZO_REQUISICAO")).toDate()));
}

bool Form_Cotacao::GanchosCotacoes::valoresDoQuadro(ord::Valores& v) {
  if (!t.cotacoes_->valoresPadrao(v)) return false;
  // The quotation as its boxes hold it, each read by its box's rule above;
  // the module works its value out from quantity, gross price and discount.
  using ord::lidaChave;
  using ord::lidaData;
  using ord::lidoNumero;
  using ord::lidoTexto;
  t.cotacaoQuadro_ = {.idRequisicao = t.cotacoes_->paiDoQuadro(),
                      .idEmpresa = G::ID_EMPRESA_LOGADA,
                      // The requisition's item, on a new quotation only: an edit keeps the one it was made for.
                      .idItem = t.ID_ITEM_ATUAL,
                      .idFornecedor = lidaChave(v, QStringLiteral("ID_ENTIDADE")),
                      .contato = lidoTexto(v, QStringLiteral("Contato")),
                      .telefone = lidoTexto(v, QStringLiteral("Telefone")),
                      .email = lidoTexto(v, QStringLiteral("Email")),
                      .idMoeda = lidaChave(v, QStringLiteral("ID_MOEDA")),
                      .dataCambio = lidaData(v, QStringLiteral("Data_Cambio")),
                      .valorCambial = lidoNumero(v, QStringLiteral("Valor_Cambial")),
                      .quantidade = lidoNumero(v, QStringLiteral("Quantidade")),
                      .valorOriginal = lidoNumero(v, QStringLiteral("Valor_Original")),
                      .desconto = lidoNumero(v, QStringLiteral("Valor_Desconto")),
                      .ipi = lidoNumero(v, QStringLiteral("IPI")),
                      .icms = lidoNumero(v, QStringLiteral("ICMS")),
                      .frete = lidoNumero(v, QStringLiteral("Valor_Frete")),
                      .prazoEntrega = lidaData(v, QStringLiteral("Prazo_Entrega")),
                      .idFormaPgto = lidaChave(v, QStringLiteral("ID_FORMA_PG0TO")),
                      .idCCusto = lidaChave(v, QStringLiteral("ID_CCusto")),
                      .idRastreio = lidaChave(v, QStringLiteral("ID_RASTREIO")),
                      .obs = lidoTexto(v, QStringLiteral("OBS")),
                      .gerarPedido = lidaChave(v, QStringLiteral("Gerar_Pedido")) != 0};
  return true;
}

qint64 Form_Cotacao::GanchosCotacoes::gravarLinha(ord::Banco& b, qint64 id, const ord::Carimbo& carimbo) {
  t.cotacaoQuadro_.idCotacao = id;
  return MDL_COMPRAS::SALVAR_COTACAO(b, t.cotacaoQuadro_, carimbo);
}

void Form_Cotacao::montarUltimasCompras() {
  using ord::Coluna;
  ultimas_ = new C(
      {
          .tabela = {.nome = QStringLiteral("COMPRAS_PEDIDO_ITENS"), .chave = QStringLiteral("ID_PEDIDO_COMPRA_ITEM")},
          .fonte = QStringLiteral("CON_PEDIDO_ITENS_COM_DATA_PEDIDO"),
          .ordem = QStringLiteral("Data_Pedido DESC, ID_PEDIDO_COMPRA_ITEM DESC"),
          .lista = ui->ListV_UltimasCompras,
          .colunas = {Coluna::inteiro(QStringLiteral("Ped. Compra"), QStringLiteral("ID_PEDIDO_COMPRA"), 1100,
                                      Qt::AlignLeft),
                      Coluna::inteiro(QStringLiteral("Cotação"), QStringLiteral("ID_COTACAO"), 900),
                      Coluna::data(QStringLiteral("Dt.Pedido"), QStringLiteral("Data_Pedido"), 1200),
                      Coluna::texto(QStringLiteral("Fornecedor"), QStringLiteral("RazaoSocial"), 4000),
                      Coluna::numero(QStringLiteral("Qtde"), QStringLiteral("Quantidade"), 1100, kMoeda),
                      Coluna::numero(QStringLiteral("Valor Unit."), QStringLiteral("Valor_Unitario"), 1400, kMoeda),
                      Coluna::numero(QStringLiteral("Valor Total"), QStringLiteral("SubTotal"), 1500, kMoeda),
                      Coluna::oculto(QStringLiteral("COD_INT_ITEM"))},
          .filtraEmpresa = true,
          .abreNoDuploClique = false,
          .tituloErro = kErro,
      },
      ganchosUltimas_,
      this);
}

void Form_Cotacao::GanchosUltimas::filtroLista(QString& condicoes, ord::Params& params) {
  condicoes += QStringLiteral(" AND ID_ITEM = ?");
  params << t.ID_ITEM_ATUAL;
}

std::optional<qint64> Form_Cotacao::GanchosUltimas::limiteLista() { return std::optional<qint64>(10); }

// ---------------------------------------------------------------- lists

void Form_Cotacao::CARREGA_LISTVIEW_COTACOES() { cotacoes_->definirPai(ID_REQUISICAO_ATUAL); }

void Form_Cotacao::CARREGA_LISTVIEW_PRODUTOS_COM_PEDIDOS_GERADOS() { ultimas_->carregarLista(); }

void Form_Cotacao::ListV_Cotando_Click() {
  ID_COTACAO_ATUAL = cotacoes_->idSelecionado();
  if (ID_COTACAO_ATUAL == 0) ord::aviso(compras::kNadaParaSelecionar, ord::Icone::Critico, QStringLiteral("Erro."));
}

void Form_Cotacao::ListV_Cotando_DblClick() {
  if (ID_COTACAO_ATUAL == 0 || cotacoes_->quadroAberto()) return;
  CARREGAR_COTACAO_EDITANDO();
}

void Form_Cotacao::lstv_Cotacao_DblClick() {
  if (!ui->lstv_Cotacao->isEnabled() || emCotacao_->idSelecionado() == 0 || ID_REQUISICAO_ATUAL == 0) return;
  cotacoes_->adicionarClick();
}

void Form_Cotacao::cmd_FecharAdicionaItens_Click() {
  // Only hidden: the boxes keep what they hold until the frame is opened again.
  ui->frame_AdicionarItens->hide();
  ui->lstv_Cotacao->setEnabled(true);
  ui->ListV_Cotando->setEnabled(cotacoes_->pai() != 0);
}

// ---------------------------------------------------------------- the frame's boxes

void Form_Cotacao::CALCULA_VALOR_SUBTOTAL() {
  const MDL_COMPRAS::ValorCotacao v = MDL_COMPRAS::CALCULA_VALOR_SUBTOTAL(
      ord::lerNumeroBr(ui->txt_Qtde->text()), ord::lerNumeroBr(ui->txt_vl_Unitario_Original->text()),
      ord::lerNumeroBr(ui->txt_PercentualDesconto->text()));
  ui->txt_valor_unitario->setText(ord::formatarNumero(v.unitario, kMoeda));
  ui->txt_vl_Unitario_Original->setText(ord::formatarNumero(v.original, kPreciso));
  ui->txt_subTotal->setText(ord::formatarNumero(v.subtotal, kMoeda));
}

bool Form_Cotacao::eventFilterQuadro(QObject* alvo, QEvent* ev) {
  if (ev->type() != QEvent::FocusOut) return false;
  // A message box or a popup taking the focus is not leaving the box.
  const Qt::FocusReason r = static_cast<QFocusEvent*>(ev)->reason();
  if (r == Qt::PopupFocusReason || r == Qt::ActiveWindowFocusReason) return false;
  if (alvo == ui->txt_valor_unitario) txt_valor_unitario_LostFocus();
  else if (alvo == ui->txt_Qtde) txt_Qtde_LostFocus();
  else if (alvo == ui->txt_vl_Unitario_Original) txt_vl_Unitario_Original_LostFocus();
  else if (alvo == ui->txt_PercentualDesconto) txt_PercentualDesconto_LostFocus();
  else if (alvo == ui->txt_Valor_Frete) txt_Valor_Frete_LostFocus();
  return false;
}

void Form_Cotacao::txt_valor_unitario_LostFocus() {
  if (ord::lerNumeroBr(ui->txt_valor_unitario->text())) CALCULA_VALOR_SUBTOTAL();
}

void Form_Cotacao::cbo_fornecedor_Change(const QString& texto) {
  if (texto.isEmpty()) idFornecedor_ = 0;
}

void Form_Cotacao::cbo_Moeda_Click(int indice) { moeda_.escolher(*ui->cbo_Moeda, indice); }
void Form_Cotacao::cbo_forma_pgto_Click(int indice) { formaPgto_.escolher(*ui->cbo_forma_pgto, indice); }
void Form_Cotacao::cbo_Centro_Custo_Click(int indice) { centroCusto_.escolher(*ui->cbo_Centro_Custo, indice); }
void Form_Cotacao::cbo_tracker_id_Click(int indice) { rastreio_.escolher(*ui->cbo_tracker_id, indice); }

void Form_Cotacao::cmd_Busca_entidade_Click() { ord::Pesquisa::abrirEntidade(QStringLiteral("Form_Cotacao")); }

void Form_Cotacao::RECEBE_ID_BUSCA(qint64 idEntidade) {
  ui->cbo_fornecedor->clear();
  idFornecedor_ = idEntidade;
  ui->cbo_fornecedor->setText(MDL_LOAD::RETORNA_NOME_ENTIDADE(idEntidade, 0));
}

// ---------------------------------------------------------------- approval and save

bool Form_Cotacao::podeAprovar(const std::function<std::optional<double>()>& valor) {
  try {
    if (!MDL_Login::VERIFICA_ACESSO(kDireito)) {
      ord::erro(kSemPermissao, kErro);
      return false;
    }
    const std::optional<double> v = valor();
    if (!v) return false;
    if (!MDL_COMPRAS::VERIFICA_ALCADA_APROVACAO(ord::CONEXAO_BANCO(), G::ID_USUARIO_LOGADO, *v)) {
      ord::erro(kExcede, kErro);
      return false;
    }
    return true;
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return false;
  }
}

void Form_Cotacao::cmd_SalvarItem_Click() {
  if (!cotacoes_->quadroAberto() || !ui->cmd_SalvarItem->isEnabled()) return;
  // The button takes no focus: the value is worked out here from the boxes,
  // and what is approved and stored is that value, not a typed-over subtotal.
  CALCULA_VALOR_SUBTOTAL();
  if (ui->chk_gerar_pedido->isChecked()) {
    const double subtotal = ord::lerNumeroBr(ui->txt_subTotal->text()).value_or(0);
    if (!podeAprovar([subtotal] { return std::optional<double>(subtotal); })) return;
  }
  if (idFornecedor_ == 0) {
    ord::erro(QStringLiteral("Adicione um Fornecedor válido."), kErro);
    ui->cbo_fornecedor->setFocus();
    return;
  }
  // The unit price is worked out from the gross one: none, or nothing above 0, is no price.
  if (ord::lerNumeroBr(ui->txt_valor_unitario->text()).value_or(0) <= 0) {
    ord::erro(QStringLiteral("Adicione um Valor Unitário válido."), kErro);
    ui->txt_valor_unitario->setFocus();
    return;
  }
  if (!ord::lerDataBr(ui->txt_Prazo_Entrega->text().trimmed()).isValid()) {
    ord::erro(QStringLiteral("Adicione uma data válida para o Prazo de Entrega."), kErro);
    ui->txt_Prazo_Entrega->setFocus();
    return;
  }
  SALVAR_COTACAO();
}

bool Form_Cotacao::SALVAR_COTACAO_PARA_COMPRAR() {
  MDL_COMPRAS::Aprovacao r = MDL_COMPRAS::Aprovacao::NaoEncontrada;
  try {
    r = MDL_COMPRAS::APROVAR_COTACAO(ord::CONEXAO_BANCO(), ID_COTACAO_ATUAL, G::ID_USUARIO_LOGADO, G::CARIMBO());
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return false;
  }
  // The subtotal changed at another workstation after the question: held against the limit again.
  if (r == MDL_COMPRAS::Aprovacao::ExcedeLimite) ord::erro(kExcede, kErro);
  return r == MDL_COMPRAS::Aprovacao::Aprovada;
}

void Form_Cotacao::cmd_comprar_Item_Click() {
  if (!ui->cmd_comprar_Item->isEnabled()) return;
  try {
    if (!MDL_Login::VERIFICA_ACESSO(kDireito)) {
      ord::erro(kSemPermissao, kErro);
      return;
    }
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return;
  }
  if (ID_COTACAO_ATUAL == 0) return;
  // The stored subtotal counts: what the open frame shows plays no part.
  if (!podeAprovar([this] { return MDL_COMPRAS::SUBTOTAL_COTACAO(ord::CONEXAO_BANCO(), ID_COTACAO_ATUAL); })) return;
  if (!ord::pergunta(QStringLiteral("Cotação nº: %1 - Deseja marcar essa cotação apta para comprar?").arg(ID_COTACAO_ATUAL),
                     QStringLiteral("APROVANDO"))) {
    return;
  }
  if (SALVAR_COTACAO_PARA_COMPRAR()) CARREGA_LISTVIEW_COTACOES();
}

bool Form_Cotacao::CHECAR_REQ_COM_COTACAO_APTA(qint64 idRequisicao) {
  return MDL_COMPRAS::CHECAR_REQ_COM_COTACAO_APTA(ord::CONEXAO_BANCO(), idRequisicao);
}
