// The criteria filter on a real server: the statement it writes, the test before it
// reaches the browse form's query, refusals, and hostile values kept as data.
#include "framework/C_Filter5.h"
#include "framework/C_FiltroGlobal2.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/DataComboBox.h"
#include "platform/ui/DataEdit.h"
#include "platform/ui/DataNavigator.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/SpeedButton.h"
#include "tests/support/Raised.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using platform::DialogPoint;
using testsupport::TestDatabase;

namespace {

// Holds bare pointers to UTF-8 text and owns nothing, so whatever they point at must live until
// the dialog's steps have read it.
struct Linha {
    const char *conector, *campo, *operador, *valor1, *valor2;
};

// A pick from a drop-down list, as the mouse makes it.
void escolhe(platform::DataComboBox *combo, const QString &text)
{
    // Setting the index from code does not make a Qt combo box emit activated, the signal that
    // stands for a pick by the user, so it is sent by hand afterwards, with the box focused as it
    // would be after a click.
    combo->setFocus();
    const int index = combo->findText(text);
    // findText gives -1 for a text missing from the list. The check then returns from this helper
    // alone, and the caller's steps go on.
    QVERIFY(index >= 0);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Criteria rows as the user leaves them, then OK.
void confirma(TF_FiltroGlobal2 &f, const QList<Linha> &linhas)
{
    // Installs the steps without running them: they run inside the Filtro call that opens the
    // dialog, so confirma has to come first. The list is copied but its char pointers are not, and
    // f is held by reference, so both must outlive that call.
    DialogPoint::setModalResponder([&f, linhas](QDialog &) {
        platform::Query &q = *f.Q_Criterio;
        for (const Linha &l : linhas) {
            // Rows are added to those already in Q_Criterio, so a dialog used twice keeps its
            // earlier criteria unless the test deletes them first.
            q.append();
            q.fieldByName(QStringLiteral("CONECTOR")).setAsString(QString::fromUtf8(l.conector));
            q.fieldByName(QStringLiteral("CAMPO")).setAsString(QString::fromUtf8(l.campo));
            q.fieldByName(QStringLiteral("OPERADOR")).setAsString(QString::fromUtf8(l.operador));
            q.fieldByName(QStringLiteral("VALOR1")).setAsString(QString::fromUtf8(l.valor1));
            q.fieldByName(QStringLiteral("VALOR2")).setAsString(QString::fromUtf8(l.valor2));
            q.post();
        }
        QTest::mouseClick(f.B_OK, Qt::LeftButton);
    });
}

// The inner statement is wrapped as a subquery, so a condition added after it works on the
// result's column names and leaves the inner WHERE with :minimo alone.
const QStringList kPrincipal = {
    QStringLiteral("SELECT * FROM ("),
    QStringLiteral("SELECT codigo, nome, dia, peso, local FROM lote WHERE codigo >= :minimo"),
    QStringLiteral(") principal"),
};
// The tail starts with a WHERE marker that has no condition under it; kOrdem.mid(1) is the same
// tail without that marker.
const QStringList kOrdem = {QStringLiteral("/* Clausula WHERE */"), QStringLiteral("/* Clausula ORDER BY */"),
                            QStringLiteral("ORDER BY \"peso\" DESC")};

// Each value is stored as the nome of one row and then searched for. None contains another, nor a
// % or _ wildcard, so a search for part of a text still finds one row; a new entry must keep to
// that.
const char *const kHostis[] = {
    "d'Ávila", "x'; DELETE FROM lote; --", "a /* b */ -- c", "a\\'; DROP TABLE lote; --",
    "c:\\dir\\", "Ωμέγα 牛肉", "\"nome\"", ";;;",
};

} // namespace

// The database and its rows are made once for the class, while init gives each test and each data
// row a new m_main. A test may rewrite the statement but must leave the table lote as it found it.
class tst_FilterDialog : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_test;
    // Keeps ownership of the libpq connection. m_db gets just the raw pointer, so the counts made
    // here and the dialog's statements share one session.
    testsupport::PgConnPtr m_host;
    std::unique_ptr<platform::Database> m_db;
    std::unique_ptr<platform::Query> m_main;
    QStringList m_messages;

    // Names in query order, so comparing the list checks the sort as well as the selection. A NULL
    // name comes out as an empty string.
    QStringList nomes()
    {
        QStringList out;
        const int f = m_main->fieldByName(QStringLiteral("nome")).index();
        for (int r = 0; r < m_main->recordCount(); ++r)
            out << m_main->valueAt(r, f).toString();
        return out;
    }

    // Counts the bare table, past the filter and :minimo, so a row deleted by an injected
    // statement would show up here.
    int contaLotes() { return PQntuples(TestDatabase::exec(m_host.get(), "SELECT * FROM lote").get()); }

private slots:
    void initTestCase()
    {
        m_test = std::make_unique<TestDatabase>(QStringLiteral("filter"));
        m_host = m_test->connect();
        // Row 1 falls below the :minimo of 2 set in init, row 4 has nothing but its key for the
        // NULL cases, and the point column is a type PostgreSQL cannot compare with >.
        TestDatabase::exec(m_host.get(), R"(
            CREATE TABLE lote (codigo numeric PRIMARY KEY, nome varchar(40), dia date, peso numeric(10,2),
                               local point);
            INSERT INTO lote VALUES (1, 'Nelore', '2026-12-01', 480.5, '(1,1)'), (2, 'Gir', '2026-12-10', 390, NULL),
                                    (3, 'Angus', '2026-12-15', 520, NULL), (4, NULL, NULL, NULL, NULL);)");
        // The eight values get codes 10 to 17, above :minimo, so an unfiltered m_main shows them
        // too.
        int codigo = 10;
        for (const char *v : kHostis) {
            // Named so that the bytes stay alive while params points at them.
            const QByteArray c = QByteArray::number(codigo++);
            const char *params[] = {c.constData(), v};
            // Bound as text parameters, the values are stored unchanged, with no quoting on this
            // side that could alter what the searches must match.
            testsupport::PgResultPtr r(PQexecParams(m_host.get(), "INSERT INTO lote (codigo, nome) VALUES ($1, $2)",
                                                    2, nullptr, params, nullptr, nullptr, 0));
            QCOMPARE(PQresultStatus(r.get()), PGRES_COMMAND_OK);
        }
        m_db = std::make_unique<platform::Database>();
        m_db->setAlias(QStringLiteral("Data_Base"));
        m_db->adoptHandle(m_host.get());
        // Answers message boxes with OK and keeps their texts, so a test can compare the whole
        // list; an empty one means nothing was reported.
        DialogPoint::setMessageResponder([this](const platform::MessageRequest &r) {
            m_messages << r.text;
            return int(platform::mrOk);
        });
    }

    void cleanupTestCase()
    {
        // The responders refer to this object and to dialogs of finished tests, so they are
        // dropped before anything is destroyed.
        DialogPoint::setModalResponder({});
        DialogPoint::setMessageResponder({});
        // Users go before what they use: the query, the database object, the connection, then the
        // test database.
        m_main.reset();
        m_db.reset();
        m_host.reset();
        m_test.reset();
    }

    void init()
    {
        m_messages.clear();
        m_main = std::make_unique<platform::Query>();
        m_main->setDatabaseName(QStringLiteral("Data_Base"));
        m_main->sql().setLines(kPrincipal + kOrdem);
        // Set before open, since the statement cannot run without it. Codes 2, 3, 4 and 10 to 17
        // remain, eleven rows.
        m_main->paramByName(QStringLiteral("minimo")).setAsFloat(2);
        m_main->open();
    }

    // Chosen with the dialog's own controls: navigator, combo boxes and edit box.
    void filterKeepsTrailingOrderBy()
    {
        TF_FiltroGlobal2 f;
        DialogPoint::setModalResponder([&f](QDialog &dlg) {
            // Focus changes and typed keys depend on an active window, so the steps wait for it.
            QVERIFY(QTest::qWaitForWindowActive(&dlg));
            f.DBNavigator1->press(platform::DataNavigator::Insert);
            const TF_FiltroGlobal2::PainelCriterio &p = f.Paineis.front();
            QCOMPARE(p.DBComboBox1->currentText(), QStringLiteral("codigo")); // CampoDefault
            QCOMPARE(p.DBComboBox2->currentText(), QStringLiteral("IGUAL"));
            escolhe(p.DBComboBox1, QStringLiteral("dia"));
            escolhe(p.DBComboBox2, QStringLiteral("ENTRE"));
            p.DBEdit1->setFocus();
            // The blanks must not reach the statement: the date expected below stands between its
            // quotes without them.
            QTest::keyClicks(p.DBEdit1, QStringLiteral(" 01/12/2026 "));
            p.DBEdit2->setFocus();
            QVERIFY(!p.DBEdit2->isReadOnly());
            QTest::keyClicks(p.DBEdit2, QStringLiteral("15/12/2026"));
            // OK is clicked while DBEdit2 is still being edited, so its text has to be stored on
            // the way out; the second date in the expected statement proves it was.
            QTest::mouseClick(f.B_OK, Qt::LeftButton);
        });
        f.Filtro(*m_main);
        QVERIFY(f.OK);
        QVERIFY(f.ParametersValues.isEmpty());
        // The condition belongs between the two markers. Appended at the end it would follow ORDER
        // BY, which SQL does not accept.
        const QStringList esperado =
            kPrincipal + QStringList{QStringLiteral("/* Clausula WHERE */"), QStringLiteral("WHERE "),
                                     QStringLiteral("  \"dia\" BETWEEN TO_DATE('01/12/2026', 'DD-MM-YYYY') AND "
                                                    "TO_DATE('15/12/2026', 'DD-MM-YYYY')"),
                                     QStringLiteral("/* Clausula ORDER BY */"), QStringLiteral("ORDER BY \"peso\" DESC")};
        QCOMPARE(m_main->sql().lines(), esperado);
        QVERIFY(m_main->isActive());
        // Rewriting the statement must carry the caller's parameter over, or the reopened query
        // would lose its lower limit.
        QCOMPARE(m_main->paramByName(QStringLiteral("minimo")).asFloat(), 2.0);
        // Three dates lie in the range, but Nelore has code 1 and :minimo drops it. By peso
        // descending, Angus with 520 comes before Gir with 390; rows with a NULL date never match
        // BETWEEN.
        QCOMPARE(nomes(), (QStringList{QStringLiteral("Angus"), QStringLiteral("Gir")}));
        QVERIFY(m_messages.isEmpty());
    }

    void secondFilterReplacesFirstAndEmptyListRemovesIt()
    {
        TF_FiltroGlobal2 f;
        confirma(f, {{"E", "nome", "IGUAL", "Gir", ""}});
        f.Filtro(*m_main);
        QCOMPARE(nomes(), QStringList{QStringLiteral("Gir")});
        // The criterion for Gir is still in the list from the first call. Left there, it would be
        // combined with the two rows added next.
        f.Q_Criterio->first();
        f.Q_Criterio->deleteRecord();
        confirma(f, {{"E", "peso", "MAIOR", "400", ""}, {"OU", "nome", "NULO", "", ""}});
        f.Filtro(*m_main);
        // One marker after two filters shows that the second condition replaced the first instead
        // of being stacked on it.
        QCOMPARE(m_main->sql().lines().filter(QStringLiteral("Clausula WHERE")).size(), 1);
        // Angus passes with 520 > 400 and code 4 through its NULL name; Nelore's 480.5 would pass
        // too but for :minimo.
        QCOMPARE(nomes(), (QStringList{QString(), QStringLiteral("Angus")})); // nulls first, descending
        while (!f.Q_Criterio->isEmpty())
            f.Q_Criterio->deleteRecord();
        confirma(f, {});
        f.Filtro(*m_main);
        QVERIFY(f.OK);
        // With no criteria left the WHERE marker goes as well, although the statement had one to
        // begin with.
        QCOMPARE(m_main->sql().lines(), kPrincipal + kOrdem.mid(1));
        QCOMPARE(m_main->recordCount(), 3 + int(std::size(kHostis))); // codigo >= :minimo
    }

    void cancelLeavesStatementAndCriteria()
    {
        TF_FiltroGlobal2 f;
        // Opens the criteria before the dialog is shown, so that a row can exist beforehand and be
        // changed inside.
        f.abreCriterios();
        f.Q_Criterio->append();
        f.Q_Criterio->fieldByName(QStringLiteral("VALOR1")).setAsString(QStringLiteral("Gir"));
        f.Q_Criterio->post();
        DialogPoint::setModalResponder([&f](QDialog &) {
            f.Q_Criterio->edit();
            f.Q_Criterio->fieldByName(QStringLiteral("VALOR1")).setAsString(QStringLiteral("Angus"));
            f.Q_Criterio->post();
            QTest::mouseClick(f.B_Cancela, Qt::LeftButton);
        });
        // Taken before the call, so the comparison shows that cancelling left the open result as
        // it was.
        const int rows = m_main->recordCount();
        f.Filtro(*m_main);
        QVERIFY(!f.OK);
        QCOMPARE(m_main->sql().lines(), kPrincipal + kOrdem);
        QVERIFY(m_main->isActive());
        QCOMPARE(m_main->recordCount(), rows);
        QVERIFY(m_messages.isEmpty());
    }

    // Refused criteria: the message, and the browse form's query as it was.
    void refusedCriteria_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("operador");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("message");

        const QString data = QStringLiteral("Data Inválida!\nFormato válido : DD/MM/AAAA");
        const QString criterio = QStringLiteral("Erro no Critério de Seleção!");
        // Right in form but no such day, so a check of the pattern alone would let it through.
        QTest::newRow("invalid date") << "dia" << "IGUAL" << "31/02/2026" << data;
        // The decimal comma is refused; a number needs a point here.
        QTest::newRow("invalid number") << "peso" << "MAIOR" << "1,5" << criterio;
        QTest::newRow("statement in a number") << "peso" << "IGUAL" << "1; DELETE FROM lote" << criterio;
        // The operator and the field are both valid, but PostgreSQL has no > for points, so the
        // error comes when the statement is run.
        QTest::newRow("refused by the server") << "local" << "MAIOR" << "(1,1)" << criterio;
        // lote is the table's name, not one of the columns in the result. NULO needs no value, so
        // the field is the one thing wrong.
        QTest::newRow("field not in the query") << "lote" << "NULO" << "" << criterio;
    }

    void refusedCriteria()
    {
        QFETCH(QString, campo);
        QFETCH(QString, operador);
        QFETCH(QString, valor);
        QFETCH(QString, message);
        TF_FiltroGlobal2 f;
        // Linha keeps pointers, so the byte arrays are named here to outlive the Filtro call;
        // temporaries would be gone before the steps ran.
        const QByteArray c = campo.toUtf8(), o = operador.toUtf8(), v = valor.toUtf8();
        confirma(f, {{"E", c.constData(), o.constData(), v.constData(), ""}});
        // An invalid date leaves Filtro through a SilentAbort, while the other refusals return
        // normally with OK false. The next line tells the two apart by how the expected message
        // begins.
        const bool silent = testsupport::raised<platform::SilentAbort>([&] { f.Filtro(*m_main); }).has_value();
        QCOMPARE(silent, message.startsWith(QLatin1String("Data")));
        QCOMPARE(m_messages, QStringList{message});
        QVERIFY(!f.OK);
        QCOMPARE(m_main->sql().lines(), kPrincipal + kOrdem);
        QVERIFY(m_main->isActive());
        QCOMPARE(f.Q_Criterio->recordCount(), 1); // the criteria stay as typed
    }

    void hostileValuesAreData_data()
    {
        QTest::addColumn<QString>("value");
        for (const char *v : kHostis)
            QTest::newRow(v) << QString::fromUtf8(v);
    }

    void hostileValuesAreData()
    {
        QFETCH(QString, value);
        const QByteArray v = value.toUtf8();
        // A new dialog for each operator starts with an empty list, while m_main goes on with the
        // statement the previous pass left, whose condition must be replaced.
        for (const char *op : {"IGUAL", "CONTENDO"}) {
            TF_FiltroGlobal2 f;
            confirma(f, {{"E", "nome", op, v.constData(), ""}});
            f.Filtro(*m_main);
            QVERIFY(f.OK);
            QCOMPARE(nomes(), QStringList{value});
        }
        TF_FiltroGlobal2 f;
        // None of the values is a number, so against the numeric peso each has to be refused
        // instead of being written into the statement bare.
        confirma(f, {{"E", "peso", "IGUAL", v.constData(), ""}});
        f.Filtro(*m_main);
        QVERIFY(!f.OK);
        // A single message for three Filtro calls also shows that the two searches by nome
        // reported nothing.
        QCOMPARE(m_messages, QStringList{QStringLiteral("Erro no Critério de Seleção!")});
        // 4 + 8 = 12 rows: neither the DELETE nor the DROP held in the values took effect.
        QCOMPARE(contaLotes(), 4 + int(std::size(kHostis)));
    }

    void operatorChangeEmptiesValues()
    {
        TF_FiltroGlobal2 f;
        DialogPoint::setModalResponder([&f](QDialog &dlg) {
            QVERIFY(QTest::qWaitForWindowActive(&dlg));
            f.DBNavigator1->press(platform::DataNavigator::Insert);
            const TF_FiltroGlobal2::PainelCriterio &p = f.Paineis.front();
            escolhe(p.DBComboBox2, QStringLiteral("ENTRE"));
            p.DBEdit1->setFocus();
            QTest::keyClicks(p.DBEdit1, QStringLiteral("1"));
            p.DBEdit2->setFocus();
            QTest::keyClicks(p.DBEdit2, QStringLiteral("9"));
            // Leaving DBEdit2 ends the edit there, so both values are entered before the operator
            // changes.
            p.DBComboBox2->setFocus();
            QTest::keyClick(p.DBComboBox2, Qt::Key_Down); // any operator but ENTRE
            // An operator with one operand keeps VALOR1 and empties VALOR2; otherwise a limit the
            // user can no longer edit would stay in the row.
            QCOMPARE(f.Q_Criterio->fieldByName(QStringLiteral("VALOR1")).asString(), QStringLiteral("1"));
            QVERIFY(f.Q_Criterio->fieldByName(QStringLiteral("VALOR2")).isNull());
            p.DBEdit2->setFocus();
            QVERIFY(p.DBEdit2->isReadOnly());
            // NULO takes no operand, so VALOR1 goes too and its box becomes read-only.
            escolhe(p.DBComboBox2, QStringLiteral("NULO"));
            QVERIFY(f.Q_Criterio->fieldByName(QStringLiteral("VALOR1")).isNull());
            p.DBEdit1->setFocus();
            QVERIFY(p.DBEdit1->isReadOnly());
            QTest::mouseClick(f.B_Cancela, Qt::LeftButton);
        });
        f.Filtro(*m_main);
        QVERIFY(!f.OK);
    }

    void filter5EnterMovesOnAndOkStoresTheEdit()
    {
        TFilter5 f;
        auto *first = new QLineEdit(f.clientArea());
        auto *second = new QLineEdit(f.clientArea());
        first->move(10, 10);
        second->move(10, 40);
        QString typed;
        // typed changes on editingFinished alone, which a line edit emits on Enter or on losing
        // the focus. The Enter below leaves it empty, so the final "abc" can only come from the
        // click on SpeedButton2.
        QObject::connect(first, &QLineEdit::editingFinished, [&] { typed = first->text(); });
        DialogPoint::setModalResponder([&](QDialog &dlg) {
            QVERIFY(QTest::qWaitForWindowActive(&dlg));
            first->setFocus();
            // Enter has to move to the next edit and not accept the dialog, or the steps after it
            // would find it closed.
            QTest::keyClick(first, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), second);
            first->setFocus();
            QTest::keyClicks(first, QStringLiteral("abc"));
            QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
        });
        QCOMPARE(f.showModal(), int(platform::mrOk));
        QCOMPARE(typed, QStringLiteral("abc"));
    }
};

// Builds a main with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(tst_FilterDialog)
#include "tst_filter_dialog.moc"
