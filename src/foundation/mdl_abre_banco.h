#pragma once
// The configuration file beside the program and the one database connection.
#include <QString>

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

// Reads the settings (and sets CAMINHO_RELATORIOS).
void LE_CONFIGURACAO_INI();

// The connection text of the SQL Server providers, as it is shown to support.
QString TEXTO_CONEXAO();

// The connection settings for the configured provider: "SQLite" (Nome_Banco is
// the file, relative to the program folder unless absolute) or "PostgreSQL"
// (SERVIDOR_SQL is host[:port]). Throws ord::ErroBanco for any other provider.
ord::ConfigBanco CONFIGURACAO_BANCO();

// Reads the settings, opens CONEXAO_BANCO and brings the schema up to date.
// Throws ord::ErroBanco with the reason when it cannot.
void ABRE_BANCO();

}  // namespace MDL_ABRE_BANCO
