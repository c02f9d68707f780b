#pragma once
// Vouchers, lines and payment terms of the voucher tests, for the logged-in
// company of the screen tests (7): the payment terms straight into the
// database, the vouchers and their lines through the voucher's writers.
#include <QDate>
#include <QVariant>

#include <optional>

#include "foundation/mdl_globais.h"
#include "platform/banco.h"
#include "sales/mdl_vales.h"

namespace teste {

inline qint64 formaPgto(const QString& descricao, const QVariant& parcelas, const QVariant& taxa = 0,
                        const QVariant& fator = 30, const QVariant& incremental = 30) {
  ord::Banco& b = ord::CONEXAO_BANCO();
  const qint64 id = b.inserir(QStringLiteral("FORMA_PGTO"), QStringLiteral("ID_FORMA_PGTO"),
                              {{QStringLiteral("Descricao"), descricao},
                               {QStringLiteral("Taxa"), taxa},
                               {QStringLiteral("Fator"), fator},
                               {QStringLiteral("Incremental"), incremental}});
  // The instalments as any base may hold them: none or 0 from before the register refused them.
  b.executar(QStringLiteral("UPDATE FORMA_PGTO SET Parcelas = ? WHERE ID_FORMA_PGTO = ?"), {parcelas, id});
  return id;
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

// The voucher as its screen saves it (the module's writer). A total given
// (not below 0) then stands for lines the test does not need, as the titles
// are generated from the stored total.
inline qint64 vale(const NovoVale& v) {
  auto& b = ord::CONEXAO_BANCO();
  const qint64 id = MDL_VALES::GRAVAR_CABECALHO(
      b,
      {.idEmpresa = v.empresa,
       .numero = v.numero.toString(),
       .dataVale = v.data,
       .valorFrete = v.frete.isNull() ? std::nullopt : std::optional(v.frete.toDouble()),
       .idFormaPgto = v.forma,
       .idEntidade = v.cliente},
      MDL_GLOBAIS::CARIMBO());
  if (v.total >= 0) {
    b.executar(QStringLiteral("UPDATE VALES SET Valor_Total_Vale = ? WHERE ID_VALE = ?"), {v.total, id});
  }
  return id;
}

// A line as the voucher screen saves it, the voucher's total recomputed.
inline qint64 linhaVale(qint64 idVale, double subtotal, double quantidade = 1, qint64 item = 0) {
  return MDL_VALES::GRAVAR_ITEM(ord::CONEXAO_BANCO(),
                                {.idVale = idVale,
                                 .idItem = item,
                                 .quantidade = quantidade,
                                 .valorUnit = subtotal / quantidade,
                                 .valorSubTotal = subtotal},
                                MDL_GLOBAIS::CARIMBO());
}

}  // namespace teste
