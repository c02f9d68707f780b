/*
 * Looks up a posting's chart account with one query: the kind picks a flag condition by its
 * position in a table, so the table's order must match the header's constants.
 */
#include "finance/mdl_funcoes_financeiro.h"

#include <QString>

#include <array>

#include "platform/banco.h"

namespace MDL_FUNCOES_FINANCEIRO {

namespace {

// Flag conditions of each kind, indexed by kind.
const std::array<const char*, 12> kCondicoes = {
    " AND Fornecedor = 1 AND Provisao = 1 AND Credito = 1",
    " AND Fornecedor = 1 AND Provisao = 1 AND Debito = 1",
    " AND Fornecedor = 1 AND Baixa = 1 AND Credito = 1",
    " AND Fornecedor = 1 AND Baixa = 1 AND Debito = 1",
    " AND Cliente = 1 AND Provisao = 1 AND Credito = 1",
    " AND Cliente = 1 AND Provisao = 1 AND Debito = 1",
    " AND Cliente = 1 AND Baixa = 1 AND Credito = 1",
    " AND Cliente = 1 AND Baixa = 1 AND Debito = 1",
    " AND Desconto = 1 AND Credito = 1",
    " AND Desconto = 1 AND Debito = 1",
    " AND Acrescimento = 1 AND Credito = 1",
    " AND Acrescimento = 1 AND Debito = 1",
};

}  // namespace

qint64 RETORNA_CONTA_CONTABIL(qint64 idEmpresa, qint64 idEntidade, int tipo) {
  return RETORNA_CONTA_CONTABIL(ord::CONEXAO_BANCO(), idEmpresa, idEntidade, tipo);
}

qint64 RETORNA_CONTA_CONTABIL(ord::Banco& b, qint64 idEmpresa, qint64 idEntidade, int tipo) {
  if (idEmpresa == 0 || idEntidade == 0) return 0;
  // Must run before the indexing below: the cast would turn -1 into a huge index, and 12 is
  // already one past the end.
  if (tipo < 0 || tipo >= static_cast<int>(kCondicoes.size())) return 0;
  // Kind 5 adds Cliente, Provisao and Debito = 1; only the two ids are bound.
  const QVariant conta = b.escalar(
      QStringLiteral("SELECT ID_PLANO_DE_CONTA FROM PLANO_DE_CONTAS_MAPA WHERE ID_EMPRESA = ? AND ID_ENTIDADE = ?") +
          QLatin1String(kCondicoes[static_cast<std::size_t>(tipo)]) +
          QStringLiteral(" AND EXCLUIDO = 0 ORDER BY ID_MAPA_CONTAS") + b.limite(1),
      {idEmpresa, idEntidade});
  // The first row decides alone: if its account is NULL the answer is 0, even when a later row has
  // one.
  return conta.isNull() ? 0 : conta.toLongLong();
}

}  // namespace MDL_FUNCOES_FINANCEIRO
