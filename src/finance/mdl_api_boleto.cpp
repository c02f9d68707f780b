/*
 * Turns one stored boleto into the key=value lines of its inclusion file. The builder reads the
 * boleto, its payer, its guarantor and their main addresses, fills eleven groups in memory, and
 * flattens them into lines at the end, dropping empty values and stopping at a character the file
 * cannot hold. Building touches no file: the lines reach the disk when the caller hands the result
 * to the writing function, together with a path such as the proposed one.
 */
#include "finance/mdl_api_boleto.h"

#include <QDir>

#include <optional>

#include "foundation/mdl_abre_banco.h"
#include "lookups/mdl_load.h"
#include "platform/arquivo_texto.h"
#include "platform/banco.h"
#include "platform/formato.h"
#include "platform/nao_encontrado.h"
#include "platform/recusa.h"

namespace MDL_API_BOLETO {

namespace {

// The first n characters (not UTF-16 units: a character outside the basic
// plane is never split in two).
QString primeiros(const QString& s, int n) {
  // The loop counts characters in c and UTF-16 units in unidades, a surrogate pair advancing the
  // latter by 2. With n = 2, a letter followed by a pair gives 1, then 3, so left(3) keeps both
  // whole. A high surrogate at the very end counts as one unit, which keeps unidades within the
  // text's size; a shorter text comes back unchanged.
  int unidades = 0;
  for (int c = 0; c < n && unidades < s.size(); ++c) {
    unidades += (s.at(unidades).isHighSurrogate() && unidades + 1 < s.size()) ? 2 : 1;
  }
  return s.left(unidades);
}

// One key per line: a line break inside a value would start a false key.
QString umaLinha(QString s) {
  // The CR LF pair has to go first: replaced singly, its two halves would leave two blanks where
  // one line break stood.
  s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  s.replace(QLatin1Char('\r'), QLatin1Char(' '));
  s.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return s;
}

QString texto(const ord::Linha& l, const char* coluna) { return l.texto(QString::fromLatin1(coluna)); }

// Amounts and counts as the Brazilian plain form: 1234,5 and 0; NULL is empty.
QString numero(const ord::Linha& l, const char* coluna) {
  // The difference between NULL and zero matters later: an empty text makes the builder drop the
  // key, while a stored 0 is written as "0".
  const QString c = QString::fromLatin1(coluna);
  return l.nulo(c) ? QString() : ord::textoSimples(l.numero(c));
}

QString data(const ord::Linha& l, const char* coluna) { return ord::dataBr(l.data(QString::fromLatin1(coluna))); }

// A reference name by key; a key that names no row (or 0) leaves the value
// empty, a failed read is passed on.
template <typename Fn>
QString referencia(Fn&& fn, qint64 id) {
  try {
    return fn(id);
  } catch (const ord::NaoEncontrado&) {
    return {};
  }
}

QString cidade(const ord::Linha& e) {
  return referencia([](qint64 id) { return MDL_LOAD::RETORNA_CIDADE(id); }, e.inteiro(QStringLiteral("ID_CIDADE")));
}
QString pais(const ord::Linha& e) {
  return referencia([](qint64 id) { return MDL_LOAD::RETORNA_PAIS(id); }, e.inteiro(QStringLiteral("ID_PAIS")));
}
// The state's code (IBGE), which is what the component takes, not its abbreviation.
QString codEstado(const ord::Linha& e) {
  // A key of 0 returns before the lookup is asked; the city and country helpers pass theirs on as
  // it is and rely on the lookup's exception.
  const qint64 id = e.inteiro(QStringLiteral("ID_ESTADO"));
  if (id == 0) return {};
  return referencia([](qint64 i) { return MDL_LOAD::RETORNA_COD_ESTADO(i); }, id);
}

// A deleted participant reads as a missing one. For the payer that stops the file, for the
// guarantor it only adds warnings.
std::optional<ord::Linha> entidade(ord::Banco& b, qint64 id) {
  return b.primeira(QStringLiteral("SELECT * FROM ENTIDADE WHERE ID_ENTIDADE = ? AND EXCLUIDO = 0"), {id});
}

// The first live main address, by key, so two main addresses always give the same one.
std::optional<ord::Linha> enderecoPrincipal(ord::Banco& b, qint64 idEntidade) {
  // No other address type is used as a fallback, so a participant without a live 'Principal' row
  // counts as having no address.
  return b.primeira(QStringLiteral("SELECT * FROM ENTIDADE_ENDERECO WHERE ID_ENTIDADE = ? AND EXCLUIDO = 0 "
                                   "AND TIPO_END = 'Principal' ORDER BY ID_ENTIDADE_END"),
                    {idEntidade});
}

using Grupo = std::vector<std::pair<const char*, QString>>;

}  // namespace

// Lines are produced only after all reads have succeeded, and any exception leaves before the
// result is returned, so a caller never holds a partial file. Missing addresses and a missing
// guarantor go to avisos instead and do not stop the work.
ArquivoTx2 GERAR_ARQUIVO_TX2_BOLETO(ord::Banco& b, qint64 idEmpresa, qint64 idBoleto) {
  // The company is part of the condition, so a boleto of another company is reported as not found
  // even when its key exists.
  const auto boleto = b.primeira(
      QStringLiteral("SELECT * FROM BOLETOS WHERE ID_BOLETO = ? AND ID_EMPRESA = ? AND EXCLUIDO = 0"),
      {idBoleto, idEmpresa});
  if (!boleto) throw ord::NaoEncontrado(QStringLiteral("Boleto não encontrado."));
  const ord::Linha& t = *boleto;
  const auto sacado = entidade(b, t.inteiro(QStringLiteral("ID_ENTIDADE_SACADO")));
  if (!sacado) throw ord::NaoEncontrado(QStringLiteral("Sacado não encontrado."));

  ArquivoTx2 r;
  // A group's index is its place in the file. All eleven exist from the start, so one that is
  // never assigned still produces its empty separator line.
  std::vector<Grupo> grupos(11);

  const auto endSacado = enderecoPrincipal(b, sacado->inteiro(QStringLiteral("ID_ENTIDADE")));
  if (!endSacado) r.avisos << QStringLiteral("Endereço Principal do Sacado não encontrado.");
  // The empty row only gives the reference something to bind to. Every address column is read
  // behind temEs, and that test must stay on any key added here.
  const ord::Linha semEndereco;
  const ord::Linha& es = endSacado ? *endSacado : semEndereco;
  const bool temEs = endSacado.has_value();
  // The length limits are applied to the stored text, before line breaks are replaced. A CR LF
  // counts as two characters of the 200 and later shrinks to one blank, so a cut value may end up
  // shorter than its limit but not longer through that step.
  grupos[0] = {
      {"SacadoCPFCNPJ=", texto(*sacado, "CNPJ")},
      {"SacadoNome=", primeiros(texto(*sacado, "RazaoSocial"), 200)},
      {"SacadoEnderecoLogradouro=", temEs ? primeiros(texto(es, "Rua"), 200) : QString()},
      {"SacadoEnderecoNumero=", temEs ? texto(es, "Numero") : QString()},
      {"SacadoEnderecoBairro=", temEs ? primeiros(texto(es, "Bairro"), 100) : QString()},
      {"SacadoEnderecoCep=", temEs ? texto(es, "CEP") : QString()},
      {"SacadoEnderecoCidade=", temEs ? primeiros(cidade(es), 50) : QString()},
      {"SacadoEnderecoComplemento=", temEs ? texto(es, "Complemento") : QString()},
      {"SacadoEnderecoPais=", temEs ? pais(es) : QString()},
      {"SacadoEnderecoUF=", temEs ? codEstado(es) : QString()},
      {"SacadoEmail=", texto(*sacado, "Email")},
      {"SacadoTelefone=", texto(*sacado, "Telefone")},
      // The component has no fax key; the fax column has always filled the mobile one.
      {"SacadoCelular=", texto(*sacado, "Fax")},
  };
  // The beneficiary-account group stays empty: the component takes the
  // account from its own set-up, not from the file.
  grupos[2] = {
      {"TituloNossoNumero=", texto(t, "NOSSO_NUMERO")},
      {"TituloValor=", numero(t, "VALOR")},
      {"TituloNumeroDocumento=", texto(t, "NUMERO_DOCUMENTO")},
      {"TituloDataEmissao=", data(t, "DATA_EMISSAO")},
      {"TituloDataVencimento=", data(t, "DATA_VENCIMENTO")},
      {"TituloAceite=", texto(t, "ACEITE")},
      {"TituloDocEspecie=", primeiros(texto(t, "DOC_ESPECIE"), 2)},
      {"TituloLocalPagamento=", texto(t, "LOCAL_PAGAMENTO")},
  };
  // Codes in this and the next four groups are cut to their first character, so a stored "12"
  // would go out as "1".
  grupos[3] = {
      {"TituloCodDesconto=", primeiros(texto(t, "COD_DESCONTO"), 1)},
      {"TituloDataDesconto=", data(t, "DATA_DESCONTO")},
      {"TituloValorDescontoTaxa=", numero(t, "VALOR_DESCONTO_TAXA")},
      {"TituloCodDesconto2=", primeiros(texto(t, "COD_DESCONTO2"), 1)},
      {"TituloDataDesconto2=", data(t, "DATA_DESCONTO2")},
      {"TituloValorDescontoTaxa2=", numero(t, "VALOR_DESCONTO_TAXA2")},
  };
  grupos[4] = {
      {"TituloCodigoJuros=", primeiros(texto(t, "CODIGO_JUROS"), 1)},
      {"TituloDataJuros=", data(t, "DATA_JUROS")},
      {"TituloValorJuros=", numero(t, "VALOR_JUROS")},
  };
  grupos[5] = {
      {"TituloCodigoMulta=", primeiros(texto(t, "CODIGO_MULTA"), 1)},
      {"TituloDataMulta=", data(t, "DATA_MULTA")},
      {"TituloValorMultaTaxa=", numero(t, "VALOR_MULTA_TAXA")},
  };
  grupos[6] = {
      {"TituloCodProtesto=", primeiros(texto(t, "COD_PROTESTO"), 1)},
      {"TituloPrazoProtesto=", numero(t, "PRAZO_PROTESTO")},
  };
  grupos[7] = {
      {"TituloCodBaixaDevolucao=", primeiros(texto(t, "COD_BAIXA_DEVOLUCAO"), 1)},
      {"TituloPrazoBaixa=", numero(t, "PRAZO_BAIXA")},
  };
  static const char* const kMensagens[9][2] = {
      {"TituloMensagem01=", "MENSAGEM_01"}, {"TituloMensagem02=", "MENSAGEM_02"}, {"TituloMensagem03=", "MENSAGEM_03"},
      {"TituloMensagem04=", "MENSAGEM_04"}, {"TituloMensagem05=", "MENSAGEM_05"}, {"TituloMensagem06=", "MENSAGEM_06"},
      {"TituloMensagem07=", "MENSAGEM_07"}, {"TituloMensagem08=", "MENSAGEM_08"}, {"TituloMensagem09=", "MENSAGEM_09"},
  };
  // Each message keeps its own number when others are empty: with only the first and third filled,
  // the file carries TituloMensagem01 and TituloMensagem03, with no renumbering.
  for (const auto& m : kMensagens) grupos[8].emplace_back(m[0], texto(t, m[1]));

  // A boleto whose guarantor key finds no live participant gets both warnings below, first for the
  // guarantor and then for the address.
  const auto avalista = entidade(b, t.inteiro(QStringLiteral("ID_ENTIDADE_AVALISTA")));
  std::optional<ord::Linha> endAvalista;
  if (!avalista) {
    r.avisos << QStringLiteral("Sacado Avalista não encontrado.");
  } else {
    endAvalista = enderecoPrincipal(b, avalista->inteiro(QStringLiteral("ID_ENTIDADE")));
  }
  // A guarantor that was not found has no address either.
  if (!endAvalista) r.avisos << QStringLiteral("Endereço Principal do Sacado Avalista não encontrado.");
  if (avalista) {
    const ord::Linha& ea = endAvalista ? *endAvalista : semEndereco;
    const bool temEa = endAvalista.has_value();
    // Street and number share one value here, "Rua A" and "10" giving "Rua A, 10", whereas the
    // payer's group has a key for each. These texts are not cut to a length.
    grupos[9] = {
        {"TituloSacadorAvalista=", texto(*avalista, "RazaoSocial")},
        {"TituloSacadorAvalistaEndereco=", temEa ? texto(ea, "Rua") + QStringLiteral(", ") + texto(ea, "Numero")
                                                 : QString()},
        {"TituloSacadorAvalistaCidade=", temEa ? cidade(ea) : QString()},
        {"TituloSacadorAvalistaCEP=", temEa ? texto(ea, "CEP") : QString()},
        {"TituloSacadorAvalistaUF=", temEa ? codEstado(ea) : QString()},
        {"TituloInscricaoSacadorAvalista=", texto(*avalista, "CNPJ")},
    };
  }
  grupos[10] = {
      {"TituloEmissaoBoleto=", texto(t, "EMISSAO_BOLETO")},
      {"TituloCategoria=", texto(t, "CATEGORIA")},
      {"TituloPostagemBoleto=", texto(t, "POSTAGEM_BOLETO")},
      {"TituloCodEmissaoBloqueto=", texto(t, "COD_EMISSAO_BLOQUETO")},
      {"TituloCodDistribuicaoBloqueto=", texto(t, "COD_DISTRIBUICAO_BLOQUETO")},
      {"TituloOutrosAcrescimos=", numero(t, "OUTROS_ACRESCIMENTOS")},
      {"TituloInformacoesAdicionais=", texto(t, "INFORMACOES_ADICIONAIS")},
      {"TituloInstrucoes=", texto(t, "INSTRUCOES")},
      {"TituloParcela=", numero(t, "PARCELA")},
      {"TituloVariacaoCarteira=", texto(t, "VARIACAO_CARTEIRA")},
      {"TituloCodigoReferencia=", texto(t, "CODIGO_REFERENCIA")},
      {"TituloTipoCobranca=", texto(t, "TIPO_COBRANCA")},
  };

  // A character the component's file cannot hold stops the file, naming
  // the key and whose text it is, rather than reaching the bank as "?".
  const auto recusar = [&](const char* chave, const QString& valor, qsizetype posicao) {
    // The keys are stored with their "=", which is chopped off for the message and for the
    // comparisons below.
    const QString nome = QString::fromLatin1(chave).chopped(1);
    // Dereferencing avalista relies on the guarantor's keys existing only when group 9 was filled,
    // that is, when the guarantor was found. The TituloInscricao key lacks the common prefix and
    // is therefore compared by its full name. A new guarantor key outside that prefix needs the
    // same treatment, or the message would name only the boleto.
    const ord::Linha* dono = nome.startsWith(QLatin1String("Sacado")) ? &*sacado
                             : nome.startsWith(QLatin1String("TituloSacadorAvalista")) ||
                                     nome == QLatin1String("TituloInscricaoSacadorAvalista")
                                 ? &*avalista
                                 : nullptr;
    QString origem = QStringLiteral("do boleto %1 (nosso número %2)").arg(idBoleto).arg(texto(t, "NOSSO_NUMERO"));
    // The texts are passed in a single arg call, which fills all markers in one pass; a name
    // containing "%1" is therefore shown as typed.
    if (dono) origem = QStringLiteral("do participante \"%1\" (código %2), %3")
                           .arg(texto(*dono, "RazaoSocial"), texto(*dono, "ID_ENTIDADE"), origem);
    throw ord::Recusa(QStringLiteral("O arquivo não foi gerado: o caractere %1 não pode ser gravado no arquivo "
                                     "(Windows-1252) no campo \"%2\", %3.\n\nCorrija o texto no cadastro ou no "
                                     "boleto e gere o arquivo de novo.")
                          .arg(ord::descreverCaractere(valor, posicao), nome, origem));
  };

  r.linhas << QStringLiteral("INCLUIRBOLETO") << QString();
  for (const Grupo& g : grupos) {
    for (const auto& [chave, valor] : g) {
      // An empty value leaves out the whole line, key included.
      if (valor.isEmpty()) continue;
      // The check runs on exactly the text that will be written, after line breaks and conversion.
      // The position it returns belongs to composto, so the refusal must receive composto and not
      // valor.
      const QString composto = ord::compostoParaArquivo(umaLinha(valor));
      if (const qsizetype p = ord::foraDoArquivo(composto); p >= 0) recusar(chave, composto, p);
      r.linhas << QString::fromLatin1(chave) + composto;
    }
    // The separator is written for empty groups too. Group 1 is never filled, so two empty lines
    // stand between the payer's keys and those of group 2.
    r.linhas << QString();
  }
  r.linhas << QStringLiteral("SALVARBOLETO");
  return r;
}

// The month and day are padded to two digits, so names sort by date within a folder. Both arg
// calls apply to the literal alone, not to the folder constant joined before it.
QString NOME_PROPOSTO(const QString& pastaTrabalho, const QDate& dia, qint64 idBoleto) {
  return QDir(pastaTrabalho)
      .filePath(MDL_ABRE_BANCO::PASTA_BOLETOS + QStringLiteral("/Boleto_%1_NumBoleto_%2_.txt")
                                                    .arg(dia.toString(QStringLiteral("yyyy_MM_dd")))
                                                    .arg(idBoleto));
}

// concluir must come last: an exception while writing a line skips it, and the file is then not
// put in place.
void GRAVAR(const ArquivoTx2& arquivo, const QString& caminho) {
  ord::ArquivoTexto f(caminho);
  for (const QString& l : arquivo.linhas) f.escreverLinha(l);
  f.concluir();
}

}  // namespace MDL_API_BOLETO
