/*
 * Lays a report out on pages in one pass over its sections. go() walks the sections; placeBand
 * fits each title, detail or summary band at m_y and opens a page whenever the rest does not fit,
 * while newPage and finishPage print the fixed bands. m_section decides which header, column
 * header and footer those are, so it must be set before a page is opened.
 */
#include "platform/report/Paginator.h"

#include "platform/report/BandFit.h"
#include "platform/report/BandPlacer.h"
#include "platform/report/ReportData.h"

#include <limits>
#include <unordered_map>

namespace platform {

// One pass over the data: the page being filled and where the next band goes.
class Paginator::Run {
public:
    explicit Run(const Paginator &setup)
        : m_setup(setup), m_layout(setup.m_layout),
          m_out(std::make_shared<RenderedReport>(m_layout.paper, m_layout.title)),
          m_data(m_layout, setup.m_sources,
                 setup.m_printTime.isValid() ? setup.m_printTime : QDateTime::currentDateTime()),
          m_placer(*m_out, m_data)
    {
    }

    std::shared_ptr<RenderedReport> go()
    {
        for (const Section &section : m_layout.sections)
            printSection(section);
        if (m_pageOpen)
            finishPage();
        m_placer.finish();
        return m_out;
    }

private:
    void printSection(const Section &section)
    {
        if (!m_pageOpen) {
            enterSection(section);
            newPage();
        } else if (section.newPage && m_y > m_bodyTop) {
            finishPage();   // with the footer of the section it belongs to
            enterSection(section);
            newPage();
        } else {
            // The section goes on below the one before, without headers of its own until the next
            // page; from here on its footer sets where the body ends.
            enterSection(section);
        }
        // A section on a page of its own goes to the printer as a job of its own.
        if (section.newPage && m_out->pageCount() > 1 && m_y <= m_bodyTop)
            m_out->startJobAt(m_out->pageCount() - 1);
        if (const Band *title = section.band(BandKind::Title))
            placeBand(*title);
        if (const Band *detail = section.band(BandKind::Detail)) {
            if (section.source.isEmpty()) {
                placeBand(*detail);
            } else {
                SourceState &state = m_data.sourceState(section.source);
                state.source->first();
                while (!state.source->eof()) {
                    placeBand(*detail);
                    // Must precede next(), while the source still stands on the row just printed.
                    state.rememberRow();
                    state.source->next();
                }
            }
        }
        if (const Band *summary = section.band(BandKind::Summary))
            placeBand(*summary);
    }

    void enterSection(const Section &section)
    {
        m_section = &section;
        m_data.setSection(&section);
    }

    // Prints one band over as many pages as it needs. Its hook runs once, ahead of contentOf(), so
    // that the content is taken after the hook's changes; a hidden band returns before its hook.
    void placeBand(const Band &band)
    {
        if (!band.visible)
            return;
        runHook(band);
        BandContent content = m_data.contentOf(band);
        const Um pageBody = bodyBottom() - m_bodyTop;
        for (;;) {
            const bool emptyPage = m_y <= m_bodyTop;
            // After newPage() m_y equals m_bodyTop, so the next try tells fitBand that the page is
            // empty.
            BandFit f = fitBand(band, content, bodyBottom() - m_y, emptyPage, pageBody);
            if (!f.designFits) {
                newPage();
                continue;
            }
            // Rather than split a band that fits whole on a page of its own, move it there.
            if (!emptyPage && splitsContent(f, content)
                && !splitsContent(fitBand(band, content, pageBody, true), content)) {
                newPage();
                continue;
            }
            m_placer.place(band, content, f, QPoint(m_layout.margins.left(), m_y));
            m_y += f.height;
            // Each offset moves past what this page showed, so the next round prints only the
            // rest: 5 done and 12 shown resume at 17.
            for (const auto &[item, shown] : f.shown)
                content.offset[item] += shown;
            if (content.complete())
                break;
            newPage();
        }
    }

    // Header, column header and footer: fixed bands.
    void placeFixed(const Band *band, Um top)
    {
        if (!band || !band->visible)
            return;
        runHook(*band);
        const BandContent content = m_data.contentOf(*band);
        // Room without a practical limit, as fixed bands are placed once and not continued; a
        // quarter of the maximum leaves space to add heights without overflow.
        const BandFit f = fitBand(*band, content, std::numeric_limits<Um>::max() / 4, true);
        m_placer.place(*band, content, f, QPoint(m_layout.margins.left(), top));
    }

    void runHook(const Band &band)
    {
        if (band.name.isEmpty() || !m_setup.m_hookFinder)
            return;
        auto found = m_hooks.find(&band);
        if (found == m_hooks.end())
            found = m_hooks.emplace(&band, m_setup.m_hookFinder(band.name)).first;
        if (found->second) {
            found->second();
            m_placer.hookRan();
            m_data.hookRan();
        }
    }

    // With paper 297 mm high, a bottom margin of 10 and a visible footer of 7, the body ends at
    // 280. A hidden footer takes no room.
    Um bodyBottom() const
    {
        const Band *footer = m_section ? m_section->band(BandKind::Footer) : nullptr;
        const Um footerHeight = footer && footer->visible ? footer->height : 0;
        return m_layout.paper.height() - m_layout.margins.bottom() - footerHeight;
    }

    void newPage()
    {
        if (m_pageOpen)
            finishPage();
        m_out->addPage();
        m_data.setPageNumber(m_out->pageCount());
        m_pageOpen = true;
        m_y = m_layout.margins.top();
        if (const Band *header = m_section->band(BandKind::Header); header && header->visible) {
            placeFixed(header, m_y);
            m_y += header->height;
        }
        if (const Band *columns = m_section->band(BandKind::ColumnHeader);
            columns && columns->visible) {
            placeFixed(columns, m_y);
            m_y += columns->height;
        }
        // While m_y is still at this mark the body is empty, and placeBand does not move a band on
        // merely to avoid splitting it.
        m_bodyTop = m_y;
    }

    void finishPage()
    {
        placeFixed(m_section->band(BandKind::Footer), bodyBottom());
        m_pageOpen = false;
        if (m_setup.m_progress)
            m_setup.m_progress(m_out->pageCount());
    }

    const Paginator &m_setup;
    const ReportLayout &m_layout;
    std::shared_ptr<RenderedReport> m_out;
    ReportData m_data;
    BandPlacer m_placer;
    const Section *m_section = nullptr;
    bool m_pageOpen = false;
    Um m_y = 0;
    Um m_bodyTop = 0;
    // Keyed by address, so the layout's bands must stay where they are during the run. Empty
    // answers are stored too, which saves asking the finder again.
    std::unordered_map<const Band *, std::function<void()>> m_hooks;
};

Paginator::Paginator(const ReportLayout &layout) : m_layout(layout) {}
Paginator::~Paginator() = default;

// A second source under the same name, case ignored, replaces the first. Only the pointer is kept,
// so the source must outlive run().
void Paginator::setSource(const QString &name, RowSource &source)
{
    m_sources[name.toLower()] = &source;
}

std::shared_ptr<RenderedReport> Paginator::run()
{
    return Run(*this).go();
}

} // namespace platform
