/*
 * Loads the module, resolves its three exports and unloads it again. Construction either yields
 * all three pointers or throws, and the pointers are valid only until the unload.
 */
#include "host/ModuleLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

#include <stdexcept>

namespace host {

namespace {

// dlerror clears the message as it returns it, so call this once per failure.
QString loaderError()
{
    const char *e = dlerror();
    return QString::fromLocal8Bit(e ? e : "unknown error");
}

QString executableDir()
{
    // /proc/self/exe works also before (or without) an application object.
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

} // namespace

ModuleLibrary::ModuleLibrary(const QString &path)
{
    dlerror();
    // RTLD_NOW makes unresolved functions fail here instead of during a later call; RTLD_LOCAL
    // keeps the module's symbols from libraries loaded afterwards.
    m_handle.reset(dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL));
    if (!m_handle)
        throw std::runtime_error(("cannot load the module: " + loaderError()).toStdString());
    // If a lookup throws, the handle member is already built and closes the library.
    m_dbSync = reinterpret_cast<BoletimAbate_DBSync>(symbol("DBSync"));
    m_exFBoletimAbate = reinterpret_cast<BoletimAbate_Ex_F_BoletimAbate>(symbol("Ex_F_BoletimAbate"));
    m_libExit = reinterpret_cast<BoletimAbate_LibExit>(symbol("LibExit"));
}

void ModuleLibrary::Closer::operator()(void *h) const
{
    dlclose(h);
}

void *ModuleLibrary::symbol(const char *name) const
{
    dlerror();
    void *s = dlsym(m_handle.get(), name);
    if (!s)
        throw std::runtime_error(("the module lacks " + QString::fromLatin1(name) + ": " + loaderError()).toStdString());
    return s;
}

bool ModuleLibrary::unload(QString *error)
{
    if (!m_handle)
        return true;
    // Released first so the destructor can't close the handle twice, even when dlclose fails. A
    // second unload finds no handle and returns true.
    void *h = m_handle.release();
    m_dbSync = nullptr;
    m_exFBoletimAbate = nullptr;
    m_libExit = nullptr;
    if (dlclose(h) == 0)
        return true;
    if (error)
        *error = loaderError();
    return false;
}

QString defaultModulePath()
{
    const QString name = QStringLiteral("libboletim_abate.so");
    const QDir dir(executableDir());
    for (const QString &candidate : {dir.filePath(name), dir.filePath(QStringLiteral("../module/") + name)}) {
        if (QFileInfo::exists(candidate))
            return QDir::cleanPath(candidate);
    }
    // Without a slash in the name, dlopen searches the loader's path.
    return name;
}

} // namespace host
