// Keyboard behaviour of the simple window: Enter and Escape.
#include "framework/C_Form5.h"
#include "platform/ui/SpeedButton.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

namespace {

// A descendant with the kinds of controls the Enter rules tell apart.
class EditorForm : public TF_Single_Form5 {
public:
    // Qt's default tab order follows the order in which the widgets are created, not the layout.
    // The tests count on first, second, memo, grid, so keep these declarations in this order.
    QLineEdit *first = new QLineEdit(clientArea());
    QLineEdit *second = new QLineEdit(clientArea());
    QPlainTextEdit *memo = new QPlainTextEdit(clientArea());
    QTableView *grid = new QTableView(clientArea());
    QStandardItemModel model{2, 3};
    // Counts calls of the handler, so a test can tell closing through the button from a plain
    // close().
    int sairClicks = 0;

    EditorForm()
    {
        auto *row = new QHBoxLayout(clientArea());
        for (QWidget *w : {static_cast<QWidget *>(first), static_cast<QWidget *>(second),
                           static_cast<QWidget *>(memo), static_cast<QWidget *>(grid)})
            row->addWidget(w);
        grid->setModel(&model);
    }

    // Counts first, then lets the base class do the actual closing.
    void B_SairClick() override
    {
        ++sairClicks;
        TF_Single_Form5::B_SairClick();
    }
};

} // namespace

class tst_SingleForm : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<EditorForm> form;

private slots:
    void init()
    {
        form = std::make_unique<EditorForm>();
        form->show();
        // Key events and focusWidget() depend on an active window, so each test waits for it.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() { form.reset(); }

    // Enter acts like Tab in a line edit. Return and the keypad's Enter are separate key codes in
    // Qt, so both are pressed, and the text must stay "abc".
    void enterInEditMovesOnAndInsertsNothing()
    {
        form->first->setFocus();
        QTest::keyClicks(form->first, QStringLiteral("abc"));
        QTest::keyClick(form->first, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form->second);
        QCOMPARE(form->first->text(), QStringLiteral("abc"));
        QTest::keyClick(form->second, Qt::Key_Enter); // keypad Enter too
        QCOMPARE(QApplication::focusWidget(), form->memo);
    }

    // A multi-line editor is the exception: it needs Enter for itself, so the form must let the
    // key through.
    void enterInMemoAddsLineAndKeepsFocus()
    {
        form->memo->setFocus();
        QTest::keyClicks(form->memo, QStringLiteral("one"));
        QTest::keyClick(form->memo, Qt::Key_Return);
        QTest::keyClicks(form->memo, QStringLiteral("two"));
        QCOMPARE(QApplication::focusWidget(), form->memo);
        QCOMPARE(form->memo->toPlainText(), QStringLiteral("one\ntwo"));
    }

    void enterInGridMovesColumnAndWraps_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("first to second") << 0 << 1;
        // The model has three columns, so index 2 is the last.
        QTest::newRow("last wraps to first") << 2 << 0;
    }

    void enterInGridMovesColumnAndWraps()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        form->grid->setFocus();
        // Row 1 is used so that the row check means something: wrapping must return to column 0 of
        // the same row.
        form->grid->setCurrentIndex(form->model.index(1, from));
        QTest::keyClick(form->grid, Qt::Key_Return);
        QCOMPARE(form->grid->currentIndex().column(), to);
        QCOMPARE(form->grid->currentIndex().row(), 1);
        QCOMPARE(QApplication::focusWidget(), form->grid);
    }

    // Escape is pressed inside an edit, not on the button, and must reach B_SairClick exactly
    // once.
    void escapeClosesThroughTheButton()
    {
        form->second->setFocus();
        QTest::keyClick(form->second, Qt::Key_Escape);
        QCOMPARE(form->sairClicks, 1);
        QVERIFY(!form->isVisible());
    }

    // Tab and ordinary letters must keep their normal Qt behaviour next to the special handling of
    // Enter and Escape.
    void otherKeysPassUnchanged()
    {
        form->first->setFocus();
        QTest::keyClick(form->first, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->second);
        QTest::keyClicks(form->second, QStringLiteral("x"));
        QCOMPARE(form->second->text(), QStringLiteral("x"));
    }
};

QTEST_MAIN(tst_SingleForm)
#include "tst_single_form.moc"
