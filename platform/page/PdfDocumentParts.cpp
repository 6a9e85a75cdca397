/*
 * Adds to a PDF what belongs to the document as a whole, working directly on the PDF library's
 * dictionaries and arrays. One set of cleaned fields feeds the information dictionary, the hash
 * behind the file identifier and, for an archive, the XMP packet, so they describe the same
 * document. The information dictionary has to exist before entries are added to it. The outline
 * and the page labels come from the document's info, the outline pointing at the page objects
 * passed in.
 */
#include "platform/page/PdfDocumentParts.h"

#include "platform/core/PrintableText.h"
#include "platform/page/PageDocument.h"
#include "platform/page/SrgbProfile.h"
#include "platform/page/XmpPacket.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace platform {

namespace {

// A PDF text string: plain ASCII as it is, anything else as UTF-16 with its byte order mark.
void *textObject(HPDF_Doc doc, const QString &text)
{
    // An empty text stays an ASCII string; a single control character or DEL sends the whole text
    // to UTF-16.
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() >= 0x20 && c.unicode() < 0x7f;
    if (ascii)
        return HPDF_String_New(doc->mmgr, text.toLatin1().constData(), nullptr);
    // Each 16-bit unit follows the mark high byte first, so é (U+00E9) gives FE FF 00 E9, and a
    // character beyond U+FFFF goes as its two surrogates.
    QByteArray utf16("\xFE\xFF", 2);
    for (QChar c : text) {
        utf16.append(char(c.unicode() >> 8));
        utf16.append(char(c.unicode() & 0xff));
    }
    return HPDF_Binary_New(doc->mmgr, reinterpret_cast<HPDF_BYTE *>(utf16.data()), HPDF_UINT(utf16.size()));
}

QByteArray pdfDate(const QDateTime &time)
{
    // The offset is in seconds, and its sign is written apart from its size: -12600 gives 210
    // minutes and ends the date in -03'30'.
    const int offset = time.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    return QStringLiteral("D:%1%2%3'%4'")
        .arg(time.toString(QStringLiteral("yyyyMMddHHmmss")))
        .arg(offset < 0 ? u'-' : u'+')
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'))
        .toLatin1();
}

void setInfo(HPDF_Doc doc, const char *key, const QString &text)
{
    if (!text.isEmpty())
        HPDF_Dict_Add(doc->info, key, textObject(doc, text));
}

// Two equal halves, as for a file written for the first time.
void writeIdentifier(HPDF_Doc doc, const XmpFields &fields)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (const QString &part : {fields.title, fields.author, fields.subject, xmpDate(fields.created)})
        hash.addData(part.toUtf8());
    // The random salt gives two files with the same title and date different identifiers.
    const quint64 salt = QRandomGenerator::system()->generate64();
    hash.addData(QByteArrayView(reinterpret_cast<const char *>(&salt), sizeof salt));
    QByteArray id = hash.result();
    HPDF_Array ids = HPDF_Array_New(doc->mmgr);
    HPDF_Dict_Add(doc->trailer, "ID", ids);
    // Each half is an object of its own, since the library lets a direct object sit in just one
    // container.
    for (int i = 0; i < 2; ++i)
        HPDF_Array_Add(ids, HPDF_Binary_New(doc->mmgr, reinterpret_cast<HPDF_BYTE *>(id.data()), HPDF_UINT(id.size())));
}

void writeOutline(HPDF_Doc doc, HPDF_Outline parent, const std::vector<OutlineEntry> &entries,
                  const std::vector<HPDF_Page> &pages)
{
    for (const OutlineEntry &entry : entries) {
        // An entry whose page is not in the PDF is left out together with its children.
        if (entry.page < 0 || entry.page >= int(pages.size()))
            continue;
        // The empty title is a placeholder; the Title entry added below replaces it, in the
        // encoding textObject chooses.
        HPDF_Outline outline = HPDF_CreateOutline(doc, parent, "", nullptr);
        if (!outline)
            return;
        HPDF_Dict_Add(outline, "Title", textObject(doc, printableText(entry.title)));
        // An item is no outline dictionary; its destination is written in place, where
        // every reader takes it.
        HPDF_Dict_RemoveElement(outline, "Type");
        HPDF_Array destination = HPDF_Array_New(doc->mmgr);
        HPDF_Array_Add(destination, pages[size_t(entry.page)]);
        HPDF_Array_AddName(destination, "Fit");
        HPDF_Dict_Add(outline, "Dest", destination);
        HPDF_Outline_SetOpened(outline, HPDF_FALSE);
        // The children hang under this item; a null parent, as in the first call, puts items at
        // the top level.
        writeOutline(doc, outline, entry.children, pages);
    }
}

void writePageLabels(HPDF_Doc doc, const std::vector<PageLabelRange> &ranges)
{
    if (ranges.empty())
        return;
    HPDF_Dict labels = HPDF_Dict_New(doc->mmgr);
    HPDF_Array numbers = HPDF_Array_New(doc->mmgr);
    HPDF_Dict_Add(doc->catalog, "PageLabels", labels);
    HPDF_Dict_Add(labels, "Nums", numbers);
    // Each entry is a page index followed by its label. Numbering is decimal and, as no start
    // value is written, begins at 1 in every range.
    auto add = [&](int page, const QString &prefix) {
        HPDF_Dict label = HPDF_Dict_New(doc->mmgr);
        HPDF_Array_AddNumber(numbers, HPDF_INT32(page));
        HPDF_Array_Add(numbers, label);
        HPDF_Dict_AddName(label, "S", "D");
        if (!prefix.isEmpty())
            HPDF_Dict_Add(label, "P", textObject(doc, printableText(prefix)));
    };
    // The tree must say how the first page is numbered.
    if (ranges.front().firstPage > 0)
        add(0, QString());
    // The keys of the tree must ascend, so a range that does not start after the last one written
    // is dropped: starts 3, 3, 7 give the keys 0, 3 and 7.
    int last = -1;
    for (const PageLabelRange &range : ranges)
        if (range.firstPage > last) {
            add(range.firstPage, range.prefix);
            last = range.firstPage;
        }
}

HPDF_Dict newStream(HPDF_Doc doc, const QByteArray &bytes, bool compressed)
{
    // The stream is entered in the document's cross-reference table, so the document owns it and
    // dictionaries only refer to it.
    HPDF_Dict stream = HPDF_DictStream_New(doc->mmgr, doc->xref);
    if (!stream)
        return nullptr;
    if (compressed)
        stream->filter = HPDF_STREAM_FILTER_FLATE_DECODE;
    HPDF_Stream_Write(stream->stream, reinterpret_cast<const HPDF_BYTE *>(bytes.constData()), HPDF_UINT(bytes.size()));
    return stream;
}

// The metadata stream (uncompressed, as PDF/A wants it) and sRGB as the output intent
// that gives the pages' device colours their meaning.
void writeArchiveParts(HPDF_Doc doc, const XmpFields &fields)
{
    // PDF/A-1 builds on PDF 1.4.
    doc->pdf_version = HPDF_VER_14;
    HPDF_Dict metadata = newStream(doc, xmpPacket(fields), false);
    if (!metadata)
        return;
    HPDF_Dict_AddName(metadata, "Type", "Metadata");
    HPDF_Dict_AddName(metadata, "Subtype", "XML");
    HPDF_Dict_Add(doc->catalog, "Metadata", metadata);

    HPDF_Dict profile = newStream(doc, srgbIccProfile(), true);
    if (!profile)
        return;
    // Three colour components, as the profile is RGB.
    HPDF_Dict_AddNumber(profile, "N", 3);
    HPDF_Dict intent = HPDF_Dict_New(doc->mmgr);
    HPDF_Dict_AddName(intent, "Type", "OutputIntent");
    HPDF_Dict_AddName(intent, "S", "GTS_PDFA1");
    HPDF_Dict_Add(intent, "OutputConditionIdentifier", textObject(doc, QStringLiteral("sRGB IEC61966-2.1")));
    HPDF_Dict_Add(intent, "Info", textObject(doc, QStringLiteral("sRGB IEC61966-2.1")));
    HPDF_Dict_Add(intent, "RegistryName", textObject(doc, QStringLiteral("http://www.color.org")));
    HPDF_Dict_Add(intent, "DestOutputProfile", profile);
    HPDF_Array intents = HPDF_Array_New(doc->mmgr);
    HPDF_Array_Add(intents, intent);
    HPDF_Dict_Add(doc->catalog, "OutputIntents", intents);
}

} // namespace

void writeDocumentParts(HPDF_Doc doc, const PageDocument &document, const std::vector<HPDF_Page> &pages, PdfKind kind)
{
    const DocumentInfo &info = document.info();
    // Metadata repeats these in XML, which takes no control characters.
    XmpFields fields;
    fields.title = printableText(document.title());
    fields.author = printableText(info.author);
    fields.subject = printableText(info.subject);
    fields.keywords = printableText(info.keywords);
    fields.creatorTool = QStringLiteral("Kolta");
    const QDateTime created = info.created.isValid() ? info.created : QDateTime::currentDateTime();
    // A PDF date holds whole seconds, so the milliseconds go: 12:30:05.250 becomes 12:30:05.000.
    fields.created = created.addMSecs(-created.time().msec());
    fields.modified = fields.created;

    HPDF_SetInfoAttr(doc, HPDF_INFO_CREATOR, "Kolta"); // makes the information dictionary
    // Read back from the library, so the fields carry the same producer as the information
    // dictionary.
    fields.producer = QString::fromLatin1(HPDF_GetInfoAttr(doc, HPDF_INFO_PRODUCER));
    setInfo(doc, "Title", fields.title);
    setInfo(doc, "Author", fields.author);
    setInfo(doc, "Subject", fields.subject);
    setInfo(doc, "Keywords", fields.keywords);
    HPDF_Dict_Add(doc->info, "CreationDate", HPDF_String_New(doc->mmgr, pdfDate(fields.created).constData(), nullptr));
    HPDF_Dict_Add(doc->info, "ModDate", HPDF_String_New(doc->mmgr, pdfDate(fields.modified).constData(), nullptr));
    writeIdentifier(doc, fields);

    writeOutline(doc, nullptr, info.outline, pages);
    if (!info.outline.empty())
        HPDF_SetPageMode(doc, HPDF_PAGE_MODE_USE_OUTLINE);
    writePageLabels(doc, info.pageLabels);
    if (kind == PdfKind::Archive)
        writeArchiveParts(doc, fields);
}

} // namespace platform
