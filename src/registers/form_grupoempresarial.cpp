/*
 * Sets up a one-field register over GRUPOS_EMPRESAS by handing iniciar() the table, widgets,
 * column, field and messages, and leaves listing and saving to the base class. What the screen
 * adds itself concerns deletion: recusaExclusao answers with a message while the group has
 * members, and falhaExclusao explains a delete that the database turned down. Both ask temMembros
 * and both use the temEmpresas text, so the user reads the same wording whichever of them finds
 * the member.
 */
#include "registers/form_grupoempresarial.h"

#include "platform/dominio_numero.h"
#include "platform/referencia.h"
#include "screen_kit/campos.h"
#include "ui_form_grupoempresarial.h"

namespace {

using ord::kErro;

const ord::DominiosDaTabela kDominiosGrupos(QStringLiteral("GRUPOS_EMPRESAS"), {}, ord::marcas({"EXCLUIDO"}));
const ord::AlvoDeReferencia kAlvoGrupos({QStringLiteral("GRUPOS_EMPRESAS"),
                                        QStringLiteral("ID_GRUPO"),
                                        {{QStringLiteral("EXCLUIDO"),
                                          QStringLiteral("O grupo de empresas %1 foi excluído em outra estação. Nada foi gravado.")}}});

ord::MensagemTela temEmpresas() {
  return {QStringLiteral("Já existe pelo menos uma empresa cadastrada nesse Grupo. Apague todas as empresas "
                         "cadastradas e tente novamente."),
          kErro};
}

// One matching row settles the question, so the query selects a constant and stops at the first
// hit; an empty result gives false.
bool temMembros(ord::Banco& b, qint64 idGrupo) {
  return b.primeira(QStringLiteral("SELECT 1 FROM GRUPOS_EMPRESAS_EMPRESAS WHERE ID_GRUPO = ?") + b.limite(1), {idGrupo})
      .has_value();
}

using C = ord::ControleCadastro;

}  // namespace

Form_GrupoEmpresarial::Form_GrupoEmpresarial(QWidget* parent)
    : ord::TelaCadastro(parent), ui(std::make_unique<Ui::Form_GrupoEmpresarial>()) {
  ui->setupUi(this);
  // The widget pointers passed here are created by setupUi, so this call has to stay after it.
  iniciar({
      .tabela = {.nome = QStringLiteral("GRUPOS_EMPRESAS"),
                 .chave = QStringLiteral("ID_GRUPO"),
                 .carimboUltAlt = false,
                 .exclusao = ord::Exclusao::Fisica},
      .ordem = C::ordemTexto(QStringLiteral("Descricao_Grupo"), QStringLiteral("ID_GRUPO")),
      .lista = ui->lstv_GrupoEmpesarial,
      .quadro = ui->Frame_Grupo,
      .adicionar = ui->cmd_AddGrupo,
      .excluir = ui->cmd_exlcuir_Grupo,
      .salvar = ui->cmd_SalvarGrupo,
      .fechar = ui->cmd_fechar_registro,
      .colunas = {ord::Coluna::texto(QStringLiteral("Descrição Grupo"), QStringLiteral("Descricao_Grupo"), 4500)},
      .campos = {C::campoTexto(ui->txt_DescrGrupo, QStringLiteral("Descricao_Grupo"))},
      .obrigatorios = {{{ui->txt_DescrGrupo}, {{QStringLiteral("Adicione uma Descrição válida."), kErro}}}},
      .perguntaExcluir = {QStringLiteral("Deseja realmente Excluir esse Grupo?"), QStringLiteral("EXCLUINDO")},
      .trava = ord::TravaLista::QuadroAberto,
      .nadaParaSelecionar = ord::MensagemTela{QStringLiteral("Nada para selecionar."), kErro},
      .tituloErro = kErro,
  });
}

// Defaulted here because deleting ui needs the complete Ui class, which the header only
// forward-declares.
Form_GrupoEmpresarial::~Form_GrupoEmpresarial() = default;

// An empty optional means there is no objection to the delete; a message is the reason to refuse
// it.
std::optional<ord::MensagemTela> Form_GrupoEmpresarial::recusaExclusao(ord::Banco& b, qint64 id) {
  if (temMembros(b, id)) return temEmpresas();
  return std::nullopt;
}

void Form_GrupoEmpresarial::falhaExclusao(const ord::ErroBanco& e, qint64 id) {
  // Another workstation may have added a member between the count and the
  // delete: the database refused it for that reason.
  bool membros = false;
  // An error in this second query must not replace the one being reported: membros stays false and
  // e.texto() is shown.
  try {
    membros = temMembros(ord::CONEXAO_BANCO(), id);
  } catch (const ord::ErroBanco&) {
    // The delete's own failure is shown just below; the recount adds nothing to it.
  }
  if (membros) temEmpresas().mostrar();
  else ord::erro(e.texto(), kErro);
}
