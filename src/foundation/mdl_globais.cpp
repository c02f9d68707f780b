/*
 * Fills the process-wide values at start-up, builds write stamps from them and resets them.
 * INICIALIZA_GLOBAIS sets paths, report address and server date but leaves the login and company
 * values alone; CARIMBO needs both the date and the user in place.
 */
#include "foundation/mdl_globais.h"

#include <QCoreApplication>

#include "foundation/mdl_abre_banco.h"
#include "platform/banco.h"
#include "platform/formato.h"
#include "platform/ini.h"

namespace MDL_GLOBAIS {

void INICIALIZA_GLOBAIS() {
  if (CAMINHO_SISTEMA.isEmpty()) CAMINHO_SISTEMA = QCoreApplication::applicationDirPath();
  CAMINHO_RELATORIOS = MDL_ABRE_BANCO::PASTA_RELATORIOS();
  URL_RELATORIOS = MDL_INI::LE_INI(QStringLiteral("Atualizacoes"), QStringLiteral("Endereco"),
                                   MDL_ABRE_BANCO::ARQUIVO_CONFIGURACAO())
                       .trimmed();
  if (URL_RELATORIOS.isEmpty()) URL_RELATORIOS = URL_RELATORIOS_PADRAO;
  if (!URL_RELATORIOS.endsWith(QLatin1Char('/'))) URL_RELATORIOS += QLatin1Char('/');
  // Comes last because it can throw; the paths and the address are already set by then.
  DATA_SISTEMA = ord::CONEXAO_BANCO().dataServidor();
}

QString DATA_SISTEMA_TEXTO() { return ord::dataBr(DATA_SISTEMA); }

ord::Carimbo CARIMBO() { return {DATA_SISTEMA, ord::horaAoSegundo(), USUARIO_LOGADO}; }

void LIMPA_ESTADO() {
  // Once emptied, the next INICIALIZA_GLOBAIS takes the executable's folder again. A new global
  // needs its own reset line here.
  CAMINHO_SISTEMA.clear();
  CAMINHO_RELATORIOS.clear();
  URL_RELATORIOS.clear();
  DATA_SISTEMA = QDate();
  USUARIO_LOGADO.clear();
  ID_USUARIO_LOGADO = 0;
  CONTA_INTERNA_LOGADA = false;
  USUARIO_PADRAO.clear();
  PRIMEIRO_ACESSO = false;
  ID_EMPRESA_LOGADA = 0;
  ID_ENTIDADE_LOGADA = 0;
  UF_EMPRESA_LOGADA.clear();
  CAMINHO_PLANO_FUNDO.clear();
  FORM_CHAMADOR_PESQUISA.clear();
  ID_PESQUISA_ENTIDADE = 0;
  FORM_CHAMADOR_PESQUISA_ITEM.clear();
  ID_PESQUISA_ITEM = 0;
  FORM_CHAMADOR_PESQUISA_PLANO_CONTA.clear();
  ID_PESQUISA_PLANO_CONTA = 0;
}

}  // namespace MDL_GLOBAIS
