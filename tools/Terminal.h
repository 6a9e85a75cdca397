#pragma once

#include <QString>

// Results go to standard output, progress and errors to standard error, each as a
// line in the locale's encoding. Control characters other than line feed and tab
// become spaces; a text from data is cleaned of those too before it is put in a line
// (platform::printableText, LinhaTsv).
void EscreveResultado(const QString &linha);
void EscreveProgresso(const QString &linha);
