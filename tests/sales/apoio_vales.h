#pragma once
// Vouchers, lines and payment terms of the voucher tests, written straight
// into the database for the logged-in company of the screen tests (7).
#include <QDate>
#include <QVariant>

#include "platform/banco.h"

namespace teste {

inline qint64 formaPgto(const QString& descricao, const QVariant& parcelas, const QVariant& taxa = 0,
                        const QVariant& fator = 30, const QVariant& incremental = 30) {
  return ord::CONEXAO_BANCO().inserir(QStringLiteral("FORMA_PGTO"), QStringLiteral("ID_FORMA_PGTO"),
                                      {{QStringLiteral("Descricao"), descricao},
                                       {QStringLiteral("Parcelas"), parcelas},
                                       {QStringLiteral("Taxa"), taxa},
                                       {QStringLiteral("Fator"), fator},
                                       {QStringLiteral("Incremental"), incremental}});
}

struct NovoVale {
  QVariant numero = 15;
  qint64 cliente = 0;
  qint64 forma = 0;
  QDate data = QDate(2024, 3, 5);
  double total = 100;
  QVariant frete{};
  qint64 empresa = 7;
};

inline qint64 vale(const NovoVale& v) {
  return ord::CONEXAO_BANCO().inserir(QStringLiteral("VALES"), QStringLiteral("ID_VALE"),
                                      {{QStringLiteral("ID_EMPRESA"), v.empresa},
                                       {QStringLiteral("NUMERO_VALE"), v.numero},
                                       {QStringLiteral("ID_ENTIDADE"), v.cliente},
                                       {QStringLiteral("ID_FORMA_PGTO"), v.forma},
                                       {QStringLiteral("Data_Vale"), v.data},
                                       {QStringLiteral("Valor_Frete"), v.frete},
                                       {QStringLiteral("Valor_Total_Vale"), v.total}});
}

inline qint64 linhaVale(qint64 idVale, double subtotal, double quantidade = 1, qint64 item = 0) {
  return ord::CONEXAO_BANCO().inserir(QStringLiteral("VALES_ITENS"), QStringLiteral("ID_VALE_ITEM"),
                                      {{QStringLiteral("ID_VALE"), idVale},
                                       {QStringLiteral("ID_ITEM"), item},
                                       {QStringLiteral("Quantidade"), quantidade},
                                       {QStringLiteral("Valor_Unit"), subtotal / quantidade},
                                       {QStringLiteral("Valor_SubTotal"), subtotal}});
}

}  // namespace teste
