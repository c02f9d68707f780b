// Invoicing and settling at two workstations at once.
#include "estacao/estacao.h"
#include "foundation/mdl_globais.h"
#include "invoicing/mdl_nf_saida.h"
#include "platform/banco.h"

// New invoices of the logged-in company saved back to back, as many as asked
// ("quantas"): each save answers "nota: <id>", a refused one "recusa: <texto>".
ORDANIX_CENARIO_ESTACAO(notas_novas) {
  const MDL_NF_SAIDA::Gravacao nova{.idEmpresa = MDL_GLOBAIS::ID_EMPRESA_LOGADA, .numero = std::nullopt};
  const int quantas = ctx.inteiro(QStringLiteral("quantas"));
  for (int i = 0; i < quantas; ++i) {
    try {
      const qint64 id = MDL_NF_SAIDA::SALVAR_NF(ord::CONEXAO_BANCO(), {}, nova, MDL_GLOBAIS::CARIMBO());
      ctx.saida(QStringLiteral("nota: %1").arg(id));
    } catch (const ord::Erro& e) {
      ctx.saida(QStringLiteral("recusa: ") + e.texto());
    }
  }
}
