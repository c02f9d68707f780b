#include "purchasing/form_recebimentomaterial.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QTime>
#include <QTreeView>

#include <tuple>

#include "foundation/mdl_funcoes_tela.h"
#include "foundation/mdl_globais.h"
#include "lookups/dialogo_pesquisa.h"
#include "lookups/mdl_load.h"
#include "lookups/pesquisa.h"
#include "platform/banco.h"
#include "platform/formato.h"
#include "platform/nao_encontrado.h"
#include "platform/prompt.h"
#include "platform/regra_coluna.h"
#include "platform/tela.h"
#include "purchasing/mdl_recebimento.h"
#include "screen_kit/campos.h"
#include "ui_form_recebimentomaterial.h"

namespace {

using C = ord::ControleCadastro;
namespace G = MDL_GLOBAIS;
namespace R = MDL_RECEBIMENTO;

using ord::kErro;
const QString kAtencao = QStringLiteral("ATENÇÃO");
const QString kChamador = QStringLiteral("Form_RecebimentoMaterial");
const QString kCrLf = QStringLiteral("\r\n");

using ord::campoChave;
using ord::campoNumeroBr;
using ord::campoValorBr;

// The time of issue, "hh:mm" or "hh:mm:ss"; NULL when empty.
C::Campo campoHora(QWidget* caixa) {
  C::Campo c = C::campoTexto(caixa, QStringLiteral("HORA_EMISSAO"));
  c.gravar = [](const QString& t) -> std::optional<QVariant> {
    const QString s = t.trimmed();
    if (s.isEmpty()) return QVariant();
    QTime h = QTime::fromString(s, QStringLiteral("HH:mm:ss"));
    if (!h.isValid()) h = QTime::fromString(s, QStringLiteral("HH:mm"));
    if (!h.isValid()) return std::nullopt;
    return QVariant(h);
  };
  c.carregar = [](const ord::Linha& l) {
    const QVariant v = l.valor(QStringLiteral("HORA_EMISSAO"));
    if (v.isNull()) return QString();
    const QTime h = QTime::fromString(v.toString().left(8), QStringLiteral("HH:mm:ss"));
    return h.isValid() ? h.toString(QStringLiteral("HH:mm:ss")) : v.toString();
  };
  c.invalido = {QStringLiteral("O texto digitado em \"Hr.Emissão\" não é uma hora."), kErro};
  return c;
}

// A typed text as a LIKE pattern of itself: "%" and "_" are searched as characters.
QString literalLike(const QString& texto) {
  QString t;
  for (const QChar c : texto) {
    if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) t += QLatin1Char('\\');
    t += c;
  }
  return t;
}

QString mascaraCnpj(const QString& cnpj) {
  QString d;
  for (const QChar ch : cnpj) {
    if (ch.isDigit()) d += ch;
  }
  if (d.size() != 14) return cnpj;
  return QStringLiteral("%1.%2.%3/%4-%5").arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
}

}  // namespace

Form_RecebimentoMaterial::Form_RecebimentoMaterial(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::Form_RecebimentoMaterial>()) {
  ui->setupUi(this);
  montarNotas();
  montarItens();
  ligarItens();
  montarTitulos();
  ligarPedidos();

  ord::CaixaPesquisa::icone(ui->cmd_atualizar, QStyle::SP_BrowserReload);
  ord::CaixaPesquisa::icone(ui->cmd_Busca_entidade, QStyle::SP_FileDialogContentsView);
  ord::CaixaPesquisa::icone(ui->cmd_SalvarNFRecebimento_1, QStyle::SP_DialogSaveButton);
  ord::CaixaPesquisa::icone(ui->cmd_load_item_pesquisa, QStyle::SP_FileDialogContentsView);

  connect(ui->cmd_atualizar, &QToolButton::clicked, this, &Form_RecebimentoMaterial::cmd_atualizar_Click);
  connect(ui->opt_razaosocial, &QRadioButton::clicked, this, &Form_RecebimentoMaterial::cmd_atualizar_Click);
  connect(ui->opt_cnpj, &QRadioButton::clicked, this, &Form_RecebimentoMaterial::cmd_atualizar_Click);
  connect(ui->txt_pesquisa, &QLineEdit::textChanged, this, &Form_RecebimentoMaterial::txt_pesquisa_Change);
  connect(ui->lstv_NFeRecebimento, &QTreeView::clicked, this, &Form_RecebimentoMaterial::lstv_NFeRecebimento_Click);
  connect(ui->lstv_NFeRecebimento, &QTreeView::doubleClicked, this,
          &Form_RecebimentoMaterial::lstv_NFeRecebimento_DblClick);
  connect(ui->cbo_Entidade_Busca, &QComboBox::activated, this, &Form_RecebimentoMaterial::cbo_Entidade_Busca_Click);
  connect(ui->cbo_Entidade_Busca, &QComboBox::editTextChanged, this,
          &Form_RecebimentoMaterial::cbo_Entidade_Busca_Change);
  connect(ui->cmd_NovoRegistro, &QToolButton::clicked, this, &Form_RecebimentoMaterial::cmd_NovoRegistro_Click);
  connect(ui->cmd_ExcluirNFe, &QToolButton::clicked, this, &Form_RecebimentoMaterial::cmd_ExcluirNFe_Click);
  connect(ui->cmd_SalvarNFRecebimento, &QToolButton::clicked, this,
          &Form_RecebimentoMaterial::cmd_SalvarNFRecebimento_Click);
  connect(ui->cmd_SalvarNFRecebimento_1, &QToolButton::clicked, this,
          &Form_RecebimentoMaterial::cmd_SalvarNFRecebimento_1_Click);
  connect(ui->cmd_fechar_registro, &QToolButton::clicked, this, &Form_RecebimentoMaterial::cmd_fechar_registro_Click);
  connect(ui->cmd_Busca_entidade, &QToolButton::clicked, this, &Form_RecebimentoMaterial::cmd_Busca_entidade_Click);
  connect(ui->cbo_fornecedor, &QLineEdit::textChanged, this, &Form_RecebimentoMaterial::cbo_fornecedor_Change);

  // Boxes whose key follows a pick from their list, and that let it go when emptied.
  const auto ligar = [this](QComboBox* cbo, ord::EscolhaCombo& escolha) {
    connect(cbo, &QComboBox::activated, this, [cbo, &escolha](int i) { escolha.escolher(*cbo, i); });
    connect(cbo, &QComboBox::editTextChanged, this, [&escolha](const QString& t) {
      if (t.trimmed().isEmpty()) escolha.limpar();
    });
  };
  ligar(ui->cbo_Transportadora, transportadora_);
  ligar(ui->cbo_FormaPagamento, formaPgto_);
  ligar(ui->cbo_CFOPPradrao, cfopPadrao_);
  ligar(ui->cbo_Tipo_Documento, tipoDocumento_);
  ligar(ui->cbo_CentroCusto, ccusto_);
  ligar(ui->cbo_deposito_prod, deposito_);

  ui->cbo_FreteporConta->addItems({QStringLiteral("Emitente"), QStringLiteral("Destinatário")});
  ui->cbo_Meio_Pagamento->addItems(
      {QStringLiteral("01 - Dinheiro"), QStringLiteral("02 - Cheque"), QStringLiteral("03 - Cartão de Crédito"),
       QStringLiteral("04 - Cartão de Débito"), QStringLiteral("05 - Cartão Loja"),
       QStringLiteral("10 - Vale Alimentação"), QStringLiteral("11 - Vale Refeição"),
       QStringLiteral("12 - Vale Presente"), QStringLiteral("13 - Vale Combustível"),
       QStringLiteral("15 - Boleto Bancário"), QStringLiteral("90 - Sem Pagamento"),
       QStringLiteral("99 - Outros    ")});
  ui->cbo_FreteporConta->setCurrentIndex(-1);
  ui->cbo_Meio_Pagamento->setCurrentIndex(-1);

  namespace P = ord::Pesquisa;
  P::registrarRecebedor(P::Dialogo::Entidade, kChamador, [this](qint64 id) { RECEBE_ID_BUSCA(id); });
  ord::FiltroTeclado::instalar(this);
  mostrarLista();
}

Form_RecebimentoMaterial::~Form_RecebimentoMaterial() {
  namespace P = ord::Pesquisa;
  P::removerRecebedor(P::Dialogo::Entidade, kChamador);
}

// ---------------------------------------------------------------- the header component

void Form_RecebimentoMaterial::montarNotas() {
  C::Campo fornecedor = C::campoTexto(ui->cbo_fornecedor, QStringLiteral("ID_ENTIDADE"));
  fornecedor.gravar = [this](const QString&) -> std::optional<QVariant> { return QVariant(idFornecedor_); };
  fornecedor.carregar = [this](const ord::Linha& l) {
    const qint64 id = l.inteiro(QStringLiteral("ID_ENTIDADE"));
    const QString nome = MDL_LOAD::RETORNA_NOME_ENTIDADE(id, 0);
    // The box's Change lets the supplier go; the row's supplier is set after it.
    idFornecedor_ = id;
    return nome;
  };
  std::vector<C::Campo> campos = {
      fornecedor,
      C::campo(ui->txt_NNF,
               {.coluna = QStringLiteral("NUMERO_NFe"), .rotulo = QStringLiteral("Nº NF-e"),
                .fonte = ord::Fonte::Inteiro, .vazio = ord::Vazio::Nulo},
               {.titulo = kErro}),
      C::campoTexto(ui->txt_Serie, QStringLiteral("SERIE"), 10),
      C::campoData(ui->txt_DataEmissao, QStringLiteral("DATA_EMISSAO"),
                   {QStringLiteral("Data de Emissão inválida, Adicione uma Data Válida."), kErro}),
      campoHora(ui->txt_HoraEmissao),
      ord::campoDataBr(ui->txt_DataEntrada, QStringLiteral("DATA_ENTRADA"), QStringLiteral("Data Entrada")),
      C::campoTexto(ui->txt_EspecieNf, QStringLiteral("ESPECIE_VOLUME"), 60),
      C::campoTexto(ui->txt_Marca, QStringLiteral("MARCA_VOLUME"), 60),
      campoNumeroBr(ui->txt_QuantidadeVolume, QStringLiteral("QUANT_VOLUME"), QStringLiteral("Qde.Volume")),
      campoNumeroBr(ui->txt_NumeroVolume, QStringLiteral("NUMERACAO_VOLUME"), QStringLiteral("Nº.Volume")),
      campoNumeroBr(ui->txt_PesoBruto, QStringLiteral("PESO_BRUTO"), QStringLiteral("Peso Bruto")),
      campoNumeroBr(ui->txt_PesoLiquido, QStringLiteral("PESO_LIQUIDO"), QStringLiteral("Peso Liq")),
      campoChave(ui->cbo_Transportadora, QStringLiteral("ID_ENTIDADE_TRANSP"), transportadora_,
                 [](qint64 id) { return MDL_LOAD::RETORNA_NOME_ENTIDADE(id, 0); }),
      C::campoTexto(ui->cbo_FreteporConta, QStringLiteral("MODALIDADE_FRETE"), 60),
      campoValorBr(ui->txt_ValorFrete, QStringLiteral("TT_VALOR_FRETE"), QStringLiteral("Valor Frete")),
      campoValorBr(ui->txt_ValorSeguro, QStringLiteral("TT_VALOR_SEGURO"), QStringLiteral("Valor Seguro")),
      campoChave(ui->cbo_FormaPagamento, QStringLiteral("ID_FORMA_PGTO"), formaPgto_,
                 [](qint64 id) { return MDL_LOAD::RETORNA_FORMA_PGTO(id); }),
      C::campoTexto(ui->cbo_Meio_Pagamento, QStringLiteral("MODO_PAGAMENTO"), 60),
      campoChave(ui->cbo_CFOPPradrao, QStringLiteral("ID_CFOP_PADRAO"), cfopPadrao_,
                 [](qint64 id) { return MDL_LOAD::RETORNA_CFOP(id); }),
      campoChave(ui->cbo_Tipo_Documento, QStringLiteral("ID_TIPO_DOCUMENTO"), tipoDocumento_,
                 [](qint64 id) { return MDL_LOAD::RETORNA_DOCUMENTO_ELETRONICO(id, 0); }),
      C::campoTexto(ui->txt_Chave_NFe, QStringLiteral("CHAVE_NFE"), 100),
      campoValorBr(ui->txt_ValorOutros, QStringLiteral("TT_OUTRAS"), QStringLiteral("Valor Outros")),
      campoValorBr(ui->txt_ISS, QStringLiteral("TT_ISS"), QStringLiteral("Valor ISS")),
      campoValorBr(ui->txt_INSS, QStringLiteral("TT_INSS"), QStringLiteral("Valor do INSS")),
      campoValorBr(ui->txt_PIS, QStringLiteral("TT_PIS"), QStringLiteral("Valor PIS/PASEP")),
      campoValorBr(ui->txt_COFINS, QStringLiteral("TT_COFINS"), QStringLiteral("Valor COFINS")),
      campoValorBr(ui->txt_CSLL, QStringLiteral("TT_CSLL"), QStringLiteral("Valor CSLL")),
      campoValorBr(ui->txt_IR, QStringLiteral("TT_IR"), QStringLiteral("Valor IR")),
  };
  // The totals the items give: shown, never written from the boxes.
  for (QWidget* w : {static_cast<QWidget*>(ui->txt_tt_produtos), static_cast<QWidget*>(ui->txt_Total_Desconto),
                     static_cast<QWidget*>(ui->txt_Total_Fatura), static_cast<QWidget*>(ui->txt_ValorIPI),
                     static_cast<QWidget*>(ui->txt_BaseICMS), static_cast<QWidget*>(ui->txt_ValorICMS),
                     static_cast<QWidget*>(ui->txt_BaseSubICMS), static_cast<QWidget*>(ui->txt_ValorSubsICMS),
                     static_cast<QWidget*>(ui->txt_TotalNF)}) {
    campos.push_back(ord::campoSoLimpa(w));
  }
  const auto moeda = [](const QString& titulo, const QString& coluna, int largura) {
    return ord::Coluna::numero(titulo, coluna, largura, QStringLiteral("###,##0.00"));
  };
  ord::Coluna cnpj = ord::Coluna::calculo(QStringLiteral("CNPJ"), 2000, Qt::AlignLeft, [](const ord::LinhaLista& l) {
    return mascaraCnpj(l.texto(QStringLiteral("CNPJ")));
  });
  notas_ = new C(
      {
          .tabela = R::TABELA_NOTA(),
          .fonte = QStringLiteral("CON_NOTA_FISCAL_ENTRADA"),
          .ordem = QStringLiteral("DATA_EMISSAO DESC NULLS LAST, ID_NOTA_FISCAL_ENTRADA DESC"),
          .lista = ui->lstv_NFeRecebimento,
          .quadro = ui->frame_NotaFiscal,
          .adicionar = ui->cmd_NovoRegistro,
          .excluir = ui->cmd_ExcluirNFe,
          .salvar = ui->cmd_SalvarNFRecebimento,
          .fechar = ui->cmd_fechar_registro,
          .colunas = {ord::Coluna::texto(QStringLiteral("Fornecedor / Cliente"), QStringLiteral("RazaoSocial"), 6500),
                      cnpj,
                      ord::Coluna::inteiro(QStringLiteral("N° NFe"), QStringLiteral("NUMERO_NFe"), 1440,
                                           Qt::AlignCenter),
                      ord::Coluna::data(QStringLiteral("Dt.Receb."), QStringLiteral("DATA_ENTRADA"), 1440),
                      ord::Coluna::data(QStringLiteral("Dt. Emissão"), QStringLiteral("DATA_EMISSAO"), 1440),
                      moeda(QStringLiteral("Valor NFe"), QStringLiteral("TT_VALOR_NOTA"), 1440),
                      ord::Coluna::oculto(QStringLiteral("CNPJ"))},
          .campos = std::move(campos),
          .filtraEmpresa = true,
          .gravaEmpresa = true,
          .abreNoDuploClique = false,
          .botoesDaTela = ord::BotaoDaTela::Adicionar | ord::BotaoDaTela::Excluir | ord::BotaoDaTela::Salvar |
                          ord::BotaoDaTela::Fechar | ord::BotaoDaTela::DuploClique,
          .tituloErro = kErro,
      },
      ganchosNotas_,
      this);
}

void Form_RecebimentoMaterial::GanchosNotas::filtroLista(QString& condicoes, ord::Params& params) {
  // Both dates or none: a box that holds no date lists every date.
  const QDate inicio = ord::lerDataBr(t.ui->txt_Data_Inicio->text().trimmed());
  const QDate fim = ord::lerDataBr(t.ui->txt_Data_Fim->text().trimmed());
  if (inicio.isValid() && fim.isValid()) {
    condicoes += QStringLiteral(" AND DATA_EMISSAO >= ? AND DATA_EMISSAO <= ?");
    params << inicio << fim;
  }
  if (!t.pesquisa_.isEmpty()) {
    if (t.ui->opt_razaosocial->isChecked()) {
      condicoes += ord::Pesquisa::filtroTexto(QStringLiteral("RazaoSocial"));
      params << QString(QLatin1Char('%') + literalLike(t.pesquisa_) + QLatin1Char('%'));
    } else if (t.ui->opt_cnpj->isChecked()) {
      condicoes += ord::Pesquisa::filtroTexto(QStringLiteral("CNPJ"));
      params << QString(literalLike(t.pesquisa_) + QLatin1Char('%'));
    }
  }
  if (t.idEntidadeBusca_ > 0) {
    condicoes += QStringLiteral(" AND ID_ENTIDADE = ?");
    params << t.idEntidadeBusca_;
  }
}

void Form_RecebimentoMaterial::GanchosNotas::aoLimpar() {
  t.idFornecedor_ = 0;
  t.transportadora_.limpar();
  t.formaPgto_.limpar();
  t.cfopPadrao_.limpar();
  t.tipoDocumento_.limpar();
}

void Form_RecebimentoMaterial::GanchosNotas::carregarQuadro(const ord::Linha& l) {
  t.notas_->carregarPadrao(l);
  const std::pair<QLineEdit*, const char*> totais[] = {
      {t.ui->txt_tt_produtos, "TT_VALOR_PRODUTOS"}, {t.ui->txt_Total_Desconto, "TT_DESCONTO"},
      {t.ui->txt_Total_Fatura, "TT_VALOR_FATURA"},  {t.ui->txt_ValorIPI, "TT_VALOR_IPI"},
      {t.ui->txt_BaseICMS, "TT_BC_ICMS"},           {t.ui->txt_ValorICMS, "TT_VALOR_ICMS"},
      {t.ui->txt_BaseSubICMS, "TT_BC_ICMS_ST"},     {t.ui->txt_ValorSubsICMS, "TT_VALOR_ICMS_ST"},
      {t.ui->txt_TotalNF, "TT_VALOR_NOTA"}};
  for (const auto& [caixa, coluna] : totais) {
    const QString c = QLatin1String(coluna);
    caixa->setText(l.nulo(c) ? QString() : ord::formatarMoeda(l.numero(c)));
  }
}

// An invoice deleted at another workstation is not written again.
void Form_RecebimentoMaterial::GanchosNotas::antesDeGravar(ord::Banco& b) {
  if (t.notas_->idEdicao() > 0) R::TRAVA_NOTA(b, t.notas_->idEdicao());
}

bool Form_RecebimentoMaterial::GanchosNotas::valoresDoQuadro(ord::Valores& v) {
  if (!t.notas_->valoresPadrao(v)) return false;
  const auto freteSeguro = t.freteESeguro();
  if (!freteSeguro) return false;
  t.freteSeguro_ = *freteSeguro;
  return true;
}

void Form_RecebimentoMaterial::GanchosNotas::gravarJunto(ord::Banco& b, qint64 id) {
  R::CALCULA_VALOR_TOTAL_NOTA_FISCAL_ENTRADA(b, id, t.freteSeguro_.first, t.freteSeguro_.second);
}

std::optional<std::pair<double, double>> Form_RecebimentoMaterial::freteESeguro() {
  std::pair<double, double> r;
  for (const auto& [caixa, rotulo, valor] : {std::tuple{ui->txt_ValorFrete, "Valor Frete", &r.first},
                                             std::tuple{ui->txt_ValorSeguro, "Valor Seguro", &r.second}}) {
    const QString texto = caixa->text().trimmed();
    const std::optional<double> n = ord::lerNumeroBr(texto);
    if (!texto.isEmpty() && !n) {
      ord::erro(ord::mensagemNumeroInvalido(QString::fromUtf8(rotulo)), kErro);
      caixa->setFocus();
      return std::nullopt;
    }
    *valor = n.value_or(0);
  }
  return r;
}

void Form_RecebimentoMaterial::avisarTitulosDesatualizados() {
  if (idNfEntradaAtual_ == 0) return;
  try {
    if (const auto d = R::TITULOS_DESATUALIZADOS(ord::CONEXAO_BANCO(), idNfEntradaAtual_)) {
      ord::aviso(R::MSG_TITULOS_DESATUALIZADOS.arg(ord::formatarMoeda(d->soma), ord::formatarMoeda(d->total)),
                 ord::Icone::Exclamacao, kAtencao);
    }
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
}

void Form_RecebimentoMaterial::avisarItensSemDeposito() {
  if (idNfEntradaAtual_ == 0) return;
  try {
    if (const auto aviso = R::AVISO_ITENS_SEM_DEPOSITO(ord::CONEXAO_BANCO(), idNfEntradaAtual_)) {
      ord::aviso(*aviso, ord::Icone::Exclamacao, kAtencao);
    }
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
}

// ---------------------------------------------------------------- load, keys, list

void Form_RecebimentoMaterial::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  if (!carregada_) Form_Load();
}

void Form_RecebimentoMaterial::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  try {
    MDL_LOAD::COMPLETAR_COMBO_ENTIDADES(*ui->cbo_Entidade_Busca, 2);
    MDL_LOAD::LOAD_COMBO_FORMA_PGTO(*ui->cbo_FormaPagamento);
    MDL_LOAD::COMPLETAR_COMBO_ENTIDADES(*ui->cbo_Transportadora, 2);
    MDL_LOAD::LOAD_COMBO_CFOP(*ui->cbo_CFOPPradrao);
    MDL_LOAD::LOAD_COMBO_DOCUMENTOS_ELETRONICOS(*ui->cbo_Tipo_Documento);
    MDL_LOAD::LOAD_COMBO_CFOP(*ui->cbo_CFOPProduto);
    MDL_LOAD::LOAD_COMBO_UNIDADES(*ui->cbo_UN_Item);
    MDL_LOAD::LOAD_COMBO_CCUSTO(*ui->cbo_CentroCusto);
    MDL_LOAD::LOAD_COMBO_DEPOSITOS(*ui->cbo_deposito_prod);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
  for (QComboBox* c : {ui->cbo_Entidade_Busca, ui->cbo_Transportadora, ui->cbo_FormaPagamento, ui->cbo_CFOPPradrao,
                       ui->cbo_Tipo_Documento}) {
    const QSignalBlocker bloqueio(c);
    c->setCurrentIndex(-1);
    c->clearEditText();
  }
  IMPUT_DATA();
  idEntidadeBusca_ = 0;
  itens_->iniciar();
  titulos_->iniciar();
  notas_->iniciar();
  CARREGA_COMBO_PEDIDOS();
  mostrarLista();
  Form_Activate();
  ord::ligarAtivacao(this, [this] { Form_Activate(); });
}

void Form_RecebimentoMaterial::Form_Activate() {
  // An item registered meanwhile can be picked; what the boxes show, and the
  // product picked, stay as they were.
  for (const auto& [cbo, campo] : {std::pair{ui->cbo_Produtos, 3}, std::pair{ui->cbo_Produtos_Codigo, 1}}) {
    const QSignalBlocker bloqueio(cbo);
    const QString texto = cbo->currentText();
    try {
      MDL_LOAD::LOAD_COMBO_ITENS(*cbo, campo, 2);
    } catch (const ord::ErroBanco& e) {
      ord::erro(e.texto(), kErro);
    }
    cbo->setCurrentIndex(-1);
    cbo->setEditText(texto);
  }
}

void Form_RecebimentoMaterial::IMPUT_DATA() {
  // From the first day of last month (the workstation's clock) to the system date.
  const QDate hoje = QDate::currentDate().addMonths(-1);
  ui->txt_Data_Inicio->setText(ord::dataBr(QDate(hoje.year(), hoje.month(), 1)));
  ui->txt_Data_Fim->setText(G::DATA_SISTEMA_TEXTO());
}

void Form_RecebimentoMaterial::CARREGA_LISTVIEW_NOTA_FISCAL_ENTRADA() {
  notas_->carregarLista();
}

void Form_RecebimentoMaterial::txt_pesquisa_Change(const QString& texto) {
  // The text goes bound to the statement: an apostrophe in a name is searched as typed.
  pesquisa_ = texto;
  CARREGA_LISTVIEW_NOTA_FISCAL_ENTRADA();
}

void Form_RecebimentoMaterial::cbo_Entidade_Busca_Click(int indice) {
  ord::EscolhaCombo e;
  e.escolher(*ui->cbo_Entidade_Busca, indice);
  idEntidadeBusca_ = e.id();
  CARREGA_LISTVIEW_NOTA_FISCAL_ENTRADA();
}

void Form_RecebimentoMaterial::cbo_Entidade_Busca_Change(const QString& texto) {
  if (!texto.trimmed().isEmpty() || idEntidadeBusca_ == 0) return;
  idEntidadeBusca_ = 0;
  CARREGA_LISTVIEW_NOTA_FISCAL_ENTRADA();
}

void Form_RecebimentoMaterial::lstv_NFeRecebimento_Click() {
  notas_->listaClick();
  idNfEntradaAtual_ = notas_->idSelecionado();
}

void Form_RecebimentoMaterial::lstv_NFeRecebimento_DblClick() {
  lstv_NFeRecebimento_Click();
  const qint64 id = notas_->idSelecionado();
  if (id == 0 || !notas_->editar(id)) return;
  idNfEntradaAtual_ = id;
  alterando_ = true;
  itens_->definirPai(id);
  titulos_->definirPai(id);
  mostrarEdicao();
}

bool Form_RecebimentoMaterial::eventFilter(QObject* alvo, QEvent* ev) {
  if (ev->type() == QEvent::FocusOut &&
      (alvo == ui->txt_Quantidade || alvo == ui->txt_ValorUnitario || alvo == ui->txt_Desconto ||
       alvo == ui->txt_IPI || alvo == ui->txt_ICMS)) {
    CALCULA_VALOR_SUBTOTAL_ITEM();
  } else if (ev->type() == QEvent::FocusIn && (alvo == ui->txt_IPI || alvo == ui->txt_ICMS)) {
    static_cast<QLineEdit*>(alvo)->selectAll();
  }
  return QWidget::eventFilter(alvo, ev);
}

void Form_RecebimentoMaterial::mostrarLista() {
  ui->frame_NotaFiscal->hide();
  ui->Frame_PesquisaNFe->show();
  ui->frame_Controles->show();
}

void Form_RecebimentoMaterial::mostrarEdicao() {
  ui->Frame_PesquisaNFe->hide();
  ui->frame_Controles->hide();
  ui->frame_NotaFiscal->show();
  ui->frame_NotaFiscal->raise();
}

// ---------------------------------------------------------------- header

void Form_RecebimentoMaterial::cmd_NovoRegistro_Click() {
  alterando_ = false;
  idNfEntradaAtual_ = 0;
  // A new invoice starts from empty boxes, whatever the frame showed.
  if (notas_->quadroAberto()) notas_->fecharQuadroClick();
  notas_->adicionarClick();
  itens_->fecharQuadroClick();
  itens_->definirPai(0);
  titulos_->fecharQuadroClick();
  titulos_->definirPai(0);
  ui->txt_DataEntrada->setText(G::DATA_SISTEMA_TEXTO());
  mostrarEdicao();
}

void Form_RecebimentoMaterial::cmd_fechar_registro_Click() {
  itens_->fecharQuadroClick();
  notas_->fecharQuadroClick();
  CARREGA_LISTVIEW_NOTA_FISCAL_ENTRADA();
  mostrarLista();
}

void Form_RecebimentoMaterial::cmd_Busca_entidade_Click() { ord::Pesquisa::abrirEntidade(kChamador); }

void Form_RecebimentoMaterial::RECEBE_ID_BUSCA(qint64 idEntidade) {
  ui->cbo_fornecedor->clear();
  idFornecedor_ = idEntidade;
  const QSignalBlocker bloqueio(ui->cbo_fornecedor);
  ui->cbo_fornecedor->setText(MDL_LOAD::RETORNA_NOME_ENTIDADE(idEntidade, 0));
}

void Form_RecebimentoMaterial::cbo_fornecedor_Change(const QString& texto) {
  if (texto.isEmpty()) idFornecedor_ = 0;
}

bool Form_RecebimentoMaterial::VERIFICA_NF_ENTRADA_IGUAL(qint64 numero, qint64 idFornecedor) {
  if (alterando_) return false;
  return R::VERIFICA_NF_ENTRADA_IGUAL(ord::CONEXAO_BANCO(), numero, idFornecedor);
}

void Form_RecebimentoMaterial::cmd_SalvarNFRecebimento_Click() {
  if (!notas_->quadroAberto()) return;
  const QString numeroTexto = ui->txt_NNF->text().trimmed();
  if (!numeroTexto.isEmpty()) {
    bool inteiro = false;
    const qint64 numero = numeroTexto.toLongLong(&inteiro);
    if (!inteiro) {
      ord::erro(QStringLiteral("O texto digitado em \"Nº NF-e\" não é um número."), kErro);
      ui->txt_NNF->setFocus();
      return;
    }
    try {
      if (VERIFICA_NF_ENTRADA_IGUAL(numero, idFornecedor_) &&
          !ord::pergunta(QStringLiteral("A nota fiscal de número: ") + ui->txt_NNF->text() +
                             QStringLiteral(" já está cadastrado para esse fornecedor.") + kCrLf + kCrLf +
                             QStringLiteral("Deseja realmente continuar com o mesmo número de Nota Fiscal?"),
                         kAtencao)) {
        ui->txt_NNF->setFocus();
        return;
      }
    } catch (const ord::ErroBanco& e) {
      ord::erro(e.texto(), kErro);
      return;
    }
  }
  if (ui->txt_Chave_NFe->text().size() != 44 &&
      !ord::pergunta(QStringLiteral("A chave da nota fiscal difere de 44 dígitos.") + kCrLf + kCrLf +
                         QStringLiteral("Deseja mesmo continuar?"),
                     kAtencao)) {
    ui->txt_Chave_NFe->setFocus();
    return;
  }
  if (idFornecedor_ == 0) {
    ord::erro(QStringLiteral("Fornecedor Não Encontrado, Adicione uma Fornecedor Cadastrado."), kErro);
    ui->cbo_fornecedor->setFocus();
    return;
  }
  if (!ord::lerDataBr(ui->txt_DataEmissao->text().trimmed()).isValid()) {
    ord::erro(QStringLiteral("Data de Emissão inválida, Adicione uma Data Válida."), kErro);
    ui->txt_DataEmissao->setFocus();
    return;
  }
  if (numeroTexto.isEmpty()) {
    ord::erro(QStringLiteral("Número inválido da Nota Fiscal, Adicione um Número de Nota Fiscal."), kErro);
    ui->txt_NNF->setFocus();
    return;
  }
  if (!SALVAR_RECEBIMENTO_NOTA()) return;
  idNfEntradaAtual_ = notas_->idGravado();
  alterando_ = true;
  CARREGA_NOTA_FISCAL_ENTRADA_EDITANDO();
  ord::aviso(QStringLiteral("Salvo com Sucesso"), ord::Icone::Informacao, QStringLiteral("SALVANDO"));
  avisarItensSemDeposito();
  // A new freight or insurance moves the amount to pay as an item does.
  avisarTitulosDesatualizados();
}

bool Form_RecebimentoMaterial::CARREGA_NOTA_FISCAL_ENTRADA_EDITANDO() {
  if (idNfEntradaAtual_ == 0 || !notas_->editar(idNfEntradaAtual_)) return false;
  if (itens_->pai() != idNfEntradaAtual_) itens_->definirPai(idNfEntradaAtual_);
  if (titulos_->pai() != idNfEntradaAtual_) titulos_->definirPai(idNfEntradaAtual_);
  return true;
}

bool Form_RecebimentoMaterial::CALCULA_VALOR_TOTAL_NOTA_FISCAL_ENTRADA() {
  if (idNfEntradaAtual_ == 0) return false;
  try {
    ord::Banco& b = ord::CONEXAO_BANCO();
    const auto freteSeguro = freteESeguro();
    if (!freteSeguro) return false;
    ord::Transacao t(b);
    R::CALCULA_VALOR_TOTAL_NOTA_FISCAL_ENTRADA(b, idNfEntradaAtual_, freteSeguro->first, freteSeguro->second);
    t.confirmar();
    return true;
  } catch (const ord::Erro& e) {
    ord::erro(e.texto(), kErro);
    return false;
  }
}

void Form_RecebimentoMaterial::cmd_ExcluirNFe_Click() {
  // The invoice deleted is the row the question names: the one selected in the list.
  const qint64 id = notas_->idSelecionado();
  if (id == 0) return;
  const QVariant numero = notas_->valorSelecionado(QStringLiteral("NUMERO_NFe"));
  const QString pergunta = notas_->valorSelecionado(QStringLiteral("RazaoSocial")).toString() + kCrLf + kCrLf +
                           QStringLiteral(" NF: ") + (numero.isValid() ? numero.toString() : QString()) + kCrLf +
                           kCrLf + QStringLiteral("Deseja realmente Excluir essa Nota Fiscal?");
  if (!ord::pergunta(pergunta, QStringLiteral("EXCLUINDO"))) return;
  try {
    R::EXCLUIR_NOTA(ord::CONEXAO_BANCO(), id, G::CARIMBO());
  } catch (const ord::Erro& e) {
    ord::erro(e.texto(), kErro);
  }
  idNfEntradaAtual_ = 0;
  CARREGA_LISTVIEW_NOTA_FISCAL_ENTRADA();
  CARREGA_COMBO_PEDIDOS();
}
