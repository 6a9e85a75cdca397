/*
 * Gives a window one way of closing, reached from the tool bar, the pop-up menu and Escape, and
 * passes previewed keys to moveOnEnter. The menu action, which owns the Escape shortcut, clicks
 * B_Sair, and that click ends in B_SairClick, so a descendant overrides one method to change how
 * the window closes.
 */
#include "framework/C_Form5.h"

#include "framework/LegendasMensagens.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LangComponent.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolStrip.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

TF_Single_Form5::TF_Single_Form5(QWidget *parent)
    : TF_Global_Form5(parent),
      B_Sair(new platform::SpeedButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), this)),
      PopupMenu3(new QMenu(this)), Sair1(PopupMenu3->addAction(QStringLiteral("&Sair")))
{
    setObjectName(QStringLiteral("F_Single_Form5"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setKeyPreview(true);

    B_Sair->setHint(QStringLiteral("Fechar a tela"), true);
    Panel_ToolBar->add(B_Sair);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(Qt::Key_Escape);
    setPopupMenu(PopupMenu3);

    platform::connectGuarded(B_Sair, &QAbstractButton::clicked, this, [this] { B_SairClick(); });
    platform::connectGuarded(Sair1, &QAction::triggered, this, [this] { Sair1Click(); });
    siLang_F_Single_Form5 = platform::LangComponent::create(this, QStringLiteral("siLang_F_Single_Form5"),
                                                            [](platform::LangComponent &lang) {
        lang.addText({"&Sair", "&Salir", "E&xit"});
        lang.addText({"Fechar a tela", "Cerrar la ventana", "Close the window"});
        RegistraLegendasMensagens(lang);
    });
    // Comes last, because it processes events and these may reach the widgets created above.
    FormCreate();
}

TF_Single_Form5::~TF_Single_Form5()
{
    FormDestroy();
}

void TF_Single_Form5::FormCreate()
{
    // User input stays queued: a click or key must not arrive while the constructors of
    // descendants have yet to run.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TF_Single_Form5::FormShow()
{
}

bool TF_Single_Form5::FormKeyPress(QKeyEvent *key)
{
    return platform::moveOnEnter(*this, key);
}

void TF_Single_Form5::B_SairClick()
{
    close();
}

void TF_Single_Form5::Sair1Click()
{
    // Goes through the button, so a disabled B_Sair also blocks the menu item and Escape.
    B_Sair->click();
}
