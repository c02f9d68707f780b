// Reading a ~5 MB JSON answer (orders with clients and items) with MDL_JSON,
// beside Qt's own strict reader on the same document.
#include <benchmark/benchmark.h>

#include <QJsonDocument>
#include <QString>

#include "foundation/mdl_json.h"

namespace bench_json {

namespace {

// Deterministic document of about 5 MB: an array of orders.
const QString& documento() {
  // Built once, on the first call, and kept for the whole run, so the benchmarks below read the
  // same text and the building is paid outside their timed loops.
  static const QString doc = [] {
    QString s;
    s.reserve(5'500'000);
    s += u'[';
    quint32 semente = 12345;
    // The seed is fixed and the quint32 product wraps modulo 2^32, so each run draws the same
    // sequence. The shift drops the low 8 bits, which repeat quickly in a generator of this kind.
    // Adding, removing or reordering a draw changes the rest of the document.
    auto sorteio = [&semente](quint32 n) {
      semente = semente * 1103515245u + 12345u;
      return (semente >> 8) % n;
    };
    // The size ends the loop, not a count of orders: the last order is finished even when it
    // passes 5,000,000 characters, and the reserve leaves room for that.
    for (int i = 0; s.size() < 5'000'000; ++i) {
      if (i > 0) s += u',';
      s += QStringLiteral(
               "{\"id\":%1,\"numero\":\"PV-%2\",\"emissao\":\"2024-%3-%4\",\"cliente\":{\"cnpj\":"
               "\"%5\",\"razao_social\":\"Ind\\u00fastria e Com\\u00e9rcio %6 Ltda\",\"cidade\":"
               "\"S\\u00e3o Paulo\",\"uf\":\"SP\",\"ativo\":%7},\"observacao\":%8,\"itens\":[")
               .arg(i)
               .arg(100000 + i)
               .arg(1 + sorteio(12), 2, 10, QLatin1Char('0'))
               .arg(1 + sorteio(28), 2, 10, QLatin1Char('0'))
               .arg(11222333000181ULL + sorteio(1000000))
               .arg(sorteio(5000))
               .arg(sorteio(2) ? QStringLiteral("true") : QStringLiteral("false"))
               .arg(sorteio(3) ? QStringLiteral("null") : QStringLiteral("\"Entregar \\\"urgente\\\"\""));
      const int itens = 1 + static_cast<int>(sorteio(6));
      for (int j = 0; j < itens; ++j) {
        if (j > 0) s += u',';
        // The cents are padded to two digits: draws of 7 and 5 give 7.05, not 7.5.
        s += QStringLiteral(
                 "{\"item\":\"%1\",\"descricao\":\"Parafuso sextavado M%2 x %3mm\",\"quantidade\":%4,"
                 "\"preco\":%5.%6,\"desconto\":0.%7}")
                 .arg(sorteio(90000) + 10000)
                 .arg(4 + sorteio(12))
                 .arg(10 + sorteio(90))
                 .arg(1 + sorteio(500))
                 .arg(sorteio(1000))
                 .arg(sorteio(100), 2, 10, QLatin1Char('0'))
                 .arg(sorteio(10));
      }
      // The total is drawn too; it is not the sum of the items.
      s += QStringLiteral("],\"total\":%1.%2}").arg(sorteio(100000)).arg(sorteio(100), 2, 10, QLatin1Char('0'));
    }
    s += u']';
    return s;
  }();
  return doc;
}

void BM_JsonParse_MDL(benchmark::State& state) {
  const QString& doc = documento();
  for (auto _ : state) {
    auto v = MDL_JSON::JSON_PARSE(doc);
    benchmark::DoNotOptimize(v);
  }
  // Converted after the loop, untimed, only to count UTF-8 bytes, so the rate compares with the
  // benchmarks that start from bytes.
  state.SetBytesProcessed(state.iterations() * doc.toUtf8().size());
}
BENCHMARK(BM_JsonParse_MDL)->Unit(benchmark::kMillisecond);

// The same with the conversion from the answer's UTF-8 bytes included.
void BM_JsonParse_MDL_Utf8(benchmark::State& state) {
  const QByteArray bytes = documento().toUtf8();
  for (auto _ : state) {
    auto v = MDL_JSON::JSON_PARSE(QString::fromUtf8(bytes));
    benchmark::DoNotOptimize(v);
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_JsonParse_MDL_Utf8)->Unit(benchmark::kMillisecond);

void BM_JsonParse_Qt(benchmark::State& state) {
  const QByteArray bytes = documento().toUtf8();
  for (auto _ : state) {
    QJsonParseError erro;
    auto d = QJsonDocument::fromJson(bytes, &erro);
    // SkipWithError does not leave the function; the loop ends at its next check.
    if (erro.error != QJsonParseError::NoError) state.SkipWithError("documento inválido");
    benchmark::DoNotOptimize(d);
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_JsonParse_Qt)->Unit(benchmark::kMillisecond);

void BM_JsonWrite_MDL(benchmark::State& state) {
  // Parsed before the loop, so only the writing is timed.
  const auto arvore = MDL_JSON::JSON_PARSE(documento());
  for (auto _ : state) {
    auto s = MDL_JSON::JSON_TO_STRING(arvore);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_JsonWrite_MDL)->Unit(benchmark::kMillisecond);

void BM_JsonWrite_Qt(benchmark::State& state) {
  const auto d = QJsonDocument::fromJson(documento().toUtf8());
  for (auto _ : state) {
    // Compact leaves out indentation and line breaks, which would add to the output.
    auto s = d.toJson(QJsonDocument::Compact);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_JsonWrite_Qt)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench_json
