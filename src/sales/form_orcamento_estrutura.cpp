/*
 * Keeps the component rows of one quote item and carries their value into the item's price. A
 * register object runs the list and the edit frame and calls back into this class to fill the
 * frame, read it, write and delete. The item part supplies the open item and its frame values, so
 * a structure row can be saved only under an item that already has an id. Saving a row, or copying
 * a product's whole structure, writes the item again in the same transaction; the copy then
 * reopens the item so that the screen shows what was stored.
 */
#include <QEvent>
#include <QSignalBlocker>

#include "foundation/mdl_globais.h"
#include "items/mdl_funcoes_item.h"
#include "lookups/mdl_load.h"
#include "platform/formato.h"
#include "sales/campos_vendas.h"
#include "sales/form_orcamento_estrutura.h"
#include "screen_kit/entrada_produto.h"

namespace G = MDL_GLOBAIS;
namespace O = MDL_ORCAMENTO;
using C = ord::ControleCadastro;
using vendas::carregarOuAvisar;

using ord::kErro;

// Builds the field bindings first, then the register that takes them through vinculo_->campos(),
// then the connections that need the register. The order matters: vinculo_ is empty until emplace
// runs.
EstruturaOrcamento::EstruturaOrcamento(QuadroOrcamento& quadro, const ControlesEstruturaOrcamento& controles)
    : ParteOrcamento(quadro), ui(controles) {
  connect(&quadro, &QuadroOrcamento::estruturaOferecida, this, &EstruturaOrcamento::oferecerCopia);
  using L = O::LinhaEstrutura;
  // Returns a maker rather than a field, because the column name is known only when the binding
  // calls it. The inner lambda copies its captures, so it stays valid after this call has
  // returned.
  const auto numero = [](QLineEdit* caixa, const QString& rotulo, const QString& formato, int casas) {
    return [=](const QString& coluna) {
      return C::campo(caixa, ord::regraNumero(coluna, rotulo, formato, casas), {.titulo = kErro});
    };
  };
  // Ties the members of the row to their boxes, so that clearing, loading and reading the frame
  // all work from this one table. The subtotal is bound like the typed values: what gets saved is
  // the text in its box.
  vinculo_.emplace(ord::VinculoLinha<L>(
      O::COLUNAS_LINHA_ESTRUTURA(),
      {
          {&L::quantidade,
           numero(ui.txt_Qtde_Estrutura, QStringLiteral("Quantidade"), QStringLiteral("###,##0.0000"), 4)},
          {&L::valorUnitario,
           numero(ui.txt_vl_Unitario_Estrutura, QStringLiteral("Valor Unit.Orig."), QStringLiteral("###,##0.0000"),
                  -1)},
          {&L::valorSubTotal,
           numero(ui.txt_Valor_Total_Item_Estrutura, QStringLiteral("ValorTotal"), QStringLiteral("###,##0.00"), 2)},
          // The component's code, shown beside its description (carregarQuadro).
          {ord::campoSoLimpa(ui.cbo_Cod_Item_Estrutura)},
          {&L::idItem,
           [&](const QString& coluna) {
             // The chosen component lives in componente_, not in the combo's index. For a loaded
             // row the id is turned into text with field 3, the same number iniciar fills this
             // combo with.
             return vendas::campoChaveDaCombo(ui.cbo_Descr_Item_Estrutura, coluna, componente_,
                                              [](qint64 id) { return MDL_LOAD::RETORNA_CAMPO_ITEM(id, 3); });
           }},
      }));
  // Rows are written to tabela but listed from fonte, which also gives the description and unit.
  // The list shows unit prices with two decimals and the edit box with four, so 1.2345 reads as
  // 1.23 in the list. The delete question takes DESCRI_INT_ITEM from the list row, so that column
  // has to stay. botoesDaTela names the actions whose clicks are connected below by this class.
  estrutura_ = new C(
      {
          .tabela = O::TABELA_ORCAMENTO_ITENS_ESTRUTURA(),
          .fonte = QStringLiteral("CON_ORCAMENTO_ITENS_ESTRUTURA"),
          .ordem = QStringLiteral("ID_ORCAMENTO_ITEM_ESTRUTURA"),
          .lista = ui.ListEstrutura,
          .quadro = ui.Frame_EstruturaOrcamento,
          .adicionar = ui.cmd_AddEstruturaOrcamento,
          .excluir = ui.cmd_excluir_Item_estrutura,
          .salvar = ui.cmd_Salvar_Item_Estrutura,
          .fechar = ui.cmd_Fechar_Item_Estrutura,
          .colunas =
              {
                  ord::Coluna::texto(QStringLiteral("ID_ORCAMENTO_ITEM_ESTRUTURA"),
                                     QStringLiteral("ID_ORCAMENTO_ITEM_ESTRUTURA"), 3300),
                  ord::Coluna::texto(QStringLiteral("ID_ORCAMENTO_ITEM"), QStringLiteral("ID_ORCAMENTO_ITEM"), 2200),
                  ord::Coluna::texto(QStringLiteral("ID_ORCAMENTO"), QStringLiteral("ID_ORCAMENTO"), 1700),
                  ord::Coluna::texto(QStringLiteral("ID_ITEM_ESTRUTURA"), QStringLiteral("ID_ITEM"), 2200),
                  ord::Coluna::texto(QStringLiteral("Descrição Interna"), QStringLiteral("DESCRI_INT_ITEM"), 3500),
                  ord::Coluna::texto(QStringLiteral("Un"), QStringLiteral("Unidade"), 600),
                  ord::Coluna::numero(QStringLiteral("Qte"), QStringLiteral("Quantidade"), 1300,
                                      QStringLiteral("###,##0.0000")),
                  ord::Coluna::numero(QStringLiteral("Vl.Unitário"), QStringLiteral("Valor_Unitario"), 1500,
                                      QStringLiteral("###,##0.00")),
                  ord::Coluna::numero(QStringLiteral("Vl.Total"), QStringLiteral("Valor_SubTotal"), 1500,
                                      QStringLiteral("###,##0.00")),
              },
          .campos = vinculo_->campos(),
          .trava = ord::TravaLista::QuadroAberto,
          .focaPrimeiroCampo = false,
          .botoesDaTela = ord::BotaoDaTela::Adicionar | ord::BotaoDaTela::Excluir | ord::BotaoDaTela::Salvar |
                          ord::BotaoDaTela::Fechar | ord::BotaoDaTela::DuploClique,
          .tituloErro = kErro,
      },
      *this,
      this);
  // The register's parent is the quote item: when another item is set, its id arrives here and the
  // rows follow it.
  connect(&quadro, &QuadroOrcamento::itemDefinido, estrutura_, &C::definirPai);
  // These clicks go to this class first, so it can add its own checks before calling the register,
  // as the add button does for an item without an id.
  connect(ui.cmd_AddEstruturaOrcamento, &QToolButton::clicked, this,
          &EstruturaOrcamento::cmd_AddEstruturaOrcamento_Click);
  connect(ui.cmd_Load_Estrutura, &QPushButton::clicked, this, &EstruturaOrcamento::cmd_Load_Estrutura_Click);
  connect(ui.cbo_Descr_Item_Estrutura, &QComboBox::activated, this,
          &EstruturaOrcamento::cbo_Descr_Item_Estrutura_Click);
  connect(ui.cbo_Cod_Item_Estrutura, &QComboBox::activated, this, &EstruturaOrcamento::cbo_Cod_Item_Estrutura_Click);
  connect(ui.ListEstrutura, &QTreeView::doubleClicked, this,
          &EstruturaOrcamento::ListEstrutura_DblClick);
  connect(ui.cmd_Salvar_Item_Estrutura, &QAbstractButton::clicked, this,
          &EstruturaOrcamento::cmd_Salvar_Item_Estrutura_Click);
  connect(ui.cmd_Fechar_Item_Estrutura, &QAbstractButton::clicked, this,
          &EstruturaOrcamento::cmd_Fechar_Item_Estrutura_Click);
  connect(ui.cmd_excluir_Item_estrutura, &QAbstractButton::clicked, this,
          &EstruturaOrcamento::cmd_excluir_Item_estrutura_Click);
  // The two factors of the subtotal are watched for loss of focus, which eventFilter handles.
  for (QLineEdit* e : {ui.txt_Qtde_Estrutura, ui.txt_vl_Unitario_Estrutura}) e->installEventFilter(this);
}

// The standard load fills the bound boxes and componente_; only then is the id known from which
// the code box is filled. Field 1 is the code, field 3 the description.
void EstruturaOrcamento::carregarQuadro(const ord::Linha& l) {
  estrutura_->carregarPadrao(l);
  const qint64 item = componente_.id();
  if (item <= 0) return;
  carregarOuAvisar([&] { C::definirTexto(ui.cbo_Cod_Item_Estrutura, MDL_LOAD::RETORNA_CAMPO_ITEM(item, 1)); });
}

// Returns the structure row and the item together, since both are written in one save. If either
// cannot be read the result is empty and nothing is written.
std::optional<LinhaEstruturaDoItem> EstruturaOrcamento::ler() {
  // Worked out again before reading because the subtotal box may be stale: a tool button does not
  // by default take the focus on a mouse click, so the edited box may not have lost it yet.
  CALCULA_VALOR_SUBTOTAL_ITEM_ESTRUTURA();
  const std::optional<O::LinhaEstrutura> linha = vinculo_->ler(
      *estrutura_,
      {.idOrcamentoItem = estrutura_->paiDoQuadro(), .idOrcamento = quadro_.itens().itens().paiDoQuadro()});
  if (!linha) return std::nullopt;
  // The item frame is saved with the structure: its values are read now.
  std::optional<O::Item> item = quadro_.itens().itemDoQuadro();
  if (!item) return std::nullopt;
  // The item read from the frame gets the id of the row's parent, so the row and the item written
  // with it belong together.
  item->idOrcamentoItem = estrutura_->paiDoQuadro();
  return LinhaEstruturaDoItem{*linha, *item};
}

// The row, the item's customised mark and structure value (the module's),
// then the item saved again with the new base price and the quote's
// totals: one transaction.
void EstruturaOrcamento::antesDeGravar(ord::Banco& b) {
  // Comes before the row is written. The other two item writes in this class also start with this
  // call, and a new write path should keep that order.
  O::TRAVA_ORCAMENTO(b, quadro_.itens().itens().paiDoQuadro());
}

// The row goes first: the item is priced from the structure, so writing it earlier would use the
// value before this change. The id returned is the one reported by CONFIRMAR_LINHA_ESTRUTURA.
qint64 EstruturaOrcamento::gravar(ord::Banco& b, LinhaEstruturaDoItem& l, qint64 id, const ord::Carimbo& carimbo) {
  l.linha.idEstrutura = id;
  qint64 gravada = 0;
  O::CONFIRMAR_LINHA_ESTRUTURA(b, l.linha, carimbo, &gravada);
  O::GRAVAR_ITEM_COM_ESTRUTURA(b, l.item, G::CARIMBO());
  return gravada;
}

bool EstruturaOrcamento::confirmarExclusao(qint64, const ord::LinhaLista& l) {
  return ord::pergunta(QStringLiteral("Item: ") + l.texto(QStringLiteral("DESCRI_INT_ITEM")) +
                           QStringLiteral("\n\nAtenção!! Deseja realmente Excluir esse Item de Estrutura?"),
                       QStringLiteral("EXCLUINDO"));
}

// A delete moves the structure value only (the module's); the item row
// keeps its prices until the item is saved.
void EstruturaOrcamento::excluirLinha(ord::Banco& b, qint64 id, const ord::Carimbo& carimbo) {
  // The new value is kept in valor_ because depoisDeExcluir is handed just an id and has no other
  // way to get the sum.
  valor_ = O::EXCLUIR_LINHA_ESTRUTURA(b, id, estrutura_->pai(), carimbo);
}

void EstruturaOrcamento::depoisDeExcluir(qint64) {
  ui.txt_subtotal_Estrutura->setText(ord::formatarMoeda(valor_.soma));
  ui.txt_vl_Unitario_Original->setText(ord::formatarNumero(valor_.soma, QStringLiteral("###,##0.0000")));
}

// The combos are filled before the register starts, with the same field numbers used elsewhere
// here to look up a component's texts.
void EstruturaOrcamento::iniciar() {
  carregarOuAvisar([&] { MDL_LOAD::COMPLETAR_COMBO_ITENS(*ui.cbo_Descr_Item_Estrutura, 3, 0); });
  carregarOuAvisar([&] { MDL_LOAD::COMPLETAR_COMBO_ITENS(*ui.cbo_Cod_Item_Estrutura, 1, 0); });
  estrutura_->iniciar();
}

bool EstruturaOrcamento::eventFilter(QObject* alvo, QEvent* ev) {
  if (ev->type() == QEvent::FocusOut) {
    if (alvo == ui.txt_Qtde_Estrutura) txt_Qtde_Estrutura_LostFocus();
    else if (alvo == ui.txt_vl_Unitario_Estrutura) txt_vl_Unitario_Estrutura_LostFocus();
  }
  // The event is passed on, so the line edit still does its own work on losing focus.
  return ParteOrcamento::eventFilter(alvo, ev);
}

// Takes the two factors as typed text and writes the formatted result to its box, from which ler
// later picks it up.
void EstruturaOrcamento::CALCULA_VALOR_SUBTOTAL_ITEM_ESTRUTURA() {
  const double v = O::CALCULA_VALOR_SUBTOTAL_ITEM_ESTRUTURA(ui.txt_Qtde_Estrutura->text(),
                                                            ui.txt_vl_Unitario_Estrutura->text());
  ui.txt_Valor_Total_Item_Estrutura->setText(O::TEXTO_VALOR_ESTRUTURA(v));
}

// Writes the item again from its frame and reopens it. False means no open item, an unreadable
// frame, a failed write or a failed reopening; the && keeps the item from being reopened when the
// write failed.
bool EstruturaOrcamento::SALVANDO_NOVOS_VALORES_APOS_TRAZER_ESTRUTURA() {
  const qint64 item = quadro_.itens().itemAberto();
  if (item == 0) return false;
  std::optional<O::Item> valores = quadro_.itens().itemDoQuadro();
  if (!valores) return false;
  valores->idOrcamentoItem = item;
  return quadro_.gravar(kErro,
                        [&](ord::Banco& b) {
                          O::TRAVA_ORCAMENTO(b, valores->idOrcamento);
                          O::GRAVAR_ITEM_COM_ESTRUTURA(b, *valores, G::CARIMBO());
                        }) &&
         quadro_.itens().abrirItem(item);
}

// A structure row points to its item by id, so an item not saved yet (0) cannot take any.
void EstruturaOrcamento::cmd_AddEstruturaOrcamento_Click() {
  if (quadro_.itens().itemAberto() == 0) {
    ord::erro(QStringLiteral("Item não Encontrado. Salve primeiramente o Item."), kErro);
    return;
  }
  estrutura_->adicionarClick();
}

// Shared by both combos. The id is read before limparQuadro, which clears the combos, and
// componente_ is set after it, or the clearing would drop the new choice. The subtotal is left for
// later, as the quantity has just been cleared.
void EstruturaOrcamento::componente(QComboBox* cbo, int indice) {
  const qint64 item = MDL_LOAD::ID_DO_ITEM(*cbo, indice);
  estrutura_->limparQuadro();
  componente_.definir(item, QString());
  if (item <= 0) return;
  carregarOuAvisar([&] {
    const auto l = ord::CONEXAO_BANCO().primeira(QStringLiteral("SELECT * FROM ITEM WHERE ID_ITEM = ?"), {item});
    if (!l) return;
    // Both combos are set while their signals are blocked, so that filling one does not set off
    // handlers halfway through.
    const QSignalBlocker b1(ui.cbo_Descr_Item_Estrutura);
    const QSignalBlocker b2(ui.cbo_Cod_Item_Estrutura);
    C::definirTexto(ui.cbo_Descr_Item_Estrutura, l->texto(QStringLiteral("DESCRI_EXT_ITEM")));
    C::definirTexto(ui.cbo_Cod_Item_Estrutura, l->texto(QStringLiteral("COD_EXT_ITEM")));
    ui.txt_vl_Unitario_Estrutura->setText(
        ord::formatarNumero(l->numero(QStringLiteral("VALOR_VENDA")), QStringLiteral("###,##0.0000")));
  });
  // Stored a second time, now with the description on show, so that the id and the text stay
  // paired.
  componente_.definir(item, ui.cbo_Descr_Item_Estrutura->currentText());
}

// Needs both a saved item to copy into and a product to copy from. Passes true for substituir,
// which goes on unchanged to CARREGAR_ESTRUTURA_DO_ITEM.
void EstruturaOrcamento::cmd_Load_Estrutura_Click() {
  const qint64 item = quadro_.itens().itemAberto();
  const qint64 produto = quadro_.itens().produto().produto().id();
  if (item < 1 || produto < 1) {
    ord::erro(QStringLiteral("Produto não encontrado."), QStringLiteral("IMPORTANDO ESTRUTURA..."));
    return;
  }
  copiarEstrutura(produto, true);
}

// Expects an item to be open already, as the button's handler checks. A product without a
// structure ends it silently, before any question.
void EstruturaOrcamento::copiarEstrutura(qint64 idProduto, bool substituir) {
  // Starts false, so a check that does not finish counts as no structure.
  bool temEstrutura = false;
  carregarOuAvisar([&] { temEstrutura = MDL_FUNCOES_ITEM::VERIFICA_ITEM_ESTRUTURA(ord::CONEXAO_BANCO(), idProduto); });
  if (!temEstrutura) return;
  if (!ord::pergunta(QStringLiteral("Deseja trazer a estrutura do Item : ") + MDL_LOAD::RETORNA_CAMPO_ITEM(idProduto, 3) +
                         QStringLiteral(" ?"),
                     QStringLiteral("IMPORTANDO ESTRUTURA..."))) {
    return;
  }
  const qint64 item = quadro_.itens().itemAberto();
  // Read before the transaction opens: an unreadable frame stops the copy with nothing written.
  std::optional<O::Item> valores = quadro_.itens().itemDoQuadro();
  if (!valores) return;
  valores->idOrcamentoItem = item;
  const qint64 orcamento = valores->idOrcamento;
  // The copy and the item saved again with the structure's price: one transaction.
  const bool gravou = quadro_.gravar(kErro, [&](ord::Banco& b) {
    O::TRAVA_ORCAMENTO(b, orcamento);
    // The copied rows must be in place before the next call prices the item from them.
    O::CARREGAR_ESTRUTURA_DO_ITEM(b, idProduto, orcamento, item, substituir, G::CARIMBO());
    O::GRAVAR_ITEM_COM_ESTRUTURA(b, *valores, G::CARIMBO());
  });
  // Reopened only after a successful write, to show the new rows and prices; after a failure the
  // frame keeps what was typed.
  if (gravou) quadro_.itens().abrirItem(item);
}
