#include "platform/referencia.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "platform/recusa.h"

namespace ord {

namespace {

QHash<QString, const ReferenciasDaTabela*>& registroDeReferencias() {
  static QHash<QString, const ReferenciasDaTabela*> r;
  return r;
}

QHash<QString, const AlvoDeReferencia*>& registroDeAlvos() {
  static QHash<QString, const AlvoDeReferencia*> r;
  return r;
}

template <typename T>
const T* procurar(const QHash<QString, const T*>& r, const QString& tabela) {
  if (r.isEmpty()) return nullptr;
  // The writers name their tables in capitals: found as given first.
  if (const auto achada = r.constFind(tabela); achada != r.constEnd()) return *achada;
  return r.value(tabela.toUpper(), nullptr);
}

QString mensagemDe(const QString& m, qint64 id) { return m.contains(QLatin1String("%1")) ? m.arg(id) : m; }

// The pointed row `id` read again and locked; Recusa when it is gone.
void exigirAlvo(Banco& b, const Referencia& r, qint64 id) {
  const AlvoDeReferencia* a = alvoDe(r.alvo);
  // Every target declares its key and its states (the schema's test holds
  // each declared reference to it): a reference to an undeclared one is a
  // declaration left unfinished, not a row to guess at.
  if (!a) {
    throw std::logic_error(QStringLiteral("verificarReferencias: %1 aponta para %2, que não declara a sua linha viva")
                               .arg(r.coluna, r.alvo)
                               .toStdString());
  }
  const Vivo& v = a->vivo();
  QStringList colunas{v.chave};
  for (const EstadoFinal& e : v.estados) colunas << e.coluna;
  QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(colunas.join(QStringLiteral(", ")), v.tabela, v.chave);
  if (b.motor() == Motor::PostgreSQL) sql += a->documento() ? QStringLiteral(" FOR UPDATE") : QStringLiteral(" FOR SHARE");
  const std::optional<Linha> l = b.primeira(sql, {id});
  if (!l) {
    const QString m = !a->ausente().isEmpty() ? a->ausente() : !v.estados.empty() ? v.estados.front().mensagem : QString();
    throw Recusa(m.isEmpty() ? QStringLiteral("O registro %1 de %2 não existe mais: foi excluído em outra estação. "
                                              "Nada foi gravado.")
                                   .arg(id)
                                   .arg(v.tabela)
                             : mensagemDe(m, id));
  }
  for (const EstadoFinal& e : v.estados) {
    if (l->logico(e.coluna)) throw Recusa(mensagemDe(e.mensagem, id));
  }
}

// The targets this thread's connection already read and locked in the
// transaction it is in (its generation): the lock holds them as they were
// read until the transaction ends (PostgreSQL; SQLite's write transaction
// holds the whole file), so a writer of many rows for one document, company
// or participant reads each once. A rollback, a save point's too, starts
// the list anew (the save point took its locks with it), and so does an
// update of a target through Banco::atualizar (the row this transaction
// deletes is read again by the next row that points to it).
struct AlvosLidos {
  const Banco* banco = nullptr;
  quint64 geracao = 0;
  QSet<QString> chaves;
};
thread_local AlvosLidos tAlvosLidos;

QString chaveLida(const QString& tabela, qint64 id) { return tabela.toUpper() + QLatin1Char(':') + QString::number(id); }

bool alvoJaLido(const Banco& b, const QString& tabela, qint64 id) {
  return b.profundidadeTransacao() > 0 && tAlvosLidos.banco == &b && tAlvosLidos.geracao == b.geracaoTransacao() &&
         tAlvosLidos.chaves.contains(chaveLida(tabela, id));
}

void exigirAlvoUmaVez(Banco& b, const Referencia& r, qint64 id) {
  if (alvoJaLido(b, r.alvo, id)) return;
  exigirAlvo(b, r, id);
  if (b.profundidadeTransacao() == 0) return;
  if (tAlvosLidos.banco != &b || tAlvosLidos.geracao != b.geracaoTransacao()) {
    tAlvosLidos = {&b, b.geracaoTransacao(), {}};
  }
  tAlvosLidos.chaves.insert(chaveLida(r.alvo, id));
}

void esquecerAlvo(const Banco& b, const QString& tabela, qint64 id) {
  if (tAlvosLidos.banco == &b) tAlvosLidos.chaves.remove(chaveLida(tabela, id));
}

qint64 chaveDe(const QVariant& valor) {
  if (valor.isNull() || !valor.isValid()) return 0;
  bool ok = false;
  const qint64 id = valor.toLongLong(&ok);
  return ok ? id : 0;
}

}  // namespace

ReferenciasDaTabela::ReferenciasDaTabela(QString tabela, std::vector<Referencia> referencias,
                                         std::vector<ColunaLivre> livres)
    : tabela_(std::move(tabela)), referencias_(std::move(referencias)), livres_(std::move(livres)) {
  if (registroDeReferencias().contains(tabela_.toUpper())) {
    qFatal("ReferenciasDaTabela: %s declarada duas vezes", qPrintable(tabela_));
  }
  registroDeReferencias().insert(tabela_.toUpper(), this);
}

const Referencia* ReferenciasDaTabela::de(QStringView coluna) const {
  for (const Referencia& r : referencias_) {
    if (r.coluna.size() == coluna.size() && QStringView(r.coluna).compare(coluna, Qt::CaseInsensitive) == 0) return &r;
  }
  return nullptr;
}

AlvoDeReferencia::AlvoDeReferencia(Vivo vivo, QString ausente, bool documento)
    : vivo_(std::move(vivo)), ausente_(std::move(ausente)), documento_(documento) {
  if (registroDeAlvos().contains(vivo_.tabela.toUpper())) {
    qFatal("AlvoDeReferencia: %s declarado duas vezes", qPrintable(vivo_.tabela));
  }
  registroDeAlvos().insert(vivo_.tabela.toUpper(), this);
}

const ReferenciasDaTabela* referenciasDe(const QString& tabela) { return procurar(registroDeReferencias(), tabela); }

const AlvoDeReferencia* alvoDe(const QString& tabela) { return procurar(registroDeAlvos(), tabela); }

std::vector<const ReferenciasDaTabela*> tabelasComReferencias() {
  std::vector<const ReferenciasDaTabela*> v;
  for (const ReferenciasDaTabela* t : std::as_const(registroDeReferencias())) v.push_back(t);
  std::sort(v.begin(), v.end(), [](auto* a, auto* b) { return a->tabela() < b->tabela(); });
  return v;
}

std::vector<const AlvoDeReferencia*> alvosDeReferencia() {
  std::vector<const AlvoDeReferencia*> v;
  for (const AlvoDeReferencia* a : std::as_const(registroDeAlvos())) v.push_back(a);
  std::sort(v.begin(), v.end(), [](auto* a, auto* b) { return a->vivo().tabela < b->vivo().tabela; });
  return v;
}

void verificarReferencias(Banco& b, const QString& tabela, const QString& colunaChave, qint64 id,
                          const Valores& valores) {
  if (id > 0) esquecerAlvo(b, tabela, id);
  const ReferenciasDaTabela* t = referenciasDe(tabela);
  if (!t) return;
  // The references this write names, with the keys it writes.
  std::vector<std::pair<const Referencia*, qint64>> escritas;
  for (const auto& [coluna, valor] : valores) {
    if (const Referencia* r = t->de(coluna)) escritas.emplace_back(r, chaveDe(valor));
  }
  if (escritas.empty()) return;
  // An update reads only what it changes: the row it already points to
  // stays, gone or not (an old line keeps its item).
  if (id > 0) {
    QStringList colunas;
    for (const auto& [r, chave] : escritas) colunas << r->coluna;
    const std::optional<Linha> antes = b.primeira(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(colunas.join(QStringLiteral(", ")), tabela, colunaChave),
        {id});
    if (antes) {
      for (auto& [r, chave] : escritas) {
        if (antes->inteiro(r->coluna) == chave) chave = 0;
      }
    }
  }
  for (const auto& [r, chave] : escritas) {
    if (chave > 0) exigirAlvoUmaVez(b, *r, chave);
  }
}

void verificarReferencias(Banco& b, const QString& tabela, const QStringList& colunas, const Params& valores) {
  const ReferenciasDaTabela* t = referenciasDe(tabela);
  if (!t) return;
  if (colunas.size() != valores.size()) {
    throw std::invalid_argument("verificarReferencias: as colunas e os valores não se correspondem");
  }
  for (qsizetype i = 0; i < colunas.size(); ++i) {
    if (const Referencia* r = t->de(colunas[i])) {
      if (const qint64 chave = chaveDe(valores[i]); chave > 0) exigirAlvoUmaVez(b, *r, chave);
    }
  }
}

}  // namespace ord
