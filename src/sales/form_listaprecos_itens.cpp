/*
 * Runs the rows of the open price list: the row frame, its item and seller choices, and the fill
 * with every item. The register itens_ does the generic loading, saving and deleting, and calls
 * back the hooks here for what it can't do alone. Item and seller are picked by text but stored by
 * id, so produto_ and vendedor_ hold the ids beside the boxes and must be cleared and set together
 * with them. After a row is saved or deleted the frame signals itensMudaram, and the list part
 * refreshes its header from that.
 */
#include "sales/form_listaprecos_itens.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeView>

#include "foundation/mdl_globais.h"
#include "lookups/mdl_load.h"
#include "lookups/pesquisa.h"
#include "platform/banco.h"
#include "platform/formato.h"
#include "platform/prompt.h"
#include "sales/campos_vendas.h"
#include "sales/mdl_lista_preco.h"
#include "screen_kit/campos.h"

namespace G = MDL_GLOBAIS;
namespace LP = MDL_LISTA_PRECO;
using C = ord::ControleCadastro;
using listaprecos::dataInvalida;
using listaprecos::mostrarItem;

namespace {

using ord::kErro;
// Shown by the two commands that need the id of a saved list: adding a row and filling the list
// with every item.
const QString kNaoSalva =
    QStringLiteral("Ação não permitida pois a Lista não foi Salva.\n\nSalve a lista para continuar.");
// One fixed digit and up to ten optional decimals, so a price such as 12.3456 keeps its decimals
// in the row frame.
const QString kSimples = QStringLiteral("0.##########");

// The rows with their item (deleted items too) and participants (live ones
// only), as the loaders name them.
const QString kItens = QStringLiteral(
    "(SELECT I.*, IT.COD_INT_ITEM, IT.DESCRI_INT_ITEM, CL.RazaoSocial AS Cliente, V.RazaoSocial AS Vendedor "
    "FROM LISTA_PRECO_ITENS I LEFT JOIN ITEM IT ON IT.ID_ITEM = I.ID_ITEM "
    "LEFT JOIN ENTIDADE CL ON CL.ID_ENTIDADE = I.ID_ENTIDADE AND CL.EXCLUIDO = 0 "
    "LEFT JOIN ENTIDADE V ON V.ID_ENTIDADE = I.ID_ENTIDADE_VENDEDOR AND V.EXCLUIDO = 0) X");

}  // namespace

ItensListaPreco::ItensListaPreco(QuadroListaPrecos& quadro, Ui::Form_ListaPrecos* controles)
    : ParteListaPrecos(quadro), ui(ControlesItensListaPreco::de(controles)) {
  using ord::campoSoLimpa;
  const auto oculta = [](const QString& coluna) { return ord::Coluna::oculto(coluna); };
  // Kept but not shown: as a box shows the number (textoSimples), empty for NULL.
  const auto ocultaNumero = [](const QString& coluna) { return ord::Coluna::oculto(coluna, ord::TipoColuna::Numero); };
  ord::Coluna valor = ord::Coluna::numero(QStringLiteral("Vl. Unitário"), QStringLiteral("Valor_Unitario"), 1800,
                                          QStringLiteral("###,##0.00"));
  // The cell's text is built here from Valor_Unitario, which is how the currency sign gets in
  // front of the number.
  valor.calculada = [](const ord::LinhaLista& l) {
    return QStringLiteral("R$ ") + ord::formatarMoeda(l.numero(QStringLiteral("Valor_Unitario")));
  };
  ord::Coluna vigencia = ord::Coluna::data(QStringLiteral("Vigência"), QStringLiteral("Dt_Vigencia"), 0, Qt::AlignLeft);
  vigencia.oculta = true;
  // The order of colunas is a contract: confirmarExclusao reads a cell by its position, hidden
  // columns included. The boxes given as campoSoLimpa are tied to no column here; carregarQuadro
  // fills the item and seller boxes and valoresDoQuadro supplies their ids. The buttons in
  // botoesDaTela are connected below to this class's own handlers, which make their checks before
  // passing the click on.
  itens_ = new C(
      {
          .tabela = LP::TABELA_LISTA_PRECO_ITENS(),
          .fonte = kItens,
          .lista = ui.lstv_ListaPrecos,
          .quadro = ui.frame_AdicionandoLista,
          .adicionar = ui.cmd_AdicionarLista,
          .excluir = ui.cmd_EXCLUIR_ITENS,
          .salvar = ui.cmd_SalvarListaProduto,
          .fechar = ui.cmd_FECHAR,
          .colunas = {oculta(QStringLiteral("ID_LISTA_PRECO")), oculta(QStringLiteral("ID_ITEM")),
                      ord::Coluna::texto(QStringLiteral("Cod. Produto"), QStringLiteral("COD_INT_ITEM"), 2000),
                      ord::Coluna::texto(QStringLiteral("Descr. Produto"), QStringLiteral("DESCRI_INT_ITEM"), 5500),
                      oculta(QStringLiteral("Cliente")), valor, vigencia, oculta(QStringLiteral("Vendedor")),
                      ocultaNumero(QStringLiteral("Comissao")), ocultaNumero(QStringLiteral("Aliq_IPI")),
                      ocultaNumero(QStringLiteral("Aliq_ICMS")),
                      ord::Coluna::texto(QStringLiteral("Observações"), QStringLiteral("OBS"), 5000)},
          .campos = {campoSoLimpa(ui.cbo_Item), campoSoLimpa(ui.cbo_DescricaoItem),
                     C::campo(ui.txt_ValorUnitario,
                             ord::regraNumero(QStringLiteral("Valor_Unitario"), QStringLiteral("Vl. Unitário"),
                                              kSimples, 10),
                             {.titulo = kErro}),
                     C::campoData(ui.txt_VigenciaValor, QStringLiteral("Dt_Vigencia"),
                                  {dataInvalida(QStringLiteral("Vigência até")), kErro}),
                     campoSoLimpa(ui.cbo_Vendedor),
                     C::campo(ui.txt_Comissao, ord::regraNumero(QStringLiteral("Comissao"), QStringLiteral("Comissão"), kSimples),
                             {.titulo = kErro}),
                     C::campoTexto(ui.txt_Identificacao, QStringLiteral("Identificacao")),
                     C::campoTexto(ui.txt_Observacoes, QStringLiteral("OBS"))},
          .filtraEmpresa = true,
          .gravaEmpresa = true,
          .trava = ord::TravaLista::AoEditar,
          .travadosNoQuadro = {ui.lstv_Listas},
          .quadroFicaAberto = true,
          .botoesDaTela = ord::BotaoDaTela::Adicionar | ord::BotaoDaTela::Excluir | ord::BotaoDaTela::Salvar,
          .tituloErro = kErro,
      },
      *this,
      this);
  connect(ui.cmd_AdicionarLista, &QToolButton::clicked, this, &ItensListaPreco::cmd_AdicionarLista_Click);
  connect(ui.cmd_SalvarListaProduto, &QToolButton::clicked, this, &ItensListaPreco::cmd_SalvarListaProduto_Click);
  connect(ui.cmd_EXCLUIR_ITENS, &QToolButton::clicked, this, &ItensListaPreco::cmd_EXCLUIR_ITENS_Click);
  // From here on the list part can reach this register through quadro_.itens(), which its hooks do
  // when a list is picked, added or cleared.
  quadro_.registrarItens(*itens_);
  connect(ui.cmd_Importar_ITENS, &QToolButton::clicked, this, &ItensListaPreco::cmd_Importar_ITENS_Click);
  connect(ui.cbo_Item, &QComboBox::activated, this, &ItensListaPreco::cbo_Item_Click);
  connect(ui.cbo_DescricaoItem, &QComboBox::activated, this, &ItensListaPreco::cbo_DescricaoItem_Click);
  // Both item boxes share one change handler, because the chosen item is dropped only when the two
  // are empty together.
  connect(ui.cbo_Item, &QComboBox::editTextChanged, this, &ItensListaPreco::cbo_Item_Change);
  connect(ui.cbo_DescricaoItem, &QComboBox::editTextChanged, this, &ItensListaPreco::cbo_Item_Change);
  connect(ui.cbo_Vendedor, &QComboBox::activated, this, &ItensListaPreco::cbo_Vendedor_Click);
  connect(ui.cbo_Vendedor, &QComboBox::editTextChanged, this, &ItensListaPreco::cbo_Vendedor_Change);
}

// The number 0 asks for the item's code and 2 for its description, the same numbers carregarQuadro
// passes to RETORNA_CAMPO_ITEM.
void ItensListaPreco::carregarCombos() {
  vendas::carregarOuAvisar([&] { MDL_LOAD::LOAD_COMBO_ENTIDADES(*ui.cbo_Vendedor, 0, 5); });
  vendas::carregarOuAvisar([&] { MDL_LOAD::COMPLETAR_COMBO_ITENS(*ui.cbo_Item, 0, 0); });
  vendas::carregarOuAvisar([&] { MDL_LOAD::COMPLETAR_COMBO_ITENS(*ui.cbo_DescricaoItem, 2, 0); });
}

// Emptying the boxes does not forget the ids behind them. Without this, idProduto could return the
// former row's item for a row whose code box is empty.
void ItensListaPreco::aoLimpar() {
  produto_.limpar();
  vendedor_.limpar();
  ui.lbl_descr_Interna->clear();
}

// The register fills the plain fields first; the item and seller are then looked up from the ids
// in the row and put in their boxes.
void ItensListaPreco::carregarQuadro(const ord::Linha& l) {
  itens_->carregarPadrao(l);
  const qint64 produto = l.inteiro(QStringLiteral("ID_ITEM"));
  {
    // Keeps cbo_Item_Change from acting on a half-filled pair of boxes.
    const QSignalBlocker b1(ui.cbo_Item);
    const QSignalBlocker b2(ui.cbo_DescricaoItem);
    C::definirTexto(ui.cbo_Item, MDL_LOAD::RETORNA_CAMPO_ITEM(produto, 0));
    C::definirTexto(ui.cbo_DescricaoItem, MDL_LOAD::RETORNA_CAMPO_ITEM(produto, 2));
  }
  // Ties the id to the text the code box really shows, since idProduto later asks produto_ for its
  // key with that same box.
  produto_.definir(produto, ui.cbo_Item->currentText());
  ui.lbl_descr_Interna->setText(ui.cbo_DescricaoItem->currentText());
  const qint64 vendedor = l.inteiro(QStringLiteral("ID_ENTIDADE_VENDEDOR"));
  // A row without a seller leaves the box as it was cleared. The id is set after the text because
  // an empty name would make cbo_Vendedor_Change clear vendedor_; in this order the id survives.
  if (vendedor > 0) {
    const QString nome = MDL_LOAD::RETORNA_NOME_ENTIDADE(vendedor, 0);
    C::definirTexto(ui.cbo_Vendedor, nome);
    vendedor_.definir(vendedor, nome);
  }
}

// Stops the save when a plain field is refused. Otherwise it adds the two ids, which no field of
// the register carries.
bool ItensListaPreco::valoresDoQuadro(ord::Valores& v) {
  if (!itens_->valoresPadrao(v)) return false;
  v.emplace_back(QStringLiteral("ID_ITEM"), idProduto());
  v.emplace_back(QStringLiteral("ID_ENTIDADE_VENDEDOR"), vendedor_.chave(*ui.cbo_Vendedor));
  return true;
}

void ItensListaPreco::gravarJunto(ord::Banco& b, qint64) {
  // Writes through the connection handed in, so the list's stamp stands or falls with the row. The
  // list comes from paiDoQuadro(), the parent held for the frame, while a deletion uses pai(), the
  // parent of the rows shown.
  LP::SALVAR_ALTERACAO_AO_ALTERAR_ITEM_SALVAR_OU_EXCLUIR(b, itens_->paiDoQuadro(), G::CARIMBO());
}

void ItensListaPreco::excluirJunto(ord::Banco& b, qint64) {
  LP::SALVAR_ALTERACAO_AO_ALTERAR_ITEM_SALVAR_OU_EXCLUIR(b, itens_->pai(), G::CARIMBO());
}

void ItensListaPreco::depoisDeSalvar(qint64) {
  // The save has just changed the list's stamp, so the list part must read its header again. The
  // focus returns to the code box because the frame stays open for the next row.
  Q_EMIT quadro_.itensMudaram();
  ui.cbo_Item->setFocus(Qt::OtherFocusReason);
}

bool ItensListaPreco::confirmarExclusao(qint64, const ord::LinhaLista& item) {
  // Position 3 is the item's description: ID_LISTA_PRECO is 0, ID_ITEM 1 and the code 2. A column
  // put in before it changes what the question shows.
  return ord::pergunta(
      QStringLiteral("Item : ") + item.texto(3) + QStringLiteral("\n\nAtenção!! Deseja realmente Excluir esse Item?"),
      QStringLiteral("EXCLUINDO"));
}

// ---------------------------------------------------------------- rows

void ItensListaPreco::cmd_AdicionarLista_Click() {
  // A list not saved yet has edit id 0, and a row would have no list to belong to.
  if (quadro_.listas().idEdicao() == 0) {
    ord::erro(kNaoSalva, kErro);
    return;
  }
  itens_->adicionarClick();
}

// Gives 0 when there is no item. With "A1" in the code box, the key for that box is returned. With
// the code box empty, a description shown and id 7 held, it returns 7. With both boxes empty it
// returns 0, even if an id is still held.
qint64 ItensListaPreco::idProduto() const {
  // The item the code box shows; an item without a code is the one picked by
  // its description.
  if (!ui.cbo_Item->currentText().isEmpty()) return produto_.chave(*ui.cbo_Item);
  if (ui.cbo_DescricaoItem->currentText().isEmpty()) return 0;
  return produto_.id() > 0 ? produto_.id() : produto_.chave(*ui.cbo_DescricaoItem);
}

void ItensListaPreco::cmd_SalvarListaProduto_Click() {
  // With the frame closed there is nothing to save, so the click passes without a message. The
  // item is checked before salvarClick because valoresDoQuadro adds the id as it is, even 0.
  if (!itens_->quadroAberto()) return;
  if (idProduto() <= 0) {
    ord::erro(QStringLiteral("Nenhum Item Válido Selecionado."), kErro);
    return;
  }
  itens_->salvarClick();
}

void ItensListaPreco::cmd_FECHAR_Click() { itens_->fecharQuadroClick(); }

void ItensListaPreco::cmd_EXCLUIR_ITENS_Click() {
  // The row count tells whether something was deleted: 12 rows becoming 11 sends the signal, while
  // a refused question leaves 12 and sends none.
  const int antes = itens_->linhas();
  itens_->excluirClick();
  if (itens_->linhas() != antes) Q_EMIT quadro_.itensMudaram();
}

void ItensListaPreco::cbo_Item_Click(int indice) {
  // The choice must be recorded first, since CARREGA_DADOS_PRODUTO works from the id in produto_.
  produto_.escolher(*ui.cbo_Item, indice);
  CARREGA_DADOS_PRODUTO();
}

void ItensListaPreco::cbo_DescricaoItem_Click(int indice) {
  produto_.escolher(*ui.cbo_DescricaoItem, indice);
  CARREGA_DADOS_PRODUTO();
}

void ItensListaPreco::cbo_Item_Change() {
  // Emptying the code while the description still shows keeps the item, which is how an item
  // without a code stays chosen.
  if (ui.cbo_Item->currentText().isEmpty() && ui.cbo_DescricaoItem->currentText().isEmpty()) LIMPA_DADOS_PRODUTO();
}

// Fills both boxes from the chosen id, whichever box it was picked in. The id is then tied again
// to the code box's text, because a pick by description has just rewritten that box. If no live
// item is found, the choice and the boxes stay as they are.
void ItensListaPreco::CARREGA_DADOS_PRODUTO() {
  if (mostrarItem(produto_.id(), ui.cbo_Item, ui.cbo_DescricaoItem)) {
    produto_.definir(produto_.id(), ui.cbo_Item->currentText());
  }
}

void ItensListaPreco::LIMPA_DADOS_PRODUTO() {
  produto_.limpar();
  // Emptying the boxes would otherwise run cbo_Item_Change, which calls this method again.
  const QSignalBlocker b1(ui.cbo_Item);
  const QSignalBlocker b2(ui.cbo_DescricaoItem);
  C::esvaziar(ui.cbo_Item);
  C::esvaziar(ui.cbo_DescricaoItem);
}

void ItensListaPreco::cbo_Vendedor_Click(int indice) { vendedor_.escolher(*ui.cbo_Vendedor, indice); }

void ItensListaPreco::cbo_Vendedor_Change(const QString& texto) {
  // Only an empty box drops the seller here; other text is left for vendedor_.chave to settle when
  // the row is saved.
  if (texto.isEmpty()) vendedor_.limpar();
}

// ---------------------------------------------------------------- fill

void ItensListaPreco::cmd_Importar_ITENS_Click() {
  if (quadro_.listas().idEdicao() == 0) {
    ord::erro(kNaoSalva, kErro);
    return;
  }
  if (!ord::pergunta(QStringLiteral("Deseja mesmo inserir TODOS os itens para essa lista?\n"
                                    "Essa ação é irreversível e pode levar um tempo."),
                     QStringLiteral("IMPORTANDO..."))) {
    return;
  }
  // On a database error the user has already been told, so the command just ends without reloading
  // the rows.
  if (!INSERIR_TODOS_ITENS_NA_LISTA_DE_PRECO()) return;
  CARREGA_LISTVIEW_LISTA_PRECO_ITENS();
  ord::aviso(QStringLiteral("Intens importados com sucesso."), ord::Icone::Exclamacao, QStringLiteral("IMPORTANDO..."));
}

bool ItensListaPreco::INSERIR_TODOS_ITENS_NA_LISTA_DE_PRECO() {
  const qint64 id = quadro_.listas().idEdicao();
  // Returns false without a message when no saved list is open; the button has already checked
  // this and told the user.
  if (id == 0) return false;
  try {
    LP::INSERIR_TODOS_ITENS_NA_LISTA_DE_PRECO(ord::CONEXAO_BANCO(), id, G::ID_EMPRESA_LOGADA, G::CARIMBO());
  } catch (const ord::ErroBanco& e) {
    // Only database errors become a message and false; another kind of exception goes on to the
    // caller.
    ord::erro(e.texto(), kErro);
    return false;
  }
  return true;
}
