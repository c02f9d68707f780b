// The finance screens over large tables, beside the bare statements that read
// the same rows through the data layer (the floor a screen cannot go below):
// - the account map's participant list over 100,000 participants, refilled at
//   each keystroke of a search typed letter by letter (the empty box first);
// - the finance list of 50,000 titles (a year of the company's titles, every
//   settlement status) with its totals, beside the view's statement, and
//   the same after each save of a title's frame.
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QRadioButton>
#include <QTreeView>
#include <vector>

#include "bench_apoio.h"
#include "mundo_grande.h"
#include "finance/form_financeiro.h"
#include "finance/form_financeiro_titulo.h"
#include "finance/form_mapa_ccontabil.h"
#include "foundation/mdl_globais.h"
#include "lookups/dialogo_pesquisa.h"
#include "platform/banco.h"
#include "platform/prompt.h"
#include "support/fabrica.h"

namespace bench_financeiro {

namespace {

const int kParticipantes = bench::tamanho(100000, 300);

// What the user types, one keystroke at a time, starting from the empty box.
const QStringList kDigitado = {QString(), QStringLiteral("s"), QStringLiteral("si"), QStringLiteral("sil"),
                               QStringLiteral("silv"), QStringLiteral("silva")};

class BancoParticipantes : public bench::BancoBench {
 public:
  explicit BancoParticipantes(ord::Motor motor) : BancoBench(motor, QStringLiteral("mapa")) {
    std::vector<ord::Params> lotes;
    lotes.reserve(kParticipantes);
    for (int i = 0; i < kParticipantes; ++i) {
      lotes.push_back({bench::razaoParticipante(i), bench::sobrenomeParticipante(i).toUpper(),
                       bench::cnpjParticipante(i),
                       QStringLiteral("(11) 5555-%1").arg(i % 10000, 4, 10, QLatin1Char('0')),
                       QStringLiteral("nfe%1@exemplo.com.br").arg(i), i % 50 == 0 ? 1 : 0});
    }
    auto& b = ord::CONEXAO_BANCO();
    ord::Transacao t(b);
    b.executarLote(QStringLiteral("INSERT INTO ENTIDADE (RazaoSocial, Fantasia, CNPJ, Telefone, Email_NFe, EXCLUIDO) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   lotes);
    t.confirmar();
  }
};

// The screen: each keystroke of the search box refills the participant list.
void BM_MapaContas_Participantes_Tela(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  BancoParticipantes bp(motor);
  Form_Mapa_CContabil tela;
  auto* lista = tela.findChild<QTreeView*>(QStringLiteral("lstv_Entidades"));
  qint64 linhas = 0;
  for (auto _ : state) {
    for (const QString& t : kDigitado) {
      tela.txt_Entidade_Pesquisa_Change(t);
      linhas += lista->model()->rowCount();
    }
  }
  state.counters["linhas"] = static_cast<double>(linhas);
}
BENCHMARK(BM_MapaContas_Participantes_Tela)->Apply(bench::nosDoisMotores);

// The floor: the same statements, their rows read column by column and dropped.
void BM_MapaContas_Participantes_ConsultaNua(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  BancoParticipantes bp(motor);
  namespace P = ord::Pesquisa;
  const QString base = QStringLiteral(
      "SELECT ID_ENTIDADE, RazaoSocial, Fantasia, CNPJ, Telefone, Email_NFe FROM ENTIDADE WHERE EXCLUIDO = 0");
  const QString ordem = P::ordem(QStringLiteral("RazaoSocial"), QStringLiteral("ID_ENTIDADE"));
  qint64 linhas = 0;
  for (auto _ : state) {
    for (const QString& t : kDigitado) {
      ord::Cursor c = t.isEmpty()
                          ? ord::CONEXAO_BANCO().cursor(base + ordem)
                          : ord::CONEXAO_BANCO().cursor(base + P::filtroTexto(QStringLiteral("RazaoSocial")) + ordem,
                                                        {P::padraoComeca(t)});
      while (c.proxima()) {
        benchmark::DoNotOptimize(c.inteiro(0));
        for (int i = 1; i < 6; ++i) benchmark::DoNotOptimize(c.texto(i));
        ++linhas;
      }
    }
  }
  state.counters["linhas"] = static_cast<double>(linhas);
}
BENCHMARK(BM_MapaContas_Participantes_ConsultaNua)->Apply(bench::nosDoisMotores);

const int kTitulos = bench::tamanho(50000, 300);

// A year of titles of company 1: 500 participants, payables and
// receivables, some settled, some with cost centre and bank.
class BancoTitulos : public bench::BancoBench {
 public:
  explicit BancoTitulos(ord::Motor motor) : BancoBench(motor, QStringLiteral("titulos")) {
    MDL_GLOBAIS::DATA_SISTEMA = QDate(2025, 6, 15);
    MDL_GLOBAIS::ID_EMPRESA_LOGADA = 1;
    // The logged company is a row of its own: every row written for it names it.
    teste::empresasComChaves(ord::CONEXAO_BANCO(), {1});
    auto& b = ord::CONEXAO_BANCO();
    ord::Transacao t(b);
    std::vector<ord::Params> participantes;
    for (int i = 0; i < 500; ++i) participantes.push_back({QStringLiteral("Participante %1 Ltda").arg(i, 3, 10, QLatin1Char('0'))});
    b.executarLote(QStringLiteral("INSERT INTO ENTIDADE (RazaoSocial) VALUES (?)"), participantes);
    const qint64 primeiro = b.escalar(QStringLiteral("SELECT MIN(ID_ENTIDADE) FROM ENTIDADE")).toLongLong();
    const qint64 ccusto = b.inserir(QStringLiteral("CCUSTO"), QStringLiteral("ID_CCusto"),
                                    {{QStringLiteral("Descricao"), QStringLiteral("Administrativo")}});
    const qint64 banco = b.escalar(QStringLiteral("SELECT MIN(ID_BANCO) FROM BANCOS")).toLongLong();
    std::vector<ord::Params> titulos;
    titulos.reserve(kTitulos);
    const QDate inicio(2025, 1, 1);
    for (int i = 0; i < kTitulos; ++i) {
      const QDate vencimento = inicio.addDays(i % 365);
      const double valor = 100 + (i % 997) * 1.37;
      const double pago = i % 3 == 0 ? valor : 0;
      const bool pagar = i % 4 == 0;
      titulos.push_back({1, primeiro + i % 500, pagar ? 1 : 0, pagar ? 0 : 1, QString::number(1000 + i),
                         QStringLiteral("%1-1").arg(1000 + i), 1000 + i, valor, valor, valor, pago,
                         valor - pago, vencimento, vencimento, QDate(2025, 1, 1), i % 2 ? ccusto : 0,
                         i % 5 ? banco : 0, i % 50 == 0 ? 1 : 0});
    }
    b.executarLote(QStringLiteral("INSERT INTO C_PAGAR_RECEBER (ID_EMPRESA, ID_ENTIDADE, C_PAGAR, C_RECEBER, "
                                  "OBS, Titulo, NotaFiscal, Valor_Inicial, Valor, Valor_Final, "
                                  "Valor_Pago, Valor_Saldo, Data_Vencimento_Inicial, Data_Vencimento, "
                                  "Data_Lancamento, ID_CCusto, ID_BANCO, CANCELADA) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   titulos);
    t.confirmar();
  }
};

// Answers every message with its default; keeps the last text.
class PromptPadrao : public ord::Prompt {
 public:
  ord::Resposta mensagem(const QString& texto, ord::Botoes, ord::Icone, const QString&, ord::Resposta padrao) override {
    ultima = texto;
    return padrao;
  }
  std::optional<QString> entrada(const QString&, const QString&, const QString&) override { return std::nullopt; }
  std::optional<QString> abrirArquivo(const ord::PedidoArquivo&) override { return std::nullopt; }
  std::optional<QString> salvarArquivo(const ord::PedidoArquivo&) override { return std::nullopt; }
  QString ultima;
};

// The screen opened on the titles due in a period, every status.
void abrirPeriodo(Form_Financeiro& tela, const QDate& hoje, const QDate& inicio, const QDate& fim) {
  tela.definirHoje([hoje] { return hoje; });
  tela.Form_Load();
  tela.findChild<QLineEdit*>(QStringLiteral("txt_DataIinicial"))->setText(inicio.toString(QStringLiteral("dd/MM/yyyy")));
  tela.findChild<QLineEdit*>(QStringLiteral("txt_DataFinal"))->setText(fim.toString(QStringLiteral("dd/MM/yyyy")));
  tela.findChild<QRadioButton*>(QStringLiteral("opt_todos"))->setChecked(true);
}

void abrirAno(Form_Financeiro& tela) { abrirPeriodo(tela, QDate(2025, 6, 15), QDate(2025, 1, 1), QDate(2025, 12, 31)); }

// The screen's list beside the statement it runs through the engine's C
// API, interleaved and warm: the refill, and the refill after a save of a
// title's frame (what the user waits for after each click on Save).
void BM_Financeiro_Lista_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  BancoTitulos bt(motor);
  Form_Financeiro tela;
  abrirAno(tela);
  tela.titulo().CARREGA_LISTVIEW_FINANCEIRO();
  bench::razaoDaLista(state, "lista", tela.titulo().titulos(), [&] { tela.titulo().CARREGA_LISTVIEW_FINANCEIRO(); });
}
BENCHMARK(BM_Financeiro_Lista_Razao)->Apply(bench::nosDoisMotores);

void BM_Financeiro_Salvar_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  BancoTitulos bt(motor);
  Form_Financeiro tela;
  abrirAno(tela);
  tela.titulo().CARREGA_LISTVIEW_FINANCEIRO();
  // Save on a title's frame: the write, its commit, the list refilled and
  // the frame opened again on the title, as one click on Save does.
  PromptPadrao respostas;
  ord::definirPrompt(&respostas);
  ord::ControleCadastro& titulos = tela.titulo().titulos();
  // A live title near the middle: a cancelled one takes no edit.
  const auto cancelado = [](qint64 id) {
    return ord::CONEXAO_BANCO()
               .escalar(QStringLiteral("SELECT CANCELADA FROM C_PAGAR_RECEBER WHERE ID_C_PAGAR_RECEBER = ?"), {id})
               .toInt() != 0;
  };
  int linha = titulos.linhas() / 2;
  while (cancelado(titulos.idDaLinha(linha))) ++linha;
  titulos.editar(titulos.idDaLinha(linha));
  bench::razaoDaLista(state, "salvar", titulos, [&] {
    respostas.ultima.clear();
    tela.titulo().cmd_Salvar_Financeiro_Click();
    if (respostas.ultima != QStringLiteral("Salvo com Sucesso.")) state.SkipWithError("título não salvo");
  });
  ord::definirPrompt(nullptr);
}
BENCHMARK(BM_Financeiro_Salvar_Razao)->Apply(bench::nosDoisMotores);

// A month of titles on the big world (a 24th of its 200,000 titles, payables
// and receivables), every status, until the list holds every row.
void BM_Mundo_TitulosMes_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  bench::MundoGrande mundo(motor, QStringLiteral("titulos_mes"));
  const bench::ChavesMundo& c = mundo.chaves();
  Form_Financeiro tela;
  abrirPeriodo(tela, c.hoje, c.mes, c.mes.addMonths(1).addDays(-1));
  bench::razaoDosComandos(state, "lista", [&] { tela.titulo().CARREGA_LISTVIEW_FINANCEIRO(); }, 1.25);
}
BENCHMARK(BM_Mundo_TitulosMes_Razao)->Apply(bench::nosDoisMotores);

}  // namespace

}  // namespace bench_financeiro
