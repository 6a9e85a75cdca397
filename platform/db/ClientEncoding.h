#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <libpq-fe.h>

#include <array>

namespace platform {

// The texts of a session whose client encoding is a single-byte one: the data layer
// works in UTF-8, so what it sends is converted to the session's encoding and what it
// reads back to UTF-8. A session in UTF-8 needs none of this.
class ClientEncoding {
public:
    // How the session takes texts now: null for UTF-8 (sent as they are), the
    // conversion for a single-byte encoding. Any other encoding (multibyte or
    // SQL_ASCII) throws platform::Error naming it; nothing has been sent then.
    static const ClientEncoding *ofSession(PGconn *conn);
    // As ofSession, but never throws: null also for an encoding it cannot convert.
    static const ClientEncoding *find(PGconn *conn) noexcept;

    const QString &name() const { return m_name; }
    // UTF-8 to the session's encoding; throws platform::Error for a character the
    // encoding cannot hold (it would reach the server as something else).
    QByteArray fromUtf8(const QByteArray &utf8) const;
    // The session's encoding to UTF-8.
    QByteArray toUtf8(const char *text, size_t length) const;
    QByteArray toUtf8(const char *text) const;

private:
    ClientEncoding() = default;
    static const ClientEncoding *lookup(PGconn *conn, QString *refused) noexcept;

    QString m_name;
    std::array<char16_t, 256> m_decode{};   // 0xFFFF: byte unused by the encoding
    QHash<char16_t, char> m_encode;         // the bytes from 0x80 up, by code point
};

} // namespace platform
