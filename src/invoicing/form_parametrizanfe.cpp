/*
 * Lets the user keep named sets of NF-e header defaults, written through the generic register that
 * TelaCadastro runs. The constructor fills the fixed lists and describes table, list and boxes to
 * the base, which then calls back into the hooks here. Most boxes are bound straight to a column;
 * the payment terms and the CFOP are held as picked keys beside their boxes, and the default tick
 * goes its own way. On a save, valoresDoQuadro reads the boxes, the two keys and the tick first,
 * and gravarJunto then moves the default flag inside the save's transaction.
 */
#include "invoicing/form_parametrizanfe.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include "foundation/mdl_globais.h"
#include "invoicing/codigos_nfe.h"
#include "lookups/mdl_load.h"
#include "platform/prompt.h"
#include "screen_kit/campos.h"
#include "ui_form_parametrizanfe.h"

namespace {

using C = ord::ControleCadastro;

using ord::kErro;

// The templates with the description of their payment terms and the code of
// their default CFOP.
const QString kModelos = QStringLiteral(
    "(SELECT M.*, F.Descricao AS Descricao_Forma_Pgto, C.CFOP AS CFOP_Padrao "
    "FROM NOTA_FISCAL_SAIDA_MODELOS M "
    "LEFT JOIN FORMA_PGTO F ON F.ID_FORMA_PGTO = M.ID_FORMA_PGTO "
    "LEFT JOIN CFOP C ON C.ID_CFOP = M.ID_CFOP_PADRAO) X");

}  // namespace

// setupUi comes first because everything after it uses the controls it creates. The handlers are
// connected last, so none of the filling done here can run them.
Form_ParametrizaNFe::Form_ParametrizaNFe(QWidget* parent)
    : ord::TelaCadastro(parent), ui(std::make_unique<Ui::Form_ParametrizaNFe>()) {
  ui->setupUi(this);
  const std::pair<QComboBox*, QStringList> listas[] = {
      {ui->cbo_Tipo_operacao, CODIGOS_NFE::TIPO_OPERACAO},
      {ui->cbo_destino_operacao, CODIGOS_NFE::DESTINO_OPERACAO},
      {ui->cbo_tipo_emissao, CODIGOS_NFE::TIPO_EMISSAO_MODELO()},
      {ui->cbo_finalidade_emissao, CODIGOS_NFE::FINALIDADE_EMISSAO},
      {ui->cbo_consumidor_final, CODIGOS_NFE::CONSUMIDOR_FINAL},
      {ui->cbo_tipo_pagamento, CODIGOS_NFE::TIPO_PAGAMENTO},
      {ui->cbo_Meio_Pagamento, CODIGOS_NFE::MEIO_PAGAMENTO_MODELO()},
      {ui->cbo_FreteporConta, CODIGOS_NFE::MODALIDADE_FRETE},
      {ui->cbo_serie, CODIGOS_NFE::SERIES()},
  };
  for (const auto& [cbo, entradas] : listas) {
    // A combo box with no entries selects the first one it is given, so esvaziar follows addItems:
    // otherwise a new template would open with values nobody chose. The blocker lasts for one turn
    // of the loop and keeps both steps silent.
    const QSignalBlocker bloqueio(cbo);
    cbo->addItems(entradas);
    C::esvaziar(cbo);
  }
  // A typed text takes no more than its column holds.
  const std::pair<QComboBox*, int> limites[] = {
      {ui->cbo_Natureza_Operacao, 100}, {ui->cbo_Tipo_operacao, 60},    {ui->cbo_destino_operacao, 60},
      {ui->cbo_tipo_emissao, 60},       {ui->cbo_finalidade_emissao, 60}, {ui->cbo_consumidor_final, 60},
      {ui->cbo_Meio_Pagamento, 60},     {ui->cbo_tipo_pagamento, 60},   {ui->cbo_FreteporConta, 60},
  };
  // lineEdit() is null on a combo box that is not editable, so every box in this table must stay
  // editable in the form. The series is missing here because its own numeric rule bounds it.
  for (const auto& [cbo, tamanho] : limites) cbo->lineEdit()->setMaxLength(tamanho);

  // The series: a whole number, 0 when left empty; its sign, largest value
  // and decimals are the template's declaration's.
  C::Campo serie = C::campo(ui->cbo_serie,
                            ord::regraNumero(QStringLiteral("SERIE"), QStringLiteral("Série"), QString(), -1,
                                             ord::Vazio::Zero, ord::Sinal::NaoNegativo),
                            {QStringLiteral("Valor inválido no campo Série. Verifique."), kErro});
  // Payment terms and CFOP are written from the rows picked, never from their texts.
  C::Campo formaPgto = C::campoTexto(ui->cbo_FormaPgto, QString());
  C::Campo cfop = C::campoTexto(ui->cbo_CFOP_Item, QString());

  // The list reads the joined query while the save writes the plain table, so Descricao_Forma_Pgto
  // and CFOP_Padrao can be shown but have no box bound to them. The LEFT JOINs keep a template
  // listed when it has no payment terms or CFOP; those cells are just blank. A new column of the
  // table needs an entry in campos to be edited and another in colunas to be seen. The name is the
  // one box that must be filled.
  iniciar({
      .tabela = {.nome = QStringLiteral("NOTA_FISCAL_SAIDA_MODELOS"),
                 .chave = QStringLiteral("ID_MODELO_NFe"),
                 .exclusao = ord::Exclusao::Nenhuma},
      .fonte = kModelos,
      .lista = ui->LstV_ParametroNFe,
      .quadro = ui->Frame_Parametro,
      .adicionar = ui->cmd_NovoRegistro,
      .salvar = ui->cmd_Salvar,
      .fechar = ui->cmd_FECHAR,
      .colunas = {ord::Coluna::texto(QStringLiteral("Nome do Padrão"), QStringLiteral("Nome_Modelo"), 3000),
                  ord::Coluna::texto(QStringLiteral("Série"), QStringLiteral("SERIE"), 700),
                  ord::Coluna::texto(QStringLiteral("Operação"), QStringLiteral("TIPO_OPERACAO"), 1500),
                  ord::Coluna::texto(QStringLiteral("Destino"), QStringLiteral("DESTINO_OPERACAO"), 2600),
                  ord::Coluna::texto(QStringLiteral("Tipo Emissão"), QStringLiteral("TIPO_EMISSAO"), 2600),
                  ord::Coluna::texto(QStringLiteral("Finalidade Emissão"), QStringLiteral("FINALIDADE_EMISSAO"), 2400),
                  ord::Coluna::texto(QStringLiteral("Consumidor Final"), QStringLiteral("CONSUMIDOR_FINAL"), 1900),
                  ord::Coluna::texto(QStringLiteral("Natureza Operação"), QStringLiteral("NATUREZA_OPERACAO"), 2600),
                  ord::Coluna::texto(QStringLiteral("ID_Forma_Pgto"), QStringLiteral("ID_FORMA_PGTO"), 1400),
                  ord::Coluna::texto(QStringLiteral("Forma de Pagamento"), QStringLiteral("Descricao_Forma_Pgto"),
                                     2400),
                  ord::Coluna::texto(QStringLiteral("Meio de Pagamento"), QStringLiteral("MEIO_PAGAMENTO"), 2400),
                  ord::Coluna::texto(QStringLiteral("Tipo de Pagamento"), QStringLiteral("TIPO_PAGAMENTO"), 2400),
                  ord::Coluna::texto(QStringLiteral("Frete por Conta"), QStringLiteral("MODALIDADE_FRETE"), 2400),
                  ord::Coluna::texto(QStringLiteral("Espécie Carga"), QStringLiteral("ESPECIE_VOLUME"), 1600),
                  ord::Coluna::texto(QStringLiteral("Marca da Carga"), QStringLiteral("MARCA_VOLUME"), 1600),
                  ord::Coluna::texto(QStringLiteral("CFOP"), QStringLiteral("CFOP_Padrao"), 900)},
      .campos = {C::campoTexto(ui->txt_NomeParametro, QStringLiteral("Nome_Modelo")),
                 C::campoTexto(ui->cbo_Natureza_Operacao, QStringLiteral("NATUREZA_OPERACAO")), serie,
                 C::campoTexto(ui->cbo_Tipo_operacao, QStringLiteral("TIPO_OPERACAO")),
                 C::campoTexto(ui->cbo_destino_operacao, QStringLiteral("DESTINO_OPERACAO")),
                 C::campoTexto(ui->cbo_tipo_emissao, QStringLiteral("TIPO_EMISSAO")),
                 C::campoTexto(ui->cbo_finalidade_emissao, QStringLiteral("FINALIDADE_EMISSAO")),
                 C::campoTexto(ui->cbo_consumidor_final, QStringLiteral("CONSUMIDOR_FINAL")),
                 C::campoTexto(ui->cbo_Meio_Pagamento, QStringLiteral("MEIO_PAGAMENTO")),
                 C::campoTexto(ui->cbo_tipo_pagamento, QStringLiteral("TIPO_PAGAMENTO")), formaPgto,
                 C::campoTexto(ui->cbo_FreteporConta, QStringLiteral("MODALIDADE_FRETE")),
                 C::campoTexto(ui->txt_Especie, QStringLiteral("ESPECIE_VOLUME")),
                 C::campoTexto(ui->txt_Marca, QStringLiteral("MARCA_VOLUME")), cfop},
      .obrigatorios = {{.controles = {ui->txt_NomeParametro},
                        .mensagens = {{QStringLiteral("Adicione um nome para o Modelo."), kErro}},
                        .focar = true}},
      .filtraEmpresa = true,
      .gravaEmpresa = true,
      // The frame covers the list while it is open.
      .trava = ord::TravaLista::QuadroAberto,
      .botoesDaTela = ord::BotaoDaTela::Adicionar | ord::BotaoDaTela::Salvar | ord::BotaoDaTela::Fechar |
                      ord::BotaoDaTela::DuploClique,
      .tituloErro = kErro,
  });

  // activated comes only from a choice the user makes, while editTextChanged also follows a text
  // set by the program. That difference is why carregarQuadro blocks these two boxes while it
  // fills them.
  connect(ui->cbo_FormaPgto, &QComboBox::activated, this, &Form_ParametrizaNFe::cbo_FormaPgto_Click);
  connect(ui->cbo_FormaPgto, &QComboBox::editTextChanged, this, &Form_ParametrizaNFe::cbo_FormaPgto_Change);
  connect(ui->cbo_CFOP_Item, &QComboBox::activated, this, &Form_ParametrizaNFe::cbo_CFOP_Item_Click);
  connect(ui->cbo_CFOP_Item, &QComboBox::editTextChanged, this, &Form_ParametrizaNFe::cbo_CFOP_Item_Change);
  // The three buttons and the double-click reach the base's handlers through this class's own
  // slots; they are the same four that botoesDaTela names above.
  connect(ui->cmd_NovoRegistro, &QAbstractButton::clicked, this,
          &Form_ParametrizaNFe::cmd_NovoRegistro_Click);
  connect(ui->cmd_Salvar, &QAbstractButton::clicked, this, &Form_ParametrizaNFe::cmd_Salvar_Click);
  connect(ui->cmd_FECHAR, &QAbstractButton::clicked, this, &Form_ParametrizaNFe::cmd_FECHAR_Click);
  connect(ui->LstV_ParametroNFe, &QTreeView::doubleClicked, this,
          &Form_ParametrizaNFe::LstV_ParametroNFe_DblClick);
}

// Clears the flag on whichever other template holds it, with no filter by company, so another
// company's default is cleared too. With template 3 as the default and id 7, row 3 goes to 0 and
// row 7 is not touched. It runs on the caller's connection and so belongs to the caller's
// transaction.
void Form_ParametrizaNFe::DEFINIR_MODELO_NAO_PADRAO(ord::Banco& b, qint64 id) {
  b.executar(QStringLiteral("UPDATE NOTA_FISCAL_SAIDA_MODELOS SET PADRAO = 0 WHERE PADRAO = 1 AND ID_MODELO_NFe <> ?"),
             {id});
}

// Defined here, where the generated Ui class is complete: the header only declares it, and the
// unique_ptr needs the full type to delete it.
Form_ParametrizaNFe::~Form_ParametrizaNFe() = default;

void Form_ParametrizaNFe::aoCarregar() {
  // One try covers the three loads: a database error in one skips those after it, is told to the
  // user and goes no further, so the lists not reached are not loaded.
  try {
    MDL_LOAD::LOAD_COMBO_CFOP(*ui->cbo_CFOP_Item);
    MDL_LOAD::LOAD_COMBO_FORMA_PGTO(*ui->cbo_FormaPgto);
    const QSignalBlocker bloqueio(ui->cbo_Natureza_Operacao);
    MDL_LOAD::LOAD_COMBO_NATUREZA_OPERACAO(*ui->cbo_Natureza_Operacao);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
}

// The two keys live outside the boxes, so they are dropped here as well; left in place, they could
// be saved into a new template as the payment terms and CFOP of the one opened before.
void Form_ParametrizaNFe::aoLimpar() {
  formaPgto_.limpar();
  cfop_.limpar();
}

void Form_ParametrizaNFe::carregarQuadro(const ord::Linha& l) {
  // Fills the bound boxes; the two keys and the tick have no bound column and are taken from the
  // row below.
  cadastro().carregarPadrao(l);
  // A Null or 0 leaves the box as the clearing left it.
  const QSignalBlocker b1(ui->cbo_FormaPgto), b2(ui->cbo_CFOP_Item);
  // The key comes from the row and the text from a lookup by that key. As signals are blocked,
  // cbo_FormaPgto_Change does not run, so even an empty text from the lookup cannot drop the key
  // just set. The CFOP below works the same way.
  if (const qint64 id = l.inteiro(QStringLiteral("ID_FORMA_PGTO")); id > 0) {
    formaPgto_.definir(id, QString());
    C::definirTexto(ui->cbo_FormaPgto, MDL_LOAD::RETORNA_FORMA_PGTO(id));
  }
  if (const qint64 id = l.inteiro(QStringLiteral("ID_CFOP_PADRAO")); id > 0) {
    cfop_.definir(id, QString());
    C::definirTexto(ui->cbo_CFOP_Item, MDL_LOAD::RETORNA_CFOP(id));
  }
  // The tick must show the stored flag: gravarJunto writes whatever it says, so a default template
  // opened with the box unticked would lose its flag on the next save.
  ui->chk_Definir_Padrao->setChecked(l.logico(QStringLiteral("PADRAO")));
}

// Adds to the bound boxes' values the two keys that have no bound column; false, with neither key
// added, when the standard read refuses. The tick is kept in padrao_ and left out of v, because
// writing PADRAO with the row would flag this template while the old default still had its own
// flag.
bool Form_ParametrizaNFe::valoresDoQuadro(ord::Valores& v) {
  if (!cadastro().valoresPadrao(v)) return false;
  // No choice is written as 0, never as a negative key: 12 goes in as 12, -1 as 0. carregarQuadro
  // reads that 0 back as nothing chosen.
  v.emplace_back(QStringLiteral("ID_FORMA_PGTO"), formaPgto_.id() > 0 ? formaPgto_.id() : 0);
  v.emplace_back(QStringLiteral("ID_CFOP_PADRAO"), cfop_.id() > 0 ? cfop_.id() : 0);
  // Read with the other boxes, before the save's transaction opens.
  padrao_ = ui->chk_Definir_Padrao->isChecked();
  return true;
}

// The default is one for the whole installation: the flag moves to this
// template in the save's own transaction, so a failed save leaves the old
// default in place (and the unique index never sees two).
void Form_ParametrizaNFe::gravarJunto(ord::Banco& b, qint64 id) {
  if (padrao_) {
    // The other templates are cleared before this one is flagged; the other way round, two rows
    // would hold PADRAO = 1 between the two statements and break the unique index.
    DEFINIR_MODELO_NAO_PADRAO(b, id);
    b.executar(QStringLiteral("UPDATE NOTA_FISCAL_SAIDA_MODELOS SET PADRAO = 1 WHERE ID_MODELO_NFe = ?"), {id});
  } else {
    // Without the tick only this template's flag is cleared. Unticking the current default
    // therefore leaves the installation with no default, as no other template takes its place.
    b.executar(QStringLiteral("UPDATE NOTA_FISCAL_SAIDA_MODELOS SET PADRAO = 0 WHERE ID_MODELO_NFe = ?"), {id});
  }
}

// Holds the key of the row picked, which is what the save writes.
void Form_ParametrizaNFe::cbo_FormaPgto_Click(int indice) { formaPgto_.escolher(*ui->cbo_FormaPgto, indice); }

// Emptying the box is how the user removes the payment terms: the key goes with the text, and the
// save then writes 0.
void Form_ParametrizaNFe::cbo_FormaPgto_Change(const QString& texto) {
  if (texto.isEmpty()) formaPgto_.limpar();
}

void Form_ParametrizaNFe::cbo_CFOP_Item_Click(int indice) { cfop_.escolher(*ui->cbo_CFOP_Item, indice); }

// Same rule as the payment terms: an emptied box drops the CFOP's key.
void Form_ParametrizaNFe::cbo_CFOP_Item_Change(const QString& texto) {
  if (texto.isEmpty()) cfop_.limpar();
}
