#pragma once
// Boxes of the purchasing frames described for the register component: numbers
// and dates typed the Brazilian way, and combo boxes whose key goes with the
// entry picked.
#include <QComboBox>
#include <QLineEdit>

#include <QDate>

#include <functional>

#include "lookups/mdl_load.h"
#include "platform/nao_encontrado.h"
#include "platform/prompt.h"
#include "purchasing/comum_compras.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/controle_cadastro.h"
#include "screen_kit/entrada_produto.h"
#include "screen_kit/valores_lidos.h"
#include "foundation/mdl_funcoes.h"
#include "items/mdl_funcoes_item.h"
#include "platform/formato.h"

namespace compras {

using C = ord::ControleCadastro;

// A number box: refused, naming its caption, when its text is no number; an empty box writes 0.
inline C::Campo campoNumeroBr(QLineEdit* caixa, const QString& coluna, const QString& rotulo, const QString& formato) {
  return C::campo(caixa, ord::regraNumero(coluna, rotulo, formato), {.titulo = kErro});
}

// A date box: an empty box writes NULL, a text that is no date refuses the save naming its caption.
inline C::Campo campoDataBr(QLineEdit* caixa, const QString& coluna, const QString& rotulo) {
  return C::campoData(caixa, coluna,
                      {QStringLiteral("A data digitada em \"%1\" não é uma data.\nDigite a data como DD/MM/AAAA.")
                           .arg(rotulo),
                       kErro});
}

// A combo box whose key goes with the entry picked (kept by `escolha`):
// written as that key, loaded by the stored key's text.
inline C::Campo escolhida(QComboBox* cbo, const QString& coluna, ord::EscolhaCombo& escolha,
                   std::function<QString(qint64)> texto) {
  C::Campo c = C::campoTexto(cbo, coluna);
  c.gravar = [&escolha](const QString&) -> std::optional<QVariant> {
    return QVariant(escolha.id() > 0 ? escolha.id() : 0);
  };
  c.carregar = [coluna, &escolha, texto = std::move(texto)](const ord::Linha& l) {
    const qint64 id = l.inteiro(coluna);
    if (id > 0) escolha.definir(id, QString());
    QString t;
    if (escolha.id() > 0) {
      try {
        t = texto(escolha.id());
      } catch (const ord::NaoEncontrado&) {
        // Gone from its register: the box stays empty and the key is kept.
      } catch (const ord::ErroBanco& e) {
        ord::erro(e.texto(), kErro);
      }
    }
    escolha.definir(escolha.id(), t);
    return t;
  };
  return c;
}

// Emptying a combo box lets its key go; a typed text keeps the key of the last pick.
inline void soltarAoEsvaziar(QComboBox* cbo, ord::EscolhaCombo& escolha, QObject* dono) {
  QObject::connect(cbo, &QComboBox::editTextChanged, dono, [&escolha](const QString& t) {
    if (t.isEmpty()) escolha.limpar();
  });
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
  C::definirTexto(cbo, simbolo);
}

// The item box of a frame through the product part: written as the item
// picked from the list (a text typed over it keeps it), loaded as the item's
// external description with its unit's abbreviation in `unidade`.
inline C::Campo campoItem(QComboBox* cbo, ord::EntradaProduto& produto, QLineEdit* unidade) {
  C::Campo item = C::campoTexto(cbo, QStringLiteral("ID_ITEM"));
  item.gravar = [&produto](const QString&) -> std::optional<QVariant> { return QVariant(produto.produto().id()); };
  item.carregar = [&produto, unidade](const ord::Linha& l) {
    const qint64 id = l.inteiro(QStringLiteral("ID_ITEM"));
    const QString descricao = MDL_LOAD::RETORNA_CAMPO_ITEM(id, 3);
    produto.produto().definir(id, descricao);
    unidade->setText(MDL_FUNCOES_ITEM::RETORNA_UNIDADE_ITEM(id));
    return descricao;
  };
  return item;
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
