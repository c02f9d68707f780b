/*
 * Fills the database with sample invoices by inserting rows directly, without going through any
 * screen or tax calculation. The builders share one path: a customer and its address come first,
 * because the invoice row carries their keys, then the invoice, then its items and whatever hangs
 * on them, such as titles, products or import declarations. Amounts and totals are typed in by
 * hand, so a changed item does not move the invoice totals. Invoice keys run from 57 to 63 and
 * numbers from 1520 to 1526, which keeps the samples from clashing when several are built in one
 * database. A column that is not mentioned keeps the default of the shared helper.
 */
#include "notas_exemplo.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

#include "apoio_arquivos.h"

namespace teste {

namespace {

// Decodes the literal as UTF-8 whatever the machine's locale is, so names such as "Ávila" reach
// the database with their accents intact.
QString s(const char* t) { return QString::fromUtf8(t); }
// An invalid QVariant, which is neither 0 nor an empty text. Given as an override it takes the
// place of a helper's default, whereas leaving the column out would let that default through.
const QVariant NULO;

// Adds a receivable tied to the invoice by ID_NOTA_FISCAL_SAIDA. The initial and the current due
// date start equal, and `mais` is merged last, so a caller can replace any of these columns or add
// one, as the cancelled title does.
qint64 titulo(qint64 idNota, const QDate& vencimento, const QVariant& valor, const ord::Valores& mais = {}) {
  return inserir("C_PAGAR_RECEBER", "ID_C_PAGAR_RECEBER",
                 com({{"ID_NOTA_FISCAL_SAIDA", idNota},
                      {"C_RECEBER", 1},
                      {"Data_Vencimento_Inicial", vencimento},
                      {"Data_Vencimento", vencimento},
                      {"Valor_Final", valor}},
                     mais));
}

// A customer with its main address in São Paulo.
qint64 cliente(const ord::Valores& entidade, const ord::Valores& endereco, qint64* idEndereco) {
  // The participant goes in first because the address needs its key. In both merges the caller's
  // values win over the defaults, so an empty `endereco` gives the complete São Paulo address. The
  // address key is written through `idEndereco` without a test, so the pointer must not be null;
  // the participant key is the return value.
  const qint64 id = criarParticipante(com({{"Tipo_Cliente", 1}}, entidade));
  *idEndereco = criarEndereco(id, com({{"Rua", s("Rua das Flores")},
                                       {"Numero", s("10")},
                                       {"Bairro", s("Jardim")},
                                       {"Cod_Cidade", s("3550308")},
                                       {"ID_CIDADE", idCidade("3550308")},
                                       {"ID_ESTADO", idEstado("SP")},
                                       {"CEP", s("04001000")},
                                       {"Cod_Pais", s("1058")},
                                       {"ID_PAIS", idPais("1058")}},
                                      endereco));
  return id;
}

}  // namespace

qint64 notaVendaInterna() {
  qint64 end = 0;
  // Only street, number, complement, district and CEP are replaced here; city, state and country
  // stay those of the helper. The CEP has seven digits, as a number that lost its leading zero
  // would, where the helper's own has eight.
  const qint64 cli = cliente({{"RazaoSocial", s("Comércio Ávila & Filhos Ltda.")},
                              {"CNPJ", s("99888777000166")},
                              {"Contribuinte_ICMS", 1},
                              {"IE", s("110042490115")},
                              {"Email_NFe", s("nfe@avila.com.br")},
                              {"Telefone", s("(11) 2222-1111")}},
                             {{"Rua", s("Av. Paulista")},
                              {"Numero", s("1000")},
                              {"Complemento", s("Conj. 51")},
                              {"Bairro", s("Bela Vista")},
                              {"CEP", s("1310100")}},
                             &end);
  // The helper must have somewhere to write the address key, although the invoice refers to the
  // carrier by its participant key alone.
  qint64 endTransp = 0;
  // The carrier's one address is of type COBRANCA, so a search for a main address finds none for
  // it. Its name has 68 characters, more than the 60 the NF-e layout allows for a name, so it
  // exercises the length limit.
  const qint64 transp = cliente({{"RazaoSocial", s("Transportes Rápidos do Vale do Paraíba e Litoral Norte Paulista Ltda")},
                                 {"CNPJ", s("44555666000177")},
                                 {"IE", s("206123456111")}},
                                {{"TIPO_END", s("COBRANCA")}, {"Rua", s("Rod. Presidente Dutra, km 140")}}, &endTransp);
  // NATUREZA_OPERACAO has 80 characters, again beyond a 60-character field. TT_VALOR_TRIB carries
  // a third decimal, so two places need rounding (98765.436 becomes 98765.44), and TT_OUTRAS is
  // negative. Tidying these values would remove the edge cases they stand for.
  const qint64 nota = criarNota(
      57, cli, end,
      {{"NATUREZA_OPERACAO", s("Venda de produção do estabelecimento com entrega futura, frete incluído e seguro")},
       {"MODALIDADE_FRETE", s("0 - do emitente")},
       {"ID_ENTIDADE_TRANSP", transp},
       {"PLACA_VEICULO", s("ABC1D23")},
       {"SIGLA_UF_PLACA", s("SP")},
       {"RNTC_VEICULO", s("12345678")},
       {"QUANT_VOLUME", 3},
       {"ESPECIE_VOLUME", s("Caixa")},
       {"MARCA_VOLUME", s("Exemplo")},
       {"NUMERACAO_VOLUME", s("1 a 3")},
       {"PESO_LIQUIDO", 12.5},
       {"PESO_BRUTO", 13.0},
       {"OBS", s("Pedido 4521")},
       {"MEIO_PAGAMENTO_DESCRICAO", s("Boleto em 3 vezes")},
       {"TT_BC_ICMS", 1500.0},
       {"TT_VALOR_ICMS", 270.0},
       {"TT_VALOR_PRODUTOS", 1050.0},
       {"TT_VALOR_DESCONTO", 50.0},
       {"TT_VALOR_IPI", 106.0},
       {"TT_VALOR_PIS", 16.5},
       {"TT_VALOR_COFINS", 76.0},
       {"TT_VALOR_NOTA", 1000.0},
       {"TT_VALOR_FATURA", 1000.0},
       {"TT_VALOR_TRIB", 98765.436},
       {"TT_OUTRAS", -12.5}});
  // The live titles add up to the billed total: 333.33 + 0.00 + 666.67 = 1000.00. Changing one of
  // them means changing another or TT_VALOR_FATURA.
  titulo(nota, QDate(2022, 3, 26), 333.33);
  // A live title of zero, placed between the other two, so that leaving it out or keeping it
  // changes the numbering of the one after it.
  titulo(nota, QDate(2022, 4, 25), 0.0);
  titulo(nota, QDate(2022, 5, 25), 666.67);
  // Cancelled through the override. If it were counted, the titles would add up to 1099.00 instead
  // of 1000.00.
  titulo(nota, QDate(2022, 6, 24), 99.0, {{"CANCELADA", 1}});

  // A product deleted after the sale keeps its code and GTIN in the file.
  criarProduto(501, {{"EAN_GTIN", s("7891234567895")}, {"EAN_Trib_GTIN", s("7891234567895")}, {"EXCLUIDO", 1}});
  // Products 502 and 503 have nothing set but their keys, so unlike 501 they bring no GTIN from
  // here.
  criarProduto(502);
  criarProduto(503);
  // Ten pieces at 12.3456789 make 123.456789, stored as 123.46, so the unit price needs more
  // decimals than the subtotal. The taxes stand on a round base of 1000.00 and not on that
  // subtotal: 18% gives 180.00, IPI at 10% gives 100.00, PIS at 1.65% gives 16.50 and COFINS at
  // 7.6% gives 76.00. The discount is stored as a negative amount.
  criarItem(nota, {{"ID_ITEM", 501},
                   {"DESCRI_ITEM", s("Parafuso sextavado M6 x 20 (aço)")},
                   {"QUANTIDADE", 10.0},
                   {"VALOR_UNITARIO", 12.3456789},
                   {"VALOR_SUBTOTAL", 123.46},
                   {"VALOR_DESCONTO", -1.0},
                   {"N_PED_COMPRA_CLI", s("PC-77")},
                   {"N_PED_COMPRA_CLI_ITEM", s("1")},
                   {"VALOR_TRIB", 250.5},
                   {"MODALIDADE_BC", s("3 - Valor Operacional")},
                   {"VALOR_BC_ICMS", 1000.0},
                   {"ALIQ_ICMS", 18.0},
                   {"VALOR_ICMS", 180.0},
                   {"ID_CST_IPI", idCstIpi("50")},
                   {"VALOR_BC_IPI", 1000.0},
                   {"ALIQ_IPI", 10.0},
                   {"VALOR_IPI", 100.0},
                   {"VALOR_BC_PIS", 1000.0},
                   {"ALIQ_PIS", 1.65},
                   {"VALOR_PIS", 16.5},
                   {"VALOR_BC_COFINS", 1000.0},
                   {"ALIQ_COFINS", 7.6},
                   {"VALOR_COFINS", 76.0}});
  // The deleted item sits between live ones on purpose: a reader that counted it would number the
  // next item 3 instead of 2.
  criarItem(nota, {{"ID_ITEM", 999}, {"EXCLUIDO", 1}, {"DESCRI_ITEM", s("Item excluído")}});
  // Tax substitution worked through: 2 x 1.50 = 3.00, and 18% of it is 0.54. A margin of 40%
  // raises the base to 4.20, whose 18% is 0.756; less the 0.54 already due, 0.216 remains, stored
  // as 0.22. IPI goes by unit, 3 x 2.00 = 6.00, and no IPI code is given, so the helper's "99"
  // stays.
  criarItem(nota, {{"ID_ITEM", 502},
                   {"QUANTIDADE", 2.0},
                   {"VALOR_UNITARIO", 1.5},
                   {"VALOR_SUBTOTAL", 3.0},
                   {"ID_CST_ICMS", idCstIcms("10")},
                   {"MODALIDADE_BC", s("3 - Valor Operacional")},
                   {"MODALIDADE_BC_ST", s("4 - Margem Valor")},
                   {"VALOR_BC_ICMS", 3.0},
                   {"ALIQ_ICMS", 18.0},
                   {"VALOR_ICMS", 0.54},
                   {"ALIQ_MVA_ST", 40.0},
                   {"VALOR_BC_ICMS_ST", 4.2},
                   {"VALOR_ICMS_ST", 0.22},
                   {"VALOR_FCP_ICMS", 5.0},
                   {"QUANT_UNID_IPI", 3.0},
                   {"VALOR_UNID_IPI", 2.0},
                   {"VALOR_IPI", 6.0}});
  // Reduced base with a surcharge: 18% of 500.00 is 90.00 and 2% is 10.00. IPI at 5% of 131072.01
  // is 6553.6005, stored as 6553.60. PIS goes by quantity, 10 x 0.1234 = 1.234, stored as 1.23,
  // while COFINS has a code and no amounts. The exemption reason is looked up by its text, since
  // its key is not fixed here.
  criarItem(nota, {{"ID_ITEM", 503},
                   {"VALOR_FRETE", 15.5},
                   {"ID_CST_ICMS", idCstIcms("20")},
                   {"ID_MOTIVO_ICMS_DESON", idDe("MOTIVO_DESON_ICMS", "ID_MOTIVO_DESON_ICMS", "Motivo_Deson_ICMS",
                                                 s("9 - Outros"))},
                   {"ALIQ_RED_BC_ICMS", 33.33},
                   {"VALOR_BC_ICMS", 500.0},
                   {"ALIQ_ICMS", 18.0},
                   {"VALOR_ICMS", 90.0},
                   {"ALIQ_FCP_ICMS", 2.0},
                   {"VALOR_FCP_ICMS", 10.0},
                   {"VALOR_ICMS_DESON", 10.0},
                   {"ID_CST_IPI", idCstIpi("50")},
                   {"VALOR_BC_IPI", 131072.01},
                   {"ALIQ_IPI", 5.0},
                   {"VALOR_IPI", 6553.6},
                   {"ID_CST_PIS", idCstPis("03")},
                   {"QUANT_BC_PROD_PIS", 10.0},
                   {"VALOR_ALIQ_PIS", 0.1234},
                   {"VALOR_PIS", 1.23},
                   {"ID_CST_COFINS", idCstCofins("06")}});
  return nota;
}

// The customer is in Rio de Janeiro and the issuer in São Paulo, which is what makes the sale
// interstate and brings in the share of the destination state.
qint64 notaInterestadualNaoContribuinte() {
  qint64 end = 0;
  // The CNPJ column also holds a person's CPF, told apart by its 11 digits. City and state have to
  // be replaced together, as code and as keys, or the address would mix two states. The trailing
  // space in the number and the hyphen in the CEP are deliberate untidy input.
  const qint64 cli = cliente({{"RazaoSocial", s("José da Silva")},
                              {"CNPJ", s("52998224725")},
                              {"Contribuinte_ICMS", 0},
                              {"IE", s("ISENTO")},
                              {"Telefone", s("(21) 9 8888-7777")}},
                             {{"Rua", s("Rua Barão de Mesquita")},
                              {"Numero", s("500 ")},
                              {"Bairro", s("Tijuca")},
                              {"Cod_Cidade", s("3304557")},
                              {"ID_CIDADE", idCidade("3304557")},
                              {"ID_ESTADO", idEstado("RJ")},
                              {"CEP", s("20540-001")}},
                             &end);
  // Exit is on the day after issue, at 14:05:09, so a mix-up of the two dates or a lost leading
  // zero in the time shows. The destination totals of 2.00 and 6.00 are those of the first item
  // alone.
  const qint64 nota = criarNota(58, cli, end,
                                {{"NUMERO_NFe", 1521},
                                 {"DESTINO_OPERACAO", s("2 - Operação interestadual")},
                                 {"CONSUMIDOR_FINAL", s("1 - Consumidor final")},
                                 {"DATA_SAIDA", QDate(2022, 2, 25)},
                                 {"HORA_SAIDA", QTime(14, 5, 9)},
                                 {"MODALIDADE_FRETE", s("1 - do destinatário/remtente")},
                                 {"TT_VALOR_PRODUTOS", 300000.01},
                                 {"TT_VALOR_NOTA", 300000.01},
                                 {"TT_VALOR_FATURA", 300000.01},
                                 {"TT_VALOR_FCP_UF_Dest", 2.0},
                                 {"TT_VALOR_ICMS_UF_Dest", 6.0}});
  // The destination state receives the difference between its rate and the interstate one: 18% -
  // 12% = 6% of 100.00, which is 6.00, with a share of 100%. The 2% surcharge on the same base
  // gives 2.00.
  criarItem(nota, {{"ID_CFOP", idCfop("6108")},
                   {"VALOR_UNITARIO", 300000.01},
                   {"VALOR_SUBTOTAL", 300000.01},
                   {"VALOR_BC_ICMS", 100.0},
                   {"ALIQ_ICMS", 12.0},
                   {"VALOR_ICMS", 12.0},
                   {"VALOR_BC_ICMS_UF_DEST", 100.0},
                   {"ALIQ_FCP", 2.0},
                   {"ALIQ_ICMS_UF_DEST", 18.0},
                   {"ALIQ_ICMS_INTER_UF", 12.0},
                   {"ALIQ_PROV_PART_ICMS", 100.0},
                   {"VALOR_ICMS_FCP_UF_DEST", 2.0},
                   {"VALOR_ICMS_INTER_DEST", 6.0}});
  // Without ICMS the item owes nothing to the destination state.
  criarItem(nota, {{"ID_CFOP", idCfop("6108")},
                   {"VALOR_ICMS", 0.0},
                   {"VALOR_BC_ICMS_UF_DEST", 100.0},
                   {"VALOR_ICMS_INTER_DEST", 6.0}});
  return nota;
}

qint64 notaImportacao() {
  qint64 end = 0;
  // This CNPJ is stored with its punctuation, 18 characters instead of 14, so its length alone
  // does not tell a company from a person. The empty address means the helper's defaults are used
  // whole.
  const qint64 cli = cliente({{"RazaoSocial", s("Importadora Exemplo S/A")},
                              {"CNPJ", s("12.345.678/0001-95")},
                              {"Contribuinte_ICMS", 1},
                              {"Inscr_Suframa", s("200100300")}},
                             {}, &end);
  const qint64 nota = criarNota(59, cli, end, {{"NUMERO_NFe", 1522}});
  // The CEST row writes the NCM as plain digits and the NCM row below writes the same digits with
  // dots, so matching the two needs the punctuation removed. Both rows come before the item, which
  // stores their keys.
  const qint64 cest = inserir("CEST", "ID_CEST", {{"CEST", s("01.001.00")}, {"NCM_SH", s("84713012")}});
  const qint64 ncm = inserir("NCM", "ID_NCM", {{"NCM", s("8471.30.12")}});
  // The import tax itself is zero while its base and the customs expenses are not, so a test on
  // the tax amount alone would take the item for one without import data.
  const qint64 item =
      criarItem(nota, {{"ID_ORIGEM", idOrigem("1")},
                       {"ID_NCM", ncm},
                       {"ID_CEST", cest},
                       {"ID_Unidade", idUnidade("Kg")},
                       {"Escala_Irrelevante", 1},
                       {"Escala_CNPJ_Fabricante", s("11222333000181")},
                       {"Escala_Codigo", s("SP123456")},
                       {"FCI", s("B01F70AF-10BF-4B1F-848C-65FF57F616FE")},
                       {"InfAdProd", s("Lote importado; conferir etiqueta")},
                       {"Rastreio_Numero", s("L2022-01")},
                       {"Rastreio_Quantidade", 50.0},
                       {"Rastreio_Data_Producao", QDate(2022, 1, 10)},
                       {"Rastreio_Data_Validade", QDate(2024, 1, 10)},
                       {"Rastreio_Codigo_Agregacao", s("AG1")},
                       {"VALOR_BC_II", 500.0},
                       {"VALOR_DESP_ADU", 20.0},
                       {"VALOR_II", 0.0}});
  // Kept as a value because the three declarations below are copies of it; a change here reaches
  // all of them except in the columns they override.
  const ord::Valores di = {{"ID_NOTA_FISCAL_SAIDA_ITEM", item},
                           {"ID_NOTA_FISCAL_SAIDA", nota},
                           {"N_DI", s("2201234567")},
                           {"DATA_DI", QDate(2022, 1, 5)},
                           {"LOCAL_DESEMBARACO", s("Porto de Santos")},
                           {"LOCAL_DESEMBARACO_UF", s("SP")},
                           {"DATA_DESEMBARACO", QDate(2022, 1, 20)},
                           {"TIPO_VIA_TRANSPORTE", s("1 - Marítima")},
                           {"VALOR_AFRMM", 0.0},
                           {"TIPO_INTERMEDIO", s("2 - Por Conta e Ordem")},
                           {"CNPJ_ENCOMENDANTE", s("12.345.678/0001-95")},
                           {"UF_ENCOMENDANTE", s("SP")},
                           {"COD_EXPORTADOR", s("EXP01")}};
  inserir("NOTA_FISCAL_SAIDA_ITENS_DI", "ID_NOTA_FISCAL_SAIDA_ITEM_DI", di);
  // The second declaration differs in number and transport route. Its route code has two digits,
  // so reading just the first character would turn 10 into 1, the code of the first declaration.
  inserir("NOTA_FISCAL_SAIDA_ITENS_DI", "ID_NOTA_FISCAL_SAIDA_ITEM_DI",
          com(di, {{"N_DI", s("2201234568")}, {"TIPO_VIA_TRANSPORTE", s("10 - Entrada / Saída Ficta")}}));
  // A deleted copy with the number of the first declaration; if it were read, that number would
  // appear twice.
  inserir("NOTA_FISCAL_SAIDA_ITENS_DI", "ID_NOTA_FISCAL_SAIDA_ITEM_DI", com(di, {{"EXCLUIDO", 1}}));
  // The addition is tied to the item and the invoice, and names no declaration. Its discount is
  // zero and not null.
  inserir("NOTA_FISCAL_SAIDA_ITENS_DI_ADICAO", "ID_NOTA_FISCAL_SAIDA_ITEM_DI_AD",
          {{"ID_NOTA_FISCAL_SAIDA_ITEM", item},
           {"ID_NOTA_FISCAL_SAIDA", nota},
           {"N_ADICAO", s("1")},
           {"N_SEQUENCIAL", s("1")},
           {"COD_FABRICANTE", s("FAB9")},
           {"VALOR_DESCONTO_ADICAO", 0.0}});
  return nota;
}

qint64 notaCsosn101() {
  qint64 end = 0;
  const qint64 cli = cliente({{"RazaoSocial", s("Mercado Bom Preço ME")},
                              {"CNPJ", s("33444555000122")},
                              {"Contribuinte_ICMS", 1},
                              {"IE", s("123.456.789.110")},
                              {"Inscr_Municipal", s("5544")}},
                             {}, &end);
  // The billed 95.00 and the change of 5.00 add up to 100.00, the price of the single item.
  const qint64 nota = criarNota(60, cli, end,
                                {{"NUMERO_NFe", 1523},
                                 {"MEIO_PAGAMENTO", s("01 - Dinheiro")},
                                 {"TIPO_PAGAMENTO", s("0 - Pagamento à vista")},
                                 {"TT_VALOR_FATURA", 95.0},
                                 {"TT_VALOR_TROCO", 5.0},
                                 {"UF_EMBARQUE", s("SP")},
                                 {"LOCAL_EMBARQUE", s("Porto de Santos")},
                                 {"LOCAL_DESPACHO", s("Santos")}});
  // PIS goes by quantity, 10 x 0.50 = 5.00, and so does its substitution, 2 x 0.10 = 0.20. COFINS
  // goes by rate, 3% of 100.00 = 3.00. Its substitution has both a base with a rate, 1% of 100.00
  // = 1.00, and a quantity, so it covers the case in which the two ways meet. The three-digit code
  // 101 comes from the same table as the two-digit ones.
  criarItem(nota, {{"ID_CST_ICMS", idCstIcms("101")},
                   {"ID_CST_IPI", idCstIpi("53")},
                   {"ID_CST_PIS", idCstPis("99")},
                   {"QUANT_BC_PROD_PIS", 10.0},
                   {"VALOR_ALIQ_PIS", 0.5},
                   {"VALOR_PIS", 5.0},
                   {"QUANT_BC_PROD_PIS_ST", 2.0},
                   {"VALOR_ALIQ_PIS_ST", 0.1},
                   {"VALOR_PIS_ST", 0.2},
                   {"ID_CST_COFINS", idCstCofins("49")},
                   {"VALOR_BC_COFINS", 100.0},
                   {"ALIQ_COFINS", 3.0},
                   {"VALOR_COFINS", 3.0},
                   {"VALOR_BC_COFINS_ST", 100.0},
                   {"ALIQ_COFINS_ST", 1.0},
                   {"QUANT_BC_PROD_COFINS_ST", 4.0},
                   {"VALOR_CONFINS_ST", 1.0}});
  return nota;
}

qint64 notaEntregaOutroEndereco() {
  qint64 end = 0;
  const qint64 cli = cliente({{"RazaoSocial", s("Distribuidora Campinas Ltda")},
                              {"CNPJ", s("22333444000155")},
                              {"Contribuinte_ICMS", 1},
                              {"IE", s("244123456119")},
                              {"Email_NFe", s("fiscal@dcampinas.com.br")}},
                             {}, &end);
  // A second address of the same customer. The street is the same as in the main one, so number,
  // district and city tell them apart, and it has a state registration of its own.
  const qint64 entrega = criarEndereco(cli, {{"TIPO_END", s("ENTREGA")},
                                             {"Rua", s("Rua das Flores")},
                                             {"Numero", s("20")},
                                             {"Complemento", s("Galpão 2")},
                                             {"Bairro", s("Distrito Industrial")},
                                             {"Cod_Cidade", s("3509502")},
                                             {"ID_CIDADE", idCidade("3509502")},
                                             {"ID_ESTADO", idEstado("SP")},
                                             {"CEP", s("13050000")},
                                             {"Cod_Pais", s("1058")},
                                             {"ID_PAIS", idPais("1058")},
                                             {"IE", s("244999888111")}});
  // The invoice gets the key of the delivery address and not `end`, and that difference is the
  // whole case. The note text has outer spaces, a line break and a bar; the bar also separates the
  // fields of the file, so written as it is it would open another field.
  const qint64 nota = criarNota(61, cli, entrega,
                                {{"NUMERO_NFe", 1524},
                                 {"OBS", s("  Entregar no galpão\r\nHorário comercial | portão 2  ")},
                                 {"TT_VALOR_FATURA", 100.0}});
  criarItem(nota);
  return nota;
}

qint64 notaMarketplace() {
  qint64 end = 0;
  const qint64 cli = cliente({{"RazaoSocial", s("Maria Oliveira")}, {"CNPJ", s("39053344705")}}, {}, &end);
  const qint64 loja = criarParticipante(
      {{"RazaoSocial", s("Loja Virtual Exemplo S/A")}, {"Fantasia", s("Loja Virtual S/A")}, {"CNPJ", s("55.666.777/0001-88")}});
  // The billed 200.00 is the two default items at 100.00 each.
  const qint64 nota = criarNota(62, cli, end,
                                {{"NUMERO_NFe", 1525},
                                 {"CONSUMIDOR_FINAL", s("1 - Consumidor final")},
                                 {"ID_ENTIDADE_MARKETPLACE", loja},
                                 {"MEIO_PAGAMENTO", s("99 - Outros")},
                                 {"MEIO_PAGAMENTO_DESCRICAO", s("Troca de mercadorias")},
                                 {"TT_VALOR_FATURA", 200.0}});
  // Both products ask for their own code to be sent, and they differ in what COD_EXT_ITEM holds.
  criarProduto(601, {{"Enviar_CodInterno_NFe", 1}, {"COD_EXT_ITEM", s("ABC-123")}});
  criarProduto(602, {{"Enviar_CodInterno_NFe", 1}, {"COD_EXT_ITEM", s("")}});
  criarItem(nota, {{"ID_ITEM", 601}});
  criarItem(nota, {{"ID_ITEM", 602}});
  return nota;
}

// Missing data comes in two forms here: amounts and texts are null, while the keys of reference
// rows are 0. A reader has to cope with both.
qint64 notaNulos() {
  const qint64 cli = criarParticipante({{"Tipo_Cliente", 1}});
  const qint64 end = criarEndereco(cli, {{"CEP", s("")}});
  // The delivery address key is 0 although the customer does have an address row. Each null must
  // be spelled out, because a column left out would receive the ordinary value of the helper.
  const qint64 nota = criarNota(
      63, cli, 0,
      {{"NUMERO_NFe", 1526},     {"SERIE", NULO},           {"MODELO", NULO},
       {"NATUREZA_OPERACAO", NULO}, {"HORA_EMISSAO", NULO}, {"TIPO_OPERACAO", NULO},
       {"DESTINO_OPERACAO", NULO}, {"FORMATO_IMPRESSAO", NULO}, {"TIPO_EMISSAO", NULO},
       {"FINALIDADE_EMISSAO", NULO}, {"CONSUMIDOR_FINAL", NULO}, {"COMPRADOR_PRESENTE", NULO},
       {"PROCESSO_EMISSAO", NULO}, {"TIPO_PAGAMENTO", NULO},   {"MEIO_PAGAMENTO", NULO},
       {"MODALIDADE_FRETE", NULO}, {"ID_ENTIDADE_MARKETPLACE", NULO}, {"TT_BC_ICMS", NULO},
       {"TT_VALOR_FCP_ST_Ret", NULO}, {"TT_VALOR_NOTA", NULO},  {"TT_VALOR_FATURA", NULO},
       {"TT_VALOR_DESCONTO", NULO}, {"TT_VALOR_TRIB", NULO},    {"TT_VALOR_TROCO", NULO},
       {"TT_VALOR_ICMS_UF_Remet", NULO}});
  Q_UNUSED(end);
  // Everything empty but the unit and the NCM, without which no file is made.
  criarItem(nota, {{"ID_ITEM", 77777},
                   {"DESCRI_ITEM", NULO},
                   {"ID_CFOP", 0},
                   {"QUANTIDADE", NULO},
                   {"VALOR_UNITARIO", NULO},
                   {"VALOR_SUBTOTAL", NULO},
                   {"VALOR_FRETE", NULO},
                   {"ID_ORIGEM", 0},
                   {"ID_CST_ICMS", 0},
                   {"ID_CST_IPI", 0},
                   {"ID_CST_PIS", 0},
                   {"ID_CST_COFINS", 0},
                   {"ID_CELI", 0},
                   {"VALOR_TRIB", NULO},
                   {"VALOR_BC_ICMS", NULO},
                   {"VALOR_ICMS", NULO},
                   {"ALIQ_ICMS_CRED_SN", NULO}});
  return nota;
}

}  // namespace teste
