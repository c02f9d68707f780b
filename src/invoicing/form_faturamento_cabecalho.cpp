#include "invoicing/form_faturamento_cabecalho.h"

#include <QRegularExpression>

#include <algorithm>
#include <memory>

#include "foundation/mdl_globais.h"
#include "invoicing/codigos_nfe.h"
#include "invoicing/textos_faturamento.h"
#include "lookups/mdl_load.h"
#include "lookups/mdl_load_lido.h"
#include "platform/formato.h"
#include "platform/recusa.h"
#include "platform/transacao_leitura.h"

namespace G = MDL_GLOBAIS;

namespace {

using faturamento::definir;
using faturamento::esvaziar;
using faturamento::kErro;
using faturamento::kErroPonto;

using C = ord::ControleCadastro;

const QString kNaoEncontrada = QStringLiteral("Nota Fiscal não encontrada");

// The header's tab, shown first; the tab of the totals, the key, the last
// changes and the receivables.
constexpr int kAbaCabecalho = 0;
constexpr int kAbaTotais = 2;

// The navigation list: the company's 250 invoices with the highest numbers,
// highest first (an invoice without number last).
const QString kOrdemNavegacao = QStringLiteral("NUMERO_NFe DESC NULLS LAST, ID_NOTA_FISCAL_SAIDA DESC");
constexpr qint64 kNotasNavegacao = 250;

// The invoice row's columns the load reads, each found by its position in the
// row: the positions are found once for the statement, where finding about a
// hundred names in a row of over a hundred columns at every invoice shown was
// a twentieth of a step.
namespace col {
enum Coluna : int {
  ID_ENTIDADE_CLIENTE, ID_ENTIDADE_TRANSP, ID_FORMA_PGTO, ID_TERMO_FISCAL, CANCELADA, DEVOLUCAO, NUMERO_NFe,
  DATA_EMISSAO, HORA_EMISSAO, DATA_SAIDA, HORA_SAIDA, SERIE, TIPO_OPERACAO, DESTINO_OPERACAO, TIPO_EMISSAO,
  FINALIDADE_EMISSAO, CONSUMIDOR_FINAL, TIPO_PAGAMENTO, ID_ENTIDADE_END, MODALIDADE_FRETE, PLACA_VEICULO,
  SIGLA_UF_PLACA, RNTC_VEICULO, PESO_BRUTO, PESO_LIQUIDO, QUANT_VOLUME, NUMERACAO_VOLUME, ESPECIE_VOLUME,
  MARCA_VOLUME, OBS, MOTIVO_CANCELAMENTO, NATUREZA_OPERACAO, BA02_refNFe, MEIO_PAGAMENTO, MEIO_PAGAMENTO_DESCRICAO,
  ID_MODELO_NFe, ID_ENTIDADE_MARKETPLACE, ChaveXML,
  // The totals, in the order of the tab's boxes (totais_).
  TOTAIS, kTotal = TOTAIS + 29
};
}  // namespace col

const std::vector<int>& posicoesDaNota(const ord::Linha& l) {
  // In the order of col::Coluna.
  static constexpr const char* kNomes[] = {
      "ID_ENTIDADE_CLIENTE", "ID_ENTIDADE_TRANSP", "ID_FORMA_PGTO", "ID_TERMO_FISCAL", "CANCELADA", "DEVOLUCAO",
      "NUMERO_NFe", "DATA_EMISSAO", "HORA_EMISSAO", "DATA_SAIDA", "HORA_SAIDA", "SERIE", "TIPO_OPERACAO",
      "DESTINO_OPERACAO", "TIPO_EMISSAO", "FINALIDADE_EMISSAO", "CONSUMIDOR_FINAL", "TIPO_PAGAMENTO",
      "ID_ENTIDADE_END", "MODALIDADE_FRETE", "PLACA_VEICULO", "SIGLA_UF_PLACA", "RNTC_VEICULO", "PESO_BRUTO",
      "PESO_LIQUIDO", "QUANT_VOLUME", "NUMERACAO_VOLUME", "ESPECIE_VOLUME", "MARCA_VOLUME", "OBS",
      "MOTIVO_CANCELAMENTO", "NATUREZA_OPERACAO", "BA02_refNFe", "MEIO_PAGAMENTO", "MEIO_PAGAMENTO_DESCRICAO",
      "ID_MODELO_NFe", "ID_ENTIDADE_MARKETPLACE", "ChaveXML",
      "TT_BC_ICMS", "TT_VALOR_ICMS", "TT_BC_ICMS_Deson", "TT_VALOR_ICMS_Deson", "TT_BC_ICMS_ST", "TT_VALOR_ICMS_ST",
      "TT_BC_IPI", "TT_VALOR_IPI", "TT_BC_PIS", "TT_VALOR_PIS", "TT_BC_COFINS", "TT_VALOR_COFINS", "TT_BC_II",
      "TT_VALOR_II", "TT_VALOR_FCP", "TT_VALOR_FCP_ST", "TT_VALOR_FCP_ST_Ret", "TT_VALOR_IPI_DEVOL",
      "TT_VALOR_DESCONTO", "TT_OUTRAS", "TT_VALOR_FRETE", "TT_VALOR_SEGURO", "TT_VALOR_TRIB", "TT_VALOR_PRODUTOS",
      "TT_VALOR_FATURA", "TT_VALOR_NOTA", "TT_VALOR_ICMS_UF_Remet", "TT_VALOR_ICMS_UF_Dest", "TT_VALOR_FCP_UF_Dest"};
  static_assert(std::size(kNomes) == col::kTotal);
  static ord::PosicoesColunas p(kNomes);
  return p.em(l);
}

// The customer's live addresses, read with the invoice, for both: the delivery
// places the box offers, and its main address (the first "Principal" by key,
// as MDL_NF_SAIDA::ENDERECO_PRINCIPAL takes it; nullptr when it has none).
// The box is not emptied first: offering the kinds it offered for the invoice
// before, it keeps the entry shown (the next invoice's delivery place is
// mostly of the same kind, and its line is then not written twice); otherwise
// it is filled anew with nothing shown. Either way it waits with the load's
// other boxes for its entry, emptied if none is given.
const ord::Linha* enderecosDoCliente(QComboBox* locais, qint64 cliente, const std::vector<ord::Linha>& enderecos) {
  {
    const QSignalBlocker bloqueio(locais);
    MDL_LOAD::LOAD_COMBO_TIPOS_ENDERECO(*locais, cliente, enderecos);
  }
  const ord::Linha* principal = nullptr;
  const QString chave = QStringLiteral("ID_ENTIDADE_END");
  for (const ord::Linha& e : enderecos) {
    if (e.logico(QStringLiteral("PRINCIPAL")) && (principal == nullptr || e.inteiro(chave) < principal->inteiro(chave))) {
      principal = &e;
    }
  }
  return principal;
}

}  // namespace

CabecalhoNota::CabecalhoNota(QuadroNota& quadro, Ui::Form_FATURAMENTO* controles, EstadoNota& nota)
    : ParteFaturamento(quadro), ui(ControlesCabecalho::de(controles)), nota_(nota) {
  quadro_.responder(static_cast<CabecalhoDaNota&>(*this));
  // The number, the dates and times and the customer change on every step
  // over the invoices, and each text set is laid out at once. Latin text
  // needs no shaping (only the font's kerning pairs are lost): without it a
  // box takes half the time to set.
  for (QLineEdit* e :
       {ui.txt_NFe, ui.txt_DataEmisao, ui.txt_HrEmissao, ui.txt_DataSaida, ui.txt_HrSaida, ui.txt_Entidade}) {
    QFont f = e->font();
    f.setStyleStrategy(QFont::PreferNoShaping);
    e->setFont(f);
  }
  // The buttons that move over, open, search or start an invoice: held while
  // an invoice or an item is open.
  quadro_.botoesDoDocumento(
      {ui.cmd_nf_anterior, ui.cmd_nf_proxima, ui.cmd_NovoRegistro, ui.cmd_Editar_NF, ui.cmd_pesquisa_NF});
  totais_ = {ui.TXT_TOTAL_NF_0,  ui.TXT_TOTAL_NF_1,  ui.TXT_TOTAL_NF_2,  ui.TXT_TOTAL_NF_3,  ui.TXT_TOTAL_NF_4,
             ui.TXT_TOTAL_NF_5,  ui.TXT_TOTAL_NF_6,  ui.TXT_TOTAL_NF_7,  ui.TXT_TOTAL_NF_8,  ui.TXT_TOTAL_NF_9,
             ui.TXT_TOTAL_NF_10, ui.TXT_TOTAL_NF_11, ui.TXT_TOTAL_NF_12, ui.TXT_TOTAL_NF_13, ui.TXT_TOTAL_NF_14,
             ui.TXT_TOTAL_NF_15, ui.TXT_TOTAL_NF_16, ui.TXT_TOTAL_NF_17, ui.TXT_TOTAL_NF_18, ui.TXT_TOTAL_NF_19,
             ui.TXT_TOTAL_NF_20, ui.TXT_TOTAL_NF_21, ui.TXT_TOTAL_NF_22, ui.TXT_TOTAL_NF_23, ui.TXT_TOTAL_NF_24,
             ui.TXT_TOTAL_NF_25, ui.TXT_TOTAL_NF_26, ui.TXT_TOTAL_NF_27, ui.TXT_TOTAL_NF_28};
  // What a load writes: the header's boxes and its two labels; without the
  // totals tab's, which wait while that tab is not shown.
  QList<QWidget*> carga = caixasCabecalho();
  carga << ui.lbl_nome_fantasia << ui.lbl_Controles_1;
  caixasDaCarga_[0] = faturamento::caixasDaCarga(carga);
  for (QLineEdit* caixa : caixasDaAbaTotais()) carga.removeOne(caixa);
  caixasDaCarga_[1] = faturamento::caixasDaCarga(carga);

  vinculo_.emplace(vincular());
  cabecalho_ = new C(
      {
          .tabela = {.nome = QStringLiteral("NOTA_FISCAL_SAIDA"),
                     .chave = QStringLiteral("ID_NOTA_FISCAL_SAIDA"),
                     .exclusao = ord::Exclusao::Nenhuma},
          .fonte = QStringLiteral("(SELECT ID_NOTA_FISCAL_SAIDA, ID_EMPRESA, NUMERO_NFe FROM NOTA_FISCAL_SAIDA) X"),
          .condicao = QString(),
          .ordem = kOrdemNavegacao,
          .colunas = {ord::Coluna::oculto(QStringLiteral("NUMERO_NFe"))},
          // Read for the save only: the load writes the boxes itself.
          .campos = vinculo_->campos(),
          .tituloErro = kErroPonto,
      },
      *this,
      this);

  const std::pair<QToolButton*, void (CabecalhoNota::*)()> botoes[] = {
      {ui.cmd_NovoRegistro, &CabecalhoNota::cmd_NovoRegistro_Click},
      {ui.cmd_NovoRegistro_Modelo, &CabecalhoNota::cmd_NovoRegistro_Modelo_Click},
      {ui.cmd_Editar_NF, &CabecalhoNota::cmd_Editar_NF_Click},
      {ui.cmd_SalvarNF_2, &CabecalhoNota::cmd_SalvarNF_2_Click},
      {ui.cmd_add_termo_fiscal, &CabecalhoNota::cmd_add_termo_fiscal_Click},
      {ui.cmd_nf_proxima, &CabecalhoNota::cmd_nf_proxima_Click},
      {ui.cmd_nf_anterior, &CabecalhoNota::cmd_nf_anterior_Click},
      {ui.cmd_pesquisa_NF, &CabecalhoNota::cmd_pesquisa_NF_Click},
      {ui.cmdOk1, &CabecalhoNota::cmdOk1_Click},
      {ui.cmdCancela1, &CabecalhoNota::cmdCancela1_Click},
  };
  for (const auto& [botao, fn] : botoes) connect(botao, &QToolButton::clicked, this, fn);
  connect(ui.cmd_SalvarNF, &QToolButton::clicked, this, &CabecalhoNota::cmd_SalvarNF_Click);

  connect(ui.SSTab1, &QTabWidget::currentChanged, this, [this](int aba) {
    if (aba == kAbaTotais) escreverAbaTotais();
  });
  // A box given a text by anyone else while it waits keeps that text.
  const QList<QLineEdit*> daAba = caixasDaAbaTotais();
  Q_ASSERT(static_cast<std::size_t>(daAba.size()) == abaTotais_.size());
  for (std::size_t i = 0; i < abaTotais_.size(); ++i) {
    abaTotais_[i].caixa = daAba[static_cast<qsizetype>(i)];
    connect(abaTotais_[i].caixa, &QLineEdit::textChanged, this, [this, i] { abaTotais_[i].reiniciar(false); });
  }
}

// Neither shape tests EXCLUIDO or CANCELADA: cancelled invoices are browsed too.
void CabecalhoNota::filtroLista(QString& condicoes, ord::Params& params) {
  if (notaUnica_ > 0) {
    condicoes += QStringLiteral(" AND ID_NOTA_FISCAL_SAIDA = ?");
    params << notaUnica_;
  } else {
    condicoes += QStringLiteral(" AND ID_EMPRESA = ?");
    params << G::ID_EMPRESA_LOGADA;
  }
}

std::optional<qint64> CabecalhoNota::limiteLista() { return std::optional<qint64>(kNotasNavegacao); }

void CabecalhoNota::aoClicar(qint64 id) {
  if (id == 0) return;
  const ord::LeituraAgrupada leitura;
  CARREGA_NOTA();
  Q_EMIT quadro_.itensPedidos();
}

// ---------------------------------------------------------------- fixed lists

void CabecalhoNota::LOAD_COMBO_SEM_DADOS_NO_BANCO() {
  // Added after what the database loaders put in; no entry is chosen.
  const std::pair<QComboBox*, QStringList> listas[] = {
      {ui.cbo_serie, CODIGOS_NFE::SERIES()},
      {ui.cbo_Tipo_operacao, CODIGOS_NFE::TIPO_OPERACAO},
      {ui.cbo_destino_operacao, CODIGOS_NFE::DESTINO_OPERACAO},
      {ui.cbo_tipo_emissao, CODIGOS_NFE::TIPO_EMISSAO},
      {ui.cbo_finalidade_emissao, CODIGOS_NFE::FINALIDADE_EMISSAO},
      {ui.cbo_consumidor_final, CODIGOS_NFE::CONSUMIDOR_FINAL},
      {ui.cbo_Natureza_Operacao, CODIGOS_NFE::NATUREZA_OPERACAO},
      {ui.cbo_Meio_Pagamento, CODIGOS_NFE::MEIO_PAGAMENTO},
      {ui.cbo_tipo_pagamento, CODIGOS_NFE::TIPO_PAGAMENTO},
      {ui.cbo_FreteporConta, CODIGOS_NFE::MODALIDADE_FRETE},
  };
  for (const auto& [cbo, entradas] : listas) {
    const QSignalBlocker bloqueio(cbo);
    cbo->addItems(entradas);
    C::esvaziar(cbo);
  }
}

// ---------------------------------------------------------------- navigation

void CabecalhoNota::irPara(int linha) {
  if (linha >= 0 && linha < cabecalho_->linhas()) cabecalho_->irPara(linha);
}

void CabecalhoNota::ABRE_NOTA(qint64 idNota) {
  notaUnica_ = idNota > 0 ? idNota : 0;
  cabecalho_->carregarLista();
  irPara(0);
}

std::optional<ord::LeituraAgrupada> CabecalhoNota::leituraDaCarga() const {
  // The invoice is read with the names it shows and its customer's addresses
  // in one statement, and one statement sees one state of the database by
  // itself: shown alone, it needs no read held around it (on SQLite a BEGIN
  // and a COMMIT more at every step). The items and the titles are read with
  // it only when their tab is shown, and then the read is held over all of
  // them, so they are of the same moment as the header.
  if (ui.SSTab1->currentIndex() == kAbaCabecalho) return std::nullopt;
  return std::optional<ord::LeituraAgrupada>(std::in_place);
}

void CabecalhoNota::cmd_nf_proxima_Click() {
  const auto leitura = leituraDaCarga();  // the invoice and its lists read as one
  // Towards higher numbers; on the first row it stays and loads nothing.
  const int i = cabecalho_->linhaAtual();
  if (i > 0) {
    irPara(i - 1);
    CARREGA_NOTA();
  }
  Q_EMIT quadro_.itensPedidos();
  CHK_BOTOES_BASEADO_NA_HORA();
}

void CabecalhoNota::cmd_nf_anterior_Click() {
  const auto leitura = leituraDaCarga();  // the invoice and its lists read as one
  // Towards lower numbers; on the last row it stays and loads nothing.
  const int i = cabecalho_->linhaAtual();
  if (i >= 0 && i + 1 < cabecalho_->linhas()) {
    irPara(i + 1);
    CARREGA_NOTA();
  }
  Q_EMIT quadro_.itensPedidos();
  CHK_BOTOES_BASEADO_NA_HORA();
}

void CabecalhoNota::cmd_pesquisa_NF_Click() {
  ui.txt_pesquisa_NFe->clear();
  ui.frm_pesquisa_NFe->show();
  ui.frm_pesquisa_NFe->raise();
  ui.txt_pesquisa_NFe->setFocus(Qt::OtherFocusReason);
}

void CabecalhoNota::cmdCancela1_Click() { ui.frm_pesquisa_NFe->hide(); }

void CabecalhoNota::cmdOk1_Click() {
  // A whole number only: anything else leaves the frame open and does nothing.
  static const QRegularExpression numero(QStringLiteral("^[0-9]{1,18}$"));
  const QString t = ui.txt_pesquisa_NFe->text().trimmed();
  if (!numero.match(t).hasMatch()) return;
  const qint64 procurado = t.toLongLong();
  ABRE_NOTA(0);
  const ord::ModeloCadastro& notas = *cabecalho_->modelo();
  int achado = -1;
  for (int i = 0; i < notas.linhas() && achado < 0; ++i) {
    const QString n = notas.valor(i, QStringLiteral("NUMERO_NFe")).toString();
    if (!n.isEmpty() && n.toLongLong() == procurado) achado = i;
  }
  if (achado < 0) {
    ord::erro(kNaoEncontrada, kErro);
    achado = notas.linhas() - 1;
  }
  irPara(achado);
  CARREGA_NOTA();
  Q_EMIT quadro_.itensPedidos();
  ui.txt_pesquisa_NFe->clear();
  ui.frm_pesquisa_NFe->hide();
}

void CabecalhoNota::REPOSICIONA_NOTA(qint64 idNota) {
  const ord::LeituraAgrupada leitura;
  ABRE_NOTA(0);
  const int achado = cabecalho_->modelo()->linhaDe(idNota);
  if (achado >= 0) {
    irPara(achado);
  } else if (idNota > 0) {
    // Older than the company's 250 highest numbers: shown alone.
    ABRE_NOTA(idNota);
    ui.cmd_nf_anterior->setEnabled(false);
    ui.cmd_nf_proxima->setEnabled(false);
  }
  CARREGA_NOTA();
  Q_EMIT quadro_.itensPedidos();
}

void CabecalhoNota::abrirNotaDaConsulta(qint64 idNota, const QString& numero) {
  if (quadro_.editando()) {
    ord::erro(QStringLiteral("Antes de Sair, Salve a Alteração em Andamento."), kErro);
    return;
  }
  ui.cmd_nf_anterior->setEnabled(false);
  ui.cmd_nf_proxima->setEnabled(false);
  ABRE_NOTA(idNota);
  const ord::ModeloCadastro& notas = *cabecalho_->modelo();
  const bool achou = notas.linhas() > 0 && notas.valor(0, QStringLiteral("NUMERO_NFe")).toString() == numero;
  if (!achou) {
    ord::erro(kNaoEncontrada, kErro);
    irPara(notas.linhas() - 1);
  }
  CARREGA_NOTA();
  Q_EMIT quadro_.itensPedidos();
}

void CabecalhoNota::novaNotaDaConsulta() {
  ui.cmd_nf_anterior->setEnabled(false);
  ui.cmd_nf_proxima->setEnabled(false);
  ui.cmd_NovoRegistro->click();
}

void CabecalhoNota::CARREGA_DADOS_ULTIMA_ALTERACAO_ITENS(qint64 idNota) {
  escreverAbaTotais();
  try {
    if (const std::optional<QString> t = MDL_NF_SAIDA::ULTIMA_ALTERACAO_ITENS(ord::CONEXAO_BANCO(), idNota)) {
      ui.txt_Alteracao_Itens->setText(*t);
    }
  } catch (const ord::ErroBanco& e) {
    // Shown; the line keeps what it had.
    ord::erro(e.texto(), kErro);
  }
}

// ---------------------------------------------------------------- load of an invoice

void CabecalhoNota::CARREGA_NOTA() {
  const auto leitura = leituraDaCarga();
  limparEstado();
  // The totals tab's boxes change with every invoice, and laying their texts
  // out is much of a load: while the tab is not shown they wait, each with
  // what this load gives it (none: empty), until it is or something reads them.
  const bool adiar = ui.SSTab1->currentIndex() != kAbaTotais;
  for (CaixaEsperando& e : abaTotais_) e.reiniciar(adiar);
  faturamento::CargaDaNota carga(caixasDaCarga_[adiar ? 1 : 0]);
  // The box at place i, waiting for what this load gives it; none when the
  // tab is shown, looked at on each write: shown midway, it wrote what waited.
  const auto esperando = [&](std::size_t i) -> CaixaEsperando* {
    if (ui.SSTab1->currentIndex() == kAbaTotais) return nullptr;
    abaTotais_[i].espera = true;
    return &abaTotais_[i];
  };
  // A box of the tab given the text `formar` makes: made when the box is
  // written, now or once the tab is shown. avisar: as the box's own setText,
  // which runs its change handler.
  const auto naAbaTotais = [&](std::size_t i, std::function<QString()> formar, bool avisar) {
    QLineEdit* caixa = abaTotais_[i].caixa;
    if (CaixaEsperando* espera = esperando(i)) {
      *espera = {caixa, true, std::nullopt, std::move(formar)};
    } else if (avisar) {
      carga.escrever(caixa, formar());
    } else {
      carga.definir(caixa, formar());
    }
  };
  // An item chosen on the invoice shown before is no item of this one.
  quadro_.trocarDocumento();
  esquecerNovaNota();
  const qint64 id = cabecalho_->idSelecionado();
  if (id == 0) {
    quadro_.definirDocumento(0);
    DESABILITA_BOTOES_PRINCIPAL();
    ui.cmd_NovoRegistro->setEnabled(true);
    return;
  }
  EstadoNota& e = nota_;
  try {
    // The header with the names it shows by key, in one read.
    std::optional<MDL_NF_SAIDA::NotaLida> achada = MDL_NF_SAIDA::LER_NOTA(ord::CONEXAO_BANCO(), id);
    if (!achada) throw ord::Recusa(QStringLiteral("A Nota Fiscal não existe mais."));
    // Kept by the boxes whose text is made from it while they wait: moved, not
    // copied (a copy of the wide row was a twentieth of a step).
    const auto lida = std::make_shared<const MDL_NF_SAIDA::NotaLida>(std::move(*achada));
    const MDL_NF_SAIDA::NotaLida& nota = *lida;
    const ord::Linha& l = nota.linha();
    const std::vector<int>& c = posicoesDaNota(l);
    // A key left Null reads as none.
    quadro_.definirDocumento(id);
    e.ID_CLIENTE = l.inteiro(c[col::ID_ENTIDADE_CLIENTE]);
    e.ID_Transportadora.definir(l.inteiro(c[col::ID_ENTIDADE_TRANSP]), QString());
    e.ID_Forma_Pgto.definir(l.inteiro(c[col::ID_FORMA_PGTO]), QString());
    e.ID_Termo_Fiscal.definir(l.inteiro(c[col::ID_TERMO_FISCAL]), QString());
    e.Cancelada = MDL_NF_SAIDA::MARCADA(l, c[col::CANCELADA]);
    e.Devolucao = MDL_NF_SAIDA::MARCADA(l, c[col::DEVOLUCAO]);

    QString titulo = QStringLiteral("    NF-e | F2 = Novo Registro ");
    if (!l.nulo(c[col::NUMERO_NFe])) {
      const QString numero = l.texto(c[col::NUMERO_NFe]);
      carga.escrever(ui.txt_NFe, numero);
      titulo += QStringLiteral("    ...    ( NF Nº = ") + numero + QStringLiteral(" )");
    }
    quadro_.tela().setWindowTitle(titulo);

    if (!l.nulo(c[col::DATA_EMISSAO])) carga.escrever(ui.txt_DataEmisao, ord::dataBr(l.data(c[col::DATA_EMISSAO])));
    carga.escrever(ui.txt_HrEmissao, MDL_NF_SAIDA::HORA(l, c[col::HORA_EMISSAO]));
    if (!l.nulo(c[col::DATA_SAIDA])) carga.escrever(ui.txt_DataSaida, ord::dataBr(l.data(c[col::DATA_SAIDA])));
    carga.escrever(ui.txt_HrSaida, MDL_NF_SAIDA::HORA(l, c[col::HORA_SAIDA]));
    carga.seTiver(l, c[col::SERIE], ui.cbo_serie);
    carga.seTiver(l, c[col::TIPO_OPERACAO], ui.cbo_Tipo_operacao);
    carga.seTiver(l, c[col::DESTINO_OPERACAO], ui.cbo_destino_operacao);
    carga.seTiver(l, c[col::TIPO_EMISSAO], ui.cbo_tipo_emissao);
    carga.seTiver(l, c[col::FINALIDADE_EMISSAO], ui.cbo_finalidade_emissao);
    carga.seTiver(l, c[col::CONSUMIDOR_FINAL], ui.cbo_consumidor_final);

    carga.definir(ui.cbo_FormaPgto, nota.formaPgto());
    carga.seTiver(l, c[col::TIPO_PAGAMENTO], ui.cbo_tipo_pagamento);

    // The customer, its trade name and main address; the delivery places offered are its own.
    carga.escrever(ui.txt_Entidade, nota.razaoCliente());
    carga.escrever(ui.lbl_nome_fantasia, QStringLiteral(" / Fantasia : ") + nota.fantasiaCliente());
    e.Contribuinte_ICMS = nota.contribuinteIcms();
    const ord::Linha* principal = enderecosDoCliente(ui.cbo_Local_Entrega, e.ID_CLIENTE, nota.enderecosCliente());
    const qint64 entrega = l.inteiro(c[col::ID_ENTIDADE_END]);
    const std::optional<QString> linhaEntrega = entrega > 0 ? nota.enderecoEntrega() : std::nullopt;
    // A delivery place found replaces the main address on the label with no
    // message between, so only its line is laid out (and the main address's
    // line is not even made); one not found is told with the main address
    // shown. A customer without a main address is told so either way.
    if (!linhaEntrega || principal == nullptr) {
      const QString linha =
          quadro_.linhaDoCliente(principal ? std::optional(MDL_NF_SAIDA::LINHA_ENDERECO(*principal)) : std::nullopt);
      if (!linhaEntrega) carga.escrever(ui.lbl_Controles_1, linha);
    }
    if (entrega > 0) {
      e.ID_ENTIDADE_END = entrega;
      carga.definir(ui.cbo_Local_Entrega, nota.tipoEnderecoEntrega());
      carga.escrever(ui.lbl_Controles_1, quadro_.linhaDeEntrega(linhaEntrega));
    }

    carga.definir(ui.cbo_Transportadora, nota.razaoTransportadora());
    carga.seTiver(l, c[col::MODALIDADE_FRETE], ui.cbo_FreteporConta);
    carga.seTiver(l, c[col::PLACA_VEICULO], ui.txt_placaVeiculo);
    carga.seTiver(l, c[col::SIGLA_UF_PLACA], ui.cbo_UF_Placa);
    carga.seTiver(l, c[col::RNTC_VEICULO], ui.txt_rntc_veiculo);
    for (const auto& [coluna, caixa] : {std::pair{c[col::PESO_BRUTO], ui.txt_PesoBruto},
                                        std::pair{c[col::PESO_LIQUIDO], ui.txt_PesoLiquido},
                                        std::pair{c[col::QUANT_VOLUME], ui.txt_QuantVolume}}) {
      if (!l.nulo(coluna)) carga.escrever(caixa, ord::textoSimples(l.numero(coluna)));
    }
    carga.seTiver(l, c[col::NUMERACAO_VOLUME], ui.txt_NumeroVolume);
    carga.seTiver(l, c[col::ESPECIE_VOLUME], ui.txt_Especie);
    carga.seTiver(l, c[col::MARCA_VOLUME], ui.txt_Marca);

    carga.definir(ui.cbo_TermoFiscal, nota.termoFiscal());
    carga.seTiver(l, c[col::OBS], ui.txt_ObservacoesNFe);
    carga.seTiver(l, c[col::MOTIVO_CANCELAMENTO], ui.txt_Motivo_Cancelamento);
    carga.seTiver(l, c[col::NATUREZA_OPERACAO], ui.cbo_Natureza_Operacao);

    for (std::size_t i = 0; i < totais_.size(); ++i) {
      const int coluna = c[col::TOTAIS + i];
      if (l.nulo(coluna)) continue;
      QLineEdit* caixa = totais_[i];
      // A waiting amount is formatted only when it is written.
      const double valor = l.numero(coluna);
      if (CaixaEsperando* espera = esperando(i)) *espera = {caixa, true, valor, {}};
      else carga.escrever(caixa, ord::formatarMoeda(valor));
    }

    carga.seTiver(l, c[col::BA02_refNFe], ui.txt_BA02_refNFe);
    carga.seTiver(l, c[col::MEIO_PAGAMENTO], ui.cbo_Meio_Pagamento);
    carga.seTiver(l, c[col::MEIO_PAGAMENTO_DESCRICAO], ui.txt_YA02a_xPag_Meio_Pagamento_Descri);

    const qint64 modelo = l.inteiro(c[col::ID_MODELO_NFe]);
    e.ID_Modelo_NFe = modelo > 0 ? modelo : 0;
    if (modelo > 0) carga.definir(ui.cbo_Modelo_NFe, nota.modelo());
    else carga.esvaziar(ui.cbo_Modelo_NFe);

    const qint64 marketplace = l.inteiro(c[col::ID_ENTIDADE_MARKETPLACE]);
    if (marketplace > 0) {
      e.ID_Marketplace.definir(marketplace, QString());
      carga.definir(ui.cbo_MarketPlace, nota.fantasiaMarketplace());
    }

    Q_EMIT quadro_.titulosPedidos();
    // The invoice's situation, its save button left disabled: enabled and
    // disabled again at every invoice shown, it was restyled twice for nothing.
    verificarSituacao(false);
    ui.cmd_SalvarNF->setEnabled(false);
    if (!l.nulo(c[col::ChaveXML])) {
      naAbaTotais(kEsperaChave, [chave = l.texto(c[col::ChaveXML])] { return chave; }, false);
    }
    naAbaTotais(kEsperaAlteracaoNota, [lida] { return MDL_NF_SAIDA::TEXTO_ULTIMA_ALTERACAO(lida->linha()); }, true);
    // Without a changed item the box is given nothing: emptied, or waiting empty.
    if (CaixaEsperando* espera = esperando(kEsperaAlteracaoItens)) {
      *espera = {ui.txt_Alteracao_Itens, true, std::nullopt,
                 [lida] { return lida->ultimaAlteracaoItens().value_or(QString()); }};
    } else if (const std::optional<QString> t = nota.ultimaAlteracaoItens()) {
      carga.escrever(ui.txt_Alteracao_Itens, *t);
    }
  } catch (const ord::Erro& falha) {
    // What was loaded up to the failure stays on the screen.
    ord::erro(falha.texto(), kErroPonto);
  }
}

// ---------------------------------------------------------------- header fields

void CabecalhoNota::limparEstado() {
  EstadoNota& e = nota_;
  e.ID_CLIENTE = e.ID_ENTIDADE_END = 0;
  for (ord::EscolhaCombo* c : {&e.ID_Transportadora, &e.ID_Forma_Pgto, &e.ID_Termo_Fiscal, &e.ID_Marketplace}) c->limpar();
  e.Contribuinte_ICMS = e.Cancelada = e.Devolucao = false;
}

QList<QWidget*> CabecalhoNota::caixasCabecalho() const {
  QList<QWidget*> caixas = {
      ui.txt_NFe, ui.txt_DataEmisao, ui.txt_HrEmissao, ui.txt_DataSaida, ui.txt_HrSaida, ui.cbo_serie,
      ui.cbo_Tipo_operacao, ui.cbo_destino_operacao, ui.cbo_tipo_emissao, ui.cbo_finalidade_emissao,
      ui.cbo_consumidor_final, ui.cbo_FormaPgto, ui.cbo_tipo_pagamento, ui.txt_Entidade, ui.cbo_Transportadora,
      ui.cbo_FreteporConta, ui.txt_placaVeiculo, ui.cbo_UF_Placa, ui.txt_rntc_veiculo, ui.txt_PesoBruto,
      ui.txt_PesoLiquido, ui.txt_QuantVolume, ui.txt_NumeroVolume, ui.txt_Especie, ui.txt_Marca,
      ui.cbo_TermoFiscal, ui.txt_ObservacoesNFe, ui.cbo_Local_Entrega, ui.txt_Motivo_Cancelamento,
      ui.cbo_Natureza_Operacao, ui.txt_BA02_refNFe, ui.cbo_Meio_Pagamento,
      ui.txt_YA02a_xPag_Meio_Pagamento_Descri, ui.txt_Chave_NFe, ui.txt_Alteracao_NF, ui.txt_Alteracao_Itens,
      ui.cbo_MarketPlace};
  for (QLineEdit* t : totais_) caixas << t;
  return caixas;
}

QList<QLineEdit*> CabecalhoNota::caixasDaAbaTotais() const {
  QList<QLineEdit*> caixas(totais_.begin(), totais_.end());
  caixas << ui.txt_Chave_NFe << ui.txt_Alteracao_NF << ui.txt_Alteracao_Itens;
  return caixas;
}

void CabecalhoNota::escreverAbaTotais() {
  // Taken out first: writing a box runs handlers that may load again.
  std::vector<CaixaEsperando> esperando;
  for (CaixaEsperando& e : abaTotais_) {
    if (!e.espera) continue;
    esperando.push_back(e);
    e.reiniciar(false);
  }
  for (const CaixaEsperando& e : esperando) {
    const QString texto = e.valor ? ord::formatarMoeda(*e.valor) : e.formar ? e.formar() : QString();
    if (e.caixa->text() != texto) definir(e.caixa, texto);
  }
}

void CabecalhoNota::pararEsperas() {
  for (CaixaEsperando& e : abaTotais_) e.reiniciar(false);
}

void CabecalhoNota::LIMPA_TEXT_NOTA_FISCAL_SAIDA() {
  pararEsperas();
  limparEstado();
  ui.lbl_nome_fantasia->clear();
  ui.lbl_Controles_1->clear();
  for (QWidget* w : caixasCabecalho()) esvaziar(w);
}

QList<QWidget*> CabecalhoNota::camposCabecalho() const {
  QList<QWidget*> g = {ui.txt_NFe, ui.txt_DataEmisao, ui.txt_HrEmissao, ui.txt_DataSaida, ui.txt_HrSaida,
                       ui.cbo_serie, ui.cbo_Tipo_operacao, ui.cbo_destino_operacao, ui.cbo_tipo_emissao,
                       ui.cbo_finalidade_emissao, ui.cbo_consumidor_final, ui.cbo_FormaPgto,
                       ui.cbo_tipo_pagamento, ui.cmd_Busca_entidade, ui.txt_Entidade, ui.cbo_Local_Entrega,
                       ui.lbl_Controles_1, ui.cbo_Transportadora, ui.cbo_FreteporConta, ui.txt_placaVeiculo,
                       ui.cbo_UF_Placa, ui.txt_rntc_veiculo, ui.txt_PesoBruto, ui.txt_PesoLiquido,
                       ui.txt_QuantVolume, ui.txt_NumeroVolume, ui.txt_Especie, ui.txt_Marca,
                       ui.txt_Motivo_Cancelamento, ui.cbo_Natureza_Operacao};
  for (QLineEdit* t : totais_) g << t;
  g << ui.cbo_Meio_Pagamento << ui.txt_YA02a_xPag_Meio_Pagamento_Descri;
  return g;
}

void CabecalhoNota::DESABILITA_CAMPOS() {
  for (QWidget* w : camposCabecalho()) w->setEnabled(false);
  // Neither this nor HABILITA_CAMPOS ever enables the cancel button: only the reason's length does.
  ui.Cmd_CancelarNFe->setEnabled(false);
}

void CabecalhoNota::HABILITA_CAMPOS() {
  // The boxes wait only while the invoice is only shown: open to typing, each
  // holds the invoice's own text first.
  escreverAbaTotais();
  for (QWidget* w : camposCabecalho()) w->setEnabled(true);
  ui.Cmd_CancelarNFe->setEnabled(false);
}

void CabecalhoNota::DESABILITA_BOTOES_PRINCIPAL() {
  quadro_.habilitarBotoesDoDocumento(false);
  ui.Cmd_CancelarNFe->setEnabled(false);
}

void CabecalhoNota::HABILITA_BOTOES_PRICIPAL() {
  quadro_.habilitarBotoesDoDocumento(true);
  ui.Cmd_CancelarNFe->setEnabled(false);
}

void CabecalhoNota::TRAVA_SSTAB() {
  ui.SSTab1->setTabEnabled(1, false);
  ui.SSTab1->setTabEnabled(2, false);
}

void CabecalhoNota::DESTRAVA_SSTAB() {
  ui.SSTab1->setTabEnabled(1, true);
  ui.SSTab1->setTabEnabled(2, true);
}

void CabecalhoNota::VERIFICA_SITUACAO_NOTA() { verificarSituacao(true); }

void CabecalhoNota::verificarSituacao(bool liberarSalvar) {
  const QList<QWidget*> oito = {ui.cmd_SalvarNF,         ui.cmd_Editar_NF, ui.cmd_SalvarItem,
                                ui.cmd_add_termo_fiscal, ui.cmd_SalvarNF_2, ui.cmd_GerarNFe,
                                ui.cmd_excluir_item,     ui.cmd_AdicionarItens};
  const EstadoNota& e = nota_;
  if (!e.Cancelada && !e.Devolucao) {
    ui.Shape_Cancelada->hide();
    ui.Shape_RetornoDevolucao->hide();
    for (QWidget* w : oito) w->setEnabled(liberarSalvar || w != ui.cmd_SalvarNF);
    ui.cmd_HabilitarCancelamento->setEnabled(true);
    ui.LstV_NFItens->setEnabled(true);
    ui.LstV_CReceber->setEnabled(true);
    return;
  }
  // A cancelled invoice is shown as cancelled even when it is also a return.
  ui.Shape_Cancelada->setVisible(e.Cancelada);
  ui.Shape_RetornoDevolucao->setVisible(!e.Cancelada);
  if (e.Cancelada) ui.cmd_HabilitarCancelamento->setEnabled(false);
  for (QWidget* w : oito) w->setEnabled(false);
  ui.Cmd_CancelarNFe->setEnabled(false);
  ui.LstV_CReceber->setEnabled(false);
}

void CabecalhoNota::CHK_BOTOES_BASEADO_NA_HORA() {
  for (QWidget* w : {ui.cmd_SalvarItem, ui.cmd_AdicionarItens, ui.cmd_excluir_item, ui.cmd_add_termo_fiscal,
                     ui.cmd_SalvarNF_2}) {
    w->setEnabled(!nota_.Cancelada);
  }
}
