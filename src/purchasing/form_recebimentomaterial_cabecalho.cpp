/*
 * Runs the list and the header of the received invoices through one ControleCadastro, notas_,
 * which calls back into this class for the list's filter, the clearing, the reading and the
 * writing of a row. The list is wired in the constructor, while the header's boxes exist only
 * after montarQuadro, so the paths that open an invoice call precisarDasPartes before they touch
 * nota_. The document shown and the editing flag live in the shared frame, quadro_, and its
 * signals tell the other parts when an invoice is started, shown, saved, closed or deleted. The
 * keys chosen in the header (supplier, carrier and the like) are kept in members beside the boxes,
 * and have to be cleared and set together with them.
 */
#include "purchasing/form_recebimentomaterial_cabecalho.h"

#include <QSignalBlocker>
#include <QStyle>
#include <QTime>

#include <functional>

#include "foundation/mdl_globais.h"
#include "lookups/dialogo_pesquisa.h"
#include "lookups/mdl_load.h"
#include "lookups/pesquisa.h"
#include "platform/formato.h"
#include "purchasing/mdl_recebimento.h"

namespace {

using C = ord::ControleCadastro;
namespace G = MDL_GLOBAIS;
namespace R = MDL_RECEBIMENTO;

using ord::kErro;
using recebimento::kAtencao;
using recebimento::kCrLf;

using ord::campoChave;
using ord::Sinal;
using ord::Vazio;

// No amount, weight or count of an invoice is below zero: each box refuses
// one where it is typed, naming the box.
C::Campo numeroBr(QWidget* caixa, const QString& coluna, const QString& rotulo) {
  // Vazio::Zero declares that an empty box counts as zero rather than NULL, here and in valorBr,
  // so a blank freight still gives a number to add up.
  return ord::campoNumeroBr(caixa, coluna, rotulo, {}, -1, Vazio::Zero, Sinal::NaoNegativo);
}
C::Campo valorBr(QWidget* caixa, const QString& coluna, const QString& rotulo) {
  return ord::campoValorBr(caixa, coluna, rotulo, Vazio::Zero, Sinal::NaoNegativo);
}

// The time of issue, "hh:mm" or "hh:mm:ss"; NULL when empty.
C::Campo campoHora(QWidget* caixa, const QString& coluna) {
  C::Campo c = C::campoTexto(caixa, coluna);
  // Three answers come out of here: a null QVariant for an empty box, a time, or nullopt for text
  // that is no time, which is what c.invalido words. "14:30" fails the first format and passes the
  // second, giving 14:30:00; "25:00" fails both.
  c.gravar = [](const QString& t) -> std::optional<QVariant> {
    const QString s = t.trimmed();
    if (s.isEmpty()) return QVariant();
    QTime h = QTime::fromString(s, QStringLiteral("HH:mm:ss"));
    if (!h.isValid()) h = QTime::fromString(s, QStringLiteral("HH:mm"));
    if (!h.isValid()) return std::nullopt;
    return QVariant(h);
  };
  c.carregar = [coluna](const ord::Linha& l) {
    const QVariant v = l.valor(coluna);
    if (v.isNull()) return QString();
    // The first eight characters drop any fraction of a second: "14:30:00.000" is read as
    // "14:30:00". A stored value that still does not parse is shown as it is, so the user sees it
    // instead of an empty box.
    const QTime h = QTime::fromString(v.toString().left(8), QStringLiteral("HH:mm:ss"));
    return h.isValid() ? h.toString(QStringLiteral("HH:mm:ss")) : v.toString();
  };
  c.invalido = {QStringLiteral("O texto digitado em \"Hr.Emissão\" não é uma hora."), kErro};
  return c;
}

// Works from the digits alone, so a number already masked comes out the same: 12345678000195 and
// 12.345.678/0001-95 both give 12.345.678/0001-95.
QString mascaraCnpj(const QString& cnpj) {
  QString d;
  for (const QChar ch : cnpj) {
    if (ch.isDigit()) d += ch;
  }
  // Anything without exactly 14 digits is returned untouched rather than cut into a wrong mask; an
  // empty text stays empty.
  if (d.size() != 14) return cnpj;
  return QStringLiteral("%1.%2.%3/%4-%5").arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
}

}  // namespace

CabecalhoRecebimento::CabecalhoRecebimento(QuadroRecebimento& quadro, const ControlesCabecalhoRecebimento& controles)
    : ParteRecebimento(quadro), ui(controles) {
  // The other parts reach the header through the frame, by this interface: freight and insurance,
  // supplier, payment form and default CFOP.
  quadro_.responder(static_cast<CabecalhoDoRecebimento&>(*this));
  // The invoice's frame holds no control yet: its boxes, buttons and their
  // handlers come with it (montarQuadro).
  notas_ = new C(
      {
          .tabela = R::TABELA_NOTA(),
          .fonte = QStringLiteral("CON_NOTA_FISCAL_ENTRADA"),
          .ordem = QStringLiteral("DATA_EMISSAO DESC NULLS LAST, ID_NOTA_FISCAL_ENTRADA DESC"),
          .lista = ui.lstv_NFeRecebimento,
          .quadro = ui.frame_NotaFiscal,
          .adicionar = ui.cmd_NovoRegistro,
          .excluir = ui.cmd_ExcluirNFe,
          .colunas = {ord::Coluna::texto(QStringLiteral("Fornecedor / Cliente"), QStringLiteral("RazaoSocial"), 6500),
                      ord::Coluna::calculo(
                          QStringLiteral("CNPJ"), 2000, Qt::AlignLeft,
                          [](const ord::LinhaLista& l) { return mascaraCnpj(l.texto(QStringLiteral("CNPJ"))); }),
                      ord::Coluna::inteiro(QStringLiteral("N° NFe"), QStringLiteral("NUMERO_NFe"), 1440,
                                           Qt::AlignCenter),
                      ord::Coluna::data(QStringLiteral("Dt.Receb."), QStringLiteral("DATA_ENTRADA"), 1440),
                      ord::Coluna::data(QStringLiteral("Dt. Emissão"), QStringLiteral("DATA_EMISSAO"), 1440),
                      ord::Coluna::numero(QStringLiteral("Valor NFe"), QStringLiteral("TT_VALOR_NOTA"), 1440,
                                          QStringLiteral("###,##0.00")),
                      ord::Coluna::oculto(QStringLiteral("CNPJ"))},
          .filtraEmpresa = true,
          .abreNoDuploClique = false,
          .botoesDaTela = ord::BotaoDaTela::Adicionar | ord::BotaoDaTela::Excluir | ord::BotaoDaTela::Salvar |
                          ord::BotaoDaTela::Fechar | ord::BotaoDaTela::DuploClique,
          .tituloErro = kErro,
      },
      *this,
      this);
  using T = CabecalhoRecebimento;
  // These handlers use notas_, so they are connected after the component has been created.
  connect(ui.cmd_NovoRegistro, &QToolButton::clicked, this, &T::cmd_NovoRegistro_Click);
  connect(ui.cmd_ExcluirNFe, &QToolButton::clicked, this, &T::cmd_ExcluirNFe_Click);
  ord::CaixaPesquisa::icone(ui.cmd_atualizar, QStyle::SP_BrowserReload);
  connect(ui.cmd_atualizar, &QToolButton::clicked, this, &T::cmd_atualizar_Click);
  connect(ui.opt_razaosocial, &QRadioButton::clicked, this, &T::opt_razaosocial_Click);
  connect(ui.opt_cnpj, &QRadioButton::clicked, this, &T::opt_cnpj_Click);
  connect(ui.txt_pesquisa, &QLineEdit::textChanged, this, &T::txt_pesquisa_Change);
  connect(ui.lstv_NFeRecebimento, &QTreeView::clicked, this, &T::lstv_NFeRecebimento_Click);
  // The component's own opening by double click is turned off above (abreNoDuploClique), so this
  // handler is what opens an invoice, together with the editing flag and the signal the other
  // parts wait for.
  connect(ui.lstv_NFeRecebimento, &QTreeView::doubleClicked, this, &T::lstv_NFeRecebimento_DblClick);
  // Qt emits activated for a pick by the user and not when code changes the selection, so filling
  // this box does not reread the list; text typed or erased comes through editTextChanged instead.
  connect(ui.cbo_Entidade_Busca, &QComboBox::activated, this, &T::cbo_Entidade_Busca_Click);
  connect(ui.cbo_Entidade_Busca, &QComboBox::editTextChanged, this, &T::cbo_Entidade_Busca_Change);
}

void CabecalhoRecebimento::montarQuadro(const ControlesCabecalhoRecebimentoNota& controles) {
  // A second call must do nothing: it would connect the handlers again, and one click on save
  // would then run the save twice.
  if (nota_) return;
  nota_.emplace(controles);
  using N = R::Nota;
  // These helpers return a function that still waits for its column name, so the table below can
  // pair a box with a member of Nota and leave the column to COLUNAS_NOTA.
  const auto numero = [](QWidget* caixa, const QString& rotulo) {
    return [=](const QString& coluna) { return numeroBr(caixa, coluna, rotulo); };
  };
  const auto valor = [](QWidget* caixa, const QString& rotulo) {
    return [=](const QString& coluna) { return valorBr(caixa, coluna, rotulo); };
  };
  const auto texto = [](QWidget* caixa, int tamanho) {
    return [=](const QString& coluna) { return C::campoTexto(caixa, coluna, tamanho); };
  };
  const auto chave = [](QWidget* caixa, ord::EscolhaCombo& escolha, std::function<QString(qint64)> nome) {
    // The choice is captured by reference because it is the member that the combo's handlers
    // change; with a copy, the field would go on using a key nobody updates. The rest is copied,
    // since the helper's arguments are gone by the time the function runs.
    return [=, &escolha](const QString& coluna) { return campoChave(caixa, coluna, escolha, nome); };
  };
  // The totals the items give, worked out by the module when an item or the
  // header is saved: shown from the stored header, never read from the boxes.
  const auto total = [](QLineEdit* caixa, const char* coluna) {
    C::Campo t = ord::campoSoLimpa(caixa);
    // A total that is NULL in the row shows an empty box, so it can be told from a total of zero.
    t.carregar = [c = QString::fromLatin1(coluna)](const ord::Linha& l) {
      return l.nulo(c) ? QString() : ord::formatarMoeda(l.numero(c));
    };
    return t;
  };
  // Pairs the members of Nota with their boxes. A total has no member here, so it is not part of
  // the row that ler builds, and it names its own column.
  vinculo_.emplace(ord::VinculoLinha<N>(R::COLUNAS_NOTA(), {
      // The supplier is chosen through the participant search into a read-only box.
      {&N::idFornecedor,
       [&](const QString& coluna) {
         // The box shows a name while the field's value is the key in idFornecedor_; the name is
         // looked up from the key.
         return ord::campoChaveMostrada(nota_->cbo_fornecedor, coluna, idFornecedor_,
                                        [](qint64 id) { return MDL_LOAD::RETORNA_NOME_ENTIDADE(id, 0); });
       }},
      {&N::numero,
       [&](const QString& coluna) {
         // An empty number is NULL here, not zero; the save handler refuses the empty box itself,
         // with its own message.
         return C::campo(nota_->txt_NNF,
                         {.coluna = coluna, .rotulo = QStringLiteral("Nº NF-e"), .fonte = ord::Fonte::Inteiro,
                          .vazio = Vazio::Nulo, .sinal = Sinal::Positivo},
                         {QStringLiteral("O texto digitado em \"Nº NF-e\" não é um número."), kErro});
       }},
      {&N::serie, texto(nota_->txt_Serie, 10)},
      {&N::dataEmissao,
       [&](const QString& coluna) {
         return C::campoData(nota_->txt_DataEmissao, coluna,
                             {QStringLiteral("Data de Emissão inválida, Adicione uma Data Válida."), kErro});
       }},
      {&N::horaEmissao, [&](const QString& coluna) { return campoHora(nota_->txt_HoraEmissao, coluna); }},
      {&N::dataEntrada,
       [&](const QString& coluna) {
         return ord::campoDataBr(nota_->txt_DataEntrada, coluna, QStringLiteral("Data Entrada"));
       }},
      {&N::especieVolume, texto(nota_->txt_EspecieNf, 60)},
      {&N::marcaVolume, texto(nota_->txt_Marca, 60)},
      {&N::quantVolume, numero(nota_->txt_QuantidadeVolume, QStringLiteral("Qde.Volume"))},
      {&N::numeracaoVolume, numero(nota_->txt_NumeroVolume, QStringLiteral("Nº.Volume"))},
      {&N::pesoBruto, numero(nota_->txt_PesoBruto, QStringLiteral("Peso Bruto"))},
      {&N::pesoLiquido, numero(nota_->txt_PesoLiquido, QStringLiteral("Peso Liq"))},
      {&N::idTransportadora,
       chave(nota_->cbo_Transportadora, transportadora_, [](qint64 id) { return MDL_LOAD::RETORNA_NOME_ENTIDADE(id, 0); })},
      {&N::modalidadeFrete, texto(nota_->cbo_FreteporConta, 60)},
      {&N::frete, valor(nota_->txt_ValorFrete, QStringLiteral("Valor Frete"))},
      {&N::seguro, valor(nota_->txt_ValorSeguro, QStringLiteral("Valor Seguro"))},
      {&N::idFormaPgto,
       chave(nota_->cbo_FormaPagamento, formaPgto_, [](qint64 id) { return MDL_LOAD::RETORNA_FORMA_PGTO(id); })},
      {&N::modoPagamento, texto(nota_->cbo_Meio_Pagamento, 60)},
      {&N::idCfopPadrao, chave(nota_->cbo_CFOPPradrao, cfopPadrao_, [](qint64 id) { return MDL_LOAD::RETORNA_CFOP(id); })},
      {&N::idTipoDocumento, chave(nota_->cbo_Tipo_Documento, tipoDocumento_,
                                  [](qint64 id) { return MDL_LOAD::RETORNA_DOCUMENTO_ELETRONICO(id, 0); })},
      {&N::chaveNfe, texto(nota_->txt_Chave_NFe, 100)},
      {&N::outras, valor(nota_->txt_ValorOutros, QStringLiteral("Valor Outros"))},
      {&N::iss, valor(nota_->txt_ISS, QStringLiteral("Valor ISS"))},
      {&N::inss, valor(nota_->txt_INSS, QStringLiteral("Valor do INSS"))},
      {&N::pis, valor(nota_->txt_PIS, QStringLiteral("Valor PIS/PASEP"))},
      {&N::cofins, valor(nota_->txt_COFINS, QStringLiteral("Valor COFINS"))},
      {&N::csll, valor(nota_->txt_CSLL, QStringLiteral("Valor CSLL"))},
      {&N::ir, valor(nota_->txt_IR, QStringLiteral("Valor IR"))},
      {total(nota_->txt_tt_produtos, "TT_VALOR_PRODUTOS")},
      {total(nota_->txt_Total_Desconto, "TT_DESCONTO")},
      {total(nota_->txt_Total_Fatura, "TT_VALOR_FATURA")},
      {total(nota_->txt_ValorIPI, "TT_VALOR_IPI")},
      {total(nota_->txt_BaseICMS, "TT_BC_ICMS")},
      {total(nota_->txt_ValorICMS, "TT_VALOR_ICMS")},
      {total(nota_->txt_BaseSubICMS, "TT_BC_ICMS_ST")},
      {total(nota_->txt_ValorSubsICMS, "TT_VALOR_ICMS_ST")},
      {total(nota_->txt_TotalNF, "TT_VALOR_NOTA")},
  }));
  // The component was created without fields; it gets them here, together with the frame's save
  // and close buttons. vinculo_ has to be filled first, as the fields come from it.
  notas_->darCamposDoQuadro(nota_->cmd_SalvarNFRecebimento, nota_->cmd_fechar_registro, vinculo_->campos());
  using T = CabecalhoRecebimento;
  ord::CaixaPesquisa::icone(nota_->cmd_Busca_entidade, QStyle::SP_FileDialogContentsView);
  ord::CaixaPesquisa::icone(nota_->cmd_SalvarNFRecebimento_1, QStyle::SP_DialogSaveButton);
  connect(nota_->cmd_SalvarNFRecebimento, &QToolButton::clicked, this, &T::cmd_SalvarNFRecebimento_Click);
  connect(nota_->cmd_SalvarNFRecebimento_1, &QToolButton::clicked, this, &T::cmd_SalvarNFRecebimento_1_Click);
  connect(nota_->cmd_fechar_registro, &QToolButton::clicked, this, &T::cmd_fechar_registro_Click);
  connect(nota_->cmd_Busca_entidade, &QToolButton::clicked, this, &T::cmd_Busca_entidade_Click);
  // Despite its name this is a line edit. Emptying it sets the supplier's key to 0, which the save
  // then refuses.
  connect(nota_->cbo_fornecedor, &QLineEdit::textChanged, this, &T::cbo_fornecedor_Change);
  ord::ligarCombo(nota_->cbo_Transportadora, this, &T::cbo_Transportadora_Click, &T::cbo_Transportadora_Change);
  ord::ligarCombo(nota_->cbo_FormaPagamento, this, &T::cbo_FormaPagamento_Click, &T::cbo_FormaPagamento_Change);
  ord::ligarCombo(nota_->cbo_CFOPPradrao, this, &T::cbo_CFOPPradrao_Click, &T::cbo_CFOPPradrao_Change);
  ord::ligarCombo(nota_->cbo_Tipo_Documento, this, &T::cbo_Tipo_Documento_Click, &T::cbo_Tipo_Documento_Change);
  nota_->cbo_FreteporConta->addItems({QStringLiteral("Emitente"), QStringLiteral("Destinatário")});
  // The whole text of an entry is what the field works with, the code in front and the spaces at
  // the end of the last one included, so changing a wording also changes what is compared with
  // invoices already stored.
  nota_->cbo_Meio_Pagamento->addItems(
      {QStringLiteral("01 - Dinheiro"), QStringLiteral("02 - Cheque"), QStringLiteral("03 - Cartão de Crédito"),
       QStringLiteral("04 - Cartão de Débito"), QStringLiteral("05 - Cartão Loja"),
       QStringLiteral("10 - Vale Alimentação"), QStringLiteral("11 - Vale Refeição"),
       QStringLiteral("12 - Vale Presente"), QStringLiteral("13 - Vale Combustível"),
       QStringLiteral("15 - Boleto Bancário"), QStringLiteral("90 - Sem Pagamento"),
       QStringLiteral("99 - Outros    ")});
  // Qt selects the first entry when an empty combo box is filled. Without these two resets the new
  // frame would come up with "Emitente" and "01 - Dinheiro" that nobody chose.
  nota_->cbo_FreteporConta->setCurrentIndex(-1);
  nota_->cbo_Meio_Pagamento->setCurrentIndex(-1);
}

void CabecalhoRecebimento::aoLimpar() {
  // The keys are not held in the boxes, so emptying the boxes is not enough: a key left here could
  // be saved with the next invoice. A new key member has to be cleared here too.
  idFornecedor_ = 0;
  transportadora_.limpar();
  formaPgto_.limpar();
  cfopPadrao_.limpar();
  tipoDocumento_.limpar();
}

std::optional<MDL_RECEBIMENTO::Nota> CabecalhoRecebimento::ler() {
  // The company comes from the login and not from a box, so it is given to the row as a starting
  // value.
  return vinculo_->ler(*notas_, {.idEmpresa = G::ID_EMPRESA_LOGADA});
}

// The module holds an edited invoice first: one deleted at another
// workstation is not written again.
qint64 CabecalhoRecebimento::gravar(ord::Banco& b, MDL_RECEBIMENTO::Nota& n, qint64 id, const ord::Carimbo& c) {
  // No box holds the invoice's id, so the row that ler built gets it here, before the module
  // writes it.
  n.idNota = id;
  return R::GRAVAR_NOTA(b, n, c);
}

std::optional<std::pair<double, double>> CabecalhoRecebimento::freteESeguro() {
  // Gives a pair only when both boxes can be read; the first one that cannot ends it with nullopt,
  // so no caller counts with half the values. Freight "10,50" and an empty insurance give 10.5 and
  // 0. The invoice's frame must have been made already, as nota_ is read without a check.
  const std::optional<QVariant> frete = notas_->valorDaCaixa(nota_->txt_ValorFrete);
  if (!frete) return std::nullopt;
  const std::optional<QVariant> seguro = notas_->valorDaCaixa(nota_->txt_ValorSeguro);
  if (!seguro) return std::nullopt;
  return std::pair{frete->toDouble(), seguro->toDouble()};
}

void CabecalhoRecebimento::pedirCabecalho() {
  ord::erro(QStringLiteral("Nota Fiscal de entrada Não Encontrada, Salve o Cabeçalho."), kErro);
  // The focus goes to the save button because saving the header is the step the message asks for.
  // Like freteESeguro, this needs the frame to exist.
  nota_->cmd_SalvarNFRecebimento->setFocus();
}

void CabecalhoRecebimento::mostrar(bool lista) {
  // The parts are made before the frame becomes visible, so it is not shown empty; going to the
  // list does not need them and does not make them.
  if (!lista) quadro_.precisarDasPartes();
  ui.frame_NotaFiscal->setVisible(!lista);
  if (!lista) ui.frame_NotaFiscal->raise();
  ui.Frame_PesquisaNFe->setVisible(lista);
  ui.frame_Controles->setVisible(lista);
}

void CabecalhoRecebimento::cmd_NovoRegistro_Click() {
  // Comes first because the entry date further down is written through nota_, which is empty until
  // the parts are made.
  quadro_.precisarDasPartes();
  // With the flag off, the save looks for another invoice with the same number and supplier;
  // document 0 means no invoice is stored yet.
  quadro_.definirAlterandoCabecalho(false);
  quadro_.definirDocumento(0);
  // A new invoice starts from empty boxes, whatever the frame showed.
  if (notas_->quadroAberto()) notas_->fecharQuadroClick();
  notas_->adicionarClick();
  Q_EMIT quadro_.notaNova();
  // Written after the old frame was closed and the new row started, so the date lands in boxes
  // already emptied.
  nota_->txt_DataEntrada->setText(G::DATA_SISTEMA_TEXTO());
  mostrar(false);
}

void CabecalhoRecebimento::cmd_fechar_registro_Click() {
  // The other parts hear of the closing while the invoice is still in the frame. The list is then
  // read again, so that what was saved shows in its row when the list comes back.
  Q_EMIT quadro_.edicaoFechada();
  notas_->fecharQuadroClick();
  CARREGA_LISTVIEW_NOTA_FISCAL_ENTRADA();
  mostrar(true);
}

// The participant picked there comes back through RECEBE_ID_BUSCA.
void CabecalhoRecebimento::cmd_Busca_entidade_Click() { ord::Pesquisa::abrirEntidade(recebimento::kChamador); }

void CabecalhoRecebimento::RECEBE_ID_BUSCA(qint64 idEntidade) {
  quadro_.precisarDasPartes();
  // Must come before the key is set: clearing a filled box emits textChanged, and
  // cbo_fornecedor_Change answers an empty text by setting idFornecedor_ to 0. In the other order
  // the id just received would be lost.
  nota_->cbo_fornecedor->clear();
  idFornecedor_ = idEntidade;
  // From here to the end of the method the box emits no signal, so writing the name does not run
  // the handler that guards the key.
  const QSignalBlocker bloqueio(nota_->cbo_fornecedor);
  nota_->cbo_fornecedor->setText(MDL_LOAD::RETORNA_NOME_ENTIDADE(idEntidade, 0));
}

bool CabecalhoRecebimento::VERIFICA_NF_ENTRADA_IGUAL(qint64 numero, qint64 idFornecedor) {
  // An invoice already stored would be found as its own duplicate, so nothing is asked while
  // editing.
  if (quadro_.alterandoCabecalho()) return false;
  return R::VERIFICA_NF_ENTRADA_IGUAL(ord::CONEXAO_BANCO(), numero, idFornecedor);
}

void CabecalhoRecebimento::cmd_SalvarNFRecebimento_Click() {
  // Also protects the lines below, which use nota_ freely: with no open frame there is nothing to
  // save. The two questions come before the refusals, and the database is written only after all
  // of them have passed.
  if (!notas_->quadroAberto()) return;
  // Each refusal leaves the focus on the box it names.
  const auto recusar = [](const QString& texto, QWidget* caixa) {
    ord::erro(texto, kErro);
    caixa->setFocus();
  };
  const QString numeroTexto = nota_->txt_NNF->text().trimmed();
  if (!numeroTexto.isEmpty()) {
    // Read by the box's rule first (the declared number: at most 9 digits, as
    // the NF-e numbers): a number no invoice has is refused before anything is asked.
    const std::optional<QVariant> numero = notas_->valorDaCaixa(nota_->txt_NNF);
    // A number the box's rule does not accept ends the save here. An empty number skips this whole
    // block and is refused further down.
    if (!numero) return;
    bool igual = false;
    // If the query itself fails the save stops, because an unanswered check must not be taken as
    // "no duplicate".
    if (!ord::semFalha([&] { igual = VERIFICA_NF_ENTRADA_IGUAL(numero->toLongLong(), idFornecedor_); })) return;
    if (igual && !ord::pergunta(QStringLiteral("A nota fiscal de número: ") + nota_->txt_NNF->text() +
                                    QStringLiteral(" já está cadastrado para esse fornecedor.") + kCrLf + kCrLf +
                                    QStringLiteral("Deseja realmente continuar com o mesmo número de Nota Fiscal?"),
                                kAtencao)) {
      nota_->txt_NNF->setFocus();
      return;
    }
  }
  // A question and not a refusal, so an invoice without a key can be saved once the user agrees.
  // It counts characters, not digits: 44 digits typed in groups of four with spaces between them
  // make 54 and bring up the question.
  if (nota_->txt_Chave_NFe->text().size() != 44 &&
      !ord::pergunta(QStringLiteral("A chave da nota fiscal difere de 44 dígitos.") + kCrLf + kCrLf +
                         QStringLiteral("Deseja mesmo continuar?"),
                     kAtencao)) {
    nota_->txt_Chave_NFe->setFocus();
    return;
  }
  // The key decides, not the text in the box, since the key is what the invoice stores.
  if (idFornecedor_ == 0) {
    return recusar(QStringLiteral("Fornecedor Não Encontrado, Adicione uma Fornecedor Cadastrado."), nota_->cbo_fornecedor);
  }
  if (!ord::lerDataBr(nota_->txt_DataEmissao->text().trimmed()).isValid()) {
    return recusar(QStringLiteral("Data de Emissão inválida, Adicione uma Data Válida."), nota_->txt_DataEmissao);
  }
  if (numeroTexto.isEmpty()) {
    return recusar(QStringLiteral("Número inválido da Nota Fiscal, Adicione um Número de Nota Fiscal."), nota_->txt_NNF);
  }
  // On failure the document and the editing flag keep their values, so the next try goes through
  // the same checks as this one.
  if (!SALVAR_RECEBIMENTO_NOTA()) return;
  // From here on the invoice counts as stored: the reload below takes its id from the frame, and a
  // second save is an edit and skips the duplicate check.
  quadro_.definirDocumento(notas_->idGravado());
  quadro_.definirAlterandoCabecalho(true);
  // Reads the stored invoice back into the boxes, which is how the totals worked out during the
  // save reach the screen.
  CARREGA_NOTA_FISCAL_ENTRADA_EDITANDO();
  ord::aviso(QStringLiteral("Salvo com Sucesso"), ord::Icone::Informacao, QStringLiteral("SALVANDO"));
  Q_EMIT quadro_.depositosAConferir();
  // A new freight or insurance moves the amount to pay as an item does.
  Q_EMIT quadro_.titulosAConferir();
}

bool CabecalhoRecebimento::CARREGA_NOTA_FISCAL_ENTRADA_EDITANDO() {
  const qint64 id = quadro_.documento();
  // False means nothing was loaded: either no document is current or the component could not open
  // it. The signal is not emitted in those cases.
  if (id == 0) return false;
  quadro_.precisarDasPartes();
  if (!notas_->editar(id)) return false;
  // The false marks a reload of the invoice in hand; opening one by double click sends true.
  Q_EMIT quadro_.notaMostrada(id, false);
  return true;
}

void CabecalhoRecebimento::cmd_ExcluirNFe_Click() {
  // The invoice deleted is the row the question names: the one selected in the list.
  const qint64 id = notas_->idSelecionado();
  if (id == 0) return;
  // The list may hold no number for the row; the question then shows "NF:" with nothing after it.
  const QVariant numero = notas_->valorSelecionado(QStringLiteral("NUMERO_NFe"));
  const QString pergunta = notas_->valorSelecionado(QStringLiteral("RazaoSocial")).toString() + kCrLf + kCrLf +
                           QStringLiteral(" NF: ") + (numero.isValid() ? numero.toString() : QString()) + kCrLf +
                           kCrLf + QStringLiteral("Deseja realmente Excluir essa Nota Fiscal?");
  if (!ord::pergunta(pergunta, QStringLiteral("EXCLUINDO"))) return;
  // A failure is told inside and does not come back here, so the steps below run either way.
  // Rereading the list shows the real outcome: an invoice that could not be deleted is still
  // there.
  EXCLUIR_NOTA_FISCAL_ENTRADA(id);
  // Lets go of the document, so that no part goes on working with an invoice that has been
  // deleted.
  quadro_.definirDocumento(0);
  CARREGA_LISTVIEW_NOTA_FISCAL_ENTRADA();
  Q_EMIT quadro_.pedidosPedidos();
}

void CabecalhoRecebimento::EXCLUIR_NOTA_FISCAL_ENTRADA(qint64 idNota) {
  // Only ord::Erro is caught; it is shown to the user and the method returns normally.
  try {
    R::EXCLUIR_NOTA(ord::CONEXAO_BANCO(), idNota, G::CARIMBO());
  } catch (const ord::Erro& e) {
    ord::erro(e.texto(), kErro);
  }
}

// Each condition starts with AND, so the text it is added to must already hold one. The values are
// bound by position: a parameter has to be added in the same order as its question mark. Two dates
// and a supplier give three marks and three values.
void CabecalhoRecebimento::filtroLista(QString& condicoes, ord::Params& params) {
  // Both dates or none: a box that holds no date lists every date.
  const QDate inicio = ord::lerDataBr(ui.txt_Data_Inicio->text().trimmed());
  const QDate fim = ord::lerDataBr(ui.txt_Data_Fim->text().trimmed());
  if (inicio.isValid() && fim.isValid()) {
    // Both ends are included, so the same date in the two boxes lists the invoices issued on that
    // day.
    condicoes += QStringLiteral(" AND DATA_EMISSAO >= ? AND DATA_EMISSAO <= ?");
    params << inicio << fim;
  }
  if (!pesquisa_.isEmpty()) {
    // The percent sign put in front makes the name match anywhere, so "silva" also finds a name
    // that has it in the middle. The CNPJ below gets no such sign and matches from its first
    // character.
    if (ui.opt_razaosocial->isChecked()) {
      condicoes += ord::Pesquisa::filtroTexto(QStringLiteral("RazaoSocial"));
      // "%" and "_" typed are searched as characters.
      params << QString(QLatin1Char('%') + ord::Pesquisa::padraoComecaLiteral(pesquisa_));
    } else if (ui.opt_cnpj->isChecked()) {
      condicoes += ord::Pesquisa::filtroTexto(QStringLiteral("CNPJ"));
      params << ord::Pesquisa::padraoComecaLiteral(pesquisa_);
    }
  }
  // 0 stands for no supplier picked and adds no condition.
  if (idEntidadeBusca_ > 0) {
    condicoes += QStringLiteral(" AND ID_ENTIDADE = ?");
    params << idEntidadeBusca_;
  }
}

void CabecalhoRecebimento::IMPUT_DATA() {
  // Despite its name this is the day one month back. Qt shortens a day the month lacks, so 31
  // March gives the last day of February, and the year follows too: 15 January 2024 gives 15
  // December 2023. The next line keeps the year and month and takes day 1: 01/12/2023.
  const QDate hoje = QDate::currentDate().addMonths(-1);
  ui.txt_Data_Inicio->setText(ord::dataBr(QDate(hoje.year(), hoje.month(), 1)));
  ui.txt_Data_Fim->setText(MDL_GLOBAIS::DATA_SISTEMA_TEXTO());
}

void CabecalhoRecebimento::txt_pesquisa_Change(const QString& texto) {
  // The text goes bound to the statement: an apostrophe in a name is searched as typed.
  pesquisa_ = texto;
  CARREGA_LISTVIEW_NOTA_FISCAL_ENTRADA();
}

void CabecalhoRecebimento::cbo_Entidade_Busca_Click(int indice) {
  // The choice serves just to get the key of the entry picked; the filter keeps the id and nothing
  // else.
  ord::EscolhaCombo e;
  e.escolher(*ui.cbo_Entidade_Busca, indice);
  idEntidadeBusca_ = e.id();
  CARREGA_LISTVIEW_NOTA_FISCAL_ENTRADA();
}

void CabecalhoRecebimento::cbo_Entidade_Busca_Change(const QString& texto) {
  // Typing in the box leaves the current filter in place; only emptying it removes the filter.
  // When no filter was set, the list is not read again for nothing.
  if (!texto.trimmed().isEmpty() || idEntidadeBusca_ == 0) return;
  idEntidadeBusca_ = 0;
  CARREGA_LISTVIEW_NOTA_FISCAL_ENTRADA();
}

void CabecalhoRecebimento::lstv_NFeRecebimento_Click() {
  // The component handles the click first, and its selected row then becomes the current document.
  // The header is not opened by a single click.
  notas_->listaClick();
  quadro_.definirDocumento(notas_->idSelecionado());
}

void CabecalhoRecebimento::lstv_NFeRecebimento_DblClick() {
  lstv_NFeRecebimento_Click();
  const qint64 id = notas_->idSelecionado();
  // A double click that leaves no row selected opens nothing.
  if (id == 0) return;
  // The component has no fields to fill until the parts exist, so this comes before editar.
  quadro_.precisarDasPartes();
  // If the invoice cannot be opened the list stays in view and the editing flag is not touched.
  if (!notas_->editar(id)) return;
  // Set before the signal, so that a part answering notaMostrada already finds the frame in
  // editing. The frame is shown last, once the parts have been told.
  quadro_.definirAlterandoCabecalho(true);
  Q_EMIT quadro_.notaMostrada(id, true);
  mostrar(false);
}
