#include "production/form_of.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeView>

#include "foundation/mdl_funcoes_tela.h"
#include "foundation/mdl_globais.h"
#include "lookups/mdl_load.h"
#include "platform/banco.h"
#include "platform/formato.h"
#include "platform/prompt.h"
#include "platform/tela.h"
#include "relatorio/mdl_relatorios.h"
#include "screen_kit/valores_lidos.h"
#include "screen_kit/campos.h"
#include "ui_form_of.h"

namespace {

using C = ord::ControleCadastro;
using ord::Coluna;

using ord::kErro;
const QString kQtde = QStringLiteral("0.####");
const QString kSelecione = QStringLiteral("Selecione uma OP.");

// Orders with their item's description: the list is one statement.
const QString kOrdens = QStringLiteral(
    "(SELECT O.ID_OP, O.ID_ITEM, I.DESCRI_EXT_ITEM, O.Quantidade, O.Prazo_Entrega, O.Quantidade_OP, "
    "O.DATA_CADASTRO, O.Quantidade_Produzida, O.Quantidade_Liberada, O.Quantidade_Refugo, O.ID_ITEM_ROTEIRO, "
    "O.ENCERRADA, O.EXCLUIDO FROM ORDEM_PRODUCAO O LEFT JOIN ITEM I ON I.ID_ITEM = O.ID_ITEM) X");

// Reports with the names of their reason, employee, routing and step.
const QString kLancamentos = QStringLiteral(
    "(SELECT L.ID_OP_LANCAMENTO, L.ID_OP, L.DATA_CADASTRO, L.Quantidade_Aprovada, L.Quantidade_Refugo, "
    "L.ID_MOTIVO_REFUGO, M.Motivo_Refugo, E.RazaoSocial AS Colaborador, R.Roteiro_Nome, S.Sequencia, "
    "S.Operacao_Nome, L.ID_ITEM_ROTEIRO_OPERACAO, L.OBS, L.EXCLUIDO "
    "FROM ORDEM_PRODUCAO_LANCAMENTO L "
    "LEFT JOIN MOTIVO_REFUGO M ON M.ID_MOTIVO_REFUGO = L.ID_MOTIVO_REFUGO "
    "LEFT JOIN ENTIDADE E ON E.ID_ENTIDADE = L.ID_ENTIDADE_COLABORADOR "
    "LEFT JOIN ITEM_ROTEIROS R ON R.ID_ITEM_ROTEIRO = L.ID_ITEM_ROTEIRO "
    "LEFT JOIN CON_ROTEIRO_OPERACOES S ON S.ID_ITEM_ROTEIRO_OPERACAO = L.ID_ITEM_ROTEIRO_OPERACAO) X");

void mostrarErro(const ord::Erro& e) { ord::erro(e.texto(), kErro); }

using ord::campoSoLimpa;

// The print picture of the style with a letter drawn over its corner.
QIcon iconeComLetra(QWidget* botao, QChar letra) {
  QPixmap p = botao->style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(32, 32);
  QPainter pintor(&p);
  QFont f = botao->font();
  f.setBold(true);
  f.setPixelSize(16);
  pintor.setFont(f);
  const QRect canto(14, 14, 18, 18);
  pintor.fillRect(canto, Qt::white);
  pintor.setPen(QColor(0, 0, 160));
  pintor.drawText(canto, Qt::AlignCenter, QString(letra));
  return QIcon(p);
}

}  // namespace

Form_OF::Form_OF(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::Form_OF>()) {
  ui->setupUi(this);
  montarOrdens();
  montarLancamentos();
  ligarCombos();
  ord::CaixaPesquisa::icone(ui->cmd_EXCLUIR, QStyle::SP_TrashIcon);
  // The four prints side by side: each its own picture, the print's letter
  // over the page (Roteiro, Borracha, Inspeção, Sem roteiro).
  const std::pair<QToolButton*, QChar> impressoes[] = {{ui->cmd_IMPRIMIR, u'R'},
                                                       {ui->cmd_pirnt_op_borracha, u'B'},
                                                       {ui->Prin_OF_Inspecao, u'I'},
                                                       {ui->Prin_OF_SemRoteiro, u'S'}};
  for (const auto& [botao, letra] : impressoes) botao->setIcon(iconeComLetra(botao, letra));
  ord::CaixaPesquisa::icone(ui->cmd_Excluir_Apontamento, QStyle::SP_TrashIcon);
  ord::CaixaPesquisa::icone(ui->cmd_AdicionarApontamento, QStyle::SP_FileIcon);
  ord::CaixaPesquisa::icone(ui->cmd_SalvarApontamento, QStyle::SP_DialogSaveButton);
  ord::CaixaPesquisa::icone(ui->cmd_FecharFrame, QStyle::SP_DialogCloseButton);

  connect(ui->chk_MostrarEncerrados, &QCheckBox::clicked, this, &Form_OF::chk_MostrarEncerrados_Click);
  connect(ui->LstV_OP, &QTreeView::doubleClicked, this, &Form_OF::LstV_OP_DblClick);
  connect(ui->cmd_EXCLUIR, &QToolButton::clicked, this, &Form_OF::cmd_EXCLUIR_Click);
  connect(ui->cmd_IMPRIMIR, &QToolButton::clicked, this, &Form_OF::cmd_IMPRIMIR_Click);
  connect(ui->cmd_pirnt_op_borracha, &QToolButton::clicked, this, &Form_OF::cmd_pirnt_op_borracha_Click);
  connect(ui->Prin_OF_Inspecao, &QToolButton::clicked, this, &Form_OF::Prin_OF_Inspecao_Click);
  connect(ui->Prin_OF_SemRoteiro, &QToolButton::clicked, this, &Form_OF::Prin_OF_SemRoteiro_Click);
  connect(ui->cmd_AdicionarApontamento, &QToolButton::clicked, this, &Form_OF::cmd_AdicionarApontamento_Click);
  connect(ui->cmd_SalvarApontamento, &QAbstractButton::clicked, this,
          &Form_OF::cmd_SalvarApontamento_Click);
  connect(ui->cmd_FecharFrame, &QAbstractButton::clicked, this,
          &Form_OF::cmd_FecharFrame_Click);
  connect(ui->cmd_Excluir_Apontamento, &QAbstractButton::clicked, this,
          &Form_OF::cmd_Excluir_Apontamento_Click);
  ord::FiltroTeclado::instalar(this);
}

Form_OF::~Form_OF() = default;

void Form_OF::montarOrdens() {
  const Qt::Alignment centro = Qt::AlignCenter;
  ordens_ = new C(
      {
          .tabela = {.nome = QStringLiteral("ORDEM_PRODUCAO"), .chave = QStringLiteral("ID_OP"),
                     .exclusao = ord::Exclusao::Nenhuma},
          .fonte = kOrdens,
          .ordem = QStringLiteral("ID_OP DESC"),
          .lista = ui->LstV_OP,
          .colunas = {Coluna::inteiro(QStringLiteral("Nº OP"), QStringLiteral("ID_OP"), 900, Qt::AlignLeft),
                      Coluna::texto(QStringLiteral("Produto"), QStringLiteral("DESCRI_EXT_ITEM"), 4400),
                      Coluna::numero(QStringLiteral("Qtde.Ped."), QStringLiteral("Quantidade"), 1100, kQtde),
                      Coluna::data(QStringLiteral("Prz.Entrega"), QStringLiteral("Prazo_Entrega"), 1200, centro),
                      Coluna::numero(QStringLiteral("A Produzir"), QStringLiteral("Quantidade_OP"), 1100, kQtde),
                      Coluna::data(QStringLiteral("Dt.OP"), QStringLiteral("DATA_CADASTRO"), 1200, centro),
                      Coluna::numero(QStringLiteral("Produzido"), QStringLiteral("Quantidade_Produzida"), 1100, kQtde),
                      Coluna::numero(QStringLiteral("Aprovado"), QStringLiteral("Quantidade_Liberada"), 1100, kQtde),
                      Coluna::numero(QStringLiteral("Refugo"), QStringLiteral("Quantidade_Refugo"), 1100, kQtde),
                      Coluna::oculto(QStringLiteral("ID_ITEM"), ord::TipoColuna::Inteiro),
                      Coluna::oculto(QStringLiteral("ID_ITEM_ROTEIRO"), ord::TipoColuna::Inteiro)},
          .abreNoDuploClique = false,
      },
      ganchosOrdens_,
      this);
}

void Form_OF::GanchosOrdens::filtroLista(QString& condicoes, ord::Params&) {
  if (!t.ui->chk_MostrarEncerrados->isChecked()) condicoes += QStringLiteral(" AND ENCERRADA = 0");
}

void Form_OF::GanchosOrdens::aoClicar(qint64 id) { t.LstV_OP_Click(id); }

void Form_OF::montarLancamentos() {
  const Qt::Alignment centro = Qt::AlignCenter;
  C::Campo aprovada = C::campo(
      ui->txt_QtdeAprovada,
      ord::regraNumero(QStringLiteral("Quantidade_Aprovada"), QStringLiteral("Qtde. Aprov"), kQtde,
                       MDL_PCP::kCasasQuantidade),
      {QString(), kErro});
  C::Campo refugo = C::campo(
      ui->txt_QtdeRefugo,
      ord::regraNumero(QStringLiteral("Quantidade_Refugo"), QStringLiteral("Qtde. Refugo"), kQtde,
                       MDL_PCP::kCasasQuantidade),
      {QString(), kErro});
  lancamentos_ = new C(
      {
          .tabela = MDL_PCP::TABELA_LANCAMENTO(),
          .fonte = kLancamentos,
          .lista = ui->LstV_OP_Apontamentos,
          .quadro = ui->frame_ApontamentoOP,
          .excluir = ui->cmd_Excluir_Apontamento,
          .salvar = ui->cmd_SalvarApontamento,
          .fechar = ui->cmd_FecharFrame,
          .colunas = {Coluna::inteiro(QStringLiteral("O.P."), QStringLiteral("ID_OP"), 700, centro),
                      Coluna::data(QStringLiteral("Dt.Lançamento"), QStringLiteral("DATA_CADASTRO"), 1300, centro),
                      Coluna::numero(QStringLiteral("Qtde.Aprovada"), QStringLiteral("Quantidade_Aprovada"), 1300, kQtde),
                      Coluna::numero(QStringLiteral("Qtde.Refugo"), QStringLiteral("Quantidade_Refugo"), 1200, kQtde),
                      Coluna::texto(QStringLiteral("Motivo do Refugo / Re-Trabalho"), QStringLiteral("Motivo_Refugo"),
                                    2900),
                      Coluna::texto(QStringLiteral("Colaborador"), QStringLiteral("Colaborador"), 2400),
                      Coluna::texto(QStringLiteral("Roteiro "), QStringLiteral("Roteiro_Nome"), 1600),
                      Coluna::calculo(QStringLiteral("Etapa "), 1800, Qt::AlignLeft,
                                      [](const ord::LinhaLista& l) {
                                        if (l.nulo(QStringLiteral("Operacao_Nome"))) return QString();
                                        return l.texto(QStringLiteral("Sequencia")) + QStringLiteral(" / ") +
                                               l.texto(QStringLiteral("Operacao_Nome"));
                                      }),
                      Coluna::texto(QStringLiteral("Observações"), QStringLiteral("OBS"), 4000),
                      Coluna::oculto(QStringLiteral("Sequencia")),
                      Coluna::oculto(QStringLiteral("Operacao_Nome"))},
          .campos = {campoSoLimpa(ui->txt_OF), campoSoLimpa(ui->txt_ProdutoApontamento),
                     campoSoLimpa(ui->txt_DataLancamento),
                     campoSoLimpa(ui->cbo_roteiro), campoSoLimpa(ui->cbo_Etapa), aprovada, refugo,
                     campoSoLimpa(ui->cbo_MotivoRefugo), campoSoLimpa(ui->cbo_Colaborador),
                     C::campoTexto(ui->txt_Observacoes, QStringLiteral("OBS"))},
          .perguntaExcluir = {QStringLiteral("Atenção!! Deseja realmente Excluir esse Lançamento ?"),
                              QStringLiteral("EXCLUINDO"), ord::Icone::Pergunta},
          .trava = ord::TravaLista::QuadroAberto,
          .travadosNoQuadro = {ui->LstV_OP},
          .focaPrimeiroCampo = false,
          .abreNoDuploClique = false,
          .botoesDaTela = ord::BotaoDaTela::Excluir | ord::BotaoDaTela::Salvar | ord::BotaoDaTela::Fechar,
          .tituloErro = kErro,
      },
      ganchosLancamentos_,
      this);
}

void Form_OF::GanchosLancamentos::aoLimpar() {
  t.roteiro_.limpar();
  t.etapa_.limpar();
  t.colaborador_.limpar();
  t.motivo_.limpar();
  const QSignalBlocker b(t.ui->cbo_Etapa);
  t.ui->cbo_Etapa->clear();
}

// The add button and the double-click load the selected order into the frame.
void Form_OF::GanchosLancamentos::aoAdicionar() { t.CARREGA_DADOS_OF(); }

bool Form_OF::GanchosLancamentos::valoresDoQuadro(ord::Valores& v) { return t.conferirLancamento(v); }

// The module locks the order, inserts the report and posts its effects
// (stock and the order's totals), from the values read above. A report is
// only ever added: the frame opens on no stored one.
qint64 Form_OF::GanchosLancamentos::gravarLinha(ord::Banco& b, qint64, const ord::Carimbo& carimbo) {
  return MDL_PCP::SALVAR_LANCAMENTO(b, t.lancamentoQuadro_, carimbo, &t.efeito_);
}

void Form_OF::GanchosLancamentos::depoisDeSalvar(qint64) { t.depoisDoLancamento(t.efeito_.idOp); }

// The module marks the report deleted and gives back what its save posted;
// a report another workstation deleted is refused there, and shown.
void Form_OF::GanchosLancamentos::excluirLinha(ord::Banco& b, qint64 id, const ord::Carimbo& carimbo) {
  t.EXCLUIR_ORDEM_PRODUCAO_LANCAMENTO(b, id, carimbo);
}

void Form_OF::GanchosLancamentos::depoisDeExcluir(qint64) { t.depoisDoLancamento(t.efeito_.idOp); }

void Form_OF::ligarCombos() {
  connect(ui->cbo_roteiro, &QComboBox::activated, this, &Form_OF::cbo_roteiro_Click);
  connect(ui->cbo_Etapa, &QComboBox::activated, this, &Form_OF::cbo_Etapa_Click);
  connect(ui->cbo_Colaborador, &QComboBox::activated, this, &Form_OF::cbo_Colaborador_Click);
  connect(ui->cbo_MotivoRefugo, &QComboBox::activated, this, &Form_OF::cbo_MotivoRefugo_Click);
  // The machine is offered but a report keeps none.
  connect(ui->cbo_Maquina_Equipamento, &QComboBox::activated, this, &Form_OF::cbo_Maquina_Equipamento_Click);
  connect(ui->cbo_roteiro, &QComboBox::editTextChanged, this, &Form_OF::cbo_roteiro_Change);
  connect(ui->cbo_Etapa, &QComboBox::editTextChanged, this, &Form_OF::cbo_Etapa_Change);
  connect(ui->cbo_Colaborador, &QComboBox::editTextChanged, this, &Form_OF::cbo_Colaborador_Change);
  connect(ui->cbo_MotivoRefugo, &QComboBox::editTextChanged, this, &Form_OF::cbo_MotivoRefugo_Change);
  connect(ui->cbo_Maquina_Equipamento, &QComboBox::editTextChanged, this, &Form_OF::cbo_Maquina_Equipamento_Change);
}

void Form_OF::cbo_roteiro_Change(const QString& texto) {
  if (!texto.isEmpty()) return;
  roteiro_.limpar();
  etapa_.limpar();
  const QSignalBlocker b(ui->cbo_Etapa);
  ui->cbo_Etapa->clear();
}

void Form_OF::cbo_Colaborador_Click(int indice) { colaborador_.escolher(*ui->cbo_Colaborador, indice); }
void Form_OF::cbo_MotivoRefugo_Click(int indice) { motivo_.escolher(*ui->cbo_MotivoRefugo, indice); }
void Form_OF::cbo_Maquina_Equipamento_Click(int indice) {
  maquina_.escolher(*ui->cbo_Maquina_Equipamento, indice);
}

bool Form_OF::CHK_LANCAMENTOS_OP() {
  return MDL_PCP::CONTA_LANCAMENTOS_OP(ord::CONEXAO_BANCO(), ID_OP_SELECIONADA) > 0;
}

void Form_OF::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  if (!carregada_) Form_Load();
  // Coming back to the screen offers the collaborators and machines registered meanwhile.
  if (!ativacaoLigada_) {
    ativacaoLigada_ = true;
    ord::ligarAtivacao(this, {});
  }
}

void Form_OF::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  try {
    for (QComboBox* c : {ui->cbo_MotivoRefugo, ui->cbo_Colaborador, ui->cbo_Maquina_Equipamento}) {
      const QSignalBlocker b(c);
      if (c == ui->cbo_MotivoRefugo) MDL_LOAD::LOAD_COMBO_MOTIVO_REFUGO(*c);
      else if (c == ui->cbo_Colaborador) MDL_LOAD::LOAD_COMBO_ENTIDADES(*c, 0, 3);
      else MDL_LOAD::LOAD_COMBO_MAQUINAS(*c);
      c->setCurrentIndex(-1);
    }
  } catch (const ord::Erro& e) {
    mostrarErro(e);
  }
  ordens_->iniciar();
  lancamentos_->iniciar();
  CARREGA_LISTVIEW_ORDEM_PROD();
}

void Form_OF::CARREGA_LISTVIEW_ORDEM_PROD() {
  ordens_->carregarLista();
  // A refilled list has no selection, and nothing is held for it.
  ID_OP_SELECIONADA = 0;
  CARREGA_LISTVIEW_OP_LANCAMENTOS();
}

// The order chosen stays chosen while it is listed (a closed one leaves the
// list when closed orders are hidden again).
void Form_OF::chk_MostrarEncerrados_Click() { recarregarOrdens(ID_OP_SELECIONADA); }

void Form_OF::recarregarOrdens(qint64 idOp) {
  CARREGA_LISTVIEW_ORDEM_PROD();
  if (idOp != 0 && ordens_->selecionar(idOp)) LstV_OP_Click(idOp);
}

void Form_OF::LstV_OP_Click(qint64 id) {
  ID_OP_SELECIONADA = id;
  CARREGA_LISTVIEW_OP_LANCAMENTOS();
}

bool Form_OF::semOp() {
  if (ID_OP_SELECIONADA != 0) return false;
  ord::erro(kSelecione, kErro);
  return true;
}

void Form_OF::LstV_OP_DblClick() {
  if (ID_OP_SELECIONADA == 0) return;
  lancamentos_->adicionarClick();
}

void Form_OF::cmd_AdicionarApontamento_Click() {
  if (semOp()) return;
  lancamentos_->adicionarClick();
}

void Form_OF::CARREGA_DADOS_OF() {
  const qint64 op = ID_OP_SELECIONADA;
  ID_ITEM_APONTAMENTO = ordens_->valorSelecionado(QStringLiteral("ID_ITEM")).toLongLong();
  const qint64 idRoteiro = ordens_->valorSelecionado(QStringLiteral("ID_ITEM_ROTEIRO")).toLongLong();
  try {
    {
      const QSignalBlocker b(ui->cbo_roteiro);
      MDL_LOAD::LOAD_COMBO_ROTEIROS_ITEM(*ui->cbo_roteiro, ID_ITEM_APONTAMENTO);
      ui->cbo_roteiro->setCurrentIndex(-1);
      ui->cbo_roteiro->setEditText(QString());
    }
    ui->txt_OF->setText(QString::number(op));
    ui->txt_ProdutoApontamento->setText(MDL_LOAD::RETORNA_CAMPO_ITEM(ID_ITEM_APONTAMENTO, 3));
    ui->txt_DataLancamento->setText(ord::dataBr(MDL_GLOBAIS::DATA_SISTEMA));
    if (idRoteiro > 0) {
      const QString nome = MDL_LOAD::RETORNA_ROTEIRO_ITEM(idRoteiro);
      {
        const QSignalBlocker b(ui->cbo_roteiro);
        ui->cbo_roteiro->setEditText(nome);
      }
      roteiro_.definir(idRoteiro, nome);
    }
  } catch (const ord::Erro& e) {
    mostrarErro(e);
  }
  carregarEtapas();
}

void Form_OF::cbo_roteiro_Click(int indice) {
  roteiro_.escolher(*ui->cbo_roteiro, indice);
  carregarEtapas();
}

void Form_OF::carregarEtapas() {
  etapa_.limpar();
  try {
    const QSignalBlocker b(ui->cbo_Etapa);
    MDL_LOAD::LOAD_COMBO_OPERACOES_ROTEIRO(*ui->cbo_Etapa, roteiro_.id());
    ui->cbo_Etapa->setCurrentIndex(-1);
    ui->cbo_Etapa->setEditText(QString());
  } catch (const ord::Erro& e) {
    mostrarErro(e);
  }
}

// The step's key is the entry picked, so two steps of one operation name stay apart.
void Form_OF::cbo_Etapa_Click(int indice) { etapa_.escolher(*ui->cbo_Etapa, indice); }

bool Form_OF::conferirLancamento(ord::Valores& v) {
  const auto critico = [](const QString& texto, const QString& titulo = kErro) {
    ord::aviso(texto, ord::Icone::Critico, titulo);
    return false;
  };
  const QString textoAprovada = ui->txt_QtdeAprovada->text().trimmed();
  const QString textoRefugo = ui->txt_QtdeRefugo->text().trimmed();
  const auto aprovada = ord::lerNumeroBr(textoAprovada);
  const auto refugo = ord::lerNumeroBr(textoRefugo);
  if (!aprovada && !refugo) return critico(QStringLiteral("Adicione uma Quantidade, seja ela aprovada ou reprovada."));
  if (refugo && *refugo > 0 && motivo_.id() == 0) return critico(QStringLiteral("Adicione um motivo de refugo."));
  if (colaborador_.id() == 0) return critico(QStringLiteral("Adicione um Colaborador Existente."));
  if (roteiro_.id() >= 1 && etapa_.id() == 0) {
    return critico(QStringLiteral("Se escolher um roteiro, obrigatóriamente escolha uma Etapa."),
                   QStringLiteral("ERRRO."));
  }
  // The number boxes refuse a text that is no number, naming the box.
  if (!lancamentos_->valoresPadrao(v)) return false;
  // The report as the boxes hold it, each read by its rule above.
  lancamentoQuadro_ = {.idOp = lancamentos_->paiDoQuadro(),
                       .idItem = ID_ITEM_APONTAMENTO,
                       .idRoteiro = roteiro_.id(),
                       .idEtapa = etapa_.id(),
                       .aprovada = ord::lidoNumero(v, QStringLiteral("Quantidade_Aprovada")),
                       .refugo = ord::lidoNumero(v, QStringLiteral("Quantidade_Refugo")),
                       .idMotivoRefugo = motivo_.id(),
                       .idColaborador = colaborador_.id(),
                       .obs = ord::lidoTexto(v, QStringLiteral("OBS"))};
  return true;
}

void Form_OF::CALCULAR_TOTAL_PRODUZIDO(const MDL_PCP::Efeito& efeito) {
  if (!efeito.totais.perguntarEncerrar()) return;
  if (!ord::pergunta(QStringLiteral("Quantidade Liberada é Igual ou Superior a Quantidade Programada\n\n"
                                    "Deseja Encerrar essa OP?"),
                     QStringLiteral("ENCERRANDO"))) {
    return;
  }
  try {
    MDL_PCP::ENCERRAR_OP(ord::CONEXAO_BANCO(), efeito.idOp);
  } catch (const ord::Erro& e) {
    mostrarErro(e);
  }
}

void Form_OF::depoisDoLancamento(qint64 idOp) {
  const MDL_PCP::Efeito efeito = efeito_;
  if (efeito.semDeposito) {
    ord::aviso(QStringLiteral("Nenhum Estoque cadastrado."), ord::Icone::Exclamacao, QStringLiteral("ATENÇÃO."));
  }
  CALCULAR_TOTAL_PRODUZIDO(efeito);
  // Found again by its key; a closed order hidden from the list stays unselected.
  recarregarOrdens(idOp);
  ui->LstV_OP->setFocus();
}

void Form_OF::cmd_EXCLUIR_Click() {
  if (semOp()) return;
  const qint64 op = ID_OP_SELECIONADA;
  try {
    if (CHK_LANCAMENTOS_OP()) {
      ord::erro(MDL_PCP::MSG_OP_COM_LANCAMENTOS(), kErro);
      return;
    }
  } catch (const ord::Erro& e) {
    mostrarErro(e);
    return;
  }
  if (!ord::pergunta(QStringLiteral("Ordem Número: %1\n\nAtenção!! Deseja realmente Excluir essa OP ?").arg(op),
                     QStringLiteral("EXCLUINDO"))) {
    return;
  }
  try {
    MDL_PCP::EXCLUIR_OP(ord::CONEXAO_BANCO(), op);
  } catch (const ord::Erro& e) {
    mostrarErro(e);
    CARREGA_LISTVIEW_ORDEM_PROD();
    return;
  }
  CARREGA_LISTVIEW_ORDEM_PROD();
  ord::aviso(QStringLiteral("Os Itens dessa Ordem de Produção voltaram para o PCP!"), ord::Icone::Exclamacao,
             QStringLiteral("ATENÇÃO."));
}

void Form_OF::imprimir(const QString& chave) {
  if (semOp()) return;
  MDL_Relatorios::ABRE_RELATORIO(chave, QDate(), QDate(), false, QString(), ID_OP_SELECIONADA, 0, false, 0, 0);
}
