#include "fiscal_files/configuracao_arquivos.h"

#include <QDir>

#include "foundation/mdl_abre_banco.h"
#include "platform/ini.h"

namespace arquivos_fiscais {

namespace {

QString ler(const char* secao, const char* chave) {
  return MDL_INI::LE_INI(QString::fromLatin1(secao), QString::fromLatin1(chave),
                         MDL_ABRE_BANCO::ARQUIVO_CONFIGURACAO())
      .trimmed();
}

struct Exigida {
  const char* secao;
  const char* chave;
  const char* uso;
};

std::vector<ChaveFaltando> faltando(std::initializer_list<Exigida> exigidas) {
  std::vector<ChaveFaltando> r;
  for (const Exigida& e : exigidas) {
    if (ler(e.secao, e.chave).isEmpty()) {
      r.push_back({QString::fromLatin1(e.secao), QString::fromLatin1(e.chave), QString::fromUtf8(e.uso)});
    }
  }
  return r;
}

}  // namespace

ConfiguracaoNfe lerConfiguracaoNfe() {
  // Every key from one reading of the file: each file the writer makes reads them.
  const QStringList v = MDL_INI::LE_INI_CHAVES(
      QStringLiteral("NFe"),
      {QStringLiteral("CNPJ_Autorizado_XML"), QStringLiteral("Resp_Tecnico_CNPJ"),
       QStringLiteral("Resp_Tecnico_Contato"), QStringLiteral("Resp_Tecnico_Email"),
       QStringLiteral("Resp_Tecnico_Fone"), QStringLiteral("Resp_Tecnico_Fone_Anterior")},
      MDL_ABRE_BANCO::ARQUIVO_CONFIGURACAO());
  return {v[0].trimmed(), v[1].trimmed(), v[2].trimmed(), v[3].trimmed(), v[4].trimmed(), v[5].trimmed()};
}

ContadorEfd lerContadorEfd() {
  return {ler("EFD_Contador", "Nome"), ler("EFD_Contador", "CPF"), ler("EFD_Contador", "CRC"),
          ler("EFD_Contador", "Email"), ler("EFD_Contador", "Cod_Municipio")};
}

std::vector<ChaveFaltando> CHAVES_FALTANDO_NFE(bool layoutAnterior) {
  return faltando({
      {"NFe", "CNPJ_Autorizado_XML", "CNPJ autorizado a obter o XML da NF-e (registro GA02)"},
      {"NFe", "Resp_Tecnico_CNPJ", "CNPJ do responsável técnico (registro ZD)"},
      {"NFe", "Resp_Tecnico_Contato", "nome do contato do responsável técnico (registro ZD)"},
      {"NFe", "Resp_Tecnico_Email", "e-mail do responsável técnico (registro ZD)"},
      layoutAnterior
          ? Exigida{"NFe", "Resp_Tecnico_Fone_Anterior", "telefone do responsável técnico, 11 dígitos (registro ZD)"}
          : Exigida{"NFe", "Resp_Tecnico_Fone", "telefone do responsável técnico, 12 dígitos (registro ZD)"},
  });
}

std::vector<ChaveFaltando> CHAVES_FALTANDO_EFD() {
  return faltando({
      {"EFD_Contador", "Nome", "nome do contador (registro 0100)"},
      {"EFD_Contador", "CPF", "CPF do contador, 11 dígitos (registro 0100)"},
      {"EFD_Contador", "CRC", "registro do contador no CRC (registro 0100)"},
      {"EFD_Contador", "Email", "e-mail do contador (registro 0100)"},
      {"EFD_Contador", "Cod_Municipio", "código IBGE do município do contador, 7 dígitos (registro 0100)"},
  });
}

QString MENSAGEM_CHAVES_FALTANDO(const std::vector<ChaveFaltando>& faltando) {
  QString texto = QStringLiteral("O arquivo não foi gerado: faltam dados no arquivo de configuração\n%1\n")
                      .arg(QDir::toNativeSeparators(MDL_ABRE_BANCO::ARQUIVO_CONFIGURACAO()));
  for (const ChaveFaltando& f : faltando) {
    texto += QStringLiteral("\n[%1] %2= (%3)").arg(f.secao, f.chave, f.uso);
  }
  return texto;
}

}  // namespace arquivos_fiscais
