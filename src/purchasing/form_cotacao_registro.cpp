/*
 * Keeps the supplier quotations of the current requisition: lists them, edits one in the frame
 * "Cotando" and shows the item's latest order lines beside it. One link, vinculo_, ties each box
 * to a field of the quotation, and the register cotacoes_ uses it to fill the frame and, through
 * ler and gravar, to store it. The value is worked out again from the boxes before a save is
 * judged. The current requisition, item and quotation live in quadro_, so they must be set there
 * before the frame is opened or an approval is asked.
 */
#include "purchasing/form_cotacao_registro.h"

#include "foundation/mdl_globais.h"
#include "foundation/mdl_login.h"
#include "lookups/mdl_load.h"
#include "lookups/pesquisa.h"
#include "platform/formato.h"
#include "platform/recusa.h"
#include "purchasing/comum_compras.h"

using C = ord::ControleCadastro;
namespace G = MDL_GLOBAIS;
using compras::kErro;
using compras::kFormatoPreciso;
using compras::kFormatoValor;
using ord::campoChave;
using ord::campoNumeroBr;

// The key under which this screen is known to the participant search. Registering, opening and
// removing must all use the same one, or the chosen supplier does not come back here.
const QString kChamador = QStringLiteral("Form_Cotacao");
const QString kDireito = QStringLiteral("Aprovar_Cotacao");
const QString kSemPermissao = QStringLiteral("Usuário sem permissão para Autorizar Cotação.");
const QString kExcede =
    QStringLiteral("Valor excede o máximo permitido para o Usuário.\nDefina o limite em Cadastro de Usuários.");

RegistroCotacao::RegistroCotacao(QuadroCotacao& quadro, Ui::Form_Cotacao* controles)
    : ParteDe(quadro), ui(ControlesRegistroCotacao::de(controles)) {
  using ord::Coluna;
  // The supplier is chosen through the participant search into a read-only box.
  const auto fornecedor = [this](const QString& coluna) {
    C::Campo f = C::campoTexto(ui.cbo_fornecedor, coluna);
    // The box holds only the supplier's name, so its text is ignored on saving and the id kept in
    // idFornecedor_ is stored instead.
    f.gravar = [this](const QString&) -> std::optional<QVariant> { return QVariant(idFornecedor_); };
    f.carregar = [this, coluna](const ord::Linha& l) {
      const qint64 id = l.inteiro(coluna);
      // A row without a supplier id does not overwrite the one held, so the name shown is then
      // that of the supplier already in idFornecedor_. aoLimpar is what sets it back to 0.
      if (id > 0) idFornecedor_ = id;
      return idFornecedor_ > 0 ? MDL_LOAD::RETORNA_NOME_ENTIDADE(idFornecedor_, 0) : QString();
    };
    return f;
  };
  const auto numero = [&](QLineEdit* caixa, const QString& rotulo, const QString& formato) {
    // Box, label and format are captured by copy: the label and format are often temporaries of
    // the call, and the returned function must not depend on them still existing.
    return [=](const QString& coluna) { return campoNumeroBr(caixa, coluna, rotulo, formato); };
  };
  const auto texto = [&](QWidget* caixa, int tamanho) {
    return [=](const QString& coluna) { return C::campoTexto(caixa, coluna, tamanho); };
  };

  using Cot = MDL_COMPRAS::Cotacao;
  // Built before the register below, which takes its fields from vinculo_->campos(). A box added
  // here is both loaded and read by the same rule, so the two directions cannot drift apart.
  vinculo_.emplace(ord::VinculoLinha<Cot>(
      MDL_COMPRAS::COLUNAS_COTACAO(),
      {
          {&Cot::idFornecedor, fornecedor},
          {&Cot::contato, texto(ui.txt_Contato, 100)},
          {&Cot::telefone, texto(ui.txt_telefone, 100)},
          {&Cot::email, texto(ui.txt_email, 150)},
          {&Cot::idMoeda,
           [&](const QString& coluna) {
             // The combo shows a name while moeda_ holds the key; the lookup gives the name for a
             // stored id. The payment terms, cost centre and tracker combos follow the same
             // pattern with their own holders.
             return campoChave(ui.cbo_Moeda, coluna, moeda_, [](qint64 id) { return MDL_LOAD::RETORNA_MOEDA(id); });
           }},
          {&Cot::dataCambio,
           [&](const QString& coluna) {
             return ord::campoDataBr(ui.txt_dt_cambio, coluna, QStringLiteral("Dt.Cambio"));
           }},
          {&Cot::valorCambial, numero(ui.txt_valor_Cambio, QStringLiteral("Valor Cambial"), kFormatoPreciso)},
          {&Cot::quantidade, numero(ui.txt_Qtde, QStringLiteral("Qtde"), QString())},
          {&Cot::valorOriginal,
           numero(ui.txt_vl_Unitario_Original, QStringLiteral("Valor Unit.Orig."), kFormatoPreciso)},
          {&Cot::desconto, numero(ui.txt_PercentualDesconto, QStringLiteral("% Desconto"), kFormatoPreciso)},
          // Worked out by the module from quantity, gross price and discount: shown, never read.
          {compras::campoCalculado(ui.txt_valor_unitario, QStringLiteral("Valor_Unitario"))},
          {&Cot::ipi, numero(ui.txt_IPI, QStringLiteral("% IPI"), QString())},
          {&Cot::icms, numero(ui.txt_ICMS, QStringLiteral("% ICMS"), QString())},
          {&Cot::frete, numero(ui.txt_Valor_Frete, QStringLiteral("Valor Frete"), kFormatoValor)},
          {compras::campoCalculado(ui.txt_subTotal, QStringLiteral("SubTotal"))},
          {&Cot::prazoEntrega,
           [&](const QString& coluna) {
             return ord::campoDataBr(ui.txt_Prazo_Entrega, coluna, QStringLiteral("Prazo  Entrega"));
           }},
          {&Cot::idFormaPgto,
           [&](const QString& coluna) {
             return campoChave(ui.cbo_forma_pgto, coluna, formaPgto_,
                               [](qint64 id) { return MDL_LOAD::RETORNA_FORMA_PGTO(id); });
           }},
          {&Cot::idCCusto,
           [&](const QString& coluna) {
             return campoChave(ui.cbo_Centro_Custo, coluna, centroCusto_,
                               [](qint64 id) { return MDL_LOAD::RETORNA_CCUSTO(id); });
           }},
          {&Cot::idRastreio,
           [&](const QString& coluna) {
             return campoChave(ui.cbo_tracker_id, coluna, rastreio_,
                               [](qint64 id) { return MDL_LOAD::RETORNA_RASTREIO(id); });
           }},
          {&Cot::obs, [&](const QString& coluna) { return C::campoTexto(ui.txt_Obs, coluna); }},
          {&Cot::gerarPedido, [&](const QString& coluna) { return C::campoMarca(ui.chk_gerar_pedido, coluna); }},
          // The requisition's need date, shown.
          {C::campoTexto(ui.txt_Dt_Necessidade, QString())},
      }));
  // Rows are read from the joined source, so the supplier's RazaoSocial can be a column, while the
  // table itself is named separately in .tabela. The LEFT JOIN keeps a quotation in the list even
  // when its supplier has no row in ENTIDADE. The requisition list is locked while the frame is
  // open, so the current requisition cannot be changed there under an unfinished quotation.
  cotacoes_ = new C(
      {
          .tabela = MDL_COMPRAS::TABELA_COTACAO(),
          .fonte = QStringLiteral("(SELECT C.*, E.RazaoSocial FROM COMPRAS_COTACAO C "
                                  "LEFT JOIN ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE) X"),
          .ordem = QStringLiteral("ID_COTACAO DESC"),
          .lista = ui.ListV_Cotando,
          .quadro = ui.frame_AdicionarItens,
          .colunas = {Coluna::inteiro(QStringLiteral("Cotação"), QStringLiteral("ID_COTACAO"), 900, Qt::AlignLeft),
                      Coluna::inteiro(QStringLiteral("N° Req."), QStringLiteral("ID_REQUISICAO"), 800),
                      Coluna::texto(QStringLiteral("Fornecedor "), QStringLiteral("RazaoSocial"), 3600),
                      Coluna::numero(QStringLiteral("Qtde"), QStringLiteral("Quantidade"), 1000, kFormatoValor),
                      Coluna::numero(QStringLiteral("Vl. Unitário "), QStringLiteral("Valor_Unitario"), 1200,
                                     QString()),
                      Coluna::numero(QStringLiteral("Vl. Subtotal Item"), QStringLiteral("SubTotal"), 1500,
                                     kFormatoValor),
                      Coluna::numero(QStringLiteral("Vl. Frete"), QStringLiteral("Valor_Frete"), 1000, kFormatoValor),
                      Coluna::data(QStringLiteral("Prazo Entrega"), QStringLiteral("Prazo_Entrega"), 1200),
                      Coluna::marca(QStringLiteral("Gerar Ped"), QStringLiteral("Gerar_Pedido"), 900,
                                    QStringLiteral("SIM"), QStringLiteral("NÃO")),
                      Coluna::marca(QStringLiteral("Ped. Gerado"), QStringLiteral("Pedido_Gerado"), 1000,
                                    QStringLiteral("SIM"), QStringLiteral("NÃO")),
                      Coluna::inteiro(QStringLiteral("Nº Pedido"), QStringLiteral("ID_PEDIDO_COMPRA"), 900),
                      Coluna::oculto(QStringLiteral("ID_ITEM"), ord::TipoColuna::Inteiro),
                      Coluna{.titulo = QStringLiteral("Vl. Item + Frete"),
                             .alinhamento = Qt::AlignRight,
                             .oculta = true,
                             .calculada = [](const ord::LinhaLista& l) {
                               // Worked out for each row and not stored: a subtotal of 100 with a
                               // freight of 15 gives 115. The freight is a separate amount, not
                               // part of SubTotal.
                               return ord::formatarNumero(
                                   l.numero(QStringLiteral("SubTotal")) + l.numero(QStringLiteral("Valor_Frete")),
                                   kFormatoValor);
                             }}},
          .campos = vinculo_->campos(),
          .gravaEmpresa = true,
          .trava = ord::TravaLista::QuadroAberto,
          .travadosNoQuadro = {ui.lstv_Cotacao},
          .abreNoDuploClique = false,
          .tituloErro = kErro,
      },
      *this,
      this);
  quadro_.registrarLinha(*cotacoes_, ord::QuadroDocumento::Aberto::comLinhaGravada);
  // The quotation and requisition numbers (columns 0 and 1) keep the default colour. From the
  // supplier on, the text is green when Gerar_Pedido is set and teal otherwise.
  cotacoes_->modelo()->corDoTexto = [](const ord::LinhaLista& l, int coluna) -> QColor {
    if (coluna <= 1) return {};
    return l.logico(QStringLiteral("Gerar_Pedido")) ? compras::kVerde : compras::kTeal;
  };
  // A list only: it has no frame and no fields, so nothing is edited through it. Its hooks are
  // ganchosUltimas_, which narrow it to the current item. The second sort key puts the higher line
  // id first among orders of the same date.
  ultimas_ = new C(
      {
          .tabela = {.nome = QStringLiteral("COMPRAS_PEDIDO_ITENS"), .chave = QStringLiteral("ID_PEDIDO_COMPRA_ITEM")},
          .fonte = QStringLiteral("CON_PEDIDO_ITENS_COM_DATA_PEDIDO"),
          .ordem = QStringLiteral("Data_Pedido DESC, ID_PEDIDO_COMPRA_ITEM DESC"),
          .lista = ui.ListV_UltimasCompras,
          .colunas = {Coluna::inteiro(QStringLiteral("Ped. Compra"), QStringLiteral("ID_PEDIDO_COMPRA"), 1100,
                                      Qt::AlignLeft),
                      Coluna::inteiro(QStringLiteral("Cotação"), QStringLiteral("ID_COTACAO"), 900),
                      Coluna::data(QStringLiteral("Dt.Pedido"), QStringLiteral("Data_Pedido"), 1200),
                      Coluna::texto(QStringLiteral("Fornecedor"), QStringLiteral("RazaoSocial"), 4000),
                      Coluna::numero(QStringLiteral("Qtde"), QStringLiteral("Quantidade"), 1100, kFormatoValor),
                      Coluna::numero(QStringLiteral("Valor Unit."), QStringLiteral("Valor_Unitario"), 1400,
                                     kFormatoValor),
                      Coluna::numero(QStringLiteral("Valor Total"), QStringLiteral("SubTotal"), 1500, kFormatoValor),
                      Coluna::oculto(QStringLiteral("COD_INT_ITEM"))},
          .filtraEmpresa = true,
          .abreNoDuploClique = false,
          .tituloErro = kErro,
      },
      ganchosUltimas_,
      this);
  // The other parts ask for a refresh through these two signals and need not know this class: an
  // approval has the list read again, a generation of orders has it emptied.
  connect(&quadro_, &QuadroCotacao::cotacoesPedidas, this, &RegistroCotacao::CARREGA_LISTVIEW_COTACOES);
  connect(&quadro_, &QuadroCotacao::cotacoesEsvaziadas, this, [this] {
    // The current quotation is dropped with the list; otherwise the approval would still act on a
    // quotation no longer shown.
    quadro_.ID_COTACAO_ATUAL = 0;
    cotacoes_->definirPai(0);
  });
  connect(ui.cmd_SalvarItem, &QToolButton::clicked, this, &RegistroCotacao::cmd_SalvarItem_Click);
  connect(ui.cmd_comprar_Item, &QToolButton::clicked, this, &RegistroCotacao::cmd_comprar_Item_Click);
  connect(ui.cmd_FecharAdicionaItens, &QToolButton::clicked, this, &RegistroCotacao::cmd_FecharAdicionaItens_Click);
  connect(ui.cmd_Busca_entidade, &QToolButton::clicked, this, &RegistroCotacao::cmd_Busca_entidade_Click);
  connect(ui.lstv_Cotacao, &QTreeView::doubleClicked, this, &RegistroCotacao::lstv_Cotacao_DblClick);
  connect(ui.ListV_Cotando, &QTreeView::doubleClicked, this, &RegistroCotacao::ListV_Cotando_DblClick);
  // The boxes whose exit is handled in eventFilter. CALCULA_VALOR_SUBTOTAL reads only quantity,
  // original price and discount; the unit price is its result.
  for (QLineEdit* c : {ui.txt_Qtde, ui.txt_vl_Unitario_Original, ui.txt_PercentualDesconto, ui.txt_Valor_Frete,
                       ui.txt_valor_unitario}) {
    c->installEventFilter(this);
  }
  connect(ui.cbo_fornecedor, &QLineEdit::textChanged, this, &RegistroCotacao::cbo_fornecedor_Change);
  // activated is emitted only when the user picks an entry, not when code changes the combo, so
  // filling the frame from a row does not run these handlers.
  connect(ui.cbo_Moeda, &QComboBox::activated, this, &RegistroCotacao::cbo_Moeda_Click);
  connect(ui.cbo_forma_pgto, &QComboBox::activated, this, &RegistroCotacao::cbo_forma_pgto_Click);
  connect(ui.cbo_Centro_Custo, &QComboBox::activated, this, &RegistroCotacao::cbo_Centro_Custo_Click);
  connect(ui.cbo_tracker_id, &QComboBox::activated, this, &RegistroCotacao::cbo_tracker_id_Click);
  ord::soltarAoEsvaziar(ui.cbo_Moeda, moeda_, this);
  ord::soltarAoEsvaziar(ui.cbo_forma_pgto, formaPgto_, this);
  ord::soltarAoEsvaziar(ui.cbo_Centro_Custo, centroCusto_, this);
  ord::soltarAoEsvaziar(ui.cbo_tracker_id, rastreio_, this);
  // The callback captures this, so it must not outlive the object; the destructor removes it under
  // the same dialog and key.
  ord::Pesquisa::registrarRecebedor(ord::Pesquisa::Dialogo::Entidade, kChamador,
                                    [this](qint64 id) { RECEBE_ID_BUSCA(id); });
}

RegistroCotacao::~RegistroCotacao() {
  ord::Pesquisa::removerRecebedor(ord::Pesquisa::Dialogo::Entidade, kChamador);
}

// Result of the combo load is not tested: after a failed read the two registers are started all
// the same.
void RegistroCotacao::iniciar() {
  ord::semFalha([&] {
    compras::carregarCombosDaLinha(*ui.cbo_Moeda, *ui.cbo_forma_pgto, *ui.cbo_Centro_Custo, *ui.cbo_tracker_id);
  });
  cotacoes_->iniciar();
  ultimas_->iniciar();
}

void RegistroCotacao::aoLimpar() {
  ui.lbl_nome_Produto->clear();
  // What is saved is this id and not the text of the box, so clearing the box alone would carry
  // the previous supplier into the next quotation.
  idFornecedor_ = 0;
  formaPgto_.limpar();
  centroCusto_.limpar();
  rastreio_.limpar();
  // A new quotation is in currency 1 until another is picked.
  compras::moedaUm(ui.cbo_Moeda, moeda_);
}

// Prepares a new quotation from the requisition: its quantity is proposed, and the item, note,
// reference and need date are shown. The current quotation goes to 0 first, because the new one
// has no id yet and the approval must not act on the one clicked before.
void RegistroCotacao::aoAdicionar() {
  quadro_.ID_COTACAO_ATUAL = 0;
  ui.txt_Qtde->setText(ord::formatarNumero(BUSCAR_QTDE_REQUISICAO(quadro_.documento()), kFormatoValor));
  // Three lines in one label: the item's text, then the requisition's note trimmed, then the
  // customer reference. Both come from the row selected in lstv_Cotacao, so that selection must be
  // the current requisition.
  ui.lbl_nome_Produto->setText(MDL_LOAD::RETORNA_CAMPO_ITEM(quadro_.ID_ITEM_ATUAL, 3) + QStringLiteral("\r\nOBS: ") +
                                 quadro_.requisicaoSelecionada(QStringLiteral("OBS")).toString().trimmed() +
                                 QStringLiteral("\r\nReferencia: ") +
                                 quadro_.requisicaoSelecionada(QStringLiteral("Referencia_Cliente")).toString());
  mostrarNecessidade();
  CARREGA_LISTVIEW_PRODUTOS_COM_PEDIDOS_GERADOS();
}

// The register fills the boxes from the quotation's row. The item's text and the need date are
// added afterwards, since they come from the current requisition and not from that row.
void RegistroCotacao::carregarQuadro(const ord::Linha& l) {
  cotacoes_->carregarPadrao(l);
  ui.lbl_nome_Produto->setText(MDL_LOAD::RETORNA_CAMPO_ITEM(quadro_.ID_ITEM_ATUAL, 3));
  mostrarNecessidade();
}

void RegistroCotacao::mostrarNecessidade() {
  ui.txt_Dt_Necessidade->setText(
      ord::dataBr(quadro_.requisicaoSelecionada(QStringLiteral("PRAZO_REQUISICAO")).toDate()));
}

// The three named values are the ones no box holds: requisition, company and item. Everything else
// comes from the boxes through the link.
std::optional<MDL_COMPRAS::Cotacao> RegistroCotacao::ler() {
  // The quotation as its boxes hold it, each read by its box's rule above;
  // the module works its value out from quantity, gross price and discount.
  return vinculo_->ler(*cotacoes_, {.idRequisicao = cotacoes_->paiDoQuadro(),
                                    .idEmpresa = G::ID_EMPRESA_LOGADA,
                                    // The requisition's item, on a new quotation only: an edit keeps the one it was made for.
                                    .idItem = quadro_.ID_ITEM_ATUAL});
}

// The id is set here because ler leaves it out. The write uses the connection handed in, not
// CONEXAO_BANCO(), so it stays with whatever the caller is doing on that connection.
qint64 RegistroCotacao::gravar(ord::Banco& b, MDL_COMPRAS::Cotacao& cotacao, qint64 id, const ord::Carimbo& carimbo) {
  cotacao.idCotacao = id;
  return MDL_COMPRAS::SALVAR_COTACAO(b, cotacao, carimbo);
}

// The text is appended to conditions already there, hence the leading AND. Marker and parameter
// must be added together, because the parameters are matched to the ? marks by position.
void RegistroCotacao::GanchosUltimas::filtroLista(QString& condicoes, ord::Params& params) {
  condicoes += QStringLiteral(" AND ID_ITEM = ?");
  params << t.quadro_.ID_ITEM_ATUAL;
}

// Sets the quotation that the double click and the approval act on. With no row selected it
// becomes 0, which both take as none.
void RegistroCotacao::ListV_Cotando_Click() {
  quadro_.ID_COTACAO_ATUAL = cotacoes_->idSelecionado();
  if (quadro_.ID_COTACAO_ATUAL == 0) {
    ord::aviso(compras::kNadaParaSelecionar, ord::Icone::Critico, QStringLiteral("Erro."));
  }
}

void RegistroCotacao::ListV_Cotando_DblClick() {
  // An open frame is left alone, so a second double click does not load another quotation over
  // what is being typed.
  if (quadro_.ID_COTACAO_ATUAL == 0 || cotacoes_->quadroAberto()) return;
  CARREGAR_COTACAO_EDITANDO();
}

void RegistroCotacao::lstv_Cotacao_DblClick() {
  const qint64 selecionada = quadro_.requisicaoSelecionada(QStringLiteral("ID_REQUISICAO")).toLongLong();
  // Starts a new quotation only with a row selected and a current requisition, since the frame
  // takes its quantity, item and need date from them. The list is disabled while the frame is
  // open, which also stops a second start.
  if (!ui.lstv_Cotacao->isEnabled() || selecionada == 0 || quadro_.documento() == 0) return;
  cotacoes_->adicionarClick();
}

void RegistroCotacao::cmd_FecharAdicionaItens_Click() {
  // Only hidden: the boxes keep what they hold until the frame is opened again.
  ui.frame_AdicionarItens->hide();
  // Hiding the frame by hand means undoing its locks by hand too. The quotation list comes back
  // only if it has a parent requisition; without one there is nothing to pick in it.
  ui.lstv_Cotacao->setEnabled(true);
  ui.ListV_Cotando->setEnabled(cotacoes_->pai() != 0);
}

// Works the value out from quantity, original price and discount, and writes it back to the boxes.
// The original price is rewritten as well, as the module returns it. The save reads unit price and
// subtotal from these boxes, so it must call this first.
void RegistroCotacao::CALCULA_VALOR_SUBTOTAL() {
  const MDL_COMPRAS::ValorCotacao v = MDL_COMPRAS::CALCULA_VALOR_SUBTOTAL(
      ord::lerNumeroBr(ui.txt_Qtde->text()), ord::lerNumeroBr(ui.txt_vl_Unitario_Original->text()),
      ord::lerNumeroBr(ui.txt_PercentualDesconto->text()));
  ui.txt_valor_unitario->setText(ord::formatarNumero(v.unitario, kFormatoValor));
  ui.txt_vl_Unitario_Original->setText(ord::formatarNumero(v.original, kFormatoPreciso));
  ui.txt_subTotal->setText(ord::formatarNumero(v.subtotal, kFormatoValor));
}

// Runs a box's own handler when it is left; other events go to the base class.
bool RegistroCotacao::eventFilter(QObject* alvo, QEvent* ev) {
  if (!compras::saiuDaCaixa(ev)) return ParteDe::eventFilter(alvo, ev);
  if (alvo == ui.txt_valor_unitario) txt_valor_unitario_LostFocus();
  else if (alvo == ui.txt_Qtde) txt_Qtde_LostFocus();
  else if (alvo == ui.txt_vl_Unitario_Original) txt_vl_Unitario_Original_LostFocus();
  else if (alvo == ui.txt_PercentualDesconto) txt_PercentualDesconto_LostFocus();
  else if (alvo == ui.txt_Valor_Frete) txt_Valor_Frete_LostFocus();
  // False lets the event go on to the box, which still needs it for its own handling of the lost
  // focus.
  return false;
}

void RegistroCotacao::txt_valor_unitario_LostFocus() {
  // The test is whether a number could be read, not whether it differs from 0: a typed 0 also
  // triggers the calculation. A typed unit price is then replaced by the one worked out, so it
  // does not last.
  if (ord::lerNumeroBr(ui.txt_valor_unitario->text())) CALCULA_VALOR_SUBTOTAL();
}

void RegistroCotacao::cmd_Busca_entidade_Click() { ord::Pesquisa::abrirEntidade(kChamador); }

void RegistroCotacao::RECEBE_ID_BUSCA(qint64 idEntidade) {
  // The order matters, because clearing and setting the text each emit textChanged when the text
  // changes: the old name goes before the new id is stored, and the new name is written after it.
  ui.cbo_fornecedor->clear();
  idFornecedor_ = idEntidade;
  ui.cbo_fornecedor->setText(MDL_LOAD::RETORNA_NOME_ENTIDADE(idEntidade, 0));
}

// The checks run from the single boxes to the whole and stop at the first refusal: numbers,
// approval limit, supplier, unit price, delivery date. Nothing is stored until all have passed.
void RegistroCotacao::cmd_SalvarItem_Click() {
  if (!cotacoes_->quadroAberto() || !ui.cmd_SalvarItem->isEnabled()) return;
  // Each number read by its box's rule first: a quantity, price, discount,
  // rate or freight no quotation holds is refused naming its own box, before
  // the value worked out from them is judged.
  for (const QLineEdit* caixa : {ui.txt_valor_Cambio, ui.txt_Qtde, ui.txt_vl_Unitario_Original,
                                 ui.txt_PercentualDesconto, ui.txt_IPI, ui.txt_ICMS, ui.txt_Valor_Frete}) {
    if (!cotacoes_->valorDaCaixa(caixa)) return;
  }
  // The button takes no focus: the value is worked out here from the boxes,
  // and what is approved and stored is that value, not a typed-over subtotal.
  CALCULA_VALOR_SUBTOTAL();
  // The right and limit are asked only when the quotation is to generate an order; an unticked one
  // can be saved by a user without the right. A subtotal that cannot be read counts as 0 here.
  if (ui.chk_gerar_pedido->isChecked() &&
      !dentroDaAlcada([this] { return ord::lerNumeroBr(ui.txt_subTotal->text()).value_or(0); })) {
    return;
  }
  // The id decides, not the text in the box: a name shown without an id behind it is refused.
  if (idFornecedor_ == 0) {
    ord::erro(QStringLiteral("Adicione um Fornecedor válido."), kErro);
    ui.cbo_fornecedor->setFocus();
    return;
  }
  // The unit price is worked out from the gross one: none, or nothing above 0, is no price.
  if (ord::lerNumeroBr(ui.txt_valor_unitario->text()).value_or(0) <= 0) {
    ord::erro(QStringLiteral("Adicione um Valor Unitário válido."), kErro);
    ui.txt_valor_unitario->setFocus();
    return;
  }
  // The delivery date is mandatory, and text that does not form a valid date is refused like an
  // empty box.
  if (!ord::lerDataBr(ui.txt_Prazo_Entrega->text().trimmed()).isValid()) {
    ord::erro(QStringLiteral("Adicione uma data válida para o Prazo de Entrega."), kErro);
    ui.txt_Prazo_Entrega->setFocus();
    return;
  }
  SALVAR_COTACAO();
}

double RegistroCotacao::BUSCAR_QTDE_REQUISICAO(qint64 idRequisicao) {
  return ord::lidoOuVazio([&] { return MDL_COMPRAS::BUSCAR_QTDE_REQUISICAO(ord::CONEXAO_BANCO(), idRequisicao); });
}

// Answers true only when the right is held, an amount exists and the limit covers it. dentro
// starts false, so a failure inside semFalha also refuses. A missing amount refuses without a
// message, while the other two refusals tell why.
bool RegistroCotacao::dentroDaAlcada(const std::function<std::optional<double>()>& valor) {
  bool dentro = false;
  ord::semFalha([&] {
    if (!MDL_Login::VERIFICA_ACESSO(kDireito)) {
      ord::erro(kSemPermissao, kErro);
      return;
    }
    const std::optional<double> v = valor();
    if (!v) return;
    dentro = MDL_COMPRAS::VERIFICA_ALCADA_APROVACAO(ord::CONEXAO_BANCO(), G::ID_USUARIO_LOGADO, *v);
    if (!dentro) ord::erro(kExcede, kErro);
  });
  return dentro;
}

bool RegistroCotacao::SALVAR_COTACAO_PARA_COMPRAR() {
  // Starts as not found, so only an explicit Aprovada from the module makes the method answer
  // true.
  MDL_COMPRAS::Aprovacao r = MDL_COMPRAS::Aprovacao::NaoEncontrada;
  // A refusal (the quotation or its requisition deleted or ordered at another
  // workstation) is shown as a database failure is, under the screen's title.
  if (!ord::semFalha(
          [&] {
            r = MDL_COMPRAS::APROVAR_COTACAO(ord::CONEXAO_BANCO(), quadro_.ID_COTACAO_ATUAL, G::ID_USUARIO_LOGADO,
                                             G::CARIMBO());
          },
          kErro)) {
    return false;
  }
  // The subtotal changed at another workstation after the question: held against the limit again.
  if (r == MDL_COMPRAS::Aprovacao::ExcedeLimite) ord::erro(kExcede, kErro);
  return r == MDL_COMPRAS::Aprovacao::Aprovada;
}

// Order of the steps: right, stored subtotal against the limit, question, approval. With no
// quotation clicked the amount is empty, so the click ends quietly once the right has been
// confirmed.
void RegistroCotacao::cmd_comprar_Item_Click() {
  const qint64 id = quadro_.ID_COTACAO_ATUAL;
  // The right is told first, a quotation clicked or not; then the stored
  // subtotal counts: what the open frame shows plays no part.
  if (!ui.cmd_comprar_Item->isEnabled() || !dentroDaAlcada([id]() -> std::optional<double> {
        return id == 0 ? std::nullopt : MDL_COMPRAS::SUBTOTAL_COTACAO(ord::CONEXAO_BANCO(), id);
      })) {
    return;
  }
  if (!ord::pergunta(QStringLiteral("Cotação nº: %1 - Deseja marcar essa cotação apta para comprar?").arg(id),
                     QStringLiteral("APROVANDO"))) {
    return;
  }
  // The list is read again only after a successful approval, so that the row shows its new mark; a
  // refusal leaves it as it was.
  if (SALVAR_COTACAO_PARA_COMPRAR()) CARREGA_LISTVIEW_COTACOES();
}
