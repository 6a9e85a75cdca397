#pragma once

#include "framework/C_Global_Form5.h"

namespace platform {
class LangComponent;
class SpeedButton;
}

// A bare OK/Cancel dialog with the common tool strip; descendants put their filter
// controls in clientArea() and are shown modally by their callers.
class TFilter5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TFilter5(QWidget *parent = nullptr);

    platform::SpeedButton *SpeedButton2; // "&OK"
    platform::SpeedButton *SpeedButton1; // "&Cancela"
    platform::LangComponent *siLang_Filter5;

    virtual void SpeedButton2Click();
    virtual void SpeedButton1Click();
    // Enter moves on (in a data grid: to the next column); true swallows the key.
    virtual bool FormKeyPress(QKeyEvent *key);

protected:
    bool previewKey(QKeyEvent *event) override { return FormKeyPress(event); }

private:
    // Ends an edit in progress: a data-aware control stores its text on losing focus.
    void tiraFoco();
};
