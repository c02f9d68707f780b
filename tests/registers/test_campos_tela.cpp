// The boxes the screens describe through the screen kit's helpers: what a
// box's text writes, what a stored row loads into it, and the message that
// refuses a save naming the box. No database: the rules work on texts and rows.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDate>
#include <QLineEdit>

#include <functional>
#include <memory>

#include "platform/caixa_coluna.h"
#include "platform/nao_encontrado.h"
#include "platform/recusa.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/campos.h"
#include "support/prompt_roteiro.h"

namespace test_campos_tela {

namespace {

using C = ord::ControleCadastro;

ord::Linha linha(const QStringList& colunas, std::vector<QVariant> valores) {
  return {std::make_shared<const QStringList>(colunas), std::move(valores)};
}

TEST(CamposTela, CadaCaixaGravaOTextoOuRecusaComAMensagemDaTela) {
  QLineEdit caixa;
  const QString dataErrada =
      QStringLiteral("A data digitada em \"Dt.Emissão\" não é uma data.\nDigite a data como DD/MM/AAAA.");
  struct Caso {
    const char* nome;
    C::Campo campo;
    QString texto;
    QVariant valor;   // written; invalid with `recusa`
    QString recusa{};  // the message that refuses the save
  };
  const Caso casos[] = {
      {"money in cents", ord::campoValorBr(&caixa, "V", "Valor"), "1.234,5678", 1234.57},
      {"money empty writes 0", ord::campoValorBr(&caixa, "V", "Valor"), "  ", 0.0},
      {"money empty writes NULL", ord::campoValorBr(&caixa, "V", "Valor", ord::Vazio::Nulo), "", QVariant()},
      {"number as typed", ord::campoNumeroBr(&caixa, "N", "Peso"), "1,23456", 1.23456},
      {"number to its decimals", ord::campoNumeroBr(&caixa, "N", "Qtde", "###,##0.0000", 4), "2,123456", 2.1235},
      {"a decimal point is no number", ord::campoNumeroBr(&caixa, "N", "Peso"), "1.5", {},
       ord::mensagemNumeroInvalido("Peso")},
      {"date", ord::campoDataBr(&caixa, "D", "Dt.Emissão"), "05/03/2024", QDate(2024, 3, 5)},
      {"date empty writes NULL", ord::campoDataBr(&caixa, "D", "Dt.Emissão"), " ", QVariant()},
      {"no date", ord::campoDataBr(&caixa, "D", "Dt.Emissão"), "31/02/2024", {}, dataErrada},
      {"no date, the short message",
       ord::campoDataBr(&caixa, "D", "Data Invoice", ord::mensagemDataInvalidaCurta), "32/01/2024", {},
       "A data digitada em \"Data Invoice\" não é uma data válida."},
      {"no date, the screen's own message",
       ord::campoDataBr(&caixa, "D", "Prazo", QStringLiteral("Adicione uma data.")),
       "amanhã", {}, "Adicione uma data."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const std::optional<QVariant> v = c.campo.gravar(c.texto);
    if (!c.recusa.isEmpty()) {
      EXPECT_FALSE(v);
      EXPECT_EQ(c.campo.invalido.texto, c.recusa);
      EXPECT_EQ(c.campo.invalido.titulo, ord::kErro);
      continue;
    }
    ASSERT_TRUE(v);
    if (c.valor.isNull()) {
      EXPECT_TRUE(v->isNull());
    } else if (c.valor.typeId() == QMetaType::Double) {
      EXPECT_DOUBLE_EQ(v->toDouble(), c.valor.toDouble());
    } else {
      EXPECT_EQ(*v, c.valor);
    }
  }
}

// A box whose rule has a sign takes only the numbers it allows, the 0 of an
// empty box included, and the refusal names the box; the number is judged as
// it would be written (rounded to the rule's decimals).
TEST(CamposTela, SinalDaRegraRecusaNomeandoACaixa) {
  using ord::Sinal;
  using ord::Vazio;
  const auto regra = [](Sinal s, Vazio v = Vazio::Zero, int casas = 2) {
    return ord::regraNumero("V", "Valor Frete", "###,##0.00", casas, v, s);
  };
  const QString negativo = "O valor digitado em \"Valor Frete\" não pode ser negativo.";
  const QString naoPositivo = "O valor digitado em \"Valor Frete\" deve ser maior que zero.";
  struct Caso {
    const char* nome;
    ord::RegraColuna regra;
    QString texto;
    QVariant valor;    // written; invalid with `recusa`
    QString recusa{};
  };
  const Caso casos[] = {
      {"0 or more: zero", regra(Sinal::NaoNegativo), "0", 0.0},
      {"0 or more: empty", regra(Sinal::NaoNegativo), "", 0.0},
      {"0 or more: a cent below", regra(Sinal::NaoNegativo), "-0,01", {}, negativo},
      {"above 0: a cent", regra(Sinal::Positivo), "0,01", 0.01},
      {"above 0: zero", regra(Sinal::Positivo), "0,00", {}, naoPositivo},
      {"above 0: empty is 0", regra(Sinal::Positivo), " ", {}, naoPositivo},
      {"above 0: empty is no value", regra(Sinal::Positivo, Vazio::Nulo), "", QVariant()},
      {"above 0: rounded to nothing", regra(Sinal::Positivo), "0,004", {}, naoPositivo},
      {"above 0: negative", regra(Sinal::Positivo), "-5", {}, naoPositivo},
      {"above 0: no number", regra(Sinal::Positivo), "-", {}, ord::mensagemNumeroInvalido("Valor Frete")},
      {"any sign", regra(Sinal::Qualquer), "-5", -5.0},
      {"whole number above 0",
       {.rotulo = "Nº NF-e", .fonte = ord::Fonte::Inteiro, .vazio = Vazio::Nulo, .sinal = Sinal::Positivo}, "0", {},
       "O valor digitado em \"Nº NF-e\" deve ser maior que zero."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const ord::Escrita e = ord::escritaDaCaixa(c.regra, c.texto);
    EXPECT_EQ(ord::recusaDaCaixa(c.regra, c.texto).value_or(QString()), c.recusa);
    EXPECT_EQ(e.invalida(), !c.recusa.isEmpty());
    if (c.recusa.isEmpty()) {
      EXPECT_EQ(e.valor, c.valor);
    }
  }
  // A frame made by hand tells the sign the same way.
  teste::PromptRoteiro prompts;
  QLineEdit frete;
  frete.setText("-1");
  EXPECT_FALSE(ord::valoresDasCaixas({{&frete, regra(Sinal::NaoNegativo)}}));
  EXPECT_EQ(prompts.textos(), QStringList{negativo});
}

TEST(CamposTela, ChaveGuardadaGravaAChaveECarregaOTextoDela) {
  QComboBox cbo;
  ord::EscolhaCombo moeda;
  const auto simbolo = [](qint64 id) -> QString {
    if (id == 7) throw ord::NaoEncontrado(QStringLiteral("excluída"));
    return QStringLiteral("M%1").arg(id);
  };
  const C::Campo c = ord::campoChave(&cbo, "ID_MOEDA", moeda, simbolo);
  // The cleared frame held a default (currency 1): a row without a key keeps it.
  moeda.definir(1, QStringLiteral("M1"));
  EXPECT_EQ(c.carregar(linha({"ID_MOEDA"}, {QVariant()})), "M1");
  EXPECT_EQ(c.gravar(QString())->toLongLong(), 1);
  EXPECT_EQ(c.carregar(linha({"ID_MOEDA"}, {qint64{3}})), "M3");
  EXPECT_EQ(moeda.id(), 3);
  // A key gone from its register: the box stays empty and the key is written back as it was.
  EXPECT_EQ(c.carregar(linha({"ID_MOEDA"}, {qint64{7}})), QString());
  EXPECT_EQ(c.gravar(QStringLiteral("digitado"))->toLongLong(), 7);
  moeda.limpar();
  EXPECT_EQ(c.gravar(QString())->toLongLong(), 0);
}

TEST(CamposTela, TextoMostradoNaComboNaoDisparaOsTratadoresEUmaLeituraQueFalhaDeixaACaixaVazia) {
  QComboBox cbo;
  cbo.setEditable(true);
  cbo.addItem(QStringLiteral("Brasil"), qint64{1});
  cbo.addItem(QStringLiteral("Itália"), qint64{2});
  cbo.setCurrentIndex(-1);
  int avisos = 0;
  QObject::connect(&cbo, &QComboBox::currentIndexChanged, [&avisos] { ++avisos; });
  QObject::connect(&cbo, &QComboBox::editTextChanged, [&avisos] { ++avisos; });
  // By text: the entry with that text, letter case aside only when asked; the text itself otherwise.
  EXPECT_EQ(ord::mostrarNaCombo(&cbo, QStringLiteral("Itália")), 1);
  EXPECT_EQ(ord::mostrarNaCombo(&cbo, QStringLiteral("BRASIL")), -1);
  EXPECT_EQ(cbo.currentText(), "BRASIL");
  EXPECT_EQ(ord::mostrarNaCombo(&cbo, QStringLiteral("BRASIL"), Qt::MatchFixedString), 0);
  EXPECT_EQ(cbo.currentText(), "Brasil");
  // By key: the entry with it, or the text given for a row the list no longer has.
  ord::mostrarNaCombo(&cbo, 2, QStringLiteral("outro"));
  EXPECT_EQ(cbo.currentIndex(), 1);
  EXPECT_EQ(cbo.currentText(), "Itália");
  ord::mostrarNaCombo(&cbo, 9, QStringLiteral("Banco excluído"));
  EXPECT_EQ(cbo.currentIndex(), -1);
  EXPECT_EQ(cbo.currentText(), "Banco excluído");
  ord::mostrarNaCombo(&cbo, QString());
  EXPECT_EQ(cbo.currentIndex(), -1);
  EXPECT_TRUE(cbo.currentText().isEmpty());
  EXPECT_EQ(avisos, 0);

  // A row gone from its register reads as empty, quietly; a failed read is told and reads as empty.
  teste::PromptRoteiro prompts;
  EXPECT_EQ(ord::lidoOuVazio([] { return qint64{5}; }), 5);
  EXPECT_EQ(ord::lidoOuVazio([]() -> qint64 { throw ord::NaoEncontrado(QStringLiteral("sumiu")); }), 0);
  EXPECT_TRUE(prompts.exibidos().empty());
  const auto falha = []() -> QString { throw ord::ErroBanco(QStringLiteral("O servidor não responde.")); };
  EXPECT_EQ(ord::lidoOuVazio(falha, QStringLiteral("ERRO")), QString());
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].texto, "O servidor não responde.");
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO");
}

TEST(CamposTela, QuadroFeitoAMaoLeTodasAsCaixasOuRecusaAPrimeiraQueNaoENumero) {
  teste::PromptRoteiro prompts;
  QLineEdit pis, cofins, st;
  const std::vector<ord::CaixaColuna> caixas = {{&pis, ord::regraAliquota("ALIQ_PIS", "% PIS")},
                                                {&cofins, ord::regraAliquota("ALIQ_COFINS", "% COFINS")},
                                                {&st, ord::regraAliquota("ICMS_ST", "ICMS ST")}};
  pis.setText("1,65");
  st.setText("17.5");
  EXPECT_FALSE(ord::valoresDasCaixas(caixas));
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].texto, QStringLiteral("O valor digitado em \"ICMS ST\" não é um número: \"17.5\".\n"
                                                         "Digite o número com vírgula decimal, por exemplo 17,5."));
  EXPECT_EQ(prompts.exibidos()[0].titulo, QStringLiteral("ATENÇÃO."));
  EXPECT_EQ(st.selectedText(), "17.5");

  st.setText("17,5");
  const std::optional<ord::Valores> v = ord::valoresDasCaixas(caixas);
  ASSERT_TRUE(v);
  ASSERT_EQ(v->size(), 3u);
  EXPECT_EQ((*v)[0].first, "ALIQ_PIS");
  EXPECT_DOUBLE_EQ((*v)[0].second.toDouble(), 1.65);
  EXPECT_DOUBLE_EQ((*v)[1].second.toDouble(), 0.0);  // empty
  EXPECT_DOUBLE_EQ((*v)[2].second.toDouble(), 17.5);

  // A stored rate loads with only the decimals it has; NULL leaves the box as it is.
  cofins.setText("9");
  ord::carregarCaixas(caixas, linha({"ALIQ_PIS", "ALIQ_COFINS", "ICMS_ST"}, {7.6, QVariant(), 18.0}));
  EXPECT_EQ(pis.text(), "7,6");
  EXPECT_EQ(cofins.text(), "9");
  EXPECT_EQ(st.text(), "18");
}

TEST(CamposTela, SemFalhaMostraAFalhaDoBancoEARecusaDoModuloESegue) {
  teste::PromptRoteiro prompt;
  EXPECT_FALSE(ord::semFalha([] { throw ord::ErroBanco(QStringLiteral("Erro no banco de dados: caiu.")); }));
  EXPECT_FALSE(ord::semFalha([] { throw ord::Recusa(QStringLiteral("Este Vale foi excluído em outra estação.")); },
                             QStringLiteral("Atenção!")));
  bool rodou = false;
  EXPECT_TRUE(ord::semFalha([&] { rodou = true; }));
  EXPECT_TRUE(rodou);
  ASSERT_EQ(prompt.exibidos().size(), 2u);
  EXPECT_EQ(prompt.exibidos()[0].texto, QStringLiteral("Erro no banco de dados: caiu."));
  EXPECT_EQ(prompt.exibidos()[1].texto, QStringLiteral("Este Vale foi excluído em outra estação."));
  EXPECT_EQ(prompt.exibidos()[1].titulo, QStringLiteral("Atenção!"));
}

// A frame emptied for the next row leaves each box as setText(QString())
// leaves it, whatever the last row left there: no text, nothing to undo
// (Ctrl+Z must not bring back the last row's text), not modified; a box
// with a mask shows its empty mask again.
TEST(CamposTela, CaixaEsvaziadaNaoGuardaNadaDaLinhaAnterior) {
  struct Caso {
    const char* nome;
    std::function<void(QLineEdit&)> antes;
  };
  const Caso casos[] = {
      {"nunca usada", [](QLineEdit&) {}},
      {"com texto", [](QLineEdit& e) { e.setText(QStringLiteral("ABC")); }},
      {"digitada e apagada", [](QLineEdit& e) {
         e.insert(QStringLiteral("ABC"));
         e.selectAll();
         e.del();
       }},
      {"digitada e desfeita", [](QLineEdit& e) {
         e.insert(QStringLiteral("A"));
         e.undo();
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    QLineEdit linha;
    c.antes(linha);
    C::esvaziar(&linha);
    EXPECT_EQ(linha.text(), QString());
    EXPECT_FALSE(linha.isUndoAvailable());
    EXPECT_FALSE(linha.isRedoAvailable());
    EXPECT_FALSE(linha.isModified());

    QComboBox combo;
    combo.setEditable(true);
    combo.addItem(QStringLiteral("UM"));
    combo.setCurrentIndex(-1);
    c.antes(*combo.lineEdit());
    C::esvaziar(&combo);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.currentText(), QString());
    EXPECT_FALSE(combo.lineEdit()->isUndoAvailable());
    EXPECT_FALSE(combo.lineEdit()->isRedoAvailable());
    EXPECT_FALSE(combo.lineEdit()->isModified());
  }
  QLineEdit data;
  data.setInputMask(QStringLiteral("99/99/9999"));
  data.insert(QStringLiteral("01022024"));
  C::esvaziar(&data);
  EXPECT_EQ(data.text(), QStringLiteral("//"));
  EXPECT_FALSE(data.isUndoAvailable());
}

}  // namespace

}  // namespace test_campos_tela
