#pragma once
// MDL_NF_ELETRONICA: the NF-e TXT hand-off file of one saved outgoing invoice
// (the pipe-delimited import layout "4.00" of the outside emitter, in its
// current revision or the previous one), its text and number formatters, and
// the readers of the authorised NF-e XML the emitter returns.
//
// The records, formatters and XML parsing show nothing; the runs
// (GERA_TXT_NFE...) and the readers talk to the user only through the prompt
// service they are given.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace ord {
class Prompt;
}

namespace MDL_NF_ELETRONICA {

// ------------------------------------------------------------ formatters

// Numbers with a decimal point whatever the locale, rounded half away from
// zero by the one rounding helper: "#####0.00", "#####0.000", "#####0.0000".
QString FORMATA_VALOR_2_DECIMAIS(double valor);
QString FORMATA_VALOR_3_DECIMAIS(double valor);
QString FORMATA_VALOR_4_DECIMAIS(double valor);
// "YYYY-MM-DD"; empty for a null date.
QString FORMATA_DATA_NFE(const QDate& data);
// The invoice number left-padded with "0" to 6 characters; a longer number
// comes back as it is.
QString COMPLETA_ZEROS_NUMERO_NFE(const QString& numero);
// Removes ' . - _ / \ , * ( ) + º ª " $ | & : and folds the accented vowels
// and Ç (a tilde before E, I or U goes with it). texto keeps the cleaned text
// in its own letter case; the answer is that text upper-cased letter by
// letter. Blanks, digits and other characters (# ; % ü) stay.
QString RETIRA_ACENTOS(QString& texto);

// ------------------------------------------------------------ record buffers

// What later records of one file read from earlier ones. One per run;
// LIMPA_REGISTROS_TXT_NFE sets it back to the start of a run.
struct REGISTROS_TXT_NFE {
  QString idDest;       // "B": destination of the operation
  QString finNFe;       // "B": purpose of the invoice
  QString indIntermed;  // "B": "1" when a marketplace intermediates
  QString E_xNome;      // "E": the recipient's name and e-mail, repeated by "G"
  QString E_email;
  QString indIEDest;    // "E": the recipient's ICMS indicator, read by "NA"
  QString E05_xLgr;     // "E05": the recipient's street, number and phone
  QString E05_nro;
  QString E05_fone;
  QString G_xLgr;       // "G": the delivery address, appended to the notes
  QString G_nro;
  QString G_xCpl;
  QString G_xMun;
  QString G_UF;
};
void LIMPA_REGISTROS_TXT_NFE(REGISTROS_TXT_NFE& registros);

// ------------------------------------------------------------ the file

enum class LayoutTxt { Atual, Anterior };

// The file's lines for an invoice, without prompts or files: what the runs
// write. The stop, when there is one, names its message; the lines are then
// the ones written before it. Reads in one read-only transaction; a failing
// statement throws ord::ErroBanco.
struct ConteudoTxtNfe {
  QString parada;              // empty when the file is complete
  bool paradaAntesDoDialogo = false;  // the stop comes before the save dialog: nothing is asked
  QStringList linhas;
  int posicaoReferencia = -1;  // where "BA"/"BA02" go (after "B")
  QString chaveReferenciada;   // the stored referenced key
  bool pedirChaveReferenciada = false;  // complementary or return invoice without a 44-character key
  QString numeroNFe;           // NUMERO_NFe as stored
  QString nomeProposto;        // the full path proposed in the save dialog
};
ConteudoTxtNfe MONTA_TXT_NFE(qint64 idNotaFiscalSaida, LayoutTxt layout);
// The lines "BA" and "BA02" of a referenced access key (none for an empty key).
QStringList REGISTROS_REFERENCIA(const QString& chave);

// The runs of the invoice screen's NF-e button: the save dialog
// "SALVANDO ARQUIVO TXT NF-e", the file in the folder "TXT" of the program
// folder (made only when the file is written), the copy "NFe_<number>_.txt"
// on the desktop (older "NFe_*.txt" there go), and the closing message.
// Without the "GA02" and "ZD" keys of the configuration file, or with an
// item without a unit or an NCM, nothing is asked: the message names them. Nothing is written when the user cancels;
// a stop or a failure shows its message and leaves no file.
void GERA_TXT_NFE(qint64 idNotaFiscalSaida, ord::Prompt& prompt);
void GERA_TXT_NFE_VERSAO_ANTERIOR(qint64 idNotaFiscalSaida, ord::Prompt& prompt);
// The NF-e button's choice: the box "TXT Versão Anterior" (chk_Print_NFe_Anterior)
// unticked (0) runs the current layout, any other value the previous one.
void GERA_TXT_NFE_CONFORME_CAIXA(qint64 idNotaFiscalSaida, int valorCaixaVersaoAnterior, ord::Prompt& prompt);

// ------------------------------------------------------------ authorised XML

inline const QString STATUS_AUTORIZADO = QStringLiteral("Autorizado o uso da NF-e");

// What an authorised NF-e XML holds for the invoice screen.
struct XmlAutorizado {
  QString caminho;     // the file read
  QString chave;       // chNFe, as written in the file
  QString numero;      // nNF, as written (57, not 000057)
  QByteArray documento;  // the whole file, to keep in Doc_XML
};

// Reads the XML at caminho, or asks for it ("SELECIONE O ARQUIVO XML DA NF-e
// AUTORIZADO") when caminho is empty. Answers nothing, after telling the
// user, when no file was chosen ("Arquivo XML não encontrado."), the file
// cannot be read or parsed (the reason), or its first xMotivo is not exactly
// STATUS_AUTORIZADO or missing ("A NF-e [ n ] não está Autorizada.").
// No DTD is accepted and no external entity is ever read.
std::optional<XmlAutorizado> LE_XML_AUTORIZADO(const QString& caminho, ord::Prompt& prompt);
// The same read answering only the key, or only the number; empty on failure.
QString RETORNA_CHAVE_XML_AUTORIZADO(const QString& caminho, ord::Prompt& prompt);
QString RETORNA_NUMERO_XML_AUTORIZADO(const QString& caminho, ord::Prompt& prompt);
// True when the XML's number is the invoice's number, compared as whole
// numbers (a text that is no whole number matches nothing).
bool NUMERO_XML_CONFERE(const QString& numeroXml, qint64 numeroNFe);

}  // namespace MDL_NF_ELETRONICA
