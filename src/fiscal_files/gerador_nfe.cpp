// The lines of the NF-e TXT file, record by record, from the rows read at once.
#include <QDir>
#include <QHash>

#include <algorithm>

#include "fiscal_files/campos_nfe.h"
#include "fiscal_files/conferencia_campos.h"
#include "fiscal_files/configuracao_arquivos.h"
#include "fiscal_files/dados_nfe.h"
#include "fiscal_files/mdl_nf_eletronica.h"
#include "fiscal_files/paradas_nfe.h"
#include "fiscal_files/tributos_nfe.h"
#include "foundation/mdl_abre_banco.h"
#include "foundation/mdl_funcoes.h"
#include "foundation/mdl_globais.h"
#include "platform/arquivo_texto.h"
#include "platform/transacao_leitura.h"

namespace MDL_NF_ELETRONICA {

using namespace interno;

// Assigning a freshly built struct, instead of clearing member by member, means a field added to
// it later is reset here too.
void LIMPA_REGISTROS_TXT_NFE(REGISTROS_TXT_NFE& registros) { registros = REGISTROS_TXT_NFE{}; }

// An empty key gives an empty list, so the caller's insert loop runs zero times and no "BA"
// appears. Otherwise the two lines come back in file order, to be inserted one after the other at
// posicaoReferencia. The key's length is not looked at here.
QStringList REGISTROS_REFERENCIA(const QString& chave) {
  if (chave.isEmpty()) return {};
  return {linha(QStringLiteral("BA")), linha(QStringLiteral("BA02"), {chave})};
}

namespace {

// Takes its text by value because RETIRA_ACENTOS changes its argument through a non-const
// reference: the copy lets temporaries and const texts be passed.
QString limpo(QString texto) { return RETIRA_ACENTOS(texto); }

// "YYYY-MM-DDThh:mm:ss" and the offset of Brasília time; empty without a date.
QString dataHora(const QDate& data, const QTime& hora) {
  if (!data.isValid()) return {};
  // A date without a usable hour counts as midnight. An invalid QTime formats to an empty text,
  // which would leave "T-03:00" with no time between.
  const QTime h = hora.isValid() ? hora : QTime(0, 0);
  // The offset depends on the date alone, whatever the hour. A day that VERIFICA_HORARIO_VERAO
  // accepts ends in "-02:00", another in "-03:00".
  return FORMATA_DATA_NFE(data) + QLatin1Char('T') + h.toString(QStringLiteral("HH:mm:ss")) +
         (MDL_FUNCOES::VERIFICA_HORARIO_VERAO(data) ? QStringLiteral("-02:00") : QStringLiteral("-03:00"));
}

// The first n characters of a coded column ("1 - Saída" gives "1"); empty for NULL.
QString inicio(const Fonte& f, const char* coluna, int n = 1) {
  return primeiros(f.comoArmazenado(f.indice(coluna)), n);
}

// Blanks at both ends removed (tabs and line breaks are not blanks).
QString aparaEspacos(QString texto) {
  while (texto.startsWith(QLatin1Char(' '))) texto.remove(0, 1);
  return aparaDireita(texto);
}

// The order of the entries is the order of the fields in the line. The same table feeds the writer
// and, through doLeiaute(), the layout check, so a field added here reaches both.
const Registro kC = {"C",
                     {{.nome = "xNome", .coluna = "RazaoSocial", .corte = 60},
                      {.nome = "xFant", .coluna = "Fantasia", .corte = 60},
                      {.nome = "IE", .coluna = "IE"},
                      {.nome = "IEST", .coluna = "IE_SUBS"},
                      {.nome = "IM", .coluna = "Inscr_Municipal"},
                      {.nome = "CNAE", .coluna = "CNAE"},
                      {.nome = "CRT", .coluna = "ID_CRT", .ref = Ref::Crt, .corte = 1}}};

// The issuer's address: written as stored, only cut (its phone comes from the participant).
const std::vector<Campo> kC05 = {
    {.nome = "xLgr", .coluna = "Rua", .corte = 60},
    {.nome = "nro", .coluna = "Numero", .corte = 60},
    {.nome = "xCpl", .coluna = "Complemento"},
    {.nome = "xBairro", .coluna = "Bairro", .corte = 60},
    {.nome = "cMun", .coluna = "Cod_Cidade"},
    {.nome = "xMun", .coluna = "ID_CIDADE", .ref = Ref::Cidade, .corte = 60},
    {.nome = "UF", .coluna = "ID_ESTADO", .ref = Ref::Uf},
    {.nome = "CEP", .coluna = "CEP"},
    {.nome = "cPais", .coluna = "Cod_Pais"},
    {.nome = "xPais", .coluna = "ID_PAIS", .ref = Ref::Pais},
};
// Kept out of the address tables because a table is evaluated against a single row, and this
// column is read from the participant's row, not from the address.
const Campo kFone = {.nome = "fone", .coluna = "Telefone", .limpeza = Limpeza::Telefone};

// The cut counts characters of the stored text and the cleaning follows. natOp is the field here
// that asks for the opposite order, with Limpeza::AntesDoCorte.
constexpr Limpeza CORTA_LIMPA = Limpeza::DepoisDoCorte;

// The recipient's main address: cleaned, and its number and complement
// without trailing blanks. CEP and fone are made apart.
const std::vector<Campo> kE05 = {
    {.nome = "xLgr", .coluna = "Rua", .corte = 60, .limpeza = CORTA_LIMPA},
    {.nome = "nro", .coluna = "Numero", .corte = 60, .aparaDireita = true},
    {.nome = "xCpl", .coluna = "Complemento", .corte = 60, .aparaDireita = true},
    {.nome = "xBairro", .coluna = "Bairro", .corte = 60, .limpeza = CORTA_LIMPA, .aparaDireita = true},
    {.nome = "cMun", .coluna = "Cod_Cidade", .limpeza = CORTA_LIMPA},
    {.nome = "xMun", .coluna = "ID_CIDADE", .ref = Ref::Cidade, .corte = 60, .limpeza = CORTA_LIMPA},
    {.nome = "UF", .coluna = "ID_ESTADO", .ref = Ref::Uf},
};

// The delivery place, in the order of "G" (xNome, fone, email and IE are made apart).
const std::vector<Campo> kG = {
    {.nome = "xLgr", .coluna = "Rua", .corte = 60, .limpeza = CORTA_LIMPA},
    {.nome = "nro", .coluna = "Numero", .corte = 60},
    {.nome = "xCpl", .coluna = "Complemento", .corte = 60},
    {.nome = "xBairro", .coluna = "Bairro", .corte = 60, .limpeza = CORTA_LIMPA},
    {.nome = "cMun", .coluna = "Cod_Cidade", .limpeza = CORTA_LIMPA},
    {.nome = "xMun", .coluna = "ID_CIDADE", .ref = Ref::Cidade, .corte = 60, .limpeza = CORTA_LIMPA},
    {.nome = "UF", .coluna = "ID_ESTADO", .ref = Ref::Uf},
};

// produto() picks these entries by position: 0 decides whether the record exists, 1 is written
// there as "S" or empty, 2 and 3 are evaluated from the table. Reordering them means changing
// produto() too.
const Registro kI05c = {"I05c",
                        {{.nome = "CEST", .coluna = "ID_CEST", .ref = Ref::Cest, .limpeza = CORTA_LIMPA},
                         {.nome = "indEscala", .coluna = "Escala_Irrelevante"},
                         {.nome = "CNPJFab", .coluna = "Escala_CNPJ_Fabricante"},
                         {.nome = "cBenef", .coluna = "Escala_Codigo"}}};

// nLote must stay first: produto() evaluates it alone to decide whether there is a record, then
// writes the rest from position 1 on.
const Registro kI80 = {"I80",
                       {{.nome = "nLote", .coluna = "Rastreio_Numero"},
                        {.nome = "qLote", .coluna = "Rastreio_Quantidade"},
                        {.nome = "dFab", .coluna = "Rastreio_Data_Producao"},
                        {.nome = "dVal", .coluna = "Rastreio_Data_Validade"},
                        {.nome = "cAgreg", .coluna = "Rastreio_Codigo_Agregacao"}}};

// nDI must stay first, since produto() writes the record only when that field has a text.
const Registro kI18 = {
    "I18",
    {{.nome = "nDI", .coluna = "N_DI"},
     {.nome = "dDI", .coluna = "DATA_DI", .forma = Forma::Data},
     {.nome = "xLocDesemb", .coluna = "LOCAL_DESEMBARACO"},
     {.nome = "UFDesemb", .coluna = "LOCAL_DESEMBARACO_UF"},
     {.nome = "dDesemb", .coluna = "DATA_DESEMBARACO", .forma = Forma::Data},
     // "1 - Marítima" gives 1, "10 - Entrada / Saída Ficta" gives 10.
     {.nome = "tpViaTransp", .coluna = "TIPO_VIA_TRANSPORTE", .corte = 2, .aparaDireita = true},
     {.nome = "vAFRMM", .coluna = "VALOR_AFRMM", .forma = Forma::Dec2},
     {.nome = "tpIntermedio", .coluna = "TIPO_INTERMEDIO", .corte = 1},
     {.nome = "CNPJ", .coluna = "CNPJ_ENCOMENDANTE", .limpeza = CORTA_LIMPA},
     {.nome = "UFTerceiro", .coluna = "UF_ENCOMENDANTE"},
     {.nome = "cExportador", .coluna = "COD_EXPORTADOR"}}};

// nAdicao must stay first, as it decides whether the addition is written. A discount of zero or
// less leaves vDescDI empty instead of writing "0.00".
const Registro kI25 = {"I25",
                       {{.nome = "nAdicao", .coluna = "N_ADICAO"},
                        {.nome = "nSeqAdic", .coluna = "N_SEQUENCIAL"},
                        {.nome = "cFabricante", .coluna = "COD_FABRICANTE"},
                        {.nome = "vDescDI", .coluna = "VALOR_DESCONTO_ADICAO", .forma = Forma::Dec2,
                         .vazio = Vazio::SeNaoPositivo},
                        {.nome = "nDraw", .coluna = "N_DRAWBACK_CONCESSORIO"}}};

constexpr Forma D2 = Forma::Dec2;

// The unit (uCom and uTrib) and the NCM of an invoice item, as "I" writes them.
const Campo kUCom = {.nome = "uCom", .coluna = "ID_Unidade", .ref = Ref::Unidade, .limpeza = CORTA_LIMPA};
// Both the completeness check and record "I" evaluate this one definition, so the check judges the
// same text the record will carry.
const Campo kNcm = {.nome = "NCM", .coluna = "ID_NCM", .ref = Ref::Ncm};

// These totals are the invoice's stored columns, not sums made from the items written above them:
// a change to how an item is written does not move them.
const Registro kW02 = {"W02",
                       {{.nome = "vBC", .coluna = "TT_BC_ICMS", .forma = D2},
                        {.nome = "vICMS", .coluna = "TT_VALOR_ICMS", .forma = D2},
                        {.nome = "vICMSDeson", .coluna = "TT_VALOR_ICMS_Deson", .forma = D2},
                        {.nome = "vFCP", .coluna = "TT_VALOR_FCP", .forma = D2},
                        {.nome = "vBCST", .coluna = "TT_BC_ICMS_ST", .forma = D2},
                        {.nome = "vST", .coluna = "TT_VALOR_ICMS_ST", .forma = D2},
                        {.nome = "vFCPST", .coluna = "TT_VALOR_FCP_ST", .forma = D2},
                        {.nome = "vFCPSTRet", .coluna = "TT_VALOR_FCP_ST_Ret", .forma = D2},
                        {.nome = "vProd", .coluna = "TT_VALOR_PRODUTOS", .forma = D2},
                        {.nome = "vFrete", .coluna = "TT_VALOR_FRETE", .forma = D2},
                        {.nome = "vSeg", .coluna = "TT_VALOR_SEGURO", .forma = D2},
                        {.nome = "vDesc", .coluna = "TT_VALOR_DESCONTO", .forma = D2},
                        {.nome = "vII", .coluna = "TT_VALOR_II", .forma = D2},
                        {.nome = "vIPI", .coluna = "TT_VALOR_IPI", .forma = D2},
                        {.nome = "vIPIDevol", .coluna = "TT_VALOR_IPI_DEVOL", .forma = D2},
                        {.nome = "vPIS", .coluna = "TT_VALOR_PIS", .forma = D2},
                        {.nome = "vCOFINS", .coluna = "TT_VALOR_COFINS", .forma = D2},
                        {.nome = "vOutro", .coluna = "TT_OUTRAS", .forma = D2},
                        {.nome = "vNF", .coluna = "TT_VALOR_NOTA", .forma = D2},
                        {.nome = "vTotTrib", .coluna = "TT_VALOR_TRIB", .forma = D2}}};

const Registro kW04c = {"W04c",
                        {{.nome = "vFCPUFDest", .coluna = "TT_VALOR_FCP_UF_Dest", .forma = D2},
                         {.nome = "vICMSUFDest", .coluna = "TT_VALOR_ICMS_UF_Dest", .forma = D2},
                         {.nome = "vICMSUFRemet", .coluna = "TT_VALOR_ICMS_UF_Remet", .forma = D2}}};

// A null weight is written as "0.000" while the other columns have no such substitute. The record
// as a whole depends on qVol, decided in transporte().
const Registro kX26 = {"X26",
                       {{.nome = "qVol", .coluna = "QUANT_VOLUME"},
                        {.nome = "esp", .coluna = "ESPECIE_VOLUME"},
                        {.nome = "marca", .coluna = "MARCA_VOLUME"},
                        {.nome = "nVol", .coluna = "NUMERACAO_VOLUME"},
                        {.nome = "pesoL", .coluna = "PESO_LIQUIDO", .forma = Forma::Dec3, .seNulo = "0.000"},
                        {.nome = "pesoB", .coluna = "PESO_BRUTO", .forma = Forma::Dec3, .seNulo = "0.000"}}};

// Written only when UF_EMBARQUE has a text; the other two places alone do not bring the record
// out.
const Registro kZA = {"ZA",
                      {{.nome = "UFSaidaPais", .coluna = "UF_EMBARQUE"},
                       {.nome = "xLocExporta", .coluna = "LOCAL_EMBARQUE"},
                       {.nome = "xLocDespacho", .coluna = "LOCAL_DESPACHO"}}};

using arquivos_fiscais::CampoLeiaute;
using arquivos_fiscais::RegistroLeiaute;

// The names of a record's fields as their table gives them, then those the
// writer adds after them; `limites` sets the size of the named ones.
RegistroLeiaute doLeiaute(const char* tag, const std::vector<Campo>& campos, std::vector<CampoLeiaute> depois = {},
                          const std::vector<CampoLeiaute>& limites = {}) {
  // The table's fields go first and the added ones after them, the same order in which the writer
  // appends values to the evaluated table. For "C05" that is the kC05 fields, then fone.
  RegistroLeiaute r{tag, {}};
  for (const Campo& c : campos) r.campos.push_back({c.nome});
  r.campos.insert(r.campos.end(), depois.begin(), depois.end());
  // Limits find their field by name, so their own order is free. A name that matches no field
  // changes nothing and raises no error, so a misspelt limit would go unnoticed.
  for (const CampoLeiaute& l : limites) {
    for (CampoLeiaute& c : r.campos) {
      // The names are char pointers: comparing them with == would compare addresses, not texts.
      if (qstrcmp(c.nome, l.nome) == 0) c.maximo = l.maximo;
    }
  }
  return r;
}

// Every record the file holds with its fields in layout order, and the size
// the emitter's layout gives each free text that the writer does not cut
// itself (what it cuts is cut to the layout's size already). Both layouts
// share the names: the previous one only lacks the last field of "B" and "YA".
const arquivos_fiscais::ConferenciaCampos& leiauteNfe() {
  // Built on the first call and kept for the life of the program. A number beside a name is the
  // largest size for a text the writer passes on whole: xJust has 256 because identificacao()
  // writes the justification uncut, while natOp has none because it is cut to 60 there. When a
  // writer gains, loses or moves a field, change its entry here as well, and when a cut is
  // removed, give the field a size.
  static const arquivos_fiscais::ConferenciaCampos c(
      {
          {"NOTA FISCAL", {{"qtdNotas"}}},
          {"A", {{"versao"}, {"Id"}, {"pk_nItem"}}},
          {"B", {{"cUF"}, {"cNF"}, {"natOp"}, {"mod"}, {"serie"}, {"nNF"}, {"dhEmi"}, {"dhSaiEnt"}, {"tpNF"},
                 {"idDest"}, {"cMunFG"}, {"tpImp"}, {"tpEmis"}, {"cDV"}, {"tpAmb"}, {"finNFe"}, {"indFinal"},
                 {"indPres"}, {"procEmi"}, {"verProc"}, {"dhCont"}, {"xJust", 256}, {"indIntermed"}}},
          {"BA02", {{"refNFe"}}},
          doLeiaute(kC.tag, kC.campos),
          {"C02", {{"CNPJ"}}},
          {"C02a", {{"CPF"}}},
          doLeiaute("C05", kC05, {{kFone.nome}}, {{"xCpl", 60}}),
          {"E", {{"xNome"}, {"indIEDest"}, {"IE"}, {"ISUF"}, {"IM"}, {"email", 60}}},
          {"E02", {{"CNPJ"}}},
          {"E03", {{"CPF"}}},
          {"E03a", {{"idEstrangeiro"}}},
          doLeiaute("E05", kE05, {{"CEP"}, {"cPais"}, {"xPais"}, {kFone.nome}}),
          doLeiaute("G", kG, {{"xNome"}, {"CEP"}, {"cPais"}, {"xPais"}, {kFone.nome}, {"email", 60}, {"IE"}}),
          {"G02", {{"CNPJ"}}},
          {"G02a", {{"CPF"}}},
          {"GA02", {{"CNPJ"}}},
          {"H", {{"nItem"}, {"infAdProd", 500}}},
          {"I", {{"cProd"}, {"cEAN"}, {"xProd"}, {"NCM"}, {"EXTIPI"}, {"CFOP"}, {"uCom", 6}, {"qCom"}, {"vUnCom"},
                 {"vProd"}, {"cEANTrib"}, {"uTrib", 6}, {"qTrib"}, {"vUnTrib"}, {"vFrete"}, {"vSeg"}, {"vDesc"},
                 {"vOutro"}, {"indTot"}, {"xPed", 15}, {"nItemPed", 6}, {"nFCI"}}},
          doLeiaute(kI05c.tag, kI05c.campos),
          doLeiaute(kI80.tag, kI80.campos, {}, {{"nLote", 20}, {"cAgreg", 20}}),
          doLeiaute(kI18.tag, kI18.campos, {}, {{"nDI", 15}, {"xLocDesemb", 60}, {"cExportador", 60}}),
          doLeiaute(kI25.tag, kI25.campos, {}, {{"cFabricante", 60}}),
          {"O", {{"CNPJProd"}, {"cSelo", 60}, {"qSelo"}, {"cEnq"}}},
          doLeiaute(kW02.tag, kW02.campos),
          doLeiaute(kW04c.tag, kW04c.campos),
          {"X", {{"modFrete"}}},
          {"X03", {{"xNome"}, {"IE"}, {"xEnder"}, {"xMun", 60}, {"UF"}}},
          {"X04", {{"CNPJ"}}},
          {"X05", {{"CPF"}}},
          {"X18", {{"placa", 7}, {"UF"}, {"RNTC", 20}}},
          doLeiaute(kX26.tag, kX26.campos, {}, {{"esp", 60}, {"marca", 60}, {"nVol", 60}}),
          {"Y02", {{"nFat"}, {"vOrig"}, {"vDesc"}, {"vLiq"}}},
          {"Y07", {{"nDup"}, {"dVenc"}, {"vDup"}}},
          {"YA", {{"tPag"}, {"vPag"}, {"indPag"}, {"xPag", 60}}},
          {"YA09", {{"vTroco"}}},
          {"Z", {{"infAdFisco", 2000}, {"infCpl", 5000}}},
          {"YB", {{"CNPJ"}, {"idCadIntTran", 60}}},
          doLeiaute(kZA.tag, kZA.campos, {}, {{"xLocExporta", 60}, {"xLocDespacho", 60}}),
          {"ZD", {{"CNPJ"}, {"xContato", 60}, {"email", 60}, {"fone", 14}}},
      },
      false);
  return c;
}

// Turns the rows of one invoice into lines. The calls go in order: itensCompletos(), gerar() if
// that returned true, then conferir(). Lines pile up in saida_, and reg_ carries values from the
// record that makes them to later records that repeat or test them. One object serves one invoice,
// because gerar() moves saida_ out and reg_ is not reset between runs.
class Gerador {
 public:
  // The rows and the references are held by reference and must outlive the object. The
  // configuration is read once here, so "GA02" and "ZD" of one file come from the same reading.
  Gerador(const DadosNfe& d, LayoutTxt layout, Referencias& refs)
      : d_(d), layout_(layout), refs_(refs), cfg_(arquivos_fiscais::lerConfiguracaoNfe()), tributos_(refs) {}

  // The emitter refuses an item without a unit or an NCM, and the EFD
  // refuses it only at the end of the month: the file is not made, and the
  // message names each such item.
  bool itensCompletos(ConteudoTxtNfe& c) {
    // Gathers the faults of the whole invoice before stopping, so the user can correct them in one
    // go. The unit texts made here stay in unidades_ and are reused by produto().
    QString faltas;
    int numero = 0;
    for (const ItemNota& i : d_.itens) {
      // Counts complete items too, so the number in the message equals the one itens() writes in
      // "H" for the same item.
      ++numero;
      QStringList falta;
      // Tests the finished text, not the key: a key that leads to an empty text is reported like a
      // missing one.
      if (porChave(kUCom, i.item, unidades_).isEmpty()) falta << QStringLiteral("sem unidade de medida");
      if (porChave(kNcm, i.item, ncms_).isEmpty()) falta << QStringLiteral("sem NCM");
      if (falta.isEmpty()) continue;
      const qint64 codigo = i.item.inteiro("ID_ITEM");
      // Passing the strings in one arg() call fills the places in a single pass, so a "%2" inside
      // a description is not taken for a place to fill. An item lacking both gives "Item 3:
      // PARAFUSO (código 51): sem unidade de medida, sem NCM".
      faltas += QStringLiteral("\nItem %1: %2%3: %4")
                    .arg(QString::number(numero), i.item.texto("DESCRI_ITEM"),
                         codigo > 0 ? QStringLiteral(" (código %1)").arg(codigo) : QString(),
                         falta.join(QStringLiteral(", ")));
    }
    // An invoice with no items also passes here, since there is nothing to complain of; gerar()
    // stops that case with PARADA_ITENS.
    if (faltas.isEmpty()) return true;
    // faltas already begins with a line break, so the one added before it leaves a blank line
    // under the heading.
    c.parada = PARADA_ITENS_INCOMPLETOS + QLatin1Char('\n') + faltas + QStringLiteral("\n\n") + ORIENTACAO_ITENS_INCOMPLETOS;
    // Makes the caller show the message and leave before the save dialog opens.
    c.paradaAntesDoDialogo = true;
    return false;
  }

  // The order of the steps is the order of the records, and also a dependency: identificacao() and
  // destinatario() fill the reg_ values that the taxes, transport notes and billing read later.
  // When the customer, the address or the items are missing, c.parada is set without
  // paradaAntesDoDialogo, so the caller still shows the dialog and may ask for the key before it
  // reports the stop and writes no file.
  void gerar(ConteudoTxtNfe& c) {
    // Some fifteen lines an item, and the header's and the totals' few.
    saida_.reserve(static_cast<qsizetype>(d_.itens.size()) * 16 + 64);
    // Must run first: it records the place of "BA" from the number of lines written so far.
    identificacao(c);
    emitente();
    if (!d_.cliente.existe()) {
      c.parada = PARADA_CLIENTE;
    } else if (!d_.enderecoCliente.existe()) {
      c.parada = PARADA_ENDERECO_CLIENTE;
    } else {
      destinatario();
      if (d_.itens.empty()) {
        c.parada = PARADA_ITENS;
      } else {
        itens();
        totais();
        transporte();
        cobrancaEInformacoes();
      }
    }
    // Moves the lines out, also the partial ones left by a stop; c.parada is what keeps those from
    // being written to disk.
    c.linhas = std::move(saida_);
  }

  // The first line the file cannot carry stops it before anything is asked,
  // naming the record, the field and whose text it is.
  void conferir(ConteudoTxtNfe& c) const {
    // Number of the item the current line belongs to, 0 outside the items. Lines carry no item
    // number of their own apart from "H", so it is followed while walking.
    int item = 0;
    for (const QString& l : std::as_const(c.linhas)) {
      // Comparing with the bar included keeps "W02|" and the like from matching. "W" opens the
      // totals, so from there on a text is traced to the invoice or a participant, no longer to
      // the last item.
      if (l.startsWith(u"H|")) ++item;
      else if (l.startsWith(u"W|")) item = 0;
      // The check stops at the first impediment found; correcting that text may bring up the next
      // one on another run.
      if (const auto i = leiauteNfe().conferir(l)) {
        // The tag is a view into the line, not a copy. It stays valid because c.linhas is left
        // unchanged while the message is made.
        const QStringView tag = QStringView(l).left(l.indexOf(QLatin1Char('|')));
        c.parada = arquivos_fiscais::mensagemImpedimento(*i, origem(tag, item));
        c.paradaAntesDoDialogo = true;
        return;
      }
    }
  }

 private:
  QString t(const Campo& c, const Fonte& f) { return avaliar(c, f, refs_); }

  // The text of a field that is a reference's text alone (its key, cut and
  // cleaned), made once per key: the items of an invoice name a few units
  // and NCMs over and over, and cleaning a text is dearer than finding it.
  using PorChave = QHash<qint64, QString>;
  // The cache is looked up by key alone, so one cache may serve only one field: the unit with key
  // 3 and the NCM with key 3 would otherwise answer for each other. With ten items in unit 3, the
  // text is made once and found nine times.
  QString porChave(const Campo& c, const Fonte& f, PorChave& feitos) {
    const int i = f.indice(c.coluna);
    // A null key and a stored 0 share entry 0, so items without a reference are also evaluated a
    // single time.
    const qint64 chave = f.nulo(i) ? 0 : f.inteiro(i);
    const auto it = feitos.constFind(chave);
    if (it != feitos.constEnd()) return *it;
    return *feitos.insert(chave, t(c, f));
  }
  QStringList campos(const std::vector<Campo>& c, const Fonte& f) { return avaliar(c, f, refs_); }
  // This form evaluates a field table against one row. The one below takes finished values, for
  // records whose fields are computed or come from several rows.
  void escrever(const Registro& r, const Fonte& f) { saida_ << LinhaTxt(r.tag).campos(r.campos, f, refs_).fechar(); }
  void escrever(const char* tag, const QStringList& valores = {}) { saida_ << linha(QString::fromLatin1(tag), valores); }

  // "NOTA FISCAL", "A", "B"; the place of "BA"/"BA02".
  void identificacao(ConteudoTxtNfe& c) {
    const Fonte& n = d_.nota;
    escrever("NOTA FISCAL", {QStringLiteral("1")});
    escrever("A", {QStringLiteral("4.00"), QStringLiteral("NFe"), QString()});

    // The invoice's own database key serves as cNF, padded to eight digits: 1234 gives "00001234".
    // A key of nine digits or more leaves the field empty instead of being cut.
    const QString chave = QString::number(n.inteiro("ID_NOTA_FISCAL_SAIDA"));
    // Kept in reg_ and not just written to "B", because the tax records receive reg_ with each
    // item.
    reg_.idDest = inicio(n, "DESTINO_OPERACAO");
    reg_.finNFe = inicio(n, "FINALIDADE_EMISSAO");
    // Besides closing "B" in the current layout, this value decides in cobrancaEInformacoes()
    // whether "YB" is written.
    reg_.indIntermed = n.inteiro("ID_ENTIDADE_MARKETPLACE") > 0 ? QStringLiteral("1") : QStringLiteral("0");
    // The date is what declares contingency: a justification stored without a valid date is left
    // out of "B".
    const bool contingencia = n.data("DATA_CONTINGENCIA").isValid();
    QStringList b = {
        t({.nome = "cUF", .coluna = "ID_ESTADO", .ref = Ref::CodEstado}, d_.enderecoEmitente),
        chave.size() > 8 ? QString() : chave.rightJustified(8, QLatin1Char('0')),
        t({.nome = "natOp", .coluna = "NATUREZA_OPERACAO", .corte = 60, .limpeza = Limpeza::AntesDoCorte}, n),
        t({.nome = "mod", .coluna = "MODELO"}, n),
        t({.nome = "serie", .coluna = "SERIE"}, n),
        t({.nome = "nNF", .coluna = "NUMERO_NFe"}, n),
        dataHora(n.data("DATA_EMISSAO"), n.hora("HORA_EMISSAO")),
        dataHora(n.data("DATA_SAIDA"), n.hora("HORA_SAIDA")),
        inicio(n, "TIPO_OPERACAO"),
        reg_.idDest,
        t({.nome = "cMunFG", .coluna = "Cod_Cidade"}, d_.enderecoEmitente),
        inicio(n, "FORMATO_IMPRESSAO"),
        inicio(n, "TIPO_EMISSAO"),
        QString(),  // cDV: the emitter computes the access key
        QStringLiteral("1"),
        reg_.finNFe,
        inicio(n, "CONSUMIDOR_FINAL"),
        inicio(n, "COMPRADOR_PRESENTE"),
        inicio(n, "PROCESSO_EMISSAO"),
        QStringLiteral("4.00"),
        dataHora(n.data("DATA_CONTINGENCIA"), n.hora("HORA_CONTINGENCIA")),
        contingencia ? n.texto("JUST_CONTINGENCIA") : QString(),
    };
    // Appended last, so the fields before it keep the same positions in both layouts.
    if (layout_ == LayoutTxt::Atual) b << reg_.indIntermed;
    escrever("B", b);

    // Three lines have been written by now, "NOTA FISCAL", "A" and "B", so the position is 3: the
    // reference lines will push "C" down. A line added before this point is counted by itself, but
    // one inserted into c.linhas later, ahead of this place, would make the position wrong.
    c.posicaoReferencia = static_cast<int>(saida_.size());
    c.chaveReferenciada = n.texto("BA02_refNFe");
    // The user is asked for a key only when the stored one does not have 44 characters and the
    // purpose is 2 or 4. With purpose 1 a stored key is used as it is, and an empty one gives no
    // reference lines.
    c.pedirChaveReferenciada =
        c.chaveReferenciada.size() != 44 && (reg_.finNFe == QLatin1String("2") || reg_.finNFe == QLatin1String("4"));
  }

  // "C", "C02" or "C02a", "C05".
  void emitente() {
    const Fonte& e = d_.emitente;
    escrever(kC, e);
    // The CNPJ column holds either document, told apart by length: 14 characters go to "C02", 11
    // to "C02a", and another length writes neither record.
    const QString doc = e.texto("CNPJ");
    if (doc.size() == 14) escrever("C02", {doc});
    else if (doc.size() == 11) escrever("C02a", {doc});
    // The phone goes last because leiauteNfe() names it after the kC05 fields.
    escrever("C05", campos(kC05, d_.enderecoEmitente) << t(kFone, e));
  }

  // "E" and its document, "E05", "G" and its document, "GA", "GA02".
  void destinatario() {
    const Fonte& cli = d_.cliente;
    const Fonte& end = d_.enderecoCliente;
    // Kept because the delivery record "G" repeats this name.
    reg_.E_xNome = t({.nome = "xNome", .coluna = "RazaoSocial", .corte = 60, .limpeza = CORTA_LIMPA}, cli);
    const QString ie = cli.texto("IE");
    // The contributor flag is tested first: a non-contributor gets 9 even with an IE stored, a
    // contributor gets 2 without an IE and 1 with one. The IE itself is written in "E" as stored,
    // whichever code results.
    reg_.indIEDest = !cli.logico("Contribuinte_ICMS") ? QStringLiteral("9")
                     : ie.isEmpty()                    ? QStringLiteral("2")
                                                       : QStringLiteral("1");
    reg_.E_email = cli.texto("Email_NFe");
    escrever("E", {reg_.E_xNome, reg_.indIEDest, ie, cli.texto("Inscr_Suframa"), cli.texto("Inscr_Municipal"),
                   reg_.E_email});
    // Unlike the issuer, the customer gets a document record in each case: what fits neither "E02"
    // nor "E03" goes to "E03a", an empty text included.
    const QString doc = cli.texto("CNPJ");
    if (doc.size() == 14 && doc != QLatin1String("00000000000000")) escrever("E02", {doc});
    else if (doc.size() == 11) escrever("E03", {doc});
    else escrever("E03a", {doc});

    // The positions below follow kE05: 0 is the street and 1 the number. Reordering that table
    // would make the delivery comparison use other fields.
    QStringList e05 = campos(kE05, end);
    reg_.E05_xLgr = e05[0];
    reg_.E05_nro = e05[1];
    // A code that lost its leading zero gets it back: "1310100" becomes "01310100". A null one, or
    // one longer than eight characters, leaves the field empty.
    const QString cep = end.texto("CEP");
    e05 << (end.nulo("CEP") || cep.size() > 8 ? QString() : cep.rightJustified(8, QLatin1Char('0')))
        << end.texto("Cod_Pais") << t({.nome = "xPais", .coluna = "ID_PAIS", .ref = Ref::Pais}, end);
    reg_.E05_fone = t(kFone, cli);
    escrever("E05", e05 << reg_.E05_fone);

    // The delivery place, when the invoice's address is not the main one.
    const Fonte& ent = d_.enderecoEntrega;
    // Evaluated before knowing whether "G" is needed, because entregaEmOutroEndereco() decides
    // from these very texts. They stay in reg_ for the delivery note in "Z". The positions 0, 1,
    // 2, 5 and 6 follow kG.
    const QStringList g = campos(kG, ent);
    reg_.G_xLgr = g[0];
    reg_.G_nro = g[1];
    reg_.G_xCpl = g[2];
    reg_.G_xMun = g[5];
    reg_.G_UF = g[6];
    // Name, phone and e-mail repeat the customer's from "E" and "E05"; the postal code, country
    // and IE are the delivery address's own.
    if (entregaEmOutroEndereco()) {
      escrever("G", QStringList(g) << reg_.E_xNome << ent.texto("CEP") << ent.texto("Cod_Pais")
                                   << t({.nome = "xPais", .coluna = "ID_PAIS", .ref = Ref::Pais}, ent)
                                   << reg_.E05_fone << reg_.E_email << ent.texto("IE"));
      if (doc.size() == 14) escrever("G02", {doc});
      else if (doc.size() == 11) escrever("G02a", {doc});
    }
    // Written with or without a delivery place. The authorised CNPJ comes from the configuration,
    // not from the invoice.
    escrever("GA");
    escrever("GA02", {cfg_.cnpjAutorizadoXml});
  }

  // Where the text of a record's field comes from, for the stop's message.
  QString origem(QStringView tag, int item) const {
    // The invoice number goes into each of the answers below, so the user can find the text even
    // when it belongs to a participant.
    const QString nota = QStringLiteral("nota %1").arg(d_.nota.texto("NUMERO_NFe"));
    const auto participante = [&](const char* papel, const Fonte& f) {
      return QStringLiteral("%1 \"%2\" (código %3), %4")
          .arg(QLatin1StringView(papel), f.texto("RazaoSocial"), f.comoArmazenado(f.indice("ID_ENTIDADE")), nota);
    };
    const auto em = [&](std::initializer_list<const char16_t*> tags) {
      return std::any_of(tags.begin(), tags.end(), [&](const char16_t* t) { return tag == QStringView(t); });
    };
    // A record missing from these lists is attributed to the current item or, outside the items,
    // to the invoice. A new record that carries a participant's text therefore needs its tag added
    // here.
    if (em({u"C", u"C02", u"C02a", u"C05"})) return participante("do emitente", d_.emitente);
    if (em({u"E", u"E02", u"E03", u"E03a", u"E05", u"G", u"G02", u"G02a"})) return participante("do cliente", d_.cliente);
    if (em({u"X03", u"X04", u"X05"})) return participante("da transportadora", d_.transportadora);
    if (em({u"YB"})) return participante("do intermediador", d_.marketplace);
    if (em({u"GA02", u"ZD"})) return QStringLiteral("do arquivo de configuração (Ordanix_Config.INI), %1").arg(nota);
    // The item number starts at 1, hence the subtraction for the index. 0 means the line is
    // outside the items, and the upper bound protects the access to the vector.
    if (item > 0 && item <= static_cast<int>(d_.itens.size())) {
      const Fonte& it = d_.itens[static_cast<std::size_t>(item - 1)].item;
      const qint64 codigo = it.inteiro("ID_ITEM");
      return QStringLiteral("do item %1 da %2, \"%3\"%4")
          .arg(QString::number(item), nota, it.texto("DESCRI_ITEM"),
               codigo > 0 ? QStringLiteral(" (código %1)").arg(codigo) : QString());
    }
    return QStringLiteral("da %1").arg(nota);
  }

  // Needs destinatario() to have filled reg_ first. Street and number decide alone: "RUA A, 10"
  // against "RUA A, 12" is another place, while a different complement at the same street and
  // number is not. An empty delivery street means no delivery place.
  bool entregaEmOutroEndereco() const {
    return !reg_.G_xLgr.isEmpty() && !(reg_.G_xLgr == reg_.E05_xLgr && reg_.G_nro == reg_.E05_nro);
  }

  // The lines of one item stay together: "H", then the product's records, then its taxes.
  // conferir() relies on this, since it attributes what follows an "H" to that item.
  void itens() {
    int numero = 0;
    for (const ItemNota& i : d_.itens) {
      saida_ << LinhaTxt("H").inteiro(++numero).texto(i.item, i.item.indice("InfAdProd")).fechar();
      produto(i);
      tributos_.escrever(i.item, reg_, saida_);
    }
  }

  // "I", "I05c", "I80", then each declaration "I18" followed by every addition "I25".
  void produto(const ItemNota& i) {
    // The quantities, prices and descriptions come from the invoice item; the product row supplies
    // the codes and barcodes, and may be absent when the product is gone.
    const Fonte& it = i.item;
    const Fonte& p = i.produto;
    constexpr Vazio POSITIVO = Vazio::SeNaoPositivo;
    static const Campo kQCom = {.nome = "qCom", .coluna = "QUANTIDADE", .forma = Forma::Dec4};
    static const Campo kVUnCom = {.nome = "vUnCom", .coluna = "VALOR_UNITARIO", .forma = Forma::Unitario,
                                  .seNulo = "0.00"};
    static const Campo kCfop = {.nome = "CFOP", .coluna = "ID_CFOP", .ref = Ref::Cfop, .corte = 4};
    static const Campo kProd = {.nome = "vProd", .coluna = "VALOR_SUBTOTAL", .forma = D2, .seNulo = "0.00"};
    // Zero amounts are left empty here, whereas vProd and vUnCom show "0.00" when null.
    static const std::vector<Campo> kValores = {
        {.nome = "vFrete", .coluna = "VALOR_FRETE", .forma = D2, .vazio = POSITIVO},
        {.nome = "vSeg", .coluna = "VALOR_SEGURO", .forma = D2, .vazio = POSITIVO},
        {.nome = "vDesc", .coluna = "VALOR_DESCONTO", .forma = D2, .vazio = POSITIVO},
        {.nome = "vOutro", .coluna = "VALOR_OUTRAS", .forma = D2, .vazio = POSITIVO}};
    // The item's fields with their positions in its rows, taken once.
    static const CampoPosto qCom(kQCom, colunasItem()), vUnCom(kVUnCom, colunasItem()), ncm(kNcm, colunasItem()),
        cfop(kCfop, colunasItem()), prod(kProd, colunasItem());
    // The lambda runs once, on the first item of the first invoice. Column positions are then
    // reused for later items, which holds because they depend on the column list and not on the
    // row.
    static const std::vector<CampoPosto> valores = [] {
      std::vector<CampoPosto> r;
      for (const Campo& c : kValores) r.emplace_back(c, colunasItem());
      return r;
    }();
    static const int descricao = colunasItem().indice("DESCRI_ITEM");

    // Found in the cache that itensCompletos() filled, and not empty, since gerar() runs only
    // after that check passed.
    const QString uCom = porChave(kUCom, it, unidades_);
    LinhaTxt l("I");
    // The external code is used when the product asks for it and the layout is the current one.
    // The previous layout takes ID_ITEM whatever the product says.
    l.texto(p, p.indice(layout_ == LayoutTxt::Atual && p.logico("Enviar_CodInterno_NFe") ? "COD_EXT_ITEM" : "ID_ITEM"),
            60, QLatin1StringView("CFOP9999"));
    l.texto(p, p.indice("EAN_GTIN"));
    l.texto(it, descricao, 120);
    l.campo(ncm, it, refs_);
    l << QLatin1StringView();  // EXTIPI
    l.campo(cfop, it, refs_);
    // The taxable unit, quantity and price are the commercial ones: written
    // once, then their text repeated.
    const qsizetype comercial = l.tamanho();
    (l << uCom).campo(qCom, it, refs_).campo(vUnCom, it, refs_);
    // Marks the end of the three commercial fields before vProd and cEANTrib are added, because
    // those two must not be repeated.
    const qsizetype fimComercial = l.tamanho();
    l.campo(prod, it, refs_);
    l.texto(p, p.indice("EAN_Trib_GTIN"));
    // The two offsets point into the text already built, so uCom, qCom and vUnCom come out again
    // as uTrib, qTrib and vUnTrib. Nothing may be inserted ahead of them between taking the
    // offsets and this call.
    l.repetir(comercial, fimComercial);
    l.campos(valores, it, refs_);
    l << (it.logico("IND_TOT_FAZ_PARTE") ? QLatin1StringView("1") : QLatin1StringView("0"));
    l.texto(it, it.indice("N_PED_COMPRA_CLI"));
    l.texto(it, it.indice("N_PED_COMPRA_CLI_ITEM"));
    l.texto(it, it.indice("FCI"));
    saida_ << l.fechar();

    // Each record only when its first field has a text (a lone blank is none).
    const auto comTexto = [](const QString& t) { return !t.isEmpty() && t != QLatin1String(" "); };
    // Without a CEST key there is no code (nor a row to look up).
    static const int idCest = colunasItem().indice("ID_CEST");
    // The first field is evaluated once, tested, then written, so the test and the line cannot
    // disagree.
    if (const QString cest = it.inteiro(idCest) == 0 ? QString() : t(kI05c.campos[0], it); comTexto(cest)) {
      LinhaTxt l05c(kI05c.tag);
      l05c << cest << (it.logico("Escala_Irrelevante") ? QLatin1StringView("S") : QLatin1StringView());
      saida_ << l05c.campo(kI05c.campos[2], it, refs_).campo(kI05c.campos[3], it, refs_).fechar();
    }
    if (const QString lote = t(kI80.campos[0], it); comTexto(lote)) {
      LinhaTxt l80(kI80.tag);
      l80 << lote;
      // Starts at 1 because the lot number, at position 0, is already in the line.
      for (std::size_t k = 1; k < kI80.campos.size(); ++k) l80.campo(kI80.campos[k], it, refs_);
      saida_ << l80.fechar();
    }

    // One item with two declarations and three additions, all numbered, gives two "I18" and six
    // "I25".
    for (const Fonte& di : i.declaracoes) {
      // Evaluated into a list before writing, because the record depends on its own first field.
      const QStringList i18 = campos(kI18.campos, di);
      if (!i18[0].isEmpty()) escrever(kI18.tag, i18);
      // Additions belong to the item, not to one declaration: all of them follow each one.
      for (const Fonte& ad : i.adicoes) {
        const QStringList i25 = campos(kI25.campos, ad);
        if (!i25[0].isEmpty()) escrever(kI25.tag, i25);
      }
    }
  }

  // The bare "W" is more than a heading: conferir() uses it to know that the items have ended, so
  // it must come before the other totals.
  void totais() {
    escrever("W");
    escrever(kW02, d_.nota);
    escrever(kW04c, d_.nota);
  }

  // "X", "X03", "X04" or "X05", "X18", "X26".
  void transporte() {
    const Fonte& n = d_.nota;
    const Fonte& tr = d_.transportadora;
    const Fonte& end = d_.enderecoTransportadora;
    escrever("X", {inicio(n, "MODALIDADE_FRETE"), QString(), QString()});
    // Written even when the invoice has no carrier. The city is not cut here, which is why
    // leiauteNfe() gives xMun a size of 60 in this record.
    escrever("X03", {primeiros(tr.texto("RazaoSocial"), 60), tr.texto("IE"), primeiros(end.texto("Rua"), 60),
                     t({.nome = "xMun", .coluna = "ID_CIDADE", .ref = Ref::Cidade, .limpeza = CORTA_LIMPA}, end),
                     t({.nome = "UF", .coluna = "ID_ESTADO", .ref = Ref::Uf}, end)});
    const QString doc = tr.texto("CNPJ");
    if (doc.size() == 14) escrever("X04", {doc});
    else if (doc.size() == 11) escrever("X05", {doc});
    // The plate decides the record: a state or RNTC stored without one is not written.
    if (!n.texto("PLACA_VEICULO").isEmpty()) {
      escrever("X18", {n.texto("PLACA_VEICULO"), n.texto("SIGLA_UF_PLACA"), n.texto("RNTC_VEICULO")});
    }
    // The quantity of volumes decides "X26"; weights alone do not bring it out. The test is for
    // text, not for a positive number.
    if (!t({.nome = "qVol", .coluna = "QUANT_VOLUME"}, n).isEmpty()) escrever(kX26, n);
  }

  // "Y", "Y02", "Y07", "YA", "YA09", "Z", "YB", "ZA", "ZD".
  void cobrancaEInformacoes() {
    const Fonte& n = d_.nota;
    // vOrig is a sum of both columns, so one null is enough to leave it empty.
    const bool nulos = n.nulo("TT_VALOR_FATURA") || n.nulo("TT_VALOR_DESCONTO");
    const double fatura = n.numero("TT_VALOR_FATURA");
    const double desconto = n.numero("TT_VALOR_DESCONTO");
    // Formatted once and used in three places: the test for "Y", the last field of "Y02" and the
    // payment value of "YA".
    const QString vLiq = n.nulo("TT_VALOR_FATURA") ? QString() : FORMATA_VALOR_2_DECIMAIS(fatura);
    // The test looks at the rounded text, so an amount that rounds to "0.00" brings no billing
    // record.
    if (positivo(vLiq)) {
      escrever("Y");
      // The stored invoice amount is the net one, and the gross is rebuilt from it: 100.00 with a
      // discount of 10.00 gives vOrig 110.00, vDesc 10.00 and vLiq 100.00.
      escrever("Y02", {n.texto("NUMERO_NFe"), nulos ? QString() : FORMATA_VALOR_2_DECIMAIS(fatura + desconto),
                       n.nulo("TT_VALOR_DESCONTO") ? QString()
                       : desconto > 0              ? FORMATA_VALOR_2_DECIMAIS(desconto)
                                                   : QStringLiteral("0.00"),
                       vLiq});
    }
    // Each title keeps its place among the titles read, written or not.
    int posicao = 0;
    for (const Fonte& titulo : d_.titulos) {
      // Incremented before the value is tested: if the second of three titles has no positive
      // value, the records written are "001" and "003".
      const QString nDup = QString::number(++posicao).rightJustified(3, QLatin1Char('0'));
      const QString vDup = t({.nome = "vDup", .coluna = "Valor_Final", .forma = D2}, titulo);
      if (positivo(vDup)) {
        escrever("Y07", {nDup, t({.nome = "dVenc", .coluna = "Data_Vencimento", .forma = Forma::Data}, titulo), vDup});
      }
    }

    // Two characters are taken because the payment codes are compared as two-digit texts, as with
    // "99" below.
    const QString tPag = inicio(n, "MEIO_PAGAMENTO", 2);
    QStringList ya = {tPag, vLiq, inicio(n, "TIPO_PAGAMENTO")};
    if (layout_ == LayoutTxt::Atual) {
      // The description goes out only with code "99"; for other codes the field is still added,
      // empty, so the record keeps its four fields in the current layout.
      ya << (tPag == QLatin1String("99") ? limpo(n.texto("MEIO_PAGAMENTO_DESCRICAO")) : QString());
    }
    escrever("YA", ya);
    // "YA" is written in any case, "YA09" just when there is change to give.
    const QString vTroco = t({.nome = "vTroco", .coluna = "TT_VALOR_TROCO", .forma = D2}, n);
    if (positivo(vTroco)) escrever("YA09", {vTroco});

    // The output is one record per line, so line breaks in the notes have to go. A CR LF pair is
    // dropped without a blank in its place: "A" and "B" on two lines become "AB".
    QString infCpl = aparaEspacos(n.texto("OBS").remove(QStringLiteral("\r\n")));
    // The same test that wrote "G" adds the address in words, so the record and the note appear
    // together. The texts are those kept from "G", as in " End. Entrega: RUA B, 20, CIDADE-UF
    // FUNDOS".
    if (entregaEmOutroEndereco()) {
      infCpl += QStringLiteral(" End. Entrega: ") + reg_.G_xLgr + QStringLiteral(", ") + reg_.G_nro +
                QStringLiteral(", ") + reg_.G_xMun + QLatin1Char('-') + reg_.G_UF + QLatin1Char(' ') + reg_.G_xCpl;
    }
    escrever("Z", {QString(), infCpl});

    // The previous layout has neither this record nor the indicator in "B", so the two are left
    // out together.
    if (layout_ == LayoutTxt::Atual && reg_.indIntermed == QLatin1String("1")) {
      escrever("YB", {limpo(d_.marketplace.texto("CNPJ")), limpo(d_.marketplace.texto("Fantasia"))});
    }
    if (!n.texto("UF_EMBARQUE").isEmpty()) escrever(kZA, n);
    // The configuration keeps a separate technician phone for each layout; the other three fields
    // are shared.
    escrever("ZD", {cfg_.tecnicoCnpj, cfg_.tecnicoContato, cfg_.tecnicoEmail,
                    layout_ == LayoutTxt::Atual ? cfg_.tecnicoFone : cfg_.tecnicoFoneAnterior});
  }

  const DadosNfe& d_;
  LayoutTxt layout_;
  Referencias& refs_;
  arquivos_fiscais::ConfiguracaoNfe cfg_;
  // Filled as records are written, so a value read before its record was made is still empty.
  REGISTROS_TXT_NFE reg_;
  Tributos tributos_;
  QStringList saida_;
  // One cache for each field, because units and NCMs are numbered independently and their keys can
  // coincide.
  PorChave unidades_, ncms_;
};

}  // namespace

// Reads the rows, checks the items, builds the lines and verifies them, without asking the user
// anything or touching the disk. Problems with the data come back as text in c.parada, while a
// failed statement surfaces as an exception for the caller to show.
ConteudoTxtNfe MONTA_TXT_NFE(qint64 idNotaFiscalSaida, LayoutTxt layout) {
  ConteudoTxtNfe c;
  auto& b = ord::CONEXAO_BANCO();
  Referencias refs(b);
  // Opened before the first read and closed after the last line is made, so what refs still looks
  // up while writing happens within the same transaction as the rows.
  ord::TransacaoLeitura leitura(b);
  const DadosNfe d = carregarDados(b, idNotaFiscalSaida, refs);
  // Tested from the invoice outwards, and the first absence wins: carregarDados() reads the rest
  // only when these three exist, so going on would mean working with rows that were not read.
  if (!d.nota.existe()) c.parada = PARADA_NOTA;
  else if (!d.emitente.existe()) c.parada = PARADA_EMITENTE;
  else if (!d.enderecoEmitente.existe()) c.parada = PARADA_ENDERECO_EMITENTE;
  if (!c.parada.isEmpty()) {
    c.paradaAntesDoDialogo = true;
    return c;
  }

  // Set only after the stops above; a result that carries one of them has no number and no
  // proposed name.
  c.numeroNFe = d.nota.texto("NUMERO_NFe");
  // The number is padded to six digits, so invoice 123 appears as "_000123_". The trade name and
  // the document pass through nomeArquivoSeguro because they are stored texts used in a file name.
  c.nomeProposto = QDir(MDL_ABRE_BANCO::PASTA_DE_TRABALHO())
                       .filePath(MDL_ABRE_BANCO::PASTA_TXT + QLatin1Char('/') + ord::nomeArquivoSeguro(d.fantasiaEmpresa) +
                                 QLatin1Char('_') + COMPLETA_ZEROS_NUMERO_NFE(c.numeroNFe) + QLatin1Char('_') +
                                 ord::nomeArquivoSeguro(d.emitente.texto("CNPJ")) + QStringLiteral("_001_") +
                                 QDate::currentDate().toString(QStringLiteral("dd_MM_yyyy")) +
                                 QStringLiteral("-nfe.txt"));
  Gerador g(d, layout, refs);
  // When items are incomplete nothing is generated, and c.linhas stays empty.
  if (g.itensCompletos(c)) {
    g.gerar(c);
    // Also runs over the partial lines of a stopped generation. An impediment found there replaces
    // the earlier c.parada and moves the message ahead of the dialog.
    g.conferir(c);
  }
  leitura.encerrar();
  return c;
}

}  // namespace MDL_NF_ELETRONICA

// Defined here because leiauteNfe() sits in an unnamed namespace and cannot be reached from other
// sources. It hands out the same object the generator checks with, so both follow one layout.
const arquivos_fiscais::ConferenciaCampos& arquivos_fiscais::conferenciaNfe() { return MDL_NF_ELETRONICA::leiauteNfe(); }
