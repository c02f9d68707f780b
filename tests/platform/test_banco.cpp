#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "platform/banco.h"
#include "platform/banco_motor.h"
#include "platform/dominio_numero.h"
#include "platform/formato.h"
#include "platform/recusa.h"
#include "platform/transacao_leitura.h"
#include "support/banco_teste.h"
#include "support/prompt_roteiro.h"

namespace test_banco {

namespace {

using teste::ComBanco;

class Banco : public ComBanco {};

TEST_P(Banco, InsereDevolveChaveDe64BitsELeColunasSemDiferencaDeMaiusculas) {
  // Keys above 32,767 and above 2^31 are ordinary keys.
  db().executar("INSERT INTO ENTIDADE (ID_ENTIDADE, RazaoSocial) VALUES (?, ?)", {qint64(5000000000LL), "Grande"});
  const qint64 id = db().inserir("ENTIDADE", "ID_ENTIDADE",
                                 {{"RazaoSocial", "Santa Bárbara d'Oeste Ltda"}, {"Contribuinte_ICMS", true},
                                  {"Data_Abertura", QDate(2024, 3, 5)}, {"Comissao", 2.5}});
  EXPECT_GT(id, 0);
  EXPECT_EQ(db().escalar("SELECT ID_ENTIDADE FROM ENTIDADE WHERE RazaoSocial = ?", {"Grande"}).toLongLong(),
            5000000000LL);
  const auto l = db().primeira("SELECT * FROM ENTIDADE WHERE ID_ENTIDADE = ?", {id});
  ASSERT_TRUE(l);
  EXPECT_EQ(l->texto("razaosocial"), QStringLiteral("Santa Bárbara d'Oeste Ltda"));
  EXPECT_EQ(l->texto("RAZAOSOCIAL"), QStringLiteral("Santa Bárbara d'Oeste Ltda"));
  EXPECT_TRUE(l->logico("Contribuinte_ICMS"));
  EXPECT_EQ(l->data("Data_Abertura"), QDate(2024, 3, 5));
  EXPECT_DOUBLE_EQ(l->numero("Comissao"), 2.5);
  EXPECT_TRUE(l->nulo("Fantasia"));
  EXPECT_EQ(l->texto("Fantasia"), QString());
  EXPECT_EQ(l->inteiro("EXCLUIDO"), 0);  // the default applies
  EXPECT_THROW(l->valor("NAO_EXISTE"), ord::ErroBanco);

  EXPECT_EQ(db().atualizar("ENTIDADE", "ID_ENTIDADE", id, {{"Fantasia", "SBO"}}), 1);
  EXPECT_EQ(db().escalar("SELECT Fantasia FROM ENTIDADE WHERE ID_ENTIDADE = ?", {id}).toString(), "SBO");
}

// The texts of inserts and updates are kept by table, key and columns: rows
// written with the same names in another order, with fewer of them, as an
// update, and more kinds than are kept, each lands in its own columns.
// SQLite: a full disk and a file that cannot be written are told in
// Portuguese with what to do, nothing of the action is written, and once
// the cause is gone the next action works without a restart.
TEST_P(Banco, DiscoCheioEArquivoSoDeLeituraDitosEmPortuguesEANormalidadeVoltaSemReiniciar) {
  if (GetParam() != ord::Motor::SQLite) GTEST_SKIP() << "o disco e o arquivo são do SQLite";
  const auto inserirDois = [&] {
    ord::Transacao t(db());
    db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Primeira"}});
    db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", QString(200000, QLatin1Char('x'))}});
    t.confirmar();
  };
  const auto contar = [&] { return db().escalar("SELECT COUNT(*) FROM ENTIDADE").toInt(); };
  struct Caso {
    const char* causa;
    const char* desfaz;
    const char* mensagem;
  };
  const Caso casos[] = {
      {"PRAGMA max_page_count = 1", "PRAGMA max_page_count = 1073741823", "Não há espaço livre no disco do banco de dados"},
      {"PRAGMA query_only = 1", nullptr, "O arquivo do banco de dados"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.causa);
    const int antes = contar();
    db().executar(c.causa);
    try {
      inserirDois();
      ADD_FAILURE() << "gravou";
    } catch (const ord::ErroBanco& e) {
      EXPECT_TRUE(e.texto().startsWith(QString::fromUtf8(c.mensagem))) << e.texto().toStdString();
      EXPECT_TRUE(e.texto().contains("nada dela ficou gravado")) << e.texto().toStdString();
      EXPECT_FALSE(e.texto().contains("database")) << e.texto().toStdString();
    }
    EXPECT_EQ(contar(), antes);
    // The cause gone (the space freed; the permission given back, which a new
    // connection to the file sees), the same action is written.
    if (c.desfaz) db().executar(c.desfaz);
    EXPECT_NO_THROW(inserirDois());
    EXPECT_EQ(contar(), antes + 2);
  }
}

// A file its user may only read still opens (the engine falls back to
// reading it): that is told as the program opens it, with the file's path,
// instead of at the first save. The tests run as root, who writes any file,
// so the file is opened as the engine opens one it may not write.
TEST(BancoSomenteLeitura, ArquivoAbertoSoParaLeituraEhDitoComSeuCaminho) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString arquivo = dir.filePath(QStringLiteral("ordanix.db"));
  ord::motor::configurarSqlite();
  const auto aviso = [&](const QString& opcoes) {
    QString r;
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("somente_leitura"));
      db.setDatabaseName(arquivo);
      db.setConnectOptions(opcoes);
      EXPECT_TRUE(db.open());
      QSqlQuery(QStringLiteral("CREATE TABLE IF NOT EXISTS T (A INTEGER)"), db);
      ord::ConfigBanco cfg;
      cfg.arquivo = arquivo;
      r = ord::motor::sqlite(db, cfg)->avisoSomenteLeitura();
      db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("somente_leitura"));
    return r;
  };
  EXPECT_EQ(aviso({}), QString());
  const QString r = aviso(QStringLiteral("QSQLITE_OPEN_READONLY"));
  EXPECT_TRUE(r.contains(QDir::toNativeSeparators(arquivo))) << r.toStdString();
  EXPECT_TRUE(r.contains(QStringLiteral("não gravado por este usuário"))) << r.toStdString();
  EXPECT_TRUE(r.contains(QStringLiteral("permissão de gravação"))) << r.toStdString();
}

TEST_P(Banco, InsercoesEAlteracoesDeColunasDiferentesNaoSeConfundem) {
  const QStringList colunas{"RazaoSocial", "Fantasia", "CNPJ", "IE", "Site", "Email"};
  const auto valoresDe = [&](int marca, const QString& prefixo, bool aoContrario) {
    ord::Valores v;
    for (int c = 0; c < colunas.size(); ++c) {
      if (marca & (1 << c)) v.emplace_back(colunas[c], prefixo + colunas[c]);
    }
    if (aoContrario) std::reverse(v.begin(), v.end());
    return v;
  };
  const auto conferir = [&](qint64 id, int marca, const QString& prefixo) {
    const auto l = db().primeira("SELECT * FROM ENTIDADE WHERE ID_ENTIDADE = ?", {id});
    ASSERT_TRUE(l);
    for (int c = 0; c < colunas.size(); ++c) {
      EXPECT_EQ(l->texto(colunas[c]), marca & (1 << c) ? prefixo + colunas[c] : QString())
          << "marca " << marca << ", " << colunas[c].toStdString();
    }
  };
  // Twice over all 63 sets, the second time each in the other order and
  // then updated with the set's complement.
  for (const bool segunda : {false, true}) {
    for (int marca = 1; marca < 64; ++marca) {
      const qint64 id = db().inserir("ENTIDADE", "ID_ENTIDADE", valoresDe(marca, "i", segunda));
      conferir(id, marca, "i");
      if (!segunda || marca == 63) continue;
      EXPECT_EQ(db().atualizar("ENTIDADE", "ID_ENTIDADE", id, valoresDe(63 & ~marca, "a", false)), 1);
      const auto l = db().primeira("SELECT * FROM ENTIDADE WHERE ID_ENTIDADE = ?", {id});
      ASSERT_TRUE(l);
      for (int c = 0; c < colunas.size(); ++c) {
        EXPECT_EQ(l->texto(colunas[c]), (marca & (1 << c) ? "i" : "a") + colunas[c]);
      }
    }
  }
  // An insert of no columns, and one into another table.
  const qint64 semNada = db().inserir("ENTIDADE", "ID_ENTIDADE", {});
  EXPECT_TRUE(db().primeira("SELECT * FROM ENTIDADE WHERE ID_ENTIDADE = ?", {semNada})->nulo("RazaoSocial"));
  const qint64 cidade = db().inserir("CIDADES", "ID_CIDADE", {{"Cidade", "Campinas"}});
  EXPECT_EQ(db().escalar("SELECT Cidade FROM CIDADES WHERE ID_CIDADE = ?", {cidade}).toString(), "Campinas");
}

// A text holding NUL characters is written and found as the same text on
// both engines, by the shared writer and by a search with the same value.
TEST_P(Banco, TextoComNuloGravadoEAchadoIgualNosDoisBancos) {
  const QString comNulo = QString::fromUtf16(u"Acme\0 Ltda\0", 11);
  const qint64 id = db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", comNulo}, {"Fantasia", QString::fromUtf16(u"\0", 1)}});
  auto l = db().primeira("SELECT RazaoSocial, Fantasia FROM ENTIDADE WHERE ID_ENTIDADE = ?", {id});
  ASSERT_TRUE(l);
  EXPECT_EQ(l->texto("RazaoSocial"), QStringLiteral("Acme Ltda"));
  EXPECT_EQ(l->texto("Fantasia"), QStringLiteral(""));
  EXPECT_FALSE(l->nulo("Fantasia"));
  EXPECT_EQ(db().escalar("SELECT ID_ENTIDADE FROM ENTIDADE WHERE RazaoSocial = ?", {comNulo}).toLongLong(), id);

  EXPECT_EQ(db().atualizar("ENTIDADE", "ID_ENTIDADE", id, {{"Fantasia", QString::fromUtf16(u"Ac\0me", 5)}}), 1);
  EXPECT_EQ(db().escalar("SELECT Fantasia FROM ENTIDADE WHERE ID_ENTIDADE = ?", {id}).toString(), QStringLiteral("Acme"));
  db().executarLote("UPDATE ENTIDADE SET Site = ? WHERE ID_ENTIDADE = ?", {{QString::fromUtf16(u"w\0w", 3), id}});
  EXPECT_EQ(db().escalar("SELECT Site FROM ENTIDADE WHERE ID_ENTIDADE = ?", {id}).toString(), QStringLiteral("ww"));
}

// A file a user asks for is read in one transaction without the session's
// time-out for a hung command (PostgreSQL), which comes back after it, and
// the time-out that still cuts a command is told in Portuguese as one.
TEST_P(Banco, LeituraDeArquivoRodaSemOTempoLimiteDaSessaoQueVoltaDepois) {
  if (GetParam() != ord::Motor::PostgreSQL) GTEST_SKIP() << "o tempo limite é da sessão do PostgreSQL";
  const QString antes = db().escalar("SHOW statement_timeout").toString();
  {
    ord::TransacaoLeitura leitura(db());
    EXPECT_EQ(db().escalar("SHOW statement_timeout").toString(), "0");
    EXPECT_NO_THROW(db().executar("SELECT pg_sleep(0.05)"));
    leitura.encerrar();
  }
  EXPECT_EQ(db().escalar("SHOW statement_timeout").toString(), antes);
  db().executar("SELECT set_config('statement_timeout', '10ms', false)");
  try {
    db().executar("SELECT pg_sleep(1)");
    ADD_FAILURE() << "esperava o tempo limite";
  } catch (const ord::ErroBanco& e) {
    EXPECT_TRUE(e.texto().startsWith("O banco de dados não respondeu dentro do tempo limite")) << e.texto().toStdString();
  }
  db().executar("SELECT set_config('statement_timeout', ?, false)", {antes});
}

TEST_P(Banco, TransacaoSemConfirmarDesfazTudoEAninhadaUsaPontoDeSalvamento) {
  {
    ord::Transacao t(db());
    db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "A"}});
  }
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ENTIDADE").toInt(), 0);
  {
    ord::Transacao t(db());
    db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "B"}});
    {
      ord::Transacao interna(db());
      db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "C"}});
    }
    t.confirmar();
  }
  const auto linhas = db().consultar("SELECT RazaoSocial FROM ENTIDADE ORDER BY RazaoSocial");
  ASSERT_EQ(linhas.size(), 1u);
  EXPECT_EQ(linhas[0].texto("RazaoSocial"), "B");
  EXPECT_EQ(db().profundidadeTransacao(), 0);
}

// A transaction's first statement, of each way the data layer sends one, is
// inside the transaction: undone with it, kept when it is confirmed.
TEST_P(Banco, PrimeiroComandoDeCadaFormaFicaDentroDaTransacao) {
  using Forma = std::function<void(ord::Banco&, const QString&)>;
  const std::vector<std::pair<const char*, Forma>> formas = {
      {"com valores", [](ord::Banco& b, const QString& n) {
         b.executar("INSERT INTO ENTIDADE (RazaoSocial) VALUES (?)", {n});
       }},
      {"sem valores", [](ord::Banco& b, const QString& n) {
         b.executar(QStringLiteral("INSERT INTO ENTIDADE (RazaoSocial) VALUES ('%1')").arg(n));
       }},
      {"preparado", [](ord::Banco& b, const QString& n) {
         ord::Cursor c = b.cursorPreparado("INSERT INTO ENTIDADE (RazaoSocial) VALUES (?) RETURNING ID_ENTIDADE", {n});
         ASSERT_TRUE(c.proxima());
       }},
      {"em lote", [](ord::Banco& b, const QString& n) {
         b.executarLote("INSERT INTO ENTIDADE (RazaoSocial) VALUES (?)", {{n}});
       }},
      {"com o seguinte", [](ord::Banco& b, const QString& n) {
         b.executarComOSeguinte("INSERT INTO ENTIDADE (RazaoSocial) VALUES (?)", {n});
         EXPECT_EQ(b.escalar("SELECT COUNT(*) FROM ENTIDADE WHERE RazaoSocial = ?", {n}).toInt(), 1);
       }},
  };
  const auto contar = [&](const QString& n) {
    return db().escalar("SELECT COUNT(*) FROM ENTIDADE WHERE RazaoSocial = ?", {n}).toInt();
  };
  // Twice each, so a statement kept prepared is also sent once it is.
  for (const bool confirmar : {false, true, false, true}) {
    for (const auto& [forma, fn] : formas) {
      const QString nome = QString::fromLatin1(forma) + (confirmar ? " confirmada" : " desfeita");
      SCOPED_TRACE(nome.toStdString());
      {
        ord::Transacao t(db());
        fn(db(), nome);
        if (confirmar) t.confirmar();
      }
      EXPECT_EQ(contar(nome), confirmar ? 1 : 0);
      db().executar("DELETE FROM ENTIDADE");
    }
  }
  // A transaction with nothing in it opens and ends as any other.
  ord::Transacao(db()).confirmar();
  EXPECT_EQ(db().profundidadeTransacao(), 0);
}

// A statement sent with the next one runs before it in the same transaction;
// when it fails, the next statement fails with it and nothing of the action
// is kept. Outside a transaction it runs at once.
TEST_P(Banco, ComandoComOSeguinteRodaAntesDeleEFalhaComEle) {
  const auto contar = [&](const char* n) {
    return db().escalar("SELECT COUNT(*) FROM ENTIDADE WHERE RazaoSocial = ?", {n}).toInt();
  };
  {
    ord::Transacao t(db());
    db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Primeira"}});
    db().executarComOSeguinte("UPDATE ENTIDADE SET Fantasia = ? WHERE RazaoSocial = ?", {"Antes", "Primeira"});
    EXPECT_EQ(db().escalar("SELECT Fantasia FROM ENTIDADE WHERE RazaoSocial = ?", {"Primeira"}).toString(), "Antes");
    t.confirmar();
  }
  EXPECT_EQ(contar("Primeira"), 1);
  {
    ord::Transacao t(db());
    db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Segunda"}});
    EXPECT_THROW(
        {
          db().executarComOSeguinte("UPDATE TABELA_QUE_NAO_EXISTE SET X = ?", {1});
          db().executar("INSERT INTO ENTIDADE (RazaoSocial) VALUES (?)", {"Depois da falha"});
        },
        ord::ErroBanco);
  }
  EXPECT_EQ(contar("Segunda"), 0);
  EXPECT_EQ(contar("Depois da falha"), 0);
  EXPECT_EQ(db().profundidadeTransacao(), 0);
  EXPECT_THROW(db().executarComOSeguinte("UPDATE TABELA_QUE_NAO_EXISTE SET X = ?", {1}), ord::ErroBanco);
  db().executarComOSeguinte("INSERT INTO ENTIDADE (RazaoSocial) VALUES (?)", {"Sozinha"});
  EXPECT_EQ(bancoTeste().outraConexao()->escalar("SELECT COUNT(*) FROM ENTIDADE WHERE RazaoSocial = 'Sozinha'").toInt(),
            1);
}

// What runs through Qt's handle of the connection (the report reader) as the
// transaction's first statement is part of the transaction: undone with it.
TEST_P(Banco, ComandoPeloQtComoPrimeiroDaTransacaoFicaDentroDela) {
  {
    ord::Transacao t(db());
    QSqlQuery q(db().qt());
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO ENTIDADE (RazaoSocial) VALUES ('Pelo Qt')")));
  }
  EXPECT_EQ(db().profundidadeTransacao(), 0);
  EXPECT_EQ(bancoTeste().outraConexao()->escalar("SELECT COUNT(*) FROM ENTIDADE WHERE RazaoSocial = 'Pelo Qt'").toInt(),
            0);
}

TEST_P(Banco, LeituraAgrupadaVeUmEstadoENaoPrendeGravacaoNemDialogo) {
  teste::PromptRoteiro prompts;
  const auto outra = bancoTeste().outraConexao();
  const bool sqlite = GetParam() == ord::Motor::SQLite;
  const auto contar = [](ord::Banco& b) { return b.escalar("SELECT COUNT(*) FROM ENTIDADE").toInt(); };
  const auto deFora = [&](const char* nome) { outra->inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", nome}}); };
  {
    const ord::LeituraAgrupada leitura;
    EXPECT_EQ(contar(db()), 0);
    deFora("De fora");
    // SQLite reads the whole scope as one state; PostgreSQL, each statement on its own.
    EXPECT_EQ(contar(db()), sqlite ? 0 : 1);
    { const ord::LeituraAgrupada dentro; }  // a scope inside one ends nothing
    EXPECT_EQ(contar(db()), sqlite ? 0 : 1);
    // A write is not held in the read: the other workstation sees it at once.
    db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Nossa"}});
    EXPECT_EQ(contar(*outra), 2);
    EXPECT_EQ(contar(db()), 2);
  }
  {
    const ord::LeituraAgrupada leitura;
    EXPECT_EQ(contar(db()), 2);
    // A transaction begun inside writes as any other.
    {
      ord::Transacao t(db());
      db().executar("UPDATE ENTIDADE SET Fantasia = 'F'");
      t.confirmar();
    }
    EXPECT_EQ(outra->escalar("SELECT COUNT(*) FROM ENTIDADE WHERE Fantasia = 'F'").toInt(), 2);
  }
  {
    const ord::LeituraAgrupada leitura;
    EXPECT_EQ(contar(db()), 2);
    // What happens while a message waits for the user is read after it.
    prompts.enquantoPergunta([&] { deFora("Durante a mensagem"); });
    ord::aviso("Aviso", ord::Icone::Informacao, "Título");
    EXPECT_EQ(contar(db()), 3);
  }
  EXPECT_EQ(prompts.textos(), QStringList{"Aviso"});
  EXPECT_FALSE(ord::leituraAberta(db()));
  EXPECT_EQ(db().profundidadeTransacao(), 0);
}

TEST_P(Banco, ErroDeComandoViraErroBancoEmPortugues) {
  try {
    db().executar("SELECT * FROM TABELA_QUE_NAO_EXISTE");
    FAIL() << "esperava ErroBanco";
  } catch (const ord::ErroBanco& e) {
    EXPECT_TRUE(e.texto().startsWith("Erro no banco de dados: ")) << e.texto().toStdString();
  }
}

TEST_P(Banco, ErroDizSeFoiUmaLinhaRepetida) {
  // Every pair of states comes with the database.
  try {
    db().executar("INSERT INTO ESTADOS_ALIQ_DESTINO (ID_ESTADO_ORIGEM, ID_ESTADO_DESTINO) VALUES (1, 2)");
    FAIL() << "esperava ErroBanco";
  } catch (const ord::ErroBanco& e) {
    EXPECT_EQ(e.tipo(), ord::ErroBanco::Tipo::Unico) << e.texto().toStdString();
  }
  try {
    db().executar("UPDATE ESTADOS_ALIQ_DESTINO SET COLUNA_QUE_NAO_EXISTE = 1");
    FAIL() << "esperava ErroBanco";
  } catch (const ord::ErroBanco& e) {
    EXPECT_EQ(e.tipo(), ord::ErroBanco::Tipo::Outro);
  }
}

TEST_P(Banco, ComparacaoDeTextoIgnoraMaiusculasEAcentos) {
  db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "São João Ltda"}});
  const QString sql = "SELECT COUNT(*) FROM ENTIDADE WHERE " + db().comparaTexto("RazaoSocial") + " = " +
                      db().comparaTexto("?");
  EXPECT_EQ(db().escalar(sql, {"SAO JOAO LTDA"}).toInt(), 1);
  EXPECT_EQ(db().escalar(sql, {"são joão ltda  "}).toInt(), 1);
  EXPECT_EQ(db().escalar(sql, {"Sao Jose Ltda"}).toInt(), 0);
}

// The engine's normal form is the program's, ASCII or not, spaces and all.
TEST_P(Banco, FormaNormalDoBancoEhADoPrograma) {
  const QString textos[] = {QString(),
                            QStringLiteral(" "),
                            QStringLiteral("ABC xyz 09 !@#"),
                            QStringLiteral("  Rua A  "),
                            QStringLiteral("Z[\\]^_`a{|}~"),
                            QStringLiteral("São JOÃO "),
                            QStringLiteral("ÇÉÍÓÚ çéíóú")};
  for (const QString& t : textos) {
    EXPECT_EQ(db().escalar(QStringLiteral("SELECT ORD_NORM(?)"), {t}).toString(), ord::normalizarTexto(t))
        << t.toStdString();
  }
}

TEST_P(Banco, DataDoServidorEhADeHoje) {
  EXPECT_LE(std::abs(db().dataServidor().daysTo(QDate::currentDate())), 1);
}

TEST_P(Banco, CursorLePorPosicaoOQueALinhaLePorNome) {
  const qint64 id = db().inserir("ENTIDADE", "ID_ENTIDADE",
                                 {{"RazaoSocial", "Santa Bárbara d'Oeste Ltda"}, {"Contribuinte_ICMS", true},
                                  {"Data_Abertura", QDate(2024, 3, 5)}, {"Comissao", 0.1 + 0.2}});
  const QString sql = "SELECT ID_ENTIDADE, RazaoSocial, Fantasia, Contribuinte_ICMS, Data_Abertura, Comissao, "
                      "COUNT(*) OVER () AS TOTAL FROM ENTIDADE WHERE ID_ENTIDADE = ?";
  const auto linha = db().primeira(sql, {id});
  ASSERT_TRUE(linha);
  ord::Cursor c = db().cursor(sql, {id});
  // Positions are found once, by name and without regard to letter case.
  EXPECT_EQ(c.coluna("razaosocial"), 1);
  EXPECT_EQ(c.coluna("COMISSAO"), 5);
  EXPECT_THROW(c.coluna("NAO_EXISTE"), ord::ErroBanco);
  ASSERT_TRUE(c.proxima());
  for (int i = 0; i < c.colunas(); ++i) {
    const QString nome = c.nomes()[i];
    SCOPED_TRACE(nome.toStdString());
    EXPECT_EQ(c.texto(i), linha->texto(nome));
    EXPECT_EQ(c.inteiro(i), linha->inteiro(nome));
    EXPECT_EQ(c.numero(i), linha->numero(nome));
    EXPECT_EQ(c.logico(i), linha->logico(nome));
    EXPECT_EQ(c.data(i), linha->data(nome));
    EXPECT_EQ(c.nulo(i), linha->nulo(nome));
    EXPECT_EQ(c.valor(i).typeId(), linha->valor(nome).typeId());
  }
  EXPECT_EQ(c.texto(1), QStringLiteral("Santa Bárbara d'Oeste Ltda"));
  EXPECT_TRUE(c.nulo(2));
  EXPECT_EQ(c.texto(2), QString());
  EXPECT_EQ(c.data(4), QDate(2024, 3, 5));
  EXPECT_EQ(c.numero(5), 0.1 + 0.2);  // a double comes back to the last bit
  EXPECT_EQ(c.inteiro(6), 1);
  EXPECT_FALSE(c.proxima());
  EXPECT_FALSE(c.proxima());
}

// A column is found by name as it always was, however many columns the
// query has: the name as written before another letter case, the first of
// two columns with one name, "TABELA.COLUNA" by the column's own name, and
// names outside ASCII letter case aside too.
TEST_P(Banco, ColunaAchadaPeloNomeComoEscritoDepoisSemMaiusculasEDepoisSemATabela) {
  struct Caso {
    const char* nome;
    int valor;  // 0: absent
  };
  const QString base = "SELECT 1 AS \"id\", 2 AS \"ID\", 3 AS \"Nome\", 4 AS \"Nome\", 5 AS \"NOME\", 6 AS \"%1\", "
                       "7 AS \"T.Y\", 8 AS \"Y\"";
  QString largas;
  for (int i = 1; i <= 40; ++i) largas += QStringLiteral(", %1 AS \"C%2\"").arg(100 + i).arg(i);
  const struct {
    QString sql;
    std::vector<Caso> proprios;
  } consultas[] = {
      {base.arg("Preço"), {{"Preço", 6}, {"PREÇO", 6}, {"preço", 6}, {"Preco", 0}, {"N.Preço", 6}}},
      {base.arg("Preco") + largas, {{"Preco", 6}, {"PRECO", 6}, {"N.preco", 6}, {"c40", 140}, {"C41", 0}}},
  };
  const Caso comuns[] = {
      {"id", 1},   {"ID", 2},    {"Id", 1},     {"Nome", 3},   {"NOME", 5}, {"nome", 3},
      {"T.Y", 7},  {"t.y", 7},   {"X.Y", 8},    {"A.NOME", 5}, {"A.B.id", 1}, {"Y.", 0},
      {"", 0},     {"NAO_EXISTE", 0},
  };
  for (const auto& consulta : consultas) {
    const auto linha = db().primeira(consulta.sql);
    ASSERT_TRUE(linha);
    ord::Cursor c = db().cursor(consulta.sql);
    ASSERT_TRUE(c.proxima());
    std::vector<Caso> casos(std::begin(comuns), std::end(comuns));
    casos.insert(casos.end(), consulta.proprios.begin(), consulta.proprios.end());
    for (const Caso& caso : casos) {
      const QString nome = QString::fromUtf8(caso.nome);
      SCOPED_TRACE(QStringLiteral("%1 entre %2 colunas").arg(nome).arg(c.colunas()).toStdString());
      EXPECT_EQ(linha->tem(nome), caso.valor != 0);
      EXPECT_EQ(c.tem(nome), caso.valor != 0);
      if (caso.valor == 0) {
        EXPECT_THROW(linha->valor(nome), ord::ErroBanco);
        EXPECT_THROW(c.coluna(nome), ord::ErroBanco);
        continue;
      }
      EXPECT_EQ(linha->inteiro(nome), caso.valor);
      EXPECT_EQ(c.inteiro(c.coluna(nome)), caso.valor);
    }
  }
  // A wide row of a join, its names repeated: each name finds its first column.
  const QString juncao = "SELECT A.*, B.*, N.* FROM ENTIDADE A, ENTIDADE B, NOTA_FISCAL_SAIDA N WHERE 1 = 0";
  ord::Cursor j = db().cursor(juncao);
  ASSERT_GT(j.colunas(), 100);
  for (int i = 0; i < j.colunas(); ++i) {
    const QString nome = j.nomes()[i];
    SCOPED_TRACE(nome.toStdString());
    EXPECT_EQ(j.coluna(nome), j.nomes().indexOf(nome));
    const QString maiusculo = nome.toUpper();
    const int escrito = j.nomes().indexOf(maiusculo);
    int semMaiusculas = 0;
    while (j.nomes()[semMaiusculas].compare(maiusculo, Qt::CaseInsensitive) != 0) ++semMaiusculas;
    EXPECT_EQ(j.coluna(maiusculo), escrito >= 0 ? escrito : semMaiusculas);
  }
}

// Positions found once for a statement read each row as its names do; rows of
// another statement, whose names sit elsewhere, have them found again; a name
// absent is refused as by name; a position outside the row reads as NULL.
TEST_P(Banco, PosicoesDosNomesLeemComoOsNomesEmCadaConsulta) {
  static const char* const kNomes[] = {"nome", "ID", "T.Dia", "Nada"};
  ord::PosicoesColunas posicoes(kNomes);
  const QString primeira = "SELECT 7 AS ID, 'Ana' AS NOME, '2024-03-05' AS DIA, NULL AS NADA";
  const QString outra = "SELECT NULL AS NADA, '2023-12-31' AS DIA, 'Bia' AS NOME, 9 AS ID, 1 AS EXTRA";
  for (const QString& sql : {primeira, outra, primeira}) {
    SCOPED_TRACE(sql.toStdString());
    const auto l = db().primeira(sql);
    ASSERT_TRUE(l);
    const std::vector<int>& p = posicoes.em(*l);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(l->texto(p[0]), l->texto(QStringLiteral("NOME")));
    EXPECT_EQ(l->inteiro(p[1]), l->inteiro(QStringLiteral("ID")));
    EXPECT_EQ(l->numero(p[1]), l->numero(QStringLiteral("ID")));
    EXPECT_TRUE(l->logico(p[1]));
    EXPECT_EQ(l->data(p[2]), l->data(QStringLiteral("DIA")));
    EXPECT_TRUE(l->data(p[2]).isValid());
    EXPECT_TRUE(l->nulo(p[3]));
    EXPECT_EQ(l->texto(p[3]), QString());
    EXPECT_EQ(l->inteiro(p[3]), 0);
    EXPECT_FALSE(l->logico(p[3]));
  }
  const auto l = db().primeira("SELECT 1 AS ID, 'x' AS NOME");
  ASSERT_TRUE(l);
  EXPECT_THROW(posicoes.em(*l), ord::ErroBanco);
  EXPECT_TRUE(l->nulo(l->colunas()));
  EXPECT_TRUE(l->nulo(-1));
  EXPECT_EQ(l->texto(l->colunas()), QString());
}

// A whole row read in one call holds, cell for cell, what each cell read
// alone holds, and what the cell's value says: every storage class, NULL,
// empty and accented text, a number past 32 bits, and after the last row.
TEST_P(Banco, CursorLeALinhaInteiraDeUmaVezComoCelulaACelula) {
  using T = ord::Cursor::Bruto::Tipo;
  const bool sqlite = GetParam() == ord::Motor::SQLite;
  db().executar("CREATE TABLE ORD_TESTE_BRUTOS (ORDEM INTEGER, I BIGINT, R DOUBLE PRECISION, T VARCHAR(40), "
                "V VARCHAR(40), B BYTEA, D DATE)");
  const QString insercao = "INSERT INTO ORD_TESTE_BRUTOS (ORDEM, I, R, T, V, B, D) VALUES (?, ?, ?, ?, ?, ?, ?)";
  db().executar(insercao, {1, Q_INT64_C(-5000000000), 0.1 + 0.2, QStringLiteral("Santa Bárbara d'Oeste"),
                           QStringLiteral(""), QByteArray("\x00\x01z", 3), QDate(2024, 3, 5)});
  db().executar(insercao, {2, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
  const struct {
    const char* coluna;
    T cheia;  // the type read on SQLite from the first row
  } colunas[] = {{"I", T::Inteiro}, {"R", T::Real}, {"T", T::Texto}, {"V", T::Texto},
                 {"B", T::Outro},   {"D", T::Texto}, {"ORDEM", T::Inteiro}};
  QStringList nomes;
  for (const auto& c : colunas) nomes << QString::fromLatin1(c.coluna);
  ord::Cursor c = db().cursor("SELECT " + nomes.join(", ") + " FROM ORD_TESTE_BRUTOS ORDER BY ORDEM");
  std::vector<ord::Cursor::Bruto> linha(static_cast<std::size_t>(c.colunas()));
  for (int ordem = 1; ordem <= 3; ++ordem) {
    const bool haLinha = c.proxima();
    EXPECT_EQ(haLinha, ordem <= 2);
    c.brutos(linha.data());
    for (int i = 0; i < c.colunas(); ++i) {
      SCOPED_TRACE(QStringLiteral("linha %1, %2").arg(ordem).arg(nomes[i]).toStdString());
      const ord::Cursor::Bruto& b = linha[static_cast<std::size_t>(i)];
      const ord::Cursor::Bruto um = c.bruto(i);
      EXPECT_EQ(b.tipo, um.tipo);
      EXPECT_EQ(QByteArray(b.texto, b.tamanho), QByteArray(um.texto, um.tamanho));
      if (!haLinha) {
        EXPECT_EQ(b.tipo, T::Outro);
        continue;
      }
      const QVariant v = c.valor(i);
      const bool nula = ordem == 2 && i + 1 < c.colunas();
      if (sqlite) {
        EXPECT_EQ(b.tipo, nula ? T::Nulo : colunas[i].cheia);
      }
      switch (b.tipo) {
        case T::Nulo: EXPECT_TRUE(v.isNull()); break;
        case T::Inteiro:
          EXPECT_EQ(b.inteiro, um.inteiro);
          EXPECT_EQ(b.inteiro, v.toLongLong());
          break;
        case T::Real:
          EXPECT_EQ(b.real, um.real);
          EXPECT_EQ(b.real, v.toDouble());
          break;
        case T::Texto: EXPECT_EQ(QString::fromUtf8(b.texto, b.tamanho), v.toString()); break;
        case T::Outro: EXPECT_EQ(nula, v.isNull()); break;
      }
    }
  }
}

// A row kept (Cursor::linha) reads every cell as the cursor's own readers read
// it while the row was current, and keeps it after the cursor moved on and the
// statement ran again: every storage class, NULL (of each column's type),
// empty and accented text, texts read as numbers, truth values and dates, a
// number past 32 bits, decimals, small whole numbers; in a narrow row and in a
// wide one (the columns twice over), which a reader may keep another way.
TEST_P(Banco, LinhaGuardadaLeCadaCelulaComoOCursorLia) {
  db().executar("CREATE TABLE ORD_TESTE_LINHA (ORDEM INTEGER, I BIGINT, R DOUBLE PRECISION, T VARCHAR(40), "
                "B BYTEA, D DATE, N NUMERIC(15,4), L BOOLEAN, S SMALLINT)");
  const QString insercao =
      "INSERT INTO ORD_TESTE_LINHA (ORDEM, I, R, T, B, D, N, L, S) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
  db().executar(insercao, {1, Q_INT64_C(-5000000000), 0.1 + 0.2, QStringLiteral("Santa Bárbara d'Oeste"),
                           QByteArray("\x00\x01z", 3), QDate(2024, 3, 5), 1234.5678, true, -7});
  db().executar(insercao, {2, QVariant(), QVariant(), QStringLiteral(""), QVariant(), QVariant(), QVariant(),
                           QVariant(), QVariant()});
  db().executar(insercao, {3, 0, 2.5, QStringLiteral(" 12"), QByteArray(), QDate(1999, 12, 31), 0, false, 0});
  db().executar(insercao, {4, 1, -3.0, QStringLiteral("05/03/2024"), QByteArray("a", 1), QVariant(), -0.5, true, 1});
  db().executar(insercao, {5, 7, 1e-7, QStringLiteral("2024-03-05 10:20:30"), QVariant(), QDate(2024, 2, 29), 3,
                           QVariant(), 32000});
  const QString colunas = "ORDEM, I, R, T, B, D, N, L, S, CAST(I AS VARCHAR(30)) AS IT, CAST(R AS VARCHAR(30)) AS RT";
  const QString resto = " FROM ORD_TESTE_LINHA WHERE ORDEM >= ? ORDER BY ORDEM";
  const QString larga = ", ORDEM AS O2, I AS I2, R AS R2, T AS T2, B AS B2, D AS D2, N AS N2, L AS L2, S AS S2";
  for (const QString& sql : {"SELECT " + colunas + resto, "SELECT " + colunas + larga + resto}) {
    SCOPED_TRACE(sql.toStdString());
    struct Lido {
      QVariant valor;
      bool nulo;
      QString texto;
      qint64 inteiro;
      double numero;
      bool logico;
      QDate data;
    };
    std::vector<ord::Linha> guardadas;
    std::vector<std::vector<Lido>> lidas;
    {
      ord::Cursor c = db().cursor(sql, {1});
      while (c.proxima()) {
        guardadas.push_back(c.linha());
        std::vector<Lido> l;
        for (int i = 0; i < c.colunas(); ++i) {
          const QVariant v = c.valor(i);
          l.push_back({v, c.nulo(i), c.texto(i), c.inteiro(i), c.numero(i), c.logico(i), c.data(i)});
        }
        lidas.push_back(std::move(l));
      }
    }
    ASSERT_EQ(guardadas.size(), 5u);
    // The statement run again from another row on: the kept rows are their own.
    ord::Cursor outra = db().cursor(sql, {4});
    ASSERT_TRUE(outra.proxima());
    for (std::size_t r = 0; r < guardadas.size(); ++r) {
      const ord::Linha copia = guardadas[r];
      for (const ord::Linha* l : {static_cast<const ord::Linha*>(&guardadas[r]), &copia}) {
        ASSERT_EQ(l->colunas(), static_cast<int>(lidas[r].size()));
        for (int i = 0; i < l->colunas(); ++i) {
          SCOPED_TRACE(QStringLiteral("linha %1, coluna %2").arg(r + 1).arg(i).toStdString());
          const Lido& e = lidas[r][static_cast<std::size_t>(i)];
          EXPECT_EQ(l->valor(i), e.valor);
          EXPECT_EQ(l->valor(i).typeId(), e.valor.typeId());
          EXPECT_EQ(l->nulo(i), e.nulo);
          EXPECT_EQ(l->texto(i), e.texto);
          EXPECT_EQ(l->inteiro(i), e.inteiro);
          EXPECT_EQ(l->numero(i), e.numero);
          EXPECT_EQ(l->logico(i), e.logico);
          EXPECT_EQ(l->data(i), e.data);
        }
        EXPECT_EQ(l->texto(QStringLiteral("t")), lidas[r][3].texto);
        EXPECT_THROW(l->texto(QStringLiteral("NADA")), ord::ErroBanco);
        EXPECT_TRUE(l->nulo(l->colunas()));
        EXPECT_EQ(l->valor(-1), QVariant());
      }
    }
  }
}

// A flag or a whole number reads the same through the cursor, which takes
// the engine's own bytes, as through the kept row's value: NULL and 0 are
// false, any other integer true (the extremes of each width too), a boolean
// as itself, a text by the number it spells.
TEST_P(Banco, CursorLeLogicoEInteiroComoOValorDaLinha) {
  db().executar("CREATE TABLE ORD_TESTE_LOGICO (ORDEM INTEGER, I BIGINT, N INTEGER, P SMALLINT, B BOOLEAN, "
                "T VARCHAR(20))");
  struct Caso {
    const char* coluna;
    QVariant valor;
    bool logico;
    qint64 inteiro;
  };
  const std::vector<Caso> casos = {
      {"I", Q_INT64_C(0), false, 0},
      {"I", Q_INT64_C(-1), true, -1},
      {"I", Q_INT64_C(2), true, 2},
      {"I", std::numeric_limits<qint64>::max(), true, std::numeric_limits<qint64>::max()},
      {"I", std::numeric_limits<qint64>::min(), true, std::numeric_limits<qint64>::min()},
      {"I", QVariant(), false, 0},
      {"N", 0, false, 0},
      {"N", std::numeric_limits<int>::min(), true, std::numeric_limits<int>::min()},
      {"N", 1, true, 1},
      {"P", 0, false, 0},
      {"P", -7, true, -7},
      {"B", true, true, 1},
      {"B", false, false, 0},
      {"B", QVariant(), false, 0},
      {"T", QStringLiteral("1"), true, 1},
      {"T", QStringLiteral("0"), false, 0},
      {"T", QStringLiteral("abc"), false, 0},
  };
  for (std::size_t k = 0; k < casos.size(); ++k) {
    db().executar(QStringLiteral("INSERT INTO ORD_TESTE_LOGICO (ORDEM, %1) VALUES (?, ?)").arg(casos[k].coluna),
                  {static_cast<int>(k), casos[k].valor});
  }
  for (std::size_t k = 0; k < casos.size(); ++k) {
    const Caso& caso = casos[k];
    SCOPED_TRACE(QStringLiteral("%1 = %2").arg(caso.coluna, caso.valor.toString()).toStdString());
    const QString sql = QStringLiteral("SELECT %1 FROM ORD_TESTE_LOGICO WHERE ORDEM = ?").arg(caso.coluna);
    const auto linha = db().primeira(sql, {static_cast<int>(k)});
    ASSERT_TRUE(linha);
    ord::Cursor c = db().cursor(sql, {static_cast<int>(k)});
    ASSERT_TRUE(c.proxima());
    EXPECT_EQ(c.logico(0), caso.logico);
    EXPECT_EQ(c.inteiro(0), caso.inteiro);
    EXPECT_EQ(linha->logico(0), caso.logico);
    EXPECT_EQ(linha->inteiro(0), caso.inteiro);
  }
}

// A date kept as text reads the same by position as by name, whatever its
// form: ISO (with a time after it or not), Brazilian, or no date at all.
TEST_P(Banco, CursorLeDataGuardadaComoTextoComoALinha) {
  const struct {
    const char* texto;
    QDate data;
  } casos[] = {{"2024-03-05", QDate(2024, 3, 5)},  {"2024-03-05 10:20:30", QDate(2024, 3, 5)},
               {"05/03/2024", QDate(2024, 3, 5)},  {" 2024-03-05", QDate(2024, 3, 5)},
               {"2024-02-30", QDate()},            {"2024-3-5", QDate()},
               {"abc", QDate()},                   {"2024-02-29", QDate(2024, 2, 29)},
               {"2023-02-29", QDate()},            {"1900-02-29", QDate()},
               {"2000-02-29", QDate(2000, 2, 29)}, {"2024-04-31", QDate()},
               {"2024-12-31", QDate(2024, 12, 31)}, {"2025-01-01", QDate(2025, 1, 1)},
               {"2024-13-01", QDate()},            {"2024-00-10", QDate()},
               {"2024-01-00", QDate()},            {"0001-01-01", QDate(1, 1, 1)},
               {"9999-12-31", QDate(9999, 12, 31)}, {"1582-10-10", QDate(1582, 10, 10)},
               {"0000-01-01", QDate()}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.texto);
    const QString sql = QStringLiteral("SELECT CAST(? AS VARCHAR(30)) AS D");
    ord::Cursor c = db().cursor(sql, {QString::fromUtf8(caso.texto)});
    ASSERT_TRUE(c.proxima());
    EXPECT_EQ(c.data(0), caso.data);
    EXPECT_EQ(c.data(0), db().primeira(sql, {QString::fromUtf8(caso.texto)})->data(QStringLiteral("D")));
  }
}

TEST_P(Banco, ConsultaLidaDentroDaLeituraDelaMesmaEDepoisDeUmErro) {
  for (const char* nome : {"A", "B", "C"}) db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", nome}});
  const QString sql = "SELECT RazaoSocial FROM ENTIDADE WHERE RazaoSocial >= ? ORDER BY RazaoSocial";
  // The same statement read again inside its own reading (a tree walked by
  // parent) gets rows of its own; each reading keeps its place.
  QStringList pares;
  ord::Cursor fora = db().cursor(sql, {"A"});
  while (fora.proxima()) {
    ord::Cursor dentro = db().cursor(sql, {fora.texto(0)});
    while (dentro.proxima()) pares << fora.texto(0) + dentro.texto(0);
  }
  EXPECT_EQ(pares, QStringList({"AA", "AB", "AC", "BB", "BC", "CC"}));
  // A failed statement leaves nothing behind for the next one of the same text.
  const QString insercao = "INSERT INTO ESTADOS_ALIQ_DESTINO (ID_ESTADO_ORIGEM, ID_ESTADO_DESTINO) VALUES (?, ?)";
  EXPECT_THROW(db().executar(insercao, {1, 2}), ord::ErroBanco);
  EXPECT_THROW(db().executar(insercao, {1, 2}), ord::ErroBanco);
  EXPECT_EQ(db().consultar(sql, {"B"}).size(), 2u);
}

// Amounts in whole cents in the database round as the program's one helper
// does, half away from zero with binary noise taken out, on both engines:
// totals summed there must equal the sums of the parts shown.
TEST_P(Banco, CentavosNoBancoArredondamComoOPrograma) {
  // Far above real amounts too, where a nudge grown with the amount would
  // add whole cents: there the rule still takes the same steps everywhere.
  const double valores[] = {2.675,  1.005,  0.285,    8.345,   -0.125, -2.675,  0.004999, 0.005,
                            -0.005, 0.0,    -0.0,     1e12 + 0.005, 123456.785, 0.1 + 0.2, 1e-9, 99999999.995,
                            1e13,   1e13 + 0.005, -(1e13 + 0.004), 9999999999999.99, 5e12 + 0.002};
  for (double v : valores) {
    SCOPED_TRACE(v);
    const qint64 esperado = std::llround(ord::arredondar(v, 2) * 100.0);
    EXPECT_EQ(db().escalar("SELECT ORD_CENTAVOS(?)", {v}).toLongLong(), esperado);
  }
  EXPECT_TRUE(db().escalar("SELECT ORD_CENTAVOS(NULL)").isNull());
  EXPECT_EQ(db().escalar("SELECT ORD_CENTAVOS(?)", {2.675}).toLongLong(), 268);
  EXPECT_EQ(db().escalar("SELECT ORD_CENTAVOS(?)", {-0.125}).toLongLong(), -13);
  EXPECT_EQ(db().escalar("SELECT ORD_CENTAVOS(?)", {1e13}).toLongLong(), 1000000000000000);
  // SQLite sums a document's cents many columns a call: each sum that of the
  // roundings, NULLs passed over, 0 where there was nothing to sum.
  if (db().motor() != ord::Motor::SQLite) return;
  db().executar("CREATE TEMP TABLE ORD_TESTE_SOMAS (A REAL, B REAL, C REAL)");
  const QString somas = "SELECT ORD_PARTE(S, 0), ORD_PARTE(S, 1), ORD_PARTE(S, 2), ORD_PARTE(S, 3) "
                        "FROM (SELECT ORD_SOMAS_CENTAVOS(A, B, C) AS S FROM ORD_TESTE_SOMAS)";
  const auto ler = [&] {
    const ord::Linha l = *db().primeira(somas);
    std::vector<qint64> r;
    for (int i = 0; i < 4; ++i) r.push_back(l.valor(i).toLongLong());
    return r;
  };
  EXPECT_EQ(ler(), (std::vector<qint64>{0, 0, 0, 0}));
  qint64 a = 0, b = 0;
  for (double v : valores) {
    db().executar("INSERT INTO ORD_TESTE_SOMAS (A, B, C) VALUES (?, ?, NULL)", {v, v < 0 ? QVariant() : QVariant(-v)});
    a += std::llround(ord::arredondar(v, 2) * 100.0);
    if (v >= 0) b += std::llround(ord::arredondar(-v, 2) * 100.0);
  }
  db().executar("INSERT INTO ORD_TESTE_SOMAS (A, B, C) VALUES (7, NULL, NULL)");
  EXPECT_EQ(ler(), (std::vector<qint64>{a + 700, b, 0, 0}));
  // Cents already kept as whole numbers are summed as they are.
  const QString inteiras = "SELECT ORD_PARTE(S, 0), ORD_PARTE(S, 1), ORD_PARTE(S, 2) FROM (SELECT ORD_SOMAS("
                           "ORD_CENTAVOS(A), ORD_CENTAVOS(B), ORD_CENTAVOS(C)) AS S FROM ORD_TESTE_SOMAS %1)";
  for (const auto& [filtro, esperado] : std::vector<std::pair<QString, std::vector<qint64>>>{
           {"", {a + 700, b, 0}}, {"WHERE A IS NULL", {0, 0, 0}}}) {
    const ord::Linha l = *db().primeira(inteiras.arg(filtro));
    EXPECT_EQ((std::vector<qint64>{l.valor(0).toLongLong(), l.valor(1).toLongLong(), l.valor(2).toLongLong()}),
              esperado)
        << filtro.toStdString();
  }
  // Sums up to the last marked row by key, whatever order the rows come in:
  // the rows after it left out, the rows before it in, unmarked or not.
  db().executar("CREATE TEMP TABLE ORD_TESTE_MARCAS (K INTEGER, M INTEGER, A REAL, B REAL)");
  const QString ateMarca = "SELECT ORD_PARTE(S, 0), ORD_PARTE(S, 1) FROM (SELECT ORD_SOMAS_ATE_MARCA(K, M, A, B) AS S "
                           "FROM (SELECT * FROM ORD_TESTE_MARCAS ORDER BY %1))";
  const auto lerAteMarca = [&](const char* ordem) {
    const ord::Linha l = *db().primeira(ateMarca.arg(QLatin1String(ordem)));
    return std::vector<qint64>{l.valor(0).toLongLong(), l.valor(1).toLongLong()};
  };
  EXPECT_EQ(lerAteMarca("K"), (std::vector<qint64>{0, 0}));
  const struct {
    int k, m;
    QVariant a, b;
  } linhas[] = {{5, 0, 1.005, 1}, {2, 1, 2.675, QVariant()}, {9, 0, 100, 100}, {7, 1, -0.125, 0.004999},
                {1, 0, 0.5, 0.25}, {8, 0, 1000, 1000}, {3, 0, QVariant(), 2}};
  for (const auto& l : linhas) {
    db().executar("INSERT INTO ORD_TESTE_MARCAS (K, M, A, B) VALUES (?, ?, ?, ?)", {l.k, l.m, l.a, l.b});
  }
  for (const char* ordem : {"K", "K DESC", "A", "B DESC, K"}) {
    SCOPED_TRACE(ordem);
    // Keys 1, 2, 3, 5 and 7: the last mark is key 7.
    EXPECT_EQ(lerAteMarca(ordem), (std::vector<qint64>{50 + 268 + 101 - 13, 25 + 200 + 100}));
  }
  db().executar("UPDATE ORD_TESTE_MARCAS SET M = 0");
  EXPECT_EQ(lerAteMarca("K DESC"), (std::vector<qint64>{0, 0}));
  // Sums per key, as json_each reads them: rows without a key left out, a
  // key with nothing summed at 0.
  const QString porChave = "SELECT group_concat(J.key || '=' || J.value, ' ') FROM (SELECT ORD_SOMAS_POR_CHAVE(M, A) "
                           "AS S FROM ORD_TESTE_MARCAS WHERE K %1) P, json_each(P.S) J";
  db().executar("UPDATE ORD_TESTE_MARCAS SET M = K % 2 WHERE K <> 9");
  db().executar("UPDATE ORD_TESTE_MARCAS SET M = NULL WHERE K = 9");
  EXPECT_EQ(db().escalar(porChave.arg("< 8")).toString(), "0=268 1=138");
  EXPECT_EQ(db().escalar(porChave.arg("= 3")).toString(), "1=0");
  EXPECT_TRUE(db().escalar(porChave.arg("> 100")).isNull());
}

// A statement kept prepared answers for the values of each call, also when
// its first run was rolled back; one that failed to prepare is not taken as
// prepared.
TEST_P(Banco, ComandoPreparadoLeOsValoresDeCadaVezDepoisDeDesfazerEDeFalhar) {
  for (const char* nome : {"A", "B", "C"}) db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", nome}});
  const auto ler = [&](const QString& sql, const QVariant& v) {
    ord::Cursor c = db().cursorPreparado(sql, {v});
    return c.proxima() ? QStringLiteral("%1 %2").arg(c.inteiro(0)).arg(c.texto(1)) : QStringLiteral("nenhuma");
  };
  const QString contagem = "SELECT COUNT(*), MIN(RazaoSocial) FROM ENTIDADE WHERE RazaoSocial >= ?";
  {
    ord::Transacao t(db());
    EXPECT_EQ(ler(contagem, "B"), "2 B");
  }
  EXPECT_EQ(ler(contagem, "A"), "3 A");
  EXPECT_EQ(ler(contagem, "C"), "1 C");
  db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "D"}});
  EXPECT_EQ(ler(contagem, "C"), "2 C");

  const QString tardia = "SELECT X, 'y' FROM ORD_TESTE_PREPARO WHERE X = ?";
  EXPECT_THROW(ler(tardia, 1), ord::ErroBanco);
  EXPECT_THROW(ler(tardia, 1), ord::ErroBanco);
  db().executar("CREATE TABLE ORD_TESTE_PREPARO (X INTEGER)");
  EXPECT_EQ(ler(tardia, 1), "nenhuma");
  db().executar("INSERT INTO ORD_TESTE_PREPARO (X) VALUES (1)");
  EXPECT_EQ(ler(tardia, 1), "1 y");
}

// Bytes stored and read back unchanged: every byte value, none at all, and
// a document of megabytes, by name and by position.
TEST_P(Banco, BytesGuardadosVoltamIguais) {
  QByteArray todos(256, Qt::Uninitialized);
  for (int i = 0; i < 256; ++i) todos[i] = static_cast<char>(i);
  QByteArray grande(3 * 1024 * 1024 + 1, Qt::Uninitialized);
  for (qsizetype i = 0; i < grande.size(); ++i) grande[i] = static_cast<char>((i * 131 + i / 7) & 0xff);
  const struct {
    const char* nome;
    QByteArray bytes;
  } casos[] = {{"todos os valores", todos}, {"vazio", QByteArray("")}, {"grande", grande}};
  const QString sql = "SELECT Documento FROM R_MANUTENCAO_DOCUMENTOS WHERE ID_DOCUMENTO = ?";
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    const qint64 id = db().inserir("R_MANUTENCAO_DOCUMENTOS", "ID_DOCUMENTO", {{"Documento", caso.bytes}});
    const QVariant lido = db().escalar(sql, {id});
    EXPECT_EQ(lido.typeId(), QMetaType::QByteArray);
    EXPECT_FALSE(lido.isNull());
    EXPECT_EQ(lido.toByteArray(), caso.bytes);
    ord::Cursor c = db().cursor(sql, {id});
    ASSERT_TRUE(c.proxima());
    EXPECT_EQ(c.valor(0).toByteArray(), caso.bytes);
    // The same bytes found by their value.
    EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM R_MANUTENCAO_DOCUMENTOS WHERE Documento = ?", {caso.bytes}).toInt(),
              1);
  }
  if (db().motor() != ord::Motor::PostgreSQL) return;
  // A session whose server writes bytes in the older escaped form reads them the same.
  db().executar("SET bytea_output = 'escape'");
  const qint64 id = db().inserir("R_MANUTENCAO_DOCUMENTOS", "ID_DOCUMENTO", {{"Documento", todos}});
  EXPECT_EQ(db().escalar(sql, {id}).toByteArray(), todos);
}

// A long list read in portions inside a transaction: every row in order
// whatever the count against a portion's size, two of them read side by
// side with writes between their rows, and a reading given up half-way
// (also after the save point it was opened in was rolled back) leaves the
// transaction sound.
TEST_P(Banco, CursorEmPartesLeTodasAsLinhasComOutrosComandosNoMeio) {
  const QString sql = "WITH RECURSIVE S(N) AS (SELECT 1 UNION ALL SELECT N + 1 FROM S WHERE N < ?) "
                      "SELECT N, 'linha ' || CAST(N AS VARCHAR(10)) AS T, CAST(N AS DOUBLE PRECISION) / 4 AS R "
                      "FROM S WHERE N <= ? ORDER BY N";
  for (const int total : {0, 1, 999, 1000, 1001, 2000, 2500}) {
    SCOPED_TRACE(total);
    ord::Transacao t(db());
    ord::Cursor pares = db().cursorEmPartes(sql, {total, total});
    ord::Cursor impares = db().cursorEmPartes(sql, {total, total});
    const std::vector<ord::Linha> inteiras = db().consultar(sql, {total, total});
    int lidas = 0;
    while (pares.proxima()) {
      ++lidas;
      ASSERT_EQ(pares.inteiro(0), lidas);
      const ord::Linha& esperada = inteiras[static_cast<std::size_t>(lidas - 1)];
      EXPECT_EQ(pares.texto(1), esperada.texto("T"));
      EXPECT_EQ(pares.numero(2), esperada.numero("R"));
      EXPECT_EQ(pares.valor(2).typeId(), esperada.valor("R").typeId());
      if (lidas % 2 == 0) continue;
      ASSERT_TRUE(impares.proxima());
      EXPECT_EQ(impares.inteiro(0), (lidas + 1) / 2);
      if (lidas % 400 == 1) db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", QString::number(lidas)}});
    }
    EXPECT_EQ(lidas, total);
    EXPECT_FALSE(pares.proxima());
    t.confirmar();
  }
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ENTIDADE").toInt(), 0 + 1 + 3 + 3 + 3 + 5 + 7);

  ord::Transacao t(db());
  {
    ord::Cursor meio = db().cursorEmPartes(sql, {2500, 2500});
    for (int i = 0; i < 1500; ++i) ASSERT_TRUE(meio.proxima());
  }
  std::optional<ord::Cursor> desfeito;
  {
    ord::Transacao interna(db());
    desfeito.emplace(db().cursorEmPartes(sql, {2500, 2500}));
    ASSERT_TRUE(desfeito->proxima());
  }
  desfeito.reset();
  db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Depois"}});
  t.confirmar();
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ENTIDADE WHERE RazaoSocial = 'Depois'").toInt(), 1);
  // Outside a transaction it reads as any cursor.
  ord::Cursor fora = db().cursorEmPartes(sql, {1500, 1500});
  int lidas = 0;
  while (fora.proxima()) ++lidas;
  EXPECT_EQ(lidas, 1500);
}

// A long list read from its first row to its last as the server sends it:
// every row in order whatever its count, in a transaction and outside one;
// statements sent before its last row (a write, a list read in portions)
// leave the rest of its rows to it; a reading given up half-way, also in a
// save point rolled back, leaves the session and its transaction sound.
TEST_P(Banco, CursorCorridoLeTodasAsLinhasComOutrosComandosNoMeio) {
  const QString sql = "WITH RECURSIVE S(N) AS (SELECT 1 UNION ALL SELECT N + 1 FROM S WHERE N < ?) "
                      "SELECT N, 'linha ' || CAST(N AS VARCHAR(10)) AS T, CAST(N AS DOUBLE PRECISION) / 4 AS R "
                      "FROM S WHERE N <= ? ORDER BY N";
  int escritas = 0;
  for (const bool emTransacao : {true, false}) {
    for (const int total : {0, 1, 2, 1500}) {
      SCOPED_TRACE(QStringLiteral("%1 linhas%2").arg(total).arg(emTransacao ? " numa transação" : "").toStdString());
      std::optional<ord::Transacao> t;
      if (emTransacao) t.emplace(db());
      const std::vector<ord::Linha> inteiras = db().consultar(sql, {total, total});
      ord::Cursor c = db().cursorCorrido(sql, {total, total});
      int lidas = 0;
      while (c.proxima()) {
        ++lidas;
        ASSERT_EQ(c.inteiro(0), lidas);
        const ord::Linha& esperada = inteiras[static_cast<std::size_t>(lidas - 1)];
        EXPECT_EQ(c.texto(1), esperada.texto("T"));
        EXPECT_EQ(c.numero(2), esperada.numero("R"));
        EXPECT_EQ(c.valor(2).typeId(), esperada.valor("R").typeId());
        if (lidas % 700 == 1) {
          db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", QString::number(lidas)}});
          ++escritas;
        }
        if (lidas == 2 && emTransacao) {
          ord::Cursor partes = db().cursorEmPartes(sql, {1001, 1001});
          int n = 0;
          while (partes.proxima()) ++n;
          EXPECT_EQ(n, 1001);
        }
      }
      EXPECT_EQ(lidas, total);
      EXPECT_FALSE(c.proxima());
      if (t) t->confirmar();
    }
  }
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ENTIDADE").toInt(), escritas);

  ord::Transacao t(db());
  {
    ord::Cursor meio = db().cursorCorrido(sql, {2500, 2500});
    for (int i = 0; i < 1500; ++i) ASSERT_TRUE(meio.proxima());
  }
  std::optional<ord::Cursor> desfeito;
  {
    ord::Transacao interna(db());
    desfeito.emplace(db().cursorCorrido(sql, {2500, 2500}));
    ASSERT_TRUE(desfeito->proxima());
  }
  desfeito.reset();
  db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Depois"}});
  t.confirmar();
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ENTIDADE WHERE RazaoSocial = 'Depois'").toInt(), 1);
}

// Every kind of value a caller binds is stored as the engine should keep it
// and read back the same: integers (booleans as 0 and 1, unsigned past 32
// bits), reals to the last bit, texts in every UTF-8 length (a character
// outside the 16-bit plane among them), an empty text that is not NULL,
// dates as ISO text, times to the second, bytes, and each kind of NULL. On
// SQLite the value as bound is also asked for its storage class.
TEST_P(Banco, CadaTipoDeValorLigadoEGuardadoELidoIgual) {
  db().executar("CREATE TABLE ORD_TESTE_VALORES (ORDEM INTEGER, I BIGINT, R DOUBLE PRECISION, T VARCHAR(60), "
                "D DATE, H TIME, DH TIMESTAMP, B BYTEA)");
  enum class Le { Inteiro, Real, Texto, Data, Hora, DataHora, Bytes };
  const struct {
    const char* nome;
    QVariant valor;
    Le le;
    const char* classe;    // typeof() of the value bound, on SQLite
    const char* esperado;  // the text it reads as (null: NULL)
  } casos[] = {
      {"verdadeiro", true, Le::Inteiro, "integer", "1"},
      {"falso", false, Le::Inteiro, "integer", "0"},
      {"int", -7, Le::Inteiro, "integer", "-7"},
      {"64 bits", Q_INT64_C(5000000000), Le::Inteiro, "integer", "5000000000"},
      {"sem sinal", 4000000000U, Le::Inteiro, "integer", "4000000000"},
      {"curto", QVariant::fromValue<short>(-3), Le::Inteiro, "integer", "-3"},
      {"double", 0.1 + 0.2, Le::Real, "real", nullptr},
      {"float", 2.5F, Le::Real, "real", nullptr},
      {"texto", QStringLiteral("Santa Bárbara d'Oeste"), Le::Texto, "text", "Santa Bárbara d'Oeste"},
      {"três bytes", QStringLiteral("€ 10 — ok"), Le::Texto, "text", "€ 10 — ok"},
      {"fora do plano", QStringLiteral("a\U0001F600b"), Le::Texto, "text", "a\U0001F600b"},
      {"vazio", QStringLiteral(""), Le::Texto, "text", ""},
      // PostgreSQL would end the text at the first NUL: both engines drop them.
      {"nulos no meio", QString::fromUtf16(u"a\0b\0", 4), Le::Texto, "text", "ab"},
      {"nulo e fora do plano", QString::fromUtf16(u"\0a\U0001F600\0b", 6), Le::Texto, "text", "a\U0001F600b"},
      {"texto nulo", QString(), Le::Texto, "null", nullptr},
      {"data", QDate(2024, 3, 5), Le::Data, "text", "2024-03-05"},
      {"data antiga", QDate(987, 1, 2), Le::Data, "text", "0987-01-02"},
      {"data nula", QDate(), Le::Data, "null", nullptr},
      {"hora", QTime(9, 5, 7, 450), Le::Hora, "text", "09:05:07"},
      {"hora inválida", QTime(), Le::Hora, "null", nullptr},
      {"data e hora", QDateTime(QDate(2024, 3, 5), QTime(23, 59, 58, 999)), Le::DataHora, "text",
       "2024-03-05 23:59:58"},
      {"bytes", QByteArray("\x00\x01z", 3), Le::Bytes, "blob", nullptr},
      {"nulo", QVariant(), Le::Texto, "null", nullptr},
  };
  const char* colunas[] = {"I", "R", "T", "D", "H", "DH", "B"};
  int ordem = 0;
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    const QString coluna = QString::fromLatin1(colunas[static_cast<int>(caso.le)]);
    const bool nulo = QByteArray(caso.classe) == "null";
    ++ordem;
    db().executar("INSERT INTO ORD_TESTE_VALORES (ORDEM, " + coluna + ") VALUES (?, ?)", {ordem, caso.valor});
    ord::Cursor c = db().cursor("SELECT " + coluna + " FROM ORD_TESTE_VALORES WHERE ORDEM = ?", {ordem});
    ASSERT_TRUE(c.proxima());
    EXPECT_EQ(c.nulo(0), nulo);
    if (!nulo) {
      switch (caso.le) {
        case Le::Inteiro: EXPECT_EQ(QString::number(c.inteiro(0)), QString::fromUtf8(caso.esperado)); break;
        case Le::Real: EXPECT_EQ(c.numero(0), caso.valor.toDouble()); break;
        case Le::Texto: EXPECT_EQ(c.texto(0), QString::fromUtf8(caso.esperado)); break;
        case Le::Data: EXPECT_EQ(c.data(0), caso.valor.toDate()); break;
        case Le::Hora: EXPECT_EQ(c.texto(0).left(8), QString::fromUtf8(caso.esperado)); break;
        case Le::DataHora: EXPECT_EQ(c.data(0), caso.valor.toDateTime().date()); break;
        case Le::Bytes: EXPECT_EQ(c.valor(0).toByteArray(), caso.valor.toByteArray()); break;
      }
    }
    if (GetParam() != ord::Motor::SQLite) continue;
    // The value as bound, before any column's affinity: its class and its text.
    ord::Cursor v = db().cursor("SELECT typeof(?), CAST(? AS TEXT)", {caso.valor, caso.valor});
    ASSERT_TRUE(v.proxima());
    EXPECT_EQ(v.texto(0), QString::fromLatin1(caso.classe));
    if (caso.esperado) {
      EXPECT_EQ(v.texto(1), QString::fromUtf8(caso.esperado));
    }
  }
  if (GetParam() != ord::Motor::SQLite) return;
  // All of them in one statement, each twice: texts and values of other
  // kinds side by side, every text in one buffer bound after the others.
  QString todos = QStringLiteral("SELECT ");
  ord::Params valores;
  for (const auto& caso : casos) {
    if (!valores.isEmpty()) todos += QStringLiteral(", ");
    todos += QStringLiteral("typeof(?), CAST(? AS TEXT)");
    valores << caso.valor << caso.valor;
  }
  ord::Cursor juntos = db().cursor(todos, valores);
  ASSERT_TRUE(juntos.proxima());
  for (std::size_t i = 0; i < std::size(casos); ++i) {
    SCOPED_TRACE(casos[i].nome);
    const int coluna = static_cast<int>(2 * i);
    EXPECT_EQ(juntos.texto(coluna), QString::fromLatin1(casos[i].classe));
    if (casos[i].esperado) {
      EXPECT_EQ(juntos.texto(coluna + 1), QString::fromUtf8(casos[i].esperado));
    }
  }
  // A kept statement given no values reads its markers as NULL, not as the
  // values of its last use.
  const QString sql = "SELECT COUNT(*) FROM ORD_TESTE_VALORES WHERE ORDEM = ? OR ? IS NULL";
  EXPECT_EQ(db().escalar(sql, {1, 1}).toInt(), 1);
  EXPECT_EQ(db().escalar(sql).toInt(), ordem);
}

// Two tables' declared numbers: one with many columns, found by a table of
// their names, and one with a few, compared one by one. The same rules for
// both: a column named in any letter case, the first of two declarations
// of one name, an undeclared column never checked.
ord::DominioNumero quantiaTeste(int i) {
  return ord::dominioValor(QStringLiteral("V%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Valor %1").arg(i));
}

const ord::DominiosDaTabela kDominiosLarga(QStringLiteral("ORD_TESTE_DOMINIOS_LARGA"), [] {
  std::vector<ord::DominioNumero> d;
  for (int i = 1; i <= 20; ++i) d.push_back(quantiaTeste(i));
  // Declared again in another case, with another sign: the first counts.
  d.push_back(ord::dominioValor(QStringLiteral("v01"), QStringLiteral("Outra"), ord::Sinal::Qualquer));
  d.push_back(ord::dominioQuantidade(QStringLiteral("Qtde"), QStringLiteral("Quantidade")));
  d.push_back(ord::dominioValor(QStringLiteral("Valor_Total_Com_Desconto"), QStringLiteral("Total")));
  return d;
}());

const ord::DominiosDaTabela kDominiosEstreita(QStringLiteral("ORD_TESTE_DOMINIOS_ESTREITA"), [] {
  std::vector<ord::DominioNumero> d{quantiaTeste(1), quantiaTeste(2)};
  d.push_back(ord::dominioValor(QStringLiteral("v01"), QStringLiteral("Outra"), ord::Sinal::Qualquer));
  d.push_back(ord::dominioQuantidade(QStringLiteral("Qtde"), QStringLiteral("Quantidade")));
  d.push_back(ord::dominioValor(QStringLiteral("Valor_Total_Com_Desconto"), QStringLiteral("Total")));
  return d;
}());

TEST_P(Banco, NumerosDeclaradosVerificadosEmQualquerGrafiaDaColuna) {
  const struct {
    const char* coluna;
    double valor;
    const char* recusa;  // the refused number's caption; null: written
  } casos[] = {
      {"V01", 10.5, nullptr},
      {"V01", -1, "Valor 1"},
      {"v01", -1, "Valor 1"},
      {"V02", 1e13, "Valor 2"},
      {"v02", 9999999999999.99, nullptr},
      {"QTDE", 0, "Quantidade"},
      {"qtde", 1.23456, "Quantidade"},
      {"Qtde", 2.5, nullptr},
      {"OUTRA", -1e20, nullptr},
      {"V0", -1, nullptr},
      {"V011", -1, nullptr},
      {"VALOR_TOTAL_COM_DESCONTO", -0.01, "Total"},
      {"valor_total_com_desconto", 1e14, "Total"},
      {"Valor_Total_Com_Desconto", 0, nullptr},
      {"Valor_Total_Sem_Desconto", -5, nullptr},
      {"Valor_Total_Com_Descontos", -5, nullptr},
  };
  for (const char* tabela : {"ORD_TESTE_DOMINIOS_LARGA", "ORD_TESTE_DOMINIOS_ESTREITA"}) {
    db().executar(QStringLiteral("CREATE TABLE %1 (ID INTEGER PRIMARY KEY, V01 DOUBLE PRECISION, V02 DOUBLE PRECISION, "
                                 "QTDE DOUBLE PRECISION, OUTRA DOUBLE PRECISION, V0 DOUBLE PRECISION, "
                                 "V011 DOUBLE PRECISION, VALOR_TOTAL_COM_DESCONTO DOUBLE PRECISION, "
                                 "VALOR_TOTAL_SEM_DESCONTO DOUBLE PRECISION, VALOR_TOTAL_COM_DESCONTOS DOUBLE PRECISION)")
                      .arg(QLatin1String(tabela)));
    int id = 0;
    for (const auto& caso : casos) {
      SCOPED_TRACE(std::string(tabela) + " " + caso.coluna + " " + std::to_string(caso.valor));
      const ord::Valores v{{QStringLiteral("ID"), ++id}, {QString::fromLatin1(caso.coluna), caso.valor}};
      const QString t = QString::fromLatin1(tabela);
      try {
        db().inserir(t, QStringLiteral("ID"), v);
        EXPECT_EQ(caso.recusa, nullptr) << "gravado";
        EXPECT_EQ(db().escalar(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?").arg(QLatin1String(caso.coluna), t),
                               {id})
                      .toDouble(),
                  caso.valor);
      } catch (const ord::Recusa& e) {
        ASSERT_NE(caso.recusa, nullptr) << e.texto().toStdString();
        EXPECT_TRUE(e.texto().contains(u'"' + QString::fromUtf8(caso.recusa) + u'"')) << e.texto().toStdString();
        EXPECT_TRUE(e.texto().endsWith(QStringLiteral("Nada foi gravado."))) << e.texto().toStdString();
        EXPECT_FALSE(db().primeira(QStringLiteral("SELECT ID FROM %1 WHERE ID = ?").arg(t), {id}).has_value());
        // The same value as an update of the row, refused alike.
        db().inserir(t, QStringLiteral("ID"), {{QStringLiteral("ID"), id}});
        EXPECT_THROW(db().atualizar(t, QStringLiteral("ID"), id, {v[1]}), ord::Recusa);
      }
    }
  }
}

ORDANIX_NOS_DOIS_MOTORES(Banco);

}  // namespace

namespace {

// The libraries a process has mapped whose file name holds `parte`.
int mapeadas(const char* parte) {
  QFile f(QStringLiteral("/proc/self/maps"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  QSet<QByteArray> arquivos;
  for (const QByteArray& l : f.readAll().split('\n')) {
    const QByteArray arquivo = l.mid(l.lastIndexOf(' ') + 1);
    if (arquivo.contains(parte)) arquivos.insert(arquivo);
  }
  return static_cast<int>(arquivos.size());
}

// The embedded database maps neither libpq nor the module that brings it;
// the first PostgreSQL connection loads them.
TEST(BancoEmbutido, NaoCarregaOLibpqQueSoOPostgreSQLUsa) {
  QTemporaryDir pasta;
  ord::ConfigBanco cfg;
  cfg.arquivo = pasta.filePath("empresa.db");
  auto b = ord::Banco::abrir(cfg);
  EXPECT_EQ(b->escalar("SELECT 1").toInt(), 1);
  EXPECT_EQ(mapeadas("libpq"), 0);
  EXPECT_EQ(mapeadas("libordanix_pg"), 0);
  if (!teste::postgresDisponivel()) return;
  teste::BancoTeste pg(ord::Motor::PostgreSQL);
  EXPECT_EQ(mapeadas("libordanix_pg"), 1);
  EXPECT_EQ(mapeadas("libpq"), 1);
}

// The embedded engine gathers no statistics by itself: a connection that
// closes leaves them for the tables its filtered reads went through, so a
// later list picks its index by them. (PostgreSQL's server keeps its own.)
TEST(BancoEmbutido, ConexaoQueFechaDeixaAsEstatisticasDasTabelasQueConsultou) {
  QTemporaryDir pasta;
  ord::ConfigBanco cfg;
  cfg.arquivo = pasta.filePath("empresa.db");
  {
    auto b = ord::Banco::abrir(cfg);
    b->executar("CREATE TABLE TITULOS (ID INTEGER PRIMARY KEY, NOTA INTEGER, VENCIMENTO TEXT)");
    b->executar("CREATE INDEX IX_TITULOS_NOTA ON TITULOS (NOTA)");
    std::vector<ord::Params> linhas;
    for (int i = 0; i < 500; ++i) linhas.push_back({i / 3, QStringLiteral("2024-03-%1").arg(1 + i % 28)});
    b->executarLote("INSERT INTO TITULOS (NOTA, VENCIMENTO) VALUES (?, ?)", linhas);
    EXPECT_EQ(b->consultar("SELECT ID FROM TITULOS WHERE NOTA = ?", {7}).size(), 3u);
  }
  auto b = ord::Banco::abrir(cfg);
  EXPECT_EQ(b->escalar("SELECT COUNT(*) FROM sqlite_stat1 WHERE tbl = 'TITULOS' AND idx = 'IX_TITULOS_NOTA'").toInt(),
            1);
}

// The shared server: what a workstation sees when the server drops its
// session (a restart does the same) and when it cannot open one.
class ConexaoPostgres : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!teste::postgresDisponivel()) GTEST_SKIP() << "PostgreSQL de teste não configurado (ORDANIX_TEST_PG)";
    bt_ = std::make_unique<teste::BancoTeste>(ord::Motor::PostgreSQL);
  }
  ord::Banco& db() { return bt_->banco(); }
  // Ends this workstation's session from another one, as a server restart would.
  qint64 derrubarSessao() {
    const qint64 pid = db().escalar("SELECT pg_backend_pid()").toLongLong();
    bt_->outraConexao()->executar("SELECT pg_terminate_backend(?)", {pid});
    return pid;
  }
  static void esperaPerdida(const std::function<void()>& acao) {
    try {
      acao();
      FAIL() << "esperava a conexão perdida";
    } catch (const ord::ErroBanco& e) {
      EXPECT_EQ(e.tipo(), ord::ErroBanco::Tipo::ConexaoPerdida) << e.texto().toStdString();
      // The user's message alone, in Portuguese: the server's own words go to the log.
      EXPECT_TRUE(e.texto().startsWith("A conexão com o banco de dados foi perdida")) << e.texto().toStdString();
      EXPECT_FALSE(e.texto().contains("server")) << e.texto().toStdString();
      EXPECT_FALSE(e.texto().contains("\n\n")) << e.texto().toStdString();
    }
  }
  std::unique_ptr<teste::BancoTeste> bt_;
};

TEST_F(ConexaoPostgres, SessaoDerrubadaFalhaAAcaoEmPortuguesEAProximaReabre) {
  const qint64 pid = derrubarSessao();
  esperaPerdida([&] { db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Fora de transação"}}); });
  // The next action opens a new session; the failed insert was not run again.
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ENTIDADE").toInt(), 0);
  EXPECT_NE(db().escalar("SELECT pg_backend_pid()").toLongLong(), pid);
}

TEST_F(ConexaoPostgres, EscritaInterrompidaNaoDeixaNadaENaoContinuaNumaSessaoNova) {
  {
    ord::Transacao t(db());
    db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Primeira"}});
    derrubarSessao();
    esperaPerdida([&] { db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Segunda"}}); });
    // The rest of the action cannot go on in a new session as if the first
    // half had been written, nor be confirmed.
    esperaPerdida([&] { db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Terceira"}}); });
    esperaPerdida([&] { t.confirmar(); });
  }
  EXPECT_EQ(db().profundidadeTransacao(), 0);
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ENTIDADE").toInt(), 0);
  // And the connection serves the actions after it.
  db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Depois"}});
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ENTIDADE").toInt(), 1);
}

// A failure that the action caught leaves the server's transaction aborted;
// confirming it must fail, not answer as if the action had been written.
TEST_F(ConexaoPostgres, ConfirmarTransacaoQueUmaFalhaAbortouDizQueNadaFoiGravado) {
  {
    ord::Transacao t(db());
    db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Antes da falha"}});
    EXPECT_THROW(db().executar("SELECT * FROM TABELA_QUE_NAO_EXISTE"), ord::ErroBanco);
    try {
      t.confirmar();
      FAIL() << "esperava ErroBanco ao confirmar";
    } catch (const ord::ErroBanco& e) {
      EXPECT_TRUE(e.texto().contains("nada dela foi gravado")) << e.texto().toStdString();
    }
  }
  EXPECT_EQ(db().profundidadeTransacao(), 0);
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ENTIDADE").toInt(), 0);
  // The connection serves the next action.
  ord::Transacao t(db());
  db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Depois"}});
  t.confirmar();
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ENTIDADE").toInt(), 1);
}

// A lock sent with the next statement: the server takes it (waiting for the
// other workstation that holds it) and only then runs the next statement,
// which sees what the other workstation wrote and committed meanwhile.
TEST_F(ConexaoPostgres, TravaComOSeguinteEsperaAOutraEstacaoAntesDeLer) {
  const qint64 id = db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Travada"}});
  auto outra = bt_->outraConexao();
  ord::Transacao daOutra(*outra);
  outra->executar("SELECT ID_ENTIDADE FROM ENTIDADE WHERE ID_ENTIDADE = ? FOR UPDATE", {id});
  for (int i = 0; i < 3; ++i) outra->inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Da outra"}});

  std::atomic<qint64> pid = 0;
  std::atomic<bool> terminou = false;
  int vistas = -1;
  std::string falha;
  std::thread estacao([&] {
    try {
      auto b = bt_->outraConexao();
      pid = b->escalar("SELECT pg_backend_pid()").toLongLong();
      ord::Transacao t(*b);
      b->executarComOSeguinte("SELECT ID_ENTIDADE FROM ENTIDADE WHERE ID_ENTIDADE = ? FOR UPDATE", {id});
      vistas = b->escalar("SELECT COUNT(*) FROM ENTIDADE WHERE RazaoSocial = ?", {"Da outra"}).toInt();
      t.confirmar();
    } catch (const std::exception& e) {
      falha = e.what();
    }
    terminou = true;
  });
  // The other workstation commits only once this one waits for its lock.
  while (!terminou && (pid == 0 || db().escalar("SELECT COUNT(*) FROM pg_locks WHERE pid = ? AND NOT granted",
                                                {pid.load()})
                                           .toInt() == 0)) {
    std::this_thread::yield();
  }
  daOutra.confirmar();
  estacao.join();
  ASSERT_EQ(falha, "");
  EXPECT_EQ(vistas, 3);
}

// Statements prepared on a session that the server dropped are prepared
// again on the new one.
TEST_F(ConexaoPostgres, ComandoPreparadoServeNaSessaoReaberta) {
  const QString sql = "SELECT COUNT(*) FROM ENTIDADE WHERE RazaoSocial >= ?";
  const auto contar = [&] {
    ord::Cursor c = db().cursorPreparado(sql, {"A"});
    return c.proxima() ? c.inteiro(0) : -1;
  };
  EXPECT_EQ(contar(), 0);
  derrubarSessao();
  esperaPerdida([&] { contar(); });
  db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Depois"}});
  EXPECT_EQ(contar(), 1);
}

// A list read in portions that fails after its first portion: the failure
// is reported where the reading stands, as the statement's own would be.
TEST_F(ConexaoPostgres, CursorEmPartesQueFalhaNoMeioDizAFalha) {
  const QString sql = "SELECT N, 1 / (1500 - N) FROM generate_series(1, 3000) AS S(N)";
  {
    ord::Transacao t(db());
    ord::Cursor c = db().cursorEmPartes(sql);
    int lidas = 0;
    try {
      while (c.proxima()) ++lidas;
      FAIL() << "esperava a divisão por zero";
    } catch (const ord::ErroBanco& e) {
      EXPECT_EQ(e.tipo(), ord::ErroBanco::Tipo::Outro);
      EXPECT_TRUE(e.texto().startsWith("Erro no banco de dados: ")) << e.texto().toStdString();
      EXPECT_TRUE(e.texto().contains("zero")) << e.texto().toStdString();
    }
    EXPECT_EQ(lidas, 1000);
  }
  EXPECT_EQ(db().escalar("SELECT 1").toInt(), 1);

  // The next portion is on its way while the first is read, and fails: a
  // statement sent meanwhile fails (its transaction failed with the
  // portion), the reading fails where it stands for its own reason, and the
  // transaction given up is rolled back, also when nothing was sent after
  // the failed portion but the ROLLBACK.
  {
    ord::Transacao t(db());
    ord::Cursor c = db().cursorEmPartes(sql);
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(c.proxima());
    EXPECT_THROW(db().escalar("SELECT 1"), ord::ErroBanco);
    try {
      c.proxima();
      ADD_FAILURE() << "esperava a divisão por zero";
    } catch (const ord::ErroBanco& e) {
      EXPECT_EQ(e.tipo(), ord::ErroBanco::Tipo::Outro);
      EXPECT_TRUE(e.texto().contains("zero")) << e.texto().toStdString();
    }
  }
  EXPECT_EQ(db().escalar("SELECT 1").toInt(), 1);
  {
    std::optional<ord::Cursor> c;
    {
      ord::Transacao t(db());
      db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Desfeita"}});
      c.emplace(db().cursorEmPartes(sql));
      for (int i = 0; i < 1000; ++i) ASSERT_TRUE(c->proxima());
    }
  }
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ENTIDADE WHERE RazaoSocial = 'Desfeita'").toInt(), 0);
  EXPECT_EQ(db().escalar("SELECT 1").toInt(), 1);

  // The session dropped between two portions: a lost connection, as for any
  // statement; the rest of the action fails the same way and the next one
  // opens a new session.
  {
    ord::Transacao t(db());
    db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Antes"}});
    ord::Cursor c = db().cursorEmPartes("SELECT N FROM generate_series(1, 3000) AS S(N)");
    ASSERT_TRUE(c.proxima());
    derrubarSessao();
    esperaPerdida([&] {
      while (c.proxima()) {
      }
    });
    esperaPerdida([&] { t.confirmar(); });
  }
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ENTIDADE").toInt(), 0);
}

// A list read as the server sends it that fails after its first rows: the
// rows before the failure are read, and the failure is reported where the
// reading stands, as the statement's own would be; a statement sent
// meanwhile meets the failed transaction, the reading still fails for its
// own reason, and the action given up is rolled back.
TEST_F(ConexaoPostgres, CursorCorridoQueFalhaNoMeioDizAFalha) {
  const QString sql = "SELECT N, 1 / (1500 - N) FROM generate_series(1, 3000) AS S(N)";
  const auto lerAteAFalha = [](ord::Cursor& c, int& lidas) {
    try {
      while (c.proxima()) ++lidas;
      ADD_FAILURE() << "esperava a divisão por zero";
    } catch (const ord::ErroBanco& e) {
      EXPECT_EQ(e.tipo(), ord::ErroBanco::Tipo::Outro);
      EXPECT_TRUE(e.texto().startsWith("Erro no banco de dados: ")) << e.texto().toStdString();
      EXPECT_TRUE(e.texto().contains("zero")) << e.texto().toStdString();
    }
  };
  for (const bool emTransacao : {true, false}) {
    SCOPED_TRACE(emTransacao ? "numa transação" : "fora de uma transação");
    std::optional<ord::Transacao> t;
    if (emTransacao) t.emplace(db());
    ord::Cursor c = db().cursorCorrido(sql);
    int lidas = 0;
    lerAteAFalha(c, lidas);
    EXPECT_EQ(lidas, 1499);
  }
  EXPECT_EQ(db().escalar("SELECT 1").toInt(), 1);
  {
    std::optional<ord::Cursor> c;
    {
      ord::Transacao t(db());
      db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Desfeita"}});
      c.emplace(db().cursorCorrido(sql));
      for (int i = 0; i < 10; ++i) ASSERT_TRUE(c->proxima());
      EXPECT_THROW(db().escalar("SELECT 1"), ord::ErroBanco);
      int lidas = 10;
      lerAteAFalha(*c, lidas);
      EXPECT_EQ(lidas, 1499);
    }
  }
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ENTIDADE WHERE RazaoSocial = 'Desfeita'").toInt(), 0);
  EXPECT_EQ(db().escalar("SELECT 1").toInt(), 1);
}

TEST_F(ConexaoPostgres, FalhaAoAbrirDizOMotivoEmPortuguesAntesDoTextoDoDriver) {
  // A user that must give its password (the test server asks it of this user only).
  try {
    db().executar("CREATE ROLE ord_senha_teste LOGIN PASSWORD 'certa'");
  } catch (const ord::ErroBanco&) {  // made by an earlier test on this server
  }
  struct Caso {
    const char* nome;
    std::function<void(ord::ConfigBanco&)> mudar;
    const char* frase;
  };
  const std::vector<Caso> casos = {
      {"servidor fora do ar", [](ord::ConfigBanco& c) { c.porta = 1; }, "não responde"},
      {"banco inexistente", [](ord::ConfigBanco& c) { c.nome = "ord_banco_que_nao_existe"; }, "não existe no servidor"},
      {"senha errada",
       [](ord::ConfigBanco& c) {
         c.usuario = "ord_senha_teste";
         c.senha = "errada";
       },
       "recusou o usuário"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    ord::ConfigBanco cfg = bt_->config();
    caso.mudar(cfg);
    try {
      ord::Banco::abrir(cfg);
      ADD_FAILURE() << "abriu";
    } catch (const ord::ErroBanco& e) {
      EXPECT_TRUE(e.texto().startsWith(QString::fromUtf8(caso.frase)) || e.texto().contains(caso.frase))
          << e.texto().toStdString();
      // The sentence comes first, then the driver's own text.
     
      EXPECT_GT(e.texto().indexOf("Detalhe: "), e.texto().indexOf(caso.frase)) << e.texto().toStdString();
      EXPECT_FALSE(e.texto().section("Detalhe: ", 1).trimmed().isEmpty());
    }
  }
}

}  // namespace

}  // namespace test_banco
