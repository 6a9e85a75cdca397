/*
 * Builds SQL text from filter criteria and search inputs, compares it with the expected text and
 * mostly runs it on a real PostgreSQL table to check which rows come back. On the filter side,
 * clausulaWhere turns criteria into a block of lines that is appended to a wrapped select. On the
 * search side, condicaoPesquisa makes one condition, and substituiCondicao and substituiOrdem put
 * conditions and sorts into a statement without disturbing the rest. The marker comments in the
 * text show those functions where each block starts. The tests share one connection and the table
 * amostra, which they only read.
 */
#include "framework/ClausulasSql.h"
#include "framework/CriterioSql.h"
#include "framework/PesquisaSql.h"
#include "tests/support/Raised.h"
#include "tests/support/TestDatabase.h"

#include <QTest>

using namespace framework;
using testsupport::TestDatabase;

Q_DECLARE_METATYPE(framework::ClasseCampo)

namespace {

// The fields a criterion may name. The class decides how a value is written: text in quotes,
// numbers bare, dates through TO_DATE. The last name holds a double quote, to test the quoting of
// identifiers.
const QList<CampoConsulta> kCampos = {
    {QStringLiteral("nome"), ClasseCampo::Texto},
    {QStringLiteral("valor"), ClasseCampo::Numero},
    {QStringLiteral("dia"), ClasseCampo::DataHora},
    {QStringLiteral("we\"ird"), ClasseCampo::Texto},
};

// The query is wrapped as a subselect so that a WHERE added after the last line can use the output
// names, the alias with the double quote included. Some tests take the middle line alone and let
// instrucaoPesquisa do the wrapping.
const QStringList kSelect = {
    QStringLiteral("SELECT * FROM ("),
    QStringLiteral("SELECT nome, valor, dia, nome AS \"we\"\"ird\" FROM amostra"),
    QStringLiteral(") consulta"),
};

} // namespace

class tst_DialogSql : public QObject {
    Q_OBJECT

private:
    // Declared before the connection, so it is destroyed after it.
    std::unique_ptr<TestDatabase> m_db;
    testsupport::PgConnPtr m_conn;

    // Joins with line breaks, as the lines stand in the statement, and lets the server run the
    // result. A syntax error in the built text therefore shows up here.
    int rowCount(const QStringList &lines)
    {
        auto r = TestDatabase::exec(m_conn.get(), lines.join(QLatin1Char('\n')).toUtf8());
        return PQntuples(r.get());
    }

    // Returns one column in the order the server sends the rows. libpq gives an empty string for
    // NULL, so the two look the same here.
    QStringList column(const QStringList &lines, int col)
    {
        auto r = TestDatabase::exec(m_conn.get(), lines.join(QLatin1Char('\n')).toUtf8());
        QStringList out;
        for (int i = 0; i < PQntuples(r.get()); ++i)
            out << QString::fromUtf8(PQgetvalue(r.get(), i, col));
        return out;
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatabase>(QStringLiteral("dialogsql"));
        m_conn = m_db->connect();
        // The expected row counts below rest on these five rows. The row of NULLs matches no
        // comparison and is found by NULO alone. Ana's date has a time of day while the others are
        // at midnight, which matters for the date tests.
        TestDatabase::exec(m_conn.get(), R"(
            CREATE TABLE amostra (nome text, valor double precision, dia timestamp(0));
            INSERT INTO amostra VALUES
              ('Ana', 10, '2026-12-01 08:00'), ('Bruno', 20.5, '2026-12-10'),
              ('O''Brien', -5, '2026-12-15'), (NULL, NULL, NULL),
              ('Anabela', 30, '2026-11-30');)");
    }

    void cleanupTestCase()
    {
        // The connection is closed first, so it is no longer open when the TestDatabase goes.
        m_conn.reset();
        m_db.reset();
    }

    void operatorBecomesSql_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("operador");
        QTest::addColumn<QString>("valor1");
        QTest::addColumn<QString>("valor2");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("rows");

        QTest::newRow("IGUAL trims text") << "nome" << "IGUAL" << "  Ana  " << ""
                                          << "  \"nome\" = 'Ana'" << 1;
        QTest::newRow("IGUAL doubles a quote") << "nome" << "IGUAL" << "O'Brien" << ""
                                               << "  \"nome\" = 'O''Brien'" << 1;
        QTest::newRow("CONTENDO") << "nome" << "CONTENDO" << "na" << ""
                                  << "  \"nome\" LIKE '%na%'" << 2;
        QTest::newRow("INICIADO") << "nome" << "INICIADO" << "Ana" << ""
                                  << "  \"nome\" LIKE 'Ana%'" << 2;
        QTest::newRow("FINALIZADO") << "nome" << "FINALIZADO" << "ela" << ""
                                    << "  \"nome\" LIKE '%ela'" << 1;
        // The list is split at the commas, and each item is trimmed and quoted by itself.
        QTest::newRow("DENTRO on strings") << "nome" << "DENTRO" << "Ana, Bruno" << ""
                                           << "  \"nome\" IN ('Ana','Bruno')" << 2;
        QTest::newRow("DENTRO on numbers") << "valor" << "DENTRO" << " 10 , 30" << ""
                                           << "  \"valor\" IN (10,30)" << 2;
        // Three rows, not four: 20.5, -5 and 30 differ from 10, while NULL <> 10 is not true in
        // SQL.
        QTest::newRow("DIFERENTE") << "valor" << "DIFERENTE" << "10" << ""
                                   << "  \"valor\" <> 10" << 3;
        QTest::newRow("MAIOR signed") << "valor" << "MAIOR" << "-5" << ""
                                      << "  \"valor\" > -5" << 3;
        QTest::newRow("MAIOR IGUAL") << "valor" << "MAIOR IGUAL" << "20.5" << ""
                                     << "  \"valor\" >= 20.5" << 2;
        QTest::newRow("MENOR") << "valor" << "MENOR" << "20.5" << ""
                               << "  \"valor\" < 20.5" << 2;
        // The operator is accepted in lower case, and a number may start with its decimal point.
        // Only -5 is at or below .5.
        QTest::newRow("MENOR IGUAL") << "valor" << "menor igual" << ".5" << ""
                                     << "  \"valor\" <= .5" << 1;
        // Days and months are padded to two digits. The bounds are midnight values and inclusive,
        // so Ana (1 December, 08:00) and Bruno (10 December, 00:00) match. A later hour on the
        // 10th would not.
        QTest::newRow("ENTRE on dates") << "dia" << "ENTRE" << "1/12/2026" << "10/12/2026"
                                        << "  \"dia\" BETWEEN TO_DATE('01/12/2026', 'DD-MM-YYYY')"
                                           " AND TO_DATE('10/12/2026', 'DD-MM-YYYY')"
                                        << 2;
        QTest::newRow("IGUAL on a date") << "dia" << "IGUAL" << "10/12/2026" << ""
                                         << "  \"dia\" = TO_DATE('10/12/2026', 'DD-MM-YYYY')" << 1;
        // The value is ignored, and the built line ends in a space that the comparison expects.
        QTest::newRow("NULO") << "nome" << "NULO" << "ignored" << ""
                              << "  \"nome\" IS NULL " << 1;
        // The user's spelling is matched without regard to case, but the SQL takes the name from
        // kCampos. A quoted "NOME" would not find the column.
        QTest::newRow("field from the list, in its own case") << "NOME" << "IGUAL" << "Ana" << ""
                                                              << "  \"nome\" = 'Ana'" << 1;
        // The double quote is doubled inside the quoted identifier, the same way kSelect writes
        // the alias.
        QTest::newRow("double quote in a field name") << "we\"ird" << "IGUAL" << "Bruno" << ""
                                                      << "  \"we\"\"ird\" = 'Bruno'" << 1;
    }

    void operatorBecomesSql()
    {
        QFETCH(QString, campo);
        QFETCH(QString, operador);
        QFETCH(QString, valor1);
        QFETCH(QString, valor2);
        QFETCH(QString, line);
        QFETCH(int, rows);

        const Criterio c{QStringLiteral("E"), campo, operador, valor1, valor2};
        const QStringList where = clausulaWhere({c}, kCampos);
        // One criterion gives three lines: the marker, "WHERE " and the condition. The connector
        // "E" does not appear, because the first row has nothing before it to connect to.
        QCOMPARE(where, (QStringList{QStringLiteral("/* Clausula WHERE */"), QStringLiteral("WHERE "), line}));
        QCOMPARE(rowCount(kSelect + where), rows);
    }

    void connectorsJoinRows()
    {
        const QList<Criterio> rows = {
            {QStringLiteral("OU"), QStringLiteral("nome"), QStringLiteral("IGUAL"), QStringLiteral("Ana"), {}},
            {QStringLiteral("OU"), QStringLiteral("valor"), QStringLiteral("MAIOR"), QStringLiteral("20"), {}},
            {QStringLiteral("E"), QStringLiteral("dia"), QStringLiteral("MENOR"), QStringLiteral("01/12/2026"), {}},
        };
        // The first row's OU is dropped and the others become OR and AND at the start of their own
        // lines.
        const QStringList where = clausulaWhere(rows, kCampos);
        QCOMPARE(where.mid(2), (QStringList{
                                   QStringLiteral("  \"nome\" = 'Ana'"),
                                   QStringLiteral("OR  \"valor\" > 20"),
                                   QStringLiteral("AND  \"dia\" < TO_DATE('01/12/2026', 'DD-MM-YYYY')"),
                               }));
        // AND binds before OR, as the user's list reads in SQL.
        QCOMPARE(column(kSelect + where, 0), (QStringList{QStringLiteral("Ana"), QStringLiteral("Anabela")}));
        // No criteria means no lines at all, not even the marker.
        QVERIFY(clausulaWhere({}, kCampos).isEmpty());
    }

    // A number may have a sign and a decimal point but no comma, exponent or further text. The
    // upper bound of ENTRE and each item of a list are checked like a single value. The last
    // column tells which exception is expected.
    void invalidCriteriaAreRefused_data()
    {
        QTest::addColumn<QString>("conector");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("operador");
        QTest::addColumn<QString>("valor1");
        QTest::addColumn<QString>("valor2");
        QTest::addColumn<bool>("isDate");

        QTest::newRow("comma decimal") << "E" << "valor" << "IGUAL" << "1,5" << "" << false;
        QTest::newRow("exponent") << "E" << "valor" << "IGUAL" << "1e3" << "" << false;
        QTest::newRow("SQL after a number") << "E" << "valor" << "IGUAL" << "1; DELETE FROM amostra" << "" << false;
        QTest::newRow("empty number") << "E" << "valor" << "MAIOR" << "  " << "" << false;
        // The filter refuses a pattern on a number, while the search accepts one by casting the
        // column to text; see searchPredicate_data.
        QTest::newRow("pattern on a number") << "E" << "valor" << "CONTENDO" << "5" << "" << false;
        QTest::newRow("bad item in a list") << "E" << "valor" << "DENTRO" << "1,x" << "" << false;
        QTest::newRow("bad upper bound") << "E" << "valor" << "ENTRE" << "1" << "9)" << false;
        QTest::newRow("field not in the query") << "E" << "nome; DROP TABLE amostra" << "IGUAL" << "a" << "" << false;
        QTest::newRow("empty field") << "E" << "" << "IGUAL" << "a" << "" << false;
        QTest::newRow("unknown operator") << "E" << "nome" << "= 'a' OR 1=1 --" << "a" << "" << false;
        // PostgreSQL text cannot hold a NUL character, and a C string would end at it.
        QTest::newRow("NUL in a text") << "E" << "nome" << "IGUAL" << QString(QChar(0)) << "" << false;
        // The format is right but February has no 31st, so the calendar is checked as well as the
        // pattern.
        QTest::newRow("day out of range") << "E" << "dia" << "IGUAL" << "31/02/2026" << "" << true;
        QTest::newRow("ISO date") << "E" << "dia" << "IGUAL" << "2026-12-01" << "" << true;
        QTest::newRow("bad upper date") << "E" << "dia" << "ENTRE" << "01/12/2026" << "x" << true;
    }

    void invalidCriteriaAreRefused()
    {
        QFETCH(QString, conector);
        QFETCH(QString, campo);
        QFETCH(QString, operador);
        QFETCH(QString, valor1);
        QFETCH(QString, valor2);
        QFETCH(bool, isDate);

        const Criterio c{conector, campo, operador, valor1, valor2};
        if (isDate) {
            // The exception type matters as much as the text: a bad date raises DataInvalida with
            // the expected format, other bad input CriterioInvalido. A false result means nothing
            // was thrown, hence the message "accepted".
            const auto e = testsupport::raised<DataInvalida>([&] { clausulaWhere({c}, kCampos); });
            QVERIFY2(e, "accepted");
            QCOMPARE(e->message(), QStringLiteral("Data Inválida!\nFormato válido : DD/MM/AAAA"));
        } else {
            const auto e = testsupport::raised<CriterioInvalido>([&] { clausulaWhere({c}, kCampos); });
            QVERIFY2(e, "accepted");
            QCOMPARE(e->message(), QStringLiteral("Erro no Critério de Seleção!"));
        }
    }

    void unknownConnectorIsRefused()
    {
        const Criterio first{{}, QStringLiteral("nome"), QStringLiteral("NULO"), {}, {}};
        // The refusal comes from this row. An empty connector on the first row is fine, as the
        // single criteria in hostileValuesAreData show.
        const Criterio second{QStringLiteral("OR 1=1 OR"), QStringLiteral("nome"), QStringLiteral("NULO"), {}, {}};
        QVERIFY_THROWS_EXCEPTION(CriterioInvalido, clausulaWhere({first, second}, kCampos));
    }

    // Each value is stored in its own row; the literal built for it must find exactly
    // that row, with IGUAL and with CONTENDO, and leave the table as it was.
    void hostileValuesAreData_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("quote") << "d'Ávila";
        QTest::newRow("closing quote and statement") << "x'; DELETE FROM hostil; --";
        QTest::newRow("comment marks") << "a /* b */ -- c";
        // In a literal that treats backslash as an escape, the backslash would take the quote into
        // the value. The builder has to give the right value for both characters together.
        QTest::newRow("backslash before quote") << "a\\'; DELETE FROM hostil; --";
        QTest::newRow("trailing backslash") << "c:\\dir\\";
        // Holds a line break and a line that looks like a sort marker, which would mislead code
        // that reads the statement line by line.
        QTest::newRow("line break and marker") << "x\n/* Clausula ORDER BY */\r\nORDER BY 1";
        QTest::newRow("non-Latin") << "Ωμέγα 牛肉 мясо";
        QTest::newRow("double quotes") << "\"nome\"";
        QTest::newRow("semicolons") << ";;;";
    }

    void hostileValuesAreData()
    {
        QFETCH(QString, value);
        // A new table for each data row, so it holds exactly the value and 'other'.
        TestDatabase::exec(m_conn.get(), "DROP TABLE IF EXISTS hostil; CREATE TABLE hostil (v text)");
        {
            const QByteArray utf8 = value.toUtf8();
            // The value is stored as a bound parameter, so it gets into the table without the
            // quoting under test. The array only points into utf8, which must live until the call
            // returns.
            const char *params[] = {utf8.constData()};
            testsupport::PgResultPtr r(PQexecParams(m_conn.get(), "INSERT INTO hostil VALUES ($1), ('other')",
                                                    1, nullptr, params, nullptr, nullptr, 0));
            QCOMPARE(PQresultStatus(r.get()), PGRES_COMMAND_OK);
        }
        const QStringList select = {QStringLiteral("SELECT * FROM ("), QStringLiteral("SELECT v FROM hostil"),
                                    QStringLiteral(") consulta")};
        const QList<CampoConsulta> campos = {{QStringLiteral("v"), ClasseCampo::Texto}};
        // The whole value serves as the pattern, so the three LIKE forms must find the same row as
        // IGUAL. Backslash is also the escape character of LIKE, so it needs care beyond the
        // quoting of the literal.
        for (const char *op : {"IGUAL", "CONTENDO", "INICIADO", "FINALIZADO"}) {
            const QStringList where =
                clausulaWhere({{{}, QStringLiteral("v"), QString::fromLatin1(op), value, {}}}, campos);
            // The literal never spans lines, so line-based rewriting stays sound.
            QCOMPARE(where.size(), 3);
            QCOMPARE(column(select + where, 0), QStringList{value});
        }
        // The same check for the search functions, which use their own operator names and build a
        // complete condition.
        for (const char *op : {"=", "Contendo", "Iniciado", "Finalizado"}) {
            const QString condicao =
                condicaoPesquisa(QStringLiteral("v"), true, CasoPesquisa::Identico, QString::fromLatin1(op), value);
            const QStringList text = substituiCondicao(instrucaoPesquisa(QStringLiteral("SELECT v FROM hostil")), condicao);
            QCOMPARE(column(text, 0), QStringList{value});
        }
        // Both rows are still there, so no part of the value ran as a statement.
        QCOMPARE(rowCount({QStringLiteral("SELECT * FROM hostil")}), 2);
    }

    // corpo is the statement without its blocks and cauda is the sort block. The old filter
    // belongs to neither, so a caller can put a new one between the two.
    void filterKeepsTrailingSortBlock_data()
    {
        QTest::addColumn<QStringList>("text");
        QTest::addColumn<QStringList>("corpo");
        QTest::addColumn<QStringList>("cauda");

        const QStringList base = {QStringLiteral("SELECT * FROM ("), QStringLiteral("SELECT 1"),
                                  QStringLiteral(") x")};
        const QString w = QStringLiteral("/* Clausula WHERE */");
        const QString o = QStringLiteral("/* Clausula ORDER BY */");
        const QString ob = QStringLiteral("ORDER BY \"a\"");
        QTest::newRow("no blocks") << base << base << QStringList{};
        // The empty WHERE marker is dropped too, since a new filter brings its own.
        QTest::newRow("sort block only") << base + QStringList{w, o, ob} << base << QStringList{o, ob};
        QTest::newRow("previous filter and sort")
            << base + QStringList{w, QStringLiteral("WHERE "), QStringLiteral("  \"a\" = 1"), o, ob} << base
            << QStringList{o, ob};
        QTest::newRow("previous filter only")
            << base + QStringList{w, QStringLiteral("WHERE "), QStringLiteral("  \"a\" = 1")} << base
            << QStringList{};
        // A value typed into the filter or search that holds a marker is data, not a block.
        QTest::newRow("sort marker inside a quoted value")
            << base + QStringList{w, QStringLiteral("WHERE "), QStringLiteral("  \"a\" = 'x ") + o + QStringLiteral("'")}
            << base << QStringList{};
        // In an E'' literal, \' is a quote inside the value, so the string runs on past the first
        // marker to the last quote. Only the marker on its own line starts the sort block.
        QTest::newRow("marker inside an escaped literal, real sort after it")
            << base + QStringList{w, QStringLiteral("WHERE "), QStringLiteral("  \"a\" = E'\\' ") + o + QStringLiteral("'"), o, ob}
            << base << QStringList{o, ob};
        QTest::newRow("filter marker inside a value of the sort block's line")
            << base + QStringList{w, QStringLiteral("WHERE "), QStringLiteral("  \"a\" LIKE '%") + w + QStringLiteral("%'")}
            << base << QStringList{};
        // PostgreSQL comments nest, so the inner marker belongs to the outer comment and the line
        // stays in the body.
        QTest::newRow("marker inside another comment")
            << base + QStringList{QStringLiteral("/* antes ") + o + QStringLiteral(" */"), w, o, ob}
            << base + QStringList{QStringLiteral("/* antes ") + o + QStringLiteral(" */")} << QStringList{o, ob};
        // A block has to follow a statement. With the marker on the first line nothing comes
        // before it, so the whole text is body.
        QTest::newRow("marker on the first line is not a block")
            << QStringList{w + QStringLiteral(" SELECT * FROM ("), QStringLiteral("SELECT 1"), QStringLiteral(") x")}
            << QStringList{w + QStringLiteral(" SELECT * FROM ("), QStringLiteral("SELECT 1"), QStringLiteral(") x")}
            << QStringList{};
    }

    void filterKeepsTrailingSortBlock()
    {
        QFETCH(QStringList, text);
        QFETCH(QStringList, corpo);
        QFETCH(QStringList, cauda);
        const TextoFiltravel t = separaFiltro(text);
        QCOMPARE(t.corpo, corpo);
        QCOMPARE(t.cauda, cauda);
    }

    // A search for a text holding the sort marker, then a sort: the condition stays
    // whole and the statement applied is the one built.
    void searchTextHoldingMarkersStaysAValue()
    {
        // The searched text holds both markers, in the reverse of the order in which the blocks
        // stand.
        const QString hostil = QStringLiteral("x ") + marcadorOrderBy() + QStringLiteral(" ") + marcadorWhere();
        QStringList text = instrucaoPesquisa(kSelect.mid(1, 1).constFirst());
        const QString condicao = condicaoPesquisa(QStringLiteral("nome"), true, CasoPesquisa::Identico,
                                                  QStringLiteral("<>"), hostil);
        text = substituiCondicao(text, condicao);
        text = substituiOrdem(text, ordemPesquisa(QStringLiteral("nome")));
        // Put in a second time, now with a real sort block behind it. The function must find the
        // old condition and replace it whole, although the condition itself contains both markers.
        text = substituiCondicao(text, condicao);
        // The first three lines are the wrapped select; the blocks start at index 3.
        QCOMPARE(text.mid(3), (QStringList{marcadorWhere(), condicao, marcadorOrderBy(),
                                           QStringLiteral("ORDER BY \"nome\"")}));
        // Four names differ from the text. The fifth row has a NULL name, which <> does not match.
        QCOMPARE(rowCount(text), 4);
    }

    void searchPredicate_data()
    {
        QTest::addColumn<QString>("operador");
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("condicao");
        QTest::addColumn<int>("rows");

        const int mai = int(CasoPesquisa::Maiusculas), min = int(CasoPesquisa::Minusculas),
                  ide = int(CasoPesquisa::Identico);
        // The text is trimmed and put in the same case as the column: " na " becomes '%NA%' and
        // finds Ana and Anabela.
        QTest::newRow("Contendo, upper case") << "Contendo" << mai << " na "
                                              << "WHERE UPPER(\"nome\") LIKE '%NA%'" << 2;
        QTest::newRow("Iniciado, lower case") << "Iniciado" << min << "ANAB"
                                              << "WHERE LOWER(\"nome\") LIKE 'anab%'" << 1;
        // Only Ana ends in "na"; Anabela ends in "la".
        QTest::newRow("Finalizado, identical") << "Finalizado" << ide << "na"
                                               << "WHERE \"nome\" LIKE '%na'" << 1;
        QTest::newRow("quote matched literally") << "=" << ide << "O'Brien"
                                                 << "WHERE \"nome\" = 'O''Brien'" << 1;
        // PostgreSQL gives a quoted literal the type of the column it is compared with, so this
        // compares numbers and finds 20.5 and 30.
        QTest::newRow("number compared as text") << ">=" << ide << "20.5"
                                                 << "WHERE \"valor\" >= '20.5'" << 2;
        QTest::newRow("<>") << "<>" << mai << "ana" << "WHERE UPPER(\"nome\") <> 'ANA'" << 3;
        // The default mode on numbers and dates compares them as typed.
        QTest::newRow("number, upper-case mode") << ">=" << mai << "20.5" << "WHERE \"valor\" >= '20.5'" << 2;
        QTest::newRow("number, lower-case mode") << "=" << min << "-5" << "WHERE \"valor\" = '-5'" << 1;
        // LIKE needs text, so the column is cast. The digit 0 occurs in 10, 20.5 and 30.
        QTest::newRow("pattern on a number") << "Contendo" << mai << "0" << "WHERE \"valor\"::text LIKE '%0%'" << 3;
        // The cast writes the year first, so the pattern finds the 10th and the 15th of December
        // but not the 1st.
        QTest::newRow("pattern on a date") << "Iniciado" << mai << "2026-12-1"
                                           << "WHERE \"dia\"::text LIKE '2026-12-1%'" << 2;
    }

    void searchPredicate()
    {
        QFETCH(QString, operador);
        QFETCH(int, caso);
        QFETCH(QString, texto);
        QFETCH(QString, condicao);
        QFETCH(int, rows);
        QString coluna = QStringLiteral("nome");
        // The data has no column for the field; it is read from the expected condition. A
        // condition naming neither "valor" nor "dia" is on nome, the one text field here, which
        // also decides the second argument below.
        for (const char *outra : {"valor", "dia"})
            if (condicao.contains(QLatin1String(outra)))
                coluna = QString::fromLatin1(outra);
        const QString made = condicaoPesquisa(coluna, coluna == QLatin1String("nome"), CasoPesquisa(caso), operador, texto);
        QCOMPARE(made, condicao);
        // Puts the condition into a wrapped statement and runs it, so a correct-looking text that
        // the server refuses would still fail.
        QCOMPARE(rowCount(substituiCondicao(instrucaoPesquisa(kSelect.mid(1, 1).constFirst()), made)), rows);
    }

    void searchRefusesUnknownOperator()
    {
        // The operator must be one of the known ones, as it goes into the SQL as it is and not as
        // a quoted value.
        QVERIFY_THROWS_EXCEPTION(platform::Error, predicadoPesquisa(QStringLiteral("= '' OR 1=1 --"), QStringLiteral("x")));
    }

    void searchRewritesKeepOneConditionAndOneOrder()
    {
        // Starts with both blocks empty, then sets each one twice. The second call must replace
        // what the first wrote.
        QStringList text = kSelect + QStringList{marcadorWhere(), marcadorOrderBy()};
        text = substituiCondicao(text, QStringLiteral("WHERE UPPER(\"nome\") LIKE 'A%'"));
        text = substituiOrdem(text, QStringLiteral("ORDER BY \"valor\""));
        text = substituiCondicao(text, QStringLiteral("WHERE UPPER(\"nome\") LIKE '%A'"));
        text = substituiOrdem(text, QStringLiteral("ORDER BY \"nome\""));
        // The text is compared because the rows alone would not tell: 'A%' and '%A' both find Ana
        // and Anabela.
        QCOMPARE(text.mid(kSelect.size()), (QStringList{marcadorWhere(), QStringLiteral("WHERE UPPER(\"nome\") LIKE '%A'"),
                                                        marcadorOrderBy(), QStringLiteral("ORDER BY \"nome\"")}));
        QCOMPARE(column(text, 0), (QStringList{QStringLiteral("Ana"), QStringLiteral("Anabela")}));
    }
};

QTEST_GUILESS_MAIN(tst_DialogSql)
#include "tst_dialog_sql.moc"
