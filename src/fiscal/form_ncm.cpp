/*
 * Maintains the NCM table through a list, an editing frame and a search box laid over the form.
 * Nearly all behaviour comes from the description the constructor hands to iniciar: the columns to
 * list, the fields to load and write, and the code that must be unique. What the form adds itself
 * is the search, whose three buttons drive pesquisa_ over the same list.
 */
#include "fiscal/form_ncm.h"

#include <QAbstractButton>
#include <QStyle>
#include <QTreeView>

#include "foundation/mdl_funcoes_tela.h"
#include "ui_form_ncm.h"

namespace {

using C = ord::ControleCadastro;

}  // namespace

Form_NCM::Form_NCM(QWidget* parent) : ord::TelaCadastro(parent), ui(std::make_unique<Ui::Form_NCM>()) {
  ui->setupUi(this);
  using ord::campoAliquota;
  // Rates listed as the boxes show them (textoAliquota): 7,5; 0; 12.
  const auto colunaTaxa = [](const QString& titulo, const char* coluna) {
    // The ten optional decimal places keep a small rate from being rounded in the list, and the
    // unused ones are not padded with zeros.
    return ord::Coluna::numero(titulo, QString::fromLatin1(coluna), 1200, QStringLiteral("0.##########"),
                               Qt::AlignHCenter);
  };
  // Has neither caption nor column name. Used five times below, it adds places after the five
  // visible columns without showing anything.
  const ord::Coluna oculta{.oculta = true};
  // The fields, not the columns, decide what an edit carries. There are ten fields against five
  // visible columns, so taking a box out of campos would drop its value from loading and saving
  // even though the list looked the same.
  iniciar(
              {
                  .tabela = {.nome = QStringLiteral("NCM"), .chave = QStringLiteral("ID_NCM")},
                  .ordem = C::ordemTexto(QStringLiteral("NCM"), QStringLiteral("ID_NCM")),
                  .lista = ui->lstv_NCM,
                  .quadro = ui->Frame_NCM,
                  .adicionar = ui->cmd_AddNCM,
                  .excluir = ui->cmd_EXCLUIR,
                  .salvar = ui->cmd_Salvar_NCM,
                  .fechar = ui->cmd_FECHAR_NCM,
                  .colunas = {ord::Coluna::texto(QStringLiteral("NCM"), QStringLiteral("NCM"), 1500),
                              ord::Coluna::texto(QStringLiteral("ALIAS"), QStringLiteral("ALIAS"), 1500),
                              ord::Coluna::texto(QStringLiteral("Descrição"), QStringLiteral("DESCRI_NCM"), 8000),
                              colunaTaxa(QStringLiteral("TEC (%)"), "ALIQUOTA_TEC"),
                              colunaTaxa(QStringLiteral("IPI (%)"), "ALIQUOTA_IPI"), oculta, oculta, oculta, oculta,
                              oculta},
                  .campos =
                      {
                          C::campoTexto(ui->txt_NCM, QStringLiteral("NCM")),
                          C::campoTexto(ui->txt_DescricaoNCM, QStringLiteral("DESCRI_NCM")),
                          campoAliquota(ui->txt_TEC, QStringLiteral("ALIQUOTA_TEC"),
                                        QStringLiteral("TEC ( Imposto de Importação)")),
                          campoAliquota(ui->txt_NCM_IPI, QStringLiteral("ALIQUOTA_IPI"), QStringLiteral("IPI (%)")),
                          // Hidden for good, yet loaded and written back with the row.
                          campoAliquota(ui->txt_NCM_PIS, QStringLiteral("ALIQUOTA_PIS"), QStringLiteral("PIS (%)")),
                          campoAliquota(ui->txt_NCM_COFINS, QStringLiteral("ALIQUOTA_COFINS"),
                                        QStringLiteral("COFINS (%)")),
                          campoAliquota(ui->txt_NCM_ICMS, QStringLiteral("ALIQUOTA_ICMS"), QStringLiteral("ICMS")),
                          campoAliquota(ui->txt_OMC_GATT, QStringLiteral("OMC_GATT"), QStringLiteral("OMC/GATT (%)")),
                          campoAliquota(ui->txt_SGPC, QStringLiteral("SGPC"), QStringLiteral("SGPC")),
                          C::campoTexto(ui->txt_Alias_NCM, QStringLiteral("ALIAS")),
                      },
                  .perguntaExcluir = {QStringLiteral("Deseja realmente Excluir esse NCM?"),
                                      QStringLiteral("EXCLUINDO")},
                  // Rate discovery and the invoice find an NCM by its code.
                  .codigoUnico = C::CodigoUnico{QStringLiteral("NCM"),
                                                {QStringLiteral("Já existe um NCM com o código %1. Verifique."),
                                                 QStringLiteral("ERRO")}},
              });

  // The search buttons have no place in the description given to iniciar, so they are connected
  // here.
  connect(ui->cmd_PESQUISAR, &QAbstractButton::clicked, this, &Form_NCM::cmd_PESQUISAR_Click);
  connect(ui->cmd_Confirma_Pesquisa, &QAbstractButton::clicked, this, &Form_NCM::cmd_Confirma_Pesquisa_Click);
  connect(ui->cmd_Voltar_Pesquisa, &QAbstractButton::clicked, this, &Form_NCM::cmd_Voltar_Pesquisa_Click);
  using Caixa = ord::CaixaPesquisa;
  // The icons come from the platform's style, so no image files are needed.
  Caixa::icone(ui->cmd_PESQUISAR, QStyle::SP_FileDialogContentsView);
  Caixa::icone(ui->cmd_Confirma_Pesquisa, QStyle::SP_DialogApplyButton);
  Caixa::icone(ui->cmd_Voltar_Pesquisa, QStyle::SP_ArrowBack);
  // Created after iniciar, which is given the list that lista() returns. The search slots use
  // pesquisa_ without a null check, so it must exist before the constructor ends and clicks can
  // arrive.
  pesquisa_ = std::make_unique<Caixa>(ui->frame_Pesquisa, ui->txt_Pesquisa, lista());
  ui->frame_Pesquisa->hide();
}

// Defined where Ui::Form_NCM is complete, as the unique_ptr needs in order to delete it.
Form_NCM::~Form_NCM() = default;

// Hides the search again at each load, so one left open earlier does not cover the form.
void Form_NCM::aoCarregar() { ui->frame_Pesquisa->hide(); }

// The search text comes from MDL_FUNCOES and not from a member of this form, unlike Form_CFOP,
// which has its own textoPesquisa_.
void Form_NCM::cmd_Confirma_Pesquisa_Click() { pesquisa_->confirmar(MDL_FUNCOES::TEXTO_PESQUISA_LISTVIEW); }
