// Usage: bulletin_formulario_pdf <folder>. On a copy of the demonstration database:
// prints the bulletin of company 1, 01/12/2026, BOVINOS, with certificates in both
// credit sections, in both layouts to PDF, and times the printout (lines check to
// pages made) for it and for one of 60 lines.
#include "bulletin/print/BoletimFormulario.h"
#include "platform/db/Query.h"
#include "platform/db/Record.h"
#include "platform/page/DocumentOutput.h"
#include "tests/support/ModuleDatabase.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <cstdio>

using testsupport::TestDatabase;

namespace {

// Reads the two rows the form is built from. The bulletin must already stand in the table with its
// final values, which is why main() calls this after the generating CALL and the UPDATE of the
// exits. The choice of slaughter type and the grouping flag stay as SelecaoImpressao sets them.
bulletin::SelecaoImpressao selecao(platform::Database &db)
{
    platform::Query b;
    b.setDatabase(&db);
    b.sql().setText(QStringLiteral("SELECT * FROM kolta_pec.boletim_abate WHERE codigo_empresa = 1"
                             " AND data = '2026-12-01' AND id_grupo_especie = 1"));
    b.open();
    platform::Query e;
    e.setDatabase(&db);
    e.sql().setText(QStringLiteral("SELECT * FROM kolta_fis.empresa WHERE codigo_empresa = 1"));
    e.open();
    bulletin::SelecaoImpressao s;
    s.boletim = platform::Record::fromCurrent(b);
    s.empresa = platform::Record::fromCurrent(e);
    return s;
}

// The clock covers building the form and gera(); writing a PDF is left out. 12,500,000 ns come
// back as 12.5 ms.
double cronometra(const bulletin::SelecaoImpressao &s)
{
    QElapsedTimer t;
    t.start();
    bulletin::BoletimFormulario f(s);
    // Held in a variable so that the report is freed after the elapsed time has been read, outside
    // the measured span.
    const auto doc = f.gera();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    testsupport::ModuleDatabase base(QStringLiteral("formulario_pdf"));
    PGconn *const conn = base.conn();
    TestDatabase::exec(conn, "CALL pkg_boletim_abate.gerar_boletim_abate('2026-12-01', 1, 1, 'P')");
    TestDatabase::exec(conn, "UPDATE kolta_pec.boletim_abate SET qtde_saida_empe = 3, quantidade_saida1 = 2,"
                             " descricao_saida1 = 'MORTE NO CURRAL', observacao = 'Abate sob inspeção.'"
                             " WHERE data = '2026-12-01'");
    const bulletin::SelecaoImpressao s = selecao(base.database());
    // Certificates in both credit sections, listed under each section's lines.
    const QByteArray boletim = QByteArray::number(qint64(s.idBoletim()));
    TestDatabase::exec(conn, "INSERT INTO kolta_pec.boletim_abate_certificado"
                             " (id_boletim_abate, numero_certificado, uf, valor_credito, tipo)"
                             " VALUES (" + boletim + ", '2026/001734', 'SP', 1500.00, 1),"
                             " (" + boletim + ", '2026/001735', 'SP', 320.50, 1),"
                             " (" + boletim + ", '2026/000912', NULL, 700.00, 0)");
    // The setting is stored one lower than the layout number: 0 gives layout 1, 1 gives layout 2.
    // The same selection serves both passes, so the form is built anew after each UPDATE to pick
    // the setting up.
    for (int layout : {1, 2}) {
        TestDatabase::exec(conn, QByteArray("UPDATE kolta_pec.parametros SET portaria_boletim_abate = ")
                                     + QByteArray::number(layout - 1) + " WHERE codigo_empresa = 1");
        bulletin::BoletimFormulario f(s);
        platform::writePdf(*f.gera(), pasta + QStringLiteral("/boletim-layout%1.pdf").arg(layout));
    }
    // The loop ends with the setting at 1; back at 0, both timings below are of layout 1.
    TestDatabase::exec(conn, "UPDATE kolta_pec.parametros SET portaria_boletim_abate = 0 WHERE codigo_empresa = 1");
    cronometra(s);   // warm the fonts and the statements' plans
    std::printf("demonstration bulletin: %.1f ms\n", cronometra(s));
    const QByteArray id = QByteArray::number(qint64(s.idBoletim()));
    // Without this the lines left by the earlier prints would be timed along with the 60.
    TestDatabase::exec(conn, "DELETE FROM kolta_pec.rel_boletim_abate WHERE id_boletim_abate = " + id);
    TestDatabase::exec(conn, "INSERT INTO kolta_pec.rel_boletim_abate (id_boletim_abate, localidade_uf,"
                             " descricao_especie_gado, quantidade, valor_unitario, valor_total, peso, valor_credito)"
                             " SELECT " + id + ", CASE WHEN i <= 30 THEN 'DE' ELSE 'FE' END, 'ESPECIE ' || i,"
                             " i, 100, i * 100, i * 10, i FROM generate_series(1, 60) i");
    std::printf("bulletin of 60 lines: %.1f ms\n", cronometra(s));
    return 0;
}
