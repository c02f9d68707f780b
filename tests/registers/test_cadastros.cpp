// The same script over every general register built on the common screen.
#include <QApplication>

#include "platform/telas.h"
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
#include "support/roteiro_cadastro.h"

namespace test_cadastros {

namespace {

using Exclusao = ord::TelaCadastro::Exclusao;
using Cadastro = teste::RoteiroCadastro;
using teste::fabrica;

// Each entry is plain data for one register: the form to create, its table and key, the widget
// names to drive, the texts to type and the column values that go with them. Fields must follow
// the order in which RoteiroCadastro declares them, as C++20 requires of designated initializers,
// and those left out keep their defaults. Feriados names no delete button, question or required
// box, and pairs that with Exclusao::Nenhuma. MotivoRefugo uses SoMarca; GrupoEmpresarial uses
// Fisica and also turns carimboUltAlt off; the other six use Logica.
std::vector<Cadastro> cadastros() {
  // Typed text and stored value differ on purpose in several entries. "2,5" goes with the number
  // 2.5 in Taxa and "1.234,5" with 1234.5 in Valor_Compra, the dot grouping thousands and the
  // comma marking decimals, yet Fator keeps "1,5" as text. Where the edited box is emptied, the
  // value is QVariant(), a null and not an empty string. The 7 in ID_EMPRESA is typed into none of
  // the PlanoContas boxes. Titles and messages are literal, down to leading spaces and "ERRO"
  // against "ERRO.", so a changed caption on a form must be changed here too.
  return {
      {
          .nome = "Depositos",
          .titulo = "Cadastro de Depósitos",
          .criar = fabrica<Form_Depositos>(),
          .tabela = "ESTOQUE_DEPOSITOS",
          .chave = "ID_ESTOQUE_DEPOSITO",
          .lista = "lstv_Depositos",
          .adicionar = "cmd_AddDeposito",
          .salvar = "cmd_SalvarDeposito",
          .fechar = "cmd_fechar_registro",
          .excluir = "cmd_fechar_excluir",
          .preencher = {{"txt_DescricaoDeposito", QStringLiteral("Central d'Água")},
                        {"txt_localizacaoFisica", "Galpão 2"},
                        {"Chk_ReservaEstoque", "1"}},
          .obrigatorio = "txt_DescricaoDeposito",
          .mensagensObrigatorio = {{QStringLiteral("Adicione um Nome Válido para o Estoque"), "ERRO."}},
          .coluna = "Nome_Deposito",
          .gravado = QStringLiteral("Central d'Água"),
          .caixaEditada = "txt_localizacaoFisica",
          .textoEditado = "Galpão 3",
          .colunaEditada = "Localizacao",
          .editado = "Galpão 3",
          .pergunta = {QStringLiteral("Depósito: Central d'Água\n\nAtenção!! Deseja realmente Excluir esse Depósito ?"),
                       "EXCLUINDO"},
          .exclusao = Exclusao::Logica,
      },
      {
          .nome = "FormaPagamento",
          .titulo = "  Formas de Pagamento",
          .criar = fabrica<Form_FormaPagamento>(),
          .tabela = "FORMA_PGTO",
          .chave = "ID_FORMA_PGTO",
          .lista = "lstv_FormaPagamento",
          .adicionar = "cmd_AddFormaPagamento",
          .salvar = "cmd_SalvarFormaPagamento",
          .fechar = "cmd_fechar_forma_pgto",
          .excluir = "cmd_excluir_registro",
          .preencher = {{"txt_DescriFormaPagamento", "30/60 dias"},
                        {"txt_JurosParcela", "2,5"},
                        {"txt_QtdeParcelas", "2"},
                        {"txt_PrimeiroVencimento", "30"},
                        {"txt_Incremental", "30"}},
          .obrigatorio = "txt_QtdeParcelas",
          .mensagensObrigatorio = {{"Campos Vazios ou Nulos", "ERRO"},
                                   {QStringLiteral(
                                        "Somente Taxa não é obrigatório. Todos os outros campos são obrigatórios."),
                                    QStringLiteral("ATENÇÃO")}},
          .coluna = "Taxa",
          .gravado = 2.5,
          .caixaEditada = "txt_QtdeParcelas",
          .textoEditado = "3",
          .colunaEditada = "Parcelas",
          .editado = 3,
          .pergunta = {"Deseja realmente Excluir esse Item?", "EXCLUINDO"},
          .exclusao = Exclusao::Logica,
      },
      {
          .nome = "UnidadeMedida",
          .titulo = "  Unidade de Medida",
          .criar = fabrica<Form_UnidadeMedida>(),
          .tabela = "UNIDADES",
          .chave = "ID_Unidade",
          .lista = "lstv_UnidadeMedida",
          .adicionar = "cmd_AddUnidadeMedida",
          .salvar = "cmd_SalvarUnidadeMedida",
          .fechar = "cmd_fechar_registro",
          .excluir = "cmd_exlcuir_end",
          .preencher = {{"txt_DescriUnidadeMedida", QStringLiteral("Peça")},
                        {"txt_SiglaUnidadeMedida", "PC"},
                        {"txt_FatorUndiadeMedida", "1,5"}},
          .obrigatorio = "txt_SiglaUnidadeMedida",
          .mensagensObrigatorio = {{"Unidade sem Sigla", "ERRO"}},
          .coluna = "Fator",
          .gravado = "1,5",
          .caixaEditada = "txt_SiglaUnidadeMedida",
          .textoEditado = "PÇ",
          .colunaEditada = "Unidade",
          .editado = QStringLiteral("PÇ"),
          .pergunta = {"Deseja realmente Excluir essa Unidade?", "EXCLUINDO"},
          .exclusao = Exclusao::Logica,
      },
      {
          .nome = "Operacoes",
          .titulo = QStringLiteral("Operações"),
          .criar = fabrica<Form_Operacoes>(),
          .tabela = "OPERACOES",
          .chave = "ID_OPERACOES",
          .lista = "lstv_Operacoes",
          .adicionar = "cmd_Add_Operacoes",
          .salvar = "cmd_Salvar",
          .fechar = "cmd_fechar_registro",
          .excluir = "cmd_EXCLUIR",
          .preencher = {{"txt_Operacoes", "Usinagem"}},
          .obrigatorio = "txt_Operacoes",
          .mensagensObrigatorio = {{QStringLiteral("Digite uma Operação"), "ERRO"}},
          .coluna = "Operacao_Nome",
          .gravado = "Usinagem",
          .caixaEditada = "txt_Operacoes",
          .textoEditado = "Fresagem",
          .colunaEditada = "Operacao_Nome",
          .editado = "Fresagem",
          .pergunta = {QStringLiteral("Deseja realmente Excluir essa Operação?"), "EXCLUINDO"},
          .exclusao = Exclusao::Logica,
      },
      {
          .nome = "MotivoRefugo",
          .titulo = "Motivo de Perda / Refugo",
          .criar = fabrica<Form_MotivoRefugo>(),
          .tabela = "MOTIVO_REFUGO",
          .chave = "ID_MOTIVO_REFUGO",
          .lista = "lstv_MotivoRefugo",
          .adicionar = "cmd_Add_Motivo_Refugo",
          .salvar = "cmd_Salvar",
          .fechar = "cmd_fechar_registro",
          .excluir = "cmd_EXCLUIR",
          .preencher = {{"txt_MotivoRefugo", "Trinca"},
                        {"txt_carac_refugo", QStringLiteral("Peça trincada\nna têmpera")}},
          .obrigatorio = "txt_MotivoRefugo",
          .mensagensObrigatorio = {{"Digite um Motivo de Refugo", "ERRO"}},
          .coluna = "Carac_Motivo_Refugo",
          .gravado = QStringLiteral("Peça trincada\nna têmpera"),
          .caixaEditada = "txt_carac_refugo",
          .textoEditado = "",
          .colunaEditada = "Carac_Motivo_Refugo",
          .editado = QVariant(),
          .pergunta = {"Deseja realmente Excluir esse Motivo do Refugo?", "EXCLUINDO"},
          .exclusao = Exclusao::SoMarca,
      },
      {
          .nome = "Feriados",
          .titulo = "Cadastro de Feriados",
          .criar = fabrica<Form_Feriados>(),
          .tabela = "FERIADOS",
          .chave = "ID_FERIADO",
          .lista = "lstv_Feriados",
          .adicionar = "cmd_AddFormaPagamento",
          .salvar = "cmd_SalvarFormaPagamento",
          .fechar = "cmd_fechar_feriados",
          .preencher =
              {{"txt_Dia", "25"}, {"txt_Mes", "12"}, {"txt_Descricao", "Natal"}, {"cbo_Abrangencia", "Nacional"}},
          .coluna = "Tipo_Feriado",
          .gravado = "Nacional",
          .caixaEditada = "cbo_Abrangencia",
          .textoEditado = "Municipal de Itu",
          .colunaEditada = "Tipo_Feriado",
          .editado = "Municipal de Itu",
          .exclusao = Exclusao::Nenhuma,
      },
      {
          .nome = "CotacaoCambial",
          .titulo = QStringLiteral("  Cotação Cambial"),
          .criar = fabrica<Form_CotacaoCambial>(),
          .tabela = "COTACAO_CAMBIAL",
          .chave = "ID_COT_CAMBIAL",
          .lista = "lstv_CotacaoCambial",
          .adicionar = "cmd_AddCotacao",
          .salvar = "cmd_SalvarCotacao",
          .fechar = "cmd_Fechar",
          .excluir = "cmd_ExcluirCotacao",
          .preencher = {{"cbo_Moeda", "Iene"},
                        {"txt_DtCotacao", "05/03/2024"},
                        {"txt_ValorVenda", "5,4876"},
                        {"txt_ValorCompra", "1.234,5"}},
          .obrigatorio = "txt_ValorVenda",
          .mensagensObrigatorio = {{QStringLiteral("Preencha os Valores de Venda da Cotação"), "ERRO"}},
          .coluna = "Valor_Compra",
          .gravado = 1234.5,
          .caixaEditada = "txt_DtCotacao",
          .textoEditado = "",
          .colunaEditada = "Data",
          .editado = QVariant(),
          .pergunta = {QStringLiteral("Deseja realmente Excluir essa Cotação?"), "EXCLUINDO"},
          .exclusao = Exclusao::Logica,
      },
      {
          .nome = "PlanoContas",
          .titulo = QStringLiteral("Plano de Contas para Integração com Contábil"),
          .criar = fabrica<Form_PlanoContas>(),
          .tabela = "PLANO_DE_CONTAS",
          .chave = "ID_PLANO_DE_CONTA",
          .lista = "lstv_PlanodeContas",
          .adicionar = "cmd_AddUnidadeMedida",
          .salvar = "cmd_SalvaCC",
          .fechar = "cmd_fechar_registro",
          .excluir = "cmd_exlcuir_end",
          .preencher = {{"txt_ContaContabil", "1.1.01"},
                        {"txt_DescricaoConta", "Caixa"},
                        {"txt_Conta_Reduzida", "101"}},
          .obrigatorio = "txt_DescricaoConta",
          .mensagensObrigatorio =
              {{QStringLiteral("Campo Descrição vazio. Adicione uma descrição para poder prosseguir."), "ERRO."}},
          .coluna = "ID_EMPRESA",
          .gravado = 7,
          .caixaEditada = "txt_Conta_Reduzida",
          .textoEditado = "",
          .colunaEditada = "CONTA_REDUZIDA",
          .editado = QVariant(),
          .pergunta = {QStringLiteral("Deseja realmente Excluir essa Conta_Contábil?"), "EXCLUINDO."},
          .exclusao = Exclusao::Logica,
      },
      {
          .nome = "GrupoEmpresarial",
          .titulo = QStringLiteral("Criação de Grupo Empresarial"),
          .criar = fabrica<Form_GrupoEmpresarial>(),
          .tabela = "GRUPOS_EMPRESAS",
          .chave = "ID_GRUPO",
          .lista = "lstv_GrupoEmpesarial",
          .adicionar = "cmd_AddGrupo",
          .salvar = "cmd_SalvarGrupo",
          .fechar = "cmd_fechar_registro",
          .excluir = "cmd_exlcuir_Grupo",
          .preencher = {{"txt_DescrGrupo", "Grupo S"}},
          .obrigatorio = "txt_DescrGrupo",
          .mensagensObrigatorio = {{QStringLiteral("Adicione uma Descrição válida."), "ERRO."}},
          .coluna = "Descricao_Grupo",
          .gravado = "Grupo S",
          .caixaEditada = "txt_DescrGrupo",
          .textoEditado = "Grupo SP",
          .colunaEditada = "Descricao_Grupo",
          .editado = "Grupo SP",
          .pergunta = {"Deseja realmente Excluir esse Grupo?", "EXCLUINDO"},
          .exclusao = Exclusao::Fisica,
          .carimboUltAlt = false,
      },
  };
}

// Adds nothing to the base, which supplies percorrer() and prompts; it exists to give the suite
// its own name for TEST_P and for the instantiation at the end.
class Cadastros : public teste::CadastroComRoteiro {};

TEST_P(Cadastros, CadaCadastroSegueOMesmoRoteiro) {
  // All registers run inside one test, so a later entry meets whatever the earlier ones left
  // behind. An entry should not count on being the first to run.
  for (const Cadastro& c : cadastros()) {
    // Every failure inside percorrer() is reported with this name; otherwise the message would
    // give only a line of the shared script and not the register it was running for.
    SCOPED_TRACE(c.nome);
    // A fatal assertion inside percorrer() returns only from percorrer(), so the loop goes on and
    // one broken register does not hide the results of the next.
    percorrer(c);
  }
}

// Independent of the script above: it only opens and closes forms by name. It covers eleven names
// against the nine registers of cadastros(), the two extra being Form_CentroCusto and
// Form_Grupo_Empresas.
TEST_P(Cadastros, MenuAbreCadaTelaPeloNome) {
  // Must come before the first abrir(), which is given nothing but a name and so depends on the
  // registration to find the form.
  ord::registrarTelasRegisters();
  // The first text is the name asked for and the second the class expected in return. They are
  // equal in every row today, but stay separate so that a name may lead to a class called
  // something else. Form_GrupoEmpresarial and Form_Grupo_Empresas are two different forms, so a
  // mix-up between them shows here.
  const std::pair<const char*, const char*> telas[] = {
      {"Form_CentroCusto", "Form_CentroCusto"},
      {"Form_Depositos", "Form_Depositos"},
      {"Form_FormaPagamento", "Form_FormaPagamento"},
      {"Form_UnidadeMedida", "Form_UnidadeMedida"},
      {"Form_Operacoes", "Form_Operacoes"},
      {"Form_MotivoRefugo", "Form_MotivoRefugo"},
      {"Form_Feriados", "Form_Feriados"},
      {"Form_CotacaoCambial", "Form_CotacaoCambial"},
      {"Form_PlanoContas", "Form_PlanoContas"},
      {"Form_GrupoEmpresarial", "Form_GrupoEmpresarial"},
      {"Form_Grupo_Empresas", "Form_Grupo_Empresas"},
  };
  for (const auto& [nome, classe] : telas) {
    QWidget* w = ord::Telas::abrir(nome);
    // Fatal, because the next lines dereference the pointer. The first name that does not open
    // ends the test: later names go unchecked and the cleanup after the loop does not run.
    ASSERT_TRUE(w) << nome;
    // className() comes from Qt's meta-object, so a form declared without Q_OBJECT would answer
    // with its base class and fail here. The comparison is of characters, since the two texts are
    // separate arrays with different addresses, and it is not fatal, so a wrong class still lets
    // the form be closed.
    EXPECT_STREQ(w->metaObject()->className(), classe);
    // Closed before the next form opens, so that the forms are tried one at a time. A widget set
    // to delete itself on close is only scheduled for deletion at this point, not yet destroyed.
    w->close();
  }
  // No event loop runs in the test, and processEvents() would not carry out deferred deletions.
  // Sending them explicitly, with a null receiver to reach every object, destroys the scheduled
  // widgets now instead of leaving them for a later test.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Opening and closing an untouched form must not put any message to the user. If one did, the
  // texts shown are joined with " | " in the failure, which helps to tell which form spoke, as
  // this check covers all eleven at once.
  EXPECT_TRUE(prompts.exibidos().empty()) << prompts.textos().join(" | ").toStdString();
  // Comes last, after the deletions, so that what Telas remembers of these forms is not carried
  // into the next test, including this same test run on the other engine.
  ord::Telas::esquecerInstancias();
}

// Runs both tests above once per engine; without an instantiation a TEST_P suite has no cases to
// run.
ORDANIX_NOS_DOIS_MOTORES(Cadastros);

}  // namespace

}  // namespace test_cadastros
