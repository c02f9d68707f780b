/*
 * Connects the print buttons of the item screen to the report runner. One button opens a panel of
 * print options; the others pass a report name and an item key to ABRE_RELATORIO and then hide the
 * panel, which stays up when the user cancels or no item is chosen.
 */
#include "items/form_item_relatorios.h"

#include "relatorio/mdl_relatorios.h"

RelatoriosItem::RelatoriosItem(QuadroItem& quadro, Ui::form_ITEM* controles)
    : ord::ParteDe<QuadroItem>(quadro), ui(ControlesRelatoriosItem::de(controles)) {
  connect(ui.cmd_IMPRIMIR, &QToolButton::clicked, this, &RelatoriosItem::cmd_IMPRIMIR_Click);
  connect(ui.cmd_ImprimirBarcode, &QPushButton::clicked, this, &RelatoriosItem::cmd_ImprimirBarcode_Click);
  connect(ui.cmd_ImprimirFTP, &QPushButton::clicked, this, &RelatoriosItem::cmd_ImprimirFTP_Click);
  connect(ui.cmd_ImprimirFolhaProcesso, &QPushButton::clicked, this, &RelatoriosItem::cmd_ImprimirFolhaProcesso_Click);
  connect(ui.cmd_ImprimirFTPValorizada, &QPushButton::clicked, this, &RelatoriosItem::cmd_ImprimirFTPValorizada_Click);
}

void RelatoriosItem::cmd_IMPRIMIR_Click() {
  ui.Frame_OptPrint->raise();
  ui.Frame_OptPrint->show();
}

bool RelatoriosItem::itemEscolhido() {
  if (quadro_.documento() != 0) return true;
  ord::aviso(QStringLiteral("Selecione um ITEM"), ord::Icone::Exclamacao, QStringLiteral("ATENÇÃO"));
  return false;
}

void RelatoriosItem::cmd_ImprimirBarcode_Click() {
  const ord::Resposta r = ord::prompt().mensagem(
      QStringLiteral("Desja Imprimir a Etiquetas de Todos os ITENS ?\r\n\r\n- Sim : Imprime Todos os Itens.\r\n"
                     "- Não : Imprime Apenas o Item Selecionado.\r\n- Cancelar : Sair da Função."),
      ord::Botoes::SimNaoCancelar, ord::Icone::Pergunta, QStringLiteral("IMPRIMINDO ETIQUETAS."),
      ord::Resposta::Cancelar);
  // A key of 0 means no single item: Sim leaves it at 0, Não replaces it with the item held by the
  // frame, say 57, and Cancelar returns before the report opens. The item check sits under Não, so
  // printing the labels of all items needs none chosen.
  qint64 registro = 0;
  if (r == ord::Resposta::Nao) {
    if (!itemEscolhido()) return;
    registro = quadro_.documento();
  } else if (r != ord::Resposta::Sim) {
    return;
  }
  MDL_Relatorios::ABRE_RELATORIO(QStringLiteral("Etiqueta_Estoque"), {}, {}, false, {}, registro, 0, false, 0, 0);
  ui.Frame_OptPrint->hide();
}

void RelatoriosItem::imprimirFicha(const QString& chave) {
  if (!itemEscolhido()) return;
  MDL_Relatorios::ABRE_RELATORIO(chave, {}, {}, false, {}, quadro_.documento(), 0, false, 0, 0);
  ui.Frame_OptPrint->hide();
}
