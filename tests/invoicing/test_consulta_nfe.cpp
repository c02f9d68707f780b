// The issued-invoices query and how it opens an invoice in the invoice screen.
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "invoicing/apoio_faturamento.h"
#include "invoicing/form_consulta_nfe.h"
#include "invoicing/telas_invoicing.h"
#include "platform/telas.h"

namespace test_consulta_nfe {

namespace {

class ConsultaNfe : public teste::FaturamentoComBanco {
 protected:
  void SetUp() override {
    FaturamentoComBanco::SetUp();
    if (IsSkipped()) return;
    ord::registrarTelasInvoicing();
    const qint64 joao = cliente("João Comércio de Peças", "João", "11222333000181");
    const qint64 perc = cliente("Cem % Útil_Ltda", "Cem", "44555666000199");
    const qint64 dOeste = cliente("Santa Bárbara d'Oeste Metais", "SBO", "11999888000177");
    n10 = nota(10, {{"ID_ENTIDADE_CLIENTE", joao}, {"TT_VALOR_NOTA", 1234.5}, {"TT_VALOR_FATURA", 1000.0},
                    {"DATA_EMISSAO", QDate(2024, 3, 1)}});
    nota(12, {{"ID_ENTIDADE_CLIENTE", perc}, {"CANCELADA", 1}});
    nota(11, {{"ID_ENTIDADE_CLIENTE", dOeste}});
    nota(13, {{"ID_ENTIDADE_CLIENTE", joao}, {"EXCLUIDO", 1}});
    nota(14, {{"ID_ENTIDADE_CLIENTE", joao}}, teste::criarEmpresa("Outra", "Outra", "RJ"));
    for (int excluido : {0, 0, 1}) {
      db().inserir("NOTA_FISCAL_SAIDA_ITENS", "ID_NOTA_FISCAL_SAIDA_ITEM",
                   {{"ID_NOTA_FISCAL_SAIDA", n10}, {"EXCLUIDO", excluido}});
    }
    consulta = std::make_unique<Form_Consulta_NFe>();
    consulta->formLoad();
    lista = achar<QTreeView>(consulta.get(), "lstv_NFe_Emitidas");
  }
  void TearDown() override {
    consulta.reset();
    if (QWidget* nf = ord::Telas::instancia("Form_FATURAMENTO")) delete nf;
    ord::Telas::esquecerInstancias();
    FaturamentoComBanco::TearDown();
  }
  QStringList numeros() { return coluna(lista, 2); }
  void pesquisar(const QString& t) { achar<QLineEdit>(consulta.get(), "txt_pesquisa")->setText(t); }
  void porCnpj() { achar<QRadioButton>(consulta.get(), "opt_cnpj")->click(); }

  qint64 n10 = 0;
  std::unique_ptr<Form_Consulta_NFe> consulta;
  QTreeView* lista = nullptr;
};

TEST_P(ConsultaNfe, ListaAsNotasDaEmpresaDoMaiorNumeroComValoresSemFormato) {
  EXPECT_EQ(consulta->windowTitle(), "Consulta NFe Emitidas");
  EXPECT_EQ(numeros(), (QStringList{"12", "11", "10"}));  // cancelled listed, deleted not
  const ord::LinhaLista dez(*lista->model(), 2);
  EXPECT_EQ(dez.texto(0).toLongLong(), n10);
  EXPECT_EQ(dez.texto(3), "01/03/2024");
  EXPECT_EQ(dez.texto(5), "João Comércio de Peças");
  EXPECT_EQ(dez.texto(6), "11.222.333/0001-81");
  EXPECT_EQ(dez.texto(8), "2");  // live items only
  EXPECT_EQ(dez.texto(9), "1234,5");
  EXPECT_EQ(dez.texto(10), "1000");
  EXPECT_TRUE(lista->isColumnHidden(1));
  EXPECT_TRUE(lista->isColumnHidden(7));
}

TEST_P(ConsultaNfe, PesquisaPorNomeOuInicioDoCnpjSemCaixaNemAcentoEComCaracteresLiterais) {
  const struct {
    bool cnpj;
    const char* texto;
    QStringList esperado;
  } casos[] = {
      {false, "joao comercio", {"10"}},  // accents and case aside, anywhere in the name
      {false, "PEÇAS", {"10"}},
      {false, "d'Oeste", {"11"}},        // the apostrophe leaves the box: "dOeste" matches nothing
      {false, "%", {"12"}},              // a typed % is a percent sign, not "anything"
      {false, "_", {"12"}},
      {false, "", {"12", "11", "10"}},
      {true, "11", {"11", "10"}},        // the CNPJ begins with it
      {true, "222", {}},
      {true, "11.222", {}},              // CNPJs are stored as digits
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    (c.cnpj ? achar<QRadioButton>(consulta.get(), "opt_cnpj") : achar<QRadioButton>(consulta.get(), "opt_razaosocial"))
        ->click();
    pesquisar(QString::fromUtf8(c.texto));
    if (qstrcmp(c.texto, "d'Oeste") == 0) {
      EXPECT_EQ(achar<QLineEdit>(consulta.get(), "txt_pesquisa")->text(), "dOeste");
      EXPECT_EQ(numeros(), QStringList());
      pesquisar("Bárbara d");
    }
    EXPECT_EQ(numeros(), c.esperado);
  }
}

TEST_P(ConsultaNfe, DuploCliqueAbreANotaSozinhaNaTelaDeFaturamento) {
  selecionar(lista, n10);
  duploClique(lista);
  auto* nf = qobject_cast<Form_FATURAMENTO*>(ord::Telas::instancia("Form_FATURAMENTO"));
  ASSERT_TRUE(nf);
  EXPECT_EQ(nf->quadro().documento(), n10);
  EXPECT_EQ(nf->findChild<QLineEdit*>("txt_NFe")->text(), "10");
  abrirAba(nf, "tab_Itens");
  EXPECT_EQ(linhasDe(nf->findChild<QTreeView*>("LstV_NFItens")), 2);
  EXPECT_FALSE(nf->findChild<QToolButton*>("cmd_nf_anterior")->isEnabled());
  EXPECT_FALSE(nf->findChild<QToolButton*>("cmd_nf_proxima")->isEnabled());
  EXPECT_EQ(linhasDe(nf->cabecalho().modelo()), 1);

  // Emitir: the invoice screen on a new invoice, previous and next still disabled.
  achar<QPushButton>(consulta.get(), "cmd_Emitir_NFe")->click();
  EXPECT_EQ(nf->quadro().documento(), 0);
  EXPECT_EQ(nf->findChild<QLineEdit*>("txt_NFe")->text(), "14");  // the deleted 13 keeps its number
  EXPECT_FALSE(nf->findChild<QToolButton*>("cmd_nf_anterior")->isEnabled());

  // Nothing selected: nothing happens.
  lista->clearSelection();
  consulta->show();
  clicarForaDasLinhas(lista, true);
  EXPECT_EQ(nf->quadro().documento(), 0);
}

// An invoice opened from the list is shown, not opened for change: Esc closes
// the invoice screen without a word (only the EDITAR button's change is kept
// open with its message).
TEST_P(ConsultaNfe, NotaAbertaPelaListaFechaComEscSemMensagem) {
  selecionar(lista, n10);
  duploClique(lista);
  QPointer<QWidget> nf = ord::Telas::instancia("Form_FATURAMENTO");
  ASSERT_TRUE(nf);
  ASSERT_TRUE(nf->isVisible());
  prompts.limpar();
  QTest::keyClick(nf->focusWidget() ? nf->focusWidget() : nf.data(), Qt::Key_Escape);
  EXPECT_TRUE(!nf || !nf->isVisible());
  EXPECT_EQ(prompts.textos(), QStringList());
}

ORDANIX_NOS_DOIS_MOTORES(ConsultaNfe);

}  // namespace

}  // namespace test_consulta_nfe
