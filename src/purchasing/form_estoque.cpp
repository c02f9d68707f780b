/*
 * Lists the stock items with their balances, shows the selected item's warehouses, and lets the
 * clerk replace one warehouse balance with a counted quantity. The search box and the four field
 * options decide what itens_ reads; each refill selects its first row, whose key becomes
 * itemListado_ and the parent of depositos_. A click on a warehouse puts its key in saldo_ and its
 * balance in carregado_ and textoCarregado_, which the save needs. The save compares against that
 * loaded balance, so it must follow a successful load.
 */
#include "purchasing/form_estoque.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTreeView>

#include "foundation/mdl_funcoes_tela.h"
#include "lookups/dialogo_pesquisa.h"
#include "lookups/mdl_load.h"
#include "platform/banco.h"
#include "platform/dominio_numero.h"
#include "platform/formato.h"
#include "platform/nao_encontrado.h"
#include "platform/prompt.h"
#include "platform/regra_coluna.h"
#include "platform/tela.h"
#include "platform/vigia_quadro.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/campos.h"
#include "stock/mdl_estoque.h"
#include "ui_form_estoque.h"

namespace {

using C = ord::ControleCadastro;
using ord::kErro;
const QString kQuantidade = QStringLiteral("###,##0.00");

}  // namespace

Form_Estoque::Form_Estoque(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::Form_Estoque>()) {
  ui->setupUi(this);
  // The shown field is one of four, chosen by the options: each row reads them all.
  ord::Coluna produto = ord::Coluna::calculo(QStringLiteral("Produto"), 4200, Qt::AlignLeft,
                                             [this](const ord::LinhaLista& l) { return l.texto(campo()); });
  // The sum is made inside a subquery so that TT can be treated as a plain column: 80 available
  // and 20 reserved show a total of 100. The four hidden columns must stay, because the calculated
  // "Produto" column reads whichever of them campo() names.
  itens_ = new C(
      {
          .tabela = {.nome = QStringLiteral("ITEM"), .chave = QStringLiteral("ID_ITEM"),
                     .exclusao = ord::Exclusao::Nenhuma},
          .fonte = QStringLiteral("(SELECT I.*, (I.Estoque_Atual + I.Estoque_Reservado) AS TT FROM ITEM I) X"),
          .lista = ui->ListV_Estoque,
          .colunas = {produto,
                      ord::Coluna::numero(QStringLiteral("Disponivel"), QStringLiteral("Estoque_Atual"), 1300, kQuantidade),
                      ord::Coluna::numero(QStringLiteral("Reservado"), QStringLiteral("Estoque_Reservado"), 1300,
                                          kQuantidade),
                      ord::Coluna::numero(QStringLiteral("Total"), QStringLiteral("TT"), 1300, kQuantidade),
                      ord::Coluna::oculto(QStringLiteral("DESCRI_EXT_ITEM")),
                      ord::Coluna::oculto(QStringLiteral("DESCRI_INT_ITEM")),
                      ord::Coluna::oculto(QStringLiteral("COD_EXT_ITEM")),
                      ord::Coluna::oculto(QStringLiteral("COD_INT_ITEM"))},
          .abreNoDuploClique = false,
          .tituloErro = kErro,
      },
      *this,
      this);

  // Reads the rows of one item, given through definirPai. The key at the end of the order keeps
  // warehouses of equal or missing name in a steady sequence. No hooks are passed, so its clicks
  // are connected below.
  depositos_ = new C(
      {
          .tabela = {.nome = QStringLiteral("ESTOQUE_DEPOSITOS_PROD"),
                     .chave = QStringLiteral("ID_ESTOQUE_DEPOSITO_PROD"),
                     .exclusao = ord::Exclusao::Nenhuma,
                     .pai = QStringLiteral("ID_ITEM")},
          .fonte = QStringLiteral("CON_ESTOQUE_DEPOSITO_PROD"),
          .ordem = QStringLiteral("Nome_Deposito NULLS FIRST, ID_ESTOQUE_DEPOSITO_PROD"),
          .lista = ui->ListV_Depositos,
          .colunas = {ord::Coluna::oculto(QStringLiteral("ID_ITEM"), ord::TipoColuna::Inteiro),
                      ord::Coluna::oculto(QStringLiteral("ID_ESTOQUE_DEPOSITO"), ord::TipoColuna::Inteiro),
                      ord::Coluna::texto(QStringLiteral("Depósito"), QStringLiteral("Nome_Deposito"), 2600),
                      ord::Coluna::numero(QStringLiteral("Quantidade"), QStringLiteral("QUANTIDADE"), 1300, kQuantidade),
                      ord::Coluna::marca(QStringLiteral("Reserva"), QStringLiteral("Reserva_Estoque"), 900,
                                         QStringLiteral("SIM"), QStringLiteral("NÃO"))},
          .abreNoDuploClique = false,
          .tituloErro = kErro,
      },
      this);

  connect(ui->opt_Desc_Externa, &QRadioButton::clicked, this, &Form_Estoque::opt_Desc_Externa_Click);
  connect(ui->opt_Desc_Interna, &QRadioButton::clicked, this, &Form_Estoque::opt_Desc_Interna_Click);
  connect(ui->opt_codg_Externo, &QRadioButton::clicked, this, &Form_Estoque::opt_codg_Externo_Click);
  connect(ui->opt_codg_Interno, &QRadioButton::clicked, this, &Form_Estoque::opt_codg_Interno_Click);
  connect(ui->cbo_item_pesquisa, &QComboBox::editTextChanged, this, &Form_Estoque::cbo_item_pesquisa_Change);
  connect(ui->cbo_item_pesquisa, &QComboBox::activated, this, &Form_Estoque::cbo_item_pesquisa_Click);
  connect(ui->cmd_atualizar, &QPushButton::clicked, this, &Form_Estoque::cmd_atualizar_Click);
  connect(ui->ListV_Estoque, &QTreeView::clicked, this, &Form_Estoque::ListV_Estoque_Click);
  connect(ui->ListV_Depositos, &QTreeView::clicked, this, &Form_Estoque::ListV_Depositos_Click);
  connect(ui->ListV_Depositos, &QTreeView::doubleClicked, this, &Form_Estoque::ListV_Depositos_DblClick);
  connect(ui->cmd_Salvar_Mov_estoque, &QPushButton::clicked, this, &Form_Estoque::cmd_Salvar_Mov_estoque_Click);
  connect(ui->cmd_fechar_Moviemento_Estoque, &QPushButton::clicked, this,
          &Form_Estoque::cmd_fechar_Moviemento_Estoque_Click);
  ui->frm_lancamento_estoque->hide();
  // The count typed into the frame is asked about before Esc or the close box throws it away.
  new ord::VigiaQuadro(ui->frm_lancamento_estoque);
  ord::FiltroTeclado::instalar(this);
}

void Form_Estoque::filtroLista(QString& condicoes, ord::Params& params) {
  namespace P = ord::Pesquisa;
  // A chosen item wins over typed text and gives exactly one key; without either, no condition is
  // added. The parameters are matched by position, so each condition must be added together with
  // its own value.
  if (itemEscolhido_ >= 1) {
    condicoes += QStringLiteral(" AND ID_ITEM = ?");
    params << itemEscolhido_;
  } else if (!pesquisa_.isEmpty()) {
    condicoes += P::filtroTexto(campo());
    params << P::padraoComecaLiteral(pesquisa_);
  }
}

// Sorts by the same field that is shown and searched, so changing the option changes all three.
QString Form_Estoque::ordemLista() { return C::ordemTexto(campo(), QStringLiteral("ID_ITEM")); }

std::optional<qint64> Form_Estoque::limiteLista() {
  return ord::Pesquisa::limiteDaCaixa(ui->txt_QtdeListV->text());
}

void Form_Estoque::aoSoltarTecla() { ListV_Estoque_KeyUp(); }

// A refilled list shows its first item's warehouses.
void Form_Estoque::aoListar() {
  // Moving to the row is followed by an explicit call of the click handler, as it is that handler
  // which takes over the key and reads the warehouses. In an empty list the key is 0, and the
  // warehouse list gets no item.
  itens_->irPara(0);
  ListV_Estoque_Click();
}

Form_Estoque::~Form_Estoque() = default;

ord::RegraColuna Form_Estoque::regraContagem() {
  const ord::DominioNumero& d = MDL_ESTOQUE::DOMINIO_CONTAGEM();
  // Column, label and limits come from MDL_ESTOQUE's domain, so a changed limit belongs there and
  // not in this form. Vazio::Zero is what makes an empty box a count of 0.
  ord::RegraColuna r = ord::regraNumero(d.coluna, d.rotulo, {}, -1, ord::Vazio::Zero);
  r.caixa = QStringLiteral("txt_Quantidade");
  return ord::regraDoDominio(std::move(r), d);
}

void Form_Estoque::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  // Qt sends a show event each time the window is shown again, while the loading must happen once.
  if (!carregada_) Form_Load();
}

// The answer is both a column name placed in the SQL and the name of a hidden column of itens_, so
// a new option needs its column there too. With no option checked it falls to the external
// description.
QString Form_Estoque::campo() const {
  if (ui->opt_Desc_Interna->isChecked()) return QStringLiteral("DESCRI_INT_ITEM");
  if (ui->opt_codg_Externo->isChecked()) return QStringLiteral("COD_EXT_ITEM");
  if (ui->opt_codg_Interno->isChecked()) return QStringLiteral("COD_INT_ITEM");
  return QStringLiteral("DESCRI_EXT_ITEM");
}

// The same choice as campo(), in the numbering MDL_LOAD takes: internal description 2, external
// code 1, internal code 0, external description 3. The two functions must change together, or the
// combo box would offer one field while the list searches another.
int Form_Estoque::numeroCampo() const {
  if (ui->opt_Desc_Interna->isChecked()) return 2;
  if (ui->opt_codg_Externo->isChecked()) return 1;
  if (ui->opt_codg_Interno->isChecked()) return 0;
  return 3;
}

void Form_Estoque::Form_Load() {
  // Set before the reads: an error box shown during them runs its own event loop, and a show event
  // arriving then would start the loading again.
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  CARREGA_COMBO_CONFORME_SELECAO();
  CARREGA_LISTVIEW_PROD_DEST();
  Form_Activate();
  // Connected last, with the first activation called by hand just above. Later activations only
  // renew the record count.
  ord::ligarAtivacao(this, [this] { Form_Activate(); });
}

void Form_Estoque::Form_Activate() {
  ui->txt_tt_Registros->clear();
  ui->txt_tt_Registros->setText(MOSTRAR_QTDE_REGISTROS());
}

QString Form_Estoque::MOSTRAR_QTDE_REGISTROS() {
  try {
    // Counts the items not marked as deleted in the whole table, whatever the list's filter or row
    // limit. A failure leaves the box empty.
    return ord::CONEXAO_BANCO().escalar(QStringLiteral("SELECT COUNT(ID_ITEM) AS CONT FROM ITEM WHERE EXCLUIDO = 0"))
        .toString();
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return QString();
  }
}

void Form_Estoque::CARREGA_COMBO_CONFORME_SELECAO() {
  // Refilling the box and putting its text back would otherwise emit editTextChanged, and
  // cbo_item_pesquisa_Change would reload the list for each of those steps.
  const QSignalBlocker bloqueio(ui->cbo_item_pesquisa);
  const QString texto = ui->cbo_item_pesquisa->currentText();
  try {
    MDL_LOAD::LOAD_COMBO_ITENS(*ui->cbo_item_pesquisa, numeroCampo(), 0);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
  // Clearing the index also clears the edit text, so the typed text is put back after it. Both
  // lines run after a failed load too, and what the user typed survives.
  ui->cbo_item_pesquisa->setCurrentIndex(-1);
  ui->cbo_item_pesquisa->setEditText(texto);
}

void Form_Estoque::CARREGA_LISTVIEW_PROD_DEST() { itens_->carregarLista(); }

void Form_Estoque::CARREGA_LISTVIEW_DEPOSITOS_QTDS() { depositos_->definirPai(itemListado_); }

void Form_Estoque::opcao_Click() {
  // The combo box keeps the typed text while its entries change, so the same text is then searched
  // in the newly chosen field.
  CARREGA_COMBO_CONFORME_SELECAO();
  CARREGA_LISTVIEW_PROD_DEST();
}

void Form_Estoque::cbo_item_pesquisa_Change(const QString& texto) {
  pesquisa_.clear();
  // The old item's warehouses go before the list is read again; aoListar then brings those of the
  // new first row. This runs on every change of the text, so typing "par" reads the list three
  // times.
  depositos_->definirPai(0);
  if (texto.isEmpty()) itemEscolhido_ = 0;
  else pesquisa_ = texto;
  CARREGA_LISTVIEW_PROD_DEST();
}

void Form_Estoque::cbo_item_pesquisa_Click(int indice) {
  try {
    itemEscolhido_ = MDL_LOAD::RETORNA_ID_ITEM(ui->cbo_item_pesquisa->itemText(indice), numeroCampo());
  } catch (const ord::NaoEncontrado&) {
    // With no item of that text the key goes back to 0, and filtroLista falls back to the typed
    // text. A database error instead returns with the earlier choice and the list untouched.
    itemEscolhido_ = 0;
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return;
  }
  depositos_->definirPai(0);
  CARREGA_LISTVIEW_PROD_DEST();
}

void Form_Estoque::ListV_Estoque_Click() {
  itemListado_ = itens_->idSelecionado();
  CARREGA_LISTVIEW_DEPOSITOS_QTDS();
}

void Form_Estoque::ListV_Depositos_Click() {
  saldo_ = depositos_->idSelecionado();
  // Clearing comes before loading, so a balance that cannot be read leaves empty boxes and no
  // carregado_, rather than the figures of the warehouse clicked before.
  LIMPA_TEXT_MOVIEMNTO_ESTOQUE();
  CARREGA_MOVIMENTO_ESTOQUE();
}

void Form_Estoque::ListV_Depositos_DblClick() {
  ListV_Depositos_Click();
  if (saldo_ == 0) return;
  // The item list is held while the frame is open, because selecting another item would replace
  // the warehouses under the count. Both ways of closing the frame have to enable it again.
  ui->ListV_Estoque->setEnabled(false);
  ui->frm_lancamento_estoque->show();
  ui->txt_Quantidade->setFocus();
}

void Form_Estoque::LIMPA_TEXT_MOVIEMNTO_ESTOQUE() {
  ui->txt_Deposito->clear();
  ui->txt_Item->clear();
  ui->txt_Quantidade->clear();
  // Without carregado_ the save refuses, so a cleared frame cannot write a count until another
  // balance is loaded.
  carregado_.reset();
  textoCarregado_.clear();
}

void Form_Estoque::CARREGA_MOVIMENTO_ESTOQUE() {
  if (saldo_ == 0) return;
  try {
    const auto l = ord::CONEXAO_BANCO().primeira(
        QStringLiteral("SELECT ID_ESTOQUE_DEPOSITO, ID_ITEM, QUANTIDADE FROM ESTOQUE_DEPOSITOS_PROD "
                       "WHERE ID_ESTOQUE_DEPOSITO_PROD = ?"),
        {saldo_});
    if (!l) return;
    ui->txt_Deposito->setText(MDL_LOAD::RETORNA_DEPOSITO(l->inteiro(QStringLiteral("ID_ESTOQUE_DEPOSITO"))));
    ui->txt_Item->setText(MDL_LOAD::RETORNA_CAMPO_ITEM(l->inteiro(QStringLiteral("ID_ITEM")), 2));
    // Set only after both name lookups, so a failure in either leaves nothing to save. The number
    // is kept beside its shown text because the text may hold fewer decimals than the stored
    // value.
    carregado_ = l->numero(QStringLiteral("QUANTIDADE"));
    textoCarregado_ = MDL_ESTOQUE::TEXTO_SALDO(*carregado_);
    ui->txt_Quantidade->setText(textoCarregado_);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
}

bool Form_Estoque::SALVA_MOVIMENTO_ESTOQUE() {
  namespace E = MDL_ESTOQUE;
  if (!carregado_) {
    ord::erro(QStringLiteral("Nenhum saldo carregado: selecione o depósito na lista."), kErro);
    return false;
  }
  const QString texto = ui->txt_Quantidade->text().trimmed();
  // What is counted in a warehouse is never below zero, nor more than a
  // quantity holds; an empty box counts none of the item.
  const ord::RegraColuna regra = regraContagem();
  // Returns false every time, so a refusal can be told, the cursor put back in the box and the
  // save ended in one statement.
  const auto recusar = [&](const QString& mensagem) {
    ord::erro(mensagem, kErro);
    ui->txt_Quantidade->setFocus();
    return false;
  };
  double quantidade = *carregado_;  // confirmed as shown: the stored number itself
  // Only a text that differs from the one shown is parsed. Reading an untouched text back could
  // change the balance by its formatting alone.
  if (texto != textoCarregado_) {
    const ord::Escrita e = ord::escritaDaCaixa(regra, texto);
    if (e.invalida()) return recusar(ord::recusaDaCaixa(regra, texto).value_or(ord::mensagemNumeroInvalido(regra.rotulo)));
    quantidade = e.valor.toDouble();
  }
  // A balance below zero confirmed as shown is no count either.
  if (quantidade < 0) return recusar(ord::mensagemSinal(regra));
  // The count goes over the balance the clerk last saw: loaded, or named in
  // the question. A balance that moved meanwhile is asked about, never overwritten unseen.
  double visto = *carregado_;
  // Repeats until the count is written, refused or fails. Loaded at 10 and counted as 8 while the
  // balance moved to 7, the first call is not written and the question names 10, 7 and 8. A "yes"
  // makes 7 the balance seen and tries again; if it has moved once more, the clerk is asked once
  // more.
  for (;;) {
    E::Contagem r;
    try {
      r = E::CONTAR(ord::CONEXAO_BANCO(), saldo_, quantidade, visto);
    } catch (const ord::Erro& e) {
      ord::erro(e.texto(), kErro);
      return false;
    }
    if (r.gravada) return true;
    if (!ord::pergunta(E::MSG_SALDO_MUDOU(visto, r.atual, quantidade), QStringLiteral("ATENÇÃO"))) return false;
    visto = r.atual;
  }
}

void Form_Estoque::cmd_Salvar_Mov_estoque_Click() {
  if (!SALVA_MOVIMENTO_ESTOQUE()) return;  // the frame stays open with what was typed
  // The item is read from the warehouse row before the reload, since aoListar then selects the
  // first item and replaces the warehouses listed.
  const int linha = depositos_->modelo()->linhaDe(saldo_);
  const QString item = linha >= 0 ? depositos_->modelo()->valor(linha, QStringLiteral("ID_ITEM")).toString() : QString();
  LIMPA_TEXT_MOVIEMNTO_ESTOQUE();
  CARREGA_LISTVIEW_PROD_DEST();
  // Enabled before the search below, as Qt gives no focus to a disabled widget.
  ui->ListV_Estoque->setEnabled(true);
  if (!item.isEmpty()) {
    MDL_FUNCOES::TEXTO_PESQUISA_LISTVIEW = item;
    MDL_FUNCOES::PESQUISA_LISTVIEW(*ui->ListV_Estoque, MDL_FUNCOES::TEXTO_PESQUISA_LISTVIEW, 0);
    ui->ListV_Estoque->setFocus();
    // Called by hand so that the warehouses listed, with the new balance, are those of the row now
    // selected.
    ListV_Estoque_Click();
  }
  ui->frm_lancamento_estoque->hide();
}

void Form_Estoque::cmd_fechar_Moviemento_Estoque_Click() {
  // Nothing is written on this path. The loaded balance is dropped too, so the next count starts
  // from a fresh read.
  LIMPA_TEXT_MOVIEMNTO_ESTOQUE();
  ui->ListV_Estoque->setEnabled(true);
  ui->frm_lancamento_estoque->hide();
}
