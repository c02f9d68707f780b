/*
 * Fills a database with linked rows and returns their keys in one Mundo. Control runs straight
 * down construirMundo, and the order matters: each step stores its key in the struct and later
 * steps use it as a reference, so a step moved ahead of what it needs would write 0.
 * construirOrcamento comes late because it reads the company, customer, product and unit keys. The
 * helpers share the connection of CONEXAO_BANCO, which must already lead to the database to be
 * filled.
 */
#include "support/mundo.h"

#include "platform/banco.h"
#include "stock/mdl_estoque.h"
#include "sales/mdl_orcamento_operacoes.h"
#include "support/fabrica.h"

namespace teste {

namespace {

ord::Banco& b() { return ord::CONEXAO_BANCO(); }

// A MIN over no rows is NULL, which becomes key 0 here rather than an error.
qint64 chaveDe(const char* sql, const ord::Params& p = {}) { return b().escalar(QString::fromLatin1(sql), p).toLongLong(); }

// A participant with its "Principal" address in the city of that IBGE code.
qint64 participante(const ord::Valores& entidade, const char* codCidade, qint64* endereco = nullptr) {
  const qint64 id = b().inserir("ENTIDADE", "ID_ENTIDADE", entidade);
  const auto cidade = b().primeira("SELECT ID_CIDADE, ID_ESTADO FROM CIDADES WHERE Cod_Cidade = ?",
                                   {QString::fromLatin1(codCidade)});
  // The city must come from the reference rows; stopping here avoids an address without its city
  // and state keys.
  if (!cidade) throw ord::Erro(QStringLiteral("cidade %1 fora da carga").arg(QString::fromLatin1(codCidade)));
  // City and state keys come from the same CIDADES row, so they cannot disagree.
  const qint64 end = b().inserir(
      "ENTIDADE_ENDERECO", "ID_ENTIDADE_END",
      {{"ID_ENTIDADE", id}, {"TIPO_END", "Principal"}, {"Rua", "Rua das Flores"}, {"Numero", "100"},
       {"Bairro", "Centro"}, {"CEP", "01010000"}, {"Cod_Cidade", QString::fromLatin1(codCidade)},
       {"ID_CIDADE", cidade->inteiro("ID_CIDADE")}, {"ID_ESTADO", cidade->inteiro("ID_ESTADO")},
       {"Cod_Pais", "1058"}, {"ID_PAIS", chaveDe("SELECT MIN(ID_PAIS) FROM PAIS WHERE Cod_Pais = '1058'")}});
  if (endereco) *endereco = end;
  return id;
}

// A company is two rows: the participant with its address, then the EMPRESAS row pointing to it.
// `entidade` receives the participant's key and is read back at once, so it must not be null.
qint64 empresa(const QString& razao, const QString& fantasia, const QString& cnpj, qint64* entidade) {
  *entidade = participante({{"RazaoSocial", razao}, {"Fantasia", fantasia}, {"CNPJ", cnpj}, {"IE", "110042490114"},
                            {"ID_CRT", 3}, {"Telefone", "(11) 3333-4444"}, {"Email", "contato@exemplo.com.br"}},
                           "3550308");
  return b().inserir("EMPRESAS", "ID_EMPRESA", {{"ID_ENTIDADE", *entidade}});
}

// The quote of the road: its items written as the quote screen writes them,
// the structure brought by the quote module.
void construirOrcamento(Mundo& m) {
  // One fixed stamp serves the quote, its items, the structure and the follow-up, so these rows do
  // not depend on the day the tests run.
  const ord::Carimbo c{QDate(2024, 3, 1), QTime(9, 0, 0), QStringLiteral("ana")};
  // The price and the bill-of-materials line must be in place before the structure is loaded
  // further down, since the structure is valued from them.
  b().executar("UPDATE ITEM SET VALOR_VENDA = 3.75 WHERE ID_ITEM = ?", {m.produto2});
  m.linhaEstrutura = b().inserir("ITEM_ESTRUTURA", "ID_ITEM_ESTRUTURA",
                                 {{"ID_ITEM", m.produto1}, {"ID_ITEM_PRODUTO", m.produto2}, {"Quantidade", 2},
                                  {"ID_Unidade", m.unidade}});
  // Valor_Total is written by hand and must match the two items below: 10 x 12.50 + 8 x 3.75 = 125
  // + 30 = 155. Change it together with them.
  m.orcamento = ord::inserirLinha(b(), MDL_ORCAMENTO::TABELA_ORCAMENTO(),
                                  {{"ID_EMPRESA", m.empresa}, {"ID_ENTIDADE", m.cliente},
                                   {"ID_ENTIDADE_END", m.enderecoCliente}, {"ID_FORMA_PGTO", m.prazo},
                                   {"Tipo_Frete", "CIF"}, {"Status", "Aprovado"}, {"Desconto_Geral", 0},
                                   {"Valor_Total", 155.0}, {"Valor_Frete", 0.0}},
                                  c);
  // Writes one item under the quote, whose key goes in as the last argument, so the quote has to
  // exist first. With no discount, the original and final unit prices are the same, and the
  // subtotal is quantity times price.
  const auto item = [&](qint64 produto, const char* descricao, double qtde, double unitario, int prazo, int uteis) {
    return ord::inserirLinha(b(), MDL_ORCAMENTO::TABELA_ORCAMENTO_ITENS(),
                             {{"ID_ITEM", produto}, {"DESCRI_INT_ITEM", descricao}, {"ID_Unidade", m.unidade},
                              {"ID_NCM", m.ncm}, {"Quantidade", qtde}, {"Valor_Unitario_Original", unitario},
                              {"Aliq_Desconto", 0}, {"Valor_Unitario", unitario},
                              {"Valor_SubTotal", qtde * unitario}, {"ALIQ_ICMS", 18}, {"ALIQ_IPI", 5},
                              {"Valor_Frete", 0.0}, {"Valor_Seguro", 0.0}, {"Valor_Outras", 0.0},
                              {"Status", "Aprovado"}, {"Prazo_Entrega", prazo}, {"PrazoDiasUteis", uteis}},
                             c, m.orcamento);
  };
  m.itemOrcamento1 = item(m.produto1, "Parafuso sextavado M6", 10, 12.5, 10, 1);
  m.itemOrcamento2 = item(m.produto2, "Porca sextavada M6", 8, 3.75, 0, 0);
  // Needs the key of the item just written, because the structure is attached to that item. Only
  // the first product has a bill of materials.
  MDL_ORCAMENTO::CARREGAR_ESTRUTURA_DO_ITEM(b(), m.produto1, m.orcamento, m.itemOrcamento1, false, c);
  // The last change is dated 4 March, three days after the stamp, and the next contact falls a
  // week later, on the 11th.
  m.followup = ord::inserirLinha(b(), MDL_ORCAMENTO::TABELA_ORCAMENTO_FOLLOWUP(),
                                 {{"ID_EMPRESA", m.empresa}, {"ID_ORCAMENTO", m.orcamento},
                                  {"ID_ENTIDADE", m.cliente}, {"OBS", "Cliente aprovou por telefone"},
                                  {"STATUS_FOLLOWUP", "Positivo"}, {"DATA_ULT_ALT", QDate(2024, 3, 4)},
                                  {"HORA_ULT_ALT", c.hora}, {"USUARIO_ULT_ALT", c.usuario},
                                  {"DATA_PROX_CONTATO", QDate(2024, 3, 11)}},
                                 c);
}

}  // namespace

// Looks for the lowest live key with this code. A hit is updated with `valores` and keeps its
// other columns; otherwise a new row is inserted. Table and column names go into the SQL text and
// only the code is bound, so the names must be constants of the caller.
qint64 registroPorCodigo(const QString& tabela, const QString& chave, const QString& coluna, const QString& codigo,
                         const ord::Valores& valores) {
  const qint64 id =
      b().escalar(QStringLiteral("SELECT MIN(%1) FROM %2 WHERE %3 = ? AND EXCLUIDO = 0").arg(chave, tabela, coluna),
                  {codigo})
          .toLongLong();
  // Keys start above 0, so the 0 read from an empty MIN means that no live row has the code.
  if (id > 0) {
    if (!valores.empty()) b().atualizar(tabela, chave, id, valores);
    return id;
  }
  ord::Valores v = valores;
  // The code is added only for the insert, so callers leave it out of `valores`.
  v.emplace_back(coluna, codigo);
  return b().inserir(tabela, chave, v);
}

// The ICMS situation is taken from regime 3, the ID_CRT that empresa() gives both companies. A
// CFOP already in the reference data has its description and situations overwritten with these.
qint64 cfopComSituacoes(const QString& codigo) {
  return registroPorCodigo(
      "CFOP", "ID_CFOP", "CFOP", codigo,
      {{"Descricao", "Venda de mercadoria"},
       {"ID_ORIGEM", chaveDe("SELECT MIN(ID_ORIGEM) FROM ORIGEM")},
       {"ID_CST_ICMS", chaveDe("SELECT MIN(ID_CST_ICMS) FROM CST_ICMS WHERE ID_CRT = 3")},
       {"ID_CST_IPI", chaveDe("SELECT MIN(ID_CST_IPI) FROM CST_IPI")},
       {"ID_CST_PIS", chaveDe("SELECT MIN(ID_CST_PIS) FROM CST_PIS")},
       {"ID_CST_COFINS", chaveDe("SELECT MIN(ID_CST_COFINS) FROM CST_COFINS")},
       {"ID_CELI", chaveDe("SELECT MIN(ID_CELI) FROM CELI")},
       {"Gera_Receita", 1},
       {"Impor_ICMS", 0},
       {"Impor_IPI", 0},
       {"Impor_PIS", 0},
       {"Impor_COFINS", 0}});
}

Mundo construirMundo() {
  Mundo m;
  // Both CNPJs start with 60701190 and differ in the branch number, 0001 and 0002, so they read as
  // head office and branch of one firm.
  m.empresa = empresa("Ordanix Indústria Ltda", "Ordanix", "60701190000104", &m.entidadeEmpresa);
  m.empresa2 = empresa("Filial Dois Comércio Ltda", "Filial Dois", "60701190000295", &m.entidadeEmpresa2);

  // Comes before the customers, whose rows refer to this payment term.
  m.prazo = b().inserir("FORMA_PGTO", "ID_FORMA_PGTO",
                        {{"Descricao", "30/60/90"}, {"Parcelas", 3}, {"Taxa", 0}, {"Fator", 30}, {"Incremental", 30}});
  // City 3106200 is in Minas Gerais and the companies' 3550308 is in São Paulo, which makes a sale
  // to this customer interstate.
  m.cliente = participante({{"RazaoSocial", "Comércio Mineiro d'Ouro Ltda"}, {"Fantasia", "Mineiro"},
                            {"CNPJ", m.cnpjCliente}, {"IE", "0623079040081"}, {"Tipo_Cliente", 1},
                            {"Contribuinte_ICMS", 1}, {"ID_FORMA_PGTO", m.prazo}},
                           "3106200", &m.enderecoCliente);
  // The CNPJ column holds an 11-digit CPF here, and there is no IE.
  m.consumidor = participante({{"RazaoSocial", "José da Silva"}, {"CNPJ", "52998224725"}, {"Tipo_Cliente", 1},
                               {"Contribuinte_ICMS", 0}, {"ID_FORMA_PGTO", m.prazo}},
                              "3550308");

  // The unit and the NCM may already be in the reference data, so they are looked up by code
  // instead of simply inserted.
  m.unidade = registroPorCodigo("UNIDADES", "ID_Unidade", "Unidade", "PC", {{"Descricao", "Peça"}});
  m.ncm = registroPorCodigo("NCM", "ID_NCM", "NCM", "73181500", {{"ALIQUOTA_IPI", 5}});
  const auto produto = [&](const char* descricao, const char* codigo) {
    return b().inserir("ITEM", "ID_ITEM",
                       {{"DESCRI_INT_ITEM", descricao}, {"COD_INT_ITEM", codigo}, {"DESCRI_EXT_ITEM", descricao},
                        {"COD_EXT_ITEM", codigo}, {"ID_Unidade", m.unidade}, {"ID_NCM", m.ncm}, {"ALIQ_ICMS", 18},
                        {"ALIQ_IPI", 5}, {"ID_FINALIDADE_PROD", 1}, {"EAN_GTIN", "SEM GTIN"},
                        {"EAN_Trib_GTIN", "SEM GTIN"}});
  };
  m.produto1 = produto("Parafuso sextavado M6", "PX-01");
  m.produto2 = produto("Porca sextavada M6", "PC-02");
  // The triggers give each product a balance row in each warehouse.
  m.deposito1 = b().inserir("ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO", {{"Nome_Deposito", "Central"}});
  m.deposito2 = b().inserir("ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO", {{"Nome_Deposito", "Expedição"}});
  // Four postings of 100, one for each product in each warehouse, so each product opens with 200
  // in all.
  for (const qint64 dep : {m.deposito1, m.deposito2}) {
    for (const qint64 item : {m.produto1, m.produto2}) {
      MDL_ESTOQUE::ATUALIZA_ESTOQUE_DEPOSITO(ord::CONEXAO_BANCO(), dep, item, m.estoqueInicial, MDL_ESTOQUE::ADICIONA);
    }
  }
  m.cfop5102 = cfopComSituacoes("5102");
  m.cfop6102 = cfopComSituacoes("6102");
  m.modeloNfe = b().inserir("NOTA_FISCAL_SAIDA_MODELOS", "ID_MODELO_NFe",
                            {{"ID_EMPRESA", m.empresa}, {"Nome_Modelo", "Venda interestadual"},
                             {"ID_CFOP_PADRAO", m.cfop6102}});

  m.contaCaixa = b().inserir("PLANO_DE_CONTAS", "ID_PLANO_DE_CONTA",
                             {{"ID_EMPRESA", m.empresa}, {"Conta_Contabil", "1.1.01"}, {"DESCRICAO", "Caixa"}});
  m.contaClientes = b().inserir("PLANO_DE_CONTAS", "ID_PLANO_DE_CONTA",
                                {{"ID_EMPRESA", m.empresa}, {"Conta_Contabil", "1.1.02"}, {"DESCRICAO", "Clientes"}});
  // Two customers by two accounts make four map rows, all of company 1; company 2 gets none here.
  for (const qint64 quem : {m.cliente, m.consumidor}) {
    b().inserir("PLANO_DE_CONTAS_MAPA", "ID_MAPA_CONTAS",
                {{"ID_EMPRESA", m.empresa}, {"ID_ENTIDADE", quem}, {"ID_PLANO_DE_CONTA", m.contaCaixa},
                 {"Cliente", 1}, {"Baixa", 1}, {"Credito", 1}});
    b().inserir("PLANO_DE_CONTAS_MAPA", "ID_MAPA_CONTAS",
                {{"ID_EMPRESA", m.empresa}, {"ID_ENTIDADE", quem}, {"ID_PLANO_DE_CONTA", m.contaClientes},
                 {"Cliente", 1}, {"Provisao", 1}, {"Debito", 1}});
  }

  // The triggers give every user an access row, not enabled, for every company.
  m.ana = criarUsuario({"ana", m.senhaAna, "Ana Souza", {"Master"}});
  m.rui = criarUsuario({"rui", "s3nha-rui", "Rui Lima", {}});
  // Enabling comes after both companies and the user exist, as the access rows are made from that
  // pair. Rui stays without access to company 2.
  habilitar(m.ana, m.empresa);
  habilitar(m.ana, m.empresa2);
  habilitar(m.rui, m.empresa);

  // Purchasing.
  m.fornecedor1 = participante({{"RazaoSocial", "Aços Paulista Ltda"}, {"Tipo_Fornecedor", 1}}, "3550308");
  m.fornecedor2 = participante({{"RazaoSocial", "Metalúrgica d'Oeste S/A"}, {"Tipo_Fornecedor", 1}}, "3550308");
  m.compradora = criarUsuario({"bia", "s3nha-bia", "Bia Compras", {"Gestao_Compras", "Aprovar_Cotacao"}});
  // The values passed to criarUsuario carry no approval limit, so it is set on the finished row.
  b().executar("UPDATE USUARIOS SET Valor_Aprovado = ? WHERE ID_USUARIO = ?", {m.limiteCompradora, m.compradora});
  habilitar(m.compradora, m.empresa);
  // Reads the keys gathered so far and adds the quote's own to `m`, so it has to follow the
  // customer, payment term, products, unit and NCM.
  construirOrcamento(m);
  // The shop floor's machine, for the maintenance of the road.
  m.maquina = b().inserir("MAQUINAS_EQUIPAMENTOS", "ID_MAQUINA_EQUIPAMENTO",
                          {{"ID_EMPRESA", m.empresa}, {"Descricaco_Maq_Equip", "Torno CNC"}, {"Status", "Ativo"}});
  // The bank the road's boletos are collected through.
  m.banco = b().inserir("BANCOS", "ID_BANCO", {{"COD", "999"}, {"BANCO", "Banco da Estrada S.A."}});
  // Bank, account and agreement are written in this order because each refers to the one before;
  // the agreement holds the keys of both.
  m.contaBanco = b().inserir("BANCOS_CONTAS", "ID_BANCO_CONTA",
                             {{"ID_BANCO", m.banco}, {"Agencia", "0001"}, {"Agencia_Digito", "9"}, {"Conta", "45678"},
                              {"Conta_Digito", "1"}, {"Apelido_Conta", "Cobrança"}});
  m.convenio = b().inserir("BANCOS_CONTAS_CONVENIOS", "ID_BANCO_CONTA_CONVENIO",
                           {{"ID_BANCO", m.banco}, {"ID_BANCO_CONTA", m.contaBanco}, {"ConvenioNumero", "1234567"},
                            {"ConvenioCarteira", "17"}});
  return m;
}

}  // namespace teste
