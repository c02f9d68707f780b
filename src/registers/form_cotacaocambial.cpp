/*
 * Keeps the exchange-rate register and can fill a rate from an online quote. The constructor
 * describes table, list, boxes and required values to ord::TelaCadastro, which calls back through
 * aoCarregar and aoAdicionar. When the user picks a currency, cbo_Moeda_Click passes its text to
 * CARREGAR_DADOS_MOEDA_DIA, which asks the service, parses the JSON answer and writes date, sale
 * and purchase rate into the boxes. That path only touches the boxes; storing the rate is left to
 * the register's save.
 */
#include "registers/form_cotacaocambial.h"

#include <QDateTime>

#include "foundation/mdl_consumir_api.h"
#include "foundation/mdl_globais.h"
#include "foundation/mdl_json.h"
#include "platform/dominio_numero.h"
#include "platform/formato.h"
#include "foundation/mdl_funcoes.h"
#include "lookups/mdl_load.h"
#include "ui_form_cotacaocambial.h"

namespace {

// Rates are listed with two decimals; the edit boxes keep every decimal
// stored, so opening and saving a rate never cuts it.
const QString kFormatoLista = QStringLiteral("###,##0.00");
// Two decimals are always shown and up to eight more when present: 5,4876 stays 5,4876 here, while
// the list shows 5,49.
const QString kFormatoEdicao = QStringLiteral("###,##0.00########");

using C = ord::ControleCadastro;

// A day's rates of a currency, in reais: none below zero, every decimal the
// edit boxes keep.
const ord::DominiosDaTabela kDominiosCotacaoCambial(
    QStringLiteral("COTACAO_CAMBIAL"),
    {ord::dominioPreco(QStringLiteral("Valor_Venda"), QStringLiteral("Vl. Venda")),
     ord::dominioPreco(QStringLiteral("Valor_Compra"), QStringLiteral("Vl.Compra"))},
    ord::marcas({"EXCLUIDO"}));

// Builds the field for one rate box; nome serves both the message for text that is not a number
// and the label used by the range check.
C::Campo valor(QLineEdit* controle, const QString& coluna, const QString& nome) {
  C::Campo c = C::campoNumero(
      controle, coluna, kFormatoEdicao, QVariant(),
      {nome + QStringLiteral(" inválido: digite um número, como 5,4876."), QStringLiteral("ERRO")});
  // A rate out of its declared range is refused naming the box.
  c.regra.rotulo = nome;
  return c;
}

// "2024-03-05 17:59:58" (the service's date and time) as "05/03/2024".
QString dataDoServico(const QString& texto) {
  // The first ten characters are the ISO date, so the time is ignored; text that does not parse
  // gives an empty string instead of a wrong date.
  const QDate d = QDate::fromString(texto.left(10), Qt::ISODate);
  return d.isValid() ? ord::dataBr(d) : QString();
}

}  // namespace

Form_CotacaoCambial::Form_CotacaoCambial(QWidget* parent)
    : ord::TelaCadastro(parent), ui(std::make_unique<Ui::Form_CotacaoCambial>()) {
  ui->setupUi(this);
  const C::Campo campoData =
      C::campoData(ui->txt_DtCotacao, QStringLiteral("Data"),
                   {QStringLiteral("Data da Cotação inválida: digite a data como dd/mm/aaaa."), QStringLiteral("ERRO")});
  // Rows of the same day are ordered by key, and undated ones come first. Only the two rates are
  // listed as required; currency and date have no entry there.
  iniciar({
      .tabela = {.nome = QStringLiteral("COTACAO_CAMBIAL"), .chave = QStringLiteral("ID_COT_CAMBIAL")},
      .ordem = QStringLiteral("Data NULLS FIRST, ID_COT_CAMBIAL"),
      .lista = ui->lstv_CotacaoCambial,
      .quadro = ui->frame_Add,
      .adicionar = ui->cmd_AddCotacao,
      .excluir = ui->cmd_ExcluirCotacao,
      .salvar = ui->cmd_SalvarCotacao,
      .fechar = ui->cmd_Fechar,
      .colunas = {ord::Coluna::data(QStringLiteral("Data"), QStringLiteral("Data"), 1300),
                  ord::Coluna::numero(QStringLiteral("Vl.Venda"), QStringLiteral("Valor_Venda"), 1200, kFormatoLista),
                  ord::Coluna::numero(QStringLiteral("Vl.Compra"), QStringLiteral("Valor_Compra"), 1200, kFormatoLista),
                  ord::Coluna::texto(QStringLiteral("Moeda"), QStringLiteral("Moeda"), 1200, Qt::AlignHCenter)},
      .campos = {C::campoTexto(ui->cbo_Moeda, QStringLiteral("Moeda")), campoData,
                 valor(ui->txt_ValorVenda, QStringLiteral("Valor_Venda"), QStringLiteral("Vl. Venda")),
                 valor(ui->txt_ValorCompra, QStringLiteral("Valor_Compra"), QStringLiteral("Vl.Compra"))},
      .obrigatorios = {{{ui->txt_ValorVenda},
                        {{QStringLiteral("Preencha os Valores de Venda da Cotação"), QStringLiteral("ERRO")}}},
                       {{ui->txt_ValorCompra},
                        {{QStringLiteral("Preencha os Valores de Compra da Cotação"), QStringLiteral("ERRO")}}}},
      .perguntaExcluir = {QStringLiteral("Deseja realmente Excluir essa Cotação?"), QStringLiteral("EXCLUINDO")},
  });
  // lineEdit() is null when the combo is not editable, hence the test; typed currency names stop
  // at 20 characters.
  if (QLineEdit* e = ui->cbo_Moeda->lineEdit()) e->setMaxLength(20);
  // activated fires on a choice made by the user, not when code sets the index, so showing a
  // stored rate in the combo does not fetch a quote over its values.
  connect(ui->cbo_Moeda, &QComboBox::activated, this, &Form_CotacaoCambial::cbo_Moeda_Click);
}

Form_CotacaoCambial::~Form_CotacaoCambial() = default;

// A database failure is shown and goes no further, so the screen still opens, without the
// currencies that could not be read.
void Form_CotacaoCambial::aoCarregar() {
  try {
    MDL_LOAD::LOAD_COMBO_MOEDAS(*ui->cbo_Moeda);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), QStringLiteral("ERRO"));
  }
}

// A new rate starts with the system date; picking a currency afterwards clears it and puts the
// quote's date in its place.
void Form_CotacaoCambial::aoAdicionar() { ui->txt_DtCotacao->setText(MDL_GLOBAIS::DATA_SISTEMA_TEXTO()); }

void Form_CotacaoCambial::cbo_Moeda_Click() { CARREGAR_DADOS_MOEDA_DIA(ui->cbo_Moeda->currentText()); }

// The boxes are emptied before anything can fail, so every early return leaves them blank and no
// rate of the previously chosen currency remains beside the new one.
void Form_CotacaoCambial::CARREGAR_DADOS_MOEDA_DIA(const QString& moeda) {
  ui->txt_DtCotacao->clear();
  ui->txt_ValorVenda->clear();
  ui->txt_ValorCompra->clear();
  QString chave;
  // The match is exact, including case and the missing accent in "Dolar"; for any other currency
  // the service is not called and the user types the rate.
  if (moeda == QStringLiteral("Dolar")) chave = QStringLiteral("USD");
  else if (moeda == QStringLiteral("Euro")) chave = QStringLiteral("EUR");
  else return;

  QString resposta;
  try {
    resposta = MDL_CONSUMIR_API::CONSULTA_COTACAO_MOEDA(moeda);
  } catch (const ord::rede::ErroRede& e) {
    ord::erro(QString::number(e.numero()) + QLatin1Char(' ') + e.texto(), QStringLiteral("Erro."));
    return;
  }
  const MDL_JSON::Valor arvore = MDL_JSON::JSON_PARSE(resposta);
  // An answer without the currency's quote (an error object, another
  // layout) leaves the boxes empty for the user to type.
  const MDL_JSON::Valor& cotacao = arvore[chave];
  if (!cotacao.eObjeto()) return;
  // The service writes a decimal point and the boxes take a comma: "5.4876" becomes "5,4876", the
  // form lerNumeroBr reads below.
  const QString venda = cotacao[u"ask"].toString().replace(QLatin1Char('.'), QLatin1Char(','));
  const QString compra = cotacao[u"bid"].toString().replace(QLatin1Char('.'), QLatin1Char(','));
  // Both rates must be readable before the first box is written, so a quote is never half filled
  // in.
  if (!ord::lerNumeroBr(venda) || !ord::lerNumeroBr(compra)) return;
  // An unreadable service date leaves this box empty, while the two rates are still filled in.
  ui->txt_DtCotacao->setText(dataDoServico(cotacao[u"create_date"].toString()));
  ui->txt_ValorVenda->setText(venda);
  ui->txt_ValorCompra->setText(compra);
}
