// The voucher's rules without its screen: its receivables through the
// instalment rule, the refusals and failures that leave nothing written, the
// cancellation of its titles, and its total.
#include <gtest/gtest.h>

#include "finance/mdl_parcelas.h"
#include "platform/recusa.h"
#include "sales/apoio_vales.h"
#include "sales/mdl_vales.h"
#include "support/tela_teste.h"

namespace test_vales_titulos {

namespace {

using MDL_VALES::Geracao;

// Fixture the cases share: a client row for the vouchers to point at, and two readers that look at
// the outcome in the database instead of trusting what a call returned. The engine under test
// comes from GetParam(), so each case must hold on both.
class ValesTitulos : public teste::TelaComBanco {
 protected:
  void SetUp() override {
    TelaComBanco::SetUp();
    // A skip in the base SetUp only returns from that function, so it is checked again here before
    // the database is used.
    if (IsSkipped()) return;
    cliente = db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Cliente S/A"}});
  }
  struct Titulo {
    QString titulo;
    double valor;
    QDate vencimento;
  };
  // Ordered by instalment, so index i is instalment i + 1. Cancelled or deleted titles are not
  // filtered out: an empty result means no row at all was written for the voucher.
  std::vector<Titulo> titulos(qint64 idVale) {
    std::vector<Titulo> r;
    for (const auto& l : db().consultar("SELECT Titulo, Valor, Data_Vencimento FROM C_PAGAR_RECEBER WHERE ID_VALE = ? "
                                        "ORDER BY Parcela_Atual",
                                        {idVale})) {
      r.push_back({l.texto("Titulo"), l.numero("Valor"), l.data("Data_Vencimento")});
    }
    return r;
  }
  bool gerado(qint64 idVale) { return MDL_VALES::VERIFICAR_SE_CONTA_ESTA_GERADA_PELO_ID_VALE(db(), idVale); }
  qint64 cliente = 0;
};

TEST_P(ValesTitulos, ParcelasDatasENumeroDosTitulos) {
  // numero is a QVariant so that a case can give the number 15 or the typed text "0015". taxa is a
  // percentage on the whole total: 200 at 10 % is 220, in two titles of 110. fator moves the first
  // due date away from the voucher's date.
  struct Caso {
    const char* nome;
    double total;
    int parcelas;
    double taxa;
    QVariant numero;
    QDate data;
    QVariant fator;
    std::vector<Titulo> esperados;
  };
  const QDate d(2022, 1, 10);
  // 100 / 3 is cut to 33.33; three of those make 99.99, so the last title takes the missing cent
  // and is 33.34. 100.02 divides evenly into 33.34. With fator 30 the first title falls due 30
  // days after 10 January, on 9 February, then 11 March and 10 April.
  const Caso casos[] = {
      {"100,00 em 3: a sobra na última", 100, 3, 0, 15, d, 0,
       {{"15-1", 33.33, d}, {"15-2", 33.33, d.addDays(30)}, {"15-3", 33.34, d.addDays(60)}}},
      {"100,02 em 3: sem sobra", 100.02, 3, 0, 15, d, 0,
       {{"15-1", 33.34, d}, {"15-2", 33.34, d.addDays(30)}, {"15-3", 33.34, d.addDays(60)}}},
      {"200,00 com 10 % em 2", 200, 2, 10, 15, d, 0, {{"15-1", 110, d}, {"15-2", 110, d.addDays(30)}}},
      {"vencimentos de 30 em 30 dias", 90, 3, 0, 15, d, 30,
       {{"15-1", 30, QDate(2022, 2, 9)}, {"15-2", 30, QDate(2022, 3, 11)}, {"15-3", 30, QDate(2022, 4, 10)}}},
      {"número digitado com zeros à esquerda", 20, 2, 0, QStringLiteral("0015"), d, 0,
       {{"15-1", 10, d}, {"15-2", 10, d.addDays(30)}}},
      {"centavos exatos numa parcela", 650000.05, 1, 0, 15, d, 0, {{"15-1", 650000.05, d}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The last argument is 30 in every case, and the expected due dates are 30 days apart whether
    // fator is 0 or 30.
    const qint64 forma = teste::formaPgto("prazo", c.parcelas, c.taxa, c.fator, 30);
    const qint64 id = teste::vale({.numero = c.numero, .cliente = cliente, .forma = forma, .data = c.data, .total = c.total});
    const MDL_VALES::ResultadoGeracao r = MDL_VALES::GERAR_CONTAS_RECEBER(db(), id);
    ASSERT_EQ(r.estado, Geracao::Gerado) << r.mensagem.toStdString();
    const auto t = titulos(id);
    // Must stop the test on a mismatch: the loop below indexes esperados by the size of t.
    ASSERT_EQ(t.size(), c.esperados.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
      EXPECT_EQ(t[i].titulo, c.esperados[i].titulo);
      EXPECT_DOUBLE_EQ(t[i].valor, c.esperados[i].valor) << i;
      EXPECT_EQ(t[i].vencimento, c.esperados[i].vencimento) << i;
    }
    EXPECT_TRUE(gerado(id));
  }
}

// Nothing written and the voucher not marked, with what the user is told.
TEST_P(ValesTitulos, RecusasEFalhasNaoGravamNada) {
  // Created before the table, whose first case already needs its key.
  const qint64 tres = teste::formaPgto("3x", 3);
  struct Caso {
    const char* nome;
    teste::NovoVale vale;
    Geracao estado;
    QString mensagem;
  };
  // Each case reaches a different stop. The zero total has a valid payment form, so only the total
  // holds it back, and that is reported as nothing to generate, without a message. The last form
  // does exist but has 0 instalments, so its text comes from the instalment rule.
  const Caso casos[] = {
      {"total zero", {.forma = tres, .total = 0}, Geracao::NadaAGerar, ""},
      {"sem forma de pagamento", {.forma = 0}, Geracao::Recusado, "Nenhuma Forma de Pagamento Encontrada."},
      {"forma sem parcelas", {.forma = teste::formaPgto("zero", 0)}, Geracao::Recusado,
       MDL_PARCELAS::MSG_SEM_PARCELAS},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const qint64 id = teste::vale(c.vale);
    const auto r = MDL_VALES::GERAR_CONTAS_RECEBER(db(), id);
    EXPECT_EQ(r.estado, c.estado);
    EXPECT_EQ(r.mensagem, c.mensagem);
    EXPECT_TRUE(titulos(id).empty());
    EXPECT_FALSE(gerado(id));
  }

  // A second run finds the titles of the first.
  const qint64 id = teste::vale({.cliente = cliente, .forma = tres});
  ASSERT_EQ(MDL_VALES::GERAR_CONTAS_RECEBER(db(), id).estado, Geracao::Gerado);
  const auto r = MDL_VALES::GERAR_CONTAS_RECEBER(db(), id);
  EXPECT_EQ(r.estado, Geracao::JaGerado);
  EXPECT_EQ(r.mensagem, "Os Títulos deste Vale já foram gerados.");
  // Still 3 and not 6: the repeated run added nothing.
  EXPECT_EQ(titulos(id).size(), 3u);

  // The second title cannot be written: the first goes with it, and the mark stays unset.
  const qint64 outro = teste::vale({.numero = 77, .cliente = cliente, .forma = tres});
  // The engines need different triggers: SQLite raises the error inside the trigger body, while
  // PostgreSQL needs a function, whose RETURN NEW lets the other titles through. SQLite's ABORT
  // undoes only the failing statement, so there 77-1 disappears only if the generation rolls its
  // transaction back.
  if (GetParam() == ord::Motor::SQLite) {
    db().executar("CREATE TRIGGER falha_segundo BEFORE INSERT ON C_PAGAR_RECEBER WHEN NEW.Titulo = '77-2' "
                  "BEGIN SELECT RAISE(ABORT, 'segundo título recusado'); END");
  } else {
    db().executar("CREATE FUNCTION falha_segundo() RETURNS trigger AS $$ BEGIN IF NEW.Titulo = '77-2' THEN "
                  "RAISE EXCEPTION 'segundo título recusado'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
    db().executar("CREATE TRIGGER falha_segundo BEFORE INSERT ON C_PAGAR_RECEBER FOR EACH ROW "
                  "EXECUTE FUNCTION falha_segundo()");
  }
  const auto falha = MDL_VALES::GERAR_CONTAS_RECEBER(db(), outro);
  EXPECT_EQ(falha.estado, Geracao::Falha);
  // The message opens with the voucher's number and carries the engine's own error text, whose
  // exact wording differs, hence startsWith and contains instead of equality.
  EXPECT_TRUE(falha.mensagem.startsWith("Titulo: 77 ")) << falha.mensagem.toStdString();
  EXPECT_TRUE(falha.mensagem.contains("segundo título recusado")) << falha.mensagem.toStdString();
  EXPECT_EQ(falha.titulo, "ERRO.");
  EXPECT_TRUE(titulos(outro).empty());
  EXPECT_FALSE(gerado(outro));
  // The failed run must close its transaction, or later writes on this connection would land
  // inside it.
  EXPECT_EQ(db().profundidadeTransacao(), 0);
}

// The number is kept as typed; the titles read it as a number: "0015"
// names 15-1, and one with letters names no title.
TEST_P(ValesTitulos, NumeroQueNaoENumeroParaAGeracao) {
  const qint64 zeros =
      teste::vale({.numero = QStringLiteral("0015"), .cliente = cliente, .forma = teste::formaPgto("1x", 1)});
  ASSERT_EQ(MDL_VALES::GERAR_CONTAS_RECEBER(db(), zeros).estado, Geracao::Gerado);
  ASSERT_EQ(titulos(zeros).size(), 1u);
  EXPECT_EQ(titulos(zeros)[0].titulo, "15-1");
  const qint64 id = teste::vale({.numero = QStringLiteral("12A"), .cliente = cliente, .forma = teste::formaPgto("1x", 1)});
  const auto r = MDL_VALES::GERAR_CONTAS_RECEBER(db(), id);
  // Reported as Falha, with the same "Titulo: <number>" opening as a failed insert, and not as
  // Recusado.
  EXPECT_EQ(r.estado, Geracao::Falha);
  EXPECT_EQ(r.mensagem, "Titulo: 12A O Número do Vale não é um número inteiro.");
  EXPECT_TRUE(titulos(id).empty());
  EXPECT_FALSE(gerado(id));
}

// A voucher's delete cancels its own live titles and nothing else: voucher 0
// is the key every invoice title carries. A voucher whose live titles hold a
// settlement (a movement or a paid amount) keeps them all, and says which.
TEST_P(ValesTitulos, CancelarTitulosSoDoProprioValeENuncaOsBaixados) {
  const qint64 forma = teste::formaPgto("2x", 2);
  // No number given: the helper's default is 15, so these titles are 15-1 and 15-2. The three
  // vouchers need different numbers because the lookups below find a title by its text alone.
  const qint64 id = teste::vale({.cliente = cliente, .forma = forma});
  const qint64 outro = teste::vale({.numero = 16, .cliente = cliente, .forma = forma});
  const qint64 pago = teste::vale({.numero = 17, .cliente = cliente, .forma = forma});
  for (const qint64 v : {id, outro, pago}) ASSERT_EQ(MDL_VALES::GERAR_CONTAS_RECEBER(db(), v).estado, Geracao::Gerado);
  const auto idTitulo = [&](const QString& titulo) {
    return db().escalar("SELECT ID_C_PAGAR_RECEBER FROM C_PAGAR_RECEBER WHERE Titulo = ?", {titulo}).toLongLong();
  };
  // The two signs of a settlement are tried apart: 16-2 has a movement but no paid amount set
  // here, 17-1 a paid amount but no movement. Each voucher's other title has neither.
  db().inserir("C_PAGAR_RECEBER_MOV", "ID_C_PAGAR_RECEBER_MOV",
               {{"ID_C_PAGAR_RECEBER", idTitulo("16-2")}, {"Valor_Baixa", 10.0}, {"Data_Baixa", QDate(2024, 3, 5)}});
  db().executar("UPDATE C_PAGAR_RECEBER SET Valor_Pago = 10 WHERE Titulo = '17-1'");
  const qint64 nota = db().inserir("NOTA_FISCAL_SAIDA", "ID_NOTA_FISCAL_SAIDA", {{"NUMERO_NFe", 3}});
  const qint64 daNota = db().inserir("C_PAGAR_RECEBER", "ID_C_PAGAR_RECEBER",
                                     {{"ID_NOTA_FISCAL_SAIDA", nota},
                                      {"ID_VALE", 0},
                                      {"Titulo", "900-1"},
                                      {"Data_Vencimento_Inicial", QDate(2024, 4, 1)},
                                      {"Data_Vencimento", QDate(2024, 4, 1)}});

  EXPECT_EQ(MDL_VALES::MOTIVO_PARA_NAO_EXCLUIR(db(), id), std::nullopt);
  // Key 0 matches the ID_VALE of title 900-1, so a plain delete by key would cancel it; the call
  // must return 0 and leave it alone.
  EXPECT_EQ(MDL_VALES::CANCELAR_TITULOS_AO_CANCELAR_VALE(db(), 0), 0);
  // The return value is the number of titles cancelled.
  EXPECT_EQ(MDL_VALES::CANCELAR_TITULOS_AO_CANCELAR_VALE(db(), id), 2);
  for (const qint64 v : {outro, pago}) {
    const QString numero = QString::number(v == outro ? 16 : 17);
    const QString motivo = "O Vale " + numero + " tem Títulos com Baixa e não pode ser excluído.";
    EXPECT_EQ(MDL_VALES::MOTIVO_PARA_NAO_EXCLUIR(db(), v), motivo);
    // Caught by hand instead of with EXPECT_THROW because the text has to equal the reason given
    // above; ADD_FAILURE covers a call that returns normally.
    try {
      MDL_VALES::CANCELAR_TITULOS_AO_CANCELAR_VALE(db(), v);
      ADD_FAILURE() << "os títulos baixados do vale " << numero.toStdString() << " foram cancelados";
    } catch (const ord::Erro& e) {
      EXPECT_EQ(e.texto(), motivo);
    }
  }
  // Both flags are read together, as a cancelled title carries CANCELADA and EXCLUIDO. The title
  // must exist, since the row is used directly.
  const auto estado = [&](const QString& titulo) {
    const auto l = db().primeira("SELECT CANCELADA, EXCLUIDO FROM C_PAGAR_RECEBER WHERE Titulo = ?", {titulo});
    return std::make_pair(l->inteiro("CANCELADA"), l->inteiro("EXCLUIDO"));
  };
  const auto cancelado = std::make_pair(qint64(1), qint64(1));
  const auto vivo = std::make_pair(qint64(0), qint64(0));
  EXPECT_EQ(estado("15-1"), cancelado);
  EXPECT_EQ(estado("15-2"), cancelado);
  // 16-1 and 17-2 have no settlement of their own, yet stay live: one settled title holds back the
  // whole voucher.
  for (const char* t : {"16-1", "16-2", "17-1", "17-2", "900-1"}) EXPECT_EQ(estado(t), vivo) << t;
  EXPECT_EQ(db().escalar("SELECT EXCLUIDO FROM C_PAGAR_RECEBER WHERE ID_C_PAGAR_RECEBER = ?", {daNota}).toInt(), 0);
}

// The voucher and its lines as the screen's saves write them: a voucher
// without number takes its key, the total follows the lines and the freight,
// and once its titles exist nothing of it is written any more.
TEST_P(ValesTitulos, GravarValeELinhaNumeramTotalizamERecusamDepoisDosTitulos) {
  const ord::Carimbo c{QDate(2024, 3, 5), QTime(10, 0, 0), QStringLiteral("ana")};
  // A number of blanks counts as none, an empty note is stored as null, and the freight is rounded
  // to cents: 2.499 becomes 2.50, which is also the total while there are no lines.
  const qint64 id = MDL_VALES::GRAVAR_CABECALHO(
      db(), {.idEmpresa = 7, .numero = "  ", .valorFrete = 2.499, .idEntidade = cliente, .obs = ""}, c);
  auto v = db().primeira("SELECT * FROM VALES WHERE ID_VALE = ?", {id});
  EXPECT_EQ(v->texto("NUMERO_VALE"), QString::number(id));
  EXPECT_EQ(v->numero("Valor_Frete"), 2.5);
  EXPECT_EQ(v->numero("Valor_Total_Vale"), 2.5);
  EXPECT_TRUE(v->nulo("OBS"));
  // Unit price and subtotal are rounded separately: 3.333 to 3.33 and 9.999 to 10.00. The subtotal
  // is not worked out again from the rounded price, which would give 9.99. The voucher's total
  // becomes 10.00 + 2.50 = 12.50.
  const qint64 linha = MDL_VALES::GRAVAR_ITEM(
      db(), {.idVale = id, .placa = "ABC1D23", .quantidade = 3, .valorUnit = 3.333, .valorSubTotal = 9.999}, c);
  const auto l = db().primeira("SELECT * FROM VALES_ITENS WHERE ID_VALE_ITEM = ?", {linha});
  EXPECT_EQ(l->inteiro("ID_VALE"), id);
  EXPECT_EQ(l->numero("Valor_Unit"), 3.33);
  EXPECT_EQ(l->numero("Valor_SubTotal"), 10.0);
  EXPECT_EQ(db().escalar("SELECT Valor_Total_Vale FROM VALES WHERE ID_VALE = ?", {id}).toDouble(), 12.5);

  // Only the mark is set, with no title written, so the refusals below hang on the mark itself.
  db().executar("UPDATE VALES SET CReceber_Gerado = 1 WHERE ID_VALE = ?", {id});
  EXPECT_THROW(MDL_VALES::GRAVAR_ITEM(db(), {.idVale = id, .valorSubTotal = 1}, c), ord::Recusa);
  EXPECT_THROW(MDL_VALES::GRAVAR_CABECALHO(db(), {.idVale = id, .numero = "9"}, c), ord::Recusa);
  // The refused saves left no trace: one line still, and the number is still the key, not "9".
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM VALES_ITENS WHERE ID_VALE = ?", {id}).toInt(), 1);
  EXPECT_EQ(db().escalar("SELECT NUMERO_VALE FROM VALES WHERE ID_VALE = ?", {id}).toString(), QString::number(id));
}

TEST_P(ValesTitulos, TotalSomaLinhasVivasEFrete) {
  struct Caso {
    const char* nome;
    std::vector<double> linhas;
    std::vector<double> excluidas;
    QVariant frete;
    double total;
  };
  // A null freight counts as 0. In doubles 0.1 + 0.2 is slightly more than 0.3, so the exact
  // comparison below holds only when the total is rounded to cents.
  const Caso casos[] = {
      {"sem linhas nem frete", {}, {}, QVariant(), 0},
      {"só o frete", {}, {}, 12.5, 12.5},
      {"linhas e frete", {10.10, 0.20}, {}, 5.0, 15.30},
      {"linha excluída não conta", {10.10}, {99.0}, QVariant(), 10.10},
      {"centavos exatos", {0.1, 0.2}, {}, QVariant(), 0.3},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Starts at -1, a total no case expects, so the stored value checked below can only come from
    // the calculation.
    const qint64 id = teste::vale({.total = -1, .frete = c.frete});
    for (double v : c.linhas) teste::linhaVale(id, v);
    // Deleted lines stay in the table with their value and are only flagged: the 99.00 must be
    // passed over by the sum.
    for (double v : c.excluidas) {
      db().executar("UPDATE VALES_ITENS SET EXCLUIDO = 1 WHERE ID_VALE_ITEM = ?", {teste::linhaVale(id, v)});
    }
    EXPECT_EQ(MDL_VALES::CALCULA_TOTAL_VALE(db(), id), c.total);
    EXPECT_EQ(db().escalar("SELECT Valor_Total_Vale FROM VALES WHERE ID_VALE = ?", {id}).toDouble(), c.total);
  }
}

// TEST_P bodies run only once the suite is instantiated, here with the engine as the parameter.
ORDANIX_NOS_DOIS_MOTORES(ValesTitulos);

}  // namespace

}  // namespace test_vales_titulos
