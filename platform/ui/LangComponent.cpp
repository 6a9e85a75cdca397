#include "platform/ui/LangComponent.h"

#include "platform/ui/LangDispatcher.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QWidget>

namespace platform {

LangComponent::LangComponent(QWidget *form, const QString &name) : QObject(form), m_form(form)
{
    setObjectName(name);
}

void LangComponent::setDispatcher(LangDispatcher *dispatcher)
{
    if (m_connection)
        disconnect(m_connection);
    m_dispatcher = dispatcher;
    if (!dispatcher)
        return;
    m_connection = connect(dispatcher, &LangDispatcher::activeLanguageChanged, this,
                           [this](int language) { apply(language); });
    apply(dispatcher->activeLanguage());
}

void LangComponent::addCaption(const QString &objectName, const QStringList &texts)
{
    m_entries.push_back({objectName, {}, texts});
}

void LangComponent::addProperty(const QString &objectName, const char *property,
                                const QStringList &texts)
{
    m_entries.push_back({objectName, QByteArray(property), texts});
}

void LangComponent::addString(const QString &key, const QStringList &texts)
{
    m_strings.insert(key, texts);
}

void LangComponent::setMessageCaptions(int language, const MessageCaptions &captions)
{
    m_messageCaptions.insert(language, captions);
}

QString LangComponent::string(const QString &key) const
{
    const auto it = m_strings.constFind(key);
    return it == m_strings.cend() ? QString() : textFor(*it, m_language);
}

QString LangComponent::textFor(const QStringList &texts, int language) const
{
    const qsizetype i = language - 1;
    if (i >= 0 && i < texts.size() && !texts.at(i).isEmpty())
        return texts.at(i);
    return texts.value(0);
}

QObject *LangComponent::find(const QString &objectName) const
{
    if (m_form->objectName() == objectName)
        return m_form;
    return m_form->findChild<QObject *>(objectName);
}

void LangComponent::setCaption(QObject *object, const QString &text) const
{
    if (auto *button = qobject_cast<QAbstractButton *>(object))
        button->setText(text);
    else if (auto *action = qobject_cast<QAction *>(object))
        action->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(object))
        label->setText(text);
    else if (auto *group = qobject_cast<QGroupBox *>(object))
        group->setTitle(text);
    else if (auto *menu = qobject_cast<QMenu *>(object))
        menu->setTitle(text);
    else if (auto *widget = qobject_cast<QWidget *>(object))
        widget->setWindowTitle(text);
}

void LangComponent::apply(int language)
{
    m_language = language;
    for (const Entry &e : m_entries) {
        QObject *object = find(e.objectName);
        if (!object)
            continue;
        const QString text = textFor(e.texts, language);
        if (e.property.isEmpty())
            setCaption(object, text);
        else
            object->setProperty(e.property.constData(), text);
    }
    const auto captions = m_messageCaptions.constFind(language);
    if (captions != m_messageCaptions.cend())
        DialogPoint::setCaptions(*captions);
    else if (m_messageCaptions.contains(1))
        DialogPoint::setCaptions(m_messageCaptions.value(1));
}

} // namespace platform
