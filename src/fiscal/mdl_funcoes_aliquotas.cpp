/*
 * Looks up the ICMS rates for goods of one NCM between two states, and writes the tables those
 * rates come from. A lookup turns the state abbreviations and the NCM code into ids, tries the
 * destination's live exception, and falls back to the origin's row in ESTADOS plus the pair's rate
 * in ESTADOS_ALIQ_DESTINO. GRAVA_ALIQUOTAS_ESTADO keeps the pair of a state with itself in step
 * with the internal rate, so that a lookup inside one state finds it there. Both writers confirm
 * their transaction as the last step, so an exception thrown on the way leaves before the
 * confirmation. The constants at the top declare the numeric columns and the references of the
 * three tables.
 */
#include "fiscal/mdl_funcoes_aliquotas.h"

#include <optional>

#include <QStringList>

#include "foundation/mdl_globais.h"
#include "lookups/mdl_load.h"
#include "platform/banco.h"
#include "platform/gravacao.h"
#include "platform/recusa.h"
#include "platform/referencia.h"

namespace {

// ---------------------------------------------------------------- declarations

// A state's rates and the exceptions of an NCM in a state: rates in percent,
// as their screens' boxes type them (each box takes its rule from here).
using ord::dominioAliquota;
// The ten columns named here are the ones lerDezAliquotas reads, so a renamed or added rate has to
// change in both places.
const ord::DominiosDaTabela kDominiosEstados(
    QStringLiteral("ESTADOS"),
    {dominioAliquota(QStringLiteral("ICMS_INTERNO"), QStringLiteral("ICMS INTERNO")),
     dominioAliquota(QStringLiteral("ICMS_RED_BC"), QStringLiteral("ICMS %RED BC")),
     dominioAliquota(QStringLiteral("ICMS_DIFERIMENTO"), QStringLiteral("DIFERIMENTO")),
     dominioAliquota(QStringLiteral("ICMS_APLICAVEL_SN"), QStringLiteral("APLICAVEL S.N.")),
     dominioAliquota(QStringLiteral("FECP"), QStringLiteral("F.E.C.P.")),
     dominioAliquota(QStringLiteral("ICMS_ST"), QStringLiteral("ICMS ST")),
     dominioAliquota(QStringLiteral("ICMS_ST_RED_BC"), QStringLiteral("ICMS ST % RED")),
     dominioAliquota(QStringLiteral("ICMS_MVA"), QStringLiteral("MVA ORIGINAL")),
     dominioAliquota(QStringLiteral("ICMS_MVA_AJUSTADA"), QStringLiteral("MVA AJUSTADA")),
     dominioAliquota(QStringLiteral("ICMS_MVA_AJUSTADA_4"), QStringLiteral("MVA AJUST. (4%)"))});

// The interstate rate has a table of its own because it belongs to a pair of states, not to one
// state.
const ord::DominiosDaTabela kDominiosAliqDestino(
    QStringLiteral("ESTADOS_ALIQ_DESTINO"),
    {dominioAliquota(QStringLiteral("ICMS_INTER_ESTADUAL"), QStringLiteral("ALIQ. INTERSTADUAL"))});
const ord::ReferenciasDaTabela kReferenciasAliqDestino(
    QStringLiteral("ESTADOS_ALIQ_DESTINO"), {},
    ord::colunasLivres({"ID_ESTADO_ORIGEM", "ID_ESTADO_DESTINO"}, QString::fromUtf8(MDL_LOAD::MOTIVO_CODIGO_FISCAL)));

// The internal rate less the interstate one can fall below zero: 7 less 12 is -5. The sign is
// therefore set to Qualquer, and the reason is stored with the domain.
ord::DominioNumero diferencial() {
  ord::DominioNumero d =
      dominioAliquota(QStringLiteral("DIFERENCIAL_ALIQUOTA_INTER"), QStringLiteral("DIFERENCIAL DE ALIQ INTER-UF"));
  d.sinal = ord::Sinal::Qualquer;
  d.excecao = QStringLiteral("a alíquota interna menos a interestadual: negativa quando a interestadual é a maior");
  return d;
}
// Twelve rates: the ten of ESTADOS, the interstate rate, which an exception keeps in its own row,
// and the differential, which has no field in ALIQUOTAS_ICMS and so is not returned by the
// lookups. ST and EXCLUIDO are declared apart, as marks.
const ord::DominiosDaTabela kDominiosExcecoesNcm(
    QStringLiteral("NCM_EXCECOES_ESTADO"),
    {dominioAliquota(QStringLiteral("ICMS_INTER_ESTADUAL"), QStringLiteral("ICMS INTEREST.")),
     dominioAliquota(QStringLiteral("ICMS_INTERNO"), QStringLiteral("ICMS INTERNO")),
     dominioAliquota(QStringLiteral("ICMS_RED_BC"), QStringLiteral("ICMS % RED B.C.")),
     dominioAliquota(QStringLiteral("ICMS_DIFERIMENTO"), QStringLiteral("DIFERIMENTO")),
     dominioAliquota(QStringLiteral("ICMS_APLICAVEL_SN"), QStringLiteral("APLICAVEL SIMPLES NACIONAL")),
     dominioAliquota(QStringLiteral("FECP"), QStringLiteral("Fundo Estadual de Combate a Pobreza")),
     dominioAliquota(QStringLiteral("ICMS_ST"), QStringLiteral("ICMS ST")),
     dominioAliquota(QStringLiteral("ICMS_ST_RED_BC"), QStringLiteral("ICMS ST % RED")),
     dominioAliquota(QStringLiteral("ICMS_MVA"), QStringLiteral("MVA ORIGINAL")),
     dominioAliquota(QStringLiteral("ICMS_MVA_AJUSTADA"), QStringLiteral("MVA AJUSTADA")),
     dominioAliquota(QStringLiteral("ICMS_MVA_AJUSTADA_4"), QStringLiteral("MVA AJUST. (4%)")), diferencial()},
    ord::marcas({"ST", "EXCLUIDO"}));
// An exception's NCM is a register the NCM screen deletes; its state comes with the database.
const ord::ReferenciasDaTabela kReferenciasExcecoesNcm(
    QStringLiteral("NCM_EXCECOES_ESTADO"), {{QStringLiteral("ID_NCM"), QStringLiteral("NCM")}},
    {{QStringLiteral("ID_ESTADO"), QString::fromUtf8(MDL_LOAD::MOTIVO_CODIGO_FISCAL)}});

// The ten rates a state row and an exception row share.
void lerDezAliquotas(const ord::Linha& l, ALIQUOTAS_ICMS& a) {
  // These names must exist in ESTADOS and in NCM_EXCECOES_ESTADO alike, since rows of both come
  // through here. The interstate rate is left to the caller, because each source keeps it in a
  // different place.
  a.ICMS_INTERNO = l.numero(QStringLiteral("ICMS_INTERNO"));
  a.ICMS_RED_BC = l.numero(QStringLiteral("ICMS_RED_BC"));
  a.ICMS_DIFERIMENTO = l.numero(QStringLiteral("ICMS_DIFERIMENTO"));
  a.ICMS_APLICAVEL_SN = l.numero(QStringLiteral("ICMS_APLICAVEL_SN"));
  a.ICMS_MVA = l.numero(QStringLiteral("ICMS_MVA"));
  a.ICMS_MVA_AJUSTADA = l.numero(QStringLiteral("ICMS_MVA_AJUSTADA"));
  a.ICMS_MVA_AJUSTADA_4 = l.numero(QStringLiteral("ICMS_MVA_AJUSTADA_4"));
  a.ICMS_ST = l.numero(QStringLiteral("ICMS_ST"));
  a.ICMS_ST_RED_BC = l.numero(QStringLiteral("ICMS_ST_RED_BC"));
  a.FECP = l.numero(QStringLiteral("FECP"));
}

// An empty optional tells a missing row from a state whose rates are all zero.
std::optional<ord::Linha> linhaEstado(ord::Banco& b, qint64 idEstado) {
  return b.primeira(QStringLiteral("SELECT * FROM ESTADOS WHERE ID_ESTADO = ?"), {idEstado});
}

}  // namespace

namespace MDL_FUNCOES_ALIQUOTAS {

ALIQUOTAS_ICMS RETORNA_ALIQUOTAS_NCM_ESTADO(const QString& ufOrigem, const QString& ncm, const QString& ufDestino,
                                            bool* excecaoNcm) {
  // Cleared before the first return, so the caller's flag has a definite value on every path, the
  // early ones included.
  if (excecaoNcm) *excecaoNcm = false;
  auto& b = ord::CONEXAO_BANCO();
  const qint64 idDestino = MDL_LOAD::RETORNA_ID_ESTADO(ufDestino);
  const qint64 idOrigem = MDL_LOAD::RETORNA_ID_ESTADO(ufOrigem);
  const qint64 idNcm = MDL_LOAD::RETORNA_ID_NCM(ncm, 0);

  ALIQUOTAS_ICMS a;
  // The origin plays no part in this test: an exception of the destination answers even when the
  // origin is empty or unknown.
  if (idNcm > 0 && idDestino > 0) {
    // One live exception per NCM and state is kept by the schema; the key
    // order only makes the answer certain should that ever be relaxed.
    const auto l = b.primeira(QStringLiteral("SELECT * FROM NCM_EXCECOES_ESTADO WHERE ID_NCM = ? AND ID_ESTADO = ? "
                                             "AND EXCLUIDO = 0 ORDER BY ID_NCM_EXCECAO") +
                                  b.limite(1),
                              {idNcm, idDestino});
    if (l) {
      lerDezAliquotas(*l, a);
      a.ICMS_INTER_ESTADUAL = l->numero(QStringLiteral("ICMS_INTER_ESTADUAL"));
      if (excecaoNcm) *excecaoNcm = true;
      // The exception replaces the defaults as a whole and is not merged with them: a rate left
      // NULL in it reads as 0, not as the origin's rate.
      return a;
    }
  }
  if (idOrigem == 0) return a;
  const auto estado = linhaEstado(b, idOrigem);
  if (!estado) return a;
  lerDezAliquotas(*estado, a);
  if (idDestino > 0) {
    // When origin and destination are the same state, this reads the pair of the state with
    // itself, the row GRAVA_ALIQUOTAS_ESTADO sets to ICMS_INTERNO.
    a.ICMS_INTER_ESTADUAL =
        b.escalar(QStringLiteral("SELECT ICMS_INTER_ESTADUAL FROM ESTADOS_ALIQ_DESTINO WHERE ID_ESTADO_ORIGEM = ? "
                                 "AND ID_ESTADO_DESTINO = ? ORDER BY ID_ESTADO_ALI_INTER") +
                      b.limite(1),
                  {idOrigem, idDestino})
            .toDouble();
  }
  return a;
}

ALIQUOTAS_ICMS RETORNA_ALIQUOTAS_ESTADO(const QString& uf) {
  ALIQUOTAS_ICMS a;
  const qint64 id = MDL_LOAD::RETORNA_ID_ESTADO(uf);
  if (id == 0) return a;
  if (const auto l = linhaEstado(ord::CONEXAO_BANCO(), id)) lerDezAliquotas(*l, a);
  return a;
}

void GRAVA_ALIQUOTAS_ESTADO(qint64 idEstado, const ord::Valores& aliquotas, const QString& tipoCalculoSt) {
  ord::Banco& b = ord::CONEXAO_BANCO();
  // The type goes into a copy, so the loop below still runs over the caller's rates alone.
  ord::Valores valores = aliquotas;
  valores.emplace_back(QStringLiteral("TIPO_CALC_ST"), tipoCalculoSt.isEmpty() ? QVariant() : QVariant(tipoCalculoSt));
  const ord::Carimbo c = MDL_GLOBAIS::CARIMBO();
  ord::Transacao t(b);
  // No row updated is taken as an unknown state. The throw leaves before confirmar, and the matrix
  // has not been touched yet.
  if (b.atualizar(QStringLiteral("ESTADOS"), QStringLiteral("ID_ESTADO"), idEstado, valores) == 0) {
    throw ord::Recusa(QStringLiteral("O estado %1 não foi encontrado. Nada foi gravado.").arg(idEstado));
  }
  for (const auto& [coluna, valor] : aliquotas) {
    if (coluna.compare(QStringLiteral("ICMS_INTERNO"), Qt::CaseInsensitive) != 0) continue;
    // The IS NULL test is needed because NULL <> 18 is not true in SQL, and an unset rate would be
    // skipped. A pair already at the new rate is not matched, so saving 18 over 18 leaves its
    // last-change stamps as they were.
    b.executar(QStringLiteral("UPDATE ESTADOS_ALIQ_DESTINO SET ICMS_INTER_ESTADUAL = ?, DATA_ULT_ALT = ?, "
                              "HORA_ULT_ALT = ?, USUARIO_ULT_ALT = ? WHERE ID_ESTADO_ORIGEM = ? "
                              "AND ID_ESTADO_DESTINO = ? AND (ICMS_INTER_ESTADUAL IS NULL OR ICMS_INTER_ESTADUAL <> ?)"),
               {valor, c.data, c.hora, c.usuario, idEstado, idEstado, valor});
  }
  t.confirmar();
}

// idExceto is the exception being edited, which would otherwise be found as a duplicate of itself.
// Deleted exceptions do not count.
bool EXISTE_EXCECAO_NCM(qint64 idNcm, qint64 idEstado, qint64 idExceto) {
  ord::Banco& b = ord::CONEXAO_BANCO();
  return b.primeira(QStringLiteral("SELECT 1 FROM NCM_EXCECOES_ESTADO WHERE ID_NCM = ? AND ID_ESTADO = ? "
                                   "AND EXCLUIDO = 0 AND ID_NCM_EXCECAO <> ?") +
                        b.limite(1),
                    {idNcm, idEstado, idExceto})
      .has_value();
}

void REPLICA_EXCECAO_NCM(qint64 idNcm, const ord::Valores& taxas) {
  ord::Banco& b = ord::CONEXAO_BANCO();
  QStringList colunas;
  ord::Params valores;
  for (const auto& [coluna, valor] : taxas) {
    // Column names become part of the statement and only the values are bound, so taxas must carry
    // real column names and at least one pair; an empty SET list is not valid SQL. Both lists grow
    // together to keep each value under its column.
    colunas << coluna + QStringLiteral(" = ?");
    valores << valor;
  }
  // With FECP and ST in taxas the list reads "FECP = ?, ST = ?". The NCM and state ids are the
  // last two parameters and must stay behind the rates.
  const QString update =
      QStringLiteral("UPDATE NCM_EXCECOES_ESTADO SET %1 WHERE EXCLUIDO = 0 AND ID_NCM = ? AND ID_ESTADO = ?")
          .arg(colunas.join(QStringLiteral(", ")));
  ord::Transacao t(b);
  for (const ord::Linha& estado : b.consultar(QStringLiteral("SELECT ID_ESTADO, UF FROM ESTADOS ORDER BY UF"))) {
    const qint64 idEstado = estado.inteiro(QStringLiteral("ID_ESTADO"));
    try {
      // Updating first tells whether a live exception exists: zero rows means none, and one is
      // inserted. A deleted exception is not matched, so the new row is added beside it.
      if (b.executar(update, valores + ord::Params{idNcm, idEstado}) == 0) {
        ord::Valores novo{{QStringLiteral("ID_NCM"), idNcm}, {QStringLiteral("ID_ESTADO"), idEstado}};
        novo.insert(novo.end(), taxas.begin(), taxas.end());
        b.inserir(QStringLiteral("NCM_EXCECOES_ESTADO"), QStringLiteral("ID_NCM_EXCECAO"), novo);
      }
    } catch (const ord::ErroBanco& e) {
      // The error is thrown again with the same tipo, so a caller can still tell kinds of failure
      // apart, and with the UF added to its text.
      throw ord::ErroBanco(QStringLiteral("A replicação para %1 falhou: %2").arg(estado.texto(QStringLiteral("UF")), e.texto()),
                           e.tipo());
    }
  }
  t.confirmar();
}

}  // namespace MDL_FUNCOES_ALIQUOTAS
