/*
 * Swaps the toolkit's translation catalogue when the dispatcher's language changes, holding at
 * most one translator, whose locale m_installed names.
 */
#include "platform/ui/ToolkitTranslation.h"

#include "platform/ui/LangDispatcher.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <utility>

namespace platform {

ToolkitTranslation::ToolkitTranslation(LangDispatcher *dispatcher, QStringList locales, QObject *parent)
    : QObject(parent), m_locales(std::move(locales))
{
    connect(dispatcher, &LangDispatcher::activeLanguageChanged, this, &ToolkitTranslation::follow);
    // The signal reports later changes only, so the language already active is applied here.
    follow(dispatcher->activeLanguage());
}

// The translator leaves the application as it is destroyed.
ToolkitTranslation::~ToolkitTranslation() = default;

void ToolkitTranslation::follow(int language)
{
    // Language 1 reads index 0; a number beyond the list yields an empty locale, which ends with
    // no catalogue installed.
    const QString locale = m_locales.value(language - 1);
    if (locale == m_installed && m_translator)
        return;
    // Destroying a QTranslator also removes it from the application, so a failed load below leaves
    // none active.
    m_translator.reset();
    m_installed.clear();
    if (locale.isEmpty() || !QCoreApplication::instance())
        return;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_") + locale, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(translator.get());
    m_translator = std::move(translator);
    m_installed = locale;
}

} // namespace platform
