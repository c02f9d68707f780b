// What the quote screen does to a whole quote: the sales order made from its
// approved items, the items of a price list, an item's valued structure, the
// quote-wide discount, statuses and term, and the copy of a quote. Each
// action leaves nothing behind when one of its writes fails.
#include <latch>
#include <mutex>
#include <thread>

#include "platform/recusa.h"
#include "sales/apoio_vendas.h"
#include "sales/mdl_orcamento.h"
#include "sales/mdl_orcamento_operacoes.h"
#include "support/estatisticas_teste.h"

namespace test_orcamento_operacoes {

namespace {

namespace ORC = MDL_ORCAMENTO;
using Situacao = ORC::ResultadoConversao::Situacao;

// Fixture shared by the TEST_P cases below. It opens on an empty set of quotes: SetUp writes just
// the registers, and a test builds its own quote with orcamento(), hangs items on it with
// itemOrc() and structure rows with estrutura(), then reads the stored rows back through contar()
// and linha(). The assertions therefore look at what reached the database and not just at what the
// call returned.
class Orcamentos : public teste::ComVendas {
 protected:
  // The stamp handed to the operations under test. Its user and day differ from the "joao" and 3
  // November 2025 that the helpers write, so a test can tell a stamp set by the operation from one
  // the row already had.
  const ord::Carimbo carimbo{QDate(2026, 3, 2), QTime(9, 15, 0), QStringLiteral("ana")};
  // The registers a quote names: every reference it writes is read again.
  qint64 cliente = 0, endereco = 0, representante = 0, contato = 0, prazo = 0, transportadora = 0, rastreio = 0,
         unidade = 0, ncm = 0;

  // The order of the inserts follows the keys: the payment term exists before the customer that
  // takes it, and the customer before the address and the contact that hold its key.
  void SetUp() override {
    teste::ComVendas::SetUp();
    // A skip raised in the base SetUp leaves that function alone, so control comes back here.
    // Without this return the inserts would go on against a database the base did not prepare.
    if (IsSkipped()) return;
    prazo = formaPgto("30 dias");
    cliente = participante("Cliente Orçado", "11.111.111/0001-11", prazo);
    representante = participante("Representante", "22.222.222/0001-22", 0, true, 2);
    transportadora = participante("Transportadora", "33.333.333/0001-33");
    endereco = db().inserir("ENTIDADE_ENDERECO", "ID_ENTIDADE_END", {{"ID_ENTIDADE", cliente}, {"TIPO_END", "Entrega"}});
    contato = db().inserir("ENTIDADE_CONTATO", "ID_ENTIDADE_CONTATO", {{"ID_ENTIDADE", cliente}, {"Nome", "Marta"}});
    rastreio = db().inserir("RASTREIO", "ID_RASTREIO", {{"DESCRICAO_RASTREIO", "Lote 5"}});
    unidade = db().inserir("UNIDADES", "ID_Unidade", {{"Descricao", "Peça"}, {"Unidade", "PC"}});
    ncm = db().inserir("NCM", "ID_NCM", {{"NCM", "TESTE-01"}});
  }

  // Writes a quote header and returns its key. The totals 777 and 7 match no set of items on
  // purpose: a test that later reads 40 or 270 knows the operation worked the total out again. No
  // last-change stamp is written, which lets tests check whether an operation sets one.
  qint64 orcamento(const QString& status = QStringLiteral("Em Aberto"), double desconto = 0) {
    return db().inserir("ORCAMENTO", "ID_ORCAMENTO",
                        {{"ID_EMPRESA", 9},
                         {"ID_ENTIDADE", cliente},
                         {"ID_ENTIDADE_END", endereco},
                         {"ID_ENTIDADE_REP", representante},
                         {"ID_ENTIDADE_CONTATO", contato},
                         {"ID_FORMA_PGTO", prazo},
                         {"ID_ENTIDADE_TRANSP", transportadora},
                         {"Tipo_Frete", "CIF"},
                         {"OBS", "entregar na portaria"},
                         {"Prazo", QDate(2026, 4, 30)},
                         {"Status", status},
                         {"Desconto_Geral", desconto},
                         {"Prazo_Entrega_Padrao", 12},
                         {"PrazoDiasUteis_Padrao", 1},
                         {"Valor_Total", 777.0},
                         {"Valor_Frete", 7.0},
                         {"DATA_CADASTRO", QDate(2025, 11, 3)},
                         {"USUARIO_CADASTRO", "joao"}});
  }
  // The columns of a quote item that tests vary. Left at its defaults it is an approved, live,
  // unconverted item of 2 x 10 that names no product (produto 0, a free-text item). Tests fill it
  // with designated initializers, so a call must name the fields in the order declared here.
  struct ItemOrc {
    qint64 produto = 0;
    QString status = QStringLiteral("Aprovado");
    // A QVariant, like the quantity and the prices, so that a test can write NULL, which the
    // operations treat differently from 0 in several cases.
    QVariant prazo = 0;
    int uteis = 0;
    int excluido = 0;
    int convertido = 0;
    QString descricao = QStringLiteral("item");
    QVariant quantidade = 2.0;
    QVariant unitario = 10.0;
    QVariant original = 10.0;
    QVariant frete = 0.0;
    int producao = 0;
  };
  // Writes one item under the quote and returns its key. The subtotal is 20 whatever quantity and
  // price are given, so an item of 3 x 10 still stores 20; expected totals have to be worked out
  // from that. The item also starts with a structure value of 33 and the hand-edited mark set,
  // which the structure tests put back to 0 first.
  qint64 itemOrc(qint64 orc, const ItemOrc& i) {
    return db().inserir("ORCAMENTO_ITENS", "ID_ORCAMENTO_ITEM",
                        {{"ID_ORCAMENTO", orc},
                         {"ID_ITEM", i.produto},
                         {"DESCRI_INT_ITEM", i.descricao},
                         {"Status", i.status},
                         {"Prazo_Entrega", i.prazo},
                         {"PrazoDiasUteis", i.uteis},
                         {"EXCLUIDO", i.excluido},
                         {"Pedido_Gerado", i.convertido},
                         {"Quantidade", i.quantidade},
                         {"Valor_Unitario", i.unitario},
                         {"Valor_Unitario_Original", i.original},
                         {"Valor_SubTotal", 20.0},
                         {"Valor_Frete", i.frete},
                         {"Destinada_Producao", i.producao},
                         {"Valor_Seguro", 1.0},
                         {"Valor_Outras", 2.0},
                         {"ID_RASTREIO", rastreio},
                         {"VALOR_TT_ESTRUTURA", 33.0},
                         {"ESTRUTURA_PERSONALIZADA", 1},
                         {"USUARIO_CADASTRO", "joao"}});
  }
  // A structure row as the database may hold it, older data included (a
  // negative subtotal).
  qint64 estrutura(qint64 orcItem, double subTotal, int excluido = 0) {
    // The quote's key is looked up from the item, so the two keys in the row agree. No product is
    // given, and that is how a later test tells these rows from imported ones (ID_ITEM = 0).
    return teste::inserirLinhaAntiga(db(), "ORCAMENTO_ITENS_ESTRUTURA", "ID_ORCAMENTO_ITEM_ESTRUTURA",
                        {{"ID_ORCAMENTO_ITEM", orcItem},
                         {"ID_ORCAMENTO", db().escalar("SELECT ID_ORCAMENTO FROM ORCAMENTO_ITENS "
                                                       "WHERE ID_ORCAMENTO_ITEM = ?", {orcItem})},
                         {"Valor_SubTotal", subTotal},
                         {"EXCLUIDO", excluido}});
  }
  // Statements of that kind on the table fail when the condition over NEW holds.
  void recusarQuando(const QString& tabela, const QString& evento, const QString& condicao) {
    // Both branches create a trigger named RECUSA_SE with a fixed name, so call this once per
    // test. Dropping the trigger is not enough for a second call outside SQLite, because the
    // function created there stays and creating it again would fail.
    if (db().motor() == ord::Motor::SQLite) {
      // ABORT undoes the failing statement alone and leaves the transaction open. Rows written
      // before it vanish only if the operation rolls back, which is what the tests want to see.
      db().executar(QStringLiteral("CREATE TRIGGER RECUSA_SE BEFORE %1 ON %2 WHEN %3 BEGIN "
                                   "SELECT RAISE(ABORT, 'gravação recusada no teste'); END")
                        .arg(evento, tabela, condicao));
    } else {
      // The trigger below refers to this function, so it has to exist first. It raises whenever it
      // is called; the choice of rows is left to the trigger's WHEN.
      db().executar("CREATE FUNCTION RECUSA_SE() RETURNS trigger LANGUAGE plpgsql AS "
                    "$$ BEGIN RAISE EXCEPTION 'gravação recusada no teste'; END $$");
      db().executar(QStringLiteral("CREATE TRIGGER RECUSA_SE BEFORE %1 ON %2 FOR EACH ROW WHEN (%3) "
                                   "EXECUTE FUNCTION RECUSA_SE()")
                        .arg(evento, tabela, condicao));
    }
  }
  // Also used to read a single key, such as a MIN. A NULL result comes back as 0.
  qint64 contar(const QString& sql, const ord::Params& p = {}) { return db().escalar(sql, p).toLongLong(); }
  // The row must exist, since the result is dereferenced unchecked. Table and key names go into
  // the SQL text and the id is bound, so pass names written in the test itself.
  ord::Linha linha(const QString& tabela, const QString& chave, qint64 id) {
    return *db().primeira(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(tabela, chave), {id});
  }
};

// ------------------------------------------------------------ conversion

// The header and the item as the screen's saves write them: a registered
// product named by its key, a typed one by its texts, the quote's totals in
// the item save, a changed default term into every live item.
TEST_P(Orcamentos, GravarCabecalhoEItemEscrevemOQueAsCaixasLeram) {
  // No idOrcamento is given, so the save inserts a quote and returns the new key. The default term
  // of 5 serves the later check that an item does not pick it up by itself.
  const qint64 orc = ORC::GRAVAR_CABECALHO(
      db(), {.idEmpresa = 9, .idEntidade = cliente, .status = "Em Aberto", .prazoEntregaPadrao = 5}, carimbo);
  const qint64 produto = item("Eixo", "EX-1");
  // Quantity and subtotal carry more decimals than are kept: 2.00004 must come back as 2 and
  // 21.001 as 21.
  const qint64 cadastrado = ORC::GRAVAR_ITEM(
      db(), {.idOrcamento = orc, .idItem = produto, .descricaoInterna = "Eixo", .quantidade = 2.00004,
             .valorUnitario = 10.5, .valorSubTotal = 21.001, .frete = 3.0, .prazoDiasUteis = true},
      carimbo);
  // An item typed by hand: no product key, so its text has to be stored as given. The empty note
  // checks that an empty box becomes NULL and not an empty string.
  const qint64 digitado = ORC::GRAVAR_ITEM(
      db(), {.idOrcamento = orc, .descricaoInterna = "Peça sob medida", .valorSubTotal = 9.0, .obs = ""}, carimbo);
  // Reads the row again at each call, so the same lambda shows the state before and after the
  // later header saves.
  const auto l = [&](qint64 id) {
    return *db().primeira("SELECT * FROM ORCAMENTO_ITENS WHERE ID_ORCAMENTO_ITEM = ?", {id});
  };
  // The item was saved with the description "Eixo", yet the column holds the marker: with a
  // product key the text is looked up by that key and the typed copy is not stored.
  EXPECT_EQ(l(cadastrado).texto("DESCRI_INT_ITEM"), ORC::BUSCA_PELO_ID);
  EXPECT_EQ(l(cadastrado).numero("Quantidade"), 2.0);
  EXPECT_EQ(l(cadastrado).numero("Valor_SubTotal"), 21.0);
  EXPECT_EQ(l(cadastrado).inteiro("PrazoDiasUteis"), 1);
  EXPECT_EQ(l(cadastrado).inteiro("ID_ORCAMENTO"), orc);
  EXPECT_EQ(l(digitado).texto("DESCRI_INT_ITEM"), "Peça sob medida");
  EXPECT_TRUE(l(digitado).nulo("COD_INT_ITEM"));
  EXPECT_TRUE(l(digitado).nulo("OBS"));
  auto cab = db().primeira("SELECT * FROM ORCAMENTO WHERE ID_ORCAMENTO = ?", {orc});
  EXPECT_EQ(cab->inteiro("ID_EMPRESA"), 9);
  // 21 from the registered item plus 9 from the typed one. The freight of 3 is kept in its own
  // column and is not added here.
  EXPECT_EQ(cab->numero("Valor_Total"), 30.0);
  EXPECT_EQ(cab->numero("Valor_Frete"), 3.0);

  // The header saved again with another default term: the items take it only when asked.
  ORC::GRAVAR_CABECALHO(db(), {.idOrcamento = orc, .idEmpresa = 1, .prazoEntregaPadrao = 8}, carimbo);
  // Still 0 after two header saves with defaults of 5 and 8: neither the item save nor a plain
  // header save passes the default term on.
  EXPECT_EQ(l(digitado).inteiro("Prazo_Entrega"), 0);
  // The same default of 8 again, now with propagarPrazo set. The number of days and the
  // working-days mark travel together, so the typed item, which had no mark, gains it.
  ORC::GRAVAR_CABECALHO(db(), {.idOrcamento = orc, .prazoEntregaPadrao = 8, .diasUteisPadrao = true,
                               .propagarPrazo = true},
                        carimbo);
  for (const qint64 id : {cadastrado, digitado}) {
    EXPECT_EQ(l(id).inteiro("Prazo_Entrega"), 8);
    EXPECT_EQ(l(id).inteiro("PrazoDiasUteis"), 1);
  }
  cab = db().primeira("SELECT * FROM ORCAMENTO WHERE ID_ORCAMENTO = ?", {orc});
  // The second save passed company 1 and the third passed none, and neither replaced the 9 of the
  // insert.
  EXPECT_EQ(cab->inteiro("ID_EMPRESA"), 9) << "an edit keeps the company";
  // The later saves gave no status, and the stored "Em Aberto" was cleared. The company is kept on
  // an edit, but a field such as this one must be passed again or it is lost.
  EXPECT_TRUE(cab->nulo("Status"));
}

TEST_P(Orcamentos, ConverteOsAprovadosCadastradosEmQualquerCaixaENumeraAsLinhas) {
  const qint64 a = item("Parafuso", "P1");
  const qint64 c = item("Porca", "P2");
  const qint64 outro = item("Arruela", "P3");
  const qint64 orc = orcamento();
  // The statuses are written in mixed case here and in the two items below, so the match on
  // "Aprovado" has to ignore case.
  const qint64 ia = itemOrc(orc, {.produto = a, .status = "aprovado", .prazo = 5});
  // Approved but without a product. It stands between the two convertible items so that a gap in
  // the line numbers would show.
  const qint64 livre = itemOrc(orc, {.produto = 0, .status = "APROVADO", .descricao = "Peça sob desenho"});
  const qint64 ic = itemOrc(orc, {.produto = c, .status = "AprovADO", .prazo = 1, .uteis = 1, .quantidade = 3.0, .producao = 1});
  itemOrc(orc, {.produto = outro, .status = "Em Aberto"});
  itemOrc(orc, {.produto = outro, .status = "Declinado"});
  itemOrc(orc, {.produto = outro, .excluido = 1});
  ASSERT_TRUE(ORC::VERIFICAR_ITENS_APROVADOS_ORCAMENTO_COM_IDITEM(db(), orc));

  // The base date is text in day/month/year. Company 7 differs from the quote's 9, so the order's
  // company shows which of the two was used.
  const auto r = ORC::MIGRAR_ORCAMENTO_PARA_PEDIDO_VENDA(db(), orc, "06/03/2026", 7, carimbo);

  ASSERT_EQ(r.situacao, Situacao::Convertido);
  // The converted items come back in the order they were entered, with the free-text item left out
  // and reported by its description below.
  EXPECT_EQ(r.itensConvertidos, (std::vector<qint64>{ia, ic}));
  ASSERT_EQ(r.itensNaoCadastrados, (std::vector<QString>{"Peça sob desenho"}));
  EXPECT_EQ(ORC::MSG_ITEM_NAO_CADASTRADO(r.itensNaoCadastrados[0]),
            "O Item: Peça sob desenho - Não esta cadastro no Sistema, por isso não foi adicionado ao Pedido de Venda");

  const auto pedido = linha("PEDIDO_VENDA", "ID_PEDIDO_VENDA", r.idPedidoVenda);
  EXPECT_EQ(pedido.inteiro("ID_EMPRESA"), 7);
  EXPECT_EQ(pedido.inteiro("ID_ENTIDADE"), cliente);
  EXPECT_EQ(pedido.inteiro("ID_FORMA_PGTO"), prazo);
  EXPECT_EQ(pedido.inteiro("ID_ENTIDADE_TRANSP"), transportadora);
  EXPECT_EQ(pedido.texto("Tipo_Frete"), "CIF");
  EXPECT_EQ(pedido.data("Data_Pedido"), carimbo.data) << "the system date, not the base date";
  EXPECT_EQ(pedido.data("DATA_CADASTRO"), carimbo.data);
  EXPECT_EQ(pedido.texto("USUARIO_ULT_ALT"), "ana");
  // Two lines of 20, the subtotals stored by itemOrc. Quantity times price would give 20 + 30 =
  // 50, so the order adds up the copied subtotals, and insurance and other expenses stay out.
  EXPECT_DOUBLE_EQ(pedido.numero("Valor_Total_Pedido"), 40.0) << "the totals follow the lines";

  const auto linhas = db().consultar(
      "SELECT * FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA = ? ORDER BY NUM_ITEM", {r.idPedidoVenda});
  ASSERT_EQ(linhas.size(), 2u);
  EXPECT_EQ(linhas[0].inteiro("NUM_ITEM"), 1);
  EXPECT_EQ(linhas[0].inteiro("ID_ITEM"), a);
  // Five calendar days after Friday 6 March.
  EXPECT_EQ(linhas[0].data("Prazo_Entrega"), QDate(2026, 3, 11));
  EXPECT_EQ(linhas[1].inteiro("NUM_ITEM"), 2);
  EXPECT_EQ(linhas[1].inteiro("ID_ITEM"), c);
  // One working day after the same Friday skips the weekend and gives Monday 9 March.
  EXPECT_EQ(linhas[1].data("Prazo_Entrega"), QDate(2026, 3, 9));
  EXPECT_DOUBLE_EQ(linhas[1].numero("Quantidade"), 3.0);
  EXPECT_EQ(linhas[1].inteiro("ID_RASTREIO"), rastreio);
  EXPECT_DOUBLE_EQ(linhas[1].numero("Valor_Outras"), 2.0);
  EXPECT_EQ(linhas[0].inteiro("Destinada_Producao"), 0);
  EXPECT_EQ(linhas[1].inteiro("Destinada_Producao"), 1) << "the production mark goes with the line";
  EXPECT_EQ(linhas[1].texto("USUARIO_CADASTRO"), "ana");

  const auto o = linha("ORCAMENTO", "ID_ORCAMENTO", orc);
  // The quote keeps the key of the order made from it. Together with the status and the items'
  // Pedido_Gerado mark, this is written in the same operation as the order.
  EXPECT_EQ(o.inteiro("N_Pedido_Venda"), r.idPedidoVenda);
  EXPECT_EQ(o.texto("Status"), "Pedido Gerado");
  EXPECT_TRUE(o.nulo("DATA_ULT_ALT")) << "the quote's marks carry no stamps";
  EXPECT_EQ(contar("SELECT COUNT(*) FROM ORCAMENTO_ITENS WHERE Pedido_Gerado = 1"), 2);
  // The free-text item went into no order, so it keeps its mark at 0 and could still be converted
  // once it names a product.
  EXPECT_EQ(linha("ORCAMENTO_ITENS", "ID_ORCAMENTO_ITEM", livre).inteiro("Pedido_Gerado"), 0);
  // The item's own status is left exactly as typed. What keeps it out of a second order is the
  // Pedido_Gerado mark, not its status.
  EXPECT_EQ(linha("ORCAMENTO_ITENS", "ID_ORCAMENTO_ITEM", ia).texto("Status"), "aprovado");

  // Converting again finds nothing left: no second order with the same lines.
  EXPECT_FALSE(ORC::VERIFICAR_ITENS_APROVADOS_ORCAMENTO_COM_IDITEM(db(), orc));
  // The free-text item is still approved and unmarked at this point. It does not count, since it
  // names no product, so the result is "no approved items" and not an empty order.
  const auto segunda = ORC::MIGRAR_ORCAMENTO_PARA_PEDIDO_VENDA(db(), orc, "06/03/2026", 7, carimbo);
  EXPECT_EQ(segunda.situacao, Situacao::SemItensAprovados);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM PEDIDO_VENDA"), 1);
}

// Items brought in from a price list and approved untouched have no
// quantity: their order lines would carry none and the order total 0.
TEST_P(Orcamentos, ConversaoRecusaAprovadosSemQuantidadeNomeandoOs) {
  const qint64 parafuso = item("Parafuso", "P1");
  const qint64 porca = item("Porca", "P2");
  const qint64 arruela = item("Arruela", "P3");
  const qint64 orc = orcamento();
  itemOrc(orc, {.produto = parafuso});
  // NULL and 0 both count as no quantity. One item covers each.
  const qint64 semQuantidade = itemOrc(orc, {.produto = porca, .quantidade = QVariant(), .original = QVariant()});
  const qint64 zero = itemOrc(orc, {.produto = arruela, .quantidade = 0.0});
  // Neither a free-text item nor one not approved stops the order.
  itemOrc(orc, {.produto = 0, .descricao = "Peça sob desenho", .quantidade = QVariant()});
  itemOrc(orc, {.produto = parafuso, .status = "Em Aberto", .quantidade = QVariant()});

  // The first item has a quantity of 2 and could be converted, but one item without quantity
  // refuses the whole quote. The outcome is a result value, not an exception, and it carries the
  // names to show the user.
  const auto r = ORC::MIGRAR_ORCAMENTO_PARA_PEDIDO_VENDA(db(), orc, "06/03/2026", 7, carimbo);
  EXPECT_EQ(r.situacao, Situacao::SemQuantidade);
  // The lines themselves are all described as "item" by default, so these names come from the
  // product register.
  EXPECT_EQ(r.itensSemQuantidade, (std::vector<QString>{"Porca", "Arruela"}));
  EXPECT_EQ(ORC::MSG_ITENS_SEM_QUANTIDADE(r.itensSemQuantidade),
            "Item(s) APROVADO(s) sem Quantidade. Informe a Quantidade antes de gerar o Pedido de Venda:\nPorca\n"
            "Arruela\n\nNenhum Pedido de Venda foi gerado.");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM PEDIDO_VENDA"), 0);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM ORCAMENTO_ITENS WHERE Pedido_Gerado = 1"), 0);
  EXPECT_EQ(linha("ORCAMENTO", "ID_ORCAMENTO", orc).texto("Status"), "Em Aberto");

  // With both quantities filled in, the same quote converts. The free-text and the open item still
  // have no quantity and do not stand in the way.
  db().executar("UPDATE ORCAMENTO_ITENS SET Quantidade = 1 WHERE ID_ORCAMENTO_ITEM IN (?, ?)", {semQuantidade, zero});
  const auto convertido = ORC::MIGRAR_ORCAMENTO_PARA_PEDIDO_VENDA(db(), orc, "06/03/2026", 7, carimbo);
  ASSERT_EQ(convertido.situacao, Situacao::Convertido);
  EXPECT_EQ(convertido.itensConvertidos.size(), 3u);
}

TEST_P(Orcamentos, DataDeEntregaEmDiasCorridosOuUteisAPartirDaDataBase) {
  // One delivery date calculation: the base date as typed, the term (NULL when none was given),
  // whether it counts working days, and the date the order line must carry.
  struct Caso {
    const char* base;
    QVariant prazo;
    int uteis;
    QDate esperada;
  };
  // Calendar days may end on a weekend: 10 March plus 5 is Sunday the 15th. Working days may not:
  // Monday the 9th plus 5 passes over the 14th and 15th and ends on Monday the 16th.
  const Caso casos[] = {
      {"10/03/2026", 0, 0, QDate(2026, 3, 10)},
      {"10/03/2026", 5, 0, QDate(2026, 3, 15)},
      {"06/03/2026", 0, 1, QDate(2026, 3, 6)},  // a Friday plus no working day stays on the Friday
      {"06/03/2026", 1, 1, QDate(2026, 3, 9)},
      {"09/03/2026", 5, 1, QDate(2026, 3, 16)},
      {"09/03/2026", QVariant(), 1, QDate(2026, 3, 9)},  // no term: the base date
  };
  const qint64 produto = item("Parafuso", "P1");
  for (const Caso& c : casos) {
    // A new quote for each case, because a converted one has no approved items left to convert.
    const qint64 orc = orcamento();
    itemOrc(orc, {.produto = produto, .prazo = c.prazo, .uteis = c.uteis});
    const auto r = ORC::MIGRAR_ORCAMENTO_PARA_PEDIDO_VENDA(db(), orc, c.base, 7, carimbo);
    ASSERT_EQ(r.situacao, Situacao::Convertido) << c.base;
    EXPECT_EQ(db().escalar("SELECT Prazo_Entrega FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA = ?",
                           {r.idPedidoVenda})
                  .toDate(),
              c.esperada)
        << c.base << " + " << c.prazo.toString().toStdString() << (c.uteis ? " working" : " calendar");
  }
}

TEST_P(Orcamentos, ConversaoSemDataBaseOuComFalhaNoMeioNaoGravaNada) {
  const qint64 produto = item("Parafuso", "P1");
  const qint64 orc = orcamento();
  itemOrc(orc, {.produto = produto});
  itemOrc(orc, {.produto = produto});
  // Nothing typed, text that is no date, and a day that does not exist. Each must be refused as an
  // invalid base date, without falling back to another date or rolling 31 February over into
  // March.
  for (const char* base : {"", "amanhã", "31/02/2026"}) {
    EXPECT_EQ(ORC::MIGRAR_ORCAMENTO_PARA_PEDIDO_VENDA(db(), orc, base, 7, carimbo).situacao,
              Situacao::DataBaseInvalida)
        << base;
  }
  EXPECT_EQ(contar("SELECT COUNT(*) FROM PEDIDO_VENDA"), 0);

  // The quote's marks are written after the lines: refusing them undoes the order too.
  recusar("ORCAMENTO", "UPDATE");
  // A database failure reaches the caller as an exception, unlike the refusals above, which are
  // returned as a situation.
  EXPECT_THROW(ORC::MIGRAR_ORCAMENTO_PARA_PEDIDO_VENDA(db(), orc, "10/03/2026", 7, carimbo), ord::ErroBanco);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM PEDIDO_VENDA"), 0);
  // The lines are counted as well as the header, since both had been written before the refused
  // statement.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM PEDIDO_VENDA_ITENS"), 0);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM ORCAMENTO_ITENS WHERE Pedido_Gerado = 1"), 0);
  EXPECT_EQ(linha("ORCAMENTO", "ID_ORCAMENTO", orc).texto("Status"), "Em Aberto");
}

TEST_P(Orcamentos, DuasEstacoesConvertendoOMesmoOrcamentoFazemUmPedidoSo) {
  if (db().motor() == ord::Motor::SQLite) {
    GTEST_SKIP() << "SQLite: a writing transaction holds the whole database, conversions never overlap";
  }
  const qint64 produto = item("Parafuso", "P1");
  // Two threads do not overlap on a given run for certain, so the race is repeated with a new
  // quote each time.
  constexpr int kOrcamentos = 5;
  for (int i = 0; i < kOrcamentos; ++i) {
    const qint64 orc = orcamento();
    itemOrc(orc, {.produto = produto});
    itemOrc(orc, {.produto = produto});
    // Holds both stations until each has its connection open. Otherwise the time taken to connect
    // could let one finish before the other starts, and nothing would be raced.
    std::latch largada(2);
    std::mutex m;
    std::string falha;
    std::vector<Situacao> situacoes;
    // Body of both threads. It captures by reference, which holds because the threads are joined
    // before the locals of this loop pass end. Exceptions are kept as text: one leaving a thread
    // function would end the whole test program.
    const auto estacao = [&] {
      try {
        // Each station needs a connection of its own, as on two computers; over one shared
        // connection there would be no two transactions to compete.
        auto b = bancoTeste().outraConexao();
        largada.arrive_and_wait();
        const auto r = ORC::MIGRAR_ORCAMENTO_PARA_PEDIDO_VENDA(*b, orc, "10/03/2026", 7, carimbo);
        // The lock covers the shared results alone and is taken after the conversion. Taken
        // earlier, it would put the two conversions in sequence and hide the race.
        std::lock_guard<std::mutex> g(m);
        situacoes.push_back(r.situacao);
      } catch (const std::exception& e) {
        std::lock_guard<std::mutex> g(m);
        falha = e.what();
      }
    };
    std::thread a(estacao);
    std::thread b(estacao);
    a.join();
    b.join();
    // Read without the lock, which is sound once both threads are joined. A deadlock or key
    // conflict reported by the database would show up here as text.
    ASSERT_EQ(falha, "");
    // Exactly one station may win. What the other one is told is not fixed here, only that it did
    // not convert.
    EXPECT_EQ(std::count(situacoes.begin(), situacoes.end(), Situacao::Convertido), 1);
    // The order the quote points to must exist. A losing station that overwrote the key and then
    // undid its order would leave a key to nothing.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PEDIDO_VENDA WHERE ID_PEDIDO_VENDA = (SELECT N_Pedido_Venda FROM ORCAMENTO "
                     "WHERE ID_ORCAMENTO = ?)",
                     {orc}),
              1);
  }
  // Counted over the whole table after five passes: an extra order that no quote points to, missed
  // by the check above, would raise this number. The lines must be 10, two for each quote.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM PEDIDO_VENDA"), kOrcamentos) << "one order per quote";
  EXPECT_EQ(contar("SELECT COUNT(*) FROM PEDIDO_VENDA_ITENS"), 2 * kOrcamentos);
}

TEST(PeriodoOrcamentos, DoPrimeiroDiaDoMesAnteriorAoUltimoDoMesDoSistema) {
  struct Caso {
    QDate hoje, inicio, fim;
  };
  // January checks that the previous month crosses into the year before. 31 March checks the step
  // back from a day February does not have: the start must be 1 February.
  for (const Caso& c : {Caso{QDate(2027, 1, 15), QDate(2026, 12, 1), QDate(2027, 1, 31)},
                        Caso{QDate(2026, 3, 31), QDate(2026, 2, 1), QDate(2026, 3, 31)}}) {
    const auto p = MDL_ORCAMENTO::IMPUT_DATA(c.hoje, c.hoje);
    EXPECT_EQ(p.inicio, c.inicio) << c.hoje.toString().toStdString();
    EXPECT_EQ(p.fim, c.fim) << c.hoje.toString().toStdString();
  }
}

// ------------------------------------------------------- price-list import

TEST_P(Orcamentos, ImportaAsLinhasVivasDaListaComOsDadosDoProdutoQueExistem) {
  // The first product has a unit and a tax class, the other two have none, so the import meets
  // both products with complete data and products with gaps.
  const qint64 p1 = item("Parafuso", "P1", unidade, ncm);
  const qint64 p2 = item("Porca", "P2");
  const qint64 p3 = item("Arruela", "P3");
  db().executar("UPDATE ITEM SET Revisao = 'B', Altura = 2.5, Quant_em_Embalagem = 10, Peso_Acabado = 0.3 "
                "WHERE ID_ITEM = ?",
                {p1});
  // Three kinds of "nothing" in one product: an empty text, a zero and a NULL. The checks below
  // expect the zero to be copied and the other two to end as NULL.
  db().executar("UPDATE ITEM SET Revisao = '', Altura = 0, Quant_em_Embalagem = NULL WHERE ID_ITEM = ?", {p2});
  const qint64 lista = db().inserir("LISTA_PRECO", "ID_LISTA_PRECO", {{"Nome_Lista", "Tabela"}, {"ID_EMPRESA", 7}});
  // Adds one row to the price list. The tax rates are the same in all of them, which lets one loop
  // check them for every imported item.
  auto preco = [&](qint64 produto, double valor, int excluido) {
    db().inserir("LISTA_PRECO_ITENS", "ID_LISTA_PRECO_ITEM",
                 {{"ID_LISTA_PRECO", lista}, {"ID_ITEM", produto}, {"Valor_Unitario", valor}, {"Aliq_ICMS", 12.0},
                  {"Aliq_IPI", 5.0}, {"EXCLUIDO", excluido}});
  };
  preco(p1, 1.5, 0);
  // The third product is in the list twice, deleted at 9.00 and live at 2.00. Just the live row
  // may come in, so the import returns 3 and not 4.
  preco(p3, 9.0, 1);
  preco(p2, 0.75, 0);
  preco(p3, 2.0, 0);
  const qint64 orc = orcamento();

  EXPECT_EQ(ORC::IMPORTAR_ITENS_DA_LISTA_DE_PRECO(db(), orc, lista, carimbo), 3);
  const auto itens =
      db().consultar("SELECT * FROM ORCAMENTO_ITENS WHERE ID_ORCAMENTO = ? ORDER BY ID_ORCAMENTO_ITEM", {orc});
  ASSERT_EQ(itens.size(), 3u);
  EXPECT_EQ(teste::linhasNasEstatisticas(db(), "ORCAMENTO_ITENS"), 3) << "the planner told of the rows loaded";
  EXPECT_EQ(itens[0].inteiro("ID_ITEM"), p1);
  EXPECT_EQ(itens[1].inteiro("ID_ITEM"), p2);
  EXPECT_EQ(itens[2].inteiro("ID_ITEM"), p3);
  for (const auto& i : itens) {
    EXPECT_EQ(i.texto("Status"), "Em Aberto");
    EXPECT_EQ(i.inteiro("PrazoDiasUteis"), 1);
    EXPECT_DOUBLE_EQ(i.numero("ALIQ_ICMS"), 12.0);
    EXPECT_DOUBLE_EQ(i.numero("ALIQ_IPI"), 5.0);
    // An imported item has a list price but no price before discount and no quantity. Two other
    // operations depend on this: the general discount leaves such a price alone, and the
    // conversion refuses the item until a quantity is entered.
    EXPECT_TRUE(i.nulo("Valor_Unitario_Original"));
    EXPECT_TRUE(i.nulo("Quantidade"));
    EXPECT_EQ(i.data("DATA_ULT_ALT"), carimbo.data);
    EXPECT_EQ(i.texto("USUARIO_CADASTRO"), "ana");
  }
  EXPECT_DOUBLE_EQ(itens[0].numero("Valor_Unitario"), 1.5);
  EXPECT_EQ(itens[0].texto("Revisao"), "B");
  EXPECT_EQ(itens[0].inteiro("ID_Unidade"), unidade);
  EXPECT_EQ(itens[0].inteiro("ID_NCM"), ncm);
  // Quantity per package in the product register goes to a column of another name in the quote
  // item.
  EXPECT_DOUBLE_EQ(itens[0].numero("Quant_Embalagens"), 10.0);
  EXPECT_DOUBLE_EQ(itens[0].numero("Peso_Acabado"), 0.3);
  EXPECT_TRUE(itens[1].nulo("Revisao")) << "an empty revision is left out";
  EXPECT_FALSE(itens[1].nulo("Altura")) << "a height of 0 is copied";
  EXPECT_DOUBLE_EQ(itens[1].numero("Altura"), 0.0);
  EXPECT_TRUE(itens[1].nulo("Quant_Embalagens"));

  // The import does not look for products already in the quote, so a second run adds the same
  // three rows again and the count becomes 6.
  EXPECT_EQ(ORC::IMPORTAR_ITENS_DA_LISTA_DE_PRECO(db(), orc, lista, carimbo), 3);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM ORCAMENTO_ITENS WHERE ID_ORCAMENTO = ?", {orc}), 6) << "twice doubles";

  // A refusal at the last row keeps none of the rows before it.
  recusarQuando("ORCAMENTO_ITENS", "INSERT", QStringLiteral("NEW.ID_ITEM = %1").arg(p3));
  // The refused product is the last live row of the list, so the two rows before it are accepted
  // first and must then be undone. The count therefore stays at 6 and does not become 8.
  EXPECT_THROW(ORC::IMPORTAR_ITENS_DA_LISTA_DE_PRECO(db(), orc, lista, carimbo), ord::ErroBanco);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM ORCAMENTO_ITENS WHERE ID_ORCAMENTO = ?", {orc}), 6);
}

// ------------------------------------------------------- valued structure

TEST(EstruturaOrcamento, TotalDaLinhaDoQuadro) {
  // Both inputs are text, as they stand in the boxes of the frame.
  struct Caso {
    const char* quantidade;
    const char* unitario;
    double total;
  };
  // Numbers use a point for thousands and a comma for decimals, so "1.234,5000" is 1234.5 and
  // twice that is 2469. An empty, unreadable or negative quantity gives 0. The last case shows the
  // rounding to cents: 3 x 0.3333 is 0.9999 and becomes 1.00.
  for (const Caso& c : {Caso{"2", "1.234,5000", 2469.0}, Caso{"", "5", 0.0}, Caso{"abc", "5", 0.0},
                        Caso{"-1", "5", 0.0}, Caso{"3", "0,3333", 1.0}}) {
    EXPECT_DOUBLE_EQ(MDL_ORCAMENTO::CALCULA_VALOR_SUBTOTAL_ITEM_ESTRUTURA(c.quantidade, c.unitario), c.total)
        << c.quantidade << " x " << c.unitario;
  }
}

TEST_P(Orcamentos, EstruturaDaListaDeMateriaisComESemValorDeVenda) {
  const qint64 produto = item("Conjunto", "C1");
  const qint64 comValor = item("Chapa", "CH");
  const qint64 semValor = item("Solda", "SO");
  db().executar("UPDATE ITEM SET VALOR_VENDA = 12.5 WHERE ID_ITEM = ?", {comValor});
  db().executar("UPDATE ITEM SET VALOR_VENDA = NULL WHERE ID_ITEM = ?", {semValor});
  // Adds a component to the product's bill of materials, the source that the structure of a quote
  // item is loaded from.
  auto bom = [&](qint64 componente, double qtde, int excluido) {
    db().inserir("ITEM_ESTRUTURA", "ID_ITEM_ESTRUTURA",
                 {{"ID_ITEM", produto}, {"ID_ITEM_PRODUTO", componente}, {"Quantidade", qtde},
                  {"EXCLUIDO", excluido}});
  };
  bom(comValor, 1.5, 0);
  bom(semValor, 2.0, 0);
  bom(comValor, 9.0, 1);
  const qint64 orc = orcamento();
  const qint64 oi = itemOrc(orc, {.produto = produto});
  // itemOrc sets the hand-edited mark. It is cleared here so that the check after the import can
  // show that loading a structure does not set it.
  db().executar("UPDATE ORCAMENTO_ITENS SET ESTRUTURA_PERSONALIZADA = 0 WHERE ID_ORCAMENTO_ITEM = ?", {oi});
  ASSERT_FALSE(ORC::VERIFICAR_SE_JA_EXISTE_ITENS_DE_ESTRUTURA_CADASTRADOS(db(), oi));

  const auto v = ORC::CARREGAR_ESTRUTURA_DO_ITEM(db(), produto, orc, oi, false, carimbo);
  // 1.5 x 12.50. The component without a sale price adds nothing, and the deleted one, which would
  // add 112.50, is ignored.
  EXPECT_DOUBLE_EQ(v.soma, 18.75);
  // The result carries two figures: the sum of the rows, and the value written to the item. They
  // agree here and part when the sum is negative.
  EXPECT_DOUBLE_EQ(v.gravado, 18.75);
  const auto linhas = db().consultar(
      "SELECT * FROM ORCAMENTO_ITENS_ESTRUTURA WHERE ID_ORCAMENTO_ITEM = ? ORDER BY ID_ORCAMENTO_ITEM_ESTRUTURA", {oi});
  ASSERT_EQ(linhas.size(), 2u);
  EXPECT_EQ(linhas[0].inteiro("ID_ITEM"), comValor);
  EXPECT_DOUBLE_EQ(linhas[0].numero("Valor_Unitario"), 12.5);
  EXPECT_DOUBLE_EQ(linhas[0].numero("Valor_SubTotal"), 18.75);
  EXPECT_EQ(linhas[0].inteiro("ID_ORCAMENTO"), orc);
  EXPECT_EQ(linhas[0].data("DATA_CADASTRO"), carimbo.data);
  EXPECT_TRUE(linhas[0].nulo("DATA_ULT_ALT")) << "imported rows carry no last-change stamps";
  // A missing sale price stays NULL in the row, and so does its subtotal. Writing 0 would make "no
  // price known" look like a component that costs nothing.
  EXPECT_TRUE(linhas[1].nulo("Valor_Unitario"));
  EXPECT_TRUE(linhas[1].nulo("Valor_SubTotal"));
  const auto doItem = linha("ORCAMENTO_ITENS", "ID_ORCAMENTO_ITEM", oi);
  EXPECT_DOUBLE_EQ(doItem.numero("VALOR_TT_ESTRUTURA"), 18.75);
  EXPECT_EQ(doItem.inteiro("ESTRUTURA_PERSONALIZADA"), 0) << "an import is no hand edit";
  EXPECT_TRUE(ORC::VERIFICAR_SE_JA_EXISTE_ITENS_DE_ESTRUTURA_CADASTRADOS(db(), oi));

  const auto componente = ORC::CARREGA_DADOS_PRODUTO_ESTRUTURA(db(), semValor);
  ASSERT_TRUE(componente.has_value());
  EXPECT_EQ(componente->codigo, "SO");
  // The lookup finds the product but reports no price, which differs from the unknown key below,
  // where nothing at all is returned.
  EXPECT_FALSE(componente->valorVenda.has_value());
  EXPECT_FALSE(ORC::CARREGA_DADOS_PRODUTO_ESTRUTURA(db(), 999999).has_value());
}

TEST_P(Orcamentos, SomaNegativaGravaZeroEExcluirAUltimaLinhaZeraOValor) {
  const qint64 orc = orcamento();
  const qint64 oi = itemOrc(orc, {});
  // Cleared so that the confirmed row below can be seen to set it.
  db().executar("UPDATE ORCAMENTO_ITENS SET ESTRUTURA_PERSONALIZADA = 0 WHERE ID_ORCAMENTO_ITEM = ?", {oi});
  estrutura(oi, 500.0, 1);  // deleted: never summed

  // Without idEstrutura the frame's row is inserted. Confirming it also adds up the structure
  // again and marks the item as edited by hand; the deleted row of 500 stays out of the sum.
  auto v = ORC::CONFIRMAR_LINHA_ESTRUTURA(
      db(), {.idOrcamentoItem = oi, .idOrcamento = orc, .quantidade = 1, .valorUnitario = 10, .valorSubTotal = 10},
      carimbo);
  EXPECT_DOUBLE_EQ(v.soma, 10.0);
  EXPECT_EQ(linha("ORCAMENTO_ITENS", "ID_ORCAMENTO_ITEM", oi).inteiro("ESTRUTURA_PERSONALIZADA"), 1);

  // Written directly through the helper for older data, to get a negative sum: 10 - 25 = -15.
  const qint64 negativa = estrutura(oi, -25.0);
  v = ORC::CALCULA_SUBTOTAL_ESTRUTURA(db(), oi);
  EXPECT_DOUBLE_EQ(v.soma, -15.0) << "the screen shows the negative sum";
  // The stored value stops at 0 while the returned sum keeps its sign, so a caller must not take
  // the one for the other.
  EXPECT_DOUBLE_EQ(v.gravado, 0.0);
  EXPECT_DOUBLE_EQ(linha("ORCAMENTO_ITENS", "ID_ORCAMENTO_ITEM", oi).numero("VALOR_TT_ESTRUTURA"), 0.0);

  // The frame's row saved again over its key: an update with the stamps.
  const qint64 primeira = contar("SELECT MIN(ID_ORCAMENTO_ITEM_ESTRUTURA) FROM ORCAMENTO_ITENS_ESTRUTURA "
                                 "WHERE ID_ORCAMENTO_ITEM = ? AND EXCLUIDO = 0",
                                 {oi});
  v = ORC::CONFIRMAR_LINHA_ESTRUTURA(db(),
                                     {.idEstrutura = primeira, .idOrcamentoItem = oi, .idOrcamento = orc,
                                      .quantidade = 4, .valorUnitario = 10, .valorSubTotal = 40},
                                     carimbo);
  // The saved row is now 40 in place of 10, so 40 - 25 = 15. Had it been inserted anew, the sum
  // would be 25.
  EXPECT_DOUBLE_EQ(v.soma, 15.0);

  // The negative row goes first, so that deleting the remaining one empties the structure. The
  // item's value must then be written as 0 and not left at its last amount.
  ORC::EXCLUIR_LINHA_ESTRUTURA(db(), negativa, oi, carimbo);
  v = ORC::EXCLUIR_LINHA_ESTRUTURA(db(), primeira, oi, carimbo);
  EXPECT_DOUBLE_EQ(v.soma, 0.0);
  EXPECT_DOUBLE_EQ(linha("ORCAMENTO_ITENS", "ID_ORCAMENTO_ITEM", oi).numero("VALOR_TT_ESTRUTURA"), 0.0);
  // The row can still be read: deleting marks it and stamps it with the user, and it is not
  // removed from the table.
  EXPECT_EQ(linha("ORCAMENTO_ITENS_ESTRUTURA", "ID_ORCAMENTO_ITEM_ESTRUTURA", primeira).texto("USUARIO_ULT_ALT"),
            "ana");

  // An imported row keeps quantity x value unrounded; the money column gets the sum to the cent.
  estrutura(oi, 12.3456789);
  v = ORC::CALCULA_SUBTOTAL_ESTRUTURA(db(), oi);
  EXPECT_DOUBLE_EQ(v.soma, 12.35);
  EXPECT_DOUBLE_EQ(v.gravado, 12.35);
  EXPECT_DOUBLE_EQ(linha("ORCAMENTO_ITENS", "ID_ORCAMENTO_ITEM", oi).numero("VALOR_TT_ESTRUTURA"), 12.35);
}

TEST_P(Orcamentos, CarregarEstruturaSubstituiTudoOuNadaQuandoFalha) {
  const qint64 produto = item("Conjunto", "C1");
  const qint64 chapa = item("Chapa", "CH");
  const qint64 tubo = item("Tubo", "TU");
  db().executar("UPDATE ITEM SET VALOR_VENDA = 2 WHERE ID_ITEM IN (?, ?)", {chapa, tubo});
  for (qint64 c : {chapa, tubo}) {
    db().inserir("ITEM_ESTRUTURA", "ID_ITEM_ESTRUTURA",
                 {{"ID_ITEM", produto}, {"ID_ITEM_PRODUTO", c}, {"Quantidade", 3.0}});
  }
  const qint64 orc = orcamento();
  const qint64 oi = itemOrc(orc, {.produto = produto});
  // One live and one deleted row of the old structure. Both matter at the end, where the
  // replacement stamps them alike.
  estrutura(oi, 100.0);
  estrutura(oi, 50.0, 1);
  // Brings the item's stored value to 100 in place of the 33 from itemOrc, so that the check after
  // the failed load compares with the actual sum of the rows.
  ORC::CALCULA_SUBTOTAL_ESTRUTURA(db(), oi);

  {
    // Refuses the second component alone. By then the replacement has already touched the old
    // structure, so going back to the former state takes a rollback of the whole operation.
    recusarQuando("ORCAMENTO_ITENS_ESTRUTURA", "INSERT", QStringLiteral("NEW.ID_ITEM = %1").arg(tubo));
    EXPECT_THROW(ORC::CARREGAR_ESTRUTURA_DO_ITEM(db(), produto, orc, oi, true, carimbo), ord::ErroBanco);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ORCAMENTO_ITENS_ESTRUTURA WHERE ID_ORCAMENTO_ITEM = ? AND EXCLUIDO = 0",
                     {oi}),
              1)
        << "the hand-made row survives the failed replace";
    EXPECT_DOUBLE_EQ(linha("ORCAMENTO_ITENS", "ID_ORCAMENTO_ITEM", oi).numero("VALOR_TT_ESTRUTURA"), 100.0);
    // The refusal has to go before the load that is meant to succeed. SQLite drops a trigger by
    // name alone, the other engine wants its table too.
    db().executar("DROP TRIGGER RECUSA_SE" +
                  QString(db().motor() == ord::Motor::SQLite ? "" : " ON ORCAMENTO_ITENS_ESTRUTURA"));
  }

  // With true the current structure is replaced: two components of 3 x 2.00 give 12, and the old
  // 100 no longer counts.
  const auto v = ORC::CARREGAR_ESTRUTURA_DO_ITEM(db(), produto, orc, oi, true, carimbo);
  EXPECT_DOUBLE_EQ(v.soma, 12.0);
  // Rows from the estrutura helper name no product, while loaded ones do, so this picks the old
  // structure.
  const auto antigas = db().consultar(
      "SELECT * FROM ORCAMENTO_ITENS_ESTRUTURA WHERE ID_ORCAMENTO_ITEM = ? AND ID_ITEM = 0", {oi});
  ASSERT_EQ(antigas.size(), 2u);
  for (const auto& a : antigas) {
    EXPECT_EQ(a.inteiro("EXCLUIDO"), 1);
    EXPECT_EQ(a.data("DATA_ULT_ALT"), carimbo.data) << "deleted rows get new stamps too";
  }
}

// -------------------------------------------------- quote-wide operations

TEST_P(Orcamentos, DescontoGeralPartindoDoValorOriginalSemSomarDespesas) {
  // A general discount in percent, with the unit price and subtotal expected for an item of 3 x
  // 100.
  struct Caso {
    double desconto;
    double unitario;
    double subTotal;
  };
  // Freight 10, insurance 1 and other 2 stay out of the subtotal, as the item frame stores it.
  for (const Caso& c : {Caso{10, 90, 270}, Caso{0, 100, 300}}) {
    const qint64 orc = orcamento("Em Aberto", c.desconto);
    const qint64 oi = itemOrc(orc, {.quantidade = 3.0, .unitario = 100.0, .original = 100.0, .frete = 10.0});
    // The discount is read from the stored quote header, not passed in, so on a screen it has to
    // be saved before this call.
    const auto r = ORC::ATUALIZAR_VALORES_COM_BASE_DESCONTO(db(), orc);
    const auto i = linha("ORCAMENTO_ITENS", "ID_ORCAMENTO_ITEM", oi);
    EXPECT_DOUBLE_EQ(i.numero("Valor_Unitario"), c.unitario) << c.desconto;
    // At 10 % this is 3 x 90 = 270. Adding freight, insurance and other expenses would give 283.
    EXPECT_DOUBLE_EQ(i.numero("Valor_SubTotal"), c.subTotal) << c.desconto;
    EXPECT_DOUBLE_EQ(i.numero("Aliq_Desconto"), c.desconto);
    // Replaces the 777 the header was created with. The freight of 10 is returned beside the total
    // and is not part of it.
    EXPECT_DOUBLE_EQ(r.valorTotal, c.subTotal) << "the quote total counts the freight once";
    EXPECT_DOUBLE_EQ(r.valorFrete, 10.0);
    // The same total must be in the header, not just in the result.
    EXPECT_DOUBLE_EQ(linha("ORCAMENTO", "ID_ORCAMENTO", orc).numero("Valor_Total"), c.subTotal);
    EXPECT_TRUE(i.nulo("DATA_ULT_ALT"));
  }
  // A negative discount is no surcharge: the quote that would hold one is refused and nothing is written.
  const qint64 antes = db().escalar("SELECT COUNT(*) FROM ORCAMENTO").toLongLong();
  // The refusal comes from the insert inside orcamento(), so the discount operation is never
  // reached. The whole message is compared because the user reads it, including the promise that
  // nothing was saved.
  try {
    orcamento("Em Aberto", -5);
    ADD_FAILURE() << "a negative general discount was written";
  } catch (const ord::Recusa& e) {
    EXPECT_EQ(e.texto(), QStringLiteral("O valor digitado em \"Desconto %\" não pode ser negativo.\nNada foi gravado."));
  }
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ORCAMENTO").toLongLong(), antes);
}

TEST_P(Orcamentos, DescontoNaoSeAcumulaENaoZeraItensImportados) {
  const qint64 orc = orcamento("Em Aberto", 10);
  // At 10 % the price is 29.997, and three of them give 89.991, stored as 89.99.
  const qint64 comOriginal = itemOrc(orc, {.quantidade = 3.0, .unitario = 33.33, .original = 33.33});
  // As the price-list import leaves it: a price, but neither a quantity nor a price before
  // discount to start from.
  const qint64 importado = itemOrc(orc, {.quantidade = QVariant(), .unitario = 50.0, .original = QVariant()});
  const qint64 excluido = itemOrc(orc, {.excluido = 1, .unitario = 7.0});
  // Set to NULL so that the check further down can tell that the discount did not write a rate on
  // this item.
  db().executar("UPDATE ORCAMENTO_ITENS SET Aliq_Desconto = NULL WHERE ID_ORCAMENTO_ITEM = ?", {importado});

  // The imported item is counted too: its subtotal is worked out even though its price is left
  // alone. The deleted item is not counted.
  EXPECT_EQ(ORC::ATUALIZAR_VALORES_COM_BASE_DESCONTO(db(), orc).itens, 2);
  EXPECT_DOUBLE_EQ(linha("ORCAMENTO_ITENS", "ID_ORCAMENTO_ITEM", comOriginal).numero("Valor_SubTotal"), 89.99);
  // A second discount over the first. The price must start again from 33.33.
  db().executar("UPDATE ORCAMENTO SET Desconto_Geral = 5 WHERE ID_ORCAMENTO = ?", {orc});
  ORC::ATUALIZAR_VALORES_COM_BASE_DESCONTO(db(), orc);

  const auto a = linha("ORCAMENTO_ITENS", "ID_ORCAMENTO_ITEM", comOriginal);
  // 33.33 less 5 % is 31.6635; from the discounted 29.997 it would be about 28.50. The unit price
  // keeps its decimals, and rounding to the cent happens in the subtotal, 94.9905 to 94.99.
  EXPECT_NEAR(a.numero("Valor_Unitario"), 31.6635, 1e-9) << "5 % of the original, not of the 10 % price";
  EXPECT_DOUBLE_EQ(a.numero("Valor_SubTotal"), 94.99);
  const auto b = linha("ORCAMENTO_ITENS", "ID_ORCAMENTO_ITEM", importado);
  EXPECT_DOUBLE_EQ(b.numero("Valor_Unitario"), 50.0) << "a list price is never replaced by 0 nor discounted twice";
  EXPECT_DOUBLE_EQ(b.numero("Valor_SubTotal"), 0.0) << "no quantity counts 0";
  EXPECT_TRUE(b.nulo("Aliq_Desconto"));
  EXPECT_DOUBLE_EQ(linha("ORCAMENTO_ITENS", "ID_ORCAMENTO_ITEM", excluido).numero("Valor_Unitario"), 7.0);
  // The sum of the live items: 94.99 plus 0 for the one without quantity. The 20 stored in the
  // deleted item is not in it.
  EXPECT_DOUBLE_EQ(linha("ORCAMENTO", "ID_ORCAMENTO", orc).numero("Valor_Total"), 94.99);

  // A failure on the last item leaves every item as it was.
  recusarQuando("ORCAMENTO_ITENS", "UPDATE", QStringLiteral("NEW.ID_ORCAMENTO_ITEM = %1").arg(importado));
  db().executar("UPDATE ORCAMENTO SET Desconto_Geral = 50 WHERE ID_ORCAMENTO = ?", {orc});
  EXPECT_THROW(ORC::ATUALIZAR_VALORES_COM_BASE_DESCONTO(db(), orc), ord::ErroBanco);
  // At 50 % this subtotal would have dropped to about 50. It keeps the value of the last
  // successful run, although its own update was not the one refused.
  EXPECT_DOUBLE_EQ(linha("ORCAMENTO_ITENS", "ID_ORCAMENTO_ITEM", comOriginal).numero("Valor_SubTotal"), 94.99);
}

TEST_P(Orcamentos, AprovarDeclinarEPrazoEmTodosOsItensVivos) {
  const qint64 orc = orcamento();
  // Four items for the limits of a quote-wide change: an open one, one already in an order, a
  // deleted one and one of another quote. The first two must change, the other two must not.
  const qint64 aberto = itemOrc(orc, {.status = "Em Aberto"});
  const qint64 convertido = itemOrc(orc, {.status = "Aprovado", .convertido = 1});
  const qint64 excluido = itemOrc(orc, {.status = "Em Aberto", .excluido = 1});
  const qint64 deOutro = itemOrc(orcamento(), {.status = "Em Aberto"});
  auto status = [&](qint64 id) { return linha("ORCAMENTO_ITENS", "ID_ORCAMENTO_ITEM", id).texto("Status"); };

  EXPECT_EQ(ORC::DECLINAR_TODOS_ITENS_ORCAMENTO(db(), orc), 2);
  EXPECT_EQ(status(aberto), "Declinado");
  // An item already in an order changes status like the rest. Its Pedido_Gerado mark stays at 1,
  // so approving it again below does not put it up for a second conversion.
  EXPECT_EQ(status(convertido), "Declinado");
  EXPECT_EQ(linha("ORCAMENTO_ITENS", "ID_ORCAMENTO_ITEM", convertido).inteiro("Pedido_Gerado"), 1);
  EXPECT_EQ(ORC::APROVAR_TODOS_ITENS_ORCAMENTO(db(), orc), 2);
  EXPECT_EQ(status(aberto), "Aprovado");
  EXPECT_EQ(status(excluido), "Em Aberto");
  EXPECT_EQ(status(deOutro), "Em Aberto");
  // Key 0 stands for no quote: nothing is changed and the count is 0.
  EXPECT_EQ(ORC::APROVAR_TODOS_ITENS_ORCAMENTO(db(), 0), 0);

  // Takes the days and the working-days mark together and reaches the item already converted as
  // well. The order made from it is not part of what is checked here.
  EXPECT_EQ(ORC::PROPAGAR_PRAZO_ENTREGA_TODOS_OS_ITENS(db(), orc, 15, true), 2);
  const auto i = linha("ORCAMENTO_ITENS", "ID_ORCAMENTO_ITEM", convertido);
  EXPECT_EQ(i.inteiro("Prazo_Entrega"), 15);
  EXPECT_EQ(i.inteiro("PrazoDiasUteis"), 1);
  EXPECT_TRUE(i.nulo("DATA_ULT_ALT"));
  EXPECT_EQ(linha("ORCAMENTO_ITENS", "ID_ORCAMENTO_ITEM", excluido).inteiro("Prazo_Entrega"), 0);
  // True although none of these items names a product: the question answered is whether the quote
  // has items, not whether they are registered. A quote without items gives false.
  EXPECT_TRUE(ORC::VERIFICAR_SE_ITEM_CADASTRADO(db(), orc));
  EXPECT_FALSE(ORC::VERIFICAR_SE_ITEM_CADASTRADO(db(), orcamento()));
}

TEST(DadosGuardadosOrcamento, VoltamSoNoMesmoOrcamento) {
  // The kept values are tied to the quote's key, 12 here. The commission stays text as typed, so
  // "2,5" comes back unchanged.
  const auto g = MDL_ORCAMENTO::GUARDANDO_DADOS_AO_SALVAR(12, 5, "SIM", "2,5");
  const auto mesmo = MDL_ORCAMENTO::CARREGA_DADOS_SALVOS_ITEM_ORCAMENTO(g, 12);
  ASSERT_TRUE(mesmo.has_value());
  EXPECT_EQ(mesmo->idRepresentante, 5);
  EXPECT_EQ(mesmo->consumidorFinal, "SIM");
  EXPECT_EQ(mesmo->comissao, "2,5");
  // Asked for another quote, the kept values must not appear there.
  EXPECT_FALSE(MDL_ORCAMENTO::CARREGA_DADOS_SALVOS_ITEM_ORCAMENTO(g, 13).has_value());
  // An untouched record asked for quote 0 would match if the keys alone were compared. It must
  // still give nothing.
  EXPECT_FALSE(MDL_ORCAMENTO::CARREGA_DADOS_SALVOS_ITEM_ORCAMENTO({}, 0).has_value()) << "nothing kept yet";
}

// ---------------------------------------------------------------- copy

TEST_P(Orcamentos, CopiaRecomecaEmAbertoSemPedidoNemEstrutura) {
  // The source has the traits a copy must shed: an order, a converted item, a deleted item,
  // structure rows and a status other than open.
  const qint64 produto = item("Parafuso", "P1");
  const qint64 orc = orcamento("Pedido Gerado");
  const qint64 aprovado = itemOrc(orc, {.produto = produto, .prazo = 7, .uteis = 1, .convertido = 1});
  itemOrc(orc, {.status = "Declinado", .descricao = "livre", .quantidade = QVariant(), .original = QVariant()});
  itemOrc(orc, {.excluido = 1});
  estrutura(aprovado, 33.0);
  // Deleted once its items are under it: no new line goes under a deleted quote.
  db().executar("UPDATE ORCAMENTO SET N_Pedido_Venda = 88, EXCLUIDO = 1 WHERE ID_ORCAMENTO = ?", {orc});

  const auto r = ORC::DUPLICAR_ORCAMENTO(db(), orc, carimbo);
  // The two live items, whatever their status. The deleted one is not copied, even though a
  // deleted header is.
  EXPECT_EQ(r.itens, 2);
  EXPECT_EQ(ORC::MSG_DUPLICADO(orc), QStringLiteral("Orçamento [%1] Duplicado com Exito.").arg(orc));
  const auto h = linha("ORCAMENTO", "ID_ORCAMENTO", r.idNovo);
  EXPECT_EQ(h.texto("Status"), "Em Aberto");
  EXPECT_EQ(h.inteiro("N_Pedido_Venda"), 0);
  EXPECT_EQ(h.inteiro("EXCLUIDO"), 1) << "a deleted source gives a deleted copy";
  // Creator and creation date part here: the header keeps the source's user but takes the day of
  // the copy, and its last change names who made the copy. The copied items below have "ana" as
  // creator.
  EXPECT_EQ(h.texto("USUARIO_CADASTRO"), "joao") << "the source's creator";
  EXPECT_EQ(h.data("DATA_CADASTRO"), carimbo.data);
  EXPECT_EQ(h.texto("USUARIO_ULT_ALT"), "ana");
  EXPECT_EQ(h.inteiro("ID_EMPRESA"), 9);
  EXPECT_EQ(h.inteiro("ID_ENTIDADE_CONTATO"), contato);
  // Two items of 20. The source's stored 777 is not carried over.
  EXPECT_DOUBLE_EQ(h.numero("Valor_Total"), 40.0) << "the copy's own items, as the item save totals them";
  EXPECT_EQ(h.data("Prazo"), QDate(2026, 4, 30));
  // The source had 12. The items keep their own terms, as the 7 further down shows.
  EXPECT_EQ(h.inteiro("Prazo_Entrega_Padrao"), 0) << "the default term is not copied";

  const auto itens = db().consultar(
      "SELECT * FROM ORCAMENTO_ITENS WHERE ID_ORCAMENTO = ? ORDER BY ID_ORCAMENTO_ITEM", {r.idNovo});
  ASSERT_EQ(itens.size(), 2u);
  for (const auto& i : itens) {
    EXPECT_EQ(i.texto("Status"), "Em Aberto");
    EXPECT_EQ(i.inteiro("Pedido_Gerado"), 0);
    // The link to a traced lot belongs to the source item, which had one, and is not passed on.
    EXPECT_EQ(i.inteiro("ID_RASTREIO"), 0);
    EXPECT_EQ(i.texto("USUARIO_CADASTRO"), "ana");
    // The value of the structure and its hand-edited mark are copied, but the structure rows are
    // not, as the count of 0 below shows. The copy therefore holds 33 with no rows behind it.
    EXPECT_DOUBLE_EQ(i.numero("VALOR_TT_ESTRUTURA"), 33.0);
    EXPECT_EQ(i.inteiro("ESTRUTURA_PERSONALIZADA"), 1);
  }
  EXPECT_EQ(itens[0].inteiro("ID_ITEM"), produto);
  EXPECT_EQ(itens[0].inteiro("Prazo_Entrega"), 7);
  EXPECT_EQ(itens[1].texto("DESCRI_INT_ITEM"), "livre");
  EXPECT_TRUE(itens[1].nulo("Valor_Unitario_Original")) << "no price before the discount stays none";
  EXPECT_TRUE(itens[1].nulo("Quantidade"));
  EXPECT_DOUBLE_EQ(itens[0].numero("Valor_Unitario_Original"), 10.0);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM ORCAMENTO_ITENS_ESTRUTURA WHERE ID_ORCAMENTO_ITEM IN "
                   "(SELECT ID_ORCAMENTO_ITEM FROM ORCAMENTO_ITENS WHERE ID_ORCAMENTO = ?)",
                   {r.idNovo}),
            0);
  EXPECT_EQ(linha("ORCAMENTO", "ID_ORCAMENTO", orc).texto("Status"), "Pedido Gerado") << "the source is untouched";

  // Taken before both calls below, so the last check covers the copy of quote 0 and the failed
  // copy together.
  const qint64 quotes = contar("SELECT COUNT(*) FROM ORCAMENTO");
  // With no source quote the new key is 0 and no header is written.
  EXPECT_EQ(ORC::DUPLICAR_ORCAMENTO(db(), 0, carimbo).idNovo, 0);
  // The header has to be written before its items, which need its key. Refusing the items thus
  // fails the copy with a header already in place, and that header must be undone.
  recusar("ORCAMENTO_ITENS", "INSERT");
  EXPECT_THROW(ORC::DUPLICAR_ORCAMENTO(db(), orc, carimbo), ord::ErroBanco);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM ORCAMENTO"), quotes) << "no header left without its items";
}

// TEST_P only defines the cases; this line instantiates them for the database engines, and without
// it they would not run. The plain TEST cases above use no database and do not depend on it.
ORDANIX_NOS_DOIS_MOTORES(Orcamentos);

}  // namespace

}  // namespace test_orcamento_operacoes
