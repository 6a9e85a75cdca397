#pragma once

#include <QDate>
#include <QString>

namespace bulletin {

// Creates the day's bulletins of a company and slaughter type ("P" or "T") on the
// server, which commits them; agrupado 1 makes one bulletin per species group.
// A refusal throws the server's error and leaves nothing written.
void GeraBoletinsDia(QDate data, double empresa, int agrupado, const QString &tipoAbate);

} // namespace bulletin
