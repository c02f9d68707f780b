#pragma once
// Process-wide values shared by every screen and module: where the program
// lives, the server's date, the logged-in user and the current company.
#include <QDate>
#include <QString>
#include <QVariant>

#include "platform/gravacao.h"

namespace MDL_GLOBAIS {

inline QString CAMINHO_SISTEMA;     // the program folder (holds Ordanix_Config.INI)
inline QString CAMINHO_RELATORIOS;  // CAMINHO_SISTEMA + "/RELATORIOS"
// Base address of single report files and program updates, ending with "/":
// [Atualizacoes] Endereco of the configuration file, or the maker's.
inline QString URL_RELATORIOS;
inline const QString URL_RELATORIOS_PADRAO = QStringLiteral("https://downloads.ordanix.com.br/relatorios/");

// The database server's date at start-up; stamps and defaults use it.
inline QDate DATA_SISTEMA;

inline QString USUARIO_LOGADO;
// ID_USUARIO of the logged-in user; 0 for the built-in accounts.
inline qint64 ID_USUARIO_LOGADO = 0;
// True while the built-in "Ordanix" or the first-access account is logged in.
inline bool CONTA_INTERNA_LOGADA = false;

// The built-in account the login accepts: "Ordanix", or "Acesso" while no
// live user exists (first access).
inline QString USUARIO_PADRAO;
inline bool PRIMEIRO_ACESSO = false;

inline qint64 ID_EMPRESA_LOGADA = 0;
inline qint64 ID_ENTIDADE_LOGADA = 0;
inline QString UF_EMPRESA_LOGADA;

inline QString CAMINHO_PLANO_FUNDO;

// Search dialogs: the caller tag that the opening screen writes (its name, or
// its name with a suffix when it fills more than one field) and the ID the
// dialog hands back, one pair per dialog.
inline QString FORM_CHAMADOR_PESQUISA;
inline qint64 ID_PESQUISA_ENTIDADE = 0;
inline QString FORM_CHAMADOR_PESQUISA_ITEM;
inline qint64 ID_PESQUISA_ITEM = 0;
inline QString FORM_CHAMADOR_PESQUISA_PLANO_CONTA;
inline qint64 ID_PESQUISA_PLANO_CONTA = 0;

// Sets the fixed values and reads DATA_SISTEMA from the server.
// Throws ord::ErroBanco when the server cannot answer.
void INICIALIZA_GLOBAIS();

// DATA_SISTEMA as "dd/mm/yyyy".
QString DATA_SISTEMA_TEXTO();
// DATA_SISTEMA for a date column: NULL while no date was read.
inline QVariant dataDoSistemaOuNula() { return DATA_SISTEMA.isValid() ? QVariant(DATA_SISTEMA) : QVariant(); }

// The stamp of a write made now: DATA_SISTEMA, the workstation's time to the
// second and USUARIO_LOGADO.
ord::Carimbo CARIMBO();

// Back to the state before start-up (tests).
void LIMPA_ESTADO();

}  // namespace MDL_GLOBAIS
