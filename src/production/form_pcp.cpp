/*
 * Moves sales-order items into production planning and turns ticked planning entries into one
 * production order. One list offers the open order items, and a double click hands the selected
 * one to MDL_PCP; the second list holds the entries without an order yet, where ticks choose what
 * is released or joined. Joining checks that the ticks share one item, gathers their ids and total
 * into members, and opens a parameter frame whose save passes them on. The clearing step must run
 * before the gathering step, because both write the item id. After a successful write, the lists
 * it affects are read again.
 */
#include "production/form_pcp.h"

#include <QStyle>
#include <QTreeView>

#include "foundation/mdl_funcoes_tela.h"
#include "foundation/mdl_globais.h"
#include "lookups/mdl_load.h"
#include "platform/banco.h"
#include "platform/formato.h"
#include "platform/prompt.h"
#include "platform/tela.h"
#include "production/mdl_pcp.h"
#include "screen_kit/campos.h"
#include "ui_form_pcp.h"

namespace {

using C = ord::ControleCadastro;
using ord::Coluna;

using ord::kErro;
// Quantities as the lists show them: plain, decimal comma, no thousands point.
const QString kQtde = QStringLiteral("0.####");

// The failure of an action: a refusal of the rules or of the database, told.
void contar(const ord::Erro& e) { ord::erro(e.texto(), kErro); }

}  // namespace

Form_PCP::Form_PCP(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::Form_PCP>()) {
  ui->setupUi(this);
  montarListas();
  ord::CaixaPesquisa::icone(ui->cmd_EXCLUIR, QStyle::SP_ArrowBack);
  ord::CaixaPesquisa::icone(ui->cmd_itens, QStyle::SP_FileDialogDetailedView);
  ord::CaixaPesquisa::icone(ui->cmd_fechar, QStyle::SP_DialogCloseButton);
  ord::CaixaPesquisa::icone(ui->cmd_CriarOF, QStyle::SP_DialogSaveButton);
  ui->frm_AddOF->hide();

  // activated fires only when the user picks an entry, while editTextChanged also fires when code
  // changes the text. That is why the combos are filled under a signal blocker.
  connect(ui->cbo_Produto, &QComboBox::activated, this, &Form_PCP::cbo_Produto_Click);
  connect(ui->cbo_Produto, &QComboBox::editTextChanged, this, &Form_PCP::cbo_Produto_Change);
  connect(ui->opt_Pedido, &QRadioButton::clicked, this, &Form_PCP::opt_Pedido_Click);
  connect(ui->opt_NomeItem, &QRadioButton::clicked, this, &Form_PCP::opt_NomeItem_Click);
  // Both lists act only on a double click: the tip says so where the pointer is.
  ui->LstV_PCP->setStatusTip(QStringLiteral("Duplo clique para salvar o item no PCP."));
  ui->LstV_PCP_OP->setStatusTip(QStringLiteral("Duplo clique para marcar ou desmarcar o item."));
  for (QTreeView* l : {ui->LstV_PCP, ui->LstV_PCP_OP}) l->setToolTip(l->statusTip());
  connect(ui->LstV_PCP, &QTreeView::doubleClicked, this, &Form_PCP::LstV_PCP_DblClick);
  connect(ui->LstV_PCP_OP, &QTreeView::doubleClicked, this, &Form_PCP::LstV_PCP_OP_DblClick);
  connect(ui->chk_marcar_all, &QCheckBox::clicked, this, &Form_PCP::chk_marcar_all_Click);
  connect(ui->cmd_EXCLUIR, &QToolButton::clicked, this, &Form_PCP::cmd_EXCLUIR_Click);
  connect(ui->cmd_itens, &QToolButton::clicked, this, &Form_PCP::cmd_itens_Click);
  connect(ui->cmd_CriarOF, &QToolButton::clicked, this, &Form_PCP::cmd_CriarOF_Click);
  connect(ui->cmd_fechar, &QToolButton::clicked, this, &Form_PCP::cmd_FECHAR_Click);
  connect(ui->cbo_RoteiroPadrao, &QComboBox::activated, this, &Form_PCP::cbo_RoteiroPadrao_Click);
  connect(ui->cbo_RoteiroPadrao, &QComboBox::editTextChanged, this, &Form_PCP::cbo_RoteiroPadrao_Change);
  ord::FiltroTeclado::instalar(this);
}

// Defined here, where ui_form_pcp.h makes Ui::Form_PCP complete; the header only declares that
// class, and unique_ptr needs the full type to delete it.
Form_PCP::~Form_PCP() = default;

void Form_PCP::montarListas() {
  const Qt::Alignment centro = Qt::AlignCenter;
  // This form is passed as the hooks, so filtroLista and ordemLista shape this list. An item is
  // offered while it is not deleted, not yet in planning and not hidden from it. The hidden
  // ID_ITEM column carries the item's key without showing it.
  oferta_ = new C(
      {
          .tabela = {.nome = QStringLiteral("PEDIDO_VENDA_ITENS"),
                     .chave = QStringLiteral("ID_PEDIDO_VENDA_ITEM"),
                     .exclusao = ord::Exclusao::Nenhuma},
          .fonte = QStringLiteral("CON_PEDIDO_VENDA_ITENS"),
          .condicao = QStringLiteral("EXCLUIDO = 0 AND Adicionado_PCP = 0 AND Ocultar_PCP = 0"),
          .lista = ui->LstV_PCP,
          .colunas = {Coluna::inteiro(QStringLiteral("Pedido"), QStringLiteral("ID_PEDIDO_VENDA"), 900, centro),
                      Coluna::inteiro(QStringLiteral("Item"), QStringLiteral("NUM_ITEM"), 600, centro),
                      Coluna::data(QStringLiteral("Pz.Entrega"), QStringLiteral("Prazo_Entrega"), 1200),
                      Coluna::numero(QStringLiteral("Qtde.Pedido"), QStringLiteral("Quantidade"), 1200, kQtde),
                      Coluna::texto(QStringLiteral("Cliente"), QStringLiteral("RazaoSocialCliente"), 4200),
                      Coluna::texto(QStringLiteral("Produto"), QStringLiteral("DESCRI_EXT_ITEM"), 5200),
                      Coluna::oculto(QStringLiteral("ID_ITEM"), ord::TipoColuna::Inteiro)},
          .abreNoDuploClique = false,
      },
      *this,
      this);

  // Built without hooks, so neither the product filter nor the sort buttons act on it. Entries
  // stay here until an order is generated for them. The hidden ID_ITEM column is read back when
  // ticked rows are compared and joined.
  pcp_ = new C(
      {
          .tabela = {.nome = QStringLiteral("PCP"), .chave = QStringLiteral("ID_PCP"),
                     .exclusao = ord::Exclusao::Nenhuma},
          .fonte = QStringLiteral("CON_PCP"),
          .condicao = QStringLiteral("EXCLUIDO = 0 AND OP_Gerada = 0"),
          .ordem = C::ordemTexto(QStringLiteral("DESCRI_EXT_ITEM"), QStringLiteral("ID_PCP")),
          .lista = ui->LstV_PCP_OP,
          .colunas = {Coluna::calculo(QString(), 400, Qt::AlignLeft, [](const ord::LinhaLista&) { return QString(); }),
                      Coluna::inteiro(QStringLiteral("Pedido"), QStringLiteral("ID_PEDIDO_VENDA"), 900, centro),
                      Coluna::inteiro(QStringLiteral("Item"), QStringLiteral("NUM_ITEM"), 600, centro),
                      Coluna::texto(QStringLiteral("Descrição Item"), QStringLiteral("DESCRI_EXT_ITEM"), 5400),
                      Coluna::numero(QStringLiteral("Qtde."), QStringLiteral("Quantidade"), 1100, kQtde),
                      Coluna::data(QStringLiteral("Pz. Entrega"), QStringLiteral("Prazo_Entrega"), 1200, Qt::AlignLeft),
                      Coluna::oculto(QStringLiteral("ID_PEDIDO_VENDA_ITEM"), ord::TipoColuna::Inteiro),
                      Coluna::oculto(QStringLiteral("ID_ITEM"), ord::TipoColuna::Inteiro)},
          .abreNoDuploClique = false,
      },
      this);
  pcp_->modelo()->definirMarcas(true);
}

// Zero means no product filter. With item 42 chosen, the condition gains one placeholder and 42 is
// bound to it; the two must be added together to stay in step.
void Form_PCP::filtroLista(QString& condicoes, ord::Params& params) {
  if (ID_ITEM_FILTRO_PCP > 0) {
    condicoes += QStringLiteral(" AND ID_ITEM = ?");
    params << ID_ITEM_FILTRO_PCP;
  }
}

// Sorts by item description only when opt_NomeItem is checked; in every other case the order is by
// customer name, not by order number.
QString Form_PCP::ordemLista() {
  return ui->opt_NomeItem->isChecked()
             ? C::ordemTexto(QStringLiteral("DESCRI_EXT_ITEM"), QStringLiteral("ID_PEDIDO_VENDA_ITEM"))
             : C::ordemTexto(QStringLiteral("RazaoSocialCliente"), QStringLiteral("ID_PEDIDO_VENDA_ITEM"));
}

// A widget gets a show event each time it is shown again, so the flag limits loading to the first
// one.
void Form_PCP::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  if (!carregada_) Form_Load();
}

void Form_PCP::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  try {
    // Without the blocker, emptying the combo would reach cbo_Produto_Change and load both lists
    // before iniciar has run. The blocker ends with the try block, and a failed fill is told but
    // still lets the lists start.
    const QSignalBlocker b(ui->cbo_Produto);
    MDL_LOAD::COMPLETAR_COMBO_ITENS(*ui->cbo_Produto, 3, 0);
    ui->cbo_Produto->setCurrentIndex(-1);
  } catch (const ord::Erro& e) {
    contar(e);
  }
  oferta_->iniciar();
  pcp_->iniciar();
}

// The filter changes only once the lookup has succeeded; on an error the earlier filter and both
// lists stay as they were.
void Form_PCP::cbo_Produto_Click(int indice) {
  if (indice < 0) return;
  try {
    ID_ITEM_FILTRO_PCP = MDL_LOAD::RETORNA_ID_ITEM(ui->cbo_Produto->itemText(indice), 3);
  } catch (const ord::Erro& e) {
    contar(e);
    return;
  }
  CARREGA_LISTVIEW_ITENS_PEDIDO_VENDA();
  CARREGA_LISTVIEW_PCP();
}

// Partly typed text does not filter. Only emptying the box drops the filter and reloads.
void Form_PCP::cbo_Produto_Change(const QString& texto) {
  if (!texto.isEmpty()) return;
  ID_ITEM_FILTRO_PCP = 0;
  CARREGA_LISTVIEW_ITENS_PEDIDO_VENDA();
  CARREGA_LISTVIEW_PCP();
}

bool Form_PCP::SALVAR_PCP() {
  const qint64 id = oferta_->idSelecionado();
  if (id == 0) return false;
  try {
    // Recusa is caught ahead of ord::Erro because it is also one, and the general handler would
    // otherwise take it. Here a refusal is shown as a warning and other failures as errors; both
    // leave the lists unread.
    ID_PCP_NOVO = MDL_PCP::ADICIONAR_PCP(ord::CONEXAO_BANCO(), id, MDL_GLOBAIS::CARIMBO());
  } catch (const MDL_PCP::Recusa& r) {
    ord::aviso(r.texto(), ord::Icone::Exclamacao, QStringLiteral("ATENÇÃO."));
    return false;
  } catch (const ord::Erro& e) {
    contar(e);
    return false;
  }
  CARREGA_LISTVIEW_ITENS_PEDIDO_VENDA();
  CARREGA_LISTVIEW_PCP();
  return true;
}

void Form_PCP::LstV_PCP_OP_DblClick() {
  const int linha = pcp_->linhaAtual();
  if (linha < 0) return;
  pcp_->modelo()->marcar(linha, !pcp_->modelo()->marcada(linha));
}

void Form_PCP::chk_marcar_all_Click() {
  const bool todos = ui->chk_marcar_all->isChecked();
  for (int i = 0; i < pcp_->linhas(); ++i) pcp_->modelo()->marcar(i, todos);
  if (todos) ui->LstV_PCP_OP->selectAll();
  else ui->LstV_PCP_OP->clearSelection();
}

void Form_PCP::AGLUTINAR_ID_PCP_EXCLUIR() { LISTA_ID_PCP_EXCLUIR = pcp_->modelo()->idsMarcados(); }

// A failure is told and not passed on, so cmd_EXCLUIR_Click reloads both lists either way.
void Form_PCP::EXLUIR_PCP() {
  try {
    MDL_PCP::EXCLUIR_PCP(ord::CONEXAO_BANCO(), LISTA_ID_PCP_EXCLUIR);
  } catch (const ord::Erro& e) {
    contar(e);
  }
}

void Form_PCP::cmd_EXCLUIR_Click() {
  AGLUTINAR_ID_PCP_EXCLUIR();
  EXLUIR_PCP();
  CARREGA_LISTVIEW_ITENS_PEDIDO_VENDA();
  CARREGA_LISTVIEW_PCP();
}

// Returns true when the items differ, despite the name. Ticked items 12, 12 and 15 set primeiro to
// 12, pass the second and return true at the third. No tick, or a single one, gives false.
bool Form_PCP::VERIFICA_TODOS_ITENS_IGUAIS() {
  qint64 primeiro = -1;
  for (int i = 0; i < pcp_->linhas(); ++i) {
    if (!pcp_->modelo()->marcada(i)) continue;
    const qint64 item = pcp_->modelo()->valor(i, QStringLiteral("ID_ITEM")).toLongLong();
    if (primeiro < 0) primeiro = item;
    else if (item != primeiro) return true;
  }
  return false;
}

void Form_PCP::LIMPA_TEXT_LANCAR_OP() {
  ID_ITEM_OP = 0;
  for (QLineEdit* c : {ui->txt_Produto, ui->txt_PrazoEntrega, ui->txt_QtdePedido, ui->txt_QtdeOp,
                       ui->txt_DataInicioProducao}) {
    c->clear();
  }
  ui->txt_ObsItem->clear();
  ui->cbo_RoteiroPadrao->setEditText(QString());
  roteiro_.limpar();
}

// Total and id list restart on each call, but ID_ITEM_OP is only written by a ticked row, so it
// stays 0 after LIMPA_TEXT_LANCAR_OP when nothing is ticked. The last ticked row sets it, which is
// sound only once the items are known to be equal.
void Form_PCP::AGLUTINAR_VALORES_PCP() {
  QTDE_TOTAL_PCP = 0;
  IDs_Ped_Venda_Item = QStringLiteral("0");
  LISTA_ID_PCP_OP.clear();
  for (int i = 0; i < pcp_->linhas(); ++i) {
    if (!pcp_->modelo()->marcada(i)) continue;
    QTDE_TOTAL_PCP += pcp_->modelo()->valor(i, QStringLiteral("Quantidade")).toDouble();
    LISTA_ID_PCP_OP.push_back(pcp_->idDaLinha(i));
    IDs_Ped_Venda_Item += QLatin1Char(',') + QString::number(pcp_->idDaLinha(i));
    ID_ITEM_OP = pcp_->modelo()->valor(i, QStringLiteral("ID_ITEM")).toLongLong();
  }
  // Summing doubles leaves binary residue, such as 0.1 + 0.2 giving 0.30000000000000004; rounding
  // removes it before the total is shown.
  QTDE_TOTAL_PCP = ord::arredondar(QTDE_TOTAL_PCP, MDL_PCP::kCasasQuantidade);
}

// While the frame is open, the list, the tick-all box and the join button are locked, since the
// ids and total were gathered when it opened.
void Form_PCP::preparando(bool sim) {
  ui->LstV_PCP_OP->setEnabled(!sim);
  ui->cmd_itens->setEnabled(!sim);
  ui->chk_marcar_all->setEnabled(!sim);
  ui->frm_AddOF->setVisible(sim);
}

void Form_PCP::cmd_itens_Click() {
  if (VERIFICA_TODOS_ITENS_IGUAIS()) {
    ord::erro(MDL_PCP::MSG_ITENS_DIFERENTES(), kErro);
    return;
  }
  LIMPA_TEXT_LANCAR_OP();
  AGLUTINAR_VALORES_PCP();
  if (ID_ITEM_OP == 0) return;
  ui->txt_Produto->setText(MDL_LOAD::RETORNA_CAMPO_ITEM(ID_ITEM_OP, 3));
  ui->txt_QtdePedido->setText(ord::textoSimples(QTDE_TOTAL_PCP));
  // Both boxes start with the same total, but the save reads only txt_QtdeOp.
  ui->txt_QtdeOp->setText(ord::textoSimples(QTDE_TOTAL_PCP));
  preparando(true);
  try {
    const QSignalBlocker b(ui->cbo_RoteiroPadrao);
    MDL_LOAD::LOAD_COMBO_ROTEIROS_ITEM(*ui->cbo_RoteiroPadrao, ID_ITEM_OP);
    ui->cbo_RoteiroPadrao->setCurrentIndex(-1);
    ui->cbo_RoteiroPadrao->setEditText(QString());
  } catch (const ord::Erro& e) {
    contar(e);
  }
}

void Form_PCP::cbo_RoteiroPadrao_Click(int indice) { roteiro_.escolher(*ui->cbo_RoteiroPadrao, indice); }

void Form_PCP::cmd_FECHAR_Click() {
  LIMPA_TEXT_LANCAR_OP();
  preparando(false);
}

// Input is checked before anything is written, and each rejected value returns with the frame open
// and its contents kept. The delivery date is required; a blank start date is accepted and left
// unset, but a filled one must be valid.
bool Form_PCP::SALVAR_ORDEM_PRODUCAO() {
  MDL_PCP::NovaOP op{.idItem = ID_ITEM_OP, .obs = ui->txt_ObsItem->toPlainText()};
  op.prazoEntrega = ord::lerDataBr(ui->txt_PrazoEntrega->text());
  if (!op.prazoEntrega.isValid()) {
    ord::erro(QStringLiteral("Adicione uma data válida no campo LEAD TIME PROD."), kErro);
    return false;
  }
  const QString inicio = ui->txt_DataInicioProducao->text().trimmed();
  if (!inicio.isEmpty()) {
    op.inicioProducao = ord::lerDataBr(inicio);
    if (!op.inicioProducao.isValid()) {
      ord::erro(ord::mensagemDataInvalidaCurta(QStringLiteral("Dt.Inicio Prod.")), kErro);
      ui->txt_DataInicioProducao->setFocus();
      return false;
    }
  }
  const auto qtde = ord::numeroDaCaixa(ui->txt_QtdeOp, QStringLiteral("Qtde. OP"), MDL_PCP::DOMINIO_QTDE_OP());
  if (!qtde) return false;
  op.quantidadeOp = *qtde;
  op.idRoteiro = roteiro_.id();
  try {
    ID_OP_NOVA = MDL_PCP::CRIAR_OP(ord::CONEXAO_BANCO(), op, LISTA_ID_PCP_OP, MDL_GLOBAIS::CARIMBO()).id;
  } catch (const MDL_PCP::Recusa& r) {
    contar(r);
    // What was ticked no longer holds: the list is read again and the frame closed.
    CARREGA_LISTVIEW_PCP();
    cmd_FECHAR_Click();
    return false;
  } catch (const ord::Erro& e) {
    // Unlike a refusal, this failure keeps the frame and the gathered ids, so the save can be
    // tried again.
    contar(e);
    return false;
  }
  CARREGA_LISTVIEW_PCP();
  // The order is already written here. The lists are unlocked first, then the emptied frame stays
  // visible behind the message and is hidden once it is closed.
  preparando(false);
  ui->frm_AddOF->show();
  LIMPA_TEXT_LANCAR_OP();
  ord::aviso(QStringLiteral("OP Lançada com Sucesso."), ord::Icone::Informacao, QStringLiteral("ORDEM DE PRODUÇÃO"));
  ui->frm_AddOF->hide();
  return true;
}
