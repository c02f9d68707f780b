/*
 * Ties each reference box of the participant to the key it holds and to its database column. The
 * constructor builds one table, referencias_, and reading, loading and clearing all walk it, so a
 * new reference needs its pair there and its Id column in the same position. Box signals change
 * the held keys, while loads from the record fill the boxes without firing them.
 */
#include "entities/form_entidade_referencias.h"

#include "lookups/mdl_load.h"

ReferenciasEntidade::ReferenciasEntidade(QuadroEntidade& quadro, const ControlesReferenciasEntidade& controles)
    : ord::ParteDe<QuadroEntidade>(quadro), ui(controles) {
  quadro.responder(static_cast<ReferenciasDaEntidade&>(*this));
  // The boxes and keys in the order of the Id columns of MDL_ENTIDADE::COLUNAS.
  const std::pair<QWidget*, ord::EscolhaCombo*> ids[] = {
      {ui.cbo_Segmento, &ID_SEGMENTO},          {ui.cbo_RegTributario, &ID_CRT},
      {ui.cbo_FormaPgtoPadrao, &ID_FORMA_PGTO}, {ui.cbo_TransportadoraPadrao, &ID_TRANSP},
      {ui.cbo_Conta_Contabil, &ID_CONTA_CREDITO}, {ui.cbo_Conta_Contabil_Debito, &ID_CONTA_DEBITO}};
  // Pairs are matched by position among the Id columns only. If the third Id column named a box
  // other than cbo_FormaPgtoPadrao, ids[2] would not match and the program would stop here, before
  // a key could be saved in the wrong column.
  std::size_t i = 0;
  for (const ord::RegraColuna& r : MDL_ENTIDADE::COLUNAS()) {
    if (r.fonte != ord::Fonte::Id) continue;
    if (i >= std::size(ids) || ids[i].first->objectName() != r.caixa) {
      qFatal("Form_ENTIDADE: %s fora de ordem", qPrintable(r.caixa));
    }
    referencias_.push_back({ids[i].first, r.coluna, ids[i].second});
    ++i;
  }
  // Catches the opposite case, a box left over with no Id column.
  if (i != std::size(ids)) qFatal("Form_ENTIDADE: caixas de referência e colunas não batem");

  using R = ReferenciasEntidade;
  ord::ligarCombo(ui.cbo_Segmento, this, &R::cbo_Segmento_Click, &R::cbo_Segmento_Change);
  ord::ligarCombo(ui.cbo_RegTributario, this, &R::cbo_RegTributario_Click, &R::cbo_RegTributario_Change);
  ord::ligarCombo(ui.cbo_FormaPgtoPadrao, this, &R::cbo_FormaPgtoPadrao_Click, &R::cbo_FormaPgtoPadrao_Change);
  ord::ligarCombo(ui.cbo_TransportadoraPadrao, this, &R::cbo_TransportadoraPadrao_Click,
                  &R::cbo_TransportadoraPadrao_Change);
  connect(ui.cbo_Conta_Contabil, &QLineEdit::textChanged, this, &R::cbo_Conta_Contabil_Change);
  connect(ui.cbo_Conta_Contabil_Debito, &QLineEdit::textChanged, this, &R::cbo_Conta_Contabil_Debito_Change);
}

void ReferenciasEntidade::carregarListas() {
  recarregarTransportadoras();
  // Each list is loaded under its own guard, so one that fails does not keep the others from
  // loading.
  ord::semFalha([this] { MDL_LOAD::LOAD_COMBO_FORMA_PGTO(*ui.cbo_FormaPgtoPadrao); });
  ord::semFalha([this] { MDL_LOAD::LOAD_COMBO_CRT(*ui.cbo_RegTributario); });
  ord::semFalha([this] { MDL_LOAD::LOAD_COMBO_SEGMENTO_MERCADO(*ui.cbo_Segmento); });
}

std::vector<QWidget*> ReferenciasEntidade::caixas() const {
  std::vector<QWidget*> r;
  for (const Referencia& ref : referencias_) r.push_back(ref.caixa);
  return r;
}

// Takes the held keys and not the box texts; a reference with none goes in as 0.
void ReferenciasEntidade::ler(MDL_ENTIDADE::Quadro& q) const {
  for (const Referencia& r : referencias_) q.ids.insert(r.coluna, r.id->id());
}

void ReferenciasEntidade::carregar(const MDL_ENTIDADE::Quadro& q) {
  for (const Referencia& r : referencias_) {
    // The text first, quietly: a reference whose text cannot be read shows
    // an empty box and still keeps its ID for the next save.
    if (auto* cbo = qobject_cast<QComboBox*>(r.caixa)) {
      ord::mostrarNaCombo(cbo, q.nomes.value(r.coluna), Qt::MatchFixedString);
    } else {
      // Without the blocker, setting the text would run the box's Change handler and alter the key
      // before definir sets it.
      const QSignalBlocker bloqueio(r.caixa);
      ord::ControleCadastro::definirTexto(r.caixa, q.nomes.value(r.coluna));
    }
    r.id->definir(q.ids.value(r.coluna), q.nomes.value(r.coluna));
  }
}

// Drops the keys only; the box texts are not touched here.
void ReferenciasEntidade::limpar() {
  for (const Referencia& r : referencias_) r.id->limpar();
}

void ReferenciasEntidade::recarregarTransportadoras() {
  // A supplier saved meanwhile is offered, a deleted one is not; the carrier
  // held by an open frame stays held.
  const QSignalBlocker bloqueio(ui.cbo_TransportadoraPadrao);
  // The text is saved before the reload and put back after it, with signals blocked throughout.
  // Otherwise a box emptied by the reload would release the key: a carrier held as 7 would be lost
  // by refreshing the list.
  const QString texto = ui.cbo_TransportadoraPadrao->currentText();
  ord::semFalha([this] { MDL_LOAD::LOAD_COMBO_FORNECEDORES(*ui.cbo_TransportadoraPadrao); });
  ui.cbo_TransportadoraPadrao->setEditText(texto);
}
