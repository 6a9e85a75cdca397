#pragma once

#include <QObject>

#include <functional>

namespace platform {

// A notify handler of a control (enter, exit, change, click): the control as sender.
using NotifyHandler = std::function<void(QObject *sender)>;

} // namespace platform
