#pragma once
// Rows the sales tests build on, written straight into the database, and a
// statement made to fail on both engines (a trigger) to show what a failure
// in the middle of an action leaves behind.
#include <QDate>
#include <QString>

#include "platform/banco.h"
#include "support/linha_antiga.h"
#include "support/tela_teste.h"

namespace teste {

class ComVendas : public TelaComBanco {
 protected:
  qint64 formaPgto(const QString& descricao) {
    return db().inserir("FORMA_PGTO", "ID_FORMA_PGTO", {{"Descricao", descricao}});
  }
  // A customer (or, with vendedor, an employee who is also a supplier).
  qint64 participante(const QString& razao, const QString& cnpj, qint64 formaPgto = 0, bool vendedor = false,
                      double comissao = 0) {
    return db().inserir("ENTIDADE", "ID_ENTIDADE",
                        {{"RazaoSocial", razao},
                         {"CNPJ", cnpj},
                         {"Tipo_Cliente", vendedor ? 0 : 1},
                         {"Tipo_Funcionario", vendedor ? 1 : 0},
                         {"Tipo_Fornecedor", vendedor ? 1 : 0},
                         {"ID_FORMA_PGTO", formaPgto},
                         {"Comissao", comissao}});
  }
  qint64 item(const QString& descricao, const QString& codigo, qint64 unidade = 0, qint64 ncm = 0,
              int excluido = 0) {
    return db().inserir("ITEM", "ID_ITEM",
                        {{"DESCRI_EXT_ITEM", descricao},
                         {"COD_EXT_ITEM", codigo},
                         {"DESCRI_INT_ITEM", descricao + QStringLiteral(" int")},
                         {"COD_INT_ITEM", codigo + QStringLiteral("-I")},
                         {"ID_Unidade", unidade},
                         {"ID_NCM", ncm},
                         {"ALIQ_IPI", 5.0},
                         {"ALIQ_ICMS", 18.0},
                         {"EXCLUIDO", excluido}});
  }
  qint64 pedido(qint64 cliente = 0, qint64 empresa = 7, const QDate& data = QDate(2024, 3, 1)) {
    return db().inserir("PEDIDO_VENDA", "ID_PEDIDO_VENDA",
                        {{"ID_EMPRESA", empresa}, {"ID_ENTIDADE", cliente}, {"Data_Pedido", data}});
  }
  struct ItemPedido {
    QVariant quantidade = 0.0;
    QVariant entregue = 0.0;
    QVariant unitario = 0.0;
    QVariant subTotal = 0.0;
    QVariant baixado = 0.0;
    int excluido = 0;
    int pcp = 0;
    qint64 produto = 0;
  };
  // An order line as the database may hold it, older data included (a
  // delivered quantity with a fifth decimal).
  qint64 itemPedido(qint64 pedido, int numero, const ItemPedido& i) {
    return inserirLinhaAntiga(db(), QStringLiteral("PEDIDO_VENDA_ITENS"), QStringLiteral("ID_PEDIDO_VENDA_ITEM"),
                        {{"ID_PEDIDO_VENDA", pedido},
                         {"NUM_ITEM", numero},
                         {"ID_ITEM", i.produto},
                         {"Quantidade", i.quantidade},
                         {"Quantidade_Entregue", i.entregue},
                         {"Valor_Unitario", i.unitario},
                         {"Valor_SubTotal", i.subTotal},
                         {"Baixado_Manualmente", i.baixado},
                         {"EXCLUIDO", i.excluido},
                         {"Adicionado_PCP", i.pcp}});
  }
  // Every statement of that kind on the table fails from now on.
  void recusar(const QString& tabela, const QString& evento) {
    if (db().motor() == ord::Motor::SQLite) {
      db().executar(QStringLiteral("CREATE TRIGGER RECUSA_TESTE BEFORE %1 ON %2 BEGIN "
                                   "SELECT RAISE(ABORT, 'gravação recusada no teste'); END")
                        .arg(evento, tabela));
    } else {
      db().executar("CREATE FUNCTION RECUSA_TESTE() RETURNS trigger LANGUAGE plpgsql AS "
                    "$$ BEGIN RAISE EXCEPTION 'gravação recusada no teste'; END $$");
      db().executar(QStringLiteral("CREATE TRIGGER RECUSA_TESTE BEFORE %1 ON %2 FOR EACH ROW "
                                   "EXECUTE FUNCTION RECUSA_TESTE()")
                        .arg(evento, tabela));
    }
  }
  double numero(const QString& sql, const ord::Params& p = {}) { return db().escalar(sql, p).toDouble(); }
};

}  // namespace teste
