/*
 * Runs the production-order screen: the list of orders with its delete and prints, and the reports
 * of the selected order. Two ControleCadastro registers share the work, ordens_ for the orders and
 * lancamentos_ for the reports, joined by the document of QuadroOF, which LstV_OP_Click sets. A
 * new report passes from the boxes through ler, which checks it, to gravar, which stores it and
 * fills efeito_; depoisDoLancamento then offers to close the order and refills the lists. Combo
 * picks are held as keys beside their boxes, and vinculo_ ties boxes and keys to the fields of the
 * record.
 */
#include "production/form_of_ordens.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QStyle>

#include "foundation/mdl_globais.h"
#include "lookups/mdl_load.h"
#include "platform/formato.h"
#include "platform/icone_padrao.h"
#include "relatorio/mdl_relatorios.h"

namespace {

using C = ord::ControleCadastro;
using ord::Coluna;
using ord::campoSoLimpa;
using ord::kErro;

// Shared by the quantity columns of both lists and by the two quantity boxes, so a number looks
// the same in each place.
const QString kQtde = QStringLiteral("0.####");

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

// The print picture of the style with a letter drawn over its corner.
QIcon iconeComLetra(QWidget* botao, QChar letra) {
  // Drawn on a pixmap of 32 x 32, the size the corner below is measured for.
  QPixmap p = ord::iconePadrao(botao, QStyle::SP_FileDialogContentsView).pixmap(32, 32);
  QPainter pintor(&p);
  QFont f = botao->font();
  f.setBold(true);
  f.setPixelSize(16);
  pintor.setFont(f);
  // Starts at 14 and is 18 wide and high, so it ends at 32, flush with the lower right corner of
  // the picture.
  const QRect canto(14, 14, 18, 18);
  // The white patch goes down before the letter, which would otherwise be drawn across the lines
  // of the page.
  pintor.fillRect(canto, Qt::white);
  pintor.setPen(QColor(0, 0, 160));
  pintor.drawText(canto, Qt::AlignCenter, QString(letra));
  return QIcon(p);
}

}  // namespace

OrdensOF::OrdensOF(QuadroOF& quadro, Ui::Form_OF* controles)
    : ord::ParteDe<QuadroOF>(quadro), ui(ControlesOrdensOF::de(controles)) {
  using O = OrdensOF;
  const Qt::Alignment centro = Qt::AlignCenter;
  // This register only lists: it is given no frame, fields or buttons, and an order is deleted
  // through cmd_EXCLUIR_Click. The item and the routing are hidden columns because
  // CARREGA_DADOS_OF reads both from the selected row.
  ordens_ = new C(
      {
          .tabela = {.nome = QStringLiteral("ORDEM_PRODUCAO"), .chave = QStringLiteral("ID_OP"),
                     .exclusao = ord::Exclusao::Nenhuma},
          .fonte = kOrdens,
          .ordem = QStringLiteral("ID_OP DESC"),
          .lista = ui.LstV_OP,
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
  ord::CaixaPesquisa::icone(ui.cmd_EXCLUIR, QStyle::SP_TrashIcon);
  // The four prints side by side: each its own picture, the print's letter
  // over the page (Roteiro, Borracha, Inspeção, Sem roteiro).
  const std::pair<QToolButton*, QChar> impressoes[] = {{ui.cmd_IMPRIMIR, u'R'},
                                                       {ui.cmd_pirnt_op_borracha, u'B'},
                                                       {ui.Prin_OF_Inspecao, u'I'},
                                                       {ui.Prin_OF_SemRoteiro, u'S'}};
  for (const auto& [botao, letra] : impressoes) botao->setIcon(iconeComLetra(botao, letra));

  connect(ui.chk_MostrarEncerrados, &QCheckBox::clicked, this, &O::chk_MostrarEncerrados_Click);
  connect(ui.cmd_EXCLUIR, &QToolButton::clicked, this, &O::cmd_EXCLUIR_Click);
  connect(ui.cmd_IMPRIMIR, &QToolButton::clicked, this, &O::cmd_IMPRIMIR_Click);
  connect(ui.cmd_pirnt_op_borracha, &QToolButton::clicked, this, &O::cmd_pirnt_op_borracha_Click);
  connect(ui.Prin_OF_Inspecao, &QToolButton::clicked, this, &O::Prin_OF_Inspecao_Click);
  connect(ui.Prin_OF_SemRoteiro, &QToolButton::clicked, this, &O::Prin_OF_SemRoteiro_Click);

  using L = MDL_PCP::Lancamento;
  // A pick of a combo box: the key it holds. A report is only ever added, so
  // no stored row is loaded into these boxes.
  const auto escolha = [](QComboBox* cbo, const ord::EscolhaCombo& e) {
    // Keeps the address of the pick, not its present key, so the key is read when the field is
    // written. The address is that of a member of this object, which has to exist for as long as
    // the field is used.
    return [cbo, chave = &e](const QString& coluna) {
      C::Campo c = C::campoTexto(cbo, coluna);
      // The text of the box is ignored: what is stored is the key held for it, 0 when nothing is
      // picked.
      c.gravar = [chave](const QString&) -> std::optional<QVariant> { return QVariant(chave->id()); };
      c.carregar = [](const ord::Linha&) { return QString(); };
      return c;
    };
  };
  const auto quantidade = [](QLineEdit* caixa, const QString& rotulo) {
    // The box pointer and the label are copied into the returned function, which outlives this
    // call; a reference to either would dangle.
    return [=](const QString& coluna) {
      return ord::campoNumeroBr(caixa, coluna, rotulo, kQtde, MDL_PCP::kCasasQuantidade);
    };
  };
  // Each entry pairs a field of the record with a function that builds its box's field for a given
  // column; the entries with no member pointer are boxes that are shown and cleared. It has to be
  // filled before the register below, which takes its fields from it, and ler uses the same
  // entries to build the record.
  vinculo_.emplace(ord::VinculoLinha<L>(
      MDL_PCP::COLUNAS_LANCAMENTO(),
      {
          // The order, its product and the day: shown. The product's key is the
          // order's, held by the screen (the report's base row), not a box's.
          {campoSoLimpa(ui.txt_OF)},
          {campoSoLimpa(ui.txt_ProdutoApontamento)},
          {campoSoLimpa(ui.txt_DataLancamento)},
          {&L::idRoteiro, escolha(ui.cbo_roteiro, roteiro_)},
          {&L::idEtapa, escolha(ui.cbo_Etapa, etapa_)},
          {&L::aprovada, quantidade(ui.txt_QtdeAprovada, QStringLiteral("Qtde. Aprov"))},
          {&L::refugo, quantidade(ui.txt_QtdeRefugo, QStringLiteral("Qtde. Refugo"))},
          {&L::idMotivoRefugo, escolha(ui.cbo_MotivoRefugo, motivo_)},
          {&L::idColaborador, escolha(ui.cbo_Colaborador, colaborador_)},
          {&L::obs, [&](const QString& coluna) { return C::campoTexto(ui.txt_Observacoes, coluna); }},
      }));
  lancamentos_ = new C(
      {
          .tabela = MDL_PCP::TABELA_LANCAMENTO(),
          .fonte = kLancamentos,
          .lista = ui.LstV_OP_Apontamentos,
          .quadro = ui.frame_ApontamentoOP,
          .excluir = ui.cmd_Excluir_Apontamento,
          .salvar = ui.cmd_SalvarApontamento,
          .fechar = ui.cmd_FecharFrame,
          .colunas = {Coluna::inteiro(QStringLiteral("O.P."), QStringLiteral("ID_OP"), 700, centro),
                      Coluna::data(QStringLiteral("Dt.Lançamento"), QStringLiteral("DATA_CADASTRO"), 1300, centro),
                      Coluna::numero(QStringLiteral("Qtde.Aprovada"), QStringLiteral("Quantidade_Aprovada"), 1300,
                                     kQtde),
                      Coluna::numero(QStringLiteral("Qtde.Refugo"), QStringLiteral("Quantidade_Refugo"), 1200, kQtde),
                      Coluna::texto(QStringLiteral("Motivo do Refugo / Re-Trabalho"), QStringLiteral("Motivo_Refugo"),
                                    2900),
                      Coluna::texto(QStringLiteral("Colaborador"), QStringLiteral("Colaborador"), 2400),
                      Coluna::texto(QStringLiteral("Roteiro "), QStringLiteral("Roteiro_Nome"), 1600),
                      Coluna::calculo(QStringLiteral("Etapa "), 1800, Qt::AlignLeft,
                                      [](const ord::LinhaLista& l) {
                                        // The left join gives a null step name to a report made
                                        // without a step, and the cell is then left blank. With
                                        // sequence 20 and the name Pintura it reads "20 /
                                        // Pintura".
                                        if (l.nulo(QStringLiteral("Operacao_Nome"))) return QString();
                                        return l.texto(QStringLiteral("Sequencia")) + QStringLiteral(" / ") +
                                               l.texto(QStringLiteral("Operacao_Nome"));
                                      }),
                      Coluna::texto(QStringLiteral("Observações"), QStringLiteral("OBS"), 4000),
                      Coluna::oculto(QStringLiteral("Sequencia")),
                      Coluna::oculto(QStringLiteral("Operacao_Nome"))},
          .campos = vinculo_->campos(),
          .perguntaExcluir = {QStringLiteral("Atenção!! Deseja realmente Excluir esse Lançamento ?"),
                              QStringLiteral("EXCLUINDO"), ord::Icone::Pergunta},
          .trava = ord::TravaLista::QuadroAberto,
          // The selected order cannot change while a report is open on it.
          .travadosNoQuadro = {ui.LstV_OP},
          .focaPrimeiroCampo = false,
          .abreNoDuploClique = false,
          .botoesDaTela = ord::BotaoDaTela::Excluir | ord::BotaoDaTela::Salvar | ord::BotaoDaTela::Fechar,
          .tituloErro = kErro,
      },
      *this,
      this);
  // The pick slot receives an index and the change slot the text. Both are needed, because
  // emptying an editable box is a change of text and not a pick.
  ord::ligarCombo(ui.cbo_roteiro, this, &O::cbo_roteiro_Click, &O::cbo_roteiro_Change);
  ord::ligarCombo(ui.cbo_Etapa, this, &O::cbo_Etapa_Click, &O::cbo_Etapa_Change);
  ord::ligarCombo(ui.cbo_Colaborador, this, &O::cbo_Colaborador_Click, &O::cbo_Colaborador_Change);
  ord::ligarCombo(ui.cbo_MotivoRefugo, this, &O::cbo_MotivoRefugo_Click, &O::cbo_MotivoRefugo_Change);
  // The machine is offered but a report keeps none.
  ord::ligarCombo(ui.cbo_Maquina_Equipamento, this, &O::cbo_Maquina_Equipamento_Click,
                  &O::cbo_Maquina_Equipamento_Change);
  ord::CaixaPesquisa::icone(ui.cmd_AdicionarApontamento, QStyle::SP_FileIcon);

  // Delete, save and close are the buttons named in botoesDaTela above; they reach the register
  // through these slots.
  connect(ui.cmd_AdicionarApontamento, &QToolButton::clicked, this, &O::cmd_AdicionarApontamento_Click);
  connect(ui.cmd_SalvarApontamento, &QAbstractButton::clicked, this, &O::cmd_SalvarApontamento_Click);
  connect(ui.cmd_FecharFrame, &QAbstractButton::clicked, this, &O::cmd_FecharFrame_Click);
  connect(ui.cmd_Excluir_Apontamento, &QAbstractButton::clicked, this, &O::cmd_Excluir_Apontamento_Click);
  // Connected to the list of orders: the list of reports has its own opening by double click
  // turned off.
  connect(ui.LstV_OP, &QTreeView::doubleClicked, this, &O::LstV_OP_DblClick);
}

// A refill ends with no order selected, so the reports are listed anew as well. Where the order
// should stay selected, recarregarOrdens is the one to call.
void OrdensOF::CARREGA_LISTVIEW_ORDEM_PROD() {
  ordens_->carregarLista();
  // A refilled list has no selection, and nothing is held for it.
  LstV_OP_Click(0);
}

void OrdensOF::recarregarOrdens(qint64 idOp) {
  CARREGA_LISTVIEW_ORDEM_PROD();
  // Selecting the row by its key is followed by the click handler, which sets the document and
  // lists the reports again. An order that is not in the refilled list is not selected, and the
  // document stays 0.
  if (idOp != 0 && ordens_->selecionar(idOp)) LstV_OP_Click(idOp);
}

void OrdensOF::LstV_OP_Click(qint64 id) {
  // Set before the reports are listed, so that the frame already holds the new order when they
  // are; 0 stands for no order.
  quadro_.definirDocumento(id);
  CARREGA_LISTVIEW_OP_LANCAMENTOS();
}

// An order that has reports is refused before the user is asked to confirm anything. The deletion
// itself can still fail after the confirmation, which is why it has a second catch of its own.
void OrdensOF::cmd_EXCLUIR_Click() {
  if (quadro_.semOp()) return;
  const qint64 op = quadro_.documento();
  try {
    // The refusal is thrown, so it is shown by the same catch as an error raised by the check
    // itself.
    if (CHK_LANCAMENTOS_OP()) throw ord::Recusa(MDL_PCP::MSG_OP_COM_LANCAMENTOS());
  } catch (const ord::Erro& e) {
    ord::erro(e.texto(), kErro);
    return;
  }
  if (!ord::pergunta(QStringLiteral("Ordem Número: %1\n\nAtenção!! Deseja realmente Excluir essa OP ?").arg(op),
                     QStringLiteral("EXCLUINDO"))) {
    return;
  }
  try {
    EXCLUIR_OP();
  } catch (const ord::Erro& e) {
    ord::erro(e.texto(), kErro);
    // Refilled after a failure too, since the rows on show may no longer match the database.
    CARREGA_LISTVIEW_ORDEM_PROD();
    return;
  }
  // Refilled before the notice, so the deleted order is already gone from the list when the
  // message appears.
  CARREGA_LISTVIEW_ORDEM_PROD();
  ord::aviso(QStringLiteral("Os Itens dessa Ordem de Produção voltaram para o PCP!"), ord::Icone::Exclamacao,
             QStringLiteral("ATENÇÃO."));
}

// The report's key and the selected order are the two values that vary; the other arguments are
// the same for each print made through here.
void OrdensOF::imprimir(const QString& chave) {
  if (quadro_.semOp()) return;
  MDL_Relatorios::ABRE_RELATORIO(chave, {}, {}, false, {}, quadro_.documento(), 0, false, 0, 0);
}

// Runs when the frame is cleared. The keys do not live in the boxes, so each is dropped here, or
// the next report could be saved with the reason or employee of the last one.
void OrdensOF::aoLimpar() {
  colaborador_.limpar();
  motivo_.limpar();
  // The routing goes, and its steps with it.
  cbo_roteiro_Change(QString());
}

// The module locks the order, inserts the report and posts its stock and the
// order's totals. A report is only ever added: the frame opens on no stored one.
qint64 OrdensOF::gravar(ord::Banco& b, MDL_PCP::Lancamento& lancamento, qint64, const ord::Carimbo& carimbo) {
  // efeito_ receives the totals, the order's key and the mark of a missing stock, which
  // depoisDoLancamento needs after the save.
  return MDL_PCP::SALVAR_LANCAMENTO(b, lancamento, carimbo, &efeito_);
}

void OrdensOF::carregarListas() {
  ord::semFalha([&] {
    for (QComboBox* c : {ui.cbo_MotivoRefugo, ui.cbo_Colaborador, ui.cbo_Maquina_Equipamento}) {
      // Without the block, the index changes made while the box is filled would reach the pick
      // slots and store keys nobody chose.
      const QSignalBlocker b(c);
      if (c == ui.cbo_MotivoRefugo) MDL_LOAD::LOAD_COMBO_MOTIVO_REFUGO(*c);
      else if (c == ui.cbo_Colaborador) MDL_LOAD::LOAD_COMBO_ENTIDADES(*c, 0, 3);
      else MDL_LOAD::LOAD_COMBO_MAQUINAS(*c);
      // The first item added to an empty combo box becomes current by itself, so the box is set
      // back to no choice.
      c->setCurrentIndex(-1);
    }
  });
}

void OrdensOF::cmd_AdicionarApontamento_Click() {
  // The test comes before the frame opens: a report takes its order, item and routing from the
  // selected row.
  if (quadro_.semOp()) return;
  lancamentos_->adicionarClick();
}

void OrdensOF::CARREGA_DADOS_OF() {
  // An empty value turns into 0 here, and for the routing below as well, so an order without one
  // skips the block that presets it. The item's key stays in the member until ler needs it.
  ID_ITEM_APONTAMENTO = ordens_->valorSelecionado(QStringLiteral("ID_ITEM")).toLongLong();
  const qint64 idRoteiro = ordens_->valorSelecionado(QStringLiteral("ID_ITEM_ROTEIRO")).toLongLong();
  ord::semFalha([&] {
    // Covers both the loading and the text set below. No slot runs meanwhile, so the key that goes
    // with the text is set by hand through roteiro_.definir.
    const QSignalBlocker b(ui.cbo_roteiro);
    MDL_LOAD::LOAD_COMBO_ROTEIROS_ITEM(*ui.cbo_roteiro, ID_ITEM_APONTAMENTO);
    // The filled list is emptied of any choice first; the order's own routing, if it has one, is
    // put in afterwards.
    C::esvaziar(ui.cbo_roteiro);
    ui.txt_OF->setText(QString::number(quadro_.documento()));
    ui.txt_ProdutoApontamento->setText(MDL_LOAD::RETORNA_CAMPO_ITEM(ID_ITEM_APONTAMENTO, 3));
    ui.txt_DataLancamento->setText(ord::dataBr(MDL_GLOBAIS::DATA_SISTEMA));
    if (idRoteiro > 0) {
      const QString nome = MDL_LOAD::RETORNA_ROTEIRO_ITEM(idRoteiro);
      ui.cbo_roteiro->setEditText(nome);
      roteiro_.definir(idRoteiro, nome);
    }
  });
  // Needs the key set just above: loaded earlier, the steps would be those of the routing held
  // before.
  carregarEtapas();
}

void OrdensOF::cbo_roteiro_Click(int indice) {
  // Stores the key of the chosen entry first, as the steps are then loaded by it.
  roteiro_.escolher(*ui.cbo_roteiro, indice);
  carregarEtapas();
}

void OrdensOF::cbo_roteiro_Change(const QString& texto) {
  // Acts on the empty text alone, which is also what aoLimpar passes to drop the routing and its
  // step together.
  if (!texto.isEmpty()) return;
  roteiro_.limpar();
  etapa_.limpar();
  // etapa_ is already cleared, so the change slot of the step box has nothing to add when its list
  // is emptied.
  const QSignalBlocker b(ui.cbo_Etapa);
  ui.cbo_Etapa->clear();
}

void OrdensOF::carregarEtapas() {
  // The step goes before the new list is asked for: if the load fails, ler finds a routing without
  // a step and refuses it, instead of saving a step of another routing.
  etapa_.limpar();
  ord::semFalha([&] {
    const QSignalBlocker b(ui.cbo_Etapa);
    MDL_LOAD::LOAD_COMBO_OPERACOES_ROTEIRO(*ui.cbo_Etapa, roteiro_.id());
    C::esvaziar(ui.cbo_Etapa);
  });
}

// Checks the boxes in a fixed order and stops at the first failure with an empty result. The
// record starts from the order and item given as its base, and vinculo_ reads the remaining fields
// from the boxes and the held keys.
std::optional<MDL_PCP::Lancamento> OrdensOF::ler() {
  // Shows the message and returns the empty result in one go, so each check below is a single
  // return.
  const auto critico = [](const QString& texto, const QString& titulo = kErro) {
    ord::aviso(texto, ord::Icone::Critico, titulo);
    return std::optional<MDL_PCP::Lancamento>();
  };
  const auto aprovada = ord::lerNumeroBr(ui.txt_QtdeAprovada->text().trimmed());
  const auto refugo = ord::lerNumeroBr(ui.txt_QtdeRefugo->text().trimmed());
  // Refused when neither box gives a number; one of the two is enough.
  if (!aprovada && !refugo) return critico(QStringLiteral("Adicione uma Quantidade, seja ela aprovada ou reprovada."));
  // With one quantity given, the other box's text is not read as nothing:
  // what its rule does not take (no number, more digits than a quantity
  // holds) is refused, naming the box.
  for (const QLineEdit* caixa : {ui.txt_QtdeAprovada, ui.txt_QtdeRefugo}) {
    // An empty box passes. With 10 approved and "abc" as scrap the test above is met, and without
    // this one the scrap would count as not given and skip the check for a reason.
    if (!caixa->text().trimmed().isEmpty() && !lancamentos_->valorDaCaixa(caixa)) return std::nullopt;
  }
  // Scrap of 3 needs a reason; scrap of 0 or an empty scrap box does not.
  if (refugo && *refugo > 0 && motivo_.id() == 0) return critico(QStringLiteral("Adicione um motivo de refugo."));
  if (colaborador_.id() == 0) return critico(QStringLiteral("Adicione um Colaborador Existente."));
  // A report may go without a routing, but one that names a routing has to name the step too.
  if (roteiro_.id() >= 1 && etapa_.id() == 0) {
    return critico(QStringLiteral("Se escolher um roteiro, obrigatóriamente escolha uma Etapa."),
                   QStringLiteral("ERRRO."));
  }
  // The number boxes refuse a text that is no number, naming the box.
  return vinculo_->ler(*lancamentos_, {.idOp = lancamentos_->paiDoQuadro(), .idItem = ID_ITEM_APONTAMENTO});
}

// The totals were worked out by the save; this only asks and closes. Answering no leaves the order
// open. The report is stored by gravar and not here, so an error in the closing is shown as a
// message of its own.
void OrdensOF::CALCULAR_TOTAL_PRODUZIDO(const MDL_PCP::Efeito& efeito) {
  if (!efeito.totais.perguntarEncerrar()) return;
  if (!ord::pergunta(QStringLiteral("Quantidade Liberada é Igual ou Superior a Quantidade Programada\n\n"
                                    "Deseja Encerrar essa OP?"),
                     QStringLiteral("ENCERRANDO"))) {
    return;
  }
  try {
    MDL_PCP::ENCERRAR_OP(ord::CONEXAO_BANCO(), efeito.idOp);
  } catch (const ord::Erro& e) {
    ord::erro(e.texto(), kErro);
  }
}

void OrdensOF::depoisDoLancamento() {
  // A copy, so the question and the reselection below use the order of this save even if efeito_
  // is written again in between.
  const MDL_PCP::Efeito efeito = efeito_;
  if (efeito.semDeposito) {
    ord::aviso(QStringLiteral("Nenhum Estoque cadastrado."), ord::Icone::Exclamacao, QStringLiteral("ATENÇÃO."));
  }
  CALCULAR_TOTAL_PRODUZIDO(efeito);
  // Comes after the question, so the list shows the order as it is once closed or left open. The
  // refill drops the selection and picks the order again by its key, which also lists the new
  // report.
  recarregarOrdens(efeito.idOp);
  ui.LstV_OP->setFocus();
}
