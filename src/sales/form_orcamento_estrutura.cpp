// The open item's valued structure, and the open quote's follow-up entries.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QWidget>

#include "foundation/mdl_globais.h"
#include "lookups/mdl_load.h"
#include "platform/formato.h"
#include "platform/gravacao.h"
#include "platform/prompt.h"
#include "sales/campos_vendas.h"
#include "sales/form_orcamento_partes.h"
#include "sales/mdl_orcamento.h"
#include "screen_kit/valores_lidos.h"
#include "screen_kit/campos.h"

namespace G = MDL_GLOBAIS;
namespace O = MDL_ORCAMENTO;
using C = ord::ControleCadastro;
using vendas::carregarOuAvisar;

namespace {

using ord::kErro;

}  // namespace

EstruturaOrcamento::EstruturaOrcamento(QuadroOrcamento& quadro, const ControlesEstruturaOrcamento& controles)
    : ParteOrcamento(quadro), ui(controles) {
  connect(&quadro, &QuadroOrcamento::itemDefinido, this, &EstruturaOrcamento::definirItem);
  connect(&quadro, &QuadroOrcamento::estruturaOferecida, this, &EstruturaOrcamento::oferecerCopia);
  using ord::campoSoLimpa;
  estrutura_ = new C(
      {
          .tabela = O::TABELA_ORCAMENTO_ITENS_ESTRUTURA(),
          .fonte = QStringLiteral("CON_ORCAMENTO_ITENS_ESTRUTURA"),
          .ordem = QStringLiteral("ID_ORCAMENTO_ITEM_ESTRUTURA"),
          .lista = ui.ListEstrutura,
          .quadro = ui.Frame_EstruturaOrcamento,
          .adicionar = ui.cmd_AddEstruturaOrcamento,
          .excluir = ui.cmd_excluir_Item_estrutura,
          .salvar = ui.cmd_Salvar_Item_Estrutura,
          .fechar = ui.cmd_Fechar_Item_Estrutura,
          .colunas =
              {
                  ord::Coluna::texto(QStringLiteral("ID_ORCAMENTO_ITEM_ESTRUTURA"),
                                     QStringLiteral("ID_ORCAMENTO_ITEM_ESTRUTURA"), 3300),
                  ord::Coluna::texto(QStringLiteral("ID_ORCAMENTO_ITEM"), QStringLiteral("ID_ORCAMENTO_ITEM"), 2200),
                  ord::Coluna::texto(QStringLiteral("ID_ORCAMENTO"), QStringLiteral("ID_ORCAMENTO"), 1700),
                  ord::Coluna::texto(QStringLiteral("ID_ITEM_ESTRUTURA"), QStringLiteral("ID_ITEM"), 2200),
                  ord::Coluna::texto(QStringLiteral("Descrição Interna"), QStringLiteral("DESCRI_INT_ITEM"), 3500),
                  ord::Coluna::texto(QStringLiteral("Un"), QStringLiteral("Unidade"), 600),
                  ord::Coluna::numero(QStringLiteral("Qte"), QStringLiteral("Quantidade"), 1300,
                                      QStringLiteral("###,##0.0000")),
                  ord::Coluna::numero(QStringLiteral("Vl.Unitário"), QStringLiteral("Valor_Unitario"), 1500,
                                      QStringLiteral("###,##0.00")),
                  ord::Coluna::numero(QStringLiteral("Vl.Total"), QStringLiteral("Valor_SubTotal"), 1500,
                                      QStringLiteral("###,##0.00")),
              },
          .campos =
              {
                  C::campo(ui.txt_Qtde_Estrutura,
                           ord::regraNumero(QStringLiteral("Quantidade"), QStringLiteral("Quantidade"),
                                            QStringLiteral("###,##0.0000"), 4),
                           {.titulo = kErro}),
                  C::campo(ui.txt_vl_Unitario_Estrutura,
                           ord::regraNumero(QStringLiteral("Valor_Unitario"), QStringLiteral("Valor Unit.Orig."),
                                            QStringLiteral("###,##0.0000")),
                           {.titulo = kErro}),
                  C::campo(ui.txt_Valor_Total_Item_Estrutura,
                           ord::regraNumero(QStringLiteral("Valor_SubTotal"), QStringLiteral("ValorTotal"),
                                            QStringLiteral("###,##0.00"), 2),
                           {.titulo = kErro}),
                  campoSoLimpa(ui.cbo_Cod_Item_Estrutura),
                  campoSoLimpa(ui.cbo_Descr_Item_Estrutura),
              },
          .trava = ord::TravaLista::QuadroAberto,
          .focaPrimeiroCampo = false,
          .botoesDaTela = ord::BotaoDaTela::Adicionar | ord::BotaoDaTela::Excluir | ord::BotaoDaTela::Salvar |
                          ord::BotaoDaTela::Fechar | ord::BotaoDaTela::DuploClique,
          .tituloErro = kErro,
      },
      ganchosEstrutura_,
      this);
  connect(ui.cmd_AddEstruturaOrcamento, &QToolButton::clicked, this,
          &EstruturaOrcamento::cmd_AddEstruturaOrcamento_Click);
  connect(ui.cmd_Load_Estrutura, &QPushButton::clicked, this, &EstruturaOrcamento::cmd_Load_Estrutura_Click);
  connect(ui.cbo_Descr_Item_Estrutura, &QComboBox::activated, this,
          &EstruturaOrcamento::cbo_Descr_Item_Estrutura_Click);
  connect(ui.cbo_Cod_Item_Estrutura, &QComboBox::activated, this, &EstruturaOrcamento::cbo_Cod_Item_Estrutura_Click);
  connect(ui.ListEstrutura, &QTreeView::doubleClicked, this,
          &EstruturaOrcamento::ListEstrutura_DblClick);
  connect(ui.cmd_Salvar_Item_Estrutura, &QAbstractButton::clicked, this,
          &EstruturaOrcamento::cmd_Salvar_Item_Estrutura_Click);
  connect(ui.cmd_Fechar_Item_Estrutura, &QAbstractButton::clicked, this,
          &EstruturaOrcamento::cmd_Fechar_Item_Estrutura_Click);
  connect(ui.cmd_excluir_Item_estrutura, &QAbstractButton::clicked, this,
          &EstruturaOrcamento::cmd_excluir_Item_estrutura_Click);
  for (QLineEdit* e : {ui.txt_Qtde_Estrutura, ui.txt_vl_Unitario_Estrutura}) e->installEventFilter(this);
  ord::CaixaPesquisa::icone(ui.cmd_AddEstruturaOrcamento, QStyle::SP_FileIcon);
  ord::CaixaPesquisa::icone(ui.cmd_excluir_Item_estrutura, QStyle::SP_TrashIcon);
  ord::CaixaPesquisa::icone(ui.cmd_Salvar_Item_Estrutura, QStyle::SP_DialogSaveButton);
  ord::CaixaPesquisa::icone(ui.cmd_Fechar_Item_Estrutura, QStyle::SP_ArrowBack);
}

void EstruturaOrcamento::GanchosEstrutura::aoLimpar() { t.componente_.limpar(); }

void EstruturaOrcamento::GanchosEstrutura::carregarQuadro(const ord::Linha& l) {
  t.estrutura_->carregarPadrao(l);
  const qint64 item = l.inteiro(QStringLiteral("ID_ITEM"));
  if (item <= 0) return;
  carregarOuAvisar([&] {
    C::definirTexto(t.ui.cbo_Descr_Item_Estrutura, MDL_LOAD::RETORNA_CAMPO_ITEM(item, 3));
    C::definirTexto(t.ui.cbo_Cod_Item_Estrutura, MDL_LOAD::RETORNA_CAMPO_ITEM(item, 1));
  });
  t.componente_.definir(item, t.ui.cbo_Descr_Item_Estrutura->currentText());
}

bool EstruturaOrcamento::GanchosEstrutura::valoresDoQuadro(ord::Valores& v) {
  t.CALCULA_VALOR_SUBTOTAL_ITEM_ESTRUTURA();
  if (!t.estrutura_->valoresPadrao(v)) return false;
  // The item frame is saved with the structure: its values are read now.
  if (!t.quadro_.itens().itemDoQuadro(t.itemDoQuadro_)) return false;
  t.linhaDoQuadro_ = {.idOrcamentoItem = t.estrutura_->paiDoQuadro(),
                      .idOrcamento = t.quadro_.itens().itens().paiDoQuadro(),
                      .idItem = t.componente_.chave(*t.ui.cbo_Descr_Item_Estrutura),
                      .quantidade = ord::lidoNumero(v, QStringLiteral("Quantidade")),
                      .valorUnitario = ord::lidoNumero(v, QStringLiteral("Valor_Unitario")),
                      .valorSubTotal = ord::lidoNumero(v, QStringLiteral("Valor_SubTotal"))};
  return true;
}

// The row, the item's customised mark and structure value (the module's),
// then the item saved again with the new base price and the quote's
// totals: one transaction.
void EstruturaOrcamento::GanchosEstrutura::antesDeGravar(ord::Banco& b) {
  O::TRAVA_ORCAMENTO(b, t.quadro_.itens().itens().paiDoQuadro());
}

qint64 EstruturaOrcamento::GanchosEstrutura::gravarLinha(ord::Banco& b, qint64 id, const ord::Carimbo& carimbo) {
  t.linhaDoQuadro_.idEstrutura = id;
  qint64 gravada = 0;
  O::CONFIRMAR_LINHA_ESTRUTURA(b, t.linhaDoQuadro_, carimbo, &gravada);
  return gravada;
}

void EstruturaOrcamento::GanchosEstrutura::gravarJunto(ord::Banco& b, qint64) {
  t.itemDoQuadro_.idOrcamentoItem = t.estrutura_->paiDoQuadro();
  O::GRAVAR_ITEM_COM_ESTRUTURA(b, t.itemDoQuadro_, G::CARIMBO());
}

void EstruturaOrcamento::GanchosEstrutura::depoisDeSalvar(qint64) { t.quadro_.itens().abrirItem(t.estrutura_->pai()); }

bool EstruturaOrcamento::GanchosEstrutura::confirmarExclusao(qint64, const ord::LinhaLista& l) {
  return ord::pergunta(QStringLiteral("Item: ") + l.texto(QStringLiteral("DESCRI_INT_ITEM")) +
                           QStringLiteral("\n\nAtenção!! Deseja realmente Excluir esse Item de Estrutura?"),
                       QStringLiteral("EXCLUINDO"));
}

// A delete moves the structure value only (the module's); the item row
// keeps its prices until the item is saved.
void EstruturaOrcamento::GanchosEstrutura::excluirLinha(ord::Banco& b, qint64 id, const ord::Carimbo& carimbo) {
  t.valor_ = O::EXCLUIR_LINHA_ESTRUTURA(b, id, t.estrutura_->pai(), carimbo);
}

void EstruturaOrcamento::GanchosEstrutura::depoisDeExcluir(qint64) {
  t.ui.txt_subtotal_Estrutura->setText(ord::formatarMoeda(t.valor_.soma));
  t.ui.txt_vl_Unitario_Original->setText(ord::formatarNumero(t.valor_.soma, QStringLiteral("###,##0.0000")));
}

void EstruturaOrcamento::iniciar() {
  carregarOuAvisar([&] { MDL_LOAD::COMPLETAR_COMBO_ITENS(*ui.cbo_Descr_Item_Estrutura, 3, 0); });
  carregarOuAvisar([&] { MDL_LOAD::COMPLETAR_COMBO_ITENS(*ui.cbo_Cod_Item_Estrutura, 1, 0); });
  estrutura_->iniciar();
}

bool EstruturaOrcamento::eventFilter(QObject* alvo, QEvent* ev) {
  if (ev->type() == QEvent::FocusOut) {
    if (alvo == ui.txt_Qtde_Estrutura) txt_Qtde_Estrutura_LostFocus();
    else if (alvo == ui.txt_vl_Unitario_Estrutura) txt_vl_Unitario_Estrutura_LostFocus();
  }
  return ParteOrcamento::eventFilter(alvo, ev);
}

void EstruturaOrcamento::CALCULA_VALOR_SUBTOTAL_ITEM_ESTRUTURA() {
  const double v = O::CALCULA_VALOR_SUBTOTAL_ITEM_ESTRUTURA(ui.txt_Qtde_Estrutura->text(),
                                                            ui.txt_vl_Unitario_Estrutura->text());
  ui.txt_Valor_Total_Item_Estrutura->setText(O::TEXTO_VALOR_ESTRUTURA(v));
}

bool EstruturaOrcamento::SALVANDO_NOVOS_VALORES_APOS_TRAZER_ESTRUTURA() {
  const qint64 item = quadro_.itens().itemAberto();
  if (item == 0) return false;
  O::Item valores;
  if (!quadro_.itens().itemDoQuadro(valores)) return false;
  valores.idOrcamentoItem = item;
  try {
    ord::Banco& b = ord::CONEXAO_BANCO();
    ord::Transacao t(b);
    O::TRAVA_ORCAMENTO(b, valores.idOrcamento);
    O::GRAVAR_ITEM_COM_ESTRUTURA(b, valores, G::CARIMBO());
    t.confirmar();
  } catch (const ord::Erro& e) {
    ord::erro(e.texto(), kErro);
    return false;
  }
  return quadro_.itens().abrirItem(item);
}

void EstruturaOrcamento::cmd_AddEstruturaOrcamento_Click() {
  if (quadro_.itens().itemAberto() == 0) {
    ord::erro(QStringLiteral("Item não Encontrado. Salve primeiramente o Item."), kErro);
    return;
  }
  estrutura_->adicionarClick();
}

void EstruturaOrcamento::componente(QComboBox* cbo, int indice) {
  const qint64 item = MDL_LOAD::ID_DO_ITEM(*cbo, indice);
  estrutura_->limparQuadro();
  componente_.definir(item, QString());
  if (item <= 0) return;
  carregarOuAvisar([&] {
    const auto l = ord::CONEXAO_BANCO().primeira(QStringLiteral("SELECT * FROM ITEM WHERE ID_ITEM = ?"), {item});
    if (!l) return;
    const QSignalBlocker b1(ui.cbo_Descr_Item_Estrutura);
    const QSignalBlocker b2(ui.cbo_Cod_Item_Estrutura);
    C::definirTexto(ui.cbo_Descr_Item_Estrutura, l->texto(QStringLiteral("DESCRI_EXT_ITEM")));
    C::definirTexto(ui.cbo_Cod_Item_Estrutura, l->texto(QStringLiteral("COD_EXT_ITEM")));
    ui.txt_vl_Unitario_Estrutura->setText(
        ord::formatarNumero(l->numero(QStringLiteral("VALOR_VENDA")), QStringLiteral("###,##0.0000")));
  });
  componente_.definir(item, ui.cbo_Descr_Item_Estrutura->currentText());
}

void EstruturaOrcamento::cbo_Descr_Item_Estrutura_Click(int indice) { componente(ui.cbo_Descr_Item_Estrutura, indice); }

void EstruturaOrcamento::cbo_Cod_Item_Estrutura_Click(int indice) { componente(ui.cbo_Cod_Item_Estrutura, indice); }

// ---------------------------------------------------------------- follow-up entries

FollowUpOrcamento::FollowUpOrcamento(QuadroOrcamento& quadro, const ControlesFollowUpOrcamento& controles)
    : ParteOrcamento(quadro), ui(controles) {
  connect(&quadro, &QuadroOrcamento::orcamentoDefinido, this, &FollowUpOrcamento::definirOrcamento);
  using ord::campoSoLimpa;
  // The entries of the quote shown: the agenda's table, under the quote.
  ord::Tabela tabela = O::TABELA_ORCAMENTO_FOLLOWUP();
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
                  campoSoLimpa(ui.cbo_resposavel_Imediato),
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
      ganchosFollowUps_,
      this);
  connect(ui.cmd_AdicionarFollowup, &QPushButton::clicked, this, &FollowUpOrcamento::cmd_AdicionarFollowup_Click);
  connect(ui.cmd_SalvarFollowUp, &QAbstractButton::clicked, this, &FollowUpOrcamento::cmd_SalvarFollowUp_Click);
  connect(ui.cmd_FecharFollowup, &QAbstractButton::clicked, this, &FollowUpOrcamento::cmd_FecharFollowup_Click);
  connect(ui.ListV_AdicionarFollowUp, &QTreeView::doubleClicked, this,
          &FollowUpOrcamento::ListV_AdicionarFollowUp_DblClick);
  connect(ui.cbo_resposavel_Imediato, &QComboBox::activated, this, &FollowUpOrcamento::cbo_resposavel_Imediato_Click);
  connect(ui.cbo_resposavel_Imediato, &QComboBox::editTextChanged, this,
          &FollowUpOrcamento::cbo_resposavel_Imediato_Change);
  ord::CaixaPesquisa::icone(ui.cmd_SalvarFollowUp, QStyle::SP_DialogSaveButton);
  ord::CaixaPesquisa::icone(ui.cmd_FecharFollowup, QStyle::SP_ArrowBack);
}

void FollowUpOrcamento::GanchosFollowUps::aoLimpar() {
  t.responsavel_.limpar();
  t.ui.cbo_Status_followUp->setCurrentIndex(-1);
  C::esvaziar(t.ui.cbo_Status_followUp);
}

void FollowUpOrcamento::GanchosFollowUps::aoAdicionar() {
  t.ui.txt_DataFollowUp->setText(G::DATA_SISTEMA_TEXTO());
  t.ui.txt_UsuarioAcesso->setText(G::USUARIO_LOGADO);
}

void FollowUpOrcamento::GanchosFollowUps::carregarQuadro(const ord::Linha& l) {
  t.followUps_->carregarPadrao(l);
  const qint64 resp = l.inteiro(QStringLiteral("ID_ENTIDADE_RESP_IMEDIATO"));
  if (resp > 0) {
    const QString nome = MDL_LOAD::RETORNA_NOME_ENTIDADE(resp, 0);
    C::definirTexto(t.ui.cbo_resposavel_Imediato, nome);
    t.responsavel_.definir(resp, nome);
  }
}

bool FollowUpOrcamento::GanchosFollowUps::valoresDoQuadro(ord::Valores& v) {
  if (!t.followUps_->valoresPadrao(v)) return false;
  // The contact's date and author are the frame's; only the time is the save's.
  v.emplace_back(QStringLiteral("HORA_ULT_ALT"), ord::horaAoSegundo());
  v.emplace_back(QStringLiteral("ID_ENTIDADE"), t.quadro_.cabecalho().cliente());
  v.emplace_back(QStringLiteral("ID_ENTIDADE_CONTATO"), t.quadro_.cabecalho().contato());
  v.emplace_back(QStringLiteral("ID_EMPRESA"), G::ID_EMPRESA_LOGADA);
  v.emplace_back(QStringLiteral("ID_ENTIDADE_RESP_IMEDIATO"), t.responsavel_.chave(*t.ui.cbo_resposavel_Imediato));
  return true;
}

void FollowUpOrcamento::iniciar() {
  carregarOuAvisar([&] { MDL_LOAD::LOAD_COMBO_ENTIDADES(*ui.cbo_resposavel_Imediato, 0, 3); });
  followUps_->iniciar();
}

void FollowUpOrcamento::cmd_AdicionarFollowup_Click() {
  if (quadro_.documento() == 0) {
    ord::erro(QStringLiteral("Orçamento não Encontrado. Salve primeiramente o Cabeçalho"), kErro);
    return;
  }
  followUps_->adicionarClick();
}

void FollowUpOrcamento::cbo_resposavel_Imediato_Click(int indice) {
  responsavel_.escolher(*ui.cbo_resposavel_Imediato, indice);
}

void FollowUpOrcamento::cbo_resposavel_Imediato_Change(const QString& texto) {
  if (texto.isEmpty()) responsavel_.limpar();
}
