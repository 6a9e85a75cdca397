#pragma once

class QKeyEvent;

namespace platform {

class Form;

// Enter as the forms of the module understand it: in a data grid the selected
// column moves one to the right and wraps to the first (the grid still gets the
// key), in a memo a new line, anywhere else the focus moves on as with Tab.
// Returns true when the key is to be swallowed.
bool moveOnEnter(Form &form, QKeyEvent *event);

bool isEnterKey(const QKeyEvent *event);

} // namespace platform
