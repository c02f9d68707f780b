// The fault table's rows of the fiscal registers: a state's NCM exception
// replicated to every state.
#include "e2e/falhas/falhas.h"
#include "fiscal/form_excecao_ncm.h"

namespace teste {

namespace {

using ord::Resposta;

class FalhasFiscais : public Falhas {
 public:
  std::vector<Acao> linhas() override;

 private:
  void fecharTelas() override {
    Falhas::fecharTelas();
    excecoes.reset();
  }
  // The state's exception opened, saved, and the replication to every state answered.
  void salvarExcecao(Resposta replicar) {
    excecoes = std::make_unique<Form_Excecao_NCM>();
    excecoes->Form_Load();
    excecoes->show();
    clicarLinha(excecoes->lista(), ids(excecoes->lista()).value(0));
    duploClique(excecoes->lista());
    prompts.responder(replicar);
    pressionar(excecoes, "cmd_SalvarUnidadeMedida");
    excecoes.reset();
  }
  std::unique_ptr<Form_Excecao_NCM> excecoes;
};

std::vector<Falhas::Acao> FalhasFiscais::linhas() {
  return {
      {"replicação da exceção do NCM",
       [&] {
         db().inserir("NCM_EXCECOES_ESTADO", "ID_NCM_EXCECAO",
                      {{"ID_NCM", mundo.ncm},
                       {"ID_ESTADO", db().escalar("SELECT ID_ESTADO FROM ESTADOS WHERE UF = 'SP'")},
                       {"ICMS_INTERNO", 18},
                       {"ICMS_INTER_ESTADUAL", 12}});
         // Saved once through the screen without replicating: saved again, it writes the same row.
         salvarExcecao(Resposta::Nao);
       },
       [&] { salvarExcecao(Resposta::Sim); },
       {}},
  };
}

ORDANIX_LINHAS_DE_FALHA(fiscal, FalhasFiscais);

}  // namespace

}  // namespace teste
