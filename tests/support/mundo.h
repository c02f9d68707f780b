#pragma once
// The world the sale road starts from, built on a new database through the
// data layer and the modules (opening stock is posted by the stock module, so
// every balance starts from a movement): two companies, a contributor
// customer in another state with its "Principal" address and a 30/60/90
// payment term, a final consumer, two products with NCM and unit, two
// warehouses with opening stock, CFOPs 5102 and 6102 with their situations,
// the customer's account-map rows and two users; two suppliers and a buyer
// with the right and limit to approve quotations. A later subsystem adds the
// registers its steps need here, so every road test starts from the same place.
#include <QString>

#include "platform/banco.h"

namespace teste {

struct Mundo {
  qint64 empresa = 0, entidadeEmpresa = 0;    // company 1, São Paulo
  qint64 empresa2 = 0, entidadeEmpresa2 = 0;  // company 2, for the decoy
  qint64 prazo = 0;                           // 30/60/90
  qint64 cliente = 0, enderecoCliente = 0;    // contributor in Minas Gerais
  qint64 consumidor = 0;                      // final consumer in São Paulo
  qint64 unidade = 0, ncm = 0;
  qint64 produto1 = 0, produto2 = 0;
  qint64 deposito1 = 0, deposito2 = 0;
  qint64 cfop5102 = 0, cfop6102 = 0;
  qint64 modeloNfe = 0;                       // company 1's interstate sale, CFOP 6102
  qint64 contaCaixa = 0, contaClientes = 0;
  qint64 ana = 0, rui = 0;                    // ana may enter both companies, rui company 1
  double estoqueInicial = 100;                // of each product in each warehouse
  // An approved quote of the contributor customer with both products (10 at
  // 12,50 in 10 working days, 8 at 3,75 at once), the first one's valued
  // structure brought from its bill of materials (2 nuts at their VALOR_VENDA
  // of 3,75), and a follow-up about it. The road's sales order is made from it.
  qint64 orcamento = 0, itemOrcamento1 = 0, itemOrcamento2 = 0, followup = 0;
  qint64 linhaEstrutura = 0;  // the first product's bill-of-materials line
  QString senhaAna = QStringLiteral("s3nha-ana");
  QString cnpjCliente = QStringLiteral("11222333000181");
  // Purchasing: two suppliers and a buyer who may approve quotations up to 1.000,00.
  qint64 fornecedor1 = 0, fornecedor2 = 0;
  qint64 compradora = 0;
  double limiteCompradora = 1000.0;
  qint64 maquina = 0;                         // a machine of company 1, "Torno CNC"
  // Collection: a bank with one account and the account's boleto agreement.
  qint64 banco = 0, contaBanco = 0, convenio = 0;
};

// Builds the world on CONEXAO_BANCO(). Throws on any failure.
Mundo construirMundo();

// The live row of a register with that code (codes are unique among live
// rows; the reference data may hold it already), updated with these values.
qint64 registroPorCodigo(const QString& tabela, const QString& chave, const QString& coluna, const QString& codigo,
                         const ord::Valores& valores);
// A CFOP with the first situation of each kind (ICMS of regime 3) and revenue.
qint64 cfopComSituacoes(const QString& codigo);

}  // namespace teste
