#pragma once

namespace bulletin {

// Valor cut toward zero to whole cents (2,349 -> 2,34; -2,349 -> -2,34). A value whose
// binary form lies a hair below a cent boundary keeps that cent (1,15 -> 1,15).
double Truncar(double Valor);

} // namespace bulletin
