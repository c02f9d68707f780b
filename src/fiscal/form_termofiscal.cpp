#include "fiscal/form_termofiscal.h"

#include "ui_form_termofiscal.h"

Form_TermoFiscal::Form_TermoFiscal(QWidget* parent)
    : ord::TelaCadastro(parent), ui(std::make_unique<Ui::Form_TermoFiscal>()) {
  ui->setupUi(this);
  Parametros p;
  p.tabela = QStringLiteral("TERMOS_FISCAIS");
  p.chave = QStringLiteral("ID_TERMO_FISCAL");
  p.ordem = ordemTexto(QStringLiteral("NOME"), p.chave);
  p.lista = QStringLiteral("lstv_TermoFiscal");
  p.quadro = QStringLiteral("Frame_TermoFiscal");
  p.botaoAdicionar = QStringLiteral("cmd_AddTermoFiscal");
  p.botaoExcluir = QStringLiteral("cmd_ExcluirTermoFiscal");
  p.botaoSalvar = QStringLiteral("cmd_SalvarTermoFiscal");
  p.botaoFechar = QStringLiteral("cmd_fechar_registro");
  // The text column is wider than the list, which then scrolls sideways.
  p.colunas = {coluna(QStringLiteral("NOME"), 3000), coluna(QStringLiteral("DESCRICAO"), 30000)};
  p.campos = {campoTexto(QStringLiteral("txt_nome_termofiscal"), QStringLiteral("NOME")),
              campoTexto(QStringLiteral("txt_DescricaoTermoFiscal"), QStringLiteral("DESCRICAO"))};
  Obrigatorio nome{{QStringLiteral("txt_nome_termofiscal")},
                   {{QStringLiteral("Adicione um nome para o Termo Fiscal."), QStringLiteral("ERRO.")}}};
  nome.focar = true;
  p.obrigatorios = {nome};
  p.perguntaExcluir = {QStringLiteral("Deseja realmente Excluir essa Termo Fiscal?"), QStringLiteral("EXCLUINDO")};
  // The frame covers the whole screen, list included, while it is open.
  p.trava = TravaLista::QuadroAberto;
  p.tituloErro = QStringLiteral("ERRO.");
  iniciar(std::move(p));
}

Form_TermoFiscal::~Form_TermoFiscal() = default;
