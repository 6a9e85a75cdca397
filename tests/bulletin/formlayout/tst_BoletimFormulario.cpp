// The bulletin form layouts on the demonstration data of December 2026: the report
// lines are written by each case (hand-worked values) unless the case is about the
// server filling them; positions are millimetres from the paper's corner (horizontal
// ones as the form gives them, vertical ones below the 12 mm top margin) and are read
// from the engine's placed items.
#include "bulletin/print/BoletimFormulario.h"
#include "platform/db/Query.h"
#include "platform/db/Record.h"
#include "tests/support/ModuleDatabase.h"

#include <QTest>

using platform::PlacedItem;
using platform::RenderedReport;

namespace {

// Millimetres, allowed to either side. It is far below the 2.6 mm between list rows, so a value
// printed one row off fails.
constexpr double tolerancia = 0.2;

// Placed boxes are measured in micrometres: 49000 becomes 49.0.
double emMm(int um)
{
    return um / 1000.0;
}

} // namespace

// The cases share one database and one bulletin. init() puts the settings and the bulletin's own
// fields back before each case, but not the report lines, so a case calls linhas() first, then
// changes settings if it needs to, and builds the form last, from a fresh selecao().
class tst_BoletimFormulario : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testsupport::ModuleDatabase> m_base;

    void exec(const QString &sql) { m_base->exec(sql); }
    QString valor(const QString &sql) { return m_base->value(sql); }

    // The bulletin of company 1, 01/12/2026, BOVINOS, own slaughter (number 001/2026).
    bulletin::SelecaoImpressao selecao(const QString &escolha = QStringLiteral("P"), int empresa = 1,
                                       const QString &dia = QStringLiteral("2026-12-01"))
    {
        platform::Query b;
        b.setDatabase(&m_base->database());
        // The slaughter type is not filtered here: with several bulletins on the day the lowest
        // number is taken, and the choice travels separately in tipoAbateEscolha. Cases that
        // change tipo_abate therefore still get the same bulletin.
        b.sql().setText(QStringLiteral("SELECT * FROM kolta_pec.boletim_abate WHERE codigo_empresa = %1"
                                       " AND data = '%2' AND id_grupo_especie = 1 ORDER BY numero LIMIT 1")
                            .arg(empresa).arg(dia));
        b.open();
        platform::Query e;
        e.setDatabase(&m_base->database());
        e.sql().setText(QStringLiteral("SELECT * FROM kolta_fis.empresa WHERE codigo_empresa = %1").arg(empresa));
        e.open();
        bulletin::SelecaoImpressao s;
        s.boletim = platform::Record::fromCurrent(b);
        s.empresa = platform::Record::fromCurrent(e);
        s.tipoAbateEscolha = escolha;
        s.agrupado = 1;
        return s;
    }

    QString idBoletim() { return QString::number(selecao().idBoletim()); }

    // Report lines of the bulletin: "DE|NELORE|10|300|3000|4500.5|360" per line.
    void linhas(const QStringList &linhas)
    {
        const QString id = idBoletim();
        // Replaces whatever an earlier case left. An empty list just deletes, which is how a case
        // makes the server fill the lines itself.
        exec(QStringLiteral("DELETE FROM kolta_pec.rel_boletim_abate WHERE id_boletim_abate = %1").arg(id));
        for (const QString &linha : linhas) {
            const QStringList c = linha.split(u'|');
            // The seven fields go in by position; in the example above 10 is the quantity, 300 the
            // unit value, 3000 the total, 4500.5 the weight and 360 the credit. They are pasted
            // into the SQL as they stand, so numbers need a decimal point and texts must hold no
            // apostrophe.
            exec(QStringLiteral("INSERT INTO kolta_pec.rel_boletim_abate (id_boletim_abate, localidade_uf,"
                                " descricao_especie_grupo, descricao_especie_gado, quantidade, valor_unitario,"
                                " valor_total, peso, valor_credito) VALUES (%1, '%2', 'BOVINOS', '%3', %4, %5, %6, %7, %8)")
                     .arg(id, c[0], c[1], c[2], c[3], c[4], c[5], c[6]));
        }
    }

    // Pages and nth count from 0. Gives nullptr when the page has too few items of that name,
    // which confere() turns into a failure with a message.
    static const PlacedItem *unico(const RenderedReport &doc, const QString &itemName, int page, int nth = 0)
    {
        const auto found = doc.itemsNamed(itemName, page);
        if (int(found.size()) <= nth)
            return nullptr;
        return found[nth];
    }

    // Text, left and top (right edge instead of the left for right-aligned values).
    static void confere(const RenderedReport &doc, int page, const QString &itemName, const QString &texto,
                        double x, double y, int nth = 0)
    {
        // A failed check returns from confere() alone. The calling case is marked as failed but
        // runs on, so one run can report several misplaced items.
        const PlacedItem *p = unico(doc, itemName, page, nth);
        QVERIFY2(p, qPrintable(QStringLiteral("%1 not on page %2").arg(itemName).arg(page + 1)));
        QCOMPARE(p->text, texto);
        // right() is the last unit inside the box, as in QRect, so one more gives the edge itself.
        // Right-aligned values are measured there because their right edge is the one the form
        // fixes.
        const double lado = p->align == platform::HAlign::Right ? emMm(p->box.right() + 1) : emMm(p->box.left());
        QVERIFY2(qAbs(lado - x) <= tolerancia, qPrintable(QStringLiteral("%1 x %2, expected %3").arg(itemName).arg(lado).arg(x)));
        QVERIFY2(qAbs(emMm(p->box.top()) - y) <= tolerancia,
                 qPrintable(QStringLiteral("%1 y %2, expected %3").arg(itemName).arg(emMm(p->box.top())).arg(y)));
    }

    static bool marcado(const RenderedReport &doc, const QString &nome)
    {
        // Looks at the first page alone. The result is false for an unticked box and also for a
        // name that page does not have.
        for (const PlacedItem &p : doc.page(0).items)
            if (p.kind == PlacedItem::CheckBox && doc.itemName(p) == nome)
                return doc.shape(p).checked;
        return false;
    }

private slots:
    void initTestCase()
    {
        // Qt Test runs this once, before the first init(), whose UPDATE needs the bulletin of 1
        // December to exist.
        m_base = std::make_unique<testsupport::ModuleDatabase>(QStringLiteral("formulario"));
        exec(QStringLiteral("CALL pkg_boletim_abate.gerar_boletim_abate('2026-12-01', 1, 1, 'P')"));
        exec(QStringLiteral("CALL pkg_boletim_abate.gerar_boletim_abate('2026-12-02', 1, 1, 'P')"));
    }

    void init()
    {
        // An upsert, because one data row below deletes the company's settings; a plain UPDATE
        // would not bring them back. Clearing both ordinance columns makes the form fall back on
        // the company's own, 110/2022.
        exec(QStringLiteral("INSERT INTO kolta_pec.parametros (codigo_empresa, portaria_boletim_abate) VALUES (1, 0)"
                            " ON CONFLICT (codigo_empresa) DO UPDATE SET portaria_boletim_abate = 0,"
                            " boletim_abate_portaria_cat = NULL, boletim_abate_portaria_cat_ano = NULL"));
        // Gives exits of 3 + 2 = 5 head, which the movement figures below count on. The type goes
        // back to 'P' because some data rows set it to 'T' or NULL.
        exec(QStringLiteral("UPDATE kolta_pec.boletim_abate SET qtde_saida_empe = 3, quantidade_saida1 = 2,"
                            " descricao_saida1 = 'MORTE NO CURRAL', quantidade_saida2 = NULL,"
                            " saldo_proximo_boletim = NULL, tipo_abate = 'P' WHERE data = '2026-12-01'"));
    }

    // Layout 1, both localities: header, list rows, totals and the movement on page 2.
    void completeLayoutWithBothLocalities()
    {
        // The negative weight is deliberate input: it has to print with its sign and lower the
        // total, 4500.5 - 20 = 4480.5.
        linhas({QStringLiteral("DE|NELORE|10|300|3000|4500.5|360"),
                QStringLiteral("DE|ANGUS|5|320.4|1602|-20|128.16"),
                QStringLiteral("FE|NELORE MS|25|280|7000|12000|840")});
        bulletin::BoletimFormulario f(selecao());
        QCOMPARE(f.layout(), bulletin::LayoutBoletim::Completo);
        const auto doc = f.gera();
        QCOMPARE(doc->pageCount(), 2);

        // Heights are written as the 12 mm top margin plus the item's offset on the form.
        confere(*doc, 0, "NUMERO_ANO", "001/2026", 168, 12 + 7.6);
        confere(*doc, 0, "RAZAO_EMPRESA", "FRIGORÍFICO VALE DO PARANAPANEMA LTDA", 16, 12 + 27.0);
        confere(*doc, 0, "INSCRICAO_ESTADUAL", "562.118.430.117", 149.5, 12 + 27.0);
        confere(*doc, 0, "ENDERECO", "RODOVIA RAPOSO TAVARES, KM 572", 16, 12 + 34.9);
        confere(*doc, 0, "UF", "SP", 110, 12 + 43.4);
        confere(*doc, 0, "DATA", "01/12/2026", 160, 12 + 55.8);
        // Ordinance of the company itself: PARAMETROS has none.
        confere(*doc, 0, "PORTARIA_CAT", "110", 80, 12 + 69.6);
        confere(*doc, 0, "ANO_PORTARIA_CAT", "2022", 83, 12 + 69.6);
        QVERIFY(marcado(*doc, "myCheckBox1"));
        QVERIFY(!marcado(*doc, "myCheckBox2"));

        // List I starts 12 + 90.2 + 19.1 from the top; rows 2.6 apart.
        const double listaI = 12 + 90.2 + 19.1;
        confere(*doc, 0, "DESCRICAO_ESPECIE_GADO", "NELORE", 15.1, listaI);
        confere(*doc, 0, "QUANTIDADE", "10", 49.0, listaI);
        confere(*doc, 0, "VALOR_UNITARIO", "300,00", 68.8, listaI);
        confere(*doc, 0, "VALOR_TOTAL", "3.000,00", 103.5, listaI);
        confere(*doc, 0, "PESO", "4.500,50", 135.8, listaI);
        confere(*doc, 0, "VALOR_CREDITO", "360,00", 197.9, listaI);
        // Both lists use the same item names, so the last argument counts through the page: 0 and
        // 1 are the rows of list I, and 2 is the first row of list III.
        confere(*doc, 0, "VALOR_UNITARIO", "320,40", 68.8, listaI + 2.6, 1);
        confere(*doc, 0, "PESO", "-20,00", 135.8, listaI + 2.6, 1);
        // Totals: 15 head, 4.602,00, 4.480,50, 488,16; list III's row and totals.
        const double somasI = 12 + 90.2 + 92.1;
        confere(*doc, 0, "ListaI_TOTAL_QUANTIDADE", "15", 49.0, somasI);
        confere(*doc, 0, "ListaI_TOTAL_VALOR_TOTAL", "4.602,00", 103.5, somasI);
        confere(*doc, 0, "ListaI_TOTAL_PESO", "4.480,50", 135.8, somasI);
        confere(*doc, 0, "ListaI_TOTAL_VALOR_CREDITO", "488,16", 197.9, somasI);
        const double listaIII = 12 + 90.2 + 117.7;
        confere(*doc, 0, "DESCRICAO_ESPECIE_GADO", "NELORE MS", 15.3, listaIII, 2);
        confere(*doc, 0, "VALOR_TOTAL", "7.000,00", 104.0, listaIII, 2);
        confere(*doc, 0, "ListaIII_TOTAL_PESO", "12.000,00", 136.3, 12 + 90.2 + 198.2);
        confere(*doc, 0, "ListaIII_TOTAL_VALOR_CREDITO", "840,00", 198.4, 12 + 90.2 + 198.2);

        // Movement: first bulletin of its chain (A 0); entries SP 20, other states
        // 15 + 10 + 10; slaughtered 15 + 25 of the lines; exits 3 + 2.
        // B 55, C 55, D 45, E 10.
        const QStringList v{"ppVariable1", "ppVariable2", "ppVariable3", "ppVariable4", "ppVariable5", "ppVariable6",
                            "ppVariable7", "ppVariable11", "ppVariable12", "ppVariable8", "ppVariable9"};
        // B is 20 + 35 = 55 and C adds A, 0 + 55. D is 40 + 3 + 2 + 0 = 45, and E is C - D = 10.
        // The 40 follows the report lines; the entries do not, as other cases with other lines
        // still get 20 and 35.
        const QStringList esperado{"0", "20", "35", "55", "55", "40", "3", "2", "0", "45", "10"};
        const double topos[] = {16.9, 27.5, 35.2, 41.8, 50.0, 59.5, 67.2, 74.9, 82.5, 97.4, 106.1};
        for (int i = 0; i < v.size(); ++i) {
            const bool direita = i == 0 || i == 4 || i == 10;   // A, C and E stand further right
            confere(*doc, 1, v[i], esperado[i], (direita ? 180.0 : 159.0), 12 + topos[i]);
        }
        // Same height as ppVariable11, the quantity 2 that this description belongs to.
        confere(*doc, 1, "DESCRICAO_SAIDA1", "MORTE NO CURRAL", 40, 12 + 74.9);
        QCOMPARE(doc->findText(QStringLiteral("VISTO DO POSTO FISCAL"), 1).size(), size_t(1));
        QCOMPARE(doc->findText(QStringLiteral("1ª via: Posto Fiscal"), 0).size(), size_t(1));
    }

    // The layout switch, the ordinance and the location boxes by company settings and
    // the bulletin's own slaughter type, whatever the browser's choice.
    void layoutOrdinanceAndBoxes_data()
    {
        // preparo is SQL run on top of the state init() leaves, and empty means none. portaria is
        // number and year joined by a slash; proprio and terceiro are the expected ticks.
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<QString>("escolha");
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("portaria");
        QTest::addColumn<bool>("proprio");
        QTest::addColumn<bool>("terceiro");
        QTest::newRow("own ordinance of the company") << "" << "P" << 1 << "110/2022" << true << false;
        QTest::newRow("ordinance of PARAMETROS")
            << "UPDATE kolta_pec.parametros SET boletim_abate_portaria_cat = 77, boletim_abate_portaria_cat_ano = 2025"
               " WHERE codigo_empresa = 1"
            << "P" << 1 << "77/2025" << true << false;
        QTest::newRow("company without PARAMETROS")
            << "DELETE FROM kolta_pec.parametros WHERE codigo_empresa = 1" << "P" << 1 << "110/2022" << true << false;
        // The quotes come with the argument, so that NULL can be put in as a keyword and not as a
        // text.
        const QString tipo = "UPDATE kolta_pec.boletim_abate SET tipo_abate = %1 WHERE data = '2026-12-01'";
        QTest::newRow("own bulletin under all types") << ""
                                                      << "0" << 1 << "110/2022" << true << false;
        QTest::newRow("third-party bulletin under all types")
            << tipo.arg("'T'") << "0" << 1 << "110/2022" << false << true;
        // The choice 'T' contradicts the expected own box on purpose: the tick has to come from
        // the bulletin's type, where null counts as own.
        QTest::newRow("null type is own") << tipo.arg("NULL") << "T" << 1 << "110/2022" << true << false;
        QTest::newRow("short layout")
            << "UPDATE kolta_pec.parametros SET portaria_boletim_abate = 1 WHERE codigo_empresa = 1"
            << "P" << 2 << "110/2022" << true << false;
    }
    void layoutOrdinanceAndBoxes()
    {
        QFETCH(QString, preparo);
        QFETCH(QString, escolha);
        QFETCH(int, layout);
        QFETCH(QString, portaria);
        QFETCH(bool, proprio);
        QFETCH(bool, terceiro);
        linhas({QStringLiteral("DE|NELORE|10|300|3000|4500.5|360")});
        // Has to run before selecao() reads the bulletin's type and before the form reads the
        // settings.
        if (!preparo.isEmpty())
            exec(preparo);
        bulletin::BoletimFormulario f(selecao(escolha));
        QCOMPARE(int(f.layout()), layout);
        const auto doc = f.gera();
        QCOMPARE(doc->pageCount(), layout == 1 ? 2 : 1);
        QCOMPARE(unico(*doc, "PORTARIA_CAT", 0)->text + "/" + unico(*doc, "ANO_PORTARIA_CAT", 0)->text, portaria);
        QCOMPARE(unico(*doc, "RAZAO_EMPRESA", 0)->text, QStringLiteral("FRIGORÍFICO VALE DO PARANAPANEMA LTDA"));
        QCOMPARE(unico(*doc, "NUMERO_ANO", 0)->text, QStringLiteral("001/2026"));
        // Each layout has its own pair of boxes: 1 and 2 on the complete one, 3 and 4 on the short
        // one, own slaughter first.
        QCOMPARE(marcado(*doc, layout == 1 ? "myCheckBox1" : "myCheckBox3"), proprio);
        QCOMPARE(marcado(*doc, layout == 1 ? "myCheckBox2" : "myCheckBox4"), terceiro);
    }

    // Layout 2: the lists without credit, the totals and the movement on one page.
    void shortLayoutOnOnePage()
    {
        exec(QStringLiteral("UPDATE kolta_pec.parametros SET portaria_boletim_abate = 1 WHERE codigo_empresa = 1"));
        linhas({QStringLiteral("DE|NELORE|10|300|3000|4500.5|360"),
                QStringLiteral("FE|NELORE MS|25|280|7000|12000|840")});
        bulletin::BoletimFormulario f(selecao());
        const auto doc = f.gera();
        QCOMPARE(doc->pageCount(), 1);
        // The detail starts 60.7 mm from the paper's top, so the own-state rows begin at 77.7 and
        // the other-state rows at 161.7.
        const double detalhe = 12 + 48.7;
        confere(*doc, 0, "DESCRICAO_ESPECIE_GADO", "NELORE", 18.5, detalhe + 17.0);
        confere(*doc, 0, "QUANTIDADE", "10", 71.9, detalhe + 17.0);
        confere(*doc, 0, "PESO", "4.500,50", 196.6, detalhe + 17.0);
        confere(*doc, 0, "VALOR_TOTAL", "7.000,00", 151.4, detalhe + 101.0, 1);
        // The credit item is absent altogether here, unlike an empty list, whose items are placed
        // with blank text.
        QVERIFY(doc->itemsNamed("VALOR_CREDITO").empty());
        // A 0, entries 20 + 35, slaughtered 35, exits 3 + 2: D 40, E 15.
        const double resumo = detalhe + 187.6;
        // A plus entries, 0 + 20 + 35. The last figure, 15, is this 55 less the 40 of slaughter
        // and exits.
        confere(*doc, 0, "ppVariable33", "55", 180.0, resumo + 27.0);
        confere(*doc, 0, "ppVariable34", "35", 159.0, resumo + 32.1);
        confere(*doc, 0, "ppVariable36", "40", 159.0, resumo + 52.6);
        confere(*doc, 0, "ppVariable37", "15", 180.0, resumo + 57.7);
    }

    // Only other-state lines: one blank row and blank totals under list I.
    void onlyOtherStateLines()
    {
        linhas({QStringLiteral("FE|NELORE MS|25|280|7000|12000|840")});
        bulletin::BoletimFormulario f(selecao());
        const auto doc = f.gera();
        // An empty text still needs the item to be there, at its usual place: a list without lines
        // prints a blank row and not a zero.
        confere(*doc, 0, "QUANTIDADE", "", 49.0, 12 + 90.2 + 19.1);
        confere(*doc, 0, "ListaI_TOTAL_QUANTIDADE", "", 49.0, 12 + 90.2 + 92.1);
        confere(*doc, 0, "ListaIII_TOTAL_QUANTIDADE", "25", 49.0, 12 + 90.2 + 198.2);
        QCOMPARE(unico(*doc, "DESCRICAO_ESPECIE_GRUPO", 0)->text, QString());
        // Just the 25 of list III; the missing own-state lines count as 0.
        confere(*doc, 1, "ppVariable6", "25", 159.0, 12 + 59.5);
    }

    // The server fills the lines at the first print only: a corrected line prints as
    // corrected; deleted lines are filled again.
    void serverFillsLinesOnlyWhenThereAreNone()
    {
        // Clears the lines of earlier cases; otherwise gera() would find some and fill nothing.
        linhas({});
        const QString contagem = QStringLiteral("SELECT count(*) FROM kolta_pec.rel_boletim_abate WHERE id_boletim_abate = ") + idBoletim();
        const auto primeira = bulletin::BoletimFormulario(selecao()).gera();
        const QString feitas = valor(contagem);
        QVERIFY(feitas.toInt() > 0);
        // FM drops the padding to_char would add, so 20 gives "20" and can be compared with the
        // printed text. The mask holds three digits, enough for sums up to 999.
        QCOMPARE(valor(QStringLiteral("SELECT to_char(sum(quantidade), 'FM999') FROM kolta_pec.rel_boletim_abate"
                                      " WHERE localidade_uf = 'DE' AND id_boletim_abate = ") + idBoletim()),
                 unico(*primeira, "ListaI_TOTAL_QUANTIDADE", 0)->text);

        exec(QStringLiteral("UPDATE kolta_pec.rel_boletim_abate SET descricao_especie_gado = 'CORRIGIDA'"
                            " WHERE id_boletim_abate = %1 AND localidade_uf = 'DE'").arg(idBoletim()));
        const auto segunda = bulletin::BoletimFormulario(selecao()).gera();
        QVERIFY(!segunda->findText(QStringLiteral("CORRIGIDA"), 0).empty());
        // The same count shows that the second print did not add a second set of lines.
        QCOMPARE(valor(contagem), feitas);

        linhas({});
        const auto terceira = bulletin::BoletimFormulario(selecao()).gera();
        QCOMPARE(valor(contagem), feitas);
        // The count alone could not tell new lines from old ones; the vanished correction shows
        // that they were made afresh.
        QVERIFY(terceira->findText(QStringLiteral("CORRIGIDA"), 0).empty());
    }

    // 40 own-state rows: 27 on the form, 13 on a continuation page with the header
    // repeated, the totals of all 40 after the last; the movement page is a job of its own.
    void longListGoesOnToAContinuationPage()
    {
        QStringList muitas;
        for (int i = 1; i <= 40; ++i)
            muitas << QStringLiteral("DE|ESPECIE %1|%1|100|%2|10|1").arg(i).arg(i * 100);
        linhas(muitas);
        bulletin::BoletimFormulario f(selecao());
        const auto doc = f.gera();
        QCOMPARE(doc->pageCount(), 3);
        QCOMPARE(doc->itemsNamed("DESCRICAO_ESPECIE_GADO", 0).size(), size_t(27));
        const double listaI = 12 + 90.2 + 19.1;
        confere(*doc, 1, "DESCRICAO_ESPECIE_GADO", "ESPECIE 28", 15.1, listaI);
        confere(*doc, 1, "DESCRICAO_ESPECIE_GADO", "ESPECIE 40", 15.1, listaI + 12 * 2.6, 12);
        QVERIFY(doc->itemsNamed("ListaI_TOTAL_QUANTIDADE", 0).empty());
        // The totals keep their fixed height on the form and do not move up under the 13 rows.
        confere(*doc, 1, "ListaI_TOTAL_QUANTIDADE", "820", 49.0, 12 + 90.2 + 92.1);
        QCOMPARE(unico(*doc, "RAZAO_EMPRESA", 1)->text, QStringLiteral("FRIGORÍFICO VALE DO PARANAPANEMA LTDA"));
        QVERIFY(!doc->itemsNamed("ppVariable9", 2).empty());
        // Pages 0 and 1 belong to the first job; the second starts at page index 2, the movement.
        QCOMPARE(doc->jobStarts(), std::vector<int>{2});
    }
};

// Supplies main() with the application object and runs the private slots. The .moc include after
// it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_BoletimFormulario)
#include "tst_BoletimFormulario.moc"
