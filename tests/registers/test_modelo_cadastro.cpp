// The rows of a register list as a model: typed cells shown with their
// column's pattern, rows found by key and read by name, one row read again
// in place, and the model contract kept through every change.
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <cstdio>
#include <cstring>
#include <iterator>

#include "screen_kit/delegado_lista.h"
#include "screen_kit/modelo_cadastro.h"
#include "support/tela_teste.h"

namespace test_modelo_cadastro {

namespace {

using ord::Coluna;
using ord::ModeloCadastro;

class ModeloCadastroTeste : public teste::TelaComBanco {
 protected:
  void SetUp() override {
    TelaComBanco::SetUp();
    if (IsSkipped()) return;
    db().executar(
        QStringLiteral("CREATE TABLE LISTA_T (ID_T INTEGER PRIMARY KEY, NOME VARCHAR(60), QTD INTEGER, "
                       "VALOR NUMERIC(15,4), DATA DATE, ATIVO INTEGER)"));
    inserir(3, "Santa Bárbara d'Oeste", 12, 1234.5, QDate(2024, 3, 5), 1);
    inserir(1, "Ãgua", QVariant(), QVariant(), QVariant(), QVariant());
    inserir(2, "", 0, -0.125, QDate(2023, 12, 31), 0);
  }

  void inserir(qint64 id, const QString& nome, const QVariant& qtd, const QVariant& valor, const QVariant& data,
               const QVariant& ativo) {
    db().executar(QStringLiteral("INSERT INTO LISTA_T (ID_T, NOME, QTD, VALOR, DATA, ATIVO) VALUES (?, ?, ?, ?, ?, ?)"),
                  {id, nome, qtd, valor, data, ativo});
  }

  static std::vector<Coluna> colunas() {
    Coluna valorDobro = Coluna::calculo(QStringLiteral("Dobro"), 900, Qt::AlignRight, [](const ord::LinhaLista& l) {
      return l.nulo(QStringLiteral("VALOR")) ? QStringLiteral("-")
                                             : QString::number(2 * l.numero(QStringLiteral("VALOR")));
    });
    return {Coluna::texto(QStringLiteral("Nome"), QStringLiteral("NOME"), 3000),
            Coluna::inteiro(QStringLiteral("Qtd"), QStringLiteral("QTD"), 800),
            Coluna::numero(QStringLiteral("Valor"), QStringLiteral("VALOR"), 1200, QStringLiteral("###,##0.00")),
            Coluna::data(QStringLiteral("Data"), QStringLiteral("DATA"), 1200),
            Coluna::marca(QStringLiteral("Ativo"), QStringLiteral("ATIVO"), 700, QStringLiteral("SIM"),
                          QStringLiteral("NÃO")),
            valorDobro,
            Coluna::numero(QStringLiteral("Simples"), QStringLiteral("VALOR"), 900, QString())};
  }

  // Reads the rows as the register list does: the model's select list, in order.
  void ler(ModeloCadastro& m, const QString& condicao = QStringLiteral("1 = 1")) {
    ord::Cursor c = db().cursor(QStringLiteral("SELECT %1 FROM LISTA_T WHERE %2 ORDER BY ID_T DESC")
                                    .arg(m.colunasLidas().join(u','), condicao));
    m.ler(c);
  }
  int reler(ModeloCadastro& m, qint64 id) {
    ord::Cursor c =
        db().cursor(QStringLiteral("SELECT %1 FROM LISTA_T WHERE ID_T = ?").arg(m.colunasLidas().join(u',')), {id});
    return m.relerLinha(id, c);
  }
};

TEST_P(ModeloCadastroTeste, CelulasTipadasFormatadasAoPintar) {
  ModeloCadastro m(QStringLiteral("ID_T"), colunas());
  QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
  ler(m);
  ASSERT_EQ(m.rowCount(), 3);
  EXPECT_EQ(m.columnCount(), 8);
  EXPECT_EQ(m.ids(), (std::vector<qint64>{3, 2, 1}));
  const auto linhaTextos = [&](int linha) {
    QStringList r;
    for (int c = 0; c < m.columnCount(); ++c) r << m.index(linha, c).data().toString();
    return r;
  };
  EXPECT_EQ(linhaTextos(m.linhaDe(3)),
            (QStringList{"3", "Santa Bárbara d'Oeste", "12", "1.234,50", "05/03/2024", "SIM", "2469", "1234,5"}));
  // NULL cells are empty (a flag reads as not set; a computed one decides for itself).
  EXPECT_EQ(linhaTextos(m.linhaDe(1)), (QStringList{"1", "Ãgua", "", "", "", "NÃO", "-", ""}));
  EXPECT_EQ(linhaTextos(m.linhaDe(2)), (QStringList{"2", "", "0", "-0,13", "31/12/2023", "NÃO", "-0.25", "-0,125"}));

  EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), "Nome");
  EXPECT_EQ(m.headerData(3, Qt::Horizontal).toString(), "Valor");
  EXPECT_EQ(m.index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignLeft | Qt::AlignVCenter);
  EXPECT_EQ(m.index(0, 3).data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignRight | Qt::AlignVCenter);
  EXPECT_EQ(m.index(0, 4).data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignHCenter | Qt::AlignVCenter);
}

TEST_P(ModeloCadastroTeste, LinhaPelaChaveEValorPeloNome) {
  ModeloCadastro m(QStringLiteral("ID_T"), colunas());
  ler(m);
  const int l = m.linhaDe(3);
  ASSERT_GE(l, 0);
  EXPECT_EQ(m.id(l), 3);
  EXPECT_EQ(m.linhaDe(99), -1);
  EXPECT_EQ(m.id(-1), 0);
  EXPECT_EQ(m.id(3), 0);
  // Typed values, names without regard to letter case.
  EXPECT_EQ(m.valor(l, QStringLiteral("valor")).toDouble(), 1234.5);
  EXPECT_EQ(m.valor(l, QStringLiteral("QTD")).toLongLong(), 12);
  EXPECT_EQ(m.valor(l, QStringLiteral("DATA")).toDate(), QDate(2024, 3, 5));
  EXPECT_EQ(m.valor(l, QStringLiteral("id_t")).toLongLong(), 3);
  EXPECT_FALSE(m.valor(m.linhaDe(1), QStringLiteral("VALOR")).isValid()) << "NULL is no value";
  EXPECT_FALSE(m.valor(l, QStringLiteral("NAO_LISTADA")).isValid());
  const ord::LinhaLista linha(m, l);
  EXPECT_EQ(linha.id(), 3);
  EXPECT_EQ(linha.texto(QStringLiteral("VALOR")), "1.234,50");
  EXPECT_EQ(linha.texto(1), "Santa Bárbara d'Oeste");
  EXPECT_TRUE(linha.logico(QStringLiteral("ATIVO")));
  EXPECT_FALSE(ord::LinhaLista(m, m.linhaDe(1)).logico(QStringLiteral("ATIVO")));
}

// One row read again by key: changed in place, added at the end, taken out
// when the source no longer gives it; the index by key follows.
TEST_P(ModeloCadastroTeste, UmaLinhaRelidaPelaChave) {
  ModeloCadastro m(QStringLiteral("ID_T"), colunas());
  QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
  ler(m);
  db().executar(QStringLiteral("UPDATE LISTA_T SET NOME = ?, VALOR = NULL WHERE ID_T = 1"), {QStringLiteral("Zé")});
  EXPECT_EQ(reler(m, 1), 2);
  EXPECT_EQ(m.texto(2, 1), "Zé");
  EXPECT_EQ(m.texto(2, 3), "");
  EXPECT_EQ(m.texto(0, 1), "Santa Bárbara d'Oeste") << "the rows around keep their texts";

  inserir(7, "Nova", 1, 1.0, QDate(2024, 1, 2), 1);
  EXPECT_EQ(reler(m, 7), 3);
  EXPECT_EQ(m.linhaDe(7), 3);
  EXPECT_EQ(m.texto(3, 4), "02/01/2024");

  db().executar(QStringLiteral("DELETE FROM LISTA_T WHERE ID_T = 3"));
  EXPECT_EQ(reler(m, 3), -1);
  EXPECT_EQ(m.ids(), (std::vector<qint64>{2, 1, 7}));
  EXPECT_EQ(m.linhaDe(7), 2);
  EXPECT_EQ(m.linhaDe(3), -1);

  m.limpar();
  EXPECT_EQ(m.rowCount(), 0);
  EXPECT_EQ(m.linhaDe(7), -1);
}

// A refill reuses the room of the read before: a shorter list keeps nothing
// of the longer one, and a longer one after it reads every text whole.
TEST_P(ModeloCadastroTeste, RelidaMaisCurtaEMaisLongaNaoMisturaLinhas) {
  ModeloCadastro m(QStringLiteral("ID_T"), colunas());
  QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
  ler(m);
  EXPECT_EQ(m.linhaDe(3), 0);
  ler(m, QStringLiteral("ID_T = 1"));
  ASSERT_EQ(m.rowCount(), 1);
  EXPECT_EQ(m.texto(0, 1), "Ãgua");
  EXPECT_EQ(m.texto(0, 3), "");
  EXPECT_EQ(m.linhaDe(3), -1) << "the index by key follows the new rows";
  EXPECT_EQ(m.linhaDe(1), 0);
  ler(m);
  ASSERT_EQ(m.rowCount(), 3);
  EXPECT_EQ(m.texto(m.linhaDe(3), 1), "Santa Bárbara d'Oeste");
  EXPECT_EQ(m.texto(m.linhaDe(2), 4), "31/12/2023");
  EXPECT_EQ(m.texto(m.linhaDe(1), 1), "Ãgua");
}

// A statement that fails is thrown to the caller; nothing is taken for "no row".
TEST_P(ModeloCadastroTeste, LeituraQueFalhaNaoEListaVazia) {
  ModeloCadastro m(QStringLiteral("ID_T"), colunas());
  ler(m);
  EXPECT_THROW(ler(m, QStringLiteral("NAO_EXISTE = 1")), ord::ErroBanco);
  EXPECT_EQ(m.rowCount(), 3) << "the rows shown before stay";
}

// The test helpers drive a view over the model the way they drive any list.
TEST_P(ModeloCadastroTeste, AjudantesDeTesteNaVista) {
  ModeloCadastro m(QStringLiteral("ID_T"), colunas());
  ler(m);
  QTreeView vista;
  vista.setModel(&m);
  EXPECT_EQ(ids(&vista), (QList<qint64>{3, 2, 1}));
  EXPECT_EQ(coluna(&vista, 5), (QStringList{"SIM", "NÃO", "NÃO"}));
  EXPECT_EQ(linhasDe(&vista), 3);
  EXPECT_TRUE(semSelecao(&vista));
  selecionar(&vista, 1);
  EXPECT_EQ(linhaAtual(&vista), 2);
  EXPECT_EQ(textoCelula(&vista, linhaAtual(&vista), 1), "Ãgua");
  EXPECT_FALSE(semSelecao(&vista));
}

// Tick boxes in the first described column, given up with every refill and
// following a row taken out; text colours asked row by row.
TEST_P(ModeloCadastroTeste, MarcasPorLinhaECoresPorCelula) {
  ModeloCadastro m(QStringLiteral("ID_T"), colunas());
  QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
  ler(m);
  // Off: no box, and a tick asked for is refused.
  EXPECT_FALSE(m.flags(m.index(0, 1)) & Qt::ItemIsUserCheckable);
  EXPECT_FALSE(m.index(0, 1).data(Qt::CheckStateRole).isValid());
  EXPECT_FALSE(m.setData(m.index(0, 1), Qt::Checked, Qt::CheckStateRole));
  m.definirMarcas(true);
  EXPECT_TRUE(m.flags(m.index(0, 1)) & Qt::ItemIsUserCheckable);
  EXPECT_FALSE(m.flags(m.index(0, 2)) & Qt::ItemIsUserCheckable);
  EXPECT_EQ(m.index(2, 1).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
  EXPECT_TRUE(m.setData(m.index(m.linhaDe(1), 1), Qt::Checked, Qt::CheckStateRole));
  EXPECT_TRUE(m.setData(m.index(m.linhaDe(3), 1), Qt::Checked, Qt::CheckStateRole));
  EXPECT_EQ(m.idsMarcados(), (std::vector<qint64>{3, 1})) << "in list order";
  m.marcar(m.linhaDe(3), false);
  EXPECT_EQ(m.idsMarcados(), std::vector<qint64>{1});
  // A row taken out takes its tick along; the rows below keep theirs.
  m.marcar(m.linhaDe(3), true);
  db().executar(QStringLiteral("DELETE FROM LISTA_T WHERE ID_T = 2"));
  EXPECT_EQ(reler(m, 2), -1);
  EXPECT_EQ(m.idsMarcados(), (std::vector<qint64>{3, 1}));
  ler(m);
  EXPECT_TRUE(m.idsMarcados().empty()) << "a refill drops the ticks";

  m.corDoTexto = [](const ord::LinhaLista& l, int coluna) {
    return coluna == 2 && l.inteiro(QStringLiteral("QTD")) > 10 ? QColor(255, 0, 0) : QColor();
  };
  EXPECT_EQ(m.index(m.linhaDe(3), 2).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
  EXPECT_FALSE(m.index(m.linhaDe(3), 1).data(Qt::ForegroundRole).isValid());
  EXPECT_FALSE(m.index(m.linhaDe(1), 2).data(Qt::ForegroundRole).isValid());
}

// The lists' delegate draws every cell as the style does, pixel for pixel:
// texts that fit and texts cut short, each alignment, selected and coloured
// rows, tick boxes and the focused cell (the last two the style's own way),
// and again from what it kept of the first drawing.
TEST_P(ModeloCadastroTeste, DelegadoDesenhaComoOEstilo) {
  ModeloCadastro m(QStringLiteral("ID_T"), colunas());
  ler(m);
  m.corDoTexto = [](const ord::LinhaLista& l, int coluna) {
    return coluna == 2 && l.inteiro(QStringLiteral("QTD")) > 10 ? QColor(200, 0, 0) : QColor();
  };
  QTreeView vista;
  vista.setModel(&m);
  vista.setSelectionBehavior(QAbstractItemView::SelectRows);
  vista.setRootIsDecorated(false);
  vista.setAllColumnsShowFocus(true);
  vista.setUniformRowHeights(true);
  vista.setColumnHidden(0, true);
  vista.resize(640, 140);
  vista.show();
  QApplication::processEvents();
  ASSERT_TRUE(ord::DelegadoLista::estiloConhecido(vista.style())) << "the test style is the one mirrored";

  struct Caso {
    const char* nome;
    int largura;    // every described column
    int linha;      // the row selected; -1: none
    bool marcas;
    bool foco;
  };
  const Caso casos[] = {
      {"wide columns", 90, -1, false, false},
      {"texts cut short", 34, -1, false, false},
      {"a row selected", 60, 0, false, false},
      {"tick boxes", 60, 1, true, false},
      {"the focused cell", 60, 2, false, true},
  };
  const auto desenho = [&](QAbstractItemDelegate* d) {
    vista.setItemDelegate(d);
    return vista.viewport()->grab().toImage();
  };
  QStyledItemDelegate doEstilo;
  ord::DelegadoLista nosso;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    m.definirMarcas(c.marcas);
    for (int i = 1; i < m.columnCount(); ++i) vista.header()->resizeSection(i, c.largura);
    vista.clearSelection();
    if (c.linha >= 0) vista.setCurrentIndex(m.index(c.linha, 1));
    if (c.foco) vista.setFocus();
    else vista.clearFocus();
    QApplication::processEvents();
    desenho(&doEstilo);  // the scroll bars settle on the first paint after the columns change
    const QImage esperado = desenho(&doEstilo);
    EXPECT_EQ(desenho(&nosso), esperado);
    EXPECT_EQ(desenho(&nosso), esperado) << "from the kept layouts";
  }
}

// A list's scroll bar drawn from its kept picture looks as the bar drawn by
// itself, pixel for pixel, through changes of range, position, size,
// orientation, state and palette, and again from the picture kept.
TEST_P(ModeloCadastroTeste, BarraGuardadaDesenhaComoAPropria) {
  QScrollBar nossa(Qt::Vertical);
  QScrollBar propria(Qt::Vertical);
  ord::BarraGuardada::guardar(&nossa);
  ASSERT_TRUE(ord::DelegadoLista::estiloConhecido(nossa.style())) << "the test style is the one kept";
  struct Caso {
    const char* nome;
    Qt::Orientation orientacao;
    QSize tamanho;
    int maximo;
    int pagina;
    int valor;
    bool habilitada;
    QColor botao;  // the palette's button colour; invalid: the style's
  };
  const Caso casos[] = {
      {"at the top of a long list", Qt::Vertical, {16, 300}, 20000, 30, 0, true, {}},
      {"the same bar again", Qt::Vertical, {16, 300}, 20000, 30, 0, true, {}},
      {"half-way", Qt::Vertical, {16, 300}, 20000, 30, 10000, true, {}},
      {"at the end", Qt::Vertical, {16, 300}, 20000, 30, 20000, true, {}},
      {"a short list", Qt::Vertical, {16, 300}, 5, 30, 2, true, {}},
      {"taller", Qt::Vertical, {16, 520}, 5, 30, 2, true, {}},
      {"disabled", Qt::Vertical, {16, 520}, 5, 30, 2, false, {}},
      {"another palette", Qt::Vertical, {16, 520}, 5, 30, 2, true, QColor(90, 160, 220)},
      {"lying down", Qt::Horizontal, {400, 16}, 900, 100, 450, true, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (QScrollBar* b : {&nossa, &propria}) {
      b->setOrientation(c.orientacao);
      b->resize(c.tamanho);
      b->setRange(0, c.maximo);
      b->setPageStep(c.pagina);
      b->setValue(c.valor);
      b->setEnabled(c.habilitada);
      QPalette paleta = QApplication::palette(b);
      if (c.botao.isValid()) paleta.setColor(QPalette::Button, c.botao);
      b->setPalette(paleta);
    }
    const QImage esperada = propria.grab().toImage();
    EXPECT_EQ(nossa.grab().toImage(), esperada);
    EXPECT_EQ(nossa.grab().toImage(), esperada) << "from the kept picture";
  }
}

// A date written as ISO text is counted into its day in place as the cursor
// reads it: every day of the calendar and the days that do not exist, and
// through the engine, the same date the cursor reads from the same cell.
TEST_P(ModeloCadastroTeste, DatasIsoLidasComoOCursorAsLe) {
  for (int ano : {0, 1, 2, 3, 4, 99, 100, 399, 400, 1582, 1600, 1700, 1899, 1900, 1969, 1970, 1999, 2000, 2023,
                  2024, 2025, 2100, 2400, 9999}) {
    for (int mes = 0; mes <= 13; ++mes) {
      for (int dia = 0; dia <= 32; ++dia) {
        char texto[16];
        std::snprintf(texto, sizeof texto, "%04d-%02d-%02d", ano, mes, dia);
        const QDate d(ano, mes, dia);
        qint64 contado = -1;
        ASSERT_EQ(ord::Cursor::diaIso(texto, 10, contado), d.isValid()) << texto;
        if (d.isValid()) {
          ASSERT_EQ(contado, d.toJulianDay()) << texto;
        }
      }
    }
  }
  qint64 contado = -1;
  EXPECT_TRUE(ord::Cursor::diaIso("2024-03-05 10:20:30", 19, contado));
  EXPECT_EQ(contado, QDate(2024, 3, 5).toJulianDay());
  for (const char* errado : {"2024-03-0", "2024/03/05", "24-03-2024", "2024-0a-05", "05/03/2024"}) {
    EXPECT_FALSE(ord::Cursor::diaIso(errado, static_cast<qsizetype>(std::strlen(errado)), contado)) << errado;
  }

  db().executar(QStringLiteral("CREATE TABLE LISTA_D (ID_D INTEGER PRIMARY KEY, TEXTO VARCHAR(30), DIA DATE)"));
  const char* textos[] = {"2024-02-29", "2023-02-29", "1900-02-29", "2000-02-29", "0001-01-01", "9999-12-31",
                          "2024-03-05 10:20:30", "2024-13-01", "05/03/2024", ""};
  qint64 id = 0;
  for (const char* t : textos) {
    const QDate dia = QDate::fromString(QString::fromLatin1(t).left(10), Qt::ISODate);
    db().executar(QStringLiteral("INSERT INTO LISTA_D (ID_D, TEXTO, DIA) VALUES (?, ?, ?)"),
                  {++id, QString::fromLatin1(t), dia.isValid() ? QVariant(dia) : QVariant()});
  }
  ModeloCadastro m(QStringLiteral("ID_D"), {Coluna::data(QStringLiteral("Texto"), QStringLiteral("TEXTO"), 1200),
                                           Coluna::data(QStringLiteral("Dia"), QStringLiteral("DIA"), 1200)});
  const QString sql = QStringLiteral("SELECT %1 FROM LISTA_D ORDER BY ID_D").arg(m.colunasLidas().join(u','));
  ord::Cursor lista = db().cursor(sql);
  m.ler(lista);
  ASSERT_EQ(m.rowCount(), static_cast<int>(std::size(textos)));
  ord::Cursor c = db().cursor(sql);
  for (int l = 0; c.proxima(); ++l) {
    SCOPED_TRACE(textos[l]);
    EXPECT_EQ(m.valor(l, QStringLiteral("TEXTO")).toDate(), c.data(1));
    EXPECT_EQ(m.valor(l, QStringLiteral("DIA")).toDate(), c.data(2));
    EXPECT_EQ(m.texto(l, 1), c.data(1).isValid() ? c.data(1).toString(QStringLiteral("dd/MM/yyyy")) : QString());
  }
  EXPECT_EQ(m.valor(0, QStringLiteral("TEXTO")).toDate(), QDate(2024, 2, 29));
  EXPECT_FALSE(m.valor(1, QStringLiteral("TEXTO")).isValid()) << "a day that does not exist is no date";
  EXPECT_EQ(m.valor(6, QStringLiteral("TEXTO")).toDate(), QDate(2024, 3, 5));
}

ORDANIX_NOS_DOIS_MOTORES(ModeloCadastroTeste);

}  // namespace

}  // namespace test_modelo_cadastro
