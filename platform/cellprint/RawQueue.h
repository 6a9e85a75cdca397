#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Whether a name may be handed to the spooler as a queue: letters, digits and
// "_.@-", not starting like an option.
bool isValidQueueName(const QString &queue);

// Hands the bytes unchanged to a system print queue (lp -o raw), without a shell.
// A refused name or a spooler that fails raises platform::Error with lp's own words.
void sendRawToQueue(const QByteArray &job, const QString &queue, const QString &title);

} // namespace platform
