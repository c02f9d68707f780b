/*
 * Configures a chart-of-accounts register over PLANO_DE_CONTAS and puts a usage check in front of
 * changes and deletions. The constructor describes the table, widgets and messages in a Parametros
 * and passes it to iniciar(). confirmarSalvar and confirmarExclusao both go through emUso, and a
 * failed lookup makes either of them answer no.
 */
#include "registers/form_plano_contas.h"

#include "foundation/mdl_funcoes.h"
#include "lookups/mdl_load.h"
#include "ui_form_plano_contas.h"

namespace {
const QString kTitulo = QStringLiteral("ERRO.");
// %1 receives "edição" or "exclusão"; the two line breaks set the warning apart from the question
// appended to it.
const QString kEmUso = QStringLiteral("Conta Contábil em Uso. A %1 afetará os itens onde está conta está vinculada!\n\n");
}  // namespace

Form_PlanoContas::Form_PlanoContas(QWidget* parent)
    : ord::TelaCadastro(parent), ui(std::make_unique<Ui::Form_PlanoContas>()) {
  ui->setupUi(this);
  Parametros p;
  p.tabela = QStringLiteral("PLANO_DE_CONTAS");
  p.chave = QStringLiteral("ID_PLANO_DE_CONTA");
  p.ordem = ordemTexto(QStringLiteral("Conta_Contabil"), p.chave);
  p.lista = QStringLiteral("lstv_PlanodeContas");
  p.quadro = QStringLiteral("Frame_CC");
  p.botaoAdicionar = QStringLiteral("cmd_AddUnidadeMedida");
  p.botaoExcluir = QStringLiteral("cmd_exlcuir_end");
  p.botaoSalvar = QStringLiteral("cmd_SalvaCC");
  p.botaoFechar = QStringLiteral("cmd_fechar_registro");
  p.colunas = {coluna(QStringLiteral("Conta_Contabil"), 1500), coluna(QStringLiteral("DESCRICAO"), 5000),
               coluna(QStringLiteral("CONTA_REDUZIDA"), 1900)};
  p.campos = {campoTexto(QStringLiteral("txt_ContaContabil"), QStringLiteral("Conta_Contabil")),
              campoTexto(QStringLiteral("txt_DescricaoConta"), QStringLiteral("DESCRICAO")),
              campoTexto(QStringLiteral("txt_Conta_Reduzida"), QStringLiteral("CONTA_REDUZIDA"))};
  // Code and description are both required; the reduced code is left out and may be empty.
  p.obrigatorios = {
      {{QStringLiteral("txt_ContaContabil")},
       {{QStringLiteral("Campo Conta Contábil vazio. Adicione alguma conta para poder prosseguir."), kTitulo}}},
      {{QStringLiteral("txt_DescricaoConta")},
       {{QStringLiteral("Campo Descrição vazio. Adicione uma descrição para poder prosseguir."), kTitulo}}}};
  p.filtraEmpresa = true;
  p.gravaEmpresa = true;
  p.trava = TravaLista::QuadroAberto;
  p.nadaParaSelecionar = ord::MensagemTela{QStringLiteral("Nada para selecionar."), kTitulo};
  p.tituloErro = kTitulo;
  iniciar(std::move(p));
}

Form_PlanoContas::~Form_PlanoContas() = default;

// Has three outcomes: true, false, or empty when the lookup threw. The error is shown here, so
// callers just stop on an empty result.
std::optional<bool> Form_PlanoContas::emUso(qint64 id) {
  try {
    return MDL_LOAD::VERIFICA_CONTA_EM_USO(id);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kTitulo);
    return std::nullopt;
  }
}

bool Form_PlanoContas::confirmarSalvar() {
  // A new account has no stored row that anything could already use, so it needs neither lookup
  // nor question.
  if (!alterando()) return true;
  const std::optional<bool> uso = emUso(idEdicao());
  if (!uso) return false;
  // Tests the value inside, which is valid only after the empty case has returned above.
  if (!*uso) return true;
  return ord::pergunta(kEmUso.arg(QStringLiteral("edição")) + QStringLiteral("Deseja realmente Alterar essa Conta_Contábil?"),
                       QStringLiteral("ALTERANDO."));
}

// The question is built here rather than set in the Parametros because its text depends on whether
// the account is in use.
bool Form_PlanoContas::confirmarExclusao(qint64 id, const QTreeWidgetItem&) {
  const std::optional<bool> uso = emUso(id);
  if (!uso) return false;
  const QString pergunta = QStringLiteral("Deseja realmente Excluir essa Conta_Contábil?");
  return ord::pergunta(*uso ? kEmUso.arg(QStringLiteral("exclusão")) + pergunta : pergunta, QStringLiteral("EXCLUINDO."));
}
