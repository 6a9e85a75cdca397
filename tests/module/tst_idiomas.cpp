// The module in the host's three languages: every window the browser opens, in the
// language the latest DBSync chose, and the message boxes of a refused action.
#include "bulletin/forms/U_BoletimAbate.h"
#include "bulletin/forms/U_BoletimAbateDetalhe.h"
#include "bulletin/forms/U_RelDemonstICMS.h"
#include "bulletin/forms/U_RolBoletins.h"
#include "module/ModuloBoletimAbate.h"
#include "module/NavegadorBoletim.h"
#include "platform/db/Query.h"
#include "platform/ui/DataComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataLabel.h"
#include "platform/ui/DataLookupComboBox.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolkitTranslation.h"
#include "session/U_Datamodule_Library.h"
#include "tests/support/TestDatabase.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

using testsupport::TestDatabase;

namespace {

// Words a Spanish or English clerk writes as a Portuguese one does.
const QStringList mesmaPalavra{// Spanish
                               "Empresa", "Número", "Todos", "&Rol", "Certificado", "U.F.", "UF", "Entradas: ", "Peso",
                               "Recalcular saldos", "&Imprimir", "Grupo", "Tipo", "Anterior (A)", "Saldo (E)",
                               "Página anterior", "Última página", "Filtro", "Campo", "Operador", "Valor",
                               // both
                               "&OK", "Zoom", "Subtotal (C) = A + B", "Subtotal (C)"};
// Texts that carry a figure: the same words with a number in them.
const QRegularExpression comNumero(QStringLiteral("^\\d+ página\\(s\\)$"));

// The windows the browser's actions open, by object name.
const QStringList janelas{"F_BoletimAbate",
                          "F_BoletimAbateDetalhe",
                          "F_BoletimAbateCertificadoII",
                          "F_BoletimAbateCertificadoIV",
                          "F_RelBoletimAbate",
                          "F_RelDemonstICMS",
                          "F_DocumentoICMS",
                          "F_ObservacaoBoletim",
                          "F_RolBoletins",
                          "F_Preview",
                          "F_FiltroGlobal2",
                          "F_Erro"};

bool temLetra(const QString &t)
{
    for (QChar c : t)
        if (c.isLetter())
            return true;
    return false;
}

QWidget *janelaDe(const QObject *o)
{
    for (QObject *p = const_cast<QObject *>(o); p; p = p->parent()) {
        auto *w = qobject_cast<QWidget *>(p);
        if (w && w->isWindow() && !qobject_cast<QMenu *>(w))
            return w;
    }
    return nullptr;
}

// What a person reads on a window (its shown controls): its title, the captions of its labels, buttons and
// boxes, hints, column titles, menu items and list items. A control with neither a
// caption nor a hint says nothing at all, and counts as an empty text.
QStringList textosDa(QWidget *janela)
{
    QStringList textos{janela->windowTitle()};
    const auto junta = [&textos](const QString &t) {
        if (temLetra(t) || t.trimmed().isEmpty())
            textos << t;
    };
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        if (janelaDe(w) != janela || !w->isVisibleTo(janela) || qobject_cast<platform::DataLabel *>(w)
            || qobject_cast<platform::DataComboBox *>(w) || qobject_cast<platform::DataLookupComboBox *>(w))
            continue;
        if (!w->toolTip().isEmpty())
            junta(w->toolTip());
        if (auto *b = qobject_cast<platform::SpeedButton *>(w)) {
            junta(b->text().isEmpty() ? b->hint() : b->text());
            if (!b->hint().isEmpty())
                junta(b->hint());
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            if (!b->icon().isNull() && b->text().isEmpty())
                junta(b->toolTip());
            else if (w->parent() && !qobject_cast<QAbstractScrollArea *>(w->parentWidget()))
                junta(b->text());
        } else if (auto *l = qobject_cast<QLabel *>(w)) {
            if (l->pixmap().isNull())
                junta(l->text());
        } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
            if (!g->title().isEmpty() || g->findChildren<QLabel *>().isEmpty())
                junta(g->title());
        } else if (auto *grade = qobject_cast<platform::DataGrid *>(w)) {
            for (int i = 0; i < grade->columnCountShown(); ++i)
                junta(grade->columnTitle(i));
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            for (int i = 0; i < c->count(); ++i)
                junta(c->itemText(i));
        }
    }
    for (QMenu *m : janela->findChildren<QMenu *>())
        if (janelaDe(m) == janela)
            for (QAction *a : m->actions())
                if (!a->isSeparator() && a->isVisible())
                    junta(a->text());
    return textos;
}

} // namespace

class tst_Idiomas : public QObject {
    Q_OBJECT

    TestDatabase m_db{QStringLiteral("idiomas")};
    testsupport::PgConnPtr m_host;
    QHash<QString, QStringList> m_textos; // by window, in the language of the walk
    QSet<QString> m_portugues;            // every text of the walk in language 1
    QList<platform::MessageRequest> m_mensagens;
    QPointer<TF_BoletimAbate> m_anterior;

    void sincroniza(int idioma)
    {
        TestDatabase::exec(m_host.get(),
                           "insert into kolta.kolta_session (name, c_value, n_value) values "
                           "('*BDE*LANGUAGE', '"
                               + QByteArray::number(idioma) + "', 1)");
        ModuloBoletimAbate::DBSync(m_host.get());
    }

    void colhe(QWidget &janela)
    {
        QApplication::processEvents();
        m_textos[janela.objectName()] += textosDa(&janela);
    }

    // A new browser, as the host opens it, on the demonstration day with its bulletins listed.
    TF_BoletimAbate &navegador()
    {
        ModuloBoletimAbate::Ex_F_BoletimAbate(false);
        TF_BoletimAbate *f = F_BoletimAbate;
        f->OmbrexDateTimeEdit1->setDate(QDate(2026, 12, 1));
        f->OmbrexDateTimeEdit2->setDate(QDate(2026, 12, 1));
        f->B_Localiza->click();
        return *f;
    }

    // Opens every window through the browser's own buttons, each nested window from
    // the one that opens it, and keeps their texts.
    void percorre()
    {
        m_textos.clear();
        platform::DialogPoint::setModalResponder([this](QDialog &janela) {
            colhe(janela);
            if (auto *detalhe = qobject_cast<TF_BoletimAbateDetalhe *>(&janela)) {
                detalhe->SpeedButton4->click();
                detalhe->SpeedButton2->click();
            } else if (auto *linhas = qobject_cast<TF_RelDemonstICMS *>(&janela)) {
                linhas->B_Inserir->click();
                linhas->DBGrid1->setSelectedIndex(3);
                emit linhas->DBGrid1->recordDoubleClicked();
            } else if (auto *rol = qobject_cast<TF_RolBoletins *>(&janela)) {
                rol->B_Imprimir->click();
            }
            janela.close();
        });
        // The browser opened before this language was chosen speaks it too.
        if (m_anterior)
            colhe(*m_anterior);
        TF_BoletimAbate &f = navegador();
        m_anterior = &f;
        QVERIFY(f.MainTable->recordCount() > 0);
        colhe(f);
        const QList<QAbstractButton *> acoes{f.B_Altera, f.SpeedButton1,     f.SpeedButton2, f.SpeedButton3,
                                             f.B_Rol,    f.B_ImprimeBoletim, f.B_Filtro};
        for (QAbstractButton *b : acoes) {
            QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
            b->click();
        }
        // A date left unfinished reaches the error form when a title click reloads the list.
        f.OmbrexDateTimeEdit1->setText(QStringLiteral("31/02/2026"));
        emit f.DBGrid1->titleClicked(0);
        platform::DialogPoint::setModalResponder({});
    }

private slots:
    void initTestCase()
    {
        m_host = m_db.connect();
        TestDatabase::exec(m_host.get(), "CALL pkg_kolta.set_empresa(1)");
        TestDatabase::exec(m_host.get(), "CALL pkg_boletim_abate.gerar_boletim_abate('2026-12-01', 1, 1, 'P')");
        ModuloBoletimAbate::Carrega();
        platform::DialogPoint::setMessageResponder([this](const platform::MessageRequest &r) {
            m_mensagens << r;
            return int(r.buttons == platform::MessageButtons::Ok ? platform::mrOk : platform::mrNo);
        });
        sincroniza(1);
        percorre();
        for (const QStringList &textos : std::as_const(m_textos))
            for (const QString &t : textos)
                m_portugues.insert(t);
    }

    void cleanupTestCase()
    {
        ModuloBoletimAbate::LibExit();
        platform::DialogPoint::setMessageResponder({});
    }

    void everyWindowSpeaksTheHostLanguage_data()
    {
        QTest::addColumn<int>("idioma");
        QTest::addColumn<QString>("localidade"); // the toolkit's catalogue
        QTest::newRow("Spanish") << 2 << "es";
        QTest::newRow("English") << 3 << "en";
        QTest::newRow("Portuguese again") << 1 << "pt_BR";
    }

    void everyWindowSpeaksTheHostLanguage()
    {
        QFETCH(int, idioma);
        QFETCH(QString, localidade);
        sincroniza(idioma);
        QCOMPARE(DataModule_Library->TraducaoToolkit->installedLocale(), localidade);
        percorre();
        QCOMPARE(QStringList(m_textos.keys()).size(), janelas.size());
        for (const QString &janela : janelas) {
            const QStringList textos = m_textos.value(janela);
            QVERIFY2(!textos.isEmpty(), qPrintable(janela + " was not opened"));
            for (const QString &t : textos) {
                QVERIFY2(!t.trimmed().isEmpty(), qPrintable(janela + ": an empty text"));
                if (idioma == 1)
                    QVERIFY2(m_portugues.contains(t), qPrintable(janela + ": " + t));
                else
                    QVERIFY2(!m_portugues.contains(t) || mesmaPalavra.contains(t) || comNumero.match(t).hasMatch(),
                             qPrintable(janela + " still in Portuguese: " + t));
            }
        }
    }

    // The browser opens 879 wide; an X server without a window manager keeps that
    // width even when the filters need more, and then lays them over each other.
    // In every language they fit it, apart, with the company's whole name shown,
    // and every toolbar caption fits its button.
    void browserLaysOutEveryLanguage_data()
    {
        QTest::addColumn<int>("idioma");
        QTest::newRow("Portuguese") << 1;
        QTest::newRow("Spanish") << 2;
        QTest::newRow("English") << 3;
    }

    void browserLaysOutEveryLanguage()
    {
        QFETCH(int, idioma);
        sincroniza(idioma);
        TF_BoletimAbate &f = navegador();
        QApplication::processEvents();
        QVERIFY2(f.minimumSize().width() <= 879, qPrintable(QString::number(f.minimumSize().width())));
        QList<QWidget *> filtros;
        for (QWidget *w : f.Panel_Filtros->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (w->isVisible())
                filtros << w;
        QVERIFY(filtros.size() >= 6);
        for (int i = 0; i < filtros.size(); ++i)
            for (int j = i + 1; j < filtros.size(); ++j)
                QVERIFY2(!filtros[i]->geometry().intersects(filtros[j]->geometry()),
                         qPrintable(filtros[i]->objectName() + " overlaps " + filtros[j]->objectName()));
        QVERIFY2(f.DBLookupComboBox1->width() >= f.DBLookupComboBox1->sizeHint().width(),
                 qPrintable(QString::number(f.DBLookupComboBox1->width())));
        // Each toolbar caption fits its button, with room to spare on both sides.
        for (platform::SpeedButton *b : f.findChildren<platform::SpeedButton *>()) {
            if (!b->isVisible())
                continue;
            const int texto = b->fontMetrics().horizontalAdvance(QString(b->text()).remove(u'&'));
            QVERIFY2(texto + 8 <= b->width(), qPrintable(b->objectName() + ": " + b->text()));
        }
        f.close();
    }

    void refusedActionAsksAndWarnsInTheHostLanguage_data()
    {
        QTest::addColumn<int>("idioma");
        QTest::addColumn<QStringList>("pergunta"); // text, title, yes, no
        QTest::addColumn<QStringList>("aviso");    // text, title, ok
        QTest::newRow("Portuguese") << 1
                                    << QStringList{"Excluir o boletim 001/2026 de 01/12/2026?", "Atenção", "&Sim",
                                                   "&Não"}
                                    << QStringList{"A data inicial é posterior à data final.", "Advertência", "&OK"};
        QTest::newRow("Spanish") << 2
                                 << QStringList{"¿Eliminar el boletín 001/2026 del 01/12/2026?", "Atención", "&Sí",
                                                "&No"}
                                 << QStringList{"La fecha inicial es posterior a la fecha final.", "Advertencia",
                                                "&OK"};
        QTest::newRow("English") << 3
                                 << QStringList{"Delete bulletin 001/2026 of 01/12/2026?", "Attention", "&Yes", "&No"}
                                 << QStringList{"The first date is after the last date.", "Warning", "&OK"};
    }

    void refusedActionAsksAndWarnsInTheHostLanguage()
    {
        QFETCH(int, idioma);
        QFETCH(QStringList, pergunta);
        QFETCH(QStringList, aviso);
        sincroniza(idioma);
        TF_BoletimAbate &f = navegador();
        const int linhas = f.MainTable->recordCount();
        m_mensagens.clear();
        f.B_Exclui->click(); // answered No
        f.OmbrexDateTimeEdit1->setDate(QDate(2026, 12, 2));
        f.B_Localiza->click();
        QCOMPARE(m_mensagens.size(), 2);
        const platform::MessageRequest &p = m_mensagens[0];
        QCOMPARE((QStringList{p.text, p.title, p.captions.yes, p.captions.no}), pergunta);
        const platform::MessageRequest &a = m_mensagens[1];
        QCOMPARE((QStringList{a.text, a.title, a.captions.ok}), aviso);
        QCOMPARE(f.MainTable->recordCount(), linhas);
    }
};

QTEST_MAIN(tst_Idiomas)
#include "tst_idiomas.moc"
