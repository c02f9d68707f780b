/*
 * Keeps the customer, delivery address, payment terms and marketplace held in EstadoNota in step
 * with the header boxes that show them. A picked customer arrives through a global id:
 * RECEBE_ID_BUSCA copies it, drops the old delivery address, then refills the name, address list,
 * address line and terms from it. The combo handlers turn a pick into a held id or into the texts
 * of other boxes. An address line comes either from a read made here or from one handed over by
 * quadro_, and both ways share the same rules for id 0 and for a missing row.
 */
#include "invoicing/form_faturamento_cliente.h"

#include "foundation/mdl_globais.h"
#include "invoicing/codigos_nfe.h"
#include "invoicing/form_faturamento_apoio.h"
#include "invoicing/textos_faturamento.h"
#include "lookups/mdl_load.h"
#include "lookups/pesquisa.h"

namespace G = MDL_GLOBAIS;

namespace {

using faturamento::definir;
using faturamento::esvaziar;
using faturamento::kErro;

using C = ord::ControleCadastro;
using ord::Icone;

// Each text serves both the direct read and the answer given to quadro_, so the user sees the same
// message whichever way the line was read.
const QString kSemPrincipal = QStringLiteral("Endereço ''Principal'' do Cliente Não encontrado. Verifique.");
const QString kSemEntrega = QStringLiteral("Endereço de Entrega do Cliente Não encontrado. Verifique.");

// An address line read; its message when there is none.
QString linhaOuFalta(const std::optional<QString>& linha, const QString& falta) {
  // Only an absent value brings the message; a line that was read but is empty is returned as it
  // is.
  if (linha) return *linha;
  ord::erro(falta, kErro);
  return {};
}

// The address line `ler` gives for id. A failure to read is shown and leaves
// the line empty; the caller goes on.
QString linhaEndereco(qint64 id, std::optional<QString> (*ler)(ord::Banco&, qint64), const QString& falta) {
  // Id 0 means nothing is chosen: no read is made and no message is shown.
  if (id == 0) return {};
  QString linha;
  ord::semFalha([&] { linha = linhaOuFalta(ler(ord::CONEXAO_BANCO(), id), falta); }, kErro);
  return linha;
}

}  // namespace

// The controls must already exist when this runs, since their pointers are copied and connected
// here.
ClienteNota::ClienteNota(QuadroNota& quadro, Ui::Form_FATURAMENTO* controles, EstadoNota& nota)
    : ParteFaturamento(quadro), ui(ControlesCliente::de(controles)), nota_(nota) {
  // The id is looked at when the answer comes, not when it is registered: with no customer by
  // then, a missing line gives an empty text instead of the message.
  quadro_.linhaDoCliente.responder([this](const std::optional<QString>& lida) {
    return nota_.ID_CLIENTE == 0 ? QString() : linhaOuFalta(lida, kSemPrincipal);
  });
  quadro_.linhaDeEntrega.responder([this](const std::optional<QString>& lida) {
    return nota_.ID_ENTIDADE_END == 0 ? QString() : linhaOuFalta(lida, kSemEntrega);
  });
  connect(ui.cmd_Busca_entidade, &QToolButton::clicked, this, &ClienteNota::cmd_Busca_entidade_Click);
  ord::ligarCombo(ui.cbo_FormaPgto, this, &ClienteNota::cbo_FormaPgto_Click, &ClienteNota::cbo_FormaPgto_Change);
  ord::ligarCombo(ui.cbo_Transportadora, this, &ClienteNota::cbo_Transportadora_Click,
                  &ClienteNota::cbo_Transportadora_Change);
  ord::ligarCombo(ui.cbo_TermoFiscal, this, &ClienteNota::cbo_TermoFiscal_Click, &ClienteNota::cbo_TermoFiscal_Change);
  ord::ligarCombo(ui.cbo_Local_Entrega, this, &ClienteNota::cbo_Local_Entrega_Click,
                  &ClienteNota::cbo_Local_Entrega_Change);
  // activated fires for a user's pick, not when code sets the index, so filling these three boxes
  // from a loaded invoice runs none of their handlers.
  connect(ui.cbo_MarketPlace, &QComboBox::activated, this, &ClienteNota::cbo_MarketPlace_Click);
  connect(ui.cbo_Meio_Pagamento, &QComboBox::activated, this, &ClienteNota::cbo_Meio_Pagamento_Click);
  connect(ui.cbo_Tipo_operacao, &QComboBox::activated, this, &ClienteNota::cbo_Tipo_operacao_Click);
}

// The pick is not returned by this call; RECEBE_ID_BUSCA takes it from G::ID_PESQUISA_ENTIDADE.
void ClienteNota::cmd_Busca_entidade_Click() { ord::Pesquisa::abrirEntidade(faturamento::kTela); }

void ClienteNota::RECEBE_ID_BUSCA() {
  EstadoNota& e = nota_;
  // Set before the rest, because CARREGA_DADOS_CLIENTE reads the id from nota_ and takes no
  // argument.
  e.ID_CLIENTE = G::ID_PESQUISA_ENTIDADE;
  // A delivery address of the customer chosen before is none of this one's.
  e.ID_ENTIDADE_END = 0;
  ui.txt_Entidade->setText(MDL_LOAD::RETORNA_NOME_ENTIDADE(e.ID_CLIENTE, 0));
  {
    // Refilling and emptying the list would otherwise run the box's handlers on texts nobody
    // picked.
    const QSignalBlocker bloqueio(ui.cbo_Local_Entrega);
    MDL_LOAD::LOAD_COMBO_TIPOS_ENDERECO(*ui.cbo_Local_Entrega, e.ID_CLIENTE);
    C::esvaziar(ui.cbo_Local_Entrega);
  }
  ui.lbl_Controles_1->setText(CARREGA_DADOS_CLIENTE());
  ui.lbl_nome_fantasia->setText(QStringLiteral(" / Fantasia : ") + MDL_LOAD::RETORNA_NOME_ENTIDADE(e.ID_CLIENTE, 1));
  e.Contribuinte_ICMS = MDL_LOAD::RETORNA_CONTRIBUINTE_ICMS(e.ID_CLIENTE);
  // Comes last because it can show a message; the new customer's name and address are already on
  // screen by then.
  CARREGA_DADOS_FORMA_PGTO(e.ID_CLIENTE);
}

QString ClienteNota::CARREGA_DADOS_CLIENTE() {
  return linhaEndereco(nota_.ID_CLIENTE, MDL_NF_SAIDA::ENDERECO_PRINCIPAL, kSemPrincipal);
}

QString ClienteNota::CARREGA_DADOS_CLIENTE_ENDERECO() {
  return linhaEndereco(nota_.ID_ENTIDADE_END, MDL_NF_SAIDA::ENDERECO_ENTREGA, kSemEntrega);
}

void ClienteNota::CARREGA_DADOS_FORMA_PGTO(qint64 idEntidade) {
  // An invoice keeps the payment terms it has.
  if (nota_.ID_Forma_Pgto.id() > 0) return;
  esvaziar(ui.cbo_FormaPgto);
  nota_.ID_Forma_Pgto.limpar();
  // A participant without a row gives no terms (the box is left empty); the
  // message still says they were looked at.
  const bool lido = ord::lidoOuVazio([&] {
    nota_.ID_Forma_Pgto.definir(MDL_LOAD::RETORNA_ID_FORMA_PGTO_ENTIDADE(idEntidade), QString());
    // definir runs no change handler, so the id set just above stays as it is while its text is
    // written.
    definir(ui.cbo_FormaPgto, MDL_LOAD::RETORNA_FORMA_PGTO(nota_.ID_Forma_Pgto.id()));
    return true;
  }, kErro);
  // The id may have been set before the read of its text failed; clearing it avoids holding terms
  // that the box does not show.
  if (!lido) nota_.ID_Forma_Pgto.limpar();
  ord::aviso(QStringLiteral("Forma de Pagamento Alterada conforme Cadastro do Cliente."), Icone::Exclamacao,
             QStringLiteral("Forma de Pagamento."));
}

// ---------------------------------------------------------------- header combo boxes

void ClienteNota::cbo_Local_Entrega_Click(int indice) {
  nota_.ID_ENTIDADE_END = 0;
  // A failure leaves no address chosen.
  ord::semFalha([&] {
    // The customer's id goes with the text, as the list holds this customer's own address kinds.
    nota_.ID_ENTIDADE_END = MDL_LOAD::RETORNA_ID_ENDERECO(ui.cbo_Local_Entrega->itemText(indice), nota_.ID_CLIENTE);
  }, kErro);
  ui.lbl_Controles_1->clear();
  ui.lbl_Controles_1->setText(CARREGA_DADOS_CLIENTE_ENDERECO());
}

void ClienteNota::cbo_Local_Entrega_Change(const QString& t) {
  // Only an empty text drops the address; any other text leaves the held id alone.
  if (t.isEmpty()) nota_.ID_ENTIDADE_END = 0;
}

void ClienteNota::cbo_MarketPlace_Click(int indice) {
  // Emptying the box later keeps the marketplace: only another pick changes it.
  nota_.ID_Marketplace.escolher(*ui.cbo_MarketPlace, indice);
  ord::aviso(faturamento::kLembreSalvar, Icone::Informacao, faturamento::kTituloLembre);
  ui.cmd_SalvarNF_2->setFocus(Qt::OtherFocusReason);
}

void ClienteNota::cbo_Meio_Pagamento_Click(int indice) {
  const QString meio = ui.cbo_Meio_Pagamento->itemText(indice);
  ui.txt_YA02a_xPag_Meio_Pagamento_Descri->clear();
  if (meio != CODIGOS_NFE::MEIO_PAGAMENTO_OUTROS) {
    // Drops the first five characters, the code and its separator: a text shaped like "01 -
    // Dinheiro" gives "Dinheiro".
    ui.txt_YA02a_xPag_Meio_Pagamento_Descri->setText(meio.mid(5));
  } else {
    ord::aviso(QStringLiteral("Informe a Descrição do Meio de Pagamento."), Icone::Exclamacao,
               QStringLiteral("Meio de Pagamento"));
  }
}

void ClienteNota::cbo_Tipo_operacao_Click(int indice) {
  // Only the second entry of the list fills the three boxes with their first entries; any other
  // pick empties them.
  const bool saida = ui.cbo_Tipo_operacao->itemText(indice) == CODIGOS_NFE::TIPO_OPERACAO.at(1);
  definir(ui.cbo_destino_operacao, saida ? CODIGOS_NFE::DESTINO_OPERACAO.at(0) : QString());
  definir(ui.cbo_tipo_emissao, saida ? CODIGOS_NFE::TIPO_EMISSAO.at(0) : QString());
  definir(ui.cbo_finalidade_emissao, saida ? CODIGOS_NFE::FINALIDADE_EMISSAO.at(0) : QString());
}
