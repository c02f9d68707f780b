#pragma once
// The participant record as the register screen edits it, without widgets:
// the boxes' texts turned into the ENTIDADE row (what an empty box stores,
// which values are refused), the row turned back into texts, the CNPJ as the
// lists show it, and the two web lookups (CNPJ, postal code) read into plain
// answers. The screen fills and reads its boxes; everything it decides on
// lives here.
#include <QHash>
#include <QString>
#include <QStringList>

#include "platform/banco.h"
#include "platform/erro.h"
#include "platform/gravacao.h"
#include "platform/recusa.h"
#include "platform/regra_coluna.h"

namespace MDL_ENTIDADE {

// ENTIDADE as the row writer sees it: creation and last-change stamps, a
// logical delete.
const ord::Tabela& TABELA();

// The edit frame's boxes and their ENTIDADE columns, in the order the frame
// is read: texts as typed (NULL when empty; an empty trade name
// FANTASIA_VAZIA), the opening date "dd/mm/yyyy", the limit (cents, 0 when
// empty, shown "###,##0.00" when above 0, empty otherwise) and the commission
// (0 when empty, shown as the number it is), the flags 1 when ticked, and the
// references the ID held for the box (0 for none, never NULL).
const std::vector<ord::RegraColuna>& COLUNAS();

// The edit frame's contents, by column name.
struct Quadro {
  QHash<QString, QString> textos;  // the text boxes as typed; a column absent reads as empty
  QHash<QString, bool> marcas;     // the flags
  QHash<QString, qint64> ids;      // the references
  QHash<QString, QString> nomes;   // the references: the text the box shows (load only)
  QString texto(const QString& coluna) const { return textos.value(coluna); }
};

// A box whose text its column cannot take; nothing was written.
class ValorInvalido : public ord::Recusa {
 public:
  ValorInvalido(const QString& texto, QString coluna) : Recusa(texto), coluna_(std::move(coluna)) {}
  const QString& coluna() const { return coluna_; }

 private:
  QString coluna_;
};

// The trade name stored for an empty box.
inline const QString FANTASIA_VAZIA = QStringLiteral("********");
// A participant deleted at another workstation, refused to whatever points to it ("%1": its key).
inline const QString MSG_PARTICIPANTE_EXCLUIDO =
    QStringLiteral("O participante %1 foi excluído em outra estação. Nada foi gravado.");

// The columns a save writes, read from the frame: empty texts NULL, an empty
// trade name FANTASIA_VAZIA, empty limit and commission 0, the limit rounded
// to cents, the opening date "dd/mm/yyyy". Every value is read before
// anything is written: a limit, commission or date that is not one throws
// ValorInvalido naming the box's caption.
ord::Valores VALORES(const Quadro& q);

// The frame for a stored row: texts as stored, the opening date
// "dd/mm/yyyy", the commission as plain number text ("2,5"), the limit as
// "###,##0.00" when above 0 (empty otherwise), NULL flags unticked, and each
// reference above 0 with its display text; a reference whose text cannot be
// read keeps its ID with an empty text.
Quadro CARREGAR(const ord::Linha& linha);

// What a typed CNPJ/CPF is, read without its mask: 11 characters a CPF,
// 14 a CNPJ (digits, or upper-case letters in the first 12), anything else
// neither.
enum class Documento { Nenhum, CPF, CNPJ };
struct Verificacao {
  QString semMascara;
  Documento tipo = Documento::Nenhum;
  bool valido = false;
};
Verificacao VERIFICA_DOCUMENTO(const QString& texto);

// The CNPJ column of the participant list: a stored CPF of 11 digits in the
// mask 000.000.000-00, any other number of up to 14 characters in the mask
// 00.000.000/0000-00 (zeros in front), anything else as stored.
QString CNPJ_DA_LISTA(const QString& guardado);

// ---------------------------------------------------------------- web lookups

// A company's registration by CNPJ. `erro` holds the message shown ("ERRO.")
// when there is nothing to fill: the service refused (its own "message"),
// the request failed (its reason), or the answer was no JSON object
// (MSG_CNPJ_SEM_RESPOSTA). Members the answer
// lacks, or holds as null, are empty.
inline const QString MSG_CNPJ_SEM_RESPOSTA =
    QStringLiteral("O serviço de consulta de CNPJ não respondeu como esperado. Tente novamente mais tarde.");
struct RespostaCnpj {
  QString erro;
  QString nome, fantasia, abertura, telefone, email;
  QString cep, numero, complemento;  // the address, for the next new address
  bool ok() const { return erro.isEmpty(); }
};
// Asks the CNPJ service (the number without its mask). The phone and the
// postal code come cleaned of punctuation (upper case), so a "cep" written
// "13.450-000" comes back as digits.
RespostaCnpj CONSULTA_CNPJ(const QString& cnpj);

// An address by postal code. `erro` holds "CEP INVÁLIDO" (no JSON object),
// "CEP NÃO ENCONTRADO" (the service's "erro" set) or the request's failure.
struct RespostaCep {
  QString erro;
  QString logradouro, bairro, complemento, uf, localidade;
  bool ok() const { return erro.isEmpty(); }
};
inline const QString MSG_CEP_INVALIDO = QStringLiteral("CEP INVÁLIDO");
inline const QString MSG_CEP_NAO_ENCONTRADO = QStringLiteral("CEP NÃO ENCONTRADO");
RespostaCep CONSULTA_CEP(const QString& cep);

}  // namespace MDL_ENTIDADE
