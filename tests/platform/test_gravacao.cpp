// The row writer: stamps, parent, numbers drawn as highest + 1 with a retry,
// and the kinds of delete, on tables of the real schema.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>

#include "platform/escuta_banco.h"
#include "platform/gravacao.h"
#include "platform/recusa.h"
#include "platform/referencia.h"
#include "support/banco_teste.h"

namespace test_gravacao {

namespace {

using ord::ErroBanco;
using ord::Exclusao;

const ord::Carimbo kAna{QDate(2024, 3, 5), QTime(10, 20, 30), QStringLiteral("ana")};
const ord::Carimbo kRui{QDate(2024, 4, 1), QTime(8, 0, 0), QStringLiteral("rui")};

// Order items: numbered within their order, counting live items only.
ord::Tabela itens() {
  return {.nome = QStringLiteral("PEDIDO_VENDA_ITENS"),
          .chave = QStringLiteral("ID_PEDIDO_VENDA_ITEM"),
          .pai = QStringLiteral("ID_PEDIDO_VENDA"),
          .numero = QStringLiteral("NUM_ITEM"),
          .condicaoNumero = QStringLiteral("EXCLUIDO = 0")};
}

// The stamps' clock keeps the zone's offset for a minute: it must still tell
// the local date and time Qt does, in zones west and east of UTC and off the whole
// hour. Each zone on a thread of its own, whose clock starts with no offset kept.
TEST(HoraLocal, DizAMesmaHoraQueOQtEmCadaFuso) {
  const QByteArray antes = qgetenv("TZ");
  const bool tinha = qEnvironmentVariableIsSet("TZ");
  for (const char* fuso : {"UTC0", "BRT3", "IST-5:30", "NPT-5:45", "NZST-12NZDT,M9.5.0,M4.1.0/3"}) {
    qputenv("TZ", fuso);
    tzset();
    qint64 diferenca = 0;
    std::thread([&] {
      const QDateTime qt = QDateTime::currentDateTime();
      const auto [data, hora] = ord::agoraLocal();
      diferenca = std::abs(QDateTime(qt.date(), qt.time(), Qt::UTC).msecsTo(QDateTime(data, hora, Qt::UTC)));
    }).join();
    EXPECT_LT(diferenca, 1000) << fuso;
  }
  if (tinha) qputenv("TZ", antes);
  else qunsetenv("TZ");
  tzset();
}

class Gravacao : public teste::ComBanco {
 protected:
  // The orders the items below belong to: live rows, as a line is written
  // only under its document while it lives.
  void SetUp() override {
    ComBanco::SetUp();
    if (IsSkipped()) return;
    for (qint64 pedido = 1; pedido <= 9; ++pedido) {
      db().executar("INSERT INTO PEDIDO_VENDA (ID_PEDIDO_VENDA, EXCLUIDO) VALUES (?, 0)", {pedido});
    }
  }
  qint64 item(qint64 pedido, int numero, int excluido = 0) {
    return db().inserir("PEDIDO_VENDA_ITENS", "ID_PEDIDO_VENDA_ITEM",
                        {{"ID_PEDIDO_VENDA", pedido}, {"NUM_ITEM", numero}, {"EXCLUIDO", excluido}});
  }
  qint64 boleto(qint64 empresa, const QVariant& numero, int excluido = 0) {
    return db().inserir("BOLETOS", "ID_BOLETO",
                        {{"ID_EMPRESA", empresa}, {"NOSSO_NUMERO", numero}, {"EXCLUIDO", excluido}});
  }
  ord::Linha linha(qint64 id) {
    return *db().primeira("SELECT * FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA_ITEM = ?", {id});
  }
};

TEST_P(Gravacao, ProximoNumeroDentroDoPaiComparandoTextosComoNumeros) {
  item(1, 1);
  item(1, 2);
  item(1, 3);
  item(1, 4, 1);  // a deleted last item gives its number again
  item(2, 9, 1);
  boleto(1, "9");
  boleto(1, "10");
  boleto(1, "A77");
  boleto(1, "");
  boleto(1, QVariant());
  boleto(2, "0041");
  const ord::Numeracao numItem{"PEDIDO_VENDA_ITENS", "NUM_ITEM", false, "ID_PEDIDO_VENDA", "EXCLUIDO = 0"};
  const ord::Numeracao nossoNumero{"BOLETOS", "NOSSO_NUMERO", true, "ID_EMPRESA", ""};
  struct Caso {
    const char* nome;
    ord::Numeracao numeracao;
    qint64 escopo;
    qint64 esperado;
  };
  const Caso casos[] = {
      {"itens do pedido 1", numItem, 1, 4},
      {"pedido só com item excluído", numItem, 2, 1},
      {"pedido sem itens", numItem, 3, 1},
      {"boletos: 10 vem depois de 9, letras não contam", nossoNumero, 1, 11},
      {"boletos com zeros à esquerda", nossoNumero, 2, 42},
      {"empresa sem boletos", nossoNumero, 3, 1},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(ord::proximoNumero(db(), c.numeracao, c.escopo), c.esperado) << c.nome;
  }
  // Without a scope: one sequence for the whole table.
  EXPECT_EQ(ord::proximoNumero(db(), {"PEDIDO_VENDA_ITENS", "NUM_ITEM"}), 10);
}

TEST_P(Gravacao, InsereComCarimbosPaiENumeroEAlteraSemMexerNoNumero) {
  item(5, 1);
  const qint64 a = ord::inserirLinha(db(), itens(), {{"Quantidade", 2.5}}, kAna, 5);
  const qint64 b = ord::inserirLinha(db(), itens(), {{"Quantidade", 1}}, kAna, 6);
  ord::Linha l = linha(a);
  EXPECT_EQ(l.inteiro("ID_PEDIDO_VENDA"), 5);
  EXPECT_EQ(l.inteiro("NUM_ITEM"), 2);
  EXPECT_EQ(l.numero("Quantidade"), 2.5);
  EXPECT_EQ(l.data("DATA_CADASTRO"), QDate(2024, 3, 5));
  EXPECT_EQ(l.texto("USUARIO_CADASTRO"), "ana");
  EXPECT_EQ(l.data("DATA_ULT_ALT"), QDate(2024, 3, 5));
  EXPECT_EQ(l.valor("HORA_ULT_ALT").toTime(), QTime(10, 20, 30));
  EXPECT_EQ(linha(b).inteiro("NUM_ITEM"), 1);

  ord::atualizarLinha(db(), itens(), a, {{"Quantidade", 3}}, kRui);
  l = linha(a);
  EXPECT_EQ(l.inteiro("NUM_ITEM"), 2);
  EXPECT_EQ(l.numero("Quantidade"), 3.0);
  EXPECT_EQ(l.texto("USUARIO_CADASTRO"), "ana");
  EXPECT_EQ(l.texto("USUARIO_ULT_ALT"), "rui");
  EXPECT_EQ(l.data("DATA_ULT_ALT"), QDate(2024, 4, 1));

  // A table whose register writes no stamps gets none.
  ord::Tabela semCarimbo = itens();
  semCarimbo.carimboCadastro = false;
  semCarimbo.carimboUltAlt = false;
  const qint64 c = ord::inserirLinha(db(), semCarimbo, {}, kAna, 5);
  EXPECT_TRUE(linha(c).nulo("USUARIO_CADASTRO"));
  EXPECT_TRUE(linha(c).nulo("USUARIO_ULT_ALT"));
  EXPECT_EQ(linha(c).inteiro("NUM_ITEM"), 3);

  // The row another workstation deleted is not silently left unwritten: a
  // refusal, not a database failure.
  db().executar("DELETE FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA_ITEM = ?", {b});
  EXPECT_THROW(ord::atualizarLinha(db(), itens(), b, {{"Quantidade", 9}}, kRui), ord::Recusa);
}

TEST_P(Gravacao, CadaTipoDeExclusao) {
  struct Caso {
    Exclusao exclusao;
    bool excluiu;
    QVariant excluido;  // invalid: the row is gone
    const char* usuarioUltAlt;
  };
  const Caso casos[] = {{Exclusao::Logica, true, 1, "rui"},
                        {Exclusao::SoMarca, true, 1, "ana"},
                        {Exclusao::Fisica, true, QVariant(), nullptr},
                        {Exclusao::Nenhuma, false, 0, "ana"}};
  for (const Caso& c : casos) {
    ord::Tabela t = itens();
    t.exclusao = c.exclusao;
    const qint64 id = ord::inserirLinha(db(), t, {}, kAna, 7);
    EXPECT_EQ(ord::excluirLinha(db(), t, id, kRui), c.excluiu);
    const auto l = db().primeira("SELECT * FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA_ITEM = ?", {id});
    if (!c.excluido.isValid()) {
      EXPECT_FALSE(l.has_value());
      continue;
    }
    ASSERT_TRUE(l.has_value());
    EXPECT_EQ(l->inteiro("EXCLUIDO"), c.excluido.toInt());
    EXPECT_EQ(l->texto("USUARIO_ULT_ALT"), c.usuarioUltAlt);
  }
}

TEST_P(Gravacao, RecusaQueONumeroNaoCausouNaoETentadaDeNovo) {
  // A deleted boleto still holds its number under the unique index, while the
  // numbering counts live boletos only: drawing again gives the same number.
  boleto(1, "4");
  boleto(1, "5", 1);
  const ord::Numeracao n{"BOLETOS", "NOSSO_NUMERO", true, "ID_EMPRESA", "EXCLUIDO = 0"};
  int chamadas = 0;
  try {
    ord::Transacao t(db());
    ord::gravarComNumero(db(), n, 1, [&](qint64 numero) {
      ++chamadas;
      return db().inserir("BOLETOS", "ID_BOLETO", {{"ID_EMPRESA", 1}, {"NOSSO_NUMERO", QString::number(numero)}});
    });
    ADD_FAILURE() << "the duplicate number was written";
  } catch (const ErroBanco& e) {
    EXPECT_EQ(e.tipo(), ErroBanco::Tipo::Unico);
  }
  EXPECT_EQ(chamadas, 2);
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM BOLETOS").toInt(), 2);
}

// A numbered row refused inside the caller's transaction (a deleted boleto
// holds the number its live ones lead to) is thrown after the one retry,
// leaves no row of its own, and the rows written before and after it in the
// same transaction are kept when it commits.
TEST_P(Gravacao, LinhaNumeradaRecusadaNaTransacaoNaoLevaAsOutras) {
  const ord::Tabela boletos{.nome = QStringLiteral("BOLETOS"),
                            .chave = QStringLiteral("ID_BOLETO"),
                            .carimboCadastro = false,
                            .carimboUltAlt = false,
                            .pai = QStringLiteral("ID_EMPRESA"),
                            .numero = QStringLiteral("NOSSO_NUMERO"),
                            .numeroTexto = true,
                            .condicaoNumero = QStringLiteral("EXCLUIDO = 0")};
  boleto(1, "4");
  boleto(2, "5", 1);
  ord::Transacao t(db());
  const qint64 antes = ord::inserirLinha(db(), boletos, {}, kAna, 2);  // 1 in the second company
  boleto(1, "6", 1);
  boleto(1, "5");
  EXPECT_THROW(
      {
        // Past the live "5" comes "6", which the deleted one holds.
        try {
          ord::inserirLinha(db(), boletos, {}, kAna, 1);
        } catch (const ErroBanco& e) {
          EXPECT_EQ(e.tipo(), ErroBanco::Tipo::Unico);
          throw;
        }
      },
      ErroBanco);
  const qint64 depois = ord::inserirLinha(db(), boletos, {}, kAna, 2);
  t.confirmar();
  const auto numeros = db().consultar(
      "SELECT ID_EMPRESA, NOSSO_NUMERO, EXCLUIDO FROM BOLETOS ORDER BY ID_EMPRESA, NOSSO_NUMERO, EXCLUIDO");
  QStringList lidos;
  for (const auto& l : numeros) {
    lidos << QStringLiteral("%1:%2:%3").arg(l.inteiro("ID_EMPRESA")).arg(l.texto("NOSSO_NUMERO")).arg(l.inteiro("EXCLUIDO"));
  }
  EXPECT_EQ(lidos, QStringList({"1:4:0", "1:5:0", "1:6:1", "2:1:0", "2:2:0", "2:5:1"}));
  EXPECT_GT(depois, antes);
}

TEST_P(Gravacao, NumeroTomadoPorOutraEstacaoNoMeioDaGravacaoETiradoDeNovo) {
  if (db().motor() == ord::Motor::SQLite) {
    GTEST_SKIP() << "SQLite writes one transaction at a time: no other workstation writes in between";
  }
  item(1, 1);
  auto outra = bancoTeste().outraConexao();
  std::vector<qint64> tentados;
  ord::Transacao t(db());
  const qint64 id = ord::inserirLinha(db(), itens(), {}, kAna, 1);
  t.confirmar();
  EXPECT_EQ(linha(id).inteiro("NUM_ITEM"), 2);

  ord::Transacao t2(db());
  const qint64 novo = ord::gravarComNumero(db(), ord::numeracaoDe(itens()), 1, [&](qint64 numero) {
    tentados.push_back(numero);
    // The other workstation saves its item between our reading and our insert.
    if (tentados.size() == 1) {
      outra->inserir("PEDIDO_VENDA_ITENS", "ID_PEDIDO_VENDA_ITEM", {{"ID_PEDIDO_VENDA", 1}, {"NUM_ITEM", numero}});
    }
    return db().inserir("PEDIDO_VENDA_ITENS", "ID_PEDIDO_VENDA_ITEM", {{"ID_PEDIDO_VENDA", 1}, {"NUM_ITEM", numero}});
  });
  t2.confirmar();
  EXPECT_EQ(tentados, (std::vector<qint64>{3, 4}));
  EXPECT_EQ(linha(novo).inteiro("NUM_ITEM"), 4);
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA = 1").toInt(), 4);
}

ORDANIX_NOS_DOIS_MOTORES(Gravacao);

// A reference to a row another workstation can make gone, declared once:
// every insert that names it, and every update that moves a row onto it,
// reads the target again; a row already pointing to it keeps it.
const ord::AlvoDeReferencia kAlvoTeste({QStringLiteral("T_REF_ALVO"),
                                        QStringLiteral("ID_ALVO"),
                                        {{QStringLiteral("EXCLUIDO"), QStringLiteral("O alvo %1 foi excluído.")}}});
const ord::ReferenciasDaTabela kReferenciasTeste(QStringLiteral("T_REF_LINHA"),
                                                 {{QStringLiteral("ID_ALVO"), QStringLiteral("T_REF_ALVO")}});
// A reference whose target declares nothing: no row of it is guessed at.
const ord::ReferenciasDaTabela kReferenciasSemAlvo(QStringLiteral("T_REF_ORFA"),
                                                   {{QStringLiteral("ID_ALVO"), QStringLiteral("T_REF_NINGUEM")}});

class Referencias : public teste::ComBanco {
 protected:
  void SetUp() override {
    ComBanco::SetUp();
    const QString chave = GetParam() == ord::Motor::SQLite ? QStringLiteral("INTEGER PRIMARY KEY")
                                                            : QStringLiteral("BIGSERIAL PRIMARY KEY");
    db().executar("CREATE TABLE T_REF_ALVO (ID_ALVO " + chave + ", EXCLUIDO SMALLINT DEFAULT 0)");
    db().executar("CREATE TABLE T_REF_LINHA (ID_LINHA " + chave + ", ID_ALVO BIGINT, NOTA VARCHAR(10))");
    db().executar("CREATE TABLE T_REF_ORFA (ID_LINHA " + chave + ", ID_ALVO BIGINT)");
  }
  qint64 alvo(int excluido = 0) { return db().inserir("T_REF_ALVO", "ID_ALVO", {{"EXCLUIDO", excluido}}); }
  int linhas() { return db().escalar("SELECT COUNT(*) FROM T_REF_LINHA").toInt(); }
  QString recusa(const std::function<void()>& f) {
    try {
      ord::Transacao t(db());
      f();
      t.confirmar();
    } catch (const ord::Recusa& r) {
      return r.texto();
    }
    return {};
  }
};

TEST_P(Referencias, NovaLinhaOuMudancaParaUmAlvoQueAcabouERecusadaEAQueJaApontaFica) {
  const qint64 vivo = alvo(), excluido = alvo(1), ausente = 999;
  const qint64 linha = db().inserir("T_REF_LINHA", "ID_LINHA", {{"ID_ALVO", vivo}});
  // Cases: the write, and what it is told (empty: written).
  EXPECT_EQ(recusa([&] { db().inserir("T_REF_LINHA", "ID_LINHA", {{"ID_ALVO", excluido}}); }),
            QString("O alvo %1 foi excluído.").arg(excluido));
  EXPECT_EQ(recusa([&] { db().inserir("T_REF_LINHA", "ID_LINHA", {{"ID_ALVO", ausente}}); }),
            QString("O alvo %1 foi excluído.").arg(ausente));
  EXPECT_EQ(recusa([&] {
              db().inserirComTexto("INSERT INTO T_REF_LINHA (ID_ALVO) VALUES (?) RETURNING ID_LINHA", {"ID_ALVO"},
                                   {excluido}, "T_REF_LINHA");
            }),
            QString("O alvo %1 foi excluído.").arg(excluido));
  EXPECT_EQ(recusa([&] { db().atualizar("T_REF_LINHA", "ID_LINHA", linha, {{"ID_ALVO", excluido}}); }),
            QString("O alvo %1 foi excluído.").arg(excluido));
  EXPECT_EQ(linhas(), 1);
  EXPECT_EQ(db().escalar("SELECT ID_ALVO FROM T_REF_LINHA").toLongLong(), vivo);
  // Nothing, 0 and a live target pass; so does the target the row already points to, gone since.
  EXPECT_EQ(recusa([&] { db().inserir("T_REF_LINHA", "ID_LINHA", {{"ID_ALVO", 0}}); }), QString());
  EXPECT_EQ(recusa([&] { db().inserir("T_REF_LINHA", "ID_LINHA", {{"ID_ALVO", QVariant()}}); }), QString());
  db().atualizar("T_REF_ALVO", "ID_ALVO", vivo, {{"EXCLUIDO", 1}});
  EXPECT_EQ(recusa([&] { db().atualizar("T_REF_LINHA", "ID_LINHA", linha, {{"ID_ALVO", vivo}, {"NOTA", "x"}}); }),
            QString());
  EXPECT_EQ(db().escalar("SELECT NOTA FROM T_REF_LINHA WHERE ID_LINHA = ?", {linha}).toString(), "x");
}

// A declared reference to a target without its AlvoDeReferencia is a fault
// of the declarations, told as one; a row that names no target is written.
TEST_P(Referencias, AlvoSemDeclaracaoEFaltaDaDeclaracaoNaoUmaLinhaAdivinhada) {
  const qint64 a = alvo();
  EXPECT_THROW(db().inserir("T_REF_ORFA", "ID_LINHA", {{"ID_ALVO", a}}), std::logic_error);
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM T_REF_ORFA").toInt(), 0);
  db().inserir("T_REF_ORFA", "ID_LINHA", {{"ID_ALVO", 0}});
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM T_REF_ORFA").toInt(), 1);
}

// PostgreSQL: the target read for a new row is held until the write's
// transaction ends; another workstation's delete waits for it.
TEST_P(Referencias, ExclusaoDoAlvoEmOutraEstacaoEsperaALinhaQueOAponta) {
  if (GetParam() != ord::Motor::PostgreSQL) GTEST_SKIP() << "SQLite's write transaction holds the whole file";
  const qint64 a = alvo();
  std::unique_ptr<ord::Banco> b = bancoTeste().outraConexao();
  ord::Transacao t(db());
  db().inserir("T_REF_LINHA", "ID_LINHA", {{"ID_ALVO", a}});
  std::thread outra([&] { b->atualizar("T_REF_ALVO", "ID_ALVO", a, {{"EXCLUIDO", 1}}); });
  EXPECT_TRUE(teste::esperarSessaoBloqueada(db()));
  t.confirmar();
  outra.join();
  EXPECT_EQ(linhas(), 1);
}

// A target read and locked in a transaction is not read again by its next
// row: the lock holds it until the transaction ends. A new transaction, a
// rolled-back save point (its locks gone with it) and the transaction's own
// update of the target read it again.
TEST_P(Referencias, AlvoLidoUmaVezPorTransacaoEDeNovoQuandoOQueOSeguraAcaba) {
  const qint64 a = alvo();
  int leituras = 0;
  ord::escutarComandos([&](const QString& sql, const ord::Params&, bool) {
    if (sql.contains(QLatin1String("FROM T_REF_ALVO"))) ++leituras;
  });
  const auto linha = [&] { db().inserir("T_REF_LINHA", "ID_LINHA", {{"ID_ALVO", a}}); };
  struct Caso {
    const char* nome;
    std::function<void()> escrita;
    int leituras;
  };
  const Caso casos[] = {
      {"três linhas numa transação", [&] { ord::Transacao t(db()); linha(); linha(); linha(); t.confirmar(); }, 1},
      {"duas transações", [&] {
         for (int i = 0; i < 2; ++i) {
           ord::Transacao t(db());
           linha();
           t.confirmar();
         }
       }, 2},
      {"ponto de salvamento desfeito", [&] {
         ord::Transacao t(db());
         linha();
         { ord::Transacao desfeita(db()); linha(); }
         linha();
         t.confirmar();
       }, 2},
      {"fora de transação", [&] { linha(); linha(); }, 2},
  };
  for (const Caso& c : casos) {
    leituras = 0;
    c.escrita();
    EXPECT_EQ(leituras, c.leituras) << c.nome;
  }
  ord::escutarComandos({});
  // The transaction that deletes the target itself takes no new row under it.
  EXPECT_EQ(recusa([&] {
              linha();
              db().atualizar("T_REF_ALVO", "ID_ALVO", a, {{"EXCLUIDO", 1}});
              linha();
            }),
            QString("O alvo %1 foi excluído.").arg(a));
}

ORDANIX_NOS_DOIS_MOTORES(Referencias);

}  // namespace

}  // namespace test_gravacao
