/*
 * Puts a check in front of a query's beforePost handler for the lifetime of an object, and lets
 * that check refuse by throwing.
 */
#include "bulletin/forms/ValidacaoAntesDeGravar.h"

#include "platform/core/Errors.h"
#include "platform/db/Query.h"
#include "platform/ui/DialogPoint.h"

#include <QWidget>

ValidacaoAntesDeGravar::ValidacaoAntesDeGravar(platform::Query &query, std::function<void()> valida)
    : m_query(query), m_anterior(query.events().beforePost)
{
    // A throw from `valida` leaves this handler at once, so the earlier handler runs only on
    // accepted input.
    m_query.events().beforePost = [valida = std::move(valida), anterior = m_anterior](platform::Query &q) {
        valida();
        if (anterior)
            anterior(q);
    };
}

ValidacaoAntesDeGravar::~ValidacaoAntesDeGravar()
{
    // Puts back the handler saved at construction, so the query must outlive this object, and
    // nested objects on one query must end in reverse order.
    m_query.events().beforePost = m_anterior;
}

void RecusaEntrada(QWidget *form, QWidget *controle, const QString &mensagem)
{
    platform::DialogPoint::warning(form, mensagem);
    if (controle && controle->isVisible() && controle->isEnabled())
        controle->setFocus();
    throw platform::SilentAbort();
}
