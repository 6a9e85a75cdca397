/*
 * Checks a number entry box by typing into it, parsing text, and moving focus in and out of it in
 * a real active window. The box shares that window with a plain line edit, which gives the focus
 * somewhere to go. Qt Test runs init and cleanup around each test function and each data row, so
 * rows don't inherit text, limits or beeps from one another. A refused key shows up as a count in
 * m_beeps, fed by the beeper that init installs.
 */
#include "framework/NumEdit.h"

#include <QVBoxLayout>
#include <QTest>

class tst_NumEdit : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void typingFollowsTheNumberRules_data();
    void typingFollowsTheNumberRules();
    void textParsesToValue_data();
    void textParsesToValue();
    void plainWhenFocusedSeparatedWhenNot();
    void mouseFocusSelectsTheWholeText();
    void inputStopsAtTheVisibleWidth();
    void rangeCheckedOnLeaving_data();
    void rangeCheckedOnLeaving();

private:
    // Owns both edits through Qt's parent-child tree. The two raw pointers below are valid only
    // between init and cleanup.
    std::unique_ptr<QWidget> m_window;
    TNumEdit *m_edit = nullptr;
    QLineEdit *m_other = nullptr;
    int m_beeps = 0;
};

void tst_NumEdit::init()
{
    // One test object serves all rows, so the count has to restart here; otherwise beeps from an
    // earlier row would add up.
    m_beeps = 0;
    TNumEdit::setBeeper([this] { ++m_beeps; });
    m_window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_window.get());
    m_edit = new TNumEdit(m_window.get());
    m_other = new QLineEdit(m_window.get());
    layout->addWidget(m_edit);
    layout->addWidget(m_other);
    m_window->show();
    m_window->activateWindow();
    // hasFocus() can only be true in the active window. Without this wait the focus checks in the
    // tests would depend on timing.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void tst_NumEdit::cleanup()
{
    m_window.reset();
    // The beeper is set on the class, not on one box, and its lambda holds this. Clearing it keeps
    // it from reaching past the test that installed it.
    TNumEdit::setBeeper({});
}

void tst_NumEdit::typingFollowsTheNumberRules_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");      // -1: whole text selected
    QTest::addColumn<QString>("keys");   // "\b" is backspace
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCaret");
    QTest::addColumn<int>("beeps");

    QTest::newRow("comma refused without decimals") << 0 << "12" << 2 << "," << "12" << 2 << 1;
    QTest::newRow("point refused without decimals") << 0 << "12" << 2 << "." << "12" << 2 << 1;
    // With the caret between 3 and 4, the 5 goes in and the last decimal drops out: 12,354 is cut
    // to 12,35. At the end of the text, as in the next row, there is no later digit to give up, so
    // the key is refused.
    QTest::newRow("full decimals make room in the middle") << 2 << "12,34" << 4 << "5" << "12,35" << 5 << 0;
    QTest::newRow("full decimals at the end beep") << 2 << "12,34" << 5 << "7" << "12,34" << 5 << 1;
    QTest::newRow("backspace in full decimals") << 2 << "12,34" << 5 << "\b" << "12,3" << 4 << 0;
    // The minus works as a switch wherever the caret stands. The caret moves with its digits: 2
    // becomes 3 when the sign appears, and goes back to 2 when the second minus removes it.
    QTest::newRow("minus makes negative") << 2 << "15" << 2 << "-" << "-15" << 3 << 0;
    QTest::newRow("minus twice gives back") << 2 << "15" << 2 << "--" << "15" << 2 << 0;
    QTest::newRow("minus on zero") << 2 << "0" << 1 << "-" << "0" << 1 << 0;
    // A full selection is replaced rather than negated, leaving a lone minus as a valid
    // intermediate text. It parses to 0, see textParsesToValue_data.
    QTest::newRow("minus replaces a whole selection") << 2 << "15" << -1 << "-" << "-" << 1 << 0;
    QTest::newRow("nothing before the sign") << 2 << "-15" << 0 << "7" << "-15" << 0 << 1;
    // A number holds one separator. Typing another moves the caret from 1 to 3, just behind the
    // existing comma, without changing the text or beeping.
    QTest::newRow("second separator jumps past the first") << 2 << "12,3" << 1 << "," << "12,3" << 3 << 0;
    QTest::newRow("point is the decimal comma") << 2 << "12" << 2 << "." << "12," << 3 << 0;
    // The comma would give 1,2345; with two decimals allowed, 45 is cut off silently.
    QTest::newRow("separator keeps at most the decimals") << 2 << "12345" << 1 << "," << "1,23" << 2 << 0;
    QTest::newRow("letters refused") << 2 << "12" << 2 << "a" << "12" << 2 << 1;
    QTest::newRow("a number typed") << 2 << "" << 0 << "12,5" << "12,5" << 4 << 0;
    QTest::newRow("digit replaces a selection") << 2 << "12,34" << -1 << "9" << "9" << 1 << 0;
}

void tst_NumEdit::typingFollowsTheNumberRules()
{
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    QFETCH(int, expectedCaret);
    QFETCH(int, beeps);

    // Decimals come before the text because setDecimals can rewrite what the box shows. Focus
    // comes before the caret because gaining it selects the whole text.
    m_edit->setDecimals(decimals);
    m_edit->setFocus();
    QTRY_VERIFY(m_edit->hasFocus());
    m_edit->setText(text);
    if (caret < 0)
        m_edit->selectAll();
    else
        m_edit->setCursorPosition(caret);
    for (QChar key : keys) {
        // Backspace goes in as a key code; the other keys go in as Latin-1 characters.
        if (key == u'\b')
            QTest::keyClick(m_edit, Qt::Key_Backspace);
        else
            QTest::keyClick(m_edit, key.toLatin1());
    }
    QCOMPARE(m_edit->text(), expected);
    QCOMPARE(m_edit->cursorPosition(), expectedCaret);
    QCOMPARE(m_beeps, beeps);
}

void tst_NumEdit::textParsesToValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // In parsing, points are skipped as thousands separators and the comma starts the decimals.
    // This differs from typing, where a point key produces the comma.
    QTest::newRow("separated") << "1.234,56" << 1234.56;
    QTest::newRow("negative") << "-7" << -7.0;
    QTest::newRow("lone minus") << "-" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    // The letter and the second comma are skipped and the digits close up: 12 before the first
    // comma, 34 after it.
    QTest::newRow("noise and later separators") << "1a2,3,4" << 12.34;
    QTest::newRow("minus not first") << "5-" << 5.0;
}

void tst_NumEdit::textParsesToValue()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    // QCOMPARE allows doubles a tiny relative difference, so 1234.56 need not match bit for bit.
    QCOMPARE(TNumEdit::parseText(text), value);
}

void tst_NumEdit::plainWhenFocusedSeparatedWhenNot()
{
    // The box must start without focus, so that setFocus below is a real focus change and triggers
    // the selection.
    m_other->setFocus();
    QTRY_VERIFY(m_other->hasFocus());
    m_edit->setValue(1234567.5);
    QCOMPARE(m_edit->paintedText(), QStringLiteral("1.234.567,50"));
    m_edit->grab(); // paints itself without the focus
    m_edit->setFocus();
    QTRY_VERIFY(m_edit->hasFocus());
    QCOMPARE(m_edit->text(), QStringLiteral("1234567,50"));
    QCOMPARE(m_edit->selectedText(), m_edit->text());
    m_edit->setShowSeparator(false);
    QCOMPARE(m_edit->paintedText(), QStringLiteral("1234567,50"));
    // The value is written again with the new number of decimals and rounded, not cut: 1234567,50
    // becomes 1234568.
    m_edit->setDecimals(0);
    QCOMPARE(m_edit->text(), QStringLiteral("1234568"));
}

void tst_NumEdit::mouseFocusSelectsTheWholeText()
{
    m_other->setFocus();
    QTRY_VERIFY(m_other->hasFocus());
    m_edit->setValue(42);
    // The click lands near the left edge, where an ordinary line edit would put the caret and
    // select nothing. Focus must be elsewhere beforehand, or this would count as a click in an
    // already focused box.
    QTest::mouseClick(m_edit, Qt::LeftButton, {}, QPoint(5, m_edit->height() / 2));
    QTRY_VERIFY(m_edit->hasFocus());
    QCOMPARE(m_edit->selectedText(), QStringLiteral("42,00"));
    // A second click in the focused box places the caret as usual.
    QTest::mouseClick(m_edit, Qt::LeftButton, {}, QPoint(m_edit->width() - 3, m_edit->height() / 2));
    QVERIFY(!m_edit->hasSelectedText());
}

void tst_NumEdit::inputStopsAtTheVisibleWidth()
{
    m_edit->setFixedWidth(60);
    m_edit->setDecimals(0);
    m_edit->setFocus();
    QTRY_VERIFY(m_edit->hasFocus());
    // Starting empty makes the text length equal to the number of accepted keys.
    m_edit->setText(QString());
    for (int i = 0; i < 30; ++i)
        QTest::keyClick(m_edit, '9');
    const int typed = int(m_edit->text().size());
    // How many digits fit depends on the font, so only the bounds are fixed: some fit, but not all
    // 30.
    QVERIFY(typed > 1 && typed < 30);
    // Each key either adds a digit or beeps once. If 6 digits fit, 24 beeps are due.
    QCOMPARE(m_beeps, 30 - typed);
    QVERIFY(m_edit->fontMetrics().horizontalAdvance(m_edit->text()) <= m_edit->width());
}

void tst_NumEdit::rangeCheckedOnLeaving_data()
{
    QTest::addColumn<double>("minValue");
    QTest::addColumn<double>("maxValue");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("passes");
    // Both limits at 0 switch the check off, so even -5 passes.
    QTest::newRow("no range") << 0.0 << 0.0 << -5.0 << true;
    // The limits themselves belong to the range: 10 passes with a maximum of 10.
    QTest::newRow("inside") << 1.0 << 10.0 << 10.0 << true;
    QTest::newRow("below") << 1.0 << 10.0 << 0.5 << false;
    // Once one limit is nonzero, the other counts even when it is 0. Here 5 lies above the maximum
    // 0 and is refused.
    QTest::newRow("only a minimum still has the maximum 0") << 1.0 << 0.0 << 5.0 << false;
    QTest::newRow("only a maximum") << 0.0 << 10.0 << 0.0 << true;
}

void tst_NumEdit::rangeCheckedOnLeaving()
{
    QFETCH(double, minValue);
    QFETCH(double, maxValue);
    QFETCH(double, value);
    QFETCH(bool, passes);
    m_edit->setMinValue(minValue);
    m_edit->setMaxValue(maxValue);
    int outOfRange = 0;
    int exits = 0;
    m_edit->OnOutOfRange = [&](TNumEdit &sender) {
        QCOMPARE(&sender, m_edit);
        ++outOfRange;
    };
    connect(m_edit, &TNumEdit::exit, this, [&] { ++exits; });
    m_edit->setFocus();
    QTRY_VERIFY(m_edit->hasFocus());
    m_edit->setValue(value);
    m_other->setFocus();
    // Gives work queued by the focus change, and work queued in turn by that, a chance to run
    // before the counts are read.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // Leaving ends in exactly one of two ways: exit is emitted once, or OnOutOfRange is called
    // once and the focus returns to the box.
    QCOMPARE(exits, passes ? 1 : 0);
    QCOMPARE(outOfRange, passes ? 0 : 1);
    QCOMPARE(m_edit->hasFocus(), !passes);
    if (!passes) {
        QCOMPARE(m_edit->selectedText(), m_edit->text());
        // Without a handler the refusal is a beep.
        m_edit->OnOutOfRange = nullptr;
        m_other->setFocus();
        QCoreApplication::processEvents();
        // The total is 1 after two refusals, which also shows that the first one, with a handler
        // set, made no beep.
        QCOMPARE(m_beeps, 1);
        QTRY_VERIFY(m_edit->hasFocus());
    }
}

QTEST_MAIN(tst_NumEdit)
#include "tst_numedit.moc"
