/*
 * Registers business groups, each with a description as its single field, and protects groups that
 * have member companies from deletion. temMembros is asked at two moments: by recusaExclusao
 * before the delete, and by falhaExclusao after the database has refused it. Both answer with the
 * message from temEmpresas, so the user reads the same reason either way.
 */
#include "registers/form_grupo_empresarial.h"

#include "ui_form_grupo_empresarial.h"

namespace {

const QString kTitulo = QStringLiteral("ERRO.");

ord::MensagemTela temEmpresas() {
  return {QStringLiteral("Já existe pelo menos uma empresa cadastrada nesse Grupo. Apague todas as empresas "
                         "cadastradas e tente novamente."),
          kTitulo};
}

// Looks for one row instead of counting: the group has members as soon as any row comes back.
bool temMembros(ord::Banco& b, qint64 idGrupo) {
  return b.primeira(QStringLiteral("SELECT 1 FROM GRUPOS_EMPRESAS_EMPRESAS WHERE ID_GRUPO = ?") + b.limite(1), {idGrupo})
      .has_value();
}

}  // namespace

Form_GrupoEmpresarial::Form_GrupoEmpresarial(QWidget* parent)
    : ord::TelaCadastro(parent), ui(std::make_unique<Ui::Form_GrupoEmpresarial>()) {
  ui->setupUi(this);
  Parametros p;
  p.tabela = QStringLiteral("GRUPOS_EMPRESAS");
  p.chave = QStringLiteral("ID_GRUPO");
  // Reads p.chave, so the key must already be set.
  p.ordem = ordemTexto(QStringLiteral("Descricao_Grupo"), p.chave);
  p.lista = QStringLiteral("lstv_GrupoEmpesarial");
  p.quadro = QStringLiteral("Frame_Grupo");
  p.botaoAdicionar = QStringLiteral("cmd_AddGrupo");
  p.botaoExcluir = QStringLiteral("cmd_exlcuir_Grupo");
  p.botaoSalvar = QStringLiteral("cmd_SalvarGrupo");
  p.botaoFechar = QStringLiteral("cmd_fechar_registro");
  p.colunas = {coluna(QStringLiteral("Descricao_Grupo"), 4500)};
  p.campos = {campoTexto(QStringLiteral("txt_DescrGrupo"), QStringLiteral("Descricao_Grupo"))};
  p.obrigatorios = {{{QStringLiteral("txt_DescrGrupo")}, {{QStringLiteral("Adicione uma Descrição válida."), kTitulo}}}};
  p.perguntaExcluir = {QStringLiteral("Deseja realmente Excluir esse Grupo?"), QStringLiteral("EXCLUINDO")};
  // The row itself is removed rather than marked, so a membership must not be left pointing at it.
  p.exclusao = Exclusao::Fisica;
  p.carimboUltAlt = false;
  p.trava = TravaLista::QuadroAberto;
  p.nadaParaSelecionar = ord::MensagemTela{QStringLiteral("Nada para selecionar."), kTitulo};
  p.tituloErro = kTitulo;
  iniciar(std::move(p));
}

Form_GrupoEmpresarial::~Form_GrupoEmpresarial() = default;

// Queries through the connection it receives, so the check belongs to the same work as the delete.
std::optional<ord::MensagemTela> Form_GrupoEmpresarial::recusaExclusao(ord::Banco& banco, qint64 id) {
  if (temMembros(banco, id)) return temEmpresas();
  return std::nullopt;
}

void Form_GrupoEmpresarial::falhaExclusao(const ord::ErroBanco& e, qint64 id) {
  // Another workstation may have added a member between the count and the
  // delete: the database refused it for that reason.
  bool membros = false;
  try {
    // No connection is passed to this hook, so it asks for the shared one.
    membros = temMembros(ord::CONEXAO_BANCO(), id);
  } catch (const ord::ErroBanco&) {
  }
  if (membros) temEmpresas().mostrar();
  else ord::erro(e.texto(), kTitulo);
}
