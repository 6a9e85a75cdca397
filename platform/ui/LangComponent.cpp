/*
 * Puts a form's texts into the active language. create builds a component, has it filled and then
 * waits for the module's dispatcher; setDispatcher applies the current language at once and again
 * on each change. apply first sets the entries addressed by object name, then translates the
 * listed texts found on the form, and last the message captions. In each list of texts the first
 * is both the fallback and the key for lookups. Components on one form share their listed texts,
 * and the last one does the form-wide pass.
 */
#include "platform/ui/LangComponent.h"

#include "platform/ui/FormTexts.h"
#include "platform/ui/LangDispatcher.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QWidget>

namespace platform {

namespace {

// Per text slot of a control: the first-language text and the text last written there,
// so that a text the form itself changed since is taken as the new first-language one.
const char *const sourceTextsProperty = "_kolta_lang_texts";

} // namespace

LangComponent::LangComponent(QWidget *form, const QString &name) : QObject(form), m_form(form)
{
    setObjectName(name);
    // Controls a form adds after it was built (columns, late captions) speak the
    // language too by the time the form shows.
    if (form)
        form->installEventFilter(this);
}

LangComponent *LangComponent::create(QWidget *form, const QString &name,
                                     const std::function<void(LangComponent &)> &fill)
{
    auto *component = new LangComponent(form, name);
    // Filling comes before the dispatcher is attached, because attaching applies the language at
    // once and would miss entries added later.
    fill(*component);
    LangDispatcher::whenModuleDispatcher(component, [component](LangDispatcher *d) { component->setDispatcher(d); });
    return component;
}

bool LangComponent::eventFilter(QObject *watched, QEvent *event)
{
    // Only the listed texts are redone on show; the named entries wait for the next language
    // change.
    if (watched == m_form && event->type() == QEvent::Show)
        translateFormTexts(m_language);
    return QObject::eventFilter(watched, event);
}

void LangComponent::setDispatcher(LangDispatcher *dispatcher)
{
    // The old connection goes first, so a component follows one dispatcher at a time. A null
    // dispatcher leaves the texts in the language last applied.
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
    // The empty property name marks a caption, for which apply lets setCaption choose the setter
    // by type.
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

void LangComponent::addText(const QStringList &texts)
{
    // The first text is the lookup key, so an empty list could never be found and is dropped.
    if (!texts.isEmpty())
        m_texts.insert(texts.first(), texts);
}

void LangComponent::setMessageCaptions(int language, const MessageCaptions &captions)
{
    m_messageCaptions.insert(language, captions);
}

QString LangComponent::string(const QString &key) const
{
    const auto it = m_strings.constFind(key);
    // An unknown key gives an empty string, whereas text returns its argument when nothing is
    // listed.
    return it == m_strings.cend() ? QString() : textFor(*it, m_language);
}

QString LangComponent::text(const QString &first) const
{
    const QStringList *texts = listedText(first);
    return texts ? textFor(*texts, m_language) : first;
}

QString LangComponent::textOf(const QWidget *control, const QString &first)
{
    const QWidget *form = control ? owningForm(control) : nullptr;
    const auto components =
        form ? form->findChildren<LangComponent *>(Qt::FindDirectChildrenOnly) : QList<LangComponent *>();
    // Any component would find the texts of all, but the last one is also the one that translates
    // the form.
    return components.isEmpty() ? first : components.constLast()->text(first);
}

QList<const LangComponent *> LangComponent::formComponents() const
{
    if (!m_form)
        return {this};
    QList<const LangComponent *> components;
    // Prepending reverses the child order: the newest component comes first, and its lists win
    // when two hold the same text.
    for (const LangComponent *c : m_form->findChildren<LangComponent *>(Qt::FindDirectChildrenOnly))
        components.prepend(c);
    return components;
}

const QStringList *LangComponent::listedText(const QString &first) const
{
    for (const LangComponent *c : formComponents()) {
        const auto it = c->m_texts.constFind(first);
        // Points into that component's own container, so it must not be kept across a change to
        // the lists.
        if (it != c->m_texts.cend())
            return &*it;
    }
    return nullptr;
}

void LangComponent::translateFormTexts(int language)
{
    // The form's last component speaks for all of them.
    if (!m_form || formComponents().constFirst() != this)
        return;
    forEachFormText(m_form, [this, language](FormText &t) {
        QVariantMap remembered = t.owner->property(sourceTextsProperty).toMap();
        const QStringList seen = remembered.value(t.slot).toStringList();
        // If "Sim" was last shown as "Yes" and the slot still reads "Yes", the lookup uses "Sim".
        // If the form has since put "Fechar" there, the pair no longer matches and "Fechar"
        // becomes the first-language text.
        const QString first = seen.size() == 2 && seen.at(1) == t.text ? seen.at(0) : t.text;
        const QStringList *texts = listedText(first);
        // A text found in no list stays as it is, and nothing is remembered for it.
        if (!texts)
            return;
        const QString shown = textFor(*texts, language);
        if (shown != t.text)
            t.write(shown);
        // Stored even when nothing had to be written, so the next pass compares with the text now
        // shown.
        remembered.insert(t.slot, QStringList{first, shown});
        t.owner->setProperty(sourceTextsProperty, remembered);
    });
}

QString LangComponent::textFor(const QStringList &texts, int language) const
{
    // Languages count from 1, so language 2 reads index 1. With the texts "Sim" and an empty one,
    // language 2 falls back to "Sim", as does language 0 or 3; an empty list gives an empty
    // string.
    const qsizetype i = language - 1;
    if (i >= 0 && i < texts.size() && !texts.at(i).isEmpty())
        return texts.at(i);
    return texts.value(0);
}

QObject *LangComponent::find(const QString &objectName) const
{
    // findChild searches only below the form, so the form's own name is tested separately.
    if (m_form->objectName() == objectName)
        return m_form;
    return m_form->findChild<QObject *>(objectName);
}

void LangComponent::setCaption(QObject *object, const QString &text) const
{
    // The plain QWidget test must stay last: buttons, labels, groups and menus are widgets too and
    // would get a window title instead.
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
    // Stored before anything is translated, since string, text and the show event use it later.
    m_language = language;
    for (const Entry &e : m_entries) {
        // Looked up on every change, so an object that does not exist yet is skipped now and found
        // once it does.
        QObject *object = find(e.objectName);
        if (!object)
            continue;
        const QString text = textFor(e.texts, language);
        if (e.property.isEmpty())
            setCaption(object, text);
        else
            object->setProperty(e.property.constData(), text);
    }
    // Runs after the named entries and so sees the texts they have just written.
    translateFormTexts(language);
    // A language without captions of its own uses those of language 1; if these are missing too,
    // the captions in force stay. They are shared by the message boxes of all forms.
    const auto captions = m_messageCaptions.constFind(language);
    if (captions != m_messageCaptions.cend())
        DialogPoint::setCaptions(*captions);
    else if (m_messageCaptions.contains(1))
        DialogPoint::setCaptions(m_messageCaptions.value(1));
}

} // namespace platform
