/*
 * Fetches named keys of one configuration section and hands them back either as a filled struct or
 * as a list of those that are empty. Both routes go through ler, so a value is trimmed the same
 * way whether it is checked or written. Keys and values are tied by position alone: the order of
 * the names asked for decides which member gets which value. Nothing is kept here between calls.
 */
#include "fiscal_files/configuracao_arquivos.h"

#include <QDir>

#include "foundation/mdl_abre_banco.h"
#include "platform/ini.h"

namespace arquivos_fiscais {

namespace {

QStringList nomes(std::initializer_list<const char*> chaves) {
  QStringList r;
  for (const char* c : chaves) r << QString::fromLatin1(c);
  return r;
}

// The keys of one section, in their order and trimmed, from one reading of the file.
QStringList ler(const char* secao, const QStringList& chaves) {
  QStringList r = MDL_INI::LE_INI_CHAVES(QString::fromLatin1(secao), chaves, MDL_ABRE_BANCO::ARQUIVO_CONFIGURACAO());
  // Trimming comes before the empty test in faltando, so a key holding only blanks counts as
  // missing.
  for (QString& v : r) v = v.trimmed();
  return r;
}

struct Exigida {
  const char* chave;
  const char* uso;
};

// The keys asked for are of one section.
std::vector<ChaveFaltando> faltando(const char* secao, std::initializer_list<Exigida> exigidas) {
  QStringList chaves;
  for (const Exigida& e : exigidas) chaves << QString::fromLatin1(e.chave);
  const QStringList valores = ler(secao, chaves);
  std::vector<ChaveFaltando> r;
  // valores[i] must answer chaves[i], so the reading has to give one entry per key asked for,
  // empty when there is no value.
  for (qsizetype i = 0; i < chaves.size(); ++i) {
    if (valores[i].isEmpty()) {
      r.push_back({QString::fromLatin1(secao), chaves[i], QString::fromUtf8(exigidas.begin()[i].uso)});
    }
  }
  return r;
}

}  // namespace

ConfiguracaoNfe lerConfiguracaoNfe() {
  // Every key from one reading of the file: each file the writer makes reads them.
  const QStringList v = ler("NFe", nomes({"CNPJ_Autorizado_XML", "Resp_Tecnico_CNPJ", "Resp_Tecnico_Contato",
                                          "Resp_Tecnico_Email", "Resp_Tecnico_Fone", "Resp_Tecnico_Fone_Anterior"}));
  // v[4] is the current layout's phone and v[5] the previous one's; a key added in the middle of
  // the list shifts the indexes after it.
  return {v[0], v[1], v[2], v[3], v[4], v[5]};
}

ContadorEfd lerContadorEfd() {
  const QStringList v = ler("EFD_Contador", nomes({"Nome", "CPF", "CRC", "Email", "Cod_Municipio"}));
  return {v[0], v[1], v[2], v[3], v[4]};
}

std::vector<ChaveFaltando> CHAVES_FALTANDO_NFE(bool layoutAnterior) {
  // Just the phone of the layout being written is demanded: with layoutAnterior true, an empty
  // Resp_Tecnico_Fone is not reported.
  return faltando("NFe", {
      {"CNPJ_Autorizado_XML", "CNPJ autorizado a obter o XML da NF-e (registro GA02)"},
      {"Resp_Tecnico_CNPJ", "CNPJ do responsável técnico (registro ZD)"},
      {"Resp_Tecnico_Contato", "nome do contato do responsável técnico (registro ZD)"},
      {"Resp_Tecnico_Email", "e-mail do responsável técnico (registro ZD)"},
      layoutAnterior
          ? Exigida{"Resp_Tecnico_Fone_Anterior", "telefone do responsável técnico, 11 dígitos (registro ZD)"}
          : Exigida{"Resp_Tecnico_Fone", "telefone do responsável técnico, 12 dígitos (registro ZD)"},
  });
}

std::vector<ChaveFaltando> CHAVES_FALTANDO_EFD() {
  return faltando("EFD_Contador", {
      {"Nome", "nome do contador (registro 0100)"},
      {"CPF", "CPF do contador, 11 dígitos (registro 0100)"},
      {"CRC", "registro do contador no CRC (registro 0100)"},
      {"Email", "e-mail do contador (registro 0100)"},
      {"Cod_Municipio", "código IBGE do município do contador, 7 dígitos (registro 0100)"},
  });
}

QString MENSAGEM_CHAVES_FALTANDO(const std::vector<ChaveFaltando>& faltando) {
  QString texto = QStringLiteral("O arquivo não foi gerado: faltam dados no arquivo de configuração\n%1\n")
                      .arg(QDir::toNativeSeparators(MDL_ABRE_BANCO::ARQUIVO_CONFIGURACAO()));
  for (const ChaveFaltando& f : faltando) {
    // One arg call fills the three places, so a "%1" inside a value is not itself replaced.
    texto += QStringLiteral("\n[%1] %2= (%3)").arg(f.secao, f.chave, f.uso);
  }
  return texto;
}

}  // namespace arquivos_fiscais
