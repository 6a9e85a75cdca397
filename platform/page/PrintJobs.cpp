/*
 * Cuts a document into page ranges for printing, each a view that keeps a reference to the whole
 * and copies no pages.
 */
#include "platform/page/PrintJobs.h"

#include <algorithm>

namespace platform {

PrintJobPages::PrintJobPages(const PageDocument &whole, int first, int count)
    : m_whole(whole), m_first(first), m_count(count)
{}

std::vector<PrintJobPages> printJobs(const PageDocument &document)
{
    const int pages = document.pageCount();
    std::vector<int> starts{0};
    for (int start : document.jobStarts())
        if (start > 0 && start < pages)
            starts.push_back(start);
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    // The page count closes the last range: 10 pages with job starts 4, 4 and 12 give 0, 4, 10, so
    // two jobs of 4 and 6 pages.
    starts.push_back(pages);
    std::vector<PrintJobPages> jobs;
    for (size_t i = 0; i + 1 < starts.size(); ++i)
        if (starts[i + 1] > starts[i])
            jobs.emplace_back(document, starts[i], starts[i + 1] - starts[i]);
    return jobs;
}

} // namespace platform
