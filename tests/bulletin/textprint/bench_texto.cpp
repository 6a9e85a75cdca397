// Does the text-mode printout cost little more than reading its data? Builds a copy
// of the demonstration database (KOLTA_DB) with two days of --lines other-state
// invoice lines each, every line with its producer's invoice: on one day the lines
// come from four farms in turn, on the other each from a farm of its own. Then times,
// interleaved and --reps times per day, the whole printout (every sheet built,
// nothing shown) and one set-based query reading the same lines with their origin
// ICMS. Prints the medians per day, the machine's load, and the larger of the two
// ratios (last line "ratio: R"). With --history N the copy first gets N days of
// synthetic purchases before those two, 500 a day, and a country's postal codes
// and 300,000 suppliers in its registers, as a plant's database holds them.
//
//   bench_texto [--lines N] [--reps N] [--history N]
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

// The day's other-state lines with the producers' ICMS behind each, in one
// statement written apart from the printout's: invoice, settlement, lot and
// producers' invoices joined once for the whole day.
QStringList SqlLinhasComIcmsOrigem()
{
    return {
        QStringLiteral("SELECT NE.SEQUENCIAL_NOTA_ENTRADA, IT.ID_ITEM_ESPECIE_NOTA, IT.QUANTIDADE, IT.VALOR_TOTAL,"),
        QStringLiteral("       SUM(LAP.PESO) PESO, MAX(O.ICMS_TOTAL) ICMS_TOTAL,"),
        QStringLiteral("       MAX(O.VALOR_ICMS_COM_DESCONTO) VALOR_ICMS_COM_DESCONTO"),
        QStringLiteral("  FROM KOLTA_MAT.NOTA_ENTRADA NE"),
        QStringLiteral(
            "  JOIN KOLTA_PEC.ITEM_ESPECIE_NOTA IT ON IT.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral(
            "  JOIN KOLTA_PEC.ACERTO_NOTA_FISCAL ANF ON ANF.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral("  JOIN KOLTA_PEC.ACERTO AC ON AC.ID_ACERTO = ANF.ID_ACERTO AND AC.CANCELADO <> 1"),
        QStringLiteral("  JOIN KOLTA_PEC.ORDEM_COMPRA_GADO OC ON OC.ID_ORDEM_COMPRA_GADO = AC.ID_ORDEM_COMPRA_GADO"),
        QStringLiteral("  JOIN KOLTA_PEC.ACERTO_LOTE AL ON AL.ID_ACERTO = AC.ID_ACERTO"),
        QStringLiteral("  JOIN KOLTA_PEC.LOTE_ABATE_PRECO LAP ON LAP.ID_LOTE_ABATE = AL.ID_LOTE_ABATE"),
        QStringLiteral("                                    AND LAP.ID_ESPECIE_GADO_NOTA = IT.ID_ESPECIE_GADO"),
        QStringLiteral("  JOIN KOLTA_PEC.PROPRIEDADE_RURAL PPD ON PPD.ID_PROPRIEDADE_RURAL = NE.ID_PROPRIEDADE_RURAL"),
        QStringLiteral("  JOIN KOLTA_FIN.CEP ON CEP.CEP = PPD.CEP"),
        QStringLiteral("  JOIN KOLTA_FIN.CIDADE CID ON CID.ID_CIDADE = CEP.CODIGO_CIDADE AND CID.UF <> :UF"),
        QStringLiteral("  LEFT JOIN LATERAL ("),
        QStringLiteral("SELECT SUM(INFP.VALOR * NFP.ALIQUOTA_ICMS / 100) ICMS_TOTAL,"),
        QStringLiteral("       SUM(ROUND(INFP.VALOR * NFP.ALIQUOTA_ICMS / 100 * (1 - PCG.DESCONTO_ICMS / 100), 2)) "
                       "VALOR_ICMS_COM_DESCONTO"),
        QStringLiteral("  FROM KOLTA_PEC.NOTA_FISCAL_PRODUTOR NFP"),
        QStringLiteral("  JOIN KOLTA_PEC.ITEM_NOTA_FISCAL_PRODUTOR INFP ON INFP.ID_NOTA_FISCAL_PRODUTOR = "
                       "NFP.ID_NOTA_FISCAL_PRODUTOR"),
        QStringLiteral(
            "  JOIN KOLTA_PEC.PAUTA_COMPRA_GADO PCG ON PCG.ID_ESPECIE_GADO = INFP.ID_ESPECIE_GADO AND PCG.UF = CID.UF"),
        QStringLiteral(" WHERE NFP.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO"),
        QStringLiteral("   AND NFP.ID_PROPRIEDADE_RURAL = NE.ID_PROPRIEDADE_RURAL"),
        QStringLiteral("   AND INFP.ID_ESPECIE_GADO = IT.ID_ESPECIE_GADO"),
        QStringLiteral(") O ON TRUE"),
        QStringLiteral(" WHERE CAST(NE.DATA_EMISSAO AS DATE) = :DATA"),
        QStringLiteral("   AND NE.CODIGO_EMPRESA = :CODIGO_EMPRESA AND NE.COMPLEMENTO = 0 AND NE.TIPO IS NULL"),
        QStringLiteral("   AND OC.TIPO_ABATE = :TIPO_ABATE"),
        QStringLiteral(" GROUP BY NE.SEQUENCIAL_NOTA_ENTRADA, IT.ID_ITEM_ESPECIE_NOTA, IT.QUANTIDADE, IT.VALOR_TOTAL"),
    };
}

struct Dia {
    const char *nome;
    double boletim;
    std::vector<double> impressao, consulta;
    size_t paginas = 0;
    int linhas = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int lines = 500;
    int reps = 7;
    int historia = 0;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--lines"))
            lines = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--reps"))
            reps = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--history"))
            historia = args[i + 1].toInt();
    }
    try {
        testsupport::ModuleDatabase base(QStringLiteral("bench_texto"));
        if (historia > 0) {
            base.execFile(QStringLiteral(KOLTA_SOURCE_DIR "/server/tools/generate_history.sql"));
            base.exec(QStringLiteral("CALL kolta_tools.gerar_historico(date '2027-03-31' - %1, %1, 500, 1, false);"
                                     "CALL kolta_tools.gerar_cadastros()")
                          .arg(historia));
        }
        base.execFile(QStringLiteral(TEXTPRINT_DIR "/compra.sql"));
        // 01/04: other-state farms in turn, 3 MS, 5 GO (special regime), 6 MT, 8 PR.
        // 02/04: each line from a farm of its own (copies of those four).
        base.exec(
            QStringLiteral("INSERT INTO kolta_pec.boletim_abate (id_boletim_abate, codigo_empresa, data, numero, ano,"
                           " id_grupo_especie, agrupado_grupo_especie, tipo_abate)"
                           " VALUES (9101, 1, '2027-04-01', 1, 2027, 1, 1, 'P'),"
                           "        (9102, 1, '2027-04-02', 2, 2027, 1, 1, 'P');"
                           "INSERT INTO kolta_pec.propriedade_rural (id_propriedade_rural, descricao, id_entidade, cep)"
                           " SELECT 500000 + i, 'FAZENDA ' || i, p.id_entidade, p.cep"
                           "   FROM generate_series(1, %1) i"
                           "   JOIN kolta_pec.propriedade_rural p"
                           "     ON p.id_propriedade_rural = (ARRAY[3, 5, 6, 8])[1 + i % 4];"
                           "DO $$ DECLARE f numeric[] := ARRAY[3, 5, 6, 8]; BEGIN FOR i IN 1..%1 LOOP"
                           "  CALL fixture.compra('2027-04-01', f[1 + i % 4], 1 + i % 7, 1000 + i, 7, 250,"
                           "                      900 + i, 12);"
                           "  CALL fixture.compra('2027-04-02', 500000 + i, 1 + i % 7, 1000 + i, 7, 250,"
                           "                      900 + i, 12);"
                           " END LOOP; END $$; ANALYZE;")
                .arg(lines));

        std::vector<Dia> dias{{"four farms in turn", 9101, {}, {}}, {"a farm per line", 9102, {}, {}}};
        for (int r = 0; r <= reps; ++r) {   // the first round warms both and is not counted
            for (Dia &dia : dias) {
                bulletin::SelecaoImpressao s = SelecaoBoletim(dia.boletim);
                s.layoutFormulario = false;
                s.empresaSessao = 1;

                auto t0 = Clock::now();
                platform::CellPrint job;
                job.setPreviewOnClose(false);
                bulletin::ImprimeBoletimTexto(s, job);
                dia.paginas = job.pages().size();
                const double ti = std::chrono::duration<double>(Clock::now() - t0).count();

                t0 = Clock::now();
                platform::Query q;
                q.setDatabase(&base.database());
                q.sql().setLines(SqlLinhasComIcmsOrigem());
                q.paramByName(QStringLiteral("UF")).setAsString(s.empresa.asString(QStringLiteral("UF")));
                q.paramByName(QStringLiteral("DATA")).setAsDate(s.boletim.asDate(QStringLiteral("DATA")));
                q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(s.codigoEmpresa());
                q.paramByName(QStringLiteral("TIPO_ABATE")).setAsString(s.tipoAbate());
                q.open();
                dia.linhas = q.recordCount();
                const double tc = std::chrono::duration<double>(Clock::now() - t0).count();
                if (r > 0) {
                    dia.impressao.push_back(ti);
                    dia.consulta.push_back(tc);
                }
            }
        }
        double pior = 0;
        for (const Dia &dia : dias) {
            const double mi = median(dia.impressao);
            const double mc = median(dia.consulta);
            std::printf("%s: %d lines read, %zu pages printed; printout %.1f ms, set-based query %.1f ms"
                        " (medians of %d): %.2f\n",
                        dia.nome, dia.linhas, dia.paginas, mi * 1000, mc * 1000, reps, mi / mc);
            pior = std::max(pior, mi / mc);
        }
        std::printf("load: %s\n", testsupport::loadAverage().c_str());
        std::printf("ratio: %.2f\n", pior);
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_texto: %s\n", e.what());
        return 1;
    }
}
