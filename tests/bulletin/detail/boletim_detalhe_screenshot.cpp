// Writes a picture of the bulletin detail (docs/boletim-detalhe.png, docs/boletim-detalhe-en.png), drawn
// offscreen over the demonstration purchases: bulletin 3 (02/12/2026, BOVINOS)
// opened from the browser, carried in by bulletin 1's balance, with certificates in
// both groups and the exits typed into their boxes.
// boletim_detalhe_screenshot [--language 1|2|3] <file.png>
#include "bulletin/forms/U_BoletimAbate.h"
#include "bulletin/forms/U_BoletimAbateDetalhe.h"
#include "platform/db/Query.h"
#include "platform/ui/DataEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/SpeedButton.h"
#include "tests/support/Screenshot.h"

#include <QDialog>
#include <QTest>

#include <stdexcept>

namespace {

// Types as a user would: Ctrl+A makes the new text replace the old, and Tab leaves the box, which
// is when its value is written and the totals follow.
void digita(QWidget *caixa, const QString &texto)
{
    caixa->setFocus();
    QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(caixa, texto);
    QTest::keyClick(caixa, Qt::Key_Tab);
}

QPixmap desenha(testsupport::ModuleDatabase &base)
{
    base.exec("CALL pkg_kolta.set_empresa(1)");
    // Day one comes first so that it takes numbers 1 and 2 and the second day gets number 3, the
    // one looked up below.
    base.exec("CALL pkg_boletim_abate.gerar_boletim_abate('2026-12-01', 1, 1, 'P')");
    base.exec("CALL pkg_boletim_abate.gerar_boletim_abate('2026-12-02', 1, 1, 'P')");
    // The select pairs the one bulletin row with four value rows, giving two certificates of tipo
    // 1 and two of tipo 0.
    base.exec("UPDATE kolta_pec.boletim_abate SET saldo_proximo_boletim = 12 WHERE codigo_empresa = 1 AND numero = 1;"
              "INSERT INTO kolta_pec.boletim_abate_certificado"
              "       (id_boletim_abate, numero_certificado, uf, valor_credito, tipo)"
              "SELECT b.id_boletim_abate, c.n, c.uf, c.v, c.t FROM kolta_pec.boletim_abate b,"
              "  (VALUES ('0012345', 'SP', 2784.00, 1), ('0012346', 'SP', 960.00, 1),"
              "          ('118734', 'MT', 1850.40, 0), ('7731', 'PR', 1222.20, 0)) c(n, uf, v, t)"
              " WHERE b.codigo_empresa = 1 AND b.numero = 3");
    TF_BoletimAbate navegador;
    navegador.show();
    navegador.OmbrexDateTimeEdit1->setDate(QDate(2026, 12, 2));
    navegador.OmbrexDateTimeEdit2->setDate(QDate(2026, 12, 2));
    navegador.B_Localiza->click();
    if (!navegador.MainTable->locate(QStringLiteral("NUMERO"), 3.0))
        throw std::runtime_error("bulletin 3 was not generated");

    QPixmap foto;
    // Installed before the click on B_Altera, because the form is modal and has to be filled and
    // grabbed while that click is still running. Other dialogs are left alone.
    platform::DialogPoint::setModalResponder([&](QDialog &d) {
        auto *detalhe = qobject_cast<TF_BoletimAbateDetalhe *>(&d);
        if (!detalhe)
            return;
        QApplication::processEvents();
        // With 12 carried in and 25 head entered, C is 37; 25 slaughtered plus 2 and 3 make D 30,
        // so the picture shows a balance of 7.
        digita(detalhe->DBEdit1, QStringLiteral("2"));
        digita(detalhe->DBEdit2, QStringLiteral("transferencia filial"));
        digita(detalhe->DBEdit3, QStringLiteral("3"));
        QApplication::processEvents();
        foto = d.grab();
    });
    platform::DialogPoint::setMessageResponder([](const platform::MessageRequest &) { return int(platform::mrNo); });
    navegador.B_Altera->click();
    // The first responder refers to the local foto, so it must not outlive this function.
    platform::DialogPoint::setModalResponder({});
    platform::DialogPoint::setMessageResponder({});
    return foto;
}

} // namespace

int main(int argc, char **argv)
{
    return testsupport::writeScreenshot(argc, argv, QStringLiteral("detalhe_foto"), desenha);
}
