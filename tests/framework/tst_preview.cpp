/*
 * Runs the print preview dialog as a user would, with banded reports and with character jobs, and
 * checks navigation, zoom, page entry, PDF output and sending to a raw print queue. The dialog is
 * modal, so each test first installs a responder holding its checks and then opens the preview;
 * the checks run inside that modal loop and end by closing it. Banded reports are opened with
 * Execute, while character jobs reach the preview through the presenter when they are closed.
 * Errors raised in the dialog are collected by an exception handler.
 */
#include "framework/NumEdit.h"
#include "framework/U_Preview.h"
#include "platform/cellprint/CellPrint.h"
#include "platform/core/Errors.h"
#include "platform/report/BandedReport.h"
#include "platform/report/LayoutReader.h"
#include "platform/page/PageViewer.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/Guard.h"
#include "platform/ui/SpeedButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>

using namespace platform;

namespace {

// Three A4 pages of 60 rows each (7 mm rows).
std::unique_ptr<TableRowSource> rows(int count)
{
    // The single column N holds 1 to count. At 7 mm a row, 100 rows need 700 mm, which the tests
    // expect to fill three pages.
    auto source = std::make_unique<TableRowSource>(QStringList{"N"});
    for (int i = 1; i <= count; ++i)
        source->addRow({i});
    return source;
}

BandedReport threePageReport(TableRowSource &source)
{
    // The name in "source" must match the one given to setDataSource, and the item's field must
    // match the column N. The number of pages follows from the rows in the source, so zoomEntries
    // can use the same layout with just 10 rows.
    BandedReport report(readLayout(R"({"title": "Teste", "source": "Dados", "bands": [
        {"kind": "header", "height": 10, "items": [{"type": "label", "caption": "Cabeçalho",
          "x": 0, "y": 0, "width": 50, "height": 5}]},
        {"kind": "detail", "height": 7, "items": [{"type": "text", "name": "N", "field": "N",
          "x": 0, "y": 0, "width": 30, "height": 5, "format": "000"}]}]})"));
    // The source is passed by reference and stays owned by the caller. The tests declare it before
    // the report, so it is destroyed after it.
    report.setDataSource("Dados", source);
    return report;
}

void key(TF_Preview &preview, Qt::Key k, Qt::KeyboardModifiers modifiers = {})
{
    // Keys go to the page box, not to the viewer, because the preview handles navigation while the
    // page box has the focus.
    QTest::keyClick(preview.NumEdit1, k, modifiers);
}

void chooseZoom(TF_Preview &preview, const QString &entry)
{
    const int index = preview.OmbrexComboBox1->findText(entry);
    QVERIFY(index >= 0);
    preview.OmbrexComboBox1->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user, so the
    // signal is sent by hand.
    emit preview.OmbrexComboBox1->activated(index);
}

// Runs the checks inside the preview's modal loop, once its pages are up.
void whileShown(const std::function<void(TF_Preview &)> &checks)
{
    // Must be called before the preview opens, since Execute does not return until the dialog
    // closes. The checks are copied into the responder, but what they capture by reference must
    // live until then.
    DialogPoint::setModalResponder([checks](QDialog &dialog) {
        auto *preview = qobject_cast<TF_Preview *>(&dialog);
        QVERIFY(preview);
        // Pages are generated after the dialog is shown, so the count can still be 0 on entry.
        QTRY_VERIFY(preview->ppViewer1->pageCount() > 0);
        checks(*preview);
        // A failed check returns only from the checks function, so this click still closes the
        // dialog and lets the test go on.
        preview->B_Sair->click();
    });
}

} // namespace

class tst_Preview : public QObject {
    Q_OBJECT

private slots:
    // Both hooks are global and hold lambdas that refer to locals of a test. Clearing them after
    // each test keeps the next one from calling into variables that are gone.
    void cleanup() { DialogPoint::setModalResponder({}); setExceptionHandler({}); }
    void pagesAreGeneratedWhenShownAndNavigatedByKeys();
    void pageDownAndUpCrossPageBoundaries();
    void zoomEntries();
    void pageBoxLeavesOrFailsConversion();
    void printsAndSavesTheViewedPagesAsPdf();
    void showsACharacterJobWithItsWarning();
    void sendsACharacterJobToARawQueue_data();
    void sendsACharacterJobToARawQueue();
};

void tst_Preview::pagesAreGeneratedWhenShownAndNavigatedByKeys()
{
    auto source = rows(100);
    BandedReport report = threePageReport(*source);
    // Raised as the last step of the checks. It stays 0 if the dialog never ran them or if one of
    // them returned early.
    int checked = 0;
    whileShown([&](TF_Preview &p) {
        QCOMPARE(p.windowTitle(), QStringLiteral("Visualização"));
        QCOMPARE(p.OmbrexComboBox1->currentText(), QStringLiteral("Largura da Página"));
        QCOMPARE(p.ppViewer1->zoomSetting(), PageViewer::ZoomSetting::PageWidth);
        QCOMPARE(p.ppViewer1->pageCount(), 3);
        QCOMPARE(p.NumEdit1->Value(), 1.0);
        QCOMPARE(p.L_Status->text(), QStringLiteral("3 página(s)"));
        QVERIFY(!p.B_EnviaFila->isVisible()); // a banded report has no raw stream
        // With Ctrl, End and Home go to the last and first page, and the page box follows the
        // viewer.
        key(p, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(p.ppViewer1->absolutePageNo(), 3);
        QCOMPARE(p.NumEdit1->Value(), 3.0);
        key(p, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(p.ppViewer1->absolutePageNo(), 1);
        // Ctrl+Shift+Home only scrolls to the top of the current page.
        key(p, Qt::Key_Down);
        key(p, Qt::Key_Down);
        // Makes sure there is something to scroll back; otherwise the value 0 expected below would
        // prove nothing.
        QVERIFY(p.ppViewer1->verticalScrollBar()->value() > 0);
        key(p, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(p.ppViewer1->absolutePageNo(), 1);
        QCOMPARE(p.ppViewer1->verticalScrollBar()->value(), 0);
        // Without Ctrl, End stays on the page and goes to its bottom.
        key(p, Qt::Key_End);
        QCOMPARE(p.ppViewer1->absolutePageNo(), 1);
        QCOMPARE(p.ppViewer1->verticalScrollBar()->value(), p.ppViewer1->verticalScrollBar()->maximum());
        p.SpeedButton5->click();
        QCOMPARE(p.ppViewer1->absolutePageNo(), 2);
        // Ctrl+G takes the focus back to the page box.
        p.OmbrexComboBox1->setFocus();
        QTRY_VERIFY(p.OmbrexComboBox1->hasFocus());
        // Sent to the window rather than to a widget, so the key passes through Qt's shortcut
        // handling as it would when typed.
        QTest::keyClick(p.windowHandle(), Qt::Key_G, Qt::ControlModifier);
        QTRY_VERIFY(p.NumEdit1->hasFocus());
        ++checked;
    });
    TF_Preview preview;
    preview.Execute(report);
    QCOMPARE(checked, 1);
}

void tst_Preview::pageDownAndUpCrossPageBoundaries()
{
    auto source = rows(100);
    BandedReport report = threePageReport(*source);
    whileShown([&](TF_Preview &p) {
        // The enlarged page is taller than the viewport, which gives PageDown a distance to scroll
        // before it has to turn the page.
        chooseZoom(p, "150%");
        QScrollBar *bar = p.ppViewer1->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        // The limit of 100 presses ends the loop even if the bar stops moving.
        int presses = 0;
        while (bar->value() < bar->maximum() && presses++ < 100)
            key(p, Qt::Key_PageDown);
        // Reaching the bottom does not turn the page yet; that takes one more press.
        QCOMPARE(p.ppViewer1->absolutePageNo(), 1);
        key(p, Qt::Key_PageDown); // at the bottom: top of the next page
        QCOMPARE(p.ppViewer1->absolutePageNo(), 2);
        QCOMPARE(bar->value(), 0);
        key(p, Qt::Key_PageUp);   // at the top: bottom of the previous page
        QCOMPARE(p.ppViewer1->absolutePageNo(), 1);
        QCOMPARE(bar->value(), bar->maximum());
        key(p, Qt::Key_PageUp);   // not at the top: ten steps up
        QCOMPARE(bar->value(), bar->maximum() - 10 * bar->singleStep());
    });
    TF_Preview preview;
    preview.Execute(report);
}

void tst_Preview::zoomEntries()
{
    auto source = rows(10);
    BandedReport report = threePageReport(*source);
    whileShown([&](TF_Preview &p) {
        QCOMPARE(p.OmbrexComboBox1->count(), 9);
        chooseZoom(p, "Tamanho Normal");
        // Kept to compare with the "100%" entry below: both names must lead to the same scale.
        const double normal = p.ppViewer1->pixelsPerUm();
        QCOMPARE(p.ppViewer1->zoomPercentage(), 100);
        // Choosing a zoom hands the focus back to the page box, so the navigation keys work again
        // at once.
        QTRY_VERIFY(p.NumEdit1->hasFocus());
        chooseZoom(p, "100%");
        QCOMPARE(p.ppViewer1->pixelsPerUm(), normal);
        chooseZoom(p, "25%");
        QCOMPARE(p.ppViewer1->zoomPercentage(), 25);
        chooseZoom(p, "Página Inteira");
        const QSize page = p.ppViewer1->renderedPage().size();
        // The whole page must fit between the dead space above and below. One pixel is allowed for
        // rounding.
        QVERIFY(page.height() <= p.ppViewer1->viewport()->height() - 2 * p.ppViewer1->deadSpace() + 1);
        QCOMPARE(p.ppViewer1->verticalScrollBar()->maximum(), 0);
        chooseZoom(p, "Largura da Página");
        QCOMPARE(p.ppViewer1->renderedPage().width(),
                 p.ppViewer1->viewport()->width() - 2 * p.ppViewer1->deadSpace());
    });
    TF_Preview preview;
    preview.Execute(report);
}

void tst_Preview::pageBoxLeavesOrFailsConversion()
{
    auto source = rows(100);
    BandedReport report = threePageReport(*source);
    QStringList errors;
    // Exceptions thrown while the dialog handles a key arrive here instead of at the test, so they
    // are gathered as text and checked later.
    setExceptionHandler([&](QObject *, const std::exception &e) { errors << QString::fromUtf8(e.what()); });
    whileShown([&](TF_Preview &p) {
        p.NumEdit1->setText("2");
        key(p, Qt::Key_Return);
        QCOMPARE(p.ppViewer1->absolutePageNo(), 2);
        // A number past the last page goes to the viewer, which stays within its pages.
        p.NumEdit1->setText("99");
        key(p, Qt::Key_Return);
        QCOMPARE(p.ppViewer1->absolutePageNo(), 3);
        // The box is corrected as well: after 99 it shows 3, the page really reached.
        QCOMPARE(p.NumEdit1->Value(), 3.0);
        // Not an integer: a conversion error, the viewer stays where it was.
        p.NumEdit1->setText("1,5");
        key(p, Qt::Key_Return);
        QCOMPARE(errors.size(), 1);
        // The message quotes the text as it stood in the box. The box accepts 1,5 as a decimal
        // number; only the conversion to a page number rejects it.
        QVERIFY(errors.front().contains("'1,5'"));
        QCOMPARE(p.ppViewer1->absolutePageNo(), 3);
    });
    TF_Preview preview;
    preview.Execute(report);
}

void tst_Preview::printsAndSavesTheViewedPagesAsPdf()
{
    auto source = rows(100);
    BandedReport report = threePageReport(*source);
    QTemporaryDir dir;
    const QString printed = dir.filePath("impresso.pdf");
    const QString saved = dir.filePath("salvo.pdf");
    int generated = 0;
    report.setBeforePrint("", {});
    // Counts how often the report is run, to show that later steps reuse its pages.
    report.setReportBeforePrint([&](BandedReport &) { ++generated; });
    // One responder serves three dialogs. The print and file dialogs open while the preview's own
    // branch below is still running, so the function is entered again and has to tell them apart
    // by type first.
    DialogPoint::setModalResponder([&](QDialog &dialog) {
        if (auto *print = qobject_cast<QPrintDialog *>(&dialog)) {
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(printed);
            // The qualified call goes straight to QDialog and passes over the print dialog's own
            // handling of done.
            dialog.QDialog::done(QDialog::Accepted); // keep the file chosen above
            return;
        }
        if (auto *files = qobject_cast<QFileDialog *>(&dialog)) {
            files->setDirectory(dir.path());
            // fileNameEdit is the object name of the input line in Qt's own file dialog. A native
            // dialog would have no such child, and the check below would fail.
            auto *name = files->findChild<QLineEdit *>("fileNameEdit");
            QVERIFY(name);
            name->setText(saved);
            dialog.accept(); // through QDialog: the file dialog checks the name first
            return;
        }
        auto *p = qobject_cast<TF_Preview *>(&dialog);
        QTRY_VERIFY(p->ppViewer1->pageCount() > 0);
        // A zoom change before printing would raise the count in generated if zooming ran the
        // report again.
        chooseZoom(*p, "50%");
        // Checked before both outputs, though only the saved file is expected to become an
        // archive.
        p->CB_PdfArquivo->setChecked(true);
        // Menu shortcuts, through the window as a person types them.
        for (const QKeyCombination k : {Qt::CTRL | Qt::Key_P, Qt::CTRL | Qt::Key_S, QKeyCombination(Qt::Key_Escape)}) {
            // The print and file dialogs take the activation away, so the preview has to get it
            // back before the next shortcut. Escape comes last because it closes the preview.
            p->activateWindow();
            QTRY_VERIFY(p->isActiveWindow());
            QTest::keyClick(p->windowHandle(), k.key(), k.keyboardModifiers());
        }
        QVERIFY(!p->isVisible());
    });
    TF_Preview preview;
    preview.Execute(report);
    QCOMPARE(generated, 1); // zoom, print and save replay the same pages
    // Both files must have three pages in their page tree. The last comparison works in both
    // directions: the saved file must carry both archive marks, and the printed one must not carry
    // the pair.
    for (const QString &file : {printed, saved}) {
        QFile f(file);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(file));
        const QByteArray pdf = f.readAll();
        QVERIFY(pdf.contains("/Count 3"));
        // The box asks for an archive: PDF/A's metadata and output intent.
        QCOMPARE(pdf.contains("<pdfaid:part>1</pdfaid:part>") && pdf.contains("/GTS_PDFA1"), file == saved);
    }
}

void tst_Preview::showsACharacterJobWithItsWarning()
{
    // Installs the presenter that opens the preview when a job is closed. Without it, Fechar below
    // would not lead to the checks.
    installCellPrintPreview();
    int shown = 0;
    whileShown([&](TF_Preview &p) {
        QCOMPARE(p.ppViewer1->pageCount(), 2);
        QVERIFY(p.L_Status->text().contains("linha 9"));
        key(p, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(p.NumEdit1->Value(), 2.0);
        ++shown;
    });
    CellPrint job;
    // Eight rows per page make row 9, printed below, fall outside the page. That is the line the
    // status text must name.
    job.setRowsPerPage(8);
    job.Abrir();
    job.Imp(1, 1, "primeira");
    job.Novapagina();
    job.ImpD(9, 80, "abaixo da última linha");
    // Opens the modal preview and returns after it closes, so shown is final from here on.
    job.Fechar();
    // cleanup does not reset the presenter. It is done here, before the first check in this
    // function that could return early.
    CellPrint::setPresenter({});
    QCOMPARE(shown, 1);
}

void tst_Preview::sendsACharacterJobToARawQueue_data()
{
    QTest::addColumn<QString>("queue");
    // Empty means the job must arrive; otherwise it is a part of the error message to look for.
    QTest::addColumn<QString>("error");
    QTest::newRow("named queue") << "matricial_1" << "";
    // lp would read a name with a leading dash as an option, so it has to be refused before lp is
    // started.
    QTest::newRow("option-like name") << "-oraw" << "Nome de fila de impressão inválido";
    QTest::newRow("shell text") << "x;touch pwned" << "Nome de fila de impressão inválido";
    // Passes the name check, and then the script below rejects it. Its error output must appear in
    // the message.
    QTest::newRow("spooler refuses") << "recusa" << "recusou o trabalho: fila desconhecida";
}

// The spooler is a stand-in lp on the PATH that records its arguments and the bytes.
void tst_Preview::sendsACharacterJobToARawQueue()
{
    QFETCH(QString, queue);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString lp = dir.filePath("lp");
    {
        // The inner block closes the file before it is run. The data must be on disk by then, and
        // Linux refuses to execute a file still open for writing.
        QFile script(lp);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The second argument is the queue, since the call starts with -d. For recusa the script
        // writes to stderr and fails; otherwise it stores its arguments one per line and copies
        // the file named last, both into its own folder.
        script.write("#!/bin/sh\n"
                     "[ \"$2\" = recusa ] && { echo 'fila desconhecida' >&2; exit 1; }\n"
                     "printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args\"\n"
                     "eval last=\\${$#}; cp \"$last\" \"$(dirname \"$0\")/job\"\n");
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    // The temporary folder comes first so that this lp is found before the system's. The rest of
    // PATH stays because the script itself needs dirname and cp.
    qputenv("PATH", dir.path().toUtf8() + ':' + path);
    // Restores PATH on each way out, including a failed check that returns early.
    auto restorePath = qScopeGuard([&] { qputenv("PATH", path); });

    QStringList errors;
    setExceptionHandler([&](QObject *, const std::exception &e) { errors << QString::fromUtf8(e.what()); });
    installCellPrintPreview();
    DialogPoint::setModalResponder([&](QDialog &dialog) {
        // Asked for by Ctrl+E while the preview branch below is still running. done is called
        // directly with the queue name from the row.
        if (auto *ask = qobject_cast<QInputDialog *>(&dialog)) {
            ask->setTextValue(queue);
            ask->done(QDialog::Accepted);
            return;
        }
        auto *p = qobject_cast<TF_Preview *>(&dialog);
        QVERIFY(p);
        QTRY_VERIFY(p->ppViewer1->pageCount() > 0);
        // The counterpart to the banded report, where this button is hidden: a character job does
        // have a raw stream to send.
        QVERIFY(p->B_EnviaFila->isVisible());
        p->activateWindow();
        QTRY_VERIFY(p->isActiveWindow());
        QTest::keyClick(p->windowHandle(), Qt::Key_E, Qt::ControlModifier);
        p->B_Sair->click();
    });
    CellPrint job;
    // Has spaces on purpose useful to the check below: the title must reach lp as one argument.
    job.setTitle("Boletim de Abate");
    job.Abrir();
    job.Imp(2, 5, "Açougue");
    job.Novapagina();
    job.ImpD(3, 80, "001");
    job.Fechar();
    CellPrint::setPresenter({});

    if (error.isEmpty()) {
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        QFile args(dir.filePath("args")), sent(dir.filePath("job"));
        QVERIFY(args.open(QIODevice::ReadOnly) && sent.open(QIODevice::ReadOnly));
        const QStringList given = QString::fromUtf8(args.readAll()).split('\n', Qt::SkipEmptyParts);
        // The first seven arguments are fixed. The -- ends the options, and the file name after it
        // is left out of the comparison.
        QCOMPARE(given.mid(0, 7), (QStringList{"-d", queue, "-o", "raw", "-t", "Boletim de Abate", "--"}));
        // The queue must receive exactly the job's own byte stream, not a rendering of the
        // previewed pages.
        QCOMPARE(sent.readAll(), job.escp());
    } else {
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.front().contains(error), qPrintable(errors.front()));
        // Nothing may have been copied: a bad name stops before lp runs, and the refusing script
        // exits before its cp.
        QVERIFY(!QFile::exists(dir.filePath("job")));
    }
}

QTEST_MAIN(tst_Preview)
#include "tst_preview.moc"
