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
// Every one of them is a required field of its file: a run checks them first
// (CHAVES_FALTANDO_*) and stops, before any dialog or file, naming those that
// are missing or empty.
#include <QString>

#include <vector>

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

// A key of the configuration file that a file needs and the file lacks (or
// leaves empty), with what it fills.
struct ChaveFaltando {
  QString secao;
  QString chave;
  QString uso;
};
// The NF-e TXT's keys ("GA02", "ZD"); the technician's phone of the layout written.
std::vector<ChaveFaltando> CHAVES_FALTANDO_NFE(bool layoutAnterior);
// The EFD's accountant (|0100|).
std::vector<ChaveFaltando> CHAVES_FALTANDO_EFD();
// The message of a stopped run: the configuration file's path, then one line
// per key with its section.
QString MENSAGEM_CHAVES_FALTANDO(const std::vector<ChaveFaltando>& faltando);

}  // namespace arquivos_fiscais
