// The open item's valued structure, and the open quote's follow-up entries.
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>

#include "foundation/mdl_globais.h"
#include "lookups/mdl_load.h"
#include "platform/formato.h"
#include "platform/gravacao.h"
#include "platform/prompt.h"
#include "sales/campos_vendas.h"
#include "sales/form_orcamento.h"
#include "sales/form_orcamento_partes.h"
#include "sales/mdl_orcamento.h"
#include "screen_kit/resposta_na_tela.h"
#include "screen_kit/valores_lidos.h"
#include "screen_kit/campos.h"
#include "ui_form_orcamento.h"

namespace G = MDL_GLOBAIS;
namespace O = MDL_ORCAMENTO;
using C = ord::ControleCadastro;
using vendas::carregarOuAvisar;

namespace {

using ord::kErro;

}  // namespace

EstruturaOrcamento::EstruturaOrcamento(Form_Orcamento& tela)
    : ParteOrcamento(tela), ui(ControlesEstruturaOrcamento::de(tela.controles())) {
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
          .tituloErro = kErro,
      },
      this);
  estrutura_->aoLimpar = [this] { componente_.limpar(); };
  estrutura_->carregarQuadro = [this](const ord::Linha& l) {
    estrutura_->carregarPadrao(l);
    const qint64 item = l.inteiro(QStringLiteral("ID_ITEM"));
    if (item <= 0) return;
    carregarOuAvisar([&] {
      C::definirTexto(ui.cbo_Descr_Item_Estrutura, MDL_LOAD::RETORNA_CAMPO_ITEM(item, 3));
      C::definirTexto(ui.cbo_Cod_Item_Estrutura, MDL_LOAD::RETORNA_CAMPO_ITEM(item, 1));
    });
    componente_.definir(item, ui.cbo_Descr_Item_Estrutura->currentText());
  };
  estrutura_->valoresDoQuadro = [this](ord::Valores& v) {
    CALCULA_VALOR_SUBTOTAL_ITEM_ESTRUTURA();
    if (!estrutura_->valoresPadrao(v)) return false;
    // The item frame is saved with the structure: its values are read now.
    if (!tela_.itens().itemDoQuadro(itemDoQuadro_)) return false;
    linhaDoQuadro_ = {.idOrcamentoItem = estrutura_->paiDoQuadro(),
                      .idOrcamento = tela_.itens().itens().paiDoQuadro(),
                      .idItem = componente_.chave(*ui.cbo_Descr_Item_Estrutura),
                      .quantidade = ord::lidoNumero(v, QStringLiteral("Quantidade")),
                      .valorUnitario = ord::lidoNumero(v, QStringLiteral("Valor_Unitario")),
                      .valorSubTotal = ord::lidoNumero(v, QStringLiteral("Valor_SubTotal"))};
    return true;
  };
  // The row, the item's customised mark and structure value (the module's),
  // then the item saved again with the new base price and the quote's
  // totals: one transaction.
  estrutura_->antesDeGravar = [this](ord::Banco& b) { O::TRAVA_ORCAMENTO(b, tela_.itens().itens().paiDoQuadro()); };
  estrutura_->gravarLinha = [this](ord::Banco& b, qint64 id, const ord::Carimbo& carimbo) {
    linhaDoQuadro_.idEstrutura = id;
    qint64 gravada = 0;
    O::CONFIRMAR_LINHA_ESTRUTURA(b, linhaDoQuadro_, carimbo, &gravada);
    return gravada;
  };
  estrutura_->gravarJunto = [this](ord::Banco& b, qint64) {
    itemDoQuadro_.idOrcamentoItem = estrutura_->paiDoQuadro();
    O::GRAVAR_ITEM_COM_ESTRUTURA(b, itemDoQuadro_, G::CARIMBO());
  };
  estrutura_->depoisDeSalvar = [this](qint64) { tela_.itens().abrirItem(estrutura_->pai()); };
  estrutura_->confirmarExclusao = [](qint64, const ord::LinhaLista& l) {
    return ord::pergunta(QStringLiteral("Item: ") + l.texto(QStringLiteral("DESCRI_INT_ITEM")) +
                             QStringLiteral("\n\nAtenção!! Deseja realmente Excluir esse Item de Estrutura?"),
                         QStringLiteral("EXCLUINDO"));
  };
  // A delete moves the structure value only (the module's); the item row
  // keeps its prices until the item is saved.
  estrutura_->excluirLinha = [this](ord::Banco& b, qint64 id, const ord::Carimbo& carimbo) {
    valor_ = O::EXCLUIR_LINHA_ESTRUTURA(b, id, estrutura_->pai(), carimbo);
  };
  estrutura_->depoisDeExcluir = [this](qint64) {
    ui.txt_subtotal_Estrutura->setText(ord::formatarMoeda(valor_.soma));
    ui.txt_vl_Unitario_Original->setText(ord::formatarNumero(valor_.soma, QStringLiteral("###,##0.0000")));
  };
  disconnect(ui.cmd_AddEstruturaOrcamento, nullptr, estrutura_, nullptr);
  connect(ui.cmd_AddEstruturaOrcamento, &QToolButton::clicked, this,
          &EstruturaOrcamento::cmd_AddEstruturaOrcamento_Click);
  connect(ui.cmd_Load_Estrutura, &QPushButton::clicked, this, &EstruturaOrcamento::cmd_Load_Estrutura_Click);
  connect(ui.cbo_Descr_Item_Estrutura, &QComboBox::activated, this,
          &EstruturaOrcamento::cbo_Descr_Item_Estrutura_Click);
  connect(ui.cbo_Cod_Item_Estrutura, &QComboBox::activated, this, &EstruturaOrcamento::cbo_Cod_Item_Estrutura_Click);
  ord::responderNaTela(estrutura_, ui.ListEstrutura, &QTreeView::doubleClicked, this,
                       &EstruturaOrcamento::ListEstrutura_DblClick);
  ord::responderNaTela(estrutura_, ui.cmd_Salvar_Item_Estrutura, &QAbstractButton::clicked, this,
                       &EstruturaOrcamento::cmd_Salvar_Item_Estrutura_Click);
  ord::responderNaTela(estrutura_, ui.cmd_Fechar_Item_Estrutura, &QAbstractButton::clicked, this,
                       &EstruturaOrcamento::cmd_Fechar_Item_Estrutura_Click);
  ord::responderNaTela(estrutura_, ui.cmd_excluir_Item_estrutura, &QAbstractButton::clicked, this,
                       &EstruturaOrcamento::cmd_excluir_Item_estrutura_Click);
  for (QLineEdit* e : {ui.txt_Qtde_Estrutura, ui.txt_vl_Unitario_Estrutura}) e->installEventFilter(this);
  ord::CaixaPesquisa::icone(ui.cmd_AddEstruturaOrcamento, QStyle::SP_FileIcon);
  ord::CaixaPesquisa::icone(ui.cmd_excluir_Item_estrutura, QStyle::SP_TrashIcon);
  ord::CaixaPesquisa::icone(ui.cmd_Salvar_Item_Estrutura, QStyle::SP_DialogSaveButton);
  ord::CaixaPesquisa::icone(ui.cmd_Fechar_Item_Estrutura, QStyle::SP_ArrowBack);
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
  const qint64 item = tela_.itens().itemAberto();
  if (item == 0) return false;
  O::Item valores;
  if (!tela_.itens().itemDoQuadro(valores)) return false;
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
  return tela_.itens().abrirItem(item);
}

void EstruturaOrcamento::cmd_AddEstruturaOrcamento_Click() {
  if (tela_.itens().itemAberto() == 0) {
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

FollowUpOrcamento::FollowUpOrcamento(Form_Orcamento& tela)
    : ParteOrcamento(tela), ui(ControlesFollowUpOrcamento::de(tela.controles())) {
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
          .tituloErro = kErro,
      },
      this);
  followUps_->aoLimpar = [this] {
    responsavel_.limpar();
    ui.cbo_Status_followUp->setCurrentIndex(-1);
    C::esvaziar(ui.cbo_Status_followUp);
  };
  followUps_->aoAdicionar = [this] {
    ui.txt_DataFollowUp->setText(G::DATA_SISTEMA_TEXTO());
    ui.txt_UsuarioAcesso->setText(G::USUARIO_LOGADO);
  };
  followUps_->carregarQuadro = [this](const ord::Linha& l) {
    followUps_->carregarPadrao(l);
    const qint64 resp = l.inteiro(QStringLiteral("ID_ENTIDADE_RESP_IMEDIATO"));
    if (resp > 0) {
      const QString nome = MDL_LOAD::RETORNA_NOME_ENTIDADE(resp, 0);
      C::definirTexto(ui.cbo_resposavel_Imediato, nome);
      responsavel_.definir(resp, nome);
    }
  };
  followUps_->valoresDoQuadro = [this](ord::Valores& v) {
    if (!followUps_->valoresPadrao(v)) return false;
    // The contact's date and author are the frame's; only the time is the save's.
    v.emplace_back(QStringLiteral("HORA_ULT_ALT"), ord::horaAoSegundo());
    v.emplace_back(QStringLiteral("ID_ENTIDADE"), tela_.cabecalho().cliente());
    v.emplace_back(QStringLiteral("ID_ENTIDADE_CONTATO"), tela_.cabecalho().contato());
    v.emplace_back(QStringLiteral("ID_EMPRESA"), G::ID_EMPRESA_LOGADA);
    v.emplace_back(QStringLiteral("ID_ENTIDADE_RESP_IMEDIATO"), responsavel_.chave(*ui.cbo_resposavel_Imediato));
    return true;
  };
  disconnect(ui.cmd_AdicionarFollowup, nullptr, followUps_, nullptr);
  connect(ui.cmd_AdicionarFollowup, &QPushButton::clicked, this, &FollowUpOrcamento::cmd_AdicionarFollowup_Click);
  connect(ui.cbo_resposavel_Imediato, &QComboBox::activated, this, &FollowUpOrcamento::cbo_resposavel_Imediato_Click);
  connect(ui.cbo_resposavel_Imediato, &QComboBox::editTextChanged, this,
          &FollowUpOrcamento::cbo_resposavel_Imediato_Change);
  ord::CaixaPesquisa::icone(ui.cmd_SalvarFollowUp, QStyle::SP_DialogSaveButton);
  ord::CaixaPesquisa::icone(ui.cmd_FecharFollowup, QStyle::SP_ArrowBack);
}

void FollowUpOrcamento::iniciar() {
  carregarOuAvisar([&] { MDL_LOAD::LOAD_COMBO_ENTIDADES(*ui.cbo_resposavel_Imediato, 0, 3); });
  followUps_->iniciar();
}

void FollowUpOrcamento::cmd_AdicionarFollowup_Click() {
  if (tela_.cabecalho().orcamentoAberto() == 0) {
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
