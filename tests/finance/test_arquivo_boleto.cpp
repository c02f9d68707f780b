// The boleto file for the outside boleto component: the whole file byte for
// byte, what each group carries when a row or a value is missing, the
// boletos and payers it refuses, the proposed name and the write itself.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <functional>
#include <map>

#include "finance/mdl_api_boleto.h"
#include "platform/arquivo_texto.h"
#include "platform/nao_encontrado.h"
#include "platform/recusa.h"
#include "support/ambiente_arquivos.h"
#include "support/banco_teste.h"

namespace test_arquivo_boleto {

namespace {

namespace B = MDL_API_BOLETO;

// The fixture's boleto belongs to this company. The lookup also filters by company, so asking for
// kEmpresa + 1 finds no boleto even though the row exists.
constexpr qint64 kEmpresa = 7;

// Each test starts from one boleto whose payer, guarantor and addresses are filled in, so a case
// only has to take away or change what it is about. Of the 11 groups in the file, the second and
// the eighth stay empty even with this complete boleto; the other nine have lines.
class ArquivoBoleto : public teste::ComBanco {
 protected:
  void SetUp() override {
    ComBanco::SetUp();
    // A skip raised in the base SetUp only returns from that function, so without this check the
    // inserts below would run with no database ready.
    if (IsSkipped()) return;
    // The accented letters check the encoding of the file. The Fax column is the one that comes
    // out as SacadoCelular, which is why it holds a mobile number.
    sacado = db().inserir("ENTIDADE", "ID_ENTIDADE",
                          {{"RazaoSocial", "Padaria São João Ltda"}, {"CNPJ", "12.345.678/0001-95"},
                           {"Email", "caixa@padaria.com.br"}, {"Telefone", "(11) 3333-4444"},
                           {"Fax", "(11) 99999-0000"}});
    // The city and state are reached through the address row: code 3550308 must give
    // SacadoEnderecoCidade=São Paulo and SacadoEnderecoUF=35, a number and not the two letters of
    // the state.
    endSacado = endereco(sacado, "3550308", {{"Rua", "Avenida Paulista"}, {"Numero", "1000"},
                                             {"Bairro", "Bela Vista"}, {"CEP", "01310100"},
                                             {"Complemento", "Conj. 12"}});
    avalista = db().inserir("ENTIDADE", "ID_ENTIDADE",
                            {{"RazaoSocial", "Avalista Comércio"}, {"CNPJ", "98.765.432/0001-10"}});
    // Street and number are joined for the guarantor, "Rua Direita" and "5" giving "Rua Direita,
    // 5", while the payer has one key for each.
    endAvalista = endereco(avalista, "3304557", {{"Rua", "Rua Direita"}, {"Numero", "5"}, {"CEP", "20010000"}});
    // The values are picked so that the stored and the written forms differ: 1234.5 becomes
    // "1234,5", 10.0 becomes "10", "01 Duplicata Mercantil" becomes "01" and "2 - Percentual"
    // becomes "2". MENSAGEM_02 is left out so that a gap between messages shows, and "a=b" checks
    // that an equals sign inside a value is kept. A column added here must also be set to NULL in
    // the test where everything is empty.
    boleto = db().inserir(
        "BOLETOS", "ID_BOLETO",
        {{"ID_EMPRESA", kEmpresa}, {"ID_ENTIDADE_SACADO", sacado}, {"ID_ENTIDADE_AVALISTA", avalista},
         {"NOSSO_NUMERO", "15"}, {"VALOR", 1234.5}, {"NUMERO_DOCUMENTO", "NF 123/1"},
         {"DATA_EMISSAO", QDate(2022, 2, 24)}, {"DATA_VENCIMENTO", QDate(2022, 3, 26)},
         {"DOC_ESPECIE", "01 Duplicata Mercantil"}, {"ACEITE", "N"}, {"LOCAL_PAGAMENTO", "Pagável em qualquer banco"},
         {"COD_DESCONTO", "1 - Valor Fixo Até a Data Informada."}, {"DATA_DESCONTO", QDate(2022, 3, 20)},
         {"VALOR_DESCONTO_TAXA", 10.0}, {"VALOR_DESCONTO_TAXA2", 0.0}, {"CODIGO_JUROS", "1 - Valor por Dia"},
         {"DATA_JUROS", QDate(2022, 3, 27)}, {"VALOR_JUROS", 0.5}, {"CODIGO_MULTA", "2 - Percentual"},
         {"DATA_MULTA", QDate(2022, 3, 27)}, {"VALOR_MULTA_TAXA", 2.0},
         {"COD_PROTESTO", "1 - Protestar Dias Corridos"}, {"PRAZO_PROTESTO", 5},
         {"MENSAGEM_01", "Não receber após o vencimento"}, {"MENSAGEM_03", "a=b"},
         {"OUTROS_ACRESCIMENTOS", 0.0}, {"PARCELA", 1}, {"TIPO_COBRANCA", "Simples"}});
  }

  // A live "Principal" address in the city of that IBGE code, with its state and Brazil.
  qint64 endereco(qint64 entidade, const char* codCidade, ord::Valores v) {
    // The code must exist in CIDADES, because c is read below without a check.
    const auto c = db().primeira("SELECT ID_CIDADE, ID_ESTADO FROM CIDADES WHERE Cod_Cidade = ?",
                                 {QString::fromLatin1(codCidade)});
    // The caller gives just the text columns and the links are appended here. As v is taken by
    // value, the caller's list does not change.
    v.insert(v.end(), {{"ID_ENTIDADE", entidade},
                       {"TIPO_END", "Principal"},
                       {"ID_CIDADE", c->inteiro("ID_CIDADE")},
                       {"ID_ESTADO", c->inteiro("ID_ESTADO")},
                       {"ID_PAIS", db().escalar("SELECT MIN(ID_PAIS) FROM PAIS WHERE Cod_Pais = '1058'")}});
    return db().inserir("ENTIDADE_ENDERECO", "ID_ENTIDADE_END", v);
  }

  // Builds the lines and warnings in memory and writes nothing to disk; GRAVAR does that. It reads
  // the database at the moment of the call, so a case has to make its changes first. The default
  // company is the right one, and another is passed only to provoke a refusal.
  B::ArquivoTx2 gerar(qint64 empresa = kEmpresa) { return B::GERAR_ARQUIVO_TX2_BOLETO(db(), empresa, boleto); }

  qint64 sacado = 0, endSacado = 0, avalista = 0, endAvalista = 0, boleto = 0;
};

// The key lines of group n (1 to 11).
QStringList grupo(const QStringList& linhas, int n) {
  QStringList r;
  int g = 1;
  // Starts at 2 to jump over INCLUIRBOLETO and the blank line after it, and stops before the last
  // line, SALVARBOLETO.
  for (int i = 2; i < linhas.size() - 1; ++i) {
    if (linhas[i].isEmpty()) {
      // A blank line closes the current group, so two in a row mean an empty group between them.
      // In the complete boleto the payer takes indexes 2 to 14; the blank at 15 moves to group 2
      // and the blank at 16 to group 3, so group 2 comes back empty. The loop ends once group n is
      // closed.
      if (++g > n) break;
    } else if (g == n) {
      r << linhas[i];
    }
  }
  // A group with no lines and a group that does not exist both give an empty list, so the tests of
  // single groups also count the blank lines.
  return r;
}

// Opened without the Text flag so that CR LF pairs arrive untouched. A file that cannot be opened
// gives an empty array, which then fails the comparison in the test.
QByteArray lerBytes(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Goes the whole way: the lines are built, the name proposed, the file written and its bytes read
// back. It fixes the order of the keys as well as their values, so a key that is moved, renamed or
// added breaks it.
TEST_P(ArquivoBoleto, OBoletoCompletoSaiByteAByteEmWindows1252ComCrLf) {
  teste::AmbienteArquivos amb;
  const B::ArquivoTx2 a = gerar();
  // With each related row present there is nothing to warn about; joining the warnings shows their
  // text if the check fails.
  EXPECT_TRUE(a.avisos.isEmpty()) << a.avisos.join(" | ").toStdString();
  const QString caminho = B::NOME_PROPOSTO(amb.programa(), QDate(2022, 2, 24), boleto);
  B::GRAVAR(a, caminho);

  // The accented letters are given as single Windows-1252 bytes, \xe3 being "ã". A hex escape
  // takes in as many hex digits as follow it, so a text with a digit or a letter from a to f right
  // after the escape would need the literal split in two there.
  QByteArray esperado(
      "INCLUIRBOLETO\n"
      "\n"
      "SacadoCPFCNPJ=12.345.678/0001-95\n"
      "SacadoNome=Padaria S\xe3o Jo\xe3o Ltda\n"
      "SacadoEnderecoLogradouro=Avenida Paulista\n"
      "SacadoEnderecoNumero=1000\n"
      "SacadoEnderecoBairro=Bela Vista\n"
      "SacadoEnderecoCep=01310100\n"
      "SacadoEnderecoCidade=S\xe3o Paulo\n"
      "SacadoEnderecoComplemento=Conj. 12\n"
      "SacadoEnderecoPais=Brasil\n"
      "SacadoEnderecoUF=35\n"
      "SacadoEmail=caixa@padaria.com.br\n"
      "SacadoTelefone=(11) 3333-4444\n"
      "SacadoCelular=(11) 99999-0000\n"
      "\n"
      "\n"
      "TituloNossoNumero=15\n"
      "TituloValor=1234,5\n"
      "TituloNumeroDocumento=NF 123/1\n"
      "TituloDataEmissao=24/02/2022\n"
      "TituloDataVencimento=26/03/2022\n"
      "TituloAceite=N\n"
      "TituloDocEspecie=01\n"
      "TituloLocalPagamento=Pag\xe1vel em qualquer banco\n"
      "\n"
      "TituloCodDesconto=1\n"
      "TituloDataDesconto=20/03/2022\n"
      "TituloValorDescontoTaxa=10\n"
      "TituloValorDescontoTaxa2=0\n"
      "\n"
      "TituloCodigoJuros=1\n"
      "TituloDataJuros=27/03/2022\n"
      "TituloValorJuros=0,5\n"
      "\n"
      "TituloCodigoMulta=2\n"
      "TituloDataMulta=27/03/2022\n"
      "TituloValorMultaTaxa=2\n"
      "\n"
      "TituloCodProtesto=1\n"
      "TituloPrazoProtesto=5\n"
      "\n"
      "\n"
      "TituloMensagem01=N\xe3o receber ap\xf3s o vencimento\n"
      "TituloMensagem03=a=b\n"
      "\n"
      "TituloSacadorAvalista=Avalista Com\xe9rcio\n"
      "TituloSacadorAvalistaEndereco=Rua Direita, 5\n"
      "TituloSacadorAvalistaCidade=Rio de Janeiro\n"
      "TituloSacadorAvalistaCEP=20010000\n"
      "TituloSacadorAvalistaUF=33\n"
      "TituloInscricaoSacadorAvalista=98.765.432/0001-10\n"
      "\n"
      "TituloOutrosAcrescimos=0\n"
      "TituloParcela=1\n"
      "TituloTipoCobranca=Simples\n"
      "\n"
      "SALVARBOLETO\n");
  // The literal is kept readable with plain line feeds and converted here. The last line,
  // SALVARBOLETO, also ends in CR LF.
  esperado.replace("\n", "\r\n");
  EXPECT_EQ(lerBytes(caminho), esperado);
}

// Each case changes the complete boleto in one way and states the groups it affects and the exact
// warnings, in order. A missing address or guarantor is a warning and the file is still built,
// unlike a missing boleto or payer, which is refused.
TEST_P(ArquivoBoleto, GruposEAvisosQuandoFaltaUmaLinhaOuUmValor) {
  const QString avisoEndSacado = QStringLiteral("Endereço Principal do Sacado não encontrado.");
  const QString avisoAvalista = QStringLiteral("Sacado Avalista não encontrado.");
  const QString avisoEndAvalista = QStringLiteral("Endereço Principal do Sacado Avalista não encontrado.");
  const QStringList grupo10Completo{
      "TituloSacadorAvalista=Avalista Comércio", "TituloSacadorAvalistaEndereco=Rua Direita, 5",
      "TituloSacadorAvalistaCidade=Rio de Janeiro", "TituloSacadorAvalistaCEP=20010000",
      "TituloSacadorAvalistaUF=33", "TituloInscricaoSacadorAvalista=98.765.432/0001-10"};
  // In grupos the key is the group number, and a group left out of the map is not compared. In
  // avisos the whole list is compared, so an empty one means that no warning may appear.
  const struct {
    const char* caso;
    std::function<void()> preparar;
    std::map<int, QStringList> grupos;
    QStringList avisos;
  } casos[] = {
      {"sacado sem endereço principal vivo",
       [this] {
         // The address lines go but document, name, e-mail and phones stay, because those are read
         // from ENTIDADE.
         db().executar("UPDATE ENTIDADE_ENDERECO SET EXCLUIDO = 1 WHERE ID_ENTIDADE_END = ?", {endSacado});
       },
       {{1,
         {"SacadoCPFCNPJ=12.345.678/0001-95", "SacadoNome=Padaria São João Ltda", "SacadoEmail=caixa@padaria.com.br",
          "SacadoTelefone=(11) 3333-4444", "SacadoCelular=(11) 99999-0000"}}},
       {avisoEndSacado}},
      {"endereço do tipo Cobrança não serve de principal",
       [this] {
         db().executar("UPDATE ENTIDADE_ENDERECO SET TIPO_END = 'Cobrança' WHERE ID_ENTIDADE_END = ?", {endSacado});
       },
       {},
       {avisoEndSacado}},
      {"dois endereços principais: o de menor chave",
       [this] { endereco(sacado, "3304557", {{"Rua", "Outra Rua"}}); },
       {{1,
         {"SacadoCPFCNPJ=12.345.678/0001-95", "SacadoNome=Padaria São João Ltda",
          "SacadoEnderecoLogradouro=Avenida Paulista", "SacadoEnderecoNumero=1000", "SacadoEnderecoBairro=Bela Vista",
          "SacadoEnderecoCep=01310100", "SacadoEnderecoCidade=São Paulo", "SacadoEnderecoComplemento=Conj. 12",
          "SacadoEnderecoPais=Brasil", "SacadoEnderecoUF=35", "SacadoEmail=caixa@padaria.com.br",
          "SacadoTelefone=(11) 3333-4444", "SacadoCelular=(11) 99999-0000"}}},
       {}},
      {"cidade, país e estado que não existem ficam de fora",
       [this] {
         // The address row itself is still found, so there is no warning; the three lookups that
         // fail just drop their own lines, city, country and state.
         db().executar(
             "UPDATE ENTIDADE_ENDERECO SET ID_CIDADE = 99999999, ID_PAIS = 0, ID_ESTADO = 99999999 "
             "WHERE ID_ENTIDADE_END = ?",
             {endSacado});
       },
       {{1,
         {"SacadoCPFCNPJ=12.345.678/0001-95", "SacadoNome=Padaria São João Ltda",
          "SacadoEnderecoLogradouro=Avenida Paulista", "SacadoEnderecoNumero=1000", "SacadoEnderecoBairro=Bela Vista",
          "SacadoEnderecoCep=01310100", "SacadoEnderecoComplemento=Conj. 12", "SacadoEmail=caixa@padaria.com.br",
          "SacadoTelefone=(11) 3333-4444", "SacadoCelular=(11) 99999-0000"}}},
       {}},
      {"cidade de 60 caracteres: 50 no sacado, inteira no avalista",
       [this] {
         // 59 letters plus "é" make 60 characters. The payer's city is cut to the first 50, which
         // are all "x", and the guarantor's keeps the 60 with the accent at the end. The UF lines
         // stay 35 and 33 because the state comes from the address, not from the city.
         const qint64 c = db().inserir("CIDADES", "ID_CIDADE", {{"Cidade", QString(59, 'x') + "é"}, {"UF", "SP"}});
         // Has no WHERE because the payer's and the guarantor's addresses must both point to the
         // long city.
         db().executar("UPDATE ENTIDADE_ENDERECO SET ID_CIDADE = ?", {c});
       },
       {{1,
         {"SacadoCPFCNPJ=12.345.678/0001-95", "SacadoNome=Padaria São João Ltda",
          "SacadoEnderecoLogradouro=Avenida Paulista", "SacadoEnderecoNumero=1000", "SacadoEnderecoBairro=Bela Vista",
          "SacadoEnderecoCep=01310100", "SacadoEnderecoCidade=" + QString(50, 'x'), "SacadoEnderecoComplemento=Conj. 12",
          "SacadoEnderecoPais=Brasil", "SacadoEnderecoUF=35", "SacadoEmail=caixa@padaria.com.br",
          "SacadoTelefone=(11) 3333-4444", "SacadoCelular=(11) 99999-0000"}},
        {10,
         {"TituloSacadorAvalista=Avalista Comércio", "TituloSacadorAvalistaEndereco=Rua Direita, 5",
          "TituloSacadorAvalistaCidade=" + QString(59, 'x') + "é", "TituloSacadorAvalistaCEP=20010000",
          "TituloSacadorAvalistaUF=33", "TituloInscricaoSacadorAvalista=98.765.432/0001-10"}}},
       {}},
      {"boleto sem avalista: dois avisos e nenhuma linha do grupo",
       [this] {
         // One missing guarantor gives two warnings, one for the participant and one for the
         // address that cannot be looked for without it.
         db().executar("UPDATE BOLETOS SET ID_ENTIDADE_AVALISTA = 0 WHERE ID_BOLETO = ?", {boleto});
       },
       {{10, {}}},
       {avisoAvalista, avisoEndAvalista}},
      {"avalista excluído conta como ausente",
       [this] {
         // The guarantor's address row is still live here, but it does not count without its
         // owner: both warnings appear and none of its lines are written.
         db().executar("UPDATE ENTIDADE SET EXCLUIDO = 1 WHERE ID_ENTIDADE = ?", {avalista});
       },
       {{10, {}}},
       {avisoAvalista, avisoEndAvalista}},
      {"avalista sem endereço principal vivo",
       [this] {
         db().executar("UPDATE ENTIDADE_ENDERECO SET EXCLUIDO = 1 WHERE ID_ENTIDADE_END = ?", {endAvalista});
       },
       {{10, {"TituloSacadorAvalista=Avalista Comércio", "TituloInscricaoSacadorAvalista=98.765.432/0001-10"}}},
       {avisoEndAvalista}},
      {"endereço do avalista sem rua nem número",
       [this] {
         // The separator is written even with nothing on either side, so the line comes out as ",
         // " and is not dropped as an empty value would be.
         db().executar("UPDATE ENTIDADE_ENDERECO SET Rua = NULL, Numero = NULL WHERE ID_ENTIDADE_END = ?",
                         {endAvalista});
       },
       {{10,
         {"TituloSacadorAvalista=Avalista Comércio", "TituloSacadorAvalistaEndereco=, ",
          "TituloSacadorAvalistaCidade=Rio de Janeiro", "TituloSacadorAvalistaCEP=20010000",
          "TituloSacadorAvalistaUF=33", "TituloInscricaoSacadorAvalista=98.765.432/0001-10"}}},
       {}},
      {"valor 0 é escrito; valor e datas nulos ficam de fora",
       [this] {
         // Separates zero from null: VALOR 0 gives "TituloValor=0", while a null takes its key out
         // of the file. CODIGO_JUROS is kept, so group 5 is left with that single line.
         db().executar(
             "UPDATE BOLETOS SET VALOR = 0, DATA_EMISSAO = NULL, DATA_VENCIMENTO = NULL, "
             "VALOR_JUROS = NULL, DATA_JUROS = NULL WHERE ID_BOLETO = ?",
             {boleto});
       },
       {{3,
         {"TituloNossoNumero=15", "TituloValor=0", "TituloNumeroDocumento=NF 123/1", "TituloAceite=N",
          "TituloDocEspecie=01", "TituloLocalPagamento=Pagável em qualquer banco"}},
        {5, {"TituloCodigoJuros=1"}}},
       {}},
      {"quebras de linha numa mensagem viram espaços",
       [this] {
         // The pair "\r\n" must become one space, not two, and a lone "\n" or "\r" one each. A
         // break left in the text would start a new line in the file and be read as another key.
         // Message 9 also shows that unused numbers in between leave no line.
         db().executar("UPDATE BOLETOS SET MENSAGEM_01 = ?, MENSAGEM_09 = ? WHERE ID_BOLETO = ?",
                         {QStringLiteral("Linha 1\r\nLinha 2\nLinha 3\rfim"), QStringLiteral("nona"), boleto});
       },
       {{9, {"TituloMensagem01=Linha 1 Linha 2 Linha 3 fim", "TituloMensagem03=a=b", "TituloMensagem09=nona"}}},
       {}},
      {"texto guardado sem aparar",
       [this] {
         // The spaces around "12" are part of the stored text and are written as they are. "DM",
         // with no description after it, comes out whole.
         db().executar("UPDATE BOLETOS SET NUMERO_DOCUMENTO = ?, DOC_ESPECIE = ? WHERE ID_BOLETO = ?",
                         {QStringLiteral(" 12 "), QStringLiteral("DM"), boleto});
       },
       {{3,
         {"TituloNossoNumero=15", "TituloValor=1234,5", "TituloNumeroDocumento= 12 ", "TituloDataEmissao=24/02/2022",
          "TituloDataVencimento=26/03/2022", "TituloAceite=N", "TituloDocEspecie=DM",
          "TituloLocalPagamento=Pagável em qualquer banco"}}},
       {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // The change lives only inside this transaction, so the next case starts again from the
    // complete boleto.
    db().iniciarTransacao();
    c.preparar();
    const B::ArquivoTx2 a = gerar();
    // The rollback comes after the file is built and before the checks. These need just the lists
    // in a, so a failed check cannot leave a change behind for the next case.
    db().desfazerTransacao();
    for (const auto& [n, esperado] : c.grupos) EXPECT_EQ(grupo(a.linhas, n), esperado) << "grupo " << n;
    EXPECT_EQ(a.avisos, c.avisos);
    // The filter keeps the lines with text, so the difference is the number of blank ones: one
    // after INCLUIRBOLETO and one after each of the 11 groups. The count holds even when groups
    // are empty, and grupo() depends on it to number them.
    EXPECT_EQ(a.linhas.size() - a.linhas.filter(QRegularExpression("^.+$")).size(), 12) << "linhas vazias";
  }
}

TEST_P(ArquivoBoleto, TudoVazioDaQuatorzeLinhas) {
  // The payer must exist, or the boleto would be refused. This one has no name, document or
  // address, so group 1 is empty too.
  const qint64 vazio = db().inserir("ENTIDADE", "ID_ENTIDADE", {{"EXCLUIDO", 0}});
  // Clears each value that SetUp gave the boleto, apart from its company; the guarantor is set to
  // 0, which counts as none.
  db().executar(
      "UPDATE BOLETOS SET ID_ENTIDADE_SACADO = ?, ID_ENTIDADE_AVALISTA = 0, NOSSO_NUMERO = NULL, VALOR = NULL, "
      "NUMERO_DOCUMENTO = NULL, DATA_EMISSAO = NULL, DATA_VENCIMENTO = NULL, DOC_ESPECIE = NULL, ACEITE = NULL, "
      "LOCAL_PAGAMENTO = NULL, COD_DESCONTO = NULL, DATA_DESCONTO = NULL, VALOR_DESCONTO_TAXA = NULL, "
      "VALOR_DESCONTO_TAXA2 = NULL, CODIGO_JUROS = NULL, DATA_JUROS = NULL, VALOR_JUROS = NULL, "
      "CODIGO_MULTA = NULL, DATA_MULTA = NULL, VALOR_MULTA_TAXA = NULL, COD_PROTESTO = NULL, "
      "PRAZO_PROTESTO = NULL, MENSAGEM_01 = NULL, MENSAGEM_03 = NULL, OUTROS_ACRESCIMENTOS = NULL, "
      "PARCELA = NULL, TIPO_COBRANCA = NULL WHERE ID_BOLETO = ?",
      {vazio, boleto});
  const B::ArquivoTx2 a = gerar();
  // The 14 lines are the opening command, 12 blank lines and the closing command.
  QStringList esperado{"INCLUIRBOLETO"};
  for (int i = 0; i < 12; ++i) esperado << QString();
  esperado << "SALVARBOLETO";
  EXPECT_EQ(a.linhas, esperado);
  // The three are the payer's address, the guarantor and the guarantor's address. The payer's
  // empty name and document raise no warning.
  EXPECT_EQ(a.avisos.size(), 3);
}

TEST_P(ArquivoBoleto, BoletoOuSacadoAusenteNaoGeraArquivo) {
  // A null sql leaves the data as it is, so that case is refused for the company alone. The
  // wording tells whether the boleto or the payer was missing.
  const struct {
    const char* caso;
    const char* sql;
    qint64 empresa;
    const char* mensagem;
  } casos[] = {
      {"boleto de outra empresa", nullptr, kEmpresa + 1, "Boleto não encontrado."},
      {"boleto excluído", "UPDATE BOLETOS SET EXCLUIDO = 1", kEmpresa, "Boleto não encontrado."},
      {"boleto que não existe", "DELETE FROM BOLETOS", kEmpresa, "Boleto não encontrado."},
      {"sacado excluído", "UPDATE ENTIDADE SET EXCLUIDO = 1 WHERE RazaoSocial LIKE 'Padaria%'", kEmpresa,
       "Sacado não encontrado."},
      {"sacado nulo", "UPDATE BOLETOS SET ID_ENTIDADE_SACADO = NULL", kEmpresa, "Sacado não encontrado."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    db().iniciarTransacao();
    if (c.sql) db().executar(QString::fromUtf8(c.sql));
    try {
      gerar(c.empresa);
      // Reached only if nothing was thrown. It records the failure without leaving the test, so
      // the rollback below still runs.
      ADD_FAILURE() << "gerou o arquivo";
    } catch (const ord::NaoEncontrado& e) {
      EXPECT_EQ(e.texto(), QString::fromUtf8(c.mensagem));
    }
    // Placed after the catch because the refusal leaves the transaction open.
    db().desfazerTransacao();
  }
}

// A character the component's file cannot hold stops the file naming the
// key and whose text it is, instead of reaching the bank as "?"; a letter
// sent decomposed is written whole.
TEST_P(ArquivoBoleto, CaractereForaDoArquivoNomeiaAChaveEODono) {
  // Beyond U+FFFF, so a QString holds it as two units, D83D and DE00. The message must show the
  // whole character and U+1F600, not one of the halves.
  const QString emoji = QStringLiteral("\U0001F600");
  const QString cjk = QStringLiteral("\u5BFF");
  const QString fim = QStringLiteral("\n\nCorrija o texto no cadastro ou no boleto e gere o arquivo de novo.");
  // The message depends on where the text is stored: one from BOLETOS names the boleto, one from
  // ENTIDADE names the participant and its code as well. In the second message %1 appears twice
  // and a single arg() fills both places.
  const struct {
    const char* sql;
    ord::Params params;
    QString mensagem;
  } casos[] = {
      {"UPDATE BOLETOS SET MENSAGEM_01 = ?", {QStringLiteral("Obrigado ") + emoji},
       QStringLiteral("O arquivo não foi gerado: o caractere \"%1\" (U+1F600) não pode ser gravado no arquivo "
                      "(Windows-1252) no campo \"TituloMensagem01\", do boleto %2 (nosso número 15).")
           .arg(emoji)
           .arg(boleto)},
      {"UPDATE ENTIDADE SET RazaoSocial = ? WHERE ID_ENTIDADE = ?", {QStringLiteral("Padaria ") + cjk, sacado},
       QStringLiteral("O arquivo não foi gerado: o caractere \"%1\" (U+5BFF) não pode ser gravado no arquivo "
                      "(Windows-1252) no campo \"SacadoNome\", do participante \"Padaria %1\" (código %2), do boleto "
                      "%3 (nosso número 15).")
           .arg(cjk)
           .arg(sacado)
           .arg(boleto)},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.sql);
    db().iniciarTransacao();
    // The statements are plain ASCII, so Latin-1 is enough for them; the characters under test
    // travel as bound parameters.
    db().executar(QString::fromLatin1(c.sql), c.params);
    try {
      gerar();
      ADD_FAILURE() << "gerou o arquivo";
    } catch (const ord::Recusa& e) {
      EXPECT_EQ(e.texto(), c.mensagem + fim);
    }
    db().desfazerTransacao();
  }
  // Here "é" is an "e" followed by the combining accent U+0301, which has no Windows-1252 byte of
  // its own. Composed into one letter it does, so the text is accepted. This is the last step of
  // the test, so it is not rolled back.
  db().executar("UPDATE BOLETOS SET MENSAGEM_01 = ?", {QStringLiteral("Cafe\u0301")});
  EXPECT_TRUE(gerar().linhas.contains(QStringLiteral("TituloMensagem01=Café")));
}

// TEST_P bodies do not run until their suite is instantiated, so the fixture has to be named here.
ORDANIX_NOS_DOIS_MOTORES(ArquivoBoleto);

TEST(ArquivoBoletoNome, PastaDoProgramaDataEChave) {
  // Month and day take two digits, as the 1st of December shows in the next check: 2022_12_01.
  EXPECT_EQ(B::NOME_PROPOSTO("/opt/ordanix", QDate(2022, 2, 24), 15),
            "/opt/ordanix/BOLETOS/INCLUSAO/Boleto_2022_02_24_NumBoleto_15_.txt");
  // This key is above 2147483647, the 32-bit limit, so it would come out wrong if it were narrowed
  // on the way to the name.
  EXPECT_EQ(B::NOME_PROPOSTO("/opt/ordanix", QDate(2022, 12, 1), 40000000000LL),
            "/opt/ordanix/BOLETOS/INCLUSAO/Boleto_2022_12_01_NumBoleto_40000000000_.txt");
}

TEST(ArquivoBoletoGravacao, SubstituiOAnteriorEUmaPastaImpossivelNaoDeixaArquivo) {
  teste::AmbienteArquivos amb;
  const QString caminho = B::NOME_PROPOSTO(amb.programa(), QDate(2022, 2, 24), 15);
  // The first braces are the lines and the second, empty, the warnings, which do not go into the
  // file.
  B::GRAVAR({{"INCLUIRBOLETO", "velho"}, {}}, caminho);
  // The euro sign is byte 80 in Windows-1252 and does not exist in Latin-1, so this also tells the
  // two encodings apart.
  B::GRAVAR({{"INCLUIRBOLETO", "novo €"}, {}}, caminho);
  EXPECT_EQ(lerBytes(caminho), QByteArray("INCLUIRBOLETO\r\nnovo \x80\r\n"));
  // Exactly one file in the folder: replacing the old one leaves no temporary or backup copy
  // beside it.
  EXPECT_EQ(QDir(QFileInfo(caminho).path()).entryList(QDir::Files), QStringList{"Boleto_2022_02_24_NumBoleto_15_.txt"});

  // A file where the folder should be: the folder cannot be made.
  QFile bloqueio(amb.emPrograma("OUTRO"));
  // Must stop the test if it fails, since without this file the folder could be made and the check
  // below would prove nothing.
  ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
  bloqueio.close();
  const QString impossivel = B::NOME_PROPOSTO(amb.emPrograma("OUTRO"), QDate(2022, 2, 24), 15);
  // The failure has to reach the caller as ErroArquivo, so that a boleto file that was not written
  // is not taken for a written one.
  EXPECT_THROW(B::GRAVAR({{"INCLUIRBOLETO"}, {}}, impossivel), ord::ErroArquivo);
  EXPECT_FALSE(QFile::exists(impossivel));
}

}  // namespace

}  // namespace test_arquivo_boleto
