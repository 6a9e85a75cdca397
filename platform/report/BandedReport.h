#pragma once

#include "platform/report/Paginator.h"
#include "platform/report/RenderedReport.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/RowSource.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace platform {

class Query;

// A banded report: a layout (loaded from a layout file or built in code), the data
// sources it reads by name, and typed before-print hooks by band name.
//
// generate() runs the data once and yields device-independent pages; the preview, the
// PDF writer and printers replay those pages, so zooming or printing never runs the
// data again.
//
// Flow of a section: page header (each page), column header (each page), title (once),
// detail (once per row of the section's source, or once without a source), summary
// (once); the footer closes every page. Where pages break is the Paginator's to say
// (see Paginator.h).
class BandedReport {
public:
    explicit BandedReport(ReportLayout layout = {});
    ~BandedReport();
    BandedReport(BandedReport &&) noexcept;
    BandedReport &operator=(BandedReport &&) noexcept;

    // Layout file (see LayoutReader.h); a resource path such as ":/layouts/x.json" too.
    static BandedReport fromFile(const QString &path);

    ReportLayout &layout() { return m_layout; }
    const ReportLayout &layout() const { return m_layout; }

    // Sources by the names the layout uses. Not owned; the caller opens them.
    void setDataSource(const QString &name, RowSource &source);
    // A query of the data layer as a source (the adapter is kept by the report).
    void setDataSource(const QString &name, Query &query);

    using Hook = std::function<void(BandedReport &)>;
    // Runs every time the band (by its name, case ignored) is about to print.
    void setBeforePrint(const QString &bandName, Hook hook);
    // Runs once when the report starts.
    void setReportBeforePrint(Hook hook);

    // Items by name; platform::Error when there is none of that kind.
    ReportItem &item(const QString &name);
    ReportItem &label(const QString &name);      // caption of a label or memo
    ReportItem &variable(const QString &name);   // value
    ReportItem &checkBox(const QString &name);   // checked

    // Date and time that system values print (default: when generate() starts).
    void setPrintTime(const QDateTime &time) { m_printTime = time; }
    // What the generated pages say of themselves in a file (PageDocument::info).
    void setDocumentInfo(DocumentInfo info) { m_info = std::move(info); }

    using Progress = Paginator::Progress;
    std::shared_ptr<RenderedReport> generate(const Progress &progress = {});

    // Generates and sends to a printer chosen by the user; false when cancelled.
    bool print(QWidget *parent = nullptr);
    void savePdf(const QString &fileName);

private:
    ReportItem &itemOfKind(const QString &name, std::initializer_list<ItemKind> kinds,
                           const char *what);

    ReportLayout m_layout;
    QHash<QString, RowSource *> m_sources;          // by lower-case name
    std::vector<std::unique_ptr<RowSource>> m_ownedSources;
    QHash<QString, Hook> m_hooks;                   // by lower-case band name
    Hook m_reportHook;
    QDateTime m_printTime;
    DocumentInfo m_info;
};

} // namespace platform
