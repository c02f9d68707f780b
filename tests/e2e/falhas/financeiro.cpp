// The fault table's rows of finance: settlements through the frame and by
// "BAIXAR", a series of titles, the cash flow's refresh and manual balance,
// and a boleto with its number.
#include <QRadioButton>

#include "e2e/falhas/falhas.h"
#include "finance/form_emissaoboleto.h"
#include "finance/form_financeiro_fluxo.h"

namespace teste {

namespace {

class FalhasDoFinanceiro : public Falhas {
 public:
  std::vector<Acao> linhas() override;

 private:
  // The cash flow, opened before its manual save: its own load refreshes
  // (writes) too, and the save is the action measured.
  std::unique_ptr<Form_Financeiro_Fluxo> fluxo;
};

std::vector<Falhas::Acao> FalhasDoFinanceiro::linhas() {
  return {
      {"baixa pelo quadro", [&] { comTitulos(); }, [&] {
         abrirFinanceiro();
         baixarParte(titulosDaNota(nota)[0].inteiro("ID_C_PAGAR_RECEBER"), QStringLiteral("10,00"));
       },
       {}},
      {"BAIXAR", [&] { comTitulos(); }, [&] {
         abrirFinanceiro();
         baixarTudo(titulosDaNota(nota)[1].inteiro("ID_C_PAGAR_RECEBER"));
       },
       {}},
      {"série de títulos", [] {}, [&] {
         abrirFinanceiro();
         doDialogo("Form_Financeiro", mundo.cliente);
         pressionar(fin, "cmd_AdicionaManual");
         achar<QRadioButton>(fin.get(), "opt_AReceber")->click();
         achar(fin.get(), "txt_Parcela_Atual")->setText("1");
         achar(fin.get(), "txt_NFe")->setText("5870");
         achar(fin.get(), "txt_Vencimento")->setText("05042024");
         achar(fin.get(), "txt_ValorTitulo")->setText("100,00");
         achar(fin.get(), "txt_Replicar")->setText("3");
         pressionar(fin, "cmd_Salvar_Financeiro");
       },
       QStringLiteral("Salvo com Sucesso.")},
      {"fluxo de caixa", [&] { comBaixa(); }, [&] {
         fluxo = std::make_unique<Form_Financeiro_Fluxo>();
         fluxo->Form_Load();
         fluxo->show();
         fluxo.reset();
       },
       {}},
      {"saldo manual do fluxo de caixa",
       [&] {
         comBaixa();
         fluxo = std::make_unique<Form_Financeiro_Fluxo>();
         fluxo->Form_Load();
         fluxo->show();
       },
       [&] {
         pressionar(fluxo, "cmd_AdicionaManual");
         achar(fluxo.get(), "txt_DataSaldo")->setText(QStringLiteral("06/03/2024"));
         achar(fluxo.get(), "txt_ValorSaldo")->setText(QStringLiteral("1.000,00"));
         pressionar(fluxo, "cmd_SalvarSaldos");
       },
       {}},
      {"boleto com o seu número", [] {}, [&] {
         Form_EmissaoBoleto boletos;
         boletos.Form_Load();
         boletos.show();
         boletos.boletos().adicionarClick();
         escolher(achar<QComboBox>(&boletos, "cbo_Participante"), QStringLiteral("Comércio Mineiro d'Ouro Ltda"));
         achar(&boletos, "txt_Valor")->setText(QStringLiteral("31,25"));
         boletos.boletos().salvarClick();
       },
       {}},
  };
}

ORDANIX_LINHAS_DE_FALHA(financeiro, FalhasDoFinanceiro);

}  // namespace

}  // namespace teste
