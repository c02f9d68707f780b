// The titles the instalment rule writes for each carrier: their columns, the
// replacement of a document's earlier titles, and what is refused.
#include <QDate>
#include <QThread>
#include <QTime>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "finance/apoio_financeiro.h"
#include "finance/apoio_fluxo_caixa.h"
#include "finance/mdl_baixas.h"
#include "finance/mdl_funcoes_financeiro.h"
#include "finance/mdl_parcelas.h"
#include "foundation/mdl_globais.h"
#include "support/banco_teste.h"
#include "support/fabrica.h"
#include "support/linha_antiga.h"

namespace test_parcelas_geracao {

namespace {

namespace P = MDL_PARCELAS;
using P::Geracao;
using P::Portador;

// Runs PLANO_DE_PARCELAS on real documents and compares the rows it leaves in C_PAGAR_RECEBER. The
// helpers write an outgoing invoice, a receipt or a voucher, add older titles to it, and list the
// keys of its titles before and after a run. Comparing keys shows whether titles were kept or
// replaced, even where the values are equal. Several tests open a second connection in a thread to
// act as another workstation, and others make the run fail halfway to see that nothing is half
// written.
class GeracaoTitulos : public teste::ComBanco {
 public:
  void SetUp() override {
    ComBanco::SetUp();
    if (IsSkipped()) return;
    // The session's date and user go into the last-change stamp of each title, so they are fixed
    // here and compared later.
    MDL_GLOBAIS::DATA_SISTEMA = QDate(2024, 3, 5);
    MDL_GLOBAIS::USUARIO_LOGADO = "ana";
    empresa = teste::criarEmpresa("Ordanix Indústria", "Ordanix", "");
    MDL_GLOBAIS::ID_EMPRESA_LOGADA = empresa;
    cliente = teste::participante("Cliente S/A");
    fornecedor = teste::participante("Fornecedor Ltda");
    // Each kind its own account, so a wrong kind shows; above 32767 on purpose.
    teste::linhaMapa(empresa, cliente, 40004, "Cliente Provisao Credito");
    teste::linhaMapa(empresa, cliente, 40005, "Cliente Provisao Debito");
    // The Baixa accounts are there to be passed over: a new title takes the Provisao pair, 40004
    // and 40005 for the customer and 40000 and 40001 for the supplier.
    teste::linhaMapa(empresa, cliente, 40006, "Cliente Baixa Credito");
    teste::linhaMapa(empresa, fornecedor, 40000, "Fornecedor Provisao Credito");
    teste::linhaMapa(empresa, fornecedor, 40001, "Fornecedor Provisao Debito");
    teste::linhaMapa(empresa, fornecedor, 40002, "Fornecedor Baixa Credito");
    // Three instalments with 10 % added, 30 days to the first and 30 between them. A document of
    // 200 therefore gives 73.33, 73.33 and 73.34.
    forma = formaPgto(3, 10, 30, 30);
  }

  // The parameters are variants so that a test can leave a column NULL by passing an empty
  // QVariant.
  qint64 formaPgto(const QVariant& parcelas, const QVariant& taxa, const QVariant& fator, const QVariant& incremental) {
    const qint64 id = db().inserir("FORMA_PGTO", "ID_FORMA_PGTO",
                                   {{"Descricao", "30/60/90"}, {"Taxa", taxa}, {"Fator", fator}, {"Incremental", incremental}});
    // The instalments as any base may hold them: none or 0 from before the register refused them.
    db().executar("UPDATE FORMA_PGTO SET Parcelas = ? WHERE ID_FORMA_PGTO = ?", {parcelas, id});
    return id;
  }
  // An amount below zero is no invoice's the writer takes today: it is
  // written as an older version stored it, for the generation to refuse.
  qint64 nota(double valor, qint64 idForma, const QVariant& saida = QDate(2022, 3, 10)) {
    // The issue date and the exit date differ on purpose: the due dates count from the exit on 10
    // March, while the title's issue date is 8 March.
    const ord::Valores v = {{"ID_EMPRESA", empresa},
                            {"NUMERO_NFe", numero++},
                            {"DATA_EMISSAO", QDate(2022, 3, 8)},
                            {"DATA_SAIDA", saida},
                            {"ID_FORMA_PGTO", idForma},
                            {"ID_ENTIDADE_CLIENTE", cliente},
                            {"TT_VALOR_FATURA", valor}};
    // A negative value, or a payment term that no longer exists, is older
    // data: the invoice's writer refuses both today.
    const bool formaExiste =
        idForma <= 0 || db().primeira("SELECT 1 FROM FORMA_PGTO WHERE ID_FORMA_PGTO = ?", {idForma}).has_value();
    // A key of 0 counts as existing, so an invoice with no payment term at all still goes through
    // the normal insert; only a key that points at nothing takes the older path.
    if (valor < 0 || !formaExiste) return teste::inserirLinhaAntiga(db(), "NOTA_FISCAL_SAIDA", "ID_NOTA_FISCAL_SAIDA", v);
    return db().inserir("NOTA_FISCAL_SAIDA", "ID_NOTA_FISCAL_SAIDA", v);
  }
  // Here the due dates count from the issue date, 10 March, and not from the entry two days later:
  // 10 March plus 30 days gives the expected 9 April.
  qint64 recebimento(double valor, qint64 idForma, const QString& modo) {
    return db().inserir("NOTA_FISCAL_ENTRADA", "ID_NOTA_FISCAL_ENTRADA",
                        {{"ID_EMPRESA", empresa},
                         {"NUMERO_NFe", numero++},
                         {"DATA_EMISSAO", QDate(2022, 3, 10)},
                         {"DATA_ENTRADA", QDate(2022, 3, 12)},
                         {"MODO_PAGAMENTO", modo},
                         {"ID_FORMA_PGTO", idForma},
                         {"ID_ENTIDADE", fornecedor},
                         {"TT_VALOR_FATURA", valor}});
  }
  // A voucher has a single date, which serves both as the issue date of its titles and as the
  // start of their due dates.
  qint64 vale(double valor, qint64 idForma) {
    return db().inserir("VALES", "ID_VALE",
                        {{"ID_EMPRESA", empresa},
                         {"NUMERO_VALE", numero++},
                         {"Data_Vale", QDate(2022, 3, 10)},
                         {"ID_FORMA_PGTO", idForma},
                         {"ID_ENTIDADE", cliente},
                         {"Valor_Total_Vale", valor}});
  }
  // Lets one test body run over several carriers; the payment term is the shared one with three
  // instalments.
  qint64 documento(Portador p, double valor) {
    switch (p) {
      case Portador::NotaFiscalSaida:
        return nota(valor, forma);
      case Portador::NotaFiscalEntrada:
        return recebimento(valor, forma, "15 - Boleto Bancário");
      case Portador::Vale:
        return vale(valor, forma);
    }
    // Not reached for the three carriers above; it gives the function a value on every path, and 0
    // is the key of no document.
    return 0;
  }
  // A title as another screen left it.
  qint64 tituloAntigo(Portador p, qint64 idDoc, const ord::Valores& extra = {}) {
    // The descriptor names the column that ties a title to its kind of document; an idDoc of 0
    // makes a title that belongs to none.
    ord::Valores v = {{P::DESCRITOR(p).colunaTitulo, idDoc},
                      {"ID_EMPRESA", empresa},
                      {"Titulo", "antigo"},
                      {"Valor", 10.0},
                      {"Valor_Final", 10.0},
                      {"Valor_Saldo", 10.0},
                      {"Data_Vencimento_Inicial", QDate(2022, 1, 1)},
                      {"Data_Vencimento", QDate(2022, 1, 1)}};
    // The extra columns are appended to the list, so callers pass only columns that are not set
    // above.
    v.insert(v.end(), extra.begin(), extra.end());
    return db().inserir("C_PAGAR_RECEBER", "ID_C_PAGAR_RECEBER", v);
  }
  std::vector<qint64> chaves(Portador p, qint64 idDoc) {
    std::vector<qint64> ids;
    // Takes deleted and cancelled titles too, since the tests must notice when even those vanish.
    // Only the column name is put into the text; the key is bound as a parameter.
    for (const auto& l : db().consultar(QString("SELECT ID_C_PAGAR_RECEBER FROM C_PAGAR_RECEBER WHERE %1 = ? "
                                                "ORDER BY ID_C_PAGAR_RECEBER")
                                            .arg(P::DESCRITOR(p).colunaTitulo),
                                        {idDoc})) {
      ids.push_back(l.inteiro("ID_C_PAGAR_RECEBER"));
    }
    return ids;
  }
  // An empty or NULL result counts as 0.
  int contar(const QString& sql, const ord::Params& p = {}) { return db().escalar(sql, p).toInt(); }

  qint64 numero = 1234;  // the next document's number (unique per company)
  qint64 empresa = 0;
  qint64 cliente = 0;
  qint64 fornecedor = 0;
  qint64 forma = 0;
};

struct CasoPortador {
  const char* nome;
  Portador portador;
  QString modo;  // the receipt's MODO_PAGAMENTO
  // Decides which of the two flags C_PAGAR and C_RECEBER is set, and whether the supplier or the
  // customer is on the title.
  bool aPagar;
  // 0 where the carrier takes no account from the map, as with the voucher.
  qint64 contaCredito, contaDebito;
  QDate emissao;
  // A null variant means that the column itself must be NULL, which is not the same as an empty
  // text.
  QVariant modoEsperado;
};

TEST_P(GeracaoTitulos, CadaPortadorGravaAsColunasDosSeusTitulos) {
  const QVariant nulo;
  const CasoPortador casos[] = {
      {"nota fiscal de saída", Portador::NotaFiscalSaida, "", false, 40004, 40005, QDate(2022, 3, 8), nulo},
      {"recebimento", Portador::NotaFiscalEntrada, "15 - Boleto Bancário", true, 40000, 40001, QDate(2022, 3, 10),
       QString("15 - Boleto Bancário")},
      {"recebimento sem modo de pagamento", Portador::NotaFiscalEntrada, "", true, 40000, 40001,
       QDate(2022, 3, 10), nulo},
      {"vale: sem contas", Portador::Vale, "", false, 0, 0, QDate(2022, 3, 10), nulo},
  };
  const double valores[] = {73.33, 73.33, 73.34};
  const QDate vencimentos[] = {QDate(2022, 4, 9), QDate(2022, 5, 9), QDate(2022, 6, 8)};
  for (const CasoPortador& c : casos) {
    SCOPED_TRACE(c.nome);
    // Each case starts from empty tables. This also frees number 1234, which may occur only once
    // per company and is used again by each case.
    for (const char* tabela : {"C_PAGAR_RECEBER", "NOTA_FISCAL_SAIDA", "NOTA_FISCAL_ENTRADA", "VALES"}) {
      db().executar(QString("DELETE FROM %1").arg(tabela));
    }
    numero = 1234;
    // Calls recebimento directly because documento fixes the payment mode, and one of the cases
    // needs it empty.
    const qint64 id = c.portador == Portador::NotaFiscalEntrada ? recebimento(200, forma, c.modo)
                                                                 : documento(c.portador, 200);
    // Read before the run, so the check below still holds if midnight passes in between.
    const QDate hoje = QDate::currentDate();
    const P::ResultadoGeracao r = P::PLANO_DE_PARCELAS(c.portador, id);
    ASSERT_EQ(r.estado, Geracao::Gerado) << r.motivo.toStdString();
    // The returned keys must be exactly the stored ones, in the order in which they were written.
    ASSERT_EQ(r.titulos, chaves(c.portador, id));
    ASSERT_EQ(r.titulos.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i + 1);
      const auto t = *db().primeira("SELECT * FROM C_PAGAR_RECEBER WHERE ID_C_PAGAR_RECEBER = ?", {r.titulos[i]});
      EXPECT_EQ(t.inteiro("ID_EMPRESA"), empresa);
      // The last-change date is the session's date from SetUp, whereas the registration date comes
      // from the running clock.
      EXPECT_EQ(t.data("DATA_ULT_ALT"), QDate(2024, 3, 5));
      EXPECT_FALSE(t.nulo("HORA_ULT_ALT"));
      EXPECT_EQ(t.texto("USUARIO_ULT_ALT"), "ana");
      EXPECT_GE(t.data("DATA_CADASTRO"), hoje);  // the workstation's date, not the server's
      EXPECT_EQ(t.data("DATA_CADASTRO"), t.data("Data_Lancamento"));
      EXPECT_EQ(t.texto("USUARIO_CADASTRO"), "ana");
      // The remark is stored as an empty text and not as NULL, so both checks are needed.
      EXPECT_FALSE(t.nulo("OBS"));
      EXPECT_EQ(t.texto("OBS"), "");
      EXPECT_EQ(t.inteiro("EXCLUIDO"), 0);
      EXPECT_EQ(t.inteiro("CANCELADA"), 0);
      EXPECT_EQ(t.logico("C_PAGAR"), c.aPagar);
      EXPECT_EQ(t.logico("C_RECEBER"), !c.aPagar);
      EXPECT_EQ(t.inteiro("ID_ENTIDADE"), c.aPagar ? fornecedor : cliente);
      EXPECT_EQ(t.inteiro("ID_CCusto"), 0);
      EXPECT_EQ(t.inteiro("ID_BANCO"), 0);
      // Only the link of the title's own carrier holds the key; the other two hold 0.
      EXPECT_EQ(t.inteiro("ID_NOTA_FISCAL_SAIDA"), c.portador == Portador::NotaFiscalSaida ? id : 0);
      EXPECT_EQ(t.inteiro("ID_NOTA_FISCAL_ENTRADA"), c.portador == Portador::NotaFiscalEntrada ? id : 0);
      EXPECT_EQ(t.inteiro("ID_VALE"), c.portador == Portador::Vale ? id : 0);
      // For a voucher this column holds the voucher's key, while for invoices it holds the
      // document number. The title text below uses the number in all cases.
      EXPECT_EQ(t.inteiro("NotaFiscal"), c.portador == Portador::Vale ? id : 1234);
      EXPECT_EQ(t.texto("Titulo"), QString("1234-%1").arg(i + 1));
      EXPECT_EQ(t.inteiro("Parcela_Atual"), i + 1);
      EXPECT_EQ(t.inteiro("Parcelas_Totais"), 3);
      EXPECT_EQ(t.data("Data_Emissao"), c.emissao);
      EXPECT_EQ(t.inteiro("ID_MOEDA"), 1);
      EXPECT_EQ(t.inteiro("ID_Conta_Contabil"), c.contaCredito);
      EXPECT_EQ(t.inteiro("ID_Conta_Contabil_Debito"), c.contaDebito);
      // Checked apart from the text, because reading a NULL as text may look the same as an empty
      // one.
      EXPECT_EQ(t.valor("MODO_PAGAMENTO").isNull(), c.modoEsperado.isNull());
      EXPECT_EQ(t.texto("MODO_PAGAMENTO"), c.modoEsperado.toString());
      // A new title has nothing paid, discounted or added, so its four amounts all start at the
      // value of the instalment.
      for (const char* col : {"Valor_Inicial", "Valor", "Valor_Final", "Valor_Saldo"}) {
        EXPECT_DOUBLE_EQ(t.numero(col), valores[i]) << col;
      }
      EXPECT_DOUBLE_EQ(t.numero("Valor_Desconto"), 0);
      EXPECT_DOUBLE_EQ(t.numero("Valor_Acrescimo"), 0);
      EXPECT_DOUBLE_EQ(t.numero("Valor_Pago"), 0);
      EXPECT_EQ(t.data("Data_Vencimento"), vencimentos[i]);
      EXPECT_EQ(t.data("Data_Vencimento_Inicial"), vencimentos[i]);
      EXPECT_EQ(t.inteiro("Alterado_NFe"), 0);
    }
  }
  // Only the voucher of the last case is left by now; its mark is what later refuses a second
  // generation.
  EXPECT_EQ(contar("SELECT CReceber_Gerado FROM VALES"), 1);
}

// Empty Fator, Incremental and Taxa count as 0.
TEST_P(GeracaoTitulos, FormaDePagamentoComCamposVazios) {
  // With no percentage, 100 in three gives 33.33, 33.33 and 33.34. With no days to add, all of
  // them fall due on the exit date.
  const qint64 id = nota(100, formaPgto(3, QVariant(), QVariant(), QVariant()));
  ASSERT_EQ(P::PLANO_DE_PARCELAS(Portador::NotaFiscalSaida, id).estado, Geracao::Gerado);
  const auto t = db().consultar("SELECT Valor, Data_Vencimento FROM C_PAGAR_RECEBER ORDER BY Parcela_Atual");
  ASSERT_EQ(t.size(), 3u);
  const double valores[] = {33.33, 33.33, 33.34};
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(t[i].numero("Valor"), valores[i]);
    EXPECT_EQ(t[i].data("Data_Vencimento"), QDate(2022, 3, 10));
  }
}

TEST_P(GeracaoTitulos, RecriarSubstituiTodosOsTitulosDoDocumentoEMaisNenhum) {
  for (const Portador p : {Portador::NotaFiscalSaida, Portador::NotaFiscalEntrada}) {
    SCOPED_TRACE(p == Portador::NotaFiscalSaida ? "nota" : "recebimento");
    const qint64 id = documento(p, 1000);
    const qint64 outro = documento(p, 500);
    // Four older titles in different states: deleted, changed by hand, cancelled and deleted, and
    // plain. All belong to the document, and all have to go when it is generated again.
    tituloAntigo(p, id, {{"EXCLUIDO", 1}});
    tituloAntigo(p, id, {{"Alterado_NFe", 1}});
    tituloAntigo(p, id, {{"CANCELADA", 1}, {"EXCLUIDO", 1}});
    tituloAntigo(p, id);
    const qint64 doOutro = tituloAntigo(p, outro);
    const qint64 avulso = tituloAntigo(p, 0);  // entered by hand: belongs to no document

    const P::SituacaoTitulos s = P::VERIFICA_TITULOS_DOCUMENTO(p, id);
    // Only the title changed by hand and the plain one are live.
    EXPECT_EQ(s.vivos, 2);
    // The deleted title has the lowest key but is passed over, so the first live one is the title
    // changed by hand.
    EXPECT_TRUE(s.primeiroPersonalizado);
    EXPECT_TRUE(s.algumPersonalizado);
    EXPECT_FALSE(s.baixados);

    const P::ResultadoGeracao r = P::PLANO_DE_PARCELAS(p, id);
    ASSERT_EQ(r.estado, Geracao::Gerado);
    // The document now holds nothing but the new titles; the deleted and cancelled ones were
    // removed as well.
    EXPECT_EQ(chaves(p, id), r.titulos);
    EXPECT_EQ(chaves(p, outro), std::vector<qint64>{doOutro});
    EXPECT_EQ(contar("SELECT COUNT(*) FROM C_PAGAR_RECEBER WHERE ID_C_PAGAR_RECEBER = ?", {avulso}), 1);
    const P::SituacaoTitulos depois = P::VERIFICA_TITULOS_DOCUMENTO(p, id);
    // The three instalments of the payment term, none of them changed by hand.
    EXPECT_EQ(depois.vivos, 3);
    EXPECT_FALSE(depois.primeiroPersonalizado);
    // Document 0 owns nothing, although the titles entered by hand point at it.
    EXPECT_EQ(P::VERIFICA_TITULOS_DOCUMENTO(p, 0).vivos, 0);
  }
}

// Either sign of a settlement is enough to refuse: an amount paid on a title, or a recorded
// movement, even when its title is deleted.
TEST_P(GeracaoTitulos, DocumentoComTituloBaixadoMantemOsTitulos) {
  struct Caso {
    const char* nome;
    ord::Valores baixado;
    // Asks for a real movement to be recorded against the title, in addition to the columns above.
    bool movimento;
  };
  const Caso casos[] = {
      {"valor pago num título vivo", {{"Valor_Pago", 5.0}}, false},
      {"baixa registrada num título excluído", {{"EXCLUIDO", 1}}, true},
  };
  for (const Portador p : {Portador::NotaFiscalSaida, Portador::NotaFiscalEntrada}) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(c.nome) + (p == Portador::NotaFiscalSaida ? " (nota)" : " (recebimento)"));
      const qint64 id = documento(p, 1000);
      tituloAntigo(p, id);
      // Its neighbour written just before is an ordinary unpaid title, so a single settled title
      // must protect the whole document.
      const qint64 baixado = tituloAntigo(p, id, c.baixado);
      if (c.movimento) {
        // Settled while it lived.
        teste::baixaFluxo(baixado, QDate(), 10.0);
      }
      // Taken after both titles exist, so the comparison at the end covers the settled one and the
      // unpaid one.
      const auto antes = chaves(p, id);
      EXPECT_TRUE(P::VERIFICA_TITULOS_DOCUMENTO(p, id).baixados);
      const P::ResultadoGeracao r = P::PLANO_DE_PARCELAS(p, id);
      EXPECT_EQ(r.estado, Geracao::Recusado);
      EXPECT_EQ(r.motivo, "Há Títulos com Baixa neste documento. Os Títulos não foram recriados.");
      EXPECT_EQ(chaves(p, id), antes);
    }
  }
  // Counts movements whose title no longer exists; removing a settled title would leave one
  // behind.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM C_PAGAR_RECEBER_MOV M WHERE NOT EXISTS (SELECT 1 FROM C_PAGAR_RECEBER T "
                   "WHERE T.ID_C_PAGAR_RECEBER = M.ID_C_PAGAR_RECEBER)"),
            0);
}

// A settlement held open at one workstation while another regenerates the
// document's titles: the regeneration waits for it, sees it once committed
// and refuses, so no settlement is left without its title. A settlement
// started while a regeneration holds the titles finds its title gone.
TEST_P(GeracaoTitulos, BaixaEmCursoNoutraEstacaoImpedeARecriacao) {
  // The other workstation is seen waiting on PostgreSQL; SQLite's waiting
  // writer shows nowhere, so it is given time to reach its wait.
  const auto outraEspera = [&] {
    // PostgreSQL can report that a session is blocked, so there the wait is observed and not
    // guessed from elapsed time.
    if (GetParam() == ord::Motor::PostgreSQL) return teste::esperarSessaoBloqueada(db());
    QThread::msleep(300);
    return true;
  };
  const ord::Carimbo carimbo{QDate(2024, 3, 5), QTime(10, 0), QStringLiteral("ana")};
  // Looks over the whole table, so a movement left without its title by either document kind is
  // caught.
  const auto orfas = [&] {
    return contar("SELECT COUNT(*) FROM C_PAGAR_RECEBER_MOV M WHERE NOT EXISTS (SELECT 1 FROM C_PAGAR_RECEBER T "
                  "WHERE T.ID_C_PAGAR_RECEBER = M.ID_C_PAGAR_RECEBER)");
  };
  for (const Portador p : {Portador::NotaFiscalSaida, Portador::NotaFiscalEntrada}) {
    SCOPED_TRACE(p == Portador::NotaFiscalSaida ? "nota" : "recebimento");
    const qint64 id = documento(p, 1000);
    // The first generation only provides titles to settle; the thread further down makes the
    // second one, which has to wait.
    ASSERT_EQ(P::PLANO_DE_PARCELAS(p, id).estado, Geracao::Gerado);
    const std::vector<qint64> titulos = chaves(p, id);

    // Workstation 1 settles the first title and keeps its transaction open.
    ord::Transacao baixa(db());
    // The title is locked first, then the movement is written, then the title's paid amount is
    // brought up to date. All three belong to the open transaction, so the other connection sees
    // none of it yet.
    MDL_BAIXAS::TRAVA_TITULO(db(), titulos[0]);
    ord::inserirLinha(db(), MDL_BAIXAS::TABELA_MOVIMENTOS(), {{"Valor_Baixa", 100.0}}, carimbo, titulos[0]);
    MDL_BAIXAS::REGISTRA_BAIXA(db(), titulos[0]);

    // Workstation 2 regenerates meanwhile: it waits.
    std::atomic<bool> terminou{false};
    // Both are written by the thread and read only after join, so they need no lock. The flag
    // above is read while the thread still runs and therefore has to be atomic.
    P::ResultadoGeracao r;
    std::string falha;
    std::thread outra([&] {
      try {
        // Uses a connection of its own. On the shared one the work would be part of the open
        // transaction and would have nothing to wait for.
        r = P::PLANO_DE_PARCELAS(*bancoTeste().outraConexao(), p, id);
      } catch (const std::exception& e) {
        // An exception that left the thread function would end the whole program, so its text is
        // kept and checked after join.
        falha = e.what();
      }
      // Set after success and after failure alike, so a run that failed early does not pass for
      // one that is still waiting.
      terminou = true;
    });
    EXPECT_TRUE(outraEspera());
    // Must be read before the commit below, which is what lets the other run go on.
    EXPECT_FALSE(terminou);
    baixa.confirmar();
    outra.join();
    ASSERT_EQ(falha, "");
    EXPECT_EQ(r.estado, Geracao::Recusado);
    // Once the wait is over, the run has to look at the titles as they are now and not as they
    // were when it started.
    EXPECT_EQ(r.motivo, P::MSG_HA_BAIXAS);
    EXPECT_EQ(chaves(p, id), titulos);
    EXPECT_DOUBLE_EQ(db().escalar("SELECT Valor_Pago FROM C_PAGAR_RECEBER WHERE ID_C_PAGAR_RECEBER = ?",
                                  {titulos[0]}).toDouble(),
                     100);
  }
  // Neither document kind may leave a movement without its title.
  EXPECT_EQ(orfas(), 0);

  // The other way round: the regeneration holds the titles first.
  const qint64 id = documento(Portador::NotaFiscalSaida, 500);
  ASSERT_EQ(P::PLANO_DE_PARCELAS(Portador::NotaFiscalSaida, id).estado, Geracao::Gerado);
  // The key of a title that the regeneration is about to replace; the settlement below still aims
  // at it.
  const qint64 velho = chaves(Portador::NotaFiscalSaida, id)[0];
  // Opened around the generation, so its result stays uncommitted until confirmar and the
  // settlement meets titles that are held.
  ord::Transacao recriacao(db());
  ASSERT_EQ(P::PLANO_DE_PARCELAS(Portador::NotaFiscalSaida, id).estado, Geracao::Gerado);
  std::string recusa;
  std::thread baixando([&] {
    // Declared outside the try block so that the connection outlives the transaction opened on it,
    // also when an exception ends that transaction.
    auto b = bancoTeste().outraConexao();
    try {
      ord::Transacao t(*b);
      // Waits here for the regeneration; once that commits, the title is gone and the settlement
      // is refused before it can be confirmed.
      MDL_BAIXAS::TRAVA_TITULO(*b, velho);
      ord::inserirLinha(*b, MDL_BAIXAS::TABELA_MOVIMENTOS(), {{"Valor_Baixa", 10.0}}, carimbo, velho);
      MDL_BAIXAS::REGISTRA_BAIXA(*b, velho);
      t.confirmar();
    } catch (const ord::Erro& e) {
      recusa = e.texto().toStdString();
    }
  });
  EXPECT_TRUE(outraEspera());
  // Makes the replacement final and releases the waiting settlement.
  recriacao.confirmar();
  baixando.join();
  // The variable stays empty if the settlement goes through, so this comparison also proves that
  // it was refused.
  EXPECT_EQ(recusa, MDL_BAIXAS::MSG_TITULO_INEXISTENTE.toStdString());
  EXPECT_EQ(orfas(), 0);
}

// Everything is checked before anything is deleted: a refusal, or nothing to
// write, leaves the document's titles as they were.
TEST_P(GeracaoTitulos, RecusasENadaAGerarNaoApagamNada) {
  struct Caso {
    const char* nome;
    // A plain function pointer, which a lambda without captures converts to. The fixture is passed
    // in, so the document is only written when its case runs and not while the table is being
    // built.
    qint64 (*documento)(GeracaoTitulos&);
    // Recusado comes with a message for the user; NadaAGerar leaves the reason empty.
    Geracao estado;
    QString motivo;
  };
  const QString semForma = "Nenhuma Forma de Pagamento Encontrada.";
  // In the last case 0.02 plus 10 % is still 0.02 after rounding, and 2 cents in three leave 0 for
  // the first instalments, so no titles are written. The key 987654 is one that no payment term
  // has.
  const Caso casos[] = {
      {"nota sem forma de pagamento", [](GeracaoTitulos& f) { return f.nota(200, 0); }, Geracao::Recusado, semForma},
      {"forma de pagamento inexistente", [](GeracaoTitulos& f) { return f.nota(200, 987654); }, Geracao::Recusado,
       semForma},
      {"parcelas vazias",
       [](GeracaoTitulos& f) { return f.nota(200, f.formaPgto(QVariant(), 0, 30, 30)); }, Geracao::Recusado,
       P::MSG_SEM_PARCELAS},
      {"parcelas zero", [](GeracaoTitulos& f) { return f.nota(200, f.formaPgto(0, 0, 30, 30)); },
       Geracao::Recusado, P::MSG_SEM_PARCELAS},
      {"sem data de saída", [](GeracaoTitulos& f) { return f.nota(200, f.forma, QVariant()); }, Geracao::Recusado,
       "Preencha a Data de Saída antes de gerar os Títulos."},
      {"valor negativo", [](GeracaoTitulos& f) { return f.nota(-200, f.forma); }, Geracao::Recusado,
       P::MSG_VALOR_NEGATIVO},
      {"valor zero", [](GeracaoTitulos& f) { return f.nota(0, f.forma); }, Geracao::NadaAGerar, ""},
      {"menos de um centavo por parcela", [](GeracaoTitulos& f) { return f.nota(0.02, f.forma); },
       Geracao::NadaAGerar, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const qint64 id = c.documento(*this);
    // Gives each document something to lose: were it deleted or replaced, the key compared at the
    // end would differ.
    const qint64 velho = tituloAntigo(Portador::NotaFiscalSaida, id);
    const P::ResultadoGeracao r = P::PLANO_DE_PARCELAS(Portador::NotaFiscalSaida, id);
    EXPECT_EQ(r.estado, c.estado);
    EXPECT_EQ(r.motivo, c.motivo);
    EXPECT_TRUE(r.titulos.empty());
    EXPECT_EQ(chaves(Portador::NotaFiscalSaida, id), std::vector<qint64>{velho});
  }
  // Key 0 and a key that no receipt has get the same answer as a missing payment term, without an
  // exception.
  for (const qint64 id : {qint64(0), qint64(987654)}) {
    const P::ResultadoGeracao r = P::PLANO_DE_PARCELAS(Portador::NotaFiscalEntrada, id);
    EXPECT_EQ(r.estado, Geracao::Recusado);
    EXPECT_EQ(r.motivo, semForma);
  }
}

// A document cancelled or deleted (at another workstation, after the screen
// loaded it) is refused before anything is deleted: the titles its
// cancellation left stay as they are, and no live one is written.
TEST_P(GeracaoTitulos, DocumentoCanceladoOuExcluidoNaoGanhaTitulos) {
  struct Caso {
    const char* nome;
    Portador portador;
    double valor;
    // Put into the UPDATE as a column name; CANCELADA occurs here only for the outgoing invoice.
    QString marca;  // the document's column that says it is gone
    QString recusa;
  };
  const Caso casos[] = {
      {"nota cancelada", Portador::NotaFiscalSaida, 40, "CANCELADA",
       "Esta Nota Fiscal está cancelada: os seus Títulos não podem ser gerados. Nada foi gravado."},
      // Nothing to bill would otherwise only clear the invoice's titles.
      {"nota cancelada sem valor", Portador::NotaFiscalSaida, 0, "CANCELADA",
       "Esta Nota Fiscal está cancelada: os seus Títulos não podem ser gerados. Nada foi gravado."},
      {"nota excluída", Portador::NotaFiscalSaida, 40, "EXCLUIDO",
       "Esta Nota Fiscal foi excluída: os seus Títulos não podem ser gerados. Nada foi gravado."},
      {"recebimento excluído", Portador::NotaFiscalEntrada, 30, "EXCLUIDO",
       "Esta Nota Fiscal de Entrada foi excluída: os seus Títulos não podem ser gerados. Nada foi gravado."},
      {"vale excluído", Portador::Vale, 60, "EXCLUIDO",
       "Este Vale foi excluído: os seus Títulos não podem ser gerados. Nada foi gravado."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const P::DescritorPortador& d = P::DESCRITOR(c.portador);
    const qint64 id = documento(c.portador, c.valor);
    // The state in which a cancellation leaves titles, with both marks set. They must keep their
    // keys and their marks.
    const std::vector<qint64> cancelados = {tituloAntigo(c.portador, id, {{"CANCELADA", 1}, {"EXCLUIDO", 1}}),
                                            tituloAntigo(c.portador, id, {{"CANCELADA", 1}, {"EXCLUIDO", 1}})};
    // Sets the mark directly in the table, behind the back of any loaded screen. Table and key
    // column come from the descriptor, so one statement serves the three carriers.
    db().executar(QString("UPDATE %1 SET %2 = 1 WHERE %3 = ?").arg(d.tabela, c.marca, d.chave), {id});
    // Written as try and catch because the text of the exception is compared as well; a normal
    // return is reported as a failure.
    try {
      const P::ResultadoGeracao r = P::PLANO_DE_PARCELAS(c.portador, id);
      ADD_FAILURE() << "gerou para um documento que não está vivo: " << static_cast<int>(r.estado);
    } catch (const P::DocumentoInativo& e) {
      EXPECT_EQ(e.texto(), c.recusa);
    }
    EXPECT_EQ(chaves(c.portador, id), cancelados);
    // Counts titles that lack either mark, which a newly generated one would.
    EXPECT_EQ(contar(QString("SELECT COUNT(*) FROM C_PAGAR_RECEBER WHERE %1 = ? AND (CANCELADA = 0 OR EXCLUIDO = 0)")
                         .arg(d.colunaTitulo),
                     {id}),
              0);
    // The exception must not leave a transaction open on the shared connection, or the next case
    // would run inside it.
    EXPECT_EQ(db().profundidadeTransacao(), 0);
  }
  // The refused voucher must not be marked as generated either.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM VALES WHERE CReceber_Gerado <> 0"), 0);
}

TEST_P(GeracaoTitulos, FalhaNoMeioMantemOsTitulosAntigos) {
  // The first document of the test gets number 1234, so its third title is called 1234-3, the name
  // the trigger waits for.
  const qint64 id = nota(200, forma);
  const std::vector<qint64> antigos = {tituloAntigo(Portador::NotaFiscalSaida, id),
                                       tituloAntigo(Portador::NotaFiscalSaida, id)};
  // The third title cannot be written.
  if (GetParam() == ord::Motor::SQLite) {
    db().executar("CREATE TRIGGER falha_terceiro BEFORE INSERT ON C_PAGAR_RECEBER WHEN NEW.Titulo = '1234-3' "
                  "BEGIN SELECT RAISE(ABORT, 'terceiro título recusado'); END");
  } else {
    db().executar("CREATE FUNCTION falha_terceiro() RETURNS trigger AS $$ BEGIN IF NEW.Titulo = '1234-3' THEN "
                  "RAISE EXCEPTION 'terceiro título recusado'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
    db().executar("CREATE TRIGGER falha_terceiro BEFORE INSERT ON C_PAGAR_RECEBER FOR EACH ROW "
                  "EXECUTE FUNCTION falha_terceiro()");
  }
  // By now the old titles were removed and two new ones written inside the transaction, so the
  // rollback has real work to undo.
  EXPECT_THROW(P::PLANO_DE_PARCELAS(Portador::NotaFiscalSaida, id), ord::ErroBanco);
  EXPECT_EQ(chaves(Portador::NotaFiscalSaida, id), antigos);
  EXPECT_EQ(db().profundidadeTransacao(), 0);

  // Inside the caller's action: the caller's own write goes back with it.
  try {
    // With an outer transaction open, the generation works inside it, and the exception leaves the
    // block before confirmar is reached.
    ord::Transacao t(db());
    db().executar("UPDATE NOTA_FISCAL_SAIDA SET OBS = 'gerando' WHERE ID_NOTA_FISCAL_SAIDA = ?", {id});
    P::PLANO_DE_PARCELAS(Portador::NotaFiscalSaida, id);
    t.confirmar();
    FAIL() << "o terceiro título deveria ter falhado";
  } catch (const ord::ErroBanco& e) {
    // Makes sure that the failure is the one planted by the trigger and not some other database
    // error.
    EXPECT_TRUE(e.texto().contains("terceiro título recusado")) << e.texto().toStdString();
  }
  EXPECT_EQ(chaves(Portador::NotaFiscalSaida, id), antigos);
  // The caller's remark was written before the failure and must be undone together with the
  // titles.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM NOTA_FISCAL_SAIDA WHERE OBS = 'gerando'"), 0);

  // The account map cannot be read: no title is stored without its account.
  db().executar("DROP TRIGGER falha_terceiro" + QString(GetParam() == ord::Motor::SQLite ? "" : " ON C_PAGAR_RECEBER"));
  // The trigger is gone by now, so the renamed table is the only thing left that can make this run
  // fail.
  db().executar("ALTER TABLE PLANO_DE_CONTAS_MAPA RENAME TO MAPA_FORA");
  EXPECT_THROW(P::PLANO_DE_PARCELAS(Portador::NotaFiscalSaida, id), ord::ErroBanco);
  EXPECT_EQ(chaves(Portador::NotaFiscalSaida, id), antigos);
}

// Unlike the invoices, a voucher is never regenerated: the mark on the voucher and existing titles
// each refuse on their own.
TEST_P(GeracaoTitulos, ValeGeraUmaVezSo) {
  const qint64 id = vale(200, forma);
  ASSERT_EQ(P::PLANO_DE_PARCELAS(Portador::Vale, id).estado, Geracao::Gerado);
  const auto primeiros = chaves(Portador::Vale, id);
  const P::ResultadoGeracao de_novo = P::PLANO_DE_PARCELAS(Portador::Vale, id);
  EXPECT_EQ(de_novo.estado, Geracao::Recusado);
  EXPECT_EQ(de_novo.motivo, P::MSG_JA_GERADOS);
  // The second call must leave the first titles in place, key by key.
  EXPECT_EQ(chaves(Portador::Vale, id), primeiros);

  // Titles without the mark (written before it existed) refuse as well; the
  // mark alone too, once the titles are gone.
  const qint64 semMarca = vale(90, forma);
  // A live title written directly to the table leaves the voucher's own mark unset, so only the
  // title can cause the refusal.
  tituloAntigo(Portador::Vale, semMarca);
  EXPECT_EQ(P::PLANO_DE_PARCELAS(Portador::Vale, semMarca).estado, Geracao::Recusado);
  db().executar("UPDATE C_PAGAR_RECEBER SET EXCLUIDO = 1 WHERE ID_VALE = ?", {id});
  // All titles of the first voucher are deleted now, so only the mark remains to refuse.
  EXPECT_EQ(P::PLANO_DE_PARCELAS(Portador::Vale, id).estado, Geracao::Recusado);
  // Three titles of the first voucher, still stored although marked as deleted, plus the single
  // one of the second make 4.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM C_PAGAR_RECEBER"), 4);
}

// Two workstations generate the same voucher at once: one set of titles.
TEST_P(GeracaoTitulos, DuasEstacoesNoMesmoValeGeramUmaVez) {
  const qint64 id = vale(200, forma);
  // Guards the results that both threads write to.
  std::mutex m;
  std::vector<Geracao> estados;
  std::string falha;
  const auto estacao = [&] {
    try {
      // One connection for each thread, so that the two runs compete in the database as two
      // workstations do.
      auto conexao = bancoTeste().outraConexao();
      const Geracao g = P::PLANO_DE_PARCELAS(*conexao, Portador::Vale, id).estado;
      // Taken only after the generation has finished; locking earlier would make the two runs take
      // turns and nothing would be tested.
      std::lock_guard<std::mutex> trava(m);
      estados.push_back(g);
    } catch (const std::exception& e) {
      std::lock_guard<std::mutex> trava(m);
      falha = e.what();
    }
  };
  std::thread a(estacao);
  std::thread b(estacao);
  // Both threads must have ended before the results are read without the lock.
  a.join();
  b.join();
  ASSERT_EQ(falha, "");
  // Each thread adds one state or sets the error text, so two states mean that both runs came to
  // an answer.
  ASSERT_EQ(estados.size(), 2u);
  // Which of the two wins is left open; only the split of one generated and one refused is fixed.
  EXPECT_EQ(std::count(estados.begin(), estados.end(), Geracao::Gerado), 1);
  EXPECT_EQ(std::count(estados.begin(), estados.end(), Geracao::Recusado), 1);
  // Three titles and not six: the refused run wrote none.
  EXPECT_EQ(chaves(Portador::Vale, id).size(), 3u);
}

// Runs the whole suite on SQLite and on PostgreSQL, whose locking and triggers differ enough for
// some tests above to branch on the engine.
ORDANIX_NOS_DOIS_MOTORES(GeracaoTitulos);

}  // namespace

}  // namespace test_parcelas_geracao
