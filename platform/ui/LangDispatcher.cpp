/*
 * Holds the active language number and signals its changes, and keeps one module-wide dispatcher
 * in a function-local static. Code that asks for that dispatcher before it is registered is
 * queued, and registering one runs the queue. The dispatcher and the contexts are held by
 * QPointer, so a destroyed one reads as null.
 */
#include "platform/ui/LangDispatcher.h"

#include <QPointer>

#include <utility>
#include <vector>

namespace platform {

namespace {

QPointer<LangDispatcher> &moduleWide()
{
    static QPointer<LangDispatcher> dispatcher;
    return dispatcher;
}

struct Waiting {
    QPointer<QObject> context;
    std::function<void(LangDispatcher *)> attach;
};

std::vector<Waiting> &waiting()
{
    static std::vector<Waiting> w;
    return w;
}

} // namespace

void LangDispatcher::setModuleDispatcher(LangDispatcher *dispatcher)
{
    moduleWide() = dispatcher;
    if (!dispatcher)
        return;
    std::vector<Waiting> ready;
    // Swapping empties the shared queue first, so each entry runs at most once and the loop walks
    // a list that no callback can alter.
    ready.swap(waiting());
    for (const Waiting &w : ready)
        if (w.context)
            w.attach(dispatcher);
}

void LangDispatcher::whenModuleDispatcher(QObject *context, std::function<void(LangDispatcher *)> attach)
{
    if (LangDispatcher *dispatcher = moduleWide()) {
        attach(dispatcher);
        return;
    }
    waiting().push_back({QPointer<QObject>(context), std::move(attach)});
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
