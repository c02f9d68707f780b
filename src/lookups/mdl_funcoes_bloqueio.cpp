/*
 * Reads the participant's Bloqueado flag and turns the user's answer into the decision to drop the
 * participant; the early returns leave the user unasked.
 */
#include "lookups/mdl_funcoes_bloqueio.h"

#include "platform/banco.h"

namespace MDL_FUNCOES_BLOQUEIO {

bool VERIFICA_CLIENTE_BLOQUEADO(qint64 idEntidade, const Perguntar& perguntar) {
  if (idEntidade == 0) return false;
  const QVariant v = ord::CONEXAO_BANCO().escalar(
      QStringLiteral("SELECT Bloqueado FROM ENTIDADE WHERE ID_ENTIDADE = ? AND EXCLUIDO = 0"), {idEntidade});
  if (!v.isValid() || v.isNull() || v.toLongLong() == 0) return false;
  // Negated because Yes means carry on.
  return !perguntar(MSG_CLIENTE_BLOQUEADO, TITULO_CLIENTE_BLOQUEADO, ord::Resposta::Nao);
}

}  // namespace MDL_FUNCOES_BLOQUEIO
