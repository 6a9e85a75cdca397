/*
 * Sorts a server refusal by comparing the SQLSTATE kept at construction with named codes; the
 * predicates share only that string and change nothing.
 */
#include "platform/core/Errors.h"

#include "platform/core/SqlState.h"

namespace platform {

bool DatabaseError::connectionLost() const noexcept
{
    // The class is matched by prefix, covering every code in it; the shutdown and cannot-connect
    // codes lie outside it, so each is named.
    return m_sqlState.startsWith(QLatin1String(sqlstate::connectionExceptionClass))
           || m_sqlState == QLatin1String(sqlstate::adminShutdown)
           || m_sqlState == QLatin1String(sqlstate::crashShutdown)
           || m_sqlState == QLatin1String(sqlstate::cannotConnectNow);
}

bool DatabaseError::uniqueViolation() const noexcept
{
    return m_sqlState == QLatin1String(sqlstate::uniqueViolation);
}

bool DatabaseError::checkViolation() const noexcept
{
    return m_sqlState == QLatin1String(sqlstate::checkViolation);
}

bool DatabaseError::lockNotAvailable() const noexcept
{
    return m_sqlState == QLatin1String(sqlstate::lockNotAvailable);
}

bool DatabaseError::serializationFailure() const noexcept
{
    // Exact match: a deadlock carries its own SQLSTATE and answers false here.
    return m_sqlState == QLatin1String(sqlstate::serializationFailure);
}

} // namespace platform
