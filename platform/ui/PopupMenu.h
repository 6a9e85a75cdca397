#pragma once

class QMenu;
class QWidget;

namespace platform {

// Shows `menu` on a right click in `control`; the items' shortcuts work while the
// focus is in the control (or inside it).
void attachPopupMenu(QWidget *control, QMenu *menu);

} // namespace platform
