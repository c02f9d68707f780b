/*
 * Describes the cost-centre register to ord::TelaCadastro, naming the table, key, columns and
 * widgets as strings, and leaves the work of the screen to that base class.
 */
#include "registers/form_centro_custo.h"

#include "ui_form_centro_custo.h"

Form_CentroCusto::Form_CentroCusto(QWidget* parent)
    : ord::TelaCadastro(parent), ui(std::make_unique<Ui::Form_CentroCusto>()) {
  // The widgets are given below by object name, so they are created here before iniciar receives
  // those names.
  ui->setupUi(this);
  Parametros p;
  p.tabela = QStringLiteral("CCUSTO");
  p.chave = QStringLiteral("ID_CCusto");
  // p.chave is read here, so it must be assigned before this line.
  p.ordem = ordemTexto(QStringLiteral("Descricao"), p.chave);
  p.lista = QStringLiteral("lstv_CentroCusto");
  p.quadro = QStringLiteral("Frame_CentrodeCusto");
  p.botaoAdicionar = QStringLiteral("cmd_AddCentroCusto");
  p.botaoExcluir = QStringLiteral("cmd_fechar_excluir");
  p.botaoSalvar = QStringLiteral("cmd_SalvarCentrodeCusto");
  p.botaoFechar = QStringLiteral("cmd_fechar_registro");
  p.colunas = {coluna(QStringLiteral("Descricao"), 4000)};
  p.campos = {campoTexto(QStringLiteral("txt_DescriUnidadeMedida"), QStringLiteral("Descricao"))};
  p.obrigatorios = {{{QStringLiteral("txt_DescriUnidadeMedida")},
                     {{QStringLiteral("Preencha a Descrição"), QStringLiteral("ERRO")}}}};
  p.perguntaExcluir = {QStringLiteral("Deseja realmente Excluir esse Centro de Custo?"), QStringLiteral("EXCLUINDO")};
  iniciar(std::move(p));
}

Form_CentroCusto::~Form_CentroCusto() = default;
