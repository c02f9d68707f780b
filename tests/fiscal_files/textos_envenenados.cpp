/*
 * Plants a findable mark in each text column the schema reports, then looks for those marks in the
 * lines of a produced file. colunasTexto hands out the marks, envenenar stores them through
 * gravarTexto, and alcance later takes the same mark to tell which record and field the column
 * reached, so the column list must be kept until the file is searched. defeitosDoArquivo needs no
 * marks: it scans raw bytes.
 */
#include "textos_envenenados.h"

#include <QRegularExpression>

namespace teste {

namespace {

// k = 0 gives ZQAA and k = 27 gives ZQBB; the marks differ up to k = 675, and 676 starts again at
// ZQAA.
QString marcaDe(int k) {
  return QStringLiteral("ZQ%1%2").arg(QChar(u'A' + k / 26 % 26)).arg(QChar(u'A' + k % 26));
}

// The declared size of "VARCHAR(60)"; 0 for TEXT and the like.
int tamanhoDeclarado(const QString& tipo) {
  static const QRegularExpression re(QStringLiteral("\\((\\d+)\\)"));
  const auto m = re.match(tipo);
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

}  // namespace

std::vector<ColunaTexto> colunasTexto(ord::Banco& b, const std::vector<OrigemTextos>& origens,
                                      const QStringList& fora) {
  std::vector<ColunaTexto> r;
  for (const OrigemTextos& o : origens) {
    const QString tabela = QString::fromLatin1(o.tabela);
    std::vector<std::pair<QString, int>> colunas;
    if (b.motor() == ord::Motor::SQLite) {
      for (const ord::Linha& c : b.consultar(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {tabela})) {
        const QString tipo = c.texto(1).toUpper();
        if (tipo.contains(QLatin1String("CHAR")) || tipo.contains(QLatin1String("TEXT")) ||
            tipo.contains(QLatin1String("CLOB"))) {
          colunas.emplace_back(c.texto(0), tamanhoDeclarado(tipo));
        }
      }
    } else {
      // PostgreSQL folds unquoted names to lower case, hence the lowered table name. A text column
      // has a null length, which becomes 0.
      for (const ord::Linha& c : b.consultar(
               QStringLiteral("SELECT column_name, character_maximum_length FROM information_schema.columns "
                              "WHERE table_schema = current_schema() AND table_name = ? "
                              "AND data_type IN ('character varying', 'character', 'text') ORDER BY ordinal_position"),
               {tabela.toLower()})) {
        colunas.emplace_back(c.texto(0), c.nulo(1) ? 0 : static_cast<int>(c.inteiro(1)));
      }
    }
    for (const auto& [nome, tamanho] : colunas) {
      // Skipped before r grows, so a left-out column uses up no mark.
      if (fora.contains(tabela.toUpper() + QLatin1Char('.') + nome.toUpper())) continue;
      r.push_back({tabela, QString::fromLatin1(o.chave), o.linhas ? QString::fromLatin1(o.linhas) : QString(), nome,
                   tamanho, marcaDe(static_cast<int>(r.size()))});
    }
  }
  return r;
}

void gravarTexto(ord::Banco& b, const ColunaTexto& c, const QString& texto) {
  const QString onde = c.linhas.isEmpty() ? QString() : QStringLiteral(" WHERE ") + c.linhas;
  const auto chaves = b.consultar(QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %1").arg(c.chave, c.tabela, onde));
  int n = 0;
  for (const ord::Linha& k : chaves) {
    QString t = c.tamanho > 0 ? texto.left(c.tamanho) : texto;
    // A 12-character text in a VARCHAR(60) gets a b added on the second row; in a VARCHAR(12) the
    // b replaces its last character.
    if (n > 0 && (c.tamanho == 0 || t.size() < c.tamanho)) t += QChar(u'a' + n % 26);
    else if (n > 0 && !t.isEmpty()) t[t.size() - 1] = QChar(u'a' + n % 26);
    ++n;
    b.executar(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(c.tabela, c.nome, c.chave),
               {t, k.inteiro(0)});
  }
}

void envenenar(ord::Banco& b, const std::vector<ColunaTexto>& colunas) {
  for (const ColunaTexto& c : colunas) gravarTexto(b, c, c.marca + kVeneno);
}

Alcance alcance(const QStringList& linhas, const QString& marca, bool barraInicial) {
  Alcance a;
  for (const QString& l : linhas) {
    const qsizetype p = l.indexOf(marca, 0, Qt::CaseInsensitive);
    if (p < 0) continue;
    const bool chaveValor = !l.contains(QLatin1Char('|'));
    const QString tag = chaveValor ? l.section(QLatin1Char('='), 0, 0)
                                   : (barraInicial ? l.mid(1) : l).section(QLatin1Char('|'), 0, 0);
    // With a leading bar, |A|x|ZQAA| has three bars before the mark; one is taken off, giving
    // field 2.
    const int campo = chaveValor ? 0 : static_cast<int>(l.left(p).count(QLatin1Char('|'))) - (barraInicial ? 1 : 0);
    if (a.tag.isEmpty()) {
      a.tag = tag;
      a.campo = campo;
    } else if (tag != a.tag || campo != a.campo) {
      continue;
    }
    const qsizetype inicio = l.lastIndexOf(QLatin1Char(chaveValor ? '=' : '|'), p) + 1;
    qsizetype fim = l.indexOf(QLatin1Char('|'), p);
    if (fim < 0) fim = l.size();
    const QString antes = l.mid(inicio, p - inicio);
    const QString depois = l.mid(p + marca.size(), fim - p - marca.size());
    // A null depois means no line was taken yet, so a null is stored as empty below. On equal
    // lengths the earlier line stays.
    if (a.depois.isNull() || antes.size() + depois.size() > a.antes.size() + a.depois.size()) {
      a.antes = antes;
      a.depois = depois.isNull() ? QStringLiteral("") : depois;
    }
  }
  return a;
}

QString defeitosDoArquivo(const QByteArray& bytes) {
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    // Where char is signed, bytes from 0x80 up would be negative without the cast, and accented
    // letters would count as control bytes.
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      ++i;
      continue;
    }
    if (b < 0x20 || b == 0x7F) return QStringLiteral("byte de controle 0x%1 na posição %2").arg(b, 2, 16).arg(i);
    // Encoders commonly write ? for a character the target encoding lacks, so the text under test
    // must hold no real one.
    if (b == '?') return QStringLiteral("\"?\" na posição %1").arg(i);
  }
  return {};
}

}  // namespace teste
