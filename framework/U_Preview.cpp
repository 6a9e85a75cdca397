/*
 * Shows a report or a finished document in a maximised modal window, to page through, zoom, print,
 * save as PDF or send to a printer queue. Execute notes the source and opens the form; formShow
 * resets it and focuses the page number, whose enter event generates or takes over the pages, once
 * per showing, and hands them to the viewer. From there the buttons act on the viewer's document,
 * and the viewer's signals keep the page number and the status line up to date. The keyboard stays
 * with the page number, which scrolls the viewer on its behalf.
 */
#include "framework/U_Preview.h"

#include "framework/NumEdit.h"
#include "platform/core/Component.h"
#include "platform/cellprint/CellDocument.h"
#include "platform/cellprint/CellPrint.h"
#include "platform/page/PrintQueue.h"
#include "platform/core/Format.h"
#include "platform/report/BandedReport.h"
#include "platform/page/DocumentOutput.h"
#include "platform/page/PageViewer.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LangComponent.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace platform;

namespace {

// Builds a sunken panel with a centred caption above an empty row. The row comes back through
// content for the caller to fill, and belongs to the panel's layout.
QFrame *loweredPanel(const QString &name, const QString &title, QWidget *parent,
                     QHBoxLayout *&content)
{
    auto *panel = platform::createNamed<QFrame>(parent, name);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(4, 2, 4, 2);
    column->setSpacing(2);
    auto *caption = new QLabel(title, panel);
    caption->setAlignment(Qt::AlignCenter);
    column->addWidget(caption);
    content = new QHBoxLayout;
    content->setSpacing(2);
    column->addLayout(content);
    return panel;
}

// clang-format off
void TextosPreview(LangComponent &lang)
{
    // The first text of each entry is the wording that buildLayout and the handlers use, and the
    // handlers ask for a translation by that wording. A text changed there must change here too,
    // accents and ampersands included.
    lang.addText({"Visualização", "Vista previa", "Preview"});
    lang.addText({"&Sair", "&Salir", "E&xit"});
    lang.addText({"Fechar a janela", "Cerrar la ventana", "Close the window"});
    lang.addText({"&Imprime", "&Imprimir", "&Print"});
    lang.addText({"Imprimir o relatório", "Imprimir el informe", "Print the report"});
    lang.addText({"Salvar &PDF", "Guardar &PDF", "Save &PDF"});
    lang.addText({"Salvar o relatório em PDF", "Guardar el informe en PDF", "Save the report as PDF"});
    lang.addText({"PDF/A para arquivo", "PDF/A para archivo", "PDF/A for archiving"});
    lang.addText({"Salvar o PDF em PDF/A-1b, para guardar por anos",
                  "Guardar el PDF en PDF/A-1b, para conservarlo por años",
                  "Save the PDF as PDF/A-1b, to keep it for years"});
    lang.addText({"&Fila", "&Cola", "&Queue"});
    lang.addText({"Enviar à fila de uma impressora matricial (ESC/P)",
                  "Enviar a la cola de una impresora matricial (ESC/P)", "Send to a dot-matrix printer's queue (ESC/P)"});
    lang.addText({"Paginação", "Paginación", "Pages"});
    lang.addText({"Primeira página", "Primera página", "First page"});
    lang.addText({"Página anterior", "Página anterior", "Previous page"});
    lang.addText({"Ir para a página ...", "Ir a la página ...", "Go to page ..."});
    lang.addText({"Próxima página", "Página siguiente", "Next page"});
    lang.addText({"Última página", "Última página", "Last page"});
    lang.addText({"Zoom", "Zoom", "Zoom"});
    lang.addText({"Largura da Página", "Ancho de página", "Page Width"});
    lang.addText({"Página Inteira", "Página completa", "Whole Page"});
    lang.addText({"Tamanho Normal", "Tamaño normal", "Normal Size"});
    lang.addText({"Imprime", "Imprimir", "Print"});
    lang.addText({"Salvar PDF", "Guardar PDF", "Save PDF"});
    lang.addText({"Enviar à fila", "Enviar a la cola", "Send to Queue"});
    lang.addText({"Ir para página ...", "Ir a la página ...", "Go to Page ..."});
    lang.addText({"Sair", "Salir", "Exit"});
    // The %1 has to stay in each language, since the caller fills it in with arg().
    lang.addText({"Gerando página %1 ...", "Generando página %1 ...", "Generating page %1 ..."});
    lang.addText({"%1 página(s)", "%1 página(s)", "%1 page(s)"});
    lang.addText({"Salvar em PDF", "Guardar en PDF", "Save as PDF"});
    lang.addText({"Fila da impressora:", "Cola de la impresora:", "Printer queue:"});
    lang.addText({"Enviado à fila \"%1\".", "Enviado a la cola \"%1\".", "Sent to the queue \"%1\"."});
}
// clang-format on

// The zoom list's entries before its percentages.
enum EntradaZoom { LarguraPagina, PaginaInteira, TamanhoNormal };

QToolButton *pageButton(const QString &name, QStyle::StandardPixmap icon, const QString &hint,
                        QWidget *parent)
{
    auto *button = platform::createNamed<QToolButton>(parent, name);
    button->setAutoRaise(true);
    // A click must not take the focus from the page number, whose key handler does the scrolling
    // and whose exit event jumps to the typed page.
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolTip(hint);
    return button;
}

} // namespace

TF_Preview::TF_Preview(QWidget *owner) : Form(owner)
{
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(QStringLiteral("Visualização"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    buildLayout();
    connectHandlers();
    // Connected handlers read this pointer, but they run on focus changes and clicks, after the
    // constructor has ended.
    siLang_F_Preview = LangComponent::create(this, QStringLiteral("siLang_F_Preview"), TextosPreview);
}

TF_Preview::~TF_Preview() = default;

void TF_Preview::buildLayout()
{
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);

    ToolBar1 = platform::createNamed<QFrame>(this, "ToolBar1");
    ToolBar1->setFixedHeight(55);
    ToolBar1->setFrameShape(QFrame::StyledPanel);
    auto *bar = new QHBoxLayout(ToolBar1);
    bar->setContentsMargins(2, 2, 2, 2);
    bar->setSpacing(2);
    B_Sair = new SpeedButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), ToolBar1);
    B_Sair->setHint(QStringLiteral("Fechar a janela"), true);
    B_Sair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    B_Imprime = new SpeedButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"), ToolBar1);
    B_Imprime->setHint(QStringLiteral("Imprimir o relatório"), true);
    B_Imprime->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    B_SalvarPdf = new SpeedButton(QStringLiteral("B_SalvarPdf"), QStringLiteral("Salvar &PDF"), ToolBar1);
    B_SalvarPdf->setHint(QStringLiteral("Salvar o relatório em PDF"), true);
    B_SalvarPdf->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    B_EnviaFila = new SpeedButton(QStringLiteral("B_EnviaFila"), QStringLiteral("&Fila"), ToolBar1);
    B_EnviaFila->setHint(QStringLiteral("Enviar à fila de uma impressora matricial (ESC/P)"), true);
    B_EnviaFila->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    for (SpeedButton *b : {B_Sair, B_Imprime, B_SalvarPdf, B_EnviaFila}) {
        b->setFixedSize(80, 50);
        bar->addWidget(b);
    }
    CB_PdfArquivo = platform::createNamed<QCheckBox>(ToolBar1, "CB_PdfArquivo", QStringLiteral("PDF/A para arquivo"));
    CB_PdfArquivo->setToolTip(QStringLiteral("Salvar o PDF em PDF/A-1b, para guardar por anos"));
    CB_PdfArquivo->setFocusPolicy(Qt::NoFocus);
    // The loop has already laid out the four buttons, so the check box is inserted by index, right
    // after the save button it governs: that one is at 2, the box lands at 3 and the queue button
    // moves to 4.
    bar->insertWidget(bar->indexOf(B_SalvarPdf) + 1, CB_PdfArquivo);
    auto *divider = new QFrame(ToolBar1);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    bar->addWidget(divider);

    Panel4 = platform::createNamed<QFrame>(ToolBar1, "Panel4");
    auto *panels = new QHBoxLayout(Panel4);
    panels->setContentsMargins(0, 0, 0, 0);
    QHBoxLayout *paging = nullptr;
    Panel2 = loweredPanel(QStringLiteral("Panel2"), QStringLiteral("Paginação"), Panel4, paging);
    SpeedButton3 = pageButton(QStringLiteral("SpeedButton3"), QStyle::SP_MediaSkipBackward,
                              QStringLiteral("Primeira página"), Panel2);
    SpeedButton4 = pageButton(QStringLiteral("SpeedButton4"), QStyle::SP_MediaSeekBackward,
                              QStringLiteral("Página anterior"), Panel2);
    NumEdit1 = platform::createNamed<TNumEdit>(Panel2, "NumEdit1");
    NumEdit1->setAlignment(Qt::AlignHCenter);
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    NumEdit1->setValue(1);
    // The same bold font is used again for the status line below.
    QFont bold = NumEdit1->font();
    bold.setBold(true);
    NumEdit1->setFont(bold);
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->setFixedWidth(60);
    SpeedButton5 = pageButton(QStringLiteral("SpeedButton5"), QStyle::SP_MediaSeekForward,
                              QStringLiteral("Próxima página"), Panel2);
    SpeedButton6 = pageButton(QStringLiteral("SpeedButton6"), QStyle::SP_MediaSkipForward,
                              QStringLiteral("Última página"), Panel2);
    paging->addWidget(SpeedButton3);
    paging->addWidget(SpeedButton4);
    paging->addWidget(NumEdit1);
    paging->addWidget(SpeedButton5);
    paging->addWidget(SpeedButton6);
    QHBoxLayout *zoom = nullptr;
    Panel3 = loweredPanel(QStringLiteral("Panel3"), QStringLiteral("Zoom"), Panel4, zoom);
    OmbrexComboBox1 = platform::createNamed<QComboBox>(Panel3, "OmbrexComboBox1");
    OmbrexComboBox1->setToolTip(QStringLiteral("Zoom"));
    // The order matters: OmbrexComboBox1Change tells the first three entries by their position,
    // which must match EntradaZoom, and reads the others as a number followed by a percent sign.
    OmbrexComboBox1->addItems({QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"),
                               QStringLiteral("Tamanho Normal"), QStringLiteral("10%"),
                               QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"),
                               QStringLiteral("100%"), QStringLiteral("150%")});
    zoom->addWidget(OmbrexComboBox1);
    panels->addWidget(Panel2);
    panels->addWidget(Panel3);
    bar->addWidget(Panel4);
    bar->addStretch();
    main->addWidget(ToolBar1);

    ppViewer1 = platform::createNamed<PageViewer>(this, "ppViewer1");
    // Scrolling by keyboard goes through NumEdit1KeyDown, so the viewer itself does not need the
    // focus.
    ppViewer1->setFocusPolicy(Qt::NoFocus);
    main->addWidget(ppViewer1, 1);

    Panel1 = platform::createNamed<QFrame>(this, "Panel1");
    Panel1->setFixedHeight(15);
    auto *statusRow = new QHBoxLayout(Panel1);
    statusRow->setContentsMargins(4, 0, 4, 0);
    L_Status = platform::createNamed<QLabel>(Panel1, "L_Status", QStringLiteral("..."));
    L_Status->setFont(bold);
    statusRow->addWidget(L_Status);
    main->addWidget(Panel1);

    PopupMenu1 = platform::createNamed<QMenu>(this, "PopupMenu1");
    Imprime1 = PopupMenu1->addAction(QStringLiteral("Imprime"));
    Imprime1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    SalvarPdf1 = PopupMenu1->addAction(QStringLiteral("Salvar PDF"));
    SalvarPdf1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    EnviaFila1 = PopupMenu1->addAction(QStringLiteral("Enviar à fila"));
    EnviaFila1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    PopupMenu1->addSeparator();
    Irparapgina1 = PopupMenu1->addAction(QStringLiteral("Ir para página ..."));
    Irparapgina1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = PopupMenu1->addAction(QStringLiteral("Zoom"));
    Zoom1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    PopupMenu1->addSeparator();
    Sair1 = PopupMenu1->addAction(QStringLiteral("Sair"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    // Window context ties the shortcuts to the form as a whole and not to the widget that has the
    // focus.
    for (QAction *a : PopupMenu1->actions())
        a->setShortcutContext(Qt::WindowShortcut);
    setPopupMenu(PopupMenu1);

    setTabOrder(NumEdit1, OmbrexComboBox1);
}

void TF_Preview::connectHandlers()
{
    connectGuarded(NumEdit1, &TNumEdit::enter, this, [this] { NumEdit1Enter(); });
    connectGuarded(NumEdit1, &TNumEdit::exit, this, [this] { NumEdit1Exit(); });
    // The callback has to answer whether the key was used, so the result is carried out of the
    // guarded call in a local, which stays false until the handler has answered.
    NumEdit1->OnKeyDown = [this](QKeyEvent *event) {
        bool handled = false;
        runGuarded(this, [&] { handled = NumEdit1KeyDown(event); });
        return handled;
    };
    connectGuarded(ppViewer1, &PageViewer::pageChanged, this, [this] { ppViewer1PageChange(); });
    connectGuarded(ppViewer1, &PageViewer::statusChanged, this, [this] { ppViewer1StatusChange(); });
    // Qt emits activated for a choice made by the user, not for setCurrentIndex, so the reset in
    // formShow does not come through here and has to set the zoom itself.
    connectGuarded(OmbrexComboBox1, &QComboBox::activated, this, [this](int) { OmbrexComboBox1Change(); });
    connectGuarded(SpeedButton3, &QToolButton::clicked, this, [this] { ppViewer1->firstPage(); });
    connectGuarded(SpeedButton4, &QToolButton::clicked, this, [this] { ppViewer1->priorPage(); });
    connectGuarded(SpeedButton5, &QToolButton::clicked, this, [this] { ppViewer1->nextPage(); });
    connectGuarded(SpeedButton6, &QToolButton::clicked, this, [this] { ppViewer1->lastPage(); });
    connectGuarded(B_Imprime, &QToolButton::clicked, this, [this] { B_ImprimeClick(); });
    connectGuarded(B_SalvarPdf, &QToolButton::clicked, this, [this] { B_SalvarPdfClick(); });
    connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
    // The menu entry clicks the button instead of calling the handler, so both take the same
    // guarded path, and a disabled button also stops the menu entry.
    connect(Imprime1, &QAction::triggered, B_Imprime, &QToolButton::click);
    connect(SalvarPdf1, &QAction::triggered, B_SalvarPdf, &QToolButton::click);
    connectGuarded(B_EnviaFila, &QToolButton::clicked, this, [this] { B_EnviaFilaClick(); });
    connect(EnviaFila1, &QAction::triggered, B_EnviaFila, &QToolButton::click);
    // This only moves the focus; the page turns when the user presses Enter or leaves the field.
    connect(Irparapgina1, &QAction::triggered, this, [this] { NumEdit1->setFocus(Qt::ShortcutFocusReason); });
    connect(Zoom1, &QAction::triggered, this, [this] { OmbrexComboBox1->setFocus(Qt::ShortcutFocusReason); });
    connect(Sair1, &QAction::triggered, B_Sair, &QToolButton::click);
}

// Offers the queue button and its menu entry for a CellDocument only. A dynamic_cast of null gives
// null, so the call with nullptr, made for a report, hides both.
void TF_Preview::showDocumentKind(const PageDocument *document)
{
    // Only a character job has a stream a matrix printer takes as it is.
    const bool cells = dynamic_cast<const CellDocument *>(document) != nullptr;
    B_EnviaFila->setVisible(cells);
    EnviaFila1->setVisible(cells);
    EnviaFila1->setEnabled(cells);
}

// Keeps just a pointer, so the report must live until the window closes. Its pages are not made
// here but in NumEdit1Enter, when the form is up and can show the progress. The document of an
// earlier call is dropped.
int TF_Preview::Execute(BandedReport &Report)
{
    m_report = &Report;
    m_document.reset();
    showDocumentKind(nullptr);
    setWindowState(windowState() | Qt::WindowMaximized);
    return showModal();
}

// Shares ownership of a finished document. The report pointer has to be cleared, because
// NumEdit1Enter prefers a report to the document when both are set.
int TF_Preview::Execute(std::shared_ptr<const PageDocument> document)
{
    m_report = nullptr;
    m_document = std::move(document);
    showDocumentKind(m_document.get());
    setWindowState(windowState() | Qt::WindowMaximized);
    return showModal();
}

void TF_Preview::formShow()
{
    // The flag must be cleared before the focus is set below: the enter event loads the pages, and
    // returns at once while the flag is still set from an earlier showing.
    Executed = false;
    OmbrexComboBox1->setCurrentIndex(0);
    ppViewer1->setZoomSetting(PageViewer::ZoomSetting::PageWidth);
    NumEdit1->setFocus(Qt::TabFocusReason);
}

void TF_Preview::NumEdit1Enter()
{
    if (Executed)
        return;
    // Set before the pages are made, so that the field gaining the focus again in the meantime
    // does not start a second run. If the generation throws, the flag stays set until the form is
    // shown again.
    Executed = true;
    std::shared_ptr<const PageDocument> pages = m_document;
    if (m_report) {
        pages = m_report->generate([this](int done) {
            // The number passed in is taken as the pages already done, so 4 is shown as page 5.
            // The text reaches L_Status through the viewer's statusChanged signal.
            ppViewer1->setStatus(siLang_F_Preview->text(QStringLiteral("Gerando página %1 ...")).arg(done + 1));
            // Painted at once, since an ordinary update would wait for the event loop, which the
            // generation is holding up.
            L_Status->repaint();
        });
    }
    ppViewer1->setDocument(pages);
    // A warning from the document takes the place of the page count. Without a document the
    // warning is empty, and the count is shown.
    const QString warning = pages ? pages->statusText() : QString();
    ppViewer1->setStatus(!warning.isEmpty()
                             ? warning
                             : siLang_F_Preview->text(QStringLiteral("%1 página(s)")).arg(ppViewer1->pageCount()));
}

// Jumps to the typed page, both when the field loses the focus and on Enter. The number is held as
// a floating value and becomes an integer by way of its text.
void TF_Preview::NumEdit1Exit()
{
    const int page = format::strToInt(format::floatToStr(NumEdit1->Value()));
    ppViewer1->gotoPage(page);
}

// Lets the page number drive the viewer. True means the key was used; false leaves it to the
// field, which is how digits and editing keys still work. The price is that arrows, Home and End
// scroll the page and do not move the caret.
bool TF_Preview::NumEdit1KeyDown(QKeyEvent *event)
{
    QScrollBar *vertical = ppViewer1->verticalScrollBar();
    QScrollBar *horizontal = ppViewer1->horizontalScrollBar();
    // Compares the whole set of modifiers, so Ctrl+Shift+Home scrolls to the top of the page and
    // does not go to the first page.
    const bool exactlyCtrl = event->modifiers() == Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NumEdit1Exit();
        return true;
    case Qt::Key_Up:
        vertical->setValue(vertical->value() - vertical->singleStep());
        return true;
    case Qt::Key_Down:
        vertical->setValue(vertical->value() + vertical->singleStep());
        return true;
    case Qt::Key_Left:
        horizontal->setValue(horizontal->value() - horizontal->singleStep());
        return true;
    case Qt::Key_Right:
        horizontal->setValue(horizontal->value() + horizontal->singleStep());
        return true;
    case Qt::Key_PageUp:
        // At the top edge the previous page is opened at its foot, so reading goes on backwards
        // without a gap. When there is nothing to scroll, the value stays 0 and each press turns
        // the page.
        if (vertical->value() == 0) {
            ppViewer1->priorPage();
            vertical->setValue(vertical->maximum());
        } else {
            // The scroll bar holds the value within its range: from 150 with a single step of 20
            // the sum is 150 - 200 = -50, which becomes 0, and the next press turns the page.
            vertical->setValue(vertical->value() - 10 * vertical->singleStep());
        }
        return true;
    case Qt::Key_PageDown:
        // The mirror of Page Up: at the bottom edge the next page opens at its top. The range is
        // read after any earlier zoom or page change, so the test follows the page as now shown.
        if (vertical->value() == vertical->maximum()) {
            ppViewer1->nextPage();
            vertical->setValue(0);
        } else {
            vertical->setValue(vertical->value() + 10 * vertical->singleStep());
        }
        return true;
    case Qt::Key_Home:
        if (exactlyCtrl)
            ppViewer1->firstPage();
        else
            vertical->setValue(0);
        return true;
    case Qt::Key_End:
        if (exactlyCtrl)
            ppViewer1->lastPage();
        else
            vertical->setValue(vertical->maximum());
        return true;
    default:
        return false;
    }
}

void TF_Preview::ppViewer1PageChange()
{
    // Pages turned by buttons or keys must be copied back to the field; otherwise NumEdit1Exit
    // would jump to the old number as soon as the field lost the focus.
    NumEdit1->setValue(ppViewer1->absolutePageNo());
}

void TF_Preview::ppViewer1StatusChange()
{
    // After the initial dots this is the one place that writes the label. Other methods set the
    // viewer's status and let the signal bring it here.
    L_Status->setText(ppViewer1->status());
}

void TF_Preview::OmbrexComboBox1Change()
{
    // By position: the named entries are worded in the user's language.
    const int entry = OmbrexComboBox1->currentIndex();
    if (entry == LarguraPagina)
        ppViewer1->setZoomSetting(PageViewer::ZoomSetting::PageWidth);
    else if (entry == PaginaInteira)
        ppViewer1->setZoomSetting(PageViewer::ZoomSetting::WholePage);
    else if (entry == TamanhoNormal)
        ppViewer1->setZoomPercentage(100);
    else
        ppViewer1->setZoomPercentage(OmbrexComboBox1->currentText().remove(u'%').toInt());
    // Gives the arrow and page keys back to the viewer. The enter event this causes does nothing,
    // since Executed is already set.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::B_ImprimeClick()
{
    // The viewer's document is used and not m_document, which is null when the pages came from a
    // report. Before the pages are loaded, or with none, the click does nothing.
    const auto &document = ppViewer1->document();
    if (document && document->pageCount() > 0)
        printWithDialog(*document, this);
}

void TF_Preview::B_SalvarPdfClick()
{
    const auto &document = ppViewer1->document();
    if (!document || document->pageCount() == 0)
        return;
    QFileDialog dialog(this, siLang_F_Preview->text(QStringLiteral("Salvar em PDF")));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    // A name typed without an extension gets this one: "vendas" is saved as "vendas.pdf".
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (DialogPoint::execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    writePdf(*document, dialog.selectedFiles().constFirst(),
             CB_PdfArquivo->isChecked() ? PdfKind::Archive : PdfKind::Plain);
}

void TF_Preview::B_EnviaFilaClick()
{
    // The cast gives null both for an empty viewer and for a document of another kind, so one test
    // covers the two.
    const auto *cells = dynamic_cast<const CellDocument *>(ppViewer1->document().get());
    if (!cells || cells->pageCount() == 0)
        return;
    QInputDialog dialog(this);
    dialog.setWindowTitle(siLang_F_Preview->text(QStringLiteral("Enviar à fila")));
    dialog.setLabelText(siLang_F_Preview->text(QStringLiteral("Fila da impressora:")));
    // The list can be typed over, for a queue that is not among the printers found here; the
    // default printer, if there is one, is filled in as a start.
    dialog.setComboBoxEditable(true);
    dialog.setComboBoxItems(QPrinterInfo::availablePrinterNames());
    const QString standard = QPrinterInfo::defaultPrinterName();
    if (!standard.isEmpty())
        dialog.setTextValue(standard);
    if (DialogPoint::execModal(dialog) != QDialog::Accepted)
        return;
    // A name made of blanks alone counts as no name, and nothing is sent.
    const QString queue = dialog.textValue().trimmed();
    if (queue.isEmpty())
        return;
    // The stream already holds the printer's own commands, so it goes as a raw job that the queue
    // must pass on without rendering it.
    sendToQueue(cells->escp(), queue, cells->title(), platform::QueueJob::Raw);
    ppViewer1->setStatus(siLang_F_Preview->text(QStringLiteral("Enviado à fila \"%1\".")).arg(queue));
}

void TF_Preview::B_SairClick()
{
    // Closing the form ends the modal loop in which Execute is waiting.
    close();
}

// Makes this form the presenter of CellPrint jobs, so it has to run before the first of them is
// shown. The form can live on the stack because Execute returns only when the window has been
// closed. With no active window the owner is null and the preview opens without a parent.
void installCellPrintPreview()
{
    CellPrint::setPresenter([](std::shared_ptr<CellDocument> document) {
        TF_Preview preview(QApplication::activeWindow());
        preview.Execute(std::shared_ptr<const PageDocument>(std::move(document)));
    });
}
