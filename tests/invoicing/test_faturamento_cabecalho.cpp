// The invoice header: a new invoice, its number, the confirm with its checks,
// what is written for each box, changing a saved invoice, and the customer.
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <chrono>
#include <mutex>
#include <numeric>
#include <optional>
#include <thread>
#include <vector>

#include "invoicing/apoio_faturamento.h"
#include "invoicing/mdl_nf_saida.h"
#include "lookups/mdl_load_lido.h"
#include "lookups/recarga_combo.h"
#include "platform/dominio_numero.h"

namespace test_faturamento_cabecalho {

namespace {

using ord::Icone;

const QStringList kListaObrigatorios = {"Campo(s) Obrigatório(s) em branco(s)",
                                        "Verifique os campos:\r\n- Série\r\n- Tipo Operação\r\n- Destino\r\n- Tipo de "
                                        "Emissão\r\n- Finalidade Emissão\r\n- Cliente\r\n- Consumidor Final\r\n- Tipo "
                                        "Pagamento\r\n- Descrição do Meio de Pagamento\r\n- Frete por Conta"};

class CabecalhoNota : public teste::FaturamentoComBanco {
 protected:
  void SetUp() override {
    FaturamentoComBanco::SetUp();
    if (IsSkipped()) return;
    alfa = cliente("Cliente Alfa Ltda", "Alfa");
  }
  int notas() { return db().escalar("SELECT COUNT(*) FROM NOTA_FISCAL_SAIDA").toInt(); }
  // A new invoice with every required field, confirmed; answers its key.
  qint64 novaConfirmada() {
    botao("cmd_NovoRegistro")->click();
    preencherObrigatorios(alfa);
    prompts.limpar();
    botao("cmd_SalvarNF")->click();
    EXPECT_EQ(prompts.textos(), QStringList{"Salvo com Sucesso!"});
    return tela->quadro().documento();
  }
  qint64 alfa = 0;
};

TEST_P(CabecalhoNota, NumeroPropostoEhOMaiorDaEmpresaMaisUm) {
  abrir();
  botao("cmd_NovoRegistro")->click();
  EXPECT_EQ(txt("txt_NFe"), "1");
  EXPECT_EQ(txt("txt_DataEmisao"), "05/03/2024");
  EXPECT_EQ(txt("txt_DataSaida"), "05/03/2024");
  EXPECT_FALSE(abas()->isTabEnabled(1));
  EXPECT_FALSE(abas()->isTabEnabled(2));
  EXPECT_TRUE(botao("cmd_SalvarNF")->isEnabled());
  // Cancelled ones count; another company's do not.
  for (int n = 1; n <= 41; ++n) nota(n, {{"CANCELADA", n == 41 ? 1 : 0}});
  nota(900, {}, teste::criarEmpresa("Outra", "Outra", "RJ"));
  botao("cmd_NovoRegistro")->click();
  EXPECT_EQ(txt("txt_NFe"), "42");

  MDL_GLOBAIS::ID_EMPRESA_LOGADA = 0;
  prompts.limpar();
  escrever("txt_Marca", "Marca X");
  botao("cmd_NovoRegistro")->click();
  EXPECT_EQ(prompts.textos(), QStringList{"Nenhuma Empresa Selecionada. Refaça o LOGIN"});
  EXPECT_EQ(txt("txt_Marca"), "Marca X");
}

TEST_P(CabecalhoNota, ConfirmaRecusaCamposEmBrancoEPlacaSemUf) {
  abrir();
  botao("cmd_NovoRegistro")->click();
  preencherObrigatorios(alfa);
  prompts.limpar();
  // Any one required box empty: both messages, the whole list, nothing written.
  escrever("txt_YA02a_xPag_Meio_Pagamento_Descri", "");
  botao("cmd_SalvarNF")->click();
  EXPECT_EQ(prompts.textos(), kListaObrigatorios);
  ASSERT_EQ(prompts.exibidos().size(), 2u);
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO");
  EXPECT_EQ(prompts.exibidos()[0].icone, Icone::Critico);
  EXPECT_EQ(prompts.exibidos()[1].titulo, "ATENÇÃO");
  EXPECT_EQ(prompts.exibidos()[1].icone, Icone::Exclamacao);
  EXPECT_EQ(notas(), 0);

  escrever("txt_YA02a_xPag_Meio_Pagamento_Descri", "Boleto Bancário");
  escrever("txt_placaVeiculo", "ABC1D23");
  prompts.limpar();
  botao("cmd_SalvarNF")->click();
  EXPECT_EQ(prompts.textos(), (QStringList{"Campo obrigatório em branco", "Verifique o campo:\r\n- UF Placa"}));
  EXPECT_EQ(notas(), 0);
  EXPECT_TRUE(botao("cmd_SalvarNF")->isEnabled());

  // A state without a plate passes.
  escrever("txt_placaVeiculo", "");
  escrever("cbo_UF_Placa", "SP");
  prompts.limpar();
  botao("cmd_SalvarNF")->click();
  EXPECT_EQ(prompts.textos(), QStringList{"Salvo com Sucesso!"});
  EXPECT_EQ(notas(), 1);
}

TEST_P(CabecalhoNota, GravaCadaCaixaComNuloOuZeroParaOVazio) {
  abrir();
  const qint64 id = novaConfirmada();
  ASSERT_GT(id, 0);
  const ord::Linha l = linhaNota(id);
  EXPECT_EQ(l.inteiro("NUMERO_NFe"), 1);
  EXPECT_EQ(l.inteiro("ID_EMPRESA"), empresa);
  EXPECT_EQ(l.texto("MODELO"), "55");
  EXPECT_EQ(l.texto("PROCESSO_EMISSAO"), "0");
  EXPECT_EQ(l.inteiro("SERIE"), 1);
  EXPECT_EQ(l.texto("TIPO_OPERACAO"), "1 - Saida");
  // The operation type set the three defaults.
  EXPECT_EQ(l.texto("DESTINO_OPERACAO"), "1 - Operação interna");
  EXPECT_EQ(l.texto("TIPO_EMISSAO"), "1 - Emissão normal");
  EXPECT_EQ(l.texto("FINALIDADE_EMISSAO"), "1 - NFe Normal");
  EXPECT_EQ(l.texto("MEIO_PAGAMENTO_DESCRICAO"), "Boleto Bancário");
  EXPECT_EQ(l.inteiro("ID_ENTIDADE_CLIENTE"), alfa);
  EXPECT_EQ(l.data("DATA_EMISSAO"), QDate(2024, 3, 5));
  EXPECT_FALSE(l.nulo("HORA_EMISSAO"));
  EXPECT_EQ(l.data("DATA_CADASTRO"), QDate(2024, 3, 5));
  EXPECT_EQ(l.texto("USUARIO_CADASTRO"), "ana");
  EXPECT_EQ(l.texto("USUARIO_ULT_ALT"), "ana");
  for (const char* nulo : {"PLACA_VEICULO", "SIGLA_UF_PLACA", "RNTC_VEICULO", "PESO_BRUTO", "PESO_LIQUIDO",
                           "QUANT_VOLUME", "NUMERACAO_VOLUME", "ESPECIE_VOLUME", "MARCA_VOLUME", "OBS",
                           "MOTIVO_CANCELAMENTO", "NATUREZA_OPERACAO", "BA02_refNFe"}) {
    EXPECT_TRUE(l.nulo(nulo)) << nulo;
  }
  for (const char* zero : {"ID_FORMA_PGTO", "ID_ENTIDADE_END", "ID_ENTIDADE_TRANSP", "ID_TERMO_FISCAL",
                           "ID_MODELO_NFe", "ID_ENTIDADE_MARKETPLACE", "CANCELADA", "DEVOLUCAO"}) {
    EXPECT_FALSE(l.nulo(zero)) << zero;
    EXPECT_EQ(l.inteiro(zero), 0) << zero;
  }
  EXPECT_EQ(l.numero("TT_VALOR_IPI_DEVOL"), 0.0);
  // After the confirm: locked, the tabs open, the invoice shown again.
  EXPECT_FALSE(w<QWidget>("cbo_serie")->isEnabled());
  EXPECT_TRUE(abas()->isTabEnabled(2));
  EXPECT_FALSE(botao("cmd_SalvarNF")->isEnabled());
  EXPECT_TRUE(botao("cmd_Editar_NF")->isEnabled());
  EXPECT_EQ(tela->windowTitle(), "    NF-e | F2 = Novo Registro     ...    ( NF Nº = 1 )");
}

// Each text box of the header is bound to its own column: what is typed in
// one is written to that column only, as typed, and shown back in that box
// when the invoice is loaded again. Two boxes swapped, or one written to a
// neighbour's column, would fail here.
TEST_P(CabecalhoNota, CadaCaixaDeTextoGravaNaSuaColunaEVoltaNelaAoCarregar) {
  const struct {
    const char* caixa;
    const char* coluna;
    const char* texto;
  } caixas[] = {
      {"txt_placaVeiculo", "PLACA_VEICULO", "ABC1D23"},
      {"cbo_UF_Placa", "SIGLA_UF_PLACA", "MG"},
      {"txt_rntc_veiculo", "RNTC_VEICULO", "RNTC-7"},
      {"txt_NumeroVolume", "NUMERACAO_VOLUME", "V-001"},
      {"txt_Especie", "ESPECIE_VOLUME", "Caixa"},
      {"txt_Marca", "MARCA_VOLUME", "Marca Z"},
      {"txt_ObservacoesNFe", "OBS", "Entregar pela manhã"},
      {"txt_Motivo_Cancelamento", "MOTIVO_CANCELAMENTO", "Motivo qualquer"},
      {"cbo_Natureza_Operacao", "NATUREZA_OPERACAO", "Venda de mercadoria"},
      {"txt_BA02_refNFe", "BA02_refNFe", "35240312345678000195550010000003211000003210"},
  };
  abrir();
  botao("cmd_NovoRegistro")->click();
  preencherObrigatorios(alfa);
  for (const auto& c : caixas) escrever(c.caixa, QString::fromUtf8(c.texto));
  prompts.limpar();
  botao("cmd_SalvarNF")->click();
  ASSERT_EQ(prompts.textos(), QStringList{"Salvo com Sucesso!"});
  const qint64 id = tela->quadro().documento();
  const ord::Linha l = linhaNota(id);
  for (const auto& c : caixas) EXPECT_EQ(l.texto(c.coluna), QString::fromUtf8(c.texto)) << c.caixa;
  EXPECT_EQ(l.texto("TIPO_PAGAMENTO"), "0 - Pagamento à vista");
  EXPECT_EQ(l.texto("MEIO_PAGAMENTO"), "15 - Boleto Bancário");
  EXPECT_EQ(l.texto("MODALIDADE_FRETE"), "9 - Sem Frete");
  EXPECT_EQ(l.texto("CONSUMIDOR_FINAL"), "0 - Normal");

  abrir();
  for (const auto& c : caixas) EXPECT_EQ(txt(c.caixa), QString::fromUtf8(c.texto)) << c.caixa;
}

// The carrier box lists no supplier until something is typed; then the live
// suppliers whose legal name begins with the text, letter case aside, the
// text's own signs taken as letters. The one picked is saved, and shown.
TEST_P(CabecalhoNota, TransportadoraSeCompletaPeloQueSeDigitaEGravaAEscolhida) {
  const auto fornecedor = [this](const char* razao, int fornece, int excluido) {
    return db().inserir("ENTIDADE", "ID_ENTIDADE",
                        {{"RazaoSocial", razao}, {"Tipo_Fornecedor", fornece}, {"EXCLUIDO", excluido}});
  };
  const qint64 beta = fornecedor("Transportes Beta", 1, 0);
  fornecedor("Transportes Alfa", 1, 0);
  fornecedor("Transportes Gama", 1, 1);   // deleted
  fornecedor("Transportes Delta", 0, 0);  // no supplier
  fornecedor("Rápido Transportes", 1, 0);
  fornecedor("50% Fretes", 1, 0);
  fornecedor("500 Cargas", 1, 0);
  abrir();
  QComboBox* caixa = cbo("cbo_Transportadora");
  EXPECT_TRUE(textos(caixa).isEmpty());
  botao("cmd_NovoRegistro")->click();
  preencherObrigatorios(alfa);
  const struct {
    const char* digitado;
    QStringList entradas;
  } casos[] = {
      {"transportes", {"Transportes Alfa", "Transportes Beta"}},
      {"50%", {"50% Fretes"}},
      {"x", {}},
      {"TRANSPORTES B", {"Transportes Beta"}},
  };
  for (const auto& c : casos) {
    caixa->lineEdit()->selectAll();
    QTest::keyClicks(caixa->lineEdit(), QString::fromUtf8(c.digitado));
    EXPECT_EQ(caixa->currentText(), QString::fromUtf8(c.digitado));
    EXPECT_EQ(textos(caixa), c.entradas) << c.digitado;
  }
  escolher(caixa, "Transportes Beta");
  prompts.limpar();
  botao("cmd_SalvarNF")->click();
  ASSERT_EQ(prompts.textos(), QStringList{"Salvo com Sucesso!"});
  const qint64 id = tela->quadro().documento();
  EXPECT_EQ(linhaNota(id).inteiro("ID_ENTIDADE_TRANSP"), beta);
  abrir();
  EXPECT_EQ(txt("cbo_Transportadora"), "Transportes Beta");
  EXPECT_EQ(tela->estado().ID_Transportadora.id(), beta);
}

TEST_P(CabecalhoNota, DatasHorasEPesosLidosAoJeitoBrasileiroOuRecusados) {
  abrir();
  botao("cmd_NovoRegistro")->click();
  preencherObrigatorios(alfa);
  escrever("txt_PesoBruto", "1.234,5");
  escrever("txt_QuantVolume", "3");
  escrever("TXT_TOTAL_NF_17", "10,25");
  const auto invalido = [](const char* campo) {
    return QStringLiteral("Valor inválido no campo %1. Verifique.").arg(QString::fromUtf8(campo));
  };
  // The weights, the volumes and the returned IPI are refused by the
  // invoice's declaration, with its messages.
  const struct {
    const char* caixa;
    const char* texto;
    QString mensagem;
  } ruins[] = {{"txt_DataEmisao", "31/02/2024", invalido("Data Emissão")},
               {"txt_HrSaida", "25:00", invalido("Hora Saída")},
               {"txt_PesoLiquido", "12.5", invalido("Peso Líquido")},
               {"txt_QuantVolume", "2,5", ord::mensagemCasasDemais("Quant. Volumes", 0)},
               {"cbo_serie", "A1", invalido("Série")},
               {"txt_NFe", "12a", invalido("Nº NF-e")},
               {"txt_NFe", "-5", invalido("Nº NF-e")},
               {"txt_NFe", "0", invalido("Nº NF-e")},
               {"txt_NFe", "1,5", invalido("Nº NF-e")},
               {"txt_NFe", "1000000000", invalido("Nº NF-e")},
               {"txt_PesoBruto", "-1", ord::mensagemNegativo("Peso Bruto")},
               {"txt_PesoBruto", "1,2345", ord::mensagemCasasDemais("Peso Bruto", 3)},
               {"txt_QuantVolume", "-2", ord::mensagemNegativo("Quant. Volumes")},
               {"TXT_TOTAL_NF_17", "-5", ord::mensagemNegativo("Vl.IPI Devolvido")},
               {"TXT_TOTAL_NF_17", "12345678901234567890",
                ord::mensagemAcimaDoMaximo("Vl.IPI Devolvido", ord::dominioValor({}, {}).maximo(), 2)}};
  for (const auto& r : ruins) {
    const QString antes = txt(r.caixa);
    escrever(r.caixa, r.texto);
    prompts.limpar();
    botao("cmd_SalvarNF")->click();
    EXPECT_EQ(prompts.textos(), QStringList{r.mensagem}) << r.caixa << ' ' << r.texto;
    EXPECT_EQ(notas(), 0) << r.caixa;
    escrever(r.caixa, antes);
  }
  escrever("txt_HrSaida", "7:30");
  escrever("txt_NFe", "999999999");  // the largest number an NF-e carries
  prompts.limpar();
  botao("cmd_SalvarNF")->click();
  ASSERT_EQ(prompts.textos(), QStringList{"Salvo com Sucesso!"});
  const ord::Linha l = linhaNota(tela->quadro().documento());
  EXPECT_EQ(l.inteiro("NUMERO_NFe"), 999999999);
  EXPECT_DOUBLE_EQ(l.numero("PESO_BRUTO"), 1234.5);
  EXPECT_EQ(l.inteiro("QUANT_VOLUME"), 3);
  EXPECT_DOUBLE_EQ(l.numero("TT_VALOR_IPI_DEVOL"), 10.25);
  EXPECT_EQ(MDL_NF_SAIDA::HORA(l, "HORA_SAIDA"), "07:30:00");
}

TEST_P(CabecalhoNota, NumeroTomadoPorOutraEstacaoEhSorteadoDeNovoEDigitadoEmUsoEhRecusado) {
  nota(41);
  abrir();
  botao("cmd_NovoRegistro")->click();
  preencherObrigatorios(alfa);
  EXPECT_EQ(txt("txt_NFe"), "42");
  // Another workstation saves 42 between the proposal and this save.
  {
    auto outra = bancoTeste().outraConexao();
    outra->inserir("NOTA_FISCAL_SAIDA", "ID_NOTA_FISCAL_SAIDA", {{"ID_EMPRESA", empresa}, {"NUMERO_NFe", 42}});
  }
  prompts.limpar();
  botao("cmd_SalvarNF")->click();
  EXPECT_EQ(prompts.textos(), QStringList{"Salvo com Sucesso!"});
  EXPECT_EQ(linhaNota(tela->quadro().documento()).inteiro("NUMERO_NFe"), 43);
  EXPECT_EQ(txt("txt_NFe"), "43");

  // A number typed by hand that another invoice has is refused.
  botao("cmd_NovoRegistro")->click();
  preencherObrigatorios(alfa);
  escrever("txt_NFe", "41");
  prompts.limpar();
  botao("cmd_SalvarNF")->click();
  ASSERT_EQ(prompts.textos(),
            QStringList{"O Número 41 já pertence a outra Nota Fiscal desta empresa. Nada foi gravado."});
  EXPECT_EQ(notas(), 3);
  EXPECT_TRUE(botao("cmd_SalvarNF")->isEnabled());
  // A free one typed by hand is kept.
  escrever("txt_NFe", "100");
  prompts.limpar();
  botao("cmd_SalvarNF")->click();
  EXPECT_EQ(linhaNota(tela->quadro().documento()).inteiro("NUMERO_NFe"), 100);
}

TEST_P(CabecalhoNota, DuasSessoesGravandoAoMesmoTempoTomamNumerosDiferentes) {
  if (db().motor() == ord::Motor::SQLite) GTEST_SKIP() << "SQLite writes one transaction at a time";
  nota(41);
  const ord::Carimbo carimbo{QDate(2024, 3, 5), QTime(10, 0), QStringLiteral("ana")};
  const MDL_NF_SAIDA::Gravacao nova{.idEmpresa = empresa, .numero = std::nullopt};
  // This session draws 42 and keeps its transaction open...
  ord::Transacao t(db());
  const qint64 primeira = MDL_NF_SAIDA::SALVAR_NF(db(), {}, nova, carimbo);
  // ...while another workstation saves its own new invoice: it waits for the
  // company's numbering until this one commits, and then draws 43.
  qint64 segunda = 0;
  std::string falha;
  std::thread outra([&] {
    try {
      auto b = bancoTeste().outraConexao();
      ord::Transacao t2(*b);
      segunda = MDL_NF_SAIDA::SALVAR_NF(*b, {}, nova, carimbo);
      t2.confirmar();
    } catch (const ord::Erro& e) {
      falha = e.texto().toStdString();
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  t.confirmar();
  outra.join();
  ASSERT_EQ(falha, "");
  EXPECT_EQ(linhaNota(primeira).inteiro("NUMERO_NFe"), 42);
  EXPECT_EQ(linhaNota(segunda).inteiro("NUMERO_NFe"), 43);
}

// A busy office: two workstations saving new invoices back to back. Every
// save succeeds, and the company's numbers run from 1 to 400, none twice.
TEST_P(CabecalhoNota, DuasEstacoesGravandoSemPararNumeramTodasAsNotas) {
  constexpr int kPorEstacao = 200;
  const ord::Carimbo carimbo{QDate(2024, 3, 5), QTime(10, 0), QStringLiteral("ana")};
  const MDL_NF_SAIDA::Gravacao nova{.idEmpresa = empresa, .numero = std::nullopt};
  std::mutex m;
  int falhas = 0;
  std::string primeiraFalha;
  const auto estacao = [&] {
    auto b = bancoTeste().outraConexao();
    for (int i = 0; i < kPorEstacao; ++i) {
      try {
        MDL_NF_SAIDA::SALVAR_NF(*b, {}, nova, carimbo);
      } catch (const ord::Erro& e) {
        const std::lock_guard<std::mutex> trava(m);
        if (falhas++ == 0) primeiraFalha = e.texto().toStdString();
      }
    }
  };
  std::thread a(estacao);
  std::thread b(estacao);
  a.join();
  b.join();
  EXPECT_EQ(falhas, 0) << primeiraFalha;
  std::vector<qint64> numeros;
  for (const auto& l :
       db().consultar("SELECT NUMERO_NFe FROM NOTA_FISCAL_SAIDA WHERE ID_EMPRESA = ? ORDER BY NUMERO_NFe", {empresa})) {
    numeros.push_back(l.inteiro("NUMERO_NFe"));
  }
  std::vector<qint64> esperados(2 * kPorEstacao);
  std::iota(esperados.begin(), esperados.end(), 1);
  EXPECT_EQ(numeros, esperados);
}

TEST_P(CabecalhoNota, AlteracaoGuardaTotaisEmpresaECriacao) {
  const qint64 id = nota(42, {{"ID_ENTIDADE_CLIENTE", alfa}, {"TIPO_OPERACAO", "1 - Saida"},
                              {"DESTINO_OPERACAO", "1 - Operação interna"}, {"TIPO_EMISSAO", "1 - Emissão normal"},
                              {"FINALIDADE_EMISSAO", "1 - NFe Normal"}, {"CONSUMIDOR_FINAL", "0 - Normal"},
                              {"TIPO_PAGAMENTO", "0 - Pagamento à vista"}, {"MEIO_PAGAMENTO_DESCRICAO", "Dinheiro"},
                              {"MODALIDADE_FRETE", "9 - Sem Frete"}, {"TT_VALOR_NOTA", 500.0},
                              {"TT_VALOR_PRODUTOS", 450.0}, {"TT_VALOR_IPI_DEVOL", 3.0},
                              {"DATA_CADASTRO", QDate(2024, 1, 2)}, {"USUARIO_CADASTRO", "rui"}});
  abrir();
  botao("cmd_Editar_NF")->click();
  EXPECT_FALSE(botao("cmd_nf_proxima")->isEnabled());
  EXPECT_TRUE(w<QWidget>("txt_Marca")->isEnabled());
  escrever("txt_Marca", "Caixas");
  escrever("TXT_TOTAL_NF_17", "");
  prompts.limpar();
  botao("cmd_SalvarNF")->click();
  ASSERT_EQ(prompts.textos(), QStringList{"Salvo com Sucesso!"});
  EXPECT_EQ(tela->quadro().documento(), id);
  EXPECT_FALSE(tela->quadro().alterandoCabecalho());
  const ord::Linha l = linhaNota(id);
  EXPECT_EQ(l.texto("MARCA_VOLUME"), "Caixas");
  EXPECT_EQ(l.inteiro("NUMERO_NFe"), 42);
  EXPECT_EQ(l.inteiro("ID_EMPRESA"), empresa);
  EXPECT_EQ(l.texto("USUARIO_CADASTRO"), "rui");
  EXPECT_EQ(l.data("DATA_CADASTRO"), QDate(2024, 1, 2));
  EXPECT_DOUBLE_EQ(l.numero("TT_VALOR_NOTA"), 500.0);
  EXPECT_DOUBLE_EQ(l.numero("TT_VALOR_PRODUTOS"), 450.0);
  EXPECT_DOUBLE_EQ(l.numero("TT_VALOR_IPI_DEVOL"), 0.0);  // the one total typed: emptied, 0
  EXPECT_EQ(notas(), 1);
}

// The totals tab's boxes of an invoice loaded while another tab is shown:
// the tab, once opened, and a save made without opening it, have that
// invoice's texts, never the ones the boxes held from an invoice shown before.
TEST_P(CabecalhoNota, AbaDosTotaisNaoMostradaTemOsTextosDaNotaCarregada) {
  const auto completa = [&](int numero, double ipiDevolvido, const char* chave) {
    return nota(numero, {{"ID_ENTIDADE_CLIENTE", alfa}, {"TIPO_OPERACAO", "1 - Saida"},
                         {"DESTINO_OPERACAO", "1 - Operação interna"}, {"TIPO_EMISSAO", "1 - Emissão normal"},
                         {"FINALIDADE_EMISSAO", "1 - NFe Normal"}, {"CONSUMIDOR_FINAL", "0 - Normal"},
                         {"TIPO_PAGAMENTO", "0 - Pagamento à vista"}, {"MEIO_PAGAMENTO_DESCRICAO", "Dinheiro"},
                         {"MODALIDADE_FRETE", "9 - Sem Frete"}, {"TT_VALOR_IPI_DEVOL", ipiDevolvido},
                         {"ChaveXML", chave ? QVariant(chave) : QVariant()}});
  };
  const char* const kChave = "35240311222333000181550010000000201000000201";
  const qint64 dez = completa(10, 3.0, nullptr);
  completa(20, 7.0, kChave);
  abrir();
  // The newest seen on its totals tab, then the header's tab again.
  EXPECT_EQ(txtDaAba("TXT_TOTAL_NF_17"), "7,00");
  EXPECT_EQ(txtDaAba("txt_Chave_NFe"), kChave);
  EXPECT_EQ(abas()->currentIndex(), 0);
  // The older one changed and saved from the header's tab: the total typed
  // on the other tab is its own.
  botao("cmd_nf_anterior")->click();
  botao("cmd_Editar_NF")->click();
  escrever("txt_Marca", "Caixas");
  prompts.limpar();
  botao("cmd_SalvarNF")->click();
  ASSERT_EQ(prompts.textos(), QStringList{"Salvo com Sucesso!"});
  EXPECT_DOUBLE_EQ(linhaNota(dez).numero("TT_VALOR_IPI_DEVOL"), 3.0);
  EXPECT_EQ(linhaNota(dez).texto("MARCA_VOLUME"), "Caixas");
  // Shown again after the save, then stepped to the newest and back.
  const struct {
    const char* botao;
    const char* ipiDevolvido;
    const char* chave;
  } passos[] = {{nullptr, "3,00", ""}, {"cmd_nf_proxima", "7,00", kChave}, {"cmd_nf_anterior", "3,00", ""}};
  for (const auto& p : passos) {
    SCOPED_TRACE(p.botao ? p.botao : "depois de salvar");
    if (p.botao) botao(p.botao)->click();
    EXPECT_EQ(txtDaAba("TXT_TOTAL_NF_17"), p.ipiDevolvido);
    EXPECT_EQ(txtDaAba("txt_Chave_NFe"), p.chave);
  }
}

TEST_P(CabecalhoNota, CancelamentoDeOutraEstacaoNaoEhDesfeito) {
  const qint64 id = nota(42, {{"ID_ENTIDADE_CLIENTE", alfa}, {"TIPO_OPERACAO", "1 - Saida"},
                              {"DESTINO_OPERACAO", "1 - Operação interna"}, {"TIPO_EMISSAO", "1 - Emissão normal"},
                              {"FINALIDADE_EMISSAO", "1 - NFe Normal"}, {"CONSUMIDOR_FINAL", "0 - Normal"},
                              {"TIPO_PAGAMENTO", "0 - Pagamento à vista"}, {"MEIO_PAGAMENTO_DESCRICAO", "Dinheiro"},
                              {"MODALIDADE_FRETE", "9 - Sem Frete"}});
  abrir();
  botao("cmd_Editar_NF")->click();
  escrever("txt_Marca", "Caixas");
  bancoTeste().outraConexao()->executar(
      "UPDATE NOTA_FISCAL_SAIDA SET CANCELADA = 1, MOTIVO_CANCELAMENTO = 'Pedido cancelado pelo cliente' "
      "WHERE ID_NOTA_FISCAL_SAIDA = ?",
      {id});
  prompts.limpar();
  botao("cmd_SalvarNF")->click();
  EXPECT_EQ(prompts.textos(), QStringList{MDL_NF_SAIDA::MSG_CANCELADA_EM_OUTRA_ESTACAO});
  const ord::Linha l = linhaNota(id);
  EXPECT_EQ(l.inteiro("CANCELADA"), 1);
  EXPECT_EQ(l.texto("MOTIVO_CANCELAMENTO"), "Pedido cancelado pelo cliente");
  EXPECT_TRUE(l.nulo("MARCA_VOLUME"));
  // Still open for change: nothing was written.
  EXPECT_TRUE(tela->quadro().alterandoCabecalho());
}

TEST_P(CabecalhoNota, SegundoConfirmarSoNumaNotaGravadaEFalhaNaoDeixaAlterando) {
  abrir();
  // No invoice on the screen: nothing to update, and the screen still closes.
  botao("cmd_SalvarNF_2")->click();
  EXPECT_EQ(prompts.textos(), QStringList{"Salve Primeiramente o Cabeçalho da Nota Fiscal"});
  EXPECT_FALSE(tela->quadro().alterandoCabecalho());
  EXPECT_EQ(abas()->currentIndex(), 2);

  const qint64 id = novaConfirmada();
  // A failed check on a shown invoice leaves it as it was: not open for change.
  escrever("cbo_FreteporConta", "");
  prompts.limpar();
  botao("cmd_SalvarNF_2")->click();
  EXPECT_EQ(prompts.textos(), kListaObrigatorios);
  EXPECT_FALSE(tela->quadro().alterandoCabecalho());
  escrever("cbo_FreteporConta", "0 - do emitente");
  escrever("txt_ObservacoesNFe", "Entrega no período da manhã");
  prompts.limpar();
  botao("cmd_SalvarNF_2")->click();
  EXPECT_EQ(prompts.textos(), QStringList{"Salvo com Sucesso!"});
  EXPECT_EQ(linhaNota(id).texto("OBS"), "Entrega no período da manhã");
  EXPECT_EQ(linhaNota(id).texto("MODALIDADE_FRETE"), "0 - do emitente");
  EXPECT_EQ(notas(), 1);
  EXPECT_EQ(abas()->currentIndex(), 2);
}

TEST_P(CabecalhoNota, ClienteComEnderecoPrincipalEFormaDePagamento) {
  const qint64 avista = formaPgto("À Vista");
  const qint64 prazo = formaPgto("30 Dias");
  const qint64 beta = cliente("Beta d'Oeste SA", "Beta", "", "principal", prazo);
  const qint64 sem = cliente("Gama Sem Endereço", "Gama", "", "", avista);
  endereco(beta, "Entrega", "Rua do Porto");
  abrir();
  botao("cmd_NovoRegistro")->click();
  // Found in any letter case; no terms yet: the customer's, with the message.
  escolherCliente(beta);
  EXPECT_EQ(txt("txt_Entidade"), "Beta d'Oeste SA");
  EXPECT_EQ(w<QLabel>("lbl_Controles_1")->text(), "Rua das Flores, 100, Campinas - SP - 13000-000");
  EXPECT_EQ(tela->estado().ID_Forma_Pgto.id(), prazo);
  EXPECT_EQ(txt("cbo_FormaPgto"), "30 Dias");
  EXPECT_EQ(prompts.textos(), QStringList{"Forma de Pagamento Alterada conforme Cadastro do Cliente."});
  EXPECT_EQ(textos(cbo("cbo_Local_Entrega")), (QStringList{"Entrega", "principal"}));
  // The delivery place replaces the address line.
  escolher(cbo("cbo_Local_Entrega"), "Entrega");
  EXPECT_GT(tela->estado().ID_ENTIDADE_END, 0);
  EXPECT_EQ(w<QLabel>("lbl_Controles_1")->text(), "Rua do Porto, 100, Campinas - SP - 13000-000");

  // Terms already set: kept, no message; no main address: told, and still taken.
  prompts.limpar();
  escolherCliente(sem);
  EXPECT_EQ(tela->estado().ID_CLIENTE, sem);
  EXPECT_EQ(tela->estado().ID_Forma_Pgto.id(), prazo);
  EXPECT_EQ(tela->estado().ID_ENTIDADE_END, 0);
  EXPECT_EQ(prompts.textos(), QStringList{"Endereço ''Principal'' do Cliente Não encontrado. Verifique."});
  EXPECT_EQ(w<QLabel>("lbl_Controles_1")->text(), "");

  // Emptying the terms box drops them; the next customer's are taken again.
  escrever("cbo_FormaPgto", "");
  prompts.limpar();
  escolherCliente(alfa);  // registered with none: the box is emptied, the message still shown
  EXPECT_EQ(tela->estado().ID_Forma_Pgto.id(), 0);
  EXPECT_EQ(txt("cbo_FormaPgto"), "");
  EXPECT_EQ(prompts.textos(), QStringList{"Forma de Pagamento Alterada conforme Cadastro do Cliente."});
}

// A delivery place deleted after the invoice was saved: the step tells it
// with the customer's main address on the label, then leaves the label empty.
TEST_P(CabecalhoNota, LocalDeEntregaExcluidoDitoComOEnderecoPrincipal) {
  const qint64 entrega = endereco(alfa, "Entrega", "Rua do Porto");
  nota(10, {{"ID_ENTIDADE_CLIENTE", alfa}, {"ID_ENTIDADE_END", entrega}});
  nota(20, {{"ID_ENTIDADE_CLIENTE", alfa}});
  db().executar("UPDATE ENTIDADE_ENDERECO SET EXCLUIDO = 1 WHERE ID_ENTIDADE_END = ?", {entrega});
  abrir();
  ASSERT_EQ(txt("txt_NFe"), "20");
  QString naMensagem;
  prompts.limpar();
  prompts.enquantoPergunta([&] { naMensagem = w<QLabel>("lbl_Controles_1")->text(); });
  botao("cmd_nf_anterior")->click();
  ASSERT_EQ(txt("txt_NFe"), "10");
  EXPECT_EQ(prompts.textos(), QStringList{"Endereço de Entrega do Cliente Não encontrado. Verifique."});
  EXPECT_EQ(naMensagem, "Rua das Flores, 100, Campinas - SP - 13000-000");
  EXPECT_EQ(w<QLabel>("lbl_Controles_1")->text(), "");
}

// A customer without a main address is told so at each invoice of theirs
// shown, with a delivery place (whose line the label shows) and without one
// (the label then empty).
TEST_P(CabecalhoNota, ClienteSemEnderecoPrincipalDitoComOuSemLocalDeEntrega) {
  const qint64 sem = cliente("Sem Principal Ltda", "SemP", "", "");
  const qint64 entrega = endereco(sem, "Entrega", "Rua do Porto");
  nota(10, {{"ID_ENTIDADE_CLIENTE", sem}});
  nota(20, {{"ID_ENTIDADE_CLIENTE", sem}, {"ID_ENTIDADE_END", entrega}});
  const QStringList semPrincipal{"Endereço ''Principal'' do Cliente Não encontrado. Verifique."};
  prompts.limpar();
  abrir();
  ASSERT_EQ(txt("txt_NFe"), "20");
  EXPECT_EQ(prompts.textos(), semPrincipal);
  EXPECT_EQ(txt("cbo_Local_Entrega"), "Entrega");
  EXPECT_EQ(w<QLabel>("lbl_Controles_1")->text(), "Rua do Porto, 100, Campinas - SP - 13000-000");
  prompts.limpar();
  botao("cmd_nf_anterior")->click();
  ASSERT_EQ(txt("txt_NFe"), "10");
  EXPECT_EQ(prompts.textos(), semPrincipal);
  EXPECT_EQ(txt("cbo_Local_Entrega"), "");
  EXPECT_EQ(w<QLabel>("lbl_Controles_1")->text(), "");
}

// Stepping between invoices whose customers have addresses of the same
// kinds, of other kinds, with and without a delivery place: each step shows
// its own invoice's delivery place and line, and the box offers its
// customer's addresses with their own keys (as the box's reload reads them).
TEST_P(CabecalhoNota, LocalDeEntregaDeCadaNotaAoNavegar) {
  const qint64 beta = cliente("Beta Ltda", "Beta");
  const qint64 gama = cliente("Gama Ltda", "Gama");
  const qint64 delta = cliente("Delta Ltda", "Delta");
  const auto principal = [&](qint64 e) {
    return db()
        .escalar("SELECT ID_ENTIDADE_END FROM ENTIDADE_ENDERECO WHERE ID_ENTIDADE = ? AND TIPO_END = 'PRINCIPAL'", {e})
        .toLongLong();
  };
  const qint64 alfaEntrega = endereco(alfa, "Entrega", "Rua do Porto");
  const qint64 betaEntrega = endereco(beta, "Entrega", "Rua do Cais");
  const qint64 gamaLoja = endereco(gama, "Loja", "Rua da Feira");
  const QString flores = "Rua das Flores, 100, Campinas - SP - 13000-000";
  const struct {
    qint64 numero;
    qint64 cliente;
    qint64 entrega;
    const char* local;
    QString linha;
    std::vector<qint64> chaves;  // the box's entries' keys, in its order
  } notas[] = {
      {50, alfa, alfaEntrega, "Entrega", "Rua do Porto, 100, Campinas - SP - 13000-000", {alfaEntrega, principal(alfa)}},
      {40, beta, betaEntrega, "Entrega", "Rua do Cais, 100, Campinas - SP - 13000-000", {betaEntrega, principal(beta)}},
      {30, beta, 0, "", flores, {betaEntrega, principal(beta)}},
      {20, gama, gamaLoja, "Loja", "Rua da Feira, 100, Campinas - SP - 13000-000", {gamaLoja, principal(gama)}},
      {10, delta, 0, "", flores, {principal(delta)}},
  };
  for (const auto& n : notas) {
    nota(n.numero, {{"ID_ENTIDADE_CLIENTE", n.cliente}, {"ID_ENTIDADE_END", n.entrega ? QVariant(n.entrega) : QVariant()}});
  }
  abrir();
  QComboBox* locais = cbo("cbo_Local_Entrega");
  const auto confere = [&](int i) {
    const auto& n = notas[i];
    SCOPED_TRACE(testing::Message() << "nota " << n.numero);
    ASSERT_EQ(txt("txt_NFe"), QString::number(n.numero));
    EXPECT_EQ(txt("cbo_Local_Entrega"), n.local);
    EXPECT_EQ(locais->currentIndex(), locais->findText(n.local));
    EXPECT_EQ(tela->estado().ID_ENTIDADE_END, n.entrega);
    EXPECT_EQ(w<QLabel>("lbl_Controles_1")->text(), n.linha);
    std::vector<qint64> chaves;
    for (int k = 0; k < locais->count(); ++k) chaves.push_back(locais->itemData(k).toLongLong());
    EXPECT_EQ(chaves, n.chaves);
  };
  const int ultima = static_cast<int>(std::size(notas)) - 1;
  for (int i = 0; i <= ultima; ++i) {
    if (i > 0) botao("cmd_nf_anterior")->click();
    confere(i);
  }
  for (int i = ultima - 1; i >= 0; --i) {
    botao("cmd_nf_proxima")->click();
    confere(i);
  }
  // Filled again as the screen's activation does: still the shown customer's addresses.
  botao("cmd_nf_anterior")->click();
  ASSERT_TRUE(MDL_LOAD::RECARREGAR_COMBO(*locais));
  EXPECT_EQ(locais->itemData(0).toLongLong(), betaEntrega);
  EXPECT_EQ(txt("cbo_Local_Entrega"), "Entrega");
  EXPECT_TRUE(prompts.exibidos().empty()) << prompts.textos().join(" | ").toStdString();
}

TEST_P(CabecalhoNota, TermoFiscalAcrescentaOTextoEMeioDePagamentoPedeDescricao) {
  const qint64 termo = db().inserir("TERMOS_FISCAIS", "ID_TERMO_FISCAL",
                                    {{"NOME", "Suspensão IPI"}, {"DESCRICAO", "IPI suspenso conforme art. 43"}});
  nota(1);
  abrir();
  botao("cmd_add_termo_fiscal")->click();
  EXPECT_EQ(prompts.textos(), QStringList{"Selecione um termo fiscal"});
  escolherChave(cbo("cbo_TermoFiscal"), termo);
  prompts.limpar();
  botao("cmd_add_termo_fiscal")->click();
  botao("cmd_add_termo_fiscal")->click();
  EXPECT_EQ(w<QPlainTextEdit>("txt_ObservacoesNFe")->toPlainText(),
            " / IPI suspenso conforme art. 43 / IPI suspenso conforme art. 43");
  EXPECT_EQ(prompts.textos(), QStringList(2, "Lembre-se de Salvar a Nota Fiscal ao Alterar/Adicionar informações"));

  prompts.limpar();
  escolher(cbo("cbo_Meio_Pagamento"), "17 - (PIX)");
  EXPECT_EQ(txt("txt_YA02a_xPag_Meio_Pagamento_Descri"), "(PIX)");
  escolher(cbo("cbo_Meio_Pagamento"), "99 - Outros");
  EXPECT_EQ(txt("txt_YA02a_xPag_Meio_Pagamento_Descri"), "");
  EXPECT_EQ(prompts.textos(), QStringList{"Informe a Descrição do Meio de Pagamento."});
  escolher(cbo("cbo_Tipo_operacao"), "0 - Entrada");
  EXPECT_EQ(txt("cbo_destino_operacao"), "");
  EXPECT_EQ(txt("cbo_finalidade_emissao"), "");
}

ORDANIX_NOS_DOIS_MOTORES(CabecalhoNota);

// The invoice's read gives the items' last change the look-up of its own
// gives: the latest date, then hour, an item without either last, the
// highest key among equals, deleted items counted, none without items.
class LeituraDaNota : public teste::FaturamentoComBanco {};

TEST_P(LeituraDaNota, UltimaAlteracaoDosItensComoAConsultaDela) {
  struct Item {
    const char* usuario;
    QVariant data, hora;
    int excluido = 0;
  };
  const QDate d1(2024, 3, 4), d2(2024, 3, 5);
  const QTime h1(8, 0, 0), h2(9, 30, 0);
  const struct {
    const char* caso;
    std::vector<Item> itens;
    std::optional<QString> esperado;
  } casos[] = {
      {"sem itens", {}, std::nullopt},
      {"a data maior", {{"ana", d2, h1}, {"bia", d1, h2}}, "ana No dia : 05/03/2024 as 08:00:00"},
      {"a hora maior no mesmo dia", {{"ana", d1, h1}, {"bia", d1, h2}}, "bia No dia : 04/03/2024 as 09:30:00"},
      {"sem data fica por último", {{"ana", QVariant(), h2}, {"bia", d1, h1}}, "bia No dia : 04/03/2024 as 08:00:00"},
      {"sem hora fica por último no dia", {{"ana", d1, QVariant()}, {"bia", d1, h1}},
       "bia No dia : 04/03/2024 as 08:00:00"},
      {"empate: a maior chave", {{"ana", d1, h1}, {"bia", d1, h1}}, "bia No dia : 04/03/2024 as 08:00:00"},
      {"o excluído conta", {{"ana", d1, h1}, {"bia", d2, h1, 1}}, "bia No dia : 05/03/2024 as 08:00:00"},
  };
  qint64 numero = 100;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const qint64 id = nota(++numero);
    for (const Item& i : c.itens) {
      db().inserir("NOTA_FISCAL_SAIDA_ITENS", "ID_NOTA_FISCAL_SAIDA_ITEM",
                   {{"ID_NOTA_FISCAL_SAIDA", id},
                    {"USUARIO_ULT_ALT", i.usuario},
                    {"DATA_ULT_ALT", i.data},
                    {"HORA_ULT_ALT", i.hora},
                    {"EXCLUIDO", i.excluido}});
    }
    const std::optional<MDL_NF_SAIDA::NotaLida> lida = MDL_NF_SAIDA::LER_NOTA(db(), id);
    ASSERT_TRUE(lida.has_value());
    EXPECT_EQ(lida->ultimaAlteracaoItens(), c.esperado);
    EXPECT_EQ(MDL_NF_SAIDA::ULTIMA_ALTERACAO_ITENS(db(), id), c.esperado);
  }
}

// The invoice's read gives its customer's live addresses as their own read
// gives them (the same rows, columns and order), whatever else is joined to
// the header: one row of the header however many addresses and items, its
// values the same, and none for an invoice without customer or for a
// customer without a live address; another customer's never.
TEST_P(LeituraDaNota, EnderecosDoClienteComoALeituraDeles) {
  const qint64 varios = cliente("Varios Ltda", "Varios", "", "principal");
  endereco(varios, "Entrega", "Rua do Porto");
  endereco(varios, "entrega", "Rua do Cais");
  endereco(varios, "Éden", "Rua da Serra");
  endereco(varios, "Zona Sul", "Rua do Mar");
  db().executar("UPDATE ENTIDADE_ENDERECO SET TIPO_END = NULL WHERE ID_ENTIDADE_END = ?",
                {endereco(varios, "sem tipo", "Rua Sem Nome")});
  db().executar("UPDATE ENTIDADE_ENDERECO SET EXCLUIDO = 1 WHERE ID_ENTIDADE_END = ?",
                {endereco(varios, "Antigo", "Rua Velha")});
  const qint64 excluidos = cliente("So Excluidos Ltda", "Excluidos");
  db().executar("UPDATE ENTIDADE_ENDERECO SET EXCLUIDO = 1 WHERE ID_ENTIDADE = ?", {excluidos});
  const qint64 sem = cliente("Sem Endereco Ltda", "Sem", "", "");
  const qint64 outro = cliente("Outro Ltda", "Outro");
  endereco(outro, "Deposito", "Rua do Outro");
  const struct {
    const char* caso;
    qint64 cliente;
    int itens;
  } casos[] = {
      {"vários endereços e itens", varios, 3},
      {"vários endereços sem itens", varios, 0},
      {"um endereço", outro, 2},
      {"só endereços excluídos", excluidos, 1},
      {"sem endereço", sem, 0},
      {"sem cliente", 0, 2},
  };
  const QStringList colunas = {"ID_ENTIDADE_END", "TIPO_END", "Rua", "Numero", "CEP", "Cidade", "UF", "PRINCIPAL"};
  qint64 numero = 500;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const qint64 id = nota(++numero, {{"ID_ENTIDADE_CLIENTE", c.cliente}, {"OBS", "observação"}});
    for (int i = 0; i < c.itens; ++i) {
      db().inserir("NOTA_FISCAL_SAIDA_ITENS", "ID_NOTA_FISCAL_SAIDA_ITEM",
                   {{"ID_NOTA_FISCAL_SAIDA", id}, {"USUARIO_ULT_ALT", QStringLiteral("u%1").arg(i)},
                    {"DATA_ULT_ALT", QDate(2024, 3, 1 + i)}, {"HORA_ULT_ALT", QTime(8, 0)}});
    }
    const std::optional<MDL_NF_SAIDA::NotaLida> lida = MDL_NF_SAIDA::LER_NOTA(db(), id);
    ASSERT_TRUE(lida.has_value());
    EXPECT_EQ(lida->linha().inteiro("NUMERO_NFe"), numero);
    EXPECT_EQ(lida->linha().texto("OBS"), "observação");
    EXPECT_EQ(lida->ultimaAlteracaoItens(), MDL_NF_SAIDA::ULTIMA_ALTERACAO_ITENS(db(), id));
    const std::vector<ord::Linha> esperados =
        c.cliente != 0 ? MDL_LOAD::ENDERECOS_ENTIDADE(c.cliente) : std::vector<ord::Linha>{};
    const std::vector<ord::Linha>& lidos = lida->enderecosCliente();
    ASSERT_EQ(lidos.size(), esperados.size());
    for (std::size_t i = 0; i < lidos.size(); ++i) {
      for (const QString& col : colunas) {
        SCOPED_TRACE(testing::Message() << "endereço " << i << ", " << col.toStdString());
        EXPECT_EQ(lidos[i].nulo(col), esperados[i].nulo(col));
        EXPECT_EQ(lidos[i].texto(col), esperados[i].texto(col));
      }
      EXPECT_EQ(MDL_NF_SAIDA::LINHA_ENDERECO(lidos[i]), MDL_NF_SAIDA::LINHA_ENDERECO(esperados[i]));
    }
  }
  // The case of several: each live one of the customer's, and only those.
  const std::optional<MDL_NF_SAIDA::NotaLida> lida =
      MDL_NF_SAIDA::LER_NOTA(db(), nota(900, {{"ID_ENTIDADE_CLIENTE", varios}}));
  ASSERT_TRUE(lida.has_value());
  QStringList tipos;
  for (const ord::Linha& e : lida->enderecosCliente()) tipos << (e.nulo("TIPO_END") ? "(nulo)" : e.texto("TIPO_END"));
  tipos.sort();
  EXPECT_EQ(tipos, (QStringList{"(nulo)", "Entrega", "Zona Sul", "entrega", "principal", "Éden"}));
}

ORDANIX_NOS_DOIS_MOTORES(LeituraDaNota);

}  // namespace

}  // namespace test_faturamento_cabecalho
