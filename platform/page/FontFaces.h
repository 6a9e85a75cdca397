#pragma once

#include <QString>

namespace platform {

// Printouts ask for the usual office faces; they are drawn with the metric-compatible
// free faces that the set-up installs, so widths and wraps match the layouts. A face
// without such a stand-in, or whose stand-in is missing, is asked for by its own name.
QString resolvedFamily(const QString &family);

} // namespace platform
