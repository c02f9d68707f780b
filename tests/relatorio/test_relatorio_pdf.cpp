// A report run end to end: the dated menu entry asks its period, the runner
// filters the stock movements, the preview opens and saves a PDF whose text
// holds the title, the rows of the period and the totals.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "foundation/mdl_globais.h"
#include "platform/banco.h"
#include "shell/entradas_relatorios.h"
#include "relatorio/form_preview_relat.h"
#include "previas_abertas.h"
#include "relatorio/motor_relatorio.h"
#include "platform/telas.h"
#include "support/banco_teste.h"
#include "support/fabrica.h"
#include "support/leitura_pdf.h"
#include "support/prompt_roteiro.h"

namespace {

namespace G = MDL_GLOBAIS;

class RelatorioPdf : public teste::ComBanco {
 protected:
  void SetUp() override {
    teste::ComBanco::SetUp();
    if (IsSkipped()) return;
    G::CAMINHO_RELATORIOS = QStringLiteral(ORDANIX_RELATORIOS_FONTE);
    G::DATA_SISTEMA = QDate(2022, 4, 10);
    G::ID_EMPRESA_LOGADA = teste::criarEmpresa(QStringLiteral("Metalúrgica Exemplo Ltda"), QStringLiteral("Exemplo"),
                                               QStringLiteral("SP"));
    ord::registrarTelasRelatorios();
  }
  void TearDown() override {
    for (auto* p : previews()) delete p;
    ord::periodoRelatorios() = {};
    teste::ComBanco::TearDown();
  }

  qint64 deposito(const QString& nome, bool excluido = false) {
    return db().inserir("ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO",
                        {{"Nome_Deposito", nome}, {"EXCLUIDO", excluido ? 1 : 0}});
  }
  qint64 item(const QString& codigo, const QString& descricao) {
    return db().inserir("ITEM", "ID_ITEM", {{"COD_INT_ITEM", codigo}, {"DESCRI_INT_ITEM", descricao}});
  }
  void movimento(qint64 dep, qint64 it, QDate dia, const char* hora, double de, double para) {
    db().inserir("ESTOQUE_MOVIMENTOS", "ID_ESTOQUE_MOVIMENTO",
                 {{"ID_ESTOQUE_DEPOSITO", dep},
                  {"ID_ITEM", it},
                  {"DATA_LANCAMENTO", dia},
                  {"HORA_LANCAMENTO", QTime::fromString(QString::fromLatin1(hora), QStringLiteral("HH:mm"))},
                  {"QUANTIDADE_ORIGINAL", de},
                  {"QUANTIDADE_ALTERADA", para}});
  }
  teste::PromptRoteiro prompts;
};

TEST_P(RelatorioPdf, EntradaDatadaFiltraOPeriodoEOPdfTrazTituloLinhasETotais) {
  const qint64 central = deposito(QStringLiteral("Depósito Central"));
  const qint64 velho = deposito(QStringLiteral("Depósito Velho"), true);
  const qint64 parafuso = item(QStringLiteral("P-006"), QStringLiteral("Parafuso M6 d'aço"));
  const qint64 arruela = item(QStringLiteral("A-006"), QStringLiteral("Arruela 6mm"));
  movimento(central, parafuso, QDate(2022, 3, 5), "08:00", 0, 1234.5);
  movimento(central, parafuso, QDate(2022, 3, 20), "14:30", 1234.5, 1000);
  movimento(central, parafuso, QDate(2022, 4, 2), "09:00", 1000, 900);   // after the period
  movimento(velho, arruela, QDate(2022, 3, 10), "10:00", 0, 50);         // deleted warehouse
  movimento(central, arruela, QDate(2022, 2, 28), "10:00", 0, 75);       // before the period

  prompts.responderTexto(QStringLiteral("05/03/2022"));
  prompts.responderTexto(QStringLiteral("31/03/2022"));
  ord::Telas::executarAcao(QStringLiteral("MDI.estoque_diario_Click"));

  ASSERT_EQ(previews().size(), 1u) << prompts.textos().join(QLatin1Char('\n')).toStdString();
  form_Preview_Relat* janela = previews().front();
  EXPECT_EQ(janela->windowTitle(), QStringLiteral("Visualizando Relatório - Saldo Estoque - Diário"));
  EXPECT_EQ(janela->relatorio().dados().linhas(), 2);

  QTemporaryDir dir;
  const QString arquivo = dir.filePath(QStringLiteral("movimentos.pdf"));
  prompts.responderTexto(arquivo);
  janela->cmd_SalvarPDF_Click();
  ASSERT_EQ(prompts.exibidos().back().tipo, teste::Exibido::Tipo::SalvarArquivo);
  EXPECT_EQ(prompts.exibidos().back().texto, QStringLiteral("Estoque_Movimentos_BETA_2.pdf"));

  const QString texto = teste::textoDoPdf(arquivo);
  SCOPED_TRACE(texto.toStdString());
  EXPECT_TRUE(texto.contains(QStringLiteral("Saldo Estoque - Diário")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Lançamentos de 05/03/2022 a 31/03/2022")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Metalúrgica Exemplo Ltda")));
  EXPECT_TRUE(texto.contains(QStringLiteral("P-006 - Parafuso M6 d'aço")));
  // A row: date, time, warehouse and the three quantities.
  static const QRegularExpression linha(
      QStringLiteral(R"(05/03/2022\s+08:00:00\s+Depósito Central\s+0,0000\s+1\.234,5000\s+1\.234,5000)"));
  EXPECT_TRUE(texto.contains(linha));
  EXPECT_TRUE(texto.contains(QStringLiteral("-234,5000")));
  // The item's total: two postings moving 1.000,0000; the grand total counts two postings.
  static const QRegularExpression totalItem(
      QStringLiteral(R"(Lançamentos e movimento do item\s+2\s+1\.000,0000)"));
  EXPECT_TRUE(texto.contains(totalItem));
  static const QRegularExpression totalGeral(QStringLiteral(R"(Lançamentos no período\s+2\b)"));
  EXPECT_TRUE(texto.contains(totalGeral));
  EXPECT_TRUE(texto.contains(QStringLiteral("Página 1 de 1")));
  EXPECT_FALSE(texto.contains(QStringLiteral("Arruela")));
  EXPECT_FALSE(texto.contains(QStringLiteral("900,0000")));
}

TEST_P(RelatorioPdf, SubrelatoriosFicamSobCadaLinhaEDoisRelatoriosDaoDuasJanelas) {
  qint64 idEntidade = 0;
  teste::criarEmpresa(QStringLiteral("Cliente Bom Ltda"), QStringLiteral("Bom"), QStringLiteral("RJ"), &idEntidade);
  db().inserir("ENTIDADE_CONTATO", "ID_ENTIDADE_CONTATO",
               {{"ID_ENTIDADE", idEntidade}, {"Nome", QStringLiteral("Joana Prado")}, {"Cargo", QStringLiteral("Compras")}});

  ord::Telas::executarAcao(QStringLiteral("MDI.relatorioparticipantes_Click"));
  ord::Telas::executarAcao(QStringLiteral("MDI.relatoriocentrodecusto_Click"));
  ASSERT_EQ(previews().size(), 2u) << prompts.textos().join(QLatin1Char('\n')).toStdString();

  form_Preview_Relat* participantes = nullptr;
  for (auto* p : previews()) {
    if (p->relatorio().definicao().arquivo == QLatin1String("Entidades_Completo.relx")) participantes = p;
  }
  ASSERT_NE(participantes, nullptr);
  QTemporaryDir dir;
  const QString arquivo = dir.filePath(QStringLiteral("p.pdf"));
  participantes->relatorio().salvarPdf(arquivo);
  const QString texto = teste::textoDoPdf(arquivo);
  SCOPED_TRACE(texto.toStdString());
  // The contact stands under its participant, after the participant's own row.
  const auto cliente = texto.indexOf(QStringLiteral("Cliente Bom Ltda"));
  const auto contato = texto.indexOf(QStringLiteral("Joana Prado"));
  ASSERT_GE(cliente, 0);
  ASSERT_GE(contato, 0);
  EXPECT_LT(cliente, contato);
  EXPECT_TRUE(texto.contains(QStringLiteral("Contatos")));
}

ORDANIX_NOS_DOIS_MOTORES(RelatorioPdf);

}  // namespace
