// A correction typed in each line editor, opened from the browser, the way a user
// types it, read back from the tables and found on both form-layout printouts.
#include "bulletin/forms/U_BoletimAbate.h"
#include "bulletin/forms/U_RelBoletimAbate.h"
#include "bulletin/print/BoletimFormulario.h"
#include "bulletin/print/DemonstrativoFormulario.h"
#include "platform/report/RenderedReport.h"
#include "bulletin/forms/U_RelDemonstICMS.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/SpeedButton.h"
#include "tests/bulletin/editors/EditoresTeste.h"
#include "tests/bulletin/support/NavegadorTeste.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

// Types a new text into a cell of the first line and leaves the window by its button.
void corrige(TCF_LinhasBoletim &f, int coluna, const QString &texto)
{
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
    NavegadorTeste nav;
    m_base.escolhe(nav, EditoresTeste::comLinhas);
    QVERIFY(nav.abre<TF_RelBoletimAbate>(nav.form().SpeedButton1, [](TF_RelBoletimAbate &f) {
        corrige(f, 6, QStringLiteral("3012,75"));   // "Valor Credito"
    }));
    QVERIFY(nav.abre<TF_RelDemonstICMS>(nav.form().SpeedButton2, [](TF_RelDemonstICMS &f) {
        corrige(f, 13, QStringLiteral("1100,4"));   // "Créd. Conta Gráfica"
    }));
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
