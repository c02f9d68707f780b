#include "sales/mdl_orcamento_operacoes.h"

#include "platform/banco.h"

// First cut: the declarations the quote screen calls, answering nothing yet.

namespace MDL_ORCAMENTO {

const ord::Tabela& TABELA_ORCAMENTO() {
  static const ord::Tabela t{.nome = QStringLiteral("ORCAMENTO"), .chave = QStringLiteral("ID_ORCAMENTO")};
  return t;
}

const ord::Tabela& TABELA_ORCAMENTO_ITENS() {
  static const ord::Tabela t{.nome = QStringLiteral("ORCAMENTO_ITENS"),
                             .chave = QStringLiteral("ID_ORCAMENTO_ITEM"),
                             .pai = QStringLiteral("ID_ORCAMENTO")};
  return t;
}

const ord::Tabela& TABELA_ORCAMENTO_ITENS_ESTRUTURA() {
  static const ord::Tabela t{.nome = QStringLiteral("ORCAMENTO_ITENS_ESTRUTURA"),
                             .chave = QStringLiteral("ID_ORCAMENTO_ITEM_ESTRUTURA"),
                             .pai = QStringLiteral("ID_ORCAMENTO_ITEM")};
  return t;
}

const ord::Tabela& TABELA_ORCAMENTO_FOLLOWUP() {
  static const ord::Tabela t{.nome = QStringLiteral("ORCAMENTO_FOLLOWUP"),
                             .chave = QStringLiteral("ID_ORCAMENTO_FOLLOWUP"),
                             .carimboUltAlt = false,
                             .exclusao = ord::Exclusao::Nenhuma};
  return t;
}

bool VERIFICAR_ITENS_APROVADOS_ORCAMENTO_COM_IDITEM(ord::Banco&, qint64) { return false; }
qint64 GERAR_PROXIMO_NUM_ITEM(ord::Banco&, qint64) { return 0; }
ResultadoConversao MIGRAR_ORCAMENTO_PARA_PEDIDO_VENDA(ord::Banco&, qint64, const QString&, qint64,
                                                     const ord::Carimbo&) {
  return {};
}
QString MSG_ITENS_NAO_APROVADOS() { return {}; }
QString MSG_ITEM_NAO_CADASTRADO(const QString&) { return {}; }
QString MSG_DATA_BASE_INVALIDA() { return {}; }
PeriodoLista IMPUT_DATA(const QDate&, const QDate&) { return {}; }
qint64 IMPORTAR_ITENS_DA_LISTA_DE_PRECO(ord::Banco&, qint64, qint64, const ord::Carimbo&) { return 0; }
double CALCULA_VALOR_SUBTOTAL_ITEM_ESTRUTURA(const QString&, const QString&) { return 0; }
std::optional<DadosComponente> CARREGA_DADOS_PRODUTO_ESTRUTURA(ord::Banco&, qint64) { return std::nullopt; }
ValorEstrutura CALCULA_SUBTOTAL_ESTRUTURA(ord::Banco&, qint64) { return {}; }
bool VERIFICAR_SE_JA_EXISTE_ITENS_DE_ESTRUTURA_CADASTRADOS(ord::Banco&, qint64) { return false; }
qint64 SALVAR_ORCAMENTO_ITEM_ESTRUTURA(ord::Banco&, const LinhaEstrutura&, const ord::Carimbo&) { return 0; }
void SALVAR_ESTRUTURA_PERSONALIZADA(ord::Banco&, qint64) {}
void EXCLUIR_ORCAMENTO_ITEM_ESTRUTURA(ord::Banco&, qint64, const ord::Carimbo&) {}
void EXCLUIR_TODOS_ORCAMENTO_ITEM_ESTRUTURA(ord::Banco&, qint64, const ord::Carimbo&) {}
qint64 SALVAR_ORCAMENTO_ITEM_ESTRUTURA_TRAZENDO_DO_ITEM(ord::Banco&, qint64, qint64, qint64, const ord::Carimbo&) {
  return 0;
}
ValorEstrutura CONFIRMAR_LINHA_ESTRUTURA(ord::Banco&, const LinhaEstrutura&, const ord::Carimbo&) { return {}; }
ValorEstrutura EXCLUIR_LINHA_ESTRUTURA(ord::Banco&, qint64, qint64, const ord::Carimbo&) { return {}; }
ValorEstrutura CARREGAR_ESTRUTURA_DO_ITEM(ord::Banco&, qint64, qint64, qint64, bool, const ord::Carimbo&) {
  return {};
}
bool VERIFICAR_SE_ITEM_CADASTRADO(ord::Banco&, qint64) { return false; }
ValoresDesconto VALORES_COM_DESCONTO(double, double, double) { return {}; }
ResultadoDesconto ATUALIZAR_VALORES_COM_BASE_DESCONTO(ord::Banco&, qint64) { return {}; }
qint64 APROVAR_TODOS_ITENS_ORCAMENTO(ord::Banco&, qint64) { return 0; }
qint64 DECLINAR_TODOS_ITENS_ORCAMENTO(ord::Banco&, qint64) { return 0; }
qint64 PROPAGAR_PRAZO_ENTREGA_TODOS_OS_ITENS(ord::Banco&, qint64, qint64, bool) { return 0; }
DadosGuardados GUARDANDO_DADOS_AO_SALVAR(qint64, qint64, const QString&, const QString&) { return {}; }
std::optional<DadosGuardados> CARREGA_DADOS_SALVOS_ITEM_ORCAMENTO(const DadosGuardados&, qint64) {
  return std::nullopt;
}
ResultadoDuplicacao DUPLICAR_ORCAMENTO(ord::Banco&, qint64, const ord::Carimbo&) { return {}; }
QString MSG_DUPLICADO(qint64) { return {}; }

}  // namespace MDL_ORCAMENTO
