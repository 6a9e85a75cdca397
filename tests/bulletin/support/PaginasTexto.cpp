/*
 * Runs a printout into memory and finds its texts by row and column.
 */
#include "tests/bulletin/support/PaginasTexto.h"

#include <QTest>

#include <cmath>

std::vector<platform::CellPage> PaginasTexto(void (*imprime)(const bulletin::SelecaoImpressao &, platform::CellPrint &),
                                             const bulletin::SelecaoImpressao &selecao)
{
    platform::CellPrint job;
    job.setPreviewOnClose(false);
    imprime(selecao, job);
    // QVERIFY returns without a value, so it needs a void lambda here.
    [&] { QVERIFY(!job.isOpen()); }();
    return job.pages();
}

QString inicio(const platform::CellPage &p, int row, double col)
{
    const platform::CellWrite *w = p.writeAt(row, col);
    return w ? w->text : QString();
}

QString fim(const platform::CellPage &p, int row, double col)
{
    for (const platform::CellWrite *w : p.rowWrites(row)) {
        const double start = 1.0 + double(w->x) / p.columnUnits();
        // With 10 units to a column, x 50 and width 30 start at 6 and end at 9.
        if (std::fabs(start + double(w->width()) / p.columnUnits() - col) < 0.01)
            return w->text;
    }
    return {};
}
