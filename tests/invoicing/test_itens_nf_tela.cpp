// The invoice screen's items as the user works them: the item save with its
// checks, order line and stock; the delete; the entry of a product, a CFOP
// and an order line; the import declaration; the adding of a whole order.
#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QTreeView>

#include "invoicing/apoio_itens_nf.h"
#include "invoicing/form_faturamento_entrada.h"
#include "invoicing/form_faturamento_itens.h"
#include "invoicing/leitura_item_nf.h"
#include "invoicing/mdl_nf_itens.h"
#include "lookups/pesquisa.h"
#include "platform/formato.h"
#include "platform/recusa.h"
#include "support/combo_digitada.h"

namespace test_itens_nf_tela {

namespace {

using ord::Icone;
using ord::Resposta;
namespace NI = MDL_NF_ITENS;
namespace F = faturamento;

const QString kSemDeposito = QStringLiteral("Não ha Depósito Selecionado para Baixas de Estoque/Pedido. Confirma?");

class ItensNfTela : public teste::ItensNfComBanco {
 protected:
  Form_FATURAMENTO& abrirNota() {
    abrir();
    tela->show();
    abrirAba(tela, "tab_Itens");  // where the user works the items
    EXPECT_EQ(tela->quadro().documento(), idNota);
    return *tela;
  }
  QTreeView* lista() { return w<QTreeView>("LstV_NFItens"); }
  bool quadroAberto() { return tela->itens().quadroAberto(); }

  // ADICIONAR, a product, the CFOP, the warehouse (none: 0) and the quantity.
  void novoItem(const QString& qtde, qint64 dep, qint64 idCfop = 0) {
    botao("cmd_AdicionarItens")->click();
    ASSERT_TRUE(quadroAberto());
    teste::digitar(cbo("cbo_Produtos"), QStringLiteral("Parafuso"));
    escolherChave(cbo("cbo_Produtos"), produto);
    escolherChave(cbo("cbo_CFOP_Item"), idCfop ? idCfop : cfop5102);
    if (dep) escolherChave(cbo("cbo_DepositoEstoque"), dep);
    escrever("txt_Qtde", qtde);
  }
  // ADICIONAR with an order line picked (order, then line number).
  void itemDoPedido(qint64 idPedido, const QString& numItem) {
    botao("cmd_AdicionarItens")->click();
    ASSERT_TRUE(quadroAberto());
    escolher(cbo("cbo_Pedido"), QString::number(idPedido));
    escolher(cbo("cbo_Item_pedido"), numItem);
  }
  // CONFIRMAR pressed: saved when the frame closes.
  bool confirmar() {
    pressionar(tela, "cmd_SalvarItem");
    return !quadroAberto();
  }
  // The list's row of the item, double-clicked.
  void abrirItem(qint64 id) {
    selecionar(lista(), id);
    tela->itens().listaClick();
    duploClique(lista());
  }
  void excluirItem(qint64 id, Resposta r = Resposta::Sim) {
    selecionar(lista(), id);
    tela->itens().listaClick();
    prompts.responder(r);
    botao("cmd_excluir_item")->click();
  }
  qint64 contar(const char* tabela) {
    return db().escalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(tabela))).toLongLong();
  }
  // An item written straight into the invoice, as a save before would have left it.
  // The situations are the CFOP's, as its pick would have left them.
  qint64 itemGravado(double qtde, qint64 dep, qint64 linha) {
    ord::Valores v = {{"ID_NOTA_FISCAL_SAIDA", idNota}, {"ID_ITEM", produto}, {"ID_CFOP", cfop5102},
                      {"ID_NCM", ncm}, {"QUANTIDADE", qtde}, {"ID_ESTOQUE_DEPOSITO", dep},
                      {"ID_PEDIDO_VENDA_ITEM", linha}, {"DESCRI_ITEM", "Parafuso sextavado"}, {"ID_CRT", 3},
                      {"MODALIDADE_BC", "3 - Valor Operacional"}};
    const auto c = db().primeira("SELECT * FROM CFOP WHERE ID_CFOP = ?", {cfop5102});
    for (const char* id : {"ID_ORIGEM", "ID_CST_ICMS", "ID_CST_IPI", "ID_CST_PIS", "ID_CST_COFINS", "ID_CELI"}) {
      v.emplace_back(QString::fromLatin1(id), c->inteiro(QString::fromLatin1(id)));
    }
    return db().inserir("NOTA_FISCAL_SAIDA_ITENS", "ID_NOTA_FISCAL_SAIDA_ITEM", v);
  }
};

TEST_P(ItensNfTela, GravarMoveOEntregueDaLinhaEOEstoqueEmCadaPasso) {
  std::vector<qint64> linhas;
  const qint64 p = pedido({{.quantidade = 20, .entregue = 4}}, &linhas);
  abrirNota();

  // A new item of 10 from the line: delivered 4 → 14, stock −10 with one movement.
  itemDoPedido(p, QStringLiteral("1"));
  escolherChave(cbo("cbo_CFOP_Item"), cfop5102);
  escolherChave(cbo("cbo_DepositoEstoque"), deposito);
  escrever("txt_Qtde", QStringLiteral("10"));
  prompts.limpar();
  ASSERT_TRUE(confirmar()) << prompts.textos().join(" | ").toStdString();
  EXPECT_EQ(prompts.textos(), QStringList());
  EXPECT_FALSE(quadroAberto());
  auto itens = itensDaNota();
  ASSERT_EQ(itens.size(), 1u);
  const qint64 item = itens[0].inteiro("ID_NOTA_FISCAL_SAIDA_ITEM");
  EXPECT_EQ(itens[0].inteiro("ID_PEDIDO_VENDA_ITEM"), linhas[0]);
  EXPECT_EQ(tela->estado().ID_NF_Saida_Item, item) << "the item just saved stays the current one";
  EXPECT_FALSE(tela->quadro().alterandoLinha());
  EXPECT_DOUBLE_EQ(entregue(linhas[0]), 14);
  EXPECT_DOUBLE_EQ(saldo(), -10);
  EXPECT_EQ(movimentos(), 1);
  EXPECT_EQ(ids(lista()), QList<qint64>{item});
  // The item is back in the hidden frame as stored, and the header shows the new totals.
  EXPECT_EQ(txt("txt_Qtde"), "10,0000");
  EXPECT_FALSE(txtDaAba("TXT_TOTAL_NF_23").isEmpty());

  // Edited to 7: 10 given back (14 → 4; stock +10, one movement), then 7 taken (4 → 11; −7, one movement).
  abrirItem(item);
  ASSERT_TRUE(quadroAberto());
  EXPECT_FALSE(w<QComboBox>("cbo_DepositoEstoque")->isEnabled()) << "a saved item keeps its warehouse";
  escrever("txt_Qtde", QStringLiteral("7"));
  prompts.limpar();
  ASSERT_TRUE(confirmar()) << prompts.textos().join(" | ").toStdString();
  itens = itensDaNota();
  ASSERT_EQ(itens.size(), 1u) << "the edit rewrites the same row";
  EXPECT_DOUBLE_EQ(itens[0].numero("QUANTIDADE"), 7);
  EXPECT_DOUBLE_EQ(entregue(linhas[0]), 11);
  EXPECT_DOUBLE_EQ(saldo(), -7);
  EXPECT_EQ(movimentos(), 3);
}

TEST_P(ItensNfTela, UmaEdicaoQueDevolveMaisDoQueOEntregueTerminaEmZero) {
  std::vector<qint64> linhas;
  pedido({{.quantidade = 20, .entregue = 5}}, &linhas);
  const qint64 item = itemGravado(10, deposito, linhas[0]);
  abrirNota();
  abrirItem(item);
  ASSERT_TRUE(quadroAberto());
  escrever("txt_Qtde", QStringLiteral("3"));
  ASSERT_TRUE(confirmar()) << prompts.textos().join(" | ").toStdString();
  EXPECT_DOUBLE_EQ(entregue(linhas[0]), 0);
}

// An opened item's box keys are held by the frame: saved untouched, its row
// keeps them; the frame cleared for a new item lets all go but the regime.
TEST_P(ItensNfTela, UmItemAbertoGuardaAsChavesDasCaixasEALimpezaSoMantemORegime) {
  std::vector<qint64> linhas;
  pedido({{.quantidade = 20}}, &linhas);
  const qint64 item = itemGravado(2, deposito, linhas[0]);
  const char* colunas[] = {"ID_ORIGEM", "ID_CST_ICMS", "ID_CST_IPI", "ID_CST_PIS", "ID_CST_COFINS",
                           "ID_CELI", "ID_CRT", "ID_ESTOQUE_DEPOSITO", "ID_PEDIDO_VENDA_ITEM"};
  const ord::Linha antes = itensDaNota().at(0);
  abrirNota();
  abrirItem(item);
  ASSERT_TRUE(quadroAberto());
  const NI::IdsItem& ids = tela->entradaItem().ids();
  for (const char* c : colunas) EXPECT_EQ(NI::idGuardado(ids, QString::fromLatin1(c)), antes.inteiro(c)) << c;
  ASSERT_TRUE(confirmar()) << prompts.textos().join(" | ").toStdString();
  const ord::Linha depois = itensDaNota().at(0);
  for (const char* c : colunas) EXPECT_EQ(depois.inteiro(c), antes.inteiro(c)) << c;

  botao("cmd_AdicionarItens")->click();
  ASSERT_TRUE(quadroAberto());
  const NI::IdsItem& novo = tela->entradaItem().ids();
  for (const char* c : colunas) {
    EXPECT_EQ(NI::idGuardado(novo, QString::fromLatin1(c)), QLatin1String(c) == QLatin1String("ID_CRT") ? 3 : 0)
        << c;
  }
}

// The order line was deleted by older data with this item's 10 counted on
// it: the item is still edited and deleted, each giving back to that line.
TEST_P(ItensNfTela, ItemDeUmaLinhaDePedidoExcluidaSeEditaESeExclui) {
  std::vector<qint64> linhas;
  pedido({{.quantidade = 20, .entregue = 10}}, &linhas);
  const qint64 item = itemGravado(10, deposito, linhas[0]);
  db().executar("UPDATE PEDIDO_VENDA_ITENS SET EXCLUIDO = 1 WHERE ID_PEDIDO_VENDA_ITEM = ?", {linhas[0]});
  abrirNota();
  abrirItem(item);
  ASSERT_TRUE(quadroAberto());
  escrever("txt_Qtde", QStringLiteral("4"));
  prompts.limpar();
  ASSERT_TRUE(confirmar()) << prompts.textos().join(" | ").toStdString();
  EXPECT_DOUBLE_EQ(entregue(linhas[0]), 4);
  EXPECT_DOUBLE_EQ(saldo(), 6);
  prompts.limpar();
  excluirItem(item);
  EXPECT_EQ(prompts.textos(), QStringList{"Deseja realmente Excluir esse Item da NFe?"});
  EXPECT_DOUBLE_EQ(entregue(linhas[0]), 0);
  EXPECT_DOUBLE_EQ(saldo(), 10);
}

TEST_P(ItensNfTela, SemDepositoPerguntaESoGravaOItemNoSim) {
  std::vector<qint64> linhas;
  const qint64 p = pedido({{.quantidade = 20, .entregue = 4}}, &linhas);
  abrirNota();
  itemDoPedido(p, QStringLiteral("1"));
  escolherChave(cbo("cbo_CFOP_Item"), cfop5102);
  prompts.limpar();
  prompts.responder(Resposta::Nao);
  EXPECT_FALSE(confirmar());
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].texto, kSemDeposito);
  EXPECT_EQ(prompts.exibidos()[0].titulo, "DEPÓSITO");
  EXPECT_EQ(prompts.exibidos()[0].padrao, Resposta::Sim);
  EXPECT_TRUE(quadroAberto());
  EXPECT_EQ(contar("NOTA_FISCAL_SAIDA_ITENS"), 0);

  prompts.limpar();
  prompts.responder(Resposta::Sim);
  EXPECT_TRUE(confirmar());
  EXPECT_EQ(prompts.textos(), QStringList{kSemDeposito});
  EXPECT_EQ(contar("NOTA_FISCAL_SAIDA_ITENS"), 1);
  EXPECT_DOUBLE_EQ(entregue(linhas[0]), 4) << "no warehouse: no order effect";
  EXPECT_EQ(movimentos(), 0);
}

TEST_P(ItensNfTela, AsConferenciasMostramSoAPrimeiraQueFalhaENadaGravam) {
  abrirNota();
  botao("cmd_AdicionarItens")->click();
  prompts.limpar();
  confirmar();
  EXPECT_EQ(prompts.textos(),
            QStringList{"Produto Não Encontrado. Selecione um Item previamente Cadastrado."});
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO");
  EXPECT_EQ(prompts.exibidos()[0].icone, Icone::Critico);

  // A product but neither CFOP nor NCM: the CFOP's message alone.
  teste::digitar(cbo("cbo_Produtos"), QStringLiteral("Parafuso"));
  escolherChave(cbo("cbo_Produtos"), produto);
  escolherChave(cbo("cbo_DepositoEstoque"), deposito);
  escrever("cbo_NCM", QString());
  prompts.limpar();
  confirmar();
  EXPECT_EQ(prompts.textos(), QStringList{"CFOP Não Encontrado. Selecione um CFOP previamente Cadastrado."});
  EXPECT_EQ(contar("NOTA_FISCAL_SAIDA_ITENS"), 0);
  EXPECT_TRUE(quadroAberto());
}

TEST_P(ItensNfTela, UmTextoQueAColunaNaoAceitaENomeadoPeloRotuloDaPropriaCaixa) {
  // Each box by the label over it, not by whichever label lies nearest; the
  // tabs that hold it brought to the front, the focus in it.
  const struct {
    const char* caixa;
    QString texto;
    QString rotulo;
  } casos[] = {
      {"txt_Qtde", QStringLiteral("dez"), QStringLiteral("Quantidade")},
      {"txt_ValorUnitario", QStringLiteral("1,2,3"), QStringLiteral("Valor Unitário")},
      {"txt_Data_Registro_DI", QStringLiteral("31/02/2021"), QStringLiteral("Data Registro")},
      // A quantity and amounts that cannot be below zero.
      {"txt_Qtde", QStringLiteral("-5"), QStringLiteral("Quantidade")},
      {"txt_ValorFreteItem", QStringLiteral("-5"), QStringLiteral("Frete")},
      {"txt_ValorSeguroItem", QStringLiteral("-0,01"), QStringLiteral("Seguro")},
      {"txt_OutrosItem", QStringLiteral("-1"), QStringLiteral("Outras Despesas")},
      {"txt_ValorDesconto_Item", QStringLiteral("-2"), QStringLiteral("Desconto")},
      // Boxes of the tax tabs inside the item's tabs, and of the import
      // declaration's, none of them in front when the frame opens.
      {"txt_vl_IPI_Item", QStringLiteral("abc"), QStringLiteral("Valor IPI")},
      {"txt_vl_COFINS_Item", QStringLiteral("-1"), QStringLiteral("Valor COFINS")},
      {"txt_Valor_AFRMM", QStringLiteral("1,2,3"), QStringLiteral("Valor AFRMM")},
  };
  abrirNota();
  for (const auto& c : casos) {
    novoItem(QStringLiteral("1"), deposito);
    escrever(c.caixa, c.texto);
    prompts.limpar();
    EXPECT_FALSE(confirmar()) << c.caixa;
    EXPECT_EQ(prompts.textos(), QStringList{QStringLiteral("Valor inválido no campo %1. Verifique.").arg(c.rotulo)})
        << c.caixa;
    if (!prompts.exibidos().empty()) {
      EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO") << c.caixa;
    }
    EXPECT_TRUE(w<QWidget>(c.caixa)->isVisible()) << c.caixa << ": its tab not in front";
    EXPECT_EQ(tela->focusWidget(), w<QWidget>(c.caixa)) << c.caixa;
    EXPECT_TRUE(quadroAberto());
    EXPECT_EQ(contar("NOTA_FISCAL_SAIDA_ITENS"), 0);
    botao("cmd_FecharAdicionarItem")->click();
  }
}

// The frame's save writes what the boxes' reader writes from the same texts
// and held keys: every column of the item, its declaration and its addition,
// an amount rounded to its column's decimals, an impossible date NULL.
TEST_P(ItensNfTela, OQuadroGravaOQueOLeitorDasCaixasGravaDosMesmosTextos) {
  abrirNota();
  novoItem(QStringLiteral("3"), deposito);
  ASSERT_TRUE(quadroAberto());
  // Every box of a column typed as its kind takes (the combo boxes keep what
  // the product and the CFOP put in them), without the handlers that would
  // work other boxes out from it.
  F::Textos textos;
  int n = 0;
  for (const auto* mapa : {&NI::CAIXAS_ITEM(), &NI::CAIXAS_DI(), &NI::CAIXAS_DI_ADICAO()}) {
    for (const NI::Coluna& c : *mapa) {
      if (c.fonte == ord::Fonte::Id || c.caixa.isEmpty()) continue;
      QWidget* caixa = w<QWidget>(qPrintable(c.caixa));
      ASSERT_TRUE(caixa) << c.caixa.toStdString();
      const QSignalBlocker bloqueio(caixa);
      ++n;
      if (auto* marca = qobject_cast<QCheckBox*>(caixa)) {
        marca->setCheckState(n % 2 ? Qt::Checked : Qt::Unchecked);
      } else if (!qobject_cast<QComboBox*>(caixa)) {
        QString texto;
        switch (c.fonte) {
          // A rate (declared below 1.000 %) typed as a rate.
          case ord::Fonte::Numero:
            texto = c.maximo > 0 && c.maximo < 1000 ? QStringLiteral("12,3%1").arg(n % 10)
                                                    : QStringLiteral("1.23%1,345").arg(n % 10);
            break;
          case ord::Fonte::Data: texto = QStringLiteral("16/03/2021"); break;
          case ord::Fonte::DataOuNulo: texto = n % 2 ? QStringLiteral("31/02/2021") : QStringLiteral("15/03/2021"); break;
          default: texto = QStringLiteral("T%1 d'Água").arg(n); break;
        }
        escrever(qPrintable(c.caixa), texto);
      }
      auto* marca = qobject_cast<QCheckBox*>(caixa);
      textos.insert(c.caixa, marca ? (marca->checkState() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0"))
                                   : txt(qPrintable(c.caixa)));
    }
  }
  const NI::IdsItem ids = tela->quadro().entrada().ids();
  prompts.limpar();
  ASSERT_TRUE(confirmar()) << prompts.textos().join(" | ").toStdString();
  ASSERT_EQ(itensDaNota().size(), 1u);
  const qint64 pelaTela = itensDaNota()[0].inteiro("ID_NOTA_FISCAL_SAIDA_ITEM");

  qint64 peloLeitor = 0;
  {
    ord::Transacao t(db());
    const NI::Declaracao di = F::lerDeclaracao(textos);
    const NI::Adicao adicao = F::lerAdicao(textos);
    peloLeitor = NI::GRAVAR_ITEM(db(), F::lerItem(textos, ids, idNota), &di, &adicao, MDL_GLOBAIS::CARIMBO());
    t.confirmar();
  }
  const auto conferir = [](const std::optional<ord::Linha>& doQuadro, const std::optional<ord::Linha>& doLeitor,
                           const QStringList& colunas) {
    ASSERT_TRUE(doQuadro && doLeitor);
    for (const QString& c : colunas) {
      EXPECT_EQ(doQuadro->nulo(c), doLeitor->nulo(c)) << c.toStdString();
      EXPECT_EQ(doQuadro->texto(c), doLeitor->texto(c)) << c.toStdString();
    }
  };
  const auto colunas = [](const auto& campos) {
    QStringList r;
    for (const auto& c : campos) r << c.coluna;
    return r;
  };
  conferir(NI::LINHA_ITEM(db(), pelaTela), NI::LINHA_ITEM(db(), peloLeitor), colunas(NI::CAMPOS_ITEM()));
  conferir(NI::LINHA_DECLARACAO(db(), NI::TABELA_DI(), pelaTela),
           NI::LINHA_DECLARACAO(db(), NI::TABELA_DI(), peloLeitor), colunas(NI::CAMPOS_DI()));
  conferir(NI::LINHA_DECLARACAO(db(), NI::TABELA_DI_ADICAO(), pelaTela),
           NI::LINHA_DECLARACAO(db(), NI::TABELA_DI_ADICAO(), peloLeitor), colunas(NI::CAMPOS_DI_ADICAO()));
  // What the texts were: a stored row that took them, not one left empty.
  const ord::Linha l = *NI::LINHA_ITEM(db(), pelaTela);
  const double frete = ord::lerNumeroBr(textos.value("txt_ValorFreteItem")).value_or(0);
  EXPECT_GT(frete, 1000);
  EXPECT_DOUBLE_EQ(l.numero("VALOR_FRETE"), ord::arredondar(frete, 2));
  EXPECT_FALSE(l.texto("InfAdProd").isEmpty());
}

TEST_P(ItensNfTela, UmaFalhaNoMeioDaGravacaoNaoDeixaNadaEMantemOQuadro) {
  std::vector<qint64> linhas;
  const qint64 p = pedido({{.quantidade = 20, .entregue = 4}}, &linhas);
  // The item's balance row in the warehouse is gone: the stock posting fails.
  db().executar("DELETE FROM ESTOQUE_DEPOSITOS_PROD WHERE ID_ESTOQUE_DEPOSITO = ?", {deposito});
  abrirNota();
  itemDoPedido(p, QStringLiteral("1"));
  escolherChave(cbo("cbo_CFOP_Item"), cfop5102);
  escolherChave(cbo("cbo_DepositoEstoque"), deposito);
  escrever("txt_Qtde", QStringLiteral("10"));
  escrever("txt_N_DI", QStringLiteral("DI-77"));
  prompts.limpar();
  EXPECT_FALSE(confirmar());
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO.");
  EXPECT_EQ(prompts.exibidos()[0].icone, Icone::Critico);
  for (const char* tabela : {"NOTA_FISCAL_SAIDA_ITENS", "NOTA_FISCAL_SAIDA_ITENS_DI",
                             "NOTA_FISCAL_SAIDA_ITENS_DI_ADICAO", "ESTOQUE_MOVIMENTOS"}) {
    EXPECT_EQ(contar(tabela), 0) << tabela;
  }
  EXPECT_DOUBLE_EQ(entregue(linhas[0]), 4);
  EXPECT_TRUE(quadroAberto());
  EXPECT_EQ(txt("txt_Qtde"), "10");
  EXPECT_EQ(txt("txt_N_DI"), "DI-77");
}

TEST_P(ItensNfTela, ExcluirDevolveAsQuantidadesUmaVezSo) {
  std::vector<qint64> linhas;
  pedido({{.quantidade = 20, .entregue = 10}, {.quantidade = 5, .entregue = 1}}, &linhas);
  const qint64 a = itemGravado(2.5, deposito, linhas[0]);
  const qint64 b = itemGravado(2, deposito, linhas[1]);
  const qint64 semDeposito = itemGravado(4, 0, linhas[0]);
  abrirNota();

  excluirItem(a, Resposta::Nao);
  EXPECT_EQ(prompts.textos(), QStringList{"Deseja realmente Excluir esse Item da NFe?"});
  EXPECT_EQ(prompts.exibidos()[0].titulo, "EXCLUINDO");
  EXPECT_DOUBLE_EQ(entregue(linhas[0]), 10);

  excluirItem(a);
  EXPECT_DOUBLE_EQ(entregue(linhas[0]), 7.5);
  EXPECT_DOUBLE_EQ(saldo(), 2.5);
  EXPECT_EQ(movimentos(), 1);
  EXPECT_EQ(db().escalar("SELECT EXCLUIDO FROM NOTA_FISCAL_SAIDA_ITENS WHERE ID_NOTA_FISCAL_SAIDA_ITEM = ?", {a})
                .toLongLong(),
            1);
  EXPECT_FALSE(ids(lista()).contains(a));
  EXPECT_EQ(tela->estado().ID_NF_Saida_Item, 0);
  // The button again without a new pick asks nothing; the module given the deleted item moves nothing.
  prompts.limpar();
  botao("cmd_excluir_item")->click();
  EXPECT_TRUE(prompts.exibidos().empty());
  {
    ord::Transacao t(db());
    try {
      MDL_NF_ITENS::EXCLUIR_NF_SAIDA_ITEM(db(), idNota, a, MDL_GLOBAIS::CARIMBO());
      ADD_FAILURE() << "a deleted item is deleted again";
    } catch (const ord::Recusa& r) {
      EXPECT_EQ(r.texto(), MDL_NF_ITENS::MSG_ITEM_EXCLUIDO);
    }
  }
  EXPECT_DOUBLE_EQ(entregue(linhas[0]), 7.5);
  EXPECT_EQ(movimentos(), 1);

  excluirItem(b);
  EXPECT_DOUBLE_EQ(entregue(linhas[1]), 0) << "never below 0";
  excluirItem(semDeposito);
  EXPECT_DOUBLE_EQ(entregue(linhas[0]), 7.5) << "an item without warehouse moves nothing";
  EXPECT_EQ(movimentos(), 2);
}

// EXCLUIR acts only on the row selected in the list of the invoice shown: an
// item clicked on another invoice, before a refill, or just saved is none.
// The items sit on their own tab: an invoice's are read when that tab is
// shown, at once when the invoice changes under it; while another tab is
// shown the list holds no invoice's items, never those of the one before.
TEST_P(ItensNfTela, ItensDeCadaNotaQuandoSuaAbaEhMostrada) {
  const qint64 dez = idNota;
  const qint64 a = itemGravado(5, deposito, 0);
  const qint64 nove = idNota = nota(9, {{"ID_ENTIDADE_CLIENTE", cliente}});
  const qint64 b = itemGravado(3, deposito, 0);
  idNota = dez;
  abrirNota();
  EXPECT_EQ(ids(lista()), QList<qint64>{a});
  botao("cmd_nf_anterior")->click();
  EXPECT_EQ(ids(lista()), QList<qint64>{b});
  // Stepped on the header's tab: the list empty until its tab is shown again.
  abrirAba(tela, "tab_Cabecalho");
  botao("cmd_nf_proxima")->click();
  EXPECT_EQ(linhasDe(lista()), 0);
  abrirAba(tela, "tab_Itens");
  EXPECT_EQ(ids(lista()), QList<qint64>{a});
  EXPECT_EQ(tela->itens().pai(), dez);
  abrirAba(tela, "tab_Cabecalho");
  botao("cmd_nf_anterior")->click();
  abrirAba(tela, "tab_Itens");
  EXPECT_EQ(ids(lista()), QList<qint64>{b});
  EXPECT_EQ(tela->itens().pai(), nove);
  EXPECT_TRUE(prompts.exibidos().empty()) << prompts.textos().join(" | ").toStdString();
}

TEST_P(ItensNfTela, ExcluirSoAgeNaLinhaSelecionadaDaNotaMostrada) {
  std::vector<qint64> linhas;
  pedido({{.quantidade = 20, .entregue = 5}}, &linhas);
  const qint64 a = itemGravado(5, deposito, linhas[0]);
  const qint64 outra = nota(9, {{"ID_ENTIDADE_CLIENTE", cliente}});
  abrirNota();
  const auto nadaMudou = [&](const char* quando) {
    SCOPED_TRACE(quando);
    EXPECT_TRUE(prompts.exibidos().empty()) << prompts.textos().join(" | ").toStdString();
    EXPECT_EQ(db().escalar("SELECT EXCLUIDO FROM NOTA_FISCAL_SAIDA_ITENS WHERE ID_NOTA_FISCAL_SAIDA_ITEM = ?", {a})
                  .toLongLong(),
              0);
    EXPECT_DOUBLE_EQ(entregue(linhas[0]), 5);
    EXPECT_DOUBLE_EQ(saldo(), 0);
    EXPECT_EQ(movimentos(), 0);
  };

  // Item of A clicked, then the invoice B shown: nothing asked, nothing moved.
  selecionar(lista(), a);
  tela->itens().listaClick();
  ASSERT_EQ(tela->estado().ID_NF_Saida_Item, a);
  botao("cmd_nf_anterior")->click();
  ASSERT_EQ(tela->quadro().documento(), outra);
  EXPECT_EQ(tela->estado().ID_NF_Saida_Item, 0);
  prompts.limpar();
  botao("cmd_excluir_item")->click();
  nadaMudou("on another invoice");
  // A key held from A while B is shown is refused by the delete itself.
  tela->estado().ID_NF_Saida_Item = a;
  EXPECT_FALSE(tela->quadroItem().EXCLUIR_NF_SAIDA_ITEM());
  EXPECT_EQ(prompts.textos(), QStringList{MDL_NF_ITENS::MSG_ITEM_DE_OUTRA_NOTA});
  prompts.limpar();
  nadaMudou("a held key of another invoice");

  // Back on A, the item clicked and the list refilled: no row is chosen.
  botao("cmd_nf_proxima")->click();
  ASSERT_EQ(tela->quadro().documento(), idNota);
  selecionar(lista(), a);
  tela->itens().listaClick();
  tela->CARREGA_LISTVIEW_ITENS_NOTA();
  EXPECT_EQ(tela->estado().ID_NF_Saida_Item, 0);
  prompts.limpar();
  botao("cmd_excluir_item")->click();
  nadaMudou("after a refill");

  // Right after CONFIRMAR (no warehouse: its question takes Yes), with no
  // row selected: nothing asked, neither item deleted.
  novoItem(QStringLiteral("2"), 0);
  ASSERT_TRUE(confirmar()) << prompts.textos().join(" | ").toStdString();
  prompts.limpar();
  botao("cmd_excluir_item")->click();
  nadaMudou("after CONFIRMAR");
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM NOTA_FISCAL_SAIDA_ITENS WHERE ID_NOTA_FISCAL_SAIDA = ? AND EXCLUIDO = 0",
                         {idNota})
                .toLongLong(),
            2);
}

TEST_P(ItensNfTela, ALinhaDoPedidoTrazQuantidadeAbertaEContratoComPedidoDoCliente) {
  std::vector<qint64> linhas;
  const qint64 p = pedido({{.quantidade = 10, .entregue = 4, .baixado = 6},
                           {.quantidade = 10,
                            .entregue = 4,
                            .baixado = 2,
                            .extra = {{"Contrato", "CT-9"}, {"Pedido_Cliente", "4500"}, {"N_Item_Pedido_Cliente", "10"}}}},
                          &linhas);
  abrirNota();
  botao("cmd_AdicionarItens")->click();
  escolher(cbo("cbo_Pedido"), QString::number(p));
  EXPECT_EQ(textos(cbo("cbo_Item_pedido")), QStringList{"2"}) << "a line written off in full is not offered";
  prompts.responder(Resposta::Sim);
  escolher(cbo("cbo_Item_pedido"), QStringLiteral("2"));
  EXPECT_EQ(txt("txt_Qtde"), "6,0000") << "the write-off is not taken off";
  EXPECT_EQ(txt("txt_InfAdProd"), "CT-9 - PedCli/Contrato: 4500 - Item: 10");
  EXPECT_TRUE(prompts.textos().contains("Deseja inserir o Pedido do Cliente nas Informações Adicionais?"));
  EXPECT_EQ(tela->entradaItem().ids().ID_PEDIDO_VENDA_ITEM, linhas[1]);
  EXPECT_EQ(tela->entradaItem().ids().ID_ITEM, produto);
  EXPECT_EQ(txt("txt_ICMS"), "12");
  EXPECT_EQ(txt("cbo_NCM"), "84713012");
}

TEST_P(ItensNfTela, ALinhaDoPedidoCalculaOStUmaVezSo) {
  // A final consumer paying ICMS in Rio de Janeiro, the NCM under ST there by the conventional method.
  const qint64 rj = db().escalar("SELECT ID_ESTADO FROM ESTADOS WHERE UF = 'RJ'").toLongLong();
  db().executar("UPDATE ESTADOS SET TIPO_CALC_ST = 'Convencional' WHERE ID_ESTADO = ?", {rj});
  db().inserir("NCM_EXCECOES_ESTADO", "ID_NCM_EXCECAO", {{"ID_NCM", ncm}, {"ID_ESTADO", rj}, {"ST", 1}});
  cliente = db().inserir("ENTIDADE", "ID_ENTIDADE",
                         {{"RazaoSocial", "Loja Carioca Ltda"}, {"Fantasia", "Carioca"}, {"Tipo_Cliente", 1},
                          {"Contribuinte_ICMS", 1}});
  const qint64 cidade = db().escalar("SELECT MIN(ID_CIDADE) FROM CIDADES WHERE UF = 'RJ'").toLongLong();
  db().inserir("ENTIDADE_ENDERECO", "ID_ENTIDADE_END",
               {{"ID_ENTIDADE", cliente}, {"TIPO_END", "Principal"}, {"Rua", "Rua do Ouvidor"}, {"ID_CIDADE", cidade},
                {"ID_ESTADO", rj}});
  db().executar("UPDATE NOTA_FISCAL_SAIDA SET ID_ENTIDADE_CLIENTE = ?, CONSUMIDOR_FINAL = ? "
                "WHERE ID_NOTA_FISCAL_SAIDA = ?",
                {cliente, "1 - Consumidor Final", idNota});
  const qint64 p = pedido({{.quantidade = 1, .extra = {{"Valor_Unitario", 100}, {"ALIQ_ICMS", 12}, {"ALIQ_IPI", 10}}}});
  abrirNota();
  botao("cmd_AdicionarItens")->click();
  escrever("txt_ICMSSubs", QStringLiteral("18"));
  escrever("txt_N23b_Aliq_FCP_ST", QStringLiteral("2"));
  escolher(cbo("cbo_Pedido"), QString::number(p));
  escolher(cbo("cbo_Item_pedido"), QStringLiteral("1"));
  // (100 + IPI 10) once: run twice, the ST would start from its own base and reach 120.
  EXPECT_EQ(txt("txt_BaseCalcICMSItem"), "110");
  EXPECT_EQ(txt("txt_ValICMSItem"), "13,2");
  EXPECT_EQ(txt("txt_CalcICMSSubstitItem"), "110");
  EXPECT_EQ(txt("txt_ValICMSSubstitItem"), "8,8");
}

TEST_P(ItensNfTela, OCfopTrazSeusPadroesAliquotasImpostasEAsRegrasFixas) {
  const qint64 c6109 = cfop("6109");
  const qint64 c6110 = cfop("6110");
  const qint64 c6108 = cfop("6108");
  const qint64 imposto = cfop("5101", {{"Impor_ICMS", 1}, {"Aliq_ICMS", 12}, {"Aliq_Reducao_BC_ICMS", 33.33}});
  db().executar("UPDATE NOTA_FISCAL_SAIDA SET DESTINO_OPERACAO = ? WHERE ID_NOTA_FISCAL_SAIDA = ?",
                {"1 - Operação interna", idNota});
  abrirNota();
  botao("cmd_AdicionarItens")->click();
  const struct {
    qint64 cfop;
    bool zonaFranca;
  } casos[] = {{c6109, true}, {c6110, true}, {c6108, false}};
  for (const auto& c : casos) {
    escrever("txt_Aliq_Deson_ICMS", QString());
    prompts.limpar();
    escolherChave(cbo("cbo_CFOP_Item"), c.cfop);
    EXPECT_EQ(prompts.textos().contains(
                  "Aliquota de 7% de Desoneração. Referente ao Envio a Zona Franca de Manaus."),
              c.zonaFranca)
        << txt("cbo_CFOP_Item").toStdString();
    EXPECT_EQ(txt("txt_Aliq_Deson_ICMS") == "7", c.zonaFranca);
    EXPECT_TRUE(prompts.textos().contains("Esse CFOP não condiz com Operação Interna."));
    EXPECT_EQ(tela->entradaItem().ids().ID_CFOP, c.cfop) << "the CFOP stays chosen";
  }

  // An imposed ICMS rate stays over the product's; the CFOP's situations come with it.
  prompts.limpar();
  escolherChave(cbo("cbo_CFOP_Item"), imposto);
  EXPECT_TRUE(prompts.textos().contains("Uma ou mais Aliquota(s) foram impostas."));
  EXPECT_FALSE(prompts.textos().contains("Esse CFOP não condiz com Operação Interna."));
  EXPECT_EQ(txt("txt_PercentReducao"), "33,33");
  teste::digitar(cbo("cbo_Produtos"), QStringLiteral("Parafuso"));
  escolherChave(cbo("cbo_Produtos"), produto);
  EXPECT_EQ(txt("txt_ICMS"), "12");
  EXPECT_EQ(txt("txt_IPI"), "5") << "the IPI is not imposed: the product's";
  EXPECT_FALSE(txt("cbo_CST_ICMS").isEmpty());

  // A situation picked and then typed over keeps the picked ID.
  QComboBox* cst = cbo("cbo_CST_PIS");
  escolher(cst, cst->itemText(1));
  const qint64 escolhido = tela->entradaItem().ids().ID_CST_PIS;
  EXPECT_GT(escolhido, 0);
  cst->setEditText(QStringLiteral("99 - digitado"));
  EXPECT_EQ(tela->entradaItem().ids().ID_CST_PIS, escolhido);
  cst->setEditText(QString());
  EXPECT_EQ(tela->entradaItem().ids().ID_CST_PIS, 0);
}

// A CFOP as it comes with the database carries no origin, situations or
// CELI: picking it loads none of them and says nothing.
TEST_P(ItensNfTela, UmCfopSemSituacoesNemCeliNaoCarregaNadaENadaDiz) {
  const qint64 c5101 = db().escalar("SELECT MIN(ID_CFOP) FROM CFOP WHERE CFOP = ? AND EXCLUIDO = 0",
                                    {QStringLiteral("5101")})
                           .toLongLong();
  ASSERT_GT(c5101, 0);
  ASSERT_EQ(db().escalar("SELECT COALESCE(ID_CELI, 0) FROM CFOP WHERE ID_CFOP = ?", {c5101}).toLongLong(), 0);
  abrirNota();
  botao("cmd_AdicionarItens")->click();
  prompts.limpar();
  escolherChave(cbo("cbo_CFOP_Item"), c5101);
  EXPECT_EQ(prompts.textos(), QStringList());
  EXPECT_EQ(tela->entradaItem().ids().ID_CFOP, c5101);
  EXPECT_EQ(tela->entradaItem().ids().ID_CELI, 0);
  EXPECT_EQ(tela->entradaItem().ids().ID_CST_ICMS, 0);
  for (const char* c : {"cbo_CELI", "cbo_OrigemMP", "cbo_CST_ICMS", "cbo_CST_IPI", "cbo_CST_PIS", "cbo_CST_COFINS"}) {
    EXPECT_EQ(txt(c), "") << c;
  }
}

// The template spares the imposed-rate hint for its own CFOP only: the same
// CFOP picked by hand, and any CFOP of an invoice without a template, show it.
TEST_P(ItensNfTela, SoOCfopPostoPeloModeloDispensaADicaDeAliquotaImposta) {
  const QString dica = QStringLiteral("Uma ou mais Aliquota(s) foram impostas.");
  const qint64 imposto = cfop("5101", {{"Impor_ICMS", 1}, {"Aliq_ICMS", 12}});
  const qint64 modelo = db().inserir("NOTA_FISCAL_SAIDA_MODELOS", "ID_MODELO_NFe",
                                     {{"ID_EMPRESA", empresa}, {"Nome_Modelo", "Venda"}, {"ID_CFOP_PADRAO", imposto}});
  db().executar("UPDATE NOTA_FISCAL_SAIDA SET ID_MODELO_NFe = ? WHERE ID_NOTA_FISCAL_SAIDA = ?", {modelo, idNota});
  abrirNota();
  prompts.limpar();
  botao("cmd_AdicionarItens")->click();
  EXPECT_EQ(tela->entradaItem().ids().ID_CFOP, imposto);
  EXPECT_EQ(txt("txt_ICMS"), "12");
  EXPECT_FALSE(prompts.textos().contains(dica));

  escolherChave(cbo("cbo_CFOP_Item"), cfop5102);
  escolherChave(cbo("cbo_CFOP_Item"), imposto);
  EXPECT_EQ(prompts.textos().count(dica), 1);
  botao("cmd_FecharAdicionarItem")->click();

  db().executar("UPDATE NOTA_FISCAL_SAIDA SET ID_MODELO_NFe = 0 WHERE ID_NOTA_FISCAL_SAIDA = ?", {idNota});
  prompts.limpar();
  botao("cmd_AdicionarItens")->click();
  escolherChave(cbo("cbo_CFOP_Item"), imposto);
  EXPECT_EQ(prompts.textos().count(dica), 1);
}

// The product boxes list no item until something is typed; then the live
// items for sale whose external description, or external code, begins with
// the text, letter case aside. The product picked fills the boxes that
// follow it and is the one saved; a saved item shows its product again; a
// text typed but never picked is refused.
TEST_P(ItensNfTela, ProdutoSeCompletaPeloQueSeDigitaEGravaOEscolhido) {
  const auto item = [this](const char* descricao, const char* codigo, int finalidade, int excluido) {
    db().inserir("ITEM", "ID_ITEM",
                 {{"DESCRI_EXT_ITEM", descricao}, {"COD_EXT_ITEM", codigo}, {"ID_FINALIDADE_PROD", finalidade},
                  {"EXCLUIDO", excluido}});
  };
  item("Parafuso comprado", "PX-02", 2, 0);  // bought only
  item("Parafuso velho", "PX-03", 1, 1);     // deleted
  item("Parafuso de venda e compra", "PX-04", 3, 0);
  item("Porca", "PO-01", 1, 0);
  abrirNota();
  EXPECT_TRUE(textos(cbo("cbo_Produtos")).isEmpty());
  EXPECT_TRUE(textos(cbo("cbo_Produtos_Codigo")).isEmpty());
  botao("cmd_AdicionarItens")->click();
  const struct {
    const char* caixa;
    const char* digitado;
    QStringList entradas;
  } casos[] = {
      {"cbo_Produtos", "parafuso", {"Parafuso de venda e compra", "Parafuso sextavado"}},
      {"cbo_Produtos", "PARAFUSO S", {"Parafuso sextavado"}},
      {"cbo_Produtos", "x", {}},
      {"cbo_Produtos_Codigo", "px-", {"PX-01", "PX-04"}},
  };
  for (const auto& c : casos) {
    teste::digitar(cbo(c.caixa), QString::fromUtf8(c.digitado));
    EXPECT_EQ(txt(c.caixa), QString::fromUtf8(c.digitado));
    EXPECT_EQ(textos(cbo(c.caixa)), c.entradas) << c.digitado;
  }
  // Typed whole, never picked: no product.
  teste::digitar(cbo("cbo_Produtos"), QStringLiteral("Parafuso sextavado"));
  prompts.limpar();
  EXPECT_FALSE(confirmar());
  EXPECT_EQ(prompts.textos(), QStringList{"Produto Não Encontrado. Selecione um Item previamente Cadastrado."});

  teste::digitar(cbo("cbo_Produtos_Codigo"), QStringLiteral("PX-01"));

  escolher(cbo("cbo_Produtos_Codigo"), QStringLiteral("PX-01"));
  EXPECT_EQ(txt("cbo_Produtos"), "Parafuso sextavado");
  EXPECT_EQ(txt("cbo_Unidade_item"), "PC");
  EXPECT_EQ(txt("cbo_NCM"), "84713012");
  escolherChave(cbo("cbo_CFOP_Item"), cfop5102);
  escolherChave(cbo("cbo_DepositoEstoque"), deposito);
  escrever("txt_Qtde", QStringLiteral("1"));
  prompts.limpar();
  ASSERT_TRUE(confirmar()) << prompts.textos().join(" | ").toStdString();
  const auto itens = itensDaNota();
  ASSERT_EQ(itens.size(), 1u);
  EXPECT_EQ(itens[0].inteiro("ID_ITEM"), produto);
  abrirItem(itens[0].inteiro("ID_NOTA_FISCAL_SAIDA_ITEM"));
  ASSERT_TRUE(quadroAberto());
  EXPECT_EQ(txt("cbo_Produtos"), "Parafuso sextavado");
  EXPECT_EQ(tela->entradaItem().ids().ID_ITEM, produto);
}

// The item search hands its pick to the open item frame only; the NCM typed
// is checked as the box is left, with the invoice's own message.
TEST_P(ItensNfTela, APesquisaDeItensEntregaAoQuadroAbertoEONcmEConferidoAoSair) {
  abrirNota();
  ASSERT_TRUE(ord::Pesquisa::entregar(ord::Pesquisa::Dialogo::Item, QStringLiteral("Form_FATURAMENTO"), produto));
  EXPECT_EQ(txt("cbo_Produtos"), "") << "no frame open";
  botao("cmd_AdicionarItens")->click();
  ord::Pesquisa::entregar(ord::Pesquisa::Dialogo::Item, QStringLiteral("Form_FATURAMENTO"), produto);
  EXPECT_EQ(tela->entradaItem().ids().ID_ITEM, produto);
  EXPECT_FALSE(txt("cbo_Produtos").isEmpty());
  EXPECT_EQ(w<QLabel>("lbl_ID_Item")->text(), QStringLiteral("/ ID Item: %1").arg(produto));
  EXPECT_EQ(txt("cbo_NCM"), "84713012");

  prompts.limpar();
  escrever("cbo_NCM", QStringLiteral("99999999"));
  QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(cbo("cbo_NCM"), &saida);
  EXPECT_EQ(prompts.textos(), QStringList{"NCM Não encontrado. Verifique."});
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ATENÇÃO");
  EXPECT_EQ(tela->entradaItem().ids().ID_NCM, 0);

  // Emptying the product boxes lets the product go with the boxes that follow it.
  escrever("txt_Qtde", QStringLiteral("3"));
  escrever("cbo_Produtos_Codigo", QString());
  escrever("cbo_Produtos", QString());
  EXPECT_EQ(tela->entradaItem().ids().ID_ITEM, 0);
  EXPECT_EQ(txt("txt_Qtde"), "0,0000") << "emptied as typed: its recalculation runs";
  EXPECT_EQ(txt("cbo_Unidade_item"), "");
}

TEST_P(ItensNfTela, ADeclaracaoEAAdicaoSaoInseridasNaPrimeiraGravacaoEAtualizadasDepois) {
  abrirNota();
  novoItem(QStringLiteral("1"), deposito);
  ASSERT_TRUE(confirmar()) << prompts.textos().join(" | ").toStdString();
  const qint64 item = tela->estado().ID_NF_Saida_Item;
  const auto di = db().consultar("SELECT * FROM NOTA_FISCAL_SAIDA_ITENS_DI");
  const auto ad = db().consultar("SELECT * FROM NOTA_FISCAL_SAIDA_ITENS_DI_ADICAO");
  ASSERT_EQ(di.size(), 1u);
  ASSERT_EQ(ad.size(), 1u);
  EXPECT_EQ(di[0].inteiro("ID_NOTA_FISCAL_SAIDA_ITEM"), item);
  EXPECT_EQ(di[0].inteiro("ID_NOTA_FISCAL_SAIDA"), idNota);
  EXPECT_TRUE(di[0].nulo("N_DI"));
  EXPECT_DOUBLE_EQ(di[0].numero("VALOR_AFRMM"), 0);
  EXPECT_DOUBLE_EQ(ad[0].numero("VALOR_DESCONTO_ADICAO"), 0);
  EXPECT_EQ(di[0].data("DATA_CADASTRO"), QDate(2024, 3, 5));

  MDL_GLOBAIS::USUARIO_LOGADO = QStringLiteral("bia");
  abrirItem(item);
  ASSERT_TRUE(quadroAberto());
  escrever("txt_N_DI", QStringLiteral("DI-123"));
  escolher(cbo("cbo_Tipo_Via_Transporte_DI"), QStringLiteral("4 - Aérea"));
  escrever("txt_N_ADICAO_DI", QStringLiteral("7"));
  ASSERT_TRUE(confirmar()) << prompts.textos().join(" | ").toStdString();
  const auto di2 = db().consultar("SELECT * FROM NOTA_FISCAL_SAIDA_ITENS_DI");
  ASSERT_EQ(di2.size(), 1u) << "updated, not inserted again";
  EXPECT_EQ(di2[0].texto("N_DI"), "DI-123");
  EXPECT_EQ(di2[0].texto("TIPO_VIA_TRANSPORTE"), "4 - Aérea");
  EXPECT_EQ(di2[0].texto("USUARIO_CADASTRO"), "ana");
  EXPECT_EQ(di2[0].texto("USUARIO_ULT_ALT"), "bia");
  EXPECT_EQ(db().escalar("SELECT N_ADICAO FROM NOTA_FISCAL_SAIDA_ITENS_DI_ADICAO").toString(), "7");

  // Reopened, the declaration comes back; a new item starts with every declaration and addition box empty.
  abrirItem(item);
  EXPECT_EQ(txt("cbo_Tipo_Via_Transporte_DI"), "4 - Aérea");
  EXPECT_EQ(txt("txt_N_ADICAO_DI"), "7");
  botao("cmd_FecharAdicionarItem")->click();
  botao("cmd_AdicionarItens")->click();
  EXPECT_EQ(txt("txt_N_DI"), "");
  EXPECT_EQ(txt("txt_N_ADICAO_DI"), "") << "the previous item's addition does not carry over";
}

TEST_P(ItensNfTela, UmItemQueNaoPodeSerCarregadoNaoAbreOQuadro) {
  const qint64 item = itemGravado(1, 0, 0);
  // A situation the register no longer has.
  db().executar("UPDATE NOTA_FISCAL_SAIDA_ITENS SET ID_CST_ICMS = 999999 WHERE ID_NOTA_FISCAL_SAIDA_ITEM = ?",
                {item});
  abrirNota();
  prompts.limpar();
  abrirItem(item);
  EXPECT_FALSE(quadroAberto());
  EXPECT_FALSE(tela->quadro().alterandoLinha());
  EXPECT_EQ(prompts.exibidos().size(), 1u);
}

TEST_P(ItensNfTela, AdicionarOPedidoInteiroGravaCadaLinhaVivaSemMovimentar) {
  std::vector<qint64> linhas;
  const qint64 p = pedido({{.quantidade = 3}, {.quantidade = 4, .entregue = 4}, {.quantidade = 5}, {.quantidade = 6}},
                          &linhas);
  db().executar("UPDATE PEDIDO_VENDA_ITENS SET EXCLUIDO = 1 WHERE ID_PEDIDO_VENDA_ITEM = ?", {linhas[3]});
  const qint64 modelo = db().inserir("NOTA_FISCAL_SAIDA_MODELOS", "ID_MODELO_NFe",
                                     {{"ID_EMPRESA", empresa}, {"Nome_Modelo", "Venda"}, {"ID_CFOP_PADRAO", cfop5102}});
  db().executar("UPDATE NOTA_FISCAL_SAIDA SET ID_MODELO_NFe = ? WHERE ID_NOTA_FISCAL_SAIDA = ?", {modelo, idNota});
  abrirNota();

  // Refused while an item is open in the frame.
  botao("cmd_AdicionarItens")->click();
  prompts.limpar();
  EXPECT_FALSE(tela->quadroItem().ADD_TODOS_ITENS_DO_PED_VENDA(p));
  EXPECT_EQ(prompts.exibidos().size(), 1u);
  botao("cmd_FecharAdicionarItem")->click();

  botao("cmd_add_Itens_Pedido")->click();
  escolher(cbo("cbo_busca_ped_venda"), QString::number(p));
  botao("cmd_add_todos_itens")->click();
  const auto itens = itensDaNota();
  ASSERT_EQ(itens.size(), 3u);
  const double qtdes[] = {3, 0, 5};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(itens[i].inteiro("ID_PEDIDO_VENDA_ITEM"), linhas[i]);
    EXPECT_EQ(itens[i].inteiro("ID_CFOP"), cfop5102);
    EXPECT_EQ(itens[i].inteiro("ID_ESTOQUE_DEPOSITO"), 0);
    EXPECT_DOUBLE_EQ(itens[i].numero("QUANTIDADE"), qtdes[i]);
  }
  EXPECT_DOUBLE_EQ(entregue(linhas[0]), 0);
  EXPECT_EQ(movimentos(), 0);
  EXPECT_EQ(linhasDe(lista()), 3);
  // No declaration or addition, and the invoice totalled over all the lines.
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM NOTA_FISCAL_SAIDA_ITENS_DI").toLongLong(), 0);
  const double produtos = db().escalar("SELECT SUM(VALOR_SUBTOTAL) FROM NOTA_FISCAL_SAIDA_ITENS "
                                       "WHERE ID_NOTA_FISCAL_SAIDA = ? AND IND_TOT_FAZ_PARTE = 1",
                                       {idNota})
                              .toDouble();
  EXPECT_GT(produtos, 0);
  EXPECT_DOUBLE_EQ(
      db().escalar("SELECT TT_VALOR_PRODUTOS FROM NOTA_FISCAL_SAIDA WHERE ID_NOTA_FISCAL_SAIDA = ?", {idNota}).toDouble(),
      produtos);
}

ORDANIX_NOS_DOIS_MOTORES(ItensNfTela);

}  // namespace

}  // namespace test_itens_nf_tela
