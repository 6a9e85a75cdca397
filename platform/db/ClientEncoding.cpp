/*
 * Converts text between UTF-8 and a session's single-byte client encoding through tables built
 * from iconv. A lookup asks libpq for the session's encoding name, builds the decode and encode
 * tables on first use and keeps them in a mutex-guarded map shared by all sessions. ofSession and
 * find are two fronts to that lookup, one throwing on an unsupported encoding and one returning
 * null. The objects handed out belong to the map, so callers must not delete them.
 */
#include "platform/db/ClientEncoding.h"

#include "platform/core/Errors.h"

#include <QHash>

#include <iconv.h>

#include <map>
#include <memory>
#include <mutex>

namespace platform {

namespace {

constexpr char16_t Unused = 0xFFFF;

// The server's single-byte encodings under their iconv names; all keep ASCII as it is.
const char *iconvName(const QByteArray &pgName)
{
    static const QHash<QByteArray, const char *> names = {
        {"LATIN1", "ISO-8859-1"},   {"LATIN2", "ISO-8859-2"},   {"LATIN3", "ISO-8859-3"},
        {"LATIN4", "ISO-8859-4"},   {"LATIN5", "ISO-8859-9"},   {"LATIN6", "ISO-8859-10"},
        {"LATIN7", "ISO-8859-13"},  {"LATIN8", "ISO-8859-14"},  {"LATIN9", "ISO-8859-15"},
        {"LATIN10", "ISO-8859-16"}, {"ISO_8859_5", "ISO-8859-5"}, {"ISO_8859_6", "ISO-8859-6"},
        {"ISO_8859_7", "ISO-8859-7"}, {"ISO_8859_8", "ISO-8859-8"}, {"WIN1250", "CP1250"},
        {"WIN1251", "CP1251"},      {"WIN1252", "CP1252"},      {"WIN1253", "CP1253"},
        {"WIN1254", "CP1254"},      {"WIN1255", "CP1255"},      {"WIN1256", "CP1256"},
        {"WIN1257", "CP1257"},      {"WIN1258", "CP1258"},      {"WIN866", "CP866"},
        {"WIN874", "CP874"},        {"KOI8R", "KOI8-R"},        {"KOI8U", "KOI8-U"},
    };
    return names.value(pgName, nullptr);
}

// The code point each byte stands for, asked of iconv once per encoding.
bool buildTable(const char *charset, std::array<char16_t, 256> &table)
{
    // UTF-16LE is named with its byte order so that iconv writes no byte order mark ahead of the
    // character.
    iconv_t cd = iconv_open("UTF-16LE", charset);
    if (cd == iconv_t(-1))
        return false;
    for (int b = 0; b < 256; ++b) {
        char in = char(b);
        char16_t out[2] = {Unused, Unused};
        char *inPtr = &in;
        char *outPtr = reinterpret_cast<char *>(out);
        size_t inLeft = 1, outLeft = sizeof out;
        // Resets the converter so no state from the previous byte carries into this one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // Two of the four bytes of room must be left, which means exactly one UTF-16 unit was
        // written; any other outcome marks the byte as unused.
        const bool ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1) && outLeft == 2;
        table[size_t(b)] = ok ? out[0] : Unused;
    }
    iconv_close(cd);
    return true;
}

} // namespace

// Null has three causes: no usable session, UTF-8, or an encoding without a table. Only the last
// fills refused, which is how ofSession tells it from the others.
const ClientEncoding *ClientEncoding::lookup(PGconn *conn, QString *refused) noexcept
{
    // A lost session has no encoding; the statement fails on its own with the real cause.
    const int id = PQstatus(conn) == CONNECTION_OK ? PQclientEncoding(conn) : -1;
    if (id < 0)
        return nullptr;
    const QByteArray pgName(pg_encoding_to_char(id));
    if (pgName == "UTF8")
        return nullptr;
    // Built once per encoding and kept while the code is loaded: plain static
    // objects, so that unloading a library that holds this code frees them.
    static std::mutex guard;
    static std::map<QByteArray, std::unique_ptr<const ClientEncoding>> known;
    const std::lock_guard lock(guard);
    if (const auto it = known.find(pgName); it != known.end()) {
        // An encoding that failed before is stored as a null entry, so it is refused again without
        // another try at iconv.
        if (!it->second && refused)
            *refused = QString::fromLatin1(pgName);
        return it->second.get();
    }
    std::unique_ptr<ClientEncoding> made;
    if (const char *charset = iconvName(pgName)) {
        made.reset(new ClientEncoding());
        made->m_name = QString::fromLatin1(pgName);
        if (buildTable(charset, made->m_decode)) {
            // Bytes below 0x80 stay out of the reverse table because fromUtf8 copies ASCII
            // directly.
            for (int b = 0x80; b < 256; ++b)
                if (made->m_decode[size_t(b)] != Unused)
                    made->m_encode.insert(made->m_decode[size_t(b)], char(b));
        } else {
            made.reset();
        }
    }
    // Taken before the move empties made; the object itself stays where it is, so the pointer
    // remains good.
    const ClientEncoding *result = made.get();
    known.emplace(pgName, std::move(made));
    if (!result && refused)
        *refused = QString::fromLatin1(pgName);
    return result;
}

const ClientEncoding *ClientEncoding::ofSession(PGconn *conn)
{
    QString refused;
    const ClientEncoding *e = lookup(conn, &refused);
    if (!e && !refused.isEmpty())
        throw Error(QStringLiteral("The session's client encoding %1 is not supported: use UTF8 or a "
                                   "single-byte encoding such as LATIN1 or WIN1252")
                        .arg(refused));
    return e;
}

const ClientEncoding *ClientEncoding::find(PGconn *conn) noexcept
{
    return conn ? lookup(conn, nullptr) : nullptr;
}

QByteArray ClientEncoding::fromUtf8(const QByteArray &utf8) const
{
    // ASCII, the usual case, is the same in every supported encoding.
    bool ascii = true;
    for (char c : utf8)
        if (uchar(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return utf8;
    const QString text = QString::fromUtf8(utf8);
    QByteArray out;
    out.reserve(text.size());
    // Walks UTF-16 units: with LATIN1, U+00E9 becomes the byte 0xE9. A character beyond U+FFFF
    // arrives as two surrogates, which no table holds, so it throws.
    for (QChar c : text) {
        if (c.unicode() < 0x80) {
            out += char(c.unicode());
            continue;
        }
        const auto it = m_encode.constFind(c.unicode());
        if (it == m_encode.constEnd())
            throw Error(QStringLiteral("The character '%1' cannot be written in the session's client encoding %2")
                            .arg(QString(c), m_name));
        out += *it;
    }
    return out;
}

QByteArray ClientEncoding::toUtf8(const char *text, size_t length) const
{
    QString out;
    out.reserve(qsizetype(length));
    for (size_t i = 0; i < length; ++i) {
        // Reading does not fail as writing does: a byte without a meaning becomes U+FFFD, the
        // replacement character.
        const char16_t u = m_decode[uchar(text[i])];
        out += QChar(u == Unused ? char16_t(0xFFFD) : u);
    }
    return out.toUtf8();
}

QByteArray ClientEncoding::toUtf8(const char *text) const
{
    return text ? toUtf8(text, qstrlen(text)) : QByteArray();
}

} // namespace platform
