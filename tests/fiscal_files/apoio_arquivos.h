#pragma once
// What the fiscal-file tests share: a program folder with its configuration
// file and a desktop of their own, expected files of the source tree, and
// rows of a small invoicing world written straight into the database.
#include <QByteArray>
#include <QString>
#include <QVariant>

#include "platform/banco.h"
#include "support/ambiente_arquivos.h"

namespace teste {

QByteArray lerArquivo(const QString& caminho);
void gravarArquivo(const QString& caminho, const QByteArray& bytes);
// Compares with tests/fiscal_files/esperados/<nome>, byte for byte. With
// ORDANIX_REGRAVAR_ESPERADOS=1 in the environment the file is written instead.
void conferirEsperado(const QString& nome, const QByteArray& obtido);
// A text as the files carry it: Windows-1252 lines, each ended by CR LF.
QByteArray comoArquivo(const QStringList& linhas);

// Values of a row: the defaults, with those of `mais` taking their place.
ord::Valores com(ord::Valores base, const ord::Valores& mais);
qint64 inserir(const char* tabela, const char* chave, const ord::Valores& v);
// The key of the reference row whose column holds the value (lowest key).
qint64 idDe(const char* tabela, const char* chave, const char* coluna, const QVariant& valor);

// The issuing company, logged in: a participant with its main address in
// São Paulo and the company row.
struct Emitente {
  qint64 idEmpresa = 0;
  qint64 idEntidade = 0;
  qint64 idEndereco = 0;
};
Emitente criarEmitente(const ord::Valores& entidade = {}, const ord::Valores& endereco = {});

qint64 criarParticipante(const ord::Valores& v);
// An address of a participant; "PRINCIPAL" unless TIPO_END is given.
qint64 criarEndereco(qint64 idEntidade, const ord::Valores& v);

// An invoice of the logged-in company with its key, number 1520 of series 1,
// issued 24/02/2022 at 09:03:07, an ordinary internal sale; `mais` changes any column.
qint64 criarNota(qint64 id, qint64 idCliente, qint64 idEnderecoEntrega, const ord::Valores& mais = {});
// A live item of the invoice: one piece of ID_ITEM at 100.00 with the codes
// "0", "00", "99", "01", "01", CELI 999; `mais` changes any column.
qint64 criarItem(qint64 idNota, const ord::Valores& mais = {});
// A product with its key.
qint64 criarProduto(qint64 id, const ord::Valores& mais = {});

// Keys of reference rows by their codes.
qint64 idEstado(const char* uf);
qint64 idCidade(const char* codigoIbge);
qint64 idPais(const char* codigoBacen);
qint64 idOrigem(const char* codigo);
qint64 idCstIcms(const char* codigo);
qint64 idCstIpi(const char* codigo);
qint64 idCstPis(const char* codigo);
qint64 idCstCofins(const char* codigo);
qint64 idCeli(const char* codigo);
qint64 idNcm(const char* codigo);
qint64 idCfop(const char* codigo);
qint64 idUnidade(const char* unidade);  // created when missing

}  // namespace teste
