#include "relatorio/exportacao_relatorio.h"

#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "platform/arquivo_texto.h"
#include "platform/formato.h"
#include "platform/planilha_xlsx.h"
#include "relatorio/motor_relatorio.h"

namespace ord::relatorio {

namespace {

// What a cell holds, by the format the report prints its column with.
enum class Tipo { Texto, Numero, Data };

struct Coluna {
  QString titulo;
  int indice = -1;  // in the report's rows; -1: a group's label
  QString formato;
  Tipo tipo = Tipo::Texto;
  int minimas = 0, maximas = 10;  // numbers: decimals always shown, at most
  std::unique_ptr<Modelo> rotulo;  // a group's label
  QString prefixo;                 // the label's caption, cut from its value ("Cliente: ")
};

Tipo tipoDoFormato(const QString& formato) {
  if (formato.compare(QLatin1String("dd/mm/yyyy"), Qt::CaseInsensitive) == 0) return Tipo::Data;
  if (formato.contains(QLatin1Char('0')) || formato.contains(QLatin1Char('#'))) return Tipo::Numero;
  return Tipo::Texto;
}

// The report's pattern in the spreadsheet's notation: one thousands mark, the
// decimals it always shows ("###,##0.00#######" -> "#,##0.00#######").
QString formatoPlanilha(const QString& formato) {
  const qsizetype ponto = formato.indexOf(QLatin1Char('.'));
  QString inteira = ponto < 0 ? formato : formato.left(ponto);
  const QString decimais = ponto < 0 ? QString() : formato.mid(ponto);
  inteira = inteira.contains(QLatin1Char(',')) ? QStringLiteral("#,##0") : QStringLiteral("0");
  return inteira + decimais;
}

class Exportacao {
 public:
  explicit Exportacao(const Relatorio& r) : r_(r), t_(r.dados()) {
    linhas_.resize(static_cast<std::size_t>(t_.linhas()));
    std::iota(linhas_.begin(), linhas_.end(), qint64{0});
    const Definicao& d = r.definicao();
    // The groups first: their labels as the lists print them, or the column that starts them.
    for (const Grupo& g : d.grupos) {
      Coluna c;
      if (!g.rotulo.isEmpty()) {
        c.rotulo = std::make_unique<Modelo>(g.rotulo);
        const QString primeiro = t_.linhas() ? c.rotulo->montar(ambiente(0)) : QString();
        const qsizetype dois = primeiro.indexOf(QStringLiteral(": "));
        c.titulo = dois > 0 ? primeiro.left(dois) : g.nome;
        if (dois > 0) c.prefixo = primeiro.left(dois + 2);
      } else {
        c.titulo = g.nome;
        c.indice = t_.indice(g.campo);
      }
      colunas_.push_back(std::move(c));
    }
    if (!d.colunasTabela.empty()) {
      for (const ColunaTabela& ct : d.colunasTabela) adicionar(ct.campo, Modelo(ct.titulo).montar(ambiente(-1)), ct.formato);
    } else {
      // A report given by sections: the fields its detail prints, left to right.
      std::vector<const Elemento*> elementos;
      for (const auto& e : d.detalhe.elementos) elementos.push_back(e.get());
      std::stable_sort(elementos.begin(), elementos.end(), [](const Elemento* a, const Elemento* b) {
        return a->geometria().left() < b->geometria().left();
      });
      QStringList vistos;
      for (const Elemento* e : elementos) {
        for (const QString& campo : e->campos()) {
          if (vistos.contains(campo, Qt::CaseInsensitive)) continue;
          vistos << campo;
          adicionar(campo, QString(campo).replace(QLatin1Char('_'), QLatin1Char(' ')), QString());
        }
      }
    }
  }

  const std::vector<Coluna>& colunas() const { return colunas_; }
  qint64 linhas() const { return t_.linhas(); }

  // The cell of row `linha`, column `c`, as a value of its kind.
  QVariant valor(qint64 linha, const Coluna& c) const {
    if (c.rotulo) {
      QString texto = c.rotulo->montar(ambiente(linha));
      if (!c.prefixo.isEmpty() && texto.startsWith(c.prefixo)) texto.remove(0, c.prefixo.size());
      return texto;
    }
    const QVariant& v = t_.valor(linha, c.indice);
    if (v.isNull()) return {};
    switch (c.tipo) {
      case Tipo::Numero: {
        bool ok = false;
        const double x = v.toDouble(&ok);
        return ok ? QVariant(x) : QVariant(v.toString());
      }
      case Tipo::Data: {
        QDate d = v.typeId() == QMetaType::QDate       ? v.toDate()
                  : v.typeId() == QMetaType::QDateTime ? v.toDateTime().date()
                                                       : QDate::fromString(v.toString().left(10), Qt::ISODate);
        return d.isValid() ? QVariant(d) : QVariant(v.toString());
      }
      case Tipo::Texto:
        break;
    }
    if (!c.formato.isEmpty()) return formatarValor(v, c.formato);
    return v;
  }

 private:
  void adicionar(const QString& campo, const QString& titulo, const QString& formato) {
    Coluna c;
    c.titulo = titulo;
    c.indice = t_.indice(campo);
    if (c.indice < 0) return;
    c.formato = formato;
    c.tipo = tipoDoFormato(formato);
    if (formato.isEmpty()) {
      // Without a pattern the value says what it is.
      const QVariant& v = t_.linhas() ? t_.valor(0, c.indice) : QVariant();
      const int id = v.typeId();
      if (id == QMetaType::QDate) c.tipo = Tipo::Data;
      if (id == QMetaType::Double || id == QMetaType::Int || id == QMetaType::LongLong) c.tipo = Tipo::Numero;
    }
    const qsizetype ponto = formato.indexOf(QLatin1Char('.'));
    if (c.tipo == Tipo::Numero && !formato.isEmpty()) {
      const QString dec = ponto < 0 ? QString() : formato.mid(ponto + 1);
      c.minimas = static_cast<int>(dec.count(QLatin1Char('0')));
      c.maximas = static_cast<int>(dec.size());
    }
    colunas_.push_back(std::move(c));
  }

  Ambiente ambiente(qint64 linha) const {
    Ambiente a;
    a.tabela = &t_;
    a.linhas = &linhas_;
    a.posicao = linha;
    a.contexto = &r_.contexto();
    a.titulo = &r_.definicao().titulo;
    a.pasta = &r_.definicao().pasta;
    return a;
  }

  const Relatorio& r_;
  const Tabela& t_;
  std::vector<qint64> linhas_;
  std::vector<Coluna> colunas_;
};

// A CSV field: quoted when it holds the separator, a quote or a line break.
void anexarCampo(QString& linha, const QString& texto) {
  if (texto.contains(QLatin1Char(';')) || texto.contains(QLatin1Char('"')) || texto.contains(QLatin1Char('\n')) ||
      texto.contains(QLatin1Char('\r'))) {
    linha += QLatin1Char('"') + QString(texto).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
  } else {
    linha += texto;
  }
}

[[noreturn]] void falhaArquivo(const QString& caminho, const QString& motivo) {
  throw ErroArquivo(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, motivo));
}

}  // namespace

void exportarPlanilha(const Relatorio& r, const QString& caminho) {
  const Exportacao x(r);
  const QString aba = r.definicao().titulo.isEmpty() ? QStringLiteral("Relatório") : r.definicao().titulo;
  // A sheet's name cannot hold []:*?/\ .
  QString nomeAba = aba;
  for (QChar& ch : nomeAba) {
    if (QStringLiteral("[]:*?/\\").contains(ch)) ch = QLatin1Char('-');
  }
  PlanilhaXlsx p(caminho, nomeAba);
  const auto& cols = x.colunas();
  for (std::size_t k = 0; k < cols.size(); ++k) p.texto(0, static_cast<int>(k), cols[k].titulo, PlanilhaXlsx::Estilo::Negrito);
  std::vector<QString> formatos;
  for (const Coluna& c : cols) formatos.push_back(c.formato.isEmpty() ? QString() : formatoPlanilha(c.formato));
  for (qint64 i = 0; i < x.linhas(); ++i) {
    const int linha = static_cast<int>(i + 1);
    for (std::size_t k = 0; k < cols.size(); ++k) {
      const QVariant v = x.valor(i, cols[k]);
      const int coluna = static_cast<int>(k);
      if (v.isNull()) continue;
      if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
        p.numero(linha, coluna, v.toDouble(), formatos[k]);
      } else if (v.typeId() == QMetaType::QDate) {
        p.data(linha, coluna, v.toDate());
      } else {
        p.texto(linha, coluna, v.toString());
      }
    }
  }
  p.concluir();
}

void exportarCsv(const Relatorio& r, const QString& caminho) {
  const Exportacao x(r);
  QSaveFile f(caminho);
  if (!f.open(QIODevice::WriteOnly)) falhaArquivo(caminho, f.errorString());
  // The byte-order mark tells a spreadsheet opened by double-click that the
  // file is UTF-8: without it the accents come out as two odd letters each.
  if (f.write("\xEF\xBB\xBF", 3) != 3) falhaArquivo(caminho, f.errorString());
  const auto& cols = x.colunas();
  QString linha;
  const auto gravar = [&] {
    linha += QStringLiteral("\r\n");
    if (f.write(linha.toUtf8()) < 0) falhaArquivo(caminho, f.errorString());
    linha.clear();
  };
  for (std::size_t k = 0; k < cols.size(); ++k) {
    if (k) linha += QLatin1Char(';');
    anexarCampo(linha, cols[k].titulo);
  }
  gravar();
  for (qint64 i = 0; i < x.linhas(); ++i) {
    for (std::size_t k = 0; k < cols.size(); ++k) {
      if (k) linha += QLatin1Char(';');
      const Coluna& c = cols[k];
      const QVariant v = x.valor(i, c);
      if (v.isNull()) continue;
      if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
        // A number as a number: no thousands mark, the decimal comma.
        if (c.formato.isEmpty()) {
          linha += textoSimples(v.toDouble());
        } else {
          anexarDecimaisAte(linha, v.toDouble(), c.minimas, c.maximas, QLatin1Char(','));
        }
      } else if (v.typeId() == QMetaType::QDate) {
        linha += dataBr(v.toDate());
      } else {
        anexarCampo(linha, v.toString());
      }
    }
    gravar();
  }
  if (!f.commit()) falhaArquivo(caminho, f.errorString());
}

}  // namespace ord::relatorio
