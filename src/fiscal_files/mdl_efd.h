#pragma once
// MDL_EFD: the EFD ICMS/IPI "Bloco C" file of a company's outgoing invoices
// of a period, for the accounting package: the opening records of block 0
// (|0000| |0001| |0002| |0005| |0100|, one |0150| per customer and one |0190|
// per unit) and, invoice by invoice, its C100 line and its items' C170 lines.
//
// The record buffers, the line builder and the formatters show nothing; the
// run (GERA_TXT_BLOCO_C) talks to the user only through the prompt service it
// is given.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace ord {
class Prompt;
}

namespace MDL_EFD {

// ------------------------------------------------------------ record buffers, in layout order

struct Registro0000 {
  QString COD_VER, COD_FIN, DT_INI, DT_FIN, NOME, CNPJ, CPF, UF, IE, COD_MUN, IM, SUFRAMA, IND_PERFIL, IND_ATIV;
  QStringList campos() const;
};
struct Registro0001 {
  QString IND_MOV;
  QStringList campos() const;
};
struct Registro0002 {
  QString REG, CLAS_ESTAB_IND;
  QStringList campos() const;
};
struct Registro0005 {
  QString FANTASIA, CEP, END, NUM, COMPL, BAIRRO, FONE, FAX, EMAIL;
  QStringList campos() const;
};
struct Registro0100 {
  QString NOME, CPF, CRC, CNPJ, CEP, END, NUM, COMPL, BAIRRO, FONE, FAX, EMAIL, COD_MUN;
  QStringList campos() const;
};
struct Registro0150 {
  QString COD_PART, NOME, COD_PAIS, CNPJ, CPF, IE, COD_MUN, SUFRAMA, END, NUM, COMPL, BAIRRO;
  QStringList campos() const;
};
struct Registro0190 {
  QString UNID, DESCR;
  QStringList campos() const;
};
struct RegistroC100 {
  QString REG, IND_OPER, IND_EMIT, COD_PART, COD_MOD, COD_SIT, SER, NUM_DOC, CHV_NFE, DT_DOC, DT_E_S, VL_DOC,
      IND_PGTO, VL_DESC, VL_ABAT_NT, VL_MERC, IND_FRT, VL_FRT, VL_SEG, VL_OUT_DA, VL_BC_ICMS, VL_ICMS,
      VL_BC_ICMS_ST, VL_ICMS_ST, VL_IPI, VL_PIS, VL_COFINS, VL_PIS_ST, VL_COFINS_ST;
  QStringList campos() const;
};
struct RegistroC170 {
  QString REG, NUM_ITEM, COD_ITEM, DESCR_COMPL, QTD, UNID, VL_ITEM, VL_DESC, IND_MOV, CST_ICMS, CFOP, COD_NAT,
      VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_BC_ICMS_ST, ALIQ_ST, VL_ICMS_ST, IND_APUR, CST_IPI, COD_ENQ, VL_BC_IPI,
      ALIQ_IPI, VL_IPI, CST_PIS, VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_REAIS, VL_PIS, CST_COFINS,
      VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_REAIS, VL_COFINS, COD_CTA, VL_ABAT_NT;
  QStringList campos() const;
};

struct REGISTROS_TXT_EFD {
  Registro0000 r0000;
  Registro0001 r0001;
  Registro0002 r0002;
  Registro0005 r0005;
  Registro0100 r0100;
  Registro0150 r0150;
  Registro0190 r0190;
  RegistroC100 c100;
  RegistroC170 c170;
};
// Empties every buffer.
void LIMPA_REGISTROS_TXT_EFD(REGISTROS_TXT_EFD& registros);

// "|", the record code, "|", then each field followed by "|". Fields lose
// "|", carriage returns and line feeds, which would break the line apart.
QString LINHA_EFD(const QString& registro, const QStringList& campos);

// ------------------------------------------------------------ formatters

// "DDMMYYYY"; empty for a null date.
QString FORMATA_DATA_EFD(const QDate& data);
// "#####0.00" with a comma whatever the machine's locale, rounded half away
// from zero by the one rounding helper.
QString FORMATA_VALOR_EFD(double valor);
// The series left-padded with "0" to 3 characters; nothing for a longer text.
std::optional<QString> COMPLETA_ZEROS_SERIE(const QString& serie);
// The NF-e file's cleaner (MDL_NF_ELETRONICA::RETIRA_ACENTOS) under its own name.
QString RETIRA_ACENTOS(QString& texto);

// ------------------------------------------------------------ the file

// The file's lines for the company and the period (both days included),
// without dialogs. Reads in one read-only transaction; a statement that
// fails throws ord::ErroBanco. What would leave a required field empty throws
// ord::Erro naming it: the company or a customer without a "Principal"
// address (one marked deleted is still read, a live one first), a customer
// that is not there, an item without a unit. A customer whose address is
// abroad goes without CNPJ and CPF; one without a document is coded by its key.
QStringList MONTA_TXT_BLOCO_C(const QDate& inicio, const QDate& fim, qint64 idEmpresa);
// The same lines handed one by one to `linha` as they are made (the run
// streams them into its file).
void ESCREVE_TXT_BLOCO_C(const QDate& inicio, const QDate& fim, qint64 idEmpresa,
                        const std::function<void(const QString&)>& linha);

// The export of the menu entry "Integrações" > "Contimatic" > "Exportar Bloco
// C100": reduces both dates to their day (the caller's values change), asks
// for the file ("SALVANDO ARQUIVO TXT BLOCO C", proposed in the folder
// "BLOCO_C" of the program folder, made only when the file is written),
// writes it and says so. Without the accountant's keys in the configuration
// file it stops first, naming them. A cancelled dialog ends it silently; a
// failure shows its error and leaves no file. Answers the empty text.
QString GERA_TXT_BLOCO_C(QDateTime& inicio, QDateTime& fim, qint64 idEmpresa, ord::Prompt& prompt);

}  // namespace MDL_EFD
