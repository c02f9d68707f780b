#pragma once
// What the purchasing screens share: texts, list colours, the item box of
// their frames, the currency they start with and the date range of their lists.
#include <QColor>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QString>

#include "foundation/mdl_funcoes.h"
#include "items/mdl_funcoes_item.h"
#include "lookups/mdl_load.h"
#include "platform/formato.h"
#include "platform/nao_encontrado.h"
#include "platform/prompt.h"
#include "screen_kit/campos.h"
#include "screen_kit/controle_cadastro.h"
#include "screen_kit/entrada_produto.h"

namespace compras {

// A list row's texts: the list's own teal, green once sent or approved, red once cancelled or due.
inline const QColor kTeal(0, 64, 64);
inline const QColor kVerde(0, 192, 0);
inline const QColor kVermelho(255, 0, 0);

using ord::kErro;

// The number formats of the frames' value boxes: money, and a price or a rate
// typed with more decimals coming back as typed.
inline const QString kFormatoValor = QStringLiteral("###,##0.00");
inline const QString kFormatoPreciso = QStringLiteral("###,##0.00#######");
inline const QString kAtencao = QStringLiteral("ATENÇÃO.");
inline const QString kNadaParaSelecionar = QStringLiteral("Nada para selecionar.");
inline const QString kJaSofreuAcao = QStringLiteral("Requisição já sofreu uma ação.");
inline const QString kNenhumaParaAprovar = QStringLiteral("Selecione pelo menos uma Requisição para Aprovar.");
inline const QString kEnviadas = QStringLiteral("Requisição(ões) Enviada(s) com Sucesso.");
inline const QString kRecebido = QStringLiteral("Item já Recebido em Nota Fiscal de Entrada. Ação não permitida.");

// Told after an action's success message when some ticked rows had been acted
// on at another workstation since the list was read, and were left as they were.
inline QString textoPuladas(int n) {
  return QStringLiteral("%1 Requisição(ões) já tinha(m) sofrido outra ação em outra estação e não foi(ram) alterada(s).")
      .arg(n);
}

// Told after a purchase-order generation when some quotations of the ticked
// requisitions were ordered at another workstation while this one generated:
// they were passed over, never ordered twice.
inline QString textoCotacoesPuladas(int n) {
  return QStringLiteral(
             "%1 Cotação(ões) já tinha(m) gerado pedido em outra estação e não foi(ram) pedida(s) de novo.")
      .arg(n);
}

// Currency 1 held and shown, as every new line and quotation starts.
inline void moedaUm(QComboBox* cbo, ord::EscolhaCombo& moeda) {
  QString simbolo;
  try {
    simbolo = MDL_LOAD::RETORNA_MOEDA(1);
  } catch (const ord::NaoEncontrado&) {
    // No currency 1 in the register: the key stays, the box shows nothing.
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
  moeda.definir(1, simbolo);
  ord::ControleCadastro::definirTexto(cbo, simbolo);
}

// The currency, payment-term, cost-centre and tracker boxes that a quotation
// and an order line both have, filled from their registers (throws ord::ErroBanco).
inline void carregarCombosDaLinha(QComboBox& moeda, QComboBox& formaPgto, QComboBox& centroCusto,
                                  QComboBox& rastreio) {
  MDL_LOAD::LOAD_COMBO_MOEDAS(moeda);
  MDL_LOAD::LOAD_COMBO_FORMA_PGTO(formaPgto);
  MDL_LOAD::LOAD_COMBO_CCUSTO(centroCusto);
  MDL_LOAD::LOAD_COMBO_RASTREIOS(rastreio);
}

// The item box of a frame through the product part: written as the item
// picked from the list (a text typed over it keeps it), loaded as the item's
// external description with its unit's abbreviation in `unidade`.
inline ord::ControleCadastro::Campo campoItem(QComboBox* cbo, const QString& coluna, ord::EntradaProduto& produto,
                                             QLineEdit* unidade) {
  ord::ControleCadastro::Campo item = ord::ControleCadastro::campoTexto(cbo, coluna);
  item.gravar = [&produto](const QString&) -> std::optional<QVariant> { return QVariant(produto.produto().id()); };
  item.carregar = [&produto, unidade, coluna](const ord::Linha& l) {
    const qint64 id = l.inteiro(coluna);
    const QString descricao = MDL_LOAD::RETORNA_CAMPO_ITEM(id, 3);
    produto.produto().definir(id, descricao);
    unidade->setText(MDL_FUNCOES_ITEM::RETORNA_UNIDADE_ITEM(id));
    return descricao;
  };
  return item;
}

// A box worked out from the others (a unit price, a subtotal): never written
// from its text, loaded as money, empty for NULL.
inline ord::ControleCadastro::Campo campoCalculado(QWidget* caixa, const QString& coluna) {
  ord::ControleCadastro::Campo c = ord::campoSoLimpa(caixa);
  c.carregar = [coluna](const ord::Linha& l) {
    return l.nulo(coluna) ? QString() : ord::formatarNumero(l.numero(coluna), kFormatoValor);
  };
  return c;
}

// The product part of a purchasing frame: the unit shown beside the item is
// its abbreviation, shown once an item is picked.
inline ord::EntradaProduto* entradaProduto(QComboBox* cbo, QWidget* quadro, QLineEdit* unidade, QObject* dono) {
  auto* produto = new ord::EntradaProduto(
      {.descricao = cbo, .quadro = quadro, .dependentes = {unidade}, .tituloErro = kErro}, dono);
  produto->unidadeDoProduto = [](qint64 idItem) {
    return std::pair<qint64, QString>(0, MDL_FUNCOES_ITEM::RETORNA_UNIDADE_ITEM(idItem));
  };
  // After the part held the picked item and its unit.
  QObject::connect(cbo, &QComboBox::activated, dono, [produto, unidade] { unidade->setText(produto->unidade().texto()); });
  return produto;
}

// Whether the event is the user leaving a box ("LostFocus"): a message box or
// a popup taking the focus is not leaving it.
inline bool saiuDaCaixa(const QEvent* ev) {
  if (ev->type() != QEvent::FocusOut) return false;
  const Qt::FocusReason r = static_cast<const QFocusEvent*>(ev)->reason();
  return r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason;
}

// A list's range of creation dates: both boxes holding dates, or every date.
inline void filtroDatas(const QLineEdit* inicioCaixa, const QLineEdit* fimCaixa, QString& condicoes,
                        ord::Params& params) {
  const QDate inicio = ord::lerDataBr(inicioCaixa->text().trimmed());
  const QDate fim = ord::lerDataBr(fimCaixa->text().trimmed());
  if (inicio.isValid() && fim.isValid()) {
    condicoes += QStringLiteral(" AND DATA_CADASTRO >= ? AND DATA_CADASTRO <= ?");
    params << inicio << fim;
  }
}

// The default range: the month of the system date.
inline void mesAtual(const QDate& hoje, QLineEdit* inicio, QLineEdit* fim) {
  inicio->setText(ord::dataBr(QDate(hoje.year(), hoje.month(), 1)));
  fim->setText(ord::dataBr(MDL_FUNCOES::ULTIMO_DIA_MES(hoje)));
}

}  // namespace compras
