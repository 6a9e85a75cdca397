// Producers' invoice numbers written as ranges, and what the routine keeps from the
// invoices, on the demonstration purchases (server/demo/40_compras_gado.sql).
#include "bulletin/model/ConcatenaNFP.h"
#include "platform/db/Database.h"
#include "tests/support/TestDatabase.h"

#include <QTest>

using testsupport::TestDatabase;

// Checks the range text on plain number lists, then the whole result of Concatena_NFP against a
// test database. The connection is made once and shared by the test rows, which only read from it.
class tst_ConcatenaNFP : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_test;
    testsupport::PgConnPtr m_conn;
    // Works on the handle that m_conn owns. Declared last, it is destroyed before the connection
    // and the test database.
    platform::Database m_db;

private slots:
    void initTestCase()
    {
        m_test = std::make_unique<TestDatabase>(QStringLiteral("concatena_nfp"));
        m_conn = m_test->connect();
        m_db.setAlias(QStringLiteral("Data_Base"));
        m_db.adoptHandle(m_conn.get());
    }

    // adoptHandle was given m_conn.get(), so the handle is let go here and m_conn stays the one
    // that closes it.
    void cleanupTestCase() { m_db.dropHandle(); }

    void ranges_data()
    {
        QTest::addColumn<QList<double>>("numeros");
        QTest::addColumn<QString>("texto");
        // Neighbours join as "first a last" and groups are linked by " e ". Two numbers are enough
        // for a range: 107 and 108 give "107 a 108".
        QTest::newRow("runs and single numbers") << QList<double>{101, 102, 103, 105, 107, 108}
                                                 << "101 a 103 e 105 e 107 a 108";
        QTest::newRow("one number") << QList<double>{55} << "55";
        // An empty list gives "0", not an empty text; invoicesOfAnOrder uses that "0" to tell that
        // nothing was found.
        QTest::newRow("no invoice") << QList<double>{} << "0";
    }

    void ranges()
    {
        QFETCH(QList<double>, numeros);
        QFETCH(QString, texto);
        QCOMPARE(bulletin::FaixasNumeros(numeros), texto);
    }

    void invoicesOfAnOrder_data()
    {
        QTest::addColumn<double>("ordem");
        QTest::addColumn<double>("produtor");
        QTest::addColumn<double>("fazenda");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("uf");
        QTest::addColumn<QList<double>>("somas");   // base, ICMS, rate of the last
        // 450-452 and 460-461 in MT; 7.614 x 2 + 5.076 x 3; 532,98 x 2 + 355,32 x 3.
        QTest::newRow("two runs") << 105.0 << 6.0 << 6.0 << "P" << "450 a 452 e 460 a 461" << "MT"
                                  << QList<double>{30456, 2131.92, 7};
        // 12 % of 20.370,00 is 2.444,40.
        QTest::newRow("one invoice") << 106.0 << 8.0 << 8.0 << "P" << "9001" << "PR"
                                     << QList<double>{20370, 2444.40, 12};
        // Same order, producer and farm as the first row; the type alone leaves it without
        // invoices, so the state is empty and the sums are zero.
        QTest::newRow("other slaughter type") << 105.0 << 6.0 << 6.0 << "T" << "0" << ""
                                              << QList<double>{0, 0, 0};
    }

    void invoicesOfAnOrder()
    {
        QFETCH(double, ordem);
        QFETCH(double, produtor);
        QFETCH(double, fazenda);
        QFETCH(QString, tipo);
        QFETCH(QString, texto);
        QFETCH(QString, uf);
        QFETCH(QList<double>, somas);
        const bulletin::NotasProdutor n = bulletin::Concatena_NFP(ordem, produtor, fazenda, tipo);
        QCOMPARE(n.texto, texto);
        QCOMPARE(n.UF_NFP, uf);
        QCOMPARE((QList<double>{n.TotalBaseNFP_OC, n.TotalIcmsNFP_OC, n.AliquotaIcmsNFP}), somas);
        // The issue date must be valid exactly when an invoice was found.
        QCOMPARE(n.DataEmissaoNFP.isValid(), texto != QLatin1String("0"));
    }
};

QTEST_MAIN(tst_ConcatenaNFP)
#include "tst_ConcatenaNFP.moc"
