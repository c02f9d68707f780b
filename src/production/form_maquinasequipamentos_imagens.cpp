/*
 * Keeps the pictures of one machine as rows of paths and shows the clicked one, reading its file
 * from disk at that moment. A ControleCadastro set up in the constructor does the register work:
 * the button slots hand it their clicks, and it calls back through the hooks this class overrides.
 * The machine comes from the shared QuadroMaquinas, whose documentoTrocado signal closes the frame
 * and gives the register its new parent. Adding, loading or clicking a row and changing the
 * machine all clear the picture label, so it does not keep the picture of another row.
 */
#include "production/form_maquinasequipamentos_imagens.h"

#include <QImageReader>
#include <QStyle>

#include "platform/dominio_numero.h"
#include "platform/referencia.h"

namespace {

const ord::DominiosDaTabela kDominiosImagens(QStringLiteral("MAQUINAS_EQUIPAMENTOS_IMAGENS"), {},
                                             ord::marcas({"EXCLUIDO"}));
// Each pair names a key column of the pictures table and the table that key points to.
const ord::ReferenciasDaTabela kReferenciasImagens(
    QStringLiteral("MAQUINAS_EQUIPAMENTOS_IMAGENS"),
    {{QStringLiteral("ID_MAQUINA_EQUIPAMENTO"), QStringLiteral("MAQUINAS_EQUIPAMENTOS")},
     {QStringLiteral("ID_EMPRESA"), QStringLiteral("EMPRESAS")}});

using C = ord::ControleCadastro;
using ord::Coluna;
using ord::kErro;

// Linux file names tell case apart: each kind takes either case.
const QString kFiltroImagens = QStringLiteral(
    "JPG|*.jpg;*.JPG|JPEG|*.jpeg;*.JPEG|PNG|*.png;*.PNG|Bitmap|*.bmp;*.BMP");

}  // namespace

ImagensDaMaquina::ImagensDaMaquina(QuadroMaquinas& quadro, Ui::Form_MaquinasEquipamentos* controles)
    : ord::ParteDe<QuadroMaquinas>(quadro), ui(ControlesImagensMaquina::de(controles)) {
  imagens_ = new C(
      {
          .tabela = {.nome = QStringLiteral("MAQUINAS_EQUIPAMENTOS_IMAGENS"),
                     .chave = QStringLiteral("ID_MAQUINA_EQUIPAMENTO_IMAGEM"),
                     .exclusao = ord::Exclusao::Nenhuma,
                     .pai = QStringLiteral("ID_MAQUINA_EQUIPAMENTO")},
          .ordem = QStringLiteral("DATA_CADASTRO DESC, ID_MAQUINA_EQUIPAMENTO_IMAGEM DESC"),
          .lista = ui.lstv_PadroesVisuais,
          .quadro = ui.frame_PadroesVisuais,
          .salvar = ui.cmd_SalvarPadraoVisual,
          .fechar = ui.cmd_fecharPadraoVisual,
          .colunas = {Coluna::texto(QStringLiteral("Descrição da Imagem"), QStringLiteral("Descricaco_Imagem"), 2400,
                                    Qt::AlignHCenter),
                      Coluna::texto(QStringLiteral("Caminho da Imagem"), QStringLiteral("Caminho_Imagem"), 3000),
                      Coluna::texto(QStringLiteral("Observações"), QStringLiteral("OBS"), 2000)},
          .campos = {C::campoTexto(ui.txt_DescriPadraoVisual, QStringLiteral("Descricaco_Imagem"), 150),
                     C::campoTexto(ui.txt_CaminhoPadroVisual, QStringLiteral("Caminho_Imagem"), 500),
                     C::campoTexto(ui.txt_ObsPadroVisual, QStringLiteral("OBS"))},
          .obrigatorios = {{.controles = {ui.txt_CaminhoPadroVisual},
                            .mensagens = {{QStringLiteral("Adicione um caminho para a imagem."), kErro}}}},
          .gravaEmpresa = true,
          .trava = ord::TravaLista::QuadroAberto,
          .nadaParaSelecionar = ord::MensagemTela{kNadaParaSelecionar, kErro},
          .botoesDaTela = ord::BotaoDaTela::Salvar | ord::BotaoDaTela::Fechar | ord::BotaoDaTela::DuploClique,
          .tituloErro = kErro,
      },
      *this,
      this);
  ord::CaixaPesquisa::icone(ui.cmd_AdicionarImagem, QStyle::SP_FileIcon);

  // Double click, save and close are the three named in botoesDaTela and are connected here. A
  // second connection of one of them would run its action twice for one click.
  connect(ui.lstv_PadroesVisuais, &QTreeView::doubleClicked, this, &ImagensDaMaquina::lstv_PadroesVisuais_DblClick);
  connect(ui.cmd_SalvarPadraoVisual, &QAbstractButton::clicked, this, &ImagensDaMaquina::cmd_SalvarPadraoVisual_Click);
  connect(ui.cmd_fecharPadraoVisual, &QAbstractButton::clicked, this, &ImagensDaMaquina::cmd_fecharPadraoVisual_Click);
  connect(ui.cmd_AdicionarImagem, &QToolButton::clicked, this, &ImagensDaMaquina::cmd_AdicionarImagem_Click);
  connect(ui.cmd_AdicionarCaminho, &QPushButton::clicked, this, &ImagensDaMaquina::cmd_AdicionarCaminho_Click);
  connect(&quadro, &QuadroMaquinas::documentoTrocado, this, &ImagensDaMaquina::seguirMaquina);
}

// The boxes are filled by the register's standard load. The picture does not come with the row: it
// is read on a list click, by Abre_Imagem.
void ImagensDaMaquina::carregarQuadro(const ord::Linha& l) {
  imagens_->carregarPadrao(l);
  ui.Imagem_Maquina->clear();
}

// The frame is closed before the parent changes, so a row opened under the former machine is not
// left in edit under the new one.
void ImagensDaMaquina::seguirMaquina() {
  imagens_->fecharQuadroClick();
  imagens_->definirPai(quadro_.documento());
  ui.Imagem_Maquina->clear();
}

void ImagensDaMaquina::lstv_PadroesVisuais_Click() {
  ui.Imagem_Maquina->clear();
  const qint64 id = imagens_->idSelecionado();
  // A key of 0 or less leaves the label empty, with no message.
  if (id > 0) Abre_Imagem(id);
}

void ImagensDaMaquina::cmd_AdicionarImagem_Click() {
  // A picture row needs its machine's key, so nothing opens while the document is 0; semMaquina
  // has then shown the message.
  if (quadro_.semMaquina()) return;
  imagens_->adicionarClick();
}

// Changes the text box alone: the file is neither opened nor copied, and the path reaches the
// table when the row is saved.
void ImagensDaMaquina::ADICIONA_CAMINHO_IMAGEM() {
  // Cancelling empties the path box.
  const std::optional<QString> caminho = ord::prompt().abrirArquivo(
      {.titulo = QString(), .filtro = kFiltroImagens, .pasta = QString(), .nome = QString()});
  ui.txt_CaminhoPadroVisual->setText(caminho.value_or(QString()));
}

bool ImagensDaMaquina::Abre_Imagem(qint64 idImagem) {
  ui.Imagem_Maquina->clear();
  QString caminho;
  const bool lido = ord::semFalha([&] {
    const std::optional<ord::Linha> l = ord::CONEXAO_BANCO().primeira(
        QStringLiteral("SELECT Caminho_Imagem FROM MAQUINAS_EQUIPAMENTOS_IMAGENS "
                       "WHERE ID_MAQUINA_EQUIPAMENTO_IMAGEM = ?"),
        {idImagem});
    // A row that no longer exists leaves caminho empty and is then treated like a row with an
    // empty path.
    if (l) caminho = l->texto(QStringLiteral("Caminho_Imagem"));
  });
  if (!lido) return false;
  // The file is read as it is now; one moved or unreadable is nothing to show.
  QImageReader leitor(caminho);
  // Turns the picture by the orientation stored in the file, as in camera photos. It has to be set
  // before read(), and the sizes compared below are those of the turned picture.
  leitor.setAutoTransform(true);
  const QImage imagem = caminho.isEmpty() ? QImage() : leitor.read();
  if (imagem.isNull()) {
    ord::erro(kNadaParaSelecionar, kErro);
    return false;
  }
  const QSize caixa = ui.Imagem_Maquina->contentsRect().size();
  // A picture is shrunk to fit but not enlarged. In a box of 400 x 300, one of 200 x 100 keeps its
  // size; one of 1600 x 900 becomes 400 x 225, since the smaller factor (400/1600 = 0.25 against
  // 300/900 = 0.33) is used for both sides.
  const bool cabe = imagem.width() <= caixa.width() && imagem.height() <= caixa.height();
  ui.Imagem_Maquina->setPixmap(QPixmap::fromImage(
      cabe ? imagem : imagem.scaled(caixa, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  return true;
}
