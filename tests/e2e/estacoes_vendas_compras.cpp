// Two workstations converting quotes, ordering and receiving at once.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <array>
#include <memory>

#include "apoio_estacoes.h"
#include "lookups/mdl_load.h"
#include "platform/banco.h"
#include "platform/erro.h"
#include "platform/formato.h"
#include "purchasing/comum_compras.h"
#include "purchasing/mdl_compras.h"
#include "purchasing/mdl_pedidos_compra.h"
#include "sales/mdl_orcamento_operacoes.h"
#include "sales/mdl_pedido_venda.h"

namespace teste {

namespace {

ord::Banco& b() { return ord::CONEXAO_BANCO(); }

const ord::Carimbo kCarimbo{QDate(2024, 3, 5), QTime(10, 0, 0), QStringLiteral("ana")};
const QString kDataBase = QStringLiteral("06/03/2024");

QString juntar(const QList<qint64>& ids) {
  QStringList r;
  for (const qint64 id : ids) r << QString::number(id);
  return r.join(QLatin1Char(','));
}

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

// Whether the two copies' keys interleave: each one's first comes before the other's last.
bool entremeados(const QList<qint64>& a, const QList<qint64>& c) {
  if (a.isEmpty() || c.isEmpty()) return false;
  const auto [minA, maxA] = std::minmax_element(a.begin(), a.end());
  const auto [minC, maxC] = std::minmax_element(c.begin(), c.end());
  return *minA < *maxC && *minC < *maxA;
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
  return {
      "UmOrcamentoConvertidoNasDuasFazUmPedido", QStringLiteral("orcamento_convertido"),
      [e](const Mundo& m) {
        e->ultimoPedido =
            b().escalar(QStringLiteral("SELECT COALESCE(MAX(ID_PEDIDO_VENDA), 0) FROM PEDIDO_VENDA")).toLongLong();
        e->copia = MDL_ORCAMENTO::DUPLICAR_ORCAMENTO(b(), m.orcamento, kCarimbo).idNovo;
        MDL_ORCAMENTO::APROVAR_TODOS_ITENS_ORCAMENTO(b(), e->copia);
        return QStringList{QStringLiteral("orcamento=%1").arg(m.orcamento), QStringLiteral("data_base=") + kDataBase};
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
          for (const auto& l :
               b().consultar(QStringLiteral("SELECT ID_PEDIDO_VENDA FROM PEDIDO_VENDA WHERE ID_PEDIDO_VENDA > ?"),
                             {e->ultimoPedido})) {
            r << l.inteiro(QStringLiteral("ID_PEDIDO_VENDA"));
          }
          return r;
        }();
        ASSERT_EQ(feitos.size(), 1);
        const qint64 pedido = feitos.first();
        for (const SaidaEstacao& x : s) {
          EXPECT_EQ(x.com(QStringLiteral("pedido: ")), QStringList{QString::number(pedido)});
        }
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
        const auto sozinho =
            MDL_ORCAMENTO::MIGRAR_ORCAMENTO_PARA_PEDIDO_VENDA(b(), e->copia, kDataBase, m.empresa, kCarimbo);
        ASSERT_EQ(sozinho.itensConvertidos.size(), 2u);
        const auto feito = pedidoVenda(pedido);
        ASSERT_EQ(feito.size(), 3);  // the header and lines 1 and 2
        EXPECT_EQ(feito[1].value(QStringLiteral("NUM_ITEM")), QStringLiteral("1"));
        EXPECT_EQ(feito[2].value(QStringLiteral("NUM_ITEM")), QStringLiteral("2"));
        EXPECT_EQ(feito, pedidoVenda(sozinho.idPedidoVenda));
      }};
}

// The quotes each copy converts: a quote per conversion, of 1 to 4 approved items.
struct OrcamentosDasEstacoes {
  std::array<QList<qint64>, 2> orcamentos;
  QMap<qint64, QList<qint64>> itens;  // of each quote, in key order
};

qint64 novoOrcamento(const Mundo& m, int n, OrcamentosDasEstacoes& r) {
  const qint64 orc = ord::inserirLinha(b(), MDL_ORCAMENTO::TABELA_ORCAMENTO(),
                                       {{QStringLiteral("ID_EMPRESA"), m.empresa},
                                        {QStringLiteral("ID_ENTIDADE"), m.cliente},
                                        {QStringLiteral("ID_FORMA_PGTO"), m.prazo},
                                        {QStringLiteral("Tipo_Frete"), QStringLiteral("CIF")},
                                        {QStringLiteral("Status"), QStringLiteral("Em Aberto")}},
                                       kCarimbo);
  double total = 0;
  for (int i = 0; i <= n % 4; ++i) {
    const double qtde = 1 + (n + i) % 7;
    const double unitario = 2.35 + i + n % 5;
    const double sub = ord::arredondar(qtde * unitario, 2);
    total += sub;
    r.itens[orc] << ord::inserirLinha(b(), MDL_ORCAMENTO::TABELA_ORCAMENTO_ITENS(),
                                      {{QStringLiteral("ID_ITEM"), i % 2 ? m.produto2 : m.produto1},
                                       {QStringLiteral("DESCRI_INT_ITEM"), QStringLiteral("Item %1").arg(i)},
                                       {QStringLiteral("ID_Unidade"), m.unidade},
                                       {QStringLiteral("Quantidade"), qtde},
                                       {QStringLiteral("Valor_Unitario_Original"), unitario},
                                       {QStringLiteral("Aliq_Desconto"), 0},
                                       {QStringLiteral("Valor_Unitario"), unitario},
                                       {QStringLiteral("Valor_SubTotal"), sub},
                                       {QStringLiteral("Valor_Frete"), 0.0},
                                       {QStringLiteral("Status"), MDL_ORCAMENTO::STATUS_APROVADO},
                                       {QStringLiteral("Prazo_Entrega"), n % 5},
                                       {QStringLiteral("PrazoDiasUteis"), n % 2}},
                                      kCarimbo, orc);
  }
  b().executar(QStringLiteral("UPDATE ORCAMENTO SET Valor_Total = ? WHERE ID_ORCAMENTO = ?"),
               {ord::arredondar(total, 2), orc});
  return orc;
}

// Each clerk converts 25 quotes of their own, both at the same time: every
// conversion succeeds, each quote points to its own order, whose lines are
// the quote's approved items numbered 1 to n and whose total is theirs.
CasoEstacoes orcamentosDiferentesConvertidos() {
  auto e = std::make_shared<OrcamentosDasEstacoes>();
  return {"OrcamentosDiferentesUmPedidoCada", QStringLiteral("orcamentos_convertidos"),
          [e](const Mundo& m) {
            *e = {};
            for (int n = 0; n < 50; ++n) e->orcamentos[n % 2] << novoOrcamento(m, n, *e);
            return QStringList{QStringLiteral("orcamentos1=") + juntar(e->orcamentos[0]),
                               QStringLiteral("orcamentos2=") + juntar(e->orcamentos[1]),
                               QStringLiteral("data_base=") + kDataBase};
          },
          [e](const Mundo&, const SaidasEstacoes& s) {
            std::array<QList<qint64>, 2> pedidos;
            for (int i = 0; i < 2; ++i) {
              EXPECT_EQ(s[i].com(QStringLiteral("recusa: ")), QStringList{}) << s[i].relato();
              for (const QString& l : s[i].com(QStringLiteral("pedido: "))) {
                pedidos[i] << l.section(' ', 1).toLongLong();
              }
              ASSERT_EQ(pedidos[i].size(), e->orcamentos[i].size()) << s[i].relato();
            }
            // The two clerks really converted at the same time: their orders interleave.
            EXPECT_TRUE(entremeados(pedidos[0], pedidos[1]));
            QSet<qint64> vistos;
            for (int i = 0; i < 2; ++i) {
              for (int k = 0; k < pedidos[i].size(); ++k) {
                const qint64 orc = e->orcamentos[i][k], pedido = pedidos[i][k];
                EXPECT_FALSE(vistos.contains(pedido)) << "pedido " << pedido << " duas vezes";
                vistos.insert(pedido);
                EXPECT_EQ(
                    b().escalar(QStringLiteral("SELECT N_Pedido_Venda FROM ORCAMENTO WHERE ID_ORCAMENTO = ?"), {orc})
                        .toLongLong(),
                    pedido);
                const auto linhas = b().consultar(
                    QStringLiteral("SELECT P.NUM_ITEM, P.ID_ITEM, P.Quantidade, P.Valor_SubTotal, O.ID_ORCAMENTO_ITEM "
                                   "FROM PEDIDO_VENDA_ITENS P LEFT JOIN ORCAMENTO_ITENS O ON O.ID_ORCAMENTO = ? "
                                   "AND O.ID_ITEM = P.ID_ITEM AND O.Quantidade = P.Quantidade "
                                   "AND O.Valor_SubTotal = P.Valor_SubTotal "
                                   "WHERE P.ID_PEDIDO_VENDA = ? AND P.EXCLUIDO = 0 ORDER BY P.NUM_ITEM"),
                    {orc, pedido});
                const QList<qint64>& itens = e->itens.value(orc);
                ASSERT_EQ(linhas.size(), static_cast<std::size_t>(itens.size())) << "pedido " << pedido;
                double soma = 0;
                for (int n = 0; n < itens.size(); ++n) {
                  EXPECT_EQ(linhas[n].inteiro(QStringLiteral("NUM_ITEM")), n + 1) << "pedido " << pedido;
                  EXPECT_EQ(linhas[n].inteiro(QStringLiteral("ID_ORCAMENTO_ITEM")), itens[n]) << "pedido " << pedido;
                  soma += linhas[n].numero(QStringLiteral("Valor_SubTotal"));
                }
                EXPECT_DOUBLE_EQ(
                    b().escalar(QStringLiteral("SELECT Valor_Total_Pedido FROM PEDIDO_VENDA WHERE ID_PEDIDO_VENDA = ?"),
                                {pedido})
                        .toDouble(),
                    ord::arredondar(soma, 2))
                    << "pedido " << pedido;
              }
            }
          }};
}

// Approved quotations of requisitions sent to quotation, as the quotation
// screen leaves them: each requisition quoted by both suppliers.
struct Cotacoes {
  std::vector<QList<qint64>> requisicoes;  // of each round
  QMap<qint64, double> valor;              // of each quotation: subtotal + IPI + freight
  qint64 ultimoPedido = 0;                 // the newest purchase order before them
};

void novasCotacoes(const Mundo& m, int rodadas, int porRodada, Cotacoes& c) {
  int n = 0;
  for (int r = 0; r < rodadas; ++r) {
    c.requisicoes.emplace_back();
    for (int k = 0; k < porRodada; ++k, ++n) {
      const qint64 produto = n % 2 ? m.produto2 : m.produto1;
      // Typed and quoted through the purchasing writers the screens run.
      const qint64 req = MDL_COMPRAS::SALVAR_REQUISICAO(
          b(),
          {.idEmpresa = m.empresa, .idItem = produto, .quantidade = 1.0 + n % 6, .prazo = QDate(2024, 3, 20)},
          kCarimbo);
      MDL_COMPRAS::ENVIAR_PARA_COTACAO(b(), {req}, kCarimbo);
      c.requisicoes.back() << req;
      for (const qint64 fornecedor : {m.fornecedor1, m.fornecedor2}) {
        const double qtde = 1 + n % 6;
        const double unitario = fornecedor == m.fornecedor1 ? 2.35 + n : 3.17 + n;
        const double sub = ord::arredondar(qtde * unitario, 2);
        const double ipi = fornecedor == m.fornecedor1 ? 10 : 0;
        const double frete = fornecedor == m.fornecedor1 ? 0 : 1.5;
        const qint64 q = MDL_COMPRAS::SALVAR_COTACAO(b(),
                                                     {.idRequisicao = req,
                                                      .idEmpresa = m.empresa,
                                                      .idItem = produto,
                                                      .idFornecedor = fornecedor,
                                                      .quantidade = qtde,
                                                      .valorOriginal = unitario,
                                                      .ipi = ipi,
                                                      .icms = 18,
                                                      .frete = frete,
                                                      .prazoEntrega = QDate(2024, 4, 1),
                                                      .gerarPedido = true},
                                                     kCarimbo);
        c.valor[q] = sub + ord::arredondar(sub * ipi / 100.0, 2) + frete;
      }
    }
  }
}

// Both buyers generate the purchase orders of the same requisitions at the
// same moment, eight rounds of four: every quotation lands in exactly one
// live order line, each order numbers its lines 1 to n, and the orders'
// totals add up to the quotations' values; every requisition is ordered.
CasoEstacoes pedidosDeCompraDasMesmasCotacoes() {
  auto e = std::make_shared<Cotacoes>();
  return {
      "PedidosDeCompraDasMesmasCotacoesUmaVezCada", QStringLiteral("pedidos_de_compra_gerados"),
      [e](const Mundo& m) {
        *e = {};
        e->ultimoPedido =
            b().escalar(QStringLiteral("SELECT COALESCE(MAX(ID_PEDIDO_COMPRA), 0) FROM COMPRAS_PEDIDO")).toLongLong();
        novasCotacoes(m, 8, 4, *e);
        QStringList args{QStringLiteral("rodadas=8")};
        for (std::size_t r = 0; r < e->requisicoes.size(); ++r) {
          args << QStringLiteral("requisicoes_%1=%2").arg(r + 1).arg(juntar(e->requisicoes[r]));
        }
        return args;
      },
      [e](const Mundo&, const SaidasEstacoes& s) {
        // In each round one buyer makes the orders; the other waits for its
        // requisitions and then is told the round's first one is ordered
        // already, nothing written by it.
        const QString sucesso = QStringLiteral("PEDIDOS GERADOS COM SUCESSO.");
        std::array<QStringList, 2> rodadas;
        for (int i = 0; i < 2; ++i) {
          rodadas[i] = s[i].com(QStringLiteral("rodada: "));
          ASSERT_EQ(rodadas[i].size(), 8) << s[i].relato();
        }
        for (int r = 0; r < 8; ++r) {
          QStringList textos;
          for (const QStringList& daEstacao : rodadas) {
            EXPECT_EQ(daEstacao[r].section(' ', 0, 0).toInt(), r + 1);
            textos << daEstacao[r].section(' ', 1);
          }
          const QList<qint64>& requisicoes = e->requisicoes[static_cast<std::size_t>(r)];
          const QString recusa =
              MDL_COMPRAS::MSG_REQUISICAO_COM_PEDIDO.arg(*std::min_element(requisicoes.begin(), requisicoes.end()));
          EXPECT_TRUE(textos.contains(sucesso)) << "rodada " << r + 1;
          EXPECT_TRUE(textos.contains(recusa)) << textos.join(QStringLiteral(" || ")).toStdString();
        }

        QSet<qint64> vivos;
        double total = 0;
        for (const auto& p :
             b().consultar(QStringLiteral("SELECT ID_PEDIDO_COMPRA, Total_Pedido FROM COMPRAS_PEDIDO WHERE "
                                          "EXCLUIDO = 0 AND ID_PEDIDO_COMPRA > ?"),
                           {e->ultimoPedido})) {
          vivos.insert(p.inteiro(QStringLiteral("ID_PEDIDO_COMPRA")));
          total += p.numero(QStringLiteral("Total_Pedido"));
          const auto numeros = b().consultar(QStringLiteral("SELECT NUM_ITEM FROM COMPRAS_PEDIDO_ITENS WHERE "
                                                            "ID_PEDIDO_COMPRA = ? AND EXCLUIDO = 0 ORDER BY NUM_ITEM"),
                                             {p.inteiro(QStringLiteral("ID_PEDIDO_COMPRA"))});
          ASSERT_FALSE(numeros.empty()) << "pedido vazio " << p.inteiro(QStringLiteral("ID_PEDIDO_COMPRA"));
          for (std::size_t k = 0; k < numeros.size(); ++k) {
            EXPECT_EQ(numeros[k].inteiro(QStringLiteral("NUM_ITEM")), static_cast<qint64>(k + 1));
          }
        }
        EXPECT_EQ(vivos.size(), 16);  // one order per supplier and round
        double esperado = 0;
        for (auto it = e->valor.cbegin(); it != e->valor.cend(); ++it) {
          esperado += it.value();
          const auto l = b().consultar(
              QStringLiteral("SELECT I.ID_PEDIDO_COMPRA, C.ID_PEDIDO_COMPRA AS DA_COTACAO, C.Pedido_Gerado "
                             "FROM COMPRAS_PEDIDO_ITENS I JOIN COMPRAS_COTACAO C ON C.ID_COTACAO = I.ID_COTACAO "
                             "WHERE I.ID_COTACAO = ? AND I.EXCLUIDO = 0"),
              {it.key()});
          ASSERT_EQ(l.size(), 1u) << "cotação " << it.key();
          EXPECT_EQ(l[0].inteiro(QStringLiteral("DA_COTACAO")), l[0].inteiro(QStringLiteral("ID_PEDIDO_COMPRA")));
          EXPECT_TRUE(l[0].logico(QStringLiteral("Pedido_Gerado")));
        }
        EXPECT_NEAR(total, esperado, 0.001);
        for (const QList<qint64>& rodada : e->requisicoes) {
          for (const qint64 req : rodada) {
            EXPECT_EQ(b().escalar(QStringLiteral("SELECT Pedido_Gerado FROM COMPRAS_REQUISICAO WHERE "
                                                 "ID_REQUISICAO = ?"),
                                  {req})
                          .toInt(),
                      1)
                << "requisição " << req;
          }
        }
      }};
}

// Eight requisitions, each ordered from both suppliers (two orders of one
// line each); in each round the two buyers cancel the two orders of one
// requisition at the same moment. Whichever decides last sees the other's
// cancellation: every requisition goes back to quotation, with both its
// quotations.
CasoEstacoes pedidosDeUmaRequisicaoCanceladosNasDuas() {
  auto e = std::make_shared<Cotacoes>();
  return {
      "PedidosDeUmaRequisicaoCanceladosNasDuasDevolvemARequisicao", QStringLiteral("pedidos_de_compra_cancelados"),
      [e](const Mundo& m) {
        *e = {};
        novasCotacoes(m, 8, 1, *e);
        std::array<QList<qint64>, 2> pedidos;
        for (const QList<qint64>& rodada : e->requisicoes) {
          const auto g = MDL_COMPRAS::GERAR_PEDIDOS(b(), {rodada.first()}, m.empresa, kCarimbo);
          if (g.pedidos.size() != 2u) throw ord::Erro(QStringLiteral("esperados dois pedidos por requisição"));
          pedidos[0] << g.pedidos[0];
          pedidos[1] << g.pedidos[1];
        }
        return QStringList{QStringLiteral("rodadas=8"), QStringLiteral("pedidos1=") + juntar(pedidos[0]),
                           QStringLiteral("pedidos2=") + juntar(pedidos[1])};
      },
      [e](const Mundo&, const SaidasEstacoes& s) {
        for (const SaidaEstacao& x : s) {
          const QStringList rodadas = x.com(QStringLiteral("rodada: "));
          ASSERT_EQ(rodadas.size(), 8) << x.relato();
          for (int r = 0; r < 8; ++r) EXPECT_EQ(rodadas[r], QStringLiteral("%1 feita").arg(r + 1)) << x.relato();
        }
        for (const QList<qint64>& rodada : e->requisicoes) {
          const qint64 req = rodada.first();
          EXPECT_EQ(b().escalar(QStringLiteral("SELECT Pedido_Gerado FROM COMPRAS_REQUISICAO WHERE ID_REQUISICAO = ?"),
                                {req})
                        .toInt(),
                    0)
              << "requisição " << req;
          EXPECT_EQ(b().escalar(QStringLiteral("SELECT COUNT(*) FROM COMPRAS_COTACAO WHERE ID_REQUISICAO = ? "
                                               "AND Pedido_Gerado = 0 AND Gerar_Pedido = 1"),
                                {req})
                        .toInt(),
                    2)
              << "requisição " << req;
        }
      }};
}

// One purchase order of 30 lines, taken into two receipts at once: both
// clerks read every line open, each picks two thirds of them (a third wanted
// by both) and imports them, each item entering the default warehouse. Each
// line is received once, the warehouse's balances are the opening plus the
// lines' quantities, and the movements chain from the opening to the final
// balance, one movement per line, each clerk's posted by its import.
CasoEstacoes pedidoDeCompraEmDoisRecebimentos() {
  struct Estado {
    qint64 pedido = 0, ultimoMovimento = 0;
    QMap<qint64, std::pair<qint64, double>> linhas;  // order line: product and quantity
  };
  auto e = std::make_shared<Estado>();
  return {
      "UmPedidoDeCompraEmDoisRecebimentos", QStringLiteral("pedido_de_compra_recebido"),
      [e](const Mundo& m) {
        *e = {};
        e->ultimoMovimento =
            b().escalar(QStringLiteral("SELECT MAX(ID_ESTOQUE_MOVIMENTO) FROM ESTOQUE_MOVIMENTOS")).toLongLong();
        std::vector<qint64> requisicoes;
        for (int k = 0; k < 30; ++k) {
          const qint64 produto = k % 2 ? m.produto2 : m.produto1;
          const double qtde = k + 1;  // each line's quantity tells its postings apart
          const qint64 req = b().inserir(QStringLiteral("COMPRAS_REQUISICAO"), QStringLiteral("ID_REQUISICAO"),
                                         {{QStringLiteral("ID_EMPRESA"), m.empresa},
                                          {QStringLiteral("ID_ITEM"), produto},
                                          {QStringLiteral("QUANTIDADE"), qtde},
                                          {QStringLiteral("PRAZO_REQUISICAO"), QDate(2024, 3, 20)},
                                          {QStringLiteral("APROVADA"), 1},
                                          {QStringLiteral("DATA_CADASTRO"), kCarimbo.data}});
          requisicoes.push_back(req);
          const double unitario = 1.25 + k;
          b().inserir(QStringLiteral("COMPRAS_COTACAO"), QStringLiteral("ID_COTACAO"),
                      {{QStringLiteral("ID_EMPRESA"), m.empresa},
                       {QStringLiteral("ID_REQUISICAO"), req},
                       {QStringLiteral("ID_ITEM"), produto},
                       {QStringLiteral("ID_ENTIDADE"), m.fornecedor1},
                       {QStringLiteral("Quantidade"), qtde},
                       {QStringLiteral("Valor_Original"), unitario},
                       {QStringLiteral("Valor_Unitario"), unitario},
                       {QStringLiteral("SubTotal"), ord::arredondar(qtde * unitario, 2)},
                       {QStringLiteral("IPI"), 5},
                       {QStringLiteral("ICMS"), 18},
                       {QStringLiteral("Gerar_Pedido"), 1}});
        }
        e->pedido = MDL_COMPRAS::GERAR_PEDIDOS(b(), requisicoes, m.empresa, kCarimbo).pedidos.at(0);
        for (const auto& l : b().consultar(QStringLiteral("SELECT ID_PEDIDO_COMPRA_ITEM, ID_ITEM, Quantidade FROM "
                                                          "COMPRAS_PEDIDO_ITENS WHERE ID_PEDIDO_COMPRA = ?"),
                                           {e->pedido})) {
          e->linhas[l.inteiro(QStringLiteral("ID_PEDIDO_COMPRA_ITEM"))] = {l.inteiro(QStringLiteral("ID_ITEM")),
                                                                           l.numero(QStringLiteral("Quantidade"))};
        }
        QStringList args{QStringLiteral("pedido=%1").arg(e->pedido), QStringLiteral("cfop=%1").arg(cfopComSituacoes(QStringLiteral("1102")))};
        for (int i = 1; i <= 2; ++i) {
          args << QStringLiteral("nota%1=%2")
                      .arg(i)
                      .arg(b().inserir(QStringLiteral("NOTA_FISCAL_ENTRADA"), QStringLiteral("ID_NOTA_FISCAL_ENTRADA"),
                                       {{QStringLiteral("ID_EMPRESA"), m.empresa},
                                        {QStringLiteral("ID_ENTIDADE"), m.fornecedor1},
                                        {QStringLiteral("NUMERO_NFe"), 9000 + i},
                                        {QStringLiteral("DATA_CADASTRO"), kCarimbo.data}}));
        }
        return args;
      },
      [e](const Mundo& m, const SaidasEstacoes& s) {
        QMap<qint64, int> estacaoDaLinha;
        int importadas = 0;
        for (int i = 0; i < 2; ++i) {
          // Both read every line open before either imported.
          EXPECT_EQ(s[i].com(QStringLiteral("lidas: ")), QStringList{QStringLiteral("30")}) << s[i].relato();
          importadas += s[i].com(QStringLiteral("importadas: ")).value(0).toInt();
          const QStringList itens = s[i].com(QStringLiteral("item: "));
          EXPECT_GE(itens.size(), 10) << s[i].relato();
          for (const QString& item : itens) {
            const qint64 linha = item.section(' ', 1, 1).toLongLong();
            EXPECT_FALSE(estacaoDaLinha.contains(linha)) << "linha " << linha << " recebida duas vezes";
            estacaoDaLinha[linha] = i;
          }
        }
        EXPECT_EQ(importadas, 30);
        EXPECT_EQ(estacaoDaLinha.keys(), e->linhas.keys());
        EXPECT_EQ(b().escalar(QStringLiteral("SELECT COUNT(*) FROM COMPRAS_PEDIDO_ITENS WHERE ID_PEDIDO_COMPRA = ? "
                                             "AND Recebido = 0"),
                              {e->pedido})
                      .toInt(),
                  0);

        std::array<QList<qint64>, 2> postagens;  // the movements of each clerk
        for (const qint64 produto : {m.produto1, m.produto2}) {
          QMap<double, int> estacaoDaQuantidade;
          double esperado = m.estoqueInicial;
          for (auto it = e->linhas.cbegin(); it != e->linhas.cend(); ++it) {
            if (it.value().first != produto) continue;
            esperado += it.value().second;
            estacaoDaQuantidade[it.value().second] = estacaoDaLinha.value(it.key());
          }
          const auto saldo = [&](qint64 deposito) {
            return b()
                .escalar(QStringLiteral("SELECT QUANTIDADE FROM ESTOQUE_DEPOSITOS_PROD WHERE "
                                        "ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ?"),
                         {deposito, produto})
                .toDouble();
          };
          EXPECT_DOUBLE_EQ(saldo(m.deposito1), esperado);
          EXPECT_DOUBLE_EQ(saldo(m.deposito2), m.estoqueInicial);
          // The movements chain from the opening to the final balance.
          double anterior = m.estoqueInicial;
          for (const auto& mov : b().consultar(
                   QStringLiteral("SELECT * FROM ESTOQUE_MOVIMENTOS WHERE ID_ESTOQUE_MOVIMENTO > ? "
                                  "AND ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ? ORDER BY ID_ESTOQUE_MOVIMENTO"),
                   {e->ultimoMovimento, m.deposito1, produto})) {
            const double antes = mov.numero(QStringLiteral("QUANTIDADE_ORIGINAL"));
            const double depois = mov.numero(QStringLiteral("QUANTIDADE_ALTERADA"));
            EXPECT_DOUBLE_EQ(antes, anterior) << "movimento " << mov.inteiro(QStringLiteral("ID_ESTOQUE_MOVIMENTO"));
            anterior = depois;
            postagens[estacaoDaQuantidade.value(depois - antes)] << mov.inteiro(QStringLiteral("ID_ESTOQUE_MOVIMENTO"));
          }
          EXPECT_DOUBLE_EQ(anterior, esperado);
        }
        // Every line posted once, by the clerk who received it.
        EXPECT_EQ(postagens[0].size() + postagens[1].size(), 30) << s[0].relato() << s[1].relato();
      }};
}

// One clerk deletes a sales order while another, who has it open, adds a
// line to it: eight orders of one line each, the first four deleted before
// the line is confirmed, the other four at the same moment. The confirm
// after the delete is refused with the order's state named; one at the same
// moment either is refused or lands first and goes with the order. Either
// way every order is deleted with no live line, and none offers a line to
// invoice.
CasoEstacoes pedidoExcluidoNaoRecebeLinha() {
  auto pedidos = std::make_shared<QList<qint64>>();
  return {"PedidoExcluidoNumaNaoRecebeLinhaDaOutra", QStringLiteral("pedido_excluido_e_linha_nova"),
          [pedidos](const Mundo& m) {
            namespace PV = MDL_PEDIDO_VENDA;
            pedidos->clear();
            for (int i = 0; i < 8; ++i) {
              const qint64 p = PV::GRAVAR_CABECALHO(
                  b(), {.idEmpresa = m.empresa, .idEntidade = m.cliente, .idFormaPgto = m.prazo}, kCarimbo);
              PV::GRAVAR_ITEM(b(),
                              {.idPedidoVenda = p, .idItem = m.produto1, .quantidade = 2, .valorUnitario = 12.5,
                               .valorSubTotal = 25},
                              kCarimbo);
              *pedidos << p;
            }
            return QStringList{QStringLiteral("pedidos=") + juntar(*pedidos), QStringLiteral("em_ordem=4"),
                               QStringLiteral("produto=%1").arg(m.produto1)};
          },
          [pedidos](const Mundo&, const SaidasEstacoes& s) {
            const QStringList recusas = s[0].com(QStringLiteral("recusa: "));
            for (int i = 0; i < 4; ++i) {
              EXPECT_TRUE(recusas.contains(QStringLiteral("%1 ").arg(pedidos->at(i)) +
                                           MDL_PEDIDO_VENDA::MSG_PEDIDO_EXCLUIDO))
                  << s[0].relato();
            }
            EXPECT_EQ(recusas.size() + s[0].com(QStringLiteral("linha: ")).size(), 8) << s[0].relato();
            EXPECT_EQ(s[1].com(QStringLiteral("excluido: ")).size(), 8) << s[1].relato();
            for (const qint64 p : *pedidos) {
              EXPECT_EQ(b().escalar(QStringLiteral("SELECT EXCLUIDO FROM PEDIDO_VENDA WHERE ID_PEDIDO_VENDA = ?"), {p})
                            .toInt(),
                        1);
              EXPECT_EQ(b().escalar(QStringLiteral("SELECT COUNT(*) FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA = ? "
                                                   "AND EXCLUIDO = 0"),
                                    {p})
                            .toInt(),
                        0)
                  << "pedido " << p;
              // The invoice's order-item box has nothing of it to offer.
              QComboBox itens;
              MDL_LOAD::LOAD_COMBO_ITENS_PEDIDO_VENDA(itens, p);
              EXPECT_EQ(itens.count(), 0) << "pedido " << p;
            }
          }};
}

}  // namespace

std::vector<CasoEstacoes> casosVendasCompras() {
  return {orcamentoConvertidoNasDuas(),          orcamentosDiferentesConvertidos(),
          pedidosDeCompraDasMesmasCotacoes(),    pedidosDeUmaRequisicaoCanceladosNasDuas(),
          pedidoDeCompraEmDoisRecebimentos(),    pedidoExcluidoNaoRecebeLinha()};
}

}  // namespace teste
