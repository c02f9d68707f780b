#pragma once
// The audit's rules, one file per subsystem in this folder, each adding its
// broken rules to r; auditoria.cpp calls them in its order.
#include <QDateTime>
#include <QMap>
#include <QPair>
#include <QStringList>

#include <cmath>

#include "platform/banco.h"
#include "platform/dominio_numero.h"
#include "platform/referencia.h"
#include "support/esquema.h"

namespace teste::regras {

// The balance changes told to the audit (aceitarSemMovimento), by warehouse and item.
using SemMovimento = QMap<QPair<qint64, qint64>, double>;

inline ord::Banco& b() { return ord::CONEXAO_BANCO(); }

inline qint64 centavos(double v) { return static_cast<qint64>(std::llround(v * 100.0)); }
inline bool difere(double a, double c) { return std::fabs(a - c) > 0.000001; }

// Every stored value below zero in the amount columns of a document's header
// table, one line each: "<documento> <key>: <column> <value>".
inline void semNegativos(QStringList& r, const QString& documento, const QString& tabela, const QString& chave,
                         const QStringList& colunas) {
  QStringList abaixo;
  for (const QString& c : colunas) abaixo << c + QStringLiteral(" < 0");
  const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 ORDER BY %1")
                          .arg(chave, colunas.join(QStringLiteral(", ")), tabela, abaixo.join(QStringLiteral(" OR ")));
  for (const auto& l : b().consultar(sql)) {
    for (const QString& c : colunas) {
      if (!l.nulo(c) && l.numero(c) < 0) {
        r << QStringLiteral("%1 %2: %3 %4").arg(documento, l.texto(chave), c, l.texto(c));
      }
    }
  }
}

// Every stored number outside its declared domain (platform/dominio_numero.h):
// below zero where its sign takes none, above its largest value, with more
// decimals than a column that refuses them keeps. One statement per table,
// the rows with any declared number. One line each: "<TABELA>.<coluna> <valor>".
inline void numerosNosDominios(QStringList& r) {
  for (const ord::DominiosDaTabela* t : ord::tabelasComDominio()) {
    // A table whose numbers are all free (its 0/1 marks) has nothing to hold to a domain.
    if (t->dominios().empty()) continue;
    QStringList colunas, algum;
    for (const ord::DominioNumero& d : t->dominios()) {
      colunas << d.coluna;
      algum << d.coluna + QStringLiteral(" IS NOT NULL");
    }
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                            .arg(colunas.join(QStringLiteral(", ")), t->tabela(), algum.join(QStringLiteral(" OR ")));
    for (const auto& l : b().consultar(sql)) {
      for (const ord::DominioNumero& d : t->dominios()) {
        if (l.nulo(d.coluna)) continue;
        const double v = l.numero(d.coluna);
        if (ord::foraDoDominio(d, v, d.coluna)) {
          r << QStringLiteral("%1.%2 %3").arg(t->tabela(), d.coluna, QString::number(v, 'g', 17));
        }
      }
    }
  }
}

// No document's total is below zero, whatever its declaration says: the
// voucher's, the sales order's (ordered, invoiced, open), the quote's, the
// purchase order's, the invoice's and the goods receipt's, a title's final
// value and open balance. One line each: "<TABELA> <key>: total <coluna> <valor>".
inline void totaisSemNegativos(QStringList& r) {
  struct Total {
    const char* tabela;
    const char* chave;
    QStringList colunas;
  };
  const Total totais[] = {
      {"VALES", "ID_VALE", {"Valor_Total_Vale"}},
      {"PEDIDO_VENDA", "ID_PEDIDO_VENDA", {"Valor_Total_Pedido", "Valor_Total_Faturado", "Valor_Total_Saldo"}},
      {"ORCAMENTO", "ID_ORCAMENTO", {"Valor_Total"}},
      {"COMPRAS_PEDIDO", "ID_PEDIDO_COMPRA", {"Total_Produtos", "Total_Pedido"}},
      {"NOTA_FISCAL_SAIDA", "ID_NOTA_FISCAL_SAIDA", {"TT_VALOR_PRODUTOS", "TT_VALOR_NOTA"}},
      {"NOTA_FISCAL_ENTRADA", "ID_NOTA_FISCAL_ENTRADA", {"TT_VALOR_PRODUTOS", "TT_VALOR_NOTA"}},
      {"C_PAGAR_RECEBER", "ID_C_PAGAR_RECEBER", {"Valor_Final", "Valor_Saldo"}},
  };
  for (const Total& t : totais) {
    QStringList abaixo;
    for (const QString& c : t.colunas) abaixo << c + QStringLiteral(" < 0");
    const QString chave = QString::fromLatin1(t.chave);
    for (const auto& l : b().consultar(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 ORDER BY %1")
                                           .arg(chave, t.colunas.join(QStringLiteral(", ")),
                                                QString::fromLatin1(t.tabela), abaixo.join(QStringLiteral(" OR "))))) {
      for (const QString& c : t.colunas) {
        if (!l.nulo(c) && l.numero(c) < 0) {
          r << QStringLiteral("%1 %2: total %3 %4").arg(QString::fromLatin1(t.tabela), l.texto(chave), c, l.texto(c));
        }
      }
    }
  }
}

// When a row was last changed, by its stamps (no stamp: never).
inline QDateTime mudanca(const ord::Linha& l, const QString& data = QStringLiteral("DATA_ULT_ALT"),
                         const QString& hora = QStringLiteral("HORA_ULT_ALT")) {
  if (l.nulo(data)) return {};
  return QDateTime(l.data(data), l.valor(hora).toTime());
}

// A document that ended (the condition on its row D, "D.EXCLUIDO <> 0") and
// its lines: no live line was written into it after its end. Where the end
// takes the lines with it, or is refused while the document has one (the
// delete of a sales order, of a production order), a live line is that fault
// by itself; where the lines stay as they are (a voucher, a quote, a goods
// receipt), a live line changed after the document's own last change, the
// end, is (a change in the same second counts as before it).
struct FimDeDocumento {
  QString nome;          // as the broken rule names the document
  QString tabela, chave;
  QString linhas, chaveLinha;
  QString fim;
  bool levaAsLinhas = false;
};
inline void linhasDeDocumentoAcabado(QStringList& r, const FimDeDocumento& f) {
  for (const auto& l : b().consultar(
           QStringLiteral("SELECT L.%1 AS LINHA, D.%2 AS DOCUMENTO, L.DATA_ULT_ALT, L.HORA_ULT_ALT, "
                          "D.DATA_ULT_ALT AS DATA_FIM, D.HORA_ULT_ALT AS HORA_FIM FROM %3 L JOIN %4 D "
                          "ON D.%2 = L.%2 WHERE L.EXCLUIDO = 0 AND (%5) ORDER BY L.%1")
               .arg(f.chaveLinha, f.chave, f.linhas, f.tabela, f.fim))) {
    const QDateTime linha = mudanca(l), fim = mudanca(l, QStringLiteral("DATA_FIM"), QStringLiteral("HORA_FIM"));
    if (f.levaAsLinhas || (linha.isValid() && fim.isValid() && linha > fim)) {
      r << QStringLiteral("%1 %2 acabado com a linha viva %3 gravada depois")
               .arg(f.nome, l.texto("DOCUMENTO"), l.texto("LINHA"));
    }
  }
}

// Over every declared reference to a document (platform/referencia.h): no
// live row was written pointing to the document after it ended (one of its
// states set, its last change the end), where both rows keep the
// last-change stamps. One line each: "<TABELA> <key> acabado com a linha viva
// <TABELA_LINHA> <key> gravada depois".
inline void linhasSobDocumentosAcabados(QStringList& r) {
  for (const ord::ReferenciasDaTabela* t : ord::tabelasComReferencias()) {
    const ColunasDaTabela linhas = colunasDaTabela(b(), t->tabela());
    if (linhas.chave.isEmpty() || !linhas.tem(QStringLiteral("EXCLUIDO")) || !linhas.tem(QStringLiteral("DATA_ULT_ALT")) ||
        !linhas.tem(QStringLiteral("HORA_ULT_ALT"))) {
      continue;
    }
    for (const ord::Referencia& ref : t->referencias()) {
      const ord::AlvoDeReferencia* a = ord::alvoDe(ref.alvo);
      if (!a || !a->documento() || a->vivo().estados.empty()) continue;
      const ord::Vivo& v = a->vivo();
      const ColunasDaTabela doc = colunasDaTabela(b(), v.tabela);
      if (!doc.tem(QStringLiteral("DATA_ULT_ALT")) || !doc.tem(QStringLiteral("HORA_ULT_ALT"))) continue;
      QStringList fim;
      for (const ord::EstadoFinal& e : v.estados) fim << QStringLiteral("D.%1 <> 0").arg(e.coluna);
      FimDeDocumento f{v.tabela, v.tabela, v.chave, t->tabela(), linhas.chave, fim.join(QStringLiteral(" OR "))};
      for (const auto& l : b().consultar(
               QStringLiteral("SELECT L.%1 AS LINHA, D.%2 AS DOCUMENTO, L.DATA_ULT_ALT, L.HORA_ULT_ALT, "
                              "D.DATA_ULT_ALT AS DATA_FIM, D.HORA_ULT_ALT AS HORA_FIM FROM %3 L JOIN %4 D "
                              "ON D.%2 = L.%5 WHERE L.EXCLUIDO = 0 AND (%6) ORDER BY L.%1")
                   .arg(f.chaveLinha, f.chave, f.linhas, f.tabela, ref.coluna, f.fim))) {
        const QDateTime linha = mudanca(l), acabou = mudanca(l, QStringLiteral("DATA_FIM"), QStringLiteral("HORA_FIM"));
        if (linha.isValid() && acabou.isValid() && linha > acabou) {
          r << QStringLiteral("%1 %2 acabado com a linha viva %3 %4 gravada depois")
                   .arg(v.tabela, l.texto("DOCUMENTO"), t->tabela(), l.texto("LINHA"));
        }
      }
    }
  }
}

}  // namespace teste::regras
