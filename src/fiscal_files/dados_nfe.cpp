/*
 * Gathers from the database what one outgoing invoice needs for its file, and fills the reference
 * look-ups its items use. The column lists at the top supply both the SELECT text and the names
 * the rows are read by, so the two cannot drift apart. Loading goes from the invoice to the
 * emitter and the emitter's main address, and stops at the first of these that is missing. After
 * that the client, items, carrier, marketplace and titles are read, and a missing one leaves its
 * part empty. Rows that hang on items are read for the whole invoice at once and joined to them in
 * memory.
 */
#include "fiscal_files/dados_nfe.h"

#include <QMultiHash>

#include "foundation/mdl_globais.h"

namespace MDL_NF_ELETRONICA::interno {

using arquivos_fiscais::lerFonte;
using arquivos_fiscais::lerFontes;
using arquivos_fiscais::Ref;

// Built on the first call and kept until the program ends, so a reference to it, or a column
// position taken from it, stays valid.
const Colunas& colunasNota() {
  static const Colunas c = {
      "ID_NOTA_FISCAL_SAIDA", "NUMERO_NFe", "SERIE", "MODELO", "NATUREZA_OPERACAO", "DATA_EMISSAO",
      "HORA_EMISSAO", "DATA_SAIDA", "HORA_SAIDA", "TIPO_OPERACAO", "DESTINO_OPERACAO", "FORMATO_IMPRESSAO",
      "TIPO_EMISSAO", "FINALIDADE_EMISSAO", "CONSUMIDOR_FINAL", "COMPRADOR_PRESENTE", "PROCESSO_EMISSAO",
      "DATA_CONTINGENCIA", "HORA_CONTINGENCIA", "JUST_CONTINGENCIA", "ID_ENTIDADE_MARKETPLACE", "BA02_refNFe",
      "ID_ENTIDADE_CLIENTE", "ID_ENTIDADE_END", "ID_ENTIDADE_TRANSP", "MODALIDADE_FRETE", "PLACA_VEICULO",
      "SIGLA_UF_PLACA", "RNTC_VEICULO", "QUANT_VOLUME", "ESPECIE_VOLUME", "MARCA_VOLUME", "NUMERACAO_VOLUME",
      "PESO_LIQUIDO", "PESO_BRUTO", "OBS", "MEIO_PAGAMENTO", "MEIO_PAGAMENTO_DESCRICAO", "TIPO_PAGAMENTO",
      "TT_BC_ICMS", "TT_VALOR_ICMS", "TT_VALOR_ICMS_Deson", "TT_VALOR_FCP", "TT_BC_ICMS_ST", "TT_VALOR_ICMS_ST",
      "TT_VALOR_FCP_ST", "TT_VALOR_FCP_ST_Ret", "TT_VALOR_PRODUTOS", "TT_VALOR_FRETE", "TT_VALOR_SEGURO",
      "TT_VALOR_DESCONTO", "TT_VALOR_II", "TT_VALOR_IPI", "TT_VALOR_IPI_DEVOL", "TT_VALOR_PIS", "TT_VALOR_COFINS",
      "TT_OUTRAS", "TT_VALOR_NOTA", "TT_VALOR_TRIB", "TT_VALOR_FCP_UF_Dest", "TT_VALOR_ICMS_UF_Dest",
      "TT_VALOR_ICMS_UF_Remet", "TT_VALOR_FATURA", "TT_VALOR_TROCO", "UF_EMBARQUE", "LOCAL_EMBARQUE",
      "LOCAL_DESPACHO"};
  return c;
}

// One list for the four parties read through entidadeViva (emitter, client, carrier and
// marketplace): a column added for one is read for all of them.
const Colunas& colunasEntidade() {
  static const Colunas c = {"ID_ENTIDADE", "RazaoSocial", "Fantasia", "IE", "IE_SUBS", "Inscr_Municipal",
                            "Inscr_Suframa", "CNAE", "ID_CRT", "CNPJ", "Telefone", "Contribuinte_ICMS",
                            "Email_NFe"};
  return c;
}

const Colunas& colunasEndereco() {
  static const Colunas c = {"ID_ENTIDADE_END", "Rua", "Numero", "Complemento", "Bairro", "Cod_Cidade",
                            "ID_CIDADE", "ID_ESTADO", "CEP", "Cod_Pais", "ID_PAIS", "IE"};
  return c;
}

// ID_NOTA_FISCAL_SAIDA_ITEM and ID_ITEM must stay in the list even if no field writes them:
// carregarDados uses them to find the item's declarations, additions and product.
const Colunas& colunasItem() {
  static const Colunas c = {
      "ID_NOTA_FISCAL_SAIDA_ITEM", "ID_ITEM", "InfAdProd", "DESCRI_ITEM", "ID_NCM", "ID_CEST",
      "Escala_Irrelevante", "Escala_CNPJ_Fabricante", "Escala_Codigo", "ID_CFOP", "ID_Unidade", "QUANTIDADE",
      "VALOR_UNITARIO", "VALOR_SUBTOTAL", "VALOR_FRETE", "VALOR_SEGURO", "VALOR_DESCONTO", "VALOR_OUTRAS",
      "IND_TOT_FAZ_PARTE", "N_PED_COMPRA_CLI", "N_PED_COMPRA_CLI_ITEM", "FCI", "Rastreio_Numero",
      "Rastreio_Quantidade", "Rastreio_Data_Producao", "Rastreio_Data_Validade", "Rastreio_Codigo_Agregacao",
      // ICMS
      "ID_ORIGEM", "ID_CST_ICMS", "ID_MOTIVO_ICMS_DESON", "MODALIDADE_BC", "MODALIDADE_BC_ST", "UF_ICMS_ST",
      "VALOR_TRIB", "ALIQ_RED_BC_ICMS", "VALOR_BC_ICMS", "ALIQ_ICMS", "VALOR_DIF_ICMS_OP", "ALIQ_DIF_ICMS_OP",
      "VALOR_ICMS_DIFERIDO", "VALOR_ICMS", "ALIQ_FCP_ICMS", "VALOR_FCP_ICMS", "ALIQ_MVA_ST", "ALIQ_RED_BC_ICMS_ST",
      "VALOR_BC_ICMS_ST", "ALIQ_ICMS_ST", "VALOR_ICMS_ST", "VALOR_BC_FCP_ST", "ALIQ_FCP_ST", "VALOR_FCP_ST",
      "ALIQ_BC_OP", "VALOR_BC_ICMS_ST_RET", "ALIQ_pST_Consumidor_Final", "VALOR_ICMS_SUBSTITUTO",
      "VALOR_ICMS_ST_RET", "VALOR_BC_FCP_ST_Ret", "ALIQ_FCP_ST_Ret", "VALOR_FCP_ST_Ret", "VALOR_ICMS_DESON",
      "ALIQ_ICMS_CRED_SN", "VALOR_CRED_ICMS_SN", "VALOR_BC_ICMS_ST_UF_DEST", "VALOR_ICMS_ST_UF_DEST",
      "ALIQ_Red_BC_Efet", "VALOR_BC_Efet", "ALIQ_ICMS_Efet", "VALOR_ICMS_Efet",
      // ICMS due to the destination state
      "VALOR_BC_ICMS_UF_DEST", "ALIQ_FCP", "ALIQ_ICMS_UF_DEST", "ALIQ_ICMS_INTER_UF", "ALIQ_PROV_PART_ICMS",
      "VALOR_ICMS_FCP_UF_DEST", "VALOR_ICMS_INTER_DEST", "VALOR_ICMS_INTER_REMET",
      // IPI and import tax
      "ID_CELI", "ID_CST_IPI", "CNPJ_PROD_EX", "COD_SELO_IPI", "QUANT_SELO_IPI", "VALOR_BC_IPI", "ALIQ_IPI",
      "QUANT_UNID_IPI", "VALOR_UNID_IPI", "VALOR_IPI", "VALOR_BC_II", "VALOR_DESP_ADU", "VALOR_II",
      "VALOR_IOF_II",
      // PIS and COFINS
      "ID_CST_PIS", "VALOR_BC_PIS", "ALIQ_PIS", "VALOR_PIS", "QUANT_BC_PROD_PIS", "VALOR_ALIQ_PIS",
      "VALOR_BC_PIS_ST", "ALIQ_PIS_ST", "QUANT_BC_PROD_PIS_ST", "VALOR_ALIQ_PIS_ST", "VALOR_PIS_ST",
      "ID_CST_COFINS", "VALOR_BC_COFINS", "ALIQ_COFINS", "VALOR_COFINS", "QUANT_BC_PROD_COFINS",
      "VALOR_ALIQ_COFINS", "VALOR_BC_COFINS_ST", "ALIQ_COFINS_ST", "QUANT_BC_PROD_COFINS_ST",
      "VALOR_ALIQ_COFINS_ST", "VALOR_CONFINS_ST"};
  return c;
}

// ID_ITEM is the key by which the products are matched to the items.
const Colunas& colunasProduto() {
  static const Colunas c = {"ID_ITEM", "Enviar_CodInterno_NFe", "COD_EXT_ITEM", "EAN_GTIN", "EAN_Trib_GTIN"};
  return c;
}

const Colunas& colunasDeclaracao() {
  static const Colunas c = {"ID_NOTA_FISCAL_SAIDA_ITEM", "N_DI", "DATA_DI", "LOCAL_DESEMBARACO",
                            "LOCAL_DESEMBARACO_UF", "DATA_DESEMBARACO", "TIPO_VIA_TRANSPORTE", "VALOR_AFRMM",
                            "TIPO_INTERMEDIO", "CNPJ_ENCOMENDANTE", "UF_ENCOMENDANTE", "COD_EXPORTADOR"};
  return c;
}

// The only key here is the item's, so additions are grouped by item and not by declaration: an
// item with two declarations has the additions of both in one list.
const Colunas& colunasAdicao() {
  static const Colunas c = {"ID_NOTA_FISCAL_SAIDA_ITEM", "N_ADICAO", "N_SEQUENCIAL", "COD_FABRICANTE",
                            "VALOR_DESCONTO_ADICAO", "N_DRAWBACK_CONCESSORIO"};
  return c;
}

const Colunas& colunasTitulo() {
  static const Colunas c = {"Data_Vencimento", "Valor_Final"};
  return c;
}

namespace {

// The keys of the invoice's live items, for the statements that read what hangs on them.
const QString kItensVivos = QStringLiteral(
    "SELECT ID_NOTA_FISCAL_SAIDA_ITEM FROM NOTA_FISCAL_SAIDA_ITENS WHERE ID_NOTA_FISCAL_SAIDA = ? AND EXCLUIDO = 0");

// A key of 0 means no party was chosen and costs no query. A deleted party gives the same result
// as an absent one, so callers need only test existe().
Fonte entidadeViva(ord::Banco& b, qint64 id) {
  if (id == 0) return {};
  return lerFonte(b, colunasEntidade(),
                  QStringLiteral("SELECT %1 FROM ENTIDADE WHERE ID_ENTIDADE = ? AND EXCLUIDO = 0")
                      .arg(colunasEntidade().lista()),
                  {id});
}

// The participant's first live address; of type "PRINCIPAL" (in any letter case) when principal.
Fonte primeiroEndereco(ord::Banco& b, qint64 idEntidade, bool principal) {
  // The lowest ID_ENTIDADE_END wins. With live addresses 7 (another type) and 9 (PRINCIPAL),
  // principal gives 9 and without it 7.
  return lerFonte(b, colunasEndereco(),
                  QStringLiteral("SELECT %1 FROM ENTIDADE_ENDERECO WHERE ID_ENTIDADE = ? AND EXCLUIDO = 0%2"
                                 " ORDER BY ID_ENTIDADE_END")
                      .arg(colunasEndereco().lista(),
                           principal ? QStringLiteral(" AND UPPER(TIPO_END) = 'PRINCIPAL'") : QString()),
                  {idEntidade});
}

// Rows that hang on the items (declarations, additions), grouped by item.
QHash<qint64, std::vector<Fonte>> porItem(std::vector<Fonte> linhas) {
  QHash<qint64, std::vector<Fonte>> r;
  // Rows are appended as they arrive, so the order within an item is that of the statement's ORDER
  // BY. The row's content is moved only inside push_back, after its key has been read.
  for (Fonte& f : linhas) r[f.inteiro("ID_NOTA_FISCAL_SAIDA_ITEM")].push_back(std::move(f));
  return r;
}

// Makes one call per reference column, whatever the number of items: 11 for an invoice of 2 items
// or of 500. The row condition must stay the same as that of the items' SELECT, or an item could
// carry a key that was not asked for here.
void carregarReferenciasItens(arquivos_fiscais::Referencias& refs, qint64 idNota) {
  struct Uso {
    Ref ref;
    const char* coluna;
  };
  static const Uso usos[] = {
      {Ref::Origem, "ID_ORIGEM"},   {Ref::CstIcms, "ID_CST_ICMS"},   {Ref::MotivoDeson, "ID_MOTIVO_ICMS_DESON"},
      {Ref::CstIpi, "ID_CST_IPI"},  {Ref::Celi, "ID_CELI"},          {Ref::CstPis, "ID_CST_PIS"},
      {Ref::CstCofins, "ID_CST_COFINS"}, {Ref::Ncm, "ID_NCM"},      {Ref::Cest, "ID_CEST"},
      {Ref::Cfop, "ID_CFOP"},       {Ref::Unidade, "ID_Unidade"},
  };
  for (const Uso& u : usos) {
    // The column name comes from the fixed table above and is put into the SQL text, since a name
    // cannot be a bound parameter; the invoice key is bound.
    refs.carregar(u.ref,
                  QStringLiteral("SELECT %1 FROM NOTA_FISCAL_SAIDA_ITENS WHERE ID_NOTA_FISCAL_SAIDA = ? AND EXCLUIDO = 0")
                      .arg(QString::fromLatin1(u.coluna)),
                  {idNota});
  }
}

}  // namespace

// Callers must test nota, emitente and enderecoEmitente, in that order, before using the rest: the
// first that does not exist tells where loading stopped. On such an early return the parts after
// it are empty and refs has received nothing from here.
DadosNfe carregarDados(ord::Banco& b, qint64 idNota, arquivos_fiscais::Referencias& refs) {
  DadosNfe d;
  d.nota = lerFonte(b, colunasNota(),
                    QStringLiteral("SELECT %1 FROM NOTA_FISCAL_SAIDA WHERE ID_NOTA_FISCAL_SAIDA = ? AND EXCLUIDO = 0")
                        .arg(colunasNota().lista()),
                    {idNota});
  if (!d.nota.existe()) return d;
  d.emitente = entidadeViva(b, MDL_GLOBAIS::ID_ENTIDADE_LOGADA);
  if (!d.emitente.existe()) return d;
  d.enderecoEmitente = primeiroEndereco(b, MDL_GLOBAIS::ID_ENTIDADE_LOGADA, true);
  if (!d.enderecoEmitente.existe()) return d;

  // The trade name is that of the logged company's own ENTIDADE row, found through EMPRESAS, which
  // need not be the row read into emitente. A NULL becomes an empty text.
  const QVariant fantasia = b.escalar(
      QStringLiteral("SELECT E.Fantasia FROM EMPRESAS EM INNER JOIN ENTIDADE E ON E.ID_ENTIDADE = EM.ID_ENTIDADE "
                     "WHERE EM.ID_EMPRESA = ?"),
      {MDL_GLOBAIS::ID_EMPRESA_LOGADA});
  d.fantasiaEmpresa = fantasia.isNull() ? QString() : fantasia.toString();

  const qint64 idCliente = d.nota.inteiro("ID_ENTIDADE_CLIENTE");
  d.cliente = entidadeViva(b, idCliente);
  // A missing client does not stop the load; its address is looked up only when the client itself
  // is live.
  if (d.cliente.existe()) d.enderecoCliente = primeiroEndereco(b, idCliente, true);
  // Found by the address's own key, so neither its type nor the participant it belongs to plays a
  // part.
  d.enderecoEntrega = lerFonte(
      b, colunasEndereco(),
      QStringLiteral("SELECT %1 FROM ENTIDADE_ENDERECO WHERE ID_ENTIDADE_END = ? AND EXCLUIDO = 0")
          .arg(colunasEndereco().lista()),
      {d.nota.inteiro("ID_ENTIDADE_END")});

  // The items and what hangs on them, each in one statement.
  std::vector<Fonte> itens = lerFontes(
      b, colunasItem(),
      QStringLiteral("SELECT %1 FROM NOTA_FISCAL_SAIDA_ITENS WHERE ID_NOTA_FISCAL_SAIDA = ? AND EXCLUIDO = 0 "
                     "ORDER BY ID_NOTA_FISCAL_SAIDA_ITEM")
          .arg(colunasItem().lista()),
      {idNota});
  // Keyed by product, because several items may sell the same one: the IN condition returns its
  // row once. ITEM is read with no EXCLUIDO condition.
  QHash<qint64, Fonte> produtos;
  for (Fonte& p : lerFontes(b, colunasProduto(),
                            QStringLiteral("SELECT %1 FROM ITEM WHERE ID_ITEM IN (SELECT ID_ITEM FROM "
                                           "NOTA_FISCAL_SAIDA_ITENS WHERE ID_NOTA_FISCAL_SAIDA = ? AND EXCLUIDO = 0)")
                                .arg(colunasProduto().lista()),
                            {idNota})) {
    // std::move is only a cast and insert takes its arguments by reference, so ID_ITEM is still
    // there to be read whichever argument is evaluated first.
    produtos.insert(p.inteiro("ID_ITEM"), std::move(p));
  }
  // Sorting by the declaration's key within the item gives its declarations the same order on
  // every run.
  auto declaracoes = porItem(lerFontes(
      b, colunasDeclaracao(),
      QStringLiteral("SELECT %1 FROM NOTA_FISCAL_SAIDA_ITENS_DI WHERE EXCLUIDO = 0 AND ID_NOTA_FISCAL_SAIDA_ITEM IN "
                     "(%2) ORDER BY ID_NOTA_FISCAL_SAIDA_ITEM, ID_NOTA_FISCAL_SAIDA_ITEM_DI")
          .arg(colunasDeclaracao().lista(), kItensVivos),
      {idNota}));
  auto adicoes = porItem(lerFontes(
      b, colunasAdicao(),
      QStringLiteral("SELECT %1 FROM NOTA_FISCAL_SAIDA_ITENS_DI_ADICAO WHERE EXCLUIDO = 0 AND "
                     "ID_NOTA_FISCAL_SAIDA_ITEM IN (%2) ORDER BY ID_NOTA_FISCAL_SAIDA_ITEM, "
                     "ID_NOTA_FISCAL_SAIDA_ITEM_DI_AD")
          .arg(colunasAdicao().lista(), kItensVivos),
      {idNota}));
  d.itens.reserve(itens.size());
  for (Fonte& i : itens) {
    // Both keys are copied out first: the braces below are evaluated from left to right, so the
    // row has already been moved away when the look-ups run.
    const qint64 chave = i.inteiro("ID_NOTA_FISCAL_SAIDA_ITEM");
    const qint64 produto = i.inteiro("ID_ITEM");
    // value() returns a copy, or an empty row or list when the key is absent. Items 51 and 52 of
    // product 8 thus each hold its row, and an item with no declaration gets an empty list.
    d.itens.push_back({std::move(i), produtos.value(produto), declaracoes.value(chave), adicoes.value(chave)});
  }
  // Must run before the items' fields are turned into text, as those that hold a key take their
  // code or name from refs.
  carregarReferenciasItens(refs, idNota);

  const qint64 idTransp = d.nota.inteiro("ID_ENTIDADE_TRANSP");
  d.transportadora = entidadeViva(b, idTransp);
  // Unlike the emitter and the client, the carrier may have an address of any type: its first live
  // one is taken.
  if (d.transportadora.existe()) d.enderecoTransportadora = primeiroEndereco(b, idTransp, false);
  d.marketplace = entidadeViva(b, d.nota.inteiro("ID_ENTIDADE_MARKETPLACE"));
  // Titles come in the order of their keys, not of their due dates: key 30 due in May stands
  // before key 31 due in April. Cancelled and deleted ones are left out.
  d.titulos = lerFontes(b, colunasTitulo(),
                        QStringLiteral("SELECT %1 FROM C_PAGAR_RECEBER WHERE ID_NOTA_FISCAL_SAIDA = ? AND "
                                       "CANCELADA = 0 AND EXCLUIDO = 0 ORDER BY ID_C_PAGAR_RECEBER")
                            .arg(colunasTitulo().lista()),
                        {idNota});
  return d;
}

}  // namespace MDL_NF_ELETRONICA::interno
