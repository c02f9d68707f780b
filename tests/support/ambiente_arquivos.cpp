/*
 * Points the program's global folders at temporary ones and writes a configuration file with
 * sample fiscal parties, so tests can exercise file-producing code. The settings are process-wide,
 * so only one such object should live at a time.
 */
#include "support/ambiente_arquivos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

#include "foundation/mdl_abre_banco.h"
#include "foundation/mdl_globais.h"
#include "platform/arquivo_texto.h"

namespace teste {

AmbienteArquivos::AmbienteArquivos() {
  MDL_GLOBAIS::CAMINHO_SISTEMA = programa_.path();
  ord::definirPastaAreaTrabalho(areaTrabalho_.path());
  QFile f(MDL_ABRE_BANCO::ARQUIVO_CONFIGURACAO());
  // Opening a file for writing does not create its missing folders.
  QDir().mkpath(QFileInfo(f).absolutePath());
  if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("arquivo de configuração de teste não criado");
  f.write("[NFe]\r\n"
          "CNPJ_Autorizado_XML=00111222000133\r\n"
          "Resp_Tecnico_CNPJ=00111222000133\r\n"
          "Resp_Tecnico_Contato=Suporte Fiscal\r\n"
          "Resp_Tecnico_Email=fiscal@exemplo.com.br\r\n"
          "Resp_Tecnico_Fone=551130304040\r\n"
          "Resp_Tecnico_Fone_Anterior=11930304040\r\n"
          "[EFD_Contador]\r\n"
          "Nome=Contadora Exemplo\r\n"
          "CPF=12345678909\r\n"
          "CRC=1SP123456O8\r\n"
          "Email=contabil@exemplo.com.br\r\n"
          "Cod_Municipio=3550308\r\n");
}

// Resets both settings to empty, not to what they held before.
AmbienteArquivos::~AmbienteArquivos() {
  ord::definirPastaAreaTrabalho(QString());
  MDL_GLOBAIS::CAMINHO_SISTEMA.clear();
}

}  // namespace teste
