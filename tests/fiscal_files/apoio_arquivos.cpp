/*
 * Builds the sample rows that file-generation tests need and compares the generated bytes with
 * stored expected files. The creators fill in a complete default row and let the caller replace or
 * add columns through com(), then insert it and return its id. Codes such as a CFOP or a state are
 * turned into ids by idDe, which fails the test when the code is not in the database.
 * criarEmitente has to run before criarNota, because it sets the logged company that the invoice
 * row takes as its own.
 */
#include "apoio_arquivos.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTime>

#include "foundation/mdl_abre_banco.h"
#include "foundation/mdl_globais.h"
#include "platform/arquivo_texto.h"
#include "platform/cp1252.h"
#include "support/linha_antiga.h"

namespace teste {

// Opened without text mode, so CR LF pairs arrive as they are on disk. A file that cannot be
// opened gives the same empty array as an empty file, which conferirEsperado relies on to detect a
// missing one.
QByteArray lerArquivo(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

void gravarArquivo(const QString& caminho, const QByteArray& bytes) {
  // WriteOnly creates the file but not its folders, so the path is made first.
  QDir().mkpath(QFileInfo(caminho).absolutePath());
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
  f.write(bytes);
}

void conferirEsperado(const QString& nome, const QByteArray& obtido) {
  const QString caminho = QStringLiteral(ORDANIX_ESPERADOS "/") + nome;
  // With the variable set to 1 the obtained bytes become the expected file and nothing is
  // compared, so such a run proves nothing about the output. Unset or non-numeric text reads as 0
  // and compares as usual.
  if (qEnvironmentVariableIntValue("ORDANIX_REGRAVAR_ESPERADOS") == 1) {
    gravarArquivo(caminho, obtido);
    return;
  }
  const QByteArray esperado = lerArquivo(caminho);
  // An expected file can therefore never be an empty one: it would be reported as missing.
  ASSERT_FALSE(esperado.isEmpty()) << "falta o arquivo esperado " << caminho.toStdString();
  if (obtido == esperado) return;
  // The first line that differs, readable.
  const QList<QByteArray> a = obtido.split('\n');
  // Splitting on LF leaves the CR at the end of each piece, so a difference in line endings alone
  // still counts as a difference.
  const QList<QByteArray> b = esperado.split('\n');
  // Runs to the longer of the two, with "<fim>" standing in for lines past the end. If 3 pieces
  // were obtained and 5 expected, the fourth is reported as "<fim>" against the expected text.
  for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
    const QByteArray la = i < a.size() ? a[i] : QByteArray("<fim>");
    const QByteArray lb = i < b.size() ? b[i] : QByteArray("<fim>");
    if (la != lb) {
      // The files hold Windows-1252 bytes; decoding them first lets accented letters appear
      // correctly in the UTF-8 test output.
      ADD_FAILURE() << nome.toStdString() << ", linha " << i + 1 << "\n obtida:   "
                    << ord::cp1252::decodificar(la).toStdString() << "\n esperada: "
                    << ord::cp1252::decodificar(lb).toStdString();
      return;
    }
  }
}

// CR LF follows the last line as well, and an empty list gives an empty array.
QByteArray comoArquivo(const QStringList& linhas) {
  QByteArray r;
  for (const QString& l : linhas) r += ord::cp1252::codificar(l) + "\r\n";
  return r;
}

// Lays mais over a copy of base: a column already there keeps its place and its spelling and takes
// the new value, a new one goes at the end. If mais repeats a column, its last value wins.
ord::Valores com(ord::Valores base, const ord::Valores& mais) {
  for (const auto& [coluna, valor] : mais) {
    bool trocado = false;
    for (auto& par : base) {
      // Column names are matched without regard to case, as SQL does; otherwise "tipo_end" over
      // "TIPO_END" would put the same column twice in one INSERT.
      if (par.first.compare(coluna, Qt::CaseInsensitive) == 0) {
        par.second = valor;
        trocado = true;
      }
    }
    if (!trocado) base.emplace_back(coluna, valor);
  }
  return base;
}

// chave names the key column. criarNota and criarProduto also give that column a value in v, while
// the other creators leave it out.
qint64 inserir(const char* tabela, const char* chave, const ord::Valores& v) {
  // The sample invoices hold what files must write as it stands, older data
  // included (a discount below zero), past the row writer's check.
  return teste::inserirLinhaAntiga(ord::CONEXAO_BANCO(), QString::fromLatin1(tabela), QString::fromLatin1(chave), v);
}

// Names cannot be bound as parameters, so they are put into the text, while the value goes through
// the placeholder. MIN settles duplicates by taking the lowest id and yields NULL when nothing
// matches, which is what the check below looks for. After a failure the function returns 0 and the
// test goes on.
qint64 idDe(const char* tabela, const char* chave, const char* coluna, const QVariant& valor) {
  const QVariant id = ord::CONEXAO_BANCO().escalar(
      QStringLiteral("SELECT MIN(%1) FROM %2 WHERE %3 = ?")
          .arg(QString::fromLatin1(chave), QString::fromLatin1(tabela), QString::fromLatin1(coluna)),
      {valor});
  EXPECT_FALSE(id.isNull()) << tabela << " " << valor.toString().toStdString();
  return id.toLongLong();
}

qint64 idEstado(const char* uf) { return idDe("ESTADOS", "ID_ESTADO", "UF", QString::fromLatin1(uf)); }
qint64 idCidade(const char* codigo) { return idDe("CIDADES", "ID_CIDADE", "Cod_Cidade", QString::fromLatin1(codigo)); }
qint64 idPais(const char* codigo) { return idDe("PAIS", "ID_PAIS", "Cod_Pais", QString::fromLatin1(codigo)); }
qint64 idOrigem(const char* c) { return idDe("ORIGEM", "ID_ORIGEM", "COD_ORIGEM", QString::fromLatin1(c)); }
// Codes are compared as text, so leading zeros count: "00" and "0" are different codes.
qint64 idCstIcms(const char* c) { return idDe("CST_ICMS", "ID_CST_ICMS", "COD_CST_ICMS", QString::fromLatin1(c)); }
qint64 idCstIpi(const char* c) { return idDe("CST_IPI", "ID_CST_IPI", "COD_CST_IPI", QString::fromLatin1(c)); }
qint64 idCstPis(const char* c) { return idDe("CST_PIS", "ID_CST_PIS", "COD_CST_PIS", QString::fromLatin1(c)); }
qint64 idCstCofins(const char* c) {
  return idDe("CST_COFINS", "ID_CST_COFINS", "COD_CST_COFINS", QString::fromLatin1(c));
}
qint64 idCeli(const char* c) { return idDe("CELI", "ID_CELI", "COD", QString::fromLatin1(c)); }
qint64 idNcm(const char* c) { return idDe("NCM", "ID_NCM", "NCM", QString::fromLatin1(c)); }
qint64 idCfop(const char* c) { return idDe("CFOP", "ID_CFOP", "CFOP", QString::fromLatin1(c)); }

// Unlike the lookups above, a unit that is not found is created instead of failing the test, so a
// second call with the same text finds the row made by the first.
qint64 idUnidade(const char* unidade) {
  const QVariant id = ord::CONEXAO_BANCO().escalar(QStringLiteral("SELECT MIN(ID_Unidade) FROM UNIDADES WHERE Unidade = ?"),
                                                   {QString::fromUtf8(unidade)});
  if (!id.isNull()) return id.toLongLong();
  return inserir("UNIDADES", "ID_Unidade",
                 {{"Unidade", QString::fromUtf8(unidade)}, {"Descricao", QStringLiteral("Unidade ") + QString::fromUtf8(unidade)}});
}

qint64 criarParticipante(const ord::Valores& v) { return inserir("ENTIDADE", "ID_ENTIDADE", v); }

// The address type is only a default: criarEmitente passes its own "Principal", which replaces
// "PRINCIPAL" here.
qint64 criarEndereco(qint64 idEntidade, const ord::Valores& v) {
  return inserir("ENTIDADE_ENDERECO", "ID_ENTIDADE_END",
                 com({{"ID_ENTIDADE", idEntidade}, {"TIPO_END", QStringLiteral("PRINCIPAL")}}, v));
}

// Inserts the participant first, because both the address and the company row refer to its id. The
// caller's columns win over the defaults in the first two; the company row takes none.
Emitente criarEmitente(const ord::Valores& entidade, const ord::Valores& endereco) {
  Emitente e;
  e.idEntidade = criarParticipante(com({{"RazaoSocial", QStringLiteral("Indústria Exemplo de Peças Ltda")},
                                        {"Fantasia", QStringLiteral("EXEMPLO")},
                                        {"CNPJ", QStringLiteral("11222333000181")},
                                        {"IE", QStringLiteral("110042490114")},
                                        {"Inscr_Municipal", QStringLiteral("998877")},
                                        {"CNAE", QStringLiteral("2599399")},
                                        {"ID_CRT", 3},
                                        {"Telefone", QStringLiteral("(11) 3333-4444")},
                                        {"Email", QStringLiteral("contato@exemplo.com.br")},
                                        {"Fax", QStringLiteral("1133334445")}},
                                       entidade));
  // City, state and country are held as codes, ids or both. A caller that moves the address has to
  // replace them together, for example Cod_Cidade along with ID_CIDADE and ID_ESTADO.
  e.idEndereco = criarEndereco(e.idEntidade, com({{"TIPO_END", QStringLiteral("Principal")},
                                                  {"Rua", QStringLiteral("Rua São João")},
                                                  {"Numero", QStringLiteral("12")},
                                                  {"Complemento", QStringLiteral("Sala 3")},
                                                  {"Bairro", QStringLiteral("Centro")},
                                                  {"Cod_Cidade", QStringLiteral("3550308")},
                                                  {"ID_CIDADE", idCidade("3550308")},
                                                  {"ID_ESTADO", idEstado("SP")},
                                                  {"CEP", QStringLiteral("01010000")},
                                                  {"Cod_Pais", QStringLiteral("1058")},
                                                  {"ID_PAIS", idPais("1058")}},
                                                 endereco));
  e.idEmpresa = inserir("EMPRESAS", "ID_EMPRESA", {{"ID_ENTIDADE", e.idEntidade}});
  // Later calls of criarNota read this global, so a second criarEmitente makes the invoices that
  // follow belong to the new company.
  MDL_GLOBAIS::ID_EMPRESA_LOGADA = e.idEmpresa;
  MDL_GLOBAIS::ID_ENTIDADE_LOGADA = e.idEntidade;
  return e;
}

// The caller chooses the id, which lets a test name the invoice in advance. Number 1520, series 1
// and the fixed date and time are the same for each invoice unless mais replaces them, so a test
// with several invoices should pass its own NUMERO_NFe.
qint64 criarNota(qint64 id, qint64 idCliente, qint64 idEnderecoEntrega, const ord::Valores& mais) {
  return inserir("NOTA_FISCAL_SAIDA", "ID_NOTA_FISCAL_SAIDA",
                 com({{"ID_NOTA_FISCAL_SAIDA", id},
                      {"ID_EMPRESA", MDL_GLOBAIS::ID_EMPRESA_LOGADA},
                      {"NUMERO_NFe", 1520},
                      {"SERIE", 1},
                      {"MODELO", QStringLiteral("55")},
                      {"FORMATO_IMPRESSAO", QStringLiteral("1")},
                      {"COMPRADOR_PRESENTE", QStringLiteral("1")},
                      {"PROCESSO_EMISSAO", QStringLiteral("0")},
                      {"NATUREZA_OPERACAO", QStringLiteral("Venda de produção do estabelecimento")},
                      {"DATA_EMISSAO", QDate(2022, 2, 24)},
                      {"HORA_EMISSAO", QTime(9, 3, 7)},
                      {"TIPO_OPERACAO", QStringLiteral("1 - Saída")},
                      {"DESTINO_OPERACAO", QStringLiteral("1 - Operação interna")},
                      {"TIPO_EMISSAO", QStringLiteral("1 - Emissão normal")},
                      {"FINALIDADE_EMISSAO", QStringLiteral("1 - NF-e normal")},
                      {"CONSUMIDOR_FINAL", QStringLiteral("0 - Normal")},
                      {"TIPO_PAGAMENTO", QStringLiteral("1 - Pagamento à prazo")},
                      {"MEIO_PAGAMENTO", QStringLiteral("15 - Boleto Bancário")},
                      {"MODALIDADE_FRETE", QStringLiteral("9 - Sem Frete")},
                      {"ID_ENTIDADE_CLIENTE", idCliente},
                      {"ID_ENTIDADE_END", idEnderecoEntrega}},
                     mais));
}

// The defaults agree with each other, 1 x 100 = 100. com() only replaces values and works nothing
// out, so a caller that sets QUANTIDADE to 3 must also pass VALOR_SUBTOTAL 300. The default codes
// are looked up before mais is applied, so they must exist in the database even when the caller
// replaces them.
qint64 criarItem(qint64 idNota, const ord::Valores& mais) {
  return inserir("NOTA_FISCAL_SAIDA_ITENS", "ID_NOTA_FISCAL_SAIDA_ITEM",
                 com({{"ID_NOTA_FISCAL_SAIDA", idNota},
                      {"DESCRI_ITEM", QStringLiteral("Peça de teste")},
                      {"ID_NCM", idNcm("73181500")},
                      {"ID_CFOP", idCfop("5102")},
                      {"ID_Unidade", idUnidade("UN")},
                      {"QUANTIDADE", 1.0},
                      {"VALOR_UNITARIO", 100.0},
                      {"VALOR_SUBTOTAL", 100.0},
                      {"IND_TOT_FAZ_PARTE", 1},
                      {"ID_ORIGEM", idOrigem("0")},
                      {"ID_CST_ICMS", idCstIcms("00")},
                      {"ID_CST_IPI", idCstIpi("99")},
                      {"ID_CST_PIS", idCstPis("01")},
                      {"ID_CST_COFINS", idCstCofins("01")},
                      {"ID_CELI", idCeli("999")}},
                     mais));
}

// The code and description derive from the id, which keeps products distinct: id 7 gives "P-7" and
// "Produto 7".
qint64 criarProduto(qint64 id, const ord::Valores& mais) {
  return inserir("ITEM", "ID_ITEM",
                 com({{"ID_ITEM", id},
                      {"COD_INT_ITEM", QStringLiteral("P-%1").arg(id)},
                      {"DESCRI_INT_ITEM", QStringLiteral("Produto %1").arg(id)},
                      {"EAN_GTIN", QStringLiteral("SEM GTIN")},
                      {"EAN_Trib_GTIN", QStringLiteral("SEM GTIN")}},
                     mais));
}

}  // namespace teste
