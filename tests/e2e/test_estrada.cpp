// The road of one sale, as one user walks it through the screens, on both
// engines: login, a sales order made from an approved quote, the invoice from it, its NF-e file and
// titles, the authorised XML, the settlements, the EFD's Bloco C, a second
// invoice cancelled, a voucher, and another company's invoice kept apart.
// After every step the database is checked against what the step did and
// against the audit of what must always hold.
//
// Each subsystem's steps live in its file of estrada/; this file holds their
// order, which is the road's: a step uses the documents of the steps before it.
#include "e2e/estrada/estrada.h"

namespace teste {

namespace {

// The road, in its order (each step's file in the comment).
const std::vector<std::string> kEstrada = {
    "notaDaOutraEmpresa",           // faturamento: the decoy, company 2 sells the same customer first
    "entrada",                      // fundacao: 1. login
    "pedidoDoOrcamento",            // vendas: 1. the sales order from a quote
    "notaDoPedido",                 // faturamento: 2. the invoice of the order
    "arquivoDaNfe",                 // arquivos_fiscais: 3. its NF-e file and titles
    "xmlDaNota",                    // arquivos_fiscais: 4. its authorised XML
    "baixas",                       // financeiro: 5. two titles settled
    "blocoC",                       // arquivos_fiscais: 6. the EFD's Bloco C
    "segundaNotaCancelada",         // faturamento: 7. a second invoice, cancelled
    "titulosComBaixaNaoRecriados",  // faturamento: 7. the first invoice's titles kept
    "vale",                         // vendas: 8. a voucher and its titles
    "outraEmpresaAParte",           // faturamento: 9. company 2 kept apart
    "fluxoDeCaixa",                 // financeiro: 10. the cash flow and its forecast
};

TEST_P(Estrada, UmaVendaDoPedidoAoBlocoC) {
  using Passos = Registro<estrada::Passo>;
  ASSERT_EQ(Passos::erros(kEstrada), QStringList());
  auditar("mundo");
  estrada::Percurso percurso;
  for (const estrada::Passo passo : Passos::naOrdem(kEstrada)) {
    passo(*this, percurso);
    if (HasFatalFailure()) return;  // a later step needs what this one did not make
  }
}

}  // namespace

ORDANIX_NOS_DOIS_MOTORES(Estrada);

}  // namespace teste
