// The browse form's "&Filtro" and "&Imprime" with the real filter dialog, listing
// and preview.
#include "framework/C_FiltroGlobal2.h"
#include "framework/RegistroDialogos.h"
#include "framework/U_Preview.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/page/PageViewer.h"
#include "platform/report/RenderedReport.h"
#include "platform/ui/DataComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/SpeedButton.h"
#include "tests/framework/forms/TestForms.h"
#include "tests/support/TestDatabase.h"

#include <QHeaderView>
#include <QTest>

using platform::DialogPoint;
using testsupport::TestDatabase;

// Clicks the buttons of a real browse form while a modal responder plays the user inside the
// dialog that opens. Form, database and filter are shared, and the tests build on each other in
// the order they are declared. The first leaves the filter "valor MAIOR 15" in force, the listing
// test expects it, the third clears it, and the last needs the whole list back. Moving a test or
// running one alone changes what it finds.
class tst_EntryGridDialogs : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_test;
    testsupport::PgConnPtr m_host;
    std::unique_ptr<platform::Database> m_db;
    std::unique_ptr<TF_TesteBrowse> m_form;

    QStringList criterios()
    {
        // Reads the criteria in force on the form, one text per row as "field operator value". The
        // loop moves the query's cursor and leaves it at the end.
        QStringList out;
        platform::Query &q = *m_form->Q_Criterio_Filtro2;
        for (q.first(); !q.eof(); q.next())
            out << q.field(1).asString() + QLatin1Char(' ') + q.field(2).asString() + QLatin1Char(' ')
                    + q.field(3).asString();
        return out;
    }

private slots:
    void initTestCase()
    {
        m_test = std::make_unique<TestDatabase>(QStringLiteral("entrygriddialogs"));
        m_host = m_test->connect();
        // The table and the connection have to be there before the form that lists them is
        // created.
        TestDatabase::exec(m_host.get(), testTableSql);
        m_db = std::make_unique<platform::Database>();
        m_db->setAlias(QStringLiteral("Data_Base"));
        m_db->adoptHandle(m_host.get());
        // Must come before the first click: it makes B_Filtro and B_Print open the real dialogs
        // that the responders below cast to.
        RegistraDialogosEntryGrid();
        m_form = std::make_unique<TF_TesteBrowse>();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }

    void cleanupTestCase()
    {
        // Taken down in reverse order of creation: the form uses the database, the database works
        // on the handle m_host owns, and that connection must be closed before its test database
        // goes.
        DialogPoint::setModalResponder({});
        m_form.reset();
        m_db.reset();
        m_host.reset();
        m_test.reset();
    }

    void filterConfirmedThenCancelled()
    {
        // Set before the click, because the click does not return until the dialog has been
        // closed. The responder adds a criterion row, posts it and presses OK.
        DialogPoint::setModalResponder([](QDialog &dlg) {
            auto *f = qobject_cast<TF_FiltroGlobal2 *>(&dlg);
            QVERIFY(f);
            platform::Query &q = *f->Q_Criterio;
            q.append();
            q.fieldByName(QStringLiteral("CAMPO")).setAsString(QStringLiteral("valor"));
            q.fieldByName(QStringLiteral("OPERADOR")).setAsString(QStringLiteral("MAIOR"));
            q.fieldByName(QStringLiteral("VALOR1")).setAsString(QStringLiteral("15"));
            q.post();
            QTest::mouseClick(f->B_OK, Qt::LeftButton);
        });
        QTest::mouseClick(m_form->B_Filtro, Qt::LeftButton);
        QCOMPARE(m_form->MainTable->recordCount(), 2);
        QCOMPARE(criterios(), QStringList{QStringLiteral("valor MAIOR 15")});
        // Kept to prove that a cancelled dialog leaves the statement exactly as it was.
        const QStringList filtrado = m_form->MainTable->sql().lines();

        QStringList recebidos;
        DialogPoint::setModalResponder([&recebidos](QDialog &dlg) {
            auto *f = qobject_cast<TF_FiltroGlobal2 *>(&dlg);
            // The copied row shows in the first panel against the new field list.
            QCOMPARE(f->Paineis.front().DBComboBox1->currentText(), QStringLiteral("valor"));
            QCOMPARE(f->Paineis.front().DBComboBox2->currentText(), QStringLiteral("MAIOR"));
            platform::Query &q = *f->Q_Criterio;
            for (q.first(); !q.eof(); q.next())
                recebidos << q.fieldByName(QStringLiteral("CAMPO")).asString();
            q.first();
            // The change is even posted before Cancel is pressed, so the dialog must be working on
            // a copy. If it reached the form, criterios() would read "valor MAIOR 0".
            q.edit();
            q.fieldByName(QStringLiteral("VALOR1")).setAsString(QStringLiteral("0"));
            q.post();
            QTest::mouseClick(f->B_Cancela, Qt::LeftButton);
        });
        QTest::mouseClick(m_form->B_Filtro, Qt::LeftButton);
        QCOMPARE(recebidos, QStringList{QStringLiteral("valor")}); // starts from the criteria in force
        QCOMPARE(criterios(), QStringList{QStringLiteral("valor MAIOR 15")});
        QCOMPARE(m_form->MainTable->sql().lines(), filtrado);
        QCOMPARE(m_form->MainTable->recordCount(), 2);
    }

    void printShowsListingOfTheGrid()
    {
        std::shared_ptr<const platform::PageDocument> documento;
        DialogPoint::setModalResponder([&documento](QDialog &dlg) {
            auto *p = qobject_cast<TF_Preview *>(&dlg);
            QVERIFY(p);
            // The listing may not be ready when the dialog appears, so this keeps processing
            // events until there is a page. The document is tested first, and pageCount() is asked
            // once it exists.
            QTRY_VERIFY(p->ppViewer1->document() && p->ppViewer1->pageCount() > 0);
            // Holding the shared pointer keeps the pages alive after the preview closes, so they
            // can be searched below.
            documento = p->ppViewer1->document();
            QTest::mouseClick(p->B_Sair, Qt::LeftButton);
        });
        QTest::mouseClick(m_form->B_Print, Qt::LeftButton);
        auto *pages = dynamic_cast<const platform::RenderedReport *>(documento.get());
        QVERIFY(pages);
        QCOMPARE(pages->findText(QStringLiteral("Listagem Itens de teste")).size(), size_t(1));
        // The two rows that "valor MAIOR 15" lets through, each printed once.
        for (const char *nome : {"Alfa", "Bravo"})
            QCOMPARE(pages->findText(QString::fromLatin1(nome)).size(), size_t(1));
        QVERIFY(pages->findText(QStringLiteral("Charlie")).empty()); // the filter stays
    }

    // A narrowed list shows its filter and a button that clears it: the whole list
    // again, and the next filter starts from no criteria.
    void activeFilterShowsAndClears()
    {
        // The first test's criterion is still in force, so this adds an equal one beside it; the
        // count stays at 2.
        DialogPoint::setModalResponder([](QDialog &dlg) {
            auto *f = qobject_cast<TF_FiltroGlobal2 *>(&dlg);
            QVERIFY(f);
            platform::Query &q = *f->Q_Criterio;
            q.append();
            q.fieldByName(QStringLiteral("CAMPO")).setAsString(QStringLiteral("valor"));
            q.fieldByName(QStringLiteral("OPERADOR")).setAsString(QStringLiteral("MAIOR"));
            q.fieldByName(QStringLiteral("VALOR1")).setAsString(QStringLiteral("15"));
            q.post();
            QTest::mouseClick(f->B_OK, Qt::LeftButton);
        });
        const int todos = 4; // the rows of teste_item
        QTest::mouseClick(m_form->B_Filtro, Qt::LeftButton);
        QVERIFY(m_form->B_LimpaFiltro->isVisible());
        // The tooltip must name the active criterion, recognised here by its value. The second
        // argument shows the real text on failure.
        QVERIFY2(m_form->B_Filtro->toolTip().contains(QStringLiteral("15")), qPrintable(m_form->B_Filtro->toolTip()));
        QCOMPARE(m_form->MainTable->recordCount(), 2);

        QTest::mouseClick(m_form->B_LimpaFiltro, Qt::LeftButton);
        QCOMPARE(m_form->MainTable->recordCount(), todos);
        QVERIFY(!m_form->B_LimpaFiltro->isVisible());
        // The criteria rows are gone too, not just their effect on the list, so the next filter
        // dialog opens empty.
        QCOMPARE(criterios(), QStringList());
        QVERIFY(!m_form->FiltroAtivo());
    }

    // Sorting by a column title is no filter: the list stays whole and says so.
    void sortedListIsNoFilter()
    {
        // Emits the header's signal directly, as a click on the second column's title would,
        // without working out a mouse position.
        m_form->DBGrid1->horizontalHeader()->sectionClicked(1);
        QCOMPARE(m_form->MainTable->recordCount(), 4);
        QVERIFY(!m_form->FiltroAtivo());
        QVERIFY(!m_form->B_LimpaFiltro->isVisible());
        // Without a filter the tooltip is the button's plain hint again.
        QCOMPARE(m_form->B_Filtro->toolTip(), m_form->B_Filtro->hint());
    }
};

QTEST_MAIN(tst_EntryGridDialogs)
#include "tst_entrygrid_dialogs.moc"
