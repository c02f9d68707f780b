#include "production/form_maquinasequipamentos.h"

#include <QImageReader>
#include <QLabel>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeView>

#include "foundation/mdl_funcoes_tela.h"
#include "lookups/mdl_load.h"
#include "platform/banco.h"
#include "platform/formato.h"
#include "platform/nao_encontrado.h"
#include "platform/prompt.h"
#include "platform/tela.h"
#include "screen_kit/campos.h"
#include "screen_kit/entrada_produto.h"
#include "ui_form_maquinasequipamentos.h"

namespace {

using C = ord::ControleCadastro;
using ord::Coluna;
using ord::Fonte;
using ord::MensagemTela;
using ord::Vazio;

using ord::kErro;
const QString kSemMaquina =
    QStringLiteral("Máquina / Equipamento não Encontrado. Salve primeiramente o Cabeçalho");
const QString kSemManutencao = QStringLiteral("Manutenção não Encontrada. Salve primeiramente o Cabeçalho");
const QString kNada = QStringLiteral("Nada Para selecionar.");
// Linux file names tell case apart: each kind takes either case.
const QString kFiltroImagens = QStringLiteral(
    "JPG|*.jpg;*.JPG|JPEG|*.jpeg;*.JPEG|PNG|*.png;*.PNG|Bitmap|*.bmp;*.BMP");

// The materials with their item's description; a material without item (0)
// or whose item is gone still shows.
const QString kMateriais = QStringLiteral(
    "(SELECT M.ID_MAQUINA_EQUIPAMENTO_MANUTENCAO_ITEM, M.ID_MAQUINA_EQUIPAMENTO_MANUTENCAO, "
    "M.ID_MAQUINA_EQUIPAMENTO, M.ID_ITEM, M.Data_Uso, M.Quantidade, M.Valor, M.EXCLUIDO, I.DESCRI_EXT_ITEM "
    "FROM MAQUINAS_EQUIPAMENTOS_MANUTENCAO_ITENS M LEFT JOIN ITEM I ON I.ID_ITEM = M.ID_ITEM) X");

// Shown after the commit of a header or stoppage save.
void salvoComSucesso() {
  ord::aviso(QStringLiteral("Salvo com Sucesso"), ord::Icone::Informacao, QStringLiteral("SALVANDO"));
}

using ord::campoNumeroBr;

// The stop date: required, and a date; blanks are no date either.
C::Campo dataParada(QWidget* caixa) {
  const QString invalida = QStringLiteral("Adicione uma Data Válida de Parada.");
  C::Campo c = ord::campoDataBr(caixa, QStringLiteral("Data_Parada"), QStringLiteral("Data Parada"), invalida);
  c.gravar = [](const QString& texto) -> std::optional<QVariant> {
    const QDate d = ord::lerDataBr(texto);
    if (!d.isValid()) return std::nullopt;
    return QVariant(d);
  };
  return c;
}

// The name of a participant held by a stoppage; empty for none or one deleted since.
QString nomeEntidade(qint64 id) { return id > 0 ? MDL_LOAD::RETORNA_NOME_ENTIDADE(id, 0) : QString(); }

void mostrarNaCombo(QComboBox* cbo, const QString& texto) {
  const QSignalBlocker b(cbo);
  C::definirTexto(cbo, texto);
}

}  // namespace

Form_MaquinasEquipamentos::Form_MaquinasEquipamentos(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::Form_MaquinasEquipamentos>()) {
  ui->setupUi(this);
  montarMaquinas();
  montarParadas();
  montarMateriais();
  montarImagens();

  ord::CaixaPesquisa::icone(ui->cmd_NovoRegistro, QStyle::SP_FileIcon);
  ord::CaixaPesquisa::icone(ui->cmd_Excluir, QStyle::SP_TrashIcon);
  ord::CaixaPesquisa::icone(ui->cmd_SalvarEquipamento, QStyle::SP_DialogSaveButton);
  ord::CaixaPesquisa::icone(ui->cmd_fechar_registro, QStyle::SP_DialogCloseButton);
  ord::CaixaPesquisa::icone(ui->cmd_AdicionarHistorico, QStyle::SP_FileIcon);
  ord::CaixaPesquisa::icone(ui->cmd_Salvar_Manutencao, QStyle::SP_DialogSaveButton);
  ord::CaixaPesquisa::icone(ui->cmd_Voltar_Manutencao, QStyle::SP_DialogCloseButton);
  ord::CaixaPesquisa::icone(ui->cmd_AdicionarMateriais, QStyle::SP_FileIcon);
  ord::CaixaPesquisa::icone(ui->cmd_Salvar_Itens, QStyle::SP_DialogSaveButton);
  ord::CaixaPesquisa::icone(ui->cmd_Fechar_Add_Itens, QStyle::SP_DialogCloseButton);
  ord::CaixaPesquisa::icone(ui->cmd_AdicionarImagem, QStyle::SP_FileIcon);
  ord::CaixaPesquisa::icone(ui->cmd_SalvarPadraoVisual, QStyle::SP_DialogSaveButton);
  ord::CaixaPesquisa::icone(ui->cmd_fecharPadraoVisual, QStyle::SP_DialogCloseButton);

  connect(ui->cmd_NovoRegistro, &QToolButton::clicked, this, &Form_MaquinasEquipamentos::cmd_NovoRegistro_Click);
  connect(ui->cmd_fechar_registro, &QToolButton::clicked, this,
          &Form_MaquinasEquipamentos::cmd_fechar_registro_Click);
  // The component opens the row on a double-click; the screen then shows its edit state.
  connect(ui->lstv_MaquinasEquipamentos, &QTreeView::doubleClicked, this,
          &Form_MaquinasEquipamentos::lstv_MaquinasEquipamentos_DblClick);
  connect(ui->cmd_SalvarEquipamento, &QAbstractButton::clicked, this,
          &Form_MaquinasEquipamentos::cmd_SalvarEquipamento_Click);
  connect(ui->cmd_Excluir, &QAbstractButton::clicked, this,
          &Form_MaquinasEquipamentos::cmd_EXCLUIR_Click);
  connect(ui->LstV_Historico, &QTreeView::doubleClicked, this,
          &Form_MaquinasEquipamentos::LstV_Historico_DblClick);
  connect(ui->cmd_Salvar_Manutencao, &QAbstractButton::clicked, this,
          &Form_MaquinasEquipamentos::cmd_Salvar_Manutencao_Click);
  connect(ui->LstV_Materiais, &QTreeView::doubleClicked, this,
          &Form_MaquinasEquipamentos::LstV_Materiais_DblClick);
  connect(ui->cmd_Salvar_Itens, &QAbstractButton::clicked, this,
          &Form_MaquinasEquipamentos::cmd_salvar_Itens_Click);
  connect(ui->cmd_Fechar_Add_Itens, &QAbstractButton::clicked, this,
          &Form_MaquinasEquipamentos::cmd_Fechar_Add_Itens_Click);
  connect(ui->lstv_PadroesVisuais, &QTreeView::doubleClicked, this,
          &Form_MaquinasEquipamentos::lstv_PadroesVisuais_DblClick);
  connect(ui->cmd_SalvarPadraoVisual, &QAbstractButton::clicked, this,
          &Form_MaquinasEquipamentos::cmd_SalvarPadraoVisual_Click);
  connect(ui->cmd_fecharPadraoVisual, &QAbstractButton::clicked, this,
          &Form_MaquinasEquipamentos::cmd_fecharPadraoVisual_Click);
  connect(ui->cmd_AdicionarHistorico, &QToolButton::clicked, this,
          &Form_MaquinasEquipamentos::cmd_AdicionarHistorico_Click);
  connect(ui->cmd_Voltar_Manutencao, &QToolButton::clicked, this,
          &Form_MaquinasEquipamentos::cmd_Voltar_Manutencao_Click);
  connect(ui->cmd_AdicionarMateriais, &QToolButton::clicked, this,
          &Form_MaquinasEquipamentos::cmd_AdicionarMateriais_Click);
  connect(ui->cmd_AdicionarImagem, &QToolButton::clicked, this,
          &Form_MaquinasEquipamentos::cmd_AdicionarImagem_Click);
  connect(ui->cmd_AdicionarCaminho, &QPushButton::clicked, this,
          &Form_MaquinasEquipamentos::cmd_AdicionarCaminho_Click);
  connect(ui->cbo_Colaborador, &QComboBox::activated, this, &Form_MaquinasEquipamentos::cbo_Colaborador_Click);
  connect(ui->cbo_ResponsavelManutencao, &QComboBox::activated, this,
          &Form_MaquinasEquipamentos::cbo_ResponsavelManutencao_Click);
  // Typing does not change a held key; emptying the box lets it go.
  connect(ui->cbo_Colaborador, &QComboBox::editTextChanged, this, &Form_MaquinasEquipamentos::cbo_Colaborador_Change);
  connect(ui->cbo_ResponsavelManutencao, &QComboBox::editTextChanged, this,
          &Form_MaquinasEquipamentos::cbo_ResponsavelManutencao_Change);
  ord::FiltroTeclado::instalar(this);
}

Form_MaquinasEquipamentos::~Form_MaquinasEquipamentos() = default;

// ---------------------------------------------------------------- the components

void Form_MaquinasEquipamentos::montarMaquinas() {
  maquinas_ = new C(
      {
          .tabela = {.nome = QStringLiteral("MAQUINAS_EQUIPAMENTOS"), .chave = QStringLiteral("ID_MAQUINA_EQUIPAMENTO")},
          .ordem = C::ordemTexto(QStringLiteral("Descricaco_Maq_Equip"), QStringLiteral("ID_MAQUINA_EQUIPAMENTO")),
          .lista = ui->lstv_MaquinasEquipamentos,
          .quadro = ui->pnl_Maquina,
          .excluir = ui->cmd_Excluir,
          .salvar = ui->cmd_SalvarEquipamento,
          .colunas = {Coluna::texto(QStringLiteral("Equipamento / Máquina"), QStringLiteral("Descricaco_Maq_Equip"),
                                    6000),
                      Coluna::numero(QStringLiteral("Vida Útil"), QStringLiteral("Vida_Util"), 1300, QString()),
                      Coluna::numero(QStringLiteral("Prev.Peças"), QStringLiteral("Periodicidade_Manutencao"), 1400,
                                     QString()),
                      Coluna::numero(QStringLiteral("Prev.Dias"), QStringLiteral("Preventiva_Periodo_Dia"), 1300,
                                     QString()),
                      Coluna::texto(QStringLiteral("Status"), QStringLiteral("Status"), 1300, Qt::AlignHCenter),
                      // Never filled: no rule gives a machine's last maintenance.
                      Coluna::calculo(QStringLiteral("Ultima Manut."), 1700, Qt::AlignRight,
                                      [](const ord::LinhaLista&) { return QString(); })},
          .campos = {C::campoTexto(ui->txt_DescricaoEquipaento, QStringLiteral("Descricaco_Maq_Equip"), 150),
                     campoNumeroBr(ui->txt_VidaUtil, QStringLiteral("Vida_Util"), QStringLiteral("Vida Útil  Horas")),
                     campoNumeroBr(ui->txt_PreventivaPecas, QStringLiteral("Periodicidade_Manutencao"),
                                   QStringLiteral("de Peças")),
                     campoNumeroBr(ui->txt_PreventivaDias, QStringLiteral("Preventiva_Periodo_Dia"),
                                   QStringLiteral("Período Dias")),
                     C::campoTexto(ui->cbo_AtivoRevenda, QStringLiteral("Ativo_Revenda"), 30),
                     C::campoTexto(ui->cbo_Status, QStringLiteral("Status"), 30),
                     C::campo(ui->txt_AnoFabricacao,
                              {.coluna = QStringLiteral("Ano_Fabricacao"), .rotulo = QStringLiteral("Ano Fabricação"),
                               .fonte = Fonte::Inteiro, .vazio = Vazio::Nulo},
                              {QString(), kErro}),
                     campoNumeroBr(ui->txt_Altura, QStringLiteral("Altura"), QStringLiteral("Alt.mm")),
                     campoNumeroBr(ui->txt_Largura, QStringLiteral("Largura"), QStringLiteral("Larg.mm")),
                     campoNumeroBr(ui->txt_Profundidade, QStringLiteral("Profundidade"), QStringLiteral("Prof.mm")),
                     campoNumeroBr(ui->txt_Peso, QStringLiteral("Peso"), QStringLiteral("Peso"))},
          .obrigatorios = {{.controles = {ui->txt_DescricaoEquipaento},
                            .mensagens = {{QStringLiteral("Adicione um nome para o Equipamento."), kErro}}}},
          .gravaEmpresa = true,
          .botoesDaTela = ord::BotaoDaTela::Excluir | ord::BotaoDaTela::Salvar | ord::BotaoDaTela::DuploClique,
          .tituloErro = kErro,
      },
      ganchosMaquinas_,
      this);
}

void Form_MaquinasEquipamentos::GanchosMaquinas::aoAdicionar() { t.abrirMaquina(0); }

void Form_MaquinasEquipamentos::GanchosMaquinas::carregarQuadro(const ord::Linha& l) {
  t.maquinas_->carregarPadrao(l);
  // Saving the header reopens it: the stoppage or picture being edited stays.
  if (t.maquinas_->idEdicao() != t.paradas_->pai()) t.abrirMaquina(t.maquinas_->idEdicao());
}

bool Form_MaquinasEquipamentos::GanchosMaquinas::confirmarExclusao(qint64, const ord::LinhaLista& linha) {
  return ord::pergunta(QStringLiteral("Item: ") + linha.texto(QStringLiteral("Descricaco_Maq_Equip")) +
                           QStringLiteral("\r\n\r\nAtenção!! Deseja realmente Excluir essa Máquina/Equipamento ?"),
                       QStringLiteral("EXCLUINDO"));
}

void Form_MaquinasEquipamentos::GanchosMaquinas::gravado(qint64) { salvoComSucesso(); }

// The header stays open on the row just saved, so a second save updates it.
void Form_MaquinasEquipamentos::GanchosMaquinas::depoisDeSalvar(qint64 id) {
  t.maquinas_->editar(id);
  t.mostrarEstado();
}

void Form_MaquinasEquipamentos::montarParadas() {
  C::Campo colaborador{.controle = ui->cbo_Colaborador};
  C::Campo responsavel{.controle = ui->cbo_ResponsavelManutencao};
  paradas_ = new C(
      {
          .tabela = {.nome = QStringLiteral("MAQUINAS_EQUIPAMENTOS_MANUTENCAO"),
                     .chave = QStringLiteral("ID_MAQUINA_EQUIPAMENTO_MANUTENCAO"),
                     .exclusao = ord::Exclusao::Nenhuma,
                     .pai = QStringLiteral("ID_MAQUINA_EQUIPAMENTO")},
          .ordem = QStringLiteral("Data_Parada DESC, ID_MAQUINA_EQUIPAMENTO_MANUTENCAO DESC"),
          .lista = ui->LstV_Historico,
          .quadro = ui->frm_AdicionandoHistorico,
          .salvar = ui->cmd_Salvar_Manutencao,
          .colunas = {Coluna::data(QStringLiteral("Dt.Parada"), QStringLiteral("Data_Parada"), 1300),
                      Coluna::texto(QStringLiteral("Tipo da Manutenção"), QStringLiteral("Tipo_Manutencao"), 2400),
                      Coluna::data(QStringLiteral("Dt.Retorno"), QStringLiteral("Data_Liberacao"), 1300),
                      Coluna::numero(QStringLiteral("Hrs Parada"), QStringLiteral("Horas_Paradas"), 1300, QString()),
                      Coluna::texto(QStringLiteral("Motivo da Manutenção"), QStringLiteral("Motivo"), 7000)},
          .campos = {C::campoTexto(ui->cbo_TipoManutencao, QStringLiteral("Tipo_Manutencao"), 60),
                     dataParada(ui->txt_DataParada),
                     colaborador, C::campoTexto(ui->cbo_Turno, QStringLiteral("Turno"), 20), responsavel,
                     ord::campoDataBr(ui->txt_DataRetorno, QStringLiteral("Data_Liberacao"),
                                      QStringLiteral("Dt.Liberação"),
                                      ord::mensagemDataInvalidaCurta),
                     campoNumeroBr(ui->txt_HorasTotaisParada, QStringLiteral("Horas_Paradas"),
                                   QStringLiteral("Hrs. Paradas"), QString(), -1, Vazio::Nulo),
                     C::campoTexto(ui->txt_Motivo, QStringLiteral("Motivo"))},
          .obrigatorios = {{.controles = {ui->cbo_TipoManutencao},
                            .mensagens = {{QStringLiteral("Adicione um Tipo de Manutenção."), kErro}}},
                           {.controles = {ui->txt_DataParada},
                            .mensagens = {{QStringLiteral("Adicione uma Data Válida de Parada."), kErro}}}},
          .gravaEmpresa = true,
          .nadaParaSelecionar = MensagemTela{kNada, kErro},
          .botoesDaTela = ord::BotaoDaTela::Salvar | ord::BotaoDaTela::DuploClique,
          .tituloErro = kErro,
      },
      ganchosParadas_,
      this);
}

void Form_MaquinasEquipamentos::GanchosParadas::aoLimpar() {
  t.colaborador_.limpar();
  t.responsavel_.limpar();
}

// A new stoppage has no materials until it is saved.
void Form_MaquinasEquipamentos::GanchosParadas::aoAdicionar() { t.materiais_->definirPai(0); }

void Form_MaquinasEquipamentos::GanchosParadas::carregarQuadro(const ord::Linha& l) {
  t.paradas_->carregarPadrao(l);
  // A participant deleted since shows as an empty box and keeps its key.
  const qint64 idColaborador = l.inteiro(QStringLiteral("ID_ENTIDADE_COLABORADOR"));
  const qint64 idResponsavel = l.inteiro(QStringLiteral("ID_ENTIDADE_RESPONSAVEL"));
  mostrarNaCombo(t.ui->cbo_Colaborador, nomeEntidade(idColaborador));
  t.colaborador_.definir(idColaborador, t.ui->cbo_Colaborador->currentText());
  mostrarNaCombo(t.ui->cbo_ResponsavelManutencao, nomeEntidade(idResponsavel));
  t.responsavel_.definir(idResponsavel, t.ui->cbo_ResponsavelManutencao->currentText());
  t.materiais_->definirPai(t.paradas_->idEdicao());
}

bool Form_MaquinasEquipamentos::GanchosParadas::valoresDoQuadro(ord::Valores& v) {
  if (!t.paradas_->valoresPadrao(v)) return false;
  v.emplace_back(QStringLiteral("ID_ENTIDADE_COLABORADOR"), t.colaborador_.id());
  v.emplace_back(QStringLiteral("ID_ENTIDADE_RESPONSAVEL"), t.responsavel_.id());
  return true;
}

void Form_MaquinasEquipamentos::GanchosParadas::gravado(qint64) { salvoComSucesso(); }

// The frame stays open on the stoppage just saved, so that its materials can be added.
void Form_MaquinasEquipamentos::GanchosParadas::depoisDeSalvar(qint64 id) { t.paradas_->editar(id); }

void Form_MaquinasEquipamentos::montarMateriais() {
  produto_ = new ord::EntradaProduto(
      {.descricao = ui->cbo_Produto, .quadro = ui->Frame_AdicinandoProdutos, .tituloErro = kErro}, this);
  // Connected after the product part: the product is held when the price is sought.
  connect(ui->cbo_Produto, &QComboBox::activated, this, &Form_MaquinasEquipamentos::cbo_Produto_Click);

  materiais_ = new C(
      {
          .tabela = {.nome = QStringLiteral("MAQUINAS_EQUIPAMENTOS_MANUTENCAO_ITENS"),
                     .chave = QStringLiteral("ID_MAQUINA_EQUIPAMENTO_MANUTENCAO_ITEM"),
                     .exclusao = ord::Exclusao::Nenhuma,
                     .pai = QStringLiteral("ID_MAQUINA_EQUIPAMENTO_MANUTENCAO")},
          .fonte = kMateriais,
          // Undated materials last on both engines.
          .ordem = QStringLiteral("Data_Uso DESC NULLS LAST, ID_MAQUINA_EQUIPAMENTO_MANUTENCAO_ITEM DESC"),
          .lista = ui->LstV_Materiais,
          .quadro = ui->Frame_AdicinandoProdutos,
          .salvar = ui->cmd_Salvar_Itens,
          .fechar = ui->cmd_Fechar_Add_Itens,
          .colunas = {Coluna::texto(QStringLiteral("Produto"), QStringLiteral("DESCRI_EXT_ITEM"), 3200),
                      Coluna::data(QStringLiteral("Data"), QStringLiteral("Data_Uso"), 1300),
                      Coluna::numero(QStringLiteral("Qtde."), QStringLiteral("Quantidade"), 1000, QString()),
                      Coluna::calculo(QStringLiteral("Vl.Unitário"), 1700, Qt::AlignRight,
                                      [](const ord::LinhaLista& l) {
                                        return QStringLiteral("R$ ") +
                                               ord::formatarMoeda(l.numero(QStringLiteral("Valor")));
                                      }),
                      Coluna::oculto(QStringLiteral("Valor"), ord::TipoColuna::Numero),
                      Coluna::oculto(QStringLiteral("ID_ITEM"), ord::TipoColuna::Inteiro)},
          .campos = {{.controle = ui->cbo_Produto},
                     C::campo(ui->txt_Data_Uso_Item, {.coluna = QStringLiteral("Data_Uso"),
                                                      .rotulo = QStringLiteral("Data Uso"),
                                                      .fonte = Fonte::DataOuNulo}),
                     campoNumeroBr(ui->txt_Qtde_Item, QStringLiteral("Quantidade"), QStringLiteral("Qtde")),
                     ord::campoValorBr(ui->txt_Valor, QStringLiteral("Valor"), QStringLiteral("Valor")),
                     C::campoTexto(ui->txt_ServicosObs, QStringLiteral("OBS"))},
          .gravaEmpresa = true,
          .nadaParaSelecionar = MensagemTela{kNada, kErro},
          .botoesDaTela = ord::BotaoDaTela::Salvar | ord::BotaoDaTela::Fechar | ord::BotaoDaTela::DuploClique,
          .tituloErro = kErro,
      },
      ganchosMateriais_,
      this);
}

void Form_MaquinasEquipamentos::GanchosMateriais::aoLimpar() { t.produto_->limpar(); }

void Form_MaquinasEquipamentos::GanchosMateriais::carregarQuadro(const ord::Linha& l) {
  t.materiais_->carregarPadrao(l);
  const qint64 item = l.inteiro(QStringLiteral("ID_ITEM"));
  if (item <= 0) return;
  QString descricao;
  try {
    descricao = MDL_LOAD::RETORNA_CAMPO_ITEM(item, 3);
  } catch (const ord::NaoEncontrado&) {
    // An item deleted since: the box stays empty and the material keeps it.
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
  mostrarNaCombo(t.ui->cbo_Produto, descricao);
  t.produto_->produto().definir(item, t.ui->cbo_Produto->currentText());
}

bool Form_MaquinasEquipamentos::GanchosMateriais::valoresDoQuadro(ord::Valores& v) {
  if (!t.materiais_->valoresPadrao(v)) return false;
  // The product picked; a name typed without picking changes nothing.
  v.emplace_back(QStringLiteral("ID_ITEM"), t.produto_->produto().id());
  v.emplace_back(QStringLiteral("ID_MAQUINA_EQUIPAMENTO"), t.paradas_->pai());
  return true;
}

void Form_MaquinasEquipamentos::montarImagens() {
  imagens_ = new C(
      {
          .tabela = {.nome = QStringLiteral("MAQUINAS_EQUIPAMENTOS_IMAGENS"),
                     .chave = QStringLiteral("ID_MAQUINA_EQUIPAMENTO_IMAGEM"),
                     .exclusao = ord::Exclusao::Nenhuma,
                     .pai = QStringLiteral("ID_MAQUINA_EQUIPAMENTO")},
          .ordem = QStringLiteral("DATA_CADASTRO DESC, ID_MAQUINA_EQUIPAMENTO_IMAGEM DESC"),
          .lista = ui->lstv_PadroesVisuais,
          .quadro = ui->frame_PadroesVisuais,
          .salvar = ui->cmd_SalvarPadraoVisual,
          .fechar = ui->cmd_fecharPadraoVisual,
          .colunas = {Coluna::texto(QStringLiteral("Descrição da Imagem"), QStringLiteral("Descricaco_Imagem"), 2400,
                                    Qt::AlignHCenter),
                      Coluna::texto(QStringLiteral("Caminho da Imagem"), QStringLiteral("Caminho_Imagem"), 3000),
                      Coluna::texto(QStringLiteral("Observações"), QStringLiteral("OBS"), 2000)},
          .campos = {C::campoTexto(ui->txt_DescriPadraoVisual, QStringLiteral("Descricaco_Imagem"), 150),
                     C::campoTexto(ui->txt_CaminhoPadroVisual, QStringLiteral("Caminho_Imagem"), 500),
                     C::campoTexto(ui->txt_ObsPadroVisual, QStringLiteral("OBS"))},
          .obrigatorios = {{.controles = {ui->txt_CaminhoPadroVisual},
                            .mensagens = {{QStringLiteral("Adicione um caminho para a imagem."), kErro}}}},
          .gravaEmpresa = true,
          .trava = ord::TravaLista::QuadroAberto,
          .nadaParaSelecionar = MensagemTela{kNada, kErro},
          .botoesDaTela = ord::BotaoDaTela::Salvar | ord::BotaoDaTela::Fechar | ord::BotaoDaTela::DuploClique,
          .tituloErro = kErro,
      },
      ganchosImagens_,
      this);
}

void Form_MaquinasEquipamentos::GanchosImagens::aoAdicionar() { t.limparImagem(); }

void Form_MaquinasEquipamentos::GanchosImagens::aoClicar(qint64) { t.lstv_PadroesVisuais_Click(); }

void Form_MaquinasEquipamentos::GanchosImagens::carregarQuadro(const ord::Linha& l) {
  t.imagens_->carregarPadrao(l);
  t.limparImagem();
}

// ---------------------------------------------------------------- load and states

void Form_MaquinasEquipamentos::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  if (!carregada_) Form_Load();
}

void Form_MaquinasEquipamentos::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  maquinas_->iniciar();
  paradas_->iniciar();
  materiais_->iniciar();
  imagens_->iniciar();
  try {
    MDL_LOAD::LOAD_COMBO_ENTIDADES(*ui->cbo_Colaborador, 0, 3);
    MDL_LOAD::LOAD_COMBO_ENTIDADES(*ui->cbo_ResponsavelManutencao, 0, 0);
    MDL_LOAD::COMPLETAR_COMBO_ITENS(*ui->cbo_Produto, 3, 0);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
  for (QComboBox* c : {ui->cbo_Colaborador, ui->cbo_ResponsavelManutencao, ui->cbo_Produto}) mostrarNaCombo(c, {});
  mostrarEstado();
}

void Form_MaquinasEquipamentos::mostrarEstado() {
  const bool editando = maquinas_->quadroAberto();
  ui->lstv_MaquinasEquipamentos->setHidden(editando);
  ui->frame_Controles->setHidden(editando);
}

void Form_MaquinasEquipamentos::limparImagem() { ui->Imagem_Maquina->clear(); }

void Form_MaquinasEquipamentos::abrirMaquina(qint64 id) {
  materiais_->fecharQuadroClick();
  paradas_->fecharQuadroClick();
  imagens_->fecharQuadroClick();
  materiais_->definirPai(0);
  paradas_->definirPai(id);
  imagens_->definirPai(id);
  limparImagem();
}

// ---------------------------------------------------------------- machine level

void Form_MaquinasEquipamentos::lstv_MaquinasEquipamentos_DblClick() {
  maquinas_->listaDblClick();
  mostrarEstado();
}

void Form_MaquinasEquipamentos::cmd_NovoRegistro_Click() {
  maquinas_->adicionarClick();
  mostrarEstado();
}

void Form_MaquinasEquipamentos::cmd_fechar_registro_Click() {
  abrirMaquina(0);
  maquinas_->fecharQuadroClick();
  maquinas_->carregarLista();
  mostrarEstado();
}

// ---------------------------------------------------------------- stoppages and materials

void Form_MaquinasEquipamentos::cmd_AdicionarHistorico_Click() {
  if (paradas_->pai() == 0) {
    ord::erro(kSemMaquina, kErro);
    return;
  }
  paradas_->adicionarClick();
}

void Form_MaquinasEquipamentos::cmd_Voltar_Manutencao_Click() {
  materiais_->fecharQuadroClick();
  paradas_->fecharQuadroClick();
  materiais_->definirPai(0);
  paradas_->carregarLista();
}

void Form_MaquinasEquipamentos::cmd_AdicionarMateriais_Click() {
  if (!paradas_->quadroAberto()) return;
  if (materiais_->pai() == 0) {
    ord::erro(kSemManutencao, kErro);
    return;
  }
  materiais_->adicionarClick();
}

void Form_MaquinasEquipamentos::cbo_Colaborador_Click(int indice) {
  colaborador_.escolher(*ui->cbo_Colaborador, indice);
}

void Form_MaquinasEquipamentos::cbo_ResponsavelManutencao_Click(int indice) {
  responsavel_.escolher(*ui->cbo_ResponsavelManutencao, indice);
}

void Form_MaquinasEquipamentos::lstv_PadroesVisuais_Click() {
  limparImagem();
  const qint64 id = imagens_->idSelecionado();
  if (id > 0) Abre_Imagem(id);
}

void Form_MaquinasEquipamentos::cbo_Produto_Click(int) {
  ui->txt_Valor->clear();
  Ultimo_Valor_Compra();
}

void Form_MaquinasEquipamentos::Ultimo_Valor_Compra() {
  const qint64 item = produto_->produto().id();
  if (item <= 0) return;
  try {
    ord::Banco& b = ord::CONEXAO_BANCO();
    const std::optional<ord::Linha> l =
        b.primeira(QStringLiteral("SELECT VALOR_UNITARIO FROM CON_NOTA_FISCAL_ENTRADA_ULT_PRECO WHERE ID_ITEM = ? "
                                  "ORDER BY ID_NOTA_FISCAL_ENTRADA_ITEM DESC") +
                       b.limite(1),
                   {item});
    // An item never bought leaves the box empty.
    if (l) ui->txt_Valor->setText(ord::formatarMoeda(l->numero(QStringLiteral("VALOR_UNITARIO"))));
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
}

// ---------------------------------------------------------------- pictures

void Form_MaquinasEquipamentos::cmd_AdicionarImagem_Click() {
  if (imagens_->pai() == 0) {
    ord::erro(kSemMaquina, kErro);
    return;
  }
  imagens_->adicionarClick();
}

void Form_MaquinasEquipamentos::ADICIONA_CAMINHO_IMAGEM() {
  // Cancelling empties the path box.
  const std::optional<QString> caminho = ord::prompt().abrirArquivo(
      {.titulo = QString(), .filtro = kFiltroImagens, .pasta = QString(), .nome = QString()});
  ui->txt_CaminhoPadroVisual->setText(caminho.value_or(QString()));
}

bool Form_MaquinasEquipamentos::Abre_Imagem(qint64 idImagem) {
  limparImagem();
  QString caminho;
  try {
    ord::Banco& b = ord::CONEXAO_BANCO();
    const std::optional<ord::Linha> l = b.primeira(
        QStringLiteral("SELECT Caminho_Imagem FROM MAQUINAS_EQUIPAMENTOS_IMAGENS WHERE ID_MAQUINA_EQUIPAMENTO_IMAGEM = ?"),
        {idImagem});
    if (l) caminho = l->texto(QStringLiteral("Caminho_Imagem"));
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return false;
  }
  // The file is read as it is now; one moved or unreadable is nothing to show.
  QImageReader leitor(caminho);
  leitor.setAutoTransform(true);
  const QImage imagem = caminho.isEmpty() ? QImage() : leitor.read();
  if (imagem.isNull()) {
    ord::erro(kNada, kErro);
    return false;
  }
  const QSize caixa = ui->Imagem_Maquina->contentsRect().size();
  const bool cabe = imagem.width() <= caixa.width() && imagem.height() <= caixa.height();
  ui->Imagem_Maquina->setPixmap(QPixmap::fromImage(
      cabe ? imagem : imagem.scaled(caixa, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  return true;
}
