#pragma once
// The invoice screen's navigation and header: the navigation list, the load
// of an invoice, the header's fields and their enabling by state, the fixed
// NF-e lists, the new invoice (by hand or from a template) and the header
// save. form_faturamento_cabecalho.cpp: navigation, load, fields and
// enabling; form_faturamento_gravacao.cpp: new invoice, save and template.
#include <array>
#include <optional>

#include "invoicing/form_faturamento_carga.h"
#include "invoicing/form_faturamento_quadro.h"
#include "platform/transacao_leitura.h"
#include "screen_kit/vinculo_linha.h"

class CabecalhoNota : public ParteFaturamento, public CabecalhoDaNota, public ord::GanchosCadastro {
 public:
  CabecalhoNota(QuadroNota& quadro, Ui::Form_FATURAMENTO* controles, EstadoNota& nota);

  // The navigation list: rows of a component without a view, moved over by
  // position and never shown.
  ord::ControleCadastro& componente() const { return *cabecalho_; }
  // The one invoice the navigation list holds; 0: the company list.
  qint64 notaUnica() const override { return notaUnica_; }

  // ---------------------------------------------------------------- navigation and load
  // Opens the navigation list: the company's invoices (id 0) or the one
  // invoice id, on its first row. Nothing is loaded.
  void ABRE_NOTA(qint64 idNota);
  // Loads the current row of the navigation list into the screen.
  void CARREGA_NOTA();
  // Shows invoice id again after a write: the company list on that invoice,
  // or the one invoice alone when it is not among the company's 250 highest
  // numbers (the previous and next buttons then stay disabled); its items too.
  void REPOSICIONA_NOTA(qint64 idNota) override;
  // The issued-invoices query opens an invoice: alone in the navigation
  // list, previous and next disabled. Refused while the screen is editing.
  void abrirNotaDaConsulta(qint64 idNota, const QString& numero);
  // The query's new-invoice button: the new-invoice button pressed, with
  // previous and next disabled.
  void novaNotaDaConsulta();
  void CARREGA_DADOS_ULTIMA_ALTERACAO_ITENS(qint64 idNota);
  void escreverAbaTotais() override;

  // ---------------------------------------------------------------- header
  void LIMPA_TEXT_NOTA_FISCAL_SAIDA();
  void LOAD_COMBO_SEM_DADOS_NO_BANCO();
  void GERA_NOVO_COD_NF();
  // The required-field and plate checks of the confirm, with their messages.
  bool VERIFICA_CAMPOS_OBRIGATORIOS() override;
  // The header from the boxes, typed dates, times and numbers read the
  // Brazilian way; nothing (after telling the user which box) when one
  // cannot be read.
  std::optional<MDL_NF_SAIDA::Cabecalho> valoresCabecalho() override;
  // Writes it by the invoice module in the caller's transaction (a save point of it):
  // an update of ID_NF_Saida when Alterando, an insert otherwise, the number
  // as typed or drawn. Answers the key; throws ErroBanco and changes no
  // screen value when it fails.
  qint64 gravarCabecalho(ord::Banco& b, const MDL_NF_SAIDA::Cabecalho& cabecalho) override;
  // Both, in a transaction of its own (or a save point of the caller's):
  // afterwards ID_NF_Saida holds the row's key and Alterando is false. False,
  // after telling the user, when nothing was written.
  bool SALVAR_NF();
  void CRIAR_NOVA_NFe_POR_MODELO_PARAMETRIZADO();

  // ---------------------------------------------------------------- enabling
  void DESABILITA_CAMPOS() override;
  void HABILITA_CAMPOS();
  void DESABILITA_BOTOES_PRINCIPAL() override;
  void HABILITA_BOTOES_PRICIPAL() override;
  void TRAVA_SSTAB();
  void DESTRAVA_SSTAB() override;
  void VERIFICA_SITUACAO_NOTA();
  void CHK_BOTOES_BASEADO_NA_HORA();

  // ---------------------------------------------------------------- handlers
  void cmd_NovoRegistro_Click();
  void cmd_NovoRegistro_Modelo_Click() { CRIAR_NOVA_NFe_POR_MODELO_PARAMETRIZADO(); }
  void cmd_Editar_NF_Click();
  bool cmd_SalvarNF_Click();
  void cmd_SalvarNF_2_Click();
  void cmd_add_termo_fiscal_Click();
  // The list's rows run from the highest number down.
  void cmd_nf_proxima_Click();
  void cmd_nf_anterior_Click();
  void cmd_pesquisa_NF_Click();
  void cmdOk1_Click();
  void cmdCancela1_Click();

 private:
  // Hooks of cabecalho_ (this class is them).
  void filtroLista(QString&, ord::Params&) override;
  std::optional<qint64> limiteLista() override;
  void aoClicar(qint64) override;

  void irPara(int linha);
  // The read held over a load of an invoice and the lists read with it.
  std::optional<ord::LeituraAgrupada> leituraDaCarga() const;
  // The header's fields bound to their boxes, each box with its column from
  // MDL_NF_SAIDA::COLUNAS_CABECALHO and the rule it is read by.
  ord::VinculoLinha<MDL_NF_SAIDA::Cabecalho> vincular();
  QList<QWidget*> camposCabecalho() const;
  // The boxes LIMPA_TEXT_NOTA_FISCAL_SAIDA empties (the labels apart).
  QList<QWidget*> caixasCabecalho() const;
  // The totals tab's boxes whose text a load may leave waiting: the totals,
  // the key and the two last changes.
  QList<QLineEdit*> caixasDaAbaTotais() const;
  void limparEstado();
  void novaNota();
  // A new invoice's header not yet saved: what is typed into it is asked
  // about before the screen closes (one open for change refuses instead).
  void vigiarNovaNota();
  void esquecerNovaNota();

  const ControlesCabecalho ui;
  EstadoNota& nota_;
  // Made before cabecalho_, whose boxes it gives.
  std::optional<ord::VinculoLinha<MDL_NF_SAIDA::Cabecalho>> vinculo_;
  ord::ControleCadastro* cabecalho_ = nullptr;
  std::array<QLineEdit*, 29> totais_{};
  // A totals-tab box and, while it waits for what the last load gave it,
  // that: an amount, or what makes its text (both made into text when
  // written); with neither, the empty text. In caixasDaAbaTotais' order, each
  // box at its place: a load looks a box up by its place, not among the others.
  struct CaixaEsperando {
    QLineEdit* caixa = nullptr;
    bool espera = false;
    std::optional<double> valor;
    std::function<QString()> formar;
    // Waiting (or not) for nothing yet.
    void reiniciar(bool esperar) {
      espera = esperar;
      valor.reset();
      formar = nullptr;
    }
  };
  std::array<CaixaEsperando, 32> abaTotais_{};
  // The places of the key and the two last changes, after the totals.
  static constexpr std::size_t kEsperaChave = 29, kEsperaAlteracaoNota = 30, kEsperaAlteracaoItens = 31;
  void pararEsperas();
  // VERIFICA_SITUACAO_NOTA, the save button of a live invoice enabled only when asked.
  void verificarSituacao(bool liberarSalvar);
  // The boxes a load writes, with the totals tab's [0] and without them [1].
  std::array<std::vector<faturamento::CaixaDaCarga>, 2> caixasDaCarga_;
  qint64 notaUnica_ = 0;
  qint64 numeroProposto_ = 0;  // the number GERA_NOVO_COD_NF proposed
  QPointer<ord::VigiaQuadro> novaNota_;  // while a new header is unsaved
};
