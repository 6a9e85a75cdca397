// The schema loads on an empty database and holds every table and column the
// module's statements name; deleting a bulletin takes its dependants along.

#include "tests/server/ServerTestSession.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>

#include <memory>

using testsupport::PgConnPtr;
using testsupport::TestDatabase;

namespace {

// Connects or throws with libpq's message. A failed attempt still yields a connection object, from
// which the message is read and which c releases as the exception leaves.
PgConnPtr open(const QByteArray &conninfo)
{
    PgConnPtr c(PQconnectdb(conninfo.constData()));
    if (PQstatus(c.get()) != CONNECTION_OK)
        throw std::runtime_error(PQerrorMessage(c.get()));
    return c;
}

// An empty database of the test's own, dropped when the object goes.
class EmptyDatabase {
public:
    // The process id in the name keeps test programs running at the same time apart. The work goes
    // through the "postgres" database, because a session cannot drop the database it is connected
    // to.
    EmptyDatabase()
        : m_name(QStringLiteral("t_empty_%1").arg(QCoreApplication::applicationPid()))
        , m_admin(testsupport::withDatabase(testsupport::baseConninfo(), QStringLiteral("postgres")))
    {
        PgConnPtr admin = open(m_admin);
        // Removes what an earlier run with the same process id may have left; FORCE ends sessions
        // still connected to it.
        TestDatabase::exec(admin.get(), "DROP DATABASE IF EXISTS " + m_name.toUtf8() + " WITH (FORCE)");
        // template0 keeps objects added locally to template1 out of the new database. CREATE
        // DATABASE may not run in a transaction block, so it is a statement of its own.
        TestDatabase::exec(admin.get(), "CREATE DATABASE " + m_name.toUtf8() + " TEMPLATE template0");
    }
    ~EmptyDatabase()
    {
        // Plain libpq calls instead of open(), which throws: an exception leaving a destructor
        // ends the program. If the connection fails, the drop fails quietly and the database
        // stays.
        PgConnPtr admin(PQconnectdb(m_admin.constData()));
        PQclear(PQexec(admin.get(), ("DROP DATABASE IF EXISTS " + m_name.toUtf8() + " WITH (FORCE)").constData()));
    }
    QByteArray conninfo() const { return testsupport::withDatabase(testsupport::baseConninfo(), m_name); }

private:
    QString m_name;
    QByteArray m_admin;
};

// Returns the full paths of the files whose names begin with a digit, sorted by name, so the
// number prefix decides the load order. The sort is textual: prefixes need the same width, as
// "100" would come before "20". Subfolders are not searched, and a missing folder gives an empty
// list.
QStringList sqlFiles(const QString &folder)
{
    QDir dir(QStringLiteral(KOLTA_SOURCE_DIR "/") + folder);
    QStringList files;
    const QStringList names = dir.entryList({QStringLiteral("[0-9]*.sql")}, QDir::Files, QDir::Name);
    for (const QString &name : names)
        files << dir.filePath(name);
    return files;
}

// The files of the foundation (numbered below 40) are the ones claimed to load twice.
bool isFoundationFile(const QString &path)
{
    // Takes the first two characters as the number: "39_x.sql" is in, "40_x.sql" is out. When they
    // do not form a number, toInt gives 0 and the file counts as foundation.
    return QFileInfo(path).fileName().left(2).toInt() < 40;
}

// Loads the files in order through one psql, as scripts/db-up does file by file: each
// file still starts from a clean session (DISCARD ALL, which also refuses a transaction
// a file left open), without paying a new connection per file. The first error stops
// the load and names its file and line.
QString loadFiles(const QByteArray &conninfo, const QStringList &paths)
{
    // -X keeps the user's psqlrc from changing the run. Without ON_ERROR_STOP psql would go on
    // after a failed statement and still exit with 0.
    QStringList args{QStringLiteral("-X"), QStringLiteral("-q"),
                     QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                     QStringLiteral("-d"), QString::fromUtf8(conninfo)};
    // psql carries out repeated -f and -c options in the order given and over one connection, so
    // each DISCARD ALL falls between two files.
    for (const QString &path : paths)
        args << QStringLiteral("-f") << path << QStringLiteral("-c") << QStringLiteral("DISCARD ALL");
    QProcess psql;
    // The arguments go as a list and not through a shell, so blanks in a path or in the connection
    // string need no quoting.
    psql.start(QStandardPaths::findExecutable(QStringLiteral("psql")), args);
    // Waits up to five minutes for all the files together. The result is also false when psql
    // could not be started, and the text returned is the same.
    if (!psql.waitForFinished(300000))
        return QStringLiteral("psql did not finish loading ") + paths.join(QLatin1Char(' '));
    // The exit status is asked first because the exit code means nothing after a crash.
    if (psql.exitStatus() != QProcess::NormalExit || psql.exitCode() != 0)
        return QString::fromUtf8(psql.readAllStandardError());
    // An empty text means that everything was loaded; callers test for just that.
    return QString();
}

} // namespace

// The tests share one database and one connection and commit what they insert. Qt Test runs the
// slots in the order declared, and bulletinIdentityIsUnique relies on what the test before it
// leaves behind. Loading twice is tried on a separate EmptyDatabase, so it does not disturb this
// copy.
class SchemaTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void loadsOnEmptyDatabaseAndAgain();
    void namedColumnsExist_data();
    void namedColumnsExist();
    void moduleSequencesGiveNumbers();
    void deletingBulletinDeletesItsDependants();
    void bulletinIdentityIsUnique();

private:
    // A copy of the loaded database for the checks that only read or add rows.
    std::unique_ptr<TestDatabase> m_db;
    // Declared after m_db and so destroyed before it, in case cleanupTestCase is not reached.
    PgConnPtr m_conn;
};

void SchemaTest::initTestCase()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral("schema"));
    m_conn = m_db->connect();
}

void SchemaTest::cleanupTestCase()
{
    m_conn.reset();
    m_db.reset();
}

void SchemaTest::loadsOnEmptyDatabaseAndAgain()
{
    // Asked first so that a machine without psql gets a plain message instead of the one for an
    // unfinished load.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("psql")).isEmpty(), "psql not found");
    // Lives on the stack because a failing QVERIFY returns from the function, and the database is
    // then dropped all the same.
    EmptyDatabase db;
    // The demo files follow the server files whatever their numbers, since the two folders are
    // sorted separately and then joined.
    const QStringList files = sqlFiles(QStringLiteral("server")) + sqlFiles(QStringLiteral("server/demo"));
    // Guards against a wrong source folder: an empty list would load nothing without error and the
    // load would seem to pass.
    QVERIFY(files.size() > 10);
    const QString error = loadFiles(db.conninfo(), files);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QStringList foundation = files;
    foundation.removeIf([](const QString &f) { return !isFoundationFile(f); });
    // Goes onto the database that the first load filled, so the statements of these files must put
    // up with objects and rows that already exist.
    const QString again = loadFiles(db.conninfo(), foundation);
    QVERIFY2(again.isEmpty(), qPrintable(QStringLiteral("second load: ") + again));
    // Loading twice must not duplicate reference rows.
    PgConnPtr loaded = open(db.conninfo());
    PGconn *c = loaded.get();
    // Counted after the second load: rows inserted twice would give 54.
    QCOMPARE(servertest::scalar(c, "SELECT count(*) FROM kolta_mat.estado"), QStringLiteral("27"));
    QCOMPARE(servertest::scalar(c, "SELECT count(*) FROM kolta_fis.empresa WHERE logotipo IS NOT NULL"),
             QStringLiteral("2"));
    QCOMPARE(servertest::scalar(c, "SELECT uf FROM kolta_mat.estado WHERE codigo_regiao_uf = 'DE'"),
             QStringLiteral("SP"));
}

void SchemaTest::namedColumnsExist_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    // Turns a list separated by blanks into one data row named after its table. The pieces of a
    // long list are joined by the compiler, so each needs a blank at its end; without it two
    // column names would run together and be reported missing as one.
    auto row = [](const char *table, const char *columns) {
        QTest::newRow(table) << QString::fromLatin1(table)
                             << QString::fromLatin1(columns).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    };
    row("kolta_pec.boletim_abate",
        "id_boletim_abate codigo_empresa data numero ano id_grupo_especie agrupado_grupo_especie tipo_abate "
        "qtde_saida_empe descricao_saida1 quantidade_saida1 descricao_saida2 quantidade_saida2 "
        "saldo_proximo_boletim observacao");
    row("kolta_pec.boletim_abate_certificado",
        "id_boletim_abate_certificado id_boletim_abate numero_certificado uf valor_credito tipo");
    row("kolta_pec.rel_boletim_abate",
        "id_rel_boletim_abate id_boletim_abate localidade_uf descricao_especie_grupo descricao_especie_gado "
        "quantidade valor_unitario valor_total peso valor_credito");
    row("kolta_pec.rel_demonstrativo_icms",
        "id_rel_demonstrativo_icms id_boletim_abate data_icms especie_icms serie_icms documento_icms cidade_icms "
        "uf base_calculo aliquota_icms icms_pago numero_nfe serie valor_operacao icms_incidente conta_grafica");
    row("kolta_pec.grupo_especie", "id_grupo_especie descricao");
    row("kolta_pec.especie_gado", "id_especie_gado descricao id_grupo_especie");
    row("kolta_pec.parametros",
        "codigo_empresa portaria_boletim_abate boletim_abate_portaria_cat boletim_abate_portaria_cat_ano");
    row("kolta_fis.empresa",
        "codigo_empresa razao_social uf endereco numero cidade cae cnae cgc inscricao_estadual portaria_cat "
        "ano_portaria_cat logotipo");
    row("kolta_fis.inconsistencia_contabilizacao", "codigo_empresa data chave especie documento descricao_erro");
    row("kolta.kolta_session", "name n_value c_value");
    row("kolta_pec.ordem_compra_gado", "id_ordem_compra_gado codigo_empresa tipo_abate data_abate");
    row("kolta_pec.recebimento_gado", "id_ordem_compra_gado");
    row("kolta_pec.nota_fiscal_produtor",
        "id_nota_fiscal_produtor id_ordem_compra_gado id_propriedade_rural id_entidade "
        "numero_nota_fiscal_produtor serie data_emissao aliquota_icms valor_total valor_icms");
    row("kolta_pec.item_nota_fiscal_produtor", "id_nota_fiscal_produtor id_especie_gado quantidade valor");
    row("kolta_mat.nota_entrada",
        "sequencial_nota_entrada nota_entrada serie data_emissao aliquota_icms id_propriedade_rural "
        "codigo_fornecedor codigo_empresa complemento tipo");
    row("kolta_pec.item_especie_nota",
        "sequencial_nota_entrada id_especie_gado quantidade valor_unitario valor_total aliquota_icms");
    row("kolta_mat.tributacao_entrada",
        "sequencial_nota_entrada codigo_tipo_imposto base_calculo aliquota imposto_creditado");
    row("kolta_pec.acerto",
        "id_acerto id_ordem_compra_gado cancelado icms_origem data_icms cidade_icms especie_icms documento_icms "
        "serie_icms valor_bruto");
    row("kolta_pec.acerto_nota_fiscal", "id_acerto sequencial_nota_entrada tipo_nota");
    row("kolta_pec.acerto_lote", "id_acerto id_lote_abate");
    row("kolta_pec.lote_abate", "id_lote_abate id_ordem_compra_gado");
    row("kolta_pec.lote_abate_preco", "id_lote_abate id_especie_gado_nota peso");
    row("kolta_pec.item_ordem_compra_gado", "id_ordem_compra_gado valor_pauta");
    row("kolta_pec.pauta_compra_gado", "id_especie_gado uf desconto_icms");
    row("kolta_pec.propriedade_rural", "id_propriedade_rural cep");
    row("kolta_fin.cep", "cep codigo_cidade");
    row("kolta_fin.cidade", "id_cidade descricao uf");
    row("kolta_mat.estado", "uf codigo_regiao_uf");
    row("kolta_ven.entidade", "id_entidade regime_especial");
    row("kolta_mat.fornecedor", "codigo_fornecedor id_entidade");
}

void SchemaTest::namedColumnsExist()
{
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    PGconn *c = m_conn.get();
    const QStringList parts = table.split(QLatin1Char('.'));
    // The catalogue stores unquoted names in lower case, so the names in the data rows must be
    // lower case too. It lists the columns of views as well as tables, so either satisfies the
    // check.
    const QByteArray sql = "SELECT column_name FROM information_schema.columns WHERE table_schema = '"
                           + parts[0].toUtf8() + "' AND table_name = '" + parts[1].toUtf8() + "'";
    testsupport::PgResultPtr r = TestDatabase::exec(c, sql);
    QStringList present;
    for (int i = 0; i < PQntuples(r.get()); ++i)
        present << QString::fromUtf8(PQgetvalue(r.get(), i, 0));
    // No columns at all means that the table itself is missing. This is checked first, so the
    // message names the table and not merely its first column.
    QVERIFY2(!present.isEmpty(), qPrintable(table + QStringLiteral(" is missing")));
    // Extra columns in the database are accepted; a test row stops at the first column it does not
    // find.
    for (const QString &col : columns)
        QVERIFY2(present.contains(col), qPrintable(table + QLatin1Char('.') + col + QStringLiteral(" is missing")));
}

void SchemaTest::moduleSequencesGiveNumbers()
{
    PGconn *c = m_conn.get();
    // nextval folds the unquoted names inside the text to lower case, so this upper-case spelling
    // finds the same sequences.
    for (const char *seq : {"KOLTA_PEC.SQ_BOLETIM_ABATE_CERTIFICADO", "KOLTA_PEC.SQ_REL_BOLETIM_ABATE",
                            "KOLTA_PEC.SQ_REL_DEMONSTRATIVO_ICMS"}) {
        const QByteArray sql = QByteArray("SELECT nextval('") + seq + "') sequencial";
        // The first number is stored before the second is drawn, which fixes their order. An
        // answer that is no number becomes 0 both times, and 0 against 0 + 1 still fails.
        const qlonglong first = servertest::scalar(c, sql).toLongLong();
        QCOMPARE(servertest::scalar(c, sql).toLongLong(), first + 1);
    }
}

void SchemaTest::deletingBulletinDeletesItsDependants()
{
    PGconn *c = m_conn.get();
    // Two bulletins: 900001 is deleted, 900002 shows that the delete reaches no further. They
    // differ in day and number because both must pass the uniqueness rules.
    TestDatabase::exec(c,
        "INSERT INTO kolta_pec.boletim_abate (id_boletim_abate, codigo_empresa, data, numero, ano, id_grupo_especie)"
        " VALUES (900001, 1, DATE '2026-03-05', 901, 2026, 1), (900002, 1, DATE '2026-03-06', 902, 2026, 1)");
    for (const char *id : {"900001", "900002"}) {
        TestDatabase::exec(c, QByteArray("INSERT INTO kolta_pec.boletim_abate_certificado"
                                               " (id_boletim_abate, numero_certificado, uf, valor_credito, tipo)"
                                               " VALUES (") + id + ", 'C1', 'SP', 10.5, 1)");
        TestDatabase::exec(c, QByteArray("INSERT INTO kolta_pec.rel_boletim_abate"
                                               " (id_boletim_abate, localidade_uf, quantidade) VALUES (")
                                        + id + ", 'DE', 12)");
        // The document text is five characters repeated a hundred times, so the column must hold
        // at least 500.
        TestDatabase::exec(c, QByteArray("INSERT INTO kolta_pec.rel_demonstrativo_icms"
                                               " (id_boletim_abate, numero_nfe, documento_icms) VALUES (")
                                        + id + ", 4711, repeat('1234 ', 100))");
    }

    // Only the bulletin is named. A foreign key without cascade would refuse the statement, and
    // without a foreign key the dependants would stay and the counts of 0 below would fail.
    TestDatabase::exec(c, "DELETE FROM kolta_pec.boletim_abate WHERE id_boletim_abate = 900001");

    for (const char *table : {"kolta_pec.boletim_abate_certificado", "kolta_pec.rel_boletim_abate",
                              "kolta_pec.rel_demonstrativo_icms"}) {
        // The text stops before the id, so the same query serves for both bulletins.
        const QByteArray count = QByteArray("SELECT count(*) FROM ") + table + " WHERE id_boletim_abate = ";
        QCOMPARE(servertest::scalar(c, count + "900001"), QStringLiteral("0"));
        QCOMPARE(servertest::scalar(c, count + "900002"), QStringLiteral("1"));
    }
}

void SchemaTest::bulletinIdentityIsUnique()
{
    // The first insert needs 5 March and number 901 free; the test before used both for bulletin
    // 900001 and then deleted it. 23505 is the code for a unique violation, so a refusal for
    // another reason does not pass. The last insert repeats day, number, year and group of the
    // first and is accepted, so both rules count per slaughter type.
    PGconn *c = m_conn.get();
    TestDatabase::exec(c,
        "INSERT INTO kolta_pec.boletim_abate (codigo_empresa, data, numero, ano, id_grupo_especie, tipo_abate)"
        " VALUES (1, DATE '2026-03-05', 901, 2026, 1, NULL)");
    // A null slaughter type is own slaughter: the same day and group as 'P' is a duplicate...
    QCOMPARE(servertest::failureOf(c,
        "INSERT INTO kolta_pec.boletim_abate (codigo_empresa, data, numero, ano, id_grupo_especie, tipo_abate)"
        " VALUES (1, DATE '2026-03-05', 902, 2026, 1, 'P')").sqlState, QByteArray("23505"));
    // ...and so is the same number in the same year.
    QCOMPARE(servertest::failureOf(c,
        "INSERT INTO kolta_pec.boletim_abate (codigo_empresa, data, numero, ano, id_grupo_especie, tipo_abate)"
        " VALUES (1, DATE '2026-03-06', 901, 2026, 1, 'P')").sqlState, QByteArray("23505"));
    // Third-party slaughter of the same day and group is a bulletin of its own.
    TestDatabase::exec(c,
        "INSERT INTO kolta_pec.boletim_abate (codigo_empresa, data, numero, ano, id_grupo_especie, tipo_abate)"
        " VALUES (1, DATE '2026-03-05', 901, 2026, 1, 'T')");
}

QTEST_GUILESS_MAIN(SchemaTest)
#include "tst_schema.moc"
