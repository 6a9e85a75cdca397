#pragma once

#include <QDateTime>
#include <QString>

#include <vector>

namespace platform {

// A place in a document that a reader's outline jumps to.
struct OutlineEntry {
    QString title;
    int page = 0; // from 0
    std::vector<OutlineEntry> children;
};

// The pages from firstPage on are numbered 1, 2, ... after the prefix, until the next
// range starts.
struct PageLabelRange {
    int firstPage = 0;
    QString prefix;
};

// What a file says about the document it holds beside its pages: who made it, what it
// is, and how a reader finds its parts. Whoever knows the document's meaning fills it;
// the devices only write it.
struct DocumentInfo {
    QString author;
    QString subject;
    QString keywords;
    QDateTime created; // invalid: when the file is written
    std::vector<OutlineEntry> outline;
    std::vector<PageLabelRange> pageLabels;
};

} // namespace platform
