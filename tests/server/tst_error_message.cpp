// pkg_erro.mensagem_erro on errors the server really raises - in the terse and
// the verbose form of the client's message and as the primary text alone - and
// on texts that are not server errors.

#include "tests/server/ServerTestSession.h"

#include <QElapsedTimer>
#include <QTest>

#include <memory>

using testsupport::PgConnPtr;
using testsupport::TestDatabase;

// Provokes real PostgreSQL errors through a shared connection, passes the resulting text back to
// the server for translation, and compares the answer with a fixed Portuguese sentence. Qt Test
// calls initTestCase first and cleanupTestCase last, and fills each test's rows from the slot with
// the same name plus _data. Rows with a statement are checked under both verbosity settings, while
// raw texts go straight to the translation. The provoking statements fail, so they store nothing
// and can be repeated on the same connection.
class ErrorMessageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void serverErrorBecomesPlainSentence_data();
    void serverErrorBecomesPlainSentence();
    void otherTextComesBackWithoutTechnicalParts_data();
    void otherTextComesBackWithoutTechnicalParts();
    void longWrappedTextTakesLinearTime_data();
    void longWrappedTextTakesLinearTime();

private:
    QString translate(const QByteArray &raw) const
    {
        return servertest::scalarWithText(m_conn.get(), "select pkg_erro.mensagem_erro($1) mensagem", raw);
    }

    // Declared before the connection because members are destroyed in reverse order: m_conn is
    // released first even when cleanupTestCase has not run.
    std::unique_ptr<TestDatabase> m_db;
    PgConnPtr m_conn;
};

void ErrorMessageTest::initTestCase()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral("errors"));
    m_conn = m_db->connect();
    // A species group that only a species refers to.
    TestDatabase::exec(m_conn.get(), "INSERT INTO kolta_pec.grupo_especie (id_grupo_especie, descricao) VALUES (77, 'TESTE')");
    // The group must be stored before this species, which refers to it. This row is what makes the
    // server refuse to delete group 77 later.
    TestDatabase::exec(m_conn.get(), "INSERT INTO kolta_pec.especie_gado (id_especie_gado, descricao, id_grupo_especie)"
                                     " VALUES (770, 'TESTE', 77)");
}

void ErrorMessageTest::cleanupTestCase()
{
    // The connection goes before the TestDatabase it was opened from.
    m_conn.reset();
    m_db.reset();
}

void ErrorMessageTest::serverErrorBecomesPlainSentence_data()
{
    QTest::addColumn<QByteArray>("statement");
    QTest::addColumn<QByteArray>("sqlState");
    QTest::addColumn<QString>("expected");

    // Nothing here inserts SP, so the row relies on the new database already holding that state.
    QTest::newRow("duplicate key")
        << QByteArray("INSERT INTO kolta_mat.estado (uf, descricao) VALUES ('SP', 'SÃO PAULO')")
        << QByteArray("23505") << QStringLiteral("Já existe um registro em Estados com o mesmo valor de UF.");
    // The two rows differ only in numero (991 and 992), so that column cannot be what collides.
    // TIPO_ABATE is not supplied, yet belongs to the violated key and so appears in the sentence.
    QTest::newRow("second bulletin of a day")
        << QByteArray("INSERT INTO kolta_pec.boletim_abate (codigo_empresa, data, numero, ano, id_grupo_especie)"
                      " VALUES (1, DATE '2026-03-05', 991, 2026, 77), (1, DATE '2026-03-05', 992, 2026, 77)")
        << QByteArray("23505")
        << QStringLiteral("Já existe um registro em Boletins de abate com o mesmo valor de "
                          "CODIGO_EMPRESA, DATA, ID_GRUPO_ESPECIE, TIPO_ABATE.");
    QTest::newRow("missing referenced row")
        << QByteArray("INSERT INTO kolta_pec.boletim_abate_certificado (id_boletim_abate, tipo) VALUES (987654, 1)")
        << QByteArray("23503")
        << QStringLiteral("O valor informado em ID_BOLETIM_ABATE não está cadastrado em Boletins de abate.");
    // The sentence names both sides: the table whose row was to be deleted and the one that still
    // refers to it.
    QTest::newRow("refused delete")
        << QByteArray("DELETE FROM kolta_pec.grupo_especie WHERE id_grupo_especie = 77") << QByteArray("23503")
        << QStringLiteral("Não é possível excluir este registro (Grupos de espécie) nem alterar sua chave: "
                          "há registros em Espécies de gado que dependem dele.");
    QTest::newRow("value too long")
        << QByteArray("INSERT INTO kolta_mat.estado (uf, descricao) VALUES ('SPX', 'X')")
        << QByteArray("22001")
        << QStringLiteral("Um valor informado é maior do que o campo permite: no máximo 2 caracteres.");
    // 31 characters against a limit of 30. Together with the limit of 2 above, this shows that the
    // number in the sentence follows the column and is not fixed text.
    QTest::newRow("value too long, wider column")
        << QByteArray("INSERT INTO kolta_pec.grupo_especie (id_grupo_especie, descricao)"
                      " VALUES (78, repeat('X', 31))")
        << QByteArray("22001")
        << QStringLiteral("Um valor informado é maior do que o campo permite: no máximo 30 caracteres.");
    // Id 78 is free again because the preceding insert with it failed.
    QTest::newRow("required field empty")
        << QByteArray("INSERT INTO kolta_pec.grupo_especie (id_grupo_especie) VALUES (78)") << QByteArray("23502")
        << QStringLiteral("O campo DESCRICAO deve ser preenchido.");
    QTest::newRow("value not allowed")
        << QByteArray("INSERT INTO kolta.usuario_restricao (usuario, no_insert) VALUES ('x', 7)")
        << QByteArray("23514") << QStringLiteral("Um valor informado não é permitido em Restrições do usuário.");
    QTest::newRow("number too large")
        << QByteArray("UPDATE kolta_pec.parametros SET portaria_boletim_abate = 12") << QByteArray("22003")
        << QStringLiteral("Um valor numérico informado é maior do que o campo permite.");
    QTest::newRow("not a number")
        << QByteArray("SELECT CAST('12a' AS numeric)") << QByteArray("22P02")
        << QStringLiteral("O valor \"12a\" não é válido como número.");
    // Counting under WHERE false gives 0, which becomes the divisor.
    QTest::newRow("division by zero")
        << QByteArray("SELECT 1 / (SELECT count(*) FROM kolta_pec.boletim_abate WHERE false)") << QByteArray("22012")
        << QStringLiteral("Um cálculo resultou em divisão por zero.");
}

void ErrorMessageTest::serverErrorBecomesPlainSentence()
{
    QFETCH(QByteArray, statement);
    QFETCH(QByteArray, sqlState);
    QFETCH(QString, expected);

    // The verbose form puts the SQLSTATE after the severity, as in "ERROR:  23505: ...", and adds
    // further lines. The sentence must not depend on any of that.
    for (PGVerbosity verbosity : {PQERRORS_DEFAULT, PQERRORS_VERBOSE}) {
        const servertest::Failure failure = servertest::failureOf(m_conn.get(), statement, verbosity);
        // Checked before the text, so a statement that fails for another reason is reported as
        // such and not as a bad translation.
        QCOMPARE(failure.sqlState, sqlState);
        QCOMPARE(translate(failure.message), expected);
        QCOMPARE(translate(failure.primary), expected);
    }
}

void ErrorMessageTest::otherTextComesBackWithoutTechnicalParts_data()
{
    QTest::addColumn<QByteArray>("statement"); // raises the text, or empty to pass `raw` as it is
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("expected");

    QTest::newRow("raised by a routine")
        << QByteArray("DO $$ BEGIN RAISE EXCEPTION 'Boletim do dia 05/03/2026 já foi gerado'; END $$") << QByteArray()
        << QStringLiteral("Boletim do dia 05/03/2026 já foi gerado");
    // The hint arrives as a line of its own after the primary text and must be dropped.
    QTest::newRow("raised with hint")
        << QByteArray("DO $$ BEGIN RAISE EXCEPTION 'Empresa sem parâmetros' USING HINT = 'Cadastre os parâmetros';"
                      " END $$")
        << QByteArray() << QStringLiteral("Empresa sem parâmetros");
    QTest::newRow("module's own message")
        << QByteArray() << QByteArray("Sequence KOLTA_PEC.SQ_X não existe!")
        << QStringLiteral("Sequence KOLTA_PEC.SQ_X não existe!");
    // A line break alone does not mark technical detail, so the second line has to survive.
    QTest::newRow("own text over two lines")
        << QByteArray() << QByteArray("Preencha a data !\nLinha 2") << QStringLiteral("Preencha a data !\nLinha 2");
    // QString compares null and empty as equal, so this row accepts either from the query.
    QTest::newRow("empty text") << QByteArray() << QByteArray("") << QString();
    QTest::newRow("blank lines only") << QByteArray() << QByteArray(" \r\n ") << QString();
    // An error without a sentence of its own falls back to the server's primary text, without the
    // LINE excerpt and position marker. The expected text is English, so the server's messages
    // must be too.
    QTest::newRow("unknown table")
        << QByteArray("SELECT * FROM kolta_pec.nao_existe") << QByteArray()
        << QStringLiteral("relation \"kolta_pec.nao_existe\" does not exist");
}

void ErrorMessageTest::otherTextComesBackWithoutTechnicalParts()
{
    QFETCH(QByteArray, statement);
    QFETCH(QByteArray, raw);
    QFETCH(QString, expected);

    // Also taken by the empty text row, where both columns are empty.
    if (statement.isEmpty()) {
        QCOMPARE(translate(raw), expected);
        return;
    }
    for (PGVerbosity verbosity : {PQERRORS_DEFAULT, PQERRORS_VERBOSE}) {
        const servertest::Failure failure = servertest::failureOf(m_conn.get(), statement, verbosity);
        // These rows carry no expected code, so this only confirms that the server did raise an
        // error.
        QVERIFY(!failure.sqlState.isEmpty());
        QCOMPARE(translate(failure.message), expected);
        QCOMPARE(translate(failure.primary), expected);
    }
}

// Wrappers may repeat the severity prefix many times; the translation must stay
// proportional to the text (the bound is far below what a pass per prefix takes).
void ErrorMessageTest::longWrappedTextTakesLinearTime_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("expected");

    // Gives 256,000 bytes of "ERROR:  " prefixes before the single x that must remain.
    const int repeats = 32000;
    QTest::newRow("severity prefix") << QByteArray("ERROR:  ").repeated(repeats) + "x" << QStringLiteral("x");
    QTest::newRow("SQLSTATE prefix") << QByteArray("23505: ").repeated(repeats) + "x" << QStringLiteral("x");
    // Integer division gives 10,666 rounds of three alternating prefixes, about 213,000 bytes.
    // Removing one kind of prefix can expose another, so stripping has to go on until none is
    // left.
    QTest::newRow("mixed prefixes") << QByteArray("ERRO: P0001: FATAL: ").repeated(repeats / 3) + "x"
                                    << QStringLiteral("x");
    // Here the cost lies in finding the detail behind 32,000 short lines, all of which must be
    // kept.
    QTest::newRow("lines before the detail")
        << "ERROR:  a" + QByteArray("\nb").repeated(repeats) + "\nDETAIL:  d"
        << QStringLiteral("a") + QStringLiteral("\nb").repeated(repeats);
}

void ErrorMessageTest::longWrappedTextTakesLinearTime()
{
    QFETCH(QByteArray, raw);
    QFETCH(QString, expected);

    // The quadratic pass takes tens of seconds here: stop it rather than wait.
    TestDatabase::exec(m_conn.get(), "SET statement_timeout = '10s'");
    QElapsedTimer timer;
    timer.start();
    QString got;
    try {
        got = translate(raw);
    } catch (const std::exception &e) {
        QFAIL(e.what());
    }
    // Read before the next statement so that its round trip is not counted.
    const qint64 elapsed = timer.elapsed();
    TestDatabase::exec(m_conn.get(), "RESET statement_timeout");
    QCOMPARE(got, expected);
    // A run between 2 and 10 seconds still returns a result and fails here with its time; a longer
    // one is cancelled by the server.
    QVERIFY2(elapsed < 2000, qPrintable(QStringLiteral("took %1 ms").arg(elapsed)));
}

// Runs without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(ErrorMessageTest)
#include "tst_error_message.moc"
