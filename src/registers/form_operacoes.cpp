#include "registers/form_operacoes.h"

#include "ui_form_operacoes.h"

Form_Operacoes::Form_Operacoes(QWidget* parent)
    : ord::TelaCadastro(parent), ui(std::make_unique<Ui::Form_Operacoes>()) {
  ui->setupUi(this);
  Parametros p;
  p.tabela = QStringLiteral("OPERACOES");
  p.chave = QStringLiteral("ID_OPERACOES");
  p.ordem = ordemTexto(QStringLiteral("Operacao_Nome"), p.chave);
  p.lista = QStringLiteral("lstv_Operacoes");
  p.quadro = QStringLiteral("Frame_Operacoes");
  p.botaoAdicionar = QStringLiteral("cmd_Add_Operacoes");
  p.botaoExcluir = QStringLiteral("cmd_EXCLUIR");
  p.botaoSalvar = QStringLiteral("cmd_Salvar");
  p.botaoFechar = QStringLiteral("cmd_fechar_registro");
  p.colunas = {coluna(QStringLiteral("Operacao_Nome"), 4750)};
  p.campos = {campoTexto(QStringLiteral("txt_Operacoes"), QStringLiteral("Operacao_Nome"))};
  p.obrigatorios = {{{QStringLiteral("txt_Operacoes")}, {{QStringLiteral("Digite uma Operação"), QStringLiteral("ERRO")}}}};
  p.perguntaExcluir = {QStringLiteral("Deseja realmente Excluir essa Operação?"), QStringLiteral("EXCLUINDO")};
  iniciar(std::move(p));
}

Form_Operacoes::~Form_Operacoes() = default;
