#include "fiscal_files/configuracao_arquivos.h"

#include "foundation/mdl_abre_banco.h"
#include "platform/ini.h"

namespace arquivos_fiscais {

namespace {

QString ler(const char* secao, const char* chave) {
  return MDL_INI::LE_INI(QString::fromLatin1(secao), QString::fromLatin1(chave),
                         MDL_ABRE_BANCO::ARQUIVO_CONFIGURACAO())
      .trimmed();
}

}  // namespace

ConfiguracaoNfe lerConfiguracaoNfe() {
  return {ler("NFe", "CNPJ_Autorizado_XML"),  ler("NFe", "Resp_Tecnico_CNPJ"),
          ler("NFe", "Resp_Tecnico_Contato"), ler("NFe", "Resp_Tecnico_Email"),
          ler("NFe", "Resp_Tecnico_Fone"),    ler("NFe", "Resp_Tecnico_Fone_Anterior")};
}

ContadorEfd lerContadorEfd() {
  return {ler("EFD_Contador", "Nome"), ler("EFD_Contador", "CPF"), ler("EFD_Contador", "CRC"),
          ler("EFD_Contador", "Email"), ler("EFD_Contador", "Cod_Municipio")};
}

}  // namespace arquivos_fiscais
