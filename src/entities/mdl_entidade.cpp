/*
 * Carries a participant between the edit frame and its ENTIDADE row, both ways driven by the rules
 * in COLUNAS(). VALORES() walks the rules from frame to row and throws at the first value refused;
 * CARREGAR() walks them from row to frame and looks up a display text for each reference held. The
 * document helpers work on the number without its mask, so punctuation does not change their
 * verdict. The web lookups turn a failed request into text in `erro`, so a caller asks ok() before
 * it uses the other members.
 */
#include "entities/mdl_entidade.h"

#include "entities/mdl_funcoes_entidade.h"
#include "foundation/mdl_consumir_api.h"
#include "foundation/mdl_funcoes.h"
#include "foundation/mdl_json.h"
#include "lookups/mdl_load.h"
#include "platform/dominio_numero.h"
#include "platform/formato.h"
#include "platform/referencia.h"
#include "platform/nao_encontrado.h"

namespace MDL_ENTIDADE {

// Built on the first call and shared by reference from then on. The state entry pairs the EXCLUIDO
// mark with the message for a record already deleted.
const ord::Tabela& TABELA() {
  static const ord::Tabela t{.nome = QStringLiteral("ENTIDADE"),
                             .chave = QStringLiteral("ID_ENTIDADE"),
                             .estados = {{QStringLiteral("EXCLUIDO"), ord::MSG_REGISTRO_EXCLUIDO}}};
  return t;
}

namespace {

// Must stand above kDominiosEntidade, whose initialiser reads it: objects at namespace scope in
// one source file are initialised from top to bottom. The box rule and the empty-when-zero case in
// CARREGAR() compare against the same name.
const QString kLimite = QStringLiteral("Credito_Pre_Aprovado");

// The participant's credit limit in reais, its commission in percent, and its marks.
const ord::DominiosDaTabela kDominiosEntidade(
    QStringLiteral("ENTIDADE"),
    {ord::dominioValor(kLimite, QStringLiteral("Limite Pré Aprovado R$")),
     ord::dominioAliquota(QStringLiteral("Comissao"), QStringLiteral("% Comissão"))},
    ord::marcas({"Tipo_Cliente", "Tipo_Fornecedor", "Tipo_Funcionario", "Bloqueado", "Contribuinte_ICMS",
                 "Marketplace", "tela_orcamento", "tela_ped_venda", "tela_faturamento", "EXCLUIDO"}));

// The registers a participant chooses: none deleted meanwhile.
const ord::ReferenciasDaTabela kReferenciasEntidade(
    QStringLiteral("ENTIDADE"),
    {{QStringLiteral("ID_SEG_MERCADO"), QStringLiteral("SEGMENTO_MERCADO")},
     {QStringLiteral("ID_ENTIDADE_TRANSP"), QStringLiteral("ENTIDADE")},
     {QStringLiteral("ID_FORMA_PGTO"), QStringLiteral("FORMA_PGTO")},
     {QStringLiteral("ID_Conta_Contabil"), QStringLiteral("PLANO_DE_CONTAS")},
     {QStringLiteral("ID_Conta_Contabil_Debito"), QStringLiteral("PLANO_DE_CONTAS")}},
    {{QStringLiteral("ID_CRT"),
      QStringLiteral("a tax regime of the NF-e's list loaded with the schema, whose rows the program never deletes")}});

// Documents, titles, addresses and contacts point to a participant: never to one deleted meanwhile.
const ord::AlvoDeReferencia kAlvoEntidade({QStringLiteral("ENTIDADE"),
                                           QStringLiteral("ID_ENTIDADE"),
                                           {{QStringLiteral("EXCLUIDO"), MSG_PARTICIPANTE_EXCLUIDO}}});

using F = ord::Fonte;
using V = ord::Vazio;

// Leaves the caption (`rotulo`) unset; COLUNAS() gives the opening date its own, because the
// refusal in VALORES() quotes it. A `tamanho` of 0 is what a column with no stated length passes,
// as OBS does.
ord::RegraColuna regra(const char* coluna, const char* caixa, F fonte, V vazio, int tamanho = 0) {
  return {.coluna = QString::fromLatin1(coluna),
          .caixa = QString::fromLatin1(caixa),
          .fonte = fonte,
          .vazio = vazio,
          .tamanho = tamanho};
}
ord::RegraColuna texto(const char* coluna, const char* caixa, int tamanho = 0) {
  return regra(coluna, caixa, F::Texto, V::Nulo, tamanho);
}
ord::RegraColuna marca(const char* coluna, const char* caixa) { return regra(coluna, caixa, F::Marca, V::Zero); }
// With no ID held the column gets 0 and not NULL; CARREGAR() in turn takes anything not above 0 as
// no reference.
ord::RegraColuna referencia(const char* coluna, const char* caixa) { return regra(coluna, caixa, F::Id, V::Zero); }

// The display text of a reference; empty when its row is gone or has no
// text, which leaves the held ID as it was. A failure to read is passed on:
// the frame that loads the row shows it.
QString nomeDaReferencia(const QString& coluna, qint64 id) {
  try {
    if (coluna == QLatin1String("ID_SEG_MERCADO")) return MDL_LOAD::RETORNA_SEGMENTO_MERCADO(id);
    if (coluna == QLatin1String("ID_CRT")) return MDL_LOAD::RETORNA_CRT(id);
    if (coluna == QLatin1String("ID_FORMA_PGTO")) return MDL_LOAD::RETORNA_FORMA_PGTO(id);
    if (coluna == QLatin1String("ID_ENTIDADE_TRANSP")) return MDL_LOAD::RETORNA_FANTASIA_ENTIDADE(id);
    // Serves both account columns, and whatever else is not named above: a reference added to
    // COLUNAS() needs its own branch here, or its ID is looked up in the chart of accounts.
    return MDL_LOAD::RETORNA_PLANO_CONTA(id, 2);
  } catch (const ord::NaoEncontrado&) {
    return {};
  }
}

// The text a rule reads from the frame.
QString textoDoQuadro(const Quadro& q, const ord::RegraColuna& r) {
  // QHash::value() gives a default for a column that is absent, so a frame filled only in part
  // reads as unticked, ID 0 or empty text. An ID goes out as text ("0" for none) because the rules
  // judge texts only.
  switch (r.fonte) {
    case F::Marca: return q.marcas.value(r.coluna) ? r.marcado : r.desmarcado;
    case F::Id: return QString::number(q.ids.value(r.coluna));
    default: return q.texto(r.coluna);
  }
}

}  // namespace

// The lambda runs on the first call and the vector is kept for the life of the process. Its order
// is the order of checking: when two boxes hold bad values, VALORES() names the one that comes
// first here.
const std::vector<ord::RegraColuna>& COLUNAS() {
  static const std::vector<ord::RegraColuna> colunas = [] {
    ord::RegraColuna fantasia = texto("Fantasia", "txt_Fantasia", 150);
    fantasia.vazio = V::Padrao;
    fantasia.padrao = FANTASIA_VAZIA;
    ord::RegraColuna data = regra("Data_Abertura", "txt_DtAbertura", F::Data, V::Nulo);
    data.rotulo = QStringLiteral("DT.Abertura");
    ord::RegraColuna limite = ord::regraNumero(kLimite, QStringLiteral("Limite Pré Aprovado R$"),
                                               QStringLiteral("###,##0.00"), 2);
    // regraNumero() is given the column, caption and format but no box, so the box name is added
    // afterwards, here and for the commission.
    limite.caixa = QStringLiteral("txt_limitePreAprovado");
    ord::RegraColuna comissao = ord::regraNumero(QStringLiteral("Comissao"), QStringLiteral("% Comissão"), {});
    comissao.caixa = QStringLiteral("txt_Comissao");
    std::vector<ord::RegraColuna> v{
        texto("RazaoSocial", "txt_RazaoSocial", 150),
        fantasia,
        texto("CNPJ", "txt_CNPJ", 30),
        texto("IE", "txt_IE", 20),
        texto("IE_SUBS", "txt_IEST", 20),
        texto("Inscr_Municipal", "txt_IM", 30),
        texto("Inscr_Suframa", "txt_Suframa", 30),
        texto("CNAE", "txt_CNAE", 20),
        data,
        texto("Site", "txt_Site", 150),
        texto("Email_NFe", "txt_EmailNfe", 150),
        texto("Email", "txt_EmailPrincipal", 150),
        texto("Telefone", "txt_telefone", 30),
        texto("Fax", "txt_Fax", 30),
        texto("OBS", "txt_ObsEntidade"),
        limite,
        comissao,
        texto("Observacao_Comercial", "txt_ObsComerciais"),
        marca("Tipo_Cliente", "chk_Cliente"),
        marca("Tipo_Fornecedor", "chk_Fornecedor"),
        marca("Tipo_Funcionario", "chk_Colaborador"),
        marca("Bloqueado", "chk_Bloquear"),
        marca("Contribuinte_ICMS", "chk_contribuinte"),
        marca("Marketplace", "chk_Entidade_MarketPlace"),
        marca("tela_orcamento", "chk_Orcamento"),
        marca("tela_ped_venda", "chk_pedido_venda"),
        marca("tela_faturamento", "chk_faturamento"),
        referencia("ID_SEG_MERCADO", "cbo_Segmento"),
        referencia("ID_CRT", "cbo_RegTributario"),
        referencia("ID_FORMA_PGTO", "cbo_FormaPgtoPadrao"),
        referencia("ID_ENTIDADE_TRANSP", "cbo_TransportadoraPadrao"),
        referencia("ID_Conta_Contabil", "cbo_Conta_Contabil"),
        referencia("ID_Conta_Contabil_Debito", "cbo_Conta_Contabil_Debito"),
    };
    // The declared numbers' boxes take their sign, largest value and decimals.
    for (ord::RegraColuna& r : v) r = kDominiosEntidade.regra(std::move(r));
    return v;
  }();
  return colunas;
}

ord::Valores VALORES(const Quadro& q) {
  // Every value is read before a single one is kept: a bad one refuses the whole save.
  ord::Valores v;
  for (const ord::RegraColuna& r : COLUNAS()) {
    const QString t = textoDoQuadro(q, r);
    const ord::Escrita e = ord::escritaDaCaixa(r, t);
    // Tested ahead of the general case because this refusal brings its own wording in `recusa`,
    // which is shown as it is.
    if (e.tipo == ord::Escrita::Tipo::ForaDoSinal) throw ValorInvalido(e.recusa, r.coluna);
    if (e.invalida()) {
      // Only a date is told the format to type; what else is refused here is reported as a number.
      // "31/02/2024" in the opening date would be answered with the caption "DT.Abertura", the
      // text typed and the dd/mm/aaaa hint.
      const QString modelo = r.fonte == F::Data
                                 ? QStringLiteral("O campo \"%1\" não tem uma data válida: \"%2\". Use dd/mm/aaaa.")
                                 : QStringLiteral("O campo \"%1\" não tem um número válido: \"%2\".");
      // Both texts go in with one arg() call, which fills the markers in a single pass, so a
      // percent sign in a caption such as "% Comissão" or in the typed text is not taken for a
      // marker.
      throw ValorInvalido(modelo.arg(r.rotulo, t), r.coluna);
    }
    // A column whose result is not to be written is left out, so the list may be shorter than
    // COLUNAS(); look an entry up by its column name and not by its position.
    if (e.grava()) v.emplace_back(r.coluna, e.valor);
  }
  return v;
}

// Costs up to six lookups, one for each reference above 0. A lookup that fails for a reason other
// than a missing row throws through here, and the caller gets no half-filled frame.
Quadro CARREGAR(const ord::Linha& l) {
  Quadro q;
  for (const ord::RegraColuna& r : COLUNAS()) {
    if (r.fonte == F::Marca) {
      q.marcas.insert(r.coluna, l.logico(r.coluna));
    } else if (r.fonte == F::Id) {
      const qint64 id = l.inteiro(r.coluna);
      // A negative ID counts as none, like 0: a stored -1 gives ID 0 and an empty name, without a
      // lookup.
      q.ids.insert(r.coluna, id > 0 ? id : 0);
      q.nomes.insert(r.coluna, id > 0 ? nomeDaReferencia(r.coluna, id) : QString());
    } else if (r.coluna == kLimite) {
      // No limit (0 or NULL) shows an empty box.
      q.textos.insert(r.coluna, l.numero(r.coluna) > 0 ? ord::textoDaColuna(r, l) : QString());
    } else {
      q.textos.insert(r.coluna, ord::textoDaColuna(r, l));
    }
  }
  return q;
}

// The length alone picks the kind, and only then is the number checked: "529.982.247-25" loses its
// mask, has 11 characters and goes to VALIDA_CPF(). Any other length, empty included, stays Nenhum
// with `valido` false, so `tipo` tells an unknown kind from a wrong number.
Verificacao VERIFICA_DOCUMENTO(const QString& texto) {
  Verificacao v;
  v.semMascara = MDL_FUNCOES_ENTIDADE::CNPJ_SEM_MASCARA(texto);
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
  const QString s = MDL_FUNCOES_ENTIDADE::CNPJ_SEM_MASCARA(guardado);
  // An empty or overlong number is shown as stored, never cut to fit the mask.
  if (s.isEmpty() || s.size() > 14) return guardado;
  for (const QChar c : s) {
    if (!c.isDigit() && !(c >= QLatin1Char('A') && c <= QLatin1Char('Z'))) return guardado;
  }
  // Letters only in the first 12 places of a whole CNPJ; a shorter text is a number.
  for (int i = 0; i < s.size(); ++i) {
    // i counts from 0, so places 12 and 13 are the two check digits and must be digits.
    // "12ABC34501DE35" has letters only at places 2 to 4, 10 and 11 and gets the mask; "12ABC",
    // not being 14 long, comes back as stored.
    if (!s.at(i).isDigit() && (s.size() != 14 || i >= 12)) return guardado;
  }
  return MDL_FUNCOES::FORMATA_CNPJ_CPF(s);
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

// Three refusals are tried in turn, each returning with only `erro` filled: the request failed,
// the body is no JSON object, the service reported an error. Past those, a missing member only
// leaves its field empty and ok() stays true.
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
    // ok() judges by `erro` being empty, so a refusal without a message must get a text here or it
    // would pass for a success.
    if (r.erro.isEmpty()) r.erro = MSG_CNPJ_SEM_RESPOSTA;
    return r;
  }
  r.nome = membro(j, u"nome");
  r.fantasia = membro(j, u"fantasia");
  r.abertura = membro(j, u"abertura");
  // Only the phone and the postal code are cleaned; `numero` and `complemento` stay as the service
  // wrote them.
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
  // Must come before the address is read: members that are missing read as empty and raise no
  // error, so an unknown code would otherwise look like an answer with blank fields.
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
