#pragma once

#include <QString>

namespace bulletin {

// "Janeiro" ... "Dezembro" for months 1 to 12; an empty text for any other number.
QString NomeMes(int mes);

} // namespace bulletin
