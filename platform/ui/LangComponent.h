#pragma once

#include "platform/ui/DialogPoint.h"
#include "platform/ui/LangDispatcher.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <vector>

class QWidget;

namespace platform {


// The translation table of one form: captions of its controls and menu items, its
// string table and its message-box captions, one text per language (index 0 is
// language 1). Only what is registered here changes; a missing or empty text in a
// language leaves the first language's text in force.
class LangComponent : public QObject {
    Q_OBJECT
public:
    // The form whose named children the table addresses; the component is its child.
    LangComponent(QWidget *form, const QString &name);

    // Follows the dispatcher's active language from now on (applied at once).
    void setDispatcher(LangDispatcher *dispatcher);
    LangDispatcher *dispatcher() const { return m_dispatcher; }

    // Caption of a named control or menu item (the form itself by its own name):
    // a button's or action's text, a label's text, a group box's title, a window title.
    void addCaption(const QString &objectName, const QStringList &texts);
    // Any other text property of a named object (e.g. "toolTip").
    void addProperty(const QString &objectName, const char *property, const QStringList &texts);
    void addString(const QString &key, const QStringList &texts);
    void setMessageCaptions(int language, const MessageCaptions &captions);

    // The text of a string-table key in the active language; empty when unknown.
    QString string(const QString &key) const;
    int activeLanguage() const { return m_language; }

    // Writes every registered text of the language into the form.
    void apply(int language);

private:
    struct Entry {
        QString objectName;
        QByteArray property; // empty: the object's caption
        QStringList texts;
    };

    QString textFor(const QStringList &texts, int language) const;
    QObject *find(const QString &objectName) const;
    void setCaption(QObject *object, const QString &text) const;

    QWidget *m_form;
    QPointer<LangDispatcher> m_dispatcher;
    QMetaObject::Connection m_connection;
    std::vector<Entry> m_entries;
    QHash<QString, QStringList> m_strings;
    QHash<int, MessageCaptions> m_messageCaptions;
    int m_language = 1;
};

} // namespace platform
