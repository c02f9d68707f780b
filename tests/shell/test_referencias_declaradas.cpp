// Every declared reference is checked where every write passes: for each
// column of each table that declares one (platform/referencia.h), a row
// inserted through Banco::inserir naming a target row that does not exist
// is refused, and one naming a target in any of its declared end states is
// refused with that state's message; nothing is written either way. A live
// target lets the same row in, and the row is then not moved onto a gone
// one by an update. The cases come from the declarations and the rows from
// the migrated schema (the columns a row must name), so a new declaration is
// in this test the moment it is made.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QStringList>
#include <QTime>

#include <functional>
#include <optional>

#include "platform/banco.h"
#include "platform/dominio_numero.h"
#include "platform/erro.h"
#include "platform/recusa.h"
#include "platform/referencia.h"
#include "support/banco_teste.h"
#include "support/esquema.h"

namespace test_referencias_declaradas {

namespace {

// A value that a column a row must name takes, within what its declaration allows.
QVariant valorMinimo(const QString& tabela, const teste::ColunaDoEsquema& c) {
  if (c.numerica()) {
    const ord::DominiosDaTabela* d = ord::dominiosDe(tabela);
    const ord::DominioNumero* n = d ? d->de(c.nome) : nullptr;
    return n && n->sinal == ord::Sinal::Positivo ? 1 : 0;
  }
  const QString& t = c.tipoNoBanco;
  if (t.contains(QLatin1String("timestamp")) || t.contains(QLatin1String("datetime"))) {
    return QDateTime(QDate(2024, 3, 5), QTime(10, 0));
  }
  if (t.contains(QLatin1String("date"))) return QDate(2024, 3, 5);
  if (t.contains(QLatin1String("time"))) return QTime(10, 0);
  return QStringLiteral("x");
}

class ReferenciasDeclaradas : public teste::ComBanco {
 protected:
  const QList<teste::ColunaDoEsquema>& colunas(const QString& tabela) {
    auto it = esquema.find(tabela.toUpper());
    if (it == esquema.end()) it = esquema.insert(tabela.toUpper(), teste::colunasDoEsquema(db(), tabela));
    return *it;
  }
  QString chave(const QString& tabela) {
    for (const teste::ColunaDoEsquema& c : colunas(tabela)) {
      if (c.chave) return c.nome;
    }
    return {};
  }
  // The columns a new row of the table must name, each with a value it
  // takes: a reference a row must name points to a live row made for it.
  ord::Valores minima(const QString& tabela, int profundidade) {
    ord::Valores v;
    const ord::ReferenciasDaTabela* refs = ord::referenciasDe(tabela);
    for (const teste::ColunaDoEsquema& c : colunas(tabela)) {
      if (c.chave || !c.exigida) continue;
      const ord::Referencia* r = refs ? refs->de(c.nome) : nullptr;
      const ord::AlvoDeReferencia* a = r ? ord::alvoDe(r->alvo) : nullptr;
      if (a && profundidade < 4) v.emplace_back(c.nome, novaLinha(a->vivo().tabela, {}, profundidade + 1));
      else v.emplace_back(c.nome, r ? QVariant(0) : valorMinimo(tabela, c));
    }
    return v;
  }
  // A new row of the table, in the given state (the column set to 1; none: live).
  qint64 novaLinha(const QString& tabela, const QString& estado, int profundidade = 0) {
    ord::Valores v = minima(tabela, profundidade);
    if (!estado.isEmpty()) v.emplace_back(estado, 1);
    return db().inserir(tabela, chave(tabela), v);
  }
  qint64 linhas(const QString& tabela) {
    return db().escalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toLongLong();
  }
  // The insert of a row naming `id` in `coluna`: the refusal's text, or nothing when written.
  std::optional<QString> inserir(const QString& tabela, const QString& coluna, qint64 id) {
    ord::Valores v;
    for (const auto& [c, valor] : minima(tabela, 0)) {
      if (c.compare(coluna, Qt::CaseInsensitive) != 0) v.emplace_back(c, valor);
    }
    v.emplace_back(coluna, id);
    const qint64 antes = linhas(tabela);
    try {
      gravada = db().inserir(tabela, chave(tabela), v);
    } catch (const ord::Recusa& r) {
      EXPECT_EQ(linhas(tabela), antes) << "gravado apesar da recusa";
      return r.texto();
    }
    return std::nullopt;
  }
  QMap<QString, QList<teste::ColunaDoEsquema>> esquema;  // read once per table
  qint64 gravada = 0;  // the key of the last row inserir wrote
};

TEST_P(ReferenciasDeclaradas, CadaReferenciaRecusaOAlvoAusenteECadaEstadoDele) {
  ASSERT_FALSE(ord::tabelasComReferencias().empty()) << "as declarações do programa não foram ligadas";
  for (const ord::ReferenciasDaTabela* declarada : ord::tabelasComReferencias()) {
    const QString linha = declarada->tabela();
    for (const ord::Referencia& ref : declarada->referencias()) {
      SCOPED_TRACE((declarada->tabela() + QLatin1Char('.') + ref.coluna + QStringLiteral(" -> ") + ref.alvo).toStdString());
      const ord::AlvoDeReferencia* a = ord::alvoDe(ref.alvo);
      ASSERT_NE(a, nullptr) << "alvo sem declaração";
      const ord::Vivo& v = a->vivo();
      // Each case in a transaction undone at its end: the rows it makes go with it.
      const auto caso = [&](const std::function<void()>& corpo) {
        ord::Transacao t(db());
        try {
          corpo();
        } catch (const ord::Erro& e) {
          ADD_FAILURE() << e.texto().toStdString();
        }
      };

      caso([&] {
        const qint64 ausente =
            db().escalar(QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1000 FROM %2").arg(v.chave, v.tabela)).toLongLong();
        const std::optional<QString> recusa = inserir(linha, ref.coluna, ausente);
        ASSERT_TRUE(recusa.has_value()) << "gravada apontando para uma linha que não existe";
        EXPECT_FALSE(recusa->trimmed().isEmpty());
      });
      for (const ord::EstadoFinal& e : v.estados) {
        caso([&] {
          SCOPED_TRACE(e.coluna.toStdString());
          const qint64 id = novaLinha(v.tabela, e.coluna);
          const std::optional<QString> recusa = inserir(linha, ref.coluna, id);
          ASSERT_TRUE(recusa.has_value()) << "gravada apontando para uma linha em " << e.coluna.toStdString();
          EXPECT_EQ(*recusa, e.mensagem.contains(QLatin1String("%1")) ? e.mensagem.arg(id) : e.mensagem);
        });
      }
      // A live target lets the row in; the row is not moved onto a gone one after.
      caso([&] {
        const qint64 id = novaLinha(v.tabela, {});
        const std::optional<QString> recusa = inserir(linha, ref.coluna, id);
        ASSERT_FALSE(recusa.has_value()) << "recusada com o alvo vivo: " << recusa->toStdString();
        const qint64 escrita = gravada;
        const QString chaveDaLinha = chave(linha);
        for (const ord::EstadoFinal& e : v.estados) {
          SCOPED_TRACE(e.coluna.toStdString());
          const qint64 acabado = novaLinha(v.tabela, e.coluna);
          try {
            db().atualizar(linha, chaveDaLinha, escrita, {{ref.coluna, acabado}});
            ADD_FAILURE() << "mudada para uma linha em " << e.coluna.toStdString();
          } catch (const ord::Recusa& r) {
            EXPECT_EQ(r.texto(), e.mensagem.contains(QLatin1String("%1")) ? e.mensagem.arg(acabado) : e.mensagem);
          }
          EXPECT_EQ(db().escalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(ref.coluna, linha, chaveDaLinha),
                                 {escrita})
                        .toLongLong(),
                    id);
        }
      });
    }
  }
}

ORDANIX_NOS_DOIS_MOTORES(ReferenciasDeclaradas);

}  // namespace

}  // namespace test_referencias_declaradas
