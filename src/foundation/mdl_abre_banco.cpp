#include "foundation/mdl_abre_banco.h"

#include <QDir>
#include <QFileInfo>

#include "foundation/mdl_globais.h"
#include "platform/ini.h"
#include "platform/migracoes.h"

namespace MDL_ABRE_BANCO {

namespace {
// The profile reader already drops surrounding blanks, as the Windows one did;
// the connection values are trimmed again so a hand-edited file with tabs works.
QString le(const QString& secao, const QString& chave) {
  return MDL_INI::LE_INI(secao, chave, ARQUIVO_CONFIGURACAO()).trimmed();
}
}  // namespace

QString ARQUIVO_CONFIGURACAO() {
  return QDir(MDL_GLOBAIS::CAMINHO_SISTEMA).filePath(NOME_ARQUIVO_CONFIGURACAO);
}

void LE_CONFIGURACAO_INI() {
  PROVEDOR_SQL = le(QStringLiteral("Servidor_SQL_Server"), QStringLiteral("Provedor"));
  SERVIDOR_SQL = le(QStringLiteral("Servidor_SQL_Server"), QStringLiteral("SERVIDOR_SQL"));
  NOME_BANCO = le(QStringLiteral("Servidor_SQL_Server"), QStringLiteral("Nome_Banco"));
  USUARIO_SQL = le(QStringLiteral("Usuario_SQL"), QStringLiteral("Usuario"));
  SENHA_SQL = le(QStringLiteral("Usuario_SQL"), QStringLiteral("Senha"));
  MDL_GLOBAIS::CAMINHO_RELATORIOS = QDir(MDL_GLOBAIS::CAMINHO_SISTEMA).filePath(QStringLiteral("RELATORIOS"));
  CAMINHO_PLANO_FUNDO_INI =
      MDL_INI::LE_INI(QStringLiteral("Plano_de_fundo"), QStringLiteral("Caminho"), ARQUIVO_CONFIGURACAO());
}

QString TEXTO_CONEXAO() {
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
    if (NOME_BANCO.isEmpty()) {
      throw ord::ErroBanco(QStringLiteral("O arquivo de configuração não informa o banco de dados "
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
  throw ord::ErroBanco(QStringLiteral("Provedor de banco de dados não suportado: \"%1\".\n"
                                      "Informe \"SQLite\" ou \"PostgreSQL\" em Servidor_SQL_Server / "
                                      "Provedor no arquivo %2.")
                           .arg(PROVEDOR_SQL, NOME_ARQUIVO_CONFIGURACAO));
}

void ABRE_BANCO() {
  LE_CONFIGURACAO_INI();
  auto banco = ord::abrirAtualizado(CONFIGURACAO_BANCO());
  ord::definirConexao(std::move(banco));
}

}  // namespace MDL_ABRE_BANCO
