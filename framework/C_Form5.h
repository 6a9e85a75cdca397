#pragma once

#include "framework/C_Global_Form5.h"

class QAction;
class QMenu;

namespace platform {
class LangComponent;
class SpeedButton;
}

// A simple window with a close button, Escape as its shortcut and Enter moving to
// the next control.
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget *parent = nullptr);
    ~TF_Single_Form5() override;

    platform::SpeedButton *B_Sair;
    QMenu *PopupMenu3;
    QAction *Sair1;
    platform::LangComponent *siLang_F_Single_Form5;

    virtual void FormShow();
    virtual bool FormKeyPress(QKeyEvent *key); // true: the key is swallowed
    virtual void B_SairClick();
    virtual void Sair1Click();

protected:
    void FormCreate();
    void FormDestroy() {}

    void formShow() override { FormShow(); }
    bool previewKey(QKeyEvent *event) override { return FormKeyPress(event); }
};
