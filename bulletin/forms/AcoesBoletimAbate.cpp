#include "bulletin/forms/AcoesBoletimAbate.h"

namespace bulletin {

AcoesBoletimAbate &acoesBoletimAbate()
{
    static AcoesBoletimAbate acoes;
    return acoes;
}

} // namespace bulletin
