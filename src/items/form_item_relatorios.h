#pragma once
// The print options of the item screen: the stock labels of every live item
// or of the item chosen, and its three technical sheets, each handed to the
// report runner with the item the frame holds.
#include "items/form_item_quadro.h"

class RelatoriosItem : public ord::ParteDe<QuadroItem> {
 public:
  RelatoriosItem(QuadroItem& quadro, Ui::form_ITEM* controles);

  void cmd_IMPRIMIR_Click();
  void cmd_ImprimirBarcode_Click();
  void cmd_ImprimirFTP_Click() { imprimirFicha(QStringLiteral("FichaTecnicaItem")); }
  void cmd_ImprimirFolhaProcesso_Click() { imprimirFicha(QStringLiteral("FichaTecnicaItemProcesso")); }
  void cmd_ImprimirFTPValorizada_Click() { imprimirFicha(QStringLiteral("Ficha_Tecnica_Estrutura_Valorizado")); }

 private:
  void imprimirFicha(const QString& chave);
  // "Selecione um ITEM" when no item is chosen.
  bool itemEscolhido();

  const ControlesRelatoriosItem ui;
};
