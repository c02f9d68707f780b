// The participant record without the screen: what the boxes store, what is
// refused, and what a stored row shows.
#include <gtest/gtest.h>

#include "entities/mdl_entidade.h"
#include "support/banco_teste.h"

namespace test_mdl_entidade {

namespace {

namespace E = MDL_ENTIDADE;

// Returns the first pair with that column name. A missing column is recorded as a failure and
// gives a null value, so a check for null can't let a column that was never written go by
// unnoticed.
QVariant valor(const ord::Valores& v, const char* coluna) {
  for (const auto& [c, x] : v) {
    if (c == QLatin1String(coluna)) return x;
  }
  ADD_FAILURE() << "no column " << coluna;
  return {};
}

TEST(RegistroEntidade, CaixasVaziasGravamNuloZeroEAsteriscos) {
  // Only four boxes are filled; the other columns checked below come from boxes that were never
  // set, and VALORES must still write them.
  E::Quadro q;
  q.textos.insert("RazaoSocial", "Padaria");
  q.ids.insert("ID_CRT", 3);
  q.ids.insert("ID_FORMA_PGTO", -1);
  q.marcas.insert("Contribuinte_ICMS", true);
  const ord::Valores v = E::VALORES(q);
  EXPECT_EQ(valor(v, "RazaoSocial").toString(), "Padaria");
  // An empty Fantasia is the exception among the texts: it is stored as eight asterisks, not as
  // null.
  EXPECT_EQ(valor(v, "Fantasia").toString(), "********");
  for (const char* c : {"CNPJ", "IE", "OBS", "Observacao_Comercial", "Email_NFe", "Data_Abertura"}) {
    EXPECT_TRUE(valor(v, c).isNull()) << c;
  }
  // Empty number boxes are stored as 0, unlike the empty texts and the empty date above.
  EXPECT_EQ(valor(v, "Credito_Pre_Aprovado").toDouble(), 0.0);
  EXPECT_EQ(valor(v, "Comissao").toDouble(), 0.0);
  EXPECT_EQ(valor(v, "ID_CRT").toLongLong(), 3);
  // An ID of -1 is written as 0, the same as a reference never chosen.
  EXPECT_EQ(valor(v, "ID_FORMA_PGTO").toLongLong(), 0);
  EXPECT_EQ(valor(v, "ID_SEG_MERCADO").toLongLong(), 0);
  EXPECT_EQ(valor(v, "Contribuinte_ICMS").toInt(), 1);
  EXPECT_EQ(valor(v, "Bloqueado").toInt(), 0);
  // A box of blanks is kept as typed.
  q.textos.insert("CNPJ", "  ");
  EXPECT_EQ(valor(E::VALORES(q), "CNPJ").toString(), "  ");
}

TEST(RegistroEntidade, NumerosEDataLidosAntesERecusadosPeloNomeDaCaixa) {
  E::Quadro q;
  // The dot groups thousands and the comma starts the decimals, so this reads as 1500.456 and is
  // rounded to two places, 1500.46.
  q.textos.insert("Credito_Pre_Aprovado", "1.500,456");
  q.textos.insert("Comissao", "2,5");
  q.textos.insert("Data_Abertura", "01/02/2003");
  const ord::Valores v = E::VALORES(q);
  EXPECT_DOUBLE_EQ(valor(v, "Credito_Pre_Aprovado").toDouble(), 1500.46);
  EXPECT_DOUBLE_EQ(valor(v, "Comissao").toDouble(), 2.5);
  // The day comes first: 01/02/2003 is the first of February.
  EXPECT_EQ(valor(v, "Data_Abertura").toDate(), QDate(2003, 2, 1));

  struct Caso {
    const char* coluna;
    const char* texto;
    const char* rotulo;
  };
  // Each text fails in its own way: letters, a dot that groups no thousands, two commas, a day
  // that February does not have, and a date written year first.
  const Caso ruins[] = {
      {"Comissao", "abc", "% Comissão"},
      {"Comissao", "17.5", "% Comissão"},  // never read as 175
      {"Credito_Pre_Aprovado", "1,2,3", "Limite Pré Aprovado R$"},
      {"Data_Abertura", "31/02/2024", "DT.Abertura"},
      {"Data_Abertura", "2003-02-01", "DT.Abertura"},
  };
  for (const Caso& c : ruins) {
    // A new record for each case, so the one bad box is the only thing that can be refused.
    E::Quadro r;
    r.textos.insert(c.coluna, c.texto);
    try {
      E::VALORES(r);
      // Reached only when VALORES returns without throwing.
      ADD_FAILURE() << c.texto << " accepted";
    } catch (const E::ValorInvalido& e) {
      // The exception carries the column name, which tells which box was refused, and a message
      // with the label the user knows.
      EXPECT_EQ(e.coluna(), c.coluna);
      EXPECT_TRUE(e.texto().contains(QString::fromUtf8(c.rotulo))) << e.texto().toStdString();
    }
  }
}

TEST(RegistroEntidade, DocumentoPeloTamanhoDoTextoSemMascara) {
  struct Caso {
    const char* texto;
    E::Documento tipo;
    bool valido;
  };
  // The length without the mask decides the type, 11 characters for a CPF and 14 for a CNPJ, and
  // validity is judged apart. 52998224726 is still reported as a CPF although its last check digit
  // should be 5; 123 fits neither length.
  const Caso casos[] = {
      {"529.982.247-25", E::Documento::CPF, true},
      {"52998224725", E::Documento::CPF, true},
      {"52998224726", E::Documento::CPF, false},
      {"11111111111", E::Documento::CPF, false},  // equal digits are no CPF
      {"12.abc.345/01de-35", E::Documento::CNPJ, true},
      {"11.222.333/0001-81", E::Documento::CNPJ, true},
      {"00000000000000", E::Documento::CNPJ, false},
      {"11222333000182", E::Documento::CNPJ, false},
      {"123", E::Documento::Nenhum, false},
  };
  for (const Caso& c : casos) {
    const E::Verificacao v = E::VERIFICA_DOCUMENTO(c.texto);
    EXPECT_EQ(v.tipo, c.tipo) << c.texto;
    EXPECT_EQ(v.valido, c.valido) << c.texto;
  }
  EXPECT_EQ(E::CNPJ_DA_LISTA("52998224725"), "529.982.247-25");
  EXPECT_EQ(E::CNPJ_DA_LISTA("529.982.247-25"), "529.982.247-25");
  // Thirteen digits are taken as a CNPJ that lost its leading zero: 1222333000181 becomes
  // 01222333000181 before the mask goes on.
  EXPECT_EQ(E::CNPJ_DA_LISTA("1222333000181"), "01.222.333/0001-81");
  EXPECT_EQ(E::CNPJ_DA_LISTA("11222333000181"), "11.222.333/0001-81");
  EXPECT_EQ(E::CNPJ_DA_LISTA("12ABC34501DE35"), "12.ABC.345/01DE-35");
  // Text that is no document comes back unchanged instead of being masked or emptied.
  EXPECT_EQ(E::CNPJ_DA_LISTA("isento"), "isento");
  EXPECT_EQ(E::CNPJ_DA_LISTA(""), "");
}

using CargaEntidade = teste::ComBanco;

TEST_P(CargaEntidade, LinhaGuardadaVoltaAsCaixas) {
  // A real payment row, so that its description can be looked up; the 999 given to ID_CRT below
  // has no row made for it here.
  const qint64 forma = db().inserir("FORMA_PGTO", "ID_FORMA_PGTO", {{"Descricao", "30 DIAS"}});
  const qint64 id = db().inserir(
      "ENTIDADE", "ID_ENTIDADE",
      {{"RazaoSocial", "Padaria"}, {"Fantasia", "********"}, {"CNPJ", "52998224725"},
       {"Credito_Pre_Aprovado", 1500}, {"Comissao", 2.5}, {"Data_Abertura", QDate(2003, 2, 1)},
       {"Contribuinte_ICMS", 0}, {"Tipo_Cliente", 1}, {"ID_FORMA_PGTO", forma}, {"ID_CRT", 999},
       {"ID_ENTIDADE_TRANSP", -4}});
  // The result is dereferenced without a check, which relies on the row inserted just above.
  const E::Quadro q =
      E::CARREGAR(*db().primeira("SELECT * FROM ENTIDADE WHERE ID_ENTIDADE = ?", {id}));
  // Values come back as the text a box shows: the limit with thousands and two decimals, the
  // commission with only the decimals it has.
  EXPECT_EQ(q.texto("Credito_Pre_Aprovado"), "1.500,00");
  EXPECT_EQ(q.texto("Comissao"), "2,5");
  EXPECT_EQ(q.texto("Data_Abertura"), "01/02/2003");
  EXPECT_EQ(q.texto("Fantasia"), "********");
  EXPECT_EQ(q.texto("CNPJ"), "52998224725");  // as stored, no mask
  EXPECT_EQ(q.texto("OBS"), "");
  EXPECT_FALSE(q.marcas.value("Contribuinte_ICMS"));
  EXPECT_TRUE(q.marcas.value("Tipo_Cliente"));
  EXPECT_EQ(q.ids.value("ID_FORMA_PGTO"), forma);
  EXPECT_EQ(q.nomes.value("ID_FORMA_PGTO"), "30 DIAS");
  // A reference whose row is gone shows nothing and keeps its ID for the next save.
  EXPECT_EQ(q.ids.value("ID_CRT"), 999);
  EXPECT_EQ(q.nomes.value("ID_CRT"), "");
  // A negative ID is loaded as 0, whereas the positive 999 above is kept even with no row behind
  // it.
  EXPECT_EQ(q.ids.value("ID_ENTIDADE_TRANSP"), 0);
  // Loaded and written again without changes: the same values.
  const ord::Valores v = E::VALORES(q);
  // The text "1.500,00" has to be read back as 1500, so what CARREGAR formats must be something
  // VALORES accepts.
  EXPECT_DOUBLE_EQ(valor(v, "Credito_Pre_Aprovado").toDouble(), 1500.0);
  EXPECT_EQ(valor(v, "ID_CRT").toLongLong(), 999);
  EXPECT_EQ(valor(v, "Fantasia").toString(), "********");

  // A limit of 0 or NULL shows an empty box.
  db().executar("UPDATE ENTIDADE SET Credito_Pre_Aprovado = NULL, Comissao = NULL WHERE ID_ENTIDADE = ?", {id});
  // The row is read again because q holds the values from before the update.
  const E::Quadro n = E::CARREGAR(*db().primeira("SELECT * FROM ENTIDADE WHERE ID_ENTIDADE = ?", {id}));
  EXPECT_EQ(n.texto("Credito_Pre_Aprovado"), "");
  EXPECT_EQ(n.texto("Comissao"), "");
}

ORDANIX_NOS_DOIS_MOTORES(CargaEntidade);

}  // namespace

}  // namespace test_mdl_entidade
