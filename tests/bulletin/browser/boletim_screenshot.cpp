// Writes a picture of the bulletin browser listing the bulletins it generated for a
// demonstration day (docs/boletim-abate.png, docs/boletim-abate-es.png), drawn offscreen:
// boletim_screenshot [--language 1|2|3] <file.png>
#include "bulletin/forms/U_BoletimAbate.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/SpeedButton.h"
#include "tests/support/Screenshot.h"

#include <stdexcept>

namespace {

QPixmap desenha(testsupport::ModuleDatabase &base)
{
    base.exec("CALL pkg_kolta.set_empresa(1)");
    TF_BoletimAbate form;
    form.show();
    form.OmbrexDateTimeEdit1->setDate(QDate(2026, 12, 1));
    form.OmbrexDateTimeEdit2->setDate(QDate(2026, 12, 1));
    form.B_Localiza->click();
    form.B_Novo->click();
    QApplication::processEvents();
    if (form.MainTable->recordCount() == 0)
        throw std::runtime_error("no bulletin was generated");
    return form.grab();
}

} // namespace

int main(int argc, char **argv)
{
    return testsupport::writeScreenshot(argc, argv, QStringLiteral("boletimscreenshot"), desenha);
}
