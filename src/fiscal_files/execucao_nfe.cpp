// The NF-e button's run: dialogs, the file, the desktop copy and the messages.
#include <QFileInfo>

#include "fiscal_files/configuracao_arquivos.h"
#include "fiscal_files/mdl_nf_eletronica.h"
#include "fiscal_files/paradas_nfe.h"
#include "platform/arquivo_texto.h"
#include "platform/banco.h"
#include "platform/prompt.h"

namespace MDL_NF_ELETRONICA {

using namespace interno;

namespace {

void mostrarErro(ord::Prompt& prompt, const QString& texto) {
  prompt.mensagem(texto, ord::Botoes::Ok, ord::Icone::Critico, TITULO_ERRO, ord::Resposta::Ok);
}

void gerar(qint64 id, LayoutTxt layout, ord::Prompt& prompt) {
  // The file names outside parties from the configuration: without them the
  // emitter rejects it, so nothing is asked or written.
  const auto faltando = arquivos_fiscais::CHAVES_FALTANDO_NFE(layout == LayoutTxt::Anterior);
  if (!faltando.empty()) {
    mostrarErro(prompt, arquivos_fiscais::MENSAGEM_CHAVES_FALTANDO(faltando));
    return;
  }
  ConteudoTxtNfe c;
  try {
    c = MONTA_TXT_NFE(id, layout);
  } catch (const ord::Erro& e) {
    mostrarErro(prompt, e.texto());
    return;
  }
  if (c.paradaAntesDoDialogo) {
    mostrarErro(prompt, c.parada);
    return;
  }

  ord::PedidoArquivo pedido;
  pedido.titulo = QStringLiteral("SALVANDO ARQUIVO TXT NF-e");
  pedido.filtro = QStringLiteral("Arquivos Textos (*.txt)|*.txt");
  pedido.pasta = QFileInfo(c.nomeProposto).absolutePath();
  pedido.nome = c.nomeProposto;
  // The folder is made when the file is written (a folder that cannot be made
  // is told then): a cancelled dialog leaves nothing behind.
  const std::optional<QString> caminho = prompt.salvarArquivo(pedido);
  if (!caminho || caminho->isEmpty()) return;

  // A complementary or return invoice without a stored key takes the key of
  // the authorised XML the user picks; the invoice itself is not changed.
  if (c.posicaoReferencia >= 0) {
    const QString chave =
        c.pedirChaveReferenciada ? RETORNA_CHAVE_XML_AUTORIZADO(QString(), prompt) : c.chaveReferenciada;
    const QStringList ba = REGISTROS_REFERENCIA(chave);
    for (qsizetype i = 0; i < ba.size(); ++i) c.linhas.insert(c.posicaoReferencia + i, ba[i]);
  }
  if (!c.parada.isEmpty()) {
    mostrarErro(prompt, c.parada);
    return;
  }

  try {
    ord::ArquivoTexto arquivo(*caminho);
    for (const QString& l : std::as_const(c.linhas)) arquivo.escreverLinha(l);
    arquivo.concluir();
    // The desktop keeps the latest export only.
    ord::publicarCopia(*caminho, ord::pastaAreaTrabalho(),
                       QStringLiteral("NFe_") + ord::nomeArquivoSeguro(c.numeroNFe) + QStringLiteral("_.txt"),
                       QStringLiteral("NFe_*.txt"));
  } catch (const ord::Erro& e) {
    mostrarErro(prompt, e.texto());
    return;
  }

  if (layout == LayoutTxt::Atual) {
    prompt.mensagem(QStringLiteral("TXT GERADO COM EXITO"), ord::Botoes::Ok, ord::Icone::Informacao, QString(),
                    ord::Resposta::Ok);
  } else {
    prompt.mensagem(QStringLiteral("TXT NF-e 4.00 GERADO COM EXITO"), ord::Botoes::Ok, ord::Icone::Exclamacao,
                    QString(), ord::Resposta::Ok);
  }
}

}  // namespace

void GERA_TXT_NFE(qint64 idNotaFiscalSaida, ord::Prompt& prompt) { gerar(idNotaFiscalSaida, LayoutTxt::Atual, prompt); }

void GERA_TXT_NFE_VERSAO_ANTERIOR(qint64 idNotaFiscalSaida, ord::Prompt& prompt) {
  gerar(idNotaFiscalSaida, LayoutTxt::Anterior, prompt);
}

void GERA_TXT_NFE_CONFORME_CAIXA(qint64 idNotaFiscalSaida, int valorCaixaVersaoAnterior, ord::Prompt& prompt) {
  if (valorCaixaVersaoAnterior == 0) GERA_TXT_NFE(idNotaFiscalSaida, prompt);
  else GERA_TXT_NFE_VERSAO_ANTERIOR(idNotaFiscalSaida, prompt);
}

}  // namespace MDL_NF_ELETRONICA
