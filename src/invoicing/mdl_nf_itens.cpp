/*
 * Ties the columns of an outgoing invoice's item, import declaration and addition to three things:
 * the box that shows them, the number and reference rules they obey, and the writer that stores
 * them. The CAMPOS lists are the root: box maps take their column names from them, and the COLUNAS
 * writers are built from the same lists. On loading, carregarIds must fill IdsItem from the row
 * before textoCarga is asked for box texts, because ids and looked-up texts come from there and
 * not from the row. On saving, TRAVA_NOTA checks the invoice, the VALORES functions turn typed
 * rows into column values, and SALVAR_DECLARACAO writes a declaration or addition once its item
 * has a key. The maps and tables are function statics, built at their first call and shared from
 * then on.
 */
#include "invoicing/mdl_nf_itens.h"

#include <type_traits>

#include "invoicing/mdl_nf_efeitos.h"
#include "invoicing/mdl_nf_saida.h"
#include "lookups/mdl_load.h"
#include "platform/dominio_numero.h"
#include "platform/recusa.h"
#include "platform/referencia.h"

namespace MDL_NF_ITENS {

namespace {

using F = Fonte;
using V = Vazio;

// The formats a loaded number shows in.
namespace K {
const QString Simples{};  // the number as it is: 7,6; 18
// In these masks a 0 is a place that always shows and a # one that shows when it has a digit: 7,6
// comes out as 7,60 here and as 7,6000 under Quatro.
const QString Centavos = QStringLiteral("###,##0.00");
const QString Quatro = QStringLiteral("###,##0.0000");
// The unit price and the line's total show every decimal their columns keep
// (kCasasPreco), so what an item shows is what it stores.
const QString Unitario = QStringLiteral("###,##0.00########");
// Four places fixed and six optional, so 12,5 shows as 12,5000 and up to ten decimals survive.
// Unitario has two fixed and eight optional, which gives the same limit of ten.
const QString Total = QStringLiteral("###,##0.0000######");
}  // namespace K

// The pointer argument is there to pick the overload by row type and is not read, which is why
// DoCampo can pass a null one. A new row type needs its own overload here before its fields can
// name boxes.
const std::vector<Campo<Item>>& camposDe(const Item*) { return CAMPOS_ITEM(); }
const std::vector<Campo<Declaracao>>& camposDe(const Declaracao*) { return CAMPOS_DI(); }
const std::vector<Campo<Adicao>>& camposDe(const Adicao*) { return CAMPOS_DI_ADICAO(); }

// A box's column, named by its field: the column the row's declaration
// (CAMPOS_ITEM, CAMPOS_DI, CAMPOS_DI_ADICAO) writes the field to, so that a
// column's name is spelt once.
struct DoCampo {
  // Left implicit on purpose of use: the helpers below take a DoCampo, so a map line can pass
  // &I::QUANTIDADE directly and the conversion finds the column name. The search is linear, which
  // is affordable because the maps are built once.
  template <class R, class T>
  DoCampo(T R::*campo) {
    for (const Campo<R>& c : camposDe(static_cast<const R*>(nullptr))) {
      // The variant holds member pointers of several field types. get_if gives null for an entry
      // of another type, so the comparison below is made between pointers of the same type and
      // stops at the one naming this very field.
      const auto* m = std::get_if<T R::*>(&c.membro);
      if (m && *m == campo) {
        coluna = c.coluna;
        return;
      }
    }
    // qFatal ends the program. It is reached when the map is first built, not when the code is
    // compiled, so a box added for a field that its CAMPOS list lacks shows up at the first call
    // of that CAIXAS function.
    qFatal("MDL_NF_ITENS: caixa de um campo sem coluna declarada");
  }
  QString coluna;
};

// The base of the other helpers. Map lines call it directly when none of them fits, as for a
// number whose empty box must be stored as null instead of 0. An empty box name marks a column
// that is held without being shown.
Coluna caixa(DoCampo campo, const char* caixa, Fonte f, Vazio v, const QString& formato) {
  Coluna c;
  c.coluna = std::move(campo.coluna);
  c.caixa = QString::fromLatin1(caixa);
  c.fonte = f;
  c.vazio = v;
  c.formato = formato;
  return c;
}
// Text left empty is stored as null, the same choice the row writer makes for QString fields
// through ord::textoOuNulo.
Coluna texto(DoCampo coluna, const char* cx, int tamanho = 0) {
  Coluna c = caixa(coluna, cx, F::Texto, V::Nulo, K::Simples);
  c.tamanho = tamanho;
  return c;
}
// Amounts, rates and quantities: an empty box writes 0.
Coluna numero(DoCampo coluna, const char* cx, const QString& k) { return caixa(coluna, cx, F::Numero, V::Zero, k); }
// The interstate-difference group and the PIS/COFINS modes: an empty box
// leaves the stored value as it is.
Coluna mantido(DoCampo coluna, const char* cx, Fonte f, const QString& k) {
  // A column mapped with this helper also has to be declared with MANTIDO in its CAMPOS list. The
  // box side then gives no value for an empty box and the writer side leaves the column out. With
  // CAMPO instead, an absent value would be written as null over the stored one.
  return caixa(coluna, cx, f, V::NaoGrava, k);
}
// Adds a length to a column already made, for the two PIS/COFINS mode texts: mantido takes no
// length, and texto would make their empty box write null.
Coluna comTamanho(Coluna c, int tamanho) {
  c.tamanho = tamanho;
  return c;
}
// Flags skip the empty test in textoCarga, so a flag column that is null in the row still goes to
// ord::textoDaColuna and its box gets a state.
Coluna marca(DoCampo coluna, const char* cx) {
  Coluna c = caixa(coluna, cx, F::Marca, V::Zero, K::Simples);
  c.sempre = true;
  return c;
}
// A held ID; with a box, the box shows the register's current text for it.
Coluna id(DoCampo coluna, const char* cx = "", std::function<QString(qint64)> consulta = {}) {
  // Without a lookup the id is carried but not loaded into a box. The order box starts that way
  // and is then switched to show the number itself.
  Coluna c = caixa(coluna, cx, F::Id, V::Zero, K::Simples);
  // This test has to come before the move on the next line: a moved-from std::function may be
  // empty or not, so the choice of load would no longer be reliable.
  c.carga = consulta ? Carga::Consulta : Carga::Nenhuma;
  c.consulta = std::move(consulta);
  c.sempre = true;
  return c;
}

// Builds the item's map without number rules, which CAIXAS_ITEM adds afterwards. The three columns
// that need settings beyond the helpers' are made one by one between the two lists.
std::vector<Coluna> montarItem() {
  namespace L = MDL_LOAD;
  using I = Item;
  // ID_ITEM and ID_PEDIDO_VENDA_ITEM have no box, yet they must stand in this map: carregarIds
  // walks it to fill the held ids, and without these entries a loaded item would keep the previous
  // product and order line. Lookups that take a second argument are wrapped in lambdas so that
  // they fit a function of the id alone.
  std::vector<Coluna> m = {
      id(&I::ID_ITEM),
      id(&I::ID_PEDIDO_VENDA_ITEM),
      id(&I::ID_ENTIDADE_VENDEDOR, "cbo_Vendedor_Comissao", [](qint64 i) { return L::RETORNA_NOME_ENTIDADE(i, 0); }),
      numero(&I::Percentual_Rep, "txt_comissao_item", K::Simples),
      id(&I::ID_CRT, "cbo_CRT", L::RETORNA_CRT),
      id(&I::ID_CST_ICMS, "cbo_CST_ICMS", L::RETORNA_CST_ICMS),
      id(&I::ID_CST_IPI, "cbo_CST_IPI", L::RETORNA_CST_IPI),
      id(&I::ID_CST_PIS, "cbo_CST_PIS", L::RETORNA_CST_PIS),
      id(&I::ID_CST_COFINS, "cbo_CST_COFINS", L::RETORNA_CST_COFINS),
      id(&I::ID_ORIGEM, "cbo_OrigemMP", L::RETORNA_ORIGEM),
  };
  // The order box shows the order's own number, "0" for an item without one.
  Coluna pedido = id(&I::ID_PEDIDO_VENDA, "cbo_Pedido");
  // Carga::Simples on an id column makes textoCarga print the held id itself with no lookup: 4512
  // shows as "4512". The default from id() would have loaded nothing, as no lookup was passed.
  pedido.carga = Carga::Simples;
  m.push_back(pedido);
  // A whole number as its declaration takes it (no decimals, at most what the column holds).
  m.push_back(caixa(&I::NUM_ITEM, "cbo_Item_pedido", F::Numero, V::Nulo, K::Simples));
  Coluna descricao = texto(&I::DESCRI_ITEM, "cbo_Produtos", 255);
  // With this set, textoCarga returns the row's text even when the description is empty, where it
  // would otherwise return nothing for the box.
  descricao.sempre = true;
  m.push_back(descricao);
  // The code as the item register has it now, not as it was saved.
  Coluna codigo = texto(&I::COD_ITEM, "cbo_Produtos_Codigo", 100);
  // From here the text comes from the lookup, and the COD_ITEM value of the loaded row is not read
  // for the box. The column itself is still written on saving, since it stands in CAMPOS_ITEM.
  codigo.carga = Carga::Consulta;
  codigo.sempre = true;
  codigo.consulta = [](qint64 i) { return L::RETORNA_CAMPO_ITEM(i, 0); };
  // The lookup needs the product's id, not the code's own column. COD_ITEM has no member in
  // IdsItem, so without this line idGuardado would answer 0 and the lookup would run for id 0.
  codigo.idConsulta = DoCampo(&I::ID_ITEM).coluna;
  m.push_back(codigo);
  // The order follows the groups of the item: customer's order, quantities and prices, batch,
  // ICMS, IPI, import tax, PIS and COFINS. The batch quantity goes through caixa with V::Nulo, not
  // through numero, so that a product without a batch keeps null there instead of a quantity of 0.
  const std::vector<Coluna> resto = {
      texto(&I::N_PED_COMPRA_CLI, "txt_PedidoCliente", 30),
      texto(&I::N_PED_COMPRA_CLI_ITEM, "txt_ItemPedidoCliente", 20),
      id(&I::ID_CFOP, "cbo_CFOP_Item", L::RETORNA_CFOP),
      id(&I::ID_NCM, "cbo_NCM", [](qint64 i) { return L::RETORNA_NCM(i, 0); }),
      id(&I::ID_Unidade, "cbo_Unidade_item", L::RETORNA_UNIDADE),
      numero(&I::QUANTIDADE, "txt_Qtde", K::Quatro),
      numero(&I::VALOR_UNITARIO, "txt_ValorUnitario", K::Unitario),
      numero(&I::VALOR_DESCONTO, "txt_ValorDesconto_Item", K::Quatro),
      numero(&I::VALOR_OUTRAS, "txt_OutrosItem", K::Centavos),
      numero(&I::VALOR_FRETE, "txt_ValorFreteItem", K::Centavos),
      numero(&I::VALOR_SEGURO, "txt_ValorSeguroItem", K::Centavos),
      numero(&I::VALOR_SUBTOTAL, "txt_ValorTotal", K::Total),
      marca(&I::IND_TOT_FAZ_PARTE, "chk_compoe_total_NFe"),
      id(&I::ID_ESTOQUE_DEPOSITO, "cbo_DepositoEstoque", L::RETORNA_DEPOSITO),
      marca(&I::Destinada_Industrialicacao, "chk_NFe_Destinada_Industrializacao"),
      marca(&I::Escala_Irrelevante, "chk_I05d_Escala_Relevante"),
      texto(&I::Escala_CNPJ_Fabricante, "txt_I05e_CNPJ_Escala_Relevante", 20),
      texto(&I::Escala_Codigo, "txt_I05f_Cod_Benef_UF", 20),
      texto(&I::Rastreio_Numero, "txt_I80_Rastreabilidade_Produto_0", 30),
      caixa(&I::Rastreio_Quantidade, "txt_I80_Rastreabilidade_Produto_1", F::Numero, V::Nulo, K::Simples),
      caixa(&I::Rastreio_Data_Producao, "txt_I80_Rastreabilidade_Produto_2", F::DataOuNulo, V::Nulo, K::Simples),
      caixa(&I::Rastreio_Data_Validade, "txt_I80_Rastreabilidade_Produto_3", F::DataOuNulo, V::Nulo, K::Simples),
      texto(&I::Rastreio_Codigo_Agregacao, "txt_I80_Rastreabilidade_Produto_4", 30),
      texto(&I::MODALIDADE_BC, "cbo_mod_BC_ICMS", 60),
      numero(&I::ALIQ_ICMS, "txt_ICMS", K::Simples),
      numero(&I::ALIQ_RED_BC_ICMS, "txt_PercentReducao", K::Simples),
      numero(&I::VALOR_BC_ICMS, "txt_BaseCalcICMSItem", K::Centavos),
      numero(&I::VALOR_DIF_ICMS_OP, "txt_vl_ICMS_op", K::Centavos),
      numero(&I::ALIQ_DIF_ICMS_OP, "txt_aliq_dif_icms_op", K::Simples),
      numero(&I::VALOR_ICMS_DIFERIDO, "txt_vl_icms_dif", K::Centavos),
      numero(&I::VALOR_ICMS, "txt_ValICMSItem", K::Centavos),
      texto(&I::MODALIDADE_BC_ST, "cbo_mod_BC_ICMS_ST", 60),
      numero(&I::ALIQ_MVA_ST, "txt_aliquota_MVA_ST", K::Simples),
      numero(&I::ALIQ_RED_BC_ICMS_ST, "txt_aliquota_Red_ST", K::Centavos),
      numero(&I::VALOR_BC_ICMS_ST, "txt_CalcICMSSubstitItem", K::Centavos),
      numero(&I::ALIQ_ICMS_ST, "txt_ICMSSubs", K::Simples),
      numero(&I::VALOR_ICMS_ST, "txt_ValICMSSubstitItem", K::Centavos),
      texto(&I::UF_ICMS_ST, "cbo_UF_ST", 5),
      numero(&I::ALIQ_BC_OP, "txt_aliq_BC_OP", K::Simples),
      numero(&I::VALOR_BC_ICMS_ST_RET, "txt_vl_BC_ST_Ret", K::Centavos),
      numero(&I::VALOR_ICMS_ST_RET, "txt_vl_ST_Retido", K::Centavos),
      numero(&I::ALIQ_DESON_ICMS, "txt_Aliq_Deson_ICMS", K::Simples),
      numero(&I::VALOR_ICMS_DESON, "txt_vl_icms_deson_item", K::Centavos),
      id(&I::ID_MOTIVO_ICMS_DESON, "cbo_motivo_deson", L::RETORNA_MOTIVO_DESON_ICMS),
      numero(&I::ALIQ_ICMS_CRED_SN, "txt_aliq_icms_SN", K::Simples),
      numero(&I::VALOR_CRED_ICMS_SN, "txt_vl_cred_icms_SN", K::Centavos),
      numero(&I::VALOR_BC_ICMS_ST_UF_DEST, "txt_vl_BC_ST_UF_Dest", K::Centavos),
      numero(&I::VALOR_ICMS_ST_UF_DEST, "txt_vl_icms_ST_UF", K::Centavos),
      numero(&I::ALIQ_FCP, "txt_aliq_fcp", K::Simples),
      id(&I::ID_CEST, "cbo_CEST", [](qint64 i) { return L::RETORNA_CEST(i, QString()); }),
      mantido(&I::VALOR_BC_ICMS_UF_DEST, "txt_Valor_BC_ICMS_UF_Dest", F::Numero, K::Centavos),
      mantido(&I::ALIQ_ICMS_UF_DEST, "txt_Aliq_Inter_ICMS_UF_Dest", F::Numero, K::Centavos),
      mantido(&I::ALIQ_ICMS_INTER_UF, "txt_Aliq_ICMS_InterEstadual", F::Numero, K::Centavos),
      mantido(&I::ALIQ_PROV_PART_ICMS, "txt_Aliq_Provisorio_Part_ICMS", F::Numero, K::Centavos),
      mantido(&I::VALOR_ICMS_FCP_UF_DEST, "txt_Valor_ICMS_FCP_UF_Dest", F::Numero, K::Centavos),
      mantido(&I::VALOR_ICMS_INTER_DEST, "txt_Valor_ICMS_InterUF_Dest", F::Numero, K::Centavos),
      mantido(&I::VALOR_ICMS_INTER_REMET, "txt_Valor_ICMS_InterUF_Remet", F::Numero, K::Centavos),
      numero(&I::VALOR_BC_FCP_ST, "txt_N23a_vBC_FCP_ST", K::Centavos),
      numero(&I::ALIQ_FCP_ST, "txt_N23b_Aliq_FCP_ST", K::Centavos),
      numero(&I::VALOR_FCP_ST, "txt_N23d_VL_FCP_ST", K::Centavos),
      numero(&I::ALIQ_pST_Consumidor_Final, "txt_N26a_pST", K::Centavos),
      numero(&I::VALOR_BC_FCP_ST_Ret, "txt_N27a_VL_BC_FCP_ST_Ret", K::Centavos),
      numero(&I::ALIQ_FCP_ST_Ret, "txt_N27b_Aliq_FCP_ST_Ret", K::Centavos),
      numero(&I::VALOR_FCP_ST_Ret, "txt_N27d_VL_FCP_ST_Ret", K::Centavos),
      numero(&I::ALIQ_FCP_ICMS, "txt_N17b_Aliq_ICMS_FCP", K::Centavos),
      numero(&I::VALOR_FCP_ICMS, "txt_N17c_Val_ICMS_FCP", K::Centavos),
      numero(&I::VALOR_ICMS_SUBSTITUTO, "txt_N26b_Valor_ICMS_Subst", K::Simples),
      numero(&I::ALIQ_Red_BC_Efet, "txt_N34_Aliq_Red_BC_Efet", K::Simples),
      numero(&I::VALOR_BC_Efet, "txt_N35_VL_BC_Efet", K::Simples),
      numero(&I::ALIQ_ICMS_Efet, "txt_N36_Aliq_ICMS_Efet", K::Simples),
      numero(&I::VALOR_ICMS_Efet, "txt_N37_VL_ICMS_Efet", K::Simples),
      numero(&I::VALOR_BC_ICMS_ANTES_REDUCAO, "txt_BaseCalcICMSItem_AntesRed", K::Simples),
      id(&I::ID_CELI, "cbo_CELI", [](qint64 i) { return L::RETORNA_CELI(i, QStringLiteral("0")); }),
      numero(&I::VALOR_BC_IPI, "txt_BC_IPI_Item", K::Centavos),
      numero(&I::ALIQ_IPI, "txt_IPI", K::Simples),
      numero(&I::VALOR_IPI, "txt_vl_IPI_Item", K::Centavos),
      numero(&I::VALOR_BC_II, "txt_BC_II_Item", K::Centavos),
      numero(&I::ALIQ_II, "txt_aliq_II_item", K::Simples),
      numero(&I::VALOR_DESP_ADU, "txt_vl_desp_adu", K::Centavos),
      numero(&I::VALOR_II, "txt_vl_II_Item", K::Centavos),
      numero(&I::VALOR_IOF_II, "txt_vl_IOF_Item", K::Centavos),
      comTamanho(mantido(&I::MODALIDADE_BC_PIS_ST, "cbo_modalidade_pis", F::Texto, K::Simples), 60),
      numero(&I::VALOR_BC_PIS, "txt_BC_PIS_Item", K::Centavos),
      numero(&I::ALIQ_PIS, "txt_PISItem", K::Simples),
      numero(&I::VALOR_PIS, "txt_vl_PIS_Item", K::Centavos),
      numero(&I::QUANT_BC_PROD_PIS, "txt_quant_vend_PIS", K::Simples),
      numero(&I::VALOR_ALIQ_PIS, "txt_aliq_valor_pis", K::Centavos),
      comTamanho(mantido(&I::MODALIDADE_BC_COFINS_ST, "cbo_modalidade_cofins", F::Texto, K::Simples), 60),
      numero(&I::VALOR_BC_COFINS, "txt_vl_BC_COFINS_Item", K::Centavos),
      numero(&I::ALIQ_COFINS, "txt_COFINSItem", K::Simples),
      numero(&I::QUANT_BC_PROD_COFINS, "txt_quant_vend_COFINS", K::Simples),
      numero(&I::VALOR_ALIQ_COFINS, "txt_aliq_valor_cofins", K::Centavos),
      numero(&I::VALOR_COFINS, "txt_vl_COFINS_Item", K::Centavos),
      texto(&I::InfAdProd, "txt_InfAdProd"),
  };
  // Appended last, so the finished map keeps the reading order of this function: held ids, order,
  // description, code, then the rest.
  m.insert(m.end(), resto.begin(), resto.end());
  return m;
}

// The numbers an item holds that its boxes type: every box and the row
// writer take their sign, largest value and decimals from here. The quantity
// moves stock and is refused with more decimals than the stock keeps, so
// what the item shows, stores and posts is one number; the amounts are kept
// in cents, as the NF-e states them.
const ord::DominiosDaTabela kDominiosItensNfSaida(
    QStringLiteral("NOTA_FISCAL_SAIDA_ITENS"),
    {
        ord::dominioQuantidade(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), ord::Sinal::NaoNegativo),
        ord::dominioPreco(QStringLiteral("VALOR_UNITARIO"), QStringLiteral("Valor Unitário")),
        ord::dominioValor(QStringLiteral("VALOR_DESCONTO"), QStringLiteral("Desconto")),
        ord::dominioValor(QStringLiteral("VALOR_OUTRAS"), QStringLiteral("Outras Despesas")),
        ord::dominioValor(QStringLiteral("VALOR_FRETE"), QStringLiteral("Frete")),
        ord::dominioValor(QStringLiteral("VALOR_SEGURO"), QStringLiteral("Seguro")),
        ord::dominioPreco(QStringLiteral("VALOR_SUBTOTAL"), QStringLiteral("Valor Total")),
        // The taxes' bases and amounts, as the NF-e states them.
        ord::dominioValor(QStringLiteral("VALOR_BC_ICMS"), QStringLiteral("Base Cálculo")),
        ord::dominioValor(QStringLiteral("VALOR_ICMS"), QStringLiteral("Valor ICMS")),
        ord::dominioValor(QStringLiteral("VALOR_DIF_ICMS_OP"), QStringLiteral("ICMS Operação")),
        ord::dominioValor(QStringLiteral("VALOR_ICMS_DIFERIDO"), QStringLiteral("ICMS Diferido")),
        ord::dominioValor(QStringLiteral("VALOR_BC_ICMS_ST"), QStringLiteral("Base ST")),
        ord::dominioValor(QStringLiteral("VALOR_ICMS_ST"), QStringLiteral("Valor ICMS ST")),
        ord::dominioValor(QStringLiteral("VALOR_BC_ICMS_ST_RET"), QStringLiteral("Base ST Retido")),
        ord::dominioValor(QStringLiteral("VALOR_ICMS_ST_RET"), QStringLiteral("ICMS ST Retido")),
        ord::dominioValor(QStringLiteral("VALOR_ICMS_DESON"), QStringLiteral("ICMS Desonerado")),
        ord::dominioValor(QStringLiteral("VALOR_CRED_ICMS_SN"), QStringLiteral("Crédito ICMS SN")),
        ord::dominioValor(QStringLiteral("VALOR_BC_ICMS_ST_UF_DEST"), QStringLiteral("Base ST UF Dest.")),
        ord::dominioValor(QStringLiteral("VALOR_ICMS_ST_UF_DEST"), QStringLiteral("ICMS ST UF Dest.")),
        ord::dominioValor(QStringLiteral("VALOR_BC_ICMS_UF_DEST"), QStringLiteral("Base UF Destino")),
        ord::dominioValor(QStringLiteral("VALOR_ICMS_FCP_UF_DEST"), QStringLiteral("FCP UF Destino")),
        ord::dominioValor(QStringLiteral("VALOR_ICMS_INTER_DEST"), QStringLiteral("ICMS UF Destino")),
        ord::dominioValor(QStringLiteral("VALOR_ICMS_INTER_REMET"), QStringLiteral("ICMS UF Remet.")),
        ord::dominioValor(QStringLiteral("VALOR_BC_FCP_ST"), QStringLiteral("Base FCP ST")),
        ord::dominioValor(QStringLiteral("VALOR_FCP_ST"), QStringLiteral("Valor FCP ST")),
        ord::dominioValor(QStringLiteral("VALOR_BC_FCP_ST_Ret"), QStringLiteral("Base FCP ST Ret.")),
        ord::dominioValor(QStringLiteral("VALOR_FCP_ST_Ret"), QStringLiteral("Vl. FCP ST Ret.")),
        ord::dominioValor(QStringLiteral("VALOR_FCP_ICMS"), QStringLiteral("Valor FCP")),
        ord::dominioValor(QStringLiteral("VALOR_ICMS_SUBSTITUTO"), QStringLiteral("ICMS Substituto")),
        ord::dominioValor(QStringLiteral("VALOR_BC_Efet"), QStringLiteral("Base Efetiva")),
        ord::dominioValor(QStringLiteral("VALOR_ICMS_Efet"), QStringLiteral("ICMS Efetivo")),
        ord::dominioValor(QStringLiteral("VALOR_BC_ICMS_ANTES_REDUCAO"), QStringLiteral("BC antes Red.")),
        ord::dominioValor(QStringLiteral("VALOR_BC_IPI"), QStringLiteral("Base IPI")),
        ord::dominioValor(QStringLiteral("VALOR_IPI"), QStringLiteral("Valor IPI")),
        ord::dominioValor(QStringLiteral("VALOR_BC_II"), QStringLiteral("Base II")),
        ord::dominioValor(QStringLiteral("VALOR_DESP_ADU"), QStringLiteral("Desp. Aduaneiras")),
        ord::dominioValor(QStringLiteral("VALOR_II"), QStringLiteral("Valor II")),
        ord::dominioValor(QStringLiteral("VALOR_IOF_II"), QStringLiteral("Valor IOF")),
        ord::dominioValor(QStringLiteral("VALOR_BC_PIS"), QStringLiteral("Base PIS")),
        ord::dominioValor(QStringLiteral("VALOR_PIS"), QStringLiteral("Valor PIS")),
        ord::dominioValor(QStringLiteral("VALOR_BC_COFINS"), QStringLiteral("Base COFINS")),
        ord::dominioValor(QStringLiteral("VALOR_COFINS"), QStringLiteral("Valor COFINS")),
        ord::dominioValor(QStringLiteral("VALOR_TRIB"), QStringLiteral("Valor Aprox. Tributos")),
        // The rates, in percent as the NF-e states them (at most 4 decimals):
        // a rate no tax rule holds is refused where it is typed, never stored
        // to be refused by every later save of the line.
        ord::dominioAliquota(QStringLiteral("Percentual_Rep"), QStringLiteral("% Comissão")),
        ord::dominioAliquota(QStringLiteral("ALIQ_ICMS"), QStringLiteral("% ICMS")),
        ord::dominioAliquota(QStringLiteral("ALIQ_RED_BC_ICMS"), QStringLiteral("% Red. BC")),
        ord::dominioAliquota(QStringLiteral("ALIQ_DIF_ICMS_OP"), QStringLiteral("% Diferimento")),
        ord::dominioAliquota(QStringLiteral("ALIQ_MVA_ST"), QStringLiteral("% MVA ST")),
        ord::dominioAliquota(QStringLiteral("ALIQ_RED_BC_ICMS_ST"), QStringLiteral("% Red. BC ST")),
        ord::dominioAliquota(QStringLiteral("ALIQ_ICMS_ST"), QStringLiteral("% ICMS ST")),
        ord::dominioAliquota(QStringLiteral("ALIQ_BC_OP"), QStringLiteral("% BC Op. Própria")),
        ord::dominioAliquota(QStringLiteral("ALIQ_DESON_ICMS"), QStringLiteral("% Desoneração")),
        ord::dominioAliquota(QStringLiteral("ALIQ_ICMS_CRED_SN"), QStringLiteral("% Crédito SN")),
        ord::dominioAliquota(QStringLiteral("ALIQ_FCP"), QStringLiteral("% FCP UF Dest.")),
        ord::dominioAliquota(QStringLiteral("ALIQ_ICMS_UF_DEST"), QStringLiteral("% ICMS Interno")),
        ord::dominioAliquota(QStringLiteral("ALIQ_ICMS_INTER_UF"), QStringLiteral("% Interestadual")),
        ord::dominioAliquota(QStringLiteral("ALIQ_PROV_PART_ICMS"), QStringLiteral("% Partilha")),
        ord::dominioAliquota(QStringLiteral("ALIQ_FCP_ST"), QStringLiteral("% FCP ST")),
        ord::dominioAliquota(QStringLiteral("ALIQ_pST_Consumidor_Final"), QStringLiteral("% ST Cons. Final")),
        ord::dominioAliquota(QStringLiteral("ALIQ_FCP_ST_Ret"), QStringLiteral("% FCP ST Ret.")),
        ord::dominioAliquota(QStringLiteral("ALIQ_FCP_ICMS"), QStringLiteral("% FCP")),
        ord::dominioAliquota(QStringLiteral("ALIQ_Red_BC_Efet"), QStringLiteral("% Red. BC Efetiva")),
        ord::dominioAliquota(QStringLiteral("ALIQ_ICMS_Efet"), QStringLiteral("% ICMS Efetivo")),
        ord::dominioAliquota(QStringLiteral("ALIQ_IPI"), QStringLiteral("% IPI")),
        ord::dominioAliquota(QStringLiteral("ALIQ_II"), QStringLiteral("% II")),
        ord::dominioAliquota(QStringLiteral("ALIQ_PIS"), QStringLiteral("% PIS")),
        ord::dominioAliquota(QStringLiteral("ALIQ_COFINS"), QStringLiteral("% COFINS")),
        // PIS and COFINS by the unit: the quantity sold at the stock's
        // decimals, the amount per unit in cents as its box shows it.
        ord::dominioQuantidade(QStringLiteral("QUANT_BC_PROD_PIS"), QStringLiteral("Qtde. Vendida"),
                               ord::Sinal::NaoNegativo),
        ord::dominioValor(QStringLiteral("VALOR_ALIQ_PIS"), QStringLiteral("Valor por Unid.")),
        ord::dominioQuantidade(QStringLiteral("QUANT_BC_PROD_COFINS"), QStringLiteral("Qtde. Vendida"),
                               ord::Sinal::NaoNegativo),
        ord::dominioValor(QStringLiteral("VALOR_ALIQ_COFINS"), QStringLiteral("Valor por Unid.")),
        // The batch's quantity (NF-e group I80) at the stock's decimals; an empty box stores nothing.
        ord::dominioQuantidade(QStringLiteral("Rastreio_Quantidade"), QStringLiteral("Quantidade do Lote"),
                               ord::Sinal::NaoNegativo),
        // The sales-order line's number as the box shows it.
        ord::dominioInteiro(QStringLiteral("NUM_ITEM"), QStringLiteral("Item Pedido"), 9),
    },
    [] {
      // Gathers the columns that have no number rule, in three groups: flags, cents kept by the
      // triggers, and columns read for the NF-e alone. It is a lambda called on the spot because
      // the groups carry different reasons and must reach the constructor as one list. A column
      // given a box and a rule later has to leave its group here.
      std::vector<ord::ColunaLivre> livres = ord::marcas(
          {"EXCLUIDO", "Destinada_Industrialicacao", "IND_TOT_FAZ_PARTE", "Escala_Irrelevante"});
      // Whole cents of the amounts, kept by the database's triggers from the
      // declared amounts beside them (the totals add them up): no writer of
      // the program names them.
      const std::vector<ord::ColunaLivre> centavos = ord::colunasLivres(
          {"CENTAVOS_VALOR_ICMS_FCP_UF_DEST", "CENTAVOS_VALOR_ICMS_INTER_DEST", "CENTAVOS_VALOR_ICMS_INTER_REMET",
           "CENTAVOS_VALOR_BC_ICMS_ST", "CENTAVOS_VALOR_ICMS_ST", "CENTAVOS_VALOR_SUBTOTAL", "CENTAVOS_VALOR_FRETE",
           "CENTAVOS_VALOR_SEGURO", "CENTAVOS_VALOR_DESCONTO", "CENTAVOS_VALOR_BC_II", "CENTAVOS_VALOR_II",
           "CENTAVOS_VALOR_BC_IPI", "CENTAVOS_VALOR_IPI", "CENTAVOS_VALOR_BC_PIS", "CENTAVOS_VALOR_PIS",
           "CENTAVOS_VALOR_BC_COFINS", "CENTAVOS_VALOR_COFINS", "CENTAVOS_VALOR_OUTRAS", "CENTAVOS_VALOR_FCP_ICMS",
           "CENTAVOS_VALOR_FCP_ST", "CENTAVOS_VALOR_FCP_ST_Ret", "TOTAL_CENTAVOS_VALOR_BC_ICMS",
           "TOTAL_CENTAVOS_VALOR_ICMS", "TOTAL_CENTAVOS_VALOR_TRIB", "TOTAL_CENTAVOS_VALOR_BC_ICMS_ANTES_REDUCAO",
           "TOTAL_CENTAVOS_VALOR_ICMS_DESON", "TOTAL_CENTAVOS_VALOR_SUBTOTAL"},
          QStringLiteral("centavos inteiros mantidos pelos gatilhos do banco a partir do valor declarado ao lado; "
                         "nenhum escritor do programa os grava"));
      // The seal, IPI-by-unit and PIS/COFINS ST columns of the NF-e layout:
      // the NF-e file reads them, nothing of the program writes them.
      const std::vector<ord::ColunaLivre> soNfe = ord::colunasLivres(
          {"QUANT_SELO_IPI", "QUANT_UNID_IPI", "VALOR_UNID_IPI", "VALOR_BC_PIS_ST", "ALIQ_PIS_ST",
           "QUANT_BC_PROD_PIS_ST", "VALOR_ALIQ_PIS_ST", "VALOR_PIS_ST", "VALOR_BC_COFINS_ST", "ALIQ_COFINS_ST",
           "QUANT_BC_PROD_COFINS_ST", "VALOR_ALIQ_COFINS_ST", "VALOR_CONFINS_ST"},
          QStringLiteral("só lida pelo arquivo da NF-e; nenhuma tela nem módulo a grava"));
      livres.insert(livres.end(), centavos.begin(), centavos.end());
      livres.insert(livres.end(), soNfe.begin(), soNfe.end());
      return livres;
    }());

// What an item points to: its invoice, the product, the fiscal registers a
// screen deletes (NCM, CFOP), the order line it bills, the unit, the
// warehouse it takes from and the salesperson. A new item never points to a
// gone one; an edit reads only what it changes. The fiscal codes come with
// the database and no screen deletes them: reading them again would only
// slow every line down.
const ord::ReferenciasDaTabela kReferenciasItensNfSaida(
    QStringLiteral("NOTA_FISCAL_SAIDA_ITENS"),
    {{QStringLiteral("ID_NOTA_FISCAL_SAIDA"), QStringLiteral("NOTA_FISCAL_SAIDA")},
     {QStringLiteral("ID_ITEM"), QStringLiteral("ITEM")},
     {QStringLiteral("ID_NCM"), QStringLiteral("NCM")},
     {QStringLiteral("ID_CFOP"), QStringLiteral("CFOP")},
     {QStringLiteral("ID_PEDIDO_VENDA"), QStringLiteral("PEDIDO_VENDA")},
     {QStringLiteral("ID_PEDIDO_VENDA_ITEM"), QStringLiteral("PEDIDO_VENDA_ITENS")},
     {QStringLiteral("ID_Unidade"), QStringLiteral("UNIDADES")},
     {QStringLiteral("ID_ESTOQUE_DEPOSITO"), QStringLiteral("ESTOQUE_DEPOSITOS")},
     {QStringLiteral("ID_ENTIDADE_VENDEDOR"), QStringLiteral("ENTIDADE")}},
    ord::colunasLivres({"ID_ORIGEM", "ID_CST_ICMS", "ID_CST_IPI", "ID_CST_PIS", "ID_CST_COFINS", "ID_CRT", "ID_CELI",
                        "ID_MOTIVO_ICMS_DESON", "ID_CEST"},
                       QString::fromUtf8(MDL_LOAD::MOTIVO_CODIGO_FISCAL)));

// An import declaration and its addition: the customs amounts their boxes type.
const ord::DominiosDaTabela kDominiosDi(QStringLiteral("NOTA_FISCAL_SAIDA_ITENS_DI"),
                                        {ord::dominioValor(QStringLiteral("VALOR_AFRMM"), QStringLiteral("Valor AFRMM"))},
                                        ord::marcas({"EXCLUIDO"}));
// Declared apart from the declaration's rules because the addition is its own table. EXCLUIDO is
// listed as a flag, so it needs no range or decimals.
const ord::DominiosDaTabela kDominiosDiAdicao(
    QStringLiteral("NOTA_FISCAL_SAIDA_ITENS_DI_ADICAO"),
    {ord::dominioValor(QStringLiteral("VALOR_DESCONTO_ADICAO"), QStringLiteral("Desconto"))}, ord::marcas({"EXCLUIDO"}));

// Both are written only by their item's save, in its transaction, right
// after the item (read again there with its invoice, locked): reading the
// two again for every declaration would add nothing but time to the save.
const QString kEscritaDoItem =
    QStringLiteral("gravada só pela gravação do seu item, na mesma transação, logo depois do item e da nota "
                   "lidos de novo e travados");
// The empty list means that no reference is read again for this table. The two owner ids are named
// as exempt together with the reason above, which holds as long as SALVAR_DECLARACAO is called
// from the item's save and nowhere else.
const ord::ReferenciasDaTabela kReferenciasDi(QStringLiteral("NOTA_FISCAL_SAIDA_ITENS_DI"), {},
                                              ord::colunasLivres({"ID_NOTA_FISCAL_SAIDA_ITEM", "ID_NOTA_FISCAL_SAIDA"},
                                                                 kEscritaDoItem));
// The addition carries the same two owner ids and hangs from the item, not from the declaration's
// key, so the same exemption and the same condition apply.
const ord::ReferenciasDaTabela kReferenciasDiAdicao(
    QStringLiteral("NOTA_FISCAL_SAIDA_ITENS_DI_ADICAO"), {},
    ord::colunasLivres({"ID_NOTA_FISCAL_SAIDA_ITEM", "ID_NOTA_FISCAL_SAIDA"}, kEscritaDoItem));

// The map's number boxes with their declared rules.
std::vector<Coluna> comDominios(std::vector<Coluna> m, const ord::DominiosDaTabela& dominios) {
  // The map comes in by value and is changed in place, so the plain list built by the caller is
  // not touched. The order and number of boxes stay as they were.
  for (Coluna& c : m) {
    // The lookup goes by column name. Box names come from the CAMPOS lists while the rule tables
    // spell theirs by hand, so a name that differs between the two finds no rule here and its box
    // goes on with what its helper gave it.
    const ord::DominioNumero* d = dominios.de(c.coluna);
    // Ids, dates, texts and flags pass through unchanged, even if a rule exists under their name:
    // number rules are for boxes that read a number.
    if (!d || c.fonte != F::Numero) continue;
    // The cast assigns just the RegraColuna part of the box. What Coluna itself declares is left
    // alone, and the current column is handed in so that the rule is worked out from what the map
    // already set.
    static_cast<ord::RegraColuna&>(c) = ord::regraDoDominio(c, *d);
    // The box's own label wins. QUANTIDADE, whose map line gives none, takes "Quantidade" from its
    // rule if the step above left the label empty.
    if (c.rotulo.isEmpty()) c.rotulo = d->rotulo;
  }
  return m;
}

// The invoice an item belongs to, as its items tell it.
ord::DocumentoDaLinha notaDoItem() {
  // Links the item's ID_NOTA_FISCAL_SAIDA to the invoice's key of the same name. The message is
  // passed into the invoice's states so that a cancelled invoice is refused in words about the
  // item. TRAVA_NOTA makes the same check by hand, so a state added to one belongs in the other
  // too.
  return {QStringLiteral("ID_NOTA_FISCAL_SAIDA"),
          {QStringLiteral("NOTA_FISCAL_SAIDA"), QStringLiteral("ID_NOTA_FISCAL_SAIDA"),
           MDL_NF_SAIDA::ESTADOS(MSG_ITEM_DE_NOTA_CANCELADA)}};
}

// An import declaration (or its addition) belongs to its item's invoice and
// to the item: both read again, in that order, before its row.
ord::Tabela tabela(const char* nome, const char* chave) {
  // The invoice is listed before the item, and that order matters for locks: savers that all take
  // the invoice first wait for one another there instead of each holding a row the other needs.
  return {.nome = QString::fromLatin1(nome),
          .chave = QString::fromLatin1(chave),
          .exclusao = ord::Exclusao::Nenhuma,
          .documentos = {notaDoItem(), {QStringLiteral("ID_NOTA_FISCAL_SAIDA_ITEM"), ord::vivoDe(TABELA_ITENS())}}};
}

// Null and empty text count alike as absent. The null test comes first, so the text is read just
// for columns that hold something.
bool presente(const ord::Linha& l, const QString& coluna) { return !l.nulo(coluna) && !l.texto(coluna).isEmpty(); }

}  // namespace

// The rules are merged in once, at the first call, and callers share the result by reference for
// the rest of the program. That call has to come after this file's constants are initialised,
// because the map copies its formats and rules from them.
const std::vector<Coluna>& CAIXAS_ITEM() {
  static const std::vector<Coluna> m = comDominios(montarItem(), kDominiosItensNfSaida);
  return m;
}

// VALOR_AFRMM is the one number here, and so the one box that comDominios changes. The keys of the
// item and the invoice have no box: SALVAR_DECLARACAO supplies them.
const std::vector<Coluna>& CAIXAS_DI() {
  using D = Declaracao;
  static const std::vector<Coluna> m = comDominios(
      {
      texto(&D::N_DI, "txt_N_DI", 20),
      caixa(&D::DATA_DI, "txt_Data_Registro_DI", F::Data, V::Nulo, K::Simples),
      texto(&D::LOCAL_DESEMBARACO_UF, "cbo_UF_Desembaraco_Ad", 5),
      texto(&D::LOCAL_DESEMBARACO, "txt_Local_Desembaraco_Ad", 100),
      caixa(&D::DATA_DESEMBARACO, "txt_Data_Desembaraco_Ad", F::Data, V::Nulo, K::Simples),
      texto(&D::TIPO_VIA_TRANSPORTE, "cbo_Tipo_Via_Transporte_DI", 60),
      numero(&D::VALOR_AFRMM, "txt_Valor_AFRMM", K::Simples),
      texto(&D::TIPO_INTERMEDIO, "cbo_Tipo_Via_Intermedio_DI", 60),
      texto(&D::CNPJ_ENCOMENDANTE, "txt_CNPJ_Encomendante_DI", 20),
      texto(&D::UF_ENCOMENDANTE, "txt_UF_Encomendante_DI", 5),
      texto(&D::COD_EXPORTADOR, "txt_Cod_Exportador_DI", 60),
      },
      kDominiosDi);
  return m;
}

// Built in the same way as the declaration's map, with VALOR_DESCONTO_ADICAO as the one box that
// takes a number rule. The fields named as numbers of the addition and of its sequence are texts,
// so no range or decimals apply to them.
const std::vector<Coluna>& CAIXAS_DI_ADICAO() {
  using A = Adicao;
  static const std::vector<Coluna> m = comDominios(
      {
      texto(&A::N_ADICAO, "txt_N_ADICAO_DI", 20),
      texto(&A::N_SEQUENCIAL, "txt_N_Seq_Ad_DI", 20),
      texto(&A::COD_FABRICANTE, "txt_Cod_Fabricante_Ad", 60),
      numero(&A::VALOR_DESCONTO_ADICAO, "txt_Desconto_Ad_DI", K::Simples),
      texto(&A::N_DRAWBACK_CONCESSORIO, "txt_DrawBack_Concessorio", 30),
      },
      kDominiosDiAdicao);
  return m;
}

// Tells the writer the item's key, its parent column and what stops a write: the item's own
// EXCLUIDO with its message, and the state of its invoice. The tables of the declaration and
// addition read the item through this one, so a state added here reaches their saves as well.
const ord::Tabela& TABELA_ITENS() {
  static const ord::Tabela t = {.nome = QStringLiteral("NOTA_FISCAL_SAIDA_ITENS"),
                                .chave = QStringLiteral("ID_NOTA_FISCAL_SAIDA_ITEM"),
                                .pai = QStringLiteral("ID_NOTA_FISCAL_SAIDA"),
                                .estados = {{QStringLiteral("EXCLUIDO"), MSG_ITEM_EXCLUIDO}},
                                .documentos = {notaDoItem()}};
  return t;
}
// The first call also builds TABELA_ITENS, which the helper uses to describe a living item. The
// item's table does not refer back, so the statics cannot wait on each other.
const ord::Tabela& TABELA_DI() {
  static const ord::Tabela t = tabela("NOTA_FISCAL_SAIDA_ITENS_DI", "ID_NOTA_FISCAL_SAIDA_ITEM_DI");
  return t;
}
const ord::Tabela& TABELA_DI_ADICAO() {
  static const ord::Tabela t = tabela("NOTA_FISCAL_SAIDA_ITENS_DI_ADICAO", "ID_NOTA_FISCAL_SAIDA_ITEM_DI_AD");
  return t;
}

namespace {
// Finds the IdsItem member that holds a column's id, or null when there is none. Each id column of
// the item map needs an entry here. Without one, guardarId would drop the id without a word and
// idGuardado would answer 0 for it.
qint64 IdsItem::*membroId(const QString& coluna) {
  using E = IdsItem;
  static const QHash<QString, qint64 E::*> membros = {
      {QStringLiteral("ID_ITEM"), &E::ID_ITEM},
      {QStringLiteral("ID_NCM"), &E::ID_NCM},
      {QStringLiteral("ID_CFOP"), &E::ID_CFOP},
      {QStringLiteral("ID_PEDIDO_VENDA"), &E::ID_PEDIDO_VENDA},
      {QStringLiteral("ID_PEDIDO_VENDA_ITEM"), &E::ID_PEDIDO_VENDA_ITEM},
      {QStringLiteral("ID_Unidade"), &E::ID_Unidade},
      {QStringLiteral("ID_ORIGEM"), &E::ID_ORIGEM},
      {QStringLiteral("ID_CST_ICMS"), &E::ID_CST_ICMS},
      {QStringLiteral("ID_CST_IPI"), &E::ID_CST_IPI},
      {QStringLiteral("ID_CST_PIS"), &E::ID_CST_PIS},
      {QStringLiteral("ID_CST_COFINS"), &E::ID_CST_COFINS},
      {QStringLiteral("ID_CRT"), &E::ID_CRT},
      {QStringLiteral("ID_CELI"), &E::ID_CELI},
      {QStringLiteral("ID_MOTIVO_ICMS_DESON"), &E::ID_MOTIVO_ICMS_DESON},
      {QStringLiteral("ID_CEST"), &E::ID_CEST},
      {QStringLiteral("ID_ESTOQUE_DEPOSITO"), &E::ID_ESTOQUE_DEPOSITO},
      {QStringLiteral("ID_ENTIDADE_VENDEDOR"), &E::ID_ENTIDADE_VENDEDOR},
  };
  return membros.value(coluna, nullptr);
}
}  // namespace

// The 0 has two meanings: the id held is 0, or the column has no member. Callers that must tell
// them apart cannot do so from this result.
qint64 idGuardado(const IdsItem& e, const QString& coluna) {
  const auto m = membroId(coluna);
  return m ? e.*m : 0;
}

// Changes the one member and does no check on the id, so 0 clears it. A column without a member is
// ignored.
void guardarId(IdsItem& e, const QString& coluna, qint64 id) {
  if (const auto m = membroId(coluna)) e.*m = id;
}

// Gives the text a box shows when an item is loaded, or nullopt when there is none to give. The
// cases go from special to general: no load, a lookup, an id shown as its number, an empty column,
// and last a formatted value. Ids are taken from e, so carregarIds must have run for this row
// first, or the texts would be those of the item held before.
std::optional<QString> textoCarga(const Coluna& c, const ord::Linha& l, const IdsItem& e) {
  if (c.carga == Carga::Nenhuma || c.caixa.isEmpty()) return std::nullopt;
  if (c.carga == Carga::Consulta) {
    // The id usually sits under the box's own column. The product code is the exception: its
    // idConsulta sends it to ID_ITEM. With product 37 held, the lookup is asked for 37 whatever
    // code the row stores.
    const qint64 i = idGuardado(e, c.idConsulta.isEmpty() ? c.coluna : c.idConsulta);
    // Called for an id of 0 as well, so each lookup must accept 0. A column set to Carga::Consulta
    // must have a lookup, since calling an empty std::function throws.
    return c.consulta(i);
  }
  // Reached by an id column loaded with Carga::Simples, as the order box is. An item without an
  // order holds 0 and so shows "0".
  if (c.fonte == F::Id) return QString::number(idGuardado(e, c.coluna));
  // Keeps an empty column out of the formatting below, so a null amount does not turn up as 0,00.
  // With `sempre` the row's text is returned as it stands, which lets an empty description replace
  // the one before it.
  if (c.fonte != F::Marca && !presente(l, c.coluna)) {
    return c.sempre ? std::optional<QString>(l.texto(c.coluna)) : std::nullopt;
  }
  // The general case: a flag, or a column with a value, in the box's own format. A VALOR_FRETE of
  // 7,5 under Centavos gives 7,50.
  return ord::textoDaColuna(c, l);
}

// Copies the row's ids into e by walking the item map, so an id column joins the load by having an
// entry there and a member in membroId. Members that are not overwritten keep what e held when it
// came in.
void carregarIds(const ord::Linha& l, IdsItem& e) {
  for (const Coluna& c : CAIXAS_ITEM()) {
    if (c.fonte != F::Id) continue;
    // Read straight from the row by column name, so the row must hold all id columns of the map,
    // as the one from LINHA_ITEM does with its SELECT *.
    const qint64 i = l.inteiro(c.coluna);
    // A saved item without a warehouse or salesperson keeps the frame's (none after clearing).
    const bool soPositivo = c.coluna == QLatin1String("ID_ESTOQUE_DEPOSITO") ||
                            c.coluna == QLatin1String("ID_ENTIDADE_VENDEDOR");
    // With warehouse 3 held, a row with 0 leaves 3 and a row with 5 sets 5. For the other ids a 0
    // is stored too: an item without an NCM must not inherit the NCM of the item loaded before it.
    if (!soPositivo || i > 0) guardarId(e, c.coluna, i);
  }
}

// ---------------------------------------------------------------- the typed rows

// Each field under its column's name, so that the name is written once.
#define CAMPO(c) {QStringLiteral(#c), &T::c, false}
// The third value sets `mantido`. The #c turns the field's name into the column's name, so
// renaming a struct field changes the column it is written to. T must be an alias of the row type
// in the function that uses the macro.
#define MANTIDO(c) {QStringLiteral(#c), &T::c, true}

// The columns an item's save writes, and the source of the names for its boxes. VALOR_TRIB is here
// with no box in CAIXAS_ITEM, so its value has to be set on the Item by code. The item's own key
// and its invoice's id are absent and do not come out of VALORES_ITEM.
const std::vector<Campo<Item>>& CAMPOS_ITEM() {
  using T = Item;
  static const std::vector<Campo<T>> m = {
      CAMPO(ID_ITEM),
      CAMPO(ID_PEDIDO_VENDA_ITEM),
      CAMPO(ID_ENTIDADE_VENDEDOR),
      CAMPO(Percentual_Rep),
      CAMPO(ID_CRT),
      CAMPO(ID_CST_ICMS),
      CAMPO(ID_CST_IPI),
      CAMPO(ID_CST_PIS),
      CAMPO(ID_CST_COFINS),
      CAMPO(ID_ORIGEM),
      CAMPO(ID_PEDIDO_VENDA),
      CAMPO(NUM_ITEM),
      CAMPO(DESCRI_ITEM),
      CAMPO(COD_ITEM),
      CAMPO(N_PED_COMPRA_CLI),
      CAMPO(N_PED_COMPRA_CLI_ITEM),
      CAMPO(ID_CFOP),
      CAMPO(ID_NCM),
      CAMPO(ID_Unidade),
      CAMPO(QUANTIDADE),
      CAMPO(VALOR_UNITARIO),
      CAMPO(VALOR_DESCONTO),
      CAMPO(VALOR_OUTRAS),
      CAMPO(VALOR_FRETE),
      CAMPO(VALOR_SEGURO),
      CAMPO(VALOR_SUBTOTAL),
      CAMPO(IND_TOT_FAZ_PARTE),
      CAMPO(ID_ESTOQUE_DEPOSITO),
      CAMPO(Destinada_Industrialicacao),
      CAMPO(Escala_Irrelevante),
      CAMPO(Escala_CNPJ_Fabricante),
      CAMPO(Escala_Codigo),
      CAMPO(Rastreio_Numero),
      CAMPO(Rastreio_Quantidade),
      CAMPO(Rastreio_Data_Producao),
      CAMPO(Rastreio_Data_Validade),
      CAMPO(Rastreio_Codigo_Agregacao),
      CAMPO(MODALIDADE_BC),
      CAMPO(ALIQ_ICMS),
      CAMPO(ALIQ_RED_BC_ICMS),
      CAMPO(VALOR_BC_ICMS),
      CAMPO(VALOR_DIF_ICMS_OP),
      CAMPO(ALIQ_DIF_ICMS_OP),
      CAMPO(VALOR_ICMS_DIFERIDO),
      CAMPO(VALOR_ICMS),
      CAMPO(MODALIDADE_BC_ST),
      CAMPO(ALIQ_MVA_ST),
      CAMPO(ALIQ_RED_BC_ICMS_ST),
      CAMPO(VALOR_BC_ICMS_ST),
      CAMPO(ALIQ_ICMS_ST),
      CAMPO(VALOR_ICMS_ST),
      CAMPO(UF_ICMS_ST),
      CAMPO(ALIQ_BC_OP),
      CAMPO(VALOR_BC_ICMS_ST_RET),
      CAMPO(VALOR_ICMS_ST_RET),
      CAMPO(ALIQ_DESON_ICMS),
      CAMPO(VALOR_ICMS_DESON),
      CAMPO(ID_MOTIVO_ICMS_DESON),
      CAMPO(ALIQ_ICMS_CRED_SN),
      CAMPO(VALOR_CRED_ICMS_SN),
      CAMPO(VALOR_BC_ICMS_ST_UF_DEST),
      CAMPO(VALOR_ICMS_ST_UF_DEST),
      CAMPO(ALIQ_FCP),
      CAMPO(ID_CEST),
      MANTIDO(VALOR_BC_ICMS_UF_DEST),
      MANTIDO(ALIQ_ICMS_UF_DEST),
      MANTIDO(ALIQ_ICMS_INTER_UF),
      MANTIDO(ALIQ_PROV_PART_ICMS),
      MANTIDO(VALOR_ICMS_FCP_UF_DEST),
      MANTIDO(VALOR_ICMS_INTER_DEST),
      MANTIDO(VALOR_ICMS_INTER_REMET),
      CAMPO(VALOR_BC_FCP_ST),
      CAMPO(ALIQ_FCP_ST),
      CAMPO(VALOR_FCP_ST),
      CAMPO(ALIQ_pST_Consumidor_Final),
      CAMPO(VALOR_BC_FCP_ST_Ret),
      CAMPO(ALIQ_FCP_ST_Ret),
      CAMPO(VALOR_FCP_ST_Ret),
      CAMPO(ALIQ_FCP_ICMS),
      CAMPO(VALOR_FCP_ICMS),
      CAMPO(VALOR_ICMS_SUBSTITUTO),
      CAMPO(ALIQ_Red_BC_Efet),
      CAMPO(VALOR_BC_Efet),
      CAMPO(ALIQ_ICMS_Efet),
      CAMPO(VALOR_ICMS_Efet),
      CAMPO(VALOR_BC_ICMS_ANTES_REDUCAO),
      CAMPO(ID_CELI),
      CAMPO(VALOR_BC_IPI),
      CAMPO(ALIQ_IPI),
      CAMPO(VALOR_IPI),
      CAMPO(VALOR_BC_II),
      CAMPO(ALIQ_II),
      CAMPO(VALOR_DESP_ADU),
      CAMPO(VALOR_II),
      CAMPO(VALOR_IOF_II),
      MANTIDO(MODALIDADE_BC_PIS_ST),
      CAMPO(VALOR_BC_PIS),
      CAMPO(ALIQ_PIS),
      CAMPO(VALOR_PIS),
      CAMPO(QUANT_BC_PROD_PIS),
      CAMPO(VALOR_ALIQ_PIS),
      MANTIDO(MODALIDADE_BC_COFINS_ST),
      CAMPO(VALOR_BC_COFINS),
      CAMPO(ALIQ_COFINS),
      CAMPO(QUANT_BC_PROD_COFINS),
      CAMPO(VALOR_ALIQ_COFINS),
      CAMPO(VALOR_COFINS),
      CAMPO(InfAdProd),
      CAMPO(VALOR_TRIB),
  };
  return m;
}

// Holds the declaration's own data and neither its key nor its owners. SALVAR_DECLARACAO appends
// the two owner ids to these values, so adding them here would name those columns twice in one
// write.
const std::vector<Campo<Declaracao>>& CAMPOS_DI() {
  using T = Declaracao;
  static const std::vector<Campo<T>> m = {
      CAMPO(N_DI),
      CAMPO(DATA_DI),
      CAMPO(LOCAL_DESEMBARACO_UF),
      CAMPO(LOCAL_DESEMBARACO),
      CAMPO(DATA_DESEMBARACO),
      CAMPO(TIPO_VIA_TRANSPORTE),
      CAMPO(VALOR_AFRMM),
      CAMPO(TIPO_INTERMEDIO),
      CAMPO(CNPJ_ENCOMENDANTE),
      CAMPO(UF_ENCOMENDANTE),
      CAMPO(COD_EXPORTADOR),
  };
  return m;
}

// The same rule as for the declaration: the owner ids stay out, because the save appends them.
const std::vector<Campo<Adicao>>& CAMPOS_DI_ADICAO() {
  using T = Adicao;
  static const std::vector<Campo<T>> m = {
      CAMPO(N_ADICAO),
      CAMPO(N_SEQUENCIAL),
      CAMPO(COD_FABRICANTE),
      CAMPO(VALOR_DESCONTO_ADICAO),
      CAMPO(N_DRAWBACK_CONCESSORIO),
  };
  return m;
}

#undef CAMPO
#undef MANTIDO

namespace {

// A field's column as the row writer takes it: an amount as a double, a key
// or a whole number as a 64-bit integer, a flag 1 or 0, an empty text, an
// invalid date and an absent optional NULL; a `mantido` field left absent
// writes nothing.
template <class T>
typename ord::ColunasLinha<T>::Coluna colunaDoCampo(const Campo<T>& c) {
  // The visit resolves the field's type when compiling, one branch for each alternative of the
  // variant. The return type is spelt out because all branches must yield the same one.
  return std::visit(
      [&](auto membro) -> typename ord::ColunasLinha<T>::Coluna {
        using Tipo = std::decay_t<decltype(std::declval<T>().*membro)>;
        // Texts are settled first and `mantido` is not looked at for them: a plain QString cannot
        // tell "absent" from "empty". A field meant to keep its stored value must therefore be an
        // optional, even when it holds text.
        if constexpr (std::is_same_v<Tipo, QString>) {
          return {membro, c.coluna, ord::textoOuNulo};
        } else if constexpr (requires(Tipo v) { v.has_value(); }) {
          // Two kinds of nothing are kept apart here. For a kept field an absent value returns no
          // QVariant at all, so the column stays out of the write. For an ordinary optional the
          // default conversion below writes null. An ALIQ_ICMS_UF_DEST left absent keeps its
          // stored 18, while one holding 0 writes 0.
          if (c.mantido) {
            return {membro, c.coluna, [](const Tipo& v) -> std::optional<QVariant> {
                      if (!v) return std::nullopt;
                      return QVariant(*v);
                    }};
          }
          return {membro, c.coluna};
        } else {
          // Plain numbers, flags, ids and dates have no absent state of their own and use the
          // writer's default conversion for their type.
          return {membro, c.coluna};
        }
      },
      c.membro);
}

// Turns a declared list into a writer with the same columns in the same order. The writer gets its
// own vector, so it does not depend on the list afterwards.
template <class T>
ord::ColunasLinha<T> colunasDe(const std::vector<Campo<T>>& campos) {
  std::vector<typename ord::ColunasLinha<T>::Coluna> colunas;
  colunas.reserve(campos.size());
  for (const Campo<T>& c : campos) colunas.push_back(colunaDoCampo(c));
  return ord::ColunasLinha<T>(std::move(colunas));
}

}  // namespace

// Built once from CAMPOS_ITEM, since resolving over a hundred fields again at each save would be
// wasted work. A change to the list therefore reaches both the boxes and the writer.
const ord::ColunasLinha<Item>& COLUNAS_ITEM() {
  static const ord::ColunasLinha<Item> c = colunasDe(CAMPOS_ITEM());
  return c;
}

const ord::ColunasLinha<Declaracao>& COLUNAS_DI() {
  static const ord::ColunasLinha<Declaracao> c = colunasDe(CAMPOS_DI());
  return c;
}

const ord::ColunasLinha<Adicao>& COLUNAS_DI_ADICAO() {
  static const ord::ColunasLinha<Adicao> c = colunasDe(CAMPOS_DI_ADICAO());
  return c;
}

// The step from a typed row to column and value pairs. Kept fields that are absent are left out,
// so the number of pairs can differ from one item to the next.
ord::Valores VALORES_ITEM(const Item& i) { return COLUNAS_ITEM().valores(i); }
ord::Valores VALORES_DI(const Declaracao& d) { return COLUNAS_DI().valores(d); }
ord::Valores VALORES_DI_ADICAO(const Adicao& a) { return COLUNAS_DI_ADICAO().valores(a); }

// ---------------------------------------------------------------- rows

void TRAVA_NOTA(ord::Banco& b, qint64 idNota) {
  // The invoice's states as the writer reads them (notaDoItem), read at the
  // start of every item save: kept prepared on the session.
  static const QString sql[2] = {
      QStringLiteral("SELECT EXCLUIDO, CANCELADA FROM NOTA_FISCAL_SAIDA WHERE ID_NOTA_FISCAL_SAIDA = ?"),
      QStringLiteral("SELECT EXCLUIDO, CANCELADA FROM NOTA_FISCAL_SAIDA WHERE ID_NOTA_FISCAL_SAIDA = ? FOR UPDATE")};
  // On PostgreSQL the row is locked until the transaction ends, so nobody can cancel or delete the
  // invoice between this check and the item's write. That holds only if the caller has the
  // transaction open already. Other engines get the plain select and no row lock is asked for.
  ord::Cursor l = b.cursorPreparado(sql[b.motor() == ord::Motor::PostgreSQL ? 1 : 0], {idNota});
  // An invoice that is not found is refused like a deleted one. The deleted state is tested before
  // the cancelled one, so an invoice with both flags gives the message about deletion. The row
  // must be fetched before column 0 is read, which the order of the two tests ensures.
  if (!l.proxima() || l.inteiro(0) != 0) throw ord::Recusa(ord::MSG_REGISTRO_EXCLUIDO);
  if (l.inteiro(1) != 0) throw ord::Recusa(MSG_ITEM_DE_NOTA_CANCELADA);
}

// Serves both the declaration and the addition, with the table and key names taken from t. Should
// an item have more than one row, the lowest key wins, so loading and saving settle on the same
// one. Gives nullopt when the item has none.
std::optional<ord::Linha> LINHA_DECLARACAO(ord::Banco& b, const ord::Tabela& t, qint64 idItemNota) {
  return b.primeira(
      QStringLiteral("SELECT * FROM %1 WHERE ID_NOTA_FISCAL_SAIDA_ITEM = ? ORDER BY %2").arg(t.nome, t.chave),
      {idItemNota});
}

// Inserts or updates the one row that an item has in t. The item must already be saved, because
// idItemNota goes into the row, and itemNovo must be true only for an item inserted in this same
// save: for an older one it would skip the search and add a second row.
void SALVAR_DECLARACAO(ord::Banco& b, const ord::Tabela& t, qint64 idNota, qint64 idItemNota, ord::Valores colunas,
                       const ord::Carimbo& c, bool itemNovo) {
  // The owner ids go in on updates as well as inserts, and after the fields, so the incoming
  // values must not contain them already.
  colunas.emplace_back(QStringLiteral("ID_NOTA_FISCAL_SAIDA_ITEM"), idItemNota);
  colunas.emplace_back(QStringLiteral("ID_NOTA_FISCAL_SAIDA"), idNota);
  // A new item has no row yet: no look for one.
  const std::optional<ord::Linha> l = itemNovo ? std::nullopt : LINHA_DECLARACAO(b, t, idItemNota);
  if (l) {
    // The key comes from the row just found, so the caller never has to carry it. Suppose item 81
    // has declaration 9: row 9 is updated, and with no row found a new one is inserted under item
    // 81.
    ord::atualizarLinha(b, t, l->inteiro(t.chave), std::move(colunas), c);
  } else {
    ord::inserirLinha(b, t, std::move(colunas), c);
  }
}

// Reads the whole row by its key, with no lock and no filter on EXCLUIDO: a deleted item is
// returned too, and the caller has to look at the flag if it matters. Gives nullopt when the key
// does not exist.
std::optional<ord::Linha> LINHA_ITEM(ord::Banco& b, qint64 idItemNota) {
  return b.primeira(QStringLiteral("SELECT * FROM NOTA_FISCAL_SAIDA_ITENS WHERE ID_NOTA_FISCAL_SAIDA_ITEM = ?"),
                    {idItemNota});
}

}  // namespace MDL_NF_ITENS
