/*
 * Turns an exception that ended a guarded action into a message. handleCurrentException rethrows
 * it to sort it by type: SilentAbort stops there, and the rest goes through report to the
 * installed handler, or to the plain error box when none is set. An exception from the handler is
 * caught in turn, so none reaches the caller.
 */
#include "platform/ui/Guard.h"

#include "platform/core/Errors.h"
#include "platform/ui/DialogPoint.h"

#include <QString>

namespace platform {

namespace {

QString textOf(const std::exception &error)
{
    if (const auto *own = dynamic_cast<const Error *>(&error))
        return own->message();
    // The text of a foreign exception is read as UTF-8.
    return QString::fromUtf8(error.what());
}

void plainErrorBox(QObject *, const std::exception &error)
{
    DialogPoint::error(nullptr, textOf(error));
}

ExceptionHandler &installed()
{
    static ExceptionHandler handler;
    return handler;
}

const ExceptionHandler &defaultHandler()
{
    static const ExceptionHandler handler = plainErrorBox;
    return handler;
}

void report(QObject *sender, const std::exception &error)
{
    const ExceptionHandler &handler = installed() ? installed() : defaultHandler();
    try {
        handler(sender, error);
    } catch (const SilentAbort &) {
    } catch (const std::exception &failure) {
        // The handler itself failed (e.g. lost connection while translating): the
        // user still has to learn about it, so fall back to the plain box.
        try {
            plainErrorBox(sender, failure);
        } catch (...) {
        }
    } catch (...) {
    }
}

} // namespace

void setExceptionHandler(ExceptionHandler handler)
{
    installed() = std::move(handler);
}

const ExceptionHandler &exceptionHandler()
{
    return installed() ? installed() : defaultHandler();
}

void handleCurrentException(QObject *sender) noexcept
{
    try {
        // With no exception being handled, this bare throw would end the program.
        throw;
    } catch (const SilentAbort &) {
    } catch (const std::exception &error) {
        report(sender, error);
    } catch (...) {
        // Handlers take a std::exception, so anything else thrown is replaced by an Error.
        report(sender, Error(QStringLiteral("Unknown failure")));
    }
}

} // namespace platform
