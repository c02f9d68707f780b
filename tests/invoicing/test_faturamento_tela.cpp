// The invoice screen: its controls, the navigation over the company's
// invoices, the load of an invoice, the enabling by state, closing and keys.
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <functional>

#include "invoicing/apoio_faturamento.h"
#include "invoicing/form_consulta_nfe.h"
#include "invoicing/form_faturamento_entrada.h"
#include "invoicing/form_parametrizanfe.h"
#include "invoicing/mdl_impostos_item.h"
#include "invoicing/mdl_nf_saida.h"

namespace test_faturamento_tela {

namespace {

using ord::Icone;

class TelaFaturamento : public teste::FaturamentoComBanco {
 public:
  QString numero() { return txt("txt_NFe"); }
  void proxima() { botao("cmd_nf_proxima")->click(); }
  void anterior() { botao("cmd_nf_anterior")->click(); }
  void pesquisar(const QString& t) {
    botao("cmd_pesquisa_NF")->click();
    escrever("txt_pesquisa_NFe", t);
    botao("cmdOk1")->click();
  }
};

TEST_P(TelaFaturamento, TemCadaControleQueOsOutrosTrechosDaTelaUsam) {
  abrir();
  // The boxes the item tax module reads and colours, and the ones its triggers watch.
  QStringList nomes = MDL_IMPOSTOS_ITEM::CAIXAS_LIDAS() + MDL_IMPOSTOS_ITEM::CAIXAS_COR_ORDINARIA();
  for (const auto& g : MDL_IMPOSTOS_ITEM::GATILHOS_SAIDA()) nomes << g.caixa;
  // Item, import declaration, instalments and the buttons still without behaviour.
  nomes << QStringList{"frame_AdicionarItens", "SSTab2", "SSTab_Impostos", "cbo_Pedido", "cbo_Item_pedido",
                       "cbo_Produtos", "cbo_Produtos_Codigo", "cbo_Unidade_item", "cbo_DepositoEstoque",
                       "cbo_Vendedor_Comissao", "txt_comissao_item", "cbo_CST_ICMS", "cbo_CST_IPI", "cbo_CST_PIS",
                       "cbo_CST_COFINS", "cbo_CELI", "cbo_CEST", "cbo_motivo_deson", "cbo_mod_BC_ICMS",
                       "cbo_UF_ST", "cbo_modalidade_pis", "cbo_modalidade_cofins", "txt_vl_IOF_Item",
                       "txt_quant_vend_PIS", "txt_aliq_valor_pis", "txt_quant_vend_COFINS", "txt_aliq_valor_cofins",
                       "chk_NFe_Destinada_Industrializacao", "chk_compoe_total_NFe", "chk_I05d_Escala_Relevante",
                       "txt_I05e_CNPJ_Escala_Relevante", "txt_I05f_Cod_Benef_UF",
                       "txt_I80_Rastreabilidade_Produto_0", "txt_I80_Rastreabilidade_Produto_4", "lbl_ID_Item",
                       "txt_N_DI", "txt_Data_Registro_DI", "cbo_UF_Desembaraco_Ad", "txt_Local_Desembaraco_Ad",
                       "txt_Data_Desembaraco_Ad", "cbo_Tipo_Via_Transporte_DI", "cbo_Tipo_Via_Intermedio_DI",
                       "txt_CNPJ_Encomendante_DI", "txt_UF_Encomendante_DI", "txt_Cod_Exportador_DI",
                       "txt_N_ADICAO_DI", "txt_N_Seq_Ad_DI", "txt_Cod_Fabricante_Ad", "txt_Desconto_Ad_DI",
                       "txt_DrawBack_Concessorio", "cmd_SalvarItem", "cmd_FecharAdicionarItem",
                       "cmd_load_item_pesquisa", "cmd_Avaliar_ICMS", "cmd_prox1", "cmd_prox2", "cmd_AdicionarItens",
                       "cmd_excluir_item", "cmd_add_Itens_Pedido", "frm_busca_pedido_Venda", "cbo_busca_ped_venda",
                       "cmd_add_todos_itens", "cmd_fechar_pesq_ped_venda", "Frame_CReceber", "txt_titulo_CReceber",
                       "txt_VencimentoCReceber", "txt_ValorCReceber", "cmd_ConfirmaCReceber",
                       "cmd_fechar_Mov_CReceber", "cmd_GerarNFe", "chk_Print_NFe_Anterior", "cmd_Gerar_Contas",
                       "cmd_HabilitarCancelamento", "Cmd_CancelarNFe", "TXT_TOTAL_NF_0", "TXT_TOTAL_NF_28"};
  for (const QString& nome : nomes) EXPECT_TRUE(tela->findChild<QWidget*>(nome)) << nome.toStdString();
  // The item frame, the instalment frame and the floating frames start hidden.
  for (const char* n : {"frame_AdicionarItens", "Frame_CReceber", "frm_pesquisa_NFe", "frm_busca_pedido_Venda",
                        "cmd_add_Itens_Pedido", "cmd_Excluir_Entidade"}) {
    EXPECT_TRUE(w<QWidget>(n)->isHidden()) << n;
  }
  EXPECT_EQ(abas()->tabText(2), "Observações | Cancelamento | Totais");
  EXPECT_EQ(w<QTabWidget>("SSTab_Impostos")->tabText(1), "IPI  /  PIS  /  COFINS");
}

TEST_P(TelaFaturamento, ListasFixasDoCabecalho) {
  db().inserir("NATUREZA_OPERACAO", "ID_NATUREZA", {{"NATUREZA_OPERACAO", "Venda de Produção"}});
  abrir();
  const QStringList series = textos(cbo("cbo_serie"));
  ASSERT_EQ(series.size(), 999);
  EXPECT_EQ(series.front(), "1");
  EXPECT_EQ(series.back(), "999");
  EXPECT_EQ(textos(cbo("cbo_FreteporConta")),
            (QStringList{"0 - do emitente", "1 - do destinatário/remtente", "2 - de terceiros", "9 - Sem Frete"}));
  EXPECT_EQ(textos(cbo("cbo_Natureza_Operacao")),
            (QStringList{"Venda de Produção", "1 - NFe Normal", "2 - NFe Complementar", "3 - NFe Ajuste"}));
  EXPECT_EQ(textos(cbo("cbo_tipo_emissao")).filter(QRegularExpression("^8")).size(), 0);
  EXPECT_EQ(textos(cbo("cbo_Meio_Pagamento")).size(), 17);
  for (const char* n : {"cbo_serie", "cbo_Tipo_operacao", "cbo_FreteporConta", "cbo_Meio_Pagamento"}) {
    EXPECT_EQ(cbo(n)->currentText(), "") << n;
  }
}

TEST_P(TelaFaturamento, NavegaDoMaiorNumeroParaBaixoEPesquisaPorNumero) {
  for (qint64 n : {700, 731, 705, 42}) nota(n);
  nota(999, {}, teste::criarEmpresa("Outra", "Outra", "RJ"));  // another company's invoice is not listed
  abrir();
  // The highest number first; PRÓXIMA there stays on it.
  EXPECT_EQ(numero(), "731");
  proxima();
  EXPECT_EQ(numero(), "731");
  const struct {
    void (TelaFaturamento::*passo)();
    const char* esperado;
  } passos[] = {{&TelaFaturamento::anterior, "705"}, {&TelaFaturamento::anterior, "700"},
                {&TelaFaturamento::anterior, "42"},  {&TelaFaturamento::anterior, "42"},
                {&TelaFaturamento::proxima, "700"}};
  for (const auto& p : passos) {
    (this->*p.passo)();
    EXPECT_EQ(numero(), p.esperado);
  }

  // Found: loaded, frame closed; letters or empty: nothing, frame still open.
  pesquisar("705");
  EXPECT_EQ(numero(), "705");
  EXPECT_TRUE(w<QWidget>("frm_pesquisa_NFe")->isHidden());
  for (const QString& t : {QStringLiteral("abc"), QString(), QStringLiteral("7,5")}) {
    pesquisar(t);
    EXPECT_EQ(numero(), "705");
    EXPECT_FALSE(w<QWidget>("frm_pesquisa_NFe")->isHidden());
    botao("cmdCancela1")->click();
  }
  EXPECT_TRUE(prompts.exibidos().empty());
  // Missing: told, then the lowest number of the list.
  pesquisar("999");
  ASSERT_EQ(prompts.textos(), QStringList{"Nota Fiscal não encontrada"});
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO");
  EXPECT_EQ(numero(), "42");
}

TEST_P(TelaFaturamento, TrezentasNotasParamNaDucentesimaQuinquagesima) {
  std::vector<ord::Params> lotes;
  for (int n = 1; n <= 300; ++n) lotes.push_back({empresa, n});
  db().executarLote("INSERT INTO NOTA_FISCAL_SAIDA (ID_EMPRESA, NUMERO_NFe) VALUES (?, ?)", lotes);
  abrir();
  EXPECT_EQ(numero(), "300");
  for (int i = 0; i < 260; ++i) anterior();
  EXPECT_EQ(numero(), "51");
  // Outside the 250: not found by number.
  pesquisar("50");
  EXPECT_EQ(prompts.textos(), QStringList{"Nota Fiscal não encontrada"});
  EXPECT_EQ(numero(), "51");
}

TEST_P(TelaFaturamento, CarregaANotaComLegendaTotaisEUltimaAlteracao) {
  const qint64 c = cliente("Cliente Alfa Ltda", "Alfa");
  const qint64 id = nota(42, {{"ID_ENTIDADE_CLIENTE", c},
                              {"DATA_EMISSAO", QDate(2024, 3, 1)},
                              {"HORA_EMISSAO", QTime(9, 5, 7)},
                              {"TIPO_OPERACAO", "1 - Saida"},
                              {"PESO_BRUTO", 12.5},
                              {"TT_VALOR_NOTA", 1234.5},
                              {"TT_BC_ICMS", QVariant()},
                              {"ChaveXML", "35240311222333000181550010000000421000000420"},
                              {"USUARIO_ULT_ALT", "rui"},
                              {"DATA_ULT_ALT", QDate(2024, 3, 2)},
                              {"HORA_ULT_ALT", QTime(10, 0, 1)}});
  db().inserir("NOTA_FISCAL_SAIDA_ITENS", "ID_NOTA_FISCAL_SAIDA_ITEM",
               {{"ID_NOTA_FISCAL_SAIDA", id}, {"USUARIO_ULT_ALT", "bia"}, {"DATA_ULT_ALT", QDate(2024, 3, 4)},
                {"HORA_ULT_ALT", QTime(8, 0, 0)}, {"EXCLUIDO", 1}});
  abrir();
  EXPECT_EQ(tela->windowTitle(), "    NF-e | F2 = Novo Registro     ...    ( NF Nº = 42 )");
  EXPECT_EQ(tela->quadro().documento(), id);
  EXPECT_EQ(tela->estado().ID_CLIENTE, c);
  EXPECT_TRUE(tela->estado().Contribuinte_ICMS);
  EXPECT_EQ(txt("txt_DataEmisao"), "01/03/2024");
  EXPECT_EQ(txt("txt_HrEmissao"), "09:05:07");
  EXPECT_EQ(txt("cbo_Tipo_operacao"), "1 - Saida");
  EXPECT_EQ(txt("txt_PesoBruto"), "12,5");
  EXPECT_EQ(txt("txt_Entidade"), "Cliente Alfa Ltda");
  EXPECT_EQ(w<QLabel>("lbl_nome_fantasia")->text(), " / Fantasia : Alfa");
  EXPECT_EQ(w<QLabel>("lbl_Controles_1")->text(), "Rua das Flores, 100, Campinas - SP - 13000-000");
  EXPECT_EQ(txtDaAba("TXT_TOTAL_NF_25"), "1.234,50");
  EXPECT_EQ(txtDaAba("TXT_TOTAL_NF_0"), "");  // a Null total leaves its box empty
  EXPECT_EQ(txtDaAba("TXT_TOTAL_NF_1"), "0,00");
  EXPECT_EQ(txtDaAba("txt_Chave_NFe"), "35240311222333000181550010000000421000000420");
  EXPECT_EQ(txtDaAba("txt_Alteracao_NF"), "rui No dia : 02/03/2024 as 10:00:01");
  // The items' line counts deleted items: a deletion stamps the item.
  EXPECT_EQ(txtDaAba("txt_Alteracao_Itens"), "bia No dia : 04/03/2024 as 08:00:00");
  EXPECT_TRUE(prompts.exibidos().empty()) << prompts.textos().join(" | ").toStdString();
}

// Two invoices far apart: every box of the full one, then of the bare one.
class NotasCheiaEVazia : public TelaFaturamento {
 protected:
  void SetUp() override {
    TelaFaturamento::SetUp();
    if (IsSkipped()) return;
    const qint64 termo = db().inserir("TERMOS_FISCAIS", "ID_TERMO_FISCAL", {{"NOME", "Suspensão IPI"}});
    qint64 transportadora = 0;
    for (const char* razao : {"Transportes Beta", "Transportes Alfa"}) {
      transportadora = db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", razao}, {"Tipo_Fornecedor", 1}});
    }
    nota(20, {{"ID_ENTIDADE_CLIENTE", cliente("Cliente Alfa Ltda", "Alfa")},
              {"ID_ENTIDADE_TRANSP", transportadora},
              {"DATA_EMISSAO", QDate(2024, 3, 1)},
              {"TIPO_OPERACAO", "1 - Saida"},
              {"PLACA_VEICULO", "ABC1234"},
              {"PESO_BRUTO", 12.5},
              {"ID_TERMO_FISCAL", termo},
              {"OBS", "Frágil"},
              {"TT_VALOR_NOTA", 1234.5},
              {"ChaveXML", "35240311222333000181550010000000201000000201"}});
    nota(10, {{"DATA_EMISSAO", QDate(2024, 2, 1)}, {"ID_TERMO_FISCAL", termo}});
  }
  // Box, its text on the full invoice (20), on the bare one (10).
  struct Caixa {
    const char* nome;
    const char* cheia;
    const char* vazia;
  };
  static constexpr Caixa kAntesDoTermo[] = {
      {"txt_NFe", "20", "10"},
      {"txt_DataEmisao", "01/03/2024", "01/02/2024"},
      {"cbo_Tipo_operacao", "1 - Saida", ""},
      {"txt_Entidade", "Cliente Alfa Ltda", ""},
      {"cbo_Transportadora", "Transportes Alfa", ""},
      {"txt_placaVeiculo", "ABC1234", ""},
      {"txt_PesoBruto", "12,5", ""},
  };
  static constexpr Caixa kDepoisDoTermo[] = {
      {"txt_ObservacoesNFe", "Frágil", ""},
      {"TXT_TOTAL_NF_25", "1.234,50", "0,00"},  // a total not given is stored as zero
      {"txt_Chave_NFe", "35240311222333000181550010000000201000000201", ""},
  };
};

TEST_P(NotasCheiaEVazia, CadaPassoMostraSoANotaDoPasso) {
  abrir();
  for (int passo = 0; passo < 4; ++passo) {
    const bool cheia = passo % 2 == 0;
    SCOPED_TRACE(testing::Message() << "passo " << passo);
    if (passo > 0) cheia ? proxima() : anterior();
    for (const Caixa& c : kAntesDoTermo) EXPECT_EQ(txt(c.nome), cheia ? c.cheia : c.vazia) << c.nome;
    for (const Caixa& c : kDepoisDoTermo) EXPECT_EQ(txtDaAba(c.nome), cheia ? c.cheia : c.vazia) << c.nome;
    EXPECT_EQ(txt("cbo_TermoFiscal"), "Suspensão IPI");
    EXPECT_EQ(w<QLabel>("lbl_nome_fantasia")->text(), cheia ? " / Fantasia : Alfa" : " / Fantasia : ");
  }
  // The carrier box holds the suppliers of what was typed in it, not the
  // whole register; the invoice's carrier is then its first entry.
  // (Typed as the box sees it: the header is locked while an invoice is only shown.)
  QLineEdit* digitada = cbo("cbo_Transportadora")->lineEdit();
  digitada->setText(QStringLiteral("transportes"));
  Q_EMIT digitada->textEdited(digitada->text());
  EXPECT_EQ(textos(cbo("cbo_Transportadora")), (QStringList{"Transportes Alfa", "Transportes Beta"}));
  proxima();
  EXPECT_EQ(cbo("cbo_Transportadora")->currentIndex(), 0);
  // Entries changed between loads: the first one of the carrier's name is chosen, where it now stands.
  const struct {
    std::function<void(QComboBox*)> mudar;
    int esperado;
  } mudancas[] = {
      {[](QComboBox* c) { c->insertItem(0, QStringLiteral("Transportes Alfa"), 0); }, 0},
      {[](QComboBox* c) { c->removeItem(0); }, 0},
      {[](QComboBox* c) { c->insertItem(0, QStringLiteral("Transportes 0"), 0); }, 1},
  };
  for (const auto& m : mudancas) {
    m.mudar(cbo("cbo_Transportadora"));
    anterior();
    proxima();
    EXPECT_EQ(cbo("cbo_Transportadora")->currentIndex(), m.esperado);
  }
  EXPECT_TRUE(prompts.exibidos().empty()) << prompts.textos().join(" | ").toStdString();
}

TEST_P(NotasCheiaEVazia, FalhaNoMeioDaCargaDeixaVazioOQueNaoFoiLido) {
  abrir();
  // The message is shown over the screen as the failure left it.
  struct Espia : ord::Prompt {
    ord::Prompt* roteiro;
    std::function<QString()> observacoes;
    QStringList vistas;
    ord::Resposta mensagem(const QString& t, ord::Botoes b, ord::Icone i, const QString& ti, ord::Resposta p) override {
      vistas << observacoes();
      return roteiro->mensagem(t, b, i, ti, p);
    }
    std::optional<QString> entrada(const QString& t, const QString& ti, const QString& p) override {
      return roteiro->entrada(t, ti, p);
    }
    std::optional<QString> abrirArquivo(const ord::PedidoArquivo& p) override { return roteiro->abrirArquivo(p); }
    std::optional<QString> salvarArquivo(const ord::PedidoArquivo& p) override { return roteiro->salvarArquivo(p); }
  };
  // The invoice's own read failing (a table it joins is gone: nothing of the
  // bare invoice is read), and the term's row gone (its name is looked at
  // after the boxes before it are filled: those show the bare invoice's).
  const struct {
    const char* quebra;
    const char* conserta;
    bool antesLidas;
  } falhas[] = {
      {"ALTER TABLE TERMOS_FISCAIS RENAME TO TERMOS_FISCAIS_FORA",
       "ALTER TABLE TERMOS_FISCAIS_FORA RENAME TO TERMOS_FISCAIS", false},
      {"DELETE FROM TERMOS_FISCAIS", nullptr, true},
  };
  for (const auto& f : falhas) {
    SCOPED_TRACE(f.quebra);
    ASSERT_EQ(txt("txt_ObservacoesNFe"), "Frágil");
    prompts.limpar();
    Espia espia;
    espia.roteiro = &prompts;
    espia.observacoes = [this] { return txt("txt_ObservacoesNFe"); };
    ord::definirPrompt(&espia);
    db().executar(f.quebra);
    anterior();
    ord::definirPrompt(&prompts);
    if (f.conserta != nullptr) db().executar(f.conserta);

    ASSERT_EQ(prompts.exibidos().size(), 1u) << prompts.textos().join(" | ").toStdString();
    EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO.");
    EXPECT_EQ(espia.vistas, QStringList{QString()});
    // Read before the failure: the bare invoice's; after it: empty, not the full one's.
    for (const Caixa& c : kAntesDoTermo) EXPECT_EQ(txt(c.nome), f.antesLidas ? c.vazia : "") << c.nome;
    for (const Caixa& c : kDepoisDoTermo) EXPECT_EQ(txtDaAba(c.nome), "") << c.nome;
    EXPECT_EQ(txt("cbo_TermoFiscal"), "");
    proxima();
  }
}

TEST_P(TelaFaturamento, EmpresaSemNotasSoDeixaAdicionar) {
  abrir();
  EXPECT_EQ(tela->windowTitle(), "   NF-e | F2 = Novo Registro");
  EXPECT_EQ(tela->quadro().documento(), 0);
  EXPECT_TRUE(botao("cmd_NovoRegistro")->isEnabled());
  for (const char* n : {"cmd_nf_anterior", "cmd_nf_proxima", "cmd_Editar_NF", "cmd_pesquisa_NF", "Cmd_CancelarNFe"}) {
    EXPECT_FALSE(botao(n)->isEnabled()) << n;
  }
  EXPECT_EQ(linhasDe(w<QTreeView>("LstV_NFItens")), 0);
  EXPECT_FALSE(w<QWidget>("txt_DataEmisao")->isEnabled());
}

TEST_P(TelaFaturamento, EstadoDaNotaMarcaEHabilita) {
  // The marks and the controls of the state table, for each state.
  const struct {
    int cancelada, devolucao;
    bool marcaCancelada, marcaDevolucao, botoes, habilitarCancelamento;
  } casos[] = {
      {0, 0, false, false, true, true},
      {1, 0, true, false, false, false},
      {0, 1, false, true, false, true},  // a return leaves the cancel unlocking as it was
      {1, 1, true, false, false, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << "cancelada " << c.cancelada << " devolução " << c.devolucao);
    db().executar("DELETE FROM NOTA_FISCAL_SAIDA");
    nota(10, {{"CANCELADA", c.cancelada}, {"DEVOLUCAO", c.devolucao}});
    abrir();
    EXPECT_EQ(!w<QWidget>("Shape_Cancelada")->isHidden(), c.marcaCancelada);
    EXPECT_EQ(!w<QWidget>("Shape_RetornoDevolucao")->isHidden(), c.marcaDevolucao);
    for (const char* n : {"cmd_Editar_NF", "cmd_SalvarItem", "cmd_add_termo_fiscal", "cmd_SalvarNF_2", "cmd_GerarNFe",
                          "cmd_excluir_item", "cmd_AdicionarItens"}) {
      EXPECT_EQ(botao(n)->isEnabled(), c.botoes) << n;
    }
    EXPECT_EQ(botao("cmd_HabilitarCancelamento")->isEnabled(), c.habilitarCancelamento);
    EXPECT_FALSE(botao("Cmd_CancelarNFe")->isEnabled());
    EXPECT_FALSE(botao("cmd_SalvarNF")->isEnabled());
    EXPECT_EQ(w<QWidget>("LstV_CReceber")->isEnabled(), c.botoes);
    EXPECT_TRUE(w<QWidget>("LstV_NFItens")->isEnabled());  // items stay listed for viewing
    // The template box, the observations and the marketplace stay usable while the header is locked.
    for (const char* n : {"cbo_Modelo_NFe", "cmd_NovoRegistro_Modelo", "txt_ObservacoesNFe", "cbo_MarketPlace"}) {
      EXPECT_TRUE(w<QWidget>(n)->isEnabled()) << n;
    }
  }
}

TEST_P(TelaFaturamento, DevolucaoPelaPesquisaSegueTravadaPeloBotaoAnteriorNao) {
  nota(11);
  nota(10, {{"DEVOLUCAO", 1}});
  abrir();
  pesquisar("10");
  EXPECT_FALSE(botao("cmd_SalvarNF_2")->isEnabled());
  EXPECT_FALSE(botao("cmd_AdicionarItens")->isEnabled());
  proxima();
  anterior();
  EXPECT_EQ(numero(), "10");
  EXPECT_TRUE(botao("cmd_SalvarNF_2")->isEnabled());
  EXPECT_TRUE(botao("cmd_AdicionarItens")->isEnabled());
  EXPECT_FALSE(botao("cmd_Editar_NF")->isEnabled());
}

TEST_P(TelaFaturamento, CanceladaNulaContaComoCanceladaEChavesNulasComoNenhuma) {
  // The column cannot hold a Null in this schema; the rule is the loader's.
  const ord::Linha l =
      *db().primeira("SELECT NULL AS CANCELADA, 0 AS DEVOLUCAO, NULL AS ID_FORMA_PGTO, 1 AS OUTRA FROM ESTADOS");
  EXPECT_TRUE(MDL_NF_SAIDA::MARCADA(l, "CANCELADA"));
  EXPECT_FALSE(MDL_NF_SAIDA::MARCADA(l, "DEVOLUCAO"));
  EXPECT_TRUE(MDL_NF_SAIDA::MARCADA(l, "OUTRA"));

  nota(5, {{"ID_ENTIDADE_CLIENTE", QVariant()}, {"ID_FORMA_PGTO", QVariant()}, {"ID_TERMO_FISCAL", QVariant()},
           {"ID_ENTIDADE_TRANSP", QVariant()}});
  abrir();
  EXPECT_EQ(numero(), "5");
  EXPECT_EQ(tela->estado().ID_CLIENTE, 0);
  EXPECT_EQ(tela->estado().ID_Forma_Pgto.id(), 0);
  EXPECT_TRUE(prompts.exibidos().empty()) << prompts.textos().join(" | ").toStdString();
}

TEST_P(TelaFaturamento, NaoFechaDuranteAlteracaoEF2SoComNovoHabilitado) {
  nota(7);
  abrir();
  QWidget* caixa = w<QWidget>("txt_Marca");
  tela->show();
  QApplication::setActiveWindow(tela.get());
  botao("cmd_Editar_NF")->click();
  EXPECT_TRUE(tela->quadro().alterandoCabecalho());
  caixa->setFocus();
  // F2 while the new-invoice button is disabled throws nothing away.
  QTest::keyClick(caixa, Qt::Key_F2);
  EXPECT_EQ(tela->quadro().documento(), db().escalar("SELECT ID_NOTA_FISCAL_SAIDA FROM NOTA_FISCAL_SAIDA").toLongLong());
  EXPECT_EQ(txt("txt_NFe"), "7");
  // Esc asks to close: refused with the message, the screen stays.
  QTest::keyClick(caixa, Qt::Key_Escape);
  EXPECT_TRUE(tela->isVisible());
  ASSERT_EQ(prompts.textos(), QStringList{"Antes de Sair, Salve a Alteração em Andamento."});
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO");
  EXPECT_EQ(prompts.exibidos()[0].icone, Icone::Critico);

  tela->quadro().definirAlterandoCabecalho(false);
  tela->quadro().definirAlterandoLinha(true);
  EXPECT_FALSE(tela->close());
  tela->quadro().definirAlterandoLinha(false);

  // With the button enabled, F2 starts a new invoice.
  botao("cmd_NovoRegistro")->setEnabled(true);
  QTest::keyClick(caixa, Qt::Key_F2);
  EXPECT_EQ(tela->quadro().documento(), 0);
  EXPECT_EQ(txt("txt_NFe"), "8");
  EXPECT_TRUE(tela->close());
}

// A new invoice's header typed and not saved is asked about before the
// screen closes (an invoice open for change refuses instead, above); No
// keeps it as typed. A new header left as it came closes without a word.
// The frame holds it as modified from the first key typed until the header
// is saved or the user lets it go.
TEST_P(TelaFaturamento, NovaNotaDigitadaPerguntaAntesDeFechar) {
  const QString pergunta = QStringLiteral("Descartar as alterações não salvas?");
  nota(7);
  const qint64 alfa = cliente("Cliente Alfa Ltda", "Alfa");
  abrir();
  tela->show();
  QApplication::setActiveWindow(tela.get());
  auto* marca = w<QLineEdit>("txt_Marca");
  QList<bool> avisos;
  QObject ouvinte;  // goes before avisos, so the screen's end tells nothing here
  QObject::connect(&tela->quadro(), &ord::QuadroDocumento::modificadoMudou, &ouvinte, [&](bool m) { avisos << m; });
  botao("cmd_NovoRegistro")->click();
  EXPECT_FALSE(tela->quadro().modificado());
  EXPECT_TRUE(tela->close());
  EXPECT_TRUE(prompts.exibidos().empty()) << prompts.textos().join(" | ").toStdString();

  tela->show();
  botao("cmd_NovoRegistro")->click();
  QTest::keyClicks(marca, "Caixas");
  EXPECT_TRUE(tela->quadro().modificado());
  EXPECT_EQ(avisos, QList<bool>{true});
  prompts.responder(ord::Resposta::Nao);
  EXPECT_FALSE(tela->close());
  EXPECT_EQ(prompts.textos(), QStringList{pergunta});
  EXPECT_EQ(marca->text(), "Caixas");
  EXPECT_EQ(tela->quadro().documento(), 0);
  EXPECT_TRUE(tela->quadro().modificado());

  // Yes lets the screen go with what was typed.
  prompts.limpar();
  prompts.responder(ord::Resposta::Sim);
  EXPECT_TRUE(tela->close());
  EXPECT_EQ(prompts.textos(), QStringList{pergunta});
  EXPECT_FALSE(tela->quadro().modificado());
  EXPECT_EQ(avisos, (QList<bool>{true, false}));

  // Typed and saved: nothing is left to ask about.
  tela->show();
  avisos.clear();
  botao("cmd_NovoRegistro")->click();
  QTest::keyClicks(marca, "Caixas");
  preencherObrigatorios(alfa);
  EXPECT_TRUE(tela->quadro().modificado());
  prompts.limpar();
  QTest::mouseClick(botao("cmd_SalvarNF"), Qt::LeftButton);
  EXPECT_EQ(prompts.textos(), QStringList{"Salvo com Sucesso!"});
  EXPECT_NE(tela->quadro().documento(), 0);
  EXPECT_FALSE(tela->quadro().modificado());
  EXPECT_EQ(avisos, (QList<bool>{true, false}));
  prompts.limpar();
  EXPECT_TRUE(tela->close());
  EXPECT_TRUE(prompts.exibidos().empty()) << prompts.textos().join(" | ").toStdString();
}

TEST_P(TelaFaturamento, AtivacaoRecarregaOsCstUmaVezPorAtivacao) {
  // A company without a regime: warned once per activation, not after each warning.
  db().executar("UPDATE ENTIDADE SET ID_CRT = 0 WHERE ID_ENTIDADE = ?", {entidadeEmpresa});
  QMdiArea area;
  auto* nf = new Form_FATURAMENTO;
  auto* outra = new QWidget;
  QMdiSubWindow* sub = area.addSubWindow(nf);
  QMdiSubWindow* subOutra = area.addSubWindow(outra);
  const auto avisos = [&] { return prompts.textos().count(QStringLiteral("CRT da Empresa Logada não Cadastrado")); };
  area.show();
  area.setActiveSubWindow(sub);
  const int antes = avisos();
  EXPECT_GE(antes, 1);
  EXPECT_EQ(nf->entradaItem().ids().ID_CRT, 0);
  // Another sub-window and back: one more; events in between add none.
  QApplication::processEvents();
  area.setActiveSubWindow(subOutra);
  area.setActiveSubWindow(sub);
  QApplication::processEvents();
  EXPECT_EQ(avisos(), antes + 1);
  // The regime registered: its situations are listed, the item takes it again.
  db().executar("UPDATE ENTIDADE SET ID_CRT = 1 WHERE ID_ENTIDADE = ?", {entidadeEmpresa});
  nf->entradaItem().escolhas().crt.definir(3, QString());
  area.setActiveSubWindow(subOutra);
  area.setActiveSubWindow(sub);
  EXPECT_EQ(avisos(), antes + 1);
  EXPECT_EQ(nf->entradaItem().ids().ID_CRT, 1);
  const QStringList cst = textos(nf->findChild<QComboBox*>("cbo_CST_ICMS"));
  EXPECT_FALSE(cst.isEmpty());
  EXPECT_EQ(cst.filter(QRegularExpression("^\\d{3}")).size(), cst.size()) << cst.join(",").toStdString();
}

TEST_P(TelaFaturamento, BotoesDePassoDasAbasDoItemParamNaUltima) {
  abrir();
  auto* itens = w<QTabWidget>("SSTab2");
  auto* impostos = w<QTabWidget>("SSTab_Impostos");
  for (int i = 0; i < 4; ++i) botao("cmd_prox1")->click();
  EXPECT_EQ(itens->currentIndex(), 2);
  for (int i = 0; i < 4; ++i) botao("cmd_prox2")->click();
  EXPECT_EQ(impostos->currentIndex(), 2);
}

// Every caption of the three invoicing screens shows whole.
TEST_P(TelaFaturamento, CadaRotuloApareceInteiro) {
  abrir();
  Form_ParametrizaNFe modelos;
  modelos.formLoad();
  Form_Consulta_NFe consulta;
  consulta.formLoad();
  for (QWidget* w : std::initializer_list<QWidget*>{tela.get(), &modelos, &consulta}) {
    for (const QLabel* l : w->findChildren<QLabel*>()) {
      if (!l->wordWrap()) {
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << l->objectName().toStdString();
      }
    }
    for (const QGroupBox* g : w->findChildren<QGroupBox*>()) {
      EXPECT_LE(g->fontMetrics().horizontalAdvance(g->title()) + 16, g->width()) << g->objectName().toStdString();
    }
    for (const QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
      if (!b->text().isEmpty()) {
        EXPECT_LE(b->sizeHint().width(), b->width()) << b->objectName().toStdString();
      }
    }
  }
}

ORDANIX_NOS_DOIS_MOTORES(TelaFaturamento);
ORDANIX_NOS_DOIS_MOTORES(NotasCheiaEVazia);

}  // namespace

}  // namespace test_faturamento_tela
