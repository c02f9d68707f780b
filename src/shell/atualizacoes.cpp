/*
 * Replaces the report folder from a zip on an FTP server, and the program itself with a newer
 * published version. The menu handlers near the end take the Andamento guard, open the wait window
 * and run one of the two paths. Slow transfers go through semTravar, which keeps the window thread
 * alive and brings a worker's exception back to the caller. In both paths the new files are
 * downloaded and checked before anything in use is moved, and that order must stay. Helpers throw
 * ErroAtualizacao, and the paths turn it into a message.
 */
#include "shell/atualizacoes.h"

#include <curl/curl.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <exception>
#include <functional>

#include "foundation/mdl_abre_banco.h"
#include "foundation/mdl_globais.h"
#include "platform/ini.h"
#include "platform/programa.h"
#include "platform/prompt.h"
#include "platform/rede.h"
#include "platform/zip.h"
#include "shell/form_aguarde.h"
#include "platform/telas.h"

namespace ord::atualizacoes {

namespace G = MDL_GLOBAIS;


namespace {

const QString SECAO = QStringLiteral("Atualizacoes");
const QString TITULO_BASE = QStringLiteral("ATUALIZANDO.");
const QString TITULO_PROGRAMA = QStringLiteral("ATUALIZANDO...");
const QString NAO_ATUALIZOU = QStringLiteral("Não foi possivel Atualizar Relatórios.");
// Must stay equal to the name registrarTelasAtualizacoes registers the window under, since
// mostrarAguarde and fecharAguarde find it by this text.
const QString AGUARDE = QStringLiteral("Form_Aguarde");

// For paths shown in messages; the file calls take the path unchanged.
QString nativo(const QString& caminho) { return QDir::toNativeSeparators(caminho); }

// recriarPasta deletes this folder with all it holds, so nothing worth keeping may be put there.
QString pastaTemp() { return QDir(G::CAMINHO_SISTEMA).filePath(MDL_ABRE_BANCO::PASTA_TEMP); }

// Runs the slow part of an update (downloads, unpacking) in a thread of its
// own while the window thread keeps painting: the wait window shows and the
// main window answers. Only files are touched there; messages are shown by the caller.
void semTravar(const std::function<void()>& trabalho) {
  // Written by the worker and read only after wait() has returned, so it needs no lock. An
  // exception leaving the thread's own function would end the program, hence the catch-all.
  std::exception_ptr falha;
  QEventLoop espera;
  QThread* linha = QThread::create([&] {
    try {
      trabalho();
    } catch (...) {
      falha = std::current_exception();
    }
  });
  // Queued, so that quit runs in the window thread. If the worker ends before exec() starts, the
  // event waits in the queue and still ends the loop.
  QObject::connect(linha, &QThread::finished, &espera, &QEventLoop::quit, Qt::QueuedConnection);
  linha->start();
  // This loop also delivers menu clicks, so a second update can be asked for while one is running;
  // the Andamento guard turns it away.
  espera.exec();
  linha->wait();  // the loop also ends when the program is asked to quit
  delete linha;
  // Thrown again in the caller's thread, so a try block around semTravar works as if the job had
  // been called directly.
  if (falha) std::rethrow_exception(falha);
}

// "Cannot connect" of the old transfer control: the server could not be reached at all.
bool semConexao(const rede::Resposta& r) {
  // Other failures, such as a refused login, answer false, and the caller then shows the
  // transfer's own error text.
  switch (r.codigoErro) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
      return true;
    default:
      return false;
  }
}

void baixarOuFalhar(const QString& url, const QString& destino) {
  const rede::Resposta r = rede::baixar(url, destino);
  if (!r.ok()) throw ErroAtualizacao(r.erro);
}

// --- The wait window ---

bool emAndamento = false;

// One update at a time: the wait window and the folders are shared.
class Andamento {
 public:
  // livre_ is initialised from the flag before the body sets it. A guard made while another is
  // alive therefore gets livre_ false.
  Andamento() : livre_(!emAndamento) { emAndamento = true; }
  ~Andamento() {
    // Only the guard that found the flag clear clears it again; otherwise a refused second click
    // would release the update still running.
    if (livre_) emAndamento = false;
  }
  bool livre() const { return livre_; }

 private:
  bool livre_;
};

void mostrarAguarde() {
  Telas::abrir(AGUARDE, "Form_Load");
  // Lets the window be painted before the work that follows.
  QCoreApplication::processEvents();
}

// Does nothing when no wait window is open, so a failure path and the menu handler may both call
// it.
void fecharAguarde() {
  QWidget* tela = Telas::instancia(AGUARDE);
  if (!tela) return;
  // Inside the main window the screen sits in an MDI frame, and deleting the frame deletes the
  // screen with it. Without such a frame the screen itself is deleted.
  QWidget* moldura = qobject_cast<QMdiSubWindow*>(tela->parentWidget());
  if (!moldura) moldura = tela;
  moldura->hide();
  delete moldura;
}

// --- Program update ---

QHash<QString, QByteArray> lerSomas(const QString& arquivo) {
  // Gives file name -> sum in lower-case hex. Lines of another shape are skipped, and a name
  // listed twice keeps its last sum.
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) {
    throw ErroAtualizacao(
        QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(nativo(arquivo), f.errorString()));
  }
  // 64 hex digits, a space, then a space or an asterisk (sha256sum's text or binary mark), then
  // the name.
  static const QRegularExpression linha(QStringLiteral("^([0-9A-Fa-f]{64}) [ *](.+)$"));
  QHash<QString, QByteArray> somas;
  for (const QByteArray& bruta : f.readAll().split('\n')) {
    const auto m = linha.match(QString::fromUtf8(bruta).trimmed());
    if (m.hasMatch()) somas.insert(m.captured(2), m.captured(1).toLower().toLatin1());
  }
  return somas;
}

// Answers lower-case hex, the form lerSomas stores, because conferirSomas compares the two byte
// for byte.
QByteArray sha256(const QString& arquivo) {
  QFile f(arquivo);
  QCryptographicHash h(QCryptographicHash::Sha256);
  if (!f.open(QIODevice::ReadOnly) || !h.addData(&f)) {
    throw ErroAtualizacao(
        QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(nativo(arquivo), f.errorString()));
  }
  return h.result().toHex();
}

// Nothing downloaded runs unless it is exactly what the maker published.
void conferirSomas(const QString& temp) {
  const auto somas = lerSomas(QDir(temp).filePath(ARQUIVO_SOMAS));
  for (const QString& nome : {ARQUIVO_SCRIPT, ARQUIVO_PROGRAMA}) {
    const QByteArray esperada = somas.value(nome);
    // value() gives an empty array for a name that has no line, so a missing sum cancels the
    // update with its own message.
    if (esperada.isEmpty()) {
      throw ErroAtualizacao(QStringLiteral("O arquivo %1 não traz a soma de verificação de %2. "
                                           "A atualização foi cancelada.")
                                .arg(ARQUIVO_SOMAS, nome));
    }
    if (sha256(QDir(temp).filePath(nome)) != esperada) {
      throw ErroAtualizacao(QStringLiteral("O arquivo %1 baixado não confere com a soma de verificação publicada "
                                           "(SHA-256). A atualização foi cancelada.")
                                .arg(nome));
    }
  }
}

QList<quint64> versaoDoArquivo(const QString& arquivo) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) {
    throw ErroAtualizacao(
        QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(nativo(arquivo), f.errorString()));
  }
  // A version is one short line, so 256 bytes are enough even if the server sent something much
  // larger.
  QString texto = QString::fromUtf8(f.read(256));
  // A byte order mark left in front would fail lerVersao's digit test.
  if (texto.startsWith(QChar(0xFEFF))) texto.remove(0, 1);
  const auto v = lerVersao(texto);
  if (!v) {
    throw ErroAtualizacao(QStringLiteral("O arquivo %1 não traz uma versão válida: \"%2\"")
                              .arg(ARQUIVO_VERSAO, texto.trimmed().left(40)));
  }
  return *v;
}

// Starts from an empty folder, so a file left by an earlier run can't be taken for one just
// downloaded.
void recriarPasta(const QString& pasta) {
  if (QFileInfo::exists(pasta) && !QDir(pasta).removeRecursively()) {
    throw ErroAtualizacao(QStringLiteral("Não foi possível apagar a pasta %1.").arg(nativo(pasta)));
  }
  if (!QDir().mkpath(pasta)) {
    throw ErroAtualizacao(QStringLiteral("Não foi possível criar a pasta %1.").arg(nativo(pasta)));
  }
}

}  // namespace

ServidorFtp lerServidorFtp() {
  const QString arquivo = MDL_ABRE_BANCO::ARQUIVO_CONFIGURACAO();
  ServidorFtp s;
  // Only the address is trimmed; blanks in the user name or password are kept as part of them.
  s.endereco = MDL_INI::LE_INI(SECAO, QStringLiteral("Servidor_FTP"), arquivo).trimmed();
  s.usuario = MDL_INI::LE_INI(SECAO, QStringLiteral("Usuario_FTP"), arquivo);
  s.senha = MDL_INI::LE_INI(SECAO, QStringLiteral("Senha_FTP"), arquivo);
  return s;
}

std::optional<QList<quint64>> lerVersao(const QString& texto) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) return std::nullopt;
  QList<quint64> partes;
  // split keeps empty parts, so "1..2" and "1.2." are both refused by the check below.
  for (const QString& parte : t.split(QLatin1Char('.'))) {
    // Nine digits keep every part far from overflowing.
    if (parte.isEmpty() || parte.size() > 9) return std::nullopt;
    for (const QChar c : parte) {
      // Compared with '0' to '9' directly, because QChar::isDigit also accepts the digits of other
      // scripts.
      if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    }
    partes << parte.toULongLong();
  }
  return partes;
}

int compararVersoes(const QList<quint64>& a, const QList<quint64>& b) {
  const qsizetype n = std::max(a.size(), b.size());
  // {1, 2} against {1, 2, 0, 3}: the first two parts match, the third compares 0 with 0, the
  // fourth 0 with 3, so the answer is -1.
  for (qsizetype i = 0; i < n; ++i) {
    const quint64 x = i < a.size() ? a[i] : 0;
    const quint64 y = i < b.size() ? b[i] : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

QString versaoInstalada() {
  return QStringLiteral("%1.%2.%3").arg(ORDANIX_VERSAO_MAIOR).arg(ORDANIX_VERSAO_MENOR).arg(ORDANIX_VERSAO_REVISAO);
}

QString nomePastaSeparada(const QString& pasta, const QDate& data, const std::optional<QTime>& hora) {
  // The slashes must go, or the date would be read as subfolders. Colons in the time are replaced
  // too: 14:07:09 becomes "_14-07-09".
  QString nome = pasta + QStringLiteral("_OLD_") +
                 data.toString(QStringLiteral("dd/MM/yyyy")).replace(QLatin1Char('/'), QLatin1Char('-'));
  if (hora) {
    nome += QLatin1Char('_') + hora->toString(QStringLiteral("hh:mm:ss")).replace(QLatin1Char(':'), QLatin1Char('-'));
  }
  return nome;
}

QString separarPastaRelatorios(bool comHora) {
  const QString pasta = G::CAMINHO_RELATORIOS;
  // Empty text tells the caller that there is no old folder to put back.
  if (pasta.isEmpty() || !QFileInfo(pasta).isDir()) return {};
  const QDate data = G::DATA_SISTEMA.isValid() ? G::DATA_SISTEMA : QDate::currentDate();
  const QString nome =
      nomePastaSeparada(pasta, data, comHora ? std::optional<QTime>(QTime::currentTime()) : std::nullopt);
  QString livre = nome;
  // Tries the plain name first. If it and its "_2" are both taken, the loop stops at "_3".
  for (int i = 2; QFileInfo::exists(livre); ++i) livre = nome + QLatin1Char('_') + QString::number(i);
  if (!QDir().rename(pasta, livre)) {
    throw ErroAtualizacao(
        QStringLiteral("Não foi possível renomear a pasta %1 para %2.").arg(nativo(pasta), nativo(livre)));
  }
  return livre;
}

bool ATUALIZACAO_COMPLETA() {
  // Closes the wait window before showing the message, and answers false so that each failure can
  // be a single return.
  const auto falhar = [](const QString& texto, Icone icone = Icone::Critico) {
    fecharAguarde();
    aviso(texto, icone, QStringLiteral("ERRO."));
    return false;
  };
  const ServidorFtp srv = lerServidorFtp();
  if (srv.endereco.isEmpty()) {
    return falhar(QStringLiteral("O servidor de atualização dos relatórios não está configurado "
                                 "(Ordanix_Config.INI, seção Atualizacoes, chave Servidor_FTP).\n") +
                  NAO_ATUALIZOU);
  }
  QString url = srv.endereco;
  if (!url.contains(QStringLiteral("://"))) url = QStringLiteral("ftp://") + url;
  while (url.endsWith(QLatin1Char('/'))) url.chop(1);
  url += QStringLiteral("/RELAT_ZIP/RELATORIOS.zip");

  const QString sistema = G::CAMINHO_SISTEMA;
  const QString relatorios = G::CAMINHO_RELATORIOS;
  if (!QDir().mkpath(sistema)) {
    return falhar(QStringLiteral("Não foi possível criar a pasta %1.\n").arg(nativo(sistema)) + NAO_ATUALIZOU);
  }
  // The new folder is filled beside the old one, on the same disk, so that it
  // can take the old one's place by a rename.
  QTemporaryDir nova(relatorios + QStringLiteral("_NOVO_XXXXXX"));
  // Until setAutoRemove(false) below, each return deletes this folder and whatever was unpacked
  // into it.
  if (!nova.isValid()) {
    return falhar(
        QStringLiteral("Não foi possível criar a pasta %1: %2\n").arg(nativo(nova.path()), nova.errorString()) +
        NAO_ATUALIZOU);
  }
  // Kept outside the new folder, so the archive doesn't end up among the reports.
  const QString arquivoZip = QDir(sistema).filePath(QStringLiteral("RELATORIOS.zip"));
  rede::OpcoesDownload opcoes;
  opcoes.usuario = srv.usuario;
  opcoes.senha = srv.senha;
  rede::Resposta resposta;
  QString erroZip;
  semTravar([&] {
    resposta = rede::baixar(url, arquivoZip, opcoes);
    if (!resposta.ok()) return;
    try {
      zip::descompactar(arquivoZip, nova.path());
    } catch (const zip::ErroZip& e) {
      erroZip = e.texto();
    }
  });
  QFile::remove(arquivoZip);
  // Checked before erroZip, which stays empty when the download failed because nothing was
  // unpacked.
  if (!resposta.ok()) {
    if (semConexao(resposta)) {
      return falhar(QStringLiteral("Sem conexão com o Servidor de Atualização.\n") + NAO_ATUALIZOU, Icone::Informacao);
    }
    return falhar(resposta.erro + QLatin1Char('\n') + NAO_ATUALIZOU);
  }
  if (!erroZip.isEmpty()) return falhar(erroZip + QLatin1Char('\n') + NAO_ATUALIZOU);

  // Only now, with the new reports whole on disk, the old folder goes aside.
  const auto permissoes =
      QFileInfo::exists(relatorios)
          ? QFileInfo(relatorios).permissions()
          : (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
             QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
  QString antiga;
  try {
    antiga = ATULIZAR_PASTA_RELATORIO();
  } catch (const ErroAtualizacao& e) {
    return falhar(e.texto() + QLatin1Char('\n') + NAO_ATUALIZOU);
  }
  if (!QDir().rename(nova.path(), relatorios)) {
    // Puts the old reports back under their name when the new folder can't take it.
    if (!antiga.isEmpty()) QDir().rename(antiga, relatorios);
    return falhar(
        QStringLiteral("Não foi possível renomear a pasta %1 para %2.\n").arg(nativo(nova.path()), nativo(relatorios)) +
        NAO_ATUALIZOU);
  }
  // The folder now lives under the report folder's name, so the temporary object must give up its
  // clean-up.
  nova.setAutoRemove(false);
  // QTemporaryDir creates its folder for the owner alone. Without this, other users of the
  // workstation would lose access to the reports.
  QFile::setPermissions(relatorios, permissoes);
  return true;
}

void BAIXANDO_ULTIMO_EXE() {
  const QString temp = pastaTemp();
  const QDir t(temp);
  try {
    const QString base = enderecoDownload();
    recriarPasta(temp);
    // The small version file comes first, so the program is downloaded only when it is newer.
    semTravar([&] { baixarOuFalhar(base + ARQUIVO_VERSAO, t.filePath(ARQUIVO_VERSAO)); });
    const auto instalada = lerVersao(versaoInstalada());
    const auto publicada = versaoDoArquivo(t.filePath(ARQUIVO_VERSAO));
    // Equal versions stop here, and so does a published version older than the running one. The
    // optional is read unchecked because versaoInstalada joins three numbers with points.
    if (compararVersoes(*instalada, publicada) >= 0) {
      aviso(QStringLiteral("Versão mais atual instalada."), Icone::Exclamacao, TITULO_PROGRAMA);
      QDir(temp).removeRecursively();
      fecharAguarde();
      return;
    }
    try {
      semTravar([&] {
        for (const QString& nome : {ARQUIVO_SCRIPT, ARQUIVO_PROGRAMA, ARQUIVO_SOMAS}) {
          baixarOuFalhar(base + nome, t.filePath(nome));
        }
      });
      // Must come before Executando_Atualizacao, which runs the script without checking it again.
      conferirSomas(temp);
    } catch (const ErroAtualizacao&) {
      QDir(temp).removeRecursively();  // nothing unchecked stays where it could be started
      throw;
    }
  } catch (const ErroAtualizacao& e) {
    erro(e.texto());
    fecharAguarde();
    return;
  }
  // On success Executando_Atualizacao has already closed the wait window.
  if (!Executando_Atualizacao()) fecharAguarde();
}

bool Executando_Atualizacao() {
  const QDir t(pastaTemp());
  const QString script = t.filePath(ARQUIVO_SCRIPT);
  const QString programa = t.filePath(ARQUIVO_PROGRAMA);
  for (const QString& f : {script, programa}) {
    // Adds the execute bits to the permissions already there, as a downloaded file doesn't
    // normally carry them.
    QFile::setPermissions(
        f, QFile::permissions(f) | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther);
  }
  // The script waits for this process to end before it replaces the program.
  const QStringList argumentos = {script, G::CAMINHO_SISTEMA, programa, QCoreApplication::applicationFilePath(),
                                  QString::number(QCoreApplication::applicationPid())};
  // Detached, because the script has to outlive this process.
  if (!QProcess::startDetached(QStringLiteral("/bin/sh"), argumentos, t.path())) {
    erro(QStringLiteral("Não foi possível iniciar a atualização:\n%1").arg(nativo(script)));
    return false;
  }
  aviso(QStringLiteral("Sistema Atualizado.\nReiniciando o Ordanix para pegar a nova Versão."), Icone::Exclamacao,
        TITULO_PROGRAMA);
  // The new version fetches its own reports again, one by one as they are opened.
  try {
    // The script is already running by now, so a failure here is shown but doesn't stop the
    // restart.
    ATULIZAR_PASTA_RELATORIO();
  } catch (const ErroAtualizacao& e) {
    erro(e.texto());
  }
  fecharAguarde();
  // Comes last: the script goes on only once this process has ended.
  encerrarPrograma();
  return true;
}

void atualiza_relat_Click() {
  // Taken before the question, so a second click during an update ends silently.
  const Andamento andamento;
  if (!andamento.livre()) return;
  if (!pergunta(QStringLiteral("Deseja realmente Atualizar toda a base de Relatórios ?"), TITULO_BASE)) return;
  mostrarAguarde();
  const bool ok = ATUALIZACAO_COMPLETA();
  // Needed for the success path; on failure the window is already closed and this does nothing.
  fecharAguarde();
  if (ok) aviso(QStringLiteral("Atualizado com sucesso."), Icone::Exclamacao, TITULO_BASE);
}

void atualizacoes_Click() {
  const Andamento andamento;
  if (!andamento.livre()) return;
  mostrarAguarde();
  // Closes the wait window itself on each of its ways out.
  BAIXANDO_ULTIMO_EXE();
}

void suporte_team_Click() {}

}  // namespace ord::atualizacoes

namespace ord {

void registrarTelasAtualizacoes() {
  // fecharAguarde deletes the window, so the next opening needs a new one from here.
  Telas::registrar(QStringLiteral("Form_Aguarde"), {[] { return new Form_Aguarde; }});
  Telas::registrarAcao(QStringLiteral("MDI.atualiza_relat_Click"), &atualizacoes::atualiza_relat_Click);
  Telas::registrarAcao(QStringLiteral("MDI.suporte_team_Click"), &atualizacoes::suporte_team_Click);
  Telas::registrarAcao(QStringLiteral("MDI.atualizacoes_Click"), &atualizacoes::atualizacoes_Click);
}

}  // namespace ord
