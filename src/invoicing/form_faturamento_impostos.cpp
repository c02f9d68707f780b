// The invoice screen's side of the item taxes: the boxes of the item frame go
// into the tax module (MDL_IMPOSTOS_ITEM), its answer comes back into them.
// The rules, the trigger table and the messages are the module's; this file
// only copies, writes back and tells.
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include <functional>

#include "invoicing/consultas_impostos.h"
#include "invoicing/form_faturamento.h"
#include "platform/prompt.h"
#include "ui_form_faturamento.h"

namespace I = MDL_IMPOSTOS_ITEM;

namespace {

// Runs fn when one of the watched boxes loses the focus to another control of
// the screen; a message box or a popup taking the focus is no leaving.
class SaidaDaCaixa : public QObject {
 public:
  SaidaDaCaixa(QObject* pai, std::function<void(const QString&)> fn) : QObject(pai), fn_(std::move(fn)) {}

  bool eventFilter(QObject* alvo, QEvent* ev) override {
    if (ev->type() == QEvent::FocusOut) {
      const Qt::FocusReason motivo = static_cast<QFocusEvent*>(ev)->reason();
      if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) fn_(alvo->objectName());
    }
    return false;
  }

 private:
  std::function<void(const QString&)> fn_;
};

void pintar(QWidget* w, const QColor& cor) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, cor);
  w->setPalette(p);
}

bool perguntar(const QString& texto, const QString& titulo) { return ord::pergunta(texto, titulo); }

}  // namespace

void Form_FATURAMENTO::ligarImpostos() {
  for (const QString& nome : I::CAIXAS_LIDAS() + I::CAIXAS_COR_ORDINARIA()) {
    if (auto* w = findChild<QWidget*>(nome)) caixasImpostos_.insert(nome, w);
  }
  auto* saida = new SaidaDaCaixa(this, [this](const QString& caixa) {
    I::ConsultasImpostosBanco consultas;
    aplicar(I::SAIR_DA_CAIXA(caixa, lerItem(), consultas, perguntar));
  });
  for (const I::Gatilho& g : I::GATILHOS_SAIDA()) {
    if (auto* w = findChild<QWidget*>(g.caixa)) w->installEventFilter(saida);
  }
  // Every change of the quantity, typed or set by the program, recomputes the item.
  connect(ui->txt_Qtde, &QLineEdit::textChanged, this, &Form_FATURAMENTO::txt_Qtde_Change);
  connect(ui->cmd_Avaliar_ICMS, &QAbstractButton::clicked, this, &Form_FATURAMENTO::cmd_Avaliar_ICMS_Click);
}

I::ItemFiscal& Form_FATURAMENTO::lerItem() {
  I::ItemFiscal& item = estado_.fiscal;
  for (const QString& nome : I::CAIXAS_LIDAS()) {
    if (QWidget* w = caixasImpostos_.value(nome)) item.textos.insert(nome, ord::ControleCadastro::textoDe(w));
  }
  // Grey (partly ticked) is not ticked.
  item.Destinada_Industrializacao = ui->chk_NFe_Destinada_Industrializacao->checkState() == Qt::Checked;
  item.ID_CLIENTE = estado_.ID_CLIENTE;
  item.Contribuinte_ICMS = estado_.Contribuinte_ICMS;
  item.Alterando_Item = estado_.Alterando_Item;
  item.ID_PEDIDO_VENDA_ITEM = estado_.ID_PEDIDO_VENDA_ITEM;
  return item;
}

void Form_FATURAMENTO::aplicar(const I::Resultado& r) {
  // The module has already run what the new texts would set off (the
  // quantity's recalculation above all): their handlers must not run again.
  for (auto it = r.textos.cbegin(); it != r.textos.cend(); ++it) {
    if (QWidget* w = caixasImpostos_.value(it.key())) {
      const QSignalBlocker bloqueio(w);
      ord::ControleCadastro::definirTexto(w, it.value());
    }
  }
  if (r.limparCores) {
    for (const QString& nome : I::CAIXAS_COR_ORDINARIA()) {
      if (QWidget* w = caixasImpostos_.value(nome)) pintar(w, I::COR_ORDINARIA);
    }
  }
  for (const QString& nome : r.destaques) {
    if (QWidget* w = caixasImpostos_.value(nome)) pintar(w, I::COR_DESCOBERTA);
  }
  for (const I::Aviso& a : r.avisos) ord::aviso(a.texto, a.icone, a.titulo);
}

void Form_FATURAMENTO::RECALCULAR_ITEM(I::Recalculo recalculo) {
  I::ConsultasImpostosBanco consultas;
  aplicar(I::RECALCULAR(recalculo, lerItem(), consultas, perguntar));
}

void Form_FATURAMENTO::txt_Qtde_Change() {
  I::ConsultasImpostosBanco consultas;
  aplicar(I::ALTERAR_QTDE(lerItem(), consultas));
}

void Form_FATURAMENTO::CALCULA_BASE_ITENS() {
  I::ConsultasImpostosBanco consultas;
  aplicar(I::CALCULA_BASE_ITENS(lerItem(), consultas));
}

void Form_FATURAMENTO::CALCULA_ICMS_ITEM() {
  I::ConsultasImpostosBanco consultas;
  aplicar(I::CALCULA_ICMS_ITEM(lerItem(), consultas));
}

void Form_FATURAMENTO::CALCULA_ICMS_ST_ITEM() {
  I::ConsultasImpostosBanco consultas;
  aplicar(I::CALCULA_ICMS_ST_ITEM(lerItem(), consultas));
}

void Form_FATURAMENTO::CALCULA_IPI_ITEM() { aplicar(I::CALCULA_IPI_ITEM(lerItem())); }
void Form_FATURAMENTO::CALCULA_PIS_ITEM() { aplicar(I::CALCULA_PIS_ITEM(lerItem())); }
void Form_FATURAMENTO::CALCULA_COFINS_ITEM() { aplicar(I::CALCULA_COFINS_ITEM(lerItem())); }
void Form_FATURAMENTO::CALCULA_II_ITEM() { aplicar(I::CALCULA_II_ITEM(lerItem())); }
void Form_FATURAMENTO::MODULO_NOTA_IMPORTACAO() { aplicar(I::MODULO_NOTA_IMPORTACAO(lerItem())); }

void Form_FATURAMENTO::DESCOBRIR_ALIQUOTAS_ICMS_SITUACOES() {
  I::ConsultasImpostosBanco consultas;
  aplicar(I::DESCOBRIR_ALIQUOTAS_ICMS_SITUACOES(lerItem(), consultas));
}
