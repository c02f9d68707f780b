#pragma once
// The goods receipt: the company's received supplier invoices, in the parts
// on its frame (form_recebimentomaterial_quadro.h); the screen keeps the
// load, the activation and the search dialog's answer. It opens on its list:
// the invoice's frame (its controls, form_recebimentomaterial_nota.ui) and the
// item and payable parts are made the first time an invoice is shown or
// started, or asked for. The frame's boxes are read with the screen all the
// same, and get their rows when they are made.
#include <memory>
#include <utility>
#include <vector>

#include "lookups/mdl_load_lido.h"

#include "purchasing/form_recebimentomaterial_cabecalho.h"
#include "purchasing/form_recebimentomaterial_financeiro.h"
#include "purchasing/form_recebimentomaterial_itens.h"

namespace Ui {
class Form_RecebimentoMaterial;
class Form_RecebimentoMaterial_Nota;
}

class Form_RecebimentoMaterial : public QWidget {
  Q_OBJECT

 public:
  explicit Form_RecebimentoMaterial(QWidget* parent = nullptr);
  ~Form_RecebimentoMaterial() override;

  CabecalhoRecebimento& cabecalho() const { return *cabecalho_; }
  ItensRecebimento& abaItens() { return partes().itens; }

  qint64 notaAtual() const { return quadro_->documento(); }
  bool alterando() const { return quadro_->alterandoCabecalho(); }
  ord::ControleCadastro& notas() const { return cabecalho_->notas(); }
  ord::ControleCadastro& itens() { return partes().itens.componente(); }
  ord::ControleCadastro& titulos() { return partes().titulos.componente(); }
  qint64 pedidoCompra() { return partes().itens.pedidoCompra(); }

 public Q_SLOTS:
  void Form_Load();
  void Form_Activate();

 private:
  struct Partes {
    ItensRecebimento& itens;
    TitulosRecebimento& titulos;
  };
  // The invoice's frame with the item and payable parts, made the first time
  // (and loaded, when the screen was).
  Partes partes();
  // The frame's boxes the load and the activation fill, by place.
  enum class Caixa { FormaPagamento, CfopPadrao, TipoDocumento, CfopProduto, Unidade, CentroCusto, Deposito,
                     Pedidos, Produtos, ProdutosCodigo };
  // The rows read for a box of a frame not made yet, kept until it is (the
  // last read of a box replaces the one before).
  void guardar(Caixa caixa, MDL_LOAD::ComboLido lido);
  void encherLidas();
  QComboBox* caixa(Caixa caixa) const;

  std::unique_ptr<Ui::Form_RecebimentoMaterial> ui;
  std::unique_ptr<Ui::Form_RecebimentoMaterial_Nota> nota_;
  std::vector<std::pair<Caixa, MDL_LOAD::ComboLido>> lidas_;
  QuadroRecebimento* quadro_ = nullptr;
  CabecalhoRecebimento* cabecalho_ = nullptr;
  ItensRecebimento* itens_ = nullptr;
  TitulosRecebimento* titulos_ = nullptr;
  bool carregada_ = false;
};
