#include "items/form_item.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>

#include "foundation/mdl_funcoes_tela.h"
#include "foundation/mdl_globais.h"
#include "foundation/mdl_login.h"
#include "items/mdl_item.h"
#include "lookups/dialogo_pesquisa.h"
#include "lookups/mdl_load.h"
#include "platform/formato.h"
#include "platform/nao_encontrado.h"
#include "platform/prompt.h"
#include "platform/tela.h"
#include "platform/telas.h"
#include "screen_kit/apoio_telas.h"
#include "ui_form_item.h"

namespace {

using C = ord::ControleCadastro;

const QString kErro = QStringLiteral("ERRO");
const QString kSemUnidade = QStringLiteral(
    "O item foi salvo sem unidade de medida (Un.Medida). Sem ela, a NF-e e o EFD com este item não são gerados: "
    "escolha a unidade na lista (as unidades são cadastradas em Gestão de Cadastros > Unidade de Medida).");
constexpr int kAbaComercial = 6;

// A focus change the user made (Tab, Enter, a click), not one caused by a
// window, a popup or a frame being hidden.
bool saidaDoUsuario(const QEvent* ev) {
  if (ev->type() != QEvent::FocusOut) return false;
  const Qt::FocusReason r = static_cast<const QFocusEvent*>(ev)->reason();
  return r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason ||
         r == Qt::ShortcutFocusReason;
}

// The display text of a key through its loader; empty for 0 and for a key
// whose row cannot be read (the box then shows nothing, as for no choice).
QString textoDaChave(qint64 id, QString (*texto)(qint64)) {
  if (id <= 0) return {};
  try {
    return texto(id);
  } catch (const ord::NaoEncontrado&) {
    return {};
  } catch (const ord::ErroBanco& e) {
    // Shown; the box then shows nothing, as for no choice.
    ord::erro(e.texto(), kErro);
    return {};
  }
}

// A text set from code, as if typed: an entry of the list is selected, any
// other text written over the box, with no empty text in between (an emptied
// lookup box clears its key and its partner).
void mostrar(QComboBox* cbo, const QString& texto) {
  const int i = cbo->findText(texto);
  if (i >= 0) cbo->setCurrentIndex(i);
  else cbo->setEditText(texto);
}

// The list reads only what it shows.
const QString kFonteLista = QStringLiteral(
    "(SELECT ID_ITEM, DESCRI_INT_ITEM, DESCRI_EXT_ITEM, COD_INT_ITEM, Inativo, EXCLUIDO FROM ITEM) X");

}  // namespace

form_ITEM::form_ITEM(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::form_ITEM>()) {
  ui->setupUi(this);
  // Picture buttons: their words are tooltips.
  const std::pair<const char*, QStyle::StandardPixmap> figuras[] = {
      {"SALVAR", QStyle::SP_DialogSaveButton}, {"VOLTAR", QStyle::SP_ArrowBack},
      {"ADICIONAR", QStyle::SP_FileIcon},      {"EXCLUIR", QStyle::SP_TrashIcon},
      {"ATUALIZAR", QStyle::SP_BrowserReload}, {"CONFIRMAR", QStyle::SP_DialogApplyButton},
      {"IMPRIMIR", QStyle::SP_FileDialogDetailedView}};
  for (QToolButton* b : findChildren<QToolButton*>()) {
    if (b->objectName().isEmpty()) continue;  // the tab strip's own arrows
    QStyle::StandardPixmap figura = QStyle::SP_FileDialogListView;
    for (const auto& [palavra, f] : figuras) {
      if (b->toolTip().startsWith(QLatin1String(palavra))) {
        figura = f;
        break;
      }
    }
    ord::CaixaPesquisa::icone(b, figura);
  }
  // A typed currency takes no more than its column holds.
  ui->cbo_Moeda_Preco_Estrutura->lineEdit()->setMaxLength(30);
  montarCadastro();
  montarFicha();

  // The frames of the tabs open only when asked.
  for (QWidget* w : {static_cast<QWidget*>(ui->frame_RoteiroProducao), static_cast<QWidget*>(ui->Frame_Operacoes),
                     static_cast<QWidget*>(ui->frame_Estrutura), static_cast<QWidget*>(ui->frame_PadroesVisuais),
                     static_cast<QWidget*>(ui->frm_carac_opt), static_cast<QWidget*>(ui->frame_PlanoInspecao),
                     static_cast<QWidget*>(ui->Frame_AdicionarSimilar), static_cast<QWidget*>(ui->Frame_OptPrint)}) {
    w->setAutoFillBackground(true);
    w->hide();
  }

  connect(ui->txt_PesquisaItem, &QLineEdit::textChanged, this, &form_ITEM::txt_PesquisaItem_Change);
  connect(ui->opt_DescricaoInterna, &QRadioButton::clicked, this, &form_ITEM::opt_DescricaoInterna_Click);
  connect(ui->opt_DescricaoComercial, &QRadioButton::clicked, this, &form_ITEM::opt_DescricaoComercial_Click);
  connect(ui->Opt_Codigo, &QRadioButton::clicked, this, &form_ITEM::Opt_Codigo_Click);
  connect(ui->cmd_atualizar, &QToolButton::clicked, this, &form_ITEM::cmd_atualizar_Click);
  connect(ui->cmd_NovoRegistro, &QToolButton::clicked, this, &form_ITEM::cmd_NovoRegistro_Click);
  connect(ui->cmd_SalvarProduto, &QToolButton::clicked, this, &form_ITEM::cmd_SalvarProduto_Click);
  connect(ui->cmd_fechar_registro, &QToolButton::clicked, this, &form_ITEM::cmd_fechar_registro_Click);
  connect(ui->cmd_AdicionarPlanoReacao, &QToolButton::clicked, this, &form_ITEM::cmd_AdicionarPlanoReacao_Click);
  connect(ui->cmd_SalvarPlanoInspecao, &QToolButton::clicked, this, &form_ITEM::cmd_SalvarPlanoInspecao_Click);
  connect(ui->lstv_Item, &QTreeView::doubleClicked, this, &form_ITEM::lstv_Item_DblClick);
  connect(ui->txt_DescricaoComercial, &QLineEdit::textChanged, this, &form_ITEM::txt_DescricaoComercial_Change);
  connect(ui->txt_DesenhoComercial, &QLineEdit::textChanged, this, &form_ITEM::txt_DesenhoComercial_Change);

  // The lookup boxes: the user's pick ("Click") and any change of the text ("Change").
  using Click = void (form_ITEM::*)(int);
  using Change = void (form_ITEM::*)(const QString&);
  const std::tuple<QComboBox*, Click, Change> consultas[] = {
      {ui->cbo_UnMedida, &form_ITEM::cbo_UnMedida_Click, &form_ITEM::cbo_UnMedida_Change},
      {ui->cbo_Aplicacao, &form_ITEM::cbo_Aplicacao_Click, &form_ITEM::cbo_Aplicacao_Change},
      {ui->cbo_FinalidadeProduto, &form_ITEM::cbo_FinalidadeProduto_Click, &form_ITEM::cbo_FinalidadeProduto_Change},
      {ui->cbo_ClasseProduto, &form_ITEM::cbo_ClasseProduto_Click, &form_ITEM::cbo_ClasseProduto_Change},
      {ui->cbo_OrigemMaterial, &form_ITEM::cbo_OrigemMaterial_Click, &form_ITEM::cbo_OrigemMaterial_Change},
      {ui->cbo_ncm_alias, &form_ITEM::cbo_ncm_alias_Click, &form_ITEM::cbo_ncm_alias_Change}};
  for (const auto& [cbo, click, change] : consultas) {
    connect(cbo, &QComboBox::activated, this, click);
    connect(cbo, &QComboBox::editTextChanged, this, change);
  }
  connect(ui->cbo_NCM, &QComboBox::editTextChanged, this, &form_ITEM::cbo_NCM_Change);
  ui->cbo_NCM->installEventFilter(this);

  connect(ui->txt_Preco_Estrutura, &QLineEdit::textChanged, this, &form_ITEM::txt_Preco_Estrutura_Change);
  ui->txt_MarkUp->installEventFilter(this);

  connect(ui->cmd_EDITAR_Carac, &QPushButton::clicked, this, &form_ITEM::cmd_EDITAR_Carac_Click);
  connect(ui->cmd_CONFIRMAR_carac, &QToolButton::clicked, this, &form_ITEM::cmd_CONFIRMAR_carac_Click);
  connect(ui->cmd_FECHAR_carac, &QToolButton::clicked, this, &form_ITEM::cmd_FECHAR_carac_Click);

  // Keys: Enter moves on, the apostrophe is dropped, Esc closes the screen,
  // F2 starts a new item in either view.
  ord::FiltroTeclado::instalar(this);
  auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
  f2->setContext(Qt::WidgetWithChildrenShortcut);
  connect(f2, &QShortcut::activated, this, &form_ITEM::cmd_NovoRegistro_Click);
}

form_ITEM::~form_ITEM() = default;

void form_ITEM::montarCadastro() {
  // The edit view's boxes in the order of MDL_ITEM::COLUNAS, each with its rule.
  QWidget* const caixas[] = {
      ui->txt_DescricaoInterna,   ui->txt_DesenhoInterno,     ui->txt_RevisaoDesenho,
      ui->cbo_UnMedida,           ui->cbo_Status,             ui->txt_DescricaoComercial,
      ui->txt_DesenhoComercial,   ui->txt_Altura,             ui->txt_Largura,
      ui->txt_Profundidade,       ui->txt_DiametroInterno,    ui->txt_DiametroExterno,
      ui->cbo_NCM,                ui->txt_ICMS,               ui->txt_IPI,
      ui->cbo_Aplicacao,          ui->cbo_FinalidadeProduto,  ui->cbo_ClasseProduto,
      ui->cbo_OrigemMaterial,     ui->txt_qt_embalagem,       ui->txt_vida_util,
      ui->txt_localizacao_rua,    ui->txt_EstoqueMinimo,      ui->txt_EstoqueMaximo,
      ui->txt_EstoqueAtual,       ui->txt_PesoAcabado,        ui->txt_localizacao_nivel,
      ui->txt_localizacao_coluna, ui->txt_marca_fabricante,   ui->txt_Obs,
      ui->chk_controlar_estoque,  ui->chk_calc_mrp,           ui->chk_necessidade_cte,
      ui->txt_EAN_GTIN,           ui->txt_EAN_Trib_GTIN,      ui->txt_Preco_Estrutura,
      ui->txt_MarkUp,             ui->txt_Valor_Venda,        ui->chk_Congelar_Preco,
      ui->cbo_Moeda_Preco_Estrutura, ui->chk_Enviar_CodInterno_NFe};
  // The key each lookup box writes.
  const std::pair<QWidget*, const ord::EscolhaCombo*> chaves[] = {
      {ui->cbo_UnMedida, &unidade_},         {ui->cbo_NCM, &ncm_},
      {ui->cbo_Aplicacao, &segMercado_},     {ui->cbo_FinalidadeProduto, &finalidade_},
      {ui->cbo_ClasseProduto, &grupoCompras_}, {ui->cbo_OrigemMaterial, &origem_}};
  const std::vector<MDL_ITEM::Coluna>& colunas = MDL_ITEM::COLUNAS();
  if (std::size(caixas) != colunas.size()) qFatal("form_ITEM: caixas e colunas do item não batem");
  std::vector<C::Campo> campos;
  for (std::size_t i = 0; i < colunas.size(); ++i) {
    const MDL_ITEM::Coluna& col = colunas[i];
    C::Campo c = C::campo(caixas[i], col, {.titulo = kErro});
    for (const auto& [w, id] : chaves) {
      // A lookup box writes the key held for it, not its text.
      if (w == caixas[i]) c.gravar = [col, id](const QString&) { return MDL_ITEM::VALOR(col, QString::number(id->id())); };
    }
    campos.push_back(std::move(c));
  }

  // Columns of the Part's list that no item fills.
  const auto nada = [](const QString& titulo) { return ord::Coluna{.titulo = titulo}; };
  itens_ = new C(
      {
          .tabela = MDL_ITEM::TABELA(),
          .fonte = kFonteLista,
          .lista = ui->lstv_Item,
          .quadro = ui->frame_Cadastro,
          .excluir = ui->cmd_EXCLUIR,
          // "Aplicação", "Finalidade" and "Grupo de Compras" take no width and are never filled.
          .colunas = {ord::Coluna::texto(QStringLiteral("Cod. Produto"), QStringLiteral("ID_ITEM"), 1200),
                      ord::Coluna::texto(QStringLiteral("Descrição Interna"), QStringLiteral("DESCRI_INT_ITEM"), 5700),
                      ord::Coluna::texto(QStringLiteral("Descrição Comercial"), QStringLiteral("DESCRI_EXT_ITEM"),
                                         5700),
                      ord::Coluna::texto(QStringLiteral("Código"), QStringLiteral("COD_INT_ITEM"), 2250),
                      ord::Coluna::marca(QStringLiteral("Status"), QStringLiteral("Inativo"), 1050,
                                         QStringLiteral("Inativo"), QStringLiteral("Ativo"), Qt::AlignLeft),
                      nada(QStringLiteral("Aplicação")), nada(QStringLiteral("Finalidade")),
                      nada(QStringLiteral("Grupo de Compras"))},
          .campos = std::move(campos),
          .focaPrimeiroCampo = false,
          .abreNoDuploClique = false,
          .botoesDaTela = ord::BotaoDaTela::Excluir,
          .tituloErro = kErro,
      },
      ganchosItens_,
      this);
  connect(ui->cmd_EXCLUIR, &QAbstractButton::clicked, this, &form_ITEM::cmd_EXCLUIR_Click);
}

QString form_ITEM::GanchosItens::ordemLista() { return t.ordemLista(); }

std::optional<qint64> form_ITEM::GanchosItens::limiteLista() {
  return ord::Pesquisa::limiteDaCaixa(t.ui->txt_QtdeListV->text());
}

void form_ITEM::GanchosItens::filtroLista(QString& condicoes, ord::Params& params) { t.filtroLista(condicoes, params); }

void form_ITEM::GanchosItens::aoClicar(qint64 id) { t.idItemAtual_ = id; }

void form_ITEM::GanchosItens::aoLimpar() {
  for (ord::EscolhaCombo* e : {&t.unidade_, &t.ncm_, &t.segMercado_, &t.finalidade_, &t.grupoCompras_, &t.origem_})
    e->limpar();
  t.ui->txt_DtCadastro->clear();
  t.ui->cbo_Status->setCurrentIndex(t.ui->cbo_Status->findText(QStringLiteral("Ativo")));
  t.ui->txt_MarkUp->setText(QStringLiteral("0"));
}

void form_ITEM::GanchosItens::carregarQuadro(const ord::Linha& l) { t.carregarQuadro(l); }

bool form_ITEM::GanchosItens::confirmarExclusao(qint64, const ord::LinhaLista& item) {
  return ord::pergunta(QStringLiteral("Item: ") + item.texto(2) +
                           QStringLiteral("\r\n\r\nAtenção!! Deseja realmente Excluir esse Item ?"),
                       QStringLiteral("EXCLUINDO"));
}

// ---------------------------------------------------------------- load and activation

void form_ITEM::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  if (carregada_) return;
  Form_Load();
  ord::ligarAtivacao(this, [this] { Form_Activate(); });
}

void form_ITEM::Form_Load() {
  carregada_ = true;
  for (int aba : {3, 4, 5}) ui->SST_CadProduto->setTabEnabled(aba, false);
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  // A list that cannot be read is told once and left empty; the screen opens all the same.
  bool avisado = false;
  const auto encher = [&](const std::function<void()>& carga) {
    try {
      carga();
    } catch (const ord::ErroBanco& e) {
      if (!avisado) ord::erro(e.texto(), kErro);
      avisado = true;
    }
  };
  encher([&] { MDL_LOAD::LOAD_COMBO_UNIDADES(*ui->cbo_UnMedida); });
  encher([&] { MDL_LOAD::LOAD_COMBO_UNIDADES(*ui->cbo_unidade_estrutura); });
  encher([&] { MDL_LOAD::LOAD_COMBO_UNIDADES(*ui->cbo_Operacao_Unidade); });
  encher([&] { MDL_LOAD::LOAD_COMBO_SEGMENTO_MERCADO(*ui->cbo_Aplicacao); });
  encher([&] { MDL_LOAD::LOAD_COMBO_FINALIDADE_PRODUTO(*ui->cbo_FinalidadeProduto); });
  encher([&] { MDL_LOAD::LOAD_COMBO_GRUPO_COMPRAS(*ui->cbo_ClasseProduto); });
  encher([&] { MDL_LOAD::LOAD_COMBO_ORIGEM(*ui->cbo_OrigemMaterial); });
  encher([&] { MDL_LOAD::LOAD_COMBO_NCM(*ui->cbo_ncm_alias, true); });
  encher([&] { LOAD_COMBO_ITEM_ESTRUTURA(); });
  encher([&] { MDL_LOAD::LOAD_COMBO_ITENS(*ui->cbo_codigo_estrutura, 0, 0); });
  encher([&] { MDL_LOAD::LOAD_COMBO_OPERACOES(*ui->cbo_Operacao_nome); });
  encher([&] { MDL_LOAD::LOAD_COMBO_ENTIDADES(*ui->cbo_Entidade_Elaborado, 0, 0); });
  encher([&] { MDL_LOAD::LOAD_COMBO_ENTIDADES(*ui->cbo_Entidade_Revisado, 0, 0); });
  encher([&] { MDL_LOAD::LOAD_COMBO_MOEDAS(*ui->cbo_Moeda_Preco_Estrutura); });
  atualizarContagem();
  itens_->iniciar();
  ui->Frame_ItemList->show();
  ui->frame_Controles->show();
  ui->SST_CadProduto->setCurrentIndex(0);
  verificarMaster();
}

void form_ITEM::Form_Activate() {
  atualizarContagem();
  // Asked at each activation: after a change of user at "LOGIN" the screen
  // stays open, and the new user must not inherit the tab.
  verificarMaster();
}

QString form_ITEM::MOSTRAR_QTDE_REGISTROS() {
  try {
    return QString::number(MDL_ITEM::QTDE_ITENS(ord::CONEXAO_BANCO()));
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return {};
  }
}

void form_ITEM::atualizarContagem() {
  ui->txt_tt_Registros->clear();
  ui->txt_tt_Registros->setText(MOSTRAR_QTDE_REGISTROS());
  // The list shows at most 30 rows unless the user asks for more; a counter
  // that could not be read also gives 30.
  bool ok = false;
  const qint64 n = ui->txt_tt_Registros->text().toLongLong(&ok);
  ui->txt_QtdeListV->setText(!ok || n > 30 ? QStringLiteral("30") : ui->txt_tt_Registros->text());
}

void form_ITEM::verificarMaster() {
  bool master = false;
  try {
    master = MDL_Login::VERIFICA_ACESSO(QStringLiteral("Master"));
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
  ui->SST_CadProduto->setTabEnabled(kAbaComercial, master);
}

// ---------------------------------------------------------------- list

QString form_ITEM::ordemLista() const {
  // Searching by code orders by the commercial description, as searching by it does.
  const bool interna = Pesquisa_Item.isEmpty() || ui->opt_DescricaoInterna->isChecked();
  return C::ordemTexto(interna ? QStringLiteral("DESCRI_INT_ITEM") : QStringLiteral("DESCRI_EXT_ITEM"),
                       QStringLiteral("ID_ITEM"));
}

void form_ITEM::filtroLista(QString& condicoes, ord::Params& params) const {
  if (Pesquisa_Item.isEmpty()) return;
  QString coluna = QStringLiteral("DESCRI_EXT_ITEM");
  if (ui->opt_DescricaoInterna->isChecked()) coluna = QStringLiteral("DESCRI_INT_ITEM");
  else if (ui->Opt_Codigo->isChecked()) coluna = QStringLiteral("COD_INT_ITEM");
  condicoes += ord::Pesquisa::filtroTexto(coluna);
  params << ord::Pesquisa::padraoComeca(Pesquisa_Item);
}

void form_ITEM::txt_PesquisaItem_Change(const QString& texto) {
  QString limpo = texto;
  limpo.remove(QLatin1Char('\''));
  if (limpo != texto) {
    // Writing the text back changes the box again, which searches.
    ui->txt_PesquisaItem->setText(limpo);
    return;
  }
  Pesquisa_Item = limpo;
  CARREGA_LISTVIEW_ITEM();
}

void form_ITEM::lstv_Item_DblClick() {
  if (idItemAtual_ == 0) return;
  lstv_Item_Click();
  if (idItemAtual_ == 0) return;
  ui->frame_Controles->hide();
  CARREGA_LBL_CARAC();
  LIMPA_LIST_ADICIONAIS();
  if (!itens_->editar(idItemAtual_)) {
    ui->frame_Controles->show();
    return;
  }
  abrirFicha(idItemAtual_);
  TRAVA_BOTOES();
  ui->Frame_ItemList->hide();
}

void form_ITEM::cmd_fechar_registro_Click() {
  itens_->fecharQuadroClick();
  CARREGA_LISTVIEW_ITEM();
  atualizarContagem();
  ui->Frame_ItemList->show();
  ui->cmd_atualizar->setEnabled(true);
  FECHAR_FRAMES_ADICIONAIS();
  ui->frame_Controles->show();
}

// ---------------------------------------------------------------- the other tabs

void form_ITEM::TRAVA_BOTOES() {
  const bool a = itens_->alterando();
  for (QWidget* b : {ui->cmd_ExcluirRoteiro, ui->cmd_AdicionarRoteiro, ui->cmd_ExcluirOperacao,
                     ui->cmd_AdicionarOperacao, ui->cmd_ExcluirEstrutura, ui->cmd_AdicionarEstrutura,
                     ui->cmd_ExcluirPadroes, ui->cmd_AdicionarPadroes, ui->cmd_ExcluirPlanoReacao,
                     ui->cmd_AdicionarPlanoReacao, ui->cmd_excluir_Similares, ui->cmd_adicionar_Similares}) {
    b->setEnabled(a);
  }
}

void form_ITEM::LIMPA_LIST_ADICIONAIS() {
  // No item: the lists of the technical sheet empty, and nothing of them
  // stays current.
  abrirFicha(0);
  for (QTreeWidget* l : {ui->lstv_PlanoInspecao, ui->ListV_SimilarContratipo, ui->lstv_ControleAlteracaoes}) {
    l->clear();
  }
}

void form_ITEM::FECHAR_FRAMES_ADICIONAIS() {
  for (QWidget* f : {static_cast<QWidget*>(ui->frame_RoteiroProducao), static_cast<QWidget*>(ui->Frame_Operacoes),
                     static_cast<QWidget*>(ui->frame_Estrutura), static_cast<QWidget*>(ui->frame_PadroesVisuais)}) {
    f->hide();
  }
  // The step frame's Add had locked the routing list.
  ui->ListV_RoteiroProducao->setEnabled(roteiros_->pai() != 0);
}

void form_ITEM::cmd_AdicionarPlanoReacao_Click() {
  ui->frame_PlanoInspecao->raise();
  ui->frame_PlanoInspecao->show();
}

void form_ITEM::cmd_SalvarPlanoInspecao_Click() { ui->frame_PlanoInspecao->hide(); }

void form_ITEM::LOAD_COMBO_ITEM_ESTRUTURA() {
  MDL_LOAD::LOAD_COMBO_ITENS(*ui->cbo_ProdutoEstrutura, ui->opt_Descr_Externa->isChecked() ? 3 : 2, 0);
}

// ---------------------------------------------------------------- the item

void form_ITEM::cmd_NovoRegistro_Click() {
  ui->frame_Controles->hide();
  // F2 drops whatever the edit view held.
  if (itens_->quadroAberto()) itens_->fecharQuadroClick();
  itens_->adicionarClick();
  idItemAtual_ = 0;
  ui->txt_DtCadastro->setText(MDL_GLOBAIS::DATA_SISTEMA_TEXTO());
  mostrar(ui->cbo_Moeda_Preco_Estrutura, QStringLiteral("Real"));
  TRAVA_BOTOES();
  LIMPA_LIST_ADICIONAIS();
  ui->Frame_ItemList->hide();
  ui->cmd_atualizar->setEnabled(false);
  ui->txt_DescricaoComercial->setFocus(Qt::OtherFocusReason);
}

void form_ITEM::NOVO_ITEM_RECEBIMENTO(const QString& produto) {
  cmd_NovoRegistro_Click();
  ui->txt_DescricaoComercial->setText(produto);
}

void form_ITEM::txt_DescricaoComercial_Change(const QString& texto) {
  if (!itens_->alterando()) ui->txt_DescricaoInterna->setText(texto);
}

void form_ITEM::txt_DesenhoComercial_Change(const QString& texto) {
  if (!itens_->alterando()) ui->txt_DesenhoInterno->setText(texto);
}

bool form_ITEM::SALVAR_ITEM() {
  if (!itens_->salvar()) return false;
  idItemAtual_ = itens_->idGravado();
  return true;
}

bool form_ITEM::CARREGA_ITEM_EDITANDO() {
  if (idItemAtual_ == 0) return false;
  return itens_->editar(idItemAtual_);
}

void form_ITEM::carregarQuadro(const ord::Linha& l) {
  itens_->carregarPadrao(l);
  ui->txt_DtCadastro->setText(ord::dataBr(l.data(QStringLiteral("DATA_CADASTRO"))));
  // The text first: the key is set once the box shows what goes with it.
  const auto chave = [&](QComboBox* cbo, ord::EscolhaCombo& escolha, const char* coluna, QString (*texto)(qint64)) {
    const qint64 guardada = l.inteiro(QString::fromLatin1(coluna));
    const QString t = textoDaChave(guardada, texto);
    if (!t.isEmpty()) mostrar(cbo, t);
    escolha.definir(guardada, cbo->currentText());
  };
  chave(ui->cbo_UnMedida, unidade_, "ID_Unidade", &MDL_LOAD::RETORNA_UNIDADE);
  chave(ui->cbo_Aplicacao, segMercado_, "ID_SEG_MERCADO", &MDL_LOAD::RETORNA_SEGMENTO_MERCADO);
  chave(ui->cbo_FinalidadeProduto, finalidade_, "ID_FINALIDADE_PROD", &MDL_LOAD::RETORNA_FINALIDADE_PRODUTO);
  chave(ui->cbo_ClasseProduto, grupoCompras_, "ID_GRUPO_COMPRAS", &MDL_LOAD::RETORNA_GRUPO_COMPRAS);
  chave(ui->cbo_OrigemMaterial, origem_, "ID_ORIGEM", &MDL_LOAD::RETORNA_ORIGEM);
  chave(ui->cbo_NCM, ncm_, "ID_NCM", [](qint64 id) { return MDL_LOAD::RETORNA_NCM(id, 0); });
  const QString alias = textoDaChave(ncm_.id(), [](qint64 id) { return MDL_LOAD::RETORNA_NCM(id, 1); });
  if (!alias.isEmpty()) mostrar(ui->cbo_ncm_alias, alias);
}

void form_ITEM::cmd_SalvarProduto_Click() {
  if (!itens_->quadroAberto()) return;
  // A click on a picture button takes no focus: the rules that leaving the
  // box would have run come first, as they would had the button taken it.
  const QWidget* foco = focusWidget();
  if (foco == ui->txt_MarkUp) txt_MarkUp_LostFocus();
  else if (foco && (foco == ui->cbo_NCM || foco == ui->cbo_NCM->lineEdit())) cbo_NCM_LostFocus();

  const auto recusar = [](const QString& texto) { ord::aviso(texto, ord::Icone::Critico, kErro); };
  for (QLineEdit* c : {ui->txt_DescricaoComercial, ui->txt_DesenhoComercial, ui->txt_DescricaoInterna,
                       ui->txt_DesenhoInterno}) {
    if (c->text().isEmpty()) {
      recusar(QStringLiteral("Preencha as Descrições/Códigos do Item"));
      return;
    }
  }
  if (ui->cbo_FinalidadeProduto->currentText().isEmpty()) {
    recusar(QStringLiteral("Preencha as Finalidade do Produto"));
    return;
  }
  // A finality that is none of the list would be stored as none, and the item
  // would drop out of the sale and purchase lists that filter by it.
  const qint64 finalidade = finalidadeDaCaixa();
  if (finalidade == 0) {
    recusar(QStringLiteral("A Finalidade do Produto digitada não está cadastrada: escolha uma da lista."));
    ui->cbo_FinalidadeProduto->setFocus(Qt::OtherFocusReason);
    return;
  }
  finalidade_.definir(finalidade, ui->cbo_FinalidadeProduto->currentText());
  if (!SALVAR_ITEM()) return;
  CARREGA_ITEM_EDITANDO();
  // A new item's technical sheet opens once it is saved.
  if (estrutura_->pai() != idItemAtual_) abrirFicha(idItemAtual_);
  ord::aviso(QStringLiteral("Salvo com Sucesso"), ord::Icone::Informacao, QStringLiteral("SALVANDO"));
  // Kept as saved (a new office may have no units yet), but told: an item
  // without a unit stops the NF-e and the EFD.
  if (unidade_.id() == 0) ord::aviso(kSemUnidade, ord::Icone::Exclamacao, QStringLiteral("ATENÇÃO"));
  TRAVA_BOTOES();
  try {
    LOAD_COMBO_ITEM_ESTRUTURA();
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
}

// ---------------------------------------------------------------- lookup boxes

void form_ITEM::cbo_UnMedida_Click(int indice) { unidade_.escolher(*ui->cbo_UnMedida, indice); }
void form_ITEM::cbo_Aplicacao_Click(int indice) { segMercado_.escolher(*ui->cbo_Aplicacao, indice); }
void form_ITEM::cbo_FinalidadeProduto_Click(int indice) {
  finalidade_.escolher(*ui->cbo_FinalidadeProduto, indice);
}
qint64 form_ITEM::finalidadeDaCaixa() const {
  const QComboBox& cbo = *ui->cbo_FinalidadeProduto;
  const QString texto = cbo.currentText();
  if (finalidade_.id() > 0 && textoDaChave(finalidade_.id(), &MDL_LOAD::RETORNA_FINALIDADE_PRODUTO) == texto) {
    return finalidade_.id();
  }
  const int i = cbo.findText(texto.trimmed(), Qt::MatchFixedString);
  return i < 0 ? 0 : MDL_LOAD::ID_DO_ITEM(cbo, i);
}

void form_ITEM::cbo_ClasseProduto_Click(int indice) { grupoCompras_.escolher(*ui->cbo_ClasseProduto, indice); }
void form_ITEM::cbo_OrigemMaterial_Click(int indice) { origem_.escolher(*ui->cbo_OrigemMaterial, indice); }

void form_ITEM::mostrarIpi(qint64 idNcm) {
  double ipi = 0;
  try {
    ipi = MDL_LOAD::RETORNA_ALIQUOTA_IPI_NCM(idNcm);
  } catch (const ord::NaoEncontrado&) {
    return;  // the IPI box keeps what it had, as for an NCM without IPI
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return;
  }
  if (ipi > 0) ui->txt_IPI->setText(ord::textoSimples(ipi));
}

void form_ITEM::cbo_NCM_Change(const QString& texto) {
  if (!texto.isEmpty()) return;
  ncm_.limpar();
  C::esvaziar(ui->cbo_ncm_alias);
}

void form_ITEM::cbo_ncm_alias_Change(const QString& texto) {
  if (!texto.isEmpty()) return;
  ncm_.limpar();
  C::esvaziar(ui->cbo_NCM);
}

void form_ITEM::cbo_NCM_LostFocus() {
  const QString texto = ui->cbo_NCM->currentText();
  ncm_.limpar();
  try {
    ncm_.definir(MDL_LOAD::RETORNA_ID_NCM(texto, 0), texto);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return;
  }
  mostrarIpi(ncm_.id());
  if (ncm_.id() == 0) {
    ord::aviso(QStringLiteral("Código do NCM não encontrado no cadastro. Verifique."), ord::Icone::Exclamacao,
               QStringLiteral("ATENÇÃO"));
    return;
  }
  // The alias shown is the code's own; an NCM without alias empties the box
  // without taking the code and its key along.
  const QSignalBlocker bloqueio(ui->cbo_ncm_alias);
  mostrar(ui->cbo_ncm_alias, textoDaChave(ncm_.id(), [](qint64 id) { return MDL_LOAD::RETORNA_NCM(id, 1); }));
}

void form_ITEM::cbo_ncm_alias_Click(int indice) {
  ncm_.escolher(*ui->cbo_ncm_alias, indice);
  mostrar(ui->cbo_NCM, textoDaChave(ncm_.id(), [](qint64 id) { return MDL_LOAD::RETORNA_NCM(id, 0); }));
  mostrarIpi(ncm_.id());
}

// ---------------------------------------------------------------- sale price

void form_ITEM::txt_Preco_Estrutura_Change() {
  if (const auto v = MDL_ITEM::VALOR_VENDA(ui->txt_Preco_Estrutura->text(), ui->txt_MarkUp->text())) {
    ui->txt_Valor_Venda->setText(*v);
  }
}

void form_ITEM::txt_MarkUp_LostFocus() { txt_Preco_Estrutura_Change(); }

bool form_ITEM::eventFilter(QObject* alvo, QEvent* ev) {
  // Moving through the routings with the keyboard follows the selection.
  if (alvo == ui->ListV_RoteiroProducao && ev->type() == QEvent::KeyRelease) ListV_RoteiroProducao_KeyUp();
  if (saidaDoUsuario(ev) && itens_->quadroAberto()) {
    if (alvo == ui->txt_MarkUp) {
      txt_MarkUp_LostFocus();
    } else if (alvo == ui->cbo_NCM) {
      // After the focus has settled: the warning takes the focus itself.
      QMetaObject::invokeMethod(
          this,
          [this] {
            if (itens_->quadroAberto()) cbo_NCM_LostFocus();
          },
          Qt::QueuedConnection);
    }
  }
  return QWidget::eventFilter(alvo, ev);
}

// ---------------------------------------------------------------- characteristic captions

void form_ITEM::CARREGA_LBL_CARAC() {
  QLabel* const rotulos[] = {ui->lbl_carac_1, ui->lbl_carac_2, ui->lbl_carac_3};
  for (QLabel* r : rotulos) r->clear();
  try {
    // With no item at all there is no carrier, and the labels stay empty.
    if (const auto legendas = MDL_ITEM::LEGENDAS_CARAC(ord::CONEXAO_BANCO())) {
      for (int n = 0; n < 3; ++n) {
        rotulos[n]->setText(MDL_ITEM::LEGENDA_EXIBIDA((*legendas)[static_cast<size_t>(n)], n));
      }
    }
  } catch (const ord::ErroBanco& e) {
    // Shown; a caption that cannot be read leaves its label empty.
    ord::erro(e.texto(), kErro);
  }
}

void form_ITEM::CARREGA_TXT_CARAC_EDITANDO() {
  QLineEdit* const caixas[] = {ui->txt_carac_1_edit, ui->txt_carac_2_edit, ui->txt_carac_3_edit};
  try {
    if (const auto legendas = MDL_ITEM::LEGENDAS_CARAC(ord::CONEXAO_BANCO())) {
      for (int n = 0; n < 3; ++n) {
        if (const auto& t = (*legendas)[static_cast<size_t>(n)]) caixas[n]->setText(*t);
      }
    }
  } catch (const ord::ErroBanco& e) {
    // Shown; the boxes keep what they had.
    ord::erro(e.texto(), kErro);
  }
}

bool form_ITEM::SALVA_CARAC() {
  try {
    if (MDL_ITEM::SALVA_CARAC(ord::CONEXAO_BANCO(), {ui->txt_carac_1_edit->text(), ui->txt_carac_2_edit->text(),
                                                      ui->txt_carac_3_edit->text()})) {
      return true;
    }
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return false;
  }
  ord::aviso(QStringLiteral("Nenhum Item cadastrado: os nomes das Características ficam guardados no primeiro Item.\n"
                            "Cadastre um Item antes de alterá-los."),
             ord::Icone::Exclamacao, QStringLiteral("ATENÇÃO"));
  return false;
}

void form_ITEM::cmd_EDITAR_Carac_Click() {
  CARREGA_TXT_CARAC_EDITANDO();
  ui->frm_carac_opt->raise();
  ui->frm_carac_opt->show();
  ui->cmd_EDITAR_Carac->setEnabled(false);
  ui->txt_carac_1_edit->setFocus(Qt::OtherFocusReason);
}

void form_ITEM::cmd_CONFIRMAR_carac_Click() {
  if (!ord::pergunta(QStringLiteral("Deseja mesmo Alterar as Características?\r\n"
                                    "Ao clicar em Sim, as características em TODOS os Itens serão alteradas"),
                     QStringLiteral("ALTERANDO"))) {
    return;
  }
  if (!SALVA_CARAC()) return;
  ui->frm_carac_opt->hide();
  CARREGA_LBL_CARAC();
  ui->cmd_EDITAR_Carac->setEnabled(true);
}

void form_ITEM::cmd_FECHAR_carac_Click() {
  ui->frm_carac_opt->hide();
  ui->cmd_EDITAR_Carac->setEnabled(true);
}
