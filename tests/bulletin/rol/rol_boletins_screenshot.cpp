// Writes a picture of the register window (docs/rol-boletins.png), drawn
// offscreen over the demonstration purchases of December 2026: company 1's own
// slaughter, its chain stored, then a head lost on 01/12 typed in and saved
// there, which leaves 02/12 carrying a stale balance.
// rol_boletins_screenshot <file.png>
#include "bulletin/forms/U_RolBoletins.h"
#include "tests/support/Screenshot.h"

namespace {

QPixmap desenha(testsupport::ModuleDatabase &base)
{
    base.exec("INSERT INTO kolta_pec.item_nota_fiscal_produtor (id_item_nota_fiscal_produtor, id_nota_fiscal_produtor,"
              " id_especie_gado, quantidade, valor) VALUES (1901, 1001, 1, 5, 19250.00)");
    base.exec("CALL pkg_boletim_abate.gerar_boletim_abate('2026-12-01', 1, 1, 'P')");
    base.exec("CALL pkg_boletim_abate.gerar_boletim_abate('2026-12-02', 1, 1, 'P')");
    base.exec("UPDATE kolta_pec.boletim_abate SET qtde_saida_empe = 2 WHERE codigo_empresa = 1 AND numero = 3");
    base.exec("SELECT pkg_boletim_abate.recalcula_saldos(id_boletim_abate) FROM kolta_pec.boletim_abate"
              " WHERE codigo_empresa = 1 AND numero IN (1, 2)");
    base.exec("UPDATE kolta_pec.boletim_abate SET descricao_saida1 = 'MORTE NO CURRAL', quantidade_saida1 = 1,"
              "       saldo_proximo_boletim = 4 WHERE codigo_empresa = 1 AND numero = 1");
    bulletin::FiltroRol filtro;
    filtro.empresa = 1;
    filtro.dataInicial = QDate(2026, 12, 1);
    filtro.dataFinal = QDate(2026, 12, 2);
    TF_RolBoletins janela(filtro, QStringLiteral("FRIGORÍFICO MODELO LTDA"));
    janela.resize(1280, 300);
    janela.show();
    QApplication::processEvents();
    return janela.grab();
}

} // namespace

int main(int argc, char **argv)
{
    return testsupport::writeScreenshot(argc, argv, QStringLiteral("rol_foto"), desenha);
}
