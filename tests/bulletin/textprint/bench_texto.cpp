// Does the text-mode printout cost little more than reading its data? Builds a copy
// of the demonstration database (KOLTA_DB) with a day of --lines other-state invoice
// lines, each with its producer's invoice, then times, alternately and --reps times,
// the whole printout (every sheet built, nothing shown) and one set-based query
// reading the same lines with their origin ICMS. Prints the medians and their ratio
// (last line "ratio: R").
//
//   bench_texto [--lines N] [--reps N]
#include "bulletin/model/EntradasDia.h"
#include "bulletin/model/ListaBoletins.h"
#include "bulletin/print/ImpressaoBoletimTexto.h"
#include "platform/cellprint/CellPrint.h"
#include "platform/db/Query.h"
#include "tests/bulletin/support/SelecaoBoletim.h"
#include "tests/support/BenchFigures.h"
#include "tests/support/ModuleDatabase.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using testsupport::median;

// The other-state lines of the day with their origin ICMS in one statement: the
// printout's list joined to the producers' ICMS by the same keys its lookup binds.
QStringList SqlLinhasComIcmsOrigem()
{
    QStringList linhas{QStringLiteral("SELECT L.*, O.ICMS_TOTAL, O.VALOR_ICMS_COM_DESCONTO FROM (")};
    linhas << bulletin::SqlOutrasUF();
    linhas << QStringLiteral(") L LEFT JOIN LATERAL (")
           << QStringLiteral("SELECT SUM(INFP.VALOR * NFP.ALIQUOTA_ICMS / 100) ICMS_TOTAL,")
           << QStringLiteral("       SUM(ROUND(INFP.VALOR * NFP.ALIQUOTA_ICMS / 100 * (1 - PCG.DESCONTO_ICMS / 100), 2)) VALOR_ICMS_COM_DESCONTO")
           << QStringLiteral("  FROM KOLTA_PEC.NOTA_FISCAL_PRODUTOR NFP")
           << QStringLiteral("  JOIN KOLTA_PEC.ITEM_NOTA_FISCAL_PRODUTOR INFP ON INFP.ID_NOTA_FISCAL_PRODUTOR = NFP.ID_NOTA_FISCAL_PRODUTOR")
           << QStringLiteral("  JOIN KOLTA_PEC.PROPRIEDADE_RURAL PPD ON PPD.ID_PROPRIEDADE_RURAL = NFP.ID_PROPRIEDADE_RURAL")
           << QStringLiteral("  JOIN KOLTA_FIN.CEP ON CEP.CEP = PPD.CEP")
           << QStringLiteral("  JOIN KOLTA_FIN.CIDADE CID ON CID.ID_CIDADE = CEP.CODIGO_CIDADE")
           << QStringLiteral("  JOIN KOLTA_PEC.PAUTA_COMPRA_GADO PCG ON PCG.ID_ESPECIE_GADO = INFP.ID_ESPECIE_GADO AND PCG.UF = CID.UF")
           << QStringLiteral(" WHERE NFP.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO")
           << QStringLiteral("   AND NFP.ID_ENTIDADE = L.ID_ENTIDADE")
           << QStringLiteral("   AND NFP.ID_PROPRIEDADE_RURAL = L.ID_PROPRIEDADE_RURAL")
           << QStringLiteral("   AND INFP.ID_ESPECIE_GADO = L.ID_ESPECIE_GADO")
           << QStringLiteral(") O ON TRUE");
    return linhas;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int lines = 500;
    int reps = 7;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--lines"))
            lines = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--reps"))
            reps = args[i + 1].toInt();
    }
    try {
        testsupport::ModuleDatabase base(QStringLiteral("bench_texto"));
        base.execFile(QStringLiteral(TEXTPRINT_DIR "/compra.sql"));
        // Other-state farms in turn: 3 MS, 5 GO (special regime), 6 MT, 8 PR.
        base.exec(QStringLiteral("INSERT INTO kolta_pec.boletim_abate (id_boletim_abate, codigo_empresa, data, numero, ano,"
                                 " id_grupo_especie, agrupado_grupo_especie, tipo_abate)"
                                 " VALUES (9101, 1, '2027-04-01', 1, 2027, 1, 1, 'P');"
                                 "DO $$ DECLARE f numeric[] := ARRAY[3, 5, 6, 8]; BEGIN FOR i IN 1..%1 LOOP"
                                 "  CALL fixture.compra('2027-04-01', f[1 + i % 4], 1 + i % 7, 1000 + i, 7, 250,"
                                 "                      900 + i, 12);"
                                 " END LOOP; END $$; ANALYZE;")
                      .arg(lines));

        bulletin::SelecaoImpressao s = SelecaoBoletim(9101);
        s.layoutFormulario = false;
        s.empresaSessao = 1;

        std::vector<double> impressao, consulta;
        size_t paginas = 0;
        int linhasLidas = 0;
        for (int r = 0; r <= reps; ++r) {   // the first round warms both and is not counted
            auto t0 = Clock::now();
            platform::CellPrint job;
            job.setPreviewOnClose(false);
            bulletin::ImprimeBoletimTexto(s, job);
            paginas = job.pages().size();
            const double ti = std::chrono::duration<double>(Clock::now() - t0).count();

            t0 = Clock::now();
            platform::Query q;
            q.setDatabase(&base.database());
            q.sql().setLines(SqlLinhasComIcmsOrigem());
            bulletin::ParametrosEntradasDia(q, s);
            q.open();
            linhasLidas = q.recordCount();
            const double tc = std::chrono::duration<double>(Clock::now() - t0).count();
            if (r > 0) {
                impressao.push_back(ti);
                consulta.push_back(tc);
            }
        }
        const double mi = median(impressao);
        const double mc = median(consulta);
        std::printf("lines: %d read, %zu pages printed\n", linhasLidas, paginas);
        std::printf("printout: %.1f ms (median of %d)\n", mi * 1000, reps);
        std::printf("set-based query: %.1f ms (median of %d)\n", mc * 1000, reps);
        std::printf("ratio: %.2f\n", mi / mc);
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_texto: %s\n", e.what());
        return 1;
    }
}
