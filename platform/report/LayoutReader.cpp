/*
 * Turns the JSON of a layout into a ReportLayout. readLayoutFile fetches the bytes, or a layout
 * this thread has already read from a resource; readLayout parses them and gives the root object
 * to a Reader, which works down from layout to sections, bands and items. Fonts pass down the same
 * way, each JSON font changing only what it names. Most missing keys take a default, while an
 * unknown kind, a bad rotation or an image that won't load throws an Error naming the layout.
 */
#include "platform/report/LayoutReader.h"

#include "platform/core/Errors.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageSize>

namespace platform {

namespace {

// The QJson conversions used here do not throw: a missing key or a value of the wrong type yields
// the default, so whatever must be refused needs its own check and a call to fail().
class Reader {
public:
    explicit Reader(QString origin) : m_origin(std::move(origin)) {}

    ReportLayout layout(const QJsonObject &o)
    {
        ReportLayout l;
        l.title = o.value(u"title").toString();
        // Orientation is compared exactly: any text but lower-case "landscape" ends in
        // setLandscape(false), whereas band and item kinds ignore case.
        l.paper = paper(o.value(u"paper"));
        // A paper given by its size keeps it unless an orientation is named.
        if (o.contains(u"orientation"))
            l.setLandscape(o.value(u"orientation").toString() == u"landscape");
        else if (!o.value(u"paper").isObject())
            l.setLandscape(false);
        const QJsonObject m = o.value(u"margins").toObject();
        // Each margin falls back to 10 mm by itself: {"left": 15} gives 15, 10, 10 and 10.
        l.margins = QMargins(mm(m.value(u"left").toDouble(10)), mm(m.value(u"top").toDouble(10)),
                             mm(m.value(u"right").toDouble(10)), mm(m.value(u"bottom").toDouble(10)));
        // Must come before the sections, whose items start from this font.
        l.defaultFont = font(o.value(u"font").toObject(), ReportFont());
        // The presence of the key decides: with "sections" there, even as an empty list, "source"
        // and "bands" at the top level are not read.
        if (o.contains(u"sections")) {
            for (const QJsonValue &s : o.value(u"sections").toArray())
                l.sections.push_back(section(s.toObject(), l.defaultFont));
        } else {
            l.sections.push_back(section(o, l.defaultFont));
        }
        return l;
    }

private:
    [[noreturn]] void fail(const QString &what) const
    {
        throw Error(QStringLiteral("Layout \"%1\": %2").arg(m_origin, what));
    }

    // Takes an object in millimetres or a name, case ignored. A missing value, or one that is
    // neither object nor string, means A4; an unknown name fails.
    QSize paper(const QJsonValue &v) const
    {
        if (v.isObject()) {
            const QJsonObject o = v.toObject();
            return QSize(mm(o.value(u"width").toDouble()), mm(o.value(u"height").toDouble()));
        }
        const QString name = v.toString(QStringLiteral("A4")).toLower();
        QSizeF size;
        if (name == u"a4")
            size = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
        else if (name == u"letter")
            size = QPageSize(QPageSize::Letter).size(QPageSize::Millimeter);
        else if (name == u"legal")
            size = QPageSize(QPageSize::Legal).size(QPageSize::Millimeter);
        else if (name == u"oficio")
            size = QSizeF(215.9, 355.6);
        else
            fail(QStringLiteral("papel desconhecido \"%1\".").arg(name));
        return QSize(mm(size.width()), mm(size.height()));
    }

    // base is a copy, overwritten key by key. Testing contains() keeps a missing key apart from a
    // false one: from Arial 8 bold, {"size": 6} gives Arial 6 bold and {"bold": false} gives Arial
    // 8 without bold.
    ReportFont font(const QJsonObject &o, ReportFont base) const
    {
        if (o.contains(u"family"))
            base.family = o.value(u"family").toString();
        if (o.contains(u"size"))
            base.size = o.value(u"size").toDouble();
        if (o.contains(u"bold"))
            base.bold = o.value(u"bold").toBool();
        if (o.contains(u"italic"))
            base.italic = o.value(u"italic").toBool();
        if (o.contains(u"underline"))
            base.underline = o.value(u"underline").toBool();
        if (o.contains(u"color"))
            base.color = QColor(o.value(u"color").toString());
        return base;
    }

    Section section(const QJsonObject &o, const ReportFont &defaultFont)
    {
        Section s;
        s.source = o.value(u"source").toString();
        s.newPage = o.value(u"newPage").toBool();
        for (const QJsonValue &b : o.value(u"bands").toArray())
            s.bands.push_back(band(b.toObject(), defaultFont));
        return s;
    }

    Band band(const QJsonObject &o, const ReportFont &defaultFont)
    {
        // The kind is put in lower case before the lookup, so the keys must be lower case too:
        // "columnHeader" in a file is found as "columnheader".
        static const QHash<QString, BandKind> kinds = {
            {QStringLiteral("header"), BandKind::Header},
            {QStringLiteral("title"), BandKind::Title},
            {QStringLiteral("columnheader"), BandKind::ColumnHeader},
            {QStringLiteral("detail"), BandKind::Detail},
            {QStringLiteral("summary"), BandKind::Summary},
            {QStringLiteral("footer"), BandKind::Footer},
        };
        Band b;
        const QString kind = o.value(u"kind").toString().toLower();
        // Checked first because value() would answer an unknown kind with a default BandKind
        // instead of an error. A missing kind fails here as well.
        if (!kinds.contains(kind))
            fail(QStringLiteral("tipo de banda desconhecido \"%1\".").arg(kind));
        b.kind = kinds.value(kind);
        b.name = o.value(u"name").toString();
        b.height = mm(o.value(u"height").toDouble());
        b.visible = o.value(u"visible").toBool(true);
        for (const QJsonValue &i : o.value(u"items").toArray())
            b.items.push_back(item(i.toObject(), defaultFont, true));
        return b;
    }

    // Reads the common keys for every type, then what system values and sub-reports need besides.
    // It calls itself for the row items of a sub-report with allowSubReport false, so nesting
    // stops at one level.
    ReportItem item(const QJsonObject &o, const ReportFont &defaultFont, bool allowSubReport)
    {
        static const QHash<QString, ItemKind> kinds = {
            {QStringLiteral("label"), ItemKind::Label},
            {QStringLiteral("text"), ItemKind::DataText},
            {QStringLiteral("memo"), ItemKind::Memo},
            {QStringLiteral("line"), ItemKind::Line},
            {QStringLiteral("box"), ItemKind::Box},
            {QStringLiteral("checkbox"), ItemKind::CheckBox},
            {QStringLiteral("image"), ItemKind::Image},
            {QStringLiteral("variable"), ItemKind::Variable},
            {QStringLiteral("system"), ItemKind::SystemValue},
            {QStringLiteral("subreport"), ItemKind::SubReport},
        };
        static const QHash<QString, SystemValueKind> systems = {
            {QStringLiteral("date"), SystemValueKind::Date},
            {QStringLiteral("datetime"), SystemValueKind::DateTime},
            {QStringLiteral("page"), SystemValueKind::PageNumber},
            {QStringLiteral("pages"), SystemValueKind::PageCount},
            {QStringLiteral("pageofpages"), SystemValueKind::PageOfPages},
        };
        ReportItem it;
        const QString type = o.value(u"type").toString().toLower();
        if (!kinds.contains(type))
            fail(QStringLiteral("tipo de item desconhecido \"%1\".").arg(type));
        it.kind = kinds.value(type);
        if (it.kind == ItemKind::SubReport && !allowSubReport)
            fail(QStringLiteral("sub-relatório dentro de sub-relatório."));
        it.name = o.value(u"name").toString();
        it.rect = QRect(mm(o.value(u"x").toDouble()), mm(o.value(u"y").toDouble()),
                        mm(o.value(u"width").toDouble()), mm(o.value(u"height").toDouble()));
        it.font = font(o.value(u"font").toObject(), defaultFont);
        const QString align = o.value(u"align").toString().toLower();
        it.align = align == u"right" ? HAlign::Right : align == u"center" ? HAlign::Center : HAlign::Left;
        it.visible = o.value(u"visible").toBool(true);
        it.caption = o.value(u"caption").toString();
        it.source = o.value(u"source").toString();
        it.field = o.value(u"field").toString();
        it.displayFormat = o.value(u"format").toString();
        if (o.contains(u"value"))
            it.value = o.value(u"value").toVariant();
        it.checked = o.value(u"checked").toBool();
        it.stretch = o.value(u"stretch").toBool();
        it.wordWrap = o.value(u"wrap").toBool();
        it.fitWidth = o.value(u"fit").toBool();
        it.keepTogether = o.value(u"keepTogether").toBool();
        it.after = o.value(u"after").toString();
        it.rotation = o.value(u"rotation").toInt();
        // -90 and 360 are refused, not brought into range. toInt() yields 0 for a number that is
        // not whole, so 45.5 reads as no rotation.
        if (it.rotation != 0 && it.rotation != 90 && it.rotation != 180 && it.rotation != 270)
            fail(QStringLiteral("rotação %1 de \"%2\": só 0, 90, 180 ou 270.").arg(it.rotation).arg(it.name));
        it.weight = o.value(u"weight").toDouble(0.75);
        it.radius = mm(o.value(u"radius").toDouble());
        if (o.contains(u"fill"))
            it.fill = QColor(o.value(u"fill").toString());
        it.framed = o.value(u"framed").toBool(true);
        // The picture is loaded now and kept in the item, so a missing file shows up when the
        // layout is read, not in the middle of printing.
        if (o.contains(u"image")) {
            const QString path = o.value(u"image").toString();
            if (!it.image.load(path))
                fail(QStringLiteral("imagem \"%1\" não encontrada.").arg(path));
        }
        it.keepAspect = o.value(u"keepAspect").toBool();
        if (it.kind == ItemKind::SystemValue) {
            const QString system = o.value(u"system").toString().toLower();
            if (!systems.contains(system))
                fail(QStringLiteral("valor de sistema desconhecido \"%1\".").arg(system));
            it.system = systems.value(system);
        }
        if (it.kind == ItemKind::SubReport) {
            // A missing rowHeight reads as 0 and is refused below.
            it.rowHeight = mm(o.value(u"rowHeight").toDouble());
            if (it.rowHeight <= 0)
                fail(QStringLiteral("sub-relatório \"%1\" sem altura de linha.").arg(it.name));
            if (it.source.isEmpty())
                fail(QStringLiteral("sub-relatório \"%1\" sem fonte de dados.").arg(it.name));
            // it.font is the base here, not the layout's default: with a default size of 8 and a
            // sub-report of size 6, a row item without a font gets 6.
            for (const QJsonValue &i : o.value(u"items").toArray())
                it.rowItems.push_back(item(i.toObject(), it.font, false));
        }
        return it;
    }

    QString m_origin;
};

} // namespace

// Fails with the parser's message and the offset of the error. Valid JSON whose root is an array
// is refused too, as a layout is read by keys.
ReportLayout readLayout(const QByteArray &json, const QString &origin)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (doc.isNull() || !doc.isObject())
        throw Error(QStringLiteral("Layout \"%1\": %2 (posição %3).")
                        .arg(origin, error.errorString())
                        .arg(error.offset));
    return Reader(origin).layout(doc.object());
}

ReportLayout readLayoutFile(const QString &path)
{
    // A layout built into the program never changes: read once, copied for each report
    // (printing a month opens the same layout for every bulletin).
    const bool builtIn = path.startsWith(QLatin1String(":/"));
    // One store per thread, so no lock is needed; each thread parses a built-in layout for itself
    // the first time.
    thread_local QHash<QString, ReportLayout> builtInLayouts;
    if (builtIn)
        if (const auto known = builtInLayouts.constFind(path); known != builtInLayouts.cend())
            return known.value();
    // Paths outside the resources are opened again at each call, so a layout edited on disk takes
    // effect the next time it is read.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Layout \"%1\" não encontrado.").arg(path));
    ReportLayout layout = readLayout(file.readAll(), path);
    // Reached only after a successful read: an Error leaves nothing stored, and the next call
    // tries again.
    if (builtIn)
        builtInLayouts.insert(path, layout);
    return layout;
}

} // namespace platform
