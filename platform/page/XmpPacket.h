#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace platform {

// What a PDF's document information says, as the XMP metadata of a PDF/A-1b file
// repeats it: empty texts are left out.
struct XmpFields {
    QString title;
    QString author;
    QString subject;
    QString keywords;
    QString creatorTool;
    QString producer;
    QDateTime created;
    QDateTime modified;
};

// The XMP packet (UTF-8) declaring PDF/A-1 conformance level B.
QByteArray xmpPacket(const XmpFields &fields);

// A date as XMP writes it: 2026-12-01T08:30:00-03:00.
QString xmpDate(const QDateTime &time);

} // namespace platform
