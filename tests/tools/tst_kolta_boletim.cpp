// kolta-boletim as a user runs it, on a copy of the demonstration data: each command's
// main path, its text-mode files against the browser's own printout of the same
// selection, the form layout read back from the PDF, the raw job a queue receives, and
// every bad input with its status and nothing left behind. The generation test runs
// before the printing ones and leaves them the bulletins they print.
#include "bulletin/forms/U_BoletimAbate.h"
#include "bulletin/model/SelecaoImpressao.h"
#include "bulletin/model/RolBoletins.h"
#include "bulletin/print/ImpressaoBoletimTexto.h"
#include "bulletin/print/ImpressaoDemonstrativoTexto.h"
#include "platform/cellprint/CellJson.h"
#include "platform/cellprint/CellPrint.h"
#include "platform/cellprint/Escp.h"
#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DataLookupComboBox.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LangDispatcher.h"
#include "tests/support/TestDatabase.h"

#include <QCheckBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::TestDatabase;

namespace {

struct Execucao {
    int status = -1;
    QString saida;
    QString erros;
};

QString TodosOsErros(const Execucao &e)
{
    return QStringLiteral("status %1\nstdout: %2\nstderr: %3").arg(e.status).arg(e.saida, e.erros);
}

QByteArray LeArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A PDF's text as pdftotext lays it out; empty when it cannot be read.
QString TextoDoPdf(const QString &pdftotext, const QString &arquivo)
{
    QProcess leitor;
    leitor.start(pdftotext, {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    if (!leitor.waitForFinished(60000) || leitor.exitCode() != 0)
        return QString();
    return QString::fromUtf8(leitor.readAllStandardOutput());
}

// Where a register field, as the bulletin layer reads it, differs from what the tool
// wrote for it as JSON and as a tab-separated field; empty when both agree.
QString DiferencaDoCampo(const platform::Field &campo, const QJsonValue &json, const QString &tsv)
{
    const QVariant valor = campo.value();
    bool iguais = false;
    if (campo.isNull())
        iguais = json.isNull() && tsv.isEmpty();
    else if (valor.typeId() == QMetaType::Double)
        iguais = json.isDouble() && json.toDouble() == campo.asFloat() && tsv.toDouble() == campo.asFloat();
    else if (valor.typeId() == QMetaType::QDate)
        iguais = json.toString() == platform::format::dateToStr(valor.toDate()) && tsv == json.toString();
    else
        iguais = json.toString() == campo.asString() && tsv == json.toString();
    return iguais ? QString()
                  : QStringLiteral("%1: %2 / json %3 / tsv %4")
                        .arg(campo.fieldName(), campo.asString(),
                             QString::fromUtf8(QJsonDocument(QJsonArray{json}).toJson(QJsonDocument::Compact)), tsv);
}

} // namespace

class tst_KoltaBoletim : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_test;
    testsupport::PgConnPtr m_host;
    platform::Database m_db;
    platform::LangDispatcher m_dispatcher;
    QTemporaryDir m_runtime;
    QTemporaryDir m_pasta;

    Execucao roda(const QStringList &argumentos, const QProcessEnvironment &extra = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KOLTA_DB"), QString::fromUtf8(m_test->conninfo()));
        env.insert(QStringLiteral("KOLTA_CONFIG"), m_runtime.filePath(QStringLiteral("sem-arquivo.ini")));
        for (const QString &nome : extra.keys())
            env.insert(nome, extra.value(nome));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(KOLTA_BOLETIM), argumentos);
        Execucao e;
        if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit)
            return e;
        e.status = p.exitCode();
        e.saida = QString::fromLocal8Bit(p.readAllStandardOutput());
        e.erros = QString::fromLocal8Bit(p.readAllStandardError());
        return e;
    }

    QByteArray valor(const QByteArray &sql)
    {
        return QByteArray(PQgetvalue(TestDatabase::exec(m_host.get(), sql).get(), 0, 0));
    }

    // A bulletin's number as the printouts show it, "001/2026".
    QString numeroAno(double id)
    {
        return QString::fromUtf8(valor(QStringLiteral("SELECT lpad(numero::text, 3, '0') || '/' || ano"
                                                      " FROM kolta_pec.boletim_abate WHERE id_boletim_abate = %1")
                                           .arg(id)
                                           .toUtf8()));
    }

    // Bulletin ids of a company's day in date and number order.
    QList<double> boletins(int empresa, const QString &dia)
    {
        const auto r = TestDatabase::exec(m_host.get(),
                                          QStringLiteral("SELECT id_boletim_abate FROM kolta_pec.boletim_abate WHERE "
                                                         "codigo_empresa = %1 AND data = to_date('%2', 'DD/MM/YYYY')"
                                                         " ORDER BY data, numero")
                                              .arg(empresa)
                                              .arg(dia)
                                              .toUtf8());
        QList<double> ids;
        for (int i = 0; i < PQntuples(r.get()); ++i)
            ids << QByteArray(PQgetvalue(r.get(), i, 0)).toDouble();
        return ids;
    }

    // What the browser's text-mode print command prints for each bulletin of a day:
    // the browser lists the day, moves to the bulletin and hands its selection to the
    // printout unit.
    using ImpressaoTexto = void (*)(const bulletin::SelecaoImpressao &, platform::CellPrint &);
    std::vector<platform::CellPage> paginasDoNavegador(const QString &dia, const QList<double> &ids, int empresa = 1,
                                                       ImpressaoTexto imprime = bulletin::ImprimeBoletimTexto)
    {
        TF_BoletimAbate navegador;
        navegador.show();
        navegador.DBLookupComboBox1->setKeyValue(empresa);
        const QDate data = QDate::fromString(dia, QStringLiteral("dd/MM/yyyy"));
        navegador.OmbrexDateTimeEdit1->setDate(data);
        navegador.OmbrexDateTimeEdit2->setDate(data);
        navegador.RadioGroup1Proprio->setChecked(true);
        navegador.CheckBox1->setChecked(false);
        navegador.B_LocalizaClick();
        std::vector<platform::CellPage> paginas;
        for (double id : ids) {
            if (!navegador.MainTable->locate(QStringLiteral("ID_BOLETIM_ABATE"), id))
                return {};
            platform::CellPrint job;
            job.setPreviewOnClose(false);
            imprime(navegador.selecao(), job);
            paginas.insert(paginas.end(), job.pages().begin(), job.pages().end());
        }
        return paginas;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid() && m_pasta.isValid());
        m_test = std::make_unique<TestDatabase>(QStringLiteral("ferramenta"));
        m_host = m_test->connect();
        // The browser runs as the tool does: the module's role, company 1.
        TestDatabase::exec(m_host.get(), "SET ROLE kolta_user");
        TestDatabase::exec(m_host.get(), "CALL pkg_kolta.set_empresa(1)");
        m_db.setAlias(QStringLiteral("Data_Base"));
        m_db.adoptHandle(m_host.get());
        platform::LangDispatcher::setModuleDispatcher(&m_dispatcher);
        platform::setExceptionHandler([](QObject *, const std::exception &e) { QFAIL(e.what()); });
        platform::DialogPoint::setMessageResponder(
            [](const platform::MessageRequest &) { return int(platform::mrOk); });
    }

    void cleanupTestCase()
    {
        platform::setExceptionHandler({});
        platform::DialogPoint::setMessageResponder({});
        m_db.dropHandle();
    }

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
        Execucao e = roda({QStringLiteral("empresas")});
        QVERIFY2(e.status == 0, qPrintable(TodosOsErros(e)));
        QStringList linhas = e.saida.trimmed().split(u'\n');
        QCOMPARE(linhas.size(), 2);
        QVERIFY(linhas.filter(QRegularExpression(QStringLiteral("^1\tFRIGOR.*\tSP$"))).size() == 1);
        QVERIFY(linhas.filter(QRegularExpression(QStringLiteral("^2\tFRIGOR.*\tSP$"))).size() == 1);

        // A user with one company sees that one only.
        QProcessEnvironment consulta;
        consulta.insert(QStringLiteral("KOLTA_LOGIN_USER"), QStringLiteral("consulta"));
        consulta.insert(QStringLiteral("KOLTA_LOGIN_PASSWORD"), QStringLiteral("x"));
        e = roda({QStringLiteral("empresas")}, consulta);
        QVERIFY2(e.status == 0, qPrintable(TodosOsErros(e)));
        QVERIFY(e.saida.startsWith(QStringLiteral("1\t")) && e.saida.count(u'\n') == 1);
    }

    void gerarCreatesEachDayWithoutBulletin()
    {
        const QStringList gerar{QStringLiteral("gerar"),     QStringLiteral("--empresa"),  QStringLiteral("1"),
                                QStringLiteral("--data"),    QStringLiteral("01/12/2026"), QStringLiteral("--ate"),
                                QStringLiteral("04/12/2026")};
        Execucao e = roda(gerar);
        QVERIFY2(e.status == 0, qPrintable(TodosOsErros(e)));
        const QStringList linhas = e.saida.trimmed().split(u'\n');
        QCOMPARE(linhas.size(), 4);
        for (int d = 1; d <= 4; ++d) {
            const QString dia = QStringLiteral("0%1/12/2026").arg(d);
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
        QCOMPARE(valor("SELECT count(*) FROM kolta_pec.boletim_abate WHERE codigo_empresa = 1"
                       " AND (agrupado_grupo_especie <> 1 OR tipo_abate <> 'P')"),
                 QByteArray("0"));

        // Again: every day that has its bulletins is left alone.
        const QByteArray antes = valor("SELECT count(*) FROM kolta_pec.boletim_abate");
        e = roda(gerar);
        QVERIFY2(e.status == 0, qPrintable(TodosOsErros(e)));
        QCOMPARE(valor("SELECT count(*) FROM kolta_pec.boletim_abate"), antes);
        QVERIFY(e.saida.startsWith(QStringLiteral("01/12/2026: já tem boletim")));

        // All species in one bulletin for the other company.
        e = roda({QStringLiteral("gerar"), QStringLiteral("--empresa"), QStringLiteral("2"), QStringLiteral("--data"),
                  QStringLiteral("03/12/2026"), QStringLiteral("--agrupado"), QStringLiteral("0")});
        QVERIFY2(e.status == 0, qPrintable(TodosOsErros(e)));
        QCOMPARE(boletins(2, QStringLiteral("03/12/2026")).size(), 1);
        QCOMPARE(valor("SELECT string_agg(DISTINCT agrupado_grupo_especie::text, ',') FROM kolta_pec.boletim_abate"
                       " WHERE codigo_empresa = 2"),
                 QByteArray("0"));
    }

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
        QVERIFY(semTipo > 0);
        TestDatabase::exec(m_host.get(),
                           QStringLiteral("UPDATE kolta_pec.boletim_abate SET tipo_abate = NULL"
                                          " WHERE id_boletim_abate = %1")
                               .arg(semTipo)
                               .toUtf8());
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
        QList<double> listados;
        for (const QJsonValue &b : lista)
            listados << b.toObject().value(QStringLiteral("id_boletim_abate")).toDouble();
        QList<double> esperados;
        if (tipo != QLatin1String("T"))
            esperados = boletins(1, QStringLiteral("01/12/2026")) + boletins(1, QStringLiteral("02/12/2026"))
                + boletins(1, QStringLiteral("03/12/2026"));
        QCOMPARE(listados, esperados);
        QCOMPARE(listados.contains(semTipo), listaSemTipo);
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
        auto grava = [&](const QString &agrupado) {
            TestDatabase::exec(m_host.get(),
                               QStringLiteral("UPDATE kolta_pec.boletim_abate SET agrupado_grupo_especie = %1"
                                              " WHERE codigo_empresa = %2 AND data = to_date('%3', 'DD/MM/YYYY')")
                                   .arg(agrupado, QString::number(empresa), dia)
                                   .toUtf8());
        };
        const QString geradoCom =
            QString::fromUtf8(valor(QStringLiteral("SELECT max(agrupado_grupo_especie) FROM"
                                                   " kolta_pec.boletim_abate WHERE id_boletim_abate = %1")
                                        .arg(ids.first())
                                        .toUtf8()));
        if (agrupadoGravado >= 0)
            grava(QString::number(agrupadoGravado));
        auto volta = qScopeGuard([&] { grava(geradoCom); });
        const QString arquivo = m_pasta.filePath(QStringLiteral("dia.") + extensao);
        const Execucao e =
            roda({QStringLiteral("imprimir"), QStringLiteral("--empresa"), QString::number(empresa),
                  QStringLiteral("--data"), dia, QStringLiteral("--documento"), documento, QStringLiteral("--modo"),
                  QStringLiteral("texto"), QStringLiteral("--saida"), arquivo});
        QVERIFY2(e.status == 0, qPrintable(TodosOsErros(e)));
        QCOMPARE(e.erros.count(u'\n'), ids.size()); // one progress line per bulletin

        const std::vector<platform::CellPage> paginas =
            paginasDoNavegador(dia, ids, empresa,
                               documento == QLatin1String("boletim") ? bulletin::ImprimeBoletimTexto
                                                                     : bulletin::ImprimeDemonstrativoTexto);
        QVERIFY(!paginas.empty());
        platform::CellPrint esperado;
        QByteArray bytes;
        if (extensao == QLatin1String("json")) {
            bytes = platform::cellJobJson(paginas);
        } else if (extensao == QLatin1String("escp")) {
            bytes = platform::encodeEscp(paginas, platform::CellAccents::Transliterate);
        } else {
            QStringList textos;
            for (const platform::CellPage &p : paginas)
                textos << p.lines().join(u'\n') + u'\n';
            bytes = textos.join(u'\f').toUtf8();
        }
        QCOMPARE(LeArquivo(arquivo), bytes);
        QFile::remove(arquivo);
    }

    void formLayoutPdfHoldsNumberAndTotals()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const double id = boletins(1, QStringLiteral("01/12/2026")).value(0);
        const QByteArray linhas =
            QStringLiteral("SELECT count(*) FROM kolta_pec.rel_boletim_abate WHERE id_boletim_abate = %1")
                .arg(id)
                .toUtf8();
        QCOMPARE(valor(linhas), QByteArray("0"));

        const QString arquivo = m_pasta.filePath(QStringLiteral("formulario.pdf"));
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
        for (const char *local : {"DE", "FE"}) {
            const auto r = TestDatabase::exec(
                m_host.get(),
                QStringLiteral(
                    "SELECT sum(quantidade), sum(valor_total), sum(valor_credito) FROM kolta_pec.rel_boletim_abate"
                    " WHERE id_boletim_abate = %1 AND localidade_uf = '%2'")
                    .arg(id)
                    .arg(QLatin1String(local))
                    .toUtf8());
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
        // A stand-in for lp that keeps its arguments and the job it was handed.
        QTemporaryDir bin;
        QVERIFY(bin.isValid());
        QFile lp(bin.filePath(QStringLiteral("lp")));
        QVERIFY(lp.open(QIODevice::WriteOnly));
        lp.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args\"\n"
                 "for ultimo; do :; done\ncp \"$ultimo\" \"$(dirname \"$0\")/job\"\n");
        lp.close();
        lp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), bin.path() + u':' + qEnvironmentVariable("PATH"));

        const QString dia = QStringLiteral("01/12/2026");
        const Execucao e = roda({QStringLiteral("imprimir"), QStringLiteral("--empresa"), QStringLiteral("1"),
                                 QStringLiteral("--data"), dia, QStringLiteral("--documento"),
                                 QStringLiteral("boletim"), QStringLiteral("--modo"), QStringLiteral("texto"),
                                 QStringLiteral("--fila"), QStringLiteral("matricial_1")},
                                env);
        QVERIFY2(e.status == 0, qPrintable(TodosOsErros(e)));
        const QStringList argumentos = QString::fromUtf8(LeArquivo(bin.filePath(QStringLiteral("args")))).split(u'\n');
        QCOMPARE(argumentos.mid(0, 4), (QStringList{"-d", "matricial_1", "-o", "raw"}));
        QCOMPARE(LeArquivo(bin.filePath(QStringLiteral("job"))),
                 platform::encodeEscp(paginasDoNavegador(dia, boletins(1, dia)), platform::CellAccents::Transliterate));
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
        QVERIFY(total > 0);
        const QString texto = TextoDoPdf(pdftotext, arquivo);
        const QString numero = numeroAno(id);
        QVERIFY2(texto.contains(numero), qPrintable(texto));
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
        bulletin::FiltroRol filtro;
        filtro.empresa = empresa;
        filtro.dataInicial = QDate(2026, 12, 1);
        filtro.dataFinal = QDate(2026, 12, 4);
        filtro.tipoAbate = tipo;
        QStringList argumentos{QStringLiteral("rol"),        QStringLiteral("--empresa"),  QString::number(empresa),
                               QStringLiteral("--de"),       QStringLiteral("01/12/2026"), QStringLiteral("--ate"),
                               QStringLiteral("04/12/2026"), QStringLiteral("--tipo"),     tipo};
        if (!grupo.isEmpty()) {
            filtro.grupoEspecie = grupo.toDouble();
            argumentos << QStringLiteral("--grupo") << grupo;
        }
        const Execucao json = roda(argumentos + QStringList{QStringLiteral("--json")});
        QVERIFY2(json.status == 0, qPrintable(TodosOsErros(json)));
        const Execucao tsv = roda(argumentos);
        QVERIFY2(tsv.status == 0, qPrintable(TodosOsErros(tsv)));
        const QJsonArray linhas = QJsonDocument::fromJson(json.saida.toUtf8()).array();
        const QStringList linhasTsv = tsv.saida.split(u'\n', Qt::SkipEmptyParts);

        platform::Query rol;
        rol.setDatabaseName(QStringLiteral("Data_Base"));
        rol.sql().setLines(bulletin::SqlRolBoletins());
        bulletin::ParametrosRolBoletins(rol, filtro);
        rol.open();
        QVERIFY(rol.recordCount() >= minimo);
        QCOMPARE(linhas.size(), rol.recordCount());
        QCOMPARE(linhasTsv.size(), rol.recordCount());
        int i = 0;
        for (rol.first(); !rol.eof(); rol.next(), ++i) {
            const QJsonObject linha = linhas.at(i).toObject();
            const QStringList campos = linhasTsv.at(i).split(u'\t');
            QCOMPARE(linha.size(), rol.fieldCount());
            QCOMPARE(campos.size(), rol.fieldCount());
            for (int c = 0; c < rol.fieldCount(); ++c) {
                const platform::Field &campo = rol.field(c);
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
        const double certo = valor(saldo).toDouble();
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
        QCOMPARE(linhas.value(0), QStringLiteral("%1: saldo %2 para %3").arg(numero).arg(certo + 7).arg(certo));
        // Then the register, mended: no row keeps a flag.
        QCOMPARE(linhas.mid(1).filter(QStringLiteral("\t")).size(), linhas.size() - 1);
        QVERIFY(linhas.size() > 1);
        for (const QString &linha : linhas.mid(1))
            QVERIFY2(linha.endsWith(QStringLiteral("\t0\t0\t")), qPrintable(linha));
        QCOMPARE(valor(saldo).toDouble(), certo);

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
        const QList<double> ids = boletins(1, QStringLiteral("01/12/2026")) + boletins(1, QStringLiteral("02/12/2026"));
        QVERIFY(!ids.isEmpty());
        for (double id : ids) {
            const QString numero = numeroAno(id);
            QVERIFY2(texto.contains(numero), qPrintable(numero + u'\n' + texto));
        }
    }

    void badInputWritesNothing_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("nomeia"); // what the message must name

        const QStringList base{"imprimir", "--empresa", "1", "--data", "01/12/2026", "--documento", "boletim"};
        const QStringList texto = base + QStringList{"--modo", "texto"};
        const QStringList formulario = base + QStringList{"--modo", "formulario"};
        auto em = [](QStringList a, const QString &de, const QString &para) {
            a[a.indexOf(de) + 1] = para;
            return a;
        };
        QTest::newRow("unknown command") << QStringList{"apagar"} << "" << 2 << "apagar";
        QTest::newRow("unknown option") << texto + QStringList{"--saida", "@/a.txt", "--cor", "azul"} << "" << 2
                                        << "--cor";
        QTest::newRow("option without value") << texto + QStringList{"--saida"} << "" << 2 << "--saida";
        QTest::newRow("malformed date") << em(texto, "--data", "1/12/2026") + QStringList{"--saida", "@/a.txt"} << ""
                                        << 2 << "1/12/2026";
        QTest::newRow("impossible date") << em(texto, "--data", "31/02/2026") + QStringList{"--saida", "@/a.txt"} << ""
                                         << 2 << "31/02/2026";
        QTest::newRow("reversed range") << em(texto, "--data", "03/12/2026")
                + QStringList{"--ate", "01/12/2026", "--saida", "@/a.txt"}
                                        << "" << 2 << "03/12/2026";
        QTest::newRow("company not permitted")
            << em(texto, "--empresa", "2") + QStringList{"--saida", "@/a.txt"} << "consulta" << 2 << "2";
        QTest::newRow("company that does not exist")
            << em(texto, "--empresa", "9") + QStringList{"--saida", "@/a.txt"} << "" << 2 << "9";
        QTest::newRow("non-numeric company")
            << em(texto, "--empresa", "um") + QStringList{"--saida", "@/a.txt"} << "" << 2 << "um";
        QTest::newRow("non-numeric group")
            << texto + QStringList{"--grupo", "1a", "--saida", "@/a.txt"} << "" << 2 << "1a";
        QTest::newRow("missing folder") << texto + QStringList{"--saida", "@/falta/a.txt"} << "" << 2 << "falta/a.txt";
        QTest::newRow("a folder as file") << texto + QStringList{"--saida", "@"} << "" << 2 << "";
        QTest::newRow("text file in form mode") << formulario + QStringList{"--saida", "@/a.txt"} << "" << 2 << "a.txt";
        QTest::newRow("unknown extension") << texto + QStringList{"--saida", "@/a.doc"} << "" << 2 << "a.doc";
        QTest::newRow("file and queue") << texto + QStringList{"--saida", "@/a.txt", "--fila", "f"} << "" << 2
                                        << "--fila";
        QTest::newRow("unknown document")
            << em(texto, "--documento", "nota") + QStringList{"--saida", "@/a.txt"} << "" << 2 << "nota";
        QTest::newRow("unknown queue for the form")
            << formulario + QStringList{"--fila", "nao_ha"} << "" << 1 << "nao_ha";
        QTest::newRow("both types to generate")
            << QStringList{"gerar", "--empresa", "1", "--data", "05/12/2026", "--tipo", "0"} << "" << 2 << "--tipo";
        QTest::newRow("listing range reversed")
            << QStringList{"listar", "--empresa", "1", "--de", "02/12/2026", "--ate", "01/12/2026"} << "" << 2
            << "02/12/2026";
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
    }

    void badInputWritesNothing()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, usuario);
        QFETCH(int, status);
        QFETCH(QString, nomeia);
        QTemporaryDir pasta;
        for (QString &a : argumentos)
            a.replace(u'@', pasta.path());
        QProcessEnvironment env;
        if (!usuario.isEmpty()) {
            env.insert(QStringLiteral("KOLTA_LOGIN_USER"), usuario);
            env.insert(QStringLiteral("KOLTA_LOGIN_PASSWORD"), QStringLiteral("x"));
        }
        const Execucao e = roda(argumentos, env);
        QVERIFY2(e.status == status, qPrintable(TodosOsErros(e)));
        QVERIFY2(e.erros.trimmed().count(u'\n') == 0 && !e.erros.trimmed().isEmpty(), qPrintable(e.erros));
        QVERIFY2(e.erros.contains(nomeia), qPrintable(e.erros));
        QVERIFY(e.saida.isEmpty());
        QCOMPARE(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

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

QTEST_MAIN(tst_KoltaBoletim)
#include "tst_kolta_boletim.moc"
