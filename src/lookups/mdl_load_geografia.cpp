// Countries, states and cities: reference tables that come with the database.
// Their boxes list every row (they have no deletions).
#include "lookups/mdl_load.h"
#include "lookups/mdl_load_comum.h"
#include "platform/banco.h"
#include "platform/referencia.h"

namespace MDL_LOAD {

using namespace interno;

namespace {

const Tabela PAIS{"PAIS", "ID_PAIS", "Pais"};
const Tabela ESTADOS{"ESTADOS", "ID_ESTADO", "UF"};
const Tabela CIDADES{"CIDADES", "ID_CIDADE", "Cidade"};

// A city's state is a row of the same shipped tables; none of the three is
// ever deleted: a row pointing to one only needs it to exist.
const ord::ReferenciasDaTabela kReferenciasCidades(QStringLiteral("CIDADES"), {},
                                                   {{QStringLiteral("ID_ESTADO"), QString::fromUtf8(MOTIVO_CODIGO_FISCAL)}});
const QString kGeografiaAusente = QStringLiteral("O registro escolhido não existe no banco. Nada foi gravado.");
const ord::AlvoDeReferencia kAlvoPais({QStringLiteral("PAIS"), QStringLiteral("ID_PAIS"), {}}, kGeografiaAusente);
const ord::AlvoDeReferencia kAlvoEstados({QStringLiteral("ESTADOS"), QStringLiteral("ID_ESTADO"), {}},
                                         kGeografiaAusente);
const ord::AlvoDeReferencia kAlvoCidades({QStringLiteral("CIDADES"), QStringLiteral("ID_CIDADE"), {}},
                                         kGeografiaAusente);

const PorTexto SEM_EXCLUIDO{.semExcluido = true};

// A column of the first row (lowest key) whose display text equals the text;
// throws when there is none or the value is NULL.
QString colunaPorTexto(const Tabela& t, const QString& coluna, const QString& texto,
                       const PorTexto& o = SEM_EXCLUIDO) {
  const qint64 id = idPorTexto(t, texto, o);
  if (id == 0) semRegistro(QString::fromLatin1(t.nome), texto);
  return textoPorId(QString::fromLatin1(t.nome), QString::fromLatin1(t.chave), coluna, id);
}

}  // namespace

void LOAD_COMBO_PAIS(QComboBox& cbo) {
  encher(cbo, QStringLiteral("SELECT ID_PAIS, Pais FROM PAIS") + ordemTexto("Pais", "ID_PAIS"));
}

QString RETORNA_COD_PAIS(const QString& pais) { return colunaPorTexto(PAIS, QStringLiteral("Cod_Pais"), pais); }

qint64 RETORNA_ID_PAIS(const QString& pais) { return idPorTexto(PAIS, pais, SEM_EXCLUIDO); }

QString RETORNA_PAIS(qint64 idPais) { return textoPorId(PAIS, idPais); }

void LOAD_COMBO_UF(QComboBox& cbo) {
  encher(cbo, QStringLiteral("SELECT ID_ESTADO, UF FROM ESTADOS") + ordemTexto("UF", "ID_ESTADO"));
}

QString RETORNA_COD_ESTADO_POR_UF(const QString& uf) {
  return colunaPorTexto(ESTADOS, QStringLiteral("Cod_Estado"), uf);
}

QString RETORNA_COD_ESTADO(qint64 idEstado) {
  return textoPorId("ESTADOS", "ID_ESTADO", "Cod_Estado", idEstado);
}

qint64 RETORNA_ID_ESTADO(const QString& uf) { return idPorTexto(ESTADOS, uf, SEM_EXCLUIDO); }

QString RETORNA_UF(qint64 idEstado) { return textoPorId(ESTADOS, idEstado); }

QString RETORNA_TIPO_CALC_ST(const QString& uf) {
  return colunaPorTexto(ESTADOS, QStringLiteral("TIPO_CALC_ST"), uf);
}

void LOAD_COMBO_CIDADES(QComboBox& cbo, const QString& uf) {
  auto& b = ord::CONEXAO_BANCO();
  const QString ordem = ordemTexto("Cidade", "ID_CIDADE");
  if (uf.isEmpty()) {
    encher(cbo, QStringLiteral("SELECT ID_CIDADE, Cidade FROM CIDADES") + ordem);
  } else {
    encher(cbo,
           QStringLiteral("SELECT ID_CIDADE, Cidade FROM CIDADES WHERE %1 = %2")
                   .arg(b.comparaTexto(QStringLiteral("UF")), b.comparaTexto(QStringLiteral("?"))) +
               ordem,
           {uf});
  }
}

namespace {
PorTexto daUf(const QString& uf) {
  auto& b = ord::CONEXAO_BANCO();
  return {.semExcluido = true,
          .filtro = QStringLiteral("AND %1 = %2").arg(b.comparaTexto(QStringLiteral("UF")),
                                                      b.comparaTexto(QStringLiteral("?"))),
          .params = {uf}};
}
}  // namespace

QString RETORNA_COD_CIDADE(const QString& cidade, const QString& uf) {
  return colunaPorTexto(CIDADES, QStringLiteral("Cod_Cidade"), cidade, daUf(uf));
}

qint64 RETORNA_ID_CIDADE(const QString& cidade, const QString& uf) { return idPorTexto(CIDADES, cidade, daUf(uf)); }

QString RETORNA_CIDADE(qint64 idCidade) { return textoPorId(CIDADES, idCidade); }

}  // namespace MDL_LOAD
