/*
 * Prints a block of bytes by putting it in a temporary file and running lp on that file. The queue
 * name is checked first, and the call blocks until lp ends or a wait runs out; a failed step
 * raises an error.
 */
#include "platform/cellprint/RawQueue.h"

#include "platform/core/Errors.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>

namespace platform {

namespace {

bool isValidQueueName(const QString &queue)
{
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.@-]*$"));
    return valid.match(queue).hasMatch();
}

} // namespace

void sendRawToQueue(const QByteArray &job, const QString &queue, const QString &title)
{
    if (!isValidQueueName(queue))
        throw Error(QStringLiteral("Nome de fila de impressão inválido: \"%1\".").arg(queue));
    QTemporaryFile file;
    // Flushed because lp opens the file by name in another process and would not see bytes still
    // in this one's buffer.
    if (!file.open() || file.write(job) < 0 || !file.flush())
        throw Error(QStringLiteral("Não foi possível preparar o trabalho de impressão."));
    QProcess lp;
    lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), queue, QStringLiteral("-o"),
                                    QStringLiteral("raw"), QStringLiteral("-t"), title,
                                    QStringLiteral("--"), file.fileName()});
    if (!lp.waitForStarted(30000))
        throw Error(QStringLiteral("Não foi possível chamar o spooler de impressão (lp): %1")
                        .arg(lp.errorString()));
    // The temporary file is deleted when this function ends, so lp must be done with it first.
    if (!lp.waitForFinished(30000) || lp.exitStatus() != QProcess::NormalExit
        || lp.exitCode() != 0)
        throw Error(QStringLiteral("A fila de impressão \"%1\" recusou o trabalho: %2")
                        .arg(queue, QString::fromLocal8Bit(lp.readAllStandardError()).trimmed()));
}

} // namespace platform
