#pragma once

#include "platform/report/ReportLayout.h"

#include <QByteArray>
#include <QString>

namespace platform {

// Layout files are JSON. Lengths are millimetres, font sizes points, line weights points.
//
// {
//   "title": "Report title",
//   "paper": "A4" | "Letter" | "Legal" | "Oficio" | {"width": 215.9, "height": 355.6},
//   "orientation": "portrait" | "landscape",   (a paper given by width and height keeps
//                                               its shape unless this is given)
//   "margins": {"left": 15, "top": 12, "right": 13, "bottom": 8},
//   "font": {"family": "Arial", "size": 8, "bold": false, "italic": false,
//            "underline": false, "color": "#000000"},            default for every item
//   "sections": [ { "source": "Main", "newPage": false, "bands": [ ... ] } ]
//   (or "source" and "bands" at the top level for a report of one section)
// }
// band: {"kind": "header" | "title" | "columnHeader" | "detail" | "summary" | "footer",
//        "name": "BandName", "height": 38.1, "visible": true, "items": [ ... ]}
// item: {"type": "label" | "text" | "memo" | "line" | "box" | "checkbox" | "image" |
//                "variable" | "system" | "subreport",
//        "name": "...", "x": 0, "y": 0, "width": 10, "height": 4,
//        "font": {... only what differs from the default ...},
//        "align": "left" | "center" | "right", "visible": true,
//        "caption": "label or memo text",          "\n" breaks lines
//        "field": "FIELD", "source": "Other",      data text / memo
//        "format": "#,0.00;-#,0.00",               display format (numbers, dates, masks)
//        "value": 0,                               variable
//        "checked": false,                         checkbox
//        "stretch": true, "wrap": true,            memo / subreport; wrapped data text
//        "keepTogether": true,                     stretching subreport: never split
//                                                  unless it fills a page of its own
//        "after": "ListName",                      printed only where that subreport
//                                                  of the band prints its last row
//        "rotation": 90,                           text turned 90 (upwards), 180 or 270
//        "weight": 0.75,                           line, box, checkbox
//        "radius": 2, "fill": "#d9d9d9", "framed": true,   box (shaded cell: fill)
//        "image": ":/path/picture.png", "keepAspect": true, image
//        "system": "date" | "datetime" | "page" | "pages" | "pageOfPages",
//        "rowHeight": 2.6, "items": [ ... ]        subreport: its row, positions from
//                                                  the row's top left corner}
// A line runs from (x, y) to (x + width, y + height). A box or upright line whose
// height spans a stretching item grows with it. A stretching memo among a
// sub-report's row items makes its row as high as the memo needs.
ReportLayout readLayout(const QByteArray &json, const QString &origin = QString());
// From a file or a Qt resource (":/..."). Throws platform::Error.
ReportLayout readLayoutFile(const QString &path);

} // namespace platform
