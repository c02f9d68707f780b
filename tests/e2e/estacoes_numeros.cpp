// Two workstations moving stock between the same warehouses, taking the same
// order items into planning, and drawing boleto numbers, tracking codes and
// requisitions at once.
#include <gtest/gtest.h>

#include <QDate>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <optional>

#include "apoio_estacoes.h"
#include "platform/banco.h"
#include "platform/formato.h"

namespace teste {

namespace {

ord::Banco& db() { return ord::CONEXAO_BANCO(); }

// The keys a copy answered on lines "<prefixo><key> ...", in its order.
QList<qint64> chavesDe(const SaidaEstacao& s, const QString& prefixo) {
  QList<qint64> r;
  for (const QString& l : s.com(prefixo)) r << l.section(QLatin1Char(' '), 0, 0).toLongLong();
  return r;
}

// Both copies' keys, and that they really worked at the same time: each one's
// first key comes before the other's last.
QList<qint64> intercaladas(const SaidasEstacoes& s, const QString& prefixo, int cada) {
  const QList<qint64> a = chavesDe(s[0], prefixo);
  const QList<qint64> b = chavesDe(s[1], prefixo);
  EXPECT_EQ(a.size(), cada) << s[0].relato();
  EXPECT_EQ(b.size(), cada) << s[1].relato();
  if (a.isEmpty() || b.isEmpty()) return a + b;
  EXPECT_TRUE(a.first() < b.last() && b.first() < a.last()) << "as duas estações não gravaram ao mesmo tempo";
  return a + b;
}

QString listaDeChaves(const QList<qint64>& ids) {
  QStringList t;
  for (const qint64 id : ids) t << QString::number(id);
  return t.join(QLatin1Char(','));
}

// ---------------------------------------------------------------- transfers

// One item between the world's two warehouses: copy 1 sends 1,25 from the
// first to the second 60 times, copy 2 sends 2,50 back and 1,25 over again 60
// times. Every move confirmed is in both balances exactly once (they end as
// they began, since the moves cancel out), and each copy saw, right after
// one of its moves, a balance that the other copy had moved in between.
CasoEstacoes transferencias() {
  struct Estado {
    double a0 = 0, b0 = 0;
  };
  auto e = std::make_shared<Estado>();
  const auto linha = [](qint64 deposito, qint64 item) {
    return db().primeira(QStringLiteral("SELECT ID_ESTOQUE_DEPOSITO_PROD, QUANTIDADE FROM ESTOQUE_DEPOSITOS_PROD "
                                        "WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ? AND EXCLUIDO = 0"),
                         {deposito, item});
  };
  return {"TransferenciasCruzadasEntreOsMesmosDepositos", QStringLiteral("transferencias"),
          [e, linha](const Mundo& m) {
            const auto a = linha(m.deposito1, m.produto1);
            const auto b = linha(m.deposito2, m.produto1);
            if (!a || !b) throw ord::Erro(QStringLiteral("o mundo não tem os saldos do produto"));
            e->a0 = a->numero(QStringLiteral("QUANTIDADE"));
            e->b0 = b->numero(QStringLiteral("QUANTIDADE"));
            return QStringList{QStringLiteral("a=%1").arg(m.deposito1), QStringLiteral("b=%1").arg(m.deposito2),
                               QStringLiteral("linha_a=%1").arg(a->inteiro(QStringLiteral("ID_ESTOQUE_DEPOSITO_PROD"))),
                               QStringLiteral("linha_b=%1").arg(b->inteiro(QStringLiteral("ID_ESTOQUE_DEPOSITO_PROD"))),
                               QStringLiteral("quantas=60")};
          },
          [e, linha](const Mundo& m, const SaidasEstacoes& s) {
            double a = e->a0, b = e->b0;
            for (int i = 0; i < 2; ++i) {
              EXPECT_EQ(s[i].com(QStringLiteral("recusa: ")), QStringList{}) << s[i].relato();
              const QStringList movidos = s[i].com(QStringLiteral("enviado: "));
              EXPECT_EQ(movidos.size(), i == 0 ? 60 : 120) << s[i].relato();
              // The first warehouse's balance this copy expects to see next,
              // were it alone; another value means the other copy moved between.
              std::optional<double> esperadoA;
              int alheias = 0;
              for (const QString& l : movidos) {
                const QStringList p = l.split(QLatin1Char(' '));  // "a>b", "1,25", "saldo:", "98,75"
                ASSERT_EQ(p.size(), 4) << l.toStdString();
                const double q = ord::lerNumeroBr(p[1]).value_or(0);
                const double visto = ord::lerNumeroBr(p[3]).value_or(-1e9);
                if (p[0] == QStringLiteral("a>b")) {
                  a -= q;
                  b += q;
                  if (esperadoA && std::fabs(*esperadoA - q - visto) > 0.001) ++alheias;
                  esperadoA = visto;
                } else {
                  a += q;
                  b -= q;
                  if (esperadoA) *esperadoA += q;
                }
              }
              EXPECT_GT(alheias, 0) << "a estação " << i + 1 << " não viu a outra movimentar";
            }
            const auto finalA = linha(m.deposito1, m.produto1);
            const auto finalB = linha(m.deposito2, m.produto1);
            ASSERT_TRUE(finalA && finalB);
            EXPECT_DOUBLE_EQ(finalA->numero(QStringLiteral("QUANTIDADE")), a);
            EXPECT_DOUBLE_EQ(finalB->numero(QStringLiteral("QUANTIDADE")), b);
          }};
}

// ---------------------------------------------------------------- planning

// 40 open items of one sales order, both copies taking each of them into
// planning in the same order: each item lands in one live planning entry,
// which it names, taken by one copy; the other was refused with the screen's
// warning, or no longer found it offered.
CasoEstacoes planejamento() {
  auto itens = std::make_shared<QList<qint64>>();
  return {"OsMesmosItensDePedidoLevadosAoPlanejamento", QStringLiteral("pcp_mesmos_itens"),
          [itens](const Mundo& m) {
            const qint64 pedido =
                db().inserir(QStringLiteral("PEDIDO_VENDA"), QStringLiteral("ID_PEDIDO_VENDA"),
                             {{QStringLiteral("ID_EMPRESA"), m.empresa}, {QStringLiteral("ID_ENTIDADE"), m.cliente}});
            for (int i = 0; i < 40; ++i) {
              *itens << db().inserir(QStringLiteral("PEDIDO_VENDA_ITENS"), QStringLiteral("ID_PEDIDO_VENDA_ITEM"),
                                     {{QStringLiteral("ID_PEDIDO_VENDA"), pedido},
                                      {QStringLiteral("NUM_ITEM"), i + 1},
                                      {QStringLiteral("ID_ITEM"), m.produto1},
                                      {QStringLiteral("Quantidade"), i + 1.5},
                                      {QStringLiteral("Prazo_Entrega"), QDate(2024, 4, 1).addDays(i)}});
            }
            return QStringList{QStringLiteral("itens=") + listaDeChaves(*itens)};
          },
          [itens](const Mundo&, const SaidasEstacoes& s) {
            QList<qint64> tomados;
            int recusas = 0;
            for (int i = 0; i < 2; ++i) {
              const QList<qint64> meus = chavesDe(s[i], QStringLiteral("tomado: "));
              EXPECT_FALSE(meus.isEmpty()) << "a estação " << i + 1 << " não tomou nenhum item\n" << s[i].relato();
              tomados += meus;
              for (const QString& l : s[i].com(QStringLiteral("recusa: "))) {
                EXPECT_EQ(l.section(QLatin1Char(' '), 1), QStringLiteral("Item já adicionado ao PCP.")) << s[i].relato();
                ++recusas;
              }
              // Every item was tried once by each copy.
              EXPECT_EQ(meus.size() + s[i].com(QStringLiteral("recusa: ")).size() +
                            s[i].com(QStringLiteral("fora: ")).size(),
                        itens->size())
                  << s[i].relato();
            }
            EXPECT_GT(recusas, 0) << "nenhuma estação tentou um item que a outra acabara de tomar";
            std::sort(tomados.begin(), tomados.end());
            EXPECT_EQ(tomados, *itens);
            for (const qint64 item : *itens) {
              const auto entradas = db().consultar(
                  QStringLiteral("SELECT ID_PCP, EXCLUIDO FROM PCP WHERE ID_PEDIDO_VENDA_ITEM = ?"), {item});
              ASSERT_EQ(entradas.size(), 1u) << "item " << item;
              EXPECT_EQ(entradas[0].inteiro(QStringLiteral("EXCLUIDO")), 0);
              const auto marca = db().primeira(
                  QStringLiteral("SELECT Adicionado_PCP, ID_PCP FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA_ITEM = ?"),
                  {item});
              ASSERT_TRUE(marca);
              EXPECT_TRUE(marca->logico(QStringLiteral("Adicionado_PCP")));
              EXPECT_EQ(marca->inteiro(QStringLiteral("ID_PCP")), entradas[0].inteiro(QStringLiteral("ID_PCP")));
            }
          }};
}

// ---------------------------------------------------------------- numbers

// Both save 100 new boletos of one company with the number the screen
// proposes: none refused, and the company's numbers run from 1 to 200.
CasoEstacoes boletos() {
  return {"BoletosNovosDeUmaEmpresaComNossoNumeroSemRepetir", QStringLiteral("boletos_novos"),
          [](const Mundo& m) {
            const QString sacado = db().escalar(QStringLiteral("SELECT RazaoSocial FROM ENTIDADE WHERE ID_ENTIDADE = ?"),
                                                {m.cliente}).toString();
            return QStringList{QStringLiteral("sacado=") + sacado, QStringLiteral("quantas=100")};
          },
          [](const Mundo& m, const SaidasEstacoes& s) {
            for (const SaidaEstacao& e : s) EXPECT_EQ(e.com(QStringLiteral("recusa: ")), QStringList{}) << e.relato();
            QList<qint64> ids = intercaladas(s, QStringLiteral("boleto: "), 100);
            std::sort(ids.begin(), ids.end());
            std::vector<qint64> numeros;
            QList<qint64> gravados;
            for (const ord::Linha& l : db().consultar(
                     QStringLiteral("SELECT ID_BOLETO, NOSSO_NUMERO FROM BOLETOS WHERE ID_EMPRESA = ? ORDER BY ID_BOLETO"),
                     {m.empresa})) {
              numeros.push_back(l.texto(QStringLiteral("NOSSO_NUMERO")).toLongLong());
              gravados << l.inteiro(QStringLiteral("ID_BOLETO"));
            }
            EXPECT_EQ(gravados, ids);
            std::sort(numeros.begin(), numeros.end());
            std::vector<qint64> esperados(200);
            std::iota(esperados.begin(), esperados.end(), 1);
            EXPECT_EQ(numeros, esperados);
          }};
}

// Both make 100 tracking IDs: every one stored with the code drawn from its
// own key, no code twice.
CasoEstacoes rastreios() {
  return {"CodigosDeRastreioNovosSemRepetir", QStringLiteral("rastreios_novos"),
          [](const Mundo&) { return QStringList{QStringLiteral("quantas=100")}; },
          [](const Mundo&, const SaidasEstacoes& s) {
            for (const SaidaEstacao& e : s) EXPECT_EQ(e.com(QStringLiteral("recusa: ")), QStringList{}) << e.relato();
            const QList<qint64> ids = intercaladas(s, QStringLiteral("rastreio: "), 100);
            QSet<QString> codigos;
            for (const SaidaEstacao& e : s) {
              for (const QString& l : e.com(QStringLiteral("rastreio: "))) {
                const qint64 id = l.section(QLatin1Char(' '), 0, 0).toLongLong();
                const QString codigo = l.section(QLatin1Char(' '), 1);
                EXPECT_EQ(codigo, QStringLiteral("2024-03-05-RASTREIO-%1").arg(id));
                EXPECT_EQ(db().escalar(QStringLiteral("SELECT DESCRICAO_RASTREIO FROM RASTREIO WHERE ID_RASTREIO = ?"),
                                       {id}).toString(),
                          codigo);
                codigos.insert(codigo);
              }
            }
            EXPECT_EQ(codigos.size(), ids.size());
          }};
}

// Both save 100 requisitions of one item, quantities 1 to 100: 200 waiting
// requisitions of the company, each number once, each quantity twice.
CasoEstacoes requisicoes() {
  return {"RequisicoesNovasSemNumeroRepetidoNemPerdida", QStringLiteral("requisicoes_novas"),
          [](const Mundo& m) {
            const QString produto = db().escalar(QStringLiteral("SELECT DESCRI_EXT_ITEM FROM ITEM WHERE ID_ITEM = ?"),
                                                 {m.produto1}).toString();
            return QStringList{QStringLiteral("produto=") + produto, QStringLiteral("quantas=100")};
          },
          [](const Mundo& m, const SaidasEstacoes& s) {
            for (const SaidaEstacao& e : s) EXPECT_EQ(e.com(QStringLiteral("recusa: ")), QStringList{}) << e.relato();
            QList<qint64> ids = intercaladas(s, QStringLiteral("requisicao: "), 100);
            std::sort(ids.begin(), ids.end());
            EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "número repetido";
            QList<qint64> gravadas;
            std::vector<double> quantidades;
            for (const ord::Linha& l : db().consultar(
                     QStringLiteral("SELECT ID_REQUISICAO, QUANTIDADE, ID_ITEM, APROVADA, REPROVADA, EXCLUIDO "
                                    "FROM COMPRAS_REQUISICAO WHERE ID_EMPRESA = ? ORDER BY ID_REQUISICAO"),
                     {m.empresa})) {
              gravadas << l.inteiro(QStringLiteral("ID_REQUISICAO"));
              quantidades.push_back(l.numero(QStringLiteral("QUANTIDADE")));
              EXPECT_EQ(l.inteiro(QStringLiteral("ID_ITEM")), m.produto1);
              EXPECT_EQ(l.inteiro(QStringLiteral("APROVADA")) + l.inteiro(QStringLiteral("REPROVADA")) +
                            l.inteiro(QStringLiteral("EXCLUIDO")),
                        0);
            }
            EXPECT_EQ(gravadas, ids);
            std::sort(quantidades.begin(), quantidades.end());
            std::vector<double> esperadas;
            for (int q = 1; q <= 100; ++q) esperadas.insert(esperadas.end(), 2, q);
            EXPECT_EQ(quantidades, esperadas);
          }};
}

}  // namespace

std::vector<CasoEstacoes> casosNumeros() {
  return {transferencias(), planejamento(), boletos(), rastreios(), requisicoes()};
}

}  // namespace teste
