#include "relatorio/progresso_leitura.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>

#include "platform/banco.h"
#include "platform/formato.h"
#include "relatorio/dados_relatorio.h"

namespace ord::relatorio {

namespace {

// A read shorter than this shows no window; the events go through this often.
constexpr int kEsperaMs = 400;
constexpr int kIntervaloMs = 40;

int& espera() {
  static int ms = kEsperaMs;
  return ms;
}
int& intervalo() {
  static int ms = kIntervaloMs;
  return ms;
}

}  // namespace

void ProgressoLeitura::definirTempos(int esperaMs, int intervaloMs) {
  espera() = esperaMs < 0 ? kEsperaMs : esperaMs;
  intervalo() = intervaloMs < 0 ? kIntervaloMs : intervaloMs;
}

ProgressoLeitura::ProgressoLeitura(const QString& titulo) : titulo_(titulo) {
  desde_.start();
  ultimo_.start();
  definirAcompanhamentoLeitura([this](qint64 linhas) { passo(linhas); });
}

ProgressoLeitura::~ProgressoLeitura() {
  definirAcompanhamentoLeitura({});
  if (seta_) QApplication::restoreOverrideCursor();
}

void ProgressoLeitura::passo(qint64 linhas) {
  // Each query starts again from 0: the rows of the ones before it count too.
  if (linhas < anterior_) total_ += anterior_;
  anterior_ = linhas;
  if (!conexaoAberta() || CONEXAO_BANCO().profundidadeTransacao() > 0) return;
  if (desde_.elapsed() < espera() || ultimo_.elapsed() < intervalo()) return;
  if (!janela_) {
    janela_ = std::make_unique<QProgressDialog>();
    janela_->setObjectName(QStringLiteral("form_Progresso_Leitura"));
    janela_->setWindowTitle(titulo_);
    janela_->setWindowModality(Qt::ApplicationModal);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"));
    cancelar->setObjectName(QStringLiteral("cmd_Cancelar"));
    janela_->setCancelButton(cancelar);
    janela_->setRange(0, 0);  // no total known before the last row
    janela_->setMinimumDuration(0);
    janela_->setMinimumWidth(360);
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    seta_ = true;
  }
  janela_->setLabelText(QStringLiteral("Lendo os dados do relatório...\n%1 linhas lidas")
                            .arg(formatarNumero(static_cast<double>(total_ + linhas), QStringLiteral("###,##0"))));
  if (!janela_->isVisible()) janela_->show();
  QCoreApplication::processEvents();
  ultimo_.restart();
  if (janela_->wasCanceled()) throw LeituraCancelada();
}

}  // namespace ord::relatorio
