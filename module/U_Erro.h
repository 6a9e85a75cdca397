#pragma once

#include "platform/ui/Form.h"

#include <QString>

#include <exception>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;

namespace platform {
class LangComponent;
}

// The one window through which failures reach the user: the server's
// translation of the raw text, with the raw text kept for support.
class TF_Erro : public platform::Form {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget *parent = nullptr);

    // The module's exception handler (installed by DBSync).
    void Translate(QObject *Sender, const std::exception &E);

    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Copiarinformaestcnicas1 = nullptr;
    QAction *Fechar1 = nullptr;
    platform::LangComponent *siLang_F_Erro = nullptr;

    const QString &mensagemTecnica() const { return sMensagemTecnica; }

private:
    // True when the inconsistency report was shown (there were rows to list).
    bool ProcessaInconsistenciaContabil();

    QString sMensagemTecnica;
};

// The module-wide instance, created at load and freed by LibExit.
extern TF_Erro *F_Erro;
