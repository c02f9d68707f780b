#pragma once
// Base of the NF-e file tests: a fresh database on each engine, the issuer
// logged in, a program folder and a desktop of the test's own.
#include <QStringList>

#include <memory>

#include "apoio_arquivos.h"
#include "fiscal_files/mdl_nf_eletronica.h"
#include "support/banco_teste.h"
#include "support/prompt_roteiro.h"

namespace teste {

class BaseNfe : public ComBanco {
 protected:
  void SetUp() override {
    ComBanco::SetUp();
    if (IsSkipped()) return;
    ambiente = std::make_unique<AmbienteArquivos>();
    emitente = criarEmitente();
  }
  void TearDown() override {
    ambiente.reset();
    ComBanco::TearDown();
  }

  // The lines of the invoice's file, without dialogs.
  static QStringList linhas(qint64 idNota, MDL_NF_ELETRONICA::LayoutTxt layout = MDL_NF_ELETRONICA::LayoutTxt::Atual) {
    return MDL_NF_ELETRONICA::MONTA_TXT_NFE(idNota, layout).linhas;
  }

  // Runs the NF-e button's writer, saving where the dialog is answered.
  void gerar(qint64 idNota, PromptRoteiro& roteiro, const QString& caminho,
             MDL_NF_ELETRONICA::LayoutTxt layout = MDL_NF_ELETRONICA::LayoutTxt::Atual) {
    roteiro.responderTexto(caminho);
    if (layout == MDL_NF_ELETRONICA::LayoutTxt::Atual) MDL_NF_ELETRONICA::GERA_TXT_NFE(idNota, roteiro);
    else MDL_NF_ELETRONICA::GERA_TXT_NFE_VERSAO_ANTERIOR(idNota, roteiro);
  }

  std::unique_ptr<AmbienteArquivos> ambiente;
  Emitente emitente;
};

// The lines of a file whose tag is the given one ("N02" in "N02|0|00|...").
inline QStringList comTag(const QStringList& linhas, const QString& tag) {
  QStringList r;
  for (const QString& l : linhas) {
    if (l.section(QLatin1Char('|'), 0, 0) == tag) r << l;
  }
  return r;
}

}  // namespace teste
