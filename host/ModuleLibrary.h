#pragma once

#include "module/boletim_abate.h"

#include <QString>

#include <memory>

namespace host {

// The module loaded with dlopen; unloaded when the object goes.
class ModuleLibrary {
public:
    explicit ModuleLibrary(const QString &path);
    ~ModuleLibrary() = default;
    ModuleLibrary(const ModuleLibrary &) = delete;
    ModuleLibrary &operator=(const ModuleLibrary &) = delete;

    BoletimAbate_DBSync dbSync() const { return m_dbSync; }
    BoletimAbate_Ex_F_BoletimAbate exFBoletimAbate() const { return m_exFBoletimAbate; }
    BoletimAbate_LibExit libExit() const { return m_libExit; }

    // Unloads now; false with the loader's text in error when it refused.
    bool unload(QString *error = nullptr);

private:
    void *symbol(const char *name) const;

    struct Closer {
        void operator()(void *h) const;
    };
    std::unique_ptr<void, Closer> m_handle;
    BoletimAbate_DBSync m_dbSync = nullptr;
    BoletimAbate_Ex_F_BoletimAbate m_exFBoletimAbate = nullptr;
    BoletimAbate_LibExit m_libExit = nullptr;
};

// Where the module is looked for when no path is given: beside the host, in the
// build tree's module folder, then the loader's search path.
QString defaultModulePath();

} // namespace host
