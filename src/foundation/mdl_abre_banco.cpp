/*
 * Finds the folder that holds the configuration file, writing a first one for the user when
 * neither place has it, then reads the settings into the namespace's globals and opens the
 * database from them. The order matters: CAMINHO_SISTEMA has to be set before a path is built from
 * it, and LE_CONFIGURACAO_INI has to run before TEXTO_CONEXAO or CONFIGURACAO_BANCO, which only
 * read the globals it fills. The opening may run early on another thread; a future kept here then
 * carries the connection, or its exception, back to ABRE_BANCO.
 */
#include "foundation/mdl_abre_banco.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <future>
#include <memory>

#include "foundation/mdl_globais.h"
#include "platform/erro.h"
#include "platform/ini.h"
#include "platform/migracoes.h"

namespace MDL_ABRE_BANCO {

namespace {
// The connection the start began opening, or its failure, until ABRE_BANCO takes it.
std::future<std::unique_ptr<ord::Banco>> aberturaAntecipada;

// The profile reader already drops surrounding blanks, as the Windows one did;
// the connection values are trimmed again so a hand-edited file with tabs works.
QString le(const QString& secao, const QString& chave) {
  return MDL_INI::LE_INI(secao, chave, ARQUIVO_CONFIGURACAO()).trimmed();
}
}  // namespace

QString ARQUIVO_CONFIGURACAO() {
  // Built again at each call, so the path follows CAMINHO_SISTEMA when the start sets it later.
  return QDir(MDL_GLOBAIS::CAMINHO_SISTEMA).filePath(NOME_ARQUIVO_CONFIGURACAO);
}

QString LOCALIZA_PASTA_SISTEMA(const QString& pastaExecutavel, const QString& pastaConfiguracaoUsuario,
                               const QString& pastaDadosUsuario) {
  if (QFileInfo::exists(QDir(pastaExecutavel).filePath(NOME_ARQUIVO_CONFIGURACAO))) return pastaExecutavel;
  const QString arquivo = QDir(pastaConfiguracaoUsuario).filePath(NOME_ARQUIVO_CONFIGURACAO);
  if (QFileInfo::exists(arquivo)) return pastaConfiguracaoUsuario;
  const auto falha = [&arquivo](const QString& motivo) {
    return ord::Erro(QStringLiteral("Não foi possível criar o arquivo de configuração:\n%1\n\n%2")
                         .arg(QDir::toNativeSeparators(arquivo), motivo));
  };
  // mkpath also answers true for a folder that is already there, so only a real failure throws.
  if (!QDir().mkpath(pastaConfiguracaoUsuario)) {
    throw falha(QStringLiteral("A pasta %1 não pôde ser criada.").arg(QDir::toNativeSeparators(pastaConfiguracaoUsuario)));
  }
  // Made now because the configuration written below names a file in it, and SQLite creates a
  // missing file but not its folder.
  if (!QDir().mkpath(pastaDadosUsuario)) {
    throw falha(QStringLiteral("A pasta %1 não pôde ser criada.").arg(QDir::toNativeSeparators(pastaDadosUsuario)));
  }
  // Written whole under another name and renamed: a start cut short leaves
  // no half file that the next start would take for the configuration.
  const QString novo = arquivo + QStringLiteral(".novo");
  QFile::remove(novo);
  const QString secao = QStringLiteral("Servidor_SQL_Server");
  // The chain stops at the first write that fails. The database goes in with its folder because
  // CONFIGURACAO_BANCO would look for a bare "ordanix.db" in the program folder, not in the data
  // folder.
  const bool gravou =
      MDL_INI::GRAVA_INI(secao, QStringLiteral("Provedor"), QStringLiteral("SQLite"), novo) &&
      MDL_INI::GRAVA_INI(secao, QStringLiteral("SERVIDOR_SQL"), QString(), novo) &&
      MDL_INI::GRAVA_INI(secao, QStringLiteral("Nome_Banco"),
                         QDir(pastaDadosUsuario).filePath(QStringLiteral("ordanix.db")), novo) &&
      MDL_INI::GRAVA_INI(QStringLiteral("Usuario_SQL"), QStringLiteral("Usuario"), QString(), novo) &&
      MDL_INI::GRAVA_INI(QStringLiteral("Usuario_SQL"), QStringLiteral("Senha"), QString(), novo);
  // The user's own: the database's user and password go into it, and other
  // users of the workstation do not read it.
  if (!gravou || !QFile::setPermissions(novo, QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
      !QFile::rename(novo, arquivo)) {
    // A failed write, permission change or rename all end here; the partial file goes before the
    // error is raised.
    QFile::remove(novo);
    throw falha(QStringLiteral("A pasta não aceita gravação, ou o caminho do banco não cabe no arquivo."));
  }
  return pastaConfiguracaoUsuario;
}

namespace {
QString pastaDoUsuario(QStandardPaths::StandardLocation onde) {
  // The generic locations carry no program name, so it is added here: ~/.config becomes
  // ~/.config/ordanix.
  return QDir(QStandardPaths::writableLocation(onde)).filePath(QStringLiteral("ordanix"));
}
}  // namespace

QString LOCALIZA_PASTA_SISTEMA() {
  return LOCALIZA_PASTA_SISTEMA(QCoreApplication::applicationDirPath(),
                                pastaDoUsuario(QStandardPaths::GenericConfigLocation),
                                pastaDoUsuario(QStandardPaths::GenericDataLocation));
}

QString PASTA_DE_TRABALHO(const QString& pastaPrograma, const QString& pastaDadosUsuario) {
  const QFileInfo programa(pastaPrograma);
  // A program folder that does not exist fails isDir and so falls to the user's data folder as
  // well.
  return programa.isDir() && programa.isWritable() ? pastaPrograma : pastaDadosUsuario;
}

QString PASTA_DE_TRABALHO() {
  return PASTA_DE_TRABALHO(MDL_GLOBAIS::CAMINHO_SISTEMA, pastaDoUsuario(QStandardPaths::GenericDataLocation));
}

void CRIA_PASTAS_DO_PROGRAMA() {
  const QDir trabalho(PASTA_DE_TRABALHO());
  // mkpath creates the levels in between, the working folder included, which "BOLETOS/INCLUSAO"
  // relies on.
  for (const QString& pasta : {PASTA_TXT, PASTA_BLOCO_C, PASTA_BOLETOS, PASTA_TEMP}) trabalho.mkpath(pasta);
}

QString PASTA_RELATORIOS(const QString& pastaExecutavel) {
  const QString nome = QStringLiteral("RELATORIOS");
  const QString doPrograma = QDir(MDL_GLOBAIS::CAMINHO_SISTEMA).filePath(nome);
  // The answer may be a folder that does not exist: without one in either place, the program
  // folder's path comes back.
  if (QFileInfo(doPrograma).isDir() || pastaExecutavel.isEmpty()) return doPrograma;
  const QString instalada = QDir(pastaExecutavel).filePath(nome);
  return QFileInfo(instalada).isDir() ? instalada : doPrograma;
}

QString PASTA_RELATORIOS() {
  // applicationDirPath needs an application object; without one the empty text skips the search
  // beside the executable.
  return PASTA_RELATORIOS(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString());
}

void LE_CONFIGURACAO_INI() {
  // A file that is there but cannot be read (a workstation user not yet in
  // the group that reads it) is no empty configuration: say so, with its path.
  const QString arquivo = ARQUIVO_CONFIGURACAO();
  if (QFileInfo::exists(arquivo)) {
    QFile f(arquivo);
    // Opened only to test the permission; the values are read by the calls below. A missing file
    // passes this test without an error.
    if (!f.open(QIODevice::ReadOnly)) {
      throw ord::Erro(QStringLiteral("O arquivo de configuração \"%1\" existe, mas não pode ser lido por este "
                                     "usuário (%2). Peça ao administrador a permissão de leitura (no grupo "
                                     "ordanix, ela vale a partir do próximo login do usuário).")
                          .arg(QDir::toNativeSeparators(arquivo), f.errorString()));
    }
  }
  PROVEDOR_SQL = le(QStringLiteral("Servidor_SQL_Server"), QStringLiteral("Provedor"));
  SERVIDOR_SQL = le(QStringLiteral("Servidor_SQL_Server"), QStringLiteral("SERVIDOR_SQL"));
  NOME_BANCO = le(QStringLiteral("Servidor_SQL_Server"), QStringLiteral("Nome_Banco"));
  USUARIO_SQL = le(QStringLiteral("Usuario_SQL"), QStringLiteral("Usuario"));
  SENHA_SQL = le(QStringLiteral("Usuario_SQL"), QStringLiteral("Senha"));
  MDL_GLOBAIS::CAMINHO_RELATORIOS = PASTA_RELATORIOS();
  CAMINHO_PLANO_FUNDO_INI =
      MDL_INI::LE_INI(QStringLiteral("Plano_de_fundo"), QStringLiteral("Caminho"), ARQUIVO_CONFIGURACAO());
}

QString TEXTO_CONEXAO() {
  // Only joins the settings into text. The connection itself is opened from CONFIGURACAO_BANCO, so
  // a change here does not alter how the database is reached.
  return QStringLiteral("Provider=") + PROVEDOR_SQL + QStringLiteral("; ") + QStringLiteral("Initial Catalog=") +
         NOME_BANCO + QStringLiteral("; ") + QStringLiteral("Data Source=") + SERVIDOR_SQL +
         QStringLiteral(";Initial ") + QStringLiteral("Catalog=") + NOME_BANCO +
         QStringLiteral(";Persist Security Info=False;User ID=") + USUARIO_SQL + QStringLiteral(";Password=") +
         SENHA_SQL;
}

ord::ConfigBanco CONFIGURACAO_BANCO() {
  ord::ConfigBanco cfg;
  if (PROVEDOR_SQL.compare(QStringLiteral("SQLite"), Qt::CaseInsensitive) == 0) {
    cfg.motor = ord::Motor::SQLite;
    // Checked before the path is built, since joining an empty name to the folder would give the
    // folder itself as the database file.
    if (NOME_BANCO.isEmpty()) {
      throw ord::Erro(QStringLiteral("O arquivo de configuração não informa o banco de dados "
                                     "(Servidor_SQL_Server / Nome_Banco)."));
    }
    cfg.arquivo = QFileInfo(NOME_BANCO).isAbsolute()
                      ? NOME_BANCO
                      : QDir(MDL_GLOBAIS::CAMINHO_SISTEMA).filePath(NOME_BANCO);
    return cfg;
  }
  if (PROVEDOR_SQL.compare(QStringLiteral("PostgreSQL"), Qt::CaseInsensitive) == 0) {
    cfg.motor = ord::Motor::PostgreSQL;
    cfg.host = SERVIDOR_SQL;
    // The port is split off at the last colon, and only when a number follows it: "srv:5433" finds
    // the colon at 3 and gives host "srv" and port 5433. With "srv:abc" the conversion fails, so
    // the whole text stays as the host and the port keeps its default.
    const qsizetype dois = SERVIDOR_SQL.lastIndexOf(QLatin1Char(':'));
    if (dois > 0) {
      bool ok = false;
      const int porta = SERVIDOR_SQL.mid(dois + 1).toInt(&ok);
      if (ok) {
        cfg.host = SERVIDOR_SQL.left(dois);
        cfg.porta = porta;
      }
    }
    cfg.nome = NOME_BANCO;
    cfg.usuario = USUARIO_SQL;
    cfg.senha = SENHA_SQL;
    return cfg;
  }
  throw ord::Erro(QStringLiteral("Provedor de banco de dados não suportado: \"%1\".\n"
                                 "Informe \"SQLite\" ou \"PostgreSQL\" em Servidor_SQL_Server / "
                                 "Provedor no arquivo %2.")
                      .arg(PROVEDOR_SQL, NOME_ARQUIVO_CONFIGURACAO));
}

namespace {
// Reads the settings again on each opening, so a corrected file counts at the next attempt.
// Exceptions pass through to the caller, or into the future when run by the early task.
std::unique_ptr<ord::Banco> abrirPelaConfiguracao() {
  LE_CONFIGURACAO_INI();
  return ord::abrirAtualizado(CONFIGURACAO_BANCO());
}
}  // namespace

void ABRE_BANCO() {
  // Valid only until the first get(), which waits for the other thread and empties the future
  // whether it returns or throws. A retry after a failed early opening therefore opens from the
  // configuration here.
  if (aberturaAntecipada.valid()) {
    try {
      ord::definirConexao(aberturaAntecipada.get());
      return;
    } catch (const std::future_error&) {
      // The opening was never run (its thread ended first): done here.
    }
  }
  ord::definirConexao(abrirPelaConfiguracao());
}

std::function<void()> ANTECIPA_ABERTURA_DO_BANCO() {
  // Runs before the login window, so a failure is not shown from here: an empty function tells the
  // caller there is nothing to run, and CAMINHO_SISTEMA stays empty.
  if (MDL_GLOBAIS::CAMINHO_SISTEMA.isEmpty()) {
    try {
      MDL_GLOBAIS::CAMINHO_SISTEMA = LOCALIZA_PASTA_SISTEMA();
    } catch (const ord::Erro&) {
      return {};  // the login's load looks again and shows why
    }
  }
  if (!QFileInfo::exists(ARQUIVO_CONFIGURACAO())) return {};
  // Taken now, on the calling thread, because inside the task currentThread() would be the opening
  // one. Call this from the thread that will use the connection.
  QThread* const principal = QThread::currentThread();
  // Held by a shared pointer because std::function must be copyable and packaged_task is not. The
  // task may run once only; if the last copy goes without running it, the future reports a broken
  // promise and ABRE_BANCO opens the database itself.
  auto abertura = std::make_shared<std::packaged_task<std::unique_ptr<ord::Banco>()>>([principal] {
    auto banco = abrirPelaConfiguracao();
    // Handed over before the future becomes ready, so ABRE_BANCO receives a connection that
    // already belongs to its thread.
    banco->passarParaThread(principal);
    return banco;
  });
  // Stored before the task is handed out, so ABRE_BANCO waits even when the thread has not started
  // yet. The task fills the settings globals from that thread without a lock; read them only after
  // ABRE_BANCO has returned.
  aberturaAntecipada = abertura->get_future();
  return [abertura] { (*abertura)(); };
}

}  // namespace MDL_ABRE_BANCO
