// Nothing is written into a document that is gone: every writer a screen
// calls (each document's header save, line save and line delete, a title's
// edit on the title screen, on the invoice's instalment frame and on the
// receipt, the quotation and requisition saves, the purchase-order
// generation, the item register's save and delete) refuses a document, line
// or title that another workstation deleted, cancelled, closed or ordered,
// with the state named, nothing written (every row of the database as
// before) and the refusal told as a refusal, not as a database failure. The
// same write goes through once the state is cleared.
#include <gtest/gtest.h>

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <tuple>
#include <utility>

#include "entities/mdl_entidade.h"
#include "finance/mdl_parcelas.h"
#include "finance/mdl_titulos.h"
#include "invoicing/mdl_nf_efeitos.h"
#include "invoicing/mdl_nf_itens.h"
#include "invoicing/mdl_nf_saida.h"
#include "items/mdl_ficha_tecnica.h"
#include "items/mdl_item.h"
#include "platform/banco.h"
#include "platform/erro.h"
#include "platform/gravacao.h"
#include "platform/recusa.h"
#include "platform/referencia.h"
#include "production/mdl_pcp.h"
#include "purchasing/mdl_compras.h"
#include "purchasing/mdl_pedidos_compra.h"
#include "purchasing/mdl_recebimento.h"
#include "sales/mdl_lista_preco.h"
#include "sales/mdl_orcamento.h"
#include "sales/mdl_orcamento_operacoes.h"
#include "sales/mdl_pedido_venda.h"
#include "sales/mdl_vales.h"
#include "support/auditoria.h"
#include "support/banco_teste.h"
#include "support/copia_banco.h"
#include "support/mundo.h"

namespace teste {

namespace {

// Handed to the writers that take a stamp, in place of the clock and the logged user. A write
// tried again with the state cleared therefore carries the same moment and the same user as the
// refused one.
const ord::Carimbo kCarimbo{QDate(2024, 3, 5), QTime(10, 0, 0), QStringLiteral("ana")};

// This workstation's connection, asked for at each use. The functions stored in the table call it
// when the test runs them, so building the table holds no reference to a connection.
ord::Banco& b() { return ord::CONEXAO_BANCO(); }

// A document with one live line.
struct Documento {
  // Two keys whose meaning belongs to the row that made them. Usually the header and its line, but
  // linha may also be a title, a quotation, a structure row, a register picked for an invoice or
  // the company, and id may be a register's own row. Zero means there is none. A row's maker,
  // Marca, writer and message must agree on which key is which.
  qint64 id = 0, linha = 0;
};

// How one kind of document is made and how its line save is called.
struct TipoDocumento {
  // Starts the label of each row linhas() makes, such as "vale: nova linha, EXCLUIDO", which the
  // test puts in its trace.
  QString nome;
  // These names go into the text of marcar()'s UPDATE, so they must be the database's real table
  // and key names.
  QString tabela, chave;            // the header
  QString tabelaLinha, chaveLinha;  // its lines
  // Runs once per table row, in a database shared with the rows before it, so it must work
  // repeatedly and return the keys of what it has just written.
  std::function<Documento(const Mundo&)> criar;
  // The line save: a new line (linha 0) or the edit of `linha`; none when the
  // document's lines are never of that kind (a shop-floor report is never
  // edited). A save that moves stock without a movement tells the audit.
  using Gravar = std::function<void(const Mundo&, Auditoria&, qint64 doc, qint64 linha)>;
  // linhas() tests each of these before it adds a row: an empty function leaves the row out of the
  // table. nova is called with linha 0, editar with the key of the live line.
  Gravar nova, editar;
};

// One save serves as both nova and editar: idPedidoVendaItem is 0 for a new line and the stored
// key for an edit.
TipoDocumento pedidoDeVenda() {
  namespace PV = MDL_PEDIDO_VENDA;
  // Writes 3 units at 10, subtotal 30, over a line created with 2 units. An edit that got past the
  // refusal would therefore alter the row and show in the comparison of the database before and
  // after.
  const auto gravar = [](const Mundo& m, Auditoria&, qint64 doc, qint64 linha) {
    PV::GRAVAR_ITEM(b(),
                    {.idPedidoVenda = doc,
                     .idPedidoVendaItem = linha,
                     .idItem = m.produto1,
                     .idUnidade = m.unidade,
                     .quantidade = 3,
                     .valorUnitario = 10,
                     .valorSubTotal = 30},
                    kCarimbo);
  };
  return {QStringLiteral("pedido de venda"),
          QStringLiteral("PEDIDO_VENDA"),
          QStringLiteral("ID_PEDIDO_VENDA"),
          QStringLiteral("PEDIDO_VENDA_ITENS"),
          QStringLiteral("ID_PEDIDO_VENDA_ITEM"),
          [gravar](const Mundo& m) {
            Documento d;
            // The header comes first because the line needs its key. No idPedidoVenda is given,
            // which makes this a new order, and the returned key goes into the line below.
            d.id = PV::GRAVAR_CABECALHO(
                b(), {.idEmpresa = m.empresa, .idEntidade = m.cliente, .idFormaPgto = m.prazo}, kCarimbo);
            // The quantity 2 is read back at the end of
            // ExclusaoESalvamentoDeUmaLinhaEsperamUmPeloOutro, which expects 2.0 there. Change
            // both together.
            d.linha = PV::GRAVAR_ITEM(b(), {.idPedidoVenda = d.id, .idItem = m.produto1, .quantidade = 2}, kCarimbo);
            return d;
          },
          gravar, gravar};
}

// Built like the sales order: idValeItem 0 adds a line, a stored key edits it, so one function
// fills both nova and editar.
TipoDocumento vale() {
  namespace V = MDL_VALES;
  // 3 units at 5 give the subtotal 15, against the 1 unit the voucher was created with, so an edit
  // is a real change.
  const auto gravar = [](const Mundo& m, Auditoria&, qint64 doc, qint64 linha) {
    V::GRAVAR_ITEM(b(),
                   {.idVale = doc,
                    .idValeItem = linha,
                    .idItem = m.produto1,
                    .idUnidade = m.unidade,
                    .quantidade = 3,
                    .valorUnit = 5,
                    .valorSubTotal = 15},
                   kCarimbo);
  };
  return {QStringLiteral("vale"),
          QStringLiteral("VALES"),
          QStringLiteral("ID_VALE"),
          QStringLiteral("VALES_ITENS"),
          QStringLiteral("ID_VALE_ITEM"),
          [](const Mundo& m) {
            Documento d;
            // The voucher gets a payment term and a customer but no date. The row that generates
            // titles needs one and adds it afterwards, in valeDatado.
            d.id = V::GRAVAR_CABECALHO(
                b(), {.idEmpresa = m.empresa, .idFormaPgto = m.prazo, .idEntidade = m.cliente}, kCarimbo);
            d.linha = V::GRAVAR_ITEM(b(), {.idVale = d.id, .idItem = m.produto1, .quantidade = 1}, kCarimbo);
            return d;
          },
          gravar, gravar};
}

// The two saves differ here: a new line goes through GRAVAR_ITEM alone, while the edit goes
// through GRAVAR_ITEM_COM_ESTRUTURA inside a transaction, so the deleted states of the quote and
// of its item are tried on both writers where they apply.
TipoDocumento orcamento() {
  namespace O = MDL_ORCAMENTO;
  // The values shared by both saves, 3 units at 7 for 21, open status. linha is 0 for the new line
  // and the item's key for the edit.
  const auto item = [](const Mundo& m, qint64 doc, qint64 linha) {
    return O::Item{.idOrcamento = doc,
                   .idOrcamentoItem = linha,
                   .idItem = m.produto1,
                   .idUnidade = m.unidade,
                   .quantidade = 3,
                   .valorUnitario = 7,
                   .valorSubTotal = 21,
                   .status = O::STATUS_EM_ABERTO};
  };
  return {QStringLiteral("orçamento"),
          QStringLiteral("ORCAMENTO"),
          QStringLiteral("ID_ORCAMENTO"),
          QStringLiteral("ORCAMENTO_ITENS"),
          QStringLiteral("ID_ORCAMENTO_ITEM"),
          [](const Mundo& m) {
            Documento d;
            d.id = O::GRAVAR_CABECALHO(b(), {.idEmpresa = m.empresa, .idEntidade = m.cliente}, kCarimbo);
            // Created with 1 unit and no price, so the edit to 3 units at 7 differs from what is
            // stored.
            d.linha = O::GRAVAR_ITEM(b(), {.idOrcamento = d.id, .idItem = m.produto1, .quantidade = 1}, kCarimbo);
            return d;
          },
          [item](const Mundo& m, Auditoria&, qint64 doc, qint64 linha) { O::GRAVAR_ITEM(b(), item(m, doc, linha), kCarimbo); },
          // The edit that brings the item's structure in writes it again too.
          [item](const Mundo& m, Auditoria&, qint64 doc, qint64 linha) {
            // TRAVA_ORCAMENTO and the save belong to one transaction, since a row lock lasts until
            // its transaction ends. A refusal from either call leaves this block before
            // confirmar().
            ord::Transacao t(b());
            O::TRAVA_ORCAMENTO(b(), doc);
            O::GRAVAR_ITEM_COM_ESTRUTURA(b(), item(m, doc, linha), kCarimbo);
            t.confirmar();
          }};
}

// The live line is made with 1 unit, no supplier and no price. The save writes 3 units at 4 from
// the first supplier, so an edit changes several columns at once.
TipoDocumento pedidoDeCompra() {
  namespace C = MDL_COMPRAS;
  const auto gravar = [](const Mundo& m, Auditoria&, qint64 doc, qint64 linha) {
    C::SALVAR_PEDIDO_COMPRA_ITEM(b(),
                                 {.idPedido = doc,
                                  .idLinha = linha,
                                  .idEmpresa = m.empresa,
                                  .idItem = m.produto1,
                                  .idFornecedor = m.fornecedor1,
                                  .quantidade = 3,
                                  .valorUnitario = 4},
                                 kCarimbo);
  };
  return {QStringLiteral("pedido de compra"),
          QStringLiteral("COMPRAS_PEDIDO"),
          QStringLiteral("ID_PEDIDO_COMPRA"),
          QStringLiteral("COMPRAS_PEDIDO_ITENS"),
          QStringLiteral("ID_PEDIDO_COMPRA_ITEM"),
          [](const Mundo& m) {
            Documento d;
            // No idPedido means a new order. The supplier set here is the first one; the header
            // save tried later changes it to the second.
            d.id = C::SALVAR_PEDIDO_COMPRA(b(), {.idEmpresa = m.empresa, .idFornecedor = m.fornecedor1}, kCarimbo);
            d.linha = C::SALVAR_PEDIDO_COMPRA_ITEM(
                b(), {.idPedido = d.id, .idEmpresa = m.empresa, .idItem = m.produto1, .quantidade = 1}, kCarimbo);
            return d;
          },
          gravar, gravar};
}

// The only kind here whose line save tells the audit something: editing a receipt's line changes
// the warehouse balance by the old quantity with no movement recorded, and the final audit would
// otherwise count that as a break.
TipoDocumento recebimento() {
  namespace R = MDL_RECEBIMENTO;
  // The quantity is a parameter because the two uses need different ones: 1 when the receipt is
  // created, 3 when the save is tried. linha 0 asks for a new line.
  const auto item = [](const Mundo& m, qint64 doc, qint64 linha, double quantidade) {
    R::Item i;
    i.idNota = doc;
    i.idItemNf = linha;
    i.idCfop = m.cfop5102;
    i.idProduto = m.produto1;
    i.idUnidade = m.unidade;
    i.idDeposito = m.deposito1;
    i.quantidade = quantidade;
    i.valorUnitario = 2.5;
    return i;
  };
  // An edit takes the stored quantity out of its warehouse with no movement.
  const auto gravar = [item](const Mundo& m, Auditoria& auditoria, qint64 doc, qint64 linha) {
    // Read before the save, which overwrites it. For the edit of a line created with 1 unit this
    // gives 1; for a new line there is nothing stored and it is 0.
    const double antes =
        linha > 0 ? b().escalar(QStringLiteral("SELECT QUANTIDADE FROM NOTA_FISCAL_ENTRADA_ITENS "
                                               "WHERE ID_NOTA_FISCAL_ENTRADA_ITEM = ?"),
                                {linha})
                        .toDouble()
                  : 0.0;
    // When the receipt or the line is gone this throws, so the acceptance below is skipped and the
    // audit is not told of a difference that did not happen.
    R::GRAVAR_ITEM(b(), item(m, doc, linha, 3), kCarimbo);
    // Accepts minus the old quantity in that warehouse: -1 for the edit of the line created with 1
    // unit, and nothing for a new line.
    auditoria.aceitarSemMovimento(m.deposito1, m.produto1, -antes);
  };
  return {QStringLiteral("recebimento"),
          QStringLiteral("NOTA_FISCAL_ENTRADA"),
          QStringLiteral("ID_NOTA_FISCAL_ENTRADA"),
          QStringLiteral("NOTA_FISCAL_ENTRADA_ITENS"),
          QStringLiteral("ID_NOTA_FISCAL_ENTRADA_ITEM"),
          [item](const Mundo& m) {
            Documento d;
            // The header is written by the shared row writer, without payment term or issue date.
            // recebimentoAPrazo adds both for the row that generates titles.
            d.id = ord::inserirLinha(b(), R::TABELA_NOTA(),
                                     {{QStringLiteral("ID_EMPRESA"), m.empresa},
                                      {QStringLiteral("ID_ENTIDADE"), m.fornecedor1},
                                      {QStringLiteral("NUMERO_NFe"), 4321}},
                                     kCarimbo);
            d.linha = R::GRAVAR_ITEM(b(), item(m, d.id, 0, 1), kCarimbo);
            return d;
          },
          gravar, gravar};
}

// Its lines are shop-floor reports. editar is null, so linhas() makes just the new-report row for
// it, and nova ignores the line key it is handed.
TipoDocumento ordemDeProducao() {
  namespace P = MDL_PCP;
  return {QStringLiteral("ordem de produção"),
          QStringLiteral("ORDEM_PRODUCAO"),
          QStringLiteral("ID_OP"),
          QStringLiteral("ORDEM_PRODUCAO_LANCAMENTO"),
          QStringLiteral("ID_OP_LANCAMENTO"),
          [](const Mundo& m) {
            Documento d;
            // An order for 10 pieces. The report created with it approves 1 and the one tried
            // later approves 2, which makes 3 of the 10 once the write goes through.
            d.id = P::CRIAR_OP(b(), {.idItem = m.produto1, .quantidadeOp = 10, .prazoEntrega = QDate(2024, 4, 1)},
                               {}, kCarimbo)
                       .id;
            d.linha = P::SALVAR_LANCAMENTO(b(), {.idOp = d.id, .idItem = m.produto1, .aprovada = 1, .idColaborador = m.ana},
                                           kCarimbo);
            return d;
          },
          [](const Mundo& m, Auditoria&, qint64 doc, qint64) {
            P::SALVAR_LANCAMENTO(b(), {.idOp = doc, .idItem = m.produto1, .aprovada = 2, .idColaborador = m.ana},
                                 kCarimbo);
          },
          nullptr};
}

// The invoice is made with a payment term and both dates, because the row that generates its
// titles uses this same maker once the invoice is live again.
TipoDocumento notaFiscal() {
  namespace NI = MDL_NF_ITENS;
  // The item frame's save: the row and the invoice's totals in one transaction.
  const auto gravar = [](const Mundo& m, Auditoria&, qint64 doc, qint64 linha) {
    ord::Transacao t(b());
    NI::GRAVAR_ITEM(b(),
                    {.idNota = doc, .idItemNota = linha, .ID_ITEM = m.produto1, .ID_CFOP = m.cfop5102,
                     .QUANTIDADE = 3, .VALOR_UNITARIO = 4, .VALOR_SUBTOTAL = 12},
                    nullptr, nullptr, kCarimbo);
    t.confirmar();
  };
  return {QStringLiteral("nota fiscal"),
          QStringLiteral("NOTA_FISCAL_SAIDA"),
          QStringLiteral("ID_NOTA_FISCAL_SAIDA"),
          QStringLiteral("NOTA_FISCAL_SAIDA_ITENS"),
          QStringLiteral("ID_NOTA_FISCAL_SAIDA_ITEM"),
          [](const Mundo& m) {
            Documento d;
            // The company goes in as the last argument, not among the values. Elsewhere in this
            // file that argument carries the key of the row's parent, such as the price list of a
            // price row.
            d.id = ord::inserirLinha(b(), MDL_NF_SAIDA::TABELA(),
                                     {{QStringLiteral("ID_ENTIDADE_CLIENTE"), m.cliente},
                                      {QStringLiteral("ID_FORMA_PGTO"), m.prazo},
                                      {QStringLiteral("DATA_SAIDA"), QDate(2024, 3, 5)},
                                      {QStringLiteral("DATA_EMISSAO"), QDate(2024, 3, 5)}},
                                     kCarimbo, m.empresa);
            // In this file the invoice's GRAVAR_ITEM is called inside a transaction of the caller,
            // here as well as in the saves under test, and its row stands once confirmar() has
            // run.
            ord::Transacao t(b());
            d.linha = NI::GRAVAR_ITEM(b(), {.idNota = d.id, .ID_ITEM = m.produto1, .ID_CFOP = m.cfop5102, .QUANTIDADE = 1},
                                      nullptr, nullptr, kCarimbo);
            t.confirmar();
            return d;
          },
          gravar, gravar};
}

// Where another workstation sets a state: a table, its key, the flag, and
// whether the key is the document's or its line's (or title's).
struct Marca {
  // marcar() sets the column to 1 before the refused write and to 0 before the repeated one, so
  // coluna must be a flag whose clear value is 0.
  QString tabela, chave, coluna;
  // Chooses between the two keys of Documento, whatever they hold: false takes id, true takes
  // linha. It is true for the deleted company too, because its row keeps the company in linha.
  bool naLinha = false;
};

// One row: how its document is made, the state another workstation sets, the
// writer a screen calls, and what the user is told.
struct Escrita {
  // The trace of a failure shows this text, and it is the one way to tell which row failed, since
  // the whole table runs in a single test.
  QString nome;
  // Leaves everything live. The state is set afterwards by marcar(), as if another workstation had
  // done it once this one had loaded the document.
  std::function<Documento(const Mundo&)> criar;
  Marca marca;
  // Called twice with the same Documento: first against the marked state, where it must throw,
  // then with the state cleared, where it must succeed. It opens its own transaction when the
  // writer needs one, and may not depend on anything the first call left behind.
  std::function<void(const Mundo&, Auditoria&, const Documento&)> gravar;
  // Worked out from the keys when the refusal is compared, because some messages carry the number
  // of a document that does not exist while the table is being built.
  std::function<QString(const Documento&)> mensagem;
};

// For messages without a number. The text is copied into the function, so it outlives the loop
// variables it is often taken from.
std::function<QString(const Documento&)> texto(const QString& t) {
  return [t](const Documento&) { return t; };
}

const QString kExcluido = QStringLiteral("EXCLUIDO");

// What a register's declaration tells of its row deleted (its EXCLUIDO state).
std::function<QString(const Documento&)> estadoDoAlvo(const QString& tabela) {
  // The register's declaration is looked up when the message is needed. Its state is found by
  // column name, ignoring case, so the order of the declared states does not matter, unlike in
  // doAlvo further down.
  return [tabela](const Documento& d) {
    const ord::AlvoDeReferencia* a = ord::alvoDe(tabela);
    // A missing declaration comes back as a text that names the table. No refusal is expected to
    // read so, and the comparison fails showing the cause.
    if (!a) return tabela + QStringLiteral(": sem declaração do que a faz acabar");
    for (const ord::EstadoFinal& e : a->vivo().estados) {
      if (e.coluna.compare(kExcluido, Qt::CaseInsensitive) == 0) {
        // The number filled in is d.id, so this suits rows whose register is Documento::id. The
        // marker is looked for first because QString::arg on a text without one prints a warning.
        return e.mensagem.contains(QLatin1String("%1")) ? e.mensagem.arg(d.id) : e.mensagem;
      }
    }
    // Reached when the register is declared but has no EXCLUIDO state; the text makes the
    // comparison fail with the table's name in it.
    return tabela + QStringLiteral(": sem o estado EXCLUIDO");
  };
}

// A line save's rows: the new line for a state of the header, and the edit of
// the live line (for a header's state and a line's).
void linhas(std::vector<Escrita>& r, const TipoDocumento& tipo, const QString& coluna, bool naLinha,
            const std::function<QString(const Documento&)>& mensagem) {
  // Pairs the table with its own key, header with header and line with line. The flag also goes
  // into Marca, so marcar() picks the matching key of Documento.
  const Marca m{naLinha ? tipo.tabelaLinha : tipo.tabela, naLinha ? tipo.chaveLinha : tipo.chave, coluna, naLinha};
  // Gives labels such as "pedido de venda: edita linha, CANCELADO" for a header's state and
  // "pedido de venda: edita linha, linha EXCLUIDO" for a line's.
  const QString estado = (naLinha ? QStringLiteral(" linha ") : QStringLiteral(" ")) + coluna;
  // A line that does not exist yet has no state of its own, so the new-line row is made for header
  // states alone. With both saves present, a header state adds two rows and a line state adds one.
  if (tipo.nova && !naLinha) {
    // The save is copied into the function because tipo is often a temporary that is gone before
    // the test runs the row. The 0 passed on is what asks for a new line.
    r.push_back({tipo.nome + QStringLiteral(": nova linha,") + estado, tipo.criar, m,
                 [g = tipo.nova](const Mundo& mu, Auditoria& a, const Documento& d) { g(mu, a, d.id, 0); }, mensagem});
  }
  if (tipo.editar) {
    // Hands over the key of the line that criar made. For a header's state that line is itself
    // live, so the refusal has to come from the document above it.
    r.push_back({tipo.nome + QStringLiteral(": edita linha,") + estado, tipo.criar, m,
                 [g = tipo.editar](const Mundo& mu, Auditoria& a, const Documento& d) { g(mu, a, d.id, d.linha); },
                 mensagem});
  }
}

// A line deleted as the screen's list deletes it: the row by the shared
// writer, then the document's total, in one transaction.
std::function<void(const Mundo&, Auditoria&, const Documento&)> excluirNaLista(
    const ord::Tabela& t, const std::function<void(qint64 doc)>& total) {
  // The table declaration is captured by reference and must outlive the returned function, which
  // runs long after this one has returned. The total function is copied.
  return [&t, total](const Mundo&, Auditoria&, const Documento& d) {
    ord::Transacao tr(b());
    // The delete comes before the total so that the sum leaves the line out. If the delete is
    // refused, the total is not reached and confirmar() does not run.
    ord::excluirLinha(b(), t, d.linha, kCarimbo);
    total(d.id);
    tr.confirmar();
  };
}

// ---------------------------------------------------------------- titles

// An invoice, a receipt or a voucher with one receivable (or payable) title.
Documento notaComTitulo(const Mundo& m) {
  // Writes the invoice alone and leaves linha at 0; tituloDeNota() adds the title and fills it.
  Documento d;
  d.id = ord::inserirLinha(b(), MDL_NF_SAIDA::TABELA(), {{QStringLiteral("ID_ENTIDADE_CLIENTE"), m.cliente}},
                           kCarimbo, m.empresa);
  return d;
}

// coluna is the title's column that points to its document, so one function serves invoice,
// receipt and voucher. pagar sets the payable flag instead of the receivable one.
qint64 titulo(const Mundo& m, const QString& coluna, qint64 doc, bool pagar) {
  // Value, final value and balance are all 150: a title with nothing settled. The saves tried on
  // it write 250, 80 or 175, each different from what is stored.
  return ord::inserirLinha(b(), MDL_TITULOS::TABELA(),
                           {{QStringLiteral("ID_EMPRESA"), m.empresa},
                            {coluna, doc},
                            {pagar ? QStringLiteral("C_PAGAR") : QStringLiteral("C_RECEBER"), 1},
                            {QStringLiteral("Titulo"), QStringLiteral("1-1")},
                            {QStringLiteral("Valor"), 150.0},
                            {QStringLiteral("Valor_Final"), 150.0},
                            {QStringLiteral("Valor_Saldo"), 150.0},
                            {QStringLiteral("Data_Vencimento_Inicial"), QDate(2024, 4, 5)},
                            {QStringLiteral("Data_Vencimento"), QDate(2024, 4, 5)}},
                           kCarimbo);
}

// The invoice is written before the title, which carries its key. The result holds the invoice in
// id and the title in linha.
Documento tituloDeNota(const Mundo& m) {
  Documento d = notaComTitulo(m);
  d.linha = titulo(m, QStringLiteral("ID_NOTA_FISCAL_SAIDA"), d.id, false);
  return d;
}

// The title of a receipt is a payable, hence the true passed to titulo(); those of an invoice and
// a voucher are receivables.
Documento tituloDeRecebimento(const Mundo& m) {
  Documento d;
  d.id = ord::inserirLinha(b(), MDL_RECEBIMENTO::TABELA_NOTA(),
                           {{QStringLiteral("ID_EMPRESA"), m.empresa},
                            {QStringLiteral("ID_ENTIDADE"), m.fornecedor1},
                            {QStringLiteral("NUMERO_NFe"), 4321}},
                           kCarimbo);
  d.linha = titulo(m, QStringLiteral("ID_NOTA_FISCAL_ENTRADA"), d.id, true);
  return d;
}

// The voucher comes from its own header writer, but the title is inserted directly, so the voucher
// is not flagged as having its receivables generated.
Documento tituloDeVale(const Mundo& m) {
  Documento d;
  d.id = MDL_VALES::GRAVAR_CABECALHO(b(), {.idEmpresa = m.empresa, .idFormaPgto = m.prazo, .idEntidade = m.cliente},
                                     kCarimbo);
  d.linha = titulo(m, QStringLiteral("ID_VALE"), d.id, false);
  return d;
}

// The title screen's save: the register's row writer with the title's table.
void salvarNaTelaDeTitulos(const Mundo&, Auditoria&, const Documento& d) {
  // Just the title's key is handed over. When the invoice or voucher above it is what ended, the
  // writer has to find that document from the title's row, and that is what these rows try.
  ord::Transacao t(b());
  ord::atualizarLinha(b(), MDL_TITULOS::TABELA(), d.linha, {{QStringLiteral("Valor"), 250.0}}, kCarimbo);
  t.confirmar();
}

// The invoice's instalment frame: 80,00 typed.
void salvarParcela(const Mundo&, Auditoria&, const Documento& d) {
  // As on the title screen, the invoice is not passed along: ALTERAR_PARCELA receives the title's
  // key, a new due date and 80 in place of the stored 150.
  ord::Transacao t(b());
  MDL_TITULOS::ALTERAR_PARCELA(b(), d.linha, {QStringLiteral("1-1"), QDate(2024, 5, 5), 80});
  t.confirmar();
}

// A template with no column yet. marcaTitulo() fills it in; used as it stands, marcar() would
// build an UPDATE that names no column.
const Marca kTitulo{QStringLiteral("C_PAGAR_RECEBER"), QStringLiteral("ID_C_PAGAR_RECEBER"), QString(), true};

// Works on a copy, so kTitulo keeps its unset column for the next caller.
Marca marcaTitulo(const QString& coluna) {
  Marca m = kTitulo;
  m.coluna = coluna;
  return m;
}

// ---------------------------------------------------------------- purchasing

// A requisition sent to quotation with one quotation ticked to buy:
// Documento::id the requisition, ::linha the quotation.
Documento requisicaoCotada(const Mundo& m) {
  namespace C = MDL_COMPRAS;
  // The steps follow the purchase: the requisition must exist before it is sent to quotation, and
  // the quotation is written against it afterwards.
  Documento d;
  d.id = C::SALVAR_REQUISICAO(b(), {.idEmpresa = m.empresa, .idItem = m.produto1, .quantidade = 5}, kCarimbo);
  C::ENVIAR_PARA_COTACAO(b(), {d.id}, kCarimbo);
  // gerarPedido is ticked so that GERAR_PEDIDOS, which is given just the requisition, has a
  // quotation to order from once the state is cleared.
  d.linha = C::SALVAR_COTACAO(b(),
                              {.idRequisicao = d.id,
                               .idEmpresa = m.empresa,
                               .idItem = m.produto1,
                               .idFornecedor = m.fornecedor1,
                               .quantidade = 5,
                               .valorOriginal = 10,
                               .gerarPedido = true},
                              kCarimbo);
  return d;
}

// One set of values for both quotation saves. id 0 makes a new quotation, a stored key edits one.
// The price 25 differs from the 10 of requisicaoCotada, so the edit is a real change.
MDL_COMPRAS::Cotacao cotacao(const Mundo& m, const Documento& d, qint64 id, qint64 fornecedor) {
  return {.idCotacao = id,
          .idRequisicao = d.id,
          .idEmpresa = m.empresa,
          .idItem = m.produto1,
          .idFornecedor = fornecedor,
          .quantidade = 5,
          .valorOriginal = 25,
          .gerarPedido = true};
}

// Both are templates without a column, completed by com(). The false takes the requisition from
// Documento::id.
const Marca kRequisicao{QStringLiteral("COMPRAS_REQUISICAO"), QStringLiteral("ID_REQUISICAO"), QString(), false};
// The true takes the quotation from Documento::linha, where requisicaoCotada puts it.
const Marca kCotacao{QStringLiteral("COMPRAS_COTACAO"), QStringLiteral("ID_COTACAO"), QString(), true};

// Does for any template what marcaTitulo() does for the title's: fills the column of a copy and
// leaves the constant untouched.
Marca com(Marca m, const QString& coluna) {
  m.coluna = coluna;
  return m;
}

// Makers and writers are stored here, not run: the database is touched when the test calls them.
// What they capture from this function is copied, since its locals are gone by then. To add a row,
// give a maker, the state, the writer and the message, and keep to the same reading of Documento's
// two keys in all four.
std::vector<Escrita> escritas() {
  namespace PV = MDL_PEDIDO_VENDA;
  namespace V = MDL_VALES;
  namespace O = MDL_ORCAMENTO;
  namespace C = MDL_COMPRAS;
  std::vector<Escrita> r;
  // Kept in variables because the header saves and line deletes further down use the same makers
  // and table names again.
  const auto pedido = pedidoDeVenda();
  const auto vl = vale();
  const auto orc = orcamento();
  const auto compra = pedidoDeCompra();

  // Line saves.
  linhas(r, pedido, kExcluido, false, texto(PV::MSG_PEDIDO_EXCLUIDO));
  // With the deleted state above and the closed one below, the order's three header states give
  // six rows, a new line and an edit for each. The deleted line adds a seventh, the edit alone.
  linhas(r, pedido, QStringLiteral("CANCELADO"), false, texto(PV::MSG_PEDIDO_CANCELADO));
  linhas(r, pedido, QStringLiteral("ENCERRADO"), false, texto(PV::MSG_PEDIDO_ENCERRADO));
  linhas(r, pedido, kExcluido, true, texto(PV::MSG_ITEM_EXCLUIDO));
  linhas(r, vl, kExcluido, false, texto(V::MSG_VALE_EXCLUIDO));
  // A voucher whose receivables were generated is not deleted, yet it takes no line either, and
  // the user must be told that state and not another.
  linhas(r, vl, QStringLiteral("CReceber_Gerado"), false, texto(V::MSG_VALE_GERADO));
  linhas(r, vl, kExcluido, true, texto(V::MSG_LINHA_EXCLUIDA));
  linhas(r, orc, kExcluido, false, texto(O::MSG_ORCAMENTO_EXCLUIDO));
  linhas(r, orc, kExcluido, true, texto(O::MSG_ITEM_EXCLUIDO));
  // The message carries the order's number, known once the row's document exists, so it is built
  // from d.id when the refusal is compared.
  linhas(r, compra, kExcluido, false, [](const Documento& d) { return C::MSG_PEDIDO_EXCLUIDO.arg(d.id); });
  linhas(r, compra, kExcluido, true, texto(C::MSG_LINHA_EXCLUIDA));
  linhas(r, recebimento(), kExcluido, false,
         [](const Documento& d) { return MDL_RECEBIMENTO::MSG_NOTA_EXCLUIDA.arg(d.id); });
  // The expected text is spelled out here, so it has to match the refusal word for word, with the
  // line's key as the number.
  linhas(r, recebimento(), kExcluido, true, [](const Documento& d) {
    return QStringLiteral("O item %1 não é um item desta nota fiscal ou já foi excluído.").arg(d.linha);
  });
  // Makes one row, as a report has no edit. A deleted production order is expected to be told as
  // one that does not exist.
  linhas(r, ordemDeProducao(), kExcluido, false, texto(MDL_PCP::MSG_OP_INEXISTENTE()));
  const auto nf = notaFiscal();
  // Cancelled and deleted are separate states of the invoice with separate texts: the cancelled
  // one has a message of its own, the deleted one the general message for a deleted record.
  linhas(r, nf, QStringLiteral("CANCELADA"), false, texto(MDL_NF_ITENS::MSG_ITEM_DE_NOTA_CANCELADA));
  linhas(r, nf, kExcluido, false, texto(ord::MSG_REGISTRO_EXCLUIDO));
  linhas(r, nf, kExcluido, true, texto(MDL_NF_ITENS::MSG_ITEM_EXCLUIDO));

  // Header saves: the voucher's freight, the order's and the quote's boxes, the purchase order's notes.
  const auto cabecalho = [](const TipoDocumento& t, const QString& coluna) {
    // A state on the document itself, keyed by Documento::id.
    return Marca{t.tabela, t.chave, coluna, false};
  };
  const auto salvarVale = [](const Mundo& m, Auditoria&, const Documento& d) {
    // Passing idVale makes this the edit of the stored voucher. The freight of 9 is new to it, so
    // a write that slipped through would show.
    V::GRAVAR_CABECALHO(
        b(), {.idVale = d.id, .valorFrete = 9, .idFormaPgto = m.prazo, .idEntidade = m.cliente}, kCarimbo);
  };
  r.push_back({QStringLiteral("vale: cabeçalho, EXCLUIDO"), vl.criar, cabecalho(vl, kExcluido), salvarVale,
               texto(V::MSG_VALE_EXCLUIDO)});
  r.push_back({QStringLiteral("vale: cabeçalho, CReceber_Gerado"), vl.criar, cabecalho(vl, QStringLiteral("CReceber_Gerado")),
               salvarVale, texto(V::MSG_VALE_GERADO)});
  const auto salvarPedido = [](const Mundo& m, Auditoria&, const Documento& d) {
    // The same writer that made the order, now with its key and without the company, which makes
    // it an edit.
    PV::GRAVAR_CABECALHO(b(), {.idPedidoVenda = d.id, .idEntidade = m.cliente, .idFormaPgto = m.prazo}, kCarimbo);
  };
  // The names bound here refer to elements of a temporary list. Marca and texto() copy what they
  // need, so the rows stay valid after the loop ends.
  for (const auto& [coluna, mensagem] : {std::pair{kExcluido, PV::MSG_PEDIDO_EXCLUIDO},
                                         std::pair{QStringLiteral("CANCELADO"), PV::MSG_PEDIDO_CANCELADO},
                                         std::pair{QStringLiteral("ENCERRADO"), PV::MSG_PEDIDO_ENCERRADO}}) {
    r.push_back({QStringLiteral("pedido de venda: cabeçalho, ") + coluna, pedido.criar, cabecalho(pedido, coluna),
                 salvarPedido, texto(mensagem)});
  }
  r.push_back({QStringLiteral("orçamento: cabeçalho, EXCLUIDO"), orc.criar, cabecalho(orc, kExcluido),
               [](const Mundo& m, Auditoria&, const Documento& d) {
                 // The note is there to make the save change something in the stored quote.
                 O::GRAVAR_CABECALHO(b(), {.idOrcamento = d.id, .idEntidade = m.cliente, .obs = QStringLiteral("x")},
                                     kCarimbo);
               },
               texto(O::MSG_ORCAMENTO_EXCLUIDO)});
  r.push_back({QStringLiteral("pedido de compra: cabeçalho, EXCLUIDO"), compra.criar, cabecalho(compra, kExcluido),
               [](const Mundo& m, Auditoria&, const Documento& d) {
                 // Swaps the supplier from the first to the second, a visible change to the
                 // order's header.
                 C::SALVAR_PEDIDO_COMPRA(b(), {.idPedido = d.id, .idFornecedor = m.fornecedor2}, kCarimbo);
               },
               [](const Documento& d) { return C::MSG_PEDIDO_EXCLUIDO.arg(d.id); }});

  // The invoice's header save (the screen's SALVAR, not its cancellation).
  for (const auto& [coluna, mensagem] : {std::pair{QStringLiteral("CANCELADA"), MDL_NF_SAIDA::MSG_CANCELADA_EM_OUTRA_ESTACAO},
                                         std::pair{kExcluido, ord::MSG_REGISTRO_EXCLUIDO}}) {
    r.push_back({QStringLiteral("nota fiscal: cabeçalho, ") + coluna, nf.criar, cabecalho(nf, coluna),
                 [](const Mundo& m, Auditoria&, const Documento& d) {
                   MDL_NF_SAIDA::Cabecalho h;
                   h.idCliente = m.cliente;
                   h.obs = QStringLiteral("x");
                   MDL_NF_SAIDA::Gravacao g;
                   // alterando together with idNota makes this the save of an existing invoice.
                   // The rows for a new invoice, further down, leave both unset and give the
                   // company instead.
                   g.alterando = true;
                   g.idNota = d.id;
                   MDL_NF_SAIDA::SALVAR_NF(b(), h, g, kCarimbo);
                 },
                 texto(mensagem)});
  }
  // Registers an invoice points to, deleted at another workstation after
  // this one picked them: a new line (a product, a CFOP, an NCM) or a new
  // invoice (a customer, a fiscal term) is refused naming the register, as
  // the register's declared end state tells it (Documento::linha: the register's row).
  const auto doAlvo = [](const char* tabela) {
    // Takes the first state the register declares, whatever its column, and fills in d.linha. The
    // rows using it mark EXCLUIDO, so that state has to be the first one declared for their
    // registers.
    return [tabela](const Documento& d) {
      const ord::AlvoDeReferencia* a = ord::alvoDe(QString::fromLatin1(tabela));
      // Covers both a register with no declaration and one that declares no state; either way the
      // text fails the comparison and names the table.
      if (!a || a->vivo().estados.empty()) return QStringLiteral("%1 sem estado declarado").arg(tabela);
      const QString& m = a->vivo().estados.front().mensagem;
      return m.contains(QLatin1String("%1")) ? m.arg(d.linha) : m;
    };
  };
  // Makes a normal invoice and then puts the register's key where its line's key was. The
  // invoice's own line stays in the database, but the row no longer refers to it.
  const auto notaERegistro = [nf](std::function<qint64(const Mundo&)> registro) {
    return [nf, registro](const Mundo& m) {
      Documento d = nf.criar(m);
      d.linha = registro(m);
      return d;
    };
  };
  const auto linhaCom = [](const char* coluna) {
    // Starts from an item whose product, CFOP and NCM are all the world's and replaces just the
    // named one with the key in d.linha, so a refusal can be put down to that register. An unknown
    // column name would replace nothing, and the write would go through.
    return [coluna](const Mundo& m, Auditoria&, const Documento& d) {
      MDL_NF_ITENS::Item i{.idNota = d.id, .ID_ITEM = m.produto1, .ID_CFOP = m.cfop5102, .ID_NCM = m.ncm,
                           .QUANTIDADE = 3, .VALOR_UNITARIO = 4, .VALOR_SUBTOTAL = 12};
      const QLatin1String c(coluna);
      if (c == QLatin1String("ID_ITEM")) i.ID_ITEM = d.linha;
      if (c == QLatin1String("ID_CFOP")) i.ID_CFOP = d.linha;
      if (c == QLatin1String("ID_NCM")) i.ID_NCM = d.linha;
      ord::Transacao t(b());
      MDL_NF_ITENS::GRAVAR_ITEM(b(), i, nullptr, nullptr, kCarimbo);
      t.confirmar();
    };
  };
  // The product is created for this row, so the one the other documents use is not the one marked
  // deleted.
  r.push_back({QStringLiteral("nota fiscal: nova linha, produto EXCLUIDO"),
               notaERegistro([](const Mundo&) {
                 return ord::inserirLinha(b(), MDL_ITEM::TABELA(),
                                          {{QStringLiteral("DESCRI_INT_ITEM"), QStringLiteral("Bucha")}}, kCarimbo);
               }),
               Marca{QStringLiteral("ITEM"), QStringLiteral("ID_ITEM"), kExcluido, true}, linhaCom("ID_ITEM"),
               doAlvo("ITEM")});
  // Marks a CFOP of the world that the other rows do not use; their lines carry cfop5102. The test
  // clears the mark again afterwards.
  r.push_back({QStringLiteral("nota fiscal: nova linha, CFOP EXCLUIDO"),
               notaERegistro([](const Mundo& m) { return m.cfop6102; }),
               Marca{QStringLiteral("CFOP"), QStringLiteral("ID_CFOP"), kExcluido, true}, linhaCom("ID_CFOP"),
               doAlvo("CFOP")});
  // This is the very NCM linhaCom() fills in by default, so the row relies on the test clearing
  // the mark for the other new-line rows that carry it.
  r.push_back({QStringLiteral("nota fiscal: nova linha, NCM EXCLUIDO"), notaERegistro([](const Mundo& m) { return m.ncm; }),
               Marca{QStringLiteral("NCM"), QStringLiteral("ID_NCM"), kExcluido, true}, linhaCom("ID_NCM"),
               doAlvo("NCM")});
  // A new invoice's header: its customer or its fiscal term deleted meanwhile.
  const auto notaNova = [](const char* coluna) {
    // Starts from a valid customer and payment term, then puts in the deleted register named by
    // coluna. The invoice in d.id is not used: alterando is left unset, so SALVAR_NF is asked for
    // a new one.
    return [coluna](const Mundo& m, Auditoria&, const Documento& d) {
      MDL_NF_SAIDA::Cabecalho h;
      h.idCliente = m.cliente;
      h.idFormaPgto = m.prazo;
      if (QLatin1String(coluna) == QLatin1String("ID_ENTIDADE_CLIENTE")) h.idCliente = d.linha;
      if (QLatin1String(coluna) == QLatin1String("ID_TERMO_FISCAL")) h.idTermoFiscal = d.linha;
      MDL_NF_SAIDA::Gravacao g;
      g.idEmpresa = m.empresa;
      MDL_NF_SAIDA::SALVAR_NF(b(), h, g, kCarimbo);
    };
  };
  // The customer is inserted for this row, because the world's customer is on nearly every other
  // document of the table.
  r.push_back({QStringLiteral("nota fiscal: nova nota, cliente EXCLUIDO"),
               notaERegistro([](const Mundo&) {
                 return ord::inserirLinha(b(), MDL_ENTIDADE::TABELA(),
                                          {{QStringLiteral("RazaoSocial"), QStringLiteral("Cliente Novo")}}, kCarimbo);
               }),
               Marca{QStringLiteral("ENTIDADE"), QStringLiteral("ID_ENTIDADE"), kExcluido, true},
               notaNova("ID_ENTIDADE_CLIENTE"), doAlvo("ENTIDADE")});
  r.push_back({QStringLiteral("nota fiscal: nova nota, termo fiscal EXCLUIDO"),
               notaERegistro([](const Mundo&) {
                 // Inserted straight through the connection, which is given the key column, and so
                 // without the stamp the shared row writer takes.
                 return b().inserir(QStringLiteral("TERMOS_FISCAIS"), QStringLiteral("ID_TERMO_FISCAL"),
                                    {{QStringLiteral("NOME"), QStringLiteral("Garantia")}});
               }),
               Marca{QStringLiteral("TERMOS_FISCAIS"), QStringLiteral("ID_TERMO_FISCAL"), kExcluido, true},
               notaNova("ID_TERMO_FISCAL"), doAlvo("TERMOS_FISCAIS")});
  // The logged company deleted at another workstation: a new order, a new
  // title series and a copied price list written for it are refused
  // (Documento::linha: the company).
  const auto daEmpresa = [](std::function<qint64(const Mundo&)> documento) {
    // An empty function means the row needs no document beforehand, and id stays 0. The company
    // always goes to linha, where empresaExcluida looks for it.
    return [documento](const Mundo& m) { return Documento{.id = documento ? documento(m) : 0, .linha = m.empresa}; };
  };
  // The mark falls on the world's own company, which the documents of later rows are written for
  // as well, so clearing it after the refusal matters beyond the row itself.
  const Marca empresaExcluida{QStringLiteral("EMPRESAS"), QStringLiteral("ID_EMPRESA"), kExcluido, true};
  r.push_back({QStringLiteral("pedido de venda: novo pedido, empresa EXCLUIDO"), daEmpresa({}), empresaExcluida,
               [](const Mundo& m, Auditoria&, const Documento& d) {
                 // d.linha is the company, which another workstation has just deleted. Customer
                 // and term are live, so the company is the one cause for a refusal.
                 PV::GRAVAR_CABECALHO(b(), {.idEmpresa = d.linha, .idEntidade = m.cliente, .idFormaPgto = m.prazo},
                                      kCarimbo);
               },
               doAlvo("EMPRESAS")});
  r.push_back({QStringLiteral("título: nova série de três, empresa EXCLUIDO"), daEmpresa({}), empresaExcluida,
               [](const Mundo& m, Auditoria&, const Documento& d) {
                 // Holds no company, because GRAVAR_COPIAS receives it as a field of its own. The
                 // first title, inserted here, gets it added below.
                 const ord::Valores titulo{{QStringLiteral("ID_ENTIDADE"), m.cliente},
                                           {QStringLiteral("C_RECEBER"), 1},
                                           {QStringLiteral("Valor"), 90.0},
                                           {QStringLiteral("Valor_Final"), 90.0},
                                           {QStringLiteral("Valor_Saldo"), 90.0},
                                           {QStringLiteral("Data_Vencimento_Inicial"), QDate(2024, 4, 5)},
                                           {QStringLiteral("Data_Vencimento"), QDate(2024, 4, 5)}};
                 ord::Valores primeiro = titulo;
                 primeiro.emplace_back(QStringLiteral("ID_EMPRESA"), d.linha);
                 // The first title and its copies share one transaction, so a refusal at either
                 // step leaves no part of the series. The copies are made from the first title's
                 // key, which is why it is inserted first.
                 ord::Transacao t(b());
                 const qint64 id = ord::inserirLinha(b(), MDL_TITULOS::TABELA(), primeiro, kCarimbo);
                 MDL_TITULOS::GRAVAR_COPIAS(b(), {.titulo = titulo, .titulos = 3, .empresa = d.linha}, id, kCarimbo);
                 t.confirmar();
               },
               doAlvo("EMPRESAS")});
  // The list is created while the company is still live. DUPLICAR_LISTA_DE_PRECO is given the
  // list's key and no company, so the company's state has to be found from the list.
  r.push_back({QStringLiteral("lista de preço: cópia, empresa EXCLUIDO"), daEmpresa([](const Mundo& m) {
                 return ord::inserirLinha(b(), MDL_LISTA_PRECO::TABELA_LISTA_PRECO(),
                                          {{QStringLiteral("ID_EMPRESA"), m.empresa},
                                           {QStringLiteral("Nome_Lista"), QStringLiteral("Sul")}},
                                          kCarimbo);
               }),
               empresaExcluida,
               [](const Mundo&, Auditoria&, const Documento& d) {
                 MDL_LISTA_PRECO::DUPLICAR_LISTA_DE_PRECO(b(), d.id, kCarimbo);
               },
               doAlvo("EMPRESAS")});

  // The receipt's header save as its register saves it: the writer, then the totals.
  const auto rec = recebimento();
  r.push_back({QStringLiteral("recebimento: cabeçalho, EXCLUIDO"), rec.criar, cabecalho(rec, kExcluido),
               [](const Mundo&, Auditoria&, const Documento& d) {
                 ord::Transacao t(b());
                 // The receipt is taken before its row is written, inside the transaction that
                 // also writes the totals. The expected text is the receipt's own, with its
                 // number, and not the general one for a deleted record.
                 MDL_RECEBIMENTO::TRAVA_NOTA(b(), d.id);
                 ord::atualizarLinha(b(), MDL_RECEBIMENTO::TABELA_NOTA(), d.id,
                                     {{QStringLiteral("TT_VALOR_FRETE"), 9.0}}, kCarimbo);
                 // Comes after the update and is given the same freight of 9, so the stored
                 // freight and the total agree.
                 MDL_RECEBIMENTO::CALCULA_VALOR_TOTAL_NOTA_FISCAL_ENTRADA(b(), d.id, 9, 0);
                 t.confirmar();
               },
               [](const Documento& d) { return MDL_RECEBIMENTO::MSG_NOTA_EXCLUIDA.arg(d.id); }});

  // Line deletes: the document's states and the line's own.
  const auto totalVale = [](qint64 doc) { V::CALCULA_TOTAL_VALE(b(), doc); };
  // Two states of the voucher and one of the line. Deleting a line must be refused for the same
  // states as saving one, with the same texts.
  for (const auto& [coluna, naLinha, mensagem] :
       {std::tuple{kExcluido, false, V::MSG_VALE_EXCLUIDO},
        std::tuple{QStringLiteral("CReceber_Gerado"), false, V::MSG_VALE_GERADO},
        std::tuple{kExcluido, true, V::MSG_LINHA_EXCLUIDA}}) {
    // The suffix "(linha)" keeps the two EXCLUIDO rows apart in the trace: one marks the voucher,
    // the other its line.
    r.push_back({QStringLiteral("vale: exclui linha, ") + coluna + (naLinha ? QStringLiteral(" (linha)") : QString()),
                 vl.criar, Marca{naLinha ? vl.tabelaLinha : vl.tabela, naLinha ? vl.chaveLinha : vl.chave, coluna, naLinha},
                 excluirNaLista(V::TABELA_VALES_ITENS(), totalVale), texto(mensagem)});
  }
  // Run by excluirNaLista() after the delete and before the commit, so the order's totals and its
  // lines change together.
  const auto totalPedido = [](qint64 doc) { PV::ATUALIZA_TOTAIS_PEDIDO_VENDA(b(), doc); };
  for (const auto& [coluna, naLinha, mensagem] :
       {std::tuple{kExcluido, false, PV::MSG_PEDIDO_EXCLUIDO},
        std::tuple{QStringLiteral("CANCELADO"), false, PV::MSG_PEDIDO_CANCELADO},
        std::tuple{QStringLiteral("ENCERRADO"), false, PV::MSG_PEDIDO_ENCERRADO},
        std::tuple{kExcluido, true, PV::MSG_ITEM_EXCLUIDO}}) {
    // Four rows, with the states and texts of the line saves above. The maker's line is live in
    // the three where the order itself is marked.
    r.push_back({QStringLiteral("pedido de venda: exclui linha, ") + coluna +
                     (naLinha ? QStringLiteral(" (linha)") : QString()),
                 pedido.criar,
                 Marca{naLinha ? pedido.tabelaLinha : pedido.tabela, naLinha ? pedido.chaveLinha : pedido.chave, coluna,
                       naLinha},
                 excluirNaLista(PV::TABELA_PEDIDO_VENDA_ITENS(), totalPedido), texto(mensagem)});
  }
  // The invoice's item list: EXCLUIR and the invoice's totals in one transaction.
  for (const auto& [coluna, naLinha, mensagem] :
       {std::tuple{QStringLiteral("CANCELADA"), false, MDL_NF_ITENS::MSG_ITEM_DE_NOTA_CANCELADA},
        std::tuple{kExcluido, false, ord::MSG_REGISTRO_EXCLUIDO},
        std::tuple{kExcluido, true, MDL_NF_ITENS::MSG_ITEM_EXCLUIDO}}) {
    r.push_back({QStringLiteral("nota fiscal: exclui linha, ") + coluna + (naLinha ? QStringLiteral(" (linha)") : QString()),
                 nf.criar, Marca{naLinha ? nf.tabelaLinha : nf.tabela, naLinha ? nf.chaveLinha : nf.chave, coluna, naLinha},
                 [](const Mundo&, Auditoria&, const Documento& d) {
                   // The delete runs first so that the recalculated total no longer counts the
                   // line. When the delete is refused, neither step is confirmed.
                   ord::Transacao t(b());
                   MDL_NF_ITENS::EXCLUIR_NF_SAIDA_ITEM(b(), d.id, d.linha, kCarimbo);
                   MDL_NF_EFEITOS::CALCULA_VALOR_TOTAL_NOTA_FISCAL(b(), d.id);
                   t.confirmar();
                 },
                 texto(mensagem)});
  }
  // The receipt's item list: its stored quantity leaves the warehouse with no movement.
  for (const auto& [naLinha, mensagem] :
       {std::pair{false, MDL_RECEBIMENTO::MSG_NOTA_EXCLUIDA}, std::pair{true, MDL_RECEBIMENTO::MSG_ITEM_EXCLUIDO}}) {
    // The receipt's state and the line's have different messages, and each carries a number: see
    // the choice made in the message function below.
    r.push_back({QStringLiteral("recebimento: exclui linha, EXCLUIDO") + (naLinha ? QStringLiteral(" (linha)") : QString()),
                 rec.criar,
                 Marca{naLinha ? rec.tabelaLinha : rec.tabela, naLinha ? rec.chaveLinha : rec.chave, kExcluido, naLinha},
                 [](const Mundo& m, Auditoria& a, const Documento& d) {
                   // Read while the line is still live and its quantity stored: 1, as the receipt
                   // was created with.
                   const double antes = b().escalar(QStringLiteral("SELECT QUANTIDADE FROM NOTA_FISCAL_ENTRADA_ITENS "
                                                                   "WHERE ID_NOTA_FISCAL_ENTRADA_ITEM = ?"),
                                                    {d.linha})
                                            .toDouble();
                   MDL_RECEBIMENTO::EXCLUIR_ITEM(b(), d.id, d.linha, kCarimbo);
                   // Reached when the delete went through, and then accepts -1 in the warehouse. A
                   // refused delete throws above and leaves the audit's expectations alone.
                   a.aceitarSemMovimento(m.deposito1, m.produto1, -antes);
                 },
                 [naLinha = naLinha, mensagem = mensagem](const Documento& d) {
                   // A deleted receipt is named by its own number, a deleted line by the line's.
                   // The bound names are copied into the function because C++17 does not let a
                   // lambda capture them directly.
                   return mensagem.arg(naLinha ? d.linha : d.id);
                 }});
  }
  // The production order's reports: the delete, whose stock goes back by movement.
  const auto op = ordemDeProducao();
  // EXCLUIR_LANCAMENTO is given the report's key alone, so for the first pair the deleted order
  // has to be found from a report that is itself live.
  for (const auto& [naLinha, mensagem] :
       {std::pair{false, MDL_PCP::MSG_OP_INEXISTENTE()}, std::pair{true, MDL_PCP::MSG_LANCAMENTO_EXCLUIDO()}}) {
    r.push_back({QStringLiteral("ordem de produção: exclui lançamento, EXCLUIDO") +
                     (naLinha ? QStringLiteral(" (linha)") : QString()),
                 op.criar,
                 Marca{naLinha ? op.tabelaLinha : op.tabela, naLinha ? op.chaveLinha : op.chave, kExcluido, naLinha},
                 [](const Mundo&, Auditoria&, const Documento& d) { MDL_PCP::EXCLUIR_LANCAMENTO(b(), d.linha, kCarimbo); },
                 texto(mensagem)});
  }
  r.push_back({QStringLiteral("orçamento: exclui item, EXCLUIDO"), orc.criar, cabecalho(orc, kExcluido),
               [](const Mundo&, Auditoria&, const Documento& d) {
                 // Item and quote are both passed, and the quote is the one marked: its live item
                 // may not be deleted from it.
                 ord::Transacao t(b());
                 O::EXCLUIR_ORCAMENTO_ITEM(b(), d.id, d.linha, kCarimbo);
                 t.confirmar();
               },
               texto(O::MSG_ORCAMENTO_EXCLUIDO)});
  // The quote's actions over all its items.
  for (const auto& [nome, acao] :
       {std::pair<QString, std::function<void(qint64)>>{QStringLiteral("aprovar todos"),
                                                         [](qint64 id) { O::APROVAR_TODOS_ITENS_ORCAMENTO(b(), id); }},
        std::pair<QString, std::function<void(qint64)>>{QStringLiteral("declinar todos"),
                                                         [](qint64 id) { O::DECLINAR_TODOS_ITENS_ORCAMENTO(b(), id); }},
        std::pair<QString, std::function<void(qint64)>>{
            QStringLiteral("desconto geral"), [](qint64 id) { O::ATUALIZAR_VALORES_COM_BASE_DESCONTO(b(), id); }}}) {
    // The actions are spelled as std::function in the list because two lambdas have different
    // types even with the same signature. They take the quote's key alone, so nothing but the
    // quote's state can stop them.
    r.push_back({QStringLiteral("orçamento: ") + nome + QStringLiteral(", EXCLUIDO"), orc.criar,
                 cabecalho(orc, kExcluido), [a = acao](const Mundo&, Auditoria&, const Documento& d) { a(d.id); },
                 texto(O::MSG_ORCAMENTO_EXCLUIDO)});
  }

  // Titles: the title screen, the invoice's instalment frame, the receipt's payables.
  const Marca notaCancelada{QStringLiteral("NOTA_FISCAL_SAIDA"), QStringLiteral("ID_NOTA_FISCAL_SAIDA"),
                            QStringLiteral("CANCELADA"), false};
  // The title is live and uncancelled; just its invoice is marked. The title must be refused with
  // the invoice's message, not with one of its own.
  r.push_back({QStringLiteral("título da nota: tela de títulos, nota CANCELADA"), tituloDeNota, notaCancelada,
               salvarNaTelaDeTitulos, texto(MDL_NF_SAIDA::MSG_CANCELADA_EM_OUTRA_ESTACAO)});
  r.push_back({QStringLiteral("título da nota: quadro de parcelas, nota CANCELADA"), tituloDeNota, notaCancelada,
               salvarParcela, texto(MDL_NF_SAIDA::MSG_CANCELADA_EM_OUTRA_ESTACAO)});
  // Cancelled and deleted titles share one message, tried through both the title screen and the
  // instalment frame, which makes four rows.
  for (const QString& coluna : {QStringLiteral("CANCELADA"), kExcluido}) {
    r.push_back({QStringLiteral("título da nota: tela de títulos, título ") + coluna, tituloDeNota,
                 marcaTitulo(coluna), salvarNaTelaDeTitulos, texto(MDL_TITULOS::MSG_TITULO_CANCELADO_OU_EXCLUIDO)});
    r.push_back({QStringLiteral("título da nota: quadro de parcelas, título ") + coluna, tituloDeNota,
                 marcaTitulo(coluna), salvarParcela, texto(MDL_TITULOS::MSG_TITULO_CANCELADO_OU_EXCLUIDO)});
  }
  r.push_back({QStringLiteral("título da nota: tela de títulos, exclusão, título CANCELADA"), tituloDeNota,
               marcaTitulo(QStringLiteral("CANCELADA")),
               [](const Mundo&, Auditoria&, const Documento& d) {
                 // The delete goes through the same register declaration as the save, and a
                 // cancelled title must be refused there too.
                 ord::Transacao t(b());
                 ord::excluirLinha(b(), MDL_TITULOS::TABELA(), d.linha, kCarimbo);
                 t.confirmar();
               },
               texto(MDL_TITULOS::MSG_TITULO_CANCELADO_OU_EXCLUIDO)});
  const auto alteraTitulo = [](const Mundo&, Auditoria&, const Documento& d) {
    // No due date is given, just the value, 175 against the stored 150. Receipt and title are both
    // passed, and the two rows below mark one and then the other.
    MDL_RECEBIMENTO::ALTERA_TITULO(b(), d.id, d.linha, {.vencimento = std::nullopt, .valor = 175.0}, kCarimbo);
  };
  r.push_back({QStringLiteral("título do recebimento: ALTERA_TITULO, recebimento EXCLUIDO"), tituloDeRecebimento,
               Marca{QStringLiteral("NOTA_FISCAL_ENTRADA"), QStringLiteral("ID_NOTA_FISCAL_ENTRADA"), kExcluido, false},
               alteraTitulo, [](const Documento& d) { return MDL_RECEBIMENTO::MSG_NOTA_EXCLUIDA.arg(d.id); }});
  r.push_back({QStringLiteral("título do recebimento: ALTERA_TITULO, título CANCELADA"), tituloDeRecebimento,
               marcaTitulo(QStringLiteral("CANCELADA")), alteraTitulo,
               texto(MDL_TITULOS::MSG_TITULO_CANCELADO_OU_EXCLUIDO)});
  // Here the document above the title is a voucher, reached through the title's ID_VALE, and the
  // refusal is the voucher's.
  r.push_back({QStringLiteral("título do vale: tela de títulos, vale EXCLUIDO"), tituloDeVale,
               Marca{QStringLiteral("VALES"), QStringLiteral("ID_VALE"), kExcluido, false}, salvarNaTelaDeTitulos,
               texto(V::MSG_VALE_EXCLUIDO)});

  // Requisitions and quotations: deleted, or ordered at another workstation.
  const auto msgReq = [](const QString& t) { return [t](const Documento& d) { return t.arg(d.id); }; };
  const auto msgCot = [](const QString& t) { return [t](const Documento& d) { return t.arg(d.linha); }; };
  // Passes the stored quotation's key, so this edits it, raising the price from 10 to 25.
  const auto editaCotacao = [](const Mundo& m, Auditoria&, const Documento& d) {
    C::SALVAR_COTACAO(b(), cotacao(m, d, d.linha, m.fornecedor1), kCarimbo);
  };
  // The 0 asks for a new quotation. It comes from the second supplier because the one already on
  // the requisition is the first supplier's.
  const auto novaCotacao = [](const Mundo& m, Auditoria&, const Documento& d) {
    C::SALVAR_COTACAO(b(), cotacao(m, d, 0, m.fornecedor2), kCarimbo);
  };
  // Receives a list of requisitions, here the one. With the state cleared it really generates the
  // order, which is why each row has a requisition of its own.
  const auto gerarPedidos = [](const Mundo& m, Auditoria&, const Documento& d) {
    C::GERAR_PEDIDOS(b(), {d.id}, m.empresa, kCarimbo);
  };
  const auto editaRequisicao = [](const Mundo& m, Auditoria&, const Documento& d) {
    C::SALVAR_REQUISICAO(b(), {.idRequisicao = d.id, .idItem = m.produto1, .quantidade = 6}, kCarimbo);
  };
  // The buyer's limit covers the quotation: only its state decides.
  const auto comAlcada = [](const Mundo& m) {
    // Without this a refusal might come from the buyer's limit and not from the state under test.
    // The limit of 1000000 stays in the user's row for the rest of the table.
    b().executar(QStringLiteral("UPDATE USUARIOS SET Valor_Aprovado = 1000000 WHERE ID_USUARIO = ?"), {m.ana});
    return requisicaoCotada(m);
  };
  const auto aprovar = [](const Mundo& m, Auditoria&, const Documento& d) {
    C::APROVAR_COTACAO(b(), d.linha, m.ana, kCarimbo);
  };
  for (const auto& [coluna, mensagem] : {std::pair{kExcluido, C::MSG_REQUISICAO_EXCLUIDA},
                                         std::pair{QStringLiteral("Pedido_Gerado"), C::MSG_REQUISICAO_COM_PEDIDO}}) {
    // Pedido_Gerado is set as a bare flag, with no order behind it: the writers have to go by the
    // requisition's state. Each state is tried on four writers, eight rows in all.
    const Marca m = com(kRequisicao, coluna);
    r.push_back({QStringLiteral("cotação: edita, requisição ") + coluna, requisicaoCotada, m, editaCotacao,
                 msgReq(mensagem)});
    r.push_back({QStringLiteral("cotação: nova, requisição ") + coluna, requisicaoCotada, m, novaCotacao,
                 msgReq(mensagem)});
    r.push_back({QStringLiteral("GERAR_PEDIDOS, requisição ") + coluna, requisicaoCotada, m, gerarPedidos,
                 msgReq(mensagem)});
    r.push_back({QStringLiteral("requisição: salva, ") + coluna, requisicaoCotada, m, editaRequisicao,
                 msgReq(mensagem)});
  }
  for (const auto& [coluna, mensagem] : {std::pair{kExcluido, C::MSG_COTACAO_EXCLUIDA},
                                         std::pair{QStringLiteral("Pedido_Gerado"), C::MSG_COTACAO_COM_PEDIDO}}) {
    // The same two states on the quotation itself, while its requisition stays live, so the
    // message and its number must be the quotation's.
    const Marca m = com(kCotacao, coluna);
    r.push_back({QStringLiteral("cotação: edita, cotação ") + coluna, requisicaoCotada, m, editaCotacao,
                 msgCot(mensagem)});
    // comAlcada and not requisicaoCotada, so the approval, once the state is cleared, is within
    // the user's limit.
    r.push_back({QStringLiteral("cotação: apta para comprar, cotação ") + coluna, comAlcada, m, aprovar,
                 msgCot(mensagem)});
  }

  // Title generation: each document read again, locked, before its titles are replaced.
  namespace P = MDL_PARCELAS;
  // Title generation reports a refusal in its result instead of throwing. This turns it into the
  // Recusa the test catches. The other states pass as success.
  const auto gerada = [](const P::ResultadoGeracao& g) {
    if (g.estado == P::Geracao::Recusado) throw ord::Recusa(g.motivo);
  };
  const auto gerarDaNota = [gerada](const Mundo&, Auditoria&, const Documento& d) {
    gerada(MDL_NF_EFEITOS::GERAR_CONTAS_RECEBER(b(), d.id));
  };
  // The expected texts come from the invoice's own descriptor, since generating titles words its
  // refusals apart from the saves above.
  for (const auto& [coluna, mensagem] :
       {std::pair{QStringLiteral("CANCELADA"), P::DESCRITOR(P::Portador::NotaFiscalSaida).recusaCancelado},
        std::pair{kExcluido, P::DESCRITOR(P::Portador::NotaFiscalSaida).recusaExcluido}}) {
    r.push_back({QStringLiteral("nota fiscal: gera títulos, ") + coluna, nf.criar, cabecalho(nf, coluna), gerarDaNota,
                 texto(mensagem)});
  }
  // A receipt with its term and date, as its header save leaves them.
  const auto recebimentoAPrazo = [criar = rec.criar](const Mundo& m) {
    // The receipt's maker leaves term and date empty. They are filled in here, before the mark, so
    // that the generation has them when it is tried again on the live receipt.
    const Documento d = criar(m);
    b().executar(QStringLiteral("UPDATE NOTA_FISCAL_ENTRADA SET ID_FORMA_PGTO = ?, DATA_EMISSAO = ? "
                                "WHERE ID_NOTA_FISCAL_ENTRADA = ?"),
                 {m.prazo, QDate(2024, 3, 5), d.id});
    return d;
  };
  r.push_back({QStringLiteral("recebimento: gera títulos, EXCLUIDO"), recebimentoAPrazo, cabecalho(rec, kExcluido),
               [gerada](const Mundo& m, Auditoria&, const Documento& d) {
                 gerada(MDL_RECEBIMENTO::GERAR_CONTAS_PAGAR(b(), d.id, m.fornecedor1, m.prazo));
               },
               texto(P::DESCRITOR(P::Portador::NotaFiscalEntrada).recusaExcluido)});
  // The voucher's maker gives it a term but no date, so the date is added here for the same reason
  // as the receipt's.
  const auto valeDatado = [criar = vl.criar](const Mundo& m) {
    const Documento d = criar(m);
    b().executar(QStringLiteral("UPDATE VALES SET Data_Vale = ? WHERE ID_VALE = ?"), {QDate(2024, 3, 5), d.id});
    return d;
  };
  r.push_back({QStringLiteral("vale: gera títulos, EXCLUIDO"), valeDatado, cabecalho(vl, kExcluido),
               [gerada](const Mundo&, Auditoria&, const Documento& d) {
                 // PLANO_DE_PARCELAS runs in the transaction opened here, unlike the invoice's and
                 // the receipt's calls, which are made without one. A refusal makes gerada() throw
                 // before confirmar().
                 ord::Transacao t(b());
                 gerada(P::PLANO_DE_PARCELAS(b(), P::Portador::Vale, d.id));
                 t.confirmar();
               },
               texto(P::DESCRITOR(P::Portador::Vale).recusaExcluido)});

  // The quote item's structure frame: CONFIRMAR and EXCLUIR of a row of an
  // item or a quote deleted elsewhere (Documento::linha: the structure row).
  const auto itemDaEstrutura = [](const Documento& d) {
    // Documento has two keys, taken here by the quote and the structure row, so the item between
    // them is read from the row. The query does not filter on EXCLUIDO and finds it for a deleted
    // row as well.
    return b()
        .escalar(QStringLiteral("SELECT ID_ORCAMENTO_ITEM FROM ORCAMENTO_ITENS_ESTRUTURA "
                                "WHERE ID_ORCAMENTO_ITEM_ESTRUTURA = ?"),
                 {d.linha})
        .toLongLong();
  };
  const auto estrutura = [](const Mundo& m) {
    Documento d = orcamento().criar(m);
    // Kept aside because linha still holds the item's key here and the next call overwrites it
    // with the structure row's.
    const qint64 item = d.linha;
    // No idEstrutura is given, so this adds a row. Its key comes back through the last argument,
    // and from here on linha is the structure row.
    O::CONFIRMAR_LINHA_ESTRUTURA(b(),
                                 {.idOrcamentoItem = item, .idOrcamento = d.id, .idItem = m.produto2, .quantidade = 1,
                                  .valorUnitario = 3, .valorSubTotal = 3},
                                 kCarimbo, &d.linha);
    return d;
  };
  const auto salvarEstrutura = [itemDaEstrutura](const Mundo& m, Auditoria&, const Documento& d) {
    // With idEstrutura set, this edits the row: 2 units at 3 for 6, in place of the 1 unit for 3
    // it was created with.
    O::CONFIRMAR_LINHA_ESTRUTURA(b(),
                                 {.idEstrutura = d.linha, .idOrcamentoItem = itemDaEstrutura(d), .idOrcamento = d.id,
                                  .idItem = m.produto2, .quantidade = 2, .valorUnitario = 3, .valorSubTotal = 6},
                                 kCarimbo);
  };
  const auto excluirEstrutura = [itemDaEstrutura](const Mundo&, Auditoria&, const Documento& d) {
    O::EXCLUIR_LINHA_ESTRUTURA(b(), d.linha, itemDaEstrutura(d), kCarimbo);
  };
  // The two lambdas are wrapped in std::function to give the pairs of the list one common type.
  // With two states for each action the loop adds four rows.
  for (const auto& [acao, gravar] : {std::pair{QStringLiteral("salva"), std::function(salvarEstrutura)},
                                      std::pair{QStringLiteral("exclui"), std::function(excluirEstrutura)}}) {
    // The structure row and its item are live and the quote alone is marked, so the refusal must
    // be the quote's.
    r.push_back({QStringLiteral("orçamento: estrutura do item, ") + acao + QStringLiteral(", orçamento EXCLUIDO"),
                 estrutura, Marca{QStringLiteral("ORCAMENTO"), QStringLiteral("ID_ORCAMENTO"), kExcluido, false},
                 gravar, texto(O::MSG_ORCAMENTO_EXCLUIDO)});
    r.push_back({QStringLiteral("orçamento: estrutura do item, ") + acao + QStringLiteral(", linha EXCLUIDO"),
                 estrutura,
                 Marca{QStringLiteral("ORCAMENTO_ITENS_ESTRUTURA"), QStringLiteral("ID_ORCAMENTO_ITEM_ESTRUTURA"),
                       kExcluido, true},
                 gravar, texto(ord::MSG_REGISTRO_EXCLUIDO)});
  }

  // Registers whose rows hang under a document: the price list's items, the
  // item's bill of materials and technical-sheet lines. A save through the register's
  // row writer, as its frame saves.
  const auto registro = [](const ord::Tabela& t, const ord::Valores& v) {
    // The table's declaration and the values are copied, so the returned function depends on
    // nothing of the caller. It writes the row in Documento::linha and passes no parent, which the
    // row writer must find for itself.
    return [t, v](const Mundo&, Auditoria&, const Documento& d) {
      ord::Transacao tr(b());
      ord::atualizarLinha(b(), t, d.linha, v, kCarimbo);
      tr.confirmar();
    };
  };
  // A list in id with one price row of 5 in linha. The row takes its list from the last argument
  // of the writer, not from the values.
  const auto listaDePreco = [](const Mundo& m) {
    Documento d;
    d.id = ord::inserirLinha(b(), MDL_LISTA_PRECO::TABELA_LISTA_PRECO(),
                             {{QStringLiteral("ID_EMPRESA"), m.empresa}, {QStringLiteral("Nome_Lista"), QStringLiteral("L")}},
                             kCarimbo);
    d.linha = ord::inserirLinha(b(), MDL_LISTA_PRECO::TABELA_LISTA_PRECO_ITENS(),
                                {{QStringLiteral("ID_EMPRESA"), m.empresa}, {QStringLiteral("ID_ITEM"), m.produto1},
                                 {QStringLiteral("Valor_Unitario"), 5.0}},
                                kCarimbo, d.id);
    return d;
  };
  const auto listaExcluida = [](const Documento& d) { return MDL_LISTA_PRECO::MSG_LISTA_EXCLUIDA.arg(d.id); };
  // One writer for both rows below, changing the price from 5 to 6. What differs between them is
  // whether the list or the price row is marked, and so the message.
  const auto precoNovo = registro(MDL_LISTA_PRECO::TABELA_LISTA_PRECO_ITENS(), {{QStringLiteral("Valor_Unitario"), 6.0}});
  r.push_back({QStringLiteral("lista de preços: item, lista EXCLUIDO"), listaDePreco,
               Marca{QStringLiteral("LISTA_PRECO"), QStringLiteral("ID_LISTA_PRECO"), kExcluido, false}, precoNovo,
               listaExcluida});
  r.push_back({QStringLiteral("lista de preços: item, item EXCLUIDO"), listaDePreco,
               Marca{QStringLiteral("LISTA_PRECO_ITENS"), QStringLiteral("ID_LISTA_PRECO_ITEM"), kExcluido, true},
               precoNovo, texto(ord::MSG_REGISTRO_EXCLUIDO)});
  r.push_back({QStringLiteral("lista de preços: cabeçalho, EXCLUIDO"), listaDePreco,
               Marca{QStringLiteral("LISTA_PRECO"), QStringLiteral("ID_LISTA_PRECO"), kExcluido, false},
               [](const Mundo&, Auditoria&, const Documento& d) {
                 // Here the list's own row is saved, by d.id, and the refusal is still the list's
                 // numbered message rather than the general one.
                 ord::Transacao t(b());
                 ord::atualizarLinha(b(), MDL_LISTA_PRECO::TABELA_LISTA_PRECO(), d.id,
                                     {{QStringLiteral("Nome_Lista"), QStringLiteral("M")}}, kCarimbo);
                 t.confirmar();
               },
               listaExcluida});
  // A new price row under a list deleted elsewhere, as the list's item frame inserts it.
  r.push_back({QStringLiteral("lista de preços: novo item, lista EXCLUIDO"), listaDePreco,
               Marca{QStringLiteral("LISTA_PRECO"), QStringLiteral("ID_LISTA_PRECO"), kExcluido, false},
               [](const Mundo& m, Auditoria&, const Documento& d) {
                 // The deleted list is passed as the parent of a new row, so there is no stored
                 // row to look at: the insert itself has to check the parent.
                 ord::Transacao t(b());
                 ord::inserirLinha(b(), MDL_LISTA_PRECO::TABELA_LISTA_PRECO_ITENS(),
                                   {{QStringLiteral("ID_EMPRESA"), m.empresa}, {QStringLiteral("ID_ITEM"), m.produto1},
                                    {QStringLiteral("Valor_Unitario"), 7.0}},
                                   kCarimbo, d.id);
                 t.confirmar();
               },
               listaExcluida});

  // Sales documents made for a register deleted elsewhere (Documento::id the
  // register's row; ::linha the order a new line goes under): refused with
  // the register's own state, nothing written.
  const auto clienteNovo = [](const Mundo&) {
    // The register sits in id and linha stays 0, the reverse of the customer row for a new invoice
    // above. estadoDoAlvo() numbers its message with d.id to match.
    Documento d;
    d.id = ord::inserirLinha(b(), MDL_ENTIDADE::TABELA(), {{QStringLiteral("RazaoSocial"), QStringLiteral("Cliente B")}},
                             kCarimbo);
    return d;
  };
  // False because the customer is in Documento::id in these rows.
  const Marca clienteExcluido{QStringLiteral("ENTIDADE"), QStringLiteral("ID_ENTIDADE"), kExcluido, false};
  r.push_back({QStringLiteral("pedido de venda: novo cabeçalho, cliente EXCLUIDO"), clienteNovo, clienteExcluido,
               [](const Mundo& m, Auditoria&, const Documento& d) {
                 PV::GRAVAR_CABECALHO(b(), {.idEmpresa = m.empresa, .idEntidade = d.id, .idFormaPgto = m.prazo},
                                      kCarimbo);
               },
               estadoDoAlvo(QStringLiteral("ENTIDADE"))});
  r.push_back({QStringLiteral("vale: novo cabeçalho, cliente EXCLUIDO"), clienteNovo, clienteExcluido,
               [](const Mundo& m, Auditoria&, const Documento& d) {
                 V::GRAVAR_CABECALHO(b(), {.idEmpresa = m.empresa, .idFormaPgto = m.prazo, .idEntidade = d.id},
                                     kCarimbo);
               },
               estadoDoAlvo(QStringLiteral("ENTIDADE"))});
  r.push_back({QStringLiteral("pedido de venda: nova linha, produto EXCLUIDO"),
               [](const Mundo& m) {
                 Documento d;
                 // The product goes in id, as the row to be marked, and the order in linha. It is
                 // created here so that the world's products stay live.
                 d.id = ord::inserirLinha(b(), MDL_ITEM::TABELA(),
                                          {{QStringLiteral("DESCRI_INT_ITEM"), QStringLiteral("Eixo B")}}, kCarimbo);
                 d.linha = PV::GRAVAR_CABECALHO(
                     b(), {.idEmpresa = m.empresa, .idEntidade = m.cliente, .idFormaPgto = m.prazo}, kCarimbo);
                 return d;
               },
               Marca{QStringLiteral("ITEM"), QStringLiteral("ID_ITEM"), kExcluido, false},
               [](const Mundo&, Auditoria&, const Documento& d) {
                 // The keys are read in that same reversed sense: d.linha is the order that
                 // receives the line, d.id the deleted product.
                 PV::GRAVAR_ITEM(b(), {.idPedidoVenda = d.linha, .idItem = d.id, .quantidade = 3, .valorUnitario = 10,
                                       .valorSubTotal = 30},
                                 kCarimbo);
               },
               estadoDoAlvo(QStringLiteral("ITEM"))});

  // "Exportar Ped.Venda" of a quote deleted elsewhere: no order, the quote not stamped.
  r.push_back({QStringLiteral("orçamento: exportar pedido de venda, orçamento EXCLUIDO"),
               [](const Mundo& m) {
                 Documento d;
                 d.id = O::GRAVAR_CABECALHO(b(), {.idEmpresa = m.empresa, .idEntidade = m.cliente}, kCarimbo);
                 // The item is approved, 2 units at 5 for 10, so that the quote has something to
                 // export once it is live again.
                 d.linha = O::GRAVAR_ITEM(b(),
                                          {.idOrcamento = d.id, .idItem = m.produto1, .quantidade = 2,
                                           .valorUnitario = 5, .valorSubTotal = 10, .status = O::STATUS_APROVADO},
                                          kCarimbo);
                 return d;
               },
               Marca{QStringLiteral("ORCAMENTO"), QStringLiteral("ID_ORCAMENTO"), kExcluido, false},
               [](const Mundo& m, Auditoria&, const Documento& d) {
                 const auto feito =
                     O::MIGRAR_ORCAMENTO_PARA_PEDIDO_VENDA(b(), d.id, QStringLiteral("05/03/2024"), m.empresa, kCarimbo);
                 // Reached on the second call, with the quote live, and checks that an order was
                 // really made. On the deleted quote the call above throws first.
                 EXPECT_GT(feito.idPedidoVenda, 0);
               },
               texto(O::MSG_ORCAMENTO_EXCLUIDO)});

  namespace F = MDL_FICHA_TECNICA;
  // A new item in id, with one structure row in linha whose component is the world's product. The
  // item marked deleted is the owner of the structure, not the component.
  const auto fichaTecnica = [](const Mundo& m) {
    Documento d;
    d.id = ord::inserirLinha(b(), MDL_ITEM::TABELA(), {{QStringLiteral("DESCRI_INT_ITEM"), QStringLiteral("Eixo")}},
                             kCarimbo);
    d.linha = ord::inserirLinha(b(), F::TABELA_ESTRUTURA(),
                                {{QStringLiteral("ID_ITEM_PRODUTO"), m.produto1}, {QStringLiteral("Quantidade"), 1.0}},
                                kCarimbo, d.id);
    return d;
  };
  // Changes the quantity from 1 to 2 through the row writer. The two rows below mark the owning
  // item and then the structure row, and both expect the general message.
  const auto componente = registro(F::TABELA_ESTRUTURA(), {{QStringLiteral("Quantidade"), 2.0}});
  r.push_back({QStringLiteral("ficha técnica: estrutura, item EXCLUIDO"), fichaTecnica,
               Marca{QStringLiteral("ITEM"), QStringLiteral("ID_ITEM"), kExcluido, false}, componente,
               texto(ord::MSG_REGISTRO_EXCLUIDO)});
  r.push_back({QStringLiteral("ficha técnica: estrutura, linha EXCLUIDO"), fichaTecnica,
               Marca{QStringLiteral("ITEM_ESTRUTURA"), QStringLiteral("ID_ITEM_ESTRUTURA"), kExcluido, true},
               componente, texto(ord::MSG_REGISTRO_EXCLUIDO)});
  const auto especificacao = [](const Mundo&) {
    Documento d;
    d.id = ord::inserirLinha(b(), MDL_ITEM::TABELA(), {{QStringLiteral("DESCRI_INT_ITEM"), QStringLiteral("Eixo")}},
                             kCarimbo);
    // The specification is inserted with no values besides its parent, which is enough for a row
    // that will just be deleted.
    d.linha = ord::inserirLinha(b(), F::TABELA_ESPECIFICACOES(), {}, kCarimbo, d.id);
    return d;
  };
  r.push_back({QStringLiteral("ficha técnica: exclui especificação, item EXCLUIDO"), especificacao,
               Marca{QStringLiteral("ITEM"), QStringLiteral("ID_ITEM"), kExcluido, false},
               [](const Mundo&, Auditoria&, const Documento& d) {
                 ord::Transacao t(b());
                 // Given the line's key alone, so the deleted item above it has to be found from
                 // the line.
                 F::EXCLUIR_ITENS_ESPECIFICACOES(b(), d.linha, kCarimbo);
                 t.confirmar();
               },
               texto(ord::MSG_REGISTRO_EXCLUIDO)});
  // The entity register: a customer deleted elsewhere takes no edit.
  r.push_back({QStringLiteral("cadastro de entidades: salva, EXCLUIDO"),
               [](const Mundo&) {
                 Documento d;
                 d.id = ord::inserirLinha(b(), MDL_ENTIDADE::TABELA(),
                                          {{QStringLiteral("RazaoSocial"), QStringLiteral("Cliente Novo")}}, kCarimbo);
                 return d;
               },
               Marca{QStringLiteral("ENTIDADE"), QStringLiteral("ID_ENTIDADE"), kExcluido, false},
               [](const Mundo&, Auditoria&, const Documento& d) {
                 ord::Transacao t(b());
                 // The register's own row is the target, with no document above it. The new name
                 // differs from the stored one, so a write would show.
                 ord::atualizarLinha(b(), MDL_ENTIDADE::TABELA(), d.id,
                                     {{QStringLiteral("RazaoSocial"), QStringLiteral("Cliente Velho")}}, kCarimbo);
                 t.confirmar();
               },
               texto(ord::MSG_REGISTRO_EXCLUIDO)});

  // The item register: a save ("Eixo Novo") and a delete of an item deleted elsewhere.
  const auto item = [](const Mundo&) {
    Documento d;
    d.id = ord::inserirLinha(b(), MDL_ITEM::TABELA(), {{QStringLiteral("DESCRI_INT_ITEM"), QStringLiteral("Eixo")}},
                             kCarimbo);
    return d;
  };
  // Shared by the save and the delete; each row creates an item of its own, so marking one does
  // not touch the other.
  const Marca itemExcluido{QStringLiteral("ITEM"), QStringLiteral("ID_ITEM"), kExcluido, false};
  r.push_back({QStringLiteral("cadastro de itens: salva, EXCLUIDO"), item, itemExcluido,
               [](const Mundo&, Auditoria&, const Documento& d) {
                 ord::Transacao t(b());
                 ord::atualizarLinha(b(), MDL_ITEM::TABELA(), d.id,
                                     {{QStringLiteral("DESCRI_INT_ITEM"), QStringLiteral("Eixo Novo")}}, kCarimbo);
                 t.confirmar();
               },
               texto(ord::MSG_REGISTRO_EXCLUIDO)});
  r.push_back({QStringLiteral("cadastro de itens: exclui, EXCLUIDO"), item, itemExcluido,
               [](const Mundo&, Auditoria&, const Documento& d) {
                 ord::Transacao t(b());
                 // Deleting what is already deleted must be refused as well and not pass quietly.
                 // On the second call, with the mark cleared, the delete goes through and the item
                 // ends up deleted.
                 ord::excluirLinha(b(), MDL_ITEM::TABELA(), d.id, kCarimbo);
                 t.confirmar();
               },
               texto(ord::MSG_REGISTRO_EXCLUIDO)});
  return r;
}

// Runs on both engines. The base fixture supplies the database; this one adds the world, the other
// workstation's connection and one audit for the whole test.
class LinhasDeDocumentos : public ComBanco {
 protected:
  void SetUp() override {
    ComBanco::SetUp();
    // A skip in the base SetUp() returns from that function alone, so without this check the world
    // would be built for a test that is being skipped.
    if (IsSkipped()) return;
    mundo = construirMundo();
    // Another workstation: its own connection on PostgreSQL; on SQLite the
    // state is set underneath the same stale screen.
    if (GetParam() == ord::Motor::PostgreSQL) outra = bancoTeste().outraConexao();
  }
  // Sets or clears the state as the other workstation would: one UPDATE outside any transaction of
  // this station, bypassing the writers, so none of their rules applies to the mark.
  void marcar(const Marca& m, const Documento& d, int valor) {
    // outra is null on SQLite, where this station's own connection is used instead.
    ord::Banco& estacao = outra ? *outra : b();
    // Table and column names cannot be bound as parameters, so they go into the text. The flag and
    // the key are bound. naLinha decides which key of Documento is meant.
    estacao.executar(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(m.tabela, m.coluna, m.chave),
                     {valor, m.naLinha ? d.linha : d.id});
  }
  Mundo mundo;
  // One audit for every row of the table. The receipt writers leave their accepted stock
  // differences in it, so it has to live until the final check.
  Auditoria auditoria;
  std::unique_ptr<ord::Banco> outra;
};

TEST_P(LinhasDeDocumentos, NadaEGravadoNumDocumentoQueAcabou) {
  // All rows share one database and run in order. A row that fails does not stop the table,
  // because the checks in this loop are not fatal.
  for (const Escrita& e : escritas()) {
    SCOPED_TRACE(e.nome.toStdString());
    const Documento d = e.criar(mundo);
    // Another workstation deleted, cancelled, closed or ordered it after this one loaded it.
    marcar(e.marca, d, 1);
    // Taken after the mark, so the mark itself does not count as a change.
    const QByteArray antes = resumoDasLinhas();
    try {
      // A refusal leaves through an exception. Getting to the next line means the write was
      // accepted on a document that had ended, and that is the failure.
      e.gravar(mundo, auditoria, d);
      ADD_FAILURE() << "gravado";
    } catch (const ord::Recusa& r) {
      // Compares the whole text, so a refusal for another reason, or one naming the wrong
      // document, fails here.
      EXPECT_EQ(r.texto(), e.mensagem(d));
    } catch (const ord::Erro& r) {
      // Any other error, such as one from the database, fails the row even if nothing was written:
      // the user must be told of a refusal.
      ADD_FAILURE() << "não é uma recusa: " << r.texto().toStdString();
    }
    // Checked whichever way the write ended, so a refusal that came after part of the work was
    // stored is caught too.
    EXPECT_EQ(resumoDasLinhas(), antes);
    // Live again, the very same write goes through.
    marcar(e.marca, d, 0);
    // Shows that the state was what stopped the write. If the row's data were invalid in itself,
    // the refusal above would prove nothing. What is written here stays in the database for the
    // rows that follow.
    try {
      e.gravar(mundo, auditoria, d);
    } catch (const ord::Erro& r) {
      ADD_FAILURE() << "recusado vivo: " << r.texto().toStdString();
    }
  }
  // After all the live writes have gone through, the whole database must still satisfy the audit,
  // given the stock differences the receipt rows accepted.
  EXPECT_EQ(auditoria.conferir(), QStringList());
}

// A requisition ordered at another workstation is not taken back into
// quotation: the action passes it over.
TEST_P(LinhasDeDocumentos, RequisicaoPedidaNaoVoltaParaCotacao) {
  const Documento d = requisicaoCotada(mundo);
  // requisicaoCotada has already sent the requisition to quotation. Clearing APROVADA makes it
  // eligible again, as the last line shows, so the generated order is the one thing left to hold
  // it back.
  b().executar(QStringLiteral("UPDATE COMPRAS_REQUISICAO SET APROVADA = 0 WHERE ID_REQUISICAO = ?"), {d.id});
  marcar(com(kRequisicao, QStringLiteral("Pedido_Gerado")), d, 1);
  const auto r = MDL_COMPRAS::ENVIAR_PARA_COTACAO(b(), {d.id}, kCarimbo);
  // Unlike the writers of the table, this action does not throw: it takes a list of requisitions
  // and counts the one it passes over.
  EXPECT_EQ(r.gravadas, 0);
  EXPECT_EQ(r.puladas, 1);
  marcar(com(kRequisicao, QStringLiteral("Pedido_Gerado")), d, 0);
  // With the flag cleared the same call writes the requisition, so it was the flag that caused the
  // skip above.
  EXPECT_EQ(MDL_COMPRAS::ENVIAR_PARA_COTACAO(b(), {d.id}, kCarimbo).gravadas, 1);
}

// Two workstations on one sales-order line: one deletes it while the other
// saves it. Both take the order's row before the line's, so the save waits
// for the delete and then is told the line is gone; no deadlock, nothing
// written by the save.
TEST_P(LinhasDeDocumentos, ExclusaoESalvamentoDeUmaLinhaEsperamUmPeloOutro) {
  if (GetParam() != ord::Motor::PostgreSQL) GTEST_SKIP() << "one writer at a time on SQLite";
  const TipoDocumento tipo = pedidoDeVenda();
  const Documento d = tipo.criar(mundo);
  namespace PV = MDL_PEDIDO_VENDA;
  // This workstation starts the delete as the list's EXCLUIR does.
  ord::Transacao exclusao(b());
  ord::exigirLinhaViva(b(), PV::TABELA_PEDIDO_VENDA_ITENS(), d.linha, true);
  // A line already invoiced would not get as far as the delete. The check is fatal while that is
  // still possible, before the thread is started.
  ASSERT_FALSE(PV::LINHA_FATURADA(b(), d.linha));
  // Atomic because this thread reads it while the other may be writing it.
  std::atomic<bool> terminou{false};
  // Plain strings are enough: the thread writes them and they are read after join().
  QString recusa, falha;
  std::thread salvando([&] {
    // The save needs a session of its own. On the connection that holds the locks it would not
    // wait for them.
    auto outraEstacao = bancoTeste().outraConexao();
    try {
      // 9 units against the stored 2, so a save that got through would show in the last check.
      PV::GRAVAR_ITEM(*outraEstacao,
                      {.idPedidoVenda = d.id, .idPedidoVendaItem = d.linha, .idItem = mundo.produto1, .quantidade = 9},
                      kCarimbo);
    } catch (const ord::Recusa& e) {
      recusa = e.texto();
    } catch (const ord::Erro& e) {
      falha = e.texto();
    }
    // Set on the refused and failed paths as well as on success, so the flag tells that the save
    // has ended, whatever its outcome.
    terminou = true;
  });
  // Waits until the database shows a blocked session; deleting earlier would not prove that the
  // save had to wait. EXPECT and not ASSERT, because returning here would destroy a thread not yet
  // joined, which ends the program.
  EXPECT_TRUE(esperarSessaoBloqueada(b()));
  EXPECT_FALSE(terminou);
  // Done while the save is waiting. The total follows the delete, and both become visible to the
  // other session with the commit.
  ord::excluirLinha(b(), PV::TABELA_PEDIDO_VENDA_ITENS(), d.linha, kCarimbo);
  PV::ATUALIZA_TOTAIS_PEDIDO_VENDA(b(), d.id);
  exclusao.confirmar();
  // Must come after confirmar(): the save is waiting for these locks, and joining first would
  // leave both threads waiting for each other.
  salvando.join();
  // A deadlock or any other database error would have put its text here.
  EXPECT_EQ(falha, QString());
  EXPECT_EQ(recusa, PV::MSG_ITEM_EXCLUIDO);
  // The deleted line is marked and stays in the table, so its quantity can still be read: 2 as
  // created, where a save that slipped through would have left 9.
  EXPECT_EQ(b().escalar(QStringLiteral("SELECT Quantidade FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA_ITEM = ?"),
                        {d.linha})
                .toDouble(),
            2.0);
}

}  // namespace

// Instantiates the three tests for both engines; the one with two sessions skips itself on SQLite.
ORDANIX_NOS_DOIS_MOTORES(LinhasDeDocumentos);

}  // namespace teste
