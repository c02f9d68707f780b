#include "support/auditoria.h"

#include "support/auditoria/regras.h"

namespace teste {

namespace regras {
// Each subsystem's rules, in its file of auditoria/.
void faturamento(QStringList& r, const SemMovimento& base);
void financeiro(QStringList& r, const SemMovimento& base);
void vendas(QStringList& r, const SemMovimento& base);
void estoque(QStringList& r, const SemMovimento& base);
void compras(QStringList& r, const SemMovimento& base);
void producao(QStringList& r, const SemMovimento& base);
}  // namespace regras

QStringList Auditoria::conferir() {
  QStringList r;
  // The subsystems, in the order their broken rules are told.
  for (const auto subsistema : {regras::faturamento, regras::financeiro, regras::vendas, regras::estoque,
                                 regras::compras, regras::producao}) {
    subsistema(r, base_);
  }
  regras::numerosNosDominios(r);
  regras::totaisSemNegativos(r);
  regras::linhasSobDocumentosAcabados(r);
  return r;
}

}  // namespace teste
