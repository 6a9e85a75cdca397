#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QMenu;
class QToolButton;
class TNumEdit;

namespace platform {
class BandedReport;
class LangComponent;
class PageDocument;
class PageViewer;
class SpeedButton;
} // namespace platform

// The preview window of printouts: one page at a time with page navigation, a page
// box, a zoom list, a status line, printing and saving as PDF (plain or PDF/A for
// archives); a character-cell job
// can also go unchanged to a matrix printer's raw queue. It shows a banded report
// (generated when the page box first takes the focus) or a finished document such as a
// character-cell job.
class TF_Preview : public platform::Form {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget *owner = nullptr);
    ~TF_Preview() override;

    // Shows the report modally; its pages are generated once the window is up.
    int Execute(platform::BandedReport &Report);
    // Shows pages already made.
    int Execute(std::shared_ptr<const platform::PageDocument> document);

    // Components.
    QFrame *ToolBar1;
    platform::SpeedButton *B_Sair;
    platform::SpeedButton *B_Imprime;
    platform::SpeedButton *B_SalvarPdf;
    QCheckBox *CB_PdfArquivo; // "Salvar PDF" writes PDF/A-1b
    platform::SpeedButton *B_EnviaFila;
    QFrame *Panel4;
    QFrame *Panel2;
    QFrame *Panel3;
    QToolButton *SpeedButton3;
    QToolButton *SpeedButton4;
    TNumEdit *NumEdit1;
    QToolButton *SpeedButton5;
    QToolButton *SpeedButton6;
    QComboBox *OmbrexComboBox1;
    platform::PageViewer *ppViewer1;
    QFrame *Panel1;
    QLabel *L_Status;
    QMenu *PopupMenu1;
    QAction *Imprime1;
    QAction *SalvarPdf1;
    QAction *EnviaFila1;
    QAction *Irparapgina1;
    QAction *Zoom1;
    QAction *Sair1;
    platform::LangComponent *siLang_F_Preview;

    // Handlers.
    void NumEdit1Enter();
    void NumEdit1Exit();
    bool NumEdit1KeyDown(QKeyEvent *event);
    void ppViewer1PageChange();
    void ppViewer1StatusChange();
    void OmbrexComboBox1Change();
    void B_ImprimeClick();
    void B_SalvarPdfClick();
    void B_EnviaFilaClick();
    void B_SairClick();

protected:
    void formShow() override;

private:
    void buildLayout();
    void connectHandlers();
    void showDocumentKind(const platform::PageDocument *document);

    bool Executed = false;
    platform::BandedReport *m_report = nullptr;
    std::shared_ptr<const platform::PageDocument> m_document;
};

// Character-cell jobs closed with their preview on are shown in a TF_Preview.
void installCellPrintPreview();
