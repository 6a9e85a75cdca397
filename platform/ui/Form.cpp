#include "platform/ui/Form.h"

#include "platform/ui/DialogPoint.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>

namespace platform {

Form::Form(QWidget *parent) : QDialog(parent)
{
    qApp->installEventFilter(this);
}

Form::~Form()
{
    qApp->removeEventFilter(this);
}

int Form::showModal()
{
    return DialogPoint::execModal(*this);
}

void Form::setPopupMenu(QMenu *menu)
{
    if (m_popupMenu)
        removeAction(m_popupMenu->menuAction());
    m_popupMenu = menu;
    if (!menu) {
        setContextMenuPolicy(Qt::DefaultContextMenu);
        return;
    }
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint &pos) {
                if (menu == m_popupMenu)
                    menu->popup(mapToGlobal(pos));
            });
    // Items added to the form too: their shortcuts then work without the menu open.
    for (QAction *item : menu->actions())
        if (!item->isSeparator())
            addAction(item);
}

void Form::moveFocusToNextControl()
{
    focusNextChild();
}

void Form::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        runGuarded(this, [this] { formShow(); });
}

void Form::closeEvent(QCloseEvent *event)
{
    bool close = false;
    runGuarded(this, [&] { close = formCloseQuery(); });
    if (!close) {
        event->ignore();
        return;
    }
    runGuarded(this, [this] { formClose(); });
    QDialog::closeEvent(event);
}

void Form::keyPressEvent(QKeyEvent *event)
{
    // Enter must not press a default button, and Escape must not bypass the form's
    // own close path: both are the form's business.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool Form::event(QEvent *event)
{
    const bool result = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate)
        runGuarded(this, [this] { formActivate(); });
    return result;
}

bool Form::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_keyPreview || event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    // A key travels up the parents when ignored: look at it once, at its receiver.
    QWidget *receiver = QApplication::focusWidget() ? QApplication::focusWidget() : this;
    if (widget != receiver || widget->window() != this)
        return false;
    bool swallow = false;
    runGuarded(this, [&] { swallow = previewKey(static_cast<QKeyEvent *>(event)); });
    return swallow;
}

} // namespace platform
