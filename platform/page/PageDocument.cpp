/*
 * Replays a page through a canvas that lives just for the call, so the painter gets its state back
 * afterwards.
 */
#include "platform/page/PageDocument.h"

#include "platform/page/PainterCanvas.h"

namespace platform {

void PageDocument::paintPage(int index, QPainter &painter) const
{
    PainterCanvas canvas(painter);
    drawPage(index, canvas);
}

} // namespace platform
