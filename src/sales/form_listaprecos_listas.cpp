/*
 * Runs the lists themselves: the list of lists, the open list's header, the filter boxes and the
 * copy of a list. The register listas_ does the generic work and calls the hooks here, which keep
 * the row register pointed at the right list through definirPai, with 0 for a list not saved yet.
 * The signal itensMudaram comes back from the rows and makes the header labels be read again. The
 * filter area keeps its own chosen item and entity, apart from the list being edited.
 */
#include "sales/form_listaprecos_listas.h"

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
// The name this screen goes by in the entity search. Registering, removing and opening must all
// use the same text, or the chosen entity would not reach RECEBE_ID_ENTIDADE.
const QString kTelaListaPrecos = QStringLiteral("Form_ListaPrecos");

// The lists with their live-row count, counted in the same query.
const QString kListas = QStringLiteral(
    "(SELECT L.*, (SELECT COUNT(*) FROM LISTA_PRECO_ITENS I "
    "WHERE I.ID_LISTA_PRECO = L.ID_LISTA_PRECO AND I.EXCLUIDO = 0) AS Qtde_Itens FROM LISTA_PRECO L) X");

}  // namespace

ListasPreco::ListasPreco(QuadroListaPrecos& quadro, Ui::Form_ListaPrecos* controles)
    : ParteListaPrecos(quadro), ui(ControlesListasPreco::de(controles)) {
  // The list's number is the first column, the position confirmarExclusao reads. The box
  // txt_num_lista is given no column, so the number is never saved from it; carregarQuadro writes
  // it in.
  listas_ = new C(
      {
          .tabela = LP::TABELA_LISTA_PRECO(),
          .fonte = kListas,
          .lista = ui.lstv_Listas,
          .quadro = ui.frm_Lista,
          .adicionar = ui.Cmd_ADDLISTA,
          .excluir = ui.cmd_EXCLUIR_Lista,
          .salvar = ui.cmd_Salvar_Lista,
          .fechar = ui.cmd_Voltar_Lista,
          .colunas = {ord::Coluna::texto(QStringLiteral("Número Lista"), QStringLiteral("ID_LISTA_PRECO"), 1500,
                                         Qt::AlignCenter),
                      ord::Coluna::texto(QStringLiteral("Nome Lista"), QStringLiteral("Nome_Lista"), 6000),
                      ord::Coluna::data(QStringLiteral("Data Abertura"), QStringLiteral("Data_Abertura"), 1500,
                                        Qt::AlignLeft),
                      ord::Coluna::texto(QStringLiteral("Qtde Itens"), QStringLiteral("Qtde_Itens"), 1200)},
          .campos = {C::campoTexto(ui.txt_NomeLista, QStringLiteral("Nome_Lista")),
                     C::campoData(ui.txt_DataAbertura, QStringLiteral("Data_Abertura"),
                                  {dataInvalida(QStringLiteral("DT.Abertura")), kErro}),
                     C::campoTexto(ui.txt_OBS_Cabecalho, QStringLiteral("OBS")),
                     C::campoTexto(ui.txt_num_lista, QString())},
          .filtraEmpresa = true,
          .gravaEmpresa = true,
          .tituloErro = kErro,
      },
      *this,
      this);
  quadro_.registrarListas(*listas_);
  // A saved or deleted row changes the list's last-change stamp in the database, so the labels
  // showing it are read again.
  connect(&quadro_, &QuadroListaPrecos::itensMudaram, this, &ListasPreco::CARREGAR_DADOS_CRIACAO_EDICAO_LISTA_DE_PRECO);
  connect(ui.cmd_Duplicar, &QToolButton::clicked, this, &ListasPreco::cmd_Duplicar_Click);
  connect(ui.cbo_item_pesquisa, &QComboBox::activated, this, &ListasPreco::cbo_item_pesquisa_Click);
  connect(ui.cbo_descr_pesquisa, &QComboBox::activated, this, &ListasPreco::cbo_descr_pesquisa_Click);
  connect(ui.cbo_item_pesquisa, &QComboBox::editTextChanged, this, &ListasPreco::cbo_pesquisa_Change);
  connect(ui.cbo_descr_pesquisa, &QComboBox::editTextChanged, this, &ListasPreco::cbo_pesquisa_Change);
  connect(ui.cmd_PESQUISAR, &QToolButton::clicked, this, &ListasPreco::cmd_PESQUISAR_Click);
  connect(ui.txt_Entidade, &QLineEdit::textChanged, this, &ListasPreco::txt_Entidade_Change);
  ord::Pesquisa::registrarRecebedor(ord::Pesquisa::Dialogo::Entidade, kTelaListaPrecos,
                                    [this](qint64 id) { RECEBE_ID_ENTIDADE(id); });
}

// The registered receiver holds a pointer to this object, so it has to be removed before the
// object is gone.
ListasPreco::~ListasPreco() { ord::Pesquisa::removerRecebedor(ord::Pesquisa::Dialogo::Entidade, kTelaListaPrecos); }

void ListasPreco::carregarCombos() {
  vendas::carregarOuAvisar([&] { MDL_LOAD::COMPLETAR_COMBO_ITENS(*ui.cbo_item_pesquisa, 0, 0); });
  vendas::carregarOuAvisar([&] { MDL_LOAD::COMPLETAR_COMBO_ITENS(*ui.cbo_descr_pesquisa, 2, 0); });
  // The filter starts with no item chosen, whatever filling the two boxes did to the choice.
  produtoPesquisa_.limpar();
}

// The rows follow the list picked, as the order screen's items follow their order.
void ListasPreco::aoClicar(qint64 id) { quadro_.itens().definirPai(id); }

void ListasPreco::aoLimpar() {
  // The open row frame belongs to the list being left, so it is closed before the header is
  // emptied.
  quadro_.itens().fecharQuadroClick();
  ui.lbl_DtCriacao->clear();
  ui.lbl_UltimaAlteracao->clear();
}

void ListasPreco::aoAdicionar() {
  ui.txt_DataAbertura->setText(G::DATA_SISTEMA_TEXTO());
  // Parent 0 detaches the rows from the list shown before; the new list has no id until it is
  // saved.
  quadro_.itens().definirPai(0);
}

// Also points the row register at this list, so opening a list brings its rows along. The labels
// are read last and go by idEdicao(), so the register must already hold this list's id when it
// calls the hook.
void ListasPreco::carregarQuadro(const ord::Linha& l) {
  listas_->carregarPadrao(l);
  const qint64 id = l.inteiro(QStringLiteral("ID_LISTA_PRECO"));
  ui.txt_num_lista->setText(QString::number(id));
  quadro_.itens().definirPai(id);
  CARREGAR_DADOS_CRIACAO_EDICAO_LISTA_DE_PRECO();
}

// The values are gathered apart first, so v stays untouched when a field is refused. With the name
// box empty and the date and notes filled, only Data_Abertura and OBS are passed on.
bool ListasPreco::valoresDoQuadro(ord::Valores& v) {
  ord::Valores todos;
  if (!listas_->valoresPadrao(todos)) return false;
  // An empty box leaves its column as it was: emptying the name of a saved
  // list keeps the stored name.
  for (auto& [coluna, valor] : todos) {
    if (!valor.isNull()) v.emplace_back(coluna, valor);
  }
  return true;
}

// The frame stays on the list just saved: its rows can be added at once.
void ListasPreco::depoisDeSalvar(qint64 id) {
  // Opening the saved list again runs carregarQuadro, which gives the frame its number, rows and
  // labels. If it can't be opened, the success message is not shown.
  if (!listas_->editar(id)) return;
  ord::aviso(QStringLiteral("Salvo com Sucesso."), ord::Icone::Exclamacao, QStringLiteral("SALVANDO..."));
}

bool ListasPreco::confirmarExclusao(qint64, const ord::LinhaLista& item) {
  // Position 0 is the list's number, the first column of the list.
  return ord::pergunta(QStringLiteral("Item : ") + item.texto(0) +
                           QStringLiteral("\n\nAtenção!! Deseja realmente Excluir essa Lista de Preço?"),
                       QStringLiteral("EXCLUINDO"));
}

// ---------------------------------------------------------------- header

void ListasPreco::CARREGAR_DADOS_CRIACAO_EDICAO_LISTA_DE_PRECO() {
  // Emptied before any test, so the labels never keep another list's data when no list is open or
  // its row is not found.
  ui.lbl_DtCriacao->clear();
  ui.lbl_UltimaAlteracao->clear();
  const qint64 id = listas_->idEdicao();
  if (id == 0) return;
  vendas::carregarOuAvisar([&] {
    const auto l = ord::CONEXAO_BANCO().primeira(
        QStringLiteral("SELECT DATA_CADASTRO, USUARIO_CADASTRO, DATA_ULT_ALT, HORA_ULT_ALT, USUARIO_ULT_ALT "
                       "FROM LISTA_PRECO WHERE ID_LISTA_PRECO = ?"),
        {id});
    if (!l) return;
    ui.lbl_DtCriacao->setText(QStringLiteral("Criado em : ") + ord::dataBr(l->data(QStringLiteral("DATA_CADASTRO"))) +
                               QStringLiteral(" /  Usuário : ") + l->texto(QStringLiteral("USUARIO_CADASTRO")));
    // Only hours and minutes are shown: 14:05:09 becomes "14:05h". A missing time gives an invalid
    // QTime, whose text is empty.
    const QTime hora = l->valor(QStringLiteral("HORA_ULT_ALT")).toTime();
    ui.lbl_UltimaAlteracao->setText(QStringLiteral("Ultima Alteração em : ") +
                                     ord::dataBr(l->data(QStringLiteral("DATA_ULT_ALT"))) + QStringLiteral(" - ") +
                                     hora.toString(QStringLiteral("hh:mm")) + QStringLiteral("h /  Usuário : ") +
                                     l->texto(QStringLiteral("USUARIO_ULT_ALT")));
  });
}

// ---------------------------------------------------------------- filter area

void ListasPreco::cbo_item_pesquisa_Click(int indice) {
  // The pick is recorded before the boxes are filled, because CARREGA_DADOS_PRODUTO_PESQUISA reads
  // the id from produtoPesquisa_.
  produtoPesquisa_.escolher(*ui.cbo_item_pesquisa, indice);
  CARREGA_DADOS_PRODUTO_PESQUISA();
}

void ListasPreco::cbo_descr_pesquisa_Click(int indice) {
  produtoPesquisa_.escolher(*ui.cbo_descr_pesquisa, indice);
  CARREGA_DADOS_PRODUTO_PESQUISA();
}

void ListasPreco::cbo_pesquisa_Change() {
  // Either box may be emptied alone without losing the filter's item; it goes only when both are
  // empty.
  if (ui.cbo_item_pesquisa->currentText().isEmpty() && ui.cbo_descr_pesquisa->currentText().isEmpty()) {
    LIMPA_DADOS_PRODUTO_PESQUISA();
  }
}

void ListasPreco::CARREGA_DADOS_PRODUTO_PESQUISA() {
  // The result is not needed: when no live item is found, both boxes simply keep their text.
  mostrarItem(produtoPesquisa_.id(), ui.cbo_item_pesquisa, ui.cbo_descr_pesquisa);
}

void ListasPreco::LIMPA_DADOS_PRODUTO_PESQUISA() {
  produtoPesquisa_.limpar();
  // Without the blockers, emptying the boxes would run cbo_pesquisa_Change and come back into this
  // method.
  const QSignalBlocker b1(ui.cbo_item_pesquisa);
  const QSignalBlocker b2(ui.cbo_descr_pesquisa);
  C::esvaziar(ui.cbo_item_pesquisa);
  C::esvaziar(ui.cbo_descr_pesquisa);
}

// Nothing is returned here; the chosen entity arrives later through the receiver registered in the
// constructor.
void ListasPreco::cmd_PESQUISAR_Click() { ord::Pesquisa::abrirEntidade(kTelaListaPrecos); }

void ListasPreco::RECEBE_ID_ENTIDADE(qint64 idEntidade) {
  idClientePesquisa_ = idEntidade;
  // If the name comes back empty, an unblocked change would run txt_Entidade_Change and reset the
  // id just stored to 0.
  const QSignalBlocker bloqueio(ui.txt_Entidade);
  ui.txt_Entidade->setText(MDL_LOAD::RETORNA_NOME_ENTIDADE(idEntidade, 0));
}

void ListasPreco::txt_Entidade_Change(const QString& texto) {
  if (texto.isEmpty()) idClientePesquisa_ = 0;
}

// ---------------------------------------------------------------- copy

void ListasPreco::cmd_Duplicar_Click() {
  // Copies the list selected in the list of lists, not the one open in the frame. With none
  // selected the click does nothing.
  const qint64 id = listas_->idSelecionado();
  if (id == 0) return;
  if (!ord::pergunta(QStringLiteral("Lista Numero : ") + QString::number(id) +
                         QStringLiteral("\n\nAtenção!! Deseja realmente Duplicar essa Lista de Preço?"),
                     QStringLiteral("DUPLICANDO..."))) {
    return;
  }
  // The panel is painted before the copy starts; no event is processed
  // while it runs.
  ui.frmAguarde->raise();
  ui.frmAguarde->show();
  ui.frmAguarde->repaint();
  const bool copiada = DUPLICAR_LISTA_DE_PRECO(id);
  ui.frmAguarde->setAutoFillBackground(true);
  ui.frmAguarde->hide();
  // The lists are read again only after a finished copy, so that the new one appears; after a
  // failure the list stays as it was.
  if (copiada) CARREGA_LISTVIEW_LISTA_PRECO();
}

// Returns true only when the copy ran to its end. An ord::Erro is shown to the user here and
// becomes false, so the caller still gets to hide the waiting panel.
bool ListasPreco::DUPLICAR_LISTA_DE_PRECO(qint64 idListaPreco) {
  try {
    LP::DUPLICAR_LISTA_DE_PRECO(ord::CONEXAO_BANCO(), idListaPreco, G::CARIMBO());
  } catch (const ord::Erro& e) {
    ord::erro(e.texto(), kErro);
    return false;
  }
  return true;
}
