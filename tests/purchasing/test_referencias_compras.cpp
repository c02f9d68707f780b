// The purchasing writers never write a row that points to a gone one: a
// requisition, quotation, purchase order, order generation or goods receipt
// naming a product, supplier or currency that another workstation deleted
// after this one chose it is refused with the pointed row's state named,
// nothing written (every row of the database as before); the same write
// goes through once the state is cleared.
#include <gtest/gtest.h>

#include <QString>

#include <functional>
#include <memory>

#include "platform/banco.h"
#include "platform/erro.h"
#include "platform/recusa.h"
#include "platform/referencia.h"
#include "purchasing/mdl_compras.h"
#include "purchasing/mdl_pedidos_compra.h"
#include "purchasing/mdl_recebimento.h"
#include "support/banco_teste.h"
#include "support/copia_banco.h"
#include "support/mundo.h"

namespace test_referencias_compras {

namespace {

using teste::Mundo;

// One fixed stamp goes into each writer call here, so the refused write and its repeat differ only
// in the state of the pointed row.
const ord::Carimbo kCarimbo{QDate(2024, 3, 5), QTime(10, 0, 0), QStringLiteral("ana")};

ord::Banco& b() { return ord::CONEXAO_BANCO(); }

// The register row another workstation deletes: its table and its key in the world.
struct Alvo {
  QString tabela, chave;
  // A function rather than a number, because the constants below are built before any test runs,
  // while the world's ids exist only after SetUp has built it.
  std::function<qint64(const Mundo&)> id;
};

const Alvo kProduto{QStringLiteral("ITEM"), QStringLiteral("ID_ITEM"), [](const Mundo& m) { return m.produto2; }};
const Alvo kFornecedor{QStringLiteral("ENTIDADE"), QStringLiteral("ID_ENTIDADE"),
                       [](const Mundo& m) { return m.fornecedor2; }};
// The currency does not come from the world: the key is fixed at 1, and the currency case in
// escritas() sets idMoeda to the same 1. The two must change together, or the row marked would not
// be the row pointed to.
const Alvo kMoeda{QStringLiteral("MOEDAS"), QStringLiteral("ID_MOEDA"), [](const Mundo&) { return qint64{1}; }};

// What the pointed table declares it tells of a deleted row.
QString estadoDeclarado(const Alvo& a, qint64 id) {
  // A table with no declaration, or one without states, yields a sentence naming the table. It
  // then stands as the expected text, so the comparison in the test fails with the reason in view
  // instead of reading front() of an empty list.
  const ord::AlvoDeReferencia* alvo = ord::alvoDe(a.tabela);
  if (!alvo || alvo->vivo().estados.empty()) return a.tabela + QStringLiteral(" não declara quando a linha acabou");
  // Only the first declared state is taken, so a table that declares several must keep the one for
  // EXCLUIDO first for this test to hold.
  const QString m = alvo->vivo().estados.front().mensagem;
  // The id is filled in only where the message has a place for it, since QString::arg warns when
  // there is no marker to replace. With id 7, "X %1" becomes "X 7" and "X" stays "X".
  return m.contains(QLatin1String("%1")) ? m.arg(id) : m;
}

// A requisition of product 1 sent to quotation: the documents the writers below hang under.
qint64 requisicaoEnviada(const Mundo& m) {
  // Product 1 is never the target of a deletion here (kProduto is product 2), so this document
  // stays valid while the row under test is marked.
  const qint64 r = MDL_COMPRAS::SALVAR_REQUISICAO(b(), {.idEmpresa = m.empresa, .idItem = m.produto1, .quantidade = 5},
                                                  kCarimbo);
  MDL_COMPRAS::ENVIAR_PARA_COTACAO(b(), {r}, kCarimbo);
  return r;
}

// Leaves idCotacao and idMoeda at their defaults. A caller sets idCotacao to edit an existing
// quotation and idMoeda to point to a currency.
MDL_COMPRAS::Cotacao cotacao(const Mundo& m, qint64 requisicao, qint64 fornecedor) {
  return {.idRequisicao = requisicao,
          .idEmpresa = m.empresa,
          .idItem = m.produto1,
          .idFornecedor = fornecedor,
          .quantidade = 5,
          .valorOriginal = 10,
          .gerarPedido = true};
}

// Supplier 1 is never marked deleted, so a refusal of an item under this receipt can only be about
// the item's own references.
qint64 notaDoFornecedor1(const Mundo& m) {
  return MDL_RECEBIMENTO::GRAVAR_NOTA(b(), {.idEmpresa = m.empresa, .idFornecedor = m.fornecedor1, .numero = 4321},
                                      kCarimbo);
}

// One row: the documents made first (answering what the write needs), the
// register deleted at the other workstation, and the write a screen makes.
struct Escrita {
  QString nome;
  Alvo alvo;
  // Works in two stages. The outer call runs at once, while the register is still live, and saves
  // the documents needed; the function it returns holds only the write under test and is called
  // twice, first with the row deleted and then with it restored.
  std::function<std::function<void()>(const Mundo&)> preparar;
};

std::vector<Escrita> escritas() {
  namespace C = MDL_COMPRAS;
  namespace R = MDL_RECEBIMENTO;
  std::vector<Escrita> r;
  r.push_back({QStringLiteral("requisição nova, produto excluído"), kProduto, [](const Mundo& m) {
                 return std::function<void()>([&m] {
                   C::SALVAR_REQUISICAO(b(), {.idEmpresa = m.empresa, .idItem = m.produto2, .quantidade = 1}, kCarimbo);
                 });
               }});
  r.push_back({QStringLiteral("requisição editada para um produto excluído"), kProduto, [](const Mundo& m) {
                 const qint64 req = C::SALVAR_REQUISICAO(
                     b(), {.idEmpresa = m.empresa, .idItem = m.produto1, .quantidade = 1}, kCarimbo);
                 // The world is captured by reference because the fixture keeps it alive through
                 // both calls; the new id is captured by value because this frame is gone by the
                 // time the write runs.
                 return std::function<void()>([&m, req] {
                   C::SALVAR_REQUISICAO(b(), {.idRequisicao = req, .idItem = m.produto2, .quantidade = 1}, kCarimbo);
                 });
               }});
  r.push_back({QStringLiteral("cotação nova, fornecedor excluído"), kFornecedor, [](const Mundo& m) {
                 const qint64 req = requisicaoEnviada(m);
                 return std::function<void()>(
                     [&m, req] { C::SALVAR_COTACAO(b(), cotacao(m, req, m.fornecedor2), kCarimbo); });
               }});
  r.push_back({QStringLiteral("cotação editada para um fornecedor excluído"), kFornecedor, [](const Mundo& m) {
                 const qint64 req = requisicaoEnviada(m);
                 const qint64 cot = C::SALVAR_COTACAO(b(), cotacao(m, req, m.fornecedor1), kCarimbo);
                 return std::function<void()>([&m, req, cot] {
                   C::Cotacao q = cotacao(m, req, m.fornecedor2);
                   // Carrying the saved id makes this an edit of the supplier 1 quotation, now
                   // moved to supplier 2; without it the case would repeat the new quotation
                   // above.
                   q.idCotacao = cot;
                   C::SALVAR_COTACAO(b(), q, kCarimbo);
                 });
               }});
  r.push_back({QStringLiteral("cotação nova, moeda excluída"), kMoeda, [](const Mundo& m) {
                 const qint64 req = requisicaoEnviada(m);
                 return std::function<void()>([&m, req] {
                   C::Cotacao q = cotacao(m, req, m.fornecedor1);
                   q.idMoeda = 1;
                   C::SALVAR_COTACAO(b(), q, kCarimbo);
                 });
               }});
  // The generation makes the supplier's order and copies the quotation's product into its line.
  r.push_back({QStringLiteral("GERAR_PEDIDOS, fornecedor da cotação excluído"), kFornecedor, [](const Mundo& m) {
                 const qint64 req = requisicaoEnviada(m);
                 // The quotation is saved with supplier 2 before the deletion. GERAR_PEDIDOS then
                 // receives only the requisition and the company, so the gone supplier is reached
                 // through the stored quotation and not through an argument.
                 C::SALVAR_COTACAO(b(), cotacao(m, req, m.fornecedor2), kCarimbo);
                 return std::function<void()>([&m, req] { C::GERAR_PEDIDOS(b(), {req}, m.empresa, kCarimbo); });
               }});
  r.push_back({QStringLiteral("pedido de compra novo, fornecedor excluído"), kFornecedor, [](const Mundo& m) {
                 return std::function<void()>([&m] {
                   C::SALVAR_PEDIDO_COMPRA(b(), {.idEmpresa = m.empresa, .idFornecedor = m.fornecedor2}, kCarimbo);
                 });
               }});
  r.push_back({QStringLiteral("pedido de compra: linha nova, produto excluído"), kProduto, [](const Mundo& m) {
                 // The order's header names supplier 1, still live, which leaves the line's
                 // product as the only deleted reference.
                 const qint64 p =
                     C::SALVAR_PEDIDO_COMPRA(b(), {.idEmpresa = m.empresa, .idFornecedor = m.fornecedor1}, kCarimbo);
                 return std::function<void()>([&m, p] {
                   C::SALVAR_PEDIDO_COMPRA_ITEM(
                       b(), {.idPedido = p, .idEmpresa = m.empresa, .idItem = m.produto2, .quantidade = 2,
                             .valorUnitario = 3},
                       kCarimbo);
                 });
               }});
  r.push_back({QStringLiteral("recebimento novo, fornecedor excluído"), kFornecedor, [](const Mundo& m) {
                 return std::function<void()>([&m] {
                   R::GRAVAR_NOTA(b(), {.idEmpresa = m.empresa, .idFornecedor = m.fornecedor2, .numero = 4321},
                                  kCarimbo);
                 });
               }});
  // The product's balance in the warehouse (100) must not become 105.
  r.push_back({QStringLiteral("recebimento: item novo, produto excluído"), kProduto, [](const Mundo& m) {
                 const qint64 nota = notaDoFornecedor1(m);
                 return std::function<void()>([&m, nota] {
                   R::Item i;
                   i.idNota = nota;
                   i.idCfop = m.cfop5102;
                   i.idProduto = m.produto2;
                   i.idUnidade = m.unidade;
                   i.idDeposito = m.deposito1;
                   i.quantidade = 5;
                   i.valorUnitario = 2.5;
                   R::GRAVAR_ITEM(b(), i, kCarimbo);
                 });
               }});
  return r;
}

class ReferenciasCompras : public teste::ComBanco {
 protected:
  void SetUp() override {
    ComBanco::SetUp();
    // A skip raised in the base SetUp returns only from that function, so without this check the
    // world would be built for a test already skipped.
    if (IsSkipped()) return;
    mundo = teste::construirMundo();
    // Only PostgreSQL gets a real second connection; on the other engine outra stays null and
    // marcar() writes through the test's own connection.
    if (GetParam() == ord::Motor::PostgreSQL) outra = bancoTeste().outraConexao();
  }
  // Another workstation deletes (1) or restores (0) the register's row.
  void marcar(const Alvo& a, int excluido) {
    ord::Banco& estacao = outra ? *outra : b();
    // Table and column names cannot be bound as parameters, so they are placed in the text from
    // the constants above, while the flag and the id are bound.
    estacao.executar(QStringLiteral("UPDATE %1 SET EXCLUIDO = ? WHERE %2 = ?").arg(a.tabela, a.chave),
                     {excluido, a.id(mundo)});
  }
  Mundo mundo;
  std::unique_ptr<ord::Banco> outra;
};

TEST_P(ReferenciasCompras, NadaEGravadoApontandoParaUmCadastroExcluido) {
  // The world is built once for the whole test, so the cases run in order on one database and the
  // documents of earlier cases remain. Each case therefore has to clear its mark before the next
  // one prepares.
  for (const Escrita& e : escritas()) {
    SCOPED_TRACE(e.nome.toStdString());
    const std::function<void()> gravar = e.preparar(mundo);
    marcar(e.alvo, 1);
    // Taken after the mark, since the changed EXCLUIDO is itself a row difference, and compared
    // again before the mark is cleared.
    const QByteArray antes = teste::resumoDasLinhas();
    try {
      // When the write throws, the transaction object is destroyed before the handler runs, so the
      // later summary sees the database with that transaction already ended.
      ord::Transacao t(b());
      gravar();
      t.confirmar();
      ADD_FAILURE() << "gravado";
    } catch (const ord::Recusa& r) {
      // The refusal must carry exactly the text the pointed table declares; being refused for some
      // other reason fails the case.
      EXPECT_EQ(r.texto(), estadoDeclarado(e.alvo, e.alvo.id(mundo)));
    } catch (const ord::Erro& r) {
      // Any other error, such as one raised by the database itself, fails the case even if no row
      // was written.
      ADD_FAILURE() << "não é uma recusa: " << r.texto().toStdString();
    }
    EXPECT_EQ(teste::resumoDasLinhas(), antes);
    marcar(e.alvo, 0);
    // The same function runs again with the row restored. Its success shows that the mark alone
    // caused the refusal, not a field missing from the case.
    try {
      ord::Transacao t(b());
      gravar();
      t.confirmar();
    } catch (const ord::Erro& r) {
      ADD_FAILURE() << "recusado vivo: " << r.texto().toStdString();
    }
  }
}

// A TEST_P suite runs only once instantiated; the engine that SetUp reads through GetParam() comes
// from here.
ORDANIX_NOS_DOIS_MOTORES(ReferenciasCompras);

}  // namespace

}  // namespace test_referencias_compras
