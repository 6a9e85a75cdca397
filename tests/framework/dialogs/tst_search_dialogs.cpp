// The three generations of the search dialog on a real server: statements, searches,
// sorts, acceptance and cancelling, driven through their own controls.
#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/C_PesquisaGlobal5.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogPoint.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using platform::DialogPoint;
using testsupport::TestDatabase;

namespace {

// Runs `steps` inside the dialog's modal loop, once the window is active.
void quandoAberto(std::function<void(QDialog &)> steps)
{
    // The steps are copied, but what they capture by reference must live until the Open call that
    // shows the dialog has returned. If the window does not become active, the check returns
    // before they run.
    DialogPoint::setModalResponder([steps](QDialog &dlg) {
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        steps(dlg);
    });
}

// A key as a person types it: to the control that has the focus.
void tecla(QDialog &dlg, Qt::Key key)
{
    // With no focused widget the key goes to the dialog itself, so it is not lost.
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &dlg, key);
}

void clicaTitulo(platform::DataGrid *grid, const QString &fieldName)
{
    for (int c = 0; c < grid->columnCountShown(); ++c) {
        // Names are compared without regard to case, because PostgreSQL gives unquoted column
        // names in lower case.
        if (grid->columnShown(c).fieldName.compare(fieldName, Qt::CaseInsensitive) == 0) {
            QHeaderView *h = grid->horizontalHeader();
            // The middle of the heading in viewport coordinates, which is why the click goes to
            // the header's viewport. The middle also keeps clear of the section edges, where a
            // press would resize the column.
            const QPoint at(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2);
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
            return;
        }
    }
    // Ends this helper with a failure recorded; the steps that called it still go on.
    QFAIL(qPrintable(QStringLiteral("no column %1").arg(fieldName)));
}

// One column as text in the order shown, so a comparison covers the sort too. A NULL comes out as
// an empty string.
QStringList coluna(platform::Query &q, const QString &name)
{
    QStringList out;
    const int f = q.fieldByName(name).index();
    for (int r = 0; r < q.recordCount(); ++r)
        out << q.valueAt(r, f).toString();
    return out;
}

// Lines between the WHERE marker and the ORDER BY marker.
QStringList condicoes(const platform::Query &q)
{
    // Takes the last marker of each kind, as the dialog's own come after the caller's text. With
    // the markers at 1 and 3, mid(2, 1) gives the one line between them. Both must be present for
    // the length to make sense.
    const QStringList l = q.sql().lines();
    const qsizetype w = l.lastIndexOf(QStringLiteral("/* Clausula WHERE */"));
    const qsizetype o = l.lastIndexOf(QStringLiteral("/* Clausula ORDER BY */"));
    return l.mid(w + 1, o - w - 1);
}

// Each value becomes the nome of one animal. No entry contains another or holds a % or _, so a
// search for part of a text still finds a single row; keep to that when adding one.
const char *const kHostis[] = {
    "d'Ávila", "x'; DELETE FROM animal; --", "a /* b */ -- c", "a\\'; DROP TABLE animal; --",
    "c:\\dir\\", "Ωμέγα 牛肉", "\"nome\"", ";;;",
};

} // namespace

// One dialog of each generation serves the whole class, as in the running program, so text, radio
// buttons and operator carry over from test to test. Each test sets the ones its result depends
// on.
class tst_SearchDialogs : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TF_PesquisaGlobal> m_p1;
    std::unique_ptr<TF_PesquisaGlobal2> m_p2;
    std::unique_ptr<TF_PesquisaGlobal5> m_p5;
    std::unique_ptr<TestDatabase> m_test;
    testsupport::PgConnPtr m_host;
    std::unique_ptr<platform::Database> m_db;
    // Holds the last message only; init empties it, so an empty string means that nothing was
    // reported since the test began.
    QString m_message;

    // Counts over the raw connection and the bare table, whatever the dialogs have been searching
    // for.
    int contaAnimais()
    {
        return PQntuples(TestDatabase::exec(m_host.get(), "SELECT * FROM animal").get());
    }

private slots:
    void initTestCase()
    {
        // The module creates them at load, before it has a database.
        m_p1 = std::make_unique<TF_PesquisaGlobal>();
        m_p2 = std::make_unique<TF_PesquisaGlobal2>();
        m_p5 = std::make_unique<TF_PesquisaGlobal5>();
        // Shows that the dialogs were really built with no database registered under the alias
        // they use; that happens further down.
        QVERIFY(!platform::Database::find(QStringLiteral("Data_Base")));

        m_test = std::make_unique<TestDatabase>(QStringLiteral("search"));
        m_host = m_test->connect();
        // Codes 1 to 4 are the ordinary animals. Tests that check an order add codigo < 10 to
        // leave the others out, whose place would depend on the collation.
        TestDatabase::exec(m_host.get(), R"(
            CREATE TABLE animal (codigo numeric PRIMARY KEY, nome varchar(40), local point);
            INSERT INTO animal VALUES (1, 'Boi Nelore', '(1,1)'), (2, 'Vaca Gir', '(2,2)'),
                                      (3, 'Boi Angus', '(3,3)'), (4, 'Novilha', '(4,4)');)");
        // The eight values take codes 10 to 17.
        int codigo = 10;
        for (const char *v : kHostis) {
            const QByteArray c = QByteArray::number(codigo++);
            // The byte array needs a name: params keeps a pointer into it until the insert has
            // run.
            const char *params[] = {c.constData(), v};
            testsupport::PgResultPtr r(PQexecParams(m_host.get(), "INSERT INTO animal (codigo, nome) VALUES ($1, $2)",
                                                    2, nullptr, params, nullptr, nullptr, 0));
            QCOMPARE(PQresultStatus(r.get()), PGRES_COMMAND_OK);
        }
        m_db = std::make_unique<platform::Database>();
        m_db->setAlias(QStringLiteral("Data_Base"));
        m_db->adoptHandle(m_host.get());
        DialogPoint::setMessageResponder([this](const platform::MessageRequest &r) {
            m_message = r.text;
            return int(platform::mrOk);
        });
    }

    void cleanupTestCase()
    {
        // Removed first, since the responders hold references to this object and to variables of
        // finished tests.
        DialogPoint::setModalResponder({});
        DialogPoint::setMessageResponder({});
        // The dialogs own queries on the database, so they go before m_db, and m_db before the
        // connection it was lent.
        m_p1.reset();
        m_p2.reset();
        m_p5.reset();
        m_db.reset();
        m_host.reset();
        m_test.reset();
    }

    void init() { m_message.clear(); }

    void secondGenerationTwoSearchesLeaveOneCondition()
    {
        QStringList depois;
        quandoAberto([&](QDialog &) {
            auto *d = m_p2.get();
            // "boi" finds Boi Nelore and Boi Angus, then "ang" finds Boi Angus. Had both
            // conditions stayed, the row would be the same, so it is the statement's text that
            // proves the first one was replaced.
            d->ComboBox2->setCurrentText(QStringLiteral("Iniciado"));
            d->Word_Search->setText(QStringLiteral("boi"));
            QTest::mouseClick(d->B_Pesquisa, Qt::LeftButton);
            d->ComboBox2->setCurrentText(QStringLiteral("Contendo"));
            d->Word_Search->setText(QStringLiteral("ang"));
            QTest::mouseClick(d->B_Pesquisa, Qt::LeftButton);
            // Read while the dialog is open, because the query is closed by the time Open returns.
            depois = condicoes(*d->Query);
            QCOMPARE(coluna(*d->Query, QStringLiteral("nome")), QStringList{QStringLiteral("Boi Angus")});
            d->DBGrid1->setFocus();
            QTest::keyClick(d->DBGrid1, Qt::Key_Return);
        });
        // The first number picks the field to return, counted from 1: codigo here, so accepting
        // Boi Angus gives 3.
        const QVariant codigo = m_p2->Open(QStringLiteral("SELECT codigo, nome FROM animal"), 1, 2, 1, pgWordSearch);
        QCOMPARE(depois, QStringList{QStringLiteral("WHERE UPPER(\"nome\") LIKE '%ANG%'")});
        QCOMPARE(codigo.toDouble(), 3.0);
        QVERIFY(!m_p2->Query->isActive());
    }

    void secondGenerationTitleSortsAscending()
    {
        QStringList nomes;
        quandoAberto([&](QDialog &dlg) {
            // Two clicks on one title must still give ascending order; this generation does not
            // switch direction as the first one does.
            clicaTitulo(m_p2->DBGrid1, QStringLiteral("nome"));
            clicaTitulo(m_p2->DBGrid1, QStringLiteral("nome"));
            nomes = coluna(*m_p2->Query, QStringLiteral("nome")).mid(0, 3);
            // The last two lines are compared, so a second ORDER BY left by the first click would
            // show.
            QCOMPARE(m_p2->Query->sql().lines().mid(m_p2->Query->sql().count() - 2),
                     (QStringList{QStringLiteral("/* Clausula ORDER BY */"), QStringLiteral("ORDER BY \"nome\"")}));
            tecla(dlg, Qt::Key_Escape); // Esc cancels anywhere
        });
        // Leaving with Esc gives a null QVariant, which is how a caller tells cancelling from a
        // choice.
        QVERIFY(m_p2->Open(QStringLiteral("SELECT codigo, nome FROM animal WHERE codigo < 10"), 1, 2, 1, pgSingle)
                    .isNull());
        QCOMPARE(nomes, (QStringList{QStringLiteral("Boi Angus"), QStringLiteral("Boi Nelore"), QStringLiteral("Novilha")}));
    }

    // Each hostile value finds its own row, in both generations that build SQL from it.
    void hostileTextIsSearchedAsData_data()
    {
        QTest::addColumn<QString>("value");
        for (const char *v : kHostis)
            QTest::newRow(v) << QString::fromUtf8(v);
    }

    void hostileTextIsSearchedAsData()
    {
        QFETCH(QString, value);
        // The controls come from the common base class, so the same steps drive both dialogs; Open
        // takes different arguments in each and is called separately below.
        for (TF_PesquisaColunas *d : {static_cast<TF_PesquisaColunas *>(m_p2.get()),
                                      static_cast<TF_PesquisaColunas *>(m_p5.get())}) {
            QStringList achados;
            quandoAberto([&](QDialog &) {
                // Exact mode with "=" compares the text as typed, so upper and lower case must
                // survive the trip as well.
                d->RadioIdentico->setChecked(true);
                d->ComboBox2->setCurrentText(QStringLiteral("="));
                d->Word_Search->setText(value);
                d->Word_Search->setFocus();
                QTest::keyClick(d->Word_Search, Qt::Key_Return);
                // The fifth generation closes itself on a single match, and its query can no
                // longer be read then. The second one stays open, so its rows are noted before it
                // is cancelled.
                if (d->isVisible()) {
                    achados = coluna(*d->Query, QStringLiteral("nome"));
                    d->done(platform::mrCancel);
                }
            });
            const QVariant v = d == m_p2.get()
                ? m_p2->Open(QStringLiteral("SELECT codigo, nome FROM animal"), 2, 2, 1, pgWordSearch)
                : m_p5->Open(QStringLiteral("SELECT codigo, nome FROM animal"), 2, 2, 1, pgWordSearch, {});
            // The second dialog was cancelled, so its rows are compared; the fifth returns field
            // 2, the nome of the row it accepted.
            if (d == m_p2.get())
                QCOMPARE(achados, QStringList{value});
            else
                QCOMPARE(v.toString(), value); // a single match is accepted at once
            QCOMPARE(m_message, QString());
        }
        // The second generation's default mode: upper case, "Contendo".
        QStringList achados;
        // The same value again through LIKE in upper case, where quotes and backslashes pass
        // through one more layer of pattern syntax.
        quandoAberto([&](QDialog &) {
            m_p2->RadioMaiuscula->setChecked(true);
            m_p2->ComboBox2->setCurrentText(QStringLiteral("Contendo"));
            m_p2->Word_Search->setText(value);
            QTest::mouseClick(m_p2->B_Pesquisa, Qt::LeftButton);
            achados = coluna(*m_p2->Query, QStringLiteral("nome"));
        });
        m_p2->Open(QStringLiteral("SELECT codigo, nome FROM animal"), 2, 2, 1, pgWordSearch);
        // This statement upper-cases nome but not the parameter, so the dialog has to supply the
        // text in upper case, or d'Ávila would not find its row.
        QCOMPARE(achados, QStringList{value});
        // The first generation hands the text to the caller's statement as a parameter.
        m_p1->Query->sql().setText(
            QStringLiteral("SELECT codigo, nome FROM animal WHERE UPPER(nome) LIKE :WordSearch ESCAPE ''"));
        // Open takes no arguments in this generation; the statement, the mode and the result field
        // are set on the dialog beforehand.
        m_p1->WordSearch = true;
        m_p1->ResultField = 2;
        quandoAberto([&](QDialog &) {
            m_p1->Word_Search->setText(value);
            QTest::keyClick(m_p1->Word_Search, Qt::Key_Return);
            QCOMPARE(coluna(*m_p1->Query, QStringLiteral("nome")), QStringList{value});
            QTest::keyClick(m_p1->DBGrid1, Qt::Key_Return);
        });
        QCOMPARE(m_p1->Open().toString(), value);
        QCOMPARE(m_message, QString());
        // 4 + 8 = 12 rows: the DELETE and DROP inside the values were searched for, not run.
        QCOMPARE(contaAnimais(), 4 + int(std::size(kHostis)));
    }

    void fifthGenerationAcceptsSingleMatch_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("fecha");
        QTest::addColumn<QString>("atual");
        // The typed text is in lower case and the stored name is not, so this also needs the
        // search to ignore case.
        QTest::newRow("one row is accepted") << "novilha" << true << "Novilha";
        // Boi Nelore was inserted first, but the dialog is opened sorted by nome, so Boi Angus is
        // the current row.
        QTest::newRow("several rows leave the first current") << "boi" << false << "Boi Angus";
    }

    void fifthGenerationAcceptsSingleMatch()
    {
        QFETCH(QString, texto);
        QFETCH(bool, fecha);
        QFETCH(QString, atual);
        auto *d = m_p5.get();
        // Noted inside the steps and checked after Open, because by then the dialog is closed in
        // either case.
        bool aberto = true;
        QString corrente;
        QWidget *foco = nullptr;
        quandoAberto([&](QDialog &) {
            QCOMPARE(QApplication::focusWidget(), d->Word_Search);
            d->RadioMaiuscula->setChecked(true);
            d->ComboBox2->setCurrentText(QStringLiteral("Contendo"));
            d->Word_Search->setText(texto);
            QTest::keyClick(d->Word_Search, Qt::Key_Return);
            // Enter may already have accepted the row and closed the dialog, so the query is read
            // only if it is still showing.
            aberto = d->isVisible();
            if (aberto) {
                corrente = d->Query->fieldByName(QStringLiteral("nome")).asString();
                foco = QApplication::focusWidget();
                // Record numbers start at 0, so this is the first row.
                QCOMPARE(d->Query->recNo(), 0);
                d->done(platform::mrCancel);
            }
        });
        // ROWID: a row identifier the caller needs but the user never sees.
        const QVariant v = d->Open(QStringLiteral("SELECT codigo AS rowid, nome, codigo FROM animal WHERE codigo < 10"),
                                   3, 2, 1, pgWordSearch, QStringLiteral("nome"));
        QCOMPARE(!aberto, fecha);
        if (fecha) {
            // Result field 3 is the second codigo, counted with the hidden rowid in first place:
            // Novilha has 4.
            QCOMPARE(v.toDouble(), 4.0);
        } else {
            QVERIFY(v.isNull());
            QCOMPARE(corrente, atual);
            // With several matches the focus stays in the search box, so the user can narrow the
            // text at once.
            QCOMPARE(foco, d->Word_Search);
        }
    }

    void fifthGenerationHidesRowidAndTitleReplacesOrder()
    {
        auto *d = m_p5.get();
        QStringList itens, antes, depois;
        // Starts as true and is cleared in the steps, so the test fails if they did not run.
        bool rowidVisivel = true;
        quandoAberto([&](QDialog &dlg) {
            for (int i = 0; i < d->ComboBox1->count(); ++i)
                itens << d->ComboBox1->itemText(i);
            rowidVisivel = false;
            for (int c = 0; c < d->DBGrid1->columnCountShown(); ++c)
                rowidVisivel |= d->DBGrid1->columnShown(c).fieldName == QLatin1String("rowid");
            // Sorted by nome from the start, Boi Angus with code 3 comes first; after the click on
            // codigo it is Boi Nelore with code 1.
            antes = coluna(*d->Query, QStringLiteral("nome"));
            clicaTitulo(d->DBGrid1, QStringLiteral("codigo"));
            depois = coluna(*d->Query, QStringLiteral("nome"));
            // Exactly one such line: the order given to Open has been replaced, not extended.
            QCOMPARE(d->Query->sql().lines().filter(QStringLiteral("ORDER BY \"")),
                     QStringList{QStringLiteral("ORDER BY \"codigo\"")});
            tecla(dlg, Qt::Key_Escape);
        });
        d->Open(QStringLiteral("SELECT codigo AS rowid, nome, codigo FROM animal WHERE codigo < 10"), 3, 1, 1,
                pgWordSearch, QStringLiteral("nome"));
        // The search list leaves rowid out as the grid does, so the user cannot search by a column
        // that is not shown.
        QCOMPARE(itens, (QStringList{QStringLiteral("nome"), QStringLiteral("codigo")}));
        QVERIFY(!rowidVisivel);
        QCOMPARE(antes.first(), QStringLiteral("Boi Angus"));
        QCOMPARE(depois.first(), QStringLiteral("Boi Nelore"));
    }

    void firstGenerationTogglesSortAndRecovers()
    {
        auto *d = m_p1.get();
        // "o" is in Boi Nelore, Boi Angus and Novilha but not in Vaca Gir, so three rows are left
        // to sort.
        d->Query->sql().setText(
            QStringLiteral("SELECT codigo, nome, local FROM animal WHERE UPPER(nome) LIKE :WordSearch AND codigo < 10"));
        d->WordSearch = true;
        d->ResultField = 1;
        QList<QStringList> ordens;
        QString depoisDoErro;
        quandoAberto([&](QDialog &) {
            QCOMPARE(QApplication::focusWidget(), d->Word_Search);
            d->Word_Search->setText(QStringLiteral("o"));
            QTest::keyClick(d->Word_Search, Qt::Key_Return); // search, then the grid
            QCOMPARE(QApplication::focusWidget(), d->DBGrid1);
            // Three clicks on the same title give ascending, descending, then ascending again.
            for (int i = 0; i < 3; ++i) {
                clicaTitulo(d->DBGrid1, QStringLiteral("nome"));
                ordens << coluna(*d->Query, QStringLiteral("nome"));
            }
            // The statement as last sorted, to compare after a sort that the server refuses.
            const QString antes = d->Query->sql().text();
            clicaTitulo(d->DBGrid1, QStringLiteral("local")); // points have no order
            // Keeps the message only if the old statement is back and the query is open, so the
            // one comparison at the end covers all three.
            depoisDoErro = d->Query->sql().text() == antes && d->Query->isActive() ? m_message : QString();
            QTest::keyClick(d->DBGrid1, Qt::Key_Return);
        });
        // Boi Angus, code 3, heads the ascending list; Enter on the grid accepts it.
        QCOMPARE(d->Open().toDouble(), 3.0); // the first row, ascending again after the recovery
        const QStringList asc = {QStringLiteral("Boi Angus"), QStringLiteral("Boi Nelore"), QStringLiteral("Novilha")};
        QStringList desc = asc;
        std::reverse(desc.begin(), desc.end());
        QCOMPARE(ordens, (QList<QStringList>{asc, desc, asc}));
        QCOMPARE(depoisDoErro, QStringLiteral("Erro no filtro!"));
    }

    void firstGenerationCancelKeepsLastResults()
    {
        auto *d = m_p1.get();
        d->Query->sql().setText(QStringLiteral("SELECT codigo, nome FROM animal WHERE codigo = 2"));
        // Without a word search there is no text to enter, so the steps go straight to the grid.
        d->WordSearch = false;
        d->ResultField = 2;
        quandoAberto([&](QDialog &) {
            d->DBGrid1->setFocus();
            QTest::keyClick(d->DBGrid1, Qt::Key_Return);
        });
        QCOMPARE(d->Open().toString(), QStringLiteral("Vaca Gir"));
        quandoAberto([&](QDialog &) {
            d->DBGrid1->setFocus();
            QTest::keyClick(d->DBGrid1, Qt::Key_Escape);
        });
        // Cancelling returns null, yet the row accepted before must stay readable through
        // GetResults.
        QVERIFY(d->Open().isNull());
        // Fields are counted from 1, as for ResultField. The query is closed by now, so these
        // values were kept apart from it when the row was accepted.
        QCOMPARE(d->GetResults(1).toDouble(), 2.0);
        QCOMPARE(d->GetResults(2).toString(), QStringLiteral("Vaca Gir"));
        QVERIFY(!d->Query->isActive());
    }
};

// Generates main with the QApplication the dialogs need; the moc output comes last because the
// class is declared in this .cpp.
QTEST_MAIN(tst_SearchDialogs)
#include "tst_search_dialogs.moc"
