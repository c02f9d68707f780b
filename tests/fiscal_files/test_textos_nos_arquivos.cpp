// Every free text that reaches a file for an outside program (the NF-e TXT,
// the EFD, the boleto TX2), found from the schema rather than listed by hand:
// each text column of the rows a writer reads is stored with a tab, two
// control characters and a decomposed "Café", and the file made from them
// must hold no control byte but its line ends and no "?" where the letter
// fits Windows-1252. Then each column that reached the file in turn holds an
// emoji, which must stop the file naming the record and the field, and a
// text one character longer than its field's size, which must stop it too
// (or be cut, where the layout cuts that field).
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <memory>

#include "apoio_arquivos.h"
#include "finance/mdl_api_boleto.h"
#include "fiscal_files/conferencia_campos.h"
#include "fiscal_files/mdl_efd.h"
#include "fiscal_files/mdl_nf_eletronica.h"
#include "notas_exemplo.h"
#include "platform/cp1252.h"
#include "platform/erro.h"
#include "platform/formato.h"
#include "support/banco_teste.h"
#include "support/prompt_roteiro.h"
#include "textos_envenenados.h"

namespace test_textos_nos_arquivos {

namespace {

using teste::ColunaTexto;
using teste::OrigemTextos;
using teste::PromptRoteiro;

QString s(const char* t) { return QString::fromUtf8(t); }

// What one run of a writer gave: the lines (to find the marks), the bytes of
// the file it wrote, and its refusal when it made none.
struct Resultado {
  QStringList linhas;
  QByteArray bytes;
  QString recusa;
};

struct Escritor {
  const char* nome;
  std::vector<OrigemTextos> origens;
  QStringList fora;  // columns the writer picks rows by
  QStringList alcancadasAoMenos;  // a few that must reach it: the walk really ran
  bool barraInicial;
  // The writer's records (null: key=value lines, no sizes kept); asked for
  // when the test runs, after the writers' tables are made.
  const arquivos_fiscais::ConferenciaCampos& (*conferencia)();
  std::function<void(teste::Emitente&)> mundo;
  std::function<Resultado(const QString& pasta)> gerar;
};

// The critical messages a run showed.
QString mensagemCritica(const PromptRoteiro& r) {
  for (const teste::Exibido& e : r.exibidos()) {
    if (e.tipo == teste::Exibido::Tipo::Mensagem && e.icone == ord::Icone::Critico) return e.texto;
  }
  return {};
}

std::vector<qint64> gNotas;
qint64 gEmpresa = 0;
qint64 gBoleto = 0;

Resultado gerarNfe(const QString& pasta) {
  Resultado r;
  for (const qint64 id : gNotas) {
    const QString caminho = QDir(pasta).filePath(QStringLiteral("nfe_%1.txt").arg(id));
    QFile::remove(caminho);
    PromptRoteiro roteiro;
    roteiro.responderTexto(caminho);
    MDL_NF_ELETRONICA::GERA_TXT_NFE(id, roteiro);
    r.recusa = mensagemCritica(roteiro);
    if (!r.recusa.isEmpty()) {
      EXPECT_FALSE(QFile::exists(caminho)) << "a refused file is not left behind";
      return r;
    }
    r.linhas << MDL_NF_ELETRONICA::MONTA_TXT_NFE(id, MDL_NF_ELETRONICA::LayoutTxt::Atual).linhas;
    r.bytes += teste::lerArquivo(caminho);
  }
  return r;
}

const QDate kDia(2024, 3, 5);

Resultado gerarEfd(const QString& pasta) {
  Resultado r;
  const QString caminho = QDir(pasta).filePath(QStringLiteral("c100.txt"));
  QFile::remove(caminho);
  PromptRoteiro roteiro;
  roteiro.responderTexto(caminho);
  QDateTime de(kDia, QTime(0, 0));
  QDateTime ate(kDia, QTime(0, 0));
  MDL_EFD::GERA_TXT_BLOCO_C(de, ate, gEmpresa, roteiro);
  r.recusa = mensagemCritica(roteiro);
  if (!r.recusa.isEmpty()) {
    EXPECT_FALSE(QFile::exists(caminho));
    return r;
  }
  r.linhas = MDL_EFD::MONTA_TXT_BLOCO_C(kDia, kDia, gEmpresa);
  r.bytes = teste::lerArquivo(caminho);
  return r;
}

Resultado gerarTx2(const QString& pasta) {
  Resultado r;
  const QString caminho = QDir(pasta).filePath(QStringLiteral("boleto.txt"));
  QFile::remove(caminho);
  try {
    const auto arquivo = MDL_API_BOLETO::GERAR_ARQUIVO_TX2_BOLETO(ord::CONEXAO_BANCO(), gEmpresa, gBoleto);
    MDL_API_BOLETO::GRAVAR(arquivo, caminho);
    r.linhas = arquivo.linhas;
    r.bytes = teste::lerArquivo(caminho);
  } catch (const ord::Erro& e) {
    r.recusa = e.texto();
    EXPECT_FALSE(QFile::exists(caminho));
  }
  return r;
}

const std::vector<OrigemTextos> kOrigensNfe = {
    {"NOTA_FISCAL_SAIDA", "ID_NOTA_FISCAL_SAIDA", nullptr},
    {"NOTA_FISCAL_SAIDA_ITENS", "ID_NOTA_FISCAL_SAIDA_ITEM", nullptr},
    {"NOTA_FISCAL_SAIDA_ITENS_DI", "ID_NOTA_FISCAL_SAIDA_ITEM_DI", nullptr},
    {"NOTA_FISCAL_SAIDA_ITENS_DI_ADICAO", "ID_NOTA_FISCAL_SAIDA_ITEM_DI_AD", nullptr},
    {"ITEM", "ID_ITEM", nullptr},
    {"ENTIDADE", "ID_ENTIDADE", nullptr},
    {"ENTIDADE_ENDERECO", "ID_ENTIDADE_END", nullptr},
    {"C_PAGAR_RECEBER", "ID_C_PAGAR_RECEBER", nullptr},
    {"UNIDADES", "ID_Unidade", "ID_Unidade IN (SELECT ID_Unidade FROM NOTA_FISCAL_SAIDA_ITENS)"},
};

// The address is chosen by its type; the rest is free text.
const QStringList kEscolhemLinhas = {QStringLiteral("ENTIDADE_ENDERECO.TIPO_END")};

void mundoNfe(teste::Emitente&) {
  gNotas = {teste::notaVendaInterna(), teste::notaImportacao(), teste::notaEntregaOutroEndereco(),
            teste::notaMarketplace()};
}

void mundoEfd(teste::Emitente& e) {
  const qint64 cli = teste::criarParticipante({{"RazaoSocial", s("Cliente Único")}, {"CNPJ", s("11222333000181")}});
  teste::criarEndereco(cli, {{"TIPO_END", s("Principal")}, {"Cod_Pais", s("1058")}, {"Cod_Cidade", s("3550308")},
                             {"Rua", s("Rua A")}, {"Numero", s("1")}, {"Bairro", s("Centro")},
                             {"Complemento", s("Fundos")}});
  teste::criarProduto(42, {{"DESCRI_EXT_ITEM", s("Parafuso")}});
  const qint64 nota = teste::criarNota(201, cli, 0, {{"NUMERO_NFe", 123}, {"DATA_EMISSAO", kDia}});
  teste::criarItem(nota, {{"ID_ITEM", 42}, {"ID_Unidade", teste::idUnidade("UN")}});
  (void)e;
}

void mundoTx2(teste::Emitente& e) {
  const qint64 sacado = teste::criarParticipante({{"RazaoSocial", s("Padaria")}, {"CNPJ", s("12345678000195")},
                                                  {"Email", s("a@b.com")}, {"Telefone", s("1133334444")},
                                                  {"Fax", s("11999990000")}});
  teste::criarEndereco(sacado, {{"TIPO_END", s("Principal")}, {"Rua", s("Rua A")}, {"Numero", s("1")},
                                {"Bairro", s("Centro")}, {"CEP", s("01310100")}, {"Complemento", s("Fundos")}});
  const qint64 avalista = teste::criarParticipante({{"RazaoSocial", s("Avalista")}, {"CNPJ", s("98765432000110")}});
  teste::criarEndereco(avalista, {{"TIPO_END", s("Principal")}, {"Rua", s("Rua B")}, {"Numero", s("2")}});
  ord::Valores boleto = {{"ID_EMPRESA", e.idEmpresa}, {"ID_ENTIDADE_SACADO", sacado},
                         {"ID_ENTIDADE_AVALISTA", avalista}, {"VALOR", 10.0}, {"DATA_EMISSAO", kDia},
                         {"DATA_VENCIMENTO", kDia}};
  gBoleto = teste::inserir("BOLETOS", "ID_BOLETO", boleto);
}

const Escritor kEscritores[] = {
    {"NF-e TXT", kOrigensNfe, kEscolhemLinhas,
     {"NOTA_FISCAL_SAIDA.OBS", "NOTA_FISCAL_SAIDA_ITENS.INFADPROD", "NOTA_FISCAL_SAIDA_ITENS.DESCRI_ITEM",
      "ENTIDADE.RAZAOSOCIAL", "ENTIDADE_ENDERECO.RUA"},
     false, &arquivos_fiscais::conferenciaNfe, mundoNfe, gerarNfe},
    {"EFD",
     {{"NOTA_FISCAL_SAIDA", "ID_NOTA_FISCAL_SAIDA", nullptr},
      {"NOTA_FISCAL_SAIDA_ITENS", "ID_NOTA_FISCAL_SAIDA_ITEM", nullptr},
      {"ITEM", "ID_ITEM", nullptr},
      {"ENTIDADE", "ID_ENTIDADE", nullptr},
      {"ENTIDADE_ENDERECO", "ID_ENTIDADE_END", nullptr},
      {"UNIDADES", "ID_Unidade", "ID_Unidade IN (SELECT ID_Unidade FROM NOTA_FISCAL_SAIDA_ITENS)"}},
     kEscolhemLinhas,
     {"ENTIDADE.RAZAOSOCIAL", "ENTIDADE_ENDERECO.RUA", "ITEM.DESCRI_EXT_ITEM", "UNIDADES.DESCRICAO"},
     true, &arquivos_fiscais::conferenciaEfd, mundoEfd, gerarEfd},
    {"TX2 do boleto",
     {{"BOLETOS", "ID_BOLETO", nullptr},
      {"ENTIDADE", "ID_ENTIDADE", nullptr},
      {"ENTIDADE_ENDERECO", "ID_ENTIDADE_END", nullptr}},
     kEscolhemLinhas,
     {"BOLETOS.MENSAGEM_01", "BOLETOS.INSTRUCOES", "ENTIDADE.RAZAOSOCIAL", "ENTIDADE_ENDERECO.BAIRRO"},
     false, nullptr, mundoTx2, gerarTx2},
};

class TextosNosArquivos : public teste::ComBanco {
 protected:
  void SetUp() override {
    ComBanco::SetUp();
    if (IsSkipped()) return;
    ambiente = std::make_unique<teste::AmbienteArquivos>();
  }
  void TearDown() override {
    ambiente.reset();
    ComBanco::TearDown();
  }
  std::unique_ptr<teste::AmbienteArquivos> ambiente;
};

QString chaveDe(const ColunaTexto& c) { return c.tabela.toUpper() + QLatin1Char('.') + c.nome.toUpper(); }

// The size the layout keeps for a record's field (0: none kept).
int maximoDe(const arquivos_fiscais::ConferenciaCampos& (*c)(), const QString& tag, int campo) {
  if (!c) return 0;
  for (const auto& r : c().leiaute()) {
    if (tag == QLatin1String(r.tag) && campo >= 1 && campo <= static_cast<int>(r.campos.size())) {
      return r.campos[static_cast<std::size_t>(campo - 1)].maximo;
    }
  }
  return 0;
}

TEST_P(TextosNosArquivos, CadaTextoLivreChegaLimpoOuParaOArquivoNomeandoOCampo) {
  static const QRegularExpression campoSemNome(QStringLiteral("campo \"campo \\d+\""));
  // The three worlds side by side: each writer reads only its own rows.
  teste::Emitente emitente = teste::criarEmitente();
  gEmpresa = emitente.idEmpresa;
  for (const Escritor& e : kEscritores) e.mundo(emitente);
  for (const Escritor& e : kEscritores) {
    SCOPED_TRACE(e.nome);
    const QString pasta = ambiente->emPrograma(QString::fromLatin1(e.nome));

    const std::vector<ColunaTexto> colunas = teste::colunasTexto(db(), e.origens, e.fora);
    // First each column holds its mark alone, to find where it lands; then
    // the mark and the poison, cut to the field's size where the layout keeps one.
    for (const ColunaTexto& c : colunas) teste::gravarTexto(db(), c, c.marca);
    const Resultado marcas = e.gerar(pasta);
    ASSERT_EQ(marcas.recusa, QString());
    std::vector<std::pair<const ColunaTexto*, teste::Alcance>> alcancadas;
    QStringList nomes;
    for (const ColunaTexto& c : colunas) {
      const teste::Alcance a = teste::alcance(marcas.linhas, c.marca, e.barraInicial);
      if (a.tag.isEmpty()) continue;
      alcancadas.emplace_back(&c, a);
      nomes << chaveDe(c);
    }
    const auto envenenada = [&](const ColunaTexto& c) {
      const auto a = std::find_if(alcancadas.begin(), alcancadas.end(), [&](const auto& p) { return p.first == &c; });
      const int maximo = a == alcancadas.end() ? 0 : maximoDe(e.conferencia, a->second.tag, a->second.campo);
      const QString t = c.marca + teste::kVeneno;
      return maximo > 0 ? t.left(maximo - 1) : t;  // room for gravarTexto's row letter
    };
    for (const ColunaTexto& c : colunas) teste::gravarTexto(db(), c, envenenada(c));
    const Resultado r = e.gerar(pasta);
    ASSERT_EQ(r.recusa, QString()) << "texts the file can hold make the file";
    EXPECT_EQ(teste::defeitosDoArquivo(r.bytes), QString());
    // The file as written: its lines in Windows-1252, without their CR LF.
    const QStringList escritas = ord::cp1252::decodificar(r.bytes).split(QStringLiteral("\r\n"));
    for (const auto& [c, onde] : alcancadas) {
      const teste::Alcance a = teste::alcance(escritas, c->marca, e.barraInicial);
      // The decomposed letter is written whole ("Café"), or folded where the layout cleans the text.
      const qsizetype inteira = c->marca.size() + teste::kVeneno.size();
      if (envenenada(*c).size() == inteira && (c->tamanho == 0 || c->tamanho >= inteira)) {
        EXPECT_TRUE(a.depois.startsWith(s("Café")) || a.depois.startsWith(QLatin1String("CAFE")))
            << chaveDe(*c).toStdString() << " -> " << a.depois.toStdString();
      }
    }
    for (const QString& n : e.alcancadasAoMenos) EXPECT_TRUE(nomes.contains(n)) << n.toStdString();

    for (const auto& [c, a] : alcancadas) {
      SCOPED_TRACE(chaveDe(*c).toStdString() + " em " + a.tag.toStdString());
      if (c->tamanho > 0 && c->tamanho < c->marca.size() + 3) continue;  // no room for the emoji
      teste::gravarTexto(db(), *c, c->marca + teste::kEmoji + QLatin1Char('x'));
      const Resultado comEmoji = e.gerar(pasta);
      EXPECT_TRUE(comEmoji.recusa.contains(teste::kEmoji)) << comEmoji.recusa.toStdString();
      if (e.conferencia) {
        EXPECT_TRUE(comEmoji.recusa.contains(QStringLiteral("do registro \"%1\"").arg(a.tag)))
            << comEmoji.recusa.toStdString();
        EXPECT_FALSE(comEmoji.recusa.contains(campoSemNome)) << comEmoji.recusa.toStdString();
      } else {
        EXPECT_TRUE(comEmoji.recusa.contains(QStringLiteral("campo \"%1\"").arg(a.tag)))
            << comEmoji.recusa.toStdString();
      }

      // A text one character past the field's size is told (or cut, where
      // the layout cuts that field); one that fits, with what the writer adds
      // around it (and a row letter), goes.
      const int maximo = maximoDe(e.conferencia, a.tag, a.campo);
      if (maximo > 0 && (c->tamanho == 0 || c->tamanho > maximo)) {
        const QString longo = c->marca + QString(maximo + 1 - c->marca.size(), QLatin1Char('W'));
        teste::gravarTexto(db(), *c, longo);
        const Resultado longa = e.gerar(pasta);
        if (longa.recusa.isEmpty()) {
          const teste::Alcance cortado = teste::alcance(longa.linhas, c->marca, e.barraInicial);
          EXPECT_LE(cortado.antes.size() + c->marca.size() + cortado.depois.size(), maximo);
        } else {
          EXPECT_TRUE(longa.recusa.contains(QStringLiteral("o leiaute aceita no máximo")) &&
                      !longa.recusa.contains(campoSemNome))
              << longa.recusa.toStdString();
        }
        // What surrounds it with every other column poisoned, as it is now.
        const teste::Alcance entorno = teste::alcance(r.linhas, c->marca, e.barraInicial);
        const qsizetype aoRedor = entorno.antes.size() + entorno.depois.size() + 1;
        teste::gravarTexto(db(), *c, longo.left(maximo - aoRedor));
        EXPECT_EQ(e.gerar(pasta).recusa, QString());
      }
      teste::gravarTexto(db(), *c, envenenada(*c));
    }
  }
}

}  // namespace

ORDANIX_NOS_DOIS_MOTORES(TextosNosArquivos);

}  // namespace test_textos_nos_arquivos
