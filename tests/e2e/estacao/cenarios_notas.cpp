// Invoicing and settling at two workstations at once.
#include <QAbstractItemView>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QThread>

#include <functional>

#include "estacao/estacao.h"
#include "finance/form_financeiro.h"
#include "finance/form_financeiro_baixas.h"
#include "finance/form_financeiro_titulo.h"
#include "finance/mdl_baixas.h"
#include "finance/mdl_parcelas.h"
#include "foundation/mdl_globais.h"
#include "invoicing/leitura_item_nf.h"
#include "invoicing/mdl_nf_efeitos.h"
#include "invoicing/mdl_nf_itens.h"
#include "invoicing/mdl_nf_saida.h"
#include "platform/banco.h"
#include "platform/erro.h"
#include "purchasing/mdl_recebimento.h"

// New invoices of the logged-in company saved back to back, as many as asked
// ("quantas"): each save answers "nota: <id>", a refused one "recusa: <texto>".
ORDANIX_CENARIO_ESTACAO(notas_novas) {
  const MDL_NF_SAIDA::Gravacao nova{.idEmpresa = MDL_GLOBAIS::ID_EMPRESA_LOGADA, .numero = std::nullopt};
  const int quantas = ctx.inteiro(QStringLiteral("quantas"));
  for (int i = 0; i < quantas; ++i) {
    try {
      const qint64 id = MDL_NF_SAIDA::SALVAR_NF(ord::CONEXAO_BANCO(), {}, nova, MDL_GLOBAIS::CARIMBO());
      ctx.saida(QStringLiteral("nota: %1").arg(id));
    } catch (const ord::Erro& e) {
      ctx.saida(QStringLiteral("recusa: ") + e.texto());
    }
  }
}

namespace {

// An item of the product "produto" with the CFOP "cfop", from the warehouse
// "deposito" and the line "linha" of the order "pedido", at 8,00 each, as the
// item frame reads it from its boxes (the quantity and total typed) and held
// keys: a new one of the invoice, or the saved one idItemNota.
MDL_NF_ITENS::Item itemDigitado(const estacao::Contexto& ctx, const QString& quantidade, const QString& total,
                                qint64 nota, qint64 idItemNota = 0) {
  MDL_NF_ITENS::IdsItem ids;
  ids.ID_ITEM = ctx.id(QStringLiteral("produto"));
  ids.ID_CFOP = ctx.id(QStringLiteral("cfop"));
  ids.ID_CRT = 3;
  ids.ID_ESTOQUE_DEPOSITO = ctx.id(QStringLiteral("deposito"));
  ids.ID_PEDIDO_VENDA = ctx.id(QStringLiteral("pedido"));
  ids.ID_PEDIDO_VENDA_ITEM = ctx.id(QStringLiteral("linha"));
  const faturamento::Textos textos{{QStringLiteral("txt_Qtde"), quantidade},
                                   {QStringLiteral("txt_ValorUnitario"), QStringLiteral("8,00")},
                                   {QStringLiteral("txt_ValorTotal"), total},
                                   {QStringLiteral("cbo_Produtos"), QStringLiteral("Parafuso")},
                                   {QStringLiteral("chk_compoe_total_NFe"), QStringLiteral("1")}};
  return faturamento::lerItem(textos, ids, nota, idItemNota);
}

// The item `ler` gives, saved as the item save writes it, in a transaction of
// its own: answers "item: <id>", or "recusa: <texto>" when refused.
void gravarItem(estacao::Contexto& ctx, const std::function<MDL_NF_ITENS::Item()>& ler) {
  ord::Banco& b = ord::CONEXAO_BANCO();
  try {
    const MDL_NF_ITENS::Item item = ler();
    ord::Transacao t(b);
    const qint64 id = MDL_NF_ITENS::GRAVAR_ITEM(b, item, nullptr, nullptr, MDL_GLOBAIS::CARIMBO());
    t.confirmar();
    ctx.saida(QStringLiteral("item: %1").arg(id));
  } catch (const ord::Erro& e) {
    ctx.saida(QStringLiteral("recusa: ") + e.texto());
  }
}

}  // namespace

// Items of one product taken from one warehouse and one sales-order line,
// saved on this workstation's own invoice ("nota1" or "nota2") as the item
// save writes them, each in its own transaction, "quantas" of them, each of
// the quantity "qtde<n>" (a text typed in the quantity box). Each save answers
// "item: <id>", a refused one "recusa: <texto>".
ORDANIX_CENARIO_ESTACAO(itens_da_mesma_linha) {
  const QString n = QString::number(ctx.numero());
  const qint64 nota = ctx.id(QStringLiteral("nota") + n);
  const int quantas = ctx.inteiro(QStringLiteral("quantas"));
  for (int i = 0; i < quantas; ++i) {
    gravarItem(ctx, [&] {
      return itemDigitado(ctx, ctx.texto(QStringLiteral("qtde") + n), ctx.texto(QStringLiteral("total") + n), nota);
    });
  }
}

// Workstation 1 has an item of the invoice "nota" on its screen: a new one of
// "qtde" (total "total") typed (no "item"), or the saved item "item" opened
// and changed to that. Workstation 2 meanwhile, once both are there, either
// cancels the invoice ("acao=cancelar", as the cancel button does) or deletes
// the item ("acao=excluir", as the delete button does). Then workstation 1
// confirms. The second answers "cancelada" or "excluido"; the first "item:
// <id>" when its save went through, "recusa: <texto>" otherwise.
ORDANIX_CENARIO_ESTACAO(item_de_nota_mudada) {
  namespace NI = MDL_NF_ITENS;
  namespace E = MDL_NF_EFEITOS;
  const qint64 nota = ctx.id(QStringLiteral("nota"));
  ord::Banco& b = ord::CONEXAO_BANCO();
  estacao::Encontro encontro(ctx);
  if (ctx.numero() == 2) {
    encontro.esperar(1);
    try {
      ord::Transacao t(b);
      if (ctx.texto(QStringLiteral("acao")) == QStringLiteral("cancelar")) {
        if (!E::NOTA_JA_CANCELADA(b, nota)) {
          b.executar(QStringLiteral("UPDATE NOTA_FISCAL_SAIDA SET CANCELADA = 1 WHERE ID_NOTA_FISCAL_SAIDA = ?"), {nota});
          E::ESTORNAR_ESTOQUE_SALDOS_TODOS_ITENS(b, nota);
          E::CANCELAR_TITULOS_AO_CANCELAR_NOTA(b, nota);
        }
        ctx.saida(QStringLiteral("cancelada"));
      } else {
        NI::EXCLUIR_NF_SAIDA_ITEM(b, nota, ctx.id(QStringLiteral("item")), MDL_GLOBAIS::CARIMBO());
        E::CALCULA_VALOR_TOTAL_NOTA_FISCAL(b, nota);
        ctx.saida(QStringLiteral("excluido"));
      }
      t.confirmar();
    } catch (const ord::Erro& e) {
      ctx.saida(QStringLiteral("recusa: ") + e.texto());
    }
    encontro.esperar(2);
    return;
  }
  const NI::Item item = itemDigitado(ctx, ctx.texto(QStringLiteral("qtde")), ctx.texto(QStringLiteral("total")), nota,
                                     ctx.tem(QStringLiteral("item")) ? ctx.id(QStringLiteral("item")) : 0);
  encontro.esperar(1);
  encontro.esperar(2);
  gravarItem(ctx, [&] { return item; });
}

namespace {

// The finance screen offscreen with every title of the company listed,
// whatever its due date, driven as the user drives it.
class Financeiro {
 public:
  Financeiro() {
    tela_.definirHoje([] { return MDL_GLOBAIS::DATA_SISTEMA; });
    tela_.Form_Load();
    tela_.show();
    filho<QRadioButton>("opt_todos")->click();
    filho<QLineEdit>("txt_DataIinicial")->clear();
    filho<QLineEdit>("txt_DataFinal")->clear();
    estacao::pressionar(&tela_, "cmd_PESQUISAR");
  }
  // The title's row picked in the list; false when it is not listed.
  bool escolher(qint64 titulo) {
    return teste::cliqueNaLinha(filho<QAbstractItemView>("lstv_Financeiro"), titulo);
  }
  // The title opened in its frame, "LANÇAR BAIXA", the amount, `antes`,
  // "CONFIRMAR", then both frames closed. True when the settlement was saved.
  bool baixarParte(qint64 titulo, const QString& valor, const std::function<void()>& antes) {
    const bool listado = escolher(titulo);
    auto* lista = filho<QAbstractItemView>("lstv_Financeiro");
    if (listado) Q_EMIT lista->doubleClicked(lista->currentIndex());
    auto* quadroBaixa = filho<QGroupBox>("frame_Movimentos");
    if (listado) estacao::pressionar(&tela_, "cmd_BaixarTitulo");
    antes();
    if (!listado) return false;
    bool salvo = false;
    if (!quadroBaixa->isHidden()) {
      filho<QLineEdit>("txt_Valor")->setText(valor);
      estacao::pressionar(&tela_, "cmd_SalvarMovimento");
      salvo = quadroBaixa->isHidden();  // a refused save keeps the frame open
      if (!salvo) estacao::pressionar(&tela_, "cmd_FECHAR");
    }
    estacao::pressionar(&tela_, "cmd_FecharFrame");
    return salvo;
  }
  // The title's row picked, `antes`, then "BAIXAR", the question answered Yes.
  void baixarTudo(qint64 titulo, teste::PromptRoteiro& prompts, const std::function<void()>& antes) {
    const bool listado = escolher(titulo);
    antes();
    if (!listado) return;
    prompts.responder(ord::Resposta::Sim);
    estacao::pressionar(&tela_, "cmd_BAIXAR");
  }

 private:
  template <class W>
  W* filho(const char* nome) {
    W* w = tela_.findChild<W*>(QString::fromLatin1(nome));
    if (!w) throw ord::Erro(QStringLiteral("controle ausente: ") + QString::fromLatin1(nome));
    return w;
  }
  Form_Financeiro tela_;
};

// The ids of a comma-separated argument.
QList<qint64> ids(const estacao::Contexto& ctx, const QString& nome) {
  QList<qint64> r;
  for (const QString& s : ctx.texto(nome).split(QLatin1Char(','), Qt::SkipEmptyParts)) r << s.toLongLong();
  return r;
}

const QString kPerguntaBaixar = QStringLiteral("Deseja realmente Baixar por completo esse Título?");

// One line per title: "baixa: <id>" when this workstation's settlement was
// saved and nothing else was said, "recusa: <id>: <texto>" with each message
// shown otherwise (the messages taken, the question of "BAIXAR" left out).
void relatarBaixa(estacao::Contexto& ctx, qint64 titulo, bool salvo) {
  QStringList mostrados = ctx.prompts().textos();
  ctx.prompts().limpar();
  mostrados.removeAll(kPerguntaBaixar);
  if (salvo && mostrados.isEmpty()) {
    ctx.saida(QStringLiteral("baixa: %1").arg(titulo));
    return;
  }
  if (mostrados.isEmpty()) ctx.saida(QStringLiteral("recusa: %1: ").arg(titulo));
  for (const QString& m : mostrados) ctx.saida(QStringLiteral("recusa: %1: %2").arg(titulo).arg(m));
}

}  // namespace

// The titles "titulos" settled in part, each by "valor", on the finance
// screen's settlement frame. Both copies go through them in one order, and
// both have the title's balance on screen before either confirms.
ORDANIX_CENARIO_ESTACAO(baixas_parciais) {
  Financeiro fin;
  const QString valor = ctx.texto(QStringLiteral("valor"));
  estacao::Encontro encontro(ctx);
  int ponto = 0;
  for (const qint64 t : ids(ctx, QStringLiteral("titulos"))) {
    relatarBaixa(ctx, t, fin.baixarParte(t, valor, [&] { encontro.esperar(++ponto); }));
  }
}

// The titles "titulos" settled whole by "BAIXAR" on the finance screen, each
// picked in the list as it was last loaded (the screen reloads it after each
// "BAIXAR"), both copies picking it before either presses: settled when the
// question alone was shown.
ORDANIX_CENARIO_ESTACAO(baixar_titulos) {
  Financeiro fin;
  estacao::Encontro encontro(ctx);
  int ponto = 0;
  for (const qint64 t : ids(ctx, QStringLiteral("titulos"))) {
    fin.baixarTudo(t, ctx.prompts(), [&] { encontro.esperar(++ponto); });
    relatarBaixa(ctx, t, ctx.prompts().textos().contains(kPerguntaBaixar));
  }
}

namespace {

// The document's live titles, lowest key first.
QList<qint64> titulosVivos(MDL_PARCELAS::Portador p, qint64 documento) {
  QList<qint64> r;
  for (const ord::Linha& l : ord::CONEXAO_BANCO().consultar(
           QStringLiteral("SELECT ID_C_PAGAR_RECEBER FROM C_PAGAR_RECEBER WHERE %1 = ? AND EXCLUIDO = 0 "
                          "AND CANCELADA = 0 ORDER BY ID_C_PAGAR_RECEBER")
               .arg(MDL_PARCELAS::DESCRITOR(p).colunaTitulo),
           {documento})) {
    r << l.inteiro(QStringLiteral("ID_C_PAGAR_RECEBER"));
  }
  return r;
}

QString juntar(const std::vector<qint64>& ids) {
  QStringList r;
  for (const qint64 id : ids) r << QString::number(id);
  return r.join(QLatin1Char(','));
}

}  // namespace

// One workstation replaces a document's titles over and over while the other
// settles one of them. The document is an outgoing invoice ("nota") or a
// goods receipt ("recebimento", with its "fornecedor" and "forma").
// The first copy generates up to "vezes" times, each answering
// "gerado: <ids>" or "recusa: <texto>", and stops after 10 refusals in a
// row. The second waits until it has seen the titles replaced 20 times (so
// that it settles while they are being replaced), then settles the first
// live one by "BAIXAR", trying again on a refusal ("recusa: <texto>") until
// one is settled ("baixa: <id>"), at most "vezes" times.
ORDANIX_CENARIO_ESTACAO(recriar_titulos_baixando) {
  namespace P = MDL_PARCELAS;
  const bool recebimento = ctx.tem(QStringLiteral("recebimento"));
  const P::Portador portador = recebimento ? P::Portador::NotaFiscalEntrada : P::Portador::NotaFiscalSaida;
  const qint64 documento = ctx.id(recebimento ? QStringLiteral("recebimento") : QStringLiteral("nota"));
  const int vezes = ctx.inteiro(QStringLiteral("vezes"));
  ord::Banco& b = ord::CONEXAO_BANCO();
  if (ctx.numero() == 1) {
    int recusasSeguidas = 0;
    for (int i = 0; i < vezes && recusasSeguidas < 10; ++i) {
      try {
        P::ResultadoGeracao r;
        if (recebimento) {
          r = MDL_RECEBIMENTO::GERAR_CONTAS_PAGAR(b, documento, ctx.id(QStringLiteral("fornecedor")),
                                                  ctx.id(QStringLiteral("forma")));
        } else {
          ord::Transacao t(b);
          r = P::PLANO_DE_PARCELAS(portador, documento);
          t.confirmar();
        }
        if (r.estado == P::Geracao::Gerado) {
          ctx.saida(QStringLiteral("gerado: ") + juntar(r.titulos));
          recusasSeguidas = 0;
        } else {
          ctx.saida(QStringLiteral("recusa: ") + r.motivo);
          ++recusasSeguidas;
        }
      } catch (const ord::Erro& e) {
        ctx.saida(QStringLiteral("recusa: ") + e.texto());
        ++recusasSeguidas;
      }
    }
    return;
  }
  qint64 visto = 0;
  for (int trocas = 0, i = 0; trocas < 20 && i < 50000; ++i) {
    const QList<qint64> vivos = titulosVivos(portador, documento);
    if (!vivos.isEmpty() && vivos.first() != visto) {
      visto = vivos.first();
      ++trocas;
    }
    QThread::usleep(200);
  }
  for (int i = 0; i < vezes; ++i) {
    const QList<qint64> vivos = titulosVivos(portador, documento);
    if (vivos.isEmpty()) continue;
    try {
      const MDL_BAIXAS::ResultadoBaixa r = MDL_BAIXAS::BAIXAR_TITULO_TOTAL(b, vivos.first(), MDL_GLOBAIS::CARIMBO());
      if (r.estado == MDL_BAIXAS::Baixa::Baixado) {
        ctx.saida(QStringLiteral("baixa: %1").arg(vivos.first()));
        return;
      }
      ctx.saida(QStringLiteral("recusa: ") + r.motivo);
    } catch (const ord::Erro& e) {
      ctx.saida(QStringLiteral("recusa: ") + e.texto());
    }
  }
}

// One workstation generates an invoice's ("nota") receivables over and over,
// as its two buttons do, each answering "gerado: <ids>" or "recusa: <texto>",
// and stops at the first refusal of the invoice as gone, at most "vezes"
// times. The second waits until it has seen the titles replaced 5 times (so
// that it cancels while they are being replaced), then cancels the invoice as
// the cancellation does: "cancelada".
ORDANIX_CENARIO_ESTACAO(gerar_titulos_cancelando) {
  namespace P = MDL_PARCELAS;
  const qint64 nota = ctx.id(QStringLiteral("nota"));
  ord::Banco& b = ord::CONEXAO_BANCO();
  if (ctx.numero() == 1) {
    const int vezes = ctx.inteiro(QStringLiteral("vezes"));
    for (int i = 0; i < vezes; ++i) {
      try {
        ord::Transacao t(b);
        const P::ResultadoGeracao r = MDL_NF_EFEITOS::GERAR_CONTAS_RECEBER(b, nota);
        t.confirmar();
        ctx.saida(r.estado == P::Geracao::Gerado ? QStringLiteral("gerado: ") + juntar(r.titulos)
                                                 : QStringLiteral("recusa: ") + r.motivo);
      } catch (const P::DocumentoInativo& e) {
        ctx.saida(QStringLiteral("recusa: ") + e.texto());
        return;
      } catch (const ord::Erro& e) {
        ctx.saida(QStringLiteral("falha: ") + e.texto());
      }
    }
    return;
  }
  qint64 visto = 0;
  for (int trocas = 0, i = 0; trocas < 5 && i < 50000; ++i) {
    const QList<qint64> vivos = titulosVivos(P::Portador::NotaFiscalSaida, nota);
    if (!vivos.isEmpty() && vivos.first() != visto) {
      visto = vivos.first();
      ++trocas;
    }
    QThread::usleep(200);
  }
  try {
    ord::Transacao t(b);
    if (!MDL_NF_EFEITOS::NOTA_JA_CANCELADA(b, nota)) {
      b.executar(QStringLiteral("UPDATE NOTA_FISCAL_SAIDA SET CANCELADA = 1 WHERE ID_NOTA_FISCAL_SAIDA = ?"), {nota});
      MDL_NF_EFEITOS::ESTORNAR_ESTOQUE_SALDOS_TODOS_ITENS(b, nota);
      MDL_NF_EFEITOS::CANCELAR_TITULOS_AO_CANCELAR_NOTA(b, nota);
    }
    t.confirmar();
    ctx.saida(QStringLiteral("cancelada"));
  } catch (const ord::Erro& e) {
    ctx.saida(QStringLiteral("falha: ") + e.texto());
  }
}
