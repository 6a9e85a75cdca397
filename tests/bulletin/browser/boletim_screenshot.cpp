// Writes a picture of the bulletin browser listing the bulletins it generated for a
// demonstration day (docs/boletim-abate.png), drawn offscreen:
// boletim_screenshot <file.png>
#include "bulletin/forms/U_BoletimAbate.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LangDispatcher.h"
#include "platform/ui/SpeedButton.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QPixmap>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file.png>\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    testsupport::TestDatabase test("boletimscreenshot");
    testsupport::PgConnPtr conn = test.connect();
    testsupport::TestDatabase::exec(conn.get(), "CALL pkg_kolta.set_empresa(1)");
    platform::Database db;
    db.setAlias("Data_Base");
    db.adoptHandle(conn.get());
    platform::LangDispatcher idiomas;
    platform::LangDispatcher::setModuleDispatcher(&idiomas);
    {
        TF_BoletimAbate form;
        form.show();
        form.OmbrexDateTimeEdit1->setDate(QDate(2026, 12, 1));
        form.OmbrexDateTimeEdit2->setDate(QDate(2026, 12, 1));
        form.B_Localiza->click();
        form.B_Novo->click();
        app.processEvents();
        if (form.MainTable->recordCount() == 0) {
            std::fprintf(stderr, "no bulletin was generated\n");
            return 1;
        }
        if (!form.grab().save(QString::fromLocal8Bit(argv[1]))) {
            std::fprintf(stderr, "cannot write %s\n", argv[1]);
            return 1;
        }
    }
    db.dropHandle();
    return 0;
}
