#include "finance/mdl_titulos.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/mdl_globais.h"
#include "platform/dominio_numero.h"
#include "platform/formato.h"
#include "platform/recusa.h"
#include "platform/referencia.h"

namespace MDL_TITULOS {

double CALCULA_VALOR_FINAL(double valor, double desconto, double acrescimo) {
  return ord::arredondar(valor - desconto + acrescimo);
}

double DESCONTO_A_BAIXAR(double valor, double desconto, double acrescimo, double valorFinal) {
  // How far the final value stands above what the value, discount and
  // surcharge make: that much of the discount it does not hold.
  const double falta = ord::arredondar(valorFinal - CALCULA_VALOR_FINAL(valor, desconto, acrescimo));
  return std::clamp(falta, 0.0, std::max(0.0, ord::arredondar(desconto)));
}

double CALCULA_SALDO(double valorFinal, double valorPago) { return ord::arredondar(valorFinal - valorPago); }

// Rounded first, so that what is left of a sum of settlements in binary
// (a balance of 1e-14) counts as the zero it is.
bool VERIFICA_ABERTO(double saldo) { return ord::arredondar(saldo) > 0; }

bool VERIFICA_BAIXADO(double saldo) { return ord::arredondar(saldo) <= 0; }

bool VERIFICA_ATRASADO(double saldo, const QDate& vencimento, const QDate& hoje) {
  return VERIFICA_ABERTO(saldo) && vencimento.isValid() && hoje.isValid() && vencimento < hoje;
}

bool VERIFICA_ATRASADO(double saldo, const QDate& vencimento) {
  return VERIFICA_ATRASADO(saldo, vencimento, MDL_GLOBAIS::DATA_SISTEMA);
}

namespace {
// What ends a title, for its own edits and for the settlements written under it.
ord::Vivo vivoDoTitulo() {
  return {QStringLiteral("C_PAGAR_RECEBER"),
          QStringLiteral("ID_C_PAGAR_RECEBER"),
          {{QStringLiteral("EXCLUIDO"), MSG_TITULO_CANCELADO_OU_EXCLUIDO},
           {QStringLiteral("CANCELADA"), MSG_TITULO_CANCELADO_OU_EXCLUIDO}}};
}
const ord::ReferenciasDaTabela& referenciasDosTitulos();
}  // namespace

const ord::Tabela& TABELA() {
  // A title belongs to the invoice, the receipt or the voucher whose key it
  // holds. What ends each of them is declared by its own module, as the
  // target of the title's reference, so this module names none of them:
  // the documents sit above the titles and hand them what a title needs.
  static const ord::Tabela tabela = [] {
    const ord::Vivo v = vivoDoTitulo();
    ord::Tabela t{.nome = v.tabela, .chave = v.chave, .estados = v.estados};
    for (const char* coluna : {"ID_NOTA_FISCAL_SAIDA", "ID_NOTA_FISCAL_ENTRADA", "ID_VALE"}) {
      const ord::Referencia* r = referenciasDosTitulos().de(QString::fromLatin1(coluna));
      const ord::AlvoDeReferencia* alvo = r ? ord::alvoDe(r->alvo) : nullptr;
      if (!alvo || !alvo->documento()) {
        throw std::logic_error(std::string("o documento do título em ") + coluna + " não está declarado");
      }
      t.documentos.push_back({r->coluna, alvo->vivo()});
    }
    return t;
  }();
  return tabela;
}

void ALTERAR_PARCELA(ord::Banco& b, qint64 idTitulo, const Parcela& p) {
  static const ord::Tabela semCarimbo = [] {
    ord::Tabela t = TABELA();
    t.carimboUltAlt = false;
    return t;
  }();
  if (!b.primeira(QStringLiteral("SELECT ID_C_PAGAR_RECEBER FROM C_PAGAR_RECEBER WHERE ID_C_PAGAR_RECEBER = ?"),
                  {idTitulo})) {
    throw ord::Recusa(MSG_TITULO_NAO_ENCONTRADO);
  }
  // The invoice and the title locked and read again before the paid amount is read.
  ord::exigirLinhaViva(b, semCarimbo, idTitulo);
  const double pago =
      b.escalar(QStringLiteral("SELECT Valor_Pago FROM C_PAGAR_RECEBER WHERE ID_C_PAGAR_RECEBER = ?"), {idTitulo})
          .toDouble();
  const double valor = ord::arredondar(p.valor);
  // What was already paid stays paid: the open balance is the new value less it.
  ord::atualizarLinha(b, semCarimbo, idTitulo,
                      {{QStringLiteral("Titulo"), p.titulo},
                       {QStringLiteral("Data_Vencimento"), p.vencimento},
                       {QStringLiteral("Valor"), valor},
                       {QStringLiteral("Valor_Final"), valor},
                       {QStringLiteral("Valor_Saldo"), std::max(0.0, ord::arredondar(valor - pago))},
                       {QStringLiteral("Alterado_NFe"), 1}},
                      {});
}

// A title's amounts: in cents, none below zero. The typed ones (value,
// discount, increase) and what follows from them: the final value (the value
// less the discount plus the increase, so a discount past the value plus
// the increase is refused with it), what was paid (its settlements' sum)
// and the open balance (the final value less that, 0 when more was paid).
const ord::DominiosDaTabela& DOMINIOS() {
  static const ord::DominiosDaTabela d(
      QStringLiteral("C_PAGAR_RECEBER"),
      {ord::dominioValor(QStringLiteral("Valor"), QStringLiteral("Valor do Título")),
       ord::dominioValor(QStringLiteral("Valor_Inicial"), QStringLiteral("Valor do Título")),
       ord::dominioValor(QStringLiteral("Valor_Desconto"), QStringLiteral("Desconto (-)")),
       ord::dominioValor(QStringLiteral("Valor_Acrescimo"), QStringLiteral("Acréscimo (+)")),
       ord::dominioValor(QStringLiteral("Valor_Final"), QStringLiteral("Vl.Final")),
       ord::dominioValor(QStringLiteral("Valor_Saldo"), QStringLiteral("Vl.A Baixar")),
       ord::dominioValor(QStringLiteral("Valor_Pago"), QStringLiteral("Vl.Baixado")),
       // The number of the invoice the title belongs to: nine digits, as the NF-e numbers them.
       ord::dominioInteiro(QStringLiteral("NotaFiscal"), QStringLiteral("NFe"), 9),
       ord::dominioInteiro(QStringLiteral("Parcela_Atual"), QStringLiteral("Parcela"), 3),
       ord::dominioInteiro(QStringLiteral("Parcelas_Totais"), QStringLiteral("de"), 3)},
      ord::marcas({"EXCLUIDO", "CANCELADA", "C_PAGAR", "C_RECEBER", "Alterado_NFe"}));
  return d;
}

namespace {
// Known to the writer's check from the start, as every module's declarations are.
[[maybe_unused]] const ord::DominiosDaTabela& kDominiosTitulos = DOMINIOS();

// A title points to its document, its participant and the registers chosen
// on it: a new or moved title never points to one deleted meanwhile.
const ord::ReferenciasDaTabela kReferenciasTitulos(
    QStringLiteral("C_PAGAR_RECEBER"),
    {{QStringLiteral("ID_ENTIDADE"), QStringLiteral("ENTIDADE")},
     {QStringLiteral("ID_CCusto"), QStringLiteral("CCUSTO")},
     {QStringLiteral("ID_BANCO"), QStringLiteral("BANCOS")},
     {QStringLiteral("ID_NOTA_FISCAL_SAIDA"), QStringLiteral("NOTA_FISCAL_SAIDA")},
     {QStringLiteral("ID_NOTA_FISCAL_ENTRADA"), QStringLiteral("NOTA_FISCAL_ENTRADA")},
     {QStringLiteral("ID_VALE"), QStringLiteral("VALES")},
     {QStringLiteral("ID_Conta_Contabil"), QStringLiteral("PLANO_DE_CONTAS")},
     {QStringLiteral("ID_Conta_Contabil_Debito"), QStringLiteral("PLANO_DE_CONTAS")},
     {QStringLiteral("ID_EMPRESA"), QStringLiteral("EMPRESAS")}},
    {{QStringLiteral("ID_MOEDA"),
      QStringLiteral("a currency of the reference list loaded with the schema, whose rows the program never deletes")}});

// The title is the document of its settlements.
const ord::AlvoDeReferencia kAlvoTitulos(vivoDoTitulo(), MSG_TITULO_CANCELADO_OU_EXCLUIDO, true);

const ord::ReferenciasDaTabela& referenciasDosTitulos() { return kReferenciasTitulos; }
}  // namespace

qint64 GRAVAR_COPIAS(ord::Banco& b, const Serie& serie, qint64 primeiro, const ord::Carimbo& c) {
  qint64 ultimo = primeiro;
  ord::Valores v = serie.titulo;
  v.emplace_back(QStringLiteral("ID_EMPRESA"), serie.empresa);
  for (int k = 2; k <= serie.titulos; ++k) {
    for (auto& [coluna, valor] : v) {
      if (coluna == QStringLiteral("Data_Vencimento") || coluna == QStringLiteral("Data_Vencimento_Inicial")) {
        valor = valor.toDate().addMonths(1);
      } else if (coluna == QStringLiteral("Parcela_Atual") && serie.numerada) {
        valor = valor.toLongLong() + 1;
      }
    }
    ultimo = ord::inserirLinha(b, TABELA(), v, c);
  }
  return ultimo;
}

}  // namespace MDL_TITULOS
