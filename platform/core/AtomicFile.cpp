/*
 * Writes a file so that the target keeps its old contents until the new ones are complete. open()
 * checks the target and creates a hidden temporary beside it, writes go to that temporary, and
 * commit() syncs it to disk and renames it over the target. A refused target or a system error
 * goes through fail(), which records the problem and removes the temporary; writes and commits are
 * refused from then on. Destroying the object without a commit discards what was written.
 */
#include "platform/core/AtomicFile.h"

#include "platform/core/Errors.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The system's reason in the words of the messages it completes; the C
// library's own text comes in the machine's language, often English.
QString systemReason(int error)
{
    switch (error) {
    case EACCES:
    case EPERM: return QStringLiteral("sem permissão de gravação");
    case ENOENT: return QStringLiteral("a pasta não existe");
    case ENOTDIR: return QStringLiteral("parte do caminho não é uma pasta");
    case ENOSPC: return QStringLiteral("não há espaço no disco");
    case EDQUOT: return QStringLiteral("a cota de disco se esgotou");
    case EROFS: return QStringLiteral("o disco só permite leitura");
    case ENAMETOOLONG: return QStringLiteral("o nome é longo demais");
    case EIO: return QStringLiteral("erro de gravação no disco");
    default: return QString::fromLocal8Bit(std::strerror(error));
    }
}

// A target that exists keeps its permissions; a new one gets what the umask allows.
mode_t modeFor(const struct stat *existing)
{
    if (existing)
        return existing->st_mode & 07777;
    // umask can be read only by setting it, so the old value is put back at once. A umask of 022
    // gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

AtomicFile::AtomicFile(const QString &fileName) : m_fileName(fileName)
{}

AtomicFile::~AtomicFile()
{
    removeTemporary();
}

AtomicFile::Problem AtomicFile::targetProblem(int &error) const
{
    struct stat st;
    // lstat looks at a link itself, where stat would follow it and report its target.
    if (::lstat(QFile::encodeName(m_fileName).constData(), &st) != 0) {
        error = errno;
        // A target that does not exist yet is fine. A missing folder gives ENOENT too and passes
        // here; creating the temporary then fails and reports it.
        return error == ENOENT ? Problem::None : Problem::System;
    }
    if (S_ISLNK(st.st_mode))
        return Problem::SymbolicLink;
    if (S_ISDIR(st.st_mode))
        return Problem::Folder;
    return S_ISREG(st.st_mode) ? Problem::None : Problem::NotAFile;
}

// True when the target may be replaced; else fails with the reason.
bool AtomicFile::checkTarget()
{
    int error = 0;
    switch (targetProblem(error)) {
    case Problem::None: return true;
    case Problem::SymbolicLink: return fail(Problem::SymbolicLink, QStringLiteral("é um link simbólico"));
    case Problem::Folder: return fail(Problem::Folder, QStringLiteral("é uma pasta"));
    case Problem::NotAFile: return fail(Problem::NotAFile, QStringLiteral("não é um arquivo comum"));
    case Problem::System: return fail(error);
    }
    return true;
}

bool AtomicFile::open()
{
    if (!checkTarget())
        return false;
    const QFileInfo target(m_fileName);
    // Placed in the target's own folder, because rename cannot move a file to another file system.
    m_temporary =
        QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    m_fd = ::mkostemp(m_temporary.data(), O_CLOEXEC);
    if (m_fd < 0) {
        // No file was created, so the name is cleared and fail() has nothing to unlink.
        m_temporary.clear();
        return fail(errno);
    }
    struct stat existing;
    const bool exists = ::stat(QFile::encodeName(m_fileName).constData(), &existing) == 0;
    // mkostemp creates the file with mode 0600, so the mode meant for the target has to be set
    // here.
    if (::fchmod(m_fd, modeFor(exists ? &existing : nullptr)) != 0)
        return fail(errno);
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 AtomicFile::writeData(const char *data, qint64 length)
{
    if (m_problem != Problem::None)
        return -1;
    // write may take fewer bytes than asked or be interrupted by a signal, so it is repeated from
    // where it stopped.
    qint64 written = 0;
    while (written < length) {
        const ssize_t n = ::write(m_fd, data + written, static_cast<size_t>(length - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            fail(errno);
            return -1;
        }
        written += n;
    }
    return written;
}

bool AtomicFile::commit()
{
    if (m_problem != Problem::None || m_fd < 0)
        return false;
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    if (::fsync(m_fd) != 0)
        return fail(errno);
    const int fd = m_fd;
    // Given up before close, so that removeTemporary does not close the same descriptor again when
    // close fails.
    m_fd = -1;
    if (::close(fd) != 0)
        return fail(errno);
    // Looked at again: a link or pipe put there while the file was written is
    // refused as well. A later one is replaced by the rename, never followed.
    if (!checkTarget())
        return false;
    if (::rename(m_temporary.constData(), QFile::encodeName(m_fileName).constData()) != 0)
        return fail(errno);
    // After the rename the temporary name is gone; clearing it leaves the destructor nothing to
    // unlink.
    m_temporary.clear();
    QIODevice::close();
    return true;
}

bool AtomicFile::fail(int error)
{
    return fail(Problem::System, systemReason(error));
}

bool AtomicFile::fail(Problem problem, const QString &reason)
{
    m_problem = problem;
    setErrorString(reason);
    removeTemporary();
    return false;
}

void AtomicFile::removeTemporary()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(m_temporary.constData());
        m_temporary.clear();
    }
}

void saveAtomically(const QString &fileName, const QByteArray &bytes)
{
    AtomicFile file(fileName);
    // Stops at the first step that fails, and the message takes its reason from the device's error
    // string.
    if (!file.open() || file.write(bytes) != bytes.size() || !file.commit())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.").arg(fileName, file.errorString()));
}

} // namespace platform
