#pragma once
// The product of a document's item frame (order, voucher, invoice, goods
// receipt, quote, purchase order): the product picked by its description,
// by its code or through the item search, the unit it proposes, the NCM
// looked up when its box is left, and the CFOP with the situations it sets.
// The screen builds one with the typed ui-> pointers of the boxes it has
// (any box but the description may be missing) and keeps the Part's
// procedure and handler names as one-line methods that call it:
//
//   produto_ = new ord::EntradaProduto({.descricao = ui->cbo_Produtos,
//                                       .codigo = ui->cbo_Produtos_Codigo,
//                                       .unidade = ui->cbo_Unidade,
//                                       .ncm = ui->cbo_NCM,
//                                       .quadro = ui->frame_AdicionarItens,
//                                       .dependentes = {ui->txt_Quantidade, ...}},
//                                      this);
//   void CARREGA_DADOS_PRODUTO() { produto_->CARREGA_DADOS_PRODUTO(); }
//   void GanchosItens::aoLimpar() { t.produto_->limpar(); ... }
//   void GanchosItens::carregarQuadro(const ord::Linha& l) { ...; t.produto_->carregar(l); }
//   v.emplace_back("ID_ITEM", t.produto_->idProduto());   // in valoresDoQuadro
//
// The part connects the boxes' signals itself: a pick ("Click") in the
// description or code box holds that entry's key and loads the product
// (unit, NCM, both product texts); with `limpaAoEsvaziar`, emptying both
// product boxes clears the product and the boxes that depend on it; a pick
// in the unit box holds the unit, and emptying it lets it go; leaving the NCM
// box looks its code up (with the frame open); the search button opens the
// item search under `recebedor`, whose hand-back loads the product into an
// open frame; a pick in the CFOP box holds it and loads its situations.
// Everything it holds goes with limpar() (the frame's clearing).
//
// Where a screen does more than this (the invoice's rates from the product
// and the CFOP), it connects to the part's signals (produtoLido, cfopLido,
// cfopLimpo). Database failures are shown with
// `tituloErro` and leave the frame usable.
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

#include "platform/banco.h"
#include "screen_kit/apoio_telas.h"

class QAbstractButton;
class QComboBox;
class QWidget;

namespace ord {

// What a CFOP sets on an item: its situations and the rates it imposes.
struct SituacaoCfop {
  qint64 idOrigem = 0, idCstIcms = 0, idCstIpi = 0, idCstPis = 0, idCstCofins = 0, idCeli = 0;
  double aliqIcms = 0, aliqIpi = 0, aliqPis = 0, aliqCofins = 0, aliqReducaoBcIcms = 0;
  bool imporIcms = false, imporIpi = false, imporPis = false, imporCofins = false;
};

class EntradaProduto : public QObject {
  Q_OBJECT

 public:
  struct Descricao {
    QComboBox* descricao = nullptr;  // the products by external description (required)
    QComboBox* codigo = nullptr;     // the products by external code
    QComboBox* unidade = nullptr;
    QComboBox* ncm = nullptr;        // an NCM code, typed or set from the product
    QComboBox* cfop = nullptr;
    // The boxes of the CFOP's situations, filled with their texts when a CFOP is read.
    QComboBox* origem = nullptr;
    QComboBox* cstIcms = nullptr;
    QComboBox* cstIpi = nullptr;
    QComboBox* cstPis = nullptr;
    QComboBox* cstCofins = nullptr;
    QComboBox* celi = nullptr;
    // The item frame: the NCM check and the search's hand-back act only while it is shown.
    QWidget* quadro = nullptr;
    // The button that opens the item search, and the name its hand-back is registered under.
    QAbstractButton* pesquisa = nullptr;
    QString recebedor{};
    // Emptying both product boxes clears the product, the unit and NCM
    // boxes, the code box and these (quantity, value, rates, expenses).
    bool limpaAoEsvaziar = true;
    std::vector<QWidget*> dependentes{};
    QString ncmNaoEncontrado = QStringLiteral("Código do NCM não encontrado no cadastro. Verifique.");
    QString tituloErro = QStringLiteral("ERRO.");
  };

  explicit EntradaProduto(Descricao d, QObject* parent = nullptr);
  ~EntradaProduto() override;

  // ---------------------------------------------------------------- hooks
  // The unit a picked product proposes: its abbreviation and key. Common:
  // the unit of the item's live row.
  std::function<std::pair<qint64, QString>(qint64 idItem)> unidadeDoProduto;

  // ---------------------------------------------------------------- state
  // The product the boxes show: the description's, or the code's when the
  // description is empty; 0 for none.
  qint64 idProduto() const;
  qint64 idUnidade() const;  // the unit box's key (picked, or the entry with its text)
  qint64 idNcm() const { return idNcm_; }
  qint64 idCfop() const { return cfop_.id(); }
  const SituacaoCfop& situacao() const { return situacao_; }
  // The keys the boxes hold (a register's box that writes them reads them here).
  EscolhaCombo& produto() { return produto_; }
  EscolhaCombo& unidade() { return unidade_; }
  EscolhaCombo& cfop() { return cfop_; }
  const EscolhaCombo& produto() const { return produto_; }
  const EscolhaCombo& unidade() const { return unidade_; }
  // The NCM of a row whose boxes the screen's own map loaded.
  void definirNcm(qint64 id) { idNcm_ = id; }

  // ---------------------------------------------------------------- steps
  void limpar();  // every key held: none
  // An opened row: the product, unit and NCM of these columns (a key of 0 or
  // NULL leaves its box as the clearing left it).
  void carregar(const Linha& l, const QString& colunaItem = QStringLiteral("ID_ITEM"),
                const QString& colunaUnidade = QStringLiteral("ID_Unidade"),
                const QString& colunaNcm = QStringLiteral("ID_NCM"));
  // The product chosen elsewhere (the item search's hand-back, an order line).
  void definirProduto(qint64 idItem);

  // The Part's procedures.
  void CARREGA_DADOS_PRODUTO();
  void CARREGA_UNIDADE_MEDIDA_PRODUTO();
  void LIMPA_DADOS_PRODUTO();
  void CARREGA_DADOS_CFOP();
  void LIMPA_DADOS_CFOP();

  // ---------------------------------------------------------------- handlers
  void produtoClick(QComboBox* cbo, int indice);  // the description or code box
  void produtoChange();
  void unidadeClick(int indice);
  void unidadeChange(const QString& texto) { unidade_.aoMudarTexto(texto); }
  void ncmLostFocus();
  void pesquisaClick();
  void recebePesquisa(qint64 idItem);
  void cfopClick(int indice);
  void cfopChange(const QString& texto);

 Q_SIGNALS:
  // What a screen does more than this part, connected by name (the
  // invoice's rates): the product's live row, read by CARREGA_DADOS_PRODUTO
  // after the boxes were filled; the CFOP's situations, read after its boxes
  // were filled, or cleared with the CFOP.
  void produtoLido(const ord::Linha& item);
  void cfopLido(const ord::SituacaoCfop& s);
  void cfopLimpo();

 protected:
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  bool quadroAberto() const;
  void mostrarUnidade(qint64 id, const QString& texto);
  bool falhou(const std::function<void()>& passo) const;  // runs it; a database failure is shown

  Descricao d_;
  EscolhaCombo produto_;
  EscolhaCombo unidade_;
  EscolhaCombo cfop_;
  qint64 idNcm_ = 0;
  SituacaoCfop situacao_;
};

}  // namespace ord
