/*
 * Runs the item list and the switch between it and the edit view, over one register component that
 * asks back here for the order, limit, filter and delete question. The item chosen is the frame's
 * documento(): a click sets it, opening passes it to the technical sheet through abrirFicha, and
 * printing reads it. Search text goes from its box to Pesquisa_Item, which filter and order both
 * read, so it must be set before the list is loaded. Opening an item hides the list last, and
 * closing one reloads the list before showing it.
 */
#include "items/form_item_lista.h"

#include "foundation/mdl_login.h"
#include "items/mdl_item.h"
#include "lookups/dialogo_pesquisa.h"
#include "relatorio/mdl_relatorios.h"

namespace {

using C = ord::ControleCadastro;
using ord::Coluna;

// Counted from 0, as setTabEnabled does, so this is the seventh tab.
constexpr int kAbaComercial = 6;

// The list reads only what it shows.
const QString kFonteLista = QStringLiteral(
    "(SELECT ID_ITEM, DESCRI_INT_ITEM, DESCRI_EXT_ITEM, COD_INT_ITEM, Inativo, EXCLUIDO FROM ITEM) X");

}  // namespace

ListaItens::ListaItens(QuadroItem& quadro, Ui::form_ITEM* controles)
    : ord::ParteDe<QuadroItem>(quadro), ui(ControlesListaItens::de(controles)) {
  const auto nada = [](const QString& titulo) { return Coluna{.titulo = titulo}; };
  // The record part must have supplied camposDoRegistro before this runs, since the edit view's
  // rules are asked for here. Opening on a double-click is turned off in the component because
  // lstv_Item_DblClick has to prepare the captions and the technical sheet around it.
  itens_ = new C(
      {
          .tabela = MDL_ITEM::TABELA(),
          .fonte = kFonteLista,
          .lista = ui.lstv_Item,
          .quadro = ui.frame_Cadastro,
          .excluir = ui.cmd_EXCLUIR,
          // "Aplicação", "Finalidade" and "Grupo de Compras" take no width and are never filled.
          .colunas = {Coluna::texto(QStringLiteral("Cod. Produto"), QStringLiteral("ID_ITEM"), 1200),
                      Coluna::texto(QStringLiteral("Descrição Interna"), QStringLiteral("DESCRI_INT_ITEM"), 5700),
                      Coluna::texto(QStringLiteral("Descrição Comercial"), QStringLiteral("DESCRI_EXT_ITEM"), 5700),
                      Coluna::texto(QStringLiteral("Código"), QStringLiteral("COD_INT_ITEM"), 2250),
                      Coluna::marca(QStringLiteral("Status"), QStringLiteral("Inativo"), 1050,
                                    QStringLiteral("Inativo"), QStringLiteral("Ativo"), Qt::AlignLeft),
                      nada(QStringLiteral("Aplicação")), nada(QStringLiteral("Finalidade")),
                      nada(QStringLiteral("Grupo de Compras"))},
          .campos = quadro_.camposDoRegistro(),
          .focaPrimeiroCampo = false,
          .abreNoDuploClique = false,
          .botoesDaTela = ord::BotaoDaTela::Excluir,
      },
      *this,
      this);
  // The frame needs the component early: itens() dereferences the pointer stored by this call, and
  // TRAVA_BOTOES depends on the mode the frame follows from it.
  quadro_.usarItens(*itens_);

  connect(ui.cmd_EXCLUIR, &QAbstractButton::clicked, this, &ListaItens::cmd_EXCLUIR_Click);
  connect(ui.txt_PesquisaItem, &QLineEdit::textChanged, this, &ListaItens::txt_PesquisaItem_Change);
  connect(ui.opt_DescricaoInterna, &QRadioButton::clicked, this, &ListaItens::opt_DescricaoInterna_Click);
  connect(ui.opt_DescricaoComercial, &QRadioButton::clicked, this, &ListaItens::opt_DescricaoComercial_Click);
  connect(ui.Opt_Codigo, &QRadioButton::clicked, this, &ListaItens::Opt_Codigo_Click);
  connect(ui.cmd_atualizar, &QToolButton::clicked, this, &ListaItens::cmd_atualizar_Click);
  connect(ui.cmd_NovoRegistro, &QToolButton::clicked, this, &ListaItens::cmd_NovoRegistro_Click);
  connect(ui.cmd_fechar_registro, &QToolButton::clicked, this, &ListaItens::cmd_fechar_registro_Click);
  connect(ui.cmd_AdicionarPlanoReacao, &QToolButton::clicked, this, &ListaItens::cmd_AdicionarPlanoReacao_Click);
  connect(ui.cmd_SalvarPlanoInspecao, &QToolButton::clicked, this, &ListaItens::cmd_SalvarPlanoInspecao_Click);
  connect(ui.lstv_Item, &QTreeView::doubleClicked, this, &ListaItens::lstv_Item_DblClick);
  connect(ui.cmd_IMPRIMIR, &QToolButton::clicked, this, &ListaItens::cmd_IMPRIMIR_Click);
  connect(ui.cmd_ImprimirBarcode, &QPushButton::clicked, this, &ListaItens::cmd_ImprimirBarcode_Click);
  connect(ui.cmd_ImprimirFTP, &QPushButton::clicked, this, &ListaItens::cmd_ImprimirFTP_Click);
  connect(ui.cmd_ImprimirFolhaProcesso, &QPushButton::clicked, this, &ListaItens::cmd_ImprimirFolhaProcesso_Click);
  connect(ui.cmd_ImprimirFTPValorizada, &QPushButton::clicked, this, &ListaItens::cmd_ImprimirFTPValorizada_Click);
  // A save can turn a new item into a stored one, so the buttons that depend on Alterando are set
  // again.
  connect(&quadro_, &QuadroItem::itemGravado, this, &ListaItens::TRAVA_BOTOES);
}

// Without search text the order is the internal description, whichever option is marked; the
// options count only once something is typed.
QString ListaItens::ordemLista() {
  // Searching by code orders by the commercial description, as searching by it does.
  const bool interna = Pesquisa_Item.isEmpty() || ui.opt_DescricaoInterna->isChecked();
  return C::ordemTexto(interna ? QStringLiteral("DESCRI_INT_ITEM") : QStringLiteral("DESCRI_EXT_ITEM"),
                       QStringLiteral("ID_ITEM"));
}

// Read from the box at each load, so a number typed there works from the next reload on.
std::optional<qint64> ListaItens::limiteLista() {
  return ord::Pesquisa::limiteDaCaixa(ui.txt_QtdeListV->text());
}

// The condition and its parameter are added as a pair. With the code option and "AB" typed, the
// condition is on COD_INT_ITEM and the parameter is the starts-with pattern for "AB"; the typed
// text never becomes part of the SQL.
void ListaItens::filtroLista(QString& condicoes, ord::Params& params) {
  if (Pesquisa_Item.isEmpty()) return;
  QString coluna = QStringLiteral("DESCRI_EXT_ITEM");
  if (ui.opt_DescricaoInterna->isChecked()) coluna = QStringLiteral("DESCRI_INT_ITEM");
  else if (ui.Opt_Codigo->isChecked()) coluna = QStringLiteral("COD_INT_ITEM");
  condicoes += ord::Pesquisa::filtroTexto(coluna);
  params << ord::Pesquisa::padraoComeca(Pesquisa_Item);
}

bool ListaItens::confirmarExclusao(qint64, const ord::LinhaLista& item) {
  return ord::pergunta(QStringLiteral("Item: ") + item.texto(2) +
                           QStringLiteral("\r\n\r\nAtenção!! Deseja realmente Excluir esse Item ?"),
                       QStringLiteral("EXCLUINDO"));
}

void ListaItens::carregar() {
  // limiteLista reads the count box, so it is filled before the component starts.
  atualizarContagem();
  itens_->iniciar();
  ui.Frame_ItemList->show();
  ui.frame_Controles->show();
  ui.SST_CadProduto->setCurrentIndex(0);
  verificarMaster();
}

// The count box goes back to its default here too, so a larger number typed in it lasts until the
// next activation. The list itself is not reloaded.
void ListaItens::Form_Activate() {
  atualizarContagem();
  // Asked at each activation: after a change of user at "LOGIN" the screen
  // stays open, and the new user must not inherit the tab.
  verificarMaster();
}

QString ListaItens::MOSTRAR_QTDE_REGISTROS() {
  QString total;
  ord::semFalha([&] { total = QString::number(MDL_ITEM::QTDE_ITENS(ord::CONEXAO_BANCO())); }, kErroItem);
  return total;
}

void ListaItens::atualizarContagem() {
  ui.txt_tt_Registros->clear();
  ui.txt_tt_Registros->setText(MOSTRAR_QTDE_REGISTROS());
  // The list shows at most 30 rows unless the user asks for more; a counter
  // that could not be read also gives 30.
  bool ok = false;
  const qint64 n = ui.txt_tt_Registros->text().toLongLong(&ok);
  // 12 items give 12, 30 give 30 and 31 give 30; an empty counter does not convert and gives 30.
  ui.txt_QtdeListV->setText(!ok || n > 30 ? QStringLiteral("30") : ui.txt_tt_Registros->text());
}

// The answer starts as false, so a check that fails disables the tab just as a refusal does.
void ListaItens::verificarMaster() {
  bool master = false;
  ord::semFalha([&] { master = MDL_Login::VERIFICA_ACESSO(QStringLiteral("Master")); }, kErroItem);
  ui.SST_CadProduto->setTabEnabled(kAbaComercial, master);
}

void ListaItens::txt_PesquisaItem_Change(const QString& texto) {
  // Apostrophes are dropped from a search: "D'A" becomes "DA". The nested call that setText causes
  // stores the text and loads the list, so the outer call has to return or the list would load
  // twice.
  QString limpo = texto;
  limpo.remove(QLatin1Char('\''));
  if (limpo != texto) {
    // Writing the text back changes the box again, which searches.
    ui.txt_PesquisaItem->setText(limpo);
    return;
  }
  Pesquisa_Item = limpo;
  CARREGA_LISTVIEW_ITEM();
}

void ListaItens::lstv_Item_DblClick() {
  if (quadro_.documento() == 0) return;
  // The click handler runs again to settle the choice, and the key is read afresh after it because
  // aoClicar can change the document.
  lstv_Item_Click();
  const qint64 id = quadro_.documento();
  if (id == 0) return;
  ui.frame_Controles->hide();
  Q_EMIT quadro_.legendasPedidas();
  // The sheet is emptied before the new item loads, so that if editar fails nothing of the item
  // opened before stays current.
  LIMPA_LIST_ADICIONAIS();
  // When the item cannot be opened the controls come back; the list is still visible, as it is
  // hidden only at the end.
  if (!itens_->editar(id)) {
    ui.frame_Controles->show();
    return;
  }
  // The sheet and the buttons follow editar, since the buttons depend on the mode it leaves the
  // component in.
  quadro_.abrirFicha(id);
  TRAVA_BOTOES();
  ui.Frame_ItemList->hide();
}

void ListaItens::cmd_fechar_registro_Click() {
  itens_->fecharQuadroClick();
  // Loaded before atualizarContagem puts the count box back to its default, so this load still
  // uses the limit the user had typed.
  CARREGA_LISTVIEW_ITEM();
  atualizarContagem();
  ui.Frame_ItemList->show();
  // Disabled by cmd_NovoRegistro_Click, and given back here.
  ui.cmd_atualizar->setEnabled(true);
  quadro_.FECHAR_FRAMES_ADICIONAIS();
  ui.frame_Controles->show();
}

void ListaItens::cmd_NovoRegistro_Click() {
  ui.frame_Controles->hide();
  // A record still open is closed first, so that the new one starts from a closed frame.
  if (itens_->quadroAberto()) itens_->fecharQuadroClick();
  itens_->adicionarClick();
  // A new item has no key yet. With the document at 0, itemEscolhido refuses to print, instead of
  // printing the item chosen before.
  quadro_.definirDocumento(0);
  quadro_.comecarRegistro();
  TRAVA_BOTOES();
  LIMPA_LIST_ADICIONAIS();
  ui.Frame_ItemList->hide();
  ui.cmd_atualizar->setEnabled(false);
}

void ListaItens::LIMPA_LIST_ADICIONAIS() {
  // No item: the lists of the technical sheet empty, and nothing of them
  // stays current.
  quadro_.abrirFicha(0);
  // These lists are emptied directly, not through the signal that abrirFicha sends.
  for (QTreeWidget* l : {ui.lstv_PlanoInspecao, ui.ListV_SimilarContratipo, ui.lstv_ControleAlteracaoes}) {
    l->clear();
  }
}

void ListaItens::cmd_AdicionarPlanoReacao_Click() {
  ui.frame_PlanoInspecao->raise();
  ui.frame_PlanoInspecao->show();
}

// Only hides the frame; nothing is stored.
void ListaItens::cmd_SalvarPlanoInspecao_Click() { ui.frame_PlanoInspecao->hide(); }

void ListaItens::cmd_IMPRIMIR_Click() {
  ui.Frame_OptPrint->raise();
  ui.Frame_OptPrint->show();
}

bool ListaItens::itemEscolhido() {
  if (quadro_.documento() != 0) return true;
  ord::aviso(QStringLiteral("Selecione um ITEM"), ord::Icone::Exclamacao, QStringLiteral("ATENÇÃO"));
  return false;
}

void ListaItens::cmd_ImprimirBarcode_Click() {
  const ord::Resposta r = ord::prompt().mensagem(
      QStringLiteral("Desja Imprimir a Etiquetas de Todos os ITENS ?\r\n\r\n- Sim : Imprime Todos os Itens.\r\n"
                     "- Não : Imprime Apenas o Item Selecionado.\r\n- Cancelar : Sair da Função."),
      ord::Botoes::SimNaoCancelar, ord::Icone::Pergunta, QStringLiteral("IMPRIMINDO ETIQUETAS."),
      ord::Resposta::Cancelar);
  // Key 0 asks for the labels of all items. "Sim" leaves it at 0, "Não" puts the chosen key in it,
  // say 57, and any other answer leaves without printing and with the options frame still open.
  qint64 registro = 0;
  if (r == ord::Resposta::Nao) {
    if (!itemEscolhido()) return;
    registro = quadro_.documento();
  } else if (r != ord::Resposta::Sim) {
    return;
  }
  MDL_Relatorios::ABRE_RELATORIO(QStringLiteral("Etiqueta_Estoque"), {}, {}, false, {}, registro, 0, false, 0, 0);
  ui.Frame_OptPrint->hide();
}

// The three sheet buttons differ only in the report key they pass. With no item chosen the options
// frame stays open.
void ListaItens::imprimirFicha(const QString& chave) {
  if (!itemEscolhido()) return;
  MDL_Relatorios::ABRE_RELATORIO(chave, {}, {}, false, {}, quadro_.documento(), 0, false, 0, 0);
  ui.Frame_OptPrint->hide();
}
