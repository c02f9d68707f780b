/*
 * Shows the item balances of two warehouses side by side and sends a quantity of one item from
 * either to the other. A click stores the row's key, fills the label and the quantity box and
 * looks for the same item in the opposite list; the arrow buttons and double-clicks end in mover,
 * which checks the row and the box, asks, and calls MOVIMENTACAO_ESTOQUE. Both sides share the
 * same private methods, told apart by a bool that is true for the left. The two warehouse ids
 * steer it all: 0 means none picked, and a list is refilled by handing its id to definirPai.
 */
#include "purchasing/form_estoquemovimentacaodepositos.h"

#include <QSignalBlocker>
#include <QTreeView>

#include "foundation/mdl_funcoes_tela.h"
#include "lookups/mdl_load.h"
#include "platform/banco.h"
#include "platform/formato.h"
#include "platform/prompt.h"
#include "platform/regra_coluna.h"
#include "platform/tela.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/campos.h"
#include "stock/mdl_estoque.h"
#include "ui_form_estoquemovimentacaodepositos.h"

namespace {

using C = ord::ControleCadastro;
namespace E = MDL_ESTOQUE;
using ord::kErro;
const QString kEstoque = QStringLiteral("Estoque.");
const QString kCrLf = QStringLiteral("\r\n");
// The quantity box: a number above zero, whatever goes from one warehouse to the other.
const ord::RegraColuna kQuantidade =
    ord::regraNumero({}, QStringLiteral("Quantidade"), {}, -1, ord::Vazio::Zero, ord::Sinal::Positivo);

// The balance as stored: "###,##0.00" when it has no more than cents, every decimal otherwise.
QString saldoExato(double v) {
  // A value equal to its own rounding loses nothing in the money format. 2.125 is not, so it
  // becomes "2.1250000000", is trimmed to "2.125" and leaves as "2,125".
  if (ord::arredondar(v, 2) == v) return ord::formatarMoeda(v);
  QString t = QString::number(v, 'f', 10);
  while (t.endsWith(QLatin1Char('0'))) t.chop(1);
  return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Both lists are built from this one description, so tomar and mover can read either side by the
// same column names. The hidden columns are there for them: the item id for the move, the reserved
// and current stock for the label. The rows hang on the warehouse as their parent, which is what
// definirPai sets.
C::Descricao descricaoLista(QTreeView* lista) {
  return {
      .tabela = {.nome = QStringLiteral("ESTOQUE_DEPOSITOS_PROD"),
                 .chave = QStringLiteral("ID_ESTOQUE_DEPOSITO_PROD"),
                 .exclusao = ord::Exclusao::Nenhuma,
                 .pai = QStringLiteral("ID_ESTOQUE_DEPOSITO")},
      .fonte = QStringLiteral("CON_ESTOQUE_DEPOSITO_PROD"),
      .ordem = QStringLiteral("DESCRI_EXT_ITEM NULLS FIRST, ID_ESTOQUE_DEPOSITO_PROD"),
      .lista = lista,
      .colunas = {ord::Coluna::oculto(QStringLiteral("ID_ITEM"), ord::TipoColuna::Inteiro),
                  ord::Coluna::oculto(QStringLiteral("ID_ESTOQUE_DEPOSITO"), ord::TipoColuna::Inteiro),
                  ord::Coluna::texto(QStringLiteral("Descrição do Produto"), QStringLiteral("DESCRI_EXT_ITEM"), 5400),
                  ord::Coluna::numero(QStringLiteral("Qtde"), QStringLiteral("QUANTIDADE"), 1500,
                                      QStringLiteral("###,##0.00")),
                  ord::Coluna::oculto(QStringLiteral("Estoque_Reservado"), ord::TipoColuna::Numero),
                  ord::Coluna::oculto(QStringLiteral("Estoque_Atual"), ord::TipoColuna::Numero)},
      .abreNoDuploClique = false,
      .tituloErro = kErro,
  };
}

}  // namespace

Form_EstoqueMovimentacaoDepositos::Form_EstoqueMovimentacaoDepositos(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::Form_EstoqueMovimentacaoDepositos>()) {
  ui->setupUi(this);
  origem_ = new C(descricaoLista(ui->ListV_Item_Deposito_Orig), this);
  destino_ = new C(descricaoLista(ui->ListV_Item_Deposito_Dest), this);
  // activated comes only from a pick by the user, while editTextChanged, connected below, also
  // comes when code changes the text; Form_Load has to block the latter.
  connect(ui->cbo_deposito_1_origem, &QComboBox::activated, this,
          &Form_EstoqueMovimentacaoDepositos::cbo_deposito_1_origem_Click);
  connect(ui->cbo_deposito_2_destino, &QComboBox::activated, this,
          &Form_EstoqueMovimentacaoDepositos::cbo_deposito_2_destino_Click);
  connect(ui->cbo_deposito_1_origem, &QComboBox::editTextChanged, this,
          &Form_EstoqueMovimentacaoDepositos::cbo_deposito_1_origem_Change);
  connect(ui->cbo_deposito_2_destino, &QComboBox::editTextChanged, this,
          &Form_EstoqueMovimentacaoDepositos::cbo_deposito_2_destino_Change);
  connect(ui->ListV_Item_Deposito_Orig, &QTreeView::clicked, this,
          &Form_EstoqueMovimentacaoDepositos::ListV_Item_Deposito_Orig_Click);
  connect(ui->ListV_Item_Deposito_Dest, &QTreeView::clicked, this,
          &Form_EstoqueMovimentacaoDepositos::ListV_Item_Deposito_Dest_Click);
  connect(ui->ListV_Item_Deposito_Orig, &QTreeView::doubleClicked, this,
          &Form_EstoqueMovimentacaoDepositos::ListV_Item_Deposito_Orig_DblClick);
  connect(ui->ListV_Item_Deposito_Dest, &QTreeView::doubleClicked, this,
          &Form_EstoqueMovimentacaoDepositos::ListV_Item_Deposito_Dest_DblClick);
  connect(ui->cmd_Direita, &QPushButton::clicked, this, &Form_EstoqueMovimentacaoDepositos::cmd_Direita_Click);
  connect(ui->cmd_Esquerda, &QPushButton::clicked, this, &Form_EstoqueMovimentacaoDepositos::cmd_Esquerda_Click);
  // No return-all operation exists: the button is shown, and does nothing.
  ord::FiltroTeclado::instalar(this);
}

// Defined here, where the Ui class is complete: the header only declares it, and the unique_ptr
// needs the whole type to delete it.
Form_EstoqueMovimentacaoDepositos::~Form_EstoqueMovimentacaoDepositos() = default;

void Form_EstoqueMovimentacaoDepositos::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  if (!carregada_) Form_Load();
}

void Form_EstoqueMovimentacaoDepositos::Form_Load() {
  // Set before the work, so a show event that arrives while the load is still running does not
  // start it again.
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  depositoOrigem_ = depositoDestino_ = 0;
  for (QComboBox* c : {ui->cbo_deposito_1_origem, ui->cbo_deposito_2_destino}) {
    // Clearing the edit text below would otherwise run the Change handlers, which call definirPai
    // on lists that iniciar has not started yet. The block ends with each turn of the loop.
    const QSignalBlocker bloqueio(c);
    try {
      // Caught inside the loop: a failure on the first combo is reported and the second is still
      // loaded.
      MDL_LOAD::LOAD_COMBO_DEPOSITOS(*c);
    } catch (const ord::ErroBanco& e) {
      ord::erro(e.texto(), kErro);
    }
    c->setCurrentIndex(-1);
    c->clearEditText();
  }
  origem_->iniciar();
  destino_->iniciar();
}

void Form_EstoqueMovimentacaoDepositos::LIMPA_TEXT_MOVIMENTACAO() {
  ui->lbl_Item_Selecionado->clear();
  ui->txt_qtd_movimento->clear();
}

// Stores the picked id through a reference to that side's member, then compares it with the other
// side. With 3 on the left, picking 3 on the right warns, puts the right back to 0 and hands 0 to
// its list.
void Form_EstoqueMovimentacaoDepositos::escolherDeposito(bool esquerda, int indice) {
  ord::EscolhaCombo e;
  e.escolher(esquerda ? *ui->cbo_deposito_1_origem : *ui->cbo_deposito_2_destino, indice);
  qint64& este = esquerda ? depositoOrigem_ : depositoDestino_;
  este = e.id();
  // The test for 0 comes first because two sides with nothing picked are both 0 and are not the
  // same warehouse.
  if (este != 0 && este == (esquerda ? depositoDestino_ : depositoOrigem_)) {
    ord::aviso(QStringLiteral("Depósitos Iguais. Selecione outro Depósito."), ord::Icone::Exclamacao,
               QStringLiteral("ATENÇÃO."));
    este = 0;
  }
  lista(esquerda)->definirPai(este);
}

void Form_EstoqueMovimentacaoDepositos::cbo_deposito_1_origem_Change(const QString& texto) {
  // Runs on each change of the text, but only an emptied box drops the warehouse; other typed text
  // leaves the last pick in force.
  if (!texto.isEmpty()) return;
  depositoOrigem_ = 0;
  origem_->definirPai(0);
}

void Form_EstoqueMovimentacaoDepositos::cbo_deposito_2_destino_Change(const QString& texto) {
  if (!texto.isEmpty()) return;
  depositoDestino_ = 0;
  destino_->definirPai(0);
}

void Form_EstoqueMovimentacaoDepositos::clicarLinha(bool esquerda) {
  qint64& chave = esquerda ? linhaOrigem_ : linhaDestino_;
  // The key is stored before the checks below, and tomar later finds its row by it; 0 means no row
  // is selected.
  chave = lista(esquerda)->idSelecionado();
  if (chave == 0) return;
  if ((esquerda ? depositoDestino_ : depositoOrigem_) == 0) {
    ord::erro(E::MSG_DEPOSITOS, kErro);
    return;
  }
  // Cleared first, so if tomar no longer finds the row, the label and the box stay empty instead
  // of showing the previous item.
  LIMPA_TEXT_MOVIMENTACAO();
  esquerda ? ESQUERDA_PARA_DIREITA() : DIREITA_PARA_ESQUERDA();
}

void Form_EstoqueMovimentacaoDepositos::tomar(bool esquerda) {
  const C& c = *lista(esquerda);
  const int linha = c.modelo()->linhaDe(esquerda ? linhaOrigem_ : linhaDestino_);
  if (linha < 0) return;
  const auto texto = [&](const char* coluna) { return c.modelo()->texto(linha, c.modelo()->indiceColuna(QLatin1String(coluna))); };
  const QString descricao = c.modelo()->valor(linha, QStringLiteral("DESCRI_EXT_ITEM")).toString();
  const QString seta = esquerda ? QStringLiteral(" >> ") : QStringLiteral(" << ");
  ui->lbl_Item_Selecionado->setText(QStringLiteral(" ") + descricao + seta + QStringLiteral("Estoque Reservado: ") +
                                    texto("Estoque_Reservado") + (esquerda ? seta : QStringLiteral("  << ")) +
                                    QStringLiteral("Estoque Disponivel: ") + texto("Estoque_Atual"));
  // The box offers the whole balance with all its decimals. Rounded, 2.125 would read 2,13, more
  // than the warehouse holds.
  ui->txt_qtd_movimento->setText(saldoExato(c.modelo()->valor(linha, QStringLiteral("QUANTIDADE")).toDouble()));
  // Only the button that gives from the side just taken up stays visible, so the quantity in the
  // box belongs to the list that button reads.
  ui->cmd_Esquerda->setVisible(!esquerda);
  ui->cmd_Direita->setVisible(esquerda);
  QString pesquisa = descricao;
  // The opposite list is searched by the item's description, since the row's key belongs to one
  // warehouse's balance and differs on the other side.
  MDL_FUNCOES::PESQUISA_LISTVIEW(*lista(!esquerda)->lista(), pesquisa, 1);
}

bool Form_EstoqueMovimentacaoDepositos::MOVIMENTACAO_ESTOQUE(qint64 idItem, qint64 idRecebe, qint64 idEntrega,
                                                             double quantidade) {
  try {
    ord::Banco& b = ord::CONEXAO_BANCO();
    // The balance is read again from the database because the list may be older. With 10 there, 12
    // asks first and 10 does not; a yes lets the 12 through. When no balance comes back, the
    // question is skipped.
    const std::optional<double> saldo = E::SALDO(b, idEntrega, idItem);
    if (saldo && quantidade > *saldo &&
        !ord::pergunta(QStringLiteral("Quantidade Superior a Quantidade em Estoque") + kCrLf + kCrLf +
                           QStringLiteral("DESEJA PROSSEGUIR?"),
                       kEstoque)) {
      return false;
    }
    E::TRANSFERIR(b, idItem, idRecebe, idEntrega, quantidade);
  } catch (const ord::Erro& e) {
    ord::erro(e.texto(), kEstoque);
    return false;
  }
  ord::aviso(QStringLiteral("ENVIADO"), ord::Icone::Informacao, QStringLiteral("Estoque"));
  return true;
}

// Works on the row selected in the list now, not on the key stored by the last click. The listed
// balance must be above zero before the box is even looked at.
void Form_EstoqueMovimentacaoDepositos::mover(bool daEsquerda) {
  const C& c = *lista(daEsquerda);
  const qint64 chave = c.idSelecionado();
  if (chave == 0) return;
  const int linha = c.modelo()->linhaDe(chave);
  if (c.modelo()->valor(linha, QStringLiteral("QUANTIDADE")).toDouble() <= 0) {
    ord::erro(QStringLiteral("Depósito com Saldo igual ou menor que Zero"), QStringLiteral("teste"));
    return;
  }
  // The box is read first: the question is asked only of a quantity that can go.
  const QString texto = ui->txt_qtd_movimento->text();
  if (const std::optional<QString> recusa = ord::recusaDaCaixa(kQuantidade, texto)) {
    ord::erro(*recusa, kEstoque);
    ui->txt_qtd_movimento->setFocus();
    return;
  }
  if (ord::pergunta(QStringLiteral("CONFIRMA O ENVIO DESSA QUANTIDADE?"), kEstoque)) {
    const double quantidade = ord::escritaDaCaixa(kQuantidade, texto).valor.toDouble();
    const qint64 item = c.modelo()->valor(linha, QStringLiteral("ID_ITEM")).toLongLong();
    // The receiver goes before the giver. With warehouse 1 on the left and 2 on the right, a move
    // from the left passes 2, then 1. The result is not needed: both lists are refilled either
    // way.
    MOVIMENTACAO_ESTOQUE(item, daEsquerda ? depositoDestino_ : depositoOrigem_,
                         daEsquerda ? depositoOrigem_ : depositoDestino_, quantidade);
    CARREGA_LISTVIEW_PROD_ORIGEM();
    CARREGA_LISTVIEW_PROD_DEST();
  }
  // The giving row taken up again, with its balance as it stands now.
  QString pesquisa = QString::number(chave);
  MDL_FUNCOES::PESQUISA_LISTVIEW(*lista(daEsquerda)->lista(), pesquisa, 0);
  // Runs after a no as well, so the typed quantity then gives way to the row's full balance.
  clicarLinha(daEsquerda);
}
