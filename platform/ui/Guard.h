#pragma once

#include <QObject>

#include <concepts>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

// The module's exception handler: shows a failure that ended an action.
using ExceptionHandler = std::function<void(QObject *sender, const std::exception &error)>;

// Installs the handler every guarded action reports to; an empty one restores the
// default (a plain error box through the dialog point).
void setExceptionHandler(ExceptionHandler handler);
const ExceptionHandler &exceptionHandler();

// Hands the exception being handled to the installed handler; SilentAbort ends
// quietly. Call only inside a catch block. Never throws.
void handleCurrentException(QObject *sender) noexcept;

// Runs an action so that no exception leaves it: true when it completed.
template<typename F>
bool runGuarded(QObject *sender, F &&action) noexcept
{
    try {
        std::forward<F>(action)();
        return true;
    } catch (...) {
        handleCurrentException(sender);
        return false;
    }
}

// A callable for QObject::connect that runs the slot through the guard.
template<typename F>
auto guarded(QObject *sender, F action)
{
    // Constrained so that Qt can count the arguments the action takes.
    return [sender, action = std::move(action)](auto &&...args)
               requires std::invocable<const F &, decltype(args)...>
    {
        runGuarded(sender, [&] { action(std::forward<decltype(args)>(args)...); });
    };
}

// Connects a signal to an action run through the guard; the receiver bounds its life.
template<typename Sender, typename Signal, typename F>
QMetaObject::Connection connectGuarded(Sender *sender, Signal signal, QObject *receiver, F action)
{
    return QObject::connect(sender, signal, receiver, guarded(receiver, std::move(action)));
}

} // namespace platform
