/*
 * Tests the download of single report layouts, the replacement of the whole report folder and the
 * update of the program itself, then runs the install script that finishes such an update. The
 * fixtures build a temporary program folder and point the process-wide globals at it; the derived
 * ones add a local HTTP or FTP server and fill in its address after the base setup, which clears
 * those globals. Tests call the menu actions or the functions behind them and compare folder
 * listings, scripted prompts and request counts. Failure cases expect the report folder exactly as
 * it was before.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <optional>

#include "foundation/mdl_globais.h"
#include "platform/ini.h"
#include "platform/programa.h"
#include "platform/zip.h"
#include "shell/atualizacoes.h"
#include "shell/mdi.h"
#include "platform/telas.h"
#include "platform/telas_criadas.h"
#include "support/prompt_roteiro.h"
#include "support/servidor_http.h"

namespace test_atualizacoes {

namespace {

namespace G = MDL_GLOBAIS;
namespace A = ord::atualizacoes;
using teste::PedidoHttp;
using teste::RespostaHttp;
using teste::ServidorHttp;

// The last line of a failed report refresh, whatever the cause; the failure table expects it after
// the specific reason and a line break.
const QString kNaoAtualizou = QStringLiteral("Não foi possivel Atualizar Relatórios.");

QByteArray ler(const QString& caminho) {
  QFile f(caminho);
  // A file that cannot be opened gives a marker instead of empty bytes, so a comparison can tell a
  // missing file from an empty one.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

void gravar(const QString& caminho, const QByteArray& dados) {
  // Creates the parent folders too, which is why a test can write a report again after its folder
  // was renamed or removed.
  QDir().mkpath(QFileInfo(caminho).path());
  QFile f(caminho);
  // A fatal assertion returns from this function alone; the calling test is marked as failed but
  // goes on.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(dados);
}

// The files of a folder (names and contents); nothing when it does not exist.
std::map<QString, QByteArray> conteudo(const QString& pasta) {
  std::map<QString, QByteArray> r;
  // Subfolders are left out of the map, so checks that must notice an unexpected folder use
  // entradas() instead.
  for (const QFileInfo& f : QDir(pasta).entryInfoList(QDir::Files | QDir::Hidden)) r[f.fileName()] = ler(f.filePath());
  return r;
}

QStringList entradas(const QString& pasta) {
  // Hidden entries and folders count as well, so a leftover temporary file or folder breaks an
  // exact comparison. Sorting by name lets tests address entries by index.
  return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A zip archive holding these entries, stored uncompressed so a test can find
// an entry's bytes in it.
QByteArray zipCom(const std::vector<std::pair<QString, QByteArray>>& arquivos) {
  QTemporaryDir dir;
  const QByteArray caminho = QFile::encodeName(QDir(dir.path()).filePath("a.zip"));
  int erro = 0;
  zip_t* z = zip_open(caminho.constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
  EXPECT_NE(z, nullptr);
  for (const auto& [nome, dados] : arquivos) {
    // The final 0 leaves the buffer with the caller. libzip does not copy it and reads it only in
    // zip_close, so the entries must stay alive until then, which the reference parameter ensures.
    zip_source_t* s = zip_source_buffer(z, dados.constData(), static_cast<zip_uint64_t>(dados.size()), 0);
    const zip_int64_t i = zip_file_add(z, nome.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8);
    EXPECT_GE(i, 0) << nome.toStdString();
    // Without this libzip would deflate the entry, and a search for its plain text in the archive
    // could fail.
    zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
  }
  // The archive is written to disk here, so the file can be read back only after this call.
  EXPECT_EQ(zip_close(z), 0);
  return ler(QString::fromUtf8(caminho));
}

QString sha256(const QByteArray& dados) {
  // Lowercase hexadecimal, the form sha256sum writes in its lists.
  return QString::fromLatin1(QCryptographicHash::hash(dados, QCryptographicHash::Sha256).toHex());
}

// Waits up to five seconds for a file to appear.
// Waits until a file written by another process holds the expected text (it
// may exist before it is complete); answers what it holds at the deadline.
QByteArray esperarConteudo(const QString& caminho, const QByteArray& esperado) {
  QByteArray atual;
  // 200 rounds of 50 ms give a limit of about ten seconds; matching text ends the wait at once. On
  // a timeout the last content read is returned, so the caller's comparison shows what was there.
  for (int i = 0; i < 200; ++i) {
    QFile f(caminho);
    if (f.open(QIODevice::ReadOnly)) atual = f.readAll();
    if (atual == esperado) break;
    QTest::qWait(50);
  }
  return atual;
}

// Each test runs in a program folder of its own, with the report folder
// holding one report and the server date of the examples.
class ComPastaDoPrograma : public ::testing::Test {
 protected:
  void SetUp() override {
    // The globals outlive a test, so they are cleared before being set, and the paths must be set
    // before relatorio() is used below, because it reads the report folder from them.
    G::LIMPA_ESTADO();
    G::CAMINHO_SISTEMA = sistema.path();
    G::CAMINHO_RELATORIOS = QDir(sistema.path()).filePath("RELATORIOS");
    // A fixed date makes the set-aside folder names predictable: they begin with
    // RELATORIOS_OLD_10-12-2026.
    G::DATA_SISTEMA = QDate(2026, 12, 10);
    gravar(relatorio("Antigo.rpt"), "velho");
    gravar(ini(), "[Servidor_SQL_Server]\nProvedor=SQLite\n");
    // Closing the program is replaced by a counter, so a test can check that the update asked for
    // it without ending the test process.
    ord::definirEncerramento([this] { ++encerramentos; });
    // The update's screens alone, whatever an earlier test registered, and
    // without the activation the whole program gives every screen (it
    // refills lists from a database not opened here).
    ord::Telas::esquecerRegistros();
    ord::aoCriarTela({});
    ord::registrarTelasAtualizacoes();
  }
  void TearDown() override {
    ord::Telas::esquecerInstancias();
    ord::Telas::esquecerRegistros();
    // The callback holds a pointer to this fixture and must not stay registered after the fixture
    // is destroyed.
    ord::definirEncerramento(nullptr);
    G::LIMPA_ESTADO();
  }
  QString relatorio(const QString& nome) const { return QDir(G::CAMINHO_RELATORIOS).filePath(nome); }
  QString ini() const { return QDir(sistema.path()).filePath("Ordanix_Config.INI"); }
  // The report folder as the test left it, and nothing else in the program folder.
  void esperarPastaIntacta() {
    EXPECT_EQ(conteudo(G::CAMINHO_RELATORIOS), (std::map<QString, QByteArray>{{"Antigo.rpt", "velho"}}));
    // The exact listing also rules out a downloaded archive, a Temp folder or a second report
    // folder left behind.
    EXPECT_EQ(entradas(sistema.path()), QStringList({"Ordanix_Config.INI", "RELATORIOS"}));
    // The wait window has to be gone after a failure or a refusal too, not just hidden.
    EXPECT_EQ(ord::Telas::instancia("Form_Aguarde"), nullptr);
  }

  QTemporaryDir sistema;
  teste::PromptRoteiro prompts;
  int encerramentos = 0;
};

TEST(Atualizacoes, VersoesComparadasParteAParte) {
  struct Caso {
    const char* a;
    const char* b;
    int esperado;
  };
  const Caso casos[] = {
      {"17.7.0.1", "17.6.0.10", 1}, {"17.6.0.10", "17.7.0.1", -1},    {"17.10.0.1", "18.0.0.0", -1},
      {"17.6.0.9", "17.6.0.8", 1},  {"17.6.0.8", "17.6.0.8", 0},      {"1.0", "1.0.0", 0},
      {"1.0.0.1", "1.0", 1},        {" 17.6.0.8\r\n", "17.6.0.8", 0}, {"16777217.0", "16777216.0", 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.a) + " x " + c.b);
    const auto a = A::lerVersao(QString::fromUtf8(c.a));
    const auto b = A::lerVersao(QString::fromUtf8(c.b));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(A::compararVersoes(*a, *b), c.esperado);
    // Swapping the sides must flip the sign, so the comparison has to return exactly -1, 0 or 1.
    EXPECT_EQ(A::compararVersoes(*b, *a), -c.esperado);
  }
  // Empty parts, a trailing dot, letters, signs, commas and a ten-digit part make the whole text
  // unreadable; no partial version is returned.
  for (const char* invalida : {"", "17..1", "17.6a", "v17", "17.6.0.8.", "-1.0", "1234567890.1", "17,6"}) {
    EXPECT_FALSE(A::lerVersao(QString::fromUtf8(invalida))) << invalida;
  }
  // The update compares the published version with this one, so it has to pass the same parser.
  EXPECT_TRUE(A::lerVersao(A::versaoInstalada()));
}

TEST(Atualizacoes, NomesDeEntradaQueSaemDaPastaSaoRecusados) {
  // Two dots are refused only as a whole path component, so a..b.rpt passes while
  // sub/../../fora.rpt does not. Drive letters and backslashes are refused on this platform too,
  // as is an empty name.
  const std::pair<const char*, bool> casos[] = {
      {"Cotacao_Cambial.rpt", true},
      {"sub/Pedido.rpt", true},
      {"a..b.rpt", true},
      {"../fora.rpt", false},
      {"sub/../../fora.rpt", false},
      {"..", false},
      {"/etc/passwd", false},
      {"C:fora.rpt", false},
      {"..\\fora.rpt", false},
      {"", false},
  };
  for (const auto& [nome, seguro] : casos) EXPECT_EQ(ord::zip::nomeSeguro(QString::fromUtf8(nome)), seguro) << nome;
}

TEST_F(ComPastaDoPrograma, PastaSeparadaComDataEHora) {
  const QString pasta = G::CAMINHO_RELATORIOS;
  // Day, month, hour, minute and second are padded to two digits: 18:05:09 becomes 18-05-09, with
  // no colons in the folder name.
  EXPECT_EQ(A::nomePastaSeparada(pasta, QDate(2026, 12, 10), QTime(18, 5, 9)), pasta + "_OLD_10-12-2026_18-05-09");
  EXPECT_EQ(A::nomePastaSeparada(pasta, QDate(2026, 2, 1), std::nullopt), pasta + "_OLD_01-02-2026");

  // A second set-aside on the same day does not collide with the first.
  EXPECT_EQ(A::separarPastaRelatorios(false), pasta + "_OLD_10-12-2026");
  // The first call renamed the folder away; writing this file creates it again, giving the next
  // call something to move.
  gravar(relatorio("Outro.rpt"), "x");
  EXPECT_EQ(A::separarPastaRelatorios(false), pasta + "_OLD_10-12-2026_2");
  EXPECT_EQ(A::separarPastaRelatorios(false), QString());  // nothing left to set aside
  EXPECT_EQ(conteudo(pasta + "_OLD_10-12-2026"), (std::map<QString, QByteArray>{{"Antigo.rpt", "velho"}}));
  EXPECT_EQ(conteudo(pasta + "_OLD_10-12-2026_2"), (std::map<QString, QByteArray>{{"Outro.rpt", "x"}}));
}

TEST_F(ComPastaDoPrograma, AcoesDoMenuRegistradasEAcessoRemotoNaoMostraNada) {
  for (const char* acao : {"MDI.atualiza_relat_Click", "MDI.suporte_team_Click", "MDI.atualizacoes_Click"}) {
    EXPECT_TRUE(ord::Telas::acaoRegistrada(QString::fromUtf8(acao))) << acao;
  }
  // The action exists, so the menu entry resolves, but running it shows no message and changes no
  // file.
  ord::Telas::executarAcao("MDI.suporte_team_Click");
  EXPECT_TRUE(prompts.exibidos().empty());
  esperarPastaIntacta();
}

// --- One report file -------------------------------------------------------

class ArquivoDeRelatorio : public ComPastaDoPrograma {
 protected:
  void SetUp() override {
    ComPastaDoPrograma::SetUp();
    // Has to follow the base setup, which clears the globals. The download adds RELATORIOS/ and
    // the file name to this address.
    G::URL_RELATORIOS = srv.base() + "/downloads/";
  }
  ServidorHttp srv{[](const PedidoHttp& p) {
    if (p.caminho == "/downloads/RELATORIOS/Cotacao_Cambial.rpt") return RespostaHttp{200, "", "layout"};
    if (p.caminho == "/downloads/RELATORIOS/Antigo.rpt") return RespostaHttp{200, "", "novo"};
    if (p.caminho == "/downloads/RELATORIOS/Cortado.rpt") {
      RespostaHttp r{200, "", "0123456789"};
      // The reply breaks off after 4 of its 10 bytes, to imitate a transfer that is interrupted
      // halfway.
      r.cortarEm = 4;
      return r;
    }
    // The error page has a body, which would end up saved as a report if the status were ignored.
    return RespostaHttp{404, "text/html", "<html>Not Found</html>"};
  }};
};

TEST_F(ArquivoDeRelatorio, BaixaSoOQueFaltaENuncaGuardaUmDownloadFalho) {
  QDir(G::CAMINHO_RELATORIOS).removeRecursively();

  // The folder comes back with the one file asked for.
  EXPECT_EQ(A::baixarArquivoRelatorio("Cotacao_Cambial.rpt"), QString());
  EXPECT_EQ(conteudo(G::CAMINHO_RELATORIOS), (std::map<QString, QByteArray>{{"Cotacao_Cambial.rpt", "layout"}}));
  ASSERT_EQ(srv.pedidos().size(), 1u);
  EXPECT_EQ(srv.pedidos()[0].caminho, "/downloads/RELATORIOS/Cotacao_Cambial.rpt");
  // A file present is used as it is, however old.
  EXPECT_EQ(A::baixarArquivoRelatorio("Cotacao_Cambial.rpt"), QString());
  gravar(relatorio("Antigo.rpt"), "velho");
  EXPECT_EQ(A::baixarArquivoRelatorio("Antigo.rpt"), QString());
  EXPECT_EQ(ler(relatorio("Antigo.rpt")), "velho");
  // Still the single request from the first download: neither the repeated call nor the old
  // Antigo.rpt reached the server, although the server holds a different version of it.
  EXPECT_EQ(srv.pedidos().size(), 1u);

  // An error page or a cut transfer is not kept as the report.
  EXPECT_TRUE(A::baixarArquivoRelatorio("Falta.rpt").contains("404"));
  EXPECT_FALSE(A::baixarArquivoRelatorio("Cortado.rpt").isEmpty());
  EXPECT_FALSE(A::baixarArquivoRelatorio("../Cotacao_Cambial.rpt").isEmpty());
  // Falta.rpt and Cortado.rpt add two requests to the first one, making three. The name with ../
  // is refused before anything is sent.
  EXPECT_EQ(srv.pedidos().size(), 3u);
  // The exact listing shows that no partial file of the failed downloads stays in the folder.
  EXPECT_EQ(entradas(G::CAMINHO_RELATORIOS), QStringList({"Antigo.rpt", "Cotacao_Cambial.rpt"}));
  EXPECT_TRUE(prompts.exibidos().empty());
}

TEST_F(ArquivoDeRelatorio, PeloCaminhoSoAFalhaDaPastaEMostrada) {
  QDir(G::CAMINHO_RELATORIOS).removeRecursively();
  // Takes a full path rather than a file name, and returns nothing; a failed download stays silent
  // here, and only a folder that cannot be created produces a message.
  A::VERIFICIAR_RELATORIO_PASTA(relatorio("Cotacao_Cambial.rpt"));
  EXPECT_EQ(ler(relatorio("Cotacao_Cambial.rpt")), "layout");
  A::VERIFICIAR_RELATORIO_PASTA(relatorio("Falta.rpt"));  // the opening that follows says it
  EXPECT_TRUE(prompts.exibidos().empty());

  // A report folder that cannot be made: below a file.
  gravar(QDir(sistema.path()).filePath("arquivo"), "x");
  G::CAMINHO_RELATORIOS = QDir(sistema.path()).filePath("arquivo/RELATORIOS");
  // relatorio() follows the changed global, so the requested path also lies below the plain file,
  // where no folder can be created whatever the permissions.
  A::VERIFICIAR_RELATORIO_PASTA(relatorio("Cotacao_Cambial.rpt"));
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].texto,
            QStringLiteral("Não foi possível criar a pasta %1.").arg(G::CAMINHO_RELATORIOS));
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO.");
  EXPECT_EQ(prompts.exibidos()[0].icone, ord::Icone::Critico);
}

// --- Report base from the FTP server -----------------------------------------

// An FTP server on 127.0.0.1 (python3-pyftpdlib) serving a folder to one account.
class ServidorFtpTeste {
 public:
  ServidorFtpTeste(const QString& pasta, const QString& usuario, const QString& senha) {
    // The script binds port 0 so the system picks a free port, then prints it as its first line.
    // The account may only change folder, list and read. The failed-login delay is set to zero to
    // keep the wrong-password case quick, and a thread ends the server when its standard input
    // closes, so it does not outlive the test process.
    gravar(QDir(dir_.path()).filePath("ftp.py"),
           "import logging, os, sys, threading\n"
           "from pyftpdlib.authorizers import DummyAuthorizer\n"
           "from pyftpdlib.handlers import FTPHandler\n"
           "from pyftpdlib.servers import FTPServer\n"
           "logging.disable(logging.CRITICAL)\n"
           "pasta, usuario, senha = sys.argv[1:4]\n"
           "a = DummyAuthorizer()\n"
           "a.add_user(usuario, senha, pasta, perm='elr')\n"
           "FTPHandler.authorizer = a\n"
           "FTPHandler.auth_failed_timeout = 0\n"
           "s = FTPServer(('127.0.0.1', 0), FTPHandler)\n"
           "print(s.address[1], flush=True)\n"
           "threading.Thread(target=lambda: (sys.stdin.read(), os._exit(0)), daemon=True).start()\n"
           "s.serve_forever()\n");
    proc_.start("/usr/bin/python3", {QDir(dir_.path()).filePath("ftp.py"), pasta, usuario, senha});
    // Waits up to ten seconds for the printed port. If Python or the library is not there, the
    // port stays 0, which the fixture's setup checks.
    if (proc_.waitForReadyRead(10000)) porta_ = proc_.readLine().trimmed().toInt();
  }
  ~ServidorFtpTeste() {
    proc_.kill();
    proc_.waitForFinished();
  }
  int porta() const { return porta_; }
  QString erro() { return QString::fromUtf8(proc_.readAllStandardError()); }

 private:
  QTemporaryDir dir_;
  QProcess proc_;
  int porta_ = 0;
};

class BaseDeRelatorios : public ComPastaDoPrograma {
 protected:
  void SetUp() override {
    ComPastaDoPrograma::SetUp();
    // A fatal failure during setup keeps the test body from running, and the message carries the
    // server's own error output.
    ASSERT_GT(ftp.porta(), 0) << "servidor FTP de teste (python3-pyftpdlib, scripts/setup-deps.sh): "
                              << ftp.erro().toStdString();
    configurar(QStringLiteral("ftp://127.0.0.1:%1/").arg(ftp.porta()), kSenha);
  }
  // The settings go into the INI file of the temporary program folder, where the refresh finds its
  // server, user and password.
  void configurar(const QString& servidor, const QString& senha) {
    MDL_INI::GRAVA_INI("Atualizacoes", "Servidor_FTP", servidor, ini());
    MDL_INI::GRAVA_INI("Atualizacoes", "Usuario_FTP", "ordanix", ini());
    MDL_INI::GRAVA_INI("Atualizacoes", "Senha_FTP", senha, ini());
  }
  void publicar(const QByteArray& zip) {
    QDir(servido.path()).mkpath("RELAT_ZIP");
    gravar(QDir(servido.path()).filePath("RELAT_ZIP/RELATORIOS.zip"), zip);
  }

  // Contains characters that have a meaning of their own in a URL, so the login works only if the
  // password reaches the server unchanged.
  static inline const QString kSenha = QStringLiteral("Qv7#k!2pZ@x");
  QTemporaryDir servido;
  // Declared after the served folder because members are built in order and this one needs its
  // path.
  ServidorFtpTeste ftp{servido.path(), "ordanix", kSenha};
};

TEST_F(BaseDeRelatorios, TrocaAPastaPeloArquivoDoServidorEGuardaAAntiga) {
  publicar(zipCom({{"Cotacao_Cambial.rpt", "layout 1"}, {"CUSTO_PRODUTO.rpt", "layout 2"}}));
  // The answer is queued before the action runs, because the question is asked during the call.
  prompts.responder(ord::Resposta::Sim);
  ord::Telas::executarAcao("MDI.atualiza_relat_Click");

  const auto& e = prompts.exibidos();
  ASSERT_EQ(e.size(), 2u) << prompts.textos().join(" / ").toStdString();
  EXPECT_EQ(e[0].texto, QStringLiteral("Deseja realmente Atualizar toda a base de Relatórios ?"));
  EXPECT_EQ(e[0].titulo, "ATUALIZANDO.");
  EXPECT_EQ(e[0].botoes, ord::Botoes::SimNao);
  EXPECT_EQ(e[0].icone, ord::Icone::Pergunta);
  // No is the preselected answer, so confirming by accident does not replace the report folder.
  EXPECT_EQ(e[0].padrao, ord::Resposta::Nao);
  EXPECT_EQ(e[1].texto, "Atualizado com sucesso.");
  EXPECT_EQ(e[1].titulo, "ATUALIZANDO.");
  EXPECT_EQ(e[1].icone, ord::Icone::Exclamacao);

  EXPECT_EQ(conteudo(G::CAMINHO_RELATORIOS),
            (std::map<QString, QByteArray>{{"Cotacao_Cambial.rpt", "layout 1"}, {"CUSTO_PRODUTO.rpt", "layout 2"}}));
  const QStringList pastas = entradas(sistema.path());
  ASSERT_EQ(pastas.size(), 3) << pastas.join(", ").toStdString();  // no RELATORIOS.zip, no half-made folder
  EXPECT_EQ(pastas[0], "Ordanix_Config.INI");
  EXPECT_EQ(pastas[1], "RELATORIOS");
  // The time comes from the running clock, so only its shape can be checked, while the date is the
  // fixed one.
  EXPECT_TRUE(QRegularExpression("^RELATORIOS_OLD_10-12-2026_\\d\\d-\\d\\d-\\d\\d$").match(pastas[2]).hasMatch())
      << pastas[2].toStdString();
  EXPECT_EQ(conteudo(QDir(sistema.path()).filePath(pastas[2])),
            (std::map<QString, QByteArray>{{"Antigo.rpt", "velho"}}));
  EXPECT_EQ(ord::Telas::instancia("Form_Aguarde"), nullptr);
}

TEST_F(BaseDeRelatorios, FalhaOuRecusaDeixaAPastaComoEstava) {
  const QByteArray bom = zipCom({{"Cotacao_Cambial.rpt", "CONTEUDO-ORIGINAL-DO-RELATORIO"}});
  // A copy in which one byte of the stored entry changes: the archive still opens, and the damage
  // shows only when the entry is read and its checksum compared.
  QByteArray alterado = bom;
  alterado[alterado.indexOf("ORIGINAL")] = 'X';  // the entry's checksum no longer matches
  const QString absoluto = QDir::temp().filePath("ordanix_teste_zip_absoluto.rpt");
  // Removes a leftover of an earlier run, which would otherwise look like a file extracted outside
  // the program folder.
  QFile::remove(absoluto);

  struct Caso {
    const char* nome;
    std::optional<QByteArray> zip;  // nothing: no archive on the server
    QString servidor;               // empty: the test server
    QString senha;
    const char* motivo;  // what the message tells; nullptr: no message after the question
    ord::Icone icone = ord::Icone::Critico;
    ord::Resposta resposta = ord::Resposta::Sim;
  };
  const QString fechado = QStringLiteral("ftp://127.0.0.1:%1").arg(ServidorHttp::portaFechada());
  // Cutting 30 bytes removes the end record of the archive, which takes 22 bytes, so it cannot be
  // opened at all. In both bad-name cases a valid entry comes first, so the test also shows that
  // one forbidden name rejects the whole archive and the good entry is not installed.
  const Caso casos[] = {
      {"resposta Não", bom, {}, kSenha, nullptr, ord::Icone::Critico, ord::Resposta::Nao},
      {"entrada com ../",
       zipCom({{"Cotacao_Cambial.rpt", "a"}, {"../fora.rpt", "b"}}),
       {},
       kSenha,
       "nome de arquivo não permitido: ../fora.rpt"},
      {"entrada absoluta",
       zipCom({{"Cotacao_Cambial.rpt", "a"}, {absoluto, "b"}}),
       {},
       kSenha,
       "nome de arquivo não permitido"},
      {"arquivo cortado", bom.left(bom.size() - 30), {}, kSenha, "corrompido"},
      {"conteúdo alterado", alterado, {}, kSenha, "corrompido"},
      {"não é zip", QByteArray("<html>manutenção</html>"), {}, kSenha, "corrompido"},
      {"senha errada", bom, {}, "outra", "recusou o usuário ou a senha"},
      {"sem arquivo no servidor", std::nullopt, {}, kSenha, "não existe"},
      {"sem conexão", bom, fechado, kSenha, "Sem conexão com o Servidor de Atualização.", ord::Icone::Informacao},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Clears the archive of the previous case, so the case without one really finds nothing on the
    // server.
    QFile::remove(QDir(servido.path()).filePath("RELAT_ZIP/RELATORIOS.zip"));
    if (c.zip) publicar(*c.zip);
    // The test server is given here without a scheme or a final slash, while the fixture's setup
    // writes both; either form has to work.
    configurar(c.servidor.isEmpty() ? QStringLiteral("127.0.0.1:%1").arg(ftp.porta()) : c.servidor, c.senha);
    prompts.limpar();
    prompts.responder(c.resposta);
    ord::Telas::executarAcao("MDI.atualiza_relat_Click");

    const auto& e = prompts.exibidos();
    // One message is the question alone, as after the answer No; two are the question and the
    // failure.
    ASSERT_EQ(e.size(), c.motivo ? 2u : 1u) << prompts.textos().join(" / ").toStdString();
    if (c.motivo) {
      EXPECT_TRUE(e[1].texto.contains(QString::fromUtf8(c.motivo))) << e[1].texto.toStdString();
      EXPECT_TRUE(e[1].texto.endsWith("\n" + kNaoAtualizou)) << e[1].texto.toStdString();
      EXPECT_EQ(e[1].titulo, "ERRO.");
      EXPECT_EQ(e[1].icone, c.icone);
    }
    esperarPastaIntacta();
    EXPECT_FALSE(QFile::exists(absoluto));
  }
}

// --- Program update ----------------------------------------------------------

class AtualizacaoDoPrograma : public ComPastaDoPrograma {
 protected:
  void SetUp() override {
    ComPastaDoPrograma::SetUp();
    G::URL_RELATORIOS = srv.base() + "/";
    marca = QDir(fora.path()).filePath("rodou");
    // Writes each argument it receives on its own line into the marker file, which proves both
    // that the script ran and what it was given. The marker lives in a separate folder so that it
    // does not show up in the program folder's listing.
    script = "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + marca.toUtf8() + "'\n";
    publicar(nova(), script, programa);
  }
  // Publishes a version with its files and their true checksums.
  void publicar(const QString& versao, const QByteArray& s, const QByteArray& p) {
    arquivos["/Ordanix.versao"] = versao.toUtf8() + "\n";
    arquivos["/Atualiza.sh"] = s;
    arquivos["/Ordanix"] = p;
    // One line uses two spaces before the name and the other a space and an asterisk, the text and
    // binary forms of sha256sum; both have to be understood.
    arquivos["/SHA256SUMS"] = (sha256(s) + "  Atualiza.sh\n" + sha256(p) + " *Ordanix\n").toUtf8();
  }
  // One more part than the installed version, and missing parts count as zero, so this is newer
  // whatever version is installed.
  static QString nova() { return A::versaoInstalada() + ".1"; }
  QString temp() const { return QDir(sistema.path()).filePath("Temp"); }

  QHash<QByteArray, QByteArray> arquivos;
  ServidorHttp srv{[this](const PedidoHttp& p) {
    // Looked up at each request, so a test can replace or remove a published file after the server
    // has started.
    const auto it = arquivos.constFind(p.caminho);
    return it == arquivos.cend() ? RespostaHttp{404, "text/html", "nada"}
                                 : RespostaHttp{200, "application/octet-stream", *it};
  }};
  QTemporaryDir fora;
  QString marca;
  QByteArray script;
  // The literal is split because a hexadecimal escape takes in every hexadecimal digit after it,
  // and the E of ELF would be one.
  QByteArray programa =
      "\x7f"
      "ELF novo programa";
};

// Records whether the wait window was up when each message was shown.
class PromptComAguarde : public teste::PromptRoteiro {
 public:
  std::vector<QString> aguarde;
  ord::Resposta mensagem(const QString& texto, ord::Botoes b, ord::Icone i, const QString& t,
                         ord::Resposta p) override {
    QWidget* w = ord::Telas::instancia("Form_Aguarde");
    // An empty title stands for a wait window that does not exist or is hidden.
    aguarde.push_back(w && w->isVisible() ? w->windowTitle() : QString());
    return PromptRoteiro::mensagem(texto, b, i, t, p);
  }
};

TEST_F(AtualizacaoDoPrograma, VersaoInstaladaEmDiaNaoMexeEmNada) {
  MDI mdi;
  mdi.show();
  PromptComAguarde visto;
  // An equal version and an older one must both count as up to date; an older one is not installed
  // over the current program.
  for (const QString& versao : {A::versaoInstalada(), QStringLiteral("0.9.99.99")}) {
    SCOPED_TRACE(versao.toStdString());
    publicar(versao, script, programa);
    visto.limpar();
    visto.aguarde.clear();
    ord::Telas::executarAcao("MDI.atualizacoes_Click");
    ASSERT_EQ(visto.exibidos().size(), 1u);
    EXPECT_EQ(visto.exibidos()[0].texto, QStringLiteral("Versão mais atual instalada."));
    EXPECT_EQ(visto.exibidos()[0].titulo, "ATUALIZANDO...");
    EXPECT_EQ(visto.exibidos()[0].icone, ord::Icone::Exclamacao);
    // One entry with the title: the wait window was still visible when the only message appeared.
    EXPECT_EQ(visto.aguarde, std::vector<QString>{"ATUALIZANDO...."});
    EXPECT_EQ(encerramentos, 0);
    esperarPastaIntacta();  // no Temp folder, reports kept
  }
  EXPECT_EQ(srv.pedidos().size(), 2u);  // only the published version was read
}

TEST_F(AtualizacaoDoPrograma, VersaoNovaConferidaEntregaAoScriptEEncerra) {
  ord::Telas::executarAcao("MDI.atualizacoes_Click");

  ASSERT_EQ(prompts.exibidos().size(), 1u) << prompts.textos().join(" / ").toStdString();
  EXPECT_EQ(prompts.exibidos()[0].texto,
            QStringLiteral("Sistema Atualizado.\nReiniciando o Ordanix para pegar a nova Versão."));
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ATUALIZANDO...");
  EXPECT_EQ(encerramentos, 1);
  // The order the install script expects: program folder, new program, program to replace, and the
  // process to wait for.
  const QStringList argumentos({sistema.path(), QDir(temp()).filePath("Ordanix"), QCoreApplication::applicationFilePath(),
                                QString::number(QCoreApplication::applicationPid())});
  // The script runs as a separate process, so its output may come after the action returns.
  // Splitting into lines makes a mismatch show the argument that differs.
  EXPECT_EQ(QString::fromUtf8(esperarConteudo(marca, (argumentos.join('\n') + '\n').toUtf8()))
                .split('\n', Qt::SkipEmptyParts),
            argumentos);
  EXPECT_EQ(ler(QDir(temp()).filePath("Ordanix")), programa);
  // The download arrives as plain bytes, so the permission to execute has to be added before the
  // file is handed over.
  EXPECT_TRUE(QFileInfo(QDir(temp()).filePath("Ordanix")).isExecutable());
  // The new version fetches its reports again.
  EXPECT_FALSE(QFileInfo::exists(G::CAMINHO_RELATORIOS));
  const QStringList pastas = entradas(sistema.path());
  ASSERT_EQ(pastas.size(), 3) << pastas.join(", ").toStdString();
  EXPECT_TRUE(pastas[1].startsWith("RELATORIOS_OLD_10-12-2026_")) << pastas[1].toStdString();
  EXPECT_EQ(pastas[2], "Temp");
  EXPECT_EQ(ord::Telas::instancia("Form_Aguarde"), nullptr);
}

TEST_F(AtualizacaoDoPrograma, NadaRodaSemConferirOQueFoiBaixado) {
  struct Caso {
    const char* nome;
    // Run after a correct publication, so each case spoils only what it changes itself.
    std::function<void()> preparar;
    const char* motivo;
  };
  const Caso casos[] = {
      {"programa diferente do publicado",
       [this] {
         arquivos["/Ordanix"] =
             "\x7f"
             "ELF trocado";
       },
       "O arquivo Ordanix baixado não confere com a soma de verificação publicada"},
      {"script diferente do publicado", [this] { arquivos["/Atualiza.sh"] += "rm -rf /tmp/x\n"; },
       "O arquivo Atualiza.sh baixado não confere"},
      {"soma do script ausente", [this] { arquivos["/SHA256SUMS"] = (sha256(programa) + "  Ordanix\n").toUtf8(); },
       "não traz a soma de verificação de Atualiza.sh"},
      {"arquivo de somas ausente", [this] { arquivos.remove("/SHA256SUMS"); }, "404"},
      {"versão ilegível", [this] { arquivos["/Ordanix.versao"] = "<html>erro</html>"; }, "não traz uma versão válida"},
      {"endereço fora do ar",
       [] { G::URL_RELATORIOS = QStringLiteral("http://127.0.0.1:%1/").arg(ServidorHttp::portaFechada()); },
       "Não foi possível conectar"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The last case points this address at a closed port, so it is set again for every round
    // together with the published files.
    G::URL_RELATORIOS = srv.base() + "/";
    publicar(nova(), script, programa);
    c.preparar();
    prompts.limpar();
    ord::Telas::executarAcao("MDI.atualizacoes_Click");

    ASSERT_EQ(prompts.exibidos().size(), 1u) << prompts.textos().join(" / ").toStdString();
    EXPECT_TRUE(prompts.exibidos()[0].texto.contains(QString::fromUtf8(c.motivo)))
        << prompts.exibidos()[0].texto.toStdString();
    EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO.");
    EXPECT_EQ(prompts.exibidos()[0].icone, ord::Icone::Critico);
    EXPECT_EQ(encerramentos, 0);
    // The script must not remain in the Temp folder when a check fails, even if its own checksum
    // was right, as in the case of the changed program.
    EXPECT_FALSE(QFileInfo::exists(QDir(temp()).filePath("Atualiza.sh")));
    // Gives a script started by mistake time to write its marker; checking at once could miss it.
    QTest::qWait(200);
    EXPECT_FALSE(QFileInfo::exists(marca));
    EXPECT_EQ(conteudo(G::CAMINHO_RELATORIOS), (std::map<QString, QByteArray>{{"Antigo.rpt", "velho"}}));
    EXPECT_EQ(ord::Telas::instancia("Form_Aguarde"), nullptr);
  }
}

// The install script published with the updates.
TEST(ScriptDeInstalacao, TrocaOProgramaSoDepoisQueEleTerminaEOReinicia) {
  QTemporaryDir pasta;
  const QDir d(pasta.path());
  const QString instalado = d.filePath("Ordanix");
  const QString novo = d.filePath("Temp/Ordanix");
  // The output path is relative, so the file appears in whatever folder the program is started
  // from. The check for rodou in the program folder therefore also covers the working folder of
  // the restart.
  gravar(instalado, "#!/bin/sh\necho velho > rodou\n");
  gravar(novo, "#!/bin/sh\necho novo > rodou\n");

  QProcess rodando;
  // Plays the running program: the script receives its process id and must not touch the installed
  // file while it lives.
  rodando.start("/bin/sleep", {"30"});
  ASSERT_TRUE(rodando.waitForStarted());
  QProcess script;
  script.start("/bin/sh", {QStringLiteral(ORDANIX_FONTES "/tools/Atualiza.sh"), pasta.path(), novo, instalado,
                           QString::number(rodando.processId())});
  ASSERT_TRUE(script.waitForStarted());
  QTest::qWait(400);
  EXPECT_EQ(script.state(), QProcess::Running);
  EXPECT_EQ(ler(instalado), "#!/bin/sh\necho velho > rodou\n");

  rodando.kill();
  // Collects the ended child. Until then its process id would still exist, and the script could go
  // on waiting for it.
  rodando.waitForFinished();
  ASSERT_TRUE(script.waitForFinished(5000));
  EXPECT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
  EXPECT_EQ(ler(instalado), "#!/bin/sh\necho novo > rodou\n");
  // The test wrote the new file without execute permission, so the script must have set it.
  EXPECT_TRUE(QFileInfo(instalado).isExecutable());
  EXPECT_EQ(ler(instalado + ".anterior"), "#!/bin/sh\necho velho > rodou\n");
  EXPECT_EQ(esperarConteudo(d.filePath("rodou"), "novo\n"), "novo\n");
  // The new program was copied or moved into place with the old one kept as .anterior, and no
  // other file is left in the program folder. Uppercase names sort before lowercase ones here.
  EXPECT_EQ(entradas(pasta.path()), QStringList({"Ordanix", "Ordanix.anterior", "Temp", "rodou"}));
}

}  // namespace

}  // namespace test_atualizacoes
