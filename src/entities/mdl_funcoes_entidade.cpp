#include "entities/mdl_funcoes_entidade.h"

#include "platform/banco.h"

namespace MDL_FUNCOES {

double RETORNA_COMISSAO_ENTIDADE(qint64 idEntidade) {
  if (idEntidade == 0) return 0;
  const QVariant v = ord::CONEXAO_BANCO().escalar(
      QStringLiteral("SELECT Comissao FROM ENTIDADE WHERE ID_ENTIDADE = ? AND EXCLUIDO = 0"), {idEntidade});
  return v.isValid() && !v.isNull() ? v.toDouble() : 0.0;
}

bool VERIFICA_AVISO_CLIENTE(qint64 idEntidade, const QString& nomeTela) {
  // The column is chosen from a fixed list, never from the caller's text.
  QString coluna;
  if (nomeTela == QLatin1String("Form_Orcamento")) coluna = QStringLiteral("tela_orcamento");
  else if (nomeTela == QLatin1String("Form_PedidoVendas")) coluna = QStringLiteral("tela_ped_venda");
  else if (nomeTela == QLatin1String("Form_FATURAMENTO")) coluna = QStringLiteral("tela_faturamento");
  else return false;
  const QVariant v = ord::CONEXAO_BANCO().escalar(
      QStringLiteral("SELECT %1 FROM ENTIDADE WHERE ID_ENTIDADE = ?").arg(coluna), {idEntidade});
  return v.isValid() && !v.isNull() && v.toLongLong() != 0;
}

}  // namespace MDL_FUNCOES
