/*
 * Describes the list of issued invoices to the base cadastro screen and adds only what the user's
 * search needs. Typing stores the text in pesquisa_ and reloads; picking the name or CNPJ option
 * reloads with the text already stored. filtroLista turns pesquisa_ and the chosen option into one
 * more condition and one bound value. The double-click and the issue button both open
 * Form_FATURAMENTO and hand over to it: an existing invoice in the first case, a new one in the
 * second.
 */
#include "invoicing/form_consulta_nfe.h"

#include <QTreeView>

#include "foundation/mdl_funcoes.h"
#include "invoicing/form_faturamento.h"
#include "platform/telas.h"
#include "screen_kit/apoio_telas.h"
#include "ui_form_consulta_nfe.h"

namespace {

using C = ord::ControleCadastro;

// A text sought inside a LIKE pattern: the user's %, _ and \ stand for themselves.
QString literal(const QString& texto) {
  QString t;
  for (const QChar c : texto) {
    // The backslash is escaped too, or one typed by the user would be read as the escape of the
    // character after it: 5%_a becomes 5\%\_a.
    if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) t += QLatin1Char('\\');
    t += c;
  }
  return t;
}

}  // namespace

Form_Consulta_NFe::Form_Consulta_NFe(QWidget* parent)
    : ord::TelaCadastro(parent), ui(std::make_unique<Ui::Form_Consulta_NFe>()) {
  ui->setupUi(this);
  // Rows come from CON_NF_SAIDA_DASHBOARD but are keyed by the invoice's own ID, which also
  // settles the order among equal numbers. NULLS LAST keeps invoices without a number below the
  // numbered ones in the descending order. The component's own double-click is off because this
  // screen connects its own handler below.
  iniciar(
      {
          .tabela = {.nome = QStringLiteral("NOTA_FISCAL_SAIDA"),
                     .chave = QStringLiteral("ID_NOTA_FISCAL_SAIDA"),
                     .exclusao = ord::Exclusao::Nenhuma},
          .fonte = QStringLiteral("CON_NF_SAIDA_DASHBOARD"),
          .ordem = QStringLiteral("NUMERO_NFe DESC NULLS LAST, ID_NOTA_FISCAL_SAIDA DESC"),
          .lista = ui->lstv_NFe_Emitidas,
          .colunas =
              {ord::Coluna::oculto(QStringLiteral("ID_EMPRESA")),
               ord::Coluna::texto(QStringLiteral("Nº NFe"), QStringLiteral("NUMERO_NFe"), 1764, Qt::AlignHCenter),
               ord::Coluna::data(QStringLiteral("Dt. Emissão"), QStringLiteral("DATA_EMISSAO"), 2293),
               ord::Coluna::data(QStringLiteral("Dt. Saída"), QStringLiteral("DATA_SAIDA"), 2293),
               ord::Coluna::texto(QStringLiteral("Cliente"), QStringLiteral("RazaoSocial"), 7056),
               ord::colunaCnpj(QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), 4057),
               ord::Coluna::oculto(QStringLiteral("DESTINO_OPERACAO")),
               ord::Coluna::texto(QStringLiteral("Qtd.Itens"), QStringLiteral("Qtde_Itens"), 1940, Qt::AlignHCenter),
               // Amounts as plain numbers (1234,5), as the query has always shown them.
               ord::Coluna::numero(QStringLiteral("Valor NFe"), QStringLiteral("TT_VALOR_NOTA"), 2646, QString()),
               ord::Coluna::numero(QStringLiteral("Valor Fatura"), QStringLiteral("TT_VALOR_FATURA"), 2646, QString())},
          .filtraEmpresa = true,
          .abreNoDuploClique = false,
          .tituloErro = QStringLiteral("ERRO."),
      },
      {.soQuandoTelaTemFoco = true});
  connect(ui->txt_pesquisa, &QLineEdit::textChanged, this, &Form_Consulta_NFe::txt_pesquisa_Change);
  connect(ui->opt_razaosocial, &QRadioButton::clicked, this, &Form_Consulta_NFe::opt_razaosocial_Click);
  connect(ui->opt_cnpj, &QRadioButton::clicked, this, &Form_Consulta_NFe::opt_cnpj_Click);
  connect(ui->lstv_NFe_Emitidas, &QTreeView::doubleClicked, this, &Form_Consulta_NFe::lstv_NFe_Emitidas_DblClick);
  connect(ui->cmd_Emitir_NFe, &QPushButton::clicked, this, &Form_Consulta_NFe::cmd_Emitir_NFe_Click);
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
Form_Consulta_NFe::~Form_Consulta_NFe() = default;

// The name contains the text, the CNPJ begins with it; letter case and
// accents aside, the text bound as a value.
void Form_Consulta_NFe::filtroLista(QString& condicoes, ord::Params& params) {
  const QString t = ord::normalizarTexto(pesquisa_);
  if (t.isEmpty()) return;
  const ord::Banco& b = ord::CONEXAO_BANCO();
  // The CNPJ is searched only when its option is the one checked; with neither checked the search
  // falls back to the name.
  const bool cnpj = !ui->opt_razaosocial->isChecked() && ui->opt_cnpj->isChecked();
  condicoes += QStringLiteral(" AND ") + b.comparaTexto(cnpj ? QStringLiteral("CNPJ") : QStringLiteral("RazaoSocial")) +
               QStringLiteral(" LIKE ? ESCAPE '\\'");
  // For a normalised text a_b the value is a\_b% against the CNPJ and %a\_b% against the name.
  params << (cnpj ? literal(t) + QLatin1Char('%') : QLatin1Char('%') + literal(t) + QLatin1Char('%'));
}

void Form_Consulta_NFe::txt_pesquisa_Change(const QString& texto) {
  // An apostrophe never reaches the search: it leaves the box at once.
  if (texto.contains(QLatin1Char('\''))) {
    // setText changes the text, so the nested call stores it and reloads; returning here keeps the
    // outer call from storing the text with the apostrophe and loading twice.
    QString limpo = texto;
    limpo.remove(QLatin1Char('\''));
    ui->txt_pesquisa->setText(limpo);  // runs this handler again with the clean text
    return;
  }
  // Stored before the reload, since filtroLista reads pesquisa_ and not the box.
  pesquisa_ = texto;
  CARREGA_LISTVIEW_NOTASEMITIDAS();
}

void Form_Consulta_NFe::lstv_NFe_Emitidas_DblClick() {
  const qint64 id = cadastro().idSelecionado();
  // 0 means no row is selected.
  if (id == 0) return;
  const QString numero = cadastro().valorSelecionado(QStringLiteral("NUMERO_NFe")).toString();
  auto* nf = qobject_cast<Form_FATURAMENTO*>(ord::Telas::abrir(QStringLiteral("Form_FATURAMENTO")));
  // Null both when no screen was opened and when the one opened is of another class.
  if (!nf) return;
  nf->abrirNotaDaConsulta(id, numero);
}

void Form_Consulta_NFe::cmd_Emitir_NFe_Click() {
  auto* nf = qobject_cast<Form_FATURAMENTO*>(ord::Telas::abrir(QStringLiteral("Form_FATURAMENTO")));
  if (!nf) return;
  nf->novaNotaDaConsulta();
}
