// The quote's value rules: an item's discounted unit value and total, a
// structure row's total, the quote's totals from its stored items and the
// item delete held to the quote shown.
#include <gtest/gtest.h>

#include "foundation/mdl_globais.h"
#include "platform/banco.h"
#include "sales/mdl_orcamento.h"
#include "support/banco_teste.h"
#include "support/linha_antiga.h"

namespace test_orcamento_valores {

namespace {

namespace O = MDL_ORCAMENTO;

// Value texts and numbers are checked first from a table, without a database. The fixture's tests
// then insert quotes and items, let the module recompute or delete, and read the quote's stored
// row back, so what was written counts and not just what was returned. The totals rest on the
// EXCLUIDO flag: a deleted item stays in its table but leaves the sums. The delete redoes the
// totals itself, so its test makes no separate call for them.
struct CasoValores {
  const char* nome;
  std::optional<double> base, desconto, quantidade;
  const char* unitario;
  const char* total;
  double subtotal;
};

// A discount of zero or less is ignored: -5 leaves 12,5 and does not raise it. One above 100 does
// carry the unit value below zero (100 less 150% is -50), but the total then stops at 0.
TEST(ValoresDoOrcamento, UnitarioComDescontoETotalDoItem) {
  const CasoValores casos[] = {
      {"dez por cento", 12.5, 10, 3, "11,25", "33,75", 33.75},
      {"quatro casas no unitário", 9.99, 15, 2, "8,4915", "16,98", 16.98},
      {"sem desconto", 12.5, std::nullopt, 3, "12,5", "37,50", 37.5},
      {"desconto zero", 12.5, 0, 3, "12,5", "37,50", 37.5},
      {"desconto negativo", 12.5, -5, 3, "12,5", "37,50", 37.5},
      {"desconto total", 50, 100, 3, "0", "0,00", 0},
      {"desconto acima de cem", 100, 150, 1, "-50", "0,00", 0},
      {"sem quantidade", 12.5, 10, std::nullopt, "11,25", "0,00", 0},
      {"sem preço", std::nullopt, 10, 3, "0", "0,00", 0},
      {"milhar", 1234.5, 0, 2, "1234,5", "2.469,00", 2469},
  };
  for (const CasoValores& c : casos) {
    SCOPED_TRACE(c.nome);
    const O::ValoresItem v =
        O::CALCULA_VALOR_SUBTOTAL_ITEM({.base = c.base, .desconto = c.desconto, .quantidade = c.quantidade});
    // The unit text keeps up to four decimals, without padding or thousands dots (9.99 less 15% is
    // 8,4915); the total text has two decimals and dots, as in 2.469,00.
    EXPECT_EQ(v.textoUnitario(), QString::fromUtf8(c.unitario));
    EXPECT_EQ(v.textoTotal(), QString::fromUtf8(c.total));
    // The number is rounded too, not only its text: 8.4915 x 2 is 16.983 and 16.98 is expected.
    EXPECT_DOUBLE_EQ(v.subtotal(), c.subtotal);
  }
}

TEST(ValoresDoOrcamento, LinhaDaEstrutura) {
  EXPECT_EQ(O::TEXTO_VALOR_ESTRUTURA(1234.5), "1.234,50");
  EXPECT_EQ(O::TEXTO_VALOR_ESTRUTURA(0), "0,00");
  EXPECT_EQ(O::TEXTO_VALOR_ESTRUTURA(-3), "0,00");
  // The structure's sum is the base price; a negative sum is kept as 0 in the item's total.
  const O::ItemComEstrutura e = O::VALORES_COM_ESTRUTURA(-10, 10, 2);
  EXPECT_DOUBLE_EQ(e.valorTtEstrutura, 0);
  EXPECT_DOUBLE_EQ(e.base, -10);
  // 40 less 10% is 36, times 2 is 72: the arguments are base, discount and quantity.
  EXPECT_DOUBLE_EQ(O::VALORES_COM_ESTRUTURA(40, 10, 2).valores.subtotal(), 72);
}

class TotaisOrcamento : public teste::ComBanco {
 protected:
  qint64 orcamento() { return db().inserir("ORCAMENTO", "ID_ORCAMENTO", {{"ID_EMPRESA", 7}}); }
  // The amounts are QVariant so that a test can store NULL with QVariant().
  qint64 item(qint64 orc, const QVariant& subtotal, const QVariant& frete, int excluido = 0,
              const char* status = "Em Aberto") {
    return db().inserir("ORCAMENTO_ITENS", "ID_ORCAMENTO_ITEM",
                        {{"ID_ORCAMENTO", orc},
                         {"Valor_SubTotal", subtotal},
                         {"Valor_Frete", frete},
                         {"EXCLUIDO", excluido},
                         {"Status", status}});
  }
  // The row is dereferenced unchecked, so the quote must exist.
  std::pair<double, double> gravados(qint64 orc) {
    const auto l = db().primeira("SELECT Valor_Total, Valor_Frete FROM ORCAMENTO WHERE ID_ORCAMENTO = ?", {orc});
    return {l->numero("Valor_Total"), l->numero("Valor_Frete")};
  }
};

TEST_P(TotaisOrcamento, SomaOsItensVivosDeQualquerStatus) {
  const qint64 a = orcamento();
  const qint64 outro = orcamento();
  item(a, 33.75, 10.0, 0, "Aprovado");
  item(a, 16.98, QVariant(), 0, "Declinado");
  item(a, QVariant(), 5.0);
  item(a, 1000.0, 100.0, 1);  // deleted
  item(outro, 7.0, 7.0);
  ord::Transacao t(db());
  const O::TotaisOrcamento r = O::CALCULA_SUBTOTAL_ORCAMENTO(db(), a);
  t.confirmar();
  // 33.75 + 16.98; the item with a NULL subtotal adds nothing here, yet its freight of 5 joins the
  // 10 and it counts among the 3 items.
  EXPECT_DOUBLE_EQ(r.total, 50.73);
  EXPECT_DOUBLE_EQ(r.frete, 15);
  // Pairs compare with ==, so the stored values must match exactly, without the tolerance of the
  // two checks above.
  EXPECT_EQ(gravados(a), std::make_pair(50.73, 15.0));
  EXPECT_EQ(O::QUANTIDADE_ITENS_NO_ORCAMENTO(db(), a), 3);

  // No live items: both 0; a negative sum is stored as 0.
  const qint64 vazio = orcamento();
  O::CALCULA_SUBTOTAL_ORCAMENTO(db(), vazio);
  EXPECT_EQ(gravados(vazio), std::make_pair(0.0, 0.0));
  teste::inserirLinhaAntiga(db(), QStringLiteral("ORCAMENTO_ITENS"), QStringLiteral("ID_ORCAMENTO_ITEM"),
                     {{"ID_ORCAMENTO", vazio}, {"Valor_SubTotal", -5.0}, {"Valor_Frete", -1.0}, {"EXCLUIDO", 0},
                      {"Status", "Em Aberto"}});  // older data: parts below zero
  O::CALCULA_SUBTOTAL_ORCAMENTO(db(), vazio);
  EXPECT_EQ(gravados(vazio), std::make_pair(0.0, 0.0));
}

TEST_P(TotaisOrcamento, ExclusaoDoItemSoNoOrcamentoDeleERefazOsTotais) {
  MDL_GLOBAIS::USUARIO_LOGADO = QStringLiteral("ana");
  const qint64 a = orcamento();
  const qint64 b = orcamento();
  const qint64 deA = item(a, 10.0, 1.0);
  item(a, 5.0, 0.0);
  const qint64 deB = item(b, 20.0, 2.0);
  const ord::Carimbo c{QDate(2024, 3, 5), QTime(9, 0), QStringLiteral("ana")};
  // Another quote's item, or an item already deleted: refused, nothing written.
  for (const auto& [orc, it] : {std::pair{a, deB}, std::pair{b, deA}, std::pair{qint64{0}, deA}}) {
    EXPECT_THROW(O::EXCLUIR_ORCAMENTO_ITEM(db(), orc, it, c), O::ItemDeOutroOrcamento);
  }
  // The sum runs over both quotes, so a mark left on either one's items would show.
  EXPECT_EQ(db().escalar("SELECT SUM(EXCLUIDO) FROM ORCAMENTO_ITENS").toInt(), 0);
  O::EXCLUIR_ORCAMENTO_ITEM(db(), a, deA, c);
  const auto l = db().primeira("SELECT EXCLUIDO, USUARIO_ULT_ALT FROM ORCAMENTO_ITENS WHERE ID_ORCAMENTO_ITEM = ?", {deA});
  EXPECT_EQ(l->inteiro("EXCLUIDO"), 1);
  EXPECT_EQ(l->texto("USUARIO_ULT_ALT"), "ana");
  // Of 10 + 5 and freight 1 + 0, only the second item's 5 and 0 remain.
  EXPECT_EQ(gravados(a), std::make_pair(5.0, 0.0));
  // A repeated delete gets the same refusal as a foreign item.
  EXPECT_THROW(O::EXCLUIR_ORCAMENTO_ITEM(db(), a, deA, c), O::ItemDeOutroOrcamento);
}

ORDANIX_NOS_DOIS_MOTORES(TotaisOrcamento);

}  // namespace

}  // namespace test_orcamento_valores
