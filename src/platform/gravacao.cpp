#include "platform/gravacao.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>

#include <iterator>
#include <optional>
#include <vector>

#include "platform/recusa.h"

namespace ord {

DataHora agoraLocal() {
  // Every stamp of a save asks the time. Converted to local time by the C
  // library, each asking reads the zone file's status again (a system call,
  // when TZ is not set): the zone's offset from UTC is asked once a minute
  // instead. Offsets change on whole minutes, so a minute of UTC has one.
  constexpr qint64 kMinuto = 60 * 1000, kDia = 24 * 60 * kMinuto;
  constexpr qint64 kDiaJuliano1970 = 2440588;
  thread_local qint64 inicio = 0, fim = 0;  // the minute the offset holds for
  thread_local qint64 desvio = 0;           // milliseconds
  const qint64 agora = QDateTime::currentMSecsSinceEpoch();
  if (agora < inicio || agora >= fim) {
    inicio = agora - agora % kMinuto;
    fim = inicio + kMinuto;
    desvio = QDateTime::fromMSecsSinceEpoch(agora).offsetFromUtc() * qint64{1000};
  }
  const qint64 local = agora + desvio;
  const qint64 dia = local >= 0 ? local / kDia : (local - kDia + 1) / kDia;
  return {QDate::fromJulianDay(kDiaJuliano1970 + dia), QTime::fromMSecsSinceStartOfDay(static_cast<int>(local - dia * kDia))};
}

QTime horaLocalAgora() { return agoraLocal().hora; }

QTime horaAoSegundo(const QTime& t) { return {t.hour(), t.minute(), t.second()}; }

namespace {

// The stamps appended to a row's values.
void anexarCarimboCadastro(Valores& v, const Carimbo& c) {
  v.emplace_back(QStringLiteral("DATA_CADASTRO"), c.data);
  v.emplace_back(QStringLiteral("USUARIO_CADASTRO"), c.usuario);
}

void anexarCarimboUltAlt(Valores& v, const Carimbo& c) {
  v.emplace_back(QStringLiteral("DATA_ULT_ALT"), c.data);
  v.emplace_back(QStringLiteral("HORA_ULT_ALT"), c.hora);
  v.emplace_back(QStringLiteral("USUARIO_ULT_ALT"), c.usuario);
}

}  // namespace

Valores carimboCadastro(const Carimbo& c) {
  Valores v;
  anexarCarimboCadastro(v, c);
  return v;
}

Valores carimboUltAlt(const Carimbo& c) {
  Valores v;
  anexarCarimboUltAlt(v, c);
  return v;
}

namespace {

// The statement of a sequence's highest number, kept per sequence and engine
// (a document's lines are numbered one after another, each asking it with
// the same text, which is then not put together again for each line); a
// few dozen sequences at most, the list emptied should it ever fill.
struct TextoDoMaior {
  Motor motor;
  QString tabela, coluna, escopo, condicao;
  bool texto;
  QString sql;
};

std::vector<TextoDoMaior>& textosDoMaior() {
  thread_local std::vector<TextoDoMaior> guardados;
  return guardados;
}

const QString* textoDoMaiorGuardado(Motor motor, const Numeracao& n) {
  for (const TextoDoMaior& t : textosDoMaior()) {
    if (t.motor == motor && t.texto == n.texto && t.tabela == n.tabela && t.coluna == n.coluna &&
        t.escopo == n.escopo && t.condicao == n.condicao) {
      return &t.sql;
    }
  }
  return nullptr;
}

}  // namespace

qint64 proximoNumero(Banco& b, const Numeracao& n, const QVariant& escopo, qint64 exceto) {
  // Without a newest row that decides, the highest + 1, by the kept text.
  if (n.recentePor.isEmpty()) {
    if (const QString* sql = textoDoMaiorGuardado(b.motor(), n)) {
      const QVariant maior = b.escalar(*sql, n.escopo.isEmpty() ? Params{} : Params{escopo});
      return (maior.isValid() && !maior.isNull() ? maior.toLongLong() : 0) + 1;
    }
  }
  QString valor = n.coluna;
  if (n.texto) {
    // Only texts made of digits count, compared as numbers; 18 digits always
    // fit a 64-bit integer.
    valor = b.motor() == Motor::PostgreSQL
                ? QStringLiteral("CASE WHEN %1 ~ '^[0-9]{1,18}$' THEN CAST(%1 AS BIGINT) END").arg(n.coluna)
                : QStringLiteral("CASE WHEN %1 <> '' AND %1 NOT GLOB '*[^0-9]*' AND LENGTH(%1) <= 18 "
                                 "THEN CAST(%1 AS INTEGER) END")
                      .arg(n.coluna);
  }
  QStringList condicoes;
  Params params;
  if (!n.escopo.isEmpty()) {
    condicoes << n.escopo + QStringLiteral(" = ?");
    params << escopo;
  }
  if (!n.condicao.isEmpty()) condicoes << QLatin1Char('(') + n.condicao + QLatin1Char(')');
  if (exceto != 0 && !n.recentePor.isEmpty()) {
    condicoes << n.recentePor + QStringLiteral(" <> ?");
    params << exceto;
  }
  const QString onde =
      condicoes.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
  if (!n.recentePor.isEmpty()) {
    const std::optional<Linha> recente =
        b.primeira(QStringLiteral("SELECT %1 AS N FROM %2%3 ORDER BY %4 DESC").arg(valor, n.tabela, onde, n.recentePor) +
                       b.limite(1),
                   params);
    if (recente && !recente->nulo(QStringLiteral("N"))) {
      const qint64 seguinte = recente->inteiro(QStringLiteral("N")) + 1;
      Params tomado = params;
      tomado << (n.texto ? QVariant(QString::number(seguinte)) : QVariant(seguinte));
      const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1%2%3 = ?")
                              .arg(n.tabela, onde.isEmpty() ? QStringLiteral(" WHERE ") : onde + QStringLiteral(" AND "),
                                   n.coluna);
      if (b.escalar(sql, tomado).toLongLong() == 0) return seguinte;
    }
  }
  const QString sql = QStringLiteral("SELECT MAX(%1) FROM %2").arg(valor, n.tabela) + onde;
  if (n.recentePor.isEmpty()) {
    std::vector<TextoDoMaior>& guardados = textosDoMaior();
    if (guardados.size() >= 64) guardados.clear();
    guardados.push_back({b.motor(), n.tabela, n.coluna, n.escopo, n.condicao, n.texto, sql});
  }
  const QVariant maior = b.escalar(sql, params);
  return (maior.isValid() && !maior.isNull() ? maior.toLongLong() : 0) + 1;
}

void travarNumeracao(Banco& b, const Numeracao& n, const QVariant& escopo) {
  if (b.motor() != Motor::PostgreSQL) return;
  // The key names the sequence the same way on every workstation: table,
  // column and scope, as 64-bit FNV-1a of their text. Two sequences that
  // happened to share a key would only take turns.
  const QByteArray nome = (n.tabela.toLower() + QLatin1Char('.') + n.coluna.toLower() + QLatin1Char(':') +
                           (escopo.isNull() ? QString() : escopo.toString()))
                              .toUtf8();
  quint64 chave = 14695981039346656037ULL;
  for (const char c : nome) {
    chave ^= static_cast<unsigned char>(c);
    chave *= 1099511628211ULL;
  }
  b.executar(QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {static_cast<qint64>(chave)});
}

namespace {

// gravarComNumero; umComando: gravar writes one statement. SQLite undoes a
// statement it refuses by itself and leaves the transaction as it was before
// it, so inside the caller's transaction such a write needs no save point of
// its own (each one keeps a journal of the pages changed under it, for
// nothing: a refusal there leaves the same rows as the save point undone).
qint64 gravarNumerado(Banco& b, const Numeracao& n, const QVariant& escopo,
                      const std::function<qint64(qint64)>& gravar, qint64 exceto, bool umComando) {
  const bool pontoProprio = !umComando || b.motor() != Motor::SQLite || b.profundidadeTransacao() == 0;
  qint64 anterior = 0;
  for (int tentativa = 1;; ++tentativa) {
    // A save point of its own: on PostgreSQL a refused statement spoils the
    // transaction until it is rolled back to before that statement.
    std::optional<Transacao> t;
    if (pontoProprio) t.emplace(b);
    // Drawn one workstation after the other: the next one waits here until
    // this one's transaction ends, and then reads the number it wrote.
    travarNumeracao(b, n, escopo);
    const qint64 numero = proximoNumero(b, n, escopo, exceto);
    try {
      const qint64 r = gravar(numero);
      if (t) t->confirmar();
      return r;
    } catch (const ErroBanco& e) {
      if (e.tipo() != ErroBanco::Tipo::Unico || tentativa >= kTentativasNumero || numero == anterior) throw;
      anterior = numero;
    }
  }
}

}  // namespace

qint64 gravarComNumero(Banco& b, const Numeracao& n, const QVariant& escopo,
                       const std::function<qint64(qint64)>& gravar, qint64 exceto) {
  return gravarNumerado(b, n, escopo, gravar, exceto, false);
}

Numeracao numeracaoDe(const Tabela& t) { return {t.nome, t.numero, t.numeroTexto, t.pai, t.condicaoNumero, {}}; }

qint64 inserirLinha(Banco& b, const Tabela& t, Valores valores, const Carimbo& c, qint64 pai) {
  // The stamps, the parent and the caller's values, moved in (not copied:
  // an item's row has a hundred-odd), with room for the number.
  Valores v;
  v.reserve(valores.size() + 7);
  if (t.carimboCadastro) anexarCarimboCadastro(v, c);
  if (t.carimboUltAlt) anexarCarimboUltAlt(v, c);
  if (!t.pai.isEmpty()) v.emplace_back(t.pai, pai);
  v.insert(v.end(), std::make_move_iterator(valores.begin()), std::make_move_iterator(valores.end()));
  if (t.numero.isEmpty()) return b.inserir(t.nome, t.chave, v);
  return gravarNumerado(
      b, numeracaoDe(t), pai,
      [&](qint64 numero) {
        // The number goes last for this try only (a refused number is drawn again).
        v.emplace_back(t.numero, t.numeroTexto ? QVariant(QString::number(numero)) : QVariant(numero));
        try {
          const qint64 id = b.inserir(t.nome, t.chave, v);
          v.pop_back();
          return id;
        } catch (...) {
          v.pop_back();
          throw;
        }
      },
      0, true);
}

qint64 gravarLinha(Banco& b, const Tabela& t, qint64 id, Valores valores, const Carimbo& c, qint64 pai) {
  if (id > 0) {
    atualizarLinha(b, t, id, std::move(valores), c);
    return id;
  }
  return inserirLinha(b, t, std::move(valores), c, pai);
}

Vivo vivoDe(const Tabela& t) { return {t.nome, t.chave, t.estados}; }

void exigirLinhaViva(Banco& b, const Tabela& t, qint64 id, bool exclusao) {
  if (t.estados.empty() && t.documentos.empty()) return;
  // The documents first: their rows are locked before the line's.
  if (!t.documentos.empty()) {
    QStringList colunas;
    for (const DocumentoDaLinha& d : t.documentos) colunas << d.coluna;
    const std::optional<Linha> l = b.primeira(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(colunas.join(QStringLiteral(", ")), t.nome, t.chave),
        {id});
    if (!l && t.estados.empty()) throw Recusa(MSG_REGISTRO_EXCLUIDO);
    // A line's delete changes its document: every state of the document counts.
    for (const DocumentoDaLinha& d : t.documentos) {
      const qint64 documento = l ? l->inteiro(d.coluna) : 0;
      if (documento > 0) exigirVivo(b, d.vivo, documento);
    }
  }
  if (!t.estados.empty()) {
    exigirVivo(b, vivoDe(t), id, exclusao);
    return;
  }
  // No state of its own: the row is only locked, and refused when it no longer exists.
  const QString trava = b.motor() == Motor::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString();
  if (!b.primeira(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(t.chave, t.nome) + trava, {id})) {
    throw Recusa(MSG_REGISTRO_EXCLUIDO);
  }
}

void atualizarLinha(Banco& b, const Tabela& t, qint64 id, Valores valores, const Carimbo& c) {
  exigirLinhaViva(b, t, id);
  Valores v;
  v.reserve(valores.size() + 3);
  if (t.carimboUltAlt) anexarCarimboUltAlt(v, c);
  v.insert(v.end(), std::make_move_iterator(valores.begin()), std::make_move_iterator(valores.end()));
  if (b.atualizar(t.nome, t.chave, id, v) == 0) throw Recusa(MSG_REGISTRO_EXCLUIDO);
}

bool excluirLinha(Banco& b, const Tabela& t, qint64 id, const Carimbo& c) {
  if (t.exclusao != Exclusao::Nenhuma) exigirLinhaViva(b, t, id, true);
  // A table with no states is not read first: a row no longer there is
  // found by the write itself, which then touched nothing, and refused as an
  // edit of it is.
  int linhas = 0;
  switch (t.exclusao) {
    case Exclusao::Logica: {
      Valores v = t.carimboUltAlt ? carimboUltAlt(c) : Valores{};
      v.emplace_back(QStringLiteral("EXCLUIDO"), 1);
      linhas = b.atualizar(t.nome, t.chave, id, v);
      break;
    }
    case Exclusao::SoMarca:
      linhas = b.atualizar(t.nome, t.chave, id, {{QStringLiteral("EXCLUIDO"), 1}});
      break;
    case Exclusao::Fisica:
      linhas = b.executar(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t.nome, t.chave), {id});
      break;
    case Exclusao::Nenhuma:
      return false;
  }
  if (linhas == 0) throw Recusa(MSG_REGISTRO_EXCLUIDO);
  return true;
}

}  // namespace ord
