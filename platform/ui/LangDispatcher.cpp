#include "platform/ui/LangDispatcher.h"

#include <QPointer>

#include <utility>

namespace platform {

namespace {

QPointer<LangDispatcher> &moduleWide()
{
    static QPointer<LangDispatcher> dispatcher;
    return dispatcher;
}

} // namespace

void LangDispatcher::setModuleDispatcher(LangDispatcher *dispatcher)
{
    moduleWide() = dispatcher;
}

LangDispatcher *LangDispatcher::moduleDispatcher()
{
    return moduleWide();
}

LangDispatcher::LangDispatcher(QObject *parent, QStringList languages)
    : QObject(parent), m_languages(std::move(languages))
{
}

void LangDispatcher::setActiveLanguage(int language)
{
    if (language < 1 || language > languageCount())
        language = 1;
    if (language == m_active)
        return;
    m_active = language;
    emit activeLanguageChanged(m_active);
}

} // namespace platform
