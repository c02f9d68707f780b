// Two workstations invoicing and settling at once.
#include <gtest/gtest.h>

#include <QDate>
#include <QMap>

#include <array>
#include <memory>
#include <numeric>
#include <utility>

#include "apoio_estacoes.h"
#include "finance/mdl_baixas.h"
#include "finance/mdl_parcelas.h"
#include "foundation/mdl_globais.h"
#include "invoicing/mdl_nf_itens.h"
#include "invoicing/mdl_nf_saida.h"
#include "platform/banco.h"

namespace teste {

namespace {

// Each copy saved `quantas` rows (lines "<prefixo><id>") and none was
// refused; the two really saved at the same time: their keys interleave.
void conferirCruzados(const SaidasEstacoes& s, const QString& prefixo, int quantas) {
  std::array<std::pair<qint64, qint64>, 2> faixa{};  // first and last key of each
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(s[i].com(QStringLiteral("recusa: ")), QStringList{}) << s[i].relato();
    const QStringList ids = s[i].com(prefixo);
    ASSERT_EQ(ids.size(), quantas) << s[i].relato();
    faixa[i] = {ids.first().toLongLong(), ids.last().toLongLong()};
  }
  EXPECT_TRUE(faixa[0].first < faixa[1].second && faixa[1].first < faixa[0].second);
}

// Both offices save 200 new invoices of one company: every save succeeds and
// the company's numbers run from 1 to 400, none twice.
CasoEstacoes notasNovas() {
  return {"NotasNovasDeUmaEmpresaNumeradasSemRepetir", QStringLiteral("notas_novas"),
          [](const Mundo&) { return QStringList{QStringLiteral("quantas=200")}; },
          [](const Mundo& m, const SaidasEstacoes& s) {
            conferirCruzados(s, QStringLiteral("nota: "), 200);
            std::vector<qint64> numeros;
            for (const ord::Linha& l : ord::CONEXAO_BANCO().consultar(
                     QStringLiteral("SELECT NUMERO_NFe FROM NOTA_FISCAL_SAIDA WHERE ID_EMPRESA = ? ORDER BY NUMERO_NFe"),
                     {m.empresa})) {
              numeros.push_back(l.inteiro(QStringLiteral("NUMERO_NFe")));
            }
            std::vector<qint64> esperados(400);
            std::iota(esperados.begin(), esperados.end(), 1);
            EXPECT_EQ(numeros, esperados);
          }};
}

ord::Banco& db() { return ord::CONEXAO_BANCO(); }

// A new invoice of the company, as the header save writes it.
qint64 notaNova(const Mundo& m) {
  return MDL_NF_SAIDA::SALVAR_NF(db(), {}, {.idEmpresa = m.empresa, .numero = std::nullopt}, MDL_GLOBAIS::CARIMBO());
}

// The invoice's item saved at each workstation takes the same order line and
// the same balance: 200 of 0,125 on one invoice and 200 of 0,25 on the other,
// from the opening 100 of the first product in the first warehouse.
CasoEstacoes itensDaMesmaLinha() {
  auto linha = std::make_shared<qint64>(0);
  return {
      "ItensDaMesmaLinhaDePedidoEDoMesmoSaldo", QStringLiteral("itens_da_mesma_linha"),
      [linha](const Mundo& m) {
        const qint64 pedido = db().inserir("PEDIDO_VENDA", "ID_PEDIDO_VENDA",
                                           {{"ID_EMPRESA", m.empresa}, {"ID_ENTIDADE", m.cliente}});
        *linha = db().inserir("PEDIDO_VENDA_ITENS", "ID_PEDIDO_VENDA_ITEM",
                                  {{"ID_PEDIDO_VENDA", pedido},
                                   {"NUM_ITEM", 1},
                                   {"ID_ITEM", m.produto1},
                                   {"Quantidade", 100.0}});
        return QStringList{QStringLiteral("nota1=%1").arg(notaNova(m)),
                           QStringLiteral("nota2=%1").arg(notaNova(m)),
                           QStringLiteral("produto=%1").arg(m.produto1),
                           QStringLiteral("cfop=%1").arg(m.cfop5102),
                           QStringLiteral("deposito=%1").arg(m.deposito1),
                           QStringLiteral("pedido=%1").arg(pedido),
                           QStringLiteral("linha=%1").arg(*linha),
                           QStringLiteral("quantas=200"),
                           QStringLiteral("qtde1=0,125"),
                           QStringLiteral("total1=1,00"),
                           QStringLiteral("qtde2=0,25"),
                           QStringLiteral("total2=2,00")};
      },
      [linha](const Mundo& m, const SaidasEstacoes& s) {
        conferirCruzados(s, QStringLiteral("item: "), 200);

        const double final = m.estoqueInicial - 200 * 0.125 - 200 * 0.25;
        EXPECT_DOUBLE_EQ(db().escalar("SELECT QUANTIDADE FROM ESTOQUE_DEPOSITOS_PROD WHERE ID_ESTOQUE_DEPOSITO = ? "
                                      "AND ID_ITEM = ? AND EXCLUIDO = 0",
                                      {m.deposito1, m.produto1})
                             .toDouble(),
                         final);
        // Every posting starts from the balance the one before left: the
        // opening first, then the 400 items, the last one ending at the balance.
        double antes = 0;
        QMap<double, int> passos;
        for (const ord::Linha& l : db().consultar("SELECT QUANTIDADE_ORIGINAL, QUANTIDADE_ALTERADA FROM ESTOQUE_MOVIMENTOS "
                                                  "WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ? "
                                                  "ORDER BY ID_ESTOQUE_MOVIMENTO",
                                                  {m.deposito1, m.produto1})) {
          EXPECT_DOUBLE_EQ(l.numero("QUANTIDADE_ORIGINAL"), antes);
          antes = l.numero("QUANTIDADE_ALTERADA");
          ++passos[antes - l.numero("QUANTIDADE_ORIGINAL")];
        }
        EXPECT_DOUBLE_EQ(antes, final);
        EXPECT_EQ(passos, (QMap<double, int>{{m.estoqueInicial, 1}, {-0.125, 200}, {-0.25, 200}}));

        const auto entregue = db().primeira(
            "SELECT Quantidade_Entregue, (SELECT SUM(QUANTIDADE) FROM NOTA_FISCAL_SAIDA_ITENS "
            "WHERE ID_PEDIDO_VENDA_ITEM = ? AND EXCLUIDO = 0) AS NAS_NOTAS "
            "FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA_ITEM = ?",
            {*linha, *linha});
        ASSERT_TRUE(entregue);
        EXPECT_DOUBLE_EQ(entregue->numero("Quantidade_Entregue"), 75);
        EXPECT_DOUBLE_EQ(entregue->numero("NAS_NOTAS"), 75);
      }};
}

// An invoice with one item of 2 from the first warehouse and an order line
// of 10, changed at one workstation while the other has an item on screen:
// the second's CONFIRMAR is refused with the state named and writes nothing.
// The stock and the order line are as the first left them: everything back,
// the item's movements netting to zero.
CasoEstacoes itemDeNotaMudada(const char* nome, const QString& acao, bool editar, const QString& recusa) {
  auto ids = std::make_shared<std::pair<qint64, qint64>>();  // the order line and the item
  return {
      nome, QStringLiteral("item_de_nota_mudada"),
      [=](const Mundo& m) {
        const qint64 nota = notaNova(m);
        const qint64 pedido = db().inserir("PEDIDO_VENDA", "ID_PEDIDO_VENDA",
                                           {{"ID_EMPRESA", m.empresa}, {"ID_ENTIDADE", m.cliente}});
        ids->first = db().inserir("PEDIDO_VENDA_ITENS", "ID_PEDIDO_VENDA_ITEM",
                                  {{"ID_PEDIDO_VENDA", pedido}, {"NUM_ITEM", 1}, {"ID_ITEM", m.produto1},
                                   {"Quantidade", 10.0}});
        const MDL_NF_ITENS::Item item{.idNota = nota,
                                      .ID_ITEM = m.produto1,
                                      .ID_PEDIDO_VENDA_ITEM = ids->first,
                                      .ID_CFOP = m.cfop5102,
                                      .ID_ESTOQUE_DEPOSITO = m.deposito1,
                                      .QUANTIDADE = 2};
        ord::Transacao t(db());
        ids->second = MDL_NF_ITENS::GRAVAR_ITEM(db(), item, nullptr, nullptr, MDL_GLOBAIS::CARIMBO());
        t.confirmar();
        QStringList a = {QStringLiteral("nota=%1").arg(nota),
                         QStringLiteral("produto=%1").arg(m.produto1),
                         QStringLiteral("cfop=%1").arg(m.cfop5102),
                         QStringLiteral("deposito=%1").arg(m.deposito1),
                         QStringLiteral("pedido=%1").arg(pedido),
                         QStringLiteral("linha=%1").arg(ids->first),
                         QStringLiteral("qtde=3"),
                         QStringLiteral("total=24,00"),
                         QStringLiteral("acao=") + acao};
        if (editar) a << QStringLiteral("item=%1").arg(ids->second);
        return a;
      },
      [=](const Mundo& m, const SaidasEstacoes& s) {
        EXPECT_EQ(s[1].linhas, QStringList{acao == QStringLiteral("cancelar") ? "cancelada" : "excluido"})
            << s[1].relato();
        EXPECT_EQ(s[0].linhas, QStringList{QStringLiteral("recusa: ") + recusa}) << s[0].relato();
        const auto itens = db().consultar("SELECT QUANTIDADE FROM NOTA_FISCAL_SAIDA_ITENS WHERE ID_NOTA_FISCAL_SAIDA = "
                                          "(SELECT ID_NOTA_FISCAL_SAIDA FROM NOTA_FISCAL_SAIDA_ITENS "
                                          "WHERE ID_NOTA_FISCAL_SAIDA_ITEM = ?)",
                                          {ids->second});
        ASSERT_EQ(itens.size(), 1u);
        EXPECT_DOUBLE_EQ(itens[0].numero("QUANTIDADE"), 2);
        EXPECT_DOUBLE_EQ(db().escalar("SELECT QUANTIDADE FROM ESTOQUE_DEPOSITOS_PROD WHERE ID_ESTOQUE_DEPOSITO = ? "
                                      "AND ID_ITEM = ? AND EXCLUIDO = 0",
                                      {m.deposito1, m.produto1})
                             .toDouble(),
                         m.estoqueInicial);
        EXPECT_DOUBLE_EQ(db().escalar("SELECT Quantidade_Entregue FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA_ITEM = ?",
                                      {ids->first})
                             .toDouble(),
                         0);
      }};
}

// Open receivables of the contributor customer, each of "valor", due in the
// company's month; answers their keys as an argument "titulos=1,2,...".
QString titulosAbertos(const Mundo& m, int quantos, double valor, std::vector<qint64>& ids) {
  QStringList r;
  for (int i = 0; i < quantos; ++i) {
    const QDate vence = QDate(2024, 3, 5).addDays(i);
    ids.push_back(db().inserir("C_PAGAR_RECEBER", "ID_C_PAGAR_RECEBER",
                               {{"ID_EMPRESA", m.empresa},
                                {"ID_ENTIDADE", m.cliente},
                                {"C_RECEBER", 1},
                                {"Titulo", QStringLiteral("R-%1").arg(i + 1)},
                                {"Valor_Inicial", valor},
                                {"Valor", valor},
                                {"Valor_Final", valor},
                                {"Valor_Pago", 0.0},
                                {"Valor_Saldo", valor},
                                {"Data_Lancamento", QDate(2024, 3, 1)},
                                {"Data_Vencimento_Inicial", vence},
                                {"Data_Vencimento", vence}}));
    r << QString::number(ids.back());
  }
  return QStringLiteral("titulos=") + r.join(QLatin1Char(','));
}

// Both workstations went through the same titles together, each title on
// the screen of both before either saved: each title was settled by exactly
// one of them, the other was refused with `recusa`; each title holds that one
// settlement of `baixa`, and its paid total and balance follow from it.
void conferirBaixas(const SaidasEstacoes& s, const std::vector<qint64>& titulos, const QString& recusa, double baixa) {
  QMap<qint64, int> baixados;
  for (int i = 0; i < 2; ++i) {
    QMap<qint64, int> vistos;
    for (const QString& t : s[i].com(QStringLiteral("baixa: "))) {
      ++baixados[t.toLongLong()];
      ++vistos[t.toLongLong()];
    }
    for (const QString& l : s[i].com(QStringLiteral("recusa: "))) {
      const qsizetype dois = l.indexOf(QStringLiteral(": "));
      ++vistos[l.left(dois).toLongLong()];
      EXPECT_EQ(l.mid(dois + 2), recusa) << s[i].relato();
    }
    for (const qint64 t : titulos) EXPECT_EQ(vistos.value(t), 1) << "título " << t << "\n" << s[i].relato();
  }
  for (const qint64 t : titulos) {
    EXPECT_EQ(baixados.value(t), 1) << "título " << t;
    const auto movimentos =
        db().consultar("SELECT Valor_Baixa FROM C_PAGAR_RECEBER_MOV WHERE ID_C_PAGAR_RECEBER = ?", {t});
    ASSERT_EQ(movimentos.size(), 1u) << "título " << t;
    EXPECT_DOUBLE_EQ(movimentos[0].numero("Valor_Baixa"), baixa);
    const auto titulo =
        db().primeira("SELECT Valor_Final, Valor_Pago, Valor_Saldo FROM C_PAGAR_RECEBER WHERE ID_C_PAGAR_RECEBER = ?",
                      {t});
    ASSERT_TRUE(titulo);
    EXPECT_DOUBLE_EQ(titulo->numero("Valor_Pago"), baixa);
    EXPECT_DOUBLE_EQ(titulo->numero("Valor_Saldo"), titulo->numero("Valor_Final") - baixa);
  }
}

// Both settle 60,00 of each of the same 30 titles of 100,00 on the settlement
// frame: together that passes the balance, so one of the two is refused.
CasoEstacoes baixasParciais() {
  auto titulos = std::make_shared<std::vector<qint64>>();
  return {"BaixasParciaisQueJuntasPassamDoSaldo", QStringLiteral("baixas_parciais"),
          [titulos](const Mundo& m) {
            return QStringList{titulosAbertos(m, 30, 100.0, *titulos), QStringLiteral("valor=60,00")};
          },
          [titulos](const Mundo&, const SaidasEstacoes& s) {
            conferirBaixas(s, *titulos, MDL_BAIXAS::MSG_ACIMA_DO_SALDO, 60.0);
          }};
}

// Both press "BAIXAR" on each of the same 30 titles: one movement each.
CasoEstacoes baixarDuasVezes() {
  auto titulos = std::make_shared<std::vector<qint64>>();
  return {"BaixarOMesmoTituloNasDuas", QStringLiteral("baixar_titulos"),
          [titulos](const Mundo& m) { return QStringList{titulosAbertos(m, 30, 100.0, *titulos)}; },
          [titulos](const Mundo&, const SaidasEstacoes& s) {
            conferirBaixas(s, *titulos, MDL_BAIXAS::MSG_BAIXADO_INTEGRALMENTE, 100.0);
          }};
}

// One workstation replaces the document's titles again and again while the
// other settles the first live one: the settlement lands on a title that
// stays, the replacing is refused from then on (never before: the settlement
// was tried only once titles existed), and no settlement is left without its
// title. The document's live titles are the last set generated, 3 adding up
// to its 300,00, one of them settled whole.
void conferirRecriacao(const SaidasEstacoes& s, const QString& colunaTitulo, qint64 documento) {
  const QStringList baixa = s[1].com(QStringLiteral("baixa: "));
  ASSERT_EQ(baixa.size(), 1) << s[1].relato();
  const qint64 baixado = baixa[0].toLongLong();
  for (const QString& r : s[1].com(QStringLiteral("recusa: "))) {
    EXPECT_EQ(r, MDL_BAIXAS::MSG_TITULO_INEXISTENTE) << s[1].relato();
  }
  // The first copy's answers: generated sets, then refusals only.
  QString ultimo;
  int gerados = 0, recusas = 0;
  for (const QString& l : s[0].linhas) {
    if (l.startsWith(QStringLiteral("gerado: "))) {
      EXPECT_EQ(recusas, 0) << s[0].relato();
      ultimo = l.mid(8);
      ++gerados;
    } else if (l.startsWith(QStringLiteral("recusa: "))) {
      EXPECT_EQ(l.mid(8), MDL_PARCELAS::MSG_HA_BAIXAS);
      ++recusas;
    }
  }
  // They overlapped: the second settled after it had seen 20 sets, and the
  // first was still replacing them then.
  EXPECT_GE(gerados, 20) << s[0].relato();
  EXPECT_GT(recusas, 0) << s[0].relato();

  QStringList vivos;
  double soma = 0;
  for (const ord::Linha& l : db().consultar(QStringLiteral("SELECT ID_C_PAGAR_RECEBER, Valor_Inicial FROM C_PAGAR_RECEBER "
                                                           "WHERE %1 = ? AND EXCLUIDO = 0 AND CANCELADA = 0 "
                                                           "ORDER BY ID_C_PAGAR_RECEBER")
                                                .arg(colunaTitulo),
                                            {documento})) {
    vivos << l.texto("ID_C_PAGAR_RECEBER");
    soma += l.numero("Valor_Inicial");
  }
  EXPECT_EQ(vivos.join(QLatin1Char(',')), ultimo);
  EXPECT_TRUE(vivos.contains(QString::number(baixado)));
  EXPECT_DOUBLE_EQ(soma, 300.0);
  // The settlements of the document's titles, and any left without a title.
  const auto movimentos = db().consultar(
      QStringLiteral("SELECT M.ID_C_PAGAR_RECEBER, M.Valor_Baixa, T.Valor_Final, T.Valor_Saldo "
                     "FROM C_PAGAR_RECEBER_MOV M LEFT JOIN C_PAGAR_RECEBER T "
                     "ON T.ID_C_PAGAR_RECEBER = M.ID_C_PAGAR_RECEBER WHERE T.ID_C_PAGAR_RECEBER IS NULL OR T.%1 = ? "
                     "ORDER BY M.ID_C_PAGAR_RECEBER_MOV")
          .arg(colunaTitulo),
      {documento});
  ASSERT_EQ(movimentos.size(), 1u);
  EXPECT_EQ(movimentos[0].inteiro("ID_C_PAGAR_RECEBER"), baixado);
  EXPECT_DOUBLE_EQ(movimentos[0].numero("Valor_Baixa"), movimentos[0].numero("Valor_Final"));
  EXPECT_DOUBLE_EQ(movimentos[0].numero("Valor_Saldo"), 0);
}

// An invoice of 300,00 to the contributor customer on the 30/60/90 term.
qint64 notaDe300(const Mundo& m) {
  const qint64 nota = notaNova(m);
  db().executar("UPDATE NOTA_FISCAL_SAIDA SET ID_ENTIDADE_CLIENTE = ?, ID_FORMA_PGTO = ?, "
                "TT_VALOR_FATURA = 300, DATA_SAIDA = ? WHERE ID_NOTA_FISCAL_SAIDA = ?",
                {m.cliente, m.prazo, QDate(2024, 3, 5), nota});
  return nota;
}

CasoEstacoes recriarTitulosDaNota() {
  auto nota = std::make_shared<qint64>(0);
  return {"RecriarTitulosDaNotaEnquantoOutraBaixa", QStringLiteral("recriar_titulos_baixando"),
          [nota](const Mundo& m) {
            *nota = notaDe300(m);
            return QStringList{QStringLiteral("nota=%1").arg(*nota), QStringLiteral("vezes=2000")};
          },
          [nota](const Mundo&, const SaidasEstacoes& s) {
            conferirRecriacao(s, QStringLiteral("ID_NOTA_FISCAL_SAIDA"), *nota);
          }};
}

// A goods receipt of 300,00 from the first supplier on the 30/60/90 term.
CasoEstacoes recriarTitulosDoRecebimento() {
  auto recebimento = std::make_shared<qint64>(0);
  return {"RecriarTitulosDoRecebimentoEnquantoOutraBaixa", QStringLiteral("recriar_titulos_baixando"),
          [recebimento](const Mundo& m) {
            *recebimento = db().inserir("NOTA_FISCAL_ENTRADA", "ID_NOTA_FISCAL_ENTRADA",
                                        {{"ID_EMPRESA", m.empresa},
                                         {"ID_ENTIDADE", m.fornecedor1},
                                         {"ID_FORMA_PGTO", m.prazo},
                                         {"NUMERO_NFe", 4321},
                                         {"DATA_EMISSAO", QDate(2024, 3, 5)},
                                         {"TT_VALOR_FATURA", 300.0}});
            return QStringList{QStringLiteral("recebimento=%1").arg(*recebimento),
                               QStringLiteral("fornecedor=%1").arg(m.fornecedor1),
                               QStringLiteral("forma=%1").arg(m.prazo), QStringLiteral("vezes=2000")};
          },
          [recebimento](const Mundo&, const SaidasEstacoes& s) {
            conferirRecriacao(s, QStringLiteral("ID_NOTA_FISCAL_ENTRADA"), *recebimento);
          }};
}

// The invoice of 300,00 cancelled at one workstation while the other keeps
// generating its receivables: generation and cancellation take turns on the
// invoice, the sets generated before the cancellation are cancelled with it,
// and the next generation is refused. No live title is left.
CasoEstacoes gerarTitulosDaNotaCancelada() {
  auto nota = std::make_shared<qint64>(0);
  return {"GerarTitulosDaNotaQueAOutraCancela", QStringLiteral("gerar_titulos_cancelando"),
          [nota](const Mundo& m) {
            *nota = notaDe300(m);
            return QStringList{QStringLiteral("nota=%1").arg(*nota), QStringLiteral("vezes=5000")};
          },
          [nota](const Mundo&, const SaidasEstacoes& s) {
            EXPECT_EQ(s[1].linhas, QStringList{QStringLiteral("cancelada")}) << s[1].relato();
            // Sets generated, then the one refusal that stopped the first copy.
            ASSERT_GE(s[0].linhas.size(), 6) << s[0].relato();
            EXPECT_EQ(s[0].com(QStringLiteral("gerado: ")).size(), s[0].linhas.size() - 1) << s[0].relato();
            EXPECT_EQ(s[0].linhas.last(),
                      QStringLiteral("recusa: ") + MDL_PARCELAS::DESCRITOR(MDL_PARCELAS::Portador::NotaFiscalSaida)
                                                       .recusaCancelado)
                << s[0].relato();
            EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM C_PAGAR_RECEBER WHERE ID_NOTA_FISCAL_SAIDA = ? "
                                   "AND (EXCLUIDO = 0 OR CANCELADA = 0)",
                                   {*nota})
                          .toInt(),
                      0);
            EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM C_PAGAR_RECEBER WHERE ID_NOTA_FISCAL_SAIDA = ?", {*nota})
                          .toInt(),
                      3);
          }};
}

}  // namespace

std::vector<CasoEstacoes> casosNotas() {
  return {notasNovas(),
          itensDaMesmaLinha(),
          itemDeNotaMudada("ItemNovoNaNotaCanceladaEmOutraEstacao", QStringLiteral("cancelar"), false,
                           MDL_NF_ITENS::MSG_ITEM_DE_NOTA_CANCELADA),
          itemDeNotaMudada("ItemAbertoExcluidoEmOutraEstacao", QStringLiteral("excluir"), true,
                           MDL_NF_ITENS::MSG_ITEM_EXCLUIDO),
          baixasParciais(),
          baixarDuasVezes(),
          recriarTitulosDaNota(),
          recriarTitulosDoRecebimento(),
          gerarTitulosDaNotaCancelada()};
}

}  // namespace teste
