// The clerk's road through the module's own wiring, with keys and clicks: the
// browser opened by the export on today's purchases, the day generated, the detail
// opened with "Altera", the exits typed, saved, and found again after reopening.
// Today's purchases of company 1, BOVINOS: 10 head from SP and 8 from MS, all
// slaughtered; the fixture's earlier bulletin carries 40 head into the day.
#include "bulletin/forms/U_BoletimAbate.h"
#include "bulletin/forms/U_BoletimAbateDetalhe.h"
#include "module/ModuloBoletimAbate.h"
#include "module/NavegadorBoletim.h"
#include "module/U_Erro.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DataEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataLabel.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/SpeedButton.h"
#include "tests/bulletin/support/JanelasModais.h"
#include "tests/support/TestDatabase.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>
#include <memory>

using testsupport::TestDatabase;

class tst_Roteiro : public QObject {
    Q_OBJECT

    TestDatabase m_db{QStringLiteral("roteiro")};
    testsupport::PgConnPtr m_host;
    QStringList m_falhas;    // what the error form showed
    QStringList m_perguntas; // message boxes, in turn
    std::unique_ptr<JanelasModais> m_janelas;

    QString servidor(const QByteArray &sql)
    {
        auto r = TestDatabase::exec(m_host.get(), sql);
        return QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
    }

    // Runs `acao` on the next modal window of class T, once it is active.
    template<typename T>
    void naJanela(std::function<void(T &)> acao)
    {
        m_janelas->naJanela<T>(std::move(acao));
    }

    // Types into a box as a person does: click into it, replace its text, Tab away.
    static void digita(QWidget *caixa, const QString &texto)
    {
        QTest::mouseClick(caixa, Qt::LeftButton);
        QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(caixa, texto);
        QTest::keyClick(caixa, Qt::Key_Tab);
    }

    // Moves the browser's grid to the day's BOVINOS bulletin, as a click on its row does.
    static void escolheBovinos(TF_BoletimAbate &f)
    {
        platform::Query &lista = *f.MainTable;
        for (lista.first(); !lista.eof(); lista.next()) {
            if (lista.fieldByName(QStringLiteral("DESCRICAO_GRUPO_ESPECIE")).asString() == QLatin1String("BOVINOS"))
                break;
        }
        QVERIFY(!lista.eof());
        const QModelIndex linha = f.DBGrid1->model()->index(lista.recNo(), 0);
        QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, f.DBGrid1->visualRect(linha).center());
    }

private slots:
    void initTestCase()
    {
        m_host = m_db.connect();
        // An earlier bulletin of the chain carries 40 head into today.
        TestDatabase::exec(m_host.get(),
                           "INSERT INTO kolta_pec.boletim_abate (codigo_empresa, data, numero, ano, id_grupo_especie,"
                           " agrupado_grupo_especie, tipo_abate, saldo_proximo_boletim)"
                           " VALUES (1, CURRENT_DATE - 7, 1, extract(year FROM CURRENT_DATE - 7), 1, 1, 'P', 40)");
        // The host's session works for company 1, as an ERP host's does.
        TestDatabase::exec(m_host.get(), "CALL pkg_kolta.set_empresa(1)");
        ModuloBoletimAbate::Carrega();
        ModuloBoletimAbate::DBSync(m_host.get());
        platform::DialogPoint::setMessageResponder([this](const platform::MessageRequest &r) {
            m_perguntas << r.text;
            return int(platform::mrNo);
        });
        m_janelas = std::make_unique<JanelasModais>([this](QDialog &d) {
            auto *erro = qobject_cast<TF_Erro *>(&d);
            if (erro)
                m_falhas << erro->Memo1->toPlainText();
            return erro != nullptr;
        });
    }

    void cleanupTestCase()
    {
        ModuloBoletimAbate::LibExit();
        platform::DialogPoint::setMessageResponder({});
        m_janelas.reset();
    }

    void typedExitsAreSavedAndShownAgain()
    {
        QStringList saldoDigitado, reaberto;
        // First use: generate the day, type the exits, save, leave the browser.
        naJanela<TF_BoletimAbate>([&](TF_BoletimAbate &f) {
            QVERIFY(f.B_Novo->isEnabled());
            QTest::mouseClick(f.B_Novo, Qt::LeftButton);
            QCOMPARE(f.MainTable->recordCount(), 2);
            escolheBovinos(f);
            naJanela<TF_BoletimAbateDetalhe>([&](TF_BoletimAbateDetalhe &d) {
                // C = 40 + 18; D = 18 slaughtered and nothing else yet.
                saldoDigitado << d.lblEntradaSubtotal->text() << d.lblSaidasSoma->text() << d.DBText1->text();
                digita(d.DBEdit1, QStringLiteral("2"));
                digita(d.DBEdit2, QStringLiteral("venda"));
                digita(d.DBEdit3, QStringLiteral("3"));
                digita(d.DBEdit4, QStringLiteral("morte"));
                digita(d.DBEdit5, QStringLiteral("1"));
                saldoDigitado << d.lblSaidasSoma->text() << d.DBText1->text();
                QTest::mouseClick(d.B_Grava, Qt::LeftButton);
            });
            QTest::mouseClick(f.B_Altera, Qt::LeftButton);
            QTest::mouseClick(f.B_Sair, Qt::LeftButton);
        });
        ModuloBoletimAbate::Ex_F_BoletimAbate(true);
        QVERIFY2(m_janelas->todasAbriram(), "the browser or the detail never showed");
        QCOMPARE(saldoDigitado, (QStringList{"58", "18", "40", "24", "34"}));

        // Second use: the detail shows what was stored and closes without a question.
        naJanela<TF_BoletimAbate>([&](TF_BoletimAbate &f) {
            escolheBovinos(f);
            naJanela<TF_BoletimAbateDetalhe>([&](TF_BoletimAbateDetalhe &d) {
                for (QLineEdit *e : {d.DBEdit1, d.DBEdit2, d.DBEdit3, d.DBEdit4, d.DBEdit5})
                    reaberto << e->text();
                reaberto << d.lblSaidasSoma->text() << d.DBText1->text();
                QTest::mouseClick(d.B_Sair, Qt::LeftButton);
            });
            QTest::mouseClick(f.B_Altera, Qt::LeftButton);
            QTest::mouseClick(f.B_Sair, Qt::LeftButton);
        });
        ModuloBoletimAbate::Ex_F_BoletimAbate(true);
        QVERIFY2(m_janelas->todasAbriram(), "the browser or the detail never showed");
        QCOMPARE(reaberto, (QStringList{"2", "VENDA", "3", "MORTE", "1", "24", "34"}));
        QCOMPARE(m_perguntas, QStringList());
        QCOMPARE(m_falhas, QStringList());
        QCOMPARE(servidor("SELECT concat_ws('|', qtde_saida_empe, descricao_saida1, quantidade_saida1,"
                          " descricao_saida2, quantidade_saida2, saldo_proximo_boletim)"
                          "  FROM kolta_pec.boletim_abate b JOIN kolta_pec.grupo_especie g USING (id_grupo_especie)"
                          " WHERE b.codigo_empresa = 1 AND b.data = CURRENT_DATE AND g.descricao = 'BOVINOS'"),
                 QStringLiteral("2|VENDA|3|MORTE|1|34"));
    }
};

QTEST_MAIN(tst_Roteiro)
#include "tst_roteiro.moc"
