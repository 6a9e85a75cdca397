// A correction typed in each line editor the way a user types it, read back from the
// tables and found on both form-layout printouts.
#include "bulletin/forms/U_RelBoletimAbate.h"
#include "bulletin/print/BoletimFormulario.h"
#include "bulletin/print/DemonstrativoFormulario.h"
#include "platform/report/RenderedReport.h"
#include "bulletin/forms/U_RelDemonstICMS.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/SpeedButton.h"
#include "tests/bulletin/editors/EditoresTeste.h"

#include <QApplication>
#include <QTest>

namespace {

// Types a new text into a cell of the first line and leaves the window by its button.
void corrige(TCF_LinhasBoletim &f, int coluna, const QString &texto)
{
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.DBGrid1->setSelectedIndex(coluna);
    QTest::keyClick(f.DBGrid1, Qt::Key_F2);   // opens the cell's editor
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor && editor != f.DBGrid1);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, texto);
    f.B_Sair->click();
    QVERIFY(!f.isVisible());
}

} // namespace

class tst_CorrecaoLinhas : public QObject {
    Q_OBJECT
private slots:
    void correctionsTypedInTheEditorsReachTheTables();

private:
    EditoresTeste m_base{QStringLiteral("correcao_linhas")};
};

void tst_CorrecaoLinhas::correctionsTypedInTheEditorsReachTheTables()
{
    m_base.recria();
    {
        TF_RelBoletimAbate f(m_base.selecao(EditoresTeste::comLinhas));
        corrige(f, 6, QStringLiteral("3012,75"));   // "Valor Credito"
    }
    {
        TF_RelDemonstICMS f(m_base.selecao(EditoresTeste::comLinhas));
        corrige(f, 13, QStringLiteral("1100,4"));   // "Créd. Conta Gráfica"
    }
    QCOMPARE(m_base.mensagens, QStringList());
    QCOMPARE(m_base.valor("select string_agg(valor_credito::text, ',' order by id_rel_boletim_abate)"
                          " from kolta_pec.rel_boletim_abate where id_boletim_abate = 901"),
             QStringLiteral("3012.75,588.00"));
    QCOMPARE(m_base.valor("select string_agg(conta_grafica::text || '/' || length(documento_icms),"
                          " ',' order by id_rel_demonstrativo_icms)"
                          " from kolta_pec.rel_demonstrativo_icms where id_boletim_abate = 901"),
             QStringLiteral("1100.40/300,147.00/3"));

    // Printed as they stand: the server is not asked to fill the lines again.
    bulletin::SelecaoImpressao selecao = m_base.selecao(EditoresTeste::comLinhas);
    selecao.layoutFormulario = true;
    const auto boletim = bulletin::BoletimFormulario(selecao).gera();
    QVERIFY(!boletim->findText(QStringLiteral("3.012,75")).empty());
    const auto demonstrativo = bulletin::DemonstrativoFormulario(selecao).gera();
    QVERIFY(!demonstrativo->findText(QStringLiteral("1.100,40")).empty());
    QCOMPARE(m_base.mensagens, QStringList());
}

QTEST_MAIN(tst_CorrecaoLinhas)
#include "tst_CorrecaoLinhas.moc"
