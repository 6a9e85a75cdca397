/*
 * Assembles a complete ICC profile in memory and returns its bytes, taking no input and keeping
 * nothing between calls. The helpers append big-endian numbers or build one tag body, which starts
 * with a four-letter type and four zero bytes. Tag table and tag data are filled side by side
 * because the table must say where each body lands. The header is built last because its first
 * field is the size of the whole profile.
 */
#include "platform/page/SrgbProfile.h"

#include <QtEndian>

#include <array>
#include <cmath>

namespace platform {

namespace {

void putU32(QByteArray &out, quint32 v)
{
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}

void putU16(QByteArray &out, quint16 v)
{
    char b[2];
    qToBigEndian(v, b);
    out.append(b, 2);
}

void putS15Fixed16(QByteArray &out, double v)
{
    // Fixed point with 16 fraction bits: 0.9642 is stored as 63190. The step through qint32 keeps
    // a negative value in two's complement.
    putU32(out, quint32(qint32(std::lround(v * 65536.0))));
}

void pad4(QByteArray &out)
{
    while (out.size() % 4 != 0)
        out.append('\0');
}

QByteArray xyzTag(double x, double y, double z)
{
    QByteArray t("XYZ \0\0\0\0", 8);
    putS15Fixed16(t, x);
    putS15Fixed16(t, y);
    putS15Fixed16(t, z);
    return t;
}

QByteArray textTag(const char *text)
{
    QByteArray t("text\0\0\0\0", 8);
    t.append(text);
    t.append('\0');
    return t;
}

// textDescriptionType: the ASCII text, no Unicode and no Macintosh script text.
QByteArray descriptionTag(const char *text)
{
    QByteArray t("desc\0\0\0\0", 8);
    const QByteArray ascii(text);
    // The stored length counts the closing zero byte, so a text of 17 letters is written as 18.
    putU32(t, quint32(ascii.size() + 1));
    t.append(ascii);
    t.append('\0');
    putU32(t, 0);   // Unicode language
    putU32(t, 0);   // Unicode count
    putU16(t, 0);   // script code
    t.append('\0'); // script count
    t.append(QByteArray(67, '\0'));
    return t;
}

// The sRGB tone curve, sampled: linear near black, a 2.4 power above.
QByteArray curveTag()
{
    constexpr int samples = 1024;
    QByteArray t("curv\0\0\0\0", 8);
    putU32(t, samples);
    for (int i = 0; i < samples; ++i) {
        // Dividing by samples - 1 makes the last entry exactly 1.0, stored as 65535. Entry 41
        // (0.0401) is still on the linear part, entry 42 (0.0411) on the power.
        const double v = double(i) / (samples - 1);
        const double linear = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        putU16(t, quint16(std::lround(linear * 65535.0)));
    }
    return t;
}

} // namespace

QByteArray srgbIccProfile()
{
    struct Tag {
        const char *signature;
        QByteArray data;
    };
    const QByteArray curve = curveTag();
    const std::array<Tag, 9> tags{{
        {"desc", descriptionTag("sRGB IEC61966-2.1")},
        {"cprt", textTag("No copyright, use freely")},
        {"wtpt", xyzTag(0.9642, 1.0, 0.8249)},
        {"rXYZ", xyzTag(0.4360, 0.2225, 0.0139)},
        {"gXYZ", xyzTag(0.3851, 0.7169, 0.0971)},
        {"bXYZ", xyzTag(0.1431, 0.0606, 0.7141)},
        {"rTRC", curve},
        {"gTRC", curve},
        {"bTRC", curve},
    }};

    // Tag data after the header and the tag table; the three curves share one block.
    QByteArray table;
    QByteArray data;
    // Offsets count from the start of the profile: 128 + 4 + 9 * 12 puts the first tag body at
    // byte 240.
    const int dataStart = 128 + 4 + int(tags.size()) * 12;
    putU32(table, quint32(tags.size()));
    int curveOffset = -1;
    for (const Tag &tag : tags) {
        const bool isCurve = tag.data.startsWith("curv");
        int offset = dataStart + int(data.size());
        if (isCurve && curveOffset >= 0) {
            offset = curveOffset;
        } else {
            data.append(tag.data);
            pad4(data);
            if (isCurve)
                curveOffset = offset;
        }
        table.append(tag.signature, 4);
        putU32(table, quint32(offset));
        putU32(table, quint32(tag.data.size()));
    }

    QByteArray header;
    putU32(header, quint32(dataStart + data.size()));
    putU32(header, 0);          // preferred CMM
    putU32(header, 0x02100000); // version 2.1
    header.append("mntrRGB XYZ ", 12);
    for (quint16 v : {2026, 1, 1, 0, 0, 0})
        putU16(header, v);
    header.append("acsp", 4);
    putU32(header, 0);                  // platform
    putU32(header, 0);                  // flags
    putU32(header, 0);                  // device maker
    putU32(header, 0);                  // device model
    header.append(QByteArray(8, '\0')); // attributes
    putU32(header, 0);                  // perceptual
    putS15Fixed16(header, 0.9642);      // D50
    putS15Fixed16(header, 1.0);
    putS15Fixed16(header, 0.8249);
    putU32(header, 0); // creator
    // The fields so far take 84 bytes, so 44 zeros follow. dataStart relies on the header being
    // exactly 128 bytes.
    header.append(QByteArray(128 - header.size(), '\0'));
    return header + table + data;
}

} // namespace platform
