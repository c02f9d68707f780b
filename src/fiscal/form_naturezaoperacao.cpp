#include "fiscal/form_naturezaoperacao.h"

#include <QTreeWidgetItem>

#include "ui_form_naturezaoperacao.h"

Form_NaturezaOperacao::Form_NaturezaOperacao(QWidget* parent)
    : ord::TelaCadastro(parent), ui(std::make_unique<Ui::Form_NaturezaOperacao>()) {
  ui->setupUi(this);
  Parametros p;
  p.tabela = QStringLiteral("NATUREZA_OPERACAO");
  p.chave = QStringLiteral("ID_NATUREZA");
  p.ordem = ordemTexto(QStringLiteral("NATUREZA_OPERACAO"), p.chave);
  p.lista = QStringLiteral("lstv_NaturezaOperacao");
  p.quadro = QStringLiteral("Frame_Nat_Operacao");
  p.botaoAdicionar = QStringLiteral("cmd_Add_Motivo_Refugo");
  p.botaoExcluir = QStringLiteral("cmd_EXCLUIR");
  p.botaoSalvar = QStringLiteral("cmd_Salvar");
  p.botaoFechar = QStringLiteral("cmd_fechar_registro");
  p.colunas = {coluna(QStringLiteral("NATUREZA_OPERACAO"), 8400)};
  // Stored as typed: a name of blanks is a name.
  p.campos = {campoTexto(QStringLiteral("txt_NaturezaOperacao"), QStringLiteral("NATUREZA_OPERACAO"))};
  p.obrigatorios = {
      {{QStringLiteral("txt_NaturezaOperacao")},
       {{QStringLiteral("Adicione um Nome Válido para a Natureza da Operação"), QStringLiteral("ERRO.")}}}};
  p.tituloErro = QStringLiteral("ERRO.");
  // The screen reacts to keys only while it holds the focus itself.
  p.teclado.soQuandoTelaTemFoco = true;
  // The frame lies above the button bar: a name can be deleted, or a new one
  // begun, while one is open.
  p.barraDescoberta = true;
  iniciar(std::move(p));
}

Form_NaturezaOperacao::~Form_NaturezaOperacao() = default;

bool Form_NaturezaOperacao::confirmarExclusao(qint64, const QTreeWidgetItem& item) {
  // The question names the row that is deleted: the one selected.
  return ord::pergunta(QStringLiteral("Natureza da Operação: ") + item.text(1) +
                           QStringLiteral("\n\nAtenção!! Deseja realmente Excluir essa Natureza da Operação ?"),
                       QStringLiteral("EXCLUINDO"));
}
