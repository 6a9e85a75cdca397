#pragma once

#include <QByteArray>
#include <QFont>

namespace platform {

// The font file (and face within it) that the system draws a font from, as the toolkit
// finds it; an empty path when there is none.
struct FontFile {
    QByteArray path;
    int index = 0;
};
FontFile fontFileFor(const QFont &font);

} // namespace platform
