#include "foundation/form_empresas.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QSignalBlocker>
#include <QStyle>

#include <optional>

#include "foundation/form_dialog.h"
#include "foundation/mdl_funcoes_tela.h"
#include "foundation/mdl_globais.h"
#include "platform/banco.h"
#include "platform/caixa_coluna.h"
#include "platform/dominio_numero.h"
#include "platform/vigia_quadro.h"
#include "platform/formato.h"
#include "platform/gravacao.h"
#include "platform/icone_padrao.h"
#include "platform/prompt.h"
#include "platform/recusa.h"
#include "platform/referencia.h"
#include "platform/tela.h"
#include "ui_form_empresas.h"

namespace G = MDL_GLOBAIS;

namespace {

// The company's PIS and COFINS rates, in percent as the NF-e carries them.
const ord::DominiosDaTabela kDominiosEmpresas(
    QStringLiteral("EMPRESAS"),
    {ord::dominioAliquota(QStringLiteral("ALIQ_PIS"), QStringLiteral("% PIS")),
     ord::dominioAliquota(QStringLiteral("ALIQ_COFINS"), QStringLiteral("% COFINS")),
     ord::dominioAliquota(QStringLiteral("ALIQ_PIS_ST"), QStringLiteral("% PIS ST")),
     ord::dominioAliquota(QStringLiteral("ALIQ_COFINS_ST"), QStringLiteral("% COFINS ST"))},
    ord::marcas({"EXCLUIDO"}));

// A company is a participant's; documents, titles and registers are a company's.
const ord::ReferenciasDaTabela kReferenciasEmpresas(QStringLiteral("EMPRESAS"),
                                                    {{QStringLiteral("ID_ENTIDADE"), QStringLiteral("ENTIDADE")}});
const ord::AlvoDeReferencia kAlvoEmpresas(
    {QStringLiteral("EMPRESAS"),
     QStringLiteral("ID_EMPRESA"),
     {{QStringLiteral("EXCLUIDO"), QStringLiteral("A empresa %1 foi excluída em outra estação. Nada foi gravado.")}}});

// The company's rate boxes with their columns; the captions beside them name
// them, and the declared rates give their sign, largest value and decimals.
std::vector<ord::CaixaColuna> caixasDaEmpresa(const Ui::Form_EMPRESAS& ui) {
  const auto taxa = [](QLineEdit* caixa, const char* coluna, const QLabel* rotulo) {
    const QString c = QString::fromLatin1(coluna);
    return ord::CaixaColuna{caixa, ord::regraDoDominio(ord::regraAliquota(c, rotulo->text()), *kDominiosEmpresas.de(c))};
  };
  return {taxa(ui.txt_Aliq_PIS, "ALIQ_PIS", ui.Label1), taxa(ui.txt_Aliq_COFINS, "ALIQ_COFINS", ui.Label2),
          taxa(ui.txt_Aliq_PIS_ST, "ALIQ_PIS_ST", ui.Label3), taxa(ui.txt_Aliq_COFINS_ST, "ALIQ_COFINS_ST", ui.Label4)};
}

// A company row is stamped on insert and on its logical delete.
ord::Tabela empresas() { return {.nome = QStringLiteral("EMPRESAS"), .chave = QStringLiteral("ID_EMPRESA")}; }

void encherLinha(QTreeWidgetItem* item, const QStringList& textos) {
  for (int i = 0; i < textos.size(); ++i) item->setText(i, textos[i]);
}

// The live company of a participant, 0 when none.
qint64 empresaViva(ord::Banco& b, qint64 idEntidade) {
  return b.escalar(QStringLiteral("SELECT ID_EMPRESA FROM EMPRESAS WHERE ID_ENTIDADE = ? AND EXCLUIDO = 0 "
                                  "ORDER BY ID_EMPRESA") + b.limite(1),
                   {idEntidade})
      .toLongLong();
}

void empresaJaCadastrada() {
  ord::aviso(QStringLiteral("Empresa Já Cadastrada"), ord::Icone::Critico, QStringLiteral("ERRO"));
}

}  // namespace

Form_EMPRESAS::Form_EMPRESAS(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::Form_EMPRESAS>()) {
  ui->setupUi(this);
  ui->lstv_empresa_entidade->setColumnHidden(0, true);
  ui->lstv_empresa->setColumnHidden(0, true);
  ui->lstv_empresa->setColumnHidden(1, true);
  // The legal name takes most of each list, the trade name a short column and
  // the CNPJ the rest, wide enough for a whole masked CNPJ.
  ui->lstv_empresa_entidade->header()->resizeSection(1, 225);
  ui->lstv_empresa_entidade->header()->resizeSection(2, 80);
  ui->lstv_empresa->header()->resizeSection(2, 235);
  ui->lstv_empresa->header()->resizeSection(3, 85);
  ui->cmd_BAIXAR->setIcon(ord::iconePadrao(this, QStyle::SP_ArrowRight));
  ui->cmd_EXCLUIR->setIcon(ord::iconePadrao(this, QStyle::SP_TrashIcon));
  ui->cmd_SalvarCotacao->setIcon(ord::iconePadrao(this, QStyle::SP_DialogApplyButton));
  ui->cmd_FECHAR->setIcon(ord::iconePadrao(this, QStyle::SP_ArrowBack));
  ui->frame_Aliq->hide();
  // The rates typed into the frame are asked about before Esc or the close box throws them away.
  new ord::VigiaQuadro(ui->frame_Aliq);

  connect(ui->lstv_empresa_entidade, &QTreeWidget::itemSelectionChanged, this,
          &Form_EMPRESAS::lstv_empresa_entidade_Click);
  connect(ui->lstv_empresa, &QTreeWidget::itemSelectionChanged, this, &Form_EMPRESAS::lstv_empresa_Click);
  connect(ui->lstv_empresa, &QTreeWidget::itemDoubleClicked, this, &Form_EMPRESAS::lstv_empresa_DblClick);
  connect(ui->cmd_BAIXAR, &QToolButton::clicked, this, &Form_EMPRESAS::cmd_BAIXAR_Click);
  connect(ui->cmd_EXCLUIR, &QToolButton::clicked, this, &Form_EMPRESAS::cmd_EXCLUIR_Click);
  connect(ui->cmd_Retorna_Caminho_Imagem, &QPushButton::clicked, this,
          &Form_EMPRESAS::cmd_Retorna_Caminho_Imagem_Click);
  connect(ui->cmd_SalvarCotacao, &QToolButton::clicked, this, &Form_EMPRESAS::cmd_SalvarCotacao_Click);
  connect(ui->cmd_FECHAR, &QToolButton::clicked, this, &Form_EMPRESAS::cmd_FECHAR_Click);
  // Their handlers follow the selection: the keys select the row they reach,
  // the one row of a list too, as every list the keys move does.
  new ord::TeclasDaLista(ui->lstv_empresa_entidade, nullptr);
  new ord::TeclasDaLista(ui->lstv_empresa, nullptr);
  ord::FiltroTeclado::instalar(this);
}

Form_EMPRESAS::~Form_EMPRESAS() = default;

void Form_EMPRESAS::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  if (!carregada_) Form_Load();
}

void Form_EMPRESAS::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  CARREGA_LIST_VIEW_EMPRESA_ENTIDADE();
  CARREGA_LIST_VIEW_EMPRESA();
}

void Form_EMPRESAS::CARREGA_LIST_VIEW_EMPRESA_ENTIDADE() {
  QTreeWidget* lista = ui->lstv_empresa_entidade;
  const QSignalBlocker bloqueio(lista);
  lista->clear();
  // A company is a participant first: with none registered, the screen says
  // where to register it (a list that could not be read says nothing of the kind).
  ui->lbl_Sem_Participantes->hide();
  try {
    ord::CONEXAO_BANCO().percorrer(
        QStringLiteral("SELECT ID_ENTIDADE, RazaoSocial, Fantasia, CNPJ FROM ENTIDADE WHERE EXCLUIDO = 0 "
                       "ORDER BY ID_ENTIDADE"),
        {}, [&](const ord::Linha& l) {
          encherLinha(new QTreeWidgetItem(lista),
                      {QString::number(l.inteiro(QStringLiteral("ID_ENTIDADE"))), l.texto(QStringLiteral("RazaoSocial")),
                       l.texto(QStringLiteral("Fantasia")), l.texto(QStringLiteral("CNPJ"))});
          return true;
        });
    ui->lbl_Sem_Participantes->setVisible(lista->topLevelItemCount() == 0);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto());
  }
}

void Form_EMPRESAS::CARREGA_LIST_VIEW_EMPRESA() {
  QTreeWidget* lista = ui->lstv_empresa;
  const QSignalBlocker bloqueio(lista);
  lista->clear();
  QTreeWidgetItem* atual = nullptr;
  try {
    // The names come from the live participant only: a company whose
    // participant was deleted is still listed, with empty names.
    ord::CONEXAO_BANCO().percorrer(
        QStringLiteral("SELECT EM.ID_EMPRESA, EM.ID_ENTIDADE, E.RazaoSocial, E.Fantasia, E.CNPJ FROM EMPRESAS EM "
                       "LEFT JOIN ENTIDADE E ON E.ID_ENTIDADE = EM.ID_ENTIDADE AND E.EXCLUIDO = 0 "
                       "WHERE EM.EXCLUIDO = 0 ORDER BY EM.ID_EMPRESA"),
        {}, [&](const ord::Linha& l) {
          auto* item = new QTreeWidgetItem(lista);
          const qint64 id = l.inteiro(QStringLiteral("ID_EMPRESA"));
          encherLinha(item, {QString::number(id), QString::number(l.inteiro(QStringLiteral("ID_ENTIDADE"))),
                             l.texto(QStringLiteral("RazaoSocial")), l.texto(QStringLiteral("Fantasia")),
                             l.texto(QStringLiteral("CNPJ"))});
          if (id == idEmpresaAtual_) atual = item;
          return true;
        });
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto());
  }
  // The company acted on is always the one selected: it stays selected when
  // still listed; one no longer listed (deleted) is no longer the current one.
  if (atual) {
    lista->setCurrentItem(atual);
  } else {
    idEmpresaAtual_ = 0;
  }
}

void Form_EMPRESAS::lstv_empresa_entidade_Click() {
  idEntidadeAtual_ = 0;
  if (const QTreeWidgetItem* item = ui->lstv_empresa_entidade->currentItem()) {
    idEntidadeAtual_ = item->text(0).toLongLong();
  }
}

void Form_EMPRESAS::lstv_empresa_Click() {
  idEmpresaAtual_ = 0;
  if (const QTreeWidgetItem* item = ui->lstv_empresa->currentItem()) idEmpresaAtual_ = item->text(0).toLongLong();
}

void Form_EMPRESAS::cmd_BAIXAR_Click() {
  SALVAR_EMPRESA_ENTIDADE();
  CARREGA_LIST_VIEW_EMPRESA();
}

void Form_EMPRESAS::SALVAR_EMPRESA_ENTIDADE() {
  if (idEntidadeAtual_ == 0) return;
  auto& b = ord::CONEXAO_BANCO();
  bool jaCadastrada = false;
  try {
    ord::Transacao t(b);
    // The message waits until the transaction is over: no open write lock
    // while the box waits for the user.
    jaCadastrada = empresaViva(b, idEntidadeAtual_) != 0;
    if (!jaCadastrada) {
      ord::inserirLinha(b, empresas(), {{QStringLiteral("ID_ENTIDADE"), idEntidadeAtual_}}, G::CARIMBO());
      t.confirmar();
    }
  } catch (const ord::ErroBanco& e) {
    // Another workstation may have made the participant a company between
    // the test and the insert: the database's one-live-company rule refused it.
    bool duplicada = false;
    try {
      duplicada = empresaViva(b, idEntidadeAtual_) != 0;
    } catch (const ord::ErroBanco&) {
      // The insert's own failure is shown just below; the recheck adds nothing to it.
    }
    if (duplicada) {
      empresaJaCadastrada();
    } else {
      ord::erro(e.texto());
    }
    return;
  }
  if (jaCadastrada) empresaJaCadastrada();
}

void Form_EMPRESAS::cmd_EXCLUIR_Click() {
  if (idEmpresaAtual_ == 0) return;
  ord::aviso(QStringLiteral("Ao Excluir empresa, todos os registro acossiados a essa empresa serão PERDIDOS.\n"
                            "Mesmo adicionando novamente a mesma empresa, os dados anteriores serão perdidos."),
             ord::Icone::Exclamacao, QStringLiteral("ATENÇÃO!"));
  if (!ord::pergunta(QStringLiteral("Deseja realmente Excluir essa Empresa?"), QStringLiteral("EXCLUINDO"))) return;
  EXCLUIR_EMPRESA();
  CARREGA_LIST_VIEW_EMPRESA();
}

void Form_EMPRESAS::EXCLUIR_EMPRESA() {
  try {
    ord::excluirLinha(ord::CONEXAO_BANCO(), empresas(), idEmpresaAtual_, G::CARIMBO());
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto());
  }
}

void Form_EMPRESAS::lstv_empresa_DblClick() {
  if (idEmpresaAtual_ == 0) return;
  lstv_empresa_Click();
  if (idEmpresaAtual_ == 0) return;
  LIMPA_TEXT_ALIQUOTAS();
  idEmpresaQuadro_ = idEmpresaAtual_;
  if (!CARREGA_ALIQ_EMPRESA()) {
    idEmpresaQuadro_ = 0;
    return;
  }
  const QTreeWidgetItem* item = ui->lstv_empresa->currentItem();
  ui->lstv_empresa->setEnabled(false);
  ui->lbl_nome_empresa->setText(QStringLiteral("EMPRESA:  ") + (item ? item->text(2) : QString()));
  ui->frame_Aliq->show();
}

void Form_EMPRESAS::LIMPA_TEXT_ALIQUOTAS() {
  ui->txt_Aliq_PIS->clear();
  ui->txt_Aliq_COFINS->clear();
  ui->txt_Aliq_PIS_ST->clear();
  ui->txt_Aliq_COFINS_ST->clear();
  ui->txt_Caminho_Logo_Empresa->clear();
}

bool Form_EMPRESAS::CARREGA_ALIQ_EMPRESA() {
  std::optional<ord::Linha> l;
  try {
    l = ord::CONEXAO_BANCO().primeira(
        QStringLiteral("SELECT ALIQ_PIS, ALIQ_COFINS, ALIQ_PIS_ST, ALIQ_COFINS_ST, CAMINHO_LOGO FROM EMPRESAS "
                       "WHERE ID_EMPRESA = ?"),
        {idEmpresaQuadro_});
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto());
    return false;
  }
  if (!l) return false;
  ord::carregarCaixas(caixasDaEmpresa(*ui), *l);
  ui->txt_Caminho_Logo_Empresa->setText(l->texto(QStringLiteral("CAMINHO_LOGO")));
  return true;
}

bool Form_EMPRESAS::SALVAR_ALIQ_EMPRESA() {
  std::optional<ord::Valores> lidos =
      ord::valoresDasCaixas(caixasDaEmpresa(*ui), QStringLiteral("Digite a alíquota em percentual, por exemplo 1,65."));
  if (!lidos) return false;
  ord::Valores valores = std::move(*lidos);
  const QString logo = ui->txt_Caminho_Logo_Empresa->text();
  valores.emplace_back(QStringLiteral("CAMINHO_LOGO"), logo.isEmpty() ? QVariant() : QVariant(logo));
  try {
    if (ord::CONEXAO_BANCO().atualizar(QStringLiteral("EMPRESAS"), QStringLiteral("ID_EMPRESA"), idEmpresaQuadro_,
                                       valores) == 0) {
      // Nothing was written: do not close the frame as if it had been.
      ord::erro(QStringLiteral("A empresa não existe mais. Nada foi gravado."));
      return false;
    }
  } catch (const ord::Recusa& r) {
    ord::aviso(r.texto(), ord::Icone::Exclamacao, QStringLiteral("ATENÇÃO."));
    return false;
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto());
    return false;
  }
  return true;
}

std::vector<ord::RegraColuna> Form_EMPRESAS::regrasDasAliquotas() const {
  std::vector<ord::RegraColuna> r;
  for (const ord::CaixaColuna& c : caixasDaEmpresa(*ui)) {
    r.push_back(c.regra);
    r.back().caixa = c.caixa->objectName();
  }
  return r;
}

void Form_EMPRESAS::cmd_SalvarCotacao_Click() {
  if (!SALVAR_ALIQ_EMPRESA()) return;
  fecharQuadro();
}

void Form_EMPRESAS::cmd_FECHAR_Click() { fecharQuadro(); }

void Form_EMPRESAS::fecharQuadro() {
  LIMPA_TEXT_ALIQUOTAS();
  idEmpresaQuadro_ = 0;
  ui->lstv_empresa->setEnabled(true);
  ui->frame_Aliq->hide();
}

void Form_EMPRESAS::cmd_Retorna_Caminho_Imagem_Click() {
  ui->txt_Caminho_Logo_Empresa->setText(MDL_FUNCOES::SELECIONA_IMAGEM());
}
