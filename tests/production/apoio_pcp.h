/*
 * Builds the rows the production planning tests start from and hands back their keys in one
 * struct, so a test can name a row without querying for it. The builder inserts parents before the
 * rows that point to them: products and customer, then the sales order and its items, then the
 * routing with its steps, and last the employee, scrap reason and warehouse. A second helper reads
 * the stock balance that those tests compare against.
 */
#pragma once
// A small production world: one product with a routing of two steps (the
// second the last), three open order items of it (10, 5 and 2,5; the last
// without delivery date), an employee, a scrap reason and one warehouse.
#include <QDate>
#include <QString>

#include "platform/banco.h"

namespace teste {

struct MundoPcp {
  qint64 produto = 0;
  qint64 outroProduto = 0;
  qint64 pedido = 0;
  qint64 itens[3] = {0, 0, 0};  // 10, 5 and 2,5
  qint64 itemOutroProduto = 0;  // 4 of the other product
  qint64 roteiro = 0;
  qint64 etapaMeio = 0;   // "10 / Corte"
  qint64 etapaFinal = 0;  // "20 / Inspeção", the last
  qint64 colaborador = 0;
  qint64 motivo = 0;
  qint64 deposito = 0;
};

inline MundoPcp construirMundoPcp(ord::Banco& db) {
  MundoPcp m;
  m.produto = db.inserir("ITEM", "ID_ITEM", {{"DESCRI_EXT_ITEM", "Junta de Borracha"}, {"DESCRI_INT_ITEM", "Junta"}});
  m.outroProduto = db.inserir("ITEM", "ID_ITEM", {{"DESCRI_EXT_ITEM", "Anel O'Ring"}, {"DESCRI_INT_ITEM", "Anel"}});
  const qint64 cliente = db.inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Cliente d'Oeste"}, {"Tipo_Cliente", 1}});
  m.pedido = db.inserir("PEDIDO_VENDA", "ID_PEDIDO_VENDA", {{"ID_EMPRESA", 7}, {"ID_ENTIDADE", cliente}});
  // Quantities that are exact in binary and add up to 17.5, the total an order joining the three
  // items must carry.
  const double qtdes[3] = {10, 5, 2.5};
  for (int i = 0; i < 3; ++i) {
    ord::Valores v{{"ID_PEDIDO_VENDA", m.pedido}, {"NUM_ITEM", i + 1}, {"ID_ITEM", m.produto}, {"Quantidade", qtdes[i]}};
    // Indexes 0 and 1 get 10 and 11 April 2024; index 2 gets no value at all, so its date stays
    // null for the tests of that case.
    if (i < 2) v.emplace_back("Prazo_Entrega", QDate(2024, 4, 10 + i));
    m.itens[i] = db.inserir("PEDIDO_VENDA_ITENS", "ID_PEDIDO_VENDA_ITEM", v);
  }
  m.itemOutroProduto = db.inserir("PEDIDO_VENDA_ITENS", "ID_PEDIDO_VENDA_ITEM",
                                  {{"ID_PEDIDO_VENDA", m.pedido}, {"NUM_ITEM", 4}, {"ID_ITEM", m.outroProduto},
                                   {"Quantidade", 4.0}, {"Prazo_Entrega", QDate(2024, 4, 20)}});
  m.roteiro = db.inserir("ITEM_ROTEIROS", "ID_ITEM_ROTEIRO", {{"ID_ITEM", m.produto}, {"Roteiro_Nome", "Padrão"}});
  const qint64 corte = db.inserir("OPERACOES", "ID_OPERACOES", {{"Operacao_Nome", "Corte"}});
  const qint64 inspecao = db.inserir("OPERACOES", "ID_OPERACOES", {{"Operacao_Nome", "Inspeção"}});
  m.etapaMeio = db.inserir("ITEM_ROTEIROS_OPERACOES", "ID_ITEM_ROTEIRO_OPERACAO",
                           {{"ID_ITEM", m.produto}, {"ID_ITEM_ROTEIRO", m.roteiro}, {"Sequencia", 10},
                            {"ID_OPERACOES", corte}});
  // Ultima_Etapa is set on this step alone: reports on it move stock, while reports on step 10 do
  // not.
  m.etapaFinal = db.inserir("ITEM_ROTEIROS_OPERACOES", "ID_ITEM_ROTEIRO_OPERACAO",
                            {{"ID_ITEM", m.produto}, {"ID_ITEM_ROTEIRO", m.roteiro}, {"Sequencia", 20},
                             {"ID_OPERACOES", inspecao}, {"Ultima_Etapa", 1}});
  m.colaborador =
      db.inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Operador Souza"}, {"Tipo_Funcionario", 1}});
  m.motivo = db.inserir("MOTIVO_REFUGO", "ID_MOTIVO_REFUGO", {{"Motivo_Refugo", "Rebarba"}});
  m.deposito = db.inserir("ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO", {{"Nome_Deposito", "Principal"}});
  return m;
}

inline double saldo(ord::Banco& db, qint64 deposito, qint64 item) {
  return db
      .escalar("SELECT QUANTIDADE FROM ESTOQUE_DEPOSITOS_PROD WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ?",
               {deposito, item})
      .toDouble();
}

}  // namespace teste
