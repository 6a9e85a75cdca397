#pragma once

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace platform {

// Results of message boxes and modal windows (the values callers compare with).
enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrYes = 6,
    mrNo = 7,
};

enum class MessageKind { Information, Warning, Error, Confirmation };
enum class MessageButtons { Ok, YesNo, YesNoCancel };

// Window titles and button captions of message boxes, in the active language.
struct MessageCaptions {
    QString confirmation = QStringLiteral("Confirmação");
    QString error = QStringLiteral("Erro");
    QString information = QStringLiteral("Informação");
    QString warning = QStringLiteral("Advertência");
    QString yes = QStringLiteral("&Sim");
    QString no = QStringLiteral("&Não");
    QString cancel = QStringLiteral("Cancela");
    QString ok = QStringLiteral("&OK");
};

struct MessageRequest {
    MessageKind kind = MessageKind::Information;
    MessageButtons buttons = MessageButtons::Ok;
    QString title; // the window title shown (the kind's caption when none was given)
    QString text;
    MessageCaptions captions; // captions in force when the box was asked for
    QWidget *parent = nullptr;
    int defaultResult = mrNone; // the answer Enter gives (mrNone: the first button's)
};

// The one point through which message boxes and modal windows are shown, so that
// tests can answer them instead of a person.
class DialogPoint {
public:
    // Answers a message box; returns one of ModalResult.
    using MessageResponder = std::function<int(const MessageRequest &)>;
    // Runs while a modal window is shown (inside its modal loop, right after it was
    // shown: its activation may still be on its way); a window it leaves open is
    // closed with mrCancel so that no test waits for a person.
    using ModalResponder = std::function<void(QDialog &)>;

    static int message(MessageRequest request);
    static int information(QWidget *parent, const QString &text, const QString &title = {});
    static int warning(QWidget *parent, const QString &text, const QString &title = {});
    static int error(QWidget *parent, const QString &text, const QString &title = {});
    static int askYesNo(QWidget *parent, const QString &text, const QString &title = {},
                        ModalResult defaultResult = mrNone);
    static int askYesNoCancel(QWidget *parent, const QString &text, const QString &title = {});

    // Shows a window modally and returns its result code.
    static int execModal(QDialog &dialog);

    static void setCaptions(const MessageCaptions &captions);
    static const MessageCaptions &captions();

    // Empty responders restore the real boxes and windows.
    static void setMessageResponder(MessageResponder responder);
    static void setModalResponder(ModalResponder responder);
    static bool hasModalResponder();
};

} // namespace platform
