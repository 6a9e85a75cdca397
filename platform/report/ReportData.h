#pragma once

#include "platform/report/BandFit.h"
#include "platform/report/ItemMap.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/RowSource.h"
#include "platform/report/ValueTexts.h"

#include <QDateTime>
#include <QStringList>

#include <map>
#include <memory>

namespace platform {

// A source as a run reads it: the fields the layout reads from it, and its last row
// once it is past its end (totals after a list read that row).
struct SourceState {
    RowSource *source = nullptr;
    QStringList fields;       // lower-case names the layout reads from it
    QStringList afterFields;  // of those, read outside the detail band that runs over it
    ReportRow last;
    bool hasLast = false;

    ReportRow snapshot(const QStringList &names) const;
    ReportRow snapshot() const { return snapshot(fields); }
    // Keeps what is read of the current row after the source moves past its end.
    void rememberRow();
};

// The data side of one run of a layout: its sources by name, the texts its items print,
// and what the stretching items of a band hold when it is about to print.
class ReportData {
public:
    // sources: by lower-case name; not owned.
    ReportData(const ReportLayout &layout, const std::map<QString, RowSource *> &sources,
               QDateTime now);

    // platform::Error naming the source when the report was given none by that name.
    SourceState &sourceState(const QString &name);

    // The section whose source unbound items read (set before its bands print).
    void setSection(const Section *section) { m_section = section; }
    // What a page number item prints.
    void setPageNumber(int number) { m_pageNumber = number; }
    // A hook ran: it may have reopened a source with other fields.
    void hookRan() { ++m_hooksRun; }

    // Text of an item; row: the sub-report row it is in (rowSource its source), or null.
    // Page counts are known only at the end and come out empty.
    QString textOf(const ReportItem &item, const ReportRow *row, const QString &rowSource);

    // Reads what the band's stretching items will print this time: memo lines, and the
    // rows of sub-reports (each source run to its end).
    BandContent contentOf(const Band &band);

private:
    void collectFields(const std::vector<ReportItem> &items, const QString &defaultSource,
                       const QString &iterating);
    // What a run keeps of a bound item: its source, found once, and the texts of its values.
    struct ItemReads {
        SourceState *source = nullptr;
        QString field; // the field its column was found for, held so its storage stays its own
        int column = -1;
        unsigned hooksRun = 0; // hooks run when the column was found
        std::unique_ptr<ValueTexts> texts;
    };
    ItemReads &readsOf(const ReportItem &item);
    QVariant fieldValue(const ReportItem &item, ItemReads &reads, const ReportRow *row,
                        const QString &rowSource);
    QString fieldText(const ReportItem &item, const ReportRow *row, const QString &rowSource);
    std::vector<Um> grownRowHeights(const ReportItem &subReport, const std::vector<ReportRow> &rows);

    const ReportLayout &m_layout;
    QDateTime m_now;
    std::map<QString, SourceState> m_sources;
    const Section *m_section = nullptr;
    int m_pageNumber = 0;
    unsigned m_hooksRun = 0;
    ItemMap<ItemReads> m_items;
};

} // namespace platform
