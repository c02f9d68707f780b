#pragma once
// The voucher screen's receivables and print: the titles of the current
// voucher or of every listed one (MDL_VALES::GERAR_CONTAS_RECEBER, each
// voucher in its own transaction), and the voucher's report. "GERAR
// TITULOS" follows the current voucher: disabled without one, or once its
// titles exist.
#include "sales/form_vales_quadro.h"

class TitulosVale : public ord::ParteDe<QuadroVales> {
 public:
  TitulosVale(QuadroVales& quadro, Ui::Form_VALES* controles);

  // Writes the voucher's titles; true when they were written. Refusals and
  // failures are told here; an amount of 0,00 tells nothing.
  bool GERAR_CONTAS_RECEBER(qint64 idVale);
  // Every listed voucher without titles; true when one at least got them.
  bool GERAR_CONTAS_TODOS_ITENS_LISTA();
  bool VERIFICAR_SE_CONTA_ESTA_GERADA_PELO_ID_VALE(qint64 idVale);

  void cmd_BAIXAR_Click();
  void cmd_Gerar_Contas_Todos_Litsa_Click();
  void cmd_IMPRIMIR_Click();

 private:
  void atualizarBaixar();

  const ControlesTitulosVale ui;
};
