/*
 * Wires a context menu to a control, taking shortcuts from the actions present at that moment, so
 * the menu must be filled before it is attached.
 */
#include "platform/ui/PopupMenu.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace platform {

void attachPopupMenu(QWidget *control, QMenu *menu)
{
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(control, &QWidget::customContextMenuRequested, menu,
                     [control, menu](const QPoint &pos) { menu->popup(control->mapToGlobal(pos)); });
    for (QAction *item : menu->actions()) {
        if (item->isSeparator())
            continue;
        item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // Adding the action to the control as well lets its shortcut fire while the menu is
        // closed.
        control->addAction(item);
    }
}

QAction *addMenuItem(QMenu *menu, const char *name, const char *caption, const QKeySequence &shortcut)
{
    QAction *a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(shortcut);
    return a;
}

} // namespace platform
