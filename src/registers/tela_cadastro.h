#pragma once
// The register screen every general register is built on: a list of the
// table's live rows, an edit frame that adds a row or changes the row it was
// opened on, and a delete of the row selected in the list.
//
// A register is its parameters (table, key, list columns, boxes and their
// columns, required fields, messages) plus the few hooks where it departs
// from the common behaviour. What the common behaviour guarantees:
// - the edit frame writes to the row it was opened with; clicks on the list
//   while it is open change nothing of that;
// - the boxes are emptied before a row is loaded, so nothing of an earlier
//   row is carried over;
// - a delete acts on the row selected in the list at that moment; with no
//   row selected it asks nothing and writes nothing; a refilled list has no
//   selection;
// - a write that fails is rolled back and shown, and the frame stays open.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "platform/banco.h"
#include "platform/prompt.h"
#include "platform/tela.h"

class QTreeWidget;
class QTreeWidgetItem;
class QAbstractButton;

namespace ord {

struct MensagemTela {
  QString texto;
  QString titulo;
  Icone icone = Icone::Critico;
  void mostrar() const { aviso(texto, icone, titulo); }
};

class TelaCadastro : public QWidget {
  Q_OBJECT

 public:
  enum class Exclusao {
    Logica,   // last-change stamps and EXCLUIDO
    SoMarca,  // EXCLUIDO alone
    Fisica,   // the row is deleted
    Nenhuma,  // the register deletes nothing
  };
  enum class TravaLista {
    Nunca,            // the list stays usable while the frame is open
    AoEditar,         // disabled while an existing row is being edited
    QuadroAberto,     // disabled whenever the frame is open
  };

  struct ColunaLista {
    int larguraTwips = 0;
    Qt::Alignment alinhamento = Qt::AlignLeft;
    std::function<QString(const Linha&)> texto;
  };

  struct Campo {
    QString controle;  // objectName of the box
    QString coluna;    // column it is written to and loaded from
    // The value written from the box's text; nothing refuses the save and
    // shows `invalido`. Default: the text, NULL when empty.
    std::function<std::optional<QVariant>(const QString&)> gravar;
    // The text the box gets from the row; an empty text leaves the box as it is.
    // Default: the column as text.
    std::function<QString(const Linha&)> carregar;
    MensagemTela invalido;
  };

  // One required-field test: when any of the boxes is empty the messages are
  // shown one after another and nothing is written. Tests run in order.
  struct Obrigatorio {
    QStringList controles;
    std::vector<MensagemTela> mensagens;
    bool focar = false;  // the empty box gets the focus after the messages
  };

  // A code other screens turn into its row by its text (as the look-ups
  // compare it: letter case, accents and trailing blanks aside). A second
  // live row with the same code would make them pick one of the two; it is
  // refused with the message, "%1" standing for the code. An empty box
  // (NULL) is no code.
  struct CodigoUnico {
    QString controle;
    QString coluna;
    MensagemTela repetido;
  };

  struct Parametros {
    QString tabela;
    QString chave;
    // What the list reads when it is not the table itself (a view, or a
    // derived table with an alias); it must give the key and EXCLUIDO.
    QString fonte;
    // ORDER BY of the list (without the words); empty: by key, which is the
    // order rows were entered.
    QString ordem;
    QString lista;
    QString quadro;
    QString botaoAdicionar, botaoExcluir, botaoSalvar, botaoFechar;
    std::vector<ColunaLista> colunas;  // the visible columns, after the hidden ID
    std::vector<Campo> campos;
    std::vector<Obrigatorio> obrigatorios;
    MensagemTela perguntaExcluir;  // asked Yes/No, No the default
    Exclusao exclusao = Exclusao::Logica;
    bool carimboUltAlt = true;    // DATA_ULT_ALT, HORA_ULT_ALT, USUARIO_ULT_ALT
    bool filtraEmpresa = false;   // list only the logged-in company's rows
    bool gravaEmpresa = false;    // a new row gets ID_EMPRESA_LOGADA
    TravaLista trava = TravaLista::Nunca;
    // Shown by a click on the list that finds no row selected.
    std::optional<MensagemTela> nadaParaSelecionar;
    bool usaTeclado = true;  // Enter moves on, apostrophe dropped, Esc closes
    FiltroTeclado::Opcoes teclado;
    QString tituloErro = QStringLiteral("ERRO");  // title of database failures shown
    std::optional<CodigoUnico> codigoUnico;
    bool focoAoAdicionar = true;  // "ADICIONAR" puts the focus in the first box
    // The frame leaves the button bar uncovered: "ADICIONAR" and "EXCLUIR" act while it is open.
    bool barraDescoberta = false;
  };

  // Common column and box descriptions.
  static ColunaLista coluna(const QString& nome, int larguraTwips, Qt::Alignment alinhamento = Qt::AlignLeft);
  static Campo campoTexto(const QString& controle, const QString& coluna);
  // A box holding a number typed the Brazilian way ("1.234,5"): written as a
  // number (rounded to `casas` decimals when casas >= 0), an empty box as
  // `vazio` (0 or NULL); loaded with `formato`; a text that is no number
  // refuses the save with `invalido`.
  static Campo campoNumero(const QString& controle, const QString& coluna, const QString& formato,
                           const QVariant& vazio, MensagemTela invalido, int casas = -1);
  // ORDER BY of a text column: letter case and accents aside, NULLs first.
  static QString ordemTexto(const QString& coluna, const QString& chave);

  explicit TelaCadastro(QWidget* parent = nullptr);
  ~TelaCadastro() override;

  // State of the screen.
  bool alterando() const { return alterando_; }
  qint64 idEdicao() const { return idEdicao_; }  // the row the frame was opened on (0: a new row)
  qint64 idSelecionado() const;                   // the row selected in the list, 0 when none
  bool quadroAberto() const;
  QTreeWidget* lista() const { return lista_; }
  const Parametros& parametros() const { return p_; }

  // The steps, as the registers name them.
  void carregarLista();                 // fill the list
  void limparQuadro();                  // empty the boxes
  bool carregarEditando();              // load the row of the frame into the boxes
  bool salvar();                        // write the frame (no required-field test)
  bool excluir(qint64 id);              // delete a row (no question); false when nothing was deleted
  // The end of a save: write, empty and close the frame, refill the list.
  bool salvarEConcluir();

  // The handlers.
  void formLoad();
  void listaClick();
  void listaDblClick();
  void adicionarClick();
  void salvarClick();
  void fecharQuadroClick();
  void excluirClick();

 protected:
  // Wires the controls; called by the register's constructor after setupUi.
  void iniciar(Parametros parametros);
  QWidget* controle(const QString& nome) const;

  // Hooks.
  virtual void aoCarregar() {}  // the end of the load step
  virtual void aoAdicionar() {}
  // Values of the frame; false (after telling the user) refuses the save.
  virtual bool valoresDoQuadro(Valores& valores);
  virtual void carregarQuadro(const Linha& linha);
  // Asked after the values were read and before anything is written.
  virtual bool confirmarSalvar() { return true; }
  virtual void depoisDeSalvar() {}
  virtual bool confirmarExclusao(qint64 id, const QTreeWidgetItem& item);
  // Run inside the delete's transaction before the delete; a message refuses it.
  virtual std::optional<MensagemTela> recusaExclusao(Banco&, qint64) { return std::nullopt; }
  // A delete that failed in the database.
  virtual void falhaExclusao(const ErroBanco& e, qint64 id);
  // More conditions of the list ("AND ..." with ? marks bound to params).
  virtual void filtroLista(QString& /*condicoes*/, Params& /*params*/) {}
  // Run inside the save's transaction once the row is written (id: its key);
  // throwing ErroBanco undoes the whole save.
  virtual void gravarJunto(Banco&, qint64 /*id*/) {}
  // A save that failed in the database; nothing of it was kept.
  virtual void falhaSalvar(const ErroBanco& e);

  static QString textoDe(const QWidget* w);
  static void definirTexto(QWidget* w, const QString& texto);
  static void esvaziar(QWidget* w);

  void showEvent(QShowEvent* ev) override;
  void closeEvent(QCloseEvent* ev) override;
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  void abrirQuadro();
  void fecharQuadro();
  // False (after telling the user) when another live row holds the code.
  bool codigoLivre(const Valores& campos);
  void codigoRepetido();

  Parametros p_;
  QTreeWidget* lista_ = nullptr;
  QWidget* quadro_ = nullptr;
  bool carregada_ = false;
  bool alterando_ = false;
  qint64 idEdicao_ = 0;
};

}  // namespace ord
