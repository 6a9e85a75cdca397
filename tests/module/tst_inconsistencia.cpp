// The accounting inconsistency report: grid, count footer and the printed A4
// report, over the session's own inconsistency rows on a real server.
#include "module/RodapeContagem.h"
#include "module/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/report/BandedReport.h"
#include "platform/page/DocumentOutput.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/SpeedButton.h"
#include "tests/support/TestDatabase.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

using testsupport::TestDatabase;

namespace {

// Reads the displayed text, already formatted, as in 01/12/2026. A cell outside the model gives an
// empty string, so a missing row fails the comparison instead of crashing.
QString textoCelula(platform::DataGrid *grade, int linha, int coluna)
{
    return grade->model()->index(linha, coluna).data().toString();
}

// Gives one text for each time the item was placed: a detail field yields one per row, and a
// wrapped memo one per printed line.
QStringList textos(const platform::RenderedReport &r, const QString &item)
{
    QStringList t;
    for (const platform::PlacedItem *i : r.itemsNamed(item))
        t << i->text;
    return t;
}

} // namespace

// The tests share one connection, and so one server session. Each inserts its rows before creating
// the form, because the form is checked as it stands after construction, with no refresh.
class tst_Inconsistencia : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void gridListsByDateThenKindWithCount();
    void longDescriptionCutInGridPrintedWhole();
    void headingShowsCompanyAndServerDate();
    void imprimeSendsTheReportToThePrinter();

private:
    void insere(int chave, const char *data, const char *especie, const QString &descricao);
    QString servidor(const char *sql);

    // Destroyed in reverse order, so the Database goes before the connection whose handle it
    // adopted.
    TestDatabase m_db{QStringLiteral("inconsistencia")};
    testsupport::PgConnPtr m_conn;
    std::unique_ptr<platform::Database> m_base;
};

void tst_Inconsistencia::initTestCase()
{
    m_conn = m_db.connect();
    // Sets the company for this session. It has to match the 2 written by insere() and the 2 in
    // the heading test's query.
    TestDatabase::exec(m_conn.get(), "call pkg_kolta.set_empresa(2)");
    m_base = std::make_unique<platform::Database>();
    m_base->setAlias(QStringLiteral("Data_Base"));
    m_base->adoptHandle(m_conn.get());
}

void tst_Inconsistencia::init()
{
    // Runs before each test, so row counts and page counts depend only on what that test inserts.
    TestDatabase::exec(m_conn.get(), "delete from kolta_fis.inconsistencia_contabilizacao");
}

void tst_Inconsistencia::insere(int chave, const char *data, const char *especie, const QString &descricao)
{
    // Named copies, because valores points into their buffers until the query has run.
    const QByteArray c = QByteArray::number(chave), d = descricao.toUtf8();
    const char *valores[] = {c.constData(), data, especie, d.constData()};
    // The key is used twice, as the number and inside the document name: chave 30 gives document
    // NF 30.
    testsupport::PgResultPtr r(PQexecParams(m_conn.get(),
        "insert into kolta_fis.inconsistencia_contabilizacao (codigo_empresa, data, chave, especie, documento, descricao_erro)"
        " values (2, $2::date, $1::numeric, $3, 'NF ' || $1, $4)",
        4, nullptr, valores, nullptr, nullptr, 0));
    // On failure this returns only from the helper; the test is marked as failed but carries on
    // with the row missing.
    QCOMPARE(PQresultStatus(r.get()), PGRES_COMMAND_OK);
}

QString tst_Inconsistencia::servidor(const char *sql)
{
    return QString::fromUtf8(PQgetvalue(TestDatabase::exec(m_conn.get(), sql).get(), 0, 0));
}

void tst_Inconsistencia::gridListsByDateThenKindWithCount()
{
    // Inserted out of order on purpose. On 2026-12-01, key 11 (CTE) must come before key 10 (NFS),
    // which proves that the kind decides the order within a day, not the key or the order of
    // insertion.
    insere(30, "2026-12-03", "NFE", QStringLiteral("sem conta contábil"));
    insere(10, "2026-12-01", "NFS", QStringLiteral("histórico inexistente"));
    insere(11, "2026-12-01", "CTE", QStringLiteral("centro de custo bloqueado"));

    TF_ProcessarContabilizacaoInconsistencia f;
    platform::DataGrid *grade = f.cxGrid1DBTableView1;

    QStringList titulos;
    for (int c = 0; c < grade->model()->columnCount(); ++c)
        titulos << grade->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(titulos, (QStringList{"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"}));

    QCOMPARE(grade->model()->rowCount(), 3);
    const QStringList esperado[] = {{"01/12/2026", "11", "CTE"}, {"01/12/2026", "10", "NFS"}, {"03/12/2026", "30", "NFE"}};
    for (int linha = 0; linha < 3; ++linha)
        QCOMPARE((QStringList{textoCelula(grade, linha, 1), textoCelula(grade, linha, 2), textoCelula(grade, linha, 3)}),
                 esperado[linha]);
    QCOMPARE(f.cxGrid1DBTableView1Rodape->texto(), QStringLiteral("Total:3"));

    // The printed report must follow the same order as the grid, column by column.
    const auto relatorio = f.Relatorio->generate();
    QCOMPARE(textos(*relatorio, QStringLiteral("ppDBText4")), (QStringList{"CTE", "NFS", "NFE"}));
    QCOMPARE(textos(*relatorio, QStringLiteral("ppDBText2")), (QStringList{"01/12/2026", "01/12/2026", "03/12/2026"}));
    QCOMPARE(textos(*relatorio, QStringLiteral("ppDBText3")), (QStringList{"11", "10", "30"}));
    QCOMPARE(textos(*relatorio, QStringLiteral("ppDBText1")), (QStringList{"2", "2", "2"}));
}

void tst_Inconsistencia::longDescriptionCutInGridPrintedWhole()
{
    QStringList palavras;
    // Adds conta0, conta1 and so on until the joined text has at least 600 characters. Since every
    // word is different, a lost, repeated or swapped line would show.
    for (int i = 0; palavras.join(QLatin1Char(' ')).size() < 600; ++i)
        palavras << QStringLiteral("conta%1").arg(i);
    const QString descricao = palavras.join(QLatin1Char(' '));
    insere(1, "2026-12-02", "NFE", descricao);

    TF_ProcessarContabilizacaoInconsistencia f;
    // The grid shows exactly the first 250 characters, even if that cuts a word.
    QCOMPARE(textoCelula(f.cxGrid1DBTableView1, 0, 5), descricao.left(250));

    const auto relatorio = f.Relatorio->generate();
    const QStringList linhas = textos(*relatorio, QStringLiteral("ppDBMemo1"));
    // Makes sure the text really wrapped; otherwise the checks below would prove little.
    QVERIFY(linhas.size() > 3);
    // Lines break at blanks and drop them, so joining with one blank must rebuild the whole
    // description.
    QCOMPARE(linhas.join(QLatin1Char(' ')), descricao);
    // Each wrapped line sits below the previous one.
    const auto itens = relatorio->itemsNamed(QStringLiteral("ppDBMemo1"));
    for (size_t i = 1; i < itens.size(); ++i)
        QVERIFY(itens[i]->box.top() > itens[i - 1]->box.top());
}

void tst_Inconsistencia::headingShowsCompanyAndServerDate()
{
    TF_ProcessarContabilizacaoInconsistencia f;
    // Today is taken from the server and not from the test machine, whose clock or time zone may
    // differ.
    const QString hoje = servidor("select to_char(localtimestamp, 'DD/MM/YYYY')");
    QCOMPARE(f.sEmpresaContabil, servidor("select upper(razao_social) from kolta_fis.empresa where codigo_empresa = 2"));
    // With nothing chosen by the user, the period starts and ends today.
    QCOMPARE(f.sPeriodoContabil, hoje + QStringLiteral(" a ") + hoje);

    const auto relatorio = f.Relatorio->generate();
    // No rows were inserted, so this also shows that an empty report still prints one page with
    // its heading.
    QCOMPARE(relatorio->pageCount(), 1);
    QCOMPARE(textos(*relatorio, QStringLiteral("pplbEmpresa")), QStringList{f.sEmpresaContabil});
    QCOMPARE(textos(*relatorio, QStringLiteral("pplbPeriodo")), QStringList{f.sPeriodoContabil});
    QCOMPARE(relatorio->findText(QStringLiteral("Relação Inconsistências Contabilização")).size(), size_t(1));
    QCOMPARE(relatorio->findText(QStringLiteral("Kolta - Sistemas Corporativos - RB")).size(), size_t(1));
}

void tst_Inconsistencia::imprimeSendsTheReportToThePrinter()
{
    insere(5, "2026-12-04", "NFE", QStringLiteral("sem conta"));
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("impresso.pdf"));
    // Stays -1 if the printer chooser is never called.
    int paginas = -1;
    // Stands in for the printer dialog: it sends the output to a PDF file in the temporary folder,
    // and returning true lets printing go ahead.
    platform::setPrinterChooser([&](QPrinter &printer, int pageCount, QWidget *) {
        paginas = pageCount;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(arquivo);
        return true;
    });
    TF_ProcessarContabilizacaoInconsistencia f;
    QTest::mouseClick(f.B_Imprime, Qt::LeftButton);
    // The chooser refers to local variables, so it is removed before a failing comparison can
    // leave the function.
    platform::setPrinterChooser({});
    QCOMPARE(paginas, 1);
    // The size of a file that does not exist is 0, so this checks both that it was created and
    // that it has content.
    QVERIFY(QFileInfo(arquivo).size() > 0);
}

QTEST_MAIN(tst_Inconsistencia)
#include "tst_inconsistencia.moc"
