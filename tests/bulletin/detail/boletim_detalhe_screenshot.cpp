// Writes a picture of the bulletin detail (docs/boletim-detalhe.png), drawn
// offscreen over the demonstration purchases: bulletin 3 (02/12/2026, BOVINOS)
// opened by bulletin 1's carried balance, with certificates in both groups.
// boletim_detalhe_screenshot <file.png>
#include "bulletin/model/MovimentacaoGado.h"
#include "platform/ui/DialogPoint.h"
#include "tests/bulletin/detail/NavegadorTeste.h"
#include "tests/support/Screenshot.h"

#include <QDialog>

namespace {

QPixmap desenha(testsupport::ModuleDatabase &base)
{
    base.exec("CALL pkg_boletim_abate.gerar_boletim_abate('2026-12-01', 1, 1, 'P')");
    base.exec("CALL pkg_boletim_abate.gerar_boletim_abate('2026-12-02', 1, 1, 'P')");
    base.exec("UPDATE kolta_pec.boletim_abate SET saldo_proximo_boletim = 12 WHERE codigo_empresa = 1 AND numero = 1;"
              "UPDATE kolta_pec.boletim_abate SET qtde_saida_empe = 2, descricao_saida1 = 'TRANSFERENCIA FILIAL',"
              "       quantidade_saida1 = 3 WHERE codigo_empresa = 1 AND numero = 3;"
              "INSERT INTO kolta_pec.boletim_abate_certificado"
              "       (id_boletim_abate, numero_certificado, uf, valor_credito, tipo)"
              "SELECT b.id_boletim_abate, c.n, c.uf, c.v, c.t FROM kolta_pec.boletim_abate b,"
              "  (VALUES ('0012345', 'SP', 2784.00, 1), ('0012346', 'SP', 960.00, 1),"
              "          ('118734', 'MT', 1850.40, 0), ('7731', 'PR', 1222.20, 0)) c(n, uf, v, t)"
              " WHERE b.codigo_empresa = 1 AND b.numero = 3");
    QPixmap foto;
    NavegadorTeste navegador;
    navegador.F_BoletimAbateDetalhe->AbreAbatidos = [](const bulletin::SelecaoImpressao &s) {
        return bulletin::QtdeAbatida(s);
    };
    platform::DialogPoint::setModalResponder([&](QDialog &d) {
        QApplication::processEvents();
        foto = d.grab();
    });
    platform::DialogPoint::setMessageResponder([](const platform::MessageRequest &) { return int(platform::mrNo); });
    navegador.altera(3);
    platform::DialogPoint::setModalResponder({});
    platform::DialogPoint::setMessageResponder({});
    return foto;
}

} // namespace

int main(int argc, char **argv)
{
    return testsupport::writeScreenshot(argc, argv, QStringLiteral("detalhe_foto"), desenha);
}
