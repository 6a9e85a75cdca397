// The browse form with a descendant over a real table: enabling rules, title sorts,
// Enter in its grid, the filter and listing seams, and its translations.
#include "platform/core/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LangDispatcher.h"
#include "platform/ui/SpeedButton.h"
#include "tests/framework/forms/TestForms.h"
#include "tests/support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QTest>

using namespace platform;
using testsupport::TestDatabase;

namespace {

// Stands in for the filter dialog: puts given criteria rows in place of the user.
class FiltroFalso : public FiltroCriterios {
public:
    // The owner widget is ignored, since no window is ever built. The constructor leaves
    // m_criterio closed and Filtro walks it without opening it, so the form has to open it through
    // Q_Criterio first.
    explicit FiltroFalso(QWidget *)
    {
        m_criterio.setDatabaseName("Data_Base");
        // The casts give the five columns their types and sizes, while "where 1 = 0" makes the
        // result start empty. There is no table behind the select, so the rows put in it exist on
        // the client only.
        m_criterio.sql().setText("select ''::varchar(2) conector, ''::varchar(30) campo,"
                                 " ''::varchar(15) operador, ''::varchar(40) valor1,"
                                 " ''::varchar(40) valor2 where 1 = 0");
        m_criterio.setCachedUpdates(true);
        m_criterio.setUpdateObject(&m_upd);
    }
    Query &Q_Criterio() override { return m_criterio; }
    void Filtro(Query &MTable) override
    {
        // Records the criteria the form handed over before anything is added, which lets a test
        // see what the dialog would have started from.
        recebidos.clear();
        for (m_criterio.first(); !m_criterio.eof(); m_criterio.next())
            recebidos << m_criterio.fieldByName("campo").asString();
        // Leaves m_ok false, so OK() reports a cancelled dialog and MTable is not touched.
        if (!confirma)
            return;
        m_criterio.append();
        m_criterio.fieldByName("campo").setAsString(QStringLiteral("NOME"));
        m_criterio.post();
        // Reopens the table while the dialog is still in charge, so the form gets back an open
        // table after a confirmed filter.
        MTable.close();
        MTable.open();
        m_ok = true;
    }
    bool OK() const override { return m_ok; }

    // Static because the form owns the instance made by the factory and a test has no pointer to
    // it. The value lasts from one test to the next, so set it before each click.
    static inline bool confirma = false;
    static inline QStringList recebidos;

private:
    Query m_criterio;
    UpdateSql m_upd;
    bool m_ok = false;
};

// Records what the form sends to a listing in place of drawing one. The fields are static for the
// same reason as in FiltroFalso, and previews only grows, so a test must set it to 0 before
// counting.
class ListagemFalsa : public ListagemGrade {
public:
    void CriaRelatorio(DataGrid &grid) override { colunas = grid.columnCountShown(); }
    void setTitulo(const QString &t) override { titulo = t; }
    void Preview() override { ++previews; }
    static inline int colunas = 0;
    static inline QString titulo;
    static inline int previews = 0;
};

} // namespace

// One database and one connection serve the whole class, while each test gets its own form.
// Exceptions that reach the platform handler end up in m_errors, and cleanup fails a test that
// leaves one there. A test that expects an error must therefore check the list and clear it.
class tst_EntryGrid : public QObject {
    Q_OBJECT

private:
    // The order of these members matters. They are destroyed from last to first, so the form goes
    // before the dispatcher and the Database it uses, and the connection goes before the test
    // database.
    std::unique_ptr<TestDatabase> m_test;
    testsupport::PgConnPtr m_host;
    Database m_db;
    std::unique_ptr<LangDispatcher> m_dispatcher;
    std::unique_ptr<TF_TesteBrowse> m_form;
    QStringList m_errors;

    // Replaces the session user's row, so that user has one row however often this runs. The flags
    // are stored as 0 or 1: restringe(true, false, false) inserts 1, 0, 0. The form reads them
    // while it is being shown, so call this before mostra().
    void restringe(bool noInsert, bool noUpdate, bool noDelete)
    {
        TestDatabase::exec(m_host.get(), QStringLiteral(
            "DELETE FROM kolta.usuario_restricao WHERE usuario = session_user;"
            "INSERT INTO kolta.usuario_restricao VALUES (session_user, %1, %2, %3)")
            .arg(int(noInsert)).arg(int(noUpdate)).arg(int(noDelete)).toUtf8());
    }

    // Shows the form, which also reads the restrictions and opens MainTable. Parameters and
    // restrictions must be in place before this call. A failed QVERIFY returns from this helper
    // only, so the calling test still runs on, already marked as failed.
    void mostra()
    {
        m_form->show();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }

private slots:
    void initTestCase()
    {
        m_test = std::make_unique<TestDatabase>("fwentrygrid");
        m_host = m_test->connect();
        TestDatabase::exec(m_host.get(), testTableSql);
        m_db.setAlias("Data_Base");
        // The forms and the direct exec calls share this one connection, so a restriction row or a
        // renamed function is seen by the form at once. m_host keeps ownership.
        m_db.adoptHandle(m_host.get());
        m_dispatcher = std::make_unique<LangDispatcher>();
        LangDispatcher::setModuleDispatcher(m_dispatcher.get());
        // Turns exceptions from event handlers into text the tests can inspect. The handler
        // captures this, so it is removed in cleanupTestCase.
        setExceptionHandler([this](QObject *, const std::exception &e) {
            m_errors << QString::fromUtf8(e.what());
        });
    }

    void cleanupTestCase()
    {
        setExceptionHandler({});
        // Lets go of the handle while m_host still holds the connection open, so m_db is not left
        // pointing at a closed one.
        m_db.dropHandle();
    }

    void init()
    {
        // Restrictions live in the database and the active language in the shared dispatcher, so
        // both would otherwise carry over from the test before.
        restringe(false, false, false);
        m_errors.clear();
        m_dispatcher->setActiveLanguage(1);
        // The form is built but not shown, which leaves a test room to set MINIMO, hide a button
        // or install a factory first.
        m_form = std::make_unique<TF_TesteBrowse>();
    }

    void cleanup()
    {
        // The form goes first, so an error raised while it is destroyed is still caught by the
        // check on m_errors at the end.
        m_form.reset();
        DialogPoint::setMessageResponder({});
        DialogPoint::setModalResponder({});
        // The factories are static and outlive the form. Without this, a fake installed by one
        // test would serve the next.
        TF_EntryGrid5::setFiltroFactory({});
        TF_EntryGrid5::setListagemFactory({});
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
    }

    void enablingRules_data()
    {
        QTest::addColumn<bool>("noInsert");
        QTest::addColumn<bool>("noDelete");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<bool>("hideExclui");
        QTest::addColumn<QString>("expected"); // Novo Altera Exclui Print, 1 = enabled
        QTest::newRow("no restriction, rows") << false << false << false << false << "1111";
        QTest::newRow("no insert, rows") << true << false << false << false << "0111";
        // With no rows and no right to insert, nothing is left to do: Novo is off through the
        // restriction, the other three through the empty list.
        QTest::newRow("no insert, empty") << true << false << true << false << "0000";
        QTest::newRow("no delete, rows") << false << true << false << false << "1101";
        QTest::newRow("empty list") << false << false << true << false << "1000";
        // A hidden button keeps the enabled state it had.
        QTest::newRow("hidden delete, empty list") << false << false << true << true << "1010";
    }

    void enablingRules()
    {
        QFETCH(bool, noInsert);
        QFETCH(bool, noDelete);
        QFETCH(bool, empty);
        QFETCH(bool, hideExclui);
        QFETCH(QString, expected);
        restringe(noInsert, false, noDelete);
        // No row of the test table reaches 1000, so the list opens empty. The value is set before
        // the form is shown because that is when the table is opened.
        if (empty)
            m_form->MainTable->paramByName("MINIMO").setAsFloat(1000);
        if (hideExclui)
            m_form->B_Exclui->hide();
        mostra();
        QCOMPARE(m_form->NO_Insert, noInsert);
        QCOMPARE(m_form->NO_Delete, noDelete);
        // The order of the pairs fixes the position of each digit in the result. With noDelete set
        // and rows present, the loop builds "1101", the third digit being B_Exclui.
        const QList<QPair<SpeedButton *, QAction *>> pares = {
            {m_form->B_Novo, m_form->Novo1}, {m_form->B_Altera, m_form->Altera1},
            {m_form->B_Exclui, m_form->Exclui1}, {m_form->B_Print, m_form->Imprime1}};
        QString got;
        for (const auto &[button, item] : pares) {
            got += button->isEnabled() ? '1' : '0';
            QCOMPARE(item->isEnabled(), button->isEnabled()); // menu copies its button
        }
        QCOMPARE(got, expected);
        // Search, filter and exit stay enabled in every data row, also with an empty list.
        QVERIFY(m_form->B_Localiza->isEnabled() && m_form->B_Filtro->isEnabled());
        QVERIFY(m_form->Filtro1->isEnabled() && m_form->Sair1->isEnabled());
        QCOMPARE(m_form->B_Exclui->isHidden(), hideExclui); // visibility is never touched
    }

    // Breaks one of the restriction lookups the form makes on show. The error must come out once,
    // and the list must stay closed rather than open with unknown rights.
    void restrictionFailurePropagatesAndLeavesListClosed()
    {
        TestDatabase::exec(m_host.get(), "ALTER FUNCTION pkg_kolta.get_no_delete() RENAME TO get_no_delete_x");
        mostra();
        // The name is put back before the first check, because a failed check returns at once and
        // would leave the function renamed for the tests that follow.
        TestDatabase::exec(m_host.get(), "ALTER FUNCTION pkg_kolta.get_no_delete_x() RENAME TO get_no_delete");
        QCOMPARE(m_errors.size(), 1);
        QVERIFY(m_errors.first().contains("get_no_delete"));
        m_errors.clear();
        QVERIFY(!m_form->MainTable->isActive());
    }

    void titleClicksRewriteOnlyTheSortBlock()
    {
        m_form->MainTable->paramByName("MINIMO").setAsFloat(10);
        mostra();
        QCOMPARE(m_form->MainTable->recordCount(), 3);
        // A copy taken before the first click. The statement's own lines must stay in front,
        // unchanged, with the blocks added behind them.
        const QStringList original = m_form->MainTable->sql().lines();
        QHeaderView *titles = m_form->DBGrid1->horizontalHeader();

        titles->sectionClicked(1); // NOME
        QStringList lines = m_form->MainTable->sql().lines();
        QCOMPARE(lines.mid(0, original.size()), original);
        // Both markers are written even though there is no filter, the WHERE one with nothing
        // under it. The column name is in lower case because PostgreSQL compares quoted names by
        // case.
        QCOMPARE(lines.mid(original.size()),
                 (QStringList{"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"nome\""}));
        QCOMPARE(m_form->MainTable->fieldByName("NOME").asString(), QStringLiteral("Alfa"));

        titles->sectionClicked(2); // VALOR
        lines = m_form->MainTable->sql().lines();
        QCOMPARE(lines.filter("/* Clausula WHERE */").size(), 1);
        QCOMPARE(lines.filter("/* Clausula ORDER BY */").size(), 1);
        // The pattern ends in a double quote, so it counts real sort lines and skips the marker
        // line. One match shows that the second click replaced the first sort.
        QCOMPARE(lines.filter("ORDER BY \"").size(), 1);
        QCOMPARE(lines.last(), QStringLiteral("ORDER BY \"valor\""));
        // The parameter kept its value: the row under the minimum is still left out.
        QCOMPARE(m_form->MainTable->recordCount(), 3);
        QCOMPARE(m_form->MainTable->fieldByName("NOME").asString(), QStringLiteral("Charlie"));
        // Sorting closes and reopens the table, and the buttons must come out of that enabled
        // again.
        QVERIFY(m_form->B_Altera->isEnabled());
    }

    void titleClickKeepsAFilterBlock()
    {
        mostra();
        // A reference, so after the click it shows the rewritten statement.
        SqlLines &sql = m_form->MainTable->sql();
        sql.add("/* Clausula WHERE */");
        sql.add("WHERE \"valor\" > 15");
        m_form->MainTable->open(); // as the filter dialog leaves it
        m_form->CliqueTitulo(*m_form->DBGrid1, 0);
        // The sort block goes after the filter block, as SQL needs WHERE before ORDER BY. The two
        // rows counted below show the filter is still applied.
        QCOMPARE(sql.lines().mid(sql.count() - 4),
                 (QStringList{"/* Clausula WHERE */", "WHERE \"valor\" > 15",
                              "/* Clausula ORDER BY */", "ORDER BY \"id\""}));
        QCOMPARE(m_form->MainTable->recordCount(), 2);
    }

    // This variant writes the direction out. The first click on a column gives ASC and a second on
    // the same column gives DESC, which puts the row with the highest valor first.
    void cxGridTitleClickTogglesDirection()
    {
        mostra();
        m_form->CliqueTituloCxGrid(*m_form->DBGrid1, 2);
        QCOMPARE(m_form->MainTable->sql().lines().last(), QStringLiteral("ORDER BY \"valor\" ASC"));
        m_form->CliqueTituloCxGrid(*m_form->DBGrid1, 2);
        QCOMPARE(m_form->MainTable->sql().lines().last(), QStringLiteral("ORDER BY \"valor\" DESC"));
        QCOMPARE(m_form->MainTable->fieldByName("NOME").asString(), QStringLiteral("Alfa"));
    }

    void badSortColumnReportsServerErrorAndKeepsText()
    {
        mostra();
        // The grid has columns 0 to 2, so this one gets index 3. Its field does not exist in the
        // query, and the server refuses the ORDER BY.
        m_form->DBGrid1->addColumn({"SEM_CAMPO", "?", 40});
        m_form->DBGrid1->horizontalHeader()->sectionClicked(3);
        QCOMPARE(m_errors.size(), 1);
        m_errors.clear();
        QCOMPARE(m_form->MainTable->sql().lines().last(), QStringLiteral("ORDER BY \"SEM_CAMPO\""));
        // A cursor set for the duration of the sort must be taken off again even when opening the
        // table fails.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void enterInGridMovesColumnAndWraps()
    {
        mostra();
        DataGrid *grid = m_form->DBGrid1;
        grid->setFocus();
        // From column 1, Enter goes to 2 and then, since 2 is the last, back to 0. Focus must stay
        // in the grid and not pass to the next control.
        grid->setSelectedIndex(1);
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->selectedIndex(), 2);
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->selectedIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), grid);
    }

    void filterCopiesCriteriaOnlyWhenConfirmed()
    {
        TF_EntryGrid5::setFiltroFactory([](QWidget *owner) { return std::make_unique<FiltroFalso>(owner); });
        mostra();
        FiltroFalso::confirma = false;
        m_form->B_Filtro->click();
        QCOMPARE(m_form->Q_Criterio_Filtro2->recordCount(), 0);
        // The form's pointer to the dialog must be null again after use, also when the user
        // cancels.
        QCOMPARE(m_form->F_FiltroGlobal2, nullptr);

        FiltroFalso::confirma = true;
        m_form->B_Filtro->click();
        QCOMPARE(m_form->Q_Criterio_Filtro2->recordCount(), 1);
        QCOMPARE(m_form->Q_Criterio_Filtro2->fieldByName("campo").asString(), QStringLiteral("NOME"));
        // The next use starts from the criteria in force.
        FiltroFalso::confirma = false;
        // Cancelling with criteria in force must still show them to the dialog and must not drop
        // them, hence the count of 1 below.
        m_form->B_Filtro->click();
        QCOMPARE(FiltroFalso::recebidos, QStringList{"NOME"});
        QCOMPARE(m_form->Q_Criterio_Filtro2->recordCount(), 1);
        // Closing forgets them.
        m_form->close();
        QVERIFY(!m_form->Q_Criterio_Filtro2->isActive());
    }

    void printListsTheGridUnderTheTranslatedTitle_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::newRow("Portuguese") << 1 << "Listagem Itens de teste";
        QTest::newRow("Spanish") << 2 << "Listado Itens de teste";
        QTest::newRow("English") << 3 << "Listing Itens de teste";
    }

    // The title is the translated word followed by the form's own caption, which stays as it is:
    // language 2 gives "Listado" and then "Itens de teste".
    void printListsTheGridUnderTheTranslatedTitle()
    {
        QFETCH(int, language);
        QFETCH(QString, title);
        TF_EntryGrid5::setListagemFactory([] { return std::make_unique<ListagemFalsa>(); });
        ListagemFalsa::previews = 0;
        m_dispatcher->setActiveLanguage(language);
        mostra();
        // Goes through the menu action here and through the button further down, so both ways into
        // printing are covered.
        m_form->Imprime1->trigger();
        QCOMPARE(ListagemFalsa::previews, 1);
        QCOMPARE(ListagemFalsa::colunas, 3);
        QCOMPARE(ListagemFalsa::titulo, title);
        // Without a grid set, printing does nothing.
        m_form->Grid = nullptr;
        m_form->B_Print->click();
        QCOMPARE(ListagemFalsa::previews, 1);
    }

    void languageSwitchChangesCaptions_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("captions"); // B_Novo, Novo1, B_Localiza, B_Sair, Sair1
        QTest::newRow("Spanish") << 2 << QStringList{"&Nuevo", "&Nuevo", "&Buscar", "&Salir", "&Salir"};
        QTest::newRow("English") << 3 << QStringList{"&New", "&New", "&Find", "E&xit", "E&xit"};
        QTest::newRow("Portuguese") << 1 << QStringList{"&Novo", "&Novo", "&Localiza", "&Sair", "&Sair"};
    }

    void languageSwitchChangesCaptions()
    {
        QFETCH(int, language);
        QFETCH(QStringList, captions);
        // Gives 2 when the target is 3, and 3 otherwise, so the second call is a real change.
        // Without it the Portuguese row would pass untested, because init already sets language 1.
        m_dispatcher->setActiveLanguage(3 - (language == 3)); // start elsewhere
        m_dispatcher->setActiveLanguage(language);
        const QStringList got{m_form->B_Novo->text(), m_form->Novo1->text(), m_form->B_Localiza->text(),
                              m_form->B_Sair->text(), m_form->Sair1->text()};
        QCOMPARE(got, captions);
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Itens de teste")); // names are not translated
        // The dispatcher must leave SQL text alone, including the comment inside it.
        QCOMPARE(m_form->MainTable->sql().line(0), QStringLiteral("SELECT /*PRG# 0001*/ * FROM ("));
    }

    void sairClosesAndDestructionClosesMainTable()
    {
        mostra();
        // QPointer turns null when the object is deleted. That tells the two stages apart: closing
        // only hides the form and leaves the table open, while destroying the form deletes the
        // Query.
        QPointer<Query> table = m_form->MainTable;
        m_form->Sair1->trigger();
        QVERIFY(!m_form->isVisible());
        QVERIFY(table->isActive());
        m_form.reset();
        QVERIFY(table.isNull());
    }
};

QTEST_MAIN(tst_EntryGrid)
#include "tst_entry_grid.moc"
