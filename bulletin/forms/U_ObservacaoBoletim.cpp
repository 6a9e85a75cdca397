#include "bulletin/forms/U_ObservacaoBoletim.h"

#include "bulletin/forms/GravacaoImediata.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "session/Utilitarios.h"
#include "platform/ui/DataMemo.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/LangComponent.h"
#include "platform/ui/ToolStrip.h"
#include "platform/ui/SpeedButton.h"

#include <QVBoxLayout>

TF_ObservacaoBoletim::TF_ObservacaoBoletim(platform::Query &MainTable, QWidget *parent)
    : TF_Single_Form5(parent), DBMemo1(new platform::DataMemo(clientArea())), m_mainTable(MainTable),
      m_fonte(new platform::DataSource(this))
{
    setObjectName(QStringLiteral("F_ObservacaoBoletim"));
    setWindowTitle(QStringLiteral("Observação Boletim"));
    B_Sair->setText(QStringLiteral("&Gravar"));
    m_fonte->setDataSet(&MainTable);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setDataSource(m_fonte);
    DBMemo1->setDataField(QStringLiteral("OBSERVACAO"));
    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DBMemo1);
    resize(398, 210 + Panel_ToolBar->height());
    siLang_F_ObservacaoBoletim = platform::LangComponent::create(this, QStringLiteral("siLang_F_ObservacaoBoletim"),
                                                                 [](platform::LangComponent &lang) {
        lang.addText({"Observação Boletim", "Observación del boletín", "Bulletin Remarks"});
        lang.addText({"&Gravar", "&Guardar", "&Save"});
        lang.addText({"Dados alterados. Deseja gravar o registro?", "Los datos cambiaron. ¿Desea guardar el registro?",
                      "The data have changed. Save the record?"});
    });
}

TF_ObservacaoBoletim::~TF_ObservacaoBoletim() = default;

// Written before the window closes: when the server refuses, the error form shows
// why and the text stays here to be stored again or dropped.
void TF_ObservacaoBoletim::B_SairClick()
{
    Grava();
    TF_Single_Form5::B_SairClick();
}

void TF_ObservacaoBoletim::Grava()
{
    DBMemo1->updateRecord();
    m_mainTable.post();
    // Emptying the cache once written keeps a later save of the browser from writing
    // this row again over another session's change.
    bulletin::GravaCache(m_mainTable, [this] { m_mainTable.edit(); });
    m_gravado = true;
}

// The close box never drops typed text unasked, as the detail forms do.
bool TF_ObservacaoBoletim::formCloseQuery()
{
    if (m_gravado)
        return true;
    DBMemo1->updateRecord();
    if (!RegistroAlterado(&m_mainTable))
        return true;
    switch (platform::DialogPoint::askYesNoCancel(
        this, siLang_F_ObservacaoBoletim->text(QStringLiteral("Dados alterados. Deseja gravar o registro?")))) {
    case platform::mrYes: Grava(); return true;
    case platform::mrNo: return true;
    default: return false;
    }
}

void TF_ObservacaoBoletim::formClose()
{
    // Closed by the window's close box: nothing is stored and the browser's row is
    // back in browse state, so no later action writes a text the user dropped.
    if (m_gravado)
        return;
    m_mainTable.cancel();
    // A save the server refused left the change in the cache: it goes too.
    if (m_mainTable.updatesPending())
        m_mainTable.cancelUpdates();
}
