#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// A queue name the spooler can take: letters, digits and "_.@-", not starting like an
// option, optionally followed by "/" and an instance name of the same characters.
bool isQueueName(const QString &queue);

// How the spooler treats a job: raw bytes for the printer (ESC/P), or a document (PDF)
// it converts for the printer itself.
enum class QueueJob { Raw, Document };

// Hands the bytes to a system print queue as one job (lp, without a shell). A refused
// name or a spooler that fails raises platform::Error with lp's own words.
void sendToQueue(const QByteArray &job, const QString &queue, const QString &title, QueueJob kind);

} // namespace platform
