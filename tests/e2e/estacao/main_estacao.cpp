// The workstation program: see estacao.h. Arguments are name=value pairs:
//   cenario, estacao (1 or 2), host, porta, banco, usuario_banco, senha_banco,
//   chave (the advisory lock the test holds until both copies wait on it),
//   usuario, senha, empresa (the login), data (the system date, dd/MM/yyyy),
// and whatever the scenario reads. Exit 0 after the scenario ran; 2 when it
// stopped on a failure (told as "falha: <texto>"); 3 on bad arguments or a
// refused login.
#include <QApplication>
#include <QTextStream>

#include <cstdio>
#include <exception>
#include <map>

#include "estacao/estacao.h"
#include "foundation/mdl_globais.h"
#include "foundation/mdl_login.h"
#include "lookups/mdl_load.h"
#include "platform/banco.h"
#include "platform/erro.h"
#include "support/processo_teste.h"

namespace estacao {

namespace {

std::map<QString, Cenario>& cenarios() {
  static std::map<QString, Cenario> m;
  return m;
}

void escrever(const QString& linha) {
  QTextStream out(stdout);
  out.setEncoding(QStringConverter::Utf8);
  out << linha << '\n';
  out.flush();
}

}  // namespace

Registro::Registro(const char* nome, Cenario cenario) { cenarios()[QString::fromLatin1(nome)] = std::move(cenario); }

qint64 Contexto::id(const QString& nome) const {
  bool ok = false;
  const qint64 v = parametros_.value(nome).toLongLong(&ok);
  if (!parametros_.contains(nome) || !ok) throw ord::Erro(QStringLiteral("Parâmetro %1 ausente ou inválido.").arg(nome));
  return v;
}

QString Contexto::texto(const QString& nome) const {
  if (!parametros_.contains(nome)) throw ord::Erro(QStringLiteral("Parâmetro %1 ausente.").arg(nome));
  return parametros_.value(nome);
}

void Contexto::saida(const QString& linha) { linhas_.push_back(linha); }

}  // namespace estacao

int main(int argc, char** argv) {
  teste::plataformaForaDaVista();
  QApplication app(argc, argv);
  teste::ajustarAplicacaoDeTeste();

  QMap<QString, QString> p;
  for (const QString& arg : app.arguments().mid(1)) {
    const qsizetype i = arg.indexOf(QLatin1Char('='));
    if (i > 0) p.insert(arg.left(i), arg.mid(i + 1));
  }
  const QString nome = p.value(QStringLiteral("cenario"));
  const auto cenario = estacao::cenarios().find(nome);
  if (cenario == estacao::cenarios().end()) {
    estacao::escrever(QStringLiteral("falha: cenário desconhecido: ") + nome);
    return 3;
  }
  estacao::Contexto ctx(p.value(QStringLiteral("estacao")).toInt(), p);
  try {
    ord::ConfigBanco cfg;
    cfg.motor = ord::Motor::PostgreSQL;
    cfg.host = p.value(QStringLiteral("host"));
    cfg.porta = p.value(QStringLiteral("porta")).toInt();
    cfg.nome = p.value(QStringLiteral("banco"));
    cfg.usuario = p.value(QStringLiteral("usuario_banco"));
    cfg.senha = p.value(QStringLiteral("senha_banco"));
    cfg.timeoutSegundos = 60;
    ord::definirConexao(ord::Banco::abrir(cfg));

    // The login the login window does: the company chosen, then the user.
    namespace G = MDL_GLOBAIS;
    G::DATA_SISTEMA = QDate::fromString(p.value(QStringLiteral("data"), QStringLiteral("05/03/2024")),
                                        QStringLiteral("dd/MM/yyyy"));
    G::ID_EMPRESA_LOGADA = ctx.id(QStringLiteral("empresa"));
    G::ID_ENTIDADE_LOGADA = MDL_LOAD::RETORNA_ID_ENTIDADE_EMPRESA(G::ID_EMPRESA_LOGADA);
    G::UF_EMPRESA_LOGADA = MDL_LOAD::RETORNA_UF_ENTIDADE(G::ID_ENTIDADE_LOGADA).value_or(QString());
    if (G::ID_ENTIDADE_LOGADA == 0 ||
        !MDL_Login::VALIDA_LOGIN(p.value(QStringLiteral("usuario")), p.value(QStringLiteral("senha")))) {
      estacao::escrever(QStringLiteral("falha: login recusado"));
      return 3;
    }

    // Both copies wait here until the test lets them go together.
    const qint64 chave = ctx.id(QStringLiteral("chave"));
    ord::CONEXAO_BANCO().executar(QStringLiteral("SELECT pg_advisory_lock_shared(?)"), {chave});
    ord::CONEXAO_BANCO().executar(QStringLiteral("SELECT pg_advisory_unlock_shared(?)"), {chave});

    cenario->second(ctx);
  } catch (const ord::Erro& e) {
    for (const QString& l : ctx.linhas()) estacao::escrever(l);
    estacao::escrever(QStringLiteral("falha: ") + e.texto());
    return 2;
  } catch (const std::exception& e) {
    for (const QString& l : ctx.linhas()) estacao::escrever(l);
    estacao::escrever(QStringLiteral("falha: ") + QString::fromLocal8Bit(e.what()));
    return 2;
  }
  for (const QString& l : ctx.linhas()) estacao::escrever(l);
  for (const QString& t : ctx.prompts().textos()) estacao::escrever(QStringLiteral("mensagem: ") + t);
  return 0;
}
