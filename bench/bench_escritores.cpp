// The files a user waits for, each written to disk as its run writes it
// (no dialog), beside the very statements it reads, replayed bare: the NF-e
// TXT of a 500-item invoice and the EFD file of 10,000 invoices of 3 items.
// The EFD's peak memory is measured too, at 1,000 and at 10,000 invoices:
// the file is written line by line as the rows are read, so it should not
// grow with the period. SQLite always; PostgreSQL when ORDANIX_TEST_PG names
// a server.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTime>

#include <vector>

#include "bench_apoio.h"
#include "fiscal_files/mdl_efd.h"
#include "fiscal_files/mdl_nf_eletronica.h"
#include "foundation/mdl_abre_banco.h"
#include "foundation/mdl_globais.h"
#include "platform/arquivo_texto.h"
#include "platform/banco.h"

namespace {

namespace G = MDL_GLOBAIS;

const int kItensNfe = bench::tamanho(500, 3);
const int kNotasEfd = bench::tamanho(10000, 20);
const int kNotasEfdMenor = bench::tamanho(1000, 2);
constexpr int kItensPorNota = 3;
const QDate kInicio(2024, 3, 1);
const QDate kFim(2024, 3, 31);

// A company in São Paulo and its customers, each with its "Principal"
// address, a unit, products, and the configuration the NF-e file reads.
class Emissor {
 public:
  Emissor(ord::Motor motor, const char* nome, int clientes)
      : banco_(motor, QString::fromLatin1(nome)), clientes_(clientes) {
    G::CAMINHO_SISTEMA = dir_.path();
    G::DATA_SISTEMA = QDate(2024, 3, 5);
    QFile config(MDL_ABRE_BANCO::ARQUIVO_CONFIGURACAO());
    if (config.open(QIODevice::WriteOnly)) {
      config.write("[NFe]\r\nCNPJ_Autorizado_XML=00111222000133\r\nResp_Tecnico_CNPJ=00111222000133\r\n"
                   "Resp_Tecnico_Contato=Suporte Fiscal\r\nResp_Tecnico_Email=fiscal@exemplo.com.br\r\n"
                   "Resp_Tecnico_Fone=551130304040\r\nResp_Tecnico_Fone_Anterior=11930304040\r\n");
    }
    auto& b = ord::CONEXAO_BANCO();
    ord::Transacao t(b);
    const auto lugar = b.primeira(QStringLiteral("SELECT ID_CIDADE, ID_ESTADO FROM CIDADES WHERE Cod_Cidade = '3550308'"));
    const QVariant cidade = lugar ? lugar->valor(0) : QVariant();
    const QVariant estado = lugar ? lugar->valor(1) : QVariant();
    const qint64 entidade = b.inserir(QStringLiteral("ENTIDADE"), QStringLiteral("ID_ENTIDADE"),
                                      {{QStringLiteral("RazaoSocial"), QStringLiteral("Indústria Exemplo Ltda")},
                                       {QStringLiteral("CNPJ"), QStringLiteral("11222333000181")},
                                       {QStringLiteral("IE"), QStringLiteral("110042490114")},
                                       {QStringLiteral("ID_CRT"), 3}});
    G::ID_ENTIDADE_LOGADA = entidade;
    empresa = b.inserir(QStringLiteral("EMPRESAS"), QStringLiteral("ID_EMPRESA"), {{QStringLiteral("ID_ENTIDADE"), entidade}});
    G::ID_EMPRESA_LOGADA = empresa;
    std::vector<ord::Params> entidades;
    for (int c = 0; c < clientes; ++c) {
      entidades.push_back({QStringLiteral("Cliente %1 Ltda").arg(c), QString::number(11222333000100LL + 1000 * c)});
    }
    b.executarLote(QStringLiteral("INSERT INTO ENTIDADE (RazaoSocial, CNPJ) VALUES (?, ?)"), entidades);
    primeiroCliente = b.escalar(QStringLiteral("SELECT MIN(ID_ENTIDADE) FROM ENTIDADE WHERE ID_ENTIDADE > ?"),
                                {entidade})
                          .toLongLong();
    // Every participant's address, the company's among them.
    b.executar(QStringLiteral("INSERT INTO ENTIDADE_ENDERECO (ID_ENTIDADE, TIPO_END, Rua, Numero, ID_CIDADE, ID_ESTADO) "
                              "SELECT ID_ENTIDADE, 'Principal', 'Rua São João', '12', ?, ? FROM ENTIDADE "
                              "WHERE ID_ENTIDADE >= ?"),
               {cidade, estado, entidade});
    unidade = b.inserir(QStringLiteral("UNIDADES"), QStringLiteral("ID_Unidade"),
                        {{QStringLiteral("Unidade"), QStringLiteral("PC")}, {QStringLiteral("Descricao"), QStringLiteral("Peça")}});
    t.confirmar();
  }
  ~Emissor() { G::LIMPA_ESTADO(); }

  // Invoices numbered from `primeiro`, each of `itens` items of distinct
  // products, dated along the period; answers the keys.
  std::vector<qint64> notas(int quantas, int itens, int primeiro, const std::function<QDate(int)>& data) {
    auto& b = ord::CONEXAO_BANCO();
    ord::Transacao t(b);
    const qint64 cst = b.escalar(QStringLiteral("SELECT MIN(ID_CST_ICMS) FROM CST_ICMS WHERE COD_CST_ICMS = '00'")).toLongLong();
    const qint64 cfop = b.escalar(QStringLiteral("SELECT MIN(ID_CFOP) FROM CFOP WHERE CFOP = '5102' AND EXCLUIDO = 0")).toLongLong();
    if (produtos_.size() < static_cast<size_t>(itens)) {
      std::vector<ord::Params> novos;
      for (int i = static_cast<int>(produtos_.size()); i < itens; ++i) {
        novos.push_back({QStringLiteral("Produto %1").arg(i), QStringLiteral("7891234%1").arg(i, 6, 10, QLatin1Char('0')),
                         unidade});
      }
      b.executarLote(QStringLiteral("INSERT INTO ITEM (DESCRI_INT_ITEM, EAN_GTIN, ID_Unidade) VALUES (?, ?, ?)"), novos);
      produtos_.clear();
      for (const auto& l : b.consultar(QStringLiteral("SELECT ID_ITEM FROM ITEM ORDER BY ID_ITEM"))) {
        produtos_.push_back(l.inteiro(QStringLiteral("ID_ITEM")));
      }
    }
    std::vector<qint64> r;
    std::vector<ord::Params> linhas;
    for (int n = 0; n < quantas; ++n) {
      r.push_back(b.inserir(QStringLiteral("NOTA_FISCAL_SAIDA"), QStringLiteral("ID_NOTA_FISCAL_SAIDA"),
                            {{QStringLiteral("ID_EMPRESA"), empresa},
                             {QStringLiteral("NUMERO_NFe"), primeiro + n},
                             {QStringLiteral("SERIE"), 1},
                             {QStringLiteral("MODELO"), QStringLiteral("55")},
                             {QStringLiteral("DATA_EMISSAO"), data(n)},
                             {QStringLiteral("HORA_EMISSAO"), QTime(10, 0)},
                             {QStringLiteral("ID_ENTIDADE_CLIENTE"), primeiroCliente + n % clientes()},
                             {QStringLiteral("TIPO_OPERACAO"), QStringLiteral("1 - Saída")},
                             {QStringLiteral("TT_VALOR_PRODUTOS"), 900.0 + n},
                             {QStringLiteral("TT_VALOR_NOTA"), 1000.0 + n},
                             {QStringLiteral("TT_VALOR_FATURA"), 1000.0 + n}}));
      for (int i = 0; i < itens; ++i) {
        const qint64 produto = produtos_[static_cast<size_t>((n + i) % static_cast<int>(produtos_.size()))];
        linhas.push_back({r.back(), produto, QStringLiteral("Produto número %1").arg(i), unidade, cfop, cst, 2.5,
                          12.3456 + i, 2.5 * (12.3456 + i), 1000.0, 18.0, 180.0});
      }
    }
    b.executarLote(QStringLiteral("INSERT INTO NOTA_FISCAL_SAIDA_ITENS (ID_NOTA_FISCAL_SAIDA, ID_ITEM, DESCRI_ITEM, "
                                  "ID_Unidade, ID_CFOP, ID_CST_ICMS, QUANTIDADE, VALOR_UNITARIO, VALOR_SUBTOTAL, "
                                  "VALOR_BC_ICMS, ALIQ_ICMS, VALOR_ICMS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   linhas);
    t.confirmar();
    if (ord::CONEXAO_BANCO().motor() == ord::Motor::PostgreSQL) b.executar(QStringLiteral("ANALYZE"));
    return r;
  }

  int clientes() const { return clientes_; }
  QString arquivo(const char* nome) const { return dir_.filePath(QString::fromLatin1(nome)); }

  qint64 empresa = 0, unidade = 0, primeiroCliente = 0;

 private:
  QTemporaryDir dir_;
  bench::BancoBench banco_;
  int clientes_;
  std::vector<qint64> produtos_;
};

// The NF-e TXT of a 500-item invoice: its lines made and written to the file.
void BM_EscritorNfe_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  Emissor e(motor, "escritor_nfe", 2);
  const qint64 nota = e.notas(1, kItensNfe, 4521, [](int) { return kInicio; }).front();
  QString parada;
  bench::razaoDosComandos(
      state, "nfe",
      [&] {
        const auto c = MDL_NF_ELETRONICA::MONTA_TXT_NFE(nota, MDL_NF_ELETRONICA::LayoutTxt::Atual);
        parada = c.parada;
        ord::ArquivoTexto arquivo(e.arquivo("nota.txt"));
        for (const QString& l : c.linhas) arquivo.escreverLinha(l);
        arquivo.concluir();
      },
      2);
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

// The EFD file of the month's 10,000 invoices (3 items each) written as the
// run writes it; then the peak memory of writing the first 1,000 days' worth
// and the whole month, which should be the same.
void BM_EscritorEfd_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  Emissor e(motor, "escritor_efd", bench::tamanho(200, 3));
  // The first 1,000 on the 1st, the rest along the month.
  e.notas(kNotasEfd, kItensPorNota, 1,
          [](int n) { return n < kNotasEfdMenor ? kInicio : kInicio.addDays(1 + n % 30); });
  const auto escrever = [&](const QDate& fim) {
    ord::ArquivoTexto arquivo(e.arquivo("efd.txt"));
    MDL_EFD::ESCREVE_TXT_BLOCO_C(kInicio, fim, e.empresa, [&](const QString& l) { arquivo.escreverLinha(l); });
    arquivo.concluir();
  };
  bench::razaoDosComandos(state, "efd", [&] { escrever(kFim); }, 2);
  state.counters["efd_pico_menor_mib"] = picoDe([&] { escrever(kInicio); });
  state.counters["efd_pico_maior_mib"] = picoDe([&] { escrever(kFim); });
  state.counters["efd_notas_menor"] = kNotasEfdMenor;
  state.counters["efd_notas_maior"] = kNotasEfd;
}
BENCHMARK(BM_EscritorEfd_Razao)->Apply(bench::nosDoisMotores);

}  // namespace
