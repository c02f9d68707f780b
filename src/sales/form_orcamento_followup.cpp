/*
 * Binds the follow-up list and its entry frame to one register, which does the listing, opening
 * and saving, while this class supplies the hooks the register calls back. The quote's id reaches
 * the register through a signal of the shared frame, so the entries follow whichever quote is set
 * there. The person responsible is the one field handled by hand: its key lives in a holder beside
 * the combo, is put there on a pick or a load, and is read back when the row's values are
 * gathered.
 */
#include "foundation/mdl_globais.h"
#include "lookups/mdl_load.h"
#include "platform/formato.h"
#include "sales/campos_vendas.h"
#include "sales/form_orcamento_followup.h"

namespace G = MDL_GLOBAIS;
using C = ord::ControleCadastro;

using ord::kErro;

FollowUpOrcamento::FollowUpOrcamento(QuadroOrcamento& quadro, const ControlesFollowUpOrcamento& controles)
    : ParteOrcamento(quadro), ui(controles) {
  // The entries of the quote shown: the agenda's table, under the quote.
  ord::Tabela tabela = MDL_ORCAMENTO::TABELA_ORCAMENTO_FOLLOWUP();
  // Set on the local copy before the register takes it: this column ties each entry to the id that
  // definirPai receives.
  tabela.pai = QStringLiteral("ID_ORCAMENTO");
  followUps_ = new C(
      {
          .tabela = tabela,
          .ordem = QStringLiteral("ID_ORCAMENTO_FOLLOWUP"),
          .lista = ui.ListV_AdicionarFollowUp,
          .quadro = ui.Frame_FollowUp,
          .adicionar = ui.cmd_AdicionarFollowup,
          .salvar = ui.cmd_SalvarFollowUp,
          .fechar = ui.cmd_FecharFollowup,
          .colunas =
              {
                  ord::Coluna::texto(QStringLiteral("ID"), QStringLiteral("ID_ORCAMENTO_FOLLOWUP"), 900),
                  ord::Coluna::data(QStringLiteral("Data"), QStringLiteral("DATA_ULT_ALT"), 1300, Qt::AlignCenter),
                  ord::Coluna::texto(QStringLiteral("Responsável"), QStringLiteral("USUARIO_ULT_ALT"), 2000),
                  ord::Coluna::texto(QStringLiteral("FollowUp"), QStringLiteral("OBS"), 12000),
              },
          .campos =
              {
                  C::campoTexto(ui.txt_FollowUp, QStringLiteral("OBS")),
                  C::campoData(ui.txt_DataFollowUp, QStringLiteral("DATA_ULT_ALT"),
                               {QStringLiteral("Adicione uma data do tipo DD/MM/AAAA em Dt.Último Contato."), kErro}),
                  C::campoTexto(ui.txt_UsuarioAcesso, QStringLiteral("USUARIO_ULT_ALT")),
                  C::campo(ui.cbo_Status_followUp, {.coluna = QStringLiteral("STATUS_FOLLOWUP"), .tamanho = 50}),
                  ord::campoSoLimpa(ui.cbo_resposavel_Imediato),
                  C::campo(ui.txt_dt_prox_contato,
                           {.coluna = QStringLiteral("DATA_PROX_CONTATO"), .fonte = ord::Fonte::DataOuNulo}),
              },
          .obrigatorios = {{.controles = {ui.txt_FollowUp},
                            .mensagens = {{QStringLiteral("Adione um Texto para esse FollowUp."), kErro}}}},
          .focaPrimeiroCampo = true,
          .botoesDaTela = ord::BotaoDaTela::Adicionar | ord::BotaoDaTela::Salvar | ord::BotaoDaTela::Fechar |
                          ord::BotaoDaTela::DuploClique,
          .tituloErro = kErro,
      },
      *this,
      this);
  connect(&quadro, &QuadroOrcamento::orcamentoDefinido, followUps_, &C::definirPai);
  connect(ui.cmd_AdicionarFollowup, &QPushButton::clicked, this, &FollowUpOrcamento::cmd_AdicionarFollowup_Click);
  connect(ui.cmd_SalvarFollowUp, &QAbstractButton::clicked, this, &FollowUpOrcamento::cmd_SalvarFollowUp_Click);
  connect(ui.cmd_FecharFollowup, &QAbstractButton::clicked, this, &FollowUpOrcamento::cmd_FecharFollowup_Click);
  connect(ui.ListV_AdicionarFollowUp, &QTreeView::doubleClicked, this,
          &FollowUpOrcamento::ListV_AdicionarFollowUp_DblClick);
  // A pick stores the person's key and a text change is passed to the same holder, so both
  // handlers are needed to keep key and text in step.
  ord::ligarCombo(ui.cbo_resposavel_Imediato, this, &FollowUpOrcamento::cbo_resposavel_Imediato_Click,
                  &FollowUpOrcamento::cbo_resposavel_Imediato_Change);
}

// These two boxes are bound to DATA_ULT_ALT and USUARIO_ULT_ALT, so the values put here are what a
// new entry saves unless the user changes them.
void FollowUpOrcamento::aoAdicionar() {
  ui.txt_DataFollowUp->setText(G::DATA_SISTEMA_TEXTO());
  ui.txt_UsuarioAcesso->setText(G::USUARIO_LOGADO);
}

void FollowUpOrcamento::carregarQuadro(const ord::Linha& l) {
  followUps_->carregarPadrao(l);
  // The combo is declared as a field that is only emptied, so the standard load leaves it alone. A
  // key of 0 or less means nobody was chosen and the box stays as it was.
  const qint64 resp = l.inteiro(QStringLiteral("ID_ENTIDADE_RESP_IMEDIATO"));
  if (resp > 0) {
    vendas::escolherTexto(ui.cbo_resposavel_Imediato, responsavel_, resp, MDL_LOAD::RETORNA_NOME_ENTIDADE(resp, 0));
  }
}

// Gives the register the values to write; false from the standard fields stops here, before
// anything is added.
bool FollowUpOrcamento::valoresDoQuadro(ord::Valores& v) {
  if (!followUps_->valoresPadrao(v)) return false;
  // The contact's date and author are the frame's; only the time is the save's.
  v.emplace_back(QStringLiteral("HORA_ULT_ALT"), ord::horaAoSegundo());
  // Client and contact are read from the header at each save, so an old entry saved again takes
  // the ones the header holds now.
  v.emplace_back(QStringLiteral("ID_ENTIDADE"), quadro_.cabecalho().cliente());
  v.emplace_back(QStringLiteral("ID_ENTIDADE_CONTATO"), quadro_.cabecalho().contato());
  v.emplace_back(QStringLiteral("ID_EMPRESA"), G::ID_EMPRESA_LOGADA);
  v.emplace_back(QStringLiteral("ID_ENTIDADE_RESP_IMEDIATO"), responsavel_.chave(*ui.cbo_resposavel_Imediato));
  return true;
}

void FollowUpOrcamento::iniciar() {
  vendas::carregarOuAvisar([&] { MDL_LOAD::LOAD_COMBO_ENTIDADES(*ui.cbo_resposavel_Imediato, 0, 3); });
  followUps_->iniciar();
}

void FollowUpOrcamento::cmd_AdicionarFollowup_Click() {
  // A document id of 0 means the header has no saved row yet, and an entry would have no quote to
  // hang from.
  if (quadro_.documento() == 0) {
    ord::erro(QStringLiteral("Orçamento não Encontrado. Salve primeiramente o Cabeçalho"), kErro);
    return;
  }
  followUps_->adicionarClick();
}
