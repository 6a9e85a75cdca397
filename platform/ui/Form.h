#pragma once

#include <QDialog>

class QKeyEvent;
class QMenu;

namespace platform {

// The platform's form: a window shown modally (showModal, through the dialog point)
// or not (show). Its event hooks run through the guard, so an exception in a
// descendant's handler reaches the exception handler instead of Qt's event loop.
class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget *parent = nullptr);
    ~Form() override;

    int showModal();

    // With key preview on, previewKey sees every key pressed in the form before the
    // focused control does.
    void setKeyPreview(bool on) { m_keyPreview = on; }
    bool keyPreview() const { return m_keyPreview; }

    // The menu shown on a right click; its items' shortcuts work anywhere in the form.
    void setPopupMenu(QMenu *menu);
    QMenu *popupMenu() const { return m_popupMenu; }

    // The same as pressing Tab in the focused control.
    void moveFocusToNextControl();

protected:
    // Hooks for the descendants' handlers; each runs through the guard.
    virtual void formShow() {}
    virtual void formActivate() {}
    // False keeps the form open; an exception keeps it open too.
    virtual bool formCloseQuery() { return true; }
    virtual void formClose() {}
    // True swallows the key.
    virtual bool previewKey(QKeyEvent *event) { return false; }

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_keyPreview = false;
    QMenu *m_popupMenu = nullptr;
};

} // namespace platform
