// The same script over every general register built on the common screen.
#include <QApplication>

#include "support/roteiro_cadastro.h"
#include "registers/form_cotacaocambial.h"
#include "registers/form_depositos.h"
#include "registers/form_feriados.h"
#include "registers/form_formapagamento.h"
#include "registers/form_grupoempresarial.h"
#include "registers/form_motivorefugo.h"
#include "registers/form_operacoes.h"
#include "registers/form_planocontas.h"
#include "registers/form_unidademedida.h"
#include "registers/telas_registers.h"
#include "platform/telas.h"

namespace {

using Exclusao = ord::TelaCadastro::Exclusao;
using Cadastro = teste::RoteiroCadastro;
using teste::fabrica;

std::vector<Cadastro> cadastros() {
  return {
      {"Depositos", "Cadastro de Depósitos", fabrica<Form_Depositos>(), "ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO",
       "lstv_Depositos", "cmd_AddDeposito", "cmd_SalvarDeposito", "cmd_fechar_registro", "cmd_fechar_excluir",
       {{"txt_DescricaoDeposito", QStringLiteral("Central d'Água")}, {"txt_localizacaoFisica", "Galpão 2"},
        {"Chk_ReservaEstoque", "1"}},
       "txt_DescricaoDeposito", {{QStringLiteral("Adicione um Nome Válido para o Estoque"), "ERRO."}},
       "Nome_Deposito", QStringLiteral("Central d'Água"), "txt_localizacaoFisica", "Galpão 3", "Localizacao", "Galpão 3",
       {QStringLiteral("Depósito: Central d'Água\n\nAtenção!! Deseja realmente Excluir esse Depósito ?"), "EXCLUINDO"},
       Exclusao::Logica, true},
      {"FormaPagamento", "  Formas de Pagamento", fabrica<Form_FormaPagamento>(), "FORMA_PGTO", "ID_FORMA_PGTO",
       "lstv_FormaPagamento", "cmd_AddFormaPagamento", "cmd_SalvarFormaPagamento", "cmd_fechar_forma_pgto",
       "cmd_excluir_registro",
       {{"txt_DescriFormaPagamento", "30/60 dias"}, {"txt_JurosParcela", "2,5"}, {"txt_QtdeParcelas", "2"},
        {"txt_PrimeiroVencimento", "30"}, {"txt_Incremental", "30"}},
       "txt_QtdeParcelas",
       {{"Campos Vazios ou Nulos", "ERRO"},
        {QStringLiteral("Somente Taxa não é obrigatório. Todos os outros campos são obrigatórios."),
         QStringLiteral("ATENÇÃO")}},
       "Taxa", 2.5, "txt_QtdeParcelas", "3", "Parcelas", 3, {"Deseja realmente Excluir esse Item?", "EXCLUINDO"}, Exclusao::Logica,
       true},
      {"UnidadeMedida", "  Unidade de Medida", fabrica<Form_UnidadeMedida>(), "UNIDADES", "ID_Unidade",
       "lstv_UnidadeMedida", "cmd_AddUnidadeMedida", "cmd_SalvarUnidadeMedida", "cmd_fechar_registro",
       "cmd_exlcuir_end",
       {{"txt_DescriUnidadeMedida", QStringLiteral("Peça")}, {"txt_SiglaUnidadeMedida", "PC"},
        {"txt_FatorUndiadeMedida", "1,5"}},
       "txt_SiglaUnidadeMedida", {{"Unidade sem Sigla", "ERRO"}}, "Fator", "1,5", "txt_SiglaUnidadeMedida", "PÇ",
       "Unidade", QStringLiteral("PÇ"), {"Deseja realmente Excluir essa Unidade?", "EXCLUINDO"}, Exclusao::Logica, true},
      {"Operacoes", QStringLiteral("Operações"), fabrica<Form_Operacoes>(), "OPERACOES", "ID_OPERACOES",
       "lstv_Operacoes", "cmd_Add_Operacoes", "cmd_Salvar", "cmd_fechar_registro", "cmd_EXCLUIR",
       {{"txt_Operacoes", "Usinagem"}}, "txt_Operacoes", {{QStringLiteral("Digite uma Operação"), "ERRO"}},
       "Operacao_Nome", "Usinagem", "txt_Operacoes", "Fresagem", "Operacao_Nome", "Fresagem",
       {QStringLiteral("Deseja realmente Excluir essa Operação?"), "EXCLUINDO"}, Exclusao::Logica, true},
      {"MotivoRefugo", "Motivo de Perda / Refugo", fabrica<Form_MotivoRefugo>(), "MOTIVO_REFUGO", "ID_MOTIVO_REFUGO",
       "lstv_MotivoRefugo", "cmd_Add_Motivo_Refugo", "cmd_Salvar", "cmd_fechar_registro", "cmd_EXCLUIR",
       {{"txt_MotivoRefugo", "Trinca"}, {"txt_carac_refugo", QStringLiteral("Peça trincada\nna têmpera")}},
       "txt_MotivoRefugo", {{"Digite um Motivo de Refugo", "ERRO"}}, "Carac_Motivo_Refugo",
       QStringLiteral("Peça trincada\nna têmpera"), "txt_carac_refugo", "", "Carac_Motivo_Refugo", QVariant(),
       {"Deseja realmente Excluir esse Motivo do Refugo?", "EXCLUINDO"}, Exclusao::SoMarca, true},
      {"Feriados", "Cadastro de Feriados", fabrica<Form_Feriados>(), "FERIADOS", "ID_FERIADO", "lstv_Feriados",
       "cmd_AddFormaPagamento", "cmd_SalvarFormaPagamento", "cmd_fechar_feriados", nullptr,
       {{"txt_Dia", "25"}, {"txt_Mes", "12"}, {"txt_Descricao", "Natal"}, {"cbo_Abrangencia", "Nacional"}}, nullptr,
       {}, "Tipo_Feriado", "Nacional", "cbo_Abrangencia", "Municipal de Itu", "Tipo_Feriado", "Municipal de Itu", {}, Exclusao::Nenhuma,
       true},
      {"CotacaoCambial", QStringLiteral("  Cotação Cambial"), fabrica<Form_CotacaoCambial>(), "COTACAO_CAMBIAL",
       "ID_COT_CAMBIAL", "lstv_CotacaoCambial", "cmd_AddCotacao", "cmd_SalvarCotacao", "cmd_Fechar",
       "cmd_ExcluirCotacao",
       {{"cbo_Moeda", "Iene"}, {"txt_DtCotacao", "05/03/2024"}, {"txt_ValorVenda", "5,4876"},
        {"txt_ValorCompra", "1.234,5"}},
       "txt_ValorVenda", {{QStringLiteral("Preencha os Valores de Venda da Cotação"), "ERRO"}}, "Valor_Compra",
       1234.5, "txt_DtCotacao", "", "Data", QVariant(), {QStringLiteral("Deseja realmente Excluir essa Cotação?"), "EXCLUINDO"},
       Exclusao::Logica, true},
      {"PlanoContas", QStringLiteral("Plano de Contas para Integração com Contábil"), fabrica<Form_PlanoContas>(),
       "PLANO_DE_CONTAS", "ID_PLANO_DE_CONTA", "lstv_PlanodeContas", "cmd_AddUnidadeMedida", "cmd_SalvaCC",
       "cmd_fechar_registro", "cmd_exlcuir_end",
       {{"txt_ContaContabil", "1.1.01"}, {"txt_DescricaoConta", "Caixa"}, {"txt_Conta_Reduzida", "101"}},
       "txt_DescricaoConta",
       {{QStringLiteral("Campo Descrição vazio. Adicione uma descrição para poder prosseguir."), "ERRO."}},
       "ID_EMPRESA", 7, "txt_Conta_Reduzida", "", "CONTA_REDUZIDA", QVariant(),
       {QStringLiteral("Deseja realmente Excluir essa Conta_Contábil?"), "EXCLUINDO."}, Exclusao::Logica, true},
      {"GrupoEmpresarial", QStringLiteral("Criação de Grupo Empresarial"), fabrica<Form_GrupoEmpresarial>(),
       "GRUPOS_EMPRESAS", "ID_GRUPO", "lstv_GrupoEmpesarial", "cmd_AddGrupo", "cmd_SalvarGrupo",
       "cmd_fechar_registro", "cmd_exlcuir_Grupo", {{"txt_DescrGrupo", "Grupo S"}}, "txt_DescrGrupo",
       {{QStringLiteral("Adicione uma Descrição válida."), "ERRO."}}, "Descricao_Grupo", "Grupo S", "txt_DescrGrupo",
       "Grupo SP", "Descricao_Grupo", "Grupo SP", {"Deseja realmente Excluir esse Grupo?", "EXCLUINDO"}, Exclusao::Fisica, false},
  };
}

class Cadastros : public teste::CadastroComRoteiro {};

TEST_P(Cadastros, CadaCadastroSegueOMesmoRoteiro) {
  for (const Cadastro& c : cadastros()) {
    SCOPED_TRACE(c.nome);
    percorrer(c);
  }
}

TEST_P(Cadastros, MenuAbreCadaTelaPeloNome) {
  ord::registrarTelasRegisters();
  const std::pair<const char*, const char*> telas[] = {
      {"Form_CentroCusto", "Form_CentroCusto"},         {"Form_Depositos", "Form_Depositos"},
      {"Form_FormaPagamento", "Form_FormaPagamento"},   {"Form_UnidadeMedida", "Form_UnidadeMedida"},
      {"Form_Operacoes", "Form_Operacoes"},             {"Form_MotivoRefugo", "Form_MotivoRefugo"},
      {"Form_Feriados", "Form_Feriados"},               {"Form_CotacaoCambial", "Form_CotacaoCambial"},
      {"Form_PlanoContas", "Form_PlanoContas"},         {"Form_GrupoEmpresarial", "Form_GrupoEmpresarial"},
      {"Form_Grupo_Empresas", "Form_Grupo_Empresas"},
  };
  for (const auto& [nome, classe] : telas) {
    QWidget* w = ord::Telas::abrir(nome);
    ASSERT_TRUE(w) << nome;
    EXPECT_STREQ(w->metaObject()->className(), classe);
    w->close();
  }
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(prompts.exibidos().empty()) << prompts.textos().join(" | ").toStdString();
  ord::Telas::esquecerInstancias();
}

ORDANIX_NOS_DOIS_MOTORES(Cadastros);

}  // namespace
