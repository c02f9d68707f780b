// The register, stock and item reports run as the menu and the item screen
// run them: the runner opens the shipped definition with its key's formula,
// the preview saves a PDF, and the PDF holds the header, a row, the totals
// and none of the rows the key leaves out (each decoy carries its marker:
// "EXCLUIDO" for deleted rows, "FORA" for rows outside the period).
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "foundation/mdl_globais.h"
#include "relatorio/mdl_relatorios.h"
#include "support/banco_teste.h"
#include "support/fabrica.h"
#include "support/mundo.h"
#include "support/pdf_relatorio.h"
#include "support/prompt_roteiro.h"

namespace test_layouts_cadastros {

namespace {

namespace G = MDL_GLOBAIS;

ord::Banco& b() { return ord::CONEXAO_BANCO(); }

const QDate kInicio(2022, 3, 5), kFim(2022, 3, 31);

// The road's world with its opening stock posted on the first day of the
// period, and beside it the register rows and decoys these keys read.
struct Mundo {
  teste::Mundo m;
  qint64 semEndereco = 0;
};

qint64 cidade(const char* codigo, qint64* estado) {
  const auto l = b().primeira("SELECT ID_CIDADE, ID_ESTADO FROM CIDADES WHERE Cod_Cidade = ?", {QString::fromLatin1(codigo)});
  *estado = l->inteiro("ID_ESTADO");
  return l->inteiro("ID_CIDADE");
}

Mundo construir() {
  G::DATA_SISTEMA = kInicio;
  Mundo w;
  w.m = teste::construirMundo();
  const teste::Mundo& m = w.m;

  // Participants: one with no address, a deleted one, and the customer with a
  // second live "Principal" address typed later (the first one counts).
  w.semEndereco = b().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Sem Endereço Ltda"}, {"CNPJ", "11444777000161"}});
  b().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Participante EXCLUIDO"}, {"EXCLUIDO", 1}});
  qint64 estado = 0;
  const qint64 campinas = cidade("3509502", &estado);
  b().inserir("ENTIDADE_ENDERECO", "ID_ENTIDADE_END",
              {{"ID_ENTIDADE", m.cliente}, {"TIPO_END", "Principal"}, {"Rua", "Av. Segunda"}, {"ID_CIDADE", campinas},
               {"ID_ESTADO", estado}});
  b().inserir("ENTIDADE_ENDERECO", "ID_ENTIDADE_END",
              {{"ID_ENTIDADE", m.cliente}, {"TIPO_END", "Cobrança"}, {"Rua", "Rua EXCLUIDO"}, {"EXCLUIDO", 1}});
  b().inserir("ENTIDADE_CONTATO", "ID_ENTIDADE_CONTATO",
              {{"ID_ENTIDADE", m.cliente}, {"Nome", "Marta Compras"}, {"Cargo", "Compradora"}});
  b().inserir("ENTIDADE_CONTATO", "ID_ENTIDADE_CONTATO",
              {{"ID_ENTIDADE", m.cliente}, {"Nome", "Contato EXCLUIDO"}, {"EXCLUIDO", 1}});

  // Exchange rates: two of the dollar, one of a currency missing from the
  // register, a deleted one.
  const auto cotacao = [](const char* moeda, QDate dia, double venda, double compra, const char* quem, bool excluida) {
    b().inserir("COTACAO_CAMBIAL", "ID_COT_CAMBIAL",
                {{"Moeda", moeda}, {"Data", dia}, {"Valor_Venda", venda}, {"Valor_Compra", compra},
                 {"USUARIO_CADASTRO", quem}, {"EXCLUIDO", excluida ? 1 : 0}});
  };
  cotacao("US$", QDate(2022, 3, 5), 5.0123, 5.0011, "ana", false);
  cotacao("US$", QDate(2022, 3, 31), 4.7389, 4.7377, "rui", false);
  cotacao("ZZ$", QDate(2022, 3, 10), 1234.56, 1200, "ana", false);
  cotacao("US$", QDate(2022, 3, 20), 9, 9, "EXCLUIDO", true);

  // Cost centres, payment terms and fiscal terms, each with a deleted one.
  for (const auto& [descricao, excluido] : {std::pair{"Produção", 0}, std::pair{"Administrativo", 0},
                                           std::pair{"CCusto EXCLUIDO", 1}}) {
    b().inserir("CCUSTO", "ID_CCusto", {{"Descricao", descricao}, {"DATA_CADASTRO", kInicio},
                                        {"USUARIO_CADASTRO", "ana"}, {"EXCLUIDO", excluido}});
  }
  b().inserir("FORMA_PGTO", "ID_FORMA_PGTO", {{"Descricao", "À vista"}, {"Parcelas", 1}, {"Taxa", 1.5}, {"Fator", 0}, {"Incremental", 0}});
  b().inserir("FORMA_PGTO", "ID_FORMA_PGTO", {{"Descricao", "Forma EXCLUIDO"}, {"Parcelas", 2}, {"EXCLUIDO", 1}});
  b().inserir("TERMOS_FISCAIS", "ID_TERMO_FISCAL", {{"NOME", "Garantia"}, {"DESCRICAO", "Garantia de 90 dias contra defeitos."}});
  b().inserir("TERMOS_FISCAIS", "ID_TERMO_FISCAL", {{"NOME", "Termo EXCLUIDO"}, {"EXCLUIDO", 1}});

  // Stock: a deleted item and a deleted warehouse hold balances; movements on
  // both boundary days, outside the period, in the deleted warehouse and of
  // an item that no longer exists.
  const qint64 excluido = b().inserir("ITEM", "ID_ITEM",
                                      {{"DESCRI_INT_ITEM", "Item EXCLUIDO"}, {"DESCRI_EXT_ITEM", "Item EXCLUIDO"},
                                       {"COD_INT_ITEM", "X-EXC"}, {"EXCLUIDO", 1}});
  const qint64 fora = b().inserir("ITEM", "ID_ITEM", {{"DESCRI_INT_ITEM", "Item FORA"}, {"COD_INT_ITEM", "X-FOR"},
                                                      {"DESCRI_EXT_ITEM", "Item FORA"}, {"ID_Unidade", m.unidade}});
  const qint64 depExcluido =
      b().inserir("ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO", {{"Nome_Deposito", "Depósito EXCLUIDO"}});
  b().executar("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = 7 WHERE ID_ESTOQUE_DEPOSITO = ? OR ID_ITEM = ?",
               {depExcluido, excluido});
  b().atualizar("ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO", depExcluido, {{"EXCLUIDO", 1}});
  const auto movimento = [&](qint64 deposito, qint64 item, QDate dia, double antes, double depois) {
    b().inserir("ESTOQUE_MOVIMENTOS", "ID_ESTOQUE_MOVIMENTO",
                {{"ID_ESTOQUE_DEPOSITO", deposito}, {"ID_ITEM", item}, {"DATA_LANCAMENTO", dia},
                 {"HORA_LANCAMENTO", QTime(10, 0)}, {"QUANTIDADE_ORIGINAL", antes}, {"QUANTIDADE_ALTERADA", depois}});
  };
  movimento(m.deposito1, m.produto2, kFim, 100, 95);
  movimento(m.deposito1, fora, kInicio.addDays(-1), 0, 3);
  movimento(m.deposito1, fora, kFim.addDays(1), 3, 1);
  movimento(depExcluido, excluido, kInicio, 0, 7);
  movimento(m.deposito2, 999999, kFim, 10, 12);

  // The first product is made of two of the second (1,50 each), beside a
  // deleted line and a line whose component no longer exists.
  b().atualizar("ITEM", "ID_ITEM", m.produto2, {{"VALOR_VENDA", 1.5}});
  b().atualizar("ITEM", "ID_ITEM", m.produto1, {{"PRECO_ESTRUTURA", 4.25}, {"VALOR_VENDA", 9.9}});
  // The lines as an older database holds them (the component gone since):
  // written as stored, not through the checked writer.
  for (const auto& [componente, qtde, excl] :
       {std::tuple{m.produto2, 2.0, 0}, std::tuple{excluido, 99.0, 1}, std::tuple{qint64{999999}, 1.0, 0}}) {
    b().executar("INSERT INTO ITEM_ESTRUTURA (ID_ITEM, ID_ITEM_PRODUTO, Quantidade, ID_Unidade, EXCLUIDO) "
                 "VALUES (?, ?, ?, ?, ?)",
                 {m.produto1, componente, qtde, m.unidade, excl});
  }
  // The road's own line (the nuts of the quote's valued structure) is not part of this bill.
  b().executar("UPDATE ITEM_ESTRUTURA SET EXCLUIDO = 1 WHERE ID_ITEM_ESTRUTURA = ?", {m.linhaEstrutura});
  return w;
}

struct Caso {
  const char* chave;
  const char* titulo;
  std::vector<const char*> esperados;  // regular expressions, in page order
  std::vector<const char*> ausentes;
  bool doProduto = false;  // the record is the first product (the item screen's keys)
  bool comPeriodo = false;
  bool etiquetas = false;  // a label sheet: no header, no totals
};

const std::vector<Caso>& casos() {
  static const std::vector<Caso> c = {
      {"Participantes",
       "Participantes - Cadastro Completo",
       {R"(Comércio Mineiro d'Ouro Ltda\s+Mineiro\s+11\.222\.333/0001-81)", R"(Principal\s+Rua das Flores\s+100)",
        R"(Principal\s+Av\. Segunda)", R"(Marta Compras\s+Compradora)", R"(Sem Endereço Ltda)",
        R"(Participantes cadastrados\s+\d+)"},
       {"EXCLUIDO"}},
      {"Entidades_Ordenado_Cidade",
       "Participantes Agrupados por Estado e Cidade",
       {R"(Estado: \(não informado\))", R"(\(não informado\) - \(não informado\))", R"(Sem Endereço Ltda)",
        R"(Participantes na cidade\s+1)", R"(Estado: MG)", R"(Belo Horizonte - MG)",
        R"(Comércio Mineiro d'Ouro Ltda\s+Mineiro\s+11\.222\.333/0001-81)", R"(Estado: SP)", R"(São Paulo - SP)",
        R"(Participantes na cidade\s+5)", R"(Participantes cadastrados\s+\d+)"},
       {"EXCLUIDO", "Campinas"}},
      {"Cotacao_Cambial",
       "Cotação Cambial",
       {R"(Moeda: US\$ - )", R"(31/03/2022\s+4,74\s+4,74\s+rui)", R"(05/03/2022\s+5,01\s+5,00\s+ana)",
        R"(Cotações da moeda\s+2)", R"(Moeda: ZZ\$ - \(não informado\))", R"(10/03/2022\s+1\.234,56\s+1\.200,00)",
        R"(Total de cotações\s+3)"},
       {"EXCLUIDO"}},
      {"Centro_de_Custo",
       "Centros de Custo",
       {R"(Administrativo\s+05/03/2022\s+ana)", R"(Produção\s+05/03/2022\s+ana)",
        R"(Centros de custo cadastrados\s+2)"},
       {"EXCLUIDO"}},
      {"Formas_de_Pagamento",
       "Formas de Pagamento",
       {R"(30/60/90\s+0,0000\s+3\s+30\s+30)", R"(À vista\s+1,5000\s+1\s+0\s+0)",
        R"(Formas de pagamento cadastradas\s+2)"},
       {"EXCLUIDO"}},
      {"Termos_Fiscais",
       "Termos e Observações",
       {R"(Garantia\s+Garantia de 90 dias contra defeitos\.)", R"(Termos cadastrados\s+1)"},
       {"EXCLUIDO"}},
      // Balances as stored: every live warehouse's, the deleted warehouse's out.
      {"Cadastro_de_Produtos",
       "Cadastro de Produtos",
       {R"(PX-01\s+Parafuso sextavado M6\s+PC\s+73181500.*200,0000)", R"(PC-02\s+Porca sextavada M6\s+PC\s+73181500.*200,0000)",
        R"(Produtos cadastrados\s+3)"},
       {"EXCLUIDO", "207,0000"}},
      {"Saldo_Depositos",
       "Saldos de Depósitos",
       {R"(Depósito: Central)", R"(PX-01\s+Parafuso sextavado M6\s+PC\s+0,0000\s+100,0000)",
        R"(Itens com saldo no depósito\s+2)", R"(Depósito: Expedição)", R"(Itens com saldo em todos os depósitos\s+4)"},
       {"EXCLUIDO", "FORA"}},
      // Movements as stored, with the balances before and after.
      {"Estoque_Movimentos_BETA_2",
       "Saldo Estoque - Diário",
       {R"(Lançamentos de 05/03/2022 a 31/03/2022)", R"(- \(não informado\))",
        R"(31/03/2022\s+10:00:00\s+Expedição\s+10,0000\s+2,0000\s+12,0000)", R"(PX-01 - Parafuso sextavado M6)",
        R"(05/03/2022\s+\d\d:\d\d:\d\d\s+Central\s+PC\s+0,0000\s+100,0000\s+100,0000)",
        R"(Lançamentos e movimento do item\s+2\s+200,0000)", R"(PC-02 - Porca sextavada M6)",
        R"(31/03/2022\s+10:00:00\s+Central\s+PC\s+100,0000\s+-5,0000\s+95,0000)",
        R"(Lançamentos e movimento do item\s+3\s+195,0000)", R"(Lançamentos no período\s+6)"},
       {"EXCLUIDO", "FORA"},
       false,
       true},
      {"Custo_Produto",
       "Custos de Produção",
       {R"(PX-01 - Parafuso sextavado M6\s+Preço da Estrutura: 4,2500\s+Valor de Venda: 9,9000)",
        R"(PC-02\s+Porca sextavada M6\s+2,0000\s+PC\s+1,5000\s+3,00)", R"(\(não informado\)\s+1,0000\s+PC)",
        R"(Custo da estrutura\s+3,00)"},
       {"EXCLUIDO", "99,0000"}},
      {"Etiqueta_Estoque",
       nullptr,
       {R"(Item FORA\s+Parafuso sextavado M6\s+Porca sextavada M6)", R"(Cód\.:\s+X-FOR.*Cód\.:\s+PX-01.*Cód\.:\s+PC-02)"},
       {"EXCLUIDO"},
       false,
       false,
       true},
      // The item screen's documents: one item, named with its code.
      {"FichaTecnicaItem",
       "Ficha Técnica do Produto",
       {R"(Parafuso sextavado M6)", R"(Código Interno:\s+PX-01)", R"(PC-02\s+Porca sextavada M6\s+2,0000\s+PC)"},
       {"EXCLUIDO", "99,0000", "Item FORA"},
       true},
      {"FichaTecnicaItemProcesso",
       "Folha de Processo",
       {R"(Parafuso sextavado M6)", R"(PX-01)", R"(PC-02\s+Porca sextavada M6\s+2,0000)"},
       {"EXCLUIDO", "99,0000", "Item FORA"},
       true},
      {"Ficha_Tecnica_Estrutura_Valorizado",
       "Ficha Técnica do Produto - Valorizada",
       {R"(Parafuso sextavado M6)", R"(Preço da Estrutura: 4,2500)", R"(PC-02\s+Porca sextavada M6\s+2,0000\s+PC\s+1,5000\s+3,00)",
        R"(Total da Estrutura:\s+3,00)"},
       {"EXCLUIDO", "99,0000", "Item FORA"},
       true},
  };
  return c;
}

class LayoutsCadastros : public teste::ComBanco {
 protected:
  void SetUp() override {
    teste::ComBanco::SetUp();
    if (IsSkipped()) return;
    G::CAMINHO_RELATORIOS = QStringLiteral(ORDANIX_RELATORIOS_FONTE);
  }
  void TearDown() override {
    teste::fecharPrevias();
    teste::ComBanco::TearDown();
  }

  QString texto(const Caso& c, qint64 registro) {
    const std::size_t antes = prompts.exibidos().size();
    MDL_Relatorios::ABRE_RELATORIO(QString::fromLatin1(c.chave), kInicio, kFim, false, {}, registro, 0, false, 0, 0);
    EXPECT_EQ(prompts.exibidos().size(), antes) << prompts.textos().join(QLatin1Char('\n')).toStdString();
    return teste::textoDaPreviaAberta(prompts, dir.filePath(QString::fromLatin1(c.chave) + QStringLiteral(".pdf")));
  }

  QTemporaryDir dir;
  teste::PromptRoteiro prompts;
};

TEST_P(LayoutsCadastros, CadaChaveTrazCabecalhoLinhasTotaisESemOsExcluidos) {
  const Mundo w = construir();
  G::ID_EMPRESA_LOGADA = w.m.empresa;
  for (const Caso& c : casos()) {
    SCOPED_TRACE(c.chave);
    const QString t = texto(c, c.doProduto ? w.m.produto1 : 0);
    SCOPED_TRACE(t.toStdString());
    if (!c.etiquetas) {
      EXPECT_TRUE(t.contains(QString::fromUtf8(c.titulo)));
      EXPECT_TRUE(t.contains(QStringLiteral("Ordanix Indústria Ltda")));
      EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral(R"(Emissão:\s+\d\d/\d\d/\d{4})"))));
      EXPECT_TRUE(t.contains(QStringLiteral("Página 1 de 1")));
    }
    teste::conferirTexto(t, c.esperados, c.ausentes);
  }
}

// The customer with two live main addresses is listed once, under the first.
TEST_P(LayoutsCadastros, ParticipanteComDoisEnderecosPrincipaisSaiUmaVez) {
  const Mundo w = construir();
  G::ID_EMPRESA_LOGADA = w.m.empresa;
  const QString t = texto(casos()[1], 0);
  EXPECT_EQ(t.count(QStringLiteral("Comércio Mineiro d'Ouro Ltda")), 1) << t.toStdString();
}

// On an empty database: the title, the period where the key has one, and
// "Nenhum registro encontrado.", with no message.
TEST_P(LayoutsCadastros, SemLinhasAPaginaDizQueNaoHaRegistro) {
  G::ID_EMPRESA_LOGADA =
      teste::criarEmpresa(QStringLiteral("Metalúrgica Exemplo Ltda"), QStringLiteral("Exemplo"), QStringLiteral("SP"));
  b().executar("UPDATE ITEM SET EXCLUIDO = 1");
  b().executar("UPDATE ENTIDADE SET EXCLUIDO = 1");
  b().executar("UPDATE FORMA_PGTO SET EXCLUIDO = 1");
  for (const Caso& c : casos()) {
    SCOPED_TRACE(c.chave);
    const QString t = texto(c, c.doProduto ? 999999 : 0);
    SCOPED_TRACE(t.toStdString());
    if (c.titulo) {
      EXPECT_TRUE(t.contains(QString::fromUtf8(c.titulo)));
    }
    if (c.comPeriodo) {
      EXPECT_TRUE(t.contains(QStringLiteral("05/03/2022 a 31/03/2022")));
    }
    EXPECT_TRUE(t.contains(QStringLiteral("Nenhum registro encontrado.")));
  }
}

ORDANIX_NOS_DOIS_MOTORES(LayoutsCadastros);

}  // namespace

}  // namespace test_layouts_cadastros
