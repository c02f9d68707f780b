#pragma once
// Items and fixed lookup answers for the tests of the item tax module.
#include <QHash>
#include <QString>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "invoicing/mdl_impostos_item.h"
#include "platform/banco.h"
#include "support/impressao.h"

namespace MDL_IMPOSTOS_ITEM {
inline void PrintTo(const Aviso& a, std::ostream* os) {
  *os << '{' << a.titulo.toStdString() << ": " << a.texto.toStdString() << " (" << static_cast<int>(a.icone) << ")}";
}
}  // namespace MDL_IMPOSTOS_ITEM

namespace teste {

// Box name and text.
using Caixas = std::vector<std::pair<const char*, const char*>>;

inline MDL_IMPOSTOS_ITEM::ItemFiscal item(const Caixas& caixas) {
  MDL_IMPOSTOS_ITEM::ItemFiscal it;
  for (const auto& [nome, texto] : caixas) it.textos.insert(QString::fromUtf8(nome), QString::fromUtf8(texto));
  return it;
}

// Every box listed holds the text given ("" for empty or never written).
inline void confere(const MDL_IMPOSTOS_ITEM::ItemFiscal& it, const Caixas& esperado) {
  for (const auto& [nome, texto] : esperado) {
    EXPECT_EQ(it.textos.value(QString::fromUtf8(nome)), QString::fromUtf8(texto)) << nome;
  }
}

// Answers as set; counts the questions asked; throws when told to fail.
class ConsultasFixas : public MDL_IMPOSTOS_ITEM::ConsultasImpostos {
 public:
  QString ufEmpresa = QStringLiteral("SP");
  std::optional<QString> ufCliente = QStringLiteral("RJ");
  QHash<QString, qint64> ncms = {{QStringLiteral("2203.00.00"), 7}};
  bool st = true;
  std::optional<QString> tipoCalcSt = QStringLiteral("Convencional");
  ALIQUOTAS_ICMS aliquotas;
  bool excecao = false;
  bool falhar = false;
  int perguntas = 0;

  QString UF_EMPRESA_LOGADA() override { return ufEmpresa; }
  std::optional<QString> RETORNA_UF_ENTIDADE(qint64) override { return responder(ufCliente); }
  qint64 RETORNA_ID_NCM(const QString& codigo) override { return responder(ncms.value(codigo)); }
  // As the database answers: no state, no ST.
  bool RETORNA_ST_NCM_ESTADO(qint64, const QString& uf) override { return responder(st && !uf.isEmpty()); }
  std::optional<QString> RETORNA_TIPO_CALC_ST(const QString&) override { return responder(tipoCalcSt); }
  ALIQUOTAS_ICMS RETORNA_ALIQUOTAS_NCM_ESTADO(const QString&, const QString&, const QString&, bool* e) override {
    if (e) *e = excecao;
    return responder(aliquotas);
  }

 private:
  template <class T>
  T responder(T v) {
    ++perguntas;
    if (falhar) throw ord::ErroBanco(QStringLiteral("A conexão com o banco de dados foi perdida."));
    return v;
  }
};

}  // namespace teste
