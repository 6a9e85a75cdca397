#pragma once

#include "platform/ui/DialogPoint.h"
#include "platform/ui/LangDispatcher.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

namespace platform {

// The translation table of one form: captions of its controls and menu items, its
// string table and its message-box captions, one text per language (index 0 is
// language 1). Only what is registered here changes; a missing or empty text in a
// language leaves the first language's text in force.
//
// Texts may be registered by control name or by their first-language text: a listed
// text is rewritten wherever the form shows it (captions, titles, hints, menu items,
// column titles, list items), so a descendant's controls need no names of their own.
// The components of one form (a generic form's and its descendants') act as one
// table, the one created last winning where they disagree.
class LangComponent : public QObject {
    Q_OBJECT
public:
    // The form whose named children the table addresses; the component is its child.
    LangComponent(QWidget *form, const QString &name);

    // A form's component filled by `fill`, following the module-wide dispatcher (from
    // when the module registers it, for forms made before).
    static LangComponent *create(QWidget *form, const QString &name, const std::function<void(LangComponent &)> &fill);

    // Follows the dispatcher's active language from now on (applied at once).
    void setDispatcher(LangDispatcher *dispatcher);
    LangDispatcher *dispatcher() const { return m_dispatcher; }

    // Caption of a named control or menu item (the form itself by its own name):
    // a button's or action's text, a label's text, a group box's title, a window title.
    void addCaption(const QString &objectName, const QStringList &texts);
    // Any other text property of a named object (e.g. "toolTip").
    void addProperty(const QString &objectName, const char *property, const QStringList &texts);
    void addString(const QString &key, const QStringList &texts);
    // A text of the form in every language, keyed by its first-language text.
    void addText(const QStringList &texts);
    void setMessageCaptions(int language, const MessageCaptions &captions);

    // The text of a string-table key in the active language; empty when unknown.
    QString string(const QString &key) const;
    // A registered text (by its first-language text) in the active language; the
    // text itself when it is not registered. For texts a form sets while it runs.
    QString text(const QString &first) const;
    // text() of the window a control belongs to: for routines that show a message on
    // behalf of a form they were handed.
    static QString textOf(const QWidget *control, const QString &first);
    int activeLanguage() const { return m_language; }

    // Writes every registered text of the language into the form.
    void apply(int language);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry {
        QString objectName;
        QByteArray property; // empty: the object's caption
        QStringList texts;
    };

    QString textFor(const QStringList &texts, int language) const;
    QObject *find(const QString &objectName) const;
    void setCaption(QObject *object, const QString &text) const;
    // The form's components, the one created last first.
    QList<const LangComponent *> formComponents() const;
    const QStringList *listedText(const QString &first) const;
    void translateFormTexts(int language);

    QWidget *m_form;
    QPointer<LangDispatcher> m_dispatcher;
    QMetaObject::Connection m_connection;
    std::vector<Entry> m_entries;
    QHash<QString, QStringList> m_strings;
    QHash<QString, QStringList> m_texts;
    QHash<int, MessageCaptions> m_messageCaptions;
    int m_language = 1;
};

} // namespace platform
