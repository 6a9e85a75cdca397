#pragma once

#include "platform/report/RenderedReport.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/RowSource.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <map>
#include <memory>

namespace platform {

// Runs a layout's data once and lays its bands out on pages.
//
// The page-break rules:
// - A page opens with its section's header and column header; its section's footer
//   closes it at the bottom of the body.
// - Sections print one after another; one that starts a new page begins on a fresh
//   page, unless nothing has been printed in the body of the current one yet.
// - A band whose design height does not fit in what is left of the page moves to the
//   next page.
// - Stretching memos and sub-reports grow their band and push the items below them
//   down. A band that would then split across pages, but fits whole on a page of its
//   own, moves to the next page (kept together); one taller than a page starts where it
//   is and goes on at the top of the next pages, the rest of the band repeated.
// - A sub-report with a fixed area prints as many rows as the area holds; the rest goes
//   on on the next page with the whole band repeated (its hook is not run again).
class Paginator {
public:
    // The hook a band runs before each print, looked up once per band by its name (an
    // empty function: none). It may change the layout's items before the band prints.
    using HookFinder = std::function<std::function<void()>(const QString &bandName)>;
    using Progress = std::function<void(int pagesDone)>;

    explicit Paginator(const ReportLayout &layout);
    ~Paginator();
    Paginator(const Paginator &) = delete;
    Paginator &operator=(const Paginator &) = delete;

    // Sources by the names the layout uses (case ignored). Not owned.
    void setSource(const QString &name, RowSource &source);
    void setHookFinder(HookFinder finder) { m_hookFinder = std::move(finder); }
    // What system dates print (default: when run() starts).
    void setPrintTime(const QDateTime &time) { m_printTime = time; }
    void setProgress(Progress progress) { m_progress = std::move(progress); }

    std::shared_ptr<RenderedReport> run();

private:
    class Run;

    const ReportLayout &m_layout;
    std::map<QString, RowSource *> m_sources;   // by lower-case name
    HookFinder m_hookFinder;
    QDateTime m_printTime;
    Progress m_progress;
};

} // namespace platform
