#pragma once
// The blocked-customer question, asked before a participant is taken into a
// document. It lives beside the participant search dialog, which asks it on
// every hand-back, and is reached by the other screens through
// entities/mdl_funcoes_entidade.h: one implementation for both.
#include <QString>
#include <QtGlobal>

#include <functional>

#include "platform/mensagem.h"

namespace MDL_FUNCOES_BLOQUEIO {

// How a module asks the user a Yes/No question without reaching the message
// service itself: the caller hands in ord::pergunta (or a scripted stand-in).
// Answers true on Yes.
using Perguntar = std::function<bool(const QString& texto, const QString& titulo, ord::Resposta padrao)>;

inline const QString MSG_CLIENTE_BLOQUEADO =
    QStringLiteral("Cliente marcado como Bloqueado. Deseja continuar mesmo assim?");
inline const QString TITULO_CLIENTE_BLOQUEADO = QStringLiteral("ATENÇÃO.");

// True when the participant is to be dropped: it is flagged as blocked and
// the user answered No (the default) to MSG_CLIENTE_BLOQUEADO. False, without
// asking, for ID 0, for a participant not blocked and for a deleted or
// missing one; false on Yes. The word is "Cliente" whatever the role. Reads
// on the process connection, inside the caller's transaction when one is
// open; a failed read throws ord::ErroBanco and asks nothing.
bool VERIFICA_CLIENTE_BLOQUEADO(qint64 idEntidade, const Perguntar& perguntar);

}  // namespace MDL_FUNCOES_BLOQUEIO
