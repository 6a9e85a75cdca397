#pragma once

#include <QByteArray>

namespace platform {

// An ICC version 2 display profile of the sRGB colour space (IEC 61966-2-1): D50
// primaries, the sRGB tone curve as a table. Archival PDFs carry it as the colour
// space their device colours mean.
QByteArray srgbIccProfile();

} // namespace platform
