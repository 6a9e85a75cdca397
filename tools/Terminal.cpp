#include "tools/Terminal.h"

#include "platform/core/PrintableText.h"

#include <cstdio>

namespace {

void escreve(std::FILE *destino, const QString &linha)
{
    // The last guard before a terminal: only the tool's own line breaks and tabs pass.
    QString texto = linha;
    for (QChar &c : texto)
        if (c != u'\n' && c != u'\t' && platform::isControlCharacter(c))
            c = u' ';
    std::fputs(texto.toLocal8Bit().constData(), destino);
    std::fputc('\n', destino);
    std::fflush(destino);
}

} // namespace

void EscreveResultado(const QString &linha)
{
    escreve(stdout, linha);
}

void EscreveProgresso(const QString &linha)
{
    escreve(stderr, linha);
}
