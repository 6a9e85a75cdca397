#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Hands the bytes unchanged to a system print queue (lp -o raw), without a shell.
// The queue's name may hold letters, digits and "_.@-" and must not start like an
// option. A refused name or a spooler that fails raises platform::Error with lp's own words.
void sendRawToQueue(const QByteArray &job, const QString &queue, const QString &title);

} // namespace platform
