// Maintenance records with their documents, tracking IDs with their
// movements, and the tracking overview.
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTreeView>

#include "foundation/mdl_globais.h"
#include "platform/erro.h"
#include "platform/formato.h"
#include "production/form_hubtracker.h"
#include "production/form_rastreio_manutencao.h"
#include "production/form_rastreio_manutencao_documentos.h"
#include "production/form_trackerid.h"
#include "production/mdl_rastreio.h"
#include "support/tela_teste.h"
#include "support/combo_digitada.h"

namespace test_rastreio {

namespace {

using ord::Icone;

// The generator is seeded, so the same n and semente give the same bytes on every run and a
// failure can be repeated. The array starts uninitialized, but the loop fills every position;
// bounded(256) gives 0 to 255, so zero bytes can occur. With n = 0 the result is an empty array.
QByteArray bytesAleatorios(qsizetype n, quint32 semente) {
  QByteArray b(n, Qt::Uninitialized);
  QRandomGenerator g(semente);
  for (qsizetype i = 0; i < n; ++i) b[i] = static_cast<char>(g.bounded(256));
  return b;
}

// A file of these bytes in the folder; its path.
QString gravarArquivo(const QTemporaryDir& pasta, const QString& nome, const QByteArray& bytes) {
  const QString caminho = pasta.filePath(nome);
  QFile f(caminho);
  // An ASSERT would not compile here: it leaves through a bare return, and this function has to
  // return a path. A failed open is therefore recorded and the function carries on.
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  // The destructor of f flushes and closes the file on the way out, so the caller finds all the
  // bytes at the returned path.
  return caminho;
}

// ---------------------------------------------------------------- the period

TEST(PeriodoManutencao, VaiDoMesAnteriorAoFimDoMesSeguinte) {
  struct Caso {
    QDate hoje, inicio, fim;
  };
  for (const Caso& c : {Caso{{2024, 3, 15}, {2024, 2, 1}, {2024, 4, 30}},
                        Caso{{2023, 12, 10}, {2023, 11, 1}, {2024, 1, 31}},
                        Caso{{2024, 1, 5}, {2023, 12, 1}, {2024, 2, 29}}}) {
    // The last two cases cross a year end, one on each side: December 2023 ends its period in
    // January 2024, and January 2024 starts its period in December 2023. The third also ends on 29
    // February, because 2024 is a leap year.
    const auto [inicio, fim] = MDL_RASTREIO::PERIODO_PADRAO(c.hoje);
    EXPECT_EQ(inicio, c.inicio) << c.hoje.toString().toStdString();
    EXPECT_EQ(fim, c.fim) << c.hoje.toString().toStdString();
  }
}

// ---------------------------------------------------------------- documents and codes, without the screen

class RastreioModulo : public teste::TelaComBanco {
 protected:
  QString arquivo(const QString& nome, const QByteArray& bytes) { return gravarArquivo(pasta, nome, bytes); }
  // Deleted rows are counted too, since nothing filters on EXCLUIDO. A result of 0 therefore means
  // that no row was inserted at all.
  int documentos() { return db().escalar("SELECT COUNT(*) FROM R_MANUTENCAO_DOCUMENTOS").toInt(); }
  // The maintenance record the documents are attached to.
  qint64 manutencao() {
    // Zero means not created yet, so the row is inserted on the first call and later calls in the
    // same test return the same key. gtest builds a new fixture for each test, which sets the
    // field back to 0.
    if (manutencao_ == 0) {
      manutencao_ = db().inserir("R_MANUTENCAO", "ID_MANUTENCAO",
                                 {{"ID_EMPRESA", 7}, {"Data_Manutencao", QDate(2024, 3, 5)}});
    }
    return manutencao_;
  }
  // The folder and the files in it are removed when the fixture is destroyed, at the end of each
  // test.
  QTemporaryDir pasta;
  qint64 manutencao_ = 0;
};

TEST_P(RastreioModulo, DocumentoGuardaOsBytesInteirosEOTamanhoEmKb) {
  struct Caso {
    qsizetype bytes;
    double kb;
  };
  // The size is bytes divided by 1024, with no rounding: 1000 / 1024 = 0.9765625. The three values
  // have exact binary forms, so they can be compared for equality. An empty file is a valid
  // document with size 0.
  for (const Caso& c : {Caso{2048, 2.0}, Caso{1000, 0.9765625}, Caso{0, 0.0}}) {
    // Every byte value, the zero byte among them, goes through both engines.
    const QByteArray conteudo = bytesAleatorios(c.bytes, static_cast<quint32>(c.bytes));
    const qint64 id = MDL_RASTREIO::SALVAR_DOCUMENTO(manutencao(), 7, arquivo("doc.pdf", conteudo), "Laudo", "PDF",
                                                     MDL_RASTREIO::kLimiteDocumentoPadrao, MDL_GLOBAIS::CARIMBO());
    const auto l = db().primeira("SELECT * FROM R_MANUTENCAO_DOCUMENTOS WHERE ID_DOCUMENTO = ?", {id});
    // The fatal check ends the test here when no row was found, before l is dereferenced below.
    ASSERT_TRUE(l);
    EXPECT_EQ(l->numero("Tamanho"), c.kb) << c.bytes;
    EXPECT_EQ(l->inteiro("ID_MANUTENCAO"), manutencao());
    EXPECT_EQ(l->inteiro("ID_EMPRESA"), 7);
    EXPECT_EQ(l->inteiro("EXCLUIDO"), 0);
    EXPECT_EQ(l->texto("USUARIO_CADASTRO"), "ana");
    const auto lido = MDL_RASTREIO::LER_DOCUMENTO(id);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->bytes, conteudo) << c.bytes;
    EXPECT_EQ(lido->tipo, "PDF");
  }
  // A key that no document has gives an empty result, not an exception.
  EXPECT_FALSE(MDL_RASTREIO::LER_DOCUMENTO(999999));
}

TEST_P(RastreioModulo, ArquivoIlegivelOuAcimaDoLimiteNaoGravaNada) {
  // At 1001 bytes this file is one byte over the limit of 1000 used in the table and exactly at
  // the limit of 1001 used at the end, so a single file tests both sides of the comparison.
  const QString grande = arquivo("grande.pdf", QByteArray(1001, 'x'));
  struct Caso {
    QString caminho;
    qint64 limite;
    QString mensagem;
  };
  // The second path is the folder itself, which exists but cannot be read as a file. Messages are
  // matched with contains, so a case may give just the part of the text that matters to it.
  for (const Caso& c :
       {Caso{pasta.filePath("nao-existe.pdf"), 1000, "Não foi possível ler o arquivo \"nao-existe.pdf\"."},
        Caso{pasta.path(), 1000, "Não foi possível ler o arquivo"},
        Caso{grande, 1000, "acima do limite"}}) {
    try {
      MDL_RASTREIO::SALVAR_DOCUMENTO(manutencao(), 7, c.caminho, "X", "PDF", c.limite, MDL_GLOBAIS::CARIMBO());
      // Reached only when the call returns normally, so a case that is wrongly accepted fails here
      // with its path.
      ADD_FAILURE() << c.caminho.toStdString();
    } catch (const ord::Erro& e) {
      EXPECT_TRUE(e.texto().contains(c.mensagem)) << e.texto().toStdString();
    }
  }
  // Counting after all the cases also catches a row that was inserted before the exception was
  // thrown.
  EXPECT_EQ(documentos(), 0);
  // At the limit itself the file goes in.
  MDL_RASTREIO::SALVAR_DOCUMENTO(manutencao(), 7, grande, "X", "PDF", 1001, MDL_GLOBAIS::CARIMBO());
  EXPECT_EQ(documentos(), 1);
}

TEST(PreviaDocumento, CadaVisualizacaoEmArquivoProprioPrivadoEExato) {
  const QByteArray longo = bytesAleatorios(5000, 1);
  const QByteArray curto = bytesAleatorios(300, 2);
  // The longer preview stays alive while the shorter one is written. If both went to one file, or
  // if leftover bytes were kept, the exact comparison with curto below would fail.
  auto primeira = MDL_RASTREIO::GRAVAR_PREVIA(longo, "PDF");
  auto segunda = MDL_RASTREIO::GRAVAR_PREVIA(curto, "PDF");
  // The path is copied now because it is still needed after segunda.reset(), when the object that
  // knew it is gone.
  const QString caminho = segunda->fileName();
  EXPECT_NE(primeira->fileName(), caminho);
  EXPECT_TRUE(caminho.endsWith(".pdf"));
  EXPECT_TRUE(MDL_RASTREIO::GRAVAR_PREVIA(curto, "JPG")->fileName().endsWith(".jpg"));
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), curto);
  // Closed before the preview is released, since an open handle can stop a file from being deleted
  // on Windows.
  f.close();
  // The mask keeps only the group and other bits, and the result must be empty. Owner bits are
  // left out of the comparison, so they may differ between systems.
  EXPECT_EQ(QFile::permissions(caminho) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                           QFileDevice::WriteOther),
            QFileDevice::Permissions());
  // The returned pointer owns the file: releasing it deletes the preview from disk. Whoever shows
  // a preview must hold the pointer for as long as the file is being read.
  segunda.reset();
  EXPECT_FALSE(QFile::exists(caminho));
}

TEST_P(RastreioModulo, CodigoDoRastreioVemDaChaveGravada) {
  // The global system date is fixed so that the expected codes do not depend on the day the test
  // runs.
  MDL_GLOBAIS::DATA_SISTEMA = QDate(2022, 2, 24);
  const auto primeiro = MDL_RASTREIO::CRIAR_ID_RASTREIO(MDL_GLOBAIS::CARIMBO());
  EXPECT_EQ(primeiro.id, 1);
  EXPECT_EQ(primeiro.codigo, "2022-02-24-RASTREIO-1");
  // With the one above, keys now run from 1 to 16. Once 16 is flagged as deleted, taking the
  // highest live key plus one would give 16 again; the next code must be 17.
  for (int i = 2; i <= 16; ++i) MDL_RASTREIO::CRIAR_ID_RASTREIO(MDL_GLOBAIS::CARIMBO());
  // The newest deleted still counts.
  db().executar("UPDATE RASTREIO SET EXCLUIDO = 1 WHERE ID_RASTREIO = 16");
  const auto novo = MDL_RASTREIO::CRIAR_ID_RASTREIO(MDL_GLOBAIS::CARIMBO());
  EXPECT_EQ(novo.id, 17);
  EXPECT_EQ(novo.codigo, "2022-02-24-RASTREIO-17");
  const auto l = db().primeira("SELECT * FROM RASTREIO WHERE ID_RASTREIO = 17");
  EXPECT_EQ(l->texto("DESCRICAO_RASTREIO"), "2022-02-24-RASTREIO-17");
  EXPECT_EQ(l->data("DATA_CADASTRO"), QDate(2022, 2, 24));
  EXPECT_EQ(l->inteiro("EXCLUIDO"), 0);
}

TEST_P(RastreioModulo, DuasEstacoesAoMesmoTempoTemCodigosDistintos) {
  if (GetParam() != ord::Motor::PostgreSQL) GTEST_SKIP() << "one workstation per SQLite file";
  // Another workstation has inserted its tracking ID and not committed yet:
  // the highest committed key is the same for both.
  auto outra = bancoTeste().outraConexao();
  // The transaction stays open until after CRIAR_ID_RASTREIO has run on the fixture's own
  // connection, so the row inserted here is not visible to that call. A code worked out from the
  // highest visible key would be the same on both sides.
  outra->iniciarTransacao();
  const qint64 deLa = outra->inserir("RASTREIO", "ID_RASTREIO", {{"DESCRICAO_RASTREIO", "outra"}});
  // This call must finish while the other transaction is still open. Both connections are driven
  // from the same thread, so if it waited for a lock held by outra, the commit below would never
  // be reached and the test would hang.
  const auto daqui = MDL_RASTREIO::CRIAR_ID_RASTREIO(MDL_GLOBAIS::CARIMBO());
  outra->executar("UPDATE RASTREIO SET DESCRICAO_RASTREIO = ? WHERE ID_RASTREIO = ?",
                  {MDL_RASTREIO::CODIGO_RASTREIO(MDL_GLOBAIS::DATA_SISTEMA, deLa), deLa});
  outra->confirmarTransacao();
  EXPECT_NE(daqui.id, deLa);
  EXPECT_EQ(daqui.codigo, MDL_RASTREIO::CODIGO_RASTREIO(MDL_GLOBAIS::DATA_SISTEMA, daqui.id));
  EXPECT_EQ(db().escalar("SELECT COUNT(DISTINCT DESCRICAO_RASTREIO) FROM RASTREIO").toInt(), 2);
}

// gtest runs TEST_P bodies only for suites that are instantiated with parameters, so each database
// fixture in this program needs its own line like this one.
ORDANIX_NOS_DOIS_MOTORES(RastreioModulo);

// ---------------------------------------------------------------- maintenance records

class Manutencoes : public teste::TelaComBanco {
 protected:
  void SetUp() override {
    TelaComBanco::SetUp();
    // A skip raised inside the base SetUp only returns from that function. Without this check the
    // inserts below would still run in a skipped test.
    if (IsSkipped()) return;
    bomba = item("BMB-01", "Bomba d'água");
    valvula = item("VLV-22", "Válvula esfera");
    cliente = db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Oficina Santa Bárbara d'Oeste"}});
  }
  void TearDown() override {
    // The screen is destroyed before the base fixture is torn down, because it works on the
    // database that the fixture provides.
    tela.reset();
    TelaComBanco::TearDown();
  }
  qint64 item(const QString& codigo, const QString& descricao) {
    return db().inserir("ITEM", "ID_ITEM",
                        {{"COD_EXT_ITEM", codigo}, {"DESCRI_EXT_ITEM", descricao}, {"DESCRI_INT_ITEM", descricao}});
  }
  // Inserts the row directly, so a test can create records that the screen would not, such as one
  // of another company. An empty QVariant for dia leaves the record undated, and entidade 0 means
  // no customer.
  qint64 registro(qint64 idItem, const QVariant& dia, qint64 empresa = 7, qint64 entidade = 0) {
    return db().inserir("R_MANUTENCAO", "ID_MANUTENCAO",
                        {{"ID_EMPRESA", empresa}, {"ID_ITEM", idItem}, {"ID_ENTIDADE", entidade},
                         {"Data_Manutencao", dia}});
  }
  void abrir() {
    tela = std::make_unique<Form_RASTREIO_MANUTENCAO>();
    // This replaces the viewer, so no outside program opens. The bytes and permissions are copied
    // during the call because the preview file is gone once the double-click has been handled. The
    // hook captures this fixture, so the screen must not outlive it.
    tela->documentos().visualizar = [this](const QString& caminho, const QString& tipo) {
      // The entry is recorded before the file is opened. A missing or unreadable preview still
      // appears in vistos, with empty bytes that the comparison then reports.
      vistos.push_back({caminho, tipo, QByteArray(), QFileDevice::Permissions()});
      QFile f(caminho);
      if (!caminho.isEmpty() && f.open(QIODevice::ReadOnly)) {
        vistos.back().bytes = f.readAll();
        vistos.back().permissoes = f.permissions();
      }
      return true;
    };
    tela->Form_Load();
    tela->show();
    // The pointer belongs to the screen. After tela.reset() it dangles until abrir() runs again
    // and sets it to the new list.
    lista = achar<QTreeView>(tela.get(), "lstv_Manutencoes");
  }
  // The texts are put in the boxes as they are, so a test can also pass empty or impossible dates.
  void periodo(const QString& inicio, const QString& fim) {
    caixa("txt_Data_Inicio")->setText(inicio);
    caixa("txt_Data_Fim")->setText(fim);
    pressionar(tela, "cmd_ATUALIZAR");
  }
  QLineEdit* caixa(const char* nome) { return achar<QLineEdit>(tela.get(), nome); }
  QComboBox* combo(const char* nome) { return achar<QComboBox>(tela.get(), nome); }
  int quantas(const QString& tabela) { return db().escalar("SELECT COUNT(*) FROM " + tabela).toInt(); }
  // A record saved from ADICIONAR with the product picked; the frame stays on it.
  qint64 novoRegistro(const QString& produto) {
    // From the list: a record shown is left first.
    if (!achar<QWidget>(tela.get(), "Frame_Manutencao")->isVisible()) pressionar(tela, "cmd_FECHAR");
    pressionar(tela, "cmd_NOVO");
    // The combo has no entries until something is typed, so the typing has to come before the
    // choice.
    teste::digitar(combo("cbo_Produtos"), produto);
    escolher(combo("cbo_Produtos"), produto);
    pressionar(tela, "cmd_CONFIRMAR");
    return tela->manutencaoAtual();
  }
  QString arquivo(const QString& nome, const QByteArray& bytes) { return gravarArquivo(pasta, nome, bytes); }

  // The message boxes shown, without the file and name dialogs.
  QStringList mensagens() const {
    QStringList r;
    // Answers and dialogs are recorded together in prompts; only entries of type Mensagem are
    // kept, so a test can check that nothing was complained about even though file and name
    // dialogs were shown.
    for (const auto& e : prompts.exibidos()) {
      if (e.tipo == teste::Exibido::Tipo::Mensagem) r << e.texto;
    }
    return r;
  }

  struct Visto {
    QString caminho, tipo;
    QByteArray bytes;
    QFileDevice::Permissions permissoes;
  };
  qint64 bomba = 0, valvula = 0, cliente = 0;
  std::unique_ptr<Form_RASTREIO_MANUTENCAO> tela;
  QTreeView* lista = nullptr;
  std::vector<Visto> vistos;
  QTemporaryDir pasta;
};

TEST_P(Manutencoes, ListaDaEmpresaPorPeriodoEProduto) {
  const qint64 comCliente = registro(bomba, QDate(2024, 3, 10), 7, cliente);
  const qint64 semCliente = registro(valvula, QDate(2024, 3, 15));
  registro(bomba, QDate(2024, 3, 12), 8);  // another company's, same item
  const qint64 semData = registro(bomba, QVariant());
  const qint64 antigo = registro(bomba, QDate(2023, 1, 1));
  abrir();
  periodo("01/02/2024", "30/04/2024");
  // Of the five records two remain: the row of company 8, the undated row and the one from 2023
  // all fall outside the filter.
  EXPECT_EQ(ids(lista), (QList<qint64>{comCliente, semCliente}));
  // A record without a customer is still listed, with an empty cell. A query that demanded a
  // matching ENTIDADE row would lose it.
  EXPECT_EQ(coluna(lista, 3), (QStringList{"Oficina Santa Bárbara d'Oeste", ""}));
  EXPECT_EQ(coluna(lista, 4), (QStringList{"10/03/2024", "15/03/2024"}));

  // Picking by description fills the code and lists that item only.
  teste::digitar(combo("cbo_Produtos_Pesquisa"), "Bomba d'água");
  escolher(combo("cbo_Produtos_Pesquisa"), "Bomba d'água");
  EXPECT_EQ(combo("cbo_Produtos_Codigo_Pesquisa")->currentText(), "BMB-01");
  EXPECT_EQ(ids(lista), QList<qint64>{comCliente});
  // Emptying both boxes lists every product again.
  combo("cbo_Produtos_Pesquisa")->setEditText("");
  combo("cbo_Produtos_Codigo_Pesquisa")->setEditText("");
  EXPECT_EQ(tela->produtoPesquisa(), 0);
  EXPECT_EQ(ids(lista), (QList<qint64>{comCliente, semCliente}));

  // A code typed in part lists every product until it is whole.
  QTest::keyClicks(combo("cbo_Produtos_Codigo_Pesquisa")->lineEdit(), "VLV");
  EXPECT_EQ(ids(lista), (QList<qint64>{comCliente, semCliente}));
  QTest::keyClicks(combo("cbo_Produtos_Codigo_Pesquisa")->lineEdit(), "-22");
  EXPECT_EQ(ids(lista), QList<qint64>{semCliente});
  EXPECT_EQ(combo("cbo_Produtos_Pesquisa")->currentText(), "Válvula esfera");

  // A period box that holds no date lists the company's records of the product, undated ones too.
  teste::digitar(combo("cbo_Produtos_Pesquisa"), "Bomba d'água");
  escolher(combo("cbo_Produtos_Pesquisa"), "Bomba d'água");
  // Only the start box is bad, while the end stays valid, yet the whole period is dropped: the
  // undated record and the one from 2023 both appear. The company and product filters still hold,
  // so company 8's record of the same item stays out.
  for (const QString& ruim : {QString("31/02/2024"), QString(""), QString("ontem")}) {
    periodo(ruim, "30/04/2024");
    EXPECT_EQ(ids(lista), (QList<qint64>{comCliente, semData, antigo})) << ruim.toStdString();
  }
}

// The product boxes of the record and of the filter list no item until
// something is typed; then the live items whose external description, or
// external code, begins with the text, letter case aside. The item picked is
// the one saved, and the record opened again shows it.
TEST_P(Manutencoes, ProdutoSeCompletaPeloQueSeDigitaEGravaOEscolhido) {
  const qint64 vacuo = item("BMB-02", "Bomba de vacuo");
  // item() runs first as an argument, so the row exists when the UPDATE flags it as deleted. Its
  // description and code match the prefixes typed below, so it would show up if deleted items were
  // offered.
  db().executar("UPDATE ITEM SET EXCLUIDO = 1 WHERE ID_ITEM = ?", {item("BMB-09", "Bomba velha")});
  abrir();
  // Upper-case BOMBA and lower-case bmb-0 check that letter case is ignored. The text "bomba de"
  // leaves out "Bomba d'água", which differs at the last letter typed, and "x" matches no code, so
  // its list is empty.
  const struct {
    const char* caixa;
    const char* digitado;
    QStringList entradas;
  } casos[] = {
      {"cbo_Produtos", "BOMBA", {"Bomba d'água", "Bomba de vacuo"}},
      {"cbo_Produtos_Codigo", "bmb-0", {"BMB-01", "BMB-02"}},
      {"cbo_Produtos_Pesquisa", "bomba de", {"Bomba de vacuo"}},
      {"cbo_Produtos_Codigo_Pesquisa", "x", {}},
  };
  for (const auto& c : casos) EXPECT_TRUE(textos(combo(c.caixa)).isEmpty()) << c.caixa;
  pressionar(tela, "cmd_NOVO");
  for (const auto& c : casos) teste::conferirDigitado(combo(c.caixa), QString::fromUtf8(c.digitado), c.entradas);
  teste::digitar(combo("cbo_Produtos_Codigo"), "BMB");
  escolher(combo("cbo_Produtos_Codigo"), "BMB-02");
  EXPECT_EQ(combo("cbo_Produtos")->currentText(), "Bomba de vacuo");
  pressionar(tela, "cmd_CONFIRMAR");
  const qint64 id = tela->manutencaoAtual();
  ASSERT_GT(id, 0);
  EXPECT_EQ(db().escalar("SELECT ID_ITEM FROM R_MANUTENCAO WHERE ID_MANUTENCAO = ?", {id}).toLongLong(), vacuo);
  // The screen is built again so that the product shown afterwards has to come from the saved row
  // and not from text left in the boxes.
  tela.reset();
  abrir();
  // The record was saved without a date, so any valid period would hide it. Empty period boxes
  // switch that filter off and make it selectable.
  periodo("", "");
  selecionar(lista, id);
  duploClique(lista);
  EXPECT_EQ(combo("cbo_Produtos")->currentText(), "Bomba de vacuo");
  EXPECT_EQ(combo("cbo_Produtos_Codigo")->currentText(), "BMB-02");
}

TEST_P(Manutencoes, DataDaManutencaoOrdenaPorDataEAOrdemFicaNoAtualizar) {
  const qint64 janeiro = registro(bomba, QDate(2024, 1, 5));
  const qint64 dezembro = registro(bomba, QDate(2023, 12, 20));
  const qint64 fevereiro = registro(bomba, QDate(2024, 2, 10));
  abrir();
  periodo("01/12/2023", "29/02/2024");
  lista->header()->sectionClicked(4);
  // As text the order would be 05/01/2024, 10/02/2024, 20/12/2023, which puts December last. By
  // date December comes first, so this result proves that the column does not sort on what it
  // displays.
  EXPECT_EQ(ids(lista), (QList<qint64>{dezembro, janeiro, fevereiro}));
  lista->header()->sectionClicked(4);
  EXPECT_EQ(ids(lista), (QList<qint64>{fevereiro, janeiro, dezembro}));
  // Dated on the last day of the period, which is included. In the descending order chosen before,
  // it must land at the top after the refresh.
  const qint64 marco = registro(bomba, QDate(2024, 2, 29));
  pressionar(tela, "cmd_ATUALIZAR");
  EXPECT_EQ(ids(lista), (QList<qint64>{marco, fevereiro, janeiro, dezembro}));
}

TEST_P(Manutencoes, ConfirmarGravaUmaLinhaTravaProdutoEClienteEAtualizaNaSegunda) {
  abrir();
  pressionar(tela, "cmd_NOVO");
  // This frame goes with the list: it is hidden while a record is open and comes back with
  // cmd_FECHAR. novoRegistro relies on that to tell which of the two is showing.
  EXPECT_TRUE(achar<QWidget>(tela.get(), "Frame_Manutencao")->isHidden());
  pressionar(tela, "cmd_CONFIRMAR");
  ASSERT_EQ(prompts.textos(), QStringList{"Selecione um item para executar a manutenção!"});
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO.");
  EXPECT_EQ(prompts.exibidos()[0].icone, Icone::Critico);
  EXPECT_EQ(quantas("R_MANUTENCAO"), 0);
  prompts.limpar();

  // A date that does not exist is named and nothing is written.
  teste::digitar(combo("cbo_Produtos"), "Válvula esfera");
  escolher(combo("cbo_Produtos"), "Válvula esfera");
  EXPECT_EQ(combo("cbo_Produtos_Codigo")->currentText(), "VLV-22");
  // Called directly with the chosen key, as the customer search does when it hands its result
  // back, so the test needs no search window.
  tela->RECEBE_ID_BUSCA_RASTREIO_MANUTENCAO(cliente);
  EXPECT_EQ(caixa("txt_Entidade")->text(), "Oficina Santa Bárbara d'Oeste");
  caixa("txt_Dt_Manutencao")->setText("31/02/2024");
  pressionar(tela, "cmd_CONFIRMAR");
  EXPECT_EQ(prompts.textos(), QStringList{"A data digitada em \"Data Inicial\" não é uma data válida."});
  EXPECT_EQ(quantas("R_MANUTENCAO"), 0);
  prompts.limpar();

  // An empty date is accepted and stored as NULL, unlike the impossible date above, which stops
  // the save.
  caixa("txt_Dt_Manutencao")->clear();
  pressionar(tela, "cmd_CONFIRMAR");
  EXPECT_TRUE(prompts.textos().isEmpty());
  const qint64 id = tela->manutencaoAtual();
  ASSERT_GT(id, 0);
  auto l = db().primeira("SELECT * FROM R_MANUTENCAO WHERE ID_MANUTENCAO = ?", {id});
  EXPECT_EQ(l->inteiro("ID_ITEM"), valvula);
  EXPECT_EQ(l->inteiro("ID_ENTIDADE"), cliente);
  EXPECT_EQ(l->inteiro("ID_EMPRESA"), 7);
  EXPECT_TRUE(l->nulo("Data_Manutencao"));
  EXPECT_EQ(caixa("txt_Num_Manutencao")->text(), QString::number(id));
  for (const char* c : {"cbo_Produtos", "cbo_Produtos_Codigo", "cmd_Busca_entidade"}) {
    EXPECT_FALSE(achar<QWidget>(tela.get(), c)->isEnabled()) << c;
  }
  // A hand-back now changes nothing of the saved record.
  const qint64 outro = db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Outro"}});
  tela->RECEBE_ID_BUSCA_RASTREIO_MANUTENCAO(outro);
  EXPECT_EQ(caixa("txt_Entidade")->text(), "Oficina Santa Bárbara d'Oeste");

  caixa("txt_Dt_Manutencao")->setText("20/03/2024");
  // The record already has a key, so confirming again updates it: the table still holds one row,
  // and the customer locked at the first save is unchanged.
  pressionar(tela, "cmd_CONFIRMAR");
  EXPECT_EQ(quantas("R_MANUTENCAO"), 1);
  l = db().primeira("SELECT * FROM R_MANUTENCAO WHERE ID_MANUTENCAO = ?", {id});
  EXPECT_EQ(l->data("Data_Manutencao"), QDate(2024, 3, 20));
  EXPECT_EQ(l->inteiro("ID_ENTIDADE"), cliente);

  // Back to the list and a new record: empty and unlocked.
  pressionar(tela, "cmd_FECHAR");
  EXPECT_FALSE(achar<QWidget>(tela.get(), "Frame_Manutencao")->isHidden());
  pressionar(tela, "cmd_NOVO");
  EXPECT_EQ(tela->manutencaoAtual(), 0);
  for (const char* c : {"txt_Num_Manutencao", "txt_Entidade", "txt_Dt_Manutencao"}) {
    EXPECT_EQ(caixa(c)->text(), "") << c;
  }
  EXPECT_EQ(combo("cbo_Produtos")->currentText(), "");
  for (const char* c : {"cbo_Produtos", "cbo_Produtos_Codigo", "cmd_Busca_entidade"}) {
    EXPECT_TRUE(achar<QWidget>(tela.get(), c)->isEnabled()) << c;
  }
}

TEST_P(Manutencoes, DocumentosDoRegistroPorTipoEVisualizacaoExataEPrivada) {
  abrir();
  // Not saved yet: no dialog.
  pressionar(tela, "cmd_NOVO");
  pressionar(tela, "cmd_AdicionarDocumento");
  // Exactly one entry of any type shows that the warning came instead of the file dialog and not
  // in addition to it.
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(mensagens(), QStringList{"Manutenção Não Encontrada, Salve o Cabeçalho."});
  prompts.limpar();

  const qint64 id = novoRegistro("Bomba d'água");
  // A cancelled dialog writes nothing.
  prompts.responderTexto(std::nullopt);
  pressionar(tela, "cmd_AdicionarDocumento");
  EXPECT_EQ(mensagens(), QStringList{"Nenhnum arquivo selecionado."});
  // An unreadable file is told and writes nothing.
  prompts.limpar();
  prompts.responderTexto(pasta.filePath("sumiu.pdf"));
  pressionar(tela, "cmd_AdicionarDocumento");
  ASSERT_EQ(mensagens().size(), 1);
  EXPECT_TRUE(mensagens()[0].startsWith("Não foi possível ler o arquivo"));
  EXPECT_EQ(quantas("R_MANUTENCAO_DOCUMENTOS"), 0);
  prompts.limpar();

  // A longer document first, then a shorter one: each preview shows exactly its own bytes.
  const QByteArray longo = bytesAleatorios(4096, 3), curto = bytesAleatorios(700, 4), foto = bytesAleatorios(900, 5);
  prompts.responderTexto(arquivo("longo.pdf", longo));
  // Answers are used up in the order the dialogs appear, the path first and then the name.
  // Cancelling the name does not cancel the document, which is stored as "SEM NOME"; cancelling
  // the file dialog stores nothing.
  prompts.responderTexto(std::nullopt);  // the name box cancelled
  pressionar(tela, "cmd_AdicionarDocumento");
  prompts.responderTexto(arquivo("curto.pdf", curto));
  prompts.responderTexto("Laudo curto");
  pressionar(tela, "cmd_AdicionarDocumento");
  prompts.responderTexto(arquivo("foto.jpg", foto));
  prompts.responderTexto("Foto");
  achar<QTabWidget>(tela.get(), "SSTab1")->setCurrentWidget(achar<QWidget>(tela.get(), "tab_Imagens"));
  pressionar(tela, "cmd_AdicionarImagem");
  EXPECT_TRUE(mensagens().isEmpty());
  // Index 0 is the file dialog of the first document, so index 1 is its name box. The indexes
  // count from the last limpar().
  EXPECT_EQ(prompts.exibidos()[1].texto, "Digite o Nome do Documento PDF.");
  EXPECT_EQ(prompts.exibidos()[1].titulo, "Salvando arquivo PDF...");

  auto* pdfs = achar<QTreeView>(tela.get(), "Lstv_Documentos");
  auto* jpgs = achar<QTreeView>(tela.get(), "Lstv_Imagens");
  EXPECT_EQ(coluna(pdfs, 3), (QStringList{"SEM NOME", "Laudo curto"}));
  EXPECT_EQ(coluna(pdfs, 2), (QStringList{QString::number(id), QString::number(id)}));
  EXPECT_EQ(coluna(jpgs, 3), QStringList{"Foto"});
  EXPECT_EQ(coluna(jpgs, 4), QStringList{"JPG"});

  // The rows are opened from top to bottom, so vistos gets the long document first and the short
  // one second; the indexes below depend on it.
  for (const qint64 doc : ids(pdfs)) {
    selecionar(pdfs, doc);
    duploClique(pdfs);
  }
  selecionar(jpgs, ids(jpgs)[0]);
  duploClique(jpgs);
  ASSERT_EQ(vistos.size(), 3u);
  EXPECT_EQ(vistos[0].bytes, longo);
  EXPECT_EQ(vistos[1].bytes, curto);
  EXPECT_EQ(vistos[2].bytes, foto);
  EXPECT_EQ(vistos[0].tipo, "PDF");
  EXPECT_EQ(vistos[2].tipo, "JPG");
  EXPECT_TRUE(vistos[2].caminho.endsWith(".jpg"));
  for (const Visto& v : vistos) {
    // The permissions were captured while the file existed. The path is checked only now, after
    // the double-click returned, when the file must already be gone.
    EXPECT_EQ(v.permissoes & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    EXPECT_FALSE(QFile::exists(v.caminho)) << "preview file left behind";
  }

  // Another record lists none of them; reopening this one lists them again.
  pressionar(tela, "cmd_FECHAR");
  novoRegistro("Válvula esfera");
  EXPECT_EQ(linhasDe(pdfs), 0);
  EXPECT_EQ(linhasDe(jpgs), 0);
  pressionar(tela, "cmd_FECHAR");
  pressionar(tela, "cmd_ATUALIZAR");
  // The records saved here have no date, so the period filter keeps them out of the list. Clearing
  // one box drops the filter, and the record can be selected.
  caixa("txt_Data_Inicio")->clear();
  pressionar(tela, "cmd_ATUALIZAR");
  selecionar(lista, id);
  duploClique(lista);
  EXPECT_EQ(tela->manutencaoAtual(), id);
  EXPECT_EQ(linhasDe(pdfs), 2);
  EXPECT_EQ(linhasDe(jpgs), 1);
}

ORDANIX_NOS_DOIS_MOTORES(Manutencoes);

// ---------------------------------------------------------------- tracking IDs

class Rastreios : public teste::TelaComBanco {
 protected:
  void SetUp() override {
    TelaComBanco::SetUp();
    if (IsSkipped()) return;
    // Inserted before the form loads, so the sales order is already there when its combo gets
    // filled.
    pedidoVenda = db().inserir("PEDIDO_VENDA", "ID_PEDIDO_VENDA", {{"ID_EMPRESA", 7}});
    tela = std::make_unique<Form_TrackerID>();
    tela->Form_Load();
    tela->show();
    lista = achar<QTreeView>(tela.get(), "lstv_Rastreio");
    movimentos = achar<QTreeView>(tela.get(), "lstv_Rastreio_Movimentos");
  }
  void TearDown() override {
    tela.reset();
    TelaComBanco::TearDown();
  }
  QLineEdit* caixa(const char* nome) { return achar<QLineEdit>(tela.get(), nome); }
  QWidget* controle(const char* nome) { return achar<QWidget>(tela.get(), nome); }
  // A new tracking ID stored by ADICIONAR and left with VOLTAR.
  qint64 novo() {
    // The row is stored by this button itself, not by a later save, so the key can be read at once
    // and leaving the frame does not lose it.
    pressionar(tela, "cmd_Add");
    const qint64 id = tela->rastreioAtual();
    pressionar(tela, "cmd_Fechar_Add_Registro");
    return id;
  }
  void clicar(qint64 id) { clicarLinha(lista, id); }

  qint64 pedidoVenda = 0;
  std::unique_ptr<Form_TrackerID> tela;
  QTreeView* lista = nullptr;
  QTreeView* movimentos = nullptr;
};

TEST_P(Rastreios, AdicionarGravaOCodigoEOQuadroTravaListaEMovimentos) {
  pressionar(tela, "cmd_Add");
  const qint64 id = tela->rastreioAtual();
  ASSERT_GT(id, 0);
  const QString codigo = "2024-03-05-RASTREIO-" + QString::number(id);
  EXPECT_EQ(caixa("txt_Descricao_Rastreio")->text(), codigo);
  EXPECT_FALSE(controle("Frame_Rastreio")->isHidden());
  // While the frame is open the list and the movement controls are disabled, so no other tracking
  // ID can become the current one in the middle of an edit.
  EXPECT_FALSE(lista->isEnabled());
  EXPECT_FALSE(controle("frame_Controles_1")->isEnabled());
  // VOLTAR keeps the row with its code.
  pressionar(tela, "cmd_Fechar_Add_Registro");
  EXPECT_TRUE(lista->isEnabled());
  EXPECT_TRUE(controle("frame_Controles_1")->isEnabled());
  EXPECT_EQ(ids(lista), QList<qint64>{id});
  EXPECT_EQ(coluna(lista, 1), QStringList{codigo});

  // A double-click opens the row; an empty description is stored as NULL.
  const qint64 segundo = novo();
  selecionar(lista, id);
  duploClique(lista);
  EXPECT_EQ(tela->rastreioAtual(), id);
  caixa("txt_Descricao_Rastreio")->clear();
  pressionar(tela, "cmd_Salvar");
  EXPECT_TRUE(db().primeira("SELECT DESCRICAO_RASTREIO FROM RASTREIO WHERE ID_RASTREIO = ?", {id})->nulo(
      "DESCRICAO_RASTREIO"));
  // The newest comes first, so the edited record is row 1, the one whose cell is checked next. The
  // check on segundo afterwards proves that the save touched only the opened row.
  EXPECT_EQ(ids(lista), (QList<qint64>{segundo, id}));
  EXPECT_EQ(textoCelula(lista, 1, 1), "");
  EXPECT_EQ(db().primeira("SELECT DESCRICAO_RASTREIO FROM RASTREIO WHERE ID_RASTREIO = ?", {segundo})
                ->texto("DESCRICAO_RASTREIO"),
            "2024-03-05-RASTREIO-" + QString::number(segundo));
}

TEST_P(Rastreios, MovimentoVazioGravaZerosENulosEValoresDigitadosSaoConferidos) {
  const qint64 id = novo();
  clicar(id);
  pressionar(tela, "cmd_Add_movimentos");
  EXPECT_EQ(achar<QLabel>(tela.get(), "lbl_Cod_Rastreio")->text(), "2024-03-05-RASTREIO-" + QString::number(id));
  EXPECT_FALSE(lista->isEnabled());
  EXPECT_FALSE(movimentos->isEnabled());
  EXPECT_FALSE(controle("frame_Controles")->isEnabled());
  pressionar(tela, "cmd_Salvar_Rastreio_Movimentos");
  EXPECT_TRUE(lista->isEnabled());
  auto l = db().primeira("SELECT * FROM RASTREIO_MOVIMENTOS WHERE ID_RASTREIO = ?", {id});
  ASSERT_TRUE(l);
  EXPECT_EQ(l->inteiro("ID_PEDIDO_COMPRA"), 0);
  EXPECT_EQ(l->inteiro("ID_PEDIDO_VENDA"), 0);
  // An empty amount is stored as the number 0, while an empty invoice number and empty dates are
  // stored as NULL.
  EXPECT_FALSE(l->nulo("VALOR_INVOICE"));
  EXPECT_EQ(l->numero("VALOR_INVOICE"), 0.0);
  for (const char* c : {"INVOICE", "DATA_INVOICE", "DATA_PREVISAO_CHEGADA"}) EXPECT_TRUE(l->nulo(c)) << c;

  // Typed dates and amounts are read the Brazilian way; a bad one is named and nothing is written.
  struct Caso {
    const char* caixa;
    QString texto;
    QString mensagem;
  };
  // The second date would be valid in year-month-day form, but only day/month/year is read. The
  // amount case leaves its message empty, so just the field name is checked for it.
  for (const Caso& c : {Caso{"txt_Invoice_data", "32/01/2024", "A data digitada em \"Data Invoice\" não é uma data válida."},
                        Caso{"txt_Invoice_previsao", "2024-01-10",
                             "A data digitada em \"Data Previsão Chegada\" não é uma data válida."},
                        Caso{"txt_Invoice_valor", "1.5x", ""}}) {
    prompts.limpar();
    pressionar(tela, "cmd_Add_movimentos");
    caixa(c.caixa)->setText(c.texto);
    pressionar(tela, "cmd_Salvar_Rastreio_Movimentos");
    ASSERT_EQ(prompts.textos().size(), 1) << c.caixa;
    if (!c.mensagem.isEmpty()) {
      EXPECT_EQ(prompts.textos()[0], c.mensagem);
    }
    // Wrapping the name in a QString compares the characters; comparing two const char pointers
    // would compare addresses.
    EXPECT_TRUE(prompts.textos()[0].contains(c.caixa == QString("txt_Invoice_valor") ? "Valor Invoice" : "Data"));
    // The one row is the empty movement saved at the start, so a refused save must leave the count
    // at 1.
    EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM RASTREIO_MOVIMENTOS").toInt(), 1) << c.caixa;
    pressionar(tela, "cmd_fechar_Frame_movimentos");
  }

  pressionar(tela, "cmd_Add_movimentos");
  escolher(achar<QComboBox>(tela.get(), "cbo_PedidoVenda"), QString::number(pedidoVenda));
  caixa("txt_Invoice")->setText("INV-9");
  caixa("txt_Invoice_data")->setText("10/01/2024");
  caixa("txt_Invoice_valor")->setText("150");
  caixa("txt_Invoice_previsao")->setText("29/02/2024");
  pressionar(tela, "cmd_Salvar_Rastreio_Movimentos");
  l = db().primeira("SELECT * FROM RASTREIO_MOVIMENTOS WHERE INVOICE = 'INV-9'");
  ASSERT_TRUE(l);
  EXPECT_EQ(l->inteiro("ID_PEDIDO_VENDA"), pedidoVenda);
  EXPECT_EQ(l->data("DATA_INVOICE"), QDate(2024, 1, 10));
  EXPECT_EQ(l->numero("VALOR_INVOICE"), 150.0);
  EXPECT_EQ(l->data("DATA_PREVISAO_CHEGADA"), QDate(2024, 2, 29));
  // Movements are listed in the order they were added: row 0 is the empty one with 0,00 and row 1
  // is INV-9.
  ASSERT_EQ(linhasDe(movimentos), 2);
  EXPECT_EQ(textoCelula(movimentos, 1, 5), "150,00");
  EXPECT_EQ(textoCelula(movimentos, 0, 5), "0,00");
  EXPECT_EQ(textoCelula(movimentos, 1, 4), "10/01/2024");
}

TEST_P(Rastreios, ExcluirAgeNaLinhaSelecionadaEOAtualDeixaDeSer) {
  // The older of the two is deleted below, so a deletion that took the newest or the first row
  // would be noticed.
  const qint64 a = novo(), b = novo();
  clicar(a);
  pressionar(tela, "cmd_Add_movimentos");
  pressionar(tela, "cmd_Salvar_Rastreio_Movimentos");
  EXPECT_EQ(linhasDe(movimentos), 1);
  // No row selected after a refill: nothing is asked, nothing deleted.
  tela->CARREGA_LISTVIEW_RASTREIO();
  pressionar(tela, "cmd_EXCLUIR");
  EXPECT_TRUE(prompts.exibidos().empty());
  // "No" keeps the row.
  selecionar(lista, a);
  // No answer was queued for this box, and that counts as "No". The later deletion needs Sim
  // queued before the button is pressed.
  pressionar(tela, "cmd_EXCLUIR");
  ASSERT_EQ(prompts.textos(), QStringList{"Deseja realmente Excluir esse Rastreio?"});
  EXPECT_EQ(prompts.exibidos()[0].titulo, "EXCLUINDO");
  EXPECT_EQ(ids(lista), (QList<qint64>{b, a}));
  prompts.responder(ord::Resposta::Sim);
  selecionar(lista, a);
  pressionar(tela, "cmd_EXCLUIR");
  EXPECT_EQ(ids(lista), QList<qint64>{b});
  // Deleting only sets the flag. The row stays in the table, and the list leaves it out.
  EXPECT_EQ(db().escalar("SELECT EXCLUIDO FROM RASTREIO WHERE ID_RASTREIO = ?", {a}).toInt(), 1);
  EXPECT_EQ(tela->rastreioAtual(), 0);
  EXPECT_EQ(linhasDe(movimentos), 0);
  // With no current tracking ID, ADICIONAR of the movements does nothing.
  pressionar(tela, "cmd_Add_movimentos");
  EXPECT_TRUE(controle("frame_Rastreio_Movimentos")->isHidden());
}

ORDANIX_NOS_DOIS_MOTORES(Rastreios);

// ---------------------------------------------------------------- the overview

class Visao : public teste::TelaComBanco {
 protected:
  void TearDown() override {
    tela.reset();
    TelaComBanco::TearDown();
  }
  // n live tracking IDs ("R001"...), and a deleted one in between.
  QList<qint64> criar(int n) {
    QList<qint64> r;
    for (int i = 1; i <= n; ++i) {
      // The number is padded to three digits, so 7 gives R007. Prepending builds the keys newest
      // first, the order in which the screen lists them.
      r.prepend(db().inserir("RASTREIO", "ID_RASTREIO", {{"DESCRICAO_RASTREIO", QString("R%1").arg(i, 3, 10, QChar('0'))}}));
      // The deleted row sits between the second and third live ones, so it would disturb both the
      // total and the list if it were counted. It is created only when n is at least 2.
      if (i == 2) db().inserir("RASTREIO", "ID_RASTREIO", {{"DESCRICAO_RASTREIO", "APAGADO"}, {"EXCLUIDO", 1}});
    }
    return r;  // newest first
  }
  void abrir() {
    // Assigning a new form destroys the one from an earlier call, so this can run in a loop; lista
    // is then pointed at the new form's list.
    tela = std::make_unique<Form_HubTracker>();
    tela->Form_Load();
    tela->show();
    lista = achar<QTreeView>(tela.get(), "lstv_Rastreio");
  }
  QString texto(const char* nome) { return achar<QLineEdit>(tela.get(), nome)->text(); }
  std::unique_ptr<Form_HubTracker> tela;
  QTreeView* lista = nullptr;
};

TEST_P(Visao, AbreComOTotalELimiteDeTrintaOuTodos) {
  struct Caso {
    int vivos;
    QString mostrar;
    int listados;
  };
  for (const Caso& c : {Caso{45, "30", 30}, Caso{12, "12", 12}, Caso{0, "0", 0}}) {
    // The rows are really removed here, flagged ones included, so each case starts from an empty
    // table.
    db().executar("DELETE FROM RASTREIO");
    const QList<qint64> novos = criar(c.vivos);
    abrir();
    EXPECT_EQ(texto("txt_tt_Registros"), QString::number(c.vivos));
    // The box shows the smaller of the total and 30: 45 live records give 30, and 12 give 12.
    EXPECT_EQ(texto("txt_QtdeListV"), c.mostrar);
    EXPECT_EQ(ids(lista), novos.mid(0, c.listados)) << c.vivos;
  }
}

TEST_P(Visao, CaixaDeLinhasSoLimitaComNumeroInteiroPositivo) {
  const QList<qint64> novos = criar(45);
  abrir();
  struct Caso {
    QString caixa;
    int listados;
  };
  // Anything that is not a whole number above zero means no limit and raises no message, so "0",
  // "-3" and "2,5" list all 45. Spaces around a number are ignored, and a limit above the total
  // just lists everything.
  for (const Caso& c : {Caso{"10", 10}, Caso{"100", 45}, Caso{"", 45}, Caso{"abc", 45}, Caso{"0", 45},
                        Caso{"-3", 45}, Caso{"2,5", 45}, Caso{" 7 ", 7}}) {
    achar<QLineEdit>(tela.get(), "txt_QtdeListV")->setText(c.caixa);
    pressionar(tela, "cmd_atualizar");
    EXPECT_EQ(ids(lista), novos.mid(0, c.listados)) << c.caixa.toStdString();
  }
  EXPECT_TRUE(prompts.exibidos().empty());

  // Activation resets the boxes and recounts; the list waits for ATUALIZAR.
  achar<QLineEdit>(tela.get(), "txt_QtdeListV")->setText("5");
  pressionar(tela, "cmd_atualizar");
  db().inserir("RASTREIO", "ID_RASTREIO", {{"DESCRICAO_RASTREIO", "R046"}});
  tela->Form_Activate();
  EXPECT_EQ(texto("txt_tt_Registros"), "46");
  EXPECT_EQ(texto("txt_QtdeListV"), "30");
  // The list still has the five rows of the last refresh, although the boxes already show the new
  // total and the default limit.
  EXPECT_EQ(linhasDe(lista), 5);
}

TEST_P(Visao, OrdemPeloCabecalhoFicaNoAtualizar) {
  db().inserir("RASTREIO", "ID_RASTREIO", {{"DESCRICAO_RASTREIO", "beta"}});
  db().inserir("RASTREIO", "ID_RASTREIO", {{"DESCRICAO_RASTREIO", "Alfa"}});
  db().inserir("RASTREIO", "ID_RASTREIO", {{"DESCRICAO_RASTREIO", "gama"}});
  abrir();
  EXPECT_EQ(coluna(lista, 1), (QStringList{"gama", "Alfa", "beta"}));
  lista->header()->sectionClicked(1);
  EXPECT_EQ(coluna(lista, 1), (QStringList{"Alfa", "beta", "gama"}));
  lista->header()->sectionClicked(1);
  EXPECT_EQ(coluna(lista, 1), (QStringList{"gama", "beta", "Alfa"}));
  // The row box still says 3: the three newest, in the order chosen.
  db().inserir("RASTREIO", "ID_RASTREIO", {{"DESCRICAO_RASTREIO", "delta"}});
  pressionar(tela, "cmd_atualizar");
  // The limit is applied before the sort. The three newest are delta, gama and Alfa, and in
  // descending order they read gama, delta, Alfa. Sorting first would have kept beta, the oldest,
  // and dropped Alfa.
  EXPECT_EQ(coluna(lista, 1), (QStringList{"gama", "delta", "Alfa"}));
}

ORDANIX_NOS_DOIS_MOTORES(Visao);

}  // namespace

}  // namespace test_rastreio
