// kolta-boletim as a user runs it, on a copy of the demonstration data: each command's
// main path, its text-mode files against the browser's own printout of the same
// selection, the form layout read back from the PDF, the raw job a queue receives, and
// every bad input with its status and nothing left behind. The generation test runs
// before the printing ones and leaves them the bulletins they print.
#include "bulletin/forms/U_BoletimAbate.h"
#include "bulletin/model/SelecaoImpressao.h"
#include "bulletin/model/RolBoletins.h"
#include "bulletin/print/BoletimFormulario.h"
#include "bulletin/print/ImpressaoBoletimTexto.h"
#include "bulletin/print/ImpressaoDemonstrativoTexto.h"
#include "platform/cellprint/CellPrint.h"
#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/page/DocumentOutput.h"
#include "platform/page/PrintJobs.h"
#include "platform/ui/DataLookupComboBox.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LangDispatcher.h"
#include "tests/support/EscpReader.h"
#include "tests/support/TestDatabase.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using testsupport::TestDatabase;

namespace {

// A status of -1 means roda got no normal exit: the tool did not start, crashed or ran past the
// time limit. No test expects -1, so such a run fails the status check that follows it.
struct Execucao {
    int status = -1;
    QString saida;
    QString erros;
};

QString TodosOsErros(const Execucao &e)
{
    // Both texts go in through one arg call, which fills %2 and %3 in a single pass. With two
    // chained calls, a "%3" inside the tool's own output would be taken for a placeholder.
    return QStringLiteral("status %1\nstdout: %2\nstderr: %3").arg(e.status).arg(e.saida, e.erros);
}

// A file that cannot be opened gives the same empty array as an empty file. Callers compare the
// result with bytes they know are not empty, so a missing file shows up as a mismatch.
QByteArray LeArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A PDF's text as pdftotext lays it out; empty when it cannot be read.
QString TextoDoPdf(const QString &pdftotext, const QString &arquivo)
{
    QProcess leitor;
    // The last "-" sends the text to standard output. With -layout, what stands side by side on
    // the page stays on one line, which the patterns that look for a label and its totals depend
    // on.
    leitor.start(pdftotext, {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    // The exit code is read only once the wait has succeeded. A program that does not start or
    // takes over a minute also ends here with the empty text.
    if (!leitor.waitForFinished(60000) || leitor.exitCode() != 0)
        return QString();
    return QString::fromUtf8(leitor.readAllStandardOutput());
}

// Where a register field, as the bulletin layer reads it, differs from what the tool
// wrote for it as JSON and as a tab-separated field; empty when both agree.
QString DiferencaDoCampo(const platform::Field &campo, const QJsonValue &json, const QString &tsv)
{
    // The field's own type chooses the comparison, not the JSON's: a number that arrived as a JSON
    // string fails the isDouble test even if its digits are right.
    const QVariant valor = campo.value();
    bool iguais = false;
    // Null comes before the type tests, because a null must be told apart from a zero or an empty
    // text: it has to be a JSON null, and nothing at all between the tabs. Doubles are then
    // compared exactly, so both outputs must carry enough digits to read back to the same value.
    if (campo.isNull())
        iguais = json.isNull() && tsv.isEmpty();
    else if (valor.typeId() == QMetaType::Double)
        iguais = json.isDouble() && json.toDouble() == campo.asFloat() && tsv.toDouble() == campo.asFloat();
    else if (valor.typeId() == QMetaType::QDate)
        iguais = json.toString() == platform::format::dateToStr(valor.toDate()) && tsv == json.toString();
    else
        iguais = json.toString() == campo.asString() && tsv == json.toString();
    // The JSON value is wrapped in a one-element array because QJsonDocument takes only an array
    // or an object at its top. A text X is therefore reported as ["X"], and a null as [null].
    return iguais ? QString()
                  : QStringLiteral("%1: %2 / json %3 / tsv %4")
                        .arg(campo.fieldName(), campo.asString(),
                             QString::fromUtf8(QJsonDocument(QJsonArray{json}).toJson(QJsonDocument::Compact)), tsv);
}

// A program the archive checks run; the set-up installs each of them.
QString Programa(const char *nome)
{
    // qFatal ends the whole test program instead of failing one test, so a machine without these
    // programs cannot pass by leaving the archive checks out. The tests that look for pdftotext
    // themselves skip instead.
    const QString caminho = QStandardPaths::findExecutable(QString::fromLatin1(nome));
    if (caminho.isEmpty())
        qFatal("%s is needed (scripts/install-deps installs it)", nome);
    return caminho;
}

// The result of an outside checking program. Unlike Execucao it holds both output streams in one
// text, since its readers only search for a phrase or show the text in a failure message.
struct Saidas {
    int status = -1;
    QString saida;
};

// A program that does not start, crashes or needs more than two minutes returns the default
// values: status -1 and no text. Both a test for status 0 and a search for a phrase then fail.
Saidas Executa(const QString &programa, const QStringList &argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    // Standard output comes first and standard error after it, whatever order they were written
    // in. A search finds its phrase in either stream, but the joined text is unfit for parsing,
    // which is why JsonDoQpdf runs its own process.
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}

// What PDFBox's PDF/A-1b validator (Debian's libpdfbox2-java) says of a file.
QString Preflight(const QString &arquivo)
{
    // Java passes over class path entries that do not exist. A jar that is not installed therefore
    // shows up as a class loading error in the returned text, where the caller expects the
    // validator's verdict.
    QStringList jars;
    for (const char *jar :
         {"preflight", "pdfbox2", "fontbox2", "xmpbox", "commons-logging", "javax.activation", "jaxb-api"})
        jars << QStringLiteral("/usr/share/java/%1.jar").arg(QLatin1String(jar));
    // Only the text is handed on and the exit status is dropped. The caller must look for the
    // sentence that declares the file valid; text of any other kind, or none, counts as a failure.
    return Executa(Programa("java"),
                   {QStringLiteral("-cp"), jars.join(u':'), QStringLiteral("org.apache.pdfbox.preflight.Validator_A1b"),
                    arquivo})
        .saida;
}

// qpdf's JSON of the file, the keys asked for.
QJsonObject JsonDoQpdf(const QString &arquivo, const QStringList &chaves)
{
    // Repeated --json-key options limit the output to the named top-level parts, so the JSON of a
    // month's archive does not carry every object of the file.
    QStringList argumentos{QStringLiteral("--json")};
    for (const QString &chave : chaves)
        argumentos << QStringLiteral("--json-key=") + chave;
    QProcess p;
    p.start(Programa("qpdf"), argumentos << arquivo);
    // Only the finishing of the process is tested here. Output that does not parse as a JSON
    // object becomes an empty object, and the caller's comparison of outline titles then fails
    // against a list that is not empty.
    if (!p.waitForFinished(120000))
        return {};
    // Standard output is read by itself, because a warning on standard error mixed into it would
    // make the parse fail.
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// The tool's tab-separated output as a script reads it: a row per line, a field per
// tab, the escapes \t \n \r \\ undone.
QList<QStringList> LeTsv(const QString &texto)
{
    // The text is split into lines and fields before any escape is undone. This order works
    // because a tab or line feed inside a value is written as an escape, so a raw one can only be
    // a separator.
    QList<QStringList> linhas;
    // Skipping empty parts drops the empty piece after the last line feed. The split at tabs below
    // keeps its empty pieces, so an empty field still holds its column and the field counts can be
    // compared.
    for (const QString &linha : texto.split(u'\n', Qt::SkipEmptyParts)) {
        QStringList campos;
        for (const QString &bruto : linha.split(u'\t')) {
            QString campo;
            for (qsizetype i = 0; i < bruto.size(); ++i) {
                // A backslash that ends the field has nothing after it to escape and is kept as it
                // is, which also keeps the read below inside the text.
                if (bruto.at(i) != u'\\' || i + 1 == bruto.size()) {
                    campo += bruto.at(i);
                    continue;
                }
                // Taking the next character here consumes the pair as a whole. For backslash,
                // backslash, t, the first step yields one backslash and moves past the second, and
                // the t is then copied as a letter; replacing the escapes one kind after another
                // could read a tab there.
                const QChar c = bruto.at(++i);
                // A character with no meaning of its own after the backslash stands for itself.
                // The escaped backslash is handled by this same last case.
                campo += c == u't' ? u'\t' : c == u'n' ? u'\n' : c == u'r' ? u'\r' : c;
            }
            campos << campo;
        }
        linhas << campos;
    }
    return linhas;
}

// The first control character of a text (line feeds and form feeds allowed where the
// format has them), as "U+XXXX at N"; empty when there is none.
QString PrimeiroControle(const QString &texto, const QString &permitidos)
{
    // The position counts UTF-16 units from zero. A text made of the letter a followed by an
    // escape character gives "U+001b at 1".
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto.at(i).unicode();
        // Three ranges count as controls: below 0x20, the delete character 0x7f, and 0x80 to 0x9f,
        // where some terminals read a single character as the start of a command. A tab is
        // reported too unless the caller allows it.
        if ((c < 0x20 || (c >= 0x7f && c <= 0x9f)) && !permitidos.contains(texto.at(i)))
            return QStringLiteral("U+%1 at %2").arg(int(c), 4, 16, QLatin1Char('0')).arg(i);
    }
    return QString();
}

// A stand-in lp on the PATH: each call keeps its arguments and its job as args.N and
// job.N in the folder, N from 1; the queue "recusa" is refused as a spooler refuses a
// queue it does not have.
QProcessEnvironment ComLpSubstituto(const QTemporaryDir &bin)
{
    QFile lp(bin.filePath(QStringLiteral("lp")));
    if (lp.open(QIODevice::WriteOnly)) {
        // The script tests $2 for the refused queue, so it relies on the tool passing "-d queue"
        // first. The refusal comes before anything is written and leaves no files. Otherwise N is
        // the number of job files plus one, which needs calls that do not overlap, and the empty
        // for loop leaves the last argument, the file to print, in "ultimo". The copy lets the
        // test read the job after the tool has ended.
        lp.write("#!/bin/sh\n[ \"$2\" = recusa ] && { echo 'fila desconhecida' >&2; exit 1; }\nd=$(dirname "
                 "\"$0\")\nn=$(($(ls \"$d\" | grep -c '^job\\.') + 1))\n"
                 "printf '%s\\n' \"$@\" > \"$d/args.$n\"\n"
                 "for ultimo; do :; done\ncp \"$ultimo\" \"$d/job.$n\"\n");
        // The file is closed before anyone can run it, so that the whole script has left QFile's
        // buffer.
        lp.close();
    }
    // Without the execute permission the search along PATH would pass over this file and could
    // reach a real lp on the machine.
    lp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env;
    // The folder goes in front so that this lp is found first. The old PATH stays behind it
    // because the script itself needs dirname, ls, grep and cp. Nothing else is set here; roda
    // lays this over the system's environment.
    env.insert(QStringLiteral("PATH"), bin.path() + u':' + qEnvironmentVariable("PATH"));
    return env;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, all on one copy of the database.
// Bulletins made by gerarCreatesEachDayWithoutBulletin stay for the slots after it, while a slot
// that changes names, groupings or slaughter types puts them back through a scope guard, which
// also runs when a failed check leaves the slot early. A new slot must do the same or go where its
// changes cannot matter.
class tst_KoltaBoletim : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_test;
    // Declared after m_test, so it is destroyed before it: the session on the copy is closed by
    // the time the copy is dropped.
    testsupport::PgConnPtr m_host;
    // Works on the PGconn that m_host holds rather than on a session of its own. cleanupTestCase
    // takes the handle away again before m_host closes it.
    platform::Database m_db;
    platform::LangDispatcher m_dispatcher;
    // Gives roda the path of a configuration file that nobody creates, so the runs do not pick up
    // settings from the machine.
    QTemporaryDir m_runtime;
    // Output files of several slots share this folder, so their names must differ or be removed
    // after use. Slots that check that nothing is left behind use a fresh folder of their own
    // instead.
    QTemporaryDir m_pasta;

    // prefixo: a program and its arguments that run the tool (a shell that limits it).
    Execucao roda(const QStringList &argumentos, const QProcessEnvironment &extra = {}, const QStringList &prefixo = {})
    {
        // The environment is built in layers: the system's, then the test's database and
        // configuration, then extra. Being last, extra can replace any of them; the refused login
        // uses this to point the tool at a database that does not exist.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KOLTA_DB"), QString::fromUtf8(m_test->conninfo()));
        env.insert(QStringLiteral("KOLTA_CONFIG"), m_runtime.filePath(QStringLiteral("sem-arquivo.ini")));
        for (const QString &nome : extra.keys())
            env.insert(nome, extra.value(nome));
        QProcess p;
        p.setProcessEnvironment(env);
        // With a prefix, its first entry becomes the program and the tool's path follows the
        // remaining entries, ahead of the arguments. For "/bin/sh -c script" the shell thus sees
        // the tool as $0 and the tool's arguments as "$@".
        if (prefixo.isEmpty())
            p.start(QStringLiteral(KOLTA_BOLETIM), argumentos);
        else
            p.start(prefixo.first(), prefixo.mid(1) + QStringList{QStringLiteral(KOLTA_BOLETIM)} + argumentos);
        Execucao e;
        // After five minutes or a crash the untouched result goes back, with status -1 and no
        // texts. Leaving the function destroys the QProcess, which kills a tool that is still
        // running.
        if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit)
            return e;
        e.status = p.exitCode();
        e.saida = QString::fromLocal8Bit(p.readAllStandardOutput());
        e.erros = QString::fromLocal8Bit(p.readAllStandardError());
        return e;
    }

    QByteArray valor(const QByteArray &sql)
    {
        // The bytes are copied into the QByteArray within this one expression. The result object
        // is a temporary that is cleared at its end, and the pointer from PQgetvalue would not
        // outlive it.
        return QByteArray(PQgetvalue(TestDatabase::exec(m_host.get(), sql).get(), 0, 0));
    }

    // A bulletin's number as the printouts show it, "001/2026".
    QString numeroAno(double id)
    {
        // The number comes from the stored row each time, so the tests follow whatever numbers the
        // server gave the generated bulletins.
        return QString::fromUtf8(valor(QStringLiteral("SELECT lpad(numero::text, 3, '0') || '/' || ano"
                                                      " FROM kolta_pec.boletim_abate WHERE id_boletim_abate = %1")
                                           .arg(id)
                                           .toUtf8()));
    }

    // Bulletin ids of a company's day in date and number order.
    QList<double> boletins(int empresa, const QString &dia)
    {
        // The day is written DD/MM/YYYY, the form the command line takes, so a test can hand one
        // text to both. A day without bulletins gives an empty list, from which value(0) yields 0.
        const auto r = TestDatabase::exec(m_host.get(),
                                          QStringLiteral("SELECT id_boletim_abate FROM kolta_pec.boletim_abate WHERE "
                                                         "codigo_empresa = %1 AND data = to_date('%2', 'DD/MM/YYYY')"
                                                         " ORDER BY data, numero")
                                              .arg(empresa)
                                              .arg(dia)
                                              .toUtf8());
        // Ids are kept as doubles, the type in which they are passed to the browser's table lookup
        // and compared with the numbers of the JSON listing.
        QList<double> ids;
        for (int i = 0; i < PQntuples(r.get()); ++i)
            ids << QByteArray(PQgetvalue(r.get(), i, 0)).toDouble();
        return ids;
    }

    // What the browser's text-mode print command prints for each bulletin of a day, as
    // one job: the browser lists the day, moves to the bulletin and hands its selection
    // to the printout unit; the first printout sets the job's paper.
    using ImpressaoTexto = void (*)(const bulletin::SelecaoImpressao &, platform::CellPrint &);
    std::unique_ptr<platform::CellPrint> trabalhoDoNavegador(const QString &dia, const QList<double> &ids,
                                                             int empresa = 1,
                                                             ImpressaoTexto imprime = bulletin::ImprimeBoletimTexto)
    {
        // When the browser cannot find one of the ids, no selections come back and this job stays
        // without pages. A caller that compares its bytes with a file should first make sure that
        // there are pages.
        auto tudo = std::make_unique<platform::CellPrint>();
        tudo->setPreviewOnClose(false);
        for (const bulletin::SelecaoImpressao &selecao : selecoesDoNavegador(dia, ids, empresa)) {
            // The first bulletin is printed straight into the combined job. The later ones each
            // fill a job of their own, which is then appended, so a printout never starts inside a
            // job that already holds pages.
            if (tudo->pages().empty()) {
                imprime(selecao, *tudo);
                continue;
            }
            platform::CellPrint job;
            job.setPreviewOnClose(false);
            imprime(selecao, job);
            tudo->appendJob(job);
        }
        return tudo;
    }

    // The selections the browser hands its printouts for each bulletin of a day.
    std::vector<bulletin::SelecaoImpressao> selecoesDoNavegador(const QString &dia, const QList<double> &ids,
                                                                int empresa = 1)
    {
        // The real browser form is filled in as a user would do it and not replaced by a
        // hand-built selection, so the expected printouts follow the form's own rules.
        TF_BoletimAbate navegador;
        navegador.show();
        navegador.DBLookupComboBox1->setKeyValue(empresa);
        // The mask needs two digits for day and month; "01/12/2026" is read as the first of
        // December.
        const QDate data = QDate::fromString(dia, QStringLiteral("dd/MM/yyyy"));
        // Both ends of the range get the same date, which narrows the search to one day.
        navegador.OmbrexDateTimeEdit1->setDate(data);
        navegador.OmbrexDateTimeEdit2->setDate(data);
        navegador.RadioGroup1Proprio->setChecked(true);
        navegador.CheckBox1->setChecked(false);
        // The handler of the search button is called directly. It has to come after the filter
        // fields are set, since the rows it fetches are the ones searched below.
        navegador.B_LocalizaClick();
        // The selections are used after this form has been destroyed, so they must not depend on
        // the form or its table.
        std::vector<bulletin::SelecaoImpressao> selecoes;
        for (double id : ids) {
            // One missing id empties the whole list instead of shortening it. A partial list could
            // otherwise pass for the printouts of the full day.
            if (!navegador.MainTable->locate(QStringLiteral("ID_BOLETIM_ABATE"), id))
                return {};
            // The selection belongs to the row the table stands on, so it is taken right after
            // each successful lookup.
            selecoes.push_back(navegador.selecao());
        }
        return selecoes;
    }

    // Texts typed by users of the company, holding what moves a printer's head or a
    // terminal's cursor: the first bulletin's exit description and observation, the
    // company's name and the species group's name.
    QScopeGuard<std::function<void()>> comDadosHostis(double id)
    {
        // The group is looked up from the bulletin because the name to change belongs to the
        // group's row, which other bulletins of the same group share.
        const QString grupo = QString::fromUtf8(
            valor(QStringLiteral("SELECT id_grupo_especie FROM kolta_pec.boletim_abate WHERE id_boletim_abate = %1")
                      .arg(id)
                      .toUtf8()));
        // The statements take finished SQL literals, quotes included, for %2 and %3. An arg call
        // fills the lowest number still present, so the company's statement, which has no %1,
        // receives its name at %2.
        const QStringList comandos{
            QStringLiteral("UPDATE kolta_pec.boletim_abate SET descricao_saida1 = %2, observacao = %3"
                           " WHERE id_boletim_abate = %1"),
            QStringLiteral("UPDATE kolta_fis.empresa SET razao_social = %2 WHERE codigo_empresa = 1"),
            QStringLiteral("UPDATE kolta_pec.grupo_especie SET descricao = %2 WHERE id_grupo_especie = %1")};
        // The server quotes the old values itself, so they can go back into the same statements
        // unchanged. The two bulletin texts use quote_nullable, which writes a missing value as
        // the bare word NULL, where quote_literal would give no text at all.
        const auto antes = TestDatabase::exec(
            m_host.get(),
            QStringLiteral("SELECT quote_nullable(b.descricao_saida1), quote_nullable(b.observacao),"
                           " quote_literal(e.razao_social), quote_literal(g.descricao)"
                           " FROM kolta_pec.boletim_abate b, kolta_fis.empresa e, kolta_pec.grupo_especie g"
                           " WHERE b.id_boletim_abate = %1 AND e.codigo_empresa = 1"
                           " AND g.id_grupo_especie = b.id_grupo_especie")
                .arg(id)
                .toUtf8());
        // The four texts stand in the order grava expects: exit description, observation, company
        // name, group name.
        QStringList originais;
        for (int c = 0; c < 4; ++c)
            originais << QString::fromUtf8(PQgetvalue(antes.get(), 0, c));
        // Everything but this is captured by copy, because the guard that is returned calls the
        // function after these local variables are gone.
        auto grava = [this, id, grupo, comandos](const QStringList &v) {
            // The changes run under the session's login role and not the module's. The module's
            // role must be set again afterwards, because the browser's forms share this session.
            TestDatabase::exec(m_host.get(), "RESET ROLE");
            TestDatabase::exec(m_host.get(), comandos[0].arg(id).arg(v[0], v[1]).toUtf8());
            TestDatabase::exec(m_host.get(), comandos[1].arg(v[2]).toUtf8());
            TestDatabase::exec(m_host.get(), comandos[2].arg(grupo, v[3]).toUtf8());
            TestDatabase::exec(m_host.get(), "SET ROLE kolta_user");
        };
        // These are E'' literals, so the server turns the escapes into real characters. Among them
        // are ESC @, which resets an ESC/P printer, ESC [2J, which clears a terminal, and ESC ]0;,
        // which starts a window title. U+009B and U+0085 cover the controls above 0x7f.
        grava({QStringLiteral("E'VENDA\\rXXXX\\f\\nINJ\\x1b@\\x07\\b\\x7f'"),
               QStringLiteral("E'LINHA 1\\r\\nLINHA 2\\f\\x1b[2J\\x07\\b\\x7f\\u009b'"),
               QStringLiteral("E'FRIGO\\x1b]0;X\\x07RIFICO\\r\\n\\f\\b\\x7f\\u0085'"),
               QStringLiteral("E'BOV\\x1b[31m\\r\\n\\x07\\b\\x7f'")});
        // The caller must keep the returned guard in a variable for as long as it needs the texts.
        // A guard that is not kept would put the old values back at once.
        return QScopeGuard<std::function<void()>>([grava, originais] { grava(originais); });
    }

private slots:
    void initTestCase()
    {
        // Without these folders the later paths would point somewhere else, so the set-up stops
        // before it copies the database.
        QVERIFY(m_runtime.isValid() && m_pasta.isValid());
        m_test = std::make_unique<TestDatabase>(QStringLiteral("ferramenta"));
        m_host = m_test->connect();
        // The browser runs as the tool does: the module's role, company 1.
        TestDatabase::exec(m_host.get(), "SET ROLE kolta_user");
        // The company is a setting of this session, made after the role is taken. The tool's
        // processes log in by themselves and do not see it.
        TestDatabase::exec(m_host.get(), "CALL pkg_kolta.set_empresa(1)");
        // Queries find the connection by this alias; the register test opens its own
        // platform::Query with the same name.
        m_db.setAlias(QStringLiteral("Data_Base"));
        // The browser's forms, the queries and the tests' statements share this one session. A
        // test that resets the role therefore changes it for the forms as well until it sets it
        // back.
        m_db.adoptHandle(m_host.get());
        platform::LangDispatcher::setModuleDispatcher(&m_dispatcher);
        // An exception caught by the platform's guard would otherwise not reach Qt Test. This
        // turns it into a failure that carries the exception's text.
        platform::setExceptionHandler([](QObject *, const std::exception &e) { QFAIL(e.what()); });
        // Message boxes are answered with OK at once, since nobody is there to press a button and
        // an open one would hold up the run.
        platform::DialogPoint::setMessageResponder(
            [](const platform::MessageRequest &) { return int(platform::mrOk); });
    }

    // The handlers are emptied first, so later code no longer runs into them. The handle is let go
    // while m_host still has the session open; the session itself ends when the test object is
    // destroyed.
    void cleanupTestCase()
    {
        platform::setExceptionHandler({});
        platform::DialogPoint::setMessageResponder({});
        m_db.dropHandle();
    }

    // The language is chosen by number, 1 to 3 in these rows. The bad input table holds the other
    // side of the rule, where 4 is refused.
    void helpFollowsTheLanguage_data()
    {
        QTest::addColumn<QString>("idioma");
        QTest::addColumn<QString>("texto");
        QTest::newRow("Portuguese") << "1"
                                    << "Gera no servidor os boletins de cada dia sem boletim";
        QTest::newRow("Spanish") << "2"
                                 << "Genera en el servidor los boletines de cada día sin boletín";
        QTest::newRow("English") << "3"
                                 << "Generates on the server the bulletins of each day that has none";
    }

    // The language option stands before the command and --help after it. Asking for help counts as
    // success: status 0, with the text on standard output.
    void helpFollowsTheLanguage()
    {
        QFETCH(QString, idioma);
        QFETCH(QString, texto);
        const Execucao e =
            roda({QStringLiteral("--language"), idioma, QStringLiteral("gerar"), QStringLiteral("--help")});
        QVERIFY2(e.status == 0, qPrintable(TodosOsErros(e)));
        QVERIFY2(e.saida.contains(texto), qPrintable(e.saida));
    }

    void empresasListsTheUsersCompanies()
    {
        const QString cabecalho = QStringLiteral("codigo_empresa\trazao_empresa\tuf");
        Execucao e = roda({QStringLiteral("empresas")});
        QVERIFY2(e.status == 0, qPrintable(TodosOsErros(e)));
        // Trimming removes the last line feed, which would otherwise give a fourth, empty line.
        // The three that remain are the header and two companies.
        QStringList linhas = e.saida.trimmed().split(u'\n');
        QCOMPARE(linhas.size(), 3);
        QCOMPARE(linhas.takeFirst(), cabecalho);
        QVERIFY(linhas.filter(QRegularExpression(QStringLiteral("^1\tFRIGOR.*\tSP$"))).size() == 1);
        QVERIFY(linhas.filter(QRegularExpression(QStringLiteral("^2\tFRIGOR.*\tSP$"))).size() == 1);

        // A user with one company sees that one only.
        QProcessEnvironment consulta;
        // The login is passed through the environment, which roda adds to the usual settings for
        // this run alone.
        consulta.insert(QStringLiteral("KOLTA_LOGIN_USER"), QStringLiteral("consulta"));
        consulta.insert(QStringLiteral("KOLTA_LOGIN_PASSWORD"), QStringLiteral("x"));
        e = roda({QStringLiteral("empresas")}, consulta);
        QVERIFY2(e.status == 0, qPrintable(TodosOsErros(e)));
        // Two line feeds mean the header and one row, both closed with a line feed. The text up to
        // the first tab shows that the row is company 1.
        QVERIFY(e.saida.startsWith(cabecalho + QStringLiteral("\n1\t")) && e.saida.count(u'\n') == 2);
    }

    void gerarCreatesEachDayWithoutBulletin()
    {
        // The later slots rely on this range. It leaves company 1 with bulletins from the first
        // days of December, and the dates they print, list and archive are taken from here.
        const QStringList gerar{QStringLiteral("gerar"),     QStringLiteral("--empresa"),  QStringLiteral("1"),
                                QStringLiteral("--data"),    QStringLiteral("01/12/2026"), QStringLiteral("--ate"),
                                QStringLiteral("04/12/2026")};
        Execucao e = roda(gerar);
        QVERIFY2(e.status == 0, qPrintable(TodosOsErros(e)));
        const QStringList linhas = e.saida.trimmed().split(u'\n');
        QCOMPARE(linhas.size(), 4);
        // The output must have one line per day in date order. What each line has to say is worked
        // out from the bulletins that the database holds after the run.
        for (int d = 1; d <= 4; ++d) {
            const QString dia = QStringLiteral("0%1/12/2026").arg(d);
            // Counting all of the day's bulletins gives the number created only because the day
            // had none before this run. A day may end with none, and the line must then say so.
            const int criados = boletins(1, dia).size();
            const QString linha = linhas.at(d - 1);
            QVERIFY2(linha.startsWith(dia + u':'), qPrintable(linha));
            if (criados == 0)
                QVERIFY2(linha.contains(QStringLiteral("não criou")), qPrintable(linha));
            else
                QVERIFY2(linha.contains(QStringLiteral(": %1 boletim(ns) criado(s): ").arg(criados)),
                         qPrintable(linha));
        }
        QVERIFY(boletins(1, QStringLiteral("01/12/2026")).size() >= 2); // both species groups
        // Neither option was given, so this checks the defaults: grouping by species group
        // recorded as 1 and own slaughter recorded as P.
        QCOMPARE(valor("SELECT count(*) FROM kolta_pec.boletim_abate WHERE codigo_empresa = 1"
                       " AND (agrupado_grupo_especie <> 1 OR tipo_abate <> 'P')"),
                 QByteArray("0"));

        // Again: every day that has its bulletins is left alone.
        const QByteArray antes = valor("SELECT count(*) FROM kolta_pec.boletim_abate");
        // The same command runs a second time. An unchanged total over the whole table shows that
        // it neither added nor removed a bulletin.
        e = roda(gerar);
        QVERIFY2(e.status == 0, qPrintable(TodosOsErros(e)));
        QCOMPARE(valor("SELECT count(*) FROM kolta_pec.boletim_abate"), antes);
        QVERIFY(e.saida.startsWith(QStringLiteral("01/12/2026: já tem boletim")));

        // All species in one bulletin for the other company.
        e = roda({QStringLiteral("gerar"), QStringLiteral("--empresa"), QStringLiteral("2"), QStringLiteral("--data"),
                  QStringLiteral("03/12/2026"), QStringLiteral("--agrupado"), QStringLiteral("0")});
        QVERIFY2(e.status == 0, qPrintable(TodosOsErros(e)));
        // With grouping 0 the day gets a single bulletin whatever species it holds, where company
        // 1 got one per species group.
        QCOMPARE(boletins(2, QStringLiteral("03/12/2026")).size(), 1);
        // Joining the distinct values gives exactly "0" when that is the one grouping recorded for
        // company 2; a second value would appear after a comma.
        QCOMPARE(valor("SELECT string_agg(DISTINCT agrupado_grupo_especie::text, ',') FROM kolta_pec.boletim_abate"
                       " WHERE codigo_empresa = 2"),
                 QByteArray("0"));
    }

    // P is own slaughter, T third party and 0 both. The second column says whether a bulletin with
    // no recorded type belongs in that listing.
    void listarFollowsTheSlaughterTypeChoice_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("listaSemTipo");
        QTest::newRow("own") << "P" << true;
        QTest::newRow("third party") << "T" << false;
        QTest::newRow("both") << "0" << true;
    }

    void listarFollowsTheSlaughterTypeChoice()
    {
        QFETCH(QString, tipo);
        QFETCH(bool, listaSemTipo);
        // The second day's bulletin recorded no slaughter type: it counts as own slaughter.
        const double semTipo = boletins(1, QStringLiteral("02/12/2026")).value(0);
        // value(0) of an empty list is 0, so this stops the test before it updates and looks for a
        // bulletin that does not exist.
        QVERIFY(semTipo > 0);
        TestDatabase::exec(m_host.get(),
                           QStringLiteral("UPDATE kolta_pec.boletim_abate SET tipo_abate = NULL"
                                          " WHERE id_boletim_abate = %1")
                               .arg(semTipo)
                               .toUtf8());
        // The type goes back to P, the value the generation test found on the bulletins. The guard
        // makes this happen also when one of the checks below ends the test early.
        auto volta = qScopeGuard([&] {
            TestDatabase::exec(m_host.get(),
                               QStringLiteral("UPDATE kolta_pec.boletim_abate SET tipo_abate = 'P'"
                                              " WHERE id_boletim_abate = %1")
                                   .arg(semTipo)
                                   .toUtf8());
        });
        const Execucao e =
            roda({QStringLiteral("listar"), QStringLiteral("--empresa"), QStringLiteral("1"), QStringLiteral("--de"),
                  QStringLiteral("01/12/2026"), QStringLiteral("--ate"), QStringLiteral("03/12/2026"),
                  QStringLiteral("--tipo"), tipo, QStringLiteral("--json")});
        QVERIFY2(e.status == 0, qPrintable(TodosOsErros(e)));
        const QJsonArray lista = QJsonDocument::fromJson(e.saida.toUtf8()).array();
        // The ids are kept in the order of the listing, so the comparison below checks the sorting
        // by date and number along with the contents.
        QList<double> listados;
        for (const QJsonValue &b : lista)
            listados << b.toObject().value(QStringLiteral("id_boletim_abate")).toDouble();
        // The generated bulletins are all own slaughter, so the third-party listing must be empty
        // and the other two must hold every bulletin of the three days.
        QList<double> esperados;
        if (tipo != QLatin1String("T"))
            esperados = boletins(1, QStringLiteral("01/12/2026")) + boletins(1, QStringLiteral("02/12/2026"))
                + boletins(1, QStringLiteral("03/12/2026"));
        QCOMPARE(listados, esperados);
        QCOMPARE(listados.contains(semTipo), listaSemTipo);
        // The database holds no type for this bulletin, yet the listing must show P: the rule
        // applies to the value shown as well as to the filter.
        if (listaSemTipo)
            QCOMPARE(lista.at(int(listados.indexOf(semTipo))).toObject().value(QStringLiteral("tipo_abate")).toString(),
                     QStringLiteral("P"));
    }

    void textModeFilesEqualTheBrowsersPrintout_data()
    {
        QTest::addColumn<QString>("extensao");
        QTest::addColumn<int>("empresa");
        QTest::addColumn<QString>("dia");
        QTest::addColumn<int>("agrupadoGravado"); // -1: as generated
        QTest::addColumn<QString>("documento");
        // The first day has a bulletin per species group. A bulletin's recorded grouping
        // wins over the tool's default, as it locks the browser's grouping box.
        QTest::newRow("json") << "json" << 1 << "01/12/2026" << -1 << "boletim";
        QTest::newRow("text") << "txt" << 1 << "01/12/2026" << -1 << "boletim";
        QTest::newRow("escp") << "escp" << 1 << "01/12/2026" << -1 << "boletim";
        QTest::newRow("recorded all species") << "txt" << 1 << "01/12/2026" << 0 << "boletim";
        QTest::newRow("other company") << "txt" << 2 << "03/12/2026" << -1 << "boletim";
        // The demonstrative: a day with purchases from other states, and one sheet per bulletin.
        QTest::newRow("demonstrative text") << "txt" << 1 << "01/12/2026" << -1 << "demonstrativo";
        QTest::newRow("demonstrative json") << "json" << 1 << "01/12/2026" << -1 << "demonstrativo";
    }

    // The printout is made twice from the same rows, once by the tool into a file and once by the
    // browser's units in this process, and the two are compared byte for byte.
    void textModeFilesEqualTheBrowsersPrintout()
    {
        QFETCH(QString, extensao);
        QFETCH(int, empresa);
        QFETCH(QString, dia);
        QFETCH(int, agrupadoGravado);
        QFETCH(QString, documento);
        // Every bulletin of the day in one file, in number order.
        const QList<double> ids = boletins(empresa, dia);
        QVERIFY(!ids.isEmpty());
        // Writes one grouping to all bulletins of the company's day, so a day with several
        // bulletins stays uniform.
        auto grava = [&](const QString &agrupado) {
            TestDatabase::exec(m_host.get(),
                               QStringLiteral("UPDATE kolta_pec.boletim_abate SET agrupado_grupo_especie = %1"
                                              " WHERE codigo_empresa = %2 AND data = to_date('%3', 'DD/MM/YYYY')")
                                   .arg(agrupado, QString::number(empresa), dia)
                                   .toUtf8());
        };
        // The old grouping is read from the first bulletin and later written back to the whole
        // day. This holds because the generator gives the bulletins of one run the same grouping.
        const QString geradoCom =
            QString::fromUtf8(valor(QStringLiteral("SELECT max(agrupado_grupo_especie) FROM"
                                                   " kolta_pec.boletim_abate WHERE id_boletim_abate = %1")
                                        .arg(ids.first())
                                        .toUtf8()));
        if (agrupadoGravado >= 0)
            grava(QString::number(agrupadoGravado));
        // The guard is also set when nothing was changed; it then writes the value that is already
        // there.
        auto volta = qScopeGuard([&] { grava(geradoCom); });
        // The extension alone chooses the format: the command below is the same for .txt, .json
        // and .escp.
        const QString arquivo = m_pasta.filePath(QStringLiteral("dia.") + extensao);
        const Execucao e =
            roda({QStringLiteral("imprimir"), QStringLiteral("--empresa"), QString::number(empresa),
                  QStringLiteral("--data"), dia, QStringLiteral("--documento"), documento, QStringLiteral("--modo"),
                  QStringLiteral("texto"), QStringLiteral("--saida"), arquivo});
        QVERIFY2(e.status == 0, qPrintable(TodosOsErros(e)));
        QCOMPARE(e.erros.count(u'\n'), ids.size()); // one progress line per bulletin

        // The expected job is printed while the changed grouping is still in the database, because
        // the guard restores it only at the end of the test. Both sides therefore see the same
        // recorded value.
        const auto esperado =
            trabalhoDoNavegador(dia, ids, empresa,
                                documento == QLatin1String("boletim") ? bulletin::ImprimeBoletimTexto
                                                                      : bulletin::ImprimeDemonstrativoTexto);
        // This must come before the comparison. An empty expected text would equal what LeArquivo
        // returns for a file that was never written.
        QVERIFY(!esperado->pages().empty());
        QByteArray bytes;
        if (extensao == QLatin1String("json"))
            bytes = esperado->json();
        else if (extensao == QLatin1String("escp"))
            bytes = esperado->escp();
        else
            bytes = esperado->text().toUtf8();
        QCOMPARE(LeArquivo(arquivo), bytes);
        // Several rows write the same name, such as dia.txt. Removing it keeps the next row from
        // reading this row's file.
        QFile::remove(arquivo);
    }

    void formLayoutPdfHoldsNumberAndTotals()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const double id = boletins(1, QStringLiteral("01/12/2026")).value(0);
        // The statement is kept because it runs twice, before and after the print, to show that
        // the print itself made the server fill the lines.
        const QByteArray linhas =
            QStringLiteral("SELECT count(*) FROM kolta_pec.rel_boletim_abate WHERE id_boletim_abate = %1")
                .arg(id)
                .toUtf8();
        // This holds only while no earlier slot has printed this bulletin in form mode. A slot
        // that does so must be declared after this one.
        QCOMPARE(valor(linhas), QByteArray("0"));

        const QString arquivo = m_pasta.filePath(QStringLiteral("formulario.pdf"));
        // The first day has a bulletin per species group. Passing this bulletin's group leaves one
        // bulletin in the PDF, so the totals found there can only be its own.
        const QString grupo =
            QString::fromUtf8(valor(QStringLiteral("SELECT id_grupo_especie FROM kolta_pec.boletim_abate"
                                                   " WHERE id_boletim_abate = %1")
                                        .arg(id)
                                        .toUtf8()));
        const Execucao e =
            roda({QStringLiteral("imprimir"), QStringLiteral("--empresa"), QStringLiteral("1"),
                  QStringLiteral("--data"), QStringLiteral("01/12/2026"), QStringLiteral("--grupo"), grupo,
                  QStringLiteral("--documento"), QStringLiteral("boletim"), QStringLiteral("--modo"),
                  QStringLiteral("formulario"), QStringLiteral("--saida"), arquivo});
        QVERIFY2(e.status == 0, qPrintable(TodosOsErros(e)));
        // The server filled the report lines the form reads, as the browser's print does.
        QVERIFY(valor(linhas).toInt() > 0);

        const QString texto = TextoDoPdf(pdftotext, arquivo);
        QVERIFY(!texto.isEmpty());
        const QString numero = numeroAno(id);
        QVERIFY2(texto.contains(numero), qPrintable(texto));
        // The form prints a totals line for each of these two localities, so each is summed and
        // searched for separately.
        for (const char *local : {"DE", "FE"}) {
            const auto r = TestDatabase::exec(
                m_host.get(),
                QStringLiteral(
                    "SELECT sum(quantidade), sum(valor_total), sum(valor_credito) FROM kolta_pec.rel_boletim_abate"
                    " WHERE id_boletim_abate = %1 AND localidade_uf = '%2'")
                    .arg(id)
                    .arg(QLatin1String(local))
                    .toUtf8());
            // The three sums must stand on one line of text: quantity and value after the first
            // SOMAS, credit after the second, since the dot in a pattern does not cross a line
            // feed. The amounts are escaped because a dot in them would otherwise match any
            // character.
            const QRegularExpression somas(QStringLiteral("SOMAS\\s+%1\\s+%2\\s+.*SOMAS\\s+%3")
                                               .arg(QString::fromUtf8(PQgetvalue(r.get(), 0, 0)).toDouble())
                                               .arg(QRegularExpression::escape(platform::format::formatNumber(
                                                   QByteArray(PQgetvalue(r.get(), 0, 1)).toDouble(), 2)))
                                               .arg(QRegularExpression::escape(platform::format::formatNumber(
                                                   QByteArray(PQgetvalue(r.get(), 0, 2)).toDouble(), 2))));
            QVERIFY2(somas.match(texto).hasMatch(), qPrintable(somas.pattern() + u'\n' + texto));
        }
    }

    void queueGetsTheRawJob()
    {
        QTemporaryDir bin;
        QVERIFY(bin.isValid());
        const QString dia = QStringLiteral("01/12/2026");
        // A queue's instance (fila/instancia) is a queue name too.
        const Execucao e = roda({QStringLiteral("imprimir"), QStringLiteral("--empresa"), QStringLiteral("1"),
                                 QStringLiteral("--data"), dia, QStringLiteral("--documento"),
                                 QStringLiteral("boletim"), QStringLiteral("--modo"), QStringLiteral("texto"),
                                 QStringLiteral("--fila"), QStringLiteral("matricial_1/rascunho")},
                                ComLpSubstituto(bin));
        QVERIFY2(e.status == 0, qPrintable(TodosOsErros(e)));
        const QStringList argumentos =
            QString::fromUtf8(LeArquivo(bin.filePath(QStringLiteral("args.1")))).split(u'\n');
        // The option raw tells the spooler to pass the bytes on without converting them, which an
        // ESC/P job needs to reach the printer as it was written.
        QCOMPARE(argumentos.mid(0, 4), (QStringList{"-d", "matricial_1/rascunho", "-o", "raw"}));
        // The job must equal the ESC/P bytes of the browser's combined job for the day, so in text
        // mode all of its bulletins travel together.
        QCOMPARE(LeArquivo(bin.filePath(QStringLiteral("job.1"))), trabalhoDoNavegador(dia, boletins(1, dia))->escp());
        // A second file would mean that the day had been split into more than one call of lp.
        QVERIFY(!QFile::exists(bin.filePath(QStringLiteral("job.2"))));
    }

    // In form mode each bulletin reaches the queue as jobs of its own, cut as printing
    // it alone cuts it: a duplex printer never puts one bulletin on the back of another.
    void formModeQueueGivesEachBulletinItsOwnJobs()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir bin;
        QVERIFY(bin.isValid());
        const QStringList dias{QStringLiteral("01/12/2026"), QStringLiteral("02/12/2026")};
        const Execucao e = roda({QStringLiteral("imprimir"), QStringLiteral("--empresa"), QStringLiteral("1"),
                                 QStringLiteral("--data"), dias.first(), QStringLiteral("--ate"), dias.last(),
                                 QStringLiteral("--documento"), QStringLiteral("boletim"), QStringLiteral("--modo"),
                                 QStringLiteral("formulario"), QStringLiteral("--fila"), QStringLiteral("laser")},
                                ComLpSubstituto(bin));
        QVERIFY2(e.status == 0, qPrintable(TodosOsErros(e)));

        // Each bulletin printed alone, cut into its own jobs, one after the other.
        QStringList esperados;
        // Counted separately from the jobs, because one bulletin can give more than one job; the
        // two totals are compared below.
        int boletinsImpressos = 0;
        for (const QString &dia : dias) {
            for (const bulletin::SelecaoImpressao &selecao : selecoesDoNavegador(dia, boletins(1, dia))) {
                ++boletinsImpressos;
                // Every bulletin gets its own form object and document, so the cutting into jobs
                // never sees two bulletins at once.
                bulletin::BoletimFormulario formulario(selecao);
                const auto documento = formulario.gera();
                for (const platform::PrintJobPages &trabalho : platform::printJobs(*documento)) {
                    // The same file is overwritten for each job. Its text is taken out before the
                    // next one is written.
                    const QString arquivo = m_pasta.filePath(QStringLiteral("esperado.pdf"));
                    platform::writePdf(trabalho, arquivo);
                    // Jobs are compared by the text that pdftotext reads and not by their bytes,
                    // as a PDF may carry details such as its creation time that change from run to
                    // run.
                    esperados << TextoDoPdf(pdftotext, arquivo);
                }
            }
        }
        // The first day has at least two bulletins, one per species group, and the second at least
        // one. Fewer would not show that bulletins are kept apart.
        QVERIFY(boletinsImpressos >= 3);
        QVERIFY(esperados.size() > boletinsImpressos); // the first layout's visa page goes alone

        QStringList recebidos;
        // The jobs are numbered from 1 without gaps, so the first missing number ends the list.
        for (int n = 1; QFile::exists(bin.filePath(QStringLiteral("job.%1").arg(n))); ++n) {
            const QStringList argumentos =
                QString::fromUtf8(LeArquivo(bin.filePath(QStringLiteral("args.%1").arg(n)))).split(u'\n');
            QCOMPARE(argumentos.mid(0, 2), (QStringList{"-d", "laser"}));
            // These jobs are PDF files, which the spooler has to convert for the printer; the
            // option raw would prevent that.
            QVERIFY(!argumentos.contains(QStringLiteral("raw")));
            recebidos << TextoDoPdf(pdftotext, bin.filePath(QStringLiteral("job.%1").arg(n)));
        }
        // The sizes are compared first because the loop below uses one index for both lists.
        QCOMPARE(recebidos.size(), esperados.size());
        for (qsizetype i = 0; i < recebidos.size(); ++i)
            QVERIFY2(recebidos.at(i) == esperados.at(i), qPrintable(QStringLiteral("job %1").arg(i + 1)));
    }

    // A queue the spooler does not have is told with lp's words, status 1; the tool
    // finds it only there, as no list of queues is asked beforehand.
    void refusedQueueIsReported_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::newRow("text") << "texto";
        QTest::newRow("form") << "formulario";
    }

    void refusedQueueIsReported()
    {
        QFETCH(QString, modo);
        QTemporaryDir bin;
        QVERIFY(bin.isValid());
        // The group narrows the print to one bulletin, so one refused call of lp is enough to end
        // the command.
        const QString grupo =
            QString::fromUtf8(valor(QStringLiteral("SELECT id_grupo_especie FROM kolta_pec.boletim_abate"
                                                   " WHERE id_boletim_abate = %1")
                                        .arg(boletins(1, QStringLiteral("01/12/2026")).value(0))
                                        .toUtf8()));
        const Execucao e = roda({QStringLiteral("imprimir"), QStringLiteral("--empresa"), QStringLiteral("1"),
                                 QStringLiteral("--data"), QStringLiteral("01/12/2026"), QStringLiteral("--grupo"),
                                 grupo, QStringLiteral("--documento"), QStringLiteral("boletim"),
                                 QStringLiteral("--modo"), modo, QStringLiteral("--fila"), QStringLiteral("recusa")},
                                ComLpSubstituto(bin));
        // Status 1 stands for a command that was well formed but failed while it ran. Wrong input,
        // in the table of bad inputs, gives 2.
        QVERIFY2(e.status == 1, qPrintable(TodosOsErros(e)));
        // Progress lines may come before the message on the same stream, so only the last line is
        // searched for the queue's name and the words lp wrote.
        const QString ultima = e.erros.trimmed().split(u'\n').last();
        QVERIFY2(ultima.contains(QStringLiteral("\"recusa\"")) && ultima.contains(QStringLiteral("fila desconhecida")),
                 qPrintable(e.erros));
        QVERIFY(e.saida.isEmpty());
        QVERIFY(!QFile::exists(bin.filePath(QStringLiteral("job.1"))));
    }

    void demonstrativePdfHoldsNumberAndTotal()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const double id = boletins(1, QStringLiteral("01/12/2026")).value(0);
        const QString arquivo = m_pasta.filePath(QStringLiteral("demonstrativo.pdf"));
        const Execucao e =
            roda({QStringLiteral("imprimir"), QStringLiteral("--empresa"), QStringLiteral("1"),
                  QStringLiteral("--data"), QStringLiteral("01/12/2026"), QStringLiteral("--grupo"),
                  QString::fromUtf8(valor(QStringLiteral("SELECT id_grupo_especie FROM kolta_pec.boletim_abate"
                                                         " WHERE id_boletim_abate = %1")
                                              .arg(id)
                                              .toUtf8())),
                  QStringLiteral("--documento"), QStringLiteral("demonstrativo"), QStringLiteral("--modo"),
                  QStringLiteral("formulario"), QStringLiteral("--saida"), arquivo});
        QVERIFY2(e.status == 0, qPrintable(TodosOsErros(e)));
        // The lines the server filled for the print, and their total.
        const double total = valor(QStringLiteral("SELECT sum(conta_grafica) FROM kolta_pec.rel_demonstrativo_icms"
                                                  " WHERE id_boletim_abate = %1")
                                       .arg(id)
                                       .toUtf8())
                                 .toDouble();
        // An empty or missing sum reads as 0, and looking for a zero total would not show that the
        // server had filled the lines.
        QVERIFY(total > 0);
        const QString texto = TextoDoPdf(pdftotext, arquivo);
        const QString numero = numeroAno(id);
        QVERIFY2(texto.contains(numero), qPrintable(texto));
        // The blank required after the amount keeps it from matching the beginning of a longer
        // number.
        const QRegularExpression linhaTotal(
            QStringLiteral("TOTAL OU TRANSPORTE\\s+%1\\s")
                .arg(QRegularExpression::escape(platform::format::formatNumber(total, 2))));
        QVERIFY2(linhaTotal.match(texto).hasMatch(), qPrintable(linhaTotal.pattern() + u'\n' + texto));
    }

    void rolListsTheBulletinLayersRegister_data()
    {
        QTest::addColumn<int>("empresa");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("grupo"); // empty: every group
        QTest::addColumn<int>("minimo");    // rows the generated days give at least
        // The minimum of 3 comes from the first two days: at least two bulletins, one per species
        // group, and at least one more. For third-party slaughter the minimum is 0 and both sides
        // may be empty.
        QTest::newRow("own, every group") << 1 << "P"
                                          << "" << 3;
        QTest::newRow("one group") << 1 << "P"
                                   << "2" << 1;
        QTest::newRow("both types") << 1 << "0"
                                    << "" << 3;
        QTest::newRow("third party") << 1 << "T"
                                     << "" << 0;
        QTest::newRow("other company") << 2 << "P"
                                       << "" << 1;
    }

    // Each row and field, as JSON and as tab-separated text, is what the register
    // statement returns for the same filter.
    void rolListsTheBulletinLayersRegister()
    {
        QFETCH(int, empresa);
        QFETCH(QString, tipo);
        QFETCH(QString, grupo);
        QFETCH(int, minimo);
        // The filter repeats in code what the arguments below say in text. The two must be changed
        // together, or the comparison is made between different periods.
        bulletin::FiltroRol filtro;
        filtro.empresa = empresa;
        filtro.dataInicial = QDate(2026, 12, 1);
        filtro.dataFinal = QDate(2026, 12, 4);
        filtro.tipoAbate = tipo;
        QStringList argumentos{QStringLiteral("rol"),        QStringLiteral("--empresa"),  QString::number(empresa),
                               QStringLiteral("--de"),       QStringLiteral("01/12/2026"), QStringLiteral("--ate"),
                               QStringLiteral("04/12/2026"), QStringLiteral("--tipo"),     tipo};
        // The group is set on both sides or on neither, so a row without one also tests the
        // statement with the filter's default.
        if (!grupo.isEmpty()) {
            filtro.grupoEspecie = grupo.toDouble();
            argumentos << QStringLiteral("--grupo") << grupo;
        }
        const Execucao json = roda(argumentos + QStringList{QStringLiteral("--json")});
        QVERIFY2(json.status == 0, qPrintable(TodosOsErros(json)));
        const Execucao tsv = roda(argumentos);
        QVERIFY2(tsv.status == 0, qPrintable(TodosOsErros(tsv)));
        const QJsonArray linhas = QJsonDocument::fromJson(json.saida.toUtf8()).array();
        // The header is taken off this list on the next line, so from there on its size is the
        // number of data rows and its index matches that of the JSON array.
        QStringList linhasTsv = tsv.saida.split(u'\n', Qt::SkipEmptyParts);
        const QStringList cabecalho = linhasTsv.isEmpty() ? QStringList() : linhasTsv.takeFirst().split(u'\t');

        // This query runs in the test's own process, on the session adopted under this alias. What
        // the tool printed is thus compared with a separate reading of the same statement.
        platform::Query rol;
        rol.setDatabaseName(QStringLiteral("Data_Base"));
        rol.sql().setLines(bulletin::SqlRolBoletins());
        bulletin::ParametrosRolBoletins(rol, filtro);
        rol.open();
        QVERIFY(rol.recordCount() >= minimo);
        // Both row counts are settled before the loop, which takes row i from the JSON and from
        // the text without checking the range again.
        QCOMPARE(linhas.size(), rol.recordCount());
        QCOMPARE(linhasTsv.size(), rol.recordCount());
        int i = 0;
        for (rol.first(); !rol.eof(); rol.next(), ++i) {
            const QJsonObject linha = linhas.at(i).toObject();
            // The line is split at its tabs and no escapes are undone, so this comparison suits
            // data without tabs, line breaks or backslashes. Names that hold them are read back
            // through LeTsv in a later slot.
            const QStringList campos = linhasTsv.at(i).split(u'\t');
            QCOMPARE(linha.size(), rol.fieldCount());
            QCOMPARE(campos.size(), rol.fieldCount());
            for (int c = 0; c < rol.fieldCount(); ++c) {
                const platform::Field &campo = rol.field(c);
                // Column names are the query's field names in lower case, in the query's order.
                // The JSON is looked up by the same name, so its own key order does not matter.
                QCOMPARE(cabecalho.value(c), campo.fieldName().toLower());
                const QString diferenca =
                    DiferencaDoCampo(campo, linha.value(campo.fieldName().toLower()), campos.at(c));
                QVERIFY2(diferenca.isEmpty(), qPrintable(diferenca));
            }
        }
    }

    void rolRecalcularMendsABrokenChain()
    {
        const QStringList rol{QStringLiteral("rol"),        QStringLiteral("--empresa"),   QStringLiteral("1"),
                              QStringLiteral("--de"),       QStringLiteral("01/12/2026"),  QStringLiteral("--ate"),
                              QStringLiteral("02/12/2026"), QStringLiteral("--recalcular")};
        // Freshly generated bulletins store no balance yet: the first run settles them.
        Execucao e = roda(rol);
        QVERIFY2(e.status == 0, qPrintable(TodosOsErros(e)));

        const double id = boletins(1, QStringLiteral("01/12/2026")).value(0);
        const QByteArray saldo = QStringLiteral("SELECT saldo_proximo_boletim FROM kolta_pec.boletim_abate"
                                                " WHERE id_boletim_abate = %1")
                                     .arg(id)
                                     .toUtf8();
        // Read after the first run has settled the chain, this is the balance that the later runs
        // must come back to.
        const double certo = valor(saldo).toDouble();
        // The broken balance is written under the session's login role, and the module's role is
        // taken again right afterwards.
        TestDatabase::exec(m_host.get(), "RESET ROLE");
        TestDatabase::exec(m_host.get(),
                           QStringLiteral("UPDATE kolta_pec.boletim_abate SET saldo_proximo_boletim = %1"
                                          " WHERE id_boletim_abate = %2")
                               .arg(certo + 7)
                               .arg(id)
                               .toUtf8());
        TestDatabase::exec(m_host.get(), "SET ROLE kolta_user");

        e = roda(rol);
        QVERIFY2(e.status == 0, qPrintable(TodosOsErros(e)));
        QStringList linhas = e.saida.split(u'\n', Qt::SkipEmptyParts);
        const QString numero = numeroAno(id);
        // If the right balance were 10, the update above would have stored 17 and the first line
        // would read "001/2026: saldo 17 para 10".
        QCOMPARE(linhas.value(0), QStringLiteral("%1: saldo %2 para %3").arg(numero).arg(certo + 7).arg(certo));
        // Then the register under its header line, mended: no row keeps a flag.
        QCOMPARE(linhas.mid(1).filter(QStringLiteral("\t")).size(), linhas.size() - 1);
        // The correction and the header take up two lines. Without a third the loop below would
        // have no row to check.
        QVERIFY(linhas.size() > 2);
        // A mended row ends in two zero flags and an empty last field, which is why the expected
        // ending closes with a tab.
        for (const QString &linha : linhas.mid(2))
            QVERIFY2(linha.endsWith(QStringLiteral("\t0\t0\t")), qPrintable(linha));
        QCOMPARE(valor(saldo).toDouble(), certo);

        // A third run finds nothing to correct. It must say so in its first line and leave the
        // stored balance alone.
        e = roda(rol);
        QVERIFY2(e.status == 0, qPrintable(TodosOsErros(e)));
        QVERIFY2(e.saida.startsWith(QStringLiteral("Nenhum saldo foi alterado.\n")), qPrintable(e.saida));
        QCOMPARE(valor(saldo).toDouble(), certo);
    }

    void rolPrintsTheRegisterIntoOnePdf()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QString arquivo = m_pasta.filePath(QStringLiteral("rol.pdf"));
        const Execucao e = roda({QStringLiteral("rol"), QStringLiteral("--empresa"), QStringLiteral("1"),
                                 QStringLiteral("--de"), QStringLiteral("01/12/2026"), QStringLiteral("--ate"),
                                 QStringLiteral("04/12/2026"), QStringLiteral("--saida"), arquivo});
        QVERIFY2(e.status == 0, qPrintable(TodosOsErros(e)));
        QVERIFY2(e.saida.contains(arquivo), qPrintable(e.saida));
        const QString texto = TextoDoPdf(pdftotext, arquivo);
        QVERIFY2(texto.contains(QStringLiteral("ROL DE BOLETINS")), qPrintable(texto));
        // pdfinfo is required here, while a missing pdftotext skips the test above: Programa ends
        // the whole run when it does not find its program.
        const QString info = Executa(Programa("pdfinfo"), {arquivo}).saida;
        // The author has to hold at least one visible character. An empty entry, or one made of
        // blanks, does not match.
        QVERIFY2(QRegularExpression(QStringLiteral("Author: +\\S.*\n")).match(info).hasMatch(), qPrintable(info));
        QVERIFY2(QRegularExpression(QStringLiteral("Subject: +Rol de Boletins de Abate — Período: 01/12/2026 a "
                                                   "04/12/2026 — Abate próprio\n"))
                     .match(info)
                     .hasMatch(),
                 qPrintable(info));
        // The numbers are looked up for the first two days only, although the register covers
        // four.
        const QList<double> ids = boletins(1, QStringLiteral("01/12/2026")) + boletins(1, QStringLiteral("02/12/2026"));
        QVERIFY(!ids.isEmpty());
        for (double id : ids) {
            const QString numero = numeroAno(id);
            QVERIFY2(texto.contains(numero), qPrintable(numero + u'\n' + texto));
        }
    }

    // In the arguments, @ stands for a folder that the test creates for each row. Status 2 is for
    // input that is refused and 1 for valid input that finds nothing to print. An empty last
    // column accepts whatever the message says.
    void badInputWritesNothing_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("nomeia"); // what the message must name

        const QStringList base{"imprimir", "--empresa", "1", "--data", "01/12/2026", "--documento", "boletim"};
        const QStringList texto = base + QStringList{"--modo", "texto"};
        const QStringList formulario = base + QStringList{"--modo", "formulario"};
        // Replaces the value that follows an option. The option must already be in the list:
        // indexOf gives -1 for one that is not, and the command itself at index 0 would be
        // overwritten.
        auto em = [](QStringList a, const QString &de, const QString &para) {
            a[a.indexOf(de) + 1] = para;
            return a;
        };
        QTest::newRow("unknown command") << QStringList{"apagar"} << "" << 2 << "apagar";
        QTest::newRow("unknown option") << texto + QStringList{"--saida", "@/a.txt", "--cor", "azul"} << "" << 2
                                        << "--cor";
        QTest::newRow("option without value") << texto + QStringList{"--saida"} << "" << 2 << "--saida";
        // The day needs two digits here. The next row covers the other case, a date in the right
        // form that the calendar does not have.
        QTest::newRow("malformed date") << em(texto, "--data", "1/12/2026") + QStringList{"--saida", "@/a.txt"} << ""
                                        << 2 << "1/12/2026";
        QTest::newRow("impossible date") << em(texto, "--data", "31/02/2026") + QStringList{"--saida", "@/a.txt"} << ""
                                         << 2 << "31/02/2026";
        QTest::newRow("reversed range") << em(texto, "--data", "03/12/2026")
                + QStringList{"--ate", "01/12/2026", "--saida", "@/a.txt"}
                                        << "" << 2 << "03/12/2026";
        // Company 2 exists, but this user sees only company 1, so the row is told apart from the
        // next one, where no such company exists at all.
        QTest::newRow("company not permitted")
            << em(texto, "--empresa", "2") + QStringList{"--saida", "@/a.txt"} << "consulta" << 2 << "2";
        QTest::newRow("company that does not exist")
            << em(texto, "--empresa", "9") + QStringList{"--saida", "@/a.txt"} << "" << 2 << "9";
        QTest::newRow("non-numeric company")
            << em(texto, "--empresa", "um") + QStringList{"--saida", "@/a.txt"} << "" << 2 << "um";
        // A number parser that ignores blanks at the end would take this value as 1. The message
        // has to name the option, and the test also insists on a message of one line.
        QTest::newRow("company with a line break")
            << em(texto, "--empresa", "1\n") + QStringList{"--saida", "@/a.txt"} << "" << 2 << "--empresa";
        QTest::newRow("date with a line break")
            << em(texto, "--data", "01/12/2026\n") + QStringList{"--saida", "@/a.txt"} << "" << 2 << "--data";
        QTest::newRow("non-numeric group")
            << texto + QStringList{"--grupo", "1a", "--saida", "@/a.txt"} << "" << 2 << "1a";
        QTest::newRow("missing folder") << texto + QStringList{"--saida", "@/falta/a.txt"} << "" << 2 << "falta/a.txt";
        QTest::newRow("a folder as file") << texto + QStringList{"--saida", "@"} << "" << 2 << "";
        QTest::newRow("text file in form mode") << formulario + QStringList{"--saida", "@/a.txt"} << "" << 2 << "a.txt";
        QTest::newRow("unknown extension") << texto + QStringList{"--saida", "@/a.doc"} << "" << 2 << "a.doc";
        QTest::newRow("file and queue") << texto + QStringList{"--saida", "@/a.txt", "--fila", "f"} << "" << 2
                                        << "--fila";
        // A value beginning with a dash could be read by lp as an option of its own, so it has to
        // be refused as a queue name. The next row does the same with a word that the tool knows
        // as an option.
        QTest::newRow("an option as the queue") << texto + QStringList{"--fila", "-h"} << "" << 2 << "--fila";
        QTest::newRow("help as the queue") << formulario + QStringList{"--fila", "--help"} << "" << 2 << "--fila";
        QTest::newRow("queue name ending in a line break")
            << texto + QStringList{"--fila", "matricial\n"} << "" << 2 << "matricial";
        QTest::newRow("shell text as the queue")
            << texto + QStringList{"--fila", "f;touch x"} << "" << 2 << "f;touch x";
        QTest::newRow("unknown document")
            << em(texto, "--documento", "nota") + QStringList{"--saida", "@/a.txt"} << "" << 2 << "nota";
        // The type 0 is accepted by listar and rol, where it means both types. A bulletin is
        // generated for one type, so gerar has to refuse it.
        QTest::newRow("both types to generate")
            << QStringList{"gerar", "--empresa", "1", "--data", "05/12/2026", "--tipo", "0"} << "" << 2 << "--tipo";
        QTest::newRow("listing range reversed")
            << QStringList{"listar", "--empresa", "1", "--de", "02/12/2026", "--ate", "01/12/2026"} << "" << 2
            << "02/12/2026";
        // The command is correct and the day merely has no bulletins, hence status 1. The file
        // must still not be created.
        QTest::newRow("day without bulletins")
            << em(texto, "--data", "20/12/2026") + QStringList{"--saida", "@/a.txt"} << "" << 1 << "";
        const QStringList rol{"rol", "--empresa", "1", "--de", "01/12/2026", "--ate", "04/12/2026"};
        QTest::newRow("register range reversed")
            << em(rol, "--de", "05/12/2026") + QStringList{"--saida", "@/r.pdf"} << "" << 2 << "05/12/2026";
        QTest::newRow("register non-numeric group")
            << rol + QStringList{"--grupo", "dois", "--saida", "@/r.pdf"} << "" << 2 << "dois";
        QTest::newRow("register to a text file") << rol + QStringList{"--saida", "@/r.txt"} << "" << 2 << "r.txt";
        QTest::newRow("register to a PDF and as JSON")
            << rol + QStringList{"--saida", "@/r.pdf", "--json"} << "" << 2 << "--json";
        QTest::newRow("register without last date")
            << QStringList{"rol", "--empresa", "1", "--de", "01/12/2026", "--recalcular"} << "" << 2 << "--ate";
        QTest::newRow("bad language") << QStringList{"--language", "4", "empresas"} << "" << 2 << "4";
        // The archive format goes with form mode; asked for together with a text file, it has to
        // be refused by name.
        QTest::newRow("PDF/A as text") << texto + QStringList{"--saida", "@/a.txt", "--arquivo"} << "" << 2
                                       << "--arquivo";
        const QStringList arquivar{"arquivar", "--empresa", "1", "--de", "01/12/2026"};
        QTest::newRow("archive without last date")
            << arquivar + QStringList{"--saida", "@/a.pdf"} << "" << 2 << "--ate";
        QTest::newRow("archive to a text file")
            << arquivar + QStringList{"--ate", "31/12/2026", "--saida", "@/a.txt"} << "" << 2 << "a.txt";
        QTest::newRow("archive to a queue")
            << arquivar + QStringList{"--ate", "31/12/2026", "--fila", "f"} << "" << 2 << "--fila";
        QTest::newRow("archive of a period without bulletins")
            << QStringList{"arquivar", "--empresa",  "1",       "--de",   "20/12/2026",
                           "--ate",    "31/12/2026", "--saida", "@/a.pdf"}
            << "" << 1 << "";
    }

    void badInputWritesNothing()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, usuario);
        QFETCH(int, status);
        QFETCH(QString, nomeia);
        QTemporaryDir pasta;
        // Every argument is searched, so @ works alone as the folder itself and also as the
        // beginning of a path.
        for (QString &a : argumentos)
            a.replace(u'@', pasta.path());
        QProcessEnvironment env;
        if (!usuario.isEmpty()) {
            env.insert(QStringLiteral("KOLTA_LOGIN_USER"), usuario);
            env.insert(QStringLiteral("KOLTA_LOGIN_PASSWORD"), QStringLiteral("x"));
        }
        const Execucao e = roda(argumentos, env);
        QVERIFY2(e.status == status, qPrintable(TodosOsErros(e)));
        // The message must be exactly one line and not empty. This also catches an input with a
        // line break that is repeated as it came.
        QVERIFY2(e.erros.trimmed().count(u'\n') == 0 && !e.erros.trimmed().isEmpty(), qPrintable(e.erros));
        QVERIFY2(e.erros.contains(nomeia), qPrintable(e.erros));
        QVERIFY(e.saida.isEmpty());
        // Hidden entries are listed too, so a temporary file left under a dotted name counts as
        // something left behind.
        QCOMPARE(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // The .escp holds no control byte the job did not write itself, the .txt and the
    // progress lines none at all.
    void controlCharactersInDataStayOutOfRawOutputs()
    {
        const QString dia = QStringLiteral("01/12/2026");
        const QList<double> ids = boletins(1, dia);
        QVERIFY(!ids.isEmpty());
        // The guard has to live to the end of the test: the three runs below all print with the
        // changed texts in the database.
        const auto volta = comDadosHostis(ids.first());
        QByteArray escp;
        QJsonObject json;
        for (const QString &extensao : {QStringLiteral("escp"), QStringLiteral("txt"), QStringLiteral("json")}) {
            const QString arquivo = m_pasta.filePath(QStringLiteral("hostil.") + extensao);
            const Execucao e =
                roda({QStringLiteral("imprimir"), QStringLiteral("--empresa"), QStringLiteral("1"),
                      QStringLiteral("--data"), dia, QStringLiteral("--documento"), QStringLiteral("boletim"),
                      QStringLiteral("--modo"), QStringLiteral("texto"), QStringLiteral("--saida"), arquivo});
            QVERIFY2(e.status == 0, qPrintable(TodosOsErros(e)));
            // One line per bulletin, as with ordinary data. The line feed inside the group's name
            // would raise this count if it reached the progress line as it is.
            QCOMPARE(e.erros.count(u'\n'), ids.size());
            QVERIFY2(PrimeiroControle(e.erros, QStringLiteral("\n")).isEmpty(), qPrintable(e.erros));
            // The group's name begins with BOV and an escape character. The blank after BOV shows
            // that the control became a space and was not simply dropped.
            QVERIFY2(e.erros.contains(QStringLiteral("BOV ")), qPrintable(e.erros));
            const QByteArray bytes = LeArquivo(arquivo);
            // The two formats that need more than a search are kept for after the loop: the ESC/P
            // bytes are read back as a printer would, with the page and row counts taken from the
            // JSON.
            if (extensao == QLatin1String("escp"))
                escp = bytes;
            else if (extensao == QLatin1String("json"))
                json = QJsonDocument::fromJson(bytes).object();
            else
                QVERIFY2(PrimeiroControle(QString::fromUtf8(bytes), QStringLiteral("\n\f")).isEmpty(),
                         qPrintable(PrimeiroControle(QString::fromUtf8(bytes), QStringLiteral("\n\f"))));
        }
        const int paginas = int(json.value(u"pages").toArray().size());
        QVERIFY(paginas > 0);
        const testsupport::EscpPaper papel = testsupport::readEscp(escp, {});
        QVERIFY2(papel.fault.isEmpty(), qPrintable(papel.fault));
        // There must be one form feed per page, so the form feeds inside the texts have added none
        // to the job.
        QCOMPARE(papel.formFeeds, paginas);
        // The texts print on their own rows, a space where each control was.
        QStringList linhas;
        // Rows are numbered from 1 and run on across the pages, so the last one is the number of
        // pages times the rows of a page.
        for (int linha = 1; linha <= paginas * json.value(u"rows").toInt(); ++linha)
            linhas << papel.row(linha);
        // Character by character: the carriage return after VENDA becomes one space, the form feed
        // and line feed after XXXX become two, and the escape before @ becomes one.
        QVERIFY2(!linhas.filter(QStringLiteral("VENDA XXXX  INJ @")).isEmpty(), qPrintable(linhas.join(u'\n')));
        QVERIFY2(!linhas.filter(QStringLiteral("FRIGO ]0;X RIFICO")).isEmpty(), qPrintable(linhas.join(u'\n')));
    }

    // Group and company names holding tabs, line breaks and backslashes read back from
    // listar and empresas to the rows the JSON listing and the database hold.
    void tabSeparatedListingsReadBackToTheSameRows()
    {
        const QList<double> ids = boletins(1, QStringLiteral("01/12/2026"));
        QVERIFY(!ids.isEmpty());
        // The group's number and the two old names are read before anything is changed, since the
        // guard below needs them to put the names back.
        const QString grupo = QString::fromUtf8(
            valor(QStringLiteral("SELECT id_grupo_especie FROM kolta_pec.boletim_abate WHERE id_boletim_abate = %1")
                      .arg(ids.first())
                      .toUtf8()));
        const QString nomeGrupo = QString::fromUtf8(
            valor(QStringLiteral("SELECT descricao FROM kolta_pec.grupo_especie WHERE id_grupo_especie = %1")
                      .arg(grupo)
                      .toUtf8()));
        const QString razao =
            QString::fromUtf8(valor("SELECT razao_social FROM kolta_fis.empresa WHERE codigo_empresa = 1"));
        auto grava = [&](const QString &g, const QString &r) {
            TestDatabase::exec(m_host.get(), "RESET ROLE");
            TestDatabase::exec(
                m_host.get(),
                QStringLiteral("UPDATE kolta_pec.grupo_especie SET descricao = %1 WHERE id_grupo_especie = %2")
                    .arg(g, grupo)
                    .toUtf8());
            TestDatabase::exec(m_host.get(),
                               QStringLiteral("UPDATE kolta_fis.empresa SET razao_social = %1 WHERE codigo_empresa = 1")
                                   .arg(r)
                                   .toUtf8());
            TestDatabase::exec(m_host.get(), "SET ROLE kolta_user");
        };
        // Wraps an ordinary text as an SQL literal by doubling its single quotes: D'A becomes
        // 'D''A'. The old names were read as plain text, so they need this before they go back.
        auto literal = [](QString t) { return QStringLiteral("'%1'").arg(t.replace(u'\'', QStringLiteral("''"))); };
        // The group's name imitates the start of a second listing row, with a line feed and tabs.
        // The company's name holds a real tab as well as a backslash followed by the letter t, and
        // it ends in a backslash right before the field separator.
        grava(QStringLiteral("E'BOV\\n999/2026\\t31/12/2026\\t9\\tX'"),
              QStringLiteral("E'FRIGO\\r\\nRIFICO \\\\t A\\tB\\\\'"));
        auto volta = qScopeGuard([&] { grava(literal(nomeGrupo), literal(razao)); });

        const QStringList listar{QStringLiteral("listar"),    QStringLiteral("--empresa"),  QStringLiteral("1"),
                                 QStringLiteral("--de"),      QStringLiteral("01/12/2026"), QStringLiteral("--ate"),
                                 QStringLiteral("03/12/2026")};
        const Execucao tsv = roda(listar);
        QVERIFY2(tsv.status == 0, qPrintable(TodosOsErros(tsv)));
        const Execucao json = roda(listar + QStringList{QStringLiteral("--json")});
        QVERIFY2(json.status == 0, qPrintable(TodosOsErros(json)));
        QList<QStringList> linhas = LeTsv(tsv.saida);
        const QJsonArray boletinsJson = QJsonDocument::fromJson(json.saida.toUtf8()).array();
        QVERIFY(!linhas.isEmpty());
        const QStringList cabecalho = linhas.takeFirst();
        QCOMPARE(linhas.size(), boletinsJson.size());
        bool viuGrupo = false;
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            const QJsonObject b = boletinsJson.at(i).toObject();
            const QStringList chaves = b.keys();
            // Names are compared as sets because a QJsonObject gives its keys in sorted order,
            // while the header has the listing's own order.
            QCOMPARE(QSet<QString>(cabecalho.begin(), cabecalho.end()), QSet<QString>(chaves.begin(), chaves.end()));
            QCOMPARE(linhas.at(i).size(), cabecalho.size());
            for (qsizetype c = 0; c < cabecalho.size(); ++c) {
                const QJsonValue v = b.value(cabecalho.at(c));
                // JSON numbers are turned into whole-number text to match the listing. A JSON null
                // gives an empty text, the same as an empty field.
                const QString esperado = v.isDouble() ? QString::number(v.toInteger()) : v.toString();
                QCOMPARE(linhas.at(i).at(c), esperado);
            }
            viuGrupo |= b.value(u"grupo_especie").toString() == QStringLiteral("BOV\n999/2026\t31/12/2026\t9\tX");
        }
        // At least one row must hold the changed group name. Otherwise the loop would have
        // compared only names that need no escapes.
        QVERIFY(viuGrupo);

        const Execucao empresas = roda({QStringLiteral("empresas")});
        QVERIFY2(empresas.status == 0, qPrintable(TodosOsErros(empresas)));
        QList<QStringList> esperadas{
            {QStringLiteral("codigo_empresa"), QStringLiteral("razao_empresa"), QStringLiteral("uf")}};
        // The companies are read straight from their table under the session's login role, not
        // through the tool, and the module's role is set again afterwards.
        TestDatabase::exec(m_host.get(), "RESET ROLE");
        const auto todas = TestDatabase::exec(m_host.get(),
                                              "SELECT codigo_empresa, razao_social, uf FROM kolta_fis.empresa"
                                              " WHERE codigo_empresa IN (1, 2) ORDER BY codigo_empresa");
        TestDatabase::exec(m_host.get(), "SET ROLE kolta_user");
        for (int i = 0; i < PQntuples(todas.get()); ++i)
            esperadas << QStringList{QString::fromUtf8(PQgetvalue(todas.get(), i, 0)),
                                     QString::fromUtf8(PQgetvalue(todas.get(), i, 1)),
                                     QString::fromUtf8(PQgetvalue(todas.get(), i, 2))};
        // This first shows that the database holds the intended characters. The comparison after
        // it is then about the tool's escapes and not about how the SQL literal was read.
        QCOMPARE(esperadas.at(1).at(1), QStringLiteral("FRIGO\r\nRIFICO \\t A\tB\\"));
        QCOMPARE(LeTsv(empresas.saida), esperadas);
    }

    // Four formats with a link and with a pipe give eight rows, so both the form mode and the text
    // mode writers are covered.
    void outputNeverGoesThroughALinkOrAPipe_data()
    {
        QTest::addColumn<QString>("extensao");
        QTest::addColumn<bool>("link"); // else a named pipe
        for (const char *extensao : {"pdf", "txt", "json", "escp"}) {
            QTest::addRow("link as .%s", extensao) << extensao << true;
            QTest::addRow("pipe as .%s", extensao) << extensao << false;
        }
    }

    // A link planted where the output goes must not get the file it points to
    // replaced, and a pipe or device of that name stays what it is; both are found
    // before any bulletin is printed.
    void outputNeverGoesThroughALinkOrAPipe()
    {
        QFETCH(QString, extensao);
        QFETCH(bool, link);
        QTemporaryDir pasta;
        const QString alvo = pasta.filePath(QStringLiteral("de-outro.") + extensao);
        const QString saida = pasta.filePath(QStringLiteral("saida.") + extensao);
        {
            // The inner block closes the file, and so writes it to disk, before the tool runs.
            QFile f(alvo);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("do outro usuário") > 0);
        }
        if (link)
            QVERIFY(QFile::link(alvo, saida));
        else
            QCOMPARE(::mkfifo(QFile::encodeName(saida).constData(), 0600), 0);
        // Opening a pipe for writing waits until someone reads it, and nobody does here. A tool
        // that tried would run until roda's time limit and come back with status -1.
        const Execucao e =
            roda({QStringLiteral("imprimir"), QStringLiteral("--empresa"), QStringLiteral("1"),
                  QStringLiteral("--data"), QStringLiteral("01/12/2026"), QStringLiteral("--documento"),
                  QStringLiteral("boletim"), QStringLiteral("--modo"),
                  extensao == QLatin1String("pdf") ? QStringLiteral("formulario") : QStringLiteral("texto"),
                  QStringLiteral("--saida"), saida});
        QVERIFY2(e.status == 2, qPrintable(TodosOsErros(e)));
        QVERIFY2(e.erros.contains(saida) && e.erros.trimmed().count(u'\n') == 0, qPrintable(e.erros));
        QCOMPARE(LeArquivo(alvo), QByteArray("do outro usuário"));
        const QFileInfo depois(saida);
        // QFileInfo::isFile is true for regular files only, so the pipe must exist without being
        // one. For the link it is enough that the name is still a link.
        QVERIFY(link ? depois.isSymLink() : !depois.isFile() && depois.exists());
        // The System filter is needed because pipes are left out of a listing without it. The two
        // entries are the target and the output name; a third would be a file left behind.
        QCOMPARE(
            QDir(pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).size(),
            2);
    }

    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("extensao");
        for (const char *extensao : {"pdf", "txt", "json", "escp"})
            QTest::newRow(extensao) << extensao;
    }

    // A disk that fills up (here a file-size limit, its signal ignored so that the
    // write fails instead) ends with status 1 naming the file, the old file as it
    // was and no temporary file left.
    void failedWriteKeepsTheOldFile()
    {
        QFETCH(QString, extensao);
        QTemporaryDir pasta;
        const QString saida = pasta.filePath(QStringLiteral("boletins.") + extensao);
        {
            QFile f(saida);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("antigo") > 0);
        }
        // The limit of one block and the ignored signal both carry over through exec, so the tool
        // itself meets a failing write. The shell gets the tool as $0 and its arguments as "$@"
        // from the order in which roda joins them.
        const QStringList limitado{QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                                   QStringLiteral("trap '' XFSZ; ulimit -f 1; exec \"$0\" \"$@\"")};
        const Execucao e = roda(
            {QStringLiteral("imprimir"), QStringLiteral("--empresa"), QStringLiteral("1"), QStringLiteral("--data"),
             QStringLiteral("01/12/2026"), QStringLiteral("--ate"), QStringLiteral("03/12/2026"),
             QStringLiteral("--documento"), QStringLiteral("boletim"), QStringLiteral("--modo"),
             extensao == QLatin1String("pdf") ? QStringLiteral("formulario") : QStringLiteral("texto"),
             QStringLiteral("--saida"), saida},
            {}, limitado);
        // The input is valid and the fault appears while writing, hence status 1 and not 2.
        QVERIFY2(e.status == 1, qPrintable(TodosOsErros(e)));
        QVERIFY2(e.erros.contains(saida), qPrintable(e.erros));
        QVERIFY(e.saida.isEmpty());
        QCOMPARE(LeArquivo(saida), QByteArray("antigo"));
        // The folder must hold the old file and nothing else, hidden names included.
        QCOMPARE(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QFileInfo(saida).fileName()});
    }

    // A bulletin, a demonstrative and a month kept for years: each passes the PDF/A-1b
    // validator and qpdf, names the company (here with a letter outside Windows-1252 and
    // one its face lacks) as author and in its text, and the month's outline lists
    // every bulletin of the period with its two printouts.
    void archivesArePdfA()
    {
        const QString nome = QStringLiteral("FRIGORÍFICO ŁÓDŹ ✓ LTDA");
        // The old name is fetched already quoted by the server, so it can go back into the update
        // as it is.
        const QByteArray antes =
            valor("SELECT quote_literal(razao_social) FROM kolta_fis.empresa WHERE codigo_empresa = 1");
        auto nomeDaEmpresa = [this](const QByteArray &literal) {
            TestDatabase::exec(m_host.get(), "RESET ROLE");
            TestDatabase::exec(m_host.get(),
                               "UPDATE kolta_fis.empresa SET razao_social = " + literal + " WHERE codigo_empresa = 1");
            TestDatabase::exec(m_host.get(), "SET ROLE kolta_user");
        };
        nomeDaEmpresa("'" + nome.toUtf8() + "'");
        // The update under the guard runs even if a validator rejects a file, so the later slot
        // does not see the changed company name.
        auto restaura = qScopeGuard([&] { nomeDaEmpresa(antes); });

        const QString id = QString::number(boletins(1, QStringLiteral("01/12/2026")).value(0));
        const QString grupo = QString::fromUtf8(
            valor(("SELECT id_grupo_especie FROM kolta_pec.boletim_abate WHERE id_boletim_abate = " + id).toUtf8()));
        // The arguments shared by both single printouts. The loop below adds the document and the
        // file for each.
        const QStringList dia{QStringLiteral("imprimir"),
                              QStringLiteral("--empresa"),
                              QStringLiteral("1"),
                              QStringLiteral("--data"),
                              QStringLiteral("01/12/2026"),
                              QStringLiteral("--grupo"),
                              grupo,
                              QStringLiteral("--modo"),
                              QStringLiteral("formulario"),
                              QStringLiteral("--arquivo")};
        const QString boletim = m_pasta.filePath(QStringLiteral("boletim-a.pdf"));
        const QString demonstrativo = m_pasta.filePath(QStringLiteral("demonstrativo-a.pdf"));
        const QString mes = m_pasta.filePath(QStringLiteral("mes-a.pdf"));
        for (const auto &[documento, arquivo] : {std::pair{QStringLiteral("boletim"), boletim},
                                                 std::pair{QStringLiteral("demonstrativo"), demonstrativo}}) {
            const Execucao e =
                roda(dia + QStringList{QStringLiteral("--documento"), documento, QStringLiteral("--saida"), arquivo});
            QVERIFY2(e.status == 0, qPrintable(TodosOsErros(e)));
        }
        const Execucao e = roda({QStringLiteral("arquivar"), QStringLiteral("--empresa"), QStringLiteral("1"),
                                 QStringLiteral("--de"), QStringLiteral("01/12/2026"), QStringLiteral("--ate"),
                                 QStringLiteral("31/12/2026"), QStringLiteral("--saida"), mes});
        QVERIFY2(e.status == 0, qPrintable(TodosOsErros(e)));

        // The same checks run on all three files, so the month's archive is held to the same rules
        // as a single printout.
        for (const QString &arquivo : {boletim, demonstrativo, mes}) {
            const QString veredito = Preflight(arquivo);
            QVERIFY2(veredito.contains(QStringLiteral("is a valid PDF/A-1b file")),
                     qPrintable(arquivo + u'\n' + veredito));
            const Saidas qpdf = Executa(Programa("qpdf"), {QStringLiteral("--check"), arquivo});
            QVERIFY2(qpdf.status == 0, qPrintable(qpdf.saida));
            const QString texto = Executa(Programa("pdftotext"), {arquivo, QStringLiteral("-")}).saida;
            QVERIFY2(texto.contains(nome), qPrintable(texto));
            const QString info = Executa(Programa("pdfinfo"), {arquivo}).saida;
            // The name is put into the pattern without escaping, which works because it holds no
            // character with a meaning in patterns. A name with a dot or brackets would need
            // QRegularExpression::escape.
            QVERIFY2(QRegularExpression(QStringLiteral("Author: +%1\n").arg(nome)).match(info).hasMatch(),
                     qPrintable(info));
            QVERIFY2(info.contains(QStringLiteral("CreationDate:")), qPrintable(info));
        }
        const QString assunto = Executa(Programa("pdfinfo"), {boletim}).saida;
        QVERIFY2(
            QRegularExpression(
                QStringLiteral("Subject: +Boletim de Abate %1 — 01/12/2026 — \\w+\\n").arg(numeroAno(id.toDouble())))
                .match(assunto)
                .hasMatch(),
            qPrintable(assunto));

        // The period's own-slaughter bulletins, as the outline must name them.
        const auto r = TestDatabase::exec(
            m_host.get(),
            "SELECT lpad(b.numero::text, 3, '0') || '/' || b.ano || ' — ' || to_char(b.data, 'DD/MM/YYYY')"
            " || ' — ' || g.descricao FROM kolta_pec.boletim_abate b JOIN kolta_pec.grupo_especie g"
            " ON g.id_grupo_especie = b.id_grupo_especie WHERE b.codigo_empresa = 1"
            " AND COALESCE(b.tipo_abate, 'P') = 'P' AND b.data BETWEEN '2026-12-01' AND '2026-12-31'"
            " ORDER BY b.data, b.numero, b.id_boletim_abate");
        QStringList esperados;
        for (int i = 0; i < PQntuples(r.get()); ++i)
            esperados << QString::fromUtf8(PQgetvalue(r.get(), i, 0));
        // A lower bound that the generated days are sure to reach; with an empty list the outline
        // comparison below would show nothing.
        QVERIFY(esperados.size() >= 3);
        const QJsonObject json = JsonDoQpdf(mes, {QStringLiteral("outlines"), QStringLiteral("pagelabels")});
        QStringList titulos;
        for (const QJsonValue &entrada : json.value(u"outlines").toArray()) {
            titulos << entrada[u"title"].toString();
            const QJsonArray partes = entrada[u"kids"].toArray();
            // The number of children is checked before the two are read by index: the bulletin
            // comes first and the demonstrative second.
            QCOMPARE(partes.size(), 2);
            QCOMPARE(partes[0][u"title"].toString(), QStringLiteral("Boletim de Abate"));
            QCOMPARE(partes[1][u"title"].toString(), QStringLiteral("Demonstrativo de Crédito do ICMS"));
        }
        // The query above sorts by date, number and id, so the outline has to follow that order as
        // well as name every bulletin.
        QCOMPARE(titulos, esperados);
        // One page label entry per printout makes two per bulletin: three bulletins would give six
        // entries, however many pages each printout has.
        QCOMPARE(json.value(u"pagelabels").toArray().size(), 2 * esperados.size());
        QCOMPARE(e.erros.count(QStringLiteral("Boletim ")), esperados.size());
    }

    // The database name is replaced by one that does not exist, so the login fails after the tool
    // has taken in the password. The message must name the database, and neither output may hold
    // the password.
    void refusedLoginKeepsThePasswordOut()
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("KOLTA_DB"),
                   QString::fromUtf8(testsupport::withDatabase(m_test->conninfo(), QStringLiteral("nao_existe"))));
        env.insert(QStringLiteral("KOLTA_LOGIN_USER"), QStringLiteral("kolta"));
        env.insert(QStringLiteral("KOLTA_LOGIN_PASSWORD"), QStringLiteral("Segredo-h19"));
        const Execucao e = roda({QStringLiteral("empresas")}, env);
        QVERIFY2(e.status == 1, qPrintable(TodosOsErros(e)));
        QVERIFY(e.erros.contains(QStringLiteral("nao_existe")));
        QVERIFY(!e.erros.contains(QStringLiteral("Segredo-h19")) && !e.saida.contains(QStringLiteral("Segredo-h19")));
    }
};

// The browser form is a widget, so the test needs the application object that QTEST_MAIN creates.
// The include after it brings in the meta-object code, needed here because the class with Q_OBJECT
// is declared in this source file.
QTEST_MAIN(tst_KoltaBoletim)
#include "tst_kolta_boletim.moc"
