#include "invoicing/form_faturamento_efeitos.h"

#include <QSaveFile>

#include "finance/mdl_titulos.h"
#include "foundation/mdl_globais.h"
#include "invoicing/form_faturamento_apoio.h"
#include "invoicing/mdl_nf_efeitos.h"
#include "invoicing/textos_faturamento.h"
#include "lookups/mdl_load.h"
#include "platform/caixa_coluna.h"
#include "platform/dominio_numero.h"
#include "platform/vigia_quadro.h"
#include "platform/formato.h"
#include "platform/recusa.h"

namespace G = MDL_GLOBAIS;
namespace P = MDL_PARCELAS;

namespace {

using faturamento::kErro;
using faturamento::kErroPonto;
using ord::Icone;

constexpr int kMotivoMinimo = 15;  // characters of a cancellation reason the tax authority accepts

}  // namespace

EfeitosNota::EfeitosNota(QuadroNota& quadro, Ui::Form_FATURAMENTO* controles, EstadoReceber& receber, EstadoNota& nota)
    : ParteFaturamento(quadro), ui(ControlesEfeitos::de(controles)), titulos_(receber), nota_(nota) {
  receber_ = new ord::ControleCadastro(
      {
          .tabela = {.nome = QStringLiteral("C_PAGAR_RECEBER"),
                     .chave = QStringLiteral("ID_C_PAGAR_RECEBER"),
                     .exclusao = ord::Exclusao::Nenhuma},
          // The invoice's few titles come by the invoice's index. Either
          // engine, without fresh statistics, would rather walk the company's
          // due-date index (it gives the order) over every title of the
          // company; the company and the deleted flag written as expressions
          // (the company in filtroLista) leave no other index to take.
          .condicao = QStringLiteral("EXCLUIDO + 0 = 0 AND C_RECEBER = 1"),
          .ordem = QStringLiteral("Data_Vencimento NULLS FIRST, ID_C_PAGAR_RECEBER"),
          .lista = ui.LstV_CReceber,
          .colunas = {ord::Coluna::texto(QStringLiteral("Título"), QStringLiteral("Titulo"), 1589, Qt::AlignHCenter),
                      ord::Coluna::data(QStringLiteral("Vencimento"), QStringLiteral("Data_Vencimento"), 2118),
                      ord::Coluna::numero(QStringLiteral("Valor"), QStringLiteral("Valor"), 2205,
                                          QStringLiteral("###,##0.00"))},
          .listaPreparada = true,
          .tituloErro = kErroPonto,
      },
      *this,
      this);

  titulosNaAba_ =
      new faturamento::ListaNaAba(this, ui.SSTab1, *receber_, [this] { CARREGA_LISTVIEW_FATURAS_FINANCEIRO(); });
  connect(&quadro_, &QuadroNota::titulosPedidos, titulosNaAba_, &faturamento::ListaNaAba::pedir);

  ui.Frame_CReceber->hide();
  // An instalment's value or date typed into its frame is asked about before it is thrown away.
  new ord::VigiaQuadro(ui.Frame_CReceber, this);
  const std::pair<QToolButton*, void (EfeitosNota::*)()> botoes[] = {
      {ui.cmd_GerarNFe, &EfeitosNota::cmd_GerarNFe_Click},
      {ui.cmd_Gerar_Contas, &EfeitosNota::cmd_Gerar_Contas_Click},
      {ui.cmd_ConfirmaCReceber, &EfeitosNota::cmd_ConfirmaCReceber_Click},
      {ui.cmd_fechar_Mov_CReceber, &EfeitosNota::cmd_fechar_Mov_CReceber_Click},
      {ui.cmd_Add_XML, &EfeitosNota::cmd_Add_XML_Click},
      {ui.cmd_GET_XML, &EfeitosNota::cmd_GET_XML_Click},
      {ui.cmd_Caminho_XML_refNFe, &EfeitosNota::cmd_Caminho_XML_refNFe_Click},
      {ui.cmd_HabilitarCancelamento, &EfeitosNota::cmd_HabilitarCancelamento_Click},
      {ui.Cmd_CancelarNFe, &EfeitosNota::Cmd_CancelarNFe_Click},
  };
  for (const auto& [botao, fn] : botoes) connect(botao, &QToolButton::clicked, this, fn);
  connect(ui.LstV_CReceber, &QTreeView::doubleClicked, this, &EfeitosNota::LstV_CReceber_DblClick);
  connect(ui.txt_Motivo_Cancelamento, &QLineEdit::textChanged, this, &EfeitosNota::txt_Motivo_Cancelamento_Change);
}

// The invoice's titles; with no invoice shown, none (titles of vouchers and
// goods receipts have no invoice either).
void EfeitosNota::filtroLista(QString& condicoes, ord::Params& params) {
  condicoes += QStringLiteral(" AND ID_EMPRESA + 0 = ? AND ID_NOTA_FISCAL_SAIDA = ? AND ID_NOTA_FISCAL_SAIDA > 0");
  params << G::ID_EMPRESA_LOGADA << quadro_.documento();
}

void EfeitosNota::CARREGA_LISTVIEW_FATURAS_FINANCEIRO() {
  titulosNaAba_->lida();
  receber_->carregarLista();
}

// ---------------------------------------------------------------- receivables

bool EfeitosNota::GERAR_CONTAS_RECEBER() {
  const qint64 idNota = quadro_.documento();
  try {
    // The questions come before the transaction: nothing stays locked while the user reads.
    const P::SituacaoTitulos s = P::VERIFICA_TITULOS_DOCUMENTO(P::Portador::NotaFiscalSaida, idNota);
    if (s.vivos > 0) {
      if (s.primeiroPersonalizado) ord::aviso(P::MSG_PERSONALIZADAS, ord::Icone::Informacao, P::TITULO_PERSONALIZADAS);
      if (!ord::pergunta(P::MSG_RECRIAR, P::TITULO_RECRIAR)) return true;
    }
    P::ResultadoGeracao r;
    {
      ord::Banco& b = ord::CONEXAO_BANCO();
      ord::Transacao t(b);
      r = MDL_NF_EFEITOS::GERAR_CONTAS_RECEBER(b, idNota);
      t.confirmar();
    }
    if (r.estado == P::Geracao::Recusado) {
      ord::erro(r.motivo, P::TITULO_RECUSA);
    } else if (r.estado == P::Geracao::Gerado) {
      ord::aviso(P::MSG_GERADOS, ord::Icone::Informacao, P::DESCRITOR(P::Portador::NotaFiscalSaida).tituloSucesso);
    }
  } catch (const P::DocumentoInativo& e) {
    ord::erro(e.texto(), kErro);
    return false;
  } catch (const ord::Erro& e) {
    ord::erro(e.texto(), kErro);
  }
  return true;
}

void EfeitosNota::cmd_Gerar_Contas_Click() {
  GERAR_CONTAS_RECEBER();
  CARREGA_LISTVIEW_FATURAS_FINANCEIRO();
}

void EfeitosNota::cmd_GerarNFe_Click() {
  const qint64 idNota = quadro_.documento();
  // The file is written whatever the receivables ended with (it lists the
  // titles as they now stand), but never for an invoice cancelled or deleted
  // meanwhile: the emitter would issue it. The writer reads and asks on its
  // own, outside any transaction of ours.
  if (GERAR_CONTAS_RECEBER()) quadro_.escritorNfe(idNota, ui.chk_Print_NFe_Anterior->isChecked() ? 1 : 0);
  CARREGA_LISTVIEW_FATURAS_FINANCEIRO();
}

void EfeitosNota::LIMPA_TEXT_MOVIEMNTO_FATURA() {
  ui.txt_titulo_CReceber->clear();
  ui.txt_VencimentoCReceber->clear();
  ui.txt_ValorCReceber->clear();
}

void EfeitosNota::CARREGA_MOVIEMNTO_CRECEBER_EDITANDO() {
  ord::semFalha([&] {
    const auto l = ord::CONEXAO_BANCO().primeira(
        QStringLiteral("SELECT Titulo, Data_Vencimento, Valor FROM C_PAGAR_RECEBER WHERE ID_C_PAGAR_RECEBER = ?"),
        {titulos_.tituloEditado});
    if (!l) return;
    ui.txt_titulo_CReceber->setText(l->texto(QStringLiteral("Titulo")));
    ui.txt_VencimentoCReceber->setText(ord::dataBr(l->data(QStringLiteral("Data_Vencimento"))));
    ui.txt_ValorCReceber->setText(ord::formatarMoeda(l->numero(QStringLiteral("Valor"))));
  }, kErro);
}

void EfeitosNota::LstV_CReceber_DblClick() {
  // The click step again: the row under the double-click is the one opened.
  titulos_.ID_Titulo_Receber = receber_->idSelecionado();
  if (titulos_.ID_Titulo_Receber == 0) return;
  titulos_.tituloEditado = titulos_.ID_Titulo_Receber;
  LIMPA_TEXT_MOVIEMNTO_FATURA();
  CARREGA_MOVIEMNTO_CRECEBER_EDITANDO();
  ui.Frame_CReceber->show();
  ui.Frame_CReceber->raise();
  ui.txt_titulo_CReceber->setFocus(Qt::OtherFocusReason);
}

bool EfeitosNota::SALVAR_MOVIMENTO_CRECEBER() {
  const QDate vencimento = ord::lerDataBr(ui.txt_VencimentoCReceber->text());
  if (!vencimento.isValid()) {
    ord::erro(QStringLiteral("Data de vencimento inválida. Verifique."), kErro);
    ui.txt_VencimentoCReceber->setFocus(Qt::OtherFocusReason);
    return false;
  }
  // The instalment's amount is the title's: it takes the title's declaration,
  // refused naming the box, its focus given back.
  const std::optional<double> valor =
      ord::numeroDaCaixa(ui.txt_ValorCReceber, QStringLiteral("Valor"),
                         *ord::dominiosDe(MDL_TITULOS::TABELA().nome)->de(u"Valor"));
  if (!valor) return false;
  const double novo = ord::arredondar(*valor);
  return quadro_.gravar(kErro, [&](ord::Banco& b) {
    MDL_TITULOS::ALTERAR_PARCELA(b, titulos_.tituloEditado, {ui.txt_titulo_CReceber->text(), vencimento, novo});
  });
}

void EfeitosNota::cmd_ConfirmaCReceber_Click() {
  if (!SALVAR_MOVIMENTO_CRECEBER()) return;
  LIMPA_TEXT_MOVIEMNTO_FATURA();
  CARREGA_LISTVIEW_FATURAS_FINANCEIRO();
  ui.Frame_CReceber->hide();
}

void EfeitosNota::cmd_fechar_Mov_CReceber_Click() {
  titulos_.ID_Titulo_Receber = 0;
  titulos_.tituloEditado = 0;
  LIMPA_TEXT_MOVIEMNTO_FATURA();
  ui.Frame_CReceber->hide();
}

// ---------------------------------------------------------------- cancellation

void EfeitosNota::cmd_HabilitarCancelamento_Click() {
  ui.txt_Motivo_Cancelamento->setEnabled(true);
  ui.txt_Motivo_Cancelamento->setFocus(Qt::OtherFocusReason);
}

void EfeitosNota::txt_Motivo_Cancelamento_Change(const QString& texto) {
  if (nota_.Cancelada || nota_.Devolucao) return;
  ui.Cmd_CancelarNFe->setEnabled(texto.size() >= kMotivoMinimo);
}

void EfeitosNota::Cmd_CancelarNFe_Click() {
  CabecalhoDaNota& cabecalho = quadro_.cabecalho();
  // The invoice is the one shown when the button was pressed, whatever the reload shows later.
  const qint64 idNota = quadro_.documento();
  if (idNota == 0) return;
  if (!ord::pergunta(QStringLiteral("Deseja realmente CANCELAR essa NF-e? Essa ação é irreversível."),
                     QStringLiteral("CANCELANDO"))) {
    return;
  }
  EstadoNota& e = nota_;
  const bool alterandoAntes = quadro_.alterandoCabecalho();
  const auto desfazer = [&] {
    e.Cancelada = false;
    quadro_.definirAlterandoCabecalho(alterandoAntes);
  };
  // The header save's own checks and reading of the boxes: a refusal moves nothing.
  quadro_.definirAlterandoCabecalho(true);
  e.Cancelada = true;
  std::optional<MDL_NF_SAIDA::Cabecalho> colunas;
  if (cabecalho.VERIFICA_CAMPOS_OBRIGATORIOS()) colunas = cabecalho.valoresCabecalho();
  if (!colunas) {
    desfazer();
    return;
  }
  bool jaCancelada = false;
  try {
    ord::Banco& b = ord::CONEXAO_BANCO();
    ord::Transacao t(b);
    jaCancelada = MDL_NF_EFEITOS::NOTA_JA_CANCELADA(b, idNota);
    if (!jaCancelada) {
      cabecalho.gravarCabecalho(b, *colunas);
      MDL_NF_EFEITOS::ESTORNAR_ESTOQUE_SALDOS_TODOS_ITENS(b, idNota);
      MDL_NF_EFEITOS::CANCELAR_TITULOS_AO_CANCELAR_NOTA(b, idNota);
      t.confirmar();
    }
  } catch (const ord::Erro& falha) {
    desfazer();
    ord::erro(falha.texto(), kErro);
    return;
  }
  if (jaCancelada) {
    quadro_.definirAlterandoCabecalho(alterandoAntes);
    ord::aviso(QStringLiteral("Esta Nota Fiscal já foi cancelada."), ord::Icone::Informacao,
               QStringLiteral("CANCELANDO"));
  } else {
    quadro_.definirAlterandoCabecalho(false);
    cabecalho.DESABILITA_CAMPOS();
    cabecalho.DESTRAVA_SSTAB();
    cabecalho.HABILITA_BOTOES_PRICIPAL();
    ui.cmd_SalvarNF->setEnabled(false);
    ord::aviso(QStringLiteral("Salvo com Sucesso!"), ord::Icone::Informacao, QStringLiteral("SALVANDO"));
  }
  quadro_.cabecalho().REPOSICIONA_NOTA(idNota);
  CARREGA_LISTVIEW_FATURAS_FINANCEIRO();
}

// ---------------------------------------------------------------- authorised XML

void EfeitosNota::cmd_Add_XML_Click() {
  // The document goes into the invoice's row: there must be one.
  if (quadro_.documento() == 0) {
    ord::erro(faturamento::kSalveCabecalho, kErro);
    return;
  }
  const std::optional<QString> caminho = ord::prompt().abrirArquivo(
      {QStringLiteral("BUSCANDO ARQUIVO XML"), QStringLiteral("Arquivos XML(.xml)|*.xml"), QString(), QString()});
  if (!caminho || caminho->isEmpty()) {
    ord::erro(QStringLiteral("Arquivo XML não encontrado."), QStringLiteral("Arquivo XML."));
    return;
  }
  const qint64 id = quadro_.documento();
  SALVANDO_DOCUMENTO_E_CHAVE_XML(id, *caminho);
  quadro_.cabecalho().REPOSICIONA_NOTA(id);
  ui.SSTab1->setCurrentIndex(2);
}

void EfeitosNota::SALVANDO_DOCUMENTO_E_CHAVE_XML(qint64 idNota, const QString& caminho) {
  // One read gives the number, the key and the bytes kept.
  const std::optional<MDL_NF_ELETRONICA::XmlAutorizado> xml =
      MDL_NF_ELETRONICA::LE_XML_AUTORIZADO(caminho, ord::prompt());
  if (!xml) return;
  MDL_NF_SAIDA::XmlGuardado r;
  try {
    ord::Banco& b = ord::CONEXAO_BANCO();
    if (xml->chave.isEmpty()) {
      // Without a key there is nothing to keep; a number that differs is still told.
      const auto n = b.escalar(QStringLiteral("SELECT NUMERO_NFe FROM NOTA_FISCAL_SAIDA WHERE ID_NOTA_FISCAL_SAIDA = ?"),
                               {idNota});
      r.numeroNota = n.toString();
      if (MDL_NF_ELETRONICA::NUMERO_XML_CONFERE(xml->numero, n.toLongLong())) {
        // The invoice's own XML without its access key: nothing can be kept, and the user must know it.
        ord::erro(QStringLiteral("O XML da NF-e %1 não traz a chave de acesso (chNFe). Nada foi gravado.")
                      .arg(r.numeroNota),
                  kErroPonto);
        return;
      }
    } else {
      ord::Transacao t(b);
      r = MDL_NF_SAIDA::GUARDAR_XML(b, idNota, xml->numero, xml->chave, xml->documento, G::CARIMBO());
      t.confirmar();
    }
  } catch (const ord::Erro& e) {
    ord::erro(e.texto(), kErroPonto);
    return;
  }
  if (!r.guardado) {
    ord::erro(QStringLiteral("O Numero da Nota no XML :") + xml->numero +
                  QStringLiteral(" difere do Numero da Nota Fiscal : ") + r.numeroNota,
              kErroPonto);
  }
}

void EfeitosNota::cmd_GET_XML_Click() {
  quadro_.cabecalho().escreverAbaTotais();
  if (!ui.txt_Chave_NFe->text().isEmpty()) BAIXANDO_XML(quadro_.documento());
}

void EfeitosNota::BAIXANDO_XML(qint64 idNota) {
  MDL_NF_SAIDA::XmlDaNota x;
  if (!ord::semFalha([&] { x = MDL_NF_SAIDA::LER_XML(ord::CONEXAO_BANCO(), idNota); }, kErroPonto)) return;
  if (x.documento.isEmpty()) return;
  const QString proposto = MDL_NF_SAIDA::NOME_ARQUIVO_XML(x.numero, MDL_LOAD::RETORNA_NOME_ENTIDADE(x.idCliente, 0));
  const std::optional<QString> alvo =
      ord::prompt().salvarArquivo({QString(), QStringLiteral("XML| *.xml"), QString(), proposto});
  // A cancelled dialog writes nothing.
  if (!alvo || alvo->isEmpty()) return;
  // Written under a temporary name and put in place only when whole; an
  // existing file is replaced, never left with bytes of its own.
  QSaveFile arquivo(*alvo);
  const QByteArray conteudo = MDL_NF_SAIDA::TEXTO_EXPORTADO(x.documento);
  if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo) != conteudo.size() || !arquivo.commit()) {
    ord::erro(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(*alvo, arquivo.errorString()), kErroPonto);
  }
}

void EfeitosNota::cmd_Caminho_XML_refNFe_Click() {
  // With no path the reader asks for the file itself.
  const std::optional<MDL_NF_ELETRONICA::XmlAutorizado> xml =
      MDL_NF_ELETRONICA::LE_XML_AUTORIZADO(QString(), ord::prompt());
  ui.txt_BA02_refNFe->setText(xml ? xml->chave : QString());
  ord::aviso(faturamento::kLembreSalvar, Icone::Informacao, faturamento::kTituloLembre);
  if (ui.cmd_SalvarNF_2->isEnabled()) ui.cmd_SalvarNF_2->setFocus(Qt::OtherFocusReason);
}