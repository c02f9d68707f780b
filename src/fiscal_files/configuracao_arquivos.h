#pragma once
// The installation's fixed values that the fiscal files carry, read from the
// configuration file (Ordanix_Config.INI in the program folder): they name
// outside parties (the maker as responsible technician, the accountant), so
// each installation sets its own and none is written in the program.
//
//   [NFe]
//   CNPJ_Autorizado_XML=   party allowed to fetch the authorised XML ("GA02")
//   Resp_Tecnico_CNPJ=     responsible technician ("ZD")
//   Resp_Tecnico_Contato=
//   Resp_Tecnico_Email=
//   Resp_Tecnico_Fone=           12 digits (current layout)
//   Resp_Tecnico_Fone_Anterior=  11 digits (previous layout)
//
//   [EFD_Contador]         the accountant of the EFD's |0100|
//   Nome=  CPF=  CRC=  Email=  Cod_Municipio=
//
// A missing key is an empty field.
#include <QString>

namespace arquivos_fiscais {

struct ConfiguracaoNfe {
  QString cnpjAutorizadoXml;
  QString tecnicoCnpj;
  QString tecnicoContato;
  QString tecnicoEmail;
  QString tecnicoFone;
  QString tecnicoFoneAnterior;
};
ConfiguracaoNfe lerConfiguracaoNfe();

struct ContadorEfd {
  QString nome;
  QString cpf;
  QString crc;
  QString email;
  QString codMunicipio;
};
ContadorEfd lerContadorEfd();

}  // namespace arquivos_fiscais
