#include "platform/prompt.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QStyle>

namespace ord {

namespace {

Prompt* g_prompt = nullptr;

// The window that was active when our last dialog opened: its next
// activation is only the focus coming back.
QPointer<QWidget>& janelaDevolvida() {
  static QPointer<QWidget> w;
  return w;
}

class GuardaAtivacao {
 public:
  GuardaAtivacao() { janelaDevolvida() = QApplication::activeWindow(); }
};

QWidget* pai() { return QApplication::activeWindow(); }

// The window manager draws a box's title in the title-bar font (often bold)
// beside the window's icon and buttons; a box only as wide as its text cuts a
// longer title in the middle ("SAL...NDO"). A row the layout must hold keeps
// the box wide enough for the whole title, also where the dialog works out
// its own size on showing (the message box does).
void alargarParaOTitulo(QDialog& d) {
  QFont fonte = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  fonte.setBold(true);
  const int largura = QFontMetrics(fonte).horizontalAdvance(d.windowTitle()) +
                      3 * d.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &d);
  auto* linha = new QSpacerItem(largura, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
  if (auto* grade = qobject_cast<QGridLayout*>(d.layout())) {
    grade->addItem(linha, grade->rowCount(), 0, 1, grade->columnCount());
  } else {
    d.layout()->addItem(linha);
  }
}

}  // namespace

Prompt& prompt() {
  static PromptQt real;
  return g_prompt ? *g_prompt : real;
}

void definirPrompt(Prompt* p) { g_prompt = p; }

bool ativacaoGenuina(QWidget* janela) {
  if (janela && janelaDevolvida() == janela) {
    janelaDevolvida() = nullptr;
    return false;
  }
  return true;
}

QString filtroQt(const QString& filtro) {
  const QStringList partes = filtro.split(QLatin1Char('|'));
  QStringList itens;
  for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
    QString padroes = partes[i + 1];
    padroes.replace(QLatin1Char(';'), QLatin1Char(' '));
    itens << partes[i] + QStringLiteral(" (") + padroes + QLatin1Char(')');
  }
  return itens.join(QStringLiteral(";;"));
}

Resposta PromptQt::mensagem(const QString& texto, Botoes botoes, Icone icone, const QString& titulo,
                            Resposta padrao) {
  GuardaAtivacao guarda;
  QMessageBox box(pai());
  box.setWindowTitle(titulo);
  box.setText(texto);
  switch (icone) {
    case Icone::Critico: box.setIcon(QMessageBox::Critical); break;
    case Icone::Pergunta: box.setIcon(QMessageBox::Question); break;
    case Icone::Exclamacao: box.setIcon(QMessageBox::Warning); break;
    case Icone::Informacao: box.setIcon(QMessageBox::Information); break;
    case Icone::Nenhum: box.setIcon(QMessageBox::NoIcon); break;
  }
  QPushButton* bOk = nullptr;
  QPushButton* bSim = nullptr;
  QPushButton* bNao = nullptr;
  QPushButton* bCancelar = nullptr;
  switch (botoes) {
    case Botoes::Ok:
      bOk = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
      break;
    case Botoes::OkCancelar:
      bOk = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
      bCancelar = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
      break;
    case Botoes::SimNao:
      bSim = box.addButton(QStringLiteral("Sim"), QMessageBox::YesRole);
      bNao = box.addButton(QStringLiteral("Não"), QMessageBox::NoRole);
      break;
    case Botoes::SimNaoCancelar:
      bSim = box.addButton(QStringLiteral("Sim"), QMessageBox::YesRole);
      bNao = box.addButton(QStringLiteral("Não"), QMessageBox::NoRole);
      bCancelar = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
      break;
  }
  QPushButton* def = nullptr;
  switch (padrao) {
    case Resposta::Ok: def = bOk; break;
    case Resposta::Sim: def = bSim; break;
    case Resposta::Nao: def = bNao; break;
    case Resposta::Cancelar: def = bCancelar; break;
  }
  if (def) box.setDefaultButton(def);
  if (bCancelar) box.setEscapeButton(bCancelar);
  else if (bNao) box.setEscapeButton(bNao);
  alargarParaOTitulo(box);
  box.exec();
  const auto* clicado = box.clickedButton();
  if (clicado == bSim && bSim) return Resposta::Sim;
  if (clicado == bNao && bNao) return Resposta::Nao;
  if (clicado == bOk && bOk) return Resposta::Ok;
  return bCancelar ? Resposta::Cancelar : (bNao ? Resposta::Nao : Resposta::Ok);
}

std::optional<QString> PromptQt::entrada(const QString& texto, const QString& titulo,
                                         const QString& padrao) {
  GuardaAtivacao guarda;
  QInputDialog caixa(pai());
  caixa.setInputMode(QInputDialog::TextInput);
  caixa.setWindowTitle(titulo);
  caixa.setLabelText(texto);
  caixa.setTextValue(padrao);
  // The input box lays itself out on first use; asking for a button's text is one.
  static_cast<void>(caixa.okButtonText());
  alargarParaOTitulo(caixa);
  if (caixa.exec() != QDialog::Accepted) return std::nullopt;
  return caixa.textValue();
}

QString caminhoProposto(const PedidoArquivo& p) {
  const bool nomeComPasta = !p.nome.isEmpty() && QFileInfo(p.nome).isAbsolute();
  const QString pasta = nomeComPasta ? QFileInfo(p.nome).absolutePath() : p.pasta;
  if (!pasta.isEmpty() && QFileInfo(pasta).isAbsolute() && QFileInfo(pasta).isDir()) {
    return p.nome.isEmpty() ? pasta : QDir(pasta).filePath(p.nome);
  }
  // Neither the working folder (for a build, full of build files) nor a folder
  // that is not there: the user's own documents.
  QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (documentos.isEmpty() || !QFileInfo(documentos).isDir()) documentos = QDir::homePath();
  return p.nome.isEmpty() ? documentos : QDir(documentos).filePath(QFileInfo(p.nome).fileName());
}

namespace {
using DialogoArquivo = QString (*)(QWidget*, const QString&, const QString&, const QString&, QString*,
                                   QFileDialog::Options);

std::optional<QString> escolherArquivo(const PedidoArquivo& p, DialogoArquivo dialogo) {
  GuardaAtivacao guarda;
  const QString r = dialogo(pai(), p.titulo, caminhoProposto(p), filtroQt(p.filtro), nullptr, QFileDialog::Options());
  if (r.isEmpty()) return std::nullopt;
  return r;
}
}  // namespace

std::optional<QString> PromptQt::abrirArquivo(const PedidoArquivo& p) {
  return escolherArquivo(p, &QFileDialog::getOpenFileName);
}

std::optional<QString> PromptQt::salvarArquivo(const PedidoArquivo& p) {
  return escolherArquivo(p, &QFileDialog::getSaveFileName);
}

}  // namespace ord
