/*
 * Lets a supplier quotation be marked for purchase only by a user who holds the right and whose
 * approval limit covers the amount. The button and podeAprovar share one check, dentroDaAlcada:
 * the click feeds it the stored subtotal, podeAprovar the amount its caller hands in. After the
 * check and a yes to the question, the quotation is approved in the database, and a success asks
 * the frame for the quotation list to be read again.
 */
#include "purchasing/form_cotacao_aprovacao.h"

#include "foundation/mdl_globais.h"
#include "foundation/mdl_login.h"
#include "purchasing/comum_compras.h"
#include "purchasing/mdl_compras.h"

namespace {

namespace G = MDL_GLOBAIS;
using compras::kErro;

const QString kDireito = QStringLiteral("Aprovar_Cotacao");
const QString kSemPermissao = QStringLiteral("Usuário sem permissão para Autorizar Cotação.");
const QString kExcede =
    QStringLiteral("Valor excede o máximo permitido para o Usuário.\nDefina o limite em Cadastro de Usuários.");

}  // namespace

// Registering as the frame's responder is what lets the other parts reach this one: the order
// generation calls CHECAR_REQ_COM_COTACAO_APTA through quadro_.aprovacao().
AprovacaoCotacao::AprovacaoCotacao(QuadroCotacao& quadro, Ui::Form_Cotacao* controles)
    : ParteCotacao(quadro), ui(ControlesAprovacaoCotacao::de(controles)) {
  quadro_.responder(static_cast<AprovacaoDaCotacao&>(*this));
  connect(ui.cmd_comprar_Item, &QToolButton::clicked, this, &AprovacaoCotacao::cmd_comprar_Item_Click);
}

bool AprovacaoCotacao::podeAprovar(double valor) {
  return dentroDaAlcada([valor] { return std::optional<double>(valor); });
}

bool AprovacaoCotacao::dentroDaAlcada(const std::function<std::optional<double>()>& valor) {
  bool dentro = false;
  ord::semFalha([&] {
    if (!MDL_Login::VERIFICA_ACESSO(kDireito)) {
      ord::erro(kSemPermissao, kErro);
      return;
    }
    // The amount is asked for only once the right is confirmed, so a user without it causes no
    // read of the subtotal. A failed read leaves dentro false, which counts as a refusal.
    const std::optional<double> v = valor();
    if (!v) return;
    dentro = MDL_COMPRAS::VERIFICA_ALCADA_APROVACAO(ord::CONEXAO_BANCO(), G::ID_USUARIO_LOGADO, *v);
    if (!dentro) ord::erro(kExcede, kErro);
  });
  return dentro;
}

bool AprovacaoCotacao::SALVAR_COTACAO_PARA_COMPRAR() {
  MDL_COMPRAS::Aprovacao r = MDL_COMPRAS::Aprovacao::NaoEncontrada;
  if (!ord::semFalha([&] {
        r = MDL_COMPRAS::APROVAR_COTACAO(ord::CONEXAO_BANCO(), estado_.ID_COTACAO_ATUAL, G::ID_USUARIO_LOGADO,
                                         G::CARIMBO());
      })) {
    return false;
  }
  // The subtotal changed at another workstation after the question: held against the limit again.
  if (r == MDL_COMPRAS::Aprovacao::ExcedeLimite) ord::erro(kExcede, kErro);
  return r == MDL_COMPRAS::Aprovacao::Aprovada;
}

void AprovacaoCotacao::cmd_comprar_Item_Click() {
  if (!ui.cmd_comprar_Item->isEnabled()) return;
  bool pode = false;
  if (!ord::semFalha([&] { pode = MDL_Login::VERIFICA_ACESSO(kDireito); })) return;
  if (!pode) {
    ord::erro(kSemPermissao, kErro);
    return;
  }
  const qint64 id = estado_.ID_COTACAO_ATUAL;
  // Checked after the right, so a user without it is told even when no quotation is current.
  if (id == 0) return;
  // The stored subtotal counts: what the open frame shows plays no part.
  if (!dentroDaAlcada([id] { return MDL_COMPRAS::SUBTOTAL_COTACAO(ord::CONEXAO_BANCO(), id); })) return;
  if (!ord::pergunta(QStringLiteral("Cotação nº: %1 - Deseja marcar essa cotação apta para comprar?").arg(id),
                     QStringLiteral("APROVANDO"))) {
    return;
  }
  if (SALVAR_COTACAO_PARA_COMPRAR()) Q_EMIT quadro_.cotacoesPedidas();
}

bool AprovacaoCotacao::CHECAR_REQ_COM_COTACAO_APTA(qint64 idRequisicao) {
  return MDL_COMPRAS::CHECAR_REQ_COM_COTACAO_APTA(ord::CONEXAO_BANCO(), idRequisicao);
}
