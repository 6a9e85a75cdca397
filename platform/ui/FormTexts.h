#pragma once

#include <QString>

#include <functional>

class QObject;
class QWidget;

namespace platform {

// One text a person reads on a form: where it sits and how to change it.
struct FormText {
    QObject *owner = nullptr; // the control, menu item or grid
    QString slot;             // which text of the owner ("text", "toolTip", "column:2"...)
    QString text;
    std::function<void(const QString &)> write;
};

// Visits every caption, title, hint, menu item, column title and list item of the
// form's own controls and the form's title; controls of the windows it owns (its
// dialogs) belong to those windows and are left out.
void forEachFormText(QWidget *form, const std::function<void(FormText &)> &visit);

// The window a control belongs to: a pop-up menu goes with the window it pops up in.
QWidget *owningForm(const QObject *object);

} // namespace platform
