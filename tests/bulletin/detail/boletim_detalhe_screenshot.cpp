// Writes a picture of the bulletin detail (docs/boletim-detalhe.png), drawn
// offscreen over the demonstration purchases: bulletin 3 (02/12/2026, BOVINOS)
// opened by bulletin 1's carried balance, with certificates in both groups.
// boletim_detalhe_screenshot <file.png>
#include "bulletin/model/MovimentacaoGado.h"
#include "platform/db/Database.h"
#include "platform/ui/DialogPoint.h"
#include "tests/bulletin/detail/NavegadorTeste.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QDialog>
#include <QPixmap>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file.png>\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    testsupport::TestDatabase test("detalhe_foto");
    testsupport::PgConnPtr conn = test.connect();
    const auto exec = [&](const char *sql) { return testsupport::TestDatabase::exec(conn.get(), sql); };
    exec("CALL pkg_boletim_abate.gerar_boletim_abate('2026-12-01', 1, 1, 'P')");
    exec("CALL pkg_boletim_abate.gerar_boletim_abate('2026-12-02', 1, 1, 'P')");
    exec("UPDATE kolta_pec.boletim_abate SET saldo_proximo_boletim = 12 WHERE codigo_empresa = 1 AND numero = 1;"
         "UPDATE kolta_pec.boletim_abate SET qtde_saida_empe = 2, descricao_saida1 = 'TRANSFERENCIA FILIAL',"
         "       quantidade_saida1 = 3 WHERE codigo_empresa = 1 AND numero = 3;"
         "INSERT INTO kolta_pec.boletim_abate_certificado (id_boletim_abate, numero_certificado, uf, valor_credito, tipo)"
         "SELECT b.id_boletim_abate, c.n, c.uf, c.v, c.t FROM kolta_pec.boletim_abate b,"
         "  (VALUES ('0012345', 'SP', 2784.00, 1), ('0012346', 'SP', 960.00, 1),"
         "          ('118734', 'MT', 1850.40, 0), ('7731', 'PR', 1222.20, 0)) c(n, uf, v, t)"
         " WHERE b.codigo_empresa = 1 AND b.numero = 3");
    platform::Database db;
    db.setAlias("Data_Base");
    db.adoptHandle(conn.get());
    bool gravou = false;
    {
        NavegadorTeste navegador;
        navegador.F_BoletimAbateDetalhe->AbreAbatidos = [](const bulletin::SelecaoImpressao &s) {
            return bulletin::QtdeAbatida(s);
        };
        platform::DialogPoint::setModalResponder([&](QDialog &d) {
            app.processEvents();
            gravou = d.grab().save(QString::fromLocal8Bit(argv[1]));
        });
        platform::DialogPoint::setMessageResponder([](const platform::MessageRequest &) { return int(platform::mrNo); });
        navegador.altera(3);
        platform::DialogPoint::setModalResponder({});
        platform::DialogPoint::setMessageResponder({});
    }
    db.dropHandle();
    if (!gravou) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
