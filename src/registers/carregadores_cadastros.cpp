/*
 * Fills the currency and company combos from live rows in one pass each, looks for a title on a
 * chart account, and formats a CNPJ for the company combo.
 */
#include "registers/carregadores_cadastros.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "platform/banco.h"

namespace cadastros {

void LOAD_COMBO_MOEDAS(QComboBox& cbo) {
  // Clearing, adding and resetting the index would all fire the combo's change signals; they stay
  // blocked until the function returns.
  const QSignalBlocker bloqueio(&cbo);
  cbo.clear();
  ord::CONEXAO_BANCO().percorrer(
      QStringLiteral("SELECT ID_MOEDA, SIMBOLO FROM MOEDAS WHERE EXCLUIDO = 0 "
                     "ORDER BY ORD_NORM(SIMBOLO) NULLS FIRST, ID_MOEDA"),
      {}, [&](const ord::Linha& l) {
        cbo.addItem(l.texto(QStringLiteral("SIMBOLO")), l.inteiro(QStringLiteral("ID_MOEDA")));
        return true;
      });
  // Qt selects the first item added to an empty combo, so the index is put back to no choice.
  cbo.setCurrentIndex(-1);
}

// The LEFT JOIN keeps a live company that has no ENTIDADE row in the list.
void LOAD_COMBO_EMPRESAS_CNPJ(QComboBox& cbo) {
  const QSignalBlocker bloqueio(&cbo);
  cbo.clear();
  ord::CONEXAO_BANCO().percorrer(
      QStringLiteral("SELECT EM.ID_EMPRESA, E.RazaoSocial, E.CNPJ FROM EMPRESAS EM "
                     "LEFT JOIN ENTIDADE E ON E.ID_ENTIDADE = EM.ID_ENTIDADE "
                     "WHERE EM.EXCLUIDO = 0 ORDER BY ORD_NORM(E.RazaoSocial) NULLS FIRST, EM.ID_EMPRESA"),
      {}, [&](const ord::Linha& l) {
        cbo.addItem(l.texto(QStringLiteral("RazaoSocial")) + QStringLiteral(" / ") +
                        FORMATA_CNPJ(l.texto(QStringLiteral("CNPJ"))),
                    l.inteiro(QStringLiteral("ID_EMPRESA")));
        return true;
      });
  cbo.setCurrentIndex(-1);
}

bool VERIFICA_CONTA_EM_USO(qint64 idPlanoDeConta) {
  ord::Banco& b = ord::CONEXAO_BANCO();
  return b.primeira(QStringLiteral("SELECT ID_C_PAGAR_RECEBER FROM C_PAGAR_RECEBER WHERE ID_Conta_Contabil = ?") +
                        b.limite(1),
                    {idPlanoDeConta})
      .has_value();
}

QString FORMATA_CNPJ(const QString& cnpj) {
  QString d;
  for (const QChar c : cnpj) {
    if (c.isDigit()) d += c;
  }
  // Punctuation was dropped above, so "11222333000181" and "11.222.333/0001-81" both give
  // "11.222.333/0001-81"; with 13 digits the text comes back untouched.
  if (d.size() != 14) return cnpj;
  return d.left(2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/') +
         d.mid(8, 4) + QLatin1Char('-') + d.mid(12, 2);
}

}  // namespace cadastros
