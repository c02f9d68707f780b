// The invoice screen's items go through the script of every header-plus-items
// screen: its item buttons, its delete and its totals, the invoices chosen by
// the screen's own navigation.
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

#include "foundation/mdl_globais.h"
#include "invoicing/form_faturamento.h"
#include "support/fabrica.h"
#include "support/mundo.h"
#include "support/roteiro_documento.h"
#include "support/combo_digitada.h"

namespace test_itens_nf_roteiro {

namespace {

using C = ord::ControleCadastro;

// Fixture for running the invoice screen through the shared item script. The one test creates the
// records an item needs, then fills a table of callbacks and expected values that tells the script
// how to load this screen, press its buttons and read its totals. The base class supplies the
// database and the script; this class adds only the reset of the logged-in entity, which the test
// sets.
class DocumentoNotaFiscal : public teste::DocumentoComRoteiro {
 protected:
  void TearDown() override {
    // A global outlives the test, so without this a later test would start with the key of an
    // entity created here.
    MDL_GLOBAIS::ID_ENTIDADE_LOGADA = 0;
    DocumentoComRoteiro::TearDown();
  }
};

// The cast is unchecked: it holds because the script's widgets come from criar, which returns a
// Form_FATURAMENTO.
Form_FATURAMENTO* nf(QWidget* t) { return static_cast<Form_FATURAMENTO*>(t); }

TEST_P(DocumentoNotaFiscal, NotaFiscalSegueORoteiroDosDocumentos) {
  qint64 entidadeEmpresa = 0;
  // Two keys come back: the company's as the result and its entity's through the pointer. The
  // update below needs the entity's.
  const qint64 empresa = teste::criarEmpresa(QStringLiteral("Ordanix Indústria Ltda"), QStringLiteral("Ordanix"),
                                             QStringLiteral("SP"), &entidadeEmpresa);
  db().executar("UPDATE ENTIDADE SET ID_CRT = 3 WHERE ID_ENTIDADE = ?", {entidadeEmpresa});
  // Both keys are set before percorrer, so the screen is already created under this company.
  MDL_GLOBAIS::ID_EMPRESA_LOGADA = empresa;
  MDL_GLOBAIS::ID_ENTIDADE_LOGADA = entidadeEmpresa;
  qint64 cliente = 0;
  // Only the entity key is kept, since the invoice refers to its client by entity; the company key
  // returned is dropped.
  teste::criarEmpresa(QStringLiteral("Cliente Ltda"), QStringLiteral("Cliente"), QStringLiteral("SP"), &cliente);
  db().executar("UPDATE ENTIDADE SET Tipo_Cliente = 1, Contribuinte_ICMS = 1 WHERE ID_ENTIDADE = ?", {cliente});
  const qint64 unidade = teste::registroPorCodigo("UNIDADES", "ID_Unidade", "Unidade", "PC", {{"Descricao", "Peça"}});
  const qint64 ncm = teste::registroPorCodigo("NCM", "ID_NCM", "NCM", "84713012", {{"ALIQUOTA_IPI", 0}});
  // The purpose 1 matters: the product box offers only items for sale, so a bought-only item could
  // not be picked below.
  const qint64 produto = db().inserir("ITEM", "ID_ITEM",
                                      {{"DESCRI_EXT_ITEM", "Parafuso sextavado"}, {"COD_EXT_ITEM", "PX-01"},
                                       {"ID_Unidade", unidade}, {"ID_NCM", ncm}, {"ALIQ_ICMS", 18}, {"ALIQ_IPI", 0},
                                       {"ID_FINALIDADE_PROD", 1}});
  // Made after the product: the triggers give the product its balance row there.
  const qint64 deposito = db().inserir("ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO", {{"Nome_Deposito", "Central"}});
  const qint64 cfop = teste::cfopComSituacoes(QStringLiteral("5102"));

  const teste::RoteiroDocumento r{
      .nome = "Form_FATURAMENTO",
      .criar = [] { return new Form_FATURAMENTO; },
      .carregar =
          [](QWidget* t) {
            nf(t)->Form_Load();
            nf(t)->Form_Activate();
            // The items are worked on their tab: its list is read while it is shown.
            auto* abas = t->findChild<QTabWidget*>("SSTab1");
            abas->setCurrentWidget(t->findChild<QWidget*>("tab_Itens"));
          },
      .cabecalho = [](QWidget* t) -> C& { return nf(t)->cabecalho(); },
      .itens = [](QWidget* t) -> C& { return nf(t)->itens(); },
      // The invoice is shown by the screen's navigation: its list has no view.
      .escolherCabecalho = [](QWidget* t, qint64 nota) { nf(t)->REPOSICIONA_NOTA(nota); },
      .cabecalhoTravado =
          [](QWidget* t) {
            // Both signs are required: if either the first tab or the next-invoice button is still
            // enabled, the header does not count as locked.
            return !t->findChild<QTabWidget*>("SSTab1")->isTabEnabled(0) &&
                   !t->findChild<QToolButton*>("cmd_nf_proxima")->isEnabled();
          },
      .adicionarItem = [](QWidget* t) { t->findChild<QToolButton*>("cmd_AdicionarItens")->click(); },
      .salvarItem = [](QWidget* t) { t->findChild<QToolButton*>("cmd_SalvarItem")->click(); },
      .excluirItem = [](QWidget* t) { t->findChild<QToolButton*>("cmd_excluir_item")->click(); },
      .novoCabecalho =
          [&](int n) {
            // n counts from 0, so the first invoice gets number 1 and each n its own number.
            return db().inserir("NOTA_FISCAL_SAIDA", "ID_NOTA_FISCAL_SAIDA",
                                {{"ID_EMPRESA", empresa}, {"NUMERO_NFe", n + 1}, {"SERIE", 1}, {"MODELO", "55"},
                                 {"ID_ENTIDADE_CLIENTE", cliente}});
          },
      .preencherItem =
          [&](QWidget* t, int n) {
            // Indexed by n, so the script may ask for items 0 to 2 only. At the unit price of 10
            // they are worth 20, 30 and 40, the amounts behind totaisEsperados.
            const char* quantidades[] = {"2", "3", "4"};
            // The product box is empty until something is typed, so the pick by key on the next
            // line depends on this text matching the start of the description.
            teste::digitar(t->findChild<QComboBox*>("cbo_Produtos"), QStringLiteral("Parafuso"));
            escolherChave(t->findChild<QComboBox*>("cbo_Produtos"), produto);
            escolherChave(t->findChild<QComboBox*>("cbo_CFOP_Item"), cfop);
            escolherChave(t->findChild<QComboBox*>("cbo_DepositoEstoque"), deposito);
            // Typed after the picks, because choosing a product or CFOP fills other boxes of the
            // frame.
            t->findChild<QLineEdit*>("txt_ValorUnitario")->setText(QStringLiteral("10"));
            t->findChild<QLineEdit*>("txt_Qtde")->setText(QString::fromLatin1(quantidades[n]));
          },
      .tabelaItens = "NOTA_FISCAL_SAIDA_ITENS",
      .chaveItens = "ID_NOTA_FISCAL_SAIDA_ITEM",
      .caixaEditada = "txt_Qtde",
      .textoEditado = "5",
      .colunaEditada = "QUANTIDADE",
      .editado = 5.0,
      .totais =
          [this](qint64 nota) {
            // Read from the stored invoice, not from a box on the screen, so a total that was
            // shown but not saved would not match.
            return db()
                .escalar("SELECT TT_VALOR_PRODUTOS FROM NOTA_FISCAL_SAIDA WHERE ID_NOTA_FISCAL_SAIDA = ?", {nota})
                .toDouble();
          },
      // 2 x 10; + 3 x 10; the first now 5 x 10; + 4 x 10; the first deleted.
      .totaisEsperados = {20.0, 50.0, 80.0, 120.0, 70.0},
      .perguntaExcluir = {QStringLiteral("Deseja realmente Excluir esse Item da NFe?"), "EXCLUINDO"},
  };
  // The callbacks capture this function's locals by reference, so the script has to run here,
  // while they are alive.
  percorrer(r);
}

// A TEST_P body runs only once its suite is instantiated with parameters.
ORDANIX_NOS_DOIS_MOTORES(DocumentoNotaFiscal);

}  // namespace

}  // namespace test_itens_nf_roteiro
