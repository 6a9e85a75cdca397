// The browser's statements on the demonstration data: the company list, the bulletin
// list by slaughter type, the day's entry-invoice lines by locality, the shown number
// and the generation call.
#include "bulletin/model/EntradasDia.h"
#include "bulletin/model/GeracaoBoletim.h"
#include "bulletin/model/ListaBoletins.h"
#include "bulletin/model/NumeroAno.h"
#include "bulletin/model/SelecaoImpressao.h"
#include "platform/core/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "tests/support/TestDatabase.h"

#include <QTest>

using namespace bulletin;
using platform::Query;
using testsupport::TestDatabase;

namespace {

// Fixed days, so that the expected numbers do not depend on the date of the run.
const QDate dia1(2026, 12, 1);
const QDate dia3(2026, 12, 3);

// Reads the first column of the first row straight from the connection, past any dataset's cached
// rows. Text that is not a number counts as 0.
int conta(PGconn *c, const QByteArray &sql)
{
    return QByteArray(PQgetvalue(TestDatabase::exec(c, sql).get(), 0, 0)).toInt();
}

} // namespace

// One database copy serves the whole class, and Qt Test runs the slots in the order they are
// declared. The list test needs the bulletin numbered 1000, which the later write test deletes, so
// those two cannot change places.
class tst_ListaBoletins : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_test;
    // Owns the connection that m_db works on. Members are destroyed in reverse order, so m_db goes
    // before this one, and this one before the test database.
    testsupport::PgConnPtr m_host;
    platform::Database m_db;

    // Gives a query that is still closed and finds its connection by alias; the caller sets the
    // parameters and opens it.
    std::unique_ptr<Query> consulta(const QStringList &linhas)
    {
        auto q = std::make_unique<Query>();
        q->setDatabaseName(QStringLiteral("Data_Base"));
        q->sql().setLines(linhas);
        return q;
    }

private slots:
    void initTestCase()
    {
        m_test = std::make_unique<TestDatabase>("listaboletins");
        m_host = m_test->connect();
        // The alias is how the queries of the module and of these tests find this connection, so
        // it is set before the first statement runs.
        m_db.setAlias(QStringLiteral("Data_Base"));
        m_db.adoptHandle(m_host.get());
        // Fixtures: the first day's own slaughter per species group, the third day's
        // third-party slaughter, and a bulletin of that day whose type was not recorded.
        GeraBoletinsDia(dia1, 1, 1, QStringLiteral("P"));
        // Numbering starts again for this type: its first bulletin is 001/2026 although the own
        // slaughter already has one of that number.
        GeraBoletinsDia(dia3, 1, 1, QStringLiteral("T"));
        // Inserted directly because the generation call takes a type, and this row must have none.
        // The number 1000 also puts a four-digit number through the list.
        TestDatabase::exec(m_host.get(),
            "INSERT INTO kolta_pec.boletim_abate (codigo_empresa, data, numero, ano, id_grupo_especie,"
            " agrupado_grupo_especie, tipo_abate) VALUES (1, '2026-12-03', 1000, 2026, 2, NULL, NULL)");
    }

    // The connection belongs to m_host, so m_db gives up the handle here instead of keeping it
    // until it is destroyed.
    void cleanupTestCase() { m_db.dropHandle(); }

    void numeroAnoKeepsEveryDigit_data()
    {
        // Three digits are a minimum width, not a limit: 7 is padded to 007, while 1000 and 123456
        // keep all their digits.
        QTest::addColumn<double>("numero");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("one digit") << 7.0 << "007/2026";
        QTest::newRow("three digits") << 100.0 << "100/2026";
        QTest::newRow("four digits") << 1000.0 << "1000/2026";
        QTest::newRow("six digits") << 123456.0 << "123456/2026";
    }

    // Holds the C++ function and the SQL expression to the same text, so a change of format in one
    // of them alone fails here.
    void numeroAnoKeepsEveryDigit()
    {
        QFETCH(double, numero);
        QFETCH(QString, esperado);
        QCOMPARE(NumeroAno(numero, 2026), esperado);
        // numeric(6) takes up to 999999, enough for the longest number in the data.
        auto q = consulta({QStringLiteral("SELECT ") + NumeroAnoSql(QStringLiteral("CAST(:N AS numeric(6))"), QStringLiteral("'2026'"))
                           + QStringLiteral(" NUMERO_ANO")});
        q->paramByName(QStringLiteral("N")).setAsFloat(numero);
        q->open();
        QCOMPARE(q->fieldByName(QStringLiteral("NUMERO_ANO")).asString(), esperado);
    }

    // RAZAO_SOCIAL carries the code in front of the name for display, while RAZAO_EMPRESA is the
    // bare name. The first row is company 1 and the second is company 2.
    void empresaListsPermittedCompaniesByName()
    {
        auto q = consulta(SqlEmpresa());
        q->open();
        QCOMPARE(q->recordCount(), 2);
        QCOMPARE(q->fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString(),
                 QStringLiteral("( 01) FRIGORÍFICO VALE DO PARANAPANEMA LTDA"));
        QCOMPARE(q->fieldByName(QStringLiteral("RAZAO_EMPRESA")).asString(),
                 QStringLiteral("FRIGORÍFICO VALE DO PARANAPANEMA LTDA"));
        QCOMPARE(q->fieldByName(QStringLiteral("ENDERECO")).asString(), QStringLiteral("RODOVIA RAPOSO TAVARES, KM 572"));
        q->next();
        QCOMPARE(q->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat(), 2.0);
        // Only the presence of these columns is checked, not their values.
        for (const char *campo : {"UF", "CIDADE", "CAE", "CNAE", "CGC", "INSCRICAO_ESTADUAL", "PORTARIA_CAT", "ANO_PORTARIA_CAT"})
            QVERIFY2(q->findField(QString::fromLatin1(campo)), campo);
    }

    // The choice is "P", "T" or "0" for both types. The expected numbers stand in text order,
    // because the test sorts what it reads.
    void listaFollowsSlaughterType_data()
    {
        QTest::addColumn<QString>("escolha");
        QTest::addColumn<QDate>("ate");
        QTest::addColumn<QStringList>("numeros");
        QTest::newRow("own, first day") << "P" << dia1 << QStringList{"001/2026", "002/2026"};
        // The bulletin without a type counts as own slaughter, never as third-party.
        QTest::newRow("own, both days") << "P" << dia3 << QStringList{"001/2026", "002/2026", "1000/2026"};
        QTest::newRow("third party") << "T" << dia3 << QStringList{"001/2026"};
        // 001/2026 appears twice, once as own and once as third-party slaughter: a number alone
        // does not identify a bulletin.
        QTest::newRow("all") << "0" << dia3 << QStringList{"001/2026", "001/2026", "002/2026", "1000/2026"};
    }

    void listaFollowsSlaughterType()
    {
        QFETCH(QString, escolha);
        QFETCH(QDate, ate);
        QFETCH(QStringList, numeros);
        Query mainTable;
        platform::UpdateSql upd;
        mainTable.setDatabaseName(QStringLiteral("Data_Base"));
        PreparaListaBoletins(mainTable, upd);
        ParametrosListaBoletins(mainTable, 1, dia1, ate, escolha);
        mainTable.open();
        QStringList vistos;
        for (mainTable.first(); !mainTable.eof(); mainTable.next()) {
            vistos << mainTable.fieldByName(QStringLiteral("NUMERO_ANO")).asString();
            // Also holds for the hand-made bulletin that has a species group but no recorded
            // grouping.
            QVERIFY(!mainTable.fieldByName(QStringLiteral("DESCRICAO_GRUPO_ESPECIE")).asString().isEmpty());
        }
        // Compares which bulletins are listed, not the order in which the list shows them.
        vistos.sort();
        QCOMPARE(vistos, numeros);
        for (const char *coluna : {"ID_BOLETIM_ABATE", "AGRUPADO_GRUPO_ESPECIE", "TIPO_ABATE", "SALDO_PROXIMO_BOLETIM", "OBSERVACAO"})
            QVERIFY2(mainTable.findField(QString::fromLatin1(coluna)), coluna);
    }

    // With cached updates, post changes only the local copy. applyUpdates sends the change through
    // the statements held by upd, and commitUpdates then clears the cache. The counts go to the
    // table directly, so they show what reached the server.
    void listaWritesEditsAndDeletesThroughItsUpdates()
    {
        Query mainTable;
        platform::UpdateSql upd;
        mainTable.setDatabaseName(QStringLiteral("Data_Base"));
        mainTable.setCachedUpdates(true);
        mainTable.setUpdateObject(&upd);
        PreparaListaBoletins(mainTable, upd);
        // The choice "0" is needed here with a single day: the list holds the untyped bulletin
        // next to the third-party one.
        ParametrosListaBoletins(mainTable, 1, dia3, dia3, QStringLiteral("0"));
        mainTable.open();
        QVERIFY(mainTable.locate(QStringLiteral("NUMERO"), 1000));
        mainTable.edit();
        mainTable.fieldByName(QStringLiteral("OBSERVACAO")).setAsString(QStringLiteral("SEM TIPO"));
        mainTable.post();
        mainTable.applyUpdates();
        mainTable.commitUpdates();
        QCOMPARE(conta(m_host.get(), "SELECT count(*) FROM kolta_pec.boletim_abate WHERE observacao = 'SEM TIPO'"), 1);
        // Acts on the same bulletin, since the cursor has not moved since the edit. From here on
        // number 1000 no longer exists.
        mainTable.deleteRecord();
        mainTable.applyUpdates();
        mainTable.commitUpdates();
        QCOMPARE(conta(m_host.get(), "SELECT count(*) FROM kolta_pec.boletim_abate WHERE numero = 1000"), 0);
    }

    // With agrupado 1 only the given species group counts. With 0 the group is ignored: the "all
    // species" row passes group 1 and still expects the buffalo invoice 5004. An invoice is
    // repeated once for each of its lines, and the head totals add up, 20 + 10 = 30.
    void entradasSplitByLocality_data()
    {
        QTest::addColumn<bool>("mesmaUF");
        QTest::addColumn<int>("agrupado");
        QTest::addColumn<double>("grupo");
        QTest::addColumn<QList<double>>("notas");   // SEQUENCIAL_NOTA_ENTRADA, in order
        QTest::addColumn<double>("totalAbatido");
        // The cancelled settlement's invoice 5000 and the complement never appear.
        QTest::newRow("own state, cattle") << true << 1 << 1.0 << QList<double>{5001} << 20.0;
        QTest::newRow("own state, buffalo") << true << 1 << 2.0 << QList<double>{5004, 5004} << 10.0;
        QTest::newRow("own state, all species") << true << 0 << 1.0 << QList<double>{5001, 5004, 5004} << 30.0;
        QTest::newRow("other states, cattle") << false << 1 << 1.0 << QList<double>{5002, 5002, 5003} << 35.0;
        // With no lines the loop in the test does not run, so the 0.0 is not compared with
        // anything.
        QTest::newRow("other states, buffalo") << false << 1 << 2.0 << QList<double>{} << 0.0;
    }

    void entradasSplitByLocality()
    {
        QFETCH(bool, mesmaUF);
        QFETCH(int, agrupado);
        QFETCH(double, grupo);
        QFETCH(QList<double>, notas);
        QFETCH(double, totalAbatido);
        auto empresa = consulta(SqlEmpresa());
        empresa->open();
        SelecaoImpressao selecao;
        // Takes the first company of the list, company 1, whose state separates the two
        // statements.
        selecao.empresa = platform::Record::fromCurrent(*empresa);
        selecao.boletim.setValue(QStringLiteral("DATA"), dia1);
        selecao.boletim.setValue(QStringLiteral("ID_GRUPO_ESPECIE"), grupo);
        selecao.boletim.setValue(QStringLiteral("CODIGO_EMPRESA"), 1.0);
        selecao.agrupado = agrupado;
        selecao.tipoAbateEscolha = QStringLiteral("P");
        auto q = consulta(mesmaUF ? SqlMesmaUF() : SqlOutrasUF());
        ParametrosEntradasDia(*q, selecao);
        q->open();
        QList<double> vistas;
        for (q->first(); !q->eof(); q->next()) {
            vistas << q->fieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).asFloat();
            // The total belongs to the whole selection and is repeated on each line, so every row
            // must show the same figure.
            QCOMPARE(q->fieldByName(QStringLiteral("TOTAL_ABATIDO")).asFloat(), totalAbatido);
            QVERIFY(q->fieldByName(QStringLiteral("PESO")).asFloat() > 0);
        }
        QCOMPARE(vistas, notas);
    }

    // Builds the selection by hand with just the fields set below; the grouping and the type
    // choice keep the defaults of SelecaoImpressao.
    void outrasUFAddsOriginIcmsToTheValue()
    {
        SelecaoImpressao selecao;
        selecao.empresa.setValue(QStringLiteral("CODIGO_EMPRESA"), 1.0);
        selecao.empresa.setValue(QStringLiteral("UF"), QStringLiteral("SP"));
        selecao.boletim.setValue(QStringLiteral("DATA"), dia1);
        selecao.boletim.setValue(QStringLiteral("ID_GRUPO_ESPECIE"), 1.0);
        auto q = consulta(SqlOutrasUF());
        ParametrosEntradasDia(*q, selecao);
        q->open();
        QVERIFY(q->locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 5003));
        QCOMPARE(q->fieldByName(QStringLiteral("TOTAL_ITEM")).asFloat(), 37000.0);
        // The ICMS is added on top of the item total: 37000.00 + 2560.25 = 39560.25, which over 10
        // head gives the unit value checked below.
        QCOMPARE(q->fieldByName(QStringLiteral("VALOR_TOTAL")).asFloat(), 37000.0 + 2560.25);
        // 3.956,025 a head, rounded with the line; the credit is the producer's ICMS
        // (special regime, no discount) under 7 % of the taxed value.
        QCOMPARE(q->fieldByName(QStringLiteral("VALOR_UNITARIO")).asFloat(), 3956.03);
        QCOMPARE(q->fieldByName(QStringLiteral("VALOR_CREDITO")).asFloat(), 2560.25);
        QCOMPARE(q->fieldByName(QStringLiteral("REGIME_ESPECIAL")).asFloat(), 1.0);
        QCOMPARE(q->fieldByName(QStringLiteral("NOTA_ENTRADA")).asFloat(), 5003.0);
    }

    // Tries a null date and then a company without data, 99. The count is taken at the start, so
    // the test does not depend on how many bulletins the earlier ones left.
    void generationRefusedLeavesNothing()
    {
        const int antes = conta(m_host.get(), "SELECT count(*) FROM kolta_pec.boletim_abate");
        QVERIFY_THROWS_EXCEPTION(platform::DatabaseError, GeraBoletinsDia(QDate(), 1, 1, QStringLiteral("P")));
        QVERIFY_THROWS_EXCEPTION(platform::DatabaseError, GeraBoletinsDia(dia1, 99, 1, QStringLiteral("P")));
        QCOMPARE(conta(m_host.get(), "SELECT count(*) FROM kolta_pec.boletim_abate"), antes);
        // The shared session is usable afterwards and no transaction was left open.
        QVERIFY(!m_db.inTransaction());
    }
};

// Starts a core application without a GUI, as these tests create no widgets.
QTEST_GUILESS_MAIN(tst_ListaBoletins)
#include "tst_ListaBoletins.moc"
