// The invoice header's writes: the new invoice (by hand or from a template),
// the confirm's checks, the reading of the header's boxes and the header save.
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTime>
#include <QToolButton>

#include "foundation/mdl_globais.h"
#include "invoicing/form_faturamento.h"
#include "invoicing/form_faturamento_apoio.h"
#include "invoicing/form_faturamento_cabecalho.h"
#include "invoicing/form_faturamento_efeitos.h"
#include "invoicing/mdl_nf_saida.h"
#include "invoicing/textos_faturamento.h"
#include "lookups/mdl_load.h"
#include "platform/formato.h"
#include "platform/nao_encontrado.h"
#include "platform/prompt.h"
#include "ui_form_faturamento.h"

namespace G = MDL_GLOBAIS;

namespace {

using faturamento::definir;
using faturamento::esvaziar;
using faturamento::kErro;
using faturamento::kErroPonto;
using faturamento::kLembreSalvar;
using faturamento::kSalveCabecalho;
using faturamento::kTituloLembre;

using C = ord::ControleCadastro;
using ord::Icone;

const QString kSemEmpresa = QStringLiteral("Nenhuma Empresa Selecionada. Refaça o LOGIN");

QString texto(const QWidget* w) { return C::textoDe(w); }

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
  try {
    numeroProposto_ = MDL_NF_SAIDA::PROXIMO_NUMERO(ord::CONEXAO_BANCO(), G::ID_EMPRESA_LOGADA);
    ui.txt_NFe->setText(QString::number(numeroProposto_));
  } catch (const ord::ErroBanco& e) {
    numeroProposto_ = 0;
    ord::erro(e.texto(), kErroPonto);
  }
}

void CabecalhoNota::novaNota() {
  ui.Shape_Cancelada->hide();
  ui.Shape_RetornoDevolucao->hide();
  nota_.Alterando = false;
  LIMPA_TEXT_NOTA_FISCAL_SAIDA();
  nota_.ID_NF_Saida = 0;
  tela_.CARREGA_LISTVIEW_ITENS_NOTA();
  tela_.efeitos().CARREGA_LISTVIEW_FATURAS_FINANCEIRO();
  HABILITA_CAMPOS();
  TRAVA_SSTAB();
  GERA_NOVO_COD_NF();
  ui.txt_DataEmisao->setText(G::DATA_SISTEMA_TEXTO());
  ui.txt_DataSaida->setText(G::DATA_SISTEMA_TEXTO());
  ui.txt_HrEmissao->setText(horaAgora());
  ui.txt_HrSaida->setText(horaAgora());
  ui.cmd_SalvarNF->setEnabled(true);
}

void CabecalhoNota::cmd_NovoRegistro_Click() {
  if (G::ID_EMPRESA_LOGADA == 0) {
    ord::erro(kSemEmpresa, kErro);
    return;
  }
  nota_.ID_Modelo_NFe = 0;
  novaNota();
  ui.SSTab1->setCurrentIndex(0);
  ui.cbo_serie->setFocus(Qt::OtherFocusReason);
}

void CabecalhoNota::cmd_Editar_NF_Click() {
  // Only a saved invoice can be opened for change: there is no row to update otherwise.
  if (nota_.ID_NF_Saida == 0) {
    ord::erro(kSalveCabecalho, kErro);
    return;
  }
  nota_.Alterando = true;
  HABILITA_CAMPOS();
  DESABILITA_BOTOES_PRINCIPAL();
  ui.cmd_SalvarNF->setEnabled(true);
}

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
  if (!ui.txt_placaVeiculo->text().isEmpty() && texto(ui.cbo_UF_Placa).isEmpty()) {
    ord::erro(QStringLiteral("Campo obrigatório em branco"), kErro);
    ord::aviso(QStringLiteral("Verifique o campo:\r\n- UF Placa"), Icone::Exclamacao, QStringLiteral("ATENÇÃO"));
    return false;
  }
  return true;
}

std::optional<ord::Valores> CabecalhoNota::valoresCabecalho() {
  const EstadoNota& e = nota_;
  ord::Valores v;
  const auto textoOuNulo = [&](const char* coluna, const QWidget* w) {
    const QString t = texto(w);
    v.emplace_back(QString::fromLatin1(coluna), t.isEmpty() ? QVariant() : QVariant(t));
  };
  const auto chave = [&](const char* coluna, qint64 id) { v.emplace_back(QString::fromLatin1(coluna), id > 0 ? id : 0); };
  const auto dataBr = [&](const char* coluna, QLineEdit* caixa, const QString& campo) {
    const QString t = caixa->text().trimmed();
    if (t.isEmpty()) {
      v.emplace_back(QString::fromLatin1(coluna), QVariant());
      return true;
    }
    const QDate d = ord::lerDataBr(t);
    if (!d.isValid()) {
      invalido(caixa, campo);
      return false;
    }
    v.emplace_back(QString::fromLatin1(coluna), d);
    return true;
  };
  const auto hora = [&](const char* coluna, QLineEdit* caixa, const QString& campo) {
    const QString t = caixa->text().trimmed();
    if (t.isEmpty()) {
      v.emplace_back(QString::fromLatin1(coluna), QVariant());
      return true;
    }
    const std::optional<QTime> h = lerHora(t);
    if (!h) {
      invalido(caixa, campo);
      return false;
    }
    v.emplace_back(QString::fromLatin1(coluna), *h);
    return true;
  };
  // A number typed the Brazilian way; `vazio` for an empty box; whole numbers
  // only where the column holds whole numbers. None of the header's numbers
  // (series, weights, volumes, returned IPI) can be below zero.
  const auto numero = [&](const char* coluna, QWidget* caixa, const QString& campo, const QVariant& vazio,
                          bool inteiro) {
    const QString t = texto(caixa).trimmed();
    if (t.isEmpty()) {
      v.emplace_back(QString::fromLatin1(coluna), vazio);
      return true;
    }
    const std::optional<double> n = ord::lerNumeroBr(t);
    if (!n || *n < 0 || (inteiro && *n != static_cast<double>(static_cast<qint64>(*n)))) {
      invalido(caixa, campo);
      return false;
    }
    v.emplace_back(QString::fromLatin1(coluna), inteiro ? QVariant(static_cast<qint64>(*n)) : QVariant(*n));
    return true;
  };

  v.emplace_back(QStringLiteral("MODELO"), QStringLiteral("55"));
  v.emplace_back(QStringLiteral("FORMATO_IMPRESSAO"), QStringLiteral("1"));
  v.emplace_back(QStringLiteral("COMPRADOR_PRESENTE"), QStringLiteral("1"));
  v.emplace_back(QStringLiteral("PROCESSO_EMISSAO"), QStringLiteral("0"));
  if (!dataBr("DATA_SAIDA", ui.txt_DataSaida, QStringLiteral("Data Saída")) ||
      !hora("HORA_SAIDA", ui.txt_HrSaida, QStringLiteral("Hora Saída")) ||
      !dataBr("DATA_EMISSAO", ui.txt_DataEmisao, QStringLiteral("Data Emissão")) ||
      !hora("HORA_EMISSAO", ui.txt_HrEmissao, QStringLiteral("Hora Emissão")) ||
      !numero("SERIE", ui.cbo_serie, QStringLiteral("Série"), 0, true)) {
    return std::nullopt;
  }
  textoOuNulo("TIPO_OPERACAO", ui.cbo_Tipo_operacao);
  textoOuNulo("DESTINO_OPERACAO", ui.cbo_destino_operacao);
  textoOuNulo("TIPO_EMISSAO", ui.cbo_tipo_emissao);
  textoOuNulo("FINALIDADE_EMISSAO", ui.cbo_finalidade_emissao);
  textoOuNulo("CONSUMIDOR_FINAL", ui.cbo_consumidor_final);
  chave("ID_FORMA_PGTO", e.ID_Forma_Pgto.id());
  textoOuNulo("TIPO_PAGAMENTO", ui.cbo_tipo_pagamento);
  chave("ID_ENTIDADE_CLIENTE", e.ID_CLIENTE);
  chave("ID_ENTIDADE_END", e.ID_ENTIDADE_END);
  chave("ID_ENTIDADE_TRANSP", e.ID_Transportadora.id());
  textoOuNulo("MODALIDADE_FRETE", ui.cbo_FreteporConta);
  textoOuNulo("PLACA_VEICULO", ui.txt_placaVeiculo);
  textoOuNulo("SIGLA_UF_PLACA", ui.cbo_UF_Placa);
  textoOuNulo("RNTC_VEICULO", ui.txt_rntc_veiculo);
  if (!numero("PESO_BRUTO", ui.txt_PesoBruto, QStringLiteral("Peso Bruto"), QVariant(), false) ||
      !numero("PESO_LIQUIDO", ui.txt_PesoLiquido, QStringLiteral("Peso Líquido"), QVariant(), false) ||
      !numero("QUANT_VOLUME", ui.txt_QuantVolume, QStringLiteral("Quant. Volumes"), QVariant(), true)) {
    return std::nullopt;
  }
  textoOuNulo("NUMERACAO_VOLUME", ui.txt_NumeroVolume);
  textoOuNulo("ESPECIE_VOLUME", ui.txt_Especie);
  textoOuNulo("MARCA_VOLUME", ui.txt_Marca);
  chave("ID_TERMO_FISCAL", e.ID_Termo_Fiscal.id());
  textoOuNulo("OBS", ui.txt_ObservacoesNFe);
  v.emplace_back(QStringLiteral("CANCELADA"), e.Cancelada ? 1 : 0);
  v.emplace_back(QStringLiteral("DEVOLUCAO"), e.Devolucao ? 1 : 0);
  textoOuNulo("MOTIVO_CANCELAMENTO", ui.txt_Motivo_Cancelamento);
  textoOuNulo("NATUREZA_OPERACAO", ui.cbo_Natureza_Operacao);
  if (!numero("TT_VALOR_IPI_DEVOL", ui.TXT_TOTAL_NF_17, QStringLiteral("Vl.IPI Devolvido"), 0.0, false)) {
    return std::nullopt;
  }
  textoOuNulo("BA02_refNFe", ui.txt_BA02_refNFe);
  textoOuNulo("MEIO_PAGAMENTO", ui.cbo_Meio_Pagamento);
  textoOuNulo("MEIO_PAGAMENTO_DESCRICAO", ui.txt_YA02a_xPag_Meio_Pagamento_Descri);
  chave("ID_MODELO_NFe", e.ID_Modelo_NFe);
  chave("ID_ENTIDADE_MARKETPLACE", e.ID_Marketplace.id());

  // The number: a new invoice left with the number proposed (or none) takes
  // the next free one when it is written; a typed one must be a whole number.
  const QString n = ui.txt_NFe->text().trimmed();
  static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,18}$"));
  if (!n.isEmpty() && (!digitos.match(n).hasMatch() || n.toLongLong() == 0)) {
    invalido(ui.txt_NFe, QStringLiteral("Nº NF-e"));
    return std::nullopt;
  }
  return v;
}

qint64 CabecalhoNota::gravarCabecalho(ord::Banco& b, ord::Valores colunas) {
  MDL_NF_SAIDA::Gravacao g{.alterando = nota_.Alterando, .idNota = nota_.ID_NF_Saida,
                           .idEmpresa = G::ID_EMPRESA_LOGADA, .numero = std::nullopt};
  const QString n = ui.txt_NFe->text().trimmed();
  if (!n.isEmpty() && (nota_.Alterando || n.toLongLong() != numeroProposto_)) g.numero = n.toLongLong();
  return MDL_NF_SAIDA::SALVAR_NF(b, std::move(colunas), g, G::CARIMBO());
}

bool CabecalhoNota::SALVAR_NF() {
  std::optional<ord::Valores> colunas = valoresCabecalho();
  if (!colunas) return false;
  qint64 id = 0;
  try {
    ord::Banco& b = ord::CONEXAO_BANCO();
    ord::Transacao t(b);
    id = gravarCabecalho(b, std::move(*colunas));
    t.confirmar();
  } catch (const ord::Erro& e) {
    ord::erro(e.texto(), kErro);
    return false;
  }
  nota_.ID_NF_Saida = id;
  nota_.Alterando = false;
  return true;
}

bool CabecalhoNota::cmd_SalvarNF_Click() {
  if (!VERIFICA_CAMPOS_OBRIGATORIOS() || !SALVAR_NF()) return false;
  DESABILITA_CAMPOS();
  DESTRAVA_SSTAB();
  HABILITA_BOTOES_PRICIPAL();
  ui.cmd_SalvarNF->setEnabled(false);
  ord::aviso(QStringLiteral("Salvo com Sucesso!"), Icone::Informacao, QStringLiteral("SALVANDO"));
  REPOSICIONA_NOTA(nota_.ID_NF_Saida);
  return true;
}

void CabecalhoNota::cmd_SalvarNF_2_Click() {
  // Meant for an invoice that has its row: it always updates it. A failed
  // check leaves the header as it was, open for change only if it already was.
  if (nota_.ID_NF_Saida == 0) {
    ord::erro(kSalveCabecalho, kErro);
  } else {
    const bool antes = nota_.Alterando;
    nota_.Alterando = true;
    if (!cmd_SalvarNF_Click()) nota_.Alterando = antes;
  }
  ui.SSTab1->setCurrentIndex(2);
}

void CabecalhoNota::cmd_add_termo_fiscal_Click() {
  if (nota_.ID_Termo_Fiscal.id() == 0) {
    ord::erro(QStringLiteral("Selecione um termo fiscal"), kErro);
    return;
  }
  try {
    const QString descricao = MDL_LOAD::RETORNA_TERMO_FISCAL(nota_.ID_Termo_Fiscal.id(), QString());
    ui.txt_ObservacoesNFe->setPlainText(ui.txt_ObservacoesNFe->toPlainText() + QStringLiteral(" / ") + descricao);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErroPonto);
    return;
  }
  ord::aviso(kLembreSalvar, Icone::Informacao, kTituloLembre);
  ui.cmd_SalvarNF_2->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- template

void CabecalhoNota::CRIAR_NOVA_NFe_POR_MODELO_PARAMETRIZADO() {
  // The template picked is the entry's own row, so templates of one name
  // never stand for each other; a typed name is looked up.
  QComboBox* cbo = ui.cbo_Modelo_NFe;
  qint64 modelo = 0;
  try {
    const int i = cbo->currentIndex();
    if (i >= 0 && cbo->itemText(i) == cbo->currentText()) modelo = MDL_LOAD::ID_DO_ITEM(*cbo, i);
    else if (!cbo->currentText().isEmpty()) modelo = MDL_LOAD::RETORNA_ID_MODELO_NFE(cbo->currentText());
  } catch (const ord::ErroBanco& e) {
    // Shown here; the template counts as not found below.
    ord::erro(e.texto(), kErro);
    modelo = 0;
  }
  if (modelo == 0) {
    ord::erro(QStringLiteral("Modelo de NF-e não encontrato. Verifique."), kErro);
    return;
  }
  if (G::ID_EMPRESA_LOGADA == 0) {
    ord::erro(kSemEmpresa, kErro);
    return;
  }
  std::optional<ord::Linha> m;
  try {
    m = ord::CONEXAO_BANCO().primeira(QStringLiteral("SELECT * FROM NOTA_FISCAL_SAIDA_MODELOS WHERE ID_MODELO_NFe = ?"),
                                      {modelo});
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErroPonto);
    return;
  }
  if (!m) {
    ord::erro(QStringLiteral("Modelo de NF-e não encontrato. Verifique."), kErro);
    return;
  }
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
    if (!m->nulo(QString::fromLatin1(coluna))) definir(caixa, m->texto(QString::fromLatin1(coluna)));
  }
  try {
    nota_.ID_Forma_Pgto.definir(m->inteiro(QStringLiteral("ID_FORMA_PGTO")), QString());
    definir(ui.cbo_FormaPgto, MDL_LOAD::RETORNA_FORMA_PGTO(nota_.ID_Forma_Pgto.id()));
  } catch (const ord::NaoEncontrado&) {
    nota_.ID_Forma_Pgto.limpar();
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    nota_.ID_Forma_Pgto.limpar();
  }
  // Stored at once, without the confirm's checks: the customer comes next.
  if (!SALVAR_NF()) return;
  DESABILITA_CAMPOS();
  DESTRAVA_SSTAB();
  HABILITA_BOTOES_PRICIPAL();
  ui.cmd_SalvarNF->setEnabled(false);
  REPOSICIONA_NOTA(nota_.ID_NF_Saida);
  nota_.Alterando = true;
  HABILITA_CAMPOS();
  DESABILITA_BOTOES_PRINCIPAL();
  ui.cmd_SalvarNF->setEnabled(true);
  ui.SSTab1->setCurrentIndex(0);
  ui.cmd_Busca_entidade->setFocus(Qt::OtherFocusReason);
}
