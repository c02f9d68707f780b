#pragma once
// The register as a component: a list of a table's rows, an edit frame that
// adds a row or changes the row it was opened on, and a delete of the row
// selected in the list. A screen holds one for each table it edits: a plain
// register one, a document screen one for the header and one for the items
// (with the header as parent), and more for further details.
//
// A register is a description (the table, its stamps and kind of delete, the
// list and its columns, each box with its column, empty rule and format, the
// required fields and messages) plus its hooks (GanchosCadastro below): named
// virtual methods the screen overrides where the register departs from the
// common behaviour, and the buttons the screen handles itself. What the
// common behaviour guarantees:
// - the edit frame writes to the row it was opened with, under the parent it
//   was opened with; clicks on the list while it is open change nothing of that;
// - the boxes are emptied before a row is loaded, so nothing of an earlier
//   row is carried over;
// - a delete acts on the row selected in the list at that moment; with no
//   row selected it asks nothing and writes nothing; a refilled list has no
//   selection;
// - a save writes the row, its number and whatever gravarJunto adds in one
//   transaction; when any of it fails the whole save is rolled back and shown,
//   and the frame stays open with what was typed;
// - with a parent column, the list shows the parent's rows only, and is empty
//   and disabled while there is no parent (definirPai(0)).
//
// Controls are given as the typed pointers of the screen's ui (ui->lstv_...,
// ui->Frame_...), so a control that does not exist does not compile.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

#include "platform/banco.h"
#include "platform/gravacao.h"
#include "platform/prompt.h"
#include "platform/regra_coluna.h"
#include "screen_kit/modelo_cadastro.h"
#include "platform/vigia_quadro.h"

class QAbstractButton;
class QComboBox;
class QTreeView;
class QWidget;

namespace ord {

// A message a register shows: text, title and icon.
struct MensagemTela {
  QString texto{};
  QString titulo{};
  Icone icone = Icone::Critico;
  void mostrar() const { aviso(texto, icone, titulo); }
};

class ControleCadastro;

// The component's controls a screen handles itself: given in the description
// (they get their picture), the component does not wire them.
enum class BotaoDaTela {
  Adicionar = 0x1,
  Excluir = 0x2,
  Salvar = 0x4,
  Fechar = 0x8,
  DuploClique = 0x10,  // the list's double-click
};
Q_DECLARE_FLAGS(BotoesDaTela, BotaoDaTela)
Q_DECLARE_OPERATORS_FOR_FLAGS(BotoesDaTela)

// Where a register departs from the common behaviour: each method, unless a
// screen overrides it, does what the component does for every register. A
// screen with one component overrides them itself (TelaCadastro is one); a
// screen with several gives each component a small class of its own. One
// object serves one component.
class GanchosCadastro {
 public:
  GanchosCadastro() = default;
  GanchosCadastro(const GanchosCadastro&) = delete;
  GanchosCadastro& operator=(const GanchosCadastro&) = delete;
  virtual ~GanchosCadastro();

  virtual void aoCarregar() {}   // the end of the load step
  virtual void aoAdicionar() {}  // the frame was emptied for a new row
  virtual void aoLimpar() {}     // the boxes were emptied
  // A click on the list, with the row then selected (0: none).
  virtual void aoClicar(qint64 id) { (void)id; }
  // A key that moves along the list (arrows, page keys, Home, End) released
  // in it, the row reached already selected: the screen's handler named for
  // it. Common: what a click runs (listaTeclaSolta).
  virtual void aoSoltarTecla();
  // Each row as it is listed, then the list refilled (also when its
  // statement failed and it was left with what could be read): totals of
  // the rows the list shows.
  virtual void aoListarLinha(const LinhaLista& linha) { (void)linha; }
  virtual void aoListar() {}
  // More conditions of the list (" AND ..." with ? marks bound to params).
  virtual void filtroLista(QString& condicoes, Params& params) { (void)condicoes, (void)params; }
  // The list's ORDER BY when it follows the screen's state (the column a
  // search is made by). Common: the description's `ordem`.
  virtual QString ordemLista();
  // How many rows the list reads (a count box); nothing: every row.
  virtual std::optional<qint64> limiteLista() { return std::nullopt; }
  // Loads the row into the boxes (already emptied). Common: carregarPadrao.
  virtual void carregarQuadro(const Linha& linha);
  // The values of the frame; false (after telling the user) refuses the save.
  // Common: valoresPadrao.
  virtual bool valoresDoQuadro(Valores& valores);
  // Asked after the values were read and before anything is written.
  virtual bool confirmarSalvar() { return true; }
  // Run inside the save's transaction before the row is written: locks what
  // the save decides on (a document's row, so that its items are numbered
  // and totalled one save after the other). Throwing ErroBanco undoes the save.
  virtual void antesDeGravar(Banco& banco) { (void)banco; }
  // Run inside the save's transaction to write the row the frame edits (0: a
  // new one); answers the row's key. Common: the values valoresDoQuadro read,
  // written by the table's description (gravarPadrao). A document whose
  // module writes its own rows calls the module's writer here.
  virtual qint64 gravarLinha(Banco& banco, qint64 id, const Carimbo& carimbo);
  // Run inside the save's transaction once the row is written (id: its key):
  // totals, stock, order balances. Throwing an ord::Erro (ErroBanco or a
  // module's own) undoes the whole save, which is shown.
  virtual void gravarJunto(Banco& banco, qint64 id) { (void)banco, (void)id; }
  // A save that failed in the database; nothing of it was kept. Common: shown.
  virtual void falhaSalvar(const ErroBanco& e);
  // Right after the save's commit, with the frame still as typed (a question
  // the save leads to, and the further action it starts).
  virtual void gravado(qint64 id) { (void)id; }
  // After a save was committed and the list refilled (id: the row written).
  virtual void depoisDeSalvar(qint64 id) { (void)id; }
  // The delete question. Common: perguntaExcluir.
  virtual bool confirmarExclusao(qint64 id, const LinhaLista& linha);
  // Run inside the delete's transaction before the delete; a message refuses it.
  virtual std::optional<MensagemTela> recusaExclusao(Banco& banco, qint64 id) {
    (void)banco, (void)id;
    return std::nullopt;
  }
  // Run inside the delete's transaction to delete the row. Common: the row
  // marked deleted (ord::excluirLinha). A document whose module deletes its
  // own rows deletes the row and gives back what its save posted; a refusal
  // it throws (ord::Recusa) undoes the delete and is shown.
  virtual void excluirLinha(Banco& banco, qint64 id, const Carimbo& carimbo);
  // Run inside the delete's transaction after the delete (totals, balances);
  // throwing an ord::Erro undoes the delete, which is shown.
  virtual void excluirJunto(Banco& banco, qint64 id) { (void)banco, (void)id; }
  // A delete that failed in the database. Common: shown.
  virtual void falhaExclusao(const ErroBanco& e, qint64 id);
  // After a delete was committed and the list refilled (lists elsewhere
  // that showed the row).
  virtual void depoisDeExcluir(qint64 id) { (void)id; }

 protected:
  // The component these hooks serve (set when it is made with them).
  ControleCadastro& cadastro() const { return *cadastro_; }

 private:
  friend class ControleCadastro;
  ControleCadastro* cadastro_ = nullptr;
};

enum class TravaLista {
  Nunca,         // the list stays usable while the frame is open
  AoEditar,      // disabled while an existing row is being edited
  QuadroAberto,  // disabled whenever the frame is open
};

class ControleCadastro : public QObject {
  Q_OBJECT

 public:
  // One column of the list, after the hidden key (see modelo_cadastro.h).
  using Coluna = ord::Coluna;

  // One box of the frame: the box and the rule of its column (column,
  // caption, how its text is read, what an empty box writes, format, size;
  // platform/regra_coluna.h). A text box whose rule has a size takes no more
  // characters than that.
  struct Campo {
    QWidget* controle = nullptr;
    // regra.coluna empty: the box is only emptied with the frame (a hook
    // writes and loads it). regra.caixa, when given, is the box's name: a
    // rule of a module's list bound to the screen's box of another name
    // stops the program at once.
    RegraColuna regra{};
    // Where the box departs from its rule: the value written from its text
    // (nothing refuses the save and shows `invalido`), and the text it gets
    // from the row (an empty text leaves the box as it is).
    std::function<std::optional<QVariant>(const QString&)> gravar{};
    std::function<QString(const Linha&)> carregar{};
    MensagemTela invalido{};
    // The box's own message tells every refusal of its text, a number its
    // declaration's sign, largest value or decimals do not take too (a frame
    // that has always named each refused box the one way).
    bool recusaPropria = false;
    const QString& coluna() const { return regra.coluna; }
  };

  // A code other screens turn into its row by its text (NCM and CFOP codes, a
  // unit's abbreviation), compared as the look-ups compare it: letter case,
  // accents and trailing blanks aside. A second live row with the same code
  // would make them pick one of the two, so a save that would make one is
  // refused with `repetido` ("%1": the code as typed, the focus back in its
  // box). `coluna` is the column of one of the boxes; an empty box (NULL) is
  // no code. The table's unique index over its live rows holds it between
  // workstations, and its refusal is told with the same message.
  struct CodigoUnico {
    QString coluna{};
    MensagemTela repetido{};
  };

  // A required-field test: when any of the boxes is empty its messages are
  // shown one after another and nothing is written. Tests run in order.
  struct Obrigatorio {
    std::vector<QWidget*> controles{};
    std::vector<MensagemTela> mensagens{};
    bool focar = false;  // the empty box gets the focus after the messages
  };

  struct Descricao {
    Tabela tabela{};  // table, key, stamps, kind of delete, parent and number columns
    // What the list reads when it is not the table itself (a view, or a
    // derived table with an alias); it gives the key, the parent column and
    // what `condicao` names.
    QString fonte{};
    // Which rows the list shows (empty: every row of the source).
    QString condicao = QStringLiteral("EXCLUIDO = 0");
    // ORDER BY of the list (without the words); empty: by key, the order rows were entered.
    QString ordem{};
    // The list: a view the component gives its model (the rows read by the
    // columns below, captions included). None: rows a screen moves over by
    // position (irPara, linhaAtual) and never shows; such a list has no
    // frame, add or delete, and its current row is the selected one.
    QTreeView* lista = nullptr;
    QWidget* quadro = nullptr;  // none: a list to choose from (the header list of a document)
    QAbstractButton* adicionar = nullptr;
    QAbstractButton* excluir = nullptr;
    QAbstractButton* salvar = nullptr;
    QAbstractButton* fechar = nullptr;
    std::vector<Coluna> colunas{};
    std::vector<Campo> campos{};
    std::vector<Obrigatorio> obrigatorios{};
    MensagemTela perguntaExcluir{};  // asked Yes/No, No the default
    bool filtraEmpresa = false;    // list only the logged-in company's rows
    bool gravaEmpresa = false;     // a new row gets ID_EMPRESA_LOGADA
    TravaLista trava = TravaLista::Nunca;
    // Other controls disabled while the frame is open (the header's list
    // while an item is edited).
    std::vector<QWidget*> travadosNoQuadro{};
    bool focaPrimeiroCampo = true;  // the first box gets the focus when the frame opens
    // The component empties the boxes before its aoLimpar. False: aoLimpar
    // empties them itself, in the order their change handlers need (a frame
    // whose boxes recompute one another as each is set).
    bool esvaziaCampos = true;
    bool abreNoDuploClique = true;  // a double-click on a row opens it for editing
    // A save leaves the frame open and empty, ready for the next new row
    // (item frames), instead of closing it.
    bool quadroFicaAberto = false;
    // The frame leaves the add and delete buttons uncovered (it lies above
    // the button bar): "ADICIONAR" begins a new row and the delete acts on the
    // list's selection while it is open. Otherwise the frame covers them and
    // they do nothing while it is open.
    bool barraDescoberta = false;
    // Shown by a click on the list that finds no row selected.
    std::optional<MensagemTela> nadaParaSelecionar{};
    // Every key released in the list takes up the row reached (aoSoltarTecla),
    // not only the movement keys.
    bool todasAsTeclas = false;
    // The list is read again with every document a screen shows (a
    // document's titles, by the document's key): kept prepared on the
    // connection, as a list of a parent's rows always is, so PostgreSQL
    // plans it once instead of at every document.
    bool listaPreparada = false;
    std::optional<CodigoUnico> codigoUnico{};
    // The buttons (and the list's double-click) whose handlers the screen
    // keeps: the component gives the buttons their picture only.
    BotoesDaTela botoesDaTela{};
    QString tituloErro = QStringLiteral("ERRO");  // title of the database failures shown
  };

  // Common box descriptions.
  // A box by its rule; a text that the rule refuses shows `invalido` (a
  // number box given no text: the number message naming the rule's caption,
  // with the title given, "ERRO" when none).
  static Campo campo(QWidget* controle, RegraColuna regra, MensagemTela invalido = {});
  // Text as typed, NULL when empty, no more characters than `tamanho` (0: no limit).
  static Campo campoTexto(QWidget* controle, const QString& coluna, int tamanho = 0);
  // A box holding a number typed the Brazilian way ("1.234,5"): written as a
  // number (rounded to `casas` decimals when casas >= 0), an empty box as
  // `vazio` (0 or NULL); loaded with `formato`; a text that is no number
  // refuses the save with `invalido`.
  static Campo campoNumero(QWidget* controle, const QString& coluna, const QString& formato, const QVariant& vazio,
                           MensagemTela invalido, int casas = -1);
  // A date box "dd/mm/yyyy": NULL when empty; a text that is no date refuses
  // the save with `invalido`.
  static Campo campoData(QWidget* controle, const QString& coluna, MensagemTela invalido);
  // A check box: 1 when ticked, 0 otherwise.
  static Campo campoMarca(QWidget* controle, const QString& coluna);
  // ORDER BY of a text column: letter case and accents aside, NULLs first.
  static QString ordemTexto(const QString& coluna, const QString& chave);

  // Wires the list, the frame and the buttons (but those of botoesDaTela).
  // Without hooks, the register is the common one throughout.
  explicit ControleCadastro(Descricao descricao, QObject* parent = nullptr);
  ControleCadastro(Descricao descricao, GanchosCadastro& ganchos, QObject* parent = nullptr);
  ~ControleCadastro() override;

  // The frame's boxes and its save and close buttons, given after the list
  // to a register whose description named its frame alone (a screen that
  // builds the frame's controls the first time it is shown): wired as the
  // description's would have been. Until then the frame has no box to empty,
  // load or read, and the register is its list.
  void darCamposDoQuadro(QAbstractButton* salvar, QAbstractButton* fechar, std::vector<Campo> campos);

  GanchosCadastro& ganchos() const { return *ganchos_; }
  // Puts other hooks in place of these (a test's, which wrap the screen's to
  // change one of them); answers those it replaced.
  GanchosCadastro& trocarGanchos(GanchosCadastro& ganchos);

  // The common behaviour, for hooks that add to it.
  void carregarPadrao(const Linha& linha);
  bool valoresPadrao(Valores& valores);
  // One box of the frame read as the save reads it: the value its rule writes
  // (an invalid QVariant for an empty box that writes nothing), or, for a
  // text the rule refuses, nothing, the refusal told and the focus in the
  // box. A screen checks a box so before asking about its value.
  std::optional<QVariant> valorDaCaixa(const QWidget* controle);
  // The common write of the values valoresDoQuadro read in the running save:
  // the row id changed, or a new row (id 0) inserted under the frame's
  // parent; answers its key.
  qint64 gravarPadrao(Banco& banco, qint64 id, const Carimbo& carimbo);

  // ---------------------------------------------------------------- state

  const Descricao& descricao() const { return d_; }
  QTreeView* lista() const { return d_.lista; }  // nullptr for a list without a view
  // The rows of the list.
  ModeloCadastro* modelo() const { return modelo_; }
  bool alterando() const { return alterando_; }
  qint64 idEdicao() const { return idEdicao_; }  // the row the frame was opened on (0: a new row)
  qint64 idSelecionado() const;                   // the row selected in the list, 0 when none
  // The list's rows by position: the current row (-1: none), how many, their keys.
  int linhaAtual() const;
  int linhas() const;
  qint64 idDaLinha(int linha) const;  // 0 outside the list
  std::vector<qint64> ids() const;
  // Makes a row the current and selected one, scrolled into view (-1 or a
  // row outside the list: none).
  void irPara(int linha);
  // Selects the row with that key; false (and no selection) when it is not listed.
  bool selecionar(qint64 id);
  // A column of the selected row, by name; invalid when none is selected
  // or the value is NULL.
  QVariant valorSelecionado(const QString& coluna) const;
  bool quadroAberto() const;
  qint64 pai() const { return pai_; }
  qint64 paiDoQuadro() const { return paiQuadro_; }  // the parent the open frame writes under
  qint64 idGravado() const { return gravado_; }       // the row the last save wrote

  // Whether the open frame holds changes the user made and did not save: what
  // its boxes show differs from what they showed before the user's first key
  // or click in the frame since it was loaded, emptied by a save or opened.
  // Values a screen writes on its own before that are no change.
  bool alteracoesPendentes() const;
  // The frame's changes are dropped as changes (the user chose to discard them).
  void esquecerAlteracoes();
  // Asked before a screen or window is closed (see VigiaQuadro).
  static bool descartarAlteracoes(QWidget* area) { return VigiaQuadro::descartarAlteracoes(area); }

  // The parent whose rows the list shows and a new row is written under;
  // the list is refilled. With 0 the list is empty and disabled, and the add
  // button does nothing.
  void definirPai(qint64 id);

  // ---------------------------------------------------------------- steps

  void iniciar();            // the load step: frame closed and emptied, list filled
  void carregarLista();      // fill the list
  // The statement the list is filled with now, its parameters appended to params.
  QString comandoLista(Params& params) const;
  void limparQuadro();       // empty the boxes
  bool carregarEditando();   // load the row of the frame into the boxes
  bool salvar();             // write the frame (no required-field test)
  // Opens the frame on the row with that key, as a double-click on its row
  // does (a row just saved, kept open on the screen); false when it cannot be read.
  bool editar(qint64 id);
  bool excluir(qint64 id);   // delete a row (no question); false when nothing was deleted
  // The end of a save: write, empty the frame (and close it), refill the list.
  bool salvarEConcluir();

  // ---------------------------------------------------------------- handlers

  void listaClick();
  // What a click on the row reached by the keys runs: listaClick and the
  // list's clicked signal (the handlers a screen connected to it).
  void listaTeclaSolta();
  void listaDblClick();
  void adicionarClick();
  void salvarClick();
  void fecharQuadroClick();
  void excluirClick();

  // The text of a box as the fields read it, and the reverse.
  static QString textoDe(const QWidget* w);
  static void definirTexto(QWidget* w, const QString& texto);
  // The row of a list box whose text is exactly texto (as findText), -1 when
  // none; found through an index of the entries kept until they change.
  static int posicaoDoTexto(QComboBox* c, const QString& texto);
  static void esvaziar(QWidget* w);

 Q_SIGNALS:
  // What alterando(), idEdicao() or quadroAberto() answer may have changed:
  // told right after each change, so a document frame that follows this
  // register holds the same answer as the register at every moment.
  void edicaoMudou();
  // What idSelecionado() answers may have changed (a click, a key, a row
  // reached by the program, a refill).
  void selecaoMudou();

 protected:
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  void abrirQuadro();
  void fecharQuadro();
  // The boxes' rules made whole (the module's declared numbers, sizes) and checked.
  void prepararCampos();
  // The frame's watcher told which boxes the row reads.
  void contarCampos();
  std::optional<Escrita> escritaDoCampo(const Campo& c);
  // The row as the open frame holds it: each column box's value by its rule,
  // read without a word (a text the rule refuses counts as that text), in
  // the order of the boxes. Its watcher counts it: a key held for a box (a
  // participant chosen through a search), a combo's pick and a tick are
  // changes of the row whatever the box's editability.
  QStringList linhaDoQuadro() const;
  bool listaLivre() const;  // whether the list takes clicks now
  int linhaSelecionada() const;  // -1 when none
  // Whether another live row holds the code the values carry (codigoUnico).
  bool codigoDeOutraLinha(Banco& banco, const Valores& valores) const;
  void codigoRepetido();
  void travar(bool quadroAberto);
  // The statement's conditions and parameters, as the list reads them.
  QString condicoesLista(Params& params) const;
  QString fonteLista() const;

  // What the open frame's boxes show, in their order.

  Descricao d_;
  GanchosCadastro padrao_;         // the hooks of a register without its own
  GanchosCadastro* ganchos_ = nullptr;
  Valores lidos_;                  // what the running save's valoresDoQuadro read
  ModeloCadastro* modelo_ = nullptr;
  // The frame's values before the user's first key or click in it (none yet).
  VigiaQuadro* vigia_ = nullptr;  // the frame's unsaved changes
  bool alterando_ = false;
  qint64 idEdicao_ = 0;
  qint64 pai_ = 0;
  qint64 paiQuadro_ = 0;
  qint64 gravado_ = 0;  // the row the last save wrote
  int atual_ = -1;      // the current row of a list without a view
};

}  // namespace ord
