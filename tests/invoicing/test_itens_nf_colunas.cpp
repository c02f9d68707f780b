// The invoice item's column maps: what the boxes write, what an empty box
// writes, what a text a column cannot take does, and how a stored item comes
// back into the boxes.
#include "invoicing/apoio_itens_nf.h"
#include "invoicing/form_faturamento_impostos.h"
#include "invoicing/form_faturamento_itens.h"
#include "invoicing/mdl_nf_itens.h"
#include "support/mapas_caixas.h"

namespace {

namespace NI = MDL_NF_ITENS;

class ColunasItemNf : public teste::ItensNfComBanco {
 protected:
  // The row written from these texts and held IDs, as the item save writes a new item.
  ord::Linha gravar(const NI::Textos& t, const EstadoFaturamento& e) {
    const qint64 id = ord::inserirLinha(db(), NI::TABELA_ITENS(), NI::valoresItem(t, e), MDL_GLOBAIS::CARIMBO(), idNota);
    return *NI::LINHA_ITEM(db(), id);
  }
  QString carga(const QString& caixa, const ord::Linha& l, const EstadoFaturamento& e) {
    for (const NI::Coluna& c : NI::COLUNAS_ITEM()) {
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
  e.ID_PEDIDO_VENDA = 1234;
  e.ID_ESTOQUE_DEPOSITO = deposito;
  const NI::Textos t = {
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
      {"cbo_Pedido", "1234"},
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
  const qint64 id = ord::inserirLinha(
      db(), NI::TABELA_ITENS(),
      NI::valoresItem({{"txt_Valor_ICMS_InterUF_Dest", "5,00"}, {"cbo_modalidade_pis", "Percentual"},
                       {"txt_ValICMSItem", "9,00"}},
                      EstadoFaturamento{}),
      MDL_GLOBAIS::CARIMBO(), idNota);
  ord::atualizarLinha(db(), NI::TABELA_ITENS(), id, NI::valoresItem({}, EstadoFaturamento{}), MDL_GLOBAIS::CARIMBO());
  const ord::Linha l = *NI::LINHA_ITEM(db(), id);
  EXPECT_DOUBLE_EQ(l.numero("VALOR_ICMS_INTER_DEST"), 5);
  EXPECT_EQ(l.texto("MODALIDADE_BC_PIS_ST"), "Percentual");
  EXPECT_DOUBLE_EQ(l.numero("VALOR_ICMS"), 0) << "an emptied ICMS box stores 0";
}

TEST_P(ColunasItemNf, UmTextoQueAColunaNaoAceitaRecusaNomeandoACaixa) {
  const std::pair<std::vector<NI::Coluna>, NI::Textos> casos[] = {
      {NI::COLUNAS_ITEM(), {{"txt_Qtde", "dez"}}},
      {NI::COLUNAS_ITEM(), {{"cbo_Item_pedido", "2,5"}}},
      {NI::COLUNAS_ITEM(), {{"txt_I80_Rastreabilidade_Produto_1", "1,2,3"}}},
      {NI::COLUNAS_DI(), {{"txt_Data_Registro_DI", "31/02/2021"}}},
      {NI::COLUNAS_DI(), {{"txt_Valor_AFRMM", "abc"}}},
      {NI::COLUNAS_DI_ADICAO(), {{"txt_Desconto_Ad_DI", "1.2"}}},
  };
  for (const auto& [mapa, textos] : casos) {
    try {
      NI::valores(mapa, textos, EstadoFaturamento{});
      ADD_FAILURE() << textos.begin().key().toStdString() << " accepted";
    } catch (const NI::CaixaInvalida& e) {
      EXPECT_EQ(e.caixa(), textos.begin().key());
    }
  }
  // The tax total needs all four values: one empty gives 0, as does a sum below half a cent.
  EXPECT_EQ(NI::VALOR_TRIB({{"txt_ValICMSItem", "100,00"}, {"txt_vl_IPI_Item", "10,00"}, {"txt_vl_PIS_Item", "1,65"}}),
            0);
  EXPECT_EQ(NI::VALOR_TRIB({{"txt_ValICMSItem", "0,004"}, {"txt_vl_IPI_Item", "0"}, {"txt_vl_PIS_Item", "0"},
                            {"txt_vl_COFINS_Item", "0"}}),
            0);
}

TEST_P(ColunasItemNf, CadaCaixaDosMapasEstaNoQuadroENaoPassaDaColuna) {
  abrir();
  QWidget* quadro = w<QWidget>("frame_AdicionarItens");
  teste::conferirMapa(db(), quadro, NI::TABELA_ITENS().nome, teste::soRegras(NI::COLUNAS_ITEM()));
  teste::conferirMapa(db(), quadro, NI::TABELA_DI().nome, teste::soRegras(NI::COLUNAS_DI()));
  teste::conferirMapa(db(), quadro, NI::TABELA_DI_ADICAO().nome, teste::soRegras(NI::COLUNAS_DI_ADICAO()));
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
  for (const auto* mapa : {&NI::COLUNAS_ITEM(), &NI::COLUNAS_DI(), &NI::COLUNAS_DI_ADICAO()}) {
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
