// Usage: demonstrativo_pdf <folder>. On a copy of the demonstration database: prints
// the ICMS credit demonstrative of company 1, 01/12/2026, BOVINOS as demonstrativo.pdf
// (form layout) and times both printouts.
#include "bulletin/model/ListaBoletins.h"
#include "bulletin/print/DemonstrativoFormulario.h"
#include "bulletin/print/ImpressaoDemonstrativoTexto.h"
#include "platform/cellprint/CellPrint.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Record.h"
#include "tests/support/TestDatabase.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <cstdio>

using testsupport::TestDatabase;

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    TestDatabase test(QStringLiteral("demonstrativo_pdf"));
    auto conn = test.connect();
    platform::Database db;
    db.setAlias(QStringLiteral("Data_Base"));
    db.adoptHandle(conn.get());
    TestDatabase::exec(conn.get(), "CALL pkg_boletim_abate.gerar_boletim_abate('2026-12-01', 1, 1, 'P')");

    platform::Query b;
    b.setDatabase(&db);
    b.sql().setText(QStringLiteral("SELECT b.*, g.descricao descricao_grupo_especie,"
                                   "       lpad(b.numero::text, 3, '0') || '/' || b.ano numero_ano"
                                   "  FROM kolta_pec.boletim_abate b JOIN kolta_pec.grupo_especie g"
                                   "    ON g.id_grupo_especie = b.id_grupo_especie"
                                   " WHERE b.codigo_empresa = 1 AND b.data = '2026-12-01' AND b.id_grupo_especie = 1"));
    b.open();
    platform::Query e;
    e.setDatabase(&db);
    e.sql().setLines(bulletin::SqlEmpresa());
    e.open();
    e.locate(QStringLiteral("CODIGO_EMPRESA"), 1);
    bulletin::SelecaoImpressao s;
    s.boletim = platform::Record::fromCurrent(b);
    s.empresa = platform::Record::fromCurrent(e);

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
    db.dropHandle();
    return 0;
}
