// Writes a picture of the test browse form with rows (docs/entrygrid5.png), drawn
// offscreen: entrygrid_screenshot <file.png>
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "tests/framework/forms/TestForms.h"
#include "tests/support/Screenshot.h"

#include <QHeaderView>

namespace {

QPixmap draw(testsupport::ModuleDatabase &base)
{
    base.exec(QString::fromUtf8(testTableSql));
    // Brings the table to eight rows, two of them with amounts above a thousand so that the
    // picture shows the grouping separator.
    base.exec("INSERT INTO teste_item VALUES (5, 'Echo', 1250.75, NULL), (6, 'Foxtrot', 87.3, NULL),"
              " (7, 'Golf', 4300, NULL), (8, 'Hotel', 12.05, NULL)");
    TF_TesteBrowse form;
    // Assigned before show() so that it is in place when the form appears. The form's own
    // MainTableAfterOpen is called explicitly because this handler takes the event's place.
    form.MainTable->events().afterOpen = [&form](platform::Query &q) {
        q.fieldByName("VALOR").setDisplayFormat("###,##0.00");
        form.MainTableAfterOpen();
    };
    form.show();
    form.DBGrid1->horizontalHeader()->sectionClicked(1); // sorted by name
    form.MainTable->locate("ID", 2.0);
    // Lets pending layout and paint events run before the form is grabbed.
    QApplication::processEvents();
    return form.grab();
}

} // namespace

int main(int argc, char **argv)
{
    return testsupport::writeScreenshot(argc, argv, QStringLiteral("fwscreenshot"), draw);
}
