#pragma once

#include <QString>

// The text with every password it carries masked: libpq key=value pairs
// (password, sslpassword), environment lines (PGPASSWORD=...), connection URIs
// (user:password@host), name=value parameter lines (PASSWORD=..., senha=...),
// other drivers' connection strings (pwd=..., passwd=...) and
// role passwords (IDENTIFIED BY ..., PASSWORD '...').
// Server messages may echo a connection string or a statement; what the user
// sees or copies must never hold a secret.
QString OcultaSenha(const QString &texto);
