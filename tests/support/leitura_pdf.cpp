/*
 * Reads text, word positions and barcodes by running pdftotext and zbarimg, which must be
 * installed where QProcess finds them. Each call starts a process, waits for it and parses its
 * standard output.
 */
#include "support/leitura_pdf.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace teste {

namespace {

// Empty when the program does not start or takes over 60 seconds. The exit code is not looked at,
// so whatever was printed is returned; zbarimg, for one, ends with a non-zero code when it finds
// no barcode.
QString saida(const QString& programa, const QStringList& args) {
  QProcess p;
  p.start(programa, args);
  if (!p.waitForFinished(60000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

QString desfazerEntidades(QString t) {
  t.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
  t.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
  t.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
  t.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
  // The ampersand comes last: "&amp;lt;" has to become "&lt;", and undoing it first would turn it
  // into "<".
  t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
  return t;
}

}  // namespace

QString textoDoPdf(const QString& arquivo) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
  // A failure answers a marker text instead of an empty one, so it shows in the test's message and
  // is not taken for a blank page.
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return QStringLiteral("<pdftotext falhou>");
  return QString::fromUtf8(p.readAllStandardOutput());
}

std::vector<Palavra> palavrasDoPdf(const QString& arquivo) {
  // Matches either a page's opening tag or a whole word, so one pass in document order tells which
  // page each word is on.
  static const QRegularExpression re(
      QStringLiteral(R"re(<page |<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re"));
  std::vector<Palavra> r;
  // The first page tag raises this to 0, so pages count from 0.
  int pagina = -1;
  auto it = re.globalMatch(saida(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), arquivo, QStringLiteral("-")}));
  while (it.hasNext()) {
    const auto m = it.next();
    if (m.captured(0).startsWith(QLatin1String("<page"))) {
      ++pagina;
      continue;
    }
    const double x0 = m.captured(1).toDouble();
    const double y0 = m.captured(2).toDouble();
    r.push_back({pagina, desfazerEntidades(m.captured(5)),
                 QRectF(QPointF(x0, y0), QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
  }
  return r;
}

// The whole word must match, letter case included; a negative pagina searches all the pages. The
// answer points into the caller's vector and lasts only while that is unchanged; null when nothing
// matches.
const Palavra* acharPalavra(const std::vector<Palavra>& palavras, const QString& texto, int pagina) {
  for (const Palavra& p : palavras) {
    if (p.texto == texto && (pagina < 0 || p.pagina == pagina)) return &p;
  }
  return nullptr;
}

QStringList codigosDeBarras(const QImage& imagem) {
  QTemporaryDir dir;
  const QString png = dir.filePath(QStringLiteral("pagina.png"));
  if (!imagem.save(png)) return {};
  // Only the symbologies the reports print: quicker, and nothing read as another kind.
  QStringList r = saida(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("-Sdisable"),
                                                    QStringLiteral("-Sean13.enable"), QStringLiteral("-Sean8.enable"),
                                                    QStringLiteral("-Scode128.enable"), png})
                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // Sorted so that a test does not depend on the order in which the codes were found. Each entry
  // keeps the kind zbarimg puts before the data, as in "EAN-13:".
  r.sort();
  return r;
}

}  // namespace teste
