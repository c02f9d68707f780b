#pragma once
// The invoice screen's frame (ord::QuadroDocumento): the invoice shown
// (ID_NF_Saida), its modes (Alterando: a saved invoice open for change;
// Alterando_Item: a saved item open), the navigation buttons, and what one
// part tells or asks another: the signals and the small interfaces below,
// each answered by the one part that does the work (a part that asks in its
// own constructor is made after the one that answers).
#include <optional>

#include "invoicing/estado_faturamento.h"
#include "invoicing/form_faturamento_controles.h"
#include "invoicing/mdl_nf_saida.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/quadro_documento.h"

class QColor;

namespace ord {
class EntradaProduto;
}

// What the parts ask of the header (CabecalhoNota): the cancellation writes
// the header in its own transaction, the item frame holds the navigation
// while an item is open and shows the invoice again after a write.
class CabecalhoDaNota {
 public:
  virtual bool VERIFICA_CAMPOS_OBRIGATORIOS() = 0;
  virtual std::optional<MDL_NF_SAIDA::Cabecalho> valoresCabecalho() = 0;
  virtual qint64 gravarCabecalho(ord::Banco& b, const MDL_NF_SAIDA::Cabecalho& cabecalho) = 0;
  virtual void DESABILITA_CAMPOS() = 0;
  virtual void DESTRAVA_SSTAB() = 0;
  virtual void DESABILITA_BOTOES_PRINCIPAL() = 0;
  virtual void HABILITA_BOTOES_PRICIPAL() = 0;
  virtual void REPOSICIONA_NOTA(qint64 idNota) = 0;
  virtual qint64 notaUnica() const = 0;
  // The totals tab's boxes a load left waiting (the tab not shown) written:
  // before anything reads them.
  virtual void escreverAbaTotais() = 0;

 protected:
  ~CabecalhoDaNota() = default;
};

// What the item frame and the taxes ask of the item entry (EntradaItemNota):
// the keys it holds, their load and clearing, and the sales-order line.
class EntradaDoItem {
 public:
  virtual EscolhasItem& escolhas() = 0;
  virtual const MDL_NF_ITENS::IdsItem& ids() = 0;
  virtual void carregarIds(const ord::Linha& l) = 0;
  virtual void limparIds() = 0;
  virtual void produtoCarregado() = 0;
  virtual ord::EntradaProduto& produto() const = 0;
  virtual void CARREGA_DADOS_PEDIDO_VENDA() = 0;
  virtual void ADICIONANDO_CFOP_PADRAO_PELO_MODELO(qint64 idNota) = 0;

 protected:
  ~EntradaDoItem() = default;
};

// The item frame's boxes by the names the column maps and the tax module's
// tables give them, answered by the item frame part's box table
// (QuadroItemNota): what the item entry and the taxes read and write.
class CaixasDoItem {
 public:
  virtual QWidget* caixa(const QString& nome) const = 0;
  // A box set as typing would set it: its change handler runs.
  virtual void definirCaixa(QWidget* w, const QString& texto) = 0;
  // A box set by the program: no change handler runs.
  virtual void definirSemSinais(const QString& nome, const QString& texto) = 0;
  virtual void pintar(const QString& nome, const QColor& cor) = 0;

 protected:
  ~CaixasDoItem() = default;
};

class QuadroNota : public ord::QuadroDocumento {
  Q_OBJECT

 public:
  explicit QuadroNota(QWidget& tela) : ord::QuadroDocumento(tela) {}

  void responder(CabecalhoDaNota& parte) { cabecalho_ = &parte; }
  void responder(EntradaDoItem& parte) { entrada_ = &parte; }
  void responder(CaixasDoItem& parte) { caixas_ = &parte; }

  CabecalhoDaNota& cabecalho() const { return *cabecalho_; }
  EntradaDoItem& entrada() const { return *entrada_; }
  CaixasDoItem& caixas() const { return *caixas_; }

  // What the header's load asks of the customer part (ClienteNota): the
  // customer's and the delivery address's lines of the label from an address
  // read already (nothing: there is none, told as CARREGA_DADOS_CLIENTE tells it).
  ord::Pergunta<QString(const std::optional<QString>& lida)> linhaDoCliente, linhaDeEntrega;

  // A recomputation of the item by the taxes part (ImpostosItemNota), one of
  // its procedures; ValorUnitario is what leaving the unit price runs.
  enum class Calculo { Base, Icms, Ipi, Pis, Cofins, ValorUnitario };
  // Runs them in the given order (the order matters: the ICMS ends with the ST).
  void calcular(std::initializer_list<Calculo> calculos) {
    for (Calculo c : calculos) Q_EMIT calculoPedido(c);
  }

  // The NF-e button's file writer (the current or the previous layout);
  // replaceable so that a test can see it run.
  std::function<void(qint64 idNota, int versaoAnterior)> escritorNfe;

 Q_SIGNALS:
  void calculoPedido(QuadroNota::Calculo calculo);
  // The item or the receivables list of the invoice shown is to be read again (when its tab is shown).
  void itensPedidos();
  void titulosPedidos();

 private:
  CabecalhoDaNota* cabecalho_ = nullptr;
  EntradaDoItem* entrada_ = nullptr;
  CaixasDoItem* caixas_ = nullptr;
};

using ParteFaturamento = ord::ParteDe<QuadroNota>;
