/*
 * Builds a large, repeatable database once per engine, size and scale, and hands each benchmark a
 * private copy of it. A MundoGrande asks modelo() for the template, which comes from the map in
 * memory, from a world kept on disk by guardado(), or from construir(). construir() runs the
 * migrations, writes the base world and lets Gerador add its parts in a fixed order inside one
 * transaction, then drops the connection so the template can be copied. Code here reaches the
 * database through the program's current connection, so building or opening a world replaces
 * whatever connection was current. The keys of the rows travel in ChavesMundo, which a kept world
 * stores in a text file beside its template.
 */
#include "mundo_grande.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QStringList>
#include <QTime>
#include <array>
#include <cstdio>
#include <map>
#include <optional>
#include <tuple>
#include <random>
#include <stdexcept>
#include <vector>

#include "bench_apoio.h"
#include "foundation/mdl_globais.h"
#include "invoicing/mdl_nf_efeitos.h"
#include "platform/migracoes.h"
#include "purchasing/mdl_recebimento.h"
#include "support/auditoria.h"

namespace bench {

namespace {

// Asks for the current connection on each call instead of holding a reference, because
// definirConexao() swaps it as worlds are built, opened and closed.
ord::Banco& b() { return ord::CONEXAO_BANCO(); }

// Fixed, so that the draws repeat from run to run. Changing it, or adding, removing or reordering
// a draw in Gerador, changes the rows that come after.
constexpr std::uint32_t kSemente = 20261213;
const QString kUsuario = QStringLiteral("ana");

// The keys of the rows of a table from `desde` on, in insert order.
std::vector<qint64> chavesDesde(const QString& tabela, const QString& chave, qint64 desde) {
  // Key order stands for insert order here, so the result can be indexed by the position of the
  // row in the insert. That holds while the engine hands out growing keys.
  std::vector<qint64> r;
  // Table and column names cannot be bound as parameters, so they are put into the text; only the
  // starting key is bound.
  b().percorrer(QStringLiteral("SELECT %1 FROM %2 WHERE %1 >= ? ORDER BY %1").arg(chave, tabela), {desde},
                [&](const ord::Linha& l) {
                  r.push_back(l.valor(0).toLongLong());
                  return true;
                });
  return r;
}

// A lower bound for the keys to come, not a promise of the next one: a sequence may already stand
// further on. With 40 as the highest key it answers 41, and if the engine then starts at 45, the
// reading from 41 on still finds the new rows. An empty table gives 1.
qint64 proximaChave(const QString& tabela, const QString& chave) {
  return b().escalar(QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2").arg(chave, tabela)).toLongLong();
}

// Inserts the rows of a table in blocks, answering their keys in insert order.
std::vector<qint64> inserirTodas(const QString& tabela, const QString& chave, const QString& sql,
                                 const std::vector<ord::Params>& linhas) {
  // Must be read before the insert; afterwards it would point past the new rows and the answer
  // would be empty. Nothing else may insert into the table until the keys are read back.
  const qint64 desde = proximaChave(tabela, chave);
  inserirEmBlocos(sql, linhas);
  return chavesDesde(tabela, chave, desde);
}

// The rows of one insert sent as they are made, a few tens of thousands at a
// time: the world ten times over would otherwise hold gigabytes of values
// before its first row was written. The same rows, in the same order.
class Remessa {
 public:
  // The reserved room is used again for each shipment, since clear() keeps a vector's capacity.
  explicit Remessa(QString sql) : sql_(std::move(sql)) { pendentes_.reserve(kPorRemessa); }
  // With the table and its key: the keys of the rows written, in their order, by chaves().
  Remessa(QString sql, const QString& tabela, const QString& chave)
      : Remessa(std::move(sql)) {
    tabela_ = tabela;
    chave_ = chave;
    // Taken when the object is made, so make it before the first row and let no other code insert
    // into the same table until chaves() has run; such rows would be counted among these keys.
    desde_ = proximaChave(tabela, chave);
  }
  // Sends only when the block is full. Of 60,000 rows, 25,600 go at row 25,600 and as many at row
  // 51,200; the last 8,800 wait for enviar() or chaves(), so each use has to end with one of the
  // two.
  void operator<<(ord::Params linha) {
    pendentes_.push_back(std::move(linha));
    if (pendentes_.size() == kPorRemessa) enviar();
  }
  void enviar() {
    inserirEmBlocos(sql_, pendentes_);
    pendentes_.clear();
  }
  // Sends the tail first, or its rows would have no keys in the answer. It needs the constructor
  // that takes the table and its key, since the other leaves both names empty.
  std::vector<qint64> chaves() {
    enviar();
    return chavesDesde(tabela_, chave_, desde_);
  }

 private:
  static constexpr std::size_t kPorRemessa = 25600;
  QString sql_, tabela_, chave_;
  qint64 desde_ = 0;
  std::vector<ord::Params> pendentes_;
};

// A stock movement: warehouse, item, day, time, balance before and after,
// and the document line that posted it (kind and key; NULL: none).
QString sqlMovimentoDocumento() {
  // The quantities are the balances before and after, not the amount moved. The last two values
  // may be given later than the others: recebimentos() appends them once the keys of its lines are
  // known.
  return QStringLiteral(
      "INSERT INTO ESTOQUE_MOVIMENTOS (ID_ESTOQUE_DEPOSITO, ID_ITEM, DATA_LANCAMENTO, HORA_LANCAMENTO, "
      "QUANTIDADE_ORIGINAL, QUANTIDADE_ALTERADA, TIPO_DOCUMENTO, ID_DOCUMENTO) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
}

// The generator: one draw sequence for the whole world, so every run and
// both engines get the same rows.
class Gerador {
 public:
  // Holds the caller's keys by reference and writes the generated ones into them. The sizes and
  // the base world must already be in place, because the parts read c_.tamanho and c_.base.
  Gerador(ChavesMundo& c) : c_(c), rng_(kSemente) {}

  // Each part's time goes to the error stream (where a build's time goes).
  void gerar(const char* motor) {
    // The order matters twice. Later parts use what earlier ones leave: notas() needs participants
    // and items, titulos() needs the invoices, and recebimentos() needs the first warehouse's
    // balances from notas(). The parts also share one draw sequence, so swapping two that draw
    // would change the rows of both.
    const std::pair<const char*, void (Gerador::*)()> partes[] = {
        {"participantes", &Gerador::participantes}, {"itens", &Gerador::itens},
        {"notas", &Gerador::notas},                 {"titulos", &Gerador::titulos},
        {"pedidos", &Gerador::pedidos},             {"orcamentos", &Gerador::orcamentos},
        {"recebimentos", &Gerador::recebimentos}};
    for (const auto& [nome, parte] : partes) {
      QElapsedTimer t;
      t.start();
      (this->*parte)();
      std::fprintf(stderr, "mundo %s %s %.2f s\n", motor, nome, static_cast<double>(t.elapsed()) / 1000.0);
    }
  }

 private:
  // Answers 0 to n - 1; n must be above zero. The remainder of mt19937 gives the same numbers with
  // any standard library, which std::uniform_int_distribution does not promise.
  int sorteio(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }
  // Spreads `total` rows evenly from the first day of the period, never going back as i grows;
  // notas() relies on that for its running balances. Over 366 days and 300 rows, row 0 falls on
  // day 0, row 150 on day 183 and row 299 on day 364. The product is made in 64 bits because rows
  // times days can outgrow an int. `total` must not be zero.
  QDate diaDoPeriodo(int i, int total) const {
    const int dias = static_cast<int>(c_.inicio.daysTo(c_.fim)) + 1;
    return c_.inicio.addDays(static_cast<qint64>(i) * dias / total);
  }
  // From 08:00:00 to 17:59:59, 37 seconds further per row and then round again: row 972 gets
  // 17:59:24 and row 973 gets 08:00:01. Within one day the time can therefore go back, so posting
  // order has to be read from the keys and not from the time.
  QTime hora(int i) const { return QTime(8, 0).addSecs((i * 37) % 36000); }
  // A live customer (not deleted) and its address.
  int cliente() {
    // Draws again until the index is not a multiple of 50, the ones participantes() writes as
    // deleted. The answer is a position in participantes_ and enderecos_, not a key.
    for (;;) {
      const int i = sorteio(c_.tamanho.participantes);
      if (i % 50 != 0) return i;
    }
  }
  // Takes only positions ending in 3, the ones participantes() writes as suppliers, so about ten
  // draws go into each answer. It needs at least four participants, or the loop would never end.
  int fornecedor() {
    for (;;) {
      const int i = sorteio(c_.tamanho.participantes);
      if (i % 50 != 0 && i % 10 == 3) return i;
    }
  }
  // Passes over the multiples of 97 and of 40, which itens() writes as deleted and as inactive. If
  // those rules change there, they must change here too. Position 0 is both, so a world of a
  // single item would loop for ever.
  int itemVendavel() {
    for (;;) {
      const int i = sorteio(c_.tamanho.itens);
      if (i % 97 != 0 && i % 40 != 0) return i;
    }
  }

  // Writes one principal address for each participant, so that participantes_[i] and enderecos_[i]
  // belong together. Each value comes from the position i alone; no draw is used.
  void participantes() {
    const int n = c_.tamanho.participantes;
    Remessa entidades(QStringLiteral("INSERT INTO ENTIDADE (RazaoSocial, Fantasia, CNPJ, IE, Telefone, "
                                     "Email_NFe, Tipo_Cliente, Tipo_Fornecedor, Contribuinte_ICMS, "
                                     "ID_FORMA_PGTO, EXCLUIDO, DATA_CADASTRO, USUARIO_CADASTRO, "
                                     "DATA_ULT_ALT, HORA_ULT_ALT, USUARIO_ULT_ALT) VALUES (?, ?, ?, ?, ?, "
                                     "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      QStringLiteral("ENTIDADE"), QStringLiteral("ID_ENTIDADE"));
    for (int i = 0; i < n; ++i) {
      // The same test that fornecedor() uses to choose a position; the two must agree, or
      // documents would name as supplier somebody registered as a customer.
      const bool fornecedor = i % 10 == 3;
      entidades << ord::Params{razaoParticipante(i), sobrenomeParticipante(i).toUpper(), cnpjParticipante(i),
                               QStringLiteral("110%1").arg(i, 9, 10, QLatin1Char('0')),
                               QStringLiteral("(11) 5555-%1").arg(i % 10000, 4, 10, QLatin1Char('0')),
                               QStringLiteral("nfe%1@exemplo.com.br").arg(i), fornecedor ? 0 : 1, fornecedor ? 1 : 0,
                               i % 3 ? 1 : 0, c_.base.prazo, i % 50 == 0 ? 1 : 0, c_.inicio, kUsuario, c_.inicio,
                               QTime(9, 0), kUsuario};
    }
    // Sends the last rows and reads the keys before the addresses are made, as each address names
    // its participant's key.
    participantes_ = entidades.chaves();
    c_.primeiroParticipante = participantes_.front();
    const auto cidade = b().primeira(QStringLiteral("SELECT ID_CIDADE, ID_ESTADO FROM CIDADES WHERE Cod_Cidade = ?"),
                                     {QStringLiteral("3550308")});
    // Stops the build when the migrations did not load this city, since every address below takes
    // its city and state keys from the row.
    if (!cidade) throw std::runtime_error("cidade 3550308 fora da carga");
    const qint64 pais =
        b().escalar(QStringLiteral("SELECT MIN(ID_PAIS) FROM PAIS WHERE Cod_Pais = '1058'")).toLongLong();
    Remessa enderecos(QStringLiteral("INSERT INTO ENTIDADE_ENDERECO (ID_ENTIDADE, TIPO_END, Rua, Numero, "
                                     "Bairro, CEP, Cod_Cidade, ID_CIDADE, ID_ESTADO, Cod_Pais, ID_PAIS) "
                                     "VALUES (?, 'Principal', ?, ?, 'Centro', ?, '3550308', ?, ?, '1058', ?)"),
                      QStringLiteral("ENTIDADE_ENDERECO"), QStringLiteral("ID_ENTIDADE_END"));
    // The postal code is always eight digits: for i = 1234 it is 01 followed by 001234. The street
    // and number repeat after 997 and 2000 rows.
    for (int i = 0; i < n; ++i) {
      enderecos << ord::Params{participantes_[static_cast<size_t>(i)], QStringLiteral("Rua %1").arg(i % 997),
                               QString::number(1 + i % 2000),
                               QStringLiteral("01%1").arg(i % 1000000, 6, 10, QLatin1Char('0')),
                               cidade->inteiro(QStringLiteral("ID_CIDADE")),
                               cidade->inteiro(QStringLiteral("ID_ESTADO")), pais};
    }
    enderecos_ = enderecos.chaves();
  }

  // Makes the catalogue from the position alone, with no draws, and keeps price, code and
  // description in memory so that later parts can copy them into document lines without reading
  // the table.
  void itens() {
    static const char* nomes[] = {"Parafuso sextavado", "Porca autotravante", "Arruela lisa",    "Válvula de esfera",
                                  "Conexão em T",       "Rolamento blindado", "Eixo retificado", "Bucha de bronze"};
    static const char* materiais[] = {"aço carbono", "aço inox", "latão", "nylon", "alumínio"};
    const int n = c_.tamanho.itens;
    std::vector<ord::Params> lote;
    lote.reserve(static_cast<size_t>(n));
    // Sized here and filled by position, so these three and itens_ share one index, the one
    // itemVendavel() answers.
    precos_.resize(static_cast<size_t>(n));
    codigos_.resize(static_cast<size_t>(n));
    descricoes_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      // The steps 5 over 8 and 3 over 5 have no common factor, so each name and each material is
      // reached in turn. Item 3 takes name 7, material 4 and measure M4 x 49: "Bucha de bronze M4
      // x 49 alumínio".
      const QString nome = QString::fromUtf8(nomes[(i * 5) % 8]);
      const QString material = QString::fromUtf8(materiais[(i * 3) % 5]);
      const QString medida = QStringLiteral("M%1 x %2").arg(3 + (i * 7) % 20).arg(10 + (i * 13) % 90);
      const size_t k = static_cast<size_t>(i);
      descricoes_[k] = QStringLiteral("%1 %2 %3").arg(nome, medida, material);
      // The padded position makes the code unique even where the three letters repeat: item 3 is
      // BUC-000003.
      codigos_[k] = QStringLiteral("%1-%2").arg(nome.left(3).toUpper()).arg(i, 6, 10, QLatin1Char('0'));
      // From 1.25 to 200.75 in steps of 0.50; item 3 costs 1.25 + 21 * 0.5 = 11.75. These are
      // exact in binary, so a whole quantity times the price, and the sums of such products, carry
      // no rounding error.
      precos_[k] = 1.25 + (i * 7) % 400 * 0.5;
      lote.push_back({descricoes_[k], codigos_[k], QStringLiteral("%1 %2 - %3").arg(nome.toUpper(), material, medida),
                      codigos_[k], c_.base.unidade, c_.base.ncm, precos_[k], i % 40 == 0 ? 1 : 0, i % 97 == 0 ? 1 : 0,
                      c_.inicio, kUsuario, c_.inicio, QTime(9, 0), kUsuario});
    }
    // The triggers give each a balance row in each warehouse.
    itens_ = inserirTodas(QStringLiteral("ITEM"), QStringLiteral("ID_ITEM"),
                          QStringLiteral("INSERT INTO ITEM (DESCRI_INT_ITEM, COD_INT_ITEM, DESCRI_EXT_ITEM, "
                                         "COD_EXT_ITEM, ID_Unidade, ID_NCM, ALIQ_ICMS, ALIQ_IPI, ID_FINALIDADE_PROD, "
                                         "EAN_GTIN, EAN_Trib_GTIN, VALOR_VENDA, Inativo, EXCLUIDO, DATA_CADASTRO, "
                                         "USUARIO_CADASTRO, DATA_ULT_ALT, HORA_ULT_ALT, USUARIO_ULT_ALT) VALUES (?, "
                                         "?, ?, ?, ?, ?, 0, 0, 1, 'SEM GTIN', 'SEM GTIN', ?, ?, ?, ?, ?, ?, ?, ?)"),
                          lote);
    c_.primeiroItem = itens_.front();
  }

  // Invoices in date order, their items and the stock movements they post;
  // the balances written once at the end.
  void notas() {
    // Works in passes, because a line needs its invoice's key and a movement needs its line's key:
    // first the headers, then the lines, then the movements. The choices drawn in the first pass
    // are kept in `linhas` and replayed in the other two.
    const int n = c_.tamanho.notas;
    const qint64 dep = c_.base.deposito1;
    struct Linha {
      // A position in itens_, precos_, codigos_ and descricoes_, not the item's key.
      int item;
      double qtde;
    };
    std::vector<std::array<Linha, 3>> linhas;
    linhas.reserve(static_cast<size_t>(n));
    clientesNotas_.reserve(static_cast<size_t>(n));
    Remessa cabecalhos(QStringLiteral("INSERT INTO NOTA_FISCAL_SAIDA (ID_EMPRESA, NUMERO_NFe, SERIE, MODELO, "
                                      "NATUREZA_OPERACAO, DATA_EMISSAO, HORA_EMISSAO, DATA_SAIDA, TIPO_OPERACAO, "
                                      "ID_ENTIDADE_CLIENTE, ID_ENTIDADE_END, ID_FORMA_PGTO, ID_MODELO_NFe, "
                                      "MODALIDADE_FRETE, TT_VALOR_PRODUTOS, TT_VALOR_NOTA, TT_VALOR_FATURA, "
                                      "DATA_CADASTRO, USUARIO_CADASTRO, DATA_ULT_ALT, HORA_ULT_ALT, "
                                      "USUARIO_ULT_ALT) VALUES (?, ?, 1, '55', 'Venda de mercadoria', ?, ?, ?, '1 "
                                      "- Saída', ?, ?, ?, ?, '0 - Por conta do Emitente', ?, ?, ?, ?, ?, ?, ?, ?)"),
                       QStringLiteral("NOTA_FISCAL_SAIDA"), QStringLiteral("ID_NOTA_FISCAL_SAIDA"));
    // Draws the customer first, then item and quantity three times over. The same item may come up
    // twice in one invoice; each line keeps its own quantity and movement.
    for (int i = 0; i < n; ++i) {
      const QDate dia = diaDoPeriodo(i, n);
      const int quem = cliente();
      std::array<Linha, 3> ls{};
      double total = 0;
      for (Linha& l : ls) {
        l.item = itemVendavel();
        // One to five units.
        l.qtde = 1 + sorteio(5);
        total += l.qtde * precos_[static_cast<size_t>(l.item)];
      }
      linhas.push_back(ls);
      // Customer, total and day are kept by invoice position for titulos(), which writes the
      // receivable from them so that it agrees with the invoice.
      clientesNotas_.push_back(quem);
      totaisNotas_.push_back(total);
      datasNotas_.push_back(dia);
      cabecalhos << ord::Params{c_.base.empresa, i + 1, dia, hora(i), dia, participantes_[static_cast<size_t>(quem)],
                                enderecos_[static_cast<size_t>(quem)], c_.base.prazo, c_.base.modeloNfe, total, total,
                                total, dia, kUsuario, dia, hora(i), kUsuario};
    }
    notas_ = cabecalhos.chaves();
    c_.primeiraNota = notas_.front();
    c_.ultimaNota = notas_.back();
    Remessa itensNota(QStringLiteral("INSERT INTO NOTA_FISCAL_SAIDA_ITENS (ID_NOTA_FISCAL_SAIDA, ID_ITEM, ID_NCM, "
                                     "ID_CFOP, NUM_ITEM, ID_Unidade, ID_ESTOQUE_DEPOSITO, COD_ITEM, DESCRI_ITEM, "
                                     "QUANTIDADE, VALOR_UNITARIO, VALOR_SUBTOTAL, IND_TOT_FAZ_PARTE) VALUES (?, ?, ?, "
                                     "?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                      QStringLiteral("NOTA_FISCAL_SAIDA_ITENS"), QStringLiteral("ID_NOTA_FISCAL_SAIDA_ITEM"));
    // Goes through invoices and lines in the same order as the movements below, which match each
    // line to its key by counting. Line numbers start again at 1 in each invoice.
    for (int i = 0; i < n; ++i) {
      int num = 0;
      for (const Linha& l : linhas[static_cast<size_t>(i)]) {
        const size_t k = static_cast<size_t>(l.item);
        const double preco = precos_[k];
        itensNota << ord::Params{notas_[static_cast<size_t>(i)], itens_[k], c_.base.ncm, c_.base.cfop5102, ++num,
                                 c_.base.unidade, dep, codigos_[k], descricoes_[k], l.qtde, preco, l.qtde * preco};
      }
    }
    const std::vector<qint64> chavesItens = itensNota.chaves();
    // The opening stock of each item first, naming no document; then each
    // invoice line's movement, naming the line that posted it, as the item
    // save does, its balances following the invoices' order.
    const QString documento = MDL_NF_EFEITOS::DOCUMENTO_ITEM(0).tipo;
    // The keys of the movements are not needed, so only the statement is given, and the rows left
    // over are sent by enviar() after the loops.
    Remessa movimentos(sqlMovimentoDocumento());
    for (size_t i = 0; i < itens_.size(); ++i) {
      movimentos << ord::Params{dep,    itens_[i], c_.inicio, QTime(7, 0), 0.0, c_.estoqueAbertura,
                                QVariant(), QVariant()};
    }
    // The running balance of each item, by position. From an opening of 1000, sales of 3 and then
    // 2 write 1000 to 997 and 997 to 995, so each movement starts where the item's previous one
    // ended.
    std::vector<double> saldo(itens_.size(), c_.estoqueAbertura);
    size_t linha = 0;
    for (int i = 0; i < n; ++i) {
      const QDate dia = datasNotas_[static_cast<size_t>(i)];
      for (const Linha& l : linhas[static_cast<size_t>(i)]) {
        const size_t k = static_cast<size_t>(l.item);
        movimentos << ord::Params{dep, itens_[k], dia, hora(i), saldo[k], saldo[k] - l.qtde, documento,
                                  chavesItens[linha++]};
        saldo[k] -= l.qtde;
      }
    }
    movimentos.enviar();
    gravarSaldos(dep, saldo);
    // Moved only after the balances are written, and kept because estoqueDosItens() adds it to the
    // second warehouse's.
    saldo1_ = std::move(saldo);
  }

  // The balances of a warehouse as its movements left them.
  void gravarSaldos(qint64 deposito, const std::vector<double>& saldo) {
    // Updates rows instead of inserting them, since the triggers on ITEM have already made one per
    // item and warehouse. `saldo` must follow the order of itens_.
    std::vector<ord::Params> saldos;
    saldos.reserve(itens_.size());
    for (size_t i = 0; i < itens_.size(); ++i) saldos.push_back({saldo[i], deposito, itens_[i]});
    b().executarLote(QStringLiteral("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = ? WHERE ID_ESTOQUE_DEPOSITO = ? "
                                    "AND ID_ITEM = ? AND EXCLUIDO = 0"),
                     saldos);
  }

  // The item's stock as the stock view shows it: both warehouses.
  void estoqueDosItens(const std::vector<double>& saldo2) {
    // Both balances are indexed like itens_. saldo1_ exists only after notas() has run, so this is
    // called at the end of recebimentos(), when both warehouses are final.
    std::vector<ord::Params> lote;
    lote.reserve(itens_.size());
    for (size_t i = 0; i < itens_.size(); ++i) lote.push_back({saldo1_[i] + saldo2[i], itens_[i]});
    b().executarLote(QStringLiteral("UPDATE ITEM SET Estoque_Atual = ? WHERE ID_ITEM = ?"), lote);
  }

  // The invoices' receivables, then payables to suppliers.
  void titulos() {
    // Receivables and payables share one table: the first positions are the invoices' receivables,
    // one each, and the rest are payables. With 200,000 titles and 100,000 invoices that is half
    // and half.
    const int n = c_.tamanho.titulos;
    // Read before the first insert, to become primeiroTitulo; the keys themselves are not read
    // back.
    const qint64 desde = proximaChave(QStringLiteral("C_PAGAR_RECEBER"), QStringLiteral("ID_C_PAGAR_RECEBER"));
    // The smaller of the two counts, so a world with fewer titles than invoices does not run past
    // what it asked for.
    const int receber = std::min(n, c_.tamanho.notas);
    // The payables' numbers after every receivable's, however large the world.
    const qint64 primeiroPagar = std::max<qint64>(500000, 5LL * c_.tamanho.notas);
    Remessa lote(QStringLiteral("INSERT INTO C_PAGAR_RECEBER (ID_EMPRESA, DATA_CADASTRO, USUARIO_CADASTRO, "
                                "DATA_ULT_ALT, HORA_ULT_ALT, USUARIO_ULT_ALT, OBS, EXCLUIDO, CANCELADA, C_PAGAR, "
                                "C_RECEBER, ID_ENTIDADE, ID_CCusto, ID_BANCO, ID_NOTA_FISCAL_SAIDA, NotaFiscal, "
                                "Titulo, Parcela_Atual, Parcelas_Totais, Data_Lancamento, Data_Emissao, ID_MOEDA, "
                                "Valor_Inicial, Valor, Valor_Desconto, Valor_Acrescimo, Valor_Final, Valor_Saldo, "
                                "Valor_Pago, Data_Vencimento_Inicial, Data_Vencimento) VALUES (?, ?, ?, ?, ?, ?, "
                                "'', 0, 0, ?, ?, ?, 0, 0, ?, ?, ?, 1, 1, ?, ?, 1, ?, ?, 0, 0, ?, ?, 0, ?, ?)"));
    for (int i = 0; i < n; ++i) {
      const bool nota = i < receber;
      // The position among the payables. It is negative for a receivable, where it is not used.
      const int pagar = i - receber;
      // Payables are spread over the whole period again, so the dates start over at the first of
      // them instead of going on from the last receivable.
      const QDate dia = nota ? datasNotas_[static_cast<size_t>(i)] : diaDoPeriodo(pagar, std::max(1, n - receber));
      const int quem = nota ? clientesNotas_[static_cast<size_t>(i)] : fornecedor();
      // A payable is worth 50.00 to 2049.99. Supplier and amount are drawn only for payables, in
      // that order; a receivable uses no draw.
      const double valor = nota ? totaisNotas_[static_cast<size_t>(i)] : 50 + sorteio(200000) / 100.0;
      const qint64 numero = nota ? i + 1 : primeiroPagar + pagar;
      lote << ord::Params{c_.base.empresa,
                          dia,
                          kUsuario,
                          dia,
                          hora(i),
                          kUsuario,
                          nota ? 0 : 1,
                          nota ? 1 : 0,
                          participantes_[static_cast<size_t>(quem)],
                          nota ? notas_[static_cast<size_t>(i)] : 0,
                          numero,
                          QStringLiteral("%1-1").arg(numero),
                          dia,
                          dia,
                          valor,
                          valor,
                          valor,
                          valor,
                          dia.addDays(30),
                          dia.addDays(30)};
    }
    lote.enviar();
    c_.primeiroTitulo = desde;
  }

  // Orders with header only. The whole total is stored as the open balance and nothing as
  // invoiced, so total, invoiced and balance add up.
  void pedidos() {
    const int n = c_.tamanho.pedidos;
    std::vector<ord::Params> lote;
    lote.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      const QDate dia = diaDoPeriodo(i, n);
      // From 100.0 to 10099.9.
      const double total = 100 + sorteio(100000) / 10.0;
      // C++ evaluates the values of a braced list from left to right, so the customer is drawn
      // before the carrier with any compiler. As arguments of a plain function call their order
      // would be open, and the rows could differ.
      lote.push_back({c_.base.empresa, participantes_[static_cast<size_t>(cliente())], c_.base.prazo, dia,
                      participantes_[static_cast<size_t>(fornecedor())], total, total, dia, kUsuario, dia, hora(i),
                      kUsuario});
    }
    inserirEmBlocos(QStringLiteral("INSERT INTO PEDIDO_VENDA (ID_EMPRESA, ID_ENTIDADE, ID_FORMA_PGTO, Data_Pedido, "
                                    "Tipo_Frete, ID_ENTIDADE_TRANSP, Valor_Total_Pedido, Valor_Total_Faturado, "
                                    "Valor_Total_Saldo, DATA_CADASTRO, USUARIO_CADASTRO, DATA_ULT_ALT, HORA_ULT_ALT, "
                                    "USUARIO_ULT_ALT) VALUES (?, ?, ?, ?, 'CIF - por conta do Fornecedor', ?, ?, 0, "
                                    "?, ?, ?, ?, ?, ?)"),
                     lote);
  }

  // Quotes of three items, the third one deleted; the stored total is the
  // live items' sum.
  void orcamentos() {
    // Headers first, for their keys, then three lines for each. `escolhidos` carries the drawn
    // items from one pass to the other, by quote position.
    const int n = c_.tamanho.orcamentos;
    std::vector<ord::Params> lote;
    std::vector<std::array<int, 3>> escolhidos;
    lote.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      const QDate dia = diaDoPeriodo(i, n);
      const int quem = cliente();
      // The braces fix the order of the three draws, left to right.
      const std::array<int, 3> its{itemVendavel(), itemVendavel(), itemVendavel()};
      escolhidos.push_back(its);
      // Only the first two items count, at two units each: prices of 11.75 and 1.25 give 26.00.
      // The factor 2 must match the quantity written in the insert of the lines.
      const double total = 2 * precos_[static_cast<size_t>(its[0])] + 2 * precos_[static_cast<size_t>(its[1])];
      lote.push_back({c_.base.empresa, participantes_[static_cast<size_t>(quem)], enderecos_[static_cast<size_t>(quem)],
                      c_.base.prazo, i % 4 ? QStringLiteral("Em Aberto") : QStringLiteral("Aprovado"), total, dia,
                      kUsuario, dia, hora(i), kUsuario});
    }
    const std::vector<qint64> ids = inserirTodas(QStringLiteral("ORCAMENTO"), QStringLiteral("ID_ORCAMENTO"),
                                                 QStringLiteral("INSERT INTO ORCAMENTO (ID_EMPRESA, ID_ENTIDADE, "
                                                                "ID_ENTIDADE_END, ID_FORMA_PGTO, Tipo_Frete, Status, "
                                                                "Desconto_Geral, Valor_Total, Valor_Frete, "
                                                                "DATA_CADASTRO, USUARIO_CADASTRO, DATA_ULT_ALT, "
                                                                "HORA_ULT_ALT, USUARIO_ULT_ALT) VALUES (?, ?, ?, ?, "
                                                                "'CIF', ?, 0, ?, 0, ?, ?, ?, ?, ?)"),
                                                 lote);
    lote.clear();
    for (size_t i = 0; i < ids.size(); ++i) {
      int k = 0;
      for (const int item : escolhidos[i]) {
        const size_t j = static_cast<size_t>(item);
        // Position 2, the third item, is written as deleted, the one left out of the total above.
        lote.push_back({ids[i], itens_[j], descricoes_[j], c_.base.unidade, c_.base.ncm, precos_[j], precos_[j],
                        2 * precos_[j], k == 2 ? 1 : 0});
        ++k;
      }
    }
    inserirEmBlocos(QStringLiteral("INSERT INTO ORCAMENTO_ITENS (ID_ORCAMENTO, ID_ITEM, DESCRI_INT_ITEM, ID_Unidade, "
                                    "ID_NCM, Quantidade, Valor_Unitario_Original, Aliq_Desconto, Valor_Unitario, "
                                    "Valor_SubTotal, ALIQ_ICMS, ALIQ_IPI, Valor_Frete, Valor_Seguro, Valor_Outras, "
                                    "Status, Prazo_Entrega, PrazoDiasUteis, EXCLUIDO) VALUES (?, ?, ?, ?, ?, 2, ?, 0, "
                                    "?, ?, 0, 0, 0, 0, 0, 'Em Aberto', 0, 0, ?)"),
                     lote);
  }

  // Goods receipts of one item each into the second warehouse, with the
  // movement that brings it in.
  void recebimentos() {
    // One line and one movement per receipt, so position i means the same receipt in `lote`,
    // `itens` and `movimentos`, and the keys can be filled in afterwards by position.
    const int n = c_.tamanho.recebimentos;
    const qint64 dep = c_.base.deposito2;
    // The second warehouse starts at zero and gets no opening movement; the first receipt of an
    // item goes from 0 to its quantity.
    std::vector<double> saldo(itens_.size(), 0.0);
    std::vector<ord::Params> lote, itens, movimentos;
    lote.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      const QDate dia = diaDoPeriodo(i, n);
      const size_t k = static_cast<size_t>(itemVendavel());
      const double qtde = 10 + sorteio(90);
      const double total = qtde * precos_[k];
      lote.push_back({c_.base.empresa, participantes_[static_cast<size_t>(fornecedor())], c_.base.prazo, 1000 + i, dia,
                      dia, total, total, total, dia, kUsuario, dia, hora(i), kUsuario});
      // Still without the receipt's key, which goes in front once the headers are written.
      itens.push_back({itens_[k], dep, qtde, precos_[k], total});
      // Six of the statement's eight values; the document's kind and key are appended below, after
      // the lines are written.
      movimentos.push_back({dep, itens_[k], dia, hora(i), saldo[k], saldo[k] + qtde});
      saldo[k] += qtde;
    }
    const std::vector<qint64> ids =
        inserirTodas(QStringLiteral("NOTA_FISCAL_ENTRADA"), QStringLiteral("ID_NOTA_FISCAL_ENTRADA"),
                     QStringLiteral("INSERT INTO NOTA_FISCAL_ENTRADA (ID_EMPRESA, ID_ENTIDADE, ID_FORMA_PGTO, "
                                    "NUMERO_NFe, SERIE, DATA_ENTRADA, DATA_EMISSAO, TT_VALOR_PRODUTOS, TT_VALOR_NOTA, "
                                    "TT_VALOR_FATURA, DATA_CADASTRO, USUARIO_CADASTRO, DATA_ULT_ALT, HORA_ULT_ALT, "
                                    "USUARIO_ULT_ALT) VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     lote);
    // The receipt's key is the first column of the lines' insert, hence prepend and not append.
    for (size_t i = 0; i < ids.size(); ++i) itens[i].prepend(ids[i]);
    const std::vector<qint64> linhas = inserirTodas(
        QStringLiteral("NOTA_FISCAL_ENTRADA_ITENS"), QStringLiteral("ID_NOTA_FISCAL_ENTRADA_ITEM"),
        QStringLiteral("INSERT INTO NOTA_FISCAL_ENTRADA_ITENS (ID_NOTA_FISCAL_ENTRADA, ID_ITEM, "
                       "ID_ESTOQUE_DEPOSITO, QUANTIDADE, VALOR_UNITARIO, VALOR_SUBTOTAL) VALUES (?, ?, ?, ?, ?, ?)"),
        itens);
    // Each movement names the receipt line that posted it, as the receipt's own save does.
    const QString documento = MDL_RECEBIMENTO::TABELA_ITENS().nome;
    for (size_t i = 0; i < linhas.size(); ++i) movimentos[i] << documento << linhas[i];
    inserirEmBlocos(sqlMovimentoDocumento(), movimentos);
    gravarSaldos(dep, saldo);
    estoqueDosItens(saldo);
  }

  ChavesMundo& c_;
  std::mt19937 rng_;
  // Vectors are matched by position. Participants index participantes_ and enderecos_; items index
  // itens_, precos_, codigos_, descricoes_ and saldo1_; invoices index notas_, clientesNotas_,
  // totaisNotas_ and datasNotas_. Adding to one of a group without the others would mix up the
  // rows.
  std::vector<qint64> participantes_, enderecos_, itens_, notas_;
  std::vector<double> precos_, totaisNotas_, saldo1_;
  std::vector<QString> codigos_, descricoes_;
  std::vector<int> clientesNotas_;
  std::vector<QDate> datasNotas_;
};

// Puts the program's globals as if the world's user had logged in. The state is cleared first, or
// the clearing would undo what is set. construir() calls it before the base world exists, so at
// that point only the day and the user's name carry real values; MundoGrande calls it with the
// keys filled.
void sessao(const ChavesMundo& c) {
  namespace G = MDL_GLOBAIS;
  G::LIMPA_ESTADO();
  G::DATA_SISTEMA = c.hoje;
  G::USUARIO_LOGADO = kUsuario;
  G::ID_USUARIO_LOGADO = c.base.ana;
  G::ID_EMPRESA_LOGADA = c.base.empresa;
}

// A built world: its keys and where its template lives.
struct Modelo {
  ChavesMundo chaves;
  QString arquivo;  // SQLite
  // Empty on SQLite; descartarMundos() tells by this that there is no database to drop.
  QString bancoPg;  // PostgreSQL
};

// Where the worlds are kept from one process to the next (bench/run's runs
// after the first): ORDANIX_BENCH_MUNDOS; empty: each process builds its own.
QString pastaGuardada() { return qEnvironmentVariable("ORDANIX_BENCH_MUNDOS"); }
// Names like p1 or g10: the small and the full world, and each scale, are kept apart.
QString nomeModelo(int escala) {
  return QStringLiteral("%1%2").arg(pequeno() ? QStringLiteral("p") : QStringLiteral("g")).arg(escala);
}
// A kept world's PostgreSQL template: named after its folder too, so two
// runs on one server keep theirs apart.
QString bancoGuardado(int escala) {
  // Worked out again by each process, so a kept template is found only if the folder is spelt the
  // same way: "/tmp/m" and "/tmp/m/" give different names.
  return QStringLiteral("ord_mundo_guardado_%1_%2")
      .arg(nomeModelo(escala))
      .arg(qHash(pastaGuardada()), 8, 16, QLatin1Char('0'));
}
QString arquivoChaves(ord::Motor motor, int escala) {
  return pastaGuardada() + QStringLiteral("/chaves_%1_%2.txt")
                               .arg(motor == ord::Motor::SQLite ? QStringLiteral("sqlite") : QStringLiteral("pg"),
                                    nomeModelo(escala));
}

// Every field of the road's world and of the generator's keys, by name: the
// keys of a kept world are read back from these. A field added to
// teste::Mundo changes its size and stops the build here until it is listed.
#define ORD_CHAVES_MUNDO(X)                                                                                       \
  X(base.empresa) X(base.entidadeEmpresa) X(base.empresa2) X(base.entidadeEmpresa2) X(base.prazo) X(base.cliente) \
  X(base.enderecoCliente) X(base.consumidor) X(base.unidade) X(base.ncm) X(base.produto1) X(base.produto2)        \
  X(base.deposito1) X(base.deposito2) X(base.cfop5102) X(base.cfop6102) X(base.modeloNfe) X(base.contaCaixa)      \
  X(base.contaClientes) X(base.ana) X(base.rui) X(base.orcamento) X(base.itemOrcamento1) X(base.itemOrcamento2)    \
  X(base.followup) X(base.linhaEstrutura) X(base.fornecedor1) X(base.fornecedor2) X(base.compradora)              \
  X(base.maquina) X(base.banco) X(base.contaBanco) X(base.convenio) X(primeiroParticipante) X(primeiroItem)       \
  X(primeiraNota) X(ultimaNota) X(primeiroTitulo)
// Kept apart from the keys because they are written with more digits and read back as doubles.
#define ORD_NUMEROS_MUNDO(X) X(base.estoqueInicial) X(base.limiteCompradora) X(estoqueAbertura)
#define ORD_TEXTOS_MUNDO(X) X(base.senhaAna) X(base.cnpjCliente)
#define ORD_CONTAR(c) +1
// Counts the keys by turning each entry into +1: 38 in the list, less the 5 that belong to the
// generator and not to teste::Mundo, leaves 33. A new generator's key in the list means raising
// that 5. The check covers teste::Mundo alone, so a field added to ChavesMundo itself must be
// listed by hand.
static_assert(sizeof(teste::Mundo) ==
                  (0 ORD_CHAVES_MUNDO(ORD_CONTAR) - 5) * sizeof(qint64) + 2 * sizeof(double) + 2 * sizeof(QString),
              "a field of teste::Mundo missing from ORD_CHAVES_MUNDO");
#undef ORD_CONTAR

// Writes one "name=value" line per field, the name being the field's own path, as in
// "base.empresa=7". The sizes are left out because guardado() works them out from the scale.
void guardarChaves(const QString& caminho, const ChavesMundo& c) {
  QStringList linhas;
#define ORD_ESCREVER(campo) linhas << QStringLiteral(#campo "=%1").arg(c.campo);
// Seventeen significant digits bring back the very same double.
#define ORD_ESCREVER_NUMERO(campo) linhas << QStringLiteral(#campo "=%1").arg(c.campo, 0, 'g', 17);
#define ORD_ESCREVER_TEXTO(campo) linhas << QStringLiteral(#campo "=") + c.campo;
  ORD_CHAVES_MUNDO(ORD_ESCREVER)
  ORD_NUMEROS_MUNDO(ORD_ESCREVER_NUMERO)
  ORD_TEXTOS_MUNDO(ORD_ESCREVER_TEXTO)
#undef ORD_ESCREVER
#undef ORD_ESCREVER_NUMERO
#undef ORD_ESCREVER_TEXTO
  // Written under another name and put in place whole: a run stopped midway leaves no half file.
  QFile f(caminho + QStringLiteral(".novo"));
  if (!f.open(QIODevice::WriteOnly) || f.write(linhas.join(QLatin1Char('\n')).toUtf8()) < 0) {
    throw std::runtime_error("chaves do mundo não gravadas");
  }
  f.close();
  // QFile::rename() does not replace an existing file, so the old one goes first.
  QFile::remove(caminho);
  if (!QFile::rename(f.fileName(), caminho)) throw std::runtime_error("chaves do mundo não gravadas");
}

// Answers nothing when the file cannot be opened or a number does not parse, and the caller then
// builds the world again.
std::optional<ChavesMundo> lerChaves(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  QHash<QString, QString> v;
  for (const QString& l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
    // Splits at the first equals sign, so a text value may hold others.
    const qsizetype i = l.indexOf(QLatin1Char('='));
    if (i > 0) v.insert(l.left(i), l.mid(i + 1));
  }
  ChavesMundo c;
  bool ok = true;
// A name absent from the file gives an empty string, which fails to parse; a file written before a
// key was added to the list is thus refused as a whole, not read with a zero in it.
#define ORD_LER(campo) c.campo = v.value(QStringLiteral(#campo)).toLongLong(&ok); if (!ok) return std::nullopt;
#define ORD_LER_NUMERO(campo) c.campo = v.value(QStringLiteral(#campo)).toDouble(&ok); if (!ok) return std::nullopt;
#define ORD_LER_TEXTO(campo) c.campo = v.value(QStringLiteral(#campo));
  ORD_CHAVES_MUNDO(ORD_LER)
  ORD_NUMEROS_MUNDO(ORD_LER_NUMERO)
  ORD_TEXTOS_MUNDO(ORD_LER_TEXTO)
#undef ORD_LER
#undef ORD_LER_NUMERO
#undef ORD_LER_TEXTO
  return c;
}
#undef ORD_CHAVES_MUNDO
#undef ORD_NUMEROS_MUNDO
#undef ORD_TEXTOS_MUNDO

// Builds a template from nothing and leaves no connection current. Whatever fails on the way is
// thrown on, and the keys file is written only at the very end.
Modelo construir(ord::Motor motor, int escala) {
  // Static, so the template files live until the process ends and are removed with the folder. It
  // serves every world built here; the file names keep them apart.
  static QTemporaryDir pasta;
  QElapsedTimer relogio;
  relogio.start();
  const char* nomeMotor = motor == ord::Motor::SQLite ? "SQLite" : "PostgreSQL";
  // Prints the time since the build began, not the time of the phase alone.
  const auto marcar = [&](const char* fase) {
    std::fprintf(stderr, "mundo %s %s %.2f s\n", nomeMotor, fase, static_cast<double>(relogio.elapsed()) / 1000.0);
  };
  Modelo m;
  m.chaves.tamanho = tamanhoMundo(escala);
  ord::ConfigBanco cfg;
  const QString guardados = pastaGuardada();
  // The process number keeps two processes on one server from dropping each other's template. A
  // kept world goes without it, since the next process must be able to find it by name.
  const QString sufixo = QStringLiteral("%1_%2").arg(nomeModelo(escala)).arg(QCoreApplication::applicationPid());
  if (motor == ord::Motor::SQLite) {
    m.arquivo = guardados.isEmpty() ? pasta.filePath(QStringLiteral("mundo_%1.db").arg(sufixo))
                                    : guardados + QStringLiteral("/mundo_%1.db").arg(nomeModelo(escala));
    // The migrations have to start on an empty file, and a kept folder may still hold an earlier
    // one under this name.
    QFile::remove(m.arquivo);
    cfg.arquivo = m.arquivo;
  } else {
    m.bancoPg = guardados.isEmpty() ? QStringLiteral("ord_mundo_%1").arg(sufixo) : bancoGuardado(escala);
    // PostgreSQL cannot drop or create the database a session is connected to, so this goes
    // through the server's own "postgres" database.
    auto admin = ord::Banco::abrir(configPg(QStringLiteral("postgres")));
    admin->executar(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m.bancoPg));
    admin->executar(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(m.bancoPg));
    cfg = configPg(m.bancoPg);
  }
  // From here on b(), the migrations and teste::construirMundo() work on the new database.
  ord::definirConexao(ord::Banco::abrir(cfg));
  try {
    // Loading a million rows takes longer than a workstation may wait for one statement.
    if (motor == ord::Motor::PostgreSQL) b().executar(QStringLiteral("SET statement_timeout = 0"));
    ord::aplicarMigracoes(b());
    marcar("migracoes (desde o inicio)");
    sessao(m.chaves);
    {
      ord::Transacao t(b());
      // Before the generator, whose rows name the base world's company, payment term, unit,
      // warehouses and others.
      m.chaves.base = teste::construirMundo();
      // A temporary object: its vectors, which grow with the world, are freed as soon as the parts
      // are done. The new keys are already in m.chaves, held by reference.
      Gerador(m.chaves).gerar(nomeMotor);
      t.confirmar();
    }
    marcar("gravado (desde o inicio)");
    // The small world is checked by the road's audit on every test run: a
    // generator that breaks a rule of the data stops the benchmarks (once:
    // the world grown is the same generator's).
    if (pequeno() && escala == 1) {
      const QStringList falhas = teste::Auditoria().conferir();
      if (!falhas.isEmpty()) {
        // At most five failures go into the message.
        throw std::runtime_error("mundo grande fora das regras: " +
                                 falhas.mid(0, 5).join(QStringLiteral("; ")).toStdString());
      }
    }
    // The statistics a working database has (autovacuum): without them the
    // planner takes the freshly loaded tables for empty ones.
    // ORDANIX_BENCH_SEM_ESTATISTICAS leaves them out, as a new installation
    // just loaded has none (with the server's autovacuum off, or its first
    // round may gather them before the copies are made).
    if (motor == ord::Motor::PostgreSQL && !qEnvironmentVariableIsSet("ORDANIX_BENCH_SEM_ESTATISTICAS")) {
      b().executar(QStringLiteral("ANALYZE"));
    }
  } catch (...) {
    // Leaves no half-built world as the current connection before the error goes on to the caller.
    ord::definirConexao(nullptr);
    throw;
  }
  // The template is copied with no connection on it (and, on SQLite, with
  // its journal folded into the file).
  ord::definirConexao(nullptr);
  if (!guardados.isEmpty()) guardarChaves(arquivoChaves(motor, escala), m.chaves);
  marcar("total");
  return m;
}

// A world kept by a run before this one (ORDANIX_BENCH_MUNDOS): its keys,
// written once its template was whole, and the template itself.
std::optional<Modelo> guardado(ord::Motor motor, int escala) {
  // Each way of not finding the world answers nothing, and modelo() then builds it. The match is
  // by engine, size and scale, so a change to the generator or the migrations shows only in a
  // world built anew.
  if (pastaGuardada().isEmpty()) return std::nullopt;
  std::optional<ChavesMundo> chaves = lerChaves(arquivoChaves(motor, escala));
  if (!chaves) return std::nullopt;
  Modelo m;
  m.chaves = *chaves;
  m.chaves.tamanho = tamanhoMundo(escala);
  if (motor == ord::Motor::SQLite) {
    m.arquivo = pastaGuardada() + QStringLiteral("/mundo_%1.db").arg(nomeModelo(escala));
    if (!QFile::exists(m.arquivo)) return std::nullopt;
  } else {
    m.bancoPg = bancoGuardado(escala);
    const auto admin = ord::Banco::abrir(configPg(QStringLiteral("postgres")));
    // Asks the server's catalogue instead of opening the template, as a session on it would block
    // the copies.
    if (!admin->primeira(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {m.bancoPg})) {
      return std::nullopt;
    }
  }
  std::fprintf(stderr, "mundo %s guardado por uma execução anterior\n",
               motor == ord::Motor::SQLite ? "SQLite" : "PostgreSQL");
  return m;
}

// One map for the process, shared by modelo() and descartarMundos(), made at the first call.
std::map<std::tuple<int, bool, int>, Modelo>& feitos() {
  static std::map<std::tuple<int, bool, int>, Modelo> m;
  return m;
}

// Looks in memory, then in the kept folder, then builds. The reference stays good while other
// worlds are added, as a std::map does not move its entries, and ends when descartarMundos()
// clears the map. If building throws, nothing is stored and the next call tries again.
const Modelo& modelo(ord::Motor motor, int escala) {
  auto& mapa = feitos();
  const auto chave = std::make_tuple(static_cast<int>(motor), pequeno(), escala);
  auto it = mapa.find(chave);
  if (it == mapa.end()) {
    std::optional<Modelo> m = guardado(motor, escala);
    it = mapa.emplace(chave, m ? std::move(*m) : construir(motor, escala)).first;
  }
  return it->second;
}

}  // namespace

// Gets the template ready ahead of time, so that a later MundoGrande of the same engine and scale
// pays only for its copy. A build leaves no connection current, so call it while none is in use.
void prepararMundo(ord::Motor motor, int escala) { modelo(motor, escala); }

void descartarMundos() {
  // Kept for the next run, unless this is the last one.
  const bool manter = !pastaGuardada().isEmpty() && !qEnvironmentVariableIsSet("ORDANIX_BENCH_MUNDOS_ULTIMA");
  for (const auto& [chave, m] : feitos()) {
    // SQLite worlds are passed over: a template in the temporary folder goes away with it, and one
    // in a kept folder stays there.
    if (m.bancoPg.isEmpty() || manter) continue;
    // One database that cannot be dropped does not keep the others from being dropped.
    try {
      ord::Banco::abrir(configPg(QStringLiteral("postgres")))
          ->executar(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m.bancoPg));
    } catch (const ord::ErroBanco&) {
    }
  }
  feitos().clear();
}

// The scale multiplies each count alike, so the proportions hold: titles are twice the invoices at
// either size, which gives titulos() as many payables as receivables.
TamanhoMundo tamanhoMundo(int escala) {
  TamanhoMundo t;
  t.participantes = escala * tamanho(100000, 300);
  t.itens = escala * tamanho(50000, 200);
  t.notas = escala * tamanho(100000, 300);
  t.titulos = escala * tamanho(200000, 600);
  t.pedidos = escala * tamanho(20000, 200);
  t.orcamentos = escala * tamanho(20000, 200);
  t.recebimentos = escala * tamanho(10000, 100);
  return t;
}

MundoGrande::MundoGrande(ord::Motor motor, const QString& nome, int escala) : motor_(motor) {
  // Before this object opens its own connection, because a build ends by clearing the current one.
  const Modelo& m = modelo(motor, escala);
  chaves_ = m.chaves;
  ord::ConfigBanco cfg;
  if (motor == ord::Motor::SQLite) {
    cfg.arquivo = dir_.filePath(QStringLiteral("mundo.db"));
    if (!QFile::copy(m.arquivo, cfg.arquivo)) throw std::runtime_error("mundo grande não copiado do modelo");
  } else {
    // The name goes unquoted into the SQL, so `nome` must be plain lower-case: PostgreSQL would
    // create "Pedidos" as "pedidos", while configPg() is given it as written. Two worlds alive at
    // once in a process need different names, or the second drops the first's database.
    nomePg_ = QStringLiteral("ord_bench_%1_%2").arg(nome).arg(QCoreApplication::applicationPid());
    auto admin = ord::Banco::abrir(configPg(QStringLiteral("postgres")));
    admin->executar(QStringLiteral("SET statement_timeout = 0"));  // a copy of the whole world
    admin->executar(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nomePg_));
    // STRATEGY exists from PostgreSQL 15, reported as 150000, where the default copy goes block by
    // block through the write-ahead log. FILE_COPY copies the files directly, as older servers do
    // without being asked.
    const bool copiaDireta = admin->escalar(QStringLiteral("SHOW server_version_num")).toInt() >= 150000;
    admin->executar(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE %2").arg(nomePg_, m.bancoPg) +
                    (copiaDireta ? QStringLiteral(" STRATEGY FILE_COPY") : QString()));
    cfg = configPg(nomePg_);
  }
  ord::definirConexao(ord::Banco::abrir(cfg));
  sessao(chaves_);
}

MundoGrande::~MundoGrande() {
  // Closed first, so the copy has no connection of this program when its database is dropped or,
  // on SQLite, when dir_ is destroyed after this body.
  ord::definirConexao(nullptr);
  MDL_GLOBAIS::LIMPA_ESTADO();
  if (motor_ == ord::Motor::PostgreSQL) {
    // A destructor must not let an exception out, which would end the process, so a failed drop is
    // passed over.
    try {
      ord::Banco::abrir(configPg(QStringLiteral("postgres")))
          ->executar(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nomePg_));
    } catch (const ord::ErroBanco&) {
    }
  }
}

}  // namespace bench
