// The invoice item's column maps: what the boxes write through the frame's
// reader and the item save, what an empty box writes, what a text a column
// cannot take does, and how a stored item comes back into the boxes.
#include <map>

#include "invoicing/apoio_itens_nf.h"
#include "invoicing/form_faturamento_impostos.h"
#include "invoicing/form_faturamento_itens.h"
#include "invoicing/leitura_item_nf.h"
#include "invoicing/mdl_nf_itens.h"
#include "support/mapas_caixas.h"

namespace test_itens_nf_colunas {

namespace {

namespace NI = MDL_NF_ITENS;
namespace F = faturamento;

class ColunasItemNf : public teste::ItensNfComBanco {
 protected:
  // The row the frame's reader and the item save write from these texts and
  // held IDs: a new item, or the edit of the item `edicao`.
  ord::Linha gravar(const F::Textos& t, const EstadoFaturamento& e, qint64 edicao = 0) {
    ord::Transacao tr(db());
    const qint64 id = NI::GRAVAR_ITEM(db(), F::lerItem(t, e, idNota, edicao), nullptr, nullptr, MDL_GLOBAIS::CARIMBO());
    tr.confirmar();
    return *NI::LINHA_ITEM(db(), id);
  }
  QString carga(const QString& caixa, const ord::Linha& l, const EstadoFaturamento& e) {
    for (const NI::Coluna& c : NI::CAIXAS_ITEM()) {
      if (c.caixa == caixa) return NI::textoCarga(c, l, e).value_or(QStringLiteral("<mantém>"));
    }
    return QStringLiteral("<sem coluna>");
  }
};

TEST_P(ColunasItemNf, UmItemCompletoVoltaAsCaixasNosFormatosDeCadaColuna) {
  EstadoFaturamento e;
  e.ID_ITEM = produto;
  e.ID_CFOP = cfop5102;
  e.ID_NCM = ncm;
  e.ID_Unidade = unidade;
  e.ID_PEDIDO_VENDA = pedido({});
  e.ID_ESTOQUE_DEPOSITO = deposito;
  e.ID_CRT = 3;  // the totals keep the tax total of a regime 3 item only
  const F::Textos t = {
      {"txt_Qtde", "3"},
      {"txt_ValorUnitario", "10"},
      {"txt_ValorTotal", "30"},
      {"txt_ICMS", "18"},
      {"txt_aliquota_MVA_ST", "40,5"},
      {"txt_aliquota_Red_ST", "10"},
      {"txt_ValICMSItem", "100,00"},
      {"txt_vl_IPI_Item", "10,00"},
      {"txt_vl_PIS_Item", "1,65"},
      {"txt_vl_COFINS_Item", "7,60"},
      {"txt_ValorFreteItem", "1.234,5"},
      {"cbo_Item_pedido", "2"},
      {"cbo_Produtos", "Parafuso sextavado"},
      {"cbo_Produtos_Codigo", "PX-01"},
      {"cbo_mod_BC_ICMS", "3 - Valor Operacional"},
      {"txt_InfAdProd", "Lote d'Água"},
      {"chk_compoe_total_NFe", "1"},
      {"txt_I80_Rastreabilidade_Produto_2", "31/02/2021"},
      {"txt_I80_Rastreabilidade_Produto_3", "15/03/2021"},
  };
  const ord::Linha l = gravar(t, e);

  EXPECT_DOUBLE_EQ(l.numero("QUANTIDADE"), 3);
  EXPECT_DOUBLE_EQ(l.numero("VALOR_FRETE"), 1234.5);
  EXPECT_DOUBLE_EQ(l.numero("VALOR_TRIB"), 119.25);
  EXPECT_EQ(l.inteiro("NUM_ITEM"), 2);
  EXPECT_EQ(l.inteiro("IND_TOT_FAZ_PARTE"), 1);
  EXPECT_EQ(l.inteiro("ID_ESTOQUE_DEPOSITO"), deposito);
  EXPECT_EQ(l.texto("InfAdProd"), "Lote d'Água");
  EXPECT_TRUE(l.nulo("Rastreio_Data_Producao")) << "31/02/2021 is no date";
  EXPECT_EQ(l.data("Rastreio_Data_Validade"), QDate(2021, 3, 15));
  EXPECT_EQ(l.inteiro("ID_NOTA_FISCAL_SAIDA"), idNota);
  EXPECT_EQ(l.inteiro("EXCLUIDO"), 0);

  // Back into the boxes: the IDs first, then each box as the loader shows it.
  EstadoFaturamento carregado;
  NI::carregarIds(l, carregado);
  EXPECT_EQ(carregado.ID_ITEM, produto);
  EXPECT_EQ(carregado.ID_ESTOQUE_DEPOSITO, deposito);
  const std::pair<const char*, const char*> esperados[] = {
      {"txt_Qtde", "3,0000"},
      {"txt_ValorUnitario", "10,00"},
      {"txt_ValorTotal", "30,0000"},
      {"txt_ValorDesconto_Item", "0,0000"},
      {"txt_ValorFreteItem", "1.234,50"},
      {"txt_ICMS", "18"},
      {"txt_aliquota_MVA_ST", "40,5"},
      {"txt_aliquota_Red_ST", "10,00"},
      {"cbo_Item_pedido", "2"},
      {"cbo_Produtos_Codigo", "P-01"},  // the register's internal code now, not the one saved
      {"cbo_CFOP_Item", "5102"},
      {"cbo_NCM", "84713012"},
      {"cbo_DepositoEstoque", "Central"},
      {"chk_compoe_total_NFe", "1"},
      {"txt_I80_Rastreabilidade_Produto_2", "<mantém>"},
      {"txt_I80_Rastreabilidade_Produto_3", "15/03/2021"},
      {"cbo_UF_ST", "<mantém>"},
  };
  for (const auto& [caixa, texto] : esperados) {
    EXPECT_EQ(carga(QString::fromLatin1(caixa), l, carregado), QString::fromUtf8(texto)) << caixa;
  }
  // The order box shows the order's own key.
  EXPECT_EQ(carga(QStringLiteral("cbo_Pedido"), l, carregado), QString::number(e.ID_PEDIDO_VENDA));
}

TEST_P(ColunasItemNf, UmItemVazioGravaZerosNulosEOsPadroesDoBanco) {
  // The check boxes unticked, every other box empty, no ID held.
  const ord::Linha l = gravar({{"chk_compoe_total_NFe", "0"}}, EstadoFaturamento{});
  for (const char* zero : {"QUANTIDADE", "VALOR_UNITARIO", "ALIQ_ICMS", "VALOR_ICMS", "VALOR_COFINS", "VALOR_TRIB",
                           "ID_ITEM", "ID_PEDIDO_VENDA_ITEM", "IND_TOT_FAZ_PARTE", "Destinada_Industrialicacao",
                           "Escala_Irrelevante", "VALOR_ICMS_INTER_DEST"}) {
    EXPECT_FALSE(l.nulo(zero)) << zero;
    EXPECT_EQ(l.numero(zero), 0) << zero;
  }
  for (const char* nulo : {"NUM_ITEM", "DESCRI_ITEM", "COD_ITEM", "MODALIDADE_BC", "UF_ICMS_ST", "InfAdProd",
                           "Rastreio_Quantidade", "Rastreio_Data_Producao", "MODALIDADE_BC_PIS_ST"}) {
    EXPECT_TRUE(l.nulo(nulo)) << nulo;
  }
  // A blank in a text box is not empty: it is written as it stands.
  const ord::Linha branco = gravar({{"txt_PedidoCliente", " "}}, EstadoFaturamento{});
  EXPECT_EQ(branco.texto("N_PED_COMPRA_CLI"), " ");
}

TEST_P(ColunasItemNf, UmaEdicaoComCaixasDeDifalVaziasMantemOQueEstavaGravado) {
  const qint64 id = gravar({{"txt_Valor_ICMS_InterUF_Dest", "5,00"}, {"cbo_modalidade_pis", "Percentual"},
                            {"txt_ValICMSItem", "9,00"}},
                           EstadoFaturamento{})
                        .inteiro("ID_NOTA_FISCAL_SAIDA_ITEM");
  const ord::Linha l = gravar({}, EstadoFaturamento{}, id);
  EXPECT_DOUBLE_EQ(l.numero("VALOR_ICMS_INTER_DEST"), 5);
  EXPECT_EQ(l.texto("MODALIDADE_BC_PIS_ST"), "Percentual");
  EXPECT_DOUBLE_EQ(l.numero("VALOR_ICMS"), 0) << "an emptied ICMS box stores 0";
}

// Every box of the item given a text of its own, unlike every other box's:
// each column stores what its box's rule reads, so no field of the typed item
// takes another box's value or writes another column.
TEST_P(ColunasItemNf, CadaCaixaChegaASuaColunaComoSuaRegraALe) {
  F::Textos t;
  EstadoFaturamento e;
  // The registers an item points to are real rows (a new item never points
  // to a missing one): each key its own row, so that a key in the wrong column shows.
  std::vector<qint64> linhasDoPedido;
  const qint64 pedidoVenda = pedido({{}}, &linhasDoPedido);
  const std::map<QString, qint64> reais = {
      {"ID_ITEM", produto},   {"ID_NCM", ncm},           {"ID_CFOP", cfop5102},
      {"ID_Unidade", unidade}, {"ID_PEDIDO_VENDA", pedidoVenda}, {"ID_PEDIDO_VENDA_ITEM", linhasDoPedido.front()},
      {"ID_ENTIDADE_VENDEDOR", cliente}};
  int n = 0;
  for (const NI::Coluna& c : NI::CAIXAS_ITEM()) {
    ++n;
    switch (c.fonte) {
      case ord::Fonte::Id:
        // No warehouse: the stock has no row for made-up keys.
        if (reais.count(c.coluna)) NI::guardarId(e, c.coluna, reais.at(c.coluna));
        else if (c.coluna != "ID_ESTOQUE_DEPOSITO") NI::guardarId(e, c.coluna, 1000 + n);
        break;
      // A whole number is typed whole.
      case ord::Fonte::Numero:
        t.insert(c.caixa, c.recusaCasas && c.casas == 0 ? QString::number(n) : QStringLiteral("%1,25").arg(n));
        break;
      case ord::Fonte::Inteiro: t.insert(c.caixa, QString::number(n)); break;
      case ord::Fonte::Data:
      case ord::Fonte::DataOuNulo: t.insert(c.caixa, QStringLiteral("%1/03/2021").arg(n % 28 + 1, 2, 10, QChar('0'))); break;
      case ord::Fonte::Marca: t.insert(c.caixa, n % 2 ? QStringLiteral("1") : QStringLiteral("0")); break;
      case ord::Fonte::Texto: t.insert(c.caixa, QStringLiteral("t%1").arg(n)); break;
    }
  }
  e.ID_CRT = 3;  // the totals keep the tax total of a regime 3 item only
  const ord::Linha l = gravar(t, e);
  for (const NI::Coluna& c : NI::CAIXAS_ITEM()) {
    const std::string col = c.coluna.toStdString();
    if (c.fonte == ord::Fonte::Id) {
      EXPECT_EQ(l.inteiro(c.coluna), NI::idGuardado(e, c.coluna)) << col;
      continue;
    }
    const QVariant lido = ord::escritaDaCaixa(c, t.value(c.caixa)).valor;
    ASSERT_FALSE(l.nulo(c.coluna)) << col;
    switch (c.fonte) {
      case ord::Fonte::Numero: EXPECT_DOUBLE_EQ(l.numero(c.coluna), lido.toDouble()) << col; break;
      case ord::Fonte::Data:
      case ord::Fonte::DataOuNulo: EXPECT_EQ(l.data(c.coluna), lido.toDate()) << col; break;
      case ord::Fonte::Texto: EXPECT_EQ(l.texto(c.coluna), lido.toString()) << col; break;
      default: EXPECT_EQ(l.inteiro(c.coluna), lido.toLongLong()) << col; break;
    }
  }
  EXPECT_DOUBLE_EQ(l.numero("VALOR_TRIB"), F::VALOR_TRIB(t));
  EXPECT_GT(l.numero("VALOR_TRIB"), 0);
}

// The item's column declaration is the one list behind its boxes and its
// save: a box's column is the column its field is written to, every box's
// field is written, in the boxes' order, and the value an empty or absent
// field writes is the declared one.
TEST_P(ColunasItemNf, AsColunasGravadasSaoAsDasCaixasNaOrdemComOVazioDeclarado) {
  NI::Item i;
  i.VALOR_ICMS_INTER_DEST = 0.0;
  i.MODALIDADE_BC_PIS_ST = QString();
  i.N_PED_COMPRA_CLI = QStringLiteral(" ");
  i.Rastreio_Quantidade = 2.5;
  const ord::Valores v = NI::VALORES_ITEM(i);
  QStringList gravadas;
  for (const auto& [coluna, valor] : v) gravadas << coluna;
  QStringList esperadas;
  for (const NI::Coluna& c : NI::CAIXAS_ITEM()) {
    const bool mantidoAusente = c.vazio == ord::Vazio::NaoGrava && c.coluna != "VALOR_ICMS_INTER_DEST" &&
                                c.coluna != "MODALIDADE_BC_PIS_ST";
    if (!mantidoAusente) esperadas << c.coluna;
  }
  esperadas << QStringLiteral("VALOR_TRIB");
  EXPECT_EQ(gravadas, esperadas);

  const auto valor = [&](const char* coluna) {
    for (const auto& [c, x] : v) {
      if (c == QLatin1String(coluna)) return x;
    }
    ADD_FAILURE() << coluna << " not written";
    return QVariant();
  };
  struct Caso {
    const char* coluna;
    QVariant esperado;  // a null QVariant: NULL
  };
  const Caso casos[] = {
      {"DESCRI_ITEM", QVariant()},           // an empty text
      {"N_PED_COMPRA_CLI", QStringLiteral(" ")},  // a blank is a text
      {"NUM_ITEM", QVariant()},              // an absent number
      {"Rastreio_Quantidade", 2.5},
      {"Rastreio_Data_Producao", QVariant()},  // no date
      {"IND_TOT_FAZ_PARTE", 0},
      {"ID_ITEM", qint64{0}},
      {"QUANTIDADE", 0.0},
      {"VALOR_ICMS_INTER_DEST", 0.0},           // a kept column given a value writes it
      {"MODALIDADE_BC_PIS_ST", QString()},      // even an empty text
  };
  for (const Caso& c : casos) {
    const QVariant x = valor(c.coluna);
    EXPECT_EQ(x.isNull(), c.esperado.isNull()) << c.coluna;
    if (!c.esperado.isNull()) {
      EXPECT_EQ(x, c.esperado) << c.coluna;
    }
  }
  // The box bound to a field takes its column from the same declaration.
  ASSERT_TRUE(NI::COLUNAS_ITEM().coluna(&NI::Item::ALIQ_ICMS));
  EXPECT_EQ(*NI::COLUNAS_ITEM().coluna(&NI::Item::ALIQ_ICMS), "ALIQ_ICMS");
  EXPECT_EQ(NI::COLUNAS_ITEM().coluna(&NI::Item::idNota), nullptr) << "the invoice is the writer's";
}

TEST_P(ColunasItemNf, UmTextoQueAColunaNaoAceitaRecusaNomeandoACaixa) {
  const auto item = [](const F::Textos& t) { F::lerItem(t, EstadoFaturamento{}, 1); };
  const std::pair<std::function<void(const F::Textos&)>, F::Textos> casos[] = {
      {item, {{"txt_Qtde", "dez"}}},
      {item, {{"cbo_Item_pedido", "2,5"}}},
      {item, {{"txt_I80_Rastreabilidade_Produto_1", "1,2,3"}}},
      {F::lerDeclaracao, {{"txt_Data_Registro_DI", "31/02/2021"}}},
      {F::lerDeclaracao, {{"txt_Valor_AFRMM", "abc"}}},
      {F::lerAdicao, {{"txt_Desconto_Ad_DI", "1.2"}}},
  };
  for (const auto& [ler, textos] : casos) {
    try {
      ler(textos);
      ADD_FAILURE() << textos.begin().key().toStdString() << " accepted";
    } catch (const F::CaixaInvalida& e) {
      EXPECT_EQ(e.caixa(), textos.begin().key());
    }
  }
  // The tax total needs all four values: one empty gives 0, as does a sum below half a cent.
  EXPECT_EQ(F::VALOR_TRIB({{"txt_ValICMSItem", "100,00"}, {"txt_vl_IPI_Item", "10,00"}, {"txt_vl_PIS_Item", "1,65"}}),
            0);
  EXPECT_EQ(F::VALOR_TRIB({{"txt_ValICMSItem", "0,004"}, {"txt_vl_IPI_Item", "0"}, {"txt_vl_PIS_Item", "0"},
                           {"txt_vl_COFINS_Item", "0"}}),
            0);
}

TEST_P(ColunasItemNf, CadaCaixaDosMapasEstaNoQuadroENaoPassaDaColuna) {
  abrir();
  QWidget* quadro = w<QWidget>("frame_AdicionarItens");
  teste::conferirMapa(db(), quadro, NI::TABELA_ITENS().nome, teste::soRegras(NI::CAIXAS_ITEM()));
  teste::conferirMapa(db(), quadro, NI::TABELA_DI().nome, teste::soRegras(NI::CAIXAS_DI()));
  teste::conferirMapa(db(), quadro, NI::TABELA_DI_ADICAO().nome, teste::soRegras(NI::CAIXAS_DI_ADICAO()));
}

TEST_P(ColunasItemNf, CadaNomeDosMapasEDasTabelasDoImpostoTemSuaCaixaComRotulo) {
  abrir();
  // The item part's table: each box under its own name, named to the user by a caption.
  const QuadroItemNota& quadro = tela->quadroItem();
  for (auto i = quadro.caixas().cbegin(); i != quadro.caixas().cend(); ++i) {
    EXPECT_EQ(i.value().caixa->objectName(), i.key());
    EXPECT_NE(quadro.rotulo(i.key()), i.key()) << i.key().toStdString() << " has no caption";
  }
  // Every name the column maps and the tax module's tables give stands for the box of that name.
  QStringList nomes = MDL_IMPOSTOS_ITEM::CAIXAS_LIDAS() + MDL_IMPOSTOS_ITEM::CAIXAS_COR_ORDINARIA();
  for (const MDL_IMPOSTOS_ITEM::Gatilho& g : MDL_IMPOSTOS_ITEM::GATILHOS_SAIDA()) nomes << g.caixa;
  for (const auto* mapa : {&NI::CAIXAS_ITEM(), &NI::CAIXAS_DI(), &NI::CAIXAS_DI_ADICAO()}) {
    for (const NI::Coluna& c : *mapa) {
      if (!c.caixa.isEmpty()) nomes << c.caixa;
    }
  }
  for (const QString& nome : nomes) {
    const QWidget* caixa = tela->impostos().caixa(nome);
    ASSERT_TRUE(caixa) << nome.toStdString() << " has no box";
    EXPECT_EQ(caixa, w<QWidget>(nome.toLatin1().constData()));
  }
}

ORDANIX_NOS_DOIS_MOTORES(ColunasItemNf);

}  // namespace

}  // namespace test_itens_nf_colunas
