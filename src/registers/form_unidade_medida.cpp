#include "registers/form_unidade_medida.h"

#include "ui_form_unidade_medida.h"

Form_UnidadeMedida::Form_UnidadeMedida(QWidget* parent)
    : ord::TelaCadastro(parent), ui(std::make_unique<Ui::Form_UnidadeMedida>()) {
  ui->setupUi(this);
  Parametros p;
  p.tabela = QStringLiteral("UNIDADES");
  p.chave = QStringLiteral("ID_Unidade");
  p.lista = QStringLiteral("lstv_UnidadeMedida");
  p.quadro = QStringLiteral("Frame_Unidade");
  p.botaoAdicionar = QStringLiteral("cmd_AddUnidadeMedida");
  p.botaoExcluir = QStringLiteral("cmd_exlcuir_end");
  p.botaoSalvar = QStringLiteral("cmd_SalvarUnidadeMedida");
  p.botaoFechar = QStringLiteral("cmd_fechar_registro");
  p.colunas = {coluna(QStringLiteral("Descricao"), 2200), coluna(QStringLiteral("Unidade"), 900, Qt::AlignHCenter),
               coluna(QStringLiteral("Fator"), 900, Qt::AlignRight)};
  p.campos = {campoTexto(QStringLiteral("txt_DescriUnidadeMedida"), QStringLiteral("Descricao")),
              campoTexto(QStringLiteral("txt_SiglaUnidadeMedida"), QStringLiteral("Unidade")),
              campoTexto(QStringLiteral("txt_FatorUndiadeMedida"), QStringLiteral("Fator"))};
  p.obrigatorios = {{{QStringLiteral("txt_SiglaUnidadeMedida")},
                     {{QStringLiteral("Unidade sem Sigla"), QStringLiteral("ERRO")}}}};
  p.perguntaExcluir = {QStringLiteral("Deseja realmente Excluir essa Unidade?"), QStringLiteral("EXCLUINDO")};
  iniciar(std::move(p));
}

Form_UnidadeMedida::~Form_UnidadeMedida() = default;
