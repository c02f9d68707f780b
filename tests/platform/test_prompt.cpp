// The real file dialog of the prompt service: a proposed folder that does
// not exist yet is not made by asking; the dialog proposes the whole path and
// the answer is that path, so the writer makes the folder only once confirmed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include "platform/prompt.h"

namespace {

// Acts on the file dialog as soon as it is open.
void aoAbrir(const std::function<void(QFileDialog&)>& acao) {
  QTimer::singleShot(0, [acao] {
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(d);
    acao(*d);
  });
}

TEST(PromptArquivo, PastaPropostaQueNaoExisteSoEhFeitaDepoisDeConfirmar) {
  QTemporaryDir programa;
  const QString pasta = QDir(programa.path()).filePath(QStringLiteral("BLOCO_C"));
  const QString proposto = QDir(pasta).filePath(QStringLiteral("C100_01_03_2026-.txt"));
  ord::PedidoArquivo pedido{QStringLiteral("SALVANDO ARQUIVO TXT BLOCO C"),
                            QStringLiteral("Arquivos Textos (*.txt)|*.txt"), pasta, proposto};
  ord::PromptQt real;

  QStringList vistos;
  aoAbrir([&](QFileDialog& d) {
    vistos << QDir(d.directory()).absolutePath() << d.selectedFiles().value(0);
    d.reject();
  });
  EXPECT_EQ(real.salvarArquivo(pedido), std::nullopt);
  EXPECT_EQ(vistos, (QStringList{QDir(programa.path()).absolutePath(), proposto}));
  EXPECT_FALSE(QFileInfo::exists(pasta));

  // The dialog's own OK: its checks of the typed name run.
  aoAbrir([](QFileDialog& d) { QMetaObject::invokeMethod(&d, "accept", Qt::DirectConnection); });
  EXPECT_EQ(real.salvarArquivo(pedido), std::optional<QString>(proposto));
  EXPECT_FALSE(QFileInfo::exists(pasta));
}

}  // namespace
