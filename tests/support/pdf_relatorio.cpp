/*
 * Finds the open previews among the application's top-level widgets and turns the single expected
 * one into text by pressing its own save button. That text can then go to conferirTexto, which
 * searches it from a position that only moves forward.
 */
#include "support/pdf_relatorio.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <vector>

#include "relatorio/form_preview_relat.h"
#include "support/leitura_pdf.h"
#include "support/tela_teste.h"

namespace teste {

namespace {

std::vector<form_Preview_Relat*> abertas() {
  std::vector<form_Preview_Relat*> r;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* p = qobject_cast<form_Preview_Relat*>(w)) r.push_back(p);
  }
  return r;
}

}  // namespace

int previasAbertas() { return static_cast<int>(abertas().size()); }

void fecharPrevias() {
  // The vector is a separate copy of the pointers, so deleting windows does not disturb the loop.
  for (auto* p : abertas()) delete p;
}

QString textoDaPreviaAberta(PromptRoteiro& prompts, const QString& arquivo) {
  const auto p = abertas();
  if (p.size() != 1u) {
    ADD_FAILURE() << p.size() << " pré-visualizações abertas; mensagens: "
                  << prompts.textos().join(QLatin1Char('\n')).toStdString();
    fecharPrevias();
    return {};
  }
  // Drops a file left by an earlier run, which could otherwise be read back as this report.
  QFile::remove(arquivo);
  // Queued before the press, because the save dialog takes its answer during the click.
  prompts.responderTexto(arquivo);
  pressionar(p.front(), "cmd_SalvarPDF");
  delete p.front();
  // ORDANIX_PDF_TESTE=<folder> keeps each page set there, to be looked at.
  const QString guardar = qEnvironmentVariable("ORDANIX_PDF_TESTE");
  if (!guardar.isEmpty()) {
    const QString copia = QDir(guardar).filePath(QFileInfo(arquivo).fileName());
    // QFile::copy refuses to overwrite an existing file.
    QFile::remove(copia);
    QFile::copy(arquivo, copia);
  }
  return textoDoPdf(arquivo);
}

void conferirTexto(const QString& texto, const std::vector<const char*>& esperadosEmOrdem,
                   const std::vector<const char*>& ausentes) {
  qsizetype de = 0;
  for (const char* e : esperadosEmOrdem) {
    const auto m = QRegularExpression(QString::fromUtf8(e)).match(texto, de);
    EXPECT_TRUE(m.hasMatch()) << e;
    // A miss leaves the position alone, so the next expression is still searched from the last
    // match.
    if (m.hasMatch()) de = m.capturedEnd();
  }
  for (const char* a : ausentes) EXPECT_FALSE(texto.contains(QString::fromUtf8(a))) << a;
}

}  // namespace teste
