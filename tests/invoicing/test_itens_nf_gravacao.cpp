// The invoice item's writes with what they move: a new item and its edits on
// the order line's delivered quantity and the warehouse, the declaration rows,
// the delete, and a failure in the middle that leaves nothing behind.
#include <functional>
#include <optional>

#include "invoicing/apoio_itens_nf.h"
#include "invoicing/mdl_nf_efeitos.h"
#include "invoicing/mdl_nf_itens.h"
#include "platform/dominio_numero.h"
#include "platform/formato.h"
#include "platform/recusa.h"
#include "platform/referencia.h"

namespace test_itens_nf_gravacao {

namespace {

namespace NI = MDL_NF_ITENS;

class GravacaoItemNf : public teste::ItensNfComBanco {
 protected:
  // The item saved as the save button writes it, in one transaction: a new
  // one (edicao 0) or the edit of a saved one.
  qint64 salvar(qint64 edicao, double qtde, qint64 dep, qint64 linha, qint64 nota = 0) {
    const NI::Item item{.idNota = nota ? nota : idNota,
                        .idItemNota = edicao,
                        .ID_ITEM = produto,
                        .ID_PEDIDO_VENDA_ITEM = linha,
                        .ID_CFOP = cfop5102,
                        .ID_ESTOQUE_DEPOSITO = dep,
                        .QUANTIDADE = qtde};
    const NI::Declaracao di;
    const NI::Adicao adicao;
    ord::Transacao tr(db());
    const qint64 id = NI::GRAVAR_ITEM(db(), item, &di, &adicao, MDL_GLOBAIS::CARIMBO());
    tr.confirmar();
    return id;
  }
  // A line below zero as older versions saved it (the writer refuses one
  // now): the row, the stock it put in and the order line it floored at 0.
  qint64 linhaAntiga(qint64 nota, double qtde, qint64 linha) {
    ord::Transacao tr(db());
    db().executar("INSERT INTO NOTA_FISCAL_SAIDA_ITENS (ID_NOTA_FISCAL_SAIDA, ID_ITEM, ID_CFOP, ID_ESTOQUE_DEPOSITO, "
                  "ID_PEDIDO_VENDA_ITEM, QUANTIDADE, EXCLUIDO) VALUES (?, ?, ?, ?, ?, ?, 0)",
                  {nota, produto, cfop5102, deposito, linha, qtde});
    const qint64 id = db().escalar("SELECT MAX(ID_NOTA_FISCAL_SAIDA_ITEM) FROM NOTA_FISCAL_SAIDA_ITENS").toLongLong();
    MDL_NF_EFEITOS::ATUALIZA_SALDO_PEDIDO_VENDA(db(), linha, qtde, MDL_NF_EFEITOS::PEDIDO_ADICIONA);
    MDL_ESTOQUE::ATUALIZA_ESTOQUE_DEPOSITO(db(), deposito, produto, qtde, MDL_ESTOQUE::RETIRA,
                                           MDL_NF_EFEITOS::DOCUMENTO_ITEM(id));
    tr.confirmar();
    return id;
  }
  qint64 excluir(qint64 id, qint64 daNota = 0) {
    ord::Transacao tr(db());
    const qint64 nota = NI::EXCLUIR_NF_SAIDA_ITEM(db(), daNota ? daNota : idNota, id, MDL_GLOBAIS::CARIMBO());
    tr.confirmar();
    return nota;
  }
};

TEST_P(GravacaoItemNf, CadaGravacaoDevolveOQueEstavaGravadoEMovimentaONovo) {
  std::vector<qint64> linhas;
  pedido({{.quantidade = 30, .entregue = 4}, {.quantidade = 30, .entregue = 5}}, &linhas);
  struct Passo {
    const char* oque;
    int item;  // -1: a new item; otherwise the n-th item saved before
    double qtde;
    int linha;
    double entregue;
    double saldo;
    qint64 movimentos;
  };
  // Stock −10 logged; then +10 and −7 logged; the second line gives back
  // more than it has delivered and stays at 0.
  const Passo passos[] = {
      {"new item of 10", -1, 10, 0, 14, -10, 1},
      {"edited to 7", 0, 7, 0, 11, -7, 3},
      {"new item of 10 on the line delivered 5", -1, 10, 1, 15, -17, 4},
  };
  std::vector<qint64> itens;
  for (const Passo& p : passos) {
    const qint64 id = salvar(p.item < 0 ? 0 : itens[static_cast<size_t>(p.item)], p.qtde, deposito,
                             linhas[static_cast<size_t>(p.linha)]);
    if (p.item < 0) itens.push_back(id);
    EXPECT_DOUBLE_EQ(entregue(linhas[static_cast<size_t>(p.linha)]), p.entregue) << p.oque;
    EXPECT_DOUBLE_EQ(saldo(), p.saldo) << p.oque;
    EXPECT_EQ(movimentos(), p.movimentos) << p.oque;
  }
  // The second line's item edited from 10 to 3 after its delivered went down to 5 elsewhere: 5 − 10 + 3 → 0.
  db().executar("UPDATE PEDIDO_VENDA_ITENS SET Quantidade_Entregue = 5 WHERE ID_PEDIDO_VENDA_ITEM = ?", {linhas[1]});
  salvar(itens[1], 3, deposito, linhas[1]);
  EXPECT_DOUBLE_EQ(entregue(linhas[1]), 0);

  // The invoice's totals follow its items, and each item has one declaration and one addition.
  EXPECT_EQ(itensDaNota().size(), 2u);
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM NOTA_FISCAL_SAIDA_ITENS_DI").toLongLong(), 2);
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM NOTA_FISCAL_SAIDA_ITENS_DI_ADICAO").toLongLong(), 2);

  // Without a warehouse nothing moves, on save or on edit.
  const qint64 semDeposito = salvar(0, 4, 0, linhas[0]);
  salvar(semDeposito, 6, 0, linhas[0]);
  EXPECT_DOUBLE_EQ(entregue(linhas[0]), 11);
  EXPECT_EQ(movimentos(), 6);
}

// The item's declared numbers, checked by its writer whoever calls it: a
// quantity with more decimals than the stock keeps, a unit price below zero,
// a discount above the line's gross value and an amount of 20 digits are
// refused naming the box, and nothing is written or moved.
TEST_P(GravacaoItemNf, UmNumeroQueOItemNaoGuardaERecusadoENadaSeMove) {
  struct Caso {
    const char* oque;
    double qtde, unitario, desconto, frete;
    QString recusa;
  } casos[] = {
      {"quantity of 5 decimals", 1.23456, 10, 0, 0,
       ord::mensagemCasasDemais(QStringLiteral("Quantidade"), ord::kCasasQuantidade)},
      {"unit price -10", 2, -10, 0, 0, ord::mensagemNegativo(QStringLiteral("Valor Unitário"))},
      {"discount over the gross value", 2, 10, 1234.56, 0,
       QStringLiteral("O valor digitado em \"Desconto\" não pode ser maior que o valor bruto do item (20,00).")},
      {"freight of 20 digits", 2, 10, 0, 12345678901234567890.0,
       ord::mensagemAcimaDoMaximo(QStringLiteral("Frete"), ord::dominioValor({}, {}).maximo(), 2)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.oque);
    const NI::Item item{.idNota = idNota,
                        .ID_ITEM = produto,
                        .ID_CFOP = cfop5102,
                        .ID_ESTOQUE_DEPOSITO = deposito,
                        .QUANTIDADE = c.qtde,
                        .VALOR_UNITARIO = c.unitario,
                        .VALOR_DESCONTO = c.desconto,
                        .VALOR_FRETE = c.frete};
    const NI::Declaracao di;
    const NI::Adicao adicao;
    try {
      ord::Transacao tr(db());
      NI::GRAVAR_ITEM(db(), item, &di, &adicao, MDL_GLOBAIS::CARIMBO());
      tr.confirmar();
      ADD_FAILURE() << "gravado";
    } catch (const ord::Recusa& e) {
      EXPECT_EQ(e.texto().section(QLatin1Char('\n'), 0, 0), c.recusa);
    }
    EXPECT_TRUE(itensDaNota().empty());
    EXPECT_DOUBLE_EQ(saldo(), 0);
    EXPECT_EQ(movimentos(), 0);
  }
}

// A rate no tax rule holds is refused before anything is written, naming
// its box: stored, it could not be read back, and every later save of the
// line would be refused. So are a commission, the batch quantity and the
// import addition's discount out of their domains, and a product or CFOP
// deleted since the frame picked it.
TEST_P(GravacaoItemNf, UmaAliquotaOuReferenciaQueOItemNaoGuardaERecusadaENadaSeMove) {
  const double vinteDigitos = 12345678901234567890.0;
  const double maiorTaxa = ord::dominioAliquota({}, {}).maximo();
  const qint64 excluido = db().inserir("ITEM", "ID_ITEM", {{"DESCRI_INT_ITEM", "Bucha"}, {"EXCLUIDO", 1}});
  struct Caso {
    const char* oque;
    std::function<void(NI::Item&, NI::Adicao&)> mudar;
    QString recusa;
  } casos[] = {
      {"% ICMS of 20 digits", [&](NI::Item& i, NI::Adicao&) { i.ALIQ_ICMS = vinteDigitos; },
       ord::mensagemAcimaDoMaximo(QStringLiteral("% ICMS"), maiorTaxa, 4)},
      {"% ICMS of 14 digits", [](NI::Item& i, NI::Adicao&) { i.ALIQ_ICMS = 10000000000000.0; },
       ord::mensagemAcimaDoMaximo(QStringLiteral("% ICMS"), maiorTaxa, 4)},
      {"% MVA ST below zero", [](NI::Item& i, NI::Adicao&) { i.ALIQ_MVA_ST = -1; },
       ord::mensagemNegativo(QStringLiteral("% MVA ST"))},
      {"% FCP UF Dest. of 5 decimals", [](NI::Item& i, NI::Adicao&) { i.ALIQ_FCP = 2.00001; },
       ord::mensagemCasasDemais(QStringLiteral("% FCP UF Dest."), 4)},
      {"commission below zero", [](NI::Item& i, NI::Adicao&) { i.Percentual_Rep = -1; },
       ord::mensagemNegativo(QStringLiteral("% Comissão"))},
      {"batch quantity of 20 digits", [&](NI::Item& i, NI::Adicao&) { i.Rastreio_Quantidade = vinteDigitos; },
       ord::mensagemAcimaDoMaximo(QStringLiteral("Quantidade do Lote"), ord::dominioQuantidade({}, {}).maximo(), ord::kCasasQuantidade)},
      {"addition discount below zero", [](NI::Item&, NI::Adicao& a) { a.VALOR_DESCONTO_ADICAO = -1; },
       ord::mensagemNegativo(QStringLiteral("Desconto"))},
      {"addition discount of 20 digits", [&](NI::Item&, NI::Adicao& a) { a.VALOR_DESCONTO_ADICAO = vinteDigitos; },
       ord::mensagemAcimaDoMaximo(QStringLiteral("Desconto"), ord::dominioValor({}, {}).maximo(), ord::kCasasValor)},
      {"deleted product", [&](NI::Item& i, NI::Adicao&) { i.ID_ITEM = excluido; },
       ord::alvoDe(QStringLiteral("ITEM")) ? ord::alvoDe(QStringLiteral("ITEM"))->vivo().estados.front().mensagem.arg(excluido)
                                           : QStringLiteral("ITEM sem estado declarado")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.oque);
    NI::Item item{.idNota = idNota,
                  .ID_ITEM = produto,
                  .ID_CFOP = cfop5102,
                  .ID_ESTOQUE_DEPOSITO = deposito,
                  .QUANTIDADE = 2,
                  .VALOR_UNITARIO = 10,
                  .VALOR_SUBTOTAL = 20};
    const NI::Declaracao di;
    NI::Adicao adicao;
    c.mudar(item, adicao);
    try {
      ord::Transacao tr(db());
      NI::GRAVAR_ITEM(db(), item, &di, &adicao, MDL_GLOBAIS::CARIMBO());
      tr.confirmar();
      ADD_FAILURE() << "gravado";
    } catch (const ord::Recusa& e) {
      EXPECT_EQ(e.texto().section(QLatin1Char('\n'), 0, 0), c.recusa);
    }
    EXPECT_TRUE(itensDaNota().empty());
    EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM NOTA_FISCAL_SAIDA_ITENS_DI_ADICAO").toLongLong(), 0);
    EXPECT_DOUBLE_EQ(saldo(), 0);
    EXPECT_EQ(movimentos(), 0);
  }
  // The CFOP deleted at another workstation after the frame picked it.
  db().executar("UPDATE CFOP SET EXCLUIDO = 1 WHERE ID_CFOP = ?", {cfop5102});
  try {
    ord::Transacao tr(db());
    NI::GRAVAR_ITEM(db(), {.idNota = idNota, .ID_ITEM = produto, .ID_CFOP = cfop5102, .QUANTIDADE = 1}, nullptr,
                    nullptr, MDL_GLOBAIS::CARIMBO());
    tr.confirmar();
    ADD_FAILURE() << "gravado";
  } catch (const ord::Recusa& e) {
    EXPECT_EQ(e.texto(), QStringLiteral("O CFOP escolhido foi excluído em outra estação. Nada foi gravado."));
  }
  EXPECT_TRUE(itensDaNota().empty());
}

// What is shown, stored and posted is one number: a quantity at the stock's
// four decimals goes out and comes back to the unit; a delivered quantity the
// invoices sum in its column stays at those decimals (52884,2878 + 686092,1615
// − 686092,1615 was stored 52884.28780000005).
TEST_P(GravacaoItemNf, QuantidadesSomadasFicamNasCasasDoEstoque) {
  std::vector<qint64> linhas;
  pedido({{.quantidade = 1000000}}, &linhas);
  const qint64 primeiro = salvar(0, 52884.2878, deposito, linhas[0]);
  const qint64 segundo = salvar(0, 686092.1615, deposito, linhas[0]);
  excluir(segundo);
  EXPECT_EQ(entregue(linhas[0]), 52884.2878);
  const qint64 pequeno = salvar(0, 1.2345, deposito, 0);
  excluir(pequeno);
  excluir(primeiro);
  EXPECT_EQ(entregue(linhas[0]), 0.0);
  // Back where it began, with no unit of a fifth decimal left behind.
  EXPECT_NEAR(saldo(), 0.0, 1e-9);
}

TEST_P(GravacaoItemNf, UmaFalhaNoMeioNaoDeixaNadaGravado) {
  std::vector<qint64> linhas;
  pedido({{.quantidade = 30, .entregue = 4}}, &linhas);
  const qint64 item = salvar(0, 10, deposito, linhas[0]);
  // The balance row is gone: the edit's give-back refuses after the order line was given back.
  db().executar("DELETE FROM ESTOQUE_DEPOSITOS_PROD WHERE ID_ESTOQUE_DEPOSITO = ?", {deposito});
  EXPECT_THROW(salvar(item, 7, deposito, linhas[0]), ord::Recusa);
  EXPECT_DOUBLE_EQ(entregue(linhas[0]), 14);
  EXPECT_DOUBLE_EQ(itensDaNota()[0].numero("QUANTIDADE"), 10);
  // An order line deleted meanwhile fails the same way.
  db().executar("INSERT INTO ESTOQUE_DEPOSITOS_PROD (ID_ESTOQUE_DEPOSITO, ID_ITEM, QUANTIDADE) VALUES (?, ?, 0)",
                {deposito, produto});
  db().executar("UPDATE PEDIDO_VENDA_ITENS SET EXCLUIDO = 1 WHERE ID_PEDIDO_VENDA_ITEM = ?", {linhas[0]});
  EXPECT_THROW(salvar(0, 1, deposito, linhas[0]), ord::Recusa);
  EXPECT_EQ(itensDaNota().size(), 1u);
}

TEST_P(GravacaoItemNf, ExcluirDevolveAsQuantidadesUmaVezSo) {
  std::vector<qint64> linhas;
  pedido({{.quantidade = 30, .entregue = 7.5}, {.quantidade = 30, .entregue = 0}}, &linhas);
  const qint64 a = salvar(0, 2.5, deposito, linhas[0]);
  const qint64 b = salvar(0, 2, deposito, linhas[1]);
  db().executar("UPDATE PEDIDO_VENDA_ITENS SET Quantidade_Entregue = 1 WHERE ID_PEDIDO_VENDA_ITEM = ?", {linhas[1]});
  const qint64 antes = movimentos();

  EXPECT_EQ(excluir(a), idNota);
  EXPECT_DOUBLE_EQ(entregue(linhas[0]), 7.5);
  EXPECT_DOUBLE_EQ(saldo(), -2);
  EXPECT_EQ(movimentos(), antes + 1);
  try {
    excluir(a);
    ADD_FAILURE() << "a deleted item is deleted again";
  } catch (const ord::Recusa& r) {
    EXPECT_EQ(r.texto(), NI::MSG_ITEM_EXCLUIDO) << "a deleted item gives nothing back again";
  }
  EXPECT_DOUBLE_EQ(saldo(), -2);
  EXPECT_EQ(movimentos(), antes + 1);

  excluir(b);
  EXPECT_DOUBLE_EQ(entregue(linhas[1]), 0) << "never below 0";
  const auto l = itensDaNota();
  EXPECT_EQ(l[0].inteiro("EXCLUIDO"), 1);
  EXPECT_EQ(l[0].texto("USUARIO_ULT_ALT"), "ana");
}

// A delete names the invoice it is made on: an item of another invoice (a
// key held from an invoice shown before) or of a cancelled one is refused,
// and nothing moves.
TEST_P(GravacaoItemNf, ExcluirRecusaItemDeOutraNotaOuDeNotaCancelada) {
  std::vector<qint64> linhas;
  pedido({{.quantidade = 30, .entregue = 0}}, &linhas);
  const qint64 cancelada = nota(11, {{"ID_ENTIDADE_CLIENTE", cliente}});
  const qint64 a = salvar(0, 5, deposito, linhas[0]);
  const qint64 c = salvar(0, 3, deposito, linhas[0], cancelada);
  db().executar("UPDATE NOTA_FISCAL_SAIDA SET CANCELADA = 1 WHERE ID_NOTA_FISCAL_SAIDA = ?", {cancelada});
  const qint64 antes = movimentos();
  struct Caso {
    const char* nome;
    qint64 nota;
    qint64 item;
    QString mensagem;
  };
  const Caso casos[] = {
      {"an item of A on the cancelled invoice", cancelada, a, NI::MSG_ITEM_DE_NOTA_CANCELADA},
      {"the cancelled invoice's item on A", idNota, c, NI::MSG_ITEM_DE_OUTRA_NOTA},
      {"the cancelled invoice's own item", cancelada, c, NI::MSG_ITEM_DE_NOTA_CANCELADA},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    try {
      excluir(k.item, k.nota);
      ADD_FAILURE() << "deleted";
    } catch (const ord::Erro& e) {
      EXPECT_EQ(e.texto(), k.mensagem);
    }
    EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM NOTA_FISCAL_SAIDA_ITENS WHERE EXCLUIDO = 1").toLongLong(), 0);
    EXPECT_DOUBLE_EQ(entregue(linhas[0]), 8);
    EXPECT_DOUBLE_EQ(saldo(), -8);
    EXPECT_EQ(movimentos(), antes);
  }
  EXPECT_EQ(excluir(a), idNota) << "on its own live invoice it goes";
  EXPECT_DOUBLE_EQ(entregue(linhas[0]), 3);
}

// A line deleted by older data (its delivered quantity still counted) keeps
// taking what the edit and the delete of its invoice's items give back; a
// new item cannot be posted to it.
TEST_P(GravacaoItemNf, LinhaExcluidaAindaRecebeOQueAEdicaoEAExclusaoDevolvem) {
  std::vector<qint64> linhas;
  pedido({{.quantidade = 30, .entregue = 4}}, &linhas);
  const qint64 item = salvar(0, 10, deposito, linhas[0]);
  db().executar("UPDATE PEDIDO_VENDA_ITENS SET EXCLUIDO = 1 WHERE ID_PEDIDO_VENDA_ITEM = ?", {linhas[0]});

  salvar(item, 7, deposito, linhas[0]);
  EXPECT_DOUBLE_EQ(entregue(linhas[0]), 11) << "14 - 10 + 7";
  EXPECT_DOUBLE_EQ(saldo(), -7);
  EXPECT_THROW(salvar(0, 1, deposito, linhas[0]), ord::Recusa);

  EXPECT_EQ(excluir(item), idNota);
  EXPECT_DOUBLE_EQ(entregue(linhas[0]), 4);
  EXPECT_DOUBLE_EQ(saldo(), 0);
}

// Every movement an item's save, edit, delete or cancellation writes names
// the item's line, and what is given back is what the line's movements net
// to, in the warehouse they took it from: after an edit into another
// warehouse, a delete and a cancellation put the quantity back there, and a
// line already given back gives nothing more. An item posted before postings
// named their line gives back by its row, on an edit without a movement.
TEST_P(GravacaoItemNf, OsMovimentosNomeiamALinhaEADevolucaoVaiAondeOLancamentoFoi) {
  namespace E = MDL_NF_EFEITOS;
  const qint64 outro = db().inserir("ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO", {{"Nome_Deposito", "Loja"}});
  // The line's movements in order: warehouse and what each moved.
  const auto daLinha = [&](qint64 item) {
    QStringList r;
    for (const auto& m : db().consultar("SELECT ID_ESTOQUE_DEPOSITO, QUANTIDADE_ALTERADA - QUANTIDADE_ORIGINAL AS Q "
                                        "FROM ESTOQUE_MOVIMENTOS WHERE TIPO_DOCUMENTO = ? AND ID_DOCUMENTO = ? "
                                        "ORDER BY ID_ESTOQUE_MOVIMENTO",
                                        {E::DOCUMENTO_ITEM(item).tipo, item})) {
      r << QStringLiteral("%1:%2").arg(m.inteiro("ID_ESTOQUE_DEPOSITO") == deposito ? "A" : "B",
                                       ord::textoSimples(m.numero("Q")));
    }
    return r.join(' ');
  };
  const qint64 a = salvar(0, 10, deposito, 0);
  salvar(a, 7, deposito, 0);
  salvar(a, 4, outro, 0);
  EXPECT_EQ(daLinha(a), "A:-10 A:10 A:-7 A:7 B:-4");
  EXPECT_DOUBLE_EQ(saldo(), 0);
  EXPECT_DOUBLE_EQ(saldo(outro), -4);
  excluir(a);
  EXPECT_EQ(daLinha(a), "A:-10 A:10 A:-7 A:7 B:-4 B:4");
  EXPECT_DOUBLE_EQ(saldo(outro), 0);
  EXPECT_TRUE(E::ITEM_LANCADO(db(), a)->partes.empty()) << "given back: nothing more to give";

  // The cancellation: each live item's quantity back where its posting took it, naming it.
  const qint64 b = salvar(0, 3, outro, 0);
  const qint64 c = salvar(0, 2, deposito, 0);
  E::ESTORNAR_ESTOQUE_SALDOS_TODOS_ITENS(db(), idNota);
  EXPECT_EQ(daLinha(b), "B:-3 B:3");
  EXPECT_EQ(daLinha(c), "A:-2 A:2");
  EXPECT_DOUBLE_EQ(saldo(), 0);
  EXPECT_DOUBLE_EQ(saldo(outro), 0);
  EXPECT_TRUE(E::ITEM_LANCADO(db(), b)->partes.empty());

  // Posted before postings named their line: the row says where.
  const qint64 antigo = salvar(0, 5, outro, 0);
  db().executar("UPDATE ESTOQUE_MOVIMENTOS SET TIPO_DOCUMENTO = NULL, ID_DOCUMENTO = NULL WHERE ID_DOCUMENTO = ?",
                {antigo});
  ASSERT_EQ(E::ITEM_LANCADO(db(), antigo)->partes.size(), 1u);
  EXPECT_EQ(E::ITEM_LANCADO(db(), antigo)->partes[0].idDeposito, outro);
  salvar(antigo, 1, deposito, 0);
  EXPECT_DOUBLE_EQ(saldo(outro), 0);
  EXPECT_DOUBLE_EQ(saldo(), -1);
  EXPECT_EQ(daLinha(antigo), "A:-1") << "the give-back of a posting that named nothing names nothing";
  EXPECT_FALSE(E::ITEM_LANCADO(db(), 999999).has_value());
}

// An item stored with a quantity below zero (the module takes what it is
// given; only the quantity box refuses it) put stock in as it was posted. A
// give-back undoes what its movements net to, whatever their sign: the
// delete and the cancellation bring the balance back and net the line's
// movements to zero, a re-save moves nothing more, and the order line never
// counts the negative quantity as delivered. An item edited while an edit
// gave the old quantity back without a movement gives back what it stores.
TEST_P(GravacaoItemNf, UmaLinhaNegativaDevolveOQueSeusMovimentosSomam) {
  namespace E = MDL_NF_EFEITOS;
  struct Caso {
    const char* nome;
    double qtde;                                   // the quantity saved first
    std::function<void(qint64 nota, qint64 item)> acao;
    double saldo, entregue;                         // afterwards, from 100 and 0
    std::optional<double> liquido;                  // what the line's movements net to
  };
  const auto cancelar = [&](qint64 nota, qint64) {
    ord::Transacao t(db());
    ASSERT_FALSE(E::NOTA_JA_CANCELADA(db(), nota));
    db().executar("UPDATE NOTA_FISCAL_SAIDA SET CANCELADA = 1 WHERE ID_NOTA_FISCAL_SAIDA = ?", {nota});
    E::ESTORNAR_ESTOQUE_SALDOS_TODOS_ITENS(db(), nota);
    t.confirmar();
  };
  std::vector<qint64> linhas;
  pedido({{.quantidade = 10}}, &linhas);
  const qint64 linha = linhas[0];
  const Caso casos[] = {
      {"excluída", -5, [&](qint64 nota, qint64 item) { excluir(item, nota); }, 100, 0, 0.0},
      {"nota cancelada", -5, cancelar, 100, 0, 0.0},
      // The item's declaration no longer takes a quantity below zero: the
      // unchanged save is refused and nothing moves.
      {"gravada de novo sem mudar", -5,
       [&](qint64 nota, qint64 item) { EXPECT_THROW(salvar(item, -5, deposito, linha, nota), ord::Recusa); }, 105, 0,
       5.0},
      {"corrigida para 5", -5, [&](qint64 nota, qint64 item) { salvar(item, 5, deposito, linha, nota); }, 95, 5,
       -5.0},
      {"editada quando a edição devolvia sem movimento", 10,
       [&](qint64 nota, qint64 item) {
         salvar(item, 7, deposito, linha, nota);
         // The edit's give-back of the 10, as it was left then: no movement.
         db().executar("DELETE FROM ESTOQUE_MOVIMENTOS WHERE ID_DOCUMENTO = ? AND "
                       "QUANTIDADE_ALTERADA - QUANTIDADE_ORIGINAL = 10",
                       {item});
         excluir(item, nota);
       },
       100, 0, std::nullopt},
  };
  qint64 numero = 20;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    db().executar("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = 100 WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ?",
                  {deposito, produto});
    db().executar("UPDATE PEDIDO_VENDA_ITENS SET Quantidade_Entregue = 0 WHERE ID_PEDIDO_VENDA_ITEM = ?", {linha});
    const qint64 nota = this->nota(numero++, {{"ID_ENTIDADE_CLIENTE", cliente}});
    const qint64 item = c.qtde < 0 ? linhaAntiga(nota, c.qtde, linha) : salvar(0, c.qtde, deposito, linha, nota);
    c.acao(nota, item);
    EXPECT_DOUBLE_EQ(saldo(), c.saldo);
    EXPECT_DOUBLE_EQ(entregue(linha), c.entregue);
    if (c.liquido) {
      const auto movido = MDL_ESTOQUE::MOVIDO_DOCUMENTO(db(), E::DOCUMENTO_ITEM(item), 4);
      ASSERT_EQ(movido.size(), 1u);
      EXPECT_DOUBLE_EQ(movido[0].quantidade, *c.liquido);
    }
  }
}

// The item save reads, under the invoice's lock, what another workstation may
// have done since the screen loaded it: an invoice cancelled takes no item,
// new or edited, and an item deleted is not written again. Refused with the
// state named, and nothing moves.
TEST_P(GravacaoItemNf, GravarRecusaNotaCanceladaEItemExcluido) {
  std::vector<qint64> linhas;
  pedido({{.quantidade = 10}}, &linhas);
  struct Caso {
    const char* nome;
    bool cancelar;  // the invoice cancelled; otherwise the item deleted
    bool editar;    // the item edited; otherwise a new one
    QString mensagem;
  };
  const Caso casos[] = {
      {"item novo em nota cancelada", true, false, NI::MSG_ITEM_DE_NOTA_CANCELADA},
      {"item editado em nota cancelada", true, true, NI::MSG_ITEM_DE_NOTA_CANCELADA},
      {"item excluído gravado de novo", false, true, NI::MSG_ITEM_EXCLUIDO},
  };
  qint64 numero = 30;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const qint64 nota = this->nota(numero++, {{"ID_ENTIDADE_CLIENTE", cliente}});
    const qint64 item = salvar(0, 2, deposito, linhas[0], nota);
    if (c.cancelar) {
      db().executar("UPDATE NOTA_FISCAL_SAIDA SET CANCELADA = 1 WHERE ID_NOTA_FISCAL_SAIDA = ?", {nota});
    } else {
      excluir(item, nota);
    }
    const double antesSaldo = saldo(), antesEntregue = entregue(linhas[0]);
    const qint64 antesMovimentos = movimentos();
    try {
      salvar(c.editar ? item : 0, 3, deposito, linhas[0], nota);
      ADD_FAILURE() << "saved";
    } catch (const ord::Recusa& e) {
      EXPECT_EQ(e.texto(), c.mensagem);
    }
    EXPECT_EQ(itensDaNota(nota).size(), 1u);
    EXPECT_DOUBLE_EQ(itensDaNota(nota)[0].numero("QUANTIDADE"), 2);
    EXPECT_DOUBLE_EQ(saldo(), antesSaldo);
    EXPECT_DOUBLE_EQ(entregue(linhas[0]), antesEntregue);
    EXPECT_EQ(movimentos(), antesMovimentos);
  }
}

ORDANIX_NOS_DOIS_MOTORES(GravacaoItemNf);

}  // namespace

}  // namespace test_itens_nf_gravacao
