/*
 * Handles the items of the received invoice: their list, the frame where one is typed, and the
 * import of open lines from a purchase order. A save runs in three steps: ler() checks the boxes
 * and builds the item with the header's freight and insurance, gravar() hands it to the purchasing
 * module, and depoisDeSalvar() refreshes the header and prepares the next entry. Deleting and
 * importing call the module directly and then do the same refresh themselves. Product, unit, NCM
 * and CFOP keys live in produto_, cost centre and deposit keys in members of this part, so the
 * keys must be cleared together with the boxes.
 */
#include "purchasing/form_recebimentomaterial_itens.h"

#include <QEvent>
#include <QSignalBlocker>
#include <QStyle>

#include "foundation/mdl_globais.h"
#include "lookups/mdl_load.h"
#include "platform/formato.h"
#include "platform/telas.h"

namespace {

using C = ord::ControleCadastro;
namespace R = MDL_RECEBIMENTO;

using ord::kErro;
using recebimento::kCrLf;

// The items with the texts of their references, read by one join.
const QString kListaItens = QStringLiteral(
    "(SELECT I.*, C.CFOP AS CFOP_ITEM, P.DESCRI_EXT_ITEM, U.Unidade AS UNIDADE_ITEM, CC.Descricao AS CCUSTO_ITEM, "
    "D.Nome_Deposito AS DEPOSITO_ITEM "
    "FROM NOTA_FISCAL_ENTRADA_ITENS I "
    "LEFT JOIN CFOP C ON C.ID_CFOP = I.ID_CFOP "
    "LEFT JOIN ITEM P ON P.ID_ITEM = I.ID_ITEM "
    "LEFT JOIN UNIDADES U ON U.ID_Unidade = I.ID_Unidade "
    "LEFT JOIN CCUSTO CC ON CC.ID_CCusto = I.ID_CCusto "
    "LEFT JOIN ESTOQUE_DEPOSITOS D ON D.ID_ESTOQUE_DEPOSITO = I.ID_ESTOQUE_DEPOSITO) X");

using ord::Sinal;
using ord::Vazio;

// No stock, price, rate or tax amount of a received item can be below zero,
// and a quantity of 0 receives nothing: each box refuses where it is typed.
C::Campo numeroBr(QWidget* caixa, const QString& coluna, const QString& rotulo, const QString& formato, int casas,
                  Vazio vazio, Sinal sinal = Sinal::NaoNegativo) {
  return ord::campoNumeroBr(caixa, coluna, rotulo, formato, casas, vazio, sinal);
}

// A key the product part holds (product, unit, NCM): written as that key;
// the part fills the box when the product's row is loaded.
C::Campo chaveDoProduto(QComboBox* caixa, const QString& coluna, std::function<qint64()> chave) {
  C::Campo c = C::campoTexto(caixa, coluna);
  // The text in the box is ignored: chave() is asked when the field is written, so the key current
  // at that moment is stored, not the one known when the field was set up.
  c.gravar = [chave = std::move(chave)](const QString&) -> std::optional<QVariant> { return QVariant(chave()); };
  c.carregar = [](const ord::Linha&) { return QString(); };
  return c;
}

// A reference shown in its box from code, its key held with the text.
void mostrarReferencia(QComboBox* cbo, ord::EscolhaCombo& escolha, qint64 id, const QString& texto) {
  escolha.definir(id, texto);
  cbo->setEditText(texto);
}

}  // namespace

ItensRecebimento::ItensRecebimento(QuadroRecebimento& quadro, const ControlesItensRecebimento& controles)
    : ParteRecebimento(quadro), ui(controles) {
  // The product part owns the lookup behind five boxes: description, code, unit, NCM and CFOP. It
  // is created before the field list below, which takes its CFOP choice by reference and asks it
  // for the other keys.
  produto_ = new ord::EntradaProduto({.descricao = ui.cbo_Produtos,
                                      .codigo = ui.cbo_Produtos_Codigo,
                                      .unidade = ui.cbo_UN_Item,
                                      .ncm = ui.cbo_NCM,
                                      .cfop = ui.cbo_CFOPProduto,
                                      .quadro = ui.frame_AdicionarItens,
                                      .pesquisa = ui.cmd_load_item_pesquisa,
                                      .recebedor = recebimento::kChamador,
                                      .ncmNaoEncontrado = QStringLiteral("NCM Não encontrado. Verifique."),
                                      .tituloErro = kErro},
                                     this);
  connect(produto_, &ord::EntradaProduto::produtoLido, this, [this](const ord::Linha& item) {
    ui.lbl_cod_comercial->setText(QStringLiteral("| Descrição Interna: ") +
                                   item.texto(QStringLiteral("DESCRI_INT_ITEM")) + QStringLiteral(" |"));
  });
  // List columns with two decimals unless another pattern is passed; the unit price passes one
  // with six, matching the six places of its entry box.
  const auto moeda = [](const QString& titulo, const QString& coluna, int largura,
                        const QString& padrao = QStringLiteral("###,##0.00")) {
    return ord::Coluna::numero(titulo, coluna, largura, padrao);
  };
  using It = R::Item;
  // Gives back a function that still waits for the column name, which the binding supplies from
  // COLUNAS_ITEM(). The inner lambda captures by copy because it is called after this one has
  // returned.
  const auto numero = [](QLineEdit* caixa, const QString& rotulo, const QString& formato, int casas, Vazio vazio,
                         Sinal sinal = Sinal::NaoNegativo) {
    return [=](const QString& coluna) { return numeroBr(caixa, coluna, rotulo, formato, casas, vazio, sinal); };
  };
  // Ties members of R::Item to their boxes in one list, used both to give the component its fields
  // and, in ler(), to build the item from the boxes. Entries without a member, such as the product
  // code and the subtotal, belong to the frame but fill nothing in the item. It has to be built
  // before itens_, which takes campos() from it.
  vinculo_.emplace(ord::VinculoLinha<It>(
      R::COLUNAS_ITEM(),
      {
          {&It::idCfop,
           [&](const QString& coluna) {
             // The CFOP key is kept in produto_, while the cost centre and the deposit further
             // down use ccusto_ and deposito_ of this part. The function passed last turns a
             // stored key into the text for the box.
             return ord::campoChave(ui.cbo_CFOPProduto, coluna, produto_->cfop(),
                                    [](qint64 id) { return MDL_LOAD::RETORNA_CFOP(id); });
           }},
          {&It::idProduto,
           [&](const QString& coluna) {
             C::Campo p = chaveDoProduto(ui.cbo_Produtos, coluna, [this] { return produto_->idProduto(); });
             // The product's row fills the product, unit and NCM boxes at once.
             p.carregar = [this, coluna](const ord::Linha& l) {
               const ord::ColunasLinha<It>& colunas = R::COLUNAS_ITEM();
               // Passes the names of the product, unit and NCM columns so that the part can find
               // all three keys in the row. The unit and NCM members must keep a column in
               // COLUNAS_ITEM(), because the results are dereferenced here.
               produto_->carregar(l, coluna, *colunas.coluna(&It::idUnidade), *colunas.coluna(&It::idNcm));
               return QString();
             };
             return p;
           }},
          {ord::campoSoLimpa(ui.cbo_Produtos_Codigo)},
          {&It::idUnidade,
           [&](const QString& coluna) {
             return chaveDoProduto(ui.cbo_UN_Item, coluna, [this] { return produto_->idUnidade(); });
           }},
          {&It::idNcm,
           [&](const QString& coluna) {
             return chaveDoProduto(ui.cbo_NCM, coluna, [this] { return produto_->idNcm(); });
           }},
          {&It::idCCusto,
           [&](const QString& coluna) {
             return ord::campoChave(ui.cbo_CentroCusto, coluna, ccusto_,
                                    [](qint64 id) { return MDL_LOAD::RETORNA_CCUSTO(id); });
           }},
          {&It::idDeposito,
           [&](const QString& coluna) {
             return ord::campoChave(ui.cbo_deposito_prod, coluna, deposito_,
                                    [](qint64 id) { return MDL_LOAD::RETORNA_DEPOSITO(id); });
           }},
          {&It::quantidade, numero(ui.txt_Quantidade, QStringLiteral("Quantidade"), QString(), R::CASAS_QUANTIDADE,
                                   Vazio::Nulo, Sinal::Positivo)},
          {&It::valorUnitario, numero(ui.txt_ValorUnitario, QStringLiteral("Valor Unitário"),
                                      QStringLiteral("###,##0.000000"), 6, Vazio::Nulo)},
          {&It::aliqIpi, numero(ui.txt_IPI, QStringLiteral("IPI"), QString(), -1, Vazio::Nulo)},
          {&It::aliqIcms, numero(ui.txt_ICMS, QStringLiteral("ICMS"), QString(), -1, Vazio::Nulo)},
          // Written by the module from the stored quantity and price; the
          // screen fills the box itself as they are typed, and its rule still
          // refuses a subtotal past its column's largest, naming it.
          {numeroBr(ui.txt_ValorTotal, QStringLiteral("VALOR_SUBTOTAL"), QStringLiteral("Valor SubTotal Item"),
                    QStringLiteral("###,##0.00"), 2, Vazio::Nulo)},
          {&It::pedidoFornecedor,
           [&](const QString& coluna) {
             return C::campo(ui.txt_PedidoFornecedor, {.coluna = coluna, .tamanho = 60});
           }},
          {&It::desconto, numero(ui.txt_Desconto, QStringLiteral("Valor Desconto"), QStringLiteral("###,##0.00"), 2,
                                 Vazio::Zero)},
          {&It::baseIcmsSt, numero(ui.txt_BC_ICMS_ST, QStringLiteral("B.C. ICMS ST"), QStringLiteral("###,##0.00"),
                                   2, Vazio::Zero)},
          {&It::valorIcmsSt, numero(ui.txt_Vl_ICMS_ST, QStringLiteral("Valor ICMS ST"),
                                    QStringLiteral("###,##0.00"), 2, Vazio::Zero)},
      }));
  // This part is passed twice: as the hooks the component calls (ler, gravar, carregarQuadro and
  // others) and as its parent. The four buttons are declared as the screen's and are connected
  // below to this part's own handlers. Focus on the first field is turned off here;
  // cfopPadraoNoItem() chooses the box to focus after an add or a save.
  itens_ = new C(
      {
          .tabela = R::TABELA_ITENS(),
          .fonte = kListaItens,
          .lista = ui.Lstv_Produtos_NFe,
          .quadro = ui.frame_AdicionarItens,
          .adicionar = ui.cmd_AdicionarItemManual,
          .excluir = ui.cmd_excluir_item,
          .salvar = ui.cmd_SalvarItem,
          .fechar = ui.cmd_fechar_item,
          // The two key columns have no width, as in every list.
          .colunas = {ord::Coluna::oculto(QStringLiteral("ID_NOTA_FISCAL_ENTRADA_ITEM"), ord::TipoColuna::Inteiro),
                      ord::Coluna::oculto(QStringLiteral("ID_NOTA_FISCAL_ENTRADA"), ord::TipoColuna::Inteiro),
                      ord::Coluna::texto(QStringLiteral("CFOP"), QStringLiteral("CFOP_ITEM"), 900),
                      ord::Coluna::texto(QStringLiteral("Descrição Produtos / Serviços"),
                                         QStringLiteral("DESCRI_EXT_ITEM"), 4500),
                      ord::Coluna::texto(QStringLiteral("Un"), QStringLiteral("UNIDADE_ITEM"), 600),
                      moeda(QStringLiteral("Quantidade"), QStringLiteral("QUANTIDADE"), 1300),
                      moeda(QStringLiteral("IPI"), QStringLiteral("ALIQ_IPI"), 800),
                      moeda(QStringLiteral("ICMS"), QStringLiteral("ALIQ_ICMS"), 800),
                      moeda(QStringLiteral("Vl.Unitário"), QStringLiteral("VALOR_UNITARIO"), 1500,
                            QStringLiteral("###,##0.000000")),
                      moeda(QStringLiteral("Valor SubTotal"), QStringLiteral("VALOR_SUBTOTAL"), 1500),
                      ord::Coluna::texto(QStringLiteral("Centro de Custo"), QStringLiteral("CCUSTO_ITEM"), 2000),
                      ord::Coluna::texto(QStringLiteral("Pedido Fornecedor"), QStringLiteral("PED_COMPRA_FORN"),
                                         1800),
                      // An item that moved no stock says so where the clerk looks.
                      ord::Coluna::calculo(QStringLiteral("Depósito"), 1800, Qt::AlignLeft,
                                           [](const ord::LinhaLista& l) {
                                             // A deposit key of 0 shows the fixed text
                                             // SEM_DEPOSITO, any other key the joined name. Both
                                             // values come from the row, carried by the two hidden
                                             // columns that follow.
                                             return l.inteiro(QStringLiteral("ID_ESTOQUE_DEPOSITO")) == 0
                                                        ? R::SEM_DEPOSITO
                                                        : l.texto(QStringLiteral("DEPOSITO_ITEM"));
                                           }),
                      ord::Coluna::oculto(QStringLiteral("ID_ESTOQUE_DEPOSITO"), ord::TipoColuna::Inteiro),
                      ord::Coluna::oculto(QStringLiteral("DEPOSITO_ITEM"))},
          .campos = vinculo_->campos(),
          .trava = ord::TravaLista::QuadroAberto,
          .focaPrimeiroCampo = false,
          .quadroFicaAberto = true,
          .botoesDaTela = ord::BotaoDaTela::Adicionar | ord::BotaoDaTela::Excluir | ord::BotaoDaTela::Salvar |
                          ord::BotaoDaTela::Fechar,
          .tituloErro = kErro,
      },
      *this,
      this);
  using T = ItensRecebimento;
  ord::CaixaPesquisa::icone(ui.cmd_load_item_pesquisa, QStyle::SP_FileDialogContentsView);
  connect(ui.cmd_AdicionarItemManual, &QToolButton::clicked, this, &T::cmd_AdicionarItemManual_Click);
  connect(ui.cmd_excluir_item, &QToolButton::clicked, this, &T::cmd_excluir_item_Click);
  connect(ui.cmd_SalvarItem, &QToolButton::clicked, this, &T::cmd_SalvarItem_Click);
  connect(ui.cmd_fechar_item, &QToolButton::clicked, this, &T::cmd_fechar_item_Click);
  // The five boxes whose values enter the subtotal. eventFilter() recalculates when one of them
  // loses the focus, so a new box that takes part in the calculation has to be added here too.
  for (QLineEdit* caixa : {ui.txt_Quantidade, ui.txt_ValorUnitario, ui.txt_Desconto, ui.txt_IPI, ui.txt_ICMS}) {
    caixa->installEventFilter(this);
  }
  ord::ligarCombo(ui.cbo_CentroCusto, this, &T::cbo_CentroCusto_Click, &T::cbo_CentroCusto_Change);
  ord::ligarCombo(ui.cbo_deposito_prod, this, &T::cbo_deposito_prod_Click, &T::cbo_deposito_prod_Change);
  ord::ligarCombo(ui.cbo_PedidoCompra, this, &T::cbo_PedidoCompra_Click, &T::cbo_PedidoCompra_Change);
  connect(ui.cmd_ConfirmaPedidoCompra, &QPushButton::clicked, this, &T::cmd_ConfirmaPedidoCompra_Click);
  recebimento::seguirNota(quadro_, *itens_, this);
  // Closing the invoice's edit closes the item frame with it, through the same handler as the
  // button.
  connect(&quadro_, &QuadroRecebimento::edicaoFechada, this, &T::cmd_fechar_item_Click);
  connect(&quadro_, &QuadroRecebimento::depositosAConferir, this, &T::avisarItensSemDeposito);
  connect(&quadro_, &QuadroRecebimento::pedidosPedidos, this, [this] { CARREGA_COMBO_PEDIDOS(); });
}

// Brings the frame to the state of a new item. The three clearing calls matter as much as the
// boxes: a cost centre or deposit key left behind would be saved with the next item although its
// box looks empty. The flag set by carregarQuadro() is lowered and the chosen purchase order is
// dropped as well.
void ItensRecebimento::aoLimpar() {
  produto_->limpar();
  ccusto_.limpar();
  deposito_.limpar();
  ui.txt_IPI->setText(QStringLiteral("0"));
  ui.txt_ICMS->setText(QStringLiteral("0"));
  ui.txt_Desconto->setText(QStringLiteral("0,00"));
  ui.lbl_cod_comercial->setText(QStringLiteral("| Descrição Interna: |"));
  quadro_.definirAlterandoLinha(false);
  soltarPedido();
}

void ItensRecebimento::carregarQuadro(const ord::Linha& l) {
  // Raised before the boxes are filled, so the flag already holds while they change; aoLimpar()
  // lowers it again.
  quadro_.definirAlterandoLinha(true);
  itens_->carregarPadrao(l);
  // Valid only after carregarPadrao(), which loads the product part through the field of
  // idProduto. Field 0 of the product goes to the code box and field 2 to the label; without a
  // product both keep what the loading left in them.
  const qint64 produto = produto_->produto().id();
  if (produto > 0) {
    ui.cbo_Produtos_Codigo->setEditText(MDL_LOAD::RETORNA_CAMPO_ITEM(produto, 0));
    ui.lbl_cod_comercial->setText(QStringLiteral("| Descrição: ") + MDL_LOAD::RETORNA_CAMPO_ITEM(produto, 2) +
                                    QStringLiteral(" |"));
  }
}

// Checks the entry and returns what gravar() needs, or nothing to stop the save. A missing deposit
// only warns and the save goes on; an unknown product, an unreadable quantity, freight or
// insurance that cannot be had, or a refused discount stops it.
std::optional<GravacaoItemRecebimento> ItensRecebimento::ler() {
  if (deposito_.id() == 0) {
    ord::aviso(QStringLiteral("Depósito não Selecionado.") + kCrLf + kCrLf +
                   QStringLiteral("Produto não será adicionado a nenhum depósito."),
               ord::Icone::Exclamacao, QStringLiteral("ALERTA."));
  }
  if (produto_->idProduto() == 0) {
    // The save stops whichever way this is answered, because the item needs a product key. Yes
    // only opens the item screen with the typed description already handed over.
    if (ord::pergunta(QStringLiteral("Item Não Cadastrado") + kCrLf + QStringLiteral("Deseja Cadastrar Esse Item?"),
                      kErro)) {
      // The item screen is the items subsystem's: opened by its name.
      if (QWidget* tela = ord::Telas::abrir(QStringLiteral("form_ITEM"))) {
        // The method is looked up by name at run time, so NOVO_ITEM_RECEBIMENTO must stay
        // invokable and take a single QString; a changed name would not show up when compiling.
        QMetaObject::invokeMethod(tela, "NOVO_ITEM_RECEBIMENTO", Q_ARG(QString, ui.cbo_Produtos->currentText()));
      }
    }
    return std::nullopt;
  }
  if (!ord::lerNumeroBr(ui.txt_Quantidade->text())) {
    ord::aviso(QStringLiteral("Adicione uma quantidade válida."), ord::Icone::Nenhum, QString());
    return std::nullopt;
  }
  // Done again here because a click on a tool button does not by default take the focus from the
  // box being typed in, so its FocusOut may not have come. It precedes the reading below, whose
  // rule for the subtotal looks at this box.
  CALCULA_VALOR_SUBTOTAL_ITEM();
  // The item as its boxes hold it, each read by its box's rule (a box that
  // does not parse has refused the save, naming it); the module writes the
  // row from this alone.
  const std::optional<R::Item> lido = vinculo_->ler(*itens_, {.idNota = itens_->paiDoQuadro()});
  if (!lido) return std::nullopt;
  const R::Item& item = *lido;
  const auto freteSeguro = quadro_.cabecalho().freteESeguro();
  if (!freteSeguro) return std::nullopt;
  // Holds a text only when the discount is refused. It is asked last, as it needs the complete
  // item and not the discount alone.
  if (const auto recusa = R::RECUSA_DESCONTO(item)) {
    ord::erro(*recusa, kErro);
    ui.txt_Desconto->setFocus();
    return std::nullopt;
  }
  return GravacaoItemRecebimento{item, freteSeguro->first, freteSeguro->second};
}

// The module holds the invoice first: items saved at two workstations are
// totalled one after the other.
qint64 ItensRecebimento::gravar(ord::Banco& b, GravacaoItemRecebimento& g, qint64 id, const ord::Carimbo& carimbo) {
  // The component tells which row is being saved only at this point, so the id is put into the
  // item just before the module writes it.
  g.item.idItemNf = id;
  return R::GRAVAR_ITEM(b, g.item, carimbo, g.frete, g.seguro);
}

// The order counts: the header is loaded again first, so the default CFOP for the next entry is
// read from the fresh header. The check of the titles comes last, when the new totals are stored
// and shown.
void ItensRecebimento::depoisDeSalvar(qint64) {
  quadro_.cabecalho().CARREGA_NOTA_FISCAL_ENTRADA_EDITANDO();
  cfopPadraoNoItem();
  Q_EMIT quadro_.titulosAConferir();
}

bool ItensRecebimento::eventFilter(QObject* alvo, QEvent* ev) {
  if (ev->type() == QEvent::FocusOut) {
    CALCULA_VALOR_SUBTOTAL_ITEM();
  } else if (ev->type() == QEvent::FocusIn && (alvo == ui.txt_IPI || alvo == ui.txt_ICMS)) {
    // Selects the whole rate when the box is entered from the keyboard, so that typing replaces
    // the 0 set by aoLimpar() and is not added to it.
    static_cast<QLineEdit*>(alvo)->selectAll();
  }
  // The event is passed on in every case: the box still needs its own focus handling after the
  // work done here.
  return ParteRecebimento::eventFilter(alvo, ev);
}

// Looks at the stored items of the whole invoice, not at one entry, and stays silent when no
// invoice is open or the module has no warning to give.
void ItensRecebimento::avisarItensSemDeposito() {
  const qint64 idNota = quadro_.documento();
  if (idNota == 0) return;
  ord::semFalha([&] {
    if (const auto aviso = R::AVISO_ITENS_SEM_DEPOSITO(ord::CONEXAO_BANCO(), idNota)) {
      ord::aviso(*aviso, ord::Icone::Exclamacao, recebimento::kAtencao);
    }
  });
}

// Proposes the header's default CFOP and moves the focus to the first box still to be filled. With
// a default id of 12 the CFOP box shows the text of CFOP 12 and the focus goes to the product;
// with 0 the box is left alone and gets the focus itself.
void ItensRecebimento::cfopPadraoNoItem() {
  const qint64 cfopPadrao = quadro_.cabecalho().cfopPadrao();
  if (cfopPadrao >= 1) {
    mostrarReferencia(ui.cbo_CFOPProduto, produto_->cfop(), cfopPadrao, MDL_LOAD::RETORNA_CFOP(cfopPadrao));
    ui.cbo_Produtos->setFocus();
  } else {
    ui.cbo_CFOPProduto->setFocus();
  }
}

void ItensRecebimento::CALCULA_VALOR_SUBTOTAL_ITEM() {
  const auto numero = [](QLineEdit* caixa) { return ord::lerNumeroBr(caixa->text()); };
  // A discount that cannot be read counts as 0. The other four values are passed on as optionals,
  // so the module can tell a missing one from a typed zero.
  const R::ValoresItem v =
      R::CALCULA_VALOR_SUBTOTAL_ITEM(numero(ui.txt_Quantidade), numero(ui.txt_ValorUnitario),
                                     numero(ui.txt_Desconto).value_or(0), numero(ui.txt_IPI), numero(ui.txt_ICMS));
  ui.txt_ValorTotal->setText(ord::formatarMoeda(v.subtotal));
}

void ItensRecebimento::cmd_AdicionarItemManual_Click() {
  // An item needs a stored invoice as its parent; without one the clerk is sent to the header.
  if (itens_->pai() == 0) return quadro_.cabecalho().pedirCabecalho();
  itens_->adicionarClick();
  // Comes after the frame is opened, so that whatever the opening clears cannot wipe the proposed
  // CFOP.
  cfopPadraoNoItem();
}

void ItensRecebimento::cmd_excluir_item_Click() {
  const qint64 id = itens_->idSelecionado();
  if (id == 0) return;
  const QString descricao = itens_->valorSelecionado(QStringLiteral("DESCRI_EXT_ITEM")).toString();
  // Read before the question, so the clerk is not asked to confirm a deletion that could not go
  // ahead without these two amounts.
  const auto freteSeguro = quadro_.cabecalho().freteESeguro();
  if (!freteSeguro) return;
  if (!ord::pergunta(QStringLiteral("Item: ") + descricao + kCrLf + kCrLf +
                         QStringLiteral("Deseja realmente Excluir esse Item?"),
                     QStringLiteral("EXCLUINDO"))) {
    return;
  }
  if (!EXCLUIR_NOTA_FISCAL_ENTRADA_ITEM(id, *freteSeguro)) return;
  // The item open in the frame is gone: the frame becomes a new, empty entry.
  if (itens_->quadroAberto() && itens_->idEdicao() == id) {
    itens_->fecharQuadroClick();
    itens_->adicionarClick();
    cfopPadraoNoItem();
  }
  // From here on the deletion is stored. List, header and order box are refreshed before the
  // titles are checked, so a warning appears over figures that are up to date.
  itens_->carregarLista();
  quadro_.cabecalho().CARREGA_NOTA_FISCAL_ENTRADA_EDITANDO();
  CARREGA_COMBO_PEDIDOS();
  Q_EMIT quadro_.titulosAConferir();
}

// Returns false after showing the error, and the caller then leaves list and frame as they were.
// The pair holds the freight first and the insurance second, in the order the module expects them.
bool ItensRecebimento::EXCLUIR_NOTA_FISCAL_ENTRADA_ITEM(qint64 idItemNf, const std::pair<double, double>& freteSeguro) {
  try {
    R::EXCLUIR_ITEM(ord::CONEXAO_BANCO(), itens_->pai(), idItemNf, MDL_GLOBAIS::CARIMBO(), freteSeguro.first,
                    freteSeguro.second);
  } catch (const ord::Erro& e) {
    ord::erro(e.texto(), kErro);
    return false;
  }
  return true;
}

void ItensRecebimento::soltarPedido() {
  ui.cbo_PedidoCompra->setEditText(QString());
  // Set after the text, so whatever the change of text sets off, the order ends up unselected.
  // With 0 here the confirm button does nothing.
  idPedidoCompra_ = 0;
}

void ItensRecebimento::CARREGA_COMBO_PEDIDOS(QComboBox& cbo) {
  // Keeps the combo from signalling while its entries are replaced, as the refill is not a choice
  // made by the clerk. The block ends with the function.
  const QSignalBlocker bloqueio(&cbo);
  const QString texto = cbo.currentText();
  ord::semFalha([&] { MDL_LOAD::LOAD_COMBO_PEDIDOS_COMPRA_RECEBIDOS(cbo); }, QStringLiteral("ERRO"));
  // Takes away any selection the refill made. This also empties the edit text, which is why the
  // text saved above is put back after it and not before.
  cbo.setCurrentIndex(-1);
  cbo.setEditText(texto);
}

void ItensRecebimento::cmd_ConfirmaPedidoCompra_Click() {
  if (idPedidoCompra_ == 0) return;
  if (quadro_.documento() == 0) return quadro_.cabecalho().pedirCabecalho();
  // Three answers: Yes imports every open line, No asks about each one, and Cancel, also the
  // default, drops the chosen order and changes nothing.
  const ord::Resposta r = ord::prompt().mensagem(
      QStringLiteral("Pedido de Compra: ") + QString::number(idPedidoCompra_) +
          QStringLiteral(" Deseja realmente Impotar Todos Itens desse Pedido?") + kCrLf + kCrLf +
          QStringLiteral(" Sim - Implica em importar Todos os itens.") + kCrLf +
          QStringLiteral(" Não - Implica em Selecionar quais itens deseja importar."),
      ord::Botoes::SimNaoCancelar, ord::Icone::Pergunta, QStringLiteral("IMPORTANDO"), ord::Resposta::Cancelar);
  if (r != ord::Resposta::Sim && r != ord::Resposta::Nao) {
    soltarPedido();
    return;
  }
  IMPORTAR_ITENS_DO_PEDIDO_DE_COMPRA(idPedidoCompra_, r == ord::Resposta::Sim);
  CARREGA_LISTVIEW_NOTA_FISCAL_ENTRADA_ITEM();
  quadro_.cabecalho().CARREGA_NOTA_FISCAL_ENTRADA_EDITANDO();
  CARREGA_COMBO_PEDIDOS();
  Q_EMIT quadro_.titulosAConferir();
}

void ItensRecebimento::IMPORTAR_ITENS_DO_PEDIDO_DE_COMPRA(qint64 idPedidoCompra, bool todos) {
  ord::Banco& b = ord::CONEXAO_BANCO();
  // Needed by the module for the write, and read before the first question so that the clerk does
  // not answer a series of them in vain.
  const auto freteSeguro = quadro_.cabecalho().freteESeguro();
  if (!freteSeguro) return;
  std::vector<qint64> escolhidas;
  R::ResultadoImportacao feito;
  try {
    // The questions come before the write: nothing is held while the clerk answers.
    for (const R::LinhaPedido& l : R::LINHAS_ABERTAS_PEDIDO(b, idPedidoCompra)) {
      if (!todos && !ord::pergunta(QStringLiteral("Confirma Recebimento do Item: (") + QString::number(l.idItem) +
                                       QStringLiteral(") - ") + l.descricao + kCrLf + QStringLiteral("Valor: ") +
                                       QStringLiteral("R$ ") + ord::formatarMoeda(l.subtotal),
                                   QStringLiteral("RECEBIMENTO"))) {
        continue;
      }
      escolhidas.push_back(l.idLinha);
    }
    // Every line was declined: leaves before a transaction is opened.
    if (escolhidas.empty()) return;
    // Lives only inside the try block, so it has ended before any of the messages below waits for
    // the clerk. An error thrown before confirmar() undoes the whole import, not just one line.
    ord::Transacao t(b);
    feito = R::IMPORTAR_LINHAS_PEDIDO(b, quadro_.documento(), escolhidas, quadro_.cabecalho().cfopPadrao(),
                                      MDL_GLOBAIS::CARIMBO(), freteSeguro->first, freteSeguro->second);
    t.confirmar();
  } catch (const ord::Erro& e) {  // rolled back: no line is taken and no item written
    return ord::erro(e.texto(), kErro);
  }
  // Lines read open, then taken by another receipt before this one wrote them.
  if (const auto passadas = R::LINHAS_NAO_IMPORTADAS(feito)) {
    ord::aviso(*passadas, ord::Icone::Exclamacao, QStringLiteral("IMPORTANDO"));
  }
  // The count covers this import, but the warning is built from the whole invoice, so it can also
  // speak of items entered earlier.
  if (feito.semDeposito > 0) avisarItensSemDeposito();
}
