// Writes a picture of the test browse form with rows (docs/entrygrid5.png), drawn
// offscreen: entrygrid_screenshot <file.png>
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "tests/framework/forms/TestForms.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QHeaderView>
#include <QPixmap>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file.png>\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    testsupport::TestDatabase test("fwscreenshot");
    testsupport::PgConnPtr conn = test.connect();
    testsupport::TestDatabase::exec(conn.get(), testTableSql);
    testsupport::TestDatabase::exec(conn.get(),
        "INSERT INTO teste_item VALUES (5, 'Echo', 1250.75, NULL), (6, 'Foxtrot', 87.3, NULL),"
        " (7, 'Golf', 4300, NULL), (8, 'Hotel', 12.05, NULL)");
    platform::Database db;
    db.setAlias("Data_Base");
    db.adoptHandle(conn.get());
    {
        TF_TesteBrowse form;
        form.MainTable->events().afterOpen = [&form](platform::Query &q) {
            q.fieldByName("VALOR").setDisplayFormat("###,##0.00");
            form.MainTableAfterOpen();
        };
        form.show();
        form.DBGrid1->horizontalHeader()->sectionClicked(1); // sorted by name
        form.MainTable->locate("ID", 2.0);
        app.processEvents();
        if (!form.grab().save(QString::fromLocal8Bit(argv[1]))) {
            std::fprintf(stderr, "cannot write %s\n", argv[1]);
            return 1;
        }
    }
    db.dropHandle();
    return 0;
}
