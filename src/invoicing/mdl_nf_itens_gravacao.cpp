// The item's writes inside the caller's transaction: the row, its import
// declaration and addition, and the effects that go with them.
#include <utility>

#include "invoicing/mdl_nf_efeitos.h"
#include "invoicing/mdl_nf_itens.h"
#include "platform/dominio_numero.h"
#include "platform/recusa.h"
#include "stock/mdl_estoque.h"

namespace MDL_NF_ITENS {

// ---------------------------------------------------------------- writes

Efeitos EFEITOS_DO_ITEM(const Item& i) {
  return {.idNota = i.idNota,
          .idDeposito = i.ID_ESTOQUE_DEPOSITO > 0 ? i.ID_ESTOQUE_DEPOSITO : 0,
          .idItem = i.ID_ITEM,
          .idPedidoVendaItem = i.ID_PEDIDO_VENDA_ITEM > 0 ? i.ID_PEDIDO_VENDA_ITEM : 0,
          .quantidade = i.QUANTIDADE};
}

void ANTES_DE_GRAVAR(ord::Banco& b, Efeitos& ef, qint64 idItemEdicao, Totais totais) {
  if (totais == Totais::Somar) TRAVA_NOTA(b, ef.idNota);
  ef.linhaDevolvida = 0;
  ef.itemNovo = idItemEdicao <= 0;
  // Read under the invoice's lock: a delete at another workstation is waited
  // for and seen, and a deleted item is never written again.
  if (!ef.itemNovo) {
    const std::optional<ord::Linha> l = LINHA_ITEM(b, idItemEdicao);
    if (!l || l->inteiro(QStringLiteral("ID_NOTA_FISCAL_SAIDA")) != ef.idNota ||
        l->logico(QStringLiteral("EXCLUIDO"))) {
      throw ord::Recusa(MSG_ITEM_EXCLUIDO);
    }
  }
  if (idItemEdicao > 0 && ef.idDeposito > 0) {
    ef.linhaDevolvida = MDL_NF_EFEITOS::ESTORNAR_PEDIDO_VENDA_ITEM_DBL_CLICK(b, idItemEdicao);
    MDL_NF_EFEITOS::ESTORNAR_ESTOQUE_ITEM_DBL_CLICK(b, idItemEdicao);
  }
}

void SALVAR_NF_ITENS_DI(ord::Banco& b, const Efeitos& ef, qint64 idItemNota, const Declaracao& di,
                        const ord::Carimbo& c) {
  SALVAR_DECLARACAO(b, TABELA_DI(), ef.idNota, idItemNota, VALORES_DI(di), c, ef.itemNovo);
}

void SALVAR_NF_ITENS_DI_ADICAO(ord::Banco& b, const Efeitos& ef, qint64 idItemNota, const Adicao& adicao,
                               const ord::Carimbo& c) {
  SALVAR_DECLARACAO(b, TABELA_DI_ADICAO(), ef.idNota, idItemNota, VALORES_DI_ADICAO(adicao), c, ef.itemNovo);
}

void DEPOIS_DE_GRAVAR(ord::Banco& b, const Efeitos& ef, qint64 idItemNota, const Declaracao* di,
                      const Adicao* adicao, const ord::Carimbo& c, Totais totais) {
  if (di) SALVAR_NF_ITENS_DI(b, ef, idItemNota, *di, c);
  if (adicao) SALVAR_NF_ITENS_DI_ADICAO(b, ef, idItemNota, *adicao, c);
  if (ef.idDeposito > 0) {
    MDL_NF_EFEITOS::ATUALIZA_SALDO_PEDIDO_VENDA(b, ef.idPedidoVendaItem, ef.quantidade,
                                                MDL_NF_EFEITOS::PEDIDO_ADICIONA,
                                                ef.linhaDevolvida > 0 && ef.idPedidoVendaItem == ef.linhaDevolvida);
    MDL_ESTOQUE::ATUALIZA_ESTOQUE_DEPOSITO(b, ef.idDeposito, ef.idItem, ef.quantidade, MDL_ESTOQUE::RETIRA,
                                           MDL_NF_EFEITOS::DOCUMENTO_ITEM(idItemNota));
  }
  // ANTES_DE_GRAVAR has locked the invoice.
  if (totais == Totais::Somar) {
    MDL_NF_EFEITOS::CALCULA_VALOR_TOTAL_NOTA_FISCAL(b, ef.idNota, MDL_NF_EFEITOS::Cabecalho::JaTravado);
  }
}

qint64 GRAVAR_ITEM(ord::Banco& b, const Item& i, const Declaracao* di, const Adicao* adicao, const ord::Carimbo& c,
                   Totais totais) {
  // The declared numbers first (the writer checks them again), then the
  // discount: one above the line's gross value would take the invoice's
  // totals below zero.
  ord::Valores valores = VALORES_ITEM(i);
  ord::verificarDominios(TABELA_ITENS().nome, valores);
  ord::exigirDescontoAteOBruto(i.VALOR_DESCONTO, i.QUANTIDADE * i.VALOR_UNITARIO, QStringLiteral("Desconto"));
  Efeitos ef = EFEITOS_DO_ITEM(i);
  ANTES_DE_GRAVAR(b, ef, i.idItemNota, totais);
  // Moved to the writer, not copied: it is the row's hundred-odd values.
  const qint64 id = ord::gravarLinha(b, TABELA_ITENS(), i.idItemNota, std::move(valores), c, i.idNota);
  DEPOIS_DE_GRAVAR(b, ef, id, di, adicao, c, totais);
  return id;
}

qint64 EXCLUIR_NF_SAIDA_ITEM(ord::Banco& b, qint64 idNota, qint64 idItemNota, const ord::Carimbo& c) {
  // The invoice locked before its item is read: a cancellation or an edit of
  // the item on another workstation is waited for and seen.
  TRAVA_NOTA(b, idNota);
  const std::optional<ord::Linha> l = LINHA_ITEM(b, idItemNota);
  if (l && l->inteiro(QStringLiteral("ID_NOTA_FISCAL_SAIDA")) != idNota) throw ord::Recusa(MSG_ITEM_DE_OUTRA_NOTA);
  // The writer reads the invoice and the item again, locked: an item deleted
  // meanwhile (a second delete of the same item) is refused, naming it, and
  // gives nothing back twice.
  ord::excluirLinha(b, TABELA_ITENS(), idItemNota, c);
  const qint64 deposito = l->inteiro(QStringLiteral("ID_ESTOQUE_DEPOSITO"));
  if (deposito > 0) {
    MDL_NF_EFEITOS::DEVOLVER_PEDIDO_ITEM(b, l->inteiro(QStringLiteral("ID_PEDIDO_VENDA_ITEM")),
                                         l->numero(QStringLiteral("QUANTIDADE")));
    // What the item's postings hold goes back where they took it from.
    MDL_NF_EFEITOS::DEVOLVER_ESTOQUE_ITEM(b, idItemNota);
  }
  return idNota;
}

}  // namespace MDL_NF_ITENS
