// Data-aware controls on a real query: they show the current record, follow its
// moves, and put it into edit state when the user types.
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/DataComboBox.h"
#include "platform/ui/DataEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataLabel.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/DataLookupComboBox.h"
#include "platform/ui/DataMemo.h"
#include "platform/ui/DataNavigator.h"
#include "platform/ui/DataPanelGrid.h"
#include "platform/ui/DialogPoint.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>
#include <QTest>

using namespace platform;
using testsupport::TestDatabase;

// The table with its three rows is created once, and init() opens a fresh query on it before each
// test and each data row. Edits and deletions stay in the query's cached updates and no slot
// applies them, so each test starts from the same records.
class tst_DataControls : public QObject {
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the controls and data objects go first, then
    // m_db, then the connection it uses, and the test database last.
    std::unique_ptr<TestDatabase> m_test;
    testsupport::PgConnPtr m_host;
    Database m_db;
    std::unique_ptr<Query> m_query;
    std::unique_ptr<UpdateSql> m_update;
    std::unique_ptr<DataSource> m_source;
    std::unique_ptr<QWidget> m_window;

    // A window holding the control under test and a plain edit to move the focus to.
    QLineEdit *showWith(QWidget *control)
    {
        // Takes ownership of the control through the parent link, which is why the slots create
        // controls with plain new and never delete them. They live until cleanup() drops the
        // window.
        m_window = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(m_window.get());
        control->setParent(m_window.get());
        column->addWidget(control);
        auto *other = new QLineEdit(m_window.get());
        column->addWidget(other);
        m_window->show();
        // Keyboard focus needs an active window. If it is refused, the tests that move the focus
        // fail later, and this warning explains why.
        if (!QTest::qWaitForWindowActive(m_window.get()))
            qWarning("window not active");
        return other;
    }

private slots:
    void initTestCase()
    {
        m_test = std::make_unique<TestDatabase>("uicontrols");
        m_host = m_test->connect();
        // The rows cover the cases the slots need: 1234.5 shows the thousands separator, the
        // second row has a null obs, and the third has nothing but its key and name.
        TestDatabase::exec(m_host.get(),
            "CREATE TABLE item (id numeric PRIMARY KEY, nome varchar(20), valor numeric(12,2),"
            " obs text, tipo varchar(2));"
            "INSERT INTO item VALUES (1, 'alfa', 1234.5, 'linha', 'E'), (2, 'beta', 2, NULL, 'OU'),"
            " (3, 'gama', NULL, NULL, NULL)");
        m_db.setAlias("Data_Base");
        // m_host goes on owning the connection and m_db works on the raw pointer, so
        // cleanupTestCase() takes it away again before either is destroyed.
        m_db.adoptHandle(m_host.get());
    }

    void cleanupTestCase() { m_db.dropHandle(); }

    void init()
    {
        m_query = std::make_unique<Query>();
        m_update = std::make_unique<UpdateSql>();
        m_query->setDatabase(&m_db);
        m_query->sql().setText("select id, nome, valor, obs, tipo from item order by id");
        m_update->modifySql().setText("update item set nome = :nome, valor = :valor where id = :OLD_id");
        // Posted changes are kept in memory, so post() inside a test leaves the table as it was.
        m_query->setCachedUpdates(true);
        m_query->setUpdateObject(m_update.get());
        m_source = std::make_unique<DataSource>();
        m_source->setDataSet(m_query.get());
        m_query->open();
        // This format is what turns 1234.5 into the 1.234,50 expected by the edit, grid and label
        // tests.
        m_query->fieldByName("valor").setDisplayFormat("###,##0.00");
    }

    void cleanup()
    {
        // The order follows who points to whom: the controls use the source, the source uses the
        // query, and the query uses the update object, so each goes before the one it refers to.
        m_window.reset();
        m_source.reset();
        m_query.reset();
        m_update.reset();
        // The responder may hold references to local variables of the slot that has just ended.
        DialogPoint::setMessageResponder({});
    }

    void editShowsCurrentRecordAndFollowsMoves()
    {
        auto *edit = new DataEdit;
        edit->setDataSource(m_source.get());
        edit->setDataField("VALOR"); // field names without case distinction
        // Puts the focus on the other edit, since the text of a DataEdit depends on whether it has
        // the focus.
        showWith(edit)->setFocus();
        QCOMPARE(edit->text(), QStringLiteral("1.234,50")); // display format without focus
        edit->setFocus();
        QCOMPARE(edit->text(), QStringLiteral("1234,5"));   // plain text to edit
        m_query->next();
        // The edit still has the focus, so the new record also appears as plain text, 2 and not
        // 2,00.
        QCOMPARE(edit->text(), QStringLiteral("2"));
        // Without an open dataset there is no field to show or write, so the edit goes empty and
        // refuses typing.
        m_query->close();
        QCOMPARE(edit->text(), QString());
        QVERIFY(edit->isReadOnly());
    }

    void typingEditsAndLeavingWritesBeforeExitHandler()
    {
        auto *edit = new DataEdit;
        edit->setDataSource(m_source.get());
        edit->setDataField("nome");
        edit->setUpperCase(true);
        QStringList seenAtExit;
        // Records what the field holds at the moment the handler runs, which proves that the write
        // comes before it.
        edit->setExitHandler([&](QObject *sender) {
            seenAtExit << m_query->fieldByName("nome").asString()
                       << (sender == edit ? "edit" : "other");
        });
        QLineEdit *other = showWith(edit);
        edit->setFocus();
        edit->selectAll();
        // Focusing and selecting must not start an edit; the first typed character does.
        QCOMPARE(m_query->state(), DataSetState::Browse);
        QTest::keyClicks(edit, "novo");
        QCOMPARE(m_query->state(), DataSetState::Edit);
        QCOMPARE(edit->text(), QStringLiteral("NOVO"));
        QCOMPARE(m_query->fieldByName("nome").asString(), QStringLiteral("alfa")); // not yet
        // Losing the focus is what moves the text into the field; until then the field keeps alfa.
        other->setFocus();
        QCOMPARE(m_query->fieldByName("nome").asString(), QStringLiteral("NOVO"));
        QCOMPARE(seenAtExit, (QStringList{"NOVO", "edit"}));
        m_query->cancel();
        QCOMPARE(m_query->fieldByName("nome").asString(), QStringLiteral("alfa"));
        QCOMPARE(edit->text(), QStringLiteral("ALFA")); // shown in upper case, stored as it is
    }

    void memoTypingEditsAndLeavingWrites()
    {
        auto *memo = new DataMemo;
        memo->setDataSource(m_source.get());
        memo->setDataField("obs");
        QLineEdit *other = showWith(memo);
        QCOMPARE(memo->toPlainText(), QStringLiteral("linha"));
        memo->setFocus();
        // The cursor starts at the beginning of the text, so without this the new line would land
        // before "linha".
        memo->moveCursor(QTextCursor::End);
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, "dois");
        QCOMPARE(m_query->state(), DataSetState::Edit);
        other->setFocus();
        QCOMPARE(m_query->fieldByName("obs").asString(), QStringLiteral("linha\ndois"));
    }

    void gridShowsRowsAndMovesWithDataset()
    {
        auto *grid = new DataGrid;
        grid->setDataSource(m_source.get());
        // Field name, title and width in pixels.
        grid->addColumn({"nome", "Nome", 80});
        grid->addColumn({"valor", "Valor", 90});
        showWith(grid);
        QAbstractItemModel *model = grid->model();
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Valor"));
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("1.234,50"));
        // The third record has a null valor, which shows as an empty cell and not as 0,00.
        QCOMPARE(model->index(2, 1).data().toString(), QString());
        QVERIFY(model->index(0, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
        QVERIFY(model->index(0, 0).data(Qt::TextAlignmentRole).toInt() & Qt::AlignLeft);
        QCOMPARE(grid->columnWidth(0), 80);

        // The link works both ways: moving the dataset moves the grid's current row, and choosing
        // a cell moves the dataset. Both count from zero, so row 1 is recNo 1, the second record.
        m_query->last();
        QCOMPARE(grid->currentIndex().row(), 2);
        grid->setCurrentIndex(model->index(1, 0));
        QCOMPARE(m_query->recNo(), 1);
        QCOMPARE(m_query->fieldByName("nome").asString(), QStringLiteral("beta"));
    }

    void gridTypingEditsTheRecord()
    {
        auto *grid = new DataGrid;
        grid->setDataSource(m_source.get());
        grid->addColumn({"nome", "Nome", 80});
        showWith(grid);
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(1, 0));
        // The first key opens the cell editor and replaces the old content, which is why the cell
        // ends up as x and not betax.
        QTest::keyClicks(grid, "x");
        QCOMPARE(m_query->state(), DataSetState::Edit);
        // The editor is a widget created by the grid, and it can be reached here because it takes
        // the focus.
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor && editor != grid);
        // The grid has one column, so the next cell is in the next row, and leaving the row posts
        // the record.
        QTest::keyClick(editor, Qt::Key_Tab); // leaves the cell and the row: posted
        QCOMPARE(m_query->recNo(), 2);
        // Reads row 1, column 1 (nome) directly, because the current record has already moved on
        // to row 2.
        QCOMPARE(m_query->valueAt(1, 1).toString(), QStringLiteral("x"));
        QVERIFY(m_query->updatesPending());

        grid->setReadOnly(true);
        QVERIFY(!(grid->model()->flags(grid->model()->index(0, 0)) & Qt::ItemIsEditable));
    }

    void gridWithoutColumnsShowsVisibleFields()
    {
        m_query->fieldByName("obs").setVisible(false);
        auto *grid = new DataGrid;
        grid->setDataSource(m_source.get());
        showWith(grid);
        // The query has five fields and obs is hidden, so four remain, and tipo moves up to column
        // 3 with its field name as title.
        QCOMPARE(grid->columnCountShown(), 4);
        QCOMPARE(grid->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("tipo"));
        // Reopening the query keeps the setting and the columns.
        m_query->close();
        m_query->open();
        QCOMPARE(grid->columnCountShown(), 4);
    }

    void gridTitleClickAndSelectedColumnWithoutRows()
    {
        auto *grid = new DataGrid;
        grid->setDataSource(m_source.get());
        grid->addColumn({"id", "Id", 40});
        grid->addColumn({"nome", "Nome", 80});
        QSignalSpy titles(grid, &DataGrid::titleClicked);
        showWith(grid);
        // Emits the header's signal directly, which stands for a mouse click on the second title.
        grid->horizontalHeader()->sectionClicked(1);
        QCOMPARE(titles.count(), 1);
        QCOMPARE(titles.at(0).at(0).toInt(), 1);

        m_query->sql().setText("select id, nome from item where false");
        m_query->open();
        QCOMPARE(grid->model()->rowCount(), 0);
        // With no rows there is no cell that could be current, so the grid has to remember the
        // selected column by itself.
        grid->setSelectedIndex(1);
        QCOMPARE(grid->selectedIndex(), 1);
    }

    void comboChoiceIsWrittenAtOnce()
    {
        auto *combo = new DataComboBox(nullptr, DataComboBox::Style::DropDownList);
        combo->addItems({"E", "OU"});
        combo->setDataSource(m_source.get());
        combo->setDataField("tipo");
        int changes = 0;
        combo->setChangeHandler([&](QObject *) { ++changes; });
        showWith(combo);
        QCOMPARE(combo->currentText(), QStringLiteral("E"));
        combo->setFocus();
        // On a closed drop-down list the key picks the next item without opening the list.
        QTest::keyClick(combo, Qt::Key_Down); // next item of a drop-down list
        QCOMPARE(combo->currentText(), QStringLiteral("OU"));
        QCOMPARE(m_query->state(), DataSetState::Edit);
        // The combo box still has the focus: unlike a DataEdit, it writes a choice without waiting
        // to be left.
        QCOMPARE(m_query->fieldByName("tipo").asString(), QStringLiteral("OU"));
        // Writing the field makes the dataset notify the control, and that must not count as a
        // second change.
        QCOMPARE(changes, 1);
        m_query->post();
        m_query->last(); // a null value is no choice
        QCOMPARE(combo->currentIndex(), -1);
    }

    // A read-only box, edit or list, leaves the record alone whatever the user does.
    void readOnlyComboLeavesRecordInBrowse_data()
    {
        QTest::addColumn<int>("style");
        // An empty text stands for choosing with the Down key; otherwise the text is typed. Both
        // ways of changing the box are thus tried on the editable style, and the key on the list
        // style.
        QTest::addColumn<QString>("typed");
        QTest::newRow("editable, typing") << int(DataComboBox::Style::DropDown) << "XY";
        QTest::newRow("editable, choosing") << int(DataComboBox::Style::DropDown) << "";
        QTest::newRow("list, choosing") << int(DataComboBox::Style::DropDownList) << "";
    }
    void readOnlyComboLeavesRecordInBrowse()
    {
        QFETCH(int, style);
        QFETCH(QString, typed);
        auto *combo = new DataComboBox(nullptr, DataComboBox::Style(style));
        combo->addItems({"E", "OU"});
        combo->setDataSource(m_source.get());
        combo->setDataField("tipo");
        combo->setDataReadOnly(true);
        int changes = 0;
        combo->setChangeHandler([&](QObject *) { ++changes; });
        QLineEdit *other = showWith(combo);
        combo->setFocus();
        if (typed.isEmpty())
            QTest::keyClick(combo, Qt::Key_Down);
        else
            QTest::keyClicks(combo, typed);
        // Leaving the control is also a moment when it could write, so the checks come after it.
        other->setFocus();
        QCOMPARE(m_query->state(), DataSetState::Browse);
        QCOMPARE(m_query->fieldByName("tipo").asString(), QStringLiteral("E"));
        // The box must also go on showing the record's value, not the text or item the user tried.
        QCOMPARE(combo->currentText(), QStringLiteral("E"));
        QCOMPARE(changes, 0);
    }

    void lookupChoiceMovesListAndWritesKey()
    {
        Query list;
        list.setDatabase(&m_db);
        // Descending names give the order gama, beta, alfa with ids 3, 2, 1, so a key mistaken for
        // a list position would be noticed.
        list.sql().setText("select id, nome from item order by nome desc");
        list.open();
        DataSource listSource;
        listSource.setDataSet(&list);

        auto *lookup = new DataLookupComboBox;
        lookup->setListSource(&listSource);
        lookup->setKeyField("id");
        lookup->setListField("nome");
        showWith(lookup);
        QCOMPARE(lookup->count(), 3);
        QCOMPARE(lookup->itemText(0), QStringLiteral("gama"));
        lookup->setKeyValue(2.0);
        QCOMPARE(lookup->currentText(), QStringLiteral("beta"));
        // Setting the key also moves the list's own dataset to the matching record, so its other
        // fields can be read.
        QCOMPARE(list.fieldByName("nome").asString(), QStringLiteral("beta"));

        // Bound to a data field, a choice writes the key there.
        Query target;
        target.setDatabase(&m_db);
        target.setCachedUpdates(true);
        // A single record made up in the select itself, with a null numeric field to receive the
        // key.
        target.sql().setText("select 1::numeric as id, null::numeric as escolha");
        target.open();
        DataSource targetSource;
        targetSource.setDataSet(&target);
        lookup->setDataSource(&targetSource);
        lookup->setDataField("escolha");
        QCOMPARE(lookup->currentIndex(), -1);
        lookup->setFocus();
        // A null key means no choice, so Down goes from index -1 to the first item, gama, whose id
        // is 3.
        QTest::keyClick(lookup, Qt::Key_Down);
        QCOMPARE(target.state(), DataSetState::Edit);
        QCOMPARE(target.fieldByName("escolha").asFloat(), 3.0);
        QCOMPARE(list.fieldByName("id").asFloat(), 3.0);
        // targetSource is a local variable that ends with this slot, while the lookup lives on
        // until cleanup().
        lookup->setDataSource(nullptr);
    }

    // Opening or closing the dataset rebuilds a grid's rows and a lookup's list once.
    void listsReloadOncePerOpenAndClose()
    {
        auto *grid = new DataGrid;
        grid->setDataSource(m_source.get());
        auto *lookup = new DataLookupComboBox;
        lookup->setListSource(m_source.get());
        lookup->setKeyField("id");
        lookup->setListField("nome");
        // showWith() takes one widget, so both controls go into a common box.
        auto *box = new QWidget;
        auto *column = new QVBoxLayout(box);
        column->addWidget(grid);
        column->addWidget(lookup);
        showWith(box);
        // The spies are set up after the controls have loaded, so they count only what closing and
        // reopening cause.
        QSignalSpy gridResets(grid->model(), &QAbstractItemModel::modelReset);
        QSignalSpy lookupItems(lookup->model(), &QAbstractItemModel::rowsInserted);

        m_query->close();
        QCOMPARE(gridResets.count(), 1);
        QCOMPARE(lookup->count(), 0);
        m_query->open();
        QCOMPARE(gridResets.count(), 2);
        // Each item is inserted on its own, so a list of three that was filled twice would count
        // six.
        QCOMPARE(lookupItems.count(), 3); // one insertion per list row, not two
        QCOMPARE(grid->model()->rowCount(), 3);
    }

    void labelShowsDisplayText()
    {
        auto *label = new DataLabel;
        label->setDataSource(m_source.get());
        label->setDataField("valor");
        showWith(label);
        QCOMPARE(label->text(), QStringLiteral("1.234,50"));
        m_query->edit();
        m_query->fieldByName("valor").setAsFloat(7);
        // The label follows the field as soon as it changes, before the record is posted.
        QCOMPARE(label->text(), QStringLiteral("7,00"));
    }

    void panelGridShowsOneRecordPerPanel()
    {
        auto *grid = new DataPanelGrid;
        grid->setDataSource(m_source.get());
        // One more panel than there are records, so the last one shows how a spare panel behaves.
        grid->setPanelCount(4);
        // The builder fills each panel with the same controls on the same data source; the grid
        // makes each panel show its own record. The object name is what nameIn() searches for.
        grid->setPanelBuilder([this](QWidget *panel, int) {
            auto *nome = new DataEdit(panel);
            nome->setObjectName("DBEdit1");
            nome->setDataSource(m_source.get());
            nome->setDataField("nome");
            nome->setGeometry(2, 2, 100, 22);
        });
        showWith(grid);
        const auto nameIn = [grid](int panel) {
            return grid->panel(panel)->findChild<DataEdit *>("DBEdit1");
        };
        QCOMPARE(nameIn(0)->text(), QStringLiteral("alfa"));
        QCOMPARE(nameIn(2)->text(), QStringLiteral("gama"));
        QCOMPARE(nameIn(3)->text(), QString());
        QVERIFY(!grid->panel(3)->isEnabled());
        QCOMPARE(grid->currentPanel(), grid->panel(0));

        // Focusing a control in another panel makes that panel's record the current one.
        nameIn(1)->setFocus();
        QCOMPARE(m_query->recNo(), 1);
        QCOMPARE(grid->currentPanel(), grid->panel(1));
        nameIn(1)->selectAll();
        QTest::keyClicks(nameIn(1), "zeta");
        // Two steps in one: the edit writes zeta to its field while record 1 is still current, and
        // then the move to record 2 posts it. In the reverse order the name would reach the wrong
        // record.
        nameIn(2)->setFocus(); // leaving writes, and moving on posts
        QCOMPARE(m_query->recNo(), 2);
        QCOMPARE(m_query->valueAt(1, m_query->fieldByName("nome").index()).toString(),
                 QStringLiteral("zeta"));
        QCOMPARE(nameIn(1)->text(), QStringLiteral("zeta"));

        m_query->append(); // a new record gets a panel of its own
        // The appended record is the fourth, so it takes the panel that was empty and disabled
        // before.
        QCOMPARE(grid->currentPanel(), grid->panel(3));
        QVERIFY(grid->panel(3)->isEnabled());
    }

    void navigatorInsertsAndDeletes_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("rowsAfter");
        QTest::addColumn<int>("questions");
        // The answer is no on purpose: the record still goes, from three to two, which shows that
        // nobody was asked.
        QTest::newRow("without question") << false << int(mrNo) << 2 << 0;
        QTest::newRow("question answered yes") << true << int(mrYes) << 2 << 1;
        QTest::newRow("question answered no") << true << int(mrNo) << 3 << 1;
    }

    void navigatorInsertsAndDeletes()
    {
        QFETCH(bool, confirm);
        QFETCH(int, answer);
        QFETCH(int, rowsAfter);
        QFETCH(int, questions);
        int asked = 0;
        // Takes the place of the message dialog, which would otherwise wait for a user; the comma
        // expression counts the question and then returns the row's answer.
        DialogPoint::setMessageResponder([&](const MessageRequest &) { return ++asked, answer; });
        auto *nav = new DataNavigator(nullptr, DataNavigator::Insert | DataNavigator::Delete);
        nav->setDataSource(m_source.get());
        nav->setConfirmDelete(confirm);
        showWith(nav);
        // A button left out of the set still exists and can be fetched, but it is hidden.
        QVERIFY(!nav->button(DataNavigator::First)->isVisible());
        nav->button(DataNavigator::Delete)->click();
        QCOMPARE(m_query->recordCount(), rowsAfter);
        QCOMPARE(asked, questions);
        nav->button(DataNavigator::Insert)->click();
        QCOMPARE(m_query->state(), DataSetState::Insert);
        // The new record counts at once, before it is posted.
        QCOMPARE(m_query->recordCount(), rowsAfter + 1);
    }
};

QTEST_MAIN(tst_DataControls)
#include "tst_data_controls.moc"
