// The herd movement of a bulletin against the demonstration purchases of December
// 2026 (server/demo/40_compras_gado.sql). Entries are the head on the producers'
// invoices of the day's received orders, worked out by hand beside each case.
#include "bulletin/model/MovimentacaoGado.h"
#include "bulletin/model/SelecaoImpressao.h"
#include "platform/db/Query.h"
#include "platform/db/Record.h"
#include "tests/support/ModuleDatabase.h"

#include <QTest>

class tst_MovimentacaoGado : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testsupport::ModuleDatabase> m_base;

    void exec(const QString &sql) { m_base->exec(sql); }

    // The selection of the bulletin of a day, group and type of company 1 or 2.
    bulletin::SelecaoImpressao selecao(int empresa, const QString &dia, int grupo, const QString &tipo,
                                       const QString &escolha, int agrupado)
    {
        platform::Query q;
        q.setDatabase(&m_base->database());
        q.sql().setText(QStringLiteral("SELECT * FROM kolta_pec.boletim_abate WHERE codigo_empresa = %1"
                                       " AND data = '%2' AND id_grupo_especie = %3 AND tipo_abate = '%4'")
                            .arg(empresa).arg(dia).arg(grupo).arg(tipo));
        q.open();
        bulletin::SelecaoImpressao s;
        s.boletim = platform::Record::fromCurrent(q);
        s.empresa.setValue(QStringLiteral("CODIGO_EMPRESA"), double(empresa));
        s.empresa.setValue(QStringLiteral("UF"), QStringLiteral("SP"));
        s.tipoAbateEscolha = escolha;
        s.agrupado = agrupado;
        return s;
    }

private slots:
    void initTestCase()
    {
        m_base = std::make_unique<testsupport::ModuleDatabase>(QStringLiteral("movimentacao"));
        // 01/12: numbers 1 BOVINOS, 2 BUBALINOS; 02/12: 3 BOVINOS; 03/12: third party
        // of company 1 and own slaughter of company 2.
        for (const char *call : {"CALL pkg_boletim_abate.gerar_boletim_abate('2026-12-01', 1, 1, 'P')",
                                 "CALL pkg_boletim_abate.gerar_boletim_abate('2026-12-02', 1, 1, 'P')",
                                 "CALL pkg_boletim_abate.gerar_boletim_abate('2026-12-03', 1, 1, 'T')",
                                 "CALL pkg_boletim_abate.gerar_boletim_abate('2026-12-03', 2, 0, 'P')"})
            exec(QString::fromLatin1(call));
    }

    void movement_data()
    {
        QTest::addColumn<int>("empresa");
        QTest::addColumn<QString>("dia");
        QTest::addColumn<int>("grupo");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("escolha");
        QTest::addColumn<int>("agrupado");
        QTest::addColumn<QString>("preparo");    // balances and exits stored before
        QTest::addColumn<double>("abatidos");
        QTest::addColumn<QString>("anterior");   // NUMERO_ANO of the previous bulletin
        // A, own state, other states, B, C, D, E
        QTest::addColumn<QList<double>>("figuras");

        // 101 SP 20; 102 MS 15+10, 103 GO 10.
        QTest::newRow("first bulletin of its chain")
            << 1 << "2026-12-01" << 1 << "P" << "P" << 1
            << "UPDATE kolta_pec.boletim_abate SET qtde_saida_empe = 3, quantidade_saida1 = 2"
               " WHERE data = '2026-12-01' AND id_grupo_especie = 1"
            << 55.0 << "" << QList<double>{0, 20, 35, 55, 55, 60, -5};
        // 107 SP 8; 105 MT 12, 106 PR 5; 112 has no receipt.
        QTest::newRow("previous with a null balance")
            << 1 << "2026-12-02" << 1 << "P" << "P" << 1 << "" << 25.0 << "001/2026"
            << QList<double>{0, 8, 17, 25, 25, 25, 0};
        // Number 2 (the day before's buffalo) is not this bulletin's previous one.
        QTest::newRow("previous balance of the same group")
            << 1 << "2026-12-02" << 1 << "P" << "P" << 1
            << "UPDATE kolta_pec.boletim_abate SET saldo_proximo_boletim = CASE numero WHEN 1 THEN 7 ELSE 100 END"
               " WHERE data = '2026-12-01';"
               "UPDATE kolta_pec.boletim_abate SET qtde_saida_empe = 1, quantidade_saida1 = 2, quantidade_saida2 = 4"
               " WHERE data = '2026-12-02'"
            << 20.0 << "001/2026" << QList<double>{7, 8, 17, 25, 32, 27, 5};
        // 104 SP buffalo 6+4.
        QTest::newRow("other group of the day")
            << 1 << "2026-12-01" << 2 << "P" << "P" << 1 << "" << 10.0 << ""
            << QList<double>{0, 10, 0, 10, 10, 10, 0};
        // The browser's flag 0 on a bulletin stored per group: every species of the day.
        QTest::newRow("all species under the browser's flag")
            << 1 << "2026-12-01" << 1 << "P" << "P" << 0 << "" << 65.0 << ""
            << QList<double>{0, 30, 35, 65, 65, 65, 0};
        // Under "Todos" a bulletin reads the purchases of its own type.
        QTest::newRow("own bulletin under all types")
            << 1 << "2026-12-02" << 1 << "P"
            << "0" << 1 << "" << 25.0 << "001/2026" << QList<double>{0, 8, 17, 25, 25, 25, 0};
        // 109 SP 5, 108 MG 10.
        QTest::newRow("third-party bulletin under all types")
            << 1 << "2026-12-03" << 1 << "T"
            << "0" << 1 << "" << 15.0 << "" << QList<double>{0, 5, 10, 15, 15, 15, 0};
        // All species of company 2: 110 SP 10, 111 MS 12; company 1's day not counted.
        QTest::newRow("all species of a second company")
            << 2 << "2026-12-03" << 1 << "P" << "P" << 0 << "" << 22.0 << ""
            << QList<double>{0, 10, 12, 22, 22, 22, 0};
    }

    void movement()
    {
        QFETCH(int, empresa);
        QFETCH(QString, dia);
        QFETCH(int, grupo);
        QFETCH(QString, tipo);
        QFETCH(QString, escolha);
        QFETCH(int, agrupado);
        QFETCH(QString, preparo);
        QFETCH(double, abatidos);
        QFETCH(QString, anterior);
        QFETCH(QList<double>, figuras);
        exec(QStringLiteral("UPDATE kolta_pec.boletim_abate SET saldo_proximo_boletim = NULL, qtde_saida_empe = NULL,"
                            " quantidade_saida1 = NULL, quantidade_saida2 = NULL"));
        if (!preparo.isEmpty())
            exec(preparo);

        const bulletin::MovimentacaoGado m =
            bulletin::CalculaMovimentacao(selecao(empresa, dia, grupo, tipo, escolha, agrupado), abatidos);

        QCOMPARE(m.temAnterior, !anterior.isEmpty());
        QCOMPARE(m.numeroAnoAnterior, anterior);
        const QList<double> obtido{m.saldoAnterior,  m.entradaMesmaUF, m.entradaOutrasUF, m.somaEntradas,
                                   m.subtotalEntradas, m.somaSaidas,   m.saldoProximo};
        QCOMPARE(obtido, figuras);
        QCOMPARE(m.qtdeAbatida, abatidos);
    }

    // Entry invoices of the day by the farm's state: 01/12 BOVINOS 5001 SP 20, 5002 MS
    // 15 + 10, 5003 GO 10 (5000's settlement is cancelled); 02/12 5010 MT 12, 5011 PR 5,
    // 5012 SP 8 (5013 is a complement).
    void slaughteredOfTheDay_data()
    {
        QTest::addColumn<QString>("dia");
        QTest::addColumn<int>("grupo");
        QTest::addColumn<double>("abatidos");
        QTest::newRow("own and other states") << "2026-12-01" << 1 << 55.0;
        QTest::newRow("other group of the day") << "2026-12-01" << 2 << 10.0;
        QTest::newRow("complement not counted") << "2026-12-02" << 1 << 25.0;
    }

    void slaughteredOfTheDay()
    {
        QFETCH(QString, dia);
        QFETCH(int, grupo);
        QFETCH(double, abatidos);
        const bulletin::SelecaoImpressao s = selecao(1, dia, grupo, "P", "P", 1);
        QCOMPARE(bulletin::QtdeAbatida(s), abatidos);
        // Read in the movement's own statement, as the detail reads it.
        QCOMPARE(bulletin::CalculaMovimentacao(s).qtdeAbatida, abatidos);
    }

    void exitsRecomputedFromTypedFigures()
    {
        bulletin::MovimentacaoGado m;
        m.subtotalEntradas = 40;
        m.qtdeAbatida = 30;
        m.defineSaidas(2, 0, 5);
        QCOMPARE(m.somaSaidas, 37.0);
        QCOMPARE(m.saldoProximo, 3.0);
        m.defineSaidas(0, 0, 0);
        QCOMPARE(m.somaSaidas, 30.0);
        QCOMPARE(m.saldoProximo, 10.0);
    }
};

QTEST_MAIN(tst_MovimentacaoGado)
#include "tst_MovimentacaoGado.moc"
