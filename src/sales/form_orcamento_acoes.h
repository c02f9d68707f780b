#pragma once
#include "sales/form_orcamento_quadro.h"

// What the list acts on as a whole: reports, conversion into a sales order,
// duplication, approve or decline every item.
class AcoesOrcamento : public ParteOrcamento {
 public:
  AcoesOrcamento(QuadroOrcamento& quadro, const ControlesAcoesOrcamento& controles);

  void cmd_IMPRIMIR_Click();
  void cmd_ORCompleta_Click() { relatorio(QStringLiteral("Orcamento"), true); }
  void cmd_ORSimples_Click() { relatorio(QStringLiteral("OrcamentoSimples"), true); }
  void Command4_Click() { relatorio(QStringLiteral("PedidoOrcamento"), true); }
  void cmd_Print_ORGerencial_Click() { relatorio(QStringLiteral("Orcamento_Gerencial"), false); }
  void cmd_Status_Cliente_Click();
  void cmd_Exportar_PedVenda_Click();
  void cmd_Duplicar_Orcamento_Click();
  void cmd_Status_Aprovado_Todos_Itens_Click() { statusTodos(true); }
  void cmd_Status_Declinado_Todos_Itens_Click() { statusTodos(false); }
  // After a header save that changed the general discount: offered to the
  // quote's live items (asked only when it has some).
  void aplicarDescontoGeral(qint64 idOrcamento);

 private:
  void relatorio(const QString& chave, bool fechaOpcoes);
  void statusTodos(bool aprovar);
  const ControlesAcoesOrcamento ui;
};

