#pragma once
// Keeping the report files and the program itself up to date from the maker's
// servers: a missing report file is fetched the moment it is opened, the whole
// report base can be replaced from one archive on the FTP server, and a newer
// program is downloaded, checked and handed to its install script.
//
// Where things come from (section [Atualizacoes] of Ordanix_Config.INI):
//  - MDL_GLOBAIS::URL_RELATORIOS (key Endereco): the download location. Single
//    report files lie under it at "RELATORIOS/<name>"; the program update
//    publishes directly under it the files named below.
//  - Servidor_FTP, Usuario_FTP, Senha_FTP: the report-base server, holding
//    "RELAT_ZIP/RELATORIOS.zip". No password is kept in the program.
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>
#include <stdexcept>

#include "relatorio/arquivo_relatorio.h"

namespace ord::atualizacoes {

// Files of a program update, published under the download location.
inline const QString ARQUIVO_VERSAO = QStringLiteral("Ordanix.versao");  // one line: "17.7.0.1"
inline const QString ARQUIVO_PROGRAMA = QStringLiteral("Ordanix");
// Started as: /bin/sh Atualiza.sh <program folder> <new program> <installed program> <pid to wait for>
inline const QString ARQUIVO_SCRIPT = QStringLiteral("Atualiza.sh");
// sha256sum output covering ARQUIVO_PROGRAMA and ARQUIVO_SCRIPT.
inline const QString ARQUIVO_SOMAS = QStringLiteral("SHA256SUMS");

// The report-base server as the configuration file gives it.
struct ServidorFtp {
  QString endereco;  // "ftp://host[:port]" or "ftps://..."; a bare host means ftp://
  QString usuario;
  QString senha;
};
ServidorFtp lerServidorFtp();

// --- Versions --------------------------------------------------------------

// "17.6.0.8" -> {17, 6, 0, 8}. Only digits and points, no empty part; blanks
// around the text are ignored. Nothing when the text is not a version.
std::optional<QList<quint64>> lerVersao(const QString& texto);
// Part by part from the left, a missing part counting as 0: -1, 0 or 1.
int compararVersoes(const QList<quint64>& a, const QList<quint64>& b);
// The version of the running program.
QString versaoInstalada();

// --- The report folder -----------------------------------------------------

// Name under which a report folder is set aside: "<pasta>_OLD_dd-mm-yyyy",
// plus "_hh-mm-ss" when a time is given.
QString nomePastaSeparada(const QString& pasta, const QDate& data, const std::optional<QTime>& hora);
// Moves the report folder aside under that name (DATA_SISTEMA, and the
// workstation's clock when comHora); a name already taken gets "_2", "_3"...
// Answers the new name, or empty text when there was no report folder.
// Throws ErroAtualizacao when the folder cannot be moved.
QString separarPastaRelatorios(bool comHora);
// The report folder set aside under the name with date and time.
inline QString ATULIZAR_PASTA_RELATORIO() { return separarPastaRelatorios(true); }

// --- Report base -----------------------------------------------------------

// Downloads RELATORIOS.zip from the FTP server, checks and unpacks it into a
// folder of its own and only then sets the old report folder aside (date and
// time) and puts the new one in its place. Every failure is shown and leaves
// the report folder as it was. True when the report base was replaced.
bool ATUALIZACAO_COMPLETA();

// --- Program ---------------------------------------------------------------

// Downloads the published version into the "Temp" folder of the program
// folder; when it is newer than the running program, downloads the program
// and its install script, checks both against the published SHA-256 sums and
// hands over to Executando_Atualizacao. Shows the outcome; closes the wait window.
void BAIXANDO_ULTIMO_EXE();
// Starts the downloaded install script detached, tells the user, sets the
// report folder aside (the new version fetches its reports again) and ends
// the program. When the script cannot be started it says so, and the program
// goes on: answers false.
bool Executando_Atualizacao();

// --- Menu entries ----------------------------------------------------------

void atualiza_relat_Click();  // "Atualização Relatorios"
void atualizacoes_Click();    // "Verificar Atualizações"
void suporte_team_Click();    // "Acesso Remoto": nothing happens

}  // namespace ord::atualizacoes

namespace ord {

// The update entries of the main window and the wait window Form_Aguarde.
void registrarTelasAtualizacoes();

}  // namespace ord
