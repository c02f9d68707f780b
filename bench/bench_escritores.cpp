// The files a user waits for on the big world, each written to disk as its
// run writes it (no dialog), beside the very statements it reads, replayed
// bare: the NF-e TXT of a 500-item invoice (and its lines alone, no file) and
// the EFD file of 20,000 invoices of 3 items. The EFD's peak memory is
// measured too, at 1,000 and at 20,000 invoices: the file is written line by
// line as the rows are read, so it should not grow with the period. SQLite
// always; PostgreSQL when ORDANIX_TEST_PG names a server.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTime>

#include <vector>

#include "bench_apoio.h"
#include "mundo_grande.h"
#include "fiscal_files/mdl_efd.h"
#include "fiscal_files/mdl_nf_eletronica.h"
#include "foundation/mdl_abre_banco.h"
#include "foundation/mdl_globais.h"
#include "platform/arquivo_texto.h"
#include "platform/banco.h"

namespace bench_escritores {

namespace {

namespace G = MDL_GLOBAIS;

const int kItensNfe = bench::tamanho(500, 3);
const int kRodadas = bench::rodadasOu(5);  // the median of five
const int kNotasEfd = bench::tamanho(20000, 100);
const int kNotasEfdMenor = bench::tamanho(1000, 10);
const int kNotasEfdCrescimento[] = {bench::tamanho(2000, 20), bench::tamanho(20000, 50), bench::tamanho(80000, 100)};

// A fresh copy of the big world (bench/mundo_grande.h), with the
// configuration the NF-e file reads in a program folder of its own.
class Emissor {
 public:
  Emissor(ord::Motor motor, const char* nome) : mundo_(motor, QString::fromLatin1(nome)) {
    G::CAMINHO_SISTEMA = dir_.path();
    G::ID_ENTIDADE_LOGADA = mundo_.chaves().base.entidadeEmpresa;  // the issuer the NF-e names
    QFile config(MDL_ABRE_BANCO::ARQUIVO_CONFIGURACAO());
    if (config.open(QIODevice::WriteOnly)) {
      config.write("[NFe]\r\nCNPJ_Autorizado_XML=00111222000133\r\nResp_Tecnico_CNPJ=00111222000133\r\n"
                   "Resp_Tecnico_Contato=Suporte Fiscal\r\nResp_Tecnico_Email=fiscal@exemplo.com.br\r\n"
                   "Resp_Tecnico_Fone=551130304040\r\nResp_Tecnico_Fone_Anterior=11930304040\r\n");
    }
  }

  const bench::ChavesMundo& chaves() const { return mundo_.chaves(); }
  QString arquivo(const char* nome) const { return dir_.filePath(QString::fromLatin1(nome)); }

  // A new invoice of the road's customer, numbered after the world's, of
  // `itens` items of distinct live products of the world with their ICMS.
  qint64 notaGrande(int itens) {
    const bench::ChavesMundo& k = chaves();
    auto& b = ord::CONEXAO_BANCO();
    ord::Transacao t(b);
    const qint64 cst = b.escalar(QStringLiteral("SELECT MIN(ID_CST_ICMS) FROM CST_ICMS WHERE COD_CST_ICMS = '00'")).toLongLong();
    const qint64 nota = b.inserir(QStringLiteral("NOTA_FISCAL_SAIDA"), QStringLiteral("ID_NOTA_FISCAL_SAIDA"),
                                  {{QStringLiteral("ID_EMPRESA"), k.base.empresa},
                                   {QStringLiteral("NUMERO_NFe"), k.tamanho.notas + 1},
                                   {QStringLiteral("SERIE"), 1},
                                   {QStringLiteral("MODELO"), QStringLiteral("55")},
                                   {QStringLiteral("DATA_EMISSAO"), k.hoje},
                                   {QStringLiteral("HORA_EMISSAO"), QTime(10, 0)},
                                   {QStringLiteral("ID_ENTIDADE_CLIENTE"), k.base.cliente},
                                   {QStringLiteral("ID_ENTIDADE_END"), k.base.enderecoCliente},
                                   {QStringLiteral("ID_FORMA_PGTO"), k.base.prazo},
                                   {QStringLiteral("TIPO_OPERACAO"), QStringLiteral("1 - Saída")},
                                   {QStringLiteral("TT_VALOR_FATURA"), 9900.0}});
    std::vector<ord::Params> linhas;
    for (const auto& l : b.consultar(QStringLiteral("SELECT ID_ITEM, DESCRI_INT_ITEM FROM ITEM WHERE ID_ITEM >= ? "
                                                    "AND EXCLUIDO = 0 ORDER BY ID_ITEM"),
                                     {k.primeiroItem})) {
      const int i = static_cast<int>(linhas.size());
      if (i == itens) break;
      linhas.push_back({nota, l.inteiro(QStringLiteral("ID_ITEM")), l.texto(QStringLiteral("DESCRI_INT_ITEM")),
                        k.base.unidade, k.base.ncm, k.base.cfop5102, cst, i + 1, 2.5, 12.3456 + i,
                        2.5 * (12.3456 + i), 1000.0, 18.0, 180.0});
    }
    b.executarLote(QStringLiteral("INSERT INTO NOTA_FISCAL_SAIDA_ITENS (ID_NOTA_FISCAL_SAIDA, ID_ITEM, DESCRI_ITEM, "
                                  "ID_Unidade, ID_NCM, ID_CFOP, ID_CST_ICMS, NUM_ITEM, QUANTIDADE, VALOR_UNITARIO, "
                                  "VALOR_SUBTOTAL, VALOR_BC_ICMS, ALIQ_ICMS, VALOR_ICMS) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   linhas);
    t.confirmar();
    return nota;
  }

  // The first day of the period that holds the world's last `notas`
  // invoices (whole days: a few more when that day has others).
  QDate inicioDasUltimas(int notas) const {
    return ord::CONEXAO_BANCO()
        .escalar(QStringLiteral("SELECT DATA_EMISSAO FROM NOTA_FISCAL_SAIDA WHERE ID_NOTA_FISCAL_SAIDA <= ? "
                                "ORDER BY ID_NOTA_FISCAL_SAIDA DESC LIMIT 1 OFFSET ?"),
                 {chaves().ultimaNota, notas - 1})
        .toDate();
  }
  // How many live invoices of the company the period holds.
  int notasNoPeriodo(const QDate& inicio, const QDate& fim) const {
    return ord::CONEXAO_BANCO()
        .escalar(QStringLiteral("SELECT COUNT(*) FROM NOTA_FISCAL_SAIDA WHERE ID_EMPRESA = ? AND DATA_EMISSAO >= ? "
                                "AND DATA_EMISSAO <= ? AND EXCLUIDO = 0"),
                 {chaves().base.empresa, inicio, fim})
        .toInt();
  }

 private:
  QTemporaryDir dir_;
  bench::MundoGrande mundo_;
};

// The NF-e TXT of a 500-item invoice: its lines made and written to the file.
void BM_EscritorNfe_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  Emissor e(motor, "escritor_nfe");
  const qint64 nota = e.notaGrande(kItensNfe);
  QString parada;
  const auto linhas = [&] {
    auto c = MDL_NF_ELETRONICA::MONTA_TXT_NFE(nota, MDL_NF_ELETRONICA::LayoutTxt::Atual);
    parada = c.parada;
    return c;
  };
  bench::razaoDosComandos(
      state, "nfe",
      [&] {
        ord::ArquivoTexto arquivo(e.arquivo("nota.txt"));
        for (const QString& l : linhas().linhas) arquivo.escreverLinha(l);
        arquivo.concluir();
      },
      2, kRodadas);
  // The lines alone, no file: what the file's writing and its sync to disk take apart.
  bench::razaoDosComandos(state, "nfe_texto", [&] { benchmark::DoNotOptimize(linhas().linhas.size()); }, 0,
                          kRodadas, true);
  if (!parada.isEmpty()) state.SkipWithError(parada.toStdString().c_str());
}
BENCHMARK(BM_EscritorNfe_Razao)->Apply(bench::nosDoisMotores);

// What the process holds in memory now and at its highest since the last
// reset, in bytes (VmRSS, VmHWM); -1 when they cannot be read.
std::pair<double, double> memoria() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return {-1, -1};
  double agora = -1, pico = -1;
  for (const QByteArray& l : f.readAll().split('\n')) {
    const auto kib = [&] { return l.mid(6).trimmed().split(' ').front().toDouble() * 1024; };
    if (l.startsWith("VmRSS:")) agora = kib();
    if (l.startsWith("VmHWM:")) pico = kib();
  }
  return {agora, pico};
}

// How far above what it held before fn the process's memory went while fn
// ran, in MiB: freed memory is handed back first and the high-water mark
// reset (Linux's clear_refs), so a run is not measured against an earlier one.
// -1 when the system gives no way to measure.
double picoDe(const std::function<void()>& fn) {
  malloc_trim(0);
  QFile zera(QStringLiteral("/proc/self/clear_refs"));
  if (!zera.open(QIODevice::WriteOnly) || zera.write("5") != 1) return -1;
  zera.close();
  const double antes = memoria().first;
  fn();
  const double pico = memoria().second;
  if (antes < 0 || pico < 0) return -1;
  return (pico - antes) / (1024.0 * 1024.0);
}

// The EFD file of the world's last 20,000 invoices (3 items each) written
// as the run writes it; then the peak memory of writing the last 1,000's
// and the 20,000's again, which should be the same.
void BM_EscritorEfd_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  Emissor e(motor, "escritor_efd");
  const QDate fim = e.chaves().fim;
  const QDate inicio = e.inicioDasUltimas(kNotasEfd);
  const QDate inicioMenor = e.inicioDasUltimas(kNotasEfdMenor);
  const auto escrever = [&](const QDate& de) {
    ord::ArquivoTexto arquivo(e.arquivo("efd.txt"));
    MDL_EFD::ESCREVE_TXT_BLOCO_C(de, fim, e.chaves().base.empresa, [&](const QString& l) { arquivo.escreverLinha(l); });
    arquivo.concluir();
  };
  bench::razaoDosComandos(state, "efd", [&] { escrever(inicio); }, 2, kRodadas);
  state.counters["efd_pico_menor_mib"] = picoDe([&] { escrever(inicioMenor); });
  state.counters["efd_pico_maior_mib"] = picoDe([&] { escrever(inicio); });
  // The bare statements' own peak at both sizes: what reading the rows
  // takes on that engine (libpq holds a whole result).
  for (const auto& [chave, de] : {std::pair{"efd_pico_piso_menor_mib", inicioMenor}, std::pair{"efd_pico_piso_maior_mib", inicio}}) {
    bench::Piso piso(bench::comandosDe([&] { escrever(de); }));
    state.counters[chave] = picoDe([&] { piso(); });
  }
  state.counters["efd_notas_menor"] = e.notasNoPeriodo(inicioMenor, fim);
  state.counters["efd_notas_maior"] = e.notasNoPeriodo(inicio, fim);
  // Its time at three sizes: the last 2,000, 20,000 and 80,000 invoices,
  // each against the smallest grown as the invoices (whole days, counted).
  const QDate inicios[] = {e.inicioDasUltimas(kNotasEfdCrescimento[0]), e.inicioDasUltimas(kNotasEfdCrescimento[1]),
                           e.inicioDasUltimas(kNotasEfdCrescimento[2])};
  // The pair above warmed the writer and timed the 20,000 already (the
  // median of as many runs): the larger sizes are not warmed again, and the
  // pair's size is not timed twice.
  double ms[3], notas[3];
  for (int i = 0; i < 3; ++i) {
    if (kNotasEfdCrescimento[i] == kNotasEfd) {
      ms[i] = state.counters["efd_tela_ms"];
    } else {
      ms[i] = bench::medianaMs([&] { escrever(inicios[i]); }, kRodadas, kNotasEfdCrescimento[i] > kNotasEfd);
    }
    notas[i] = e.notasNoPeriodo(inicios[i], fim);
  }
  for (int i = 1; i < 3; ++i) {
    bench::contarCrescimento(state, "efd_" + std::to_string(kNotasEfdCrescimento[i]), ms[i], ms[0],
                             notas[i] / notas[0]);
  }
}
BENCHMARK(BM_EscritorEfd_Razao)->Apply(bench::nosDoisMotores);

}  // namespace

}  // namespace bench_escritores
