#pragma once
// Every row the NF-e file is made from, read at once in key order.
#include <QHash>
#include <QString>

#include <vector>

#include "fiscal_files/linha_lida.h"
#include "fiscal_files/referencias.h"

namespace MDL_NF_ELETRONICA::interno {

using arquivos_fiscais::Colunas;
using arquivos_fiscais::Fonte;

const Colunas& colunasNota();
const Colunas& colunasEntidade();
const Colunas& colunasEndereco();
const Colunas& colunasItem();
const Colunas& colunasProduto();
const Colunas& colunasDeclaracao();
const Colunas& colunasAdicao();
const Colunas& colunasTitulo();

struct ItemNota {
  Fonte item;
  Fonte produto;                    // the product, deleted or not; no row when it is gone
  std::vector<Fonte> declaracoes;   // live import declarations, by key
  std::vector<Fonte> adicoes;       // live additions of the item, by key
};

struct DadosNfe {
  Fonte nota;                 // live invoice
  Fonte emitente;             // the logged-in company's live participant
  Fonte enderecoEmitente;     // its first live "PRINCIPAL" address
  QString fantasiaEmpresa;    // trade name of the logged-in company's participant
  Fonte cliente;              // live customer
  Fonte enderecoCliente;      // its first live "PRINCIPAL" address
  Fonte enderecoEntrega;      // the invoice's live delivery address
  std::vector<ItemNota> itens;  // live items, by key
  Fonte transportadora;       // live carrier
  Fonte enderecoTransportadora;  // its first live address, of any type
  Fonte marketplace;          // live marketplace participant
  std::vector<Fonte> titulos;  // live, not cancelled titles, by key
};

// Reads the invoice and, when it, the issuer and the issuer's main address
// exist, everything else; the reference tables the items name go into refs.
// Throws ord::ErroBanco when a statement fails.
DadosNfe carregarDados(ord::Banco& b, qint64 idNotaFiscalSaida, arquivos_fiscais::Referencias& refs);

}  // namespace MDL_NF_ELETRONICA::interno
