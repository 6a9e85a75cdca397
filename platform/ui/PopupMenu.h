#pragma once

#include <QKeySequence>

class QAction;
class QMenu;
class QWidget;

namespace platform {

// Shows `menu` on a right click in `control`; the items' shortcuts work while the
// focus is in the control (or inside it).
void attachPopupMenu(QWidget *control, QMenu *menu);

// Adds an item that forms and tests find by its object name.
QAction *addMenuItem(QMenu *menu, const char *name, const char *caption,
                     const QKeySequence &shortcut = {});

} // namespace platform
