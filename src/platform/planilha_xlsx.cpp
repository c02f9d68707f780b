/*
 * Passes each spreadsheet call to a writer obtained from a module loaded on demand, and keeps one
 * row limit per sheet for the whole process.
 */
#include "platform/planilha_xlsx.h"

#include "platform/modulo.h"

namespace ord {

PlanilhaXlsx::PlanilhaXlsx(const QString& caminho, const QString& nomeAba) {
  using Fn = void (*)(const QString&, const QString&, std::unique_ptr<Motor>&);
  // The module hands its writer back through m_, which owns it from then on. If the module cannot
  // be loaded this throws, so no object exists without a writer.
  funcaoExigida<Fn, ErroArquivo>("ordanix_planilha", "ordanix_planilha_abrir", QStringLiteral("de planilhas"))(
      caminho, nomeAba, m_);
}

PlanilhaXlsx::~PlanilhaXlsx() = default;

void PlanilhaXlsx::texto(int linha, int coluna, const QString& t, Estilo e) { m_->texto(linha, coluna, t, e); }

void PlanilhaXlsx::numero(int linha, int coluna, double v, const QString& formato) {
  m_->numero(linha, coluna, v, formato);
}

void PlanilhaXlsx::data(int linha, int coluna, const QDate& d) { m_->data(linha, coluna, d); }

void PlanilhaXlsx::novaAba(const QString& nome) { m_->novaAba(nome); }

void PlanilhaXlsx::concluir() { m_->concluir(); }

namespace {
constexpr int kLinhasDaAba = 1048576;  // what a spreadsheet program opens in one sheet
int& limiteLinhas() {
  static int n = 0;
  return n;
}
}  // namespace

// A limit of 10 answers 10; 0 or a negative one answers 1048576.
int PlanilhaXlsx::linhasPorAba() { return limiteLinhas() > 0 ? limiteLinhas() : kLinhasDaAba; }

void PlanilhaXlsx::limitarLinhasPorAba(int n) { limiteLinhas() = n; }

}  // namespace ord
