/*
 * Creates, checks and stores the invoice header, from an empty form or from a template row. A save
 * runs one way: the mandatory boxes are checked, valoresCabecalho turns the boxes and the held
 * keys into a Cabecalho through the links made by vincular, and gravarCabecalho hands it over for
 * writing inside quadro_.gravar. What is written depends on two values the frame keeps, the
 * document id (0 while there is no row) and the header's change flag, so both must be right before
 * SALVAR_NF is called. The template path skips the mandatory check and leaves the stored header
 * open for change.
 */
#include <QRegularExpression>
#include <QTime>

#include <cmath>

#include "foundation/mdl_funcoes.h"
#include "foundation/mdl_globais.h"
#include "invoicing/form_faturamento_cabecalho.h"
#include "invoicing/textos_faturamento.h"
#include "lookups/mdl_load.h"
#include "platform/dominio_numero.h"
#include "platform/formato.h"

namespace G = MDL_GLOBAIS;

namespace {

using faturamento::definir;
using faturamento::kErro;
using faturamento::kErroPonto;
using faturamento::kSalveCabecalho;

using C = ord::ControleCadastro;
using ord::Icone;

const QString kSemEmpresa = QStringLiteral("Nenhuma Empresa Selecionada. Refaça o LOGIN");

QString texto(const QWidget* w) { return C::textoDe(w); }

// The form with seconds is tried first, then the one without: "14:05" fails the first and is read
// by the second as 14:05:00. Text that fits neither, such as "25:00", gives nullopt.
std::optional<QTime> lerHora(const QString& t) {
  for (const char* f : {"H:mm:ss", "H:mm"}) {
    const QTime h = QTime::fromString(t.trimmed(), QString::fromLatin1(f));
    if (h.isValid()) return h;
  }
  return std::nullopt;
}

QString horaAgora() { return QTime::currentTime().toString(QStringLiteral("HH:mm:ss")); }

void invalido(QWidget* w, const QString& campo) {
  ord::erro(QStringLiteral("Valor inválido no campo %1. Verifique.").arg(campo), kErro);
  w->setFocus(Qt::OtherFocusReason);
}

}  // namespace

// ---------------------------------------------------------------- new invoice and save

void CabecalhoNota::GERA_NOVO_COD_NF() {
  // Zeroed before the lookup, so a failed read leaves no proposal from an earlier invoice behind;
  // gravarCabecalho compares the box with this value.
  numeroProposto_ = 0;
  ord::semFalha([&] {
    numeroProposto_ = MDL_NF_SAIDA::PROXIMO_NUMERO(ord::CONEXAO_BANCO(), G::ID_EMPRESA_LOGADA);
    ui.txt_NFe->setText(QString::number(numeroProposto_));
  }, kErroPonto);
}

// Common start of the plain new invoice and the one made from a template. Both callers do the
// checks that can refuse before calling it, because from here on the invoice that was open leaves
// the form.
void CabecalhoNota::novaNota() {
  ui.Shape_Cancelada->hide();
  ui.Shape_RetornoDevolucao->hide();
  quadro_.definirAlterandoCabecalho(false);
  LIMPA_TEXT_NOTA_FISCAL_SAIDA();
  // The id goes to 0 before the two signals below, so whoever answers them by loading items or
  // titles finds no document instead of the previous invoice.
  quadro_.definirDocumento(0);
  Q_EMIT quadro_.itensPedidos();
  Q_EMIT quadro_.titulosPedidos();
  HABILITA_CAMPOS();
  TRAVA_SSTAB();
  // The number, dates and times are filled only after the form was cleared above. The number is a
  // proposal shown to the user: nothing is reserved by it, and gravarCabecalho decides whether it
  // is used.
  GERA_NOVO_COD_NF();
  ui.txt_DataEmisao->setText(G::DATA_SISTEMA_TEXTO());
  ui.txt_DataSaida->setText(G::DATA_SISTEMA_TEXTO());
  ui.txt_HrEmissao->setText(horaAgora());
  ui.txt_HrSaida->setText(horaAgora());
  ui.cmd_SalvarNF->setEnabled(true);
}

void CabecalhoNota::cmd_NovoRegistro_Click() {
  // Tested before anything is cleared, so without a company the form stays as it was.
  if (G::ID_EMPRESA_LOGADA == 0) {
    ord::erro(kSemEmpresa, kErro);
    return;
  }
  // Callers set the template key before novaNota. Here it is 0, because valoresCabecalho stores
  // whatever key is held and this invoice comes from no template.
  nota_.ID_Modelo_NFe = 0;
  novaNota();
  ui.SSTab1->setCurrentIndex(0);
  ui.cbo_serie->setFocus(Qt::OtherFocusReason);
  vigiarNovaNota();
}

// An earlier watcher is removed first, so at most one made here watches the first tab's page at a
// time. It starts once novaNota has filled the boxes, and SALVAR_NF drops it after a successful
// write.
void CabecalhoNota::vigiarNovaNota() {
  esquecerNovaNota();
  novaNota_ = new ord::VigiaQuadro(ui.SSTab1->widget(0), this);
}

// Deleting a null pointer does nothing, so this may be called when no watcher exists, as happens
// when SALVAR_NF stores an invoice that was merely opened for change.
void CabecalhoNota::esquecerNovaNota() { delete novaNota_.data(); }

void CabecalhoNota::cmd_Editar_NF_Click() {
  // Only a saved invoice can be opened for change: there is no row to update otherwise.
  if (quadro_.documento() == 0) {
    ord::erro(kSalveCabecalho, kErro);
    return;
  }
  // With this flag on, gravarCabecalho passes the save on as a change of the open document and
  // hands over the number in the box even if it equals the proposed one.
  quadro_.definirAlterandoCabecalho(true);
  HABILITA_CAMPOS();
  DESABILITA_BOTOES_PRINCIPAL();
  ui.cmd_SalvarNF->setEnabled(true);
}

// Stops at the first group that fails. The customer is judged by its held key and not by the text
// of its box. The message lists all the mandatory fields, not just the blank ones.
bool CabecalhoNota::VERIFICA_CAMPOS_OBRIGATORIOS() {
  const QList<QWidget*> obrigatorios = {ui.cbo_serie,          ui.cbo_Tipo_operacao,    ui.cbo_destino_operacao,
                                        ui.cbo_tipo_emissao,   ui.cbo_finalidade_emissao, ui.cbo_consumidor_final,
                                        ui.cbo_tipo_pagamento, ui.txt_YA02a_xPag_Meio_Pagamento_Descri,
                                        ui.cbo_FreteporConta};
  bool falta = nota_.ID_CLIENTE == 0;
  for (QWidget* w : obrigatorios) falta = falta || texto(w).isEmpty();
  if (falta) {
    ord::erro(QStringLiteral("Campo(s) Obrigatório(s) em branco(s)"), kErro);
    ord::aviso(QStringList{QStringLiteral("Verifique os campos:"), QStringLiteral("- Série"),
                           QStringLiteral("- Tipo Operação"), QStringLiteral("- Destino"),
                           QStringLiteral("- Tipo de Emissão"), QStringLiteral("- Finalidade Emissão"),
                           QStringLiteral("- Cliente"), QStringLiteral("- Consumidor Final"),
                           QStringLiteral("- Tipo Pagamento"), QStringLiteral("- Descrição do Meio de Pagamento"),
                           QStringLiteral("- Frete por Conta")}
                   .join(QStringLiteral("\r\n")),
               Icone::Exclamacao, QStringLiteral("ATENÇÃO"));
    return false;
  }
  // The plate's state is required only together with a plate: no plate and no state passes.
  if (!ui.txt_placaVeiculo->text().isEmpty() && texto(ui.cbo_UF_Placa).isEmpty()) {
    ord::erro(QStringLiteral("Campo obrigatório em branco"), kErro);
    ord::aviso(QStringLiteral("Verifique o campo:\r\n- UF Placa"), Icone::Exclamacao, QStringLiteral("ATENÇÃO"));
    return false;
  }
  return true;
}

// Builds the table that ties each header member to its box. Each entry holds a maker that is given
// the column name and returns the field, so the names come from COLUNAS_CABECALHO and are not
// repeated here. valoresCabecalho reads through the resulting link.
ord::VinculoLinha<MDL_NF_SAIDA::Cabecalho> CabecalhoNota::vincular() {
  using H = MDL_NF_SAIDA::Cabecalho;
  const auto invalida = [](const QString& rotulo) {
    return ord::MensagemTela{.texto = QStringLiteral("Valor inválido no campo %1. Verifique.").arg(rotulo),
                             .titulo = kErro};
  };
  // A box read by `ler` from its trimmed text: nothing when empty; a text
  // `ler` makes nothing of refuses the save naming the box.
  const auto lida = [&](QWidget* caixa, const QString& rotulo, QVariant (*ler)(const QString&)) {
    // Captured by copy on purpose: the label is a temporary that ends with its table entry, so a
    // reference to it would dangle if the maker ran later.
    return [=](const QString& coluna) {
      C::Campo c = C::campo(caixa, {.coluna = coluna}, invalida(rotulo));
      c.gravar = [ler](const QString& t) -> std::optional<QVariant> {
        const QString s = t.trimmed();
        if (s.isEmpty()) return QVariant();
        QVariant v = ler(s);
        // Two kinds of nothing are kept apart. An empty box has already returned a null QVariant,
        // which is an accepted value; a null from `ler` means unreadable text and becomes nullopt,
        // which refuses it. In the time boxes, "" is accepted as no time, "14:05" gives a QTime,
        // and "25:00" is refused with the box's label.
        if (v.isNull()) return std::nullopt;
        return v;
      };
      return c;
    };
  };
  const auto data = [](const QString& t) {
    const QDate d = ord::lerDataBr(t);
    return d.isValid() ? QVariant(d) : QVariant();
  };
  const auto hora = [](const QString& t) {
    const std::optional<QTime> h = lerHora(t);
    return h ? QVariant(*h) : QVariant();
  };
  // A number the invoice declares (MDL_NF_SAIDA::CAIXAS_NUMERO): its sign,
  // largest value and decimals are the declaration's, and a number it does
  // not take is refused with the declaration's message naming the box.
  const auto declarado = [&](QWidget* caixa) {
    return [=](const QString& coluna) {
      const ord::RegraColuna* r = ord::regraDaCaixa(MDL_NF_SAIDA::CAIXAS_NUMERO(), caixa->objectName());
      // A box without a declared rule, or one declared for another column, is a mismatch between
      // this table and CAIXAS_NUMERO. The program stops there, since going on could put a number
      // under the wrong column.
      if (!r || r->coluna != coluna) qFatal("CabecalhoNota: %s sem regra declarada", qPrintable(caixa->objectName()));
      return C::campo(caixa, *r, invalida(r->rotulo));
    };
  };
  // A text box takes no more than its column holds.
  const auto texto = [](QWidget* caixa, int tamanho) {
    return [caixa, tamanho](const QString& coluna) { return C::campoTexto(caixa, coluna, tamanho); };
  };
  // In the order the boxes have always been read and refused in.
  return {MDL_NF_SAIDA::COLUNAS_CABECALHO(),
          {
              {&H::dataSaida, lida(ui.txt_DataSaida, QStringLiteral("Data Saída"), data)},
              {&H::horaSaida, lida(ui.txt_HrSaida, QStringLiteral("Hora Saída"), hora)},
              {&H::dataEmissao, lida(ui.txt_DataEmisao, QStringLiteral("Data Emissão"), data)},
              {&H::horaEmissao, lida(ui.txt_HrEmissao, QStringLiteral("Hora Emissão"), hora)},
              // Empty, no series: 0.
              {&H::serie, declarado(ui.cbo_serie)},
              {&H::tipoOperacao, texto(ui.cbo_Tipo_operacao, 60)},
              {&H::destinoOperacao, texto(ui.cbo_destino_operacao, 60)},
              {&H::tipoEmissao, texto(ui.cbo_tipo_emissao, 60)},
              {&H::finalidadeEmissao, texto(ui.cbo_finalidade_emissao, 60)},
              {&H::consumidorFinal, texto(ui.cbo_consumidor_final, 60)},
              {&H::tipoPagamento, texto(ui.cbo_tipo_pagamento, 60)},
              {&H::modalidadeFrete, texto(ui.cbo_FreteporConta, 60)},
              {&H::placaVeiculo, texto(ui.txt_placaVeiculo, 20)},
              {&H::ufPlaca, texto(ui.cbo_UF_Placa, 5)},
              {&H::rntcVeiculo, texto(ui.txt_rntc_veiculo, 30)},
              {&H::pesoBruto, declarado(ui.txt_PesoBruto)},
              {&H::pesoLiquido, declarado(ui.txt_PesoLiquido)},
              {&H::quantVolume, declarado(ui.txt_QuantVolume)},
              {&H::numeracaoVolume, texto(ui.txt_NumeroVolume, 60)},
              {&H::especieVolume, texto(ui.txt_Especie, 60)},
              {&H::marcaVolume, texto(ui.txt_Marca, 60)},
              {&H::obs, texto(ui.txt_ObservacoesNFe, 0)},
              {&H::motivoCancelamento, texto(ui.txt_Motivo_Cancelamento, 255)},
              {&H::naturezaOperacao, texto(ui.cbo_Natureza_Operacao, 100)},
              {&H::ipiDevolvido, declarado(ui.TXT_TOTAL_NF_17)},
              {&H::refNFe, texto(ui.txt_BA02_refNFe, 60)},
              {&H::meioPagamento, texto(ui.cbo_Meio_Pagamento, 60)},
              {&H::meioPagamentoDescricao, texto(ui.txt_YA02a_xPag_Meio_Pagamento_Descri, 150)},
          }};
}

// Gives the complete header, or nullopt once a box has been refused; nothing is written here. The
// number is checked here but is not part of the result: gravarCabecalho reads it from its box
// again.
std::optional<MDL_NF_SAIDA::Cabecalho> CabecalhoNota::valoresCabecalho() {
  // Runs before the boxes are read, so the link below takes their texts as this call leaves them.
  escreverAbaTotais();
  // What no box holds: the keys picked through a search or a list (or
  // loaded), kept beside their boxes, and the invoice's state.
  const EstadoNota& e = nota_;
  std::optional<MDL_NF_SAIDA::Cabecalho> h = vinculo_->ler(*cabecalho_, {.idFormaPgto = e.ID_Forma_Pgto.id(),
                                                                         .idCliente = e.ID_CLIENTE,
                                                                         .idEnderecoEntrega = e.ID_ENTIDADE_END,
                                                                         .idTransportadora = e.ID_Transportadora.id(),
                                                                         .idTermoFiscal = e.ID_Termo_Fiscal.id(),
                                                                         .cancelada = e.Cancelada,
                                                                         .devolucao = e.Devolucao,
                                                                         .idModeloNfe = e.ID_Modelo_NFe,
                                                                         .idMarketplace = e.ID_Marketplace.id()});
  if (!h) return std::nullopt;

  // The number: a new invoice left with the number proposed (or none) takes
  // the next free one when it is written; a typed one must be a whole number
  // an NF-e can carry.
  const QString n = ui.txt_NFe->text().trimmed();
  // The limit of 18 digits comes before the conversions: the largest such number still fits a
  // qint64, so toLongLong cannot overflow. "-5" and "12a" fail the pattern, "000" passes it but is
  // refused as zero, and an empty box is accepted.
  static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,18}$"));
  if (!n.isEmpty() && (!digitos.match(n).hasMatch() || n.toLongLong() == 0 ||
                       n.toLongLong() > MDL_FUNCOES::NUMERO_NFE_MAXIMO)) {
    invalido(ui.txt_NFe, QStringLiteral("Nº NF-e"));
    return std::nullopt;
  }
  return h;
}

// Expects a number already checked by valoresCabecalho, since it converts the text without testing
// it. Runs inside the write started by SALVAR_NF and returns the id of the stored invoice.
qint64 CabecalhoNota::gravarCabecalho(ord::Banco& b, const MDL_NF_SAIDA::Cabecalho& cabecalho) {
  MDL_NF_SAIDA::Gravacao g{.alterando = quadro_.alterandoCabecalho(), .idNota = quadro_.documento(),
                           .idEmpresa = G::ID_EMPRESA_LOGADA, .numero = std::nullopt};
  const QString n = ui.txt_NFe->text().trimmed();
  // The number is passed on only when it was chosen. With 120 proposed, a new invoice still
  // showing 120 sends none, one showing 150 sends 150, and a change of a saved invoice showing 120
  // sends 120. The values are compared as numbers, so "0120" also counts as the proposal.
  if (!n.isEmpty() && (quadro_.alterandoCabecalho() || n.toLongLong() != numeroProposto_)) g.numero = n.toLongLong();
  return MDL_NF_SAIDA::SALVAR_NF(b, cabecalho, g, G::CARIMBO());
}

// Stores the header without checking the mandatory boxes, which is the caller's part. The boxes
// are read before the write begins, so a refused value never opens one.
bool CabecalhoNota::SALVAR_NF() {
  const std::optional<MDL_NF_SAIDA::Cabecalho> cabecalho = valoresCabecalho();
  if (!cabecalho) return false;
  qint64 id = 0;
  if (!quadro_.gravar(kErro, [&](ord::Banco& b) { id = gravarCabecalho(b, *cabecalho); })) return false;
  // The frame changes only after the write succeeded. After a failure the document id, the change
  // flag and the watcher are as before, and the user can correct and save again.
  quadro_.definirDocumento(id);
  quadro_.definirAlterandoCabecalho(false);
  esquecerNovaNota();
  return true;
}

// The result tells cmd_SalvarNF_2_Click whether the header was stored. On false the boxes stay
// open and the buttons are untouched.
bool CabecalhoNota::cmd_SalvarNF_Click() {
  if (!VERIFICA_CAMPOS_OBRIGATORIOS() || !SALVAR_NF()) return false;
  DESABILITA_CAMPOS();
  DESTRAVA_SSTAB();
  HABILITA_BOTOES_PRICIPAL();
  ui.cmd_SalvarNF->setEnabled(false);
  ord::aviso(QStringLiteral("Salvo com Sucesso!"), Icone::Informacao, QStringLiteral("SALVANDO"));
  // SALVAR_NF has already put the stored id into the frame, so this finds the invoice after a
  // first save too.
  REPOSICIONA_NOTA(quadro_.documento());
  return true;
}

void CabecalhoNota::cmd_SalvarNF_2_Click() {
  // Meant for an invoice that has its row: it always updates it. A failed
  // check leaves the header as it was, open for change only if it already was.
  if (quadro_.documento() == 0) {
    ord::erro(kSalveCabecalho, kErro);
  } else {
    const bool antes = quadro_.alterandoCabecalho();
    quadro_.definirAlterandoCabecalho(true);
    // Only a failure restores the flag; on success SALVAR_NF has already turned it off, and
    // putting `antes` back could reopen the change.
    if (!cmd_SalvarNF_Click()) quadro_.definirAlterandoCabecalho(antes);
  }
  // Reached in every case, including a refused save and a missing document.
  ui.SSTab1->setCurrentIndex(2);
}

void CabecalhoNota::cmd_add_termo_fiscal_Click() {
  if (nota_.ID_Termo_Fiscal.id() == 0) {
    ord::erro(QStringLiteral("Selecione um termo fiscal"), kErro);
    return;
  }
  // The description is read before the box is touched, so a failed lookup leaves the remarks as
  // they were. The text is added to the box only and reaches the row with the next save, hence the
  // reminder and the focus on the save button.
  const bool lido = ord::semFalha([&] {
    const QString descricao = MDL_LOAD::RETORNA_TERMO_FISCAL(nota_.ID_Termo_Fiscal.id(), QString());
    ui.txt_ObservacoesNFe->setPlainText(ui.txt_ObservacoesNFe->toPlainText() + QStringLiteral(" / ") + descricao);
  }, kErroPonto);
  if (!lido) return;
  ord::aviso(faturamento::kLembreSalvar, Icone::Informacao, faturamento::kTituloLembre);
  ui.cmd_SalvarNF_2->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- template

void CabecalhoNota::CRIAR_NOVA_NFe_POR_MODELO_PARAMETRIZADO() {
  // The template picked is the entry's own row, so templates of one name
  // never stand for each other; a typed name is looked up.
  QComboBox* cbo = ui.cbo_Modelo_NFe;
  // A failure to read is shown here; the template counts as not found below.
  qint64 modelo = 0;
  ord::semFalha([&] {
    const int i = cbo->currentIndex();
    // An editable combo box can keep its current index after its text was typed over. The row's
    // key is therefore used only while the row's text is still what the box shows; other text is
    // looked up by name, and an empty box leaves 0.
    if (i >= 0 && cbo->itemText(i) == cbo->currentText()) modelo = MDL_LOAD::ID_DO_ITEM(*cbo, i);
    else if (!cbo->currentText().isEmpty()) modelo = MDL_LOAD::RETORNA_ID_MODELO_NFE(cbo->currentText());
  }, kErro);
  if (modelo == 0) {
    ord::erro(QStringLiteral("Modelo de NF-e não encontrato. Verifique."), kErro);
    return;
  }
  if (G::ID_EMPRESA_LOGADA == 0) {
    ord::erro(kSemEmpresa, kErro);
    return;
  }
  std::optional<ord::Linha> m;
  const auto lerModelo = [&] {
    m = ord::CONEXAO_BANCO().primeira(QStringLiteral("SELECT * FROM NOTA_FISCAL_SAIDA_MODELOS WHERE ID_MODELO_NFe = ?"),
                                      {modelo});
  };
  // The row is read in full before novaNota runs, so neither a failed read nor a missing template
  // costs the user the invoice on screen. semFalha reports the failure; an empty `m` means that
  // the query worked but found no row.
  if (!ord::semFalha(lerModelo, kErroPonto)) return;
  if (!m) {
    ord::erro(QStringLiteral("Modelo de NF-e não encontrato. Verifique."), kErro);
    return;
  }
  // Kept aside because novaNota clears the form; the name is put back into the box right after it.
  const QString nomeModelo = cbo->currentText();
  nota_.ID_Modelo_NFe = modelo;
  novaNota();
  definir(cbo, nomeModelo);
  const std::pair<const char*, QWidget*> copiados[] = {
      {"SERIE", ui.cbo_serie},
      {"TIPO_OPERACAO", ui.cbo_Tipo_operacao},
      {"DESTINO_OPERACAO", ui.cbo_destino_operacao},
      {"TIPO_EMISSAO", ui.cbo_tipo_emissao},
      {"FINALIDADE_EMISSAO", ui.cbo_finalidade_emissao},
      {"CONSUMIDOR_FINAL", ui.cbo_consumidor_final},
      {"NATUREZA_OPERACAO", ui.cbo_Natureza_Operacao},
      {"MEIO_PAGAMENTO", ui.cbo_Meio_Pagamento},
      {"TIPO_PAGAMENTO", ui.cbo_tipo_pagamento},
      {"MODALIDADE_FRETE", ui.cbo_FreteporConta},
      {"ESPECIE_VOLUME", ui.txt_Especie},
      {"MARCA_VOLUME", ui.txt_Marca},
  };
  for (const auto& [coluna, caixa] : copiados) {
    // A NULL column leaves the box as novaNota left it.
    if (!m->nulo(QString::fromLatin1(coluna))) definir(caixa, m->texto(QString::fromLatin1(coluna)));
  }
  const bool formaLida = ord::lidoOuVazio([&] {
    nota_.ID_Forma_Pgto.definir(m->inteiro(QStringLiteral("ID_FORMA_PGTO")), QString());
    definir(ui.cbo_FormaPgto, MDL_LOAD::RETORNA_FORMA_PGTO(nota_.ID_Forma_Pgto.id()));
    return true;
  }, kErro);
  // The key was set before its text was looked up. If that lookup failed, the key is let go, so
  // the invoice is not stored with a payment form the box does not show.
  if (!formaLida) nota_.ID_Forma_Pgto.limpar();
  // Stored at once, without the confirm's checks: the customer comes next.
  if (!SALVAR_NF()) return;
  DESABILITA_CAMPOS();
  DESTRAVA_SSTAB();
  HABILITA_BOTOES_PRICIPAL();
  ui.cmd_SalvarNF->setEnabled(false);
  REPOSICIONA_NOTA(quadro_.documento());
  // SALVAR_NF turned the flag off. It is set again so that the next save, once the customer is
  // chosen, changes the row just created.
  quadro_.definirAlterandoCabecalho(true);
  HABILITA_CAMPOS();
  DESABILITA_BOTOES_PRINCIPAL();
  ui.cmd_SalvarNF->setEnabled(true);
  ui.SSTab1->setCurrentIndex(0);
  ui.cmd_Busca_entidade->setFocus(Qt::OtherFocusReason);
}
