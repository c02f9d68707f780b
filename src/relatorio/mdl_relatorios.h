#pragma once
// The report runner: every report of the system is opened by its key through
// ABRE_RELATORIO. The catalogue maps each key to its report file and builds
// the key's record-selection formula from the dates, the payable flag, the
// current company and the IDs; the engine reads that formula into a SQL filter,
// runs the report's definition and shows it in a new preview window.
//
// ABRE_RELATORIO is the one routine of this module that talks to the user: it
// shows its own failures (the callers never learn of them, and a failed run
// leaves no window). Everything beneath it returns or throws.
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace MDL_Relatorios {

// What a run puts into a formula.
struct ValoresFormula {
  QDate inicio;  // null counts as the zero date 30/12/1899
  QDate fim;
  bool pagar = false;
  QString listaIds;
  qint64 idRegistro = 0;
  qint64 id = 0;
  qint64 empresa = 0;
};

// One key's row of the catalogue, filled in for a run.
struct PedidoRelatorio {
  QString arquivo;                 // as the catalogue names it: "\Cotacao_Cambial.rpt"
  std::optional<QString> formula;  // nothing: the report's own selection applies
  QStringList subrelatorios;       // opened by name, in this order
};

// The key's row (exact, case-sensitive comparison), or nothing for a key
// that is not in the catalogue.
std::optional<PedidoRelatorio> MONTA_RELATORIO(const QString& chave, const ValoresFormula& v);
// Every key of the catalogue.
QStringList CHAVES_RELATORIOS();
// The file of our definition for a catalogue file: "\Cotacao_Cambial.rpt" -> "Cotacao_Cambial.relx".
QString ARQUIVO_DEFINICAO(const QString& arquivoCatalogo);
// A date as the formulas write it: "mm/dd/yyyy".
QString DATA_FORMULA(const QDate& d);

// The ten arguments of ABRE_RELATORIO.
struct ChamadaRelatorio {
  QString chave;
  QDate inicio;
  QDate fim;
  bool pagar = false;
  QString listaIds;
  qint64 idRegistro = 0;
  double numeroVisualizador = 0;
  bool imprimir = false;
  qint64 id = 0;
  int argumento10 = 0;
};

// Opens the report of the key: looks it up, builds its formula with the
// current company, reads its definition from CAMINHO_RELATORIOS (fetched from
// the download location first when it is missing), runs it and shows it in a
// new form_Preview_Relat (or prints it when imprimir is true; a
// numeroVisualizador above 0 is the preview's zoom in per cent). Failures are
// shown here, title "Atenção. Entre em contato com suporte"; a definition the
// download location does not have says that the report is not available.
// True when the report was shown or printed (a failure has been told).
bool ABRE_RELATORIO(const QString& chave, const QDate& inicio, const QDate& fim, bool pagar,
                    const QString& listaIds, qint64 idRegistro, double numeroVisualizador, bool imprimir,
                    qint64 id, int argumento10);

// Replaces what ABRE_RELATORIO does (tests record the call instead); an
// empty function restores the runner.
void definirAbertura(std::function<void(const ChamadaRelatorio&)> fn);

}  // namespace MDL_Relatorios
