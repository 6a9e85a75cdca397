#pragma once

#include "tests/support/ModuleDatabase.h"

#include <QApplication>
#include <QPixmap>

#include <cstdio>
#include <exception>
#include <functional>

namespace testsupport {

// The whole of a program that draws a window offscreen over a database of its own
// and writes the picture to the file its one argument names: `draw` sets the data
// up, shows the window and returns its grab. Returns the program's exit status.
//   int main(int argc, char **argv) { return writeScreenshot(argc, argv, "tag", draw); }
inline int writeScreenshot(int argc, char **argv, const QString &tag,
                           const std::function<QPixmap(ModuleDatabase &)> &draw)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file.png>\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    QPixmap picture;
    try {
        ModuleDatabase base(tag);
        picture = draw(base);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    if (picture.isNull() || !picture.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

} // namespace testsupport
