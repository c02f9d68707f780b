// Lists on the big world (bench/mundo_grande.h), each filled until its view
// holds every row, beside the very statements it sends replayed bare (aim:
// 1.25 or less): the participant search over 100,000 participants, the item
// search over 50,000 items, and the invoice screen's navigation over 100,000
// invoices (the company's list opened, its first invoice loaded, then twenty
// steps back, each invoice loaded with its items; also beside the least
// reads its result needs, written by hand, with and without what a step
// writes on the screen made of them). The other lists on the
// big world sit beside their older cases: finance, sales orders, quotes,
// goods receipts and the stock view. Last, the open time of the three
// screens whose boxes once held whole registers (the invoice, the sales
// order, the goods receipt), each beside the reads it sends replayed bare,
// and the arrow of the invoice's empty product boxes.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>
#include <QWidget>

#include "bench_apoio.h"
#include "invoicing/form_faturamento.h"
#include "invoicing/form_faturamento_cabecalho.h"
#include "lookups/form_entidade_pesquisa.h"
#include "lookups/form_itens_pesquisa.h"
#include "lookups/mdl_load.h"
#include "mundo_grande.h"
#include "purchasing/form_recebimentomaterial.h"
#include "sales/form_pedidovendas.h"
#include "screen_kit/controle_cadastro.h"

namespace bench_listas_mundo {

namespace {

constexpr double kMeta = 1.25;
// A step over the invoices against the least reads it needs and the writes
// the user sees made of them: what the screen adds on top (the boxes it
// checks unchanged, the combos, the read transaction's end) is much of a
// step of the floor's size, so the aim is looser than a list's.
constexpr double kMetaNavegar = 1.5;

// The least reads of a step over the invoices (the company's list, then per
// invoice its header and its customer's addresses, in that order) and what
// a step writes on the screen made of them, bare: the three line edits whose
// text changes (the number, the time of issue, the customer), the labels of
// the customer's trade name and of its delivery or main address, and the
// window's title; in a window of the invoice screen's sizes and fonts, not
// shown, as the screen in this benchmark is not. A text already shown is not
// set again, as the screen does not.
class PassoEscrito {
 public:
  PassoEscrito() {
    numero_->setGeometry(8, 22, 96, 22);
    numero_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    hora_->setGeometry(212, 22, 80, 22);
    cliente_->setGeometry(8, 36, 470, 22);
    fantasia_->setGeometry(8, 62, 540, 18);
    endereco_->setGeometry(8, 84, 960, 18);
    // The screen's changing line edits are set without shaping, its two
    // labels drawn at 9 points.
    for (QLineEdit* e : {numero_, hora_, cliente_}) {
      QFont f = e->font();
      f.setStyleStrategy(QFont::PreferNoShaping);
      e->setFont(f);
    }
    for (QLabel* r : {fantasia_, endereco_}) {
      QFont f = r->font();
      f.setPointSize(9);
      r->setFont(f);
    }
  }

  qint64 operator()(bench::Piso& piso) {
    qint64 linhas = piso.rodar(0, 1, {});
    for (std::size_t k = 1; k + 1 < piso.comandos(); k += 2) {
      Lido lido;
      linhas += piso.rodar(k, k + 2, [&](std::size_t comando, const bench::LinhaDoPiso& l) {
        if (comando == k) {
          lerCabecalho(l, lido);
        } else if (lido.endereco.isNull()) {
          // The customer's main address when the invoice has no delivery place.
          lido.endereco = linhaEndereco(l, 2);
        }
      });
      escrever(lido);
    }
    return linhas;
  }

  // What the floor shows and the screen does not, after both stepped to the
  // same invoice: empty when they show the same.
  QString diferencas(const QWidget& tela) const {
    QStringList r;
    const auto comparar = [&](const char* nome, const QString& nosso, const QString& piso) {
      if (nosso != piso) r << QStringLiteral("%1: \"%2\" / \"%3\"").arg(QLatin1String(nome), nosso, piso);
    };
    for (const auto& [nome, caixa] : {std::pair{"txt_NFe", numero_}, std::pair{"txt_HrEmissao", hora_},
                                      std::pair{"txt_Entidade", cliente_}}) {
      const auto* e = tela.findChild<QLineEdit*>(QLatin1String(nome));
      comparar(nome, e ? e->text() : QString(), caixa->text());
    }
    for (const auto& [nome, rotulo] : {std::pair{"lbl_nome_fantasia", fantasia_}, std::pair{"lbl_Controles_1", endereco_}}) {
      const auto* l = tela.findChild<QLabel*>(QLatin1String(nome));
      comparar(nome, l ? l->text() : QString(), rotulo->text());
    }
    comparar("título", tela.windowTitle(), janela_.windowTitle());
    return r.join(QStringLiteral("; "));
  }

 private:
  struct Lido {
    QString numero, hora, cliente, fantasia, endereco;
  };

  // The address line of five columns from `de`: street, number, CEP, city,
  // state; none without the city and the state.
  static QString linhaEndereco(const bench::LinhaDoPiso& l, int de) {
    if (l.texto(de + 3).isNull() || l.texto(de + 4).isNull()) return {};
    const auto t = [&](int c) { return QString::fromUtf8(l.texto(de + c)); };
    const QString virgula = QStringLiteral(", "), traco = QStringLiteral(" - ");
    return t(0) + virgula + t(1) + virgula + t(3) + traco + t(4) + traco + t(2);
  }

  void lerCabecalho(const bench::LinhaDoPiso& l, Lido& lido) {
    const int colunas = l.colunas();
    if (numeroNfe_ < 0) {
      for (int c = 0; c < colunas; ++c) {
        const QByteArrayView nome(l.nome(c));
        if (nome.compare("NUMERO_NFe", Qt::CaseInsensitive) == 0) numeroNfe_ = c;
        else if (nome.compare("HORA_EMISSAO", Qt::CaseInsensitive) == 0) horaEmissao_ = c;
        else if (nome.compare("ID_ENTIDADE_END", Qt::CaseInsensitive) == 0) entrega_ = c;
      }
    }
    // The eighteen joined columns after the invoice's own: the customer's
    // name and trade name first, the delivery place's street at the eighth.
    const int juntas = colunas - 18;
    lido.numero = QString::fromUtf8(l.texto(numeroNfe_));
    lido.hora = QString::fromUtf8(l.texto(horaEmissao_).first(std::min<qsizetype>(8, l.texto(horaEmissao_).size())));
    lido.cliente = QString::fromUtf8(l.texto(juntas));
    lido.fantasia = QStringLiteral(" / Fantasia : ") + QString::fromUtf8(l.texto(juntas + 1));
    if (l.texto(entrega_).toLongLong() > 0) lido.endereco = linhaEndereco(l, juntas + 7);
  }

  void escrever(const Lido& lido) {
    const auto definir = [](auto* w, const QString& t) {
      if (w->text() != t) w->setText(t);
    };
    definir(numero_, lido.numero);
    janela_.setWindowTitle(QStringLiteral("    NF-e | F2 = Novo Registro     ...    ( NF Nº = ") + lido.numero +
                           QStringLiteral(" )"));
    definir(hora_, lido.hora);
    definir(cliente_, lido.cliente);
    definir(fantasia_, lido.fantasia);
    definir(endereco_, lido.endereco);
  }

  QWidget janela_;
  QLineEdit* numero_ = new QLineEdit(&janela_);
  QLineEdit* hora_ = new QLineEdit(&janela_);
  QLineEdit* cliente_ = new QLineEdit(&janela_);
  QLabel* fantasia_ = new QLabel(&janela_);
  QLabel* endereco_ = new QLabel(&janela_);
  int numeroNfe_ = -1, horaEmissao_ = -1, entrega_ = -1;
};

// The participant search's whole list (empty search box): the list filled
// after each login and shown by every screen that searches participants.
void BM_Mundo_PesquisaParticipantes_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  bench::MundoGrande mundo(motor, QStringLiteral("pesq_part"));
  Form_ENTIDADE_PESQUISA dlg;
  bench::razaoDosComandos(
      state, "lista", [&] { dlg.CARREGA_LISTVIEW_ENTIDADES_PESQUISA(); }, kMeta);
  bench::conferirLinhas(state, "lista", dlg.modelo()->rowCount());
}
BENCHMARK(BM_Mundo_PesquisaParticipantes_Razao)->Apply(bench::nosDoisMotores);

// The item search with its count box empty: every live item.
void BM_Mundo_PesquisaItens_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  bench::MundoGrande mundo(motor, QStringLiteral("pesq_item"));
  Form_ITENS_PESQUISA dlg;
  dlg.findChild<QLineEdit*>(QStringLiteral("txt_QtdeListV"))->clear();
  bench::razaoDosComandos(
      state, "lista", [&] { dlg.CARREGA_LISTVIEW_ITENS(); }, kMeta);
  bench::conferirLinhas(state, "lista", dlg.modelo()->rowCount());
}
BENCHMARK(BM_Mundo_PesquisaItens_Razao)->Apply(bench::nosDoisMotores);

// The invoice screen opened on the company's list, its newest invoice
// loaded, then twenty steps back ("ANTERIOR"), each loading its invoice.
void BM_Mundo_NavegacaoNotas_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  bench::MundoGrande mundo(motor, QStringLiteral("navegacao"));
  Form_FATURAMENTO tela;
  tela.Form_Load();
  auto* anterior = tela.findChild<QAbstractButton*>(QStringLiteral("cmd_nf_anterior"));
  const auto navegar = [&] {
    tela.ABRE_NOTA(0);
    tela.CARREGA_NOTA();
    tela.CARREGA_LISTVIEW_ITENS_NOTA();
    for (int i = 0; i < 20; ++i) anterior->click();
  };
  // Against its own statements run bare the step is reported, not judged:
  // the four line edits a step changes cost Qt alone a good third of it,
  // which no bare statement pays. The step is judged against the floor
  // below that reads and writes the same.
  bench::razaoDosComandos(state, "navegar", navegar);
  bench::relatar(state, "navegar");
  // Beside the least the screen's result needs, written by hand and
  // prepared once: the company's list, then per invoice what a step shows,
  // each in one read: the header with every name it shows by key (the
  // customer, the carrier, the payment term, the delivery place with its
  // city and state, the fiscal term, the model, the marketplace) and the
  // last change of its items; and the customer's addresses with city and
  // state, which fill the delivery places. The invoice's items and
  // receivables sit on tabs not shown while one steps over the invoices;
  // the screen reads them when their tab is shown, so the floor does not
  // read them either.
  ord::Banco& b = ord::CONEXAO_BANCO();
  // The last changed item: PostgreSQL takes its row in one walk (LATERAL);
  // SQLite, which has none, finds its key first.
  const QString ordemItens = QStringLiteral(
      "FROM NOTA_FISCAL_SAIDA_ITENS U WHERE U.ID_NOTA_FISCAL_SAIDA = N.ID_NOTA_FISCAL_SAIDA ORDER BY U.DATA_ULT_ALT "
      "DESC NULLS LAST, U.HORA_ULT_ALT DESC NULLS LAST, U.ID_NOTA_FISCAL_SAIDA_ITEM DESC") + b.limite(1);
  const QString ultimoItem =
      b.motor() == ord::Motor::PostgreSQL
          ? QStringLiteral("LEFT JOIN LATERAL (SELECT U.USUARIO_ULT_ALT, U.DATA_ULT_ALT, U.HORA_ULT_ALT ") +
                ordemItens + QStringLiteral(") I ON TRUE")
          : QStringLiteral("LEFT JOIN NOTA_FISCAL_SAIDA_ITENS I ON I.ID_NOTA_FISCAL_SAIDA_ITEM = "
                           "(SELECT U.ID_NOTA_FISCAL_SAIDA_ITEM ") + ordemItens + QStringLiteral(")");
  // The customer each header read gives, bound as the hand-written step
  // would bind it from that row.
  const auto clienteDe = [&](qint64 id) {
    return b.escalar(QStringLiteral("SELECT ID_ENTIDADE_CLIENTE FROM NOTA_FISCAL_SAIDA WHERE ID_NOTA_FISCAL_SAIDA = ?"),
                     {id});
  };
  std::vector<bench::Comando> minimo{
      {QStringLiteral("SELECT ID_NOTA_FISCAL_SAIDA, NUMERO_NFe FROM NOTA_FISCAL_SAIDA WHERE ID_EMPRESA = ? "
                      "ORDER BY NUMERO_NFe DESC") + b.limite(250),
       {mundo.chaves().base.empresa}, true}};
  for (qint64 id = mundo.chaves().ultimaNota; id >= mundo.chaves().ultimaNota - 20; --id) {
    minimo.push_back(
        {QStringLiteral("SELECT N.*, E.RazaoSocial, E.Fantasia, E.Contribuinte_ICMS, T.RazaoSocial, F.Descricao, "
                        "D.TIPO_END, D.EXCLUIDO, D.Rua, D.Numero, D.CEP, DC.Cidade, DS.UF, TF.NOME, M.Nome_Modelo, "
                        "K.Fantasia, I.USUARIO_ULT_ALT, I.DATA_ULT_ALT, I.HORA_ULT_ALT "
                        "FROM NOTA_FISCAL_SAIDA N LEFT JOIN ENTIDADE E ON E.ID_ENTIDADE = N.ID_ENTIDADE_CLIENTE "
                        "AND E.EXCLUIDO = 0 LEFT JOIN ENTIDADE T ON T.ID_ENTIDADE = N.ID_ENTIDADE_TRANSP "
                        "AND T.EXCLUIDO = 0 LEFT JOIN FORMA_PGTO F ON F.ID_FORMA_PGTO = N.ID_FORMA_PGTO "
                        "LEFT JOIN ENTIDADE_ENDERECO D ON D.ID_ENTIDADE_END = N.ID_ENTIDADE_END "
                        "LEFT JOIN CIDADES DC ON DC.ID_CIDADE = D.ID_CIDADE "
                        "LEFT JOIN ESTADOS DS ON DS.ID_ESTADO = D.ID_ESTADO "
                        "LEFT JOIN TERMOS_FISCAIS TF ON TF.ID_TERMO_FISCAL = N.ID_TERMO_FISCAL "
                        "LEFT JOIN NOTA_FISCAL_SAIDA_MODELOS M ON M.ID_MODELO_NFe = N.ID_MODELO_NFe "
                        "LEFT JOIN ENTIDADE K ON K.ID_ENTIDADE = N.ID_ENTIDADE_MARKETPLACE ") +
             ultimoItem + QStringLiteral(" WHERE N.ID_NOTA_FISCAL_SAIDA = ?"),
         {id}, true});
    minimo.push_back(
        {QStringLiteral("SELECT E.ID_ENTIDADE_END, E.TIPO_END, E.Rua, E.Numero, E.CEP, C.Cidade, S.UF "
                        "FROM ENTIDADE_ENDERECO E LEFT JOIN CIDADES C ON C.ID_CIDADE = E.ID_CIDADE "
                        "LEFT JOIN ESTADOS S ON S.ID_ESTADO = E.ID_ESTADO WHERE E.EXCLUIDO = 0 AND E.ID_ENTIDADE = ?"),
         {clienteDe(id)}, true});
  }
  bench::Piso piso(std::move(minimo));
  // The least reads alone show nothing, where a step's writes are a good part
  // of it: the pair is reported, and the step judged against those reads with
  // what a step writes made of them.
  bench::razaoPar(state, "navegar_minimo", navegar, [&] { return piso(); }, 0, 0, true);
  bench::relatar(state, "navegar_minimo");
  PassoEscrito escrito;
  bench::razaoPar(state, "navegar_escrito", navegar, [&] { return escrito(piso); }, kMetaNavegar, 0, true);
  if (const QString d = escrito.diferencas(tela); !d.isEmpty()) {
    state.SkipWithError(("o piso escrito mostra outros textos (nossa tela / piso): " + d).toStdString().c_str());
  }
  // Twenty steps back from the newest: the 21st newest invoice is shown.
  if (tela.quadro().documento() != mundo.chaves().ultimaNota - 20) state.SkipWithError("nota errada após navegar");
}
BENCHMARK(BM_Mundo_NavegacaoNotas_Razao)->Apply(bench::nosDoisMotores);

// The same twenty steps on the world and on the world ten times over (each
// table's generated rows): a step reads one invoice by its key, so it should
// not grow with the world. Ours alone on each, one world after the other.
void BM_Mundo_CrescimentoNavegacao_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  const auto medir = [&](int escala) {
    bench::MundoGrande mundo(motor, QStringLiteral("cresc_navegacao"), escala);
    Form_FATURAMENTO tela;
    tela.Form_Load();
    auto* anterior = tela.findChild<QAbstractButton*>(QStringLiteral("cmd_nf_anterior"));
    const double ms = bench::medianaMs([&] {
      tela.ABRE_NOTA(0);
      tela.CARREGA_NOTA();
      tela.CARREGA_LISTVIEW_ITENS_NOTA();
      for (int i = 0; i < 20; ++i) anterior->click();
    });
    if (tela.quadro().documento() != mundo.chaves().ultimaNota - 20) state.SkipWithError("nota errada após navegar");
    return ms;
  };
  for (auto _ : state) {
    const double um = medir(1);
    bench::contarCrescimento(state, "navegar_10x", medir(10), um, 1);
  }
}
BENCHMARK(BM_Mundo_CrescimentoNavegacao_Razao)->Apply(bench::nosDoisMotores);

// A screen made and loaded as the menu opens it (its boxes filled, its first
// document or list shown), beside the reads it sends replayed bare. The
// widgets are made on each run: they are part of what opening costs, and
// what the floor lacks, so the aim is looser than a list's.
constexpr double kMetaAbrir = 1.5;

template <typename Tela>
void abrirTela(benchmark::State& state, const QString& nome) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  bench::MundoGrande mundo(motor, nome);
  bench::razaoDosComandos(
      state, "abrir",
      [] {
        Tela tela;
        tela.Form_Load();
      },
      kMetaAbrir);
}

void BM_Mundo_AbrirTelaNotas_Razao(benchmark::State& state) {
  abrirTela<Form_FATURAMENTO>(state, QStringLiteral("abrir_notas"));
}
BENCHMARK(BM_Mundo_AbrirTelaNotas_Razao)->Apply(bench::nosDoisMotores);

void BM_Mundo_AbrirTelaPedidos_Razao(benchmark::State& state) {
  abrirTela<Form_PedidoVendas>(state, QStringLiteral("abrir_pedidos"));
}
BENCHMARK(BM_Mundo_AbrirTelaPedidos_Razao)->Apply(bench::nosDoisMotores);

void BM_Mundo_AbrirTelaRecebimento_Razao(benchmark::State& state) {
  abrirTela<Form_RecebimentoMaterial>(state, QStringLiteral("abrir_receb"));
}
BENCHMARK(BM_Mundo_AbrirTelaRecebimento_Razao)->Apply(bench::nosDoisMotores);

// The arrow (F4) of the invoice item frame's two product boxes, empty:
// each opens on the first live items for sale in its order, as many as its
// list shows, out of the big world's 50,000 items; the list is shut again.
// Ours shows the list, which the floor does not: no aim, the times and the
// rows read are what it tells.
void BM_Mundo_SetaCaixasProduto_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  bench::MundoGrande mundo(motor, QStringLiteral("seta_produto"));
  QComboBox descricao;
  QComboBox codigo;
  descricao.setEditable(true);
  codigo.setEditable(true);
  MDL_LOAD::COMPLETAR_COMBO_ITENS(descricao, 3, 1);
  MDL_LOAD::COMPLETAR_COMBO_ITENS(codigo, 1, 1);
  qint64 entradas = 0;
  bench::razaoDosComandos(state, "seta", [&] {
    entradas = 0;
    for (QComboBox* c : {&descricao, &codigo}) {
      QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
      QApplication::sendEvent(c, &f4);
      entradas += c->count();
      c->hidePopup();
    }
  });
  bench::conferirLinhas(state, "seta", entradas);
}
BENCHMARK(BM_Mundo_SetaCaixasProduto_Razao)->Apply(bench::nosDoisMotores);

}  // namespace

}  // namespace bench_listas_mundo
