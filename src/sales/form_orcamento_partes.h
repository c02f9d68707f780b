#pragma once
// The parts of the quote screen (form_orcamento.h). Each holds the screen's
// procedures for what it does under their names, one line where a register
// component or a module does the work, and reaches the other parts only
// through the frame (form_orcamento_quadro.h): its signals and its asks.
// Each holds the typed pointers of only its own controls
// (form_orcamento_controles.h) as `ui`, never the whole Ui nor a name lookup.
#include <QObject>
#include <QString>

#include "platform/banco.h"
#include "sales/form_orcamento_controles.h"
#include "sales/form_orcamento_quadro.h"
#include "sales/mdl_orcamento.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/controle_cadastro.h"
#include "screen_kit/entrada_produto.h"


// "Descrição do Item": the product's description for a registered product,
// the item's own for free text. The list reads ID_ITEM, DESCRI_EXT_ITEM and
// DESCRI_INT_ITEM as hidden columns.
ord::Coluna colunaDescricaoItem(int larguraTwips);

// What every part of the quote holds: the frame it talks through.
class ParteOrcamento : public ord::ParteDocumento {
 protected:
  explicit ParteOrcamento(QuadroOrcamento& quadro) : ord::ParteDocumento(quadro), quadro_(quadro) {}

  QuadroOrcamento& quadro_;
};

// The quote list with its filters and item preview, and the header of the
// open quote: its client, address, contact and terms, save, load, close and delete.
class CabecalhoOrcamento : public ParteOrcamento, public CabecalhoDoOrcamento {
 public:
  CabecalhoOrcamento(QuadroOrcamento& quadro, const ControlesCabecalhoOrcamento& controles);
  void iniciar();

  ord::ControleCadastro& orcamentos() const override { return *orcamentos_; }
  ord::ControleCadastro& previa() const { return *previa_; }
  bool aberto() const override { return orcamentos_->quadroAberto(); }
  // The open quote (0: a new one not saved yet, or none open).
  qint64 orcamentoAberto() const { return quadro_.documento(); }
  qint64 cliente() const override { return cliente_; }
  qint64 contato() const override;

  // ---- list
  void CARREGA_LISTVIEW_ORCAMENTOS() override;
  void cmd_AtualizaList_Click() { CARREGA_LISTVIEW_ORCAMENTOS(); }
  void CARREGA_LISTVIEW_ITENS_ORCAMENTO_TELA_INICIAL() override;
  void lstv_Orcamentos_Click() { orcamentos_->listaClick(); }
  // Opens the quote selected in the list or, when the follow-up agenda
  // handed one over, that quote.
  void lstv_Orcamentos_DblClick();
  void lstv_Orcamentos_KeyUp() { lstv_Orcamentos_Click(); }
  // Opens a quote; false when it cannot be read.
  bool abrir(qint64 id);
  void cbo_Pesquisa_Entidade_Change(const QString& texto);
  void cmd_Busca_entidade_Click();
  void cmd_Busca_Entidade_2_Click() { cmd_Busca_entidade_Click(); }
  // The participant's default carrier (0: none).
  static qint64 BUSCAR_ID_TRANSP(qint64 idEntidade);
  void RECEBE_ID_PARTICIPANTE(qint64 idEntidade);

  // ---- header
  void LIMPA_TEXT_CABECALHO() { orcamentos_->limparQuadro(); }
  void LIMPA_TEXT_CONTATO();
  void LIMPA_TEXT_ENDERECO();
  void CARREGA_CNPJ_ENTIDADE();
  void CARREGA_DADOS_CONTATO();
  void CARREGA_DADOS_ENDERECO();
  void CARREGA_CABECALHO_ORCAMENTO_EDITANDO() override;
  void cmd_NovoRegistro_Click();
  void cmd_SalvarOrcamento_Click();
  void cmd_fechar_registro_Click();
  void cmd_EXCLUIR_Click() { EXCLUIR_ORCAMENTO(); }
  // As the save and delete buttons run them: the frame's checks and the
  // question first, then the write.
  void SALVAR_CABECALHO_ORCAMENTO() { orcamentos_->salvarClick(); }
  void EXCLUIR_ORCAMENTO() { orcamentos_->excluirClick(); }
  void cmd_Avisos_Click();
  void cbo_OBS_Cadastrada_Click(int indice);
  // Whether the last save changed the general discount, or the default
  // delivery term or its working-days tick.
  bool DESCONTO_ALTERADO() const { return descontoAlterado_; }
  bool PRAZO_PADRAO_ALTERADO() const { return prazoAlterado_; }

  // The header's totals shown, or hidden while an item frame is open.
  void mostrarTotais(bool mostrar) override;
  // The item clicked in the list's preview: its quote opened, the item in the frame.
  void ListView_Itens_DblClick();

 protected:
  // Moving through the quote list with the keys shows each quote's items.
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  // Hooks of the quote list and the header frame.
  class GanchosOrcamentos : public ord::GanchosCadastro {
   public:
    explicit GanchosOrcamentos(CabecalhoOrcamento& tela) : t(tela) {}
    void filtroLista(QString&, ord::Params&) override;
    void aoClicar(qint64) override;
    void aoListar() override;
    bool confirmarExclusao(qint64, const ord::LinhaLista&) override;
    void aoLimpar() override;
    void aoAdicionar() override;
    void carregarQuadro(const ord::Linha&) override;
    bool valoresDoQuadro(ord::Valores&) override;
    qint64 gravarLinha(ord::Banco&, qint64, const ord::Carimbo&) override;
    void depoisDeSalvar(qint64) override;
    void depoisDeExcluir(qint64) override;

   private:
    CabecalhoOrcamento& t;
  };
  GanchosOrcamentos ganchosOrcamentos_{*this};

  void montarLista();
  void ligar();
  void limparValores();
  void carregarCabecalho(const ord::Linha& l);
  bool valoresCabecalho(ord::Valores& v);
  void salvo(qint64 id);
  void avisoCliente(qint64 idEntidade);
  void recarregarContatoEndereco();
  void escolherTexto(QComboBox* cbo, ord::EscolhaCombo& escolha, qint64 id, const QString& texto);

  ord::ControleCadastro* orcamentos_ = nullptr;  // the quote list and the header frame
  ord::ControleCadastro* previa_ = nullptr;      // the items of the quote clicked in the list
  qint64 clienteFiltro_ = 0;
  qint64 cliente_ = 0;
  ord::EscolhaCombo endereco_;
  ord::EscolhaCombo contato_;
  ord::EscolhaCombo formaPgto_;
  ord::EscolhaCombo transportadora_;
  QString contatoSalvo_;
  QString tipoEndSalvo_;
  bool descontoAlterado_ = false;
  bool prazoAlterado_ = false;
  MDL_ORCAMENTO::Cabecalho cabecalhoQuadro_;  // what the frame's boxes held when its save began

 private:
  const ControlesCabecalhoOrcamento ui;
};

// What the list acts on as a whole: reports, conversion into a sales order,
// duplication, approve or decline every item.
class AcoesOrcamento : public ParteOrcamento {
 public:
  AcoesOrcamento(QuadroOrcamento& quadro, const ControlesAcoesOrcamento& controles);

  bool VERIFICAR_ITENS_APROVADOS_ORCAMENTO_COM_IDITEM(qint64 idOrcamento);
  void cmd_IMPRIMIR_Click();
  void cmd_ORCompleta_Click() { relatorio(QStringLiteral("Orcamento"), true); }
  void cmd_ORSimples_Click() { relatorio(QStringLiteral("OrcamentoSimples"), true); }
  void Command4_Click() { relatorio(QStringLiteral("PedidoOrcamento"), true); }
  void cmd_Print_ORGerencial_Click() { relatorio(QStringLiteral("Orcamento_Gerencial"), false); }
  void cmd_Status_Cliente_Click();
  void cmd_Exportar_PedVenda_Click();
  void cmd_Duplicar_Orcamento_Click();
  void cmd_Status_Aprovado_Todos_Itens_Click() { statusTodos(true); }
  void cmd_Status_Declinado_Todos_Itens_Click() { statusTodos(false); }
  // After a header save that changed the general discount: offered to the
  // quote's live items (asked only when it has some).
  void aplicarDescontoGeral(qint64 idOrcamento);

 private:
  void relatorio(const QString& chave, bool fechaOpcoes);
  void statusTodos(bool aprovar);

 private:
  const ControlesAcoesOrcamento ui;
};

// The open quote's item list and item frame: values, product, seller, tracker.
class ItensOrcamento : public ParteOrcamento, public ItemDoOrcamento {
 public:
  ItensOrcamento(QuadroOrcamento& quadro, const ControlesItensOrcamento& controles);
  void iniciar();

  ord::ControleCadastro& itens() const override { return *itens_; }
  ord::EntradaProduto& produto() const override { return *produto_; }
  // The saved item open in the frame (0: none, or a new one not saved yet).
  qint64 itemAberto() const override { return itens_->quadroAberto() ? itens_->idEdicao() : 0; }
  void definirOrcamento(qint64 id);

  void LIMPA_TEXT_ORACAMENTO_ITENS() override { itens_->limparQuadro(); }
  bool SALVAR_ORCAMENTO_ITEM() { return itens_->salvar(); }
  bool CARREGA_ORCAMENTO_ITEM_EDITANDO() { return itens_->carregarEditando(); }
  void CARREGA_LISTVIEW_ORCAMENTOS_ITEM() override { itens_->carregarLista(); }
  bool EXCLUIR_ORCAMENTO_ITEM();
  void CALCULA_VALOR_SUBTOTAL_ITEM();
  void txt_vl_Unitario_Original_LostFocus() { CALCULA_VALOR_SUBTOTAL_ITEM(); }
  void CALCULA_SUBTOTAL_ORCAMENTO();
  void GUARDANDO_DADOS_AO_SALVAR();
  void CARREGA_DADOS_SALVOS_ITEM_ORCAMENTO();
  void CARREGA_DADOS_PRODUTO() { produto_->CARREGA_DADOS_PRODUTO(); }

  void cmd_AdicionarItem_Click();
  void cmd_SalvarItemCotacao_Click();
  void cmd_excluir_item_Click();
  void cmd_fecharItem_Click();
  void lstv_Orcamento_Itens_DblClick();
  // Opens a saved item of the open quote in the frame.
  bool abrirItem(qint64 id) override;
  void cbo_Representante_Click(int indice);
  void cbo_Representante_Change(const QString& texto);
  void cbo_tracker_id_Click(int indice) { rastreio_.escolher(*rastreioCbo_, indice); }
  void cbo_tracker_id_Change(const QString& texto);

  // The frame's item as the item save writes it (the structure saves write
  // the item again in their own transaction): false (after telling the user)
  // when a box refuses.
  bool itemDoQuadro(MDL_ORCAMENTO::Item& item) override;
  // Before a product is picked: the frame emptied, the product boxes kept.
  void antesDaEscolha();

 protected:
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  // Hooks of the itens_ component.
  class GanchosItens : public ord::GanchosCadastro {
   public:
    explicit GanchosItens(ItensOrcamento& tela) : t(tela) {}
    void aoLimpar() override;
    void carregarQuadro(const ord::Linha&) override;
    bool valoresDoQuadro(ord::Valores&) override;
    qint64 gravarLinha(ord::Banco&, qint64, const ord::Carimbo&) override;
    void depoisDeSalvar(qint64) override;

   private:
    ItensOrcamento& t;
  };
  GanchosItens ganchosItens_{*this};

  void montar();
  void ligar();
  void limparExtras();
  void carregarItem(const ord::Linha& l);
  bool valoresItem(ord::Valores& v);
  void produtoLido(const ord::Linha& item);
  void ofertaEstrutura(qint64 idItem);

  ord::ControleCadastro* itens_ = nullptr;
  ord::EntradaProduto* produto_ = nullptr;
  QComboBox* rastreioCbo_ = nullptr;
  ord::EscolhaCombo representante_;
  ord::EscolhaCombo rastreio_;
  // The seller, consumer kind and commission of the last item saved, for
  // the next item of the same quote.
  qint64 orcamentoGuardado_ = 0;
  qint64 vendedorGuardado_ = 0;
  QString consumidorGuardado_;
  QString comissaoGuardada_;
  MDL_ORCAMENTO::Item itemQuadro_;  // what the frame's boxes held when its save began

 private:
  const ControlesItensOrcamento ui;
};

// The product search panel (one product of a price list at its price) and
// the import panel (every product of a price list into the quote).
class ListasPrecoOrcamento : public ParteOrcamento {
 public:
  ListasPrecoOrcamento(QuadroOrcamento& quadro, const ControlesListasPrecoOrcamento& controles);
  void iniciar();

  ord::ControleCadastro& produtos() const { return *produtos_; }
  ord::ControleCadastro& listas() const { return *listas_; }

  void CARREGA_LISTVIEW_PRODUTOS_LISTA_PRECO() { produtos_->carregarLista(); }
  void CARREGA_LISTVIEW_LISTA_PRECO() { listas_->carregarLista(); }
  void cmd_abrir_lista_precos_Click();
  void cbo_Nome_lista_Click(int indice);
  void cbo_Nome_lista_Change(const QString& texto);
  void lstv_Produtos_Lista_Preco_DblClick();
  void cmd_FECHAR_lista_precos_Click();
  void cmd_ImportarItens_Click();
  void cmd_fecharBusca_LP_Click();
  void txt_pesquisa_Nome_lista_Change(const QString& texto);
  void listview_ListaPrecos_DblClick();
  // Every live row of the price list becomes an item of the quote; false
  // (after telling the user) when nothing was written.
  bool importarLista(qint64 idOrcamento, qint64 idListaPreco);

 private:
  // Hooks of the produtos_ component.
  class GanchosProdutos : public ord::GanchosCadastro {
   public:
    explicit GanchosProdutos(ListasPrecoOrcamento& tela) : t(tela) {}
    void filtroLista(QString&, ord::Params&) override;

   private:
    ListasPrecoOrcamento& t;
  };
  GanchosProdutos ganchosProdutos_{*this};

  // Hooks of the listas_ component.
  class GanchosListas : public ord::GanchosCadastro {
   public:
    explicit GanchosListas(ListasPrecoOrcamento& tela) : t(tela) {}
    void filtroLista(QString&, ord::Params&) override;

   private:
    ListasPrecoOrcamento& t;
  };
  GanchosListas ganchosListas_{*this};

  ord::ControleCadastro* produtos_ = nullptr;
  ord::ControleCadastro* listas_ = nullptr;
  qint64 listaSelecionada_ = 0;
  QString textoPesquisa_;

 private:
  const ControlesListasPrecoOrcamento ui;
};

// The valued structure of the item open in the frame.
class EstruturaOrcamento : public ParteOrcamento {
 public:
  EstruturaOrcamento(QuadroOrcamento& quadro, const ControlesEstruturaOrcamento& controles);
  void iniciar();

  ord::ControleCadastro& estrutura() const { return *estrutura_; }
  void definirItem(qint64 idOrcamentoItem) { estrutura_->definirPai(idOrcamentoItem); }

  void CARREGA_LISTVIEW_ORCAMENTOS_ITEM_ESTRUTURA() { estrutura_->carregarLista(); }
  void LIMPA_TEXT_ORACAMENTO_ITENS_ESTRUTURA() { estrutura_->limparQuadro(); }
  void CALCULA_VALOR_SUBTOTAL_ITEM_ESTRUTURA();
  // Recomputes the item from its structure, saves the frame's item and reloads it.
  bool SALVANDO_NOVOS_VALORES_APOS_TRAZER_ESTRUTURA();
  void cmd_Load_Estrutura_Click();
  void cmd_AddEstruturaOrcamento_Click();
  void cmd_excluir_Item_estrutura_Click() { estrutura_->excluirClick(); }
  void CARREGA_ORCAMENTO_ITENS_ESTRUTURA_EDITANDO() { estrutura_->listaDblClick(); }
  void ListEstrutura_DblClick() { CARREGA_ORCAMENTO_ITENS_ESTRUTURA_EDITANDO(); }
  void cmd_Salvar_Item_Estrutura_Click() { estrutura_->salvarClick(); }
  void cmd_Fechar_Item_Estrutura_Click() { estrutura_->fecharQuadroClick(); }
  void txt_Qtde_Estrutura_LostFocus() { CALCULA_VALOR_SUBTOTAL_ITEM_ESTRUTURA(); }
  void txt_vl_Unitario_Estrutura_LostFocus() { CALCULA_VALOR_SUBTOTAL_ITEM_ESTRUTURA(); }
  void cbo_Descr_Item_Estrutura_Click(int indice);
  void cbo_Cod_Item_Estrutura_Click(int indice);
  // After an item save: asks whether the product's structure is copied in.
  void oferecerCopia(qint64 idProduto);


 protected:
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  // Hooks of the estrutura_ component.
  class GanchosEstrutura : public ord::GanchosCadastro {
   public:
    explicit GanchosEstrutura(EstruturaOrcamento& tela) : t(tela) {}
    void aoLimpar() override;
    void carregarQuadro(const ord::Linha&) override;
    bool valoresDoQuadro(ord::Valores&) override;
    void antesDeGravar(ord::Banco&) override;
    qint64 gravarLinha(ord::Banco&, qint64, const ord::Carimbo&) override;
    void gravarJunto(ord::Banco&, qint64) override;
    void depoisDeSalvar(qint64) override;
    bool confirmarExclusao(qint64, const ord::LinhaLista&) override;
    void excluirLinha(ord::Banco&, qint64, const ord::Carimbo&) override;
    void depoisDeExcluir(qint64) override;

   private:
    EstruturaOrcamento& t;
  };
  GanchosEstrutura ganchosEstrutura_{*this};

  // Asked, then copied (replacing the item's rows, or adding to none), with
  // the item saved again from the frame: one transaction.
  void copiarEstrutura(qint64 idProduto, bool substituir);
  void componente(QComboBox* cbo, int indice);

  ord::ControleCadastro* estrutura_ = nullptr;
  ord::EscolhaCombo componente_;
  MDL_ORCAMENTO::Item itemDoQuadro_;  // the item frame's item, read before a structure row is saved
  MDL_ORCAMENTO::LinhaEstrutura linhaDoQuadro_;  // the frame's row as its boxes were read
  MDL_ORCAMENTO::ValorEstrutura valor_;          // the structure value the last delete left

 private:
  const ControlesEstruturaOrcamento ui;
};

// The follow-up entries of the open quote.
class FollowUpOrcamento : public ParteOrcamento {
 public:
  FollowUpOrcamento(QuadroOrcamento& quadro, const ControlesFollowUpOrcamento& controles);
  void iniciar();

  ord::ControleCadastro& followUps() const { return *followUps_; }
  void definirOrcamento(qint64 id) { followUps_->definirPai(id); }

  void LIMPA_TEXT_ORCAMENTO_FOLLOWUP() { followUps_->limparQuadro(); }
  bool SALVAR_ORCAMENTO_FOLLOWUP() { return followUps_->salvar(); }
  // Marks the follow-up selected in the list deleted (stamps); no control calls it.
  bool EXCLUIR_ORCAMENTO_FOLLOWUP() { return followUps_->excluir(followUps_->idSelecionado()); }
  void CARREGA_LISTVIEW_ORCAMENTOS_FOLLOWUP() { followUps_->carregarLista(); }
  // As the double-click runs it: the entry selected in the list opened in its frame.
  void CARREGA_ORCAMENTO_FOLLOWUP_EDITANDO() { followUps_->listaDblClick(); }
  void ListV_AdicionarFollowUp_DblClick() { CARREGA_ORCAMENTO_FOLLOWUP_EDITANDO(); }
  void cmd_SalvarFollowUp_Click() { followUps_->salvarClick(); }
  void cmd_FecharFollowup_Click() { followUps_->fecharQuadroClick(); }
  void cmd_AdicionarFollowup_Click();
  void cbo_resposavel_Imediato_Click(int indice);
  void cbo_resposavel_Imediato_Change(const QString& texto);

 private:
  // Hooks of the followUps_ component.
  class GanchosFollowUps : public ord::GanchosCadastro {
   public:
    explicit GanchosFollowUps(FollowUpOrcamento& tela) : t(tela) {}
    void aoLimpar() override;
    void aoAdicionar() override;
    void carregarQuadro(const ord::Linha&) override;
    bool valoresDoQuadro(ord::Valores&) override;

   private:
    FollowUpOrcamento& t;
  };
  GanchosFollowUps ganchosFollowUps_{*this};

  ord::ControleCadastro* followUps_ = nullptr;
  ord::EscolhaCombo responsavel_;

 private:
  const ControlesFollowUpOrcamento ui;
};
