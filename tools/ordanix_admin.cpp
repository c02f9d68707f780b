// ordanix-admin: installation tasks that need no screen.
//   ordanix-admin senha-ordanix [pasta-do-programa]
// sets the password of the built-in "Ordanix" account (read twice from the
// terminal, or once from standard input when it is not a terminal); an empty
// password closes the account again.
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <string>

#include <termios.h>
#include <unistd.h>

#include "foundation/mdl_abre_banco.h"
#include "foundation/mdl_globais.h"
#include "foundation/mdl_login.h"
#include "platform/banco.h"

namespace {

// Prompts go to standard error, and only at a terminal; piped input is read as one line without
// any prompt.
std::string lerSenha(const char* pergunta) {
  const bool terminal = isatty(STDIN_FILENO) != 0;
  termios antigo{};
  if (terminal) {
    std::cerr << pergunta << std::flush;
    tcgetattr(STDIN_FILENO, &antigo);
    termios novo = antigo;
    // Only echo is turned off. Line editing stays, so the user can still correct a typing slip
    // before Enter.
    novo.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &novo);
  }
  std::string s;
  std::getline(std::cin, s);
  if (terminal) {
    // The echo setting belongs to the terminal and would outlast the program, so the saved
    // settings go back. The newline stands in for the Enter that was not echoed.
    tcsetattr(STDIN_FILENO, TCSANOW, &antigo);
    std::cerr << "\n";
  }
  return s;
}

int uso() {
  std::cerr << "Uso: ordanix-admin senha-ordanix [pasta-do-programa]\n";
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() < 2 || args[1] != QStringLiteral("senha-ordanix")) return uso();
  // A folder given as relative is resolved against the current directory; without one, the folder
  // of the executable is used.
  MDL_GLOBAIS::CAMINHO_SISTEMA = args.size() > 2 ? QDir(args[2]).absolutePath() : QCoreApplication::applicationDirPath();
  try {
    if (!QFile::exists(MDL_ABRE_BANCO::ARQUIVO_CONFIGURACAO())) {
      std::cerr << "Arquivo de configuração não encontrado: "
                << MDL_ABRE_BANCO::ARQUIVO_CONFIGURACAO().toStdString() << "\n";
      return 1;
    }
    MDL_ABRE_BANCO::ABRE_BANCO();
    const std::string s1 = lerSenha("Nova senha da conta Ordanix: ");
    // The second reading catches typing slips the user could not see. With piped input it is
    // skipped, since one line is all that is expected.
    if (isatty(STDIN_FILENO) != 0) {
      const std::string s2 = lerSenha("Repita a senha: ");
      if (s1 != s2) {
        std::cerr << "As senhas não conferem. Nada foi alterado.\n";
        return 1;
      }
    }
    // Reached only once the two readings agree, so a mismatch leaves the stored password as it
    // was.
    MDL_Login::DEFINE_SENHA_INTERNA(QString::fromStdString(s1));
    std::cerr << (s1.empty() ? "Conta Ordanix fechada.\n" : "Senha da conta Ordanix definida.\n");
  } catch (const ord::ErroBanco& e) {
    std::cerr << e.texto().toStdString() << "\n";
    return 1;
  }
  return 0;
}
