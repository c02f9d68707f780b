#include "support/mundo_relatorios_operacoes.h"

namespace teste {

namespace {

ord::Banco& b() { return ord::CONEXAO_BANCO(); }

struct ItemOrcamento {
  const char* descricao;
  const char* codigo;
  double quantidade, unitario;
  const char* status = "Aprovado";
  bool excluido = false;
};

qint64 orcamento(qint64 empresa, qint64 cliente, QDate dia, const char* status, double total,
                 const std::vector<ItemOrcamento>& itens, bool excluido = false) {
  const qint64 id = b().inserir("ORCAMENTO", "ID_ORCAMENTO",
                                {{"ID_EMPRESA", empresa}, {"ID_ENTIDADE", cliente}, {"DATA_CADASTRO", dia},
                                 {"Status", status}, {"Valor_Total", total}, {"Valor_Frete", 0.0},
                                 {"EXCLUIDO", excluido ? 1 : 0}});
  for (const ItemOrcamento& i : itens) {
    b().inserir("ORCAMENTO_ITENS", "ID_ORCAMENTO_ITEM",
                {{"ID_ORCAMENTO", id}, {"DESCRI_INT_ITEM", i.descricao}, {"COD_INT_ITEM", i.codigo},
                 {"Quantidade", i.quantidade}, {"Valor_Unitario", i.unitario},
                 {"Valor_SubTotal", i.quantidade * i.unitario}, {"Status", i.status}, {"DATA_CADASTRO", dia},
                 {"EXCLUIDO", i.excluido ? 1 : 0}});
  }
  return id;
}

void construirOrcamentos(MundoRelatoriosOperacoes& w) {
  const Mundo& m = w.m;
  // The road quote gets its contact, validity, notes, a salesperson on its
  // first item and a deleted item; its company a deleted main address typed
  // before the live one and a billing address, neither of which prints.
  const qint64 contato = b().inserir("ENTIDADE_CONTATO", "ID_ENTIDADE_CONTATO",
                                     {{"ID_ENTIDADE", m.cliente}, {"Nome", "Marta Compras"}, {"Email", "marta@mineiro.com.br"}});
  b().atualizar("ORCAMENTO", "ID_ORCAMENTO", m.orcamento,
                {{"ID_ENTIDADE_CONTATO", contato}, {"Prazo", QDate(2024, 3, 31)},
                 {"OBS", "Entrega em Santa Bárbara d'Oeste"}});
  w.vendedor = b().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Carlos Vendedor"}});
  b().atualizar("ORCAMENTO_ITENS", "ID_ORCAMENTO_ITEM", m.itemOrcamento1,
                {{"ID_ENTIDADE_VENDEDOR", w.vendedor}, {"Percentual_Rep", 5}, {"VALOR_TT_ESTRUTURA", 7.5}});
  b().atualizar("ORCAMENTO_ITENS", "ID_ORCAMENTO_ITEM", m.itemOrcamento2, {{"Status", "Declinado"}});
  b().inserir("ORCAMENTO_ITENS", "ID_ORCAMENTO_ITEM",
              {{"ID_ORCAMENTO", m.orcamento}, {"DESCRI_INT_ITEM", "Item EXCLUIDO"}, {"COD_INT_ITEM", "X-EXC"},
               {"Quantidade", 1}, {"Valor_Unitario", 10}, {"Valor_SubTotal", 10}, {"EXCLUIDO", 1}});
  const auto endereco = [&](const char* tipo, const char* rua, bool excluido) {
    b().inserir("ENTIDADE_ENDERECO", "ID_ENTIDADE_END",
                {{"ID_ENTIDADE", m.entidadeEmpresa}, {"TIPO_END", tipo}, {"Rua", rua}, {"EXCLUIDO", excluido ? 1 : 0}});
  };
  endereco("Cobrança", "Rua de Cobrança", false);
  b().executar("UPDATE ENTIDADE_ENDERECO SET EXCLUIDO = 1, Rua = 'Rua EXCLUIDO' WHERE ID_ENTIDADE = ? AND TIPO_END = 'Principal'",
               {m.entidadeEmpresa});
  endereco("Principal", "Av. Paulista", false);

  w.orcamento2 = orcamento(m.empresa, m.consumidor, w.fimOrcamentos, "Em Negociação", 100,
                           {{"Engrenagem especial", "ENG-1", 2, 50, "Em Negociação"}});
  orcamento(m.empresa, m.cliente, w.inicioOrcamentos.addDays(-1), "Aprovado", 10, {{"Item FORA", "X-FOR", 1, 10}});
  orcamento(m.empresa, m.cliente, w.fimOrcamentos.addDays(1), "Aprovado", 10, {{"Item FORA", "X-FOR", 1, 10}});
  orcamento(m.empresa, m.consumidor, QDate(2024, 3, 15), "Aprovado", 10, {{"Item EXCLUIDO", "X-EXC", 1, 10}}, true);
  orcamento(m.empresa2, m.cliente, QDate(2024, 3, 15), "Aprovado", 20, {{"Item EMPRESA 2", "X-EMP", 2, 10}});

  // Customers for the "no recent quote" list: one whose last quote is older
  // than the period, one with none, a deleted one and a supplier.
  const qint64 antigo = b().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Cliente Antigo Ltda"}, {"Tipo_Cliente", 1}});
  orcamento(m.empresa2, antigo, QDate(2024, 1, 10), "Declinado", 5, {{"Item FORA", "X-FOR", 1, 5}});
  b().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Cliente Novo Ltda"}, {"Tipo_Cliente", 1}, {"Telefone", "(19) 3456-7890"}});
  b().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Cliente EXCLUIDO"}, {"Tipo_Cliente", 1}, {"EXCLUIDO", 1}});

  // Follow-ups: the road's (company 1), one of company 2, a deleted one.
  b().inserir("ORCAMENTO_FOLLOWUP", "ID_ORCAMENTO_FOLLOWUP",
              {{"ID_EMPRESA", m.empresa2}, {"ID_ENTIDADE", m.cliente}, {"OBS", "Retornar em abril"},
               {"STATUS_FOLLOWUP", "Neutro"}, {"DATA_PROX_CONTATO", QDate(2024, 4, 2)}});
  b().inserir("ORCAMENTO_FOLLOWUP", "ID_ORCAMENTO_FOLLOWUP",
              {{"ID_EMPRESA", m.empresa}, {"ID_ENTIDADE", m.cliente}, {"OBS", "Follow-up EXCLUIDO"}, {"EXCLUIDO", 1}});
}

}  // namespace

MundoRelatoriosOperacoes construirMundoRelatoriosOperacoes() {
  MundoRelatoriosOperacoes w;
  w.m = construirMundo();
  construirOrcamentos(w);
  return w;
}

}  // namespace teste
