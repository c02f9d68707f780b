#pragma once
// Three weeks of a company's cash (7 to 27 February 2022) written straight
// into the database: titles due, their settlements, one balance typed by
// hand mid-week 3, and the rows the cash flow must leave out (deleted or
// cancelled settlements, settlements of deleted or cancelled titles, a title
// flagged neither way, another company's).
//
//   day    settled (company 7)            closing balance
//   08/02  receipt 600,00                 600,00
//   09/02  payment 400,00                 200,00
//   15/02  receipt 200,00                 400,00
//   22/02  receipt 300,00                 700,00
//   23/02  (manual balance 5.000,00)      5.000,00
//   24/02  payment 100,00                 4.900,00
#include <QDate>
#include <QString>

#include <optional>

#include "platform/banco.h"

namespace teste {

struct TituloFluxo {
  qint64 empresa = 7;
  bool receber = true;
  bool pagar = false;
  QDate vencimento;
  double valor = 0;
  double saldo = 0;
  QString numero = QStringLiteral("1");
  bool cancelada = false;
  bool excluido = false;
  qint64 entidade = 0;
};

inline qint64 tituloFluxo(const TituloFluxo& t) {
  return ord::CONEXAO_BANCO().inserir("C_PAGAR_RECEBER", "ID_C_PAGAR_RECEBER",
                                      {{"ID_EMPRESA", t.empresa},
                                       {"ID_ENTIDADE", t.entidade},
                                       {"C_RECEBER", t.receber ? 1 : 0},
                                       {"C_PAGAR", t.pagar ? 1 : 0},
                                       {"Titulo", t.numero},
                                       {"NotaFiscal", 4321},
                                       {"Valor", t.valor},
                                       {"Valor_Final", t.valor},
                                       {"Valor_Pago", t.valor - t.saldo},
                                       {"Valor_Saldo", t.saldo},
                                       {"Data_Vencimento_Inicial", t.vencimento},
                                       {"Data_Vencimento", t.vencimento},
                                       {"CANCELADA", t.cancelada ? 1 : 0},
                                       {"EXCLUIDO", t.excluido ? 1 : 0}});
}

inline qint64 baixaFluxo(qint64 titulo, const QDate& dia, double valor, bool excluido = false,
                         bool cancelada = false) {
  // A title cancelled or deleted since took its settlements while it lived:
  // written with the title live, its state given back after.
  ord::Banco& b = ord::CONEXAO_BANCO();
  const std::optional<ord::Linha> estado =
      b.primeira("SELECT EXCLUIDO, CANCELADA FROM C_PAGAR_RECEBER WHERE ID_C_PAGAR_RECEBER = ?", {titulo});
  if (estado) b.executar("UPDATE C_PAGAR_RECEBER SET EXCLUIDO = 0, CANCELADA = 0 WHERE ID_C_PAGAR_RECEBER = ?", {titulo});
  const qint64 id = b.inserir("C_PAGAR_RECEBER_MOV", "ID_C_PAGAR_RECEBER_MOV",
                              {{"ID_C_PAGAR_RECEBER", titulo},
                               {"Data_Baixa", dia},
                               {"Valor_Baixa", valor},
                               {"EXCLUIDO", excluido ? 1 : 0},
                               {"CANCELADA", cancelada ? 1 : 0}});
  if (estado) {
    b.executar("UPDATE C_PAGAR_RECEBER SET EXCLUIDO = ?, CANCELADA = ? WHERE ID_C_PAGAR_RECEBER = ?",
               {estado->inteiro("EXCLUIDO"), estado->inteiro("CANCELADA"), titulo});
  }
  return id;
}

inline qint64 saldoManual(qint64 empresa, const QDate& dia, double valor) {
  return ord::CONEXAO_BANCO().inserir("C_PAGAR_RECEBER_MOV_SALDOS", "ID_MOV_SALDOS",
                                      {{"ID_EMPRESA", empresa},
                                       {"DATA_SALDO", dia},
                                       {"VALOR_SALDO", valor},
                                       {"LANCAMENTO_MANUAL", 1}});
}

inline QDate fev(int dia) { return QDate(2022, 2, dia); }

struct TresSemanas {
  qint64 cliente = 0;
  qint64 r1 = 0, p1 = 0, r2 = 0, r3 = 0, p2 = 0;
  qint64 manual = 0;  // the balance typed for 23/02
};

inline TresSemanas tresSemanas() {
  TresSemanas f;
  f.cliente = ord::CONEXAO_BANCO().inserir("ENTIDADE", "ID_ENTIDADE",
                                           {{"RazaoSocial", QStringLiteral("Cliente d'Oeste Ltda")},
                                            {"CNPJ", QStringLiteral("1234567000189")}});
  f.r1 = tituloFluxo({.vencimento = fev(8), .valor = 1000, .saldo = 400, .numero = "R1", .entidade = f.cliente});
  f.p1 = tituloFluxo({.receber = false, .pagar = true, .vencimento = fev(9), .valor = 400, .saldo = 0, .numero = "P1"});
  f.r2 = tituloFluxo({.vencimento = fev(16), .valor = 500, .saldo = 300, .numero = "R2"});
  f.r3 = tituloFluxo({.vencimento = fev(22), .valor = 300, .saldo = 0, .numero = "R3"});
  f.p2 = tituloFluxo(
      {.receber = false, .pagar = true, .vencimento = fev(23), .valor = 350.5, .saldo = 250.5, .numero = "P2"});
  baixaFluxo(f.r1, fev(8), 600);
  baixaFluxo(f.p1, fev(9), 400);
  baixaFluxo(f.r2, fev(15), 200);
  baixaFluxo(f.r3, fev(22), 300);
  baixaFluxo(f.p2, fev(24), 100);

  // Left out everywhere: each of these would move a balance or a total.
  baixaFluxo(f.r1, fev(9), 70, /*excluido=*/true);
  baixaFluxo(f.r1, fev(9), 80, false, /*cancelada=*/true);
  const qint64 cancelado = tituloFluxo({.vencimento = fev(9), .valor = 90, .saldo = 45, .numero = "X1", .cancelada = true});
  baixaFluxo(cancelado, fev(9), 45);
  const qint64 excluido = tituloFluxo({.vencimento = fev(9), .valor = 60, .saldo = 30, .numero = "X2", .excluido = true});
  baixaFluxo(excluido, fev(9), 30);
  const qint64 outra = tituloFluxo({.empresa = 8, .vencimento = fev(9), .valor = 900, .saldo = 0, .numero = "O1"});
  baixaFluxo(outra, fev(9), 900);
  // Neither receivable nor payable: listed, counted nowhere.
  const qint64 nenhum = tituloFluxo({.receber = false, .vencimento = fev(10), .valor = 10, .saldo = 5, .numero = "N1"});
  baixaFluxo(nenhum, fev(10), 5);

  f.manual = saldoManual(7, fev(23), 5000);
  return f;
}

}  // namespace teste
