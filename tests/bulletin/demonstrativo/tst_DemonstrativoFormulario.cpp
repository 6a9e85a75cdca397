// The form layout of the ICMS credit demonstrative on the days of demonstrativo.sql:
// the stored lines (filled by the server once, then the user's), read from the
// engine's placed items; positions in millimetres from the band's page origin.
#include "bulletin/print/DemonstrativoFormulario.h"
#include "tests/bulletin/support/SelecaoBoletim.h"
#include "tests/support/ModuleDatabase.h"

#include <QTest>

using platform::PlacedItem;
using platform::RenderedReport;

namespace {

// The texts come in the order itemsNamed returns the items, which the line by line comparisons
// below rely on. An item without text stays in the list as an empty string, so a blank value does
// not shift the ones after it. Pages count from 0.
QStringList textos(const RenderedReport &doc, const QString &item, int page)
{
    QStringList t;
    for (const PlacedItem *p : doc.itemsNamed(item, page))
        t << p->text;
    return t;
}

// Looks at the items' text and not their names, and needs the whole text to match: a caption that
// merely contains the words does not count.
bool temTexto(const RenderedReport &doc, int page, const QString &texto)
{
    for (const PlacedItem &p : doc.page(page).items)
        if (p.kind == PlacedItem::Text && p.text == texto)
            return true;
    return false;
}

} // namespace

// The slots share one database and Qt Test runs them in the order declared. The first one needs
// bulletin 9101 still without stored lines, so a slot that prints 9101 must not be placed ahead of
// it.
class tst_DemonstrativoFormulario : public QObject {
    Q_OBJECT

private:
    // Null until initTestCase; what one slot writes, the next ones find.
    std::unique_ptr<testsupport::ModuleDatabase> m_base;

    void exec(const QString &sql) { m_base->exec(sql); }

    // Builds a new form for each print, so an edit made through exec between two calls shows in
    // the second. The shared pointer keeps the document after the form itself is gone.
    std::shared_ptr<RenderedReport> imprime(double idBoletim)
    {
        bulletin::DemonstrativoFormulario f(SelecaoBoletim(idBoletim));
        return f.gera();
    }

    // Zero is the state in which the next print has the server fill the lines; a bulletin without
    // lines to list stays at zero after printing too.
    int linhasGravadas(int idBoletim)
    {
        return m_base
            ->value(QStringLiteral("SELECT count(*) FROM kolta_pec.rel_demonstrativo_icms WHERE id_boletim_abate = %1")
                        .arg(idBoletim))
            .toInt();
    }

private slots:
    void initTestCase()
    {
        // TEXTPRINT_DIR and DEMONSTRATIVO_DIR have to be string literals defined by the build, as
        // they are joined to the file names at compile time.
        m_base = std::make_unique<testsupport::ModuleDatabase>(QStringLiteral("demonstrativo_formulario"));
        m_base->execFile(QStringLiteral(TEXTPRINT_DIR "/compra.sql"));
        m_base->execFile(QStringLiteral(DEMONSTRATIVO_DIR "/demonstrativo.sql"));
    }

    // The server fills the lines once; edited lines print as edited and the procedure
    // is not run again (it is out of reach for the second print); lines all deleted are
    // filled again.
    void linesFilledOnceThenEditedThenRefilled()
    {
        QCOMPARE(linhasGravadas(9101), 0);
        auto doc = imprime(9101);
        QCOMPARE(linhasGravadas(9101), 3);
        QCOMPARE(textos(*doc, QStringLiteral("CONTA_GRAFICA"), 0), (QStringList{"532,00", "70,00", "350,00"}));
        // The second line keeps the two figures apart: 540,00 was paid, but its credit above is
        // 70,00, the ICMS incident on that operation.
        QCOMPARE(textos(*doc, QStringLiteral("ICMS_PAGO"), 0), (QStringList{"532,00", "540,00", "350,00"}));
        QCOMPARE(textos(*doc, QStringLiteral("TOTAL_CONTA_GRAFICA"), 0), QStringList{"952,00"});

        // The old value in the condition picks one line, since the other two hold 70 and 350.
        exec(QStringLiteral("UPDATE kolta_pec.rel_demonstrativo_icms SET conta_grafica = 500"
                            " WHERE id_boletim_abate = 9101 AND conta_grafica = 532"));
        // With the procedure under another name, a print that still called it would fail; the
        // stored lines have to be enough.
        exec(QStringLiteral("ALTER PROCEDURE pkg_boletim_abate.relatorio_demonst_icms(double precision, timestamp,"
                            " double precision, double precision, text, double precision, text) RENAME TO fora"));
        doc = imprime(9101);
        // The name goes back before anything is compared: a failed QCOMPARE leaves the slot at
        // once, and the refill below and the later slots need the procedure.
        exec(QStringLiteral("ALTER PROCEDURE pkg_boletim_abate.fora(double precision, timestamp, double precision,"
                            " double precision, text, double precision, text) RENAME TO relatorio_demonst_icms"));
        QCOMPARE(textos(*doc, QStringLiteral("CONTA_GRAFICA"), 0), (QStringList{"500,00", "70,00", "350,00"}));
        // The total follows the edited line: 500 + 70 + 350 = 920.
        QCOMPARE(textos(*doc, QStringLiteral("TOTAL_CONTA_GRAFICA"), 0), QStringList{"920,00"});

        exec(QStringLiteral("DELETE FROM kolta_pec.rel_demonstrativo_icms WHERE id_boletim_abate = 9101"));
        // Having no lines counts as never printed, so the server's 532,00 returns and the edited
        // 500,00 is gone.
        doc = imprime(9101);
        QCOMPARE(linhasGravadas(9101), 3);
        QCOMPARE(textos(*doc, QStringLiteral("CONTA_GRAFICA"), 0), (QStringList{"532,00", "70,00", "350,00"}));
    }

    void headingLinesAndAnnex()
    {
        const auto doc = imprime(9101);
        QCOMPARE(doc->pageCount(), 1);
        // The captions hold accented letters, hence fromUtf8; the caption is also the failure
        // message, so the missing one is named.
        for (const char *t : {"COMPROVANTE DO ICMS PAGO A OUTRA UNIDADE DA FEDERAÇÃO", "ICMS PAGO - R$",
                              "ICMS INCIDENTE - R$", "CRÉDITO A UTILIZAR", "TOTAL OU TRANSPORTE",
                              "ANEXO AO BOLETIM DE ABATE", "CONTRIBUINTE EMITENTE", "VISTO DO POSTO FISCAL",
                              "GOVERNO DO ESTADO DE SÃO PAULO", "CRÉDITO DO ICMS - GADO"})
            QVERIFY2(temTexto(*doc, 0, QString::fromUtf8(t)), t);
        QCOMPARE(textos(*doc, QStringLiteral("ANO"), 0), QStringList{"2027"});
        // The joined text holds the documents of the following lines too, so just its beginning,
        // the first line's document, is compared.
        QVERIFY(textos(*doc, QStringLiteral("DOCUMENTO_ICMS"), 0).join(u' ').startsWith(QStringLiteral("101 a 105 e 110 e 112")));
        QCOMPARE(textos(*doc, QStringLiteral("UF"), 0), (QStringList{"MS", "PR", "MS"}));
        QCOMPARE(textos(*doc, QStringLiteral("BASE_CALCULO"), 0), (QStringList{"8.000,00", "5.000,00", "5.000,00"}));
        QCOMPARE(textos(*doc, QStringLiteral("ALIQUOTA_ICMS"), 0), (QStringList{"7 %", "12 %", "7 %"}));
        // The third line is a complement without an operation value. Its item is still placed,
        // with empty text, which keeps three entries in the list.
        QCOMPARE(textos(*doc, QStringLiteral("VALOR_OPERACAO"), 0), (QStringList{"10.000,00", "1.000,00", QString()}));
        QCOMPARE(textos(*doc, QStringLiteral("ICMS_INCIDENTE"), 0), (QStringList{"1.200,00", "70,00", "350,00"}));
        QCOMPARE(textos(*doc, QStringLiteral("RAZAO_SOCIAL"), 0), QStringList{"FRIGORÍFICO VALE DO PARANAPANEMA LTDA"});
        QCOMPARE(textos(*doc, QStringLiteral("CGC"), 0), QStringList{"12.345.678/0001-95"});
        // The bulletin's number with the year, then its date, which is placed under two item
        // names.
        QCOMPARE(textos(*doc, QStringLiteral("ppVariable208"), 0), QStringList{"011/2027"});
        QCOMPARE(textos(*doc, QStringLiteral("ppVariable209"), 0), QStringList{"05/04/2027"});
        QCOMPARE(textos(*doc, QStringLiteral("ppVariable10"), 0), QStringList{"05/04/2027"});
        QCOMPARE(int(doc->itemsNamed(QStringLiteral("Brasao"), 0).size()), 1);
        // A placed item does not prove that its picture was loaded, so the image is checked as
        // well. The count above must come first, because front() needs a list that is not empty.
        QVERIFY(!doc->shape(*doc->itemsNamed(QStringLiteral("Brasao"), 0).front()).image.isNull());
    }

    void dayWithoutLinesStillNamesTheCompany()
    {
        const auto doc = imprime(9103);
        // Counted after the print: the server found nothing to store for this day, and the page
        // comes out all the same.
        QCOMPARE(linhasGravadas(9103), 0);
        QCOMPARE(doc->pageCount(), 1);
        QCOMPARE(textos(*doc, QStringLiteral("RAZAO_SOCIAL"), 0), QStringList{"FRIGORÍFICO VALE DO PARANAPANEMA LTDA"});
        QCOMPARE(textos(*doc, QStringLiteral("ANO"), 0), QStringList{"2027"});
        // With nothing to add up the total reads 0,00 and is not left blank.
        QCOMPARE(textos(*doc, QStringLiteral("TOTAL_CONTA_GRAFICA"), 0), QStringList{"0,00"});
        // Joining the texts accepts both no item at all and items with empty text.
        for (const char *campo : {"NUMERO_NFE", "CONTA_GRAFICA", "BASE_CALCULO", "ALIQUOTA_ICMS"})
            QCOMPARE(textos(*doc, QLatin1String(campo), 0).join(QString()), QString());
    }

    // 37 lines: the table holds 30; the rest go on on a second page under the same
    // heading, where the total and the annex follow.
    void moreLinesThanTheTableGoOnUnderTheHeading()
    {
        // 37 lines split as 30 on page 0 and 7 on page 1.
        const auto doc = imprime(9102);
        QCOMPARE(doc->pageCount(), 2);
        QCOMPARE(int(textos(*doc, QStringLiteral("CONTA_GRAFICA"), 0).size()), 30);
        QCOMPARE(int(textos(*doc, QStringLiteral("CONTA_GRAFICA"), 1).size()), 7);
        for (int page : {0, 1}) {
            QVERIFY(temTexto(*doc, page, QStringLiteral("COMPROVANTE DO ICMS PAGO A OUTRA UNIDADE DA FEDERAÇÃO")));
            QCOMPARE(int(doc->itemsNamed(QStringLiteral("QuadroLinhas"), page).size()), 1);
        }
        QVERIFY(textos(*doc, QStringLiteral("TOTAL_CONTA_GRAFICA"), 0).isEmpty());
        // The total covers both pages: 37 x 66,50 = 2.460,50, where the 7 lines of this page alone
        // would give 465,50.
        QCOMPARE(textos(*doc, QStringLiteral("TOTAL_CONTA_GRAFICA"), 1), QStringList{"2.460,50"});
        QVERIFY(!temTexto(*doc, 0, QStringLiteral("ANEXO AO BOLETIM DE ABATE")));
        QVERIFY(temTexto(*doc, 1, QStringLiteral("ANEXO AO BOLETIM DE ABATE")));
    }
};

// Supplies main(). The moc include after it is needed because the Q_OBJECT class is declared in a
// .cpp file.
QTEST_MAIN(tst_DemonstrativoFormulario)
#include "tst_DemonstrativoFormulario.moc"
