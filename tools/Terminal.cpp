#include "tools/Terminal.h"

#include <cstdio>

namespace {

void escreve(std::FILE *destino, const QString &linha)
{
    std::fputs(linha.toLocal8Bit().constData(), destino);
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
