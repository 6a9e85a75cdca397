/*
 * Ties a report layout to its data sources and hooks and produces rendered pages. Sources and
 * hooks are stored under lower-case names, and generate() hands them to a new Paginator for each
 * run. Hooks get the report itself, so they can reach items through the lookup methods and change
 * them between prints. print() and savePdf() each run generate() again, which queries and hooks
 * have to bear.
 */
#include "platform/report/BandedReport.h"

#include "platform/core/Errors.h"
#include "platform/page/DocumentOutput.h"
#include "platform/report/LayoutReader.h"
#include "platform/report/Paginator.h"
#include "platform/report/QueryRowSource.h"

#include <algorithm>

namespace platform {

namespace {

QString key(const QString &name)
{
    return name.toLower();
}

} // namespace

BandedReport::BandedReport(ReportLayout layout) : m_layout(std::move(layout)) {}
BandedReport::~BandedReport() = default;
BandedReport::BandedReport(BandedReport &&) noexcept = default;
BandedReport &BandedReport::operator=(BandedReport &&) noexcept = default;

BandedReport BandedReport::fromFile(const QString &path)
{
    return BandedReport(readLayoutFile(path));
}

void BandedReport::setDataSource(const QString &name, RowSource &source)
{
    // Only the address is kept, so the source has to outlive each later generate(). A second
    // source under the same name replaces the first.
    m_sources.insert(key(name), &source);
}

void BandedReport::setDataSource(const QString &name, Query &query)
{
    // The wrapper is held by pointer, so its address in m_sources stays valid when this list
    // grows.
    m_ownedSources.push_back(std::make_unique<QueryRowSource>(query));
    setDataSource(name, *m_ownedSources.back());
}

void BandedReport::setBeforePrint(const QString &bandName, Hook hook)
{
    m_hooks.insert(key(bandName), std::move(hook));
}

void BandedReport::setReportBeforePrint(Hook hook)
{
    m_reportHook = std::move(hook);
}

ReportItem &BandedReport::itemOfKind(const QString &name, std::initializer_list<ItemKind> kinds,
                                     const char *what)
{
    ReportItem *found = m_layout.findItem(name);
    // An empty list of kinds accepts any item. A name found with the wrong kind raises the same
    // error as a missing one.
    if (!found || (kinds.size() > 0 && std::find(kinds.begin(), kinds.end(), found->kind) == kinds.end()))
        throw Error(QStringLiteral("Relatório \"%1\": %2 \"%3\" não existe.")
                        .arg(m_layout.title, QString::fromUtf8(what), name));
    return *found;
}

ReportItem &BandedReport::item(const QString &name)
{
    return itemOfKind(name, {}, "item");
}

ReportItem &BandedReport::label(const QString &name)
{
    return itemOfKind(name, {ItemKind::Label, ItemKind::Memo}, "rótulo");
}

ReportItem &BandedReport::variable(const QString &name)
{
    return itemOfKind(name, {ItemKind::Variable}, "variável");
}

ReportItem &BandedReport::checkBox(const QString &name)
{
    return itemOfKind(name, {ItemKind::CheckBox}, "caixa de marcação");
}

std::shared_ptr<RenderedReport> BandedReport::generate(const Progress &progress)
{
    // Runs before the Paginator is made, so sources, hooks and items changed here count for this
    // run.
    if (m_reportHook)
        m_reportHook(*this);
    Paginator paginator(m_layout);
    for (auto it = m_sources.cbegin(); it != m_sources.cend(); ++it)
        paginator.setSource(it.key(), *it.value());
    paginator.setHookFinder([this](const QString &bandName) -> std::function<void()> {
        auto it = m_hooks.constFind(key(bandName));
        if (it == m_hooks.cend() || !it.value())
            return {};
        // Points at the stored hook without copying it, so the entry must stay in place until the
        // run ends.
        const Hook *hook = &it.value();
        return [this, hook] { (*hook)(*this); };
    });
    paginator.setPrintTime(m_printTime);
    paginator.setProgress(progress);
    std::shared_ptr<RenderedReport> pages = paginator.run();
    // Set after the run, so information changed by a hook along the way is included.
    pages->setInfo(m_info);
    return pages;
}

bool BandedReport::print(QWidget *parent)
{
    const auto pages = generate();
    return printWithDialog(*pages, parent);
}

void BandedReport::savePdf(const QString &fileName)
{
    writePdf(*generate(), fileName);
}

} // namespace platform
