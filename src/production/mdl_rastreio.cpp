/*
 * Stores the attachments of maintenance records, hands them back for preview, and issues tracking
 * codes. The descriptors at the top give table and key names; kDocumentos and kRastreio are the
 * ones passed to inserirLinha. Both writing functions follow the same path: take the shared
 * connection, open a Transacao, insert, and call confirmar() as the last step before returning, so
 * an exception on the way leaves the work unconfirmed. For a preview, the bytes and type that
 * LER_DOCUMENTO returns are what GRAVAR_PREVIA takes.
 */
#include "production/mdl_rastreio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include "platform/banco.h"
#include "platform/dominio_numero.h"
#include "platform/erro.h"
#include "platform/formato.h"
#include "platform/recusa.h"
#include "platform/referencia.h"

namespace MDL_RASTREIO {

namespace {

// With ID_MANUTENCAO named as pai, SALVAR_DOCUMENTO passes the maintenance key as the last
// argument of inserirLinha instead of listing it among the columns.
const ord::Tabela kDocumentos{.nome = QStringLiteral("R_MANUTENCAO_DOCUMENTOS"),
                              .chave = QStringLiteral("ID_DOCUMENTO"),
                              .exclusao = ord::Exclusao::Nenhuma,
                              .pai = QStringLiteral("ID_MANUTENCAO")};
const ord::Tabela kRastreio{.nome = QStringLiteral("RASTREIO"), .chave = QStringLiteral("ID_RASTREIO")};

// A tracking number and its movements (the invoices of a purchase or sales order).
const ord::DominiosDaTabela kDominiosRastreio(QStringLiteral("RASTREIO"), {}, ord::marcas({"EXCLUIDO"}));
const ord::AlvoDeReferencia kAlvoRastreio({QStringLiteral("RASTREIO"),
                                           QStringLiteral("ID_RASTREIO"),
                                           {{QStringLiteral("EXCLUIDO"),
                                             QStringLiteral("O rastreio %1 foi excluído em outra estação. "
                                                            "Nada foi gravado.")}}});
const ord::DominiosDaTabela kDominiosMovimentosRastreio(
    QStringLiteral("RASTREIO_MOVIMENTOS"), {ord::dominioValor(QStringLiteral("VALOR_INVOICE"), QStringLiteral("Valor Invoice"))},
    ord::marcas({"EXCLUIDO"}));
const ord::ReferenciasDaTabela kReferenciasMovimentosRastreio(
    QStringLiteral("RASTREIO_MOVIMENTOS"),
    {{QStringLiteral("ID_RASTREIO"), QStringLiteral("RASTREIO")},
     {QStringLiteral("ID_PEDIDO_COMPRA"), QStringLiteral("COMPRAS_PEDIDO")},
     {QStringLiteral("ID_PEDIDO_VENDA"), QStringLiteral("PEDIDO_VENDA")}});

// A product's maintenance record and the files attached to it.
const ord::DominiosDaTabela kDominiosManutencao(QStringLiteral("R_MANUTENCAO"), {}, ord::marcas({"EXCLUIDO"}));
const ord::ReferenciasDaTabela kReferenciasManutencao(QStringLiteral("R_MANUTENCAO"),
                                                      {{QStringLiteral("ID_ITEM"), QStringLiteral("ITEM")},
                                                       {QStringLiteral("ID_ENTIDADE"), QStringLiteral("ENTIDADE")},
                                                       {QStringLiteral("ID_EMPRESA"), QStringLiteral("EMPRESAS")}});
const ord::AlvoDeReferencia kAlvoManutencao({QStringLiteral("R_MANUTENCAO"),
                                             QStringLiteral("ID_MANUTENCAO"),
                                             {{QStringLiteral("EXCLUIDO"),
                                               QStringLiteral("A manutenção %1 foi excluída em outra estação. "
                                                              "Nada foi gravado.")}}});
const ord::DominiosDaTabela kDominiosDocumentos(
    QStringLiteral("R_MANUTENCAO_DOCUMENTOS"), {},
    [] {
      // Built in a lambda called on the spot, because Tamanho has to be appended to the list that
      // marcas returns before the constant is initialised.
      std::vector<ord::ColunaLivre> v = ord::marcas({"EXCLUIDO"});
      v.push_back({QStringLiteral("Tamanho"), QStringLiteral("o tamanho do arquivo anexado, medido pelo programa")});
      return v;
    }());
const ord::ReferenciasDaTabela kReferenciasDocumentos(QStringLiteral("R_MANUTENCAO_DOCUMENTOS"),
                                                      {{QStringLiteral("ID_MANUTENCAO"), QStringLiteral("R_MANUTENCAO")},
                                                       {QStringLiteral("ID_EMPRESA"), QStringLiteral("EMPRESAS")}});

// For message texts only; the limit itself is compared in bytes. 78643200 bytes / 1048576 gives
// 75, shown with one decimal.
QString megas(qint64 bytes) {
  return ord::formatarNumero(static_cast<double>(bytes) / (1024.0 * 1024.0), QStringLiteral("###,##0.0"));
}

}  // namespace

// Both ends are counted from day 1 of the month, so the day of `hoje` has no effect, and addMonths
// carries the year. For 2024-01-31 the range is 2023-12-01 to 2024-02-29: daysInMonth() supplies
// the leap day.
std::pair<QDate, QDate> PERIODO_PADRAO(const QDate& hoje) {
  const QDate anterior = QDate(hoje.year(), hoje.month(), 1).addMonths(-1);
  const QDate seguinte = QDate(hoje.year(), hoje.month(), 1).addMonths(1);
  return {anterior, QDate(seguinte.year(), seguinte.month(), seguinte.daysInMonth())};
}

// The cast comes before the division to keep the fraction: 1536 bytes give 1.5, not 1.
double TAMANHO_KB(qint64 bytes) { return static_cast<double>(bytes) / 1024.0; }

qint64 SALVAR_DOCUMENTO(qint64 idManutencao, qint64 idEmpresa, const QString& caminho, const QString& nome,
                        const QString& tipo, qint64 limiteBytes, const ord::Carimbo& carimbo) {
  QFile arquivo(caminho);
  const QString nomeArquivo = QFileInfo(caminho).fileName();
  // isFile() is tested first, so a folder or a missing path is turned down without trying to open
  // it.
  if (!QFileInfo(caminho).isFile() || !arquivo.open(QIODevice::ReadOnly)) {
    throw ord::Erro(QStringLiteral("Não foi possível ler o arquivo \"%1\". Nada foi gravado.").arg(nomeArquivo));
  }
  // Tested before readAll() so that an oversized file is never loaded into memory. A file of
  // exactly limiteBytes is accepted.
  if (arquivo.size() > limiteBytes) {
    throw ord::Recusa(QStringLiteral("O arquivo \"%1\" tem %2 MB, acima do limite de %3 MB. Nada foi gravado.")
                        .arg(nomeArquivo, megas(arquivo.size()), megas(limiteBytes)));
  }
  // Read whole before the row is begun: a file that fails half-way leaves nothing.
  const QByteArray bytes = arquivo.readAll();
  // readAll() reports no failure by itself, so a short read shows only in error() or in the byte
  // count. An empty file passes both tests and is stored with Tamanho 0.
  if (arquivo.error() != QFileDevice::NoError || bytes.size() != arquivo.size()) {
    throw ord::Erro(QStringLiteral("Não foi possível ler o arquivo \"%1\". Nada foi gravado.").arg(nomeArquivo));
  }
  // The transaction opens only now, so none is held while a slow disk or network file is being
  // read.
  ord::Banco& b = ord::CONEXAO_BANCO();
  ord::Transacao t(b);
  // Nome_Documento receives the caller's `nome`, not the file's own name, which serves only the
  // error texts. Tamanho is measured on the bytes actually stored.
  const qint64 id = ord::inserirLinha(b, kDocumentos,
                                      {{QStringLiteral("ID_EMPRESA"), idEmpresa},
                                       {QStringLiteral("Nome_Documento"), nome},
                                       {QStringLiteral("Documento"), bytes},
                                       {QStringLiteral("Tipo"), tipo},
                                       {QStringLiteral("Tamanho"), TAMANHO_KB(bytes.size())}},
                                      carimbo, idManutencao);
  t.confirmar();
  return id;
}

std::optional<Documento> LER_DOCUMENTO(qint64 idDocumento) {
  const std::optional<ord::Linha> l = ord::CONEXAO_BANCO().primeira(
      QStringLiteral("SELECT Documento, Tipo FROM R_MANUTENCAO_DOCUMENTOS WHERE ID_DOCUMENTO = ?"), {idDocumento});
  if (!l) return std::nullopt;
  // A row whose Documento is NULL still gives a Documento, with empty bytes; only a missing row
  // gives nullopt.
  return Documento{l->valor(QStringLiteral("Documento")).toByteArray(), l->texto(QStringLiteral("Tipo"))};
}

std::unique_ptr<QTemporaryFile> GRAVAR_PREVIA(const QByteArray& bytes, const QString& tipo) {
  // A new file each time: a shorter document never shows the tail of an
  // earlier one, and QTemporaryFile makes it readable by its owner only.
  auto f = std::make_unique<QTemporaryFile>(QDir(QDir::tempPath())
                                                .filePath(QStringLiteral("ordanix-previa-XXXXXX.") + tipo.toLower()));
  // flush() is part of the test because write() may only fill a buffer: a full disk could
  // otherwise go unnoticed until after the file was handed over.
  if (!f->open() || f->write(bytes) != bytes.size() || !f->flush()) {
    throw ord::Erro(QStringLiteral("Não foi possível gravar o arquivo temporário da visualização: %1")
                        .arg(f->errorString()));
  }
  // Closing releases the handle but keeps the file on disk, so the caller must hold the returned
  // pointer for as long as a viewer needs it.
  f->close();
  return f;
}

// The number is not padded: 2024-03-05 and 42 give "2024-03-05-RASTREIO-42".
QString CODIGO_RASTREIO(const QDate& dia, qint64 numero) {
  return dia.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("-RASTREIO-") + QString::number(numero);
}

NovoRastreio CRIAR_ID_RASTREIO(const ord::Carimbo& carimbo) {
  ord::Banco& b = ord::CONEXAO_BANCO();
  ord::Transacao t(b);
  NovoRastreio r;
  // The code contains the key, which exists only after the insert, so the description starts as
  // NULL and is filled by the UPDATE below.
  r.id = ord::inserirLinha(b, kRastreio, {{QStringLiteral("DESCRICAO_RASTREIO"), QVariant()}}, carimbo);
  r.codigo = CODIGO_RASTREIO(carimbo.data, r.id);
  // Kept in the same transaction as the insert, so a failure here does not leave a confirmed row
  // without its code.
  b.executar(QStringLiteral("UPDATE RASTREIO SET DESCRICAO_RASTREIO = ? WHERE ID_RASTREIO = ?"), {r.codigo, r.id});
  t.confirmar();
  return r;
}

}  // namespace MDL_RASTREIO
