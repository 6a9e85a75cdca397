#pragma once

#include <QString>

// Results go to standard output, progress and errors to standard error, each as a
// line in the locale's encoding.
void EscreveResultado(const QString &linha);
void EscreveProgresso(const QString &linha);
