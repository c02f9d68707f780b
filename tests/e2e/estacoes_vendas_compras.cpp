// Two workstations converting quotes, ordering and receiving at once.
#include <gtest/gtest.h>

#include <QMap>

#include <memory>

#include "apoio_estacoes.h"
#include "platform/banco.h"
#include "platform/formato.h"
#include "sales/mdl_orcamento_operacoes.h"

namespace teste {

namespace {

ord::Banco& b() { return ord::CONEXAO_BANCO(); }

const ord::Carimbo kCarimbo{QDate(2024, 3, 5), QTime(10, 0, 0), QStringLiteral("ana")};
const QString kDataBase = QStringLiteral("06/03/2024");

// Each row's columns as text, keys and the clock's stamp left out: what makes
// two documents the same.
QList<QMap<QString, QString>> conteudo(const QString& sql, qint64 id, const QStringList& fora) {
  QList<QMap<QString, QString>> r;
  ord::Cursor c = b().cursor(sql, {id});
  while (c.proxima()) {
    QMap<QString, QString> m;
    for (int i = 0; i < c.colunas(); ++i) {
      const QString nome = c.nomes().at(i).toUpper();
      if (!fora.contains(nome)) m.insert(nome, c.valor(i).toString());
    }
    r << m;
  }
  return r;
}

QList<QMap<QString, QString>> pedidoVenda(qint64 id) {
  return conteudo(QStringLiteral("SELECT * FROM PEDIDO_VENDA WHERE ID_PEDIDO_VENDA = ?"), id,
                  {QStringLiteral("ID_PEDIDO_VENDA"), QStringLiteral("HORA_ULT_ALT")}) +
         conteudo(QStringLiteral("SELECT * FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA = ? ORDER BY NUM_ITEM"), id,
                  {QStringLiteral("ID_PEDIDO_VENDA"), QStringLiteral("ID_PEDIDO_VENDA_ITEM"),
                   QStringLiteral("HORA_ULT_ALT")});
}

// Both clerks press the conversion button on one approved quote and both
// pass its checks (both are asked the base date) before either converts: one
// order is made, the other clerk is told there is nothing left to convert,
// and the order is the very one a single conversion makes (checked against
// a copy of the quote converted alone afterwards).
CasoEstacoes orcamentoConvertidoNasDuas() {
  struct Estado {
    qint64 ultimoPedido = 0, copia = 0;
  };
  auto e = std::make_shared<Estado>();
  return {"UmOrcamentoConvertidoNasDuasFazUmPedido", QStringLiteral("orcamento_convertido"),
          [e](const Mundo& m) {
            e->ultimoPedido = b().escalar(QStringLiteral("SELECT COALESCE(MAX(ID_PEDIDO_VENDA), 0) FROM PEDIDO_VENDA"))
                                  .toLongLong();
            e->copia = MDL_ORCAMENTO::DUPLICAR_ORCAMENTO(b(), m.orcamento, kCarimbo).idNovo;
            MDL_ORCAMENTO::APROVAR_TODOS_ITENS_ORCAMENTO(b(), e->copia);
            return QStringList{QStringLiteral("orcamento=%1").arg(m.orcamento),
                               QStringLiteral("data_base=") + kDataBase};
          },
          [e](const Mundo& m, const SaidasEstacoes& s) {
            const QString data = QStringLiteral("Adicione uma Data Base para ser calculado o prazo de entrega.");
            QStringList mensagens;
            for (const SaidaEstacao& x : s) {
              // Both were asked the date: both passed the button's checks before either converted.
              EXPECT_TRUE(x.com(QStringLiteral("mensagem: ")).contains(data)) << x.relato();
              mensagens += x.com(QStringLiteral("mensagem: "));
            }
            mensagens.sort();
            QStringList esperadas{data, data, MDL_ORCAMENTO::MSG_ITENS_NAO_APROVADOS()};
            esperadas.sort();
            EXPECT_EQ(mensagens, esperadas);

            const QList<qint64> feitos = [&] {
              QList<qint64> r;
              for (const auto& l : b().consultar(
                       QStringLiteral("SELECT ID_PEDIDO_VENDA FROM PEDIDO_VENDA WHERE ID_PEDIDO_VENDA > ?"),
                       {e->ultimoPedido})) {
                r << l.inteiro(QStringLiteral("ID_PEDIDO_VENDA"));
              }
              return r;
            }();
            ASSERT_EQ(feitos.size(), 1);
            const qint64 pedido = feitos.first();
            for (const SaidaEstacao& x : s) EXPECT_EQ(x.com(QStringLiteral("pedido: ")), QStringList{QString::number(pedido)});
            const auto orcamento = b().primeira(
                QStringLiteral("SELECT N_Pedido_Venda, Status FROM ORCAMENTO WHERE ID_ORCAMENTO = ?"), {m.orcamento});
            EXPECT_EQ(orcamento->inteiro(QStringLiteral("N_Pedido_Venda")), pedido);
            EXPECT_EQ(orcamento->texto(QStringLiteral("Status")), MDL_ORCAMENTO::STATUS_PEDIDO_GERADO);
            EXPECT_EQ(b().escalar(QStringLiteral("SELECT COUNT(*) FROM ORCAMENTO_ITENS WHERE ID_ORCAMENTO = ? "
                                                 "AND Pedido_Gerado = 1"),
                                  {m.orcamento})
                          .toInt(),
                      2);

            // The same quote converted alone.
            const auto sozinho = MDL_ORCAMENTO::MIGRAR_ORCAMENTO_PARA_PEDIDO_VENDA(b(), e->copia, kDataBase, m.empresa,
                                                                                  kCarimbo);
            ASSERT_EQ(sozinho.itensConvertidos.size(), 2u);
            const auto feito = pedidoVenda(pedido);
            ASSERT_EQ(feito.size(), 3);  // the header and lines 1 and 2
            EXPECT_EQ(feito[1].value(QStringLiteral("NUM_ITEM")), QStringLiteral("1"));
            EXPECT_EQ(feito[2].value(QStringLiteral("NUM_ITEM")), QStringLiteral("2"));
            EXPECT_EQ(feito, pedidoVenda(sozinho.idPedidoVenda));
          }};
}

}  // namespace

std::vector<CasoEstacoes> casosVendasCompras() { return {orcamentoConvertidoNasDuas()}; }

}  // namespace teste
