/*
 * Ends a modal dialog from its OK and Cancel buttons and turns Enter into movement between
 * controls. Both buttons drop the focus before calling done(), so the caller gets mrOk or mrCancel
 * with the last edit already stored.
 */
#include "framework/C_Filter5.h"

#include "platform/ui/DialogPoint.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LangComponent.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolStrip.h"

#include <QAbstractItemView>
#include <QKeyEvent>

TFilter5::TFilter5(QWidget *parent)
    : TF_Global_Form5(parent),
      SpeedButton2(new platform::SpeedButton(QStringLiteral("SpeedButton2"), QStringLiteral("&OK"), this)),
      SpeedButton1(new platform::SpeedButton(QStringLiteral("SpeedButton1"), QStringLiteral("&Cancela"), this))
{
    setObjectName(QStringLiteral("Filter5"));
    setWindowTitle(QStringLiteral("Filter5"));
    for (platform::SpeedButton *b : {SpeedButton2, SpeedButton1}) {
        b->setFixedSize(76, 25);
        Panel_ToolBar->add(b);
    }
    platform::connectGuarded(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    platform::connectGuarded(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    setKeyPreview(true);
    resize(405, 187 + Panel_ToolBar->height());
    siLang_Filter5 =
        platform::LangComponent::create(this, QStringLiteral("siLang_Filter5"), [](platform::LangComponent &lang) {
            lang.addText({"&Cancela", "&Cancelar", "&Cancel"});
        });
}

void TFilter5::tiraFoco()
{
    // Nothing to do when no control of the dialog holds the focus.
    if (QWidget *focus = focusWidget())
        focus->clearFocus();
}

void TFilter5::SpeedButton2Click()
{
    tiraFoco();
    done(platform::mrOk);
}

void TFilter5::SpeedButton1Click()
{
    tiraFoco();
    done(platform::mrCancel);
}

// Item views hand Enter to moveOnEnter, whose answer decides whether the key is swallowed. From
// any other control the focus moves on and the key is swallowed. Without a focused control the key
// passes through.
bool TFilter5::FormKeyPress(QKeyEvent *key)
{
    if (!platform::isEnterKey(key))
        return false;
    QWidget *focus = focusWidget();
    if (!focus)
        return false;
    if (qobject_cast<QAbstractItemView *>(focus))
        return platform::moveOnEnter(*this, key);
    moveFocusToNextControl();
    return true;
}
