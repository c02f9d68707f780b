#pragma once
// The configuration file beside the program and the one database connection.
#include <QString>

#include <functional>

#include "platform/banco.h"

namespace MDL_ABRE_BANCO {

inline const QString NOME_ARQUIVO_CONFIGURACAO = QStringLiteral("Ordanix_Config.INI");

// Settings read from the configuration file.
inline QString PROVEDOR_SQL;
inline QString SERVIDOR_SQL;
inline QString NOME_BANCO;
inline QString USUARIO_SQL;
inline QString SENHA_SQL;
inline QString CAMINHO_PLANO_FUNDO_INI;

// Full path of the configuration file in the program folder.
QString ARQUIVO_CONFIGURACAO();

// The program folder: the folder that holds the configuration file. The file
// beside the executable wins (an administrator's, for every user of the
// workstation, or the one an office copied with the program). Without one,
// the user's own in `pastaConfiguracaoUsuario` (written there on the first
// start, with the embedded database in `pastaDadosUsuario`), since an
// installed program's folder is no place for one user's files.
// Throws ord::Erro when the user's file cannot be written.
QString LOCALIZA_PASTA_SISTEMA(const QString& pastaExecutavel, const QString& pastaConfiguracaoUsuario,
                               const QString& pastaDadosUsuario);
// The same for this program: its executable's folder, and the user's
// configuration and data folders ($XDG_CONFIG_HOME/ordanix, $XDG_DATA_HOME/ordanix).
QString LOCALIZA_PASTA_SISTEMA();

// The folders the program keeps for the files it makes, by their names
// under the working folder: the NF-e TXT files, the EFD's Bloco C, the
// boletos' TX2 files and the download of an update.
inline const QString PASTA_TXT = QStringLiteral("TXT");
inline const QString PASTA_BLOCO_C = QStringLiteral("BLOCO_C");
inline const QString PASTA_BOLETOS = QStringLiteral("BOLETOS/INCLUSAO");
inline const QString PASTA_TEMP = QStringLiteral("Temp");
// The working folder: the program folder when this user may write in it
// (the user's own configuration, or a copied program folder); otherwise,
// as on a workstation whose configuration the administrator keeps beside
// the installed program, the user's data folder (`pastaDadosUsuario`), so
// each user's files go where that user can write them.
QString PASTA_DE_TRABALHO(const QString& pastaPrograma, const QString& pastaDadosUsuario);
// The same for this program: the program folder, or $XDG_DATA_HOME/ordanix.
QString PASTA_DE_TRABALHO();
// Makes those folders in the working folder (the ones there stay as they
// are), so that each save dialog proposes its own from the first start. One
// that cannot be made is passed over: its dialog then opens on the user's
// documents.
void CRIA_PASTAS_DO_PROGRAMA();

// The report folder: RELATORIOS in the program folder when there is one
// there; otherwise the one installed beside the executable, when there is one.
QString PASTA_RELATORIOS(const QString& pastaExecutavel);
QString PASTA_RELATORIOS();

// Reads the settings (and sets CAMINHO_RELATORIOS).
void LE_CONFIGURACAO_INI();

// The connection text of the SQL Server providers, as it is shown to support.
QString TEXTO_CONEXAO();

// The connection settings for the configured provider: "SQLite" (Nome_Banco is
// the file, relative to the program folder unless absolute) or "PostgreSQL"
// (SERVIDOR_SQL is host[:port]). Throws ord::Erro for any other provider.
ord::ConfigBanco CONFIGURACAO_BANCO();

// Reads the settings, opens CONEXAO_BANCO and brings the schema up to date.
// Throws ord::Erro for a configuration that cannot be read or names no usable
// database, ord::ErroBanco for the database's own failure. When the start began
// the opening (below), takes that connection, or its failure, instead.
void ABRE_BANCO();

// The program's start: answers what ABRE_BANCO does, to be run on another
// thread, so the file or server is opened and the schema read while the
// login window is built; ABRE_BANCO then waits for it. Only once the program
// folder and its configuration file are found; otherwise it answers nothing
// to run and the login's load tells why, as before.
std::function<void()> ANTECIPA_ABERTURA_DO_BANCO();

}  // namespace MDL_ABRE_BANCO
