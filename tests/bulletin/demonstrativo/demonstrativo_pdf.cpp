// Usage: demonstrativo_pdf <folder>. On a copy of the demonstration database: prints
// the ICMS credit demonstrative of company 1, 01/12/2026, BOVINOS as demonstrativo.pdf
// (form layout) and times both printouts.
#include "bulletin/print/DemonstrativoFormulario.h"
#include "bulletin/print/ImpressaoDemonstrativoTexto.h"
#include "platform/cellprint/CellPrint.h"
#include "tests/bulletin/support/SelecaoBoletim.h"
#include "tests/support/ModuleDatabase.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    testsupport::ModuleDatabase base(QStringLiteral("demonstrativo_pdf"));
    base.exec(QStringLiteral("CALL pkg_boletim_abate.gerar_boletim_abate('2026-12-01', 1, 1, 'P')"));
    const bulletin::SelecaoImpressao s = SelecaoBoletim(
        base.value(QStringLiteral("SELECT id_boletim_abate FROM kolta_pec.boletim_abate"
                                  " WHERE codigo_empresa = 1 AND data = '2026-12-01' AND id_grupo_especie = 1"))
            .toDouble());

    QElapsedTimer t;
    t.start();
    {
        bulletin::DemonstrativoFormulario f(s);
        f.relatorio().savePdf(pasta + QStringLiteral("/demonstrativo.pdf"));
    }
    const double formulario = t.nsecsElapsed() / 1e6;
    // The first values-only run pays the session's first planning of its statements;
    // the second is what a user printing again sees.
    double texto[2] = {0, 0};
    for (double &ms : texto) {
        t.restart();
        platform::CellPrint job;
        job.setPreviewOnClose(false);
        bulletin::ImprimeDemonstrativoTexto(s, job);
        ms = t.nsecsElapsed() / 1e6;
    }
    std::printf("form layout (lines filled, PDF written): %.1f ms\nvalues only: %.1f ms, again %.1f ms\n", formulario,
                texto[0], texto[1]);
    return 0;
}
