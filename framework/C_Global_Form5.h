#pragma once

#include "platform/ui/Form.h"

namespace platform {
class ToolStrip;
}

// Root of the module's simple windows: a white tool strip across the top and a
// client area below it for the descendants' controls.
class TF_Global_Form5 : public platform::Form {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget *parent = nullptr);

    platform::ToolStrip *Panel_ToolBar;
    QWidget *Panel_TopToolBar;
    QWidget *ToolBar1;
    QWidget *Panel_Separator_1;
    QWidget *Bevel_Panel;

    // Where descendants put their controls (below Panel_ToolBar).
    QWidget *clientArea() const { return m_clientArea; }

private:
    QWidget *m_clientArea;
};
