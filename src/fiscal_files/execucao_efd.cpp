// The Bloco C export as the user runs it: the save dialog, the file and the
// messages, all through the prompt service the caller gives.
#include <QDir>

#include "fiscal_files/configuracao_arquivos.h"
#include "fiscal_files/mdl_efd.h"
#include "foundation/mdl_abre_banco.h"
#include "foundation/mdl_globais.h"
#include "platform/arquivo_texto.h"
#include "platform/prompt.h"

namespace MDL_EFD {

namespace {

const QString kSucesso = QStringLiteral("TXT BLOCO C (C100) GERADO COM EXITO");
const QString kTituloErro = QStringLiteral("ERRO.");

}  // namespace

QString GERA_TXT_BLOCO_C(QDateTime& inicio, QDateTime& fim, qint64 idEmpresa, ord::Prompt& prompt) {
  inicio = QDateTime(inicio.date(), QTime(0, 0));
  fim = QDateTime(fim.date(), QTime(0, 0));
  // The accountant of |0100| comes from the configuration: without it the
  // file is refused by the bookkeeping, so nothing is asked or written.
  const auto faltando = arquivos_fiscais::CHAVES_FALTANDO_EFD();
  if (!faltando.empty()) {
    prompt.mensagem(arquivos_fiscais::MENSAGEM_CHAVES_FALTANDO(faltando), ord::Botoes::Ok, ord::Icone::Critico,
                    kTituloErro, ord::Resposta::Ok);
    return {};
  }

  ord::PedidoArquivo pedido;
  pedido.titulo = QStringLiteral("SALVANDO ARQUIVO TXT BLOCO C");
  pedido.filtro = QStringLiteral("Arquivos Textos (*.txt)|*.txt");
  pedido.pasta = QDir(MDL_ABRE_BANCO::PASTA_DE_TRABALHO()).filePath(MDL_ABRE_BANCO::PASTA_BLOCO_C);
  pedido.nome = QDir(pedido.pasta).filePath(QStringLiteral("C100_") +
                                            QDate::currentDate().toString(QStringLiteral("dd_MM_yyyy")) +
                                            QStringLiteral("-.txt"));
  // The folder is made when the file is written: a cancelled dialog leaves nothing behind.
  const std::optional<QString> caminho = prompt.salvarArquivo(pedido);
  if (!caminho || caminho->isEmpty()) return {};

  try {
    ord::ArquivoTexto arquivo(*caminho);
    ESCREVE_TXT_BLOCO_C(inicio.date(), fim.date(), idEmpresa, [&](const QString& l) { arquivo.escreverLinha(l); });
    arquivo.concluir();
  } catch (const ord::Erro& e) {
    prompt.mensagem(e.texto(), ord::Botoes::Ok, ord::Icone::Critico, kTituloErro, ord::Resposta::Ok);
    return {};
  }
  prompt.mensagem(kSucesso, ord::Botoes::Ok, ord::Icone::Exclamacao, QString(), ord::Resposta::Ok);
  return {};
}

}  // namespace MDL_EFD
