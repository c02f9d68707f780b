#pragma once
// The sales quotes of the current company, in the parts on its frame
// (form_orcamento_quadro.h). The screen keeps load, keys and what other
// screens call.
#include <QDate>
#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class Form_Orcamento;
}

class QuadroOrcamento;
class ListaOrcamentos;
class CabecalhoOrcamento;
class ItensOrcamento;
class PrecosOrcamento;
class EstruturaOrcamento;
class FollowUpOrcamento;

class Form_Orcamento : public QWidget {
  Q_OBJECT

 public:
  explicit Form_Orcamento(QWidget* parent = nullptr);
  ~Form_Orcamento() override;

  // The workstation's date the default range starts from (tests set it).
  void definirRelogio(std::function<QDate()> hoje) { hoje_ = std::move(hoje); }

  ListaOrcamentos& lista() const { return *lista_; }
  CabecalhoOrcamento& cabecalho() const { return *cabecalho_; }
  ItensOrcamento& itens() const { return *itens_; }
  EstruturaOrcamento& estrutura() const { return *estrutura_; }
  FollowUpOrcamento& followUp() const { return *followUp_; }

  qint64 ID_ORCAMENTO_SELECIONADO() const;

  void IMPUT_DATA();

 public Q_SLOTS:
  void Form_Load();
  // The follow-up agenda calls it by this name.
  void lstv_Orcamentos_DblClick();

 protected:
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  std::unique_ptr<Ui::Form_Orcamento> ui;
  QuadroOrcamento* quadro_ = nullptr;
  ListaOrcamentos* lista_ = nullptr;
  CabecalhoOrcamento* cabecalho_ = nullptr;
  ItensOrcamento* itens_ = nullptr;
  PrecosOrcamento* precos_ = nullptr;
  EstruturaOrcamento* estrutura_ = nullptr;
  FollowUpOrcamento* followUp_ = nullptr;
  std::function<QDate()> hoje_ = [] { return QDate::currentDate(); };
  bool carregada_ = false;
};
