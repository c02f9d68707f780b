#pragma once
// CFOP codes with the tax defaults an invoice item takes from them: the
// goods origin, the four CSTs, the IPI legal-framework code (CELI), the rates
// each with its "impose" flag, the ICMS base reduction, whether the operation
// raises a receivable or payable, and a counterpart CFOP.
#include <QString>

#include <memory>
#include <vector>

#include "screen_kit/apoio_telas.h"
#include "screen_kit/tela_cadastro.h"

class QComboBox;

namespace Ui {
class Form_CFOP;
}

class Form_CFOP : public ord::TelaCadastro {
  Q_OBJECT

 public:
  explicit Form_CFOP(QWidget* parent = nullptr);
  ~Form_CFOP() override;

  void LIMPA_TEXT_CFOP() { limparQuadro(); }
  bool SALVAR_CFOP() { return salvar(); }
  bool CARREGA_CFOP_EDITANDO() { return carregarEditando(); }
  void CARREGA_LISTVIEW_CFOP() { carregarLista(); }
  bool EXCLUIR_CFOP() { return excluir(idSelecionado()); }

 public Q_SLOTS:
  void Form_Load() { formLoad(); }
  void lstv_CFOP_Click() { listaClick(); }
  void lstv_CFOP_DblClick() { listaDblClick(); }
  void cmd_AddCFOP_Click() { adicionarClick(); }
  void cmd_SalvarCFOP_Click() { salvarClick(); }
  void cmd_fechar_registro_Click() { fecharQuadroClick(); }
  void cmd_Excluir_Entidade_Click() { excluirClick(); }

  void cbo_ORIGEM_Click() { escolher(kOrigem); }
  void cbo_ORIGEM_Change() { mudou(kOrigem); }
  void cbo_CSTICMS_Click() { escolher(kCstIcms); }
  void cbo_CSTICMS_Change() { mudou(kCstIcms); }
  void cbo_CSTIPI_Click() { escolher(kCstIpi); }
  void cbo_CSTIPI_Change() { mudou(kCstIpi); }
  void cbo_CSTPIS_Click() { escolher(kCstPis); }
  void cbo_CSTPIS_Change() { mudou(kCstPis); }
  void cbo_CSTCOFINS_Click() { escolher(kCstCofins); }
  void cbo_CSTCOFINS_Change() { mudou(kCstCofins); }
  void cbo_CELI_Click() { escolher(kCeli); }
  void cbo_CELI_Change() { mudou(kCeli); }
  void cbo_CFOP_Contrapartida_Click() { escolher(kContrapartida); }
  void cbo_CFOP_Contrapartida_Change() { mudou(kContrapartida); }
  void chk_load_todos_Click();

  void cmd_PESQUISAR_Click();
  void cmd_Confirma_Pesquisa_Click();
  void cmd_Voltar_Pesquisa_Click();

 private:
  void aoCarregar() override;
  bool valoresDoQuadro(ord::Valores& valores) override;
  void carregarQuadro(const ord::Linha& linha) override;

  // The code lists, in the order the screen fills them.
  enum Lista { kOrigem, kCstIcms, kCstIpi, kCstPis, kCstCofins, kCeli, kContrapartida };
  struct Referencia {
    QComboBox* cbo;
    QString coluna;
    QString rotulo;
    QWidget* aba;  // the tab that holds the box, nullptr outside the tabs
    qint64 (*procurar)(const QString&);
    QString (*texto)(qint64);
    void (*encher)(QComboBox&);
    ord::EscolhaCombo escolha;
  };

  void escolher(int lista);
  void mudou(int lista);
  void mostrarDescricaoContrapartida();

  std::unique_ptr<Ui::Form_CFOP> ui;
  std::vector<Referencia> refs_;
  std::unique_ptr<ord::CaixaPesquisa> pesquisa_;
  QString textoPesquisa_;  // kept between searches
};
