/*
 * Gives a month's Portuguese name from a fixed table.
 */
#include "bulletin/model/NomeMes.h"

#include <array>

namespace bulletin {

QString NomeMes(int mes)
{
    static const std::array<const char *, 12> nomes{"Janeiro", "Fevereiro", "Março",    "Abril",
                                                    "Maio",    "Junho",     "Julho",    "Agosto",
                                                    "Setembro", "Outubro",  "Novembro", "Dezembro"};
    // Checked before indexing: month 1 reads slot 0, month 12 slot 11.
    if (mes < 1 || mes > 12)
        return {};
    // Decoded as UTF-8 because of the "ç" in "Março".
    return QString::fromUtf8(nomes[size_t(mes - 1)]);
}

} // namespace bulletin
