// The real dialogs of the prompt service: where the file dialog opens and
// what it proposes (asking makes no folder); message and input boxes show
// their whole title.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <vector>

#include "platform/prompt.h"

namespace test_prompt {

namespace {

// Acts on the dialog as soon as it is open.
template <class Dialogo = QFileDialog>
void aoAbrir(const std::type_identity_t<std::function<void(Dialogo&)>>& acao) {
  QTimer::singleShot(0, [acao] {
    auto* d = qobject_cast<Dialogo*>(QApplication::activeModalWidget());
    ASSERT_TRUE(d);
    acao(*d);
  });
}

// The folder the dialog opens on: the proposed one when it is there (with the
// proposed name), else the user's documents (never the working folder, for a
// build full of build files); asking makes no folder.
TEST(PromptArquivo, DialogoAbreNaPastaPropostaQuandoExisteSenaoNosDocumentos) {
  QTemporaryDir programa, casa;
  const QByteArray homeAntes = qgetenv("HOME"), xdgAntes = qgetenv("XDG_CONFIG_HOME");
  qputenv("HOME", casa.path().toUtf8());
  qunsetenv("XDG_CONFIG_HOME");
  const QString documentos = QDir(casa.path()).filePath(QStringLiteral("Documents"));
  ASSERT_TRUE(QDir().mkpath(documentos));
  const QString blocoC = QDir(programa.path()).filePath(QStringLiteral("BLOCO_C"));
  const QString boletos = QDir(programa.path()).filePath(QStringLiteral("boletos"));
  ASSERT_TRUE(QDir().mkpath(boletos));
  const QString txt = QStringLiteral("C100_01_03_2026-.txt");
  struct Caso {
    const char* nome;
    bool salvar;
    ord::PedidoArquivo pedido;
    QString pasta;     // where the dialog opens
    QString proposto;  // the file it proposes (empty: none)
  };
  const std::vector<Caso> casos = {
      {"pasta que não existe", true, {{}, {}, blocoC, QDir(blocoC).filePath(txt)}, documentos,
       QDir(documentos).filePath(txt)},
      {"nome com a pasta, que existe", true, {{}, {}, {}, QDir(boletos).filePath(txt)}, boletos,
       QDir(boletos).filePath(txt)},
      {"pasta e nome à parte", true, {{}, {}, boletos, txt}, boletos, QDir(boletos).filePath(txt)},
      {"sem pasta, para salvar", true, {{}, {}, {}, QStringLiteral("nota.xml")}, documentos,
       QDir(documentos).filePath(QStringLiteral("nota.xml"))},
      {"sem pasta, para abrir", false, {}, documentos, {}},
  };
  ord::PromptQt real;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    QStringList vistos;
    aoAbrir([&](QFileDialog& d) {
      vistos << QDir(d.directory()).absolutePath() << d.selectedFiles().value(0);
      d.reject();
    });
    const auto r = c.salvar ? real.salvarArquivo(c.pedido) : real.abrirArquivo(c.pedido);
    EXPECT_EQ(r, std::nullopt);
    ASSERT_EQ(vistos.size(), 2);
    EXPECT_EQ(vistos[0], QDir(c.pasta).absolutePath());
    if (!c.proposto.isEmpty()) {
      EXPECT_EQ(vistos[1], c.proposto);
    }
  }
  EXPECT_FALSE(QFileInfo::exists(blocoC));

  // The dialog's own OK: its checks of the typed name run, and the answer is
  // the proposed path.
  const ord::PedidoArquivo boleto{{}, {}, {}, QDir(boletos).filePath(txt)};
  aoAbrir([](QFileDialog& d) { QMetaObject::invokeMethod(&d, "accept", Qt::DirectConnection); });
  EXPECT_EQ(real.salvarArquivo(boleto), std::optional<QString>(QDir(boletos).filePath(txt)));
  qputenv("HOME", homeAntes);
  if (!xdgAntes.isEmpty()) qputenv("XDG_CONFIG_HOME", xdgAntes);
}

// A box as wide as its text alone had its title cut by the window manager
// ("SAL...NDO", "ORDE... ISSÃO"): a message or an input box with a short text
// is at least as wide as its title in the title-bar font.
TEST(PromptCaixas, CaixaTemLarguraParaOTituloInteiro) {
  const QFontMetrics fonteTitulo(QFontDatabase::systemFont(QFontDatabase::TitleFont));
  ord::PromptQt real;
  for (const QString& titulo : {QStringLiteral("SALVANDO"), QStringLiteral("Contas a Pagar"),
                               QStringLiteral("RECRIANDO TÍTULOS"), QStringLiteral("ORDEM DE PRODUÇÃO"),
                               QStringLiteral("ORDENADO POR DATA DE EMISSÃO")}) {
    SCOPED_TRACE(titulo.toStdString());
    const int necessaria = fonteTitulo.horizontalAdvance(titulo);
    int mensagem = 0, entrada = 0;
    aoAbrir<QDialog>([&](QDialog& d) {
      mensagem = d.width();
      d.findChild<QPushButton*>()->click();
    });
    EXPECT_EQ(real.mensagem(QStringLiteral("Ok."), ord::Botoes::Ok, ord::Icone::Informacao, titulo, ord::Resposta::Ok),
              ord::Resposta::Ok);
    aoAbrir<QDialog>([&](QDialog& d) {
      entrada = d.width();
      d.reject();
    });
    EXPECT_EQ(real.entrada(QStringLiteral("Data:"), titulo, {}), std::nullopt);
    EXPECT_GE(mensagem, necessaria);
    EXPECT_GE(entrada, necessaria);
  }
}

}  // namespace

}  // namespace test_prompt
