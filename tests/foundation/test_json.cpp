#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>
#include <limits>
#include <stdexcept>
#include <string>

#include "foundation/mdl_json.h"

namespace test_json {

using MDL_JSON::JSON_PARSE;
using MDL_JSON::JSON_TO_STRING;

namespace {

struct Caso {
  const char* entrada;
  const char* saida;  // JSON_TO_STRING(JSON_PARSE(entrada))
};

void confere(const std::vector<Caso>& casos) {
  for (const auto& c : casos) {
    EXPECT_EQ(JSON_TO_STRING(JSON_PARSE(QString::fromUtf8(c.entrada))), QString::fromUtf8(c.saida))
        << "entrada: " << c.entrada;
  }
}

TEST(Json, IdaEVoltaMantemOrdemTextosENumeros) {
  // Numbers are read with "." whatever the regional settings.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  confere({
      {R"({"b":1,"a":{"z":[],"y":{}},"A":"x"})", R"({"b":1,"a":{"z":[],"y":{}},"A":"x"})"},
      {R"([true,false,null,"",[[]]])", R"([true,false,null,"",[[]]])"},
      {R"({"t":"a\"b\\c\/d\b\f\n\r\t"})", R"({"t":"a\"b\\c\/d\b\f\n\r\t"})"},
      {R"(["\u00e9", "\ud83d\ude00", "\u007f\u0001~"])", R"(["\u00E9","\uD83D\uDE00","\u007F\u0001~"])"},
      {"[\"São Paulo\"]", R"(["S\u00E3o Paulo"])"},
      {"[1.5, -0.25, 0, -0, 1.50, 1e3, 1E-3, .5, 5., +1]", "[1.5,-0.25,0,0,1.5,1000,0.001,0.5,5,1]"},
      // Exact decimals up to 29 digits and 28 decimal places.
      {"[12345678901234567890.123456789, 79228162514264337593543950335, 0.0000000000000000000000000001]",
       "[12345678901234567890.123456789,79228162514264337593543950335,0.0000000000000000000000000001]"},
      {"[3.14159265358979323846264338327950288]", "[3.1415926535897932384626433833]"},
      // Beyond the decimal's range a number is kept as a double.
      {"[79228162514264337593543950336, 1e30, -2.5E-40, 1e-400]",
       "[7.922816251426434e+28,1e+30,-2.5e-40,0]"},
  });
  auto n = JSON_PARSE("[1.5]")[0];
  EXPECT_DOUBLE_EQ(n.toDouble(), 1.5);
  ASSERT_TRUE(n.decimal());
  EXPECT_EQ(n.decimal()->texto(), "1.5");
  std::setlocale(LC_NUMERIC, "C");
  QLocale::setDefault(QLocale::c());
}

TEST(Json, LeituraTolerante) {
  confere({
      {R"(  ({"a":1}) )", R"({"a":1})"},
      {"// comentario\n{\"a\":1}", R"({"a":1})"},
      {"/* bloco\n */ {\"a\": /* x */ 1} depois <html>", R"({"a":1})"},
      {R"({"a":1 "b":2 'c':[1 2 3]})", R"({"a":1,"b":2,"c":[1,2,3]})"},
      {R"({'a':'x', "b":'it\'s'})", R"({"a":"x","b":"it's"})"},
      {R"({a:1, bc : 2, x-y:3})", R"({"a":1,"bc":2,"x-y":3})"},
      {"{\"a b\":1, \"c\td\":2}", R"({"ab":1,"cd":2})"},
      {R"({"a\\b":1, "c:d":2})", R"({"a\\b":1,"c:d":2})"},  // keys: no escapes, quoted ":" kept
      {R"({"a":"x\q\'"})", R"({"a":"xq'"})"},
      {R"({"a":"\u00zzA"})", R"({"a":"\u0000A"})"},  // \u reads hex digits up to a non-digit
      {R"({"a":"abc)", R"({"a":"abc"})"},             // string closed by the end of the text
      {R"({"a":12)", R"({"a":})"},                    // number cut off by the end: empty value
      {R"([1,2)", "[1,]"},
      // A repeated key ends its object; what follows goes to the enclosing one.
      {R"({"x":{"a":1,"a":2,"b":3},"y":4})", R"({"x":{"a":1},"b":3})"},
  });

  // A misspelt literal: false for "t" or "f", the empty value for "n".
  const auto t = JSON_PARSE(R"({"a":tru})");
  EXPECT_TRUE(t["a"].eLogico());
  EXPECT_FALSE(t["a"].toBool());
  const auto n = JSON_PARSE(R"({"b":nul})");
  ASSERT_TRUE(n.objeto()->Exists("b"));
  EXPECT_TRUE(n["b"].eVazio());
}

TEST(Json, SemObjetoNemLista) {
  for (const char* t : {"", "   ", "<html>{}</html>", "42", "\"texto\"", "true", "/* {} */", "// [1]"}) {
    const auto v = JSON_PARSE(QString::fromUtf8(t));
    EXPECT_TRUE(v.eVazio()) << t;
    EXPECT_EQ(JSON_TO_STRING(v), "") << t;
  }
}

TEST(Json, EntradaMalformadaTerminaSemTravar) {
  confere({
      {"[tru", "[false]"},
      {"[t,t,t,t]", "[false]"},
      {"[1, nul, 2]", "[1,]"},
      {"[f]", "[false]"},
      {"[1-2,3]", "[]"},
      {R"({"a":1-2,"b":3})", "{}"},
      {"[1e5e5]", "[]"},
      {"[--1]", "[]"},
      {"[1e400]", "[]"},
      // Too large or too small is decided by the value, however it is spelt.
      {("[1" + std::string(400, '0') + "e-1,7]").c_str(), "[]"},
      {("[0." + std::string(400, '0') + "1,7]").c_str(), "[0,7]"},
      {"[1e-400,7]", "[0,7]"},
      {("[-0." + std::string(400, '0') + "1e2,7]").c_str(), "[0,7]"},
      {R"({"a":[1,x],"b":2})", R"({"a":[1],"x],b":2})"},
      {"[,,,]", "[]"},
      {"[1,]", "[1]"},
      {"{:}", "{}"},
      {"{", "{}"},
      {"[", "[]"},
      {R"({"a":)", R"({"a":})"},
      {R"({"a")", R"({"a":})"},
      {"{'a", R"({"a":})"},
      {R"(["abc)", R"(["abc"])"},
      {R"(["\u00)", R"(["\u0000"])"},
      {R"(["\)", R"([""])"},
      {"[}", "[]"},
      {"{]}", R"({"]}":})"},
      {"[:::]", "[]"},
      {"[/*", "[]"},
      {"{\"a\":\"\\", R"({"a":""})"},
  });
  // Nesting far beyond any answer's depth ends the reading instead of the stack.
  const QString fundo(200000, u'[');
  const QString escrito = JSON_TO_STRING(JSON_PARSE(fundo));
  EXPECT_LT(escrito.size(), 2000);
  EXPECT_TRUE(escrito.startsWith("[[[") && escrito.endsWith("]]]"));
  const QString chaves(200000, u'{');
  EXPECT_TRUE(JSON_PARSE(chaves).eObjeto());
}

// Containers nest 512 deep; a deeper one is malformed: it is not added and
// the reading ends there, siblings after it included.
TEST(Json, AninhamentoAlemDoLimiteTerminaALeitura) {
  const auto aninhado = [](int n, const QString& dentro) {
    return QString(n, u'[') + dentro + QString(n, u']');
  };
  EXPECT_EQ(JSON_TO_STRING(JSON_PARSE(aninhado(512, "1"))), aninhado(512, "1"));
  EXPECT_EQ(JSON_TO_STRING(JSON_PARSE("[" + aninhado(512, "1") + ",2]")), "[" + aninhado(511, "") + "]");
  EXPECT_EQ(JSON_TO_STRING(JSON_PARSE("{\"a\":" + aninhado(512, "") + ",\"b\":2}")), "{\"a\":" + aninhado(511, "") + "}");
}

TEST(Json, ArvoreLidaEEscrita) {
  const auto raiz = JSON_PARSE(
      R"({"cep":"01001-000","itens":[{"v":1.25},{"v":2}],"ok":true,"nada":null})");
  EXPECT_EQ(raiz["cep"].toString(), "01001-000");
  EXPECT_DOUBLE_EQ(raiz["itens"][1]["v"].toDouble(), 2.0);
  EXPECT_EQ(raiz["itens"][0]["v"].toString(), "1.25");
  EXPECT_TRUE(raiz["ok"].toBool());
  EXPECT_TRUE(raiz["nada"].eNulo());
  EXPECT_TRUE(raiz["CEP"].eVazio());  // letter case counts
  EXPECT_TRUE(raiz["itens"][5].eVazio());
  EXPECT_TRUE(raiz["cep"]["x"].eVazio());
  EXPECT_EQ(raiz.objeto()->Keys(), QStringList({"cep", "itens", "ok", "nada"}));

  // An object with many members still finds and refuses keys.
  QString grande = "{";
  for (int i = 0; i < 50; ++i) grande += QStringLiteral("\"k%1\":%1,").arg(i);
  grande += "\"k7\":99, \"depois\":1}";
  const auto g = JSON_PARSE(grande);
  EXPECT_EQ(g.objeto()->Count(), 50);
  EXPECT_EQ(g["k7"].toString(), "7");
  EXPECT_EQ(g["k49"].toString(), "49");

  auto d = std::make_shared<MDL_JSON::Dicionario>();
  d->Add("a", "x");
  EXPECT_THROW(d->Add("a", 1), std::invalid_argument);
  d->Add("A", MDL_JSON::Valor::nulo());
  EXPECT_EQ(JSON_TO_STRING(d), R"({"a":"x","A":null})");

  auto l = std::make_shared<MDL_JSON::Lista>();
  for (MDL_JSON::Valor v : {MDL_JSON::Valor(true), MDL_JSON::Valor::nulo(), MDL_JSON::Valor(qint64(-42)),
                            MDL_JSON::Valor(0.1), MDL_JSON::Valor(std::numeric_limits<double>::infinity()), MDL_JSON::Valor("a/é\x7f")}) {
    l->Add(v);
  }
  l->Add(MDL_JSON::Valor(std::shared_ptr<MDL_JSON::Lista>()));  // no object: writes nothing
  EXPECT_EQ(JSON_TO_STRING(l), R"([true,null,-42,0.1,null,"a\/\u00E9\u007F",])");
  EXPECT_EQ(JSON_TO_STRING(MDL_JSON::Valor()), "");
}

}  // namespace

}  // namespace test_json
