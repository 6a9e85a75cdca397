#include "platform/ui/LangDispatcher.h"

#include <utility>

namespace platform {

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
