/*
 * Shows the invoice's stored totals in their boxes and has them recomputed on request. mostrar
 * fills the boxes from a header row; the recomputation writes to the database through the frame
 * and leaves the boxes as they are, so new values appear when a row is next shown.
 */
#include "purchasing/form_recebimentomaterial_totais.h"

#include "platform/formato.h"
#include "purchasing/mdl_recebimento.h"

TotaisRecebimento::TotaisRecebimento(QuadroRecebimento& quadro, const ControlesTotaisRecebimento& controles)
    : ParteRecebimento(quadro), ui(controles) {
  quadro_.responder(static_cast<TotaisDoRecebimento&>(*this));
}

std::vector<QWidget*> TotaisRecebimento::caixas() const {
  return {ui.txt_tt_produtos, ui.txt_Total_Desconto, ui.txt_Total_Fatura, ui.txt_ValorIPI,  ui.txt_BaseICMS,
          ui.txt_ValorICMS,   ui.txt_BaseSubICMS,    ui.txt_ValorSubsICMS, ui.txt_TotalNF};
}

void TotaisRecebimento::mostrar(const ord::Linha& l) {
  const std::pair<QLineEdit*, const char*> totais[] = {
      {ui.txt_tt_produtos, "TT_VALOR_PRODUTOS"}, {ui.txt_Total_Desconto, "TT_DESCONTO"},
      {ui.txt_Total_Fatura, "TT_VALOR_FATURA"},  {ui.txt_ValorIPI, "TT_VALOR_IPI"},
      {ui.txt_BaseICMS, "TT_BC_ICMS"},           {ui.txt_ValorICMS, "TT_VALOR_ICMS"},
      {ui.txt_BaseSubICMS, "TT_BC_ICMS_ST"},     {ui.txt_ValorSubsICMS, "TT_VALOR_ICMS_ST"},
      {ui.txt_TotalNF, "TT_VALOR_NOTA"}};
  for (const auto& [caixa, coluna] : totais) {
    const QString c = QLatin1String(coluna);
    // A null column leaves its box empty, while a stored zero is shown as a formatted amount.
    caixa->setText(l.nulo(c) ? QString() : ord::formatarMoeda(l.numero(c)));
  }
}

bool TotaisRecebimento::CALCULA_VALOR_TOTAL_NOTA_FISCAL_ENTRADA() {
  const qint64 idNota = quadro_.documento();
  if (idNota == 0) return false;
  const auto freteSeguro = quadro_.cabecalho().freteESeguro();
  // False here means nothing was written: either no invoice is stored yet or the header refused
  // its freight or insurance.
  if (!freteSeguro) return false;
  return quadro_.gravar(ord::kErro, [&](ord::Banco& b) {
    MDL_RECEBIMENTO::CALCULA_VALOR_TOTAL_NOTA_FISCAL_ENTRADA(b, idNota, freteSeguro->first, freteSeguro->second);
  });
}
