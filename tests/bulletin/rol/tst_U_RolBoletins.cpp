// The register window, its printout and the browser's "Rol" button, over the
// demonstration purchases of 01/12 and 02/12/2026 of company 1 (own slaughter):
// BOVINOS 01/12 takes 5 head more on its producers' invoices than it slaughters
// (entries 60, slaughtered 55), BOVINOS 02/12 (entries 25, slaughtered 25) leaves
// 2 head on foot; BUBALINOS 01/12 is a chain of its own.
#include "bulletin/forms/U_BoletimAbate.h"
#include "bulletin/forms/U_BoletimAbateDetalhe.h"
#include "bulletin/forms/U_RolBoletins.h"
#include "bulletin/model/RolBoletins.h"
#include "bulletin/print/ImpressaoRolBoletins.h"
#include "framework/C_DetailGrid5.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/RenderedReport.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LangDispatcher.h"
#include "platform/ui/SpeedButton.h"
#include "tests/support/ModuleDatabase.h"

#include <QAction>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

using platform::DialogPoint;

namespace {

const QDate dia1(2026, 12, 1);
const QDate dia2(2026, 12, 2);

// Each call returns a filter of its own, so a test can narrow its copy to one day without touching
// the others.
bulletin::FiltroRol filtroDezembro()
{
    bulletin::FiltroRol f;
    f.empresa = 1;
    f.dataInicial = dia1;
    f.dataFinal = dia2;
    f.tipoAbate = QStringLiteral("P");
    return f;
}

// The register's rows as "number:group:figures", figures given by field names.
QStringList linhasRol(const bulletin::FiltroRol &filtro, const QStringList &campos)
{
    // The query runs the register's own SQL and parameter binding, so a test sees the figures the
    // register works from and not a second version of them. The text has to be set before the
    // parameters can be bound.
    platform::Query rol;
    rol.setDatabaseName(QStringLiteral("Data_Base"));
    rol.sql().setLines(bulletin::SqlRolBoletins());
    bulletin::ParametrosRolBoletins(rol, filtro);
    rol.open();
    QStringList linhas;
    for (rol.first(); !rol.eof(); rol.next()) {
        QStringList valores{rol.fieldByName(QStringLiteral("NUMERO_ANO")).asString()};
        // QString::number writes a whole double without decimals, 5.0 as "5", so the figures
        // compare directly with the text of the detail's labels.
        for (const QString &c : campos)
            valores << QString::number(rol.fieldByName(c).asFloat());
        linhas << valores.join(QLatin1Char('|'));
    }
    return linhas;
}

} // namespace

// The tests share one database and run on the same three bulletins. init unsets the stored
// balances before each test, and cleanup fails a test that leaves a transaction open or let an
// exception reach the handler. A test that changes another column has to put it back itself.
class tst_U_RolBoletins : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::ModuleDatabase> m_base;
    platform::LangDispatcher m_dispatcher;
    QStringList m_erros;
    QStringList m_mensagens;
    // Answers for the coming questions, taken from the front; a test queues them before the click
    // that asks.
    QList<int> m_respostas;

    void sql(const QString &s) { m_base->exec(s); }
    QString gravados()
    {
        // The stored balances in number order, such as "1:5,2:0,3:3". An unset balance is written
        // "-", because concatenating NULL gives NULL and string_agg would drop that bulletin from
        // the list.
        return m_base->value("SELECT string_agg(numero || ':' || coalesce(saldo_proximo_boletim::text, '-'), ','"
                             " ORDER BY numero) FROM kolta_pec.boletim_abate WHERE codigo_empresa = 1");
    }

private slots:
    void initTestCase()
    {
        m_base = std::make_unique<testsupport::ModuleDatabase>(QStringLiteral("rol_form"));
        sql("CALL pkg_kolta.set_empresa(1)");
        // These 5 head are what BOVINOS 01/12 has over its slaughter: 60 entered less 55
        // slaughtered leaves the balance of 5 that the tests carry into 02/12.
        sql("INSERT INTO kolta_pec.item_nota_fiscal_produtor (id_item_nota_fiscal_produtor, id_nota_fiscal_produtor,"
            " id_especie_gado, quantidade, valor) VALUES (1901, 1001, 1, 5, 19250.00)");
        // The days are generated in date order, and the tests count on the resulting numbers: 1
        // and 2 on 01/12, 3 on 02/12.
        sql("CALL pkg_boletim_abate.gerar_boletim_abate('2026-12-01', 1, 1, 'P')");
        sql("CALL pkg_boletim_abate.gerar_boletim_abate('2026-12-02', 1, 1, 'P')");
        platform::LangDispatcher::setModuleDispatcher(&m_dispatcher);
        // Exceptions that reach the handler are only collected here; cleanup turns them into a
        // failure of the test that raised them.
        platform::setExceptionHandler([this](QObject *, const std::exception &e) { m_erros << QString::fromUtf8(e.what()); });
        DialogPoint::setMessageResponder([this](const platform::MessageRequest &r) {
            m_mensagens << r.text;
            // A plain notice is confirmed without using up a queued answer. A question nobody
            // queued an answer for gets No, so an unexpected one cannot set off a recompute.
            if (r.buttons == platform::MessageButtons::Ok)
                return int(platform::mrOk);
            return m_respostas.isEmpty() ? int(platform::mrNo) : m_respostas.takeFirst();
        });
    }

    void cleanupTestCase()
    {
        // The handlers hold this object's pointer, so they are removed before it goes away.
        platform::setExceptionHandler({});
        DialogPoint::setMessageResponder({});
        DialogPoint::setModalResponder({});
    }

    void init()
    {
        // The CASE has no ELSE, so the 2 head on foot stay on 02/12 and the other bulletins get
        // NULL.
        sql("UPDATE kolta_pec.boletim_abate SET saldo_proximo_boletim = NULL,"
            " qtde_saida_empe = CASE WHEN data = '2026-12-02' THEN 2 END");
        m_erros.clear();
        m_mensagens.clear();
        m_respostas.clear();
    }

    void cleanup()
    {
        // The responders set by the tests capture locals by reference, and those locals are gone
        // by the time cleanup runs.
        DialogPoint::setModalResponder({});
        QVERIFY(!m_base->database().inTransaction());
        QVERIFY2(m_erros.isEmpty(), qPrintable(m_erros.join('\n')));
    }

    // Each bulletin's register row says what its detail shows and writes, whenever it
    // is listed: before anything is stored every bulletin opens with 0; saved in chain
    // order in the browser, each next one opens with the balance just written.
    void registerEqualsWhatTheDetailWrites()
    {
        // The order matters: the first six names match the detail's labels read below one by one,
        // and SALDO_CALCULADO matches the balance the detail writes.
        const QStringList campos{"ENTRADA_MESMA_UF", "ENTRADA_OUTRAS_UF", "SOMA_ENTRADAS", "SUBTOTAL_ENTRADAS",
                                 "QTDE_ABATIDA", "SOMA_SAIDAS", "SALDO_CALCULADO"};
        const QStringList rol = linhasRol(filtroDezembro(), campos);
        // With nothing stored, 003/2026 opens with 0, so 25 in less 27 out gives -2. Rows come
        // chain by chain: 001 and 003 are BOVINOS, and 002 follows with its own chain.
        QCOMPARE(rol, (QStringList{"001/2026|25|35|60|60|55|55|5", "003/2026|8|17|25|25|25|27|-2",
                                   "002/2026|10|0|10|10|10|10|0"}));

        TF_BoletimAbate navegador;
        navegador.show();
        QVERIFY(QTest::qWaitForWindowExposed(&navegador));
        navegador.OmbrexDateTimeEdit1->setDate(dia1);
        navegador.OmbrexDateTimeEdit2->setDate(dia2);
        navegador.B_Localiza->click();

        QStringList detalhe;
        // Runs for each detail window that B_Altera opens: it notes the figures shown and then
        // saves.
        DialogPoint::setModalResponder([&detalhe, &navegador](QDialog &janela) {
            auto *f = qobject_cast<TF_BoletimAbateDetalhe *>(&janela);
            QVERIFY(f);
            QStringList figuras;
            for (QLabel *l : {f->lblEntradaMesmaUF, f->lblEntradaOutrasUF, f->lblEntradaSoma, f->lblEntradaSubtotal,
                              f->lblSaidaAbates, f->lblSaidasSoma})
                figuras << l->text();
            // The balance the detail wrote into the bulletin row.
            figuras << navegador.MainTable->fieldByName(QStringLiteral("SALDO_PROXIMO_BOLETIM")).asString();
            detalhe << figuras.join(QLatin1Char('|'));
            // Saving before the next bulletin is opened is what lets 003/2026 open with the 5 of
            // 001/2026.
            f->B_Grava->click();
        });
        QStringList esperado;
        // The first listing serves here only for its chain order. Its figures go stale with the
        // first save, so the register is listed again before each bulletin is opened.
        for (const QString &linha : rol) {
            const QString numero = linha.section(QLatin1Char('|'), 0, 0);
            for (const QString &agora : linhasRol(filtroDezembro(), campos))
                if (agora.startsWith(numero))
                    esperado << agora.section(QLatin1Char('|'), 1);
            // B_Altera works on the current row, so the bulletin has to be located first.
            QVERIFY(navegador.MainTable->locate(QStringLiteral("NUMERO_ANO"), numero));
            navegador.B_Altera->click();
        }
        QCOMPARE(detalhe, esperado);
        // Now 003/2026 opens with 5: 5 + 25 = 30, less 27 out leaves 3, where the listing before
        // any save gave -2.
        QCOMPARE(esperado.at(1), QStringLiteral("8|17|25|30|25|27|3"));
        QCOMPARE(gravados(), QStringLiteral("1:5,2:0,3:3"));
        // Saved in order, the chain is whole.
        QCOMPARE(linhasRol(filtroDezembro(), {"SALDO_DIFERE", "CADEIA_QUEBRADA"}),
                 (QStringList{"001/2026|0|0", "003/2026|0|0", "002/2026|0|0"}));
    }

    void windowMarksRowsAndRecomputesOnlyWhenConfirmed()
    {
        TF_RolBoletins janela(filtroDezembro(), QStringLiteral("FRIGORIFICO"));
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QAbstractItemModel *modelo = janela.DBGrid1->model();
        QCOMPARE(modelo->rowCount(), 3);
        // A row counts as marked when its first cell has a background of its own.
        const auto marcadas = [modelo] {
            QList<bool> m;
            for (int r = 0; r < modelo->rowCount(); ++r)
                m << modelo->data(modelo->index(r, 0), Qt::BackgroundRole).isValid();
            return m;
        };
        // Even 002/2026 is marked, whose computed balance is 0: an unset balance is not taken as
        // equal to 0.
        QCOMPARE(marcadas(), (QList<bool>{true, true, true}));   // nothing stored yet
        QVERIFY(janela.B_Recalcular->isEnabled());

        m_respostas << platform::mrNo;
        janela.B_Recalcular->click();
        QCOMPARE(gravados(), QStringLiteral("1:-,2:-,3:-"));
        // Only the question itself was shown; declining it brings no further message.
        QCOMPARE(m_mensagens.size(), 1);

        m_respostas << platform::mrYes;
        janela.B_Recalcular->click();
        QCOMPARE(gravados(), QStringLiteral("1:5,2:0,3:3"));
        // All three count as changes, 002/2026 too, which goes from unset to 0.
        QCOMPARE(janela.alteracoes().size(), size_t(3));
        QVERIFY2(m_mensagens.last().contains(QStringLiteral("003/2026: (vazio) para 3")), qPrintable(m_mensagens.last()));
        QCOMPARE(marcadas(), (QList<bool>{false, false, false}));
        QVERIFY(!janela.B_Recalcular->isEnabled());
        QVERIFY2(janela.Label_Totais->text().contains(QStringLiteral("Nenhum saldo a corrigir")),
                 qPrintable(janela.Label_Totais->text()));
    }

    // A period that starts after a stale bulletin is mended from that bulletin.
    void recomputeStartsBeforeThePeriodWhenItOpensBroken()
    {
        // Stores the whole chain as it should stand, so that the next statement is the only thing
        // that breaks it.
        sql("UPDATE kolta_pec.boletim_abate SET saldo_proximo_boletim = CASE numero WHEN 1 THEN 5 WHEN 2 THEN 0"
            " ELSE 3 END");
        // Four more head out leave 001/2026 with 60 - 55 - 4 = 1, while 5 is still stored.
        sql("UPDATE kolta_pec.boletim_abate SET quantidade_saida1 = 4 WHERE numero = 1");
        bulletin::FiltroRol segundoDia = filtroDezembro();
        segundoDia.dataInicial = dia2;
        // The stored 3 of 003/2026 still agrees with the stored 5 it opens with (5 + 25 - 27), so
        // its own balance does not differ; only the chain before it is broken.
        QCOMPARE(linhasRol(segundoDia, {"SALDO_DIFERE", "CADEIA_QUEBRADA"}), QStringList{"003/2026|0|1"});

        const std::vector<bulletin::AlteracaoSaldo> feitas = bulletin::RecalculaRol(segundoDia);
        QStringList descritas;
        for (const bulletin::AlteracaoSaldo &a : feitas)
            descritas << QStringLiteral("%1:%2>%3").arg(a.numeroAno).arg(a.saldoGravado.value_or(-1)).arg(a.saldoNovo);
        // 001/2026 is corrected although it lies outside the period, and 003/2026 follows from it:
        // 1 + 25 - 27 = -1. BUBALINOS is not touched.
        QCOMPARE(descritas, (QStringList{"001/2026:5>1", "003/2026:3>-1"}));
        QCOMPARE(linhasRol(filtroDezembro(), {"SALDO_DIFERE", "CADEIA_QUEBRADA"}),
                 (QStringList{"001/2026|0|0", "003/2026|0|0", "002/2026|0|0"}));
        // init does not reset this column, and the printout test needs 001/2026 back at 5.
        sql("UPDATE kolta_pec.boletim_abate SET quantidade_saida1 = NULL");
    }

    void printoutHasOneLinePerBulletinAndThePeriodsTotals()
    {
        // Only 001/2026 has its balance stored, which leaves the other two to be flagged.
        sql("UPDATE kolta_pec.boletim_abate SET saldo_proximo_boletim = 5 WHERE numero = 1");
        bulletin::ImpressaoRolBoletins impressao(filtroDezembro(), QStringLiteral("FRIGORIFICO"));
        const std::shared_ptr<platform::RenderedReport> doc = impressao.gera();
        QCOMPARE(doc->pageCount(), 1);
        QVERIFY(doc->pageSize(0).width() > doc->pageSize(0).height());   // landscape

        QStringList numeros;
        for (const platform::PlacedItem *i : doc->itemsNamed(QStringLiteral("NUMERO_ANO")))
            numeros << i->text;
        QCOMPARE(numeros, (QStringList{"001/2026", "003/2026", "002/2026"}));
        QStringList situacoes;
        for (const platform::PlacedItem *i : doc->itemsNamed(QStringLiteral("SITUACAO")))
            situacoes << i->text;
        QCOMPARE(situacoes, (QStringList{"", "Saldo difere", "Saldo difere"}));
        // The shaded mark behind the two flagged lines only.
        QCOMPARE(doc->itemsNamed(QStringLiteral("MARCA")).size(), size_t(2));

        const auto total = [&doc](const char *nome) {
            const auto itens = doc->itemsNamed(QLatin1String(nome));
            // A total that is missing or printed twice gives "?" and so fails the comparison.
            return itens.size() == 1 ? itens.front()->text : QStringLiteral("?");
        };
        QCOMPARE(total("TOTAIS"), QStringLiteral("Totais do período: 3 boletins"));
        // Each total stands under its own column.
        const auto coluna = [&doc](const char *nome) {
            const auto itens = doc->itemsNamed(QLatin1String(nome));
            return itens.empty() ? QRect() : itens.front()->box;
        };
        for (const char *nome : {"ENTRADA_MESMA_UF", "ENTRADA_OUTRAS_UF", "SOMA_ENTRADAS", "QTDE_ABATIDA",
                                 "QTDE_SAIDA_EMPE", "QUANTIDADE_SAIDA1", "QUANTIDADE_SAIDA2", "SOMA_SAIDAS"}) {
            // The totals' names drop the quantity prefix of the stored exits: QTDE_SAIDA_EMPE
            // becomes TOTAL_SAIDA_EMPE and QUANTIDADE_SAIDA1 becomes TOTAL_SAIDA1, while
            // QTDE_ABATIDA keeps its own as TOTAL_QTDE_ABATIDA.
            const QByteArray nomeTotal = QByteArray("TOTAL_")
                + (qstrcmp(nome, "QTDE_SAIDA_EMPE") == 0            ? QByteArray("SAIDA_EMPE")
                       : QByteArray(nome).startsWith("QUANTIDADE_") ? QByteArray(nome).replace("QUANTIDADE_", "")
                                                                    : QByteArray(nome));
            const QRect total = coluna(nomeTotal.constData()), linha = coluna(nome);
            // The null check is needed because two missing items would both give an empty QRect,
            // whose edges match.
            QVERIFY2(!total.isNull() && total.left() == linha.left() && total.right() == linha.right(), nome);
        }
        // Entries are 60 + 25 + 10 = 95, slaughtered 55 + 25 + 10 = 90, and exits 55 + 27 + 10 =
        // 92, the 27 including the 2 head on foot.
        QCOMPARE(total("TOTAL_SOMA_ENTRADAS"), QStringLiteral("95"));
        QCOMPARE(total("TOTAL_QTDE_ABATIDA"), QStringLiteral("90"));
        QCOMPARE(total("TOTAL_SOMA_SAIDAS"), QStringLiteral("92"));
        QCOMPARE(total("EMPRESA"), QStringLiteral("FRIGORIFICO"));
        QCOMPARE(total("PERIODO"), QStringLiteral("Período: 01/12/2026 a 02/12/2026"));
        QCOMPARE(total("MARCADOS"), QStringLiteral("Boletins com saldo a corrigir: 2."));
    }

    void browserRolOpensTheRegisterOnItsChoices()
    {
        TF_BoletimAbate navegador;
        navegador.show();
        QVERIFY(QTest::qWaitForWindowExposed(&navegador));
        navegador.OmbrexDateTimeEdit1->setDate(dia2);
        navegador.OmbrexDateTimeEdit2->setDate(dia2);
        navegador.RadioGroup1Todos->setChecked(true);
        QVERIFY(navegador.B_Rol->isEnabled());
        QVERIFY(navegador.Rol1->isEnabled());

        QStringList vistas;
        DialogPoint::setModalResponder([&vistas](QDialog &d) {
            auto *janela = qobject_cast<TF_RolBoletins *>(&d);
            QVERIFY(janela);
            // Takes the period line and the row count together, then rejects the window so that
            // its modal loop ends and trigger returns.
            vistas << janela->Label_Periodo->text() + QLatin1Char('#') + QString::number(janela->Q_Rol->recordCount());
            d.reject();
        });
        navegador.Rol1->trigger();
        QCOMPARE(vistas.size(), 1);
        // Of the three bulletins only 003/2026 falls on 02/12, hence the single row.
        QVERIFY2(vistas.first().contains(QStringLiteral("Período: 02/12/2026 a 02/12/2026   Abate: Todos#1")),
                 qPrintable(vistas.first()));
    }
};

QTEST_MAIN(tst_U_RolBoletins)
#include "tst_U_RolBoletins.moc"
