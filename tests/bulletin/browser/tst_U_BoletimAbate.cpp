// The bulletin browser, offscreen on a copy of the demonstration data: opening on the
// server's today, the generation button's rule, generation and the slaughter types,
// the grouping check box, deletion, refused dates, a user without companies, and the
// company every bulletin action takes.
#include "bulletin/forms/AcoesBoletimAbate.h"
#include "bulletin/forms/U_BoletimAbate.h"
#include "bulletin/forms/U_BoletimAbateDetalhe.h"
#include "bulletin/model/GeracaoBoletim.h"
#include "framework/U_Preview.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/cellprint/CellDocument.h"
#include "platform/cellprint/CellPrint.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataLookupComboBox.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LangDispatcher.h"
#include "platform/ui/SpeedButton.h"
#include "tests/support/TestDatabase.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

using platform::DialogPoint;
using testsupport::TestDatabase;

namespace {

// The first day has purchases but no bulletin is generated for it here, so it serves as the empty
// list. The second is generated in initTestCase, and the third is filled by the tests that need
// it.
const QDate dia1(2026, 12, 1);
const QDate dia2(2026, 12, 2);
const QDate dia3(2026, 12, 3);

} // namespace

// The slots run in declaration order on one database copy, while the form is new for each test:
// abre creates it and cleanup destroys it. Rows written by a test stay for the later ones, so the
// tests that insert bulletins use November days of their own, and those that run once per data row
// guard the insert with NOT EXISTS.
class tst_U_BoletimAbate : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_test;
    // Owns the connection that m_db, and through it the form, works on, so it is declared before
    // both and destroyed after them.
    testsupport::PgConnPtr m_host;
    platform::Database m_db;
    platform::LangDispatcher m_dispatcher;
    std::unique_ptr<TF_BoletimAbate> m_form;
    // Texts of the exceptions that reached the platform's handler. cleanup fails the test when one
    // is left, so a test that expects an error must clear it.
    QStringList m_erros;
    // Texts of the message boxes, in the order they were asked for.
    QStringList m_mensagens;
    // The answer given to a question; a box that has only an OK button gets mrOk whatever is set
    // here.
    int m_resposta = platform::mrOk;
    int m_padrao = platform::mrNone; // the default answer of the last question
    // The server's date, which may differ from that of the machine running the test.
    QDate m_hoje;

    // Asks the table itself, so the result does not depend on what the form's dataset has cached.
    int conta(const QByteArray &sql)
    {
        return QByteArray(PQgetvalue(TestDatabase::exec(m_host.get(), sql).get(), 0, 0)).toInt();
    }

    // Leaves the form loaded with its opening state. A failed QVERIFY returns from this helper
    // only, although the test is still marked as failed.
    void abre()
    {
        m_form = std::make_unique<TF_BoletimAbate>();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    // Types the range, chooses the slaughter type and reloads, as a user would.
    void lista(QDate inicial, QDate final, QRadioButton *tipo = nullptr)
    {
        m_form->OmbrexDateTimeEdit1->setDate(inicial);
        m_form->OmbrexDateTimeEdit2->setDate(final);
        // Without a type the form keeps its current choice. With one, the change can already
        // reload the list, and the click below loads it once more.
        if (tipo)
            tipo->setChecked(true);
        m_form->B_Localiza->click();
    }

    // Walks the form's own dataset, so the cursor is no longer on the bulletin it was on before.
    // Repeated types stay in the result: two own bulletins give P twice.
    QStringList tiposListados()
    {
        QStringList tipos;
        platform::Query &q = *m_form->MainTable;
        for (q.first(); !q.eof(); q.next())
            tipos << q.fieldByName(QStringLiteral("TIPO_ABATE")).asString();
        tipos.sort();
        return tipos;
    }

private slots:
    void initTestCase()
    {
        m_test = std::make_unique<TestDatabase>("navegador");
        m_host = m_test->connect();
        // The form opens on the session's company, so it is set before any form exists.
        TestDatabase::exec(m_host.get(), "CALL pkg_kolta.set_empresa(1)");
        m_db.setAlias(QStringLiteral("Data_Base"));
        m_db.adoptHandle(m_host.get());
        platform::LangDispatcher::setModuleDispatcher(&m_dispatcher);
        // Collects the text of an exception so that cleanup can judge it.
        platform::setExceptionHandler([this](QObject *, const std::exception &e) { m_erros << QString::fromUtf8(e.what()); });
        // Answers each box from code, since a real modal box would wait for a user. The default
        // answer is recorded as well, to let a test check which button a question proposes.
        DialogPoint::setMessageResponder([this](const platform::MessageRequest &r) {
            m_mensagens << r.text;
            m_padrao = r.defaultResult;
            // m_resposta counts only where there is a choice: an mrNo prepared for a deletion does
            // not reach a plain notice.
            return r.buttons == platform::MessageButtons::Ok ? int(platform::mrOk) : m_resposta;
        });
        // The date travels as text in ISO form, so it does not depend on a regional date format.
        m_hoje = QDate::fromString(QString::fromUtf8(PQgetvalue(
            TestDatabase::exec(m_host.get(), "SELECT CURRENT_DATE::text").get(), 0, 0)), Qt::ISODate);
        // The second day's own slaughter is already generated.
        bulletin::GeraBoletinsDia(dia2, 1, 1, QStringLiteral("P"));
    }

    void cleanupTestCase()
    {
        // Both handlers capture this object and must be gone before it is destroyed.
        platform::setExceptionHandler({});
        DialogPoint::setMessageResponder({});
        m_db.dropHandle();
    }

    void init()
    {
        // m_padrao is not reset here, so it means something only after a question has been asked
        // in the same test.
        m_erros.clear();
        m_mensagens.clear();
        m_resposta = platform::mrOk;
    }

    void cleanup()
    {
        // The form goes first, so that an error raised while it closes is also in the list checked
        // next.
        m_form.reset();
        QVERIFY2(m_erros.isEmpty(), qPrintable(m_erros.join('\n')));
    }

    // Needs demonstration data with own slaughter on the server's current date in two species
    // groups, because generation runs for the day the form opens on.
    void opensOnServerTodayAndGenerates()
    {
        abre();
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Boletim Abate"));
        QCOMPARE(m_form->OmbrexDateTimeEdit1->date(), m_hoje);
        QCOMPARE(m_form->OmbrexDateTimeEdit2->date(), m_hoje);
        QCOMPARE(m_form->DBLookupComboBox1->keyValue().toDouble(), 1.0);
        QCOMPARE(m_form->DBLookupComboBox1->currentText(), QStringLiteral("( 01) FRIGORÍFICO VALE DO PARANAPANEMA LTDA"));
        QVERIFY(m_form->RadioGroup1Proprio->isChecked());
        // This is the layout box: checked means the form layout, and the print tests uncheck it
        // for text mode.
        QVERIFY(m_form->CheckBox1->isChecked());
        QVERIFY(m_form->MainTable->isEmpty());
        QVERIFY(m_form->B_Novo->isEnabled());
        QCOMPARE(m_form->B_Novo->text(), QStringLiteral("&Gerar"));
        // The menu action must be both hidden and disabled, so a shortcut cannot reach it either.
        QVERIFY(!m_form->Novo1->isVisible() && !m_form->Novo1->isEnabled());
        QVERIFY(m_form->ChkBxGerarPorGrupoEspecie->isEnabled());   // freed by the empty load

        m_form->B_Novo->click();
        QCOMPARE(m_form->MainTable->recordCount(), 2);             // BOVINOS and BUBALINOS
        // The reload after generation finds bulletins, which disables the button. The grouping box
        // now shows the current bulletin's recorded grouping and is locked to it.
        QVERIFY(!m_form->B_Novo->isEnabled());
        QVERIFY(m_form->ChkBxGerarPorGrupoEspecie->isChecked());
        QVERIFY(!m_form->ChkBxGerarPorGrupoEspecie->isEnabled());
        // Grouping 1 comes from the box that was checked when the button was clicked, and type P
        // from the own-slaughter choice.
        QCOMPARE(conta("SELECT count(*) FROM kolta_pec.boletim_abate WHERE data = CURRENT_DATE AND codigo_empresa = 1"
                       " AND agrupado_grupo_especie = 1 AND tipo_abate = 'P'"), 2);
    }

    // The button needs two things at once: the last load found no bulletin, and the two dates are
    // equal now. Changing a date does not reload the list, so the rows with a later date test the
    // second condition alone.
    void gerarFollowsListAndDates_data()
    {
        QTest::addColumn<QDate>("inicial");
        QTest::addColumn<QDate>("final");
        QTest::addColumn<QDate>("depoisInicial");   // typed after the load; null: none
        QTest::addColumn<QDate>("depoisFinal");
        QTest::addColumn<bool>("habilitado");
        QTest::newRow("empty day") << dia1 << dia1 << QDate() << QDate() << true;
        QTest::newRow("day with bulletins") << dia2 << dia2 << QDate() << QDate() << false;
        QTest::newRow("range") << dia1 << dia3 << QDate() << QDate() << false;
        // The load was empty, but the typed last date makes a range, which is enough to disable
        // the button.
        QTest::newRow("empty load, dates then differ") << dia1 << dia1 << QDate() << dia3 << false;
        // The load of 3 to 4 December was empty, and setting the last date to the 3rd leaves a
        // single day, so the button comes on without a reload.
        QTest::newRow("empty range load, dates made equal") << dia3 << QDate(2026, 12, 4) << QDate() << dia3 << true;
        // The dates end up equal on the 2nd, but the list still holds that day's bulletins, so the
        // button stays off.
        QTest::newRow("full range load, dates made equal") << dia1 << dia2 << dia2 << QDate() << false;
    }

    void gerarFollowsListAndDates()
    {
        QFETCH(QDate, inicial);
        QFETCH(QDate, final);
        QFETCH(QDate, depoisInicial);
        QFETCH(QDate, depoisFinal);
        QFETCH(bool, habilitado);
        abre();
        lista(inicial, final);
        if (depoisInicial.isValid())
            m_form->OmbrexDateTimeEdit1->setDate(depoisInicial);
        if (depoisFinal.isValid())
            m_form->OmbrexDateTimeEdit2->setDate(depoisFinal);
        // Checked without pressing B_Localiza again, as the button must follow the typed dates by
        // itself.
        QCOMPARE(m_form->B_Novo->isEnabled(), habilitado);
    }

    // "Gerar" says why nothing was generated: in its hint while disabled, in a
    // message when the day had nothing to generate from.
    void gerarSaysWhyNothingWasGenerated_data()
    {
        QTest::addColumn<QDate>("inicial");
        QTest::addColumn<QDate>("final");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("day without purchases")
            << QDate(2026, 11, 10) << QDate(2026, 11, 10)
            << "Nenhum boletim gerado: não há gado abatido em 10/11/2026 para esta empresa e este tipo de abate.";
        // This range also contains the second day's bulletins, so both reasons apply and the one
        // about the dates has to win.
        QTest::newRow("range") << dia1 << dia3 << "Para gerar, informe um só dia (as duas datas iguais).";
        QTest::newRow("day with bulletins") << dia2 << dia2 << "O dia já tem boletins deste tipo de abate.";
    }

    void gerarSaysWhyNothingWasGenerated()
    {
        QFETCH(QDate, inicial);
        QFETCH(QDate, final);
        QFETCH(QString, motivo);
        abre();
        lista(inicial, final);
        // An enabled button reveals its reason only when clicked, in a message; a disabled one
        // carries it in the hint. The day without purchases takes the first path, since an empty
        // single day enables the button.
        if (m_form->B_Novo->isEnabled()) {
            m_form->B_Novo->click();
            QCOMPARE(m_mensagens, QStringList{motivo});
        } else {
            QCOMPARE(m_form->B_Novo->toolTip(), motivo);
        }
    }

    // Relies on company 1 having no bulletin on the third day until this test generates it.
    void todosListsBothTypesAndGeneratesThirdParty()
    {
        abre();
        lista(dia3, dia3, m_form->RadioGroup1Todos);
        QVERIFY(m_form->MainTable->isEmpty());
        m_form->B_Novo->click();
        QCOMPARE(tiposListados(), QStringList{QStringLiteral("T")});
        lista(dia2, dia3);
        QCOMPARE(tiposListados(), (QStringList{QStringLiteral("P"), QStringLiteral("T")}));
        QVERIFY(!m_form->B_Novo->isEnabled());
    }

    void nullTypeListedAsOwnOnly_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("linhas");
        QTest::newRow("Próprio") << "RadioGroup1Proprio" << 1;
        QTest::newRow("Terceiro") << "RadioGroup1Terceiro" << 0;
        QTest::newRow("Todos") << "RadioGroup1Todos" << 1;
    }

    void nullTypeListedAsOwnOnly()
    {
        QFETCH(QString, tipo);
        QFETCH(int, linhas);
        // The slot runs once for each data row on the same database, so the insert must do nothing
        // from the second run on.
        TestDatabase::exec(m_host.get(),
            "INSERT INTO kolta_pec.boletim_abate (codigo_empresa, data, numero, ano, id_grupo_especie, tipo_abate)"
            " SELECT 1, '2026-11-22', 700, 2026, 1, NULL WHERE NOT EXISTS"
            " (SELECT 1 FROM kolta_pec.boletim_abate WHERE numero = 700)");
        abre();
        // The data row holds the object name of the radio button. A name that is not found gives a
        // null pointer, and lista would then keep the current choice.
        lista(QDate(2026, 11, 22), QDate(2026, 11, 22), m_form->findChild<QRadioButton *>(tipo));
        QCOMPARE(m_form->MainTable->recordCount(), linhas);
    }

    // Choosing a slaughter type reloads the list at once; under "Todos" a type
    // column tells two bulletins of one number apart (a null type reads "P").
    void typeChoiceReloadsWithTypeColumn_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QStringList>("linhas"); // number and type column, in list order
        QTest::newRow("Próprio") << "RadioGroup1Proprio" << QStringList{"801/2026"};
        QTest::newRow("Terceiro") << "RadioGroup1Terceiro" << QStringList{"801/2026"};
        QTest::newRow("Todos") << "RadioGroup1Todos" << QStringList{"801/2026|P", "801/2026|T"};
    }

    void typeChoiceReloadsWithTypeColumn()
    {
        QFETCH(QString, tipo);
        QFETCH(QStringList, linhas);
        // Both rows go in together on the first run, because NOT EXISTS looks at the table as it
        // was before the statement. The null one is an own bulletin, so the same number exists
        // under each type.
        TestDatabase::exec(
            m_host.get(),
            "INSERT INTO kolta_pec.boletim_abate (codigo_empresa, data, numero, ano, id_grupo_especie, tipo_abate)"
            " SELECT 1, '2026-11-25', 801, 2026, 1, t FROM (VALUES (NULL), ('T')) v(t) WHERE NOT EXISTS"
            " (SELECT 1 FROM kolta_pec.boletim_abate WHERE numero = 801)");
        abre();
        lista(QDate(2026, 11, 25), QDate(2026, 11, 25));
        // Away and back, so that every row's choice is a change.
        m_form->RadioGroup1Terceiro->setChecked(true);
        m_form->RadioGroup1Proprio->setChecked(true);
        // No click on B_Localiza follows: the rows read below must come from the reload that this
        // choice starts.
        m_form->findChild<QRadioButton *>(tipo)->setChecked(true);
        QStringList vistos;
        QAbstractItemModel &modelo = *m_form->DBGrid1->model();
        for (int linha = 0; linha < modelo.rowCount(); ++linha) {
            QStringList celulas;
            for (int c = 0; c < modelo.columnCount(); ++c) {
                // The first column is the number. The type column is looked up by its title and is
                // absent under a single type, where a row therefore reads "801/2026" instead of
                // "801/2026|P".
                if (c == 0 || m_form->DBGrid1->columnTitle(c) == QStringLiteral("Tipo"))
                    celulas << modelo.index(linha, c).data().toString();
            }
            vistos << celulas.join('|');
        }
        // Puts the two rows that share a number into a fixed order, so their order in the grid is
        // not tested.
        vistos.sort();
        QCOMPARE(vistos, linhas);
    }

    // The bulletin belongs to company 2, so the list is empty for company 1 and fills only if
    // choosing a company reloads it.
    void companyChoiceReloads()
    {
        TestDatabase::exec(
            m_host.get(),
            "INSERT INTO kolta_pec.boletim_abate (codigo_empresa, data, numero, ano, id_grupo_especie, tipo_abate)"
            " SELECT 2, '2026-11-26', 802, 2026, 1, 'P' WHERE NOT EXISTS"
            " (SELECT 1 FROM kolta_pec.boletim_abate WHERE numero = 802)");
        abre();
        lista(QDate(2026, 11, 26), QDate(2026, 11, 26));
        QVERIFY(m_form->MainTable->isEmpty());
        QComboBox *empresas = m_form->DBLookupComboBox1;
        const int indice = empresas->findText(QStringLiteral("( 02)"), Qt::MatchStartsWith);
        QVERIFY(indice >= 0);
        empresas->setCurrentIndex(indice);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // test sends the signal itself.
        emit empresas->activated(indice);
        // The dates were not touched and B_Localiza was not clicked, so this row comes from the
        // company choice alone.
        QCOMPARE(m_form->MainTable->recordCount(), 1);
        QCOMPARE(m_form->MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat(), 2.0);
    }

    // The browser opens on the session's company when the user may see it, else on
    // the first company of the list.
    void opensOnAVisibleCompany_data()
    {
        QTest::addColumn<QByteArray>("sessao");
        QTest::addColumn<double>("empresa");
        QTest::newRow("session company") << QByteArray("CALL pkg_kolta.set_empresa(2)") << 2.0;
        // RESET clears the session setting, so no company is current and the form falls back to
        // the first of the list.
        QTest::newRow("none current") << QByteArray("RESET kolta.empresa") << 1.0;
        // The false makes the value last for the session and not just for the transaction. Company
        // 99 is not in the user's list, so the fallback applies here too.
        QTest::newRow("one not permitted") << QByteArray("SELECT set_config('kolta.empresa', '99', false)") << 1.0;
    }

    void opensOnAVisibleCompany()
    {
        QFETCH(QByteArray, sessao);
        QFETCH(double, empresa);
        TestDatabase::exec(m_host.get(), sessao);
        // Checks return from the slot as soon as one fails, so a guard puts company 1 back for the
        // tests that follow.
        const auto volta = qScopeGuard([this] { TestDatabase::exec(m_host.get(), "CALL pkg_kolta.set_empresa(1)"); });
        abre();
        QCOMPARE(m_form->DBLookupComboBox1->keyValue().toDouble(), empresa);
        QVERIFY(!m_form->DBLookupComboBox1->currentText().isEmpty());
        // The combo box and the dataset behind it must stand on the same company.
        QCOMPARE(m_form->Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat(), empresa);
        // Falling back to another company is silent.
        QVERIFY(m_mensagens.isEmpty());
    }

    // The box shows how the current bulletin was grouped and is locked while that is recorded.
    // Where it is not recorded, or there is no bulletin, the box is free and keeps its last state.
    void groupingBoxFollowsCurrentBulletin()
    {
        // One bulletin per recorded grouping: 1, 0 and not recorded.
        TestDatabase::exec(m_host.get(),
            "INSERT INTO kolta_pec.boletim_abate (codigo_empresa, data, numero, ano, id_grupo_especie,"
            " agrupado_grupo_especie, tipo_abate) VALUES"
            " (1, '2026-11-20', 601, 2026, 1, 1, 'P'), (1, '2026-11-20', 602, 2026, 2, 0, 'P'),"
            " (1, '2026-11-20', 603, 2026, 1, NULL, 'T')");
        abre();
        QCheckBox *caixa = m_form->ChkBxGerarPorGrupoEspecie;
        lista(QDate(2026, 11, 20), QDate(2026, 11, 20), m_form->RadioGroup1Todos);
        // Moving the cursor is all that is done: the box has to follow the dataset without a
        // reload.
        const auto vaiPara = [this](int numero) {
            QVERIFY(m_form->MainTable->locate(QStringLiteral("NUMERO"), numero));
        };
        vaiPara(602);
        QVERIFY(!caixa->isChecked() && !caixa->isEnabled());
        vaiPara(603);   // not recorded: free again, the state kept
        QVERIFY(!caixa->isChecked() && caixa->isEnabled());
        vaiPara(601);
        QVERIFY(caixa->isChecked() && !caixa->isEnabled());
        // The day is empty, so the box is freed, and it stays checked because 601 was the last
        // bulletin shown.
        lista(QDate(2026, 11, 21), QDate(2026, 11, 21));
        QVERIFY(caixa->isChecked() && caixa->isEnabled());
    }

    // "accepted" has to be the last row. It removes the bulletin, and the setup in the test runs
    // whenever that bulletin is missing, where its CREATE TRIGGER would fail the second time.
    void deletionAskedThenWritten_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("bloqueado");
        QTest::addColumn<bool>("excluido");
        QTest::addColumn<QString>("erro");
        QTest::newRow("declined") << int(platform::mrNo) << false << false << QString();
        QTest::newRow("refused by the server") << int(platform::mrYes) << true << false << "boletim bloqueado";
        QTest::newRow("accepted") << int(platform::mrYes) << false << true << QString();
    }

    void deletionAskedThenWritten()
    {
        QFETCH(int, resposta);
        QFETCH(bool, bloqueado);
        QFETCH(bool, excluido);
        QFETCH(QString, erro);
        // Company 2's third day, one bulletin with a certificate and report lines.
        if (conta("SELECT count(*) FROM kolta_pec.boletim_abate WHERE codigo_empresa = 2 AND data = '2026-12-03'") == 0) {
            // Grouping 0 makes a single bulletin for the whole day, which the record counts below
            // rely on.
            bulletin::GeraBoletinsDia(dia3, 2, 0, QStringLiteral("P"));
            // Gives the bulletin dependent rows in two tables, then adds a trigger that refuses to
            // delete a bulletin whose observation is BLOQUEADO. The statements go to the server in
            // one call.
            TestDatabase::exec(m_host.get(),
                "INSERT INTO kolta_pec.boletim_abate_certificado (id_boletim_abate, numero_certificado, uf, valor_credito, tipo)"
                " SELECT id_boletim_abate, 'C-1', 'SP', 10, 1 FROM kolta_pec.boletim_abate"
                " WHERE codigo_empresa = 2 AND data = '2026-12-03';"
                "INSERT INTO kolta_pec.rel_boletim_abate (id_boletim_abate, localidade_uf, quantidade)"
                " SELECT id_boletim_abate, 'DE', 10 FROM kolta_pec.boletim_abate"
                " WHERE codigo_empresa = 2 AND data = '2026-12-03';"
                "CREATE OR REPLACE FUNCTION public.recusa_exclusao() RETURNS trigger LANGUAGE plpgsql AS"
                " $$BEGIN IF OLD.observacao = 'BLOQUEADO' THEN RAISE EXCEPTION 'boletim bloqueado'; END IF; RETURN OLD; END$$;"
                "CREATE TRIGGER recusa BEFORE DELETE ON kolta_pec.boletim_abate FOR EACH ROW EXECUTE FUNCTION public.recusa_exclusao()");
        }
        // Arms or disarms the trigger for this data row, overwriting what the previous one left.
        TestDatabase::exec(m_host.get(), QByteArray("UPDATE kolta_pec.boletim_abate SET observacao = ")
                                             + (bloqueado ? "'BLOQUEADO'" : "NULL") + " WHERE codigo_empresa = 2");
        abre();
        // Setting the key from code does not reload the list; lista does that on the next line.
        m_form->DBLookupComboBox1->setKeyValue(2.0);
        lista(dia3, dia3);
        QCOMPARE(m_form->MainTable->recordCount(), 1);
        m_resposta = resposta;
        // Built before the click, while the bulletin is certain to be in the list, as an accepted
        // deletion takes the number away with it.
        const QString pergunta = QStringLiteral("Excluir o boletim %1 de 03/12/2026?")
                                     .arg(m_form->MainTable->fieldByName(QStringLiteral("NUMERO_ANO")).asString());
        m_form->B_Exclui->click();
        QCOMPARE(m_mensagens, QStringList{pergunta});
        // The question proposes "No", so pressing Enter by habit deletes nothing.
        QCOMPARE(m_padrao, int(platform::mrNo));
        // After a refusal by the server the bulletin must be back in the list, just as if the user
        // had declined.
        QCOMPARE(m_form->MainTable->recordCount(), excluido ? 0 : 1);
        QCOMPARE(conta("SELECT count(*) FROM kolta_pec.boletim_abate WHERE codigo_empresa = 2 AND data = '2026-12-03'"),
                 excluido ? 0 : 1);
        // Adds the certificates still joined to a bulletin to the report lines that have lost
        // theirs. A kept bulletin gives 1 + 0 = 1. A deleted one must give 0 + 0, so a report line
        // left behind would show up here.
        QCOMPARE(conta("SELECT count(*) FROM kolta_pec.boletim_abate_certificado c JOIN kolta_pec.boletim_abate b"
                       " USING (id_boletim_abate) WHERE b.codigo_empresa = 2")
                     + conta("SELECT count(*) FROM kolta_pec.rel_boletim_abate r WHERE NOT EXISTS"
                             " (SELECT 1 FROM kolta_pec.boletim_abate b WHERE b.id_boletim_abate = r.id_boletim_abate)"),
                 excluido ? 0 : 1);
        // A refused deletion must not stay in the cache, where the next applyUpdates would send it
        // again.
        QVERIFY(!m_form->MainTable->updatesPending());
        if (!erro.isEmpty()) {
            // Exactly one error is expected, and the server's text may have more around it.
            // Clearing the list keeps cleanup from failing the test.
            QCOMPARE(m_erros.size(), 1);
            QVERIFY2(m_erros.first().contains(erro), qPrintable(m_erros.first()));
            m_erros.clear();
        }
    }

    // The find button is tried over a filled list, to show that a refusal leaves it alone. The
    // first date is judged before the last, so where both are unusable the message speaks of the
    // first.
    void badDatesRefusedBeforeTheServer_data()
    {
        QTest::addColumn<QDate>("carregado");   // the day listed before the dates are typed
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final");
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("empty first, find") << dia2 << "" << "01/12/2026" << "B_Localiza" << "Informe uma data inicial válida.";
        QTest::newRow("half-typed last, find") << dia2 << "01/12/2026" << "01/1" << "B_Localiza" << "Informe uma data final válida.";
        // Has the shape of a date, but February has no 31st day.
        QTest::newRow("impossible first, find") << dia2 << "31/02/2026" << "01/12/2026" << "B_Localiza" << "Informe uma data inicial válida.";
        QTest::newRow("reversed, find") << dia2 << "03/12/2026" << "01/12/2026" << "B_Localiza" << "A data inicial é posterior à data final.";
        // Two unusable dates read as equal, so the generation button is enabled on an empty list.
        QTest::newRow("both empty, generate") << dia1 << "" << "" << "B_Novo" << "Informe uma data inicial válida.";
        QTest::newRow("both half-typed, generate") << dia1 << "0" << "1" << "B_Novo" << "Informe uma data inicial válida.";
    }

    void badDatesRefusedBeforeTheServer()
    {
        QFETCH(QDate, carregado);
        QFETCH(QString, inicial);
        QFETCH(QString, final);
        QFETCH(QString, botao);
        QFETCH(QString, mensagem);
        abre();
        lista(carregado, carregado);
        const int linhas = m_form->MainTable->recordCount();
        const int antes = conta("SELECT count(*) FROM kolta_pec.boletim_abate");
        // Sets text and not a date, because empty, half-typed and impossible entries cannot be
        // expressed as a valid QDate.
        m_form->OmbrexDateTimeEdit1->setText(inicial);
        m_form->OmbrexDateTimeEdit2->setText(final);
        auto *b = m_form->findChild<platform::SpeedButton *>(botao);
        QVERIFY(b->isEnabled());
        b->click();
        QCOMPARE(m_mensagens, QStringList{mensagem});
        QCOMPARE(m_form->MainTable->recordCount(), linhas);   // the list as it was
        // Matters for the generation rows: the refusal has to come before anything is written.
        QCOMPARE(conta("SELECT count(*) FROM kolta_pec.boletim_abate"), antes);
    }

    // The form must still open when the user has no company, say so once, and leave only the way
    // out.
    void userWithoutCompaniesGetsNoAction()
    {
        TestDatabase::exec(m_host.get(), "DELETE FROM kolta.usuario_empresa WHERE usuario = session_user");
        abre();
        // The permissions return right after the form has read them, before the first check,
        // because a failed check would leave the slot and the later tests without companies.
        TestDatabase::exec(m_host.get(), "INSERT INTO kolta.usuario_empresa VALUES (session_user, 1), (session_user, 2)");
        QCOMPARE(m_mensagens, QStringList{QStringLiteral("Nenhuma empresa está liberada para este usuário.")});
        for (QWidget *w : std::initializer_list<QWidget *>{m_form->B_Novo, m_form->B_Altera, m_form->B_Exclui, m_form->B_Localiza,
                                                           m_form->B_Filtro, m_form->B_Print, m_form->B_ImprimeBoletim,
                                                           m_form->B_ImprimeDemonstrativo, m_form->SpeedButton1,
                                                           m_form->SpeedButton2, m_form->SpeedButton3})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(m_form->B_Sair->isEnabled());
    }

    // What is printed must belong to the bulletin on screen, even when the controls around it have
    // been moved since the load.
    void selectionTakesTheBulletinsOwnCompany()
    {
        abre();
        lista(dia2, dia2);
        // Chosen before the company is moved: a type choice reloads the list, and afterwards it
        // would load company 2.
        m_form->RadioGroup1Todos->setChecked(true);
        // The company list moved without a reload: the list still shows company 1's.
        m_form->DBLookupComboBox1->setKeyValue(2.0);
        m_form->ChkBxGerarPorGrupoEspecie->click();   // locked: the click changes nothing
        m_form->CheckBox1->setChecked(false);
        const bulletin::SelecaoImpressao s = m_form->selecao();
        // Comes from the current bulletin; the company box already says 2.
        QCOMPARE(s.codigoEmpresa(), 1.0);
        QCOMPARE(s.empresa.asFloat(QStringLiteral("CODIGO_EMPRESA")), 1.0);
        QCOMPARE(s.empresa.asString(QStringLiteral("RAZAO_EMPRESA")), QStringLiteral("FRIGORÍFICO VALE DO PARANAPANEMA LTDA"));
        QCOMPARE(s.boletim.asDate(QStringLiteral("DATA")), dia2);
        // The choice made in the form, "0" for both types, is kept apart from the bulletin's type
        // checked next.
        QCOMPARE(s.tipoAbateEscolha, QStringLiteral("0"));
        QCOMPARE(s.tipoAbate(), QStringLiteral("P")); // the bulletin's own
        QCOMPARE(s.agrupado, 1);   // locked to the bulletin's grouping
        QVERIFY(!s.layoutFormulario);
        // Moving the company box has not changed the company of the server session.
        QCOMPARE(s.empresaSessao, 1.0);
    }

    void unbuiltTargetsStayDisabledWithAHint()
    {
        // Empties the entry before the form is created. The table is shared by the whole process,
        // so the guard below puts the default actions back for the later tests.
        bulletin::acoesBoletimAbate().imprimeDemonstrativo = {};
        const auto restaura = qScopeGuard([] { bulletin::acoesBoletimAbate() = bulletin::acoesPadrao(); });
        abre();
        lista(dia2, dia2);
        QVERIFY(m_form->B_Altera->isEnabled());   // the detail is built
        QVERIFY(m_form->B_Exclui->isEnabled());
        QVERIFY(!m_form->B_ImprimeDemonstrativo->isEnabled());
        QVERIFY(m_form->B_ImprimeDemonstrativo->toolTip().contains(QStringLiteral("não disponível")));
    }

    // The text mode goes to the character engine's preview, the form layout to the
    // report preview; an empty list prints nothing and says why.
    void printCommandFollowsTheLayoutBox()
    {
        int paginas = 0;
        // Stands in for the text preview window and just adds up pages. It holds a reference to
        // paginas; the guard is declared after that variable and so removes the presenter first.
        platform::CellPrint::setPresenter([&](std::shared_ptr<platform::CellDocument> d) { paginas += d->pageCount(); });
        const auto semPreview = qScopeGuard([] { platform::CellPrint::setPresenter({}); });
        abre();
        lista(dia2, dia2);
        QVERIFY(m_form->B_Print->isEnabled());
        m_form->CheckBox1->setChecked(false);
        m_form->B_ImprimeBoletim->click();
        QCOMPARE(paginas, 2);   // the one sheet and the movement page
        QVERIFY(m_mensagens.isEmpty());

        QStringList previews;
        // Receives each dialog in place of a user, notes its class and rejects it, so the click on
        // the print button returns.
        DialogPoint::setModalResponder([&previews](QDialog &janela) {
            previews << janela.metaObject()->className();
            janela.reject();
        });
        const auto semResposta = qScopeGuard([] { DialogPoint::setModalResponder({}); });
        m_form->CheckBox1->setChecked(true);
        m_form->B_ImprimeBoletim->click();
        QCOMPARE(previews, QStringList{QStringLiteral("TF_Preview")});
        QVERIFY(m_mensagens.isEmpty());
        QVERIFY(m_form->findChildren<TF_Preview *>().isEmpty());   // released after use

        m_mensagens.clear();
        // 13 December has no bulletins, so the list is empty.
        lista(dia3.addDays(10), dia3.addDays(10));
        m_form->CheckBox1->setChecked(false);
        QVERIFY(!m_form->B_ImprimeBoletim->isEnabled());
        QVERIFY(!m_form->B_Print->isEnabled());
        // The button is disabled and a click would do nothing, so the handler is called directly
        // to show that it checks the list itself.
        m_form->B_ImprimeBoletimClick();   // reached however the command is called
        QCOMPARE(m_mensagens, QStringList{QStringLiteral("Não há boletim para imprimir.")});
        // Still the two pages of the first print: the refused call sent nothing to the text
        // engine.
        QCOMPARE(paginas, 2);
    }

    // The demonstrative goes the same two ways: values only to the character engine's
    // preview (one sheet for the day's other-state invoices), the form layout to the
    // report preview.
    void demonstrativeCommandFollowsTheLayoutBox()
    {
        int paginas = 0;
        platform::CellPrint::setPresenter([&](std::shared_ptr<platform::CellDocument> d) { paginas += d->pageCount(); });
        QStringList previews;
        DialogPoint::setModalResponder([&previews](QDialog &janela) {
            previews << janela.metaObject()->className();
            janela.reject();
        });
        // Releases both hooks on any exit from the test, while the local variables they refer to
        // still exist.
        const auto restaura = qScopeGuard([] {
            platform::CellPrint::setPresenter({});
            DialogPoint::setModalResponder({});
        });
        abre();
        lista(dia2, dia2);
        QVERIFY(m_form->B_ImprimeDemonstrativo->isEnabled());
        m_form->CheckBox1->setChecked(false);
        m_form->B_ImprimeDemonstrativo->click();
        // Text mode reaches the presenter and opens no dialog.
        QCOMPARE(paginas, 1);
        QVERIFY(previews.isEmpty());
        m_form->CheckBox1->setChecked(true);
        m_form->B_ImprimeDemonstrativo->click();
        QCOMPARE(previews, QStringList{QStringLiteral("TF_Preview")});
        // Unchanged, because the form layout does not pass through the text engine.
        QCOMPARE(paginas, 1);
        QVERIFY(m_mensagens.isEmpty());
        QVERIFY(m_form->findChildren<TF_Preview *>().isEmpty());
    }

    // The two line editors open with or without a current bulletin. The observation belongs to a
    // bulletin, so over an empty list its button opens nothing.
    void editorButtonsOpenTheirWindows_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<bool>("listaVazia");
        QTest::addColumn<QString>("janela");   // empty: nothing opens
        QTest::newRow("report lines") << "SpeedButton1" << false << "Manutenção Boletim Abate";
        QTest::newRow("report lines, empty list") << "SpeedButton1" << true << "Manutenção Boletim Abate";
        QTest::newRow("demonstrative lines") << "SpeedButton2" << false
                                             << "Manutenção Demonstrativo de Crédito do ICMS";
        QTest::newRow("demonstrative lines, empty list") << "SpeedButton2" << true
                                                         << "Manutenção Demonstrativo de Crédito do ICMS";
        QTest::newRow("observation") << "SpeedButton3" << false << "Observação Boletim";
        QTest::newRow("observation, empty list") << "SpeedButton3" << true << "";
    }

    void editorButtonsOpenTheirWindows()
    {
        QFETCH(QString, botao);
        QFETCH(bool, listaVazia);
        QFETCH(QString, janela);
        QStringList abertos;
        DialogPoint::setModalResponder([&abertos](QDialog &w) {
            abertos << w.windowTitle();
            w.close();   // the window's close box
        });
        const auto restaura = qScopeGuard([] { DialogPoint::setModalResponder({}); });
        abre();
        // The first day gives the empty list and the second the filled one.
        lista(listaVazia ? dia1 : dia2, listaVazia ? dia1 : dia2);
        auto *b = m_form->findChild<QPushButton *>(botao);
        QVERIFY(b);
        // The button stays enabled over an empty list too; where nothing may open, the click
        // itself has to do nothing.
        QVERIFY(b->isEnabled());
        b->click();
        QCOMPARE(abertos, janela.isEmpty() ? QStringList{} : QStringList{janela});
        // Closing a window by its close box must not leave the bulletin in edit or insert state.
        QCOMPARE(m_form->MainTable->state(), platform::DataSetState::Browse);
    }

    void detailCountsTheDaysHeadsThroughTheBrowser()
    {
        // Stays empty if the detail window does not open, so the comparison at the end also proves
        // that it did.
        QString abatidos;
        DialogPoint::setModalResponder([&abatidos](QDialog &janela) {
            if (auto *detalhe = qobject_cast<TF_BoletimAbateDetalhe *>(&janela))
                abatidos = detalhe->lblSaidaAbates->text();
            janela.reject();
        });
        const auto restaura = qScopeGuard([] { DialogPoint::setModalResponder({}); });
        abre();
        lista(dia2, dia2);
        // The browser owns the detail form, which therefore lives and dies with it.
        QCOMPARE(m_form->F_BoletimAbateDetalhe->parent(), m_form.get());
        // The responder reads the label while the window is up and then rejects it, so the value
        // is there when the click returns. It adds up as 12 + 5 + 8 = 25.
        m_form->B_Altera->click();
        // The second day: 12 NOVILHA from MT, 5 TOURO from PR, 8 VACA from SP.
        QCOMPARE(abatidos, QStringLiteral("25"));
    }

    void doubleClickOpensTheDetail()
    {
        QStringList abertos;
        DialogPoint::setModalResponder([&abertos](QDialog &janela) {
            abertos << janela.windowTitle();
            janela.reject();
        });
        const auto restaura = qScopeGuard([] { DialogPoint::setModalResponder({}); });
        abre();
        lista(dia1, dia1);
        // Sends the grid's signal directly in place of a mouse action on a row.
        emit m_form->DBGrid1->recordDoubleClicked();   // an empty list: nothing to edit
        QVERIFY(abertos.isEmpty());
        lista(dia2, dia2);
        QVERIFY(m_form->B_Altera->isEnabled());
        emit m_form->DBGrid1->recordDoubleClicked();
        QCOMPARE(abertos, QStringList{QStringLiteral("Detalhes Boletim Abate")});
        // The detail shown by a double click is the instance held by the browser, the same one
        // that B_Altera uses.
        QCOMPARE(m_form->F_BoletimAbateDetalhe->parent(), m_form.get());
    }
};

// Starts a full widget application, which the forms need.
QTEST_MAIN(tst_U_BoletimAbate)
#include "tst_U_BoletimAbate.moc"
