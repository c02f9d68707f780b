// The schema's numbers and references are a closed list: every numeric
// column of every table of the migrated schema, on each engine, is the
// table's key, a declared number (its sign, largest value and decimals), a
// declared reference (its target and what makes the target gone), or a free
// column with its reason. A new column without either fails here, and so
// does a declaration of a column the schema no longer has.
#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>

#include "platform/dominio_numero.h"
#include "platform/referencia.h"
#include "support/banco_teste.h"
#include "support/esquema.h"

namespace test_esquema_declarado {

namespace {

using teste::ColunaDoEsquema;

bool pareceChave(const QString& coluna) { return coluna.startsWith(QLatin1String("ID_"), Qt::CaseInsensitive); }

using ord::ColunaLivre;

const ColunaLivre* livreEm(const std::vector<ColunaLivre>& livres, const QString& coluna) {
  for (const ColunaLivre& l : livres) {
    if (l.coluna.compare(coluna, Qt::CaseInsensitive) == 0) return &l;
  }
  return nullptr;
}

// The most integer digits each integer type holds whole.
int inteirosDoTipo(const QString& tipo) {
  if (tipo == QLatin1String("smallint")) return 4;
  if (tipo == QLatin1String("integer")) return 9;
  if (tipo == QLatin1String("bigint")) return 18;
  return 0;
}

class EsquemaDeclarado : public teste::ComBanco {};

TEST_P(EsquemaDeclarado, CadaColunaNumericaEhChaveNumeroDeclaradoReferenciaOuLivreComMotivo) {
  const teste::Esquema esquema = teste::lerEsquema(db());
  ASSERT_GT(esquema.size(), 80);
  QMap<QString, QStringList> faltas;  // by table
  const auto falta = [&](const QString& tabela, const QString& texto) { faltas[tabela] << texto; };

  for (auto it = esquema.cbegin(); it != esquema.cend(); ++it) {
    const QString& tabela = it.key();
    const ord::DominiosDaTabela* dominios = ord::dominiosDe(tabela);
    const ord::ReferenciasDaTabela* referencias = ord::referenciasDe(tabela);
    for (const ColunaDoEsquema& c : it.value()) {
      if (c.chave || !c.numerica()) continue;
      const ord::DominioNumero* d = dominios ? dominios->de(c.nome) : nullptr;
      const ColunaLivre* livreNumero = dominios ? livreEm(dominios->livres(), c.nome) : nullptr;
      const ord::Referencia* r = referencias ? referencias->de(c.nome) : nullptr;
      const ColunaLivre* livreReferencia = referencias ? livreEm(referencias->livres(), c.nome) : nullptr;
      const int declaracoes = (d ? 1 : 0) + (livreNumero ? 1 : 0) + (r ? 1 : 0) + (livreReferencia ? 1 : 0);
      if (declaracoes == 0) {
        falta(tabela, QStringLiteral("%1 (%2): %3").arg(c.nome, c.tipo,
                                                        pareceChave(c.nome) ? QStringLiteral("referência sem declaração")
                                                                            : QStringLiteral("número sem declaração")));
        continue;
      }
      if (declaracoes > 1) falta(tabela, c.nome + QStringLiteral(": declarada mais de uma vez"));
      // A company is deleted at another workstation like any register: the
      // row written for the logged one names it as a reference too.
      if (c.nome.compare(QLatin1String("ID_EMPRESA"), Qt::CaseInsensitive) == 0 &&
          !(r && r->alvo.compare(QLatin1String("EMPRESAS"), Qt::CaseInsensitive) == 0)) {
        falta(tabela, c.nome + QStringLiteral(": a empresa da linha não é declarada referência a EMPRESAS"));
      }
      if (pareceChave(c.nome) && (d || livreNumero)) {
        falta(tabela, c.nome + QStringLiteral(": uma chave de outra linha é declarada como referência (ou livre dela)"));
      }
      for (const ColunaLivre* l : {livreNumero, livreReferencia}) {
        if (l && l->motivo.trimmed().isEmpty()) falta(tabela, c.nome + QStringLiteral(": livre sem motivo"));
      }
      if (d && c.tipo != QLatin1String("real")) {
        // What the integer column holds whole: no decimals, no more digits than its type.
        if (d->casas != 0) falta(tabela, c.nome + QStringLiteral(": coluna inteira declarada com casas decimais"));
        if (d->inteiros > inteirosDoTipo(c.tipo)) {
          falta(tabela, QStringLiteral("%1: %2 dígitos declarados não cabem num %3").arg(c.nome).arg(d->inteiros).arg(c.tipo));
        }
      }
      if (r) {
        const ord::AlvoDeReferencia* a = ord::alvoDe(r->alvo);
        if (!a) falta(tabela, QStringLiteral("%1: o alvo %2 não declara quando a linha acabou").arg(c.nome, r->alvo));
        else if (!esquema.contains(a->vivo().tabela.toUpper())) {
          falta(tabela, QStringLiteral("%1: o alvo %2 não está no esquema").arg(c.nome, r->alvo));
        }
      }
    }
  }

  // Declarations of what the schema does not hold (gone stale).
  const auto colunaExiste = [&](const QString& tabela, const QString& coluna) {
    for (const ColunaDoEsquema& c : esquema.value(tabela.toUpper())) {
      if (c.numerica() && c.nome.compare(coluna, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
  };
  for (const ord::DominiosDaTabela* t : ord::tabelasComDominio()) {
    if (!esquema.contains(t->tabela().toUpper())) falta(t->tabela(), QStringLiteral("tabela declarada fora do esquema"));
    for (const ord::DominioNumero& d : t->dominios()) {
      if (!colunaExiste(t->tabela(), d.coluna)) falta(t->tabela(), d.coluna + QStringLiteral(": número declarado fora do esquema"));
    }
    for (const ColunaLivre& l : t->livres()) {
      if (!colunaExiste(t->tabela(), l.coluna)) falta(t->tabela(), l.coluna + QStringLiteral(": livre fora do esquema"));
    }
  }
  for (const ord::ReferenciasDaTabela* t : ord::tabelasComReferencias()) {
    if (!esquema.contains(t->tabela().toUpper())) falta(t->tabela(), QStringLiteral("tabela declarada fora do esquema"));
    for (const ord::Referencia& r : t->referencias()) {
      if (!colunaExiste(t->tabela(), r.coluna)) falta(t->tabela(), r.coluna + QStringLiteral(": referência fora do esquema"));
    }
    for (const ColunaLivre& l : t->livres()) {
      if (!colunaExiste(t->tabela(), l.coluna)) falta(t->tabela(), l.coluna + QStringLiteral(": livre fora do esquema"));
    }
  }
  for (const ord::AlvoDeReferencia* a : ord::alvosDeReferencia()) {
    const ord::Vivo& v = a->vivo();
    if (!colunaExiste(v.tabela, v.chave)) falta(v.tabela, v.chave + QStringLiteral(": chave do alvo fora do esquema"));
    for (const ord::EstadoFinal& e : v.estados) {
      if (!colunaExiste(v.tabela, e.coluna)) falta(v.tabela, e.coluna + QStringLiteral(": estado do alvo fora do esquema"));
    }
  }

  QStringList texto;
  int total = 0;
  for (auto it = faltas.cbegin(); it != faltas.cend(); ++it) {
    texto << it.key() + QStringLiteral(":\n    ") + it.value().join(QStringLiteral("\n    "));
    total += static_cast<int>(it.value().size());
  }
  EXPECT_EQ(total, 0) << texto.join(QLatin1Char('\n')).toStdString();
}

ORDANIX_NOS_DOIS_MOTORES(EsquemaDeclarado);

}  // namespace

}  // namespace test_esquema_declarado
