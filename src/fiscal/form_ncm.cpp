#include "fiscal/form_ncm.h"

#include <QAbstractButton>
#include <QStyle>
#include <QTreeWidget>

#include "foundation/mdl_funcoes_tela.h"
#include "ui_form_ncm.h"

namespace {

// Rates listed as the column holds them: 7,5; 0; 12.
QString taxa(const ord::Linha& l, const QString& coluna) {
  return l.nulo(coluna) ? QString() : ord::fiscal::textoAliquota(l.numero(coluna));
}

}  // namespace

Form_NCM::Form_NCM(QWidget* parent) : ord::TelaCadastro(parent), ui(std::make_unique<Ui::Form_NCM>()) {
  ui->setupUi(this);
  using ord::fiscal::campoAliquota;
  Parametros p;
  p.tabela = QStringLiteral("NCM");
  p.chave = QStringLiteral("ID_NCM");
  p.ordem = ordemTexto(QStringLiteral("NCM"), p.chave);
  p.lista = QStringLiteral("lstv_NCM");
  p.quadro = QStringLiteral("Frame_NCM");
  p.botaoAdicionar = QStringLiteral("cmd_AddNCM");
  p.botaoExcluir = QStringLiteral("cmd_EXCLUIR");
  p.botaoSalvar = QStringLiteral("cmd_Salvar_NCM");
  p.botaoFechar = QStringLiteral("cmd_FECHAR_NCM");
  const auto colunaTaxa = [](const char* coluna) {
    return ColunaLista{1200, Qt::AlignHCenter,
                       [c = QString::fromLatin1(coluna)](const ord::Linha& l) { return taxa(l, c); }};
  };
  const ColunaLista oculta{0, Qt::AlignHCenter, [](const ord::Linha&) { return QString(); }};
  p.colunas = {coluna(QStringLiteral("NCM"), 1500),
               coluna(QStringLiteral("ALIAS"), 1500),
               coluna(QStringLiteral("DESCRI_NCM"), 8000),
               colunaTaxa("ALIQUOTA_TEC"),
               colunaTaxa("ALIQUOTA_IPI"),
               oculta,
               oculta,
               oculta,
               oculta,
               oculta};
  p.campos = {
      campoTexto(QStringLiteral("txt_NCM"), QStringLiteral("NCM")),
      campoTexto(QStringLiteral("txt_DescricaoNCM"), QStringLiteral("DESCRI_NCM")),
      campoAliquota(QStringLiteral("txt_TEC"), QStringLiteral("ALIQUOTA_TEC"),
                    QStringLiteral("TEC ( Imposto de Importação)")),
      campoAliquota(QStringLiteral("txt_NCM_IPI"), QStringLiteral("ALIQUOTA_IPI"), QStringLiteral("IPI (%)")),
      // Hidden for good, yet loaded and written back with the row.
      campoAliquota(QStringLiteral("txt_NCM_PIS"), QStringLiteral("ALIQUOTA_PIS"), QStringLiteral("PIS (%)")),
      campoAliquota(QStringLiteral("txt_NCM_COFINS"), QStringLiteral("ALIQUOTA_COFINS"), QStringLiteral("COFINS (%)")),
      campoAliquota(QStringLiteral("txt_NCM_ICMS"), QStringLiteral("ALIQUOTA_ICMS"), QStringLiteral("ICMS")),
      campoAliquota(QStringLiteral("txt_OMC_GATT"), QStringLiteral("OMC_GATT"), QStringLiteral("OMC/GATT (%)")),
      campoAliquota(QStringLiteral("txt_SGPC"), QStringLiteral("SGPC"), QStringLiteral("SGPC")),
      campoTexto(QStringLiteral("txt_Alias_NCM"), QStringLiteral("ALIAS")),
  };
  p.perguntaExcluir = {QStringLiteral("Deseja realmente Excluir esse NCM?"), QStringLiteral("EXCLUINDO")};
  // Rate discovery and the invoice find an NCM by its code.
  p.codigoUnico = CodigoUnico{QStringLiteral("txt_NCM"), QStringLiteral("NCM"),
                              {QStringLiteral("Já existe um NCM com o código %1. Verifique."), QStringLiteral("ERRO")}};
  iniciar(std::move(p));
  for (int c = 6; c <= 10; ++c) lista()->setColumnHidden(c, true);

  connect(ui->cmd_PESQUISAR, &QAbstractButton::clicked, this, &Form_NCM::cmd_PESQUISAR_Click);
  connect(ui->cmd_Confirma_Pesquisa, &QAbstractButton::clicked, this, &Form_NCM::cmd_Confirma_Pesquisa_Click);
  connect(ui->cmd_Voltar_Pesquisa, &QAbstractButton::clicked, this, &Form_NCM::cmd_Voltar_Pesquisa_Click);
  using Caixa = ord::fiscal::CaixaPesquisa;
  Caixa::icone(ui->cmd_PESQUISAR, QStyle::SP_FileDialogContentsView);
  Caixa::icone(ui->cmd_Confirma_Pesquisa, QStyle::SP_DialogApplyButton);
  Caixa::icone(ui->cmd_Voltar_Pesquisa, QStyle::SP_ArrowBack);
  pesquisa_ = std::make_unique<Caixa>(ui->frame_Pesquisa, ui->txt_Pesquisa, lista());
  ui->frame_Pesquisa->hide();
}

Form_NCM::~Form_NCM() = default;

void Form_NCM::aoCarregar() { ui->frame_Pesquisa->hide(); }

void Form_NCM::cmd_Confirma_Pesquisa_Click() { pesquisa_->confirmar(MDL_FUNCOES::TEXTO_PESQUISA_LISTVIEW); }
