/*
 * Edits the DOCUMENTO_ICMS field of the caller's current line in a memo bound directly to the
 * caller's data source. Confirming moves the memo's text into the record without posting it;
 * cancelling runs the base handler and then undoes and reloads the caller's query.
 */
#include "bulletin/forms/U_DocumentoICMS.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DataMemo.h"
#include "platform/ui/LangComponent.h"
#include "platform/ui/ToolStrip.h"

#include <QVBoxLayout>

// The data source is kept by reference, so it must outlive this form.
TF_DocumentoICMS::TF_DocumentoICMS(platform::DataSource &DS_RelDemonstICMS, QWidget *parent)
    : TFilter5(parent), DBMemo1(new platform::DataMemo(clientArea())), m_linhas(DS_RelDemonstICMS)
{
    setObjectName(QStringLiteral("F_DocumentoICMS"));
    setWindowTitle(QStringLiteral("Número"));
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setFixedSize(319, 257);
    DBMemo1->setDataSource(&DS_RelDemonstICMS);
    DBMemo1->setDataField(QStringLiteral("DOCUMENTO_ICMS"));
    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DBMemo1);
    resize(319, 257 + Panel_ToolBar->height());
    siLang_F_DocumentoICMS = platform::LangComponent::create(this, QStringLiteral("siLang_F_DocumentoICMS"),
                                                             [](platform::LangComponent &lang) {
        lang.addText({"Número", "Número", "Number"});
    });
}

void TF_DocumentoICMS::SpeedButton2Click()
{
    // The text becomes the line's also when the memo no longer holds the focus.
    DBMemo1->updateRecord();
    TFilter5::SpeedButton2Click();
}

void TF_DocumentoICMS::SpeedButton1Click()
{
    TFilter5::SpeedButton1Click();
    platform::Query *q = m_linhas.dataSet();
    if (!q || !q->isActive())
        return;
    // Drops the line's changes made in the grid too, and a new line altogether.
    q->cancel();
    // Both calls are needed: cancel() ends the edit in progress, while cancelUpdates() discards
    // changes already posted to the cache.
    q->cancelUpdates();
    q->close();
    q->open();
}
