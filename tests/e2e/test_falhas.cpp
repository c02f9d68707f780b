// The fault table: each subsystem's rows (falhas/<subsistema>.cpp) run
// through the same course, each row a test of its own on both engines; and
// the NF-e, EFD and boleto writers failed in the middle of the file and at
// the rename leave no file under the target's name, an earlier file of that
// name as it was and no desktop copy.
#include <QDir>
#include <QFile>
#include <QTreeView>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "e2e/falhas/falhas.h"
#include "finance/form_emissaoboleto.h"
#include "fiscal_files/mdl_efd.h"
#include "platform/costura.h"
#include "support/copia_banco.h"
#include "support/processo_teste.h"

namespace teste {

namespace {

using ord::Resposta;
namespace costura = ord::costura;
using Subsistemas = Registro<falhas::Subsistema>;

// The tables and the order of their rows: a subsystem's rows (its file in
// falhas/) take the place its name has here. A row's test is named by its
// table and its place in it.
struct Tabela {
  const char* teste;
  std::vector<std::string> subsistemas;
};
const Tabela kTabelas[] = {
    {"CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario",
     {"faturamento", "financeiro", "vendas", "fiscal", "fundacao", "compras", "producao"}},
    {"RecebimentoQueFalhaNaoDeixaNada", {"recebimento"}},
};

// A table that names a subsystem no file registers, or leaves out one that
// is registered, fails as a test of its own.
class TabelasIncompletas : public ::testing::Test {
 public:
  explicit TabelasIncompletas(QStringList erros) : erros_(std::move(erros)) {}
  void TestBody() override { FAIL() << erros_.join(QLatin1Char('\n')).toStdString(); }

 private:
  QStringList erros_;
};

// One test per row and engine (a fresh world each, run beside the others by
// CTest), registered once the program runs: the rows are counted on a
// fixture of their subsystem, which static initialisation may not build.
void registrarLinhas() {
  std::vector<std::string> todos;
  for (const Tabela& t : kTabelas) todos.insert(todos.end(), t.subsistemas.begin(), t.subsistemas.end());
  if (const QStringList erros = Subsistemas::erros(todos); !erros.isEmpty()) {
    ::testing::RegisterTest("Falhas", "TabelasCompletas", nullptr, nullptr, __FILE__, __LINE__,
                            [erros]() -> ::testing::Test* { return new TabelasIncompletas(erros); });
    return;
  }
  for (const Tabela& t : kTabelas) {
    std::size_t n = 0;
    for (const falhas::Subsistema subsistema : Subsistemas::naOrdem(t.subsistemas)) {
      const std::size_t linhas = std::unique_ptr<Falhas>(subsistema())->linhas().size();
      for (std::size_t i = 0; i < linhas; ++i, ++n) {
        for (const ord::Motor motor : {ord::Motor::SQLite, ord::Motor::PostgreSQL}) {
          const std::string nomeDoMotor = ::testing::PrintToString(motor);
          const std::string nome = t.teste + std::to_string(n) + "/" + nomeDoMotor;
          ::testing::RegisterTest("Motores/Falhas", nome.c_str(), nullptr, nomeDoMotor.c_str(), __FILE__, __LINE__,
                                  [subsistema, i, motor]() -> Falhas* {
                                    Falhas* f = subsistema();
                                    f->escolherLinha(i, motor);
                                    return f;
                                  });
        }
      }
    }
  }
}
[[maybe_unused]] const bool kLinhasRegistradas = registrarAoIniciar(registrarLinhas);

}  // namespace

void Falhas::TearDown() {
  costura::desarmar();
  fecharTelas();
  ComMundo::TearDown();
}

void Falhas::conferirFalha(const Acao& a, const QByteArray& antes, const QString& caso, const QString& falha) {
  SCOPED_TRACE(caso.toStdString());
  EXPECT_EQ(teste::resumoDasLinhas().toStdString(), antes.toStdString()) << "rows changed";
  bool erro = false;
  for (const auto& e : prompts.exibidos()) erro = erro || (e.icone == ord::Icone::Critico && e.texto.contains(falha));
  EXPECT_TRUE(erro) << "the database's failure not shown as an error: " << mostrados().toStdString();
  if (!a.sucesso.isEmpty()) {
    EXPECT_FALSE(prompts.textos().contains(a.sucesso)) << mostrados().toStdString();
  }
}

void Falhas::percorrer(const Acao& a) {
  SCOPED_TRACE(a.nome);
  a.preparar();
  fecharTelas();
  int escritas = 0;
  QByteArray limpo;
  {
    // The clean run, on a copy.
    teste::CopiaBanco copia(bancoTeste());
    copia.usar();
    prompts.limpar();
    costura::contarEscritas();
    a.agir();
    escritas = costura::escritas();
    costura::desarmar();
    fecharTelas();
    if (!a.sucesso.isEmpty()) {
      EXPECT_TRUE(prompts.textos().contains(a.sucesso)) << mostrados().toStdString();
    }
    limpo = teste::resumoDasLinhas();
    if (a.semMovimento) a.semMovimento();
    auditar(a.nome);
  }
  ASSERT_GT(escritas, 0);
  const QByteArray antes = teste::resumoDasLinhas();
  EXPECT_NE(antes, limpo);
  teste::ChavesGuardadas chaves;

  std::vector<int> ks;
  if (db().motor() == ord::Motor::SQLite) {
    for (int k = 1; k <= escritas; ++k) ks.push_back(k);
  } else {
    ks = {1, (escritas + 1) / 2, escritas};
  }
  for (const int k : ks) {
    prompts.limpar();
    costura::armarEscrita(k, [](int n) {
      throw ord::ErroBanco(QStringLiteral("Falha injetada na escrita %1.").arg(n), ord::ErroBanco::Tipo::Outro);
    });
    a.agir();
    costura::desarmar();
    fecharTelas();
    conferirFalha(a, antes, QStringLiteral("escrita %1 de %2").arg(k).arg(escritas),
                  QStringLiteral("Falha injetada na escrita %1.").arg(k));
  }
  if (db().motor() == ord::Motor::PostgreSQL) {
    const qint64 pid = db().escalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    auto outra = bancoTeste().outraConexao();
    prompts.limpar();
    costura::armarEscrita((escritas + 1) / 2, [&](int) {
      outra->escalar(QStringLiteral("SELECT pg_terminate_backend(CAST(? AS INTEGER), 5000)"), {pid});
    });
    a.agir();
    costura::desarmar();
    fecharTelas();
    conferirFalha(a, antes, QStringLiteral("sessão encerrada na escrita %1").arg((escritas + 1) / 2),
                  QStringLiteral("A conexão com o banco de dados foi perdida"));
  }

  chaves.restaurar();
  prompts.limpar();
  a.agir();
  fecharTelas();
  if (!a.sucesso.isEmpty()) {
    EXPECT_TRUE(prompts.textos().contains(a.sucesso)) << mostrados().toStdString();
  }
  EXPECT_EQ(teste::resumoDasLinhas().toStdString(), limpo.toStdString()) << "the action after the failures wrote other rows than the clean run";
}

// The NF-e and EFD files, failed in the middle and at the rename.
TEST_P(Falhas, ArquivoQueFalhaNaoSubstituiOAnteriorNemVaiParaAAreaDeTrabalho) {
  comTitulos();
  fecharTelas();
  const QString destino = ambiente->emPrograma(QStringLiteral("saida/arquivo.txt"));
  QDir().mkpath(QFileInfo(destino).absolutePath());
  const QByteArray anterior = "arquivo anterior\r\n";
  const auto conteudo = [&] {
    QFile f(destino);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const qint64 boleto = db().inserir("BOLETOS", "ID_BOLETO",
                                     {{"ID_EMPRESA", mundo.empresa}, {"ID_ENTIDADE_SACADO", mundo.cliente},
                                      {"NOSSO_NUMERO", "1"}, {"VALOR", 31.25}});
  struct Escritor {
    const char* nome;
    std::function<void()> gerar;
    QString sucesso;
  } escritores[] = {
      {"NF-e",
       [&] {
         abrirNotas();
         nf->REPOSICIONA_NOTA(nota);
         prompts.responder(Resposta::Nao);  // the titles stay
         prompts.responderTexto(destino);
         pressionarNaAba(nf, "cmd_GerarNFe");
       },
       QStringLiteral("TXT GERADO COM EXITO")},
      {"EFD",
       [&] {
         prompts.responderTexto(destino);
         QDateTime de(QDate(2024, 3, 1), QTime(0, 0));
         QDateTime ate(QDate(2024, 3, 31), QTime(0, 0));
         MDL_EFD::GERA_TXT_BLOCO_C(de, ate, mundo.empresa, prompts);
       },
       QStringLiteral("TXT BLOCO C (C100) GERADO COM EXITO")},
      {"boleto",
       [&] {
         Form_EmissaoBoleto boletos;
         boletos.Form_Load();
         boletos.show();
         auto* lista = achar<QTreeView>(&boletos, "listview_Boletos");
         clicarLinha(lista, boleto);
         prompts.responderTexto(destino);
         pressionar(&boletos, "cmd_GerarBoleto");
       },
       QStringLiteral("BOLETO GERADO COM EXITO!")},
  };
  for (const auto& e : escritores) {
    for (const int ponto : {3, 0}) {  // the third line; the rename
      SCOPED_TRACE(std::string(e.nome) + (ponto ? " linha" : " renomear"));
      {
        QFile f(destino);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(anterior);
      }
      prompts.limpar();
      costura::armarArquivo(ponto);
      e.gerar();
      costura::desarmar();
      fecharTelas();
      EXPECT_EQ(conteudo(), anterior);
      EXPECT_EQ(QDir(QFileInfo(destino).absolutePath()).entryList(QDir::Files), QStringList{"arquivo.txt"})
          << "no temporary file left";
      EXPECT_TRUE(QDir(ambiente->areaTrabalho()).entryList(QDir::Files).isEmpty());
      EXPECT_FALSE(prompts.textos().contains(e.sucesso)) << mostrados().toStdString();
      bool erro = false;
      for (const auto& x : prompts.exibidos()) erro = erro || x.icone == ord::Icone::Critico;
      EXPECT_TRUE(erro) << mostrados().toStdString();
    }
    // Nothing failing, the file is written.
    prompts.limpar();
    e.gerar();
    fecharTelas();
    EXPECT_TRUE(prompts.textos().contains(e.sucesso)) << mostrados().toStdString();
    EXPECT_NE(conteudo(), anterior);
    QDir area(ambiente->areaTrabalho());
    for (const QString& f : area.entryList(QDir::Files)) area.remove(f);
  }
}

ORDANIX_NOS_DOIS_MOTORES(Falhas);

}  // namespace teste
