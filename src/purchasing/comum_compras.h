#pragma once
// Texts and list colours the purchasing screens share.
#include <QColor>
#include <QString>

namespace compras {

// A list row's texts: the list's own teal, green once sent or approved, red once cancelled or due.
inline const QColor kTeal(0, 64, 64);
inline const QColor kVerde(0, 192, 0);
inline const QColor kVermelho(255, 0, 0);

inline const QString kErro = QStringLiteral("ERRO.");
inline const QString kAtencao = QStringLiteral("ATENÇÃO.");
inline const QString kNadaParaSelecionar = QStringLiteral("Nada para selecionar.");
inline const QString kJaSofreuAcao = QStringLiteral("Requisição já sofreu uma ação.");
inline const QString kNenhumaParaAprovar = QStringLiteral("Selecione pelo menos uma Requisição para Aprovar.");
inline const QString kEnviadas = QStringLiteral("Requisição(ões) Enviada(s) com Sucesso.");

// Told after an action's success message when some ticked rows had been acted
// on at another workstation since the list was read, and were left as they were.
inline QString textoPuladas(int n) {
  return QStringLiteral("%1 Requisição(ões) já tinha(m) sofrido outra ação em outra estação e não foi(ram) alterada(s).")
      .arg(n);
}

// Told after a purchase-order generation when some quotations of the ticked
// requisitions were ordered at another workstation while this one generated:
// they were passed over, never ordered twice.
inline QString textoCotacoesPuladas(int n) {
  return QStringLiteral(
             "%1 Cotação(ões) já tinha(m) gerado pedido em outra estação e não foi(ram) pedida(s) de novo.")
      .arg(n);
}

}  // namespace compras
