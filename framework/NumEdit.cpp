/*
 * Holds a number as the text of a line edit and parses that text whenever the value is needed. A
 * typed character passes OnKeyDown, OnKeyPress, filterCharacter and fitsInBox in that order before
 * QLineEdit inserts it. Leaving the box runs the range check, which either emits exit or brings
 * the focus back. While the box lacks the focus, paintEvent draws the formatted value in place of
 * the text.
 */
#include "framework/NumEdit.h"

#include "platform/core/Format.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QTimer>

namespace fmt = platform::format;

namespace {

// One function shared by all the boxes, created on first use.
std::function<void()> &beeperSlot()
{
    static std::function<void()> beeper = [] { QApplication::beep(); };
    return beeper;
}

} // namespace

TNumEdit::TNumEdit(QWidget *parent) : QLineEdit(parent)
{
    // The base version is called directly because TNumEdit::setAlignment returns early when the
    // alignment equals m_alignment, which it does here.
    QLineEdit::setAlignment(m_alignment | Qt::AlignVCenter);
    setValue(0);
}

void TNumEdit::setAlignment(Qt::Alignment alignment)
{
    alignment &= Qt::AlignHorizontal_Mask;
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    QLineEdit::setAlignment(alignment | Qt::AlignVCenter);
    if (hasFocus())
        selectAll();
    update();
}

// The number is rewritten with the new count, clamped to 0 to 15, so decimals dropped by a lower
// count do not come back when it is raised again.
void TNumEdit::setDecimals(int decimals)
{
    const double value = Value();
    m_decimals = std::clamp(decimals, 0, 15);
    rewriteText(value);
}

void TNumEdit::setShowSeparator(bool show)
{
    if (show == m_showSeparator)
        return;
    m_showSeparator = show;
    update();
}

double TNumEdit::parseText(const QString &text)
{
    // The leading zero makes an empty text read as 0. Characters that are neither ASCII digits nor
    // the first decimal separator are skipped: with a comma as separator, -1.234,50 is collected
    // as 01234.50 and gives -1234.5.
    QString number = QStringLiteral("0");
    bool separator = false;
    for (QChar c : text) {
        if (c.isDigit() && c.unicode() < 0x80) {
            number += c;
        } else if (c == fmt::decimalSeparator() && !separator) {
            number += u'.';
            separator = true;
        }
    }
    const double value = number.toDouble();
    // Testing for zero first makes a lone "-" or "-0" plain 0 instead of negative zero.
    return value != 0 && text.startsWith(u'-') ? -value : value;
}

double TNumEdit::Value() const
{
    return parseText(text());
}

void TNumEdit::setValue(double value)
{
    rewriteText(value);
}

void TNumEdit::rewriteText(double value)
{
    setText(fmt::formatFixed(value, m_decimals));
    if (hasFocus())
        selectAll();
    update();
}

QString TNumEdit::paintedText() const
{
    return m_showSeparator ? fmt::formatNumber(Value(), m_decimals)
                           : fmt::formatFixed(Value(), m_decimals);
}

void TNumEdit::setBeeper(std::function<void()> beeper)
{
    // An empty function restores the default sound; stored as it is, it would throw when called.
    beeperSlot() = beeper ? std::move(beeper) : [] { QApplication::beep(); };
}

void TNumEdit::beep()
{
    beeperSlot()();
}

bool TNumEdit::allSelected() const
{
    return hasSelectedText() && selectionStart() == 0 && selectedText().size() == text().size();
}

bool TNumEdit::rangeAccepts(double value) const
{
    // Both limits at 0 mean no range. Otherwise both count, so a minimum of 5 with the maximum
    // left at 0 accepts nothing.
    if (m_minValue == 0 && m_maxValue == 0)
        return true;
    return m_minValue <= value && value <= m_maxValue;
}

void TNumEdit::focusInEvent(QFocusEvent *event)
{
    setText(fmt::formatFixed(Value(), m_decimals));
    QLineEdit::focusInEvent(event);
    emit enter();
    selectAll();
    // When a click gives the focus, the mouse press arrives next and would drop the selection just
    // made; the flag tells mousePressEvent to select again, once.
    m_selectOnClick = event->reason() == Qt::MouseFocusReason;
}

void TNumEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // exit is emitted only for an accepted value, so a refused one produces the handler call or
    // the beep and no signal.
    if (rangeAccepts(Value())) {
        update();
        emit exit();
        return;
    }
    if (OnOutOfRange)
        OnOutOfRange(*this);
    else
        beep();
    selectAll();
    // The focus is being taken away right now; take it back once that is done.
    QTimer::singleShot(0, this, [this] {
        setFocus(Qt::OtherFocusReason);
        selectAll();
    });
}

void TNumEdit::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    if (m_selectOnClick) {
        m_selectOnClick = false;
        selectAll();
    }
}

bool TNumEdit::event(QEvent *event)
{
    // The form's shortcuts win over the box's own undo and redo, as menu keys do.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Returning false with the event not accepted tells Qt that the box does not claim the
        // key, which leaves it free to act as a shortcut.
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo))
            return false;
    }
    return QLineEdit::event(event);
}

void TNumEdit::keyPressEvent(QKeyEvent *event)
{
    if (OnKeyDown && OnKeyDown(event))
        return;
    const QString typed = event->text();
    const bool control = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // These go to QLineEdit without filterCharacter or fitsInBox; parseText later skips whatever
    // in a pasted text is not part of the number.
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Paste)
        || event->matches(QKeySequence::Cut) || event->key() == Qt::Key_Backspace) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (typed.size() != 1 || control || !typed.at(0).isPrint()) {
        QLineEdit::keyPressEvent(event);   // navigation and editing keys
        return;
    }
    QChar key = typed.at(0);
    if (OnKeyPress) {
        OnKeyPress(key);
        if (key.isNull())
            return;
    }
    // Comma and dot both stand for the decimal separator in use, so either key works.
    if (key == u',' || key == u'.')
        key = fmt::decimalSeparator();
    if (!filterCharacter(key))
        return;
    // No scrolling inside the box: typing stops at its visible width.
    QString prospective = text();
    // Must follow filterCharacter, which may already have changed the text and the caret.
    if (hasSelectedText())
        prospective.replace(selectionStart(), selectedText().size(), key);
    else
        prospective.insert(cursorPosition(), key);
    if (!fitsInBox(prospective)) {
        beep();
        return;
    }
    // The original event still carries the character as typed, so a new one is needed to insert
    // the replaced key.
    QKeyEvent replaced(event->type(), event->key(), event->modifiers(), QString(key));
    QLineEdit::keyPressEvent(&replaced);
}

// True means the key is still to be inserted. False means it was refused with a beep, or that its
// whole effect, such as a change of sign or a caret move, has already happened here.
bool TNumEdit::filterCharacter(QChar key)
{
    const QChar separator = fmt::decimalSeparator();
    const bool accepted = key.isDigit() || key == u'-' || key == separator;
    // With the caret before the minus of a negative number, an inserted digit would land in front
    // of the sign.
    const bool beforeSign = Value() < 0 && cursorPosition() == 0 && !hasSelectedText() && key != u'-';
    if (!accepted || beforeSign || (key == separator && m_decimals == 0)) {
        beep();
        return false;
    }

    QString t = text();
    const int caret = cursorPosition();
    if (key == u'-') {
        if (allSelected())
            return true;
        // The minus toggles the sign and moves the caret along with its digit: 5.00 with the caret
        // at 2 becomes -5.00 with the caret at 3. On zero it does nothing, unless all is selected;
        // then it replaces the text and starts a negative number.
        const double value = Value();
        if (value > 0) {
            setText(u'-' + t);
            setCursorPosition(caret + 1);
        } else if (value < 0) {
            setText(t.mid(1));
            setCursorPosition(std::max(0, caret - 1));
        }
        return false;
    }

    const qsizetype existing = t.indexOf(separator);
    if (key == separator) {
        if (allSelected())
            return true;
        if (existing >= 0) {
            setCursorPosition(int(existing) + 1);
            return false;
        }
        // Digits to the right of the caret become decimals, so the surplus is cut first. With two
        // decimals, 12345 and the caret at 1, the text is cut to 123 and the separator then makes
        // it 1.23.
        if (t.size() - caret > m_decimals) {
            setText(t.left(caret + m_decimals));
            setCursorPosition(caret);
        }
        return true;
    }

    // A digit into a full decimal part.
    if (existing >= 0 && caret > existing && !hasSelectedText()
        && t.size() - existing - 1 >= m_decimals) {
        if (caret >= t.size()) {
            beep();
            return false;
        }
        // Inside a full decimal part the last digit makes room: in 1.23 with the caret right after
        // the separator, typing 9 leaves 1.2 here and 1.92 after the insertion.
        t.chop(1);
        setText(t);
        setCursorPosition(caret);
    }
    return true;
}

bool TNumEdit::fitsInBox(const QString &candidate) const
{
    // Measures against the same style rectangle that paintEvent uses, less the padding QLineEdit
    // adds itself.
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                           .marginsRemoved(textMargins());
    const int lineEditMargins = 4; // the edit's own two pixels on each side
    return fontMetrics().horizontalAdvance(candidate) <= area.width() - lineEditMargins;
}

void TNumEdit::paintEvent(QPaintEvent *event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    // Drawing by hand lets the separators show while the text itself stays plain for editing.
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    area = area.marginsRemoved(textMargins());
    const int margin = 2;
    area.adjust(margin, 0, -margin - 1, 0);
    painter.setFont(font());
    painter.setPen(isEnabled() ? palette().color(QPalette::Text)
                               : palette().color(QPalette::Disabled, QPalette::Text));
    // A formatted number wider than the box is cut off here rather than drawn over the frame.
    painter.setClipRect(area);
    painter.drawText(area, int(m_alignment | Qt::AlignVCenter), paintedText());
}
