#pragma once
// The invoice screen's tests share: a company logged in (with its regime, so
// activation warns of nothing), customers with addresses, invoices written
// straight into the database, and the screen loaded as the menu loads it.
#include <QComboBox>
#include <QTabWidget>
#include <QToolButton>

#include <memory>

#include "foundation/mdl_globais.h"
#include "invoicing/form_faturamento.h"
#include "invoicing/form_faturamento_cliente.h"
#include "support/fabrica.h"
#include "support/tela_teste.h"

namespace teste {

class FaturamentoComBanco : public TelaComBanco {
 protected:
  void SetUp() override {
    TelaComBanco::SetUp();
    if (IsSkipped()) return;
    empresa = criarEmpresa(QStringLiteral("Ordanix Indústria Ltda"), QStringLiteral("Ordanix"), QStringLiteral("SP"),
                           &entidadeEmpresa);
    db().executar("UPDATE ENTIDADE SET ID_CRT = 3 WHERE ID_ENTIDADE = ?", {entidadeEmpresa});
    MDL_GLOBAIS::ID_EMPRESA_LOGADA = empresa;
    MDL_GLOBAIS::ID_ENTIDADE_LOGADA = entidadeEmpresa;
  }
  void TearDown() override {
    tela.reset();
    MDL_GLOBAIS::ID_ENTIDADE_LOGADA = 0;
    TelaComBanco::TearDown();
  }

  // An invoice of the logged-in company (or of `de`), written as the screen would.
  qint64 nota(qint64 numero, ord::Valores extra = {}, qint64 de = 0) {
    ord::Valores v = {{"ID_EMPRESA", de ? de : empresa}, {"NUMERO_NFe", numero}, {"SERIE", 1}, {"MODELO", "55"}};
    v.insert(v.end(), extra.begin(), extra.end());
    return db().inserir("NOTA_FISCAL_SAIDA", "ID_NOTA_FISCAL_SAIDA", v);
  }
  // A customer with one address of the type given in São Paulo (none when tipo is empty).
  qint64 cliente(const QString& razao, const QString& fantasia, const QString& cnpj = {},
                 const QString& tipo = QStringLiteral("PRINCIPAL"), qint64 formaPgto = 0) {
    const qint64 id = db().inserir("ENTIDADE", "ID_ENTIDADE",
                                   {{"RazaoSocial", razao}, {"Fantasia", fantasia}, {"CNPJ", cnpj},
                                    {"Tipo_Cliente", 1}, {"Contribuinte_ICMS", 1}, {"ID_FORMA_PGTO", formaPgto}});
    if (!tipo.isEmpty()) endereco(id, tipo, QStringLiteral("Rua das Flores"));
    return id;
  }
  qint64 endereco(qint64 entidade, const QString& tipo, const QString& rua) {
    const auto cidade = db().primeira("SELECT ID_CIDADE, ID_ESTADO FROM CIDADES WHERE Cidade = ? AND UF = 'SP'",
                                      {QStringLiteral("Campinas")});
    return db().inserir("ENTIDADE_ENDERECO", "ID_ENTIDADE_END",
                        {{"ID_ENTIDADE", entidade}, {"TIPO_END", tipo}, {"Rua", rua}, {"Numero", "100"},
                         {"CEP", "13000-000"}, {"ID_CIDADE", cidade->inteiro("ID_CIDADE")},
                         {"ID_ESTADO", cidade->inteiro("ID_ESTADO")}});
  }
  qint64 formaPgto(const QString& descricao) {
    return db().inserir("FORMA_PGTO", "ID_FORMA_PGTO", {{"Descricao", descricao}, {"Parcelas", 1}});
  }

  // The screen as the menu opens it: loaded and activated.
  Form_FATURAMENTO& abrir() {
    tela = std::make_unique<Form_FATURAMENTO>();
    tela->Form_Load();
    tela->Form_Activate();
    return *tela;
  }
  template <class W = QLineEdit>
  W* w(const char* nome) {
    return achar<W>(tela.get(), nome);
  }
  QToolButton* botao(const char* nome) { return w<QToolButton>(nome); }
  QComboBox* cbo(const char* nome) { return w<QComboBox>(nome); }
  QString txt(const char* nome) { return ord::ControleCadastro::textoDe(w<QWidget>(nome)); }
  void escrever(const char* nome, const QString& texto) { ord::ControleCadastro::definirTexto(w<QWidget>(nome), texto); }
  QTabWidget* abas() { return w<QTabWidget>("SSTab1"); }
  // A box of a tab not shown, read as the user reads it: the screen shown,
  // the box's tab clicked, and the tab shown before clicked again.
  QString txtDaAba(const char* nome) {
    QWidget* pagina = w<QWidget>(nome);
    while (pagina && abas()->indexOf(pagina) < 0) pagina = pagina->parentWidget();
    if (!pagina) {
      ADD_FAILURE() << nome << " is on no tab";
      return {};
    }
    QWidget* antes = abas()->currentWidget();
    if (!tela->isVisible()) tela->show();
    abrirAba(tela, qPrintable(pagina->objectName()));
    const QString texto = txt(nome);
    abrirAba(tela, qPrintable(antes->objectName()));
    return texto;
  }
  ord::Linha linhaNota(qint64 id) {
    return *db().primeira("SELECT * FROM NOTA_FISCAL_SAIDA WHERE ID_NOTA_FISCAL_SAIDA = ?", {id});
  }
  // The customer chosen in the search dialog.
  void escolherCliente(qint64 id) {
    MDL_GLOBAIS::ID_PESQUISA_ENTIDADE = id;
    tela->cliente().RECEBE_ID_BUSCA();
  }
  // Every field the confirm requires, filled.
  void preencherObrigatorios(qint64 idCliente) {
    escolher(cbo("cbo_serie"), "1");
    escolher(cbo("cbo_Tipo_operacao"), "1 - Saida");
    escolher(cbo("cbo_consumidor_final"), "0 - Normal");
    escolher(cbo("cbo_tipo_pagamento"), "0 - Pagamento à vista");
    escolher(cbo("cbo_Meio_Pagamento"), "15 - Boleto Bancário");
    escolher(cbo("cbo_FreteporConta"), "9 - Sem Frete");
    escolherCliente(idCliente);
  }

  qint64 empresa = 0;
  qint64 entidadeEmpresa = 0;
  std::unique_ptr<Form_FATURAMENTO> tela;
};

}  // namespace teste
