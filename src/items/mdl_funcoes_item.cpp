#include "items/mdl_funcoes_item.h"

#include "platform/banco.h"

namespace MDL_FUNCOES_ITEM {

QString RETORNA_UNIDADE_ITEM(qint64 idItem) {
  if (idItem == 0) return {};
  // One read with the unit joined; the unit row is taken whether deleted or
  // not, as the item keeps pointing at it.
  const QVariant v = ord::CONEXAO_BANCO().escalar(
      QStringLiteral("SELECT U.Unidade FROM ITEM I INNER JOIN UNIDADES U ON U.ID_Unidade = I.ID_Unidade "
                     "WHERE I.ID_ITEM = ? AND I.ID_Unidade > 0"),
      {idItem});
  return v.isValid() && !v.isNull() ? v.toString() : QString();
}

bool VERIFICA_ITEM_ESTRUTURA(ord::Banco& b, qint64 idItem) {
  if (idItem == 0) return false;
  return b.primeira(QStringLiteral("SELECT ID_ITEM_ESTRUTURA FROM ITEM_ESTRUTURA WHERE ID_ITEM = ? AND EXCLUIDO = 0") +
                        b.limite(1),
                    {idItem})
      .has_value();
}

}  // namespace MDL_FUNCOES_ITEM
