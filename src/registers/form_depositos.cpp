#include "registers/form_depositos.h"

#include <QTreeWidgetItem>

#include "registers/mdl_funcoes_estoque.h"
#include "ui_form_depositos.h"

Form_Depositos::Form_Depositos(QWidget* parent)
    : ord::TelaCadastro(parent), ui(std::make_unique<Ui::Form_Depositos>()) {
  ui->setupUi(this);
  Parametros p;
  p.tabela = QStringLiteral("ESTOQUE_DEPOSITOS");
  p.chave = QStringLiteral("ID_ESTOQUE_DEPOSITO");
  p.ordem = ordemTexto(QStringLiteral("Nome_Deposito"), p.chave);
  p.lista = QStringLiteral("lstv_Depositos");
  p.quadro = QStringLiteral("Frame_Depositos");
  p.botaoAdicionar = QStringLiteral("cmd_AddDeposito");
  p.botaoExcluir = QStringLiteral("cmd_fechar_excluir");
  p.botaoSalvar = QStringLiteral("cmd_SalvarDeposito");
  p.botaoFechar = QStringLiteral("cmd_fechar_registro");
  p.colunas = {coluna(QStringLiteral("Nome_Deposito"), 4000), coluna(QStringLiteral("Localizacao"), 2500),
               {1440, Qt::AlignHCenter, [](const ord::Linha& l) {
                  return l.logico(QStringLiteral("Reserva_Estoque")) ? QStringLiteral("SIM") : QStringLiteral("NÃO");
                }}};
  Campo reserva;
  reserva.controle = QStringLiteral("Chk_ReservaEstoque");
  reserva.coluna = QStringLiteral("Reserva_Estoque");
  reserva.gravar = [](const QString& t) -> std::optional<QVariant> { return t == QStringLiteral("1") ? 1 : 0; };
  reserva.carregar = [](const ord::Linha& l) {
    return l.logico(QStringLiteral("Reserva_Estoque")) ? QStringLiteral("1") : QStringLiteral("0");
  };
  p.campos = {campoTexto(QStringLiteral("txt_DescricaoDeposito"), QStringLiteral("Nome_Deposito")),
              campoTexto(QStringLiteral("txt_localizacaoFisica"), QStringLiteral("Localizacao")), reserva};
  p.obrigatorios = {{{QStringLiteral("txt_DescricaoDeposito")},
                     {{QStringLiteral("Adicione um Nome Válido para o Estoque"), QStringLiteral("ERRO.")}}}};
  p.gravaEmpresa = true;
  p.tituloErro = QStringLiteral("ERRO.");
  iniciar(std::move(p));
}

Form_Depositos::~Form_Depositos() = default;

bool Form_Depositos::confirmarExclusao(qint64, const QTreeWidgetItem& item) {
  return ord::pergunta(QStringLiteral("Depósito: ") + item.text(1) +
                           QStringLiteral("\n\nAtenção!! Deseja realmente Excluir esse Depósito ?"),
                       QStringLiteral("EXCLUINDO"));
}

std::optional<ord::MensagemTela> Form_Depositos::recusaExclusao(ord::Banco&, qint64 id) {
  if (!MDL_FUNCOES::VERIFICA_SALDO_DEPOSITO(id)) return std::nullopt;
  return ord::MensagemTela{QStringLiteral("O Estoque Selecionado possui movimentos.\n\n"
                                          "Remova todos os movimentos e tente novamente."),
                           QStringLiteral("ATENÇÃO."), ord::Icone::Exclamacao};
}
