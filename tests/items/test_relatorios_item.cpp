// The item reports as they print, from one item: two structure lines, a
// routing of two steps and a specification in use. The PDF's text is read
// back, and the labels' barcodes decoded.
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "relatorio/definicao_relatorio.h"
#include "relatorio/formula_relatorio.h"
#include "relatorio/mdl_relatorios.h"
#include "relatorio/motor_relatorio.h"
#include "support/banco_teste.h"
#include "support/leitura_pdf.h"

namespace test_relatorios_item {

namespace {

namespace R = ord::relatorio;

// SetUp builds the data, rodar prints a report to a PDF in dir, and texto reads that file back.
// The tests therefore have to call rodar before texto with the same key.
class RelatoriosItem : public teste::ComBanco {
 protected:
  void SetUp() override {
    ComBanco::SetUp();
    // A skip raised in the base SetUp returns from that function alone, so this one has to leave
    // too before it touches the database.
    if (IsSkipped()) return;
    const qint64 pc = db().inserir("UNIDADES", "ID_Unidade", {{"Descricao", "Peça"}, {"Unidade", "PC"}});
    // Returns the new item's key. All items share the unit PC, the structure price 9.5 and the
    // place R3, and differ in code, description, GTIN and sale price.
    const auto item = [&](const char* codigo, const char* descricao, const QVariant& gtin, double venda) {
      return db().inserir("ITEM", "ID_ITEM",
                          {{"COD_INT_ITEM", codigo}, {"COD_EXT_ITEM", QStringLiteral("X") + codigo},
                           {"DESCRI_INT_ITEM", descricao}, {"DESCRI_EXT_ITEM", descricao}, {"ID_Unidade", pc},
                           {"EAN_GTIN", gtin}, {"VALOR_VENDA", venda}, {"PRECO_ESTRUTURA", 9.5},
                           {"Localizacao", "R3"}});
    };
    eixo = item("EI-1", "Eixo de transmissão", "7891234567895", 20);
    const qint64 parafuso = item("P-6", "Parafuso M6", "SEM GTIN", 1.25);
    const qint64 porca = item("N-6", "Porca M6", "96385074", 0.5);
    // The axle is inserted first, so it has the smallest key and is the row that carries the
    // characteristic captions for all items.
    db().executar("UPDATE ITEM SET Label_Carac_1 = 'Acabamento' WHERE ID_ITEM = ?", {eixo});
    // With the sale prices above, the lines are worth 2 × 1.25 = 2.50 and 3 × 0.5 = 1.50, hence
    // the structure total of 4,00 expected in the valued reports.
    for (const auto& [componente, qtde, carac] :
         {std::tuple{parafuso, 2.0, "Zincado"}, std::tuple{porca, 3.0, "Bruto"}}) {
      db().inserir("ITEM_ESTRUTURA", "ID_ITEM_ESTRUTURA",
                   {{"ID_ITEM", eixo}, {"ID_ITEM_PRODUTO", componente}, {"Quantidade", qtde}, {"ID_Unidade", pc},
                    {"Carac_1", carac}});
    }
    // A deleted line with a quantity found nowhere else: "99,0000" in a report would mean that
    // deleted lines are printed or summed.
    db().inserir("ITEM_ESTRUTURA", "ID_ITEM_ESTRUTURA",
                 {{"ID_ITEM", eixo}, {"ID_ITEM_PRODUTO", porca}, {"Quantidade", 99.0}, {"EXCLUIDO", 1}});
    const qint64 roteiro =
        db().inserir("ITEM_ROTEIROS", "ID_ITEM_ROTEIRO", {{"ID_ITEM", eixo}, {"Roteiro_Nome", "Usinagem"}});
    // Step 10 goes in before step 2 on purpose. The expected 2, 10 comes neither from insertion
    // order nor from sorting the sequence as text, which would put "10" first.
    for (const auto& [seq, operacao, valor] : {std::tuple{10, "Polimento", 1.5}, std::tuple{2, "Torneamento", 30.0}}) {
      const qint64 op = db().inserir("OPERACOES", "ID_OPERACOES", {{"Operacao_Nome", operacao}});
      db().inserir("ITEM_ROTEIROS_OPERACOES", "ID_ITEM_ROTEIRO_OPERACAO",
                   {{"ID_ITEM", eixo}, {"ID_ITEM_ROTEIRO", roteiro}, {"Sequencia", seq}, {"ID_OPERACOES", op},
                    {"Valor", valor}, {"Ultima_Etapa", seq == 10 ? 1 : 0}});
    }
    const qint64 ana = db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Ana Projetos Ltda"}});
    db().inserir("ITEM_ESPECIFICACOES", "ID_ITEM_ESPECIFICACOES",
                 {{"ID_ITEM", eixo}, {"Numero", "FP-07"}, {"Revisao", "B"}, {"ID_ENTIDADE_ELABORADO", ana},
                  {"Data_Elaboracao", QDate(2024, 3, 5)}, {"OBS", "Temperar a 850 graus"},
                  {"Especificacao_Atual", 1}});
    // Not marked as the current specification, so FP-06 must stay out of the process sheet.
    db().inserir("ITEM_ESPECIFICACOES", "ID_ITEM_ESPECIFICACOES",
                 {{"ID_ITEM", eixo}, {"Numero", "FP-06"}, {"OBS", "Revisão antiga"}});
  }

  // The key's report run as the runner runs it, written to a PDF.
  std::unique_ptr<R::Relatorio> rodar(const QString& chave, qint64 registro) {
    MDL_Relatorios::ValoresFormula v;
    // A key of 0 stands for no particular item: the tests that pass it get all the items.
    v.idRegistro = registro;
    const auto p = MDL_Relatorios::MONTA_RELATORIO(chave, v);
    R::Definicao def = R::lerDefinicao(
        QDir(QStringLiteral(ORDANIX_RELATORIOS_FONTE)).filePath(MDL_Relatorios::ARQUIVO_DEFINICAO(p->arquivo)));
    // Company and issue time are fixed, so the printed text does not depend on the day of the run.
    R::Contexto ctx;
    ctx.empresa = QStringLiteral("Metalúrgica Exemplo Ltda");
    ctx.emissao = QDateTime(QDate(2024, 3, 5), QTime(9, 0));
    // A report without a formula runs with an empty filter. The definition is moved into the
    // report and must not be used after this.
    auto r = R::Relatorio::preparar(std::move(def), p->formula ? R::lerFormula(*p->formula) : R::FiltroSql{}, ctx);
    // The file is named after the key alone, so running the same report twice in a test leaves one
    // PDF, to be read before the next run.
    r->salvarPdf(dir.filePath(chave + QStringLiteral(".pdf")));
    return r;
  }
  QString texto(const QString& chave) { return teste::textoDoPdf(dir.filePath(chave + QStringLiteral(".pdf"))); }

  qint64 eixo = 0;
  // Removed with its PDFs when the fixture is destroyed, which happens after each test.
  QTemporaryDir dir;
};

TEST_P(RelatoriosItem, FichasTrazemCabecalhoLinhaEtapaETotal) {
  struct Caso {
    const char* chave;
    std::vector<const char*> tem;
    // Plain text, whereas the entries of tem are regular expressions, with \s+ bridging the gaps
    // and line breaks between printed fields.
    std::vector<const char*> naoTem;
  };
  const std::vector<Caso> casos = {
      {"FichaTecnicaItem",
       {"Ficha Técnica do Produto", "Eixo de transmissão", "EI-1", R"(P-6\s+Parafuso M6\s+2,0000\s+PC)", "Acabamento",
        "Zincado", "Roteiro: Usinagem", R"(2\s+Torneamento[\s\S]*10\s+Polimento\s+Sim)"},
       {"99,0000", "Temperar"}},
      {"FichaTecnicaItemProcesso",
       {"Folha de Processo", R"(Nº FP-07\s+Rev\. B\s+Elaborado por: Ana Projetos Ltda em 05/03/2024)",
        "Temperar a 850 graus", R"(N-6\s+Porca M6\s+3,0000)", R"(10\s+Polimento\s+1,5)"},
       {"FP-06", "99,0000"}},
      {"Ficha_Tecnica_Estrutura_Valorizado",
       {"Preço da Estrutura: 9,5000", R"(P-6\s+Parafuso M6\s+2,0000\s+PC\s+1,2500\s+2,50)",
        R"(Total da Estrutura:\s+4,00)"},
       {"99,0000"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.chave);
    const auto r = rodar(QString::fromLatin1(c.chave), eixo);
    const QString t = texto(QString::fromLatin1(c.chave));
    // Puts the whole text read from the PDF into any failure message, as a pattern alone would not
    // show what was printed.
    SCOPED_TRACE(t.toStdString());
    for (const char* re : c.tem) EXPECT_TRUE(t.contains(QRegularExpression(QString::fromUtf8(re)))) << re;
    for (const char* s : c.naoTem) EXPECT_FALSE(t.contains(QString::fromUtf8(s))) << s;
  }
}

// Run for all items at once, so each pattern keeps code, description and values together: a price
// printed beside another item would not match.
TEST_P(RelatoriosItem, CustoDeProducaoValorizaCadaItemAoLadoDosSeusPrecos) {
  rodar(QStringLiteral("Custo_Produto"), 0);
  const QString t = texto(QStringLiteral("Custo_Produto"));
  SCOPED_TRACE(t.toStdString());
  EXPECT_TRUE(t.contains(QRegularExpression(
      QStringLiteral(R"(EI-1 - Eixo de transmissão\s+Preço da Estrutura: 9,5000\s+Valor de Venda: 20,0000)"))));
  EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral(R"(P-6\s+Parafuso M6\s+2,0000\s+PC\s+1,2500\s+2,50)"))));
  EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral(R"(Custo da estrutura\s+4,00)"))));
}

TEST_P(RelatoriosItem, EtiquetaTrazOGtinValidoOuOCodigoInterno) {
  const auto todas = rodar(QStringLiteral("Etiqueta_Estoque"), 0);
  EXPECT_EQ(todas->dados().linhas(), 3);
  // The GTIN sets the symbol: 13 digits give EAN-13 and 8 digits EAN-8, while P-6, with "SEM
  // GTIN", falls back to its internal code in Code 128.
  EXPECT_EQ(teste::codigosDeBarras(todas->imagemPagina(0, 300)),
            QStringList({"CODE-128:P-6", "EAN-13:7891234567895", "EAN-8:96385074"}));
  const QString t = texto(QStringLiteral("Etiqueta_Estoque"));
  EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral(R"(Cód\.:\s+EI-1)")))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("Un.: PC"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("Rua R3"))) << t.toStdString();

  // One item; a deleted one gets no label.
  EXPECT_EQ(teste::codigosDeBarras(rodar(QStringLiteral("Etiqueta_Estoque"), eixo)->imagemPagina(0, 300)),
            QStringList({"EAN-13:7891234567895"}));
  db().executar("UPDATE ITEM SET EXCLUIDO = 1 WHERE ID_ITEM = ?", {eixo});
  // The item's key is still asked for by name, so the empty result shows that the deletion filter
  // applies together with the key filter.
  EXPECT_EQ(rodar(QStringLiteral("Etiqueta_Estoque"), eixo)->dados().linhas(), 0);
}

// A label's place is fixed: as the codes grow, the description gives up its
// second line first, and only then are both codes drawn smaller (never below
// 6 pt), so a short code keeps the label as it always was. Bars are printed
// only while a scanner can read them; a longer code says so in their place
// and is read in its own field.
TEST_P(RelatoriosItem, EtiquetaCedeADescricaoAntesDoTamanhoDosCodigos) {
  const QString descricao =
      QStringLiteral("Eixo de transmissão principal do redutor de velocidade com rolamentos e vedações");
  // Too long for bars a scanner reads at the label's width (51), or for the symbol at all (100).
  const QString semBarras = QStringLiteral("Sem barras: código longo demais para o Code 128");
  struct Caso {
    int tamanho;
    bool largo;  // of the widest letters, with nowhere to break but anywhere
    int linhasDescricao;
    bool codigosMenores;
    bool barras;
  };
  const Caso casos[] = {{4, false, 2, false, true},
                        {20, false, 2, false, true},
                        {51, false, 2, false, false},
                        {100, false, 2, false, false},
                        {100, true, 1, true, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.tamanho << (c.largo ? " largo" : ""));
    // The plain code has a 46-character prefix followed by sevens, cut to size: 4 gives "EIXO", 51
    // the prefix and five sevens. The wide one repeats "WM" up to 100 letters, with no hyphen to
    // break at.
    const QString interno =
        (c.largo ? QStringLiteral("WM").repeated(50)
                 : QStringLiteral("EIXO-TRANSMISSAO-PRINCIPAL-REDUTOR-VELOCIDADE-%1").arg(QString(100, QLatin1Char('7'))))
            .left(c.tamanho);
    // Same length as the internal code but another first letter, so both fields are equally
    // strained and can still be told apart on the page.
    const QString comercial = QStringLiteral("C") + interno.mid(1);
    // "SEM GTIN" makes the label use the internal code for its bars; with the axle's own GTIN, the
    // code's length would not matter to them.
    db().executar("UPDATE ITEM SET COD_INT_ITEM = ?, COD_EXT_ITEM = ?, DESCRI_EXT_ITEM = ?, EAN_GTIN = 'SEM GTIN' "
                  "WHERE ID_ITEM = ?",
                  {interno, comercial, descricao, eixo});
    const auto r = rodar(QStringLiteral("Etiqueta_Estoque"), eixo);
    const R::PaginaRelatorio p = r->pagina(0);
    // This and codigos point into p, so p has to outlive them unchanged.
    const R::Primitiva* nome = nullptr;
    std::vector<const R::Primitiva*> codigos;
    bool disseSemBarras = false;
    for (const R::Primitiva& t : p) {
      if (t.tipo != R::Primitiva::Tipo::Texto) continue;
      if (t.texto == descricao) nome = &t;
      // The codes' own fields (under the bars, the code is their digits).
      if ((t.texto == interno || t.texto == comercial) && t.estilo->codigo) codigos.push_back(&t);
      disseSemBarras = disseSemBarras || t.texto.startsWith(semBarras);
    }
    ASSERT_NE(nome, nullptr);
    // Box height over the font's line height, rounded, is the number of lines given to the
    // description.
    EXPECT_EQ(std::lround(nome->r.height() / nome->estilo->metricas.height()), c.linhasDescricao);
    ASSERT_EQ(codigos.size(), 2u);
    for (const R::Primitiva* t : codigos) {
      // The font size is held in pixels, so it is turned into points to compare with the 7 pt
      // normal size and the 6 pt floor.
      const double pontos = t->estilo->fonte.pixelSize() / R::kDpPorPonto;
      EXPECT_TRUE(c.codigosMenores ? pontos >= 6 && pontos < 7 : pontos == 7) << pontos;
      // Whole, on its lines, and under the one above it.
      EXPECT_LE(t->estilo->alturaQuebrado(t->texto, t->r.width()), t->r.height() + 0.5);
      // Half a unit of slack absorbs rounding in the layout without hiding a real overlap.
      EXPECT_GE(t->r.top(), nome->r.bottom() - 0.5);
    }
    EXPECT_GE(codigos[1]->r.top(), codigos[0]->r.bottom() - 0.5);
    EXPECT_EQ(teste::codigosDeBarras(r->imagemPagina(0, 300)),
              c.barras ? QStringList{QStringLiteral("CODE-128:") + interno} : QStringList{});
    // Bars and notice exclude each other: a label without bars must say why, and one with bars
    // must not carry the notice.
    EXPECT_EQ(disseSemBarras, !c.barras);
  }
}

// TEST_P merely defines the test bodies; none of them runs until the suite is instantiated with
// its parameters.
ORDANIX_NOS_DOIS_MOTORES(RelatoriosItem);

}  // namespace

}  // namespace test_relatorios_item
