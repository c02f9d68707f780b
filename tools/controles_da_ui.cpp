// controles-da-ui: run by the build, never installed. Writes, from a screen's
// .ui, the typed view each part of the screen has of its own controls, so
// that a control is named once, in the .ui:
//   controles-da-ui <tela.ui> <saida.h> <saida.cpp> <cabeçalho como incluído>
// The screen's widget lists its parts in the dynamic property "partes"
// (names separated by blanks); each control names the part or parts that
// work on it in the dynamic property "parte". The header gets, per part, a
// struct Controles<parte> with one typed pointer per control, in the order of
// the .ui, and `static Controles<parte> de(Ui::<classe>*)`, defined in the
// .cpp, which fills it from the screen's `ui`. A part named by a control and
// not listed by the screen, a listed part without controls, or an empty name
// stops the build here, naming the control; a control a part uses without
// naming the part stops the part's compilation.
// Files are rewritten only when their text changes, so a change of a
// control's place or caption recompiles no part.
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

#include <iostream>
#include <map>
#include <set>
#include <vector>

namespace {

struct Controle {
  QString classe;
  QString nome;
};

struct Tela {
  QString classeUi;               // <class> of the .ui: Ui::<classeUi>
  QStringList partes;             // in the order the screen lists them
  std::map<QString, std::vector<Controle>> controles;  // part -> its controls, in .ui order
  std::map<QString, QString> cabecalhos;  // a class of ours the .ui places -> its <header>
};

struct Falha {
  QString texto;
};

bool identificador(const QString& s) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return re.match(s).hasMatch();
}

QStringList nomes(const QString& texto) {
  return texto.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
}

// The text of a <property>'s value (the reader stands on the <property>).
QString textoDaPropriedade(QXmlStreamReader& x, const QString& onde) {
  QString texto;
  bool achou = false;
  while (x.readNextStartElement()) {
    if (x.name() == QLatin1String("string") && !achou) {
      texto = x.readElementText();
      achou = true;
    } else {
      x.skipCurrentElement();
    }
  }
  if (!achou) throw Falha{onde + QStringLiteral(": o valor deve ser um texto (<string>)")};
  return texto;
}

struct Leitura {
  Tela tela;
  std::vector<std::pair<Controle, QStringList>> marcados;  // each control with the parts it names
};

void lerWidget(QXmlStreamReader& x, Leitura& l, bool raiz);

// The children of an element that is no widget (a layout, its items): the widgets in them.
void lerDentro(QXmlStreamReader& x, Leitura& l) {
  while (x.readNextStartElement()) {
    if (x.name() == QLatin1String("widget")) {
      lerWidget(x, l, false);
    } else {
      lerDentro(x, l);
    }
  }
}

void lerWidget(QXmlStreamReader& x, Leitura& l, bool raiz) {
  const Controle w{x.attributes().value(QLatin1String("class")).toString(),
                   x.attributes().value(QLatin1String("name")).toString()};
  while (x.readNextStartElement()) {
    if (x.name() == QLatin1String("widget")) {
      lerWidget(x, l, false);
    } else if (x.name() != QLatin1String("property")) {
      lerDentro(x, l);
    } else if (x.attributes().value(QLatin1String("name")) == QLatin1String("partes")) {
      if (!raiz) throw Falha{w.nome + QStringLiteral(": só a tela lista as suas partes (\"partes\")")};
      l.tela.partes = nomes(textoDaPropriedade(x, w.nome + QStringLiteral(".partes")));
    } else if (x.attributes().value(QLatin1String("name")) == QLatin1String("parte")) {
      if (raiz) throw Falha{w.nome + QStringLiteral(": a tela não é controle de uma parte")};
      const QStringList partes = nomes(textoDaPropriedade(x, w.nome + QStringLiteral(".parte")));
      if (partes.isEmpty()) throw Falha{w.nome + QStringLiteral(": a propriedade \"parte\" está vazia")};
      l.marcados.emplace_back(w, partes);
    } else {
      x.skipCurrentElement();
    }
  }
}

Tela ler(const QString& arquivo) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) throw Falha{QStringLiteral("não foi possível ler ") + arquivo};
  QXmlStreamReader x(&f);
  Leitura l;
  Tela& t = l.tela;
  bool raiz = true;
  if (x.readNextStartElement()) {
    while (x.readNextStartElement()) {
      if (x.name() == QLatin1String("class")) {
        t.classeUi = x.readElementText().trimmed();
      } else if (x.name() == QLatin1String("widget") && raiz) {
        lerWidget(x, l, true);
        raiz = false;
      } else if (x.name() == QLatin1String("customwidgets")) {
        while (x.readNextStartElement()) {
          QString classe, cabecalho;
          while (x.readNextStartElement()) {
            if (x.name() == QLatin1String("class")) classe = x.readElementText().trimmed();
            else if (x.name() == QLatin1String("header")) cabecalho = x.readElementText().trimmed();
            else x.skipCurrentElement();
          }
          if (!classe.isEmpty() && !cabecalho.isEmpty()) t.cabecalhos[classe] = cabecalho;
        }
      } else {
        x.skipCurrentElement();
      }
    }
  }
  if (x.hasError()) {
    throw Falha{QStringLiteral("linha %1: %2").arg(x.lineNumber()).arg(x.errorString())};
  }
  if (!identificador(t.classeUi)) throw Falha{QStringLiteral("sem <class> válida")};
  for (const QString& p : t.partes) {
    if (!identificador(p)) throw Falha{QStringLiteral("parte \"%1\": não é um nome de C++").arg(p)};
    if (t.partes.count(p) > 1) throw Falha{QStringLiteral("parte \"%1\": listada duas vezes").arg(p)};
  }
  if (t.partes.isEmpty() && !l.marcados.empty()) {
    throw Falha{QStringLiteral("a tela não lista as suas partes (propriedade \"partes\" do widget da tela)")};
  }
  for (const auto& [w, partes] : l.marcados) {
    std::set<QString> vistas;
    for (const QString& p : partes) {
      if (!t.partes.contains(p)) {
        throw Falha{QStringLiteral("%1: a parte \"%2\" não está entre as partes da tela (%3)")
                        .arg(w.nome, p, t.partes.join(QLatin1Char(' ')))};
      }
      if (vistas.insert(p).second) t.controles[p].push_back(w);
    }
  }
  for (const QString& p : t.partes) {
    if (t.controles[p].empty()) throw Falha{QStringLiteral("a parte \"%1\" não tem controle").arg(p)};
  }
  return t;
}

// The controls' classes: a Qt class's own header, so a part uses its controls
// without including each class again; a class of ours (in a namespace)
// declared inside its namespace, or, when it stands in for a Qt control
// (a <customwidget> with its header), that header, so a part uses it as
// the Qt control it is.
QString declaracoes(const Tela& t) {
  std::map<QString, std::set<QString>> porNamespace;
  std::set<QString> cabecalhos;
  for (const auto& [parte, controles] : t.controles) {
    for (const Controle& c : controles) {
      const auto h = t.cabecalhos.find(c.classe);
      if (h != t.cabecalhos.end() && c.classe.contains(QLatin1String("::"))) {
        cabecalhos.insert(h->second);
        continue;
      }
      const auto i = c.classe.lastIndexOf(QLatin1String("::"));
      porNamespace[i < 0 ? QString() : c.classe.left(i)].insert(i < 0 ? c.classe : c.classe.mid(i + 2));
    }
  }
  QString s;
  for (const QString& h : cabecalhos) s += QStringLiteral("#include \"%1\"\n").arg(h);
  for (const auto& [ns, classes] : porNamespace) {
    if (!ns.isEmpty()) s += QStringLiteral("namespace %1 {\n").arg(ns);
    for (const QString& c : classes) {
      s += ns.isEmpty() ? QStringLiteral("#include <%1>\n").arg(c) : QStringLiteral("class %1;\n").arg(c);
    }
    if (!ns.isEmpty()) s += QStringLiteral("}  // namespace %1\n").arg(ns);
  }
  return s;
}

QString cabecalho(const Tela& t, const QString& ui) {
  QString s = QStringLiteral(
                  "#pragma once\n"
                  "// Made from %1 by tools/controles_da_ui.cpp at build time; do not edit.\n"
                  "// Each part's controls are the widgets whose property \"parte\" names it.\n\n")
                  .arg(ui);
  s += declaracoes(t);
  s += QStringLiteral("\nnamespace Ui {\nclass %1;\n}  // namespace Ui\n").arg(t.classeUi);
  for (const QString& p : t.partes) {
    s += QStringLiteral("\nstruct Controles%1 {\n").arg(p);
    for (const Controle& c : t.controles.at(p)) s += QStringLiteral("  %1* %2;\n").arg(c.classe, c.nome);
    s += QStringLiteral("  static Controles%1 de(Ui::%2* ui);\n};\n").arg(p, t.classeUi);
  }
  return s;
}

QString fonte(const Tela& t, const QString& ui, const QString& incluido) {
  QString s = QStringLiteral("// Made from %1 by tools/controles_da_ui.cpp at build time; do not edit.\n"
                             "#include \"%2\"\n\n#include \"ui_%3.h\"\n")
                  .arg(ui, incluido, QFileInfo(ui).completeBaseName());
  for (const QString& p : t.partes) {
    s += QStringLiteral("\nControles%1 Controles%1::de(Ui::%2* ui) {\n  return {\n").arg(p, t.classeUi);
    for (const Controle& c : t.controles.at(p)) s += QStringLiteral("      .%1 = ui->%1,\n").arg(c.nome);
    s += QStringLiteral("  };\n}\n");
  }
  return s;
}

void gravarSeMudou(const QString& arquivo, const QString& texto) {
  const QByteArray bytes = texto.toUtf8();
  QFile f(arquivo);
  if (f.open(QIODevice::ReadOnly) && f.readAll() == bytes) return;
  f.close();
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
    throw Falha{QStringLiteral("não foi possível gravar ") + arquivo};
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "uso: controles-da-ui <tela.ui> <saida.h> <saida.cpp> <cabeçalho como incluído>\n";
    return 2;
  }
  const QString ui = QFile::decodeName(argv[1]);
  try {
    const Tela t = ler(ui);
    const QString nomeUi = QFileInfo(ui).fileName();
    gravarSeMudou(QFile::decodeName(argv[2]), cabecalho(t, nomeUi));
    gravarSeMudou(QFile::decodeName(argv[3]), fonte(t, nomeUi, QString::fromUtf8(argv[4])));
  } catch (const Falha& f) {
    std::cerr << ui.toStdString() << ": " << f.texto.toStdString() << '\n';
    return 1;
  }
  return 0;
}
