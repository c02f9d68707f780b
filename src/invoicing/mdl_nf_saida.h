#pragma once
// MDL_NF_SAIDA: the outgoing-invoice header (NOTA_FISCAL_SAIDA) as the invoice
// screen writes and reads it: the company's next number, the header write,
// the customer's address lines, the last-change lines, and the authorised XML
// kept in the row. No widgets and no messages: failures are thrown as
// ord::ErroBanco, with a text fit for the user.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>

#include <optional>
#include <vector>

#include "platform/banco.h"
#include "platform/colunas_linha.h"
#include "platform/gravacao.h"
#include "platform/regra_coluna.h"

namespace MDL_NF_SAIDA {

// The header as the row writer sees it: the company is written like a
// parent, and NUMERO_NFe is numbered within it, highest + 1 over every
// invoice of the company (cancelled and deleted ones keep their numbers).
const ord::Tabela& TABELA();

// The number a new invoice of the company would take now; 1 when it has none.
qint64 PROXIMO_NUMERO(ord::Banco& b, qint64 idEmpresa);

struct Gravacao {
  bool alterando = false;  // update the row idNota; otherwise insert one for idEmpresa
  qint64 idNota = 0;
  qint64 idEmpresa = 0;
  // The number typed. Nothing: a new invoice takes the next number, drawn in
  // the write under the company's unique index and drawn again when another
  // workstation took it meanwhile; an update keeps its number.
  std::optional<qint64> numero;
};

inline const QString MSG_NUMERO_EM_USO =
    QStringLiteral("O Número %1 já pertence a outra Nota Fiscal desta empresa. Nada foi gravado.");
inline const QString MSG_CANCELADA_EM_OUTRA_ESTACAO =
    QStringLiteral("Esta NF-e foi cancelada em outra estação e não pode mais ser alterada. Nada foi gravado.");

// What ends an invoice for edits: EXCLUIDO (and a row that no longer exists)
// and CANCELADA, told with `cancelada` (its items say it their own way).
std::vector<ord::EstadoFinal> ESTADOS(const QString& cancelada = MSG_CANCELADA_EM_OUTRA_ESTACAO);

// The header as the screen saves it, every box read (and refused) by the
// screen before the transaction: an empty text is NULL, a date or time not
// given is NULL, a key of 0 is none.
struct Cabecalho {
  std::optional<QDate> dataSaida{}, dataEmissao{};
  std::optional<QTime> horaSaida{}, horaEmissao{};
  qint64 serie = 0;
  QString tipoOperacao{}, destinoOperacao{}, tipoEmissao{}, finalidadeEmissao{}, consumidorFinal{};
  qint64 idFormaPgto = 0;
  QString tipoPagamento{};
  qint64 idCliente = 0, idEnderecoEntrega = 0, idTransportadora = 0;
  QString modalidadeFrete{}, placaVeiculo{}, ufPlaca{}, rntcVeiculo{};
  std::optional<double> pesoBruto{}, pesoLiquido{};
  std::optional<qint64> quantVolume{};
  QString numeracaoVolume{}, especieVolume{}, marcaVolume{};
  qint64 idTermoFiscal = 0;
  QString obs{};
  bool cancelada = false, devolucao = false;
  QString motivoCancelamento{}, naturezaOperacao{};
  double ipiDevolvido = 0;  // TT_VALOR_IPI_DEVOL, typed on the header
  QString refNFe{}, meioPagamento{}, meioPagamentoDescricao{};
  qint64 idModeloNfe = 0, idMarketplace = 0;
};

// The column each field of the header is written to, with what an empty or
// none writes: a text NULL when empty, a date, time or number NULL when not
// given, a key 0 when none, a flag 1 or 0. The screen's boxes take their
// columns from here.
const ord::ColunasLinha<Cabecalho>& COLUNAS_CABECALHO();

// The header's number boxes the user types (the weights, the volumes, the
// returned IPI), each box named with its column's declared rule: the screen
// reads and refuses them by it, as the item's boxes are read by their map.
const std::vector<ord::RegraColuna>& CAIXAS_NUMERO();

// The columns the header save writes (all but the stamps, the company and
// the number): the fixed ones of the electronic invoice (model 55, printed
// format 1, buyer present 1, issued by the taxpayer's program 0), then
// COLUNAS_CABECALHO's.
ord::Valores VALORES_CABECALHO(const Cabecalho& cabecalho);

// Writes the header (VALORES_CABECALHO), in a save point of the caller's
// transaction, and answers the row's key. An update never writes the
// computed totals, the key or the document of the authorised XML: they are
// not among the columns. Refuses (ord::Recusa) a typed number another invoice
// of the company has (MSG_NUMERO_EM_USO), and an update of an invoice
// cancelled meanwhile by another workstation (MSG_CANCELADA_EM_OUTRA_ESTACAO)
// or gone (ESTADOS, read again by the row writer). The cancellation itself is
// the update of a live invoice.
qint64 SALVAR_NF(ord::Banco& b, const Cabecalho& cabecalho, const Gravacao& g, const ord::Carimbo& c);

// A cancelled or return flag as the screen reads it: set unless the column
// holds false (a Null counts as set).
bool MARCADA(const ord::Linha& l, const QString& coluna);
bool MARCADA(const ord::Linha& l, int coluna);  // by position
// A time column as the boxes show it, "hh:mm:ss"; empty for Null.
QString HORA(const ord::Linha& l, const QString& coluna);
QString HORA(const ord::Linha& l, int coluna);  // by position

// "user No dia : dd/mm/yyyy as hh:mm:ss" of the row's last change; a part
// that is Null adds nothing.
QString TEXTO_ULTIMA_ALTERACAO(const ord::Linha& l);
// The same line for the invoice's most recently changed item, deleted items
// included; nothing when the invoice has no item.
std::optional<QString> ULTIMA_ALTERACAO_ITENS(ord::Banco& b, qint64 idNota);

// An invoice as its screen shows it, read in one statement: the header row
// with what the screen shows by key joined to it.
class NotaLida {
 public:
  NotaLida(ord::Linha linha, std::vector<ord::Linha> enderecos)
      : l_(std::move(linha)), enderecos_(std::move(enderecos)) {}
  // The header's own columns (every column of NOTA_FISCAL_SAIDA), by name.
  const ord::Linha& linha() const { return l_; }
  // The live customer's legal and trade names and ICMS-taxpayer flag, and the
  // live carrier's legal name: empty (false) for a deleted or missing one, as
  // MDL_LOAD::RETORNA_NOME_ENTIDADE and RETORNA_CONTRIBUINTE_ICMS answer.
  QString razaoCliente() const;
  QString fantasiaCliente() const;
  bool contribuinteIcms() const;
  QString razaoTransportadora() const;
  // Texts by key as MDL_LOAD's RETORNA_FORMA_PGTO, RETORNA_TIPO_ENDERECO,
  // RETORNA_TERMO_FISCAL (name), RETORNA_MODELO_NFE and
  // RETORNA_FANTASIA_ENTIDADE answer them: empty for no key, and
  // ord::NaoEncontrado thrown for a key without a row or a NULL text.
  QString formaPgto() const;
  QString tipoEnderecoEntrega() const;
  QString termoFiscal() const;
  QString modelo() const;
  QString fantasiaMarketplace() const;
  // The delivery address's line as ENDERECO_ENTREGA gives it.
  std::optional<QString> enderecoEntrega() const;
  // The items' last-change line as ULTIMA_ALTERACAO_ITENS gives it.
  std::optional<QString> ultimaAlteracaoItens() const;
  // The customer's live addresses as MDL_LOAD::ENDERECOS_ENTIDADE gives them
  // (none for an invoice without customer), read with the header.
  const std::vector<ord::Linha>& enderecosCliente() const { return enderecos_; }

 private:
  ord::Linha l_;
  std::vector<ord::Linha> enderecos_;
};
// The invoice with that key; nothing when it is gone. One statement, kept
// prepared (read again at every invoice shown), so the header, the names it
// shows and the customer's addresses are of one moment of the database.
std::optional<NotaLida> LER_NOTA(ord::Banco& b, qint64 idNota);

// "Rua, Numero, city - UF - CEP" of an address row: a Null street, number or
// CEP adds an empty part; an address without city or state gives an empty line.
QString LINHA_ENDERECO(const ord::Linha& endereco);
// The line of the participant's live address of type "PRINCIPAL" (any letter
// case; the first one when it has several); nothing when it has none.
std::optional<QString> ENDERECO_PRINCIPAL(ord::Banco& b, qint64 idEntidade);
// The line of a live address by its key; nothing when it is gone or deleted.
std::optional<QString> ENDERECO_ENTREGA(ord::Banco& b, qint64 idEntidadeEnd);

// ------------------------------------------------------------ authorised XML

struct XmlGuardado {
  bool guardado = false;
  QString numeroNota;  // the invoice's number, for the message when they differ
};
// Keeps the access key and the document's bytes in the invoice row, with the
// last-change stamps, when the XML's number is the invoice's (as whole
// numbers: leading zeros do not matter); otherwise writes nothing. Runs in a save point of the caller's transaction; throws
// when the row is gone.
XmlGuardado GUARDAR_XML(ord::Banco& b, qint64 idNota, const QString& numeroXml, const QString& chave,
                        const QByteArray& documento, const ord::Carimbo& c);

struct XmlDaNota {
  QByteArray documento;  // empty when none is kept
  QString numero;        // NUMERO_NFe
  qint64 idCliente = 0;
};
XmlDaNota LER_XML(ord::Banco& b, qint64 idNota);

// What the export writes: a one-line document without the blanks around it,
// followed by CR LF (as it has always been exported); a document of several
// lines as it is kept.
QByteArray TEXTO_EXPORTADO(const QByteArray& documento);
// The proposed export name "NFe <number> - <customer>", with the characters
// no file name may hold replaced by "_".
QString NOME_ARQUIVO_XML(const QString& numero, const QString& cliente);

}  // namespace MDL_NF_SAIDA
