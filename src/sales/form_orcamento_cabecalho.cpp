/*
 * Runs the header of a quote: its boxes, its client with contact and address, and the register
 * that lists, opens and saves quotes. One table of bindings joins the fields of O::Cabecalho to
 * the boxes and serves both loading and saving. Opening goes through abrir, which loads the row,
 * refills the combos that depend on the client and tells the frame which quote is open. Saving
 * goes through ler, gravar and depoisDeSalvar, which pass on through two flags what changed. Keys
 * are held beside the boxes in cliente_ and the combo choices, so box and key must change
 * together.
 */
#include <QSignalBlocker>
#include <QStyle>

#include <functional>

#include "entities/mdl_funcoes_entidade.h"
#include "foundation/mdl_globais.h"
#include "lookups/mdl_load.h"
#include "lookups/pesquisa.h"
#include "platform/formato.h"
#include "platform/telas.h"
#include "sales/campos_vendas.h"
#include "sales/form_orcamento_cabecalho.h"

namespace G = MDL_GLOBAIS;
namespace O = MDL_ORCAMENTO;
using C = ord::ControleCadastro;
using vendas::carregarOuAvisar;
using vendas::escolherTexto;

namespace {

using ord::kErro;
// Identifies this screen to the participant search and to the client notice check; the receiver is
// registered and removed under the same name.
const QString kTela = QStringLiteral("Form_Orcamento");

// The workstation's currency format.
QString moeda(double v) { return QStringLiteral("R$ ") + ord::formatarMoeda(v); }

QString textoValores(double produtos, double frete) {
  return QStringLiteral("Valores do Produto : ") + moeda(produtos) + QStringLiteral("\nValores de Frete : ") +
         moeda(frete);
}

}  // namespace

CabecalhoOrcamento::CabecalhoOrcamento(QuadroOrcamento& quadro, const ControlesCabecalhoOrcamento& controles)
    : ParteOrcamento(quadro), ui(controles) {
  // The cast picks the base class under which the frame gets this part.
  quadro.responder(static_cast<CabecalhoDoOrcamento&>(*this));
  ord::Coluna valor = ord::Coluna::numero(QStringLiteral("Valor"), QStringLiteral("Valor_Total"), 1700,
                                          QStringLiteral("###,##0.00"));
  // A null total gives a blank cell, not a zero. The list shows Valor_Total without freight, while
  // the open header adds it: 100 with 20 of freight is 100 in the list and 120 in the header.
  valor.calculada = [](const ord::LinhaLista& l) {
    return l.nulo(QStringLiteral("Valor_Total")) ? QString() : moeda(l.numero(QStringLiteral("Valor_Total")));
  };
  using Cab = O::Cabecalho;
  // The returned function runs after this one has ended, so it copies the box pointer and the text
  // function. The choice is held by reference, which works because it is a member of this part.
  const auto chave = [&](QComboBox* cbo, ord::EscolhaCombo& escolha, std::function<QString(qint64)> texto) {
    return [cbo, &escolha, texto](const QString& coluna) {
      return vendas::campoChaveDaCombo(cbo, coluna, escolha, texto);
    };
  };
  const auto soLimpa = [](QWidget* w) { return ord::VinculoLinha<Cab>::Ligacao(ord::campoSoLimpa(w)); };
  // The boxes with no field the frame only empties: the screen shows them
  // from other reads (the quote's number and date, the client's document,
  // the contact's and address's data, the total).
  vinculo_.emplace(ord::VinculoLinha<Cab>(
      O::COLUNAS_CABECALHO(),
      {
          {&Cab::tipoFrete,
           [&](const QString& coluna) { return C::campo(ui.cbo_TipoFrete, {.coluna = coluna, .tamanho = 100}); }},
          {&Cab::obs, [&](const QString& coluna) { return C::campoTexto(ui.txt_ObsOrcamento, coluna); }},
          {&Cab::status,
           [&](const QString& coluna) { return C::campo(ui.cbo_Status, {.coluna = coluna, .tamanho = 50}); }},
          {&Cab::prazo,
           [&](const QString& coluna) {
             return C::campoData(ui.txt_prazo_orcamento, coluna,
                                 {QStringLiteral("Adicione uma Data de Prazo Válida."), kErro});
           }},
          {&Cab::descontoGeral,
           [&](const QString& coluna) {
             C::Campo c = C::campo(ui.txt_desconto_Geral,
                                   ord::regraNumero(coluna, QStringLiteral("Desconto %"), QString()),
                                   {.titulo = kErro});
             // Shown as the number it is, "0" for none.
             c.carregar = [coluna](const ord::Linha& l) { return ord::textoSimples(l.numero(coluna)); };
             return c;
           }},
          {&Cab::prazoEntregaPadrao,
           [&](const QString& coluna) {
             return vendas::campoDias(ui.txt_prazo_Entrega_Padrao, coluna, QStringLiteral("Pzo.Entrega (dias)"),
                                      {ord::mensagemNumeroInvalido(QStringLiteral("Pzo.Entrega (dias)")), kErro});
           }},
          {&Cab::diasUteisPadrao,
           [&](const QString& coluna) { return C::campoMarca(ui.chk_dias_uteis_padrao, coluna); }},
          soLimpa(ui.txt_num_orcamento),
          soLimpa(ui.txt_DataAbertura),
          // The client is chosen through the participant search into a read-only box.
          {&Cab::idEntidade,
           [&](const QString& coluna) {
             // The box shows a name, and the key lives in cliente_. Code that changes one has to
             // change the other, or the save would write a client that isn't the one shown.
             return ord::campoChaveMostrada(ui.txt_cliente, coluna, cliente_,
                                            [](qint64 id) { return MDL_LOAD::RETORNA_NOME_ENTIDADE(id, 0); });
           }},
          soLimpa(ui.txt_CNPJ),
          {&Cab::idEndereco,
           chave(ui.cbo_Tipo_End, endereco_, [](qint64 id) { return MDL_LOAD::RETORNA_TIPO_ENDERECO(id); })},
          soLimpa(ui.txt_Pais),
          soLimpa(ui.txt_UF),
          soLimpa(ui.txt_Municipio),
          {&Cab::idContato, chave(ui.cbo_contato, contato_, [](qint64 id) { return MDL_LOAD::RETORNA_CONTATO(id); })},
          soLimpa(ui.txt_DepartamentoContato),
          soLimpa(ui.txt_CargoContato),
          soLimpa(ui.txt_EmailContato),
          soLimpa(ui.txt_telefone),
          {&Cab::idFormaPgto,
           chave(ui.cbo_FormaPgtoPadrao, formaPgto_, [](qint64 id) { return MDL_LOAD::RETORNA_FORMA_PGTO(id); })},
          {&Cab::idTransportadora,
           chave(ui.cbo_Entidade_Tranps, transportadora_,
                 [](qint64 id) { return MDL_LOAD::RETORNA_NOME_ENTIDADE(id, 0); })},
          soLimpa(ui.txt_total_orcamento),
      }));
  // The list reads from the joined query, while tabela names the quote's own table. The left joins
  // keep quotes that have no client or contact, and COALESCE gives 0 for a quote without live
  // items, which the grouped read leaves out. Grouping before the join keeps one row per quote.
  orcamentos_ = new C(
      {
          .tabela = O::TABELA_ORCAMENTO(),
          // The items counted by one grouped read, beside the quote's client and contact.
          .fonte = QStringLiteral(
              "(SELECT O.ID_ORCAMENTO, O.ID_EMPRESA, O.ID_ENTIDADE, O.EXCLUIDO, O.DATA_CADASTRO, O.Valor_Total, "
              "O.Prazo, O.Status, O.N_Pedido_Venda, E.RazaoSocial, C.Nome, COALESCE(N.QTDE, 0) AS QTDE_ITENS "
              "FROM ORCAMENTO O LEFT JOIN ENTIDADE E ON E.ID_ENTIDADE = O.ID_ENTIDADE "
              "LEFT JOIN ENTIDADE_CONTATO C ON C.ID_ENTIDADE_CONTATO = O.ID_ENTIDADE_CONTATO "
              "LEFT JOIN (SELECT ID_ORCAMENTO, COUNT(*) AS QTDE FROM ORCAMENTO_ITENS WHERE EXCLUIDO = 0 "
              "GROUP BY ID_ORCAMENTO) N ON N.ID_ORCAMENTO = O.ID_ORCAMENTO) X"),
          .ordem = QStringLiteral("ID_ORCAMENTO DESC"),
          .lista = ui.lstv_Orcamentos,
          .quadro = ui.Frame_Cabecalho,
          .adicionar = ui.cmd_NovoRegistro,
          .excluir = ui.cmd_EXCLUIR,
          .salvar = ui.cmd_SalvarOrcamento,
          .fechar = ui.cmd_fechar_registro,
          .colunas =
              {
                  ord::Coluna::texto(QStringLiteral("OR"), QStringLiteral("ID_ORCAMENTO"), 900, Qt::AlignCenter),
                  ord::Coluna::data(QStringLiteral("Data"), QStringLiteral("DATA_CADASTRO"), 1300, Qt::AlignCenter),
                  ord::Coluna::texto(QStringLiteral("Itens"), QStringLiteral("QTDE_ITENS"), 800, Qt::AlignCenter),
                  valor,
                  ord::Coluna::texto(QStringLiteral("Cliente"), QStringLiteral("RazaoSocial"), 4200),
                  ord::Coluna::texto(QStringLiteral("Contato"), QStringLiteral("Nome"), 2500),
                  ord::Coluna::data(QStringLiteral("Valido até"), QStringLiteral("Prazo"), 1400, Qt::AlignCenter),
                  ord::Coluna::texto(QStringLiteral("Status"), QStringLiteral("Status"), 2000),
                  ord::Coluna::texto(QStringLiteral("Ped. Venda"), QStringLiteral("N_Pedido_Venda"), 1200,
                                     Qt::AlignCenter),
              },
          .campos = vinculo_->campos(),
          .filtraEmpresa = true,
          .focaPrimeiroCampo = false,
          .todasAsTeclas = true,  // its key-release handler runs for every key
          .botoesDaTela = ord::BotaoDaTela::Adicionar | ord::BotaoDaTela::Excluir | ord::BotaoDaTela::Salvar |
                          ord::BotaoDaTela::Fechar | ord::BotaoDaTela::DuploClique,
          .tituloErro = kErro,
      },
      *this,
      this);
  quadro_.registrarCabecalho(*orcamentos_, ord::QuadroDocumento::Aberto::qualquer, ord::QuadroDocumento::Documento::doQuadro);

  // The buttons named in botoesDaTela are wired here, because the screen has work of its own
  // around the register's: adding and closing, for example, call the register's click method and
  // then switch frames and tell the other parts.
  connect(ui.cmd_NovoRegistro, &QToolButton::clicked, this, &CabecalhoOrcamento::cmd_NovoRegistro_Click);
  connect(ui.cmd_SalvarOrcamento, &QToolButton::clicked, this, &CabecalhoOrcamento::cmd_SalvarOrcamento_Click);
  connect(ui.cmd_fechar_registro, &QToolButton::clicked, this, &CabecalhoOrcamento::cmd_fechar_registro_Click);
  connect(ui.cmd_EXCLUIR, &QAbstractButton::clicked, this, &CabecalhoOrcamento::cmd_EXCLUIR_Click);
  connect(ui.cmd_Busca_entidade, &QToolButton::clicked, this, &CabecalhoOrcamento::cmd_Busca_entidade_Click);
  connect(ui.cmd_Avisos, &QToolButton::clicked, this, &CabecalhoOrcamento::cmd_Avisos_Click);
  // textChanged also fires when code changes the text, so emptying the box in any way drops the
  // key too.
  connect(ui.txt_cliente, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (t.isEmpty()) cliente_ = 0;
  });
  // activated fires when the user picks an item, not when code selects one, so code that chooses a
  // contact has to load its details itself. The old details are cleared first because
  // CARREGA_DADOS_CONTATO leaves the boxes untouched when it finds no key or no row.
  connect(ui.cbo_contato, &QComboBox::activated, this, [this](int i) {
    contato_.escolher(*ui.cbo_contato, i);
    LIMPA_TEXT_CONTATO();
    CARREGA_DADOS_CONTATO();
  });
  // Typing part of a name keeps the choice; it is dropped, with the details, once the text is
  // empty.
  connect(ui.cbo_contato, &QComboBox::editTextChanged, this, [this](const QString& t) {
    if (!t.isEmpty()) return;
    contato_.limpar();
    LIMPA_TEXT_CONTATO();
  });
  connect(ui.cbo_Tipo_End, &QComboBox::activated, this, [this](int i) {
    endereco_.escolher(*ui.cbo_Tipo_End, i);
    LIMPA_TEXT_ENDERECO();
    CARREGA_DADOS_ENDERECO();
  });
  connect(ui.cbo_Tipo_End, &QComboBox::editTextChanged, this, [this](const QString& t) {
    if (!t.isEmpty()) return;
    endereco_.limpar();
    LIMPA_TEXT_ENDERECO();
  });
  for (const auto& [cbo, escolha] : {std::pair{ui.cbo_FormaPgtoPadrao, &formaPgto_},
                                      std::pair{ui.cbo_Entidade_Tranps, &transportadora_}}) {
    // The pointers are copied into the lambda because the loop's own variables are gone by the
    // time a signal arrives.
    connect(cbo, &QComboBox::activated, this, [c = cbo, e = escolha](int i) { e->escolher(*c, i); });
    ord::soltarAoEsvaziar(cbo, *escolha, this);
  }
  connect(ui.cbo_OBS_Cadastrada, &QComboBox::activated, this, &CabecalhoOrcamento::cbo_OBS_Cadastrada_Click);
  ord::CaixaPesquisa::icone(ui.cmd_Busca_entidade, QStyle::SP_FileDialogContentsView);
  ord::CaixaPesquisa::icone(ui.cmd_Avisos, QStyle::SP_MessageBoxWarning);
  // The receiver holds this part's pointer, so it must not outlive the screen; the connection
  // below removes it.
  ord::Pesquisa::registrarRecebedor(ord::Pesquisa::Dialogo::Entidade, kTela,
                                    [this](qint64 id) { RECEBE_ID_PARTICIPANTE(id); });
  // The lambda captures nothing, so it can run while the screen is being torn down without
  // touching this part.
  connect(&quadro.tela(), &QObject::destroyed,
          [] { ord::Pesquisa::removerRecebedor(ord::Pesquisa::Dialogo::Entidade, kTela); });
}

bool CabecalhoOrcamento::confirmarExclusao(qint64 id, const ord::LinhaLista&) {
  // The question names the quote that is deleted: the one selected.
  return ord::pergunta(QStringLiteral("Orçamento : ") + QString::number(id) +
                           QStringLiteral("\n\nAtenção!! Deseja realmente Excluir esse Orçamento?"),
                       QStringLiteral("EXCLUINDO"));
}

void CabecalhoOrcamento::aoAdicionar() {
  // Shown to the user only: the box has no field in the binding table, so the save doesn't take
  // the date from it.
  ui.txt_DataAbertura->setText(G::DATA_SISTEMA_TEXTO());
  ui.lbl_Valores->setText(textoValores(0, 0));
  ui.cmd_Avisos->hide();
}

// The module writes the row and, when the default term changed, the items'
// terms, in the save's transaction, from the values read above.
qint64 CabecalhoOrcamento::gravar(ord::Banco& b, O::Cabecalho& orcamento, qint64 id, const ord::Carimbo& carimbo) {
  // ler fills the company and what the boxes hold, so the row's key, which the register knows, is
  // added here.
  orcamento.idOrcamento = id;
  return O::GRAVAR_CABECALHO(b, orcamento, carimbo);
}

void CabecalhoOrcamento::iniciar() {
  // One guarded call per combo, so that a list that fails to load is reported and the others are
  // still filled.
  carregarOuAvisar([&] { MDL_LOAD::LOAD_COMBO_ENTIDADES(*ui.cbo_Entidade_Tranps, 0, 2); });
  carregarOuAvisar([&] { MDL_LOAD::LOAD_COMBO_FORMA_PGTO(*ui.cbo_FormaPgtoPadrao); });
  carregarOuAvisar([&] { MDL_LOAD::LOAD_COMBO_TERMOS_FISCAIS(*ui.cbo_OBS_Cadastrada); });
  orcamentos_->iniciar();
  ui.Frame_Orcamento->show();
  ui.Frame_Orcamento->raise();
}

// Opens a stored quote, from the list or again after a save. editar has to come first: it fills
// the client, contact and address keys that the next steps use. The other parts are then told the
// key, and the frame with the list is hidden to uncover the header. When the key is 0 or the
// register can't open the row, it returns false and leaves the frames and the other parts as they
// were.
bool CabecalhoOrcamento::abrir(qint64 id) {
  if (id == 0 || !orcamentos_->editar(id)) return false;
  recarregarContatoEndereco();
  Q_EMIT quadro_.orcamentoDefinido(id);
  // Here the button alone shows that there is a notice; the message of avisoCliente comes when a
  // client is picked in the search.
  ui.cmd_Avisos->setVisible(MDL_FUNCOES_ENTIDADE::VERIFICA_AVISO_CLIENTE(cliente_, kTela));
  ui.Frame_Orcamento->hide();
  quadro_.lista().CARREGA_LISTVIEW_ITENS_ORCAMENTO_TELA_INICIAL();
  return true;
}

void CabecalhoOrcamento::cmd_Busca_entidade_Click() { ord::Pesquisa::abrirEntidade(kTela); }

// The participant search answers here in two situations. With no quote open, the pick filters the
// list of quotes; with one open, it becomes the quote's client, and what belonged to the former
// client is replaced. The notice check at the end runs in both.
void CabecalhoOrcamento::RECEBE_ID_PARTICIPANTE(qint64 idEntidade) {
  if (!aberto()) {
    quadro_.lista().filtrarPorCliente(idEntidade);
  } else {
    {
      // The box's handler sets cliente_ to 0 on an empty text, so signals are held back while the
      // name goes in, and the key is stored afterwards.
      const QSignalBlocker b(ui.txt_cliente);
      ui.txt_cliente->setText(MDL_LOAD::RETORNA_NOME_ENTIDADE(idEntidade, 0));
    }
    cliente_ = idEntidade;
    CARREGA_CNPJ_ENTIDADE();
    // Emptied before the new client's proposals are read, so that a client with no carrier or
    // payment terms of its own doesn't keep those of the former one.
    C::esvaziar(ui.cbo_Entidade_Tranps);
    C::esvaziar(ui.cbo_FormaPgtoPadrao);
    // Both proposals share one try: when the carrier read throws, the payment terms aren't read
    // either, and both boxes stay empty. The client itself is already set and remains.
    try {
      const qint64 transp = BUSCAR_ID_TRANSP(idEntidade);
      if (transp > 0) {
        escolherTexto(ui.cbo_Entidade_Tranps, transportadora_, transp, MDL_LOAD::RETORNA_NOME_ENTIDADE(transp, 0));
      }
      const qint64 fp = MDL_LOAD::RETORNA_ID_FORMA_PGTO_ENTIDADE(idEntidade);
      if (fp > 0) escolherTexto(ui.cbo_FormaPgtoPadrao, formaPgto_, fp, MDL_LOAD::RETORNA_FORMA_PGTO(fp));
    } catch (const ord::NaoEncontrado&) {
      // A participant without a row proposes nothing.
    } catch (const ord::ErroBanco& e) {
      ord::erro(e.texto(), kErro);
    }
    // The saved texts belong to the former client. Left in place, they would make the reload
    // choose that client's contact and address again under the new one.
    contatoSalvo_.clear();
    tipoEndSalvo_.clear();
    recarregarContatoEndereco();
  }
  avisoCliente(idEntidade);
}

void CabecalhoOrcamento::avisoCliente(qint64 idEntidade) {
  const bool aviso = MDL_FUNCOES_ENTIDADE::VERIFICA_AVISO_CLIENTE(idEntidade, kTela);
  ui.cmd_Avisos->setVisible(aviso);
  if (aviso) {
    ord::aviso(QStringLiteral("Cliente com Observações Comerciais a serem revisadas. Clique no Botão de Alerta!"),
               ord::Icone::Exclamacao, QStringLiteral("ATENÇÃO."));
  }
}

void CabecalhoOrcamento::cmd_Avisos_Click() {
  // The client is handed over through this variable and not as an argument, so it has to be set
  // before the form is opened.
  ID_ENTIDADE_AVISO = cliente_;
  ord::Telas::abrir(QStringLiteral("Form_Avisos"));
}

// Runs when the register empties its frame. It drops the keys and saved texts, so nothing of the
// last quote can reach the next save, and then puts in the values a new quote starts with: status
// open, no discount, a term of 0 days and working days ticked. The status box is hidden on this
// screen, so the user can't fill it in and its starting text has to come from here.
void CabecalhoOrcamento::aoLimpar() {
  contatoSalvo_.clear();
  tipoEndSalvo_.clear();
  cliente_ = 0;
  endereco_.limpar();
  contato_.limpar();
  formaPgto_.limpar();
  transportadora_.limpar();
  C::definirTexto(ui.cbo_Status, QStringLiteral("Em Aberto"));
  ui.txt_desconto_Geral->setText(QStringLiteral("0,00"));
  ui.txt_prazo_Entrega_Padrao->setText(QStringLiteral("0"));
  ui.chk_dias_uteis_padrao->setChecked(true);
}

void CabecalhoOrcamento::LIMPA_TEXT_CONTATO() {
  for (QLineEdit* e : {ui.txt_DepartamentoContato, ui.txt_CargoContato, ui.txt_EmailContato, ui.txt_telefone}) {
    e->clear();
  }
}

void CabecalhoOrcamento::LIMPA_TEXT_ENDERECO() {
  for (QLineEdit* e : {ui.txt_Pais, ui.txt_UF, ui.txt_Municipio}) e->clear();
}

void CabecalhoOrcamento::CARREGA_CNPJ_ENTIDADE() {
  // The same lookup gives the name with 0 as its second argument and the client's document with 2.
  // It reads cliente_, which must be set before the call.
  ui.txt_CNPJ->setText(MDL_LOAD::RETORNA_NOME_ENTIDADE(cliente_, 2));
}

void CabecalhoOrcamento::CARREGA_DADOS_CONTATO() {
  // Without a key or a row the boxes keep what they hold, so callers clear them first.
  const qint64 id = contato_.chave(*ui.cbo_contato);
  if (id == 0) return;
  carregarOuAvisar([&] {
    const auto l = ord::CONEXAO_BANCO().primeira(
        QStringLiteral("SELECT * FROM ENTIDADE_CONTATO WHERE ID_ENTIDADE_CONTATO = ?"), {id});
    if (!l) return;
    ui.txt_DepartamentoContato->setText(l->texto(QStringLiteral("Departamento")));
    ui.txt_CargoContato->setText(l->texto(QStringLiteral("Cargo")));
    ui.txt_EmailContato->setText(l->texto(QStringLiteral("Email")));
    // The separators stay when a number is missing: a contact with just the telephone 1234 is
    // shown as "1234 /  / ".
    ui.txt_telefone->setText(l->texto(QStringLiteral("Telefone")) + QStringLiteral(" / ") +
                              l->texto(QStringLiteral("Celular")) + QStringLiteral(" / ") +
                              l->texto(QStringLiteral("Radio")));
  });
}

void CabecalhoOrcamento::CARREGA_DADOS_ENDERECO() {
  const qint64 id = endereco_.chave(*ui.cbo_Tipo_End);
  if (id == 0) return;
  carregarOuAvisar([&] {
    const auto l = ord::CONEXAO_BANCO().primeira(
        QStringLiteral("SELECT * FROM ENTIDADE_ENDERECO WHERE ID_ENTIDADE_END = ?"), {id});
    if (!l) return;
    // The row holds keys, and a lookup turns each one into a name. If a later lookup fails, the
    // boxes already filled stay filled.
    ui.txt_Municipio->setText(MDL_LOAD::RETORNA_CIDADE(l->inteiro(QStringLiteral("ID_CIDADE"))));
    ui.txt_UF->setText(MDL_LOAD::RETORNA_UF(l->inteiro(QStringLiteral("ID_ESTADO"))));
    ui.txt_Pais->setText(MDL_LOAD::RETORNA_PAIS(l->inteiro(QStringLiteral("ID_PAIS"))));
  });
}

// The client's contacts and address types refilled, the loaded ones chosen again.
void CabecalhoOrcamento::recarregarContatoEndereco() {
  // Copied before the combos are refilled, because emptying them can fire the editTextChanged
  // handlers above, which clear these very choices.
  const QString contatoTexto = contatoSalvo_;
  const QString enderecoTexto = tipoEndSalvo_;
  const qint64 idContato = contato_.id();
  const qint64 idEndereco = endereco_.id();
  carregarOuAvisar([&] { MDL_LOAD::LOAD_COMBO_CONTATOS_ENTIDADE(*ui.cbo_contato, cliente_); });
  carregarOuAvisar([&] { MDL_LOAD::LOAD_COMBO_TIPOS_ENDERECO(*ui.cbo_Tipo_End, cliente_); });
  // A combo that was empty selects its first item as soon as one is added, so both are emptied
  // again. Without this, a quote with no contact would show the first one of its client.
  C::esvaziar(ui.cbo_contato);
  C::esvaziar(ui.cbo_Tipo_End);
  if (!contatoTexto.isEmpty()) escolherTexto(ui.cbo_contato, contato_, idContato, contatoTexto);
  if (!enderecoTexto.isEmpty()) escolherTexto(ui.cbo_Tipo_End, endereco_, idEndereco, enderecoTexto);
  // The details come last, from whatever was chosen just above: cleared for a quote with no
  // contact or address, loaded for the others.
  LIMPA_TEXT_CONTATO();
  LIMPA_TEXT_ENDERECO();
  CARREGA_DADOS_CONTATO();
  CARREGA_DADOS_ENDERECO();
}

void CabecalhoOrcamento::carregarQuadro(const ord::Linha& l) {
  // Must come first: it fills cliente_ and the combo choices, and the document and the saved texts
  // below are read from them.
  orcamentos_->carregarPadrao(l);
  const qint64 id = l.inteiro(QStringLiteral("ID_ORCAMENTO"));
  ui.txt_num_orcamento->setText(QString::number(id));
  ui.txt_DataAbertura->setText(ord::dataBr(l.data(QStringLiteral("DATA_CADASTRO"))));
  CARREGA_CNPJ_ENTIDADE();
  // The client's contacts and address types are listed once the quote is
  // open: the loaded ones are chosen again among them by these texts.
  contatoSalvo_ = contato_.texto();
  tipoEndSalvo_ = endereco_.texto();
  mostrarValores(l);
}

// Gives the register the values to save; nullopt stops the save, either because a box didn't pass
// its rule or because the stored header couldn't be compared.
std::optional<O::Cabecalho> CabecalhoOrcamento::ler() {
  // The header as its boxes hold it, each read by its box's rule above; the
  // module writes the row from this alone.
  std::optional<O::Cabecalho> caixas = vinculo_->ler(*orcamentos_, {.idEmpresa = G::ID_EMPRESA_LOGADA});
  if (!caixas) return std::nullopt;
  O::Cabecalho& cabecalho = *caixas;
  // Reset before the early return below, so that a new quote doesn't inherit the answer of an
  // earlier save and offer a discount to items it doesn't have.
  DESCONTO_ALTERADO = false;
  PRAZO_PADRAO_ALTERADO = false;
  if (!orcamentos_->alterando()) return cabecalho;
  // What the items follow is compared with the stored header, as the save
  // is about to write it.
  const bool lido = ord::semFalha([&] {
    const O::MudancasCabecalho m = O::MUDANCAS_DO_CABECALHO(ord::CONEXAO_BANCO(), orcamentos_->idEdicao(), cabecalho);
    // The two changes take different ways to the items. The delivery term travels with the header
    // in propagarPrazo and is written in the same transaction; the discount needs the user's
    // consent, so its flag waits for depoisDeSalvar.
    DESCONTO_ALTERADO = m.desconto;
    PRAZO_PADRAO_ALTERADO = m.prazoPadrao;
    cabecalho.propagarPrazo = PRAZO_PADRAO_ALTERADO;
  });
  // Without the comparison, the save could write a new term and leave the items on the old one, so
  // it doesn't go on.
  if (!lido) return std::nullopt;
  return cabecalho;
}

// Reads the row again after the items have changed its totals, but shows just the money, so edits
// not yet saved in the other boxes are kept. An unsaved quote has key 0 and no row to read.
void CabecalhoOrcamento::CARREGA_CABECALHO_ORCAMENTO_EDITANDO() {
  const qint64 id = orcamentoAberto();
  if (id == 0) return;
  carregarOuAvisar([&] {
    if (const auto l = ord::CONEXAO_BANCO().primeira(QStringLiteral("SELECT * FROM ORCAMENTO WHERE ID_ORCAMENTO = ?"),
                                                     {id})) {
      mostrarValores(*l);
    }
  });
}

void CabecalhoOrcamento::mostrarValores(const ord::Linha& l) {
  const double total = l.numero(QStringLiteral("Valor_Total"));
  const double frete = l.numero(QStringLiteral("Valor_Frete"));
  // The box adds freight to the total, while the label shows the two apart: 1000 and 50 give 1050
  // in the box. A null total leaves the box blank even when there is freight.
  ui.txt_total_orcamento->setText(l.nulo(QStringLiteral("Valor_Total")) ? QString() : moeda(total + frete));
  ui.lbl_Valores->setText(textoValores(total, frete));
}

void CabecalhoOrcamento::mostrarTotais(bool mostrar) {
  ui.lbl_ValorTotal->setVisible(mostrar);
  ui.txt_total_orcamento->setVisible(mostrar);
  ui.lbl_Valores->setVisible(mostrar);
}

void CabecalhoOrcamento::cmd_NovoRegistro_Click() {
  orcamentos_->adicionarClick();
  // The register may not have opened the frame; the list then stays in front and the other parts
  // aren't told of a new quote.
  if (!aberto()) return;
  ui.Frame_Orcamento->hide();
  quadro_.lista().CARREGA_LISTVIEW_ITENS_ORCAMENTO_TELA_INICIAL();
  // 0 tells the other parts that the open quote has no key yet.
  Q_EMIT quadro_.orcamentoDefinido(0);
}

void CabecalhoOrcamento::cmd_SalvarOrcamento_Click() {
  if (!aberto()) return;
  const QString prazo = ui.txt_prazo_orcamento->text();
  // An empty term is accepted; a text that isn't a date stops the save. The date is checked before
  // the client, so with both wrong the user hears of the date first.
  if (!prazo.isEmpty() && !ord::lerDataBr(prazo).isValid()) {
    ord::erro(QStringLiteral("Adicione uma Data de Prazo Válida."), kErro);
    return;
  }
  if (cliente_ == 0) {
    ord::erro(QStringLiteral("Selecione um Cliente."), kErro);
    return;
  }
  SALVAR_CABECALHO_ORCAMENTO();
}

qint64 CabecalhoOrcamento::BUSCAR_ID_TRANSP(qint64 idEntidade) {
  return MDL_LOAD::RETORNA_ID_TRANSPORTADORA_ENTIDADE(idEntidade);
}

// After the save's commit: the quote stays open on its row; a changed
// discount is offered to the live items.
void CabecalhoOrcamento::depoisDeSalvar(qint64 id) {
  // Opening the row again shows it as it was stored and, for a new quote, gives the other parts
  // its key. abrir doesn't touch the flags set by ler, so the discount's flag still holds. Its
  // signal goes last because the part that answers it asks a question and writes again.
  if (!abrir(id)) return;
  ord::aviso(QStringLiteral("Salvo com Sucesso."), ord::Icone::Informacao, QStringLiteral("SALVANDO"));
  if (DESCONTO_ALTERADO) Q_EMIT quadro_.descontoGeralAlterado(id);
}

void CabecalhoOrcamento::cmd_fechar_registro_Click() {
  // The item frame is closed first, while its quote is still open. The header follows, then the
  // other parts are told that no quote is open, and the list comes back to the front and is read
  // again, since totals and item counts may have changed.
  quadro_.itens().itens().fecharQuadroClick();
  orcamentos_->fecharQuadroClick();
  Q_EMIT quadro_.orcamentoDefinido(0);
  ui.Frame_Orcamento->show();
  ui.Frame_Orcamento->raise();
  quadro_.lista().CARREGA_LISTVIEW_ORCAMENTOS();
}

void CabecalhoOrcamento::cbo_OBS_Cadastrada_Click(int indice) {
  const qint64 id = MDL_LOAD::ID_DO_ITEM(*ui.cbo_OBS_Cadastrada, indice);
  carregarOuAvisar([&] {
    const QString termo = MDL_LOAD::RETORNA_TERMO_FISCAL(id, QString());
    // The chosen text is added to the notes and doesn't replace them: "A" followed by "B" gives "A
    // / B", and empty notes give " / B".
    ui.txt_ObsOrcamento->setPlainText(ui.txt_ObsOrcamento->toPlainText() + QStringLiteral(" / ") + termo);
  });
  // The combo is just a source of texts and has no field in the header, so its choice isn't kept.
  C::esvaziar(ui.cbo_OBS_Cadastrada);
}
