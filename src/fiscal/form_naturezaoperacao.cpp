#include "fiscal/form_naturezaoperacao.h"


#include "ui_form_naturezaoperacao.h"

using C = ord::ControleCadastro;

Form_NaturezaOperacao::Form_NaturezaOperacao(QWidget* parent)
    : ord::TelaCadastro(parent), ui(std::make_unique<Ui::Form_NaturezaOperacao>()) {
  ui->setupUi(this);
  iniciar(
      {
          .tabela = {.nome = QStringLiteral("NATUREZA_OPERACAO"), .chave = QStringLiteral("ID_NATUREZA")},
          .ordem = C::ordemTexto(QStringLiteral("NATUREZA_OPERACAO"), QStringLiteral("ID_NATUREZA")),
          .lista = ui->lstv_NaturezaOperacao,
          .quadro = ui->Frame_Nat_Operacao,
          .adicionar = ui->cmd_Add_Motivo_Refugo,
          .excluir = ui->cmd_EXCLUIR,
          .salvar = ui->cmd_Salvar,
          .fechar = ui->cmd_fechar_registro,
          .colunas = {ord::Coluna::texto(QStringLiteral("Descrição da Natureza de Operação"),
                                         QStringLiteral("NATUREZA_OPERACAO"), 8400)},
          // Stored as typed: a name of blanks is a name.
          .campos = {C::campoTexto(ui->txt_NaturezaOperacao, QStringLiteral("NATUREZA_OPERACAO"))},
          .obrigatorios = {{{ui->txt_NaturezaOperacao},
                            {{QStringLiteral("Adicione um Nome Válido para a Natureza da Operação"),
                              QStringLiteral("ERRO.")}}}},
          // The frame lies above the button bar: a name can be deleted, or a
          // new one begun, while one is open.
          .barraDescoberta = true,
          .tituloErro = QStringLiteral("ERRO."),
      },
      // The screen reacts to keys only while it holds the focus itself.
      {.soQuandoTelaTemFoco = true});
}

Form_NaturezaOperacao::~Form_NaturezaOperacao() = default;

bool Form_NaturezaOperacao::confirmarExclusao(qint64, const ord::LinhaLista& item) {
  // The question names the row that is deleted: the one selected.
  return ord::pergunta(QStringLiteral("Natureza da Operação: ") + item.texto(1) +
                           QStringLiteral("\n\nAtenção!! Deseja realmente Excluir essa Natureza da Operação ?"),
                       QStringLiteral("EXCLUINDO"));
}
