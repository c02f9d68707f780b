#include "production/form_of_ordens.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include "relatorio/mdl_relatorios.h"

namespace {

using ord::Coluna;
using ord::kErro;

const QString kQtde = QStringLiteral("0.####");

// Orders with their item's description: the list is one statement.
const QString kOrdens = QStringLiteral(
    "(SELECT O.ID_OP, O.ID_ITEM, I.DESCRI_EXT_ITEM, O.Quantidade, O.Prazo_Entrega, O.Quantidade_OP, "
    "O.DATA_CADASTRO, O.Quantidade_Produzida, O.Quantidade_Liberada, O.Quantidade_Refugo, O.ID_ITEM_ROTEIRO, "
    "O.ENCERRADA, O.EXCLUIDO FROM ORDEM_PRODUCAO O LEFT JOIN ITEM I ON I.ID_ITEM = O.ID_ITEM) X");

// The print picture of the style with a letter drawn over its corner.
QIcon iconeComLetra(QWidget* botao, QChar letra) {
  QPixmap p = botao->style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(32, 32);
  QPainter pintor(&p);
  QFont f = botao->font();
  f.setBold(true);
  f.setPixelSize(16);
  pintor.setFont(f);
  const QRect canto(14, 14, 18, 18);
  pintor.fillRect(canto, Qt::white);
  pintor.setPen(QColor(0, 0, 160));
  pintor.drawText(canto, Qt::AlignCenter, QString(letra));
  return QIcon(p);
}

}  // namespace

OrdensOF::OrdensOF(QuadroOF& quadro, Ui::Form_OF* controles)
    : ord::ParteDe<QuadroOF>(quadro), ui(ControlesOrdensOF::de(controles)) {
  const Qt::Alignment centro = Qt::AlignCenter;
  ordens_ = new ord::ControleCadastro(
      {
          .tabela = {.nome = QStringLiteral("ORDEM_PRODUCAO"), .chave = QStringLiteral("ID_OP"),
                     .exclusao = ord::Exclusao::Nenhuma},
          .fonte = kOrdens,
          .ordem = QStringLiteral("ID_OP DESC"),
          .lista = ui.LstV_OP,
          .colunas = {Coluna::inteiro(QStringLiteral("Nº OP"), QStringLiteral("ID_OP"), 900, Qt::AlignLeft),
                      Coluna::texto(QStringLiteral("Produto"), QStringLiteral("DESCRI_EXT_ITEM"), 4400),
                      Coluna::numero(QStringLiteral("Qtde.Ped."), QStringLiteral("Quantidade"), 1100, kQtde),
                      Coluna::data(QStringLiteral("Prz.Entrega"), QStringLiteral("Prazo_Entrega"), 1200, centro),
                      Coluna::numero(QStringLiteral("A Produzir"), QStringLiteral("Quantidade_OP"), 1100, kQtde),
                      Coluna::data(QStringLiteral("Dt.OP"), QStringLiteral("DATA_CADASTRO"), 1200, centro),
                      Coluna::numero(QStringLiteral("Produzido"), QStringLiteral("Quantidade_Produzida"), 1100, kQtde),
                      Coluna::numero(QStringLiteral("Aprovado"), QStringLiteral("Quantidade_Liberada"), 1100, kQtde),
                      Coluna::numero(QStringLiteral("Refugo"), QStringLiteral("Quantidade_Refugo"), 1100, kQtde),
                      Coluna::oculto(QStringLiteral("ID_ITEM"), ord::TipoColuna::Inteiro),
                      Coluna::oculto(QStringLiteral("ID_ITEM_ROTEIRO"), ord::TipoColuna::Inteiro)},
          .abreNoDuploClique = false,
      },
      *this,
      this);
  ord::CaixaPesquisa::icone(ui.cmd_EXCLUIR, QStyle::SP_TrashIcon);
  // The four prints side by side: each its own picture, the print's letter
  // over the page (Roteiro, Borracha, Inspeção, Sem roteiro).
  const std::pair<QToolButton*, QChar> impressoes[] = {{ui.cmd_IMPRIMIR, u'R'},
                                                       {ui.cmd_pirnt_op_borracha, u'B'},
                                                       {ui.Prin_OF_Inspecao, u'I'},
                                                       {ui.Prin_OF_SemRoteiro, u'S'}};
  for (const auto& [botao, letra] : impressoes) botao->setIcon(iconeComLetra(botao, letra));

  connect(ui.chk_MostrarEncerrados, &QCheckBox::clicked, this, &OrdensOF::chk_MostrarEncerrados_Click);
  connect(ui.cmd_EXCLUIR, &QToolButton::clicked, this, &OrdensOF::cmd_EXCLUIR_Click);
  connect(ui.cmd_IMPRIMIR, &QToolButton::clicked, this, &OrdensOF::cmd_IMPRIMIR_Click);
  connect(ui.cmd_pirnt_op_borracha, &QToolButton::clicked, this, &OrdensOF::cmd_pirnt_op_borracha_Click);
  connect(ui.Prin_OF_Inspecao, &QToolButton::clicked, this, &OrdensOF::Prin_OF_Inspecao_Click);
  connect(ui.Prin_OF_SemRoteiro, &QToolButton::clicked, this, &OrdensOF::Prin_OF_SemRoteiro_Click);
  connect(&quadro, &QuadroOF::lancamentoFeito, this, [this](qint64 idOp) {
    recarregarOrdens(idOp);
    ui.LstV_OP->setFocus();
  });
  quadro.daOrdem.responder([this](const QString& coluna) { return ordens_->valorSelecionado(coluna).toLongLong(); });
}

void OrdensOF::CARREGA_LISTVIEW_ORDEM_PROD() {
  ordens_->carregarLista();
  // A refilled list has no selection, and nothing is held for it.
  LstV_OP_Click(0);
}

void OrdensOF::recarregarOrdens(qint64 idOp) {
  CARREGA_LISTVIEW_ORDEM_PROD();
  if (idOp != 0 && ordens_->selecionar(idOp)) LstV_OP_Click(idOp);
}

void OrdensOF::LstV_OP_Click(qint64 id) {
  quadro_.definirDocumento(id);
  quadro_.trocarDocumento();
}

void OrdensOF::cmd_EXCLUIR_Click() {
  if (quadro_.semOp()) return;
  const qint64 op = quadro_.documento();
  try {
    if (CHK_LANCAMENTOS_OP()) throw ord::Recusa(MDL_PCP::MSG_OP_COM_LANCAMENTOS());
  } catch (const ord::Erro& e) {
    ord::erro(e.texto(), kErro);
    return;
  }
  if (!ord::pergunta(QStringLiteral("Ordem Número: %1\n\nAtenção!! Deseja realmente Excluir essa OP ?").arg(op),
                     QStringLiteral("EXCLUINDO"))) {
    return;
  }
  try {
    EXCLUIR_OP();
  } catch (const ord::Erro& e) {
    ord::erro(e.texto(), kErro);
    CARREGA_LISTVIEW_ORDEM_PROD();
    return;
  }
  CARREGA_LISTVIEW_ORDEM_PROD();
  ord::aviso(QStringLiteral("Os Itens dessa Ordem de Produção voltaram para o PCP!"), ord::Icone::Exclamacao,
             QStringLiteral("ATENÇÃO."));
}

void OrdensOF::imprimir(const QString& chave) {
  if (quadro_.semOp()) return;
  MDL_Relatorios::ABRE_RELATORIO(chave, {}, {}, false, {}, quadro_.documento(), 0, false, 0, 0);
}
