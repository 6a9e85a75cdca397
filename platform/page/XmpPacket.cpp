/*
 * Turns the document information into XMP by building strings. Each group of fields is first
 * collected as a run of XML elements, then wrapped in an rdf:Description that declares the
 * namespace it uses. The xmp and pdf groups are dropped when they hold nothing, while dc and
 * pdfaid are written each time because they carry fixed entries. Texts from the fields go through
 * escaped() before they enter the XML.
 */
#include "platform/page/XmpPacket.h"

#include <QTimeZone>

namespace platform {

namespace {

QString escaped(const QString &text)
{
    // A raw "&" or "<" in a title would otherwise make the packet malformed XML.
    return text.toHtmlEscaped();
}

QString offset(int seconds)
{
    // The sign is taken before abs() and written apart from the hours, since an hour part of zero
    // could not carry it: -1800 seconds gives "-00:30".
    const QChar sign = seconds < 0 ? u'-' : u'+';
    seconds = std::abs(seconds);
    return QStringLiteral("%1%2:%3")
        .arg(sign)
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

QString xmpDate(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + offset(time.offsetFromUtc());
}

QByteArray xmpPacket(const XmpFields &f)
{
    QString dc;
    if (!f.title.isEmpty())
        dc += QStringLiteral("<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n")
                  .arg(escaped(f.title));
    if (!f.author.isEmpty())
        dc +=
            QStringLiteral("<dc:creator><rdf:Seq><rdf:li>%1</rdf:li></rdf:Seq></dc:creator>\n").arg(escaped(f.author));
    if (!f.subject.isEmpty())
        dc += QStringLiteral("<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt>"
                             "</dc:description>\n")
                  .arg(escaped(f.subject));
    QString xmp;
    if (!f.creatorTool.isEmpty())
        xmp += QStringLiteral("<xmp:CreatorTool>%1</xmp:CreatorTool>\n").arg(escaped(f.creatorTool));
    if (f.created.isValid())
        xmp += QStringLiteral("<xmp:CreateDate>%1</xmp:CreateDate>\n").arg(xmpDate(f.created));
    if (f.modified.isValid())
        xmp += QStringLiteral("<xmp:ModifyDate>%1</xmp:ModifyDate>\n").arg(xmpDate(f.modified));
    QString pdf;
    if (!f.producer.isEmpty())
        pdf += QStringLiteral("<pdf:Producer>%1</pdf:Producer>\n").arg(escaped(f.producer));
    if (!f.keywords.isEmpty())
        pdf += QStringLiteral("<pdf:Keywords>%1</pdf:Keywords>\n").arg(escaped(f.keywords));

    // The three values are passed to a single arg() call, which replaces them in one pass. With
    // chained calls, a "%2" typed in a title would be taken for a placeholder.
    const QString description =
        QStringLiteral("<rdf:Description rdf:about=\"\" xmlns:%1=\"%2\">\n%3</rdf:Description>\n");
    QString packet = QStringLiteral("<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                                    "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                                    "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n");
    packet += description.arg(QStringLiteral("dc"), QStringLiteral("http://purl.org/dc/elements/1.1/"),
                              QStringLiteral("<dc:format>application/pdf</dc:format>\n") + dc);
    if (!xmp.isEmpty())
        packet += description.arg(QStringLiteral("xmp"), QStringLiteral("http://ns.adobe.com/xap/1.0/"), xmp);
    if (!pdf.isEmpty())
        packet += description.arg(QStringLiteral("pdf"), QStringLiteral("http://ns.adobe.com/pdf/1.3/"), pdf);
    packet +=
        description.arg(QStringLiteral("pdfaid"), QStringLiteral("http://www.aiim.org/pdfa/ns/id/"),
                        QStringLiteral("<pdfaid:part>1</pdfaid:part>\n<pdfaid:conformance>B</pdfaid:conformance>\n"));
    packet += QStringLiteral("</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>");
    // The U+FEFF in the begin attribute comes out as the bytes EF BB BF, by which a reader
    // recognises the encoding.
    return packet.toUtf8();
}

} // namespace platform
