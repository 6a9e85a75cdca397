/*
 * Lays out the common frame of the forms: the tool strip on top and, below it, an empty client
 * area that takes the remaining height.
 */
#include "framework/C_Global_Form5.h"

#include "platform/core/Component.h"
#include "platform/ui/ToolStrip.h"

#include <QVBoxLayout>

// The bands are read from Panel_ToolBar in the initialiser list, so it must be declared before
// them in the class.
TF_Global_Form5::TF_Global_Form5(QWidget *parent)
    : platform::Form(parent), Panel_ToolBar(platform::createNamed<platform::ToolStrip>(this, "Panel_ToolBar")),
      Panel_TopToolBar(Panel_ToolBar->topBand()), ToolBar1(Panel_ToolBar->toolBar()),
      Panel_Separator_1(nullptr), Bevel_Panel(Panel_ToolBar->bottomLine()),
      m_clientArea(new QWidget(this))
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Panel_Separator_1 = Panel_ToolBar->addGap(QStringLiteral("Panel_Separator_1"), 1, false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel_ToolBar);
    layout->addWidget(m_clientArea, 1);
    // Adding the strip's height leaves 210 pixels for the client area.
    resize(398, 210 + Panel_ToolBar->height());
}
