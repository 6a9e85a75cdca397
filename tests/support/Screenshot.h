#pragma once

#include "platform/ui/LangDispatcher.h"
#include "tests/support/ModuleDatabase.h"

#include <QApplication>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>

namespace testsupport {

// The whole of a program that draws a window offscreen over a database of its own
// and writes the picture to the file its last argument names: `draw` sets the data
// up, shows the window and returns its grab. `--language 1|2|3` draws the window in
// Portuguese (the default), Spanish or English. Returns the program's exit status.
//   int main(int argc, char **argv) { return writeScreenshot(argc, argv, "tag", draw); }
inline int writeScreenshot(int argc, char **argv, const QString &tag,
                           const std::function<QPixmap(ModuleDatabase &)> &draw)
{
    int language = 1;
    if (argc == 4 && std::strcmp(argv[1], "--language") == 0)
        language = std::atoi(argv[2]);
    if ((argc != 2 && argc != 4) || language < 1 || language > 3) {
        std::fprintf(stderr, "usage: %s [--language 1|2|3] <file.png>\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    QPixmap picture;
    try {
        ModuleDatabase base(tag);
        // The forms' translation components follow this one.
        platform::LangDispatcher languages;
        languages.setActiveLanguage(language);
        platform::LangDispatcher::setModuleDispatcher(&languages);
        picture = draw(base);
        platform::LangDispatcher::setModuleDispatcher(nullptr);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    const char *file = argv[argc - 1];
    if (picture.isNull() || !picture.save(QString::fromLocal8Bit(file))) {
        std::fprintf(stderr, "cannot write %s\n", file);
        return 1;
    }
    return 0;
}

} // namespace testsupport
