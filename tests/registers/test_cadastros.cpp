// The same script over every register built on the common screen: required
// fields, insert with its stamps, edit of the row opened, delete question and
// the kind of delete, each with the register's own controls and messages.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>

#include <functional>

#include "platform/formato.h"
#include "registers/apoio_cadastros.h"
#include "registers/form_cotacao_cambial.h"
#include "registers/form_depositos.h"
#include "registers/form_feriados.h"
#include "registers/form_forma_pagamento.h"
#include "registers/form_grupo_empresarial.h"
#include "registers/form_motivo_refugo.h"
#include "registers/form_operacoes.h"
#include "registers/form_plano_contas.h"
#include "registers/form_unidade_medida.h"
#include "registers/telas_registers.h"
#include "shell/telas.h"

namespace {

using Exclusao = ord::TelaCadastro::Exclusao;

struct Mensagem {
  QString texto;
  QString titulo;
};

struct Cadastro {
  const char* nome;
  QString titulo;
  std::function<ord::TelaCadastro*()> criar;
  const char* tabela;
  const char* chave;
  const char* lista;
  const char* adicionar;
  const char* salvar;
  const char* fechar;
  const char* excluir;  // nullptr: the register deletes nothing
  std::vector<std::pair<const char*, QString>> preencher;
  // The box left empty by the required-field test (nullptr: none required) and what it says.
  const char* obrigatorio;
  std::vector<Mensagem> mensagensObrigatorio;
  // A column written from the boxes, and what it holds after the insert.
  const char* coluna;
  QVariant gravado;
  // The edit: a box, its new text, its column and what the column then holds.
  const char* caixaEditada;
  QString textoEditado;
  const char* colunaEditada;
  QVariant editado;
  Mensagem pergunta;
  Exclusao exclusao;
  bool carimboUltAlt;
};

template <class T>
std::function<ord::TelaCadastro*()> fabrica() {
  return [] { return new T; };
}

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

class Cadastros : public teste::TelaComBanco {
 protected:
  void TearDown() override {
    tela.reset();
    TelaComBanco::TearDown();
  }
  static void escrever(QWidget* w, const QString& texto) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(texto);
    else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) t->setPlainText(texto);
    else if (auto* c = qobject_cast<QComboBox*>(w)) c->setEditText(texto);
    else if (auto* k = qobject_cast<QCheckBox*>(w)) k->setChecked(texto == "1");
    else FAIL() << "box of an unknown kind";
  }
  void preencher(const Cadastro& c, const char* salvo = nullptr) {
    for (const auto& [nome, texto] : c.preencher) {
      escrever(achar<QWidget>(tela.get(), nome), salvo && qstrcmp(nome, salvo) == 0 ? QString() : texto);
    }
  }
  std::vector<ord::Linha> linhas(const Cadastro& c) {
    return db().consultar(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(c.tabela, c.chave));
  }
  QStringList textos() const { return prompts.textos(); }

  std::unique_ptr<ord::TelaCadastro> tela;
};

TEST_P(Cadastros, CadaCadastroSegueOMesmoRoteiro) {
  for (const Cadastro& c : cadastros()) {
    SCOPED_TRACE(c.nome);
    prompts.limpar();
    tela.reset(c.criar());
    tela->formLoad();
    EXPECT_EQ(tela->windowTitle(), c.titulo);
    QTreeWidget* lista = achar<QTreeWidget>(tela.get(), c.lista);
    ASSERT_TRUE(lista);
    EXPECT_TRUE(lista->isColumnHidden(0));
    EXPECT_FALSE(tela->quadroAberto());

    // Required field.
    clicar(tela.get(), c.adicionar);
    ASSERT_TRUE(tela->quadroAberto());
    if (c.obrigatorio) {
      preencher(c, c.obrigatorio);
      clicar(tela.get(), c.salvar);
      ASSERT_EQ(prompts.exibidos().size(), c.mensagensObrigatorio.size());
      for (std::size_t i = 0; i < c.mensagensObrigatorio.size(); ++i) {
        EXPECT_EQ(prompts.exibidos()[i].texto, c.mensagensObrigatorio[i].texto);
        EXPECT_EQ(prompts.exibidos()[i].titulo, c.mensagensObrigatorio[i].titulo);
      }
      EXPECT_TRUE(linhas(c).empty());
      EXPECT_TRUE(tela->quadroAberto());
      prompts.limpar();
    }

    // Insert.
    preencher(c);
    clicar(tela.get(), c.salvar);
    EXPECT_EQ(textos(), QStringList());
    EXPECT_FALSE(tela->quadroAberto());
    auto l = linhas(c);
    ASSERT_EQ(l.size(), 1u);
    const qint64 id = l[0].inteiro(c.chave);
    EXPECT_EQ(l[0].valor(c.coluna).toString(), c.gravado.toString());
    EXPECT_EQ(l[0].inteiro("EXCLUIDO"), 0);
    EXPECT_EQ(l[0].data("DATA_CADASTRO"), QDate(2024, 3, 5));
    EXPECT_EQ(l[0].texto("USUARIO_CADASTRO"), "ana");
    if (c.carimboUltAlt) EXPECT_EQ(l[0].texto("USUARIO_ULT_ALT"), "ana");
    else EXPECT_FALSE(l[0].tem("USUARIO_ULT_ALT"));
    EXPECT_EQ(ids(lista), QList<qint64>{id});
    EXPECT_TRUE(lista->selectedItems().isEmpty());

    // Edit: the frame opens with the row's values and writes back to it.
    selecionar(lista, id);
    Q_EMIT lista->itemDoubleClicked(lista->currentItem(), 1);
    ASSERT_TRUE(tela->quadroAberto());
    EXPECT_TRUE(tela->alterando());
    for (const auto& [nome, texto] : c.preencher) {
      QWidget* w = achar<QWidget>(tela.get(), nome);
      if (auto* k = qobject_cast<QCheckBox*>(w)) {
        EXPECT_TRUE(k->isChecked()) << nome;
      } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // Numbers may come back formatted: "2,5" as "2,5000".
        const auto n = ord::lerNumeroBr(texto);
        if (n && ord::lerNumeroBr(e->text())) EXPECT_DOUBLE_EQ(*ord::lerNumeroBr(e->text()), *n) << nome;
        else EXPECT_EQ(e->text(), texto) << nome;
      }
    }
    escrever(achar<QWidget>(tela.get(), c.caixaEditada), c.textoEditado);
    clicar(tela.get(), c.salvar);
    EXPECT_EQ(textos(), QStringList());
    l = linhas(c);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].inteiro(c.chave), id);
    if (c.editado.isNull()) EXPECT_TRUE(l[0].nulo(c.colunaEditada));
    else EXPECT_EQ(l[0].valor(c.colunaEditada).toString(), c.editado.toString());
    EXPECT_EQ(l[0].data("DATA_CADASTRO"), QDate(2024, 3, 5));

    // Delete: nothing selected asks nothing; No changes nothing; Yes deletes.
    prompts.limpar();
    if (!c.excluir) {
      // The button is there and does nothing.
      selecionar(lista, id);
      clicar(tela.get(), "cmd_excluir_registro");
      EXPECT_TRUE(prompts.exibidos().empty());
      EXPECT_EQ(linhas(c)[0].inteiro("EXCLUIDO"), 0);
      continue;
    }
    clicar(tela.get(), c.excluir);
    EXPECT_TRUE(prompts.exibidos().empty());
    selecionar(lista, id);
    prompts.responder(ord::Resposta::Nao);
    clicar(tela.get(), c.excluir);
    ASSERT_EQ(prompts.exibidos().size(), 1u);
    EXPECT_EQ(prompts.exibidos()[0].texto, c.pergunta.texto);
    EXPECT_EQ(prompts.exibidos()[0].titulo, c.pergunta.titulo);
    EXPECT_EQ(prompts.exibidos()[0].padrao, ord::Resposta::Nao);
    EXPECT_EQ(linhas(c).size(), 1u);
    EXPECT_EQ(linhas(c)[0].inteiro("EXCLUIDO"), 0);

    db().executar(QStringLiteral("UPDATE %1 SET USUARIO_CADASTRO = 'rui'").arg(c.tabela));
    if (c.carimboUltAlt) db().executar(QStringLiteral("UPDATE %1 SET USUARIO_ULT_ALT = 'rui'").arg(c.tabela));
    prompts.responder(ord::Resposta::Sim);
    clicar(tela.get(), c.excluir);
    EXPECT_EQ(lista->topLevelItemCount(), 0);
    l = linhas(c);
    switch (c.exclusao) {
      case Exclusao::Fisica:
        EXPECT_TRUE(l.empty());
        break;
      case Exclusao::Logica:
      case Exclusao::SoMarca:
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0].inteiro("EXCLUIDO"), 1);
        EXPECT_EQ(l[0].texto("USUARIO_ULT_ALT"), c.exclusao == Exclusao::Logica ? "ana" : "rui");
        break;
      case Exclusao::Nenhuma:
        break;
    }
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
