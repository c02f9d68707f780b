/*
 * Answers short questions about one participant with single reads, and writes nothing.
 * CNPJ_SEM_MASCARA() gives numbers a common form: VERIFICA_CNPJ_DUPLICADO() strips the typed text
 * with it and has the database strip the stored column. In the commission and notice questions a
 * missing row or a NULL reads as 0 or false, so a caller cannot tell it from a stored 0.
 */
#include "entities/mdl_funcoes_entidade.h"

#include "platform/banco.h"

namespace MDL_FUNCOES_ENTIDADE {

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

QString CNPJ_SEM_MASCARA(const QString& cnpj) {
  QString r;
  r.reserve(cnpj.size());
  for (const QChar c : cnpj) {
    // isSpace() also covers tabs and line breaks, so a number pasted with a line end still has its
    // right length.
    if (c == QLatin1Char('.') || c == QLatin1Char('/') || c == QLatin1Char('-') || c.isSpace()) continue;
    r += c.toUpper();
  }
  return r;
}

bool VERIFICA_CNPJ_DUPLICADO(const QString& cnpj, qint64 idEntidade) {
  const QString procurado = CNPJ_SEM_MASCARA(cnpj);
  // Without this an empty box would match a participant stored with an empty number.
  if (procurado.isEmpty()) return false;
  // The stored text loses the same mask characters in the database, so a
  // number typed with or without its punctuation is found either way.
  const QString guardado = QStringLiteral(
      "UPPER(REPLACE(REPLACE(REPLACE(REPLACE(CNPJ, '.', ''), '/', ''), '-', ''), ' ', ''))");
  auto& b = ord::CONEXAO_BANCO();
  // The participant's own row is left out, so saving it again with its number unchanged finds no
  // duplicate. Only the fixed column expression is put into the statement; the number is bound.
  return b
      .primeira(QStringLiteral("SELECT 1 FROM ENTIDADE WHERE EXCLUIDO = 0 AND ID_ENTIDADE <> ? AND %1 = ?")
                        .arg(guardado) +
                    b.limite(1),
                {idEntidade, procurado})
      .has_value();
}

bool VERIFICA_ENTIDADE_EMPRESA(qint64 idEntidade) {
  if (idEntidade == 0) return false;
  auto& b = ord::CONEXAO_BANCO();
  return b.primeira(QStringLiteral("SELECT 1 FROM EMPRESAS WHERE ID_ENTIDADE = ? AND EXCLUIDO = 0") + b.limite(1),
                    {idEntidade})
      .has_value();
}

}  // namespace MDL_FUNCOES_ENTIDADE
