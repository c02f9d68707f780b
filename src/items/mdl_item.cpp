#include "items/mdl_item.h"

#include "platform/erro.h"
#include "platform/formato.h"

namespace MDL_ITEM {

namespace {

const QString kPreco = QStringLiteral("###,##0.0000");
const QString kMarkup = QStringLiteral("###,##0.00");
const QString kSemGtin = QStringLiteral("SEM GTIN");
const QString kInativo = QStringLiteral("Inativo");

Coluna col(const char* nome, const char* caixa, const char* rotulo, Regra regra) {
  return {QString::fromLatin1(nome), QString::fromLatin1(caixa), QString::fromUtf8(rotulo), regra};
}

// A number box: nothing when the text is no number.
std::optional<QVariant> numero(const QString& texto, const QVariant& vazio) {
  if (texto.trimmed().isEmpty()) return vazio;
  if (const auto v = ord::lerNumeroBr(texto)) return QVariant(*v);
  return std::nullopt;
}

}  // namespace

const std::vector<Coluna>& COLUNAS() {
  using R = Regra;
  static const std::vector<Coluna> colunas = {
      col("DESCRI_INT_ITEM", "txt_DescricaoInterna", "Descrição Interna", R::Texto),
      col("COD_INT_ITEM", "txt_DesenhoInterno", "Desenho / Código Interno", R::Texto),
      col("Revisao", "txt_RevisaoDesenho", "Rev.", R::Texto),
      col("ID_Unidade", "cbo_UnMedida", "Un.Medida", R::Chave),
      col("Inativo", "cbo_Status", "Status do Item", R::Inativo),
      col("DESCRI_EXT_ITEM", "txt_DescricaoComercial", "Descrição Comercial", R::Texto),
      col("COD_EXT_ITEM", "txt_DesenhoComercial", "Desenho / Código Comercial", R::Texto),
      col("Altura", "txt_Altura", "Alt.mm", R::NumeroZero),
      col("Largura", "txt_Largura", "Larg.mm", R::NumeroZero),
      col("Profundidade", "txt_Profundidade", "Prof.mm", R::NumeroZero),
      col("Diam_Interno", "txt_DiametroInterno", "Ø Int.", R::NumeroZero),
      col("Diam_Externo", "txt_DiametroExterno", "Ø Ext.", R::NumeroZero),
      col("ID_NCM", "cbo_NCM", "NCM", R::Chave),
      col("ALIQ_ICMS", "txt_ICMS", "% ICMS", R::Numero),
      col("ALIQ_IPI", "txt_IPI", "% IPI", R::Numero),
      col("ID_SEG_MERCADO", "cbo_Aplicacao", "Aplicação do Produto", R::Chave),
      col("ID_FINALIDADE_PROD", "cbo_FinalidadeProduto", "Finalidade do Produto", R::Chave),
      col("ID_GRUPO_COMPRAS", "cbo_ClasseProduto", "Grupo do Compras", R::Chave),
      col("ID_ORIGEM", "cbo_OrigemMaterial", "Origem do Material (Padrão)", R::Chave),
      col("Quant_em_Embalagem", "txt_qt_embalagem", "Qtde.Embalagem", R::Numero),
      col("Vida_Util", "txt_vida_util", "Vida Útil Meses", R::Numero),
      col("Localizacao", "txt_localizacao_rua", "RUA", R::Texto),
      col("Estoque_Min", "txt_EstoqueMinimo", "Estoque Mín.", R::NumeroZero),
      col("Estoque_Max", "txt_EstoqueMaximo", "Estoque Max", R::NumeroZero),
      col("Estoque_Atual", "txt_EstoqueAtual", "Estoque Atual", R::NumeroZero),
      col("Peso_Acabado", "txt_PesoAcabado", "Peso Acabado (KG)", R::Numero),
      col("Localizacao_Nivel", "txt_localizacao_nivel", "NÍVEL", R::Texto),
      col("Localizacao_Coluna", "txt_localizacao_coluna", "COLUNA", R::Texto),
      col("Marca_Fabricante", "txt_marca_fabricante", "Marca/Fabricante", R::Texto),
      col("OBS", "txt_Obs", "Observações", R::Texto),
      col("Controlar_Estoque", "chk_controlar_estoque", "Controlar Estoque", R::Marca),
      col("Calcular_MRP", "chk_calc_mrp", "Calcular MRP", R::Marca),
      col("Necessidade_Constante", "chk_necessidade_cte", "Item de Necessidade Constante", R::Marca),
      col("EAN_GTIN", "txt_EAN_GTIN", "EAN  (GTIN)", R::Gtin),
      col("EAN_Trib_GTIN", "txt_EAN_Trib_GTIN", "EAN Trib. (GTIN)", R::Gtin),
      col("PRECO_ESTRUTURA", "txt_Preco_Estrutura", "Preço da Estrutura", R::Preco),
      col("MARKUP", "txt_MarkUp", "MarkUp", R::Markup),
      col("VALOR_VENDA", "txt_Valor_Venda", "Valor de Venda", R::Preco),
      col("CONGELAR_PRECO", "chk_Congelar_Preco", "Congelar Preço", R::Marca),
      col("MOEDA", "cbo_Moeda_Preco_Estrutura", "Moeda Estrut.", R::Texto),
      col("Enviar_CodInterno_NFe", "chk_Enviar_CodInterno_NFe", "Levar para NF-e / XML", R::Marca),
  };
  return colunas;
}

const Coluna& COLUNA_DA_CAIXA(const QString& caixa) {
  for (const Coluna& c : COLUNAS()) {
    if (c.caixa == caixa) return c;
  }
  throw ord::Erro(QStringLiteral("A caixa %1 não pertence ao cadastro do item.").arg(caixa));
}

std::optional<QVariant> VALOR(const Coluna& c, const QString& texto) {
  switch (c.regra) {
    case Regra::Texto: return texto.isEmpty() ? QVariant() : QVariant(texto);
    case Regra::Numero: return numero(texto, QVariant());
    case Regra::NumeroZero:
    case Regra::Preco:
    case Regra::Markup: return numero(texto, QVariant(0.0));
    case Regra::Gtin: return QVariant(texto.isEmpty() ? kSemGtin : texto);
    case Regra::Inativo: return QVariant(texto == kInativo ? 1 : 0);
    case Regra::Marca: return QVariant(texto == QStringLiteral("1") ? 1 : 0);
    case Regra::Chave: {
      const qint64 id = texto.toLongLong();
      return QVariant(id > 0 ? id : qint64{0});
    }
  }
  return std::nullopt;
}

QString TEXTO(const Coluna& c, const ord::Linha& linha) {
  const QString& n = c.nome;
  switch (c.regra) {
    case Regra::Texto:
    case Regra::Gtin: return linha.texto(n);
    case Regra::Numero:
    case Regra::NumeroZero: return linha.nulo(n) ? QString() : ord::textoSimples(linha.numero(n));
    case Regra::Preco: return linha.nulo(n) ? QString() : ord::formatarNumero(linha.numero(n), kPreco);
    case Regra::Markup: return linha.nulo(n) ? QString() : ord::formatarNumero(linha.numero(n), kMarkup);
    case Regra::Inativo: return linha.logico(n) ? kInativo : QStringLiteral("Ativo");
    case Regra::Marca: return linha.logico(n) ? QStringLiteral("1") : QStringLiteral("0");
    case Regra::Chave: return {};
  }
  return {};
}

QString MENSAGEM_NUMERO_INVALIDO(const Coluna& c) {
  return QStringLiteral("O valor digitado em \"%1\" não é um número.\n"
                        "Digite o número com vírgula decimal, por exemplo 17,5.")
      .arg(c.rotulo);
}

ord::Tabela TABELA() {
  return {.nome = QStringLiteral("ITEM"), .chave = QStringLiteral("ID_ITEM"), .exclusao = ord::Exclusao::Logica};
}

qint64 QTDE_ITENS(ord::Banco& b) {
  return b.escalar(QStringLiteral("SELECT COUNT(ID_ITEM) FROM ITEM WHERE EXCLUIDO = 0")).toLongLong();
}

std::optional<QString> VALOR_VENDA(const QString& precoEstrutura, const QString& markup) {
  // The markup is taken in double precision: 100000 with 33,33 gives
  // 133.330,0000, without the noise a single-precision markup carries.
  const std::optional<double> m = ord::lerNumeroBr(markup);
  if (!m) return std::nullopt;
  const std::optional<double> p = ord::lerNumeroBr(precoEstrutura);
  if (*m > 0) {
    if (!p) return std::nullopt;
    return ord::formatarNumero(*p + *p * (*m / 100.0), kPreco);
  }
  if (p) return ord::formatarNumero(*p, kPreco);
  return precoEstrutura.trimmed().isEmpty() ? QString() : precoEstrutura;
}

// ---------------------------------------------------------------- characteristic captions

namespace {
const QString kCaptions = QStringLiteral("Label_Carac_%1");
}

std::optional<Legendas> LEGENDAS_CARAC(ord::Banco& b) {
  const auto l = b.primeira(
      QStringLiteral("SELECT Label_Carac_1, Label_Carac_2, Label_Carac_3 FROM ITEM ORDER BY ID_ITEM") + b.limite(1));
  if (!l) return std::nullopt;
  Legendas r;
  for (int i = 0; i < 3; ++i) {
    const QString coluna = kCaptions.arg(i + 1);
    if (!l->nulo(coluna)) r[static_cast<size_t>(i)] = l->texto(coluna);
  }
  return r;
}

QString LEGENDA_EXIBIDA(const std::optional<QString>& guardada, int n) {
  if (guardada && !guardada->isEmpty()) return *guardada;
  return LEGENDAS_PADRAO.at(static_cast<size_t>(n));
}

bool SALVA_CARAC(ord::Banco& b, const std::array<QString, 3>& textos) {
  ord::Params p;
  for (const QString& t : textos) p << (t.isEmpty() ? QVariant() : QVariant(t));
  return b.executar(QStringLiteral("UPDATE ITEM SET Label_Carac_1 = ?, Label_Carac_2 = ?, Label_Carac_3 = ? "
                                   "WHERE ID_ITEM = (SELECT MIN(ID_ITEM) FROM ITEM)"),
                    p) > 0;
}

}  // namespace MDL_ITEM
