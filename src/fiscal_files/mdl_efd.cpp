#include "fiscal_files/mdl_efd.h"

#include <QFileInfo>

#include <functional>
#include <utility>
#include <vector>

#include "fiscal_files/campos_nfe.h"
#include "fiscal_files/conferencia_campos.h"
#include "fiscal_files/configuracao_arquivos.h"
#include "fiscal_files/linha_lida.h"
#include "fiscal_files/mdl_nf_eletronica.h"
#include "foundation/mdl_globais.h"
#include "platform/arquivo_texto.h"
#include "platform/erro.h"
#include "platform/formato.h"
#include "platform/recusa.h"
#include "platform/transacao_leitura.h"

namespace MDL_EFD {

using arquivos_fiscais::Colunas;
using arquivos_fiscais::Fonte;
using MDL_NF_ELETRONICA::interno::LinhaTxt;

QStringList Registro0000::campos() const {
  return {COD_VER, COD_FIN, DT_INI, DT_FIN, NOME, CNPJ, CPF, UF, IE, COD_MUN, IM, SUFRAMA, IND_PERFIL, IND_ATIV};
}
QStringList Registro0001::campos() const { return {IND_MOV}; }
QStringList Registro0002::campos() const { return {CLAS_ESTAB_IND}; }
QStringList Registro0005::campos() const { return {FANTASIA, CEP, END, NUM, COMPL, BAIRRO, FONE, FAX, EMAIL}; }
QStringList Registro0100::campos() const {
  return {NOME, CPF, CRC, CNPJ, CEP, END, NUM, COMPL, BAIRRO, FONE, FAX, EMAIL, COD_MUN};
}
QStringList Registro0150::campos() const {
  return {COD_PART, NOME, COD_PAIS, CNPJ, CPF, IE, COD_MUN, SUFRAMA, END, NUM, COMPL, BAIRRO};
}
QStringList Registro0190::campos() const { return {UNID, DESCR}; }
QStringList RegistroC100::campos() const {
  return {IND_OPER, IND_EMIT, COD_PART,   COD_MOD,    COD_SIT, SER,    NUM_DOC, CHV_NFE,   DT_DOC,     DT_E_S,
          VL_DOC,   IND_PGTO, VL_DESC,    VL_ABAT_NT, VL_MERC, IND_FRT, VL_FRT, VL_SEG,    VL_OUT_DA,  VL_BC_ICMS,
          VL_ICMS,  VL_BC_ICMS_ST, VL_ICMS_ST, VL_IPI, VL_PIS,  VL_COFINS, VL_PIS_ST, VL_COFINS_ST};
}
QStringList RegistroC170::campos() const {
  return {NUM_ITEM,  COD_ITEM,  DESCR_COMPL, QTD,       UNID,       VL_ITEM,       VL_DESC,        IND_MOV,
          CST_ICMS,  CFOP,      COD_NAT,     VL_BC_ICMS, ALIQ_ICMS, VL_ICMS,       VL_BC_ICMS_ST,  ALIQ_ST,
          VL_ICMS_ST, IND_APUR, CST_IPI,     COD_ENQ,   VL_BC_IPI,  ALIQ_IPI,      VL_IPI,         CST_PIS,
          VL_BC_PIS, ALIQ_PIS,  QUANT_BC_PIS, ALIQ_PIS_REAIS, VL_PIS, CST_COFINS,   VL_BC_COFINS,   ALIQ_COFINS,
          QUANT_BC_COFINS, ALIQ_COFINS_REAIS, VL_COFINS, COD_CTA, VL_ABAT_NT};
}

void LIMPA_REGISTROS_TXT_EFD(REGISTROS_TXT_EFD& registros) { registros = REGISTROS_TXT_EFD{}; }

QString LINHA_EFD(const QString& registro, const QStringList& campos) {
  return MDL_NF_ELETRONICA::interno::linha(registro, campos, true);
}

QString FORMATA_DATA_EFD(const QDate& data) {
  return data.isValid() ? data.toString(QStringLiteral("ddMMyyyy")) : QString();
}

QString FORMATA_VALOR_EFD(double valor) { return ord::formatarDecimais(valor, 2, QLatin1Char(',')); }

std::optional<QString> COMPLETA_ZEROS_SERIE(const QString& serie) {
  if (serie.size() > 3) return std::nullopt;
  return QString(3 - serie.size(), QLatin1Char('0')) + serie;
}

QString RETIRA_ACENTOS(QString& texto) { return MDL_NF_ELETRONICA::RETIRA_ACENTOS(texto); }

namespace {


const Colunas& colunasEmpresa() {
  static const Colunas c = {"RazaoSocial", "CNPJ", "IE", "Inscr_Municipal", "Inscr_Suframa", "Fantasia",
                            "Telefone",    "Fax",  "Email"};
  return c;
}
const Colunas& colunasEnderecoEmpresa() {
  static const Colunas c = {"UF", "Cod_Cidade", "CEP", "Rua", "Numero", "Complemento", "Bairro"};
  return c;
}
const Colunas& colunasCliente() {
  static const Colunas c = {"ID_ENTIDADE_CLIENTE", "ID_ENTIDADE", "ID_ENTIDADE_END", "CNPJ", "RazaoSocial", "IE",
                            "Inscr_Suframa", "Cod_Pais", "Cod_Cidade", "Rua", "Numero", "Complemento", "Bairro"};
  return c;
}
const Colunas& colunasItemSemUnidade() {
  static const Colunas c = {"NUMERO_NFe", "ID_ITEM", "DESCRI_EXT_ITEM"};
  return c;
}
const Colunas& colunasUnidade() {
  static const Colunas c = {"ID_UNIDADE", "Unidade", "Descricao"};
  return c;
}
const Colunas& colunasNota() {
  static const Colunas c = {
      "ID_NOTA_FISCAL_SAIDA", "ID_ENTIDADE_CLIENTE", "DATA_EMISSAO", "DATA_SAIDA", "NUMERO_NFe", "SERIE", "MODELO",
      "ChaveXML", "TIPO_OPERACAO", "TIPO_PAGAMENTO", "MODALIDADE_FRETE", "CNPJ", "TT_VALOR_NOTA", "TT_VALOR_DESCONTO",
      "VALOR_ICMS_DESON", "TT_VALOR_PRODUTOS", "TT_VALOR_FRETE", "TT_VALOR_SEGURO", "TT_OUTRAS", "TT_BC_ICMS",
      "TT_VALOR_ICMS", "TT_BC_ICMS_ST", "TT_VALOR_ICMS_ST", "TT_VALOR_IPI", "TT_VALOR_PIS", "TT_VALOR_COFINS"};
  return c;
}
const Colunas& colunasItem() {
  static const Colunas c = {
      "ID_NOTA_FISCAL_SAIDA", "ID_ITEM", "DESCRI_EXT_ITEM", "QUANTIDADE", "UNIDADE", "VALOR_SUBTOTAL",
      "VALOR_DESCONTO", "ORIGEM", "CST_ICMS", "CFOP", "VALOR_BC_ICMS", "ALIQ_ICMS", "VALOR_ICMS",
      "VALOR_BC_ICMS_ST", "ALIQ_ICMS_ST", "VALOR_ICMS_ST", "CST_IPI", "COD", "VALOR_BC_IPI", "ALIQ_IPI",
      "VALOR_IPI", "CST_PIS", "VALOR_BC_PIS", "ALIQ_PIS", "QUANT_BC_PROD_PIS", "VALOR_ALIQ_PIS", "VALOR_PIS",
      "CST_COFINS", "VALOR_BC_COFINS", "ALIQ_COFINS", "QUANT_BC_PROD_COFINS", "VALOR_ALIQ_COFINS", "VALOR_COFINS"};
  return c;
}

// The period and the company of every statement that lists invoices.
const QString kPeriodo = QStringLiteral("DATA_EMISSAO >= ? AND DATA_EMISSAO <= ? AND ID_EMPRESA = ?");

// The same period on the item view (CON_EFD_C170, alias I), which carries
// its invoice's date and company: filtered there, the planner can take the
// period's invoices first and then only their items, where a filter on the
// invoice view joined beside it is applied after the items of every period
// were read (without statistics, each item against every reference table:
// seconds per file). The invoice view is joined for the number alone.
const QString kPeriodoDosItens = QStringLiteral("I.DATA_EMISSAO >= ? AND I.DATA_EMISSAO <= ? AND I.ID_EMPRESA = ?");
// The period on the invoice view named N.
const QString kPeriodoDasNotas = QStringLiteral("N.DATA_EMISSAO >= ? AND N.DATA_EMISSAO <= ? AND N.ID_EMPRESA = ?");

QString limpo(QString texto) { return RETIRA_ACENTOS(texto); }
QString texto(const Fonte& f, const char* coluna) { return f.comoArmazenado(f.indice(coluna)); }

// The participant's code in |0150| and C100 alike: its CNPJ or CPF as
// stored, or its key when it has none (a customer from abroad).
QString codigoParticipante(const QString& documento, qint64 id) {
  return documento.isEmpty() ? QString::number(id) : documento;
}

// An address outside Brazil (BACEN code 1058, with or without its leading zero).
bool doExterior(const QString& codPais) {
  QString c = codPais.trimmed();
  while (c.startsWith(QLatin1Char('0'))) c.remove(0, 1);
  return !c.isEmpty() && c != QLatin1String("1058");
}

// The "Principal" address counts whatever its deletion mark: an address
// deleted from the register is still where the invoices of the period went.
// A live one comes first, then the lowest key. `x` is the address table's
// alias with its dot, or nothing.
QString enderecoPrincipal(const QString& x = {}) {
  return QStringLiteral("UPPER(%1TIPO_END) = 'PRINCIPAL' ORDER BY %1EXCLUIDO, %1ID_ENTIDADE_END").arg(x);
}

// The records' fields in layout order, with the sizes the bookkeeping keeps
// for the free texts: a longer text is told, not written.
const arquivos_fiscais::ConferenciaCampos& leiauteEfd() {
  using arquivos_fiscais::CampoLeiaute;
  static const arquivos_fiscais::ConferenciaCampos c(
      {{"0000",
        {{"COD_VER"}, {"COD_FIN"}, {"DT_INI"}, {"DT_FIN"}, {"NOME", 100}, {"CNPJ"}, {"CPF"}, {"UF"}, {"IE"},
         {"COD_MUN"}, {"IM"}, {"SUFRAMA"}, {"IND_PERFIL"}, {"IND_ATIV"}}},
       {"0001", {{"IND_MOV"}}},
       {"0002", {{"CLAS_ESTAB_IND"}}},
       {"0005",
        {{"FANTASIA", 60}, {"CEP"}, {"END", 60}, {"NUM"}, {"COMPL", 60}, {"BAIRRO", 60}, {"FONE"}, {"FAX"},
         {"EMAIL"}}},
       {"0100",
        {{"NOME", 100}, {"CPF"}, {"CRC"}, {"CNPJ"}, {"CEP"}, {"END", 60}, {"NUM"}, {"COMPL", 60}, {"BAIRRO", 60},
         {"FONE"}, {"FAX"}, {"EMAIL"}, {"COD_MUN"}}},
       {"0150",
        {{"COD_PART", 60}, {"NOME", 100}, {"COD_PAIS"}, {"CNPJ"}, {"CPF"}, {"IE"}, {"COD_MUN"}, {"SUFRAMA"},
         {"END", 60}, {"NUM"}, {"COMPL", 60}, {"BAIRRO", 60}}},
       {"0190", {{"UNID", 6}, {"DESCR"}}},
       {"C100",
        {{"IND_OPER"},  {"IND_EMIT"},   {"COD_PART", 60}, {"COD_MOD"},  {"COD_SIT"},   {"SER"},
         {"NUM_DOC"},   {"CHV_NFE"},    {"DT_DOC"},       {"DT_E_S"},   {"VL_DOC"},    {"IND_PGTO"},
         {"VL_DESC"},   {"VL_ABAT_NT"}, {"VL_MERC"},      {"IND_FRT"},  {"VL_FRT"},    {"VL_SEG"},
         {"VL_OUT_DA"}, {"VL_BC_ICMS"}, {"VL_ICMS"},      {"VL_BC_ICMS_ST"}, {"VL_ICMS_ST"}, {"VL_IPI"},
         {"VL_PIS"},    {"VL_COFINS"},  {"VL_PIS_ST"},    {"VL_COFINS_ST"}}},
       {"C170",
        {{"NUM_ITEM"},   {"COD_ITEM", 60}, {"DESCR_COMPL"},  {"QTD"},          {"UNID", 6},    {"VL_ITEM"},
         {"VL_DESC"},    {"IND_MOV"},      {"CST_ICMS"},     {"CFOP"},         {"COD_NAT"},    {"VL_BC_ICMS"},
         {"ALIQ_ICMS"},  {"VL_ICMS"},      {"VL_BC_ICMS_ST"}, {"ALIQ_ST"},     {"VL_ICMS_ST"}, {"IND_APUR"},
         {"CST_IPI"},    {"COD_ENQ"},      {"VL_BC_IPI"},    {"ALIQ_IPI"},     {"VL_IPI"},     {"CST_PIS"},
         {"VL_BC_PIS"},  {"ALIQ_PIS"},     {"QUANT_BC_PIS"}, {"ALIQ_PIS_REAIS"}, {"VL_PIS"},   {"CST_COFINS"},
         {"VL_BC_COFINS"}, {"ALIQ_COFINS"}, {"QUANT_BC_COFINS"}, {"ALIQ_COFINS_REAIS"}, {"VL_COFINS"},
         {"COD_CTA"},    {"VL_ABAT_NT"}}}},
      true);
  return c;
}

class Gerador {
 public:
  using Saida = std::function<void(const QString&)>;
  Gerador(ord::Banco& b, const QDate& inicio, const QDate& fim, qint64 empresa, Saida saida)
      : b_(b), periodo_({inicio, fim, empresa}), empresa_(empresa), inicio_(inicio), fim_(fim),
        saida_(std::move(saida)) {}

  void gerar() {
    LIMPA_REGISTROS_TXT_EFD(r_);
    blocoZero();
    participantes();
    unidades();
    blocoC();
  }

 private:
  // The line goes out only when the file can carry it; otherwise the file
  // stops, naming the record, the field and where the text came from.
  template <typename Origem>
  void emitir(const QString& linha, Origem&& origem) {
    if (const auto i = leiauteEfd().conferir(linha)) {
      throw ord::Recusa(arquivos_fiscais::mensagemImpedimento(*i, origem()));
    }
    saida_(linha);
  }

  void blocoZero() {
    const Fonte emp = arquivos_fiscais::lerFonte(
        b_, colunasEmpresa(),
        QStringLiteral("SELECT %1 FROM CON_EMPRESA_ENTIDADE WHERE ID_EMPRESA_EMPRESA = ?").arg(colunasEmpresa().lista()),
        {empresa_});
    const Fonte end = arquivos_fiscais::lerFonte(
        b_, colunasEnderecoEmpresa(),
        QStringLiteral("SELECT %1 FROM CON_EMPRESA_ENDERECO WHERE ID_EMPRESA = ? AND %2")
            .arg(colunasEnderecoEmpresa().lista(), enderecoPrincipal()),
        {empresa_});
    // |0000| and |0005| cannot go out without the company and where it is.
    if (!emp.existe()) throw ord::Recusa(QStringLiteral("Empresa %1 não encontrada.").arg(empresa_));
    if (!end.existe()) {
      throw ord::Recusa(QStringLiteral("A empresa \"%1\" não tem endereço Principal cadastrado. Cadastre-o no "
                                     "participante da empresa e gere o arquivo de novo.")
                          .arg(emp.texto("RazaoSocial")));
    }

    Registro0000& z = r_.r0000;
    z = {};
    z.COD_VER = QStringLiteral("016");
    z.COD_FIN = QStringLiteral("0");
    z.DT_INI = FORMATA_DATA_EFD(inicio_);
    z.DT_FIN = FORMATA_DATA_EFD(fim_);
    z.NOME = limpo(emp.texto("RazaoSocial").left(100));
    z.CNPJ = emp.texto("CNPJ");
    z.UF = end.texto("UF");
    z.IE = emp.texto("IE");
    z.COD_MUN = end.texto("Cod_Cidade");
    z.IM = emp.texto("Inscr_Municipal");
    z.SUFRAMA = emp.texto("Inscr_Suframa");
    z.IND_PERFIL = QStringLiteral("A");
    z.IND_ATIV = QStringLiteral("0");
    const auto daEmpresa = [&] { return QStringLiteral("da empresa \"%1\"").arg(emp.texto("RazaoSocial")); };
    emitir(LINHA_EFD(QStringLiteral("0000"), z.campos()), daEmpresa);

    r_.r0001 = {QStringLiteral("0")};
    emitir(LINHA_EFD(QStringLiteral("0001"), r_.r0001.campos()), daEmpresa);
    r_.r0002 = {QStringLiteral("0002"), QStringLiteral("09")};
    emitir(LINHA_EFD(r_.r0002.REG, r_.r0002.campos()), daEmpresa);

    Registro0005& c = r_.r0005;
    c = {};
    c.FANTASIA = emp.texto("Fantasia");
    c.CEP = end.texto("CEP");
    c.END = limpo(end.texto("Rua"));
    c.NUM = end.texto("Numero");
    c.COMPL = limpo(end.texto("Complemento"));
    c.BAIRRO = limpo(end.texto("Bairro"));
    c.FONE = limpo(emp.texto("Telefone").left(11));
    c.FAX = emp.texto("Fax");
    c.EMAIL = emp.texto("Email");
    emitir(LINHA_EFD(QStringLiteral("0005"), c.campos()), daEmpresa);

    const arquivos_fiscais::ContadorEfd contador = arquivos_fiscais::lerContadorEfd();
    Registro0100& k = r_.r0100;
    k = {};
    k.NOME = contador.nome;
    k.CPF = contador.cpf;
    k.CRC = contador.crc;
    k.EMAIL = contador.email;
    k.COD_MUN = contador.codMunicipio;
    emitir(LINHA_EFD(QStringLiteral("0100"), k.campos()),
           [] { return QStringLiteral("do contador, no arquivo de configuração (Ordanix_Config.INI)"); });
  }

  // One |0150| per customer of the period's invoices, by key, read as the
  // server sends them (a long period names thousands). A customer that is
  // not there, or has no "Principal" address, stops the file naming it.
  void participantes() {
    const QString sql = QStringLiteral(
        "SELECT %1 FROM (SELECT ID_ENTIDADE_CLIENTE FROM CON_EFD_C100 WHERE %2 GROUP BY ID_ENTIDADE_CLIENTE) C "
        "LEFT JOIN ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE_CLIENTE "
        "LEFT JOIN ENTIDADE_ENDERECO A ON A.ID_ENTIDADE_END = (SELECT X.ID_ENTIDADE_END FROM ENTIDADE_ENDERECO X "
        "WHERE X.ID_ENTIDADE = C.ID_ENTIDADE_CLIENTE AND %3%4) "
        "ORDER BY C.ID_ENTIDADE_CLIENTE NULLS FIRST");
    const QString colunas = QStringLiteral(
        "C.ID_ENTIDADE_CLIENTE, E.ID_ENTIDADE, A.ID_ENTIDADE_END, E.CNPJ, E.RazaoSocial, E.IE, E.Inscr_Suframa, "
        "A.Cod_Pais, A.Cod_Cidade, A.Rua, A.Numero, A.Complemento, A.Bairro");
    const QString consulta = sql.arg(colunas, kPeriodo, enderecoPrincipal(QStringLiteral("X.")), b_.limite(1));
    ord::Cursor cursor = b_.cursorCorrido(consulta, periodo_);
    while (cursor.proxima()) {
      const Fonte f(colunasCliente(), cursor);
      const qint64 id = f.inteiro("ID_ENTIDADE_CLIENTE");
      if (f.nulo("ID_ENTIDADE")) {
        throw ord::Recusa(QStringLiteral("O participante de código %1, cliente de uma nota do período, não foi "
                                       "encontrado.")
                            .arg(id));
      }
      if (f.nulo("ID_ENTIDADE_END")) {
        throw ord::Recusa(QStringLiteral("O participante \"%1\" (código %2) não tem endereço Principal cadastrado. "
                                       "Cadastre-o no Cadastro de Participantes e gere o arquivo de novo.")
                            .arg(f.texto("RazaoSocial"))
                            .arg(id));
      }
      Registro0150& p = r_.r0150;
      p = {};
      const QString doc = f.texto("CNPJ");
      p.COD_PART = codigoParticipante(doc, id);
      p.NOME = limpo(f.texto("RazaoSocial"));
      p.COD_PAIS = f.texto("Cod_Pais");
      // Abroad there is neither CNPJ nor CPF; at home fourteen characters
      // make a CNPJ and anything else goes as a CPF.
      if (!doExterior(p.COD_PAIS)) {
        if (doc.size() == 14) p.CNPJ = doc;
        else p.CPF = doc;
      }
      p.IE = f.texto("IE");
      p.COD_MUN = f.texto("Cod_Cidade");
      p.SUFRAMA = f.texto("Inscr_Suframa");
      p.END = limpo(f.texto("Rua"));
      p.NUM = f.texto("Numero");
      p.COMPL = limpo(f.texto("Complemento"));
      p.BAIRRO = limpo(f.texto("Bairro"));
      emitir(LINHA_EFD(QStringLiteral("0150"), p.campos()), [&] {
        return QStringLiteral("do participante \"%1\" (código %2)").arg(f.texto("RazaoSocial")).arg(id);
      });
    }
  }

  // One |0190| per unit the period's items name, by key. An item without a
  // unit would point at no |0190|: the first one stops the file, named.
  void unidades() {
    // The units by key, and in the same reading whether any item has none
    // (its unit's key is empty, or the unit's abbreviation): a period names
    // a handful, kept until they are all known.
    const QString sql = QStringLiteral(
        "SELECT U.ID_UNIDADE, X.Unidade, X.Descricao FROM (SELECT ID_UNIDADE FROM CON_EFD_C170 WHERE %1 "
        "GROUP BY ID_UNIDADE) U LEFT JOIN UNIDADES X ON X.ID_Unidade = U.ID_UNIDADE ORDER BY U.ID_UNIDADE");
    std::vector<Fonte> lidas;
    bool semUnidade = false;
    ord::Cursor cursor = b_.cursor(sql.arg(kPeriodo), periodo_);
    while (cursor.proxima()) {
      Fonte f(colunasUnidade(), cursor);
      if (f.nulo("ID_UNIDADE") || f.texto("Unidade").isEmpty()) semUnidade = true;
      else lidas.push_back(std::move(f));
    }
    if (semUnidade) primeiroSemUnidade();
    for (const Fonte& f : lidas) {
      r_.r0190 = {limpo(f.texto("Unidade")), limpo(f.texto("Descricao"))};
      emitir(LINHA_EFD(QStringLiteral("0190"), r_.r0190.campos()), [&] {
        return QStringLiteral("da unidade \"%1\" (código %2)").arg(f.texto("Unidade"), texto(f, "ID_UNIDADE"));
      });
    }
  }

  // The first item without a unit in the file's order, which stops the file.
  // Read from a cursor planned for all its rows rather than with LIMIT 1:
  // PostgreSQL's plan for a first row walked the period's invoices in order,
  // each against every item of every period.
  void primeiroSemUnidade() {
    ord::Cursor primeiro = b_.cursorEmPartes(
        QStringLiteral("SELECT N.NUMERO_NFe, I.ID_ITEM, I.DESCRI_EXT_ITEM FROM CON_EFD_C170 I "
                       "INNER JOIN CON_EFD_C100 N ON N.ID_NOTA_FISCAL_SAIDA = I.ID_NOTA_FISCAL_SAIDA "
                       "WHERE %1 "
                       "AND (I.ID_UNIDADE IS NULL OR I.UNIDADE IS NULL OR I.UNIDADE = '') "
                       "ORDER BY N.NUMERO_NFe NULLS FIRST, N.ID_NOTA_FISCAL_SAIDA, I.ID_NOTA_FISCAL_SAIDA_ITEM")
            .arg(kPeriodoDosItens),
        periodo_);
    if (primeiro.proxima()) {
      const Fonte semUnidade(colunasItemSemUnidade(), primeiro);
      throw ord::Recusa(QStringLiteral("O item \"%1\" (código %2) da nota %3 não tem unidade de medida. Informe a "
                                     "unidade no item da nota e gere o arquivo de novo.")
                          .arg(semUnidade.texto("DESCRI_EXT_ITEM"), texto(semUnidade, "ID_ITEM"),
                               texto(semUnidade, "NUMERO_NFe")));
    }
  }

  // Invoice by invoice (number, then key) its C100 and its items' C170, the
  // items in the same order.
  void blocoC() {
    if (b_.motor() == ord::Motor::PostgreSQL) blocoCNumaLeitura();
    else blocoCLadoALado();
  }

  // SQLite steps through two statements side by side: the invoices beside
  // their items, one row at a time, so a longer period does not hold more
  // of them at once.
  void blocoCLadoALado() {
    ord::Cursor notas = b_.cursorEmPartes(
        QStringLiteral("SELECT %1 FROM CON_EFD_C100 WHERE %2 ORDER BY NUMERO_NFe NULLS FIRST, ID_NOTA_FISCAL_SAIDA")
            .arg(colunasNota().lista(), kPeriodo),
        periodo_);
    qint64 atual = -1;
    int numeroItem = 0;
    ord::Cursor cursor = b_.cursorEmPartes(
        QStringLiteral("SELECT %1 FROM CON_EFD_C170 I INNER JOIN CON_EFD_C100 N ON N.ID_NOTA_FISCAL_SAIDA = "
                       "I.ID_NOTA_FISCAL_SAIDA WHERE %2 "
                       "ORDER BY N.NUMERO_NFe NULLS FIRST, N.ID_NOTA_FISCAL_SAIDA, I.ID_NOTA_FISCAL_SAIDA_ITEM")
            .arg(colunasItem().lista(QStringLiteral("I")), kPeriodoDosItens),
        periodo_);
    while (cursor.proxima()) {
      const Fonte item(colunasItem(), cursor);
      const qint64 idNota = item.inteiro("ID_NOTA_FISCAL_SAIDA");
      if (idNota != atual) {
        // The invoices before this item's (those without items) and its own.
        while (notas.proxima()) {
          const Fonte n(colunasNota(), notas);
          c100(n);
          if (n.inteiro("ID_NOTA_FISCAL_SAIDA") == idNota) break;
        }
        atual = idNota;
        numeroItem = 0;
      }
      c170(item, ++numeroItem);
    }
    while (notas.proxima()) c100(Fonte(colunasNota(), notas));
  }

  // PostgreSQL reads one statement, each invoice's columns beside each of
  // its items' (an invoice without items on a row of its own), as the
  // server sends it: run as a whole with the server's parallel workers, one
  // round trip, a row held at a time. Two lists side by side would each
  // need a cursor, whose portions the server plans without its workers and
  // answers a round trip each. The period is given to the items too, where
  // the planner takes the period's invoices first and then only their items.
  void blocoCNumaLeitura() {
    static const int chaveDaNota = colunasNota().indice("ID_NOTA_FISCAL_SAIDA");
    static const int primeiraDoItem = static_cast<int>(colunasNota().tamanho());
    ord::Cursor cursor = b_.cursorCorrido(
        QStringLiteral("SELECT %1, %2 FROM CON_EFD_C100 N LEFT JOIN CON_EFD_C170 I ON I.ID_NOTA_FISCAL_SAIDA = "
                       "N.ID_NOTA_FISCAL_SAIDA AND %3 WHERE %4 "
                       "ORDER BY N.NUMERO_NFe NULLS FIRST, N.ID_NOTA_FISCAL_SAIDA, I.ID_NOTA_FISCAL_SAIDA_ITEM")
            .arg(colunasNota().lista(QStringLiteral("N")), colunasItem().lista(QStringLiteral("I")), kPeriodoDosItens,
                 kPeriodoDasNotas),
        periodo_ + periodo_);
    qint64 atual = -1;
    int numeroItem = 0;
    while (cursor.proxima()) {
      const qint64 idNota = cursor.inteiro(chaveDaNota);
      if (idNota != atual) {
        c100(Fonte(colunasNota(), cursor));
        atual = idNota;
        numeroItem = 0;
      }
      if (!cursor.nulo(primeiraDoItem)) c170(Fonte(colunasItem(), cursor, primeiraDoItem), ++numeroItem);
    }
  }

  // C100 and C170 are written straight into their line, field by field in
  // the order of RegistroC100/RegistroC170 (thousands of them per file),
  // each column found by the position it was given once.
  void c100(const Fonte& n) {
    static const Colunas& k = colunasNota();
    static const int tipoOperacao = k.indice("TIPO_OPERACAO"), cnpj = k.indice("CNPJ"),
                     cliente = k.indice("ID_ENTIDADE_CLIENTE"), modelo = k.indice("MODELO"), serie = k.indice("SERIE"),
                     numero = k.indice("NUMERO_NFe"), chave = k.indice("ChaveXML"), emissao = k.indice("DATA_EMISSAO"),
                     saida = k.indice("DATA_SAIDA"), pagamento = k.indice("TIPO_PAGAMENTO"),
                     frete = k.indice("MODALIDADE_FRETE");
    static const int valores1[] = {k.indice("TT_VALOR_NOTA")};
    static const int valores2[] = {k.indice("TT_VALOR_DESCONTO"), k.indice("VALOR_ICMS_DESON"),
                                   k.indice("TT_VALOR_PRODUTOS")};
    static const int valores3[] = {k.indice("TT_VALOR_FRETE"),   k.indice("TT_VALOR_SEGURO"),
                                   k.indice("TT_OUTRAS"),        k.indice("TT_BC_ICMS"),
                                   k.indice("TT_VALOR_ICMS"),    k.indice("TT_BC_ICMS_ST"),
                                   k.indice("TT_VALOR_ICMS_ST"), k.indice("TT_VALOR_IPI"),
                                   k.indice("TT_VALOR_PIS"),     k.indice("TT_VALOR_COFINS")};
    LinhaTxt l(QLatin1StringView("C100"), true);
    const QString indOper = n.comoArmazenado(tipoOperacao).left(1);
    // Issued by the company itself for its exits, by the participant otherwise.
    l << indOper << (indOper == QLatin1String("1") ? QLatin1StringView("0") : QLatin1StringView("1"));
    l << codigoParticipante(n.texto(cnpj), n.inteiro(cliente));
    l.texto(n, modelo) << QLatin1StringView("00");
    l << (n.nulo(serie) ? QString() : COMPLETA_ZEROS_SERIE(n.comoArmazenado(serie)).value_or(QString()));
    l.comoArmazenado(n, numero).texto(n, chave);
    l << FORMATA_DATA_EFD(n.data(emissao)) << FORMATA_DATA_EFD(n.data(saida));
    for (const int i : valores1) l.valorEfd(n, i);
    l << n.comoArmazenado(pagamento).left(1);
    for (const int i : valores2) l.valorEfd(n, i);
    l << n.comoArmazenado(frete).left(1);
    for (const int i : valores3) l.valorEfd(n, i);
    l << QLatin1StringView("0,00") << QLatin1StringView("0,00");
    notaAtual_ = n.comoArmazenado(numero);
    emitir(l.fechar(), [&] { return QStringLiteral("da nota %1").arg(notaAtual_); });
  }

  void c170(const Fonte& i, int numero) {
    static const Colunas& k = colunasItem();
    static const int item = k.indice("ID_ITEM"), descricao = k.indice("DESCRI_EXT_ITEM"),
                     quantidade = k.indice("QUANTIDADE"), unidade = k.indice("UNIDADE"), origem = k.indice("ORIGEM"),
                     cstIcms = k.indice("CST_ICMS"), cfop = k.indice("CFOP"), cstIpi = k.indice("CST_IPI"),
                     enquadramento = k.indice("COD"), cstPis = k.indice("CST_PIS"), cstCofins = k.indice("CST_COFINS");
    static const int valoresItem[] = {k.indice("VALOR_SUBTOTAL"), k.indice("VALOR_DESCONTO")};
    static const int valoresIcms[] = {k.indice("VALOR_BC_ICMS"),    k.indice("ALIQ_ICMS"),    k.indice("VALOR_ICMS"),
                                      k.indice("VALOR_BC_ICMS_ST"), k.indice("ALIQ_ICMS_ST"), k.indice("VALOR_ICMS_ST")};
    static const int valoresIpi[] = {k.indice("VALOR_BC_IPI"), k.indice("ALIQ_IPI"), k.indice("VALOR_IPI")};
    static const int valoresPis[] = {k.indice("VALOR_BC_PIS"), k.indice("ALIQ_PIS"), k.indice("QUANT_BC_PROD_PIS"),
                                     k.indice("VALOR_ALIQ_PIS"), k.indice("VALOR_PIS")};
    static const int valoresCofins[] = {k.indice("VALOR_BC_COFINS"), k.indice("ALIQ_COFINS"),
                                        k.indice("QUANT_BC_PROD_COFINS"), k.indice("VALOR_ALIQ_COFINS"),
                                        k.indice("VALOR_COFINS")};
    LinhaTxt l(QLatin1StringView("C170"), true);
    l.inteiro(numero);
    l.comoArmazenado(i, item).texto(i, descricao).valorEfd(i, quantidade);
    // The unit as its |0190| line declares it.
    l << unidadeLimpa(i, unidade);
    for (const int v : valoresItem) l.valorEfd(i, v);
    l << QLatin1StringView("1");
    const QString orig = i.texto(origem);
    const QString cst = i.texto(cstIcms);
    l << (!orig.isEmpty() && !cst.isEmpty() ? orig.left(1) + cst.left(2) : QString());
    const QString cfopNat = i.texto(cfop).left(4);
    l << cfopNat << cfopNat;
    for (const int v : valoresIcms) l.valorEfd(i, v);
    l << QLatin1StringView("0") << i.texto(cstIpi).left(2);
    l.texto(i, enquadramento);
    for (const int v : valoresIpi) l.valorEfd(i, v);
    l << i.texto(cstPis).left(2);
    for (const int v : valoresPis) l.valorEfd(i, v);
    l << i.texto(cstCofins).left(2);
    for (const int v : valoresCofins) l.valorEfd(i, v);
    l << QLatin1StringView() << QLatin1StringView("0,00");  // COD_CTA, VL_ABAT_NT
    emitir(l.fechar(), [&] {
      return QStringLiteral("do item %1 da nota %2, \"%3\" (código %4)")
          .arg(QString::number(numero), notaAtual_, i.texto(descricao), i.comoArmazenado(item));
    });
  }

  // An item's unit cleaned as |0190| writes it, cleaned once per text: a
  // period's thousands of items name a handful of units.
  QString unidadeLimpa(const Fonte& i, int coluna) {
    const QByteArrayView bytes = i.utf8(coluna);
    if (bytes.isEmpty()) return limpo(i.texto(coluna));  // not a text (or empty): the long way
    for (const auto& [texto, limpa] : unidades_) {
      if (QByteArrayView(texto) == bytes) return limpa;
    }
    QString limpa = limpo(i.texto(coluna));
    if (unidades_.size() < 64) unidades_.emplace_back(bytes.toByteArray(), limpa);
    return limpa;
  }

  ord::Banco& b_;
  const ord::Params periodo_;
  qint64 empresa_;
  QDate inicio_;
  QDate fim_;
  Saida saida_;
  REGISTROS_TXT_EFD r_;
  std::vector<std::pair<QByteArray, QString>> unidades_;
  QString notaAtual_;  // the number of the invoice whose items follow
};

void gerar(const QDate& inicio, const QDate& fim, qint64 idEmpresa, const Gerador::Saida& saida) {
  auto& b = ord::CONEXAO_BANCO();
  ord::TransacaoLeitura leitura(b);
  Gerador(b, inicio, fim, idEmpresa, saida).gerar();
  leitura.encerrar();
}

}  // namespace

QStringList MONTA_TXT_BLOCO_C(const QDate& inicio, const QDate& fim, qint64 idEmpresa) {
  QStringList linhas;
  gerar(inicio, fim, idEmpresa, [&](const QString& l) { linhas << l; });
  return linhas;
}

void ESCREVE_TXT_BLOCO_C(const QDate& inicio, const QDate& fim, qint64 idEmpresa,
                        const std::function<void(const QString&)>& linha) {
  gerar(inicio, fim, idEmpresa, linha);
}

}  // namespace MDL_EFD

const arquivos_fiscais::ConferenciaCampos& arquivos_fiscais::conferenciaEfd() { return MDL_EFD::leiauteEfd(); }
