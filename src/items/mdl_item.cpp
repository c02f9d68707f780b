/*
 * Turns the texts of the item form into ITEM column values and back, driven by one rule table that
 * ties box, label, column and empty-box behaviour together. VALOR and TEXTO apply a single rule in
 * each direction, and COLUNA_DA_CAIXA finds the rule from the box name. Separate constants declare
 * to the platform layer which numbers ITEM accepts, which tables its keys point to and what is
 * said when a chosen row was deleted. The rest computes the sale price from the typed texts and
 * reads or writes the shared captions in the row with the lowest key. Nothing here opens a
 * transaction; the database functions work on the connection handed to them.
 */
#include "items/mdl_item.h"

#include "platform/dominio_numero.h"
#include "platform/erro.h"
#include "platform/formato.h"
#include "platform/referencia.h"

namespace MDL_ITEM {

namespace {

// Shared by the two price rules in COLUNAS and by VALOR_VENDA, so a freshly computed sale price
// has the same four-decimal look as one loaded from the row. Its decimals match the 4 given to the
// price domains in kDominiosItem; change them together.
const QString kPreco = QStringLiteral("###,##0.0000");
const QString kMarkup = QStringLiteral("###,##0.00");

using F = ord::Fonte;
using V = ord::Vazio;

// Labels go through fromUtf8 because they carry accents and signs such as "Ø Int."; column and box
// names are plain ASCII, where Latin-1 reads the same.
Coluna col(const char* nome, const char* caixa, const char* rotulo, F fonte, V vazio, const QString& formato = {},
           int tamanho = 0) {
  return {.coluna = QString::fromLatin1(nome),
          .caixa = QString::fromLatin1(caixa),
          .rotulo = QString::fromUtf8(rotulo),
          .fonte = fonte,
          .vazio = vazio,
          .formato = formato,
          .tamanho = tamanho};
}
// As typed (blanks too, untrimmed); NULL when empty.
Coluna texto(const char* nome, const char* caixa, const char* rotulo, int tamanho = 0) {
  return col(nome, caixa, rotulo, F::Texto, V::Nulo, {}, tamanho);
}
// A number typed the Brazilian way ("1.234,5"), shown as it is.
Coluna numero(const char* nome, const char* caixa, const char* rotulo, V vazio) {
  return col(nome, caixa, rotulo, F::Numero, vazio);
}
// A lookup box: the key of the entry picked, kept by the screen; 0 for none.
Coluna chave(const char* nome, const char* caixa, const char* rotulo) { return col(nome, caixa, rotulo, F::Id, V::Zero); }
// A check box ("1" ticked): 1 or 0.
Coluna marca(const char* nome, const char* caixa, const char* rotulo) {
  return col(nome, caixa, rotulo, F::Marca, V::Zero);
}
// As typed; "SEM GTIN" when empty.
Coluna gtin(const char* nome, const char* caixa, const char* rotulo) {
  // Starts from the text rule and then replaces its empty-box choice, so the NULL set by texto
  // does not survive: the padrao text is stored instead.
  Coluna c = texto(nome, caixa, rotulo, 30);
  c.vazio = V::Padrao;
  c.padrao = QStringLiteral("SEM GTIN");
  return c;
}

}  // namespace

const std::vector<Coluna>& COLUNAS() {
  // Built on the first call and constant afterwards, which is why COLUNA_DA_CAIXA can hand out
  // references to its elements without copying them.
  static const std::vector<Coluna> colunas = [] {
    // True only for the exact text "Inativo", shown "Inativo" or "Ativo".
    Coluna inativo = marca("Inativo", "cbo_Status", "Status do Item");
    inativo.marcado = QStringLiteral("Inativo");
    inativo.desmarcado = QStringLiteral("Ativo");
    // The last argument of a number rule decides what an empty box means later: an empty "% ICMS"
    // is stored as NULL and stays distinct from a typed 0, while an empty "Alt.mm" becomes 0 and
    // cannot be told apart from one. A number added here also has its sign and decimals declared
    // in kDominiosItem, under the same label.
    return std::vector<Coluna>{
        texto("DESCRI_INT_ITEM", "txt_DescricaoInterna", "Descrição Interna", 255),
        texto("COD_INT_ITEM", "txt_DesenhoInterno", "Desenho / Código Interno", 100),
        texto("Revisao", "txt_RevisaoDesenho", "Rev.", 30),
        chave("ID_Unidade", "cbo_UnMedida", "Un.Medida"),
        inativo,
        texto("DESCRI_EXT_ITEM", "txt_DescricaoComercial", "Descrição Comercial", 255),
        texto("COD_EXT_ITEM", "txt_DesenhoComercial", "Desenho / Código Comercial", 100),
        numero("Altura", "txt_Altura", "Alt.mm", V::Zero),
        numero("Largura", "txt_Largura", "Larg.mm", V::Zero),
        numero("Profundidade", "txt_Profundidade", "Prof.mm", V::Zero),
        numero("Diam_Interno", "txt_DiametroInterno", "Ø Int.", V::Zero),
        numero("Diam_Externo", "txt_DiametroExterno", "Ø Ext.", V::Zero),
        chave("ID_NCM", "cbo_NCM", "NCM"),
        numero("ALIQ_ICMS", "txt_ICMS", "% ICMS", V::Nulo),
        numero("ALIQ_IPI", "txt_IPI", "% IPI", V::Nulo),
        chave("ID_SEG_MERCADO", "cbo_Aplicacao", "Aplicação do Produto"),
        chave("ID_FINALIDADE_PROD", "cbo_FinalidadeProduto", "Finalidade do Produto"),
        chave("ID_GRUPO_COMPRAS", "cbo_ClasseProduto", "Grupo do Compras"),
        chave("ID_ORIGEM", "cbo_OrigemMaterial", "Origem do Material (Padrão)"),
        numero("Quant_em_Embalagem", "txt_qt_embalagem", "Qtde.Embalagem", V::Nulo),
        numero("Vida_Util", "txt_vida_util", "Vida Útil Meses", V::Nulo),
        texto("Localizacao", "txt_localizacao_rua", "RUA", 60),
        numero("Estoque_Min", "txt_EstoqueMinimo", "Estoque Mín.", V::Zero),
        numero("Estoque_Max", "txt_EstoqueMaximo", "Estoque Max", V::Zero),
        numero("Estoque_Atual", "txt_EstoqueAtual", "Estoque Atual", V::Zero),
        numero("Peso_Acabado", "txt_PesoAcabado", "Peso Acabado (KG)", V::Nulo),
        texto("Localizacao_Nivel", "txt_localizacao_nivel", "NÍVEL", 60),
        texto("Localizacao_Coluna", "txt_localizacao_coluna", "COLUNA", 60),
        texto("Marca_Fabricante", "txt_marca_fabricante", "Marca/Fabricante", 150),
        texto("OBS", "txt_Obs", "Observações"),
        marca("Controlar_Estoque", "chk_controlar_estoque", "Controlar Estoque"),
        marca("Calcular_MRP", "chk_calc_mrp", "Calcular MRP"),
        marca("Necessidade_Constante", "chk_necessidade_cte", "Item de Necessidade Constante"),
        gtin("EAN_GTIN", "txt_EAN_GTIN", "EAN  (GTIN)"),
        gtin("EAN_Trib_GTIN", "txt_EAN_Trib_GTIN", "EAN Trib. (GTIN)"),
        col("PRECO_ESTRUTURA", "txt_Preco_Estrutura", "Preço da Estrutura", F::Numero, V::Zero, kPreco),
        col("MARKUP", "txt_MarkUp", "MarkUp", F::Numero, V::Zero, kMarkup),
        col("VALOR_VENDA", "txt_Valor_Venda", "Valor de Venda", F::Numero, V::Zero, kPreco),
        marca("CONGELAR_PRECO", "chk_Congelar_Preco", "Congelar Preço"),
        texto("MOEDA", "cbo_Moeda_Preco_Estrutura", "Moeda Estrut.", 30),
        marca("Enviar_CodInterno_NFe", "chk_Enviar_CodInterno_NFe", "Levar para NF-e / XML"),
    };
  }();
  return colunas;
}

// The reference points into the static table, so it stays valid after the call. An unknown box
// name throws instead of yielding a blank rule that could write to the wrong column.
const Coluna& COLUNA_DA_CAIXA(const QString& caixa) {
  if (const Coluna* c = ord::regraDaCaixa(COLUNAS(), caixa)) return *c;
  throw ord::Erro(QStringLiteral("A caixa %1 não pertence ao cadastro do item.").arg(caixa));
}

// Two kinds of "nothing" must stay apart: an empty optional means the text was refused and the
// save has to stop, while an optional holding a null QVariant is a valid result that stores NULL,
// as for an empty "% IPI".
std::optional<QVariant> VALOR(const Coluna& c, const QString& texto) {
  const ord::Escrita e = ord::escritaDaCaixa(c, texto);
  if (e.invalida()) return std::nullopt;
  return e.valor;
}

QString TEXTO(const Coluna& c, const ord::Linha& linha) { return ord::textoDaColuna(c, linha); }

QString MENSAGEM_NUMERO_INVALIDO(const Coluna& c) { return ord::mensagemNumeroInvalido(c.rotulo); }

// The technical-sheet tables pass this description to ord::vivoDe for their ID_ITEM, so its
// EXCLUIDO state matters to their rows as well as to the item itself.
ord::Tabela TABELA() {
  // An item deleted at another workstation takes no edit and is not deleted again.
  return {.nome = QStringLiteral("ITEM"),
          .chave = QStringLiteral("ID_ITEM"),
          .exclusao = ord::Exclusao::Logica,
          .estados = {{QStringLiteral("EXCLUIDO"), ord::MSG_REGISTRO_EXCLUIDO}}};
}

// COUNT gives one row even on an empty table, so the result is then 0. A row whose EXCLUIDO is
// NULL does not satisfy "= 0" and is not counted.
qint64 QTDE_ITENS(ord::Banco& b) {
  return b.escalar(QStringLiteral("SELECT COUNT(ID_ITEM) FROM ITEM WHERE EXCLUIDO = 0")).toLongLong();
}

std::optional<QString> VALOR_VENDA(const QString& precoEstrutura, const QString& markup) {
  // The markup is taken in double precision: 100000 with 33,33 gives
  // 133.330,0000, without the noise a single-precision markup carries.
  const std::optional<double> m = ord::lerNumeroBr(markup);
  // The markup is judged first: if it cannot be read, the price does not matter and the box keeps
  // its text.
  if (!m) return std::nullopt;
  const std::optional<double> p = ord::lerNumeroBr(precoEstrutura);
  // With price 200 and markup 50 the result is 200 + 200 x 0.5 = 300, shown as 300,0000. A
  // negative markup does not discount: -10 skips this branch and the price is shown unchanged.
  if (*m > 0) {
    if (!p) return std::nullopt;
    return ord::formatarNumero(*p + *p * (*m / 100.0), kPreco);
  }
  if (p) return ord::formatarNumero(*p, kPreco);
  // Reached when the price is not a number and the markup is 0 or less. A price of blanks returns
  // an empty string, which clears the box; that differs from std::nullopt, which leaves it alone.
  return precoEstrutura.trimmed().isEmpty() ? QString() : precoEstrutura;
}

// ---------------------------------------------------------------- the item's numbers and references

namespace {

using ord::Sinal;

// A measure of the item (a size in mm, a weight, a stock level): 0 or more, at
// the stock's decimals, as its boxes are typed.
ord::DominioNumero medidaDoItem(const char* coluna, const char* rotulo) {
  // Fixes the sign at NaoNegativo, so a column that may go below zero cannot use this helper;
  // Estoque_Atual spells out its own domain for that reason.
  return ord::dominioQuantidade(QString::fromLatin1(coluna), QString::fromUtf8(rotulo), Sinal::NaoNegativo);
}

// No other code in this file names this object, so whatever it contributes happens while it is
// constructed at program start; the same holds for the reference and target constants below.
const ord::DominiosDaTabela kDominiosItem(
    QStringLiteral("ITEM"),
    {medidaDoItem("Altura", "Alt.mm"), medidaDoItem("Largura", "Larg.mm"), medidaDoItem("Profundidade", "Prof.mm"),
     medidaDoItem("Diam_Interno", "Ø Int."), medidaDoItem("Diam_Externo", "Ø Ext."),
     ord::dominioAliquota(QStringLiteral("ALIQ_ICMS"), QStringLiteral("% ICMS")),
     ord::dominioAliquota(QStringLiteral("ALIQ_IPI"), QStringLiteral("% IPI")),
     medidaDoItem("Quant_em_Embalagem", "Qtde.Embalagem"), medidaDoItem("Vida_Util", "Vida Útil Meses"),
     medidaDoItem("Estoque_Min", "Estoque Mín."), medidaDoItem("Estoque_Max", "Estoque Max"),
     {.coluna = QStringLiteral("Estoque_Atual"),
      .rotulo = QStringLiteral("Estoque Atual"),
      .sinal = Sinal::Qualquer,
      .inteiros = ord::kInteirosQuantidade,
      .casas = ord::kCasasQuantidade,
      .arredonda = false,
      .excecao = QStringLiteral("o saldo do item vai abaixo de zero quando sai mais do que entrou, "
                                "como o saldo do depósito")},
     medidaDoItem("Peso_Acabado", "Peso Acabado (KG)"),
     ord::dominioPreco(QStringLiteral("PRECO_ESTRUTURA"), QStringLiteral("Preço da Estrutura"), 4),
     ord::dominioAliquota(QStringLiteral("MARKUP"), QStringLiteral("MarkUp"), 2),
     ord::dominioPreco(QStringLiteral("VALOR_VENDA"), QStringLiteral("Valor de Venda"), 4)},
    [] {
      std::vector<ord::ColunaLivre> v = ord::marcas({"Inativo", "Controlar_Estoque", "Calcular_MRP",
                                                     "Necessidade_Constante", "CONGELAR_PRECO",
                                                     "Enviar_CodInterno_NFe", "EXCLUIDO"});
      // Listed apart from the check marks because it is a quantity, not a flag, and so carries its
      // own reason for having no number domain.
      v.push_back({QStringLiteral("Estoque_Reservado"),
                   QStringLiteral("nenhum módulo reserva estoque: a coluna só é mostrada pela tela de estoque")});
      return v;
    }());

// A reference-data table loaded with the program: no screen deletes its rows.
const QString kTabelaDeReferencia =
    QStringLiteral("tabela de referência carregada com o programa; nenhuma tela exclui suas linhas");

// The six lookup keys of COLUNAS are split here: three name the table they point to, and three are
// declared free with a shared reason. A new lookup column belongs in one of the two groups.
const ord::ReferenciasDaTabela kReferenciasItem(
    QStringLiteral("ITEM"),
    {{QStringLiteral("ID_Unidade"), QStringLiteral("UNIDADES")},
     {QStringLiteral("ID_NCM"), QStringLiteral("NCM")},
     {QStringLiteral("ID_FINALIDADE_PROD"), QStringLiteral("FINALIDADE_PRODUTO")}},
    ord::colunasLivres({"ID_SEG_MERCADO", "ID_GRUPO_COMPRAS", "ID_ORIGEM"}, kTabelaDeReferencia));

// An item deleted at another workstation takes no new line, movement or
// document; what was written with it stays (an item in use may be deleted).
const ord::AlvoDeReferencia kAlvoItem({QStringLiteral("ITEM"),
                                       QStringLiteral("ID_ITEM"),
                                       {{QStringLiteral("EXCLUIDO"), MSG_ITEM_EXCLUIDO()}}});

// The product's purpose is a register of its own, loaded with the program.
const ord::DominiosDaTabela kDominiosFinalidade(QStringLiteral("FINALIDADE_PRODUTO"), {}, ord::marcas({"EXCLUIDO"}));
const ord::AlvoDeReferencia kAlvoFinalidade(
    {QStringLiteral("FINALIDADE_PRODUTO"),
     QStringLiteral("ID_FINALIDADE_PROD"),
     {{QStringLiteral("EXCLUIDO"),
       QStringLiteral("A finalidade do produto escolhida foi excluída em outra estação. Nada foi gravado.")}}});

}  // namespace

QString MSG_ITEM_EXCLUIDO() {
  // A function rather than a constant because kAlvoItem, defined above, needs the text during
  // static initialisation, when a constant defined at this point could still be unset. The "%1" is
  // left unfilled here.
  return QStringLiteral("O produto %1 foi excluído em outra estação. Nada foi gravado.");
}

// ---------------------------------------------------------------- characteristic captions

namespace {
const QString kCaptions = QStringLiteral("Label_Carac_%1");
}

std::optional<Legendas> LEGENDAS_CARAC(ord::Banco& b) {
  // Ordering by ID_ITEM and taking one row picks the same carrier as MIN(ID_ITEM) in SALVA_CARAC.
  // If one query changes its choice, captions would be saved in one row and read from another.
  const auto l = b.primeira(
      QStringLiteral("SELECT Label_Carac_1, Label_Carac_2, Label_Carac_3 FROM ITEM ORDER BY ID_ITEM") + b.limite(1));
  if (!l) return std::nullopt;
  Legendas r;
  for (int i = 0; i < 3; ++i) {
    // Column names count from 1 and the array from 0: i = 0 reads Label_Carac_1 into r[0]. A NULL
    // leaves that entry without a value.
    const QString coluna = kCaptions.arg(i + 1);
    if (!l->nulo(coluna)) r[static_cast<size_t>(i)] = l->texto(coluna);
  }
  return r;
}

QString LEGENDA_EXIBIDA(const std::optional<QString>& guardada, int n) {
  if (guardada && !guardada->isEmpty()) return *guardada;
  // The index is checked by at(): an n outside 0 to 2 throws std::out_of_range, and a negative one
  // does too, since the cast makes it huge. A stored caption returns earlier, without n being
  // looked at.
  return LEGENDAS_PADRAO.at(static_cast<size_t>(n));
}

bool SALVA_CARAC(ord::Banco& b, const std::array<QString, 3>& textos) {
  ord::Params p;
  // Values are bound by position, so textos[0] goes to Label_Carac_1 and so on. Only a truly empty
  // text becomes NULL; blanks are stored as typed.
  for (const QString& t : textos) p << (t.isEmpty() ? QVariant() : QVariant(t));
  // On an empty table MIN gives NULL, the comparison matches no row, and the count of 0 becomes
  // false.
  return b.executar(QStringLiteral("UPDATE ITEM SET Label_Carac_1 = ?, Label_Carac_2 = ?, Label_Carac_3 = ? "
                                   "WHERE ID_ITEM = (SELECT MIN(ID_ITEM) FROM ITEM)"),
                    p) > 0;
}

}  // namespace MDL_ITEM
