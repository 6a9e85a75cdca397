#include "bulletin/model/Truncar.h"

#include <cmath>
#include <cstdint>

namespace bulletin {

double Truncar(double Valor)
{
    const double f = Valor - std::trunc(Valor);
    // The cents fit a 16-bit integer; the addend lifts 0,1499999... onto its cent.
    const auto cents = static_cast<std::int16_t>(std::trunc(f * 100 + 0.0001));
    return (Valor - f) + cents / 100.0;
}

} // namespace bulletin
