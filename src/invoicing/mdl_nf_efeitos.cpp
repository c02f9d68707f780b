#include "invoicing/mdl_nf_efeitos.h"

#include <array>
#include <cmath>
#include <optional>

#include "platform/banco.h"
#include "platform/formato.h"
#include "registers/mdl_funcoes_estoque.h"

namespace MDL_NF_EFEITOS {

namespace {

// Which items a plain total adds up.
enum class Quais { Todos, Crt3, FazParteDoTotal, Desonerados };

struct Soma {
  const char* colunaItem;
  const char* total;
  Quais quais;
};

// The 25 totals that are plain sums of one item column each.
constexpr std::array<Soma, 25> kSomas = {{
    {"VALOR_BC_ICMS", "TT_BC_ICMS", Quais::Crt3},
    {"VALOR_ICMS", "TT_VALOR_ICMS", Quais::Crt3},
    {"VALOR_ICMS_DESON", "TT_VALOR_ICMS_Deson", Quais::Desonerados},
    {"VALOR_ICMS_FCP_UF_DEST", "TT_VALOR_FCP_UF_Dest", Quais::Todos},
    {"VALOR_ICMS_INTER_DEST", "TT_VALOR_ICMS_UF_Dest", Quais::Todos},
    {"VALOR_ICMS_INTER_REMET", "TT_VALOR_ICMS_UF_Remet", Quais::Todos},
    {"VALOR_BC_ICMS_ST", "TT_BC_ICMS_ST", Quais::Todos},
    {"VALOR_ICMS_ST", "TT_VALOR_ICMS_ST", Quais::Todos},
    {"VALOR_SUBTOTAL", "TT_VALOR_PRODUTOS", Quais::FazParteDoTotal},
    {"VALOR_FRETE", "TT_VALOR_FRETE", Quais::Todos},
    {"VALOR_SEGURO", "TT_VALOR_SEGURO", Quais::Todos},
    {"VALOR_DESCONTO", "TT_VALOR_DESCONTO", Quais::Todos},
    {"VALOR_BC_II", "TT_BC_II", Quais::Todos},
    {"VALOR_II", "TT_VALOR_II", Quais::Todos},
    {"VALOR_BC_IPI", "TT_BC_IPI", Quais::Todos},
    {"VALOR_IPI", "TT_VALOR_IPI", Quais::Todos},
    {"VALOR_BC_PIS", "TT_BC_PIS", Quais::Todos},
    {"VALOR_PIS", "TT_VALOR_PIS", Quais::Todos},
    {"VALOR_BC_COFINS", "TT_BC_COFINS", Quais::Todos},
    {"VALOR_COFINS", "TT_VALOR_COFINS", Quais::Todos},
    {"VALOR_OUTRAS", "TT_OUTRAS", Quais::Todos},
    {"VALOR_TRIB", "TT_VALOR_TRIB", Quais::Crt3},
    {"VALOR_FCP_ICMS", "TT_VALOR_FCP", Quais::Todos},
    {"VALOR_FCP_ST", "TT_VALOR_FCP_ST", Quais::Todos},
    {"VALOR_FCP_ST_Ret", "TT_VALOR_FCP_ST_Ret", Quais::Todos},
}};

int posicao(const char* total) {
  for (std::size_t i = 0; i < kSomas.size(); ++i) {
    if (qstrcmp(kSomas[i].total, total) == 0) return static_cast<int>(i);
  }
  return -1;
}

// Totals are summed in whole cents (ORD_CENTAVOS in the database): sums of
// cents are exact, so a total is the sum of its parts to the last cent
// however many items there are.
double reais(qint64 c) { return static_cast<double>(c) / 100.0; }

void exigirNumero(double quantidade, const char* funcao) {
  if (!std::isfinite(quantidade)) {
    throw ord::Erro(QStringLiteral("%1: a quantidade não é um número.").arg(QLatin1String(funcao)));
  }
}

// The purpose "3 - NFe Ajuste" or "4 - Devolução de Mecadoria" bills nothing.
// A purpose that does not begin with its code cannot be told apart from those
// and bills nothing either, as before; an empty one is a purpose not chosen.
bool finalidadeSemFatura(const QString& finalidade) {
  const QString f = finalidade.trimmed();
  if (f.isEmpty()) return false;
  const QChar c = f.at(0);
  return !c.isDigit() || c == QLatin1Char('3') || c == QLatin1Char('4');
}

struct ItemSalvo {
  double quantidade = 0;
  qint64 idPedidoVendaItem = 0;
  qint64 idDeposito = 0;
  qint64 idItem = 0;
};

ItemSalvo itemSalvo(ord::Banco& b, qint64 idNfSaidaItem) {
  const auto l = b.primeira(
      QStringLiteral("SELECT QUANTIDADE, ID_PEDIDO_VENDA_ITEM, ID_ESTOQUE_DEPOSITO, ID_ITEM "
                     "FROM NOTA_FISCAL_SAIDA_ITENS WHERE ID_NOTA_FISCAL_SAIDA_ITEM = ?"),
      {idNfSaidaItem});
  if (!l) {
    throw ord::ErroBanco(QStringLiteral("O item %1 da nota fiscal não foi encontrado.").arg(idNfSaidaItem));
  }
  return {l->numero(QStringLiteral("QUANTIDADE")), l->inteiro(QStringLiteral("ID_PEDIDO_VENDA_ITEM")),
          l->inteiro(QStringLiteral("ID_ESTOQUE_DEPOSITO")), l->inteiro(QStringLiteral("ID_ITEM"))};
}

const QString kNotaNaoEncontrada = QStringLiteral("A nota fiscal %1 não foi encontrada.");

ord::ErroBanco linhaPedidoAusente(qint64 idPedVendaItem) {
  return ord::ErroBanco(
      QStringLiteral("O item %1 do pedido de venda não foi encontrado ou foi excluído.").arg(idPedVendaItem));
}

}  // namespace

void CALCULA_VALOR_TOTAL_NOTA_FISCAL(ord::Banco& b, qint64 idNfSaida) {
  // Inside the caller's transaction the totals go with the caller's writes,
  // and a failure here rolls the whole action back: no save point of their
  // own, which would cost two more round trips per item saved.
  std::optional<ord::Transacao> t;
  if (b.profundidadeTransacao() == 0) t.emplace(b);
  // The header is locked first: two workstations saving items of the same
  // invoice compute its totals one after the other, each from every item.
  const QString bloqueio = b.motor() == ord::Motor::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString();
  const auto cabecalho =
      b.primeira(QStringLiteral("SELECT FINALIDADE_EMISSAO, MEIO_PAGAMENTO FROM NOTA_FISCAL_SAIDA "
                                "WHERE ID_NOTA_FISCAL_SAIDA = ?") +
                     bloqueio,
                 {idNfSaida});
  if (!cabecalho) throw ord::ErroBanco(kNotaNaoEncontrada.arg(idNfSaida));

  // One aggregate over the stored items, each amount in whole cents as the
  // NF-e states it (ORD_CENTAVOS, the program's rounding on both engines),
  // so each total is the sum of its rounded parts.
  const QString crt3 = QStringLiteral("COALESCE(I.ID_CRT, 0) = 3");
  const QString fazParte = QStringLiteral("COALESCE(I.IND_TOT_FAZ_PARTE, 0) <> 0");
  // A reason without a readable rate still counts as desonerated.
  const auto desonerado = [](const QString& tabela) {
    return QStringLiteral("COALESCE(%1.ID_MOTIVO_ICMS_DESON, 0) > 0 AND (%1.ALIQ_ICMS IS NULL OR %1.ALIQ_ICMS > 0)")
        .arg(tabela);
  };
  const auto somaSe = [](const QString& condicao, const QString& coluna) {
    return QStringLiteral("SUM(CASE WHEN %1 THEN ORD_CENTAVOS(%2) ELSE 0 END)").arg(condicao, coluna);
  };
  QStringList somas;
  for (const Soma& s : kSomas) {
    const QString coluna = QStringLiteral("I.") + QLatin1String(s.colunaItem);
    switch (s.quais) {
      case Quais::Todos: somas << QStringLiteral("SUM(ORD_CENTAVOS(%1))").arg(coluna); break;
      case Quais::Crt3: somas << somaSe(crt3, coluna); break;
      case Quais::FazParteDoTotal: somas << somaSe(fazParte, coluna); break;
      case Quais::Desonerados: somas << somaSe(desonerado(QStringLiteral("I")), coluna); break;
    }
  }
  // The desonerated base is the products less the discounts as they stand
  // after the last desonerated item in key order, that one's included.
  // (Read once, as its own sub-query: joined, a planner without statistics
  // may run it again for every item.)
  const QString ateUltimoDesonerado = QStringLiteral("I.ID_NOTA_FISCAL_SAIDA_ITEM <= (SELECT ULTIMO FROM U)");
  somas << somaSe(crt3, QStringLiteral("I.VALOR_BC_ICMS_ANTES_REDUCAO"))
        << somaSe(QStringLiteral("C.ID_CFOP IS NOT NULL AND COALESCE(C.Gera_Receita, 0) = 0"),
                  QStringLiteral("I.VALOR_SUBTOTAL"))
        << somaSe(ateUltimoDesonerado + QStringLiteral(" AND ") + fazParte, QStringLiteral("I.VALOR_SUBTOTAL"))
        << somaSe(ateUltimoDesonerado, QStringLiteral("I.VALOR_DESCONTO"))
        // An import CFOP begins with 3 (blanks before it aside).
        << QStringLiteral("MAX(CASE WHEN C.ID_CFOP IS NOT NULL AND SUBSTR(LTRIM(C.CFOP, ?), 1, 1) = '3' "
                          "THEN 1 ELSE 0 END)")
        // The approximate tax burden is stated only under the normal regime.
        << QStringLiteral("MAX(CASE WHEN NOT (%1) AND (I.VALOR_TRIB IS NULL OR I.VALOR_TRIB <> 0) THEN 1 ELSE 0 END)")
               .arg(crt3);
  constexpr int n = static_cast<int>(kSomas.size());
  std::array<qint64, kSomas.size() + 6> lido{};
  {
    // Prepared once per connection: PostgreSQL would otherwise parse and plan
    // the 30 inlined roundings again on every item saved.
    ord::Cursor l = b.cursorPreparado(
        QStringLiteral("WITH U AS (SELECT MAX(D.ID_NOTA_FISCAL_SAIDA_ITEM) AS ULTIMO FROM NOTA_FISCAL_SAIDA_ITENS D "
                       "WHERE D.ID_NOTA_FISCAL_SAIDA = ? AND D.EXCLUIDO = 0 AND %2) "
                       "SELECT %1 FROM NOTA_FISCAL_SAIDA_ITENS I LEFT JOIN CFOP C ON C.ID_CFOP = I.ID_CFOP "
                       "WHERE I.ID_NOTA_FISCAL_SAIDA = ? AND I.EXCLUIDO = 0")
            .arg(somas.join(QStringLiteral(", ")), desonerado(QStringLiteral("D"))),
        {idNfSaida, QStringLiteral(" \t\n\v\f\r"), idNfSaida});
    if (!l.proxima()) throw ord::ErroBanco(kNotaNaoEncontrada.arg(idNfSaida));
    // NULL (no live item) reads as 0; a PostgreSQL sum of bigints comes as numeric.
    for (std::size_t i = 0; i < lido.size(); ++i) lido[i] = std::llround(l.numero(static_cast<int>(i)));
  }
  const auto inteiro = [&](int i) { return lido[static_cast<std::size_t>(i)]; };
  std::array<qint64, kSomas.size()> soma{};
  for (int i = 0; i < n; ++i) soma[static_cast<std::size_t>(i)] = inteiro(i);
  const qint64 baseImportacao = inteiro(n), semReceita = inteiro(n + 1);
  const qint64 baseDesonerada = inteiro(n + 2) - inteiro(n + 3);
  const bool importacao = inteiro(n + 4) != 0, zerarTrib = inteiro(n + 5) != 0;

  const auto total = [&](const char* nome) { return soma[static_cast<std::size_t>(posicao(nome))]; };
  // The invoice amount leaves II, FCP, FCP-ST, the interstate shares and the
  // returned IPI out, as the NF-e's vNF does.
  const qint64 valorNota =
      importacao ? baseImportacao
                 : total("TT_VALOR_PRODUTOS") + total("TT_VALOR_IPI") + total("TT_VALOR_FRETE") +
                       total("TT_VALOR_SEGURO") + total("TT_OUTRAS") + total("TT_VALOR_ICMS_ST") -
                       total("TT_VALOR_DESCONTO") - total("TT_VALOR_ICMS_Deson");
  qint64 valorFatura = valorNota - semReceita;
  if (finalidadeSemFatura(cabecalho->texto(QStringLiteral("FINALIDADE_EMISSAO"))) ||
      cabecalho->texto(QStringLiteral("MEIO_PAGAMENTO")) == QStringLiteral("90 - Sem Pagamento")) {
    valorFatura = 0;
  }

  ord::Valores v;
  for (int i = 0; i < n; ++i) {
    v.emplace_back(QLatin1String(kSomas[static_cast<std::size_t>(i)].total),
                   reais(soma[static_cast<std::size_t>(i)]));
  }
  v.emplace_back(QStringLiteral("TT_BC_ICMS_Deson"), reais(baseDesonerada));
  v.emplace_back(QStringLiteral("TT_VALOR_NOTA"), reais(valorNota));
  v.emplace_back(QStringLiteral("TT_VALOR_FATURA"), reais(valorFatura));
  b.atualizar(QStringLiteral("NOTA_FISCAL_SAIDA"), QStringLiteral("ID_NOTA_FISCAL_SAIDA"), idNfSaida, v);

  // The approximate tax burden is stated only under the normal regime.
  if (zerarTrib) {
    b.executar(QStringLiteral("UPDATE NOTA_FISCAL_SAIDA_ITENS SET VALOR_TRIB = 0 WHERE ID_NOTA_FISCAL_SAIDA = ? "
                              "AND EXCLUIDO = 0 AND (ID_CRT IS NULL OR ID_CRT <> 3) "
                              "AND (VALOR_TRIB IS NULL OR VALOR_TRIB <> 0)"),
               {idNfSaida});
  }
  if (t) t->confirmar();
}

void ATUALIZA_SALDO_PEDIDO_VENDA(ord::Banco& b, qint64 idPedVendaItem, double quantidade, int tipoMovimento,
                                 bool linhaDevolvida) {
  if (idPedVendaItem == 0) return;
  if (tipoMovimento != PEDIDO_ADICIONA && tipoMovimento != PEDIDO_SUBTRAI) {
    throw ord::Erro(QStringLiteral("ATUALIZA_SALDO_PEDIDO_VENDA: o movimento deve ser 0 (adiciona) ou 1 (subtrai)."));
  }
  exigirNumero(quantidade, "ATUALIZA_SALDO_PEDIDO_VENDA");
  const double delta = tipoMovimento == PEDIDO_ADICIONA ? quantidade : -quantidade;
  // Only a new delivery needs a live line; what goes back reaches the line it came from.
  const bool soViva = tipoMovimento == PEDIDO_ADICIONA && !linhaDevolvida;
  const int linhas = b.executar(
      QStringLiteral("UPDATE PEDIDO_VENDA_ITENS SET Quantidade_Entregue = CASE "
                     "WHEN COALESCE(Quantidade_Entregue, 0) + ? < 0 THEN 0 "
                     "ELSE COALESCE(Quantidade_Entregue, 0) + ? END "
                     "WHERE ID_PEDIDO_VENDA_ITEM = ?") +
          (soViva ? QStringLiteral(" AND EXCLUIDO = 0") : QString()),
      {delta, delta, idPedVendaItem});
  if (linhas == 0) throw linhaPedidoAusente(idPedVendaItem);
}

qint64 ESTORNAR_PEDIDO_VENDA_ITEM_DBL_CLICK(ord::Banco& b, qint64 idNfSaidaItem) {
  const ItemSalvo item = itemSalvo(b, idNfSaidaItem);
  if (item.idPedidoVendaItem == 0) return 0;
  // No floor here: the new quantity posted right after floors the result,
  // so 5 delivered, 10 saved and 3 typed ends at 0, not at 3.
  const int linhas = b.executar(QStringLiteral("UPDATE PEDIDO_VENDA_ITENS SET Quantidade_Entregue = "
                                               "COALESCE(Quantidade_Entregue, 0) - ? "
                                               "WHERE ID_PEDIDO_VENDA_ITEM = ?"),
                                {item.quantidade, item.idPedidoVendaItem});
  if (linhas == 0) throw linhaPedidoAusente(item.idPedidoVendaItem);
  return item.idPedidoVendaItem;
}

void ESTORNAR_ESTOQUE_ITEM_DBL_CLICK(ord::Banco& b, qint64 idNfSaidaItem) {
  const ItemSalvo item = itemSalvo(b, idNfSaidaItem);
  if (item.idDeposito == 0) return;
  // The edit gives back what the previous save took and only the new
  // quantity is logged, so the movement log shows the net effect of the edit.
  const QVariant saldo = b.escalar(QStringLiteral("SELECT ID_ESTOQUE_DEPOSITO_PROD FROM ESTOQUE_DEPOSITOS_PROD "
                                                  "WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ? "
                                                  "ORDER BY EXCLUIDO, ID_ESTOQUE_DEPOSITO_PROD") +
                                       b.limite(1),
                                   {item.idDeposito, item.idItem});
  if (!saldo.isValid() || saldo.isNull()) {
    throw ord::ErroBanco(QStringLiteral("Erro no estoque: o item %1 não tem saldo no depósito %2.")
                             .arg(item.idItem)
                             .arg(item.idDeposito));
  }
  b.executar(QStringLiteral("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = COALESCE(QUANTIDADE, 0) + ? "
                            "WHERE ID_ESTOQUE_DEPOSITO_PROD = ?"),
             {item.quantidade, saldo.toLongLong()});
}

void ESTORNAR_ESTOQUE_SALDOS_TODOS_ITENS(ord::Banco& b, qint64 idNfSaida) {
  ord::Transacao t(b);
  const auto itens = b.consultar(QStringLiteral("SELECT ID_ESTOQUE_DEPOSITO, ID_ITEM, QUANTIDADE, ID_PEDIDO_VENDA_ITEM "
                                                "FROM NOTA_FISCAL_SAIDA_ITENS WHERE ID_NOTA_FISCAL_SAIDA = ? "
                                                "AND EXCLUIDO = 0 AND ID_ESTOQUE_DEPOSITO > 0 "
                                                "ORDER BY ID_NOTA_FISCAL_SAIDA_ITEM"),
                                 {idNfSaida});
  for (const ord::Linha& l : itens) {
    const double quantidade = l.numero(QStringLiteral("QUANTIDADE"));
    MDL_FUNCOES::ATUALIZA_ESTOQUE_DEPOSITO(b, l.inteiro(QStringLiteral("ID_ESTOQUE_DEPOSITO")),
                                           l.inteiro(QStringLiteral("ID_ITEM")), quantidade,
                                           MDL_FUNCOES::ESTOQUE_ADICIONA);
    ATUALIZA_SALDO_PEDIDO_VENDA(b, l.inteiro(QStringLiteral("ID_PEDIDO_VENDA_ITEM")), quantidade, PEDIDO_SUBTRAI);
  }
  t.confirmar();
}

void CANCELAR_TITULOS_AO_CANCELAR_NOTA(ord::Banco& b, qint64 idNfSaida) {
  // No stamps: the titles keep who changed them last before the cancellation.
  b.executar(QStringLiteral("UPDATE C_PAGAR_RECEBER SET CANCELADA = 1, EXCLUIDO = 1 "
                            "WHERE ID_NOTA_FISCAL_SAIDA = ? AND EXCLUIDO = 0"),
             {idNfSaida});
}

bool NOTA_JA_CANCELADA(ord::Banco& b, qint64 idNfSaida) {
  const QString bloqueio = b.motor() == ord::Motor::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString();
  const QVariant v = b.escalar(
      QStringLiteral("SELECT CANCELADA FROM NOTA_FISCAL_SAIDA WHERE ID_NOTA_FISCAL_SAIDA = ?") + bloqueio,
      {idNfSaida});
  if (!v.isValid()) throw ord::ErroBanco(kNotaNaoEncontrada.arg(idNfSaida));
  return v.toLongLong() != 0;
}

MDL_PARCELAS::ResultadoGeracao GERAR_CONTAS_RECEBER(ord::Banco& b, qint64 idNfSaida) {
  namespace P = MDL_PARCELAS;
  ord::Transacao t(b);
  P::ResultadoGeracao r = P::PLANO_DE_PARCELAS(b, P::Portador::NotaFiscalSaida, idNfSaida);
  if (r.estado == P::Geracao::NadaAGerar) {
    // Held before they are looked at, as the rule holds the titles it replaces.
    P::TRAVA_TITULOS_DOCUMENTO(b, P::Portador::NotaFiscalSaida, idNfSaida);
    if (P::VERIFICA_TITULOS_DOCUMENTO(b, P::Portador::NotaFiscalSaida, idNfSaida).baixados) {
      r = {P::Geracao::Recusado, P::MSG_HA_BAIXAS, {}};
    } else {
      b.executar(QStringLiteral("DELETE FROM C_PAGAR_RECEBER WHERE ID_NOTA_FISCAL_SAIDA = ?"), {idNfSaida});
    }
  }
  t.confirmar();
  return r;
}

}  // namespace MDL_NF_EFEITOS
