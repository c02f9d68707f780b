#pragma once
// The invoice screen's side of the item taxes: the item frame's boxes go into
// the tax module (MDL_IMPOSTOS_ITEM), its answer comes back into them. The
// rules, the trigger table and the messages are the module's; this part only
// copies, writes back and tells.
#include <QHash>

#include "invoicing/consultas_impostos.h"
#include "invoicing/form_faturamento_quadro.h"

class ImpostosItemNota : public ParteFaturamento {
 public:
  ImpostosItemNota(QuadroNota& quadro, Ui::Form_FATURAMENTO* controles, EstadoItem& item, const EstadoNota& nota);

  // Each copies the item frame's boxes into the tax module, runs its
  // computation of the same name, writes the changed boxes back without
  // running their change handlers, colours and tells what it answers.
  // CALCULA_ICMS_ITEM already ends with the ICMS-ST: do not run
  // CALCULA_ICMS_ST_ITEM right after it.
  void CALCULA_BASE_ITENS();
  void CALCULA_ICMS_ITEM();
  void CALCULA_ICMS_ITEM_REDUCAO() {}  // the reduction is part of CALCULA_ICMS_ITEM
  void CALCULA_ICMS_ST_ITEM();
  void CALCULA_IPI_ITEM();
  void CALCULA_PIS_ITEM();
  void CALCULA_COFINS_ITEM();
  void CALCULA_II_ITEM();
  void MODULO_NOTA_IMPORTACAO();
  void DESCOBRIR_ALIQUOTAS_ICMS_SITUACOES();
  // One trigger's recalculation, as leaving its box runs it.
  void RECALCULAR_ITEM(MDL_IMPOSTOS_ITEM::Recalculo recalculo);
  // What leaving a box runs, by its trigger in the module's table.
  void sairDaCaixa(const QString& caixa);
  void txt_ValorUnitario_LostFocus();

  void cmd_Avaliar_ICMS_Click() { DESCOBRIR_ALIQUOTAS_ICMS_SITUACOES(); }
  void txt_Qtde_Change();
  void calcular(QuadroNota::Calculo calculo);

  // The box a name of the module's tables stands for: an item frame's box,
  // or one of the header's boxes the module reads; nullptr for none.
  QWidget* caixa(const QString& nome) const;

 private:
  MDL_IMPOSTOS_ITEM::ItemFiscal& lerItem();
  void aplicar(const MDL_IMPOSTOS_ITEM::Resultado& r);

  const ControlesImpostos ui;
  EstadoItem& item_;
  const EstadoNota& nota_;
  QHash<QString, QWidget*> cabecalhoLido_;  // the header's boxes the module reads, by name
  MDL_IMPOSTOS_ITEM::ConsultasImpostosBanco consultas_;
};
