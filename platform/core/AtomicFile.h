#pragma once

#include <QIODevice>
#include <QString>

namespace platform {

// A file written under a temporary name in its target's folder and renamed over
// the target only once every byte is on disk, so a failed write leaves the old
// file as it was. The target must be missing or a regular file: a symbolic link
// is never followed (one planted beside the target would get another file
// replaced), and a pipe, device or folder of that name is refused, not replaced.
// The temporary file is removed unless committed.
class AtomicFile : public QIODevice {
public:
    // What kept the file from being written; errorString() says it in words.
    enum class Problem { None, SymbolicLink, Folder, NotAFile, System };

    explicit AtomicFile(const QString &fileName);
    ~AtomicFile() override;
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    // Checks the target and creates the temporary file; false with errorString() set.
    bool open();
    // Flushes to disk and renames; false with errorString() set, the target untouched.
    bool commit();

    QString fileName() const { return m_fileName; }
    Problem problem() const { return m_problem; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override;

private:
    // Opening in a mode of the caller's would skip the temporary file.
    using QIODevice::open;

    bool fail(int error);
    bool fail(Problem problem, const QString &reason);
    // Problem::None when the target may be replaced.
    Problem targetProblem(int &error) const;
    bool checkTarget();
    void removeTemporary();

    QString m_fileName;
    QByteArray m_temporary;
    int m_fd = -1;
    Problem m_problem = Problem::None;
};

// Writes bytes through an AtomicFile; throws Error naming the file and why.
void saveAtomically(const QString &fileName, const QByteArray &bytes);

} // namespace platform
