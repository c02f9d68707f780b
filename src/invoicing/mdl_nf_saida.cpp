#include "invoicing/mdl_nf_saida.h"

#include <QStringBuilder>
#include <QTime>

#include <iterator>
#include <memory>

#include "fiscal_files/mdl_nf_eletronica.h"
#include "lookups/mdl_load_lido.h"
#include "platform/dominio_numero.h"
#include "platform/formato.h"
#include "platform/recusa.h"
#include "platform/referencia.h"

namespace MDL_NF_SAIDA {

namespace {

using ord::Banco;
using ord::ErroBanco;

const QString kNota = QStringLiteral("NOTA_FISCAL_SAIDA");
const QString kChave = QStringLiteral("ID_NOTA_FISCAL_SAIDA");
const QString kSumiu = QStringLiteral("O registro não existe mais: foi excluído em outra estação. Nada foi gravado.");

// The same header with the number typed by the user instead of drawn.
const ord::Tabela& tabelaSemNumero() {
  static const ord::Tabela t = [] {
    ord::Tabela s = TABELA();
    s.numero.clear();
    return s;
  }();
  return t;
}

// A key column holds 0 for none, never NULL.
QVariant chave(const qint64& id) { return id > 0 ? id : 0; }

// The address with its city's name and its state's abbreviation.
const QString kEndereco = QStringLiteral(
    "SELECT E.Rua, E.Numero, E.CEP, C.Cidade, S.UF FROM ENTIDADE_ENDERECO E "
    "LEFT JOIN CIDADES C ON C.ID_CIDADE = E.ID_CIDADE "
    "LEFT JOIN ESTADOS S ON S.ID_ESTADO = E.ID_ESTADO WHERE E.EXCLUIDO = 0 AND ");

// The last-change line and the address line of a row's columns, given by
// name (the row's own) or by position (a joined row's, found once).
// Last change: the user, the date, the time.
template <typename Chave>
QString textoUltimaAlteracao(const ord::Linha& l, const Chave (&k)[3]) {
  return l.texto(k[0]) + QStringLiteral(" No dia : ") + ord::dataBr(l.data(k[1])) + QStringLiteral(" as ") +
         HORA(l, k[2]);
}
const QString kUltimaAlteracao[3] = {QStringLiteral("USUARIO_ULT_ALT"), QStringLiteral("DATA_ULT_ALT"),
                                     QStringLiteral("HORA_ULT_ALT")};

// Address: the street, the number, the CEP, the city, the state.
template <typename Chave>
QString linhaEndereco(const ord::Linha& e, const Chave (&k)[5]) {
  if (e.nulo(k[3]) || e.nulo(k[4])) return {};
  // Joined in one piece: a step over the invoices writes two of these.
  return QString(e.texto(k[0]) % u", " % e.texto(k[1]) % u", " % e.texto(k[3]) % u" - " % e.texto(k[4]) % u" - " %
                 e.texto(k[2]));
}
const QString kEnderecoColunas[5] = {QStringLiteral("Rua"), QStringLiteral("Numero"), QStringLiteral("CEP"),
                                     QStringLiteral("Cidade"), QStringLiteral("UF")};

std::optional<QString> linhaDe(const std::optional<ord::Linha>& l) {
  if (!l) return std::nullopt;
  return linhaEndereco(*l, kEnderecoColunas);
}

}  // namespace

namespace {

// The header's numbers: weights as the NF-e states them (12 integer digits,
// 3 decimals), whole volumes, the returned IPI and the totals in cents. The
// totals are the items' sums, each item held to its own declaration, and a
// line's discount to its gross value, so none goes below zero.
const ord::DominiosDaTabela kDominiosNfSaida(
    kNota, {
               {.coluna = QStringLiteral("PESO_BRUTO"), .rotulo = QStringLiteral("Peso Bruto"), .inteiros = 12,
                .casas = 3, .arredonda = false},
               {.coluna = QStringLiteral("PESO_LIQUIDO"), .rotulo = QStringLiteral("Peso Líquido"), .inteiros = 12,
                .casas = 3, .arredonda = false},
               {.coluna = QStringLiteral("QUANT_VOLUME"), .rotulo = QStringLiteral("Quant. Volumes"),
                .inteiros = ord::kInteirosQuantidade, .casas = 0, .arredonda = false},
               ord::dominioValor(QStringLiteral("TT_VALOR_IPI_DEVOL"), QStringLiteral("Vl.IPI Devolvido")),
               ord::dominioValor(QStringLiteral("TT_VALOR_NOTA"), QStringLiteral("Valor Total da Nota")),
               ord::dominioValor(QStringLiteral("TT_VALOR_PRODUTOS"), QStringLiteral("Valor dos Produtos")),
               ord::dominioValor(QStringLiteral("TT_BC_ICMS"), QStringLiteral("B.C. ICMS")),
               ord::dominioValor(QStringLiteral("TT_VALOR_ICMS"), QStringLiteral("Valor ICMS")),
               ord::dominioValor(QStringLiteral("TT_BC_ICMS_Deson"), QStringLiteral("B.C. ICMS Desonerado")),
               ord::dominioValor(QStringLiteral("TT_VALOR_ICMS_Deson"), QStringLiteral("Valor ICMS Desonerado")),
               ord::dominioValor(QStringLiteral("TT_VALOR_FCP_UF_Dest"), QStringLiteral("Valor FCP UF Destino")),
               ord::dominioValor(QStringLiteral("TT_VALOR_ICMS_UF_Dest"), QStringLiteral("Valor ICMS UF Destino")),
               ord::dominioValor(QStringLiteral("TT_VALOR_ICMS_UF_Remet"), QStringLiteral("Valor ICMS UF Remetente")),
               ord::dominioValor(QStringLiteral("TT_BC_ICMS_ST"), QStringLiteral("B.C. ICMS ST")),
               ord::dominioValor(QStringLiteral("TT_VALOR_ICMS_ST"), QStringLiteral("Valor ICMS ST")),
               ord::dominioValor(QStringLiteral("TT_VALOR_FRETE"), QStringLiteral("Valor Frete")),
               ord::dominioValor(QStringLiteral("TT_VALOR_SEGURO"), QStringLiteral("Valor Seguro")),
               ord::dominioValor(QStringLiteral("TT_VALOR_DESCONTO"), QStringLiteral("Valor Desconto")),
               ord::dominioValor(QStringLiteral("TT_BC_II"), QStringLiteral("B.C. II")),
               ord::dominioValor(QStringLiteral("TT_VALOR_II"), QStringLiteral("Valor II")),
               ord::dominioValor(QStringLiteral("TT_BC_IPI"), QStringLiteral("B.C. IPI")),
               ord::dominioValor(QStringLiteral("TT_VALOR_IPI"), QStringLiteral("Valor IPI")),
               ord::dominioValor(QStringLiteral("TT_BC_PIS"), QStringLiteral("B.C. PIS")),
               ord::dominioValor(QStringLiteral("TT_VALOR_PIS"), QStringLiteral("Valor PIS")),
               ord::dominioValor(QStringLiteral("TT_BC_COFINS"), QStringLiteral("B.C. COFINS")),
               ord::dominioValor(QStringLiteral("TT_VALOR_COFINS"), QStringLiteral("Valor COFINS")),
               ord::dominioValor(QStringLiteral("TT_OUTRAS"), QStringLiteral("Outras Despesas")),
               ord::dominioValor(QStringLiteral("TT_VALOR_FATURA"), QStringLiteral("Valor da Fatura")),
               ord::dominioValor(QStringLiteral("TT_VALOR_TRIB"), QStringLiteral("Valor Aprox. Tributos")),
               ord::dominioValor(QStringLiteral("TT_VALOR_FCP"), QStringLiteral("Valor FCP")),
               ord::dominioValor(QStringLiteral("TT_VALOR_FCP_ST"), QStringLiteral("Valor FCP ST")),
               ord::dominioValor(QStringLiteral("TT_VALOR_FCP_ST_Ret"), QStringLiteral("Valor FCP ST Retido")),
               ord::dominioValor(QStringLiteral("TT_VALOR_TROCO"), QStringLiteral("Valor do Troco")),
               // The NF-e series: 0 to 999.
               ord::dominioInteiro(QStringLiteral("SERIE"), QStringLiteral("Série"), 3),
           },
    [] {
      std::vector<ord::ColunaLivre> livres = ord::marcas({"CANCELADA", "DEVOLUCAO", "EXCLUIDO"});
      livres.push_back({QStringLiteral("NUMERO_NFe"),
                        QStringLiteral("número da NF-e tirado pela numeração da empresa (o maior mais um), ou "
                                       "digitado e conferido pela tela contra o maior que a NF-e leva e os já usados")});
      return livres;
    }());

// What the header points to: the company, the customer, its delivery
// address, the carrier and the marketplace, the payment term, the fiscal
// term and the NF-e template. A new invoice never points to a gone one; an
// edit reads only what it changes.
const ord::ReferenciasDaTabela kReferenciasNfSaida(
    kNota, {{QStringLiteral("ID_EMPRESA"), QStringLiteral("EMPRESAS")},
            {QStringLiteral("ID_FORMA_PGTO"), QStringLiteral("FORMA_PGTO")},
            {QStringLiteral("ID_ENTIDADE_CLIENTE"), QStringLiteral("ENTIDADE")},
            {QStringLiteral("ID_ENTIDADE_END"), QStringLiteral("ENTIDADE_ENDERECO")},
            {QStringLiteral("ID_ENTIDADE_TRANSP"), QStringLiteral("ENTIDADE")},
            {QStringLiteral("ID_ENTIDADE_MARKETPLACE"), QStringLiteral("ENTIDADE")},
            {QStringLiteral("ID_TERMO_FISCAL"), QStringLiteral("TERMOS_FISCAIS")},
            {QStringLiteral("ID_MODELO_NFe"), QStringLiteral("NOTA_FISCAL_SAIDA_MODELOS")}});

// The invoice as its items, titles and postings point to it: gone when
// deleted or cancelled, and locked as its lines' writers lock it.
const ord::AlvoDeReferencia kAlvoNfSaida({kNota,
                                          kChave,
                                          {{QStringLiteral("EXCLUIDO"), kSumiu},
                                           {QStringLiteral("CANCELADA"), MSG_CANCELADA_EM_OUTRA_ESTACAO}}},
                                         {}, true);

// The NF-e templates: the series they give the invoice, their default, and
// what they point to (the company, the payment term and the default CFOP).
const ord::DominiosDaTabela kDominiosModelos(QStringLiteral("NOTA_FISCAL_SAIDA_MODELOS"),
                                             {ord::dominioInteiro(QStringLiteral("SERIE"), QStringLiteral("Série"), 3)},
                                             ord::marcas({"PADRAO", "EXCLUIDO"}));
const ord::ReferenciasDaTabela kReferenciasModelos(
    QStringLiteral("NOTA_FISCAL_SAIDA_MODELOS"), {{QStringLiteral("ID_EMPRESA"), QStringLiteral("EMPRESAS")},
                                                  {QStringLiteral("ID_FORMA_PGTO"), QStringLiteral("FORMA_PGTO")},
                                                  {QStringLiteral("ID_CFOP_PADRAO"), QStringLiteral("CFOP")}});
// A template is only ever replaced, never deleted: gone when its row is.
const ord::AlvoDeReferencia kAlvoModelos({QStringLiteral("NOTA_FISCAL_SAIDA_MODELOS"), QStringLiteral("ID_MODELO_NFe"),
                                          {{QStringLiteral("EXCLUIDO"), kSumiu}}});

}  // namespace

std::vector<ord::EstadoFinal> ESTADOS(const QString& cancelada) {
  return {{QStringLiteral("EXCLUIDO"), kSumiu}, {QStringLiteral("CANCELADA"), cancelada}};
}

const std::vector<ord::RegraColuna>& CAIXAS_NUMERO() {
  static const std::vector<ord::RegraColuna> caixas = [] {
    // An empty box writes nothing (NULL, or no returned IPI).
    const auto caixa = [](const char* coluna, const char* nome, ord::Vazio vazio = ord::Vazio::Nulo) {
      const ord::DominioNumero& d = *kDominiosNfSaida.de(QString::fromLatin1(coluna));
      ord::RegraColuna r = ord::regraNumero(d.coluna, d.rotulo, QString(), -1, vazio);
      r.caixa = QString::fromLatin1(nome);
      return ord::regraDoDominio(std::move(r), d);
    };
    return std::vector<ord::RegraColuna>{
        caixa("PESO_BRUTO", "txt_PesoBruto"), caixa("PESO_LIQUIDO", "txt_PesoLiquido"),
        caixa("QUANT_VOLUME", "txt_QuantVolume"), caixa("TT_VALOR_IPI_DEVOL", "TXT_TOTAL_NF_17"),
        // An empty series is series 0.
        caixa("SERIE", "cbo_serie", ord::Vazio::Zero)};
  }();
  return caixas;
}

const ord::Tabela& TABELA() {
  static const ord::Tabela t{.nome = kNota,
                             .chave = kChave,
                             .exclusao = ord::Exclusao::Nenhuma,
                             .pai = QStringLiteral("ID_EMPRESA"),
                             .numero = QStringLiteral("NUMERO_NFe"),
                             .estados = ESTADOS()};
  return t;
}

qint64 PROXIMO_NUMERO(Banco& b, qint64 idEmpresa) {
  return ord::proximoNumero(b, ord::numeracaoDe(TABELA()), idEmpresa);
}

const ord::ColunasLinha<Cabecalho>& COLUNAS_CABECALHO() {
  static const ord::ColunasLinha<Cabecalho> c{
      {&Cabecalho::dataSaida, QStringLiteral("DATA_SAIDA")},
      {&Cabecalho::horaSaida, QStringLiteral("HORA_SAIDA")},
      {&Cabecalho::dataEmissao, QStringLiteral("DATA_EMISSAO")},
      {&Cabecalho::horaEmissao, QStringLiteral("HORA_EMISSAO")},
      {&Cabecalho::serie, QStringLiteral("SERIE")},
      {&Cabecalho::tipoOperacao, QStringLiteral("TIPO_OPERACAO"), ord::textoOuNulo},
      {&Cabecalho::destinoOperacao, QStringLiteral("DESTINO_OPERACAO"), ord::textoOuNulo},
      {&Cabecalho::tipoEmissao, QStringLiteral("TIPO_EMISSAO"), ord::textoOuNulo},
      {&Cabecalho::finalidadeEmissao, QStringLiteral("FINALIDADE_EMISSAO"), ord::textoOuNulo},
      {&Cabecalho::consumidorFinal, QStringLiteral("CONSUMIDOR_FINAL"), ord::textoOuNulo},
      {&Cabecalho::idFormaPgto, QStringLiteral("ID_FORMA_PGTO"), chave},
      {&Cabecalho::tipoPagamento, QStringLiteral("TIPO_PAGAMENTO"), ord::textoOuNulo},
      {&Cabecalho::idCliente, QStringLiteral("ID_ENTIDADE_CLIENTE"), chave},
      {&Cabecalho::idEnderecoEntrega, QStringLiteral("ID_ENTIDADE_END"), chave},
      {&Cabecalho::idTransportadora, QStringLiteral("ID_ENTIDADE_TRANSP"), chave},
      {&Cabecalho::modalidadeFrete, QStringLiteral("MODALIDADE_FRETE"), ord::textoOuNulo},
      {&Cabecalho::placaVeiculo, QStringLiteral("PLACA_VEICULO"), ord::textoOuNulo},
      {&Cabecalho::ufPlaca, QStringLiteral("SIGLA_UF_PLACA"), ord::textoOuNulo},
      {&Cabecalho::rntcVeiculo, QStringLiteral("RNTC_VEICULO"), ord::textoOuNulo},
      {&Cabecalho::pesoBruto, QStringLiteral("PESO_BRUTO")},
      {&Cabecalho::pesoLiquido, QStringLiteral("PESO_LIQUIDO")},
      {&Cabecalho::quantVolume, QStringLiteral("QUANT_VOLUME")},
      {&Cabecalho::numeracaoVolume, QStringLiteral("NUMERACAO_VOLUME"), ord::textoOuNulo},
      {&Cabecalho::especieVolume, QStringLiteral("ESPECIE_VOLUME"), ord::textoOuNulo},
      {&Cabecalho::marcaVolume, QStringLiteral("MARCA_VOLUME"), ord::textoOuNulo},
      {&Cabecalho::idTermoFiscal, QStringLiteral("ID_TERMO_FISCAL"), chave},
      {&Cabecalho::obs, QStringLiteral("OBS"), ord::textoOuNulo},
      {&Cabecalho::cancelada, QStringLiteral("CANCELADA")},
      {&Cabecalho::devolucao, QStringLiteral("DEVOLUCAO")},
      {&Cabecalho::motivoCancelamento, QStringLiteral("MOTIVO_CANCELAMENTO"), ord::textoOuNulo},
      {&Cabecalho::naturezaOperacao, QStringLiteral("NATUREZA_OPERACAO"), ord::textoOuNulo},
      {&Cabecalho::ipiDevolvido, QStringLiteral("TT_VALOR_IPI_DEVOL")},
      {&Cabecalho::refNFe, QStringLiteral("BA02_refNFe"), ord::textoOuNulo},
      {&Cabecalho::meioPagamento, QStringLiteral("MEIO_PAGAMENTO"), ord::textoOuNulo},
      {&Cabecalho::meioPagamentoDescricao, QStringLiteral("MEIO_PAGAMENTO_DESCRICAO"), ord::textoOuNulo},
      {&Cabecalho::idModeloNfe, QStringLiteral("ID_MODELO_NFe"), chave},
      {&Cabecalho::idMarketplace, QStringLiteral("ID_ENTIDADE_MARKETPLACE"), chave}};
  return c;
}

ord::Valores VALORES_CABECALHO(const Cabecalho& h) {
  ord::Valores v{{QStringLiteral("MODELO"), QStringLiteral("55")},
                 {QStringLiteral("FORMATO_IMPRESSAO"), QStringLiteral("1")},
                 {QStringLiteral("COMPRADOR_PRESENTE"), QStringLiteral("1")},
                 {QStringLiteral("PROCESSO_EMISSAO"), QStringLiteral("0")}};
  ord::Valores campos = COLUNAS_CABECALHO().valores(h);
  v.insert(v.end(), std::make_move_iterator(campos.begin()), std::make_move_iterator(campos.end()));
  return v;
}

qint64 SALVAR_NF(Banco& b, const Cabecalho& cabecalho, const Gravacao& g, const ord::Carimbo& c) {
  ord::Valores colunas = VALORES_CABECALHO(cabecalho);
  ord::Transacao t(b);
  qint64 id = g.idNota;
  try {
    if (g.alterando) {
      // The writer reads the row again under a lock: a cancellation stored by
      // another workstation since this one loaded the invoice stands, and the
      // invoice's own cancellation is the save of a live invoice.
      if (g.numero) colunas.emplace_back(QStringLiteral("NUMERO_NFe"), *g.numero);
      ord::atualizarLinha(b, TABELA(), id, std::move(colunas), c);
    } else if (g.numero) {
      colunas.emplace_back(QStringLiteral("NUMERO_NFe"), *g.numero);
      id = ord::inserirLinha(b, tabelaSemNumero(), std::move(colunas), c, g.idEmpresa);
    } else {
      id = ord::inserirLinha(b, TABELA(), std::move(colunas), c, g.idEmpresa);
    }
  } catch (const ErroBanco& e) {
    // A typed number the company's unique index refused: the user's number is
    // refused, not a database failure.
    if (e.tipo() == ErroBanco::Tipo::Unico && g.numero) throw ord::Recusa(MSG_NUMERO_EM_USO.arg(*g.numero));
    throw;
  }
  t.confirmar();
  return id;
}

bool MARCADA(const ord::Linha& l, const QString& coluna) { return l.nulo(coluna) || l.logico(coluna); }
bool MARCADA(const ord::Linha& l, int coluna) { return l.nulo(coluna) || l.logico(coluna); }

namespace {
QString hora(const QVariant& v) {
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::QTime) return v.toTime().toString(QStringLiteral("HH:mm:ss"));
  return v.toString().left(8);
}
}  // namespace

QString HORA(const ord::Linha& l, const QString& coluna) { return hora(l.valor(coluna)); }
QString HORA(const ord::Linha& l, int coluna) { return hora(l.valor(coluna)); }

QString TEXTO_ULTIMA_ALTERACAO(const ord::Linha& l) { return textoUltimaAlteracao(l, kUltimaAlteracao); }

std::optional<QString> ULTIMA_ALTERACAO_ITENS(Banco& b, qint64 idNota) {
  const auto l = b.primeira(
      QStringLiteral("SELECT USUARIO_ULT_ALT, DATA_ULT_ALT, HORA_ULT_ALT FROM NOTA_FISCAL_SAIDA_ITENS "
                     "WHERE ID_NOTA_FISCAL_SAIDA = ? ORDER BY DATA_ULT_ALT DESC NULLS LAST, "
                     "HORA_ULT_ALT DESC NULLS LAST, ID_NOTA_FISCAL_SAIDA_ITEM DESC") +
          b.limite(1),
      {idNota});
  if (!l) return std::nullopt;
  return TEXTO_ULTIMA_ALTERACAO(*l);
}

QString LINHA_ENDERECO(const ord::Linha& e) { return linhaEndereco(e, kEnderecoColunas); }

// ------------------------------------------------------------ the invoice shown

namespace {

// The invoice's item changed last, the one the look-up would take. PostgreSQL
// reads its columns from the invoice's items in one walk (LATERAL); finding its
// key first and joining the item by it read the items twice, a fifth of the
// invoice's read. SQLite has no LATERAL: there the key is found first.
QString ultimoItem(Banco& b) {
  const QString ordem = QStringLiteral(
      "FROM NOTA_FISCAL_SAIDA_ITENS U WHERE U.ID_NOTA_FISCAL_SAIDA = N.ID_NOTA_FISCAL_SAIDA "
      "ORDER BY U.DATA_ULT_ALT DESC NULLS LAST, U.HORA_ULT_ALT DESC NULLS LAST, U.ID_NOTA_FISCAL_SAIDA_ITEM DESC");
  if (b.motor() == ord::Motor::PostgreSQL) {
    return QStringLiteral("LEFT JOIN LATERAL (SELECT U.ID_NOTA_FISCAL_SAIDA_ITEM, U.USUARIO_ULT_ALT, U.DATA_ULT_ALT, "
                          "U.HORA_ULT_ALT ") +
           ordem + b.limite(1) + QStringLiteral(") UI ON TRUE");
  }
  return QStringLiteral("LEFT JOIN NOTA_FISCAL_SAIDA_ITENS UI ON UI.ID_NOTA_FISCAL_SAIDA_ITEM = "
                        "(SELECT U.ID_NOTA_FISCAL_SAIDA_ITEM ") +
         ordem + b.limite(1) + QStringLiteral(")");
}

// Each name shown by key is joined by its key with the same conditions its
// look-up has; the joined row's own key tells a missing row from a NULL text.
QString montarNotaLida(Banco& b) {
  return QStringLiteral(
             "SELECT N.*, CLI.RazaoSocial AS LIDA_CLIENTE_RAZAO, CLI.Fantasia AS LIDA_CLIENTE_FANTASIA, "
             "CLI.Contribuinte_ICMS AS LIDA_CLIENTE_ICMS, TRA.RazaoSocial AS LIDA_TRANSP_RAZAO, "
             "FP.ID_FORMA_PGTO AS LIDA_FP_ID, FP.Descricao AS LIDA_FP_TEXTO, "
             "EN.ID_ENTIDADE_END AS LIDA_END_ID, EN.TIPO_END AS LIDA_END_TIPO, EN.EXCLUIDO AS LIDA_END_EXCLUIDO, "
             "EN.Rua AS LIDA_END_Rua, EN.Numero AS LIDA_END_Numero, EN.CEP AS LIDA_END_CEP, "
             "ENC.Cidade AS LIDA_END_Cidade, ENS.UF AS LIDA_END_UF, "
             "TF.ID_TERMO_FISCAL AS LIDA_TERMO_ID, TF.NOME AS LIDA_TERMO_TEXTO, "
             "MO.ID_MODELO_NFe AS LIDA_MODELO_ID, MO.Nome_Modelo AS LIDA_MODELO_TEXTO, "
             "MK.ID_ENTIDADE AS LIDA_MKT_ID, MK.Fantasia AS LIDA_MKT_TEXTO, "
             "UI.ID_NOTA_FISCAL_SAIDA_ITEM AS LIDA_ITENS_ID, UI.USUARIO_ULT_ALT AS LIDA_ITENS_USUARIO_ULT_ALT, "
             "UI.DATA_ULT_ALT AS LIDA_ITENS_DATA_ULT_ALT, UI.HORA_ULT_ALT AS LIDA_ITENS_HORA_ULT_ALT, "
             "AE.ID_ENTIDADE_END AS LIDA_AE_ID_ENTIDADE_END, AE.TIPO_END AS LIDA_AE_TIPO_END, AE.Rua AS LIDA_AE_Rua, "
             "AE.Numero AS LIDA_AE_Numero, AE.CEP AS LIDA_AE_CEP, AEC.Cidade AS LIDA_AE_Cidade, AES.UF AS LIDA_AE_UF, "
             "CASE WHEN UPPER(AE.TIPO_END) = 'PRINCIPAL' THEN 1 ELSE 0 END AS LIDA_AE_PRINCIPAL "
             "FROM NOTA_FISCAL_SAIDA N "
             "LEFT JOIN ENTIDADE CLI ON CLI.ID_ENTIDADE = N.ID_ENTIDADE_CLIENTE AND CLI.EXCLUIDO = 0 "
             "LEFT JOIN ENTIDADE TRA ON TRA.ID_ENTIDADE = N.ID_ENTIDADE_TRANSP AND TRA.EXCLUIDO = 0 "
             "LEFT JOIN FORMA_PGTO FP ON FP.ID_FORMA_PGTO = N.ID_FORMA_PGTO "
             "LEFT JOIN ENTIDADE_ENDERECO EN ON EN.ID_ENTIDADE_END = N.ID_ENTIDADE_END "
             "LEFT JOIN CIDADES ENC ON ENC.ID_CIDADE = EN.ID_CIDADE "
             "LEFT JOIN ESTADOS ENS ON ENS.ID_ESTADO = EN.ID_ESTADO "
             "LEFT JOIN TERMOS_FISCAIS TF ON TF.ID_TERMO_FISCAL = N.ID_TERMO_FISCAL "
             "LEFT JOIN NOTA_FISCAL_SAIDA_MODELOS MO ON MO.ID_MODELO_NFe = N.ID_MODELO_NFe "
             "LEFT JOIN ENTIDADE MK ON MK.ID_ENTIDADE = N.ID_ENTIDADE_MARKETPLACE ") +
         ultimoItem(b) +
         // The customer's live addresses last, one row each (the header's
         // columns repeated): the innermost loop, so what is joined before is
         // read once. Their columns are ENDERECOS_ENTIDADE's, in its order.
         QStringLiteral(
             " LEFT JOIN ENTIDADE_ENDERECO AE ON AE.ID_ENTIDADE = N.ID_ENTIDADE_CLIENTE "
             "AND N.ID_ENTIDADE_CLIENTE <> 0 AND AE.EXCLUIDO = 0 "
             "LEFT JOIN CIDADES AEC ON AEC.ID_CIDADE = AE.ID_CIDADE "
             "LEFT JOIN ESTADOS AES ON AES.ID_ESTADO = AE.ID_ESTADO"
             " WHERE N.ID_NOTA_FISCAL_SAIDA = ?") +
         MDL_LOAD::ORDEM_ENDERECOS(b.motor(), QStringLiteral("AE"));
}

// Written once for each engine: a step over the invoices runs it at every
// invoice, and joining its pieces anew was as much as reading a box.
const QString& sqlNotaLida(Banco& b) {
  if (b.motor() == ord::Motor::PostgreSQL) {
    static const QString postgres = montarNotaLida(b);
    return postgres;
  }
  static const QString sqlite = montarNotaLida(b);
  return sqlite;
}

// The joined columns NotaLida reads, by position in the statement's row.
enum Lida : int {
  CLIENTE_RAZAO, CLIENTE_FANTASIA, CLIENTE_ICMS, TRANSP_RAZAO,
  FP_CHAVE, FP_ID, FP_TEXTO, END_CHAVE, END_ID, END_TIPO, END_EXCLUIDO,
  END_Rua, END_Numero, END_CEP, END_Cidade, END_UF,
  TERMO_CHAVE, TERMO_ID, TERMO_TEXTO, MODELO_CHAVE, MODELO_ID, MODELO_TEXTO, MKT_CHAVE, MKT_ID, MKT_TEXTO,
  ITENS_ID, ITENS_USUARIO, ITENS_DATA, ITENS_HORA, AE_PRIMEIRA, kLidas
};

const std::vector<int>& posicoesLidas(const ord::Linha& l) {
  // In the order of Lida.
  static constexpr const char* kNomes[] = {
      "LIDA_CLIENTE_RAZAO", "LIDA_CLIENTE_FANTASIA", "LIDA_CLIENTE_ICMS", "LIDA_TRANSP_RAZAO",
      "ID_FORMA_PGTO", "LIDA_FP_ID", "LIDA_FP_TEXTO", "ID_ENTIDADE_END", "LIDA_END_ID", "LIDA_END_TIPO",
      "LIDA_END_EXCLUIDO", "LIDA_END_Rua", "LIDA_END_Numero", "LIDA_END_CEP", "LIDA_END_Cidade", "LIDA_END_UF",
      "ID_TERMO_FISCAL", "LIDA_TERMO_ID", "LIDA_TERMO_TEXTO", "ID_MODELO_NFe", "LIDA_MODELO_ID",
      "LIDA_MODELO_TEXTO", "ID_ENTIDADE_MARKETPLACE", "LIDA_MKT_ID", "LIDA_MKT_TEXTO", "LIDA_ITENS_ID",
      "LIDA_ITENS_USUARIO_ULT_ALT", "LIDA_ITENS_DATA_ULT_ALT", "LIDA_ITENS_HORA_ULT_ALT", "LIDA_AE_ID_ENTIDADE_END"};
  static_assert(std::size(kNomes) == kLidas);
  static ord::PosicoesColunas p(kNomes);
  return p.em(l);
}

// A name shown by key: the key (chave), the joined row's own key (achado), its text.
QString lido(const ord::Linha& l, const QString& tabela, const QString& coluna, Lida chave) {
  const std::vector<int>& p = posicoesLidas(l);
  return MDL_LOAD::TEXTO_LIDO(tabela, coluna, l.inteiro(p[chave]), !l.nulo(p[chave + 1]), l.valor(p[chave + 2]));
}

int posicaoLida(const ord::Linha& l, Lida c) { return posicoesLidas(l)[c]; }

}  // namespace

QString NotaLida::razaoCliente() const { return l_.texto(posicaoLida(l_, CLIENTE_RAZAO)); }
QString NotaLida::fantasiaCliente() const { return l_.texto(posicaoLida(l_, CLIENTE_FANTASIA)); }
bool NotaLida::contribuinteIcms() const { return l_.logico(posicaoLida(l_, CLIENTE_ICMS)); }
QString NotaLida::razaoTransportadora() const { return l_.texto(posicaoLida(l_, TRANSP_RAZAO)); }

QString NotaLida::formaPgto() const { return lido(l_, QStringLiteral("FORMA_PGTO"), QStringLiteral("Descricao"), FP_CHAVE); }
QString NotaLida::tipoEnderecoEntrega() const {
  return lido(l_, QStringLiteral("ENTIDADE_ENDERECO"), QStringLiteral("TIPO_END"), END_CHAVE);
}
QString NotaLida::termoFiscal() const {
  return lido(l_, QStringLiteral("TERMOS_FISCAIS"), QStringLiteral("NOME"), TERMO_CHAVE);
}
QString NotaLida::modelo() const {
  return lido(l_, QStringLiteral("NOTA_FISCAL_SAIDA_MODELOS"), QStringLiteral("Nome_Modelo"), MODELO_CHAVE);
}
QString NotaLida::fantasiaMarketplace() const {
  return lido(l_, QStringLiteral("ENTIDADE"), QStringLiteral("Fantasia"), MKT_CHAVE);
}

std::optional<QString> NotaLida::enderecoEntrega() const {
  // Only a live address: EXCLUIDO = 0, as ENDERECO_ENTREGA asks.
  const std::vector<int>& p = posicoesLidas(l_);
  const int excluido = p[END_EXCLUIDO];
  if (l_.nulo(p[END_ID]) || l_.nulo(excluido) || l_.inteiro(excluido) != 0) return std::nullopt;
  const int colunas[5] = {p[END_Rua], p[END_Numero], p[END_CEP], p[END_Cidade], p[END_UF]};
  return linhaEndereco(l_, colunas);
}

std::optional<QString> NotaLida::ultimaAlteracaoItens() const {
  const std::vector<int>& p = posicoesLidas(l_);
  if (l_.nulo(p[ITENS_ID])) return std::nullopt;
  const int colunas[3] = {p[ITENS_USUARIO], p[ITENS_DATA], p[ITENS_HORA]};
  return textoUltimaAlteracao(l_, colunas);
}

std::optional<NotaLida> LER_NOTA(Banco& b, qint64 idNota) {
  ord::Cursor c = b.cursorPreparado(sqlNotaLida(b), {idNota});
  if (!c.proxima()) return std::nullopt;
  ord::Linha cabecalho = c.linha();
  // The address's columns follow one another from the first, as ENDERECOS_ENTIDADE gives them.
  static const auto nomes = std::make_shared<const ord::NomesColunas>(
      QStringList{QStringLiteral("ID_ENTIDADE_END"), QStringLiteral("TIPO_END"), QStringLiteral("Rua"),
                  QStringLiteral("Numero"), QStringLiteral("CEP"), QStringLiteral("Cidade"), QStringLiteral("UF"),
                  QStringLiteral("PRINCIPAL")});
  const int primeira = posicaoLida(cabecalho, AE_PRIMEIRA);
  std::vector<ord::Linha> enderecos;
  // Without an address the header's one row has its columns Null.
  if (!c.nulo(primeira)) {
    do {
      std::vector<QVariant> v;
      v.reserve(static_cast<std::size_t>(nomes->tamanho()));
      for (int i = 0; i < nomes->tamanho(); ++i) v.push_back(c.valor(primeira + i));
      enderecos.emplace_back(nomes, std::move(v));
    } while (c.proxima());
  }
  if (b.motor() == ord::Motor::SQLite) MDL_LOAD::ORDENAR_ENDERECOS(enderecos);
  return NotaLida(std::move(cabecalho), std::move(enderecos));
}

std::optional<QString> ENDERECO_PRINCIPAL(Banco& b, qint64 idEntidade) {
  return linhaDe(b.primeira(kEndereco +
                                QStringLiteral("E.ID_ENTIDADE = ? AND UPPER(E.TIPO_END) = 'PRINCIPAL' "
                                               "ORDER BY E.ID_ENTIDADE_END") +
                                b.limite(1),
                            {idEntidade}));
}

std::optional<QString> ENDERECO_ENTREGA(Banco& b, qint64 idEntidadeEnd) {
  return linhaDe(b.primeira(kEndereco + QStringLiteral("E.ID_ENTIDADE_END = ?"), {idEntidadeEnd}));
}

// ------------------------------------------------------------ authorised XML

XmlGuardado GUARDAR_XML(Banco& b, qint64 idNota, const QString& numeroXml, const QString& chave,
                        const QByteArray& documento, const ord::Carimbo& c) {
  ord::Transacao t(b);
  const auto nota = b.primeira(QStringLiteral("SELECT NUMERO_NFe FROM NOTA_FISCAL_SAIDA WHERE ID_NOTA_FISCAL_SAIDA = ?"),
                               {idNota});
  if (!nota) throw ord::Recusa(kSumiu);
  XmlGuardado r;
  r.numeroNota = nota->texto(QStringLiteral("NUMERO_NFe"));
  if (nota->nulo(QStringLiteral("NUMERO_NFe")) ||
      !MDL_NF_ELETRONICA::NUMERO_XML_CONFERE(numeroXml, nota->inteiro(QStringLiteral("NUMERO_NFe")))) {
    return r;
  }
  ord::Valores v = ord::carimboUltAlt(c);
  v.emplace_back(QStringLiteral("ChaveXML"), chave);
  v.emplace_back(QStringLiteral("Doc_XML"), documento);
  b.atualizar(kNota, kChave, idNota, v);
  t.confirmar();
  r.guardado = true;
  return r;
}

XmlDaNota LER_XML(Banco& b, qint64 idNota) {
  XmlDaNota x;
  const auto l = b.primeira(
      QStringLiteral("SELECT Doc_XML, NUMERO_NFe, ID_ENTIDADE_CLIENTE FROM NOTA_FISCAL_SAIDA WHERE ID_NOTA_FISCAL_SAIDA = ?"),
      {idNota});
  if (!l) return x;
  x.documento = l->valor(QStringLiteral("Doc_XML")).toByteArray();
  x.numero = l->texto(QStringLiteral("NUMERO_NFe"));
  x.idCliente = l->inteiro(QStringLiteral("ID_ENTIDADE_CLIENTE"));
  return x;
}

QByteArray TEXTO_EXPORTADO(const QByteArray& documento) {
  QByteArray corpo = documento;
  while (corpo.endsWith('\n') || corpo.endsWith('\r')) corpo.chop(1);
  if (corpo.contains('\n') || corpo.contains('\r')) return documento;
  return corpo.trimmed() + QByteArrayLiteral("\r\n");
}

QString NOME_ARQUIVO_XML(const QString& numero, const QString& cliente) {
  QString nome = QStringLiteral("NFe ") + numero + QStringLiteral(" - ") + cliente;
  for (QChar& ch : nome) {
    if (ch.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(ch)) ch = QLatin1Char('_');
  }
  return nome;
}

}  // namespace MDL_NF_SAIDA
