// docs/menu.md against the menu and the code: every entry of the main window
// is in the table with its control, and the "código" column names the file a
// newcomer opens for it.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

#include <set>

#include "platform/telas.h"
#include "shell/mdi.h"
#include "shell/apoio_telas.h"

namespace test_menu_doc {

namespace {

// Parses the entries table of docs/menu.md and compares it with a live MDI window. The object
// names gathered from the menu bar must equal the table's control column as a set. Each row's
// description then picks the check for its code column: a registered screen, a registered action,
// one of the window's own handlers, or none. Paths in the table are resolved against
// ORDANIX_FONTES, so the checks read the source files themselves.
QString fonte(const QString& caminho) { return QDir(QStringLiteral(ORDANIX_FONTES)).filePath(caminho); }

// A file that can't be opened reads as empty text, just like an empty one; the test relies on this
// to report a bad path.
QString ler(const QString& caminho) {
  QFile f(fonte(caminho));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

struct Linha {
  QString controle;
  QString faz;
  QString codigo;
};

// The rows of the entries table.
std::vector<Linha> tabela() {
  std::vector<Linha> v;
  bool dentro = false;
  for (const QString& l : ler(QStringLiteral("docs/menu.md")).split(QLatin1Char('\n'))) {
    if (l.startsWith(QStringLiteral("| caminho |"))) {
      dentro = true;
      continue;
    }
    if (!dentro || l.startsWith(QStringLiteral("|---"))) continue;
    // The first line after the header that doesn't start with a bar ends the table, so later
    // tables are not read.
    if (!l.startsWith(QLatin1Char('|'))) break;
    const QStringList c = l.split(QLatin1Char('|'));
    // The outer bars yield empty first and last pieces: six columns split into 8, with the control
    // at 2, the description at 3 and the code at 6.
    if (c.size() < 8) {
      ADD_FAILURE() << "row without the code column: " << l.toStdString();
      continue;
    }
    const auto semCrase = [](QString t) { return t.trimmed().remove(QLatin1Char('`')); };
    v.push_back({semCrase(c[2]), c[3].trimmed(), semCrase(c[6])});
  }
  return v;
}

void nomes(const QList<QAction*>& acoes, std::set<QString>& saida) {
  for (QAction* a : acoes) {
    // A submenu is recorded under its QMenu's name, not its action's, before its entries are
    // visited.
    saida.insert(a->menu() ? a->menu()->objectName() : a->objectName());
    if (a->menu()) nomes(a->menu()->actions(), saida);
  }
}

TEST(DocumentoDoMenu, TabelaTemCadaEntradaComOCaminhoDoSeuCodigo) {
  teste::registrarTodasAsTelas();
  MDI mdi;
  std::set<QString> doMenu;
  nomes(mdi.menuBar()->actions(), doMenu);
  const std::vector<Linha> linhas = tabela();
  std::set<QString> daTabela;
  for (const Linha& l : linhas) daTabela.insert(l.controle);
  EXPECT_EQ(daTabela, doMenu);

  // Descriptions keep their backticks, unlike the other two columns, so both patterns accept an
  // optional one.
  static const QRegularExpression tela(QStringLiteral("^tela `?(\\w+)"));
  static const QRegularExpression acao(QStringLiteral("^ação `?(MDI\\.\\S+_Click)"));
  for (const Linha& l : linhas) {
    SCOPED_TRACE(l.controle.toStdString());
    const QString codigo = l.codigo.isEmpty() ? QString() : ler(l.codigo);
    if (!l.codigo.isEmpty()) {
      EXPECT_FALSE(codigo.isEmpty()) << l.codigo.toStdString() << " is no file";
    }
    if (const auto m = tela.match(l.faz); m.hasMatch()) {
      const QString classe = m.captured(1);
      if (!ord::Telas::registrada(classe)) {
        EXPECT_TRUE(l.codigo.isEmpty()) << "screen not built yet";
        continue;
      }
      // Form_Estoque, for example, must point to form_estoque.h; the directory is not compared.
      EXPECT_EQ(QFileInfo(l.codigo).fileName(), classe.toLower() + QStringLiteral(".h"));
      EXPECT_TRUE(codigo.contains(QStringLiteral("class %1 : public").arg(classe))) << l.codigo.toStdString();
    } else if (const auto a = acao.match(l.faz); a.hasMatch()) {
      if (!ord::Telas::acaoRegistrada(a.captured(1))) {
        EXPECT_TRUE(l.codigo.isEmpty()) << "action not built yet";
        continue;
      }
      EXPECT_TRUE(codigo.contains(QLatin1Char('"') + l.controle + QLatin1Char('"')) || codigo.contains(a.captured(1)))
          << l.codigo.toStdString() << " does not register it";
    } else if (l.faz.contains(QStringLiteral("(própria)"))) {
      EXPECT_EQ(l.codigo, QStringLiteral("src/shell/mdi.cpp"));
      EXPECT_TRUE(codigo.contains(l.controle + QStringLiteral("_Click")));
    } else {
      EXPECT_TRUE(l.codigo.isEmpty());
    }
  }
  // The checks above are all non-fatal, so a failing row still reaches this call.
  ord::Telas::esquecerRegistros();
}

}  // namespace

}  // namespace test_menu_doc
