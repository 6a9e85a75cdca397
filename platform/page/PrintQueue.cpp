/*
 * Checks the queue name, puts the job's bytes in a temporary file and has the lp command send it,
 * waiting for lp to end. A failure at one of these steps is thrown as an Error.
 */
#include "platform/page/PrintQueue.h"

#include "platform/core/Errors.h"
#include "platform/core/PrintableText.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>

namespace platform {

// A name cannot begin with a hyphen, so lp does not take it for an option; one slash may split it
// in two, as in server/queue.
bool isQueueName(const QString &queue)
{
    // Anchored on the whole text: a plain "$" would let a trailing line break through.
    static const QRegularExpression valid(QRegularExpression::anchoredPattern(
        QStringLiteral("[A-Za-z0-9_][A-Za-z0-9_.@-]*(/[A-Za-z0-9_][A-Za-z0-9_.@-]*)?")));
    return valid.match(queue).hasMatch();
}

void sendToQueue(const QByteArray &job, const QString &queue, const QString &title, QueueJob kind)
{
    if (!isQueueName(queue))
        throw Error(QStringLiteral("Nome de fila de impressão inválido: \"%1\".").arg(printableText(queue)));
    QTemporaryFile file;
    // lp opens the file by its name, so the bytes must have left the buffer first.
    if (!file.open() || file.write(job) < 0 || !file.flush())
        throw Error(QStringLiteral("Não foi possível preparar o trabalho de impressão."));
    QStringList arguments{QStringLiteral("-d"), queue};
    if (kind == QueueJob::Raw)
        arguments << QStringLiteral("-o") << QStringLiteral("raw");
    arguments << QStringLiteral("-t") << title << QStringLiteral("--") << file.fileName();
    QProcess lp;
    lp.start(QStringLiteral("lp"), arguments);
    if (!lp.waitForStarted(30000))
        throw Error(QStringLiteral("Não foi possível chamar o spooler de impressão (lp) para a fila \"%1\": %2")
                        .arg(queue, lp.errorString()));
    // The temporary file is deleted when this function returns, so lp has to end before that.
    if (!lp.waitForFinished(30000) || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
        throw Error(QStringLiteral("A fila de impressão \"%1\" recusou o trabalho: %2")
                        .arg(queue, printableText(QString::fromLocal8Bit(lp.readAllStandardError()).trimmed())));
}

} // namespace platform
