/*
 * Runs the chart-of-accounts register over PLANO_DE_CONTAS, asking for confirmation according to
 * whether an account is in use. File-level constants declare the table's EXCLUIDO mark, its link
 * to EMPRESAS and the message for a deleted account. The constructor gives iniciar() the widgets
 * and rules, and the two confirmation hooks then consult emUso before a change or a deletion. An
 * account whose use cannot be determined is neither changed nor deleted.
 */
#include "registers/form_planocontas.h"

#include "foundation/mdl_funcoes.h"
#include "lookups/mdl_load.h"
#include "platform/dominio_numero.h"
#include "platform/referencia.h"
#include "screen_kit/campos.h"
#include "ui_form_planocontas.h"

namespace {
using ord::kErro;
// Shared by both hooks, which fill %1 with the action and append their own question after the
// blank line.
const QString kEmUso = QStringLiteral("Conta Contábil em Uso. A %1 afetará os itens onde está conta está vinculada!\n\n");
using C = ord::ControleCadastro;

// An account belongs to the company it was made in; documents, titles and
// participants point to it, never to one deleted meanwhile.
const ord::DominiosDaTabela kDominiosPlano(QStringLiteral("PLANO_DE_CONTAS"), {}, ord::marcas({"EXCLUIDO"}));
const ord::ReferenciasDaTabela kReferenciasPlano(QStringLiteral("PLANO_DE_CONTAS"), {{QStringLiteral("ID_EMPRESA"), QStringLiteral("EMPRESAS")}});
const ord::AlvoDeReferencia kAlvoPlano({QStringLiteral("PLANO_DE_CONTAS"),
                                        QStringLiteral("ID_PLANO_DE_CONTA"),
                                        {{QStringLiteral("EXCLUIDO"),
                                          QStringLiteral("A conta contábil %1 foi excluída em outra estação. Nada foi gravado.")}}});
}  // namespace

Form_PlanoContas::Form_PlanoContas(QWidget* parent)
    : ord::TelaCadastro(parent), ui(std::make_unique<Ui::Form_PlanoContas>()) {
  ui->setupUi(this);
  // Has to follow setupUi, which creates the widgets named below. No deletion question is given,
  // since confirmarExclusao words its own.
  iniciar({
      .tabela = {.nome = QStringLiteral("PLANO_DE_CONTAS"), .chave = QStringLiteral("ID_PLANO_DE_CONTA")},
      .ordem = C::ordemTexto(QStringLiteral("Conta_Contabil"), QStringLiteral("ID_PLANO_DE_CONTA")),
      .lista = ui->lstv_PlanodeContas,
      .quadro = ui->Frame_CC,
      .adicionar = ui->cmd_AddUnidadeMedida,
      .excluir = ui->cmd_exlcuir_end,
      .salvar = ui->cmd_SalvaCC,
      .fechar = ui->cmd_fechar_registro,
      .colunas = {ord::Coluna::texto(QStringLiteral("Conta Contabil"), QStringLiteral("Conta_Contabil"), 1500),
                  ord::Coluna::texto(QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), 5000),
                  ord::Coluna::texto(QStringLiteral("Conta Reduzida"), QStringLiteral("CONTA_REDUZIDA"), 1900)},
      .campos = {C::campoTexto(ui->txt_ContaContabil, QStringLiteral("Conta_Contabil")),
                 C::campoTexto(ui->txt_DescricaoConta, QStringLiteral("DESCRICAO")),
                 C::campoTexto(ui->txt_Conta_Reduzida, QStringLiteral("CONTA_REDUZIDA"))},
      .obrigatorios =
          {{{ui->txt_ContaContabil},
            {{QStringLiteral("Campo Conta Contábil vazio. Adicione alguma conta para poder prosseguir."), kErro}}},
           {{ui->txt_DescricaoConta},
            {{QStringLiteral("Campo Descrição vazio. Adicione uma descrição para poder prosseguir."), kErro}}}},
      .filtraEmpresa = true,
      .gravaEmpresa = true,
      .trava = ord::TravaLista::QuadroAberto,
      .nadaParaSelecionar = ord::MensagemTela{QStringLiteral("Nada para selecionar."), kErro},
      .tituloErro = kErro,
  });
}

Form_PlanoContas::~Form_PlanoContas() = default;

// Turns a database error into an empty optional after showing it, so that "not in use" and "could
// not find out" stay distinct for the callers.
std::optional<bool> Form_PlanoContas::emUso(qint64 id) {
  try {
    return MDL_LOAD::VERIFICA_CONTA_EM_USO(id);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return std::nullopt;
  }
}

bool Form_PlanoContas::confirmarSalvar() {
  // The usage check concerns existing accounts; a new one is accepted at once.
  if (!alterando()) return true;
  const std::optional<bool> uso = emUso(idEdicao());
  // The user has already seen the error from emUso, so the save is declined without a second
  // message.
  if (!uso) return false;
  if (!*uso) return true;
  // Reached just for an account in use: the text warns about the "edição" and then asks, and the
  // user's answer becomes the result.
  return ord::pergunta(kEmUso.arg(QStringLiteral("edição")) + QStringLiteral("Deseja realmente Alterar essa Conta_Contábil?"),
                       QStringLiteral("ALTERANDO."));
}

// Unlike confirmarSalvar, this asks even when the account is unused; use merely adds the warning
// in front.
bool Form_PlanoContas::confirmarExclusao(qint64 id, const ord::LinhaLista&) {
  const std::optional<bool> uso = emUso(id);
  if (!uso) return false;
  const QString pergunta = QStringLiteral("Deseja realmente Excluir essa Conta_Contábil?");
  // For an account in use the user reads the warning with "exclusão", a blank line and the
  // question; otherwise the question alone.
  return ord::pergunta(*uso ? kEmUso.arg(QStringLiteral("exclusão")) + pergunta : pergunta, QStringLiteral("EXCLUINDO."));
}
