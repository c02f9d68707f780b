#include "production/form_rastreio_manutencao_documentos.h"

#include <QAbstractButton>
#include <QTemporaryFile>
#include <QTreeView>

#include "foundation/form_preview_imagem.h"
#include "foundation/form_preview_pdf.h"
#include "foundation/mdl_abre_banco.h"
#include "foundation/mdl_globais.h"
#include "platform/banco.h"
#include "platform/ini.h"
#include "platform/prompt.h"
#include "production/mdl_rastreio.h"
#include "screen_kit/campos.h"
#include "screen_kit/controle_cadastro.h"

namespace {

using C = ord::ControleCadastro;
using ord::Coluna;
using ord::kErro;

const QString kSemManutencao = QStringLiteral("Manutenção Não Encontrada, Salve o Cabeçalho.");
const QString kSemArquivo = QStringLiteral("Nenhnum arquivo selecionado.");
constexpr int kTamanhoNome = 255;

bool visualizarNoVisor(const QString& caminho, const QString& tipo) {
  return tipo == QStringLiteral("PDF") ? Form_Preview_PDF::Abre_PDF(caminho) : Form_Preview_Imagem::Abre_Imagem(caminho);
}

}  // namespace

DocumentosManutencao::DocumentosManutencao(const Controles& ui, QObject* dono)
    : QObject(dono), visualizar(visualizarNoVisor) {
  documentos_ = montar(ui.Lstv_Documentos, QStringLiteral("PDF"));
  imagens_ = montar(ui.Lstv_Imagens, QStringLiteral("JPG"));
  connect(ui.Lstv_Documentos, &QTreeView::doubleClicked, this, &DocumentosManutencao::Lstv_Documentos_DblClick);
  connect(ui.Lstv_Imagens, &QTreeView::doubleClicked, this, &DocumentosManutencao::Lstv_Imagens_DblClick);
  connect(ui.cmd_AdicionarDocumento, &QAbstractButton::clicked, this,
          &DocumentosManutencao::cmd_AdicionarDocumento_Click);
  connect(ui.cmd_AdicionarImagem, &QAbstractButton::clicked, this, &DocumentosManutencao::cmd_AdicionarImagem_Click);
}

void DocumentosManutencao::iniciar() {
  documentos_->iniciar();
  imagens_->iniciar();
  definirManutencao(0);
}

void DocumentosManutencao::definirManutencao(qint64 id) {
  documentos_->definirPai(id);
  imagens_->definirPai(id);
}

qint64 DocumentosManutencao::manutencao() const { return documentos_->pai(); }

ord::ControleCadastro* DocumentosManutencao::montar(QTreeView* lista, const QString& tipo) {
  auto* c = new C(
      {
          .tabela = {.nome = QStringLiteral("R_MANUTENCAO_DOCUMENTOS"),
                     .chave = QStringLiteral("ID_DOCUMENTO"),
                     .exclusao = ord::Exclusao::Nenhuma,
                     .pai = QStringLiteral("ID_MANUTENCAO")},
          .condicao = QStringLiteral("EXCLUIDO = 0 AND Tipo = '%1'").arg(tipo),
          .ordem = QStringLiteral("ID_DOCUMENTO"),
          .lista = lista,
          .colunas = {Coluna::calculo(QStringLiteral("ID_Documento"), 1440, Qt::AlignLeft,
                                      [](const ord::LinhaLista& l) { return QString::number(l.id()); }),
                      Coluna::inteiro(QStringLiteral("ID_Manutencao"), QStringLiteral("ID_MANUTENCAO"), 1440,
                                      Qt::AlignLeft),
                      Coluna::texto(QStringLiteral("Nome"), QStringLiteral("Nome_Documento"), 1440, Qt::AlignHCenter),
                      Coluna::texto(QStringLiteral("Tipo"), QStringLiteral("Tipo"), 1440)},
          .filtraEmpresa = true,
          .abreNoDuploClique = false,
          .tituloErro = kErro,
      },
      this);
  return c;
}

void DocumentosManutencao::previewSelecionado(const ord::ControleCadastro& documentos) {
  const qint64 id = documentos.idSelecionado();
  if (id > 0) PREVIEW_ARQUIVO(id);
}

void DocumentosManutencao::cmd_AdicionarDocumento_Click() {
  adicionarDocumento(QStringLiteral("PDF|*.pdf;*.PDF"), QStringLiteral("Digite o Nome do Documento PDF."),
                     QStringLiteral("Salvando arquivo PDF..."), QStringLiteral("PDF"));
}

void DocumentosManutencao::cmd_AdicionarImagem_Click() {
  adicionarDocumento(QStringLiteral("JPG|*.jpg;*.JPG"), QStringLiteral("Digite o Nome do Documento JPG."),
                     QStringLiteral("Salvando arquivo JPG..."), QStringLiteral("JPG"));
}

void DocumentosManutencao::adicionarDocumento(const QString& filtro, const QString& pergunta,
                                                  const QString& titulo, const QString& tipo) {
  if (manutencao() == 0) {
    ord::erro(kSemManutencao, kErro);
    return;
  }
  const std::optional<QString> caminho =
      ord::prompt().abrirArquivo({.titulo = QString(), .filtro = filtro, .pasta = QString(), .nome = QString()});
  if (!caminho || caminho->isEmpty()) {
    ord::erro(kSemArquivo, kErro);
    return;
  }
  QString nome = ord::prompt().entrada(pergunta, titulo, QString()).value_or(QString()).left(kTamanhoNome);
  if (nome.isEmpty()) nome = QStringLiteral("SEM NOME");
  if (SALVAR_DOCUMENTO(*caminho, nome, tipo)) CARREGA_LISTVIEW_DOCUMENTOS(tipo);
}

qint64 DocumentosManutencao::limiteDocumento() const {
  // [Documentos] Tamanho_Maximo_MB of the configuration file; 50 MB when it names none.
  bool ok = false;
  const qint64 mb = MDL_INI::LE_INI(QStringLiteral("Documentos"), QStringLiteral("Tamanho_Maximo_MB"),
                                    MDL_ABRE_BANCO::ARQUIVO_CONFIGURACAO())
                        .trimmed()
                        .toLongLong(&ok);
  return ok && mb > 0 ? mb * 1024 * 1024 : MDL_RASTREIO::kLimiteDocumentoPadrao;
}

bool DocumentosManutencao::SALVAR_DOCUMENTO(const QString& caminho, const QString& nome, const QString& tipo) {
  try {
    MDL_RASTREIO::SALVAR_DOCUMENTO(manutencao(), MDL_GLOBAIS::ID_EMPRESA_LOGADA, caminho, nome, tipo,
                                   limiteDocumento(), MDL_GLOBAIS::CARIMBO());
    return true;
  } catch (const ord::Erro& e) {
    ord::erro(e.texto(), kErro);
    return false;
  }
}

void DocumentosManutencao::CARREGA_LISTVIEW_DOCUMENTOS(const QString& tipo) {
  (tipo == QStringLiteral("PDF") ? documentos_ : imagens_)->carregarLista();
}

void DocumentosManutencao::PREVIEW_ARQUIVO(qint64 idDocumento) {
  std::optional<MDL_RASTREIO::Documento> doc;
  try {
    doc = MDL_RASTREIO::LER_DOCUMENTO(idDocumento);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return;
  }
  if (!doc) return;  // gone since the list was read
  std::unique_ptr<QTemporaryFile> arquivo;
  if (!doc->bytes.isEmpty()) {
    try {
      arquivo = MDL_RASTREIO::GRAVAR_PREVIA(doc->bytes, doc->tipo);
    } catch (const ord::Erro& e) {
      ord::erro(e.texto(), kErro);
      return;
    }
  }
  // An empty document writes no file: the viewer is handed no path.
  visualizar(arquivo ? arquivo->fileName() : QString(), doc->tipo);
  // The viewers read the file whole during the call; it goes now.
}
