#include "finance/mdl_fluxo_caixa.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <map>

#include "platform/banco.h"
#include "platform/dominio_numero.h"
#include "platform/referencia.h"
#include "platform/erro.h"
#include "platform/formato.h"
#include "platform/recusa.h"

namespace MDL_FLUXO_CAIXA {

namespace {

using ord::Params;

// The settlements the cash counts: live and uncancelled, of live and
// uncancelled titles of the company.
const QString kFiltroBaixas = QStringLiteral(
    " WHERE ID_EMPRESA = ? AND EXCLUIDO = 0 AND CANCELADA = 0 AND EXCLUIDO_TITULO = 0 AND CANCELADA_TITULO = 0");
// What one settlement does to the cash: receipts add, payments subtract; a
// title flagged both ways is a receivable.
const QString kLiquido = QStringLiteral(
    "CASE WHEN C_RECEBER <> 0 THEN COALESCE(Valor_Baixa, 0) "
    "WHEN C_PAGAR <> 0 THEN -COALESCE(Valor_Baixa, 0) ELSE 0 END");
// The manual balances that anchor the walk: live and with a value.
const QString kManualVivo =
    QStringLiteral(" AND LANCAMENTO_MANUAL <> 0 AND EXCLUIDO = 0 AND VALOR_SALDO IS NOT NULL");

Sentido sentidoDe(bool receber, bool pagar) {
  if (receber) return Sentido::Recebimento;
  if (pagar) return Sentido::Pagamento;
  return Sentido::Nenhum;
}

// The running balance is money: kept to the cent, so the same settlements
// give the same balance whatever order or grouping summed them.
double somar(double saldo, double v) { return ord::arredondar(saldo + v); }

// Reads the settlements of [de, ate], day then key order, calling fn for each.
template <class Fn>
void lerBaixas(ord::Banco& banco, qint64 empresa, const QDate& de, const QDate& ate, Fn&& fn) {
  ord::Cursor c = banco.cursor(
      QStringLiteral("SELECT ID_C_PAGAR_RECEBER_MOV, ID_C_PAGAR_RECEBER, ID_EMPRESA, Data_Baixa, C_RECEBER, C_PAGAR, "
                     "Valor_Baixa, ID_BANCO, BANCO, ID_BANCO_CONTA, Conta, ID_ENTIDADE, RazaoSocial, CNPJ, "
                     "NotaFiscal, Titulo FROM CON_C_PAGAR_RECEBER_MOV_FLUXO") +
          kFiltroBaixas +
          QStringLiteral(" AND Data_Baixa >= ? AND Data_Baixa <= ? ORDER BY Data_Baixa, ID_C_PAGAR_RECEBER_MOV"),
      {empresa, de, ate});
  while (c.proxima()) {
    Movimento m;
    m.idMovimento = c.inteiro(0);
    m.idTitulo = c.inteiro(1);
    m.idEmpresa = c.inteiro(2);
    m.dataBaixa = c.data(3);
    m.sentido = sentidoDe(c.logico(4), c.logico(5));
    m.valor = c.numero(6);
    m.idBanco = c.inteiro(7);
    m.banco = c.texto(8);
    m.idConta = c.inteiro(9);
    m.conta = c.texto(10);
    m.idEntidade = c.inteiro(11);
    m.razaoSocial = c.texto(12);
    m.cnpj = c.texto(13);
    m.notaFiscal = c.texto(14);
    m.titulo = c.texto(15);
    fn(std::move(m));
  }
}

// Walks the days of [inicio, fim] from `saldo`, applying the settlements
// (already in day and key order) and, on a manual day, its value.
void caminhar(Movimentacao& mv, const QDate& inicio, const QDate& fim, double saldo,
              std::vector<Movimento>& baixas, const std::map<QDate, double>& manuais) {
  std::size_t k = 0;
  for (QDate d = inicio; d <= fim; d = d.addDays(1)) {
    DiaMovimento dia;
    dia.dia = d;
    dia.saldoInicial = saldo;
    for (; k < baixas.size() && baixas[k].dataBaixa == d; ++k) {
      Movimento& m = baixas[k];
      if (m.sentido == Sentido::Recebimento) {
        saldo = somar(saldo, m.valor);
        mv.totalRecebido = somar(mv.totalRecebido, m.valor);
      } else if (m.sentido == Sentido::Pagamento) {
        saldo = somar(saldo, -m.valor);
        mv.totalPago = somar(mv.totalPago, m.valor);
      }
      m.saldo = saldo;
      dia.movimentos.push_back(std::move(m));
    }
    const auto manual = manuais.find(d);
    if (manual != manuais.end()) {
      saldo = manual->second;
      dia.manual = true;
    }
    dia.saldoFinal = saldo;
    mv.dias.push_back(std::move(dia));
  }
}

// A day as Qt::ISODate writes it ("2024-03-05"), written here for the years
// 1 to 9999 (a year of days is 366 of them; Qt's writer costs thousands of
// instructions each); another year as Qt writes it.
void anexarDataIso(QByteArray& destino, const QDate& d) {
  int ano = 0, mes = 0, dia = 0;
  d.getDate(&ano, &mes, &dia);
  if (ano < 1 || ano > 9999) {
    destino += d.toString(Qt::ISODate).toLatin1();
    return;
  }
  const char t[10] = {static_cast<char>('0' + ano / 1000), static_cast<char>('0' + ano / 100 % 10),
                      static_cast<char>('0' + ano / 10 % 10), static_cast<char>('0' + ano % 10), '-',
                      static_cast<char>('0' + mes / 10), static_cast<char>('0' + mes % 10), '-',
                      static_cast<char>('0' + dia / 10), static_cast<char>('0' + dia % 10)};
  destino.append(t, sizeof t);
}

// The shortest text that reads back as the same double (std::to_chars gives
// it without a locale); a value that is not finite as Qt writes it.
void anexarReal(QByteArray& destino, double v) {
  char t[32];
  const auto [fim, ec] = std::to_chars(t, t + sizeof t, v);
  if (!std::isfinite(v) || ec != std::errc()) {
    destino += QByteArray::number(v, 'g', QLocale::FloatingPointShortest);
    return;
  }
  destino.append(t, fim - t);
}

const QString kConflitoDoDia = QStringLiteral(
    " ON CONFLICT (ID_EMPRESA, DATA_SALDO) DO UPDATE SET VALOR_SALDO = excluded.VALOR_SALDO "
    "WHERE C_PAGAR_RECEBER_MOV_SALDOS.LANCAMENTO_MANUAL = 0");

// Stores the closing balance of every day walked but the manual ones. On
// PostgreSQL the whole range goes in one statement, the days and balances as
// two arrays (a year is otherwise 366 round trips), inserted in day order as
// the rows one by one would be; the values go as the texts a bound value
// would (ISO dates, the shortest text that reads back as the same double), so
// the stored year is the same. SQLite steps one prepared statement per day,
// which costs it no round trip.
void guardarDias(ord::Banco& banco, qint64 empresa, const std::vector<DiaMovimento>& dias,
                 const std::map<QDate, bool>& manuais, const ord::Carimbo& c) {
  // The statements below are not the shared writer's: what it would check
  // is checked here first, each computed balance as a typed one and the
  // company once for every row, so that a balance past its domain is a
  // refusal, nothing written.
  const QString tabela = QStringLiteral("C_PAGAR_RECEBER_MOV_SALDOS");
  ord::verificarReferencias(banco, tabela, {QStringLiteral("ID_EMPRESA")}, {empresa});
  for (const DiaMovimento& d : dias) {
    if (!manuais.count(d.dia)) ord::verificarDominios(tabela, {QStringLiteral("VALOR_SALDO")}, {d.saldoFinal});
  }
  if (banco.motor() == ord::Motor::PostgreSQL) {
    QByteArray datas("{"), saldos("{");
    datas.reserve(static_cast<qsizetype>(dias.size()) * 11 + 2);
    saldos.reserve(static_cast<qsizetype>(dias.size()) * 12 + 2);
    for (const DiaMovimento& d : dias) {
      if (manuais.count(d.dia)) continue;
      if (datas.size() > 1) {
        datas += ',';
        saldos += ',';
      }
      anexarDataIso(datas, d.dia);
      anexarReal(saldos, d.saldoFinal);
    }
    if (datas.size() == 1) return;
    datas += '}';
    saldos += '}';
    banco.executar(
        QStringLiteral("INSERT INTO C_PAGAR_RECEBER_MOV_SALDOS (ID_EMPRESA, DATA_SALDO, VALOR_SALDO, DATA_CADASTRO, "
                       "USUARIO_CADASTRO) SELECT CAST(? AS BIGINT), d, v, CAST(? AS DATE), CAST(? AS VARCHAR) "
                       "FROM unnest(CAST(? AS DATE[]), CAST(? AS DOUBLE PRECISION[])) WITH ORDINALITY AS x(d, v, n) "
                       "ORDER BY n") +
            kConflitoDoDia,
        {empresa, c.data, c.usuario, QString::fromLatin1(datas), QString::fromLatin1(saldos)});
    return;
  }
  std::vector<Params> lotes;
  lotes.reserve(dias.size());
  for (const DiaMovimento& d : dias) {
    if (manuais.count(d.dia)) continue;
    lotes.push_back({empresa, d.dia, d.saldoFinal, c.data, c.usuario});
  }
  if (lotes.empty()) return;
  banco.executarLote(QStringLiteral("INSERT INTO C_PAGAR_RECEBER_MOV_SALDOS (ID_EMPRESA, DATA_SALDO, VALOR_SALDO, "
                                    "DATA_CADASTRO, USUARIO_CADASTRO) VALUES (?, ?, ?, ?, ?)") +
                         kConflitoDoDia,
                     lotes);
}

}  // namespace

std::pair<QDate, QDate> SEMANA_DE(const QDate& dia) {
  // Monday = 1 ... Sunday = 7: a Sunday belongs to the week before it.
  const int desvio = dia.dayOfWeek() - 1;
  const QDate segunda = dia.addDays(-(dia.dayOfWeek() == 7 ? 6 : desvio));
  return {segunda, segunda.addDays(5)};
}

void CONFERE_PERIODO(const QDate& inicio, const QDate& fim) {
  if (fim >= inicio) return;
  throw ord::Recusa(QStringLiteral("A Data Final (%1) é anterior à Data Inicial (%2).\n"
                                 "Digite uma Data Final igual ou posterior à Data Inicial.")
                      .arg(ord::dataBr(fim), ord::dataBr(inicio)));
}

qint64 DIAS_DO_PERIODO(const QDate& inicio, const QDate& fim) { return inicio.daysTo(fim) + 1; }

double DiaFluxo::saldoProvisao() const { return ord::arredondar(provisaoReceber - provisaoPagar); }
double DiaFluxo::saldoDiario() const { return ord::arredondar(recebido - pago); }

SaldoTransportado SALDO_TRANSPORTADO(ord::Banco& banco, qint64 empresa, const QDate& dia) {
  SaldoTransportado r;
  const std::optional<ord::Linha> ancora = banco.primeira(
      QStringLiteral("SELECT DATA_SALDO, VALOR_SALDO FROM C_PAGAR_RECEBER_MOV_SALDOS WHERE ID_EMPRESA = ? "
                     "AND DATA_SALDO < ?") +
          kManualVivo + QStringLiteral(" ORDER BY DATA_SALDO DESC") + banco.limite(1),
      {empresa, dia});
  QString sql = QStringLiteral("SELECT COUNT(*), SUM(") + kLiquido +
                QStringLiteral(") FROM CON_C_PAGAR_RECEBER_MOV_FLUXO") + kFiltroBaixas +
                QStringLiteral(" AND Data_Baixa < ?");
  Params p{empresa, dia};
  if (ancora) {
    sql += QStringLiteral(" AND Data_Baixa > ?");
    p.emplace_back(ancora->data(QStringLiteral("DATA_SALDO")));
  }
  ord::Cursor c = banco.cursor(sql, p);
  const bool temBaixas = c.proxima() && c.inteiro(0) > 0;
  const double liquido = temBaixas ? c.numero(1) : 0;
  if (ancora) {
    r.valor = somar(ancora->numero(QStringLiteral("VALOR_SALDO")), liquido);
    r.manualNaVespera = ancora->data(QStringLiteral("DATA_SALDO")) == dia.addDays(-1);
    r.precedido = true;
    return r;
  }
  r.valor = ord::arredondar(liquido);
  r.precedido = temBaixas || banco.escalar(QStringLiteral("SELECT 1 FROM C_PAGAR_RECEBER_MOV_SALDOS WHERE "
                                                         "ID_EMPRESA = ? AND DATA_SALDO < ?") +
                                               banco.limite(1),
                                           {empresa, dia})
                                 .isValid();
  return r;
}

Movimentacao CARREGA_MOVIMENTACAO(ord::Banco& banco, qint64 empresa, const QDate& inicio, const QDate& fim,
                                  const ord::Carimbo& c) {
  CONFERE_PERIODO(inicio, fim);
  ord::Transacao t(banco);
  Movimentacao mv;
  const SaldoTransportado entrada = SALDO_TRANSPORTADO(banco, empresa, inicio);
  if (entrada.precedido) mv.abertura = Abertura{inicio.addDays(-1), entrada.valor, entrada.manualNaVespera};

  std::map<QDate, double> manuais;  // the anchoring manual days of the range
  std::map<QDate, bool> qualquerManual;  // every manual row of the range, kept as it is
  {
    ord::Cursor m = banco.cursor(
        QStringLiteral("SELECT DATA_SALDO, VALOR_SALDO, EXCLUIDO FROM C_PAGAR_RECEBER_MOV_SALDOS WHERE ID_EMPRESA = ? "
                       "AND DATA_SALDO >= ? AND DATA_SALDO <= ? AND LANCAMENTO_MANUAL <> 0"),
        {empresa, inicio, fim});
    while (m.proxima()) {
      const QDate d = m.data(0);
      qualquerManual[d] = true;
      if (!m.nulo(1) && m.inteiro(2) == 0) manuais[d] = m.numero(1);
    }
  }
  std::vector<Movimento> baixas;
  lerBaixas(banco, empresa, inicio, fim, [&](Movimento m) { baixas.push_back(std::move(m)); });
  caminhar(mv, inicio, fim, entrada.valor, baixas, manuais);

  // A computed day is inserted or rewritten; a manual row is never touched
  // (the update's condition), and the unique day index makes two stations
  // storing the same day meet in one row.
  guardarDias(banco, empresa, mv.dias, qualquerManual, c);
  t.confirmar();
  return mv;
}

Movimentacao MOVIMENTACAO_DO_DIA(ord::Banco& banco, qint64 empresa, const QDate& dia) {
  Movimentacao mv;
  std::vector<Movimento> baixas;
  lerBaixas(banco, empresa, dia, dia, [&](Movimento m) { baixas.push_back(std::move(m)); });
  caminhar(mv, dia, dia, 0, baixas, {});
  return mv;
}

Fluxo CARREGA_FLUXO_CAIXA(ord::Banco& banco, qint64 empresa, const QDate& inicio, const QDate& fim) {
  Fluxo f;
  if (fim < inicio) return f;
  for (QDate d = inicio; d <= fim; d = d.addDays(1)) f.dias.push_back(DiaFluxo{.dia = d});
  const auto indice = [&](const QDate& d) { return static_cast<std::size_t>(inicio.daysTo(d)); };
  // Each view once for the range, one row per day.
  const auto ler = [&](const QString& visao, const QString& data, const QString& valor, double DiaFluxo::*campo) {
    ord::Cursor c = banco.cursor(QStringLiteral("SELECT %1, %2 FROM %3 WHERE ID_EMPRESA = ? AND %1 >= ? AND %1 <= ?")
                                     .arg(data, valor, visao),
                                 {empresa, inicio, fim});
    while (c.proxima()) {
      const std::size_t i = indice(c.data(0));
      if (i < f.dias.size()) f.dias[i].*campo += c.numero(1);
    }
  };
  ler(QStringLiteral("CON_C_RECEBER_PROVISAO_DIARIA"), QStringLiteral("Data_Vencimento"),
      QStringLiteral("Saldo_Receber_Provisao"), &DiaFluxo::provisaoReceber);
  ler(QStringLiteral("CON_C_PAGAR_PROVISAO_DIARIA"), QStringLiteral("Data_Vencimento"),
      QStringLiteral("Saldo_Pagar_Provisao"), &DiaFluxo::provisaoPagar);
  ler(QStringLiteral("CON_C_RECEBER_TOTAL_BAIXAS_DIARIAS"), QStringLiteral("Data_Baixa"),
      QStringLiteral("Valor_Total_Baixas_Receber"), &DiaFluxo::recebido);
  ler(QStringLiteral("CON_C_PAGAR_TOTAL_BAIXAS_DIARIAS"), QStringLiteral("Data_Baixa"),
      QStringLiteral("Valor_Total_Baixas_Pagar"), &DiaFluxo::pago);

  // The stored balances; a day without one (or with a NULL one) repeats the
  // day before it, 0 before the first.
  std::vector<std::optional<double>> guardados(f.dias.size());
  ord::Cursor c = banco.cursor(QStringLiteral("SELECT DATA_SALDO, VALOR_SALDO FROM C_PAGAR_RECEBER_MOV_SALDOS "
                                              "WHERE ID_EMPRESA = ? AND DATA_SALDO >= ? AND DATA_SALDO <= ?"),
                               {empresa, inicio, fim});
  while (c.proxima()) {
    const std::size_t i = indice(c.data(0));
    if (i < guardados.size() && !c.nulo(1)) guardados[i] = c.numero(1);
  }
  double acumulado = 0;
  for (std::size_t i = 0; i < f.dias.size(); ++i) {
    if (guardados[i]) acumulado = *guardados[i];
    f.dias[i].acumulado = acumulado;
  }
  return f;
}

Atualizacao ATUALIZA(ord::Banco& banco, qint64 empresa, const QDate& inicio, const QDate& fim,
                     const ord::Carimbo& c) {
  ord::Transacao t(banco);
  Atualizacao a;
  a.movimentacao = CARREGA_MOVIMENTACAO(banco, empresa, inicio, fim, c);
  a.fluxo = CARREGA_FLUXO_CAIXA(banco, empresa, inicio, fim);
  a.fluxo.abertura = a.movimentacao.abertura;
  t.confirmar();
  return a;
}

namespace {

// A day's balance is money of the books: negative when more was paid than
// came in, as the walk of the days computes it and as it is typed.
const ord::DominiosDaTabela kDominiosSaldos(
    QStringLiteral("C_PAGAR_RECEBER_MOV_SALDOS"),
    {[] {
      ord::DominioNumero d =
          ord::dominioValor(QStringLiteral("VALOR_SALDO"), QStringLiteral("Valor Saldo"), ord::Sinal::Qualquer);
      d.excecao = QStringLiteral("a cash balance goes below zero on the days that pay more than came in");
      return d;
    }()},
    ord::marcas({"LANCAMENTO_MANUAL", "EXCLUIDO"}));

// The balances are the logged company's, never written for one deleted at
// another workstation.
const ord::ReferenciasDaTabela kReferenciasSaldos(QStringLiteral("C_PAGAR_RECEBER_MOV_SALDOS"),
                                                  {{QStringLiteral("ID_EMPRESA"), QStringLiteral("EMPRESAS")}});

}  // namespace

const std::vector<ord::RegraColuna>& COLUNAS_SALDO() {
  using ord::Fonte;
  using ord::Vazio;
  static const std::vector<ord::RegraColuna> r = {
      {.coluna = QStringLiteral("DATA_SALDO"), .caixa = QStringLiteral("txt_DataSaldo"),
       .rotulo = QStringLiteral("Data Saldo"), .fonte = Fonte::Data, .vazio = Vazio::Nulo},
      // Loaded as the plain number (decimal comma, no thousands point), at
      // the declared size: more digits are refused naming the box.
      ord::regraDoDominio({.coluna = QStringLiteral("VALOR_SALDO"), .caixa = QStringLiteral("txt_ValorSaldo"),
                           .rotulo = QStringLiteral("Valor Saldo"), .fonte = Fonte::Numero, .vazio = Vazio::Nulo,
                           .casas = 2},
                          *kDominiosSaldos.de(u"VALOR_SALDO")),
  };
  return r;
}

qint64 SALVAR_SALDO(ord::Banco& banco, qint64 empresa, qint64 idEditando, const QDate& dia, double valor,
                    const ord::Carimbo& c) {
  ord::Transacao t(banco);
  const QVariant doDia = banco.escalar(
      QStringLiteral("SELECT ID_MOV_SALDOS FROM C_PAGAR_RECEBER_MOV_SALDOS WHERE ID_EMPRESA = ? AND DATA_SALDO = ?"),
      {empresa, dia});
  // A deleted row still holds its day (the day index counts every row): a
  // balance typed for that day brings it back, or it would be saved unseen.
  ord::Valores v = {{"DATA_SALDO", dia}, {"VALOR_SALDO", valor}, {"LANCAMENTO_MANUAL", 1}, {"EXCLUIDO", 0}};
  for (auto& par : ord::carimboUltAlt(c)) v.push_back(par);
  qint64 id = 0;
  if (doDia.isValid()) {
    id = doDia.toLongLong();
  } else if (idEditando != 0 &&
             banco.escalar(QStringLiteral("SELECT ID_MOV_SALDOS FROM C_PAGAR_RECEBER_MOV_SALDOS WHERE "
                                          "ID_MOV_SALDOS = ? AND ID_EMPRESA = ?"),
                           {idEditando, empresa})
                 .isValid()) {
    id = idEditando;
  }
  if (id != 0) {
    banco.atualizar(QStringLiteral("C_PAGAR_RECEBER_MOV_SALDOS"), QStringLiteral("ID_MOV_SALDOS"), id, v);
  } else {
    v.emplace_back("ID_EMPRESA", empresa);
    for (auto& par : ord::carimboCadastro(c)) v.push_back(par);
    id = banco.inserir(QStringLiteral("C_PAGAR_RECEBER_MOV_SALDOS"), QStringLiteral("ID_MOV_SALDOS"), v);
  }
  t.confirmar();
  return id;
}

std::vector<TituloDia> TITULOS_DO_DIA(ord::Banco& banco, qint64 empresa, const QDate& dia) {
  std::vector<TituloDia> r;
  ord::Cursor c = banco.cursor(
      QStringLiteral("SELECT ID_C_PAGAR_RECEBER, Data_Vencimento, ID_EMPRESA, ID_ENTIDADE, RazaoSocial, CNPJ, "
                     "NotaFiscal, Titulo, C_RECEBER, C_PAGAR, Valor_Final, Valor_Saldo FROM CON_C_PAGAR_RECEBER "
                     "WHERE Data_Vencimento = ? AND ID_EMPRESA = ? AND EXCLUIDO = 0 AND CANCELADA = 0 "
                     "ORDER BY ID_C_PAGAR_RECEBER"),
      {dia, empresa});
  while (c.proxima()) {
    TituloDia t;
    t.idTitulo = c.inteiro(0);
    t.vencimento = c.data(1);
    t.idEmpresa = c.inteiro(2);
    t.idEntidade = c.inteiro(3);
    t.razaoSocial = c.texto(4);
    t.cnpj = c.texto(5);
    t.notaFiscal = c.texto(6);
    t.titulo = c.texto(7);
    t.sentido = sentidoDe(c.logico(8), c.logico(9));
    t.valorFinal = c.numero(10);
    if (t.sentido == Sentido::Recebimento) t.saldo = c.numero(11);
    else if (t.sentido == Sentido::Pagamento) t.saldo = -c.numero(11);
    r.push_back(std::move(t));
  }
  return r;
}

}  // namespace MDL_FLUXO_CAIXA
