// The NF-e TXT file of a 990-item invoice (the file, the desktop copy and the
// messages included) beside the bare SELECTs of the rows it is made from, on
// each engine.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTime>

#include "bench_apoio.h"
#include "fiscal_files/mdl_nf_eletronica.h"
#include "foundation/mdl_abre_banco.h"
#include "foundation/mdl_globais.h"
#include "platform/arquivo_texto.h"
#include "platform/prompt.h"

namespace bench_nfe {

namespace {

// Builds one invoice in a fresh database and times the making of its TXT file at several depths:
// the whole action, the lines alone and the reads alone, plus two benchmarks that set the work
// beside a bare replay. Each benchmark checks the engine, then constructs a NotaGrande, which
// inserts the rows and points process-wide globals at a temporary folder. The generator takes only
// the invoice id and, for the file, a prompt; the company and the folders reach it through those
// globals. The NotaGrande must therefore outlive the timed loop.
const int kItens = bench::tamanho(990, 3);
// The fixture inserts the invoice under this explicit id, so the benchmarks can name it without
// reading a generated key back.
constexpr qint64 kNota = 1;

// Owns the database and the folder of one benchmark run. While an instance lives, the globals it
// sets describe its own company and paths, so two instances must not overlap.
class NotaGrande {
 public:
  // The order follows the ids: participants first, then the company that points at one of them,
  // then the invoice, its items and its instalments.
  explicit NotaGrande(ord::Motor motor) : banco_(motor, QStringLiteral("nfe")) {
    auto& b = ord::CONEXAO_BANCO();
    MDL_GLOBAIS::CAMINHO_SISTEMA = dir_.path();
    ord::definirPastaAreaTrabalho(dir_.filePath(QStringLiteral("mesa")));
    // QTemporaryDir creates only its root, so the desktop folder inside it has to be made here.
    QDir().mkpath(dir_.filePath(QStringLiteral("mesa")));
    // What the file takes from the configuration (the authorised CNPJ, the technical contact).
    QFile config(MDL_ABRE_BANCO::ARQUIVO_CONFIGURACAO());
    if (config.open(QIODevice::WriteOnly)) {
      config.write("[NFe]\r\nCNPJ_Autorizado_XML=00111222000133\r\nResp_Tecnico_CNPJ=00111222000133\r\n"
                   "Resp_Tecnico_Contato=Suporte Fiscal\r\nResp_Tecnico_Email=fiscal@exemplo.com.br\r\n"
                   "Resp_Tecnico_Fone=551130304040\r\nResp_Tecnico_Fone_Anterior=11930304040\r\n");
    }
    // State and city rows are not inserted here; their ids are looked up by code because the key
    // values belong to the database's own setup.
    const QVariant sp = b.escalar(QStringLiteral("SELECT ID_ESTADO FROM ESTADOS WHERE UF = 'SP'"));
    const QVariant cidade = b.escalar(QStringLiteral("SELECT ID_CIDADE FROM CIDADES WHERE Cod_Cidade = '3550308'"));
    // Inserts an entity and its main address and returns the entity's id. The address needs that
    // id, so the entity goes in first.
    const auto participante = [&](const QString& nome, const QString& cnpj) {
      const qint64 id = b.inserir(QStringLiteral("ENTIDADE"), QStringLiteral("ID_ENTIDADE"),
                                  {{QStringLiteral("RazaoSocial"), nome}, {QStringLiteral("CNPJ"), cnpj}});
      b.inserir(QStringLiteral("ENTIDADE_ENDERECO"), QStringLiteral("ID_ENTIDADE_END"),
                {{QStringLiteral("ID_ENTIDADE"), id}, {QStringLiteral("TIPO_END"), QStringLiteral("Principal")},
                 {QStringLiteral("Rua"), QStringLiteral("Rua São João")}, {QStringLiteral("Numero"), QStringLiteral("12")},
                 {QStringLiteral("ID_ESTADO"), sp}, {QStringLiteral("ID_CIDADE"), cidade}});
      return id;
    };
    // The logged company's entity is inserted just before the customer's. The SELECT benchmark
    // relies on this order when it takes the customer's id as this one plus 1.
    MDL_GLOBAIS::ID_ENTIDADE_LOGADA = participante(QStringLiteral("Indústria Exemplo"), QStringLiteral("11222333000181"));
    MDL_GLOBAIS::ID_EMPRESA_LOGADA = b.inserir(QStringLiteral("EMPRESAS"), QStringLiteral("ID_EMPRESA"),
                                               {{QStringLiteral("ID_ENTIDADE"), MDL_GLOBAIS::ID_ENTIDADE_LOGADA}});
    const qint64 cliente = participante(QStringLiteral("Cliente Exemplo"), QStringLiteral("99888777000166"));
    // The number 4521 comes back in the name of the desktop copy, NFe_4521_.txt, which the file
    // benchmark looks for; change both together. The total of 9900 equals the three instalments of
    // 3300 inserted below.
    b.inserir(QStringLiteral("NOTA_FISCAL_SAIDA"), QStringLiteral("ID_NOTA_FISCAL_SAIDA"),
              {{QStringLiteral("ID_NOTA_FISCAL_SAIDA"), kNota},
               {QStringLiteral("ID_EMPRESA"), MDL_GLOBAIS::ID_EMPRESA_LOGADA},
               {QStringLiteral("NUMERO_NFe"), 4521},
               {QStringLiteral("MODELO"), QStringLiteral("55")},
               {QStringLiteral("DATA_EMISSAO"), QDate(2024, 3, 5)},
               {QStringLiteral("HORA_EMISSAO"), QTime(10, 0)},
               {QStringLiteral("ID_ENTIDADE_CLIENTE"), cliente},
               {QStringLiteral("TT_VALOR_FATURA"), 9900.0}});
    // Products and their codes: a thousand distinct products over fifty NCMs.
    std::vector<ord::Params> produtos;
    std::vector<ord::Params> itens;
    // MIN makes the query return exactly one value even when several rows share the code; the same
    // holds for the three lookups that follow.
    const QVariant cst = b.escalar(QStringLiteral("SELECT MIN(ID_CST_ICMS) FROM CST_ICMS WHERE COD_CST_ICMS = '00'"));
    const QVariant ipi = b.escalar(QStringLiteral("SELECT MIN(ID_CST_IPI) FROM CST_IPI WHERE COD_CST_IPI = '50'"));
    const QVariant pis = b.escalar(QStringLiteral("SELECT MIN(ID_CST_PIS) FROM CST_PIS WHERE COD_CST_PIS = '01'"));
    const QVariant cofins =
        b.escalar(QStringLiteral("SELECT MIN(ID_CST_COFINS) FROM CST_COFINS WHERE COD_CST_COFINS = '01'"));
    const qint64 unidade = b.inserir(QStringLiteral("UNIDADES"), QStringLiteral("ID_Unidade"),
                                     {{QStringLiteral("Unidade"), QStringLiteral("UN")},
                                      {QStringLiteral("Descricao"), QStringLiteral("Unidade")}});
    // For i = 7 the product id is 1007, the barcode is 7891234 followed by 000007 (13 digits), and
    // the NCM id is 107. The remainder of 50 keeps NCM ids between 100 and 149, so item 50 gets
    // 100 and item 51 gets 101.
    for (int i = 1; i <= kItens; ++i) {
      produtos.push_back({1000 + i, QStringLiteral("Produto %1").arg(i), QStringLiteral("7891234%1").arg(i, 6, 10, QLatin1Char('0'))});
      // The values are positional and must keep the order of the 19 columns in the INSERT below.
      // Price and subtotal vary by item: for i = 1 they are 13.3456 and 2.5 * 13.3456 = 33.364.
      // The tax bases and amounts are the same on each line and do not follow the subtotal.
      itens.push_back({kNota, 1000 + i, QStringLiteral("Produto número %1").arg(i), 100 + i % 50, 1, unidade, 2.5, 12.3456 + i,
                       2.5 * (12.3456 + i), cst, ipi, pis, cofins, 1000.0, 18.0, 180.0, 1000.0, 10.0, 100.0});
    }
    b.executarLote(QStringLiteral("INSERT INTO ITEM (ID_ITEM, DESCRI_INT_ITEM, EAN_GTIN) VALUES (?, ?, ?)"), produtos);
    b.executarLote(QStringLiteral(
                       "INSERT INTO NOTA_FISCAL_SAIDA_ITENS (ID_NOTA_FISCAL_SAIDA, ID_ITEM, DESCRI_ITEM, ID_NCM, "
                       "ID_CFOP, ID_Unidade, QUANTIDADE, VALOR_UNITARIO, VALOR_SUBTOTAL, ID_CST_ICMS, ID_CST_IPI, "
                       "ID_CST_PIS, ID_CST_COFINS, VALOR_BC_ICMS, ALIQ_ICMS, VALOR_ICMS, VALOR_BC_IPI, ALIQ_IPI, "
                       "VALOR_IPI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   itens);
    // Due dates fall a calendar month apart: 5 April, 5 May and 5 June 2024.
    for (int i = 0; i < 3; ++i) {
      b.executar(QStringLiteral("INSERT INTO C_PAGAR_RECEBER (ID_NOTA_FISCAL_SAIDA, Data_Vencimento_Inicial, "
                                "Data_Vencimento, Valor_Final) VALUES (?, ?, ?, ?)"),
                 {kNota, QDate(2024, 4, 5).addMonths(i), QDate(2024, 4, 5).addMonths(i), 3300.0});
    }
  }
  // The body runs while both members still exist, so the globals are reset before the folder and
  // the database they refer to go away.
  ~NotaGrande() {
    ord::definirPastaAreaTrabalho(QString());
    MDL_GLOBAIS::LIMPA_ESTADO();
  }
  // Gives the path only. The constructor does not create the TXT folder, so the file can be opened
  // here only after the generator has run.
  QString arquivo() const { return dir_.filePath(QStringLiteral("TXT/nota.txt")); }

 private:
  // Declared before dir_ so that the connection is ready when the constructor body runs;
  // destruction goes the other way, the folder first.
  bench::BancoBench banco_;
  QTemporaryDir dir_;
};

void BM_GeraTxtNfe990Itens(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  // The engine check comes before the fixture, so a skipped engine costs no database and no
  // inserts.
  if (bench::pular(state, motor)) return;
  NotaGrande nota(motor);
  // Answers the save dialog with the fixture's path, so each round writes over the same file, and
  // keeps the last message in ultima.
  bench::PromptSalvar prompt(nota.arquivo());
  for (auto _ : state) MDL_NF_ELETRONICA::GERA_TXT_NFE(kNota, prompt);
  // Success is known only from the message text. It is compared after the loop, outside the
  // timing, and so reflects the last round.
  if (prompt.ultima != QStringLiteral("TXT GERADO COM EXITO")) state.SkipWithError(prompt.ultima.toStdString().c_str());
}

// The file's lines alone: the rows read, the records made, no file written.
void BM_MontaTxtNfe990Itens(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  NotaGrande nota(motor);
  for (auto _ : state) {
    const auto c = MDL_NF_ELETRONICA::MONTA_TXT_NFE(kNota, MDL_NF_ELETRONICA::LayoutTxt::Atual);
    // Using the size keeps the compiler from treating the result as unused and dropping work that
    // leads to it.
    benchmark::DoNotOptimize(c.linhas.size());
  }
}

// The rows the file is made from, read and nothing more.
void BM_SelectsDaNota990Itens(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  NotaGrande nota(motor);
  auto& b = ord::CONEXAO_BANCO();
  // Spliced into the two import-declaration queries as a subselect. Each of the six statements
  // thus ends up with exactly one placeholder, which lets the loop bind the same single invoice id
  // to all of them.
  const QString itens = QStringLiteral(
      "SELECT ID_NOTA_FISCAL_SAIDA_ITEM FROM NOTA_FISCAL_SAIDA_ITENS WHERE ID_NOTA_FISCAL_SAIDA = ? AND EXCLUIDO = 0");
  const QStringList consultas = {
      QStringLiteral("SELECT * FROM NOTA_FISCAL_SAIDA WHERE ID_NOTA_FISCAL_SAIDA = ? AND EXCLUIDO = 0"),
      QStringLiteral("SELECT * FROM NOTA_FISCAL_SAIDA_ITENS WHERE ID_NOTA_FISCAL_SAIDA = ? AND EXCLUIDO = 0 "
                     "ORDER BY ID_NOTA_FISCAL_SAIDA_ITEM"),
      QStringLiteral("SELECT * FROM ITEM WHERE ID_ITEM IN (SELECT ID_ITEM FROM NOTA_FISCAL_SAIDA_ITENS WHERE "
                     "ID_NOTA_FISCAL_SAIDA = ? AND EXCLUIDO = 0)"),
      QStringLiteral("SELECT * FROM NOTA_FISCAL_SAIDA_ITENS_DI WHERE EXCLUIDO = 0 AND ID_NOTA_FISCAL_SAIDA_ITEM IN (") +
          itens + QLatin1Char(')'),
      QStringLiteral("SELECT * FROM NOTA_FISCAL_SAIDA_ITENS_DI_ADICAO WHERE EXCLUIDO = 0 AND "
                     "ID_NOTA_FISCAL_SAIDA_ITEM IN (") + itens + QLatin1Char(')'),
      QStringLiteral("SELECT * FROM C_PAGAR_RECEBER WHERE ID_NOTA_FISCAL_SAIDA = ? AND CANCELADA = 0 AND EXCLUIDO = 0 "
                     "ORDER BY ID_C_PAGAR_RECEBER"),
  };
  // Kept apart from the list above because these two are bound to an entity id and run once for
  // the company and once for the customer.
  const QStringList porEntidade = {
      QStringLiteral("SELECT * FROM ENTIDADE WHERE ID_ENTIDADE = ? AND EXCLUIDO = 0"),
      QStringLiteral("SELECT * FROM ENTIDADE_ENDERECO WHERE ID_ENTIDADE = ? AND EXCLUIDO = 0 ORDER BY ID_ENTIDADE_END"),
  };
  qint64 linhas = 0;
  for (auto _ : state) {
    for (const QString& sql : consultas) {
      b.percorrer(sql, {kNota}, [&](const ord::Linha& l) {
        // Adds up columns, not rows: two rows of 10 columns add 20. The sum only gives the
        // callback something to do with the row it receives.
        linhas += l.colunas();
        return true;
      });
    }
    // The second id is the customer's, which holds as long as the fixture inserts the two entities
    // back to back and the keys are consecutive.
    for (const qint64 entidade : {MDL_GLOBAIS::ID_ENTIDADE_LOGADA, MDL_GLOBAIS::ID_ENTIDADE_LOGADA + 1}) {
      for (const QString& sql : porEntidade) {
        b.percorrer(sql, {entidade}, [&](const ord::Linha& l) {
          linhas += l.colunas();
          return true;
        });
      }
    }
  }
  benchmark::DoNotOptimize(linhas);
}

// The lines beside the very statements they are made from, replayed bare.
void BM_TxtNfe_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  NotaGrande nota(motor);
  bench::razaoDosComandos(state, "nfe", [] {
    const auto c = MDL_NF_ELETRONICA::MONTA_TXT_NFE(kNota, MDL_NF_ELETRONICA::LayoutTxt::Atual);
    benchmark::DoNotOptimize(c.linhas.size());
  }, 1.5);
}

// A file written as a program that never leaves half a file writes it: the
// bytes under another name beside it, synced, then renamed over it.
bool gravarNu(const QByteArray& caminho, const QByteArray& bytes) {
  // The temporary name stays in the same folder because rename replaces a file atomically only
  // within one filesystem and fails across two.
  const QByteArray temporario = caminho + ".piso";
  // O_TRUNC clears a temporary file left by an earlier round, so no old bytes can remain after the
  // new ones.
  const int fd = ::open(temporario.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // A short write counts as a failure, just as -1 does; it is not continued.
  bool ok = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
  // The call stands before ok in this line and the next so that it runs even after a failure. With
  // ok first, the short circuit would skip close and leak the descriptor.
  ok = ::fdatasync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  // The rename happens only when write, sync and close all succeeded; otherwise the file already
  // at the destination stays as it was.
  return ok && ::rename(temporario.constData(), caminho.constData()) == 0;
}

// The whole action: the file and its desktop copy written, the messages
// answered; beside its statements replayed bare and the same bytes written
// to the same two places with the same syncs.
void BM_TxtNfeArquivo_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  NotaGrande nota(motor);
  bench::PromptSalvar prompt(nota.arquivo());
  const auto nosso = [&] { MDL_NF_ELETRONICA::GERA_TXT_NFE(kNota, prompt); };
  // Recording the statements runs the action once. That run also leaves the file, the desktop copy
  // and the message that the checks below depend on, so it must come before them.
  bench::Piso comandos(bench::comandosDe(nosso));
  QFile feito(nota.arquivo());
  if (prompt.ultima != QStringLiteral("TXT GERADO COM EXITO") || !feito.open(QIODevice::ReadOnly)) {
    state.SkipWithError(prompt.ultima.toStdString().c_str());
    return;
  }
  // The other side writes the bytes the action really produced, so both sides put the same amount
  // on disk.
  const QByteArray bytes = feito.readAll();
  // gravarNu hands its paths to POSIX calls, which need them as bytes in the file system's
  // encoding.
  const QByteArray arquivo = QFile::encodeName(nota.arquivo());
  const QByteArray copia = QFile::encodeName(QDir(ord::pastaAreaTrabalho()).filePath(QStringLiteral("NFe_4521_.txt")));
  // Without this check the floor would create the copy itself, and the action would be compared
  // with a write it never made.
  if (!QFile::exists(QFile::decodeName(copia))) {
    state.SkipWithError("a cópia da área de trabalho não foi feita");
    return;
  }
  state.counters["arquivo_comandos"] = static_cast<double>(comandos.comandos());
  bool ok = true;
  bench::razaoPar(state, "arquivo", nosso, [&] {
    const qint64 linhas = comandos();
    // The old ok comes last so that a failed round does not stop later rounds from writing, while
    // one failure still keeps the flag false to the end.
    ok = gravarNu(arquivo, bytes) && gravarNu(copia, bytes) && ok;
    return linhas;
  }, 1.5);
  if (!ok) state.SkipWithError("o piso não gravou os arquivos");
  // Checked again because the message seen before the loop belongs to the recording run, not to
  // the timed ones.
  if (prompt.ultima != QStringLiteral("TXT GERADO COM EXITO")) state.SkipWithError(prompt.ultima.toStdString().c_str());
}

// Apply supplies the argument that each benchmark reads back as the engine through state.range(0).
BENCHMARK(BM_TxtNfe_Razao)->Apply(bench::nosDoisMotores);
BENCHMARK(BM_TxtNfeArquivo_Razao)->Apply(bench::nosDoisMotores);
BENCHMARK(BM_GeraTxtNfe990Itens)->Apply(bench::nosDoisMotores);
BENCHMARK(BM_MontaTxtNfe990Itens)->Apply(bench::nosDoisMotores);
BENCHMARK(BM_SelectsDaNota990Itens)->Apply(bench::nosDoisMotores);

}  // namespace

}  // namespace bench_nfe
