#include "finance/form_mapa_ccontabil.h"

#include <QHeaderView>
#include <QRadioButton>
#include <QStyle>
#include <QTreeView>
#include <array>
#include <vector>

#include "foundation/mdl_funcoes.h"
#include "foundation/mdl_funcoes_tela.h"
#include "lookups/dialogo_pesquisa.h"
#include "lookups/mdl_load.h"
#include "lookups/pesquisa.h"
#include "platform/banco.h"
#include "platform/dominio_numero.h"
#include "platform/nao_encontrado.h"
#include "platform/prompt.h"
#include "platform/referencia.h"
#include "platform/tela.h"
#include "relatorio/mdl_relatorios.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/campos.h"
#include "ui_form_mapa_ccontabil.h"

namespace {

using C = ord::ControleCadastro;

using ord::kErro;

// The map's 0/1 options, and what it joins: a company, a participant and an account.
const ord::DominiosDaTabela kDominiosMapa(QStringLiteral("PLANO_DE_CONTAS_MAPA"), {},
                                          ord::marcas({"Cliente", "Fornecedor", "Provisao", "Baixa", "Credito",
                                                       "Debito", "Desconto", "Acrescimento", "EXCLUIDO"}));
const ord::ReferenciasDaTabela kReferenciasMapa(
    QStringLiteral("PLANO_DE_CONTAS_MAPA"),
    {{QStringLiteral("ID_ENTIDADE"), QStringLiteral("ENTIDADE")},
     {QStringLiteral("ID_PLANO_DE_CONTA"), QStringLiteral("PLANO_DE_CONTAS")},
     {QStringLiteral("ID_EMPRESA"), QStringLiteral("EMPRESAS")}});

// The flag columns in the order the frame's options stand for them.
constexpr std::array<const char*, 8> kMarcas = {"Cliente", "Fornecedor", "Provisao", "Baixa",
                                                "Credito", "Debito",     "Desconto", "Acrescimento"};

// A pair may be left with neither option selected: a discount row serves
// customers and suppliers alike.
using ord::marcarOpcao;

// A column naming which of two flags of the row is set (none: empty); the
// flags are read as hidden columns at the end of the list.
ord::Coluna marcaOu(const QString& titulo, int largura, const QString& primeira, const QString& textoPrimeira,
                    const QString& segunda, const QString& textoSegunda) {
  return ord::Coluna::calculo(titulo, largura, Qt::AlignLeft, [=](const ord::LinhaLista& l) {
    if (l.logico(primeira)) return textoPrimeira;
    if (l.logico(segunda)) return textoSegunda;
    return QString();
  });
}

}  // namespace

const QString Form_Mapa_CContabil::kChamador = QStringLiteral("Form_Mapa_CContabil");

Form_Mapa_CContabil::Form_Mapa_CContabil(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::Form_Mapa_CContabil>()) {
  ui->setupUi(this);

  // The participants kept as the engine's texts: the list may hold every
  // participant of the installation and is read again at each keystroke of
  // the search, so only the rows on screen are made into texts. The city is
  // not shown here: its column stays empty.
  entidades_ = new ord::ModeloPesquisa({QStringLiteral("Id"), QStringLiteral("Razão Social"), QStringLiteral("Fantasia"),
                                        QStringLiteral("CNPJ"), QStringLiteral("Cidade"), QStringLiteral("Telefone"),
                                        QStringLiteral("Email NFe")},
                                       -1, this);
  entidades_->definirFormato(3, [](const QString& c) { return MDL_FUNCOES::FORMATA_CNPJ_CPF(c); });
  ui->lstv_Entidades->setModel(entidades_);
  QHeaderView* cab = ui->lstv_Entidades->header();
  cab->setStretchLastSection(false);
  cab->setSectionsMovable(false);
  ui->lstv_Entidades->setColumnHidden(0, true);
  const std::array<int, 7> larguras = {0, 4350, 2700, 2100, 1350, 1650, 2250};  // twips
  for (int c = 1; c < 7; ++c) ui->lstv_Entidades->setColumnWidth(c, ord::twips(larguras[static_cast<size_t>(c)]));
  // Moving through the participants with the keys chooses as a click does.
  new ord::TeclasDaLista(ui->lstv_Entidades, [this] { lstv_Entidades_KeyUp(); });

  mapa_ = new C(
      {
          .tabela = {.nome = QStringLiteral("PLANO_DE_CONTAS_MAPA"),
                     .chave = QStringLiteral("ID_MAPA_CONTAS"),
                     .pai = QStringLiteral("ID_ENTIDADE")},
          .fonte = QStringLiteral("CON_PLANO_DE_CONTAS_MAPA"),
          .lista = ui->LstV_Mapa,
          .quadro = ui->Frm_Add_Item_Mapa,
          .adicionar = ui->cmd_NOVO,
          .excluir = ui->cmd_EXCLUIR,
          .salvar = ui->cmd_CONFIRMAR,
          .fechar = ui->cmd_FECHAR,
          // Company, participant and account are read from the view; the
          // keys stay in the list, hidden.
          .colunas = {ord::Coluna::oculto(QStringLiteral("ID_EMPRESA")),
                      ord::Coluna::texto(QStringLiteral("Empresa"), QStringLiteral("Empresa"), 3300),
                      ord::Coluna::oculto(QStringLiteral("ID_ENTIDADE")),
                      ord::Coluna::texto(QStringLiteral("Cliente/Fornecedor"), QStringLiteral("RazaoSocial"), 2850),
                      ord::Coluna::oculto(QStringLiteral("ID_PLANO_DE_CONTA")),
                      ord::Coluna::texto(QStringLiteral("Conta Contábil"), QStringLiteral("DESCRICAO"), 3450),
                      marcaOu(QStringLiteral("Cli / For"), 1350, QStringLiteral("Cliente"), QStringLiteral("Cliente"),
                              QStringLiteral("Fornecedor"), QStringLiteral("Fornecedor")),
                      marcaOu(QStringLiteral("Provisão / Baixa"), 1650, QStringLiteral("Provisao"),
                              QStringLiteral("Provisão"), QStringLiteral("Baixa"), QStringLiteral("Baixa")),
                      // "Dédito" is how this list has always named the debit side.
                      marcaOu(QStringLiteral("Crédito / Débito"), 1650, QStringLiteral("Credito"),
                              QStringLiteral("Crédito"), QStringLiteral("Debito"), QStringLiteral("Dédito")),
                      ord::Coluna::oculto(QStringLiteral("Cliente"), ord::TipoColuna::Marca),
                      ord::Coluna::oculto(QStringLiteral("Fornecedor"), ord::TipoColuna::Marca),
                      ord::Coluna::oculto(QStringLiteral("Provisao"), ord::TipoColuna::Marca),
                      ord::Coluna::oculto(QStringLiteral("Baixa"), ord::TipoColuna::Marca),
                      ord::Coluna::oculto(QStringLiteral("Credito"), ord::TipoColuna::Marca),
                      ord::Coluna::oculto(QStringLiteral("Debito"), ord::TipoColuna::Marca)},
          .perguntaExcluir = {QStringLiteral("Deseja realmente Excluir esse Item?"), QStringLiteral("EXCLUINDO")},
          // While a row is typed the participant stays the one it is written under.
          .travadosNoQuadro = {ui->lstv_Entidades, ui->cmd_NOVO, ui->cmd_EXCLUIR},
          .focaPrimeiroCampo = false,
          // CONFIRMAR leaves the frame open and set for the next row.
          .quadroFicaAberto = true,
          .botoesDaTela = ord::BotaoDaTela::Adicionar,
          .tituloErro = kErro,
      },
      *this,
      this);
  // The add button is the screen's: it needs a participant chosen first.
  connect(ui->cmd_NOVO, &QAbstractButton::clicked, this, &Form_Mapa_CContabil::cmd_NOVO_Click);

  connect(ui->txt_Entidade_Pesquisa, &QLineEdit::textChanged, this,
          &Form_Mapa_CContabil::txt_Entidade_Pesquisa_Change);
  connect(ui->lstv_Entidades, &QTreeView::clicked, this, &Form_Mapa_CContabil::lstv_Entidades_Click);
  connect(ui->cbo_Empresa, &QComboBox::activated, this, &Form_Mapa_CContabil::cbo_Empresa_Click);
  connect(ui->cmd_Carregar_List_PlanoContas, &QAbstractButton::clicked, this,
          &Form_Mapa_CContabil::cmd_Carregar_List_PlanoContas_Click);
  ord::CaixaPesquisa::icone(ui->cmd_Carregar_List_PlanoContas, QStyle::SP_FileDialogContentsView);
  connect(ui->Opt_Desconto, &QRadioButton::clicked, this, &Form_Mapa_CContabil::Opt_Desconto_Click);
  connect(ui->Opt_Acrescimo, &QRadioButton::clicked, this, &Form_Mapa_CContabil::Opt_Acrescimo_Click);
  connect(ui->cmd_IMPRIMIR, &QAbstractButton::clicked, this, &Form_Mapa_CContabil::cmd_IMPRIMIR_Click);

  ord::Pesquisa::registrarRecebedor(ord::Pesquisa::Dialogo::PlanoContas, kChamador,
                                    [this](qint64 id) { RECEBE_ID_PESQUISA_PLANO_CONTAS_LANCAMENTO(id); });
  ord::FiltroTeclado::instalar(this);
}

void Form_Mapa_CContabil::aoLimpar() {
  marcarOpcao(ui->Opt_Cliente, true);
  marcarOpcao(ui->Opt_Provisao, true);
  marcarOpcao(ui->Opt_Credito, true);
  marcarOpcao(ui->Opt_Desconto, false);
  marcarOpcao(ui->Opt_Acrescimo, false);
  ui->cbo_Conta_Contabil->clear();
  idConta_ = 0;
}

void Form_Mapa_CContabil::aoAdicionar() { ui->cbo_Empresa->setFocus(Qt::OtherFocusReason); }

void Form_Mapa_CContabil::depoisDeSalvar(qint64) {
  ord::aviso(QStringLiteral("Salvo com Exito"), ord::Icone::Informacao, QString());
}

Form_Mapa_CContabil::~Form_Mapa_CContabil() {
  ord::Pesquisa::removerRecebedor(ord::Pesquisa::Dialogo::PlanoContas, kChamador);
}

void Form_Mapa_CContabil::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  if (!carregada_) Form_Load();
}

// ---------------------------------------------------------------- load

void Form_Mapa_CContabil::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  mapa_->iniciar();
  mapa_->definirPai(0);
  try {
    if (MDL_LOAD::LOAD_COMBO_EMPRESAS(*ui->cbo_Empresa) == 0) {
      ord::aviso(QStringLiteral("Não existe Empresa cadastrada. Verifique."), ord::Icone::Exclamacao,
                 QStringLiteral("ATENÇÃO"));
    }
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
}

// ---------------------------------------------------------------- participants

void Form_Mapa_CContabil::txt_Entidade_Pesquisa_Change(const QString& texto) {
  if (texto.contains(QLatin1Char('\''))) {
    // A pasted apostrophe leaves the box; writing it back runs this again.
    QString limpo = texto;
    ui->txt_Entidade_Pesquisa->setText(limpo.remove(QLatin1Char('\'')));
    return;
  }
  pesquisa_ = texto;
  CARREGA_LISTVIEW_ENTIDADES();
}

void Form_Mapa_CContabil::CARREGA_LISTVIEW_ENTIDADES() {
  namespace P = ord::Pesquisa;
  try {
    QString coluna = QStringLiteral("RazaoSocial");
    if (ui->opt_fantasia->isChecked()) coluna = QStringLiteral("Fantasia");
    else if (ui->opt_cnpj->isChecked()) coluna = QStringLiteral("CNPJ");
    // The city's column, not shown here, read as empty.
    QString sql = QStringLiteral(
        "SELECT ID_ENTIDADE, RazaoSocial, Fantasia, CNPJ, NULL AS Cidade, Telefone, Email_NFe FROM ENTIDADE "
        "WHERE EXCLUIDO = 0");
    ord::Params p;
    if (pesquisa_.isEmpty()) {
      coluna = QStringLiteral("RazaoSocial");
    } else {
      // The beginning of the name or CNPJ, letter case and accents aside.
      sql += P::filtroTexto(coluna);
      p << P::padraoComeca(pesquisa_);
    }
    sql += P::ordem(coluna, QStringLiteral("ID_ENTIDADE"));
    ord::Cursor c = ord::CONEXAO_BANCO().cursor(sql, p);
    entidades_->ler(c);
  } catch (const ord::ErroBanco& e) {
    entidades_->substituir({});
    ord::erro(e.texto(), kErro);
  }
}

void Form_Mapa_CContabil::lstv_Entidades_Click() {
  idEntidade_ = 0;
  const QModelIndex atual = ui->lstv_Entidades->currentIndex();
  if (atual.isValid() && ui->lstv_Entidades->selectionModel()->isRowSelected(atual.row(), {})) {
    idEntidade_ = entidades_->id(atual.row());
  }
  mapa_->definirPai(idEntidade_);
}

// ---------------------------------------------------------------- frame

void Form_Mapa_CContabil::cmd_NOVO_Click() {
  if (mapa_->quadroAberto()) return;
  if (mapa_->pai() == 0) {
    ord::erro(QStringLiteral("Selecione um Participante."), kErro);
    return;
  }
  mapa_->adicionarClick();
}

void Form_Mapa_CContabil::LIMPA_TEXT() { mapa_->limparQuadro(); }

void Form_Mapa_CContabil::cbo_Empresa_Click(int indice) {
  empresa_.escolher(*ui->cbo_Empresa, indice);
}

void Form_Mapa_CContabil::descontoOuAcrescimo() {
  // Discounts and surcharges are posted to the same account for customers
  // and suppliers, when the title is settled.
  marcarOpcao(ui->Opt_Cliente, false);
  marcarOpcao(ui->Opt_Fornecedor, false);
  marcarOpcao(ui->Opt_Baixa, true);
  ord::aviso(QStringLiteral("As Contas Contábeis de Desconto e Acréscimo independem de Cliente e Fornecedor e "
                            "serão usadas para ambos "),
             ord::Icone::Informacao, QStringLiteral(" "));
}

void Form_Mapa_CContabil::cmd_Carregar_List_PlanoContas_Click() {
  if (empresa_.id() == 0) {
    ord::erro(QStringLiteral("Selecione uma empresa!"), kErro);
    return;
  }
  // The search lists the accounts of the company the row is for.
  ord::Pesquisa::abrirPlanoContas(kChamador, empresa_.id());
}

void Form_Mapa_CContabil::RECEBE_ID_PESQUISA_PLANO_CONTAS_LANCAMENTO(qint64 idConta) {
  idConta_ = idConta;
  mostrarConta();
}

void Form_Mapa_CContabil::mostrarConta() {
  QString texto;
  if (idConta_ > 0) {
    try {
      texto = MDL_LOAD::RETORNA_PLANO_CONTA(idConta_, 2);
    } catch (const ord::NaoEncontrado&) {
      // An account that no longer exists is no account: another must be chosen.
      idConta_ = 0;
    } catch (const ord::ErroBanco& e) {
      // Shown; the account is kept, only its text could not be read.
      ord::erro(e.texto(), kErro);
    }
  }
  ui->cbo_Conta_Contabil->setText(texto);
}

bool Form_Mapa_CContabil::valoresDoQuadro(ord::Valores& v) {
  // A row without company or account would never be found when a title is
  // raised or settled.
  if (empresa_.id() == 0) {
    ord::erro(QStringLiteral("Selecione uma empresa!"), kErro);
    ui->cbo_Empresa->setFocus(Qt::OtherFocusReason);
    return false;
  }
  if (idConta_ == 0) {
    ord::erro(QStringLiteral("Selecione uma Conta Contábil!"), kErro);
    return false;
  }
  v.emplace_back(QStringLiteral("ID_EMPRESA"), empresa_.id());
  v.emplace_back(QStringLiteral("ID_PLANO_DE_CONTA"), idConta_);
  const auto opcoes = opcoesDasMarcas();
  for (size_t i = 0; i < opcoes.size(); ++i) {
    v.emplace_back(QString::fromLatin1(kMarcas[i]), opcoes[i]->isChecked() ? 1 : 0);
  }
  return true;
}

std::array<QRadioButton*, 8> Form_Mapa_CContabil::opcoesDasMarcas() const {
  return {ui->Opt_Cliente, ui->Opt_Fornecedor, ui->Opt_Provisao, ui->Opt_Baixa,
          ui->Opt_Credito, ui->Opt_Debito,     ui->Opt_Desconto, ui->Opt_Acrescimo};
}

void Form_Mapa_CContabil::carregarQuadro(const ord::Linha& l) {
  // The company box shows the row's company; a company no longer offered
  // leaves it empty, to be chosen again.
  const int i = ui->cbo_Empresa->findData(l.inteiro(QStringLiteral("ID_EMPRESA")));
  ui->cbo_Empresa->setCurrentIndex(i);
  empresa_.escolher(*ui->cbo_Empresa, i);
  idConta_ = l.inteiro(QStringLiteral("ID_PLANO_DE_CONTA"));
  mostrarConta();
  const auto opcoes = opcoesDasMarcas();
  for (size_t k = 0; k < opcoes.size(); ++k) marcarOpcao(opcoes[k], l.logico(QString::fromLatin1(kMarcas[k])));
}

// ---------------------------------------------------------------- print

void Form_Mapa_CContabil::cmd_IMPRIMIR_Click() {
  // The whole map of every company, not only the participant on screen.
  MDL_Relatorios::ABRE_RELATORIO(QStringLiteral("Mapa_ContasContabeis_Clientes"), {}, {}, false, {}, 0, 0, false,
                                 0, 0);
}
