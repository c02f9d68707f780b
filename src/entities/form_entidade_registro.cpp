#include "entities/form_entidade_registro.h"

#include <QStyle>

#include "entities/mdl_funcoes_entidade.h"
#include "lookups/form_entidade_pesquisa.h"
#include "lookups/mdl_load.h"
#include "lookups/pesquisa.h"

namespace {

using C = ord::ControleCadastro;
namespace E = MDL_ENTIDADE;
using entidade::atencao;
using ord::kErro;

}  // namespace

RegistroEntidade::RegistroEntidade(QuadroEntidade& quadro, const ControlesRegistroEntidade& controles)
    : ord::ParteDe<QuadroEntidade>(quadro), ui(controles) {
  quadro.responder(*this);
  quadro.travadosNaLinha.responder([this] {
    return std::vector<QWidget*>{ui.cmd_SalvarEntidade, ui.cmd_fechar_registro, ui.cmd_salvar_ObsComerciais};
  });
  quadro.inscricaoEstadual.responder([this] { return ui.txt_IE->text(); });
  // The record's boxes in the order of MDL_ENTIDADE::COLUNAS, the reference
  // boxes last, and the key each reference box holds.
  const std::pair<QWidget*, ord::EscolhaCombo*> ids[] = {
      {ui.cbo_Segmento, &ID_SEGMENTO},          {ui.cbo_RegTributario, &ID_CRT},
      {ui.cbo_FormaPgtoPadrao, &ID_FORMA_PGTO}, {ui.cbo_TransportadoraPadrao, &ID_TRANSP},
      {ui.cbo_Conta_Contabil, &ID_CONTA_CREDITO}, {ui.cbo_Conta_Contabil_Debito, &ID_CONTA_DEBITO}};
  std::vector<QWidget*> caixas = {
      ui.txt_RazaoSocial,  ui.txt_Fantasia,      ui.txt_CNPJ,         ui.txt_IE,           ui.txt_IEST,
      ui.txt_IM,           ui.txt_Suframa,       ui.txt_CNAE,         ui.txt_DtAbertura,   ui.txt_Site,
      ui.txt_EmailNfe,     ui.txt_EmailPrincipal, ui.txt_telefone,    ui.txt_Fax,          ui.txt_ObsEntidade,
      ui.txt_limitePreAprovado, ui.txt_Comissao, ui.txt_ObsComerciais, ui.chk_Cliente,     ui.chk_Fornecedor,
      ui.chk_Colaborador,  ui.chk_Bloquear,      ui.chk_contribuinte, ui.chk_Entidade_MarketPlace,
      ui.chk_Orcamento,    ui.chk_pedido_venda,  ui.chk_faturamento};
  for (const auto& [caixa, id] : ids) caixas.push_back(caixa);
  const std::vector<ord::RegraColuna>& regras = E::COLUNAS();
  if (caixas.size() != regras.size()) qFatal("Form_ENTIDADE: caixas e colunas do participante não batem");
  std::size_t referencia = 0;
  for (std::size_t i = 0; i < regras.size(); ++i) {
    const ord::RegraColuna& r = regras[i];
    QWidget* w = caixas[i];
    if (w->objectName() != r.caixa) qFatal("Form_ENTIDADE: %s fora de ordem", qPrintable(r.caixa));
    // Read and loaded by the record's rules (valoresDoQuadro, carregarQuadro);
    // the component empties each box and holds it to its column's size.
    campos_.push_back(C::campo(w, {.caixa = r.caixa, .tamanho = r.tamanho}));
    if (r.fonte == ord::Fonte::Marca) {
      marcas_.emplace_back(qobject_cast<QCheckBox*>(w), r.coluna);
    } else if (r.fonte != ord::Fonte::Id) {
      textos_.push_back({w, r.coluna});
    } else if (referencia < std::size(ids) && ids[referencia].first == w) {
      referencias_.push_back({w, r.coluna, ids[referencia++].second});
    } else {
      qFatal("Form_ENTIDADE: %s fora de ordem", qPrintable(r.caixa));
    }
  }

  ord::CaixaPesquisa::icone(ui.cmd_salvar_ObsComerciais, QStyle::SP_DialogApplyButton);
  // The record's own handlers run these buttons: the save keeps the frame
  // open on the row, and back switches to the list.
  connect(ui.cmd_SalvarEntidade, &QToolButton::clicked, this, &RegistroEntidade::cmd_SalvarEntidade_Click);
  connect(ui.cmd_fechar_registro, &QToolButton::clicked, this, &RegistroEntidade::cmd_fechar_registro_Click);
  connect(ui.cmd_salvar_ObsComerciais, &QToolButton::clicked, this, &RegistroEntidade::cmd_salvar_ObsComerciais_Click);
  connect(ui.txt_RazaoSocial, &QLineEdit::textChanged, this, &RegistroEntidade::txt_RazaoSocial_Change);
  // Leaving the CNPJ box acts on what was typed; the focus is watched on the boxes themselves.
  ui.txt_CNPJ->installEventFilter(this);
  ui.txt_Fantasia->installEventFilter(this);
  using R = RegistroEntidade;
  ord::ligarCombo(ui.cbo_Segmento, this, &R::cbo_Segmento_Click, &R::cbo_Segmento_Change);
  ord::ligarCombo(ui.cbo_RegTributario, this, &R::cbo_RegTributario_Click, &R::cbo_RegTributario_Change);
  ord::ligarCombo(ui.cbo_FormaPgtoPadrao, this, &R::cbo_FormaPgtoPadrao_Click, &R::cbo_FormaPgtoPadrao_Change);
  ord::ligarCombo(ui.cbo_TransportadoraPadrao, this, &R::cbo_TransportadoraPadrao_Click,
                  &R::cbo_TransportadoraPadrao_Change);
  connect(ui.cbo_Conta_Contabil, &QLineEdit::textChanged, this, &R::cbo_Conta_Contabil_Change);
  connect(ui.cbo_Conta_Contabil_Debito, &QLineEdit::textChanged, this, &R::cbo_Conta_Contabil_Debito_Change);
}

void RegistroEntidade::carregarListas() {
  recarregarTransportadoras();
  ord::semFalha([this] { MDL_LOAD::LOAD_COMBO_FORMA_PGTO(*ui.cbo_FormaPgtoPadrao); });
  ord::semFalha([this] { MDL_LOAD::LOAD_COMBO_CRT(*ui.cbo_RegTributario); });
  ord::semFalha([this] { MDL_LOAD::LOAD_COMBO_SEGMENTO_MERCADO(*ui.cbo_Segmento); });
}

void RegistroEntidade::recarregarTransportadoras() {
  // The carrier held by an open frame stays held.
  const QSignalBlocker bloqueio(ui.cbo_TransportadoraPadrao);
  const QString texto = ui.cbo_TransportadoraPadrao->currentText();
  ord::semFalha([this] { MDL_LOAD::LOAD_COMBO_FORNECEDORES(*ui.cbo_TransportadoraPadrao); });
  ui.cbo_TransportadoraPadrao->setEditText(texto);
}

void RegistroEntidade::descreverQuadro(C::Descricao& d) {
  d.campos = std::move(campos_);
  d.quadro = ui.frame_Cadastro;
  d.salvar = ui.cmd_SalvarEntidade;
  d.fechar = ui.cmd_fechar_registro;
}

void RegistroEntidade::aoLimpar() {
  cnpjConferido_.clear();
  for (const Caixa& r : referencias_) r.id->limpar();
  // A new participant is an ICMS taxpayer unless the user says otherwise.
  ui.chk_contribuinte->setChecked(true);
  // The lists of the participant that was on screen go with it.
  Q_EMIT quadro_.listasLimpas();
}

bool RegistroEntidade::valoresDoQuadro(ord::Valores& valores) {
  E::Quadro q;
  for (const auto& t : textos_) q.textos.insert(t.coluna, C::textoDe(t.caixa));
  for (const auto& [caixa, coluna] : marcas_) q.marcas.insert(coluna, caixa->isChecked());
  for (const Caixa& r : referencias_) q.ids.insert(r.coluna, r.id->id());
  try {
    valores = E::VALORES(q);
  } catch (const E::ValorInvalido& e) {
    atencao(e.texto());
    for (const auto& t : textos_) {
      if (t.coluna == e.coluna()) t.caixa->setFocus(Qt::OtherFocusReason);
    }
    return false;
  }
  return true;
}

void RegistroEntidade::carregarQuadro(const ord::Linha& linha) {
  const E::Quadro q = E::CARREGAR(linha);
  for (const auto& t : textos_) C::definirTexto(t.caixa, q.texto(t.coluna));
  for (const auto& [caixa, coluna] : marcas_) caixa->setChecked(q.marcas.value(coluna));
  for (const Caixa& r : referencias_) {
    // The text first, quietly: a reference whose text cannot be read shows
    // an empty box and still keeps its ID for the next save.
    if (auto* cbo = qobject_cast<QComboBox*>(r.caixa)) {
      ord::mostrarNaCombo(cbo, q.nomes.value(r.coluna), Qt::MatchFixedString);
    } else {
      const QSignalBlocker bloqueio(r.caixa);
      C::definirTexto(r.caixa, q.nomes.value(r.coluna));
    }
    r.id->definir(q.ids.value(r.coluna), q.nomes.value(r.coluna));
  }
}

void RegistroEntidade::TRAVA_BOTOES_ENTIDADE() {
  const bool existe = Alterando();
  // The address and contact buttons first, then the notice settings.
  Q_EMIT quadro_.botoesTravados(existe);
  ui.frm_onde_mostrar->setEnabled(existe);
  ui.cmd_salvar_ObsComerciais->setEnabled(existe);
}

void RegistroEntidade::mostrarNovo() {
  ui.SSTab1->setCurrentIndex(0);
  ui.txt_RazaoSocial->setFocus(Qt::OtherFocusReason);
}

bool RegistroEntidade::SALVAR_ENTIDADE() {
  if (!quadro_.entidades().salvar()) return false;
  quadro_.definirDocumento(quadro_.entidades().idGravado());
  return true;
}

void RegistroEntidade::cmd_SalvarEntidade_Click() {
  if (!quadro_.entidades().quadroAberto()) return;
  // The focus moves the save makes itself (to the box a bad value came from,
  // to the first box on the reload) run no focus-out check.
  const QScopedValueRollback guarda(quadro_.perguntando, true);
  // The picture button takes no focus: a CNPJ box still holding it has not
  // been left, so its check runs first, as leaving it would have (duplicate
  // question, lookup offer, validity); a No to the duplicate question empties
  // the box and nothing is written.
  if (ui.txt_CNPJ->hasFocus() && !txt_CNPJ_LostFocus()) return;
  if (ui.txt_RazaoSocial->text().isEmpty()) return atencao(QStringLiteral("Preencha o campo Razão Social."));
  if (ui.txt_CNPJ->text().isEmpty()) return atencao(QStringLiteral("Preencha o campo CNPJ/CPF."));
  if (!ui.chk_Cliente->isChecked() && !ui.chk_Fornecedor->isChecked() && !ui.chk_Colaborador->isChecked()) {
    return atencao(QStringLiteral("Escolha uma das opções:\r\n- Cliente\r\n- Fornecedor\r\n- Colaborador"));
  }
  // Told only after the commit; a failure was shown and left the frame as typed.
  if (!SALVAR_ENTIDADE()) return;
  // The frame shows what the table now holds (the trade name "********" of an
  // empty box); the number saved was checked already.
  const QString conferido = cnpjConferido_;
  CARREGA_ENTIDADES_EDITANDO();
  if (ui.txt_CNPJ->text() == conferido) cnpjConferido_ = conferido;
  ord::aviso(QStringLiteral("Salvo com Sucesso"), ord::Icone::Informacao, QStringLiteral("SALVANDO"));
  TRAVA_BOTOES_ENTIDADE();
  Q_EMIT quadro_.listasPedidas();
  // Other screens pick the new or changed participant at once.
  ord::Pesquisa::dialogoEntidade()->CARREGA_LISTVIEW_ENTIDADES_PESQUISA();
}

void RegistroEntidade::cmd_fechar_registro_Click() {
  // Nothing is saved: what was typed since the last save is dropped.
  quadro_.entidades().fecharQuadroClick();
  Q_EMIT quadro_.registroFechado();
}

void RegistroEntidade::txt_RazaoSocial_Change(const QString& texto) {
  // A new participant's trade name follows its legal name until the user types one.
  if (!Alterando()) ui.txt_Fantasia->setText(texto);
}

void RegistroEntidade::txt_Fantasia_GotFocus() { ui.txt_Fantasia->selectAll(); }

bool RegistroEntidade::eventFilter(QObject* alvo, QEvent* ev) {
  if (alvo == ui.txt_Fantasia && ev->type() == QEvent::FocusIn) {
    txt_Fantasia_GotFocus();
  } else if (alvo == ui.txt_CNPJ) {
    quadro_.aoSairDe(ui.txt_CNPJ, ev, [this] { txt_CNPJ_LostFocus(); });
  }
  return QObject::eventFilter(alvo, ev);
}

bool RegistroEntidade::txt_CNPJ_LostFocus() {
  const QString texto = ui.txt_CNPJ->text();
  if (texto.isEmpty() || texto == cnpjConferido_) return true;
  const E::Verificacao v = E::VERIFICA_DOCUMENTO(texto);
  bool duplicado = false;
  // A failure is told; the check changes nothing.
  if (!ord::semFalha([&] { duplicado = MDL_FUNCOES_ENTIDADE::VERIFICA_CNPJ_DUPLICADO(texto, quadro_.documento()); })) {
    return true;
  }
  cnpjConferido_ = texto;
  if (duplicado &&
      !ord::pergunta(
          QStringLiteral("Esse CNPJ/CPF já foi cadastrado.\r\n\r\nDeseja mesmo assim cadastrar um CNPJ/CPF igual"),
          QStringLiteral("EXCLUINDO"))) {
    // The number is dropped: nothing more is said about it, until it is typed again.
    cnpjConferido_.clear();
    ui.txt_CNPJ->clear();
    ui.txt_CNPJ->setFocus(Qt::OtherFocusReason);
    return false;
  }
  if (v.valido && v.tipo == E::Documento::CNPJ) {
    const QString pesquisar = QStringLiteral("Deseja pesquisar as informações desse CNPJ na Internet ?");
    if (ord::pergunta(pesquisar, QStringLiteral("CNPJ"))) CARREGAR_DADOS_PELO_CNPJ();
  } else if (!v.valido) {
    atencao(QStringLiteral("Esse CNPJ/CPF NÃO é Válido."));
  }
  return true;
}

void RegistroEntidade::CARREGAR_DADOS_PELO_CNPJ() {
  const E::RespostaCnpj r = E::CONSULTA_CNPJ(MDL_FUNCOES_ENTIDADE::CNPJ_SEM_MASCARA(ui.txt_CNPJ->text()));
  if (!r.ok()) return ord::erro(r.erro, kErro);
  ui.txt_RazaoSocial->setText(r.nome);
  ui.txt_Fantasia->setText(r.fantasia);
  ui.txt_DtAbertura->setText(r.abertura);
  ui.txt_telefone->setText(r.telefone);
  ui.txt_EmailPrincipal->setText(r.email);
  Q_EMIT quadro_.enderecoDoCnpj(r.cep, r.numero, r.complemento);
}
