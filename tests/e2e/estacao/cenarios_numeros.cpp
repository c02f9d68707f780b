// Stock moved between warehouses, order items taken into planning, and the
// numbers and codes drawn for new boletos, tracking IDs and requisitions, at
// two workstations at once. Every scenario works through the screen where the
// action lives, offscreen, as the user does it.
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>

#include "estacao/estacao.h"
#include "finance/form_emissaoboleto.h"
#include "platform/erro.h"
#include "production/form_pcp.h"
#include "production/form_trackerid.h"
#include "purchasing/form_estoquemovimentacaodepositos.h"
#include "purchasing/form_requisicao.h"
#include "purchasing/form_requisicao_registro.h"
#include "screen_kit/controle_cadastro.h"

namespace {

template <class W = QLineEdit>
W* caixa(QWidget* tela, const char* nome) {
  auto* w = tela->findChild<W*>(QString::fromLatin1(nome));
  if (!w) throw ord::Erro(QStringLiteral("A tela não tem %1.").arg(QString::fromLatin1(nome)));
  return w;
}

// The user picks the entry from the box's list ("Click").
void escolherIndice(QComboBox* cbo, int i, const QString& qual) {
  if (i < 0) throw ord::Erro(QStringLiteral("%1 não está na lista de %2.").arg(qual, cbo->objectName()));
  cbo->setCurrentIndex(i);
  Q_EMIT cbo->activated(i);
}
void escolherTexto(QComboBox* cbo, const QString& texto) { escolherIndice(cbo, cbo->findText(texto), texto); }
// The user types the text (a box completed from what is typed lists its rows then).
void digitar(QComboBox* cbo, const QString& texto) {
  cbo->lineEdit()->setText(texto);
  Q_EMIT cbo->lineEdit()->textEdited(texto);
}
void escolherChave(QComboBox* cbo, qint64 chave) {
  escolherIndice(cbo, cbo->findData(chave), QString::number(chave));
}

// The keys handed over as "1,2,3".
QList<qint64> chaves(const QString& texto) {
  QList<qint64> r;
  for (const QString& p : texto.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    bool ok = false;
    r << p.toLongLong(&ok);
    if (!ok) throw ord::Erro(QStringLiteral("Chave inválida: ") + p);
  }
  return r;
}

// The messages a step showed, taken off the record so the next step starts clean.
QStringList mostrados(estacao::Contexto& ctx) {
  const QStringList t = ctx.prompts().textos();
  ctx.prompts().limpar();
  return t;
}

}  // namespace

// Moves of one item between warehouses "a" and "b" on the transfer screen,
// "quantas" rounds: copy 1 sends 1,25 from a to b each round; copy 2 sends
// 2,50 back from b to a and then 1,25 from a to b. Each move confirmed
// answers "enviado: <de>><para> <quantidade> saldo: <the giving balance the
// screen shows right after>", anything else "recusa: <messages>".
ORDANIX_CENARIO_ESTACAO(transferencias) {
  const qint64 a = ctx.id(QStringLiteral("a"));
  const qint64 b = ctx.id(QStringLiteral("b"));
  const qint64 linhaA = ctx.id(QStringLiteral("linha_a"));  // the item's balance row in a
  const qint64 linhaB = ctx.id(QStringLiteral("linha_b"));
  const int quantas = ctx.inteiro(QStringLiteral("quantas"));
  Form_EstoqueMovimentacaoDepositos tela;
  tela.show();
  escolherChave(caixa<QComboBox>(&tela, "cbo_deposito_1_origem"), a);
  escolherChave(caixa<QComboBox>(&tela, "cbo_deposito_2_destino"), b);
  mostrados(ctx);
  // Both screens open before either starts.
  estacao::Encontro encontro(ctx);
  encontro.esperar(1);

  // From the left list (a) to the right (b), or back.
  const auto mover = [&](bool daEsquerda, const QString& quantidade) {
    auto* lista =
        caixa<QAbstractItemView>(&tela, daEsquerda ? "ListV_Item_Deposito_Orig" : "ListV_Item_Deposito_Dest");
    if (!teste::cliqueNaLinha(lista, daEsquerda ? linhaA : linhaB)) {
      throw ord::Erro(QStringLiteral("Saldo não listado."));
    }
    caixa(&tela, "txt_qtd_movimento")->setText(quantidade);
    ctx.prompts().responder(ord::Resposta::Sim);  // "CONFIRMA O ENVIO DESSA QUANTIDADE?"
    estacao::pressionar(&tela, daEsquerda ? "cmd_Direita" : "cmd_Esquerda");
    QStringList t = mostrados(ctx);
    if (t.size() == 2 && t.last() == QStringLiteral("ENVIADO")) {
      // The giving row is taken up again: its box shows the balance as it stands now.
      ctx.saida(QStringLiteral("enviado: %1 %2 saldo: %3")
                    .arg(daEsquerda ? QStringLiteral("a>b") : QStringLiteral("b>a"), quantidade,
                         caixa(&tela, "txt_qtd_movimento")->text()));
    } else {
      ctx.saida(QStringLiteral("recusa: ") + t.join(QStringLiteral(" | ")));
    }
  };
  for (int i = 0; i < quantas; ++i) {
    if (ctx.numero() == 2) mover(false, QStringLiteral("2,50"));
    mover(true, QStringLiteral("1,25"));
  }
}

// The sales-order items "itens" taken into planning one after the other by a
// double-click on the offer, which was filled when the screen opened and is
// refilled only after a take, as on the screen: "tomado: <item>", "recusa:
// <item> <messages>", or "fora: <item>" when the offer no longer lists it.
ORDANIX_CENARIO_ESTACAO(pcp_mesmos_itens) {
  const QList<qint64> itens = chaves(ctx.texto(QStringLiteral("itens")));
  Form_PCP tela;
  tela.show();
  mostrados(ctx);
  // Both screens open before either starts.
  estacao::Encontro encontro(ctx);
  encontro.esperar(1);
  int ponto = 1;
  for (const qint64 item : itens) {
    // Both at the same item before either double-clicks: each item is a race.
    encontro.esperar(++ponto);
    auto* oferta = caixa<QAbstractItemView>(&tela, "LstV_PCP");
    if (!teste::cliqueNaLinha(oferta, item)) {
      ctx.saida(QStringLiteral("fora: %1").arg(item));
      continue;
    }
    Q_EMIT oferta->doubleClicked(oferta->currentIndex());
    const QStringList t = mostrados(ctx);
    ctx.saida(t.isEmpty() ? QStringLiteral("tomado: %1").arg(item)
                          : QStringLiteral("recusa: %1 %2").arg(item).arg(t.join(QStringLiteral(" | "))));
  }
}

// New boletos of the logged-in company saved on the boleto screen with the
// number it proposes, "quantas" of them, each for the payer "sacado":
// "boleto: <id> proposto: <number shown>", or "recusa: <messages>".
ORDANIX_CENARIO_ESTACAO(boletos_novos) {
  const QString sacado = ctx.texto(QStringLiteral("sacado"));
  const int quantas = ctx.inteiro(QStringLiteral("quantas"));
  Form_EmissaoBoleto tela;
  tela.show();
  mostrados(ctx);
  // Both screens open before either starts.
  estacao::Encontro encontro(ctx);
  encontro.esperar(1);
  for (int i = 0; i < quantas; ++i) {
    tela.boletos().adicionarClick();
    const QString proposto = caixa(&tela, "txt_NossoNumero")->text();
    escolherTexto(caixa<QComboBox>(&tela, "cbo_Participante"), sacado);
    caixa(&tela, "txt_Valor")->setText(QStringLiteral("%1,50").arg(100 + i));
    caixa(&tela, "txt_DtVencimento")->setText(QStringLiteral("05/04/2024"));
    const qint64 antes = tela.boletos().idGravado();
    tela.boletos().salvarClick();
    const QStringList t = mostrados(ctx);
    if (t.isEmpty() && tela.boletos().idGravado() != antes) {
      ctx.saida(QStringLiteral("boleto: %1 proposto: %2").arg(tela.boletos().idGravado()).arg(proposto));
    } else {
      ctx.saida(QStringLiteral("recusa: ") + t.join(QStringLiteral(" | ")));
      if (tela.boletos().quadroAberto()) tela.boletos().fecharQuadroClick();
      mostrados(ctx);
    }
  }
}

// New tracking IDs made by "ADICIONAR" on the tracking screen, which stores
// one with its drawn code at once, then "VOLTAR": "rastreio: <id> <code>".
ORDANIX_CENARIO_ESTACAO(rastreios_novos) {
  const int quantas = ctx.inteiro(QStringLiteral("quantas"));
  Form_TrackerID tela;
  tela.show();
  mostrados(ctx);
  // Both screens open before either starts.
  estacao::Encontro encontro(ctx);
  encontro.esperar(1);
  for (int i = 0; i < quantas; ++i) {
    estacao::pressionar(&tela, "cmd_Add");
    const QStringList t = mostrados(ctx);
    if (t.isEmpty() && tela.rastreios().quadroAberto()) {
      ctx.saida(QStringLiteral("rastreio: %1 %2")
                    .arg(tela.rastreios().idEdicao())
                    .arg(caixa(&tela, "txt_Descricao_Rastreio")->text()));
    } else {
      ctx.saida(QStringLiteral("recusa: ") + t.join(QStringLiteral(" | ")));
    }
    estacao::pressionar(&tela, "cmd_Fechar_Add_Registro");
    mostrados(ctx);
  }
}

// New requisitions of "produto" (its description) saved on the requisition
// screen: "requisicao: <id> previsto: <the number the frame showed>", or
// "recusa: <messages>".
ORDANIX_CENARIO_ESTACAO(requisicoes_novas) {
  const QString produto = ctx.texto(QStringLiteral("produto"));
  const int quantas = ctx.inteiro(QStringLiteral("quantas"));
  form_Requisicao tela;
  tela.show();
  mostrados(ctx);
  // Both screens open before either starts.
  estacao::Encontro encontro(ctx);
  encontro.esperar(1);
  for (int i = 0; i < quantas; ++i) {
    estacao::pressionar(&tela, "cmd_AdicionarItens");
    const QString previsto = caixa(&tela, "txt_N_Requisicao")->text();
    digitar(caixa<QComboBox>(&tela, "cbo_Produto"), produto);
    escolherTexto(caixa<QComboBox>(&tela, "cbo_Produto"), produto);
    caixa(&tela, "txt_PrazoEntrega")->setText(QStringLiteral("20/03/2024"));
    caixa(&tela, "txt_Quantidade")->setText(QStringLiteral("%1").arg(i + 1));
    const qint64 antes = tela.requisicoes().idGravado();
    estacao::pressionar(&tela, "cmd_SalvarItem");
    const QStringList t = mostrados(ctx);
    if (t.isEmpty() && tela.requisicoes().idGravado() != antes) {
      ctx.saida(QStringLiteral("requisicao: %1 previsto: %2").arg(tela.requisicoes().idGravado()).arg(previsto));
    } else {
      ctx.saida(QStringLiteral("recusa: ") + t.join(QStringLiteral(" | ")));
      if (tela.requisicoes().quadroAberto()) estacao::pressionar(&tela, "cmd_Voltar");
      mostrados(ctx);
    }
  }
}
