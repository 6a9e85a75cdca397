/*
 * Builds a character job page by page and turns it into text, JSON, ESC/P, PDF or a preview. Abrir
 * must come first; Imp, ImpF and ImpD then all pass through write(), which resolves column and
 * style into a CellWrite on the last page, and Novapagina starts another page. Fechar ends the
 * writing but keeps the pages, so outputs can be made from the closed job and appendJob can join
 * closed jobs. The presenter is one slot shared by all jobs.
 */
#include "platform/cellprint/CellPrint.h"

#include "platform/cellprint/CellDocument.h"
#include "platform/cellprint/CellJson.h"
#include "platform/cellprint/Escp.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"
#include "platform/core/PrintableText.h"
#include "platform/page/DocumentOutput.h"
#include "platform/page/PrintQueue.h"

namespace platform {

namespace {

CellPrint::Presenter &presenterSlot()
{
    // Static inside the function, so it is built on first use and setPresenter may be called at
    // any point of program start.
    static CellPrint::Presenter presenter;
    return presenter;
}

QString describeColumn(double column)
{
    return QString::number(column, 'g', 6).replace(u'.', u',');
}

} // namespace

CellPrint::CellPrint() = default;
CellPrint::~CellPrint() = default;

void CellPrint::setRowsPerPage(int rows)
{
    m_rows = std::max(1, rows);
    if (m_open)
        currentPage().rows = m_rows;
}

void CellPrint::setColumnsPerRow(int columns)
{
    m_columns = std::max(1, columns);
    if (m_open)
        currentPage().columns = m_columns;
}

void CellPrint::setDefaultPitch(CellPitch pitch)
{
    m_defaultPitch = pitch;
    // Writes already on the current page keep the x and pitch worked out when they were made.
    if (m_open)
        currentPage().defaultPitch = pitch;
}

void CellPrint::setPaper(const QPageSize &paper, QPageLayout::Orientation orientation)
{
    m_paper = paper;
    m_orientation = orientation;
}

void CellPrint::Abrir()
{
    m_pages.clear();
    m_overflows.clear();
    // Must be set before Novapagina, which raises an error on a job that is not open.
    m_open = true;
    Novapagina();
}

void CellPrint::Novapagina()
{
    requireOpen("Novapagina");
    CellPage page;
    page.rows = m_rows;
    page.columns = m_columns;
    page.defaultPitch = m_defaultPitch;
    m_pages.push_back(std::move(page));
}

void CellPrint::Imp(int row, int column, const QString &text)
{
    write(row, column, text, {});
}

void CellPrint::ImpF(int row, int column, const QString &text, CellStyle style)
{
    write(row, column, text, style);
}

void CellPrint::ImpD(int row, int column, const QString &text, CellStyle style)
{
    const CellPage &page = currentPage();
    // Both widths are in 1/120 inch, so their ratio is in default-pitch columns. With column 73
    // and three 10 cpi characters the start is 73 - 3 = 70 and the text fills columns 70 to 72,
    // ending just before column 73. At 17 cpi ten characters take only 10 * 7 / 12 = 5.83 columns.
    const int charUnits = cellCharUnits(cellPitchOf(style, page.defaultPitch))
                          * (style & CellStyleFlag::Expanded ? 2 : 1);
    const double width = double(text.size()) * charUnits / page.columnUnits();
    write(row, std::max(1.0, column - width), text, style);
}

void CellPrint::write(int row, double startColumn, const QString &text, CellStyle style)
{
    requireOpen("Imp");
    if (row < 1 || startColumn < 1)
        throw Error(QStringLiteral("Posição de impressão inválida: linha %1, coluna %2.")
                        .arg(row)
                        .arg(describeColumn(startColumn)));
    if (text.isEmpty())
        return;
    CellPage &page = currentPage();
    CellWrite w;
    w.row = row;
    w.x = int(std::lround((startColumn - 1) * page.columnUnits()));
    // A control character in data would move the printer's head or a terminal's cursor.
    w.text = printableText(text);
    w.style = style;
    w.pitch = cellPitchOf(style, page.defaultPitch);
    w.charUnits = cellCharUnits(w.pitch) * (style & CellStyleFlag::Expanded ? 2 : 1);
    // A text that ends exactly at the edge still fits: 80 columns at 10 cpi are 960 units, and
    // only an end past 960 is listed. The list copies the text here, before w is moved into the
    // page.
    if (row > page.rows || w.x + w.width() > page.columns * page.columnUnits())
        m_overflows.push_back({int(m_pages.size()), row, startColumn, w.text});
    page.writes.push_back(std::move(w));
}

void CellPrint::Fechar()
{
    requireOpen("Fechar");
    // The first page stays even when it is empty, so closing never leaves a job without pages.
    if (m_pages.size() > 1 && m_pages.back().isEmpty())
        m_pages.pop_back();
    // Closed before the presenter is looked up, so a missing presenter raises an error but leaves
    // the job finished and its pages in place.
    m_open = false;
    if (!m_previewOnClose)
        return;
    if (!presenterSlot())
        throw Error(QStringLiteral("Nenhuma janela de visualização está disponível."));
    presenterSlot()(document());
}

void CellPrint::appendJob(const CellPrint &closed)
{
    if (m_open || closed.m_open)
        throw Error(QStringLiteral("appendJob: os dois trabalhos devem estar fechados."));
    const int before = int(m_pages.size());
    m_pages.insert(m_pages.end(), closed.m_pages.begin(), closed.m_pages.end());
    for (CellOverflow o : closed.m_overflows) {
        // Page numbers count from 1 within their own job: page 2 of a job appended after 3 pages
        // becomes page 5.
        o.page += before;
        m_overflows.push_back(std::move(o));
    }
}

void CellPrint::requireOpen(const char *operation) const
{
    if (!m_open)
        throw Error(QStringLiteral("%1: nenhum trabalho de impressão aberto.")
                        .arg(QString::fromLatin1(operation)));
}

CellPage &CellPrint::currentPage()
{
    requireOpen("Imp");
    return m_pages.back();
}

QString CellPrint::text() const
{
    QStringList pages;
    for (const CellPage &page : m_pages)
        pages.append(page.lines().join(u'\n') + u'\n');
    return pages.join(u'\f');
}

QByteArray CellPrint::json() const
{
    return cellJobJson(m_pages, m_paper, m_orientation);
}

QByteArray CellPrint::escp() const
{
    return encodeEscp(m_pages, m_accents);
}

void CellPrint::saveEscp(const QString &fileName) const
{
    saveAtomically(fileName, escp());
}

void CellPrint::sendToQueue(const QString &queue) const
{
    platform::sendToQueue(escp(), queue, m_title, QueueJob::Raw);
}

std::shared_ptr<CellDocument> CellPrint::document() const
{
    QString status;
    if (!m_overflows.empty()) {
        const CellOverflow &o = m_overflows.front();
        status = QStringLiteral("Atenção: %1 texto(s) além da última linha ou coluna "
                                "(página %2, linha %3, coluna %4).")
                     .arg(m_overflows.size())
                     .arg(o.page)
                     .arg(o.row)
                     .arg(describeColumn(o.column));
    }
    // The document gets its own copy of the pages, so later changes to this job do not reach it.
    auto document =
        std::make_shared<CellDocument>(m_pages, m_paper, m_orientation, m_margins, m_title, status, m_accents);
    document->setInfo(m_info);
    return document;
}

void CellPrint::savePdf(const QString &fileName) const
{
    writePdf(*document(), fileName);
}

void CellPrint::setPresenter(Presenter presenter)
{
    presenterSlot() = std::move(presenter);
}

} // namespace platform
