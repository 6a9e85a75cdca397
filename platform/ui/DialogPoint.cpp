/*
 * Shows message boxes and modal windows, or lets installed responders answer them. The helpers for
 * each kind of box build a request through ask and hand it to message, which fills in captions and
 * title and then calls either the responder or a real QMessageBox. execModal runs the dialog's own
 * loop in both cases; with a modal responder installed it first queues a call that will run inside
 * that loop. Captions and responders live in one state shared by the whole process, so setting
 * them affects later calls from any form.
 */
#include "platform/ui/DialogPoint.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <utility>

namespace platform {

namespace {

struct State {
    MessageCaptions captions;
    DialogPoint::MessageResponder messageResponder;
    DialogPoint::ModalResponder modalResponder;
};

State &state()
{
    // Built on first use, so it is ready even for a caller that runs during static initialisation.
    static State s;
    return s;
}

// Hands the keyboard back to the window that was active when a modal window
// opened, once it closes: without a window manager nobody else does, and the
// next shortcut typed would reach no window.
class OpenerActivation {
public:
    // Must be created before the modal window is shown, while the active window is still the
    // opener.
    explicit OpenerActivation(const QWidget &modal) : m_modal(&modal), m_opener(QApplication::activeWindow()) {}
    ~OpenerActivation()
    {
        const QWidget *active = QApplication::activeWindow();
        // The opener gets the keyboard only if it still exists and is visible, and no other
        // visible window has become active; a window that took over in the meantime keeps it.
        if (m_opener && m_opener->isVisible() && (!active || active == m_modal || !active->isVisible()))
            m_opener->activateWindow();
    }
    OpenerActivation(const OpenerActivation &) = delete;
    OpenerActivation &operator=(const OpenerActivation &) = delete;

private:
    // Compared by address only, never dereferenced.
    const QWidget *m_modal;
    // Turns null if the opener is destroyed while the modal window is open.
    QPointer<QWidget> m_opener;
};

// Reads the captions carried by the request, not the shared state, so they must be filled in
// before this is called.
QString defaultTitle(const MessageRequest &r)
{
    switch (r.kind) {
    case MessageKind::Information: return r.captions.information;
    case MessageKind::Warning: return r.captions.warning;
    case MessageKind::Error: return r.captions.error;
    case MessageKind::Confirmation: return r.captions.confirmation;
    }
    return {};
}

int showMessageBox(const MessageRequest &r)
{
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (r.kind) {
    case MessageKind::Information: icon = QMessageBox::Information; break;
    case MessageKind::Warning: icon = QMessageBox::Warning; break;
    case MessageKind::Error: icon = QMessageBox::Critical; break;
    case MessageKind::Confirmation: icon = QMessageBox::Question; break;
    }
    QMessageBox box(icon, r.title, r.text, QMessageBox::NoButton, r.parent);
    const auto add = [&box](const QString &caption, QMessageBox::ButtonRole role) {
        return box.addButton(caption, role);
    };
    QPushButton *yes = nullptr, *no = nullptr, *cancel = nullptr, *ok = nullptr;
    switch (r.buttons) {
    case MessageButtons::Ok:
        ok = add(r.captions.ok, QMessageBox::AcceptRole);
        // The escape button is the answer given by Escape or by closing the box: OK here, No for
        // yes/no, and Cancel where there is one.
        box.setEscapeButton(ok);
        break;
    case MessageButtons::YesNo:
        yes = add(r.captions.yes, QMessageBox::YesRole);
        no = add(r.captions.no, QMessageBox::NoRole);
        box.setEscapeButton(no);
        break;
    case MessageButtons::YesNoCancel:
        yes = add(r.captions.yes, QMessageBox::YesRole);
        no = add(r.captions.no, QMessageBox::NoRole);
        cancel = add(r.captions.cancel, QMessageBox::RejectRole);
        box.setEscapeButton(cancel);
        break;
    }
    // Buttons this box lacks are null and skipped. With YesNo and a default of mrNo (7), the No
    // button becomes the default; mrNone (0) matches no entry and leaves the choice to Qt.
    const std::pair<int, QPushButton *> porResultado[] = {{mrYes, yes}, {mrNo, no}, {mrCancel, cancel}, {mrOk, ok}};
    for (const auto &[resultado, botao] : porResultado) {
        if (botao && resultado == r.defaultResult)
            box.setDefaultButton(botao);
    }
    {
        // The inner scope gives the keyboard back as soon as exec ends, while the box still
        // exists.
        OpenerActivation activation(box);
        box.exec();
    }
    // With buttons added by caption the value exec returns is opaque, so the answer is read from
    // the clicked button.
    const auto *clicked = box.clickedButton();
    // The second test keeps a null clicked button from matching a button that was never created.
    if (clicked == yes && yes)
        return mrYes;
    if (clicked == no && no)
        return mrNo;
    if (clicked == ok && ok)
        return mrOk;
    // A click on Cancel has no test of its own and ends here as mrCancel. Without any clicked
    // button, a yes/no box counts as No and a lone OK as mrOk.
    return r.buttons == MessageButtons::YesNo ? mrNo : (ok ? mrOk : mrCancel);
}

int ask(QWidget *parent, MessageKind kind, MessageButtons buttons, const QString &text, const QString &title,
        int defaultResult = mrNone)
{
    MessageRequest r;
    r.defaultResult = defaultResult;
    r.kind = kind;
    r.buttons = buttons;
    r.text = text;
    r.title = title;
    r.parent = parent;
    return DialogPoint::message(std::move(r));
}

} // namespace

int DialogPoint::message(MessageRequest request)
{
    // Replaces any captions the caller filled in. It has to come before the title, which
    // defaultTitle takes from them.
    request.captions = state().captions;
    if (request.title.isEmpty())
        request.title = defaultTitle(request);
    // The responder gets the completed request, title included, and no box is created.
    if (state().messageResponder)
        return state().messageResponder(request);
    return showMessageBox(request);
}

int DialogPoint::information(QWidget *parent, const QString &text, const QString &title)
{
    return ask(parent, MessageKind::Information, MessageButtons::Ok, text, title);
}

int DialogPoint::warning(QWidget *parent, const QString &text, const QString &title)
{
    return ask(parent, MessageKind::Warning, MessageButtons::Ok, text, title);
}

int DialogPoint::error(QWidget *parent, const QString &text, const QString &title)
{
    return ask(parent, MessageKind::Error, MessageButtons::Ok, text, title);
}

int DialogPoint::askYesNo(QWidget *parent, const QString &text, const QString &title, ModalResult defaultResult)
{
    return ask(parent, MessageKind::Confirmation, MessageButtons::YesNo, text, title, defaultResult);
}

int DialogPoint::askYesNoCancel(QWidget *parent, const QString &text, const QString &title)
{
    return ask(parent, MessageKind::Confirmation, MessageButtons::YesNoCancel, text, title);
}

namespace {

// A show handler that processes events would run the responder before the window's
// modal loop is up; closing the window then would leave that loop waiting forever.
void respondInModalLoop(QPointer<QDialog> window, DialogPoint::ModalResponder responder, int outerLevel)
{
    // The window is the timer's context object, so Qt drops the call if the window is destroyed
    // first.
    QTimer::singleShot(0, window.data(), [window, responder, outerLevel] {
        if (!window)
            return;
        // Opened at loop level 1, the window's own loop runs at level 2. A timer that fires while
        // the level is still 1 came too early and is queued again.
        if (QThread::currentThread()->loopLevel() <= outerLevel) {
            respondInModalLoop(window, responder, outerLevel);
            return;
        }
        responder(*window);
        // The responder may have closed or even deleted the window, so both are checked before
        // closing it with mrCancel.
        if (window && window->isVisible())
            window->done(mrCancel);
    });
}

} // namespace

int DialogPoint::execModal(QDialog &dialog)
{
    // Declared ahead of either exec, so the opener is noted before the dialog becomes active and
    // reactivated after the loop ends.
    OpenerActivation activation(dialog);
    if (!state().modalResponder)
        return dialog.exec();
    // The responder runs inside the window's own modal loop, as a person would.
    respondInModalLoop(QPointer<QDialog>(&dialog), state().modalResponder, QThread::currentThread()->loopLevel());
    return dialog.exec();
}

void DialogPoint::setCaptions(const MessageCaptions &captions)
{
    state().captions = captions;
}

const MessageCaptions &DialogPoint::captions()
{
    return state().captions;
}

void DialogPoint::setMessageResponder(MessageResponder responder)
{
    state().messageResponder = std::move(responder);
}

void DialogPoint::setModalResponder(ModalResponder responder)
{
    state().modalResponder = std::move(responder);
}

bool DialogPoint::hasModalResponder()
{
    return static_cast<bool>(state().modalResponder);
}

} // namespace platform
