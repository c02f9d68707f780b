// NF-e header templates: their screen, the installation-wide default, and a
// new invoice made from one on the invoice screen.
#include <QCheckBox>

#include "invoicing/apoio_faturamento.h"
#include "invoicing/form_parametrizanfe.h"

namespace test_modelos_nfe {

namespace {

class ModelosNfe : public teste::FaturamentoComBanco {
 protected:
  void TearDown() override {
    modelos.reset();
    FaturamentoComBanco::TearDown();
  }
  Form_ParametrizaNFe& abrirModelos() {
    modelos = std::make_unique<Form_ParametrizaNFe>();
    modelos->formLoad();
    return *modelos;
  }
  template <class W = QLineEdit>
  W* m(const char* nome) {
    return achar<W>(modelos.get(), nome);
  }
  qint64 modelo(const QString& nome, ord::Valores extra = {}, qint64 de = 0) {
    ord::Valores v = {{"ID_EMPRESA", de ? de : empresa}, {"Nome_Modelo", nome}};
    v.insert(v.end(), extra.begin(), extra.end());
    return db().inserir("NOTA_FISCAL_SAIDA_MODELOS", "ID_MODELO_NFe", v);
  }
  std::vector<qint64> padroes() {
    std::vector<qint64> r;
    for (const auto& l : db().consultar("SELECT ID_MODELO_NFe FROM NOTA_FISCAL_SAIDA_MODELOS WHERE PADRAO = 1")) {
      r.push_back(l.inteiro("ID_MODELO_NFe"));
    }
    return r;
  }

  std::unique_ptr<Form_ParametrizaNFe> modelos;
};

TEST_P(ModelosNfe, NovoModeloComNomeListaESoPadraoDeTodaAInstalacao) {
  const qint64 outraEmpresa = teste::criarEmpresa("Outra", "Outra", "RJ");
  modelo("Exportação", {{"PADRAO", 1}}, outraEmpresa);
  const qint64 prazo = formaPgto("30 Dias");
  // The catalogue's row: a second live 5101 is refused by the database.
  const qint64 cfop = db().escalar("SELECT ID_CFOP FROM CFOP WHERE CFOP = '5101' AND EXCLUIDO = 0").toLongLong();
  ASSERT_NE(cfop, 0);
  abrirModelos();
  EXPECT_EQ(modelos->windowTitle(), "Modelos NF-e");
  EXPECT_EQ(linhasDe(modelos->lista()), 0);  // another company's templates are not listed
  EXPECT_EQ(textos(m<QComboBox>("cbo_Meio_Pagamento")).back(), "99 - Outros    ");
  EXPECT_EQ(textos(m<QComboBox>("cbo_tipo_emissao")).back(), "9 - Contigência off-line da NFC-e  ");

  m<QToolButton>("cmd_NovoRegistro")->click();
  ASSERT_TRUE(modelos->quadroAberto());
  m<QToolButton>("cmd_Salvar")->click();
  EXPECT_EQ(prompts.textos(), QStringList{"Adicione um nome para o Modelo."});
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO.");
  EXPECT_TRUE(modelos->quadroAberto());

  m<QLineEdit>("txt_NomeParametro")->setText("Venda Interna");
  escolher(m<QComboBox>("cbo_Tipo_operacao"), "1 - Saida");
  escolherChave(m<QComboBox>("cbo_FormaPgto"), prazo);
  escolherChave(m<QComboBox>("cbo_CFOP_Item"), cfop);
  m<QLineEdit>("txt_Especie")->setText("Caixa");
  m<QCheckBox>("chk_Definir_Padrao")->setChecked(true);
  prompts.limpar();
  m<QToolButton>("cmd_Salvar")->click();
  EXPECT_EQ(prompts.textos(), QStringList());
  EXPECT_FALSE(modelos->quadroAberto());
  const auto l = db().primeira("SELECT * FROM NOTA_FISCAL_SAIDA_MODELOS WHERE Nome_Modelo = 'Venda Interna'");
  ASSERT_TRUE(l);
  const qint64 novo = l->inteiro("ID_MODELO_NFe");
  EXPECT_EQ(l->inteiro("ID_EMPRESA"), empresa);
  EXPECT_EQ(l->inteiro("SERIE"), 0);  // left empty
  EXPECT_TRUE(l->nulo("DESTINO_OPERACAO"));
  EXPECT_EQ(l->inteiro("ID_FORMA_PGTO"), prazo);
  EXPECT_EQ(l->inteiro("ID_CFOP_PADRAO"), cfop);
  EXPECT_EQ(l->texto("USUARIO_CADASTRO"), "ana");
  // The default moved from the other company's template.
  EXPECT_EQ(padroes(), std::vector<qint64>{novo});
  ASSERT_EQ(linhasDe(modelos->lista()), 1);
  const ord::LinhaLista linha(*modelos->lista()->model(), 0);
  EXPECT_EQ(linha.texto(1), "Venda Interna");
  EXPECT_EQ(linha.texto(2), "0");
  EXPECT_EQ(linha.texto(9), QString::number(prazo));
  EXPECT_EQ(linha.texto(10), "30 Dias");
  EXPECT_EQ(linha.texto(16), "5101");  // the CFOP's code
  // The tick stays for the next template, as the user left it.
  EXPECT_TRUE(m<QCheckBox>("chk_Definir_Padrao")->isChecked());

  // Opened again: the values come back, series "0" included; unticked, it is no default any more.
  selecionar(modelos->lista(), novo);
  modelos->listaDblClick();
  EXPECT_EQ(m<QComboBox>("cbo_serie")->currentText(), "0");
  EXPECT_EQ(m<QComboBox>("cbo_FormaPgto")->currentText(), "30 Dias");
  EXPECT_EQ(m<QComboBox>("cbo_CFOP_Item")->currentText(), "5101");
  EXPECT_EQ(modelos->ID_CFOP_Padrao(), cfop);
  m<QCheckBox>("chk_Definir_Padrao")->setChecked(false);
  m<QToolButton>("cmd_Salvar")->click();
  EXPECT_TRUE(padroes().empty());
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM NOTA_FISCAL_SAIDA_MODELOS").toInt(), 2);
}

TEST_P(ModelosNfe, FalhaAoGravarMantemOPadraoAntigo) {
  const qint64 antigo = modelo("Padrão Antigo", {{"PADRAO", 1}});
  // The database refuses to make a template named "Falha" the default.
  db().executar(db().motor() == ord::Motor::PostgreSQL
                    ? "ALTER TABLE NOTA_FISCAL_SAIDA_MODELOS ADD CONSTRAINT CK_FALHA "
                      "CHECK (NOT (PADRAO = 1 AND Nome_Modelo = 'Falha'))"
                    : "CREATE TRIGGER TR_FALHA BEFORE UPDATE OF PADRAO ON NOTA_FISCAL_SAIDA_MODELOS "
                      "WHEN NEW.PADRAO = 1 AND NEW.Nome_Modelo = 'Falha' BEGIN SELECT RAISE(ABORT, 'recusado'); END");
  abrirModelos();
  m<QToolButton>("cmd_NovoRegistro")->click();
  m<QLineEdit>("txt_NomeParametro")->setText("Falha");
  m<QCheckBox>("chk_Definir_Padrao")->setChecked(true);
  m<QToolButton>("cmd_Salvar")->click();
  // Shown; the row written and the default cleared are both undone; the frame keeps what was typed.
  EXPECT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_TRUE(modelos->quadroAberto());
  EXPECT_EQ(m<QLineEdit>("txt_NomeParametro")->text(), "Falha");
  EXPECT_EQ(padroes(), std::vector<qint64>{antigo});
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM NOTA_FISCAL_SAIDA_MODELOS").toInt(), 1);
}

TEST_P(ModelosNfe, NotaPeloModeloGravadaAntesDoClienteEAbertaParaAlteracao) {
  const qint64 prazo = formaPgto("30 Dias");
  const qint64 id = modelo("Venda Interna", {{"SERIE", 0}, {"TIPO_OPERACAO", "1 - Saida"},
                                            {"DESTINO_OPERACAO", "1 - Operação interna"},
                                            {"FINALIDADE_EMISSAO", "1 - NFe Normal"}, {"ID_FORMA_PGTO", prazo},
                                            {"MEIO_PAGAMENTO", "15 - Boleto Bancário    "}, {"ESPECIE_VOLUME", "Caixa"},
                                            {"PADRAO", 1}});
  abrir();
  // The default template's name is in the box from the start (no invoice shown empties it).
  EXPECT_EQ(txt("cbo_Modelo_NFe"), "Venda Interna");
  botao("cmd_NovoRegistro_Modelo")->click();
  EXPECT_EQ(prompts.textos(), QStringList());
  const qint64 nova = tela->quadro().documento();
  ASSERT_GT(nova, 0);
  const ord::Linha l = linhaNota(nova);
  EXPECT_EQ(l.inteiro("NUMERO_NFe"), 1);
  EXPECT_EQ(l.inteiro("SERIE"), 0);
  EXPECT_EQ(l.inteiro("ID_MODELO_NFe"), id);
  EXPECT_EQ(l.inteiro("ID_FORMA_PGTO"), prazo);
  EXPECT_EQ(l.texto("MEIO_PAGAMENTO"), "15 - Boleto Bancário    ");
  EXPECT_EQ(l.texto("ESPECIE_VOLUME"), "Caixa");
  EXPECT_EQ(l.inteiro("ID_ENTIDADE_CLIENTE"), 0);
  EXPECT_EQ(l.data("DATA_EMISSAO"), QDate(2024, 3, 5));
  // Shown open for change, the customer next.
  EXPECT_TRUE(tela->quadro().alterandoCabecalho());
  EXPECT_EQ(txt("cbo_serie"), "0");
  EXPECT_EQ(txt("cbo_FormaPgto"), "30 Dias");
  EXPECT_EQ(txt("cbo_Modelo_NFe"), "Venda Interna");
  EXPECT_TRUE(w<QWidget>("txt_Entidade")->isEnabled());
  EXPECT_TRUE(botao("cmd_SalvarNF")->isEnabled());
  EXPECT_FALSE(botao("cmd_NovoRegistro")->isEnabled());
  EXPECT_TRUE(abas()->isTabEnabled(1));
  EXPECT_FALSE(tela->close());  // open for change
}

TEST_P(ModelosNfe, ModeloPeloItemEscolhidoNomeDesconhecidoRecusado) {
  const qint64 outraEmpresa = teste::criarEmpresa("Outra", "Outra", "RJ");
  modelo("Padrão", {{"ESPECIE_VOLUME", "Nosso"}});
  const qint64 alheio = modelo("Padrão", {{"ESPECIE_VOLUME", "Alheio"}}, outraEmpresa);
  abrir();
  // Two templates of one name: the entry picked is the one used.
  escolherChave(cbo("cbo_Modelo_NFe"), alheio);
  botao("cmd_NovoRegistro_Modelo")->click();
  EXPECT_EQ(linhaNota(tela->quadro().documento()).texto("ESPECIE_VOLUME"), "Alheio");

  // A name no template has: told, and the screen keeps what it shows.
  const qint64 mostrada = tela->quadro().documento();
  escrever("cbo_Modelo_NFe", "Inexistente");
  prompts.limpar();
  botao("cmd_NovoRegistro_Modelo")->click();
  EXPECT_EQ(prompts.textos(), QStringList{"Modelo de NF-e não encontrato. Verifique."});
  EXPECT_EQ(tela->quadro().documento(), mostrada);
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM NOTA_FISCAL_SAIDA").toInt(), 1);
}

TEST_P(ModelosNfe, SemModeloPadraoACaixaFicaVazia) {
  modelo("Venda Interna");
  abrir();
  EXPECT_EQ(txt("cbo_Modelo_NFe"), "");
  EXPECT_EQ(textos(cbo("cbo_Modelo_NFe")), QStringList{"Venda Interna"});
  EXPECT_TRUE(prompts.exibidos().empty());
}

ORDANIX_NOS_DOIS_MOTORES(ModelosNfe);

}  // namespace

}  // namespace test_modelos_nfe
