// The audit's rules of finance: titles against their live settlements and
// their documents, the stored cash balances, and boleto numbers.
#include "support/auditoria/regras.h"

#include <algorithm>

#include <QDate>

namespace teste::regras {

namespace {

void titulosEBaixas(QStringList& r) {
  for (const auto& l : b().consultar(
           "SELECT T.ID_C_PAGAR_RECEBER, T.Valor_Final, T.Valor_Pago, T.Valor_Saldo, "
           "(SELECT SUM(M.Valor_Baixa) FROM C_PAGAR_RECEBER_MOV M WHERE M.ID_C_PAGAR_RECEBER = T.ID_C_PAGAR_RECEBER "
           "AND M.EXCLUIDO = 0) AS BAIXAS FROM C_PAGAR_RECEBER T ORDER BY T.ID_C_PAGAR_RECEBER")) {
    const double baixas = l.numero("BAIXAS");
    const double saldo = std::max(0.0, l.numero("Valor_Final") - baixas);
    if (centavos(l.numero("Valor_Pago")) != centavos(baixas)) {
      r << QStringLiteral("título %1: Valor_Pago %2, baixas vivas %3")
               .arg(l.texto("ID_C_PAGAR_RECEBER"), l.texto("Valor_Pago"), QString::number(baixas));
    }
    if (centavos(l.numero("Valor_Saldo")) != centavos(saldo)) {
      r << QStringLiteral("título %1: Valor_Saldo %2, esperado %3")
               .arg(l.texto("ID_C_PAGAR_RECEBER"), l.texto("Valor_Saldo"), QString::number(saldo));
    }
  }
  for (const auto& l : b().consultar("SELECT M.ID_C_PAGAR_RECEBER_MOV FROM C_PAGAR_RECEBER_MOV M WHERE NOT EXISTS "
                                     "(SELECT 1 FROM C_PAGAR_RECEBER T WHERE T.ID_C_PAGAR_RECEBER = M.ID_C_PAGAR_RECEBER)")) {
    r << QStringLiteral("baixa %1 sem título").arg(l.texto("ID_C_PAGAR_RECEBER_MOV"));
  }
}

// A cancelled or deleted document takes its titles with it: none of them is
// live (neither cancelled nor deleted) afterwards.
void titulosDeDocumentosInativos(QStringList& r) {
  struct Documento {
    QString tabela;
    QString chave;
    QString inativo;
    QString documento;  // as the line names it
  };
  const Documento documentos[] = {
      {"NOTA_FISCAL_SAIDA", "ID_NOTA_FISCAL_SAIDA", "D.CANCELADA <> 0 OR D.EXCLUIDO <> 0",
       "da nota fiscal %1, cancelada ou excluída"},
      {"NOTA_FISCAL_ENTRADA", "ID_NOTA_FISCAL_ENTRADA", "D.EXCLUIDO <> 0", "do recebimento %1, excluído"},
      {"VALES", "ID_VALE", "D.EXCLUIDO <> 0", "do vale %1, excluído"},
  };
  for (const Documento& d : documentos) {
    for (const auto& l : b().consultar(QStringLiteral("SELECT T.ID_C_PAGAR_RECEBER, D.%2 FROM %1 D "
                                                      "JOIN C_PAGAR_RECEBER T ON T.%2 = D.%2 "
                                                      "WHERE (%3) AND T.EXCLUIDO = 0 AND T.CANCELADA = 0 "
                                                      "ORDER BY T.ID_C_PAGAR_RECEBER")
                                           .arg(d.tabela, d.chave, d.inativo))) {
      r << QStringLiteral("título %1 vivo ").arg(l.texto("ID_C_PAGAR_RECEBER")) + d.documento.arg(l.texto(d.chave));
    }
  }
}

// The stored cash balances: one row per company and day, and every computed
// one equal to the balance carried into its day (the newest live manual
// balance before it plus the settlements since, or every settlement before
// it) plus that day's own settlements, receipts in and payments out.
void saldosDoFluxoDeCaixa(QStringList& r) {
  for (const auto& l : b().consultar("SELECT ID_EMPRESA, DATA_SALDO, COUNT(*) AS N FROM C_PAGAR_RECEBER_MOV_SALDOS "
                                     "WHERE DATA_SALDO IS NOT NULL GROUP BY ID_EMPRESA, DATA_SALDO HAVING COUNT(*) > 1")) {
    r << QStringLiteral("saldo de caixa da empresa %1 em %2 repetido %3 vezes")
             .arg(l.texto("ID_EMPRESA"), l.data("DATA_SALDO").toString(Qt::ISODate), l.texto("N"));
  }
  const QString liquido = QStringLiteral(
      "SELECT SUM(CASE WHEN T.C_RECEBER <> 0 THEN M.Valor_Baixa WHEN T.C_PAGAR <> 0 THEN -M.Valor_Baixa ELSE 0 END) "
      "FROM C_PAGAR_RECEBER_MOV M JOIN C_PAGAR_RECEBER T ON T.ID_C_PAGAR_RECEBER = M.ID_C_PAGAR_RECEBER "
      "WHERE T.ID_EMPRESA = ? AND M.EXCLUIDO = 0 AND M.CANCELADA = 0 AND T.EXCLUIDO = 0 AND T.CANCELADA = 0 "
      "AND M.Data_Baixa > ? AND M.Data_Baixa <= ?");
  for (const auto& l : b().consultar("SELECT ID_EMPRESA, DATA_SALDO, VALOR_SALDO FROM C_PAGAR_RECEBER_MOV_SALDOS "
                                     "WHERE LANCAMENTO_MANUAL = 0 AND DATA_SALDO IS NOT NULL "
                                     "ORDER BY ID_EMPRESA, DATA_SALDO")) {
    const qint64 empresa = l.inteiro("ID_EMPRESA");
    const QDate dia = l.data("DATA_SALDO");
    QDate desde(1, 1, 1);
    double base = 0;
    const auto manual = b().primeira(
        "SELECT DATA_SALDO, VALOR_SALDO FROM C_PAGAR_RECEBER_MOV_SALDOS WHERE ID_EMPRESA = ? AND DATA_SALDO < ? "
        "AND LANCAMENTO_MANUAL <> 0 AND EXCLUIDO = 0 AND VALOR_SALDO IS NOT NULL ORDER BY DATA_SALDO DESC",
        {empresa, dia});
    if (manual) {
      desde = manual->data("DATA_SALDO");
      base = manual->numero("VALOR_SALDO");
    }
    const double esperado = base + b().escalar(liquido, {empresa, desde, dia}).toDouble();
    if (centavos(l.numero("VALOR_SALDO")) != centavos(esperado)) {
      r << QStringLiteral("saldo de caixa da empresa %1 em %2: %3, as baixas dão %4")
               .arg(QString::number(empresa), dia.toString(Qt::ISODate), l.texto("VALOR_SALDO"),
                    QString::number(esperado));
    }
  }
}

// A boleto number belongs to one boleto of its company, deleted ones included.
void numerosDeBoleto(QStringList& r) {
  for (const auto& l : b().consultar("SELECT ID_EMPRESA, NOSSO_NUMERO, COUNT(*) AS N FROM BOLETOS "
                                     "WHERE NOSSO_NUMERO IS NOT NULL GROUP BY ID_EMPRESA, NOSSO_NUMERO "
                                     "HAVING COUNT(*) > 1")) {
    r << QStringLiteral("boleto %1 da empresa %2 repetido %3 vezes")
             .arg(l.texto("NOSSO_NUMERO"), l.texto("ID_EMPRESA"), l.texto("N"));
  }
}

}  // namespace

void financeiro(QStringList& r, const SemMovimento&) {
  titulosEBaixas(r);
  titulosDeDocumentosInativos(r);
  saldosDoFluxoDeCaixa(r);
  numerosDeBoleto(r);
}

}  // namespace teste::regras
