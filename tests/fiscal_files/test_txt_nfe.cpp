// The NF-e TXT file, line by line, from small invoices.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>

#include "base_nfe.h"
#include "notas_exemplo.h"
#include "fiscal_files/campos_nfe.h"
#include "platform/banco.h"
#include "platform/formato.h"

namespace test_txt_nfe {

namespace {

using MDL_NF_ELETRONICA::LayoutTxt;
using teste::comTag;

// Adds nothing to its base. It gives the TEST_P cases below a suite name of their own, the one
// handed to the macro at the end of the tests.
class TxtNfe : public teste::BaseNfe {};

// One example invoice and its reference file. The name is used twice: for the file written under
// "saida/" and for the expected file it is compared with, so renaming one means renaming the
// other.
struct Exemplo {
  const char* arquivo;
  // Held as a function and not as a key, because the table is built before a test runs and the
  // invoice can only be stored once the test has its database.
  std::function<qint64()> criar;
};

const Exemplo kExemplos[] = {
    {"venda_interna.txt", teste::notaVendaInterna},
    {"interestadual_nao_contribuinte.txt", teste::notaInterestadualNaoContribuinte},
    {"importacao.txt", teste::notaImportacao},
    {"csosn_101.txt", teste::notaCsosn101},
    {"entrega_outro_endereco.txt", teste::notaEntregaOutroEndereco},
    {"marketplace.txt", teste::notaMarketplace},
    {"nulos.txt", teste::notaNulos},
};

// Each file, byte for byte (Windows-1252, CR LF), as the button writes it;
// the marketplace sale also in the previous layout.
TEST_P(TxtNfe, ArquivosDeExemploByteAByte) {
  // Invoices pile up: nothing is deleted between rounds, so each file is made with the earlier
  // examples still stored and must hold only its own invoice's rows.
  for (const Exemplo& e : kExemplos) {
    SCOPED_TRACE(e.arquivo);
    const qint64 id = e.criar();
    // A new prompt for each file, so that the last text shown, checked below, belongs to this run
    // and not to an earlier one.
    teste::PromptRoteiro roteiro;
    const QString caminho = ambiente->emPrograma(QStringLiteral("saida/") + QString::fromLatin1(e.arquivo));
    gerar(id, roteiro, caminho);
    // Stops the test here, since comparing bytes makes no sense unless the writer ended with its
    // success message.
    ASSERT_EQ(roteiro.textos().last(), QStringLiteral("TXT GERADO COM EXITO"));
    teste::conferirEsperado(QString::fromLatin1(e.arquivo), teste::lerArquivo(caminho));
    // The marketplace sale is picked by its fixed key, so a change of that key in the example must
    // be repeated here for the previous layout to stay covered.
    if (id == 62) {
      teste::PromptRoteiro anterior;
      const QString caminhoAnterior = ambiente->emPrograma(QStringLiteral("saida/marketplace_anterior.txt"));
      gerar(id, anterior, caminhoAnterior, LayoutTxt::Anterior);
      teste::conferirEsperado(QStringLiteral("marketplace_anterior.txt"), teste::lerArquivo(caminhoAnterior));
    }
  }
}

// The lines worked out by hand for these invoices, and the previous layout
// differing only in "B", "I" (own product codes), "YA", "YB" and "ZD".
TEST_P(TxtNfe, LinhasCalculadasEDiferencasDoLayoutAnterior) {
  // All seven are stored before any line is read, so the checks also show that each invoice picks
  // its own rows from among the others. The keys are kept because the table and the loops below
  // refer to them.
  const qint64 interna = teste::notaVendaInterna();
  const qint64 interestadual = teste::notaInterestadualNaoContribuinte();
  const qint64 importacao = teste::notaImportacao();
  const qint64 csosn = teste::notaCsosn101();
  const qint64 entrega = teste::notaEntregaOutroEndereco();
  const qint64 marketplace = teste::notaMarketplace();
  const qint64 nulos = teste::notaNulos();

  // A line that must be in the invoice's file, written out whole, with its closing "|". Neither
  // its position nor how often it occurs is checked by this table.
  struct Caso {
    qint64 nota;
    const char* linha;
  } casos[] = {
      {interna, "NOTA FISCAL|1|"},
      {interna, "A|4.00|NFe||"},
      {interna,
       "B|35|00000057|VENDA DE PRODUCAO DO ESTABELECIMENTO COM ENTREGA FUTURA FRET|55|1|1520|"
       "2022-02-24T09:03:07-03:00||1|1|3550308|1|1||1|1|0|1|0|4.00|||0|"},
      {interna, "C|Indústria Exemplo de Peças Ltda|EXEMPLO|110042490114||998877|2599399|3|"},
      {interna, "C02|11222333000181|"},
      {interna, "C05|Rua São João|12|Sala 3|Centro|3550308|São Paulo|SP|01010000|1058|Brasil|1133334444|"},
      {interna, "E|COMERCIO AVILA  FILHOS LTDA|1|110042490115|||nfe@avila.com.br|"},
      {interna, "E02|99888777000166|"},
      {interna, "E05|AV PAULISTA|1000|Conj. 51|BELA VISTA|3550308|SAO PAULO|SP|01310100|1058|Brasil|1122221111|"},
      {interna, "GA|"},
      {interna, "GA02|00111222000133|"},
      {interna, "H|1||"},
      {interna,
       "I|501|7891234567895|Parafuso sextavado M6 x 20 (aço)|73181500||5102|UN|10.0000|12.3456789|123.46|"
       "7891234567895|UN|10.0000|12.3456789|||||1|PC-77|1||"},
      {interna, "M|250.50|"},
      {interna, "N|"},
      {interna, "N02|0|00|3|1000.00|18.00|180.00|||"},
      {interna, "O||||999|"},
      {interna, "O07|50|100.00|"},
      {interna, "O10|1000.00|10.00|"},
      {interna, "Q02|01|1000.00|1.65|16.50|"},
      {interna, "S02|01|1000.00|7.60|76.00|"},
      {interna, "N03|0|10|3|3.00|18.00|0.54|||5.00|4|||||||||"},
      {interna, "O07|99|6.00|"},
      {interna, "O11|3.00|2.00|6.00|"},
      {interna, "N04|0|20||33.33|500.00|18.00|90.00|500.00|2.00|10.00|10.00|9 |"},
      {interna, "O10|131072.01|5.00|"},
      {interna, "Q03|03|10.00|0.12|1.23|"},
      {interna, "S04|06|"},
      {interna, "W02|1500.00|270.00|0.00|0.00|0.00|0.00|0.00|0.00|1050.00|0.00|0.00|50.00|0.00|106.00|0.00|16.50|"
                "76.00|-12.50|1000.00|98765.44|"},
      {interna, "W04c|0.00|0.00|0.00|"},
      {interna, "X|0|||"},
      {interna, "X03|Transportes Rápidos do Vale do Paraíba e Litoral Norte Pauli|206123456111|"
                "Rod. Presidente Dutra, km 140|SAO PAULO|SP|"},
      {interna, "X04|44555666000177|"},
      {interna, "X18|ABC1D23|SP|12345678|"},
      {interna, "X26|3|Caixa|Exemplo|1 a 3|12.500|13.000|"},
      {interna, "Y02|1520|1050.00|50.00|1000.00|"},
      {interna, "Y07|001|2022-03-26|333.33|"},
      {interna, "Y07|003|2022-05-25|666.67|"},
      {interna, "YA|15|1000.00|1||"},
      {interna, "Z||Pedido 4521|"},
      {interna, "ZD|00111222000133|Suporte Fiscal|fiscal@exemplo.com.br|551130304040|"},
      {interestadual, "E|JOSE DA SILVA|9|ISENTO||||"},
      {interestadual, "E03|52998224725|"},
      {interestadual, "E05|RUA BARAO DE MESQUITA|500||TIJUCA|3304557|RIO DE JANEIRO|RJ||1058|Brasil|21988887777|"},
      {interestadual, "NA|100.00|100.00|2.00|18.00|12.00|100|2.00|6.00|0.00|"},
      {interestadual, "X03||||||"},
      {interestadual, "Y02|1521|300000.01|0.00|300000.01|"},
      {interestadual, "YA|15|300000.01|1||"},
      {importacao, "E|IMPORTADORA EXEMPLO SA|2||200100300|||"},
      {importacao, "E03a|12.345.678/0001-95|"},
      {importacao, "I05c|0100100|S|11222333000181|SP123456|"},
      {importacao, "I80|L2022-01|50|2022-01-10|2024-01-10|AG1|"},
      {importacao, "I18|2201234567|2022-01-05|Porto de Santos|SP|2022-01-20|1|0.00|2|12345678000195|SP|EXP01|"},
      {importacao, "I18|2201234568|2022-01-05|Porto de Santos|SP|2022-01-20|10|0.00|2|12345678000195|SP|EXP01|"},
      {importacao, "I25|1|1|FAB9|||"},
      {importacao, "P|500.00|20.00|0.00|0.00|"},
      {csosn, "N10c|0|101|0.00|0.00|"},
      {csosn, "O08|53|"},
      {csosn, "Q05|99|5.00|"},
      {csosn, "Q10|10.00|0.50|"},
      {csosn, "R|0.20|"},
      {csosn, "R04|2.00|0.10|"},
      {csosn, "S05|49|3.00|"},
      {csosn, "S07|100.00|3.00|"},
      {csosn, "T|1.00|"},
      {csosn, "T02|100.00|1.00|"},
      {csosn, "YA|01|95.00|0||"},
      {csosn, "YA09|5.00|"},
      {csosn, "ZA|SP|Porto de Santos|Santos|"},
      {entrega,
       "G|RUA DAS FLORES|20|Galpão 2|DISTRITO INDUSTRIAL|3509502|CAMPINAS|SP|DISTRIBUIDORA CAMPINAS LTDA|13050000|"
       "1058|Brasil||fiscal@dcampinas.com.br|244999888111|"},
      {entrega, "G02|22333444000155|"},
      {entrega,
       "Z||Entregar no galpãoHorário comercial  portão 2 End. Entrega: RUA DAS FLORES, 20, CAMPINAS-SP Galpão 2|"},
      {marketplace, "YA|99|200.00|1|TROCA DE MERCADORIAS|"},
      {marketplace, "YB|55666777000188|LOJA VIRTUAL SA|"},
      {nulos, "B|35|00000063||||1526|2022-02-24T00:00:00-03:00||||3550308||||1|||||4.00|||0|"},
      {nulos, "E03a||"},
      {nulos, "I|CFOP9999|||73181500|||UN||0.00|0.00||UN||0.00|||||1||||"},
      {nulos, "M| |"},
      {nulos, "O|||||"},
      {nulos, "W02||0.00|0.00|0.00|0.00|0.00|0.00||0.00|0.00|0.00||0.00|0.00|0.00|0.00|0.00|0.00|||"},
      {nulos, "Z|||"},
  };
  // The figures of an invoice tie together, which helps when one is changed. In the first, 10.0000
  // x 12.3456789 gives 123.46; the ICMS of 180.00 and 90.00 makes the 270.00 in "W02"; the IPI of
  // 100.00 and 6.00 makes 106.00; and the instalments 333.33 and 666.67 add up to the 1000.00 of
  // "Y02".
  for (const auto& c : casos) {
    // The list is searched for an equal string, not for a part of one, so an extra or lost empty
    // field fails. The literals hold accents as UTF-8, hence the conversion.
    EXPECT_TRUE(linhas(c.nota).contains(QString::fromUtf8(c.linha))) << c.nota << ": " << c.linha;
  }

  // Titles that are cancelled, or of value 0, are not written; the others keep their places.
  EXPECT_EQ(comTag(linhas(interna), "Y07").size(), 2);
  // No "G" when the goods go to the customer's main address, nor without an address.
  EXPECT_TRUE(comTag(linhas(interna), "G").isEmpty());
  EXPECT_TRUE(comTag(linhas(nulos), "G").isEmpty());
  // An item with ICMS owes the destination state; the one without does not.
  EXPECT_EQ(comTag(linhas(interestadual), "NA").size(), 1);
  // Each declaration is followed by every addition of the item.
  const QStringList imp = linhas(importacao);
  // The expression must match the whole line, hence the ".*". With I18, I18, I25 the first I25
  // would be at 2 and not at 1, and this fails; with no such lines at all it compares -1 with 0
  // and fails too.
  EXPECT_EQ(imp.indexOf(QRegularExpression("I25\\|.*")), imp.indexOf(QRegularExpression("I18\\|.*")) + 1);
  // The other half of the check: I18, I25, I18 passes the line above but fails here, because the
  // last declaration has no addition after it.
  EXPECT_EQ(imp.lastIndexOf(QRegularExpression("I25\\|.*")), imp.lastIndexOf(QRegularExpression("I18\\|.*")) + 1);
  // Items are numbered in the file's order, whatever their keys.
  EXPECT_EQ(comTag(linhas(interna), "H"), (QStringList{"H|1||", "H|2||", "H|3||"}));
  // Own product codes: the code when sent, "CFOP9999" when empty; the item's key in the previous layout.
  EXPECT_EQ(comTag(linhas(marketplace), "I").at(0).section('|', 1, 1), "ABC-123");
  EXPECT_EQ(comTag(linhas(marketplace), "I").at(1).section('|', 1, 1), "CFOP9999");
  EXPECT_EQ(comTag(linhas(marketplace, LayoutTxt::Anterior), "I").at(0).section('|', 1, 1), "601");

  for (const qint64 nota : {interna, interestadual, importacao, csosn, entrega, marketplace, nulos}) {
    SCOPED_TRACE(nota);
    QStringList atual = linhas(nota);
    const QStringList anterior = linhas(nota, LayoutTxt::Anterior);
    // "YB" has no counterpart in the previous layout. Left in, it would shift every later line by
    // one and the comparison by index would pair the wrong lines.
    atual.removeIf([](const QString& l) { return l.startsWith(QLatin1String("YB|")); });
    // The loop below uses one index for both lists, so different sizes must stop the test before
    // it reads past the shorter one.
    ASSERT_EQ(atual.size(), anterior.size());
    for (qsizetype i = 0; i < atual.size(); ++i) {
      if (atual[i] == anterior[i]) continue;
      const QString tag = atual[i].section(QLatin1Char('|'), 0, 0);
      // The line ends in "|", so its last section is empty and the last two are the final field
      // plus its "|". For "YA|99|200.00|1|TROCA DE MERCADORIAS|" that is "TROCA DE MERCADORIAS|",
      // and the previous line must be exactly what comes before it.
      if (tag == QLatin1String("B") || tag == QLatin1String("YA")) {
        // Without its last field: indIntermed, xPag.
        EXPECT_EQ(anterior[i] + atual[i].section(QLatin1Char('|'), -2), atual[i]);
      } else if (tag == QLatin1String("ZD")) {
        // The previous layout ends "ZD" with the same value for every invoice here, so it is
        // checked against a literal; the current layout gives 551130304040 for the first one.
        EXPECT_TRUE(anterior[i].endsWith(QLatin1String("|11930304040|"))) << anterior[i].toStdString();
      } else {
        // Any other tag that differs ends up here and fails, showing the previous layout's line.
        EXPECT_EQ(tag, QLatin1String("I")) << anterior[i].toStdString();
      }
    }
  }
}

// Fields written as stored keep their letters and accents and lose only "|",
// CR and LF; a stored number comes out as stored ("12", "2.5").
TEST_P(TxtNfe, CamposComoGravadosPerdemSoOQueQuebraALinha) {
  // The import invoice is used because its items have tracking data, which the "I80" check needs.
  const qint64 nota = teste::notaImportacao();
  auto& b = ord::CONEXAO_BANCO();
  // The values are bound as parameters, so the breaks are stored as they are: CR LF together, LF
  // alone, CR alone at the end, and "|" inside the words.
  b.executar(QStringLiteral("UPDATE NOTA_FISCAL_SAIDA SET QUANT_VOLUME = ?, ESPECIE_VOLUME = ?, MARCA_VOLUME = ?, "
                            "NUMERACAO_VOLUME = ?, UF_EMBARQUE = ?, LOCAL_EMBARQUE = ? WHERE ID_NOTA_FISCAL_SAIDA = ?"),
             {12, QStringLiteral("Caixa | média\r\nplástica"), QStringLiteral("Ação|Já"), QStringLiteral("1\n|2"),
              QStringLiteral("SP"), QStringLiteral("Cais São|Paulo\r"), nota});
  // Reaches all the items of the invoice, so the first "I80" line can stand for them.
  b.executar(QStringLiteral("UPDATE NOTA_FISCAL_SAIDA_ITENS SET Rastreio_Numero = ?, Rastreio_Quantidade = ? "
                            "WHERE ID_NOTA_FISCAL_SAIDA = ?"),
             {QStringLiteral("Lote ç|1"), 2.5, nota});
  const QStringList l = linhas(nota);
  ASSERT_EQ(comTag(l, "X26").size(), 1);
  // Characters are dropped and nothing takes their place: the spaces on both sides of the "|" stay
  // as two, and "média" and "plástica" are joined.
  EXPECT_EQ(comTag(l, "X26")[0].section(QLatin1Char('|'), 0, 4), QStringLiteral("X26|12|Caixa  médiaplástica|AçãoJá|12"));
  ASSERT_EQ(comTag(l, "ZA").size(), 1);
  EXPECT_EQ(comTag(l, "ZA")[0].section(QLatin1Char('|'), 1, 2), QStringLiteral("SP|Cais SãoPaulo"));
  ASSERT_FALSE(comTag(l, "I80").isEmpty());
  // The quantity keeps its stored form, "2.5", and is not padded to "2.50" as a two-decimal field
  // would be.
  EXPECT_EQ(comTag(l, "I80")[0].section(QLatin1Char('|'), 0, 2), QStringLiteral("I80|Lote ç1|2.5"));
}

// An amount field is written with its "|" in one go; its text must be the
// formatter's own at every edge: signs, zero, rounding at the last decimal,
// values past what the short path takes, the NF-e's point and the EFD's comma.
TEST_P(TxtNfe, ValoresDecimaisNaLinhaComoOFormatador) {
  using namespace MDL_NF_ELETRONICA::interno;
  static const arquivos_fiscais::Colunas colunas = {"V"};
  // The order matters: the entry for a number of decimals is found at that number less 2.
  static const Campo kCampos[] = {{.nome = "v2", .coluna = "V", .forma = Forma::Dec2},
                                  {.nome = "v3", .coluna = "V", .forma = Forma::Dec3},
                                  {.nome = "v4", .coluna = "V", .forma = Forma::Dec4}};
  // 0.125 is an exact tie at two decimals, while 1.005 and 2.675 have no exact binary form; -0.004
  // rounds to zero from below. The two values near 4.5e15 stand on either side of 2^52, where a
  // double stops having fractions. 1e15 times 10,000 no longer fits a signed 64-bit integer,
  // though times 100 it does.
  const double valores[] = {0.0,      -0.0,        1234.5,   -1.5,      0.125,      -0.125,     1.005,
                            2.675,    -0.004,      -0.00004, 0.00005,   98765.4349, 1.0005,     12.34565,
                            1e15,     -1e15,       4503599627370495.0,  4503599627370497.0,   1e20,
                            -3.5e18,  123456789.987654321};
  auto& b = ord::CONEXAO_BANCO();
  Referencias refs(b);
  for (const double v : valores) {
    // The value travels through the database so that the field is read from a real row. The CAST
    // gives the lone parameter a type, and the alias must match the column name in the fields
    // above.
    const Fonte f = arquivos_fiscais::lerFonte(b, colunas, QStringLiteral("SELECT CAST(? AS DOUBLE PRECISION) AS V"), {v});
    ASSERT_TRUE(f.existe());
    for (int casas = 2; casas <= 4; ++casas) {
      LinhaTxt l("X");
      l.campo(kCampos[casas - 2], f, refs);
      // The formatter is the reference, so this proves that both agree, not that the formatter
      // rounds well. For 1234.5 with two decimals both give "X|1234.50|".
      EXPECT_EQ(l.fechar(), QStringLiteral("X|") + ord::formatarDecimais(v, casas, QLatin1Char('.')) + QLatin1Char('|'))
          << v << " " << casas;
    }
    // The EFD line also opens with "|". The integer after the amount shows that exactly one "|"
    // was written between them: -1.5 gives "|C170|-1,50|-42|".
    LinhaTxt efd("C170", true);
    efd.valorEfd(f, 0).inteiro(-42);
    EXPECT_EQ(efd.fechar(), QStringLiteral("|C170|") + ord::formatarDecimais(v, 2, QLatin1Char(',')) +
                                QStringLiteral("|-42|"))
        << v;
  }
}

// TEST_P bodies do not run until their suite is instantiated, so a new fixture needs a line like
// this one.
ORDANIX_NOS_DOIS_MOTORES(TxtNfe);

}  // namespace

}  // namespace test_txt_nfe
