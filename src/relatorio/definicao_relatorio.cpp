#include "relatorio/definicao_relatorio.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

namespace ord::relatorio {


const SubRelatorio* Definicao::subrelatorio(const QString& nome) const {
  for (const auto& s : subrelatorios) {
    if (s.nome.compare(nome, Qt::CaseInsensitive) == 0) return &s;
  }
  return nullptr;
}

namespace {

[[noreturn]] void falhar(const QString& arquivo, const QString& motivo) {
  throw ErroRelatorio(QStringLiteral("Definição de relatório inválida (%1): %2").arg(arquivo, motivo));
}

QString textoDe(const QDomElement& pai, const QString& tag) {
  return pai.firstChildElement(tag).text().simplified();
}

Consulta lerConsulta(const QDomElement& pai, const QString& arquivo) {
  const QDomElement c = pai.firstChildElement(QStringLiteral("consulta"));
  if (c.isNull()) falhar(arquivo, QStringLiteral("falta <consulta>"));
  Consulta r;
  r.campos = textoDe(c, QStringLiteral("campos"));
  r.origem = textoDe(c, QStringLiteral("origem"));
  r.filtro = textoDe(c, QStringLiteral("filtro"));
  r.ordem = textoDe(c, QStringLiteral("ordem"));
  if (r.campos.isEmpty() || r.origem.isEmpty()) falhar(arquivo, QStringLiteral("<consulta> sem <campos> ou <origem>"));
  return r;
}

std::vector<Coluna> lerColunas(const QDomElement& pai, const QString& arquivo) {
  std::vector<Coluna> r;
  const QDomElement cs = pai.firstChildElement(QStringLiteral("colunas"));
  for (QDomElement e = cs.firstChildElement(QStringLiteral("coluna")); !e.isNull();
       e = e.nextSiblingElement(QStringLiteral("coluna"))) {
    Coluna c;
    c.campo = e.attribute(QStringLiteral("campo"));
    c.titulo = e.attribute(QStringLiteral("titulo"));
    c.formato = e.attribute(QStringLiteral("formato"));
    bool ok = true;
    c.largura = e.attribute(QStringLiteral("largura"), QStringLiteral("1")).toDouble(&ok);
    if (c.campo.isEmpty() || !ok || c.largura <= 0) falhar(arquivo, QStringLiteral("coluna sem campo ou com largura inválida"));
    const QString al = e.attribute(QStringLiteral("alinhamento"));
    const bool numero = c.formato.contains(QLatin1Char('0')) || c.formato.contains(QLatin1Char('#'));
    c.alinhamento = al == QLatin1String("direita")   ? Alinhamento::Direita
                    : al == QLatin1String("centro")  ? Alinhamento::Centro
                    : al == QLatin1String("esquerda") ? Alinhamento::Esquerda
                    : numero                          ? Alinhamento::Direita
                                                      : Alinhamento::Esquerda;
    c.quebra = e.attribute(QStringLiteral("quebra")) == QLatin1String("sim");
    r.push_back(c);
  }
  if (r.empty()) falhar(arquivo, QStringLiteral("nenhuma coluna"));
  return r;
}

std::vector<Total> lerTotais(const QDomElement& pai, const std::vector<Coluna>& colunas, const QString& arquivo) {
  std::vector<Total> r;
  for (QDomElement e = pai.firstChildElement(QStringLiteral("total")); !e.isNull();
       e = e.nextSiblingElement(QStringLiteral("total"))) {
    Total t;
    t.campo = e.attribute(QStringLiteral("campo"));
    const QString f = e.attribute(QStringLiteral("funcao"), QStringLiteral("soma"));
    if (f == QLatin1String("soma")) {
      t.funcao = Total::Funcao::Soma;
    } else if (f == QLatin1String("contagem")) {
      t.funcao = Total::Funcao::Contagem;
    } else {
      falhar(arquivo, QStringLiteral("função de total desconhecida \"%1\"").arg(f));
    }
    const Coluna* col = nullptr;
    for (const auto& c : colunas) {
      if (c.campo.compare(t.campo, Qt::CaseInsensitive) == 0) col = &c;
    }
    if (!col) falhar(arquivo, QStringLiteral("total de \"%1\", que não é uma coluna").arg(t.campo));
    t.formato = e.attribute(QStringLiteral("formato"));
    if (t.formato.isEmpty()) {
      t.formato = t.funcao == Total::Funcao::Contagem ? QStringLiteral("###,##0") : col->formato;
    }
    r.push_back(t);
  }
  return r;
}

}  // namespace

Definicao lerDefinicaoTexto(const QByteArray& xml, const QString& arquivo) {
  QDomDocument doc;
  QString msg;
  int linha = 0;
  if (!doc.setContent(xml, &msg, &linha)) {
    falhar(arquivo, QStringLiteral("XML mal formado na linha %1: %2").arg(linha).arg(msg));
  }
  const QDomElement raiz = doc.documentElement();
  if (raiz.tagName() != QLatin1String("relatorio")) falhar(arquivo, QStringLiteral("a raiz não é <relatorio>"));
  Definicao d;
  d.arquivo = arquivo;
  d.titulo = raiz.attribute(QStringLiteral("titulo"));
  d.subtitulo = raiz.attribute(QStringLiteral("subtitulo"));
  d.paisagem = raiz.attribute(QStringLiteral("orientacao")) == QLatin1String("paisagem");
  d.consulta = lerConsulta(raiz, arquivo);
  for (QDomElement e = raiz.firstChildElement(QStringLiteral("formula")); !e.isNull();
       e = e.nextSiblingElement(QStringLiteral("formula"))) {
    d.formulas[e.attribute(QStringLiteral("nome"))] = e.text().simplified();
  }
  d.colunas = lerColunas(raiz, arquivo);
  for (QDomElement e = raiz.firstChildElement(QStringLiteral("grupo")); !e.isNull();
       e = e.nextSiblingElement(QStringLiteral("grupo"))) {
    Grupo g;
    g.campo = e.attribute(QStringLiteral("campo"));
    if (g.campo.isEmpty()) falhar(arquivo, QStringLiteral("grupo sem campo"));
    g.rotulo = e.attribute(QStringLiteral("rotulo"), QStringLiteral("{%1}").arg(g.campo));
    g.rotuloTotal = e.attribute(QStringLiteral("rotuloTotal"));
    g.totais = lerTotais(e, d.colunas, arquivo);
    d.grupos.push_back(g);
  }
  const QDomElement totais = raiz.firstChildElement(QStringLiteral("totais"));
  if (!totais.isNull()) {
    d.totais = lerTotais(totais, d.colunas, arquivo);
    d.rotuloTotais = totais.attribute(QStringLiteral("rotulo"), QStringLiteral("Total geral"));
  }
  for (QDomElement e = raiz.firstChildElement(QStringLiteral("subrelatorio")); !e.isNull();
       e = e.nextSiblingElement(QStringLiteral("subrelatorio"))) {
    SubRelatorio s;
    s.nome = e.attribute(QStringLiteral("nome"));
    s.titulo = e.attribute(QStringLiteral("titulo"));
    s.campoPai = e.attribute(QStringLiteral("campoPai"));
    s.campoFilho = e.attribute(QStringLiteral("campoFilho"));
    if (s.nome.isEmpty() || s.campoPai.isEmpty() || s.campoFilho.isEmpty()) {
      falhar(arquivo, QStringLiteral("sub-relatório sem nome ou sem vínculo"));
    }
    s.consulta = lerConsulta(e, arquivo);
    s.colunas = lerColunas(e, arquivo);
    d.subrelatorios.push_back(s);
  }
  return d;
}

Definicao lerDefinicao(const QString& caminho) {
  if (!QFileInfo::exists(caminho)) {
    throw ErroRelatorio(QStringLiteral("O arquivo de relatório %1 não existe.").arg(QDir::toNativeSeparators(caminho)));
  }
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) {
    throw ErroRelatorio(QStringLiteral("Não foi possível abrir o arquivo de relatório %1: %2").arg(caminho, f.errorString()));
  }
  return lerDefinicaoTexto(f.readAll(), QFileInfo(caminho).fileName());
}

}  // namespace ord::relatorio
