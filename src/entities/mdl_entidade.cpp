#include "entities/mdl_entidade.h"

#include "entities/mdl_funcoes_entidade.h"
#include "foundation/mdl_consumir_api.h"
#include "foundation/mdl_funcoes.h"
#include "foundation/mdl_json.h"
#include "lookups/mdl_load.h"
#include "platform/formato.h"
#include "platform/nao_encontrado.h"

namespace MDL_ENTIDADE {

const ord::Tabela& TABELA() {
  static const ord::Tabela t{.nome = QStringLiteral("ENTIDADE"), .chave = QStringLiteral("ID_ENTIDADE")};
  return t;
}

const QStringList COLUNAS_TEXTO = {
    QStringLiteral("RazaoSocial"),     QStringLiteral("CNPJ"),          QStringLiteral("IE"),
    QStringLiteral("IE_SUBS"),         QStringLiteral("Inscr_Municipal"), QStringLiteral("Inscr_Suframa"),
    QStringLiteral("CNAE"),            QStringLiteral("Site"),          QStringLiteral("Email_NFe"),
    QStringLiteral("Email"),           QStringLiteral("Telefone"),      QStringLiteral("Fax"),
    QStringLiteral("OBS"),             QStringLiteral("Observacao_Comercial")};

const QStringList COLUNAS_MARCA = {
    QStringLiteral("Tipo_Cliente"),   QStringLiteral("Tipo_Fornecedor"), QStringLiteral("Tipo_Funcionario"),
    QStringLiteral("Bloqueado"),      QStringLiteral("Contribuinte_ICMS"), QStringLiteral("Marketplace"),
    QStringLiteral("tela_orcamento"), QStringLiteral("tela_ped_venda"),  QStringLiteral("tela_faturamento")};

const QStringList COLUNAS_REFERENCIA = {
    QStringLiteral("ID_SEG_MERCADO"), QStringLiteral("ID_CRT"),
    QStringLiteral("ID_FORMA_PGTO"),  QStringLiteral("ID_ENTIDADE_TRANSP"),
    QStringLiteral("ID_Conta_Contabil"), QStringLiteral("ID_Conta_Contabil_Debito")};

namespace {

const QString kData = QStringLiteral("Data_Abertura");
const QString kLimite = QStringLiteral("Credito_Pre_Aprovado");
const QString kComissao = QStringLiteral("Comissao");
const QString kFantasia = QStringLiteral("Fantasia");

// An amount typed the Brazilian way; 0 for an empty box.
double numero(const Quadro& q, const QString& coluna, const QString& rotulo) {
  const QString t = q.texto(coluna);
  if (t.trimmed().isEmpty()) return 0.0;
  const std::optional<double> v = ord::lerNumeroBr(t);
  if (!v) {
    throw ValorInvalido(QStringLiteral("O campo \"%1\" não tem um número válido: \"%2\".").arg(rotulo, t), coluna);
  }
  return *v;
}

// The display text of a reference; empty when its row is gone or has no
// text, which leaves the held ID as it was. A failure to read is passed on:
// the frame that loads the row shows it.
QString nomeDaReferencia(const QString& coluna, qint64 id) {
  try {
    if (coluna == QLatin1String("ID_SEG_MERCADO")) return MDL_LOAD::RETORNA_SEGMENTO_MERCADO(id);
    if (coluna == QLatin1String("ID_CRT")) return MDL_LOAD::RETORNA_CRT(id);
    if (coluna == QLatin1String("ID_FORMA_PGTO")) return MDL_LOAD::RETORNA_FORMA_PGTO(id);
    if (coluna == QLatin1String("ID_ENTIDADE_TRANSP")) return MDL_LOAD::RETORNA_FANTASIA_ENTIDADE(id);
    return MDL_LOAD::RETORNA_PLANO_CONTA(id, 2);
  } catch (const ord::NaoEncontrado&) {
    return {};
  }
}

}  // namespace

ord::Valores VALORES(const Quadro& q) {
  // Every value is read before a single one is kept: a bad one refuses the whole save.
  const double limite = ord::arredondar(numero(q, kLimite, QStringLiteral("Limite Pré Aprovado R$")));
  const double comissao = numero(q, kComissao, QStringLiteral("% Comissão"));
  QVariant abertura;
  const QString data = q.texto(kData);
  if (!data.trimmed().isEmpty()) {
    const QDate d = ord::lerDataBr(data.trimmed());
    if (!d.isValid()) {
      throw ValorInvalido(
          QStringLiteral("O campo \"DT.Abertura\" não tem uma data válida: \"%1\". Use dd/mm/aaaa.").arg(data), kData);
    }
    abertura = d;
  }

  const auto textoOuNulo = [&q](const QString& coluna) {
    const QString t = q.texto(coluna);
    return t.isEmpty() ? QVariant() : QVariant(t);
  };
  ord::Valores v;
  v.emplace_back(QStringLiteral("RazaoSocial"), textoOuNulo(QStringLiteral("RazaoSocial")));
  const QString fantasia = q.texto(kFantasia);
  v.emplace_back(kFantasia, fantasia.isEmpty() ? FANTASIA_VAZIA : fantasia);
  for (const QString& c : COLUNAS_TEXTO) {
    if (c != QLatin1String("RazaoSocial")) v.emplace_back(c, textoOuNulo(c));
  }
  for (const QString& c : COLUNAS_MARCA) v.emplace_back(c, q.marcas.value(c) ? 1 : 0);
  for (const QString& c : COLUNAS_REFERENCIA) {
    const qint64 id = q.ids.value(c);
    v.emplace_back(c, id > 0 ? id : qint64{0});
  }
  v.emplace_back(kData, abertura);
  v.emplace_back(kLimite, limite);
  v.emplace_back(kComissao, comissao);
  return v;
}

Quadro CARREGAR(const ord::Linha& l) {
  Quadro q;
  for (const QString& c : COLUNAS_TEXTO) q.textos.insert(c, l.texto(c));
  q.textos.insert(kFantasia, l.texto(kFantasia));
  q.textos.insert(kData, ord::dataBr(l.data(kData)));
  q.textos.insert(kComissao, l.nulo(kComissao) ? QString() : ord::textoSimples(l.numero(kComissao)));
  const double limite = l.numero(kLimite);
  q.textos.insert(kLimite, limite > 0 ? ord::formatarMoeda(limite) : QString());
  for (const QString& c : COLUNAS_MARCA) q.marcas.insert(c, l.logico(c));
  for (const QString& c : COLUNAS_REFERENCIA) {
    const qint64 id = l.inteiro(c);
    q.ids.insert(c, id > 0 ? id : 0);
    q.nomes.insert(c, id > 0 ? nomeDaReferencia(c, id) : QString());
  }
  return q;
}

Verificacao VERIFICA_DOCUMENTO(const QString& texto) {
  Verificacao v;
  v.semMascara = MDL_FUNCOES::CNPJ_SEM_MASCARA(texto);
  if (v.semMascara.size() == 11) {
    v.tipo = Documento::CPF;
    v.valido = MDL_FUNCOES::VALIDA_CPF(v.semMascara);
  } else if (v.semMascara.size() == 14) {
    v.tipo = Documento::CNPJ;
    v.valido = MDL_FUNCOES::VALIDA_CNPJ(v.semMascara);
  }
  return v;
}

QString CNPJ_DA_LISTA(const QString& guardado) {
  const QString s = MDL_FUNCOES::CNPJ_SEM_MASCARA(guardado);
  if (s.isEmpty() || s.size() > 14) return guardado;
  for (const QChar c : s) {
    if (!c.isDigit() && !(c >= QLatin1Char('A') && c <= QLatin1Char('Z'))) return guardado;
  }
  // Letters only in the first 12 places of a whole CNPJ; a shorter text is a number.
  for (int i = 0; i < s.size(); ++i) {
    if (!s.at(i).isDigit() && (s.size() != 14 || i >= 12)) return guardado;
  }
  return MDL_FUNCOES::FORMATA_CNPJ(s);
}

// ---------------------------------------------------------------- web lookups

namespace {

// A member read as text (a number as written); a JSON null, a missing
// member and anything else read as empty.
QString membro(const MDL_JSON::Valor& r, const char16_t* nome) {
  const MDL_JSON::Valor& v = r[nome];
  return v.eTexto() || v.eNumero() ? v.toString() : QString();
}

QString limpo(QString t) { return MDL_FUNCOES::RETIRA_CARACTERES_ESPECIAIS(t); }

}  // namespace

RespostaCnpj CONSULTA_CNPJ(const QString& cnpj) {
  RespostaCnpj r;
  QString corpo;
  try {
    corpo = MDL_CONSUMIR_API::CONSULTA_CNPJ_API(cnpj);
  } catch (const ord::Erro& e) {
    r.erro = e.texto();
    return r;
  }
  const MDL_JSON::Valor j = MDL_JSON::JSON_PARSE(corpo);
  if (!j.eObjeto()) {
    r.erro = MSG_CNPJ_SEM_RESPOSTA;
    return r;
  }
  if (j[u"status"].eTexto() && j[u"status"].toString() == QLatin1String("ERROR")) {
    r.erro = membro(j, u"message");
    if (r.erro.isEmpty()) r.erro = MSG_CNPJ_SEM_RESPOSTA;
    return r;
  }
  r.nome = membro(j, u"nome");
  r.fantasia = membro(j, u"fantasia");
  r.abertura = membro(j, u"abertura");
  r.telefone = limpo(membro(j, u"telefone"));
  r.email = membro(j, u"email");
  r.cep = limpo(membro(j, u"cep"));
  r.numero = membro(j, u"numero");
  r.complemento = membro(j, u"complemento");
  return r;
}

RespostaCep CONSULTA_CEP(const QString& cep) {
  RespostaCep r;
  QString corpo;
  try {
    corpo = MDL_CONSUMIR_API::CONSULTA_CEP_API(cep);
  } catch (const ord::Erro& e) {
    r.erro = e.texto();
    return r;
  }
  const MDL_JSON::Valor j = MDL_JSON::JSON_PARSE(corpo);
  if (MDL_JSON::JSON_TO_STRING(j).isEmpty()) {
    r.erro = MSG_CEP_INVALIDO;
    return r;
  }
  // The service marks an unknown code with "erro": true (some versions write it as text).
  const MDL_JSON::Valor& erro = j[u"erro"];
  if (erro.toBool() || (erro.eTexto() && erro.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)) {
    r.erro = MSG_CEP_NAO_ENCONTRADO;
    return r;
  }
  r.logradouro = membro(j, u"logradouro");
  r.bairro = membro(j, u"bairro");
  r.complemento = membro(j, u"complemento");
  r.uf = membro(j, u"uf");
  r.localidade = membro(j, u"localidade");
  return r;
}

}  // namespace MDL_ENTIDADE
