/*
 * Runs the main window: the constructor hands its MDI area to ord::Telas and wires the menus,
 * whose entries then open screens by name or run registered actions. Rights are checked when a
 * menu opens or when an administration entry is clicked. The first show loads the background
 * picture and the holidays, and an activation may offer to register the first user. A change of
 * login closes the listed screens, hides the window and emits pedidoLogin, which the login screen
 * answers by showing itself.
 */
#include "shell/mdi.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QImageReader>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScrollBar>
#include <QUrl>

#include "foundation/mdl_abre_banco.h"
#include "foundation/mdl_globais.h"
#include "foundation/mdl_login.h"
#include "platform/banco.h"
#include "platform/ini.h"
#include "platform/programa.h"
#include "platform/prompt.h"
#include "screen_kit/controle_cadastro.h"
#include "shell/menu_direito.h"
#include "platform/telas.h"
#include "ui_mdi.h"

namespace G = MDL_GLOBAIS;

namespace {

// Seen around a picture that does not fill the area.
const QColor COR_FUNDO(236, 236, 236);

// Used when the configuration gives no address; CAMINHO_TICKET begins with the slash that joins
// the two.
const QString SUPORTE_PADRAO = QStringLiteral("https://suporte.quorvin.com.br");
const QString CAMINHO_TICKET = QStringLiteral("/support/tickets/new");

// Entries that show a screen: menu control -> screen. The controls are the
// window's own typed members, so a control renamed in mdi.ui stops the build.
struct EntradaTela {
  // A pointer to member, not an action: ligarMenus resolves it against the window's ui, so the
  // table needs no window to exist.
  QAction* Ui::MDI::*controle;
  // The name passed to ord::Telas::abrir. It is plain text, so the build does not check its
  // spelling as it does the control's.
  const char* tela;
};
// ligarMenus connects each row, so a new entry needs only its row here. It must not be in
// ENTRADAS_ACAO as well, or one click would do both.
const EntradaTela ENTRADAS_TELA[] = {
    {&Ui::MDI::participantes, "Form_ENTIDADE"},
    {&Ui::MDI::CotacaoCambial, "Form_CotacaoCambial"},
    {&Ui::MDI::Bancos, "Form_Bancos"},
    {&Ui::MDI::tracker, "Form_TrackerID"},
    {&Ui::MDI::linha1, "Form_RASTREIO_MANUTENCAO"},
    {&Ui::MDI::UnidadeMedida, "Form_UnidadeMedida"},
    {&Ui::MDI::operacoesproducao, "Form_Operacoes"},
    {&Ui::MDI::motivorefugo, "Form_MotivoRefugo"},
    {&Ui::MDI::produto, "form_ITEM"},
    {&Ui::MDI::linha2, "Form_ZOPA"},
    {&Ui::MDI::NCM, "Form_NCM"},
    {&Ui::MDI::CFOP, "Form_CFOP"},
    {&Ui::MDI::PlanoContas, "Form_PlanoContas"},
    {&Ui::MDI::mnu_Mapa_Contas_Contabeis, "Form_Mapa_CContabil"},
    {&Ui::MDI::NaturezaOperacao, "Form_NaturezaOperacao"},
    {&Ui::MDI::AliquotasEstado, "Form_AliquotasEstado"},
    {&Ui::MDI::ExcecoesEstados, "Form_Excecao_NCM"},
    {&Ui::MDI::Simulacao_Aliquotas, "Form_Aliquotas_Simulacao"},
    {&Ui::MDI::TermosFiscais, "Form_TermoFiscal"},
    {&Ui::MDI::FormaPagamento, "Form_FormaPagamento"},
    {&Ui::MDI::CentroCusto, "Form_CentroCusto"},
    {&Ui::MDI::linha3, "Form_PlanoContas_PESQUISA"},
    {&Ui::MDI::depositos, "Form_Depositos"},
    {&Ui::MDI::cad_Feriados, "Form_Feriados"},
    {&Ui::MDI::empresas, "Form_EMPRESAS"},
    {&Ui::MDI::grupoempresarial, "Form_GrupoEmpresarial"},
    {&Ui::MDI::empresasnogrupo, "Form_Grupo_Empresas"},
    {&Ui::MDI::LancarNFe, "Form_RecebimentoMaterial"},
    {&Ui::MDI::movimentacaoestoque, "Form_Estoque"},
    {&Ui::MDI::movimentacaodepositos, "Form_EstoqueMovimentacaoDepositos"},
    {&Ui::MDI::RequisicaoCompras, "form_Requisicao"},
    {&Ui::MDI::CotacaoPrecos, "Form_Cotacao"},
    {&Ui::MDI::PedidosCompra, "Form_PedidoCompras"},
    {&Ui::MDI::formacaoprecosvenda, "Form_Formacao_Preco"},
    {&Ui::MDI::listaprecos, "Form_ListaPrecos"},
    {&Ui::MDI::FollowUp, "Form_FollowUp"},
    {&Ui::MDI::orcamentos, "Form_Orcamento"},
    {&Ui::MDI::pedidosvenda, "Form_PedidoVendas"},
    {&Ui::MDI::vales, "Form_VALES"},
    {&Ui::MDI::parametrizacaonfe, "Form_ParametrizaNFe"},
    {&Ui::MDI::nf_saidas_emitidas, "Form_Consulta_NFe"},
    {&Ui::MDI::finaneiro, "Form_Financeiro"},
    {&Ui::MDI::mnu_Fluxo_Caixa_Movimentos, "Form_Financeiro_Fluxo"},
    {&Ui::MDI::emissaoboleto, "Form_EmissaoBoleto"},
    {&Ui::MDI::os, "Form_OS"},
    {&Ui::MDI::PlanejamentoProducao, "Form_PCP"},
    {&Ui::MDI::OrdensFabricacao, "Form_OF"},
    {&Ui::MDI::Maquinas, "Form_MaquinasEquipamentos"},
    {&Ui::MDI::hubtracker, "Form_HubTracker"},
    {&Ui::MDI::cursostreinamentos, "Form_Treinamentos"},
    {&Ui::MDI::mnu_Importar_PedidosOk, "Form_PedidoImportar"},
};

// Entries that run an action kept elsewhere (reports, the fiscal export, the
// updates); each runs "MDI." + control + "_Click". Entries in neither table
// (and not handled below) have no action.
QAction* Ui::MDI::*const ENTRADAS_ACAO[] = {
    &Ui::MDI::relatorioparticipantes,
    &Ui::MDI::ParticipantesPorCidade,
    &Ui::MDI::relatoriocotacaocambial,
    &Ui::MDI::relatoriocentrodecusto,
    &Ui::MDI::relatorioformadepagamento,
    &Ui::MDI::relatoriotermosfiscais,
    &Ui::MDI::relatoriocadastrodeprodutos,
    &Ui::MDI::relatorioprodutoscompradosprodutos,
    &Ui::MDI::relatorioprodutoscompradorfornecedor,
    &Ui::MDI::relatorioprodutoscompradorvalor,
    &Ui::MDI::relatorioprodutoscentrocusto,
    &Ui::MDI::ImpostosNFeRecebidas,
    &Ui::MDI::nf_entrada_agrupada_data_entrada,
    &Ui::MDI::estoque_diario,
    &Ui::MDI::saldos_depositos,
    &Ui::MDI::necessidadeProduto,
    &Ui::MDI::necessidadeMP,
    &Ui::MDI::relatoriostatusrequisicao,
    &Ui::MDI::PedidosFornecedor,
    &Ui::MDI::PedidoProduto,
    &Ui::MDI::produtosvendidos,
    &Ui::MDI::relatoriocomissões,
    &Ui::MDI::listapreçoscliente,
    &Ui::MDI::listaprecosproduto,
    &Ui::MDI::PedidosStatus,
    &Ui::MDI::pedidoscarteiracliente,
    &Ui::MDI::pedidoscarteiraproduto,
    &Ui::MDI::pedidoscarteiravalor,
    &Ui::MDI::PedidosPedidoCliente,
    &Ui::MDI::clientesatendidos,
    &Ui::MDI::saldoentregarProduto,
    &Ui::MDI::naofaturadosatrasadoscliente,
    &Ui::MDI::pedidosfaturadosnfe,
    &Ui::MDI::listaprodutos,
    &Ui::MDI::follow,
    &Ui::MDI::statusorcamento,
    &Ui::MDI::Status_OR_Item,
    &Ui::MDI::orcamentovendedor,
    &Ui::MDI::orcamentosstatus,
    &Ui::MDI::mnu_rel_Clientes_Sem_Orcamentos,
    &Ui::MDI::vales_cliente_mes_produto,
    &Ui::MDI::vales_cliente_produto,
    &Ui::MDI::valespocidade,
    &Ui::MDI::valesproduto,
    &Ui::MDI::vales_emitidos_listaCorrida,
    &Ui::MDI::total_nfe,
    &Ui::MDI::relatorionfescanceladas,
    &Ui::MDI::Nfe_emitidas_Grupo_Pedido_Cliente,
    &Ui::MDI::faturamentocliente,
    &Ui::MDI::faturamentoporproduto,
    &Ui::MDI::faturamentopordata,
    &Ui::MDI::faturamentoCFOP,
    &Ui::MDI::movimentofinanceiro,
    &Ui::MDI::movfinaconsolidado,
    &Ui::MDI::Mnu_Rel_Mov_Finan_Baixa,
    &Ui::MDI::recebervencimento,
    &Ui::MDI::receberlancamento,
    &Ui::MDI::sinteticoCliente,
    &Ui::MDI::recebercliente,
    &Ui::MDI::ContasReceberBaixas,
    &Ui::MDI::ContasReceberBaixas_Parcial,
    &Ui::MDI::receberbanco,
    &Ui::MDI::recebercentrodecusto,
    &Ui::MDI::receberatrasado,
    &Ui::MDI::TitulosAtrasoCliente,
    &Ui::MDI::pagarvencimento,
    &Ui::MDI::pagarlançamento,
    &Ui::MDI::pagarfornecedor,
    &Ui::MDI::ContasPagarBaixas,
    &Ui::MDI::ContasPagarBaixas_Parcial,
    &Ui::MDI::pagarbanco,
    &Ui::MDI::pagarcentrodecusto,
    &Ui::MDI::centodecustoconsolidado,
    &Ui::MDI::pagaratrasodo,
    &Ui::MDI::ApagarAtrasadoFornecedor,
    &Ui::MDI::MRP,
    &Ui::MDI::programacaodeproducao,
    &Ui::MDI::producaodia,
    &Ui::MDI::producaoproduto,
    &Ui::MDI::producaocolaborador,
    &Ui::MDI::prodcolbasintetico,
    &Ui::MDI::relatoriocadastrosmaquina,
    &Ui::MDI::historicomanutencoes,
    &Ui::MDI::indicadormotivorefugo,
    &Ui::MDI::indicadorclientesatendidos,
    &Ui::MDI::indicadorparadademaquinas,
    &Ui::MDI::evolucaofaturamento,
    &Ui::MDI::LucratividadeMensal,
    &Ui::MDI::MargemContribuicao,
    &Ui::MDI::CustosProducao,
    &Ui::MDI::SaidasCentroCusto,
    &Ui::MDI::pedidosvendafaturamentoproduto,
    &Ui::MDI::PedidosFaturamentoValor,
    &Ui::MDI::NFeImpostos,
    &Ui::MDI::Mnu_Integracoes_Contimatic_BC,
    &Ui::MDI::atualiza_relat,
    &Ui::MDI::suporte_team,
    &Ui::MDI::atualizacoes,
};

// The ten menus that check a right each time they open: menu -> right column.
struct MenuComDireito {
  // Resolved against the window's ui in ligarMenus, like the controls of the tables above.
  ord::MenuDireito* Ui::MDI::*menu;
  // Passed as it stands to VERIFICA_ACESSO each time the menu asks for its check.
  const char* direito;
};
const MenuComDireito MENUS_COM_DIREITO[] = {
    {&Ui::MDI::CadastroS, "Gestao_Cadastros"},
    {&Ui::MDI::recebimento, "Gestao_Recebimento_Nota"},
    {&Ui::MDI::Gestao_Estoque, "Gestao_Estoque"},
    {&Ui::MDI::gestaodecompras, "Gestao_Compras"},
    {&Ui::MDI::gestaodevendas, "Gestao_Vendas"},
    {&Ui::MDI::faturamentoNFe, "Gestao_Faturamento"},
    {&Ui::MDI::GestaoFinanceira, "Gestao_Financeira"},
    {&Ui::MDI::GestaoPlanejamento, "Gestao_PPCP"},
    {&Ui::MDI::GestaoQualidade, "Gestao_Qualidade"},
    {&Ui::MDI::gestaoBI, "Gestao_BI"},
};

// LOGIN closes the document screens in this order (the invoice screen, which
// may refuse, first).
const QStringList FECHADAS_NO_LOGIN = {
    QStringLiteral("Form_FATURAMENTO"),         QStringLiteral("Form_Financeiro"),
    QStringLiteral("Form_PedidoVendas"),        QStringLiteral("Form_RecebimentoMaterial"),
    QStringLiteral("Form_Orcamento"),           QStringLiteral("form_Usuarios"),
    QStringLiteral("form_Requisicao"),          QStringLiteral("Form_Cotacao"),
    QStringLiteral("Form_PedidoCompras"),       QStringLiteral("Form_Financeiro_Fluxo"),
};

// Names the file for both the background picture's path and the support address.
QString arquivoConfiguracao() { return MDL_ABRE_BANCO::ARQUIVO_CONFIGURACAO(); }

// The Master right of the logged-in user; a database failure is shown and denies.
bool ehMaster() {
  try {
    return MDL_Login::VERIFICA_ACESSO(QStringLiteral("Master"));
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto());
    return false;
  }
}

}  // namespace

MDI::MDI(QWidget* parent) : ord::JanelaPrincipal(parent), ui(std::make_unique<Ui::MDI>()) {
  ui->setupUi(this);
  setCentralWidget(ui->MDIArea);
  // The screens keep their design size: on a small display a screen taller or
  // wider than the window's area is reached by scrolling the area, never cut.
  ui->MDIArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  ui->MDIArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // A control the keyboard reaches (Tab, Enter to the next box) is scrolled into sight.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) { mostrarNaArea(agora); });
  // The background is a pixmap of exactly the viewport's size, so it must be drawn again whenever
  // the viewport is resized; this filter is what sees the resize.
  ui->MDIArea->viewport()->installEventFilter(this);
  ord::Telas::definirArea(ui->MDIArea);
  ligarMenus();
}

// The body runs before the window's children are destroyed, so ord::Telas lets go of the area
// while it still exists.
MDI::~MDI() { ord::Telas::definirArea(nullptr); }

// Runs once, from the constructor. A second run would connect the entries again, and one click
// would then act twice.
void MDI::ligarMenus() {
  for (const auto& e : ENTRADAS_TELA) {
    QAction* acao = (*ui).*e.controle;
    const QString tela = QString::fromUtf8(e.tela);
    // The lambda keeps its own copy of the name, because the loop's variable is gone by the time
    // of the click.
    connect(acao, &QAction::triggered, this, [tela] { ord::Telas::abrir(tela); });
  }
  for (QAction* Ui::MDI::*controle : ENTRADAS_ACAO) {
    QAction* acao = (*ui).*controle;
    // The key is built from the control's object name, accents included: the entry MRP gives
    // "MDI.MRP_Click". The action must be registered under exactly that text, so renaming a
    // control in mdi.ui changes the key too.
    const QString acaoRegistrada = QStringLiteral("MDI.") + acao->objectName() + QStringLiteral("_Click");
    connect(acao, &QAction::triggered, this, [acaoRegistrada] { ord::Telas::executarAcao(acaoRegistrada); });
  }
  // These entries do more than open a screen or run a registered action, so each has its own
  // method.
  connect(ui->Usuarios, &QAction::triggered, this, &MDI::Usuarios_Click);
  connect(ui->mapeamento_user, &QAction::triggered, this, &MDI::mapeamento_user_Click);
  connect(ui->Plano_Fundo, &QAction::triggered, this, &MDI::Plano_Fundo_Click);
  connect(ui->nfe, &QAction::triggered, this, &MDI::nfe_Click);
  connect(ui->callSuporte, &QAction::triggered, this, &MDI::callSuporte_Click);
  connect(ui->Login, &QAction::triggered, this, &MDI::Login_Click);
  connect(ui->EndsGame, &QAction::triggered, this, &MDI::EndsGame_Click);

  for (const auto& m : MENUS_COM_DIREITO) {
    ord::MenuDireito* menu = (*ui).*m.menu;
    const QString direito = QString::fromUtf8(m.direito);
    // A failed check keeps its reason for the refusal message.
    auto erro = std::make_shared<QString>();
    // The check and the refusal handler share one text per menu, held by a shared pointer because
    // both outlive this loop. It is filled only by a database failure, so one menu's failure is
    // not told as another's.
    menu->definirVerificacao([direito, erro] {
      // Cleared first, or an earlier failure would be told again when the right is simply denied.
      erro->clear();
      try {
        return MDL_Login::VERIFICA_ACESSO(direito);
      } catch (const ord::ErroBanco& e) {
        *erro = e.texto();
        return false;
      }
    });
    // Relies on the check having run just before: an empty text means the right was denied, any
    // other text is the reason the check failed.
    connect(menu, &ord::MenuDireito::recusado, this, [erro] {
      ord::erro(erro->isEmpty() ? QStringLiteral("ACESSO NEGADO.") : *erro);
    });
  }
}

QMdiArea* MDI::area() const { return ui->MDIArea; }

void MDI::showEvent(QShowEvent* ev) {
  QMainWindow::showEvent(ev);
  if (carregada_) return;
  // The window is shown again after every login, but the load belongs to the first show. The flag
  // is set before the load, so a show that arrives while one of its messages is open does not
  // start a second one.
  carregada_ = true;
  MDIForm_Load();
}

void MDI::MDIForm_Load() {
  // The path in the globals, which Plano_Fundo_Click sets, wins over the one MDL_ABRE_BANCO holds.
  // When both are empty no picture is loaded and nothing is said.
  const QString caminho = G::CAMINHO_PLANO_FUNDO.isEmpty() ? MDL_ABRE_BANCO::CAMINHO_PLANO_FUNDO_INI
                                                           : G::CAMINHO_PLANO_FUNDO;
  if (!caminho.isEmpty()) {
    QImageReader leitor(caminho);
    const QImage imagem = leitor.read();
    if (imagem.isNull()) {
      // The window keeps the picture it had.
      ord::aviso(QStringLiteral("Imagem de fundo inválida ou não encontrada."), ord::Icone::Exclamacao,
                 QStringLiteral("ATENÇÃO !"));
    } else {
      // Kept at full size: desenharFundo scales from it each time, so a window made small and then
      // large again loses no detail.
      fundo_ = imagem;
      desenharFundo();
    }
  }
  try {
    // Read even when the picture failed, and read again when Plano_Fundo_Click calls this method.
    // A database failure is told and the window stays open.
    ord::Telas::carregarFeriados();
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto());
  }
}

bool MDI::eventFilter(QObject* objeto, QEvent* ev) {
  // The event is drawn for but not consumed: the base class's answer lets it go on to the area,
  // which still has to lay out its screens and scroll bars.
  if (objeto == ui->MDIArea->viewport() && ev->type() == QEvent::Resize && !fundo_.isNull()) desenharFundo();
  return QMainWindow::eventFilter(objeto, ev);
}

void MDI::mostrarNaArea(QWidget* w) {
  QWidget* vista = ui->MDIArea->viewport();
  // This is called for focus changes in the whole program. The control is null when the focus
  // leaves it, and controls outside the area, such as those of a dialog, must not scroll it.
  if (!w || !vista->isAncestorOf(w)) return;
  // In viewport coordinates, so a negative left or top means the control starts before the visible
  // part.
  const QRect r(w->mapTo(vista, QPoint(0, 0)), w->size());
  // Its far edge brought in, never its near edge pushed out (a control larger than the area shows its start).
  const auto rolar = [](QScrollBar* barra, int inicio, int fim, int tamanho) {
    // With an area 800 wide, a control from 850 to 950 moves the bar by 150, which brings its end
    // to the edge. One from 100 to 1000 would need 200 but moves 100, so its start stays in sight.
    // One starting at -30 moves by -30, and one wholly visible gives 0.
    const int passo = inicio < 0 ? inicio : std::min(inicio, std::max(0, fim - tamanho));
    // The scroll bar limits the value to its own range, so no bound is checked here.
    if (passo != 0) barra->setValue(barra->value() + passo);
  };
  // QRect's right() and bottom() are the last pixel inside, so 1 is added to get the edge: left 10
  // and width 5 give right 14 and an end of 15.
  rolar(ui->MDIArea->horizontalScrollBar(), r.left(), r.right() + 1, vista->width());
  rolar(ui->MDIArea->verticalScrollBar(), r.top(), r.bottom() + 1, vista->height());
}

// The picture centred on the window's grey, reduced to fit when larger.
void MDI::desenharFundo() {
  const QSize tamanho = ui->MDIArea->viewport()->size();
  // A pixmap of empty size cannot be painted on; the next resize of the viewport draws the
  // picture.
  if (tamanho.isEmpty() || fundo_.isNull()) return;
  QPixmap tela(tamanho);
  tela.fill(COR_FUNDO);
  // Exceeding the area in one direction is enough to scale, and the proportions are kept: 2000 by
  // 1000 in an area of 1000 by 800 becomes 1000 by 500, drawn at 0, 150. A smaller picture is not
  // enlarged.
  const QImage imagem = fundo_.width() > tamanho.width() || fundo_.height() > tamanho.height()
                            ? fundo_.scaled(tamanho, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                            : fundo_;
  QPainter p(&tela);
  p.drawImage((tamanho.width() - imagem.width()) / 2, (tamanho.height() - imagem.height()) / 2, imagem);
  // Painting is ended before the brush takes the pixmap, so the brush gets the finished picture.
  p.end();
  ui->MDIArea->setBackground(QBrush(tela));
}

bool MDI::event(QEvent* ev) {
  const bool r = QMainWindow::event(ev);
  // The base class handles the activation first, so the question MDIForm_Activate may ask comes
  // after the window has dealt with it.
  if (ev->type() == QEvent::WindowActivate && ord::ativacaoGenuina(this)) MDIForm_Activate();
  return r;
}

void MDI::MDIForm_Activate() {
  // Closing the screens on "LOGIN" activates the window once more on its way out.
  if (trocandoLogin_) return;
  // The name alone is not enough: the login must also be marked as an internal account. Form_LOGIN
  // chooses the first-access account when no user exists, and until one is registered a later
  // activation may make the offer again.
  if (!G::CONTA_INTERNA_LOGADA || G::USUARIO_LOGADO != MDL_Login::USUARIO_PRIMEIRO_ACESSO) return;
  // The offer says no user exists: once the first one is registered it is not made again.
  try {
    if (MDL_FUNCOES::EXISTE_USUARIO()) return;
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto());
    return;
  }
  if (ord::pergunta(QStringLiteral("Por ser o primeiro Acesso, não existe nenhum usuário cadastrado. "
                                   "Você gostaria de adicionar um Novo Usuário agora?"),
                    QStringLiteral("ATENÇÃO."))) {
    Usuarios_Click();
    // The screen may be absent, since ehMaster can refuse to open it. Its slot is called by name
    // because its class is not known here, so a renamed slot would still compile but no longer
    // run.
    if (QWidget* tela = ord::Telas::instancia(QStringLiteral("form_Usuarios"))) {
      QMetaObject::invokeMethod(tela, "cmd_Add_Click");
    }
  }
}

void MDI::Usuarios_Click() {
  if (ehMaster()) ord::Telas::abrir(QStringLiteral("form_Usuarios"));
}

void MDI::mapeamento_user_Click() {
  // The name must match, letter for letter, the one the screen is registered under.
  if (ehMaster()) ord::Telas::abrir(QStringLiteral("Form_Uusarios_Empresas"));
}

void MDI::Plano_Fundo_Click() {
  if (ehMaster()) {
    ord::PedidoArquivo pedido;
    pedido.filtro = QStringLiteral("JPG |*.jpg|JPEG |*.jpeg|Bitmap |*.bmp|");
    // A cancelled choice gives an empty path, which also forgets a picture chosen earlier in this
    // run. The method then ends below, and the window keeps the picture it is showing.
    G::CAMINHO_PLANO_FUNDO = ord::prompt().abrirArquivo(pedido).value_or(QString());
  }
  // A picture chosen earlier in this run is written and loaded again even
  // when this user may not choose one.
  if (G::CAMINHO_PLANO_FUNDO.isEmpty()) return;
  // A failed write is told but does not end the method, since the path is already held in the
  // globals for this run.
  if (!MDL_INI::GRAVA_INI(QStringLiteral("Plano_de_fundo"), QStringLiteral("Caminho"), G::CAMINHO_PLANO_FUNDO,
                          arquivoConfiguracao())) {
    // An administrator's file beside the program is read-only for the users.
    ord::erro(QStringLiteral("Não foi possível gravar a imagem de fundo no arquivo de configuração:\n%1\n\n"
                             "A imagem vale até o Ordanix ser fechado.")
                  .arg(QDir::toNativeSeparators(arquivoConfiguracao())));
  }
  // Takes the path from the globals, not from the file, so the picture changes even when the write
  // failed.
  MDIForm_Load();
}

void MDI::nfe_Click() {
  // The id is 0 after a login made with no company registered, which Form_LOGIN allows so that the
  // first one can be entered.
  if (G::ID_EMPRESA_LOGADA == 0) {
    ord::erro(QStringLiteral("Nenhuma Empresa Logada.\n\nRefaça o Login ou cadastre uma Empresa."));
    return;
  }
  ord::Telas::abrir(QStringLiteral("Form_FATURAMENTO"));
}

QString MDI::ENDERECO_SUPORTE() {
  QString base = MDL_INI::LE_INI(QStringLiteral("Suporte"), QStringLiteral("Endereco"), arquivoConfiguracao())
                     .trimmed();
  // Tested after the trim, so a value made only of blanks also falls back to the default.
  if (base.isEmpty()) base = SUPORTE_PADRAO;
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  // The trailing slashes are gone by now: a configured address ending in two loses both, and
  // CAMINHO_TICKET brings the single one needed.
  return base + CAMINHO_TICKET;
}

void MDI::callSuporte_Click() {
  // Nothing is shown when no browser opens.
  QDesktopServices::openUrl(QUrl(ENDERECO_SUPORTE()));
}

// Runs the same action as the menu entry, which ENTRADAS_ACAO already connects; connecting this
// slot as well would run it twice.
void MDI::atualizacoes_Click() { ord::Telas::executarAcao(QStringLiteral("MDI.atualizacoes_Click")); }

void MDI::Login_Click() {
  // A screen that refuses (an invoice with an edit open) stays, hidden with
  // the main window, and the change of login goes on.
  trocandoLogin_ = true;
  // The screens are closed while the window is still visible; only those left open are then hidden
  // with it.
  ord::Telas::fecharDoLogin(FECHADAS_NO_LOGIN);
  hide();
  ord::Telas::ocultarComAJanela();
  trocandoLogin_ = false;
  // The same call Form_LOGIN::Form_Load makes at the start, so the login screen is not shown with
  // the previous user still in force.
  MDL_Login::USA_CONTA_INTERNA();
  // Emitted last, because the login screen shows and activates itself in answer and this window
  // must be hidden by then. The window is kept and shown again after the next login.
  Q_EMIT pedidoLogin();
}

void MDI::EndsGame_Click() {
  // The program ends without closing its screens: typed work is asked about first.
  if (!ord::ControleCadastro::descartarAlteracoes(this)) return;
  // Cleared only once the user has agreed to lose the edits; a refusal above leaves the company
  // logged in.
  G::ID_ENTIDADE_LOGADA = 0;
  G::ID_EMPRESA_LOGADA = 0;
  ord::encerrarPrograma();
}

// closeEvent calls this once no screen is left in the area.
void MDI::MDIForm_Unload() { ord::encerrarPrograma(); }

void MDI::closeEvent(QCloseEvent* ev) {
  // Each screen gets its own close event and may refuse it. Those still listed afterwards are what
  // stops the main window from closing.
  ui->MDIArea->closeAllSubWindows();
  if (!ui->MDIArea->subWindowList().isEmpty()) {
    ev->ignore();  // a screen refused to close; the program keeps running
    return;
  }
  // No question about typed work is asked here, unlike in EndsGame_Click: the screens have already
  // had their chance to refuse.
  ev->accept();
  MDIForm_Unload();
}
